// Inside the standard controls ("BUTTON", "EDIT", "COMBOBOX", "LISTBOX",
// "STATIC"): what their files share. Each control's window procedure lives
// in a file of its own; StandardControls.cpp registers the classes.
#pragma once

#include <QImage>
#include <QString>
#include <QStyledItemDelegate>

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/StdCtrl.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace qel::gui::detail {

// ---------------------------------------------------------------- messages
// BN_SETFOCUS and BN_KILLFOCUS only reach the parent with BS_NOTIFY.
void NotifyIfAsked(HWND hwnd, WORD code);
// Copies text into a WM_GETTEXT style buffer; the length copied.
LRESULT CopyOut(const QString& text, WPARAM size, LPARAM buffer);
// Copies an item's text into an LB_GETTEXT / CB_GETLBTEXT buffer (no size given).
LRESULT CopyItem(const QString& text, LPARAM buffer);

template <typename W> W* Widget(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    return rec ? qobject_cast<W*>(rec->client.data()) : nullptr;
}

// Items of list and combo boxes compare case folded (CBS_SORT, LBS_SORT).
int CompareItems(const QString& a, const QString& b);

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

// ------------------------------------------------------- toolkit controls
// The window's font (WM_SETFONT) given to its toolkit control.
void ApplyFont(QWidget* widget, HWND hwnd);
// The control's parent is asked for its colours (the message which names)
// after each whole paint of widget, and at its showing.
void WatchColours(QWidget* widget, std::uint32_t id, std::function<UINT(const WindowRecord&)> which);
// A control whose class in the program paints it shows that painting in
// place of the toolkit's; false when the control draws itself.
bool PaintedByProgram(QWidget* widget, std::uint32_t id);
// The scroll bars a list, combo or multi-line edit asks for with WS_VSCROLL
// and WS_HSCROLL are the toolkit control's own, not the window's.
void KeepScrollBarsInside(WindowRecord& rec);
// WM_PAINT of a toolkit control: it draws itself again.
LRESULT RepaintToolkitControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ----------------------------------------------------------- owner drawing
// An owner-drawn item of a list or combo box (field: the combo box's
// selection field), drawn by the parent with WM_DRAWITEM.
QImage OwnerDrawnItem(HWND ctl, UINT ctlType, int item, UINT state, const QSize& size, bool field = false);
// Items of owner-drawn list and combo boxes. The item's height is measured
// once, when first needed: by then the program's class has taken the
// control over and its MeasureItem answers.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, std::uint32_t id, UINT ctlType) : QStyledItemDelegate(parent), m_id(id), m_type(ctlType) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetHeight(int h) { m_height = h; }
    int Height() const { return m_height; }

private:
    std::uint32_t m_id;
    UINT m_type;
    mutable int m_height = -1;
};

// The WM_PAINT of a control the platform paints itself (statics, owner-drawn
// buttons): the window's font, when it has one, is selected while it lasts;
// it puts the DC's font back, then ends the paint.
class WindowFontPaint {
public:
    WindowFontPaint(HWND hwnd, HFONT font) : hdc(BeginPaint(hwnd, &ps)), m_hwnd(hwnd)
    {
        GetClientRect(hwnd, &client);
        m_oldFont = font ? SelectObject(hdc, font) : nullptr;
    }
    ~WindowFontPaint()
    {
        if (m_oldFont)
            SelectObject(hdc, m_oldFont);
        EndPaint(m_hwnd, &ps);
    }
    WindowFontPaint(const WindowFontPaint&) = delete;
    WindowFontPaint& operator=(const WindowFontPaint&) = delete;

    PAINTSTRUCT ps{};
    const HDC hdc;
    RECT client{};

private:
    HWND m_hwnd;
    HFONT m_oldFont = nullptr;
};

// ------------------------------------------------------------ the controls
UINT ButtonKind(DWORD style);
QWidget* MakeButton(WindowRecord& rec, QWidget* parent);
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// BS_OWNERDRAW buttons: the platform's own windows, drawn by the parent.
LRESULT OwnerButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The edit's toolkit control is made by MakeEditBackend (detail/EditBackend.h).
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

QWidget* MakeCombo(WindowRecord& rec, QWidget* parent);
LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The keys of a combo box's edit that work the list; false for an edit
// that is not a combo box's, or a key that is the edit's.
bool ComboEditKey(HWND edit, WPARAM vk, LPARAM lParam, bool sys);

QWidget* MakeList(WindowRecord& rec, QWidget* parent);
LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Statics, and buttons of the group box kind, which are painted like them.
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool IsGroupBox(const WindowRecord& rec);
// An owner-drawn control drawn whole by its parent (WM_DRAWITEM).
void SendDrawWhole(WindowRecord& rec, UINT ctlType, HDC hdc, const RECT& rc, UINT state);

} // namespace qel::gui::detail
