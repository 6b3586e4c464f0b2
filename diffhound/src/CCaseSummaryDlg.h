#pragma once

#include <ui/Dialog.h>

#include <string>

// The read-only window of one case summary (template 103): the summary's text under the case's name.
class CCaseSummaryDlg : public ui::Dialog {
public:
    // The summary file `summaryPath` of the case `caseName` ("<group>/<case>").
    CCaseSummaryDlg(ui::Wnd* parent, std::string caseName, std::string summaryPath);

    // Shows the summary (its first 4 MiB, then where the rest is), or why it cannot be read.
    bool OnInitDialog() override;

private:
    std::string m_caseName;
    std::string m_summaryPath;
};
