/*
 * Checks how account records and the messages around them are written to and read from tagged
 * text. CAcctItem is tested alone first, since its encoder and decoder return counts that the
 * tests rely on; the message tests then cover how records are wrapped, in 25/26 or 656/657 markers
 * for the account reply and without markers for the list reply. Small helpers build heap items for
 * the lists and strip the frame header, so expected strings show the body alone. The codecs
 * register during static initialisation, before the tests run.
 */
#include "FrontEnd/Messages/AcctMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The chain stops at the first registration that returns false, and the later codecs are then not
// registered; the first test asserts the combined result.
const bool registered = RegisterMsgCodec(TableCodec<CAcctRqstMsg>("CAcctRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CAcctRplyMsg>("CAcctRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CAcctListRqstMsg>("CAcctListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CAcctListRplyMsg>("CAcctListRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CAcctBalanceUpdateMsg>("CAcctBalanceUpdateMsg"));

// The header, such as "1=000032~2=0049~", is 16 characters long. The compression fields 267 and
// 266 come after it and so stay in the result.
std::string Body(const CStringA& frame)
{
    return frame.Mid(16).Std();
}

// The item's encoder returns a number, not a bool: 0 is a good result for an item with nothing to
// send, and a negative value counts as a failure here.
std::string Encoded(const CAcctItem& item)
{
    CStringA out;
    EXPECT_GE(item.QelEncode(out), 0);
    return out.Std();
}

// 'E' is also the instrument of a fresh item and is left out of the text, so tag 308 shows up just
// for calls that pass another one, such as 'O'.
CAcctItem* Acct(const char* acct, char instrument = 'E')
{
    auto* item = new CAcctItem;
    item->Acct = acct;
    item->Instrument = instrument;
    return item;
}

CAcctGroupIdItem* Group(const char* acct, const char* groupId)
{
    auto* item = new CAcctGroupIdItem;
    item->Acct = acct;
    item->GroupId = groupId;
    return item;
}

} // namespace

TEST(AcctItem, WritesEveryFieldInWireOrder)
{
    ASSERT_TRUE(registered);
    // The order is compared as well as the presence, so a tag moved, added or dropped fails. The
    // item writes no 25/26 markers of its own; those come from the message that lists it.
    const std::vector<int> wire = {
        54,  32,  204, 160, 200, 67,  164, 84,  626, 180, 301, 339, 165, 166, 167, 168, 169, 170, 493, 494, 495, 496,
        497, 498, 242, 245, 290, 291, 292, 293, 321, 687, 341, 342, 343, 344, 345, 363, 308, 50,  386, 387, 55,  397,
        646, 398, 400, 401, 402, 434, 446, 447, 448, 425, 648, 449, 649, 489, 520, 577, 586, 587, 588, 650, 589, 603,
        604, 610, 647, 627, 488, 628, 629, 630, 631, 632, 633, 645, 658, 693, 694, 758, 774, 775, 782, 784, 786, 787,
        788, 789, 790, 791, 798, 539, 776, 777, 540, 778, 779, 541, 780, 781, 299, 403, 536, 538, 721, 722, 723, 724,
    };
    CAcctItem item;
    FillFields(item);
    EXPECT_EQ(TagsOf(Encoded(item)), wire);

    CAcctItem fresh;
    CStringA out;
    EXPECT_EQ(fresh.QelEncode(out), 0); // -1, 'E', 'N', 'N' and "USD" are all left out
    EXPECT_TRUE(out.IsEmpty());
}

TEST(AcctItem, WritesEachRuleOfItsTable)
{
    // `want` is the whole encoded text of a fresh item after one change, so "" means the changed
    // field was not sent and nothing else was either. The lambdas capture nothing, which lets them
    // convert to the plain function pointer `set`.
    struct Case {
        const char* what;
        void (*set)(CAcctItem&);
        const char* want;
    };
    // The number formats differ by field: 1.0 / 3 in 321 is cut to twelve digits, while 775 keeps
    // all twelve decimals even for 1. The lowest int is spelled -2147483647 - 1 because 2147483648
    // does not fit an int literal.
    const Case cases[] = {
        {"short-sale enforcement 0 is sent", [](CAcctItem& a) { a.ShortSaleEnforcement = 0; }, "180=0~"},
        {"long-sale enforcement below 0 is not", [](CAcctItem& a) { a.LongSaleEnforcement = -2; }, ""},
        {"lower-case usd is sent", [](CAcctItem& a) { a.BaseCurrency = "usd"; }, "577=usd~"},
        {"an empty currency is not", [](CAcctItem& a) { a.BaseCurrency = ""; }, ""},
        {"instrument O", [](CAcctItem& a) { a.Instrument = 'O'; }, "308=O~"},
        {"instrument zero", [](CAcctItem& a) { a.Instrument = 0; }, ""},
        {"max-loss action zero", [](CAcctItem& a) { a.MaxLossAction = 0; }, ""},
        {"min-balance action L", [](CAcctItem& a) { a.MinBalAction = 'L'; }, "401=L~"},
        {"rate: ten digits hide the 1e-15", [](CAcctItem& a) { a.Rate = 0.35; }, "165=0.35~"},
        {"net liquidation: twelve digits", [](CAcctItem& a) { a.NetLiq = 1.0 / 3; }, "321=0.333333333333~"},
        {"fixed twelve decimals, no 1e-15", [](CAcctItem& a) { a.MaxLossEnable = 1; }, "775=1.000000000000~"},
        {"the flags", [](CAcctItem& a) { a.PassThru = a.CarryOverPosition = a.HardToBorrow = true; },
         "170=1~242=1~291=1~"},
        {"a negative flag word", [](CAcctItem& a) { a.Flags8 = -2147483647 - 1; }, "724=-2147483648~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcctItem item;
        c.set(item);
        EXPECT_EQ(Encoded(item), c.want);
    }
}

TEST(AcctItem, ReadsUpToEitherEndMarker)
{
    struct Case {
        const char* what;
        const char* text;
        int consumed;
        const char* acct;
    };
    // The count includes the end marker, so a caller can go on right behind the record: "54=ACC1~"
    // is 8 characters and "26=21~" 6, which makes 14; with "657=40~" it is 15. The kind inside the
    // marker is not compared, as 657=40 ends an account record too.
    const Case cases[] = {
        {"26 ends the record", "54=ACC1~26=21~54=ACC2~", 14, "ACC1"},
        {"657 ends it too", "54=ACC1~657=40~54=ACC2~", 15, "ACC1"},
        {"no marker: to the end", "54=ACC1~32=D~", 13, "ACC1"},
        {"an unknown tag is consumed", "999=x~54=ACC1~", 14, "ACC1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcctItem item;
        EXPECT_EQ(item.QelDecode(c.text), c.consumed);
        EXPECT_EQ(item.Acct, c.acct);
    }

    struct Flags {
        const char* text;
        bool passThru, carryOver, hardToBorrow;
    };
    // 170 and 242 are true for the value 1, and Y or 2 reads as false. 291 follows the other rule,
    // so even 0 sets it.
    const Flags flags[] = {
        {"170=Y~242=2~", false, false, false},
        {"170=1~242=1~", true, true, false},
        {"291=0~", false, false, true}, // hard-to-borrow: present is true
    };
    for (const Flags& f : flags) {
        SCOPED_TRACE(f.text);
        CAcctItem item;
        ASSERT_GT(item.QelDecode(f.text), 0);
        EXPECT_EQ(item.PassThru, f.passThru);
        EXPECT_EQ(item.CarryOverPosition, f.carryOver);
        EXPECT_EQ(item.HardToBorrow, f.hardToBorrow);
    }

    // A malformed field: -1, the fields before it kept; a record decoded
    // again keeps what the text does not carry.
    CAcctItem item;
    EXPECT_EQ(item.QelDecode("54=A1~32=~204=G~"), -1);
    EXPECT_EQ(item.Acct, "A1");
    // Decoding stopped at the empty value of 32 and never reached 204=G.
    EXPECT_TRUE(item.GroupId.IsEmpty());
    // The decoder does not reset the item first, so A1 from the failed call is still there next to
    // the new group. Reusing an item for another record would mix the two in the same way.
    ASSERT_GT(item.QelDecode("204=G~"), 0);
    EXPECT_EQ(item.Acct, "A1");
    EXPECT_EQ(item.GroupId, "G");
}

TEST(AcctItem, CopiesFromReferenceAndPointer)
{
    std::unique_ptr<CAcctItem> a(Acct("A1", 'O'));
    a->MaxLoss = 500;
    // The pointer is a source to copy from: `a` goes on owning its item, and the copy is a
    // separate object.
    CAcctItem byPointer(a.get());
    EXPECT_EQ(byPointer.Acct, "A1");
    EXPECT_EQ(byPointer.MaxLoss, 500);
    CAcctItem assigned;
    assigned = a.get();
    EXPECT_EQ(assigned.Instrument, 'O');

    CAcctGroupIdItem g;
    g.Acct = "G1";
    CAcctGroupIdItem gp(&g);
    EXPECT_EQ(gp.Acct, "G1");
}

TEST(AcctRqstMsg, AnnouncesCompressionButSendsAPlainBody)
{
    CAcctRqstMsg m;
    m.Station = "ST1";
    m.LastAcct = "A9";
    m.RecordCnt = 50;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "ST1-S");
    // 266=1 announces compression, yet the length in 267 is zero and the fields follow as plain
    // text. Object was not set by the test; it is the station with "-S" added.
    EXPECT_EQ(Body(frame), "267=0000000000~266=1~3=ST1-S~690=1~12=1~34=ST1~691=A9~128=50~");

    CAcctListRqstMsg list;
    list.Station = "ST1";
    // The frame still holds the first request here; encoding replaces its content instead of
    // appending to it.
    ASSERT_TRUE(list.QelEncode(frame));
    EXPECT_EQ(Body(frame), "267=0000000000~266=1~3=ST1-S~690=1~12=1~34=ST1~");
    auto back = Receive<CAcctListRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    // The flag comes from 266=1 in the frame, although nothing in the body was packed.
    EXPECT_TRUE(back->Compressed);
    EXPECT_EQ(back->Station, "ST1");
}

TEST(AcctRplyMsg, ListsAccountsIn25AndGroupsIn656)
{
    CAcctRplyMsg m;
    m.Station = "ST1";
    m.AcctItems.Add(Acct("A1"));
    m.AcctItems.Add(Acct("A2", 'O'));
    m.AcctGroupIdItems.Add(Group("G1", "GR"));
    m.RecordCnt = 2;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The message's own fields come first, then accounts in 25/26 with kind 21, then groups in
    // 656/657 with kind 40.
    EXPECT_EQ(Body(frame), "690=1~12=1~34=ST1~128=2~25=21~54=A1~26=21~25=21~54=A2~308=O~26=21~"
                           "656=40~54=G1~204=GR~657=40~");

    m.Compressed = true;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Find("54=A1"), -1); // inside the compressed block
    auto back = Receive<CAcctRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetAcctCount(), 2);
    // GetFirstAcct and GetNextAcct share a position kept in the message. GetFirstAcct puts it back
    // to the start; GetNextAcct moves it on, and past the last account it returns null without
    // wrapping round.
    EXPECT_EQ(back->GetFirstAcct()->Acct, "A1");
    EXPECT_EQ(back->GetNextAcct()->Instrument, 'O');
    EXPECT_EQ(back->GetNextAcct(), nullptr);
    EXPECT_EQ(back->GetNextAcct(), nullptr); // stays at the end
    EXPECT_EQ(back->GetFirstAcct()->Acct, "A1");
    ASSERT_EQ(back->AcctGroupIdItems.GetCount(), 1);
    EXPECT_EQ(back->AcctGroupIdItems.At(0)->GroupId, "GR");
    EXPECT_EQ(back->RecordCnt, 2);
}

TEST(AcctRplyMsg, EmptyCompressedReplyIsRoutingPartOnly)
{
    CAcctRplyMsg m;
    m.Compressed = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // 1=000032 is the length of what follows the header: 15 characters for 267, 6 for 266, 6 for
    // 690 and 5 for 12. With no fields to pack, 267 stays zero and no block follows.
    EXPECT_EQ(frame, "1=000032~2=0049~267=0000000000~266=1~690=1~12=1~");
    auto back = Receive<CAcctRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetAcctCount(), 0);
    EXPECT_TRUE(back->Station.IsEmpty());
}

TEST(AcctRplyMsg, ReadsFramesAsAPeerWritesThem)
{
    struct Case {
        const char* what;
        const char* fields;
        int accts, groups;
        const char* acct; // the message's own Acct
    };
    // A record opens when tag and kind agree, 25 with 21 or 656 with 40. Otherwise its 54 is taken
    // as the message's own account, which is how X gets there. Closing is looser: either end tag
    // closes either record, and the 54 after it belongs to the message again.
    const Case cases[] = {
        {"a list kind of neither list opens nothing", "25=99~54=X~26=99~", 0, 0, "X"},
        {"656 with the account kind opens nothing", "656=21~54=X~657=21~", 0, 0, "X"},
        {"25 with the group kind opens nothing", "25=40~54=X~", 0, 0, "X"},
        {"an account record closed by 657", "25=21~54=A1~657=21~54=X~", 1, 0, "X"},
        {"a group record closed by 26", "656=40~54=G1~26=40~54=X~", 0, 1, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One operand has to be a std::string, since two character pointers cannot be added.
        auto back = Receive<CAcctRplyMsg>(TextFrame(MsgTypes::AcctRplyMsg, std::string("690=1~12=1~") + c.fields));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetAcctCount(), c.accts);
        EXPECT_EQ(back->AcctGroupIdItems.GetCount(), c.groups);
        EXPECT_EQ(back->Acct, c.acct);
    }
    // A malformed field inside a record fails the whole reply.
    EXPECT_FALSE(Receive<CAcctRplyMsg>(TextFrame(MsgTypes::AcctRplyMsg, "690=1~12=1~25=21~54=A1~x=1~26=21~")));
}

TEST(AcctListRplyMsg, RecordsFollowEachOtherWithoutMarkers)
{
    CAcctListRplyMsg m;
    m.Station = "ST1";
    m.AddAcct("A1", "G1");
    auto* second = new CAcctGroupIdItem;
    second->Acct = "A2";
    second->BoGroupId = "B2";
    second->NetLiq = 1250.5;
    EXPECT_TRUE(m.AddAcct(second));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "ST1"); // the station itself, no "-S"
    // The station has to stand before the records here, and a new 54 is what separates A1 from A2.
    EXPECT_EQ(Body(frame), "3=ST1~690=1~12=1~34=ST1~54=A1~204=G1~54=A2~292=B2~321=1250.5~");

    // A record starts at each 54; fields before the first are dropped, and a
    // record without its 54 runs into the one before it.
    auto back = Receive<CAcctListRplyMsg>(
        TextFrame(MsgTypes::AcctListRplyMsg, "690=1~12=1~32=LOST~54=A1~32=D1~292=B1~204=G2~55=7~34=ST1~"));
    ASSERT_TRUE(back);
    // 32=LOST came before the first 54 and made no record. 34 is the message's own field and is
    // recognised even behind a record's fields.
    ASSERT_EQ(back->GetAcctCount(), 1);
    const CAcctGroupIdItem* a = back->GetFirstAcct();
    EXPECT_EQ(a->Description, "D1");
    EXPECT_EQ(a->BoGroupId, "B1");
    EXPECT_EQ(a->GroupId, "G2");
    EXPECT_EQ(a->SeqNo, 7);
    EXPECT_EQ(back->Station, "ST1");
}

TEST(AcctBalanceUpdateMsg, SendsOnlyTheFiguresSet)
{
    CAcctBalanceUpdateMsg m;
    m.Object = "A1";
    m.Acct = "A1";
    m.Equity = 1000;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Figures left at zero are not sent, so a receiver cannot tell a zero from a figure the sender
    // did not set.
    EXPECT_EQ(Body(frame), "3=A1~690=1~12=1~54=A1~363=1000~");

    m.Margin = 3;
    m.Clear();
    EXPECT_EQ(m.Margin, 0);
    EXPECT_TRUE(m.Acct.IsEmpty());
    EXPECT_EQ(m.Object, "A1"); // the routing part is left alone

    auto back = Receive<CAcctBalanceUpdateMsg>(
        TextFrame(MsgTypes::AcctBalanceUpdateMsg, "690=1~12=1~54=A1~715=12.5~716=-3~719=7~389=2~694=1e3~"));
    // Values may be negative or in exponent form: 694=1e3 is read as 1000.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MaintReq, 12.5);
    EXPECT_EQ(back->MktValue, -3);
    EXPECT_EQ(back->CreditRemaining, 7);
    EXPECT_EQ(back->Margin, 2);
    EXPECT_EQ(back->CashAvailable, 1000);
}

TEST(AcctMsgs, AMessageWithoutAFrameDecodesAsEmpty)
{
    CAcctRqstMsg rqst;
    CAcctRplyMsg rply;
    CAcctListRqstMsg listRqst;
    CAcctListRplyMsg listRply;
    CAcctBalanceUpdateMsg balance;
    struct Case { const char* what; CBaseMsg* msg; };
    const Case cases[] = {{"account request", &rqst}, {"account reply", &rply}, {"list request", &listRqst},
                          {"list reply", &listRply}, {"balance update", &balance}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Null stands for no received frame. The decoders report success and leave the messages
        // empty instead of failing.
        EXPECT_TRUE(c.msg->QelDecode(nullptr));
    }
    EXPECT_EQ(rply.AcctItems.GetCount(), 0);
    EXPECT_TRUE(balance.Acct.IsEmpty());
}
