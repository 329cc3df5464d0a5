// The Level 2 window's subscriptions and message routing: what it asks the
// quote servers for, what it lets into its book, its log line, position,
// easy-to-borrow flags and pending actions.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "peers/MarketData.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "peers/PeerLevelTwo.h"
#include "peers/PeerMarket.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

using namespace leveltwo_test;

// A venue's level 2 quote of a symbol, offered at 10.09.
CQuoteMsg VenueQuote(const char* sym, const char* who, double bid)
{
    CQuoteMsg q;
    q.Sym = sym;
    q.Level = 2;
    q.Text1 = who;
    q.BidPrice = bid;
    q.BidSize = 100;
    q.AskPrice = 10.09;
    q.AskSize = 100;
    q.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
    q.UpdateTime = "093001";
    return q;
}

TEST(LevelTwoRoutingText, EasyToBorrowTokens)
{
    const struct {
        const wchar_t* text;
        bool etb, tpp;
    } cases[] = {
        {L"ACC,IBM,Y,N", true, false}, {L"ACC,IBM,YES,Y", false, true}, {L"ACC,MSFT,Y,Y", false, false},
        {L"OTHER,IBM,Y,Y", false, true}, {L"ACC,IBM", false, false},   {L"", false, false},
    };
    for (const auto& c : cases) {
        const CEtbAnswer answer = ParseEtbReply(c.text, L"ACC", L"IBM");
        EXPECT_EQ(answer.EasyToBorrow, c.etb) << CStringA(c.text).GetString();
        EXPECT_EQ(answer.TickPilot, c.tpp) << CStringA(c.text).GetString();
    }
}

TEST(LevelTwoRoutingText, LogLinesNameTheSymbolAsAWord)
{
    EXPECT_FALSE(LogLineNamesSymbol(L"Order filled ABC", L"ABC"));
    EXPECT_TRUE(LogLineNamesSymbol(L"Order filled ABC 100 @ 10", L"ABC"));
    EXPECT_FALSE(LogLineNamesSymbol(L"Order filled ABCD 100", L"ABC"));
    EXPECT_FALSE(LogLineNamesSymbol(L"Order filled ABC 100", L""));
    EXPECT_EQ(TradeLogColour('N', 'B'), COLORREF(0xFEB858));
    EXPECT_EQ(TradeLogColour('N', 'T'), COLORREF(0xFF50FF));
    EXPECT_EQ(TradeLogColour('N', 'S'), COLORREF(0x4848FF));
    EXPECT_EQ(TradeLogColour('N', 'X'), CLevelTwoFrame::LogColour);
    EXPECT_EQ(TradeLogColour('R', 'B'), CLevelTwoFrame::LogColour);
    EXPECT_EQ(CLevelTwoFrame::PositionText(-50), CString(L"Short 50"));
    EXPECT_EQ(CLevelTwoFrame::PositionText(100), CString(L"Long 100"));
    EXPECT_EQ(CLevelTwoFrame::PositionText(0), CString(L"Flat"));
}

class LevelTwoRouting : public LevelTwoWindow {
protected:
    // Changes the window's symbol and waits for its quote and first data.
    bool Load(CLevelTwoFrame& frame, const wchar_t* symbol)
    {
        CLevelTwoView& view = *frame.View;
        view.ChangeSymbol(symbol, false, false);
        return H.PumpUntil([&] {
            return view.QuoteRow->Quote != nullptr && view.QuoteRow->Quote->Sym == CStringA(symbol)
                   && !frame.AwaitingFirstData;
        });
    }
    // The book requests the quote servers received, as "origin reg".
    std::vector<std::string> BookRequests() const
    {
        std::vector<std::string> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
            CPeerServer* server = Peers.QuoteServer(region);
            if (server == nullptr)
                continue;
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::BookRqstMsg))
                if (!f.Sent)
                    seen.push_back(f.Field("Origin") + " " + f.Field("Registering"));
        }
        return seen;
    }
    std::vector<std::string> QuoteRequests() const
    {
        std::vector<std::string> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
            CPeerServer* server = Peers.QuoteServer(region);
            if (server == nullptr)
                continue;
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                if (!f.Sent && f.Field("Syms").find(CMarketData::SeriesSymbol("AAPL+1C185")) == std::string::npos)
                    seen.push_back(f.Field("Syms") + " " + f.Field("Registering"));
        }
        return seen;
    }
};

TEST_F(LevelTwoRouting, ASymbolSubscribesItsQuotesAndBooksAndFillsTheBook)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ShowLevel2 = true;
    view.BookArca = view.BookNyse = true;
    view.BookAttn = view.BookNoci = view.BookAmex = view.BookBats = view.TotalView = false;
    view.ChangeSymbol(L"IBM", false, false);
    EXPECT_EQ(frame->BaseSymbol, CString(L"IBM"));
    EXPECT_TRUE(frame->AwaitingFirstData);
    ASSERT_TRUE(H.PumpUntil([&] { return !view.Book.BidBook.IsEmpty() && !frame->AwaitingFirstData; }))
        << H.LogText();
    // Each book answered, the reply's renamed participants shown.
    std::set<std::string> books;
    POSITION pos = view.Book.BidBook.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = view.Book.BidBook.GetNext(pos);
        books.insert(qel::WideToUtf8(row->BookName));
        EXPECT_NE(row->Participant, CString(L"ATB"));
        EXPECT_NE(row->Participant, CString(L"NOB"));
        EXPECT_GT(row->Price, 0);
    }
    EXPECT_TRUE(books.count("ARB")) << "the Arca book";
    EXPECT_TRUE(books.count("NYB")) << "the NYSE book";

    const std::vector<std::string> booksAsked = BookRequests();
    EXPECT_EQ(std::count(booksAsked.begin(), booksAsked.end(), "ARB 1"), 1);
    EXPECT_EQ(std::count(booksAsked.begin(), booksAsked.end(), "NYB 1"), 1);
    EXPECT_EQ(std::count(booksAsked.begin(), booksAsked.end(), "NOB 1"), 0) << "a book that is off is not asked";

    // The same symbol again asks nothing once its quote is known; another
    // releases every book and subscribes afresh.
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRow->Quote != nullptr; })) << H.LogText();
    const std::size_t before = BookRequests().size();
    view.ChangeSymbol(view.QuoteRow->Symbol, false, false);
    qel::gui::PumpPending();
    EXPECT_EQ(BookRequests().size(), before);
    view.ChangeSymbol(L"MSFT", false, false);
    // The books it held are released upstream, the new symbol's asked
    // for, and the window holds the new symbol's books only.
    ASSERT_TRUE(H.PumpUntil([&] {
        const std::vector<std::string> seen = BookRequests();
        return std::count(seen.begin(), seen.end(), "NYB 1") >= 2;
    })) << H.LogText();
    const std::vector<std::string> all = BookRequests();
    const std::vector<std::string> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    for (const char* origin : {"ARB 0", "NYB 0", "ARB 1", "NYB 1"})
        EXPECT_EQ(std::count(after.begin(), after.end(), origin), 1) << origin << ::testing::PrintToString(after);
    EXPECT_EQ(std::count(after.begin(), after.end(), "NOB 1"), 0);
    std::set<std::string> held;
    for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame->GetFrameId()))
        held.insert(std::string(CStringA(entry->Key).GetString()) + " " + std::to_string(entry->Type));
    EXPECT_TRUE(held.count("MSFT@ARB-0 45")) << ::testing::PrintToString(held);
    EXPECT_FALSE(held.count("IBM@ARB-0 45")) << ::testing::PrintToString(held);
    EXPECT_EQ(frame->BaseSymbol, CString(L"MSFT"));
    ASSERT_TRUE(H.PumpUntil([&] { return !view.Book.BidBook.IsEmpty() && !frame->AwaitingFirstData; }));
    // Quotes of level 2 of both symbols were asked for.
    const std::vector<std::string> quotes = QuoteRequests();
    EXPECT_NE(std::find(quotes.begin(), quotes.end(), "IBM@2 1"), quotes.end()) << ::testing::PrintToString(quotes);
}

TEST_F(LevelTwoRouting, UpdatesOfAnotherSymbolOrFeedAndOverlongNamesAreSkipped)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ShowLevel2 = true;
    frame->BaseSymbol = L"XYZ";
    frame->CompanionSymbol = L"XYZ.TO";
    view.Book.ClearBook(false);
    auto update = [](const char* sym, const char* origin, int feed) {
        CBookUpdateMsg msg;
        msg.Sym = sym;
        msg.Origin = origin;
        msg.Action = 'A';
        msg.Side = 'B';
        msg.Price = 10.05;
        msg.Size = 100;
        msg.Time = "093000";
        msg.ExchangeId = feed;
        msg.DisplayType = 0;
        return msg;
    };
    CBookUpdateMsg other = update("ABC", "ARB", 127);
    frame->OnUpdateMsg(&other, 0);
    CBookUpdateMsg longName = update("XYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH", 127);
    frame->OnUpdateMsg(&longName, 0);
    EXPECT_TRUE(view.Book.BidBook.IsEmpty());
    // Book updates are not put to the entitlement test (quotes are).
    int refused = -1;
    for (int feed = 0; feed < 127 && refused < 0; ++feed)
        if (!H.Global->StationCfg.GetExchangeAccess(feed))
            refused = feed;
    if (refused >= 0) {
        CBookUpdateMsg closed = update("XYZ", "ARB", refused);
        frame->OnUpdateMsg(&closed, 0);
        EXPECT_EQ(view.Book.BidBook.GetCount(), 1) << "feed " << refused;
        view.Book.ClearBook(false);
    }
    CBookUpdateMsg renamed = update("XYZ", "ATB", 127);
    frame->OnUpdateMsg(&renamed, 0);
    ASSERT_EQ(view.Book.BidBook.GetCount(), 1);
    EXPECT_EQ(view.Book.BidBook.GetHead()->Participant, CString(L"EAB"));
    EXPECT_EQ(frame->CurrentBookMsg, nullptr) << "the message lives for one call";

    // Level 2 quotes of the symbol and its companion reach the book.
    auto quote = [](const char* sym, const char* who) { return VenueQuote(sym, who, 10.01); };
    CQuoteMsg own = quote("XYZ", "GSCO"), companion = quote("XYZ.TO", "MSCO"), stranger = quote("QQQ", "UBSS");
    for (CQuoteMsg* q : {&own, &companion, &stranger})
        frame->OnUpdateMsg(q, 0);
    EXPECT_EQ(view.Book.AskBook.GetCount(), 2);
    EXPECT_EQ(frame->CurrentQuoteMsg, nullptr);
    view.ShowLevel2 = false;
    CQuoteMsg late = quote("XYZ", "NITE");
    frame->OnUpdateMsg(&late, 0);
    EXPECT_EQ(view.Book.AskBook.GetCount(), 2) << "no level 2 quotes while level 2 is off";

    // The log line: only a text naming the symbol as a word.
    CLogMsg log;
    log.LogMsg = "Filled XYZ";
    frame->OnUpdateMsg(&log, 0);
    EXPECT_TRUE(frame->LogLine.IsEmpty());
    log.LogMsg = "Filled XYZ 100";
    log.Flags = 1;
    frame->OnUpdateMsg(&log, 0);
    EXPECT_EQ(frame->LogLine, CString(L"Filled XYZ 100"));
    EXPECT_EQ(frame->LogLineColour, COLORREF(0x0062C4));

    // An order update names the symbol in its log text; the orders flagged
    // in their second flag word are not the window's.
    COrderUpdateMsg order;
    order.Sym = "XYZ";
    order.LogMsg = "Order XYZ accepted";
    COrderUpdateItem flagged;
    for (int bit : {0x10, 0x800000}) {
        flagged.OrderFlags2 = bit;
        frame->OnUpdateMsg(&order, reinterpret_cast<LPARAM>(&flagged));
        EXPECT_EQ(frame->LogLine, CString(L"Filled XYZ 100")) << bit;
    }
    COrderUpdateItem plain;
    frame->OnUpdateMsg(&order, reinterpret_cast<LPARAM>(&plain));
    EXPECT_EQ(frame->LogLine, CString(L"Order XYZ accepted"));
    EXPECT_EQ(frame->LogLineColour, CLevelTwoFrame::LogColour);

    // The position of the order symbol and account.
    frame->OrderSymbol = L"XYZ";
    frame->OrderAccount = L"ACC";
    CPositionMsg position;
    position.Acct = "ACC";
    position.Sym = "XYZ";
    position.OpeningPosition = 100;
    position.SharesBot = 50;
    position.SharesSld = 200;
    EXPECT_TRUE(frame->UpdateOrderPosition(position));
    EXPECT_EQ(frame->OrderPosition, -50);
    EXPECT_FALSE(frame->UpdateOrderPosition(position)) << "no change the second time";
}

TEST_F(LevelTwoRouting, PendingActionsWaitForTheirSymbol)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    std::vector<std::string> ran;
    frame->PendingHotKeyRun = [&](bool button, int row) {
        ran.push_back((button ? "button " : "group ") + std::to_string(row));
    };
    view.PendingButtonHotKey.Arm(L"IBM", 7);
    view.PendingFrameAction.Arm(L"IBM");
    EXPECT_FALSE(frame->RunPendingAction(L"MSFT")) << "a reply for another symbol runs nothing";
    EXPECT_TRUE(frame->RunPendingAction(L"IBM"));
    EXPECT_EQ(ran, (std::vector<std::string>{"button 7"})) << "only the first";
    EXPECT_TRUE(view.PendingFrameAction.Set) << "the frame action waits for the next reply";
    // A change to another symbol drops what waited for this one.
    view.PendingGroupHotKey.Arm(L"IBM", 3);
    view.ChangeSymbol(L"MSFT", false, false);
    EXPECT_FALSE(view.PendingGroupHotKey.Set);
    EXPECT_FALSE(view.PendingFrameAction.Set);
}

TEST_F(LevelTwoRouting, AnIndicationOfTheSymbolsExchangeShowsAnIndicativeRow)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ChangeSymbol(L"IBM", false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRow->Quote != nullptr && !frame->AwaitingFirstData; }))
        << H.LogText();
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = true;
    view.Book.ClearBook(false);
    const CString exchange = H.Global->GetRecordExchange(view.QuoteRow->Quote, false);
    auto indication = [](const CString& from, const char* sym) {
        CAlert2Msg alert;
        alert.Text1 = CStringA(from);
        alert.Sym = sym;
        alert.FlagBytes[0] = 0x20;
        alert.PriceFlags = CAlert2Data::LowValid;
        alert.LowPrice = 10.25;
        alert.TransactionTime = "091500";
        return alert;
    };
    CAlert2Msg other = indication(exchange + L"X", "IBM"), stranger = indication(exchange, "MSFT");
    frame->OnUpdateMsg(&other, 0);
    frame->OnUpdateMsg(&stranger, 0);
    EXPECT_TRUE(view.Book.BidBook.IsEmpty()) << "another exchange's or symbol's alert changes nothing";
    CAlert2Msg own = indication(exchange, "IBM");
    // Before the open the indication is the BBO bar's bid too.
    const double open = view.QuoteRow->Quote->OpenPrice;
    view.QuoteRow->Quote->OpenPrice = 0;
    frame->OnUpdateMsg(&own, 0);
    view.QuoteRow->Quote->OpenPrice = open;
    EXPECT_EQ(frame->BboBar.FieldText(IDC_L2_BID_PRICE), H.Global->FormatPriceEx(10.25, view.Precision));
    ASSERT_EQ(view.Book.BidBook.GetCount(), 1);
    EXPECT_EQ(view.Book.BidBook.GetHead()->Participant, CString(L"IND"));
    EXPECT_EQ(view.Book.BidBook.GetHead()->Price, 102500);
    EXPECT_EQ(view.Book.BidBook.GetHead()->Size, 0);
    EXPECT_TRUE(view.Book.AskBook.IsEmpty());
    // Off, no row.
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = false;
    view.Book.ClearBook(false);
    frame->OnUpdateMsg(&own, 0);
    EXPECT_TRUE(view.Book.BidBook.IsEmpty());

    // An alert of the exchange code "Q" finds the symbol's "Q" record,
    // which the HALT field reads; the symbol's data look it up again.
    CMdxInfo recordQ;
    H.Global->Cache.m_mapMdxInfo.SetAt(L"IBM_Q", &recordQ);
    view.QuoteItemQ = nullptr;
    CAlert2Msg fromQ = indication(L"Q", "IBM");
    frame->OnUpdateMsg(&fromQ, 0);
    EXPECT_EQ(view.QuoteItemQ, &recordQ);
    view.QuoteItemQ = nullptr;
    view.ShowIndicativeQuote();
    EXPECT_EQ(view.QuoteItemQ, &recordQ);
    H.Global->Cache.m_mapMdxInfo.RemoveKey(L"IBM_Q");
    view.ShowIndicativeQuote();
    EXPECT_EQ(view.QuoteItemQ, nullptr);
}

// Before the open an exchange's indication marks the quote row. With the
// opening bid and ask shown, the BBO bar keeps the indicative bid through
// the next quote refresh; without them, the refresh shows the regular bid
// and ask; once the symbol has opened, the regular quote again.
TEST_F(LevelTwoRouting, BeforeTheOpenTheQuoteRefreshKeepsAShownIndicativeBid)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ChangeSymbol(L"IBM", false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRow->Quote != nullptr && !frame->AwaitingFirstData; }))
        << H.LogText();
    CQuoteInfo& quote = *view.QuoteRow->Quote;
    const double open = quote.OpenPrice;
    CAlert2Msg alert;
    alert.Text1 = CStringA(H.Global->GetRecordExchange(&quote, false));
    alert.Sym = "IBM";
    alert.FlagBytes[0] = 0x20;
    alert.PriceFlags = CAlert2Data::LowValid;
    alert.LowPrice = quote.BidPrice - 0.37;
    alert.TransactionTime = "091500";
    const CString indicative = H.Global->FormatPriceEx(alert.LowPrice, view.Precision);
    const CString bid = H.Global->FormatPriceEx(quote.BidPrice, view.Precision);
    const CString ask = H.Global->FormatPriceEx(quote.AskPrice, view.Precision);
    const struct {
        bool shown;
        double open;
        const CString& bid;
    } cases[] = {{true, 0, indicative}, {false, 0, bid}, {true, open, bid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown ? "shown" : "not shown") + (c.open == 0 ? ", not open" : ", open"));
        H.Global->Settings.LevelTwoDisplayOpenBidAsk = c.shown;
        view.ShowIndicativeQuote(); // the indicators of the last case go
        quote.OpenPrice = c.open;
        frame->BboBar.SetField(IDC_L2_BID_PRICE, CString());
        frame->BboBar.SetField(IDC_L2_ASK_PRICE, CString());
        frame->OnUpdateMsg(&alert, 0);
        ASSERT_NE(view.QuoteRow->OpenIndicator, 0);
        view.RefreshQuoteBars();
        EXPECT_EQ(frame->BboBar.FieldText(IDC_L2_BID_PRICE), c.bid);
        EXPECT_EQ(frame->BboBar.FieldText(IDC_L2_ASK_PRICE), c.bid == indicative ? CString() : ask);
        if (c.bid == indicative) {
            frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                                  qel::Utf8ToWide(PngPath("level-two-pre-open.png").c_str())));
        }
    }
    quote.OpenPrice = open;
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = false;
}

// A symbol whose exchange record already holds a halt: with the opening
// bid and ask shown, the quote row takes the record's codes when the
// symbol's data arrive; without them it shows none until the next alert.
TEST_F(LevelTwoRouting, TheFirstDataTakeTheExchangeRecordsCodesWithTheOpeningBidAndAsk)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    const auto load = [&](const wchar_t* symbol) { return Load(*frame, symbol); };
    ASSERT_TRUE(load(L"IBM")) << H.LogText();
    CMdxInfo& record = H.Global->Cache.MdxRecord(L"IBM", H.Global->GetRecordExchange(view.QuoteRow->Quote, false));
    record.MarketCode = 127;
    record.TradingStatus = 2;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "opening bid and ask shown" : "not shown");
        H.Global->Settings.LevelTwoDisplayOpenBidAsk = shown;
        ASSERT_TRUE(load(L"MSFT")) << H.LogText();
        ASSERT_TRUE(load(L"IBM")) << H.LogText();
        EXPECT_EQ(view.QuoteRow->Mdx, &record);
        EXPECT_EQ(int(view.QuoteRow->TradingStatus), shown ? 2 : 0);
    }
}

// The exchange record's indicative bid and ask become the IND rows when the
// symbol's data arrive, stamped with the record's time.
TEST_F(LevelTwoRouting, TheExchangeRecordsIndicationShowsWithItsTime)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    const auto load = [&](const wchar_t* symbol) { return Load(*frame, symbol); };
    ASSERT_TRUE(load(L"IBM")) << H.LogText();
    CMdxInfo& record = H.Global->Cache.MdxRecord(L"IBM", H.Global->GetRecordExchange(view.QuoteRow->Quote, false));
    record.MarketCode = 127;
    record.MocPrice2 = 10.25; // indicative bid
    record.MocPrice1 = 0;     // no indicative ask
    record.Time = L"091512";
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = true;
    ASSERT_TRUE(load(L"MSFT")) << H.LogText();
    ASSERT_TRUE(load(L"IBM")) << H.LogText();
    CBidAskRow* bid = nullptr;
    CBidAskRow* ask = nullptr;
    ASSERT_TRUE(view.Book.BidMap.Lookup(L"IND", bid) && bid != nullptr);
    EXPECT_EQ(bid->Price, 102500);
    EXPECT_EQ(bid->Size, 0);
    EXPECT_EQ(bid->Time, CString(L"091512"));
    EXPECT_FALSE(view.Book.AskMap.Lookup(L"IND", ask)) << "no indicative ask, no ask row";
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = false;
}

// The repairs of the book stand aside while the primary market reads "u",
// and a London symbol's crossed book stays on the London market (501).
TEST_F(LevelTwoRouting, CrossedAndDuplicatedRowsStayWhereTheMarketSaysSo)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CQuoteInfo quote;
    const struct {
        const wchar_t* symbol;
        const wchar_t* market;
        int condition;
        bool repaired;
        bool hides; // a symbol of a two-letter market hides nothing
    } cases[] = {
        {L"IBM", L"N", 0, true, true},       {L"IBM", L"u", 0, false, false}, {L"VOD.LN", L"L", 501, false, false},
        {L"VOD.LN", L"L", 0, true, false},   {L"IBM", L"N", 501, true, true},
    };
    H.Global->StationCfg.Features |= 0x40000;
    for (const auto& c : cases) {
        const std::string what = qel::WideToUtf8(c.symbol) + " " + qel::WideToUtf8(c.market) + " "
                                 + std::to_string(c.condition);
        view.Book.ClearBook(false);
        view.QuoteRow->Symbol = c.symbol;
        view.QuoteRow->Quote = &quote;
        frame->BaseSymbol = c.symbol;
        quote.TradeCondition = c.condition;
        frame->StatusBar.SetField(IDC_L2_STATUS_MARKET, c.market);
        view.BookArca = true;
        CL2BookMsg msg;
        msg.Action = L'A';
        msg.LineIndex = -1;
        msg.Size = 100;
        const struct {
            const wchar_t* who;
            L2Price price;
            const wchar_t* time;
            bool bid;
        } rows[] = {{L"ARB", 100600, L"093000", true}, {L"BAB", 100500, L"093005", false}};
        for (const auto& r : rows) {
            msg.ParticipantId = r.who;
            msg.Price = msg.LevelPrice = r.price;
            msg.Time = r.time;
            r.bid ? view.Book.ApplyLevelUpdateBid(msg, false) : view.Book.ApplyLevelUpdateAsk(msg, false);
        }
        view.FixCrossedBook();
        EXPECT_EQ(view.Book.BidBook.IsEmpty(), c.repaired) << what << ": the older bid leaves";
        // Without an ARCA quote every ARB row hides.
        view.Book.ClearBook(false);
        msg.ParticipantId = L"ARB";
        view.Book.ApplyLevelUpdateBid(msg, false);
        view.HideBookDuplicates();
        EXPECT_EQ(view.Book.BidBook.GetHead()->Visible, !c.hides) << what;
    }
    view.QuoteRow->Quote = nullptr;
}

// A window given a symbol with its exchange keeps it: the box then shows the
// base symbol, and taking the box's text (quick order entry turned on, Enter
// or leaving the box) changes nothing. The base symbol's chosen makers mark
// its rows.
TEST_F(LevelTwoRouting, AWindowOnASymbolsExchangeKeepsItAndItsBaseSymbolsMakers)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // The defaults a new window reads, loaded again.
    Write(frame->SectionName, _T("SpecEcns"), _T("~IBM,NSDQ,"), DefIni());
    view.LoadSettings(true, 0);
    WritePrivateProfileString(frame->SectionName, _T("SpecEcns"), nullptr, DefIni());
    CStringList* makers = nullptr;
    ASSERT_TRUE(view.SymbolMakers.Lookup(_T("IBM"), makers));
    view.ChangeSymbol(L"IBM.N", false, false);
    const auto row = [&](const wchar_t* who) -> const CBidAskRow* {
        for (POSITION pos = view.Book.BidBook.GetHeadPosition(); pos != nullptr;) {
            const CBidAskRow* r = view.Book.BidBook.GetNext(pos);
            if (r->Participant == who)
                return r;
        }
        return nullptr;
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        return !view.FirstQuotePending && !frame->AwaitingFirstData && row(L"NSDQ") != nullptr
               && row(L"ARCA") != nullptr;
    })) << H.LogText();
    ASSERT_EQ(view.QuoteRow->Symbol, CString(L"IBM.N"));
    EXPECT_TRUE(row(L"NSDQ")->ChosenMaker);
    EXPECT_FALSE(row(L"ARCA")->ChosenMaker);

    // The IBM subscriptions the quote servers got.
    const auto ibm = [&] {
        std::vector<std::string> seen;
        for (const std::string& request : QuoteRequests())
            if (request.find("IBM") != std::string::npos)
                seen.push_back(request);
        return seen;
    };
    const std::vector<std::string> asked = ibm();
    view.ToggleQuickOeMode();
    ASSERT_TRUE(view.QuickOeMode);
    view.ChangeSymbolFromBox(CString());
    view.ToggleQuickOeMode();
    qel::gui::PumpPending();
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"IBM.N"));
    EXPECT_EQ(ibm(), asked);
}

TEST_F(LevelTwoRouting, TheRequestsOfASymbolByItsKind)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.BookArca = view.BookAttn = view.BookNoci = view.BookNyse = view.BookAmex = view.BookBats = true;
    view.TotalView = true;
    CStationCfg& station = H.Global->StationCfg;
    const unsigned entitlements = station.QuoteEntitlement0;
    CString futures = L"ESZ4";
    if (!H.Global->Cache.FuturesSymbols.empty())
        futures = *H.Global->Cache.FuturesSymbols.begin();
    // What the window holds after subscribing: level 2 quote keys and
    // books ("sym@origin-kind"); "level 1" when a level 1 key is held.
    auto held = [&] {
        std::set<std::string> out;
        for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame->GetFrameId())) {
            const std::string key(CStringA(entry->Key).GetString());
            if (entry->Type == MsgTypes::BookUpdateMsg)
                out.insert(key);
            else if (entry->Type == MsgTypes::QuoteMsg)
                out.insert(key.size() > 2 && key.compare(key.size() - 2, 2, "@2") == 0 ? key : "level 1");
        }
        return out;
    };
    const std::set<std::string> sixBooks = {"IBM@ARB-0", "IBM@ATB-0", "IBM@NOB-0", "IBM@NYB-0", "IBM@AXB-0",
                                            "IBM@BAB-0"};
    auto with = [](std::set<std::string> a, std::initializer_list<std::string> more) {
        a.insert(more);
        return a;
    };
    // `held`: what the window holds once the servers answered (an unknown
    // symbol's quotes are refused, so only its books stay: none for a
    // symbol of a two-letter market); `companion`: the second symbol of
    // its level 2 requests.
    const struct {
        const wchar_t* symbol;
        bool level2;
        bool entitled24;
        std::set<std::string> held;
        const wchar_t* companion;
    } cases[] = {
        {L"IBM", true, true, with(sixBooks, {"level 1", "IBM@2", "IBM@NSDQ-0"}), L""},
        {L"IBM", true, false, with(sixBooks, {"level 1", "IBM@2"}), L""},
        {L"IBM", false, true, with(sixBooks, {"level 1", "IBM@NSDQ-0"}), L""},
        {L"XYZ.TV", true, false, {}, L"XYZ.TO"},
        {L"AB.TV", true, false, {}, L"AB.TO"},
        {L"PETR4.BR", true, false, {"level 1", "PETR4.BR@BMFB-4"}, L""}, // a listed Brazilian equity
        {futures.GetString(), true, true, {}, L""},
    };
    for (const auto& c : cases) {
        const std::string what = qel::WideToUtf8(c.symbol) + (c.level2 ? " level 2" : "") + (c.entitled24 ? " 24" : "");
        station.QuoteEntitlement0 = c.entitled24 ? entitlements | 0x1000000u : entitlements & ~0x1000000u;
        view.ShowLevel2 = c.level2;
        frame->CompanionSymbol.Empty();
        frame->Subscribe(c.symbol, true, true);
        EXPECT_EQ(frame->CompanionSymbol, CString(c.companion)) << what;
        // Quote registrations complete with the servers' answers.
        EXPECT_TRUE(H.PumpUntil([&] { return held() == c.held; }))
            << what << ": " << ::testing::PrintToString(held());
        if (CString(c.symbol) == futures) {
            EXPECT_FALSE(frame->AwaitingFirstData) << what << ": a futures symbol has its (empty) data at once";
        }
        // The release lets everything go, whatever the flags say now.
        station.QuoteEntitlement0 = entitlements & ~0x1000000u;
        view.ShowLevel2 = false;
        frame->Subscribe(c.symbol, false, true);
        EXPECT_TRUE(H.PumpUntil([&] { return held().empty(); }))
            << what << " released: " << ::testing::PrintToString(held());
        EXPECT_TRUE(frame->BaseSymbol.IsEmpty());
    }
    station.QuoteEntitlement0 = entitlements;
}

TEST_F(LevelTwoRouting, TheSizeAtAPriceLevelSumsItsShownRows)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.Book.ClearBook(false);
    const struct {
        const wchar_t* who;
        L2Price price;
        int size;
    } rows[] = {{L"ARB", 100000, 100}, {L"NYB", 100000, 200}, {L"BAB", 99900, 300}};
    for (const auto& r : rows) {
        CL2BookMsg msg;
        msg.ParticipantId = r.who;
        msg.Action = L'A';
        msg.Price = msg.LevelPrice = r.price;
        msg.Size = r.size;
        msg.LineIndex = -1;
        msg.Time = L"093000";
        view.Book.ApplyLevelUpdateBid(msg, false);
    }
    view.RefreshBook();
    EXPECT_EQ(view.GetSizeAtLevel(0, true), 300);
    EXPECT_EQ(view.GetSizeAtLevel(1, true), 300);
    EXPECT_EQ(view.GetSizeAtLevel(2, true), 0);
    EXPECT_EQ(view.GetSizeAtLevel(0, false), 0) << "an empty side";
}

} // namespace

namespace {

using namespace leveltwo_test;

class LevelTwoWalk : public LevelTwoWindow {
protected:
    LevelTwoWalk() : LevelTwoWindow(SteppedMarket()) {}

    // The walk's book of a symbol now, in ten-thousandths, top first.
    std::vector<L2Price> WalkLevels(const std::string& sym, char side)
    {
        std::vector<L2Price> prices;
        bool done = false;
        Peers.Post([&] {
            for (const CWalkLevel& level : Peers.Market().Walk().Book(sym, side, 5))
                prices.push_back(QuoteLevelPrice(level.Price));
            done = true;
        });
        EXPECT_TRUE(Peers.WaitFor([&] { return done; }, 30000));
        return prices;
    }
    // The distinct prices of a side, top first; empty when the side is out
    // of price order.
    static std::vector<L2Price> BookLevels(const CLevelTwoBook::RowList& rows, bool bid)
    {
        std::vector<L2Price> prices;
        POSITION pos = rows.GetHeadPosition();
        while (pos) {
            const L2Price price = rows.GetNext(pos)->Price;
            if (!prices.empty() && (bid ? price > prices.back() : price < prices.back()))
                return {};
            if (prices.empty() || prices.back() != price)
                prices.push_back(price);
        }
        return prices;
    }
};

// The servers' books of a symbol follow the walk: each level that leaves a
// book is deleted, so the window's sides hold the walk's levels and nothing
// older, in price order, never crossed.
TEST_F(LevelTwoWalk, TheBookFollowsTheWalkWithoutStaleLevels)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ShowLevel2 = true;
    view.BookArca = view.BookAttn = view.BookNoci = view.BookNyse = view.BookAmex = view.BookBats = true;
    view.TotalView = false;
    view.ChangeSymbol(L"IBM", false, false);
    ASSERT_TRUE(H.PumpUntil([&] {
        return !frame->AwaitingFirstData && BookLevels(view.Book.BidBook, true) == WalkLevels("IBM", 'B');
    })) << H.LogText();
    std::set<L2Price> insideBids;
    for (int step = 0; step < 24; ++step) {
        Peers.StepMarket(1);
        const std::vector<L2Price> bids = WalkLevels("IBM", 'B'), asks = WalkLevels("IBM", 'S');
        insideBids.insert(bids.front());
        EXPECT_TRUE(H.PumpUntil([&] {
            return BookLevels(view.Book.BidBook, true) == bids && BookLevels(view.Book.AskBook, false) == asks;
        })) << "step " << step << ": bids " << ::testing::PrintToString(BookLevels(view.Book.BidBook, true))
            << " against " << ::testing::PrintToString(bids) << ", asks "
            << ::testing::PrintToString(BookLevels(view.Book.AskBook, false)) << " against "
            << ::testing::PrintToString(asks);
        ASSERT_FALSE(view.Book.BidBook.IsEmpty());
        EXPECT_LT(view.Book.BidBook.GetHead()->Price, view.Book.AskBook.GetHead()->Price) << "step " << step;
    }
    EXPECT_GT(insideBids.size(), 1u) << "the walk moved the inside bid";
    // Each book and the venues' quotes keep one row a level: the six books
    // and three venues at the inside bid.
    std::set<std::string> inside;
    POSITION pos = view.Book.BidBook.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = view.Book.BidBook.GetNext(pos);
        if (row->Price == view.Book.BidBook.GetHead()->Price) {
            EXPECT_TRUE(inside.insert(qel::WideToUtf8(row->Participant)).second) << qel::WideToUtf8(row->Participant);
        }
    }
    EXPECT_EQ(inside.size(), 9u) << ::testing::PrintToString(inside);
}

} // namespace

namespace {

using namespace leveltwo_test;

CPeerOptions KeyTextQuotes()
{
    CPeerOptions options;
    options.LevelTwoKeyTexts = true;
    return options;
}

class LevelTwoKeyTexts : public LevelTwoWindow {
protected:
    LevelTwoKeyTexts() : LevelTwoWindow(KeyTextQuotes()) {}
};

// A venue whose quotes carry a key text of their own keeps one row a side:
// the quote reply's row is the one its later quotes update.
TEST_F(LevelTwoKeyTexts, AVenuesQuotesUpdateTheRowOfItsQuoteReply)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ChangeSymbol(L"IBM", false, false);
    // Each venue's row has been updated by a quote of its own (the reply
    // sends no times).
    const auto rows = [&](const CLevelTwoBook::RowList& side, const char* venue, bool timed) {
        int n = 0;
        for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
            const CBidAskRow* row = side.GetNext(pos);
            if (row->Participant == CString(venue) && (!timed || !row->Time.IsEmpty()))
                ++n;
        }
        return n;
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        if (frame->AwaitingFirstData)
            return false;
        for (const char* venue : qel::peers::LevelTwoVenues)
            if (rows(view.Book.BidBook, venue, true) == 0 || rows(view.Book.AskBook, venue, true) == 0)
                return false;
        return true;
    })) << H.LogText();
    for (const char* venue : qel::peers::LevelTwoVenues) {
        EXPECT_EQ(rows(view.Book.BidBook, venue, false), 1) << venue;
        EXPECT_EQ(rows(view.Book.AskBook, venue, false), 1) << venue;
        CBidAskRow* keyed = nullptr;
        const CString key(qel::peers::LevelTwoKeyText(venue).c_str());
        EXPECT_TRUE(view.Book.BidMap.Lookup(key.GetString(), keyed) && keyed != nullptr
                    && keyed->Participant == CString(venue))
            << venue;
    }
}

// Rows of one side in two decimal counts: 10.05 in two decimals above 10.04
// in four and 10.04 in two. They compare at their real prices wherever the
// book compares prices: levels, merged levels and duplicates.
class LevelTwoMixedDecimals : public LevelTwoWindow {
protected:
    LevelTwoMixedDecimals() : LevelTwoWindow(SteppedMarket()) {}

    // The window on IBM, its first data in and its book emptied; the market
    // stands still, so only the test's rows come.
    CLevelTwoFrame* OpenEmpty()
    {
        CLevelTwoFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        CLevelTwoView& view = *frame->View;
        view.ChangeSymbol(L"IBM", false, false);
        if (!H.PumpUntil([&] { return view.QuoteRow->Quote != nullptr && !frame->AwaitingFirstData; }))
            return nullptr;
        view.Book.ClearBook(false);
        return frame;
    }
    static void Bid(CLevelTwoFrame& frame, const char* origin, double price, int priceType, const char* time)
    {
        CBookUpdateMsg update = BookEntry("IBM", origin, 'B', price, priceType);
        update.Time = time;
        frame.OnUpdateMsg(&update, 0);
    }
    static const CBidAskRow* Row(const CLevelTwoBook::RowList& rows, const wchar_t* who)
    {
        for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;) {
            const CBidAskRow* row = rows.GetNext(pos);
            if (row->Participant == who)
                return row;
        }
        return nullptr;
    }
};

TEST_F(LevelTwoMixedDecimals, LevelsAndMergedLevelsGoByTheRealPrice)
{
    CLevelTwoFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    Bid(*frame, "XTWO", 10.05, 12, "093000");
    Bid(*frame, "XFOUR", 10.04, 14, "093001");
    Bid(*frame, "XTWOB", 10.04, 12, "093002");
    ASSERT_EQ(view.Book.BidBook.GetCount(), 3);
    ASSERT_NE(view.Book.LevelBackColors[0], view.Book.LevelBackColors[1]);
    frame->OnBlinkTimer();
    const struct {
        const wchar_t* who;
        int level;
    } levels[] = {{L"XTWO", 0}, {L"XFOUR", 1}, {L"XTWOB", 1}};
    for (const auto& c : levels) {
        const CBidAskRow* row = Row(view.Book.BidBook, c.who);
        ASSERT_NE(row, nullptr) << qel::WideToUtf8(c.who);
        EXPECT_EQ(row->BackColor, view.Book.LevelBackColors[c.level]) << qel::WideToUtf8(c.who);
    }
    // The depth bar's sizes per level.
    EXPECT_EQ(view.GetSizeAtLevel(0, true), 300);
    EXPECT_EQ(view.GetSizeAtLevel(1, true), 600);
    EXPECT_EQ(view.GetSizeAtLevel(2, true), 0);
    // Aggregated (as its hot key turns it on), 10.04 is one level of both
    // rows' sizes.
    view.Aggregate = true;
    frame->DataChanged = true;
    frame->OnBlinkTimer();
    ASSERT_EQ(view.Book.BidLevels.GetCount(), 2);
    EXPECT_EQ(view.Book.BidLevels.GetHead()->Size, 300);
    EXPECT_EQ(view.Book.BidLevels.GetTail()->Size, 600);
    EXPECT_EQ(view.Book.BidLevels.GetTail()->BackColor, view.Book.LevelBackColors[1]);
}

// The Arca book's rows at or above Arca's own quote hide behind it, whatever
// the decimals of each.
TEST_F(LevelTwoMixedDecimals, BookRowsHideBehindTheVenuesQuoteByTheRealPrice)
{
    CLevelTwoFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    H.Global->StationCfg.Features |= 0x40000;
    view.BookArca = true;
    CQuoteMsg arca = VenueQuote("IBM", "ARCA", 10.05);
    frame->OnUpdateMsg(&arca, 0);
    Bid(*frame, "ARB", 10.06, 12, "093001");
    Bid(*frame, "ARB", 10.04, 12, "093002");
    ASSERT_EQ(view.Book.BidBook.GetCount(), 3);
    const CBidAskRow* above = view.Book.BidBook.GetHead();
    const CBidAskRow* below = view.Book.BidBook.GetTail();
    ASSERT_EQ(above->Participant, CString(L"ARB"));
    ASSERT_EQ(below->Participant, CString(L"ARB"));
    view.HideBookDuplicates();
    EXPECT_FALSE(above->Visible) << "10.06 is above the quote's 10.05";
    EXPECT_TRUE(below->Visible) << "10.04 is below it";
}

// A row of an order book that the book does not show (size 0 here, on
// line 0 above every shown bid) is no best price and does not stop the
// repair of a crossed book.
TEST_F(LevelTwoMixedDecimals, AnOrderBookRowNotShownIsNoBestPrice)
{
    CLevelTwoFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    const bool bbo = s.LevelTwoLevelTwoBBO, withBooks = s.LevelTwoBboWithBooks;
    s.LevelTwoLevelTwoBBO = s.LevelTwoBboWithBooks = true;
    Bid(*frame, "ARB", 10.05, 12, "093000");
    CBookUpdateMsg order = BookEntry("IBM", "XORD", 'B', 10.50, 12);
    order.DisplayType = 4;
    order.Number = 0;
    order.Size = 0;
    frame->OnUpdateMsg(&order, 0);
    ASSERT_EQ(view.Book.BidBook.GetCount(), 2);
    ASSERT_EQ(view.Book.BidBook.GetHead()->Participant, CString(L"XORD"));
    EXPECT_DOUBLE_EQ(view.GetBestBidPrice(), 10.05);
    // A later offer below the shown bid takes the older bid out.
    CBookUpdateMsg ask = BookEntry("IBM", "BAB", 'S', 10.03, 12);
    ask.Time = "093010";
    frame->OnUpdateMsg(&ask, 0);
    view.FixCrossedBook();
    EXPECT_EQ(view.Book.BidBook.GetCount(), 1);
    EXPECT_EQ(view.Book.BidBook.GetHead()->Participant, CString(L"XORD"));
    s.LevelTwoLevelTwoBBO = bbo;
    s.LevelTwoBboWithBooks = withBooks;
}

// A level 1 quote marks the window for the quote bars' repricing by bit 0
// of its trade flags byte, whatever side its last trade was on.
TEST_F(LevelTwoMixedDecimals, ALevelOneQuoteMarksTheRepricingByItsTradeFlags)
{
    CLevelTwoFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const struct {
        const char* what;
        BYTE tradeFlags;
        char tradePosition;
        bool marks;
    } cases[] = {
        // The mark stays until the next blink tick: the unmarking cases first.
        {"a trade at the ask", 0x00, 'A', false},
        {"another bit", 0x02, 'C', false},
        {"the flag bit", 0x01, 0, true},
    };
    ASSERT_FALSE(frame->LevelOneQuoteFlag);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteMsg quote = VenueQuote("IBM", "", 10.05);
        quote.Level = 1;
        quote.TradeFlags = c.tradeFlags;
        quote.TradePosition = c.tradePosition;
        frame->OnUpdateMsg(&quote, 0);
        EXPECT_EQ(frame->LevelOneQuoteFlag, c.marks);
    }
}

class LevelTwoStations : public LevelTwoWindow {};

TEST_F(LevelTwoStations, TheStationListFillsTheStationBoxBehindAnEmptyEntry)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto* box = static_cast<CComboBox*>(frame->OrderEntryBar.GetDlgItem(IDC_L2_STATION));
    ASSERT_NE(box, nullptr);
    box->AddString(L"OLD");
    CStationListRplyMsg reply;
    for (const char* name : {"TRADER2", "", "ALPHA"}) {
        auto* item = new CStationItem;
        item->Station = name;
        reply.AddStationItem(item);
    }
    frame->StationListLoaded = false;
    frame->OnReplyMsg(&reply);
    std::vector<std::string> entries;
    for (int i = 0; i < box->GetCount(); ++i) {
        CString text;
        box->GetLBText(i, text);
        entries.push_back(qel::WideToUtf8(text));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"", "ALPHA", "TRADER2"})) << "the box is sorted";
    EXPECT_TRUE(frame->StationListLoaded);
}

} // namespace

namespace {

using namespace leveltwo_test;

class LevelTwoMenuRow : public LevelTwoWindow {};

// Remove Quote takes the right-clicked row out of its side; Quick Change,
// for own orders' rows only, stays disabled.
TEST_F(LevelTwoMenuRow, RemoveQuoteTakesTheRightClickedRowOut)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.Book.ClearBook(false);
    CL2BookMsg msg;
    msg.Action = L'A';
    msg.LineIndex = -1;
    msg.Size = 100;
    msg.Time = L"093000";
    msg.ParticipantId = L"ARB";
    msg.Price = msg.LevelPrice = 100500;
    view.Book.ApplyLevelUpdateBid(msg, false);
    msg.Price = msg.LevelPrice = 100600;
    view.Book.ApplyLevelUpdateAsk(msg, false);
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_REMOVE_QUOTE).enabled, 0) << "no row, nothing to remove";
    view.OnRemoveQuote();
    EXPECT_EQ(view.Book.AskBook.GetCount(), 1);

    view.Book.MenuRow = view.Book.AskBook.GetHead();
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_REMOVE_QUOTE).enabled, 1);
    view.Book.MenuRow->OwnOrder = true;
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_REMOVE_QUOTE).enabled, 0) << "an own order stays";
    view.Book.MenuRow->OwnOrder = false;
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_QUICK_CHANGE).enabled, 0);
    frame->DataChanged = false;
    view.OnRemoveQuote();
    EXPECT_TRUE(view.Book.AskBook.IsEmpty());
    EXPECT_TRUE(view.Book.AskMap.IsEmpty());
    EXPECT_EQ(view.Book.BidBook.GetCount(), 1) << "the other side keeps its row";
    EXPECT_EQ(view.Book.MenuRow, nullptr);
    EXPECT_TRUE(frame->DataChanged);
}

} // namespace

namespace {

using namespace leveltwo_test;

class LevelTwoOwnOrders : public LevelTwoWindow {};

// On a manager station no own order becomes a book row, whatever the
// window's own-order settings say.
TEST_F(LevelTwoOwnOrders, AnOpenOrderOfTheSymbolIsNoRowOfTheBook)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.IncludeOrders = view.HiliteOrders = true;
    COrderUpdateMsg update;
    update.RecordId = 901;
    update.Acct = "DEMO-A1";
    update.Sym = "IBM";
    update.Side = 'B';
    update.Qty = update.LvsQty = 100;
    update.LmtPrice = 1.0;
    view.ChangeSymbol(L"IBM", false, false);
    // The order is filed once the account list is in: its completion
    // empties the cache's orders.
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr && !frame->AwaitingFirstData
            && !view.Book.BidBook.IsEmpty();
    })) << H.LogText();
    COrderUpdateItem* order = H.Global->Cache.StoreOrderUpdate(update, 'E');
    ASSERT_NE(order, nullptr);
    frame->OnUpdateMsg(&update, reinterpret_cast<LPARAM>(order));
    view.ReloadOpenOrders();
    view.RefreshBook();
    for (const CLevelTwoBook::RowList* side : {&view.Book.BidBook, &view.Book.AskBook}) {
        POSITION pos = side->GetHeadPosition();
        while (pos) {
            const CBidAskRow* row = side->GetNext(pos);
            EXPECT_FALSE(row->OwnOrder);
            EXPECT_NE(row->Price, 10000) << "no row at the order's price";
        }
    }
}

} // namespace
