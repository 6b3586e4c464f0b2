/*
 * Answers dialogs from prepared queues instead of a user, and checks both what the callers get
 * back and what is recorded. While a ScriptedPrompter is alive GetPrompter returns it, so code
 * that asks through the global access point reaches the script. A test queues its answers first,
 * runs the prompts, then reads the records in call order. The menu test adds a frame, because the
 * item states come from that frame's command and update handlers.
 */
#include "support/UiTestSupport.h"

#include <ui/FrameWnd.h>
#include <ui/Menu.h>
#include <ui/ScriptedPrompter.h>

namespace {

using uitest::UiTest;

class PrompterTest : public UiTest {};

TEST_F(PrompterTest, RecordsPromptsAndAnswersFromTheQueue) {
    ui::ScriptedPrompter prompter;
    prompter.AnswerMessage(ui::IDCANCEL);
    prompter.AnswerColor(ui::RGB(1, 2, 3));
    prompter.AnswerFolder("/tmp/catalogue");
    auto& p = ui::GetPrompter();
    EXPECT_EQ(&p, &prompter);
    EXPECT_EQ(p.MessageBox(nullptr, "Do you need to save the new symbol?", "ask", ui::MB_YESNOCANCEL),
              ui::IDCANCEL);
    // The colour and folder answers are still queued at this point, so falling back to the first
    // button shows that a message box does not take answers meant for other kinds of prompt.
    EXPECT_EQ(p.MessageBox(nullptr, "again?", "ask", ui::MB_YESNOCANCEL),
              ui::IDYES); // empty queue: first button
    EXPECT_EQ(ui::AfxMessageBox("plain"), ui::IDOK);
    ui::COLORREF color = 0;
    EXPECT_TRUE(p.ChooseColor(nullptr, color, ui::CC_FULLOPEN));
    EXPECT_EQ(color, ui::RGB(1, 2, 3));
    EXPECT_FALSE(p.ChooseColor(nullptr, color, 0)); // empty queue: cancel
    std::string folder = "/old";
    EXPECT_TRUE(p.BrowseForFolder(nullptr, "Please choose test case catalogue", folder));
    EXPECT_EQ(folder, "/tmp/catalogue");
    EXPECT_FALSE(p.BrowseForFolder(nullptr, "again", folder));
    EXPECT_EQ(folder, "/tmp/catalogue");

    // Cancelled and unanswered prompts are recorded too: three message boxes at 0 to 2, two colour
    // prompts at 3 and 4, two folder prompts at 5 and 6.
    const auto& r = prompter.Records();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].text, "Do you need to save the new symbol?");
    EXPECT_EQ(r[0].caption, "ask");
    EXPECT_EQ(r[0].type, ui::MB_YESNOCANCEL);
    EXPECT_EQ(r[2].caption, "Tester App"); // the application name from string 57344
    EXPECT_EQ(r[5].kind, ui::ScriptedPrompter::Kind::Folder);
    EXPECT_EQ(r[5].text, "Please choose test case catalogue");
}

TEST_F(PrompterTest, FontChooserIsScriptedLikeTheOtherDialogs) {
    ui::ScriptedPrompter prompter;
    ui::LogFont chosen;
    chosen.lfFaceName = "DejaVu Serif";
    chosen.lfHeight = -24;
    chosen.lfWeight = ui::FW_BOLD;
    prompter.AnswerFont(chosen);
    ui::LogFont font;
    font.lfFaceName = "DejaVu Sans";
    EXPECT_TRUE(ui::GetPrompter().ChooseFont(nullptr, font));
    EXPECT_EQ(font, chosen);
    EXPECT_FALSE(ui::GetPrompter().ChooseFont(nullptr, font)); // empty queue: cancel
    EXPECT_EQ(font, chosen);
    ASSERT_EQ(prompter.Records().size(), 2u);
    EXPECT_EQ(prompter.Records()[0].kind, ui::ScriptedPrompter::Kind::Font);
    // The record keeps the face name passed in, although the chosen font has since overwritten the
    // caller's variable.
    EXPECT_EQ(prompter.Records()[0].text, "DejaVu Sans");
    EXPECT_EQ(prompter.Records()[0].answer, ui::IDOK);
    EXPECT_EQ(prompter.Records()[1].answer, ui::IDCANCEL);
}

TEST_F(PrompterTest, PopupMenusShowRuledItemsAndOnlyEnabledOnesAreChosen) {
    struct Frame : ui::FrameWnd {
        int edits = 0;
        Frame() {
            MapCommand(32777, [this] { ++edits; });
            // 32779 has a command handler but its update handler disables it, while 32778 gets
            // neither, so the menu holds both kinds of disabled item.
            MapUpdate(32779, [](ui::CmdUI& c) { c.Enable(false); });
            MapCommand(32779, [] {});
        }
    };
    auto* frame = new Frame;
    ASSERT_TRUE(frame->CreateFrame("menus"));
    ui::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(ui::MF_STRING, 32777, "edit symbol");
    menu.AppendMenu(ui::MF_STRING, 32779, "delete symbol");
    menu.AppendMenu(ui::MF_SEPARATOR);
    menu.AppendMenu(ui::MF_STRING, 32778, "symbol property");

    ui::ScriptedPrompter prompter;
    prompter.AnswerMenu(32777);
    prompter.AnswerMenu(32779);
    // Without TPM_RETURNCMD the chosen id is also run as a command on the frame, which is why
    // edits becomes 1.
    EXPECT_EQ(menu.TrackPopupMenu(ui::TPM_RIGHTBUTTON, 10, 10, frame), 32777u);
    EXPECT_EQ(frame->edits, 1);
    EXPECT_EQ(menu.TrackPopupMenu(ui::TPM_RIGHTBUTTON, 10, 10, frame), 0u); // disabled: not chosen
    const auto& items = prompter.Records()[0].menu;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "edit symbol");
    EXPECT_TRUE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_EQ(items[2].id, 0u);
    EXPECT_FALSE(items[3].enabled); // nobody handles 32778
    frame->DestroyWindow();
}

} // namespace
