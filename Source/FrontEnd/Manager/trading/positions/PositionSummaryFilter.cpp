// The position summary's filter: the rows as the filter sees them, the
// filter's view (header, clicked column, title, condition editors), the
// filter commands, Add/Replace Filter on a clicked cell, and Details.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"

#include <cmath>

namespace {

// Must equal the mask of the same name used for the cell texts, which blanks columns 14, 80 and 89
// by the same bit.
constexpr unsigned BoGroupRight = 1u << 24;

// The figure of a position record's own column; `found` false for others.
double ItemNumber(const CPositionItemEx& p, int id, bool absolute, bool& found)
{
    found = true;
    switch (id) {
    case 2: return p.SharesBot;
    case 3: return p.SharesSld;
    case 4: return p.Position;
    case 5: return p.Unreal;
    case 6: return p.Real;
    case 7: return p.Executions;
    case 8: return p.DollarsBot;
    case 9: return p.DollarsSld;
    case 10: return p.OpeningPosition;
    case 11: return p.TotalPl;
    case 15: return p.ClosePrice;
    case 16: return p.PosAvgPrice;
    case 17: return p.SharesSldLong;
    case 18: return p.SharesSldShort;
    case 19: return p.DollarsSldLong;
    case 20: return p.DollarsSldShort;
    case 21: return p.AvgPriceBot;
    case 22: return p.AvgPriceSld;
    case 23: return p.AvgPriceSldLong;
    case 24: return p.AvgPriceSldShort;
    case 25: return p.TotalQty;
    case 26: return p.Fees;
    case 27: return p.NetPl;
    case 28: return p.Locate;
    case 31: return p.PlPerShare;
    case 32: return p.DayPosition;
    case 33: return p.Leverage;
    // Uses the same absolute rule as the cell, so with the setting on a condition "greater than
    // 1000" matches a market value of -1500.
    case 34: return absolute ? std::fabs(p.MarketValue) : p.MarketValue;
    case 35: return absolute ? std::fabs(p.DayExposure) : p.DayExposure;
    case 39: return p.PullBack;
    case 52: return p.BuyVariance;
    case 53: return p.SellVariance;
    case 54: return p.PosPctChange;
    case 55: return p.DailyPl;
    case 56: return p.PositionValue;
    case 62: return p.BpUsed;
    case 67: return p.PctOfPortfolio;
    case 75: return p.PosDelta;
    case 76: return p.MarkToMkt;
    case 77: return p.PosGamma;
    case 81: return p.PosTheta;
    case 82: return p.DeltaExposure;
    case 83: return p.DeltaLeverage;
    case 84: return p.RealNc;
    case 85: return p.UnrealNc;
    case 86: return p.TotalPlNc;
    case 87: return p.NetPlNc;
    case 88: return p.BpUsedNc;
    default: found = false; return 0;
    }
}

// The figure of a quote column; 0 for other columns.
double QuoteNumber(const CQuoteInfo& q, const CPositionItemEx& p, int id, bool cellValue)
{
    switch (id) {
    case 12: return q.LastPrice;
    case 13: return q.LastPrice - p.ClosePrice;
    case 36: return q.Change;
    case 37: return q.ClosePrice;
    case 40: return q.BidPrice;
    case 41: return q.AskPrice;
    case 43: return q.BidSize;
    case 44: return q.AskSize;
    case 45: return q.LastSize;
    case 46: return q.OpenPrice;
    case 47: return q.HighPrice;
    case 48: return q.LowPrice;
    case 49: return q.CumVolume;
    // The one column where `cellValue` matters. A clicked cell takes the quote's own OpenChange,
    // as displayed. Filter tests take last less open: 10.50 and 10.00 give 0.50.
    case 50: return cellValue ? q.OpenChange : q.LastPrice - q.OpenPrice;
    case 51: return q.Vwap;
    case 59: return qel::quote::StrikePrice(q);
    case 63: return q.PctChange;
    case 65: return q.High52Week;
    case 66: return q.Low52Week;
    case 68: return q.Delta;
    case 69: return q.Gamma;
    case 70: return q.Theta;
    case 71: return q.Vega;
    case 72: return q.Rho;
    case 73: return q.TheoPrice;
    case 74: return q.ImpVol;
    default: return 0;
    }
}

// A position row as the filter tests it.
class CPosFilterRow : public CPsFilterRow {
public:
    CPosFilterRow(const CPositionSummaryView& view, CPosRow& row) : m_view(view), m_row(row) {}
    bool HasItem() const override { return m_row.Item != nullptr; }
    bool IsExempt() const override { return m_row.FilterExempt; }
    // The filter's verdict is stored in the row itself, which is why the adapter needs a row it
    // can modify.
    void SetVisible(bool visible) override { m_row.Visible = visible; }
    CString Text(int key) const override { return m_view.GetFilterText(&m_row, key); }
    double Number(int key) const override { return m_view.GetFilterNumber(&m_row, key, false); }
    // Checked by the filter through this call, because GetFilterText returns the group and locate
    // broker texts whether or not the station has the right. Without a global object the right is
    // denied.
    bool HasBoGroupRight() const override
    {
        const CGlobal* global = CGlobal::Instance();
        return global != nullptr && (global->StationCfg.Features & BoGroupRight) != 0;
    }

private:
    const CPositionSummaryView& m_view;
    CPosRow& m_row;
};

} // namespace

// A null row never matches. Although the method is const, matching can change the row's Visible
// flag through the adapter.
bool CPositionSummaryView::MatchFilter(CPosRow* row) const
{
    if (row == nullptr)
        return false;
    CPosFilterRow adapted(*this, *row);
    return Filter.MatchRow(adapted);
}

// Supplies the text columns for filter tests. Numeric columns give an empty text here and are read
// through GetFilterNumber instead.
CString CPositionSummaryView::GetFilterText(const CPosRow* row, int columnId) const
{
    if (row == nullptr || row->Item == nullptr)
        return CString();
    const CPositionItemEx& p = *row->Item;
    const CQuoteInfo* q = row->QuoteRecord;
    switch (columnId) {
    case 0: return CString(p.Sym);
    case 1: return CString(p.Acct);
    case 14: return row->AcctGroup;
    case 38: return row->Text;
    case 57: {
        if (q == nullptr)
            return CString();
        const CStringA& date = qel::quote::ExpireDate(*q);
        const __time64_t day = date.IsEmpty() ? 0 : DateStringToTime(date);
        // An empty date becomes 0 and gives no text, as does a conversion result of 0 or less. A
        // valid one reads like "Mar 05, 27", with a two-digit day and year, so text conditions
        // must use that form.
        return day > 0 ? CTime(day).Format(_T("%b %d, %y")) : CString();
    }
    case 58: return q != nullptr ? CString(qel::quote::Underlying(*q)) : CString();
    case 60: {
        if (q == nullptr)
            return CString();
        const auto putCall = static_cast<TCHAR>(qel::quote::PutCall(*q));
        // A zero code means the quote is neither a put nor a call. It must become an empty string,
        // not a string holding a null character.
        return putCall != 0 ? CString(putCall) : CString();
    }
    case 61: return GetInstrumentText(static_cast<wchar_t>(p.Instrument));
    case 64: return q != nullptr ? q->Description : CString();
    case 78: return row->Currency;
    case 79: return row->AcctDesc;
    case 80: return CString(p.LocateBroker);
    case 89: return row->BoGroup;
    default: return CString();
    }
}

// Tries the position's own figure first, then the quote. A row with no position, a missing quote
// and an unknown column all give 0, so the caller cannot tell these from a real zero.
double CPositionSummaryView::GetFilterNumber(const CPosRow* row, int columnId, bool cellValue) const
{
    if (row == nullptr || row->Item == nullptr)
        return 0;
    bool found = false;
    const double own = ItemNumber(*row->Item, columnId, m_exposureAbsolute, found);
    if (found)
        return own;
    return row->QuoteRecord != nullptr ? QuoteNumber(*row->QuoteRecord, *row->Item, columnId, cellValue) : 0;
}

// Converts a list position to a column id, so position 5 reads id 4, and asks for the value as the
// cell shows it.
double CPositionSummaryView::GetCellNumber(const CPosRow* row, int listPosition) const
{
    return GetFilterNumber(row, listPosition - 1, true);
}


// ---------------------------------------------------------------- the filter's view
CFilterHeader* CPositionSummaryView::GetFilterHeader() { return HeaderFilterMarks(m_header, m_marks); }

// Positions 1 to 90 become ids 0 to 89. The marker, the filler and a click outside the header
// items give -1, meaning no column.
int CPositionSummaryView::GetClickedColumnKey()
{
    const int position = HeaderItemAt(m_header, HeaderClick);
    return position >= 1 && position <= DataColumns ? position - 1 : -1;
}

CWnd* CPositionSummaryView::GetDialogOwner() { return this; }

CString CPositionSummaryView::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void CPositionSummaryView::SetWindowTitle(const CString& title)
{
    // Without a live frame window the title is dropped silently.
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SetWindowTitle(title);
}

// The lambda sends the dialogs of the shared editor through RunFilterDialog, so that a
// DialogRunner also applies to them.
bool CPositionSummaryView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    // "Sym" and "Underlying" take a text or a list of symbols.
    return EditProgramCondition(this, CGlobal::Instance(), request, working, ConditionEditor,
                                [this](CDialog& shown) { return RunFilterDialog(shown); });
}

// An exclusive dialog goes through the global object's modal handling, and DialogRunner is then
// not consulted. With no global object it runs like an ordinary filter dialog.
INT_PTR CPositionSummaryView::RunDialog(CDialog& dialog, bool exclusive)
{
    if (!exclusive)
        return RunFilterDialog(dialog);
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, true) : RunFilterDialog(dialog);
}

INT_PTR CPositionSummaryView::RunFilterDialog(CDialog& dialog)
{
    // When DialogRunner is set, it replaces DoModal and its return value is taken as the dialog's
    // result.
    return DialogRunner ? DialogRunner(dialog) : dialog.DoModal();
}

// ---------------------------------------------------------------- commands
void CPositionSummaryView::OnFilterCommand(UINT id) { Filter.RouteCommand(id); }

void CPositionSummaryView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    UpdateFilterCommand(pCmdUI, Filter, GetClickedColumnKey());
}

void CPositionSummaryView::OnAddReplaceFilter()
{
    const int position = CellClick.position;
    // The row is looked up afresh from the remembered click, since the list may have changed while
    // the menu was open. If it is gone, nothing happens.
    CPosRow* row = FindRow(CellClick.row);
    // Both the cell's text and its number are passed. The rows are rebuilt only when a condition
    // was really added.
    if (row != nullptr && AddCellCondition(Filter, position - 1, GetCellText(row, position), GetCellNumber(row, position)))
        RebuildRows();
}

void CPositionSummaryView::OnUpdateAddReplaceFilter(CCmdUI* pCmdUI)
{
    // Tests only the remembered click; whether the row still exists is settled when the command
    // runs.
    pCmdUI->Enable(CellClick.item >= 0 && CellClick.position >= 0 && CellClick.position != SizePosition);
}

void CPositionSummaryView::OnDetails() { OpenPositionDetails(GetSingleSelectedRow()); }

void CPositionSummaryView::OnUpdateDetails(CCmdUI* pCmdUI)
{
    const CPosRow* row = GetSingleSelectedRow();
    // Details needs exactly one selected row that holds a position with a symbol.
    pCmdUI->Enable(row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty());
}

bool CPositionSummaryView::GetRowKey(const CPosRow* row, CPosRowKey& key) const
{
    // The key is found from the row through the view's row map, and the return value tells whether
    // `key` may be used.
    return KeyOfRow(m_rowMap, row, key);
}
