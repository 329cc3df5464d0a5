// The "BUTTON" control over the toolkit's buttons: push buttons, check
// boxes and radio buttons (their kinds, checks, groups and images). It sends
// BN_CLICKED, BN_DOUBLECLICKED, and with BS_NOTIFY BN_SETFOCUS and
// BN_KILLFOCUS. Group boxes are painted like statics (StaticControl.cpp),
// owner-drawn buttons are the platform's own windows (OwnerDrawButton.cpp).
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <algorithm>
#include <cwchar>
#include <type_traits>

namespace qel::gui::detail {
namespace {

// Check boxes and radio buttons take a click anywhere in their window, as on
// Windows, not only on their box and text.
template <typename Base> class WinButton : public Base {
public:
    // Keeps the window's id, not its record: each paint looks the record up again and copes with
    // finding none.
    WinButton(QWidget* parent, std::uint32_t id) : Base(parent), m_id(id) {}

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override
    {
        // The program's own painting comes first; when it has painted the button, nothing of the
        // toolkit's look may be drawn over it.
        if (PaintedByProgram(this, m_id))
            return;
        // Push buttons leave this branch out at compile time, since PaintWrapped knows only the
        // box and contents of check boxes and radio buttons.
        if constexpr (!std::is_same_v<Base, QPushButton>) {
            // BS_MULTILINE: the caption wraps at word breaks within the
            // width beside the box, at the top, bottom or (by default) the
            // middle of the height as BS_TOP and BS_BOTTOM say.
            const WindowRecord* rec = FindById(m_id);
            if (rec != nullptr && (rec->style & BS_MULTILINE) != 0) {
                // BS_VCENTER is BS_TOP and BS_BOTTOM together, so it serves as the mask for both.
                // Only one of the two bits set means top or bottom; neither or both mean the
                // middle.
                const DWORD vertical = rec->style & BS_VCENTER;
                PaintWrapped(vertical == BS_TOP      ? Qt::AlignTop
                             : vertical == BS_BOTTOM ? Qt::AlignBottom
                                                     : Qt::AlignVCenter);
                return;
            }
        }
        Base::paintEvent(event);
    }

private:
    void PaintWrapped(Qt::Alignment vertical)
    {
        constexpr bool isCheck = std::is_same_v<Base, QCheckBox>;
        QStylePainter painter(this);
        QStyleOptionButton option;
        this->initStyleOption(&option);
        const QString text = option.text;
        // The caption is taken out while the style draws the box, or the style would draw it too,
        // unwrapped, beneath the wrapped text painted afterwards.
        option.text.clear();
        painter.drawControl(isCheck ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, option);
        option.text = text;
        const QRect room = this->style()->subElementRect(
            isCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, this);
        this->style()->drawItemText(&painter, room, Qt::AlignLeft | vertical | Qt::TextWordWrap | Qt::TextShowMnemonic,
                                    option.palette, this->isEnabled(), text, QPalette::WindowText);
    }

    std::uint32_t m_id;
};

bool IsCheckKind(UINT kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The kinds that change their own check on a click. For the others the owner does it with
// BM_SETCHECK when BN_CLICKED arrives.
bool IsAutoKind(UINT kind) { return kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON; }

int CheckOf(QAbstractButton* b)
{
    // The partial state is tested first because a partially checked box also answers true to
    // isChecked.
    if (auto* check = qobject_cast<QCheckBox*>(b))
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : check->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(QAbstractButton* b, WPARAM state)
{
    // Setting a check from code must stay silent: with signals blocked, the toggled handler
    // connected in MakeButton does not run.
    const QSignalBlocker block(b);
    if (auto* check = qobject_cast<QCheckBox*>(b)) {
        check->setCheckState(state == BST_INDETERMINATE ? Qt::PartiallyChecked
                : state == BST_CHECKED                  ? Qt::Checked
                                                        : Qt::Unchecked);
        return;
    }
    // Buttons other than QCheckBox have two states, so BST_INDETERMINATE unchecks them, as does
    // every value but BST_CHECKED.
    b->setChecked(state == BST_CHECKED);
}

// The other radio buttons of a button's group (siblings between WS_GROUP marks).
std::vector<HWND> RadioGroupOf(HWND hwnd)
{
    // The result holds hwnd itself too, so callers must skip it. Without a parent, or when hwnd is
    // not among the parent's children, it is empty.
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
    // Walks back to the nearest sibling marked WS_GROUP, hwnd included, or to the first sibling if
    // none is marked. Then it runs forward to the next mark. With siblings A(group) B C D(group)
    // E, asking for C gives A, B and C.
    auto begin = self;
    while (begin != siblings.begin() && (GetWindowLongPtr(*begin, GWL_STYLE) & WS_GROUP) == 0)
        --begin;
    for (auto it = begin; it != siblings.end(); ++it) {
        // The starting sibling usually carries WS_GROUP itself, so its own mark must not end the
        // group.
        if (it != begin && (GetWindowLongPtr(*it, GWL_STYLE) & WS_GROUP))
            break;
        group.push_back(*it);
    }
    return group;
}

// Every click ends here, whether from the mouse, the keyboard or BM_CLICK: the toolkit's clicked
// signal leads to it. For an auto radio button it first settles the checks of the group, then it
// tells the parent.
void ButtonClicked(std::uint32_t id)
{
    WindowRecord* rec = FindById(id);
    if (rec == nullptr)
        return;
    // The handle, widget and kind are taken from the record before any message goes out. Handlers
    // run by those messages may destroy windows, so the record is not read after them.
    const HWND hwnd = rec->hwnd;
    auto* button = qobject_cast<QAbstractButton*>(rec->client.data());
    const UINT kind = ButtonKind(rec->style);
    if (button != nullptr && kind == BS_AUTORADIOBUTTON) {
        SetCheck(button, BST_CHECKED);
        for (HWND other : RadioGroupOf(hwnd)) {
            if (other == hwnd)
                continue;
            // A group can hold windows of other classes, whose low style bits mean something else,
            // so the class is compared before the kind. Plain radio buttons in the group are left
            // alone; their owner sets them.
            TCHAR cls[16] = {};
            GetClassName(other, cls, 16);
            if (std::wcscmp(cls, L"BUTTON") == 0 && ButtonKind(static_cast<DWORD>(GetWindowLongPtr(other, GWL_STYLE))) == BS_AUTORADIOBUTTON)
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    // Sent last, so a parent that reads the checks in its handler already sees the new choice.
    NotifyParent(hwnd, BN_CLICKED);
}

} // namespace

// The kind is a number in the low bits, not a set of flags, so it must be masked out and compared
// whole. Style 0x50010009 gives 9, BS_AUTORADIOBUTTON.
UINT ButtonKind(DWORD style) { return style & BS_TYPEMASK; }

// Picks the toolkit widget for the style and wires its signals to ButtonClicked and to repainting.
// The lambdas hold the window's id and look the record up when they run. Caption and enabled state
// are not set here; ButtonProc does that on WM_CREATE.
QWidget* MakeButton(WindowRecord& rec, QWidget* parent)
{
    const UINT kind = ButtonKind(rec.style);
    const std::uint32_t id = rec.id;
    QAbstractButton* button;
    // BS_PUSHLIKE has to be tested before the plain check and radio branches, which would
    // otherwise take these kinds and give them a box.
    if ((IsCheckKind(kind) || IsRadioKind(kind)) && (rec.style & BS_PUSHLIKE)) {
        // A check box or radio button that looks like a push button, down while checked.
        auto* push = new WinButton<QPushButton>(parent, id);
        // The toolkit makes push buttons in a dialog auto-default, which lets the focused one take
        // over Enter. Here only BS_DEFPUSHBUTTON and BM_SETSTYLE decide the default button.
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
        // Auto radio buttons go to the other branch although they are an auto kind: with the
        // toolkit's exclusion off, a click on a checked one would uncheck it. ButtonClicked checks
        // it again and clears the rest of the group.
        if (IsAutoKind(kind) && kind != BS_AUTORADIOBUTTON) {
            // The toolkit toggles auto check boxes itself.
            QObject::connect(button, &QAbstractButton::clicked, button, [id] { ButtonClicked(id); });
        } else {
            // Plain check boxes and radio buttons keep their state; the owner sets it.
            button->setCheckable(true);
            // The signal comes after the toolkit has toggled the button, so checked is the new
            // state and the opposite is put back. An unchecked BS_CHECKBOX arrives with true and
            // is set to BST_UNCHECKED before the parent hears of the click.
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
        WatchColours(button, id, [](const WindowRecord&) -> UINT { return WM_CTLCOLORSTATIC; });
    // Shared by the three state signals below. It invalidates through the window handle, so the
    // repaint takes the window's route, and does nothing once the record is gone.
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
    // Messages can come while the record has no button widget, before it is made or after it is
    // gone; they get the default handling.
    if (rec == nullptr || button == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const UINT kind = ButtonKind(rec->style);
    switch (msg) {
    case WM_CREATE:
        // The first point where the widget takes over the caption and WS_DISABLED from the record.
        button->setText(ToQString(rec->text));
        button->setEnabled((rec->style & WS_DISABLED) == 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        button->setText(ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        return r;
    }
    case WM_SETFONT: {
        // ApplyFont is given only the window, not the font in wParam, so the default handling has
        // to take the new font first.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(button, hwnd);
        return r;
    }
    // The dialog code tells a dialog which button is the default and which push buttons can become
    // it. Check boxes answer plain DLGC_BUTTON, so they are never made the default.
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
    // isCheckable lets in push buttons made checkable by BS_PUSHLIKE; an ordinary push button
    // answers 0.
    case BM_GETCHECK: return IsCheckKind(kind) || IsRadioKind(kind) || button->isCheckable() ? CheckOf(button) : 0;
    case BM_SETCHECK:
        if (IsCheckKind(kind) || IsRadioKind(kind) || button->isCheckable())
            SetCheck(button, wParam);
        return 0;
    // Check, pressed state and focus share one number: a checked button held down with the focus
    // gives 1 | 4 | 8 = 13.
    case BM_GETSTATE: return CheckOf(button) | (button->isDown() ? BST_PUSHED : 0) | (button->hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Changes only the pressed look; setDown emits no pressed, released or clicked signal, so
        // the parent is not notified.
        button->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        // click emits the same signal as a real click, so checks change and BN_CLICKED is sent by
        // the usual path.
        if (IsWindowEnabled(hwnd))
            button->click();
        return 0;
    case BM_SETSTYLE: {
        // Only the kind is replaced; the other style bits stay. Style 0x50010000 with wParam 1
        // becomes 0x50010001, and a push button then takes the default mark as well.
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
        // The parent may destroy the button while it handles the notification, so the handle is
        // looked up again before the default handling.
        if (IsRadioKind(kind) || !Find(hwnd))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case BM_SETIMAGE: {
        // Read before SetProp overwrites it: the answer is the previous handle of the same kind.
        // The handles stay the program's; the button only remembers them as window properties and
        // draws from a converted copy of the image.
        const HANDLE old = GetProp(hwnd, wParam == IMAGE_ICON ? L"QelButtonIcon" : L"QelButtonBitmap");
        const auto handle = reinterpret_cast<HANDLE>(lParam);
        SetProp(hwnd, wParam == IMAGE_ICON ? L"QelButtonIcon" : L"QelButtonBitmap", handle);
        // A button shows one image, so setting an icon forgets the bitmap and the other way round.
        // BM_GETIMAGE then answers null for the other kind.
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
        // Only the properties go with the window; the icon or bitmap itself is not destroyed.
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

} // namespace qel::gui::detail
