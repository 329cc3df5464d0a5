// Compressed bodies of the administrative messages whose stated length
// (tag 267) does not match what the block inflates to.
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/TradePointMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// The frame with its stated body length (the ten digits of "267=" right
// behind the header) moved by `delta`.
std::string WithStatedLength(const CStringA& frame, int delta)
{
    std::string s = frame.Std();
    // The 4 skips "267=", so `at` is the first of the ten digits; the check below makes sure that
    // tag really stands there before digits are overwritten.
    const std::size_t at = CBaseMsg::HeaderLen + 4;
    EXPECT_EQ(s.substr(CBaseMsg::HeaderLen, 4), "267=");
    char digits[16];
    // Padding to ten digits keeps the frame the same size, so the length in its header still
    // holds: 0000000120 moved by 5 becomes 0000000125. stoi reads base ten, so leading zeros do
    // not make the number octal.
    std::snprintf(digits, sizeof digits, "%010d", std::stoi(s.substr(at, 10)) + delta);
    s.replace(at, 10, digits);
    return s;
}

// The message type is hidden behind the two functions, so one loop can run the same checks on
// message classes that have different item lists.
struct Case {
    const char* what;
    // Builds a compressed message with two entries, encodes it and returns
    // the frame.
    std::function<CStringA()> build;
    // Decodes a received frame; the count of entries read, -1 when the
    // decode failed.
    std::function<int(const std::string&)> entries;
};

// T has to be named by the caller, while Count is deduced from the lambda. The lambda is captured
// by value because the returned function outlives this call. A failed decode gives -1, which keeps
// it apart from a message that was read but holds 0 entries.
template <class T, class Count> std::function<int(const std::string&)> Entries(Count count)
{
    return [count](const std::string& frame) {
        auto m = Receive<T>(frame);
        return m ? count(*m) : -1;
    };
}

// A new message is made on each call, so nothing is left over from an earlier encoding. Compressed
// is set after `fill`, which therefore cannot switch it off.
template <class T, class Fill> std::function<CStringA()> Build(Fill fill)
{
    return [fill] {
        T m;
        fill(m);
        m.Compressed = true;
        CStringA frame;
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which does not
        // compile in a lambda that returns a CStringA.
        EXPECT_TRUE(m.QelEncode(frame));
        return frame;
    };
}

} // namespace

TEST(AdminCompression, ABodyShortOfItsStatedLengthIsReadAsFarAsItGoes)
{
    // Two entries in each case let a decode that stops early show up: losing the second gives 1,
    // losing both gives 0, and neither equals the expected 2.
    const Case cases[] = {
        {"account reply",
         Build<CAcctRplyMsg>([](CAcctRplyMsg& m) {
             for (const char* a : {"A1", "A2"}) {
                 auto* item = new CAcctItem;
                 item->Acct = a;
                 m.AcctItems.Add(item);
             }
         }),
         Entries<CAcctRplyMsg>([](const CAcctRplyMsg& m) { return m.GetAcctCount(); })},
        {"account list reply", Build<CAcctListRplyMsg>([](CAcctListRplyMsg& m) {
             // The list reply writes its records without end markers, so here the end of the
             // inflated text is what ends the second record.
             m.AddAcct("A1", "G1");
             m.AddAcct("A2", "G1");
         }),
         Entries<CAcctListRplyMsg>([](const CAcctListRplyMsg& m) { return m.GetAcctCount(); })},
        {"account maintenance", Build<CAcctMaintRqstMsg>([](CAcctMaintRqstMsg& m) {
             // The account is a field of the request itself and is not counted; the two routing
             // items are the entries.
             m.Acct = "A1";
             m.RoutingItems.Add(new CRoutingItem("D1"));
             m.RoutingItems.Add(new CRoutingItem("D2"));
         }),
         Entries<CAcctMaintRqstMsg>([](const CAcctMaintRqstMsg& m) { return m.RoutingItems.GetCount(); })},
        {"bullet routing table", Build<CBulletRoutingListRplyMsg>([](CBulletRoutingListRplyMsg& m) {
             for (int qty : {100, 200}) {
                 auto* item = new CBulletRoutingItem;
                 item->Qty = qty;
                 m.BulletRoutingItems.Add(item);
             }
         }),
         Entries<CBulletRoutingListRplyMsg>(
             [](const CBulletRoutingListRplyMsg& m) { return m.BulletRoutingItems.GetCount(); })},
        {"commission schedules", Build<CCommListRplyMsg>([](CCommListRplyMsg& m) {
             for (const char* n : {"C1", "C2"}) {
                 auto* item = new CCommItem;
                 item->CommName = n;
                 m.CommItems.Add(item);
             }
         }),
         Entries<CCommListRplyMsg>([](const CCommListRplyMsg& m) { return m.CommItems.GetCount(); })},
        {"station list", Build<CStationListRplyMsg>([](CStationListRplyMsg& m) {
             for (const char* s : {"T1", "T2"}) {
                 auto* item = new CStationItem;
                 item->Station = s;
                 m.AddStationItem(item);
             }
         }),
         Entries<CStationListRplyMsg>([](const CStationListRplyMsg& m) { return m.GetStationItemCount(); })},
        {"station configuration", Build<CStationConfigMsg>([](CStationConfigMsg& m) {
             // The station belongs to the message, not to the entries. The count covers the two
             // key and value pairs.
             m.Station = "T1";
             for (const char* k : {"A", "B"}) {
                 auto* item = new CStationConfigItem;
                 item->Key = k;
                 item->Value = "1";
                 m.AddStationConfigItem(item);
             }
         }),
         Entries<CStationConfigMsg>([](const CStationConfigMsg& m) { return m.GetStationConfigItemCount(); })},
        {"firm destinations", Build<CPropDestListRplyMsg>([](CPropDestListRplyMsg& m) {
             for (const char* d : {"D1", "D2"}) {
                 auto* item = new CPropDestItem;
                 item->Dest = d;
                 m.PropDestItems.Add(item);
             }
         }),
         Entries<CPropDestListRplyMsg>([](const CPropDestListRplyMsg& m) { return m.PropDestItems.GetCount(); })},
        {"margin tiers", Build<CMarginTierRplyMsg>([](CMarginTierRplyMsg& m) {
             m.Acct = "A1";
             for (char side : {'B', 'S'}) {
                 auto* item = new CMarginTierItem;
                 item->Side = side;
                 m.MarginTierItems.Add(item);
             }
         }),
         Entries<CMarginTierRplyMsg>([](const CMarginTierRplyMsg& m) { return m.MarginTierItems.GetCount(); })},
        {"mail list", Build<CMailListRplyMsg>([](CMailListRplyMsg& m) {
             m.Station = "T1";
             for (const char* t : {"hello", "again"}) {
                 auto* item = new CMailItem;
                 item->Text = t;
                 m.AddMailItem(item);
             }
         }),
         Entries<CMailListRplyMsg>([](const CMailListRplyMsg& m) { return m.GetMailItemCount(); })},
        {"interest rates", Build<CInterestRateRplyMsg>([](CInterestRateRplyMsg& m) {
             for (const char* d : {"D1", "D2"}) {
                 auto* item = new CInterestRateItem;
                 // "D1" and "D2" are mere labels in the date field. The checks look at the number
                 // of items and not at their content.
                 item->Date = d;
                 item->Rate = 4.5;
                 m.InterestRateItems.Add(item);
             }
         }),
         Entries<CInterestRateRplyMsg>([](const CInterestRateRplyMsg& m) { return m.InterestRateItems.GetCount(); })},
        {"interest rate change", Build<CInterestRateMaintRqstMsg>([](CInterestRateMaintRqstMsg& m) {
             for (const char* d : {"D1", "D2"}) {
                 auto* item = new CInterestRateItem;
                 item->Date = d;
                 m.InterestRateItems.Add(item);
             }
         }),
         Entries<CInterestRateMaintRqstMsg>(
             [](const CInterestRateMaintRqstMsg& m) { return m.InterestRateItems.GetCount(); })},
        {"risers and fallers", Build<CRnfRplyMsg>([](CRnfRplyMsg& m) {
             for (const char* sym : {"AB", "CD"}) {
                 auto* item = new CRnfItem;
                 item->Sym = sym;
                 item->Last = 12.5;
                 m.AddRnfItem(item);
             }
         }),
         Entries<CRnfRplyMsg>([](const CRnfRplyMsg& m) { return m.GetRnfItemCount(); })},
        {"trade points", Build<CSorlListRplyMsg>([](CSorlListRplyMsg& m) {
             for (int id : {7, 8}) {
                 // Both items share the symbol and differ in Id, and both still count as separate
                 // entries.
                 auto* item = new CSorlItem;
                 item->Sym = "AB";
                 item->Id = id;
                 m.AddItem(item);
             }
         }),
         Entries<CSorlListRplyMsg>([](const CSorlListRplyMsg& m) { return m.SorlItems.GetCount(); })},
        // The update has no items: its symbol and comment stand for the two.
        {"trade point update", Build<CSorlUpdateMsg>([](CSorlUpdateMsg& m) {
             m.Action = 'C';
             m.Sym = "AB";
             m.Comment = "near the high";
         }),
         Entries<CSorlUpdateMsg>([](const CSorlUpdateMsg& m) {
             // Each bool adds 1, so the sum is 2 when both fields arrive whole. A comment cut
             // short would leave 1 and fail the same comparison the item lists use.
             return int(m.Sym == "AB") + int(m.Comment == "near the high");
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Encoded once per case; the decodes below all start from this one frame.
        const CStringA frame = c.build();
        // The untouched frame is read first. If this fails, the fault lies in the build or the
        // plain round trip and not in the altered length.
        EXPECT_EQ(c.entries(frame.Std()), 2);
        // A sender that states more than it packed: what the block holds is
        // read, however far the stated length overshoots (past what the block
        // could ever inflate to, past the largest body announced).
        for (int over : {5, 1000000, 100000000}) {
            SCOPED_TRACE(over);
            // WithStatedLength works on a copy, so the overshoots do not add up: each is measured
            // from the true length. The largest still fits both an int and the ten digits.
            EXPECT_EQ(c.entries(WithStatedLength(frame, over)), 2);
        }
        // One that states less still fails: the block overruns its buffer.
        EXPECT_EQ(c.entries(WithStatedLength(frame, -1)), -1);
    }
}
