// The shared preamble of table-driven message and item classes.
//
// A message class derives from CTableMsg<itself, its type, its codec
// options> and keeps only its members, its table, its presets and what it
// really does differently:
//
//     class CDestListRqstMsg : public CTableMsg<CDestListRqstMsg, MsgTypes::DestListRqstMsg> {
//     public:
//         CDestListRqstMsg() { Clear(); }
//         explicit CDestListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
//         static const CFieldTable& Fields();
//         void PrepareEncode() { if (Object.IsEmpty()) Object = Station + "-S"; }
//         CStringA Station;
//     };
//
// The base gives it `Clear` (the table's defaults), `QelEncode` and
// `QelDecode` with the options, and the constructor from a received message
// (type, routing part, reasons and raw frame taken over). A class that fills
// an empty Object, or prepares members otherwise before it is written,
// declares `PrepareEncode`; one that resets members before a frame is read
// (masks that only the fields present may set) declares `PrepareDecode`.
// The constructors still call Clear themselves: the class's members exist
// only once the base is built. A class whose Clear does more defines its own,
// calling CTableMsg::Clear.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

// The codec options most classes pass, by name; a class with options of its
// own writes them out (CBodyOptions{.areaReserve = 256}).
namespace qel::codec {
inline constexpr CBodyOptions Compressible{.compressible = true};
inline constexpr CBodyOptions FromFrameStart{.fromFrameStart = true};
// A reply of items that compresses, reserving `reserve` characters an item.
constexpr CBodyOptions CompressibleItems(int reserve)
{
    return {.compressible = true, .itemReserve = reserve};
}
// The administrative messages (accounts, stations, routing, commissions,
// margin tiers, firm lists, trade points, mail):
// a compressed body that inflates short of its stated length is read as far
// as it goes instead of failing.
inline constexpr CBodyOptions AdminCompressible{.compressible = true, .shortBodyRead = true};
constexpr CBodyOptions AdminCompressibleItems(int reserve)
{
    return {.compressible = true, .shortBodyRead = true, .itemReserve = reserve};
}
// The account messages: as the administrative ones, and a message that
// holds no frame decodes as empty.
inline constexpr CBodyOptions Account{.noFrameIsEmpty = true};
constexpr CBodyOptions AccountItems(int reserve)
{
    CBodyOptions options = AdminCompressibleItems(reserve);
    options.noFrameIsEmpty = true;
    return options;
}
} // namespace qel::codec

template <class Self, int Type, CBodyOptions Codec = CBodyOptions{}> class CTableMsg : public CBaseMsg {
public:
    static constexpr int MsgTypeValue = Type;
    static constexpr CBodyOptions CodecOptions = Codec;

    void Clear() { ResetFields(Self::Fields(), self()); }
    bool QelEncode(CStringA& frame) override
    {
        self().PrepareEncode();
        return EncodeMessage(frame, self(), Codec);
    }
    bool QelDecode(const char* = nullptr) override
    {
        self().PrepareDecode();
        return DecodeMessage(self(), Codec);
    }

    // Nothing to prepare: the members go out, and are read into, as they are.
    void PrepareEncode() {}
    void PrepareDecode() {}

protected:
    CTableMsg() : CBaseMsg(Type) {}
    explicit CTableMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CTableMsg(const CTableMsg&) = default;
    CTableMsg& operator=(const CTableMsg&) = default;
    ~CTableMsg() override = default;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// The same for the records inside list messages: `Clear`, the item codec
// pair (characters appended, -1 for a refused value and nothing appended;
// characters consumed through the item's end, 26 or the end field of its
// table, -1 after a malformed field) and assignment from a pointer (a null
// pointer changes nothing). `Reserve` is the room the encoder reserves for
// one item. A class's own copy assignment hides the one from a pointer: a
// class that offers it says `using CTableItem::operator=;`, and its
// constructor from a pointer is `: Self() { *this = other; }`.
template <class Self, int Reserve = 512> class CTableItem {
public:
    void Clear() { ResetFields(Self::Fields(), self()); }
    int QelEncode(CStringA& out) const { return EncodeItem(Self::Fields(), self(), out.Std(), Reserve); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Self::Fields(), self(), p, end); }
    Self& operator=(const Self* other)
    {
        if (other)
            self() = *other;
        return self();
    }

    virtual ~CTableItem() = default;

protected:
    CTableItem() = default;
    CTableItem(const CTableItem&) = default;
    CTableItem& operator=(const CTableItem&) = default;

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};
