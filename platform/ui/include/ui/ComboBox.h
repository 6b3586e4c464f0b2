#pragma once

#include <ui/LogFont.h>
#include <ui/Rect.h>
#include <ui/Styles.h>

#include <QComboBox>
#include <QPointer>

#include <string>

namespace ui {

class Wnd;

constexpr int CB_ERR = -1;

// A combo box handle in the window system's terms over a QComboBox: one created here, one of a dialog
// template (Dialog::GetComboBox, DataExchange::Control) or any QComboBox attached. Its notifications
// (CBN_SELCHANGE, CBN_SELENDOK, CBN_EDITCHANGE) go to its parent window's handlers as (id, code).
class ComboBox {
public:
    ComboBox() = default;
    explicit ComboBox(QComboBox* boxArg) : box(boxArg) {}
    virtual ~ComboBox();

    // Creates the box (CBS_DROPDOWN editable, CBS_DROPDOWNLIST not; WS_VSCROLL accepted) in parent at
    // rect; rect's height is the dropped-down list's height.
    bool Create(DWORD style, const Rect& rect, Wnd* parent, unsigned id);
    // Attaches an existing box (its notifications are not rewired).
    void Attach(QComboBox* existing) { box = existing; }
    QComboBox* GetBox() const { return box; }
    bool IsWindow() const { return box != nullptr; }

    // Appends a row; returns its index, CB_ERR without a box.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    // The selected row, CB_ERR when none.
    int GetCurSel() const;
    // Selects row index (-1 clears the selection); CB_ERR when out of range.
    int SetCurSel(int index);
    // Each row's value (0 until set).
    long long GetItemData(int index) const;
    int SetItemData(int index, long long data);
    std::string GetLBText(int index) const;
    // The first row (after `startAfter`) whose text begins with `prefix`, ignoring case; CB_ERR when none.
    int FindString(int startAfter, const std::string& prefix) const;
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    // Places the box at rect (parent coordinates).
    void MoveWindow(const Rect& rect);
    // Gives the box the font lf describes (a missing face falls back to one of its family).
    void SetFont(const LogFont& lf);

private:
    QPointer<QComboBox> box;
};

} // namespace ui
