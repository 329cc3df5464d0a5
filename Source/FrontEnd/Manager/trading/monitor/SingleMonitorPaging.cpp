// The frame's own lists: the orders and executions of a prior date, in
// pages of 250 records, instrument after instrument ('E', 'F', 'O', 'X'). A
// short page moves on to the next instrument at once; a full one leaves the
// next page for the next one-second tick. A page is taken only while it
// answers the request in flight, so a load given up (a new date asked for)
// leaves no rows behind.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmDateDlgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"

namespace {

// The page size asked for. The handlers compare a page with the count the reply carries back, not
// with this constant.
constexpr int PageRecords = 250;
constexpr UINT IdsExecutions = 3974;

// A template because the order and trade list requests are separate types that share these field
// names. The date goes out as the eight digits the view keeps, such as 20240315.
template <class Request> void FillPageRequest(Request& request, const CGlobal& global, const CString& date,
                                              int startRecordId, TCHAR instrument, char type)
{
    request.Instrument = static_cast<char>(instrument);
    request.Station = CStringA(global.CmdLine.m_strPid);
    request.RqstType = type;
    request.RecordId = startRecordId;
    request.RecordCnt = PageRecords;
    request.Date = CStringA(date);
}

} // namespace

// Gives the order in which one load walks the instruments: E, then F, O and X. For 'X' and for
// anything unknown it gives 0, which both page handlers take as the end of the whole load.
TCHAR CSingleMonitorFrame::NextInstrument(TCHAR instrument)
{
    switch (instrument) {
    case 'E': return 'F';
    case 'F': return 'O';
    case 'O': return 'X';
    default: return 0;
    }
}

// Without a server socket the host, address and port keep their defaults, but the frame's id is
// set either way.
void CSingleMonitorFrame::StampFrameRequest(CBaseMsg& request) const
{
    if (CDataSocket* server = m_global != nullptr ? m_global->ServerSocket : nullptr) {
        request.SourceHostName = server->LocalHostName;
        request.SourceIp = server->LocalAddress;
        request.SourcePort = static_cast<int>(server->LocalPort);
    }
    request.SourceThreadId = GetFrameId();
}

// Record 0 of 'E' starts a new load: it is refused while another is arriving, and it empties the
// list and the stored rows. Any other start continues a load and adds to the rows already there. A
// caller that wants to replace a running load must first clear PriorOrdersLoading, as OnPriorDate
// does.
void CSingleMonitorFrame::RequestPriorOrders(const CString& date, int startRecordId, TCHAR instrument)
{
    CSingleMonitorView* view = View();
    if (date.IsEmpty() || view == nullptr || view->CurrentTab != 4 || m_global == nullptr)
        return;
    if (startRecordId == 0 && instrument == 'E') {
        if (PriorOrdersLoading)
            return;
        PriorOrdersComplete = false;
        PriorOrdersLoading = true;
        // The items go before the rows, because each item holds a bare pointer to its row.
        view->List().DeleteAllItems();
        view->ClearPriorOrderRows();
    }
    PriorOrdersLastStart = startRecordId;
    // Noted before the request is sent, so that the page can be matched whenever it comes.
    PriorOrdersAsked = {date, startRecordId, instrument};
    if (m_global->ServerSocket == nullptr)
        return;
    COrderListRqstMsg request;
    FillPageRequest(request, *m_global, date, startRecordId, instrument, '>');
    StampFrameRequest(request);
    m_global->SendToServer(&request);
}

// Follows RequestPriorOrders, for tab 3. The request goes through the services with this frame as
// the asker instead of straight to the server, as today's trades may not need the server at all.
void CSingleMonitorFrame::RequestPriorTrades(const CString& date, int startRecordId, TCHAR instrument)
{
    CSingleMonitorView* view = View();
    if (date.IsEmpty() || view == nullptr || view->CurrentTab != 3 || m_global == nullptr)
        return;
    if (startRecordId == 0 && instrument == 'E') {
        if (PriorTradesLoading)
            return;
        PriorTradesComplete = false;
        PriorTradesLoading = true;
        view->List().DeleteAllItems();
        view->ClearPriorTradeRows();
    }
    PriorTradesLastStart = startRecordId;
    PriorTradesAsked = {date, startRecordId, instrument};
    CTradeListRqstMsg request;
    FillPageRequest(request, *m_global, date, startRecordId, instrument, '>');
    // Today's date is answered from the cache (OnTradeListEnd).
    m_global->Services.RequestTradeList(&request, this);
}

// An Instrument of 0 means that nothing is in flight, so no page matches. A reply that names no
// instrument is taken as 'E'.
bool CSingleMonitorFrame::PageAsked::Answers(const CStringA& date, int startRecordId, char instrument) const
{
    return Instrument != 0 && CStringA(Date) == date && StartRecordId == startRecordId &&
           static_cast<char>(Instrument) == (instrument != 0 ? instrument : 'E');
}

// Compares the number of records with the number requested to choose the next step. With 250
// requested, 250 records leave the next page to OnTick1s, while 249 or none move on to the next
// instrument. An instrument with exactly 500 records therefore takes three pages, the last one
// empty.
void CSingleMonitorFrame::OnPriorOrderPage(COrderListRplyMsg& reply)
{
    CSingleMonitorView* view = View();
    if (view == nullptr || !PriorOrdersLoading || view->CurrentTab != 4 ||
        !PriorOrdersAsked.Answers(reply.Date, reply.RqstRecordId, reply.Instrument))
        return;
    const TCHAR instrument = PriorOrdersAsked.Instrument;
    // Emptied before anything else, so that a repeat of the same page is ignored and the request
    // made further down can fill it again.
    PriorOrdersAsked = {};
    // Counted before the rows are added, since adding them takes the records out of the page.
    const bool ends = reply.GetOrderUpdateItemCount() < reply.RqstRecordCnt;
    if (!ends) {
        // The id of the page's last record is where the next request starts. Should that record
        // come again, AddPriorOrderRows drops it by its key.
        PriorOrdersNextId = view->AddPriorOrderRows(reply, false);
        PriorOrdersNext = instrument;
        return;
    }
    view->AddPriorOrderRows(reply, true);
    if (const TCHAR next = NextInstrument(instrument)) {
        RequestPriorOrders(view->PriorOrderDate, 0, next);
        return;
    }
    PriorOrdersComplete = true;
    PriorOrdersLoading = false;
}

// Replies of type 'R' belong to the export and leave before the tests on the tab and on the load,
// which do not concern them.
void CSingleMonitorFrame::OnPriorTradePage(CTradeListRplyMsg& reply)
{
    if (reply.RqstType == 'R') {
        OnExportPage(reply);
        return;
    }
    CSingleMonitorView* view = View();
    if (view == nullptr || !PriorTradesLoading || view->CurrentTab != 3 ||
        !PriorTradesAsked.Answers(reply.Date, reply.RqstRecordId, reply.Instrument))
        return;
    const TCHAR instrument = PriorTradesAsked.Instrument;
    PriorTradesAsked = {};
    const bool ends = reply.GetTradeUpdateItemCount() < reply.RqstRecordCnt;
    if (!ends) {
        PriorTradesNextId = view->AddPriorTradeRows(reply, false);
        PriorTradesNext = instrument;
        return;
    }
    const TCHAR next = NextInstrument(instrument);
    // Here only the page that ends 'X' counts as last, so the trades are sorted once per load. The
    // orders pass true at the end of each instrument.
    view->AddPriorTradeRows(reply, next == 0);
    if (next != 0) {
        RequestPriorTrades(view->PriorTradeDate, 0, next);
        return;
    }
    PriorTradesComplete = true;
    PriorTradesLoading = false;
}

// Passes today's trades off as a server page, so that they take the same path through
// OnPriorTradePage as those of a past date. The date and start are copied from the request in
// flight, because Answers would otherwise turn the page away.
void CSingleMonitorFrame::AnswerPriorTradesFromCache(char instrument)
{
    CSingleMonitorView* view = View();
    if (view == nullptr || m_global == nullptr || !PriorTradesLoading)
        return;
    // The page the request asked for, made of copies of today's records
    // (the rows of a date own theirs).
    CTradeListRplyMsg page;
    page.Date = CStringA(PriorTradesAsked.Date);
    page.RqstRecordId = PriorTradesAsked.StartRecordId;
    // The count is not PageRecords, because the page holds the whole map: with 250 here, 300
    // cached trades would read as a full page and another would be asked for.
    page.RqstRecordCnt = COrderListRqstMsg::AllRecords;
    page.Instrument = instrument;
    auto& trades = m_global->Cache.m_mapTrades[qel::cache::TradeMapIndex(instrument)];
    for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
        int id = 0;
        CTradeUpdateItem* record = nullptr;
        trades.GetNextAssoc(pos, id, record);
        if (record != nullptr)
            page.AddTradeUpdateItem(new CTradeUpdateItem(*record));
    }
    OnPriorTradePage(page);
}

void CSingleMonitorFrame::OnTick1s()
{
    CSingleMonitorView* view = View();
    if (view == nullptr)
        return;
    if (const TCHAR instrument = PriorOrdersNext) {
        // Zeroed before the call, so that a page arriving later can set it anew and one full page
        // leads to one request.
        PriorOrdersNext = 0;
        RequestPriorOrders(view->PriorOrderDate, PriorOrdersNextId, instrument);
    }
    if (const TCHAR instrument = PriorTradesNext) {
        PriorTradesNext = 0;
        RequestPriorTrades(view->PriorTradeDate, PriorTradesNextId, instrument);
    }
    CheckExport();
}

// ------------------------------------------------------------- Prior Date

void CSingleMonitorView::OnPriorDate()
{
    if ((CurrentTab != 3 && CurrentTab != 4) || m_global == nullptr || Frame == nullptr)
        return;
    const bool trades = CurrentTab == 3;
    // A reference, so the choice made below is stored in the view's own date for this tab.
    CString& date = trades ? PriorTradeDate : PriorOrderDate;
    CTmPriorDateDlg dialog(m_global, Frame);
    // No date is shown to the dialog as time 0, and a time of 0 coming back is stored as an empty
    // date.
    dialog.Date = date.IsEmpty() ? CTime() : CTime(DateStringToTime(CStringA(date).GetString()));
    dialog.PriorBusinessDate = m_global->PriorTradingDate;
    // The dialog runs the message loop, so the frame is tested again before it is used.
    if (m_global->DoModalDialog(&dialog, true) != IDOK || Frame == nullptr)
        return;
    List().DeleteAllItems();
    date = dialog.Date.GetTime() != 0 ? dialog.Date.Format(_T("%Y%m%d")) : CString();
    // A load still arriving is given up: its pages no longer answer.
    if (trades) {
        // The flag has to drop before the request, which returns at once while a load is marked as
        // running. If the date was cleared the request does nothing and the tab stays empty.
        Frame->PriorTradesLoading = false;
        // Otherwise the next tick would ask for a further page from the old load's position.
        Frame->PriorTradesNext = 0;
        ClearPriorTradeRows();
        Frame->RequestPriorTrades(date, 0, 'E');
    } else {
        Frame->PriorOrdersLoading = false;
        Frame->PriorOrdersNext = 0;
        ClearPriorOrderRows();
        Frame->RequestPriorOrders(date, 0, 'E');
    }
    Frame->SetTabText(CurrentTab, ToDateDisplayGui(date) + _T(" ") +
                                      (trades ? LoadResString(IdsExecutions) : CString(_T("Orders"))));
    UpdateStatusCounts();
}

void CSingleMonitorView::OnUpdatePriorDate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CurrentTab == 3 || CurrentTab == 4);
}
