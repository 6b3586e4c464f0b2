/*
 * Feeds key events to the view and checks how it tracks Alt and Ctrl, through its flags, the lines
 * it traces and the system keys it passes on. A key goes from Press() or Release() through Qt to
 * the view's own handling. What the view does not swallow ends in RecordingView, so a key missing
 * from normalSysKeys was held back.
 */
#include <ui/FrameWnd.h>
#include <ui/Trace.h>
#include <ui/VirtualKeys.h>
#include <ui/WinApp.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "CTermbenchView.h"

namespace {

// The view with a record of the system keys that reached its normal handling.
class RecordingView : public CTermbenchView {
public:
    std::vector<unsigned> normalSysKeys;

protected:
    // Does not call the base class, so recording takes the place of the normal handling.
    void OnSysKeyDown(unsigned vk, unsigned, unsigned) override { normalSysKeys.push_back(vk); }
};

class TermbenchViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        // In place before the windows exist, so a line traced during their creation would also
        // count in the exact comparisons below.
        previousSink = ui::SetTraceSink([this](const std::string& line) { traces.push_back(line); });
        frame = new ui::FrameWnd;
        ASSERT_TRUE(frame->CreateFrame("keys"));
        view = new RecordingView;
        ASSERT_TRUE(view->CreateView(frame));
    }
    void TearDown() override {
        frame->DestroyWindow();
        ui::PumpMessages();
        // The sink holds this fixture's address, so it is taken out before the fixture goes, but
        // after the last messages of the closing window.
        ui::SetTraceSink(previousSink);
    }

    // Delivers a key to the view as the window system does.
    void Key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        // sendEvent() returns after the view has handled the key, so tests can check at once and
        // the event may live on the stack.
        QCoreApplication::sendEvent(view->GetWidget(), &event);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Key(QEvent::KeyPress, key, modifiers);
    }
    void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Key(QEvent::KeyRelease, key, modifiers);
    }

    ui::FrameWnd* frame = nullptr;
    RecordingView* view = nullptr;
    std::vector<std::string> traces;
    std::function<void(const std::string&)> previousSink;
};

TEST_F(TermbenchViewTest, AltSpaceIsSwallowedOnceAndALaterOneNeedsAltAgain) {
    Press(Qt::Key_Alt, Qt::AltModifier);
    Press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(view->IsAltDown());
    // No new Alt press came before this Space, so it passes to the normal handling although the
    // event still carries the Alt modifier.
    Press(Qt::Key_Space, Qt::AltModifier);
    Press(Qt::Key_Alt, Qt::AltModifier);
    Press(Qt::Key_Space, Qt::AltModifier);

    EXPECT_EQ(view->normalSysKeys, (std::vector<unsigned>{ui::VK_MENU, ui::VK_SPACE, ui::VK_MENU}));
    EXPECT_EQ(traces,
              (std::vector<std::string>{"WM_SYSKEYDOWN 18\n ", "WM_SYSKEYDOWN 32\n ", "atl space down!\n",
                                        "WM_SYSKEYDOWN 32\n ", "WM_SYSKEYDOWN 18\n ", "WM_SYSKEYDOWN 32\n ",
                                        "atl space down!\n"}));
}

TEST_F(TermbenchViewTest, ReleasingAltKeepsTheAltFlag) {
    Press(Qt::Key_Alt, Qt::AltModifier);
    Release(Qt::Key_Alt);
    // The flag outlives the key: a Space with the Alt modifier clears it, and is swallowed even
    // after Alt was let go.
    EXPECT_TRUE(view->IsAltDown());
    Press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(view->IsAltDown());
    EXPECT_EQ(view->normalSysKeys, (std::vector<unsigned>{ui::VK_MENU}));
}

TEST_F(TermbenchViewTest, CtrlAndCtrlSpaceAreTraced) {
    Press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(view->IsCtrlDown());
    Press(Qt::Key_Space, Qt::ControlModifier);
    Release(Qt::Key_Space, Qt::ControlModifier);
    Release(Qt::Key_Control);
    EXPECT_FALSE(view->IsCtrlDown());
    // With Ctrl up again, Space leaves its plain key line and nothing on release, which accounts
    // for the last of the seven traces.
    Press(Qt::Key_Space);
    Release(Qt::Key_Space);
    EXPECT_EQ(traces, (std::vector<std::string>{"KEYDOWN 17 \n ", "ctrl down!\n", "KEYDOWN 32 \n ",
                                                "ctrl space down!\n", "ctrl space up!\n", "ctrl up!\n",
                                                "KEYDOWN 32 \n "}));
}

} // namespace
