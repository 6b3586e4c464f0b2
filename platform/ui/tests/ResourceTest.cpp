/*
 * Checks how string, dialog and bitmap lookups walk a chain of resource modules, and how a
 * document template ties document, frame and view together. The first test registers a second
 * module whose ids partly overlap the fixture's and then makes it current; block-scoped objects
 * undo both steps when they end. The second test starts an application on a template and sends
 * commands through its frame, with a scripted prompter supplying the output paths.
 */
#include "support/UiTestSupport.h"

#include <ui/DocTemplate.h>
#include <ui/Document.h>
#include <ui/ExtensionModule.h>
#include <ui/FrameWnd.h>
#include <ui/ResourceScope.h>
#include <ui/ScriptedPrompter.h>
#include <ui/View.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using uitest::UiTest;

// String 128 and dialog 200 also exist in the test resources, so they show which module wins a
// clash; string 9000 exists here alone and shows whether this module can be reached at all.
ui::ResourceModule Extension() {
    ui::ResourceModule m;
    m.name = "extension";
    m.strings = {{128, "Extension title"}, {9000, "only here"}};
    m.dialogs[200] = {"Extension dialog", 100, 50, {}};
    return m;
}

class ResourceTest : public UiTest {};

TEST_F(ResourceTest, ScopeMakesAModuleCurrentAndExtensionsJoinTheChain) {
    // Static storage keeps the module alive longer than the registration and the scope that refer
    // to it.
    static const ui::ResourceModule extension = Extension();
    EXPECT_EQ(ui::LoadString(9000), "");
    {
        ui::ExtensionModule registration(extension);
        EXPECT_EQ(ui::LoadString(9000), "only here");  // found along the chain
        EXPECT_EQ(ui::LoadString(128), "Tester\nDoc"); // the current module wins
        EXPECT_EQ(ui::FindDialogTemplate(200)->caption, "Size of thing");
        {
            ui::ResourceScope scope(extension);
            EXPECT_EQ(ui::GetResourceModule(), &extension);
            EXPECT_EQ(ui::LoadString(128), "Extension title");
            EXPECT_EQ(ui::FindDialogTemplate(200)->caption, "Extension dialog");
            // The extension has no string 57344, so the lookup carries on to the test resources
            // even while the extension is current.
            EXPECT_EQ(ui::LoadString(57344), "Tester App");
        }
        EXPECT_EQ(ui::GetResourceModule(), &uitest::TestResources());
    }
    EXPECT_EQ(ui::LoadString(9000), "");
    // Starts as true so that the check below proves LoadString cleared it; the empty result alone
    // would not tell a missing string from an empty one.
    bool found = true;
    EXPECT_EQ(ui::LoadString(4711, &found), "");
    EXPECT_FALSE(found);
    EXPECT_TRUE(ui::LoadBitmap(4711).isNull());
}

struct EmptyDoc : ui::Document {};
struct DocView : ui::View {
    DocView() { EnableStandardPrinting(); }
    int printed = 0;
    void OnPrint(ui::DC&) override { ++printed; }
    int initialUpdates = 0;
    void OnInitialUpdate() override { ++initialUpdates; }
};

TEST_F(ResourceTest, SingleDocumentTemplateMakesDocumentFrameAndViewAndSaves) {
    QTemporaryDir dir;
    ui::WinApp app("Tester");
    app.AddDocTemplate(new ui::SingleDocTemplate(
        128, [] { return new EmptyDoc; }, [] { return new ui::FrameWnd; }, [] { return new DocView; }));
    ui::CommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = dynamic_cast<ui::FrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<DocView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(view->GetDocument(), app.GetFirstDocTemplate()->GetDocument());
    EXPECT_EQ(frame->GetWindowText(), "Untitled - Tester");

    ui::ScriptedPrompter prompter;
    std::string path = (dir.path() + "/saved.doc").toStdString();
    prompter.AnswerFile(path);
    EXPECT_TRUE(frame->RouteCommand(ui::ID_FILE_SAVE)); // view -> document
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(view->GetDocument()->GetPathName(), path);
    EXPECT_EQ(frame->GetWindowText(), "saved.doc - Tester"); // the frame follows the document's title
    prompter.AnswerPrint((dir.path() + "/page.pdf").toStdString());
    EXPECT_TRUE(frame->QueryCommandState(ui::ID_FILE_PRINT).enabled);
    EXPECT_TRUE(frame->RouteCommand(ui::ID_FILE_PRINT));
    EXPECT_EQ(view->printed, 1);
    EXPECT_TRUE(QFile::exists(dir.path() + "/page.pdf"));
    // The frame and view are reused for the new document: the same view gets a second
    // OnInitialUpdate and the main window pointer does not change.
    EXPECT_TRUE(frame->RouteCommand(ui::ID_FILE_NEW)); // the application's standard handler
    EXPECT_EQ(view->initialUpdates, 2);
    EXPECT_EQ(app.m_pMainWnd, frame);
    frame->RouteCommand(ui::ID_APP_EXIT);
    // The queue is run before the pointer is checked, so closing work that was posted gets done;
    // frame and view are not used after this.
    ui::PumpMessages();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

} // namespace
