// The position summary's printing: its 91 display positions (the filler
// left out) through the report the two position views share.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "Platform/Gui/FrameWnd.h"

CPsPrintLayout CPositionSummaryView::PrintLayout()
{
    CPsPrintLayout layout;
    layout.List = &GetListCtrl();
    layout.Columns = ListColumns;
    layout.PrintedPositions = ListColumns - 1;
    layout.Totals = m_totalRowPos >= 0;
    layout.CellText = [this](int item, int position) {
        return item < 0 ? GetTotalsCellText(&m_totalsRow, position - 1) : GetCellText(RowAt(item), position);
    };
    layout.Align = [](int position) { return ColumnAlignment(position - 1); };
    return layout;
}

