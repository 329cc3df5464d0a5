/*
 * Drives the market data handlers of Global.MsgHandler with hand-made messages and checks what
 * reaches a registered window and what the cache then holds in quote records, level 2 books and
 * chart series. The fixture swaps the registration table's update handler for one that appends a
 * line of text to Seen for each delivery, so contents and order can be compared. A test usually
 * registers stream keys such as IBM@* with Watch, puts records in the cache with Record, then
 * calls a handler with Origin as the source. Replies with quote items are judged by the records
 * they leave behind. Further tests compare CopyQuote2ToQuote's results member by member and enter
 * a handler again during a delivery.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "../ReceivedFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The window id given with each registration. No real window stands behind it, as the update
// handler is replaced.
constexpr int Window = 77;

// The global object with one window registered for a symbol's streams; what
// reaches the window is written down as "key v<update flags> ...".
class QuoteHandlers : public ::testing::Test {
protected:
    // The handler must be in place before a message is handled, otherwise deliveries would not be
    // written to Seen. Origin marks the messages as coming from the quote connection `Worker`,
    // which is also listed among the global object's socket threads.
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Global.RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg* msg, LPARAM record) {
            Seen.push_back(Describe(msg, record));
        });
        Worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(Worker);
        Origin.From = CMsgOrigin::Quote;
        Origin.Worker = Worker;
    }

    // Makes one key per character of `sources` and registers it for four message types: "IBM" with
    // "*2" gives IBM@* and IBM@2. A delivery under a key that was not registered leaves no trace
    // in Seen, so a test has to name the streams it wants to observe.
    void Watch(const char* symbol, const char* sources)
    {
        for (const char* s = sources; *s != 0; ++s) {
            CString key(symbol);
            key += L'@';
            key += static_cast<wchar_t>(*s);
            Global.RegTable->AddDest(key, MsgTypes::QuoteMsg, Window);
            Global.RegTable->AddDest(key, MsgTypes::BookUpdateMsg, Window);
            Global.RegTable->AddDest(key, MsgTypes::BookSnapUpdateMsg, Window);
            Global.RegTable->AddDest(key, MsgTypes::ScannerMsg, Window);
        }
    }
    // Puts an empty record in the cache under `key`. The map stores a plain pointer, and a test
    // that takes the entry out again has to delete the record itself.
    CQuoteInfo* Record(const wchar_t* key)
    {
        auto* record = new CQuoteInfo;
        record->Sym = CStringA(key);
        Global.Cache.m_mapQuoteInfo.SetAt(key, record);
        return record;
    }
    // Turns a delivery into one comparable line. A composite trade of 300 with volume 5000 and a
    // record reads "IBM@* v09 l300 e-1 c5000 cached"; the -1 is a size the quote does not carry.
    static std::string Describe(CBaseMsg* msg, LPARAM record)
    {
        CStringA text;
        // The cast below is valid for quotes alone, so book updates, snapshots and scans are
        // described by their key and type number.
        if (msg->MsgType != MsgTypes::QuoteMsg) {
            text.Format("%s type %d", msg->Object.GetString(), msg->MsgType);
            return text.GetString();
        }
        const auto* quote = static_cast<const CQuoteMsg*>(msg);
        text.Format("%s v%02X l%d e%d c%d", quote->Object.GetString(), quote->Valid1, quote->LastSize,
                    quote->ExtLastSize, quote->CumVolume);
        if (quote->TradePosition != 0)
            text.AppendFormat(" m%c", quote->TradePosition);
        if (quote->Level == 2)
            text += " L2";
        // The handler passes the cached quote record along as the LPARAM; zero means the stream
        // has none.
        if (record != 0)
            text += " cached";
        return text.GetString();
    }

    CGlobal Global;
    CSocketThread* Worker = nullptr;
    CMsgOrigin Origin;
    std::vector<std::string> Seen;
};

// A level 1 reply with one item of `sym`, from any exchange; `fill` sets the
// item's contract fields.
template <class F> void ReplyWith(CGlobal& global, const CMsgOrigin& origin, const char* sym, char instrument, F&& fill)
{
    // The default is a futures or option contract, or a plain symbol, listed under the composite
    // source '*'. The reply goes straight to HandleQuoteRply, without a frame.
    CQuoteRplyMsg reply;
    reply.Level = 1;
    reply.TimeSalesType = 'N';
    auto* item = new CQuoteItem;
    item->Sym = sym;
    item->Instrument = instrument;
    item->QuoteSource = '*';
    item->ExchangeId = 127;
    // Runs after the defaults are set, so a test may override them as well as add contract fields.
    fill(*item);
    // The item is allocated here and not freed here: the reply takes it over.
    reply.AddQuoteItem(item);
    global.MsgHandler->HandleQuoteRply(&reply, origin);
}

// The values are chosen so that the output tells where each came from: VolumeA is 5000 and shows
// up in composite trades, VolumeB is 700 and shows up in regional ones. LastMarket "N" is what
// names the regional stream @N.
CQuote2Msg Quote2(const char* object, WORD word, BYTE byte, char instrument = 'E')
{
    CQuote2Msg q2;
    q2.Object = object;
    q2.Sym = "IBM";
    q2.Instrument = instrument;
    q2.StatusWord = word;
    q2.StatusByte = byte;
    q2.LastMarket = "N";
    q2.LastPrice = 101.25;
    q2.LastSize = 300;
    q2.BidMarket = "P";
    q2.BidPrice = 101.2;
    q2.AskPrice = 101.3;
    q2.VolumeA = 5000;
    q2.VolumeB = 700;
    return q2;
}

using Lines = std::vector<std::string>;

// The letter after @ in the incoming Object picks how the flags are read, and the flags pick the
// streams. In 0x0E00 the first flag byte is 0 and the second is 0x0E, so nothing composite changed
// and the trade goes to @N with VolumeB. In 0x0001 the first byte is 1, which gives the composite
// stream and VolumeA.
TEST_F(QuoteHandlers, SplitsEachQuote2ByItsFlagBytes)
{
    struct Case {
        const char* what;
        const char* object;
        WORD word; // first flag byte low, second high
        BYTE third;
        char instrument;
        Lines want;
    };
    // The cases share one quote record, so their order counts. The first trade yields v09, the
    // trade bit 01 plus the bit 08 for the opening; a composite trade ahead of it would have used
    // up that opening.
    const Case cases[] = {
        // The record's first trade opens it, and the quote says so from then on.
        {"a composite trade: cached under *, then the two trade streams", "IBM@x", 0x0001, 0, 'E',
         {"IBM@* v09 l300 e-1 c5000 cached", "IBM@& v09 l300 e-1 c5000", "IBM@t v09 l300 e-1 c5000"}},
        {"a regional trade that sets the high and the open: its exchange's stream and volume", "IBM@x", 0x0E00,
         0, 'E', {"IBM@N v19 l300 e-1 c700", "IBM@& v19 l300 e-1 c700", "IBM@t v19 l300 e-1 c700"}},
        {"an extended-hours trade goes to both and comes back as a last trade", "IBM@x", 0x0000, 0x04, 'E',
         {"IBM@* v40 l-1 e300 c5000 cached", "IBM@N v40 l-1 e300 c700", "IBM@& v01 l300 e-1 c700",
          "IBM@t v01 l300 e-1 c700"}},
        {"an option's streams are all @O", "IBM@x", 0x0001, 0, 'O',
         {"IBM@O v01 l300 e-1 c5000", "IBM@O v01 l300 e-1 c5000", "IBM@O v01 l300 e-1 c5000"}},
        {"a composite bid change: its mark, then the level 2 copy", "IBM@b", 0x0020, 0, 'E',
         {"IBM@* v02 l300 e-1 c-1 cached", "IBM@& v02 l300 e-1 c-1 mB", "IBM@2 v02 l300 e-1 c-1 mB L2"}},
        {"both sides changed, no level 2 copy", "IBM@e", 0x0060, 0x10, 'E',
         {"IBM@* v06 l300 e-1 c-1 cached", "IBM@& v06 l300 e-1 c-1 mX"}},
        {"a regional ask change goes to the trade exchange's stream", "IBM@e", 0x8000, 0, 'E',
         {"IBM@N v04 l300 e-1 c-1", "IBM@& v04 l300 e-1 c-1", "IBM@2 v04 l300 e-1 c-1 L2"}},
        {"an option's ask change: @O twice, level 2 under ^", "IBM@b", 0x0040, 0, 'O',
         {"IBM@O v04 l300 e-1 c-1", "IBM@O v04 l300 e-1 c-1 mA", "IBM@^ v04 l300 e-1 c-1 mA L2"}},
        {"a level 2 change", "IBM@2", 0x4020, 0, 'E', {"IBM@2 v02 l300 e-1 c-1 L2"}},
        {"another kind letter produces nothing", "IBM@z", 0x0001, 0, 'E', {}},
    };
    // Covers each suffix the expected lines name. The record is the composite one, which is why
    // "cached" appears with IBM@* and not with IBM@N.
    Watch("IBM", "*N&t2O^");
    Record(L"IBM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen.clear();
        CQuote2Msg q2 = Quote2(c.object, c.word, c.third, c.instrument);
        Global.MsgHandler->HandleQuote2(&q2, Origin);
        // Compares the order of the deliveries too: the exchange or composite stream comes before
        // the trade or level 2 copies.
        EXPECT_EQ(Seen, c.want);
    }
}

// A refused trade is kept from the windows, yet a round lot still moves the record's trade tick.
// Whether a trade is a round lot is told by bit 0x02 of its trade flags and not by its size, which
// is 100 in each case.
TEST_F(QuoteHandlers, TradesTheSettingsRefuseReachNoWindowAndOnlyRoundLotsTick)
{
    Watch("IBM", "*");
    CQuoteInfo* record = Record(L"IBM");
    record->LastPrice = 100;
    struct Case {
        const char* what;
        BYTE valid;
        BYTE tradeFlags;
        bool prePost;
        bool oddLots;
        bool forwarded;
        int tick; // the record's trade tick afterwards; -1: the record took the quote
    };
    const Case cases[] = {
        {"an extended-hours round lot without PrePostTrades ticks only", CQuoteMsg::ExtTradeValid, 0x02, false,
         true, false, 'U'},
        {"an odd lot without L1OddLotTrades", CQuoteMsg::LastValid, 0, true, false, false, 0},
        {"an odd lot with it", CQuoteMsg::LastValid, 0, true, true, true, -1},
        {"a quote without a trade", CQuoteMsg::BidValid, 0, false, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen.clear();
        // The record is shared by the cases, so the tick is cleared each time. Without this the
        // 'U' of the first case would still be there when the second expects 0. A previous price
        // of 100 against a trade at 101 makes an up tick.
        record->TradeTick = 0;
        record->TickPrice = 100;
        Global.Cache.QuoteSettings.PrePostTrades = c.prePost;
        Global.Cache.QuoteSettings.L1OddLotTrades = c.oddLots;
        CQuoteMsg quote;
        quote.Sym = "IBM";
        quote.Object = "IBM@*";
        quote.QuoteSource = '*';
        quote.Valid1 = c.valid;
        quote.TradeFlags = c.tradeFlags;
        quote.LastPrice = 101;
        quote.LastSize = 100;
        Global.MsgHandler->HandleQuote(&quote, Origin);
        EXPECT_EQ(Seen.size(), c.forwarded ? 1u : 0u);
        // A case with -1 skips the check: there the quote was accepted, and the record's tick is
        // not what the case is about.
        if (c.tick >= 0) {
            EXPECT_EQ(record->TradeTick, static_cast<char>(c.tick));
        }
    }
}

TEST_F(QuoteHandlers, ATradeExtendsTheCachedChartSeriesOnlyOfASymbolWithARecord)
{
    // Each symbol has a cached 1-minute series without bars; a round-lot
    // trade of an entitled feed opens its first bar only when the symbol has
    // a quote record that the trade updated.
    Watch("IBM", "*");
    Watch("MSFT", "*");
    Record(L"IBM");
    // The cache owns the stored reply; the plain pointer taken from the returned entry serves to
    // look at the bars afterwards.
    CChartRplyMsg* ibm = Global.Cache.ChartSeries
                             .Store(CChartSeriesCache::Minute, "IBM", std::make_unique<CChartRplyMsg>(), Global.Now())
                             .Reply.get();
    CChartRplyMsg* msft = Global.Cache.ChartSeries
                              .Store(CChartSeriesCache::Minute, "MSFT", std::make_unique<CChartRplyMsg>(), Global.Now())
                              .Reply.get();
    const auto trade = [this](const char* sym) {
        CQuoteMsg quote;
        quote.Sym = sym;
        quote.Object = CStringA(sym) + "@*";
        quote.QuoteSource = '*';
        quote.Valid1 = CQuoteMsg::LastValid;
        quote.TradeFlags = 0x02;
        quote.LastPrice = 101;
        quote.LastSize = 100;
        quote.UpdateTime = "000100";
        Global.MsgHandler->HandleQuote(&quote, Origin);
    };
    // MSFT is registered but has no record. Its quote is delivered like the other, while its
    // series must stay empty.
    trade("MSFT");
    trade("IBM");
    EXPECT_EQ(Seen.size(), 2u) << "both reach their windows";
    EXPECT_EQ(msft->GetChartItemCount(), 0);
    ASSERT_EQ(ibm->GetChartItemCount(), 1);
    // One trade makes a bar whose close is the trade's price and whose volume is the trade's size.
    EXPECT_DOUBLE_EQ(ibm->Items.At(0)->ClosePrice, 101);
    EXPECT_EQ(ibm->Items.At(0)->Volume, 100);
}

// Local time from calendar numbers. std::tm counts years from 1900 and months from 0, so 2024 and
// 6 are stored as 124 and 5. A tm_isdst of -1 leaves it to mktime whether daylight saving applies.
__time64_t LocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

// A cached series of one bar from `time` to `end`.
CChartRplyMsg* StoreSeries(CGlobal& global, CChartSeriesCache::Kind kind, int interval, const char* time,
                           const char* end)
{
    // The bar starts at `time`, and its ExtraText holds the end. Its volume of 1000 lets a test
    // see whether a trade was added to this bar or opened a new one.
    auto series = std::make_unique<CChartRplyMsg>();
    series->Granularity = kind == CChartSeriesCache::Daily ? 5 : 3;
    series->Interval = interval;
    auto* bar = new CChartItem;
    bar->DateTime = time;
    bar->ExtraText = end;
    bar->OpenPrice = bar->HighPrice = bar->LowPrice = bar->ClosePrice = 100;
    bar->Volume = 1000;
    series->AddChartItem(bar);
    // The returned pointer looks into the cache. After ChartSeries.Clear it must be fetched again
    // by storing a new series.
    return global.Cache.ChartSeries.Store(kind, "IBM", std::move(series), global.Now()).Reply.get();
}

// Bars as "time-end/volume", newest first.
std::vector<std::string> BarsOf(const CChartRplyMsg& series)
{
    std::vector<std::string> bars;
    for (const auto& bar : series.Items)
        bars.push_back(std::string(bar->DateTime.GetString()) + "-" + bar->ExtraText.GetString() + "/"
                       + std::to_string(bar->Volume));
    return bars;
}

// Three situations are run on one machine clock that the test moves: the server ahead within the
// same day, the server already past midnight, and equal clocks with a zone offset.
TEST_F(QuoteHandlers, LiveBarsAreDatedByTheServersClock)
{
    // The connect server's time broadcast puts its clock 30 minutes ahead of
    // this machine's; the trades it stamps are of its day, so a trade half
    // an hour past the local time of day still extends today's bars.
    Watch("IBM", "*");
    Record(L"IBM");
    __time64_t now = LocalTime(2024, 6, 12, 10, 16);
    // The lambda holds `now` by reference, so assigning to `now` later in the test moves the clock
    // the handlers read.
    Global.NowFn = [&now] { return now; };
    // Sends a general message as if from the connect server; the origin is Server here, unlike the
    // quotes, which carry the fixture's Origin.
    const auto fromServer = [this](int code, const char* value) {
        CGeneralMsg general;
        general.Action = code;
        general.Value = value;
        CMsgOrigin server;
        server.From = CMsgOrigin::Server;
        Global.MsgHandler->HandleGeneral(&general, server);
    };
    const auto serverTime = [&](const char* hhmmss) { fromServer(90000, hhmmss); };
    const auto trade = [this](const char* clock, int size) {
        CQuoteMsg quote;
        quote.Sym = "IBM";
        quote.Object = "IBM@*";
        quote.QuoteSource = '*';
        quote.Valid1 = CQuoteMsg::LastValid;
        quote.TradeFlags = 0x02;
        quote.LastPrice = 101;
        quote.LastSize = size;
        quote.UpdateTime = clock;
        Global.MsgHandler->HandleQuote(&quote, Origin);
    };
    serverTime("104600");
    // 10:46 on the server less 10:16 here is 30 minutes, held in seconds: 1800.
    ASSERT_EQ(Global.ServerTimeDelta, 30 * 60);
    // The stored minute bar ends at 10:45 and the stored daily bar at the start of June 12, so the
    // trades below must open new bars in both series.
    CChartRplyMsg* minute = StoreSeries(Global, CChartSeriesCache::Minute, 1, "20240612104400", "20240612104500");
    CChartRplyMsg* daily = StoreSeries(Global, CChartSeriesCache::Daily, 1, "20240611000000", "20240612000000");
    // 10:45:30 opens the minute bar from 10:45 to 10:46 and 10:46:10 the one after it. Both fall
    // on June 12, so the daily series gains a single bar of 10 + 20 = 30.
    trade("104530", 10);
    trade("104610", 20);
    EXPECT_EQ(BarsOf(*minute), (Lines{"20240612104600-20240612104700/20", "20240612104500-20240612104600/10",
                                      "20240612104400-20240612104500/1000"}));
    EXPECT_EQ(BarsOf(*daily), (Lines{"20240612000000-20240613000000/30", "20240611000000-20240612000000/1000"}));

    // Here 23:40, on the server 00:10 of the next day: a trade it stamped
    // 23:59 is of the day before on its clock, one of 00:09 opens its new day.
    now = LocalTime(2024, 6, 12, 23, 40);
    serverTime("001000");
    // Subtracting the times of day alone would give 00:10 less 23:40, or minus 23 hours 30
    // minutes. The difference has to be taken across midnight to come out at plus 30 minutes.
    ASSERT_EQ(Global.ServerTimeDelta, 30 * 60);
    // Drops the bars of the first part so that the two series stored next are the ones extended.
    // The earlier pointers are replaced right after.
    Global.Cache.ChartSeries.Clear();
    minute = StoreSeries(Global, CChartSeriesCache::Minute, 1, "20240612235800", "20240612235900");
    daily = StoreSeries(Global, CChartSeriesCache::Daily, 1, "20240612000000", "20240613000000");
    // The server's date is June 13 by now, but 23:59:30 belongs to June 12: it opens that day's
    // last minute bar and raises the stored daily bar from 1000 to 1010. 00:09:30 then opens June
    // 13 in both series.
    trade("235930", 10);
    trade("000930", 20);
    EXPECT_EQ(BarsOf(*minute), (Lines{"20240613000900-20240613001000/20", "20240612235900-20240613000000/10",
                                      "20240612235800-20240612235900/1000"}));
    EXPECT_EQ(BarsOf(*daily), (Lines{"20240613000000-20240614000000/20", "20240612000000-20240613000000/1010"}));

    // The same through the server's zone: clocks agree, its zone is an hour on.
    now = LocalTime(2024, 6, 12, 10, 16);
    serverTime("101600");
    // The offset of one hour does not enter ServerTimeDelta, which stays 0, but it does count when
    // a trade is dated: 11:15:30 is accepted at 10:16 local time and belongs to June 12.
    fromServer(90016, "1");
    ASSERT_EQ(Global.ServerTimeDelta, 0);
    Global.Cache.ChartSeries.Clear();
    minute = StoreSeries(Global, CChartSeriesCache::Minute, 1, "20240612111400", "20240612111500");
    trade("111530", 10);
    EXPECT_EQ(BarsOf(*minute), (Lines{"20240612111500-20240612111600/10", "20240612111400-20240612111500/1000"}));
    // NowFn refers to the local variable `now`, while Global lives on until the fixture is torn
    // down, so the link is cut before the test returns.
    Global.NowFn = nullptr;
}

// Sends one message of each kind from the same feed and expects either the lot to pass or none. A
// message carries its feed number in ExchangeId, except the snapshot and the scan, which use a
// member of their own.
TEST_F(QuoteHandlers, DropsMarketDataOfFeedsTheStationLacks)
{
    Watch("IBM", "*2");
    CBookRplyMsg reply;
    reply.Sym = "IBM";
    reply.Origin = "NSDQ";
    // Creates the book for IBM. The book update needs one to change, and the lookup at the end of
    // each case needs one to find.
    Global.Cache.StoreBookReply(reply, false);
    struct Case {
        const char* what;
        unsigned word0;
        int feed;
        bool passes;
    };
    // Bit n of the set stands for feed n: 0x2 has bit 1 alone and so refuses feed 0. Feed 33 is
    // bit 1 of the second word, which is 0 here, so it is refused whatever the first word holds.
    // 127 passes even with no bit set, and 128 is refused even with the first word full.
    const Case cases[] = {
        {"127 with an empty set", 0, 127, true},
        {"0 without bit 0", 0x2, 0, false},
        {"0 with bit 0", 0x1, 0, true},
        {"33 reads the second word", 0x1, 33, false},
        {"a feed beyond the set", 0xFFFFFFFF, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.StationCfg.QuoteEntitlement0 = c.word0;
        Global.StationCfg.QuoteEntitlement1 = 0;
        Seen.clear();

        CQuoteMsg quote;
        quote.Sym = "IBM";
        quote.Object = "IBM@*";
        quote.ExchangeId = c.feed;
        quote.Valid1 = CQuoteMsg::BidValid;
        Global.MsgHandler->HandleQuote(&quote, Origin);
        // The same quote sent again as level 2, under its own key, so both levels are tested with
        // one feed number.
        CQuoteMsg level2 = quote;
        level2.Object = "IBM@2";
        level2.Level = 2;
        Global.MsgHandler->HandleQuote(&level2, Origin);
        // This splits into @*, @& and @t, but Watch registered just @* and @2, so it adds one line
        // to Seen and not three.
        CQuote2Msg q2 = Quote2("IBM@x", 0x0001, 0);
        q2.ExchangeId = c.feed;
        Global.MsgHandler->HandleQuote2(&q2, Origin);

        CBookUpdateMsg update;
        update.Object = "IBM@2";
        update.Sym = "IBM";
        update.ExchangeId = c.feed;
        update.DisplayType = 1;
        update.Origin = "NSDQ";
        update.Price = 10;
        update.Size = 100;
        Global.MsgHandler->HandleBookUpdate(&update, Origin);
        CBookRplyMsg snapshot;
        snapshot.MsgType = MsgTypes::BookSnapUpdateMsg;
        snapshot.Object = "IBM@2";
        // A snapshot gives its feed number in QuoteEntitlement0; despite the name it is compared
        // here as a number like the others, not as a set of bits.
        snapshot.QuoteEntitlement0 = c.feed;
        Global.MsgHandler->HandleBookSnapUpdate(&snapshot, Origin);
        CScannerMsg scan;
        scan.Object = "IBM@*";
        scan.ByteCode = c.feed;
        Global.MsgHandler->HandleScanner(&scan, Origin);

        CLevelTwoInfo* book = nullptr;
        Global.Cache.m_mapLevelTwo.Lookup(L"IBM", book);
        ASSERT_NE(book, nullptr);
        // Quote, level 2 quote, the Quote2's composite stream, the book
        // update, the snapshot and the scan.
        EXPECT_EQ(Seen.size(), c.passes ? 6u : 0u);
        EXPECT_EQ(book->Bids.GetCount(), c.passes ? 1 : 0);
        // The book stays in the cache between the cases; emptied here, it shows 1 bid or 0 for the
        // next case alone.
        book->RemoveAll();
    }
}

// A level 2 quote of an exchange updates that exchange's entry of the
// cached book under the exchange's name, as the book's reply filed it; a
// market maker's quote its own entry. Options take the names of their bid
// and ask markets.
// A replied quote record is entitled where the station configuration lets
// the station see its exchange.
TEST_F(QuoteHandlers, AQuoteReplysRecordsAreEntitledByTheStationsExchanges)
{
    // Bit 2 is the value 0x4. Exchange 3 is therefore refused, and 127 passes without a bit.
    Global.StationCfg.QuoteEntitlement0 = 0x4; // exchange 2 only
    struct Case {
        const char* sym;
        int exchange;
        bool entitled;
    } const cases[] = {{"AAA", 2, true}, {"BBB", 3, false}, {"CCC", 127, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        CQuoteRplyMsg reply;
        reply.Level = 1;
        reply.TimeSalesType = 'N';
        auto* item = new CQuoteItem;
        item->Sym = c.sym;
        item->QuoteSource = '*';
        item->ExchangeId = c.exchange;
        reply.AddQuoteItem(item);
        Global.MsgHandler->HandleQuoteRply(&reply, Origin);
        const CQuoteInfo* record = Global.Cache.FindQuoteInfo(CString(c.sym));
        // A record is made even for an exchange the station may not see; what changes is its
        // entitlement flags.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->ExchangeEntitled, c.entitled);
        EXPECT_EQ(record->ExchangeEntitled2, c.entitled);
    }
    Global.StationCfg.QuoteEntitlement0 = 0;
}

// Under a station country code an option's underlying loses the suffix as
// the symbols do, so that the option names its underlying's record.
TEST_F(QuoteHandlers, AReceivedOptionNamesItsUnderlyingsRecordUnderACountryCode)
{
    Global.Settings.CountryCode = _T("XX");
    // With the country code XX a symbol ending in .XX loses the suffix, so XYZ.XX is cached as
    // XYZ, while a symbol without a suffix gains .US, so ABC becomes ABC.US. The option's own key
    // follows the same pattern.
    struct Case {
        const char* underlying;
        const char* option;
        const wchar_t* underlyingKey;
        const wchar_t* optionKey;
    } const cases[] = {{"XYZ.XX", "XYZ1A.XX", L"XYZ", L"XYZ1A"},
                       {"ABC", "ABC1A", L"ABC.US", L"ABC1A.US"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.underlying);
        CQuoteRplyMsg reply;
        reply.Level = 1;
        reply.TimeSalesType = 'N';
        for (const char* sym : {c.underlying, c.option}) {
            auto* item = new CQuoteItem;
            item->Sym = sym;
            // Compares pointers, not text. This works because the loop runs over the very pointers
            // held in the case.
            item->Instrument = sym == c.option ? 'O' : 'E';
            item->QuoteSource = '*';
            item->ExchangeId = 127;
            if (sym == c.option)
                qel::quote::Underlying(*item) = c.underlying;
            reply.AddQuoteItem(item);
        }
        // Unlike the tests that use ReplyWith, this one sends the reply through a received frame
        // and HandleQuoteMsg, so that decoding takes part in the result.
        auto frame = Receive(reply);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleQuoteMsg(frame.get(), Worker);
        const CQuoteInfo* option = Global.Cache.FindQuoteInfo(c.optionKey);
        ASSERT_NE(option, nullptr);
        EXPECT_STREQ(CString(qel::quote::Underlying(*option)), c.underlyingKey);
        // The name stored in the option must work as a key as it stands: looking it up has to lead
        // to the underlying's record.
        EXPECT_NE(Global.Cache.FindQuoteInfo(CString(qel::quote::Underlying(*option))), nullptr);
    }
}

// An option's description names its expiry month as the language module
// does, and a month the date cannot hold as unknown rather than as nothing.
TEST_F(QuoteHandlers, AnOptionReplysDescriptionNamesTheExpiryMonthFromTheLanguageModule)
{
    // The symbols follow the common option form of root, date, P or C, and strike times 1000:
    // 00042500 is 42.5. The second one has month 13. Its question marks are escaped because two of
    // them followed by a minus sign form a trigraph, which some language modes replace with a
    // tilde.
    struct Case {
        const char* sym;
        const char* expire;
        const wchar_t* description;
    } const cases[] = {{"XYZ  261218P00042500", "20261218", L"XYZ DEC-26 42.5 PUT"},
                       {"XYZ  261318P00042500", "20261318", L"XYZ ?\?\?-26 42.5 PUT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expire);
        ReplyWith(Global, Origin, c.sym, 'O', [&](CQuoteItem& item) {
            qel::quote::Underlying(item) = "XYZ";
            qel::quote::ExpireDate(item) = c.expire;
            qel::quote::StrikePrice(item) = 42.5;
            qel::quote::PutCall(item) = 'P';
            // Marks the strike price as present in the item; the value alone does not say so.
            item.Valid2 = qel::quote::StrikeValid;
        });
        const CQuoteInfo* record = nullptr;
        // An option's cache key is not simply its symbol, so the record is searched for by its Sym
        // member instead of by key.
        for (POSITION pos = Global.Cache.m_mapQuoteInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CQuoteInfo* quote = nullptr;
            Global.Cache.m_mapQuoteInfo.GetNextAssoc(pos, key, quote);
            if (quote != nullptr && quote->Sym == c.sym)
                record = quote;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->Description, c.description);
    }
}

// A future's description names its product and its month as the language
// module does, with the year its symbol list gave it.
// The futures symbol list of one product and its contract of this year's
// December (no decade added to its year); the contract's symbol.
CStringA ListDecemberContract(CGlobal& global, const CMsgOrigin& origin, const char* root, const CStringA& name,
                              double pointValue, int& year)
{
    // Uses the current year because a contract's year is a single digit, and which decade it means
    // depends on the date. December's letter is Z: in 2026 the contract of ES is ESZ6.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    year = local.tm_year + 1900;
    CStringA symbol;
    symbol.Format("%sZ%d", root, year % 10);
    CFuturesSymListRplyMsg list;
    // The contracts go into Syms as plain symbols, while the product with its name and point value
    // is added as an item below.
    list.Syms.push_back(symbol);
    auto* product = new CSymItem;
    product->Sym = root;
    product->CompanyName = name;
    product->PointValue = pointValue;
    list.AddSymItem(product);
    // The list has to be handled before the contract's quote reply, as the reply's description and
    // multiplier draw on the product found here.
    global.MsgHandler->HandleFuturesSymListRply(&list, origin);
    return symbol;
}

TEST_F(QuoteHandlers, AFuturesReplysDescriptionNamesItsProductMonthAndYear)
{
    // A product the list gives no point value still names its contracts,
    // and the contract keeps the multiplier its own reply carries.
    struct Case {
        const char* root;
        const wchar_t* name;
        double pointValue;
        // ES has 50 in the list and 0 in the reply and ends with 50. NQ has 0 in the list and 20
        // in the reply and keeps 20.
        int replyMultiplier;
        double multiplier;
    } const cases[] = {
        {"ES", L"E-mini", 50, 0, 50},
        {"NQ", L"Nasdaq mini", 0, 20, 20},
    };
    int year = 0;
    CStringA symbol;
    const CQuoteInfo* record = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        symbol = ListDecemberContract(Global, Origin, c.root, CStringA(c.name), c.pointValue, year);
        ReplyWith(Global, Origin, symbol, 'F', [&](CQuoteItem& item) { qel::quote::Multiplier(item) = c.replyMultiplier; });
        record = Global.Cache.FindQuoteInfo(CString(symbol));
        ASSERT_NE(record, nullptr);
        CString expected;
        // Two digits of the year with a leading zero: 2026 gives "Dec-26".
        expected.Format(L"%s (Dec-%02d)", c.name, year % 100);
        EXPECT_STREQ(record->Description, expected);
        EXPECT_EQ(record->Multiplier, c.multiplier);
    }

    // In Portuguese the next reply names the month in Portuguese.
    const HINSTANCE saved = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    // `symbol` still names the last contract of the loop, the NQ one, and its record gets a new
    // description from this reply.
    ReplyWith(Global, Origin, symbol, 'F', [](CQuoteItem&) {});
    // Put back before the result is compared, since the month name was already written into the
    // record when the reply was handled.
    AfxSetResourceHandle(saved);
    CString expected;
    expected.Format(L"Nasdaq mini (Dez-%02d)", year % 100);
    EXPECT_STREQ(record->Description, expected);
}

// A reply's item names no instrument of its own for a contract or a pair:
// the record takes the one the symbol's form gives, and a calendar spread or
// a contract with an exchange suffix is described by its own months.
TEST_F(QuoteHandlers, AReplyTakesTheInstrumentAndTheMonthsOfItsSymbolsForm)
{
    // CLZ24F25 is a spread of two months, Z24 and F25, which are December 2024 and January 2025.
    // In DOLZ23.BR the month stands before the exchange suffix.
    CFuturesSymListRplyMsg list;
    list.Syms = {"CLZ24F25", "DOLZ23.BR", "ESH4"};
    const auto addProduct = [&](const char* root, const char* name) {
        auto* product = new CSymItem;
        product->Sym = root;
        product->CompanyName = name;
        product->PointValue = 10;
        list.AddSymItem(product);
    };
    addProduct("CL", "Light crude");
    // The product carries the suffix too. To find it, DOLZ23.BR has to be read as DOL.BR with the
    // month Z23 taken out of the middle.
    addProduct("DOL.BR", "Dollar");
    addProduct("ES", "Index future");
    Global.MsgHandler->HandleFuturesSymListRply(&list, Origin);

    // The symbol's form wins over the item's instrument for a contract or a pair: DOLZ23.BR comes
    // as 'E' and ends as 'F', EUR/USD comes as 'E' and ends as 'X'. A plain symbol such as IBM
    // keeps what the item says. A null description is not checked.
    struct Case {
        const char* sym;
        char instrument; // as the item carries it
        char want;
        const wchar_t* description;
    } const cases[] = {
        {"CLZ24F25", 'F', 'F', L"Light crude (Dec-24, Jan-25)"},
        {"DOLZ23.BR", 'E', 'F', L"Dollar (Dec-23)"},
        {"ESH4", 'F', 'F', nullptr},
        {"EUR/USD", 'E', 'X', L"Euro"},
        {"IBM", 'E', 'E', L"Machines"},
        {"IBM", 'O', 'O', nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        ReplyWith(Global, Origin, c.sym, c.instrument, [](CQuoteItem& item) {
            // The futures are given "Machines" as well, and their expected text shows that the
            // product's name from the list is used instead.
            qel::quote::CompanyName(item) = item.Sym == "EUR/USD" ? "Euro" : "Machines";
        });
        const CQuoteInfo* record = nullptr;
        for (POSITION pos = Global.Cache.m_mapQuoteInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CQuoteInfo* quote = nullptr;
            Global.Cache.m_mapQuoteInfo.GetNextAssoc(pos, key, quote);
            if (quote != nullptr && quote->Sym == c.sym)
                record = quote;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Instrument, c.want);
        if (c.description != nullptr) {
            EXPECT_STREQ(record->Description, c.description);
        }
    }
}

// An option's days to expiry count from the day the reply was stamped with:
// the server's day, not the machine's.
TEST_F(QuoteHandlers, AnOptionsDaysToExpiryCountFromTheServersDay)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // One day on from now. On the last day of a month the number is out of range, and mktime below
    // turns it into the first of the next month.
    local.tm_mday += 1;
    local.tm_isdst = -1;
    const std::time_t tomorrow = std::mktime(&local);
    char expire[16];
    std::strftime(expire, sizeof expire, "%Y%m%d", std::localtime(&tomorrow));
    // Sends an option that expires tomorrow by this machine's date and returns the days its record
    // counts, or -1 when no record has the symbol. Each call uses a new symbol, so the second
    // result cannot come from the first record.
    const auto option = [&](const char* sym) {
        ReplyWith(Global, Origin, sym, 'O', [&](CQuoteItem& item) {
            qel::quote::Underlying(item) = "XYZ";
            qel::quote::ExpireDate(item) = expire;
            qel::quote::StrikePrice(item) = 40;
            qel::quote::PutCall(item) = 'C';
            item.Valid2 = qel::quote::StrikeValid;
        });
        for (POSITION pos = Global.Cache.m_mapQuoteInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CQuoteInfo* quote = nullptr;
            Global.Cache.m_mapQuoteInfo.GetNextAssoc(pos, key, quote);
            if (quote != nullptr && quote->Sym == sym)
                return quote->DaysToExpire;
        }
        return -1;
    };
    // Both ends count: today is 1 and tomorrow makes 2.
    EXPECT_EQ(option("XYZ A"), 2) << "tomorrow, counting today";
    // The server's clock runs a day ahead of this machine's: its today is
    // the expiry day.
    Global.Services.SetTimeZoneOffset(L"24");
    // Same expiry date, but with the offset of 24 hours the server's day is already tomorrow, so
    // the expiry day itself is the only one left.
    EXPECT_EQ(option("XYZ B"), 1);
}

TEST_F(QuoteHandlers, ALevelTwoQuoteUpdatesTheEntryOfItsExchangesName)
{
    // Lists a side of the book as "name price" in list order. Prices are held in ten-thousandths:
    // 101.2 is printed as 1012000.
    const auto entries = [](const CLevelTwoInfo::Levels& side) {
        std::vector<std::string> out;
        for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
            const CLevelTwoItem* level = side.GetNext(pos);
            CStringA text;
            text.Format("%s %ld", CStringA(level->ParticipantId).GetString(), static_cast<long>(level->Price));
            out.push_back(text.GetString());
        }
        return out;
    };
    // The option's book is filed under a key made for the instrument 'O', so the test has to build
    // the same key to find it.
    const CString option = CBaseCache::MakeSymbolKey(CString(L"IBM240119C00150000"), 'O');
    // Both books have to exist before the quotes arrive; the lookups below confirm this and stop
    // the test otherwise.
    for (const CString& key : {CString(L"IBM"), option}) {
        CBookRplyMsg reply;
        reply.Sym = CStringA(key);
        reply.Origin = "2";
        Global.Cache.StoreBookReply(reply, false);
    }
    CLevelTwoInfo* equityBook = nullptr;
    CLevelTwoInfo* optionBook = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapLevelTwo.Lookup(L"IBM", equityBook) && equityBook != nullptr);
    ASSERT_TRUE(Global.Cache.m_mapLevelTwo.Lookup(option, optionBook) && optionBook != nullptr);

    // A level 2 quote of the stream for `sym`, both sides priced.
    const auto stream = [](const char* sym, char instrument, double bid, double ask) {
        CQuoteMsg quote;
        quote.Object = CStringA(sym) + "@2";
        quote.Sym = sym;
        quote.Instrument = instrument;
        quote.Level = 2;
        quote.ExchangeId = 127;
        quote.BidPrice = bid;
        quote.BidSize = 300;
        quote.AskPrice = ask;
        quote.AskSize = 200;
        return quote;
    };
    // With no Text1 the entry is named after the exchange that QuoteSource 'P' stands for, and is
    // filed as ARCA.
    CQuoteMsg arca = stream("IBM", 'E', 101.2, 101.3);
    arca.QuoteSource = 'P';
    Global.MsgHandler->HandleQuote(&arca, Origin);
    CQuoteMsg maker = stream("IBM", 'E', 101.1, 101.4);
    // The source is 'P' again, but Text1 is set, so the quote goes to an entry of that name. The
    // ARCA entry must keep its prices, as the lists below show.
    maker.QuoteSource = 'P';
    maker.Text1 = "GSCO";
    Global.MsgHandler->HandleQuote(&maker, Origin);
    EXPECT_EQ(entries(equityBook->Bids), (std::vector<std::string>{"ARCA 1012000", "GSCO 1011000"}));
    EXPECT_EQ(entries(equityBook->Asks), (std::vector<std::string>{"ARCA 1013000", "GSCO 1014000"}));

    // Here the names come from the two market codes and not from QuoteSource. One quote therefore
    // files its bid and its ask under different names: 'C' as CBOE at 25000 and 'X' as PHLX at
    // 26000.
    CQuoteMsg montage = stream("IBM240119C00150000", 'O', 2.5, 2.6);
    montage.BidMarket = 'C';
    montage.AskMarket = 'X';
    Global.MsgHandler->HandleQuote(&montage, Origin);
    EXPECT_EQ(entries(optionBook->Bids), (std::vector<std::string>{"CBOE 25000"}));
    EXPECT_EQ(entries(optionBook->Asks), (std::vector<std::string>{"PHLX 26000"}));
}

// Every member of a quote, routing part included, as text.
std::string Members(const CQuoteMsg& q)
{
    // A member added to either class needs its line here and its reset in
    // CopyQuote2ToQuote.
    static_assert(sizeof(CQuoteMsgFields) == 512 && sizeof(CBaseMsg) == 304, "a quote member was added");
    // Text makes a failed comparison readable. The reason lists go in by their sizes and the raw
    // message by its length, which is enough to see whether they were emptied.
    CStringA t;
    t.Format("%d %d %d [%s] [%s] [%s] %d %d [%s] [%s] %d %d %zu %zu %d:%s %d %d %d %d %d %c %d %d %d %c %d %d %u",
             q.MsgLen, q.MsgBodyLen, q.MsgType, q.Object.GetString(), q.SourceHostName.GetString(),
             q.SourceIp.GetString(), q.SourcePort, q.SourceThreadId, q.DestHostName.GetString(), q.DestIp.GetString(),
             q.DestPort, q.DestThreadId, q.Reasons.size(), q.RejectReasons.size(), q.RawMsg.Length(),
             q.RawMsg.IsEmpty() ? "-" : "raw", q.BodyOffset, q.Compressed, q.OrigBodyLen, q.Binary, q.Instrument,
             q.MsgVersion, q.BaseFlags, q.DbsNo, q.Encoding, q.BaseBlockLen, q.PresenceBits,
             q.RoutingTags);
    // Seventeen significant digits tell any two different finite doubles apart, so a price cannot
    // look equal through rounding.
    t.AppendFormat(" | %d %d [%s] %d %d %.17g %d %d %d %d %.17g %d %d %d %.17g %d %d [%s] %.17g %.17g %.17g %d %d %d [%s] %d"
                   " [%s] %d %d %.17g %.17g %.17g %d %d %d %.17g %d [%s] %d [%s] [%s] [%s] [%s] [%s] %d %.17g %.17g %d %d",
                   q.ExchangeId, q.QuoteKind, q.Sym.GetString(), q.QuoteSource, q.LastMarket, q.LastPrice, q.LastSize,
                   q.LastTick, q.TradePosition, q.BidMarket, q.BidPrice, q.BidSize, q.BidTick, q.AskMarket, q.AskPrice,
                   q.AskSize, q.AskTick, q.Text1.GetString(), q.HighPrice, q.LowPrice, q.OpenPrice, q.CumVolume,
                   q.ConditionDigit, q.TradeCondition, q.UpdateTime.GetString(), q.PriceDisplay, q.Country.GetString(),
                   q.Level, q.Int4, q.Value2, q.Value3, q.Value4, q.Valid1, q.Valid2, q.ExtLastSize, q.TradedValue,
                   q.Int6, q.Text6.GetString(), q.MsgIntB, q.Text4.GetString(), q.Text11.GetString(),
                   q.Text12.GetString(), q.Text13.GetString(), q.Text14.GetString(), q.Int10, q.AltLastPrice,
                   q.RefPrice, q.TradeFlags, q.TickWord);
    for (BYTE b : q.Bitmap)
        t.AppendFormat(" %02X", b);
    return t.GetString();
}

// A quote that went through everything: each member set to something a new
// one never holds.
void Scribble(CQuoteMsg& q, unsigned n)
{
    // Even rounds use a short text and odd rounds a long one that needs its own allocation, so
    // both ways a string can hold its text are left behind for the copy to clear.
    const CStringA text = n % 2 == 0 ? CStringA("x") : CStringA("a text longer than any small-string buffer");
    q.MsgLen = q.MsgBodyLen = 77;
    q.MsgType = 999;
    q.Object = q.SourceHostName = q.SourceIp = q.DestHostName = q.DestIp = text;
    q.SourcePort = q.SourceThreadId = q.DestPort = q.DestThreadId = 5;
    q.AddReason(MsgReasons::Create);
    q.AddRejectReason(MsgRejectReasons::AccessDenied);
    // Every third round sets no raw message, so the copy is also tried on a quote that has none.
    // The 16 is the length of the literal.
    if (n % 3 != 0)
        q.RawMsg.Assign("1=000000~2=0013~", 16);
    q.BodyOffset = q.OrigBodyLen = q.MsgVersion = q.BaseFlags = q.DbsNo = 9;
    q.Compressed = true;
    q.Binary = false;
    q.Instrument = 'Z';
    q.Encoding = '7';
    q.BaseBlockLen = q.PresenceBits = 3;
    q.ExchangeId = q.LastSize = q.BidSize = q.AskSize = q.CumVolume = q.TradeCondition = q.PriceDisplay = 8;
    q.Level = q.Int4 = q.ExtLastSize = q.Int6 = q.MsgIntB = q.Int10 = 8;
    q.QuoteKind = q.QuoteSource = q.LastMarket = q.LastTick = q.TradePosition = q.BidMarket = q.BidTick = 'q';
    q.AskMarket = q.AskTick = q.ConditionDigit = 'q';
    q.Sym = q.Text1 = q.UpdateTime = q.Country = q.Text6 = q.Text4 = q.Text11 = q.Text12 = q.Text13 = q.Text14 = text;
    q.LastPrice = q.BidPrice = q.AskPrice = q.HighPrice = q.LowPrice = q.OpenPrice = 3.5;
    q.Value2 = q.Value3 = q.Value4 = q.TradedValue = q.AltLastPrice = q.RefPrice = 3.5;
    q.Valid1 = q.Valid2 = q.TradeFlags = 0xFF;
    q.TickWord = 0xFFFF;
    std::memset(q.Bitmap, 0xFF, sizeof q.Bitmap);
}

// Copies the same random input into a new quote and into one spoiled by Scribble, then compares
// the two as text. A member the copy neither sets nor resets keeps its spoiled value and shows up
// as a difference.
TEST(CopyQuote2ToQuote, MakesAUsedQuoteWhatANewOneWouldBe)
{
    // A fixed seed gives the same 200 inputs in each run, so a failing round can be repeated. The
    // generator's low bits have short cycles, which is why the lower eight are shifted out.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    const char* texts[] = {"", "N", "NQ", "093105", "a text longer than any small-string buffer"};
    // Lives across the rounds, so it also carries what earlier copies left in it, whereas `fresh`
    // is made anew each time.
    CQuoteMsg used;
    for (unsigned n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        CQuote2Msg q2;
        q2.ExchangeId = static_cast<int>(next(130));
        q2.Instrument = "EOFX"[next(4)];
        q2.Sym = texts[next(5)];
        q2.LastMarket = texts[next(3)];
        q2.BidMarket = texts[next(3)];
        q2.AskMarket = texts[next(3)];
        q2.LastPrice = next(100000) / 100.0;
        q2.BidPrice = next(100000) / 100.0;
        // Every seventh round has a negative ask price, a value the random prices cannot reach.
        q2.AskPrice = n % 7 == 0 ? -1.0 : next(100000) / 100.0;
        // The range is -1 to 998, so the -1 that stands for a missing size turns up as well.
        q2.LastSize = static_cast<int>(next(1000)) - 1;
        q2.BidSize = static_cast<int>(next(1000)) - 1;
        q2.AskSize = static_cast<int>(next(1000)) - 1;
        q2.Text1 = texts[next(5)];
        q2.Text6 = texts[next(5)];
        q2.UpdateTime = texts[next(5)];
        q2.ConditionDigit = static_cast<char>('0' + next(10));
        q2.TradedValue = next(1000000) * 1.5;
        q2.AltLastPrice = next(1000) / 8.0;
        q2.Int4 = static_cast<int>(next(50));
        q2.Int6 = static_cast<int>(next(50));
        q2.PriceDisplay = static_cast<int>(next(20));
        CQuoteMsg fresh;
        CMsgHandler::CopyQuote2ToQuote(q2, fresh);
        // Has to come after the previous round's comparison and before the copy under test; the
        // copy must then undo what it wrote.
        Scribble(used, n);
        CMsgHandler::CopyQuote2ToQuote(q2, used);
        EXPECT_EQ(Members(used), Members(fresh));
    }
}

TEST_F(QuoteHandlers, AQuote2DispatchedDuringAnothersDeliveryGetsAQuoteOfItsOwn)
{
    Watch("IBM", "*&t");
    Watch("MSFT", "*");
    // Set before the nested call, so neither the inner delivery nor the outer quote's later
    // streams start another one.
    bool nested = false;
    Global.RegTable->SetUpdateHandler([this, &nested](RegWindowId, CBaseMsg* msg, LPARAM record) {
        Seen.push_back(Describe(msg, record));
        if (nested)
            return;
        // A window that runs a modal loop while it takes the first quote.
        nested = true;
        // Size 5 and volume 9 differ from the outer 300 and 5000. If both calls used the same
        // quote object, the outer IBM@& and IBM@t lines would read l5 and c9.
        CQuote2Msg inner = Quote2("MSFT@x", 0x0001, 0);
        inner.Sym = "MSFT";
        inner.LastSize = 5;
        inner.VolumeA = 9;
        Global.MsgHandler->HandleQuote2(&inner, Origin);
    });
    Record(L"IBM");
    Record(L"MSFT");
    CQuote2Msg outer = Quote2("IBM@x", 0x0001, 0);
    Global.MsgHandler->HandleQuote2(&outer, Origin);
    // The inner line stands second because it is delivered while the outer quote is still on its
    // first stream. Each of the two records sees its first trade here, hence v09 for both.
    const Lines want = {"IBM@* v09 l300 e-1 c5000 cached", "MSFT@* v09 l5 e-1 c9 cached",
                        "IBM@& v09 l300 e-1 c5000", "IBM@t v09 l300 e-1 c5000"};
    EXPECT_EQ(Seen, want);
    // And the next frame is split as the first was.
    Seen.clear();
    Global.MsgHandler->HandleQuote2(&outer, Origin);
    // `nested` is still true, so nothing is dispatched inside this time. The record has had its
    // opening trade, and v09 becomes v01.
    const Lines again = {"IBM@* v01 l300 e-1 c5000 cached", "IBM@& v01 l300 e-1 c5000", "IBM@t v01 l300 e-1 c5000"};
    EXPECT_EQ(Seen, again);
}

} // namespace

namespace {

// A window that writes down the replies it is given and the follow-ups of
// its quote requests; one that closes itself while it reads its reply.
class QuoteWindow : public CBaseFrame {
public:
    // With CloseOnReply set, the window takes itself off the frame list before returning, as a
    // window that closes while reading its reply would.
    void OnReplyMsg(CBaseMsg*) override
    {
        Seen.push_back("reply");
        if (CloseOnReply != nullptr)
            CloseOnReply->Frames.RemoveAll();
    }
    void RequestQuotes(CQuoteRplyMsg* reply) override
    {
        Seen.push_back(reply->Registering ? "follow-up, registering" : "follow-up, snapshot");
    }
    std::vector<std::string> Seen;
    CGlobal* CloseOnReply = nullptr;

protected:
    // Left empty because an MFC frame window normally deletes itself here, and this one lives on
    // the test's stack.
    void PostNcDestroy() override {}
};

// Two calls are expected per reply, OnReplyMsg and then RequestQuotes, with the reply's
// Registering flag still readable in the second.
TEST_F(QuoteHandlers, AWindowsQuoteReplyIsFollowedUpByItsQuoteRequestHookAfterTheReply)
{
    QuoteWindow window;
    Global.Frames.AddTail(&window);
    auto reply = [&](bool registering) {
        CQuoteRplyMsg r;
        r.Level = 1;
        r.TimeSalesType = 'N';
        r.Registering = registering;
        // The frame id in DestThreadId is what leads the reply to this window.
        r.DestThreadId = window.GetFrameId();
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->QuoteSource = '*';
        r.AddQuoteItem(item);
        Global.MsgHandler->HandleQuoteRply(&r, Origin);
    };
    reply(false);
    reply(true);
    EXPECT_EQ(window.Seen,
              (Lines{"reply", "follow-up, snapshot", "reply", "follow-up, registering"}));

    // A window its own reply closed is not called again.
    window.Seen.clear();
    window.CloseOnReply = &Global;
    reply(true);
    // The handler must look for the window again between the two calls. Holding on to the pointer
    // from the first call would reach a window that has left the list.
    EXPECT_EQ(window.Seen, Lines{"reply"});
    // Global outlives the local window, so its list must not keep the window's address past the
    // end of the test.
    Global.Frames.RemoveAll();
}

// The quote record is found under the symbol joined with the exchange code
// and the windows are reached under the quote's Object, each key made on its
// own, whatever the two hold: odd characters, lengths, an Object of another
// symbol.
TEST_F(QuoteHandlers, FindsTheRecordAndTheWindowsWhateverTheSymbolAndObjectHold)
{
    // Two lookups are checked at once: a line in `seen` means the window was found by the Object,
    // and "cached" means the record was found by the symbol and source.
    std::vector<std::string> seen;
    Global.RegTable->SetUpdateHandler([&seen](RegWindowId, CBaseMsg* msg, LPARAM record) {
        seen.push_back(std::string(msg->Object.GetString()) + (record != 0 ? " cached" : ""));
    });
    const std::string longSym(70, 'L');
    // The source code goes between the symbol and its region suffix: VOD.LN from source L has the
    // key VOD.L.LN, and the long symbol follows the same form.
    const std::wstring longKey = std::wstring(70, L'L') + L".L.LN";
    struct Case {
        const char* what;
        std::string sym;
        std::string object;
        char source;
        std::string record; // the record's symbol, joined with the source as the cache joins them
        Lines want;
        const wchar_t* recordKey = nullptr; // else the record's whole key
    };
    const Case cases[] = {
        {"an exchange's stream", "IBM", "IBM@N", 'N', "IBM", {"IBM@N cached"}},
        {"the composite", "IBM", "IBM@*", '*', "IBM", {"IBM@* cached"}},
        {"no source at all", "IBM", "IBM@", 0, "IBM", {"IBM@ cached"}},
        {"a record of another exchange is not the stream's", "IBM", "IBM@N", 'N', "IBMN", {"IBM@N"}},
        {"an Object of another symbol", "IBM", "IBX@N", 'N', "IBM", {"IBX@N cached"}},
        {"an Object longer than the symbol", "IB", "IBM@N", 'N', "IB", {"IBM@N cached"}},
        {"an Object the symbol is longer than", "IBMX", "IBM@N", 'N', "IBMX", {"IBM@N cached"}},
        {"an Object that is the symbol alone", "IBM", "IBM", 'N', "IBM", {"IBM cached"}},
        {"a code-page character", "CAF\xC9", "CAF\xC9@N", 'N', "CAF\xC9", {"CAF\xC9@N cached"}},
        {"a code-page exchange code", "IBM", "IBM@\xC9", '\xC9', "IBM", {"IBM@\xC9 cached"}},
        {"a symbol longer than a key on the stack", longSym, longSym + "@N", 'N', longSym,
         {longSym + "@N cached"}},
        // A region suffix stays last in the record's key, on the stack and
        // the long way alike.
        {"a region suffix", "VOD.LN", "VOD.LN@L", 'L', "", {"VOD.LN@L cached"}, L"VOD.L.LN"},
        {"a region suffix on a long symbol", longSym + ".LN", longSym + ".LN@L", 'L', "", {longSym + ".LN@L cached"},
         longKey.c_str()},
        // Both keys are C strings to their tables: they end at the zero.
        {"a symbol holding a zero", std::string("IB\0M", 4), std::string("IB\0M@N", 6), 'N', "", {"IB cached"},
         L"IB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        // Built with an explicit length so that a zero inside the text is kept. Taken as a C
        // string, "IB\0M@N" would already end here at "IB".
        const CString object(CStringA(c.object.data(), static_cast<int>(c.object.size())));
        Global.RegTable->AddDest(object, MsgTypes::QuoteMsg, Window);
        // By default the cache's own joining rule makes the key, as with IBM and N, which give
        // IBM.N. The cases with a region suffix or a zero spell the whole key out.
        const CString key = c.recordKey != nullptr
                                ? CString(c.recordKey)
                                : Global.JoinSymbolExchange(CString(CStringA(c.record.c_str())), wchar_t(c.source));
        Record(key);
        CQuoteMsg quote;
        quote.Sym = CStringA(c.sym.data(), static_cast<int>(c.sym.size()));
        quote.Object = CStringA(c.object.data(), static_cast<int>(c.object.size()));
        quote.QuoteSource = c.source;
        // A bid change and no trade, so the settings for extended hours and odd lots cannot hold
        // the quote back.
        quote.Valid1 = CQuoteMsg::BidValid;
        Global.MsgHandler->HandleQuote(&quote, Origin);
        EXPECT_EQ(seen, c.want);
        CQuoteInfo* record = nullptr;
        ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(key, record));
        // The map holds a plain pointer, so the entry is removed and the record deleted. Several
        // cases use the same symbol and source, and each must see just its own record.
        Global.Cache.m_mapQuoteInfo.RemoveKey(key);
        delete record;
        // Several cases share an Object such as IBM@N, so each takes its registration away again.
        Global.RegTable->RemoveDest(object, MsgTypes::QuoteMsg, Window);
    }
}

// A window may write to the quote a Quote2Msg is split into: the streams
// after it follow the symbol the quote then holds, as its records do.
TEST_F(QuoteHandlers, AQuote2sLaterStreamsFollowASymbolAWindowRewrote)
{
    std::vector<std::string> seen;
    // Rewrites the symbol during the first delivery alone. The handler still has three streams to
    // send from the same quote at that point.
    Global.RegTable->SetUpdateHandler([&seen](RegWindowId, CBaseMsg* msg, LPARAM record) {
        seen.push_back(std::string(msg->Object.GetString()) + (record != 0 ? " cached" : ""));
        if (seen.size() == 1)
            static_cast<CQuoteMsg*>(msg)->Sym = "IBX";
    });
    Watch("IBM", "*N&t");
    Watch("IBX", "*N&t");
    // Composite and regional records exist for both symbols, so "cached" on the second line means
    // the record lookup found one whichever symbol it used, and the key in the line tells which
    // symbol was followed.
    for (const wchar_t* key : {L"IBM", L"IBM.N", L"IBX", L"IBX.N"})
        Record(key);
    // A composite and a regional trade.
    CQuote2Msg q2 = Quote2("IBM@x", 0x0201, 0);
    // 0x0201 sets bit 0x01 in the first flag byte and 0x02 in the second, so one message yields
    // both the composite and the @N stream.
    Global.MsgHandler->HandleQuote2(&q2, Origin);
    // The first line keeps IBM, as the rewrite happens during it. The remaining three are built
    // from the new symbol and carry IBX.
    EXPECT_EQ(seen, (Lines{"IBM@* cached", "IBX@N cached", "IBX@&", "IBX@t"}));
}

} // namespace
