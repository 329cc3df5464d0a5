/*
 * Exercises CBaseCache against files in a working folder: which data and settings it reads, how it
 * judges their lines, which built-in tables it starts with, and which of its containers own the
 * records they share. Files are put in place before the cache is built, because the constructor
 * reads most of them; symbol information waits for LoadSymInfo. The cache calls out through
 * function members such as BroadcastGeneralMsg, which the tests set to lambdas that record or
 * answer the call. Some tests put a cache in an inner scope so that its destructor has run before
 * they look at the result.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using cachetest::Utf16;

// Inherits Put, Get, Exists and m_folder, with which a test writes and inspects the files that the
// cache opens by relative path.
class BaseCacheTest : public cachetest::WorkingFolder {};

// Returns a zero value, which is nullptr for the pointer maps, when the key is missing. The
// type_identity_t keeps the key out of template deduction, so a plain literal such as L"IBM" can
// convert to the map's argument type.
template <class K, class AK, class V, class AV> V Find(const CMap<K, AK, V, AV>& map, std::type_identity_t<AK> key)
{
    V value{};
    map.Lookup(key, value);
    return value;
}

// The marker tells a missing key from one stored with empty text, a difference that matters for
// the currencies, whose values start out empty.
CString Value(const CMapStringToString& map, const wchar_t* key)
{
    CString value;
    return map.Lookup(key, value) ? value : CString(L"<none>");
}

TEST_F(BaseCacheTest, AFreshCacheHoldsTheBuiltInTablesAndTheDataFiles)
{
    // The key ends at the first comma and the rest of the line is the value, so TO maps to XTSE,CA
    // with its comma. The blank line and the blanks before V must not matter.
    Put("$QelSymCode.txt", Utf16(L"TO,XTSE,CA\r\n\r\n  V,XTSX\r\n"));
    Put("$QelSpreads.dat", Utf16(L"S1,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1e2\r\n", false));
    // The third field runs to the end of the line, so a comma in a broker's name does not split
    // it. The first two fields are joined by an underscore to form the key.
    Put("$QelBrokerCodes.dat", Utf16(L"NSDQ,ABCD,Some Broker, Inc.\r\n"));
    CBaseCache cache;

    static const wchar_t* const currencies[] = {L"USD", L"CAD", L"GBP", L"EUR", L"CHF", L"SEK",
                                                L"DKK", L"BRL", L"JPY", L"HKD", L"CNY"};
    EXPECT_EQ(cache.m_mapCurrencies.GetCount(), 11);
    for (const wchar_t* currency : currencies)
        EXPECT_STREQ(Value(cache.m_mapCurrencies, currency), L"") << currency;
    EXPECT_EQ(cache.m_mapTickSizes.GetCount(), 2);
    // The total of the strategies listed in AlgoDefaultsForEveryBuiltInStrategy, 43 in its cases
    // and 29 in its groups. Adding a built-in strategy changes this number there and here.
    EXPECT_EQ(cache.m_mapAlgoStrats.GetCount(), 72);
    EXPECT_STREQ(Value(cache.m_mapSymCodes, L"TO"), L"XTSE,CA");
    EXPECT_STREQ(Value(cache.m_mapSymCodes, L"V"), L"XTSX");
    EXPECT_TRUE(cache.HasSymbolEntry(L"S1"));
    EXPECT_STREQ(Value(cache.m_mapBrokerCodes, L"NSDQ_ABCD"), L"Some Broker, Inc.");

    // Null rather than an empty list: this is how the cache shows that no station configuration
    // has been stored.
    EXPECT_EQ(cache.m_pStationConfigItems, nullptr);
    EXPECT_TRUE(cache.m_mapQuoteInfo.IsEmpty());
    EXPECT_TRUE(cache.m_mapSymInfo.IsEmpty());
    EXPECT_TRUE(cache.m_mapAccounts.IsEmpty());
    // The table sizes are set before anything is filed, as a CMap can only take a new size while
    // it is empty.
    EXPECT_EQ(cache.m_mapQuoteExchange.GetHashTableSize(), 101u);
    EXPECT_EQ(cache.m_mapOrders[0].GetHashTableSize(), 500009u);
}

TEST_F(BaseCacheTest, MissingFilesLeaveTheirMapsEmptyAndAreNotWrittenAtExit)
{
    {
        // The inner scope matters, because the destructor is what could write the symbol file.
        // Checking while the cache was alive would prove nothing.
        CBaseCache cache;
        EXPECT_TRUE(cache.m_mapSymCodes.IsEmpty());
        EXPECT_TRUE(cache.m_mapSpreadSymbols.IsEmpty());
        EXPECT_TRUE(cache.m_mapBrokerCodes.IsEmpty());
    }
    EXPECT_FALSE(Exists("$QelSymInfo.dat")) << "a map never loaded must not replace the user's file";
}

TEST_F(BaseCacheTest, TickSizeLadders)
{
    CBaseCache cache;
    struct Case {
        const wchar_t* market;
        double price;
        bool found;
        double tick;
    };
    // A price takes the tick of the first rung whose upper bound it does not exceed: 0.25 still
    // gets 0.001, while 0.2501 gets 0.005. Zero and negative prices fall on the lowest rung. A
    // market without a ladder is not found.
    const Case cases[] = {
        {L"HK", 0.25, true, 0.001},  // bounds are inclusive
        {L"HK", 0.2501, true, 0.005},
        {L"HK", 9999, true, 5.0},
        {L"HK", 0, true, 0.001},
        {L"HK", -3, true, 0.001},
        {L"JP", 1000, true, 0.1},
        {L"JP", 1000.5, true, 0.5},
        {L"JP", 60000000, true, 10000.0},
        {L"US", 10, false, -1},
        {L"", 10, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.price);
        // A failed lookup must leave the argument alone, so the -1 set here is also the value
        // expected for unknown markets.
        double tick = -1;
        EXPECT_EQ(cache.FindTickSize(c.market, c.price, tick), c.found);
        EXPECT_DOUBLE_EQ(tick, c.tick);
    }
}

TEST_F(BaseCacheTest, AlgoDefaultsWithAnIniOverride)
{
    // The entry name is the broker and strategy joined by an underscore, and its value is a tagged
    // text that itself contains equals signs. Just the first one separates name from value.
    Put("$QelGlobal.ini", "[AlgoOE]\r\nLIME_VWAP=21=100000~\r\n");
    CBaseCache cache;
    CAlgoStrat* close = cache.GetAlgoStrategy(L"ITG", L"CLOSE");
    EXPECT_EQ(close->StartTime, 93000);
    EXPECT_EQ(close->EndTime, 160000) << "left at its reset value";
    EXPECT_STREQ(close->IalIndex, L"Disabled");
    EXPECT_STREQ(close->IalOffsetUnit, L"%");

    // The built-in LIME text sets OpenPart to N. The ini text does not name that field, so it
    // would still be N if the override were laid over the default instead of taking its place.
    CAlgoStrat* vwap = cache.GetAlgoStrategy(L"LIME", L"VWAP");
    EXPECT_EQ(vwap->StartTime, 100000);
    EXPECT_TRUE(vwap->OpenPart.IsEmpty()) << "the ini text replaces the default whole";
    EXPECT_STREQ(cache.GetAlgoStrategy(L"WEDBUSH", L"VWAP")->OpenPart, L"N");
    EXPECT_EQ(cache.GetAlgoStrategy(L"CLEARPOOL", L"SOR")->DisplayQty, -1);
    EXPECT_DOUBLE_EQ(cache.GetAlgoStrategy(L"ITG", L"DYNAMIC IS")->MaxBuyImbPct, 0.05);

    // An unknown pair gets a record with reset values, which is filed under its key. The second
    // call returns that same pointer, so edits made through it persist, and the count rises just
    // once, from 72 to 73.
    CAlgoStrat* unknown = cache.GetAlgoStrategy(L"NOBODY", L"X");
    EXPECT_EQ(cache.GetAlgoStrategy(L"NOBODY", L"X"), unknown);
    EXPECT_EQ(unknown->StartTime, 93000);
    EXPECT_EQ(cache.m_mapAlgoStrats.GetCount(), 73);
}

// Every built-in strategy, with the text its record is decoded from when the
// ini file has no AlgoOE section.
TEST_F(BaseCacheTest, AlgoDefaultsForEveryBuiltInStrategy)
{
    const wchar_t* const baml = L"21=093000~22=160000~63=Medium~77=On Open~82=Regular~";
    const wchar_t* const bamlCustom = L"21=093000~22=160000~82=Regular~";
    const wchar_t* const times = L"21=093000~22=160000~";
    const wchar_t* const clearpool = L"21=093000~22=160000~8=-1~";
    const wchar_t* const lime = L"21=093000~22=160000~53=N~54=N~";
    const wchar_t* const cantor = L"21=093000~22=160000~95=100~";
    const wchar_t* const itg = L"21=093000~22=160000~91=In Line~53=Optimal~54=Optimal~96=Disabled~97=Arrival~98=%~";
    struct Case {
        const wchar_t* broker;
        const wchar_t* strategy;
        const wchar_t* text;
    };
    // Some texts leave out a time on purpose. QMOC has no tag 22, SMA has neither 21 nor 22, and
    // those fields then keep what a reset record holds, 93000 and 160000.
    const Case cases[] = {
        {L"BAML", L"INSTINCT", L"21=093000~22=160000~63=3~77=On Open~82=Regular~"},
        {L"BAML", L"GETDONE", baml},
        {L"BAML", L"BLOCKSEEKER", L"21=093000~22=160000~24=Standard~82=Regular~"},
        {L"BAML", L"SMA", L"80=1~81=SMART~82=Regular~"},
        {L"BAML", L"IS", L"21=093000~22=160000~63=Medium~75=Neutral~77=On Open~82=Regular~"},
        {L"BAML", L"VWAP", baml}, {L"BAML", L"TWAP", baml}, {L"BAML", L"POV", baml},
        {L"BAML", L"QMOC", L"21=093000~63=Standard~77=Close Included~82=Regular~"},
        {L"BAML", L"CUSTOM1", bamlCustom}, {L"BAML", L"CUSTOM2", bamlCustom},
        {L"BAML", L"CUSTOM3", bamlCustom}, {L"BAML", L"CUSTOM4", bamlCustom},
        {L"CITADEL", L"VWAP", times}, {L"CITADEL", L"TWAP", times},
        {L"CITADEL", L"POV", L"21=093000~22=160000~44=10~85=1~"},
        {L"CITADEL", L"ARRIVAL", L"21=093000~22=160000~63=Moderate~"},
        {L"CITADEL", L"SMART", L"21=093000~22=160000~63=Super Aggressive~"},
        {L"CLEARPOOL", L"VWAP", clearpool}, {L"CLEARPOOL", L"TWAP", clearpool}, {L"CLEARPOOL", L"POV", clearpool},
        {L"CLEARPOOL", L"SOR", clearpool}, {L"CLEARPOOL", L"DARKAGG", clearpool}, {L"CLEARPOOL", L"AP", clearpool},
        {L"CLEARPOOL", L"AUCTION", clearpool},
        {L"ITG", L"VWAP", itg}, {L"ITG", L"TWAP", itg},
        {L"ITG", L"VOL PARTICIPATION",
         L"21=093000~22=160000~44=15~91=In Line~53=Optimal~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"SLIMIT", L"21=093000~22=160000~63=Medium~91=On~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"CUSTOM", times},
        {L"ITG", L"RAIDER", L"21=093000~22=160000~63=Medium~53=Optimal~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"POSIT MKTPLACE", L"21=093000~22=160000~76=P~38=100~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"ACTIVE",
         L"21=093000~22=160000~63=Medium~53=Optimal~93=1~94=$~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"ALLOCATOR", times},
        {L"ITG", L"CLOSE", L"21=093000~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"OPEN", L"22=160000~96=Disabled~97=Arrival~98=%~"},
        {L"ITG", L"DYNAMIC IS",
         L"21=093000~22=160000~63=Medium~101=Today~102=Min total risk~103=Disabled~104=0.05~105=0.05~"},
        {L"CANTOR", L"CLOSE", L"21=093000~95=100~"},
        {L"CANTOR", L"iSEEK", cantor}, {L"CANTOR", L"POV", cantor}, {L"CANTOR", L"SOR", cantor},
        {L"CANTOR", L"TWAP", cantor}, {L"CANTOR", L"VWAP", cantor},
    };
    CBaseCache cache;
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(CString(c.broker) + L"_" + c.strategy).GetString());
        CAlgoStrat want;
        // Stops at once if an expected text is itself malformed, since a half-read record would
        // make the comparison below meaningless.
        ASSERT_TRUE(want.Decode(c.text));
        // Compares the whole record, so a field that the built-in default sets beyond the listed
        // text fails as well.
        EXPECT_TRUE(*cache.GetAlgoStrategy(c.broker, c.strategy) == want);
        ++count;
    }
    // The brokers whose strategies all share one text.
    struct Group {
        const wchar_t* broker;
        std::vector<const wchar_t*> strategies;
        const wchar_t* text;
    };
    // Shared by two brokers, so each name here counts twice in the total below.
    const std::vector<const wchar_t*> limeStrategies = {L"CLOSE", L"DARKSWEEP", L"FLOAT", L"IS",   L"JUICE",
                                                        L"POV",   L"SCALEPOV",  L"SORT",  L"TWAP", L"VWAP"};
    const Group groups[] = {
        {L"LIME", limeStrategies, lime},
        {L"WEDBUSH", limeStrategies, lime},
        {L"DASH",
         {L"CLOSE", L"PHANTOM", L"POV", L"SENSOR", L"SENSORDARK", L"SMOKE", L"STRIKE", L"TWAP", L"VWAP"},
         L""},
    };
    for (const Group& g : groups)
        for (const wchar_t* strategy : g.strategies) {
            SCOPED_TRACE(CStringA(CString(g.broker) + L"_" + strategy).GetString());
            CAlgoStrat want;
            want.Decode(g.text);
            EXPECT_TRUE(*cache.GetAlgoStrategy(g.broker, strategy) == want);
            ++count;
        }
    EXPECT_EQ(count, 72);
    // Asking for an unknown strategy files a new record, so a misspelt name above would raise the
    // count. A total still at 72 proves that the table and the built-in set match name for name.
    EXPECT_EQ(cache.m_mapAlgoStrats.GetCount(), 72) << "no strategy outside the table was asked for";
}

TEST_F(BaseCacheTest, OrderFixRecordsFollowEquityOrders)
{
    CBaseCache cache;
    COrderUpdateItem order;
    order.RecordId = 42;
    // The two texts are read as one run of fields, with 6033 landing in WouldValueUnit and 6022 in
    // IalIndex. The closing bar of Fix1 is what keeps its last field apart from the first one of
    // Fix2.
    order.Fix1 = "6033=A|";
    order.Fix2 = "6022=B|";
    cache.UpdateOrderFix(order);
    ASSERT_NE(cache.FindOrderFix(42), nullptr);
    EXPECT_EQ(cache.FindOrderFix(42)->WouldValueUnit, "A");
    EXPECT_EQ(cache.FindOrderFix(42)->IalIndex, "B") << "Fix2 follows Fix1 directly";
    // An update with both texts empty removes the record instead of keeping a blank one, so
    // FindOrderFix goes back to null.
    order.Fix1.Empty();
    order.Fix2.Empty();
    cache.UpdateOrderFix(order);
    EXPECT_EQ(cache.FindOrderFix(42), nullptr);

    // Orders with these instrument codes leave no record even though they carry a well-formed
    // text. The order above kept its default instrument and did get one.
    for (char instrument : {'F', 'O', 'X'}) {
        COrderUpdateItem other;
        other.Instrument = instrument;
        other.RecordId = 7;
        other.Fix1 = "1=2|";
        cache.UpdateOrderFix(other);
        EXPECT_EQ(cache.FindOrderFix(7), nullptr) << instrument;
    }
}

// Accounts with risk items and positions, the way the handlers file them:
// each position in its account's item, and shared by a group item.
struct Positions {
    // Files one new position in four places by the same pointer: the account's item, the group
    // item G1, a symbol item and a list of positions awaiting a quote. The account and group items
    // are created on first use and then reused. Call it once for each account and symbol, because
    // a second call would replace the last two map entries, and nothing would point to the earlier
    // ones.
    static CPositionItemEx* Add(CBaseCache& cache, const wchar_t* acct, const char* sym)
    {
        CItemInfo* item = nullptr;
        if (!cache.m_mapItemInfo.Lookup(acct, item)) {
            item = new CItemInfo;
            item->Acct = acct;
            cache.m_mapItemInfo.SetAt(acct, item);
        }
        auto* position = new CPositionItemEx;
        position->Sym = sym;
        item->Positions.AddTail(position);
        CItemInfo* group = nullptr;
        if (!cache.m_mapGroupItemInfo.Lookup(L"G1", group)) {
            group = new CItemInfo;
            cache.m_mapGroupItemInfo.SetAt(L"G1", group);
        }
        group->Positions.AddTail(position);
        auto* symbol = new CItemInfo;
        symbol->Positions.AddTail(position);
        // The key is account and symbol joined by a hyphen, such as A1-IBM, and the awaiting-quote
        // map uses the same form.
        cache.m_mapSymbolItemInfo.SetAt(CString(acct) + L"-" + CString(sym), symbol);
        auto* waiting = new CBaseCache::CPtrList<CPositionItemEx>;
        waiting->AddTail(position);
        cache.m_mapPositionsAwaitingQuote.SetAt(CString(acct) + L"-" + CString(sym), waiting);
        return position;
    }
};

TEST_F(BaseCacheTest, EveryClearEmptiesItsContainerSoNothingIsDeletedTwice)
{
    // Run under the sanitizers: a double delete or a leak fails the run.
    CBaseCache cache;
    cache.m_mapAccounts.SetAt(L"A1", new CAcctItem);
    cache.m_mapAccounts.SetAt(L"A2", new CAcctItem);
    Positions::Add(cache, L"A1", "IBM");
    Positions::Add(cache, L"A2", "MSFT"); // A2 is removed below; its position stays its item's
    // Puts the A1 item in a second container that does not own it. ClearItemInfo has to empty this
    // list too, or it would keep a pointer to a deleted item.
    cache.m_listMaxValuesPending.AddTail(Find(cache.m_mapItemInfo, L"A1"));
    cache.m_mapQuoteInfo.SetAt(L"IBM", new CQuoteInfo);
    cache.m_mapMdxInfo.SetAt(L"IBM_N", new CMdxInfo);
    cache.m_listPropDest.AddTail(new CPropDestItemEx);
    cache.m_mapSymInfo.SetAt(L"IBM", new CSymInfo);
    auto* group = new CMasterGroup;
    group->MemberItems.AddTail(Find(cache.m_mapItemInfo, L"A1"));
    cache.m_mapMasterGroups.SetAt(L"M1", group);
    int gone = 0;
    // Counts the calls, since ClearMasterGroups must announce each group it removes exactly once.
    cache.MasterGroupGone = [&gone](const CMasterGroup&) { ++gone; };

    // The order below lets go of borrowed pointers first. Group items, symbol items, waiting lists
    // and master groups all refer to positions or items that the account items hold, so
    // ClearItemInfo comes after them. Calling a clear a second time shows that the first one
    // emptied its container and did not leave deleted pointers behind.
    cache.ClearAccounts();
    EXPECT_TRUE(cache.m_mapAccounts.IsEmpty());
    cache.ClearAccounts();
    cache.ClearGroupItemInfo(); // holds A2's position, whose account is gone: not its to delete
    EXPECT_TRUE(cache.m_mapGroupItemInfo.IsEmpty());
    cache.ClearSymbolItemInfo();
    cache.ClearPositionsAwaitingQuote();
    cache.ClearMasterGroups();
    EXPECT_EQ(gone, 1);
    cache.ClearItemInfo();
    EXPECT_TRUE(cache.m_listMaxValuesPending.IsEmpty());
    cache.ClearItemInfo();
    cache.ClearQuoteInfo();
    cache.ClearPropDests();
    cache.ClearSymInfo();
    cache.ClearTickSizes();
    cache.ClearTickSizes();
    EXPECT_TRUE(cache.m_mapTickSizes.IsEmpty());
}

TEST_F(BaseCacheTest, DestructionAfterClearAccountsWithAGroupHoldingARemovedAccountsPosition)
{
    // Held by pointer so that the destructor runs at a chosen statement, after ClearAccounts has
    // removed the accounts but while items, groups and orders are still filed.
    auto cache = std::make_unique<CBaseCache>();
    cache->m_mapAccounts.SetAt(L"A1", new CAcctItem);
    Positions::Add(*cache, L"A1", "IBM");
    // This account never gets an entry in m_mapAccounts, so its position can be reached through
    // the items and groups but not through an account.
    Positions::Add(*cache, L"GONE", "MSFT");
    cache->m_mapOrders[0].SetAt(L"K1", new COrderUpdateItem);
    // The open orders map holds the same record as the orders map. The destructor may delete it
    // through one of them only.
    cache->m_mapOpenOrders[0].SetAt(L"K1", Find(cache->m_mapOrders[0], L"K1"));
    cache->m_listDeletedOrders.AddTail(new COrderUpdateItem);
    cache->m_pStationConfigItems = new CBaseCache::CPtrList<CStationConfigItem>;
    cache->ClearAccounts();
    cache.reset(); // clean under the sanitizers: each record deleted once
}

// --- Files -------------------------------------------------------------------

TEST_F(BaseCacheTest, SymbolInformationRoundTripsAndSavesOnlyWhenLoadedOrChanged)
{
    // Tag 1 is the symbol and tag 2 its quantity. The file has a blank line, a line with leading
    // blanks and a second IBM line whose 300 must win over the 100.
    Put("$QelSymInfo.dat", Utf16(L"1=IBM~2=100~\r\n\r\n   1=MSFT~2=5~\r\n1=IBM~2=300~\r\n"));
    {
        CBaseCache cache;
        cache.LoadSymInfo();
        ASSERT_EQ(cache.m_mapSymInfo.GetCount(), 2);
        EXPECT_EQ(Find(cache.m_mapSymInfo, L"IBM")->Value, 300) << "a later line replaces";
        EXPECT_EQ(Find(cache.m_mapSymInfo, L"MSFT")->Value, 5);
    }
    // The cache above changed nothing after loading, yet its destructor rewrote the file, because
    // a loaded map is saved at exit.
    const std::string saved = Get("$QelSymInfo.dat");
    EXPECT_EQ(saved.substr(0, 2), "\xff\xfe");
    // The lines are searched for one by one because a hash map gives no fixed order for writing
    // them.
    EXPECT_NE(saved.find(Utf16(L"1=IBM~2=300~\r\n", false)), std::string::npos);
    EXPECT_NE(saved.find(Utf16(L"1=MSFT~2=5~\r\n", false)), std::string::npos);
    EXPECT_EQ(saved.size(), 2 + 2 * (14 + 13));

    Put("$QelSymInfo.dat", Utf16(L"1=AAPL~2=10~\r\n", false)); // no mark: UTF-16 all the same
    CBaseCache reread;
    reread.LoadSymInfo();
    EXPECT_EQ(Find(reread.m_mapSymInfo, L"AAPL")->Value, 10);
}

TEST_F(BaseCacheTest, OrderQuantitiesPerSymbol)
{
    CBaseCache cache;
    std::vector<CString> sent;
    cache.BroadcastGeneralMsg = [&sent](int code, const CString& text) {
        EXPECT_EQ(code, 77);
        sent.push_back(text);
    };
    COrderMsg order;
    order.Sym = "IBM";
    order.Qty = 100;
    // The reason decides whether the quantity counts. A Create order is noted, while the Replace
    // order further down must change nothing.
    order.AddReason(MsgReasons::Create);
    cache.NoteOrderQtyForSymbol(order);
    EXPECT_TRUE(sent.empty()) << "QtyPerSym off";
    EXPECT_FALSE(Exists("$QelSymInfo.dat"));

    cache.QtyPerSym = true;
    cache.NoteOrderQtyForSymbol(order);
    // Repeats the quantity of 100 already stored, so it sends no message. Of the four calls made
    // with the setting on, just the first 100 and the 200 are broadcast.
    cache.NoteOrderQtyForSymbol(order);
    order.Qty = 200;
    cache.NoteOrderQtyForSymbol(order);
    COrderMsg replace;
    replace.Sym = "IBM";
    replace.Qty = 300;
    replace.AddReason(MsgReasons::Replace);
    cache.NoteOrderQtyForSymbol(replace);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_STREQ(sent[0], L"IBM,100");
    EXPECT_STREQ(sent[1], L"IBM,200");
    // The cache is still alive here, so the file was written by the noting call itself and not by
    // the destructor. It holds the last created quantity, 200, not the 300 of the replace order.
    EXPECT_EQ(Get("$QelSymInfo.dat"), Utf16(L"1=IBM~2=200~\r\n"));
}

TEST_F(BaseCacheTest, AnUnwritableSymbolFileIsReported)
{
    std::filesystem::create_directory(m_folder + "/$QelSymInfo.dat"); // a folder cannot be replaced by a file
    CBaseCache cache;
    std::vector<CString> warnings;
    cache.ReportUnwritableFile = [&warnings](const CString& file) { warnings.push_back(file); };
    cache.m_mapSymInfo.SetAt(L"IBM", new CSymInfo);
    EXPECT_FALSE(cache.SaveSymInfo());
    ASSERT_EQ(warnings.size(), 1u);
    // The callback gets the path as the cache opens it, relative to the current folder, and is
    // called once for one failed save.
    EXPECT_STREQ(warnings[0], L".\\$QelSymInfo.dat");
}

TEST_F(BaseCacheTest, SymbolCodeLines)
{
    // Two of these six lines are kept. An empty key, an empty value, a line without a comma and a
    // key of 56 characters each drop their line, while a value of 55 characters is stored whole.
    Put("$QelSymCode.txt", Utf16(L"TO,XTSE,CA\r\n,X\r\nTO2,\r\nNOCOMMA\r\n" + std::wstring(56, L'K') + L",A\r\n"
                                 L"OK," + std::wstring(55, L'C') + L"\r\n"));
    CBaseCache cache;
    EXPECT_EQ(cache.m_mapSymCodes.GetCount(), 2);
    EXPECT_STREQ(Value(cache.m_mapSymCodes, L"TO"), L"XTSE,CA");
    EXPECT_STREQ(Value(cache.m_mapSymCodes, L""), L"<none>") << ",X keeps its empty key and is skipped";
    EXPECT_STREQ(Value(cache.m_mapSymCodes, L"TO2"), L"<none>");
    EXPECT_EQ(Value(cache.m_mapSymCodes, L"OK").GetLength(), 55);
}

TEST_F(BaseCacheTest, SpreadNames)
{
    // A line needs twelve fields to add its name, and ELEVEN stops one short. PADDED is filed
    // without its outer blanks, and the two TWICE lines make one entry, so with COMMA the map ends
    // up with three names.
    Put("$QelSpreads.dat",
        Utf16(L"ELEVEN,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25\r\n"
              L"  PADDED  ,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1\r\n"
              L"TWICE,A,B,0,0,0,0,0,0,1,1,1\r\nTWICE,C,D,0,0,0,0,0,0,1,1,1\r\n"
              L"COMMA,A,B,0,0,0,0,0,0,1.5,1,1\r\n"
              L"" + std::wstring(52, L'N') + L",A,B,0,0,0,0,0,0,1,1,1\r\n"));
    CBaseCache cache;
    EXPECT_FALSE(cache.HasSymbolEntry(L"ELEVEN")) << "eleven fields add no name";
    EXPECT_TRUE(cache.HasSymbolEntry(L"PADDED"));
    EXPECT_FALSE(cache.HasSymbolEntry(L"  PADDED  "));
    EXPECT_TRUE(cache.HasSymbolEntry(L"TWICE"));
    EXPECT_FALSE(cache.HasSymbolEntry(L"twice")) << "case-sensitive";
    EXPECT_TRUE(cache.HasSymbolEntry(L"COMMA"));
    EXPECT_EQ(cache.m_mapSpreadSymbols.GetCount(), 3) << "a name over 51 characters skips its line";
}

TEST_F(BaseCacheTest, BrokerCodeLines)
{
    // Trimming comes after the parts are joined: NSDQ with a trailing blank gives the key NSDQ
    // _ABCD, blank included, whereas the blank after PAD ends the key and goes. For a repeated key
    // the later name wins.
    Put("$QelBrokerCodes.dat", Utf16(L"NSDQ,ABCD,Some Broker, Inc.\r\nNSDQ ,ABCD, Other \r\nNYSE,XY\r\n"
                                     L"NYSE,OLD,First\r\nNYSE,OLD,Second\r\nARCA,PAD ,  Padded Name\t\r\n",
                                     false));
    CBaseCache cache;
    EXPECT_STREQ(Value(cache.m_mapBrokerCodes, L"NSDQ_ABCD"), L"Some Broker, Inc.");
    EXPECT_STREQ(Value(cache.m_mapBrokerCodes, L"NSDQ _ABCD"), L"Other") << "blanks inside the key stay";
    EXPECT_STREQ(Value(cache.m_mapBrokerCodes, L"NYSE_OLD"), L"Second");
    EXPECT_STREQ(Value(cache.m_mapBrokerCodes, L"ARCA_PAD"), L"Padded Name") << "the key's and name's ends are trimmed";
    EXPECT_EQ(cache.m_mapBrokerCodes.GetCount(), 4) << "two fields are no line";
}

TEST_F(BaseCacheTest, SettingsComeFromTheGlobalIni)
{
    Put("$QelGlobal.ini", "[General]\r\nPrePostTrades=0\r\nGreekModel=1\r\nBinomSteps=50\r\nVolatility=0.35\r\n"
                          "[OES-General]\r\nQtyPerSym=1\r\n");
    // Has to precede the cache, whose constructor reads the settings. Volatility=0.35 must still
    // be read with a point while the locale expects a comma.
    cachetest::CommaLocaleScope comma;
    CBaseCache cache;
    EXPECT_FALSE(cache.QuoteSettings.PrePostTrades);
    // Not named in the ini file, so this shows the default, as does VolType below. An existing
    // section does not switch off the defaults of the entries it lacks.
    EXPECT_TRUE(cache.QuoteSettings.L1OddLotTrades);
    EXPECT_EQ(cache.QuoteSettings.GreekModel, 1);
    EXPECT_EQ(cache.QuoteSettings.BinomSteps, 50);
    EXPECT_EQ(cache.QuoteSettings.VolType, 1);
    EXPECT_DOUBLE_EQ(cache.QuoteSettings.Volatility, 0.35);
    EXPECT_TRUE(cache.QtyPerSym);
}

TEST_F(BaseCacheTest, QuotesKeepTheMarketStatusRecordsAndTheirSpreads)
{
    CBaseCache cache;
    // Supplies the exchange half of the record key, so every quote in this test is filed as its
    // symbol followed by _N.
    cache.GetRecordExchange = [](const CQuoteInfo& quote) { return CString(L"N"); };
    struct Case {
        int exchangeId;
        int marketCode;
    };
    // The exchange id is translated before it is stored: 0 and 1 both become 45 and 4 becomes 24,
    // while 9 passes through unchanged.
    for (const Case& c : {Case{0, 45}, Case{1, 45}, Case{4, 24}, Case{9, 9}}) {
        CQuoteInfo quote;
        quote.Sym = ("S" + std::to_string(c.exchangeId)).c_str();
        quote.ExchangeId = c.exchangeId;
        cache.UpdateMarketStatus(quote);
        CMdxInfo* record = Find(cache.m_mapMdxInfo, CString(L"S") + CString(std::to_wstring(c.exchangeId).c_str()) + L"_N");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->MarketCode, c.marketCode);
    }

    // A streaming status of 2 reaches the record through the quote's context.
    auto* quote = new CQuoteInfo;
    // The context is the quote's way back to the cache. It must be set before ApplyQuoteMsg, or
    // the status would have no market record to reach.
    quote->Context = &cache.QuoteContext();
    quote->Sym = "IBM";
    cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
    CQuoteMsg msg;
    msg.Int10 = 2; // the market status of a level 1 quote
    quote->ApplyQuoteMsg(msg);
    CMdxInfo* ibm = Find(cache.m_mapMdxInfo, L"IBM_N");
    ASSERT_NE(ibm, nullptr);
    EXPECT_TRUE(ibm->IsShortSaleRestricted());

    // A spread with this quote as its legs is recomputed and its frames told.
    auto* spread = new CSpreadInfo;
    // Using one quote for both legs makes the result plain, since its last price of 10 minus
    // itself is 0.
    spread->Leg1Quote = spread->Leg2Quote = quote;
    quote->ExchangeId = 127;
    quote->LastPrice = 10;
    cache.m_mapSpreadInfo.SetAt(L"SP", spread);
    // UpdateSpreads works from the quote's own list, so filing the spread in the cache's map is
    // not enough. It is added once although the quote is both legs, hence the single notification.
    quote->Spreads.AddTail(spread);
    int told = 0;
    cache.NotifySpreadFrames = [&told](CSpreadInfo&) { ++told; };
    quote->UpdateSpreads(false);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(spread->Value, 0) << "last minus last";
    EXPECT_EQ(spread->Tick, '?');
}

TEST_F(BaseCacheTest, TheFirstChainReplyOfAnUnderlyingIsKept)
{
    auto cache = std::make_unique<CBaseCache>();
    // Builds a reply that owns its items: AddQuoteItem takes each one over, and they are destroyed
    // together with the message.
    const auto reply = [](const char* underlying, std::initializer_list<const char*> syms) {
        auto msg = std::make_unique<CQuoteRplyMsg>();
        msg->Underlying = underlying;
        for (const char* sym : syms) {
            auto* item = new CQuoteItem;
            item->Sym = sym;
            msg->AddQuoteItem(item);
        }
        return msg;
    };
    // Reads the kept symbols in list order and gives an empty vector when nothing is stored for
    // the underlying.
    const auto stored = [&](const wchar_t* underlying) {
        std::vector<std::string> out;
        CBaseCache::CPtrList<CQuoteItem>* list = nullptr;
        if (cache->m_mapQuoteItemLists.Lookup(underlying, list) && list != nullptr)
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                out.push_back(list->GetNext(pos)->Sym.GetString());
        return out;
    };
    {
        auto first = reply("IBM", {"IBM240119C150", "IBM240119P150"});
        cache->StoreChainQuoteItems(*first);
    } // the reply's items go with it: the cache keeps copies
    // A later reply for the same underlying is ignored as a whole, neither replacing the first nor
    // adding to it. MSFT below is a separate key and gets its own list.
    auto second = reply("IBM", {"IBM240216C160"});
    cache->StoreChainQuoteItems(*second);
    EXPECT_EQ(stored(L"IBM"), (std::vector<std::string>{"IBM240119C150", "IBM240119P150"}));
    auto other = reply("MSFT", {"MSFT240119C300"});
    cache->StoreChainQuoteItems(*other);
    EXPECT_EQ(stored(L"MSFT"), (std::vector<std::string>{"MSFT240119C300"}));
}

TEST_F(BaseCacheTest, AStationConfigurationForAClientLendsTheKeptItems)
{
    auto cache = std::make_unique<CBaseCache>();
    // The callback fills in the plain values, and the cache adds the kept items itself. That is
    // why the first message has a station name but no items.
    cache->FillStationConfigValues = [](CStationConfigMsg& msg) {
        msg.Station = "TRADER9";
        msg.Features5 = 0x2000;
    };
    CStationConfigMsg before;
    cache->FillStationConfigMsg(before);
    EXPECT_EQ(before.Station, "TRADER9");
    EXPECT_EQ(before.GetStationConfigItemCount(), 0) << "no configuration has come yet";

    CStationConfigMsg received;
    for (const char* key : {"MaxOrders", "MaxShares"}) {
        auto* item = new CStationConfigItem;
        item->Key = key;
        received.AddStationConfigItem(item);
    }
    // Has to come before the second FillStationConfigMsg, which can lend only what has been stored
    // by then.
    cache->StoreStationConfigItems(received);
    CStationConfigMsg out;
    cache->FillStationConfigMsg(out);
    ASSERT_EQ(out.GetStationConfigItemCount(), 2);
    EXPECT_EQ(out.Features5, 0x2000u);
    EXPECT_EQ(out.StationConfigItems.At(0)->Key, "MaxOrders");
    EXPECT_EQ(out.StationConfigItems.At(0), cache->m_pStationConfigItems->GetHead()) << "lent, not copied";
    // The items still belong to the cache. ReleaseAll makes the message let go of them without
    // deleting, so that its destructor and the cache do not both delete the same items.
    out.StationConfigItems.ReleaseAll();
}

TEST_F(BaseCacheTest, TheLocateConfirmationNeedsAnOwnerAndTheTradersYes)
{
    auto cache = std::make_unique<CBaseCache>();
    COrderMsg order;
    int asked = 0;
    int answer = 0;
    cache->RunLocateConfirmation = [&](COrderMsg&, CDataSocket*, CWnd*) {
        ++asked;
        return answer;
    };
    auto* window = reinterpret_cast<CWnd*>(&order); // only passed on
    // Without an owner window the order is refused with -17 before the question is asked. With
    // one, an answer of 0 lets the order through and the answer 2 is turned into the same -17.
    EXPECT_EQ(cache->ConfirmNysePlusOrder(order, nullptr, nullptr), -17);
    EXPECT_EQ(asked, 0) << "nothing is shown without an owner";
    EXPECT_EQ(cache->ConfirmNysePlusOrder(order, nullptr, window), 0);
    answer = 2;
    EXPECT_EQ(cache->ConfirmNysePlusOrder(order, nullptr, window), -17);
    EXPECT_EQ(asked, 2);
}

} // namespace

// Saves through one cache and reads through a second, with the inner scope ending the first before
// the next is built. The defaults are therefore seen to pass through the ini file and not through
// memory.
TEST_F(BaseCacheTest, ASavedAlgoDefaultIsReadAtTheNextStart)
{
    {
        CBaseCache cache;
        CAlgoStrat* vwap = cache.GetAlgoStrategy(L"BAML", L"VWAP");
        // Clears the built-in values first, among them Urgency Medium and AuctionPart On Open. The
        // saved text then carries no AuctionPart, which the second cache confirms below.
        vwap->Reset();
        vwap->EndTime = 150000;
        vwap->TargetPctVol = 12.5;
        vwap->Urgency = L"High";
        // Takes no record as argument: it saves the one the cache holds under this key, which was
        // edited through the pointer above.
        ASSERT_TRUE(cache.SaveAlgoStrategyDefault(L"BAML", L"VWAP"));

        // A text the tagged form cannot carry is refused and leaves the file alone.
        CAlgoStrat* twap = cache.GetAlgoStrategy(L"BAML", L"TWAP");
        // The tilde would end the field early, so the text would read back as CustomText a with
        // Urgency Low. Refusing it keeps one field from changing another.
        twap->CustomText = L"a~63=Low";
        EXPECT_FALSE(cache.SaveAlgoStrategyDefault(L"BAML", L"TWAP"));
        // Replaces the tilde text with one that has no separator, so this refusal is due to its
        // length alone.
        twap->CustomText = CString(L'x', 1100);
        EXPECT_FALSE(cache.SaveAlgoStrategyDefault(L"BAML", L"TWAP"));
    }
    CBaseCache cache;
    const CAlgoStrat* vwap = cache.GetAlgoStrategy(L"BAML", L"VWAP");
    EXPECT_EQ(vwap->EndTime, 150000);
    EXPECT_DOUBLE_EQ(vwap->TargetPctVol, 12.5);
    EXPECT_STREQ(vwap->Urgency, L"High");
    EXPECT_TRUE(vwap->AuctionPart.IsEmpty()) << "the saved text replaces the built-in one";
    const CAlgoStrat* twap = cache.GetAlgoStrategy(L"BAML", L"TWAP");
    // Neither refused text reached the file, so TWAP starts from its built-in default again, with
    // an empty CustomText and Urgency Medium.
    EXPECT_TRUE(twap->CustomText.IsEmpty());
    EXPECT_STREQ(twap->Urgency, L"Medium");
}
