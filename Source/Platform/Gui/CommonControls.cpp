// What the common controls share: the registration of their classes, the
// registry of their state, notifications, fonts, the small drawings they
// have in common, and the in-place edit of label editing.
#include "Platform/Gui/detail/CommonControlHost.h"

#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/MonthCalCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <cwchar>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

// Maps the number IdOf gives for a window to the state it owns. The states sit behind unique_ptr,
// so growth of the table does not move them and the raw pointer kept in LastState stays good.
std::unordered_map<std::uint32_t, std::unique_ptr<ControlState>>& States()
{
    // Allocated once and left alive, so no destructor empties the table at exit while late window
    // messages may still look things up.
    static auto* states = new std::unordered_map<std::uint32_t, std::unique_ptr<ControlState>>;
    return *states;
}

// Takes a system colour index as background; a negative one gives a class with no brush.
void Register(LPCTSTR name, WNDPROC proc, UINT style, LPCTSTR cursor, int background)
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, cursor);
    // The window class convention is index plus one. COLOR_SCROLLBAR is 0, so without the addition
    // it would turn into a null brush.
    wc.hbrBackground = background < 0 ? nullptr : reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(background + 1));
    wc.lpszClassName = name;
    RegisterClassEx(&wc);
}

} // namespace

namespace {
// The state found last: a control's messages tend to come in runs. Every
// change of the table forgets it.
struct LastState {
    // A separate flag, so that no id value has to be set aside to mean "nothing cached".
    bool known = false;
    std::uint32_t id = 0;
    ControlState* state = nullptr;
};
LastState& Last()
{
    static LastState last;
    return last;
}
} // namespace

// Attaching to a window that already has a state destroys the old one, which is why the cached
// pointer is dropped first.
void AttachState(HWND hwnd, std::unique_ptr<ControlState> state)
{
    Last().known = false;
    States()[IdOf(hwnd)] = std::move(state);
}

// Returns a borrowed pointer, or null when the window has no state. It dangles once ReleaseState
// or another AttachState runs for that window.
ControlState* FindState(HWND hwnd)
{
    LastState& last = Last();
    const std::uint32_t id = IdOf(hwnd);
    if (last.known && last.id == id)
        return last.state;
    auto& states = States();
    const auto it = states.find(id);
    ControlState* found = it == states.end() ? nullptr : it->second.get();
    // A miss is not cached, so windows without a state go through the map each time.
    if (found != nullptr)
        last = {true, id, found};
    return found;
}

void ReleaseState(HWND hwnd)
{
    Last().known = false;
    auto& states = States();
    const auto it = states.find(IdOf(hwnd));
    if (it == states.end())
        return;
    // The state may still be on the stack of a handler further up; it goes
    // after the map no longer names it, so that nothing finds it half-gone.
    std::unique_ptr<ControlState> doomed = std::move(it->second);
    states.erase(it);
}

// hdr may be the head of a larger notification structure: the parent gets its address and can
// write answers into it. The three header fields are filled here, the rest is up to the caller.
// The parent's reply is returned, or 0 without a parent.
LRESULT SendNotify(HWND hwndFrom, UINT code, NMHDR* hdr)
{
    hdr->hwndFrom = hwndFrom;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwndFrom));
    hdr->code = code;
    const HWND parent = GetParent(hwndFrom);
    if (parent == nullptr)
        return 0;
    return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT SendSimpleNotify(HWND hwndFrom, UINT code)
{
    NMHDR hdr{};
    return SendNotify(hwndFrom, code, &hdr);
}

void SendCommandNotify(HWND hwndFrom, WORD code) { NotifyParent(hwndFrom, code); }

// A control that was never given a font answers WM_GETFONT with null and falls back to the stock
// font. Either way the caller does not own the result.
HFONT ControlFont(HWND hwnd)
{
    if (auto font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)))
        return font;
    return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Both sides are at least 1, even if the metrics cannot be read, so callers may divide by them.
SIZE FontCellSize(HFONT font)
{
    // A font keeps the metrics it was made with: the same a memory DC (one
    // logical unit a pixel) would give after selecting it.
    if (const GdiFont* made = FontOf(font))
        return SIZE{std::max<LONG>(1, made->tm.tmAveCharWidth), std::max<LONG>(1, made->tm.tmHeight)};
    HDC hdc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(font));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return SIZE{std::max<LONG>(1, tm.tmAveCharWidth), std::max<LONG>(1, tm.tmHeight)};
}

int TextWidth(HDC hdc, const CString& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(hdc, text.GetString(), text.GetLength(), &size);
    return size.cx;
}

// Returns the characters copied, without the terminator. With 10 characters of text and cch 8, n
// is 7 and the zero goes to buffer[7]; cch 1 writes just the zero.
int CopyTextOut(const CString& text, LPTSTR buffer, int cch)
{
    // The callback marker is a special pointer value, not memory, and must not be written through.
    if (buffer == nullptr || IsCallbackText(buffer) || cch <= 0)
        return 0;
    const int n = std::min(text.GetLength(), cch - 1);
    std::wmemcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

CString TextOrEmpty(LPCTSTR text)
{
    if (text == nullptr || IsCallbackText(text))
        return CString();
    return CString(text);
}

// ------------------------------------------------------------------ drawing
void FillSolid(HDC hdc, const RECT& rc, COLORREF color)
{
    // The line helpers below inherit this: a line whose end is not past its start draws nothing.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const COLORREF old = SetBkColor(hdc, color);
    // With ETO_OPAQUE and no text this fills the rectangle in the background colour, so there is
    // no brush to create and delete.
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkColor(hdc, old);
}

void FrameSolid(HDC hdc, const RECT& rc, COLORREF color)
{
    FillSolid(hdc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, color);
    FillSolid(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, color);
    FillSolid(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, color);
    FillSolid(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, color);
}

// The end coordinate is exclusive: x1 = 2, x2 = 5 paints pixels 2, 3 and 4.
void DrawHLine(HDC hdc, int x1, int x2, int y, COLORREF color) { FillSolid(hdc, RECT{x1, y, x2, y + 1}, color); }
void DrawVLine(HDC hdc, int x, int y1, int y2, COLORREF color) { FillSolid(hdc, RECT{x, y1, x + 1, y2}, color); }

void DrawButtonFace(HDC hdc, const RECT& rc, bool pressed)
{
    FillSolid(hdc, rc, GetSysColor(COLOR_BTNFACE));
    RECT edge = rc;
    DrawEdge(hdc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

// The base is 2 * size - 1 pixels wide and each step loses one pixel per side. For size 4, Down,
// centred on (10, 10): k = 0 paints x 7 to 13 at y 8, and k = 3 paints x 10 at y 11.
void DrawArrowGlyph(HDC hdc, const RECT& rc, Arrow direction, COLORREF color, int size)
{
    const int cx = (rc.left + rc.right) / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    // Rows (or columns) of the triangle, widest first at the base.
    for (int k = 0; k < size; ++k) {
        const int half = size - 1 - k;
        switch (direction) {
        case Arrow::Up: DrawHLine(hdc, cx - half, cx + half + 1, cy + size / 2 - k, color); break;
        case Arrow::Down: DrawHLine(hdc, cx - half, cx + half + 1, cy - size / 2 + k, color); break;
        case Arrow::Left: DrawVLine(hdc, cx + size / 2 - k, cy - half, cy + half + 1, color); break;
        case Arrow::Right: DrawVLine(hdc, cx - size / 2 + k, cy - half, cy + half + 1, color); break;
        }
    }
}

void DrawCheckBox(HDC hdc, int x, int y, bool checked, bool enabled)
{
    const RECT box{x, y, x + kCheckBoxSize, y + kCheckBoxSize};
    FillSolid(hdc, box, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    FrameSolid(hdc, box, GetSysColor(COLOR_BTNSHADOW));
    if (!checked)
        return;
    // A tick of three-pixel strokes: down to the lower left, then up to the right.
    const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    for (int k = 0; k < 7; ++k) {
        const int px = x + 3 + k;
        // The top of the stroke goes y+5, y+6, y+7 for k = 0 to 2, then climbs from y+6 at k = 3
        // to y+3 at k = 6.
        const int py = k < 3 ? y + 5 + k : y + 7 - (k - 2);
        DrawVLine(hdc, px, py, py + 3, ink);
    }
}

// CLR_NONE as background leaves what is behind the text visible. rc is a copy because DrawText may
// write to it with some formats.
void DrawTextIn(HDC hdc, const CString& text, RECT rc, UINT format, COLORREF color, COLORREF background)
{
    const COLORREF oldColor = SetTextColor(hdc, color);
    int oldMode;
    COLORREF oldBk = 0;
    if (background == CLR_NONE) {
        oldMode = SetBkMode(hdc, TRANSPARENT);
    } else {
        oldMode = SetBkMode(hdc, OPAQUE);
        oldBk = SetBkColor(hdc, background);
    }
    DrawText(hdc, text.GetString(), text.GetLength(), &rc, format);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    if (background != CLR_NONE)
        SetBkColor(hdc, oldBk);
}

// Paints one picture through draw and wraps it in an image list the caller owns, or returns null
// on failure. Nothing clears the bitmap first, so draw has to cover all of it.
HIMAGELIST DrawnImageList(int width, int height, HFONT font, const std::function<void(HDC)>& draw)
{
    width = std::max(1, width);
    height = std::max(1, height);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ oldBitmap = SelectObject(mem, reinterpret_cast<HGDIOBJ>(bitmap));
    const HGDIOBJ oldFont = SelectObject(mem, reinterpret_cast<HGDIOBJ>(font));
    draw(mem);
    SelectObject(mem, oldFont);
    // The bitmap has to leave the DC before ImageList_Add can use it.
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32, 1, 0);
    if (list != nullptr && ImageList_Add(list, bitmap, nullptr) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    // The list took its own copy of the pixels, so the bitmap goes whether or not the add worked.
    DeleteObject(bitmap);
    return list;
}

// ------------------------------------------------------- in-place editing
namespace {

// One record per live edit, made by CreateInPlaceEdit and erased on WM_NCDESTROY.
struct InPlaceEdit {
    WNDPROC previous = nullptr;
    std::function<void(HWND, bool)> onEnd;
    bool ended = false;
};

std::unordered_map<std::uint32_t, InPlaceEdit>& Edits()
{
    static auto* edits = new std::unordered_map<std::uint32_t, InPlaceEdit>;
    return *edits;
}

// Runs the end callback at most once per edit, whichever of Enter, Escape, focus loss or
// EndInPlaceEdit comes first.
void FinishEdit(HWND edit, bool cancelled)
{
    auto& edits = Edits();
    const auto it = edits.find(IdOf(edit));
    if (it == edits.end() || it->second.ended)
        return;
    // Set before the callback: destroying the edit there can take its focus, and WM_KILLFOCUS then
    // comes back into this function.
    it->second.ended = true;
    // The callback destroys the edit; keep it out of the map's way.
    auto onEnd = std::move(it->second.onEnd);
    // From here on the map entry may be gone, so the iterator is not used again.
    if (onEnd)
        onEnd(edit, cancelled);
}

LRESULT InPlaceEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& edits = Edits();
    const auto it = edits.find(IdOf(hwnd));
    if (it == edits.end())
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Copied out, since handling the message can erase the record.
    const WNDPROC previous = it->second.previous;
    switch (msg) {
    case WM_GETDLGCODE:
        // Without this flag a dialog would take Enter and Escape for its default and cancel
        // buttons.
        return CallWindowProc(previous, hwnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            FinishEdit(hwnd, wParam == VK_ESCAPE);
            // The edit may no longer exist here, so the key is not passed on to its former
            // procedure.
            return 0;
        }
        break;
    case WM_CHAR:
        // The end keys leave no character behind (no beep, no line break).
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The former procedure runs first, while the window still exists. Losing the focus then
        // counts as accepting the text, not as cancelling.
        const LRESULT r = CallWindowProc(previous, hwnd, msg, wParam, lParam);
        FinishEdit(hwnd, false);
        return r;
    }
    case WM_NCDESTROY: {
        const LRESULT r = CallWindowProc(previous, hwnd, msg, wParam, lParam);
        Edits().erase(IdOf(hwnd));
        return r;
    }
    default: break;
    }
    return CallWindowProc(previous, hwnd, msg, wParam, lParam);
}

} // namespace

// The edit is created without WS_VISIBLE, so showing it and giving it the focus is left to the
// caller. Returns null if creation fails, and onEnd is then never called.
HWND CreateInPlaceEdit(HWND owner, const RECT& rc, const CString& text, HFONT font,
    std::function<void(HWND, bool)> onEnd)
{
    EnsureStandardControls();
    HWND edit = CreateWindowEx(0, L"EDIT", text.GetString(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT,
        rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, owner, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    if (edit == nullptr)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The record has to be in the map before the procedure is swapped, as InPlaceEditProc sends
    // windows it cannot find to DefWindowProc.
    InPlaceEdit& state = Edits()[IdOf(edit)];
    state.onEnd = std::move(onEnd);
    state.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InPlaceEditProc)));
    // Selects the whole text, so that typing replaces it.
    SendMessage(edit, EM_SETSEL, 0, -1);
    return edit;
}

// Removes the edit without reporting an end. Marking it ended first keeps the focus loss during
// destruction from running the callback. It may be called from inside the callback too.
void DestroyInPlaceEdit(HWND edit)
{
    auto& edits = Edits();
    if (auto it = edits.find(IdOf(edit)); it != edits.end())
        it->second.ended = true;
    if (IsWindow(edit))
        DestroyWindow(edit);
}

void EndInPlaceEdit(HWND edit, bool cancelled) { FinishEdit(edit, cancelled); }

} // namespace qel::gui::detail

using namespace qel::gui::detail;

namespace qel::gui {
void EnsureCommonControls()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a nested call returns at once instead of registering everything
    // again.
    done = true;
    EnsureToolkit();
    EnsureStandardControls();
    Register(WC_LISTVIEW, &ListViewProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW);
    Register(WC_HEADER, &HeaderProc, CS_DBLCLKS, IDC_ARROW, COLOR_BTNFACE);
    Register(WC_TREEVIEW, &TreeViewProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW);
    Register(WC_TABCONTROL, &TabControlProc, CS_DBLCLKS, IDC_ARROW, COLOR_BTNFACE);
    // Classes without CS_DBLCLKS get the second of two fast clicks as another button-down, which
    // suits repeated stepping.
    Register(UPDOWN_CLASS, &UpDownProc, 0, IDC_ARROW, COLOR_BTNFACE);
    Register(PROGRESS_CLASS, &ProgressProc, 0, IDC_ARROW, COLOR_BTNFACE);
    Register(TRACKBAR_CLASS, &TrackBarProc, 0, IDC_ARROW, COLOR_BTNFACE);
    Register(DATETIMEPICK_CLASS, &DateTimeProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW);
    Register(WC_IPADDRESS, &IPAddressProc, CS_DBLCLKS, IDC_IBEAM, COLOR_WINDOW);
    Register(TOOLTIPS_CLASS, &ToolTipProc, CS_SAVEBITS, IDC_ARROW, COLOR_INFOBK);
    Register(WC_SCROLLBAR, &ScrollBarProc, CS_DBLCLKS, IDC_ARROW, COLOR_SCROLLBAR);
    EnsureMonthCalClass();
    EnsureHotKeyClass();
}
} // namespace qel::gui

void InitCommonControls() { qel::gui::EnsureCommonControls(); }

// Just the structure size is checked. The requested class flags are not read: all the classes are
// registered at once.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    if (picce == nullptr || picce->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    qel::gui::EnsureCommonControls();
    return TRUE;
}
