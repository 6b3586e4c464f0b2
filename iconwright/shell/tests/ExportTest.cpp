/*
 * Checks the export of symbols as PNG and SVG at three levels: the render functions, the frame's
 * export and copy commands, and the functions that export from a library folder and return an exit
 * code. EveryKindSymbol supplies the picture content for the render tests and for the frame tests
 * that edit a symbol. Pictures drawn by different means are compared by the share of differing
 * pixels, while files and clipboard data must equal a fresh RenderSymbolPng. The exit code tests
 * work on a copy of the sample library in a temporary folder and read the files and the two
 * streams.
 */
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <ui/Dialog.h>
#include <ui/Ids.h>
#include <ui/LogFont.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_shell/StateBits.h"
#include "iconwright_shell/SymbolExport.h"
#include "iconwright_shell/SymbolPicture.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawImage.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "support/ShellFixture.h"
#include "testsupport/TempFolder.h"

namespace {

// The state most of the sample's objects are in. The frame tests reach the same state through
// entry 1 of the state box.
constexpr int kActive = 0x0002;

// Builds the PNG in memory, so the image object in the sample needs no picture file on disk.
QByteArray CheckerPicture() {
    QImage picture(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The integer divisions make squares of 2 x 2 pixels: (1, 1) gives 0 + 0 = 0 and blue,
            // (2, 1) gives 1 + 0 = 1 and red.
            picture.setPixel(x, y, (x / 2 + y / 2) % 2 ? qRgb(200, 40, 40) : qRgb(40, 40, 200));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The shape joins the state that is active in the symbol at the time of the call, so the caller
// sets that state first. The symbol's draw list holds the shape through a smart pointer
// afterwards, so it is not deleted here.
void AddShape(CSymbol& symbol, short type, std::initializer_list<QPointF> points, ui::COLORREF line,
              ui::COLORREF fill, int thick) {
    auto* shape = new CDrawBase(type);
    for (const QPointF& p : points) {
        shape->AddPoint(p);
    }
    shape->SetLineColor(line);
    shape->SetFillColor(fill);
    shape->SetLineThick(thick);
    symbol.AddDrawItem(shape);
}

// A 240 x 200 symbol with one object of every kind in state "active", one line in "general" and glue
// points.
CSymbol EveryKindSymbol() {
    CSymbol symbol(1);
    symbol.SetObjectID(7);
    symbol.SetName("every kind");
    symbol.SetOriginWidth(240);
    symbol.SetOriginHeight(200);
    // This line goes into state 0x0001; the switch to kActive after it sends all the following
    // objects to the other state.
    symbol.SetActiveState(0x0001);
    AddShape(symbol, 1, {{5, 190}, {230, 190}}, ui::RGB(0, 0, 0), ui::RGB(0, 0, 0), 1);
    symbol.SetActiveState(kActive);
    // In hexadecimal 210, 30, 30 is d2, 1e, 1e, the colour string that
    // SvgKeepsTheTextFontAndTheImage searches for. Changing this red means changing that test too.
    const ui::COLORREF red = ui::RGB(210, 30, 30), blue = ui::RGB(30, 90, 200), green = ui::RGB(30, 160, 60);
    AddShape(symbol, 1, {{10, 10}, {100, 40}}, red, red, 1);
    AddShape(symbol, 2, {{10, 60}, {40, 90}, {80, 60}}, blue, blue, 3);
    AddShape(symbol, 3, {{120, 10}, {170, 50}}, green, green, 2);
    AddShape(symbol, 4, {{180, 10}, {230, 50}}, red, blue, 1);
    AddShape(symbol, 5, {{120, 60}, {170, 100}}, blue, blue, 2);
    AddShape(symbol, 6, {{180, 60}, {230, 100}}, green, red, 1);
    AddShape(symbol, 7, {{10, 110}, {60, 160}}, red, red, 2);
    // The shape just added is the last in the list, and AddShape made it a CDrawBase, which is
    // what the cast relies on.
    static_cast<CDrawBase*>(symbol.GetDrawList().back().get())->SetArcAngles(0, 180);
    AddShape(symbol, 8, {{70, 110}, {110, 110}, {90, 150}}, blue, blue, 1);
    AddShape(symbol, 9, {{120, 110}, {160, 110}, {140, 150}}, green, blue, 1);
    auto* text = new CDrawText(ui::Rect(170, 110, 235, 140), 0.0, "R1");
    ui::LogFont font = text->GetTextFont();
    // As in a Windows LOGFONT, a negative height sets the character height, here 20, rather than
    // the height of the whole cell. FW_BOLD is weight 700, which the SVG text is checked for.
    font.lfHeight = -20;
    font.lfWeight = ui::FW_BOLD;
    text->SetTextFont(font);
    text->SetLineColor(red);
    symbol.AddDrawItem(text);
    auto* image = new CDrawImage(ui::Rect(20, 165, 52, 197), std::string());
    image->SetImageData("checker.png", CheckerPicture());
    symbol.AddDrawItem(image);
    // The points sit in the middle of the four sides: 240 / 2 = 120 across and 200 / 2 = 100 down.
    for (const ui::Point& p :
         {ui::Point(120, 0), ui::Point(240, 100), ui::Point(120, 200), ui::Point(0, 100)}) {
        symbol.AddGluePoint(p);
    }
    // The symbol is left in a state other than the kActive that the tests render, so they can tell
    // whether rendering leaves the active state as it was.
    symbol.SetActiveState(0x0001);
    return symbol;
}

// Flattens a picture with transparency onto one colour. DifferingShare looks at red, green and
// blue only, so a difference in alpha has to be turned into a difference in colour first.
QImage Opaque(const QImage& picture, QRgb under) {
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(under);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    return out;
}

// The largest gap of the three colour channels, alpha ignored: (200, 40, 40) against (40, 40, 200)
// gives max(160, 0, 160) = 160.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Share of pixels that differ by more than `tolerance` in some channel.
double DifferingShare(const QImage& a, const QImage& b, int tolerance) {
    // Both pictures need the same size and at least one pixel, since the loops run over a, read b
    // at the same places and divide by the area of a.
    EXPECT_EQ(a.size(), b.size());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A gap equal to the tolerance still counts as the same; only a larger one adds 1.
            differing += ChannelDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance;
        }
    }
    // The cast keeps this from being an integer division: 480 differing pixels out of 240 x 200 =
    // 48000 give 0.01, not 0.
    return double(differing) / (a.width() * a.height());
}

// Counts pixels that are not fully transparent, however faint. It needs a picture with an alpha
// channel, because in an RGB32 one every pixel counts as inked.
int InkedPixels(const QImage& picture) {
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            inked += qAlpha(picture.pixel(x, y)) != 0;
        }
    }
    return inked;
}

// Reads the SVG back with Qt's renderer and stretches it over the whole size asked.
QImage RenderSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before painting; what the SVG leaves
    // untouched then stays transparent.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return out;
}

TEST(SymbolPictureTest, SvgParsedBackMatchesThePngAtEverySize) {
    ui::EnsureQApplication();
    CSymbol symbol = EveryKindSymbol();
    // Size 0 keeps the symbol's own 240 x 200; the other sizes ask for a square with that side.
    for (int size : {0, 128, 300}) {
        const QImage png = RenderSymbolPng(symbol, kActive, size);
        const QByteArray svg = RenderSymbolSvg(symbol, kActive, size);
        EXPECT_EQ(png.size(), size == 0 ? QSize(240, 200) : QSize(size, size));
        // Keeps two blank pictures from passing as a match. At 128 x 128 = 16384 pixels, more than
        // 16384 / 20 = 819 must be inked.
        EXPECT_GT(InkedPixels(png), png.width() * png.height() / 20) << size;
        const QImage back = RenderSvg(svg, png.size());
        // The SVG renderer smooths the edges that the view draws crisp; only those may differ.
        for (QRgb under : {qRgb(255, 255, 255), qRgb(0, 0, 0)}) {
            // A shape close in colour to one background hardly shows against it, hence the
            // comparison over white and over black. Fewer than 4 pixels in 100 may have a channel
            // gap above 96.
            EXPECT_LT(DifferingShare(Opaque(png, under), Opaque(back, under), 96), 0.04) << size;
        }
        EXPECT_EQ(symbol.GetActiveState(), 0x0001);
    }
}

TEST(SymbolPictureTest, SvgKeepsTheTextFontAndTheImage) {
    ui::EnsureQApplication();
    CSymbol symbol = EveryKindSymbol();
    const QString svg = QString::fromUtf8(RenderSymbolSvg(symbol, kActive, 0));
    EXPECT_TRUE(svg.contains(">R1<")) << svg.toStdString();
    // SVG defines bold as weight 700, so either spelling will do.
    EXPECT_TRUE(svg.contains("font-weight=\"700\"") || svg.contains("font-weight=\"bold\""));
    EXPECT_TRUE(svg.contains("data:image/png;base64,"));
    EXPECT_TRUE(svg.contains("#d21e1e")); // the red of the line, the square and the text
}

TEST(SymbolPictureTest, AStateWithoutObjectsIsAnEmptyPicture) {
    ui::EnsureQApplication();
    CSymbol symbol = EveryKindSymbol();
    EXPECT_EQ(InkedPixels(RenderSymbolPng(symbol, 0x1000, 0)), 0);
    EXPECT_GT(InkedPixels(RenderSymbolPng(symbol, 0x0001, 0)), 200);
}

class ExportFrameTest : public shelltest::ShellFixture {};

// The PNG shows what the edit view draws of that state, glue points left out.
TEST_F(ExportFrameTest, PngMatchesTheViewsDrawingOfTheState) {
    ASSERT_TRUE(Start());
    CIconwrightView* view = frame->GetEditView();
    // No command is routed here: a symbol handed to the view later takes the state the box shows.
    frame->GetStateBox().SetCurSel(1);
    CSymbol symbol = EveryKindSymbol();
    auto viewSurface = [&](const CSymbol& shown) {
        view->SetSymbol(new CSymbol(shown));
        view->Invalidate(true);
        view->UpdateWindow();
        // The canvas as the view shows it, centred.
        const ui::Point origin = view->GetLogicalOrigin();
        // Cuts the canvas out of the larger surface. Both sides of the later comparison end up in
        // RGB32, where transparency plays no part.
        return view->GetSurface().copy(origin.x, origin.y, 240, 200).convertToFormat(QImage::Format_RGB32);
    };
    const QImage drawn = viewSurface(symbol);
    // A copy without objects shows what the view paints beneath them. Laying the exported PNG over
    // that background gives the picture the view should have drawn.
    CSymbol empty = symbol;
    empty.GetDrawList().clear();
    const QImage underneath = viewSurface(empty);
    QImage expected = underneath;
    {
        // The enclosing braces end the painter before the finished picture is compared.
        QPainter painter(&expected);
        painter.drawImage(0, 0, RenderSymbolPng(symbol, kActive, 0));
    }
    // Glue points are drawn by the view only: the squares around them differ, nothing else.
    EXPECT_LT(DifferingShare(expected, drawn, 8), 0.005);
}

TEST_F(ExportFrameTest, FileMenuExportWritesTheEditedSymbolAsPngAtTheSizeAskedOrAsSvg) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(frame->QueryCommandState(iconwright::ID_SYMBOL_EXPORT).enabled) << "nothing edited";
    frame->GetStateBox().SetCurSel(1);
    frame->GetEditView()->SetSymbol(new CSymbol(EveryKindSymbol()));
    ASSERT_TRUE(frame->QueryCommandState(iconwright::ID_SYMBOL_EXPORT).enabled);
    const std::string png = (root / "every.png").string();
    // Answers are set before the command is routed, because the file question and the size dialog
    // both run inside RouteCommand, and the file is read as soon as it returns.
    prompter.AnswerFile(png);
    prompter.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(iconwright::IDC_EXPORT_SIZE), "240") << "the symbol's larger side";
        d.GetWidget()->grab().save(QString::fromStdString(testing::TempDir() + "export-size-dialog.png"));
        // The refused OK leaves the dialog open, so the second size is entered in the same dialog.
        d.SetDlgItemText(iconwright::IDC_EXPORT_SIZE, "8");
        d.ClickButton(ui::IDOK); // refused: below 16
        d.SetDlgItemText(iconwright::IDC_EXPORT_SIZE, "96");
        d.ClickButton(ui::IDOK);
    });
    frame->RouteCommand(iconwright::ID_SYMBOL_EXPORT);
    const QImage written(QString::fromStdString(png));
    EXPECT_EQ(written.size(), QSize(96, 96));
    // QImage treats pictures of different formats as unequal, and a PNG read from disk may come
    // back in another format than the rendering. The expected picture is therefore converted
    // first.
    EXPECT_EQ(
        written,
        RenderSymbolPng(*frame->GetEditView()->GetSymbol(), kActive, 96).convertToFormat(written.format()));
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<std::string>{"Please enter an integer between 16 and 4096."});

    const std::string svg = (root / "every.svg").string();
    // Drops the records of the PNG export, so that the single record counted below belongs to the
    // SVG one.
    prompter.Clear();
    prompter.AnswerFile(svg);
    frame->RouteCommand(iconwright::ID_SYMBOL_EXPORT);
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(svg)).isValid());
    ASSERT_EQ(prompter.Records().size(), 1u) << "no size is asked for SVG";
    EXPECT_EQ(prompter.Records()[0].kind, ui::ScriptedPrompter::Kind::File);
}

TEST_F(ExportFrameTest, CatalogueExportWritesTheChosenSymbolAndAFailureIsSaid) {
    ASSERT_TRUE(Start());
    // Chooses the first catalogue entry by sending the bar its notification directly. The export
    // then works on that entry although no symbol has been opened for editing.
    ui::SendMessage(&frame->GetSymbolBar(), WM_OUTLOOK_NOTIFY, 1, 0);
    const std::string svg = (root / "chosen.svg").string();
    prompter.AnswerFile(svg);
    frame->RouteCommand(iconwright::ID_CATALOGUE_EXPORT);
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(svg)).isValid());
    // The test never makes the folder "no", so the file cannot be written.
    const std::string nowhere = (root / "no" / "such.svg").string();
    prompter.AnswerFile(nowhere);
    frame->RouteCommand(iconwright::ID_CATALOGUE_EXPORT);
    ASSERT_EQ(prompter.MessageTexts().size(), 1u);
    // With start position 0, rfind can match only at the beginning, so this tests the start of the
    // message and leaves its ending open.
    EXPECT_EQ(prompter.MessageTexts()[0].rfind("cannot write " + nowhere, 0), 0u)
        << prompter.MessageTexts()[0];
}

// Ctrl+Shift+C through the window puts the state shown on the clipboard as PNG and SVG.
TEST_F(ExportFrameTest, CopyAsPictureFillsTheClipboardWithPngAndSvg) {
    ASSERT_TRUE(Start());
    frame->GetStateBox().SetCurSel(1);
    frame->GetEditView()->SetSymbol(new CSymbol(EveryKindSymbol()));
    // Whatever is found on the clipboard later must then come from this key press.
    QApplication::clipboard()->clear();
    QWidget* window = frame->GetMainWindow();
    window->activateWindow();
    // Qt runs a window's shortcuts only while that window is active, so the test waits before
    // sending the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/png"));
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    EXPECT_EQ(png.size(), QSize(240, 200));
    EXPECT_EQ(png,
              RenderSymbolPng(*frame->GetEditView()->GetSymbol(), kActive, 0).convertToFormat(png.format()));
    EXPECT_TRUE(QSvgRenderer(data->data("image/svg+xml")).isValid());
}

class ExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        // The manager is one instance for the whole test program. Releasing it keeps a library
        // loaded by an earlier test out of this one, and TearDown does the same for the next.
        CSymbolManager::Release();
        // The sample is stored under the file name the manager uses, so the export functions need
        // only the folder.
        std::filesystem::copy_file(shelltest::SampleLibrary(),
                                   library.File(CSymbolManager::kLibraryFileName));
    }
    void TearDown() override { CSymbolManager::Release(); }

    testsupport::TempFolder library;
    testsupport::TempFolder out;
    // Receives the summary of a successful export, while err receives the reason for a failed one.
    std::ostringstream report;
    std::ostringstream err;
};

TEST_F(ExportCommandTest, ExportAllWritesEverySymbolInEveryState) {
    // The test only names this folder; the export has to make it.
    const std::filesystem::path folder = out.File("pictures");
    ASSERT_EQ(ExportAllSymbols(library.Path(), folder.string(), "png", 64, report, err), 0) << err.str();
    const int symbols = CSymbolManager::Instance()->GetSymbolCount();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        ++files;
    }
    // One file is expected for each pair of symbol and state, so 3 symbols in 4 states would make
    // 12.
    EXPECT_EQ(files, symbols * kStateCount);
    // File names join the symbol's id and the name of the state with a hyphen; a space in the
    // state's name stays, as in the "check ok" file below.
    const QImage first(QString::fromStdString((folder / "1-general.png").string()));
    EXPECT_EQ(first.size(), QSize(64, 64));
    EXPECT_TRUE(std::filesystem::exists(folder / "1-check ok.png"));
    EXPECT_NE(report.str().find(std::to_string(files) + " pictures written to "), std::string::npos);
}

TEST_F(ExportCommandTest, ExportOneWritesSvgOrPngByTheName) {
    const std::string folder = library.Path();
    // The ending of the name picks the format, and PNG in capitals must work like the lower-case
    // form.
    for (const char* name : {"one.svg", "one.PNG"}) {
        const std::string path = out.File(name);
        ASSERT_EQ(ExportOneSymbol(folder, 1, "Active", path, 0, report, err), 0) << err.str();
        EXPECT_GT(std::filesystem::file_size(path), 100u);
    }
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(out.File("one.svg"))).isValid());
    EXPECT_FALSE(QImage(QString::fromStdString(out.File("one.PNG"))).isNull());
}

TEST_F(ExportCommandTest, BadRequestsExitOneNamingTheProblem) {
    const std::string folder = library.Path();
    const std::string missingFolder = out.File("no/such/one.png");
    struct Case {
        unsigned id;
        const char* state;
        std::string path;
        std::string message;
    };
    // Each case spoils one thing and leaves the rest valid: the id, the state, the folder, then
    // the ending. The message can therefore come from that one cause only.
    for (const Case& c : {Case{999, "general", out.File("a.png"), "no symbol with id 999"},
                          Case{1, "sleeping", out.File("a.png"), "unknown state \"sleeping\""},
                          Case{1, "general", missingFolder, "cannot write " + missingFolder},
                          Case{1, "general", out.File("a.gif"), "must end in .svg or .png"}}) {
        // The stream belongs to the fixture and keeps earlier text, so it is emptied to let each
        // search see its own case alone.
        err.str("");
        EXPECT_EQ(ExportOneSymbol(folder, c.id, c.state, c.path, 0, report, err), 1) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // Two of the refused requests named this file, and neither may leave it behind.
    EXPECT_FALSE(std::filesystem::exists(out.File("a.png")));
}

TEST_F(ExportCommandTest, AFolderThatCannotBeMadeExitsOne) {
    // The parent of the wanted folder is a plain file, so making the folder fails whatever rights
    // the user has.
    const std::string blocked = out.Write("plain", "a file where the folder should go") + "/pictures";
    EXPECT_EQ(ExportAllSymbols(library.Path(), blocked, "svg", 0, report, err), 1);
    EXPECT_NE(err.str().find("cannot make the folder " + blocked), std::string::npos) << err.str();
}

} // namespace
