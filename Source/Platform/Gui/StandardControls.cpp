// The standard control classes that dialog templates name: "BUTTON",
// "EDIT", "COMBOBOX" and "LISTBOX" over toolkit controls, "STATIC" and the
// group box painted by the platform (they honour WM_CTLCOLORSTATIC the way
// the program's skinned dialogs expect). Each answers the messages dialogs
// use (text, check state, items and selection, WM_GETDLGCODE) and sends its
// parent BN_CLICKED, EN_CHANGE, CBN_SELCHANGE, CBN_EDITCHANGE,
// LBN_SELCHANGE and LBN_DBLCLK.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QTextCursor>
#include <QTextDocument>

#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <QPaintEvent>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QStyleOptionComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/StdCtrl.h"

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <map>
#include <cwchar>
#include <cwctype>

namespace qel::gui::detail {
namespace {

HWND g_lockout = nullptr;

// BN_SETFOCUS and BN_KILLFOCUS only reach the parent with BS_NOTIFY.
void NotifyIfAsked(HWND hwnd, WORD code)
{
    if (GetWindowLongPtr(hwnd, GWL_STYLE) & BS_NOTIFY)
        NotifyParent(hwnd, code);
}


// Copies text into a WM_GETTEXT style buffer; the length copied.
LRESULT CopyOut(const QString& text, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<LPTSTR>(buffer);
    const int max = static_cast<int>(size);
    if (out == nullptr || max <= 0)
        return 0;
    const CString s = FromQString(text);
    const int n = std::min(s.GetLength(), max - 1);
    std::wmemcpy(out, s.GetString(), static_cast<std::size_t>(n));
    out[n] = 0;
    return n;
}

// Copies an item's text into an LB_GETTEXT / CB_GETLBTEXT buffer (no size given).
LRESULT CopyItem(const QString& text, LPARAM buffer)
{
    auto* out = reinterpret_cast<LPTSTR>(buffer);
    if (out == nullptr)
        return -1;
    const CString s = FromQString(text);
    std::wmemcpy(out, s.GetString(), static_cast<std::size_t>(s.GetLength()));
    out[s.GetLength()] = 0;
    return s.GetLength();
}

template <typename W> W* Widget(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    return rec ? qobject_cast<W*>(rec->client.data()) : nullptr;
}

int CompareItems(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// The first item at or after start (wrapping) that begins with text (prefix)
// or equals it (exact), case folded; -1 when none.
template <typename GetText>
int FindItem(int count, int start, const QString& text, bool exact, GetText itemText)
{
    if (count <= 0)
        return -1;
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (first + k) % count;
        const QString item = itemText(i);
        if (exact ? CompareItems(item, text) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void ApplyFont(QWidget* widget, HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || widget == nullptr)
        return;
    if (GdiFont* font = FontOf(rec->font))
        widget->setFont(font->font);
}

// The colours a control's parent picks for it (WM_CTLCOLOREDIT and the like)
// given to the toolkit control: text, background and the fill brush. The
// parent is asked whenever the control paints, as on Windows, but after the
// paint (a handler may change the colours, which repaints).
void AskParentColours(HWND hwnd, UINT msg, QWidget* widget)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || rec->parent == nullptr || widget == nullptr)
        return;
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr)
        return;
    const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
    const auto brush = reinterpret_cast<HBRUSH>(SendMessage(rec->parent->hwnd, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    const COLORREF text = GetTextColor(hdc);
    const COLORREF back = brush ? BrushColor(brush).value_or(GetBkColor(hdc)) : GetBkColor(hdc);
    ReleaseDC(hwnd, hdc);
    if (Find(hwnd) == nullptr)
        return;
    QPalette palette = widget->palette();
    const QColor textColour = ToQColor(text);
    const QColor backColour = ToQColor(back);
    bool changed = false;
    const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (button)
            break; // the box of a check box keeps the window colour
        if (palette.color(group, QPalette::Text) != textColour || palette.color(group, QPalette::Base) != backColour) {
            palette.setColor(group, QPalette::Text, textColour);
            palette.setColor(group, QPalette::Base, backColour);
            changed = true;
        }
    }
    if (!button && palette.color(QPalette::Disabled, QPalette::Base) != backColour) {
        palette.setColor(QPalette::Disabled, QPalette::Base, backColour);
        changed = true;
    }
    // Check boxes and radio buttons take their text colour and their whole
    // background from the answer (WM_CTLCOLORSTATIC), as on Windows.
    if (button) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            if (palette.color(group, QPalette::WindowText) != textColour || palette.color(group, QPalette::Window) != backColour) {
                palette.setColor(group, QPalette::WindowText, textColour);
                palette.setColor(group, QPalette::ButtonText, textColour);
                palette.setColor(group, QPalette::Window, backColour);
                // A button fills its background with the button role.
                palette.setColor(group, QPalette::Button, backColour);
                changed = true;
            }
        }
        if (palette.color(QPalette::Disabled, QPalette::Window) != backColour) {
            palette.setColor(QPalette::Disabled, QPalette::Window, backColour);
            palette.setColor(QPalette::Disabled, QPalette::Button, backColour);
            changed = true;
        }
        if (!widget->autoFillBackground()) {
            widget->setAutoFillBackground(true);
            changed = true;
        }
    }
    if (changed)
        widget->setPalette(palette);
}

// Asks for the colours after each paint of the widget, at most one request
// pending.
class ColourWatcher : public QObject {
public:
    ColourWatcher(QWidget* widget, std::uint32_t id, std::function<UINT(const WindowRecord&)> which)
        : QObject(widget), m_widget(widget), m_id(id), m_which(std::move(which))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Whole repaints only (shown, invalidated), not the caret's blinking;
        // and the showing itself, since a real display paints only once it
        // has mapped the window, which Windows programs do not wait for.
        const bool wholePaint = event->type() == QEvent::Paint && m_widget &&
            static_cast<QPaintEvent*>(event)->rect().contains(m_widget->rect());
        if ((wholePaint || event->type() == QEvent::Show) && !m_pending && m_widget) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                if (WindowRecord* r = FindById(m_id); r && m_widget)
                    AskParentColours(r->hwnd, m_which(*r), m_widget);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::uint32_t m_id;
    std::function<UINT(const WindowRecord&)> m_which;
    bool m_pending = false;
};

// A control whose class in the program paints it (its message map handles
// WM_PAINT, as the skinned combo boxes and buttons do) shows that painting:
// the window's WM_PAINT draws into the window's image, which the toolkit
// control shows in place of its own drawing. The window is painted when it
// is invalid (the controls invalidate themselves when their state changes,
// as on Windows), and once at its first showing. False when the control
// draws itself.
bool PaintedByProgram(QWidget* widget, std::uint32_t id)
{
    WindowRecord* rec = FindById(id);
    if (rec == nullptr || rec->cwnd == nullptr || rec->cwnd->FindMessageEntry(WM_PAINT) == nullptr)
        return false;
    const HWND hwnd = rec->hwnd;
    if (!widget->property("qelPainted").toBool()) {
        widget->setProperty("qelPainted", true);
        rec->update = QRegion(0, 0, rec->rcClient.right - rec->rcClient.left, rec->rcClient.bottom - rec->rcClient.top);
    }
    if (!rec->update.isEmpty()) {
        Deliver(*rec, WM_PAINT, 0, 0);
        rec = Find(hwnd);
    }
    if (rec == nullptr || !rec->surface)
        return true;
    QPainter painter(widget);
    painter.drawImage(QPoint(0, 0), rec->surface->image,
        QRect(rec->rcClient.left, rec->rcClient.top, widget->width(), widget->height()));
    return true;
}

// The scroll bars a list, combo or multi-line edit asks for with WS_VSCROLL
// and WS_HSCROLL are the toolkit control's own, not the window's.
void KeepScrollBarsInside(WindowRecord& rec) { rec.style &= ~(WS_VSCROLL | WS_HSCROLL); }

// An invalidated toolkit control draws itself again (and asks its parent for
// its colours again), as a Windows control repaints at its WM_PAINT.
LRESULT RepaintToolkitControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
    if (WindowRecord* rec = Find(hwnd); rec && rec->client) {
        rec->client->update();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(rec->client.data()))
            area->viewport()->update();
    }
    return r;
}

// ----------------------------------------------------------------- buttons
// Check boxes and radio buttons take a click anywhere in their window, as on
// Windows, not only on their box and text.
template <typename Base> class WinButton : public Base {
public:
    WinButton(QWidget* parent, std::uint32_t id) : Base(parent), m_id(id) {}

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override
    {
        if (!PaintedByProgram(this, m_id))
            Base::paintEvent(event);
    }

private:
    std::uint32_t m_id;
};

UINT ButtonKind(DWORD style) { return style & BS_TYPEMASK; }
bool IsCheckKind(UINT kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool IsRadioKind(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsAutoKind(UINT kind) { return kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON; }

int CheckOf(QAbstractButton* b)
{
    if (auto* check = qobject_cast<QCheckBox*>(b))
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : check->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(QAbstractButton* b, WPARAM state)
{
    const QSignalBlocker block(b);
    if (auto* check = qobject_cast<QCheckBox*>(b)) {
        check->setCheckState(state == BST_INDETERMINATE ? Qt::PartiallyChecked
                : state == BST_CHECKED                  ? Qt::Checked
                                                        : Qt::Unchecked);
        return;
    }
    b->setChecked(state == BST_CHECKED);
}

// The other radio buttons of a button's group (siblings between WS_GROUP marks).
std::vector<HWND> RadioGroupOf(HWND hwnd)
{
    std::vector<HWND> group;
    const HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return group;
    std::vector<HWND> siblings;
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        siblings.push_back(h);
    const auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    if (self == siblings.end())
        return group;
    auto begin = self;
    while (begin != siblings.begin() && (GetWindowLongPtr(*begin, GWL_STYLE) & WS_GROUP) == 0)
        --begin;
    for (auto it = begin; it != siblings.end(); ++it) {
        if (it != begin && (GetWindowLongPtr(*it, GWL_STYLE) & WS_GROUP))
            break;
        group.push_back(*it);
    }
    return group;
}

void ButtonClicked(std::uint32_t id)
{
    WindowRecord* rec = FindById(id);
    if (rec == nullptr)
        return;
    const HWND hwnd = rec->hwnd;
    auto* button = qobject_cast<QAbstractButton*>(rec->client.data());
    const UINT kind = ButtonKind(rec->style);
    if (button != nullptr && kind == BS_AUTORADIOBUTTON) {
        SetCheck(button, BST_CHECKED);
        for (HWND other : RadioGroupOf(hwnd)) {
            if (other == hwnd)
                continue;
            TCHAR cls[16] = {};
            GetClassName(other, cls, 16);
            if (std::wcscmp(cls, L"BUTTON") == 0 && ButtonKind(static_cast<DWORD>(GetWindowLongPtr(other, GWL_STYLE))) == BS_AUTORADIOBUTTON)
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    NotifyParent(hwnd, BN_CLICKED);
}

QWidget* MakeButton(WindowRecord& rec, QWidget* parent)
{
    const UINT kind = ButtonKind(rec.style);
    const std::uint32_t id = rec.id;
    QAbstractButton* button;
    if ((IsCheckKind(kind) || IsRadioKind(kind)) && (rec.style & BS_PUSHLIKE)) {
        // A check box or radio button that looks like a push button, down while checked.
        auto* push = new WinButton<QPushButton>(parent, id);
        push->setAutoDefault(false);
        push->setCheckable(true);
        button = push;
    } else if (IsCheckKind(kind)) {
        auto* check = new WinButton<QCheckBox>(parent, id);
        check->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
        button = check;
    } else if (IsRadioKind(kind)) {
        auto* radio = new WinButton<QRadioButton>(parent, id);
        // The dialog's groups decide, not the toolkit's parent widgets.
        radio->setAutoExclusive(false);
        button = radio;
    } else {
        auto* push = new WinButton<QPushButton>(parent, id);
        push->setAutoDefault(false);
        push->setDefault(kind == BS_DEFPUSHBUTTON);
        if (rec.style & BS_PUSHLIKE)
            push->setCheckable(true);
        button = push;
    }
    if (IsCheckKind(kind) || IsRadioKind(kind)) {
        if (IsAutoKind(kind) && kind != BS_AUTORADIOBUTTON) {
            // The toolkit toggles auto check boxes itself.
            QObject::connect(button, &QAbstractButton::clicked, button, [id] { ButtonClicked(id); });
        } else {
            // Plain check boxes and radio buttons keep their state; the owner sets it.
            button->setCheckable(true);
            QObject::connect(button, &QAbstractButton::clicked, button, [button, id](bool checked) {
                if (WindowRecord* r = FindById(id); r && ButtonKind(r->style) != BS_AUTORADIOBUTTON)
                    SetCheck(button, checked ? BST_UNCHECKED : BST_CHECKED);
                ButtonClicked(id);
            });
        }
    } else {
        QObject::connect(button, &QAbstractButton::clicked, button, [id] { ButtonClicked(id); });
    }
    // A button painted by the program's class repaints when its state changes.
    if ((IsCheckKind(kind) || IsRadioKind(kind)) && !(rec.style & BS_PUSHLIKE))
        new ColourWatcher(button, id, [](const WindowRecord&) -> UINT { return WM_CTLCOLORSTATIC; });
    auto invalidate = [id] {
        if (WindowRecord* r = FindById(id))
            InvalidateRect(r->hwnd, nullptr, FALSE);
    };
    QObject::connect(button, &QAbstractButton::pressed, button, invalidate);
    QObject::connect(button, &QAbstractButton::released, button, invalidate);
    QObject::connect(button, &QAbstractButton::toggled, button, invalidate);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    auto* button = rec ? qobject_cast<QAbstractButton*>(rec->client.data()) : nullptr;
    if (rec == nullptr || button == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const UINT kind = ButtonKind(rec->style);
    switch (msg) {
    case WM_CREATE:
        button->setText(ToQString(rec->text));
        button->setEnabled((rec->style & WS_DISABLED) == 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        button->setText(ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        return r;
    }
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(button, hwnd);
        return r;
    }
    case WM_GETDLGCODE: {
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON || kind == BS_PUSHBOX || kind == BS_OWNERDRAW || kind == BS_USERBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (IsRadioKind(kind))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (kind == BS_GROUPBOX)
            return DLGC_STATIC;
        return DLGC_BUTTON;
    }
    case BM_GETCHECK: return IsCheckKind(kind) || IsRadioKind(kind) || button->isCheckable() ? CheckOf(button) : 0;
    case BM_SETCHECK:
        if (IsCheckKind(kind) || IsRadioKind(kind) || button->isCheckable())
            SetCheck(button, wParam);
        return 0;
    case BM_GETSTATE: return CheckOf(button) | (button->isDown() ? BST_PUSHED : 0) | (button->hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        button->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            button->click();
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = (rec->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return 0;
    }
    case WM_ENABLE:
        button->setEnabled(wParam != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        // Radio buttons report a double click instead of a second click;
        // other buttons with BS_NOTIFY report it besides.
        if (IsRadioKind(kind) || (rec->style & BS_NOTIFY))
            NotifyParent(hwnd, BN_DOUBLECLICKED);
        if (IsRadioKind(kind) || !Find(hwnd))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case BM_SETIMAGE: {
        const HANDLE old = GetProp(hwnd, wParam == IMAGE_ICON ? L"QelButtonIcon" : L"QelButtonBitmap");
        const auto handle = reinterpret_cast<HANDLE>(lParam);
        SetProp(hwnd, wParam == IMAGE_ICON ? L"QelButtonIcon" : L"QelButtonBitmap", handle);
        RemoveProp(hwnd, wParam == IMAGE_ICON ? L"QelButtonBitmap" : L"QelButtonIcon");
        QImage image;
        if (wParam == IMAGE_ICON) {
            if (GdiIcon* icon = IconOf(reinterpret_cast<HICON>(lParam)))
                image = icon->image;
        } else if (lParam) {
            image = ImageOfBitmap(reinterpret_cast<HBITMAP>(lParam));
        }
        button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
        if (!image.isNull())
            button->setIconSize(image.size());
        // An image button shows the image in place of its text.
        if (rec->style & (BS_ICON | BS_BITMAP))
            button->setText(image.isNull() ? ToQString(rec->text) : QString());
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(GetProp(hwnd, wParam == IMAGE_ICON ? L"QelButtonIcon" : L"QelButtonBitmap"));
    case WM_NCDESTROY:
        RemoveProp(hwnd, L"QelButtonIcon");
        RemoveProp(hwnd, L"QelButtonBitmap");
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyIfAsked(hwnd, BN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyIfAsked(hwnd, BN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ------------------------------------------------------------------ edits
// What the user may type into a single-line edit: its EM_LIMITTEXT length
// and, with ES_NUMBER, digits only. Text set by the program (WM_SETTEXT) is
// not checked, as on Windows.
class EditValidator : public QValidator {
public:
    EditValidator(QObject* parent, bool digits) : QValidator(parent), m_digits(digits) {}
    int limit = 30000;

    State validate(QString& input, int&) const override
    {
        if (input.size() > limit)
            return Invalid;
        if (m_digits) {
            for (QChar c : input) {
                if (!c.isDigit())
                    return Invalid;
            }
        }
        return Acceptable;
    }

private:
    bool m_digits;
};

// Read-only and disabled edits take the colours of statics, as on Windows.
UINT EditColourMessage(const WindowRecord& rec)
{
    return (rec.style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
}

// Windows counts a multi-line edit's line breaks as two characters (CR LF);
// the toolkit's document as one.
int ToWinPos(const QTextDocument* doc, int pos)
{
    return pos + std::max(0, doc->findBlock(pos).blockNumber());
}
int FromWinPos(const QTextDocument* doc, int pos)
{
    if (pos < 0)
        return doc->characterCount() - 1;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int start = b.position() + b.blockNumber();
        const int length = b.length() - 1;
        if (pos <= start + length || !b.next().isValid())
            return b.position() + std::clamp(pos - start, 0, length);
    }
    return 0;
}

bool ComboEditKey(HWND edit, WPARAM vk, LPARAM lParam, bool sys);

EditValidator* ValidatorOf(QLineEdit* edit) { return dynamic_cast<EditValidator*>(const_cast<QValidator*>(edit->validator())); }

QWidget* MakeEdit(WindowRecord& rec, QWidget* parent)
{
    const std::uint32_t id = rec.id;
    if (rec.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setReadOnly((rec.style & ES_READONLY) != 0);
        edit->setLineWrapMode((rec.style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [id] {
            if (WindowRecord* r = FindById(id)) {
                NotifyParent(r->hwnd, EN_UPDATE);
                if ((r = FindById(id)) != nullptr)
                    NotifyParent(r->hwnd, EN_CHANGE);
            }
        });
        InstallInputFilter(edit->viewport(), rec);
        new ColourWatcher(edit->viewport(), id, EditColourMessage);
        KeepScrollBarsInside(rec);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    new ColourWatcher(edit, id, EditColourMessage);
    edit->setFrame(false);
    edit->setReadOnly((rec.style & ES_READONLY) != 0);
    if (rec.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new EditValidator(edit, (rec.style & ES_NUMBER) != 0));
    const DWORD align = rec.style & (ES_CENTER | ES_RIGHT);
    edit->setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, id](const QString& text) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        // Typed text follows the case styles.
        if ((r->style & ES_UPPERCASE) && text != text.toUpper()) {
            const int pos = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(pos);
        } else if ((r->style & ES_LOWERCASE) && text != text.toLower()) {
            const int pos = edit->cursorPosition();
            edit->setText(text.toLower());
            edit->setCursorPosition(pos);
        }
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [id](const QString& text) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        r->text = FromQString(text);
        NotifyParent(r->hwnd, EN_UPDATE);
        if ((r = FindById(id)) != nullptr)
            NotifyParent(r->hwnd, EN_CHANGE);
    });
    return edit;
}

QString EditText(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // Windows separates lines with CR LF.
        QString text = plain->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }
    return QString();
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    QWidget* w = rec ? rec->client.data() : nullptr;
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* plain = qobject_cast<QPlainTextEdit*>(w);
    if (rec == nullptr || (line == nullptr && plain == nullptr))
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: {
        // The template's text, without notifying anyone.
        const QSignalBlocker block(w);
        const QString text = ToQString(rec->text);
        if (line)
            line->setText(text);
        else
            plain->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        w->setEnabled((rec->style & WS_DISABLED) == 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        if (line) {
            line->setText(text);
            line->setModified(false);
        } else {
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            plain->setPlainText(text);
        }
        return r;
    }
    case WM_GETTEXT: return CopyOut(EditText(w), wParam, lParam);
    case WM_GETTEXTLENGTH: return FromQString(EditText(w)).GetLength();
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(w, hwnd);
        return r;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // A multi-line edit that wants Enter keeps it from the default button.
        if (plain && (rec->style & ES_WANTRETURN) && lParam) {
            const MSG* m = reinterpret_cast<const MSG*>(lParam);
            if (m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
                code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_ENABLE:
        w->setEnabled(wParam != 0);
        return 0;
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam);
        const int end = static_cast<int>(lParam);
        if (line) {
            if (start == -1) {
                line->deselect();
            } else {
                const int length = static_cast<int>(line->text().size());
                const int to = (end < 0 || end > length) ? length : end;
                const int from = std::clamp(start, 0, length);
                line->setSelection(from, to - from);
            }
        } else {
            QTextCursor cursor = plain->textCursor();
            const QTextDocument* doc = plain->document();
            if (start == -1) {
                cursor.clearSelection();
            } else {
                cursor.setPosition(FromWinPos(doc, std::max(start, 0)));
                cursor.setPosition(FromWinPos(doc, end), QTextCursor::KeepAnchor);
            }
            plain->setTextCursor(cursor);
        }
        return 0;
    }
    case EM_GETSEL: {
        int from = 0, to = 0;
        if (line) {
            if (line->hasSelectedText()) {
                from = line->selectionStart();
                to = from + static_cast<int>(line->selectedText().size());
            } else {
                from = to = line->cursorPosition();
            }
        } else {
            const QTextCursor cursor = plain->textCursor();
            from = ToWinPos(plain->document(), cursor.selectionStart());
            to = ToWinPos(plain->document(), cursor.selectionEnd());
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        return MAKELRESULT(from, to);
    }
    case EM_REPLACESEL: {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        if (line)
            line->insert(text);
        else
            plain->insertPlainText(text);
        return 0;
    }
    case EM_LIMITTEXT:
        if (EditValidator* v = line ? ValidatorOf(line) : nullptr)
            v->limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam);
        if (plain)
            plain->setProperty("qelLimit", wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT: {
        if (plain) {
            const QVariant v = plain->property("qelLimit");
            return v.isValid() ? v.toInt() : 0x7FFFFFFE;
        }
        EditValidator* v = ValidatorOf(line);
        return v ? v->limit : 0x7FFFFFFE;
    }
    case EM_SETREADONLY:
        if (line)
            line->setReadOnly(wParam != 0);
        else
            plain->setReadOnly(wParam != 0);
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? (rec->style | ES_READONLY) : (rec->style & ~ES_READONLY)));
        return TRUE;
    case EM_GETMODIFY: return line ? line->isModified() : plain->document()->isModified();
    case EM_SETMODIFY:
        if (line)
            line->setModified(wParam != 0);
        else
            plain->document()->setModified(wParam != 0);
        return 0;
    case EM_SETPASSWORDCHAR:
        if (line)
            line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    case EM_GETLINECOUNT: return plain ? std::max(1, plain->document()->blockCount()) : 1;
    case EM_SCROLLCARET:
        if (plain)
            plain->ensureCursorVisible();
        return TRUE;
    case EM_CANUNDO: return line ? line->isUndoAvailable() : plain->document()->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
        if (line)
            line->undo();
        else
            plain->undo();
        return TRUE;
    case WM_CUT:
        if (line)
            line->cut();
        else
            plain->cut();
        return 0;
    case WM_COPY:
        if (line)
            line->copy();
        else
            plain->copy();
        return 0;
    case WM_PASTE:
        if (line)
            line->paste();
        else
            plain->paste();
        return 0;
    case WM_CLEAR:
        if (line)
            line->del();
        else
            plain->textCursor().removeSelectedText();
        return 0;
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboEditKey(hwnd, wParam, lParam, msg == WM_SYSKEYDOWN))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR: {
        // The character as the handlers left it reaches the toolkit: case
        // styles apply to what is typed, and a full edit refuses it.
        WPARAM ch = wParam;
        if (rec->style & ES_UPPERCASE)
            ch = static_cast<WPARAM>(std::towupper(static_cast<wint_t>(ch)));
        else if (rec->style & ES_LOWERCASE)
            ch = static_cast<WPARAM>(std::towlower(static_cast<wint_t>(ch)));
        const bool printable = ch >= 0x20 && ch != 0x7F;
        if (printable && (rec->style & ES_READONLY) == 0) {
            DWORD from = 0, to = 0;
            SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            const int length = static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
            const int limit = static_cast<int>(SendMessage(hwnd, EM_GETLIMITTEXT, 0, 0));
            if (length - static_cast<int>(to - from) >= limit) {
                NotifyParent(hwnd, EN_MAXTEXT);
                return 0;
            }
        }
        return DefWindowProc(hwnd, msg, ch, lParam);
    }
    case EM_SETMARGINS: {
        QMargins margins = line ? line->textMargins() : QMargins();
        if (wParam & EC_LEFTMARGIN)
            margins.setLeft(LOWORD(lParam) == EC_USEFONTINFO ? 2 : LOWORD(lParam));
        if (wParam & EC_RIGHTMARGIN)
            margins.setRight(HIWORD(lParam) == EC_USEFONTINFO ? 2 : HIWORD(lParam));
        if (line)
            line->setTextMargins(margins);
        return 0;
    }
    case EM_GETMARGINS: {
        const QMargins margins = line ? line->textMargins() : QMargins();
        return MAKELONG(margins.left(), margins.right());
    }
    case EM_GETPASSWORDCHAR: return line && line->echoMode() == QLineEdit::Password ? L'*' : 0;
    case EM_EMPTYUNDOBUFFER:
        if (plain) {
            plain->document()->clearUndoRedoStacks();
        } else {
            // Setting the text is the toolkit's one way to forget the history.
            const QSignalBlocker block(line);
            const int pos = line->cursorPosition();
            const int selStart = line->selectionStart();
            const int selLength = static_cast<int>(line->selectedText().size());
            const bool modified = line->isModified();
            line->setText(line->text());
            line->setCursorPosition(pos);
            if (selStart >= 0)
                line->setSelection(selStart, selLength);
            line->setModified(modified);
        }
        return 0;
    case EM_LINEINDEX: {
        if (!plain)
            return static_cast<int>(static_cast<INT_PTR>(wParam)) <= 0 ? 0 : -1;
        const QTextDocument* doc = plain->document();
        const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
        const QTextBlock block = n < 0 ? plain->textCursor().block() : doc->findBlockByNumber(n);
        return block.isValid() ? block.position() + block.blockNumber() : -1;
    }
    case EM_LINEFROMCHAR: {
        if (!plain)
            return 0;
        const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        const QTextDocument* doc = plain->document();
        return pos < 0 ? plain->textCursor().blockNumber() : doc->findBlock(FromWinPos(doc, pos)).blockNumber();
    }
    case EM_LINELENGTH: {
        // wParam is a character index, of any character on the line.
        const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!plain)
            return FromQString(line->text()).GetLength();
        const QTextDocument* doc = plain->document();
        const QTextBlock block = pos < 0 ? plain->textCursor().block() : doc->findBlock(FromWinPos(doc, pos));
        return block.isValid() ? block.length() - 1 : 0;
    }
    case EM_GETLINE: {
        // The buffer's first character holds its size; the copy is not terminated.
        auto* out = reinterpret_cast<LPTSTR>(lParam);
        if (out == nullptr)
            return 0;
        const int max = out[0];
        QString text;
        if (plain) {
            const QTextBlock block = plain->document()->findBlockByNumber(static_cast<int>(wParam));
            if (!block.isValid())
                return 0;
            text = block.text();
        } else {
            text = line->text();
        }
        const CString s = FromQString(text);
        const int n = std::min(s.GetLength(), max);
        std::wmemcpy(out, s.GetString(), static_cast<std::size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        if (plain)
            return plain->cursorForPosition(QPoint(1, 1)).blockNumber();
        return 0;
    case EM_LINESCROLL:
        if (plain) {
            plain->verticalScrollBar()->setValue(plain->verticalScrollBar()->value() + static_cast<int>(lParam));
            plain->horizontalScrollBar()->setValue(plain->horizontalScrollBar()->value() + static_cast<int>(static_cast<INT_PTR>(wParam)) * plain->fontMetrics().averageCharWidth());
        }
        return TRUE;
    case EM_SETTABSTOPS: return TRUE;
    case EM_CHARFROMPOS: {
        const QPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (line)
            return line->cursorPositionAt(pt);
        const QTextCursor c = plain->cursorForPosition(pt);
        return MAKELONG(ToWinPos(plain->document(), c.position()), c.blockNumber());
    }
    case EM_POSFROMCHAR: {
        const int pos = static_cast<int>(wParam);
        if (line) {
            const QString text = line->text();
            if (pos < 0 || pos >= text.size())
                return -1;
            const int x = line->textMargins().left() + 2 + line->fontMetrics().horizontalAdvance(text.left(pos));
            return MAKELONG(x, 0);
        }
        QTextCursor c(plain->document());
        c.setPosition(FromWinPos(plain->document(), pos));
        const QRect r = plain->cursorRect(c);
        return MAKELONG(r.left(), r.top());
    }
    case WM_SETFOCUS:
        NotifyParent(hwnd, EN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        NotifyParent(hwnd, EN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ------------------------------------------------------------ owner drawing
// An owner-drawn item of a toolkit control (list box, combo box): the parent
// draws it with WM_DRAWITEM into a bitmap the size of the item, which the
// toolkit then shows.
QImage OwnerDrawnItem(HWND ctl, UINT ctlType, int item, UINT state, const QSize& size, bool field = false)
{
    QImage picture;
    WindowRecord* rec = Find(ctl);
    if (rec == nullptr || rec->parent == nullptr || size.isEmpty())
        return picture;
    const HWND parent = rec->parent->hwnd;
    const UINT id = static_cast<UINT>(rec->ctrlId);
    const HFONT font = rec->font;
    const bool selected = (state & ODS_SELECTED) != 0;
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
    const HBITMAP bitmap = CreateBitmapFromImage(blank);
    const HDC hdc = CreateCompatibleDC(nullptr);
    const auto oldBitmap = SelectObject(hdc, bitmap);
    const HFONT oldFont = font ? SelectObject(hdc, font) : nullptr;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    SendMessage(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(ctl));
    if (selected) {
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    }
    ULONG_PTR data = 0;
    if (item >= 0)
        data = static_cast<ULONG_PTR>(SendMessage(ctl, ctlType == ODT_COMBOBOX ? CB_GETITEMDATA : LB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    DRAWITEMSTRUCT dis{ctlType, id, static_cast<UINT>(item), ODA_DRAWENTIRE, state | (field ? ODS_COMBOBOXEDIT : 0), ctl, hdc,
        RECT{0, 0, size.width(), size.height()}, data};
    SendMessage(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
    if (oldFont)
        SelectObject(hdc, oldFont);
    SelectObject(hdc, oldBitmap);
    DeleteDC(hdc);
    picture = ImageOfBitmap(bitmap);
    DeleteObject(bitmap);
    return picture;
}

// The height the parent gives owner-drawn items (WM_MEASUREITEM), asked once
// for fixed-height controls: -1 for the selection field of a combo box.
int MeasuredHeight(HWND ctl, UINT ctlType, int item, int fallback)
{
    WindowRecord* rec = Find(ctl);
    if (rec == nullptr || rec->parent == nullptr)
        return fallback;
    const UINT id = static_cast<UINT>(rec->ctrlId);
    MEASUREITEMSTRUCT mis{ctlType, id, static_cast<UINT>(item), static_cast<UINT>(rec->Width()), static_cast<UINT>(fallback), 0};
    SendMessage(rec->parent->hwnd, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&mis));
    return static_cast<int>(mis.itemHeight);
}

// Items of owner-drawn list and combo boxes. The item's height is measured
// once, when first needed: by then the program's class has taken the
// control over and its MeasureItem answers.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, std::uint32_t id, UINT ctlType) : QStyledItemDelegate(parent), m_id(id), m_type(ctlType) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        WindowRecord* rec = FindById(m_id);
        if (rec == nullptr)
            return;
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            state |= ODS_DISABLED;
        const QImage picture = OwnerDrawnItem(rec->hwnd, m_type, index.row(), state, option.rect.size());
        if (!picture.isNull())
            painter->drawImage(option.rect.topLeft(), picture);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        if (m_height < 0) {
            if (WindowRecord* rec = FindById(m_id))
                m_height = MeasuredHeight(rec->hwnd, m_type, 0, base.height());
        }
        return QSize(base.width(), m_height > 0 ? m_height : base.height());
    }

    void SetHeight(int h) { m_height = h; }
    int Height() const { return m_height; }

private:
    std::uint32_t m_id;
    UINT m_type;
    mutable int m_height = -1;
};

// ------------------------------------------------------------ combo boxes
// A drop-down combo box (CBS_DROPDOWN, CBS_SIMPLE) has a real edit window,
// control id 1001, over its selection field: programs subclass it, and its
// EN_* notifications become the combo box's CBN_EDITCHANGE, CBN_EDITUPDATE,
// CBN_SETFOCUS and CBN_KILLFOCUS. A choice from the dropped list sends
// CBN_SELCHANGE, CBN_SELENDOK, then CBN_CLOSEUP; a list closed without a
// choice CBN_SELENDCANCEL, then CBN_CLOSEUP; CBN_DROPDOWN goes before the
// list shows (the handler may still fill it).
constexpr int kComboEditId = 1001;

struct ComboState : ControlState {
    HWND edit = nullptr;
    int quiet = 0;          // the combo box is changing the edit's text itself
    bool closing = false;   // the list was just closed
    bool chosen = false;    // ... by a choice
    bool extendedUI = false;
    int droppedHeight = 0;  // the height of the window with its list dropped
    int fieldHeight = -1;   // owner-drawn selection field
};

int ComboKind(DWORD style) { return static_cast<int>(style & 0x3); }

// A drop-down combo box's window is as high as its edit field; the template's
// height is the height of the dropped list.
int ClosedComboHeight(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    if (ComboState* st = StateOf<ComboState>(hwnd); st && st->fieldHeight > 0)
        return st->fieldHeight + 6;
    HFONT font = rec && rec->font ? rec->font : StockFont(DEFAULT_GUI_FONT);
    TEXTMETRIC tm{};
    if (GdiFont* f = FontOf(font))
        tm = f->tm;
    return std::max<int>(tm.tmHeight + 8, 18);
}

void FitComboHeight(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || ComboKind(rec->style) == CBS_SIMPLE)
        return;
    const int h = ClosedComboHeight(hwnd);
    if (rec->Height() != h)
        SetWindowPos(hwnd, nullptr, 0, 0, rec->Width(), h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sets the embedded edit's text without the combo box reporting an edit.
void SetComboEditText(HWND combo, const QString& text, bool selectAll)
{
    ComboState* st = StateOf<ComboState>(combo);
    if (st == nullptr || st->edit == nullptr)
        return;
    const CString s = FromQString(text);
    ++st->quiet;
    SetWindowText(st->edit, s);
    if (selectAll && GetFocus() == st->edit)
        SendMessage(st->edit, EM_SETSEL, 0, -1);
    if ((st = StateOf<ComboState>(combo)) != nullptr)
        --st->quiet;
}

class ComboWidget : public QComboBox {
public:
    ComboWidget(QWidget* parent, std::uint32_t id) : QComboBox(parent), m_id(id) {}

    // A simple combo box (CBS_SIMPLE) shows its list always, below its edit.
    QListView* simpleList = nullptr;

    // The selection field, in the widget's coordinates.
    QRect FieldRect()
    {
        if (simpleList)
            return QRect(0, 0, width(), std::min(height(), fontMetrics().height() + 8));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    }

    void showPopup() override
    {
        WindowRecord* rec = FindById(m_id);
        if (rec == nullptr || simpleList || (view() && view()->isVisible()))
            return;
        const HWND hwnd = rec->hwnd;
        NotifyParent(hwnd, CBN_DROPDOWN);
        if (FindById(m_id) == nullptr)
            return;
        if (ComboState* st = StateOf<ComboState>(hwnd)) {
            st->closing = false;
            st->chosen = false;
        }
        QComboBox::showPopup();
        InvalidateRect(hwnd, nullptr, FALSE);
    }

    void hidePopup() override
    {
        const bool wasShown = view() && view()->isVisible();
        QComboBox::hidePopup();
        WindowRecord* rec = FindById(m_id);
        if (!wasShown || rec == nullptr)
            return;
        if (ComboState* st = StateOf<ComboState>(rec->hwnd))
            st->closing = true;
        InvalidateRect(rec->hwnd, nullptr, FALSE);
        // The toolkit reports the choice after it has closed the list; the
        // closing notifications follow it.
        const std::uint32_t id = m_id;
        QTimer::singleShot(0, this, [id] {
            WindowRecord* r = FindById(id);
            ComboState* st = r ? StateOf<ComboState>(r->hwnd) : nullptr;
            if (st == nullptr || !st->closing)
                return;
            const bool chosen = st->chosen;
            st->closing = st->chosen = false;
            const HWND hwnd = r->hwnd;
            if (!chosen)
                NotifyParent(hwnd, CBN_SELENDCANCEL);
            if (Find(hwnd))
                NotifyParent(hwnd, CBN_CLOSEUP);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!simpleList)
            QComboBox::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (PaintedByProgram(this, m_id) || simpleList)
            return;
        WindowRecord* rec = FindById(m_id);
        if (rec == nullptr || (rec->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0 || ComboKind(rec->style) != CBS_DROPDOWNLIST) {
            QComboBox::paintEvent(event);
            return;
        }
        // The frame and arrow by the toolkit, the selection field by the owner.
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.currentText.clear();
        opt.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect field = FieldRect();
        UINT state = hasFocus() ? (ODS_SELECTED | ODS_FOCUS) : 0;
        if (!isEnabled())
            state |= ODS_DISABLED;
        const QImage picture = OwnerDrawnItem(rec->hwnd, ODT_COMBOBOX, currentIndex(), state, field.size(), true);
        if (!picture.isNull())
            painter.drawImage(field.topLeft(), picture);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QComboBox::resizeEvent(event);
        PlaceEdit();
        if (simpleList) {
            const QRect field = FieldRect();
            simpleList->setGeometry(0, field.bottom() + 2, width(), std::max(0, height() - field.height() - 2));
        }
    }

public:
    void PlaceEdit()
    {
        WindowRecord* rec = FindById(m_id);
        ComboState* st = rec ? StateOf<ComboState>(rec->hwnd) : nullptr;
        if (st == nullptr || st->edit == nullptr)
            return;
        const QRect field = FieldRect();
        SetWindowPos(st->edit, nullptr, field.left(), field.top(), field.width(), field.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    std::uint32_t m_id;
};

QWidget* MakeCombo(WindowRecord& rec, QWidget* parent)
{
    const std::uint32_t id = rec.id;
    auto* combo = new ComboWidget(parent, id);
    // The edit part is a window of its own (see ComboState), not the toolkit's.
    combo->setEditable(false);
    combo->setMaxVisibleItems(std::max(1, (rec.Height() - ClosedComboHeight(rec.hwnd)) / 16));
    if (rec.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        combo->setItemDelegate(new OwnerDrawDelegate(combo, id, ODT_COMBOBOX));
    if ((rec.style & 0x3) == CBS_SIMPLE) {
        // The list shows the combo box's own items; a click chooses, a
        // double click chooses and sends CBN_DBLCLK.
        auto* list = new QListView(combo);
        list->setModel(combo->model());
        list->setFrameShape(QFrame::Box);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        combo->simpleList = list;
        InstallInputFilter(list->viewport(), rec);
        QObject::connect(list, &QListView::clicked, combo, [combo](const QModelIndex& index) {
            if (index.row() != combo->currentIndex()) {
                combo->setCurrentIndex(index.row());
                emit combo->activated(index.row());
            }
        });
        QObject::connect(list, &QListView::doubleClicked, combo, [id](const QModelIndex&) {
            if (WindowRecord* r = FindById(id))
                NotifyParent(r->hwnd, CBN_DBLCLK);
        });
        // The list follows the choice, whoever makes it.
        QObject::connect(combo, &QComboBox::currentIndexChanged, list, [combo, list](int row) {
            list->setCurrentIndex(combo->model()->index(row, 0));
        });
    }
    KeepScrollBarsInside(rec);
    // A choice by the user (never one made by CB_SETCURSEL), as Windows sends it.
    QObject::connect(combo, &QComboBox::activated, combo, [id](int index) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        const HWND hwnd = r->hwnd;
        ComboState* st = StateOf<ComboState>(hwnd);
        if (st && st->closing)
            st->chosen = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_SELCHANGE);
        // The edit shows the choice only after CBN_SELCHANGE, as on Windows.
        if (auto* w = Widget<QComboBox>(hwnd); w && index >= 0 && index < w->count())
            SetComboEditText(hwnd, w->itemText(index), true);
        if (Find(hwnd))
            NotifyParent(hwnd, CBN_SELENDOK);
    });
    return combo;
}

// The keys of a combo box's edit that work the list: F4 and Alt+Up/Down drop
// or close it, Up and Down step through the items.
bool ComboEditKey(HWND edit, WPARAM vk, LPARAM lParam, bool sys)
{
    const HWND combo = GetParent(edit);
    ComboState* st = combo ? StateOf<ComboState>(combo) : nullptr;
    if (st == nullptr || st->edit != edit)
        return false;
    const bool alt = sys || (HIWORD(lParam) & KF_ALTDOWN);
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        SendMessage(combo, CB_SHOWDROPDOWN, !SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
        return true;
    }
    if (sys || (vk != VK_DOWN && vk != VK_UP))
        return false;
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    const int current = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    const int next = current < 0 ? 0 : std::clamp(current + (vk == VK_DOWN ? 1 : -1), 0, count - 1);
    if (count > 0 && next != current) {
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
        NotifyParent(combo, CBN_SELCHANGE);
        if (Find(combo))
            NotifyParent(combo, CBN_SELENDOK);
    }
    return true;
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    auto* combo = rec ? dynamic_cast<ComboWidget*>(rec->client.data()) : nullptr;
    if (rec == nullptr || combo == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    ComboState* st = StateOf<ComboState>(hwnd);
    const HWND edit = st ? st->edit : nullptr;
    const int count = combo->count();
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto itemText = [combo](int i) { return combo->itemText(i); };
    auto selectQuietly = [combo, hwnd](int i) {
        {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(i);
        }
        if (combo->simpleList)
            combo->simpleList->setCurrentIndex(combo->model()->index(i, 0));
        InvalidateRect(hwnd, nullptr, FALSE);
        SetComboEditText(hwnd, i >= 0 ? combo->itemText(i) : QString(), true);
    };
    switch (msg) {
    case WM_CREATE: {
        ComboState& state = CreateState<ComboState>(hwnd);
        state.droppedHeight = rec->Height();
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        combo->setCurrentIndex(-1);
        combo->setEnabled((rec->style & WS_DISABLED) == 0);
        if (ComboKind(rec->style) != CBS_DROPDOWNLIST) {
            DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_NOHIDESEL;
            if (rec->style & CBS_UPPERCASE)
                editStyle |= ES_UPPERCASE;
            if (rec->style & CBS_LOWERCASE)
                editStyle |= ES_LOWERCASE;
            const QRect field = combo->FieldRect();
            const HWND e = CreateWindowEx(0, L"EDIT", rec->text.GetString(), editStyle, field.left(), field.top(), field.width(),
                field.height(), hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), rec->hInstance, nullptr);
            if (ComboState* s = StateOf<ComboState>(hwnd))
                s->edit = e;
        }
        FitComboHeight(hwnd);
        return r;
    }
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_SIZE:
        combo->PlaceEdit();
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(combo, hwnd);
        if (edit)
            SendMessage(edit, WM_SETFONT, wParam, lParam);
        FitComboHeight(hwnd);
        combo->PlaceEdit();
        return r;
    }
    case WM_SETTEXT:
        if (edit == nullptr)
            return CB_ERR;
        DefWindowProc(hwnd, msg, wParam, lParam);
        SetComboEditText(hwnd, ToQString(reinterpret_cast<LPCTSTR>(lParam)), false);
        return TRUE;
    case WM_GETTEXT:
        if (edit)
            return SendMessage(edit, msg, wParam, lParam);
        return CopyOut(combo->currentIndex() >= 0 ? combo->currentText() : QString(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        if (edit)
            return SendMessage(edit, msg, wParam, lParam);
        return FromQString(combo->currentIndex() >= 0 ? combo->currentText() : QString()).GetLength();
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | (edit ? DLGC_HASSETSEL : 0);
    case WM_ENABLE:
        combo->setEnabled(wParam != 0);
        if (edit)
            EnableWindow(edit, wParam != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_COMMAND:
        // The edit's notifications, told as the combo box's.
        if (edit && reinterpret_cast<HWND>(lParam) == edit) {
            switch (HIWORD(wParam)) {
            case EN_CHANGE:
                if (st->quiet == 0)
                    NotifyParent(hwnd, CBN_EDITCHANGE);
                break;
            case EN_UPDATE:
                if (st->quiet == 0)
                    NotifyParent(hwnd, CBN_EDITUPDATE);
                break;
            case EN_SETFOCUS: NotifyParent(hwnd, CBN_SETFOCUS); break;
            case EN_KILLFOCUS:
                if (Find(hwnd) && SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
                    SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
                if (Find(hwnd))
                    NotifyParent(hwnd, CBN_KILLFOCUS);
                break;
            default: break;
            }
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        // The edit's colours are the combo box's parent's to choose.
        if (rec->parent)
            return SendMessage(rec->parent->hwnd, msg, wParam, lParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case CB_ADDSTRING: {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        int at = count;
        if (rec->style & CBS_SORT) {
            at = 0;
            while (at < count && CompareItems(combo->itemText(at), text) <= 0)
                ++at;
        }
        const QSignalBlocker block(combo);
        const int current = combo->currentIndex();
        combo->insertItem(at, text);
        if (current < 0)
            combo->setCurrentIndex(-1);
        return at;
    }
    case CB_INSERTSTRING: {
        const int at = (index < 0 || index > count) ? count : index;
        const QSignalBlocker block(combo);
        const int current = combo->currentIndex();
        combo->insertItem(at, ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        if (current < 0)
            combo->setCurrentIndex(-1);
        return at;
    }
    case CB_DELETESTRING: {
        if (index < 0 || index >= count)
            return CB_ERR;
        const QSignalBlocker block(combo);
        const int current = combo->currentIndex();
        combo->removeItem(index);
        // Removing the chosen item leaves no choice, as on Windows.
        if (current == index)
            combo->setCurrentIndex(-1);
        return combo->count();
    }
    case CB_RESETCONTENT: {
        {
            const QSignalBlocker block(combo);
            combo->clear();
        }
        SetComboEditText(hwnd, QString(), false);
        return CB_OKAY;
    }
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return combo->currentIndex() >= 0 && combo->currentIndex() < count ? combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL:
        if (index < 0 || index >= count) {
            selectQuietly(-1);
            return CB_ERR;
        }
        selectQuietly(index);
        return index;
    case CB_GETLBTEXT: return index >= 0 && index < count ? CopyItem(combo->itemText(index), lParam) : CB_ERR;
    case CB_GETLBTEXTLEN: return index >= 0 && index < count ? FromQString(combo->itemText(index)).GetLength() : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), msg == CB_FINDSTRINGEXACT, itemText);
        return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), false, itemText);
        if (found < 0)
            return CB_ERR;
        selectQuietly(found);
        return found;
    }
    case CB_GETITEMDATA:
        return index >= 0 && index < count ? static_cast<LRESULT>(combo->itemData(index, Qt::UserRole).toLongLong()) : CB_ERR;
    case CB_SETITEMDATA:
        if (index < 0 || index >= count)
            return CB_ERR;
        combo->setItemData(index, QVariant::fromValue(static_cast<qlonglong>(lParam)), Qt::UserRole);
        return TRUE;
    case CB_GETITEMHEIGHT: {
        if (index == -1)
            return ClosedComboHeight(hwnd) - 6;
        if (auto* d = dynamic_cast<OwnerDrawDelegate*>(combo->itemDelegate()); d && d->Height() > 0)
            return d->Height();
        return combo->fontMetrics().height() + 2;
    }
    case CB_SETITEMHEIGHT: {
        const int h = static_cast<int>(LOWORD(lParam));
        if (index == -1) {
            if (st)
                st->fieldHeight = h;
            FitComboHeight(hwnd);
        } else if (auto* d = dynamic_cast<OwnerDrawDelegate*>(combo->itemDelegate())) {
            d->SetHeight(h);
        }
        return 0;
    }
    case CB_GETTOPINDEX: {
        const QModelIndex top = combo->view() ? combo->view()->indexAt(QPoint(1, 1)) : QModelIndex();
        return top.isValid() ? top.row() : 0;
    }
    case CB_SETTOPINDEX:
        if (index < 0 || index >= count)
            return CB_ERR;
        if (combo->view())
            combo->view()->scrollTo(combo->model()->index(index, 0), QAbstractItemView::PositionAtTop);
        return 0;
    case CB_LIMITTEXT:
        if (edit)
            SendMessage(edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            combo->showPopup();
        else
            combo->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE: return combo->view() && combo->view()->isVisible();
    case CB_GETDROPPEDCONTROLRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out == nullptr)
            return CB_ERR;
        GetWindowRect(hwnd, out);
        out->bottom = out->top + std::max(st ? st->droppedHeight : 0, rec->Height());
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        if (combo->view())
            combo->view()->setMinimumWidth(static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case CB_GETDROPPEDWIDTH: return combo->view() ? std::max(combo->view()->minimumWidth(), rec->Width()) : rec->Width();
    case CB_SETEXTENDEDUI:
        if (st)
            st->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI: return st && st->extendedUI;
    case CB_SETEDITSEL:
        if (edit == nullptr)
            return CB_ERR;
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<short>(LOWORD(lParam)))),
            static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case CB_GETEDITSEL:
        if (edit == nullptr)
            return CB_ERR;
        return SendMessage(edit, EM_GETSEL, wParam, lParam);
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        if (edit)
            return SendMessage(edit, msg, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        // The edit takes the focus; its EN_SETFOCUS tells the parent.
        if (edit) {
            SetFocus(edit);
            return 0;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        if (edit)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
        if (Find(hwnd))
            NotifyParent(hwnd, CBN_KILLFOCUS);
        return Find(hwnd) ? DefWindowProc(hwnd, msg, wParam, lParam) : 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// -------------------------------------------------------------- list boxes
// A check list box's kind of check (0: a plain list box).
struct ListState : ControlState {
    UINT checkStyle = 0;
    bool dragList = false;  // MakeDragList
    bool dragging = false;
};

ListState& ListStateOf(HWND hwnd)
{
    if (ListState* st = StateOf<ListState>(hwnd))
        return *st;
    return CreateState<ListState>(hwnd);
}

void MakeCheckable(QListWidgetItem* item, UINT checkStyle)
{
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    if (checkStyle == BS_3STATE || checkStyle == BS_AUTO3STATE)
        flags |= Qt::ItemIsUserTristate;
    else
        flags &= ~Qt::ItemIsUserTristate;
    item->setFlags(flags);
    if (!item->data(Qt::CheckStateRole).isValid())
        item->setCheckState(Qt::Unchecked);
}

QListWidgetItem* NewListItem(HWND hwnd, const QString& text)
{
    auto* item = new QListWidgetItem(text);
    if (ListState* st = StateOf<ListState>(hwnd); st && st->checkStyle)
        MakeCheckable(item, st->checkStyle);
    return item;
}

std::vector<int> SelectedRows(QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

// A drag list's notification to its parent; its answer.
LRESULT SendDragList(HWND hwnd, UINT code)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || rec->parent == nullptr)
        return 0;
    static const UINT message = RegisterWindowMessage(DRAGLISTMSGSTRING);
    DRAGLISTINFO info{code, hwnd, {0, 0}};
    GetCursorPos(&info.ptCursor);
    return SendMessage(rec->parent->hwnd, message, static_cast<WPARAM>(rec->ctrlId), reinterpret_cast<LPARAM>(&info));
}

void EndDrag(HWND hwnd, UINT code)
{
    ListState* st = StateOf<ListState>(hwnd);
    if (st == nullptr || !st->dragging)
        return;
    st->dragging = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SendDragList(hwnd, code);
}

// The drag of a drag list's item: a press over an item offers a drag, the
// moves and the release while it lasts are the parent's, not the list's.
bool DragListInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    ListState* st = StateOf<ListState>(hwnd);
    if (st == nullptr || !st->dragList)
        return false;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        result = DefWindowProc(hwnd, msg, wParam, lParam);
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(hwnd, &pt);
        if (Find(hwnd) && LBItemFromPt(hwnd, pt, FALSE) >= 0 && SendDragList(hwnd, DL_BEGINDRAG)) {
            if ((st = StateOf<ListState>(hwnd)) != nullptr) {
                st->dragging = true;
                SetCapture(hwnd);
            }
        }
        return true;
    }
    case WM_MOUSEMOVE:
        if (!st->dragging)
            return false;
        {
            const LRESULT cursor = SendDragList(hwnd, DL_DRAGGING);
            if (cursor == DL_STOPCURSOR)
                SetCursor(LoadCursor(nullptr, IDC_NO));
            else if (cursor == DL_COPYCURSOR || cursor == DL_MOVECURSOR)
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        result = 0;
        return true;
    case WM_LBUTTONUP:
        if (!st->dragging)
            return false;
        EndDrag(hwnd, DL_DROPPED);
        result = Find(hwnd) ? DefWindowProc(hwnd, msg, wParam, lParam) : 0;
        return true;
    case WM_KEYDOWN:
        if (!st->dragging || wParam != VK_ESCAPE)
            return false;
        EndDrag(hwnd, DL_CANCELDRAG);
        result = 0;
        return true;
    default: return false;
    }
}

// Input reaches the list with its signals live, so the user's actions notify.
LRESULT ListInput(HWND hwnd, QListWidget* list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT r = 0; DragListInput(hwnd, msg, wParam, lParam, r))
        return r;
    if (msg != WM_KEYDOWN)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const std::vector<int> before = SelectedRows(list);
    const int caret = list->currentRow();
    const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
    WindowRecord* rec = Find(hwnd);
    if (rec && (rec->style & LBS_NOTIFY) && (SelectedRows(list) != before || list->currentRow() != caret))
        NotifyParent(hwnd, LBN_SELCHANGE);
    return r;
}

bool IsInputMessage(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
}

QWidget* MakeList(WindowRecord& rec, QWidget* parent)
{
    const std::uint32_t id = rec.id;
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode((rec.style & LBS_NOSEL)           ? QAbstractItemView::NoSelection
            : (rec.style & LBS_EXTENDEDSEL)                  ? QAbstractItemView::ExtendedSelection
            : (rec.style & LBS_MULTIPLESEL)                  ? QAbstractItemView::MultiSelection
                                                             : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    KeepScrollBarsInside(rec);
    InstallInputFilter(list->viewport(), rec);
    new ColourWatcher(list->viewport(), id, [](const WindowRecord&) -> UINT { return WM_CTLCOLORLISTBOX; });
    if (rec.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        list->setItemDelegate(new OwnerDrawDelegate(list, id, ODT_LISTBOX));
    // A check the user changed (a click on its box, the space bar).
    QObject::connect(list, &QListWidget::itemChanged, list, [id](QListWidgetItem*) {
        if (WindowRecord* r = FindById(id); r && StateOf<ListState>(r->hwnd) && StateOf<ListState>(r->hwnd)->checkStyle)
            NotifyParent(r->hwnd, CLBN_CHKCHANGE);
    });
    // Notifications of the user's choices, with LBS_NOTIFY as Windows wants it.
    QObject::connect(list, &QListWidget::itemPressed, list, [id](QListWidgetItem*) {
        if (WindowRecord* r = FindById(id); r && (r->style & LBS_NOTIFY))
            NotifyParent(r->hwnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [id](QListWidgetItem*) {
        if (WindowRecord* r = FindById(id); r && (r->style & LBS_NOTIFY))
            NotifyParent(r->hwnd, LBN_DBLCLK);
    });
    return list;
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    auto* list = rec ? qobject_cast<QListWidget*>(rec->client.data()) : nullptr;
    if (rec == nullptr || list == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const int count = list->count();
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto itemText = [list](int i) { return list->item(i)->text(); };
    const bool multi = (rec->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    if (IsInputMessage(msg))
        return ListInput(hwnd, list, msg, wParam, lParam);
    const QSignalBlocker block(list);
    switch (msg) {
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the drag is over.
        if (ListState* st = StateOf<ListState>(hwnd); st && st->dragging && reinterpret_cast<HWND>(lParam) != hwnd) {
            st->dragging = false;
            SendDragList(hwnd, DL_CANCELDRAG);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case LB_QEL_SETCHECKSTYLE: {
        ListState& st = ListStateOf(hwnd);
        st.checkStyle = static_cast<UINT>(wParam);
        // The list draws its own check boxes; an owner-draw template style
        // asks for nothing more.
        if (dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate()))
            list->setItemDelegate(new QStyledItemDelegate(list));
        for (int i = 0; i < count; ++i)
            MakeCheckable(list->item(i), st.checkStyle);
        return 0;
    }
    case LB_QEL_GETCHECK: {
        if (index < 0 || index >= count)
            return LB_ERR;
        const QVariant v = list->item(index)->data(Qt::CheckStateRole);
        const int state = v.isValid() ? v.toInt() : Qt::Unchecked;
        return state == Qt::Checked ? BST_CHECKED : state == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
    }
    case LB_QEL_SETCHECK:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->item(index)->setCheckState(lParam == BST_CHECKED ? Qt::Checked : lParam == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
        return 0;
    case LB_QEL_ENABLEITEM:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->item(index)->setFlags(lParam ? (list->item(index)->flags() | Qt::ItemIsEnabled) : (list->item(index)->flags() & ~Qt::ItemIsEnabled));
        return 0;
    case LB_QEL_ISITEMENABLED:
        return index >= 0 && index < count && (list->item(index)->flags() & Qt::ItemIsEnabled) ? TRUE : FALSE;
    case LB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out == nullptr || index < 0 || index >= count)
            return LB_ERR;
        const QRect r = list->visualItemRect(list->item(index));
        *out = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        const QPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const QModelIndex at = list->indexAt(pt);
        if (at.isValid())
            return MAKELRESULT(at.row(), 0);
        // Outside: the nearest item, with the high word set.
        return MAKELRESULT(count > 0 ? count - 1 : 0, 1);
    }
    case LB_SETITEMHEIGHT:
        if (auto* d = dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate()))
            d->SetHeight(LOWORD(lParam));
        else
            list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(LOWORD(lParam)));
        return 0;
    case LB_SELITEMRANGE: {
        if (!multi)
            return LB_ERR;
        const int first = std::max(0, static_cast<int>(LOWORD(lParam)));
        const int last = std::min(count - 1, static_cast<int>(HIWORD(lParam)));
        for (int i = first; i <= last; ++i)
            list->item(i)->setSelected(wParam != 0);
        return 0;
    }
    case LB_GETANCHORINDEX: return list->currentRow();
    case LB_SETANCHORINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        return 0;
    case LB_SETHORIZONTALEXTENT: list->setProperty("qelExtent", static_cast<int>(wParam)); return 0;
    case LB_GETHORIZONTALEXTENT: return list->property("qelExtent").toInt();
    case LB_SETTABSTOPS: return TRUE;
    case LB_SETCOLUMNWIDTH: return 0;
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(list, hwnd);
        return r;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
        list->setEnabled(wParam != 0);
        return 0;
    case LB_ADDSTRING: {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        int at = count;
        if (rec->style & LBS_SORT) {
            at = 0;
            while (at < count && CompareItems(list->item(at)->text(), text) <= 0)
                ++at;
        }
        list->insertItem(at, NewListItem(hwnd, text));
        return at;
    }
    case LB_INSERTSTRING: {
        const int at = (index < 0 || index > count) ? count : index;
        list->insertItem(at, NewListItem(hwnd, ToQString(reinterpret_cast<LPCTSTR>(lParam))));
        return at;
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= count)
            return LB_ERR;
        delete list->takeItem(index);
        return list->count();
    case LB_RESETCONTENT: list->clear(); return 0;
    case LB_GETCOUNT: return count;
    case LB_GETCURSEL: {
        if (multi)
            return list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    case LB_SETCURSEL:
        if (multi)
            return LB_ERR;
        list->clearSelection();
        if (index < 0 || index >= count)
            return index == -1 ? LB_ERR : LB_ERR;
        list->setCurrentRow(index);
        list->item(index)->setSelected(true);
        return index;
    case LB_GETSEL: return index >= 0 && index < count ? (list->item(index)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        const int which = static_cast<int>(lParam);
        if (!multi)
            return LB_ERR;
        if (which == -1) {
            for (int i = 0; i < count; ++i)
                list->item(i)->setSelected(wParam != 0);
            return 0;
        }
        if (which < 0 || which >= count)
            return LB_ERR;
        list->item(which)->setSelected(wParam != 0);
        return 0;
    }
    case LB_GETSELCOUNT: return multi ? static_cast<LRESULT>(list->selectedItems().size()) : LB_ERR;
    case LB_GETSELITEMS: {
        if (!multi)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int i = 0; i < count && n < index; ++i) {
            if (list->item(i)->isSelected())
                out[n++] = i;
        }
        return n;
    }
    case LB_GETTEXT: return index >= 0 && index < count ? CopyItem(list->item(index)->text(), lParam) : LB_ERR;
    case LB_GETTEXTLEN: return index >= 0 && index < count ? FromQString(list->item(index)->text()).GetLength() : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), msg == LB_FINDSTRINGEXACT, itemText);
        return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), false, itemText);
        if (found < 0 || multi)
            return LB_ERR;
        list->clearSelection();
        list->setCurrentRow(found);
        list->item(found)->setSelected(true);
        return found;
    }
    case LB_GETITEMDATA:
        return index >= 0 && index < count ? static_cast<LRESULT>(list->item(index)->data(Qt::UserRole).toLongLong()) : LB_ERR;
    case LB_SETITEMDATA:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->item(index)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(lParam)));
        return TRUE;
    case LB_GETTOPINDEX: {
        const QModelIndex top = list->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_SETCARETINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        return 0;
    case LB_GETCARETINDEX: return list->currentRow();
    case LB_GETITEMHEIGHT: return count > 0 ? list->visualItemRect(list->item(0)).height() : list->fontMetrics().height();
    case WM_SETFOCUS:
        if (rec->style & LBS_NOTIFY)
            NotifyParent(hwnd, LBN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        if (rec->style & LBS_NOTIFY)
            NotifyParent(hwnd, LBN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ---------------------------------------------------------------- statics
// An owner-drawn control drawn whole by its parent (WM_DRAWITEM).
void SendDrawWhole(WindowRecord& rec, UINT ctlType, HDC hdc, const RECT& rc, UINT state)
{
    if (rec.parent == nullptr)
        return;
    DRAWITEMSTRUCT dis{ctlType, static_cast<UINT>(rec.ctrlId), 0, ODA_DRAWENTIRE, state, rec.hwnd, hdc, rc, 0};
    SendMessage(rec.parent->hwnd, WM_DRAWITEM, static_cast<WPARAM>(rec.ctrlId), reinterpret_cast<LPARAM>(&dis));
}

bool IsGroupBox(const WindowRecord& rec)
{
    return ButtonKind(rec.style) == BS_GROUPBOX && rec.wndClass->name.CompareNoCase(L"BUTTON") == 0;
}

// Group boxes are drawn like statics: a frame with the text over its top edge.
void PaintGroupBox(HWND hwnd, HDC hdc, const RECT& client, const CString& text, HFONT font)
{
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    const int textTop = tm.tmHeight / 2;
    RECT frame{client.left, client.top + textTop, client.right, client.bottom};
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.IsEmpty())
        return;
    const CString shown = StripMnemonic(text);
    SIZE size{};
    GetTextExtentPoint32(hdc, shown.GetString(), shown.GetLength(), &size);
    RECT label{client.left + 8, client.top, client.left + 8 + size.cx + 4, client.top + tm.tmHeight};
    RECT inside = label;
    inside.left += 2;
    ExtTextOut(hdc, inside.left, inside.top, ETO_OPAQUE, &label, shown.GetString(), static_cast<UINT>(shown.GetLength()), nullptr);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        const DWORD type = rec->style & SS_TYPEMASK;
        HFONT oldFont = rec->font ? SelectObject(hdc, rec->font) : nullptr;
        // The parent picks the colours, as the program's skinned dialogs do.
        HBRUSH brush = nullptr;
        if (rec->parent) {
            SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
            brush = reinterpret_cast<HBRUSH>(SendMessage(rec->parent->hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
        }
        if (brush == nullptr)
            brush = GetSysColorBrush(COLOR_3DFACE);
        if (IsGroupBox(*rec)) {
            FillRect(hdc, &client, brush);
            PaintGroupBox(hwnd, hdc, client, rec->text, rec->font);
            // Only the frame and the caption are the group box's: the controls
            // inside it show through, whatever their order.
            TEXTMETRIC tm{};
            GetTextMetrics(hdc, &tm);
            if (rec->frame) {
                const QRect whole(0, 0, rec->Width(), rec->Height());
                const QRect inside = whole.adjusted(3, std::max<int>(tm.tmHeight, 3), -3, -3);
                rec->frame->setMask(inside.isValid() ? QRegion(whole).subtracted(QRegion(inside)) : QRegion(whole));
            }
        } else if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
            const int colour = type == SS_BLACKRECT ? COLOR_3DDKSHADOW : type == SS_GRAYRECT ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
            FillRect(hdc, &client, GetSysColorBrush(colour));
        } else if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME) {
            FillRect(hdc, &client, brush);
            const int colour = type == SS_BLACKFRAME ? COLOR_3DDKSHADOW : type == SS_GRAYFRAME ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
            FrameRect(hdc, &client, GetSysColorBrush(colour));
        } else if (type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
            FillRect(hdc, &client, brush);
            DrawEdge(hdc, &client, EDGE_ETCHED, type == SS_ETCHEDFRAME ? BF_RECT : type == SS_ETCHEDHORZ ? BF_TOP : BF_LEFT);
        } else if (type == SS_ICON || type == SS_BITMAP) {
            FillRect(hdc, &client, brush);
            const HANDLE image = GetProp(hwnd, L"QelStaticImage");
            if (type == SS_ICON && image)
                DrawIconEx(hdc, 0, 0, reinterpret_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
            else if (type == SS_BITMAP && image) {
                HDC mem = CreateCompatibleDC(hdc);
                HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(image));
                BITMAP bm{};
                GetObject(reinterpret_cast<HGDIOBJ>(image), sizeof bm, &bm);
                BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
                SelectObject(mem, old);
                DeleteDC(mem);
            }
        } else if (type == SS_OWNERDRAW) {
            SendDrawWhole(*rec, ODT_STATIC, hdc, client, IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED));
        } else {
            if ((GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0)
                FillRect(hdc, &client, brush);
            SetBkMode(hdc, TRANSPARENT);
            UINT format = DT_NOCLIP | DT_EXPANDTABS;
            if (type == SS_CENTER)
                format |= DT_CENTER | DT_WORDBREAK;
            else if (type == SS_RIGHT)
                format |= DT_RIGHT | DT_WORDBREAK;
            else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
                format |= DT_SINGLELINE;
            else
                format |= DT_WORDBREAK;
            if (rec->style & SS_CENTERIMAGE)
                format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
            if (rec->style & SS_NOPREFIX)
                format |= DT_NOPREFIX;
            const DWORD ellipsis = rec->style & SS_ELLIPSISMASK;
            if (ellipsis == SS_ENDELLIPSIS)
                format |= DT_END_ELLIPSIS;
            else if (ellipsis == SS_PATHELLIPSIS)
                format |= DT_PATH_ELLIPSIS;
            else if (ellipsis == SS_WORDELLIPSIS)
                format |= DT_WORD_ELLIPSIS;
            if (!IsWindowEnabled(hwnd))
                SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
            DrawText(hdc, rec->text.GetString(), rec->text.GetLength(), &client, format);
        }
        if (oldFont)
            SelectObject(hdc, oldFont);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
        // Statics let clicks through unless SS_NOTIFY asks for them.
        if ((rec->style & SS_NOTIFY) == 0 || IsGroupBox(*rec))
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (rec->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (rec->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        const HANDLE old = GetProp(hwnd, L"QelStaticImage");
        SetProp(hwnd, L"QelStaticImage", reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: return reinterpret_cast<LRESULT>(GetProp(hwnd, L"QelStaticImage"));
    case WM_NCDESTROY:
        RemoveProp(hwnd, L"QelStaticImage");
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ------------------------------------------------------ owner-drawn buttons
// BS_OWNERDRAW buttons are the platform's own windows: the parent draws them
// (WM_DRAWITEM) in every state; the button does the pressing and clicking.
struct OwnerButtonState : ControlState {
    bool down = false;      // drawn pressed
    bool tracking = false;  // the mouse button went down on it
    bool spaceDown = false;
};

OwnerButtonState& OwnerButtonOf(HWND hwnd)
{
    if (OwnerButtonState* st = StateOf<OwnerButtonState>(hwnd))
        return *st;
    return CreateState<OwnerButtonState>(hwnd);
}

void SetOwnerButtonDown(HWND hwnd, bool down)
{
    OwnerButtonState& st = OwnerButtonOf(hwnd);
    if (st.down == down)
        return;
    st.down = down;
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OwnerButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        const HFONT oldFont = rec->font ? SelectObject(hdc, rec->font) : nullptr;
        UINT state = 0;
        if (OwnerButtonOf(hwnd).down)
            state |= ODS_SELECTED;
        if (GetFocus() == hwnd)
            state |= ODS_FOCUS;
        if (!IsWindowEnabled(hwnd))
            state |= ODS_DISABLED;
        SendDrawWhole(*rec, ODT_BUTTON, hdc, client, state);
        if (oldFont)
            SelectObject(hdc, oldFont);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_LBUTTONDBLCLK:
        // A double click is one notification of its own, not a second click.
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (!Find(hwnd))
            return 0;
        SetCapture(hwnd);
        OwnerButtonOf(hwnd).tracking = true;
        SetOwnerButtonDown(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (OwnerButtonOf(hwnd).tracking) {
            RECT client;
            GetClientRect(hwnd, &client);
            const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            SetOwnerButtonDown(hwnd, PtInRect(&client, pt) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        OwnerButtonState& st = OwnerButtonOf(hwnd);
        if (!st.tracking)
            return 0;
        const bool click = st.down;
        st.tracking = false;
        SetOwnerButtonDown(hwnd, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (click && Find(hwnd))
            NotifyParent(hwnd, BN_CLICKED);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (OwnerButtonState* st = StateOf<OwnerButtonState>(hwnd); st && st->tracking) {
            st->tracking = false;
            SetOwnerButtonDown(hwnd, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            OwnerButtonOf(hwnd).spaceDown = true;
            SetOwnerButtonDown(hwnd, true);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && OwnerButtonOf(hwnd).spaceDown) {
            OwnerButtonOf(hwnd).spaceDown = false;
            SetOwnerButtonDown(hwnd, false);
            NotifyParent(hwnd, BN_CLICKED);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (msg == WM_KILLFOCUS) {
            OwnerButtonOf(hwnd).spaceDown = false;
            SetOwnerButtonDown(hwnd, false);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyIfAsked(hwnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case BM_GETSTATE: return (OwnerButtonOf(hwnd).down ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: SetOwnerButtonDown(hwnd, wParam != 0); return 0;
    case BM_GETCHECK: return BST_UNCHECKED;
    case BM_SETCHECK: return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            NotifyParent(hwnd, BN_CLICKED);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = (rec->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (lParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A button of the group box kind is painted like a static and takes no input.
LRESULT ButtonOrGroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    if (rec != nullptr && IsGroupBox(*rec))
        return StaticProc(hwnd, msg, wParam, lParam);
    if (rec != nullptr && !rec->toolkitClient && ButtonKind(rec->style) == BS_OWNERDRAW)
        return OwnerButtonProc(hwnd, msg, wParam, lParam);
    return ButtonProc(hwnd, msg, wParam, lParam);
}

} // namespace

HWND NotifyLockout() { return g_lockout; }
void SetNotifyLockout(HWND hWnd) { g_lockout = hWnd; }

void NotifyParent(HWND hCtl, WORD code)
{
    WindowRecord* rec = Find(hCtl);
    if (rec == nullptr || rec->parent == nullptr || !rec->created)
        return;
    const HWND parent = rec->parent->hwnd;
    if (parent == g_lockout)
        return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(rec->ctrlId), code), reinterpret_cast<LPARAM>(hCtl));
}

wchar_t MnemonicOf(const CString& text)
{
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
    }
    return 0;
}

CString StripMnemonic(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'&') {
            if (i + 1 < text.GetLength() && text[i + 1] == L'&')
                out += L'&';
            ++i;
            if (i < text.GetLength() && text[i - 1] == L'&' && text[i] != L'&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

void qel::gui::EnsureStandardControls()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    EnsureToolkit();
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));

    wc.lpfnWndProc = &StaticProc;
    wc.lpszClassName = L"STATIC";
    RegisterClassEx(&wc);

    // Group boxes are painted frames: BUTTON windows of that kind get no toolkit control.
    wc.lpfnWndProc = &ButtonOrGroupProc;
    wc.lpszClassName = L"BUTTON";
    RegisterToolkitClass(wc, [](WindowRecord& rec, QWidget* parent) -> QWidget* {
        if (ButtonKind(rec.style) == BS_GROUPBOX || ButtonKind(rec.style) == BS_OWNERDRAW)
            return nullptr;
        return MakeButton(rec, parent);
    });

    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpfnWndProc = &EditProc;
    wc.lpszClassName = L"EDIT";
    RegisterToolkitClass(wc, &MakeEdit);

    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpfnWndProc = &ComboProc;
    wc.lpszClassName = L"COMBOBOX";
    RegisterToolkitClass(wc, &MakeCombo);

    wc.lpfnWndProc = &ListProc;
    wc.lpszClassName = L"LISTBOX";
    RegisterToolkitClass(wc, &MakeList);
}

// ------------------------------------------------------- drag list boxes
BOOL MakeDragList(HWND hLB)
{
    WindowRecord* rec = Find(hLB);
    if (rec == nullptr || rec->wndClass == nullptr || rec->wndClass->name.CompareNoCase(L"LISTBOX") != 0)
        return FALSE;
    ListStateOf(hLB).dragList = true;
    return TRUE;
}

int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll)
{
    auto* list = Widget<QListWidget>(hLB);
    if (list == nullptr)
        return -1;
    ScreenToClient(hLB, &pt);
    RECT client;
    GetClientRect(hLB, &client);
    if (!PtInRect(&client, pt)) {
        // Just above or below the list: it scrolls toward the point.
        if (bAutoScroll && pt.x >= client.left && pt.x < client.right) {
            const int top = static_cast<int>(SendMessage(hLB, LB_GETTOPINDEX, 0, 0));
            if (pt.y < client.top && top > 0)
                SendMessage(hLB, LB_SETTOPINDEX, static_cast<WPARAM>(top - 1), 0);
            else if (pt.y >= client.bottom)
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 1);
        }
        return -1;
    }
    const QModelIndex at = list->indexAt(QPoint(pt.x, pt.y));
    return at.isValid() ? at.row() : -1;
}

void DrawInsert(HWND handParent, HWND hLB, int nItem)
{
    // The mark is an arrow in the parent, just left of the list, at the top
    // edge of the item.
    static std::map<HWND, RECT> shown;
    if (const auto it = shown.find(hLB); it != shown.end()) {
        InvalidateRect(handParent, &it->second, TRUE);
        shown.erase(it);
    }
    RECT item{};
    if (nItem < 0 || SendMessage(hLB, LB_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return;
    POINT at{0, item.top};
    ClientToScreen(hLB, &at);
    RECT window;
    GetWindowRect(hLB, &window);
    at.x = window.left;
    ScreenToClient(handParent, &at);
    const RECT mark{at.x - 9, at.y - 5, at.x - 1, at.y + 6};
    HDC hdc = GetDC(handParent);
    DrawArrowGlyph(hdc, mark, Arrow::Right, GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(handParent, hdc);
    shown[hLB] = mark;
}

