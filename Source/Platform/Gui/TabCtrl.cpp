// The tab control ("SysTabControl32") and CTabCtrl over it. The control is
// a window of its own, painted through the platform's GDI in the system
// (skin) colours; the page area below the tabs is the owner's.
#include "Platform/Gui/TabCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/ImageList.h"

namespace qel::gui::detail {
namespace {

// Runs a tab control from one window procedure, with a TabState for each window. Messages that
// change the tabs, the sizes or the style edit that state and call Changed, which sets up the
// scroll arrows and asks for a repaint. LayOut computes the tab rectangles anew for painting, hit
// tests and size queries, so no stored layout can go stale. User input goes through UserSelect,
// which lets the owner refuse and then reports the change, while TCM_SETCURSEL moves the selection
// silently. Since the owner's handlers may destroy the window or delete tabs, the state is looked
// up again after such calls. CTabCtrl turns its methods into messages to this procedure.
constexpr int kMargin = 2;        // left of the first tab, and the selected tab's growth
constexpr int kButtonGap = 3;     // between buttons (TCS_BUTTONS)
// Stands in while minWidth is -1; TCS_FIXEDWIDTH tabs do not use it.
constexpr int kDefaultMinWidth = 40;
// Used for TCS_FIXEDWIDTH until a width is set, and reported as the old width by TCM_SETITEMSIZE.
constexpr int kDefaultFixedWidth = 96;
constexpr int kArrowsId = 1;

struct Tab {
    CString text;
    // An index into the control's image list; -1 means no image, and the tab then reserves no room
    // for one.
    int image = -1;
    LPARAM lParam = 0;
    DWORD state = 0;
};

// The indexes cur, focus and hot are -1 or a position in tabs. Code that adds or removes tabs has
// to move them along, since nothing ties them to a Tab itself.
struct TabState : ControlState {
    std::vector<Tab> tabs;
    int cur = -1;
    // With plain tabs a selection moves it together with cur; with TCS_BUTTONS the arrow keys move
    // it alone until Space or Enter selects.
    int focus = -1;
    int hot = -1;
    int first = 0; // first tab shown when a single row overflows
    // The handle is only kept here: setting another list returns the old one to the caller and
    // does not destroy it.
    HIMAGELIST images = nullptr;
    // A part that is 0 means automatic: the height then comes from font and images, the width from
    // the text or the default.
    SIZE itemSize{0, 0};
    SIZE padding{6, 3};
    // -1 asks for kDefaultMinWidth, while 0 is a real setting that removes the lower limit.
    int minWidth = -1;
    DWORD exStyle = 0;
    HWND tooltips = nullptr;
    HWND arrows = nullptr;
    // Set by a left button press and cleared by the release or by losing the capture, so that a
    // release without its press sends no NM_CLICK.
    bool tracking = false;
    // Set while UpdateArrows works, because creating, moving or destroying the child can send
    // messages that lead back into it.
    bool laying = false;

    int Count() const { return static_cast<int>(tabs.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
};

TabState* State(HWND hwnd) { return StateOf<TabState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool Buttons(HWND hwnd) { return (Style(hwnd) & TCS_BUTTONS) != 0; }
bool Bottom(HWND hwnd) { return (Style(hwnd) & TCS_BOTTOM) != 0; }

RECT Client(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

// A height that was set wins. Otherwise, with a font cell of 16, images of 16 and padding of 3, a
// tab is 16 + 2 * 3 + 2 = 24 high.
int TabHeight(HWND hwnd, const TabState& s)
{
    if (s.itemSize.cy > 0)
        return s.itemSize.cy;
    const int content = std::max<int>(FontCellSize(ControlFont(hwnd)).cy, ImageSize(s.images).cy);
    return content + 2 * s.padding.cy + 2;
}

// Where the tabs are: one rectangle a tab, in rows.
struct Layout {
    // In client coordinates, at the same index as the tab. Tabs scrolled out have rectangles to
    // the left of the client area instead of being left out.
    std::vector<RECT> rects;
    int rows = 1;
    int height = 0;      // of one row
    int strip = 0;       // the band the tabs take, along the page's edge
    bool overflow = false;
    // The largest value of first that is still of use; it is also the upper end of the arrows'
    // range.
    int maxFirst = 0;
    int arrowsWidth = 0;
};

// Two arrows side by side, each as wide as a vertical scroll bar: 2 * 17 = 34.
int ArrowsWidth() { return 2 * GetSystemMetrics(SM_CXVSCROLL); }

// Measures in a memory DC, so it can be called outside painting. The font used must be the one
// that Paint selects, or the text would not fit its tab.
std::vector<int> TabWidths(HWND hwnd, const TabState& s)
{
    const DWORD style = Style(hwnd);
    std::vector<int> widths;
    const SIZE image = ImageSize(s.images);
    HDC hdc = CreateCompatibleDC(nullptr);
    const HFONT old = SelectObject(hdc, ControlFont(hwnd));
    const int minWidth = s.minWidth >= 0 ? s.minWidth : kDefaultMinWidth;
    for (const Tab& tab : s.tabs) {
        int w;
        // A fixed width ignores the text, the image and the minimum width.
        if (style & TCS_FIXEDWIDTH) {
            w = s.itemSize.cx > 0 ? s.itemSize.cx : kDefaultFixedWidth;
        } else {
            // For a text of 50, padding of 6 and an image of 16, this gives 50 + 12 = 62, and then
            // 62 + 16 + 6 = 84 with the image.
            w = TextWidth(hdc, tab.text) + 2 * s.padding.cx;
            if (s.images && tab.image >= 0)
                w += image.cx + s.padding.cx;
            if ((style & TCS_OWNERDRAWFIXED) && s.itemSize.cx > 0)
                w = s.itemSize.cx;
            // The minimum holds for an owner-drawn width as well: a set width of 30 still becomes
            // 40 under the default.
            w = std::max(w, minWidth);
        }
        widths.push_back(w);
    }
    // The DC's first font goes back in before the DC is deleted, so that the control's font is not
    // still selected in it.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return widths;
}

// Reads the style, the client size and the state and changes none of them, so it may be called at
// any time. The result is out of date as soon as one of those changes.
Layout LayOut(HWND hwnd, const TabState& s)
{
    Layout l;
    const DWORD style = Style(hwnd);
    const RECT client = Client(hwnd);
    const int clientWidth = static_cast<int>(client.right - client.left);
    const bool buttons = Buttons(hwnd);
    const bool bottom = Bottom(hwnd);
    const int gap = buttons ? kButtonGap : 0;
    const int margin = buttons ? 0 : kMargin;
    l.height = TabHeight(hwnd, s);
    const std::vector<int> widths = TabWidths(hwnd, s);
    const int n = s.Count();
    l.rects.resize(static_cast<std::size_t>(n));

    if ((style & TCS_MULTILINE) == 0) {
        int total = margin;
        for (int w : widths)
            total += w + gap;
        // Four tabs of 60 in a client width of 200 need 2 + 240 = 242 and overflow. The room
        // beside the arrows is then 200 - 34 - 2 = 164.
        l.overflow = n > 0 && total > clientWidth;
        if (l.overflow) {
            l.arrowsWidth = ArrowsWidth();
            // The first tab from which the rest fits left of the arrows.
            const int room = clientWidth - l.arrowsWidth - margin;
            int tail = 0;
            // Starts at the last tab, so that this one can be reached even when it is wider than
            // the room. In the example the tail grows 60, 120, 180; the third exceeds 164, so
            // maxFirst is 2.
            l.maxFirst = n - 1;
            for (int k = n - 1; k >= 0; --k) {
                tail += widths[static_cast<std::size_t>(k)] + gap;
                if (tail > room)
                    break;
                l.maxFirst = k;
            }
        }
        // The clamp works on a copy, because first may be too large after tabs were deleted or the
        // window grew; UpdateArrows writes the corrected value back.
        const int first = l.overflow ? std::clamp(s.first, 0, l.maxFirst) : 0;
        int x = margin;
        // Moves the start left by the tabs before first: with one tab of 60 scrolled out, x goes
        // from 2 to -58 and the next tab begins at 2.
        for (int i = 0; i < first; ++i)
            x -= widths[static_cast<std::size_t>(i)] + gap;
        const int top = bottom ? client.bottom - margin - l.height : (buttons ? 0 : margin);
        for (int i = 0; i < n; ++i) {
            const int w = widths[static_cast<std::size_t>(i)];
            l.rects[static_cast<std::size_t>(i)] = RECT{x, top, x + w, top + l.height};
            x += w + gap;
        }
        l.rows = 1;
        l.strip = margin + l.height;
        return l;
    }

    // Several rows: fill each as far as it goes, then put the selected
    // tab's row next to the page (tabs only; buttons keep their order).
    const int limit = std::max(1, clientWidth - 2 * margin);
    std::vector<int> rowOf(static_cast<std::size_t>(n), 0);
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < n; ++i) {
        const int w = widths[static_cast<std::size_t>(i)];
        // The test for an empty row gives a tab wider than the limit a row of its own; without it
        // an empty row would come before that tab.
        if (!rows.back().empty() && used + w > limit) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        rowOf[static_cast<std::size_t>(i)] = static_cast<int>(rows.size()) - 1;
        used += w + gap;
    }
    l.rows = static_cast<int>(rows.size());
    // Without a selection the first row counts as the selected one and lies next to the page.
    const int selectedRow = s.Valid(s.cur) ? rowOf[static_cast<std::size_t>(s.cur)] : 0;
    const int pitch = l.height + gap;
    // The last row has no gap after it. Three rows of 24 take 2 + 72 = 74 as tabs, and 3 * 27 - 3
    // = 78 as buttons.
    l.strip = margin + l.rows * pitch - gap;
    const int stripTop = bottom ? client.bottom - l.strip : 0;
    // For tabs the rows are rotated: with three rows and row 1 selected, rows 0, 1 and 2 get
    // distances 2, 0 and 1 from the page. Adding the row count keeps the remainder from going
    // negative. For buttons the distance is chosen so that row 0 is uppermost on either side.
    for (int r = 0; r < l.rows; ++r) {
        // 0: next to the page.
        const int fromPage = buttons ? (bottom ? r : l.rows - 1 - r) : (r - selectedRow + l.rows) % l.rows;
        const int y = bottom ? stripTop + fromPage * pitch : margin + (l.rows - 1 - fromPage) * pitch;
        const auto& row = rows[static_cast<std::size_t>(r)];
        int rowWidth = 0;
        for (int i : row)
            rowWidth += widths[static_cast<std::size_t>(i)] + gap;
        rowWidth -= gap;
        // A lone row keeps its natural widths; stretching is for several rows, so that their right
        // edges line up.
        const bool stretch = l.rows > 1 && (style & TCS_RAGGEDRIGHT) == 0;
        const int extra = stretch ? std::max(0, limit - rowWidth) : 0;
        int x = margin;
        const int count = static_cast<int>(row.size());
        // With 11 spare pixels and three tabs, the shares are 3, 4 and 4. A control without tabs
        // has one empty row; the loop does not run for it, so there is no division by its count of
        // 0.
        for (int k = 0; k < count; ++k) {
            const int i = row[static_cast<std::size_t>(k)];
            // The spare width shared out, the remainder to the last tabs.
            const int share = extra / count + (k >= count - extra % count ? 1 : 0);
            const int w = widths[static_cast<std::size_t>(i)] + share;
            l.rects[static_cast<std::size_t>(i)] = RECT{x, y, x + w, y + l.height};
            x += w + gap;
        }
    }
    return l;
}

// The page area of a control whose client area is rc (or the reverse).
RECT PageRect(HWND hwnd, const Layout& l, RECT rc, bool larger)
{
    // Button-style controls have no page frame, so their page area gives up only the strip and one
    // gap.
    const bool buttons = Buttons(hwnd);
    const int frame = buttons ? 0 : kMargin;
    const int strip = l.strip + (buttons ? kButtonGap : kMargin);
    // One sign reverses all four edges, so both directions agree. With a strip of 26 above, a
    // client area of (0, 0, 300, 200) gives the page (2, 28, 298, 198), and that page gives the
    // client area back.
    const int sign = larger ? -1 : 1;
    rc.left += sign * frame;
    rc.right -= sign * frame;
    if (Bottom(hwnd)) {
        rc.top += sign * frame;
        rc.bottom -= sign * strip;
    } else {
        rc.top += sign * strip;
        rc.bottom -= sign * frame;
    }
    return rc;
}

// Shows the scroll arrows when a single row does not fit, and keeps the
// first tab shown within what they can reach.
void UpdateArrows(HWND hwnd, TabState& s)
{
    if (s.laying)
        return;
    s.laying = true;
    const Layout l = LayOut(hwnd, s);
    if (!l.overflow) {
        // Back to the first tab, or a row that fits again after the window grew would keep tabs
        // hidden with no arrows to reach them.
        s.first = 0;
        if (s.arrows) {
            // The member is cleared before the window goes, so that messages handled during the
            // destruction do not find the dying handle.
            const HWND arrows = s.arrows;
            s.arrows = nullptr;
            DestroyWindow(arrows);
        }
    } else {
        s.first = std::clamp(s.first, 0, l.maxFirst);
        const RECT client = Client(hwnd);
        // The arrows are at most 17 + 2 = 19 high. Beside tabs 24 high at the top, they start at 2
        // + 24 - 19 = 7 and end level with the tabs' lower edge at 26.
        const int height = std::min<int>(l.height, GetSystemMetrics(SM_CYHSCROLL) + 2);
        const int top = Bottom(hwnd) ? client.bottom - height : std::max(0, kMargin + l.height - height);
        const int x = client.right - l.arrowsWidth;
        // IsWindow catches a handle whose window was destroyed by something other than this
        // function.
        if (s.arrows == nullptr || !IsWindow(s.arrows)) {
            s.arrows = CreateWindowEx(0, UPDOWN_CLASS, nullptr, WS_CHILD | WS_VISIBLE | UDS_HORZ, x, top, l.arrowsWidth,
                height, hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kArrowsId)), nullptr, nullptr);
        } else {
            MoveWindow(s.arrows, x, top, l.arrowsWidth, height, TRUE);
        }
        if (s.arrows) {
            // The position is the index of the first tab, without scaling. The range goes first,
            // because an up-down control holds its position within the range it has.
            SendMessage(s.arrows, UDM_SETRANGE32, 0, l.maxFirst);
            SendMessage(s.arrows, UDM_SETPOS32, 0, s.first);
        }
    }
    s.laying = false;
}

// To be called after a change that can alter widths, heights, rows or the number of tabs; a change
// of looks alone needs just InvalidateRect.
void Changed(HWND hwnd, TabState& s)
{
    UpdateArrows(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls a single overflowing row so that tab i shows.
void ShowTab(HWND hwnd, TabState& s, int i)
{
    if (!s.Valid(i))
        return;
    Layout l = LayOut(hwnd, s);
    // Nothing is repainted on this path, which is why the callers invalidate the window
    // themselves.
    if (!l.overflow)
        return;
    const RECT client = Client(hwnd);
    const int right = client.right - l.arrowsWidth;
    // A tab to the left becomes the first one shown.
    if (i < s.first) {
        s.first = i;
    } else {
        // Scrolls one tab at a time and lays out again, since each step moves the rectangles. With
        // the four tabs of 60 and arrows from 166, tab 2 ends at 182; one step brings it to 122
        // and the loop stops.
        while (s.first < std::min(i, l.maxFirst) && l.rects[static_cast<std::size_t>(i)].right > right) {
            ++s.first;
            l = LayOut(hwnd, s);
        }
    }
    Changed(hwnd, s);
}

// Moves the selection as the user does: asks, then tells. False when refused.
bool UserSelect(HWND hwnd, int i)
{
    TabState* s = State(hwnd);
    if (s == nullptr || !s->Valid(i))
        return false;
    // Picking the selected tab again succeeds without any notification.
    if (i == s->cur)
        return true;
    // A nonzero answer from the owner refuses the change, and nothing has been altered yet.
    if (SendSimpleNotify(hwnd, TCN_SELCHANGING))
        return false;
    // The owner's handler may have destroyed the window or deleted tabs, so both the state and the
    // index are checked anew.
    if ((s = State(hwnd)) == nullptr || !s->Valid(i))
        return false;
    // Stored before TCN_SELCHANGE goes out, so that an owner asking for the selection in its
    // handler gets the new tab.
    s->cur = i;
    s->focus = i;
    ShowTab(hwnd, *s, i);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Comes last, because the handler may destroy the window and s must not be used after it.
    SendSimpleNotify(hwnd, TCN_SELCHANGE);
    return true;
}

// Answers the tab's index or -1. The flags pointer is written at once, so it must not be null.
int HitTest(HWND hwnd, const TabState& s, POINT pt, UINT* flags)
{
    *flags = TCHT_NOWHERE;
    const Layout l = LayOut(hwnd, s);
    const RECT client = Client(hwnd);
    const int right = l.overflow ? client.right - l.arrowsWidth : client.right;
    // A partly shown tab can reach under the arrows; points there belong to no tab.
    if (pt.x >= right)
        return -1;
    const SIZE image = ImageSize(s.images);
    for (int i = 0; i < s.Count(); ++i) {
        const RECT& rc = l.rects[static_cast<std::size_t>(i)];
        if (PtInRect(&rc, pt)) {
            const Tab& tab = s.tabs[static_cast<std::size_t>(i)];
            // The icon zone runs from the tab's left edge through the padding and the image width:
            // with 6 and 16, the first 22 pixels.
            const bool onImage = s.images && tab.image >= 0 && pt.x < rc.left + s.padding.cx + image.cx;
            *flags = onImage ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
            return i;
        }
    }
    return -1;
}

// ----------------------------------------------------------------- painting
void DrawTabFrame(HDC hdc, RECT rc, bool bottom)
{
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    // The face is filled first and the edges drawn over it. The side towards the page gets no
    // line, so that a selected tab runs into the page.
    FillSolid(hdc, rc, GetSysColor(COLOR_BTNFACE));
    if (bottom) {
        DrawVLine(hdc, rc.left, rc.top, rc.bottom - 2, light);
        DrawHLine(hdc, rc.left + 2, rc.right - 2, rc.bottom - 1, dark);
        DrawHLine(hdc, rc.left + 1, rc.right - 1, rc.bottom - 2, shadow);
        DrawVLine(hdc, rc.right - 1, rc.top, rc.bottom - 2, dark);
        DrawVLine(hdc, rc.right - 2, rc.top, rc.bottom - 1, shadow);
    } else {
        // The lines stop short of the outer corners, which makes them look rounded; the single
        // pixel below joins the top line to the left one.
        DrawHLine(hdc, rc.left + 2, rc.right - 2, rc.top, light);
        DrawVLine(hdc, rc.left, rc.top + 2, rc.bottom, light);
        SetPixel(hdc, rc.left + 1, rc.top + 1, light);
        DrawVLine(hdc, rc.right - 1, rc.top + 2, rc.bottom, dark);
        DrawVLine(hdc, rc.right - 2, rc.top + 1, rc.bottom, shadow);
    }
}

void DrawContent(HWND hwnd, TabState& s, HDC hdc, int i, RECT rc, bool selected, bool focused)
{
    const Tab& tab = s.tabs[static_cast<std::size_t>(i)];
    const DWORD style = Style(hwnd);
    // The inset of 2 leaves the tab's edge lines visible around the highlight.
    if (tab.state & TCIS_HIGHLIGHTED) {
        RECT inner = rc;
        InflateRect(&inner, -2, -2);
        FillSolid(hdc, inner, GetSysColor(COLOR_HIGHLIGHT));
    }
    RECT inner{rc.left + s.padding.cx, rc.top, rc.right - s.padding.cx, rc.bottom};
    // The selected tab's content moves one pixel away from the page, following the growth of its
    // frame.
    if (selected && !Buttons(hwnd))
        OffsetRect(&inner, 0, Bottom(hwnd) ? 1 : -1);
    const SIZE image = ImageSize(s.images);
    const int textWidth = TextWidth(hdc, tab.text);
    int contentWidth = textWidth;
    const bool hasImage = s.images && tab.image >= 0;
    if (hasImage)
        contentWidth += image.cx + s.padding.cx;
    int x = inner.left;
    // With 80 pixels inside and 16 + 6 + 40 = 62 of content, it starts 9 in. Content that is too
    // wide starts at the left edge, so the text loses its end and not its beginning.
    if ((style & (TCS_FORCEICONLEFT | TCS_FORCELABELLEFT)) == 0)
        x = inner.left + std::max(0, (inner.right - inner.left - contentWidth) / 2);
    if (hasImage) {
        ImageList_Draw(s.images, tab.image, hdc, x, (inner.top + inner.bottom - image.cy) / 2, ILD_TRANSPARENT);
        x += image.cx + s.padding.cx;
    }
    // TCS_FORCELABELLEFT: the label stays at the left, after the image.
    if ((style & TCS_FORCEICONLEFT) && (style & TCS_FORCELABELLEFT) == 0)
        x = std::max(x, inner.left + (inner.right - inner.left - textWidth) / 2);
    // By now x is past the image. With TCS_FORCEICONLEFT alone the label was centred in the whole
    // tab, but never further left than the image allows.
    RECT textRc{x, inner.top, inner.right, inner.bottom};
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // Highlighting goes before disabling: a highlighted tab keeps the highlight's text colour in a
    // disabled control.
    const COLORREF ink = (tab.state & TCIS_HIGHLIGHTED) ? GetSysColor(COLOR_HIGHLIGHTTEXT)
        : GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    DrawTextIn(hdc, tab.text, textRc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS, ink, CLR_NONE);
    if (focused && s.focus == i) {
        // The focus rectangle hugs the text but stays 3 pixels inside the tab; in a very narrow
        // tab nothing is left of it and it is not drawn.
        RECT f{std::max<LONG>(rc.left + 3, x - 1), inner.top + 3, std::min<LONG>(rc.right - 3, x + textWidth + 1), inner.bottom - 3};
        if (f.right > f.left && f.bottom > f.top)
            DrawFocusRect(hdc, &f);
    }
}

void PaintTab(HWND hwnd, TabState& s, HDC hdc, int i, const RECT& base, bool focused)
{
    const DWORD style = Style(hwnd);
    const bool selected = i == s.cur;
    const bool buttons = Buttons(hwnd);
    const bool bottom = Bottom(hwnd);
    // A copy, since a selected tab grows here while the owner's drawing rectangle is taken from
    // the unchanged base.
    RECT rc = base;
    if (buttons) {
        // A button looks pressed when it is selected or when the program has set
        // TCIS_BUTTONPRESSED on it.
        const bool pressed = selected || (s.tabs[static_cast<std::size_t>(i)].state & TCIS_BUTTONPRESSED);
        if (style & TCS_FLATBUTTONS) {
            FillSolid(hdc, rc, GetSysColor(pressed ? COLOR_3DLIGHT : COLOR_BTNFACE));
            if (pressed) {
                RECT edge = rc;
                DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
            }
        } else {
            DrawButtonFace(hdc, rc, pressed);
        }
    } else {
        if (selected) {
            // A first tab at (2, 2, 62, 26) grows to (0, 0, 64, 27). The extra pixel towards the
            // page covers the page's top line at y = 26, which makes tab and page look joined.
            InflateRect(&rc, kMargin, 0);
            if (bottom)
                rc.bottom += kMargin, rc.top -= 1;
            else
                rc.top -= kMargin, rc.bottom += 1;
        }
        DrawTabFrame(hdc, rc, bottom);
    }
    // The frame or button face is already drawn; the owner adds just the content, inside a
    // rectangle one pixel smaller than the tab.
    if (style & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_TAB;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        // The focus is reported only while the control has it, as in the control's own drawing.
        dis.itemState = (selected ? ODS_SELECTED : 0) | (focused && s.focus == i ? ODS_FOCUS : 0);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = base;
        InflateRect(&dis.rcItem, -1, -1);
        dis.itemData = static_cast<ULONG_PTR>(s.tabs[static_cast<std::size_t>(i)].lParam);
        // SendMessage returns after the owner has drawn, so a structure on the stack will do. The
        // state is not touched after this call, because the owner's code may have changed it.
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    DrawContent(hwnd, s, hdc, i, rc, selected, focused);
}

void Paint(HWND hwnd, TabState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const RECT client = Client(hwnd);
    // One layout serves the whole paint, so the page frame and the tabs agree on the strip.
    const Layout l = LayOut(hwnd, s);
    const bool buttons = Buttons(hwnd);
    const bool bottom = Bottom(hwnd);
    const bool focused = GetFocus() == hwnd;
    const HFONT oldFont = SelectObject(hdc, ControlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    FillSolid(hdc, client, GetSysColor(COLOR_BTNFACE));
    if (!buttons) {
        // The page's raised frame, open under the selected tab.
        RECT page = client;
        if (bottom)
            page.bottom -= l.strip;
        else
            page.top += l.strip;
        DrawHLine(hdc, page.left, page.right, page.top, GetSysColor(COLOR_3DHILIGHT));
        DrawVLine(hdc, page.left, page.top, page.bottom, GetSysColor(COLOR_3DHILIGHT));
        DrawHLine(hdc, page.left, page.right, page.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
        DrawHLine(hdc, page.left + 1, page.right - 1, page.bottom - 2, GetSysColor(COLOR_3DSHADOW));
        DrawVLine(hdc, page.right - 1, page.top, page.bottom, GetSysColor(COLOR_3DDKSHADOW));
        DrawVLine(hdc, page.right - 2, page.top + 1, page.bottom - 1, GetSysColor(COLOR_3DSHADOW));
    }
    // Saved so that the clip region set for the tabs can be dropped again before the DC is given
    // back.
    const int saved = SaveDC(hdc);
    if (l.overflow)
        IntersectClipRect(hdc, client.left, client.top, client.right - l.arrowsWidth, client.bottom);
    // The selected tab last, over its neighbours.
    const int n = s.Count();
    // The first pass draws the unselected tabs and the second the selected one, whose grown frame
    // would otherwise be overdrawn by the next tab.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            // An owner-drawn tab runs the owner's code, which may delete tabs or the window. The
            // state is compared by address before s is read, and the index is checked against both
            // the tabs and the layout made earlier.
            if (State(hwnd) != &s || !s.Valid(i) || static_cast<std::size_t>(i) >= l.rects.size())
                break;
            if ((i == s.cur) != (pass == 1))
                continue;
            const RECT& rc = l.rects[static_cast<std::size_t>(i)];
            // Skips tabs scrolled out of view, which also spares the owner messages for them.
            if (rc.right <= client.left || rc.left >= client.right)
                continue;
            PaintTab(hwnd, s, hdc, i, rc, focused);
        }
    }
    RestoreDC(hdc, saved);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Fills just the members that the mask names and leaves the others as the caller had them.
LRESULT GetItem(const TabState& s, int i, TCITEM* item)
{
    if (item == nullptr || !s.Valid(i))
        return FALSE;
    const Tab& tab = s.tabs[static_cast<std::size_t>(i)];
    if (item->mask & TCIF_TEXT)
        CopyTextOut(tab.text, item->pszText, item->cchTextMax);
    if (item->mask & TCIF_IMAGE)
        item->iImage = tab.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = tab.lParam;
    // Only the bits in dwStateMask come back, so a mask of 0 gives a state of 0.
    if (item->mask & TCIF_STATE)
        item->dwState = tab.state & item->dwStateMask;
    return TRUE;
}

void ApplyItem(Tab& tab, const TCITEM& item)
{
    if (item.mask & TCIF_TEXT)
        tab.text = TextOrEmpty(item.pszText);
    if (item.mask & TCIF_IMAGE)
        tab.image = item.iImage;
    if (item.mask & TCIF_PARAM)
        tab.lParam = item.lParam;
    // Bits outside the mask survive: state 1 with mask 2 and new value 2 becomes 3.
    if (item.mask & TCIF_STATE)
        tab.state = (tab.state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
}

void OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    NMTCKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(key);
    kd.flags = HIWORD(lParam);
    // The owner hears of the key before anything else is done, so the state is looked up only
    // after the call.
    SendNotify(hwnd, TCN_KEYDOWN, &kd.hdr);
    TabState* s = State(hwnd);
    if (s == nullptr || s->Count() == 0)
        return;
    const bool buttons = Buttons(hwnd);
    // Buttons move on from the focus, or from the selection when no button has the focus. For tabs
    // without a selection this is -1, so the right arrow goes to tab 0 and the left one to -2,
    // which is refused below.
    const int from = buttons ? (s->Valid(s->focus) ? s->focus : std::max(0, s->cur)) : s->cur;
    int to = from;
    switch (key) {
    case VK_LEFT:
    case VK_UP: to = from - 1; break;
    case VK_RIGHT:
    case VK_DOWN: to = from + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = s->Count() - 1; break;
    case VK_SPACE:
    case VK_RETURN:
        if (buttons && s->Valid(s->focus))
            UserSelect(hwnd, s->focus);
        return;
    default: return;
    }
    // Movement does not wrap: with three tabs, the right arrow on tab 2 gives 3 and nothing
    // happens.
    if (!s->Valid(to) || to == from)
        return;
    if (buttons) {
        // Buttons move the focus; Space or Enter presses the focused one.
        s->focus = to;
        ShowTab(hwnd, *s, to);
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    UserSelect(hwnd, to);
}

} // namespace

LRESULT TabControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    TabState* s = EnterControlProc<TabState>(hwnd, msg, wParam, lParam, &result);
    // Without a state the message goes no further here, and the result that EnterControlProc left
    // is the answer.
    if (s == nullptr)
        return result;
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Paint fills the whole client area itself; erasing before it would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_STYLECHANGED: Changed(hwnd, *s); return 0;
    case WM_SETFONT:
        // The font message is passed on before the tabs are measured again, and the state is
        // looked up anew after the call.
        DefWindowProc(hwnd, msg, wParam, lParam);
        if ((s = State(hwnd)) != nullptr)
            Changed(hwnd, *s);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // Without this a dialog would take the arrow keys for moving between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: OnKeyDown(hwnd, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const DWORD style = Style(hwnd);
        // TCS_FOCUSNEVER wins over the rest; buttons take the focus on a click only with
        // TCS_FOCUSONBUTTONDOWN, other tabs by default.
        if ((style & TCS_FOCUSNEVER) == 0 && (!Buttons(hwnd) || (style & TCS_FOCUSONBUTTONDOWN)) && GetFocus() != hwnd)
            SetFocus(hwnd);
        // SetFocus sends messages to this window and the one losing the focus, and their handlers
        // may have destroyed the control.
        if ((s = State(hwnd)) == nullptr)
            return 0;
        UINT flags = 0;
        const int i = HitTest(hwnd, *s, pt, &flags);
        if (i >= 0)
            UserSelect(hwnd, i);
        // Set wherever the press lands, so a click beside the tabs also ends in NM_CLICK.
        if ((s = State(hwnd)) != nullptr)
            s->tracking = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONUP: {
        // Copied and cleared before the capture is released, because ReleaseCapture sends
        // WM_CAPTURECHANGED back to this procedure.
        const bool tracking = s->tracking;
        s->tracking = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (tracking)
            SendSimpleNotify(hwnd, NM_CLICK);
        return 0;
    }
    case WM_RBUTTONUP: {
        // A nonzero answer means the owner has dealt with the click; otherwise the default
        // handling may go on to ask for a context menu.
        if (SendSimpleNotify(hwnd, NM_RCLICK))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_CAPTURECHANGED:
        // Here lParam is the window that gains the capture, so taking it again oneself does not
        // end the click.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s->tracking = false;
        return 0;
    case WM_MOUSEMOVE: {
        if ((Style(hwnd) & TCS_HOTTRACK) == 0)
            return 0;
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        UINT flags = 0;
        const int hot = HitTest(hwnd, *s, pt, &flags);
        // Repaints when the tab under the mouse changes, not at every move.
        if (hot != s->hot) {
            s->hot = hot;
            InvalidateRect(hwnd, nullptr, FALSE);
            if (hot >= 0) {
                // A leave request is used up when it fires, so it is made again whenever the mouse
                // reaches another tab.
                TRACKMOUSEEVENT tme{};
                tme.cbSize = sizeof(tme);
                tme.dwFlags = TME_LEAVE;
                tme.hwndTrack = hwnd;
                TrackMouseEvent(&tme);
            }
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (s->hot >= 0) {
            s->hot = -1;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_HSCROLL:
        // The scroll arrows: their position is the first tab shown.
        if (reinterpret_cast<HWND>(lParam) == s->arrows && s->arrows && LOWORD(wParam) == SB_THUMBPOSITION) {
            // The position arrives as a signed 16-bit word; Changed brings it into range before it
            // is used for drawing.
            s->first = static_cast<SHORT>(HIWORD(wParam));
            Changed(hwnd, *s);
        }
        return 0;
    // These come from the arrows; answering 0 lets the up-down control carry out its change of
    // position.
    case WM_NOTIFY: return 0;

    case TCM_GETITEMCOUNT: return s->Count();
    case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (item == nullptr || static_cast<int>(wParam) < 0)
            return -1;
        // An index past the end appends: 99 with three tabs inserts at 3, and that is the index
        // returned.
        const int i = std::min(static_cast<int>(wParam), s->Count());
        // Members that the mask leaves out keep their defaults, such as no image and an empty
        // text.
        Tab tab;
        ApplyItem(tab, *item);
        s->tabs.insert(s->tabs.begin() + i, tab);
        // The first tab is selected; a tab before the selection keeps it on its tab.
        if (s->cur < 0 && s->Count() == 1)
            s->cur = s->focus = 0;
        else {
            // With tab 1 selected, an insertion at 1 moves the selection to 2, where the same tab
            // now is.
            if (s->cur >= i)
                ++s->cur;
            if (s->focus >= i)
                ++s->focus;
        }
        Changed(hwnd, *s);
        return i;
    }
    case TCM_DELETEITEM: {
        const int i = static_cast<int>(wParam);
        if (!s->Valid(i))
            return FALSE;
        s->tabs.erase(s->tabs.begin() + i);
        // An index on the deleted tab becomes -1 and a later one drops by 1: with tab 3 selected,
        // deleting 1 leaves 2. Deleting the selected tab thus leaves no selection, and no
        // notification is sent.
        for (int* index : {&s->cur, &s->focus, &s->hot}) {
            if (*index == i)
                *index = -1;
            else if (*index > i)
                --*index;
        }
        Changed(hwnd, *s);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        s->tabs.clear();
        s->cur = s->focus = s->hot = -1;
        s->first = 0;
        Changed(hwnd, *s);
        return TRUE;
    case TCM_GETITEM: return GetItem(*s, static_cast<int>(wParam), reinterpret_cast<TCITEM*>(lParam));
    case TCM_SETITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        const int i = static_cast<int>(wParam);
        if (item == nullptr || !s->Valid(i))
            return FALSE;
        ApplyItem(s->tabs[static_cast<std::size_t>(i)], *item);
        // A new text or image can alter the tab's width, so the arrows are worked out again too.
        Changed(hwnd, *s);
        return TRUE;
    }
    case TCM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        const int i = static_cast<int>(wParam);
        if (rc == nullptr || !s->Valid(i))
            return FALSE;
        *rc = LayOut(hwnd, *s).rects[static_cast<std::size_t>(i)];
        return TRUE;
    }
    case TCM_GETCURSEL: return s->cur;
    case TCM_SETCURSEL: {
        // As on Windows, the program's change is not told.
        const int i = static_cast<int>(wParam);
        if (!s->Valid(i))
            return -1;
        // May be -1 when nothing was selected, the same answer as for a bad index.
        const int old = s->cur;
        s->cur = s->focus = i;
        ShowTab(hwnd, *s, i);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETCURFOCUS: return s->focus;
    case TCM_SETCURFOCUS: {
        const int i = static_cast<int>(wParam);
        if (!s->Valid(i))
            return 0;
        // Buttons can have the focus apart from the selection. For tabs the two go together, so
        // this selects as the user would, with both notifications.
        if (Buttons(hwnd)) {
            s->focus = i;
            InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            UserSelect(hwnd, i);
        }
        return 0;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        return HitTest(hwnd, *s, info->pt, &info->flags);
    }
    case TCM_ADJUSTRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (rc == nullptr)
            return 0;
        *rc = PageRect(hwnd, LayOut(hwnd, *s), *rc, wParam != 0);
        return 0;
    }
    case TCM_SETITEMSIZE: {
        // The old size, width in the low word and height in the high one, is worked out before the
        // new one is stored, since TabHeight reads itemSize.
        const LRESULT old = MAKELONG(s->itemSize.cx > 0 ? s->itemSize.cx : kDefaultFixedWidth, TabHeight(hwnd, *s));
        s->itemSize = SIZE{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        Changed(hwnd, *s);
        return old;
    }
    case TCM_SETPADDING:
        s->padding = SIZE{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        Changed(hwnd, *s);
        return 0;
    case TCM_GETROWCOUNT: return LayOut(hwnd, *s).rows;
    case TCM_SETMINTABWIDTH: {
        const int old = s->minWidth >= 0 ? s->minWidth : kDefaultMinWidth;
        // A negative width brings back the default; 0 is kept as a minimum of its own.
        s->minWidth = static_cast<int>(lParam) < 0 ? -1 : static_cast<int>(lParam);
        Changed(hwnd, *s);
        return old;
    }
    case TCM_SETIMAGELIST: {
        const HIMAGELIST old = s->images;
        s->images = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(hwnd, *s);
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case TCM_REMOVEIMAGE: {
        const int image = static_cast<int>(wParam);
        if (s->images)
            ImageList_Remove(s->images, image);
        // Follows the renumbering in the image list: after image 2 is removed, tabs showing 2 have
        // none and tabs showing 3 show 2.
        for (Tab& tab : s->tabs) {
            if (tab.image == image)
                tab.image = -1;
            else if (tab.image > image)
                --tab.image;
        }
        Changed(hwnd, *s);
        return 0;
    }
    case TCM_DESELECTALL:
        // A nonzero wParam spares the selected tab.
        for (int i = 0; i < s->Count(); ++i)
            if (!(wParam && i == s->cur))
                s->tabs[static_cast<std::size_t>(i)].state &= ~static_cast<DWORD>(TCIS_BUTTONPRESSED);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TCM_HIGHLIGHTITEM: {
        const int i = static_cast<int>(wParam);
        if (!s->Valid(i))
            return FALSE;
        DWORD& state = s->tabs[static_cast<std::size_t>(i)].state;
        state = LOWORD(lParam) ? (state | TCIS_HIGHLIGHTED) : (state & ~static_cast<DWORD>(TCIS_HIGHLIGHTED));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_SETEXTENDEDSTYLE:
        return static_cast<LRESULT>(SetMaskedExStyle(s->exStyle, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)));
    case TCM_GETEXTENDEDSTYLE: return static_cast<LRESULT>(s->exStyle);
    // Extra item data could be sized only before the first tab exists, hence FALSE once there are
    // tabs.
    case TCM_SETITEMEXTRA: return s->Count() == 0 ? TRUE : FALSE;
    case TCM_SETTOOLTIPS: s->tooltips = reinterpret_cast<HWND>(wParam); return 0;
    case TCM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(s->tooltips);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail

// --------------------------------------------------------------- CTabCtrl
namespace {
template <typename T> LPARAM Ptr(T* p) { return reinterpret_cast<LPARAM>(p); }
// A negative index survives the trip: it is cast back to int in the procedure, where the range
// checks refuse it.
WPARAM W(int n) { return static_cast<WPARAM>(n); }
} // namespace

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class has to be registered before a window of it can be created.
    qel::gui::EnsureCommonControls();
    // WS_CHILD is added here, so callers may leave it out of their style.
    return CWnd::CreateEx(dwExStyle, WC_TABCONTROL, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    // A null pointer takes the image list off the control.
    const HIMAGELIST list = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, Ptr(list))));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const { return static_cast<BOOL>(SendMessage(TCM_GETITEM, W(nItem), Ptr(pTabCtrlItem))); }
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) { return static_cast<BOOL>(SendMessage(TCM_SETITEM, W(nItem), Ptr(pTabCtrlItem))); }
BOOL CTabCtrl::SetItemExtra(int nBytes) { return static_cast<BOOL>(SendMessage(TCM_SETITEMEXTRA, W(nBytes))); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, W(nItem), Ptr(lpRect))); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, W(nItem))); }
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, W(nItem)); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }

CSize CTabCtrl::SetItemSize(CSize size)
{
    const auto old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    // Unpacks what the message packed: width from the low word, height from the high one.
    return CSize(LOWORD(old), HIWORD(old));
}

void CTabCtrl::SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
int CTabCtrl::GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
int CTabCtrl::SetMinTabWidth(int cx) { return static_cast<int>(SendMessage(TCM_SETMINTABWIDTH, 0, cx)); }

DWORD CTabCtrl::GetItemState(int nItem, DWORD dwMask) const
{
    TCITEM item{};
    item.mask = TCIF_STATE;
    item.dwStateMask = dwMask;
    // 0 means either a bad index or none of the asked bits set.
    if (!GetItem(nItem, &item))
        return 0;
    return item.dwState;
}

BOOL CTabCtrl::SetItemState(int nItem, DWORD dwMask, DWORD dwState)
{
    TCITEM item{};
    // With TCIF_STATE alone in the mask, the tab's text, image and lParam stay as they are.
    item.mask = TCIF_STATE;
    item.dwState = dwState;
    item.dwStateMask = dwMask;
    return SetItem(nItem, &item);
}

DWORD CTabCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TCM_GETEXTENDEDSTYLE)); }
DWORD CTabCtrl::SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask)
{
    // The message wants the mask in wParam and the styles in lParam, the reverse of this method's
    // parameter order.
    return static_cast<DWORD>(SendMessage(TCM_SETEXTENDEDSTYLE, static_cast<WPARAM>(dwExMask), static_cast<LPARAM>(dwNewStyle)));
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, W(nItem), Ptr(pTabCtrlItem)));
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    // The state arguments are zeros here and take effect only if nMask contains TCIF_STATE.
    return InsertItem(nMask, nItem, lpszItem, nImage, lParam, 0, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
    DWORD dwStateMask)
{
    TCITEM item{};
    item.mask = nMask;
    // TCITEM has a writable text pointer because reading an item uses it as a buffer; inserting
    // only reads from it.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    item.dwState = dwState;
    item.dwStateMask = dwStateMask;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, W(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), Ptr(lpRect)); }
void CTabCtrl::RemoveImage(int nImage) { SendMessage(TCM_REMOVEIMAGE, W(nImage)); }
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const { return static_cast<int>(SendMessage(TCM_HITTEST, 0, Ptr(pHitTestInfo))); }
void CTabCtrl::DeselectAll(BOOL fExcludeFocus) { SendMessage(TCM_DESELECTALL, static_cast<WPARAM>(fExcludeFocus)); }

BOOL CTabCtrl::HighlightItem(int idItem, BOOL fHighlight)
{
    // The flag travels in the low word of lParam, which is the part the control tests.
    return static_cast<BOOL>(SendMessage(TCM_HIGHLIGHTITEM, W(idItem), MAKELPARAM(fHighlight, 0)));
}

// Does nothing by default; a derived class that sets TCS_OWNERDRAWFIXED overrides it to draw the
// content of its tabs.
void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The control sends WM_DRAWITEM to its parent, and MFC hands it back to the child here.
    // Returning TRUE marks it as handled, so the parent does not draw the tab as well.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
