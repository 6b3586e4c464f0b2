/*
 * Prints the symbol on a single page, scaled to the printable area with its proportions kept.
 */
#include "iconwright_canvas/CIconwrightView.h"

#include <algorithm>

#include <ui/DC.h>
#include <ui/Prompter.h>

#include <QPrinter>

#include "sketchery/CSymbol.h"

void CIconwrightView::Print() {
    // Also keeps zero out of the divisions below.
    if (!m_pSymbol || m_pSymbol->GetOriginWidth() <= 0 || m_pSymbol->GetOriginHeight() <= 0) {
        return;
    }
    std::unique_ptr<QPrinter> printer = ui::GetPrompter().ChoosePrinter(
        this, ui::PD_NOPAGENUMS | ui::PD_NOSELECTION | ui::PD_HIDEPRINTTOFILE | ui::PD_USEDEVMODECOPIES);
    if (!printer) {
        return;
    }
    ui::DC dc(printer.get());
    if (dc.StartDoc(kPrintDocName) <= 0) {
        return;
    }
    dc.StartPage();
    // The smaller ratio makes both sides fit: a 200 x 100 symbol on a 2000 x 3000 page gets
    // min(10, 30) = 10.
    const double scale = std::min(double(dc.GetDeviceCaps(ui::HORZRES)) / m_pSymbol->GetOriginWidth(),
                                  double(dc.GetDeviceCaps(ui::VERTRES)) / m_pSymbol->GetOriginHeight());
    m_pSymbol->DrawSymbol(dc, scale, kDrawPrinter, ui::Point(0, 0));
    dc.EndPage();
    dc.EndDoc();
}
