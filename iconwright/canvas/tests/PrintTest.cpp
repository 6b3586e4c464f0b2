/*
 * Prints the symbol to a PDF file through the frame's print command and checks the page by reading
 * the file's bytes. The prompter's answer, set before the command is routed, supplies the output
 * path or a cancel. The bytes then go through a small stream reader and regular expressions, which
 * yield the printed rectangle and the page transform.
 */
#include "support/CanvasFixture.h"

#include <regex>

#include <QFile>
#include <QPageLayout>
#include <QTemporaryDir>

#include <zlib.h>

#include <ui/Ids.h>
#include <ui/Prompter.h>

#include "iconwright_resources/IconwrightIds.h"

namespace {

using namespace canvastest;

// The streams of a PDF file, inflated where they are deflated.
std::vector<std::string> PdfStreams(const QByteArray& pdf) {
    std::vector<std::string> streams;
    const std::string text = pdf.toStdString();
    for (size_t at = text.find("stream\n"); at != std::string::npos; at = text.find("stream\n", at)) {
        const size_t begin = at + 7;
        const size_t end = text.find("endstream", begin);
        if (end == std::string::npos) {
            break;
        }
        std::string raw = text.substr(begin, end - begin);
        // The buffer holds 1 MiB (1 << 20 bytes). The size variable carries that capacity into
        // uncompress and the inflated length out of it. Data that is not deflated, or that
        // inflates to more, fails there and is kept as it stands.
        std::string out(1 << 20, '\0');
        uLongf size = out.size();
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(raw.data()), raw.size()) == Z_OK) {
            out.resize(size);
            streams.push_back(out);
        } else {
            streams.push_back(raw);
        }
        at = end;
    }
    return streams;
}

class PrintTest : public CanvasTest {};

TEST_F(PrintTest, OnePageWithTheSymbolScaledToThePage) {
    symbol->SetOriginWidth(200);
    symbol->SetOriginHeight(100);
    // The filled rectangle covers the whole 200 x 100 symbol, so its printed size is the size of
    // the printed symbol.
    Add(Shape(4, {{0, 0}, {200, 100}}));
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/symbol.pdf";
    prompter.AnswerPrint(pdf.toStdString());
    ASSERT_TRUE(frame->RouteCommand(ui::ID_FILE_PRINT));
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(prompter.Records()[0].type,
              ui::PD_NOPAGENUMS | ui::PD_NOSELECTION | ui::PD_HIDEPRINTTOFILE | ui::PD_USEDEVMODECOPIES);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("/Count 1\n")) << "one page";
    // The title is expected as UTF-16 with the high byte first, so each ASCII character gets a
    // zero byte in front: "AB" becomes 00 41 00 42.
    QByteArray title;
    for (char ch : std::string(CIconwrightView::kPrintDocName)) {
        title.append('\0').append(ch);
    }
    EXPECT_TRUE(bytes.contains(title)) << "the document's name";
    // The page's content: the device-to-point transform and the filled rectangle in device pixels.
    std::string content;
    for (const std::string& stream : PdfStreams(bytes)) {
        if (stream.find(" re\n") != std::string::npos) {
            content = stream;
        }
    }
    std::smatch cm;
    std::smatch re;
    // The first group is the horizontal scale from device pixels to points, the second the
    // horizontal offset, which is the left margin in points. The vertical scale is negative
    // because device y runs down and PDF y runs up.
    ASSERT_TRUE(std::regex_search(content, cm, std::regex(R"(([\d.]+) 0 0 -[\d.]+ ([\d.]+) [\d.]+ cm)")));
    ASSERT_TRUE(std::regex_search(content, re, std::regex(R"((\d+) (\d+) (\d+) (\d+) re)")));
    const double toPoints = std::stod(cm[1]);
    const double margin = std::stod(cm[2]);
    EXPECT_EQ(re[1], "0");
    EXPECT_EQ(re[2], "0");
    const double width = std::stod(re[3]);
    const double height = std::stod(re[4]);
    // As wide as the printable width of the A4 page (595 points), half as high.
    EXPECT_NEAR(width * toPoints, 595 - 2 * margin, 1.0);
    // The 200 x 100 symbol keeps its 2 to 1 shape, with one device pixel allowed for rounding.
    EXPECT_NEAR(width, 2 * height, 1.0);
}

TEST_F(PrintTest, CancelledDialogPrintsNothing) {
    // An empty optional stands for the cancelled dialog. The command still counts as handled, and
    // the single record is the print dialog itself.
    prompter.AnswerPrint(std::nullopt);
    ASSERT_TRUE(frame->RouteCommand(ui::ID_FILE_PRINT));
    EXPECT_EQ(prompter.Records().size(), 1u);
}

} // namespace
