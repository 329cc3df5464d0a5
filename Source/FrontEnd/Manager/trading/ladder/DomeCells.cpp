/*
 * Works out what each cell of the price ladder and of the two book grids shows at the moment it is
 * painted. A Draw sets text and colours on its cell and then leaves the painting to
 * CGridCell::Draw. In the ladder the source is the owner view: its quote, the depth level of the
 * row, and the cell's own data as the row's integer price. In a book grid the source is the book
 * row behind m_Line, and a line without a row paints nothing. A cell without an owner paints as a
 * plain grid cell.
 */
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNCREATE(CDomePriceCell, CGridCell)
IMPLEMENT_DYNCREATE(CDomeQtyCell, CGridCell)
IMPLEMENT_DYNCREATE(CDomeTotalCell, CGridCell)
IMPLEMENT_DYNCREATE(CDomeCell, CGridCell)
IMPLEMENT_DYNCREATE(CDomeMineCell, CGridCell)

namespace {

// Falls back to plain formatting when there is no global state, so 101.5 with two decimals still
// becomes "101.50".
CString Fixed(double value, int decimals)
{
    if (const CGlobal* global = CGlobal::Instance())
        return global->FormatFixed(value, decimals);
    CString text;
    text.Format(_T("%.*f"), decimals, value);
    return text;
}

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// The quote record when the view may show its last trade.
const CQuoteInfo* LastQuote(const CDomeView* view)
{
    // Without level one access this is null even when the view holds a quote, so no ladder row is
    // then marked as the last price.
    return view != nullptr && view->m_HasL1Access ? view->m_Quote : nullptr;
}

// Compares integer price keys, not doubles, so rounding cannot make the last price miss its row. A
// true result also proves that the view and its quote exist, and the Draw methods rely on that
// when they read m_Quote unchecked.
bool IsLastRow(const CDomeView* view, LPARAM key)
{
    const CQuoteInfo* quote = LastQuote(view);
    return quote != nullptr && view->PriceKey(quote->LastPrice) == static_cast<DomePrice>(key);
}

// The book row a book-grid cell shows; null for a line without one.
CBidAskRow* BookRow(CL2Row* line)
{
    return line != nullptr ? line->Row : nullptr;
}

// The book row of a book-grid cell with the row's colours set on the cell;
// null (nothing set) for a line without one.
CBidAskRow* PaintBookRow(CGridCell& cell, CL2Row* line)
{
    CBidAskRow* row = BookRow(line);
    if (row != nullptr) {
        cell.SetBackClr(row->BackColor);
        cell.SetTextClr(row->TextColor);
    }
    return row;
}

} // namespace

// Orders by ascending price, with a missing cell counted as price 0. For 10050 and 10075 the
// result is -1. It compares and does not subtract, so a large difference cannot overflow.
int CALLBACK ComparePriceCells(LPARAM first, LPARAM second, LPARAM)
{
    const auto* a = reinterpret_cast<const CGridCellBase*>(first);
    const auto* b = reinterpret_cast<const CGridCellBase*>(second);
    const DomePrice x = a != nullptr ? static_cast<DomePrice>(a->GetData()) : 0;
    const DomePrice y = b != nullptr ? static_cast<DomePrice>(b->GetData()) : 0;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Serves both layouts. A ladder row formats the price key in its own data, while a book line
// formats the price of its book row.
BOOL CDomePriceCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (m_Owner == nullptr)
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    const int d = m_Owner->m_PriceDecimals;
    if (m_Owner->IsPriceLadder()) {
        if (nRow == 0) {
            const CQuoteInfo* quote = LastQuote(m_Owner);
            // In display mode 2 the heading gives the last trade's size in place of the column's
            // title.
            if (m_Owner->m_LastSzDisplay == 2 && quote != nullptr)
                SetText(Number(quote->LastSize));
            else
                SetText(LoadResString(IDS_DOME_PRICE));
        } else if (IsLastRow(m_Owner, GetData())) {
            const CQuoteInfo* quote = m_Owner->m_Quote;
            CString text = Fixed(quote->LastPrice, d);
            // Display mode 1 adds the size to the price, as in "101.25 / 7".
            if (m_Owner->m_LastSzDisplay == 1)
                text.Format(_T("%s / %d"), Fixed(quote->LastPrice, d).GetString(), quote->LastSize);
            SetText(text);
            // Colours are written blue, green, red from the high byte down: a down tick is white
            // on red, an up tick black on green, anything else black on yellow.
            switch (quote->LastTick) {
            case 'D': SetBackClr(0x0000FF); SetTextClr(0xFFFFFF); break;
            case 'U': SetBackClr(0x00E000); SetTextClr(0x000000); break;
            default: SetBackClr(0x00FFFF); SetTextClr(0x000000); break;
            }
        } else {
            SetText(Fixed(DomeKeyPrice(static_cast<DomePrice>(GetData()), d), d));
            // The cell keeps its colours between paints, so a row that the last price has left
            // must be given the normal ones again.
            SetBackClr(m_Owner->m_SkinGridLastBack);
            SetTextClr(m_Owner->m_SkinGridLastText);
        }
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    }
    CBidAskRow* row = PaintBookRow(*this, m_Line);
    if (row == nullptr)
        return 0;
    const CGlobal* global = CGlobal::Instance();
    const double price = DomeKeyPrice(static_cast<DomePrice>(row->Price), d);
    SetText(global != nullptr ? global->FormatPriceEx(price, d) : Fixed(price, d));
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

BOOL CDomeQtyCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (m_Owner == nullptr || nRow == 0)
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    if (m_Owner->IsPriceLadder()) {
        // Text and background are cleared first, because a row whose level has gone would
        // otherwise go on showing its old size.
        SetBackClr(m_Owner->m_SkinGridBack1);
        SetText(_T(""));
        const int kind = m_Owner->LadderColumnKind(nCol);
        const bool bid = kind == CDomeView::KindBid || kind == CDomeView::KindBidTot;
        const bool ask = kind == CDomeView::KindAsk || kind == CDomeView::KindAskTot;
        if (bid || ask) {
            // The column decides the side and the row decides the level. A row without a level on
            // that side gets the side's dark background and no number.
            const CDomeInfo* level = bid ? m_Owner->BidLevelOfRow(nRow) : m_Owner->AskLevelOfRow(nRow);
            if (level != nullptr) {
                const bool total = kind == CDomeView::KindBidTot || kind == CDomeView::KindAskTot;
                SetText(Number(total ? level->m_CumQty : level->m_Qty));
                SetBackClr(bid ? m_Owner->m_SkinGridBidBack : m_Owner->m_SkinGridAskBack);
                SetTextClr(bid ? m_Owner->m_SkinGridBidText : m_Owner->m_SkinGridAskText);
            } else {
                SetBackClr(bid ? m_Owner->m_BidBackDark : m_Owner->m_AskBackDark);
            }
        } else if (kind == CDomeView::KindLast && IsLastRow(m_Owner, GetData())) {
            // The quote needs no check here: IsLastRow is true only when there is one.
            SetText(Number(m_Owner->m_Quote->LastSize));
        }
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    }
    CBidAskRow* row = PaintBookRow(*this, m_Line);
    if (row == nullptr)
        return 0;
    SetText(Number(row->Size));
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

// Shows the running size from the top of the side down to this line. The sum is made afresh at
// each paint, so it follows changes in the lines above as soon as the cell is repainted.
BOOL CDomeTotalCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (m_Owner == nullptr || m_Owner->IsPriceLadder() || nRow == 0)
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    CBidAskRow* row = PaintBookRow(*this, m_Line);
    if (row == nullptr)
        return 0;
    // The sizes of this line and every line above it on the side.
    int total = 0;
    // Sizes 5, 3 and 10 in rows 1 to 3 show as 5, 8 and 18. Cells of another class and lines
    // without a book row add nothing.
    if (CGridCtrl* grid = GetGrid())
        for (int r = 1; r <= nRow; ++r)
            if (const auto* cell = dynamic_cast<const CDomeTotalCell*>(grid->GetCell(r, nCol)))
                if (const CBidAskRow* above = BookRow(cell->m_Line))
                    total = AddSizes(total, above->Size);
    SetText(Number(total));
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

BOOL CDomeCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (m_Owner == nullptr || m_Owner->IsPriceLadder() || nRow == 0)
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    CBidAskRow* row = PaintBookRow(*this, m_Line);
    if (row == nullptr)
        return 0;
    // The Code and Broker Name columns of either grid show the row's
    // participant and its broker name; other columns keep their text.
    const CGridCtrl* grid = GetGrid();
    // Each grid has its own column layout, so the same column number can mean different things on
    // the two sides. The grid the cell sits in decides which lookup applies.
    const int kind = grid == &m_Owner->m_BidGrid   ? m_Owner->BidColumnKind(nCol)
                     : grid == &m_Owner->m_AskGrid ? m_Owner->AskColumnKind(nCol)
                                                   : -1;
    if (kind == CDomeView::BookKindCode)
        SetText(row->Participant);
    else if (kind == CDomeView::BookKindBrokerName)
        SetText(row->BrokerName);
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

// Without orders the text stays empty. Two buy orders with 5 left in total give "5 (2)" when order
// counts are displayed, otherwise "5".
CDomeMineText FormatMineCell(int buy, int sell, int count, bool displayOrders)
{
    CDomeMineText out;
    out.Count = count;
    if (count < 1)
        return out;
    const int sum = AddSizes(buy, sell);
    if (count > 1 && displayOrders)
        out.Text.Format(_T("%d (%d)"), sum, count);
    else
        out.Text.Format(_T("%d"), sum);
    // Only buys give a light blue, only sells a red. A cell with both, such as buy 5 and sell 3,
    // shows their sum 8 in the neutral grey.
    out.Colour = buy > 0 && sell <= 0 ? 0xFEB858 : sell > 0 && buy <= 0 ? 0x4848FF : 0xE6E6E6;
    return out;
}

BOOL CDomeMineCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (m_Owner == nullptr || nRow == 0)
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    m_OrderCount = 0;
    // The best rows can move between paints, so both flags are set again each time.
    m_AtBestBid = nRow == m_Owner->m_BestBidRow;
    m_AtBestAsk = nRow == m_Owner->m_BestAskRow;
    SetBackClr(m_Owner->m_SkinGridBack1);
    // The same MineCellText count decides whether the focus cell can be changed or cancelled, so
    // the commands agree with what the cell shows.
    const CDomeMineText text = m_Owner->MineCellText(nRow);
    m_OrderCount = text.Count;
    SetText(text.Text);
    SetTextClr(text.Colour);
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}
