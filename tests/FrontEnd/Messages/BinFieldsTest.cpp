/*
 * Runs EncodeBinFields and DecodeBinFields over small record classes whose field tables are built
 * from BinRows, and checks bytes and presence bits against hand-worked values. Encoding appends
 * the chosen rows' bytes in row order to a string and sets a bit for each in a CBinBits; decoding
 * reads just the rows whose bits are set. The bytes do not name their fields, so they can be read
 * back only with the same bits and a matching table. The other tests take the helpers alone:
 * price-code lowering, seven-bit bitmaps, counted blocks and the table's check of its row order.
 */
#include "FrontEnd/Messages/BinFields.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// A small record class with one row of each rule.
struct CProbe {
    // Both row 0 and the price code handed to the encoder and decoder by reference, so a Code just
    // decoded is already in force when row 3 reads Price.
    int Code = 14;
    char Side = 0;
    // -1 stands for "not set"; 0 is a real size and is written.
    int Size = -1;
    double Price = 0;
    // Bit 0x01 decides whether Price is written. Valid has no row of its own, so it stays 0 in a
    // decoded record even when a price arrived.
    BYTE Valid = 0;
    CStringA Name;
    // Must equal the value row 5 omits: a reader that finds bit 5 clear is left with this default.
    CStringA Country = "US";
    int Small = 0;
    BYTE Block[2] = {0, 0};

    // The static table is built on the first call and shared after that. Row bits have to rise, or
    // the table's constructor throws; bits 7 and 8 have no row.
    static const CBinFieldTable& Fields()
    {
        using R = BinRows<CProbe>;
        static const CBinFieldTable table = {
            R::Field<&CProbe::Code>(0, BinForm::Byte).OmitWhen(14),
            R::Field<&CProbe::Side>(1, BinForm::Byte),
            R::Field<&CProbe::Size>(2, BinForm::StopBit).When(R::NonNegative()),
            R::Field<&CProbe::Price>(3, BinForm::Price).When(R::Any<&CProbe::Valid>(0x01)),
            R::Field<&CProbe::Name>(4, BinForm::HighBitString),
            R::Field<&CProbe::Country>(5, BinForm::ShortString).OmitString("US"),
            R::Field<&CProbe::Small>(6, BinForm::Int16).When(R::If(+[](const CProbe& p) { return p.Small > 1; })),
            R::Custom(
                9,
                +[](const CProbe& p, CBinWriter& w, int&) {
                    // The count goes first, as GetCountedBlock expects it. Returning true marks
                    // the row as written, so bit 9 is set even for a block of zeros.
                    const BYTE b[3] = {2, p.Block[0], p.Block[1]};
                    w.PutBytes(b, 3);
                    return true;
                },
                +[](CProbe& p, CBinReader& r, int&) { return GetCountedBlock(r, p.Block, 2); }),
        };
        return table;
    }
};

// Fills bits as well as returning the bytes, since a decoder needs both. EXPECT is used because a
// fatal ASSERT cannot stand in a function that returns a value.
std::string Encode(CProbe& p, CBinBits& bits)
{
    std::string out;
    CBinWriter w(out);
    EXPECT_TRUE(EncodeBinFields(CProbe::Fields(), p, w, bits, p.Code));
    return out;
}


} // namespace

TEST(BinFields, RulesDecideWhatIsWritten)
{
    struct Case {
        const char* what;
        void (*set)(CProbe&);
        const char* bytes;
        std::uint32_t bits;
    };
    // At code 14 a price has four decimals, so -1 becomes -10000, 0xFFFFD8F0, sent low byte first
    // as F0 D8 FF FF. The high bit marks the last byte of a stop-bit number (0 is 80) and of a
    // high-bit string ("AB" is 41 C2), while "CA" has a count in front.
    const Case cases[] = {
        {"defaults: only the always-written block", [](CProbe&) {}, "02 00 00", 1u << 9},
        {"code other than its omitted value", [](CProbe& p) { p.Code = 12; }, "0C 02 00 00", 1u | 1u << 9},
        {"size 0 is 0 or more", [](CProbe& p) { p.Size = 0; }, "80 02 00 00", 1u << 2 | 1u << 9},
        {"a price travels by its validity bit, also -1", [](CProbe& p) { p.Valid = 1; p.Price = -1; },
         "F0 D8 FF FF 02 00 00", 1u << 3 | 1u << 9},
        {"a price without its bit stays home", [](CProbe& p) { p.Price = 5; }, "02 00 00", 1u << 9},
        {"high-bit string", [](CProbe& p) { p.Name = "AB"; }, "41 C2 02 00 00", 1u << 4 | 1u << 9},
        {"omitted string value", [](CProbe& p) { p.Country = "CA"; }, "02 43 41 02 00 00", 1u << 5 | 1u << 9},
        {"predicate", [](CProbe& p) { p.Small = 2; }, "02 00 02 00 00", 1u << 6 | 1u << 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProbe p;
        c.set(p);
        CBinBits bits;
        EXPECT_EQ(HexOf(Encode(p, bits)), c.bytes);
        EXPECT_EQ(bits.Word(0), c.bits);
    }
}

TEST(BinFields, EmptyHighBitStringIsNeverWritten)
{
    // It would write no byte, and the reader would take the next field's.
    using R = BinRows<CProbe>;
    // Always() asks for the row whatever its value; the empty string still wins.
    static const CBinFieldTable forced = {R::Field<&CProbe::Name>(0, BinForm::HighBitString).Always()};
    CProbe p;
    std::string out;
    CBinWriter w(out);
    CBinBits bits;
    ASSERT_TRUE(EncodeBinFields(forced, p, w, bits, p.Code));
    EXPECT_TRUE(out.empty());
    // The clear bit is what tells a reader to pass over the field; leaving it out is no encoding
    // error.
    EXPECT_FALSE(bits.Test(0));
}

TEST(BinFields, OmitWhenPutsTheRowBackOnTheDefaultRule)
{
    // A condition written before OmitWhen is lost: the row then goes by its
    // value alone.
    using R = BinRows<CProbe>;
    // Valid is 0 throughout. Row 0 lost its condition to the later OmitWhen, so Code 12 is written
    // for not being 14; row 1 has its condition last and keeps it, so Size 5 is left out.
    static const CBinFieldTable table = {
        R::Field<&CProbe::Code>(0, BinForm::Byte).When(R::Any<&CProbe::Valid>(0x01)).OmitWhen(14),
        R::Field<&CProbe::Size>(1, BinForm::Byte).OmitWhen(-1).When(R::Any<&CProbe::Valid>(0x01)),
    };
    CProbe p;
    p.Code = 12;
    p.Size = 5;
    std::string out;
    CBinWriter w(out);
    CBinBits bits;
    ASSERT_TRUE(EncodeBinFields(table, p, w, bits, p.Code));
    EXPECT_EQ(HexOf(out), "0C") << "the code by its value, the size by its validity bit";
    EXPECT_EQ(bits.Word(0), 1u);
}

TEST(BinFields, RowsAboveTheLastBitAndBitsWithoutARow)
{
    CProbe in;
    in.Code = 12;
    in.Side = 'B';
    in.Size = 7;
    std::string out;
    CBinWriter w(out);
    CBinBits bits;
    // The last argument is the highest bit that may be written. Without it, Size 7 and the block
    // would follow.
    ASSERT_TRUE(EncodeBinFields(CProbe::Fields(), in, w, bits, in.Code, 1));
    EXPECT_EQ(HexOf(out), "0C 42") << "rows above bit 1 are not written";
    EXPECT_EQ(bits.Word(0), 3u);

    // A set bit with no row (bit 7 here) is not read: the sender's byte for
    // it (0x41) is taken for the block's count, so the block runs past the
    // end. Only a record's length can step over fields this side does not
    // know.
    const std::string bytes("\x41\x02\x05\x06", 4);
    CBinBits present;
    present.Set(7);
    present.Set(9);
    CProbe back;
    CBinReader r(reinterpret_cast<const BYTE*>(bytes.data()), reinterpret_cast<const BYTE*>(bytes.data() + bytes.size()));
    // 0x41 is a count of 65, with three bytes left.
    EXPECT_FALSE(DecodeBinFields(CProbe::Fields(), back, r, present, back.Code));
    present = CBinBits();
    present.Set(9);
    // Starts one byte in, which steps over the unknown field by hand: the block then reads count 2
    // and the bytes 5 and 6.
    CBinReader known(reinterpret_cast<const BYTE*>(bytes.data() + 1),
                     reinterpret_cast<const BYTE*>(bytes.data() + bytes.size()));
    ASSERT_TRUE(DecodeBinFields(CProbe::Fields(), back, known, present, back.Code));
    EXPECT_EQ(back.Block[0], 5);
    EXPECT_EQ(back.Block[1], 6);
}

TEST(BinFields, DecodeReadsSetBitsAndStopsAtTheEnd)
{
    // Side stays 0, so its bit stays clear and the decoder passes over it.
    CProbe in;
    in.Code = 12;
    // Over 127, so the stop-bit form needs more than one byte.
    in.Size = 300;
    in.Valid = 1;
    in.Price = 10.25;
    in.Name = "IBM";
    in.Country = "CA";
    in.Small = 7;
    in.Block[0] = 5;
    in.Block[1] = 6;
    CBinBits bits;
    const std::string bytes = Encode(in, bits);

    CProbe out;
    CBinReader r(reinterpret_cast<const BYTE*>(bytes.data()), reinterpret_cast<const BYTE*>(bytes.data() + bytes.size()));
    ASSERT_TRUE(DecodeBinFields(CProbe::Fields(), out, r, bits, out.Code));
    EXPECT_EQ(out.Code, 12);
    EXPECT_EQ(out.Size, 300);
    EXPECT_DOUBLE_EQ(out.Price, 10.25); // decoded with the code read just before
    EXPECT_EQ(out.Name, "IBM");
    EXPECT_EQ(out.Country, "CA");
    EXPECT_EQ(out.Small, 7);
    EXPECT_EQ(out.Block[0], 5);
    EXPECT_EQ(out.Block[1], 6);
    EXPECT_EQ(r.Left(), 0u);

    // Every shorter span fails without reading past it.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        // A new record for each length starts again from Code 14, whatever an earlier failed read
        // stored.
        CProbe cut;
        CBinReader rc(reinterpret_cast<const BYTE*>(bytes.data()), reinterpret_cast<const BYTE*>(bytes.data() + n));
        // The counted block comes last, so even one byte short its count of 2 asks for more than
        // is left.
        EXPECT_FALSE(DecodeBinFields(CProbe::Fields(), cut, rc, bits, cut.Code));
    }
}

TEST(BinFields, SignedAndUnsignedReads)
{
    struct CWide {
        int A = 0;
        int B = 0;
        char C = 0;
        static const CBinFieldTable& Fields()
        {
            using R = BinRows<CWide>;
            static const CBinFieldTable t = {
                R::Field<&CWide::A>(0, BinForm::Int16),
                R::Field<&CWide::B>(1, BinForm::UInt16),
                R::Field<&CWide::C>(2, BinForm::Byte),
            };
            return t;
        }
    };
    // The same two bytes FF FF come twice: read as Int16 they give -1, as UInt16 65535.
    const BYTE bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xE9};
    CBinBits bits;
    // 7 sets bits 0 to 2, one for each row.
    bits.SetWord(0, 7);
    CWide w;
    int code = 14;
    CBinReader r(bytes, bytes + sizeof bytes);
    ASSERT_TRUE(DecodeBinFields(CWide::Fields(), w, r, bits, code));
    EXPECT_EQ(w.A, -1);
    EXPECT_EQ(w.B, 65535);
    // Where char is signed, 0xE9 is negative and would not equal the int 0xE9 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(w.C), 0xE9);
}

TEST(BinFields, PricesLowerTheCodeToFit)
{
    CProbe p;
    p.Code = 14;
    p.Valid = 1;
    p.Price = 300000; // 3e9 at four decimals does not fit 32 bits
    // Three decimals give 300,000,000, which fits, so the code drops by one step and no further.
    AdjustBinPriceCode(CProbe::Fields(), p, p.Code);
    EXPECT_EQ(p.Code, 13);
    CProbe absent;
    absent.Price = 300000; // not written: no effect
    AdjustBinPriceCode(CProbe::Fields(), absent, absent.Code);
    EXPECT_EQ(absent.Code, 14);
}

TEST(BinFields, BitmapsOfSevenBitsAByte)
{
    CBinBits bits;
    bits.Set(0);
    bits.Set(7);
    bits.Set(41);
    BYTE map[7];
    bits.ToBitmap(map, 7);
    // Bit b lies in byte b / 7 under mask 0x40 >> (b % 7): bit 41 is byte 5, mask 0x01. The top
    // bit of each byte stays clear here.
    const BYTE want[7] = {0x40, 0x40, 0, 0, 0, 0x01, 0};
    EXPECT_EQ(0, std::memcmp(map, want, 7));
    // Counts up to the last byte with a set bit, not the seven bytes asked for above.
    EXPECT_EQ(bits.BitmapBytes(), 6);
    CBinBits back;
    back.FromBitmap(map, 7);
    EXPECT_TRUE(back.Test(0) && back.Test(7) && back.Test(41));
    EXPECT_FALSE(back.Test(1));
    EXPECT_EQ(CBinBits().BitmapBytes(), 0);
}

TEST(BinFields, BitmapBitsCrossTheirWordsOneByOne)
{
    // A bitmap byte holds bits of two words from bit 28 on (28-34, 56-62, ...).
    constexpr int bytes = (CBinBits::Count + 6) / 7;
    for (int bit = 0; bit < CBinBits::Count; ++bit) {
        SCOPED_TRACE(bit);
        CBinBits one;
        // One bit at a time, so a bit that lands in the wrong place cannot hide behind another.
        // Byte 4, for example, takes bits 28 to 31 from word 0 and 32 to 34 from word 1.
        one.Set(bit);
        BYTE map[bytes + 1] = {};
        one.ToBitmap(map, bytes);
        map[bytes] = 0x7F; // a byte past the last bit sets nothing
        CBinBits back;
        back.FromBitmap(map, bytes + 1);
        for (int w = 0; w < CBinBits::Count / 32; ++w)
            EXPECT_EQ(back.Word(w), one.Word(w));
    }
}

TEST(BinFields, CountedBlockCopiesItsRoomAndSkipsTheRest)
{
    // Count 4 with room for 2: 1 and 2 are copied, 3 and 4 skipped, and 0x55 is left for the next
    // field.
    const BYTE bytes[] = {4, 1, 2, 3, 4, 0x55};
    BYTE out[2] = {9, 9};
    CBinReader r(bytes, bytes + sizeof bytes);
    ASSERT_TRUE(GetCountedBlock(r, out, 2));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(r.Left(), 1u);
    const BYTE shortBlock[] = {1, 7};
    BYTE two[2] = {9, 9};
    CBinReader s(shortBlock, shortBlock + sizeof shortBlock);
    ASSERT_TRUE(GetCountedBlock(s, two, 2));
    EXPECT_EQ(two[0], 7);
    EXPECT_EQ(two[1], 9); // a shorter block leaves the rest
    // Count 5 with a single byte behind it.
    const BYTE past[] = {5, 1};
    CBinReader t(past, past + sizeof past);
    EXPECT_FALSE(GetCountedBlock(t, two, 2));
}

TEST(BinFields, CountedByteForm)
{
    struct CFlags {
        BYTE Flags = 0;
        static const CBinFieldTable& Fields()
        {
            using R = BinRows<CFlags>;
            static const CBinFieldTable t = {R::Field<&CFlags::Flags>(0, BinForm::CountedByte).Always()};
            return t;
        }
    };
    CFlags f;
    f.Flags = 0x03;
    std::string out;
    CBinWriter w(out);
    CBinBits bits;
    int code = 14;
    ASSERT_TRUE(EncodeBinFields(CFlags::Fields(), f, w, bits, code));
    EXPECT_EQ(HexOf(out), "01 03");
    // A longer block gives its first byte and is stepped over whole.
    const BYTE longer[] = {3, 0x05, 0x77, 0x77, 0x42};
    CFlags back;
    CBinReader r(longer, longer + sizeof longer);
    // bits still has bit 0 set from the encoding above. Of the three counted bytes 0x05 is kept
    // and two are passed over, leaving 0x42.
    ASSERT_TRUE(DecodeBinFields(CFlags::Fields(), back, r, bits, code));
    EXPECT_EQ(back.Flags, 0x05);
    EXPECT_EQ(r.Left(), 1u);
}

TEST(BinFields, TableRefusesRowsOutOfOrder)
{
    using R = BinRows<CProbe>;
    // Bits must rise strictly from row to row: first a falling pair (2, 1), then a repeated bit
    // (1, 1).
    EXPECT_THROW(CBinFieldTable({R::Field<&CProbe::Side>(2, BinForm::Byte), R::Field<&CProbe::Code>(1, BinForm::Byte)}),
                 std::logic_error);
    EXPECT_THROW(CBinFieldTable({R::Field<&CProbe::Side>(1, BinForm::Byte), R::Field<&CProbe::Code>(1, BinForm::Byte)}),
                 std::logic_error);
}
