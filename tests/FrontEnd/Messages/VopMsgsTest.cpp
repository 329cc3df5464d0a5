/*
 * Checks the VOP news messages: list request and reply, maintenance request and reply, and the
 * part item on its own. The list reply nests two levels, entries between 25=41 and 26=41 and parts
 * between 25=42 and 26=42 inside them, while the maintenance request holds parts directly. Most
 * tests encode a message, compare the text behind the 16-character header and decode it again.
 */
#include "FrontEnd/Messages/VopMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

const bool registered = RegisterMsgCodec(TableCodec<CVopNewsListRqstMsg>("CVopNewsListRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CVopNewsListRplyMsg>("CVopNewsListRplyMsg")) &&
                        RegisterMsgCodec(TableCodec<CVopNewsMaintRqstMsg>("CVopNewsMaintRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CVopNewsMaintRplyMsg>("CVopNewsMaintRplyMsg"));

// Returns a raw pointer that each caller hands straight to AddVopPartItem; no test deletes it.
CVopPartItem* Part(const char* acct, int qty, double dollar)
{
    auto* p = new CVopPartItem;
    p->Acct = acct;
    p->Qty = qty;
    p->Dollar = dollar;
    return p;
}

} // namespace

TEST(VopNewsListRqstMsg, AddressedToTheVopService)
{
    ASSERT_TRUE(registered);
    CVopNewsListRqstMsg m;
    m.Station = "S1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // The address -VOP- comes from the message class, as the test sets no Object.
    EXPECT_EQ(frame.Mid(16), "3=-VOP-~690=1~12=1~34=S1~");
    CVopNewsListRqstMsg copy(m);
    EXPECT_EQ(copy.Station, "S1");
}

TEST(VopNewsListRplyMsg, EntriesWithParts)
{
    CVopNewsListRplyMsg m;
    auto* entry = new CVopNewsItem;
    entry->NewsName = "N1";
    entry->AddVopPartItem(Part("A1", 100, 2500.5));
    m.AddVopNewsItem(entry);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~25=41~759=N1~25=42~54=A1~60=100~760=2500.5~26=42~26=41~");

    auto back = Receive<CVopNewsListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetVopNewsItemCount(), 1);
    const CVopNewsItem* e = back->GetFirstVopNewsItem();
    EXPECT_EQ(e->NewsName, "N1");
    ASSERT_EQ(e->GetVopPartItemCount(), 1);
    const CVopPartItem* p = e->GetFirstVopPartItem();
    EXPECT_EQ(p->Acct, "A1");
    EXPECT_EQ(p->Qty, 100);
    EXPECT_EQ(p->Dollar, 2500.5);
}

TEST(VopNewsListRplyMsg, OnlyTheirOwnListTypesStartEntriesAndParts)
{
    struct Case {
        const char* what;
        const char* body;
        int entries;
        int parts; // of the first entry
        const char* firstAcct;
    };
    // A 25 opens a level only with that level's own number, but a 26 closes with any number. In
    // the first row 54=X is passed over, so the first part is B. In the third, 26=7 ends the
    // entry, and the 25=42 behind it then stands in the reply, where it starts no part. In the
    // last, the end of the text closes part and entry alike.
    const Case cases[] = {
        {"25=7 inside an entry starts no part", "34=S~25=41~759=N1~25=7~54=X~25=42~54=B~26=42~26=41~", 1, 1, "B"},
        {"25=7 in the reply starts no entry", "25=7~759=Z~25=41~759=N1~26=41~", 1, 0, nullptr},
        {"the first 26 of any type ends the entry", "25=41~759=N1~25=7~26=7~25=42~54=C~26=42~", 1, 0, nullptr},
        {"an entry without its 26 ends with the text", "25=41~759=N1~25=42~54=D~", 1, 1, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto back = Receive<CVopNewsListRplyMsg>(TextFrame(MsgTypes::VopNewsListRplyMsg, std::string("12=1~") + c.body));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->GetVopNewsItemCount(), c.entries);
        const CVopNewsItem* e = back->GetFirstVopNewsItem();
        EXPECT_EQ(e->NewsName, "N1");
        ASSERT_EQ(e->GetVopPartItemCount(), c.parts);
        // Rows without parts give nullptr, which skips the look at a first part that does not
        // exist.
        if (c.firstAcct) {
            EXPECT_EQ(e->GetFirstVopPartItem()->Acct, c.firstAcct);
        }
    }

    // A malformed field in a part fails the part, its entry and the reply.
    EXPECT_FALSE(Receive<CVopNewsListRplyMsg>(
        TextFrame(MsgTypes::VopNewsListRplyMsg, "12=1~25=41~759=N1~25=42~60=~26=42~26=41~")));
}

TEST(VopNewsMaintRqstMsg, ActionNameAndParts)
{
    CVopNewsMaintRqstMsg m;
    m.Action = 'A';
    m.NewsName = "N1";
    m.AddVopPartItem(Part("A1", 5, 0));
    m.AddVopPartItem(Part("A2", 0, 1.5));
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Zero amounts are left out, so the first part has no 760 and the second no 60. Each part
    // still gets its own 25 and 26.
    EXPECT_EQ(frame.Mid(16), "3=-VOP-~690=1~12=1~146=A~759=N1~25=42~54=A1~60=5~26=42~25=42~54=A2~760=1.5~26=42~");

    auto back = Receive<CVopNewsMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Action, 'A');
    ASSERT_EQ(back->GetVopPartItemCount(), 2);
    EXPECT_EQ(back->GetFirstVopPartItem()->Qty, 5);
    // GetNextVopPartItem goes on from the part that GetFirstVopPartItem returned, so the two calls
    // must come in this order.
    EXPECT_EQ(back->GetNextVopPartItem()->Dollar, 1.5);
    back->Clear();
    EXPECT_EQ(back->Action, 0);
    EXPECT_TRUE(back->NewsName.IsEmpty());
    EXPECT_EQ(back->GetVopPartItemCount(), 0);
}

TEST(VopNewsMaintRplyMsg, ResultZeroIsNotSent)
{
    CVopNewsMaintRplyMsg m;
    m.NewsName = "N1";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~759=N1~");
    auto back = Receive<CVopNewsMaintRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NewsName, "N1");
    // The 0 is the value Result has without its field, since the frame carries none.
    EXPECT_EQ(back->Result, 0);
}

TEST(VopPartItem, OwnCodec)
{
    CVopPartItem p;
    p.Acct = "A1";
    p.OptQty = 3;
    p.OptDollar = 0.25;
    CStringA text;
    // 6 + 6 + 9 = 21 characters; as with the trade item, the closing 26 field is not part of what
    // is written.
    EXPECT_EQ(p.QelEncode(text), 21);
    EXPECT_EQ(text, "54=A1~763=3~764=0.25~");
    text += "26=42~54=next~";
    CVopPartItem back;
    // 21 plus the 6 of "26=42~" is 27. The 54=next behind it is not read, so Acct is still A1 in
    // the copy below.
    EXPECT_EQ(back.QelDecode(text.GetString()), 27); // through the 26 field
    EXPECT_EQ(back.OptDollar, 0.25);
    CVopPartItem copy(back);
    EXPECT_EQ(copy.Acct, "A1");
    // An empty value in a number field is malformed and fails the whole part, even though the 26
    // field follows.
    EXPECT_EQ(CVopPartItem().QelDecode("54=A1~60=~26=42~"), -1);
}
