// The list view's layout (header, rows, columns, scroll bars), hit tests,
// and painting with custom draw. Painting asks only for the rows it shows.
#include "Platform/Gui/detail/ListViewHost.h"

#include "Platform/Gui/ImageList.h"

namespace qel::gui::detail {
namespace {

constexpr int kCellMargin = 6;   // text inset in a cell
constexpr int kLabelMargin = 2;  // text inset after column 0's images
constexpr int kStateWidth = 16;  // room for a check box

struct ColumnGeom {
    int column;
    int left;   // client coordinates (scrolled)
    int width;
};

RECT Client(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

// Columns in display order with their places; a list without columns shows
// its labels in one column as wide as the window.
std::vector<ColumnGeom> Geometry(HWND hwnd, const ListViewState& s)
{
    std::vector<ColumnGeom> out;
    if (s.ColumnCount() == 0) {
        const RECT client = Client(hwnd);
        out.push_back({0, -s.scrollX, std::max<int>(0, client.right - client.left)});
        return out;
    }
    int x = -s.scrollX;
    for (int column : DisplayOrder(s)) {
        const int width = ColumnWidth(s, column);
        out.push_back({column, x, width});
        x += width;
    }
    return out;
}

const ColumnGeom* Find(const std::vector<ColumnGeom>& geometry, int column)
{
    for (const ColumnGeom& g : geometry)
        if (g.column == column)
            return &g;
    return nullptr;
}

bool HasStateImages(const ListViewState& s) { return (s.exStyle & LVS_EX_CHECKBOXES) || s.imageState; }

int StateImageWidth(const ListViewState& s)
{
    int cx = 0, cy = 0;
    if (s.imageState && ImageList_GetIconSize(s.imageState, &cx, &cy))
        return cx + 2;
    return (s.exStyle & LVS_EX_CHECKBOXES) ? kStateWidth : 0;
}

int SmallImageWidth(const ListViewState& s)
{
    int cx = 0, cy = 0;
    return s.imageSmall && ImageList_GetIconSize(s.imageSmall, &cx, &cy) ? cx + 2 : 0;
}

LvRowLayout RowLayoutIn(HWND hwnd, ListViewState& s, const std::vector<ColumnGeom>& geometry, int item, int indent)
{
    LvRowLayout r{};
    const int row = RowHeight(hwnd, s);
    const int y = HeaderHeight(hwnd, s) + (item - s.top) * row;
    int right = -s.scrollX;
    for (const ColumnGeom& g : geometry)
        right = std::max(right, g.left + g.width);
    r.bounds = RECT{-s.scrollX, y, right, y + row};
    const ColumnGeom* first = Find(geometry, 0);
    const int left = first ? first->left : -s.scrollX;
    const int colRight = first ? first->left + first->width : left;
    int x = left + std::max(0, indent) * SmallImageWidth(s);
    const int stateWidth = HasStateImages(s) ? StateImageWidth(s) : 0;
    r.state = RECT{std::min(x, colRight), y, std::min(x + stateWidth, colRight), y + row};
    x += stateWidth;
    const int iconWidth = SmallImageWidth(s);
    r.icon = RECT{std::min(x, colRight), y, std::min(x + iconWidth, colRight), y + row};
    x += iconWidth;
    r.label = RECT{std::min(x, colRight), y, colRight, y + row};
    return r;
}

COLORREF BkColor(const ListViewState& s) { return s.bkColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.bkColor; }
COLORREF TextColor(const ListViewState& s)
{
    return s.textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s.textColor;
}
COLORREF TextBkColor(const ListViewState& s) { return s.textBkColor == CLR_DEFAULT ? BkColor(s) : s.textBkColor; }

UINT JustifyFormat(int fmt)
{
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

void DrawImage(HIMAGELIST list, int image, HDC hdc, const RECT& area)
{
    int cx = 0, cy = 0;
    if (list == nullptr || image < 0 || !ImageList_GetIconSize(list, &cx, &cy) || area.right - area.left < cx)
        return;
    ImageList_Draw(list, image, hdc, area.left + 1, area.top + (area.bottom - area.top - cy) / 2, ILD_TRANSPARENT);
}

// Everything one painted row needs, asked once.
struct RowPaint {
    int item;
    UINT state;
    LvDisplay main;
};

class Painter {
public:
    Painter(HWND hwnd, ListViewState& s, HDC hdc, const RECT& paint)
        : m_hwnd(hwnd), m_s(s), m_hdc(hdc), m_paint(paint), m_geometry(Geometry(hwnd, s)),
          m_font(reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)))
    {
        m_client = Client(hwnd);
        m_focus = GetFocus() == hwnd;
        m_enabled = IsWindowEnabled(hwnd) != FALSE;
        m_style = Style(hwnd);
    }

    void Run()
    {
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.hdc = m_hdc;
        cd.nmcd.rc = m_client;
        const LRESULT pre = SendCustomDraw(m_hwnd, cd, CDDS_PREPAINT);
        if (!Alive() || (pre & CDRF_SKIPDEFAULT))
            return;
        // The empty part of the window is the erase's (WM_ERASEBKGND); each
        // row paints its own band.
        const int row = RowHeight(m_hwnd, m_s);
        const int headerHeight = HeaderHeight(m_hwnd, m_s);
        const int first = m_s.top + std::max(0, (static_cast<int>(m_paint.top) - headerHeight) / row);
        const int last = std::min(m_s.Count() - 1, m_s.top + (static_cast<int>(m_paint.bottom) - headerHeight - 1) / row);
        if (first <= last && m_s.ownerData) {
            NMLVCACHEHINT hint{};
            hint.iFrom = first;
            hint.iTo = last;
            SendNotify(m_hwnd, LVN_ODCACHEHINT, &hint.hdr);
            if (!Alive())
                return;
        }
        for (int item = first; item <= last; ++item) {
            if (!Alive() || !m_s.Valid(item))
                return;
            PaintRow(item, pre);
            if (!Alive())
                return;
            SelectObject(m_hdc, m_font);
        }
        if (m_s.exStyle & LVS_EX_GRIDLINES)
            PaintGrid(headerHeight, row);
        if (pre & CDRF_NOTIFYPOSTPAINT) {
            cd.nmcd.rc = m_client;
            SendCustomDraw(m_hwnd, cd, CDDS_POSTPAINT);
        }
    }

private:
    bool Alive() const { return ListState(m_hwnd) == &m_s; }

    bool ShowsSelection() const { return m_focus || (m_style & LVS_SHOWSELALWAYS); }

    void PaintRow(int item, LRESULT pre)
    {
        const UINT state = ItemState(m_hwnd, m_s, item, LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK
            | LVIS_CUT | LVIS_DROPHILITED);
        if (!Alive())
            return;
        // A virtual row is asked only for what is drawn.
        const UINT mainMask = LVIF_TEXT | (m_s.ownerData ? 0u : LVIF_INDENT | LVIF_PARAM)
            | (m_s.imageSmall ? LVIF_IMAGE : 0u);
        const LvDisplay main = ItemDisplay(m_hwnd, m_s, item, 0, mainMask);
        if (!Alive() || !m_s.Valid(item))
            return;
        const LvRowLayout layout = RowLayoutIn(m_hwnd, m_s, m_geometry, item, main.indent);
        if (BkColor(m_s) != CLR_NONE)
            FillSolid(m_hdc, RECT{m_client.left, layout.bounds.top, m_client.right, layout.bounds.bottom}, BkColor(m_s));

        NMLVCUSTOMDRAW cd{};
        cd.nmcd.hdc = m_hdc;
        cd.nmcd.rc = layout.bounds;
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
        cd.nmcd.uItemState = ((state & LVIS_SELECTED) ? CDIS_SELECTED : 0u) | ((state & LVIS_FOCUSED) ? CDIS_FOCUS : 0u)
            | (m_s.hot == item ? CDIS_HOT : 0u);
        cd.nmcd.lItemlParam = main.lParam;
        cd.clrText = TextColor(m_s);
        cd.clrTextBk = TextBkColor(m_s);
        LRESULT answer = CDRF_DODEFAULT;
        if (pre & CDRF_NOTIFYITEMDRAW) {
            answer = SendCustomDraw(m_hwnd, cd, CDDS_ITEMPREPAINT);
            if (!Alive() || !m_s.Valid(item))
                return;
        }
        if ((answer & CDRF_NEWFONT) == 0)
            SelectObject(m_hdc, m_font);
        if ((answer & CDRF_SKIPDEFAULT) == 0) {
            if ((m_style & LVS_OWNERDRAWFIXED) && (m_style & LVS_TYPEMASK) == LVS_REPORT) {
                OwnerDraw(item, state, layout, main.lParam);
            } else {
                const COLORREF itemText = cd.clrText;
                const COLORREF itemBk = cd.clrTextBk;
                const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) && ShowsSelection();
                for (const ColumnGeom& g : m_geometry) {
                    if (g.width <= 0 || g.left >= m_client.right || g.left + g.width <= m_client.left)
                        continue;
                    const RECT cell{g.left, layout.bounds.top, g.left + g.width, layout.bounds.bottom};
                    LRESULT subAnswer = CDRF_DODEFAULT;
                    cd.clrText = itemText;
                    cd.clrTextBk = itemBk;
                    if (answer & CDRF_NOTIFYSUBITEMDRAW) {
                        cd.iSubItem = g.column;
                        cd.nmcd.rc = cell;
                        subAnswer = SendCustomDraw(m_hwnd, cd, CDDS_SUBITEM | CDDS_ITEMPREPAINT);
                        if (!Alive() || !m_s.Valid(item))
                            return;
                    }
                    if ((subAnswer & CDRF_SKIPDEFAULT) == 0)
                        PaintCell(item, g, cell, layout, main, state, selected, cd.clrText, cd.clrTextBk);
                    if (subAnswer & CDRF_NOTIFYPOSTPAINT) {
                        cd.nmcd.rc = cell;
                        SendCustomDraw(m_hwnd, cd, CDDS_SUBITEM | CDDS_ITEMPOSTPAINT);
                        if (!Alive() || !m_s.Valid(item))
                            return;
                    }
                }
                if ((state & LVIS_FOCUSED) && m_focus) {
                    RECT focus = (m_s.exStyle & LVS_EX_FULLROWSELECT) ? layout.bounds : layout.label;
                    if (focus.right > focus.left)
                        DrawFocusRect(m_hdc, &focus);
                }
            }
        }
        if (answer & CDRF_NOTIFYPOSTPAINT) {
            cd.iSubItem = 0;
            cd.nmcd.rc = layout.bounds;
            SendCustomDraw(m_hwnd, cd, CDDS_ITEMPOSTPAINT);
        }
    }

    void PaintCell(int item, const ColumnGeom& g, const RECT& cell, const LvRowLayout& layout, const LvDisplay& main,
        UINT state, bool selected, COLORREF text, COLORREF textBk)
    {
        const bool fullRow = (m_s.exStyle & LVS_EX_FULLROWSELECT) != 0;
        LvDisplay sub;
        const LvDisplay* d = &main;
        RECT textRect{cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom};
        RECT highlight = cell;
        if (g.column == 0) {
            highlight = layout.label;
            textRect.left = layout.label.left + kLabelMargin;
        } else {
            sub = ItemDisplay(m_hwnd, m_s, item, g.column,
                LVIF_TEXT | ((m_s.exStyle & LVS_EX_SUBITEMIMAGES) ? LVIF_IMAGE : 0u));
            if (!Alive())
                return;
            d = &sub;
        }
        if (fullRow)
            highlight = cell;
        const bool lit = selected && (fullRow || g.column == 0);
        COLORREF ink = text;
        if (textBk != CLR_NONE && textBk != CLR_DEFAULT)
            FillSolid(m_hdc, cell, textBk);
        if (lit) {
            FillSolid(m_hdc, highlight, GetSysColor(m_focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            ink = GetSysColor(m_focus ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        }
        if (!m_enabled)
            ink = GetSysColor(COLOR_GRAYTEXT);
        if (g.column == 0) {
            if (HasStateImages(m_s)) {
                const int index = static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
                if (m_s.imageState) {
                    DrawImage(m_s.imageState, index - 1, m_hdc, layout.state);
                } else if (index > 0 && layout.state.right - layout.state.left >= kCheckBoxSize) {
                    DrawCheckBox(m_hdc, layout.state.left + 1,
                        layout.state.top + (layout.state.bottom - layout.state.top - kCheckBoxSize) / 2, index == 2,
                        m_enabled);
                }
            }
            DrawImage(m_s.imageSmall, main.image, m_hdc, layout.icon);
        } else if ((m_s.exStyle & LVS_EX_SUBITEMIMAGES) && m_s.imageSmall && d->image >= 0) {
            RECT icon{cell.left + 2, cell.top, cell.left + 2 + SmallImageWidth(m_s), cell.bottom};
            DrawImage(m_s.imageSmall, d->image, m_hdc, icon);
            textRect.left = icon.right + kLabelMargin;
        }
        const int fmt = g.column < m_s.ColumnCount() ? m_s.columns[static_cast<std::size_t>(g.column)].fmt : LVCFMT_LEFT;
        if (textRect.right > textRect.left && !d->text.IsEmpty())
            DrawTextIn(m_hdc, d->text, textRect,
                JustifyFormat(fmt) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX, ink, CLR_NONE);
    }

    void OwnerDraw(int item, UINT state, const LvRowLayout& layout, LPARAM lParam)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTVIEW;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
        dis.itemID = static_cast<UINT>(item);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0u) | ((state & LVIS_FOCUSED) && m_focus ? ODS_FOCUS : 0u);
        dis.hwndItem = m_hwnd;
        dis.hDC = m_hdc;
        dis.rcItem = layout.bounds;
        dis.itemData = static_cast<ULONG_PTR>(lParam);
        if (HWND parent = GetParent(m_hwnd))
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }

    void PaintGrid(int headerHeight, int row)
    {
        const COLORREF grid = GetSysColor(COLOR_BTNFACE);
        int right = m_client.left;
        for (const ColumnGeom& g : m_geometry) {
            right = std::max(right, g.left + g.width);
            DrawVLine(m_hdc, g.left + g.width - 1, headerHeight, m_client.bottom, grid);
        }
        for (int y = headerHeight + row - 1; y < m_client.bottom; y += row)
            DrawHLine(m_hdc, m_client.left, std::max<int>(right, m_client.right), y, grid);
    }

    HWND m_hwnd;
    ListViewState& m_s;
    HDC m_hdc;
    RECT m_paint;
    RECT m_client{};
    std::vector<ColumnGeom> m_geometry;
    HGDIOBJ m_font;
    bool m_focus = false;
    bool m_enabled = true;
    DWORD m_style = 0;
};

} // namespace

// ------------------------------------------------------------------ layout
int HeaderHeight(HWND hwnd, const ListViewState& s)
{
    if (s.header == nullptr || (GetWindowLongPtr(s.header, GWL_STYLE) & WS_VISIBLE) == 0)
        return 0;
    RECT rc;
    GetWindowRect(s.header, &rc);
    (void)hwnd;
    return rc.bottom - rc.top;
}

int RowHeight(HWND hwnd, const ListViewState& s)
{
    int height = FontCellSize(ControlFont(hwnd)).cy + 4;
    int cx = 0, cy = 0;
    if (s.imageSmall && ImageList_GetIconSize(s.imageSmall, &cx, &cy))
        height = std::max(height, cy + 1);
    if (s.imageState && ImageList_GetIconSize(s.imageState, &cx, &cy))
        height = std::max(height, cy + 1);
    if (s.exStyle & LVS_EX_CHECKBOXES)
        height = std::max(height, kCheckBoxSize + 3);
    return std::max(1, height);
}

int RowsPerPage(HWND hwnd, const ListViewState& s)
{
    const RECT client = Client(hwnd);
    return std::max(0, static_cast<int>(client.bottom - client.top) - HeaderHeight(hwnd, s)) / RowHeight(hwnd, s);
}

int ColumnWidth(const ListViewState& s, int column)
{
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    if (s.header == nullptr || !SendMessage(s.header, HDM_GETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hdi)))
        return 0;
    return hdi.cxy;
}

std::vector<int> DisplayOrder(const ListViewState& s)
{
    std::vector<int> order(static_cast<std::size_t>(s.ColumnCount()));
    if (order.empty() || s.header == nullptr
        || !SendMessage(s.header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()))) {
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
    }
    return order;
}

int TotalWidth(const ListViewState& s)
{
    int width = 0;
    for (int i = 0; i < s.ColumnCount(); ++i)
        width += ColumnWidth(s, i);
    return width;
}

int ColumnLeft(const ListViewState& s, int column)
{
    int x = -s.scrollX;
    for (int c : DisplayOrder(s)) {
        if (c == column)
            return x;
        x += ColumnWidth(s, c);
    }
    return x;
}

LvRowLayout RowLayout(HWND hwnd, ListViewState& s, int item)
{
    int indent = 0;
    if (!s.ownerData && s.Valid(item))
        indent = s.items[static_cast<std::size_t>(item)].indent;
    return RowLayoutIn(hwnd, s, Geometry(hwnd, s), item, indent);
}

bool ItemRect(HWND hwnd, ListViewState& s, int item, int code, RECT* out)
{
    if (!s.Valid(item) || out == nullptr)
        return false;
    const LvRowLayout r = RowLayout(hwnd, s, item);
    switch (code) {
    case LVIR_BOUNDS: *out = r.bounds; return true;
    case LVIR_ICON: *out = r.icon; return true;
    case LVIR_LABEL: *out = r.label; return true;
    case LVIR_SELECTBOUNDS:
        if (s.exStyle & LVS_EX_FULLROWSELECT)
            *out = r.bounds;
        else
            *out = RECT{r.icon.left, r.bounds.top, r.label.right, r.bounds.bottom};
        return true;
    default: return false;
    }
}

bool SubItemRect(HWND hwnd, ListViewState& s, int item, int subItem, int code, RECT* out)
{
    if (!s.Valid(item) || out == nullptr || subItem < 0 || subItem >= std::max(1, s.ColumnCount()))
        return false;
    if (subItem == 0)
        return ItemRect(hwnd, s, item, code, out);
    const std::vector<ColumnGeom> geometry = Geometry(hwnd, s);
    const ColumnGeom* g = Find(geometry, subItem);
    if (g == nullptr)
        return false;
    const LvRowLayout r = RowLayoutIn(hwnd, s, geometry, item, 0);
    RECT cell{g->left, r.bounds.top, g->left + g->width, r.bounds.bottom};
    const int icon = (s.exStyle & LVS_EX_SUBITEMIMAGES) ? SmallImageWidth(s) : 0;
    switch (code) {
    case LVIR_ICON: cell.right = std::min<int>(cell.right, cell.left + 2 + icon); break;
    case LVIR_LABEL: cell.left = std::min<int>(cell.right, cell.left + (icon ? icon + 2 : 0)); break;
    default: break;
    }
    *out = cell;
    return true;
}

int HitTest(HWND hwnd, ListViewState& s, LVHITTESTINFO& info, bool subItems)
{
    info.flags = 0;
    info.iItem = -1;
    info.iSubItem = 0;
    const RECT client = Client(hwnd);
    const POINT pt = info.pt;
    if (pt.y < client.top)
        info.flags |= LVHT_ABOVE;
    else if (pt.y >= client.bottom)
        info.flags |= LVHT_BELOW;
    if (pt.x < client.left)
        info.flags |= LVHT_TOLEFT;
    else if (pt.x >= client.right)
        info.flags |= LVHT_TORIGHT;
    if (info.flags)
        return -1;
    const int headerHeight = HeaderHeight(hwnd, s);
    const int row = RowHeight(hwnd, s);
    const int item = pt.y < headerHeight ? -1 : s.top + (pt.y - headerHeight) / row;
    const std::vector<ColumnGeom> geometry = Geometry(hwnd, s);
    int column = -1;
    for (const ColumnGeom& g : geometry)
        if (pt.x >= g.left && pt.x < g.left + g.width)
            column = g.column;
    if (!s.Valid(item) || column < 0) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    if (column == 0) {
        const LvRowLayout r = RowLayoutIn(hwnd, s, geometry, item, s.ownerData ? 0 : s.items[static_cast<std::size_t>(item)].indent);
        if (pt.x >= r.state.left && pt.x < r.state.right)
            info.flags = LVHT_ONITEMSTATEICON;
        else if (pt.x >= r.icon.left && pt.x < r.icon.right)
            info.flags = LVHT_ONITEMICON;
        else if (pt.x >= r.label.left)
            info.flags = LVHT_ONITEMLABEL;
        else
            info.flags = LVHT_NOWHERE;
    } else if (subItems || (s.exStyle & LVS_EX_FULLROWSELECT)) {
        info.flags = LVHT_ONITEMLABEL;
    } else {
        info.flags = LVHT_NOWHERE;
    }
    if (info.flags == LVHT_NOWHERE && !subItems)
        return -1;
    info.iItem = item;
    info.iSubItem = subItems ? column : 0;
    return item;
}

void Layout(HWND hwnd, ListViewState& s)
{
    const RECT client = Client(hwnd);
    if (s.header) {
        const DWORD style = Style(hwnd);
        const bool show = (style & LVS_TYPEMASK) == LVS_REPORT && (style & LVS_NOCOLUMNHEADER) == 0;
        if (show) {
            RECT rc = client;
            WINDOWPOS wp{};
            HDLAYOUT layout{&rc, &wp};
            SendMessage(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
            SetWindowPos(s.header, nullptr, -s.scrollX, 0, client.right - client.left + s.scrollX, wp.cy,
                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            ShowWindow(s.header, SW_HIDE);
        }
    }
    if (ListState(hwnd) == &s)
        UpdateScrollBars(hwnd, s);
}

namespace {

// One setting of both bars from the room the window has now, the
// horizontal one measured after the vertical one took or gave back its room;
// false when the list went away meanwhile.
bool SetScrollBarsOnce(HWND hwnd, ListViewState& s)
{
    const int page = RowsPerPage(hwnd, s);
    s.top = std::clamp(s.top, 0, std::max(0, s.Count() - std::max(1, page)));
    const int total = TotalWidth(s);
    const auto clampScrollX = [&] {
        const RECT client = Client(hwnd);
        const int width = client.right - client.left;
        s.scrollX = std::clamp(s.scrollX, 0, std::max(0, total - width));
        return width;
    };
    int width = clampScrollX();
    if (Style(hwnd) & LVS_NOSCROLL)
        return true;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // Rows and columns that fit the room the shown bars take away need
    // neither bar: a bar shown before a resize does not keep the other one.
    if (const DWORD style = Style(hwnd); (style & (WS_VSCROLL | WS_HSCROLL)) != 0) {
        const RECT client = Client(hwnd);
        const int roomWidth = static_cast<int>(client.right - client.left)
                              + ((style & WS_VSCROLL) != 0 ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        const int roomHeight = static_cast<int>(client.bottom - client.top)
                               + ((style & WS_HSCROLL) != 0 ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        if (total <= roomWidth && HeaderHeight(hwnd, s) + s.Count() * RowHeight(hwnd, s) <= roomHeight) {
            s.top = 0;
            s.scrollX = 0;
            si.nMax = std::max(0, s.Count() - 1);
            si.nPage = static_cast<UINT>(std::max(1, s.Count()));
            si.nPos = 0;
            SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
            if (ListState(hwnd) != &s)
                return false;
            si.nMax = std::max(0, total - 1);
            si.nPage = static_cast<UINT>(std::max(1, total));
            SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
            return ListState(hwnd) == &s;
        }
    }
    si.nMax = std::max(0, s.Count() - 1);
    si.nPage = static_cast<UINT>(page);
    si.nPos = s.top;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    if (ListState(hwnd) != &s)
        return false;
    width = clampScrollX();
    si.nMax = std::max(0, total - 1);
    si.nPage = static_cast<UINT>(std::max(0, width));
    si.nPos = s.scrollX;
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
    return ListState(hwnd) == &s;
}

} // namespace

// Showing or hiding one bar changes the room the other is measured against,
// and the size change comes back here: inside, it is only noted, and the bars
// are set again from the new room once the outer setting is done. A bar a
// pass shows stays needed in the next, so a few passes settle them.
void UpdateScrollBars(HWND hwnd, ListViewState& s)
{
    s.barsPending = false;
    if (s.settingBars) {
        s.barsAgain = true;
        return;
    }
    s.settingBars = true;
    for (int pass = 0; pass < 4; ++pass) {
        s.barsAgain = false;
        if (!SetScrollBarsOnce(hwnd, s))
            return;
        if (!s.barsAgain)
            break;
    }
    s.settingBars = false;
}

void FlushPendingScrollBars(HWND hwnd, ListViewState& s)
{
    if (s.barsPending)
        UpdateScrollBars(hwnd, s);
}

UINT PendingScrollBarsMessage()
{
    static const UINT message = RegisterWindowMessage(_T("QelListViewScrollBars"));
    return message;
}

void InvalidateItem(HWND hwnd, ListViewState& s, int item)
{
    if (!s.Valid(item))
        return;
    const int page = RowsPerPage(hwnd, s);
    if (item < s.top || item > s.top + page)
        return;
    const RECT client = Client(hwnd);
    const int row = RowHeight(hwnd, s);
    const int y = HeaderHeight(hwnd, s) + (item - s.top) * row;
    const RECT rc{client.left, y, client.right, y + row};
    InvalidateRect(hwnd, &rc, TRUE);
}

int AutoColumnWidth(HWND hwnd, ListViewState& s, int column, bool useHeader)
{
    HDC hdc = GetDC(hwnd);
    const HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
    int width = 0;
    // Owner data: the rows shown stand for all (asking for every row of a
    // virtual list would defeat it).
    const int first = s.ownerData ? s.top : 0;
    const int last = s.ownerData ? std::min(s.Count(), s.top + RowsPerPage(hwnd, s) + 1) : s.Count();
    for (int i = first; i < last && ListState(hwnd) == &s && i < s.Count(); ++i)
        width = std::max(width, TextWidth(hdc, ItemDisplay(hwnd, s, i, column, LVIF_TEXT).text));
    if (ListState(hwnd) != &s) {
        SelectObject(hdc, old);
        ReleaseDC(hwnd, hdc);
        return 0;
    }
    if (column == 0) {
        width += StateImageWidth(s) * HasStateImages(s) + SmallImageWidth(s) + 2 * kLabelMargin + kCellMargin;
    } else {
        width += 2 * kCellMargin;
        if (s.exStyle & LVS_EX_SUBITEMIMAGES)
            width += SmallImageWidth(s);
    }
    if (useHeader) {
        TCHAR title[260] = {};
        HDITEM hdi{};
        hdi.mask = HDI_TEXT;
        hdi.pszText = title;
        hdi.cchTextMax = 260;
        SendMessage(s.header, HDM_GETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hdi));
        width = std::max(width, TextWidth(hdc, CString(title)) + 2 * kCellMargin + 6);
        // The last column takes what is left of the window.
        const std::vector<int> order = DisplayOrder(s);
        if (!order.empty() && order.back() == column) {
            const RECT client = Client(hwnd);
            width = std::max(width, static_cast<int>(client.right) - (ColumnLeft(s, column) + s.scrollX));
        }
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return width;
}

HIMAGELIST CreateDragImage(HWND hwnd, ListViewState& s, int item, POINT* origin)
{
    if (!s.Valid(item))
        return nullptr;
    const LvRowLayout r = RowLayout(hwnd, s, item);
    const RECT area = (s.exStyle & LVS_EX_FULLROWSELECT) ? r.bounds : RECT{r.icon.left, r.bounds.top, r.label.right, r.bounds.bottom};
    const int w = std::max<int>(1, area.right - area.left);
    const int h = std::max<int>(1, area.bottom - area.top);
    const LvDisplay d = ItemDisplay(hwnd, s, item, 0, LVIF_TEXT | LVIF_IMAGE);
    if (ListState(hwnd) != &s)
        return nullptr;
    const COLORREF bk = BkColor(s) == CLR_NONE ? GetSysColor(COLOR_WINDOW) : BkColor(s);
    HIMAGELIST list = DrawnImageList(w, h, ControlFont(hwnd), [&](HDC mem) {
        FillSolid(mem, RECT{0, 0, w, h}, bk);
        RECT icon = r.icon;
        OffsetRect(&icon, -area.left, -area.top);
        DrawImage(s.imageSmall, d.image, mem, icon);
        RECT label{r.label.left - area.left + kLabelMargin, 0, r.label.right - area.left, h};
        DrawTextIn(mem, d.text, label, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX, TextColor(s),
            CLR_NONE);
    });
    if (origin)
        *origin = POINT{area.left, area.top};
    return list;
}

void Paint(HWND hwnd, ListViewState& s)
{
    const ControlPaint paint(hwnd);
    SetBkMode(paint.hdc, TRANSPARENT);
    Painter(hwnd, s, paint.hdc, paint.ps.rcPaint).Run();
}

} // namespace qel::gui::detail
