/*
 * Checks sending, posting and timers on ui::Wnd. Receiver records the first parameter of each
 * WM_PING and the id of each timer tick, so the tests can tell when and in what order things
 * arrive. A sent message is handled before the call returns, while a posted one waits until
 * PumpMessages runs.
 */
#include "support/UiTestSupport.h"

#include <ui/Wnd.h>

#include <QElapsedTimer>
#include <QEventLoop>

#include <thread>
#include <vector>

namespace {

using uitest::UiTest;

// The value is 0x0400 + 19 = 0x0413, and WM_USER + 99 stays free as a message without a handler.
constexpr ui::UINT WM_PING = ui::WM_USER + 19;

struct Receiver : ui::Wnd {
    std::vector<ui::WPARAM> seen;
    std::vector<unsigned> ticks;
    Receiver() {
        MapMessage(WM_PING, [this](ui::WPARAM w, ui::LPARAM l) -> ui::LRESULT {
            seen.push_back(w);
            // The answer depends on the second parameter, so 21 coming back as 42 shows that both
            // the parameter and the result got through.
            return l * 2;
        });
    }
    void OnTimer(unsigned id) override { ticks.push_back(id); }
};

class MessageTest : public UiTest {};

TEST_F(MessageTest, SendIsSynchronousAndReturnsTheAnswer) {
    Receiver r;
    ASSERT_TRUE(r.Create(nullptr, ui::Rect(0, 0, 50, 50), 7));
    EXPECT_EQ(ui::WM_USER, 0x0400u);
    EXPECT_EQ(ui::SendMessage(&r, WM_PING, 5, 21), 42);
    EXPECT_EQ(r.seen, (std::vector<ui::WPARAM>{5}));
    EXPECT_EQ(ui::SendMessage(&r, ui::WM_USER + 99, 0, 0), 0); // no handler
}

TEST_F(MessageTest, PostIsQueuedUntilTheLoopRunsAndPointersTravel) {
    Receiver r;
    ASSERT_TRUE(r.Create(nullptr, ui::Rect(0, 0, 50, 50), 7));
    int payload = 0;
    // The address must survive the trip unchanged, so WPARAM has to be wide enough for a pointer.
    ASSERT_TRUE(ui::PostMessage(&r, WM_PING, reinterpret_cast<ui::WPARAM>(&payload), 0));
    std::thread worker([&] { ui::PostMessage(&r, WM_PING, 9, 0); });
    // Joining before the queue runs makes the order certain: the worker's 9 is posted after the
    // pointer, and neither has been handled yet.
    worker.join();
    EXPECT_TRUE(r.seen.empty());
    ui::PumpMessages();
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(reinterpret_cast<int*>(r.seen[0]), &payload);
    EXPECT_EQ(r.seen[1], 9u);
}

TEST_F(MessageTest, MessagesToMissingWindowsAreDropped) {
    auto* r = new Receiver;
    ASSERT_TRUE(r->Create(nullptr, ui::Rect(0, 0, 50, 50), 7));
    // This message is accepted, but the window is destroyed before the queue runs, so it must be
    // dropped even though the object still exists.
    EXPECT_TRUE(ui::PostMessage(r, WM_PING, 1, 0));
    r->DestroyWindow();
    EXPECT_FALSE(ui::PostMessage(r, WM_PING, 2, 0));
    EXPECT_EQ(ui::SendMessage(r, WM_PING, 3, 4), 0);
    ui::PumpMessages();
    EXPECT_TRUE(r->seen.empty());
    EXPECT_FALSE(ui::PostMessage(nullptr, WM_PING, 1, 0));
    delete r;
}

TEST_F(MessageTest, TimersFireByIdUntilKilled) {
    Receiver r;
    ASSERT_TRUE(r.Create(nullptr, ui::Rect(0, 0, 50, 50), 7));
    EXPECT_EQ(r.SetTimer(99, 10), 99u);
    QElapsedTimer clock;
    clock.start();
    // Five seconds is the upper limit, so a timer that does not fire fails the test instead of
    // hanging it.
    while (r.ticks.size() < 3 && clock.elapsed() < 5000)
        QEventLoop().processEvents(QEventLoop::AllEvents, 20);
    ASSERT_GE(r.ticks.size(), 3u);
    EXPECT_EQ(r.ticks[0], 99u);
    EXPECT_TRUE(r.KillTimer(99));
    EXPECT_FALSE(r.KillTimer(99));
}

TEST_F(MessageTest, TimerTicksCanBeDeliveredOnDemand) {
    Receiver r;
    ASSERT_TRUE(r.Create(nullptr, ui::Rect(0, 0, 50, 50), 7));
    EXPECT_FALSE(r.IsTimerRunning(3));
    EXPECT_FALSE(r.FireTimer(3));
    // An interval of 100 seconds will not run out during the test, so both ticks come from
    // FireTimer, which leaves the timer running.
    r.SetTimer(3, 100000);
    EXPECT_TRUE(r.IsTimerRunning(3));
    EXPECT_TRUE(r.FireTimer(3));
    EXPECT_TRUE(r.FireTimer(3));
    EXPECT_EQ(r.ticks, (std::vector<unsigned>{3, 3}));
    r.KillTimer(3);
    EXPECT_FALSE(r.FireTimer(3));
    EXPECT_EQ(r.ticks.size(), 2u);
}

} // namespace
