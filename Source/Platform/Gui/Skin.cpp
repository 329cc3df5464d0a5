// The skin and the frame procedure of top-level windows.
//
// Every top-level window gets, below its own window procedure (where the
// class library's default goes), the frame procedure: it paints the menu bar
// and opens its pop-ups (a click on HTMENU, Alt and a mnemonic), and with the
// skin applied paints the whole frame in the skin's colours. Everything else
// passes to the procedure that was there (the platform's default).
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "Platform/Gui/Skin.h"

#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <array>
#include <cwctype>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

// The skin's colours ("QelGray"): dark faces, light text, blue selection.
const std::array<COLORREF, COLOR_MENUBAR + 1> kSkinColours = {
    RGB(0x3C, 0x3C, 0x3C), // COLOR_SCROLLBAR
    RGB(0x10, 0x10, 0x10), // COLOR_BACKGROUND
    RGB(0x3C, 0x3C, 0x3C), // COLOR_ACTIVECAPTION
    RGB(0x26, 0x26, 0x26), // COLOR_INACTIVECAPTION
    RGB(0x2D, 0x2D, 0x2D), // COLOR_MENU
    RGB(0x18, 0x18, 0x18), // COLOR_WINDOW
    RGB(0x18, 0x18, 0x18), // COLOR_WINDOWFRAME
    RGB(0xE6, 0xE6, 0xE6), // COLOR_MENUTEXT
    RGB(0xE6, 0xE6, 0xE6), // COLOR_WINDOWTEXT
    RGB(0xE6, 0xE6, 0xE6), // COLOR_CAPTIONTEXT
    RGB(0x2D, 0x2D, 0x2D), // COLOR_ACTIVEBORDER
    RGB(0x2D, 0x2D, 0x2D), // COLOR_INACTIVEBORDER
    RGB(0x18, 0x18, 0x18), // COLOR_APPWORKSPACE
    RGB(0x00, 0x72, 0xC6), // COLOR_HIGHLIGHT
    RGB(0xFF, 0xFF, 0xFF), // COLOR_HIGHLIGHTTEXT
    RGB(0x2D, 0x2D, 0x2D), // COLOR_BTNFACE
    RGB(0x18, 0x18, 0x18), // COLOR_BTNSHADOW
    RGB(0x73, 0x73, 0x73), // COLOR_GRAYTEXT
    RGB(0xE6, 0xE6, 0xE6), // COLOR_BTNTEXT
    RGB(0x8C, 0x8C, 0x8C), // COLOR_INACTIVECAPTIONTEXT
    RGB(0x5C, 0x5C, 0x5C), // COLOR_BTNHIGHLIGHT
    RGB(0x10, 0x10, 0x10), // COLOR_3DDKSHADOW
    RGB(0x46, 0x46, 0x46), // COLOR_3DLIGHT
    RGB(0xE6, 0xE6, 0xE6), // COLOR_INFOTEXT
    RGB(0x2D, 0x2D, 0x2D), // COLOR_INFOBK
    RGB(0x00, 0x00, 0x00), // (unused index 25)
    RGB(0x40, 0xA0, 0xFF), // COLOR_HOTLIGHT
    RGB(0x3C, 0x3C, 0x3C), // COLOR_GRADIENTACTIVECAPTION
    RGB(0x26, 0x26, 0x26), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0x00, 0x72, 0xC6), // COLOR_MENUHILIGHT
    RGB(0x2D, 0x2D, 0x2D), // COLOR_MENUBAR
};
// The outermost ring of a skinned frame.
constexpr COLORREF kOuterRing = RGB(0x18, 0x18, 0x18);
// Fill behind a pressed minimise or maximise button. The close button has a red of its own in
// SkinNcPaint.
constexpr COLORREF kPressed = RGB(0x5C, 0x5C, 0x5C);

// FrameProc reads this at each WM_NCPAINT, so a change shows in the frame at the next non-client
// paint, which RepaintAll asks for.
bool g_skin = false;
// The colours from before the skin. They are saved only while g_skin is false, so applying the
// skin twice does not store its own colours as the classic ones.
std::array<COLORREF, COLOR_MENUBAR + 1> g_classic{};
// The name and not the pointer is kept, because QApplication::setStyle deletes the style it
// replaces. RemoveSkin creates a new one from the name.
QString g_classicStyle;
QPalette g_classicPalette;

// Window id to the procedure that FrameProc displaced. Subclass adds an entry and WM_NCDESTROY
// erases it. The map is made on first use, so it works during static initialisation, and it is
// never deleted, so windows destroyed late in shutdown still find it.
std::unordered_map<std::uint32_t, WNDPROC>& Originals()
{
    static auto* originals = new std::unordered_map<std::uint32_t, WNDPROC>;
    return *originals;
}

LRESULT FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The order of the tests matters because WS_CAPTION is WS_BORDER and WS_DLGFRAME together. A
// resizable captioned window carries all three styles and must get the thick width, and a fixed
// one the dialog width. Only a window with the bare border reaches the last test.
int FrameWidthOf(const WindowRecord& rec)
{
    if (rec.style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((rec.style & WS_DLGFRAME) || (rec.exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (rec.style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// ---------------------------------------------------------------- menu bar
struct MenuBarLayout {
    // All rectangles count from the window's top left corner, not the client area's. rects[i]
    // belongs to items[i], and an empty bar means that the window has no menu bar.
    RECT bar{0, 0, 0, 0};
    std::vector<MenuBarItem> items;
    std::vector<RECT> rects;
};

HFONT MenuFont() { return StockFont(DEFAULT_GUI_FONT); }

// Painting, the mouse click and the mnemonic search each call this afresh. Nothing is cached, so
// they agree on the titles even after the menu or the window's size has changed.
MenuBarLayout LayoutMenuBar(const WindowRecord& rec)
{
    MenuBarLayout layout;
    if (rec.IsChild() || rec.menuBarHeight <= 0 || !IsMenu(rec.menu))
        return layout;
    const int frame = FrameWidthOf(rec);
    const RECT cap = CaptionRect(rec);
    // The caption is painted one row past cap.bottom, so the bar starts below that row: with
    // cap.bottom at 22, row 22 is still caption and the bar begins at 23. Without a caption it
    // begins right inside the frame.
    const int top = IsRectEmpty(&cap) ? frame : cap.bottom + 1;
    layout.bar = RECT{frame, top, rec.Width() - frame, top + rec.menuBarHeight};
    layout.items = MenuBarItems(rec.menu);
    // A memory DC is enough to measure text. It needs the same font as PaintMenuBar, or the titles
    // would not fit their rectangles.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(dc, MenuFont());
    int x = layout.bar.left;
    for (const MenuBarItem& item : layout.items) {
        // The text is measured without its mnemonic mark, since DrawText shows an ampersand as an
        // underline and not as a character.
        const CString shown = StripMnemonic(item.text);
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, shown.GetString(), shown.GetLength(), &size);
        // 8 pixels of room on each side of the centred text. A 30 pixel text starting at x = 4
        // takes 4 to 50, and the next title starts at 50.
        const int width = size.cx + 16;
        // A title that runs past the bar is cut at the bar's right edge. One that starts at or
        // beyond that edge gets an empty rectangle, which PtInRect never matches.
        layout.rects.push_back(RECT{x, layout.bar.top, std::min<LONG>(x + width, layout.bar.right), layout.bar.bottom});
        x += width;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return layout;
}

// Expects a DC whose origin is the window's corner. It serves both the skinned frame and the
// classic one, as its colours come from the current system colours.
void PaintMenuBar(WindowRecord& rec, HDC hdc)
{
    const MenuBarLayout layout = LayoutMenuBar(rec);
    if (IsRectEmpty(&layout.bar))
        return;
    FillRect(hdc, &layout.bar, GetSysColorBrush(COLOR_MENUBAR));
    HFONT old = SelectObject(hdc, MenuFont());
    SetBkMode(hdc, TRANSPARENT);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const MenuBarItem& item = layout.items[i];
        // A copy, because DrawText takes a rectangle it may write to and the layout is const.
        RECT r = layout.rects[i];
        // MF_DISABLED alone also gives the grey text, which matches TrackItem, where such an item
        // opens no menu.
        SetTextColor(hdc, GetSysColor((item.state & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        DrawText(hdc, item.text.GetString(), item.text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(hdc, old);
}

// Used without the skin, after the default has painted the classic frame. It takes a DC of its own
// because WM_NCPAINT's default has finished with its own by then.
void PaintMenuBarOnly(WindowRecord& rec)
{
    const MenuBarLayout layout = LayoutMenuBar(rec);
    if (IsRectEmpty(&layout.bar))
        return;
    // QRegion wants a width and a height where RECT has edges: left 4, top 23, right 196, bottom
    // 42 becomes (4, 23, 192, 19).
    const QRegion area(layout.bar.left, layout.bar.top, layout.bar.right - layout.bar.left, layout.bar.bottom - layout.bar.top);
    HDC hdc = NewWindowDc(rec, DcState::KindWindow, &area);
    if (hdc == nullptr)
        return;
    PaintMenuBar(rec, hdc);
    FreeDc(hdc);
}

// Runs the menu loop from the given title and returns when it has ended. TrackMenuBarItem answers
// the index of the title to open next, and an index outside the bar ends the loop.
void TrackItem(HWND hWnd, const MenuBarLayout& layout, std::size_t index)
{
    if (index >= layout.rects.size())
        return;
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return;
    const RECT window = WindowRectOnScreen(*rec);
    // The layout counts from the window's corner, while the tracking works on the screen, so a
    // shifted copy is made once for the whole loop.
    std::vector<RECT> titles = layout.rects;
    for (RECT& title : titles)
        OffsetRect(&title, window.left, window.top);
    // The open menu hands over to the next one (arrow keys, the pointer
    // on another title) until one ends the menu loop.
    // An arrow key passes over titles that open no menu; the pointer on
    // one ends the loop.
    const int count = static_cast<int>(titles.size());
    // True for an item that has a pop-up and is neither greyed nor disabled. A plain command on
    // the bar therefore counts as opening nothing.
    const auto opensMenu = [&](int i) {
        const UINT state = layout.items[static_cast<std::size_t>(i)].state;
        return (state & MF_POPUP) != 0 && (state & (MF_GRAYED | MF_DISABLED)) == 0;
    };
    // The limit of 1000 turns ends the loop even if TrackMenuBarItem keeps naming a next title.
    for (int current = static_cast<int>(index), turns = 0; current >= 0 && current < count && turns < 1000; ++turns) {
        // The window may have been destroyed while the previous menu was open, so its handle is
        // tested before each new one.
        if (!IsWindow(hWnd))
            return;
        int next = TrackMenuBarItem(hWnd, current, titles[static_cast<std::size_t>(current)], titles);
        if (next < 0 || next >= count)
            return;
        // Works out the direction from the two indices. With 4 titles, 3 to 0 gives step 1, and 0
        // to 3 gives step 3, which is one back modulo 4. A jump to a title that is not a neighbour
        // gives 0, and then nothing is skipped.
        const int step = next == (current + 1) % count ? 1 : next == (current + count - 1) % count ? count - 1 : 0;
        // With step 1 and title 1 greyed, a move from 0 to 1 goes on to 2. The count of skipped
        // titles stops the search when no title opens a menu.
        for (int skipped = 0; !opensMenu(next) && step != 0 && skipped < count; ++skipped)
            next = (next + step) % count;
        if (!opensMenu(next))
            return;
        current = next;
    }
}

// ------------------------------------------------------------ skinned frame
void DrawGlyph(HDC hdc, const RECT& box, int which, bool maximized, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HPEN old = SelectObject(hdc, pen);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // Half the glyph's size, at least 3. A box of 18 by 16 gives 16 / 2 - 3 = 5, so the glyph
    // spans 11 pixels around the centre.
    const int s = std::max<int>(3, std::min(box.right - box.left, box.bottom - box.top) / 2 - 3);
    if (which == HTCLOSE) {
        // LineTo leaves out the end point, so each stroke reaches one further.
        MoveToEx(hdc, cx - s, cy - s, nullptr);
        LineTo(hdc, cx + s + 1, cy + s + 1);
        MoveToEx(hdc, cx + s, cy - s, nullptr);
        LineTo(hdc, cx - s - 1, cy + s + 1);
    } else if (which == HTMINBUTTON) {
        MoveToEx(hdc, cx - s, cy + s, nullptr);
        LineTo(hdc, cx + s + 1, cy + s);
    } else if (!maximized) {
        // The hollow brush keeps Rectangle from filling the inside, so the caption or the pressed
        // colour shows through. It is a stock object and is not deleted.
        HBRUSH hollow = reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HBRUSH oldBrush = SelectObject(hdc, hollow);
        // Rectangle leaves out its right and bottom edges, hence the + 1. The line after it
        // doubles the top edge, like a small title bar.
        Rectangle(hdc, cx - s, cy - s, cx + s + 1, cy + s + 1);
        MoveToEx(hdc, cx - s, cy - s + 1, nullptr);
        LineTo(hdc, cx + s + 1, cy - s + 1);
        SelectObject(hdc, oldBrush);
    } else {
        HBRUSH hollow = reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HBRUSH oldBrush = SelectObject(hdc, hollow);
        // The restore glyph: two outlines set two pixels apart, one to the upper right and one to
        // the lower left.
        Rectangle(hdc, cx - s + 2, cy - s, cx + s + 1, cy + s - 1);
        Rectangle(hdc, cx - s, cy - s + 2, cx + s - 1, cy + s + 1);
        SelectObject(hdc, oldBrush);
    }
    // The pen has to leave the DC before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// The window's own icons come before those of its class, and the small one before the big one in
// both. The result may be null, and it stays the property of the window or the class.
HICON SmallIconOf(const WindowRecord& rec)
{
    if (rec.iconSmall)
        return rec.iconSmall;
    if (rec.iconBig)
        return rec.iconBig;
    return rec.wndClass ? (rec.wndClass->hIconSm ? rec.wndClass->hIconSm : rec.wndClass->hIcon) : nullptr;
}

// Paints from back to front in window coordinates: border, outer ring, caption, menu bar, client
// edge and scroll bar corner. Later parts cover earlier ones, so the order has to stay.
void SkinNcPaint(WindowRecord& rec)
{
    if (rec.Width() <= 0 || rec.Height() <= 0)
        return;
    // The window less its client area. The fills below run over the whole window rectangle and
    // rely on this region to keep the client's pixels.
    QRegion ring(0, 0, rec.Width(), rec.Height());
    ring -= QRegion(rec.rcClient.left, rec.rcClient.top, rec.rcClient.right - rec.rcClient.left,
        rec.rcClient.bottom - rec.rcClient.top);
    if (ring.isEmpty())
        return;
    HDC hdc = NewWindowDc(rec, DcState::KindWindow, &ring);
    if (hdc == nullptr)
        return;
    const bool active = rec.ncActive;
    RECT whole{0, 0, rec.Width(), rec.Height()};
    FillRect(hdc, &whole, GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    // A window without any border style gets no dark ring, as the ring would take a row that is
    // not frame.
    if (FrameWidthOf(rec) > 0) {
        HBRUSH outer = CreateSolidBrush(kOuterRing);
        FrameRect(hdc, &whole, outer);
        DeleteObject(outer);
    }
    const RECT cap = CaptionRect(rec);
    if (!IsRectEmpty(&cap)) {
        // One row more than the caption rectangle, so that no border colour shows between the
        // caption and the menu bar.
        RECT bar{cap.left, cap.top, cap.right, cap.bottom + 1};
        FillRect(hdc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        RECT close, maximize, minimize;
        CaptionButtons(rec, close, maximize, minimize);
        int textLeft = bar.left + 4;
        const int capHeight = bar.bottom - bar.top;
        // A tool window, or one without a system menu, shows no icon, and its title starts 4
        // pixels in.
        if ((rec.style & WS_SYSMENU) && (rec.exStyle & WS_EX_TOOLWINDOW) == 0) {
            if (HICON icon = SmallIconOf(rec)) {
                // At most 16 pixels, less in a low caption. With a caption 19 high the icon is 16
                // and sits (19 - 16) / 2 = 1 pixel down, and the title then starts at 2 + 16 + 4 =
                // 22.
                const int size = std::min(16, capHeight - 2);
                DrawIconEx(hdc, bar.left + 2, bar.top + (capHeight - size) / 2, icon, size, size, 0, nullptr, DI_NORMAL);
                textLeft = bar.left + 2 + size + 4;
            }
        }
        // The title ends 4 pixels before the minimise box, else before the close box, else before
        // the caption's end. A left edge of 0 stands for a button that is not there.
        const int textRight = (minimize.left ? minimize.left : close.left ? close.left : bar.right) - 4;
        RECT text{textLeft, bar.top, textRight, bar.bottom};
        HFONT old = SelectObject(hdc, StockFont(DEFAULT_GUI_FONT));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        // DT_NOPREFIX shows an ampersand in a title as it is. A title that is too long ends in an
        // ellipsis.
        DrawText(hdc, rec.text.GetString(), rec.text.GetLength(), &text,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(hdc, old);
        const struct {
            const RECT* box;
            int hit;
        } buttons[] = {{&close, HTCLOSE}, {&maximize, HTMAXBUTTON}, {&minimize, HTMINBUTTON}};
        for (const auto& b : buttons) {
            if (IsRectEmpty(b.box))
                continue;
            // The pressed fill goes down before the glyph, which would otherwise be covered.
            if (rec.ncPressed == b.hit) {
                HBRUSH pressed = CreateSolidBrush(b.hit == HTCLOSE ? RGB(0xC4, 0x2B, 0x1C) : kPressed);
                FillRect(hdc, b.box, pressed);
                DeleteObject(pressed);
            }
            DrawGlyph(hdc, *b.box, b.hit, rec.maximized,
                GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        }
    }
    PaintMenuBar(rec, hdc);
    if (rec.exStyle & WS_EX_CLIENTEDGE) {
        // The sunken edge is two rings of one pixel, just outside the client area. The scroll bars
        // lie inside the edge but outside rcClient, so it is widened by their size first.
        RECT edge{rec.rcClient.left - 2, rec.rcClient.top - 2, rec.rcClient.right + 2, rec.rcClient.bottom + 2};
        if (rec.style & WS_VSCROLL)
            edge.right += GetSystemMetrics(SM_CXVSCROLL);
        if (rec.style & WS_HSCROLL)
            edge.bottom += GetSystemMetrics(SM_CYHSCROLL);
        FrameRect(hdc, &edge, GetSysColorBrush(COLOR_3DSHADOW));
        InflateRect(&edge, -1, -1);
        FrameRect(hdc, &edge, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    // The square where the two scroll bars meet belongs to neither of them and is filled here.
    if ((rec.style & WS_VSCROLL) && (rec.style & WS_HSCROLL)) {
        const RECT corner{rec.rcClient.right, rec.rcClient.bottom, rec.rcClient.right + GetSystemMetrics(SM_CXVSCROLL),
            rec.rcClient.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(hdc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
    FreeDc(hdc);
}

// Hands a message to the displaced procedure. The pointer is copied out of the map before the
// call, because the call may create or destroy windows and so change the map. Without an entry, or
// with a null one, DefWindowProc answers.
LRESULT PassOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = Originals().find(IdOf(hWnd));
    const WNDPROC original = it != Originals().end() ? it->second : nullptr;
    return original ? CallWindowProc(original, hWnd, message, wParam, lParam) : ::DefWindowProc(hWnd, message, wParam, lParam);
}

// PassOn can run code that destroys the window, so rec must not be used after it without a new
// Find.
LRESULT FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    switch (message) {
    case WM_NCPAINT:
        if (g_skin && !rec->IsChild()) {
            SkinNcPaint(*rec);
            return 0;
        } else {
            // The default paints the frame first and the menu bar goes over it. The other way
            // round the frame could cover the bar.
            const LRESULT result = PassOn(hWnd, message, wParam, lParam);
            if ((rec = Find(hWnd)) != nullptr)
                PaintMenuBarOnly(*rec);
            return result;
        }
    case WM_NCLBUTTONDOWN:
        if (wParam == HTMENU) {
            const MenuBarLayout layout = LayoutMenuBar(*rec);
            const RECT window = WindowRectOnScreen(*rec);
            // Non-client mouse messages carry screen coordinates, and the layout counts from the
            // window's corner.
            const POINT pt{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top};
            for (std::size_t i = 0; i < layout.rects.size(); ++i) {
                if (PtInRect(&layout.rects[i], pt)) {
                    TrackItem(hWnd, layout, i);
                    break;
                }
            }
            // A click on the bar beside the titles ends here as well and does not reach the
            // default.
            return 0;
        }
        return PassOn(hWnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
        // The low four bits of WM_SYSCOMMAND's wParam are used by the system and are masked off
        // before the comparison.
        if ((wParam & 0xFFF0) == SC_KEYMENU && IsMenu(GetMenu(hWnd))) {
            // Alt and a letter open the item with that mnemonic; F10 alone, the first.
            const MenuBarLayout layout = LayoutMenuBar(*rec);
            // The letter is upper-cased, so Alt+f and Alt+F find the same title. A key of 0
            // matches the first item at once.
            const wchar_t key = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(lParam)));
            for (std::size_t i = 0; i < layout.items.size(); ++i) {
                if (key == 0 || MnemonicOf(layout.items[i].text) == key) {
                    TrackItem(hWnd, layout, i);
                    return 0;
                }
            }
            // A letter that matches no title is still taken as handled.
            return 0;
        }
        return PassOn(hWnd, message, wParam, lParam);
    case WM_SETICON: {
        // The default handles the new icon first, so that the scheduled frame paint finds it.
        const LRESULT result = PassOn(hWnd, message, wParam, lParam);
        if ((rec = Find(hWnd)) != nullptr)
            ScheduleNcPaint(*rec);
        return result;
    }
    case WM_NCDESTROY: {
        // A window's menu goes with it, as on Windows.
        const HMENU menu = rec->menu;
        // The map entry must still be there, since PassOn looks the original up, so it is erased
        // only afterwards. The menu handle was read before the call because the record may be gone
        // after it.
        const LRESULT result = PassOn(hWnd, message, wParam, lParam);
        Originals().erase(IdOf(hWnd));
        // The test passes over a null handle and a menu that has been destroyed already.
        if (IsMenu(menu))
            DestroyMenu(menu);
        return result;
    }
    default: return PassOn(hWnd, message, wParam, lParam);
    }
}

// Puts the frame procedure under the window's own, where its default goes.
void Subclass(WindowRecord& rec)
{
    // The second test makes a repeated call harmless. Otherwise FrameProc would be saved as its
    // own original, and PassOn would call it without end.
    if (rec.IsChild() || Originals().count(rec.id))
        return;
    // A class library window keeps AfxWndProc, and only the procedure behind it changes, so its
    // message handlers still run first and reach FrameProc through their default.
    if (rec.cwnd != nullptr && rec.wndProc == &AfxWndProc) {
        Originals()[rec.id] = rec.cwnd->m_pfnSuper;
        // A window with neither AfxWndProc nor one of the two defaults below is left as it is and
        // gets no map entry.
        rec.cwnd->m_pfnSuper = &FrameProc;
    } else if (rec.wndProc == &::DefWindowProc || rec.wndProc == &::DefDlgProc) {
        Originals()[rec.id] = rec.wndProc;
        rec.wndProc = &FrameProc;
    }
}

// May be called any number of times; the flag lets one hook in. A second one would chain to the
// first and do the work twice for each window.
void InstallFrameHook()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The hook set earlier is kept in the closure and runs before this one, so both see each new
    // window.
    auto previous = Hooks().windowCreated;
    Hooks().windowCreated = [previous](WindowRecord& rec) {
        if (previous)
            previous(rec);
        if (rec.IsChild())
            return;
        // A window made with a menu has a menu bar.
        if (IsMenu(rec.menu))
            rec.menuBarHeight = GetSystemMetrics(SM_CYMENU);
        Subclass(rec);
    };
}

// Only the initialiser matters: it installs the hook during static initialisation. The value
// itself is not used.
const bool g_frameHook = [] {
    InstallFrameHook();
    return true;
}();

// A COLORREF holds red in its lowest byte, while QColor's number has blue there. The channels are
// therefore passed one by one, or RGB(0x00, 0x72, 0xC6) would come out orange.
QColor Colour(int index)
{
    const COLORREF c = SysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Reads the current system colours and not the skin's table, so ApplySkin must set the colours
// before it calls this.
QPalette SkinPalette()
{
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The disabled group differs in its texts, which turn grey, and in its highlight, which
        // loses the blue.
        const bool disabled = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, Colour(COLOR_3DFACE));
        p.setColor(group, QPalette::WindowText, Colour(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        p.setColor(group, QPalette::Base, Colour(COLOR_WINDOW));
        p.setColor(group, QPalette::AlternateBase, Colour(COLOR_3DFACE));
        p.setColor(group, QPalette::Text, Colour(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        p.setColor(group, QPalette::Button, Colour(COLOR_3DFACE));
        p.setColor(group, QPalette::ButtonText, Colour(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        p.setColor(group, QPalette::BrightText, QColor(0xFF, 0x40, 0x40));
        p.setColor(group, QPalette::Highlight, Colour(disabled ? COLOR_3DSHADOW : COLOR_HIGHLIGHT));
        p.setColor(group, QPalette::HighlightedText, Colour(COLOR_HIGHLIGHTTEXT));
        p.setColor(group, QPalette::ToolTipBase, Colour(COLOR_INFOBK));
        p.setColor(group, QPalette::ToolTipText, Colour(COLOR_INFOTEXT));
        p.setColor(group, QPalette::Light, Colour(COLOR_3DHILIGHT));
        p.setColor(group, QPalette::Midlight, Colour(COLOR_3DLIGHT));
        p.setColor(group, QPalette::Mid, Colour(COLOR_3DSHADOW));
        p.setColor(group, QPalette::Dark, Colour(COLOR_3DDKSHADOW));
        p.setColor(group, QPalette::Shadow, Colour(COLOR_3DDKSHADOW));
        p.setColor(group, QPalette::Link, Colour(COLOR_HOTLIGHT));
        p.setColor(group, QPalette::PlaceholderText, Colour(COLOR_GRAYTEXT));
    }
    return p;
}

void RepaintAll()
{
    // The handles are gathered first, because repainting can create or destroy windows while the
    // list of records is being walked.
    std::vector<HWND> tops;
    for (WindowRecord* r : TopLevels())
        tops.push_back(r->hwnd);
    for (HWND h : tops)
        RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Sets all 31 entries, index 0 to COLOR_MENUBAR, in one call, with the unused index 25 among them.
void SetAllColours(const std::array<COLORREF, COLOR_MENUBAR + 1>& colours)
{
    std::array<INT, COLOR_MENUBAR + 1> indices{};
    for (int i = 0; i <= COLOR_MENUBAR; ++i)
        indices[static_cast<std::size_t>(i)] = i;
    SetSysColors(COLOR_MENUBAR + 1, indices.data(), colours.data());
}

} // namespace

// For a window the creation hook did not reach or could not fit at the time. An unknown handle, a
// child window or one that already has the frame procedure is left alone.
void EnsureFrameProc(HWND hWnd)
{
    InstallFrameHook();
    if (WindowRecord* rec = Find(hWnd))
        Subclass(*rec);
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// Answers from the skin's table whether or not the skin is applied. An index outside 0 to
// COLOR_MENUBAR gives 0, which is black.
COLORREF qel::gui::SkinColor(int nIndex)
{
    if (nIndex < 0 || nIndex > COLOR_MENUBAR)
        return 0;
    return kSkinColours[static_cast<std::size_t>(nIndex)];
}

// The order counts: save the classic look, set the flag and the colours, build the palette from
// those colours, and repaint last. Without a QApplication only the system colours change.
void qel::gui::ApplySkin()
{
    EnsureToolkit();
    if (!g_skin) {
        for (int i = 0; i <= COLOR_MENUBAR; ++i)
            g_classic[static_cast<std::size_t>(i)] = SysColor(i);
        if (qApp != nullptr) {
            g_classicStyle = qApp->style() ? qApp->style()->name() : QString();
            g_classicPalette = QApplication::palette();
        }
    }
    g_skin = true;
    SetAllColours(kSkinColours);
    if (qApp != nullptr) {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
        QApplication::setPalette(SkinPalette());
    }
    RepaintAll();
}

void qel::gui::RemoveSkin()
{
    // Without this test the call would set g_classic, which holds only zeros until the skin is
    // first applied, and turn every system colour black.
    if (!g_skin)
        return;
    g_skin = false;
    SetAllColours(g_classic);
    if (qApp != nullptr) {
        // The name is empty if there was no QApplication or no style when the skin was applied.
        // The current style then stays.
        if (!g_classicStyle.isEmpty()) {
            if (QStyle* style = QStyleFactory::create(g_classicStyle))
                QApplication::setStyle(style);
        }
        QApplication::setPalette(g_classicPalette);
    }
    RepaintAll();
}

bool qel::gui::IsSkinApplied() { return g_skin; }
