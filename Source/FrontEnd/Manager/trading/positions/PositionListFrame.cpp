#include "FrontEnd/Manager/trading/positions/PositionListFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

IMPLEMENT_DYNAMIC(CPositionListFrame, CPsListFrame)

CPositionListFrame::CPositionListFrame(int kind, LPCTSTR section) : CPsListFrame(kind, section) {}

void CPositionListFrame::OnSettingsChanged(void*, LPARAM)
{
    if (CPositionRows* rows = PositionRows()) {
        rows->RequestQuotes(false, true);
        rows->RequestQuotes(true, true);
    }
}

void CPositionListFrame::RefreshData()
{
    if (CPositionRows* rows = PositionRows())
        rows->RequestQuotes(true, false);
}

void CPositionListFrame::OnQuoteRegistration(CQuoteInfo* record)
{
    CPositionRows* rows = PositionRows();
    if (rows == nullptr || record == nullptr)
        return;
    const CString symbol(record->Sym);
    if (rows->IsSymbolShown(symbol + _T("-E")))
        RequestSymbolQuote(symbol, _T('E'));
}

void CPositionListFrame::OnFeesChanged()
{
    if (CPositionRows* rows = PositionRows()) {
        rows->ComputeTotals();
        rows->RedrawRows(true, true, true);
    }
}

void CPositionListFrame::OnQuoteRequestEvent()
{
    if (CPositionRows* rows = PositionRows())
        rows->BindQuotes();
}

void CPositionListFrame::OnAccountReply()
{
    if (CPositionRows* rows = PositionRows())
        rows->DetachPositionRows();
}

void CPositionListFrame::RequestSymbolQuote(const CString& symbol, wchar_t instrument)
{
    RequestFrameSymbolQuote(*this, symbol, instrument);
}

void CPositionListFrame::ApplySortInterval()
{
    TickMask = 0;
    CPositionRows* rows = PositionRows();
    if (rows == nullptr)
        return;
    const int mask = SortIntervalMask(rows->SortInterval());
    if (mask == 0)
        return;
    Resort();
    TickMask = mask;
}
