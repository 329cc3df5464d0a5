// The group risk view's columns and its own drawing of every row: the
// stripe or the highlight of the row's levels, the texts in display order,
// grid lines and the insertion line of a row drag, drawn off-screen and
// copied in one blit.
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>

namespace {

// Indexed by column id, so the order must match the cases of ValueOf and the name and quantity
// columns; a moved entry would put a heading over another column's figures.
constexpr UINT Headings[grouprisk::DataColumns] = {7286, 7287, 6452, 7288, 7304, 3842, 6437, 7364, 7365, 7366, 7367,
                                                   7368, 7369, 7370, 7371, 7372, 7373, 7374, 7375, 6791, 6325, 6784};

} // namespace

CString CGroupRiskView::ColumnHeading(int column)
{
    if (column < 0 || column >= grouprisk::DataColumns)
        return CString();
    return LoadResString(Headings[column]);
}

// Given to DefaultColumnWidth as the starting width when no width was saved.
int CGroupRiskView::DefaultWidth(int column) { return column >= 0 && column <= grouprisk::QtyColumn ? 60 : 0; }

// Builds the same columns for the view's own list and for any other list passed in, told apart by
// address. Only the own list also resets its header, filter marks and ready flag.
void CGroupRiskView::CreateColumns(CListCtrl& list)
{
    const bool own = &list == &GetListCtrl();
    CHeaderCtrl* header = list.GetHeaderCtrl();
    // The own list's columns are counted from `m_header` once that window exists, otherwise from
    // the header the list reports; with neither, the count is 0.
    const int existing = own && m_header.GetSafeHwnd() != nullptr ? m_header.GetItemCount()
                         : header != nullptr                      ? header->GetItemCount()
                                                                  : 0;
    // Index 0 is deleted each time because the remaining columns move down by one.
    for (int i = 0; i < existing; ++i)
        list.DeleteColumn(0);
    if (own) {
        m_header.ClearFiltered();
        // Stays false until columns, order and filler are all in place.
        m_columnsReady = false;
    }
    for (int column = 0; column < grouprisk::DataColumns; ++column) {
        // A negative width means none was saved. A saved 0 is kept as 0 and does not fall back to
        // the default.
        const int saved = m_widths[static_cast<std::size_t>(column)];
        const CString heading = ColumnHeading(column);
        list.InsertColumn(column, heading, column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                          saved >= 0 ? saved : DefaultColumnWidth(list, heading, DefaultWidth(column)));
    }
    std::array<int, grouprisk::DataColumns> order{};
    for (int i = 0; i < grouprisk::DataColumns; ++i) {
        const int id = m_order[static_cast<std::size_t>(i)];
        // An id outside the data columns is replaced by its own position: 99 at position 3 becomes
        // 3.
        order[static_cast<std::size_t>(i)] = id >= 0 && id < grouprisk::DataColumns ? id : i;
    }
    // Set before the filler is inserted, because the array must have one entry for each column the
    // control holds at that moment.
    list.SetColumnOrderArray(grouprisk::DataColumns, order.data());
    list.InsertColumn(grouprisk::FillerColumn, _T(""), LVCFMT_LEFT, grouprisk::FillerWidth);
    if (!own)
        return;
    m_columnsReady = true;
    TakeOwnColumns(list, m_header, nullptr, grouprisk::ListColumns);
    Filter.ShowInHeadings();
    // Posted, so the relayout runs after this method and its caller have returned to the message
    // loop.
    PostMessage(WM_RELAYOUT, 0, 0);
}

// Call after `Look` changes: the pen and the list backgrounds hold copies of its colours, while
// DrawRow reads the others at each paint.
void CGroupRiskView::ApplyColors()
{
    // CreatePen needs an object without a handle, so the former pen is deleted first.
    if (m_gridPen.GetSafeHandle() != nullptr)
        m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, Look.GridColor);
    if (GetSafeHwnd() != nullptr) {
        GetListCtrl().SetBkColor(Look.SecondColor);
        Invalidate();
    }
    if (CListCtrl* totals = TotalsList()) {
        totals->SetBkColor(Look.SecondColor);
        totals->Invalidate();
    }
}

void CGroupRiskView::PositionTotalsBar()
{
    if (m_frame != nullptr && m_frame->TotalsBar.GetSafeHwnd() != nullptr)
        PlaceTotalsBar(*m_frame, m_frame->TotalsBar, m_totalRowPos, nullptr);
}

// Used for rows without a single colour. Only the two profit columns depend on the sign; zero
// takes the normal text colour.
COLORREF CGroupRiskView::GetTextColor(const CPosRow* row, int column) const
{
    const CMasterGroup* group = GroupOf(row);
    if (group != nullptr && (column == grouprisk::RealColumn || column == grouprisk::DailyPlColumn)) {
        const double value = column == grouprisk::RealColumn ? group->Real : group->DailyPl;
        if (value > 0)
            return Look.PosColor;
        if (value < 0)
            return Look.NegColor;
    }
    return Look.TextColor;
}

// Paints one row at the origin of the off-screen surface, then copies it to the item's place on
// `target`. It serves the view's list and the totals list, but font and column widths come from
// the view's list, which keeps the totals under their columns.
void CGroupRiskView::DrawRow(CListCtrl& list, int item, const CPosRow* row, HDC target)
{
    if (m_memDC.GetSafeHdc() == nullptr || target == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect bounds;
    if (!list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    // The surface holds 6000 by 64 pixels: a wider or taller row is cut.
    const int width = std::min(static_cast<int>(bounds.Width()), grouprisk::SurfaceWidth);
    const int height = std::min(static_cast<int>(bounds.Height()), grouprisk::SurfaceHeight);
    if (width <= 0 || height <= 0)
        return;
    CDC& dc = m_memDC;
    if (m_font != nullptr && m_font->GetSafeHandle() != nullptr)
        dc.SelectObject(m_font.get());
    else if (CFont* font = GetListCtrl().GetFont())
        dc.SelectObject(font);
    // The totals row is known by its address and is never drawn as selected.
    const bool totals = row == &m_totalsRow;
    const bool selected = !totals && (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool active = m_frame != nullptr && m_frame->Active;
    const CMasterGroup* group = GroupOf(row);

    // Item 0 gets the first colour, item 1 the second, and so on; the branches below may replace
    // it.
    COLORREF back = item % 2 != 0 ? Look.SecondColor : Look.FirstColor;
    COLORREF text = Look.TextColor;
    bool oneColour = false;
    // In an inactive frame a selected row falls through to its normal look, so its level highlight
    // shows again.
    if (selected && active) {
        back = grouprisk::SelectedBack;
        text = RGB(255, 255, 255);
        oneColour = true;
    } else if (totals) {
        back = Look.TotalColor;
    } else if (group != nullptr && !group->Name.IsEmpty()) {
        // GetHighlight writes `back` and `text` itself. When it returns false the stripe stays and
        // GetTextColor picks each cell's colour.
        oneColour = GetHighlight(*group, Look, back, text);
    }
    PaintRowBack(dc, width, height, Look.SecondColor, back);

    // Every list's columns have the view's widths.
    std::array<int, grouprisk::ListColumns> widths{};
    for (int i = 0; i < grouprisk::ListColumns; ++i)
        widths[static_cast<std::size_t>(i)] = GetListCtrl().GetColumnWidth(i);
    // The cells point into `widths` and capture locals by reference, so they may be used only
    // within this call.
    CPsRowCells cells;
    cells.Columns = grouprisk::ListColumns;
    cells.Widths = widths.data();
    cells.Text = [&](int column) { return GetCellText(row, column); };
    cells.Colour = [&](int column) { return oneColour ? text : GetTextColor(row, column); };
    cells.Align = [](int column) { return column == 0 ? DT_LEFT : DT_RIGHT; };
    cells.Ellipsis = true;
    PaintRowCells(dc, GetListCtrl(), cells, height);
    if (Look.GridLines) {
        // Covers a first paint that comes before ApplyColors has made the pen.
        if (m_gridPen.GetSafeHandle() == nullptr)
            m_gridPen.CreatePen(PS_SOLID, 1, Look.GridColor);
        PaintRowGridLines(dc, &GetListCtrl(), grouprisk::ListColumns, widths.data(), width, height, m_gridPen);
    }
    if (row != nullptr && row->DropMark) {
        // A COLORREF keeps blue in its high byte, so this inverts blue alone: white text gives a
        // yellow line, black text a blue one.
        const COLORREF insertion = Look.TextColor ^ 0xFF0000;
        // The line lies on the row's top edge. Only the last item can carry it at the bottom,
        // since there is no next row whose top could show it; at height 17 that is y = 16.
        const bool below = row->DropMarkBelow && item == list.GetItemCount() - 1;
        dc.FillSolidRect(2, below ? height - 1 : 0, width - 2, 1, insertion);
    }
    CDC* screen = CDC::FromHandle(target);
    screen->BitBlt(bounds.left, bounds.top, width, height, &dc, 0, 0, SRCCOPY);
    // The two pixels above the first visible row lie outside the copied area, so they are filled
    // directly on the screen, with the grid line on the lower one.
    if (&list == &GetListCtrl() && item == list.GetTopIndex()) {
        screen->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 2, Look.SecondColor);
        if (Look.GridLines)
            screen->FillSolidRect(bounds.left + 2, bounds.top - 1, width - 2, 1, Look.GridColor);
    }
}
