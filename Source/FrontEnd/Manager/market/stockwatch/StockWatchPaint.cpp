// The stock watch's rows through the market lists' painter: the drop mark
// in the indication colour, the selection by the program's row style.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"

void CStockWatchView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    CSwRowPainter::CLook look;
    look.active = m_frame != nullptr && m_frame->Active;
    look.selectionStyle = Global().Settings.RowHilite;
    look.dataColumns = DataColumns;
    look.markColour = IndicationColour();
    m_painter.DrawRow(*this, list, draw, *this, look);
}
