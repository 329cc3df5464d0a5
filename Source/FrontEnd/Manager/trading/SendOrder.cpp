// The common order submit routine: the pre-trade check, the filing of the
// sent order in the cache when asked, then the connect server.
#include "FrontEnd/Manager/trading/SendOrder.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/OrderCheck.h"
#include "FrontEnd/Messages/OrderMsgs.h"

bool CGlobal::SendOrder(CString& replyText, COrderMsg* order, CDataSocket*, CWnd*, bool store)
{
    replyText.Empty();
    if (order == nullptr)
        return false;
    if (!CheckOrder(*order, &replyText)) {
        CString line;
        line.Format(_T("Order not sent (%hs, %hs): %s"), order->Acct.GetString(), order->Sym.GetString(),
                    replyText.GetString());
        WriteActivityLog(line);
        return false;
    }
    if (order->Dest == "SWIPE") {
        // The program works the order itself; the trader's id answers.
        if (order->ExecBroker.IsEmpty())
            order->ExecBroker = CStringA(order->Instrument == 'O' ? Settings.DefSwipeOpt : Settings.DefSwipe);
        Cache.StartSmartSwipe(*order);
        replyText = CString(order->TempId);
        return true;
    }
    if (store)
        Cache.StoreSentOrder(*order);
    return SendToServer(order);
}

void InstallOrderSend(CGlobal& global)
{
    global.ResubmitOrder = [&global](COrderMsg& order, CDataSocket* socket, CWnd* window) {
        CString reply;
        return global.SendOrder(reply, &order, socket, window, false);
    };
    global.Cache.Swipe.SendChild = [&global](COrderMsg& child) {
        CString reply;
        global.SendOrder(reply, &child, nullptr, nullptr, true);
    };
    global.Cache.SendOrder = [&global](COrderMsg& order) {
        CString reply;
        global.SendOrder(reply, &order, nullptr, nullptr, false);
    };
}
