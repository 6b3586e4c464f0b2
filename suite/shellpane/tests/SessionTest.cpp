/*
 * Runs real sessions between the frame window and lab SSH and Telnet devices on loopback
 * addresses. Each test starts its devices, opens windows on them and then waits for screen text or
 * a session state, because connecting and answering go on while the message loop runs. Checks look
 * at both ends: the window's screen, title and close reason, and what the device received. SetUp
 * points the settings at a temporary folder, so known hosts and the device book start empty;
 * questions to the user go to the scripted prompter.
 */
#include "shellpane/CShellpaneFrameWnd.h"

#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "CTerminalView.h"
#include "shellpane/ShellpaneSettings.h"
#include "shellpane_lab/LabSshDevice.h"
#include "shellpane_lab/LabTelnetDevice.h"
#include "shellpane_lab/LabWait.h"
#include "shellpane_lab/SilentPort.h"
#include "testsupport/TempFolder.h"

using shellpane::Login;
using shellpane::SessionState;
using shellpane::lab::LabDevice;
using shellpane::lab::LabSshDevice;
using shellpane::lab::LabTelnetDevice;
using shellpane::lab::RouterProfile;
using shellpane::lab::ScreenOf;
using shellpane::lab::SilentPort;
using shellpane::lab::WaitForScreen;
using shellpane::lab::WaitUntil;

namespace {

const Login kLogin{"labtest", "lab-test-only"};
const Login kApplianceLogin{"proxytest", "proxy-test-only"};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        shellpane::ShellpaneSettings settings;
        settings.knownHostsFile = temp.File("ssh/known_hosts");
        // Kept short because the timeout case has to sit through it.
        settings.connectTimeoutSeconds = 2;
        settings.commandTimeoutSeconds = 5;
        settings.file = temp.Write("shellpane.ini", "");
        shellpane::ShellpaneSettings::Use(settings);
    }
    // Windows go before the devices, so sessions end while the servers they talk to still exist.
    void TearDown() override {
        CShellpaneFrameWnd::DestroyAll();
        ui::PumpMessages();
        devices.clear();
    }

    // Starts a device and keeps it in devices for the rest of the test. The reference stays valid
    // when more devices are added, since the vector moves the owning pointers and not the devices.
    // A failed start is recorded without stopping, as ASSERT_TRUE cannot be used in a function
    // that returns a value.
    template <typename Device>
    Device& Add(const std::string& address, const std::string& hostname, const Login& login = kLogin,
                int port = 0) {
        auto device = std::make_unique<Device>(address, port, RouterProfile::Named(hostname, address), login);
        std::string error;
        EXPECT_TRUE(device->Start(error)) << error;
        // Taken before the move, which leaves device empty.
        Device& added = *device;
        devices.push_back(std::move(device));
        return added;
    }

    // Places and shows the window as its host does.
    static CShellpaneFrameWnd* Open(CShellpaneFrameWnd* wnd) {
        wnd->MoveWindow(0, 0, 500, 300, true);
        wnd->ShowWindow(ui::SW_SHOWNORMAL);
        return wnd;
    }

    // Gives the terminal the keyboard.
    static QWidget* Focus(CShellpaneFrameWnd* wnd) {
        // Typed keys need an active window with the focus on the terminal; activation is
        // asynchronous, so it is waited for.
        wnd->GetWidget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(wnd->GetWidget()));
        wnd->GetTerminal()->SetFocus();
        return wnd->GetTerminal()->GetWidget();
    }

    // Types a command line into the terminal through its window's keys.
    static void Type(CShellpaneFrameWnd* wnd, const std::string& line) {
        QWidget* terminal = Focus(wnd);
        QTest::keyClicks(terminal, QString::fromStdString(line));
        QTest::keyClick(terminal, Qt::Key_Return);
    }

    static bool WaitForState(CShellpaneFrameWnd* wnd, SessionState state) {
        return WaitUntil([&] { return wnd->GetState() == state; });
    }

    // Members are destroyed in reverse order, so the folder outlives the devices and the prompter.
    testsupport::TempFolder temp;
    ui::ScriptedPrompter prompter;
    std::vector<std::unique_ptr<LabDevice>> devices;
};

TEST_F(SessionTest, EveryRouteReachesTheDeviceAndRunsWhatIsTyped) {
    auto& ssh = Add<LabSshDevice>("127.0.31.2", "R5");
    auto& telnet = Add<LabTelnetDevice>("127.0.31.3", "r1");
    // The appliance has its own login and port, which the proxied session must take from the proxy
    // argument and not from the device's.
    auto& appliance = Add<LabSshDevice>("127.0.31.4", "appliance", kApplianceLogin, 10880);
    auto& proxied = Add<LabSshDevice>("127.0.31.5", "r7");
    auto& hop1 = Add<LabSshDevice>("127.0.31.6", "hop1");
    auto& hop2 = Add<LabSshDevice>("127.0.31.7", "hop2");
    const struct {
        const char* name;
        // A function, so that each window is created only when its case runs.
        std::function<CShellpaneFrameWnd*()> open;
        LabDevice& device;
        const char* prompt;
    } cases[] = {
        {"Direct SSH",
         [&] {
             return new CShellpaneFrameWnd("R5", 2, {ssh.Endpoint(), kLogin});
         },
         ssh, "R5#"},
        {"Direct Telnet",
         [&] {
             return new CShellpaneFrameWnd("r1", 0, {telnet.Endpoint(), kLogin});
         },
         telnet, "r1#"},
        {"ApplianceProxy",
         [&] {
             return new CShellpaneFrameWnd("r7", 2, {proxied.Endpoint(), kLogin},
                                           {{appliance.Address(), kApplianceLogin}, appliance.Port()});
         },
         proxied, "r7#"},
        {"StepThrough",
         [&] {
             return new CShellpaneFrameWnd("R5", 2,
                                           shellpane::HopList{{hop1.Endpoint(), kLogin},
                                                              {hop2.Endpoint(), kLogin},
                                                              {ssh.Endpoint(), kLogin}});
         },
         ssh, "R5#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShellpaneFrameWnd* wnd = Open(c.open());
        // Drops the last character of the prompt: R5# gives Lab router R5, the text waited for
        // before the prompt itself.
        ASSERT_TRUE(WaitForScreen(*wnd, std::string("Lab router ") +
                                            std::string(c.prompt, std::strlen(c.prompt) - 1)))
            << ScreenOf(*wnd);
        ASSERT_TRUE(WaitForScreen(*wnd, c.prompt));
        EXPECT_EQ(wnd->GetState(), SessionState::Connected);
        EXPECT_NE(wnd->GetWindowText().find("connected to"), std::string::npos) << wnd->GetWindowText();
        Type(wnd, "show terminal");
        EXPECT_TRUE(WaitForScreen(*wnd, "columns")) << ScreenOf(*wnd);
        EXPECT_NE(c.device.Received().find("show terminal\r"), std::string::npos);
        EXPECT_EQ(ScreenOf(*wnd).find(kLogin.second), std::string::npos) << "no password on the screen";
        wnd->DestroyWindow();
    }
    // The counts show which way the sessions went: the appliance and both steps were logged into
    // once, and ssh twice, for the direct and the stepped session.
    EXPECT_EQ(appliance.Logins(), 1);
    EXPECT_EQ(hop1.Logins(), 1);
    EXPECT_EQ(hop2.Logins(), 1);
    EXPECT_EQ(ssh.Logins(), 2);
}

TEST_F(SessionTest, TheFirstKeyOfAHostIsAskedForAndRemembered) {
    auto& ssh = Add<LabSshDevice>("127.0.31.8", "R5");
    // Scripts No for the first question only; the later window is accepted without a scripted
    // answer.
    prompter.AnswerMessage(ui::IDNO);
    CShellpaneFrameWnd* refused = Open(new CShellpaneFrameWnd("R5", 2, {ssh.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForState(refused, SessionState::Closed));
    EXPECT_NE(refused->GetCloseReason().find("was not accepted"), std::string::npos);
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_NE(prompter.Records()[0].text.find("SHA256:"), std::string::npos) << prompter.Records()[0].text;

    CShellpaneFrameWnd* accepted = Open(new CShellpaneFrameWnd("R5", 2, {ssh.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*accepted, "R5#"));
    CShellpaneFrameWnd* again = Open(new CShellpaneFrameWnd("R5", 2, {ssh.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*again, "R5#"));
    // One question for the refused window and one for the accepted: a refusal is not remembered,
    // an acceptance is.
    EXPECT_EQ(prompter.Records().size(), 2u) << "a known host is not asked about again";
    // Square brackets around the host are the known-hosts form for a port other than 22.
    EXPECT_NE(testsupport::ReadFile(temp.File("ssh/known_hosts")).find("[127.0.31.8]:"), std::string::npos);
}

TEST_F(SessionTest, FailuresAreShownWithTheirReasonWhileTheWindowKeepsAnswering) {
    auto& ssh = Add<LabSshDevice>("127.0.31.9", "R5");
    auto& telnet = Add<LabTelnetDevice>("127.0.31.10", "r1");
    auto& replaced = Add<LabSshDevice>("127.0.31.11", "R6");
    SilentPort silent;
    // This first connection stores the host's key, so that the key replaced below contradicts the
    // stored one.
    Open(new CShellpaneFrameWnd("R6", 2, {replaced.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*CShellpaneFrameWnd::GetAll().back(), "R6#"));
    replaced.ReplaceHostKey();

    const Login wrong{"labtest", "wrong"};
    const struct {
        const char* name;
        shellpane::Target target;
        unsigned option;
        std::string reason;
    } cases[] = {
        {"wrong SSH password", {ssh.Endpoint(), wrong}, 2, "refused the login of user labtest"},
        {"wrong Telnet password", {telnet.Endpoint(), wrong}, 0, "refused the login of user labtest"},
        {"unreachable port", {"127.0.0.1:1", kLogin}, 2, "Connection refused by 127.0.0.1:1"},
        {"changed host key", {replaced.Endpoint(), kLogin}, 2, "has changed"},
        {"timeout", {silent.Endpoint(), kLogin}, 2, "SSH to " + silent.Endpoint() + " failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShellpaneFrameWnd* wnd = Open(new CShellpaneFrameWnd("dev", c.option, c.target));
        bool answered = false;
        // A zero timer fires only when the message loop gets control, so a connection attempt that
        // blocked this thread would leave answered false.
        QTimer::singleShot(0, [&] { answered = true; });
        EXPECT_TRUE(WaitUntil([&] { return answered; }, 500)) << "the window answers while it connects";
        ASSERT_TRUE(WaitForState(wnd, SessionState::Closed)) << ScreenOf(*wnd);
        EXPECT_NE(wnd->GetCloseReason().find(c.reason), std::string::npos) << wnd->GetCloseReason();
        EXPECT_NE(wnd->GetWindowText().find("closed: "), std::string::npos);
        EXPECT_NE(ScreenOf(*wnd).find("Closed: "), std::string::npos) << ScreenOf(*wnd);
    }

    // Here the device ends an established session; the reason must still name its address.
    CShellpaneFrameWnd* dropped = Open(new CShellpaneFrameWnd("R5", 2, {ssh.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*dropped, "R5#"));
    ssh.DropConnections();
    ASSERT_TRUE(WaitForState(dropped, SessionState::Closed));
    EXPECT_NE(dropped->GetCloseReason().find("127.0.31.9"), std::string::npos) << dropped->GetCloseReason();
}

TEST_F(SessionTest, ResizingTheWindowResizesTheRemoteTerminal) {
    auto& ssh = Add<LabSshDevice>("127.0.31.12", "R5");
    auto& telnet = Add<LabTelnetDevice>("127.0.31.13", "r1");
    for (LabDevice* device : std::initializer_list<LabDevice*>{&ssh, &telnet}) {
        unsigned option = device == &ssh ? 2 : 0;
        CShellpaneFrameWnd* wnd = Open(new CShellpaneFrameWnd("dev", option, {device->Endpoint(), kLogin}));
        ASSERT_TRUE(WaitForState(wnd, SessionState::Connected));
        const shellpane::TerminalScreen& screen = wnd->GetTerminal()->Screen();
        // The first size must have arrived before it is recorded; otherwise its late arrival would
        // pass for the resize.
        ASSERT_TRUE(WaitUntil([&] {
            return device->TerminalSize() == std::pair{screen.Cols(), screen.Rows()};
        }));
        std::pair<int, int> before = device->TerminalSize();
        wnd->MoveWindow(0, 0, 900, 600, true);
        ASSERT_TRUE(WaitUntil([&] { return device->TerminalSize() != before; }));
        // Columns come first in both pairs, and screen is a reference, so it gives the size after
        // the resize.
        EXPECT_EQ(device->TerminalSize(), (std::pair{screen.Cols(), screen.Rows()}));
        EXPECT_GT(screen.Cols(), before.first);
        EXPECT_GT(screen.Rows(), before.second);
    }
}

TEST_F(SessionTest, KeysReachTheDeviceAsAnXtermSendsThem) {
    auto& ssh = Add<LabSshDevice>("127.0.31.14", "R5");
    CShellpaneFrameWnd* wnd = Open(new CShellpaneFrameWnd("R5", 2, {ssh.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*wnd, "R5#"));
    QWidget* terminal = Focus(wnd);
    QTest::keyClick(terminal, Qt::Key_Up);
    QTest::keyClick(terminal, Qt::Key_F5);
    QTest::keyClick(terminal, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(terminal, Qt::Key_Tab);
    // Up gives ESC [ A, F5 gives ESC [ 15 ~, Ctrl+C the byte 3 and Tab the byte 9, so Tab must not
    // move the focus. The comparison is exact, and a failure prints hex because these bytes are
    // unreadable as text.
    EXPECT_TRUE(WaitUntil([&] { return ssh.Received() == "\x1b[A\x1b[15~\x03\t"; }))
        << QByteArray::fromStdString(ssh.Received()).toHex().toStdString();
}

TEST_F(SessionTest, LinesScrollBackAndCopyAndPasteGoThroughTheClipboard) {
    auto& telnet = Add<LabTelnetDevice>("127.0.31.15", "r1");
    CShellpaneFrameWnd* wnd = Open(new CShellpaneFrameWnd("r1", 0, {telnet.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*wnd, "r1#"));
    for (int i = 0; i < 4; ++i)
        Type(wnd, "show ip interface brief");
    // More than three lines are needed: one notch goes back three, and the page key must still be
    // able to go further.
    ASSERT_TRUE(WaitUntil([&] { return wnd->GetTerminal()->Screen().ScrollbackLines() > 3; }));
    QWidget* terminal = Focus(wnd);
    // An angle delta of 120 is one notch, 15 degrees in eighths of a degree.
    QWheelEvent notch(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(terminal, &notch);
    EXPECT_EQ(wnd->GetTerminal()->ScrolledBack(), 3) << "three lines a notch of the wheel";
    QTest::keyClick(terminal, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_GT(wnd->GetTerminal()->ScrolledBack(), 3);
    // ShownText follows the scroll position, while ScreenText stays with the live screen.
    EXPECT_NE(wnd->GetTerminal()->ShownText(), wnd->GetTerminal()->ScreenText());

    // With Shift the key copies, while plain Ctrl+C goes to the device. Nothing is selected, so
    // the whole visible text is taken, each line ending in a newline.
    QTest::keyClick(terminal, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    std::string shown;
    for (const std::string& line : wnd->GetTerminal()->ShownText())
        shown += line + "\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown);

    // The newline at the end makes the device run the pasted line.
    QGuiApplication::clipboard()->setText("show terminal\n");
    QTest::keyClick(terminal, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WaitForScreen(*wnd, "columns"));
    EXPECT_EQ(wnd->GetTerminal()->ScrolledBack(), 0) << "typing returns to the live screen";
}

TEST_F(SessionTest, TheTerminalDrawsTheScreenInLightTextOnDark) {
    auto& telnet = Add<LabTelnetDevice>("127.0.31.16", "r1");
    CShellpaneFrameWnd* wnd = Open(new CShellpaneFrameWnd("r1", 0, {telnet.Endpoint(), kLogin}));
    ASSERT_TRUE(WaitForScreen(*wnd, "r1#"));
    CTerminalView* view = wnd->GetTerminal();
    view->UpdateWindow();
    const QImage& surface = view->GetSurface();
    // The picture is for people to look at and takes no part in the checks.
    wnd->GetWidget()->grab().save(QString(SUITE_BINARY_DIR) + "/shellpane-session.png");
    int lit = 0;
    // Counts pixels brighter than 100 of 255 in the top 16 rows, over the first 200 columns.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 200; ++x)
            lit += qGray(surface.pixel(x, y)) > 100;
    EXPECT_GT(lit, 30) << "the first line is drawn";
    EXPECT_EQ(surface.pixelColor(surface.width() - 2, surface.height() - 2), QColor(0, 0, 0));
}

TEST_F(SessionTest, ANamedSessionFindsItsDeviceInTheBookAndOptionFiveHasNone) {
    auto& telnet = Add<LabTelnetDevice>("127.0.31.17", "r1");
    // Replaces the empty file after SetUp has handed over the settings, so the book has to be read
    // when a session looks for its device and not before.
    temp.Write("shellpane.ini", "[Device r1]\nAddress=" + telnet.Endpoint() + "\nUser=labtest\nPassword=" +
                                    kLogin.second + "\n[DefaultDevice]\nAddress=" + telnet.Endpoint() +
                                    "\nUser=labtest\nPassword=" + kLogin.second + "\n");
    CShellpaneFrameWnd* named = Open(new CShellpaneFrameWnd("r1", 0));
    CShellpaneFrameWnd* unnamed = Open(new CShellpaneFrameWnd());
    CShellpaneFrameWnd* none = Open(new CShellpaneFrameWnd("", 5));
    // The default device does not stand in for a name the book lacks: r9 stays without a device.
    CShellpaneFrameWnd* unknown = Open(new CShellpaneFrameWnd("r9", 0));
    EXPECT_TRUE(WaitForScreen(*named, "r1#"));
    EXPECT_TRUE(WaitForScreen(*unnamed, "r1#"));
    EXPECT_EQ(none->GetState(), SessionState::NoDevice);
    EXPECT_NE(ScreenOf(*none).find("No device: this window opens no connection."), std::string::npos);
    EXPECT_EQ(none->GetWindowText(), "Session - (unnamed) - no device");
    EXPECT_EQ(unknown->GetState(), SessionState::NoDevice);
    EXPECT_NE(unknown->GetCloseReason().find("[Device r9]"), std::string::npos) << unknown->GetCloseReason();
}

} // namespace
