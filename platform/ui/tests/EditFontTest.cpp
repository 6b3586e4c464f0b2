/*
 * Tests the edit box with the notifications it sends to its parent, and the mapping from LogFont
 * to QFont. EditTest shows a frame with an EditHolder view and waits for the window to become
 * active before typing. The font tests look both at the families a QFont asks for and at the
 * family Qt really finds for it, since the two may differ.
 */
#include "support/UiTestSupport.h"

#include <ui/DC.h>
#include <ui/Edit.h>
#include <ui/Font.h>
#include <ui/FrameWnd.h>
#include <ui/View.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace {

using uitest::UiTest;

// A view that records the notifications of its edit box 500.
struct EditHolder : ui::View {
    EditHolder() {
        // The text is read at the moment of the notification, so the list holds the text after
        // each change, in order.
        MapNotify(500, ui::EN_CHANGE, [this] { changes.push_back(box.GetWindowText()); });
    }
    ui::Edit box;
    std::vector<std::string> changes;
};

class EditTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        frame = new ui::FrameWnd();
        ASSERT_TRUE(frame->CreateFrame("Edit", ui::Rect(0, 0, 300, 200)));
        view = new EditHolder();
        ASSERT_TRUE(view->CreateView(frame));
        frame->ShowWindow(ui::SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()->windowHandle()));
    }
    void TearDown() override {
        frame->DestroyWindow();
        ui::PumpMessages();
    }
    ui::FrameWnd* frame = nullptr;
    EditHolder* view = nullptr;
};

TEST_F(EditTest, MadeHiddenAtItsPlaceAndEveryTextChangeNotifiesTheParent) {
    ASSERT_TRUE(view->box.Create(ui::ES_AUTOHSCROLL | ui::WS_CHILD, ui::Rect(10, 20, 110, 35), view, 500));
    // The second Create is refused and leaves the first box alone, as the unchanged rectangle
    // below shows.
    EXPECT_FALSE(view->box.Create(ui::WS_CHILD, ui::Rect(), view, 500)) << "one box per handle";
    EXPECT_EQ(view->box.GetRect(), ui::Rect(10, 20, 110, 35));
    EXPECT_FALSE(view->box.IsWindowVisible());
    // Setting the text from code notifies the parent just as typing does, even while the box is
    // hidden. That makes "router" the first entry and the typed letter the second.
    view->box.SetWindowText("router");
    view->box.ShowWindow(ui::SW_SHOW);
    EXPECT_TRUE(view->box.IsWindowVisible());
    view->box.GetEdit()->setFocus();
    QTest::keyClicks(view->box.GetEdit(), "s");
    EXPECT_EQ(view->changes, (std::vector<std::string>{"router", "routers"}));
    view->box.DestroyWindow();
    EXPECT_FALSE(view->box.IsWindow());
    // A destroyed box answers with an empty text, not with the last one it had.
    EXPECT_EQ(view->box.GetWindowText(), "");
}

TEST_F(EditTest, WithoutAParentNothingIsMade) {
    ui::Edit box;
    EXPECT_FALSE(box.Create(ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect(0, 0, 10, 10), nullptr, 1));
    // Without a window this call has no effect, and it must not fail either.
    box.SetWindowText("ignored");
    EXPECT_FALSE(box.IsWindowVisible());
}

class FontTest : public UiTest {};

TEST_F(FontTest, MissingChineseFaceFallsBackToAnInstalledChineseFont) {
    ui::LogFont lf;
    lf.lfFaceName = "楷体_GB2312";
    lf.lfCharSet = ui::GB2312_CHARSET;
    lf.lfHeight = 16;
    lf.lfWeight = ui::FW_BOLD;
    lf.lfPitchAndFamily = ui::FIXED_PITCH | ui::FF_MODERN;
    const QFont font = ui::ToQFont(lf);
    const QString family = QFontInfo(font).family();
    // Which fonts are installed varies, so the test asks whether the family found can write
    // Simplified Chinese and names no font.
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
        << family.toStdString();
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.styleHint(), QFont::Monospace);
}

TEST_F(FontTest, InstalledFaceIsKeptAndLatinSetsGetNoChineseSubstitute) {
    ui::LogFont lf;
    lf.lfFaceName = "DejaVu Sans Mono";
    lf.lfCharSet = ui::GB2312_CHARSET;
    // This needs DejaVu Sans Mono on the machine. The installed face is kept even though the
    // Chinese character set is asked for.
    EXPECT_EQ(QFontInfo(ui::ToQFont(lf)).family(), "DejaVu Sans Mono");
    lf.lfFaceName = "No Such Face";
    lf.lfCharSet = ui::ANSI_CHARSET;
    // This is the list of requested families; a single entry means that no substitute was added
    // behind the missing face.
    EXPECT_EQ(ui::ToQFont(lf).families(), QStringList{"No Such Face"});
}

TEST_F(FontTest, DrawingContextsUseTheSameMapping) {
    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    ui::LogFont lf;
    lf.lfFaceName = "楷体_GB2312";
    lf.lfCharSet = ui::GB2312_CHARSET;
    lf.lfHeight = 16;
    ui::DC dc(&image);
    dc.SelectObject(lf);
    EXPECT_EQ(dc.GetPainter().font().families(), ui::ToQFont(lf).families());
}

} // namespace
