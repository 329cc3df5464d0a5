/*
 * Checks the chart request and reply messages, and the binary bar records a reply carries behind
 * its text fields. Two codec entries are registered during static setup, each with its own fill
 * and equal step, because the symbol and the bars need more than the field table gives. The tests
 * compare encoded frames and records with exact text and bytes, then feed hand-built frames to the
 * receiving side. Prices in a record are scaled by PriceDisplay, so the reader must know it before
 * the first bar.
 */
#include "FrontEnd/Messages/ChartMsgs.h"

#include "FrontEnd/Manager/protocol/Price.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Prices are compared with == and no tolerance, so a bar used in a round trip needs prices that
// survive encoding at the PriceDisplay in use.
bool SameBar(const CChartItem& a, const CChartItem& b)
{
    return a.HighPrice == b.HighPrice && a.LowPrice == b.LowPrice && a.OpenPrice == b.OpenPrice &&
           a.ClosePrice == b.ClosePrice && a.Volume == b.Volume && a.DateTime == b.DateTime && a.Extra == b.Extra &&
           a.ExtraText == b.ExtraText;
}

// Prices come in the order high, low, open, close; swapping two of them still compiles. The bar is
// on the heap, and the caller hands it to a message or holds it in a smart pointer.
CChartItem* Bar(double high, double low, double open, double close, int volume, const char* when, int extra,
                const char* text)
{
    auto* bar = new CChartItem;
    bar->HighPrice = high;
    bar->LowPrice = low;
    bar->OpenPrice = open;
    bar->ClosePrice = close;
    bar->Volume = volume;
    bar->DateTime = when;
    bar->Extra = extra;
    bar->ExtraText = text;
    return bar;
}

// Sym needs its own fill and compare step, as sending can change it: a bare "MSFT" with exchange Q
// goes out as "MSFT@Q" and is read back that way, which would count as a difference.
CMsgCodecEntry ChartRqstCodec()
{
    CMsgCodecEntry e = TableCodec<CChartRqstMsg>("CChartRqstMsg");
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CChartRqstMsg&>(base);
        FillFields(m);
        m.Sym = "IBM@N"; // a symbol with its exchange reads back as it was sent
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const CChartRqstMsg&>(a);
        const auto& y = static_cast<const CChartRqstMsg&>(b);
        if (!FieldsEqual(CChartRqstMsg::Fields(), x, y, diff))
            return false;
        if (x.Sym != y.Sym) {
            *diff = "Sym: " + x.Sym.Std() + " vs " + y.Sym.Std();
            return false;
        }
        return true;
    };
    return e;
}

CMsgCodecEntry ChartRplyCodec()
{
    CMsgCodecEntry e = TableCodec<CChartRplyMsg>("CChartRplyMsg", true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CChartRplyMsg&>(base);
        FillFields(m);
        // Differs from the default 14, at which tag 253 is left out, so the round trip has to
        // carry the value for the bar prices to come back right.
        m.PriceDisplay = 12;
        m.AddChartItem(Bar(10.25, 9.5, 9.75, 10, 1000, "202401150930", 7, "first"));
        m.AddChartItem(Bar(-1.5, 0, 0, 3.01, 0, "0931", -3, ""));
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const CChartRplyMsg&>(a);
        const auto& y = static_cast<const CChartRplyMsg&>(b);
        if (!FieldsEqual(CChartRplyMsg::Fields(), x, y, diff))
            return false;
        // The counts must match before the loop, which indexes both lists by the count of x.
        if (x.GetChartItemCount() != y.GetChartItemCount()) {
            *diff = "bar counts differ";
            return false;
        }
        for (int i = 0; i < x.GetChartItemCount(); ++i) {
            if (!SameBar(*x.Items.At(i), *y.Items.At(i))) {
                *diff = "bar " + std::to_string(i) + " differs";
                return false;
            }
        }
        return true;
    };
    return e;
}

// Runs before main. The && stops at the first refusal, so false can also mean that the reply codec
// was never offered.
const bool registered = RegisterMsgCodec(ChartRqstCodec()) && RegisterMsgCodec(ChartRplyCodec());

std::string Record(const CChartItem& bar, int priceDisplay)
{
    std::string out;
    EXPECT_GT(bar.QelEncode(out, priceDisplay), 0);
    return out;
}

} // namespace

TEST(ChartRqstMsg, SymbolTravelsWithItsExchange)
{
    ASSERT_TRUE(registered);
    struct Case {
        const char* what;
        const char* sym;
        char exch;
        int minItems;
        const char* body; // behind "12=1~"; null: the encode is refused
    };
    // Sym gets "@" and Exch appended unless it already holds an "@". When it holds none, an Exch
    // of 0 leaves nothing to append and "~" would close the field early, so both are refused.
    const Case cases[] = {
        {"exchange appended", "MSFT", 'Q', 100, "29=MSFT@Q~36=Q~238=100~"},
        {"a symbol with @ goes unchanged", "IBM@N", 'N', 100, "29=IBM@N~36=N~238=100~"},
        {"MinItems 0 is not sent", "IBM@N", 0, 0, "29=IBM@N~"},
        {"no exchange to append", "IBM", 0, 100, nullptr},
        {"an exchange that would end the field", "IBM", '~', 100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CChartRqstMsg m;
        m.Sym = c.sym;
        m.Exch = c.exch;
        m.MinItems = c.minItems;
        // Old content shows that a refused encode empties the frame instead of leaving earlier
        // text in it.
        CStringA frame("stale");
        if (!c.body) {
            EXPECT_FALSE(m.QelEncode(frame));
            EXPECT_TRUE(frame.IsEmpty());
            continue;
        }
        ASSERT_TRUE(m.QelEncode(frame));
        // Mid(16) skips the header: "1=" with six digits and "~" is 9 characters, "2=" with four
        // digits and "~" is 7.
        EXPECT_EQ(frame.Mid(16), CStringA("3=-CHARTS-~690=1~12=1~") + c.body);
    }

    // What the receiver reads: the symbol as it comes, MinItems 100 when not sent.
    auto back = Receive<CChartRqstMsg>(TextFrame(68, "3=-PRIMECHARTS-~12=1~29=MSFT@Q~36=Q~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Sym, "MSFT@Q");
    EXPECT_EQ(back->Exch, 'Q');
    // The frame had no 238. A sender leaves out a MinItems of 0 too, so 0 arrives as 100.
    EXPECT_EQ(back->MinItems, 100);
    EXPECT_EQ(back->Object, "-PRIMECHARTS-");
}

TEST(ChartRqstMsg, ChartWindowRequest)
{
    CChartRqstMsg m;
    m.Sym = "IBM@*";
    m.Exch = '*';
    m.RqstFields = 1;
    m.Duration = -1;
    m.EndTime = "20240115235959";
    m.Granularity = 3;
    m.Interval = 5;
    m.RqstType = '=';
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // RqstType '=' is sent as "127==~", so a reader has to split tag and value at the first "=".
    EXPECT_EQ(frame.Mid(16), "3=-CHARTS-~690=1~12=1~29=IBM@*~36=*~216=1~223=-1~218=20240115235959~221=3~222=5~"
                             "238=100~127==~");
    auto back = Receive<CChartRqstMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RqstType, '=');
    EXPECT_EQ(back->Duration, -1);
    EXPECT_EQ(back->EndTime, "20240115235959");

    // Another object set by the sender stays; Clear leaves it alone.
    m.Object = "-PRIMECHARTS-";
    m.Clear();
    EXPECT_EQ(m.Object, "-PRIMECHARTS-");
    EXPECT_EQ(m.MinItems, 100);
    CChartRqstMsg copy(m);
    EXPECT_EQ(copy.Object, "-PRIMECHARTS-");
}

TEST(ChartItem, RecordBytes)
{
    CChartItem closeAndVolume;
    closeAndVolume.ClosePrice = 10.25;
    closeAndVolume.Volume = 500;
    const std::int32_t close = EncodePrice(10.25, 14);
    ASSERT_EQ(close, 102500);
    // The length byte 0C counts itself, 12 bytes in all. 02 is the size of the mask, and 18 00 is
    // the mask with close (0x08) and volume (0x10). 102500 is 0x19064, stored low byte first as 64
    // 90 01 00, and 500 is F4 01 00 00. Fields left at their defaults have no bit and take no
    // bytes.
    EXPECT_EQ(HexOf(Record(closeAndVolume, 14)), "0C 02 18 00 64 90 01 00 F4 01 00 00");

    struct Case {
        const char* what;
        const char* dateTime;
        const char* bytes; // the record
        const char* readBack;
    };
    // Date and time are a count and then one byte for each pair of digits: "0930" becomes 02 09
    // 1E. The last pair is taken from the end of the text, so "20240115093000" stores 00 behind
    // the 09 and loses its 30 minutes, and "930" gives the pairs 93 and 30, which share the 3.
    const Case cases[] = {
        {"four digits", "0930", "07 02 20 00 02 09 1E", "0930"},
        {"twelve digits", "202401150930", "0B 02 20 00 06 14 18 01 0F 09 1E", "202401150930"},
        {"fourteen lose characters 11 and 12", "20240115093000", "0B 02 20 00 06 14 18 01 0F 09 00",
         "202401150900"},
        {"three characters: the first two and the last two", "930", "07 02 20 00 02 5D 1E", "9330"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CChartItem bar;
        bar.DateTime = c.dateTime;
        const std::string rec = Record(bar, 14);
        EXPECT_EQ(HexOf(rec), c.bytes);
        CChartItem back;
        const BYTE* p = reinterpret_cast<const BYTE*>(rec.data());
        EXPECT_EQ(back.QelDecode(p, p + rec.size(), 14), static_cast<int>(rec.size()));
        EXPECT_EQ(back.DateTime, c.readBack);
    }
}

TEST(ChartItem, LongestRecord)
{
    // Every other field present and a 6-byte date and time leave 219
    // characters for the further text; one more cannot be framed.
    const std::unique_ptr<CChartItem> full(Bar(1, 2, 3, 4, 5, "202401150930", 6, ""));
    // Without the text the record takes 36 bytes: 4 for length, mask size and mask, 16 for prices,
    // 4 for volume, 7 for date and time, 5 for Extra and the count of the text. Adding 219 gives
    // 255, the most a one-byte length can state.
    CChartItem bar(*full);
    bar.ExtraText = std::string(219, 'x');
    std::string out = "keep";
    EXPECT_EQ(bar.QelEncode(out, 14), 255);
    CChartItem back;
    // QelEncode appends, so the record starts behind the four characters of "keep".
    const BYTE* p = reinterpret_cast<const BYTE*>(out.data()) + 4;
    EXPECT_EQ(back.QelDecode(p, p + 255, 14), 255);
    EXPECT_TRUE(SameBar(bar, back));

    bar.ExtraText += 'x';
    out = "keep";
    // A refusal must leave no partial record behind, and one such bar makes the whole reply fail.
    EXPECT_EQ(bar.QelEncode(out, 14), -1);
    EXPECT_EQ(out, "keep");
    CChartRplyMsg m;
    m.AddChartItem(new CChartItem(bar));
    CStringA frame("stale");
    EXPECT_FALSE(m.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
}

TEST(ChartRplyMsg, FieldsAroundTheBars)
{
    CChartRplyMsg m;
    m.Compressed = false;
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // 261 always, 253 left out at 14, and the count also for no bars.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~261=127~238=100~25=0~");
    auto empty = Receive<CChartRplyMsg>(frame.Std());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetChartItemCount(), 0);
    EXPECT_EQ(empty->QuoteEntitlement0, 127);

    // Fields behind the count are never read: PriceDisplay must come first.
    CChartItem bar;
    bar.HighPrice = 12.5;
    const std::string rec = Record(bar, 12);
    auto late = Receive<CChartRplyMsg>(TextFrame(69, "12=1~25=1~" + rec + "253=12~29=IBM~"));
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->Sym.IsEmpty());
    EXPECT_EQ(late->PriceDisplay, 14);
    ASSERT_EQ(late->GetChartItemCount(), 1);
    // The record was written at 12 and read at the default 14, so the expected price goes through
    // the same mismatch instead of being 12.5.
    EXPECT_EQ(late->GetFirstChartItem()->HighPrice, DecodePrice(EncodePrice(12.5, 12), 14));

    auto early = Receive<CChartRplyMsg>(TextFrame(69, "12=1~29=IBM~253=12~25=2~" + rec + rec));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Sym, "IBM");
    ASSERT_EQ(early->GetChartItemCount(), 2);
    EXPECT_EQ(early->Items.At(1)->HighPrice, 12.5);
}

TEST(ChartRplyMsg, HostileRecords)
{
    // Behind "12=1~25=": the count field and the bytes that follow it.
    const std::string volume = ByteString({0x08, 0x02, 0x10, 0x00, 0xF4, 0x01, 0x00, 0x00});
    struct Case {
        const char* what;
        std::string tail;
        bool decodes;
        int bars;
    };
    // Bars read before an error stay: two counted and one present fails but leaves one bar. The
    // count of 99999999 is refused before any record is read, so the sound record behind it is not
    // added. A length may exceed what the fields need, as 06 does with an empty two-byte mask and
    // AA BB to skip, but may not fall short of it.
    const Case cases[] = {
        {"two records", "2~" + volume + volume, true, 2},
        {"a record with an empty mask", "1~" + ByteString({0x02, 0x00}), true, 1},
        {"a longer mask: unknown bits ignored", "1~" + ByteString({0x09, 0x03, 0x10, 0x00, 0xFF, 0xF4, 0x01, 0, 0}), true, 1},
        {"bytes in the record behind its fields are stepped over", "2~" + ByteString({0x06, 0x02, 0x00, 0x00, 0xAA, 0xBB}) + volume,
         true, 2},
        {"fewer records than counted", "2~" + volume, false, 1},
        {"a record longer than the frame", "1~" + ByteString({0x20, 0x02, 0x10, 0x00, 0xF4, 0x01, 0x00, 0x00}), false, 0},
        {"a record too short for its mask", "1~" + ByteString({0x03, 0x02, 0x10}), false, 0},
        {"a field past the record's end", "1~" + ByteString({0x06, 0x02, 0x10, 0x00, 0xF4, 0x01}) + volume, false, 0},
        {"a date and time count below 2", "1~" + ByteString({0x06, 0x02, 0x20, 0x00, 0x01, 0x09}), false, 0},
        {"a date and time count past the record", "1~" + ByteString({0x07, 0x02, 0x20, 0x00, 0x06, 0x14, 0x18}), false, 0},
        {"a text past the record", "1~" + ByteString({0x07, 0x02, 0x80, 0x00, 0x09, 'a', 'b'}), false, 0},
        {"a length byte of 0", "1~" + ByteString({0x00, 0x00}), false, 0},
        {"a negative count reads no bars", "-1~", true, 0},
        {"a count beyond what the frame can hold", "99999999~" + volume, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto received = ReceiveFrame(TextFrame(69, "12=1~25=" + c.tail));
        ASSERT_TRUE(received);
        // Built and decoded by hand, since Receive gives no message back after a failure and the
        // bars could not be counted.
        CChartRplyMsg m(received.get());
        EXPECT_EQ(m.QelDecode(), c.decodes);
        EXPECT_EQ(m.GetChartItemCount(), c.bars);
    }
}

// First and Last place the cursor, Next and Prev move it. Running off an end gives null, and a new
// call of First starts over.
TEST(ChartRplyMsg, WalksBothWays)
{
    CChartRplyMsg m;
    EXPECT_EQ(m.GetLastChartItem(), nullptr);
    EXPECT_EQ(m.GetFirstChartItem(), nullptr);
    CChartItem* bars[3];
    for (int i = 0; i < 3; ++i) {
        bars[i] = Bar(i + 1, 0, 0, 0, 0, "", 0, "");
        // The message keeps the very pointer it is given, so the walk below can be checked by
        // address. The test never deletes the bars itself.
        m.AddChartItem(bars[i]);
    }
    EXPECT_EQ(m.GetLastChartItem(), bars[2]);
    EXPECT_EQ(m.GetPrevChartItem(), bars[1]);
    EXPECT_EQ(m.GetPrevChartItem(), bars[0]);
    EXPECT_EQ(m.GetPrevChartItem(), nullptr);
    EXPECT_EQ(m.GetFirstChartItem(), bars[0]);
    EXPECT_EQ(m.GetNextChartItem(), bars[1]);
    EXPECT_EQ(m.GetNextChartItem(), bars[2]);
    EXPECT_EQ(m.GetNextChartItem(), nullptr);
    m.Clear();
    EXPECT_EQ(m.GetChartItemCount(), 0);
    EXPECT_EQ(m.GetNextChartItem(), nullptr);
    EXPECT_TRUE(CChartRplyMsg().Compressed);
}
