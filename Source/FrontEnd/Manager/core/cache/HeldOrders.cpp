// Orders held for locates: released when positions show the located
// shares, dropped when the locate fails, expired after five seconds.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"

namespace {
constexpr int ReleasedFlag = 0x2000000; // OrderFlags2
constexpr int HoldMs = 4999;            // held longer than this: expired

char InstrumentOf(char instrument) { return instrument != 0 ? instrument : 'E'; }
} // namespace

void CBaseCache::HoldOrder(const COrderMsg& order)
{
    auto* held = new COrderMsg;
    if (FillOrder)
        FillOrder(*held, order);
    held->IgnorePrintsPct = static_cast<int>(TickCount ? TickCount() : 0);
    m_listLocateHeldOrders.AddTail(held);
}

void CBaseCache::MarkReleased(COrderMsg& order)
{
    order.OrderFlags2 |= ReleasedFlag;
    order.RejectReasons.clear();
    order.DestHostName.Empty();
    order.DestIp.Empty();
    order.DestPort = 0;
    order.DestThreadId = 0;
    order.IgnorePrintsPct = 0;
    order.Tracking = "AutoLocate";
}

void CBaseCache::ReleaseLocatedOrders(const CPositionMsg& position)
{
    const char instrument = InstrumentOf(position.Instrument);
    // The position's Locate is what is located now: each locate asks for an
    // order's quantity less it, so each update's walk counts from 0.
    long long released = 0;
    for (POSITION pos = m_listLocateHeldOrders.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        COrderMsg* order = m_listLocateHeldOrders.GetNext(pos);
        if (order->Sym != position.Sym || order->Acct != position.Acct || InstrumentOf(order->Instrument) != instrument)
            continue;
        if (released + order->Qty > position.Locate)
            continue;
        released += order->Qty;
        m_listLocateHeldOrders.RemoveAt(here);
        const int placer = order->DestThreadId;
        MarkReleased(*order);
        if (SendReleasedOrder)
            SendReleasedOrder(*order, placer);
        else if (SendOrder)
            SendOrder(*order);
        delete order;
    }
}

void CBaseCache::ExpireHeldOrders()
{
    const DWORD now = TickCount ? TickCount() : 0;
    std::vector<CString> warnings;
    for (POSITION pos = m_listLocateHeldOrders.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        COrderMsg* order = m_listLocateHeldOrders.GetNext(pos);
        const int held = static_cast<int>(now - static_cast<DWORD>(order->IgnorePrintsPct));
        if (held <= HoldMs)
            continue;
        CString text;
        text.Format(L"No locate found for %hs/%hs/%d.  Order will no longer be held.", order->Sym.GetString(),
                    order->Acct.GetString(), order->IsReason(MsgReasons::Replace) ? order->LvsQty : order->Qty);
        m_listLocateHeldOrders.RemoveAt(here);
        delete order;
        warnings.push_back(text);
    }
    // The boxes come after the walk: a box runs the message loop.
    for (const CString& text : warnings) {
        if (HeldOrderExpired)
            HeldOrderExpired(text);
    }
}

void CBaseCache::DropHeldOrders(const CStringA& symbol, const CStringA& account)
{
    for (POSITION pos = m_listLocateHeldOrders.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        COrderMsg* order = m_listLocateHeldOrders.GetNext(pos);
        if (order->Sym == symbol && order->Acct == account && InstrumentOf(order->Instrument) == 'E') {
            m_listLocateHeldOrders.RemoveAt(here);
            delete order;
        }
    }
}

int CBaseCache::ConfirmNysePlusOrder(COrderMsg& order, CDataSocket* clientSocket, CWnd* window)
{
    constexpr int NotConfirmed = -17;
    if ((clientSocket == nullptr && window == nullptr) || !RunLocateConfirmation)
        return NotConfirmed;
    return RunLocateConfirmation(order, clientSocket, window) == 0 ? 0 : NotConfirmed;
}
