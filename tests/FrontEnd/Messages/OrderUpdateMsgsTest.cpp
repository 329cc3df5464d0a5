/*
 * Checks the text form of order updates, both as items inside a list and as messages with a frame
 * of their own. Items are encoded and decoded directly, and QelDecode returns the number of
 * characters used, which lets a caller step from one item to the next. Messages go through
 * QelEncode and Receive, which add the routing part and its defaults. Item and message differ in
 * details such as field order, so each has its own expectations.
 */
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<COrderUpdateMsg>("COrderUpdateMsg"));

// Only a negative result counts as failure; an empty text is valid, as a default item shows.
std::string ItemText(const COrderUpdateItem& item)
{
    CStringA out;
    EXPECT_GE(item.QelEncode(out), 0);
    return out.Std();
}

} // namespace

TEST(OrderUpdateItem, FieldForms)
{
    ASSERT_TRUE(registered);
    struct Case {
        const char* what;
        std::function<void(COrderUpdateItem&)> set;
        const char* text;
    };
    const Case cases[] = {
        {"a default item writes nothing", [](COrderUpdateItem&) {}, ""},
        {"Display 0 is not sent", [](COrderUpdateItem& i) { i.Display = 0; }, ""},
        {"Display 200", [](COrderUpdateItem& i) { i.Display = 200; }, "145=200~"},
        {"an option item begins with its instrument",
         [](COrderUpdateItem& i) {
             // An item writes its instrument ahead of the other fields, here before Acct, and
             // leaves it out when it is 'E'.
             i.Instrument = 'O';
             i.Acct = "A";
         },
         "308=O~54=A~"},
        {"AvgExecPrice 10.125", [](COrderUpdateItem& i) { i.AvgExecPrice = 10.125; }, "103=10.125~"},
        {"AvgExecPrice 1/3 in fifteen digits", [](COrderUpdateItem& i) { i.AvgExecPrice = 1.0 / 3; },
         "103=0.333333333333334~"},
        {"MarketStructure, OrderCompletion and TargetPctVolume 0 are sent",
         [](COrderUpdateItem& i) { i.MarketStructure = i.OrderCompletion = 0, i.TargetPctVolume = 0; },
         "454=0~455=0~457=0~"},
        {"Tilt without the epsilon", [](COrderUpdateItem& i) { i.Tilt = 1.0 / 3; }, "452=0.3333333333~"},
        {"ListingExch before Sym", [](COrderUpdateItem& i) {
             // Sym is assigned first, yet 179 precedes 29: the order of assignment does not
             // matter. COrderUpdateMsg writes these two the other way round.
             i.Sym = "IBM";
             i.ListingExch = 'N';
         },
         "179=N~29=IBM~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem item;
        c.set(item);
        EXPECT_EQ(ItemText(item), c.text);
    }
}

TEST(OrderUpdateItem, DecodeWithinAList)
{
    // Two items stand in one text. The first takes 7 + 6 = 13 characters including its closing
    // 26=12~, and the second takes the other 24, so the first result is the offset at which the
    // second starts.
    const char* text = "60=100~26=12~308=O~467=0~470=N~26=12~";
    COrderUpdateItem first;
    ASSERT_EQ(first.QelDecode(text), 13);
    EXPECT_EQ(first.Qty, 100);
    EXPECT_EQ(first.Instrument, 'E');
    COrderUpdateItem second;
    ASSERT_EQ(second.QelDecode(text + 13), 24);
    EXPECT_EQ(second.Instrument, 'O');
    // Presence alone sets these flags: 467=0 counts as much as 470=N.
    EXPECT_TRUE(second.Moo);
    EXPECT_TRUE(second.TakeLiquidity);
    EXPECT_EQ(second.MarketStructure, -1);
    EXPECT_EQ(second.TargetPctVolume, -1);
    // The end of the text without 26 ends the item; a malformed field fails it.
    COrderUpdateItem open;
    EXPECT_EQ(open.QelDecode("60=1~99=x~"), 10);
    EXPECT_EQ(open.QelDecode("60=1~103=~26=12~"), -1);
    // The failure at the empty field 103 does not undo what was read before it.
    EXPECT_EQ(open.Qty, 1);
}

TEST(OrderUpdateItem, FilledItemRoundTripAndCopies)
{
    COrderUpdateItem item;
    FillFields(item);
    // QelEncode leaves out the closing 26, so it is appended here. QelDecode counts it, so its
    // result must equal the full text size.
    const std::string text = ItemText(item) + "26=12~";
    COrderUpdateItem back;
    ASSERT_EQ(back.QelDecode(text.c_str()), static_cast<int>(text.size()));
    std::string diff;
    // The comparison goes through the item's own field table, so a field added to that table is
    // compared without a change here.
    EXPECT_TRUE(FieldsEqual(COrderUpdateItem::Fields(), item, back, &diff)) << diff;

    COrderUpdateItem fromPointer(&back);
    EXPECT_TRUE(FieldsEqual(COrderUpdateItem::Fields(), item, fromPointer, &diff)) << diff;
    // The cast selects the pointer constructor, for which null means a default item.
    COrderUpdateItem fromNull(static_cast<const COrderUpdateItem*>(nullptr));
    EXPECT_EQ(fromNull.Instrument, 'E');
    EXPECT_EQ(fromNull.MarketStructure, -1);
}

TEST(OrderUpdateMsg, FramesAndDefaults)
{
    COrderUpdateMsg m;
    m.Acct = "ACC1";
    m.Sym = "IBM";
    m.ListingExch = 'N';
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Action 'C' is a default that is still written; Sym comes before ListingExch.
    EXPECT_EQ(frame.Mid(16), "3=ACC1~690=1~12=1~146=C~54=ACC1~29=IBM~179=N~");

    struct Case {
        const char* what;
        const char* body;
        std::function<bool(const COrderUpdateMsg&)> check;
    };
    // Fields before 12=1 belong to the routing part, yet 239 and 308 found there end up in the
    // message's DbsNo and Instrument.
    const Case cases[] = {
        {"Action read back", "12=1~146=N~", [](const COrderUpdateMsg& u) { return u.Action == 'N'; }},
        {"Action defaults to C", "12=1~60=5~", [](const COrderUpdateMsg& u) { return u.Action == 'C' && u.Qty == 5; }},
        {"chars from the first character, LogMsg as text", "12=1~300=Ab~311=xy~105=a b~109=12~299=-3~",
         [](const COrderUpdateMsg& u) {
             // A char member keeps only the first character of its text, so Ab gives 'A' and xy
             // gives 'x'.
             return u.Type == 'A' && u.SubType == 'x' && u.LogMsg == "a b" && u.LogRecordId == 12 && u.Flags == -3;
         }},
        {"the routing part's 239 is the message's", "239=5~12=1~", [](const COrderUpdateMsg& u) { return u.DbsNo == 5; }},
        {"flags from any value", "12=1~467=0~468=0~469=0~470=0~",
         [](const COrderUpdateMsg& u) { return u.Moo && u.Moc && u.OpportunisticTrade && u.TakeLiquidity; }},
        {"the instrument is the base's", "308=F~12=1~", [](const COrderUpdateMsg& u) { return u.Instrument == 'F'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto u = Receive<COrderUpdateMsg>(TextFrame(MsgTypes::OrderUpdateMsg, c.body));
        ASSERT_TRUE(u);
        EXPECT_TRUE(c.check(*u));
    }

    // Copy takes the base part and every member.
    auto received = Receive<COrderUpdateMsg>(frame.Std());
    ASSERT_TRUE(received);
    COrderUpdateMsg copy(*received);
    // Object was read from field 3, ahead of the class fields, so it shows that the base part was
    // copied as well.
    EXPECT_EQ(copy.Object, "ACC1");
    EXPECT_EQ(copy.Sym, "IBM");
    EXPECT_EQ(copy.MsgType, MsgTypes::OrderUpdateMsg);
}
