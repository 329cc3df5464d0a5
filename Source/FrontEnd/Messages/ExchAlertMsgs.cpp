#include "FrontEnd/Messages/ExchAlertMsgs.h"

#include "FrontEnd/Messages/BinRecord.h"

#include <cstdint>

namespace {

// A list body is one bitmap byte behind its length byte, then the parts the
// bitmap names: a record without a length field and with a one-byte mask.
constexpr CBinRecordForm BodyForm{.lengthBytes = 0, .maskBytes = 1};
constexpr CBinRecordForm ItemForm{.lengthBytes = 2, .maskBytes = 4};
constexpr CBodyOptions RplyCodec{.compressible = true};
// The smallest record: its length and an empty mask's length.
constexpr std::size_t MinItemLen = 3;
// Far more alerts than a market's list holds, and few enough that a forged
// count in a small compressed frame cannot make the receiver allocate
// without bound.
constexpr std::int32_t MaxItems = 1 << 17;

} // namespace

// ---------------------------------------------------------------------------
// CMdx2Item

const CBinFieldTable& CMdx2Item::Fields()
{
    using M = CMdx2Item;
    using R = BinRows<M>;
    static const CBinFieldTable table = ExchAlertFields<M>(
        R::NonNegative(), R::NonNegative(),
        // A counted block of two bytes, first byte first; a longer block is
        // stepped over, a shorter one leaves the rest at zero.
        R::Custom(
            18,
            +[](const M& m, CBinWriter& w, int&) {
                const BYTE b[] = {2, static_cast<BYTE>(m.FlagBits & 0xFF), static_cast<BYTE>(m.FlagBits >> 8)};
                w.PutBytes(b, sizeof b);
                return w.Ok();
            },
            +[](M& m, CBinReader& in, int&) {
                BYTE b[2] = {};
                if (!GetCountedBlock(in, b, 2))
                    return false;
                m.FlagBits = static_cast<WORD>(b[0] | b[1] << 8);
                return true;
            }),
        R::Field<&M::Text>(19, BinForm::ShortString),
        R::Field<&M::ImbalanceSide>(20, BinForm::Byte),
        R::Field<&M::CrossType>(21, BinForm::Byte),
        R::Field<&M::Price3>(22, BinForm::Price),
        R::Field<&M::Price4>(23, BinForm::Price),
        R::Field<&M::Number4>(24, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::Price5>(25, BinForm::Price).When(R::NonNegative()),
        R::Field<&M::Price6>(26, BinForm::Price).When(R::NonNegative()),
        R::Field<&M::Number5>(27, BinForm::Int32).Always());
    return table;
}

int CMdx2Item::QelEncode(std::string& out) const
{
    int code = PriceDisplay;
    return EncodeBinRecord(Fields(), *this, out, code, ItemForm);
}

int CMdx2Item::QelDecode(const BYTE* p, const BYTE* end)
{
    Clear();
    return DecodeBinRecord(Fields(), *this, p, end, PriceDisplay, ItemForm);
}

// ---------------------------------------------------------------------------
// CMdxListRqst2Msg

const CBinFieldTable& CMdxListRqst2Msg::Fields()
{
    using M = CMdxListRqst2Msg;
    using R = BinRows<M>;
    static const CBinFieldTable table = {
        // A 16-bit count, then each text with a length byte.
        R::Custom(
             0,
             +[](const M& m, CBinWriter& w, int&) {
                 if (m.TextList.size() > 0xFFFF)
                     return false;
                 w.PutUInt16(static_cast<unsigned>(m.TextList.size()));
                 for (const CStringA& s : m.TextList)
                     w.PutString(s.Std());
                 return w.Ok();
             },
             +[](M& m, CBinReader& in, int&) {
                 unsigned n = 0;
                 if (!in.GetUInt16(n))
                     return false;
                 for (unsigned i = 0; i < n; ++i) {
                     CStringA s;
                     if (!in.GetString(s))
                         return false;
                     m.TextList.push_back(std::move(s));
                 }
                 return true;
             })
            .When(R::If(+[](const M& m) { return !m.TextList.empty(); })),
        CountedBytesField<M, &M::Value1>(1),
        // '1' or '0'; only '1' reads back as set.
        R::Custom(
            2,
            +[](const M& m, CBinWriter& w, int&) {
                w.PutByte(m.Flag ? '1' : '0');
                return w.Ok();
            },
            +[](M& m, CBinReader& in, int&) {
                BYTE b = 0;
                if (!in.GetByte(b))
                    return false;
                m.Flag = b == '1';
                return true;
            }),
        R::Field<&M::Value2>(3, BinForm::Byte).Always(),
    };
    return table;
}

bool CMdxListRqst2Msg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = "-ALERT-";
    return EncodeRecordBody(*this, frame, 14, BodyForm);
}

bool CMdxListRqst2Msg::QelDecode(const char*)
{
    Clear();
    int code = 14;
    return DecodeRecordBody(*this, code, BodyForm);
}

// ---------------------------------------------------------------------------
// CMdxListRply2Msg

const CBinFieldTable& CMdxListRply2Msg::Fields()
{
    using M = CMdxListRply2Msg;
    using R = BinRows<M>;
    static const CBinFieldTable table = {
        CountedBytesField<M, &M::Value1>(0),
        // A 32-bit count, then the records back to back; a count below 1
        // holds none.
        R::Custom(
             1,
             +[](const M& m, CBinWriter& w, int&) {
                 w.PutUInt32(static_cast<std::uint32_t>(m.Items.GetCount()));
                 std::string record;
                 for (const auto& item : m.Items) {
                     record.clear();
                     if (item->QelEncode(record) < 0)
                         return false;
                     w.PutBytes(record.data(), record.size());
                 }
                 return w.Ok();
             },
             +[](M& m, CBinReader& in, int&) {
                 std::uint32_t raw = 0;
                 if (!in.GetUInt32(raw))
                     return false;
                 const std::int32_t n = static_cast<std::int32_t>(raw);
                 if (n > MaxItems || (n > 0 && static_cast<std::size_t>(n) > in.Left() / MinItemLen))
                     return false; // more records than the rest of the body can hold
                 for (std::int32_t i = 0; i < n; ++i) {
                     auto item = std::make_unique<CMdx2Item>();
                     const int len = item->QelDecode(in.Pos(), in.End());
                     if (len <= 0 || !in.Skip(static_cast<std::size_t>(len)))
                         return false;
                     m.Items.Add(item.release());
                 }
                 return true;
             })
            .When(R::If(+[](const M& m) { return m.Items.GetCount() > 0; })),
        R::Field<&M::Text>(2, BinForm::ShortString),
        R::Field<&M::Value2>(3, BinForm::Byte).OmitWhen(127),
    };
    return table;
}

bool CMdxListRply2Msg::QelEncode(CStringA& frame)
{
    return EncodeRecordBody(*this, frame, 14, BodyForm, RplyCodec, 64 * static_cast<std::size_t>(Items.GetCount()) + 16);
}

bool CMdxListRply2Msg::QelDecode(const char*)
{
    Clear();
    int code = 14;
    return DecodeRecordBody(*this, code, BodyForm, RplyCodec);
}
