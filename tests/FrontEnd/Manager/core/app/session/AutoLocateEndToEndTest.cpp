// An automatic locate against the protocol peers after a real login: the
// connect peer returns a short as hard to borrow, answers the locate with
// an offer, locates the shares on the position once the offer is accepted,
// and takes the short again. A short returned for a reason that asks for
// no decision is a reject, and its notice names the reason.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AutoLocateEndToEnd : public CPeerLoginTest {
protected:
    // "instrument tracking qty" of the orders every connect peer received;
    // of a tracking that holds the account's state its head alone.
    std::vector<std::string> Orders() const
    {
        std::vector<std::string> all;
        for (int i = 0; i < Peers.ConnectCount(); ++i) {
            for (const CPeerFrame& frame : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg)) {
                const std::string tracking = frame.Field("Tracking");
                all.push_back(frame.Field("Instrument") + " " + tracking.substr(0, tracking.find(',')) + " "
                              + frame.Field("Qty"));
            }
        }
        return all;
    }
    // A market short of IBM for DEMO-A1 from the main window.
    bool SendShort(int qty)
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
        order.Sym = "IBM";
        order.Side = 'T';
        order.Qty = qty;
        order.PriceType = PriceTypes::Mkt;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.Tracking = "Test";
        order.SourceThreadId = CGlobal::FrameIdOf(H.Global->MainFrame);
        return H.Global->SendToServer(&order);
    }
};

TEST_F(AutoLocateEndToEnd, AHardToBorrowShortGoesAgainOnceItsSharesAreLocated)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(EnableDemoAutoLocates()) << H.LogText();
    // The pre-trade subsystem's send, as it takes a resubmitted order.
    global.ResubmitOrder = [&global](COrderMsg& order, CDataSocket*, CWnd*) { return global.SendToServer(&order); };
    Peers.Market().ReturnReasons = {MsgRejectReasons::HardToBorrow};

    ASSERT_TRUE(SendShort(300));

    const std::vector<std::string> want = {"E Test 300", "B  300", "B *LocateAccept*(AutoLocate) 300",
                                            "E AutoLocate 300"};
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= want.size(); })) << H.LogText();
    EXPECT_EQ(Orders(), want);
    EXPECT_TRUE(global.Cache.m_listLocateHeldOrders.IsEmpty());
}

TEST_F(AutoLocateEndToEnd, ASecondShortOfTheSymbolGoesAgainOnceItsOwnSharesAreLocated)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(EnableDemoAutoLocates()) << H.LogText();
    global.ResubmitOrder = [&global](COrderMsg& order, CDataSocket*, CWnd*) { return global.SendToServer(&order); };
    Peers.Market().ReturnReasons = {MsgRejectReasons::HardToBorrow};

    ASSERT_TRUE(SendShort(300));
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= 4; })) << H.LogText();
    // The position has 300 located; the second short, returned too, asks
    // for the rest.
    Peers.Market().ReturnReasons = {MsgRejectReasons::HardToBorrow};
    // Should the short wait for more than its own shares, it is given up
    // with a box: answered, so that the wait below ends.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(SendShort(500));

    const std::vector<std::string> want = {"E Test 300", "B  300", "B *LocateAccept*(AutoLocate) 300",
                                            "E AutoLocate 300", "E Test 500", "B  200",
                                            "B *LocateAccept*(AutoLocate) 200", "E AutoLocate 500"};
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= want.size(); })) << ::testing::PrintToString(Orders()) << H.LogText();
    EXPECT_EQ(Orders(), want);
    EXPECT_TRUE(global.Cache.m_listLocateHeldOrders.IsEmpty());
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "no locate given up";
}

TEST_F(AutoLocateEndToEnd, AShortReturnedForAnotherReasonIsARejectWhoseNoticeNamesIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    global.Settings.RejectBox = true;
    std::vector<std::string> notices;
    global.NoticeHook = [&notices](const CString& title, const CString& text, const CString& detail) {
        notices.push_back(CStringA(title + L" | " + text + L" | " + detail).GetString());
    };
    Peers.Market().ReturnReasons = {MsgRejectReasons::BuyingPower, MsgRejectReasons::InvalidDest};

    ASSERT_TRUE(SendShort(100));
    ASSERT_TRUE(SendShort(200));

    ASSERT_TRUE(H.PumpUntil([&] { return notices.size() >= 2; })) << H.LogText();
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "Order Rejected | Order has been rejected for the following reason: | Buying Power Exceeded",
                           "Order Rejected | Order has been rejected for the following reason: | Invalid Destination"}));
}

TEST_F(AutoLocateEndToEnd, AShortWhoseLocateIsNeverAnsweredIsGivenUpAfterFiveSecondsWithAWarning)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(EnableDemoAutoLocates()) << H.LogText();
    Peers.Market().ReturnReasons = {MsgRejectReasons::HardToBorrow};
    // The locate desk takes the request and never answers it.
    Peers.Market().LocateAnswers = {{static_cast<int>(MsgReasons::Create)}};
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);

    ASSERT_TRUE(SendShort(400));
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.m_listLocateHeldOrders.GetCount() == 1; })) << H.LogText();

    // The main window's second timer gives it up.
    std::vector<qel::gui::MessageBoxRecord> boxes;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            boxes.push_back(box);
        return !boxes.empty();
    })) << H.LogText();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(_T("Locate Not Found")));
    EXPECT_EQ(boxes[0].text, CString(_T("No locate found for IBM/DEMO-A1/400.  Order will no longer be held.")));
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(boxes[0].owner, global.MainWindow());
    EXPECT_TRUE(global.Cache.m_listLocateHeldOrders.IsEmpty());
    const std::vector<std::string> want = {"E Test 400", "B  400"};
    EXPECT_EQ(Orders(), want) << "the short does not go again";
}

} // namespace
