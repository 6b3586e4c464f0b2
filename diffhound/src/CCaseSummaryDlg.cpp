/*
 * Fills a text window from a summary file when the dialog opens; a file that cannot be opened
 * gives a message in place of the text.
 */
#include "CCaseSummaryDlg.h"

#include "diffhound_resources/DiffhoundResources.h"

#include <QFontDatabase>
#include <QWidget>

#include <fstream>
#include <iterator>

namespace {

// The most of a summary the window holds; a larger one is shown up to there.
constexpr std::streamsize kShownBytes = 4 << 20;

std::string summaryText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "The case summary " + path + " cannot be read.";
    // The buffer starts at the full limit and is cut to what was read, so a short file leaves no
    // zero bytes.
    std::string text(static_cast<size_t>(kShownBytes), '\0');
    in.read(text.data(), kShownBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    // A file of exactly 4 MiB gets no note; one byte more does.
    if (in.peek() != std::char_traits<char>::eof())
        text += "\n... the summary goes on in " + path + "\n";
    return text;
}

} // namespace

CCaseSummaryDlg::CCaseSummaryDlg(ui::Wnd* parent, std::string caseName, std::string summaryPath)
    : ui::Dialog(IDD_CASE_SUMMARY, parent), m_caseName(std::move(caseName)),
      m_summaryPath(std::move(summaryPath)) {}

bool CCaseSummaryDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    SetWindowText("Case summary of " + m_caseName);
    GetDlgItem(IDC_EDIT_SUMMARY)
        ->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // columns line up
    SetDlgItemText(IDC_EDIT_SUMMARY, summaryText(m_summaryPath));
    return true;
}
