// The connect peer carries out account maintenance and automatic
// liquidation as the firm's server does: a status change comes back as an
// account update; a liquidation's cancel legs cancel the orders they name
// and its closing legs fill as market orders.
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/tests/PeerClient.h"

#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using peertest::Client;
using peertest::Loop;

// Each test gets new peers and a new login, so a change one test makes to DEMO-A2 is gone in the
// next.
class PeerAccountActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPeerOptions options;
        options.DirectoryCount = 1;
        options.ConnectCount = 1;
        options.Regions = {"NA"};
        options.MarketStepMs = 0;
        options.PingIntervalMs = 0;
        // A fixed clock gives the peers the same time on every run.
        options.Clock = [] { return std::time_t{1704465000}; };
        peers = std::make_unique<CQelPeers>(options);
        std::string error;
        ASSERT_TRUE(peers->Start(&error)) << error;
        cs = peers->ConnectServer(0);
        ASSERT_TRUE(client.Connect(cs->PlainPort(), false));
        client.SendLogin(peers->Station(), 0x80, peers->Station().Password);
        // The login reply is taken here, so a test begins with a session whose user the peer
        // knows. A failure in SetUp keeps the test body from running.
        ASSERT_TRUE(client.Next<CLoginMsg>(MsgTypes::LoginMsg));
    }
    // Sends a request and returns once the peer has recorded it and the client has caught up with
    // the frames the peer sent. The ASSERT macros need a void function and leave only this helper,
    // not the calling test.
    template <class M> void Send(M& msg)
    {
        // Counted before the send; counted after it, the request might already be included and the
        // wait below would run out.
        const std::size_t before = cs->Frames().size();
        client.socket.SetSourceInfo(&msg);
        ASSERT_TRUE(client.socket.Send(&msg, false));
        ASSERT_TRUE(Loop().RunUntil([&] { return cs->Frames().size() > before; }, 30000));
        ASSERT_TRUE(client.WaitForTotal(cs->SentFrames().size()));
    }
    // A cancel leg names its order by recordId and leaves the symbol, side and quantity empty. A
    // recordId of 0 marks a new order, and only that gets a destination.
    void AddLeg(COrderMsg& msg, MsgReasons reason, int recordId, const char* sym, char side, int qty)
    {
        auto* leg = new COrderLegItem;
        leg->AddReason(reason);
        leg->LegInstrument = 'E';
        leg->OrderRecordId = recordId;
        leg->LegSym = sym;
        leg->LegSide = side;
        leg->LegRatioQty = qty;
        leg->Dest = recordId == 0 ? "NSDQ" : "";
        msg.LegList.Add(leg);
    }

    // Members are destroyed in reverse order, so the client goes before the peers it is connected
    // to. The cs pointer is borrowed from peers and must not be used after them.
    std::unique_ptr<CQelPeers> peers;
    CPeerServer* cs = nullptr;
    Client client;
};

TEST_F(PeerAccountActions, AStatusChangeComesBackAsAnAccountUpdate)
{
    CAcctMaintRqstMsg request;
    request.Action = 'C';
    request.Acct = "DEMO-A2";
    request.AcctStatus = 2;
    request.Flags4 = 0x1000;
    request.Text = "Max Loss";
    // 0x8A includes bit 0x02, which names the status; without that bit the status of 2 would not
    // be applied.
    request.UpdateFields = 0x8A;
    request.OriginPid = "DEMO1";
    Send(request);
    auto update = client.Next<CAcctMaintRqstMsg>(MsgTypes::AcctUpdateMsg);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Acct, "DEMO-A2");
    EXPECT_EQ(update->AcctStatus, 2);
    EXPECT_EQ(update->Flags4, 0x1000);
    EXPECT_EQ(update->OriginPid, "DEMO1");
}

// Works in two messages, as the cancel leg needs the record id the peer gave the open order, and
// the closing legs follow only after the cancel has been seen.
TEST_F(PeerAccountActions, ALiquidationCancelsThenCloses)
{
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Acct = "DEMO-A2";
    order.Sym = "AAPL";
    order.Side = 'B';
    order.Qty = 10;
    order.PriceType = 5; // a limit far below the market stays open
    order.LmtPrice = 100.00;
    order.Tif = 'D';
    order.Dest = "NSDQ";
    order.SeqNo = 1;
    Send(order);
    auto open = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg);
    ASSERT_TRUE(open);
    // The order has to be still open here, or the cancel below would have nothing to act on; the
    // peer's log message explains a failure.
    ASSERT_EQ(open->Status, OrderStatus::New) << open->LogMsg.GetString();

    COrderMsg stepOne;
    stepOne.MsgType = MsgTypes::AutoLiquidationMsg;
    stepOne.Acct = "DEMO-A2";
    AddLeg(stepOne, MsgReasons::Cancel, open->RecordId, "", 0, 0);
    Send(stepOne);
    bool canceled = false;
    // Reads updates until none comes within the wait, since others may arrive before or after the
    // cancel; the flag stays set once the right order is seen canceled.
    while (auto update = client.Next<COrderUpdateMsg>(MsgTypes::OrderUpdateMsg, 500))
        canceled = canceled || (update->RecordId == open->RecordId && update->Status == OrderStatus::Canceled);
    EXPECT_TRUE(canceled);

    COrderMsg stepTwo;
    stepTwo.MsgType = MsgTypes::AutoLiquidationMsg;
    stepTwo.Acct = "DEMO-A2";
    stepTwo.OrderFlags2 = 0x1000000;
    AddLeg(stepTwo, MsgReasons::Create, 0, "MSFT", 'B', 100);
    AddLeg(stepTwo, MsgReasons::Create, 0, "AAPL", 'S', 200);
    Send(stepTwo);
    int filled = 0;
    // Adds up the trades, so a leg may fill in one piece or several. Buys and sells both count as
    // positive: 100 + 200 = 300.
    while (auto trade = client.Next<CTradeUpdateMsg>(MsgTypes::TradeUpdateMsg, 500))
        filled += trade->Qty;
    EXPECT_EQ(filled, 300);
}

TEST_F(PeerAccountActions, ANewMailIsDeliveredAsAMailAndRecorded)
{
    CNewMailMsg mail;
    mail.Text = "lunch?";
    mail.OriginPid = "DEMO1";
    mail.OriginHostName = "desk7";
    // The mail is addressed to the sender's own station, so one client can play both ends.
    mail.Stations = {"DEMO1"};
    Send(mail);
    auto delivered = client.Next<CMailMsg>(MsgTypes::MailMsg);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->Text, "lunch?");
    EXPECT_EQ(delivered->OriginPid, "DEMO1");
    // The host name is checked on the frame the peer recorded, not on the delivered mail. The mail
    // is the last frame the client sent, hence back().
    const CPeerFrame received = cs->Frames().back();
    EXPECT_EQ(received.Type, MsgTypes::NewMailMsg);
    EXPECT_EQ(received.Fields.at("OriginHostName"), "desk7");
}

// The mail test above uses the same id for claim and session and cannot tell them apart; here they
// differ, and the delivered mail must carry the session's.
TEST_F(PeerAccountActions, TheSenderIsTheSessionsUserNotTheRequestsClaim)
{
    CNewMailMsg mail;
    mail.Text = "from the boss";
    mail.OriginPid = "BOSS";
    mail.StationType = 'T';
    mail.Stations = {"DEMO1"};
    Send(mail);
    auto delivered = client.Next<CMailMsg>(MsgTypes::MailMsg);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->OriginPid, "DEMO1");
}

} // namespace

TEST_F(PeerAccountActions, AChangeTouchesOnlyTheMaskedBitsAndTheNamedFields)
{
    // A max loss in per cent: Flags3 bit 0x400 alone is meant; the 0x8 the
    // request also carries, and its status, are not named.
    CAcctMaintRqstMsg request;
    request.Action = 'C';
    request.Acct = "DEMO-A2";
    request.MaxLoss = 0;
    request.MaxLossPct = 2.5;
    request.AcctStatus = 1;
    request.Flags = request.Flags2 = request.Flags4 = 0;
    request.Flags3 = 0x400 | 0x8;
    request.FlagsMask = request.Flags2Mask = request.Flags4Mask = 0;
    // Only masked bits pass: 0x408 under the mask 0x400 leaves 0x400, so the 0x8 must not reach
    // the account.
    request.Flags3Mask = 0x400;
    // 0x4 lets the max loss through; the status needs 0x02, which is left out here.
    request.UpdateFields = 0x4;
    request.OriginPid = "DEMO1";
    Send(request);
    auto update = client.Next<CAcctMaintRqstMsg>(MsgTypes::AcctUpdateMsg);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Acct, "DEMO-A2");
    EXPECT_EQ(update->Flags3, 0x400);
    EXPECT_EQ(update->MaxLossPct, 2.5);
    EXPECT_EQ(update->MaxLoss, 0);
    EXPECT_EQ(update->AcctStatus, 0) << "the status is not named";
    EXPECT_EQ(update->Description, "Demo margin account") << "the whole record";

    // The next change starts from the changed account: back to dollars.
    request.Flags3 = 0;
    // The mask is still 0x400 from the first request, so a Flags3 of 0 now clears that bit instead
    // of leaving it alone.
    request.MaxLoss = 1500;
    request.MaxLossPct = 0;
    request.UpdateFields = 0x4 | 0x02;
    Send(request);
    update = client.Next<CAcctMaintRqstMsg>(MsgTypes::AcctUpdateMsg);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Flags3, 0);
    EXPECT_EQ(update->MaxLoss, 1500);
    // The request has carried status 1 since the first change; it takes effect only now that 0x02
    // names it.
    EXPECT_EQ(update->AcctStatus, 1);
}
