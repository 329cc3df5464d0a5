#include "FrontEnd/Messages/ChartMsgs.h"

#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Messages/BinRecord.h"
#include "FrontEnd/Messages/PackedRecord.h"

#include <string_view>

namespace {

// What atoi makes of the two characters at `at` (one at the end of the text,
// none past it), as a byte.
BYTE DigitPair(std::string_view s, std::size_t at)
{
    return at < s.size() ? static_cast<BYTE>(qel::fields::ParseInt(s.substr(at, 2)) & 0xFF) : 0;
}

// The date and time: a count byte, then two digits a byte. A text of up to 4
// characters goes as its first and last two, a longer one as characters 1-2,
// 3-4, 5-6, 7-8, 9-10 and its last two; so 4 and 12 digits travel whole and
// 14 lose their characters 11 and 12.
bool PutDateTime(const CChartItem& bar, CBinWriter& w, int&)
{
    const std::string_view t = bar.DateTime.Std();
    const std::size_t last = t.size() > 2 ? t.size() - 2 : 0;
    if (t.size() <= 4) {
        const BYTE b[] = {2, DigitPair(t, 0), DigitPair(t, last)};
        w.PutBytes(b, sizeof b);
    } else {
        const BYTE b[] = {6, DigitPair(t, 0), DigitPair(t, 2), DigitPair(t, 4), DigitPair(t, 6), DigitPair(t, 8),
                          DigitPair(t, last)};
        w.PutBytes(b, sizeof b);
    }
    return w.Ok();
}

// A count of 6 reads back as twelve digits, any other as the first two bytes'
// four; the reader then steps over the count's bytes. A count below 2 holds
// no date and time.
bool GetDateTime(CChartItem& bar, CBinReader& in, int&)
{
    BYTE n = 0;
    if (!in.GetByte(n) || n < 2 || in.Left() < n)
        return false;
    CBinReader pairs(in.Pos(), in.Pos() + n);
    if (n == 6) {
        CStringA tail;
        if (!pairs.GetDigitPairs(bar.DateTime, 4) || !pairs.GetDigitPairs(tail, 2))
            return false;
        bar.DateTime += tail;
    } else if (!pairs.GetDigitPairs(bar.DateTime, 2)) {
        return false;
    }
    return in.Skip(n);
}

} // namespace

// ---------------------------------------------------------------------------
// CChartItem

const CBinFieldTable& CChartItem::Fields()
{
    using I = CChartItem;
    using R = BinRows<I>;
    // Prices are present when not 0 (a NaN is present), at the reply's
    // PriceDisplay.
    static const CBinFieldTable table = {
        R::Field<&I::HighPrice>(0, BinForm::Price),
        R::Field<&I::LowPrice>(1, BinForm::Price),
        R::Field<&I::OpenPrice>(2, BinForm::Price),
        R::Field<&I::ClosePrice>(3, BinForm::Price),
        R::Field<&I::Volume>(4, BinForm::Int32),
        R::Custom(5, PutDateTime, GetDateTime).When(R::If(+[](const I& bar) { return !bar.DateTime.IsEmpty(); })),
        R::Field<&I::Extra>(6, BinForm::Int32),
        R::Field<&I::ExtraText>(7, BinForm::ShortString),
    };
    return table;
}

// A length byte and a 2-byte mask.
static constexpr CBinRecordForm BarForm{.lengthBytes = 1, .maskBytes = 2};

int CChartItem::QelEncode(std::string& out, int priceDisplay) const
{
    return EncodeBinRecord(Fields(), *this, out, priceDisplay, BarForm);
}

int CChartItem::QelDecode(const BYTE* p, const BYTE* end, int priceDisplay)
{
    Clear();
    return DecodeBinRecord(Fields(), *this, p, end, priceDisplay, BarForm);
}

// ---------------------------------------------------------------------------
// CChartRqstMsg

const CFieldTable& CChartRqstMsg::Fields()
{
    using M = CChartRqstMsg;
    static const CFieldTable table = {
        // The symbol always travels with an exchange: "IBM" with Exch 'N' as
        // "29=IBM@N~", a symbol that holds an "@" as it is. Read as it comes.
        FieldCustom<M>(MsgTags::Sym, {+[](const M& m, CFieldWriter& w) {
                                          if (m.Sym.IsEmpty())
                                              return true;
                                          if (m.Sym.Find('@') >= 0) {
                                              w.String(MsgTags::Sym, m.Sym.Std());
                                          } else {
                                              if (m.Exch == 0)
                                                  return false;
                                              w.String(MsgTags::Sym, m.Sym.Std() + '@' + m.Exch);
                                          }
                                          return w.Ok();
                                      },
                                      +[](M& m, CFieldCursor& in) {
                                          m.Sym = in.Value();
                                          return true;
                                      },
                                      +[](M& m) { m.Sym.Empty(); }}),
        FieldChar(MsgTags::Exch, &M::Exch),
        FieldInt(MsgTags::RqstFields, &M::RqstFields),
        FieldInt(MsgTags::Duration, &M::Duration),
        FieldString(MsgTags::StartTime, &M::StartTime),
        FieldString(MsgTags::EndTime, &M::EndTime),
        FieldInt(MsgTags::Granularity, &M::Granularity),
        FieldInt(MsgTags::Interval, &M::Interval),
        FieldInt(MsgTags::MinItems, &M::MinItems).Default(100).OmitWhen(0),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::Id, &M::Id),
    };
    return table;
}

void CChartRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-CHARTS-";
}

// ---------------------------------------------------------------------------
// CChartRplyMsg

const CFieldTable& CChartRplyMsg::Fields()
{
    using M = CChartRplyMsg;
    static const CFieldTable table = {
        FieldInt(MsgTags::QuoteEntitlement0, &M::QuoteEntitlement0).Default(127).Always(),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldChar(MsgTags::Exch, &M::Exch),
        FieldInt(MsgTags::RqstFields, &M::RqstFields),
        FieldInt(MsgTags::Duration, &M::Duration),
        FieldString(MsgTags::StartTime, &M::StartTime),
        FieldString(MsgTags::EndTime, &M::EndTime),
        FieldInt(MsgTags::Granularity, &M::Granularity),
        FieldInt(MsgTags::Interval, &M::Interval),
        FieldInt(MsgTags::MinItems, &M::MinItems).Default(100).OmitWhen(0),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldString(MsgTags::Time, &M::Time),
        FieldInt(MsgTags::PriceDisplay, &M::PriceDisplay).Default(14),
        FieldInt(MsgTags::Flags, &M::Flags),
        // "25=<count>~" (a count, not a list type; also for no bars), then
        // the bars' records to the end of the body, priced with the
        // PriceDisplay read before them.
        FieldCustom<M>(MsgTags::BeginListItem,
                       {+[](const M& m, CFieldWriter& w) {
                            return qel::packed::WriteRecords(w, m.Items, 80, [&m](const CChartItem& bar, std::string& out) {
                                return bar.QelEncode(out, m.PriceDisplay);
                            });
                        },
                        +[](M& m, CFieldCursor& in) {
                            return ReadRecordList(m.Items, in, CChartItem::LeastBytes, CChartItem::MaxPerReply,
                                                  [&m](CChartItem& bar, const BYTE* p, const BYTE* end) {
                                                      return bar.QelDecode(p, end, m.PriceDisplay);
                                                  });
                        },
                        +[](M& m) {
                            m.Items.RemoveAll();
                            m.m_cursor = 0;
                        }}),
    };
    return table;
}
