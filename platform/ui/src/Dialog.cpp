/*
 * Builds a dialog from a resource template, runs it modally or modelessly, and gives access to its
 * controls by id. Creation measures the font, converts template units to pixels and makes one Qt
 * widget for each item; OnInitDialog then fills the controls through UpdateData. Enter, Escape and
 * closing are turned into button clicks or commands, which reach OnOK or OnCancel and from there
 * EndDialog. OnOK reads the controls back first and keeps the dialog open if that fails. The
 * id-to-widget map filled during the build serves the later lookups.
 */
#include "ui/Dialog.h"

#include "Convert.h"
#include "EditableCombo.h"
#include "Notify.h"
#include "ui/DataExchange.h"
#include "ui/Prompter.h"
#include "ui/Resources.h"
#include "ui/WindowHost.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace ui {

namespace {

// "&Open" keeps its mnemonic for buttons; labels show a plain "&&" as "&".
QString labelText(const std::string& text) {
    QString s = toQString(text);
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // "&Open" becomes "Open" and "A && B" becomes "A & B"; a single & at the very end has
        // nothing to mark and is copied as it is.
        if (s[i] == '&' && i + 1 < s.size()) {
            if (s[i + 1] == '&')
                out += '&';
            ++i;
            out += s[i] == '&' ? QString() : QString(s[i]);
            continue;
        }
        out += s[i];
    }
    return out;
}

QString editText(const std::string& text) {
    QString s = toQString(text);
    s.replace("\r\n", "\n");
    return s;
}

} // namespace

Dialog::Dialog(unsigned id, Wnd* parent) : templateId(id), parentWnd(parent) {
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

Dialog::~Dialog() = default;

QWidget* Dialog::CreateWidget(QWidget* parent) {
    auto* d = new WindowHost<QDialog>(this, parent);
    d->setModal(false);
    return d;
}

QDialog* Dialog::GetDialog() const {
    return qobject_cast<QDialog*>(GetWidget());
}

bool Dialog::BuildFromTemplate() {
    tmpl = FindDialogTemplate(templateId);
    // An existing widget blocks a second build, so a dialog must be destroyed before it can be
    // created again.
    if (!tmpl || GetWidget())
        return false;
    if (!Wnd::Create(parentWnd && parentWnd->GetWidget() ? parentWnd : nullptr, Rect(), templateId, 0))
        return false;
    QDialog* d = GetDialog();
    QFont font(toQString(tmpl->fontName));
    font.setPointSize(tmpl->pointSize > 0 ? tmpl->pointSize : 8);
    // The font has to be settled before the measuring below, because dialog units are derived from
    // it.
    d->setFont(font);
    QFontMetrics fm(font);
    int avg = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average letter width over the 52 letters, rounded to nearest: a total of 338 gives 338 / 26
    // = 13, then (13 + 1) / 2 = 7 for the true 6.5.
    baseX = std::max(1, (avg / 26 + 1) / 2);
    baseY = std::max(1, fm.height());
    d->setWindowTitle(toQString(tmpl->caption));
    Rect size = MapDialogRect(Rect(0, 0, tmpl->cx, tmpl->cy));
    d->setFixedSize(size.Width(), size.Height());
    // The same object can be built again after its window is destroyed. emplace keeps an existing
    // entry, so without this the map would go on returning widgets of the previous window.
    controls.clear();
    defaultId = 0;
    for (const DialogItem& item : tmpl->items) {
        QWidget* w = makeControl(item, d);
        Rect r = MapDialogRect(Rect(item.x, item.y, item.x + item.cx, item.y + item.cy));
        // A combo's template height includes its dropped-down list, so the closed box takes the
        // widget's own preferred height instead.
        if (item.kind == ControlKind::ComboBox)
            r.bottom = r.top + w->sizeHint().height();
        w->setGeometry(toQRect(r));
        if (item.style & WS_DISABLED)
            w->setEnabled(false);
        // Items without a positive id, such as fixed captions, are shown but can't be looked up or
        // send commands.
        if (item.id > 0) {
            WireControl(w, unsigned(item.id));
            controls.emplace(item.id, w);
        }
        if (item.kind == ControlKind::DefPushButton && !defaultId)
            defaultId = item.id;
    }
    return true;
}

QWidget* Dialog::makeControl(const DialogItem& item, QWidget* parent) {
    switch (item.kind) {
    case ControlKind::Edit: {
        if (item.style & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(editText(item.text), parent);
            e->setReadOnly(item.style & ES_READONLY);
            e->setLineWrapMode((item.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                             : QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL)       ? Qt::ScrollBarAlwaysOn
                                            : (item.style & ES_AUTOHSCROLL) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
            return e;
        }
        auto* e = new QLineEdit(toQString(item.text), parent);
        e->setReadOnly(item.style & ES_READONLY);
        if (item.style & ES_PASSWORD)
            e->setEchoMode(QLineEdit::Password);
        if (item.style & ES_CENTER)
            e->setAlignment(Qt::AlignHCenter);
        else if (item.style & ES_RIGHT)
            e->setAlignment(Qt::AlignRight);
        return e;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* b = new QPushButton(toQString(item.text), parent);
        // Qt would otherwise let a focused button take over as the default; here pressDefault
        // decides what Enter does.
        b->setAutoDefault(false);
        b->setDefault(item.kind == ControlKind::DefPushButton);
        return b;
    }
    case ControlKind::ComboBox: {
        auto* c = new QComboBox(parent);
        // The low two bits of the style select the combo type; types other than these two allow
        // picking from the list but no typing.
        c->setEditable((item.style & 0x3) == CBS_DROPDOWN || (item.style & 0x3) == CBS_SIMPLE);
        MakeDropDownCombo(c);
        return c;
    }
    case ControlKind::TreeView: {
        auto* t = new QTreeWidget(parent);
        t->setHeaderHidden(true);
        return t;
    }
    case ControlKind::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setRange(0, 100);
        p->setValue(0);
        return p;
    }
    // Kinds without a case of their own end up here as static items: an etched line or a
    // word-wrapped label.
    default: {
        if (item.style & SS_ETCHEDHORZ) {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            return line;
        }
        auto* l = new QLabel(labelText(item.text), parent);
        l->setWordWrap(true);
        l->setAlignment(((item.style & 0x3) == SS_CENTER  ? Qt::AlignHCenter
                         : (item.style & 0x3) == SS_RIGHT ? Qt::AlignRight
                                                          : Qt::AlignLeft) |
                        Qt::AlignTop);
        return l;
    }
    }
}

// Four horizontal units make one baseX and eight vertical units one baseY. With the fallback 6 and
// 13, used before a font has been measured, a 50 by 14 item becomes 75 by 22 pixels, fractions
// dropped.
Rect Dialog::MapDialogRect(const Rect& r) const {
    int bx = baseX ? baseX : 6, by = baseY ? baseY : 13;
    return Rect(r.left * bx / 4, r.top * by / 8, r.right * bx / 4, r.bottom * by / 8);
}

// Returns -1 when the window can't be built. Otherwise the result is the code given to EndDialog
// or the one the prompter returns.
int Dialog::DoModal() {
    if (!BuildFromTemplate())
        return -1;
    modal = true;
    ended = false;
    endCode = -1;
    GetDialog()->setModal(true);
    OnInitDialog();
    // OnInitDialog may already have called EndDialog; the modal run is then skipped and its code
    // used directly.
    int result = ended ? endCode : GetPrompter().RunModal(*this);
    // -1 is reserved for a failed build, so a run that yields it is reported as cancelled.
    if (result == -1)
        result = IDCANCEL;
    endCode = result;
    DestroyWindow();
    modal = false;
    return result;
}

bool Dialog::Create(unsigned id, Wnd* parent) {
    templateId = id;
    parentWnd = parent;
    if (!BuildFromTemplate())
        return false;
    modal = false;
    ended = false;
    // A false return abandons the modeless dialog and destroys its window, whereas DoModal ignores
    // the return value.
    if (!OnInitDialog()) {
        DestroyWindow();
        return false;
    }
    return true;
}

void Dialog::EndDialog(int result) {
    // Recorded before the widget is touched, so DoModal can see an early end requested during
    // OnInitDialog.
    ended = true;
    endCode = result;
    if (QDialog* d = GetDialog()) {
        if (modal)
            d->done(result);
        else
            d->hide();
    }
}

bool Dialog::OnInitDialog() {
    // Loads the controls from the variables; an override that skips this base call leaves the
    // template's texts in place.
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    // On failure the exchange has already moved the focus to the control concerned, so it is
    // enough to stay open.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void Dialog::OnClose() {
    // Sent as a command rather than by calling OnCancel, so a handler mapped to IDCANCEL sees
    // closing the window too.
    RouteCommand(IDCANCEL);
}

// Without an override nothing is exchanged and UpdateData succeeds.
void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::UpdateData(bool save) {
    // Each pass gets its own exchange object, so an earlier failure doesn't block the next
    // attempt.
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool Dialog::RouteCommand(unsigned id, unsigned code) {
    return HandleCommand(id, code);
}

bool Dialog::DispatchQtEvent(QEvent* e) {
    // A focused control gets the key first; this handles the keys that come through to the dialog.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            RouteCommand(IDCANCEL);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pressDefault();
            return true;
        }
    }
    return Wnd::DispatchQtEvent(e);
}

// Picks the target of Enter in order: a focused push button that has an id, then the template's
// default button, then the plain IDOK command.
void Dialog::pressDefault() {
    QDialog* d = GetDialog();
    QWidget* focus = d ? d->focusWidget() : nullptr;
    if (qobject_cast<QPlainTextEdit*>(focus))
        return; // a multi-line edit takes Enter itself
    if (auto* button = qobject_cast<QPushButton*>(focus); button && ControlIdOf(button)) {
        ClickButton(int(ControlIdOf(button)));
        return;
    }
    if (defaultId > 0 && ClickButton(defaultId))
        return;
    RouteCommand(IDOK);
}

// The key goes where the user's would: to the focused control, and on to the dialog if it leaves it.
static void sendKey(QDialog* d, int key) {
    if (!d)
        return;
    QWidget* target = d->focusWidget() ? d->focusWidget() : d;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so an event on the stack is enough.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void Dialog::PressEnter() {
    sendKey(GetDialog(), Qt::Key_Return);
}

void Dialog::PressEscape() {
    sendKey(GetDialog(), Qt::Key_Escape);
}

QWidget* Dialog::GetDlgItem(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
}

ComboBox Dialog::GetComboBox(int id) const {
    return ComboBox(qobject_cast<QComboBox*>(GetDlgItem(id)));
}

std::string Dialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    // qobject_cast gives null for a null widget, so an unknown id drops through all the branches
    // to the empty string.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return fromQString(e->text());
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return fromQString(t->toPlainText());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return fromQString(c->currentText());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return fromQString(b->text());
    if (auto* l = qobject_cast<QLabel*>(w))
        return fromQString(l->text());
    return {};
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(toQString(text));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        // Line breaks are reduced to "\n" before the limit is applied, so each "\r\n" counts as
        // one character.
        QString s = editText(text);
        int limit = t->property("ui_limit").toInt();
        if (limit > 0 && s.size() > limit)
            s.truncate(limit);
        t->setPlainText(s);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo without an edit field can show just its own items: the matching one is selected,
        // and with no match findText gives -1, which clears the selection.
        if (c->isEditable())
            c->setEditText(toQString(text));
        else
            c->setCurrentIndex(c->findText(toQString(text)));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(toQString(text));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(toQString(text));
    }
}

// Text that isn't an integer gives 0; pass ok to tell that from a typed 0.
int Dialog::GetDlgItemInt(int id, bool* ok) const {
    bool good = false;
    int v = toQString(GetDlgItemText(id)).trimmed().toInt(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

void Dialog::SetDlgItemInt(int id, int value) {
    SetDlgItemText(id, std::to_string(value));
}

void Dialog::LimitText(int id, int max) {
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A max of zero or less lifts the limit by going back to QLineEdit's default length.
        e->setMaxLength(max > 0 ? max : 32767);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        // The property holds the limit and also marks that the handler below is connected. It must
        // be tested before it is set; later calls then change the number without connecting a
        // second handler.
        bool first = !t->property("ui_limit").isValid();
        t->setProperty("ui_limit", max);
        if (max > 0 && t->toPlainText().size() > max)
            t->setPlainText(t->toPlainText().left(max));
        if (first) {
            QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] {
                // Read afresh on each change so that a new limit takes effect. Setting the text
                // fires textChanged again, but that ends at once: with a limit of 5, "abcdef" is
                // cut to "abcde", which is no longer too long.
                int limit = t->property("ui_limit").toInt();
                if (limit > 0 && t->toPlainText().size() > limit)
                    t->setPlainText(t->toPlainText().left(limit));
            });
        }
    }
}

// Returns whether the click was carried out; a disabled button refuses it.
bool Dialog::ClickButton(int id) {
    if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    // OK and Cancel work even in a template without such buttons, since their commands are mapped
    // in the constructor.
    if (id == IDOK || id == IDCANCEL) {
        RouteCommand(unsigned(id));
        return true;
    }
    return false;
}

void Dialog::GotoDlgCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the user replace a rejected entry just by typing.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

} // namespace ui
