/*
 * Checks what leaves the program when an order is submitted, and how one leg of a spread becomes
 * an order of its own. The submit tests call the order check through the global services and
 * compare two results: the returned text, which is the order's temporary id when it was sent and
 * empty when it was not, and the message types that arrive at the far end of the socket. This
 * needs the send installed, the link marked as up and the login flag set, which the fixture does
 * before each test. The leg test needs no connection and compares the built order field by field.
 */
#include "../TradingFixture.h"

#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The connect server's connection on a socket pair whose far end the test reads.
class OrderSubmit : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InstallOrderSend(Global);
        int ends[2];
        // A stream socket keeps no message boundaries, which is why Received has to split the
        // bytes by their headers.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        Server = new CDataSocket(HWND{});
        ASSERT_TRUE(Server->Attach(ends[0]));
        // The state is set by hand because no login exchange takes place over this pair.
        Server->State = LinkStates::Ok;
        Peer = ends[1];
        Global.ServerSocket = Server;
        Global.LoggedIn = true;
        AddTestAccount(Global, "DEMO-A1");
    }
    void TearDown() override
    {
        // Global outlives this function, so its pointer is cleared before the socket is deleted.
        Global.ServerSocket = nullptr;
        delete Server;
        ::close(Peer);
    }
    // The message types the server received since the last call.
    std::vector<int> Received()
    {
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        // MSG_DONTWAIT makes an empty socket end the loop instead of blocking, so a test can also
        // prove that nothing was sent.
        while ((got = ::recv(Peer, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        std::vector<int> types;
        // Each step needs a whole header and then skips that header and its body. Leftover bytes
        // shorter than a header are ignored.
        for (std::size_t at = 0; at + CBaseMsg::HeaderLen <= bytes.size();) {
            int bodyLen = 0;
            int type = 0;
            if (CBaseMsg::QelDecodeHeader(bytes.data() + at, static_cast<int>(bytes.size() - at), bodyLen, type) != 0)
                break;
            types.push_back(type);
            at += static_cast<std::size_t>(CBaseMsg::HeaderLen + bodyLen);
        }
        return types;
    }
    static void Fill(COrderMsg& order, const char* account)
    {
        FillTestOrder(order, account);
        order.TempId = "T-17";
    }

    CGlobal Global;
    // A failed assertion in SetUp still leads to TearDown, so both start with values that it can
    // handle.
    CDataSocket* Server = nullptr;
    int Peer = -1;
};

TEST_F(OrderSubmit, ACheckedOrderIsSentAndNamedByItsTemporaryId)
{
    COrderMsg order;
    Fill(order, "DEMO-A1");
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(&order, nullptr), CString(L"T-17"));
    EXPECT_EQ(Received(), std::vector<int>{order.MsgType});
}

// Three orders are stopped: one without an account, a null one, and a complete one while logged
// out. The socket is read once at the end, so that one check covers them all.
TEST_F(OrderSubmit, AStoppedOrderGivesAnEmptyTextAndSendsNothing)
{
    COrderMsg order;
    Fill(order, "");
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(&order, nullptr), CString());
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(nullptr, nullptr), CString());
    Global.LoggedIn = false;
    COrderMsg offline;
    Fill(offline, "DEMO-A1");
    EXPECT_EQ(Global.Services.CheckOrderBeforeSend(&offline, nullptr), CString()) << "not sent is not success";
    EXPECT_TRUE(Received().empty());
}

} // namespace

namespace {

// A leg's quantity is its ratio times a quantity of the spread: 2 x 3 = 6 for a new order, and 2 x
// 2 = 4 for a replace, which uses LvsQty instead of Qty. Instrument, symbol, side, prices and
// temporary id come from the leg; underlying, account, destination and time in force come from the
// spread.
TEST(LegOrder, TakesTheLegsFieldsAndTheSpreadsOrderFields)
{
    CGlobal global;
    COrderMsg spread;
    spread.Qty = 3;
    spread.LvsQty = 2;
    spread.Underlying = "XYZ";
    spread.Acct = "A1";
    spread.Dest = "OPTX";
    spread.Tif = 'D';
    COrderLegItem leg;
    leg.LegInstrument = 'O';
    leg.LegSym = "XYZ 240119C45";
    leg.LegMaturity = "20240119";
    leg.LegStrikePrice = 45;
    leg.LegOpenClose = 'O';
    leg.LegPutCall = 'C';
    leg.LegSide = 'S';
    leg.LegRatioQty = 2;
    leg.BidPrice = 1.0;
    leg.AskPrice = 1.1;
    leg.LastPrice = 1.05;
    leg.LegTempId = "L-1";

    COrderMsg out;
    global.BuildLegOrder(&out, &leg, &spread);
    EXPECT_EQ(out.Instrument, 'O');
    EXPECT_EQ(out.Sym, "XYZ 240119C45");
    EXPECT_EQ(out.Maturity, "20240119");
    EXPECT_EQ(out.StrikePrice, 45);
    EXPECT_EQ(out.PutCall, 'C');
    EXPECT_EQ(out.OpenClose, 'O');
    EXPECT_EQ(out.Side, 'S');
    EXPECT_EQ(out.Qty, 6) << "ratio times the spread's quantity";
    EXPECT_EQ(out.BidPrice, 1.0);
    EXPECT_EQ(out.AskPrice, 1.1);
    EXPECT_EQ(out.LastPrice, 1.05);
    EXPECT_EQ(out.TempId, "L-1");
    // The leg order is marked as a create although the test has given the spread no reason yet.
    EXPECT_TRUE(out.IsReason(MsgReasons::Create));
    EXPECT_EQ(out.Underlying, "XYZ");
    EXPECT_EQ(out.Acct, "A1");
    EXPECT_EQ(out.Dest, "OPTX");
    EXPECT_EQ(out.Tif, 'D');

    spread.SetReason(MsgReasons::Replace);
    COrderMsg replaced;
    global.BuildLegOrder(&replaced, &leg, &spread);
    EXPECT_EQ(replaced.Qty, 4) << "a replace counts what the spread leaves";

    // With either source missing the output stays as it was, so one order can serve both calls.
    COrderMsg untouched;
    global.BuildLegOrder(&untouched, nullptr, &spread);
    global.BuildLegOrder(&untouched, &leg, nullptr);
    EXPECT_TRUE(untouched.Sym.IsEmpty());
}

} // namespace
