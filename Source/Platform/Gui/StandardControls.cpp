// The standard control classes that dialog templates name: "BUTTON",
// "EDIT", "COMBOBOX" and "LISTBOX" over toolkit controls, "STATIC" and the
// group box painted by the platform (they honour WM_CTLCOLORSTATIC the way
// the program's skinned dialogs expect). Each control has a file of its own
// (ButtonControl.cpp, OwnerDrawButton.cpp, EditControl.cpp over
// EditBackend.cpp, ComboBoxControl.cpp, ListBoxControl.cpp,
// StaticControl.cpp); this one registers the classes and holds what they
// share: parent notifications, text buffers, fonts and colours given to the
// toolkit controls, and owner-drawn items.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "Platform/Gui/detail/EditBackend.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace qel::gui::detail {
namespace {

HWND g_lockout = nullptr;

// The colours a control's parent picks for it (WM_CTLCOLOREDIT and the like)
// given to the toolkit control: text, background and the fill brush. The
// parent is asked whenever the control paints, as on Windows, but after the
// paint (a handler may change the colours, which repaints).
void AskParentColours(HWND hwnd, UINT msg, QWidget* widget)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || rec->parent == nullptr || widget == nullptr)
        return;
    // A DC to ask with, not to draw on: the control's picture is not taken.
    HDC hdc = NewWindowDc(*rec, DcState::KindClient, nullptr);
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
    // A multi-line edit draws its text with its own palette, not its
    // viewport's (which only fills the background): it takes the text
    // colour too, read-only or not.
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget->parentWidget()); text != nullptr && text->viewport() == widget) {
        QPalette own = text->palette();
        bool ownChanged = false;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            if (own.color(group, QPalette::Text) != textColour || own.color(group, QPalette::Base) != backColour) {
                own.setColor(group, QPalette::Text, textColour);
                own.setColor(group, QPalette::Base, backColour);
                ownChanged = true;
            }
        }
        if (ownChanged)
            text->setPalette(own);
    }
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

int CompareItems(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

void ApplyFont(QWidget* widget, HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || widget == nullptr)
        return;
    if (GdiFont* font = FontOf(rec->font))
        widget->setFont(font->font);
}

void WatchColours(QWidget* widget, std::uint32_t id, std::function<UINT(const WindowRecord&)> which)
{
    new ColourWatcher(widget, id, std::move(which));
}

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
        rec->defaultPainted = false;
        Deliver(*rec, WM_PAINT, 0, 0);
        rec = Find(hwnd);
    }
    // A class that leaves the painting to the control (its OnPaint calls
    // Default) shows the toolkit's drawing.
    if (rec != nullptr && rec->defaultPainted)
        return false;
    if (rec == nullptr || !rec->surface)
        return true;
    QPainter painter(widget);
    painter.drawImage(QPoint(0, 0), rec->surface->image,
        QRect(rec->rcClient.left, rec->rcClient.top, widget->width(), widget->height()));
    return true;
}

void KeepScrollBarsInside(WindowRecord& rec) { rec.style &= ~(WS_VSCROLL | WS_HSCROLL); }

// An invalidated toolkit control draws itself again (and asks its parent for
// its colours again), as a Windows control repaints at its WM_PAINT.
LRESULT RepaintToolkitControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
    if (WindowRecord* rec = Find(hwnd); rec && rec->client) {
        if (msg == WM_PAINT)
            rec->defaultPainted = true;
        rec->client->update();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(rec->client.data()))
            area->viewport()->update();
    }
    return r;
}

// ------------------------------------------------------------ owner drawing
// An owner-drawn item of a toolkit control (list box, combo box): the parent
// draws it with WM_DRAWITEM into a bitmap the size of the item, which the
// toolkit then shows.
QImage OwnerDrawnItem(HWND ctl, UINT ctlType, int item, UINT state, const QSize& size, bool field)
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

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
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

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    if (m_height < 0) {
        if (WindowRecord* rec = FindById(m_id))
            m_height = MeasuredHeight(rec->hwnd, m_type, 0, base.height());
    }
    return QSize(base.width(), m_height > 0 ? m_height : base.height());
}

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
    RegisterToolkitClass(wc, &MakeEditBackend);

    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpfnWndProc = &ComboProc;
    wc.lpszClassName = L"COMBOBOX";
    RegisterToolkitClass(wc, &MakeCombo);

    wc.lpfnWndProc = &ListProc;
    wc.lpszClassName = L"LISTBOX";
    RegisterToolkitClass(wc, &MakeList);
}
