/*
 * Checks the prompter used where nobody can answer: it takes over on construction, replies to each
 * question at once, writes it to a stream and hands back the former prompter when destroyed.
 */
#include <sstream>

#include <gtest/gtest.h>

#include <ui/Ids.h>
#include <ui/Prompter.h>

#include "iconwright_shell/HeadlessPrompter.h"

namespace {

// Every message box is said on standard error and answered with the button that changes nothing.
TEST(HeadlessPrompterTest, PrintsEachMessageAndAnswersWithTheButtonThatChangesNothing) {
    std::ostringstream err;
    HeadlessPrompter prompter(err);
    EXPECT_EQ(&ui::GetPrompter(), &prompter);
    EXPECT_FALSE(prompter.Prompted());
    // The answer is Cancel where the box has that button, No where it offers only Yes and No, and
    // OK where nothing else exists.
    const std::pair<unsigned, int> cases[] = {{ui::MB_OK, ui::IDOK},
                                              {ui::MB_OKCANCEL, ui::IDCANCEL},
                                              {ui::MB_YESNOCANCEL, ui::IDCANCEL},
                                              {ui::MB_YESNO, ui::IDNO},
                                              {ui::MB_RETRYCANCEL, ui::IDCANCEL}};
    for (const auto& [type, answer] : cases) {
        EXPECT_EQ(ui::GetPrompter().MessageBox(nullptr, "Do you need to save?", "ask", type), answer) << type;
    }
    EXPECT_TRUE(prompter.Prompted());
    EXPECT_EQ(err.str().find("iconwright: Do you need to save?\n"), 0u);
    // The folder is passed in as the starting point and must come back unchanged when browsing is
    // cancelled.
    std::string folder = "/start";
    EXPECT_FALSE(ui::GetPrompter().BrowseForFolder(nullptr, "Open library", folder));
    EXPECT_EQ(folder, "/start");
    EXPECT_NE(err.str().find("\"Open library\" was cancelled"), std::string::npos);
}

TEST(HeadlessPrompterTest, GivesThePreviousPrompterBack) {
    ui::Prompter* before = &ui::GetPrompter();
    {
        // The inner block ends the prompter's life before the last check.
        std::ostringstream err;
        HeadlessPrompter prompter(err);
    }
    EXPECT_EQ(&ui::GetPrompter(), before);
}

} // namespace
