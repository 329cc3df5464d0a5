/*
 * Encodes and decodes packed records and frames by walking tables of field rows instead of code
 * written per message. A table checks its rows once and folds them into one decode step per
 * presence bit. Encoding then goes through the rows in order, writes those whose rule holds and
 * collects their bits, while decoding goes through the set bits and runs the step of each. The
 * price code passes by reference along the whole walk, so custom hooks can change it for the
 * prices that follow. The frame functions put this between a header and a presence area, which
 * they reserve as zeros and fill in last, because the bits are known only once the fields are
 * written.
 */
#include "FrontEnd/Messages/BinFields.h"

#include "FrontEnd/Messages/BaseMsg.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <cstring>
#include <stdexcept>

// ---------------------------------------------------------------------------
// Bits

namespace {

// The seven bits of a bitmap byte in bit order: 0x40 is bit 0, 0x01 bit 6.
constexpr std::array<BYTE, 128> ReversedSeven()
{
    std::array<BYTE, 128> t{};
    // Example: 0x60 has 0x40 and 0x20 set, which are bits 0 and 1, so its entry is 0x03. Entry
    // 0x03 is 0x60 in turn: the reversal undoes itself, so one table serves both directions.
    for (int v = 0; v < 128; ++v)
        for (int k = 0; k < 7; ++k)
            if (v & (0x40 >> k))
                t[static_cast<std::size_t>(v)] |= static_cast<BYTE>(1u << k);
    return t;
}
constexpr std::array<BYTE, 128> BitmapToBits = ReversedSeven();

} // namespace

void CBinBits::ToBitmap(BYTE* out, int bytes) const
{
    // Seven bits in bit order reversed are the bitmap byte, as the other way.
    for (int i = 0; i < bytes; ++i) {
        const int bit = i * 7;
        std::uint32_t seven = 0;
        // Bytes that start past bit 127 come out as zero, so a bitmap may be longer than the 19
        // bytes that 128 bits need.
        if (bit < Count) {
            seven = m_words[bit / 32] >> (bit % 32);
            // Seven bits starting above position 25 run into the next word. Byte 4 starts at bit
            // 28: four bits come from word 0 and three from word 1, shifted up by 4. The test also
            // keeps the shift below 32, which would be undefined for a position of 0.
            if (bit % 32 > 25 && bit / 32 + 1 < Count / 32)
                seven |= m_words[bit / 32 + 1] << (32 - bit % 32);
        }
        out[i] = BitmapToBits[seven & 0x7F];
    }
}

void CBinBits::FromBitmap(const BYTE* in, int bytes)
{
    *this = CBinBits();
    // Bytes past the 19th would stand for bits past 127 and are not looked at.
    const int most = bytes < (Count + 6) / 7 ? bytes : (Count + 6) / 7;
    for (int i = 0; i < most; ++i) {
        // The mask drops the stop bit, which says where the bitmap ends and is no presence bit.
        const std::uint32_t seven = BitmapToBits[in[i] & 0x7F];
        const int bit = i * 7;
        // Byte 18 starts at bit 126, so only its first two bits land in the last word; the other
        // five are shifted out.
        m_words[bit / 32] |= seven << (bit % 32);
        if (bit % 32 > 25 && bit / 32 + 1 < Count / 32)
            m_words[bit / 32 + 1] |= seven >> (32 - bit % 32);
    }
}

int CBinBits::BitmapBytes() const
{
    // The highest word that is not zero decides. With bit 9 as the highest, 22 leading zeros give
    // 31 - 22 = 9, and 9 / 7 + 1 is 2 bytes.
    for (int w = Count / 32 - 1; w >= 0; --w)
        if (m_words[w])
            return (w * 32 + 31 - std::countl_zero(m_words[w])) / 7 + 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Table

namespace qel::binfields {

// The decoder's steps. The rows whose member the decoder cannot store by
// itself (custom rows, counted bytes, storages other than these) go through
// their row.
enum DecodeOp : std::uint8_t {
    // Has to stay 0: it is the value a CDecodeStep starts with, so the bits the table's
    // constructor does not touch read nothing.
    NoRow,       // a bit without a row: nothing is read
    ByRow,
    ByteTo8,     // a byte into a one-byte member
    ByteTo32,    // a byte into a 32-bit member
    UInt16To32,
    Int32To32,
    StopBitTo32,
    PriceToF64,
    StopBitPriceToF64,
    DoubleToF64,
    ShortText,
    HighBitText,
    TimeText,
    DateText,
};

namespace {

// Picks a direct step only where the member's storage has exactly the width that step writes.
// Other pairs, such as a Byte form in a 64-bit member or the Int16 form in whatever member, fall
// back to DecodeRow.
DecodeOp OpOf(const CBinFieldDef& d)
{
    using S = qel::fields::Storage;
    const bool one = d.storage == S::I8 || d.storage == S::U8;
    const bool four = d.storage == S::I32 || d.storage == S::U32;
    const bool real = d.storage == S::F64;
    const bool text = d.storage == S::String;
    switch (d.form) {
    case BinForm::Byte: return one ? ByteTo8 : four ? ByteTo32 : ByRow;
    case BinForm::UInt16: return four ? UInt16To32 : ByRow;
    case BinForm::Int32: return four ? Int32To32 : ByRow;
    case BinForm::StopBit: return four ? StopBitTo32 : ByRow;
    case BinForm::Price: return real ? PriceToF64 : ByRow;
    case BinForm::StopBitPrice: return real ? StopBitPriceToF64 : ByRow;
    case BinForm::Double: return real ? DoubleToF64 : ByRow;
    case BinForm::ShortString: return text ? ShortText : ByRow;
    case BinForm::HighBitString: return text ? HighBitText : ByRow;
    case BinForm::Time: return text ? TimeText : ByRow;
    case BinForm::Date: return text ? DateText : ByRow;
    default: return ByRow;
    }
}

} // namespace
} // namespace qel::binfields

CBinFieldTable::CBinFieldTable(std::initializer_list<CBinFieldDef> rows) : m_rows(rows)
{
    // Starting at -1 makes the one comparison below refuse negative bits as well as repeated or
    // descending ones.
    int last = -1;
    for (const CBinFieldDef& d : m_rows) {
        if (!m_classId)
            m_classId = d.classId;
        // Class ids are compared by address, not by their text.
        if (d.classId != m_classId)
            throw std::logic_error("binary field table mixes rows of different classes");
        if (d.bit <= last || d.bit >= CBinBits::Count)
            throw std::logic_error("binary field table bits out of order");
        last = d.bit;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CBinFieldDef& d = m_rows[i];
        CDecodeStep& step = m_steps[d.bit];
        // Bits ascend strictly below 128, so there are at most 128 rows and the index fits 16
        // bits.
        step.row = static_cast<std::int16_t>(i);
        step.op = qel::binfields::OpOf(d);
        // DecodeStep adds the offset to the object before it looks at the op, so a row without a
        // direct step gets 0, not the -1 its row may hold. DecodeRow uses the row's own offset.
        step.offset = step.op == qel::binfields::ByRow ? 0 : d.offset;
    }
    // Collected here so that AdjustCode visits just these rows. Custom rows are not among them,
    // even if their hooks write prices.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if ((m_rows[i].form == BinForm::Price || m_rows[i].form == BinForm::StopBitPrice) && m_rows[i].adjustsCode)
            m_codeRows.push_back(static_cast<int>(i));
}

namespace qel::binfields {

namespace {

bool IsPrice(BinForm f)
{
    return f == BinForm::Price || f == BinForm::StopBitPrice;
}

bool IsText(BinForm f)
{
    return f == BinForm::ShortString || f == BinForm::HighBitString || f == BinForm::Time || f == BinForm::Date;
}

bool IsReal(BinForm f)
{
    return IsPrice(f) || f == BinForm::Double;
}

} // namespace

// Decides whether a row is written for this object. EncodeRows and AdjustCode both ask it, so a
// price that will not be sent does not lower the code either.
bool Wanted(const CBinFieldDef& d, const void* obj)
{
    // An empty high-bit string has no byte to carry its end: never written.
    if (d.form == BinForm::HighBitString && d.str(const_cast<void*>(obj))->IsEmpty())
        return false;
    switch (d.cond.when) {
    case BinWhen::Always: return true;
    case BinWhen::AnyBit: return (static_cast<unsigned long long>(d.cond.flags(obj)) & d.cond.mask) != 0;
    case BinWhen::Test: return d.cond.testTrampoline(d.cond.testRaw, obj);
    // This rule and Positive compare a number, so they belong on numeric rows; a text row built by
    // Field has no getInt to call.
    case BinWhen::NonNegative:
        return IsReal(d.form) ? d.getDouble(obj) >= 0 : d.getInt(obj) >= 0;
    case BinWhen::Positive:
        return IsReal(d.form) ? d.getDouble(obj) > 0 : d.getInt(obj) > 0;
    // NotDefault goes on to the checks below, which depend on the form.
    case BinWhen::NotDefault:
        break;
    }
    // A custom row has no accessor to compare with a default, so under this rule it is written.
    if (d.form == BinForm::Custom)
        return true;
    if (IsText(d.form)) {
        const CStringA& s = *d.str(const_cast<void*>(obj));
        // With an omitted string set, an empty string differs from it and is written; only without
        // one does empty mean not sent.
        return d.omitString ? s != d.omitString : !s.IsEmpty();
    }
    // Real values are compared with 0 only; omitInt has no effect on them.
    if (IsReal(d.form))
        return d.getDouble(obj) != 0;
    return d.getInt(obj) != d.omitInt;
}

bool EncodeRows(const CBinFieldTable& t, const void* obj, CBinWriter& w, CBinBits& written, int& code, int lastBit)
{
    for (const CBinFieldDef& d : t.Rows()) {
        // Rows ascend by bit, so no later row can be within the limit.
        if (d.bit > lastBit)
            break;
        if (!Wanted(d, obj))
            continue;
        switch (d.form) {
        // The mask keeps the low 8 bits: -1 travels as 0xFF and is read back as 255.
        case BinForm::Byte: w.PutByte(static_cast<unsigned>(d.getInt(obj)) & 0xFF); break;
        case BinForm::Int16:
        case BinForm::UInt16: w.PutUInt16(static_cast<unsigned>(d.getInt(obj)) & 0xFFFF); break;
        case BinForm::Int32: w.PutUInt32(static_cast<std::uint32_t>(d.getInt(obj))); break;
        case BinForm::Double: w.PutDouble(d.getDouble(obj)); break;
        case BinForm::Price: w.PutUInt32(static_cast<std::uint32_t>(EncodePrice(d.getDouble(obj), code))); break;
        case BinForm::StopBit: w.PutInt(static_cast<int>(d.getInt(obj))); break;
        case BinForm::StopBitPrice: w.PutInt(EncodePrice(d.getDouble(obj), code)); break;
        case BinForm::ShortString: w.PutString(d.str(const_cast<void*>(obj))->Std()); break;
        case BinForm::HighBitString: w.PutHighBitString(d.str(const_cast<void*>(obj))->Std()); break;
        case BinForm::Time: w.PutTime(d.str(const_cast<void*>(obj))->Std()); break;
        case BinForm::Date: w.PutDate(d.str(const_cast<void*>(obj))->Std()); break;
        case BinForm::CountedByte:
            w.PutByte(1);
            w.PutByte(static_cast<unsigned>(d.getInt(obj)) & 0xFF);
            break;
        case BinForm::Custom:
            // A hook that refuses ends the record. What was written before it stays in the writer,
            // so the caller has to drop the output on false.
            if (!d.customEncode(d, obj, w, code))
                return false;
            break;
        }
        // Checked before the bit is set, so that `written` does not claim a field that did not
        // fit.
        if (!w.Ok())
            return false;
        written.Set(d.bit);
    }
    return w.Ok();
}

namespace {

void StoreInt(const CBinFieldDef& d, void* obj, long long v)
{
    // Stores straight at the offset where the storage kind allows it, and through the row's
    // accessor otherwise.
    if (!qel::fields::StoreIntAt(d.storage, static_cast<char*>(obj) + d.offset, v))
        d.setInt(obj, v);
}

void StoreDouble(const CBinFieldDef& d, void* obj, double v)
{
    if (!qel::fields::StoreDoubleAt(d.storage, static_cast<char*>(obj) + d.offset, v))
        d.setDouble(obj, v);
}

CStringA& StringOf(const CBinFieldDef& d, void* obj)
{
    if (d.storage == qel::fields::Storage::String)
        return *reinterpret_cast<CStringA*>(static_cast<char*>(obj) + d.offset);
    return *d.str(obj);
}

// The general path for the rows without a direct step. Numbers are read into a local first, so a
// field that is cut off leaves its member as it was.
bool DecodeRow(const CBinFieldDef& d, void* obj, CBinReader& r, int& code)
{
    switch (d.form) {
    case BinForm::Byte: {
        BYTE b = 0;
        if (!r.GetByte(b))
            return false;
        StoreInt(d, obj, b);
        return true;
    }
    case BinForm::Int16:
    case BinForm::UInt16: {
        unsigned v = 0;
        if (!r.GetUInt16(v))
            return false;
        // The form decides the sign: the bytes FE FF give -2 for Int16 and 65534 for UInt16.
        StoreInt(d, obj, d.form == BinForm::Int16 ? static_cast<std::int16_t>(v) : static_cast<long long>(v));
        return true;
    }
    case BinForm::Int32: {
        std::uint32_t v = 0;
        if (!r.GetUInt32(v))
            return false;
        StoreInt(d, obj, static_cast<std::int32_t>(v));
        return true;
    }
    case BinForm::Double: {
        double v = 0;
        if (!r.GetDouble(v))
            return false;
        StoreDouble(d, obj, v);
        return true;
    }
    case BinForm::Price: {
        std::uint32_t v = 0;
        if (!r.GetUInt32(v))
            return false;
        StoreDouble(d, obj, DecodePrice(static_cast<std::int32_t>(v), code));
        return true;
    }
    case BinForm::StopBit: {
        int v = 0;
        if (!r.GetInt(v))
            return false;
        StoreInt(d, obj, v);
        return true;
    }
    case BinForm::StopBitPrice: {
        int v = 0;
        if (!r.GetInt(v))
            return false;
        StoreDouble(d, obj, DecodePrice(v, code));
        return true;
    }
    case BinForm::ShortString: return r.GetString(StringOf(d, obj));
    case BinForm::HighBitString: return r.GetHighBitString(StringOf(d, obj));
    case BinForm::Time: return r.GetTime(StringOf(d, obj));
    case BinForm::Date: return r.GetDate(StringOf(d, obj));
    case BinForm::CountedByte: {
        // Starts from the member's own value, so an empty block, which copies nothing, stores that
        // value back.
        BYTE b = static_cast<BYTE>(d.getInt(obj));
        if (!GetCountedBlock(r, &b, 1))
            return false;
        StoreInt(d, obj, b);
        return true;
    }
    case BinForm::Custom: return d.customDecode(d, obj, r, code);
    }
    return true;
}

} // namespace

namespace {

template <class T> void Put(char* member, T v)
{
    // Copies exactly sizeof v bytes, so the type passed in must be as wide as the member; OpOf
    // picks the steps to match.
    std::memcpy(member, &v, sizeof v);
}

CStringA& TextAt(char* member)
{
    return *reinterpret_cast<CStringA*>(member);
}

// One field by its step; false when it runs past the reader's end.
bool DecodeStep(const CBinFieldTable& t, const CBinFieldTable::CDecodeStep& s, void* obj, CBinReader& r, int& code)
{
    char* const m = static_cast<char*>(obj) + s.offset;
    switch (static_cast<DecodeOp>(s.op)) {
    case NoRow: return true;
    case ByRow: return DecodeRow(t.Rows()[static_cast<std::size_t>(s.row)], obj, r, code);
    case ByteTo8: {
        BYTE b;
        if (!r.GetByte(b))
            return false;
        Put(m, b);
        return true;
    }
    case ByteTo32: {
        BYTE b;
        if (!r.GetByte(b))
            return false;
        // Widened first so that all four bytes of the member are set: 0xFF becomes 255 and nothing
        // of the old value remains.
        Put(m, static_cast<std::uint32_t>(b));
        return true;
    }
    case UInt16To32: {
        unsigned v;
        if (!r.GetUInt16(v))
            return false;
        Put(m, static_cast<std::uint32_t>(v));
        return true;
    }
    case Int32To32: {
        std::uint32_t v;
        if (!r.GetUInt32(v))
            return false;
        Put(m, v);
        return true;
    }
    case StopBitTo32: {
        int v;
        if (!r.GetInt(v))
            return false;
        Put(m, v);
        return true;
    }
    case PriceToF64: {
        std::uint32_t v;
        if (!r.GetUInt32(v))
            return false;
        Put(m, DecodePrice(static_cast<std::int32_t>(v), code));
        return true;
    }
    case StopBitPriceToF64: {
        int v;
        if (!r.GetInt(v))
            return false;
        Put(m, DecodePrice(v, code));
        return true;
    }
    case DoubleToF64: {
        double v;
        if (!r.GetDouble(v))
            return false;
        Put(m, v);
        return true;
    }
    case ShortText: return r.GetString(TextAt(m));
    case HighBitText: return r.GetHighBitString(TextAt(m));
    case TimeText: return r.GetTime(TextAt(m));
    case DateText: return r.GetDate(TextAt(m));
    }
    return true;
}

} // namespace

// The reader has to stand on the first field, behind the presence bits. A set bit without a row
// must bring no bytes with it, since the fields after it would then be read from the wrong place.
bool DecodeRows(const CBinFieldTable& t, void* obj, CBinReader& r, const CBinBits& present, int& code, int lastBit)
{
    // Fields are in bit order, so the bits that are set, lowest first, give
    // the fields to read in wire order; a bit without a row reads nothing.
    for (int w = 0; w < CBinBits::Count / 32; ++w) {
        // bits & (bits - 1) clears the lowest set bit: 10100 in binary gives bit 2, then bit 4.
        for (std::uint32_t bits = present.Word(w); bits != 0; bits &= bits - 1) {
            const int bit = w * 32 + std::countr_zero(bits);
            // Bits come in ascending order, so the rest are above the limit too; stopping here is
            // a success.
            if (bit > lastBit)
                return true;
            if (!DecodeStep(t, t.StepOfBit(bit), obj, r, code))
                return false;
        }
    }
    return true;
}

// EncodeRows does not call this, so it has to run before the encode for the prices to be written
// with the lowered code.
void AdjustCode(const CBinFieldTable& t, const void* obj, int& code, int lastBit)
{
    if (code <= 10)
        return; // only decimal codes are lowered
    // The code carries over from row to row, so each price starts from what the earlier ones left.
    for (int i : t.CodeRows()) {
        const CBinFieldDef& d = t.Rows()[static_cast<std::size_t>(i)];
        if (d.bit > lastBit)
            break;
        if (Wanted(d, obj))
            AdjustPriceDisplay(d.getDouble(obj), code);
    }
}

void WrongClass()
{
    // The wrappers check the class before they pass the object on as void*. Past that point the
    // rows' offsets are applied unchecked, and on another class they would reach unrelated memory.
    throw std::logic_error("binary field table used on an object of another class");
}

} // namespace qel::binfields

bool GetCountedBlock(CBinReader& in, BYTE* out, int room)
{
    BYTE count = 0;
    if (!in.GetByte(count))
        return false;
    // With a count of 5 and room for 1, one byte is copied and four are skipped. `room` must not
    // be negative.
    const int copy = count < room ? count : room;
    if (copy > 0 && !in.GetBytes(out, static_cast<std::size_t>(copy)))
        return false;
    // The copy is already done when this fails on a cut-off block, so `out` may have changed
    // although the result is false.
    return in.Skip(static_cast<std::size_t>(count - copy));
}

const BYTE* BinaryTail(CBaseMsg& msg)
{
    // An offset equal to the length passes, which leaves an empty tail for the caller to refuse.
    // The pointer returned goes into RawMsg and lasts no longer than its bytes.
    if (!msg.RawMsg || msg.BodyOffset < 0 || msg.BodyOffset > msg.RawMsg.Length())
        return nullptr;
    // A tail never begins with a digit (its first byte is a small length).
    return reinterpret_cast<const BYTE*>(
        msg.DecodeReasonFields(msg.RawMsg.Data() + msg.BodyOffset, msg.RawMsg.End()));
}

namespace qel::binfields {

int EncodeBitmapFrame(CBaseMsg& msg, const CBinFieldTable& t, const void* obj, int& code, void* buffer, int size,
                      int reserve, BYTE* bitmap, int maxBytes)
{
    // At least one bitmap byte is needed, as the last one carries the stop bit even when no field
    // is sent.
    if (!buffer || size <= 0 || reserve < 1 || reserve > maxBytes)
        return 0;
    CBinWriter w(static_cast<BYTE*>(buffer), static_cast<std::size_t>(size));
    if (!msg.QelEncode2(w))
        return 0;
    // The bitmap starts here, behind the header and base block; FinishBitmapFrame comes back to
    // this position.
    const std::size_t at = w.Size();
    for (int i = 0; i < reserve; ++i)
        w.PutByte(0);
    CBinBits bits;
    // Rows the largest bitmap cannot name are left out: 3 bytes allow bits 0 to 20. This also
    // keeps the final length within maxBytes.
    if (!EncodeRows(t, obj, w, bits, code, 7 * maxBytes - 1))
        return 0;
    return FinishBitmapFrame(msg, w, at, reserve, bits, bitmap, maxBytes);
}

int FinishBitmapFrame(CBaseMsg& msg, CBinWriter& w, std::size_t at, int reserve, const CBinBits& bits, BYTE* bitmap,
                      int maxBytes)
{
    if (!w.Ok())
        return 0;
    // With 2 bytes reserved and bit 16 as the highest, 16 / 7 + 1 = 3 bytes are needed, so one
    // zero goes in behind the reserved two and the fields move up by one. A caller that writes its
    // own fields must keep its bits below 7 * maxBytes, the size of `bitmap`.
    int len = bits.BitmapBytes();
    if (len > reserve)
        w.InsertZeros(at + static_cast<std::size_t>(reserve), static_cast<std::size_t>(len - reserve));
    else
        len = reserve;
    std::memset(bitmap, 0, static_cast<std::size_t>(maxBytes));
    bits.ToBitmap(bitmap, len);
    bitmap[len - 1] |= 0x80;
    w.Patch(at, bitmap, static_cast<std::size_t>(len));
    // Comes last because the size is final only after the bitmap has grown.
    if (!msg.QelFinalEncode2(w))
        return 0;
    return static_cast<int>(w.Size());
}

bool DecodeBitmapFrame(CBaseMsg& msg, const CBinFieldTable& t, void* obj, int& code, BYTE* bitmap, int maxBytes)
{
    const CRawFrame& raw = msg.RawMsg;
    // A first byte of '2' marks a binary frame; others are refused before the bitmap is touched.
    if (!raw || raw.Data()[0] != '2')
        return false;
    const BYTE* data = reinterpret_cast<const BYTE*>(raw.Data());
    return DecodeBitmapFields(msg, t, obj, code, bitmap, maxBytes, data, data + raw.Length());
}

bool DecodeBitmapFields(const CBaseMsg& msg, const CBinFieldTable& t, void* obj, int& code, BYTE* bitmap,
                        int maxBytes, const BYTE* frame, const BYTE* end)
{
    if (msg.BodyOffset < 0 || msg.BodyOffset > end - frame)
        return false;
    CBinReader in(frame + msg.BodyOffset, end);
    int count = 0;
    if (!in.GetBitmap(bitmap, maxBytes, count))
        return false;
    CBinBits bits;
    // The count can be larger than maxBytes when the sender's bitmap is longer than `bitmap`; only
    // the bytes that were kept may be read here.
    bits.FromBitmap(bitmap, count < maxBytes ? count : maxBytes);
    return DecodeRows(t, obj, in, bits, code, INT_MAX);
}

} // namespace qel::binfields

namespace qel::binfields {

bool EncodeTailFrame(CBaseMsg& msg, const CBinFieldTable& t, const void* obj, int& code, CStringA& frame,
                     int maskBytes, CBinBits& written)
{
    // The mask has to fit the 128 bits of CBinBits, so 16 bytes at most. The qualified call runs
    // the base's own encode even where the message class overrides it.
    if (maskBytes < 1 || maskBytes > CBinBits::Count / 8 || !msg.CBaseMsg::QelEncode(frame))
        return false;
    std::string& out = frame.Std();
    CBinWriter w(out);
    w.PutByte(static_cast<unsigned>(maskBytes));
    for (int i = 0; i < maskBytes; ++i)
        w.PutByte(0);
    // Two mask bytes allow bits 0 to 15; rows above that are not written, as the mask could not
    // announce them.
    if (!EncodeRows(t, obj, w, written, code, 8 * maskBytes - 1)) {
        // Drops the routing part too, so no half-built frame is left to send.
        out.clear();
        return false;
    }
    // Position 0 is the length byte, so the mask starts at 1. Bit 10 is found in word 0 shifted
    // right by 8, which gives 0x04 in the second mask byte.
    for (int i = 0; i < maskBytes; ++i)
        w.PatchByte(static_cast<std::size_t>(1 + i), written.Word(i / 4) >> (8 * (i % 4)) & 0xFF);
    if (!msg.QelFinalEncode(frame)) {
        out.clear();
        return false;
    }
    return true;
}

bool DecodeTailFrame(CBaseMsg& msg, const CBinFieldTable& t, void* obj, int& code, int maskBytes, CBinBits& read)
{
    const BYTE* p = BinaryTail(msg);
    if (!p || p >= reinterpret_cast<const BYTE*>(msg.RawMsg.End()))
        return false;
    const BYTE* end = reinterpret_cast<const BYTE*>(msg.RawMsg.End());
    // The sender's mask length, which may differ from maskBytes in either direction.
    const int area = p[0];
    if (end - p < 1 + area)
        return false;
    std::uint32_t words[CBinBits::Count / 32] = {};
    // With an area of 4 and maskBytes of 2, the last two mask bytes are ignored and the fields
    // start at p + 5. With a shorter area, the bits it lacks stay 0 and count as absent.
    for (int i = 0; i < area && i < maskBytes && i < CBinBits::Count / 8; ++i)
        words[i / 4] |= static_cast<std::uint32_t>(p[1 + i]) << (8 * (i % 4));
    // Sets all the words, so bits left in `read` from before do not survive. The earlier returns
    // leave it as it was.
    for (int i = 0; i < CBinBits::Count / 32; ++i)
        read.SetWord(i, words[i]);
    CBinReader in(p + 1 + area, end);
    return DecodeRows(t, obj, in, read, code, INT_MAX);
}

} // namespace qel::binfields
