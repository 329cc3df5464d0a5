#include "FrontEnd/Messages/TradePointMsgs.h"

#include "FrontEnd/Messages/BinRecord.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <string>

namespace {

// Ten-thousandths: the price display type of trade points unless a message
// says otherwise.
constexpr int DefaultPriceDisplay = 14;

constexpr CBinRecordForm ItemForm{.lengthBytes = 2, .maskBytes = 2};
// Message bodies have no length of their own: they run to the end of the frame.
constexpr CBinRecordForm WideBody{.lengthBytes = 0, .maskBytes = 2};
constexpr CBinRecordForm NarrowBody{.lengthBytes = 0, .maskBytes = 1};

constexpr CBodyOptions Plain{};
// The list reply and the update compress when the flag is set; a block that
// inflates short of its stated length is read as far as it goes.
constexpr CBodyOptions Compressible = qel::codec::AdminCompressible;

// The routing part, then `body` (compressed when the class compresses and
// the flag is set), then the header.
bool Finish(CBaseMsg& m, CStringA& frame, const std::string& body, const CBodyOptions& opt)
{
    if (!m.CBaseMsg::QelEncode(frame))
        return false;
    return m.AppendBodyAndFinish(frame, body, opt);
}

// The binary body of a received frame: inflated when it came compressed,
// else the raw frame behind the routing part and its reason fields.
bool BinaryBody(CBaseMsg& m, std::string& inflated, const BYTE*& begin, const BYTE*& end, const CBodyOptions& opt)
{
    if (opt.compressible && m.Compressed) {
        const char* b = nullptr;
        const char* e = nullptr;
        if (!m.BodyText(inflated, b, e, opt))
            return false;
        begin = reinterpret_cast<const BYTE*>(b);
        end = reinterpret_cast<const BYTE*>(e);
        return true;
    }
    begin = BinaryTail(m);
    end = reinterpret_cast<const BYTE*>(m.RawMsg.End());
    return begin != nullptr;
}

template <class M>
bool EncodeSorlBody(M& m, CStringA& frame, int code, const CBinRecordForm& form, const CBodyOptions& opt)
{
    std::string body;
    if (EncodeBinRecord(M::Fields(), m, body, code, form) < 0) {
        frame.Empty();
        return false;
    }
    return Finish(m, frame, body, opt);
}

template <class M> bool DecodeSorlBody(M& m, int& code, const CBinRecordForm& form, const CBodyOptions& opt)
{
    std::string inflated;
    const BYTE* begin = nullptr;
    const BYTE* end = nullptr;
    if (!BinaryBody(m, inflated, begin, end, opt))
        return false;
    return DecodeBinRecord(M::Fields(), m, begin, end, code, form) >= 0;
}

// The fields of the maintenance request and the update; they differ in when
// PriceDisplay is left out.
template <class M> CBinFieldTable PointFields(const CBinFieldDef& priceDisplay)
{
    using R = BinRows<M>;
    return {
        priceDisplay,
        R::template Field<&M::Action>(1, BinForm::Byte),
        R::template Field<&M::Sym>(2, BinForm::ShortString),
        R::template Field<&M::Price>(3, BinForm::Price),
        R::template Field<&M::Type>(4, BinForm::ShortString),
        R::template Field<&M::Sector>(5, BinForm::ShortString),
        R::template Field<&M::Subsector>(6, BinForm::ShortString),
        R::template Field<&M::Comment>(7, BinForm::ShortString),
        R::template Field<&M::Id>(8, BinForm::Int32),
    };
}

} // namespace

// ---------------------------------------------------------------------------
// CSorlItem

const CBinFieldTable& CSorlItem::Fields()
{
    using I = CSorlItem;
    using R = BinRows<I>;
    static const CBinFieldTable table = {
        R::Field<&I::Sym>(0, BinForm::ShortString),
        R::Field<&I::Price>(1, BinForm::Price),
        R::Field<&I::Type>(2, BinForm::ShortString),
        R::Field<&I::Sector>(3, BinForm::ShortString),
        R::Field<&I::Subsector>(4, BinForm::ShortString),
        R::Field<&I::Comment>(5, BinForm::ShortString),
        R::Field<&I::Id>(6, BinForm::Int32),
    };
    return table;
}

int CSorlItem::QelEncode(std::string& out, int priceDisplay) const
{
    return EncodeBinRecord(Fields(), *this, out, priceDisplay, ItemForm);
}

int CSorlItem::QelDecode(const BYTE* p, const BYTE* end, int priceDisplay)
{
    Clear();
    return DecodeBinRecord(Fields(), *this, p, end, priceDisplay, ItemForm);
}

// ---------------------------------------------------------------------------
// CSorlListRqstMsg

bool CSorlListRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = "-SORL-";
    static const std::string emptyMask("\x01\x00", 2);
    return Finish(*this, frame, emptyMask, Plain);
}

bool CSorlListRqstMsg::QelDecode(const char*)
{
    return true; // the request has no fields of its own
}

// ---------------------------------------------------------------------------
// CSorlListRplyMsg

const CBinFieldTable& CSorlListRplyMsg::Fields()
{
    using M = CSorlListRplyMsg;
    using R = BinRows<M>;
    static const CBinFieldTable table = {
        R::Field<&M::PriceDisplay>(0, BinForm::Byte).OmitWhen(DefaultPriceDisplay),
        // The count of items (16 bits), then the items' records, each with
        // its own length; nothing when there are none.
        R::Custom(
             1,
             +[](const M& m, CBinWriter& w, int& code) {
                 if (m.SorlItems.GetCount() > MaxItems)
                     return false;
                 w.PutUInt16(static_cast<unsigned>(m.SorlItems.GetCount()));
                 std::string records;
                 for (const auto& item : m.SorlItems)
                     if (item->QelEncode(records, code) < 0)
                         return false;
                 w.PutBytes(records.data(), records.size());
                 return w.Ok();
             },
             +[](M& m, CBinReader& in, int& code) {
                 unsigned count = 0;
                 if (!in.GetUInt16(count))
                     return false;
                 // A record holds at least its length and its mask's length.
                 if (count > in.Left() / 3)
                     return false;
                 for (unsigned i = 0; i < count; ++i) {
                     auto* item = new CSorlItem;
                     const int len = item->QelDecode(in.Pos(), in.End(), code);
                     if (len <= 0) {
                         delete item;
                         return false;
                     }
                     m.SorlItems.Add(item);
                     in.Skip(static_cast<std::size_t>(len));
                 }
                 return true;
             })
            .When(R::If(+[](const M& m) { return !m.SorlItems.IsEmpty(); })),
    };
    return table;
}

bool CSorlListRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeSorlBody(*this, frame, PriceDisplay, NarrowBody, Compressible);
}

bool CSorlListRplyMsg::QelDecode(const char*)
{
    return DecodeSorlBody(*this, PriceDisplay, NarrowBody, Compressible);
}

// ---------------------------------------------------------------------------
// CSorlMaintRqstMsg, CSorlUpdateMsg

const CBinFieldTable& CSorlMaintRqstMsg::Fields()
{
    using M = CSorlMaintRqstMsg;
    static const CBinFieldTable table =
        PointFields<M>(BinRows<M>::Field<&M::PriceDisplay>(0, BinForm::Byte).OmitWhen(DefaultPriceDisplay));
    return table;
}

bool CSorlMaintRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = "-SORL-";
    return EncodeSorlBody(*this, frame, DefaultPriceDisplay, WideBody, Plain);
}

bool CSorlMaintRqstMsg::QelDecode(const char*)
{
    int code = DefaultPriceDisplay;
    return DecodeSorlBody(*this, code, WideBody, Plain);
}

const CBinFieldTable& CSorlUpdateMsg::Fields()
{
    using M = CSorlUpdateMsg;
    // Only a zero PriceDisplay is left out, so the default 14 travels.
    static const CBinFieldTable table = PointFields<M>(BinRows<M>::Field<&M::PriceDisplay>(0, BinForm::Byte));
    return table;
}

bool CSorlUpdateMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = "-SORL-";
    return EncodeSorlBody(*this, frame, PriceDisplay, WideBody, Compressible);
}

bool CSorlUpdateMsg::QelDecode(const char*)
{
    // The price is read with the PriceDisplay read before it.
    return DecodeSorlBody(*this, PriceDisplay, WideBody, Compressible);
}

// ---------------------------------------------------------------------------
// CSorlMaintRplyMsg

const CBinFieldTable& CSorlMaintRplyMsg::Fields()
{
    using M = CSorlMaintRplyMsg;
    using R = BinRows<M>;
    static const CBinFieldTable table = {
        R::Field<&M::PriceDisplay>(0, BinForm::Byte),
        R::Field<&M::Action>(1, BinForm::Byte),
    };
    return table;
}

bool CSorlMaintRplyMsg::QelEncode(CStringA& frame)
{
    return EncodeSorlBody(*this, frame, PriceDisplay, NarrowBody, Plain);
}

bool CSorlMaintRplyMsg::QelDecode(const char*)
{
    int code = PriceDisplay;
    return DecodeSorlBody(*this, code, NarrowBody, Plain);
}
