#include "FrontEnd/Messages/FirmListMsgs.h"

#include "ClassFields.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

auto Members(const CRnfItem& x)
{
    return std::tie(x.Sym, x.Code, x.Change, x.PctChange, x.Last, x.Close, x.Open, x.TodayClose, x.Bid, x.Ask, x.Vol,
                    x.Primary, x.PrevVol, x.AvgVol30, x.ExtSessionVol, x.LowPrice, x.HighPrice, x.TradeCnt, x.Text2,
                    x.Int1, x.Int2, x.Int3, x.Price1, x.Price2, x.Price3, x.Int4, x.Int5, x.Int6, x.Int7);
}

CRnfItem* FilledRnf(int seed)
{
    auto* x = new CRnfItem;
    x->Sym = seed ? "MSFT" : "IBM";
    x->Code = seed; // 0 is not the default 126, so it travels
    x->Change = -1.25;
    x->PctChange = 2.5;
    x->Last = 100.75 + seed;
    x->Close = 99.5;
    x->Open = 98.25;
    x->TodayClose = 101;
    x->Bid = 100.5;
    x->Ask = 101.5;
    x->Vol = 1000000;
    x->Primary = "Q";
    x->PrevVol = 900000;
    x->AvgVol30 = 950000;
    x->ExtSessionVol = 1234;
    x->LowPrice = 97.75;
    x->HighPrice = 102.25;
    x->TradeCnt = 4321;
    x->Text2 = "t2";
    x->Int1 = -1;
    x->Int2 = 2;
    x->Int3 = 3;
    x->Price1 = 0.5;
    x->Price2 = 0.75;
    x->Price3 = 1.25;
    x->Int4 = 4;
    x->Int5 = 5;
    x->Int6 = 6;
    x->Int7 = 0x7FFFFFFF;
    return x;
}

CMsgCodecEntry RnfRplyCodec()
{
    CMsgCodecEntry e = TableCodec<CRnfRplyMsg>("CRnfRplyMsg", true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CRnfRplyMsg&>(base);
        FillFields(m);
        m.PriceDisplay = 12; // hundredths carry every price of the items
        m.AddRnfItem(FilledRnf(0));
        m.AddRnfItem(FilledRnf(1));
    };
    e.equal = [](const CBaseMsg& a0, const CBaseMsg& b0, std::string* diff) {
        const auto& a = static_cast<const CRnfRplyMsg&>(a0);
        const auto& b = static_cast<const CRnfRplyMsg&>(b0);
        if (!FieldsEqual(CRnfRplyMsg::Fields(), a, b, diff))
            return false;
        if (a.GetRnfItemCount() != b.GetRnfItemCount()) {
            *diff = "item count";
            return false;
        }
        for (int i = 0; i < a.GetRnfItemCount(); ++i)
            if (Members(*a.RnfItems.At(i)) != Members(*b.RnfItems.At(i))) {
                *diff = "item " + std::to_string(i);
                return false;
            }
        return true;
    };
    return e;
}

CMsgCodecEntry InterestRateRqstCodec()
{
    CMsgCodecEntry e;
    e.name = "CInterestRateRqstMsg";
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CInterestRateRqstMsg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CInterestRateRqstMsg(r)); };
    e.fill = [](CBaseMsg&) {};
    e.equal = [](const CBaseMsg&, const CBaseMsg&, std::string*) { return true; };
    e.encode = [](CBaseMsg& m, CStringA& f) { return m.QelEncode(f); };
    return e;
}

const bool registered = RegisterMsgCodec(TableCodec<CHtbMaintRqstMsg>("CHtbMaintRqstMsg")) &&
                        RegisterMsgCodec(TableCodec<CHtbMaintRplyMsg>("CHtbMaintRplyMsg")) &&
                        RegisterMsgCodec(TableCodec<CRnfRqstMsg>("CRnfRqstMsg")) && RegisterMsgCodec(RnfRplyCodec()) &&
                        RegisterMsgCodec(InterestRateRqstCodec()) &&
                        RegisterMsgCodec(TableCodec<CInterestRateRplyMsg>("CInterestRateRplyMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CInterestRateMaintRqstMsg>("CInterestRateMaintRqstMsg", true)) &&
                        RegisterMsgCodec(TableCodec<CInterestRateMaintRplyMsg>("CInterestRateMaintRplyMsg"));

std::string Record(const CRnfItem& item, int priceDisplay = 14)
{
    std::string out;
    EXPECT_GT(item.QelEncode(out, priceDisplay), 0);
    return out;
}

} // namespace

TEST(HtbMaintMsgs, Bodies)
{
    ASSERT_TRUE(registered);
    CHtbMaintRplyMsg m;
    m.Action = 'L';
    m.ListNames = {"A", "B"};
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "");
    EXPECT_EQ(ClassFields(frame), "146=L~529=A~529=B~");

    CHtbMaintRqstMsg r;
    r.Action = 'I';
    r.Station = "T1";
    r.ListName = "HTB";
    r.Sym = "XYZ";
    r.PosLmt = 500;
    r.LocateBroker = "LB";
    ASSERT_TRUE(r.QelEncode(frame));
    EXPECT_EQ(r.Object, "");
    EXPECT_EQ(ClassFields(frame), "146=I~34=T1~529=HTB~29=XYZ~392=500~444=LB~");
}

TEST(RnfItem, RecordBytes)
{
    CRnfItem sym;
    sym.Sym = "AB";
    EXPECT_EQ(HexOf(Record(sym)), HexOf(ByteString({10, 0, 4, 1, 0, 0, 0, 2, 65, 66})));
    EXPECT_EQ(HexOf(Record(CRnfItem())), HexOf(ByteString({7, 0, 4, 0, 0, 0, 0})));
    CRnfItem last;
    last.Last = 1.5;
    last.Int7 = 1;
    // Bits 4 and 28; the price in hundredths.
    EXPECT_EQ(HexOf(Record(last, 12)), HexOf(ByteString({15, 0, 4, 0x10, 0, 0, 0x10, 150, 0, 0, 0, 1, 0, 0, 0})));
}

TEST(RnfRply, Bodies)
{
    CRnfRplyMsg empty;
    empty.Compressed = false;
    CStringA frame;
    ASSERT_TRUE(empty.QelEncode(frame));
    EXPECT_EQ(ClassFields(frame), "25=0~");

    CRnfRplyMsg m;
    m.Compressed = false;
    m.PriceDisplay = 12;
    CRnfItem* a = FilledRnf(0);
    CRnfItem* b = FilledRnf(1);
    const std::string records = Record(*a, 12) + Record(*b, 12);
    m.AddRnfItem(a);
    m.AddRnfItem(b);
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(HexOf(ClassFields(frame)), HexOf("253=12~25=2~" + records));

    auto r = Receive<CRnfRplyMsg>(frame.Std());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->GetRnfItemCount(), 2);
    EXPECT_TRUE(Members(*r->RnfItems.At(1)) == Members(*b));
}

TEST(RnfRply, PriceDisplayAfterTheRecordsDoesNotPriceThem)
{
    CRnfItem item;
    item.Last = 1.5;
    const std::string record = Record(item, 14);
    auto r = Receive<CRnfRplyMsg>(TextFrame(MsgTypes::RnfRplyMsg, "12=1~25=1~" + record + "253=12~"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->GetRnfItemCount(), 1);
    EXPECT_DOUBLE_EQ(r->RnfItems.At(0)->Last, 1.5);
    EXPECT_EQ(r->PriceDisplay, 14);
    // Without a 25 the body is read to its end.
    auto noCount = Receive<CRnfRplyMsg>(TextFrame(MsgTypes::RnfRplyMsg, "12=1~29=X~253=12~"));
    ASSERT_TRUE(noCount);
    EXPECT_EQ(noCount->Sym, "X");
    EXPECT_EQ(noCount->PriceDisplay, 12);
}

TEST(RnfRply, HostileRecordsFail)
{
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"more records than bytes", "12=1~25=1000~" + ByteString({7, 0, 4, 0, 0, 0, 0})},
        {"a negative count", "12=1~25=-1~"},
        {"record longer than the body", "12=1~25=1~" + ByteString({50, 0, 4, 1, 0, 0, 0, 2, 65, 66})},
        {"record shorter than its mask", "12=1~25=1~" + ByteString({5, 0, 4, 0, 0, 0, 0})},
        {"text past the record", "12=1~25=1~" + ByteString({10, 0, 4, 1, 0, 0, 0, 9, 65, 66})},
        {"price past the record", "12=1~25=1~" + ByteString({9, 0, 4, 4, 0, 0, 0, 1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Receive<CRnfRplyMsg>(TextFrame(MsgTypes::RnfRplyMsg, c.body)));
    }
}

TEST(RnfRply, WalksBothWays)
{
    CRnfRplyMsg m;
    EXPECT_EQ(m.GetFirstRnfItem(), nullptr);
    EXPECT_EQ(m.GetLastRnfItem(), nullptr);
    CRnfItem* items[3] = {new CRnfItem, new CRnfItem, new CRnfItem};
    for (CRnfItem* item : items)
        m.AddRnfItem(item);
    EXPECT_EQ(m.GetLastRnfItem(), items[2]);
    EXPECT_EQ(m.GetPrevRnfItem(), items[1]);
    EXPECT_EQ(m.GetPrevRnfItem(), items[0]);
    EXPECT_EQ(m.GetPrevRnfItem(), nullptr);
    EXPECT_EQ(m.GetFirstRnfItem(), items[0]);
    EXPECT_EQ(m.GetNextRnfItem(), items[1]);
    EXPECT_EQ(m.GetNextRnfItem(), items[2]);
    EXPECT_EQ(m.GetNextRnfItem(), nullptr);
}

TEST(RnfRqst, Object)
{
    CRnfRqstMsg m;
    EXPECT_EQ(m.Object, "-RNF-");
    m.Object = "";
    m.Sym = "S";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(m.Object, "-RNF-");
    EXPECT_EQ(ClassFields(frame), "29=S~");
}

TEST(InterestRates, ItemsAndRequests)
{
    CInterestRateItem item;
    item.Date = "D1";
    item.Rate = 4.5;
    CStringA text;
    EXPECT_EQ(item.QelEncode(text), 18);
    EXPECT_EQ(text, "106=D1~165=4.5000~");

    CInterestRateRqstMsg rqst;
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(rqst.Object, "-INTEREST-RATE-");
    EXPECT_EQ(ClassFields(frame), "");

    CInterestRateMaintRqstMsg none;
    ASSERT_TRUE(none.QelEncode(frame));
    EXPECT_EQ(none.Object, "-INTEREST-RATE-");
    EXPECT_FALSE(none.Compressed); // nothing to compress: sent without a body
    EXPECT_EQ(ClassFields(frame), "");

    CInterestRateMaintRqstMsg two;
    for (double rate : {4.5, 0.125}) {
        auto* i = new CInterestRateItem;
        i->Date = "D";
        i->Rate = rate;
        two.InterestRateItems.Add(i);
    }
    ASSERT_TRUE(two.QelEncode(frame));
    EXPECT_TRUE(two.Compressed);
    EXPECT_EQ(two.OrigBodyLen, static_cast<int>(std::string("25=34~106=D~165=4.5000~26=34~25=34~106=D~165=0.1250~26=34~").size()));
    auto back = Receive<CInterestRateMaintRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->InterestRateItems.GetCount(), 2);
    EXPECT_DOUBLE_EQ(back->InterestRateItems.At(1)->Rate, 0.125);

    // Any list kind starts an entry.
    auto rply = Receive<CInterestRateRplyMsg>(TextFrame(MsgTypes::InterestRateRplyMsg, "12=1~25=9~106=D2~26=9~"));
    ASSERT_TRUE(rply);
    ASSERT_EQ(rply->InterestRateItems.GetCount(), 1);
    EXPECT_EQ(rply->InterestRateItems.At(0)->Date, "D2");
}
