// The prices of the demo positions against the protocol peers after a real
// login: as the market walks, the cached quote records follow it, and a
// long and a short position are marked at the walk's mid and closed on
// their own side; the positions' quotes stay live for the account figures
// when a window that watched the same symbols closes; an option listing's
// series take no room under a station's symbol limit.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/QuoteLookups.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <future>

namespace {

CPeerOptions SteppedMarket()
{
    CPeerOptions options;
    options.MarketStepMs = 0; // the test moves the market
    return options;
}

// A quote window of one symbol: it asks for the symbol's level 1 as the
// Level I window does and closes as every frame does.
class QuoteWindow : public CBaseFrame {
public:
    explicit QuoteWindow(CGlobal& global) : CBaseFrame(101), m_global(global) { m_global.Frames.AddTail(this); }
    ~QuoteWindow() override { Close(); }
    void Watch(const char* symbol)
    {
        CQuoteRqstMsg request;
        request.Level = 1;
        request.Registering = true;
        request.SnapQuote = true;
        request.FundamentalData = 1;
        request.AddSym(symbol, "");
        request.SourceThreadId = GetFrameId();
        m_global.Services.RequestQuotes(&request, this, false);
    }
    // The listing of an underlying's option series, asked for as the
    // option chain asks for it.
    void ListSeries(const char* underlying)
    {
        CQuoteRqstMsg request;
        request.Level = 1;
        request.SnapQuote = true;
        request.Registration = 2;
        request.SpecialInst = 2;
        request.Instrument = 'O';
        request.AddSym(underlying, "$");
        request.SourceThreadId = GetFrameId();
        m_global.Services.RequestQuotes(&request, this, true);
    }
    void Close()
    {
        if (POSITION at = m_global.Frames.Find(this)) {
            m_global.Frames.RemoveAt(at);
            m_global.Services.RemoveFrame(this);
        }
    }

private:
    CGlobal& m_global;
};

class MarkPricesEndToEnd : public CPeerLoginTest {
protected:
    MarkPricesEndToEnd() : CPeerLoginTest(SteppedMarket()) {}

    // The walk's quote of a symbol, read on the peers' thread.
    CWalkQuote Walk(const char* symbol)
    {
        std::promise<CWalkQuote> quote;
        Peers.Post([&] { quote.set_value(*Peers.Market().Walk().Find(symbol)); });
        return quote.get_future().get();
    }
    const CQuoteInfo* Record(const wchar_t* symbol) const
    {
        CQuoteInfo* record = nullptr;
        return H.Global->Cache.m_mapQuoteInfo.Lookup(symbol, record) ? record : nullptr;
    }
    static bool Follows(const CQuoteInfo* record, const CWalkQuote& walk)
    {
        return record != nullptr && record->QuoteUsable && record->BidPrice == walk.Bid && record->AskPrice == walk.Ask;
    }
};

TEST_F(MarkPricesEndToEnd, TheDemoPositionsAreMarkedAtTheWalksMid)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    const CPositionItemEx* aapl = nullptr;
    const CPositionItemEx* msft = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        aapl = cache.FindPosition(L"DEMO-A2", "AAPL", 'E');
        msft = cache.FindPosition(L"DEMO-A2", "MSFT", 'E');
        return aapl != nullptr && msft != nullptr && Record(L"AAPL") != nullptr && Record(L"MSFT") != nullptr;
    })) << H.LogText();
    ASSERT_GT(aapl->Position, 0) << "the demo holds AAPL long";
    ASSERT_LT(msft->Position, 0) << "and MSFT short";

    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Peers.StepMarket();
        const CWalkQuote aaplWalk = Walk("AAPL");
        const CWalkQuote msftWalk = Walk("MSFT");
        ASSERT_TRUE(H.PumpUntil([&] { return Follows(Record(L"AAPL"), aaplWalk) && Follows(Record(L"MSFT"), msftWalk); }))
            << "the records follow the walk";
        const CQuoteInfo& aaplQuote = *Record(L"AAPL");
        const CQuoteInfo& msftQuote = *Record(L"MSFT");

        EXPECT_DOUBLE_EQ(PositionMarkPrice(aaplQuote, *aapl), (aaplWalk.Bid + aaplWalk.Ask) / 2);
        EXPECT_DOUBLE_EQ(PositionMarkPrice(msftQuote, *msft), (msftWalk.Bid + msftWalk.Ask) / 2);
        bool fromClose = true;
        EXPECT_DOUBLE_EQ(PositionExitPrice(aaplQuote, *aapl, fromClose), aaplWalk.Bid) << "a long closes at the bid";
        EXPECT_FALSE(fromClose);
        EXPECT_DOUBLE_EQ(PositionExitPrice(msftQuote, *msft, fromClose), msftWalk.Ask) << "a short at the ask";

        // The record carries the walk's last; the mark is the mid with it
        // and without it.
        EXPECT_DOUBLE_EQ(aaplQuote.LastPrice, aaplWalk.Last);
        EXPECT_DOUBLE_EQ(QuoteMarkPrice(aaplQuote), (aaplWalk.Bid + aaplWalk.Ask) / 2);
        CQuoteInfo noLast;
        noLast.BidPrice = aaplQuote.BidPrice;
        noLast.AskPrice = aaplQuote.AskPrice;
        noLast.Mid = aaplQuote.Mid;
        noLast.LastPrice = -1;
        EXPECT_DOUBLE_EQ(QuoteMarkPrice(noLast), (aaplWalk.Bid + aaplWalk.Ask) / 2);
    }
}

TEST_F(MarkPricesEndToEnd, TheQuotesOfALostQuoteServerAreNoLongerUsed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        const CQuoteInfo* aapl = Record(L"AAPL");
        return aapl != nullptr && aapl->QuoteUsable;
    })) << H.LogText();
    const void* source = Record(L"AAPL")->Source;
    ASSERT_NE(source, nullptr);

    Peers.QuoteServer("NA")->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") == 1; })) << H.LogText();
    EXPECT_FALSE(Record(L"AAPL")->QuoteUsable) << "its price no longer counts in the risk figures";
    CBaseCache& cache = H.Global->Cache;
    for (POSITION pos = cache.m_mapQuoteInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CQuoteInfo* quote = nullptr;
        cache.m_mapQuoteInfo.GetNextAssoc(pos, key, quote);
        if (quote->Source == source) {
            EXPECT_FALSE(quote->QuoteUsable) << CStringA(key).GetString();
        }
    }
}

TEST_F(MarkPricesEndToEnd, PositionQuotesStayLiveWhenAWindowOfTheSameSymbolsCloses)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    const char* const symbols[] = {"AAPL", "MSFT", "SPY", "MAPL"};
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const char* s : symbols)
            if (Record(qel::Utf8ToWide(s)) == nullptr || !Record(qel::Utf8ToWide(s))->QuoteUsable)
                return false;
        return cache.FindPosition(L"DEMO-A2", "MSFT", 'E') != nullptr;
    })) << H.LogText();

    // A window watches the positions' symbols for a while, then closes.
    {
        QuoteWindow window(*H.Global);
        for (const char* s : symbols)
            window.Watch(s);
        Peers.StepMarket();
        const CWalkQuote msft = Walk("MSFT");
        ASSERT_TRUE(H.PumpUntil([&] { return Follows(Record(L"MSFT"), msft); })) << H.LogText();
    }

    // The account figures still follow the market: each step's quotes
    // reach the records the positions are valued with.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        Peers.StepMarket();
        for (const char* s : symbols) {
            const CWalkQuote walk = Walk(s);
            EXPECT_TRUE(H.PumpUntil([&] { return Follows(Record(qel::Utf8ToWide(s)), walk); })) << s << " went stale";
        }
    }
    const int missingBefore = H.CountLog("Missing quote for Unreal");
    cache.RecalcAll(false);
    EXPECT_EQ(H.CountLog("Missing quote for Unreal"), missingBefore) << H.LogText();
    CItemInfo* item = nullptr;
    ASSERT_TRUE(cache.m_mapItemInfo.Lookup(L"DEMO-A2", item));
    EXPECT_TRUE(item->QuotesComplete);
    for (const wchar_t* account : {L"DEMO-A3", L"DEMO-A4"}) {
        ASSERT_TRUE(cache.m_mapItemInfo.Lookup(account, item));
        EXPECT_TRUE(item->QuotesComplete) << qel::WideToUtf8(account);
    }
}

// A station that may watch only so many symbols: the option series a
// listing brings are quoted once, not watched, so they take no room from
// the symbols the trader watches.
TEST_F(MarkPricesEndToEnd, AnOptionListingTakesNoRoomUnderTheSymbolLimit)
{
    constexpr unsigned SymbolLimitRight = 0x8000000; // Features
    CPeerStation station = Peers.Station();
    station.Features[0] |= SymbolLimitRight;
    station.SymbolLimit = 30;
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(H.PumpUntil([&] {
        return cache.FindPosition(L"DEMO-A2", "AAPL", 'E') != nullptr && Record(L"AAPL") != nullptr
               && Record(L"AAPL")->QuoteUsable;
    })) << H.LogText();
    ASSERT_TRUE(H.Global->StationCfg.IsSymbolLimitEnforced());
    qel::gui::TakeMessageBoxRecords();
    // Should a box come up, it is answered rather than left waiting.
    qel::gui::QueueMessageBoxAnswer(IDOK);

    QuoteWindow window(*H.Global);
    window.ListSeries("AAPL");
    const auto seriesRecords = [&] {
        int count = 0;
        for (POSITION pos = cache.m_mapQuoteInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CQuoteInfo* quote = nullptr;
            cache.m_mapQuoteInfo.GetNextAssoc(pos, key, quote);
            count += quote->Instrument == 'O' && CStringA(qel::quote::Underlying(*quote)) == "AAPL" ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(H.PumpUntil([&] { return seriesRecords() >= 40; })) << "the listing's series are cached";
    EXPECT_LT(cache.m_mapQuoteSubscribed.GetCount(), 30) << "and not counted as watched";

    window.Watch("IBM");
    EXPECT_TRUE(H.PumpUntil([&] { return Record(L"IBM") != nullptr && Record(L"IBM")->QuoteUsable; }))
        << "a new symbol still has room";
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << "box: " << CStringA(box.text).GetString();
    qel::gui::ClearMessageBoxAnswers();
}

} // namespace
