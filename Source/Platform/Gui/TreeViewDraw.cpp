// The tree view's layout (rows, item parts, hit tests, scroll ranges) and
// its painting with custom draw, through the platform's GDI in the system
// (skin) colours.
#include "Platform/Gui/detail/TreeViewHost.h"

namespace qel::gui::detail::tree {
namespace {

// ------------------------------------------------------------- geometry
HFONT BoldFont(HWND hwnd, TreeState& s)
{
    // The bold font is cached with the control font it was derived from, so a change of control
    // font makes the next call rebuild it. If creation fails the plain font is returned, and since
    // boldFont is then null the next call tries again.
    const HFONT base = ControlFont(hwnd);
    if (s.boldFont && s.boldOf == base)
        return s.boldFont;
    if (s.boldFont)
        DeleteObject(s.boldFont);
    LOGFONT lf{};
    GetObject(base, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    s.boldFont = CreateFontIndirect(&lf);
    s.boldOf = base;
    return s.boldFont ? s.boldFont : base;
}

// Decides whether LayoutOf reserves a column before the image: a state image list or the check box
// style is enough, even for an item whose own state index is 0.
bool HasStateSlot(HWND hwnd, const TreeState& s) { return s.stateImages || (Style(hwnd) & TVS_CHECKBOXES); }

bool RootSlot(HWND hwnd)
{
    // TVS_LINESATROOT counts only together with lines or buttons; alone it would indent the top
    // level with nothing to draw there.
    const DWORD style = Style(hwnd);
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
}

int LabelWidth(HWND hwnd, TreeState& s, ItemId id, HDC hdc)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return 0;
    // A negative width means not measured yet. Callback text is measured on each call, because the
    // parent may answer differently the next time.
    if (!n->textCallback && n->width >= 0)
        return n->width;
    const bool bold = (n->state & TVIS_BOLD) != 0;
    const CString text = TextOf(hwnd, s, id);
    // Fetching the text can run the parent's handler, which may destroy the control. Comparing the
    // address with State reads nothing through s, so it works even when s is gone.
    if (State(hwnd) != &s)
        return 0;
    // Hit tests and scrolling have no DC at hand, so a memory DC stands in for measuring; only one
    // created here is deleted below.
    HDC measure = hdc ? hdc : CreateCompatibleDC(nullptr);
    const HFONT old = SelectObject(measure, bold ? BoldFont(hwnd, s) : ControlFont(hwnd));
    const int width = TextWidth(measure, text) + 2 * kLabelMargin;
    SelectObject(measure, old);
    if (hdc == nullptr)
        DeleteDC(measure);
    // The node is looked up again rather than reusing n, since the callout above may have removed
    // the item or moved its storage.
    if (State(hwnd) == &s)
        if (Node* again = s.Get(id); again && !again->textCallback)
            again->width = width;
    return width;
}

// --------------------------------------------------------------- scrolling
int ContentWidth(HWND hwnd, TreeState& s)
{
    int width = 0;
    // The loop walks a copy of the row list, so a callback that changes the items can't invalidate
    // it. If the current item has gone, measuring stops with the width found so far.
    const auto rows = s.Rows();
    HDC hdc = CreateCompatibleDC(nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (State(hwnd) != &s || s.Get(rows[r]) == nullptr)
            break;
        const ItemLayout l = LayoutOf(hwnd, s, rows[r], static_cast<int>(r), hdc);
        // Layout coordinates already have the scroll offset subtracted; adding it back gives a
        // width that doesn't depend on the scroll position. A label ending at 110 with an offset
        // of 30 counts as 140.
        width = std::max<int>(width, l.label.right + s.xOffset);
    }
    DeleteDC(hdc);
    return width;
}

void UpdateScroll(HWND hwnd, TreeState& s)
{
    const DWORD style = Style(hwnd);
    const int count = static_cast<int>(s.Rows().size());
    const int page = PageRows(hwnd, s);
    // Keeps the last page full after items go away: with a page of 4, a top of 6 becomes 1 when
    // only 5 rows remain.
    s.top = std::clamp(s.top, 0, std::max(0, count - page));
    if (style & TVS_NOSCROLL) {
        s.xOffset = 0;
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range is inclusive, so the last row's index is its end. The largest thumb position is
    // then nMax - nPage + 1, the same limit as the clamp of top above.
    si.nMax = std::max(0, count - 1);
    si.nPage = static_cast<UINT>(page);
    si.nPos = s.top;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // Showing or hiding a bar resizes the client area and sends messages before the call returns,
    // so the state is checked again here and the client rectangle is read only afterwards.
    TreeState* again = State(hwnd);
    if (again != &s)
        return;
    if (style & TVS_NOHSCROLL) {
        s.xOffset = 0;
        return;
    }
    const RECT client = Client(hwnd);
    const int width = ContentWidth(hwnd, s);
    if (State(hwnd) != &s)
        return;
    const int clientWidth = static_cast<int>(client.right - client.left);
    // An offset left over from wider content is pulled back: content 500 wide in a client of 200
    // allows at most 300.
    s.xOffset = std::clamp(s.xOffset, 0, std::max(0, width - clientWidth));
    si.nMax = std::max(0, width - 1);
    si.nPage = static_cast<UINT>(std::max(1, clientWidth));
    si.nPos = s.xOffset;
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
}

// --------------------------------------------------------------- painting
void DottedH(HDC hdc, int x1, int x2, int y, COLORREF c)
{
    // The dot pattern hangs on the parity of x + y, as in DottedV, so horizontal and vertical
    // lines meet without a doubled or missing dot. The end coordinate is excluded.
    for (int x = x1; x < x2; ++x)
        if (((x + y) & 1) == 0)
            SetPixel(hdc, x, y, c);
}

void DottedV(HDC hdc, int x, int y1, int y2, COLORREF c)
{
    for (int y = y1; y < y2; ++y)
        if (((x + y) & 1) == 0)
            SetPixel(hdc, x, y, c);
}

void DrawLines(HWND hwnd, TreeState& s, HDC hdc, ItemId id, const ItemLayout& l, COLORREF color)
{
    if (!l.hasSlot)
        return;
    Node* n = s.Get(id);
    const int midY = (l.row.top + l.row.bottom) / 2;
    const int slotX = l.slotLeft + s.indent / 2;
    // Top-level items have kRoot as parent, whose node holds them as children, so the same lookup
    // serves every level.
    const auto& siblings = s.Get(n->parent)->children;
    const bool last = !siblings.empty() && siblings.back() == id;
    const bool firstRoot = n->parent == kRoot && !siblings.empty() && siblings.front() == id;
    // The first top-level item has nothing above it, so its line starts at the middle. A last
    // sibling's line ends there, with one added because the end is excluded; other items run
    // through the full row.
    DottedV(hdc, slotX, firstRoot ? midY : l.row.top, last ? midY + 1 : l.row.bottom, color);
    DottedH(hdc, slotX, l.base, midY, color);
    // The ancestors' lines that pass this row.
    int x = slotX;
    // Each step up moves one indent to the left. With an indent of 19, a root slot and no
    // scrolling, an item at level 2 has its own line at x 47, its parent's column at 28 and the
    // top one at 9.
    for (ItemId aid = n->parent; aid != kRoot;) {
        Node* a = s.Get(aid);
        if (a == nullptr)
            break;
        x -= s.indent;
        const auto& aSiblings = s.Get(a->parent)->children;
        const bool aLast = !aSiblings.empty() && aSiblings.back() == aid;
        const bool aHasSlot = a->parent != kRoot || RootSlot(hwnd);
        // An ancestor's column is drawn only if a later sibling of that ancestor follows further
        // down; otherwise the line has already ended above this row.
        if (!aLast && aHasSlot)
            DottedV(hdc, x, l.row.top, l.row.bottom, color);
        aid = a->parent;
    }
}

void DrawButton(HDC hdc, const RECT& b, bool expanded, COLORREF bk, COLORREF frame, COLORREF ink)
{
    FillSolid(hdc, b, bk);
    FrameSolid(hdc, b, frame);
    const int cx = (b.left + b.right) / 2;
    const int cy = (b.top + b.bottom) / 2;
    // The horizontal bar alone reads as minus; the vertical one below turns it into plus for a
    // collapsed item.
    DrawHLine(hdc, b.left + 2, b.right - 2, cy, ink);
    if (!expanded)
        DrawVLine(hdc, cx, b.top + 2, b.bottom - 2, ink);
}

void PaintItem(HWND hwnd, TreeState& s, HDC hdc, ItemId id, int row, const RECT& client, LRESULT pre,
    COLORREF bk, COLORREF textColor, COLORREF lineColor, bool focused)
{
    // The caller must have checked that the id exists; n is used without a test until the first
    // call that can reach the parent.
    Node* n = s.Get(id);
    const DWORD style = Style(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool isCaret = s.selected == id;
    const bool marked = isCaret || (n->state & TVIS_SELECTED);
    // While a drop target is set, it alone is highlighted and the selection loses its colours.
    // Without one, a selected item shows when focused or when the style asks for it always.
    const bool hilite = s.dropHilite == id || (s.dropHilite == 0 && marked && (focused || (style & TVS_SHOWSELALWAYS)));
    const bool bold = (n->state & TVIS_BOLD) != 0;
    HFONT font = bold ? BoldFont(hwnd, s) : ControlFont(hwnd);
    const HFONT oldFont = SelectObject(hdc, font);
    ItemLayout l = LayoutOf(hwnd, s, id, row, hdc);
    // Every early return from here on restores the DC's font, because Paint goes on using the same
    // DC.
    if (State(hwnd) != &s || (n = s.Get(id)) == nullptr) {
        SelectObject(hdc, oldFont);
        return;
    }
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = l.row;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(id);
    cd.nmcd.uItemState = (marked ? CDIS_SELECTED : 0) | (isCaret && focused ? CDIS_FOCUS : 0)
        | (s.hot == id ? CDIS_HOT : 0) | (enabled ? 0 : CDIS_DISABLED);
    cd.nmcd.lItemlParam = n->lParam;
    cd.iLevel = s.Level(id);
    // The default colours are filled in before the item notification, so whatever the parent
    // writes into the structure is what the label is painted with.
    if (hilite) {
        const bool active = focused || s.dropHilite == id;
        cd.clrText = GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        cd.clrTextBk = GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    } else {
        cd.clrText = enabled ? textColor : GetSysColor(COLOR_GRAYTEXT);
        cd.clrTextBk = bk;
    }
    LRESULT answer = CDRF_DODEFAULT;
    // Items are announced only if the parent asked for it in its answer to the control-wide
    // prepaint stage.
    if (pre & CDRF_NOTIFYITEMDRAW) {
        answer = SendCustomDraw(hwnd, cd, CDDS_ITEMPREPAINT);
        if (State(hwnd) != &s || (n = s.Get(id)) == nullptr) {
            SelectObject(hdc, oldFont);
            return;
        }
        if (answer & CDRF_NEWFONT) {
            // The parent chose a font in the DC: the label is as wide as it says.
            const CString text = TextOf(hwnd, s, id);
            if (State(hwnd) != &s || s.Get(id) == nullptr) {
                SelectObject(hdc, oldFont);
                return;
            }
            // Only this local layout is adjusted; the width cached in the node still belongs to
            // the control's own font.
            l.label.right = l.label.left + TextWidth(hdc, text) + 2 * kLabelMargin;
        }
    }
    if ((answer & CDRF_SKIPDEFAULT) == 0) {
        FillSolid(hdc, l.row, bk);
        if (style & TVS_HASLINES)
            DrawLines(hwnd, s, hdc, id, l, lineColor);
        if (l.hasButton) {
            const RECT b = ButtonRect(l, s.indent);
            DrawButton(hdc, b, (n->state & TVIS_EXPANDED) != 0, bk, GetSysColor(COLOR_BTNSHADOW), textColor);
        }
        const int midY = (l.row.top + l.row.bottom) / 2;
        // Index 0 means the item has no state picture: nothing is drawn, though its column stays
        // reserved. For built-in check boxes, 2 is checked.
        const UINT stateIndex = StateImageIndex(n->state);
        if (s.stateImages) {
            if (stateIndex > 0)
                ImageList_Draw(s.stateImages, static_cast<int>(stateIndex), hdc, l.stateLeft,
                    midY - ImageSize(s.stateImages).cy / 2, ILD_TRANSPARENT);
        } else if ((style & TVS_CHECKBOXES) && stateIndex > 0) {
            DrawCheckBox(hdc, l.stateLeft + 1, midY - kCheckBoxSize / 2, stateIndex == 2, enabled);
        }
        if (s.normal) {
            const int image = ImageOf(hwnd, s, id, isCaret);
            if (State(hwnd) != &s || (n = s.Get(id)) == nullptr) {
                SelectObject(hdc, oldFont);
                return;
            }
            // A negative index leaves the image column blank without shifting the label.
            if (image >= 0)
                ImageList_Draw(s.normal, image, hdc, l.imageLeft, midY - ImageSize(s.normal).cy / 2,
                    ILD_TRANSPARENT | (hilite && focused ? ILD_SELECTED : 0));
        }
        RECT fill = l.label;
        // Full-row fill applies only without tree lines. Taking the larger edge keeps a label that
        // runs past the client area fully covered.
        if ((style & TVS_FULLROWSELECT) && !(style & TVS_HASLINES))
            fill.right = std::max(fill.right, client.right);
        // The label under a running in-place edit is left out, since the edit window covers that
        // place.
        if (s.editItem != id || s.edit == nullptr) {
            FillSolid(hdc, fill, cd.clrTextBk == CLR_NONE ? bk : cd.clrTextBk);
            const CString text = TextOf(hwnd, s, id);
            if (State(hwnd) != &s || s.Get(id) == nullptr) {
                SelectObject(hdc, oldFont);
                return;
            }
            RECT textRc{l.label.left + kLabelMargin, l.label.top, l.label.right, l.label.bottom};
            DrawTextIn(hdc, text, textRc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT, cd.clrText, CLR_NONE);
            if (isCaret && focused && s.dropHilite == 0)
                DrawFocusRect(hdc, &fill);
        }
        if (s.insertMark == id) {
            // The mark is two pixels high. For a row from 20 to 40, "before" fills 19 and 20,
            // "after" fills 38 and 39: rows are painted downwards, so anything below 40 would be
            // covered by the next row.
            const int y = s.insertAfter ? l.row.bottom - 1 : l.row.top;
            FillSolid(hdc, RECT{l.base, y - 1, client.right, y + 1}, textColor);
        }
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        // The rectangle is set again because the parent could have changed it during the prepaint
        // stage.
        cd.nmcd.rc = l.row;
        SendCustomDraw(hwnd, cd, CDDS_ITEMPOSTPAINT);
    }
    SelectObject(hdc, oldFont);
}

} // namespace

int ItemHeight(HWND hwnd, const TreeState& s)
{
    // An explicitly set height wins over everything below, including the rounding to even.
    if (s.itemHeight > 0)
        return s.itemHeight;
    int h = FontCellSize(ControlFont(hwnd)).cy + 3;
    h = std::max<int>(h, ImageSize(s.normal).cy + 1);
    h = std::max<int>(h, ImageSize(s.stateImages).cy + 1);
    if (Style(hwnd) & TVS_CHECKBOXES)
        h = std::max(h, kCheckBoxSize + 3);
    // An odd result grows by one unless the style allows odd heights: a 16 pixel font gives 19,
    // hence 20.
    if ((Style(hwnd) & TVS_NONEVENHEIGHT) == 0 && (h & 1))
        ++h;
    return h;
}

RECT Client(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

int PageRows(HWND hwnd, const TreeState& s)
{
    const RECT rc = Client(hwnd);
    // Only whole rows count, so 105 pixels at height 20 make 5. The minimum of 1 keeps paging and
    // scrolling moving in a very low window.
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / ItemHeight(hwnd, s));
}

ItemLayout LayoutOf(HWND hwnd, TreeState& s, ItemId id, int row, HDC hdc)
{
    ItemLayout l;
    const RECT client = Client(hwnd);
    const int h = ItemHeight(hwnd, s);
    // Rows are placed relative to the first one shown: row 7 with top 5 and height 20 spans 40 to
    // 60. Rows above the top get negative coordinates.
    l.row = RECT{client.left, (row - s.top) * h, client.right, (row - s.top + 1) * h};
    const int level = s.Level(id);
    const bool rootSlot = RootSlot(hwnd);
    l.hasSlot = level > 0 || rootSlot;
    // With an indent of 19 and a root slot, a level 1 item starts at 38 and its slot at 19, both
    // less the scroll offset. Without a root slot, level 0 starts at the edge and has no slot.
    l.base = -s.xOffset + (level + (rootSlot ? 1 : 0)) * s.indent;
    l.slotLeft = l.hasSlot ? l.base - s.indent : l.base;
    l.hasButton = l.hasSlot && (Style(hwnd) & TVS_HASBUTTONS) && HasChildren(hwnd, s, id);
    int x = l.base;
    // The parts follow one another from left to right. A missing part takes no width, so its range
    // is empty and HitTest can never report it.
    l.stateLeft = x;
    if (HasStateSlot(hwnd, s))
        x += s.stateImages ? ImageSize(s.stateImages).cx : kCheckSlot;
    l.imageLeft = x;
    if (s.normal)
        x += ImageSize(s.normal).cx + 2;
    // Measuring the label can reach the parent, so callers have to check State before using s
    // again.
    l.label = RECT{x, l.row.top, x + LabelWidth(hwnd, s, id, hdc), l.row.bottom};
    return l;
}

RECT ButtonRect(const ItemLayout& l, int indent)
{
    const int cx = l.slotLeft + indent / 2;
    const int cy = (l.row.top + l.row.bottom) / 2;
    // Adding the full size to the left edge, not half to the centre, keeps odd sizes exact: size 9
    // around 20 gives 16 to 25.
    return RECT{cx - kButtonSize / 2, cy - kButtonSize / 2, cx - kButtonSize / 2 + kButtonSize,
        cy - kButtonSize / 2 + kButtonSize};
}

UINT HitTest(HWND hwnd, TreeState& s, POINT pt, ItemId* itemOut)
{
    *itemOut = 0;
    const RECT client = Client(hwnd);
    UINT flags = 0;
    if (pt.y < client.top)
        flags |= TVHT_ABOVE;
    else if (pt.y >= client.bottom)
        flags |= TVHT_BELOW;
    if (pt.x < client.left)
        flags |= TVHT_TOLEFT;
    else if (pt.x >= client.right)
        flags |= TVHT_TORIGHT;
    // Outside the client area the flags may combine, such as above and to the left, and the item
    // stays 0.
    if (flags)
        return flags;
    // The point is inside the client here, so the division never sees a negative y. With top 3 and
    // height 20, y 45 is row 5.
    const int row = s.top + pt.y / ItemHeight(hwnd, s);
    const auto rows = s.Rows();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return TVHT_NOWHERE;
    const ItemId id = rows[static_cast<std::size_t>(row)];
    if (State(hwnd) != &s || s.Get(id) == nullptr)
        return TVHT_NOWHERE;
    const ItemLayout l = LayoutOf(hwnd, s, id, row);
    *itemOut = id;
    if (pt.x < l.base) {
        if (l.hasButton) {
            const RECT b = ButtonRect(l, s.indent);
            // The button answers over the whole row height and two pixels beyond each side, but
            // never outside its own slot, so deeper indents don't trigger it.
            if (pt.x >= l.slotLeft && pt.x < l.slotLeft + s.indent && pt.x >= b.left - 2 && pt.x < b.right + 2)
                return TVHT_ONITEMBUTTON;
        }
        return TVHT_ONITEMINDENT;
    }
    if (pt.x < l.imageLeft)
        return TVHT_ONITEMSTATEICON;
    if (pt.x < l.label.left)
        return TVHT_ONITEMICON;
    if (pt.x < l.label.right)
        return TVHT_ONITEMLABEL;
    return TVHT_ONITEMRIGHT;
}

// After a change of the items or of what shows: layout, bars, repaint.
void Changed(HWND hwnd, TreeState& s)
{
    // Only marks the work and asks for a repaint. Refresh does the costly width measuring later,
    // so a run of inserts pays for it once.
    s.rowsDirty = true;
    s.scrollDirty = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Brings the scroll bars and the first row shown up to date.
void Refresh(HWND hwnd, TreeState& s)
{
    if (!s.scrollDirty)
        return;
    // Cleared before the update, since setting the bars can send messages that lead back here, and
    // the state may be gone afterwards.
    s.scrollDirty = false;
    UpdateScroll(hwnd, s);
}

void Paint(HWND hwnd, TreeState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const RECT client = Client(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const COLORREF bk = Resolve(s.bk, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    const COLORREF textColor = Resolve(s.text, COLOR_WINDOWTEXT);
    const COLORREF lineColor = Resolve(s.line, COLOR_GRAYTEXT);
    // Focus in the label editor counts as the tree's own, so the selection keeps its active
    // colours while editing.
    const bool focused = GetFocus() == hwnd || (s.edit && GetFocus() == s.edit);
    const HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
    SetBkMode(hdc, TRANSPARENT);
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = client;
    const LRESULT pre = SendCustomDraw(hwnd, cd, CDDS_PREPAINT);
    if (State(hwnd) != &s) {
        EndPaint(hwnd, &ps);
        return;
    }
    if ((pre & CDRF_SKIPDEFAULT) == 0) {
        FillSolid(hdc, client, bk);
        const int h = ItemHeight(hwnd, s);
        // A copy, because item notifications sent during the loop may change the tree. Items
        // deleted meanwhile fail the lookup and are skipped.
        const std::vector<ItemId> rows = s.Rows();
        // The extra two cover the row cut off at the bottom and one spare: 105 pixels at height 20
        // give up to 7 rows, and the test against the update rectangle drops those not needed.
        const int last = std::min<int>(static_cast<int>(rows.size()), s.top + (client.bottom - client.top) / h + 2);
        for (int row = s.top; row < last; ++row) {
            if (State(hwnd) != &s)
                break;
            const ItemId id = rows[static_cast<std::size_t>(row)];
            if (s.Get(id) == nullptr)
                continue;
            const RECT rowRect{client.left, (row - s.top) * h, client.right, (row - s.top + 1) * h};
            RECT visible;
            if (!IntersectRect(&visible, &rowRect, &ps.rcPaint))
                continue;
            PaintItem(hwnd, s, hdc, id, row, client, pre, bk, textColor, lineColor, focused);
        }
    }
    if (State(hwnd) == &s && (pre & CDRF_NOTIFYPOSTPAINT)) {
        cd.nmcd.rc = client;
        SendCustomDraw(hwnd, cd, CDDS_POSTPAINT);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

} // namespace qel::gui::detail::tree
