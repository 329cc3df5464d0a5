// A scripted client made of the message classes trades against the peers'
// market: login, the downloads of accounts, positions, orders and trades,
// a limit order filled when the market crosses it, a market order filled at
// once, a cancel, rejects, and the position and balance that follow. With
// the seed and the clock fixed, every frame the connect server sends is
// compared with golden/trading.txt (QEL_UPDATE_GOLDEN=1 writes it anew).
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/tests/PeerClient.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderRecordMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <sstream>
#include <tuple>

namespace {

using peertest::Client;
using peertest::Loop;
using peertest::Str;

// Runs the peers inside the test process and talks to their connect server over a plain socket,
// checking the parsed replies as well as the text of the frames sent. The fixture logs one client
// in; requests then go out through Send, answers are taken by message type with client.Next, and
// the server's own record of frames serves for counts and for the golden comparison. Time, zone
// and market steps are held by the fixture so that a run can be repeated. The first test is one
// long session whose steps build on each other, while the others start from freshly started peers
// and stay short.
constexpr std::time_t FixedTime = 1704465000; // a weekday at 14:30 UTC
constexpr int LoginBase = 0x80;

// GoogleTest builds a new fixture for each test, so orders, cash and sequence numbers from one
// test are not seen by the next. A fatal failure in SetUp keeps the test body from running.
class TradingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frames carry local times: pin the zone so that they compare.
        setenv("TZ", "UTC", 1);
        // setenv alone changes the environment; tzset makes the C library take the new zone. Both
        // come before the peers start, so no frame is written with the machine's own zone.
        tzset();
        CPeerOptions options;
        options.DirectoryCount = 1;
        options.ConnectCount = 1;
        options.Regions = {"NA"};
        // With the step at 0 the tests move the market themselves through StepMarket, and with the
        // ping interval at 0 no timed frames are meant to fall between the answers.
        options.MarketStepMs = 0;
        options.PingIntervalMs = 0;
        options.Clock = [] { return FixedTime; };
        peers = std::make_unique<CQelPeers>(options);
        std::string error;
        ASSERT_TRUE(peers->Start(&error)) << error;
        cs = peers->ConnectServer(0);
        ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
        client.SendLogin(peers->Station(), LoginBase, peers->Station().Password);
        // The login reply is awaited before anything else goes out, because a request that arrives
        // before the login is answered with a logout and a closed connection.
        ASSERT_TRUE(client.Next<CLoginMsg>(MsgTypes::LoginMsg));
        Sync();
    }

    // Waits until the client has every frame the server sent.
    void Sync() { ASSERT_TRUE(client.WaitForTotal(cs->SentFrames().size())) << cs->SentFrames().size(); }

    // Sends one request and waits until the server has recorded one more incoming frame, then
    // until the client has caught up. The server may still be answering at that point, so a test
    // that needs an answer must still await it with client.Next. A failed ASSERT in here leaves
    // this helper but not the calling test, which goes on to its next line.
    template <class M> void Send(M& msg)
    {
        // Counted before the send; taken afterwards, the count could already include the request
        // and the wait below would then run into its limit.
        const std::size_t before = cs->Frames().size();
        client.socket.SetSourceInfo(&msg);
        ASSERT_TRUE(client.socket.Send(&msg, false));
        ASSERT_TRUE(Loop().RunUntil([&] { return cs->Frames().size() > before; }, 30000));
        Sync();
    }

    // Enters a new day order. The tests pass price type 5 with a limit price, and price type 1
    // with a price of 0 for a market order. The sequence number is what a later cancel uses to
    // name the order, so it should not repeat within a test.
    void Order(const char* acct, const char* sym, char side, int qty, int priceType, double price, int seqNo,
               const char* dest = "NSDQ")
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = acct;
        order.Sym = sym;
        order.Side = side;
        order.Qty = qty;
        order.PriceType = priceType;
        order.LmtPrice = price;
        order.Tif = 'D';
        order.Dest = dest;
        order.SeqNo = seqNo;
        Send(order);
    }

    // Members are destroyed in reverse order, so the client goes before the peers it is connected
    // to. The cs pointer is obtained from the peers and must not be used once they are gone.
    std::unique_ptr<CQelPeers> peers;
    CPeerServer* cs = nullptr;
    Client client;
};

// Turns the frames into text, one line each and in the order sent, so that a change of order shows
// in the golden comparison just as a changed field does.
std::string SentText(const std::vector<CPeerFrame>& frames)
{
    std::string text;
    for (const CPeerFrame& f : frames)
        if (f.Type != MsgTypes::LoginMsg) // it echoes the client's port
            text += f.TypeName + " " + f.Text + "\n";
    return text;
}

// The golden file holds the whole session, so adding, removing or reordering a request here
// changes the expected text and the file has to be written anew. Later steps also use ids and
// prices taken from earlier answers.
TEST_F(TradingTest, TradesADayAsTheGoldenFramesSay)
{
    CAcctRqstMsg accounts;
    accounts.Station = "DEMO1";
    Send(accounts);
    auto acctReply = client.Next<CAcctRplyMsg>(MsgTypes::AcctRplyMsg);
    ASSERT_TRUE(acctReply);
    ASSERT_EQ(acctReply->GetAcctCount(), 4);
    EXPECT_TRUE(acctReply->Compressed);
    // Kept for the end of the test, where the same account must show a different amount after the
    // day's trades.
    const double cashBefore = acctReply->AcctItems.At(1)->CashAvailable;
    EXPECT_EQ(cashBefore, 250000);

    CPositionRqstMsg positions;
    positions.Station = "DEMO1";
    positions.RecordCnt = 2; // a full page: the client asks again from its last record
    Send(positions);
    auto page1 = client.Next<CPositionRplyMsg>(MsgTypes::PositionRplyMsg);
    ASSERT_TRUE(page1);
    ASSERT_EQ(page1->GetPositionItemCount(), 2);
    // The same request goes out again with the last record id of page one as its starting point.
    // The server continues after that id, which the check on the first item of page two confirms:
    // a page starting at the id itself would repeat a record.
    positions.RecordId = page1->Items.At(1)->RecordId;
    Send(positions);
    auto page2 = client.Next<CPositionRplyMsg>(MsgTypes::PositionRplyMsg);
    ASSERT_TRUE(page2);
    ASSERT_EQ(page2->GetPositionItemCount(), 2); // SPY and its option; DEMO-A4's is left
    EXPECT_GT(page2->Items.At(0)->RecordId, positions.RecordId);

    COrderListRqstMsg orderList;
    orderList.Station = "DEMO1";
    orderList.RecordCnt = 250;
    Send(orderList);
    auto noOrders = client.Next<COrderListRplyMsg>(MsgTypes::OrderListRplyMsg);
    ASSERT_TRUE(noOrders);
    EXPECT_EQ(noOrders->GetOrderUpdateItemCount(), 0);
    CTradeListRqstMsg tradeList;
    tradeList.Station = "DEMO1";
    tradeList.RecordCnt = 250;
    Send(tradeList);
    ASSERT_TRUE(client.Next<CTradeListRplyMsg>(MsgTypes::TradeListRplyMsg));

    // A limit buy a little under the offer: accepted, filled once the walk crosses it.
    std::promise<double> offer;
    // The quote is read by a function posted to the peers, and the promise brings the value back.
    // get() blocks until that function has run, so the captured locals still exist when it uses
    // them.
    peers->Post([&] { offer.set_value(peers->Market().Walk().Find("AAPL")->Ask); });
    const double ask = offer.get_future().get();
    ASSERT_GT(ask, 0);
    // The limit has to lie below the offer, or the order would fill at once and the resting state
    // would go untested. With an offer of 185.20, for example, the limit is 185.15.
    Order("DEMO-A2", "AAPL", 'B', 100, 5, ask - 0.05, 1);
    ASSERT_TRUE(client.Next<CAckMsg>(MsgTypes::AckMsg));
    auto accepted = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->Status, 13);
    // Ties the later messages to this order: the fill must name it, and the record lookups further
    // down ask for it.
    const int recordId = accepted->RecordId;
    int steps = 0;
    // Moves the market one step at a time and stops when a balance update is the last frame sent,
    // which is how a fill shows here. After 400 steps without one the loop gives up, and the check
    // for the fill below reports it.
    while (cs->SentFrames().back().Type != MsgTypes::AcctBalanceUpdateMsg && steps++ < 400)
        peers->StepMarket(1);
    // The steps did not go through Send, so the wait for the client to catch up has to be made by
    // hand.
    Sync();
    auto fill = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(fill) << "the market never crossed the limit";
    EXPECT_EQ(fill->OrderRecordId, recordId);
    // A buy may fill at its limit or lower, never above it. The 1e-9 absorbs the rounding of the
    // subtraction in doubles.
    EXPECT_LE(fill->ExecPrice, ask - 0.05 + 1e-9);

    // A market sell of what the account is short more of: filled at once at the bid.
    Order("DEMO-A2", "MSFT", 'S', 50, 1, 0, 2);
    auto sold = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->Qty, 50);
    EXPECT_EQ(sold->SharesSld, 50);

    // A limit far under the market, then its cancel.
    Order("DEMO-A2", "IBM", 'B', 10, 5, 100.00, 3);
    // The cancel is a message with its own sequence number, 4, and points at the order by the old
    // account and old sequence number 3. Its answers are not read here; they are checked through
    // the golden text.
    COrderMsg cancel;
    cancel.AddReason(MsgReasons::Cancel);
    cancel.Acct = "DEMO-A2";
    cancel.OldAcct = "DEMO-A2";
    cancel.OldSeqNo = 3;
    cancel.SeqNo = 4;
    cancel.Sym = "IBM";
    Send(cancel);
    // A second cancel finds the order closed.
    Send(cancel);

    struct Reject {
        const char* what;
        const char* acct;
        const char* sym;
        int qty;
        double price;
        int reason;
    };
    // Each row spoils one thing in a limit buy, so the reason that comes back can be tied to that
    // one field. 180.005, for instance, has a valid symbol, account and quantity but falls between
    // two ticks.
    const Reject rejects[] = {
        {"unknown symbol", "DEMO-A2", "NOSUCH", 100, 10.00, MsgRejectReasons::InvalidSym},
        {"unknown account", "NOBODY", "AAPL", 100, 180.00, MsgRejectReasons::InvalidAcct},
        {"quantity 0", "DEMO-A2", "AAPL", 0, 180.00, MsgRejectReasons::InvalidQty},
        {"price off the tick", "DEMO-A2", "AAPL", 100, 180.005, MsgRejectReasons::Error},
        {"above the risk limit", "DEMO-A1", "AAPL", 6000, 180.00, MsgRejectReasons::ShareLimit},
    };
    int seq = 10;
    // Drops the unread order updates left by the IBM order and its cancels. Without this the first
    // Next in the loop would take one of those instead of the update for the first reject.
    client.received.clear();
    for (const Reject& r : rejects) {
        SCOPED_TRACE(r.what);
        Order(r.acct, r.sym, 'B', r.qty, 5, r.price, seq++);
        auto update = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->Status, 12);
        EXPECT_EQ(update->SubType, 'J');
        EXPECT_TRUE(update->IsRejectReason(static_cast<MsgRejectReasons>(r.reason)));
        EXPECT_FALSE(update->LogMsg.IsEmpty());
    }

    // The sale re-booked: 30 stay, 20 go to DEMO-A3; the trades shrink and
    // grow, the positions follow. One naming an unknown account is
    // answered by a 142 with its reason.
    CTradeAllocRqstMsg allocation;
    allocation.Instrument = 'E';
    allocation.Acct = "DEMO-A2";
    allocation.NewClear = true;
    allocation.OrderRecordIds = {sold->OrderRecordId};
    for (const auto& [acct, qty] : std::vector<std::pair<const char*, int>>{{"DEMO-A2", 30}, {"DEMO-A3", 20}}) {
        auto* item = new CTradeAllocItem;
        item->Acct = acct;
        item->Sym = "MSFT";
        item->Side = 'S';
        item->Qty = qty;
        item->ExecPrice = sold->ExecPrice;
        item->Dest = "NSDQ";
        allocation.Items.Add(item);
    }
    Send(allocation);
    // Four updates follow in a fixed order. The original execution shrinks from 50 to 20 as 30 are
    // booked anew, the new trade of 30 appears, the original is deleted once the other 20 leave
    // it, and the trade for DEMO-A3 comes last. Next hands out trade updates in order of arrival,
    // so these reads must keep that order too.
    auto moved = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Qty, 20) << "the original execution keeps what is not moved";
    auto added = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Qty, 30);
    auto usedUp = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(usedUp);
    EXPECT_EQ(usedUp->Action, 'D') << "then it is used up";
    auto third = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Acct, "DEMO-A3");
    // The same request is reused with its second part pointing at an account that does not exist.
    // The refusal comes back as the request's own message type, with the reason in its Text.
    allocation.Items.At(1)->Acct = "NOBODY";
    client.received.clear();
    Send(allocation);
    auto refused = client.Next<CTradeAllocRqstMsg>(MsgTypes::TradeAllocRqstMsg);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->Text.Find("NOBODY"), -1);

    // A newsletter added (its update pushed), added again (refused: no
    // update), then deleted; a locate set by hand (116, no text).
    CVopNewsMaintRqstMsg news;
    news.Action = 'A';
    news.NewsName = "VALUE";
    auto* part = new CVopPartItem;
    part->Acct = "DEMO-A1";
    part->Qty = 100;
    news.AddVopPartItem(part);
    // The answers are awaited as messages: the server may still be
    // answering when the request is seen arriving.
    const auto countUpdates = [&] {
        const std::vector<CPeerFrame> sent = cs->SentFrames();
        return std::count_if(sent.begin(), sent.end(),
                             [](const CPeerFrame& f) { return f.Type == MsgTypes::VopNewsUpdateMsg; });
    };
    Send(news);
    auto addedNews = client.Next<CVopNewsMaintRqstMsg>(MsgTypes::VopNewsUpdateMsg);
    ASSERT_TRUE(addedNews);
    EXPECT_EQ(addedNews->Action, 'A');
    // Taken after the first add has been answered, so that its update is already in the number and
    // the check below measures just the two requests that follow.
    const auto updatesBefore = countUpdates();
    Send(news);
    news.Action = 'D';
    Send(news);
    auto deletedNews = client.Next<CVopNewsMaintRqstMsg>(MsgTypes::VopNewsUpdateMsg);
    ASSERT_TRUE(deletedNews);
    EXPECT_EQ(deletedNews->Action, 'D') << "a refused change pushes no update, only its refusal";
    // One more, not two: the repeated add is refused and the delete is pushed. The delete was sent
    // after the repeated add, and its update has arrived by now, so an update for the add would
    // have been counted.
    EXPECT_EQ(countUpdates(), updatesBefore + 1);
    CBulletMaintRqstMsg locate;
    locate.Acct = "DEMO-A2";
    locate.Sym = "MSFT";
    locate.Locate = 500;
    locate.LocateBroker = "NSDQ";
    Send(locate);
    auto located = client.Next<CBulletMaintRplyMsg>(MsgTypes::BulletMaintRplyMsg);
    ASSERT_TRUE(located);
    EXPECT_TRUE(located->Text.IsEmpty());
    // A record by its id, as the maintenance windows look one up: the
    // fill's trade and its order, each to the requester; an id the server
    // does not hold (or another account's) returns the request itself.
    CTradeRecordRqstMsg tradeRecord;
    tradeRecord.Acct = "DEMO-A2";
    tradeRecord.RecordId = fill->RecordId;
    Send(tradeRecord);
    auto tradeReply = client.Next<CTradeRecordRplyMsg>(MsgTypes::TradeRecordRplyMsg);
    ASSERT_TRUE(tradeReply);
    EXPECT_EQ(tradeReply->Sym, CStringA("AAPL"));
    EXPECT_EQ(tradeReply->OrderRecordId, recordId);
    EXPECT_EQ(tradeReply->Qty, 100);
    // The record id still exists; what changes is the account asking. The reply is therefore the
    // request itself and not a trade record.
    tradeRecord.Acct = "DEMO-A1";
    Send(tradeRecord);
    EXPECT_TRUE(client.Next<CTradeRecordRqstMsg>(MsgTypes::TradeRecordRqstMsg)) << "another account's trade";
    COrderRecordRqstMsg orderRecord;
    orderRecord.Acct = "DEMO-A2";
    orderRecord.RecordId = recordId;
    Send(orderRecord);
    auto orderReply = client.Next<COrderRecordRplyMsg>(MsgTypes::OrderRecordRplyMsg);
    ASSERT_TRUE(orderReply);
    EXPECT_EQ(orderReply->RecordId, recordId);
    EXPECT_EQ(orderReply->Sym, CStringA("AAPL"));
    orderRecord.RecordId = 99999;
    Send(orderRecord);
    EXPECT_TRUE(client.Next<COrderRecordRqstMsg>(MsgTypes::OrderRecordRqstMsg)) << "an unknown order";

    // The day's orders and trades come back in the lists, record ids growing.
    Send(orderList);
    auto orders = client.Next<COrderListRplyMsg>(MsgTypes::OrderListRplyMsg);
    ASSERT_TRUE(orders);
    // Eight orders: AAPL, MSFT and IBM, plus the five rejects, which are kept in the list as well.
    // The cancels and the re-booking add no order of their own.
    ASSERT_EQ(orders->GetOrderUpdateItemCount(), 8);
    for (int i = 1; i < orders->GetOrderUpdateItemCount(); ++i)
        EXPECT_GT(orders->OrderUpdateList.At(i)->RecordId, orders->OrderUpdateList.At(i - 1)->RecordId);
    Send(accounts);
    auto after = client.Next<CAcctRplyMsg>(MsgTypes::AcctRplyMsg);
    ASSERT_TRUE(after);
    EXPECT_NE(after->AcctItems.At(1)->CashAvailable, cashBefore);

    const std::string path = std::string(QEL_PEERS_GOLDEN_DIR) + "/trading.txt";
    // The text is taken from the server's record and so covers the whole connection since the
    // login, including answers that no check above has read.
    const std::string got = SentText(cs->SentFrames());
    // A value starting with 1 writes the file and then skips the test, so that a run which
    // compared nothing is not reported as a pass.
    if (const char* update = std::getenv("QEL_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << got;
        GTEST_SKIP() << "wrote " << path;
    }
    // A missing file reads as empty text, so the comparison below fails instead of passing
    // unnoticed. Binary mode on both the write and the read keeps line ends as they are.
    std::ifstream file(path, std::ios::binary);
    std::stringstream want;
    want << file.rdbuf();
    EXPECT_EQ(got, want.str()) << "frames differ from " << path;
}

// Buys three contracts and sells two, for a future and for an option, checking the position's
// money without the multiplier and the cash with it. The sums count just these two trades, so
// DEMO-A2 must hold none of either contract beforehand.
TEST_F(TradingTest, AContractsPositionMoneyIsPerUnitOfThePriceAndTheCashMovesByItsValue)
{
    // The client multiplies a future's or an option's money fields by the
    // contract multiplier; the cash is money already.
    struct Case {
        std::string sym;
        char instrument;
        const char* dest;
        double multiplier;
    };
    const Case cases[] = {
        {"ESH4", 'F', "FUTX", 50},
        {CMarketData::SeriesSymbol("AAPL+1C185", FixedTime), 'O', "OPTX", 100},
    };
    int seqNo = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        // Reads the balance through a function posted to the peers and waits for its result, so
        // the value comes from the market's own state and not from a message.
        const auto cash = [&] {
            std::promise<double> value;
            peers->Post([&] { value.set_value(peers->Market().Balance("DEMO-A2").Cash); });
            return value.get_future().get();
        };
        const double before = cash();
        // Sends a market order and returns its execution price with the position message that
        // follows. A lambda that returns a value cannot use ASSERT, so a missing message is noted
        // by EXPECT, the price falls back to 0 and the caller stops on the null position.
        const auto trade = [&](char side, int qty) {
            COrderMsg order;
            order.AddReason(MsgReasons::Create);
            order.Acct = "DEMO-A2";
            order.Sym = c.sym.c_str();
            order.Side = side;
            order.Qty = qty;
            order.PriceType = 1;
            order.Tif = 'D';
            order.Dest = c.dest;
            order.SeqNo = seqNo++;
            order.Instrument = c.instrument;
            Send(order);
            auto fill = client.Next<CTradeUpdateMsg>(c.instrument == 'F' ? MsgTypes::FuturesTradeUpdateMsg
                                                                         : MsgTypes::OptionsTradeUpdateMsg);
            auto position = client.Next<CPositionMsg>(MsgTypes::PositionMsg);
            EXPECT_TRUE(fill && position);
            return std::pair{fill ? fill->ExecPrice : 0.0, std::move(position)};
        };
        const auto [bought, long3] = trade('B', 3);
        ASSERT_TRUE(long3);
        // Bought at 4750, for example, the future shows 14250 bought and a cost of -14250, while
        // the cash falls by 14250 * 50 = 712500. The cost is negative because money went out.
        EXPECT_NEAR(long3->DollarsBot, 3 * bought, 1e-9);
        EXPECT_NEAR(long3->PositionCost, -3 * bought, 1e-9);
        EXPECT_NEAR(cash(), before - 3 * bought * c.multiplier, 0.005);

        const auto [sold, long1] = trade('S', 2);
        ASSERT_TRUE(long1);
        EXPECT_NEAR(long1->DollarsSld, 2 * sold, 1e-9);
        // Only the two contracts sold make a realized result; the third stays at its purchase
        // price. Bought at 4750 and sold at 4749, Real is -2, the cost is -4750 and the cash is
        // down by (14250 - 9498) * 50 = 237600 in total.
        EXPECT_NEAR(long1->Real, 2 * (sold - bought), 1e-9);
        EXPECT_NEAR(long1->PositionCost, -bought, 1e-9);
        EXPECT_NEAR(cash(), before - (3 * bought - 2 * sold) * c.multiplier, 0.005);
    }
}

TEST_F(TradingTest, AnOrderIsKeptWithWhatTheProgramStampedAndItsUpdatesCarryItsTempId)
{
    const auto place = [&](const char* sym, const char* tempId) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
        order.Sym = sym;
        order.Side = 'B';
        order.Qty = 100;
        order.PriceType = 5;
        order.LmtPrice = 1.00; // far under the market: it rests
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.SourceThreadId = 77;
        order.TempId = tempId;
        order.Tracking = "Order(DEMO-A1) state";
        order.OriginPid = "DEMO1";
        order.OriginHostName = "desk7";
        order.OriginIp = "10.1.2.3";
        order.OrderFlags = 0x10000;
        order.OrderFlags2 = 0x2;
        order.Imbalance = -1500;
        order.HaltReason = 'H';
        Send(order);
    };
    place("IBM", "DEMO1-40105143000-7");
    auto accepted = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->Status, 13);
    EXPECT_EQ(Str(accepted->TempId), "DEMO1-40105143000-7");
    // A refused order's update names it too.
    place("NOSUCH", "DEMO1-40105143000-8");
    auto rejected = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg);
    ASSERT_TRUE(rejected);
    EXPECT_EQ(Str(rejected->TempId), "DEMO1-40105143000-8");

    // Asking for one returns the latest order received, which is the refused NOSUCH order. An
    // order is therefore kept as it came in, whether or not the market takes it.
    const std::vector<CPeerFrame> orders = peers->ReceivedOrders(1);
    ASSERT_EQ(orders.size(), 1u);
    // The fields are compared as text, with flags written in decimal: 0x10000 is expected as
    // 65536.
    const std::map<std::string, std::string> expected = {
        {"Sym", "NOSUCH"},          {"SourceThreadId", "77"},       {"TempId", "DEMO1-40105143000-8"},
        {"Tracking", "Order(DEMO-A1) state"}, {"OriginPid", "DEMO1"}, {"OriginHostName", "desk7"},
        {"OriginIp", "10.1.2.3"},   {"OrderFlags", "65536"},        {"OrderFlags2", "2"},
        {"Imbalance", "-1500"},     {"HaltReason", "H"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(orders[0].Field(name), value) << name;
    EXPECT_EQ(peers->ReceivedOrders().size(), 2u);
    // Asking for more orders than have come in returns those there are.
    EXPECT_EQ(peers->ReceivedOrders(5).size(), 2u);
}

// An accepted algorithmic order is answered twice: by the usual order update, then by a message
// giving its order id. That id is built from the record id, so record 17 would be named QP17.
TEST_F(TradingTest, AnAlgorithmicOrderIsNamedByItsOrderIdOnceTaken)
{
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Acct = "DEMO-A1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 100;
    order.PriceType = 5;
    order.LmtPrice = 1.00; // far under the market: it rests
    order.Tif = 'D';
    order.Dest = "ALGOLH";
    order.Strategy = "VWAP";
    order.OrderFlags = 0x4000; // the staged algo window's order
    order.SeqNo = 31;
    Send(order);
    auto accepted = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg);
    ASSERT_TRUE(accepted);
    ASSERT_EQ(accepted->Status, 13) << "accepted";
    auto named = client.Next<COrderIdMsg>(MsgTypes::OrderIdMsg);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->RecordId, accepted->RecordId);
    EXPECT_EQ(Str(named->Acct), "DEMO-A1");
    EXPECT_EQ(Str(named->ExchOrderId), "QP" + std::to_string(accepted->RecordId));
}

// One market buy per destination, each filled at once, so the flags on the trade can be traced to
// the destination alone. A 0 in the table means that the field must stay unset.
TEST_F(TradingTest, FillsCarryTheirDestinationsBillableAndLiquidityFlags)
{
    struct Case {
        const char* dest;
        char billable, liquidity;
    };
    // As the demo market sets its destinations; NSDQ sets neither.
    const Case cases[] = {{"ARCA", 'B', 'A'}, {"NYSE", 'N', 'R'}, {"NSDQ", 0, 0}};
    int seqNo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest);
        Order("DEMO-A2", "IBM", 'B', 100, 1, 0, seqNo++, c.dest);
        auto trade = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
        ASSERT_TRUE(trade);
        EXPECT_EQ(Str(trade->Dest), c.dest);
        EXPECT_EQ(trade->BillNoBill, c.billable);
        EXPECT_EQ(trade->Liquidity, c.liquidity);
    }
}

TEST_F(TradingTest, ACardedTradeAddIsBookedWithWhatTheClerkKeyedOrRefusedWithItsReason)
{
    // Builds a complete add request in which just the account, symbol, side, quantity and price
    // vary, so that a refusal below can be traced to the value that was changed.
    const auto add = [](const char* acct, const char* sym, char side, int qty, double price) {
        CTradeMaintRqstMsg request;
        request.Action = 'A';
        request.Acct = acct;
        request.Sym = sym;
        request.Side = side;
        request.Qty = qty;
        request.ExecPrice = request.LmtPrice = price;
        request.PriceType = 5;
        request.Tif = 'D';
        request.Contra = "AB,AB,12,12";
        request.Acronym = "XYZ";
        request.Source = 'T';
        request.Flags = 0x1800;
        request.ClearFlag = true;
        // Keyed as 09:30 although the fixed clock stands at 14:30. A trade stamped with the
        // server's time instead of the keyed time would thus show in the TradeTime check.
        request.OrderTime = request.TradeTime = "20240105093000";
        request.SourceThreadId = 77;
        return request;
    };
    // Booked: the trade carries the keyed contra, acronym, time, source and
    // flags; the answer names it, to the window that asked.
    CTradeMaintRqstMsg good = add("DEMO-A2", "IBM", 'B', 300, 101.25);
    Send(good);
    auto trade = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg);
    ASSERT_TRUE(trade);
    EXPECT_EQ(Str(trade->Acct), "DEMO-A2");
    EXPECT_EQ(trade->Qty, 300);
    EXPECT_DOUBLE_EQ(trade->ExecPrice, 101.25);
    EXPECT_EQ(Str(trade->Contra), "AB,AB,12,12");
    EXPECT_EQ(Str(trade->Acronym), "XYZ");
    EXPECT_EQ(Str(trade->TradeTime), "20240105093000");
    EXPECT_EQ(trade->Source, 'T');
    EXPECT_EQ(trade->TradeFlags, 0x1800);
    auto answer = client.Next<CTradeMaintRplyMsg>(MsgTypes::TradeMaintRplyMsg);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->IsReject());
    EXPECT_EQ(answer->RecordId, trade->RecordId);
    // The reply carries back the thread id of the request, which is how the answer finds the
    // window that asked.
    EXPECT_EQ(answer->DestThreadId, 77);

    // Refused, each with its reason, and nothing booked.
    struct Case {
        const char* acct;
        const char* sym;
        char side;
        int qty;
        double price;
        MsgRejectReasons reason;
    };
    const Case refusals[] = {
        {"NOPE", "IBM", 'B', 100, 10, MsgRejectReasons::InvalidAcct},
        {"DEMO-A2", "ZZZZ", 'S', 100, 10, MsgRejectReasons::InvalidSym},
        {"DEMO-A2", "IBM", 'S', 0, 10, MsgRejectReasons::InvalidQty},
    };
    const auto tradeUpdates = [&] {
        std::size_t count = 0;
        for (const CPeerFrame& f : cs->SentFrames())
            count += f.Type == MsgTypes::TradeUpdateMsg ? 1 : 0;
        return count;
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(std::string(c.acct) + " " + c.sym + " " + c.side);
        const std::size_t updates = tradeUpdates();
        CTradeMaintRqstMsg bad = add(c.acct, c.sym, c.side, c.qty, c.price);
        Send(bad);
        auto refused = client.Next<CTradeMaintRplyMsg>(MsgTypes::TradeMaintRplyMsg);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->IsRejectReason(c.reason));
        // The refusal has arrived by now, so a trade booked and sent ahead of it would already be
        // in the count.
        EXPECT_EQ(tradeUpdates(), updates);
    }
}

// The order names the underlying and carries its contracts as legs. Each leg's quantity is the
// spread quantity times its ratio: 3 * 1 = 3 of the 185 call bought and 3 * 2 = 6 of the 190 call
// sold.
TEST_F(TradingTest, ASpreadOrderIsFilledLegByLegUnderTheSpreadsId)
{
    COrderMsg spread;
    spread.AddReason(MsgReasons::Create);
    spread.Acct = "DEMO-A2";
    spread.Sym = "AAPL";
    spread.Side = 'B';
    spread.Qty = 3;
    spread.PriceType = 1;
    spread.Tif = 'D';
    spread.Dest = "OPTX";
    spread.SeqNo = 40;
    spread.Instrument = 'O';
    const std::string call185 = CMarketData::SeriesSymbol("AAPL+1C185", FixedTime);
    const std::string call190 = CMarketData::SeriesSymbol("AAPL+1C190", FixedTime);
    for (const auto& [sym, side, ratio] : {std::tuple{call185, 'B', 1}, std::tuple{call190, 'S', 2}}) {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'O';
        leg->LegSym = sym.c_str();
        leg->LegSide = side;
        leg->LegRatioQty = ratio;
        spread.LegList.Add(leg);
    }
    Send(spread);
    // Both legs filled: two filled updates sent.
    const auto filledSent = [&] {
        int n = 0;
        for (const CPeerFrame& f : cs->SentFrames())
            n += f.Type == MsgTypes::OptionsOrderUpdateMsg && f.Text.find(" Status=5 ") != std::string::npos ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Loop().RunUntil([&] { return filledSent() == 2; }, 30000)) << SentText(cs->SentFrames());
    // Sent frames carry their text only.
    const auto has = [](const CPeerFrame& f, const std::string& field) {
        return (f.Text + " ").find(" " + field + " ") != std::string::npos;
    };
    int legs = 0, ratios = 0;
    for (const CPeerFrame& f : cs->SentFrames()) {
        if (f.Type == MsgTypes::OptionsTradeUpdateMsg) {
            EXPECT_TRUE(has(f, "SpreadId=AAPL_C_DEMO-A2_1")) << f.Text;
            // The legs must trade in the order in which they were listed: the first option trade
            // is the one for 3 contracts, the second the one for 6.
            EXPECT_TRUE(has(f, legs == 0 ? "Qty=3" : "Qty=6")) << f.Text;
            ++legs;
        }
        if (f.Type == MsgTypes::OptionsOrderUpdateMsg && has(f, "Status=5")) {
            EXPECT_TRUE(has(f, has(f, "Sym=" + call185) ? "LegRatioQty=1" : "LegRatioQty=2")) << f.Text;
            ++ratios;
        }
    }
    // Without these counts the loop would pass even if no frame had matched and nothing had been
    // checked.
    EXPECT_EQ(ratios, 2);
    EXPECT_EQ(legs, 2);
}

TEST_F(TradingTest, AGroupOrderIsSplitOverItsSubAccountsAndRecalledByItsMainRecord)
{
    using Subs = std::vector<std::pair<const char*, int>>;
    // Fills in an order for the group's main account and adds one leg per sub-account. For these
    // legs LegRatioQty holds the sub-account's share of the quantity, not a ratio, so the legs
    // have to add up to Qty.
    const auto group = [](COrderMsg& order, const char* newsletter, const Subs& subs, int qty) {
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
        order.Sym = "AAPL";
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = 1;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.Instrument = 'E';
        order.User = newsletter;
        order.OrderFlags2 = 0x400000;
        for (const auto& [acct, part] : subs) {
            auto* leg = new COrderLegItem;
            leg->AddReason(MsgReasons::VopChild);
            leg->LegAcct = acct;
            leg->LegRatioQty = part;
            order.LegList.Add(leg);
        }
    };
    // Refused whole: a sub-account of another newsletter, quantities that
    // do not add up, a newsletter the server does not hold.
    struct Refusal {
        const char* what;
        const char* newsletter;
        Subs subs;
        int qty;
    } refusals[] = {
        {"DEMO-A4 is not GROWTH's", "GROWTH", {{"DEMO-A1", 10}, {"DEMO-A4", 5}}, 15},
        {"the parts make 15, not 20", "GROWTH", {{"DEMO-A1", 10}, {"DEMO-A2", 5}}, 20},
        {"no such newsletter", "NOPE", {{"DEMO-A1", 10}}, 10},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        COrderMsg order;
        group(order, r.newsletter, r.subs, r.qty);
        Send(order);
        auto refused = client.Next<CLogMsg>(MsgTypes::LogMsg);
        ASSERT_TRUE(refused);
        // rfind with position 0 can match just at the start of the text, so this checks that the
        // log message begins with "Group order".
        EXPECT_EQ(std::string(refused->LogMsg.GetString()).rfind("Group order", 0), 0u) << refused->LogMsg.GetString();
    }
    COrderMsg good;
    group(good, "GROWTH", {{"DEMO-A1", 10}, {"DEMO-A2", 5}}, 15);
    Send(good);
    auto ack = client.Next<CAckMsg>(MsgTypes::AckMsg);
    ASSERT_TRUE(ack);
    // The acknowledgement gives the record id of the main order, which is the key for recalling
    // the group.
    const int main = ack->OrderRecordId;
    // The recall: the main order, then one filling order per sub-account.
    const auto recall = [&](int recordId) {
        COrderListRqstMsg request;
        request.Station = "DEMO1";
        request.RecordId = recordId;
        request.Flags = 1;
        Send(request);
        return client.Next<COrderListRplyMsg>(MsgTypes::OrderListRplyMsg);
    };
    auto reply = recall(main);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Flags, 1);
    // These pointers refer to items held by the reply, so the reply has to stay alive while they
    // are used.
    std::vector<const COrderUpdateItem*> records;
    for (const COrderUpdateItem* o = reply->GetFirstOrderUpdateItem(); o != nullptr; o = reply->GetNextOrderUpdateItem())
        records.push_back(o);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->OrderFlags2, 0x400000);
    EXPECT_EQ(std::string(records[0]->User.GetString()), "GROWTH");
    EXPECT_EQ(std::string(records[1]->Acct.GetString()), "DEMO-A1");
    EXPECT_EQ(records[1]->CumExecQty, 10);
    EXPECT_EQ(std::string(records[2]->Acct.GetString()), "DEMO-A2");
    EXPECT_EQ(records[2]->CumExecQty, 5);
    // The main order's executed quantity is the sum of its parts, 10 + 5 = 15.
    EXPECT_EQ(records[0]->CumExecQty, 15);
    const int child = records[1]->RecordId;
    // Recalling by a sub-account's record still gets a reply, but an empty one: the group is found
    // through its main record and not through its parts.
    auto none = recall(child);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetOrderUpdateItemCount(), 0) << "a sub-account's order is no group";
}

TEST_F(TradingTest, RequestsBeforeTheLoginOrOfUnknownTypesAreRefused)
{
    // Logged in: an unknown type gets a log message with the reject reason.
    COrderIdMsg unknown; // a server's message, not a client request
    client.socket.SetSourceInfo(&unknown);
    ASSERT_TRUE(client.socket.Send(&unknown, false));
    auto log = client.Next<CLogMsg>(MsgTypes::LogMsg);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->IsRejectReason(MsgRejectReasons::NotSupported));

    // Not logged in: a logout with the reason, and the server closes.
    Client stranger;
    // A second connection that skips the login. Send and Sync work on the fixture's own client, so
    // the request goes out through this socket directly.
    ASSERT_TRUE(stranger.Connect(cs->PlainPort(), false));
    CAcctRqstMsg accounts;
    accounts.Station = "DEMO1";
    stranger.socket.SetSourceInfo(&accounts);
    ASSERT_TRUE(stranger.socket.Send(&accounts, false));
    auto logout = stranger.Next<CLogoutMsg>(MsgTypes::LogoutMsg);
    ASSERT_TRUE(logout);
    EXPECT_TRUE(logout->IsRejectReason(MsgRejectReasons::AccessDenied));
    EXPECT_TRUE(Loop().RunUntil([&] { return stranger.closed; }, 30000));
    // Closing one stranger's connection must not bring the peers down.
    EXPECT_TRUE(peers->IsRunning());
}

} // namespace
