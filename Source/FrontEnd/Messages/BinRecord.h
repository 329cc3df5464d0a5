// Binary records whose fields a CBinFieldTable describes, framed by their own
// length and presence mask:
//
//   [0, k)          record length in bytes, these k included, little-endian
//                   (k = 1 or 2; with k = 0 there is none and the record runs
//                   to the end of the text it lies in)
//   [k]             length m of the presence mask
//   [k + 1, +m)     presence mask, little-endian: bit 0 of the first byte is field 0
//   [k + 1 + m, L)  the present fields in bit order
//
// Chart bars and scanner hits travel with k = 1, most active and exchange
// alert records with k = 2; the alert message's body is one record with
// k = 0, and so are the exchange alert lists' bodies (a one-byte mask: the
// bitmap of the parts that follow).
//
// Records may hold any byte, zero included. Readers trust a record to be as
// long as its length says, but never read past the record or past the text
// it lies in: a record that cannot hold its own header, or whose length or
// fields run past the end, fails.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/BinFields.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <string>
#include <type_traits>
#include <utility>

struct CBinRecordForm {
    int lengthBytes = 2; // 0, 1 or 2
    int maskBytes = 4;   // 1 to 16; a longer mask read names fields this side does not know
};

namespace qel::binrecord {
int Encode(const CBinFieldTable& t, const void* obj, std::string& out, int& code, const CBinRecordForm& form);
int Decode(const CBinFieldTable& t, void* obj, const BYTE* p, const BYTE* end, int& code, const CBinRecordForm& form);
} // namespace qel::binrecord

// Appends one record of `obj` to `out`: the rows whose rule holds, their bits
// in the mask, prices with `code`. Returns the record's length, or -1 (and
// `out` as it was) when a row refused or the record is longer than its
// length field can say.
template <class C>
int EncodeBinRecord(const CBinFieldTable& t, const C& obj, std::string& out, int& code, const CBinRecordForm& form = {})
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binrecord::Encode(t, &obj, out, code, form);
}

// Reads the record at `p` (bytes before `end` only) into `obj`; prices
// decode with `code` as rows before them leave it (pass the object's own
// price display member when a row of the record carries the code). Returns the record's length (by
// which the caller steps to the next one; with no length field, the bytes
// its fields took), or -1 when the record is malformed or truncated (members
// read before keep their values).
template <class C>
int DecodeBinRecord(const CBinFieldTable& t, C& obj, const BYTE* p, const BYTE* end, int& code,
                    const CBinRecordForm& form = {})
{
    if (t.ClassId() != &qel::fields::ClassId<C>)
        qel::binfields::WrongClass();
    return qel::binrecord::Decode(t, &obj, p, end, code, form);
}

// Rows of forms BinFields has no name for.
//
// A string with a 4-byte length (PutLongString), sent when not empty.
template <class C, auto M> CBinFieldDef LongStringField(int bit)
{
    using R = BinRows<C>;
    return R::Custom(
               bit, +[](const C& m, CBinWriter& w, int&) { w.PutLongString((m.*M).Std()); return w.Ok(); },
               +[](C& m, CBinReader& in, int&) { return in.GetLongString(m.*M); })
        .When(R::If(+[](const C& m) { return !(m.*M).IsEmpty(); }));
}

// A BYTE or BYTE array member as a counted block (its size, then its
// bytes), always sent; read back with GetCountedBlock, so a longer block
// keeps the first bytes and a shorter one leaves the rest as they were.
template <class C, auto M> CBinFieldDef CountedBytesField(int bit)
{
    using T = std::remove_cvref_t<decltype(std::declval<C&>().*M)>;
    static_assert(std::is_same_v<std::remove_all_extents_t<T>, BYTE> && sizeof(T) <= 255);
    return BinRows<C>::Custom(
        bit,
        +[](const C& m, CBinWriter& w, int&) {
            w.PutByte(sizeof(T));
            w.PutBytes(&(m.*M), sizeof(T));
            return w.Ok();
        },
        +[](C& m, CBinReader& in, int&) {
            return GetCountedBlock(in, reinterpret_cast<BYTE*>(&(m.*M)), static_cast<int>(sizeof(T)));
        });
}

// The routing part of a text frame whose body is binary and is read from
// right behind "12=1~" (CBaseMsg::QelEncode without the reasons: a reader
// would take reason fields for the first bytes of the body). False as the
// base encoder says.
bool EncodeRoutingPart(CBaseMsg& msg, CStringA& frame);

// Messages whose whole text body is one record of C::Fields() (the alert
// message; the exchange alert lists, whose bodies are a bitmap and parts).
//
// The frame: routing part without reasons, the record (compressed when
// `opt` says the class compresses and Compressed is set), header. False,
// with `frame` emptied, when a row refused or the frame cannot be framed.
template <class C>
bool EncodeRecordBody(C& msg, CStringA& frame, int code, const CBinRecordForm& form, const CBodyOptions& opt = {},
                      std::size_t reserve = 0)
{
    if (!EncodeRoutingPart(msg, frame))
        return false;
    std::string body;
    body.reserve(reserve);
    if (EncodeBinRecord(C::Fields(), msg, body, code, form) < 0) {
        frame.Empty();
        return false;
    }
    return msg.AppendBodyAndFinish(frame, body, opt);
}

// Reads the record from BodyOffset of RawMsg (inflated first as `opt`
// says). False without a frame, when it does not inflate, or when the
// record is malformed or runs past the end.
template <class C> bool DecodeRecordBody(C& msg, int& code, const CBinRecordForm& form, const CBodyOptions& opt = {})
{
    std::string inflated;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!msg.BodyText(inflated, begin, end, opt))
        return false;
    return DecodeBinRecord(C::Fields(), msg, reinterpret_cast<const BYTE*>(begin), reinterpret_cast<const BYTE*>(end),
                           code, form) >= 0;
}
