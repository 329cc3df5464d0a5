// Master groups: their file, their members (the account risk items that
// match a group's kind and names) and their risk totals.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Manager/core/cache/FlatIndex.h"
#include "FrontEnd/Manager/core/cache/MapValues.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Time.h"

#include <cstdint>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

using namespace qel::tagged;

namespace {

constexpr LPCTSTR SharedFile = _T(".\\$QelMasterGroups.dat");
constexpr int MaxLine = 65536;

// Amounts are kept to two decimals, so a value read back from the file may differ slightly from
// the one in memory.
void AppendAmount(CString& out, int tag, double value)
{
    char buffer[400];
    FormatDouble(buffer, value != 0 ? value + 1e-15 : value, 2, 'f');
    out.AppendFormat(L"%d=%s~", tag, qel::AnsiToWide(buffer).GetString());
}

// The local day as eight digits, the form that follows "~" in the file and that loading compares
// against.
CString Today() { return CTime::GetCurrentTime().Format(_T("%Y%m%d")); }

// The percentage of a maximum of its limit, after the maximum is raised to
// what is used now; 0 without a limit.
void RaiseAndRate(double used, double& maximum, double limit, double& percentage)
{
    // The percentage describes the peak, not the present: with 800 used, a maximum of 1200 and a
    // limit of 2000 it is 60, not 40.
    if (used > maximum)
        maximum = used;
    percentage = limit != 0 ? maximum / limit * 100 : 0;
}

} // namespace

void CMasterGroup::Clear()
{
    Name.Empty();
    Flag = 1;
    Kind = 0;
    TotalQty = 0;
    BuyingPower = BpUsed = Real = MaxBpUsed = PctBpUsed = Balance = DailyPl = TotalExp = 0;
    UnrealRisk = RealRisk = TotalRisk = 0;
    UnrealUsed = MaxUnrealUsed = PctUnrealUsed = RealUsed = MaxRealUsed = PctRealUsed = 0;
    TotalUsed = MaxTotalUsed = PctTotalUsed = 0;
    MemberNames.RemoveAll();
    // Drops the pointers only; the risk items belong to the cache.
    MemberItems.RemoveAll();
}

// The sums and amounts in use are left out because they are worked out again after loading.
// Members are written by name, as item pointers mean nothing in a file.
CString CMasterGroup::Encode() const
{
    CString text;
    AppendText(text, 1, Name);
    AppendInt(text, 8, Kind);
    AppendAmount(text, 2, BuyingPower);
    AppendAmount(text, 5, UnrealRisk);
    AppendAmount(text, 6, RealRisk);
    AppendAmount(text, 7, TotalRisk);
    AppendAmount(text, 3, MaxBpUsed);
    AppendAmount(text, 9, MaxUnrealUsed);
    AppendAmount(text, 10, MaxRealUsed);
    AppendAmount(text, 11, MaxTotalUsed);
    for (POSITION at = MemberNames.GetHeadPosition(); at != nullptr;)
        text.AppendFormat(L"%d=%s~", 4, MemberNames.GetNext(at).GetString());
    return text;
}

bool CMasterGroup::Decode(const wchar_t* text)
{
    // Fields whose tag is absent keep their value and tag 4 appends, so the line should be decoded
    // into a new or cleared group. Unknown tags are passed over.
    return ForEachField(text, [this](int tag, const CString& value) {
        switch (tag) {
        case 1: Name = value; break;
        case 8: Kind = ReadInt(value); break;
        case 2: BuyingPower = ReadDouble(value); break;
        case 5: UnrealRisk = ReadDouble(value); break;
        case 6: RealRisk = ReadDouble(value); break;
        case 7: TotalRisk = ReadDouble(value); break;
        case 3: MaxBpUsed = ReadDouble(value); break;
        case 9: MaxUnrealUsed = ReadDouble(value); break;
        case 10: MaxRealUsed = ReadDouble(value); break;
        case 11: MaxTotalUsed = ReadDouble(value); break;
        case 4: MemberNames.AddTail(value); break;
        default: break;
        }
    });
}

void ComputeMasterGroupTotals(CMasterGroup& group)
{
    // Sums the members' figures anew, but takes UnrealUsed, RealUsed and TotalUsed as
    // RecalcMasterGroupExposure left them, so that has to run first when they must be current. The
    // maxima are only raised here, never lowered.
    group.TotalQty = 0;
    group.Real = group.Balance = group.DailyPl = group.TotalExp = group.BpUsed = 0;
    group.PctBpUsed = group.PctUnrealUsed = group.PctRealUsed = group.PctTotalUsed = 0;
    for (POSITION at = group.MemberItems.GetHeadPosition(); at != nullptr;) {
        // Not tested for null: AttachMasterGroupMembers adds only items that have an account. The
        // pointers must be detached before the items are deleted.
        const CItemInfo* item = group.MemberItems.GetNext(at);
        group.TotalQty += item->TotalQty;
        group.Real += item->RealPl;
        group.Balance += item->Balance;
        group.DailyPl += item->DailyPl;
        group.TotalExp += item->TotalExposure;
        group.BpUsed += item->BpUsed;
    }
    // Unlike the three risk percentages, this one is of the present use: 500 used of 2000 gives 25
    // even if the day's maximum is 900.
    if (group.BuyingPower != 0)
        group.PctBpUsed = group.BpUsed / group.BuyingPower * 100;
    if (group.BpUsed > group.MaxBpUsed)
        group.MaxBpUsed = group.BpUsed;
    RaiseAndRate(group.UnrealUsed, group.MaxUnrealUsed, group.UnrealRisk, group.PctUnrealUsed);
    RaiseAndRate(group.RealUsed, group.MaxRealUsed, group.RealRisk, group.PctRealUsed);
    RaiseAndRate(group.TotalUsed, group.MaxTotalUsed, group.TotalRisk, group.PctTotalUsed);
}

CString CBaseCache::GetMasterGroupsPath()
{
    // Only a named instance in multi-instance mode has a file of its own.
    if (!MultiInstance || InstanceName.IsEmpty())
        return SharedFile;
    // The name as a file name of the working folder; the default label of
    // an instance ("CS,host,port") stays as it is.
    const CString name = FileSafeLabel(InstanceName);
    if (name.IsEmpty()) {
        if (LogLine)
            LogLine(_T("Master groups: instance name not usable in a file name, the shared file is used"));
        return SharedFile;
    }
    CString path;
    path.Format(_T(".\\$QelMasterGroups_%s.dat"), name.GetString());
    // A new instance starts with a copy of the shared groups. TRUE makes the copy fail if the
    // target exists, so a file created since the test is not overwritten. Loading and saving both
    // pass here, so either can trigger the copy.
    if (!PathFileExists(path) && PathFileExists(SharedFile))
        CopyFile(SharedFile, path, TRUE);
    return path;
}

void CBaseCache::LoadMasterGroups()
{
    // Set before the read, so that a start without a file counts as loaded with no groups, and a
    // group defined later can be saved.
    MasterGroupsLoaded = true;
    ClearMasterGroups();
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(GetMasterGroupsPath(), lines, MaxLine))
        return;
    // Stays false until a "~" line with today's date is met; group lines read before that lose
    // their maxima, which hold for one day only.
    bool today = false;
    for (const CString& line : lines) {
        if (line.IsEmpty())
            continue;
        if (line[0] == L'~') {
            today = line.Mid(1) == Today();
            continue;
        }
        auto* group = new CMasterGroup;
        // A line that breaks off keeps the fields read before the break; one
        // without a name is no group.
        group->Decode(line);
        if (group->Name.IsEmpty()) {
            delete group;
            continue;
        }
        if (!today)
            group->ResetMaxima();
        CMasterGroup* old = nullptr;
        // When a name occurs twice the later line wins. The earlier group has to be deleted here,
        // because SetAt would overwrite the last pointer to it.
        if (m_mapMasterGroups.Lookup(group->Name, old))
            delete old;
        m_mapMasterGroups.SetAt(group->Name, group);
        // Finds only the risk items present now; RebuildMasterGroupMembers can attach those that
        // come later.
        AttachMasterGroupMembers(*group);
    }
    // Runs before the totals, which raise the maxima from the amounts filled in here. One pass
    // serves all the groups, so it stands outside the loop over the lines.
    RecalcMasterGroupExposure(true, true);
    // The windows hear of the groups once, from the loaded hook.
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        ComputeMasterGroupTotals(*group);
    }
    if (MasterGroupsLoadedHook)
        MasterGroupsLoadedHook();
}

void CBaseCache::SaveMasterGroups()
{
    // Without this test, a save before the first load or after an unload would write a file
    // without groups over the stored ones.
    if (!MasterGroupsLoaded)
        return;
    // The date goes first because loading applies it to the group lines after it.
    std::vector<CString> lines{_T("~") + Today()};
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        lines.push_back(group->Encode());
    }
    const CString path = GetMasterGroupsPath();
    // Written through a temporary file: a failed write keeps the old one.
    if (!WriteUnicodeTextLines(path, lines) && ReportGroupsFileUnwritable)
        ReportGroupsFileUnwritable(path);
}

void CBaseCache::SetMasterGroup(const CString& name, const CStringList& members, int kind, double buyingPower,
                                double unrealRisk, double realRisk, double totalRisk)
{
    CMasterGroup* group = nullptr;
    // An existing group is changed in place, so pointers to it remain valid. Clear also drops its
    // maxima: an edited group starts the day's maxima afresh.
    if (!m_mapMasterGroups.Lookup(name, group) || group == nullptr) {
        group = new CMasterGroup;
        m_mapMasterGroups.SetAt(name, group);
    }
    group->Clear();
    group->Name = name;
    group->Kind = kind;
    group->BuyingPower = buyingPower;
    group->UnrealRisk = unrealRisk;
    group->RealRisk = realRisk;
    group->TotalRisk = totalRisk;
    for (POSITION at = members.GetHeadPosition(); at != nullptr;)
        group->MemberNames.AddTail(members.GetNext(at));
    // The order matters: the exposure is added up over the attached members, the totals use the
    // exposure, and the event goes out once the figures stand. The exposure pass covers all
    // groups, the totals only this one.
    AttachMasterGroupMembers(*group);
    RecalcMasterGroupExposure(true, true);
    ComputeMasterGroupTotals(*group);
    if (MasterGroupEvent)
        MasterGroupEvent(*group, 65);
    SaveMasterGroups();
}

void CBaseCache::DeleteMasterGroup(const CString& name)
{
    CMasterGroup* group = nullptr;
    if (!m_mapMasterGroups.Lookup(name, group) || group == nullptr)
        return;
    // Out of the map before the hooks run, so that a hook looking up the name no longer finds it.
    // The object itself lives until both hooks have returned, and they must not keep the pointer.
    m_mapMasterGroups.RemoveKey(name);
    group->MemberItems.RemoveAll();
    if (MasterGroupEvent)
        MasterGroupEvent(*group, 68);
    if (MasterGroupGone)
        MasterGroupGone(*group);
    delete group;
    SaveMasterGroups();
}

void CBaseCache::DeleteAllMasterGroups()
{
    ClearMasterGroups();
    // Written as one deletion is: the groups do not come back at the next start.
    SaveMasterGroups();
}

void CBaseCache::UnloadMasterGroups()
{
    // Saving has to come first, while the map is still full and the loaded flag set. Clearing the
    // flag last then blocks further saves until the next load.
    SaveMasterGroups();
    ClearMasterGroups();
    MasterGroupsLoaded = false;
}

void CBaseCache::DetachMasterGroupMembers()
{
    // For use before the risk items are deleted, since the groups hold plain pointers to them.
    // MemberNames stay, so that RebuildMasterGroupMembers can find the members again.
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        group->MemberItems.RemoveAll();
    }
}

void CBaseCache::RebuildMasterGroupMembers()
{
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        // Attaching only appends, so without this each member already listed would be counted
        // twice.
        group->MemberItems.RemoveAll();
        AttachMasterGroupMembers(*group);
        // The amounts in use are not recalculated here; changed members show in them after the
        // next RecalcMasterGroupExposure.
        ComputeMasterGroupTotals(*group);
        if (MasterGroupEvent)
            MasterGroupEvent(*group, 65);
    }
}

void CBaseCache::AttachMasterGroupMembers(CMasterGroup& group)
{
    // Kind can come from a file as any number; outside the known kinds the group simply gets no
    // members.
    if (group.Kind < CMasterGroup::ByGroupId || group.Kind > CMasterGroup::ByAccount)
        return;
    for (POSITION at = m_mapItemInfo.GetStartPosition(); at != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        m_mapItemInfo.GetNextAssoc(at, key, item);
        const CAcctItem* acct = item != nullptr ? item->Account : nullptr;
        if (acct == nullptr)
            continue;
        // One group id can bring in many accounts, while a group by account compares the map's key
        // and gets at most one item per name.
        const CString name = group.Kind == CMasterGroup::ByGroupId     ? CString(acct->GroupId)
                             : group.Kind == CMasterGroup::ByBoGroupId ? CString(acct->BoGroupId)
                                                                       : key;
        if (group.MemberNames.Find(name) != nullptr)
            group.MemberItems.AddTail(item);
    }
}

namespace {

// One member account of the groups: the groups it belongs to, each once,
// and what its trades and open orders add up to in this pass.
struct MemberAccount {
    std::vector<CMasterGroup*> groups;
    double real = 0;
    double unreal = 0;
};

} // namespace

void CBaseCache::RecalcMasterGroupExposure(bool fromTrades, bool fromOrders)
{
    // Account -> its groups: a trade or an order costs one look-up and one
    // addition, and each account's sum goes to its groups at the end.
    std::size_t memberCount = 0;
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        // TotalUsed is rebuilt at the end in any case. Of the other two only the one about to be
        // walked is zeroed; the one left out keeps its earlier amount and still counts in the
        // total.
        group->TotalUsed = 0;
        if (fromTrades)
            group->RealUsed = 0;
        if (fromOrders)
            group->UnrealUsed = 0;
        memberCount += static_cast<std::size_t>(group->MemberItems.GetCount());
    }
    // Open addressing with bits of each hash in its slot: a trade's look-up
    // mostly compares no key but its own.
    CFlatIndex<std::string, MemberAccount, qel::net::KeyHash> accounts;
    accounts.Reserve(memberCount);
    // The members' items lie apart in memory, and each one's account name
    // apart from the item: the items are listed first, from the groups'
    // lists alone, then each item and then its name are asked for a few
    // members before they are read.
    std::vector<std::pair<CMasterGroup*, const CItemInfo*>> members;
    members.reserve(memberCount);
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        for (POSITION m = group->MemberItems.GetHeadPosition(); m != nullptr;)
            members.emplace_back(group, group->MemberItems.GetNext(m));
    }
    constexpr std::size_t itemAhead = 16, nameAhead = 8;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // An item is asked for 16 members ahead and its name only 8 ahead, because reaching the
        // name means reading the item, which has had 8 steps to arrive.
        if (i + itemAhead < members.size())
            __builtin_prefetch(&members[i + itemAhead].second->Acct);
        if (i + nameAhead < members.size())
            __builtin_prefetch(members[i + nameAhead].second->Acct.GetString());
        const auto& [group, item] = members[i];
        const CString& acct = item->Acct;
        // Trades and orders carry the account as narrow text, so the name is converted once per
        // member here and not once per look-up.
        std::string name = qel::detail::WideToAnsiString(acct.GetString(), static_cast<std::size_t>(acct.GetLength()));
        std::vector<CMasterGroup*>& groups = accounts.TryEmplace(std::move(name), MemberAccount()).first->second.groups;
        // Members are listed group by group, so if this account already has this group, it is the
        // last entry. Comparing with back() is therefore enough to keep an account's sum from
        // reaching a group twice.
        if (groups.empty() || groups.back() != group)
            groups.push_back(group);
    }
    auto find = [&](const CStringA& acct) { return accounts.Find(acct.Std()); };
    // Without the hook amounts are added unconverted, at a rate of 1.
    auto rateOf = [this](const CStringA& sym, char instrument, const CStringA& acct, const CStringA& currency) {
        return SymbolFxRate ? SymbolFxRate(sym, instrument, acct, currency) : 1.0;
    };
    if (fromTrades && !accounts.Empty()) {
        // The letters must stay in the order of the m_mapTrades array, as kinds[i] is what the
        // rate hook is given for map i.
        static constexpr char kinds[] = {'E', 'F', 'O', 'X'};
        std::vector<CTradeUpdateItem*> trades;
        for (int i = 0; i < 4; ++i) {
            GatherValues(m_mapTrades[i], trades);
            // The records lie apart in memory: asking for the account and
            // the price a few trades ahead keeps the walk from waiting on
            // each record.
            constexpr std::size_t ahead = 8;
            for (std::size_t t = 0; t < trades.size(); ++t) {
                if (t + ahead < trades.size()) {
                    __builtin_prefetch(&trades[t + ahead]->Acct);
                    __builtin_prefetch(&trades[t + ahead]->ExecPrice);
                }
                const CTradeUpdateItem* trade = trades[t];
                // Trades of accounts in no group are skipped. A quantity of 300 at 20 with a rate
                // of 1.5 adds 9000; the trade's side is not looked at.
                if (MemberAccount* member = find(trade->Acct))
                    member->real +=
                        trade->Qty * trade->ExecPrice * rateOf(trade->Sym, kinds[i], trade->Acct, trade->Currency);
            }
        }
    }
    if (fromOrders && !accounts.Empty()) {
        static constexpr char kinds[] = {'E', 'F', 'O', 'X', 'B'};
        for (int i = 0; i < 5; ++i) {
            // Walked by value in place: nothing is asked for ahead here.
            m_mapOpenOrders[i].ForEachValue([&](const COrderUpdateItem* order) {
                if (MemberAccount* member = order != nullptr ? find(order->Acct) : nullptr) {
                    // An order for which no price is found gets 0 and adds nothing, though it is
                    // still open.
                    const double price = GetOrderRiskPrice(*order);
                    member->unreal += order->LvsQty * price * rateOf(order->Sym, kinds[i], order->Acct, order->Currency);
                }
            });
        }
    }
    // A sum whose source was not walked is 0 here, so adding it leaves the group's kept amount
    // unchanged. An account in two groups adds its full sum to both.
    for (const auto& [name, member] : accounts) {
        for (CMasterGroup* group : member.groups) {
            group->RealUsed += member.real;
            group->UnrealUsed += member.unreal;
        }
    }
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        group->TotalUsed = group->UnrealUsed + group->RealUsed;
    }
}

double CBaseCache::GetOrderRiskPrice(const COrderUpdateItem& order) const
{
    // The limit is taken as it stands, without the comparison to the bid or ask that the margin
    // price makes.
    if (order.LmtPrice > 0)
        return order.LmtPrice;
    if (order.StpPrice > 0)
        return order.StpPrice;
    // A market order is valued at what it would trade at now.
    CQuoteInfo* quote = nullptr;
    // An order with instrument 0 is looked up as 'E'. A missing quote is not asked for here; the
    // order counts as 0 until the record is there.
    if (!m_mapQuoteInfo.Lookup(MakeSymbolKey(order.Sym, order.Instrument != 0 ? order.Instrument : 'E'), quote)
        || quote == nullptr)
        return 0;
    const bool buy = order.Side == 'B' || order.Side == 'C' || order.Side == 'M';
    const double side = buy ? quote->AskPrice : quote->BidPrice;
    // NoAsk marks an absent ask and must not be used as a price. A buy with that marker and a last
    // of 12.50 is valued at 12.50.
    if (side > 0 && !(buy && side == CQuoteInfo::NoAsk))
        return side;
    return quote->LastPrice > 0 ? quote->LastPrice : 0;
}

void CBaseCache::RecalcMasterGroups(const CString& memberName)
{
    for (POSITION at = m_mapMasterGroups.GetStartPosition(); at != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(at, key, group);
        // An empty name recomputes every group. Otherwise the name is compared with the group's
        // own list, so an account id does not reach a group that lists group ids.
        if (memberName.IsEmpty() || group->MemberNames.Find(memberName) != nullptr) {
            // Refreshes the sums and percentages only; the amounts in use remain those of the last
            // exposure pass.
            ComputeMasterGroupTotals(*group);
            // Recomputed: the windows hear of it as of any change.
            if (MasterGroupEvent)
                MasterGroupEvent(*group, 65);
        }
    }
}
