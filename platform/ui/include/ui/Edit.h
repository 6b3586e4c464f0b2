#pragma once

#include <ui/Rect.h>
#include <ui/Styles.h>

#include <QLineEdit>
#include <QPointer>

#include <string>

namespace ui {

class Wnd;

// A single-line edit box made at run time (the CEdit role) over a QLineEdit. Every change of its text,
// typed or set, sends EN_CHANGE as (id, EN_CHANGE) to its parent window's handlers (MapNotify).
class Edit {
public:
    Edit() = default;
    // Destroys the box.
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    // Creates the box in parent at rect (parent coordinates); ES_READONLY, ES_PASSWORD, ES_CENTER,
    // ES_RIGHT and WS_DISABLED are honoured, the text scrolls sideways as ES_AUTOHSCROLL asks. The box is
    // shown only with WS_VISIBLE. False without a parent window or when a box exists already.
    bool Create(DWORD style, const Rect& rect, Wnd* parent, unsigned id);
    // Destroys the box; nothing when there is none.
    void DestroyWindow();
    bool IsWindow() const { return edit != nullptr; }
    QLineEdit* GetEdit() const { return edit; }

    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    // SW_HIDE hides the box, any other command shows it.
    void ShowWindow(int command);
    // Whether the box itself is shown (its WS_VISIBLE), whatever its parent's state.
    bool IsWindowVisible() const;
    // The box's place in its parent; empty without a box.
    Rect GetRect() const;

private:
    QPointer<QLineEdit> edit;
};

} // namespace ui
