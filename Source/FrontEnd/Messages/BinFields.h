// Binary field rows: the packed records and binary frames of the quote path
// (quote items, level 1 quotes, book entries and updates) described as tables,
// the way FieldTable.h describes text fields. Each row says which presence bit
// it stands for, the binary form of its value, when it is written and which
// member holds it; one encoder and one decoder walk every table.
//
//     using R = BinRows<CBookItem>;
//     static const CBinFieldTable table = {
//         R::Field<&CBookItem::Side>(0, BinForm::Byte),
//         R::Field<&CBookItem::Price>(2, BinForm::Price),
//         R::Field<&CBookItem::Number>(6, BinForm::Int32).When(R::NonNegative()),
//     };
//
// Rows are in ascending bit order, which is also the order of the fields on
// the wire. The presence bits themselves (masks of 32 bits, 16-bit flags or
// seven-bits-a-byte bitmaps) are the class's: the encoder reports which bits
// it wrote in a CBinBits, the decoder reads the fields whose bits are set.
//
// Decoding allocates nothing per field: numbers go straight into members and
// strings are assigned in place. A reader never reads past its end; a
// truncated field fails the decode.
#pragma once

#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Messages/BinCode.h"
#include "FrontEnd/Messages/FieldTable.h"
#include "Platform/Core/String.h"

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

// How a value travels.
enum class BinForm : std::uint8_t {
    Byte,          // one byte, the low 8 bits; read back unsigned (0..255)
    Int16,         // two bytes little-endian; read back signed
    UInt16,        // two bytes little-endian; read back unsigned
    Int32,         // four bytes little-endian
    Double,        // the eight bytes of the value, little-endian
    Price,         // the int32 of EncodePrice with the price code, four bytes little-endian
    StopBit,       // PutInt / GetInt
    StopBitPrice,  // PutInt of the EncodePrice value
    ShortString,   // length byte and characters (cut at 255)
    HighBitString, // the characters, bit 7 set on the last one
    Time,          // "HHMMSS" as three bytes
    Date,          // "YYYYMMDD" as four bytes
    CountedByte,   // a counted block of one byte (1, the byte); a longer block is read for its first byte
    Custom,        // hand-written encode and decode
};

// When a row is written.
enum class BinWhen : std::uint8_t {
    NotDefault,  // the value is not the row's omitted one (0, empty, or OmitWhen's)
    Always,
    NonNegative, // 0 or more
    Positive,    // above 0
    AnyBit,      // a bit of a mask is set in another member (validity bytes)
    Test,        // a predicate on the object
};

// Up to 128 presence bits, numbered from 0.
class CBinBits {
public:
    static constexpr int Count = 128;
    void Set(int bit)
    {
        if (bit >= 0 && bit < Count)
            m_words[bit / 32] |= 1u << (bit % 32);
    }
    bool Test(int bit) const { return bit >= 0 && bit < Count && (m_words[bit / 32] >> (bit % 32) & 1u); }
    // 32-bit masks: bit i is bit i % 32 of word i / 32.
    std::uint32_t Word(int i) const { return i >= 0 && i < Count / 32 ? m_words[i] : 0; }
    void SetWord(int i, std::uint32_t v)
    {
        if (i >= 0 && i < Count / 32)
            m_words[i] = v;
    }
    // Bitmaps of seven bits a byte: bit i is in byte i / 7 under the mask
    // 0x40 shifted right by i % 7 (bit 7 is the stop bit, not set here).
    void ToBitmap(BYTE* out, int bytes) const;
    void FromBitmap(const BYTE* in, int bytes);
    // Bytes of a seven-bit bitmap up to its last non-zero one (0 when no bit is set).
    int BitmapBytes() const;

private:
    std::uint32_t m_words[Count / 32] = {};
};

// A presence rule built by BinRows<C> (Any, If) or one of the plain rules.
struct CBinCondition {
    BinWhen when = BinWhen::NotDefault;
    unsigned long long mask = 0;
    long long (*flags)(const void* obj) = nullptr;                 // AnyBit: the member holding the bits
    void (*testRaw)() = nullptr;                                   // Test: the typed predicate
    bool (*testTrampoline)(void (*raw)(), const void* obj) = nullptr;
};

class CBinFieldDef {
public:
    int bit = 0;
    BinForm form = BinForm::Byte;
    CBinCondition cond;
    long long omitInt = 0;            // NotDefault: value not sent (integers and characters)
    const char* omitString = nullptr; // NotDefault: value not sent (strings; null = empty)
    bool adjustsCode = true;          // prices: may lower the price code so that they fit 32 bits
    const char* classId = nullptr;
    // Numbers and strings: where the member lives, so that the decoder
    // stores a field without a call (offset -1: only the accessors reach it).
    std::int32_t offset = -1;
    qel::fields::Storage storage = qel::fields::Storage::None;

    // Access to the member (which entries are set depends on the form).
    long long (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, long long) = nullptr;
    double (*getDouble)(const void*) = nullptr;
    void (*setDouble)(void*, double) = nullptr;
    CStringA* (*str)(void*) = nullptr;

    // Custom rows: hooks kept type-erased with their trampolines.
    void (*customRaw[2])() = {nullptr, nullptr};
    bool (*customEncode)(const CBinFieldDef&, const void*, CBinWriter&, int& code) = nullptr;
    bool (*customDecode)(const CBinFieldDef&, void*, CBinReader&, int& code) = nullptr;

    // Modifiers
    CBinFieldDef When(const CBinCondition& c) const { CBinFieldDef d = *this; d.cond = c; return d; }
    CBinFieldDef Always() const { return When({BinWhen::Always}); }
    // Not sent when it holds `v` (the price code 14, the instrument 'E', ...).
    CBinFieldDef OmitWhen(long long v) const { CBinFieldDef d = *this; d.omitInt = v; d.cond = {}; return d; }
    CBinFieldDef OmitString(const char* v) const { CBinFieldDef d = *this; d.omitString = v; d.cond = {}; return d; }
    // A price encoded with the code but not allowed to lower it.
    CBinFieldDef KeepsCode() const { CBinFieldDef d = *this; d.adjustsCode = false; return d; }
};

class CBinFieldTable {
public:
    // Throws std::logic_error when the bits are not ascending or the rows
    // belong to different classes.
    CBinFieldTable(std::initializer_list<CBinFieldDef> rows);

    const std::vector<CBinFieldDef>& Rows() const { return m_rows; }
    const char* ClassId() const { return m_classId; }
    // Indexes of the price rows that may lower the price code, in row order.
    const std::vector<int>& CodeRows() const { return m_codeRows; }
    // The row of a bit, or -1: the decoder walks the bits that are set, not the rows.
    int RowOfBit(int bit) const { return m_steps[bit].row; }
    // What the decoder does at a bit: the row's form and its member's storage
    // folded into one step (qel::binfields::DecodeOp), so that a field costs
    // one branch and one store at the member's offset.
    struct CDecodeStep {
        std::int32_t offset = 0;
        std::int16_t row = -1;
        std::uint8_t op = 0;
    };
    const CDecodeStep& StepOfBit(int bit) const { return m_steps[bit]; }

private:
    std::vector<CBinFieldDef> m_rows;
    CDecodeStep m_steps[CBinBits::Count];
    std::vector<int> m_codeRows;
    const char* m_classId = nullptr;
};

namespace qel::binfields {
// `obj` is the object the table's rows were written for; the typed wrappers
// below check that. Rows above `lastBit` are left out.
bool Wanted(const CBinFieldDef& d, const void* obj);
bool EncodeRows(const CBinFieldTable& t, const void* obj, CBinWriter& out, CBinBits& written, int& code, int lastBit);
bool DecodeRows(const CBinFieldTable& t, void* obj, CBinReader& in, const CBinBits& present, int& code, int lastBit);
void AdjustCode(const CBinFieldTable& t, const void* obj, int& code, int lastBit);
[[noreturn]] void WrongClass();

template <class M> struct MemberOf;
template <class K, class T> struct MemberOf<T K::*> {
    using Type = T;
};
} // namespace qel::binfields

// Writes the rows whose rule holds, in order, and sets each one's bit in
// `written`. Prices use `code` (the caller passes its price display member,
// so a row that writes the code and the prices after it agree). False when
// the writer failed (a fixed buffer overflowed) or a custom row refused.
template <class C>
bool EncodeBinFields(const CBinFieldTable& t, const C& obj, CBinWriter& out, CBinBits& written, int& code,
                     int lastBit = INT_MAX)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binfields::EncodeRows(t, &obj, out, written, code, lastBit);
}

// Reads the fields whose bits are set in `present`, in row order. Prices
// decode with `code` as it stands when they are read (a row earlier in the
// record may have set it). False at the first field that runs past the
// reader's end; members read before it keep their values.
template <class C>
bool DecodeBinFields(const CBinFieldTable& t, C& obj, CBinReader& in, const CBinBits& present, int& code,
                     int lastBit = INT_MAX)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binfields::DecodeRows(t, &obj, in, present, code, lastBit);
}

// Lowers a decimal price code until every price row that will be written
// (and does not keep the code) fits 32 bits (AdjustPriceDisplay).
template <class C> void AdjustBinPriceCode(const CBinFieldTable& t, const C& obj, int& code, int lastBit = INT_MAX)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    qel::binfields::AdjustCode(t, &obj, code, lastBit);
}

// Row builders for the class C. A member may be declared in a base of C (the
// data part of a message); access always goes through C.
template <class C> struct BinRows {
    template <auto M> static CBinFieldDef Field(int bit, BinForm form)
    {
        using T = typename qel::binfields::MemberOf<decltype(M)>::Type;
        CBinFieldDef d;
        d.bit = bit;
        d.form = form;
        d.classId = &qel::fields::ClassId<C>;
        if constexpr (qel::fields::StorageOf<T>() != qel::fields::Storage::None) {
            constexpr T C::*own = M; // a member of a base as one of C's own: C's offset
            d.offset = qel::fields::OffsetOf(own);
            d.storage = qel::fields::StorageOf<T>();
        }
        if constexpr (std::is_same_v<T, CStringA>) {
            d.str = +[](void* o) { return &(static_cast<C*>(o)->*M); };
        } else if constexpr (std::is_floating_point_v<T>) {
            d.getDouble = +[](const void* o) { return static_cast<double>(static_cast<const C*>(o)->*M); };
            d.setDouble = +[](void* o, double v) { static_cast<C*>(o)->*M = static_cast<T>(v); };
        } else {
            static_assert(std::is_integral_v<T>, "an integer, character, string or double member");
            d.getInt = +[](const void* o) {
                const T v = static_cast<const C*>(o)->*M;
                if constexpr (std::is_same_v<T, char>)
                    return static_cast<long long>(static_cast<unsigned char>(v));
                else
                    return static_cast<long long>(v);
            };
            d.setInt = +[](void* o, long long v) { static_cast<C*>(o)->*M = static_cast<T>(v); };
        }
        return d;
    }

    // Hand-written code for one bit; the row is written always unless a
    // When() says otherwise.
    static CBinFieldDef Custom(int bit, bool (*encode)(const C&, CBinWriter&, int& code),
                               bool (*decode)(C&, CBinReader&, int& code))
    {
        CBinFieldDef d;
        d.bit = bit;
        d.form = BinForm::Custom;
        d.cond.when = BinWhen::Always;
        d.classId = &qel::fields::ClassId<C>;
        d.customRaw[0] = reinterpret_cast<void (*)()>(encode);
        d.customRaw[1] = reinterpret_cast<void (*)()>(decode);
        d.customEncode = +[](const CBinFieldDef& row, const void* o, CBinWriter& w, int& code) {
            auto fn = reinterpret_cast<bool (*)(const C&, CBinWriter&, int&)>(row.customRaw[0]);
            return fn(*static_cast<const C*>(o), w, code);
        };
        d.customDecode = +[](const CBinFieldDef& row, void* o, CBinReader& r, int& code) {
            auto fn = reinterpret_cast<bool (*)(C&, CBinReader&, int&)>(row.customRaw[1]);
            return fn(*static_cast<C*>(o), r, code);
        };
        return d;
    }

    // Written when any bit of `mask` is set in member F (a validity byte).
    template <auto F> static CBinCondition Any(unsigned long long mask)
    {
        CBinCondition c;
        c.when = BinWhen::AnyBit;
        c.mask = mask;
        c.flags = +[](const void* o) {
            return static_cast<long long>(static_cast<const C*>(o)->*F);
        };
        return c;
    }

    // Written when the predicate holds.
    static CBinCondition If(bool (*test)(const C&))
    {
        CBinCondition c;
        c.when = BinWhen::Test;
        c.testRaw = reinterpret_cast<void (*)()>(test);
        c.testTrampoline = +[](void (*raw)(), const void* o) {
            return reinterpret_cast<bool (*)(const C&)>(raw)(*static_cast<const C*>(o));
        };
        return c;
    }

    static CBinCondition NonNegative() { return {BinWhen::NonNegative}; }
    static CBinCondition Positive() { return {BinWhen::Positive}; }
};

class CBaseMsg;

namespace qel::binfields {
int EncodeBitmapFrame(CBaseMsg& msg, const CBinFieldTable& t, const void* obj, int& code, void* buffer, int size,
                      int reserve, BYTE* bitmap, int maxBytes);
// The end of a bitmap frame whose fields `bits` stand for were written behind
// `reserve` zero bytes at `at`: the bitmap grown into place, left in `bitmap`,
// and the header's length. The frame's length, or 0 when the writer failed.
int FinishBitmapFrame(CBaseMsg& msg, CBinWriter& w, std::size_t at, int reserve, const CBinBits& bits, BYTE* bitmap,
                      int maxBytes);
bool DecodeBitmapFrame(CBaseMsg& msg, const CBinFieldTable& t, void* obj, int& code, BYTE* bitmap, int maxBytes);
bool DecodeBitmapFields(const CBaseMsg& msg, const CBinFieldTable& t, void* obj, int& code, BYTE* bitmap,
                        int maxBytes, const BYTE* frame, const BYTE* end);
} // namespace qel::binfields

// A binary frame whose class fields follow a bitmap of seven bits a byte
// (bit i in byte i / 7 under the mask 0x40 >> i % 7, bit 7 set on the last
// byte): the header and base block (CBaseMsg::QelEncode2), `reserve` bitmap
// bytes, the fields, then the bitmap, grown (the fields moved up) when they
// need more bytes than reserved, up to `maxBytes`. The bitmap written is
// left in `bitmap` (`maxBytes` bytes). The frame's length, or 0 when it does
// not fit `size` or a binary frame's 255-byte body.
template <class C>
int EncodeBitmapFrame(C& msg, const CBinFieldTable& t, int& code, void* buffer, int size, int reserve, BYTE* bitmap,
                      int maxBytes)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binfields::EncodeBitmapFrame(msg, t, &msg, code, buffer, size, reserve, bitmap, maxBytes);
}

// Reads the bitmap (its first `maxBytes` bytes count; `bitmap` gets them)
// and the fields of the binary frame in msg.RawMsg at BodyOffset. False for
// a text frame, or when the bitmap or a field runs past the frame.
template <class C> bool DecodeBitmapFrame(C& msg, const CBinFieldTable& t, int& code, BYTE* bitmap, int maxBytes)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binfields::DecodeBitmapFrame(msg, t, &msg, code, bitmap, maxBytes);
}

// The same read from the bytes of a binary frame [frame, end) whose header
// and base block the message has read in place (CBaseMsg::QelDecodeFrame2).
template <class C>
bool DecodeBitmapFrame(C& msg, const CBinFieldTable& t, int& code, BYTE* bitmap, int maxBytes, const BYTE* frame,
                       const BYTE* end)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binfields::DecodeBitmapFields(msg, t, &msg, code, bitmap, maxBytes, frame, end);
}

// The binary tail of a text frame (a quote or book update behind its routing
// part): RawMsg from BodyOffset, after the reason fields (27, 28) that the
// base writes in front of it, whose values go to the message. Null without a
// raw frame or with a BodyOffset outside it.
const BYTE* BinaryTail(CBaseMsg& msg);

namespace qel::binfields {
bool EncodeTailFrame(CBaseMsg& msg, const CBinFieldTable& t, const void* obj, int& code, CStringA& frame,
                     int maskBytes, CBinBits& written);
bool DecodeTailFrame(CBaseMsg& msg, const CBinFieldTable& t, void* obj, int& code, int maskBytes, CBinBits& read);
} // namespace qel::binfields

// A text frame whose class fields are a binary tail behind the routing part:
// the mask area length (`maskBytes`), the presence mask (bit i in byte i / 8,
// little-endian), the fields; the header completes it. False (and `frame`
// emptied) when a routing value or a row was refused or the frame cannot be
// framed. The bits written go to `written`.
template <class C>
bool EncodeTailFrame(C& msg, const CBinFieldTable& t, int& code, CStringA& frame, int maskBytes,
                     CBinBits* written = nullptr)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    CBinBits bits;
    const bool ok = qel::binfields::EncodeTailFrame(msg, t, &msg, code, frame, maskBytes, bits);
    if (written)
        *written = bits;
    return ok;
}

// Reads the binary tail of msg.RawMsg: of the mask, the first `maskBytes`
// bytes of its area count; the fields start behind the area. False when the
// tail or a field runs past the frame. The bits read go to `read`.
template <class C>
bool DecodeTailFrame(C& msg, const CBinFieldTable& t, int& code, int maskBytes, CBinBits* read = nullptr)
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    CBinBits bits;
    const bool ok = qel::binfields::DecodeTailFrame(msg, t, &msg, code, maskBytes, bits);
    if (read)
        *read = bits;
    return ok;
}

// The n records right behind the "25=n~" field the cursor has just read
// (list replies whose items are packed records): each is read by
// `read(item, p, end)`, which returns the record's length or -1, and added to
// `list`; the walk of the body ends behind the last record. False (records
// read before stay in the list) when n is above `maxItems` or more than the
// bytes left could hold at `leastBytes` a record, or a record fails.
template <class Item, class Read>
bool ReadRecordList(CItemList<Item>& list, CFieldCursor& in, int leastBytes, int maxItems, Read read)
{
    const int count = qel::fields::ParseInt(in.Value());
    const BYTE* p = reinterpret_cast<const BYTE*>(in.Pos());
    const BYTE* end = reinterpret_cast<const BYTE*>(in.End());
    if (count > maxItems || (count > 0 && (end - p) / leastBytes < count))
        return false;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<Item>();
        const int len = read(*item, p, end);
        if (len < 0)
            return false;
        list.Add(item.release());
        p += len;
    }
    in.SetPos(reinterpret_cast<const char*>(p));
    in.Stop();
    return true;
}

// A counted block (a count byte, then that many bytes): copies at most
// `room` of its bytes into `out` (the rest of `out` keeps its values) and
// steps over the whole block.
bool GetCountedBlock(CBinReader& in, BYTE* out, int room);
