// The stock watch on the market lists' view: its frame, the selection by
// the program's row style, the header shown or not, the widths it keeps and
// the header's click menu (the window's menu).
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"

CBaseFrame* CStockWatchView::ListFrame() const { return m_frame; }

bool CStockWatchView::FrameActive() const { return m_frame != nullptr && m_frame->Active; }

int CStockWatchView::SelectionStyle() const { return Global().Settings.RowHilite; }

bool CStockWatchView::HeaderShown() const { return m_frame != nullptr && m_frame->ShowHeader; }

void CStockWatchView::OnColumnWidth(int column, int width)
{
    if (column >= 0 && column < ListColumns)
        ColumnWidths[static_cast<std::size_t>(column)] = width;
}

void CStockWatchView::OnHeaderClick(CPoint screen) { ShowWindowMenu(screen); }
