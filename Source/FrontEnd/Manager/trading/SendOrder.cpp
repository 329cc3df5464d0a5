// The common order submit routine: the pre-trade check for the client or
// window that placed the order, its answer, the filing of the sent order in
// the cache when asked, then the connect server.
#include "FrontEnd/Manager/trading/SendOrder.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/OrderCheck.h"
#include "FrontEnd/Manager/trading/OrderPriceText.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {
constexpr int AnswerOk = 0x10; // OrderFlags2: "OK" answers in place of the temporary id
constexpr int LogKind = 199;   // the warning icon of the program's boxes

// The send step of an order that passed; false, with the reason, when it
// could not go.
bool SendCheckedOrder(CGlobal& global, COrderMsg& order, bool store, CString& reason, CString& orderText)
{
    if ((order.IsReason(MsgReasons::Cancel) || order.IsReason(MsgReasons::Replace)) &&
        !global.CheckOneActionPerSecond(order.RecordId)) {
        reason = _T("Only one order action allowed per second.");
        if (const COrderUpdateItem* cached = global.Cache.FindOrderByNumber(order.RecordId)) {
            COrderMsg acted;
            FillOrderFromUpdateItem(&acted, cached);
            acted.AddReason(MsgReasons::Create); // the order as it stands
            orderText = CString(acted.FormatLog(false));
        } else {
            orderText.Format(_T("RecID = %d"), order.RecordId);
        }
        return false;
    }
    if (order.IsReason(MsgReasons::Create) && order.TempId.IsEmpty())
        order.TempId = CStringA(global.NewTempOrderId());
    if (order.Dest == "SWIPE") {
        // The program works the order itself; the trader's id answers.
        if (order.ExecBroker.IsEmpty())
            order.ExecBroker = CStringA(order.Instrument == 'O' ? global.Settings.DefSwipeOpt : global.Settings.DefSwipe);
        global.Cache.StartSmartSwipe(order);
        return true;
    }
    if (store)
        global.Cache.StoreSentOrder(order);
    if (!global.SendToServer(&order)) {
        reason = _T("The order could not be sent to the connect server.");
        return false;
    }
    return true;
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

bool RunCheck(CGlobal& global, CString& result, COrderMsg& order, CDataSocket* client, CWnd* window, bool sendMode,
              bool fromSocket, bool store)
{
    result.Empty();
    // The placer's id, whatever the order said: the server's answers come
    // back by it.
    const int placer = client != nullptr ? static_cast<int>(client->ThreadId) : global.OrderWindowId(window);
    if (client != nullptr || window != nullptr)
        order.SourceThreadId = placer;
    CString reason;
    CString orderText; // the box's order text when not this order's own
    bool passed = CheckOrder(order, &reason);
    if (passed && sendMode)
        passed = SendCheckedOrder(global, order, store, reason, orderText);
    if (!passed) {
        CString line;
        line.Format(_T("Order not sent (%hs, %hs): %s"), order.Acct.GetString(), order.Sym.GetString(),
                    reason.GetString());
        global.WriteActivityLog(line);
        AnswerPlacer(global, placer, order, _T("Order refused: ") + reason);
        if (sendMode && !fromSocket && (client != nullptr || window != nullptr))
            global.ShowAlertBox(client, window, orderText.IsEmpty() ? CString(_T("Order Not Sent")) : global.ProductTitle,
                                reason, orderText.IsEmpty() ? CString(order.FormatLog(false)) : orderText, LogKind);
        return false;
    }
    result = (order.OrderFlags2 & AnswerOk) != 0 ? CString(_T("OK")) : CString(order.TempId);
    AnswerPlacer(global, placer, order, sendMode ? _T("Order sent.") : _T("Order checked."));
    return true;
}
} // namespace

bool CheckOrder(CGlobal& global, CString& result, COrderMsg& order, CDataSocket* clientSocket, CWnd* window,
                bool sendMode, bool fromSocket)
{
    return RunCheck(global, result, order, clientSocket, window, sendMode, fromSocket, false);
}

bool CGlobal::SendOrder(CString& replyText, COrderMsg* order, CDataSocket* socket, CWnd* window, bool store)
{
    replyText.Empty();
    if (order == nullptr)
        return false;
    return RunCheck(*this, replyText, *order, socket, window, true, false, store);
}

void InstallOrderSend(CGlobal& global)
{
    InstallOrderPriceText(global);
    global.CheckOrderFor = [&global](COrderMsg& order, CDataSocket* socket, CWnd* window, bool sendMode,
                                     bool fromSocket) {
        CString reply;
        return CheckOrder(global, reply, order, socket, window, sendMode, fromSocket);
    };
    global.ResubmitOrder = [&global](COrderMsg& order, CDataSocket* socket, CWnd* window) {
        CString reply;
        return CheckOrder(global, reply, order, socket, window, true, false);
    };
    global.Cache.Swipe.SendChild = [&global](COrderMsg& child) {
        CString reply;
        global.SendOrder(reply, &child, nullptr, nullptr, true);
    };
    global.Cache.SendReleasedOrder = [&global](COrderMsg& order, int placerId) {
        CDataSocket* client = global.FindClientSocketById(placerId);
        CWnd* window = client != nullptr ? nullptr : global.FindOrderWindowById(placerId);
        // A placer that has gone gets no answer, and no one else gets its
        // order's answers.
        if (client == nullptr && window == nullptr)
            order.SourceThreadId = 0;
        CString reply;
        CheckOrder(global, reply, order, client, window, true, false);
    };
    // Orders queued behind the cancels of a symbol's sells go out as the
    // main window's, filed as sent.
    global.Cache.SendQueuedOrder = [&global](COrderMsg& order) {
        global.Services.CheckOrderBeforeSend(&order, global.MainFrame);
    };
    global.Cache.SendOrder = [&global](COrderMsg& order) {
        CString reply;
        global.SendOrder(reply, &order, nullptr, nullptr, false);
    };
}
