// CPositionListFrame: what the two position summaries' frames (the position
// summary and the global position summary) do alike over the list frame
// base: the quotes released and asked for again, refreshed and bound, the
// quote of a newly registered symbol that a row shows, the totals again
// after a fee change, the position rows let go at an account list reply and
// the sort tick taken from the view's sort interval, the order windows and
// charts of the selected position. Their views answer
// through CPositionRows (PositionRows.h).
#pragma once

#include "FrontEnd/Manager/trading/listkit/PsListFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionRows.h"

class CPosRow;
class CQuoteInfo;

class CPositionListFrame : public CPsListFrame {
    DECLARE_DYNAMIC(CPositionListFrame)
public:
    CPositionListFrame(int kind, LPCTSTR section);

    // To the view: QuoteMsg, PositionMsg and AcctUpdateMsg; a
    // StationConfigMsg repaints it at once; other types are ignored.
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    // The quotes of the rows released and asked for again.
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    // The quotes asked for again, from the server.
    void RefreshData() override;
    // A newly registered equity symbol that a row shows: its quote.
    void OnQuoteRegistration(CQuoteInfo* record) override;
    void OnFeesChanged() override;
    // A quote request was handled: the rows bind to what the cache holds
    // (a release may also have retired records the rows point to).
    void OnQuoteRequestEvent() override;
    // Quotes are off and the cache made records for a reply: the rows
    // bind to them, since no request of their own will.
    void OnQuoteRecordsAdded() override { OnQuoteRequested(); }
    // What the two hooks above do, under the position windows' names.
    void OnQuoteRegistered(const CString& symbol);
    void OnQuoteRequested();
    void OnAccountReply() override;

    void RequestSymbolQuote(const CString& symbol, wchar_t instrument);
    // The sort tick off, then (with a sort interval) a re-sort at once and
    // the tick class of the interval.
    void ApplySortInterval();

protected:
    // A selected position's order window: an option's options order entry,
    // a future's ladder, else the Level I window (`levelOne`: with the row's
    // quote record, placed where `opener`'s last one closed; none: no
    // origin) or the Level II window.
    void OpenOrderWindowFor(const CPosRow& row, bool levelOne, CBaseFrame* opener);
    // The chart of `symbol` (empty: none) in the window's link group, or
    // (`classic`) the classic chart program's.
    void OpenChartOf(const CString& symbol, bool classic);
    // The view as its rows' owner; none while there is no view.
    virtual CPositionRows* PositionRows() const = 0;
};
