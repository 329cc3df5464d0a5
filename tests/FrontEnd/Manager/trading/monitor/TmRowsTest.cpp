// The rows' attribute letters, trail text and margin requirement.
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include "Platform/Gui/Resource.h"

#include <gtest/gtest.h>

#include <memory>

QEL_USE_RESOURCES(TradeMonitor);
QEL_USE_RESOURCES(ControlStrings);

namespace {

TEST(TmRows, AttributeLettersFollowTheTablesNotTheBits)
{
    struct Case {
        const char* what;
        int flags, flags2;
        const wchar_t* want;
    };
    // Letters come in the order of the table and are joined by one space; a bit without a letter,
    // such as 0x40 in OrderFlags2, adds nothing, not even a space.
    const Case cases[] = {
        {"A is tested before D", 0x40001, 0, L"A D"},
        {"OrderFlags2 0x40 gives nothing", 0, 0x40, L""},
        {"the last letters of both words", 0x40000000, 0x200000, L"e y"},
        {"bits without letters", 0, 0x20 | 0x400000, L""},
        {"B C then I", 0x100000 | 0x400000 | 0x10000, 0, L"B C I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem order;
        order.OrderFlags = c.flags;
        order.OrderFlags2 = c.flags2;
        CTmOrderRow row;
        row.Record = &order;
        EXPECT_EQ(row.GetAttributeText(), CString(c.want));
    }
}

TEST(TmRows, ExecutionLetters)
{
    struct Case {
        const char* what;
        bool ecnFee, clear;
        char bill;
        int flags;
        const wchar_t* want;
    };
    // The fee gives A, BillNoBill gives B and the clear flag C; with N in BillNoBill the B is left
    // out and only C remains. The letter of 0x400 comes before that of 0x4, so the order is not
    // that of the bits.
    const Case cases[] = {
        {"billed N and clearable", false, true, 'N', 0, L"C"},
        {"ECN fee, billed, cleared", true, true, 'B', 0, L"A B C"},
        {"prime bit and 0x20 in letter order", false, false, 0, 0x20 | 0x1 | 0x2, L"D E F"},
        {"0x4 comes after 0x400", false, false, 0, 0x4 | 0x400, L"I J"},
        {"the last letter", false, false, 0, 0x40000, L"V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeUpdateItem trade;
        trade.EcnFee = c.ecnFee;
        trade.ClearFlag = c.clear;
        trade.BillNoBill = c.bill;
        trade.TradeFlags = c.flags;
        CTmTradeRow row;
        row.Record = &trade;
        EXPECT_EQ(row.GetAttributeText(), CString(c.want));
    }
}

TEST(TmRows, ARowWithoutRecordIsEmptyAndACopySharesTheRecord)
{
    CTmOrderRow empty;
    // Without a record the getters return empty text or 0 instead of reading through the pointer.
    EXPECT_TRUE(empty.GetAttributeText().IsEmpty());
    EXPECT_TRUE(empty.GetTrailText().IsEmpty());
    EXPECT_EQ(empty.GetMarginReq(), 0.0);
    EXPECT_TRUE(CTmTradeRow().GetAttributeText().IsEmpty());

    auto order = std::make_unique<COrderUpdateItem>();
    // 0x20000 is what turns the trail text on: once OrderFlags is cleared below, the text is empty
    // though TrailAmt is still 0.25.
    order->OrderFlags = 0x20000;
    order->TrailAmt = 0.25;
    order->TrailInc = 0.05;
    // Stored in cents: 12345 / 100 gives the 123.45 checked below.
    order->MarginCents = 12345;
    CTmOrderRow row;
    row.Record = order.get();
    EXPECT_EQ(row.GetTrailText(), CString(L"0.25 Inc 0.05"));
    EXPECT_DOUBLE_EQ(row.GetMarginReq(), 123.45);
    {
        // The copy points at the same record and is destroyed at the end of this block; rows do
        // not own records, so the record must still be readable after it.
        auto copy = std::make_unique<CTmOrderRow>(row);
        EXPECT_EQ(copy->Record, order.get());
    }
    EXPECT_EQ(order->TrailAmt, 0.25) << "the record outlives the copy";
    order->OrderFlags = 0;
    EXPECT_TRUE(row.GetTrailText().IsEmpty());
}

} // namespace
