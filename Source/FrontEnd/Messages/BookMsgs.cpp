/*
 * Encodes and decodes order book messages: a request, a reply holding a list of entries, and a
 * single update. Field tables drive all of them; the code around the tables handles framing, price
 * codes and defaults. The reply's entries are small binary records that share the reply's
 * PriceDisplay, so that code has to be settled before they are written and known before they are
 * read. An update has a text and a bitmap form, told apart by the first byte, and in the bitmap
 * form its symbol, origin and display type may travel in Object instead of in fields.
 */
#include "FrontEnd/Messages/BookMsgs.h"

#include <cstring>
#include <memory>
#include <string_view>

using qel::fields::ParseInt;

// ---------------------------------------------------------------------------
// CBookItem

const CBinFieldTable& CBookItem::Fields()
{
    using I = CBookItem;
    using R = BinRows<CBookItem>;
    // Each row's first argument is its bit in the two flag bytes of the entry header, so a new row
    // needs a free bit below 16.
    static const CBinFieldTable table = {
        R::Field<&I::Side>(0, BinForm::Byte),
        R::Field<&I::Size>(1, BinForm::Int32),
        R::Field<&I::Price>(2, BinForm::Price),
        R::Field<&I::Time>(3, BinForm::Time),
        R::Field<&I::Origin>(4, BinForm::ShortString),
        R::Field<&I::TextB>(5, BinForm::ShortString),
        R::Field<&I::Number>(6, BinForm::Int32).When(R::NonNegative()),
    };
    return table;
}

// Appends one entry: its total length, the flag count 2, two flag bytes, then the fields. The
// header is written first with zeros and patched once the length and flags are known. Returns the
// length, or -1 with the output as it was.
int CBookItem::QelEncode(std::string& out, int priceDisplay) const
{
    const std::size_t start = out.size();
    CBinWriter w(out);
    const BYTE head[Header] = {0, 2, 0, 0};
    w.PutBytes(head, sizeof head);
    CBinBits bits;
    int code = priceDisplay;
    if (!EncodeBinFields(Fields(), *this, w, bits, code) || w.Size() > 255) {
        out.resize(start); // its one length byte could not step over it
        return -1;
    }
    const std::uint32_t flags = bits.Word(0);
    // Low flag byte first: an entry with only Size and Price sets bits 1 and 2, so its flag bytes
    // are 6 and 0.
    const BYTE done[Header] = {static_cast<BYTE>(w.Size()), 2, static_cast<BYTE>(flags), static_cast<BYTE>(flags >> 8)};
    w.Patch(0, done, sizeof done);
    return static_cast<int>(w.Size());
}

int CBookItem::QelDecode(const BYTE* p, const BYTE* end, int priceDisplay)
{
    if (!p || !end || end - p < Header)
        return -1;
    // A length below the header size is refused, so a successful call always moves the caller
    // forward.
    const int len = p[0];
    if (len < Header || len > end - p)
        return -1;
    // The fields start behind as many flag bytes as the entry announces, while only the first two
    // are looked at. A longer flag block is thus stepped over.
    const int flagLen = p[1];
    if (2 + flagLen > len)
        return -1;
    CBinBits bits;
    bits.SetWord(0, static_cast<std::uint32_t>(p[2] | p[3] << 8));
    CBinReader in(p + 2 + flagLen, p + len);
    // A local copy, so that decoding one entry cannot change the code used for the next.
    int code = priceDisplay;
    if (!DecodeBinFields(Fields(), *this, in, bits, code))
        return -1;
    // The stated length, not the bytes consumed: whatever the known rows left unread at the end of
    // the entry is skipped.
    return len;
}

// ---------------------------------------------------------------------------
// CBookRqstMsg

const CFieldTable& CBookRqstMsg::Fields()
{
    using M = CBookRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Origin, &M::Origin),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldBool(MsgTags::SnapQuote, &M::SnapQuote).Read(BoolRead::First1),
        FieldInt(MsgTags::Registering, &M::Registering).Default(2),
        FieldInt(MsgTags::DisplayType, &M::DisplayType),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CBookRplyMsg

namespace {

using BR = CBookRplyMsg;

// "25=n~", then the n entry records back to back, each with the reply's
// price display code; nothing follows them.
bool PutBookItems(const BR& m, CFieldWriter& w)
{
    // The count goes ahead of the entries because the reader needs it to know how many follow. If
    // an entry refuses, the ones already written stay in the output and the false result tells the
    // caller to give up on it.
    w.Int(MsgTags::BeginListItem, m.Items.GetCount());
    w.Reserve(50 * static_cast<std::size_t>(m.Items.GetCount()));
    for (const auto& item : m.Items)
        if (item->QelEncode(w.Out(), m.PriceDisplay) < 0)
            return false;
    return true;
}

bool GetBookItems(BR& m, CFieldCursor& in)
{
    // Prices are read with the code the reply holds at this moment, so the price display field has
    // to come before the list in the frame.
    const int code = m.PriceDisplay;
    return ReadRecordList(m.Items, in, CBookItem::Header, BR::MaxItems,
                          [code](CBookItem& i, const BYTE* p, const BYTE* end) { return i.QelDecode(p, end, code); });
}

} // namespace

const CFieldTable& CBookRplyMsg::Fields()
{
    // The entry list stays the last row: its records are raw bytes with no field after them, and
    // they depend on PriceDisplay from an earlier row.
    static const CFieldTable table = {
        FieldInt(MsgTags::QuoteEntitlement0, &BR::QuoteEntitlement0).Default(127).Always(),
        FieldString(MsgTags::Origin, &BR::Origin),
        FieldString(MsgTags::Sym, &BR::Sym),
        FieldInt(MsgTags::DisplayType, &BR::DisplayType),
        FieldInt(MsgTags::PriceDisplay, &BR::PriceDisplay).Default(14),
        FieldString(MsgTags::Underlying, &BR::Underlying),
        FieldCustom<BR>(MsgTags::BeginListItem, {PutBookItems, GetBookItems, +[](BR& m) { m.Items.RemoveAll(); }}),
    };
    return table;
}

// The entries carry no price code of their own, so every non-zero price is put to
// AdjustPriceDisplay against the one shared code. This has to happen before PutBookItems uses that
// code.
void CBookRplyMsg::PrepareEncode()
{
    for (const auto& item : Items)
        if (item->Price != 0)
            AdjustPriceDisplay(item->Price, PriceDisplay);
}

// ---------------------------------------------------------------------------
// CBookUpdateMsg

const CBinFieldTable& CBookUpdateMsg::TextFields()
{
    using M = CBookUpdateMsg;
    using R = BinRows<CBookUpdateMsg>;
    // Bits 0 to 10 name the same members here as in BinaryFields, though the value forms and
    // omission rules differ. Number has no row here, so the text form does not carry it.
    static const CBinFieldTable table = {
        R::Field<&M::Action>(0, BinForm::Byte),
        R::Field<&M::PriceDisplay>(1, BinForm::Byte).OmitWhen(14),
        R::Field<&M::Sym>(2, BinForm::ShortString),
        R::Field<&M::Side>(3, BinForm::Byte),
        R::Field<&M::Size>(4, BinForm::Int32),
        R::Field<&M::Price>(5, BinForm::Price),
        R::Field<&M::Time>(6, BinForm::Time),
        R::Field<&M::Origin>(7, BinForm::ShortString),
        R::Field<&M::DisplayType>(8, BinForm::Byte),
        R::Field<&M::ExchangeId>(9, BinForm::Byte).Always(),
        R::Field<&M::Text>(10, BinForm::ShortString),
    };
    return table;
}

// The bitmap form leaves out common values: an Action of 'C' or a Side of 'B' is not sent, and
// QelDecode2 puts them back. Changing an omitted value here means changing it there too.
const CBinFieldTable& CBookUpdateMsg::BinaryFields()
{
    using M = CBookUpdateMsg;
    using R = BinRows<CBookUpdateMsg>;
    // What the Object "symbol@source-type" says travels only when the key is
    // not in the Object.
    static const CBinFieldTable table = {
        R::Field<&M::Action>(0, BinForm::Byte).OmitWhen('C'),
        R::Field<&M::PriceDisplay>(1, BinForm::Byte).OmitWhen(14),
        R::Field<&M::Sym>(2, BinForm::HighBitString).When(R::If(+[](const M& m) { return !m.KeyInObject; })),
        R::Field<&M::Side>(3, BinForm::Byte).OmitWhen('B'),
        R::Field<&M::Size>(4, BinForm::StopBit),
        R::Field<&M::Price>(5, BinForm::StopBitPrice),
        R::Field<&M::Time>(6, BinForm::Time),
        R::Field<&M::Origin>(7, BinForm::HighBitString).When(R::If(+[](const M& m) { return !m.KeyInObject; })),
        R::Field<&M::DisplayType>(8, BinForm::Byte).When(R::If(+[](const M& m) {
            // A zero type is left out even when the record carries the key itself.
            return !m.KeyInObject && m.DisplayType != 0;
        })),
        R::Field<&M::ExchangeId>(9, BinForm::Byte).OmitWhen(127),
        R::Field<&M::Text>(10, BinForm::HighBitString),
        R::Field<&M::Number>(11, BinForm::StopBit).When(R::NonNegative()),
    };
    return table;
}

// A member added to CBookUpdateFields is reset here too (the reset test binds every
// member and stops building until it binds the new one as well).
void CBookUpdateMsg::Clear()
{
    // ExchangeId and PriceDisplay return to the values the tables omit. Action and Side go to 0
    // instead, which QelDecode2 takes as "not sent" and replaces with its defaults. Number uses -1
    // for none, since 0 is a value that can be sent.
    ExchangeId = 127;
    Action = 0;
    Sym.Empty();
    Side = 0;
    Size = 0;
    Price = 0;
    Time.Empty();
    Origin.Empty();
    PriceDisplay = 14;
    DisplayType = 0;
    Text.Empty();
    Number = -1;
    KeyInObject = 1;
    std::memset(Bitmap, 0, sizeof Bitmap);
}

// Builds the key only when Object is empty: Sym "ABC", Origin "XY" and DisplayType 3 give
// "ABC@XY-3". An Object already set is kept, even if those members have changed since.
void CBookUpdateMsg::Prepare()
{
    if (Object.IsEmpty())
        Object.Format("%s@%s-%d", Sym.GetString(), Origin.GetString(), DisplayType);
}

bool CBookUpdateMsg::QelEncode(CStringA& frame)
{
    Prepare();
    // PriceDisplay is itself a row and also governs the price row, so it must be final before
    // encoding starts.
    AdjustBinPriceCode(TextFields(), *this, PriceDisplay);
    CBinBits bits;
    const bool ok = EncodeTailFrame(*this, TextFields(), PriceDisplay, frame, 2, &bits); // 16 presence flags
    // Bitmap keeps the presence flags of the frame, low byte first, as DecodeText does when
    // reading.
    Bitmap[0] = static_cast<BYTE>(bits.Word(0));
    Bitmap[1] = static_cast<BYTE>(bits.Word(0) >> 8);
    return ok;
}

// The argument is ignored; the frame is taken from RawMsg. A first byte of '2' selects the bitmap
// form, anything else the text form.
bool CBookUpdateMsg::QelDecode(const char*)
{
    if (!RawMsg)
        return false;
    return RawMsg.Data()[0] == '2' ? QelDecode2() : DecodeText();
}

bool CBookUpdateMsg::DecodeText()
{
    CBinBits bits;
    const bool ok = DecodeTailFrame(*this, TextFields(), PriceDisplay, 2, &bits);
    Bitmap[0] = static_cast<BYTE>(bits.Word(0));
    Bitmap[1] = static_cast<BYTE>(bits.Word(0) >> 8);
    return ok;
}

// The table's rules look at KeyInObject, so it has to be set before this call. When it is 1,
// symbol, origin and type are left out of the fields and the reader recovers them from Object.
int CBookUpdateMsg::QelEncode2(void* buffer, int size)
{
    Prepare();
    AdjustBinPriceCode(BinaryFields(), *this, PriceDisplay);
    return EncodeBitmapFrame(*this, BinaryFields(), PriceDisplay, buffer, size, 2, Bitmap, 2);
}

bool CBookUpdateMsg::QelDecode2()
{
    if (!DecodeBitmapFrame(*this, BinaryFields(), PriceDisplay, Bitmap, 2))
        return false;
    // A frame that names its key itself was not keyed by its Object; so
    // noted, it is forwarded in the same form.
    CBinBits bits;
    bits.FromBitmap(Bitmap, 2);
    KeyInObject = bits.Test(2) || bits.Test(7) || bits.Test(8) ? 0 : 1;
    if (Action == 0)
        Action = 'C';
    // An empty Sym means the fields did not supply the symbol, so Object is taken apart.
    if (Sym.IsEmpty()) {
        // "symbol@source-type"; a "-" before the "@" leaves the source empty.
        const std::string_view o = Object.Std();
        // For "ABC@XY-3" the "@" is at 3 and the "-" at 6, giving Sym "ABC", Origin "XY" and
        // DisplayType 3. Without an "@" nothing is taken; without a "-" only Sym is.
        const std::size_t at = o.find('@');
        if (at != std::string_view::npos) {
            Sym = o.substr(0, at);
            const std::size_t dash = o.find('-');
            if (dash != std::string_view::npos) {
                // An Origin that is already filled wins over the one in Object.
                if (dash > at && Origin.IsEmpty())
                    Origin = o.substr(at + 1, dash - at - 1);
                DisplayType = ParseInt(o.substr(dash + 1));
            }
        }
    }
    if (Side == 0)
        Side = 'B';
    return true;
}
