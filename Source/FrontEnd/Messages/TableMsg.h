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
// declares `PrepareEncode`. The constructors still call Clear themselves: the
// class's members exist only once the base is built.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

template <class Self, int Type, CBodyOptions Codec = CBodyOptions{}> class CTableMsg : public CBaseMsg {
public:
    static constexpr int MsgTypeValue = Type;

    void Clear() { ResetFields(Self::Fields(), self()); }
    bool QelEncode(CStringA& frame) override
    {
        self().PrepareEncode();
        return EncodeMessage(frame, self(), Codec);
    }
    bool QelDecode(const char* = nullptr) override { return DecodeMessage(self(), Codec); }

    // Nothing to prepare: the members go out as they are.
    void PrepareEncode() {}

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
// pair (characters appended, -1 for a refused value; characters consumed
// through the closing 26, -1 after a malformed field), copy from a pointer
// and assignment from one (a null pointer changes nothing). `Reserve` is the
// room the encoder reserves for one item.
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
