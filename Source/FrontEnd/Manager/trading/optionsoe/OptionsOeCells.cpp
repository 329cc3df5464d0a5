/*
 * Draws the montage grids' cells from the row that each cell's Line points to. Draw has Prepare
 * choose the colours, asks the virtual FieldText for the text, lets the base class paint, and then
 * frames the cell if its row is selected. The field cells differ in FieldText, while the button
 * cell overrides Draw. The price and size cells also write their text into the row, so drawing
 * changes the row. Line and View may be null: without a line the cell is blank, and without a view
 * defaults such as two decimals apply.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeCells.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include <cwchar>

IMPLEMENT_DYNCREATE(COptionsOeCell, CGridCell)
IMPLEMENT_DYNCREATE(COptionsOeMakerCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOePriceCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOeAskPriceCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOeQtyCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOeAskQtyCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOeTimeCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOeVolumeCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COoeBrokerNameCell, COptionsOeCell)
IMPLEMENT_DYNCREATE(COptionsOeButtonCell, COptionsOeCell)

namespace {

// wcsncpy writes no terminator when the text fills the buffer, so the last element is set by hand.
// The size counts characters including the terminator and must be at least 1: with a size of 16,
// 15 characters survive and the rest is cut off.
void StoreText(wchar_t* cache, int size, const CString& text)
{
    std::wcsncpy(cache, text.GetString(), static_cast<size_t>(size - 1));
    cache[size - 1] = 0;
}

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// A row's price at the window's precision; blank for the no-ask sentinel.
CString PriceText(const COptionsOeBidAskRow& row, bool askSide, bool askField, const COptionsOeView* view)
{
    // The sentinel is tested only for a row of the ask side. A cell that reads the row's separate
    // ask field passes askField and skips the test.
    if (askSide && !askField && row.Price >= qel::optionsoe::NoAsk)
        return CString();
    const double price = COptionsOeMontage::RowPrice(row, askSide, askField);
    const CGlobal* global = CGlobal::Instance();
    const int decimals = view != nullptr ? view->PricePrecision() : 2;
    if (global != nullptr)
        return global->FormatPriceEx(price, decimals);
    CString text;
    text.Format(_T("%.*f"), decimals, price);
    return text;
}

} // namespace

bool COptionsOeCell::Prepare()
{
    if (Line == nullptr || Line->Row == nullptr)
        return false;
    const COptionsOeBidAskRow& row = *Line->Row;
    const CGlobal* global = CGlobal::Instance();
    // The first match wins: the highlight outranks the indicative colours, which outrank the row's
    // own. An indicative row drawn without a global object falls through to its own colours.
    if (View != nullptr && View->Settings.HiliteSpecEcn && row.Highlighted) {
        SetBackClr(View->m_SpecEcnBack);
        SetTextClr(View->m_SpecEcnText);
    } else if (row.Indicative && global != nullptr) {
        SetBackClr(global->Settings.LevelTwoMdxBack);
        SetTextClr(global->Settings.LevelTwoMdxText);
    } else {
        SetBackClr(row.BackColour);
        SetTextClr(row.TextColour);
    }
    return true;
}

BOOL COptionsOeCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!Prepare()) {
        SetText(_T(""));
        SetBackClr(0x181818);
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    }
    SetText(FieldText(*Line->Row));
    // The base class paints first, since its background would otherwise cover the selection frame.
    const BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    if (Line->Row->Selected)
        DrawSelectionBorder(pDC, nCol, rect);
    return drawn;
}

BOOL COptionsOeButtonCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!Prepare())
        SetBackClr(0x181818);
    SetText(_T(""));
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

int COptionsOeCell::GridOf() const
{
    if (View == nullptr)
        return -1;
    const CGridCtrl* grid = GetGrid();
    // The grid is found by address, so the result can index the view's per-grid arrays such as
    // m_FirstColumn.
    for (int g = 0; g < 3; ++g)
        if (grid == &View->m_Grids[g])
            return g;
    return -1;
}

void COptionsOeCell::DrawSelectionBorder(CDC* pDC, int column, const CRect& rect) const
{
    const CGlobal* global = CGlobal::Instance();
    if (pDC == nullptr || global == nullptr || !global->Settings.OoeHiliteBorder)
        return;
    const int grid = GridOf();
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, global->Settings.OoeHiliteBorderClr);
    CPen* old = pDC->SelectObject(&pen);
    // LineTo leaves out its end point, hence the extra pixel: from left 10 to right 60 the line
    // must run to 61 to colour pixel 60.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right + 1, rect.top);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right + 1, rect.bottom);
    if (grid >= 0 && column == View->m_FirstColumn[grid]) {
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom + 1);
    }
    if (grid >= 0 && column == View->m_LastColumn[grid]) {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom + 1);
    }
    // The former pen goes back before `pen` is destroyed, because a GDI object should not be
    // deleted while a device context still has it selected.
    pDC->SelectObject(old);
}

CString MontageNameText(const COptionsOeBidAskRow& row)
{
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr && global->Settings.OoeExchCode)
        return row.ExchangeCode != 0 ? CString(row.ExchangeCode) : CString();
    return row.Name;
}

CString MontageTimeText(const CString& time, bool seconds)
{
    CString text = FormatHhmmss(time);
    // "09:30:15" becomes "09:30". A text that is short or has no colon at index 2 is left whole.
    if (!seconds && text.GetLength() > 5 && text[2] == _T(':'))
        text = text.Left(5);
    return text;
}

CString COptionsOeMakerCell::FieldText(COptionsOeBidAskRow& row) const
{
    return MontageNameText(row);
}

CString COptionsOePriceCell::FieldText(COptionsOeBidAskRow& row) const
{
    // In the exchange layout one row carries both sides, so this cell shows the row's main price
    // even when BidSide is false, and COptionsOeAskPriceCell shows the other.
    const bool exchangeLayout = View != nullptr && View->Frame() != nullptr && View->Frame()->ExchangeView;
    const CString text = PriceText(row, !BidSide && !exchangeLayout, false, View);
    StoreText(row.PriceText, COptionsOeBidAskRow::TextChars, text);
    return row.PriceText;
}

CString COptionsOeAskPriceCell::FieldText(COptionsOeBidAskRow& row) const
{
    const CString text = PriceText(row, true, true, View);
    StoreText(row.AskPriceText, COptionsOeBidAskRow::AskTextChars, text);
    return row.AskPriceText;
}

CString COptionsOeQtyCell::FieldText(COptionsOeBidAskRow& row) const
{
    StoreText(row.SizeText, COptionsOeBidAskRow::TextChars, Number(row.Size));
    return row.SizeText;
}

CString COptionsOeAskQtyCell::FieldText(COptionsOeBidAskRow& row) const
{
    StoreText(row.AskSizeText, COptionsOeBidAskRow::AskTextChars, Number(row.AskSize));
    return row.AskSizeText;
}

CString COptionsOeTimeCell::FieldText(COptionsOeBidAskRow& row) const
{
    return MontageTimeText(row.Time, View == nullptr || View->Settings.ShowSeconds);
}

CString COptionsOeVolumeCell::FieldText(COptionsOeBidAskRow& row) const
{
    const CGlobal* global = CGlobal::Instance();
    // A negative volume is raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295.
    return global != nullptr ? global->FormatVolume(static_cast<UINT>(std::max(row.Volume, 0))) : Number(row.Volume);
}

CString COoeBrokerNameCell::FieldText(COptionsOeBidAskRow& row) const
{
    return row.BrokerName;
}
