/*
 * Drives the services through chart requests, upstream replies, live trades and idle checks, and
 * compares the bars that windows and cached series end up with. A window's request waits under a
 * base series; the reply fills the cache, and the waiting windows get bars built to their own
 * size. Later trades change the cached series, and the idle check drops it together with its quote
 * registration. Times rest on two things the fixture fixes: the New York zone and the clock Now,
 * which tests move by hand. Bars are mostly compared as texts, so one expectation covers order,
 * start and end.
 */
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "Platform/Gui/WinCtrl.h"

#include <cstdlib>
#include <ctime>

namespace {

using Kind = CChartSeriesCache::Kind;

// Turns a wall-clock time into seconds in the zone current at the call, so the fixture sets TZ
// before using it. The -1 in tm_isdst makes mktime work out daylight saving from the date itself.
__time64_t Local(int y, int mo, int d, int h, int mi, int s = 0)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The caller owns the new bar. High and low lie one above and one below the price, so a merged bar
// shows which inputs it came from. ExtraText, which holds the end time, stays empty.
CChartItem* Bar(const char* time, double price = 10, int volume = 100)
{
    auto* bar = new CChartItem;
    bar->DateTime = time;
    bar->OpenPrice = bar->ClosePrice = price;
    bar->HighPrice = price + 1;
    bar->LowPrice = price - 1;
    bar->Volume = volume;
    return bar;
}

// Bars as "time-end" texts, newest first.
std::vector<std::string> Bars(const CChartRplyMsg& series)
{
    // A bar without an end yields a trailing dash, as in "20240312095900-", so the texts also show
    // that no end was set.
    std::vector<std::string> bars;
    for (const auto& bar : series.Items)
        bars.push_back(std::string(bar->DateTime.GetString()) + "-" + bar->ExtraText.GetString());
    return bars;
}

// Makes results independent of the machine's zone and clock. Services read the time through NowFn,
// so changing Now ages the cached series without any waiting.
class ChartSeries : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The value is copied into a string before setenv, which may invalidate the pointer from
        // getenv. HadZone keeps an unset TZ apart from an empty one, so that TearDown can restore
        // either.
        const char* zone = std::getenv("TZ");
        SavedZone = zone != nullptr ? zone : "";
        HadZone = zone != nullptr;
        setenv("TZ", "America/New_York", 1);
        // Makes the C library take in the new TZ for calls such as localtime_r, which need not
        // read the variable themselves.
        tzset();
        Now = Local(2024, 3, 12, 10, 16);
        // The lambda reads the member on each call, so a test's later change to Now takes effect
        // at once.
        Global.NowFn = [this] { return Now; };
        AddQuoteServer("na", {L"-CHARTS-", L"-QUOTES-"});
        Blank = std::make_unique<TestFrame>(154);
        Global.BlankFrame = Blank.get();
    }
    void TearDown() override
    {
        // Global holds a bare pointer to the frame, so it is cleared before the frame is
        // destroyed. NowFn captures this fixture and must not outlive it either.
        Global.BlankFrame = nullptr;
        Blank.reset();
        Global.NowFn = nullptr;
        if (HadZone)
            setenv("TZ", SavedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ServicesTest::TearDown();
    }
    void Ask(TestFrame& window, int granularity, int interval, const char* sym = "IBM@*")
    {
        CChartRqstMsg request;
        request.Sym = sym;
        request.Exch = '*';
        request.Granularity = granularity;
        request.Interval = interval;
        // The frame id serves as the return address: a reply carrying it in DestThreadId is the
        // one that serves the waiting windows.
        request.SourceThreadId = window.GetFrameId();
        Global.Services.RequestChart(&request, &window);
    }
    // A reply of 1-minute bars from 09:30 to 09:36, newest first.
    std::unique_ptr<CChartRplyMsg> MinuteReply(int dest)
    {
        auto reply = std::make_unique<CChartRplyMsg>();
        reply->Sym = "IBM@*";
        reply->Granularity = 3;
        reply->Interval = 1;
        reply->DestThreadId = dest;
        for (const char* t : {"20240312093600", "20240312093500", "20240312093400", "20240312093300",
                              "20240312093200", "20240312093100", "20240312093000"})
            reply->AddChartItem(Bar(t));
        return reply;
    }
    // An empty series whose granularity and interval tell the merging methods how wide its bars
    // are: 3 and 5 mean 5-minute bars, 6 and 1 weekly ones.
    static std::unique_ptr<CChartRplyMsg> Derived(int granularity, int interval)
    {
        auto series = std::make_unique<CChartRplyMsg>();
        series->Granularity = granularity;
        series->Interval = interval;
        return series;
    }

    __time64_t Now = 0;
    std::unique_ptr<TestFrame> Blank;
    std::string SavedZone;
    bool HadZone = false;
};

// The windows ask for 5, 5, 1, 7 and 5 minutes. The 1- and 5-minute requests share the 1-minute
// base series, so the first one goes upstream and the rest join its waiters. The 7-minute request
// sends nothing either and gets no bars.
TEST_F(ChartSeries, OneRequestServesEveryWaitingWindowInItsBarSize)
{
    TestFrame& five = AddFrame(162);
    TestFrame& fiveToo = AddFrame(162);
    TestFrame& one = AddFrame(162);
    TestFrame& seven = AddFrame(162);
    TestFrame& closing = AddFrame(162);
    for (TestFrame* f : {&five, &fiveToo})
        Ask(*f, 3, 5);
    Ask(one, 3, 1);
    Ask(seven, 3, 7);
    Ask(closing, 3, 5);
    ASSERT_EQ(Sent.size(), 1u) << "one upstream request per key and base series";
    EXPECT_EQ(Sent[0].object, "-CHARTS-");
    // The quote registration behind the chart belongs to the blank frame, not to the asking
    // window, so it does not hang on that window staying open.
    const CRegEntry* blank = Global.RegTable->Lookup(L"IBM@*", MsgTypes::QuoteMsg);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->FirstDest->Window, Blank->GetFrameId());
    // This window leaves while its request is still waiting, so the reply below has to pass over a
    // waiter that is gone.
    CloseFrame(closing);

    auto reply = MinuteReply(five.GetFrameId());
    Global.Services.HandleChartReplyClass1(reply.get());
    // Starts round down to multiples of 5 minutes: 09:36 and 09:35 fall into the bar from 09:35,
    // and 09:34 down to 09:30 into the bar from 09:30.
    const std::vector<std::string> fiveMinutes = {"20240312093500-20240312094000", "20240312093000-20240312093500"};
    for (TestFrame* f : {&five, &fiveToo}) {
        ASSERT_EQ(f->ChartBars.size(), 1u);
        EXPECT_EQ(f->ChartBars[0], fiveMinutes);
        EXPECT_EQ(f->ChartSizes[0], std::make_pair(3, 5));
    }
    ASSERT_EQ(one.ChartBars.size(), 1u);
    EXPECT_EQ(one.ChartBars[0].size(), 7u);
    EXPECT_EQ(one.ChartBars[0][0], "20240312093600-20240312093700") << "the newest bar gets its end";
    EXPECT_TRUE(seven.ChartBars.empty()) << "7 minutes is built from nothing";
    EXPECT_EQ(reply->GetChartItemCount(), 0) << "the bars passed to the cache";
    // The cache key is the bare symbol, although the request and the reply both carry "IBM@*".
    CChartRplyMsg* cached = Global.Cache.ChartSeries.FindReply(Kind::Minute, "IBM");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetChartItemCount(), 7);
    // The stamp is the clock at arrival, 10:16:00, written as a time of day without a date.
    EXPECT_EQ(cached->Time, "101600");

    // Later windows are served from the cache, sending nothing.
    Sent.clear();
    TestFrame& later = AddFrame(162);
    Ask(later, 3, 2);
    EXPECT_TRUE(Sent.empty());
    ASSERT_EQ(later.ChartBars.size(), 1u);
    // The seven cached minutes make four 2-minute bars: 09:36 alone, then 09:35 with 09:34, 09:33
    // with 09:32, and 09:31 with 09:30.
    EXPECT_EQ(later.ChartBars[0].size(), 4u);
}

// DestThreadId, not the symbol, decides whom a reply belongs to. A reply for the satellite must
// neither fill the cache nor use up the waiters, or the window would get nothing from its own
// reply.
TEST_F(ChartSeries, AReplyAddressedElsewhereGoesToItsAddresseeAndLeavesTheWaiters)
{
    TestFrame& window = AddFrame(162);
    Ask(window, 3, 1);
    CDataSocket* satellite = AddSatellite(162);
    // A satellite's own chart request for the same symbol comes back to it.
    auto reply = MinuteReply(static_cast<int>(satellite->ThreadId));
    Global.Services.HandleChartReplyClass1(reply.get());
    EXPECT_TRUE(window.ChartBars.empty());
    EXPECT_EQ(Global.Cache.ChartSeries.FindReply(Kind::Minute, "IBM"), nullptr);
    ASSERT_NE(Global.Cache.ChartSeries.Waiters(Kind::Minute, "IBM"), nullptr);
    // ... and the waiters' own reply still serves them.
    reply = MinuteReply(window.GetFrameId());
    Global.Services.HandleChartReplyClass1(reply.get());
    EXPECT_EQ(window.ChartBars.size(), 1u);
}

// Short times are filled up to 14 digits: "0959" takes its date from Now, "202403121000" gains
// seconds, and "2024031115" gains minutes and seconds. A date alone becomes midnight, and in this
// minute series it is the form that raises the warning.
TEST_F(ChartSeries, BarTimesAreNormalisedAndABadOneWarnsOnceAfterServing)
{
    TestFrame& window = AddFrame(162);
    Ask(window, 3, 1);
    auto reply = std::make_unique<CChartRplyMsg>();
    reply->Sym = "IBM@*";
    reply->Granularity = 3;
    reply->Interval = 1;
    reply->DestThreadId = window.GetFrameId();
    for (const char* t : {"202403121000", "0959", "0958", "20240311", "2024031115", "20240311155900"})
        reply->AddChartItem(Bar(t));
    // Leftover answers and records are cleared first, so the count below belongs to this reply
    // alone. The queued IDOK answers the one expected box.
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Global.Services.HandleChartReplyClass1(reply.get());
    ASSERT_EQ(window.ChartBars.size(), 1u);
    // The newest bar gets an end, its start plus one minute; the older ones keep theirs empty.
    const std::vector<std::string> want = {"20240312100000-20240312100100", "20240312095900-", "20240312095800-",
                                           "20240311000000-", "20240311150000-", "20240311155900-"};
    EXPECT_EQ(window.ChartBars[0], want);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u) << "one warning for the reply";
    // The box shows the time as it was received, not the completed form.
    EXPECT_EQ(boxes[0].text, CString(_T("20240311")));
    EXPECT_EQ(boxes[0].caption, CString(_T("Invalid Time field!")));
}

TEST_F(ChartSeries, DerivedBarsAlignToTheirSize)
{
    struct Case {
        const char* what;
        int granularity;
        int interval;
        bool breakOpg;
        std::vector<const char*> bars; // oldest first
        std::vector<std::string> want; // newest first
    };
    // With 30 minutes, 09:15 goes into the bar from 09:00, and 09:30 and 09:45 share the next.
    // Splitting the opening hour cuts 09:00 to 10:00 at 09:30. Weeks start on Sunday: Friday 8
    // March belongs to the week of 3 March. The week of 10 March is an hour short in New York, so
    // adding 7 times 24 hours to its start would end at 01:00 on the 17th instead of midnight.
    // December must end in January of the next year.
    const Case cases[] = {
        {"5 minutes", 3, 5, true, {"20240312093000", "20240312093400", "20240312093500"},
         {"20240312093500-20240312094000", "20240312093000-20240312093500"}},
        {"30 minutes", 3, 30, true, {"20240312091500", "20240312093000", "20240312094500"},
         {"20240312093000-20240312100000", "20240312090000-20240312093000"}},
        {"60 minutes with the opening hour split", 3, 60, true,
         {"20240312090000", "20240312091500", "20240312093000", "20240312094500", "20240312100000"},
         {"20240312100000-20240312110000", "20240312093000-20240312100000", "20240312090000-20240312093000"}},
        {"60 minutes whole", 3, 60, false,
         {"20240312090000", "20240312091500", "20240312093000", "20240312094500", "20240312100000"},
         {"20240312100000-20240312110000", "20240312090000-20240312100000"}},
        {"weekly across the change to daylight saving", 6, 1, true,
         {"20240308000000", "20240311000000", "20240312000000"},
         {"20240310000000-20240317000000", "20240303000000-20240310000000"}},
        {"monthly across daylight saving and December", 7, 1, true,
         {"20231229000000", "20240229000000", "20240311000000"},
         {"20240301000000-20240401000000", "20240201000000-20240301000000", "20231201000000-20240101000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.BreakOpgHourBar = c.breakOpg;
        auto series = Derived(c.granularity, c.interval);
        for (const char* t : c.bars) {
            // The test keeps ownership and deletes the bar after each round, so the series has to
            // hold a bar of its own rather than this pointer.
            std::unique_ptr<CChartItem> bar(Bar(t));
            // The granularity is tested first, because weekly and monthly series have interval 1
            // and would otherwise be merged as minutes.
            if (c.granularity >= 6)
                CAppServices::MergeCalendarBar(series.get(), bar.get());
            else if (c.interval >= 30)
                Global.Services.MergeHourBar(series.get(), bar.get());
            else
                CAppServices::MergeMinuteBar(series.get(), bar.get());
        }
        EXPECT_EQ(Bars(*series), c.want);
    }
    // Merging keeps the open and sums the volume.
    auto series = Derived(3, 5);
    // Prices 10 and 12 bring highs 11 and 13 and lows 9 and 11, so the merged bar has high 13 and
    // low 9. The close comes from the later bar, and the volume is 100 + 50.
    std::unique_ptr<CChartItem> first(Bar("20240312093000", 10, 100));
    std::unique_ptr<CChartItem> second(Bar("20240312093100", 12, 50));
    CAppServices::MergeMinuteBar(series.get(), first.get());
    CAppServices::MergeMinuteBar(series.get(), second.get());
    const CChartItem& bar = *series->Items.At(0);
    EXPECT_EQ(bar.OpenPrice, 10);
    EXPECT_EQ(bar.ClosePrice, 12);
    EXPECT_EQ(bar.HighPrice, 13);
    EXPECT_EQ(bar.LowPrice, 9);
    EXPECT_EQ(bar.Volume, 150);
}

// A series goes once it is more than 120 s old, and then only if no other window watches the
// symbol and no fresh series of the symbol remains. The steps below remove these obstacles one at
// a time.
TEST_F(ChartSeries, IdleSeriesAreDroppedWithOneQuoteDrop)
{
    TestFrame& window = AddFrame(162);
    Ask(window, 3, 1);
    auto reply = MinuteReply(window.GetFrameId());
    Global.Services.HandleChartReplyClass1(reply.get());
    Sent.clear();
    // Hands over the symbols of each message sent since the last call and empties Sent, so every
    // check sees its own step only.
    auto dropsSent = [&] {
        std::vector<std::vector<std::string>> drops;
        for (const SentMsg& m : Sent)
            drops.push_back(m.syms);
        Sent.clear();
        return drops;
    };

    Now += 120;
    Global.Services.ExpireChartSeries();
    EXPECT_NE(Global.Cache.ChartSeries.FindReply(Kind::Minute, "IBM"), nullptr) << "120 s is not idle";

    // Another window still watching the symbol keeps it.
    Now += 1;
    // At 121 s age alone no longer protects the series; this second destination on the quote does.
    Global.RegTable->AddDest(L"IBM@*", MsgTypes::QuoteMsg, window.GetFrameId());
    Global.Services.ExpireChartSeries();
    EXPECT_NE(Global.Cache.ChartSeries.FindReply(Kind::Minute, "IBM"), nullptr);
    EXPECT_TRUE(dropsSent().empty());
    Global.RegTable->RemoveDest(L"IBM@*", MsgTypes::QuoteMsg, window.GetFrameId());

    // A fresh series of another size keeps it too.
    Global.Cache.ChartSeries.Store(Kind::QuarterHour, "IBM", std::make_unique<CChartRplyMsg>(), Now - 30);
    // The 15-minute series is 30 s old and the 1-minute one 121 s. The young one holds back the
    // old one, since both rest on the same quote.
    Global.Services.ExpireChartSeries();
    EXPECT_NE(Global.Cache.ChartSeries.FindReply(Kind::Minute, "IBM"), nullptr);

    // Now the ages are 230 s and 321 s, so both series go in the same check.
    Now += 200;
    Global.Services.ExpireChartSeries();
    EXPECT_EQ(Global.Cache.ChartSeries.FindReply(Kind::Minute, "IBM"), nullptr);
    EXPECT_EQ(Global.Cache.ChartSeries.FindReply(Kind::QuarterHour, "IBM"), nullptr);
    EXPECT_EQ(dropsSent(), (std::vector<std::vector<std::string>>{{"IBM@*"}})) << "one drop of SYM@*";
    // The blank frame's registration has to go as well, or the table would still list a symbol
    // that was dropped upstream.
    EXPECT_EQ(Global.RegTable->Lookup(L"IBM@*", MsgTypes::QuoteMsg), nullptr);
}

// Time holds only a time of day, so 00:00:40 minus 23:59:30 comes out negative, and a day must be
// added to get the true 70 s.
TEST_F(ChartSeries, AgeCountsAcrossMidnightAndTouchKeepsASeries)
{
    Now = Local(2024, 3, 12, 23, 59, 30);
    Global.Cache.ChartSeries.Store(Kind::Daily, "IBM", std::make_unique<CChartRplyMsg>(), Now);
    Now = Local(2024, 3, 13, 0, 0, 40);
    Global.Services.ExpireChartSeries();
    EXPECT_NE(Global.Cache.ChartSeries.FindReply(Kind::Daily, "IBM"), nullptr) << "70 s old, not a day";
    Now += 100;
    // Touching stamps the series anew with 00:02:20. Without it the last check would find an age
    // of 270 s; with it the age is 100 s.
    Global.Services.TouchChartSeries(_T("IBM"));
    EXPECT_EQ(Global.Cache.ChartSeries.FindReply(Kind::Daily, "IBM")->Time, "000220");
    Now += 100;
    Global.Services.ExpireChartSeries();
    EXPECT_NE(Global.Cache.ChartSeries.FindReply(Kind::Daily, "IBM"), nullptr);
}

TEST_F(ChartSeries, LiveTradesUpdateOrOpenTheNewestBars)
{
    // The quote carries a time of day without a date, so the service has to work out the day from
    // the clock. The defaults describe a regular stock trade with no extended size.
    auto trade = [](const char* clock, double price, int size, BYTE valid = CQuoteMsg::LastValid, int ext = -1,
                    char instrument = 'E') {
        CQuoteMsg quote;
        quote.Sym = "IBM";
        quote.Instrument = instrument;
        quote.Valid1 = valid;
        quote.TradeFlags = 0x02;
        quote.LastPrice = price;
        quote.LastSize = size;
        quote.ExtLastSize = ext;
        quote.UpdateTime = clock;
        return quote;
    };
    struct Case {
        const char* what;
        Kind kind;
        int interval;
        CQuoteMsg quote;
        bool prePost;
        std::vector<std::string> want; // newest first
        int newestVolume;
    };
    // The stored bar starts with volume 100, so an update gives 100 + 50 or 100 + 300, while a
    // newly opened bar holds just the trade's 50. A trade at 10:15:10 lies past the end at 10:15
    // and opens the bar from 10:15 to 10:30. The trade at 10:07:59 opens 10:07 directly, with no
    // filler bars for the quiet minutes after 10:01.
    const Case cases[] = {
        {"inside the bar", Kind::QuarterHour, 15, trade("100730", 12, 50), true,
         {"20240312100000-20240312101500"}, 150},
        {"past the bar's end", Kind::QuarterHour, 15, trade("101510", 12, 50), true,
         {"20240312101500-20240312103000", "20240312100000-20240312101500"}, 50},
        {"seconds are not used", Kind::Minute, 1, trade("100759", 12, 50), true,
         {"20240312100700-20240312100800", "20240312100000-20240312100100"}, 50},
        {"pre/post trades count only with the setting", Kind::QuarterHour, 15,
         trade("100730", 12, -1, CQuoteMsg::ExtTradeValid, 300), false, {"20240312100000-20240312101500"}, 100},
        {"with it, the extended size", Kind::QuarterHour, 15,
         trade("100730", 12, -1, CQuoteMsg::ExtTradeValid, 300), true, {"20240312100000-20240312101500"}, 400},
        {"negative sizes add nothing", Kind::QuarterHour, 15, trade("100730", 12, -1, CQuoteMsg::LastValid, -1),
         true, {"20240312100000-20240312101500"}, 100},
        {"options never touch the bars", Kind::QuarterHour, 15, trade("101510", 12, 5, CQuoteMsg::LastValid, -1, 'O'),
         true, {"20240312100000-20240312101500"}, 100},
        {"a new day opens a daily bar at midnight", Kind::Daily, 1, trade("093000", 12, 50), true,
         {"20240312000000-20240313000000", "20240311000000-20240312000000"}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.PrePostTrades = c.prePost;
        Global.Cache.ChartSeries.Clear();
        auto series = Derived(c.kind == Kind::Daily ? 5 : 3, c.interval);
        CChartItem* bar = Bar(c.kind == Kind::Daily ? "20240311000000" : "20240312100000", 10, 100);
        // Bar leaves the end empty, but whether a trade updates this bar or opens the next depends
        // on it, so it is set here to suit each size.
        bar->ExtraText = c.kind == Kind::Daily ? "20240312000000" : c.interval == 1 ? "20240312100100" : "20240312101500";
        series->AddChartItem(bar);
        // The cache takes over the series; the bare pointer is kept to inspect it and is good only
        // until the next Clear.
        CChartRplyMsg* stored = Global.Cache.ChartSeries.Store(c.kind, "IBM", std::move(series), Now).Reply.get();
        Global.Services.UpdateChartSeriesFromQuote(&c.quote);
        EXPECT_EQ(Bars(*stored), c.want);
        EXPECT_EQ(stored->Items.At(0)->Volume, c.newestVolume);
    }
    // Just after midnight, a trade stamped 23:59 belongs to the day before.
    Now = Local(2024, 3, 13, 0, 5);
    Global.Cache.ChartSeries.Clear();
    CChartRplyMsg* stored =
        Global.Cache.ChartSeries.Store(Kind::Minute, "IBM", Derived(3, 1), Now).Reply.get();
    // At 00:05 on 13 March, a trade at 23:59 would lie in the future if it took today's date, so
    // it is dated 12 March. The series is empty, so the trade also has to open its first bar.
    const CQuoteMsg late = trade("235900", 12, 10);
    Global.Services.UpdateChartSeriesFromQuote(&late);
    EXPECT_EQ(Bars(*stored), std::vector<std::string>{"20240312235900-20240313000000"});
}

} // namespace

namespace {

// The series is 500 s old from the start, so only the tick count decides when it goes: it survives
// 59 ticks and is dropped on the 60th.
TEST_F(ChartSeries, TheMainFramesSecondTimerRunsTheIdleCheckEachMinute)
{
    Global.Cache.ChartSeries.Store(Kind::Daily, "IBM", std::make_unique<CChartRplyMsg>(), Now - 500);
    CMainFrame main(Global);
    for (int i = 0; i < 59; ++i)
        main.OnSecondTick();
    EXPECT_NE(Global.Cache.ChartSeries.FindReply(Kind::Daily, "IBM"), nullptr);
    main.OnSecondTick();
    EXPECT_EQ(Global.Cache.ChartSeries.FindReply(Kind::Daily, "IBM"), nullptr);
    // The count runs 1 to 300 and round again.
    for (int i = 0; i < 240; ++i)
        main.OnSecondTick();
    EXPECT_EQ(main.SecondTicks, 300);
    main.OnSecondTick();
    EXPECT_EQ(main.SecondTicks, 1);
}

} // namespace
