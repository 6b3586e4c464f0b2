// A whole round of editing through the editor's own commands, offscreen, with scripted answers: New, a few
// drawn objects, Undo and Redo, Save, Close, Open from the catalogue, a rename through Properties. Prints
// what the library file holds before and after and saves pictures of the property dialog and the editor.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cli/CommandLine.h>
#include <ui/Dialog.h>
#include <ui/Edit.h>
#include <ui/Ids.h>
#include <ui/Message.h>
#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/CIconwrightApp.h"
#include "iconwright_shell/CMainFrame.h"
#include "iconwright_shell/COutlookWnd.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"

namespace fs = std::filesystem;
using namespace iconwright;

namespace {

// A file that cannot be opened gives an empty string, which the caller then reports as 0 symbols.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The symbol count of the library file and the opening tag of symbol id's element.
void ShowLibraryFile(const fs::path& file, unsigned id, const char* when) {
    const std::string text = ReadAll(file);
    int count = 0;
    // The space after the tag name keeps longer names that begin the same way out of the count,
    // and the slash keeps closing tags out.
    for (size_t at = text.find("<Symbol "); at != std::string::npos; at = text.find("<Symbol ", at + 1)) {
        ++count;
    }
    // The closing quote stops id 12 from matching 120. The id has to be the first attribute for
    // the entry to be found.
    const size_t start = text.find("<Symbol id=\"" + std::to_string(id) + "\"");
    const bool found = start != std::string::npos;
    const std::string entry = found ? text.substr(start, text.find('>', start) + 1 - start) : "";
    // Counts line ends from the opening tag to the closing one, less the one after the opening
    // tag. With four objects on a line each there are 5 line ends, giving 4; the count holds only
    // while each object takes one line.
    const std::string objects =
        found ? std::to_string(
                    std::count(text.begin() + start, text.begin() + text.find("</Symbol>", start), '\n') - 1)
              : "0";
    std::printf("   library file %s: %d symbols; symbol %u: %s\n", when, count, id,
                found ? (entry + " with " + objects + " objects").c_str() : "not in the file");
}

// The catalogue entry of symbol id.
void ShowEntry(CMainFrame& frame, unsigned id) {
    CSymbolBar& bar = frame.GetSymbolBar();
    // A negative position means the catalogue has no entry for id, and then no item text is asked
    // for.
    const int position = bar.GetItemPosition(id);
    std::printf(
        "   catalogue \"%s\": %d entries; symbol %u: %s\n", bar.GetOutlook().GetFolderText(0).c_str(),
        bar.GetOutlook().GetItemCount(), id,
        position < 0
            ? "no entry"
            : ("\"" + bar.GetOutlook().GetItemText(position) + "\" at " + std::to_string(position)).c_str());
}

// The mouse through the main window, in canvas pixels (the view shows the canvas centred).
class Mouse {
public:
    explicit Mouse(CMainFrame& frameArg) : frame(frameArg) {}
    void Drag(ui::Point from, ui::Point to) {
        // Starts one pixel off, so that the move onto the start point is a real change of
        // position.
        QTest::mouseMove(Window(), At(ui::Point(from.x + 1, from.y + 1)));
        QTest::mouseMove(Window(), At(from));
        QTest::mousePress(Window(), Qt::LeftButton, {}, At(from));
        // From (60, 60) to (300, 260) the moves go to (120, 110), (180, 160), (240, 210) and (300,
        // 260). The last one is the end point, so the release comes where the mouse already is.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(Window(), At(ui::Point(from.x + (to.x - from.x) * step / 4,
                                                    from.y + (to.y - from.y) * step / 4)));
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(to));
    }

private:
    QWindow* Window() const { return frame.GetWidget()->window()->windowHandle(); }
    // Adds the origin without any scale, so points are right only at 100 %; the round sends no
    // zoom command. The origin is read on each call because it belongs to the symbol then shown.
    QPoint At(ui::Point p) const {
        const CIconwrightView* view = frame.GetEditView();
        const ui::Point origin = view->GetLogicalOrigin();
        return view->GetWidget()->mapTo(frame.GetWidget()->window(), QPoint(origin.x + p.x, origin.y + p.y));
    }
    // Borrowed; the frame has to outlive the Mouse.
    CMainFrame& frame;
};

// A right click on the catalogue entry of symbol id, answered with command.
void CatalogueMenu(CMainFrame& frame, ui::ScriptedPrompter& prompter, unsigned id, unsigned command) {
    CSymbolBar& bar = frame.GetSymbolBar();
    // The answer must be waiting before the notification makes the bar open its menu.
    prompter.AnswerMenu(command);
    // The message carries the entry's position, not the symbol's id, so it is looked up at the
    // moment of the click. The entry has to exist.
    ui::SendMessage(&bar, WM_OUTLOOK_NOTIFY, kOutlookRightClick, bar.GetItemPosition(id));
}

void Draw(CMainFrame& frame) {
    Mouse mouse(frame);
    struct Stroke {
        unsigned tool;
        ui::COLORREF fill;
        ui::Point from, to;
    };
    const ui::COLORREF green = ui::RGB(0, 192, 0), yellow = ui::RGB(240, 200, 30);
    // Tools are offsets from the first shape command, so those command ids must stay consecutive
    // and in order. The strokes all fit in the 360 x 320 symbol that RunRound makes.
    for (const Stroke& s : {Stroke{ID_TOOL_FIRST_SHAPE + 3, green, {60, 60}, {300, 260}}, // filled rectangle
                            Stroke{ID_TOOL_FIRST_SHAPE + 5, yellow, {120, 100}, {240, 220}}, // filled ellipse
                            Stroke{ID_TOOL_FIRST_SHAPE + 2, green, {40, 40}, {320, 280}},    // rectangle
                            Stroke{ID_TOOL_FIRST_SHAPE + 0, green, {60, 290}, {300, 290}}}) { // line
        // Colour and parameters are set before the tool is picked and dragged, so that a stroke
        // does not take the fill of the one before.
        frame.GetParaBar().GetFillColorPicker().SetColor(s.fill);
        frame.ApplyDrawParameters();
        frame.RouteCommand(s.tool);
        mouse.Drag(s.from, s.to);
    }
}

// Two steps back and forth through the Edit menu's Undo and Redo.
void UndoAndRedo(CMainFrame& frame, const CSymbol& symbol) {
    std::printf("== Undo twice, Redo twice\n");
    SymbolHistory& history = frame.GetEditView()->GetHistory();
    for (const unsigned command : {ui::ID_EDIT_UNDO, ui::ID_EDIT_UNDO, ui::ID_EDIT_REDO, ui::ID_EDIT_REDO}) {
        const bool undo = command == ui::ID_EDIT_UNDO;
        // The name is read before the command runs, because afterwards the history offers a
        // different step.
        const std::string item =
            (undo ? "Undo " : "Redo ") + (undo ? history.UndoName() : history.RedoName());
        frame.RouteCommand(command);
        // If each of the four strokes is one step, the counts run 3, 2, 3, 4. The symbol is held
        // by reference, so undoing has to change that same object and not replace it.
        std::printf("   \"%s\": %zu objects\n", item.c_str(), symbol.GetDrawList().size());
    }
}

bool RunRound(CMainFrame& frame, ui::ScriptedPrompter& prompter, const fs::path& file,
              const fs::path& shots) {
    // The id New is expected to give: one above the highest in use. It is taken before New, since
    // adding the symbol raises the maximum.
    const unsigned id = CSymbolManager::Instance()->GetMaxID() + 1;
    std::printf("== before\n");
    ShowLibraryFile(file, id, "before");
    ShowEntry(frame, id);

    std::printf("== New: type Firewall, name \"Branch firewall\", 360 x 320\n");
    // Queued before the command that opens the dialog, because the script runs while the dialog is
    // up. Capturing shots by reference works since the command is routed before this function
    // returns.
    prompter.AnswerDialog([&shots](ui::Dialog& d) {
        d.GetComboBox(IDC_SYMBOL_TYPE).SetCurSel(5);
        d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, "Branch firewall");
        d.SetDlgItemText(IDC_ORIGIN_WIDTH, "360");
        d.SetDlgItemText(IDC_ORIGIN_HEIGHT, "320");
        std::printf("   the dialog shows identifier %s\n", d.GetDlgItemText(IDC_SYMBOL_ID).c_str());
        // The picture is taken once the fields are filled in and before OK closes the dialog.
        d.GetDialog()->grab().save(
            QString::fromStdString((shots / "iconwright-symbol-property.png").string()));
        d.ClickButton(ui::IDOK);
    });
    frame.RouteCommand(ID_SYMBOL_NEW);
    CSymbol* symbol = frame.GetEditView()->GetSymbol();
    if (!symbol) {
        std::fprintf(stderr, "New made no symbol\n");
        return false;
    }
    Draw(frame);
    std::printf("   drew %zu objects; modified: %s\n", symbol->GetDrawList().size(),
                symbol->IsModified() ? "yes" : "no");
    // Ends with as many redos as undos, so that Save gets the full drawing.
    UndoAndRedo(frame, *symbol);

    std::printf("== Save\n");
    frame.RouteCommand(ID_SYMBOL_SAVE);
    std::printf("   the working copy is symbol %u, modified: %s\n", symbol->GetObjectID(),
                symbol->IsModified() ? "yes" : "no");
    // The file is read from disk again, so this shows what Save wrote and not what the editor
    // holds in memory.
    ShowLibraryFile(file, id, "after Save");
    ShowEntry(frame, id);

    std::printf("== Close, then \"edit symbol\" on its catalogue entry\n");
    frame.RouteCommand(ID_SYMBOL_CLOSE);
    std::printf("   after Close the editor holds %s\n",
                frame.GetEditView()->GetSymbol() ? "a symbol" : "nothing");
    CatalogueMenu(frame, prompter, id, ID_SYMBOL_EDIT);
    // The pointer from before Close is not used again. The id is compared too, so opening some
    // other symbol also fails the round.
    symbol = frame.GetEditView()->GetSymbol();
    if (!symbol || symbol->GetObjectID() != id) {
        std::fprintf(stderr, "the symbol did not open again\n");
        return false;
    }
    std::printf("   the editor holds symbol %u \"%s\" with %zu objects\n", id, symbol->GetName().c_str(),
                symbol->GetDrawList().size());

    std::printf("== \"symbol property\": rename to \"Branch firewall B\"\n");
    // Sets only the name; type and size stay as the dialog filled them in.
    prompter.AnswerDialog([](ui::Dialog& d) {
        d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, "Branch firewall B");
        d.ClickButton(ui::IDOK);
    });
    CatalogueMenu(frame, prompter, id, ID_SYMBOL_PROPERTY);
    // The rename is looked for in three places: the open editor's name box, the library file and
    // the catalogue. No Save is sent in between, so the file shows what the property command
    // itself stored.
    std::printf("   name box: \"%s\"\n", frame.GetEditView()->GetNameBox().GetWindowText().c_str());
    ShowLibraryFile(file, id, "after Properties");
    ShowEntry(frame, id);

    frame.RouteCommand(ID_TOOL_SELECT);
    frame.RouteCommand(ID_SELECT_ALL);
    // Repaints at once, so that the picture shows the selection just made.
    frame.GetEditView()->Invalidate(true);
    frame.GetEditView()->UpdateWindow();
    const fs::path editor = shots / "iconwright-round-editor.png";
    frame.GetWidget()->grab().save(QString::fromStdString(editor.string()));
    std::printf("   screenshot of the editor: %s\n", editor.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Runs a round of editing on a copy of BUILD/Resource/ in BUILD/demo/iconwright/ and "
                         "saves pictures of the editor in BUILD.",
                         "iconwright-round");
    std::string buildFolder;
    commandLine.add_option("BUILD", buildFolder, "the build folder")->required();
    // Any status other than kRun ends the program here with that status as its exit code, before
    // folders are touched or Qt is started.
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun) {
        return status;
    }
    const fs::path build = buildFolder;
    const fs::path install = build / "demo" / "iconwright";
    const fs::path library = install / "Resource" / CSymbolManager::kLibraryFileName;
    std::error_code ec;
    // A missing folder is no error here. If an old library is left behind, copy_file below fails
    // on it, as it does not overwrite by default.
    fs::remove_all(install, ec);
    // Without an error code argument these calls throw when a folder cannot be made.
    fs::create_directories(install / "bin");
    fs::create_directories(install / "Resource");
    if (!fs::copy_file(build / "Resource" / CSymbolManager::kLibraryFileName, library, ec)) {
        std::fprintf(stderr, "cannot copy the sample library: %s\n", ec.message().c_str());
        return 1;
    }

    QApplication qt(argc, argv);
    ui::AddResourceModule(IconwrightResources());
    // Declared before the app, so it is there for questions asked during start-up and is destroyed
    // after the app.
    ui::ScriptedPrompter prompter;
    CIconwrightApp app;
    // The module path and the library have to be set before InitInstance, so that start-up already
    // works on the copy.
    app.SetModuleFileName((install / "bin" / "iconwright").string());
    // The copy, whatever library the editor used last.
    app.SetCommandLineLibrary((install / "Resource").string() + "/");
    if (!app.InitInstance()) {
        std::fprintf(stderr, "the editor did not start\n");
        return 1;
    }
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    // The cast gives null for a missing window or one of another class, and the test for it comes
    // before the wait uses the frame. The mouse strokes need a window that is really exposed.
    if (!frame || !QTest::qWaitForWindowExposed(frame->GetWidget()->window()->windowHandle())) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    // Taken before the round for the same reason as in RunRound; afterwards the maximum would
    // include the new symbol and the id would be one too high.
    const unsigned id = CSymbolManager::Instance()->GetMaxID() + 1;
    const bool done = RunRound(*frame, prompter, library, build);
    std::printf("== Exit\n");
    // Sent even after a failed round, so the editor closes by its own command. The pending
    // messages are then handled before the file is read a last time.
    frame->RouteCommand(ui::ID_APP_EXIT);
    ui::PumpMessages();
    ShowLibraryFile(library, id, "after Exit");
    const auto messages = prompter.MessageTexts();
    std::printf("   message boxes during the round: %zu\n", messages.size());
    // Unexpected message boxes are only listed; they do not change the exit code.
    for (const std::string& text : messages) {
        std::printf("   - %s\n", text.c_str());
    }
    app.ExitInstance();
    // Success means that New made a symbol and that it opened again. The printed counts and names
    // are for reading and are not checked.
    return done ? 0 : 1;
}
