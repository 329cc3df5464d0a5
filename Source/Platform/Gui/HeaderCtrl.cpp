// The header control ("SysHeader32") and CHeaderCtrl over it.
#include "Platform/Gui/HeaderCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/PartObject.h"

namespace qel::gui::detail {
namespace {

// How far from a divider (each side) the pointer grabs it.
constexpr int kDividerGrab = 4;
// Inset on the left and right of an item; the sort arrow, the image and the text all share what is
// left between the two insets.
constexpr int kTextMargin = 6;

// One column. Messages and notifications name it by its index in HeaderState::items, which stays
// the same when the user drags the column elsewhere; only inserting or deleting an item renumbers
// it.
struct HeaderItem {
    CString text;
    // When set, `text` is not used for drawing: ItemText asks the parent each time.
    bool textCallback = false;
    // An item inserted without HDI_FORMAT is therefore left-aligned text.
    int fmt = HDF_LEFT | HDF_STRING;
    int cxy = 0;
    LPARAM lParam = 0;
    int image = 0;
    HBITMAP hbm = nullptr;
    UINT state = 0;
};

// Everything one header window remembers, created at WM_NCCREATE and released at WM_NCDESTROY. A
// notification runs foreign code that may destroy the window or delete items, so code that goes on
// using a reference after sending one first checks that State(hwnd) is still the same object and
// that the index is still valid.
struct HeaderState : ControlState {
    std::vector<HeaderItem> items;
    // Holds each item index exactly once, so it has the same length as `items`. With items A, B, C
    // an order of {2, 0, 1} shows C, A, B. Insert, delete and reorder must keep it a permutation,
    // because drawing and hit testing index `items` with its values unchecked.
    std::vector<int> order;  // display position -> item index
    HIMAGELIST images = nullptr;
    int bitmapMargin = 3;
    // -1 draws no mark; 0 is left of the first item and order.size() is right of the last.
    int hotDivider = -1;     // drop mark: before display position n
    // Index of the item under the pointer, or -1. Kept up to date only with HDS_HOTTRACK, and used
    // only for the CDIS_HOT flag given to custom drawing.
    int hot = -1;

    // Press is a button held on an item, Track a divider being resized, Drag an item being moved.
    // Drag is entered only from Press, once the pointer has left the system drag rectangle. The
    // mouse is captured on entering Press or Track, and CancelMode ends whichever mode is set when
    // the capture is lost.
    enum class Mode { None, Press, Track, Drag } mode = Mode::None;
    int pressed = -1;        // item pressed
    // Client coordinates of the press, used for the drag threshold and to keep the dragged item at
    // the same offset under the pointer.
    POINT pressPoint{0, 0};
    int trackItem = -1;
    int trackGrab = 0;       // pointer x minus the divider at the press
    int dragPoint = 0;       // pointer x while dragging

    // Called after items, widths, order or font have changed, so that an owner can follow the
    // header without handling its notifications. May be empty.
    std::function<void()> changed;

    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    // The inverse of `order`: item index in, display position out, or -1 when the index is not
    // there.
    int PositionOf(int index) const
    {
        for (int p = 0; p < static_cast<int>(order.size()); ++p)
            if (order[static_cast<std::size_t>(p)] == index)
                return p;
        return -1;
    }
    // Adds the widths of the items displayed before this one. With widths {50, 80, 30} and order
    // {2, 0, 1}, item 0 starts at 30 and item 1 at 80. An index that is not in the order gives the
    // total width.
    int LeftOf(int index) const
    {
        int x = 0;
        for (int i : order) {
            if (i == index)
                return x;
            x += items[static_cast<std::size_t>(i)].cxy;
        }
        return x;
    }
    // The sum does not depend on the display order, so the items are walked directly.
    int TotalWidth() const
    {
        int x = 0;
        for (const HeaderItem& item : items)
            x += item.cxy;
        return x;
    }
    void Changed()
    {
        if (changed)
            changed();
    }
};

HeaderState* State(HWND hwnd) { return StateOf<HeaderState>(hwnd); }

int ClientHeight(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.bottom - rc.top;
}

// The index must be valid. The rectangle spans the full client height and is empty for a hidden,
// zero-width item.
RECT ItemRect(HWND hwnd, const HeaderState& s, int index)
{
    const int x = s.LeftOf(index);
    return RECT{x, 0, x + s.items[static_cast<std::size_t>(index)].cxy, ClientHeight(hwnd)};
}

// HDITEM fields in, as the mask says.
void ApplyItem(HeaderItem& item, const HDITEM& hdi)
{
    // Widths are kept from going negative here because positions are running sums of them.
    // HDI_ORDER is not handled in this function: the order belongs to the whole header, so the
    // insert and set messages apply it themselves.
    if (hdi.mask & HDI_WIDTH)
        item.cxy = std::max(0, hdi.cxy);
    if (hdi.mask & HDI_TEXT)
        StoreItemText(item, hdi.pszText);
    if (hdi.mask & HDI_FORMAT)
        item.fmt = hdi.fmt;
    if (hdi.mask & HDI_LPARAM)
        item.lParam = hdi.lParam;
    if (hdi.mask & HDI_IMAGE)
        item.image = hdi.iImage;
    if (hdi.mask & HDI_BITMAP)
        item.hbm = hdi.hbm;
    if (hdi.mask & HDI_STATE)
        item.state = hdi.state;
}

// Returns the stored text, or for a callback item whatever the parent answers to HDN_GETDISPINFO.
// As that call can run any parent code, a caller should not count on its item reference
// afterwards.
CString ItemText(HWND hwnd, const HeaderState& s, int index)
{
    const HeaderItem& item = s.items[static_cast<std::size_t>(index)];
    if (!item.textCallback)
        return item.text;
    // Zeroed, so a parent that ignores the request yields an empty string.
    TCHAR buffer[260] = {};
    NMHDDISPINFO info{};
    info.iItem = index;
    info.mask = HDI_TEXT;
    info.pszText = buffer;
    info.cchTextMax = 260;
    info.lParam = item.lParam;
    SendNotify(hwnd, HDN_GETDISPINFO, &info.hdr);
    // The parent may fill the buffer or point pszText at a string of its own; both are copied into
    // the result before the buffer goes out of scope. A null pointer or another callback marker
    // counts as empty text.
    return info.pszText && !IsCallbackText(info.pszText) ? CString(info.pszText) : CString();
}

// Returns the parent's answer, which callers read as a refusal when it is non-zero for the
// changing, begin and end-drag codes. The HDITEM goes by pointer, so the parent can also edit it;
// ChangeWidth and EndDrag use the edited value.
LRESULT NotifyItem(HWND hwnd, UINT code, int item, int button, HDITEM* hdi)
{
    NMHEADER nm{};
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = hdi;
    return SendNotify(hwnd, code, &nm.hdr);
}

// Draws one item into any rectangle, not just its own place, so that the dragged item and the drag
// image can share it. Arrow, image and text are laid out in that order, each one shrinking `inner`
// so that the next gets only the space that remains.
void DrawDefaultItem(HWND hwnd, HeaderState& s, HDC hdc, int index, RECT rc, bool pressed)
{
    const HeaderItem& item = s.items[static_cast<std::size_t>(index)];
    FillSolid(hdc, rc, GetSysColor(pressed ? COLOR_3DLIGHT : COLOR_BTNFACE));
    DrawVLine(hdc, rc.right - 1, rc.top + 2, rc.bottom - 3, GetSysColor(COLOR_BTNSHADOW));
    DrawHLine(hdc, rc.left, rc.right, rc.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
    RECT inner{rc.left + kTextMargin, rc.top, rc.right - kTextMargin, rc.bottom - 1};
    // Moves the contents, not the frame, by one pixel for a pushed-in look.
    if (pressed)
        OffsetRect(&inner, 1, 1);
    // The arrow takes the rightmost 9 pixels, and is left out when 4 pixels or fewer would remain
    // before it. For an item from 0 to 100, `inner` is 6 to 94, the arrow 85 to 94, and the text
    // then ends at 82. If both sort flags are set, up wins.
    if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
        const RECT arrow{inner.right - 9, inner.top, inner.right, inner.bottom};
        if (arrow.left > inner.left + 4) {
            DrawArrowGlyph(hdc, arrow, (item.fmt & HDF_SORTUP) ? Arrow::Up : Arrow::Down,
                GetSysColor(COLOR_BTNSHADOW), 4);
            inner.right = arrow.left - 3;
        }
    }
    int cx = 0, cy = 0;
    // GetIconSize also supplies cx and cy, so it has to succeed before the image can be centred. A
    // negative image index means no image.
    if ((item.fmt & HDF_IMAGE) && s.images && ImageList_GetIconSize(s.images, &cx, &cy) && item.image >= 0) {
        const int y = inner.top + (inner.bottom - inner.top - cy) / 2;
        if (item.fmt & HDF_BITMAP_ON_RIGHT) {
            // An image that does not fit whole is skipped, and the text keeps its space.
            if (inner.right - cx >= inner.left) {
                ImageList_Draw(s.images, item.image, hdc, inner.right - cx, y, ILD_TRANSPARENT);
                inner.right -= cx + s.bitmapMargin;
            }
        } else if (inner.left + cx <= inner.right) {
            ImageList_Draw(s.images, item.image, hdc, inner.left, y, ILD_TRANSPARENT);
            // With a 16-pixel image and the default margin of 3, text that would start at 6 starts
            // at 25.
            inner.left += cx + s.bitmapMargin;
        }
    }
    // Text is drawn even without HDF_STRING if the item has any, so a caller that sets text with
    // an image-only format still sees it.
    if ((item.fmt & HDF_STRING) || item.textCallback || !item.text.IsEmpty()) {
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        switch (item.fmt & HDF_JUSTIFYMASK) {
        case HDF_RIGHT: format |= DT_RIGHT; break;
        case HDF_CENTER: format |= DT_CENTER; break;
        default: break;
        }
        const bool enabled = IsWindowEnabled(hwnd) != FALSE;
        DrawTextIn(hdc, ItemText(hwnd, s, index), inner, format,
            GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), CLR_NONE);
    }
}

// Paints background, items in display order, the dragged item and the drop mark, with custom-draw
// notifications in between. A handler may destroy the state at any of these, so the item loop
// leaves with `break`, not `return`: the font must still be put back and EndPaint must still run.
void Paint(HWND hwnd, HeaderState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
    SetBkMode(hdc, TRANSPARENT);
    NMCUSTOMDRAW cd{};
    cd.hdc = hdc;
    cd.rc = client;
    // The answer steers the rest: CDRF_SKIPDEFAULT drops all drawing below, CDRF_NOTIFYITEMDRAW
    // asks for a notification per item, and CDRF_NOTIFYPOSTPAINT for one at the end.
    const LRESULT pre = SendCustomDraw(hwnd, cd, CDDS_PREPAINT);
    if ((pre & CDRF_SKIPDEFAULT) == 0) {
        FillSolid(hdc, client, GetSysColor(COLOR_BTNFACE));
        DrawHLine(hdc, client.left, client.right, client.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
        // A copy: a handler may change the items while they are drawn.
        const std::vector<int> order = s.order;
        for (int index : order) {
            // The previous round may have called the parent, so the state is looked up afresh; the
            // copied order may also name an item that has been deleted since.
            HeaderState* again = State(hwnd);
            if (again != &s || !s.Valid(index))
                break;
            const RECT rc = ItemRect(hwnd, s, index);
            RECT visible;
            // Hidden items and those outside the update area are skipped before the parent is told
            // about them.
            if (rc.right <= rc.left || !IntersectRect(&visible, &rc, &ps.rcPaint))
                continue;
            const bool pressed = s.mode == HeaderState::Mode::Press && s.pressed == index;
            LRESULT itemAnswer = CDRF_DODEFAULT;
            if (pre & CDRF_NOTIFYITEMDRAW) {
                cd.rc = rc;
                cd.dwItemSpec = static_cast<DWORD_PTR>(index);
                // uItemState is set anew for each item, since `cd` is reused throughout the loop.
                cd.uItemState = (pressed ? CDIS_SELECTED : 0) | (s.hot == index ? CDIS_HOT : 0);
                cd.lItemlParam = s.items[static_cast<std::size_t>(index)].lParam;
                itemAnswer = SendCustomDraw(hwnd, cd, CDDS_ITEMPREPAINT);
                // The prepaint handler may have deleted this item or the window; both are checked
                // before `s.items` is read again.
                if (State(hwnd) != &s || !s.Valid(index))
                    break;
            }
            if ((itemAnswer & CDRF_SKIPDEFAULT) == 0) {
                // An owner-drawn item gets no default background or frame, only WM_DRAWITEM to the
                // parent. itemID is the item index, not the display position.
                if (s.items[static_cast<std::size_t>(index)].fmt & HDF_OWNERDRAW) {
                    DRAWITEMSTRUCT dis{};
                    dis.CtlType = ODT_HEADER;
                    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
                    dis.itemID = static_cast<UINT>(index);
                    dis.itemAction = ODA_DRAWENTIRE;
                    dis.itemState = pressed ? ODS_SELECTED : 0;
                    dis.hwndItem = hwnd;
                    dis.hDC = hdc;
                    dis.rcItem = rc;
                    dis.itemData = static_cast<ULONG_PTR>(s.items[static_cast<std::size_t>(index)].lParam);
                    if (HWND parent = GetParent(hwnd))
                        SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
                } else {
                    DrawDefaultItem(hwnd, s, hdc, index, rc, pressed);
                }
            }
            // Sent even if the default drawing was skipped. The flag can only be set when the
            // prepaint notification went out, so `cd` still describes this item.
            if (itemAnswer & CDRF_NOTIFYPOSTPAINT)
                SendCustomDraw(hwnd, cd, CDDS_ITEMPOSTPAINT);
        }
        // After a `break` above the state may be gone, so nothing of `s` is read without this
        // check.
        if (State(hwnd) == &s) {
            if (s.mode == HeaderState::Mode::Drag && s.Valid(s.pressed)) {
                // The dragged item follows the pointer, over the others.
                RECT rc = ItemRect(hwnd, s, s.pressed);
                const int width = rc.right - rc.left;
                // Keeps the spot that was grabbed under the pointer: an item starting at 100 and
                // pressed at 130 is drawn from 170 when the pointer is at 200.
                rc.left = s.dragPoint - (s.pressPoint.x - s.LeftOf(s.pressed));
                rc.right = rc.left + width;
                DrawDefaultItem(hwnd, s, hdc, s.pressed, rc, true);
            }
            if (s.hotDivider >= 0) {
                // The mark sits after the widths of the first hotDivider positions. The second
                // loop condition stops a position beyond the end at the right edge of the last
                // item.
                int x = 0;
                for (int p = 0; p < s.hotDivider && p < static_cast<int>(s.order.size()); ++p)
                    x += s.items[static_cast<std::size_t>(s.order[static_cast<std::size_t>(p)])].cxy;
                FillSolid(hdc, RECT{x - 1, 0, x + 1, client.bottom}, GetSysColor(COLOR_HIGHLIGHT));
            }
        }
    }
    // Depends only on the first answer, so it is sent even when the default drawing was skipped.
    // The item loop has overwritten cd.rc, hence the reset.
    if (pre & CDRF_NOTIFYPOSTPAINT) {
        cd.rc = client;
        SendCustomDraw(hwnd, cd, CDDS_POSTPAINT);
    }
    // The control's font must not stay selected when the DC is given back.
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Classifies a client point and stores the item it belongs to, or -1. Outside flags can combine,
// such as HHT_ABOVE with HHT_TOLEFT, and then no item is searched for. Dividers win over item
// bodies where they overlap.
UINT HitTest(HWND hwnd, const HeaderState& s, POINT pt, int* itemOut)
{
    *itemOut = -1;
    const int height = ClientHeight(hwnd);
    UINT flags = 0;
    if (pt.y < 0)
        flags |= HHT_ABOVE;
    else if (pt.y >= height)
        flags |= HHT_BELOW;
    if (pt.x < 0)
        flags |= HHT_TOLEFT;
    if (flags)
        return flags;
    // Dividers first: the right edge of each item, scanning from the right so
    // that a hidden (zero-width) item right of a divider can be pulled open.
    int right = s.TotalWidth();
    // `right` is the right edge of the item at position p and moves left by its width each round.
    // Where two grab zones overlap, the item further right takes the point.
    for (int p = static_cast<int>(s.order.size()) - 1; p >= 0; --p) {
        const int index = s.order[static_cast<std::size_t>(p)];
        const int width = s.items[static_cast<std::size_t>(index)].cxy;
        // Limits how far the zone reaches into a narrow item. One of width 4 is entered by 3
        // pixels, so its first pixel still belongs to the divider on its left; from width 6
        // upwards the full 4 pixels apply.
        const int grabLeft = std::min(kDividerGrab, width / 2 + 1);
        // A hidden item is grabbed only at its edge or to the right of it. With widths {50, 0}, x
        // = 52 opens item 1, while x = 48 resizes item 0.
        if (width == 0 && pt.x >= right && pt.x <= right + kDividerGrab) {
            *itemOut = index;
            return HHT_ONDIVOPEN;
        }
        if (width > 0 && pt.x >= right - grabLeft && pt.x <= right + kDividerGrab) {
            *itemOut = index;
            return HHT_ONDIVIDER;
        }
        right -= width;
    }
    // Reached when no divider is near. The ranges are half-open, so neighbours never share a pixel
    // and a zero-width item cannot match.
    int x = 0;
    for (int index : s.order) {
        const int width = s.items[static_cast<std::size_t>(index)].cxy;
        if (pt.x >= x && pt.x < x + width) {
            *itemOut = index;
            return HHT_ONHEADER;
        }
        x += width;
    }
    // Inside the client height but to the right of the last item; this is also the answer for a
    // header without items.
    return HHT_NOWHERE | HHT_TORIGHT;
}

// The display position a dragged item lands at when dropped at x.
int DropPosition(const HeaderState& s, int x)
{
    // The result is a gap between 0 and n, counted while the dragged item is still in the order.
    // EndDrag corrects for that.
    int left = 0;
    const int n = static_cast<int>(s.order.size());
    for (int p = 0; p < n; ++p) {
        const int width = s.items[static_cast<std::size_t>(s.order[static_cast<std::size_t>(p)])].cxy;
        // The middle of each item decides. With widths {40, 60}, x = 19 gives 0, x = 20 to 69
        // gives 1, and 70 or more gives 2.
        if (x < left + width / 2)
            return p;
        left += width;
    }
    return n;
}

// Sizing can be forbidden for the whole header by style or for one item by format. The index must
// be valid.
bool CanSize(HWND hwnd, const HeaderState& s, int index)
{
    return (GetWindowLongPtr(hwnd, GWL_STYLE) & HDS_NOSIZING) == 0
        && (s.items[static_cast<std::size_t>(index)].fmt & HDF_FIXEDWIDTH) == 0;
}

// Sets one item's width with the changing/changed pair; false when refused.
bool ChangeWidth(HWND hwnd, HeaderState& s, int index, int width)
{
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = std::max(0, width);
    if (NotifyItem(hwnd, HDN_ITEMCHANGING, index, 0, &hdi))
        return false;
    // The handler just called may have destroyed the window or deleted the item.
    if (State(hwnd) != &s || !s.Valid(index))
        return false;
    // Takes the width back from the notification rather than the argument, so a handler can adjust
    // it, for example to hold a column to a minimum.
    s.items[static_cast<std::size_t>(index)].cxy = hdi.cxy;
    InvalidateRect(hwnd, nullptr, TRUE);
    s.Changed();
    // Sent last, when the new width is stored and the change handler has run; `s` is not touched
    // after it.
    NotifyItem(hwnd, HDN_ITEMCHANGED, index, 0, &hdi);
    return true;
}

// Finishes a resize for a released button or a parent that ended it from HDN_TRACK. The mode is
// cleared before anything is sent, so messages arriving during the notifications find no resize in
// progress.
void EndTrack(HWND hwnd, HeaderState& s, POINT pt)
{
    const int index = s.trackItem;
    s.mode = HeaderState::Mode::None;
    s.trackItem = -1;
    if (!s.Valid(index))
        return;
    // trackGrab takes out the distance between pointer and divider at the press, so the divider
    // does not jump to the pointer. Pulling left past the item's start gives 0, which hides it.
    const int width = std::max(0, pt.x - s.trackGrab - s.LeftOf(index));
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    // With HDS_FULLDRAG the width was already applied move by move, so the stored one is reported.
    // Otherwise the width is only proposed here and applied below, after HDN_ENDTRACK.
    hdi.cxy = (GetWindowLongPtr(hwnd, GWL_STYLE) & HDS_FULLDRAG) ? s.items[static_cast<std::size_t>(index)].cxy : width;
    NotifyItem(hwnd, HDN_ENDTRACK, index, 0, &hdi);
    if (State(hwnd) != &s)
        return;
    if ((GetWindowLongPtr(hwnd, GWL_STYLE) & HDS_FULLDRAG) == 0 && s.Valid(index))
        ChangeWidth(hwnd, s, index, width);
}

// Drops the dragged item at the pointer. The drag state is cleared first and the index kept in a
// local, so that the notification and any repaint see a header at rest.
void EndDrag(HWND hwnd, HeaderState& s, POINT pt)
{
    const int index = s.pressed;
    s.mode = HeaderState::Mode::None;
    s.pressed = -1;
    s.hotDivider = -1;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!s.Valid(index))
        return;
    const int from = s.PositionOf(index);
    // DropPosition counts the item itself, but it is taken out before it is put back, so gaps to
    // its right move down by one. Dragging A in A, B, C to the gap after B gives 2, then 1, and
    // the result is B, A, C.
    int to = DropPosition(s, pt.x);
    // Dropping on either side of the item itself leaves it where it is.
    if (to > from)
        --to;
    HDITEM hdi{};
    hdi.mask = HDI_ORDER;
    hdi.iOrder = to;
    // A non-zero answer keeps the old order, which suits a parent that does the reordering itself.
    if (NotifyItem(hwnd, HDN_ENDDRAG, index, 0, &hdi))
        return;
    if (State(hwnd) != &s || !s.Valid(index))
        return;
    // Read again because the handler may have changed the order; `from` could be stale.
    const int now = s.PositionOf(index);
    // The handler may also have edited iOrder, so it is brought back into the range of positions.
    const int target = std::clamp(hdi.iOrder, 0, static_cast<int>(s.order.size()) - 1);
    if (now < 0 || now == target)
        return;
    s.order.erase(s.order.begin() + now);
    s.order.insert(s.order.begin() + target, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    s.Changed();
}

// Abandons whatever the mouse was doing. With no mode set it does nothing, and other code relies
// on that: it sets the mode to None before ReleaseCapture so that the resulting WM_CAPTURECHANGED
// does not cancel work it still wants to finish.
void CancelMode(HWND hwnd, HeaderState& s)
{
    if (s.mode == HeaderState::Mode::None)
        return;
    // A parent that was told of a resize also hears of its end. The stored width is reported, so
    // without HDS_FULLDRAG the resize is dropped, while with it the width reached so far remains.
    if (s.mode == HeaderState::Mode::Track && s.Valid(s.trackItem)) {
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = s.items[static_cast<std::size_t>(s.trackItem)].cxy;
        const int index = s.trackItem;
        s.mode = HeaderState::Mode::None;
        s.trackItem = -1;
        NotifyItem(hwnd, HDN_ENDTRACK, index, 0, &hdi);
    }
    // Looked up again because the notification above may have destroyed the state.
    if (HeaderState* again = State(hwnd)) {
        again->mode = HeaderState::Mode::None;
        again->pressed = -1;
        again->hotDivider = -1;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Runs the press, resize and drag modes. Button-down picks the mode, moves advance it and
// button-up finishes it; each step that asks the parent checks the state again before going on.
LRESULT OnMouse(HWND hwnd, HeaderState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The signed macros matter: with the mouse captured, the pointer can be left of or above the
    // header and give negative coordinates.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int item = -1;
        const UINT hit = HitTest(hwnd, s, pt, &item);
        // A divider that may not be sized does not become a press on the item: its hit flags lack
        // HHT_ONHEADER, so the test further down fails as well.
        if ((hit & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) && s.Valid(item) && CanSize(hwnd, s, item)) {
            // Only reported; no resize starts and the width is not changed here.
            if (msg == WM_LBUTTONDBLCLK) {
                NotifyItem(hwnd, HDN_DIVIDERDBLCLICK, item, 0, nullptr);
                return 0;
            }
            HDITEM hdi{};
            hdi.mask = HDI_WIDTH;
            hdi.cxy = s.items[static_cast<std::size_t>(item)].cxy;
            if (NotifyItem(hwnd, HDN_BEGINTRACK, item, 0, &hdi))
                return 0;
            if (State(hwnd) != &s || !s.Valid(item))
                return 0;
            s.mode = HeaderState::Mode::Track;
            s.trackItem = item;
            // Positive when the press was right of the divider. With the divider at 100 and a
            // press at 103 it is 3, so moving to 153 asks for an item 50 pixels wider.
            s.trackGrab = pt.x - (s.LeftOf(item) + s.items[static_cast<std::size_t>(item)].cxy);
            SetCapture(hwnd);
            return 0;
        }
        if ((hit & HHT_ONHEADER) && s.Valid(item)) {
            // Without HDS_BUTTONS a double-click on an item goes on below and is treated like a
            // single press.
            if (msg == WM_LBUTTONDBLCLK && (style & HDS_BUTTONS)) {
                NotifyItem(hwnd, HDN_ITEMDBLCLICK, item, 0, nullptr);
                return 0;
            }
            // With neither style a press on an item has no effect, as it could lead to neither a
            // click nor a drag.
            if (style & (HDS_BUTTONS | HDS_DRAGDROP)) {
                s.mode = HeaderState::Mode::Press;
                s.pressed = item;
                s.pressPoint = pt;
                SetCapture(hwnd);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (s.mode == HeaderState::Mode::Track && s.Valid(s.trackItem)) {
            const int index = s.trackItem;
            const int width = std::max(0, pt.x - s.trackGrab - s.LeftOf(index));
            HDITEM hdi{};
            hdi.mask = HDI_WIDTH;
            hdi.cxy = width;
            if (NotifyItem(hwnd, HDN_TRACK, index, 0, &hdi)) {
                // A non-zero answer to HDN_TRACK ends the resize.
                if (HeaderState* again = State(hwnd)) {
                    // The mode is taken out so that losing the capture does not run CancelMode's
                    // resize branch, then put back for EndTrack, which reads trackItem. The state
                    // is fetched again in between because releasing the capture sends a message.
                    again->mode = HeaderState::Mode::None;
                    ReleaseCapture();
                    if ((again = State(hwnd)) != nullptr) {
                        again->mode = HeaderState::Mode::Track;
                        again->trackItem = index;
                        EndTrack(hwnd, *again, pt);
                    }
                }
                return 0;
            }
            if (State(hwnd) != &s)
                return 0;
            // Without HDS_FULLDRAG the items stay as they are until the button is released.
            // Comparing widths first avoids a changing/changed pair for moves that alter nothing.
            if ((style & HDS_FULLDRAG) && width != s.items[static_cast<std::size_t>(index)].cxy)
                ChangeWidth(hwnd, s, index, width);
            return 0;
        }
        // Until the pointer has moved further than the system drag distance, the press can still
        // become a click.
        if (s.mode == HeaderState::Mode::Press && s.Valid(s.pressed) && (style & HDS_DRAGDROP)
            && (std::abs(pt.x - s.pressPoint.x) > GetSystemMetrics(SM_CXDRAG)
                || std::abs(pt.y - s.pressPoint.y) > GetSystemMetrics(SM_CYDRAG))) {
            // A non-zero answer ends the press altogether, so releasing the button afterwards does
            // not count as a click.
            if (NotifyItem(hwnd, HDN_BEGINDRAG, s.pressed, 0, nullptr)) {
                if (HeaderState* again = State(hwnd)) {
                    again->mode = HeaderState::Mode::None;
                    again->pressed = -1;
                    ReleaseCapture();
                    InvalidateRect(hwnd, nullptr, FALSE);
                }
                return 0;
            }
            if (State(hwnd) != &s)
                return 0;
            s.mode = HeaderState::Mode::Drag;
        }
        // Also reached in the same move that started the drag, so the item and the drop mark have
        // a position before the first repaint.
        if (s.mode == HeaderState::Mode::Drag) {
            s.dragPoint = pt.x;
            s.hotDivider = DropPosition(s, pt.x);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        int item = -1;
        const UINT hit = HitTest(hwnd, s, pt, &item);
        // Over a divider no item is hot, although HitTest names one.
        const int hot = (hit & HHT_ONHEADER) ? item : -1;
        if ((style & HDS_HOTTRACK) && hot != s.hot) {
            s.hot = hot;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (s.mode == HeaderState::Mode::None)
            return 0;
        // Releasing the capture cancels a mode that is still set; take the
        // mode out first and finish it here.
        const HeaderState::Mode mode = s.mode;
        // Copied because the capture release below sends a message that may alter or destroy the
        // state.
        const int trackItem = s.trackItem;
        const int pressed = s.pressed;
        s.mode = HeaderState::Mode::None;
        ReleaseCapture();
        HeaderState* again = State(hwnd);
        if (again == nullptr)
            return 0;
        if (mode == HeaderState::Mode::Track) {
            // Put back so that EndTrack starts from the state it would have had without the
            // release.
            again->mode = HeaderState::Mode::Track;
            again->trackItem = trackItem;
            EndTrack(hwnd, *again, pt);
            return 0;
        }
        if (mode == HeaderState::Mode::Drag) {
            again->mode = HeaderState::Mode::Drag;
            again->pressed = pressed;
            EndDrag(hwnd, *again, pt);
            return 0;
        }
        again->pressed = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        int item = -1;
        const UINT hit = HitTest(hwnd, *again, pt, &item);
        // A click counts only if the button comes up over the body of the item it went down on;
        // sliding to another item or a divider cancels it. A finished drag has returned earlier
        // and never gets here.
        if ((style & HDS_BUTTONS) && (hit & HHT_ONHEADER) && item == pressed)
            NotifyItem(hwnd, HDN_ITEMCLICK, item, 0, nullptr);
        return 0;
    }
    case WM_RBUTTONUP: {
        SendSimpleNotify(hwnd, NM_RCLICK);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Answers where the header would go in the given rectangle without moving anything: the caller
// applies the WINDOWPOS and uses the reduced rectangle for its contents.
LRESULT Layout(HWND hwnd, HeaderState& s, HDLAYOUT* layout)
{
    if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
        return FALSE;
    const SIZE cell = FontCellSize(ControlFont(hwnd));
    // The taller of text and image decides: a 13-pixel font cell gives 20, and 24-pixel images
    // raise that to 28.
    int height = cell.cy + 7;
    int cx = 0, cy = 0;
    if (s.images && ImageList_GetIconSize(s.images, &cx, &cy))
        height = std::max(height, cy + 4);
    // A hidden header takes no height, so the caller's contents begin at the very top.
    if (GetWindowLongPtr(hwnd, GWL_STYLE) & HDS_HIDDEN)
        height = 0;
    RECT& rc = *layout->prc;
    WINDOWPOS& wp = *layout->pwpos;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = nullptr;
    // Position and width must be read before rc.top is moved below, as `rc` is both input and
    // output.
    wp.x = rc.left;
    wp.y = rc.top;
    wp.cx = rc.right - rc.left;
    wp.cy = height;
    wp.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    rc.top += height;
    return TRUE;
}

} // namespace

// Replaces any earlier handler; an empty function removes it. A window without header state is
// ignored.
void SetHeaderChangeHandler(HWND header, std::function<void()> changed)
{
    if (HeaderState* s = State(header))
        s->changed = std::move(changed);
}

// The window procedure. State exists from WM_NCCREATE to WM_NCDESTROY; messages outside that span
// go straight to DefWindowProc. Where a branch sends something and then goes on, it reassigns `s`
// from State(hwnd).
LRESULT HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        CreateState<HeaderState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    HeaderState* s = State(hwnd);
    if (s == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    // `s` must not be used once the state is released, so the branch returns at once.
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Reported as erased because Paint fills the whole client area itself; erasing first would
    // only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: {
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        // The height given by HDM_LAYOUT comes from the font, so an owner may have to lay out
        // again.
        s->Changed();
        return 0;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETCURSOR: {
        // The message carries a hit code but no position, so the pointer is read and converted to
        // client coordinates.
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        int item = -1;
        const UINT hit = HitTest(hwnd, *s, pt, &item);
        if (LOWORD(lParam) == HTCLIENT && (hit & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) && s->Valid(item)
            && CanSize(hwnd, *s, item)) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_RBUTTONUP: return OnMouse(hwnd, *s, msg, wParam, lParam);
    // lParam is the window gaining the capture. When that is this header itself, the mode is kept.
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            CancelMode(hwnd, *s);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        // Covers a mode that is still set; if releasing the capture already cancelled it, this
        // call returns at once.
        CancelMode(hwnd, *s);
        return 0;

    case HDM_GETITEMCOUNT: return s->Count();
    case HDM_INSERTITEM: {
        const auto* hdi = reinterpret_cast<const HDITEM*>(lParam);
        if (hdi == nullptr)
            return -1;
        // An index past the end appends and a negative one inserts at the front, so the result is
        // returned for the caller to use.
        const int index = std::clamp(static_cast<int>(wParam), 0, s->Count());
        HeaderItem item;
        ApplyItem(item, *hdi);
        s->items.insert(s->items.begin() + index, item);
        // Indices at or after the new item move up before it is added. With order {1, 0},
        // inserting at 1 gives {2, 0}, and then {2, 1, 0} with the default position.
        for (int& i : s->order)
            if (i >= index)
                ++i;
        // Without HDI_ORDER the item is shown at the position equal to its index, whatever order
        // the others are in.
        const int position = (hdi->mask & HDI_ORDER) ? std::clamp(hdi->iOrder, 0, static_cast<int>(s->order.size()))
                                                     : std::min(index, static_cast<int>(s->order.size()));
        s->order.insert(s->order.begin() + position, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        s->Changed();
        return index;
    }
    case HDM_DELETEITEM: {
        const int index = static_cast<int>(wParam);
        if (!s->Valid(index))
            return FALSE;
        s->items.erase(s->items.begin() + index);
        // Removes the index and then closes the gap in the numbering: deleting item 0 from order
        // {2, 0, 1} leaves {2, 1}, which becomes {1, 0}.
        s->order.erase(std::remove(s->order.begin(), s->order.end(), index), s->order.end());
        for (int& i : s->order)
            if (i > index)
                --i;
        if (s->pressed == index || s->trackItem == index) {
            if (GetCapture() == hwnd)
                ReleaseCapture();
            // Releasing the capture sends WM_CAPTURECHANGED, whose handling may end with the
            // window gone; the item itself is deleted by then, hence TRUE.
            if ((s = State(hwnd)) == nullptr)
                return TRUE;
            s->mode = HeaderState::Mode::None;
            s->pressed = s->trackItem = -1;
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        s->Changed();
        return TRUE;
    }
    case HDM_GETITEM: {
        auto* hdi = reinterpret_cast<HDITEM*>(lParam);
        const int index = static_cast<int>(wParam);
        if (hdi == nullptr || !s->Valid(index))
            return FALSE;
        const HeaderItem& item = s->items[static_cast<std::size_t>(index)];
        if (hdi->mask & HDI_WIDTH)
            hdi->cxy = item.cxy;
        if (hdi->mask & HDI_TEXT) {
            // A caller that gives no buffer gets the callback marker itself, without a question to
            // the parent.
            if (item.textCallback && hdi->cchTextMax <= 0)
                hdi->pszText = LPSTR_TEXTCALLBACK;
            else
                CopyTextOut(item.textCallback ? ItemText(hwnd, *s, index) : item.text, hdi->pszText, hdi->cchTextMax);
        }
        if (hdi->mask & HDI_FORMAT)
            hdi->fmt = item.fmt;
        if (hdi->mask & HDI_LPARAM)
            hdi->lParam = item.lParam;
        if (hdi->mask & HDI_IMAGE)
            hdi->iImage = item.image;
        if (hdi->mask & HDI_BITMAP)
            hdi->hbm = item.hbm;
        if (hdi->mask & HDI_ORDER)
            hdi->iOrder = s->PositionOf(index);
        if (hdi->mask & HDI_STATE)
            hdi->state = item.state;
        return TRUE;
    }
    case HDM_SETITEM: {
        auto* hdi = reinterpret_cast<HDITEM*>(lParam);
        const int index = static_cast<int>(wParam);
        if (hdi == nullptr || !s->Valid(index))
            return FALSE;
        // The parent sees the caller's own structure: it can refuse the change, or edit fields
        // that are then applied and reported as changed.
        if (NotifyItem(hwnd, HDN_ITEMCHANGING, index, 0, hdi))
            return FALSE;
        if ((s = State(hwnd)) == nullptr || !s->Valid(index))
            return FALSE;
        ApplyItem(s->items[static_cast<std::size_t>(index)], *hdi);
        if (hdi->mask & HDI_ORDER) {
            const int now = s->PositionOf(index);
            // As in EndDrag, the target is a position in the final order, so the item is erased
            // before it is inserted.
            const int target = std::clamp(hdi->iOrder, 0, s->Count() - 1);
            if (now >= 0 && now != target) {
                s->order.erase(s->order.begin() + now);
                s->order.insert(s->order.begin() + target, index);
            }
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        s->Changed();
        NotifyItem(hwnd, HDN_ITEMCHANGED, index, 0, hdi);
        return TRUE;
    }
    case HDM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        if (rc == nullptr || !s->Valid(index))
            return FALSE;
        *rc = ItemRect(hwnd, *s, index);
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        // Fills both flags and iItem in the caller's structure; the point is in client
        // coordinates.
        info->flags = HitTest(hwnd, *s, info->pt, &info->iItem);
        return info->iItem;
    }
    case HDM_LAYOUT: return Layout(hwnd, *s, reinterpret_cast<HDLAYOUT*>(lParam));
    case HDM_SETIMAGELIST: {
        // Only the handle is swapped. The previous list is handed back and not destroyed here.
        const HIMAGELIST old = s->images;
        s->images = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case HDM_ORDERTOINDEX: {
        const int position = static_cast<int>(wParam);
        // A position out of range is returned unchanged, so the result is not necessarily a valid
        // index.
        if (position < 0 || position >= static_cast<int>(s->order.size()))
            return position;
        return s->order[static_cast<std::size_t>(position)];
    }
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        const int n = static_cast<int>(wParam);
        // The count must match exactly, and the array must have room for that many entries.
        if (out == nullptr || n != s->Count())
            return FALSE;
        std::copy(s->order.begin(), s->order.end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        const auto* in = reinterpret_cast<const int*>(lParam);
        const int n = static_cast<int>(wParam);
        if (in == nullptr || n != s->Count())
            return FALSE;
        // Only a permutation of the items is taken.
        std::vector<int> next(in, in + n);
        // The sorted copy must read 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} fails at
        // its second entry. The current order is replaced only after this check, so a refused
        // array changes nothing.
        std::vector<int> sorted = next;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i)
            if (sorted[static_cast<std::size_t>(i)] != i)
                return FALSE;
        s->order = std::move(next);
        InvalidateRect(hwnd, nullptr, TRUE);
        s->Changed();
        return TRUE;
    }
    case HDM_SETHOTDIVIDER: {
        int position;
        // A non-zero wParam means lParam is a point, of which only x counts; otherwise lParam is
        // the position itself, and -1 removes the mark.
        if (wParam) {
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            position = DropPosition(*s, pt.x);
        } else {
            position = static_cast<int>(lParam);
        }
        if (position != s->hotDivider) {
            s->hotDivider = position;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return position;
    }
    case HDM_SETBITMAPMARGIN: {
        const int old = s->bitmapMargin;
        s->bitmapMargin = static_cast<int>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case HDM_GETBITMAPMARGIN: return s->bitmapMargin;
    case HDM_CREATEDRAGIMAGE: {
        const int index = static_cast<int>(wParam);
        if (!s->Valid(index))
            return 0;
        const RECT rc = ItemRect(hwnd, *s, index);
        // At least one pixel each way, so that a hidden item still gives an image list of usable
        // size.
        const int w = std::max<int>(1, rc.right - rc.left);
        const int h = std::max<int>(1, rc.bottom - rc.top);
        HIMAGELIST list = DrawnImageList(w, h, ControlFont(hwnd),
            [&](HDC mem) { DrawDefaultItem(hwnd, *s, mem, index, RECT{0, 0, w, h}, false); });
        return reinterpret_cast<LRESULT>(list);
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail

// ------------------------------------------------------------- CHeaderCtrl
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Has to come before the window is created, which needs the WC_HEADER class.
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwExStyle, WC_HEADER, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

// Returns FALSE for a bad index, a null structure or a parent that refuses the change.
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    return static_cast<BOOL>(SendMessage(HDM_SETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

// Returns the index really used, which differs from nPos when that was out of range, or -1 for a
// null structure.
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi)
{
    return static_cast<int>(SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}

BOOL CHeaderCtrl::DeleteItem(int nPos) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos))); }

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout)
{
    return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)));
}

int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
{
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)));
}

// Returns the list that was set before.
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

int CHeaderCtrl::OrderToIndex(int nOrder) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder))); }

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount)
{
    // A negative count stands for all items; piArray must then have room for GetItemCount()
    // entries.
    if (iCount < 0)
        iCount = GetItemCount();
    return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

// iCount must equal the number of items and the array must name each index once; otherwise the
// order stays as it was.
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

// Marks the gap nearest to the point and returns its display position.
int CHeaderCtrl::SetHotDivider(CPoint pt) { return static_cast<int>(SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y))); }
// Takes a display position, not an item index; -1 removes the mark.
int CHeaderCtrl::SetHotDivider(int nIndex) { return static_cast<int>(SendMessage(HDM_SETHOTDIVIDER, FALSE, nIndex)); }
int CHeaderCtrl::GetBitmapMargin() const { return static_cast<int>(SendMessage(HDM_GETBITMAPMARGIN)); }
int CHeaderCtrl::SetBitmapMargin(int nWidth) { return static_cast<int>(SendMessage(HDM_SETBITMAPMARGIN, static_cast<WPARAM>(nWidth))); }

CImageList* CHeaderCtrl::CreateDragImage(int nIndex)
{
    return qel::gui::detail::NewDragImage(SendMessage(HDM_CREATEDRAGIMAGE, static_cast<WPARAM>(nIndex)));
}

// Draws nothing: HDF_OWNERDRAW items are left to a derived class that overrides this.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Turns the WM_DRAWITEM passed back from the parent into a call to DrawItem and reports it as
// handled; other messages take the base class route.
BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
