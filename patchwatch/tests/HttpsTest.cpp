// An update server named https:// is trusted through the system's authorities, or only through the
// installation's conf/update_ca.pem when it has one.
#include "support/DimeLogCapture.h"
#include "support/TestAuthority.h"
#include "support/UpdateSite.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using namespace testsupport;

namespace {

// A TLS server on a free loopback port that serves the files under `root`.
class TlsUpdateServer {
public:
    TlsUpdateServer(const TestAuthority& authority, const std::string& root)
        : server(authority.ServerCertificate().c_str(), authority.ServerKey().c_str()) {
        server.set_mount_point("/", root);
        // The port is bound before the thread starts, so Address() is already right when the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait, a test could ask for a file before the server accepts connections.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~TlsUpdateServer() {
        // stop makes listen_after_bind return, which lets join finish.
        server.stop();
        thread.join();
    }
    std::string Address() const { return "https://127.0.0.1:" + std::to_string(port); }

private:
    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
};

TEST(HttpsTest, ServerIsTrustedOnlyThroughTheInstallationsAuthorityFile) {
    UpdateSite site;
    // Both authorities write to the same folder and are kept apart by name. The server's
    // certificate comes from `ours`, so `other` is a valid authority that did not issue it.
    const TestAuthority ours(site.temp.Folder("pki"), "ours"), other(site.temp.Folder("pki"), "other");
    ASSERT_TRUE(ours.Ok() && other.Ok()) << "the openssl tool could not make the test authorities";
    site.Publish({"sp0.zip"});
    TlsUpdateServer tls(ours, site.serverRoot);
    WriteFile(site.updateDir + "update_local.ini",
              "[LOCAL]\r\nwww_server=" + tls.Address() + "\r\nversion=7.1\r\n");
    DimeLogCapture log;
    struct Case {
        const char* what;
        std::string caFile; // empty: none, the system's store decides
        bool trusted;
    } cases[] = {{"the authority that issued the server's certificate", ours.CaFile(), true},
                 {"another authority", other.CaFile(), false},
                 {"the system's store", "", false}};
    for (const Case& c : cases) {
        // Each case starts without an authority file; otherwise the system's store row would still
        // use the one from the row before.
        std::filesystem::remove(site.targetDir + "conf/update_ca.pem");
        if (!c.caFile.empty()) {
            WriteFile(site.targetDir + "conf/update_ca.pem", ReadFile(c.caFile));
        }
        // The trusted case downloads this file. Left in place, it would make the later cases look
        // as if they had fetched it.
        std::filesystem::remove(site.updateDir + "update_server.ini");
        log.Clear();
        int first = 0, last = 0;
        EXPECT_EQ(site.facade.Check(first, last), c.trusted) << c.what;
        EXPECT_EQ(Exists(site.updateDir + "update_server.ini"), c.trusted) << c.what;
        // sp_dirs.ini is the file named in the failure, so an untrusted server is turned away
        // before its list is fetched.
        EXPECT_EQ(log.Has("Failed to download server file /Updates/sp_dirs.ini"), !c.trusted) << c.what;
    }
}

} // namespace
