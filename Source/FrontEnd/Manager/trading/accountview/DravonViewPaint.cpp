// The account list's row painter: each row is composed in the view's memory
// surface (the left margin, the cells in the header's order with their
// colours, the buying-power bar, the grid) and copied to the screen; the
// first visible row also covers the 2 pixels between it and the header.
// After a sort or a resize the next erase paints only the margins and the
// area below the rows, which the rows do not cover.
#include "FrontEnd/Manager/trading/accountview/DravonView.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Gdiplus.h"
#include "Platform/Gui/Ole.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The bar is painted over this column after the cell texts, so DrawBpBar covers whatever text the
// cell was given.
constexpr int BpBarColumn = 48;

// Columns outside this list are right-aligned, though DrawRow falls back to left alignment when a
// text is too wide for its cell.
bool IsLeftAligned(int column)
{
    switch (column) {
    case 0:
    case 1:
    case 2:
    case 32:
    case 34:
    case 45:
    case 48: return true;
    default: return false;
    }
}

} // namespace

// Column numbers run from 0 to ColumnCount inclusive, hence ColumnCount + 1 entries. The array
// starts as the natural order, so callers still get a usable result when the view has no window to
// ask.
std::vector<int> CDravonView::DisplayOrder() const
{
    std::vector<int> order(ColumnCount + 1);
    for (int i = 0; i <= ColumnCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().GetColumnOrderArray(order.data(), ColumnCount + 1);
    return order;
}

// Creates the surface on first use; later calls return at the DC check. The bitmap taken out of
// the DC is kept in m_oldBitmap, because GDI cannot delete a bitmap that is still selected into a
// DC.
bool CDravonView::EnsureSurface()
{
    if (m_memDC.GetSafeHdc() != nullptr)
        return true;
    CClientDC screen(this);
    if (!m_memDC.CreateCompatibleDC(&screen) || !m_memBitmap.CreateCompatibleBitmap(&screen, SurfaceWidth, SurfaceHeight))
        return false;
    m_oldBitmap = m_memDC.SelectObject(&m_memBitmap);
    if (CFont* font = GetListCtrl().GetFont(); font != nullptr && font->GetSafeHandle() != nullptr)
        m_memDC.SelectObject(font);
    return true;
}

// Everything is drawn with the row's top left corner at 0,0 of the surface, then copied to the
// row's place in the target. Later steps paint over earlier ones: row background, cells, bar,
// grid.
void CDravonView::DrawRow(CDC& target, int row)
{
    CListCtrl& list = GetListCtrl();
    CRect bounds;
    if (!EnsureSurface() || !list.GetItemRect(row, &bounds, LVIR_BOUNDS))
        return;
    // A row wider or taller than the surface is cut at its edges.
    const int width = std::min(static_cast<int>(bounds.Width()), SurfaceWidth);
    const int height = std::min(static_cast<int>(bounds.Height()), SurfaceHeight);
    if (width <= 0 || height <= 0)
        return;
    // The font is selected again for each row, so a font given to the list after the surface was
    // created takes effect.
    if (CFont* font = list.GetFont(); font != nullptr && font->GetSafeHandle() != nullptr)
        m_memDC.SelectObject(font);
    CDC& dc = m_memDC;
    const bool selected = (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const COLORREF rowBack = RowBackground(row, selected);
    // White text follows the background that RowBackground returned, not the selection state, so
    // it appears only on the SelectedBack colour.
    const bool marked = rowBack == SelectedBack;
    const CItemInfo* item = RowItem(row);

    dc.FillSolidRect(0, 0, 2, height, RowColorA);
    dc.FillSolidRect(2, 0, width - 2, height, rowBack);
    dc.SetBkMode(TRANSPARENT);
    const std::vector<int> order = DisplayOrder();
    int x = 0;
    for (const int column : order) {
        if (column < 0 || column > ColumnCount)
            continue;
        const int w = std::max(ColumnWidths[static_cast<std::size_t>(column)], 0);
        // The text box is inset by 6 pixels on both sides, so a column of 12 pixels or less has no
        // room for text; one of 70 leaves 58. Narrow columns and column ColumnCount draw no cell
        // but still advance x, which keeps the later cells in place.
        if (w > 12 && column < ColumnCount) {
            COLORREF back = rowBack;
            // A marked row skips GetCellColors, so its cells keep the row's background and no cell
            // colour shows through the selection.
            const COLORREF text = marked ? RGB(255, 255, 255) : GetCellColors(item, column, back);
            dc.FillSolidRect(x, 0, w, height, back);
            const CString cell = GetCellText(item, column);
            if (!cell.IsEmpty()) {
                CRect box(x + 6, 0, x + w - 6, height);
                UINT align = IsLeftAligned(column) ? DT_LEFT : DT_RIGHT;
                // A right-aligned text that does not fit is drawn from the left, which keeps its
                // beginning visible and puts the ellipsis at the cut end.
                if (align == DT_RIGHT && dc.GetTextExtent(cell).cx > box.Width())
                    align = DT_LEFT;
                dc.SetTextColor(text);
                dc.DrawText(cell, &box, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            }
        }
        x += w;
    }
    DrawBpBar(dc, row, item, height, rowBack);
    if (SkinGridLines)
        DrawGridLines(dc, width, height);
    target.BitBlt(bounds.left, bounds.top, width, height, &dc, 0, 0, SRCCOPY);
    // DrawGridLines gives a row only a bottom line. With the grid on, the pixel line directly
    // above the first row is therefore drawn in the grid colour and serves as its top edge.
    if (row == list.GetTopIndex()) {
        if (!SkinGridLines) {
            target.FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 2, RowColorA);
        } else {
            target.FillSolidRect(bounds.left, bounds.top - 2, width, 1, RowColorA);
            target.FillSolidRect(bounds.left, bounds.top - 1, width, 1, GridColor);
        }
    }
}

// Fills the whole cell with the gradient, then hides the unused right part under the background.
// The colour at a point thus depends on its place in the cell, not on the usage. In a cell 100
// pixels wide a usage of 0.25 leaves the left 25 pixels visible and covers 75.
void CDravonView::DrawBpBar(CDC& dc, int row, const CItemInfo* item, int height, COLORREF back)
{
    CListCtrl& list = GetListCtrl();
    CRect cell, bounds;
    if (!list.GetSubItemRect(row, BpBarColumn, LVIR_LABEL, cell) || !list.GetItemRect(row, &bounds, LVIR_BOUNDS))
        return;
    // The list reports client coordinates, while the surface holds this row alone at its origin.
    cell.OffsetRect(-bounds.left, -bounds.top);
    if (cell.Width() <= 0)
        return;
    const int left = static_cast<int>(cell.left), right = static_cast<int>(cell.right);
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc.GetSafeHdc(), &graphics) != Ok)
        return;
    // The gradient starts one pixel left of the cell, so the point where the tiled brush wraps to
    // its other end stays outside the filled area.
    const GpPoint from{left - 1, 0}, to{right, 0};
    GpLineGradient* brush = nullptr;
    if (GdipCreateLineBrushI(&from, &to, 0xFF008000, 0xFF800000, WrapModeTile, &brush) == Ok) {
        const ARGB colours[] = {0xFF008000, 0xFFC4C400, 0xFF800000};
        const REAL positions[] = {0.0f, 0.5f, 1.0f};
        GdipSetLinePresetBlend(brush, colours, positions, 3);
        GdipFillRectangleI(graphics, brush, left, 0, right - left, height);
        GdipDeleteBrush(brush);
    }
    // The GDI+ object goes before GDI draws on the same DC again, so its output is finished and
    // the fill below lands on top of it.
    GdipDeleteGraphics(graphics);
    const double used = item != nullptr ? item->BpUsage : 0;
    // A missing item, a NaN or an infinity counts as no usage, and the rest is limited to 0
    // through 1, so the bar's end stays within the cell.
    const double share = std::isfinite(used) ? std::clamp(used, 0.0, 1.0) : 0.0;
    const int end = left + static_cast<int>(std::trunc((right - left) * share));
    if (end < right)
        dc.FillSolidRect(end, 0, right - end, height, back);
}

// Draws a line at the left edge of each column that has a width, and one along the bottom. The pen
// is made on first use and kept; the old pen is selected back so that m_gridPen is not left in the
// DC.
void CDravonView::DrawGridLines(CDC& dc, int width, int height)
{
    if (m_gridPen.GetSafeHandle() == nullptr)
        m_gridPen.CreatePen(PS_SOLID, 1, GridColor);
    CPen* old = dc.SelectObject(&m_gridPen);
    int x = 0;
    for (const int column : DisplayOrder()) {
        const int w = column >= 0 && column <= ColumnCount ? ColumnWidths[static_cast<std::size_t>(column)] : 0;
        if (w > 0) {
            dc.MoveTo(x, 0);
            dc.LineTo(x, height);
            x += w;
        }
    }
    dc.MoveTo(0, height - 1);
    dc.LineTo(width, height - 1);
    dc.SelectObject(old);
}

// A cleared flag sends exactly one erase through the margin painting; the ones after it go to the
// base class until the flag is cleared again.
BOOL CDravonView::OnEraseBkgnd(CDC* pDC)
{
    if (m_marginsErased)
        return CQelListView::OnEraseBkgnd(pDC);
    CRect header(0, 0, 0, 0);
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.GetWindowRect(&header);
    ScreenToClient(&header);
    EraseListMargins(GetListCtrl(), *pDC, static_cast<int>(header.bottom), ListBackground);
    m_marginsErased = true;
    return TRUE;
}

void CDravonView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    m_marginsErased = false;
}

void CDravonView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    (void)pNMHDR;
    CListCtrl& list = GetListCtrl();
    POSITION pos = list.GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return;
    HGLOBAL block = BuildCopyText();
    if (block == nullptr)
        return;
    CRect first;
    list.GetItemRect(list.GetNextSelectedItem(pos), &first, LVIR_BOUNDS);
    m_dragSource = std::make_unique<COleDataSource>();
    // The data source takes over the memory block here, so it must not be freed afterwards.
    m_dragSource->CacheGlobalData(CF_UNICODETEXT, block);
    // The drag starts once the pointer leaves the rectangle of the first selected row.
    m_dragSource->DoDragDrop(DROPEFFECT_COPY, &first);
}
