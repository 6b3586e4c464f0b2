#pragma once

#include <ui/ComboBox.h>
#include <ui/DialogTemplate.h>
#include <ui/Ids.h>
#include <ui/Wnd.h>

#include <map>
#include <string>

class QDialog;

namespace ui {

class DataExchange;

// A dialog built from a dialog template (looked up in the resource modules when created). Buttons send
// their id as a command to the dialog: IDOK runs OnOK, IDCANCEL OnCancel, others the mapped handlers.
// Enter presses the focused push button, else the default push button, else IDOK; Esc and the close box
// are IDCANCEL. Modal runs go through the prompter (DoModal).
class Dialog : public Wnd {
public:
    explicit Dialog(unsigned templateId, Wnd* parent = nullptr);
    ~Dialog() override;

    // Runs the dialog modally through the prompter; returns the EndDialog code (IDOK, IDCANCEL, ...),
    // -1 when the template is missing.
    virtual int DoModal();
    // Creates the dialog modeless (hidden until ShowWindow unless the caller shows it). False when the
    // template is missing or OnInitDialog fails.
    bool Create(unsigned templateId, Wnd* parent = nullptr);
    // Ends the dialog with `result` (modal) or hides it (modeless).
    void EndDialog(int result);
    // The code given to EndDialog, -1 before.
    int GetEndCode() const { return endCode; }
    bool IsEnded() const { return ended; }

    // Fields <-> controls; false when a read or check failed (the prompt was shown).
    bool UpdateData(bool saveAndValidate = true);

    // Controls by id (null when absent).
    QWidget* GetDlgItem(int id) const;
    template <class W> W* GetDlgItemAs(int id) const { return qobject_cast<W*>(GetDlgItem(id)); }
    ComboBox GetComboBox(int id) const;
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // The control's integer; *ok false when the text is no integer.
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void SetDlgItemInt(int id, int value);
    // Limits an edit control to max characters (cuts a longer text).
    void LimitText(int id, int max);
    // Presses a button as the user would (tests and scripts); false when it is absent or disabled.
    bool ClickButton(int id);
    // Presses Enter or Esc in the dialog as the user would (tests and scripts): a key event to the focused
    // control, which passes it on to the dialog unless it takes it.
    void PressEnter();
    void PressEscape();
    // Moves the focus to a control.
    void GotoDlgCtrl(int id);
    // The template the dialog was built from (null before creation).
    const DialogTemplate* GetTemplate() const { return tmpl; }
    unsigned GetTemplateId() const { return templateId; }
    // Converts a rectangle in dialog units to pixels with this dialog's font.
    Rect MapDialogRect(const Rect& dialogUnits) const;

    // Framework internal: builds the widgets from the template (the prompter's modal run calls it).
    bool BuildFromTemplate();
    QDialog* GetDialog() const;

    // Called once the controls exist; the default fills them (UpdateData(false)). Return true.
    virtual bool OnInitDialog();
    // IDOK: the default reads and checks the controls and ends with IDOK.
    virtual void OnOK();
    // IDCANCEL: ends with IDCANCEL.
    virtual void OnCancel();

    bool RouteCommand(unsigned id, unsigned code = 0) override;
    bool DispatchQtEvent(QEvent* event) override;

protected:
    virtual void DoDataExchange(DataExchange& dx);
    QWidget* CreateWidget(QWidget* parent) override;
    void OnClose() override;

private:
    QWidget* makeControl(const DialogItem& item, QWidget* parent);
    void pressDefault();

    unsigned templateId;
    Wnd* parentWnd;
    const DialogTemplate* tmpl = nullptr;
    std::map<int, QWidget*> controls;
    int defaultId = 0;
    int endCode = -1;
    bool ended = false;
    bool modal = false;
    int baseX = 0, baseY = 0; // dialog base units
};

} // namespace ui
