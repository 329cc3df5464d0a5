/*
 * Passes the events of a position window on to its view, reached through PositionRows(). The view
 * is looked up afresh at each event and may be missing, and then the event is dropped. Quotes are
 * asked for through RequestQuotes when settings change or data is refreshed, and BindQuotes later
 * ties the rows to the records that arrived. Order windows and charts go through the CGlobal
 * instance instead and need no view.
 */
#include "FrontEnd/Manager/trading/positions/PositionListFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Messages/BaseMsg.h"

IMPLEMENT_DYNAMIC(CPositionListFrame, CPsListFrame)

CPositionListFrame::CPositionListFrame(int kind, LPCTSTR section) : CPsListFrame(kind, section) {}

void CPositionListFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    CPositionRows* rows = PositionRows();
    if (msg == nullptr || rows == nullptr)
        return;
    // record carries no type of its own: MsgType alone picks the cast, so a sender must pair each
    // type with the matching record.
    switch (msg->MsgType) {
    case static_cast<int>(MsgTypes::QuoteMsg): rows->OnQuoteMsg(msg, reinterpret_cast<CQuoteInfo*>(record)); break;
    case static_cast<int>(MsgTypes::PositionMsg):
        rows->OnPositionMsg(msg, reinterpret_cast<CPositionItemEx*>(record));
        break;
    case static_cast<int>(MsgTypes::StationConfigMsg):
        if (CPsListView* view = ListView()) {
            view->Invalidate();
            view->UpdateWindow();
        }
        break;
    case static_cast<int>(MsgTypes::AcctUpdateMsg):
        rows->OnAcctUpdateMsg(msg, reinterpret_cast<CAcctItem*>(record));
        break;
    default: break;
    }
}

void CPositionListFrame::OnSettingsChanged(void*, LPARAM)
{
    // The release comes before the new request; the other way round, the second call would drop
    // what the first had just asked for.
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
    if (record != nullptr)
        OnQuoteRegistered(CString(record->Sym));
}

void CPositionListFrame::OnQuoteRegistered(const CString& symbol)
{
    CPositionRows* rows = PositionRows();
    // Shown symbols are looked up as symbol, dash and instrument: XYZ becomes "XYZ-E", so a row
    // known as "XYZ-O" does not match and asks for nothing here.
    if (rows != nullptr && rows->IsSymbolShown(symbol + _T("-E")))
        RequestSymbolQuote(symbol, _T('E'));
}

void CPositionListFrame::OnFeesChanged()
{
    if (CPositionRows* rows = PositionRows()) {
        // Totals come first so that the repaint shows the new figures.
        rows->ComputeTotals();
        rows->RedrawRows(true, true, true);
    }
}

void CPositionListFrame::OnQuoteRequestEvent() { OnQuoteRequested(); }

void CPositionListFrame::OnQuoteRequested()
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
    // Cleared first, so that a missing view or an interval without a mask leaves the tick off, and
    // so that it is still off during Resort.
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

void CPositionListFrame::OpenOrderWindowFor(const CPosRow& row, bool levelOne, CBaseFrame* opener)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || row.Item == nullptr)
        return;
    const CString symbol(row.Item->Sym), account(row.Item->Acct);
    // The Level I window takes the row's quote record and goes back, when
    // it closes, to the place this window keeps for its order windows.
    if (levelOne) {
        // levelOne is tested before the instrument, so it also applies to options and futures;
        // without an opener the frame id passed is 0.
        OpenPositionTicket(*global, *row.Item, CString(), 0, row.QuoteRecord, opener != nullptr ? opener->GetFrameId() : 0);
        return;
    }
    switch (row.Item->Instrument) {
    case 'O': global->OpenOptionsOrderEntry(false, symbol, account); break;
    case 'F': global->OpenDome(symbol, CString(), account); break;
    default: global->OpenLevelTwo(false, symbol, account); break;
    }
}

void CPositionListFrame::OpenChartOf(const CString& symbol, bool classic)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || symbol.IsEmpty())
        return;
    if (classic)
        global->LaunchChart(symbol);
    else
        global->OpenChart(LinkGroup, symbol);
}
