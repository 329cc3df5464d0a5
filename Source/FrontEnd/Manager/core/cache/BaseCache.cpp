/*
 * Sets up and tears down the client's data cache, and holds its small lookup and update operations
 * for tick sizes, algo defaults, order FIX texts, market status and quote context. The constructor
 * sizes the hash tables, reads the ini settings, then loads the reference tables. Containers that
 * own their records free them through DeleteValues, DeleteElements or DeleteLists, while views and
 * waiting lists drop their pointers and leave the objects to the owner. Quote records reach the
 * cache through CContext, which forwards to optional hooks and falls back to a plain answer when a
 * hook is empty. The destructor saves first, silences the window hooks, then runs the clears.
 */
#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"

#include <ctime>

namespace {

using qel::cache::DeleteElements;
using qel::cache::DeleteValues;

// A map of lists: the elements of each list (unless they belong to others),
// then the list.
template <bool Elements, class K, class AK, class V, class AV> void DeleteLists(CMap<K, AK, V, AV>& map)
{
    // The map still holds pointers to deleted lists until the RemoveAll at the end. That works
    // because GetNextAssoc has already moved on and nothing reads a value twice.
    POSITION pos = map.GetStartPosition();
    while (pos) {
        K key{};
        V list{};
        map.GetNextAssoc(pos, key, list);
        // Decided at compile time: with Elements false the delete is not even instantiated, so a
        // type that the lists merely point to needs no full definition here.
        if constexpr (Elements)
            DeleteElements(*list);
        delete list;
    }
    map.RemoveAll();
}

// A map of risk items that only point to positions.
template <class Map> void DeleteViewItems(Map& map)
{
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        CItemInfo* item = nullptr;
        map.GetNextAssoc(pos, key, item);
        // Emptied before the delete, so that the item's destruction cannot reach positions that
        // belong to an account's risk item.
        item->Positions.RemoveAll();
        delete item;
    }
    map.RemoveAll();
}

} // namespace

CBaseCache::CBaseCache()
{
    // Tables are sized while the maps are still empty, before the loads further down fill some of
    // them. As in MFC's CMap, FALSE leaves the allocation to the first insertion.
    m_mapMdxInfo.InitHashTable(3301, FALSE);
    m_mapRecentSendTimes.InitHashTable(127, FALSE);
    m_mapQuoteInfo.InitHashTable(20011, FALSE);
    m_mapQuoteSubscribed.InitHashTable(20011, FALSE);
    m_mapMissingQuoteRqst.InitHashTable(1201, FALSE);
    m_mapChartRplyInt.InitHashTable(331, FALSE);
    for (auto* map : {&m_mapSocketThreads})
        map->InitHashTable(127, FALSE);
    m_mapQuoteItemLists.InitHashTable(127, FALSE);
    m_mapChartItems.InitHashTable(127, FALSE);
    for (auto* map : {&m_mapChartWaiters1, &m_mapChartWaiters2, &m_mapChartWaiters3})
        map->InitHashTable(127, FALSE);
    for (auto* map : {&m_mapChartRply1, &m_mapChartRply2, &m_mapChartRply3})
        map->InitHashTable(127, FALSE);
    m_mapSymInfo.InitHashTable(1201, FALSE);
    m_mapSpreadInfo.InitHashTable(127, FALSE);
    m_mapSpreadSymbols.InitHashTable(127, FALSE);
    m_mapSwipeOrders.InitHashTable(127, FALSE);
    m_mapSwipeIdsBySymbol.InitHashTable(127, FALSE);
    m_mapStationLists.InitHashTable(127, FALSE);
    m_mapQuotedAccounts.InitHashTable(127, FALSE);
    m_mapLevelTwo.InitHashTable(127, FALSE);
    m_mapCommItems.InitHashTable(127, FALSE);
    m_mapItemInfo.InitHashTable(30011, FALSE);
    m_mapGroupItemInfo.InitHashTable(127, FALSE);
    m_mapSymbolItemInfo.InitHashTable(5003, FALSE);
    m_mapUnderlyingItemInfo.InitHashTable(5003, FALSE);
    m_mapMasterGroups.InitHashTable(127, FALSE);
    m_mapPositionsAwaitingQuote.InitHashTable(1201, FALSE);
    m_mapLogItems.InitHashTable(127, FALSE);
    // Index 0 is equities, which get a far larger table than the other instruments. Open orders
    // are a subset of the orders, hence the smaller sizes for them.
    m_mapOrders[0].InitHashTable(500009, FALSE);
    m_mapOpenOrders[0].InitHashTable(25013, FALSE);
    for (int i = 1; i < 5; ++i) {
        m_mapOrders[i].InitHashTable(25013, FALSE);
        m_mapOpenOrders[i].InitHashTable(1201, FALSE);
    }
    m_mapTrades[0].InitHashTable(500009, FALSE);
    // One index fewer than for orders: there is no trade map for 'B'.
    for (int i = 1; i < 4; ++i)
        m_mapTrades[i].InitHashTable(25013, FALSE);
    m_mapIntB.InitHashTable(5003, FALSE);
    m_mapCodeTexts.InitHashTable(12101, FALSE);
    m_mapPosRows.InitHashTable(5003, FALSE);
    m_mapTradeTexts.InitHashTable(1201, FALSE);
    m_mapSymCodes.InitHashTable(331, FALSE);
    m_mapQuoteExchange.InitHashTable(101, FALSE);
    m_mapFutSymTree.InitHashTable(1201, FALSE);
    m_mapFutSymText.InitHashTable(1201, FALSE);
    m_mapSymbolCurrency.InitHashTable(1201, FALSE);
    m_mapSymItems.InitHashTable(127, FALSE);
    m_mapRiskItemLists.InitHashTable(5003, FALSE);
    m_mapVopPartLists.InitHashTable(1201, FALSE);
    for (auto* map : {&m_mapLeveragedEtfs, &m_mapPmMarginSyms, &m_mapBoGroupMarginSyms})
        map->InitHashTable(331, FALSE);
    m_mapMarginTiersBuy.InitHashTable(5003, FALSE);
    m_mapMarginTiersSell.InitHashTable(5003, FALSE);
    m_mapServerIntRates.InitHashTable(127, FALSE);
    m_mapIntRates.InitHashTable(127, FALSE);
    m_mapTickSizes.InitHashTable(127, FALSE);
    m_mapAlgoStrats.InitHashTable(127, FALSE);
    m_mapOrderFix.InitHashTable(1201, FALSE);
    m_mapQuoteRqstPending.InitHashTable(20011, FALSE);

    LoadSettings();
    for (const wchar_t* currency : {L"USD", L"CAD", L"GBP", L"EUR", L"CHF", L"SEK", L"DKK", L"BRL", L"JPY", L"HKD", L"CNY"})
        m_mapCurrencies.SetAt(currency, L"");

    LoadSymCodes();
    LoadDefaultTickSizes();
    LoadSpreadSymbols();
    LoadBrokerCodes();
    LoadDefaultAlgoStrategies();
}

CBaseCache::~CBaseCache()
{
    // Dropped first, while the orders freed further down still exist.
    qel::cache::ForgetOrderSymbolIndex(*this);
    // The master groups file is written by the group risk code, which also
    // reads it; this destructor only saves what this run read or changed.
    if (m_bSymInfoTouched)
        SaveSymInfo();
    SaveMasterGroups(); // only once loaded: the day's maxima survive a restart
    // The windows the group events reach are gone before the cache.
    MasterGroupEvent = nullptr;
    // ClearMasterGroups tests its hooks before calling them, so with these empty it deletes the
    // groups without telling anyone.
    MasterGroupGone = nullptr;
    PosRowsClearing = nullptr;
    ClearTickSizes();
    ClearAlgoStrats();
    ClearOrderFix();

    m_mapFutSymText.RemoveAll();

    // ClearItemInfo frees the positions while symbol items, underlying items and waiting lists
    // still point to them. This order works because their clears discard pointers without reading
    // a position; a clear that looked at one would have to move ahead of ClearItemInfo.
    ClearGroupItemInfo();
    ClearItemInfo();
    ClearSymbolItemInfo();
    ClearUnderlyingItemInfo();
    ClearMasterGroups();
    ClearPositionsAwaitingQuote();

    // Accounts go after the risk items, which point to their account records.
    ClearAccounts();
    ClearPropDests();
    ClearLeveragedEtfs();
    ClearPmMarginSyms();
    ClearBoGroupMarginSyms();
    ClearListExchInfo();
    ClearCommItems();
    ClearStationConfigItems();
    ClearChartData();
    ClearQuoteItemLists();
    ClearQuoteInfo();
    ClearSymInfo();
    ClearChartItems();
    ClearSpreadInfo();
    ClearSwipeOrders();
    ClearSwipeIdLists();
    ClearStationLists();
    ClearMdxInfo();
    ClearSymItems();
    ClearRiskItemLists();
    ClearVopPartLists();
    ClearLevelTwo();

    ClearGroupRiskLogs();
    ClearMarginTiers();
    ClearRecentSendTimes();
    for (auto& trades : m_mapTrades)
        DeleteValues(trades);
    DeleteElements(m_listDeletedTrades);
    ClearPosRows();
    for (char instrument : {'E', 'F', 'O', 'X', 'B'})
        ClearOrders(instrument);
    ClearDeletedOrders();
    ClearLocateHeldOrders();
    ClearSwipeOrderMsgs();
    ClearRssChannels();
    ClearSocketThreadLists();
    // Both lists hold pointers only, so emptying them deletes no object.
    m_listMaxValuesPending.RemoveAll();
    m_listExeReportDlgs.RemoveAll();
}

bool CBaseCache::HasSymbolEntry(const CString& text) const
{
    CString unused;
    return m_mapSpreadSymbols.Lookup(text, unused) != FALSE;
}

// Also frees the accounts deleted by updates, which were kept because windows and risk items might
// still point to them. Those must have let go before this runs.
void CBaseCache::ClearAccounts()
{
    DeleteValues(m_mapAccounts);
    DeleteElements(m_listRetiredAccounts);
}
void CBaseCache::ClearPropDests() { DeleteElements(m_listPropDest); }
void CBaseCache::ClearListExchInfo() { DeleteValues(m_mapListExchInfo); }
void CBaseCache::ClearCommItems() { DeleteValues(m_mapCommItems); }

void CBaseCache::ClearStationConfigItems()
{
    if (!m_pStationConfigItems)
        return;
    DeleteElements(*m_pStationConfigItems);
    delete m_pStationConfigItems;
    // Back to null, so that a second clear returns at the top and does not delete the list again.
    m_pStationConfigItems = nullptr;
}

void CBaseCache::ClearChartData()
{
    // The waiting frames are windows and not the cache's to delete, so just their lists go; the
    // stored replies below are owned and are deleted.
    for (auto* waiters : {&m_mapChartWaiters1, &m_mapChartWaiters2, &m_mapChartWaiters3})
        DeleteLists<false>(*waiters);
    for (auto* replies : {&m_mapChartRply1, &m_mapChartRply2, &m_mapChartRply3})
        DeleteValues(*replies);
    ChartSeries.Clear();
}

void CBaseCache::ClearQuoteItemLists() { DeleteLists<true>(m_mapQuoteItemLists); }

void CBaseCache::ClearQuoteInfo()
{
    DeleteValues(m_mapQuoteInfo);
    // The subscription marks go with the records; otherwise a symbol would still count as
    // subscribed with no record behind it.
    m_mapQuoteSubscribed.RemoveAll();
}

void CBaseCache::ClearSymInfo() { DeleteValues(m_mapSymInfo); }
void CBaseCache::ClearChartItems() { DeleteValues(m_mapChartItems); }
void CBaseCache::ClearSpreadInfo() { DeleteValues(m_mapSpreadInfo); }
void CBaseCache::ClearSwipeOrders() { DeleteValues(m_mapSwipeOrders); }
void CBaseCache::ClearSwipeIdLists() { DeleteValues(m_mapSwipeIdsBySymbol); }
void CBaseCache::ClearStationLists() { DeleteValues(m_mapStationLists); }
void CBaseCache::ClearLevelTwo() { DeleteValues(m_mapLevelTwo); }
void CBaseCache::ClearMdxInfo() { DeleteValues(m_mapMdxInfo); }
void CBaseCache::ClearSymItems() { DeleteValues(m_mapSymItems); }
void CBaseCache::ClearRiskItemLists() { DeleteLists<true>(m_mapRiskItemLists); }
void CBaseCache::ClearVopPartLists() { DeleteLists<true>(m_mapVopPartLists); }
void CBaseCache::ClearLeveragedEtfs() { DeleteValues(m_mapLeveragedEtfs); }
void CBaseCache::ClearPmMarginSyms() { DeleteValues(m_mapPmMarginSyms); }
void CBaseCache::ClearBoGroupMarginSyms() { DeleteValues(m_mapBoGroupMarginSyms); }

void CBaseCache::ClearMarginTiers()
{
    DeleteLists<true>(m_mapMarginTiersBuy);
    DeleteLists<true>(m_mapMarginTiersSell);
}

void CBaseCache::ClearGroupItemInfo() { DeleteViewItems(m_mapGroupItemInfo); }
void CBaseCache::ClearSymbolItemInfo() { DeleteViewItems(m_mapSymbolItemInfo); }
void CBaseCache::ClearUnderlyingItemInfo() { DeleteViewItems(m_mapUnderlyingItemInfo); }

void CBaseCache::ClearMasterGroups()
{
    // Out of the map before the windows hear of them: a window told that a
    // group goes may walk the groups that stay.
    std::vector<CMasterGroup*> groups;
    POSITION pos = m_mapMasterGroups.GetStartPosition();
    while (pos) {
        CString key;
        CMasterGroup* group = nullptr;
        m_mapMasterGroups.GetNextAssoc(pos, key, group);
        groups.push_back(group);
    }
    m_mapMasterGroups.RemoveAll();
    for (CMasterGroup* group : groups) {
        // Done before the hooks run, so a window told about the group finds it without members,
        // and deleting the group leaves the risk items alone.
        group->MemberItems.RemoveAll();
        if (MasterGroupEvent)
            MasterGroupEvent(*group, 68);
        if (MasterGroupGone)
            MasterGroupGone(*group);
        // Both hooks receive a reference to the group, so it has to stay alive until they return.
        // A window must not keep that reference.
        delete group;
    }
}

void CBaseCache::ClearItemInfo()
{
    m_listMaxValuesPending.RemoveAll(); // it points into the items
    DeleteValues(m_mapItemInfo);
    // Items of deleted accounts were kept for window rows that might still point to their
    // positions; this ends that grace period.
    m_retiredItemInfo.clear();
}

void CBaseCache::ClearTickSizes() { DeleteLists<true>(m_mapTickSizes); }
void CBaseCache::ClearAlgoStrats() { DeleteValues(m_mapAlgoStrats); }
void CBaseCache::ClearOrderFix() { DeleteValues(m_mapOrderFix); }
void CBaseCache::ClearPositionsAwaitingQuote() { DeleteLists<false>(m_mapPositionsAwaitingQuote); }
void CBaseCache::ClearSocketThreadLists() { DeleteLists<false>(m_mapSocketThreads); }

void CBaseCache::LoadSettings()
{
    auto flag = [](const wchar_t* section, const wchar_t* key, int fallback) {
        return static_cast<int>(GetPrivateProfileInt(section, key, fallback, GlobalIni));
    };
    // Fallbacks come from a fresh settings object, not from the current QuoteSettings. On a
    // repeated load, a key missing from the ini therefore returns to its default instead of
    // keeping the last value.
    const CQuoteSettings defaults;
    QuoteSettings.PrePostTrades = flag(L"General", L"PrePostTrades", defaults.PrePostTrades) != 0;
    QuoteSettings.L1OddLotTrades = flag(L"General", L"L1OddLotTrades", defaults.L1OddLotTrades) != 0;
    QuoteSettings.GreekModel = flag(L"General", L"GreekModel", defaults.GreekModel);
    QuoteSettings.BinomSteps = flag(L"General", L"BinomSteps", defaults.BinomSteps);
    QuoteSettings.VolType = flag(L"General", L"VolType", defaults.VolType);
    // Read as text because the integer reader would lose the fraction; a missing key gives "0".
    // The parser takes narrow text, hence the conversion.
    const CString volatility = GetPrivateProfileString(L"General", L"Volatility", L"0", GlobalIni);
    QuoteSettings.Volatility = ParseDouble(qel::WideToAnsi(volatility.GetString()).GetString());
    QtyPerSym = flag(L"OES-General", L"QtyPerSym", 0) != 0;
}

// ---------------------------------------------------------------------------
// Tick-size ladders

void CBaseCache::LoadDefaultTickSizes()
{
    struct Row {
        double upTo, tick;
    };
    // Rows must stand in rising order with the -1 row last, since FindTickSize takes the first row
    // that covers the price. With upTo as the upper limit, a price of 15 passes the rows for 0.25,
    // 0.5 and 10 and stops at the one for 20, giving a tick of 0.02.
    static constexpr Row hk[] = {{0.25, 0.001}, {0.5, 0.005}, {10, 0.01},   {20, 0.02},  {100, 0.05}, {200, 0.1},
                                 {500, 0.2},    {1000, 0.5},  {2000, 1.0},  {5000, 2.0}, {-1, 5.0}};
    static constexpr Row jp[] = {{1000, 0.1},      {5000, 0.5},     {10000, 1.0},    {50000, 5.0},
                                 {100000, 10.0},   {500000, 50.0},  {1000000, 100.0}, {5000000, 500.0},
                                 {10000000, 1000.0}, {50000000, 5000.0}, {-1, 10000.0}};
    // Without this, filing a market again would overwrite its list pointer and leak the old list.
    // It also removes ladders of any other market added since.
    ClearTickSizes();
    auto ladder = [this](const wchar_t* market, const auto& rows) {
        auto* list = new CPtrList<CTickSizeRow>;
        // Filed in the map before it is filled: from then on the map owns the list, and
        // ClearTickSizes frees it with its rows.
        m_mapTickSizes.SetAt(market, list);
        for (const Row& row : rows)
            AddTickSizeRow(*list, market, row.upTo, row.tick);
    };
    ladder(L"HK", hk);
    ladder(L"JP", jp);
}

// Appends without sorting, so the caller must add rows in the order in which they should be tried.
// The new row belongs to the list.
void CBaseCache::AddTickSizeRow(CPtrList<CTickSizeRow>& list, const CString& market, double upTo, double tick)
{
    list.AddTail(new CTickSizeRow(market, upTo, tick));
}

// Walks the market's ladder from its head and stops at the first row covering the price. The
// result is also false, with `tick` untouched, when the ladder exists but no row covers the price.
bool CBaseCache::FindTickSize(const CString& market, double price, double& tick) const
{
    CPtrList<CTickSizeRow>* list = nullptr;
    if (!m_mapTickSizes.Lookup(market, list))
        return false;
    POSITION pos = list->GetHeadPosition();
    while (pos) {
        const CTickSizeRow* row = list->GetNext(pos);
        if (row->Covers(price)) {
            tick = row->m_dTick;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Algo strategy defaults and order FIX records

void CBaseCache::AddAlgoStrategyDefault(const CString& broker, const CString& strategy, const CString& defaultText)
{
    const CString key = CAlgoStrat::StrategyKey(broker, strategy);
    // A saved ini value takes precedence over defaultText. The buffer holds 1023 characters and
    // the terminator, the limit SaveAlgoStrategyDefault checks against, so the two sizes must
    // change together.
    wchar_t buffer[1024] = {};
    ReadProfileValue(L"AlgoOE", key, defaultText, buffer, 1024, GlobalIni);
    auto* strat = new CAlgoStrat;
    strat->Decode(buffer);
    CAlgoStrat* old = nullptr;
    // Replacing the record invalidates any pointer that GetAlgoStrategy handed out earlier for
    // this pair.
    if (m_mapAlgoStrats.Lookup(key, old))
        delete old;
    m_mapAlgoStrats.SetAt(key, strat);
}

// Does not return null: an unknown pair gets a new record, filed at once. The map keeps ownership,
// so callers must not delete the result.
CAlgoStrat* CBaseCache::GetAlgoStrategy(const CString& broker, const CString& strategy)
{
    const CString key = CAlgoStrat::StrategyKey(broker, strategy);
    CAlgoStrat* strat = nullptr;
    if (!m_mapAlgoStrats.Lookup(key, strat)) {
        strat = new CAlgoStrat;
        m_mapAlgoStrats.SetAt(key, strat);
    }
    return strat;
}

bool CBaseCache::SaveAlgoStrategyDefault(const CString& broker, const CString& strategy)
{
    // For a pair not yet known this files a new record, so even a save that fails can add an entry
    // to the map.
    const CAlgoStrat& strat = *GetAlgoStrategy(broker, strategy);
    CString text;
    strat.Encode(text);
    // The ini value is read back through a buffer of 1024 characters.
    const bool readsBack = qel::tagged::ReadsBack(text, 1023, [](const CString& line) {
        CAlgoStrat again;
        // Both times start out unset, so a time that the text leaves out cannot be hidden by
        // whatever a new record starts with.
        again.StartTime = again.EndTime = CAlgoStrat::NoTime;
        again.Decode(line);
        CString back;
        return again.Encode(back);
    });
    if (!readsBack)
        return false;
    return WriteProfileValue(L"AlgoOE", CAlgoStrat::StrategyKey(broker, strategy), text, GlobalIni) != FALSE;
}

COrderFix* CBaseCache::FindOrderFix(int recordId) const
{
    COrderFix* fix = nullptr;
    return m_mapOrderFix.Lookup(recordId, fix) ? fix : nullptr;
}

// Keeps the FIX record in step with the latest update of an equity order: texts create or refill
// it, an update without texts removes it. Other instruments are ignored.
void CBaseCache::UpdateOrderFix(const COrderUpdateItem& order)
{
    const bool texts = !order.Fix1.IsEmpty() || !order.Fix2.IsEmpty();
    // Most orders carry no fix texts: with none filed there is nothing to drop.
    if (order.Instrument != 'E' || (!texts && m_mapOrderFix.IsEmpty()))
        return;
    COrderFix* fix = FindOrderFix(order.RecordId);
    if (texts) {
        if (!fix) {
            fix = new COrderFix;
            m_mapOrderFix.SetAt(order.RecordId, fix);
        }
        // The two fields carry one text in two pieces, so they are joined before decoding; a tag
        // may run across the seam.
        fix->Decode((order.Fix1 + order.Fix2).GetString());
    } else if (fix) {
        // Taken out of the map before the delete, so the map does not hold a dead pointer.
        // Pointers obtained from FindOrderFix for this order end here too.
        m_mapOrderFix.RemoveKey(order.RecordId);
        delete fix;
    }
}

// ---------------------------------------------------------------------------
// Market status records

CString CBaseCache::MarketStatusKey(const CQuoteInfo& quote) const
{
    // With no hook the exchange part is empty, so the symbol IBM gives the key "IBM_".
    // UpdateMarketStatus files under this same key, which is how FindMarketStatus finds the
    // record.
    const CString exchange = GetRecordExchange ? GetRecordExchange(quote) : CString();
    CString key;
    key.Format(L"%s_%s", qel::AnsiToWide(quote.Sym.GetString()).GetString(), exchange.GetString());
    return key;
}

void CBaseCache::UpdateMarketStatus(const CQuoteInfo& quote)
{
    const CString exchange = GetRecordExchange ? GetRecordExchange(quote) : CString();
    const CString key = MarketStatusKey(quote);
    CMdxInfo* record = nullptr;
    // Symbol, market text and market code are set once, when the record is made; later quotes
    // under the same key change just the short-sale code.
    if (!m_mapMdxInfo.Lookup(key, record)) {
        record = new CMdxInfo;
        record->Symbol = qel::AnsiToWide(quote.Sym.GetString());
        record->MarketText = exchange;
        const int id = quote.ExchangeId;
        // Ids 0 and 1 both become 45, id 4 becomes 24, and others pass unchanged, so 7 stays 7.
        record->MarketCode = id == 0 || id == 1 ? 45 : id == 4 ? 24 : id;
        m_mapMdxInfo.SetAt(key, record);
    }
    record->SetShortSaleCode(qel::quote::MarketStatus(quote));
}

// ---------------------------------------------------------------------------
// The quote records' context

void CBaseCache::CContext::GetExchangeAccess(int exchangeId, bool& first, bool& second) const
{
    // Sets the answer that holds without a hook: both flags true for id 127, false for the rest.
    // The hook receives these values and may overwrite them.
    first = second = exchangeId == 127;
    if (m_cache.GetExchangeAccess)
        m_cache.GetExchangeAccess(exchangeId, first, second);
}

char CBaseCache::CContext::DetectInstrument(const CStringA& sym, char instrument) const
{
    if (m_cache.DetectInstrument)
        return m_cache.DetectInstrument(sym, instrument);
    // Without a hook the four known non-equity codes are kept, and anything else, a zero code
    // included, counts as equity.
    return instrument == 'B' || instrument == 'F' || instrument == 'O' || instrument == 'X' ? instrument : 'E';
}

bool CBaseCache::CContext::FindFuturesProduct(const CStringA& sym, CString& name, double& multiplier) const
{
    // With no hook the answer is false, and `name` and `multiplier` keep what the caller put
    // there.
    return m_cache.FindFuturesProduct && m_cache.FindFuturesProduct(sym, name, multiplier);
}

bool CBaseCache::CContext::FindFuturesYear(const CStringA& sym, CString& year) const
{
    return m_cache.m_mapFutSymText.Lookup(qel::AnsiToWide(sym.GetString()), year) != FALSE;
}

CQuoteContext::FuturesForm CBaseCache::CContext::FuturesSymbolForm(const CStringA& sym) const
{
    return m_cache.FuturesSymbolForm ? m_cache.FuturesSymbolForm(sym) : FuturesPlain;
}

void CBaseCache::CContext::SpreadChanged(CSpreadInfo& spread, bool withClose)
{
    // Values are computed before the frames are notified, so that windows reading the spread
    // during the call see the new figures.
    if (withClose)
        spread.CalcCloseValue(m_cache.Entitlements);
    spread.CalcValue(m_cache.Entitlements);
    if (m_cache.NotifySpreadFrames)
        m_cache.NotifySpreadFrames(spread);
}

// Looks up without creating, unlike QuoteRecord, so asking for an unknown symbol leaves the map
// unchanged.
const CQuoteInfo* CBaseCache::CContext::FindQuote(const CStringA& symbolKey) const
{
    CQuoteInfo* quote = nullptr;
    return m_cache.m_mapQuoteInfo.Lookup(qel::AnsiToWide(symbolKey.GetString()), quote) ? quote : nullptr;
}

// The effective rate table: the local rate file merged with the server's
// rates (MergeServerIntRates).
double CBaseCache::CContext::InterestRate(const CStringA& month) const
{
    double rate = 0;
    // A month without an entry yields 0, which the caller cannot tell from a stored rate of zero.
    return m_cache.m_mapIntRates.Lookup(qel::AnsiToWide(month.GetString()), rate) ? rate : 0;
}

__time64_t CBaseCache::CContext::ServerNow() const
{
    return m_cache.ServerNow ? m_cache.ServerNow() : std::time(nullptr);
}

// The day the last quote reply or option recalculation stamped; before
// either, the local day.
__time64_t CBaseCache::CContext::TodayMidnight() const
{
    // A negative result means that the stored text gave no usable date, and the local clock
    // decides instead.
    const __time64_t stamped = DateTextMidnight(CStringA(m_cache.m_strLastQuoteDate));
    if (stamped >= 0)
        return stamped;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // Lets mktime work out whether daylight saving applied at midnight. On a changeover day the
    // flag for the current hour can differ from midnight's, and keeping it would shift the result
    // by an hour.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Searches the account's own risk item, which owns its positions, from the head of the list; the
// cost grows with the number of positions. Symbol and instrument must both match, and the first
// match wins.
const CPositionItemEx* CBaseCache::FindPosition(const CString& account, const CStringA& symbol, char instrument) const
{
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(account, item) || item == nullptr)
        return nullptr;
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = item->Positions.GetNext(pos);
        if (position != nullptr && position->Sym == symbol && position->Instrument == instrument)
            return position;
    }
    return nullptr;
}

const CMdxInfo* CBaseCache::FindMdxInfo(const CString& key) const
{
    CMdxInfo* record = nullptr;
    return m_mapMdxInfo.Lookup(key, record) ? record : nullptr;
}
