/*
 * Checks how the cache holds orders rejected for lack of a locate and lets them go again. An order
 * enters through HoldOrder and leaves in one of three ways: a position update whose Locate covers
 * it sends it, five seconds without one expire it with a warning, or a drop by symbol and account
 * removes it. The fixture replaces the clock, the copy of an order, the send and the warning with
 * callbacks, so time moves only when a test changes Now.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HeldOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        Cache.TickCount = [this] { return Now; };
        // RejectReasons and DestThreadId are copied on purpose. Hold sets both, so the checks in
        // SendOrder show that the cache clears them before a released order goes out.
        Cache.FillOrder = [](COrderMsg& to, const COrderMsg& from) {
            to.Acct = from.Acct;
            to.Sym = from.Sym;
            to.Qty = from.Qty;
            to.LvsQty = from.LvsQty;
            to.Instrument = from.Instrument;
            to.Reasons = from.Reasons;
            to.RejectReasons = from.RejectReasons;
            to.DestThreadId = from.DestThreadId;
        };
        Cache.SendOrder = [this](COrderMsg& order) {
            Sent.push_back(order.Qty);
            EXPECT_EQ(order.Tracking, "AutoLocate");
            EXPECT_TRUE(order.RejectReasons.empty());
            EXPECT_EQ(order.DestThreadId, 0);
            EXPECT_EQ(order.IgnorePrintsPct, 0);
            // Hold sets neither this bit nor the tracking text; the cache has to add both on
            // release.
            EXPECT_NE(order.OrderFlags2 & 0x2000000, 0);
        };
        Cache.HeldOrderExpired = [this](const CString& text) { Warnings.push_back(CStringA(text).GetString()); };
    }
    void Hold(const char* acct, int qty, bool replace = false, int leaves = 0)
    {
        // A local that ends with this call, so the cache has to keep a copy of its own.
        COrderMsg order;
        order.Acct = acct;
        order.Sym = "XYZ";
        order.Qty = qty;
        order.LvsQty = leaves;
        order.AddReason(replace ? MsgReasons::Replace : MsgReasons::Create);
        order.AddRejectReason(MsgRejectReasons::HardToBorrow);
        order.DestThreadId = 555;
        Cache.HoldOrder(order);
    }
    static CPositionMsg Located(const char* acct, int locate, char instrument = 'E')
    {
        CPositionMsg position;
        position.Acct = acct;
        position.Sym = "XYZ";
        position.Instrument = instrument;
        position.Locate = locate;
        return position;
    }

    CBaseCache Cache;
    DWORD Now = 100000;
    std::vector<int> Sent;
    std::vector<std::string> Warnings;
};

TEST_F(HeldOrders, EachPositionUpdateReleasesWhatItsLocateCovers)
{
    Hold("A1", 300);
    Hold("A1", 500);
    Hold("A1", 200);
    Cache.ReleaseLocatedOrders(Located("A2", 1000));
    Cache.ReleaseLocatedOrders(Located("A1", 1000, 'O'));
    EXPECT_TRUE(Sent.empty()) << "another account or instrument";
    // The walk subtracts as it goes and skips what does not fit: 600 covers 300 and leaves 300,
    // 500 is too much, 200 still fits. The order of 500 stays held.
    Cache.ReleaseLocatedOrders(Located("A1", 600));
    EXPECT_EQ(Sent, (std::vector<int>{300, 200}));
    EXPECT_EQ(Cache.m_listLocateHeldOrders.GetCount(), 1);
    // The next update counts afresh: its Locate is what is located now.
    Cache.ReleaseLocatedOrders(Located("A1", 499));
    EXPECT_EQ(Sent.size(), 2u);
    Cache.ReleaseLocatedOrders(Located("A1", 500));
    EXPECT_EQ(Sent, (std::vector<int>{300, 200, 500}));
    EXPECT_TRUE(Cache.m_listLocateHeldOrders.IsEmpty());
}

TEST_F(HeldOrders, ExpireAfterFiveSecondsWithOneWarningEach)
{
    Hold("A1", 300);
    Hold("A1", 900, true, 400);
    // At 4999 ms both orders are still held and at 5000 ms both go, so the limit itself already
    // counts as expired.
    Now += 4999;
    Cache.ExpireHeldOrders();
    EXPECT_EQ(Cache.m_listLocateHeldOrders.GetCount(), 2);
    Now += 1;
    Cache.ExpireHeldOrders();
    EXPECT_TRUE(Cache.m_listLocateHeldOrders.IsEmpty());
    EXPECT_EQ(Warnings, (std::vector<std::string>{
                            "No locate found for XYZ/A1/300.  Order will no longer be held.",
                            "No locate found for XYZ/A1/400.  Order will no longer be held.", // a replace: its leaves
                        }));
}

TEST_F(HeldOrders, TheTickCountMayWrap)
{
    Now = 0xFFFFFF00u;
    Hold("A1", 300);
    // The tick count is now 3744, below its value at the hold. The age has to be the unsigned
    // difference, which is still 4000 and within the five seconds; the next step makes it 5001.
    Now += 4000; // past 2^32
    Cache.ExpireHeldOrders();
    EXPECT_EQ(Cache.m_listLocateHeldOrders.GetCount(), 1);
    Now += 1001;
    Cache.ExpireHeldOrders();
    EXPECT_TRUE(Cache.m_listLocateHeldOrders.IsEmpty());
}

TEST_F(HeldOrders, DropRemovesTheEquityOrdersOfTheSymbolAndAccount)
{
    Hold("A1", 300);
    Hold("A2", 300);
    // Both held orders have the symbol XYZ, so the account decides here which one is removed.
    Cache.DropHeldOrders("XYZ", "A1");
    ASSERT_EQ(Cache.m_listLocateHeldOrders.GetCount(), 1);
    EXPECT_EQ(Cache.m_listLocateHeldOrders.GetHead()->Acct, "A2");
}

} // namespace
