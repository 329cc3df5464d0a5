// The cache's accounts: the records of the account list and their risk
// items, the groups of the accounts, the per-account risk settings and
// margin tiers, and the maximum values reported back to the server.
//
// Records already filed are updated in place, never replaced: windows, the
// group and master-group items and the maximum-values queue point to them.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include <unordered_set>

#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Core/Locale.h"

#include <cstdio>
#include "FrontEnd/Messages/VopMsgs.h"

namespace {

constexpr int PositionRqstModeB = 0x8000; // Flags3
// When this bit is set in an account's Flags4, FindMarginTier applies tiers only once the
// account's base value reaches its threshold.
constexpr int TierThreshold = 0x10000;    // Flags4
constexpr int MaxValuesField = 0x100;     // UpdateFields
// Slack for comparing doubles, so that a price or base value a rounding error below a limit still
// counts as reaching it.
constexpr double Tolerance = 1e-10;

// Finds the list filed under a key. A key that holds a null list counts as having none, and with
// `make` a new list takes its place, so the result is null only when `make` is false. The map's
// list owns its elements; whoever removes the key has to delete both, as DropList does.
template <class T> CBaseCache::CPtrList<T>* ListOf(CBaseCache::CListMap<T>& map, const CString& key, bool make)
{
    CBaseCache::CPtrList<T>* list = nullptr;
    if ((!map.Lookup(key, list) || list == nullptr) && make) {
        list = new CBaseCache::CPtrList<T>;
        map.SetAt(key, list);
    }
    return list;
}

template <class T> void DropList(CBaseCache::CListMap<T>& map, const CString& key)
{
    if (CBaseCache::CPtrList<T>* list = ListOf(map, key, false)) {
        map.RemoveKey(key);
        qel::cache::DeleteElements(*list);
        delete list;
    }
}

} // namespace

CAcctItem* CBaseCache::FindAccount(const CString& account) const
{
    CAcctItem* record = nullptr;
    return m_mapAccounts.Lookup(account, record) ? record : nullptr;
}

CString CBaseCache::LoadAccounts(const CAcctRplyMsg& reply)
{
    // Stays empty when the reply has no accounts. If an account appears twice in the reply, the
    // later item overwrites the record the earlier one filed.
    CString last;
    for (const auto& item : reply.AcctItems) {
        last = CString(item->Acct);
        if (CAcctItem* existing = FindAccount(last))
            *existing = *item;
        else
            m_mapAccounts.SetAt(last, new CAcctItem(*item));
    }
    return last;
}

void CBaseCache::CreateAccountRiskItems(const CAcctRplyMsg& reply)
{
    for (const auto& account : reply.AcctItems) {
        // One account with the bit switches the mode on for the whole cache, and a later reply
        // without it does not switch it off here.
        if ((account->Flags3 & PositionRqstModeB) != 0)
            m_bPositionRqstModeB = true;
        const CString key(account->Acct);
        CItemInfo* item = nullptr;
        if (!m_mapItemInfo.Lookup(key, item) || item == nullptr) {
            item = new CItemInfo;
            item->Acct = key;
            m_mapItemInfo.SetAt(key, item);
        }
        item->SeqNo = account->SeqNo;
        // The link goes to the cache's own record, not to the reply's item, so LoadAccounts must
        // have filed the account first; otherwise Account becomes null.
        item->Account = FindAccount(key);
        item->SyncAccountFields();
    }
}

void CBaseCache::LoadAccountGroupIds(const CAcctRplyMsg& reply)
{
    for (const auto& item : reply.AcctGroupIdItems)
        m_mapAcctGroupIds.SetAt(CString(item->Acct), CString(item->BoGroupId));
}

void CBaseCache::FillAccountListReply(CAcctRplyMsg& reply) const
{
    reply.AcctItems.RemoveAll();
    // The reply gets copies, so changing it leaves the filed records alone. The accounts come in
    // map order, not in the order the server listed them.
    qel::cache::EachValue(m_mapAccounts, [&](const CAcctItem& record) { reply.AcctItems.Add(new CAcctItem(record)); });
}

// Moves the record to the retired list instead of deleting it, because risk items and windows may
// still point to it. From then on FindAccount no longer finds the account; an unknown account is
// ignored.
void CBaseCache::RetireAccount(const CString& account)
{
    if (CAcctItem* record = FindAccount(account)) {
        m_mapAccounts.RemoveKey(account);
        m_listRetiredAccounts.AddTail(record);
    }
}

namespace {

using PositionSet = std::unordered_set<const CPositionItemEx*>;

void Forget(CList<CPositionItemEx*, CPositionItemEx*>& list, const PositionSet& gone)
{
    for (POSITION at = list.GetHeadPosition(); at != nullptr;) {
        // GetNext moves `at` on before the removal, so the loop never continues from a node that
        // RemoveAt has just freed.
        const POSITION here = at;
        if (gone.count(list.GetNext(at)) != 0)
            list.RemoveAt(here);
    }
}

// Takes every position of `gone` out of the lists of the map's items.
void ForgetPositions(CBaseCache::CStringMap<CItemInfo>& map, const PositionSet& gone)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        map.GetNextAssoc(pos, key, item);
        if (item != nullptr)
            Forget(item->Positions, gone);
    }
}

// The same for maps that hold position lists directly. A list that becomes empty stays filed under
// its key.
void ForgetPositions(CBaseCache::CListMap<CPositionItemEx>& map, const PositionSet& gone)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        CBaseCache::CPtrList<CPositionItemEx>* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        if (list != nullptr)
            Forget(*list, gone);
    }
}

} // namespace

// Returns the account's existing item or files a new one. Either way the account link and the
// fields taken from it are refreshed, so a repeated call is also the way to pick up a record filed
// later.
CItemInfo* CBaseCache::AddAccountRiskItem(const CString& account)
{
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(account, item) || item == nullptr) {
        item = new CItemInfo;
        item->Acct = account;
        m_mapItemInfo.SetAt(account, item);
    }
    item->Account = FindAccount(account);
    item->SyncAccountFields();
    return item;
}

// Unhooks the item from everything else in the cache that refers to it or its positions before
// retiring it. True means the key was filed, even with a null item; false means there was nothing
// to delete.
bool CBaseCache::DeleteAccountRiskItem(const CString& account)
{
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(account, item))
        return false;
    m_mapItemInfo.RemoveKey(account);
    if (item == nullptr)
        return true;
    // With the pointers in a set, each list entry below costs one hash lookup instead of a search
    // through the account's positions.
    PositionSet gone;
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;)
        gone.insert(item->Positions.GetNext(pos));
    ForgetPositions(m_mapGroupItemInfo, gone);
    ForgetPositions(m_mapUnderlyingItemInfo, gone);
    ForgetPositions(m_mapSymbolItemInfo, gone);
    ForgetPositions(m_mapPositionsAwaitingQuote, gone);
    // Goes through the whole queue, because QueueChangedMaxValues may have queued the same item
    // more than once. An entry left behind would still be reported to the server for the deleted
    // account.
    for (POSITION pos = m_listMaxValuesPending.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (m_listMaxValuesPending.GetNext(pos) == item)
            m_listMaxValuesPending.RemoveAt(here);
    }
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;)
        if (CPositionItemEx* position = item->Positions.GetNext(pos))
            position->ClearTotals();
    // The item is kept rather than deleted here, so a pointer to it that is still held elsewhere
    // does not dangle.
    m_retiredItemInfo.emplace_back(item);
    return true;
}

void CBaseCache::UpdateRiskItemList(CAcctMaintRqstMsg& update)
{
    const CString account(update.Acct);
    if (update.Action == 'A' || update.Action == 'C') {
        CPtrList<CRiskItem>* list = ListOf(m_mapRiskItemLists, account, true);
        // A message without risk items leaves the existing settings alone, unless NoRisk says that
        // the account is to have none; then the list is emptied.
        if (!update.RiskItems.IsEmpty() || update.NoRisk) {
            qel::cache::DeleteElements(*list);
            for (const auto& item : update.RiskItems)
                list->AddTail(new CRiskItem(*item));
            // The list holds copies and the message loses its items, so a caller that still needs
            // them must read them before this call.
            update.RiskItems.RemoveAll();
        }
    } else if (update.Action == 'D') {
        DropList(m_mapRiskItemLists, account);
    }
}

void CBaseCache::UpdateMarginTiers(CAcctMaintRqstMsg& update)
{
    const CString account(update.Acct);
    if (update.Action == 'A' || update.Action == 'C') {
        CPtrList<CMarginTierItem>* buy = ListOf(m_mapMarginTiersBuy, account, true);
        CPtrList<CMarginTierItem>* sell = ListOf(m_mapMarginTiersSell, account, true);
        // Unlike the risk items, both tier lists are replaced each time: a message without tiers
        // leaves the account with none. The tiers keep the message's order, on which
        // FindMarginTier depends.
        qel::cache::DeleteElements(*buy);
        qel::cache::DeleteElements(*sell);
        for (const auto& tier : update.MarginTierItems)
            (tier->Side == 'B' ? buy : sell)->AddTail(new CMarginTierItem(*tier));
        update.MarginTierItems.RemoveAll();
    } else if (update.Action == 'D') {
        DropList(m_mapMarginTiersBuy, account);
        DropList(m_mapMarginTiersSell, account);
    }
}

void CBaseCache::UpdateVopPartList(CVopNewsMaintRqstMsg& update)
{
    const CString name(update.NewsName);
    CPtrList<CVopPartItem>* list = ListOf(m_mapVopPartLists, name, true);
    qel::cache::DeleteElements(*list);
    if (update.Action == 'D') {
        m_mapVopPartLists.RemoveKey(name);
        delete list;
        return;
    }
    for (const auto& part : update.Parts)
        list->AddTail(part.get());
    // The list took the parts' pointers themselves, not copies, so the message has to give up
    // ownership or the parts would be deleted twice.
    update.Parts.ReleaseAll();
}

// Uses only the message's first risk item and leaves the message unchanged. A setting already
// filed for the product is overwritten in place, so pointers to it stay good; otherwise a copy is
// appended. Null when the message brings no setting.
CRiskItem* CBaseCache::UpdateRiskItem(const CAcctMaintRqstMsg& update)
{
    const CRiskItem* setting = update.RiskItems.IsEmpty() ? nullptr : update.RiskItems.At(0);
    if (setting == nullptr)
        return nullptr;
    CPtrList<CRiskItem>* list = ListOf(m_mapRiskItemLists, CString(update.Acct), true);
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        CRiskItem* item = list->GetNext(pos);
        if (item != nullptr && item->Product == setting->Product) {
            *item = *setting;
            return item;
        }
    }
    auto* item = new CRiskItem(*setting);
    list->AddTail(item);
    return item;
}

// Looks in three passes, from the most specific to the least: the symbol itself, a "*" pattern for
// its ending, then the plain "*". A later pass runs only if the earlier ones found nothing, so an
// exact setting wins wherever it stands in the list.
CRiskItem* CBaseCache::FindAcctSymbolSetting(const CStringA& symbol, const CString& account, char instrument,
                                             bool exactOnly) const
{
    CPtrList<CRiskItem>* list = nullptr;
    if (!m_mapRiskItemLists.Lookup(account, list) || list == nullptr)
        return nullptr;
    auto first = [&](auto matches) -> CRiskItem* {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            CRiskItem* item = list->GetNext(pos);
            if (item != nullptr && item->Type == instrument && matches(item->Product))
                return item;
        }
        return nullptr;
    };
    if (CRiskItem* exact = first([&](const CStringA& product) { return product == symbol; }))
        return exact;
    if (exactOnly)
        return nullptr;
    if (CRiskItem* suffix = first([&](const CStringA& product) {
            // The length test keeps the plain "*" out of this pass; its empty tail would match
            // each symbol and could beat a real suffix.
            if (product.GetLength() < 2 || product[0] != '*')
                return false;
            const CStringA tail = product.Mid(1);
            // For "ABC.TO" the product "*.TO" has the tail ".TO", equal to the symbol's last three
            // characters. Among several fitting suffixes the first in the list wins, not the
            // longest.
            return symbol.GetLength() < tail.GetLength() ? symbol == tail : symbol.Right(tail.GetLength()) == tail;
        }))
        return suffix;
    return first([](const CStringA& product) { return product == "*"; });
}

CRiskItem* CBaseCache::FindAcctSymbolSettingForOrder(const COrderMsg& order, bool exactOnly) const
{
    return FindAcctSymbolSetting(order.Sym, CString(order.Acct), order.Instrument, exactOnly);
}

CMarginTierItem* CBaseCache::FindMarginTier(char instrument, const CString& account, double price, char side) const
{
    if (const CAcctItem* record = FindAccount(account)) {
        if (instrument == 'O' && IsMarginFlaggedEquityAccount(record))
            return nullptr;
        // With a threshold of 25000, a base value of 20000 gets no tier, while 25000 does. An
        // account without a record skips both tests.
        if ((record->Flags4 & TierThreshold) != 0 && record->MarginTierThreshold > GetAccountBaseValue(*record) + Tolerance)
            return nullptr;
    }
    const bool buying = side == 'B' || side == 'C' || side == 'M';
    CPtrList<CMarginTierItem>* list = nullptr;
    if (!(buying ? m_mapMarginTiersBuy : m_mapMarginTiersSell).Lookup(account, list) || list == nullptr)
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        CMarginTierItem* tier = list->GetNext(pos);
        // The first fitting tier wins, so the list must run from the highest floor down. With
        // floors 5 and 0 in that order, a price of 6 gets the first and 3 the second; with 0 in
        // front, the tier at 5 would never be reached.
        if (tier != nullptr && tier->Instrument == instrument && tier->FloorPrice <= price + Tolerance)
            return tier;
    }
    return nullptr;
}

// Queues an item once any of its maxima has risen by more than 1 since it was last queued: from
// 100, 101 is not enough but 101.5 is. All four reported values move together at queueing time,
// not when the message is sent.
void CBaseCache::QueueChangedMaxValues()
{
    qel::cache::EachValue(m_mapItemInfo, [&](CItemInfo& item) {
        if (item.MaxRealPl > item.ReportedMaxRealPl + 1 || item.MaxTotalPl > item.ReportedMaxTotalPl + 1
            || item.MaxDailyPl > item.ReportedMaxDailyPl + 1 || item.MaxBpUsed > item.ReportedMaxBpUsed + 1) {
            item.ReportedMaxRealPl = item.MaxRealPl;
            item.ReportedMaxTotalPl = item.MaxTotalPl;
            item.ReportedMaxDailyPl = item.MaxDailyPl;
            item.ReportedMaxBpUsed = item.MaxBpUsed;
            m_listMaxValuesPending.AddTail(&item);
        }
    });
}

bool CBaseCache::SendAcctMaxValuesUpdates(bool force)
{
    int sent = 0;
    // At most three messages go out per call unless forced, so five pending items take two calls.
    // Null entries do not count towards the three.
    while (!m_listMaxValuesPending.IsEmpty() && (force || sent < 3)) {
        CItemInfo* item = m_listMaxValuesPending.RemoveHead();
        if (item == nullptr)
            continue;
        CAcctMaintRqstMsg request;
        request.MsgVersion = CAcctMaintRqstMsg::Version;
        request.Action = 'C';
        request.Acct = CStringA(item->Acct);
        request.Instrument = item->Account != nullptr ? item->Account->Instrument : 'E';
        // The values are read when sending, so they may be higher than those that caused the item
        // to be queued.
        request.MaxRealPl = item->MaxRealPl;
        request.MaxTotalPl = item->MaxTotalPl;
        request.MaxDailyPl = item->MaxDailyPl;
        request.MaxBpUsed = item->MaxBpUsed;
        request.UpdateFields = MaxValuesField;
        char tracking[256];
        // Keeps the decimal point in the "%.2lf" figures whatever the user's locale.
        const CCLocaleScope c;
        std::snprintf(tracking, sizeof tracking, "AcctMaintRqstMsg(MaxValues update),%s,R:%.2lf,T:%.2lf,D:%.2lf,BP:%.2lf",
                      request.Acct.GetString(), item->MaxRealPl, item->MaxTotalPl, item->MaxDailyPl, item->MaxBpUsed);
        request.Tracking = tracking;
        request.OriginPid = CStringA(OriginPid);
        if (StampServerOrigin)
            StampServerOrigin(request);
        if (SendToServer)
            SendToServer(request);
        ++sent;
    }
    // Returns the caller's own flag, not whether anything was sent.
    return force;
}
