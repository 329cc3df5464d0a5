/*
 * Encodes account maintenance requests and replies, decodes hand-written or encoded frames, and
 * compares the tags, masks, flags and nested items that result. The codecs are registered while
 * the static `registered` is initialised, before a test body runs. Expected text for requests
 * comes from PlainBody, which drops everything up to the class fields, while Frame does the
 * reverse and puts the fixed start in front of them. PlainBody also changes the message it is
 * given, so the order of checks within a test matters.
 */
#include "FrontEnd/Messages/AcctMaintMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CAcctMaintRqstMsg>("CAcctMaintRqstMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CAcctMaintRplyMsg>("CAcctMaintRplyMsg"));

// The class fields of an uncompressed request, behind "12=1~".
std::string PlainBody(CAcctMaintRqstMsg& m)
{
    // The caller's message stays uncompressed afterwards, so a test that wants a compressed frame
    // next has to set Compressed again.
    m.Compressed = false;
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    const std::string f = frame.Std();
    // The 5 is the length of "12=1~": a body of "690=1~12=1~146=C~" comes back as "146=C~".
    return f.substr(f.find("12=1~") + 5);
}

std::string Frame(const std::string& fields)
{
    return TextFrame(MsgTypes::AcctMaintRqstMsg, "690=1~12=1~" + fields);
}

} // namespace

TEST(AcctMaintRqstMsg, WritesEveryFieldInWireOrder)
{
    ASSERT_TRUE(registered);
    const std::vector<int> wire = {
        399, 146, 54,  111, 32,  204, 290, 160, 200, 67,  164, 84,  626, 180, 301, 339, 165, 166, 167, 168, 169,
        170, 493, 494, 495, 496, 497, 498, 242, 245, 291, 292, 293, 321, 687, 322, 193, 85,  86,  87,  341, 342,
        343, 344, 345, 363, 308, 50,  393, 397, 646, 398, 400, 401, 402, 434, 446, 447, 448, 425, 648, 449, 649,
        489, 520, 577, 586, 587, 588, 650, 589, 603, 604, 610, 647, 627, 488, 628, 629, 630, 631, 632, 633, 645,
        658, 94,  693, 694, 737, 758, 774, 775, 782, 784, 786, 787, 788, 789, 790, 791, 798, 539, 776, 777, 540,
        778, 779, 541, 780, 781, 296, 720, 299, 302, 403, 442, 536, 535, 538, 537, 721, 725, 722, 726, 723, 727,
        724, 728,
    };
    CAcctMaintRqstMsg m;
    FillFields(m);
    // Nested items would add their own tags between 25 and 26, and the expected list holds just
    // the request's own fields.
    m.RoutingItems.RemoveAll();
    m.RiskItems.RemoveAll();
    m.MarginTierItems.RemoveAll();
    EXPECT_EQ(TagsOf(PlainBody(m)), wire);
}

TEST(AcctMaintRqstMsg, NewRequestSendsTheDefaultMasks)
{
    CAcctMaintRqstMsg m;
    m.Acct = "A1";
    m.Action = 'C';
    // The masks travel as signed decimals: 296=-1 is 0xFFFFFFFF, 302=2147483647 is 0x7FFFFFFF and
    // 537=8388607 is 0x7FFFFF.
    const std::string defaults = "146=C~54=A1~296=-1~720=31~302=2147483647~442=2147483647~535=2147483647~537=8388607~";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "-ALLACCTS-");
    EXPECT_EQ(frame.Find("146=C"), -1); // sent compressed
    auto back = Receive<CAcctMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Compressed);
    EXPECT_EQ(back->MsgVersion, 502);
    EXPECT_EQ(back->FieldMask, 0xFFFFFFFFu);
    EXPECT_EQ(back->Flags4Mask, 0x7FFFFFu);
    // This has to follow the checks on the compressed frame, because PlainBody switches
    // compression off in m.
    EXPECT_EQ(PlainBody(m), defaults);

    // Masks of 0: the five always sent still are, the others are not.
    m.FieldMask = m.FieldMask2 = m.FlagsMask = m.Flags2Mask = m.Flags3Mask = m.Flags4Mask = 0;
    EXPECT_EQ(PlainBody(m), "146=C~54=A1~296=0~302=0~442=0~535=0~537=0~");

    // Short-sale enforcement 3 sets bit 0 of Flags, in the request too.
    m.ShortSaleEnforcement = 3;
    // 4 is binary 100; with bit 0 added it becomes 101, hence 299=5~ in the body.
    m.Flags = 4;
    EXPECT_NE(PlainBody(m).find("180=3~"), std::string::npos);
    EXPECT_NE(PlainBody(m).find("299=5~"), std::string::npos);
    // Encoding stores the merged value in the message itself, and encoding again leaves it at 5.
    EXPECT_EQ(m.Flags, 5);
}

TEST(AcctMaintRqstMsg, ReadsWhatAReceivedFrameCarries)
{
    // Only the masks in the frame are set; bit 31 survives signed and
    // unsigned text alike.
    auto one = Receive<CAcctMaintRqstMsg>(Frame("302=6~"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->FlagsMask, 6u);
    // A new request starts with non-zero masks, a received one with 0, so a mask the sender left
    // out selects nothing.
    for (unsigned mask : {one->FieldMask, one->FieldMask2, one->Flags2Mask, one->Flags3Mask, one->Flags4Mask,
                          one->Flags5Mask, one->Flags6Mask, one->Flags7Mask, one->Flags8Mask})
        EXPECT_EQ(mask, 0u);
    auto wide = Receive<CAcctMaintRqstMsg>(Frame("296=-1~725=2147483648~728=4294967295~"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->FieldMask, 0xFFFFFFFFu);
    EXPECT_EQ(wide->Flags5Mask, 0x80000000u);
    EXPECT_EQ(wide->Flags8Mask, 0xFFFFFFFFu);

    // Every flag of the request is true when present, whatever its value.
    auto flags = Receive<CAcctMaintRqstMsg>(Frame("193=0~393=N~170=0~242=x~291=0~"));
    ASSERT_TRUE(flags);
    // CAcctItem reads two of these tags more strictly: there 170 and 242 are true for the value 1,
    // and 170=Y is false.
    EXPECT_TRUE(flags->NoRouting);
    EXPECT_TRUE(flags->NoRisk);
    EXPECT_TRUE(flags->PassThru);
    EXPECT_TRUE(flags->CarryOverPosition);
    EXPECT_TRUE(flags->HardToBorrow);
}

TEST(AcctMaintRqstMsg, ItemListsByTheirListKind)
{
    CAcctMaintRqstMsg m;
    m.Acct = "A1";
    m.RoutingItems.Add(new CRoutingItem("D1"));
    m.RoutingItems.Add(new CRoutingItem("D2", nullptr, 'O'));
    auto* tier = new CMarginTierItem;
    tier->Side = 'B';
    m.MarginTierItems.Add(tier);
    // Cutting at the first "25=" drops the account and the masks. Kind 23 wraps a routing item and
    // 38 a margin tier, with the same kind in the opening 25 and the closing 26.
    EXPECT_EQ(PlainBody(m).substr(PlainBody(m).find("25=")),
              "25=23~68=D1~26=23~25=23~68=D2~308=O~26=23~25=38~58=B~26=38~");

    // PlainBody left the message uncompressed; this sends the same items through the compressed
    // block.
    m.Compressed = true;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    auto back = Receive<CAcctMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->RoutingItems.GetCount(), 2);
    EXPECT_EQ(back->RoutingItems.At(0)->Dest, "D1");
    EXPECT_EQ(back->RoutingItems.At(1)->Dest, "D2");
    EXPECT_EQ(back->RiskItems.GetCount(), 0);
    ASSERT_EQ(back->MarginTierItems.GetCount(), 1);
    EXPECT_EQ(back->MarginTierItems.At(0)->Side, 'B');

    // A list kind the request does not hold opens nothing.
    auto other = Receive<CAcctMaintRqstMsg>(Frame("25=99~54=X~26=99~25=31~54=R1~26=31~"));
    ASSERT_TRUE(other);
    // With 25=99 ignored, 54=X falls to the request's own Acct, while 54=R1 inside kind 31 goes to
    // the risk item and leaves X in place.
    EXPECT_EQ(other->Acct, "X");
    ASSERT_EQ(other->RiskItems.GetCount(), 1);
    EXPECT_EQ(other->RiskItems.At(0)->Acct, "R1");
    // A malformed field inside an item fails the request.
    EXPECT_FALSE(Receive<CAcctMaintRqstMsg>(Frame("25=23~68=D1~=~26=23~")));
}

TEST(AcctMaintRplyMsg, ClearKeepsTheRequestId)
{
    auto back = Receive<CAcctMaintRplyMsg>(
        TextFrame(MsgTypes::AcctMaintRplyMsg, "690=1~12=1~399=R7~146=A~54=A1~94=Account added~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RqstId, "R7");
    EXPECT_EQ(back->Text, "Account added");
    CAcctMaintRplyMsg copy(*back);
    copy.Clear();
    EXPECT_EQ(copy.RqstId, "R7");
    EXPECT_EQ(copy.Action, 0);
    EXPECT_TRUE(copy.Acct.IsEmpty());
    EXPECT_TRUE(copy.Text.IsEmpty());
    CStringA frame;
    ASSERT_TRUE(copy.QelEncode(frame));
    // Mid(16) skips the 16-character header. Of the class fields just 399 is left, so a cleared
    // reply can still be matched to its request.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~399=R7~");
}
