/*
 * Converts a level 1 quote record to and from its binary form and packs the tick characters into
 * the tick word. One table gives each member its presence bit, its wire form and the condition
 * under which it travels; Encode and Decode both work from it. PriceDisplay is shared by the price
 * rows: Encode may lower it, and must do so before the first byte is written, while Decode hands
 * it to the field decoder. Encode writes a blank header, then the fields, and fills in length and
 * masks last, when they are known.
 */
#include "FrontEnd/Messages/QuoteItem.h"

#include <array>
#include <cstring>

// ---------------------------------------------------------------------------
// Tick word

namespace qel::quotes {

namespace {

// By character, the two-bit tick code in bits 0-1 and in bits 2-3 the mask
// it takes its place under: 0 for a character without a code, whose bits
// stay as they were.
constexpr std::array<BYTE, 256> TickCodes()
{
    std::array<BYTE, 256> t{};
    // The code of '?' is 0 but it still has the mask 0xC, so a '?' clears its two bits in the tick
    // word. A character missing from the table gives a plain 0 and leaves them alone.
    t['?'] = 0 | 0xC;
    t['*'] = 1 | 0xC;
    t['U'] = t['+'] = 2 | 0xC;
    t['D'] = t['-'] = 3 | 0xC;
    return t;
}
constexpr std::array<BYTE, 256> TickCode = TickCodes();

// The two position bits by character: 'B' 1, 'A' 2, 'X' 3, any other 0.
constexpr std::array<BYTE, 256> PositionCodes()
{
    // Unlike the tick codes these carry no mask: BuildTickWord replaces the position bits each
    // time, so an unknown character sets them to 0.
    std::array<BYTE, 256> t{};
    t['B'] = 1;
    t['A'] = 2;
    t['X'] = 3;
    return t;
}
constexpr std::array<BYTE, 256> PositionCode = PositionCodes();

// The characters ReadTickWord gives back. '+' and '-' share the codes of 'U' and 'D', so they come
// back as those letters.
constexpr char TickChars[4] = {'?', '*', 'U', 'D'};
constexpr char PositionChars[4] = {0, 'B', 'A', 'X'};

} // namespace

// With word 0, last 'U', bid '?', ask 'D', position 'A' and condition '5', the codes are 2, 0 and
// 3, which gives 0x32. The position adds 2 << 6, so the low byte is 0xB2; the high byte is 5, and
// the result is 0x05B2.
WORD BuildTickWord(WORD word, char last, char bid, char ask, char position, char condition)
{
    const unsigned l = TickCode[static_cast<unsigned char>(last)];
    const unsigned b = TickCode[static_cast<unsigned char>(bid)];
    const unsigned a = TickCode[static_cast<unsigned char>(ask)];
    const unsigned codes = (l & 3) | (b & 3) << 2 | (a & 3) << 4;
    // Three in a place means that its two bits are replaced, 0 that the old ones are kept.
    // Clearing them first matters because the new codes are only ORed in.
    const unsigned taken = (l >> 2) | (b >> 2) << 2 | (a >> 2) << 4;
    const unsigned low = (word & 0x3Fu & ~taken) | codes | unsigned{PositionCode[static_cast<unsigned char>(position)]} << 6;
    // The upper five bits of the high byte are kept. '0' is 0x30, so the low three bits of the
    // characters '0' to '7' are the digit itself.
    const unsigned high = (word >> 8 & 0xF8u) | (static_cast<unsigned char>(condition) & 7u);
    return static_cast<WORD>(low | high << 8);
}

void ReadTickWord(WORD word, char& last, char& bid, char& ask, char& position, char& condition)
{
    // The ticks and the condition digit are overwritten by whatever the word says; only the
    // position can keep its earlier value. 0x05B2 reads back as 'U', '?', 'D', 'A' and '5'.
    last = TickChars[word & 3];
    bid = TickChars[word >> 2 & 3];
    ask = TickChars[word >> 4 & 3];
    if (const unsigned pos = word >> 6 & 3)
        position = PositionChars[pos]; // code 0 leaves the position as it was
    condition = static_cast<char>('0' + (word >> 8 & 7));
}

} // namespace qel::quotes

// ---------------------------------------------------------------------------
// Rows

namespace {

using I = CQuoteItem;
using R = BinRows<CQuoteItem>;

// One running bit number addresses all three masks: 0 to 31 in A, 32 to 63 in B, 64 to 95 in C.
// Form 1 therefore ends at bit 82 and form 2 at bit 86.
constexpr int A = 0;  // bits of mask A
constexpr int B = 32; // mask B
constexpr int C = 64; // mask C
constexpr int Form1LastBit = C + 18;
constexpr int Form2LastBit = C + 22;

bool PutTickWord(const I& q, CBinWriter& w, int&)
{
    // Writes the word as it stands. Encode rebuilds it from the tick characters beforehand;
    // without that step a changed character would not reach the wire.
    w.PutUInt16(q.TickWord);
    return true;
}

bool GetTickWord(I& q, CBinReader& r, int&)
{
    unsigned v;
    if (!r.GetUInt16(v))
        return false;
    q.TickWord = static_cast<WORD>(v);
    qel::quotes::ReadTickWord(q.TickWord, q.LastTick, q.BidTick, q.AskTick, q.TradePosition, q.ConditionDigit);
    return true;
}

// Counted block of three: the status word, then the status byte.
bool PutStatus(const I& q, CBinWriter& w, int&)
{
    w.PutByte(3);
    w.PutUInt16(q.StatusWord);
    w.PutByte(q.StatusByte);
    return true;
}

bool GetStatus(I& q, CBinReader& r, int&)
{
    // Preset with the current values, low byte first, so that any byte the block does not fill
    // goes back into the members unchanged.
    BYTE b[3] = {static_cast<BYTE>(q.StatusWord), static_cast<BYTE>(q.StatusWord >> 8), q.StatusByte};
    if (!GetCountedBlock(r, b, 3))
        return false;
    q.StatusWord = static_cast<WORD>(b[0] | b[1] << 8);
    q.StatusByte = b[2];
    return true;
}

// The 52-week high and low travel together, when either holds a value.
bool PutRange52(const I& q, CBinWriter& w, int& code)
{
    // The cast to unsigned only passes the 32 bits on. GetRange52 casts back to signed before it
    // decodes, which keeps the sign of a negative value. Both prices use the record's code, so
    // Encode has to settle it before this runs.
    w.PutUInt32(static_cast<std::uint32_t>(EncodePrice(q.High52Week, code)));
    w.PutUInt32(static_cast<std::uint32_t>(EncodePrice(q.Low52Week, code)));
    return true;
}

bool GetRange52(I& q, CBinReader& r, int& code)
{
    std::uint32_t high, low;
    if (!r.GetUInt32(high) || !r.GetUInt32(low))
        return false;
    q.High52Week = DecodePrice(static_cast<std::int32_t>(high), code);
    q.Low52Week = DecodePrice(static_cast<std::int32_t>(low), code);
    return true;
}

// The low byte of its own code, then the price encoded with the whole code.
bool PutOwnPrice(const I& q, CBinWriter& w, int&)
{
    // The record's own code, passed as the unnamed argument, plays no part here. This price brings
    // its code along, so a lowering of PriceDisplay does not touch it.
    w.PutByte(static_cast<unsigned>(q.OwnPriceDisplay) & 0xFF);
    w.PutUInt32(static_cast<std::uint32_t>(EncodePrice(q.OwnPrice, q.OwnPriceDisplay)));
    return true;
}

bool GetOwnPrice(I& q, CBinReader& r, int&)
{
    BYTE code;
    std::uint32_t v;
    if (!r.GetByte(code) || !r.GetUInt32(v))
        return false;
    q.OwnPriceDisplay = code;
    q.OwnPrice = DecodePrice(static_cast<std::int32_t>(v), q.OwnPriceDisplay);
    return true;
}

bool PutValidity(const I& q, CBinWriter& w, int&)
{
    // The leading 3 is the count that GetCountedBlock reads back in GetValidity.
    const BYTE b[4] = {3, q.Valid1, q.Valid2, q.Valid3};
    w.PutBytes(b, sizeof b);
    return true;
}

bool GetValidity(I& q, CBinReader& r, int&)
{
    BYTE b[3] = {q.Valid1, q.Valid2, q.Valid3};
    if (!GetCountedBlock(r, b, 3))
        return false;
    q.Valid1 = b[0];
    q.Valid2 = b[1];
    q.Valid3 = b[2];
    return true;
}

} // namespace

const CBinFieldTable& CQuoteItem::Fields()
{
    // Rows stand in ascending bit order through masks A, B and C. On encode the validity bits
    // decide whether a price travels; on decode the presence bits do, so the validity bytes at B6
    // may come after the prices they describe. The values left out by OmitWhen and OmitString (14,
    // 'E', "US") are also the members' initializers; change them together, or an absent field
    // would mean something else to the reader.
    static const CBinFieldTable table = {
        R::Field<&I::ExchangeId>(A + 0, BinForm::Byte).Always(),
        R::Field<&I::PriceDisplay>(A + 1, BinForm::Byte).OmitWhen(14),
        R::Field<&I::QuoteKind>(A + 2, BinForm::Byte),
        R::Field<&I::Sym>(A + 3, BinForm::ShortString),
        R::Field<&I::Exchange>(A + 4, BinForm::Byte),
        R::Field<&I::QuoteSource>(A + 5, BinForm::Byte),
        R::Field<&I::LastMarket>(A + 6, BinForm::Byte),
        // A price travels when its validity bit is set, whatever it holds.
        R::Field<&I::LastPrice>(A + 7, BinForm::Price).When(R::Any<&I::Valid1>(LastValid)),
        R::Field<&I::LastSize>(A + 8, BinForm::Int32).When(R::NonNegative()),
        R::Field<&I::LastTime>(A + 9, BinForm::Time),
        R::Field<&I::BidMarket>(A + 10, BinForm::Byte),
        R::Field<&I::BidPrice>(A + 11, BinForm::Price).When(R::Any<&I::Valid1>(BidValid)),
        R::Field<&I::BidSize>(A + 12, BinForm::Int32).When(R::NonNegative()),
        R::Field<&I::BidTime>(A + 13, BinForm::Time),
        R::Field<&I::AskMarket>(A + 14, BinForm::Byte),
        R::Field<&I::AskPrice>(A + 15, BinForm::Price).When(R::Any<&I::Valid1>(AskValid)),
        R::Field<&I::AskSize>(A + 16, BinForm::Int32).When(R::NonNegative()),
        R::Field<&I::AskTime>(A + 17, BinForm::Time),
        R::Field<&I::Text1>(A + 18, BinForm::ShortString),
        R::Field<&I::HighPrice>(A + 19, BinForm::Price).When(R::Any<&I::Valid1>(HighValid)),
        R::Field<&I::LowPrice>(A + 20, BinForm::Price).When(R::Any<&I::Valid1>(LowValid)),
        R::Field<&I::OpenPrice>(A + 21, BinForm::Price).When(R::Any<&I::Valid1>(OpenValid)),
        R::Field<&I::ClosePrice>(A + 22, BinForm::Price).When(R::Any<&I::Valid1>(CloseValid)),
        R::Field<&I::CumVolume>(A + 23, BinForm::Int32).When(R::NonNegative()),
        R::Field<&I::TradeCondition>(A + 24, BinForm::Int16),
        R::Custom(A + 25, PutTickWord, GetTickWord),
        R::Custom(A + 26, PutStatus, GetStatus),
        R::Field<&I::Text2>(A + 27, BinForm::ShortString),
        R::Custom(A + 28, PutRange52, GetRange52).When(R::If(+[](const I& q) {
            return q.High52Week != 0 || q.Low52Week != 0;
        })),
        R::Field<&I::Price3>(A + 29, BinForm::Price).KeepsCode(),
        R::Field<&I::SharesOutstanding>(A + 30, BinForm::Int32),
        R::Field<&I::Int2>(A + 31, BinForm::UInt16),
        R::Custom(B + 0, PutOwnPrice, GetOwnPrice).When(R::If(+[](const I& q) { return q.OwnPrice != 0; })),
        R::Field<&I::ExDivDate>(B + 1, BinForm::Date),
        R::Field<&I::DivFreq>(B + 2, BinForm::Byte),
        R::Field<&I::DivAmt>(B + 3, BinForm::Price).KeepsCode(),
        R::Field<&I::AvgVolume>(B + 4, BinForm::Int32),
        R::Field<&I::Text3>(B + 5, BinForm::ShortString),
        R::Custom(B + 6, PutValidity, GetValidity),
        R::Field<&I::Country>(B + 7, BinForm::ShortString).OmitString("US"),
        R::Field<&I::Int4>(B + 8, BinForm::UInt16),
        R::Field<&I::Int5>(B + 9, BinForm::Int32),
        R::Field<&I::TradedValue>(B + 10, BinForm::Double),
        R::Field<&I::ListingExch>(B + 11, BinForm::Byte),
        R::Field<&I::Value2>(B + 12, BinForm::Double).When(R::Any<&I::Valid2>(Value2Valid)),
        R::Field<&I::Value3>(B + 13, BinForm::Double).When(R::Any<&I::Valid2>(Value3Valid)),
        R::Field<&I::Value4>(B + 14, BinForm::Double).When(R::Any<&I::Valid2>(Value4Valid)),
        R::Field<&I::Text5>(B + 15, BinForm::ShortString),
        R::Field<&I::Date2>(B + 16, BinForm::Date),
        R::Field<&I::Value5>(B + 17, BinForm::Double),
        R::Field<&I::Int6>(B + 18, BinForm::Int32),
        R::Field<&I::Instrument>(B + 19, BinForm::Byte).OmitWhen('E'),
        R::Field<&I::Text6>(B + 20, BinForm::ShortString),
        R::Field<&I::Int7>(B + 21, BinForm::StopBit),
        R::Field<&I::Value6>(B + 22, BinForm::Double),
        R::Field<&I::Value7>(B + 23, BinForm::Double),
        R::Field<&I::Value8>(B + 24, BinForm::Double),
        R::Field<&I::Value9>(B + 25, BinForm::Double),
        R::Field<&I::Date3>(B + 26, BinForm::Date),
        R::Field<&I::Date4>(B + 27, BinForm::Date),
        R::Field<&I::Date5>(B + 28, BinForm::Date),
        R::Field<&I::Date6>(B + 29, BinForm::Date),
        R::Field<&I::Value10>(B + 30, BinForm::Double),
        R::Field<&I::Char2>(B + 31, BinForm::Byte),
        R::Field<&I::ExtLastPrice>(C + 0, BinForm::Price).When(R::Any<&I::Valid2>(ExtLastValid)),
        R::Field<&I::Int8>(C + 1, BinForm::Int32).When(R::NonNegative()),
        R::Field<&I::Char3>(C + 2, BinForm::Byte),
        R::Field<&I::Small2>(C + 3, BinForm::Byte),
        R::Field<&I::Text4>(C + 4, BinForm::ShortString),
        R::Field<&I::Char4>(C + 5, BinForm::Byte),
        R::Field<&I::Int9>(C + 6, BinForm::Int32),
        R::Field<&I::Currency>(C + 7, BinForm::ShortString),
        R::Field<&I::Text8>(C + 8, BinForm::ShortString),
        R::Field<&I::Text9>(C + 9, BinForm::ShortString),
        R::Field<&I::ListingExchText>(C + 10, BinForm::ShortString),
        R::Field<&I::Text11>(C + 11, BinForm::ShortString),
        R::Field<&I::Text12>(C + 12, BinForm::ShortString),
        R::Field<&I::Text13>(C + 13, BinForm::ShortString),
        R::Field<&I::Text14>(C + 14, BinForm::ShortString),
        R::Field<&I::Int10>(C + 15, BinForm::Int32),
        R::Field<&I::Int11>(C + 16, BinForm::Int32),
        R::Field<&I::Int12>(C + 17, BinForm::Int32),
        R::Field<&I::AltLastPrice>(C + 18, BinForm::Price).When(R::Any<&I::Valid3>(AltLastValid)),
        // Form 2 only
        R::Field<&I::Text15>(C + 19, BinForm::ShortString),
        R::Field<&I::Int13>(C + 20, BinForm::Int32),
        R::Field<&I::Text16>(C + 21, BinForm::ShortString),
        R::Field<&I::RefPrice>(C + 22, BinForm::Price).When(R::Any<&I::Valid3>(RefValid)).KeepsCode(),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Codec

int CQuoteItem::Encode(std::string& out, bool form2)
{
    // Keeps the four form 2 rows, C19 to C22, out of a form 1 record, and their prices out of the
    // choice of its price code.
    const int lastBit = form2 ? Form2LastBit : Form1LastBit;
    // The code is itself a field, A1, ahead of all prices, so it must be final before writing
    // starts. The 52-week prices sit in a custom row and are fitted separately below; a zero there
    // means no value and is skipped.
    AdjustBinPriceCode(Fields(), *this, PriceDisplay, lastBit);
    if (High52Week != 0)
        AdjustPriceDisplay(High52Week, PriceDisplay);
    if (Low52Week != 0)
        AdjustPriceDisplay(Low52Week, PriceDisplay);
    TickWord = qel::quotes::BuildTickWord(TickWord, LastTick, BidTick, AskTick, TradePosition, ConditionDigit);

    // The record is appended, so a failure has to cut the output back to this point and leave
    // earlier records whole. PriceDisplay and TickWord keep their new values even then.
    const std::size_t start = out.size();
    const int header = form2 ? Form2Header : Form1Header;
    CBinWriter w(out);
    const BYTE zeros[Form2Header] = {};
    w.PutBytes(zeros, static_cast<std::size_t>(header));
    CBinBits bits;
    if (!EncodeBinFields(Fields(), *this, w, bits, PriceDisplay, lastBit)) {
        out.resize(start);
        return -1;
    }
    // The length counts the header too. A form 1 record above 255 is not refused here: at 300 the
    // length byte holds 44 while 300 is returned, from which the caller can tell. PutQuoteItems
    // relies on that.
    const std::size_t len = w.Size();
    if (len > 0xFFFF) {
        out.resize(start); // more than even a two-byte length can say
        return -1;
    }
    BYTE head[Form2Header];
    int at = 0;
    head[at++] = static_cast<BYTE>(len);
    if (form2)
        head[at++] = static_cast<BYTE>(len >> 8);
    // Three masks of four bytes. The reader finds the first field by this number.
    head[at++] = 12;
    // Each mask goes out low byte first, so presence bit 0 is the lowest bit of the first mask
    // byte.
    for (int m = 0; m < 3; ++m) {
        const std::uint32_t v = bits.Word(m);
        for (int k = 0; k < 4; ++k)
            head[at++] = static_cast<BYTE>(v >> (8 * k));
    }
    w.Patch(0, head, static_cast<std::size_t>(header));
    return static_cast<int>(len);
}

int CQuoteItem::Decode(const BYTE* p, const BYTE* end, bool form2)
{
    const int lenBytes = form2 ? 2 : 1;
    // 10 bytes for form 1 and 11 for form 2. Mask C is not counted, since a record may stop at
    // mask B.
    const int least = lenBytes + 1 + 8; // the length, the mask area length, masks A and B
    if (!p || !end || end - p < least)
        return -1;
    const int len = form2 ? p[0] | p[1] << 8 : p[0];
    // The stated length must cover the smallest header and must not reach beyond the bytes at
    // hand; everything below is bounded by it.
    if (len < least || len > end - p)
        return -1;
    const BYTE* recordEnd = p + len;
    const int maskLen = p[lenBytes];
    // The first two reads need no check: the length test above has already made sure of eight
    // bytes here. Mask C has no such guarantee and is checked.
    CBinReader masks(p + lenBytes + 1, recordEnd);
    std::uint32_t a = 0, b = 0, c = 0;
    masks.GetUInt32(a);
    masks.GetUInt32(b);
    if (maskLen > 8 && !masks.GetUInt32(c))
        return -1;
    // 0x7FFFF is the low 19 bits. Without the cut, a higher bit in a form 1 record would make the
    // decoder look for form 2 fields.
    if (!form2)
        c &= 0x7FFFFu; // form 1 has C0 to C18
    CBinBits bits;
    bits.SetWord(0, a);
    bits.SetWord(1, b);
    bits.SetWord(2, c);
    // Uses the stated mask area length and not a fixed 12, so a shorter area without mask C and a
    // longer one with extra bytes both lead to the first field.
    const BYTE* fields = p + lenBytes + 1 + maskLen;
    if (fields > recordEnd)
        return -1;
    CBinReader in(fields, recordEnd);
    if (!DecodeBinFields(Fields(), *this, in, bits, PriceDisplay))
        return -1;
    if (Text4.IsEmpty())
        Text4 = Text1;
    // This is the length field, not the number of bytes read, so bytes behind the last known field
    // are stepped over as well.
    return len;
}
