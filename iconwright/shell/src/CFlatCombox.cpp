/*
 * Turns a Qt combo box into a flat one whose frame rises under the cursor or with the focus and
 * sinks while pressed. Qt paints the box first, then PaintFrameAfterBox draws the frame over it,
 * in the state DrawCombo requested or else in the resting state. Mouse moves start a timer whose
 * ticks compare cursor, focus and button with m_bPainted, so that a change of look is drawn once
 * and not on each tick. An editable box also completes typed text from its rows.
 */
#include "iconwright_shell/CFlatCombox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProxyStyle>

#include <ui/ControlId.h>
#include <ui/Cursor.h>
#include <ui/DC.h>
#include <ui/SystemMetrics.h>
#include <ui/WindowHost.h>

namespace {

// Drops the list as a scrolling list of the box's own height rather than as a menu of every row.
class ListDropStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The Qt box of a CFlatCombox: paints the flat frame over its own look and drops its list at the height
// the box was created with.
class FlatComboWidget : public ui::WindowHost<QComboBox> {
public:
    FlatComboWidget(CFlatCombox* owner, QWidget* parent)
        : ui::WindowHost<QComboBox>(owner, parent), flat(owner) {
        auto* style = new ListDropStyle();
        // setStyle does not take ownership of the style, so the widget is made its parent to free
        // it.
        style->setParent(this);
        setStyle(style);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        if (flat && Owner()) {
            ui::DC dc(this);
            flat->PaintFrameAfterBox(dc);
        }
    }
    void showPopup() override {
        // The base call places the list first; only then can its side of the box be read. With the
        // box's top at 500 and a height of 150, a list above it ends at 499 and starts at 350.
        QComboBox::showPopup();
        if (!flat || !Owner() || flat->GetDropHeight() <= 0) {
            return;
        }
        QWidget* list = view()->window();
        QRect place = list->geometry();
        const int boxTop = mapToGlobal(QPoint(0, 0)).y();
        const bool above = place.top() < boxTop;
        place.setHeight(flat->GetDropHeight());
        if (above) {
            place.moveBottom(boxTop - 1);
        }
        list->setGeometry(place);
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (flat && Owner()) {
            flat->ListClosed();
        }
    }

private:
    CFlatCombox* flat;
};

} // namespace

CFlatCombox::CFlatCombox()
    : m_clrBtnHilight(ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)),
      m_clrBtnShadow(ui::GetSysColor(ui::COLOR_BTNSHADOW)), m_clrBtnFace(ui::GetSysColor(ui::COLOR_BTNFACE)) {
}

CFlatCombox::~CFlatCombox() = default;

QWidget* CFlatCombox::CreateWidget(QWidget* parent) {
    return new FlatComboWidget(this, parent);
}

bool CFlatCombox::Create(ui::DWORD style, const ui::Rect& rect, ui::Wnd* parent, unsigned id) {
    if (!parent || !ui::Wnd::Create(parent, rect, id, style)) {
        return false;
    }
    auto* combo = static_cast<QComboBox*>(GetWidget());
    Attach(combo);
    // The low two bits of the style hold the box type, and only CBS_DROPDOWN gets an edit line.
    combo->setEditable((style & 0x3) == ui::CBS_DROPDOWN);
    combo->setMouseTracking(true);
    combo->view()->setVerticalScrollBarPolicy((style & ui::WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    // As with a Windows combo box, the given height is that of the dropped list; the closed box
    // takes Qt's preferred height.
    m_nDropHeight = rect.Height();
    combo->setGeometry(rect.left, rect.top, rect.Width(), combo->sizeHint().height());
    ui::AttachControl(combo, id);
    if (QLineEdit* edit = combo->lineEdit()) {
        combo->setCompleter(nullptr); // the box completes by its own rule

        // textEdited fires for typing but not for setText, so the completion in OnEditUpdate does
        // not call itself.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { OnEditUpdate(); });
    }
    return true;
}

void CFlatCombox::PaintFlatFrame(ui::DC& dc, int state, ui::COLORREF clrTopLeft,
                                 ui::COLORREF clrBottomRight) {
    const ui::Rect client = ui::Wnd::GetClientRect();
    ui::Rect inner = client;
    dc.Draw3dRect(client, clrTopLeft, clrBottomRight);
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(inner, m_clrBtnFace, m_clrBtnFace);
    ui::Rect button(client.right - ui::GetSystemMetrics(ui::SM_CXHTHUMB), client.top + 1, client.right - 1,
                    client.bottom - 1);
    if (state == kPressed) {
        button.OffsetRect(1, 1);
    }
    dc.Draw3dRect(button, clrTopLeft, clrBottomRight);
}

void CFlatCombox::PaintFrameAfterBox(ui::DC& dc) {
    // A requested state counts for one painting; later ones fall back to cursor and focus.
    const int state = m_nRequestedState != 0 ? m_nRequestedState : RestingState();
    m_nRequestedState = 0;
    m_nDrawnState = state;
    switch (state) {
    case kRaised:
        PaintFlatFrame(dc, state, m_clrBtnHilight, m_clrBtnShadow);
        break;
    case kPressed:
        PaintFlatFrame(dc, state, m_clrBtnShadow, m_clrBtnHilight);
        break;
    default:
        PaintFlatFrame(dc, state, m_clrBtnFace, m_clrBtnFace);
        break;
    }
}

// Draws the frame in `state` now, as the next painting of the box.
void CFlatCombox::DrawCombo(int state) {
    m_nDrawnState = m_nRequestedState = state;
    if (QWidget* shown = GetWidget(); shown && shown->isVisible()) {
        // repaint() paints at once, while the request is still set; the reset below clears it when
        // a hidden box painted nothing.
        shown->repaint();
    }
    m_nRequestedState = 0;
}

int CFlatCombox::RestingState() const {
    return CursorOverBox() || m_bHasFocus ? kRaised : kNormal;
}

bool CFlatCombox::CursorOverBox() const {
    return ui::Wnd::IsWindow() && GetWindowRect().PtInRect(ui::GetCursorPos());
}

void CFlatCombox::OnMouseMove(unsigned, ui::Point) {
    // The timer notices the cursor leaving, which brings no mouse move; the direct call updates
    // the frame without waiting for a tick.
    SetTimer(kCheckTimerId, kCheckTimerMs);
    OnTimer(kCheckTimerId);
}

void CFlatCombox::OnTimer(unsigned nIDEvent) {
    if (nIDEvent != kCheckTimerId) {
        return;
    }
    // m_bPainted means that a tick has drawn the raised frame. A press replaces that frame once
    // and stops the timer, which the next mouse move starts again.
    if (m_bLBtnDown) {
        KillTimer(kCheckTimerId);
        if (m_bPainted) {
            DrawCombo(kPressed);
            m_bPainted = false;
        }
    } else if (CursorOverBox() || m_bHasFocus) {
        if (!m_bPainted) {
            DrawCombo(kRaised);
            m_bPainted = true;
        }
    } else {
        KillTimer(kCheckTimerId);
        if (m_bPainted) {
            DrawCombo(kNormal);
            m_bPainted = false;
        }
    }
}

void CFlatCombox::OnLButtonDown(unsigned, ui::Point) {
    m_bLBtnDown = true;
}

void CFlatCombox::OnLButtonUp(unsigned, ui::Point) {
    m_bLBtnDown = false;
    ui::Wnd::Invalidate();
}

void CFlatCombox::ListClosed() {
    // The button release may go to the list instead of the box, so the press is ended here as
    // well.
    m_bLBtnDown = false;
    ui::Wnd::Invalidate();
}

void CFlatCombox::OnSetFocus() {
    m_bHasFocus = true;
    DrawCombo(kRaised);
}

void CFlatCombox::OnKillFocus() {
    m_bHasFocus = false;
    DrawCombo(kNormal);
}

// Completes the typed text with the first row that starts with it and selects the completed part.
void CFlatCombox::OnEditUpdate() {
    QComboBox* combo = GetBox();
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!m_bAutoComp || !edit) {
        return;
    }
    const QString typed = edit->text();
    const int caret = edit->cursorPosition();
    const int row = typed.isEmpty() ? ui::CB_ERR : FindString(-1, typed.toStdString());
    if (row == ui::CB_ERR) {
        edit->setCursorPosition(caret);
        return;
    }
    combo->setCurrentIndex(row);
    const QString full = combo->itemText(row);
    edit->setText(full);
    // With rows "red" and "reed", typing "re" takes the first and selects one character from
    // position 2, the "d", which the next typed key overwrites.
    edit->setSelection(static_cast<int>(typed.size()), static_cast<int>(full.size() - typed.size()));
}
