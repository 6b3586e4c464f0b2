#pragma once

#include "testsupport/TempFolder.h"

#include <cstdlib>
#include <string>

namespace testsupport {

// A certificate authority made for one test with the openssl tool, and a certificate it issued for the
// server 127.0.0.1. All files are PEM, in `folder`.
class TestAuthority {
public:
    // Makes the authority `name` and its server certificate; Ok() tells whether it worked.
    TestAuthority(const std::string& folderArg, const std::string& name) : folder(folderArg + name + "-") {
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        WriteFile(folder + "server.ext", "subjectAltName=IP:127.0.0.1\n");
        ok = openssl("req -x509" + ec + " -keyout " + CaKey() + " -out " + CaFile() +
                     " -days 2 -subj '/CN=" + name + "'") &&
             openssl("req" + ec + " -keyout " + ServerKey() + " -out " + folder +
                     "server.csr -subj /CN=127.0.0.1") &&
             openssl("x509 -req -in " + folder + "server.csr -CA " + CaFile() + " -CAkey " + CaKey() +
                     " -CAcreateserial -out " + ServerCertificate() + " -days 2 -extfile " + folder +
                     "server.ext");
    }

    bool Ok() const { return ok; }
    // The authority's certificate: what an installation keeps as conf/update_ca.pem to trust it.
    std::string CaFile() const { return folder + "ca.pem"; }
    std::string ServerCertificate() const { return folder + "server.pem"; }
    std::string ServerKey() const { return folder + "server.key"; }

private:
    std::string CaKey() const { return folder + "ca.key"; }
    static bool openssl(const std::string& arguments) {
        return std::system(("openssl " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::string folder;
    bool ok = false;
};

} // namespace testsupport
