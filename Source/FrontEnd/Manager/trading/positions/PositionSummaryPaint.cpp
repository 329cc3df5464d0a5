// The position summary's row painter: every row of the view's list and of
// the frame's totals list is drawn into the view's memory surface and
// copied to the screen. The surface is the row's own size, grown when a
// row needs more (a large font, many wide columns), so nothing is cut.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PsCellTexts.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <vector>

// Paints one row of the view's list or the totals list into a memory surface and copies it to the
// screen in one step. The order of drawing is the order of layers: background, cells, size text
// and expand box, grid lines, selection frame, drop mark. The helpers share the surface's
// coordinates, which start at the row's left edge, so they shift list rectangles by the row's left
// bound.
void CPositionSummaryView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    CPsPaintedRow painted;
    // The surface follows the largest row asked for.
    static_assert(SurfaceWidth > 0 && SurfaceHeight > 0);
    if (!BeginRowPaint(*this, list, draw, m_memDC, m_memBitmap, m_oldBitmap, nullptr, painted))
        return;
    const auto& [item, row, bounds, width, height, selectedItem] = painted;
    CDC& dc = m_memDC;
    const CGlobal& g = Global();
    // The totals row is known by its address; it takes no selection marking and has its own
    // background.
    const bool totals = row == &m_totalsRow;
    const bool selected = selectedItem;
    const bool active = m_frame != nullptr && m_frame->Active;
    const bool marked = selected && !totals && active;
    // A RowHilite of 0 fills the row and 1 frames it; any other value leaves a selected row
    // unmarked. Neither shows while the frame is inactive.
    const bool filled = marked && g.Settings.RowHilite == 0;
    const bool framed = marked && g.Settings.RowHilite == 1;

    // Rows alternate by index: item 0 has the first colour, item 1 the second.
    const COLORREF back = filled ? HighlightColour : totals ? m_totalColor : (item % 2 != 0 ? m_secondColor : m_firstColor);
    PaintRowBack(dc, width, height, m_firstColor, back);

    CPsRowCells cells = ViewRowCells(*this, row, ListColumns, m_widths.data());
    // List positions run one ahead of the alignment table, as position 0 is the expand box column:
    // position 1 reads alignment 0.
    cells.Align = [](int position) { return ColumnAlignment(position - 1); };
    cells.White = filled;
    PaintRowCells(dc, list, cells, height);
    if (!row->SymbolKey.IsEmpty())
        DrawSizeCell(dc, list, item, *row, height);
    if (row->IsSpread)
        DrawExpandBox(dc, list, item, *row, height);
    if (m_gridLines)
        DrawGridLines(dc, width, height);
    if (framed)
        DrawSelectionFrame(dc, height, HighlightColour);
    if (row->DropMark)
        DrawDropMark(dc, list, item, *row, height);

    EndRowPaint(draw, dc, painted);
    CDC* target = CDC::FromHandle(draw->nmcd.hdc);
    if (item == list.GetTopIndex() && !totals) {
        target->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 1, m_firstColor);
        if (m_gridLines)
            target->FillSolidRect(bounds.left + 2, bounds.top - 1, width - 2, 1, m_gridColor);
        else
            target->FillSolidRect(bounds.left - 2, bounds.top - 1, width + 2, 1, m_firstColor);
    }
}

// Centres the "x" between the sizes rather than the whole text, so the sizes line up down the
// column.
void CPositionSummaryView::DrawSizeCell(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height)
{
    // Measured once and kept; a negative value means not yet measured, so a new font needs it
    // negative again.
    if (m_halfX < 0)
        m_halfX = static_cast<int>(dc.GetTextExtent(_T("x")).cx) / 2;
    CRect box;
    CRect bounds;
    if (!list.GetSubItemRect(item, 43, LVIR_LABEL, box) || !list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    // From list to surface coordinates: scrolled by 50, the row starts at -50 and a cell at 100
    // moves to 150.
    box.OffsetRect(-bounds.left, 0);
    box.top = 0;
    box.bottom = height;
    if (box.Width() < 1 || !PsHasBidAsk(row.QuoteRecord))
        return;
    const bool lots = Global().Settings.SizeHundreds;
    const CString bid = ConvertSize(row.QuoteRecord->BidSize, lots, false);
    const CString ask = ConvertSize(row.QuoteRecord->AskSize, lots, false);
    // For a cell from 100 to 160, a half x of 3 and a bid 18 wide, the text starts at 130 - 3 - 18
    // = 109, which puts the x around 130. A bid too wide for its half starts at the cell's left
    // edge.
    int start = (box.left + box.right) / 2 - m_halfX - static_cast<int>(dc.GetTextExtent(bid).cx);
    start = std::max(start, static_cast<int>(box.left));
    CRect text(start, 0, box.right, height);
    dc.SetTextColor(GetCellColor(&row, 43));
    dc.DrawText(bid + _T("x") + ask, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CPositionSummaryView::DrawExpandBox(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height)
{
    CRect box;
    CRect bounds;
    if (!list.GetSubItemRect(item, 0, LVIR_LABEL, box) || !list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    box.OffsetRect(-bounds.left, 0);
    box.top = 0;
    box.bottom = height;
    // Keeps the box column as wide as the row is high, for the view's own list alone. The test
    // matters: setting the width at each paint would bring on further painting.
    if (&list == &GetListCtrl() && list.GetColumnWidth(0) != height) {
        list.SetColumnWidth(0, height);
        m_widths[0] = height;
    }
    PaintExpandBox(dc, box, row.Expanded, m_gridLines);
}

void CPositionSummaryView::DrawGridLines(CDC& dc, int width, int height)
{
    // Created on first use and kept, so a new grid colour shows once the old pen has been deleted.
    if (m_gridPen.GetSafeHandle() == nullptr)
        m_gridPen.CreatePen(PS_SOLID, 1, m_gridColor);
    PaintRowGridLines(dc, GetSafeHwnd() != nullptr ? &GetListCtrl() : nullptr, ListColumns, m_widths.data(), width,
                      height, m_gridPen);
}

void CPositionSummaryView::DrawSelectionFrame(CDC& dc, int height, COLORREF colour)
{
    const int right = RowFrameRight(GetListCtrl(), ListColumns, m_widths.data(), FillerPosition);
    CBrush brush(colour);
    CRect outer(2, 0, right, height);
    // Two nested frames of one pixel make a border two pixels thick.
    dc.FrameRect(&outer, &brush);
    outer.DeflateRect(1, 1);
    dc.FrameRect(&outer, &brush);
}

void CPositionSummaryView::DrawDropMark(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height)
{
    CRect label;
    CRect bounds;
    if (!list.GetItemRect(item, &label, LVIR_LABEL) || !list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    label.OffsetRect(-bounds.left, 0);
    // The mark lies on the row's top edge. The bottom edge is used just for the last row, which
    // has no row after it to carry the mark.
    const int y = item == list.GetItemCount() - 1 && row.DropMarkBelow ? height - 1 : 0;
    // The XOR flips the blue byte, so the mark differs from the text: black text gives blue, white
    // text gives yellow.
    dc.FillSolidRect(label.left + 2, y, label.right - label.left - 2, 1, m_textColor ^ 0xFF0000);
}
