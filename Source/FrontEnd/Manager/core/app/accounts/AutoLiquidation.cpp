// Automatic liquidation of an account whose loss limit says 'L': step one
// cancels its open orders with one message, step two, once they are gone and
// 1900 ms have passed, closes every open position with one closing leg each.
//
// An account is liquidated once: a trigger is refused while its step one is
// pending or its step two is due, and after step two until the server has
// shown the account triggered and then enabled again.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <cstdlib>

// GuiCodes.h, whose price-type name clashes with the protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

using namespace qel::quote;

namespace {

enum : UINT { IdsBuy = 2709, IdsSell = 2710, IdsCovered = 4604 };
constexpr int TriggeredFlag = 0x100;
constexpr unsigned TriggerByTraderDisabled = 0x10000000;
constexpr int LiquidationStepTwo = 0x1000000;
constexpr int DoneSent = 1, DoneSeenTriggered = 2;

} // namespace

CString CGlobal::GetPositionCoverDest(const CPositionItemEx& position) const
{
    // The symbol's own cover destination, else the listing exchange's (or
    // the "*" record's) for the position's instrument.
    CString dest = GetQuoteInfoText(CString(position.Sym));
    CQuoteInfo* quote = nullptr;
    if (dest.IsEmpty()
        && Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(position.Sym, position.Instrument), quote)
        && quote != nullptr)
        dest = GetListExchField4(quote, static_cast<TCHAR>(position.Instrument));
    dest.TrimRight();
    return dest;
}

bool CGlobal::HasCoverDestForAllPositions(CItemInfo* riskItem)
{
    if (riskItem == nullptr)
        return true;
    for (POSITION at = riskItem->Positions.GetHeadPosition(); at != nullptr;) {
        const CPositionItemEx* position = riskItem->Positions.GetNext(at);
        if (position != nullptr && position->Position != 0 && GetPositionCoverDest(*position).IsEmpty())
            return false;
    }
    return true;
}

namespace {

// The fields both steps share.
void FillLiquidationMsg(CGlobal& global, COrderMsg& msg, const CString& acct)
{
    msg.MsgType = MsgTypes::AutoLiquidationMsg;
    msg.Acct = CStringA(acct);
    msg.PriceType = 1;
    msg.Tif = 'D';
    msg.MsgVersion = 1109;
    if (const CDataSocket* socket = global.ServerSocket) {
        msg.SourceHostName = socket->LocalHostName;
        msg.SourceIp = socket->LocalAddress;
        msg.SourcePort = static_cast<int>(socket->LocalPort);
        msg.OriginHostName = socket->LocalHostName;
        msg.OriginIp = socket->LocalAddress;
    }
    msg.SourceThreadId = CGlobal::FrameIdOf(global.MainFrame);
    // The trader the orders are placed for, as every order of this station.
    msg.OriginPid = CStringA(global.EffectiveTraderId());
}

} // namespace

void CGlobal::AutoLiquidateOne(CString acct, CString limitName, CItemInfo* riskItem)
{
    auto refuse = [&](LPCTSTR reason) {
        CString line;
        line.Format(_T("Auto Liquidate cancelled (%s,%s): %s"), acct.GetString(), limitName.GetString(), reason);
        WriteActivityLog(line);
    };
    const CAcctItem* record = Cache.FindAccount(acct);
    if (record == nullptr)
        return refuse(_T("missing account record"));
    if ((IsAccountSessionEnabled(*record) & 0xFF) == 0)
        return refuse(_T("invalid session"));
    if (record->AcctStatus == 1)
        return refuse(_T("account disabled"));
    if (record->AcctStatus != 0 && (record->Flags4 & TriggeredFlag) != 0)
        return refuse(_T("already triggered"));
    if ((StationCfg.Features4 & TriggerByTraderDisabled) != 0)
        return refuse(_T("trigger by trader disabled"));
    // The server shows a liquidation late: until then the account still
    // reads enabled, and a second start would close its positions twice.
    if (Cache.LiquidationWaiting.count(acct) != 0 || Cache.LiquidationReady.count(acct) != 0 ||
        LiquidationDone.count(acct) != 0)
        return refuse(_T("already pending"));

    const bool coverDests = HasCoverDestForAllPositions(riskItem);
    const bool listsDone = Cache.IsOrderListDone('E') && Cache.IsOrderListDone('F') && Cache.IsOrderListDone('O') &&
                           Cache.IsOrderListDone('X');
    if (!coverDests || !listsDone) {
        LiquidationFailed = true;
        LiquidationFailText = _T("Auto Liquidate - ") + limitName + _T(" Exceeded");
        return refuse(coverDests ? _T("order lists not received") : _T("missing cover dest"));
    }

    COrderMsg msg;
    FillLiquidationMsg(*this, msg, acct);
    const CStringA account(acct);
    // A Smart Swipe of the account would go on sending children while the
    // account is closed out: its parents go first, whatever their symbol.
    Cache.RemoveAccountSwipeOrders(acct);
    // The group cancel's selection of all the account's orders; the legs
    // cancel them in list order.
    for (char kind : {'E', 'F', 'O', 'X'}) {
        CList<COrderUpdateItem*> orders;
        Cache.CancelOrdersBySide(CString(), ';', acct, kind, nullptr, &orders, CString());
        for (POSITION at = orders.GetHeadPosition(); at != nullptr;) {
            const COrderUpdateItem* order = orders.GetNext(at);
            auto* leg = new COrderLegItem;
            leg->AddReason(MsgReasons::Cancel);
            leg->LegInstrument = kind;
            leg->OrderRecordId = order->RecordId;
            msg.LegList.Add(leg);
        }
    }
    Cache.LiquidationWaiting.insert(acct);
    msg.Tracking = CStringA(_T("AutoLiquidateOne-") + limitName);
    LogOrderWithAccountState(msg, true);
    if (!SendToServer(&msg)) {
        // Not sent: the account stays idle and the check says why.
        Cache.LiquidationWaiting.erase(acct);
        LiquidationFailed = true;
        LiquidationFailText = _T("Auto Liquidate - ") + limitName + _T(" Exceeded");
        return refuse(_T("not sent"));
    }
    LogAccountPnl(riskItem);
    if (msg.LegList.IsEmpty())
        Cache.NoteLiquidationOrdersDone(account);
}

void CGlobal::CheckPendingLiquidations()
{
    if (Cache.LiquidationReady.empty())
        return;
    const DWORD now = GetTickCount();
    std::vector<CString> due;
    for (const auto& [acct, since] : Cache.LiquidationReady) {
        // Unsigned: a tick count that wrapped still gives the true age.
        if (static_cast<DWORD>(now - since) >= LiquidationDelayMs)
            due.push_back(acct);
    }
    for (const CString& acct : due)
        AutoLiquidateTwo(acct);
}

void CGlobal::AutoLiquidateTwo(CString acct)
{
    Cache.LiquidationReady.erase(acct);
    CItemInfo* riskItem = nullptr;
    Cache.m_mapItemInfo.Lookup(acct, riskItem);
    if (riskItem == nullptr) {
        // Without the positions a closing message would close nothing.
        WriteActivityLog(_T("Auto Liquidate cancelled (") + acct + _T("): no risk item for step two"));
        return;
    }
    COrderMsg msg;
    FillLiquidationMsg(*this, msg, acct);
    const CString covered = LoadResString(IdsCovered);
    for (POSITION at = riskItem->Positions.GetHeadPosition(); at != nullptr;) {
        const CPositionItemEx* position = riskItem->Positions.GetNext(at);
        if (position == nullptr || position->Position == 0)
            continue;
        CQuoteInfo* quote = nullptr;
        Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(position->Sym, position->Instrument), quote);
        auto* leg = new COrderLegItem;
        leg->AddReason(MsgReasons::Create);
        leg->LegInstrument = position->Instrument;
        leg->LegSide = static_cast<char>(
            QelGuiOrderSideStringToCode(LoadResString(position->Position > 0 ? IdsSell : IdsBuy)));
        leg->LegSym = position->Sym;
        leg->LegRatioQty = std::abs(position->Position);
        if (quote != nullptr) {
            leg->ListingExch = quote->ListingExch;
            leg->LastPrice = quote->LastPrice;
            leg->BidPrice = quote->BidPrice;
            leg->AskPrice = quote->AskPrice;
        }
        leg->Dest = CStringA(GetPositionCoverDest(*position));
        if (position->Instrument == 'O') {
            leg->LegOpenClose = 'C';
            if (quote != nullptr) {
                leg->Underlying = Underlying(*quote);
                leg->LegStrikePrice = StrikePrice(*quote);
                leg->LegMaturity = ExpireDate(*quote);
                leg->LegPutCall = PutCall(*quote);
                leg->CoverUncover = Settings.OoeCovered == covered ? 'C' : 'U';
            }
        }
        msg.LegList.Add(leg);
    }
    msg.OrderFlags2 |= LiquidationStepTwo;
    msg.Tracking = "AutoLiquidateTwo";
    LogOrderWithAccountState(msg, true);
    if (SendToServer(&msg))
        LiquidationDone[acct] = DoneSent;
}

void CGlobal::NoteLiquidationAccountUpdate(const CAcctItem& acct)
{
    const auto done = LiquidationDone.find(CString(acct.Acct));
    if (done == LiquidationDone.end())
        return;
    if (acct.AcctStatus != 0 && (acct.Flags4 & TriggeredFlag) != 0)
        done->second = DoneSeenTriggered;
    else if (acct.AcctStatus == 0 && done->second == DoneSeenTriggered)
        LiquidationDone.erase(done);
}
