/*
 * Checks the texts and colours shown for an order: status, reject reason, source, peg, priced type
 * and price. Mostly tables of inputs and expected results, fed to free functions without services
 * or windows. The fixture calls UseCoreStrings so that the texts can be found, and puts the former
 * resource handle back afterwards.
 */
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class OrderStatusTexts : public ::testing::Test {
protected:
    void SetUp() override { UseCoreStrings(); }
    void TearDown() override { AfxSetResourceHandle(m_saved); }
    // Read when the fixture is constructed, thus before SetUp can change the handle; TearDown
    // needs that earlier value.
    HINSTANCE m_saved = AfxGetResourceHandle();
};

COrderUpdateItem Order(int status, int flags = 0, int flags2 = 0, int cumQty = 0)
{
    COrderUpdateItem order;
    order.Status = status;
    order.OrderFlags = flags;
    order.OrderFlags2 = flags2;
    order.CumExecQty = cumQty;
    return order;
}

TEST_F(OrderStatusTexts, StatusTextsFollowTheStatusAndTheFlagsOfNewOrders)
{
    struct Case {
        const char* what;
        COrderUpdateItem order;
        const wchar_t* want;
    };
    // In these cases the first flag word matters for status 13 only: 14 with 0x4 stays New. With
    // 13, the 0x4 test comes before the 0x200 test, and bit 0x8 switches both off, so 0xC (0x4 and
    // 0x8) and 0x208 (0x200 and 0x8) give plain New.
    const Case cases[] = {
        {"pending cancel", Order(1), L"Canceling"},
        {"pending cancel at the exchange", Order(1, 0, 0x1), L"Exch Canceling"},
        {"done for day", Order(3), L"Done 4 Day"},
        {"partially filled", Order(10), L"Part Fill"},
        {"new, stopped and held: the first test wins", Order(13, 0x4 | 0x200), L"S-Stopped"},
        {"new with 0x4 and 0x8 is not stopped", Order(13, 0xC), L"New"},
        {"new, held", Order(13, 0x200), L"S-Held"},
        {"new, held bit with 0x8 is not held", Order(13, 0x208), L"New"},
        {"new, trailing stop", Order(13, 0x20000), L"T-Stopped"},
        {"pending new", Order(14, 0x4), L"New"},
        {"accepted for bidding", Order(15), L"Acpt 4 Bid"},
        {"statused", Order(17), L"Statused"},
        {"unknown code", Order(18), L"Unknown"},
        {"status 0", Order(0), L"Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetOrderStatusText(c.order), CString(c.want));
    }
}

TEST_F(OrderStatusTexts, StatusColoursByStatusAndMode)
{
    struct Case {
        const char* what;
        COrderUpdateItem order;
        // COLORREF holds blue, green and red from high byte to low, so 0x0000FF is red and
        // 0x0072E4 an orange.
        COLORREF dark, alternative, plain;
    };
    // An executed quantity replaces the status colour of a new (13) or cancelled (8) order, but 10
    // and 5 keep their own: 100 filled on status 13 gives 0x408040, on status 10 0x008000. An
    // unknown status takes the colours of a rejected one.
    const Case cases[] = {
        {"new", Order(13), 0x000000, 0xE6E6E6, 0xFFFFFF},
        {"fills on a new order", Order(13, 0, 0, 100), 0x408040, 0x80FF80, 0x80FF80},
        {"fills on a cancelled order", Order(8, 0, 0, 1), 0x408040, 0x80FF80, 0x80FF80},
        {"a partial fill keeps its status colour", Order(10, 0, 0, 100), 0x008000, 0x40FF40, 0x20FF20},
        {"filled", Order(5, 0, 0, 100), 0x008000, 0x40FF40, 0x20FF20},
        {"pending new", Order(14), 0x008080, 0x20FFFF, 0x20FFFF},
        {"expired", Order(9), 0x808080, 0xB0B0B0, 0xB0B0B0},
        {"adjusted", Order(16), 0x0072E4, 0x53A9FF, 0x53A9FF},
        {"rejected", Order(12), 0x0000FF, 0x4848FF, 0x4040FF},
        {"an unknown status", Order(40), 0x0000FF, 0x4848FF, 0x4040FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetOrderStatusColor(&c.order, 7), c.dark);
        EXPECT_EQ(GetOrderStatusColor(&c.order, 11), c.dark);
        EXPECT_EQ(GetOrderStatusColor(&c.order, 100), c.alternative);
        EXPECT_EQ(GetOrderStatusColor(&c.order, 0), c.plain);
    }
    // A null order is allowed and gives the same grey in the modes tried here.
    for (int mode : {0, 7, 100})
        EXPECT_EQ(GetOrderStatusColor(nullptr, mode), 0xE6E6E6u);
}

TEST_F(OrderStatusTexts, RejectTextsTakeTheOwnTextThenTheFirstReasonInCodeOrder)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<int> reasons;
        const wchar_t* want;
    };
    // For 22 and 3 the text of 3 is returned, as the search goes by code and not by list position.
    // A reason without a text is passed over, so 37 and 30 give the text of 30; "Unknown Reason"
    // appears when none of them has one, and an empty list gives an empty text.
    const Case cases[] = {
        {"code order, not list order", "", {22, 3}, L"Access Denied"},
        {"the order's own text wins", "Halted", {22}, L"Halted"},
        {"one known reason", "", {34}, L"NYSE+ Rules Violation"},
        {"an unknown reason before a known one", "", {37, 30}, L"Hard To Borrow"},
        {"only reasons without a text", "", {37, 25}, L"Unknown Reason"},
        {"no reason at all", "", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        order.Text = c.text;
        for (int reason : c.reasons)
            order.AddRejectReason(static_cast<MsgRejectReasons>(reason));
        EXPECT_EQ(GetOrderRejectText(order), CString(c.want));
    }
}

TEST_F(OrderStatusTexts, SourcesPegsAndPricedTypes)
{
    EXPECT_EQ(OrderSourceCodeToString(0), CString(L"Unknown"));
    EXPECT_EQ(OrderSourceCodeToString('M'), CString(L"Manager"));
    EXPECT_EQ(OrderSourceCodeToString('R'), CString(L"Auto T-STP"));
    EXPECT_EQ(OrderSourceCodeToString('K'), CString(L"Android"));
    // A code without a name comes back as its own letter, while 0 is Unknown.
    EXPECT_EQ(OrderSourceCodeToString('Q'), CString(L"Q"));

    EXPECT_EQ(PegTextFromFlags(L"TPR"), CString(L"Primary"));   // R is looked for first
    EXPECT_EQ(PegTextFromFlags(L"TM"), CString(L"Mid Market"));
    EXPECT_EQ(PegTextFromFlags(L"X"), CString());

    EXPECT_TRUE(IsPricedOrderTypeText(L"LMT"));
    EXPECT_TRUE(IsPricedOrderTypeText(L""));
    EXPECT_FALSE(IsPricedOrderTypeText(L"MKT CLO"));
    EXPECT_FALSE(IsPricedOrderTypeText(L"PEG PRIM"));
    EXPECT_FALSE(IsPricedOrderTypeText(L"No Delta"));
}

TEST_F(OrderStatusTexts, PriceTextsOfTheOrderAndItsCachedRecordAgree)
{
    COrderMsg order;
    // A type with both a limit and a stop, so that a difference in either price could show.
    order.PriceType = PriceTypes::LmtStpLmt;
    order.LmtPrice = 10.5;
    order.StpPrice = 10.25;
    COrderUpdateItem item;
    item.PriceType = order.PriceType;
    item.LmtPrice = order.LmtPrice;
    item.StpPrice = order.StpPrice;
    EXPECT_EQ(FormatOrderMsgText(order), FormatOrderText(item));
    // Equality alone would also hold for two empty texts; this shows that the stop part is there.
    EXPECT_NE(FormatOrderMsgText(order).Find(L"STP"), -1);
}

} // namespace
