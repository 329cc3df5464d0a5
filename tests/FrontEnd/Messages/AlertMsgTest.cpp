/*
 * Checks the binary record of the alert message, which follows the text start "12=1~" and opens
 * with a mask telling which fields are present. Expected records are put together byte by byte
 * with Bytes and Zeros, wrapped by AlertFrame and decoded, or compared with what RecordOf cuts
 * from an encoded frame. The codec entry is filled in by hand, with Fill and SameAlert supplying
 * its sample values and its comparison.
 */
#include "FrontEnd/Messages/AlertMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <tuple>

namespace {

// Takes ints so that values above 127 can be written plainly, and appends them one at a time so
// that a zero byte does not end the string.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

std::string Zeros(std::size_t n)
{
    return std::string(n, '\0');
}

// The tuple holds references, so x has to outlive it. A member missing from this list is not
// compared, and a difference in it would go unnoticed.
auto Members(const CAlert2Data& x)
{
    return std::tie(x.Text1, x.SourceCode, x.PriceDisplay, x.Number1, x.Sym, x.FinancialStatus, x.CorporateActions,
                    x.StatusCode, x.HaltReason, x.DueToRelated, x.HighPrice, x.Number2, x.LowPrice, x.Number3,
                    x.BuyVolume, x.SellVolume, x.TransactionTime, x.InViewOfCommon, x.Adjustment, x.Time2,
                    x.Price3, x.Text2, x.Char3, x.Char4, x.Price4, x.Price5, x.Number4, x.Price6, x.Price7,
                    x.Number5, x.PriceFlags);
}

bool SameAlert(const CAlert2Data& a, const CAlert2Data& b)
{
    // FlagBytes is an array, which in a tuple comparison would be compared by address; memcmp
    // looks at the bytes. Prices are compared with plain ==, without a tolerance.
    return Members(a) == Members(b) && std::memcmp(a.FlagBytes, b.FlagBytes, sizeof a.FlagBytes) == 0;
}

void Fill(CAlert2Msg& m)
{
    m.Text1 = "one";
    m.SourceCode = 3;
    m.PriceDisplay = 12;
    m.Number1 = 1;
    m.Sym = "IBM";
    m.FinancialStatus = "2";
    m.CorporateActions = "ABC";
    m.StatusCode = 5;
    m.HaltReason = 'D';
    m.DueToRelated = 'Y';
    m.HighPrice = 101.25;
    m.Number2 = 2;
    m.LowPrice = 99.5;
    m.Number3 = 3;
    m.BuyVolume = 1200;
    m.SellVolume = 800;
    m.TransactionTime = "093000";
    m.InViewOfCommon = 'Y';
    m.Adjustment = 1;
    m.Time2 = "100501";
    m.Price3 = 100;
    m.Text2 = "two";
    m.Char3 = 'c';
    m.Char4 = 'd';
    m.Price4 = -4.5;
    m.Price5 = 5.05;
    m.Number4 = 4;
    m.Price6 = 6;
    m.Price7 = 0.07;
    m.Number5 = -5;
    // The bytes run 0x11, 0x22 up to 0x88, all different, so a swapped or shifted byte shows.
    for (int i = 0; i < 8; ++i)
        m.FlagBytes[i] = static_cast<BYTE>(0x11 * (i + 1));
    // Price flags decide whether a price is sent. 0x7F sets the low seven bits, and the alert has
    // seven prices.
    m.PriceFlags = 0x7F;
}

CMsgCodecEntry AlertCodec()
{
    CMsgCodecEntry e;
    e.name = "CAlert2Msg";
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CAlert2Msg()); };
    e.fromReceived = [](CBaseMsg* received) { return std::unique_ptr<CBaseMsg>(new CAlert2Msg(received)); };
    e.fill = [](CBaseMsg& m) { Fill(static_cast<CAlert2Msg&>(m)); };
    // `diff` is written before the comparison, so it holds text even when the two alerts are
    // equal.
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        *diff = "alert members";
        return SameAlert(static_cast<const CAlert2Msg&>(a), static_cast<const CAlert2Msg&>(b));
    };
    e.encode = [](CBaseMsg& m, CStringA& frame) { return m.QelEncode(frame); };
    return e;
}

const bool registered = RegisterMsgCodec(AlertCodec());

std::string AlertFrame(const std::string& record)
{
    // The record is passed as a std::string, which keeps its zero bytes.
    return TextFrame(MsgTypes::Alert2Msg, "3=-ALERT-~12=1~" + record);
}

// The record of an encoded alert: what follows "12=1~".
std::string RecordOf(CAlert2Msg& m)
{
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    const std::size_t at = frame.Std().find("12=1~");
    return at == std::string::npos ? std::string() : frame.Std().substr(at + 5);
}

} // namespace

TEST(Alert2Msg, DefaultRecord)
{
    ASSERT_TRUE(registered);
    CAlert2Msg m;
    // Mask 0x102D3A00: the numbers sent at 0 or more (9, 11-13, 16, 28), the
    // flag bytes, the source code and the price flags.
    const std::string want = Bytes({4, 0x00, 0x3A, 0x2D, 0x10}) + Zeros(16) + Zeros(4) + Bytes({8}) + Zeros(8) +
                             Bytes({127, 1, 0}) + Zeros(4);
    // Mask count and mask take 5 bytes, five numbers 20, the counted flag bytes 9, the source code
    // 1, the counted price flags 2 and the last number 4: 41 in all.
    ASSERT_EQ(want.size(), 41u);
    EXPECT_EQ(RecordOf(m), want);
    EXPECT_EQ(m.Object, "-ALERT-");

    auto back = Receive<CAlert2Msg>(AlertFrame(want));
    ASSERT_TRUE(back);
    EXPECT_TRUE(SameAlert(*back, CAlert2Data()));

    // An Object that is already set is kept; "-ALERT-" appears when none was given.
    CAlert2Msg addressed;
    addressed.Object = "HALTS";
    CStringA frame;
    ASSERT_TRUE(addressed.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16, 8), "3=HALTS~");
}

TEST(Alert2Msg, PricesTravelByTheirFlags)
{
    struct Case {
        const char* what;
        BYTE flags;
        int priceDisplay;
        std::string fieldsBefore19; // after the mask, up to the flag bytes of bit 18
        double wantHigh;
    };
    // The display code sets the scale of the price. Code 0 counts 256ths: 10.5 * 256 = 2688, or
    // 0x0A80, sent low byte first as 80 0A 00 00. Code 14 counts ten-thousandths: 105000, or
    // 0x019A28.
    const Case cases[] = {
        {"flag set, 256ths", CAlert2Data::HighValid, 0, Bytes({0}) + Bytes({0x80, 0x0A, 0, 0}), 10.5},
        {"flag clear: not sent", 0, 0, Bytes({0}), 0},
        {"code 14 is not sent", CAlert2Data::HighValid, 14, Bytes({0x28, 0x9A, 0x01, 0x00}), 10.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlert2Msg m;
        m.HighPrice = 10.5;
        m.PriceFlags = c.flags;
        m.PriceDisplay = c.priceDisplay;
        // These numbers are sent from 0 upwards, so their default of 0 would put them in the
        // record; -1 keeps their bits out of the mask.
        m.Number2 = m.Number3 = m.BuyVolume = m.SellVolume = m.Adjustment = m.Number4 = -1; // left out
        const std::string record = RecordOf(m);
        const bool codeSent = c.priceDisplay != 14;
        // Bits 18, 19 and 21 are set in all cases. With code 0 and the price flag the mask is
        // 0x002C0101, sent as 01 01 2C 00.
        const std::uint32_t mask = (codeSent ? 1u : 0u) | (c.flags ? 1u << 8 : 0u) | 1u << 18 | 1u << 19 | 1u << 21;
        const std::string want = Bytes({4, static_cast<int>(mask & 0xFF), static_cast<int>(mask >> 8 & 0xFF),
                                        static_cast<int>(mask >> 16 & 0xFF), static_cast<int>(mask >> 24)}) +
                                 c.fieldsBefore19 + Bytes({8}) + Zeros(8) +
                                 Bytes({127, 1, c.flags});
        EXPECT_EQ(record, want);

        auto back = Receive<CAlert2Msg>(AlertFrame(record));
        ASSERT_TRUE(back);
        EXPECT_DOUBLE_EQ(back->HighPrice, c.wantHigh);
        EXPECT_EQ(back->PriceDisplay, c.priceDisplay);
        EXPECT_EQ(back->Number2, 0); // not sent: the default
    }
}

TEST(Alert2Msg, ReadsCountedBlocksAndStopsAtTheFrameEnd)
{
    // Flag bytes as a block of ten (two stepped over), then the source code
    // and a price flags block of two.
    const std::string record = Bytes({4, 0, 0, 0x2C, 0}) + Bytes({10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) + Bytes({200}) +
                               Bytes({2, 0x41, 0x55});
    // Mask 0x002C0000 names the three fields. A block's count says how far to move on, so 9 and 10
    // are passed over after the eight flag bytes are filled, and 0x55 after the price flags.
    auto back = Receive<CAlert2Msg>(AlertFrame(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FlagBytes[0], 1);
    EXPECT_EQ(back->FlagBytes[7], 8);
    EXPECT_EQ(back->SourceCode, 200); // unsigned
    EXPECT_EQ(back->PriceFlags, 0x41);

    // Every record cut short fails, whatever field the cut falls in.
    CAlert2Msg full;
    Fill(full);
    const std::string whole = RecordOf(full);
    // The uncut record has to decode first; otherwise the failures in the loop would prove nothing
    // about the cuts.
    ASSERT_TRUE(Receive<CAlert2Msg>(AlertFrame(whole)));
    // Starts at 0, so a record without even its mask is covered, and ends one byte short of the
    // whole.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(Receive<CAlert2Msg>(AlertFrame(whole.substr(0, cut))));
    }

    // A long string whose length runs past the frame.
    EXPECT_FALSE(Receive<CAlert2Msg>(AlertFrame(Bytes({4, 0x08, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}))));
}

TEST(Alert2Msg, NoReasonsInFrontOfTheRecord)
{
    CAlert2Msg m;
    m.Sym = "IBM";
    m.AddReason(MsgReasons::Status);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Find("~27="), -1);
    auto back = Receive<CAlert2Msg>(frame.Std());
    ASSERT_TRUE(back);
    // Reading the symbol back shows that the record still starts right behind the text fields.
    EXPECT_EQ(back->Sym, "IBM");
    EXPECT_EQ(m.GetReasonString(), "*Status*"); // the sender keeps its reasons
}
