#pragma once

#include <ui/Dialog.h>

// The modal dialog "export picture" (template 150) that asks for the size of a PNG picture.
class CExportSizeDlg : public ui::Dialog {
public:
    // Sizes the dialog accepts, in pixels.
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 4096;

    // Starts on nSize.
    CExportSizeDlg(ui::Wnd* pParent, int nSize);

    // The size given (checked on OK).
    int m_nSize;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};
