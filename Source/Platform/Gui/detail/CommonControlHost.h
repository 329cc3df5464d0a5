// Inside the common controls: what their window procedures share. Each
// control keeps its state in an object owned by a registry keyed by the
// window (freed at WM_NCDESTROY, so a destroyed control's handle finds
// nothing), sends its notifications through SendNotify, and paints with
// the platform's GDI functions. Only code under Source/Platform includes it.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace qel::gui::detail {

// ------------------------------------------------------------------ state
struct ControlState {
    virtual ~ControlState() = default;
    HWND hwnd = nullptr;
};

// Takes over the state of a control's window; a second call replaces it.
void AttachState(HWND hwnd, std::unique_ptr<ControlState> state);
ControlState* FindState(HWND hwnd);
// Frees the state (at WM_NCDESTROY).
void ReleaseState(HWND hwnd);
// A state of the class itself needs no search of the class tree.
template <typename T> T* StateOf(HWND hwnd)
{
    ControlState* state = FindState(hwnd);
    if (state != nullptr && &typeid(*state) == &typeid(T))
        return static_cast<T*>(state);
    return dynamic_cast<T*>(state);
}
template <typename T> T& CreateState(HWND hwnd)
{
    auto state = std::make_unique<T>();
    state->hwnd = hwnd;
    T& ref = *state;
    AttachState(hwnd, std::move(state));
    return ref;
}

// The start that a control's procedure shares with the others: its state is
// made at WM_NCCREATE and freed at WM_NCDESTROY. Answers the state, or
// nullptr when the message is dealt with already (*result is the answer).
template <typename T> T* EnterControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_NCCREATE)
        CreateState<T>(hwnd);
    T* s = msg == WM_NCCREATE ? nullptr : StateOf<T>(hwnd);
    if (s != nullptr && msg != WM_NCDESTROY)
        return s;
    if (msg == WM_NCDESTROY)
        ReleaseState(hwnd);
    *result = DefWindowProc(hwnd, msg, wParam, lParam);
    return nullptr;
}

// Sets the extended style bits that mask names (no mask: all of them), as
// the controls' SETEXTENDEDSTYLE messages do; answers the style before.
inline DWORD SetMaskedExStyle(DWORD& exStyle, DWORD mask, DWORD bits)
{
    if (mask == 0)
        mask = 0xFFFFFFFFu;
    const DWORD old = exStyle;
    exStyle = (old & ~mask) | (bits & mask);
    return old;
}

// A press takes the focus first. Taking it runs the focus messages, whose
// handlers may destroy the control: answers the control's state as it is
// then, nullptr when the control is gone.
template <typename T> T* TakeFocusOnPress(HWND hwnd)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    return StateOf<T>(hwnd);
}

// A press held on a part of a control (an arrow, a track) that the control
// repeats while it is held, first after 400 ms then every 80 ms, as a held
// key repeats. The control has the capture while the press lasts; the part
// shows pressed while the pointer is over it.
inline constexpr UINT_PTR kHeldPressTimer = 1;
template <typename Part> struct HeldPress {
    Part part = Part::None;
    bool over = false; // the pointer is over the pressed part

    void Start(HWND hwnd, Part pressed)
    {
        SetCapture(hwnd);
        part = pressed;
        over = true;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // After the press's first step.
    static void StartRepeating(HWND hwnd) { SetTimer(hwnd, kHeldPressTimer, 400, nullptr); }
    // The pointer moved onto the part at (Part::None: off the control).
    void Track(HWND hwnd, Part at)
    {
        const bool now = part != Part::None && at == part;
        if (now != over) {
            over = now;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
    }
    // At the timer: true when the press is to repeat now (repeating: it still
    // is held on a part that repeats); else the timer stops.
    static bool Tick(HWND hwnd, bool repeating)
    {
        if (!repeating) {
            KillTimer(hwnd, kHeldPressTimer);
            return false;
        }
        SetTimer(hwnd, kHeldPressTimer, 80, nullptr);
        return true;
    }
    // False when there was no press.
    bool End(HWND hwnd)
    {
        if (part == Part::None)
            return false;
        part = Part::None;
        over = false;
        KillTimer(hwnd, kHeldPressTimer);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    }
};

// What a control that paints all of itself answers alike: no background to
// erase, and a repaint when it is enabled or disabled, or given a font with
// the redraw flag. True when msg is one of those (*result is the answer).
inline bool HandleSelfPaintedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (msg) {
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        *result = 0;
        return true;
    case WM_SETFONT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        *result = 0;
        return true;
    default: return false;
    }
}

// The classes' window procedures, registered by EnsureCommonControls.
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DateTimeProc(HWND, UINT, WPARAM, LPARAM);
LRESULT IPAddressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);

// ----------------------------------------------------------- notifications
// Fills the header (hwndFrom, idFrom, code) and sends WM_NOTIFY to the
// control's parent; 0 when there is none.
LRESULT SendNotify(HWND hwndFrom, UINT code, NMHDR* hdr);
// A bare NMHDR notification (NM_SETFOCUS, NM_RETURN ...).
LRESULT SendSimpleNotify(HWND hwndFrom, UINT code);
// WM_COMMAND with the control's id and code to the parent.
void SendCommandNotify(HWND hwndFrom, WORD code);

// Custom draw: one stage of NM_CUSTOMDRAW; the answer, or CDRF_DODEFAULT
// without a parent.
template <typename CD> LRESULT SendCustomDraw(HWND hwnd, CD& cd, DWORD stage)
{
    NMCUSTOMDRAW& n = reinterpret_cast<NMCUSTOMDRAW&>(cd);
    n.dwDrawStage = stage;
    return SendNotify(hwnd, NM_CUSTOMDRAW, &n.hdr);
}

// ------------------------------------------------------------------- text
// The control's font (WM_GETFONT), else the default GUI font.
HFONT ControlFont(HWND hwnd);
// Height of the font's characters (tmHeight) and average width.
SIZE FontCellSize(HFONT font);
int TextWidth(HDC hdc, const CString& text);
inline bool IsCallbackText(LPCTSTR text) { return text == LPSTR_TEXTCALLBACK; }
// Copies text into a caller's buffer of cch characters (terminated, cut to
// fit); the number of characters copied.
int CopyTextOut(const CString& text, LPTSTR buffer, int cch);
CString TextOrEmpty(LPCTSTR text);
// Stores an item's text as a caller gives it: LPSTR_TEXTCALLBACK (the
// parent is asked for it at every use) or a copy.
template <typename Item> void StoreItemText(Item& item, LPCTSTR text)
{
    item.textCallback = IsCallbackText(text);
    item.text = TextOrEmpty(text);
}

// ---------------------------------------------------------------- drawing
void FillSolid(HDC hdc, const RECT& rc, COLORREF color);
void FrameSolid(HDC hdc, const RECT& rc, COLORREF color);
void DrawHLine(HDC hdc, int x1, int x2, int y, COLORREF color);
void DrawVLine(HDC hdc, int x, int y1, int y2, COLORREF color);
// The raised face of a push button (header items, arrows), sunken when pressed.
void DrawButtonFace(HDC hdc, const RECT& rc, bool pressed);
enum class Arrow { Up, Down, Left, Right };
// A filled triangle centred in rc.
void DrawArrowGlyph(HDC hdc, const RECT& rc, Arrow direction, COLORREF color, int size = 4);
// A 13x13 check box with its top-left at (x, y).
void DrawCheckBox(HDC hdc, int x, int y, bool checked, bool enabled);
constexpr int kCheckBoxSize = 13;
// Text in rc with the colours given (CLR_NONE background: transparent).
void DrawTextIn(HDC hdc, const CString& text, RECT rc, UINT format, COLORREF color, COLORREF background);
// The size of a list's images; 0 x 0 for no list.
inline SIZE ImageSize(HIMAGELIST list)
{
    int cx = 0, cy = 0;
    if (list == nullptr || !ImageList_GetIconSize(list, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

// A list of one image, width x height, that draw paints into a memory DC
// with font selected (the drag images of items); nullptr when it cannot.
HIMAGELIST DrawnImageList(int width, int height, HFONT font, const std::function<void(HDC)>& draw);

// Keeps a DC's font, colours and background mode and puts them back.
class DcKeeper {
public:
    explicit DcKeeper(HDC hdc) : m_hdc(hdc), m_saved(SaveDC(hdc)) {}
    ~DcKeeper() { RestoreDC(m_hdc, m_saved); }
    DcKeeper(const DcKeeper&) = delete;
    DcKeeper& operator=(const DcKeeper&) = delete;

private:
    HDC m_hdc;
    int m_saved;
};

// A control's WM_PAINT with the control's font selected into the DC. When it
// goes it puts the DC's state back, then ends the paint (in that order: the
// DC is not the control's after EndPaint).
class ControlPaint {
public:
    explicit ControlPaint(HWND hwnd) : hdc(BeginPaint(hwnd, &ps)), m_hwnd(hwnd), m_saved(SaveDC(hdc))
    {
        SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
        GetClientRect(hwnd, &client);
    }
    ~ControlPaint()
    {
        RestoreDC(hdc, m_saved);
        EndPaint(m_hwnd, &ps);
    }
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    PAINTSTRUCT ps{};
    const HDC hdc;
    RECT client{};

private:
    HWND m_hwnd;
    int m_saved;
};

// ---------------------------------------------------------------- sorting
// A stable merge sort of v by a comparator answering negative, zero or
// positive. It only moves elements and always makes O(n log n) calls, so a
// comparator that is not a strict weak order (inconsistent, random, or one
// that changes its mind) gives some order, never a crash or a hang.
template <typename T, typename Compare> void RobustSort(std::vector<T>& v, Compare compare)
{
    const std::size_t n = v.size();
    if (n < 2)
        return;
    std::vector<T> buffer(n);
    std::vector<T>* from = &v;
    std::vector<T>* to = &buffer;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t a = lo, b = mid, out = lo;
            if (mid < hi) {
                // Runs already in order (the right one starts no lower
                // than the left one ends) are copied as they are; runs
                // wholly the wrong way round (the right one ends below the
                // left one's start) change places. Each test is one call,
                // fewer than a merge makes.
                if (compare((*from)[mid], (*from)[mid - 1]) >= 0) {
                    std::copy(from->begin() + static_cast<std::ptrdiff_t>(lo),
                              from->begin() + static_cast<std::ptrdiff_t>(hi),
                              to->begin() + static_cast<std::ptrdiff_t>(lo));
                    continue;
                }
                if (compare((*from)[hi - 1], (*from)[lo]) < 0) {
                    const auto past = std::copy(from->begin() + static_cast<std::ptrdiff_t>(mid),
                                                from->begin() + static_cast<std::ptrdiff_t>(hi),
                                                to->begin() + static_cast<std::ptrdiff_t>(lo));
                    std::copy(from->begin() + static_cast<std::ptrdiff_t>(lo),
                              from->begin() + static_cast<std::ptrdiff_t>(mid), past);
                    continue;
                }
            }
            while (a < mid && b < hi)
                (*to)[out++] = compare((*from)[b], (*from)[a]) < 0 ? (*from)[b++] : (*from)[a++];
            while (a < mid)
                (*to)[out++] = (*from)[a++];
            while (b < hi)
                (*to)[out++] = (*from)[b++];
        }
        std::swap(from, to);
    }
    if (from != &v)
        v = std::move(*from);
}

// ------------------------------------------------------- in-place editing
// A single-line edit over a control's item (label editing). Enter ends it
// with the text, Escape without; losing the focus ends it with the text.
// onEnd runs once with the text (or with cancelled true) and must destroy
// the edit (DestroyInPlaceEdit) when it is done with it.
HWND CreateInPlaceEdit(HWND owner, const RECT& rc, const CString& text, HFONT font,
    std::function<void(HWND edit, bool cancelled)> onEnd);
void DestroyInPlaceEdit(HWND edit);
// Ends an edit as if it lost the focus (cancelled: as Escape).
void EndInPlaceEdit(HWND edit, bool cancelled);

// The header tells the list view that owns it of every change of its items
// (widths, order, insertions), whoever made it.
void SetHeaderChangeHandler(HWND header, std::function<void()> changed);

// Tool tips: the thread's tool tip control and the windows that enabled
// theirs (CWnd::EnableToolTips).
void RelayToolTipInput(const MSG& msg);

} // namespace qel::gui::detail

namespace qel::gui {
// Registers the common control classes (after the toolkit and the standard
// controls); idempotent. Every wrapper's creation calls it.
void EnsureCommonControls();
} // namespace qel::gui
