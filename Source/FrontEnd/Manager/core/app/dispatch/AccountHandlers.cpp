// The connect server's accounts, positions and risk data: the chunked
// account and position replies of the login's data load, the pushed
// account, position and risk updates, the reference lists that come with
// the accounts, and the local clients' account and position requests.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountView.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Wnd.h"

namespace {

constexpr int EndMarkerFlag = 0x2;      // CAcctRplyMsg Flags
constexpr int BackOfficeGroupFlag = 0x8000; // CAcctItem Flags3: the account is in a back-office group
constexpr int NoStatusNotice = 0x200;   // UpdateFields bit 9
constexpr int AccountBuckets = 5003;
constexpr int GroupBuckets = 127;

CString StatusText(int status)
{
    switch (status) {
    case 1: return _T("Status:    \tDisabled");
    case 2: return _T("Status:    \tClose/Cancel Only");
    default: return _T("Status:    \tEnabled");
    }
}

// The types the main frame takes of an account, by its instrument.
std::vector<int> AccountTypes(char instrument)
{
    std::vector<int> types = {MsgTypes::PositionMsg, MsgTypes::LogMsg, MsgTypes::OrderIdMsg, MsgTypes::GeneralEventMsg};
    switch (instrument) {
    case 'F': types.insert(types.end(), {MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg}); break;
    case 'X': types.insert(types.end(), {MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg}); break;
    default:
        types.insert(types.end(), {MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg, MsgTypes::OptionsOrderUpdateMsg,
                                   MsgTypes::OptionsTradeUpdateMsg, MsgTypes::BulletOrderUpdateMsg});
        break;
    }
    return types;
}

constexpr int AccountListKind = 117;

} // namespace

void CMsgHandler::HandleAcctRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CAcctRplyMsg*>(msg);
    CBaseCache& cache = m_global.Cache;
    if ((reply->Flags & EndMarkerFlag) != 0) {
        m_global.OnAccountListComplete(reply);
        return;
    }
    if (reply->LastAcct.IsEmpty()) {
        m_global.AccountFollowUp = false;
        m_global.RegisterAccountUpdates(false);
        // Before the records go: the windows let go of them.
        m_global.Services.BroadcastAccountReply();
        if (m_global.MainFrame != nullptr && m_global.MainFrame->AccountView != nullptr)
            m_global.MainFrame->AccountView->ClearList();
        cache.CxlAllByTrader = m_global.Settings.CxlAllByTrader;
        cache.ServerIntRates = m_global.Settings.ServerIntRates;
        cache.m_bAccountListDone = false;
        cache.m_bPositionRqstModeB = false;
        // The groups stay (the post-login start-up loaded them) and take
        // the new list's accounts once it is complete.
        cache.DetachMasterGroupMembers();
        cache.ClearGroupItemInfo();
        cache.ClearItemInfo();
        cache.ClearSymbolItemInfo();
        cache.ClearUnderlyingItemInfo();
        cache.ClearPositionsAwaitingQuote();
        cache.ClearAccounts();
        cache.m_mapAccounts.InitHashTable(AccountBuckets, FALSE);
        cache.m_mapAcctGroupIds.RemoveAll();
        cache.m_mapAcctGroupIds.InitHashTable(GroupBuckets, FALSE);
        // The menus and toolbars of this login's station.
        m_global.ApplyStationMenus();
    }
    const CString last = cache.LoadAccounts(*reply);
    // An account of a back-office group makes the list end with the
    // server's end marker, which brings the groups' ids.
    for (const auto& item : reply->AcctItems)
        if ((item->Flags3 & BackOfficeGroupFlag) != 0)
            m_global.AccountFollowUp = true;
    cache.CreateAccountRiskItems(*reply);
    // A reply to a request for every account (no count) is the whole list.
    if (reply->RecordCnt <= 0 || reply->GetAcctCount() < reply->RecordCnt) {
        cache.m_bAccountListDone = true;
        m_global.RequestAccountsSecondPhase();
    } else {
        m_global.RequestAccount(last);
    }
}

void CMsgHandler::HandleAcctRqst(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From != CMsgOrigin::Client) {
        ReplyToSender(msg);
        return;
    }
    auto* request = static_cast<CAcctRqstMsg*>(msg);
    const CStringA trader(m_global.CmdLine.m_strPid);
    if (request->Station != trader || !m_global.Cache.m_bAccountListDone)
        return;
    SendOwnAccountList(*request, origin.Socket);
}

void CMsgHandler::SendOwnAccountList(const CAcctRqstMsg& request, CDataSocket* socket)
{
    if (socket == nullptr)
        return;
    CAcctRplyMsg reply;
    reply.Station = CStringA(m_global.CmdLine.m_strPid);
    reply.GetDestFromSource(&request);
    m_global.Cache.FillAccountListReply(reply);
    socket->Send(&reply, false);
}

void CMsgHandler::HandleAcctUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<CAcctMaintRqstMsg*>(msg);
    CBaseCache& cache = m_global.Cache;
    const CString account(update->Acct);
    if (m_global.StationType != _T('S') && update->OriginPid != CStringA(m_global.CmdLine.m_strPid)) {
        // Another trader's update counts only for a group of ours.
        bool ours = false;
        for (POSITION pos = cache.m_mapAccounts.GetStartPosition(); pos != nullptr && !ours;) {
            CString key;
            CAcctItem* record = nullptr;
            cache.m_mapAccounts.GetNextAssoc(pos, key, record);
            ours = record != nullptr && record->GroupId == update->GroupId;
        }
        if (!ours)
            return;
    }
    CAcctItem* record = cache.FindAccount(account);
    if (update->Action == 'A' && record == nullptr) {
        record = new CAcctItem;
        record->Acct = update->Acct;
        m_global.CopyAcctToItem(record, update);
        cache.m_mapAccounts.SetAt(account, record);
        // Under the main frame's name, as the accounts of the list are: a
        // local program that lets the account go then leaves it subscribed.
        const int mainWindow = CGlobal::FrameIdOf(m_global.MainFrame);
        CRegisterMsg registration;
        registration.Registering = true;
        registration.AddObject(update->Acct);
        for (int type : AccountTypes(record->Instrument))
            registration.AddMsgType(static_cast<MsgTypes>(type));
        m_global.Services.SendRegistrationFor(&registration, mainWindow, true);
        CItemInfo* group = nullptr;
        if (!record->BoGroupId.IsEmpty() && !cache.m_mapGroupItemInfo.Lookup(CString(record->BoGroupId), group)) {
            CRegisterMsg groupRegistration;
            groupRegistration.Registering = true;
            groupRegistration.AddObject(record->BoGroupId + "-B");
            groupRegistration.AddMsgType(MsgTypes::PositionMsg);
            m_global.Services.SendRegistrationFor(&groupRegistration, mainWindow, true);
        }
    } else if (update->Action == 'C' && record != nullptr) {
        // The notice compares with the record before the update.
        NotifyAccountStatusChange(*update, *record);
        m_global.CopyAcctToItem(record, update);
        // The risk item's peaks follow the record as the server now has it.
        CItemInfo* item = nullptr;
        if (cache.m_mapItemInfo.Lookup(account, item) && item != nullptr)
            item->SyncAccountFields();
        m_global.NoteLiquidationAccountUpdate(*record);
    } else if (update->Action == 'D' && record != nullptr) {
        cache.RetireAccount(account);
    }
    if (update->Action == 'A' || update->Action == 'D') {
        CAccountView* view = m_global.MainFrame != nullptr ? m_global.MainFrame->AccountView : nullptr;
        if (view != nullptr)
            view->OnAccountMaint(*update);
        else if (update->Action == 'A')
            cache.AddAccountRiskItem(account);
        else
            cache.DeleteAccountRiskItem(account);
    }
    cache.UpdateRiskItemList(*update);
    cache.UpdateMarginTiers(*update);
    cache.RebuildMasterGroupMembers();
    // The account list takes the update once the cache holds it (a deleted
    // account's record stays retired in the cache until the next list).
    if (CBaseFrame* list = m_global.FindWindowOfKind(AccountListKind))
        list->OnUpdateMsg(update, reinterpret_cast<LPARAM>(cache.FindAccount(account)));
    // The windows get the account's record as it now stands (none once it
    // is deleted): their rows take its group texts from it.
    m_global.BroadcastRawToClients(update, 0, reinterpret_cast<LPARAM>(cache.FindAccount(account)));
}

void CMsgHandler::NotifyAccountStatusChange(const CAcctMaintRqstMsg& update, const CAcctItem& cached)
{
    if (update.AcctStatus == cached.AcctStatus || (update.UpdateFields & NoStatusNotice) != 0)
        return;
    CSettings& settings = m_global.Settings;
    m_global.AlertSound(settings.AcctStatusBeep, settings.AcctStatusSound, settings.AcctStatusWavFile);
    if (!settings.AcctStatusBox)
        return;
    CString text;
    text.Format(_T("Account: \t%s\n%s\nReason:  \t%s"), CString(update.Acct).GetString(),
                StatusText(update.AcctStatus).GetString(), CString(update.Text).GetString());
    m_global.ShowNotice(_T("Account Status Change"), text, CString(), 170, 0, static_cast<COLORREF>(-1), false);
}

void CMsgHandler::HandleRiskUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<CAcctMaintRqstMsg*>(msg);
    if (m_global.Cache.HasAccount(CString(update->Acct)))
        m_global.Cache.UpdateRiskItem(*update);
}

void CMsgHandler::HandlePdtCount(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* count = static_cast<CGeneralMsg*>(msg);
    if (CAcctItem* record = m_global.Cache.FindAccount(CString(count->Object)))
        record->PdtCount = ParseInt(count->Value.GetString());
}

bool CMsgHandler::PassesPositionGate(int recordId) const
{
    const CBaseCache& cache = m_global.Cache;
    return cache.m_cPositionListState[1] || (cache.m_cPositionListState[0] && cache.m_nPositionListLast >= recordId);
}

void CMsgHandler::HandlePositionRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CPositionRplyMsg*>(msg);
    CBaseCache& cache = m_global.Cache;
    const bool last = reply->GetPositionItemCount() < reply->RqstRecordCnt;
    if (last) {
        cache.m_cPositionListState[0] = false;
        cache.m_cPositionListState[1] = true;
    }
    // The main view takes the chunk into the cache.
    if (CAccountView* view = m_global.MainFrame != nullptr ? m_global.MainFrame->AccountView : nullptr) {
        view->LoadPositionRecords(*reply, last);
    } else {
        for (const auto& item : reply->Items) {
            CPositionMsg position;
            static_cast<CPositionFields&>(position) = *item;
            position.Instrument = item->Instrument;
            cache.StorePosition(position);
        }
    }
    if (last) {
        m_global.LoginComplete = true;
        // The quote servers registered, and the refresh asked for the
        // alerts and index lists, before the accounts and positions came:
        // with them in, the main window asks for the pairs into each base
        // currency and for the held symbols.
        cache.RequestAccountCurrencyQuotes();
        cache.RequestPositionQuotes();
        // The login's first data are in: the windows of the last run, which
        // the post-login start-up (done once the login progress has closed)
        // leaves for them, open now.
        if (m_global.LoggedIn && m_global.LoginProgressDlg == nullptr && !m_global.LayoutOpening)
            m_global.RunWindowStartUp();
    } else {
        const int lastId = reply->Items.IsEmpty() ? 0 : reply->Items.At(reply->Items.GetCount() - 1)->RecordId;
        cache.RequestPositions(lastId);
    }
}

void CMsgHandler::HandlePositionRqst(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From != CMsgOrigin::Client) {
        ReplyToSender(msg);
        return;
    }
    auto* request = static_cast<CPositionRqstMsg*>(msg);
    const CStringA trader(m_global.CmdLine.m_strPid);
    if (!request->Station.IsEmpty() && request->Station != trader) {
        // Another station's positions come from the connect server, asked
        // from this program's end of the connection; the reply goes back to
        // the client by the thread id it proved, whatever the request claims.
        if (const CDataSocket* server = m_global.ServerSocket) {
            request->SourceHostName = server->LocalHostName;
            request->SourceIp = server->LocalAddress;
            request->SourcePort = static_cast<int>(server->LocalPort);
        }
        if (origin.Socket != nullptr)
            request->SourceThreadId = static_cast<int>(origin.Socket->ThreadId);
        m_global.SendToServer(request);
        return;
    }
    // Only a client that proved itself to the hub sees the positions; the
    // view answers with a private file.
    CAccountView* view = m_global.MainFrame != nullptr ? m_global.MainFrame->AccountView : nullptr;
    if (view != nullptr && origin.Socket != nullptr && origin.Socket->State == LinkStates::Ok)
        view->SendPositionSnapshot(*request, *origin.Socket);
}

void CMsgHandler::HandlePosition(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* position = static_cast<CPositionMsg*>(msg);
    if (!PassesPositionGate(position->RecordId))
        return;
    if (CPositionItemEx* record = m_global.Cache.StorePosition(*position))
        m_global.ForwardToRegistered(position, reinterpret_cast<LPARAM>(record));
    m_global.Cache.ReleaseLocatedOrders(*position);
}

namespace {

// Moves the items of a reply into the cache's list of their key, made on
// first use; the reply's list is emptied.
template <class Item, class Key>
void FileByKey(CBaseCache::CListMap<Item>& map, CItemList<Item>& items, Key key)
{
    for (const auto& item : items) {
        const CString name = key(*item);
        CBaseCache::CPtrList<Item>* list = nullptr;
        if (!map.Lookup(name, list) || list == nullptr) {
            list = new CBaseCache::CPtrList<Item>;
            map.SetAt(name, list);
        }
        list->AddTail(new Item(*item));
    }
    items.RemoveAll();
}

} // namespace

void CMsgHandler::HandleRiskListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CRiskListRplyMsg*>(msg);
    FileByKey(m_global.Cache.m_mapRiskItemLists, reply->RiskItems, [](const CRiskItem& i) { return CString(i.Acct); });
}

void CMsgHandler::HandleMarginTierRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CMarginTierRplyMsg*>(msg);
    CBaseCache& cache = m_global.Cache;
    for (const auto& tier : reply->MarginTierItems) {
        auto& map = tier->Side == 'B' ? cache.m_mapMarginTiersBuy : cache.m_mapMarginTiersSell;
        const CString key(tier->Acct);
        CBaseCache::CPtrList<CMarginTierItem>* list = nullptr;
        if (!map.Lookup(key, list) || list == nullptr) {
            list = new CBaseCache::CPtrList<CMarginTierItem>;
            map.SetAt(key, list);
        }
        list->AddTail(new CMarginTierItem(*tier));
    }
    reply->MarginTierItems.RemoveAll();
}

void CMsgHandler::HandleInterestRateRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CInterestRateRplyMsg*>(msg);
    CBaseCache& cache = m_global.Cache;
    cache.m_mapServerIntRates.RemoveAll();
    for (const auto& item : reply->InterestRateItems)
        cache.m_mapServerIntRates.SetAt(CString(item->Date), item->Rate);
    cache.MergeServerIntRates();
    m_global.Services.BroadcastInterestRates();
}

void CMsgHandler::HandleInterestRateMaintRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CInterestRateMaintRplyMsg*>(msg);
    m_global.RequestInterestRates();
    if (reply->Result < 0)
        ShowAppMessageBox(CWnd::FromHandle(m_global.MainWindow()), _T("Interest rate maintenance request rejected."),
                          _T("Error"), MB_OK | MB_ICONWARNING);
}

void CMsgHandler::HandleVopNewsListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CVopNewsListRplyMsg*>(msg);
    for (const auto& newsletter : reply->Items) {
        const CString name(newsletter->NewsName);
        FileByKey(m_global.Cache.m_mapVopPartLists, newsletter->Parts, [&](const CVopPartItem&) { return name; });
    }
}
