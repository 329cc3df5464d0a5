// Order messages (type 6): from a local client a new order to check and
// send; from the connect server an order it returns, for the trader's
// decision under the NYSE+ rules, for an automatic locate, or as a reject.
// Locate order updates of the trader's (type 113 with an offer, a reject
// or a pending state): a dialog, or the automatic answer.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/dialogs/LocateOfferDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlus30SecDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlusCfrmDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BasketMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>

namespace {
// ReportReturnedReject tests this bit: with the SwipeSuppress setting on, the reject of such an
// order is neither forwarded nor shown.
constexpr int SwipeChild = 0x100000;      // OrderFlags
// RequestAutoLocate sets this bit on the locate it sends, and HandleLocateUpdate tests it on
// updates to choose between the automatic answer and the dialog.
constexpr int AutoLocateFlag = 0x2000000; // OrderFlags2: sent by the program itself
// Either of these two bits on an order is enough to keep AutoLocates from accepting it.
constexpr int NoAutoLocateA = 0x8;        // OrderFlags2
constexpr int NoAutoLocateB = 0x400000;   // OrderFlags2
constexpr int AcctAutoLocate = 0x40000000; // the account's Flags2
constexpr unsigned StationAutoLocate = 0x2000; // Features5
constexpr unsigned StationLocateInfo = 0x40;   // Features2
constexpr int ActivateCode = 15;
constexpr int LogKind = 199;
constexpr COLORREF RejectColour = 0x40FFFF;

// Erases every entry equal to the reason and keeps the rest in order. A reason that is not in the
// list leaves the message unchanged.
void RemoveReason(CBaseMsg& msg, MsgReasons reason)
{
    msg.Reasons.erase(std::remove(msg.Reasons.begin(), msg.Reasons.end(), reason), msg.Reasons.end());
}

// The order sent again: no reject reasons, no destination routing.
void ClearForResend(COrderMsg& order, const char* tracking)
{
    // HandleReturnedOrder chooses its branch by these reasons, so old ones must not travel with
    // the order. Reasons is left alone: a replace stays a replace, and callers take out single
    // check reasons themselves.
    order.RejectReasons.clear();
    order.DestHostName.Empty();
    order.DestIp.Empty();
    order.DestPort = 0;
    // HandleOrder has already read the owner id from this field, so clearing it does not lose the
    // window or client to report to.
    order.DestThreadId = 0;
    order.Tracking = tracking;
}

} // namespace

// Looks for a client socket first and for one of this program's own order windows second. Both
// members can come back null, so callers must test them before they ask the trader anything.
CMsgHandler::COrderOwner CMsgHandler::FindOrderOwner(int id) const
{
    COrderOwner owner;
    if ((owner.Client = m_global.FindClientSocketById(id)) != nullptr) {
        // A satellite's windows cannot own this program's dialogs: the
        // main window does, brought forward as far as the desktop lets it.
        owner.Window = m_global.MainFrame;
        return owner;
    }
    owner.Window = m_global.FindOrderWindowById(id);
    return owner;
}

// Runs the dialog modally and then hands the focus back to where the order came from: a client
// gets an activate message, a local window is brought forward directly. With no owner the dialog
// still runs and the focus is left alone.
INT_PTR CMsgHandler::RunOrderDialog(CDialog& dialog, const COrderOwner& owner)
{
    if (owner.Client != nullptr)
        ReallySetForegroundWindow(m_global.MainFrame);
    const INT_PTR result = m_global.DoModalDialog(&dialog, true);
    if (owner.Client != nullptr)
        m_global.SendGeneralMsg(ActivateCode, owner.Client);
    else if (owner.Window != nullptr)
        ReallySetForegroundWindow(owner.Window);
    return result;
}

// Fills in the sender's side of a message this program creates itself. Without a server connection
// the host, address and port fields keep what they had, while the thread id and process id are
// still set.
void CMsgHandler::StampServerSource(COrderMsg& order) const
{
    if (CDataSocket* server = m_global.ServerSocket) {
        order.SourceHostName = server->LocalHostName;
        order.SourceIp = server->LocalAddress;
        order.SourcePort = static_cast<int>(server->LocalPort);
        order.OriginHostName = server->LocalHostName;
        order.OriginIp = server->LocalAddress;
    }
    // An id that is already there is kept; the current thread's id only fills a zero.
    if (order.SourceThreadId == 0)
        order.SourceThreadId = static_cast<int>(CDataSocket::GetThreadId());
    order.OriginPid = CStringA(m_global.CmdLine.m_strPid);
}

// An order from the server passes through fixed steps: it is routed to its client, dropped from
// the pending orders, decided on or reported, and last its swipe is moved on. Origins other than
// client and server are ignored.
void CMsgHandler::HandleOrder(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* order = static_cast<COrderMsg*>(msg);
    if (origin.From == CMsgOrigin::Client) {
        // A satellite's order: checked and sent like one of the windows'.
        order->Tracking = "Socket";
        // Both hooks may be unset. The checking one is preferred, and plain resubmission is the
        // fallback.
        if (m_global.CheckOrderFor)
            m_global.CheckOrderFor(*order, origin.Socket, nullptr, true, true);
        else if (m_global.ResubmitOrder)
            m_global.ResubmitOrder(*order, origin.Socket, nullptr);
        return;
    }
    if (origin.From != CMsgOrigin::Server)
        return;
    // Read up front because ClearForResend zeroes the field later. Zero skips the routing, but the
    // order is still handled below.
    const int ownerId = order->DestThreadId;
    if (ownerId != 0)
        m_global.RouteToClient(order);
    // The broadcast needs the cached record, so it has to come before the drop. An order without a
    // TempId skips both.
    if (!order->TempId.IsEmpty()) {
        // The clients that list pending orders hear that this one is gone.
        if (const COrderUpdateItem* pending = m_global.Cache.FindOrderByTextKey(CString(order->TempId)))
            m_global.BroadcastPendingOrderUpdate(*pending, 'D');
        m_global.Cache.DropUnacceptedOrder(*order);
    }
    HandleReturnedOrder(*order, FindOrderOwner(ownerId));
    // A swipe waiting for this child goes on with its next destination.
    COrderUpdateMsg done;
    // Reached whichever way HandleReturnedOrder ended, also after a resend or a cancelled dialog.
    // Since the dialogs are modal, the swipe waits until the trader has answered.
    done.BatchId = order->BatchId;
    m_global.Cache.ApplySwipeChildDone(done);
}

// The first matching reject reason decides, so the order of the tests is a priority: an order with
// both NxRules and HardToBorrow gets the NxRules dialog. Each branch returns, and the plain reject
// notice is left for orders that none of them takes.
void CMsgHandler::HandleReturnedOrder(COrderMsg& order, const COrderOwner& owner)
{
    const bool hasOwner = owner.Client != nullptr || owner.Window != nullptr;
    if (order.IsRejectReason(MsgRejectReasons::NxRules)) {
        if (!hasOwner)
            return;
        CNysePlusCfrmDlg dialog(m_global.NysePlusOrderLine(order, true), order.IsReason(MsgReasons::Create), owner.Window);
        // A fixed time, taken once as the dialog is built; the 30 second dialog below gets a
        // function instead and can ask for the current time again.
        dialog.ServerNow = _time64(nullptr) + m_global.ServerTimeDelta + m_global.TimeZoneOffset;
        if (RunOrderDialog(dialog, owner) != IDOK)
            return;
        // The trader has confirmed, so the order goes back without the request for this check.
        RemoveReason(order, MsgReasons::CheckNxRules);
        ClearForResend(order, "NxRules");
        if (m_global.ResubmitOrder)
            m_global.ResubmitOrder(order, owner.Client, owner.Window);
        return;
    }
    if (order.IsRejectReason(MsgRejectReasons::Nx30SecRule)) {
        // The earlier order supplies the time shown in the dialog. It is read before the dialog
        // runs and not touched afterwards, when messages handled meanwhile may have changed the
        // cache.
        const COrderUpdateItem* earlier = m_global.Cache.FindRecentNysePlusOrder(order);
        if (earlier == nullptr || !hasOwner)
            return;
        CNysePlus30SecDlg dialog(m_global.NysePlusOrderLine(order, false), CString(earlier->OrderTime), owner.Window);
        dialog.ServerNow = [this] {
            return _time64(nullptr) + m_global.ServerTimeDelta + m_global.TimeZoneOffset;
        };
        const INT_PTR result = RunOrderDialog(dialog, owner);
        if (result != CNysePlus30SecDlg::SendAsIs && result != CNysePlus30SecDlg::SendAsNyse)
            return;
        // SendAsIs keeps the check reason on the resent order; SendAsNyse takes it off.
        if (result == CNysePlus30SecDlg::SendAsNyse)
            RemoveReason(order, MsgReasons::CheckNx30SecRule);
        ClearForResend(order, "Nx30s");
        if (m_global.ResubmitOrder)
            m_global.ResubmitOrder(order, owner.Client, owner.Window);
        return;
    }
    // Needs no owner, unlike the two rules above, because nobody is asked.
    if (order.IsRejectReason(MsgRejectReasons::HardToBorrow) && AutoLocates(order)) {
        RequestAutoLocate(order, owner);
        return;
    }
    // Comes after the automatic case, so it sees just the orders AutoLocates refused. A nonzero
    // result from the confirmation ends the matter without a resend.
    if (order.IsRejectReason(MsgRejectReasons::HardToBorrow) && order.LocateBroker.IsEmpty()
        && (m_global.StationCfg.Features2 & StationLocateInfo) != 0) {
        if (m_global.Cache.ConfirmNysePlusOrder(order, owner.Client, owner.Window) != 0)
            return;
        ClearForResend(order, "HardToBorrow");
        if (m_global.ResubmitOrder)
            m_global.ResubmitOrder(order, owner.Client, owner.Window);
        return;
    }
    ReportReturnedReject(order, owner);
}

// All the switches must agree: the user's setting, the station feature, the account's flag, and
// neither opt-out bit on the order. An account missing from the cache counts as not allowed.
bool CMsgHandler::AutoLocates(const COrderMsg& order) const
{
    if (!m_global.Settings.AutoLocate || (m_global.StationCfg.Features5 & StationAutoLocate) == 0)
        return false;
    const CAcctItem* account = m_global.Cache.FindAccount(CString(order.Acct));
    if (account == nullptr || (account->Flags2 & AcctAutoLocate) == 0)
        return false;
    return (order.OrderFlags2 & (NoAutoLocateA | NoAutoLocateB)) == 0;
}

void CMsgHandler::RequestAutoLocate(COrderMsg& order, const COrderOwner& owner)
{
    const CPositionItemEx* position = m_global.Cache.FindPosition(CString(order.Acct), order.Sym, 'E');
    // Only the shortage is requested. An order for 500 with 200 located asks for 300; with 500
    // located the result is 0 and the order is sent again instead. A replace counts LvsQty, not
    // Qty, and no position counts as nothing located.
    const int wanted = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
    const int qty = wanted - (position != nullptr ? position->Locate : 0);
    if (qty <= 0) {
        // Located already: nothing to ask for. The order goes again once,
        // as a released held order does; back a second time, it is a reject.
        if ((order.OrderFlags2 & AutoLocateFlag) != 0) {
            ReportReturnedReject(order, owner);
            return;
        }
        // The limit of one resend depends on this call leaving AutoLocateFlag set in OrderFlags2,
        // since that is the bit tested above.
        CBaseCache::MarkReleased(order);
        if (m_global.ResubmitOrder)
            m_global.ResubmitOrder(order, owner.Client, owner.Window);
        return;
    }
    // Held before the request goes out, so the order is already waiting when an answer arrives.
    m_global.Cache.HoldOrder(order);
    COrderMsg locate;
    locate.AddReason(MsgReasons::Create);
    locate.OrderFlags2 |= AutoLocateFlag;
    locate.Instrument = 'B';
    locate.Side = 'B';
    locate.PriceType = 1;
    locate.Tif = 'D';
    locate.Qty = qty;
    // Symbol and account must be those of the held order: HandleLocateUpdate drops held orders by
    // these two values from the update.
    locate.Sym = order.Sym;
    locate.Acct = order.Acct;
    locate.Dest = CStringA(m_global.Settings.AutoLocateDest);
    locate.Source = 'M';
    StampServerSource(locate);
    m_global.SendToServer(&locate);
}

void CMsgHandler::ReportReturnedReject(COrderMsg& order, const COrderOwner& owner)
{
    // Returns before the forwarding, so registered listeners do not hear of a suppressed child
    // either.
    if ((order.OrderFlags & SwipeChild) != 0 && m_global.Settings.SwipeSuppress)
        return;
    m_global.ForwardToRegistered(&order, 0);
    NotifyReject(owner, _T("Order Rejected"), _T("Order has been rejected for the following reason:"),
                 GetOrderRejectText(order));
}

void CMsgHandler::NotifyReject(const COrderOwner& owner, LPCTSTR title, LPCTSTR text, const CString& detail)
{
    CSettings& settings = m_global.Settings;
    // The sound settings apply even when the box is turned off; the hook and the message box both
    // depend on RejectBox.
    m_global.AlertSound(settings.RejectBeep, settings.RejectSound, settings.RejectWavFile);
    if (!settings.RejectBox)
        return;
    if (m_global.NoticeHook)
        m_global.NoticeHook(title, text, detail);
    m_global.ShowOrderMessageBox(owner.Client, owner.Window, title, text, detail, LogKind, CString(), RejectColour);
}

void CMsgHandler::HandleLocateUpdate(const COrderUpdateMsg& update)
{
    const bool offer = update.IsReason(MsgReasons::LocateOffer);
    if (!offer && !update.IsReason(MsgReasons::LocateReject) && !update.IsReason(MsgReasons::LocatePending))
        return;
    // Updates that name another station are not this program's to answer.
    if (update.Station != CStringA(m_global.CmdLine.m_strPid))
        return;
    if ((update.OrderFlags2 & AutoLocateFlag) == 0) {
        if (m_global.OpenLocateOfferDialog)
            m_global.OpenLocateOfferDialog(update);
        return;
    }
    CString box, title;
    if (offer) {
        // Both limits are inclusive. For a request of 300 with a cost limit of 0.02, an offer of
        // 300 at 0.02 is accepted and one of 200 is declined. The small margin keeps floating
        // point rounding from declining a price equal to the limit.
        const bool enough = update.OfferQty >= update.Qty;
        const bool cheap = update.OfferPrice <= m_global.Settings.AutoLocateCost + 1e-10;
        COrderMsg answer;
        FillOrderFromUpdateMsg(&answer, &update);
        // The accept or decline must be the answer's only reason.
        answer.Reasons.clear();
        answer.AddReason(enough && cheap ? MsgReasons::LocateAccept : MsgReasons::LocateDecline);
        // The answer names the offered quantity, not the requested one: asked for 300 and offered
        // 500, it says 500.
        answer.Qty = update.OfferQty;
        answer.Tracking = "AutoLocate";
        StampServerSource(answer);
        CString reason;
        // When both limits fail, the quantity is the reason given.
        if (!enough)
            reason = _T("Offer quantity too low.");
        else if (!cheap)
            reason = _T("Offer cost too high.");
        if (!reason.IsEmpty())
            answer.Text = CStringA(_T("Reject reason:  ") + reason);
        m_global.LogOrderWithAccountState(answer, true);
        m_global.SendToServer(&answer);
        // An accepted offer ends here without a box, and the held orders stay held. A declined one
        // goes on to drop them and tell the trader.
        if (reason.IsEmpty())
            return;
        m_global.Cache.DropHeldOrders(update.Sym, update.Acct);
        box.Format(_T("The locate offer of %hs/%hs/%d/%.3lf has been rejected.  Order will no longer be held.\n\n%s."),
                   update.Sym.GetString(), update.Acct.GetString(), update.OfferQty, update.OfferPrice,
                   (_T("Reject reason:  ") + reason).GetString());
        title = _T("Locate Offer Rejected");
    } else {
        // Reject and pending updates both come here. No answer is sent, as there is no offer to
        // reply to.
        m_global.Cache.DropHeldOrders(update.Sym, update.Acct);
        box.Format(_T("The locate request for %hs/%hs/%d has been rejected.  Order will no longer be held."),
                   update.Sym.GetString(), update.Acct.GetString(), update.Qty);
        title = _T("Locate Request Rejected");
    }
    ShowAppMessageBox(m_global.MainFrame, box, title, MB_OK | MB_ICONWARNING);
}

// Unlike a single order, a returned basket offers no decision or resend: it is passed on to the
// clients and reported as a reject.
void CMsgHandler::HandleBasketOrder(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From != CMsgOrigin::Server)
        return;
    auto* basket = static_cast<CBasketOrderMsg*>(msg);
    const COrderOwner owner = FindOrderOwner(basket->DestThreadId);
    if (basket->DestThreadId != 0)
        m_global.RouteToClient(basket);
    m_global.BroadcastRawToClients(basket, 0, 0);
    NotifyReject(owner, _T("Basket Rejected"), _T("Basket has been rejected for the following reason:"),
                 CString(basket->Text));
}

void CMsgHandler::HandleBasketUpdate(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From != CMsgOrigin::Server)
        return;
    auto* update = static_cast<CBasketUpdateMsg*>(msg);
    m_global.ForwardToRegistered(update, 0);
    // The log entry's own flags carry its alert.
    if (!update->LogMsg.IsEmpty())
        ShowLogAlert(update->LogMsg, update->LogFlags);
    // Other updates are finished once they are forwarded and their log text is shown; this pair of
    // codes goes on to the reject notice.
    if (update->SubType != 'J' || update->Type != 'B')
        return;
    CSettings& settings = m_global.Settings;
    m_global.AlertSound(settings.RejectBeep, settings.RejectSound, settings.RejectWavFile);
    // The update is not traced to an owner here, so a general notice is shown in place of
    // NotifyReject's owner-bound box.
    if (settings.RejectBox)
        m_global.ShowNotice(_T("Basket Rejected"), _T("The following basket has been rejected:"),
                            CString(update->LogMsg), LogKind, 0, RejectColour, true);
}

CString CGlobal::NysePlusOrderLine(const COrderMsg& order, bool withAccount) const
{
    // The NxRules dialog asks for the account ahead of the destination; the 30 second dialog shows
    // the destination alone.
    if (withAccount)
        return FormatOrderDialogLine(order, _T(" "), {order.Acct, order.Dest});
    return FormatOrderDialogLine(order, _T(" "), {order.Dest});
}
