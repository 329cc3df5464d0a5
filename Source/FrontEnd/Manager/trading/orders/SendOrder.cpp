#include "FrontEnd/Manager/trading/orders/SendOrder.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/EventLoop.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>

namespace {
constexpr int LocateCarried = 0x2;          // OrderFlags
constexpr int ExtendedDay = 0x400000;       // OrderFlags
constexpr int MarketStatusFlag = 0x2;       // OrderFlags2
constexpr int AnswerOk = 0x10;              // OrderFlags2
constexpr unsigned SmartSwipeRight = 0x20000;   // Features
constexpr unsigned NoActionBudget = 0x10000000; // Features
constexpr unsigned LocateRequired = 0x1000;     // the account's Flags
constexpr int WarningIcon = 199;
constexpr unsigned QueueTickMs = 100;
// The main status bar's message line, where the waiting actions show;
// the delay notice beside it stays.
constexpr int MessagePane = 0;

// What an order's own check leaves for its log line and the account state
// snapshot it carries: a waiting order goes with these, not with those of
// the orders checked after it.
struct CCheckFigures {
    double Values[CGlobal::OrderCheckValueCount] = {};
    double TotalMargin = 0;
    double OrderMargin = 0;
    double BuyingPowerUsed = 0;

    static CCheckFigures Take(const CGlobal& global)
    {
        CCheckFigures figures;
        std::copy(std::begin(global.OrderCheckValues), std::end(global.OrderCheckValues), figures.Values);
        figures.TotalMargin = global.Cache.OrderCheckState.TotalMargin;
        figures.OrderMargin = global.Cache.OrderCheckState.OrderMargin;
        figures.BuyingPowerUsed = global.LastBuyingPowerUsed;
        return figures;
    }
    void Put(CGlobal& global) const
    {
        std::copy(std::begin(Values), std::end(Values), global.OrderCheckValues);
        global.Cache.OrderCheckState.TotalMargin = TotalMargin;
        global.Cache.OrderCheckState.OrderMargin = OrderMargin;
        global.LastBuyingPowerUsed = BuyingPowerUsed;
    }
};

// The order actions waiting for the next second's budget, in order. A
// waiting order holds its placer's id, never a pointer.
struct CQueuedOrderActions {
    struct Action {
        std::unique_ptr<COrderMsg> Order;
        int Placer = 0;
        CCheckFigures Figures; // its check's
    };
    std::deque<Action> Actions;
    qel::EventLoop::TimerId Timer = 0;

    CQueuedOrderActions() = default;
    CQueuedOrderActions(const CQueuedOrderActions&) = delete;
    CQueuedOrderActions& operator=(const CQueuedOrderActions&) = delete;
    ~CQueuedOrderActions()
    {
        if (Timer != 0)
            qel::CurrentEventLoop().StopTimer(Timer);
    }
};

CQueuedOrderActions& QueueOf(CGlobal& global)
{
    if (!global.QueuedOrderActions)
        global.QueuedOrderActions = std::make_shared<CQueuedOrderActions>();
    return *static_cast<CQueuedOrderActions*>(global.QueuedOrderActions.get());
}

bool IsConnected(const CGlobal& global)
{
    return global.ServerSocket != nullptr && global.LoggedIn;
}

// The check's answer to the placer: its order back, with the outcome in
// `Text`, to the local client or the frame whose id `placer` is. A placer
// that has gone gets nothing.
void AnswerPlacer(CGlobal& global, int placer, const COrderMsg& order, const CString& text)
{
    if (placer == 0)
        return;
    COrderMsg answer;
    global.CopyOrderFields(answer, order);
    answer.SourceThreadId = 0;
    answer.DestThreadId = placer;
    answer.Text = CStringA(text);
    global.RouteToClient(&answer);
}

// An order that does not go: the activity log's line, and the refusal
// answered to its placer.
void ReportNotSent(CGlobal& global, int placer, const COrderMsg& order, const CString& refusal)
{
    CString line;
    line.Format(_T("Order not sent (%hs, %hs): %s"), order.Acct.GetString(), order.Sym.GetString(),
                refusal.GetString());
    global.WriteActivityLog(line);
    AnswerPlacer(global, placer, order, _T("Order refused: ") + refusal);
}

// The local client or, failing that, the window whose id `placer` is; both
// null when it has gone.
struct CPlacer {
    CDataSocket* Client = nullptr;
    CWnd* Window = nullptr;
};
// An order that reaches the check with no window's margin calculation (a
// client's order, or one sent again after the server or the cache held it)
// is margined by itself: the check's closing test, margin test and options
// level must not read what the last window's order left.
void CalcOwnOrderMargin(CGlobal& global, COrderMsg& order)
{
    if (!order.IsReason(MsgReasons::Create) && !order.IsReason(MsgReasons::Replace))
        return;
    NormalizeOrderSymbol(global, order);
    ShowOrderMarginCalculation(global, global.Cache.OrderCheckState, order, 0, false);
}

CPlacer FindPlacer(const CGlobal& global, int placer)
{
    CPlacer found;
    found.Client = global.FindClientSocketById(placer);
    if (found.Client == nullptr)
        found.Window = global.FindOrderWindowById(placer);
    return found;
}

bool PlacerIsThere(const CGlobal& global, int placer)
{
    return global.FindClientSocketById(placer) != nullptr || global.FindOrderWindowById(placer) != nullptr;
}

// Steps of the send that only an order which goes takes: the log line, the
// source and origin, the send, and for a new order the pending record told
// to the satellites. False when the connect server did not take it; a new
// order then keeps no pending record.
bool Transmit(CGlobal& global, COrderMsg& order)
{
    const bool isNew = order.IsReason(MsgReasons::Create);
    if (!IsConnected(global)) {
        if (isNew)
            global.Cache.DropUnacceptedOrder(order);
        return false;
    }
    global.LogOrderWithAccountState(order, true);
    // The socket's host and address; the routing stays the placer's (an
    // order of no placer is answered to no one).
    const int placer = order.SourceThreadId;
    global.ServerSocket->SetSourceInfo(&order);
    order.SourceThreadId = placer;
    order.OriginPid = CStringA(global.CmdLine.m_strPid);
    order.OriginHostName = order.SourceHostName;
    order.OriginIp = order.SourceIp;
    if (!global.SendToServer(&order)) {
        if (isNew)
            global.Cache.DropUnacceptedOrder(order);
        return false;
    }
    if (isNew) {
        CBaseCache::CStringMap<COrderUpdateItem>* all = global.Cache.GetOrderMap(order.Instrument);
        COrderUpdateItem* record = nullptr;
        if (all != nullptr && all->Lookup(CString(order.TempId), record) && record != nullptr)
            global.BroadcastPendingOrderUpdate(*record, 'A');
    }
    return true;
}

CString NotConnectedText()
{
    return _T("not connected");
}

// The per-second budget: true when the action may go now; otherwise it
// waits (a copy, with its placer's id) for the next second.
bool TakeActionBudget(CGlobal& global, COrderCheckState& state, const COrderMsg& order)
{
    if ((global.StationCfg.Features & NoActionBudget) != 0)
        return true;
    CQueuedOrderActions& queue = QueueOf(global);
    const __time64_t now = global.Now();
    // Actions already waiting go first.
    if (queue.Actions.empty()) {
        if (now != state.CurrentSecond) {
            state.CurrentSecond = now;
            state.ActionsThisSecond = 1;
            return true;
        }
        if (++state.ActionsThisSecond <= OrderActionsPerSecond)
            return true;
    }
    CQueuedOrderActions::Action action;
    action.Order = std::make_unique<COrderMsg>();
    COrderMsg& copy = *action.Order;
    global.CopyOrderFields(copy, order);
    // Every field, those the record copy leaves out among them: the order
    // goes as it was placed.
    qel::copy::CopyAllBut(COrderMsg::Fields(), &copy, &order, {});
    action.Placer = order.SourceThreadId;
    action.Figures = CCheckFigures::Take(global);
    queue.Actions.push_back(std::move(action));
    global.SetMainStatusText(MessagePane, LoadResString(order.IsReason(MsgReasons::Cancel) ? 7419 : 7420));
    if (queue.Timer == 0)
        queue.Timer = qel::CurrentEventLoop().StartTimer(QueueTickMs, true, [&global] { SendQueuedOrderActions(global); });
    return false;
}

// The quote record of the order's symbol: under its key, else for an
// exchange-listed symbol under the key of the exchange that the symbol's
// quote says it lists on.
const CQuoteInfo* FindOrderQuote(CGlobal& global, const COrderMsg& order)
{
    return global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
}

CString SendStep(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                 bool send, COrderCheckOutcome& outcome)
{
    const CString& title = global.ProductTitle;
    auto refuse = [&](const CString& text, const CString& orderText, LPCTSTR fragment) {
        if (state.CheckOnly) {
            state.Reasons += fragment;
            return true;
        }
        outcome.Refused = true;
        outcome.Refusal = text;
        global.ShowAlertBox(socket, window, title, text, orderText, WarningIcon);
        return false;
    };
    if (global.Settings.DayToExt)
        order.OrderFlags |= ExtendedDay;
    CString statusKey;
    statusKey.Format(_T("%hs_%c"), order.Sym.GetString(), order.ListingExch != 0 ? order.ListingExch : ' ');
    if (const CMdxInfo* status = global.Cache.FindMdxInfo(statusKey)) {
        order.Imbalance = status->NetImbalance;
        order.HaltReason = status->HaltReason;
        if (status->IsShortSaleRestricted())
            order.OrderFlags2 |= MarketStatusFlag;
    }
    const bool goes = send && IsConnected(global);
    if (order.IsReason(MsgReasons::Create)) {
        StampQuoteOnOrder(global, order);
        if (goes) {
            if (order.TempId.IsEmpty())
                order.TempId = CStringA(global.NewTempOrderId());
            global.Cache.StoreSentOrder(order);
        }
        if (order.Display < 0 || order.Display > order.Qty)
            order.Display = order.Qty;
        if (order.MinQty > order.Qty)
            order.MinQty = order.Qty;
        if (order.Dest == "SWIPE" && (global.StationCfg.Features & SmartSwipeRight) != 0 &&
            !global.IsBrazilSymbol(CString(order.Sym))) {
            if (order.LmtPrice <= 0 && order.PriceType != PriceTypes::Lmt &&
                !refuse(LoadResString(3296), FormatOrderAlertText(global, order), _T("Swipe thru price, "))) {
                global.Cache.DropUnacceptedOrder(order);
                return {};
            }
            const bool options = order.Instrument == 'O';
            if (order.ExecBroker.IsEmpty())
                order.ExecBroker = CStringA(options ? global.Settings.DefSwipeOpt : global.Settings.DefSwipe);
            if (global.Settings.FindSwipeList(CString(order.ExecBroker), static_cast<wchar_t>(order.Instrument)) != nullptr) {
                // The swipe engine sends the children; the parent itself
                // never goes upstream.
                if (goes)
                    global.Cache.StartSmartSwipe(order);
                CString result(order.TempId);
                order.TempId.Empty();
                return result;
            }
            CString text;
            text.Format(LoadResString(3297).GetString(), CString(order.ExecBroker).GetString());
            if (!refuse(text, FormatOrderAlertText(global, order), _T("Invalid swipe list, "))) {
                global.Cache.DropUnacceptedOrder(order);
                return {};
            }
        }
    }
    if (order.IsReason(MsgReasons::Replace) && (order.Display < 0 || order.Display > order.LvsQty))
        order.Display = order.LvsQty;
    if (order.IsReason(MsgReasons::Replace) || order.IsReason(MsgReasons::Cancel)) {
        // Only an action that goes stamps its second; a check only looks.
        const bool once =
            send ? global.CheckOneActionPerSecond(order.RecordId) : global.MayActThisSecond(order.RecordId);
        if (!once) {
            CString orderText;
            if (const COrderUpdateItem* cached = global.Cache.FindOrderByNumber(order.RecordId)) {
                COrderMsg acted; // the order as it stands
                FillOrderFromUpdateItem(&acted, cached);
                acted.AddReason(MsgReasons::Create);
                orderText = FormatOrderAlertText(global, acted);
            } else {
                orderText.Format(_T("%s%d"), LoadResString(3299).GetString(), order.RecordId);
            }
            if (!refuse(LoadResString(3298), orderText, _T("Multiple subsecond actions, ")))
                return {};
        }
    }
    if (send && !state.CheckOnly) {
        if (!IsConnected(global)) {
            outcome.Refused = true;
            outcome.Refusal = NotConnectedText();
            return {};
        }
        if (!TakeActionBudget(global, state, order)) {
            outcome.Queued = true;
        } else if (!Transmit(global, order)) {
            outcome.Refused = true;
            outcome.Refusal = NotConnectedText();
            return {};
        }
    }
    CString result = (order.OrderFlags2 & AnswerOk) != 0 ? CString(_T("OK")) : CString(order.TempId);
    order.TempId.Empty();
    return result;
}
} // namespace

void StampQuoteOnOrder(CGlobal& global, COrderMsg& order)
{
    const CQuoteInfo* quote = FindOrderQuote(global, order);
    const CString symbol(order.Sym);
    if (quote == nullptr && global.IsExchangeListed(symbol)) {
        const auto mapped = global.SymbolExchanges.find(symbol);
        if (mapped != global.SymbolExchanges.end() && !mapped->second.IsEmpty()) {
            const CString joined = global.JoinSymbolExchange(symbol, mapped->second[0]);
            quote = global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(CStringA(joined), order.Instrument));
        }
    }
    if (quote != nullptr) {
        order.LastPrice = quote->LastPrice;
        order.BidPrice = quote->BidPrice;
        order.AskPrice = quote->AskPrice;
    }
}

CString LocateAndSendOrder(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem* account,
                           CDataSocket* socket, CWnd* window, bool send, COrderCheckOutcome& outcome)
{
    if (account == nullptr)
        global.Cache.m_mapAccounts.Lookup(CString(order.Acct), account);
    if (order.IsReason(MsgReasons::Cancel)) {
        global.Cache.ClearSideX(order);
    } else if (order.IsReason(MsgReasons::Replace)) {
        order.SetReason(MsgReasons::Replace);
        global.Cache.ClearSideX(order);
    }
    if (order.Instrument == 'E' && (order.Side == 'T' || order.Side == 'E') &&
        (order.IsReason(MsgReasons::Create) || order.IsReason(MsgReasons::Replace)) && account != nullptr &&
        (account->Flags & LocateRequired) != 0 && (order.OrderFlags & LocateCarried) == 0) {
        if (state.CheckOnly) {
            state.Reasons += _T("Secutiry locating, ");
        } else if (global.Cache.ShowLocateDialog(socket, order, window) < 0) {
            outcome.Refused = true;
            outcome.Refusal = _T("Locate not confirmed");
            return {};
        }
    }
    return SendStep(global, state, order, socket, window, send, outcome);
}


void SendQueuedOrderActions(CGlobal& global)
{
    CQueuedOrderActions& queue = QueueOf(global);
    COrderCheckState& state = global.Cache.OrderCheckState;
    const __time64_t now = global.Now();
    if (now != state.CurrentSecond) {
        state.CurrentSecond = now;
        state.ActionsThisSecond = 0;
        while (!queue.Actions.empty() && state.ActionsThisSecond < OrderActionsPerSecond) {
            CQueuedOrderActions::Action action = std::move(queue.Actions.front());
            queue.Actions.pop_front();
            ++state.ActionsThisSecond;
            COrderMsg& order = *action.Order;
            // A placer gone meanwhile gets no answer, and no one else gets
            // its order's answers.
            const bool placerThere = action.Placer != 0 && PlacerIsThere(global, action.Placer);
            if (!placerThere)
                order.SourceThreadId = 0;
            // One the connection lost while it waited is written to the
            // activity log as a refusal at the check is.
            const int placer = placerThere ? action.Placer : 0;
            // Logged with its own check's figures; the ones in force stay.
            const CCheckFigures current = CCheckFigures::Take(global);
            action.Figures.Put(global);
            const bool went = Transmit(global, order);
            current.Put(global);
            if (went)
                AnswerPlacer(global, placer, order, _T("Order sent."));
            else
                ReportNotSent(global, placer, order, NotConnectedText());
        }
    }
    if (queue.Actions.empty()) {
        if (queue.Timer != 0)
            qel::CurrentEventLoop().StopTimer(queue.Timer);
        queue.Timer = 0;
        global.SetMainStatusText(MessagePane, CString());
    }
}

int QueuedOrderActionCount(const CGlobal& global)
{
    if (!global.QueuedOrderActions)
        return 0;
    return static_cast<int>(static_cast<const CQueuedOrderActions*>(global.QueuedOrderActions.get())->Actions.size());
}

bool CheckPlacedOrder(CGlobal& global, CString& result, COrderMsg& order, CDataSocket* clientSocket, CWnd* window,
                      bool send, const CQuoteInfo* quote)
{
    result.Empty();
    // The placer's id, whatever the order said: the server's answers come
    // back by it.
    const int placer =
        clientSocket != nullptr ? static_cast<int>(clientSocket->ThreadId) : global.OrderWindowId(window);
    if (clientSocket != nullptr || window != nullptr)
        order.SourceThreadId = placer;
    // A client's refusals show over the main window as a window's over that
    // window (while the client shows a window), and the client is answered.
    COrderCheckOutcome outcome;
    result = CheckOrder(global, global.Cache.OrderCheckState, order, clientSocket, window, send, quote, outcome);
    if (outcome.Refused) {
        result.Empty();
        ReportNotSent(global, placer, order, outcome.Refusal);
        return false;
    }
    if (!outcome.Queued)
        AnswerPlacer(global, placer, order, send ? _T("Order sent.") : _T("Order checked."));
    return true;
}

void InstallOrderSend(CGlobal& global)
{
    InstallOrderPriceText(global);
    global.SendOrderStep = [&global](COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                                     bool send) {
        COrderCheckOutcome outcome;
        return SendStep(global, state, order, socket, window, send, outcome);
    };
    global.CheckOrderBeforeSendStep = [&global](COrderMsg& order, CWnd* window, const CQuoteInfo* quote, bool send) {
        CString result;
        CheckPlacedOrder(global, result, order, nullptr, window, send, quote);
        return result;
    };
    global.CheckOrderFor = [&global](COrderMsg& order, CDataSocket* socket, CWnd* window, bool send, bool) {
        CString reply;
        CalcOwnOrderMargin(global, order);
        return CheckPlacedOrder(global, reply, order, socket, window, send);
    };
    global.MarginOrderByItself = [&global](COrderMsg& order) { CalcOwnOrderMargin(global, order); };
    global.ResubmitOrder = [&global](COrderMsg& order, CDataSocket* socket, CWnd* window) {
        CString reply;
        CalcOwnOrderMargin(global, order);
        return CheckPlacedOrder(global, reply, order, socket, window, true);
    };
    // The confirmations price an order as the pre-trade checks do.
    global.OrderAmountEstimator = [&global](COrderMsg& order, int qty) {
        return CalcOrderValue(global, order,
                              global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument)), qty);
    };
    global.Cache.Swipe.SendChild = [&global](COrderMsg& child) {
        global.SendOrder(global.Cache.OrderCheckState, child, nullptr, nullptr, true);
    };
    global.Cache.SendReleasedOrder = [&global](COrderMsg& order, int placerId) {
        const CPlacer placer = FindPlacer(global, placerId);
        // A placer that has gone gets no answer, and no one else gets its
        // order's answers.
        if (placer.Client == nullptr && placer.Window == nullptr)
            order.SourceThreadId = 0;
        CString reply;
        CalcOwnOrderMargin(global, order);
        CheckPlacedOrder(global, reply, order, placer.Client, placer.Window, true);
    };
    // Orders queued behind the cancels of a symbol's sells go out again for
    // their placer; one of no placer, or of one that has gone, goes as the
    // main window's.
    global.Cache.SendQueuedOrder = [&global](COrderMsg& order) {
        CPlacer placer = FindPlacer(global, order.SourceThreadId);
        if (placer.Client == nullptr && placer.Window == nullptr)
            placer.Window = global.MainFrame;
        if (global.ResubmitOrder)
            global.ResubmitOrder(order, placer.Client, placer.Window);
    };
    // A cancel of every order takes the new orders still waiting out of the
    // queue: their pending records go, their placers are told.
    global.Cache.DropQueuedNewOrders = [&global] {
        if (!global.QueuedOrderActions)
            return;
        CQueuedOrderActions& queue = QueueOf(global);
        std::deque<CQueuedOrderActions::Action> kept;
        std::vector<CQueuedOrderActions::Action> dropped;
        for (CQueuedOrderActions::Action& action : queue.Actions)
            (action.Order->IsReason(MsgReasons::Create) ? dropped.emplace_back(std::move(action))
                                                        : kept.emplace_back(std::move(action)));
        queue.Actions = std::move(kept);
        for (CQueuedOrderActions::Action& action : dropped) {
            global.Cache.DropUnacceptedOrder(*action.Order);
            ReportNotSent(global, PlacerIsThere(global, action.Placer) ? action.Placer : 0, *action.Order,
                          _T("cancelled before it was sent"));
        }
        if (queue.Actions.empty() && queue.Timer != 0) {
            qel::CurrentEventLoop().StopTimer(queue.Timer);
            queue.Timer = 0;
            global.SetMainStatusText(MessagePane, CString());
        }
    };
    global.Cache.SendOrder = [&global](COrderMsg& order) {
        global.SendOrder(global.Cache.OrderCheckState, order, nullptr, nullptr, true);
    };
}
