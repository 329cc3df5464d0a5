// The list's custom draw: each cell's style comes from the drawing rules
// (TmDrawing.h); the view paints only the cancel button, the spread marks
// and the grid lines itself.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmDrawing.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"

#include <vector>

// Paints the list in answer to its custom-draw notifications. OnCustomDraw first asks for the item
// and subitem stages, then for each cell combines DrawState with the row's data into a style, and
// either hands colours and font back to the list or paints the cell itself. Grid lines come last,
// after a row's cells are done. The hover fields set by the mouse tracking decide whether a cancel
// button is drawn hot, and ServerNow gives the time its colours depend on.
__time64_t CSingleMonitorView::ServerNow() const
{
    // Without the global object the machine's own clock stands in, with no correction added.
    if (m_global == nullptr)
        return _time64(nullptr);
    return m_global->Now() + m_global->ServerTimeDelta + m_global->TimeZoneOffset;
}

TmDrawState CSingleMonitorView::DrawState(int item, int position) const
{
    TmDrawState state;
    state.Tab = CurrentTab;
    state.FirstColumn = position == 0;
    // The first column, the filler and any position whose id is negative all get id 0, so
    // FirstColumn is what tells the first one apart.
    state.ColumnId = position > 0 && position != FillerPosition ? std::max(GetColumnId(position), 0) : 0;
    state.Item = item;
    state.Selected = (List().GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    state.FrameActive = Frame != nullptr && CWnd::GetActiveWindow() == Frame;
    state.StationTypeS = m_global != nullptr && m_global->IsStationTypeS();
    state.Today = TodayText();
    return state;
}

void CSingleMonitorView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    // Each stage must request the next one; without these return values the list would send no
    // item or subitem notifications.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_ITEMPOSTPAINT:
        if (Settings.SkinGridLines)
            DrawGridLines(draw);
        return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: break;
    default: return;
    }
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    const DWORD_PTR data = List().GetItemData(item);
    const TmDrawState state = DrawState(item, draw->iSubItem);
    TmCellStyle style;
    // Any tab that is not the order tab is read as trade rows.
    if (IsOrderTab())
        style = OrderCellStyle(reinterpret_cast<const CTmOrderRow*>(data), state, Settings, Settings.SkinTheme);
    else
        style = TradeCellStyle(reinterpret_cast<const CTmTradeRow*>(data), state, Settings, Settings.SkinTheme);
    // The expand column follows the rows' height, which the list knows
    // only once it holds rows. It holds no text: the view fills it itself,
    // 3 pixels wider to the left, so that a selected row shows the monitor's
    // own highlight there and not the list's.
    if (IsOrderTab() && draw->iSubItem == 0 && style.Own == TmOwnDraw::None) {
        FitSpreadColumn();
        if (CDC* dc = CDC::FromHandle(draw->nmcd.hdc)) {
            CRect cell(draw->nmcd.rc);
            cell.left -= 3;
            dc->FillSolidRect(&cell, style.Back);
            *pResult = CDRF_SKIPDEFAULT;
            return;
        }
    }
    draw->clrText = style.Text;
    draw->clrTextBk = style.Back;
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    // Any font value other than bold or italic falls back to the list's normal font.
    CFont& font = style.Font == TmFont::Bold ? BoldFont : (style.Font == TmFont::Italic ? ItalicFont : ListFont);
    if (dc != nullptr && font.GetSafeHandle() != nullptr)
        dc->SelectObject(&font);
    *pResult = CDRF_NEWFONT;
    if (style.Own == TmOwnDraw::None || dc == nullptr)
        return;
    CRect cell(draw->nmcd.rc);
    const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
    if (style.Own == TmOwnDraw::CancelButton && row != nullptr)
        DrawCancelButton(*dc, cell, *row, item == HoverItem && HoverInCancel);
    else if (row != nullptr)
        DrawSpreadMark(*dc, cell, *row, style);
    *pResult = CDRF_SKIPDEFAULT;
}

void CSingleMonitorView::DrawCancelButton(CDC& dc, CRect cell, const CTmOrderRow& row, bool hot)
{
    // Leaves the left and bottom pixel lines free, which is where DrawGridLines puts its lines.
    if (Settings.SkinGridLines) {
        cell.left += 1;
        cell.bottom -= 1;
    }
    const TmCancelColours colours = CancelButtonColours(row, Settings, ServerNow(), hot);
    dc.FillSolidRect(&cell, colours.Fill);
    dc.Draw3dRect(&cell, colours.TopLeft, colours.BottomRight);
    if (BoldFont.GetSafeHandle() != nullptr)
        dc.SelectObject(&BoldFont);
    // Keeps the fill visible behind the cross.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colours.Cross);
    dc.DrawText(CString(_T("x")), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CSingleMonitorView::DrawSpreadMark(CDC& dc, CRect cell, const CTmOrderRow& row, const TmCellStyle& style)
{
    if (!Settings.SkinGridLines) {
        cell.left -= 1;
        cell.bottom += 1;
    }
    dc.FillSolidRect(&cell, style.Back);
    // The mark's size always comes out odd, so it has a middle pixel: height 16 gives 13, and
    // height 17 gives 14, then 13.
    int s = cell.Height() - 3;
    if (cell.Height() % 2 != 0)
        --s;
    // Cells 7 pixels high or less get only the background.
    if (s <= 4)
        return;
    const int left = cell.left, top = cell.top;
    if (style.Own == TmOwnDraw::ExpandBox) {
        CRect box(left - 2, top + 2, left - 2 + s, top + 2 + s);
        // Keeps the box inside the cell. With left 100 and s 13 it would start at 98 and is moved
        // to 101, while its right edge stays at 111.
        box.left = std::max(box.left, cell.left + 1);
        dc.FillSolidRect(&box, RGB(60, 60, 60));
        dc.Draw3dRect(&box, RGB(92, 92, 92), RGB(92, 92, 92));
        CPen pen(PS_SOLID, 1, RGB(230, 230, 230));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(left, top + s / 2 + 2);
        dc.LineTo(left + s - 4, top + s / 2 + 2);
        // The vertical stroke turns the minus into a plus, so a collapsed row shows a plus and an
        // expanded one a minus.
        if (!row.Expanded) {
            dc.MoveTo(left + s / 2 - 2, top + 4);
            dc.LineTo(left + s / 2 - 2, top + s);
        }
        // The old pen goes back first, because GDI cannot delete a pen that is still selected when
        // the local one is destroyed.
        dc.SelectObject(old);
        return;
    }
    CPen pen(PS_SOLID, 1, TextColour);
    CPen* old = dc.SelectObject(&pen);
    const int x = left + s / 2 - 2, y = top + s / 2 + 1;
    dc.MoveTo(x, y);
    dc.LineTo(left + s - 3, y);
    dc.MoveTo(x, cell.top);
    // The last leg's line stops at the branch, forming a corner; other legs run to the cell's
    // bottom to meet the row below.
    dc.LineTo(x, row.LastLeg ? y : cell.bottom);
    dc.SelectObject(old);
}

void CSingleMonitorView::DrawGridLines(NMLVCUSTOMDRAW* draw)
{
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    if (dc == nullptr || GridPen.GetSafeHandle() == nullptr)
        return;
    CRect bounds(draw->nmcd.rc);
    // Moving both edges up by one puts the bottom line on the row's last pixel line and the top on
    // that of the row above.
    bounds.top -= 1;
    bounds.bottom -= 1;
    CListCtrl& list = List();
    const int count = list.GetHeaderCtrl() != nullptr ? list.GetHeaderCtrl()->GetItemCount() : 0;
    // A failed header count is -1, which must not become a vector size.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        list.GetColumnOrderArray(order.data(), count);
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    int x = bounds.left;
    for (int position : order) {
        const int width = list.GetColumnWidth(position);
        // Hidden columns add no line. Widths 50, 0 and 30 from x = 0 give verticals at 0 and 50,
        // and the closing one below at 80.
        if (width <= 0)
            continue;
        points.push_back({x, bounds.top});
        points.push_back({x, bounds.bottom});
        counts.push_back(2);
        x += width;
    }
    points.push_back({x, bounds.top});
    points.push_back({x, bounds.bottom});
    counts.push_back(2);
    // One polyline of three points draws the left edge and then the bottom line.
    points.push_back({bounds.left, bounds.top});
    points.push_back({bounds.left, bounds.bottom});
    points.push_back({bounds.right, bounds.bottom});
    counts.push_back(3);
    CPen* old = dc->SelectObject(&GridPen);
    // The entries in counts must add up to the number of points, so every group pushed above needs
    // its matching count.
    dc->PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
    dc->SelectObject(old);
}
