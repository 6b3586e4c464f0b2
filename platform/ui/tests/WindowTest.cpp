/*
 * Drives windows with synthetic Qt events and Windows-style calls, and checks that the handlers
 * see Windows-style messages, ids and values. Key events pass PreTranslateMessage first and reach
 * the OnKey handlers if it returns false; with an active frame, the key table turns matching keys
 * into commands. Other tests cover trace output, stored settings, the system menu, placement,
 * icons and the wheel. Frames are created with new and end with DestroyWindow, while plain windows
 * live on the test's stack.
 */
#include "support/UiTestSupport.h"

#include <ui/Cursor.h>
#include <ui/FrameWnd.h>
#include <ui/Menu.h>
#include <ui/ScriptedPrompter.h>
#include <ui/Trace.h>
#include <ui/View.h>
#include <ui/VirtualKeys.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

using uitest::UiTest;

// Records the key messages it sees before normal handling and what reaches normal handling.
struct KeyView : ui::View {
    bool altHeld = false;
    std::vector<std::string> log;
    // Swallows a Space that follows Alt and lets everything else through. The Alt message itself
    // is passed on, so it still shows up in the log.
    bool PreTranslateMessage(ui::Msg& msg) override {
        if (msg.message == ui::WM_SYSKEYDOWN && msg.wParam == ui::VK_MENU)
            altHeld = true;
        if (msg.message == ui::WM_SYSKEYDOWN && altHeld && msg.wParam == ui::VK_SPACE) {
            // Clearing the flag makes the swallowing work once per Alt press; otherwise a second
            // Space would vanish as well.
            altHeld = false;
            log.push_back("swallowed");
            return true;
        }
        return false;
    }
    void OnSysKeyDown(unsigned vk, unsigned, unsigned) override {
        log.push_back("sys " + std::to_string(vk));
    }
    void OnKeyDown(unsigned vk, unsigned, unsigned) override { log.push_back("key " + std::to_string(vk)); }
    void OnKeyUp(unsigned vk, unsigned, unsigned) override { log.push_back("up " + std::to_string(vk)); }
};

struct KeyFrame : ui::FrameWnd {
    KeyView* view = nullptr;
    // Creates the view while the frame itself is being created, so the view pointer is usable once
    // LoadFrame has succeeded.
    bool OnCreateClient(ui::CreateContext*) override {
        view = new KeyView;
        return view->CreateView(this);
    }
};

// Delivers the event synchronously and straight to the widget, so the log is complete on return
// and the window needs neither focus nor activation.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods, QEvent::Type type = QEvent::KeyPress) {
    QKeyEvent e(type, key, mods);
    QCoreApplication::sendEvent(w, &e);
}

class WindowTest : public UiTest {};

TEST_F(WindowTest, KeysArriveAsWindowsMessagesAndCanBeSwallowedFirst) {
    auto* frame = new KeyFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    QWidget* view = frame->view->GetWidget();
    press(view, Qt::Key_Alt, Qt::AltModifier);
    press(view, Qt::Key_Space, Qt::AltModifier);
    press(view, Qt::Key_Space, Qt::AltModifier); // Alt must be pressed again
    press(view, Qt::Key_Control, Qt::ControlModifier);
    press(view, Qt::Key_Control, Qt::NoModifier, QEvent::KeyRelease);
    // Alt is logged as 18 and arms the flag, the first Space is swallowed, the second arrives as
    // 32 because the flag is clear, and Control gives 17 on press and release.
    EXPECT_EQ(frame->view->log,
              (std::vector<std::string>{"sys 18", "swallowed", "sys 32", "key 17", "up 17"}));
    frame->DestroyWindow();
}

TEST_F(WindowTest, TraceLinesReachTheSinkAsFormatted) {
    std::vector<std::string> lines;
    // The sink captures a local vector by reference, so the old sink has to be put back before the
    // test returns.
    auto old = ui::SetTraceSink([&](const std::string& s) { lines.push_back(s); });
    TRACE("WM_SYSKEYDOWN %d\n ", 18);
    TRACE("未能创建工具栏\n");
    ui::SetTraceSink(old);
    // The text after the newline is kept, so one TRACE call gives one entry and is not split or
    // trimmed at line ends.
    EXPECT_EQ(lines, (std::vector<std::string>{"WM_SYSKEYDOWN 18\n ", "未能创建工具栏\n"}));
}

TEST_F(WindowTest, SettingsLiveUnderTheRegistryKey) {
    QTemporaryDir dir;
    // Redirects the user settings to the temporary folder before any are read or written, so on
    // platforms where the native format uses files the test leaves the real ones alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    ui::WinApp app("Tester");
    app.SetRegistryKey("应用程序向导生成的本地应用程序");
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.GetMruCount(), 4u);
    // Nothing is stored yet, so the default 7 comes back; after the write below, the same call
    // gives 3.
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 7), 7);
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", 3));
    EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "Zentrilo"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 7), 3);
    EXPECT_EQ(app.GetProfileString("Settings", "Name"), "Zentrilo");
    EXPECT_EQ(app.GetRegistryKey(), "应用程序向导生成的本地应用程序");
}

TEST_F(WindowTest, SystemMenuItemsAreEnabledAndReachOnSysCommand) {
    struct Sys : ui::Wnd {
        std::vector<unsigned> commands;
        void OnSysCommand(unsigned id, ui::LPARAM) override { commands.push_back(id); }
    } w;
    ASSERT_TRUE(w.Create(nullptr, ui::Rect(0, 0, 50, 50), 1));
    w.GetSystemMenu()->AppendMenu(ui::MF_SEPARATOR);
    w.GetSystemMenu()->AppendMenu(ui::MF_STRING, 0x0010, "&About Diffhound...");
    ui::ScriptedPrompter prompter;
    prompter.AnswerMenu(0x0010);
    // TPM_RETURNCMD hands the id back without sending it, so the single entry in commands at the
    // end comes from the SendMessage call alone.
    EXPECT_EQ(w.GetSystemMenu()->TrackPopupMenu(ui::TPM_RETURNCMD, 0, 0, &w), 0x0010u);
    // Index 1 because the separator takes index 0. The item is enabled although no command handler
    // is mapped for it, unlike an item in a frame's popup menu.
    EXPECT_TRUE(prompter.Records()[0].menu[1].enabled);
    ui::SendMessage(&w, ui::WM_SYSCOMMAND, 0x0010);
    EXPECT_EQ(w.commands, (std::vector<unsigned>{0x0010}));
}

TEST_F(WindowTest, TopLevelPlacementReadsBackAsMoved) {
    auto* frame = new ui::FrameWnd;
    ASSERT_TRUE(frame->CreateFrame("placed"));
    frame->MoveWindow(0, 0, 500, 300, true);
    frame->ShowWindow(ui::SW_SHOWNORMAL);
    // Lets pending show and resize events run before the geometry is read back.
    ui::PumpMessages();
    ui::Rect r = frame->GetWindowRect();
    EXPECT_EQ(r.Width(), 500);
    EXPECT_EQ(r.Height(), 300);
    // The client origin in screen coordinates is the base for the cursor position, so the check
    // holds wherever the window was placed: corner plus (100, 50) maps back to (100, 50).
    ui::Point corner = frame->ClientToScreen(ui::Point(0, 0));
    ui::SetCursorPos(corner.x + 100, corner.y + 50);
    EXPECT_EQ(frame->ScreenToClient(ui::GetCursorPos()), ui::Point(100, 50)); // "Paste here" reads it so
    EXPECT_EQ(frame->GetLastShowCommand(), ui::SW_SHOWNORMAL);
    frame->DestroyWindow();
}

} // namespace

namespace {

TEST_F(WindowTest, KeyTableSendsItsCommandsWhenTheFrameIsActive) {
    struct Frame : KeyFrame {
        std::vector<unsigned> commands;
        Frame() {
            // Catches the whole id range, so an unexpected command would also land in the list and
            // fail the comparison.
            MapCommandRange(1, 0xFFFF, [this](unsigned id) { commands.push_back(id); });
        }
    };
    auto* frame = new Frame;
    ASSERT_TRUE(frame->LoadFrame(128));
    frame->ShowWindow(ui::SW_SHOWNORMAL);
    frame->GetWidget()->activateWindow();
    // Real activation is needed here, since the keys are meant to go through the frame's key
    // table; the view then takes the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
    frame->view->SetFocus();
    QTest::keyClick(frame->view->GetWidget(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(frame->view->GetWidget(), Qt::Key_F6);
    QTest::keyClick(frame->view->GetWidget(), Qt::Key_G, Qt::ControlModifier); // not in the table
    // Ctrl+F gives 100 and F6 gives 57680, as the test resources' key table 128 says; Ctrl+G adds
    // nothing.
    EXPECT_EQ(frame->commands, (std::vector<unsigned>{100, 57680}));
    frame->DestroyWindow();
}

} // namespace

namespace {

TEST_F(WindowTest, WindowCarriesItsBigIconOverItsSmallOne) {
    ui::Wnd w;
    ASSERT_TRUE(w.Create(nullptr, ui::Rect(0, 0, 50, 50), 1, ui::WS_VISIBLE));
    QPixmap red(16, 16), blue(16, 16), green(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    green.fill(Qt::green);
    // Reads the middle pixel of the icon on the native window. The pixmaps are filled with one
    // colour, so one pixel identifies the icon; windowHandle() is null until a native window
    // exists.
    const auto carried = [&w] {
        return w.GetWidget()->windowHandle()->icon().pixmap(16, 16).toImage().pixel(8, 8);
    };
    // With no big icon set yet, the small one is the icon shown.
    w.SetIcon(QIcon(red), false);
    EXPECT_EQ(carried(), QColor(Qt::red).rgb());
    w.SetIcon(QIcon(blue), true);
    EXPECT_EQ(carried(), QColor(Qt::blue).rgb());
    // SetIcon returns the icon it replaces, here the blue big one and not the red small one.
    const QIcon previous = w.SetIcon(QIcon(green), true);
    EXPECT_EQ(previous.pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::blue).rgb());
    EXPECT_EQ(carried(), QColor(Qt::green).rgb());
    w.SetIcon(QIcon(red), false); // the small icon does not cover the big one
    EXPECT_EQ(carried(), QColor(Qt::green).rgb());
}

} // namespace

namespace {

TEST_F(WindowTest, WheelTurnsReachOnMouseWheelWithTheirDelta) {
    struct WheelWnd : ui::Wnd {
        std::vector<int> deltas;
        unsigned lastFlags = 0;
        bool OnMouseWheel(unsigned flags, short delta, ui::Point) override {
            deltas.push_back(delta);
            lastFlags = flags;
            return true;
        }
    } wnd;
    ASSERT_TRUE(wnd.Create(nullptr, ui::Rect(0, 0, 80, 60), 1, ui::WS_VISIBLE));
    // A delta of 120 is one wheel notch and -240 is two notches the other way; the sign and size
    // must arrive unchanged.
    for (int delta : {120, -240}) {
        QWheelEvent turn(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(wnd.GetWidget(), &turn);
    }
    EXPECT_EQ(wnd.deltas, (std::vector<int>{120, -240}));
    // Qt's Control modifier arrives translated into the MK_CONTROL flag.
    EXPECT_EQ(wnd.lastFlags, ui::MK_CONTROL);
}

} // namespace
