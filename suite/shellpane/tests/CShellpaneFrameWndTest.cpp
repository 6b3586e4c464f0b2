/*
 * Checks the life of the frame window without a lab device: creation for the different ways of
 * describing a session, closing, destroying all windows at once, and the first drawing of the
 * terminal. The tests create windows with new and never delete them; closing a window or
 * DestroyAll does that, and GetAll tells what is left. TearDown destroys whatever a test leaves,
 * so no window reaches the next test.
 */
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/ShellpaneSettings.h"

#include <ui/Message.h>
#include <ui/View.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

using shellpane::RouteKind;

namespace {

class CShellpaneFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        // No device book: nothing of the user's is read, and named sessions have no device.
        shellpane::ShellpaneSettings::Use({});
    }
    void TearDown() override {
        CShellpaneFrameWnd::DestroyAll();
        // Runs whatever the destruction left in the message queue before the next test starts.
        ui::PumpMessages();
    }
};

TEST_F(CShellpaneFrameWndTest, ConstructingCreatesAHiddenWindowForTheSession) {
    shellpane::Login login{"labtest", "pw-secret"};
    auto* named = new CShellpaneFrameWnd("r1", 0);
    auto* direct = new CShellpaneFrameWnd("R5", 2, {"127.0.0.1:1", login});
    auto* proxied = new CShellpaneFrameWnd("r1", 2, {"127.0.0.1:1", login}, {{"127.0.0.1", login}, 10880});
    auto* stepped =
        new CShellpaneFrameWnd("r1", 2, shellpane::HopList{{"127.0.0.1:1", login}, {"127.0.0.1:1", login}});
    auto* unnamed = new CShellpaneFrameWnd();

    // Vector equality also fixes the order: GetAll lists windows in the order they were created.
    EXPECT_EQ(CShellpaneFrameWnd::GetAll(),
              (std::vector<CShellpaneFrameWnd*>{named, direct, proxied, stepped, unnamed}));
    for (CShellpaneFrameWnd* wnd : CShellpaneFrameWnd::GetAll()) {
        EXPECT_TRUE(wnd->IsWindow());
        EXPECT_FALSE(wnd->IsWindowVisible());
        EXPECT_EQ(wnd->GetWindowText(), wnd->GetSession().Caption());
        EXPECT_NE(wnd->GetActiveView(), nullptr);
    }
    EXPECT_EQ(named->GetSession().route, RouteKind::None);
    EXPECT_EQ(direct->GetSession().route, RouteKind::Direct);
    EXPECT_EQ(proxied->GetSession().route, RouteKind::Proxied);
    EXPECT_EQ(stepped->GetSession().hops.size(), 2u);
    EXPECT_EQ(unnamed->GetWindowText(), "Session - (unnamed)");
}

TEST_F(CShellpaneFrameWndTest, ClosingDeletesTheWindowAndExpiresItsToken) {
    auto* wnd = new CShellpaneFrameWnd("r1", 0);
    // A weak pointer observes the token without keeping it alive, so its expiry shows that the
    // window let go of it. The pointer wnd must not be used once the messages are pumped.
    std::weak_ptr<const void> token = wnd->GetLifeToken();
    wnd->ShowWindow(ui::SW_SHOWNORMAL);
    ui::SendMessage(wnd, ui::WM_CLOSE);
    ui::PumpMessages();
    EXPECT_TRUE(CShellpaneFrameWnd::GetAll().empty());
    EXPECT_TRUE(token.expired());
}

TEST_F(CShellpaneFrameWndTest, DestroyAllRemovesShownAndUnshownWindows) {
    new CShellpaneFrameWnd("r1", 0);
    (new CShellpaneFrameWnd("r2", 0))->ShowWindow(ui::SW_SHOW);
    CShellpaneFrameWnd::DestroyAll();
    ui::PumpMessages();
    EXPECT_TRUE(CShellpaneFrameWnd::GetAll().empty());
}

TEST_F(CShellpaneFrameWndTest, TheTerminalShowsTheDescriptionOnADarkScreen) {
    auto* wnd = new CShellpaneFrameWnd("R5", 2, {"127.0.0.1:1", {"labtest", "pw"}});
    wnd->MoveWindow(0, 0, 500, 300, true);
    wnd->ShowWindow(ui::SW_SHOWNORMAL);
    ui::View* view = wnd->GetActiveView();
    ASSERT_NE(view, nullptr);
    view->UpdateWindow();
    const QImage& screen = view->GetSurface();
    ASSERT_FALSE(screen.isNull());
    // Two pixels in from the bottom right corner there is no text, so the plain background shows.
    EXPECT_EQ(screen.pixelColor(screen.width() - 2, screen.height() - 2), QColor(0, 0, 0));
    int lit = 0;
    // Counts the pixels that are not black in the top left area of 200 by 20, where the first line
    // stands; the minimum keeps x inside a narrower surface.
    for (int x = 0; x < std::min(screen.width(), 200); ++x)
        for (int y = 0; y < 20; ++y)
            lit += screen.pixelColor(x, y) != QColor(0, 0, 0);
    EXPECT_GT(lit, 20) << "the first line of text is drawn";
}

} // namespace
