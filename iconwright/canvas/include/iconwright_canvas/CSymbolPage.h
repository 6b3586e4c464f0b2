#pragma once

#include <string>

#include <ui/ComboBox.h>
#include <ui/Dialog.h>

class CSymbol;

// The modal dialog "property of device symbol" (template 131) in which a new symbol gets its type, name and
// size, or an existing one a new name and size. In creation mode OK creates the symbol, which then belongs to
// the caller; in edit mode the caller sets m_pSymbol first and the type cannot change. The identifier is
// shown only: a new symbol gets its own when it is first stored.
class CSymbolPage : public ui::Dialog {
public:
    // Name length and size range the dialog accepts.
    static constexpr int kMaxNameLength = 20;
    static constexpr int kMinExtent = 200;
    static constexpr int kMaxExtent = 1000;

    // A dialog for a new symbol (bNew) or for the one the caller puts into m_pSymbol; fields at their
    // defaults (empty name, 400 x 400, identifier 0), no symbol yet.
    CSymbolPage(ui::Wnd* pParent, bool bNew);

    // Whether OK creates a new symbol.
    bool m_bNew;
    // The symbol edited; for a new one nullptr until OK creates it. The dialog never destroys it.
    CSymbol* m_pSymbol = nullptr;
    // The window given at construction.
    ui::Wnd* m_pParent;
    // The type box (control 1000), one row per device type carrying the type code.
    ui::ComboBox m_comboType;
    std::string m_strName;
    int m_nWidth = 400;
    int m_nHeight = 400;
    int m_nID = 0;

    // Fills the type box and the fields: for a new symbol the next free identifier and the first type, for
    // an existing one its identifier, name, size and type (the type box then disabled).
    bool OnInitDialog() override;
    // Takes and checks the fields; without a chosen type says "Please select the symbol type" and stays
    // open. Creates the new symbol of the chosen type, then sets name and size on the symbol and closes.
    void OnOK() override;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    void FillTypeBox();
    void ShowSymbol();
};
