/*
 * Runs the test commands of the menu against lab devices on loopback addresses and checks that
 * usable sessions come out. StartLab() writes one configuration and one device book, gives them to
 * the application and starts the lab from the same two, so both ends agree on addresses and
 * logins. The tests then send commands through Run() and wait for screen text or results, which
 * arrive some time after the command returns. The closing test needs no lab and checks the sample
 * files alone.
 */
#include <ui/WinApp.h>

#include "TermbenchLab.h"
#include "TestConfig.h"
#include "shellpane/ShellpaneSettings.h"
#include "shellpane_lab/LabWait.h"
#include "support/TermbenchFixture.h"
#include "termbench_resources/Resource.h"

using shellpane::SessionState;
using shellpane::lab::ScreenOf;
using shellpane::lab::WaitForScreen;
using shellpane::lab::WaitUntil;

namespace {

// Termbench with the lab devices of a loopback test configuration running. Each test starts its lab in
// a network of its own ("127.0.<n>."), as the tests run side by side.
class TermbenchLabTest : public TermbenchFixture {
protected:
    void StartLab(const std::string& net) {
        configPath = temp.Write("lab/termbench.ini",
                                "[Devices]\n"
                                "Direct=" +
                                    net +
                                    "31:2201\n"
                                    "Proxied=" +
                                    net +
                                    "32:2202\n"
                                    "ProxyAppliance=" +
                                    net +
                                    "33\n"
                                    "Hop1=" +
                                    net +
                                    "34:2204\n"
                                    "Hop2=" +
                                    net +
                                    "35:2205\n"
                                    "Accounting=" +
                                    net +
                                    "36:2323\n"
                                    "[DeviceLogin]\nUser=labtest\nPassword=pw-device-9\n"
                                    "[ApplianceLogin]\nUser=proxytest\nPassword=pw-appliance-9\n");
        // The default device has the same address as Accounting above, so the accounting test's
        // default session reaches the device meant for it.
        std::string book = temp.Write("lab/shellpane.ini", "[Shellpane]\nKnownHosts=known_hosts\n"
                                                           "[Device r1]\nAddress=" +
                                                               net +
                                                               "37:2323\n"
                                                               "User=labtest\nPassword=pw-device-9\n"
                                                               "[DefaultDevice]\nAddress=" +
                                                               net +
                                                               "36:2323\n"
                                                               "User=labtest\nPassword=pw-device-9\n");
        // Replaces the path that the fixture's SetUp() handed over, so it has to come before the
        // first command is run.
        frame->SetTestConfigPaths({configPath});
        // The book must be in use before the lab starts, since Start() is given Current().
        shellpane::ShellpaneSettings::Use(shellpane::ShellpaneSettings::Load(book));
        TestConfig config;
        std::string error;
        ASSERT_TRUE(config.Load(configPath, error)) << error;
        ASSERT_TRUE(lab.Start(config, shellpane::ShellpaneSettings::Current(), "", error)) << error;
    }
    void TearDown() override {
        // Goes first so that the session windows are destroyed while the devices they talk to
        // still run.
        TermbenchFixture::TearDown();
        lab.Stop();
    }

    TermbenchLab lab;
};

TEST_F(TermbenchLabTest, EveryTestItemOpensAWorkingSessionInItsVariant) {
    ASSERT_NO_FATAL_FAILURE(StartLab("127.0.32."));
    // The prompt tells which device answered at the far end, so a session that reached the wrong
    // one times out on its screen text.
    const struct {
        unsigned command;
        const char* prompt;
    } cases[] = {
        {ID_TEST_NAMED_R1, "r1#"},        // Telnet to the book's r1
        {ID_TEST_DIRECT, "R5#"},          // SSH
        {ID_TEST_APPLIANCE_PROXY, "r1#"}, // SSH through the appliance on port 10880
        {ID_TEST_STEP_THROUGH, "R5#"},    // SSH through two hops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(Run(c.command));
        // Windows of earlier cases stay open, so the newest is taken from the end of the list.
        CShellpaneFrameWnd* wnd = Sessions().back();
        ASSERT_TRUE(WaitForScreen(*wnd, c.prompt)) << ScreenOf(*wnd);
        wnd->Type("show terminal\r");
        // The typed command does not contain "columns", so its echo cannot satisfy the wait; the
        // device must have replied.
        EXPECT_TRUE(WaitForScreen(*wnd, "columns")) << ScreenOf(*wnd);
        EXPECT_EQ(wnd->GetState(), SessionState::Connected);
    }
    // The appliance and the two hops each serve one case of the table, so a single login apiece
    // shows that the session really passed through them and did not log in twice.
    EXPECT_EQ(lab.Find("127.0.32.33:10880")->Logins(), 1);
    EXPECT_EQ(lab.Find("127.0.32.34:2204")->Logins(), 1);
    EXPECT_EQ(lab.Find("127.0.32.35:2205")->Logins(), 1);
    ASSERT_TRUE(Run(ID_TEST_NAMED_UNNAMED));
    // Without a name the session stays deviceless, although the book in use has a default entry.
    EXPECT_EQ(Sessions().back()->GetState(), SessionState::NoDevice);
    // Both passwords of the lab configuration start with "pw-", so one search covers them in every
    // line traced since the start.
    for (const std::string& line : traces)
        EXPECT_EQ(line.find("pw-"), std::string::npos) << line;
}

TEST_F(TermbenchLabTest, TheAccountingTestCollectsOverTheDefaultSessionAndEnablesClose) {
    ASSERT_NO_FATAL_FAILURE(StartLab("127.0.33."));
    ASSERT_TRUE(Run(ID_TEST_AUTO_IP_ACCOUNTING));
    CAutoIpAccountingConfigDlg* dialog = frame->GetAccountingDialog();
    ASSERT_NE(dialog, nullptr);
    // The results come in while this waits; the dialog's state text explains a timeout.
    ASSERT_TRUE(WaitUntil([&] { return dialog->GetResults().IsComplete(); })) << dialog->GetStateText();
    const shellpane::RouterResult* r2 = dialog->GetResults().Find("r2");
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->rows.size(), 2u);
    EXPECT_EQ(dialog->GetResults().HighlightedRouter(), "r2");
    EXPECT_EQ(dialog->GetResults().HighlightedInterface(), "Ethernet0/0");
    EXPECT_TRUE(dialog->GetDlgItem(ui::IDOK)->isEnabled());
}

TEST(TermbenchSampleTest, TheSampleConfigurationNamesOnlyLoopbackDevices) {
    TestConfig config;
    std::string error;
    ASSERT_TRUE(config.Load(TERMBENCH_SAMPLE_INI, error)) << error;
    for (const std::string& address : {config.directDevice, config.proxiedDevice, config.proxyAppliance,
                                       config.hop1, config.hop2, config.accountingDevice})
        EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
    shellpane::ShellpaneSettings book = shellpane::ShellpaneSettings::Load(TERMBENCH_SAMPLE_BOOK);
    // The empty name asks for the book's default device.
    for (const char* name : {"r1", ""}) {
        ASSERT_TRUE(book.FindDevice(name)) << name;
        EXPECT_EQ(book.FindDevice(name)->first.rfind("127.", 0), 0u);
    }
    // Ties the two sample files together: changing the accounting address in one calls for the
    // same change in the other.
    EXPECT_EQ(book.FindDevice("")->first, config.accountingDevice) << "the accounting test's device";
}

} // namespace
