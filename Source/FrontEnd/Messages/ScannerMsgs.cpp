/*
 * Describes scanner hits and lists as field tables and passes them to shared encoders and
 * decoders. The same ten hit fields have two tables, one for the packed record inside a reply and
 * one for the bitmap frame of a single hit, so a new hit field needs a row in both. PriceFlags
 * decides in both which prices are written. Both hit decoders reset the object before they read,
 * so nothing of an earlier hit remains.
 */
#include "FrontEnd/Messages/ScannerMsgs.h"

#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Messages/BinRecord.h"
#include "FrontEnd/Messages/PackedRecord.h"

// Prices of a hit always travel at display type 14.
static constexpr int HitPriceDisplay = 14;

// ---------------------------------------------------------------------------
// CScannerItem

const CBinFieldTable& CScannerItem::Fields()
{
    using I = CScannerItem;
    using R = BinRows<I>;
    // Each price row hangs on its own bit of PriceFlags: 0x05 (High and High52Week) selects rows 4
    // and 6 and leaves out 5 and 7, whatever those members hold. The values left out for ByteCode
    // and CharCode, 127 and 'E', are also the defaults of a cleared item; change one and the other
    // must follow, or an omitted field comes back as something else.
    static const CBinFieldTable table = {
        R::Field<&I::Sym>(0, BinForm::ShortString),
        R::Field<&I::ByteCode>(1, BinForm::Byte).OmitWhen(127),
        R::Field<&I::CharCode>(2, BinForm::Byte).OmitWhen('E'),
        R::Field<&I::PriceFlags>(3, BinForm::CountedByte).Always(),
        R::Field<&I::HighPrice>(4, BinForm::Price).When(R::Any<&I::PriceFlags>(ScannerPrices::High)),
        R::Field<&I::LowPrice>(5, BinForm::Price).When(R::Any<&I::PriceFlags>(ScannerPrices::Low)),
        R::Field<&I::High52Week>(6, BinForm::Price).When(R::Any<&I::PriceFlags>(ScannerPrices::High52Week)),
        R::Field<&I::Low52Week>(7, BinForm::Price).When(R::Any<&I::PriceFlags>(ScannerPrices::Low52Week)),
        R::Field<&I::Text>(8, BinForm::ShortString),
        R::Field<&I::Number>(9, BinForm::Int32).When(R::NonNegative()),
    };
    return table;
}

// A length byte and a 4-byte mask.
static constexpr CBinRecordForm HitForm{.lengthBytes = 1, .maskBytes = 4};

int CScannerItem::QelEncode(std::string& out) const
{
    // A fresh local for each record, so every hit starts at display type 14.
    int code = HitPriceDisplay;
    return EncodeBinRecord(Fields(), *this, out, code, HitForm);
}

int CScannerItem::QelDecode(const BYTE* p, const BYTE* end)
{
    // Must come before the read, since omitted fields get their value from here. It also means
    // that the item's old content is gone even when the result is -1.
    Clear();
    int code = HitPriceDisplay;
    return DecodeBinRecord(Fields(), *this, p, end, code, HitForm);
}

// ---------------------------------------------------------------------------
// CScannerRqstMsg

const CFieldTable& CScannerRqstMsg::Fields()
{
    // With 2 as the default, both real requests, 1 and 0, differ from the unset state.
    static const CFieldTable table = {
        FieldInt(MsgTags::Registering, &CScannerRqstMsg::Registering).Default(2),
    };
    return table;
}

void CScannerRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-SCANNER-";
}

// ---------------------------------------------------------------------------
// CScannerRplyMsg

const CFieldTable& CScannerRplyMsg::Fields()
{
    using M = CScannerRplyMsg;
    static const CFieldTable table = {
        // "25=<count>~" (also for no hits), then the hits' records to the
        // end of the body.
        FieldCustom<M>(MsgTags::BeginListItem,
                       {+[](const M& m, CFieldWriter& w) {
                            return qel::packed::WriteRecords(
                                w, m.Items, 64, [](const CScannerItem& hit, std::string& out) { return hit.QelEncode(out); });
                        },
                        +[](M& m, CFieldCursor& in) {
                            // At least 2 bytes a record means that 1000 announced hits need 2000
                            // bytes of body; the upper bound is 262144 hits.
                            return ReadRecordList(m.Items, in, CScannerItem::LeastBytes, CScannerItem::MaxPerReply,
                                                  [](CScannerItem& hit, const BYTE* p, const BYTE* end) {
                                                      return hit.QelDecode(p, end);
                                                  });
                        },
                        +[](M& m) { m.Items.RemoveAll(); }}),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CScannerListRqstMsg: no fields of its own; every tag of the body goes to
// QelDecodeCommonInfo.

const CFieldTable& CScannerListRqstMsg::Fields()
{
    static const CFieldTable table = {FieldCustom<CScannerListRqstMsg>(0, {})};
    return table;
}

void CScannerListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-SCANNER-";
}

// ---------------------------------------------------------------------------
// CScannerListRplyMsg

const CFieldTable& CScannerListRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldStringList(MsgTags::Sym, &CScannerListRplyMsg::Syms),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CScannerMsg

const CBinFieldTable& CScannerMsg::Fields()
{
    using M = CScannerMsg;
    using R = BinRows<M>;
    // Seven fields fit a bitmap byte, so fields 0 to 6 belong to the first byte and 7 to 9 to the
    // second. PriceFlags 0x0A (Low and Low52Week) therefore marks field 5 in the first and field 7
    // in the second.
    static const CBinFieldTable table = {
        R::Field<&M::Sym>(0, BinForm::HighBitString),
        R::Field<&M::ByteCode>(1, BinForm::Byte).Always(), // unlike the packed record
        R::Field<&M::CharCode>(2, BinForm::Byte).OmitWhen('E'),
        R::Field<&M::PriceFlags>(3, BinForm::CountedByte).Always(),
        R::Field<&M::HighPrice>(4, BinForm::StopBitPrice).When(R::Any<&M::PriceFlags>(ScannerPrices::High)),
        R::Field<&M::LowPrice>(5, BinForm::StopBitPrice).When(R::Any<&M::PriceFlags>(ScannerPrices::Low)),
        R::Field<&M::High52Week>(6, BinForm::StopBitPrice).When(R::Any<&M::PriceFlags>(ScannerPrices::High52Week)),
        R::Field<&M::Low52Week>(7, BinForm::StopBitPrice).When(R::Any<&M::PriceFlags>(ScannerPrices::Low52Week)),
        R::Field<&M::Text>(8, BinForm::HighBitString),
        R::Field<&M::Number>(9, BinForm::StopBit).When(R::NonNegative()),
    };
    return table;
}

void CScannerMsg::Clear()
{
    // Resets the hit and its bitmap only; Object and the other base members are not touched here.
    Sym.Empty();
    ByteCode = 127;
    CharCode = 'E';
    HighPrice = LowPrice = High52Week = Low52Week = 0;
    Text.Empty();
    Number = 0;
    PriceFlags = 0;
    FieldBits[0] = FieldBits[1] = 0;
}

int CScannerMsg::QelEncode2(BYTE* buffer)
{
    if (Object.IsEmpty())
        Object = "-SCANNER-";
    // The bitmap always takes two bytes.
    int code = HitPriceDisplay;
    // FieldBits is handed over as the bitmap's storage. Encoding thus changes the message, as does
    // filling Object above, so two threads must not encode one object together.
    return EncodeBitmapFrame(*this, Fields(), code, buffer, CBinCode::MaxFrame, 2, FieldBits, 2);
}

bool CScannerMsg::QelDecode2(const BYTE*)
{
    Clear();
    int code = HitPriceDisplay;
    return DecodeBitmapFrame(*this, Fields(), code, FieldBits, 2);
}
