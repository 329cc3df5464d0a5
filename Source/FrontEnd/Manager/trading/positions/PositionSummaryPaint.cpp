// The position summary's row painter: every row of the view's list and of
// the frame's totals list is drawn into the view's memory surface and
// copied to the screen. The surface is the row's own size, grown when a
// row needs more (a large font, many wide columns), so nothing is cut.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <vector>

namespace {

bool HasBidAsk(const CQuoteInfo* q) { return q != nullptr && (q->BidPrice >= 0 || q->AskPrice >= 0); }

} // namespace

void CPositionSummaryView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    const auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(item));
    if (row == nullptr || m_memDC.GetSafeHdc() == nullptr)
        return;
    CRect bounds;
    if (!list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    const int width = bounds.Width(), height = bounds.Height();
    if (width <= 0 || height <= 0)
        return;
    // The surface follows the largest row asked for.
    static_assert(SurfaceWidth > 0 && SurfaceHeight > 0);
    {
        BITMAP info{};
        if (m_memBitmap.GetSafeHandle() == nullptr || !m_memBitmap.GetBitmap(&info) || info.bmWidth < width
            || info.bmHeight < height) {
            CClientDC screen(this);
            m_memDC.SelectObject(m_oldBitmap);
            m_memBitmap.DeleteObject();
            m_memBitmap.CreateCompatibleBitmap(&screen, std::max(width, static_cast<int>(info.bmWidth)),
                                               std::max(height, static_cast<int>(info.bmHeight)));
            m_memDC.SelectObject(&m_memBitmap);
        }
    }
    CDC& dc = m_memDC;
    const CGlobal& g = Global();
    const bool totals = row == &m_totalsRow;
    const bool selected = (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool active = m_frame != nullptr && m_frame->Active;
    const bool marked = selected && !totals && active;
    const bool filled = marked && g.Settings.RowHilite == 0;
    const bool framed = marked && g.Settings.RowHilite == 1;

    dc.FillSolidRect(0, 0, 2, height, m_firstColor);
    const COLORREF back = filled ? HighlightColour : totals ? m_totalColor : (item % 2 != 0 ? m_secondColor : m_firstColor);
    dc.FillSolidRect(2, 0, width - 2, height, back);
    dc.SetBkMode(TRANSPARENT);

    std::array<int, ListColumns> order{};
    for (int i = 0; i < ListColumns; ++i)
        order[static_cast<std::size_t>(i)] = i;
    list.GetColumnOrderArray(order.data(), ListColumns);
    int x = 0;
    for (int d = 0; d < ListColumns - 1; ++d) {
        const int position = order[static_cast<std::size_t>(d)];
        if (position < 0 || position >= ListColumns)
            continue;
        const int w = m_widths[static_cast<std::size_t>(position)];
        if (w > 12) {
            const CString text = GetCellText(row, position);
            if (!text.IsEmpty()) {
                CRect box(x + 6, 0, x + w - 6, height);
                int align = ColumnAlignment(position - 1);
                const CSize extent = dc.GetTextExtent(text);
                if (align == DT_RIGHT && extent.cx > box.Width())
                    align = DT_LEFT;
                dc.SetTextColor(filled ? RGB(255, 255, 255) : GetCellColor(row, position));
                dc.DrawText(text, &box, static_cast<UINT>(align) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
        }
        x += std::max(w, 0);
    }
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

    CDC* target = CDC::FromHandle(draw->nmcd.hdc);
    target->BitBlt(bounds.left, bounds.top, width, height, &dc, 0, 0, SRCCOPY);
    if (item == list.GetTopIndex() && !totals) {
        target->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 1, m_firstColor);
        if (m_gridLines)
            target->FillSolidRect(bounds.left + 2, bounds.top - 1, width - 2, 1, m_gridColor);
        else
            target->FillSolidRect(bounds.left - 2, bounds.top - 1, width + 2, 1, m_firstColor);
    }
}

void CPositionSummaryView::DrawSizeCell(CDC& dc, CListCtrl& list, int item, const CPosRow& row, int height)
{
    if (m_halfX < 0)
        m_halfX = static_cast<int>(dc.GetTextExtent(_T("x")).cx) / 2;
    CRect box;
    CRect bounds;
    if (!list.GetSubItemRect(item, 43, LVIR_LABEL, box) || !list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    box.OffsetRect(-bounds.left, 0);
    box.top = 0;
    box.bottom = height;
    if (box.Width() < 1 || !HasBidAsk(row.QuoteRecord))
        return;
    const bool lots = Global().Settings.SizeHundreds;
    const CString bid = ConvertSize(row.QuoteRecord->BidSize, lots, false);
    const CString ask = ConvertSize(row.QuoteRecord->AskSize, lots, false);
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
    if (&list == &GetListCtrl() && list.GetColumnWidth(0) != height) {
        list.SetColumnWidth(0, height);
        m_widths[0] = height;
    }
    if (!m_gridLines) {
        box.left -= 1;
        box.bottom += 1;
    }
    box.DeflateRect(1, 1);
    int e = box.Height() - 3;
    if (box.Height() % 2 != 0)
        e -= 1;
    if (e < 3)
        return;
    const CRect square(box.left - 2, box.top + 1, box.left - 2 + e, box.top + 1 + e);
    dc.FillSolidRect(&square, RGB(60, 60, 60));
    CBrush frame(RGB(92, 92, 92));
    dc.FrameRect(&square, &frame);
    CPen pen(PS_SOLID, 1, RGB(230, 230, 230));
    CPen* old = dc.SelectObject(&pen);
    const int y = box.top + 1 + e / 2;
    dc.MoveTo(box.left, y);
    dc.LineTo(box.left + e - 4, y);
    if (!row.Expanded) {
        const int vx = box.left + e / 2 - 2;
        dc.MoveTo(vx, box.top + 3);
        dc.LineTo(vx, box.top + e - 1);
    }
    dc.SelectObject(old);
}

void CPositionSummaryView::DrawGridLines(CDC& dc, int width, int height)
{
    if (m_gridPen.GetSafeHandle() == nullptr)
        m_gridPen.CreatePen(PS_SOLID, 1, m_gridColor);
    CPen* old = dc.SelectObject(&m_gridPen);
    std::array<int, ListColumns> order{};
    for (int i = 0; i < ListColumns; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().GetColumnOrderArray(order.data(), ListColumns);
    int x = 0;
    for (int d = 0; d < ListColumns; ++d) {
        const int position = order[static_cast<std::size_t>(d)];
        const int w = position >= 0 && position < ListColumns ? m_widths[static_cast<std::size_t>(position)] : 0;
        if (w > 0) {
            dc.MoveTo(x, -1);
            dc.LineTo(x, height - 1);
        }
        x += std::max(w, 0);
    }
    dc.MoveTo(0, -1);
    dc.LineTo(0, height - 1);
    dc.LineTo(width, height - 1);
    dc.SelectObject(old);
}

void CPositionSummaryView::DrawSelectionFrame(CDC& dc, int height, COLORREF colour)
{
    int right = 0;
    std::array<int, ListColumns> order{};
    for (int i = 0; i < ListColumns; ++i)
        order[static_cast<std::size_t>(i)] = i;
    GetListCtrl().GetColumnOrderArray(order.data(), ListColumns);
    for (int d = 0; d < ListColumns && order[static_cast<std::size_t>(d)] != FillerPosition; ++d)
        right += std::max(m_widths[static_cast<std::size_t>(order[static_cast<std::size_t>(d)])], 0);
    CBrush brush(colour);
    CRect outer(2, 0, right, height);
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
    const int y = item == list.GetItemCount() - 1 && row.DropMarkBelow ? height - 1 : 0;
    dc.FillSolidRect(label.left + 2, y, label.right - label.left - 2, 1, m_textColor ^ 0xFF0000);
}
