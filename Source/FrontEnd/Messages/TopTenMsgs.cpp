/*
 * Describes the bodies of the top ten and most active messages as field tables, which the shared
 * message code uses to write and read them. Each Fields() builds its table on the first call and
 * returns that same object afterwards. The PrepareEncode methods fill in an Object that is still
 * empty. The most active reply nests a second format: its last row hands each item to
 * CMostActiveItem, whose own table packs it as a binary record. Items do not store a price display
 * type, so the reply passes its own to each of them.
 */
#include "FrontEnd/Messages/TopTenMsgs.h"

#include "FrontEnd/Messages/BinRecord.h"
#include "FrontEnd/Messages/PackedRecord.h"

namespace {

// Far longer than any list of market movers, and short enough that a forged
// frame cannot make the receiver allocate without bound.
constexpr int MaxSymbols = 4096;

// The reply and the change carry the same body and read it the same way.
template <class M> CFieldTable TopTenListFields()
{
    // M must have Sym, Exch and SymList under these names. A row added or changed here alters the
    // wire form of both messages at once.
    return {
        FieldString(MsgTags::Sym, &M::Sym),
        FieldChar(MsgTags::Exch, &M::Exch),
        FieldStringList(MsgTags::SymList, &M::SymList).MaxItems(MaxSymbols),
    };
}

} // namespace

// ---------------------------------------------------------------------------
// CTopTenRqstMsg

const CFieldTable& CTopTenRqstMsg::Fields()
{
    using M = CTopTenRqstMsg;
    // Default(2) makes 2 the value that is left out. A Registering of 0, which ends a
    // registration, therefore travels instead of being dropped as a plain zero would be.
    static const CFieldTable table = {
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::Registering, &M::Registering).Default(2),
        FieldBool(MsgTags::SnapQuote, &M::SnapQuote),
    };
    return table;
}

void CTopTenRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-QUOTES-";
}

// ---------------------------------------------------------------------------
// CTopTenRplyMsg, CTopTenMsg

const CFieldTable& CTopTenRplyMsg::Fields()
{
    static const CFieldTable table = TopTenListFields<CTopTenRplyMsg>();
    return table;
}

const CFieldTable& CTopTenMsg::Fields()
{
    static const CFieldTable table = TopTenListFields<CTopTenMsg>();
    return table;
}

void CTopTenMsg::PrepareEncode()
{
    // The name is stored in the message, not just in the frame. If Sym is "A" at the first encode
    // and then becomes "B", Object stays "A" unless it is emptied. With Sym empty too, Object
    // stays empty.
    if (Object.IsEmpty())
        Object = Sym;
}

// ---------------------------------------------------------------------------
// CMostActiveItem

const CBinFieldTable& CMostActiveItem::Fields()
{
    using M = CMostActiveItem;
    using R = BinRows<M>;
    // The numbers 0 to 13 identify the fields in the record, so renumbering a row changes the wire
    // format. Number1 is left out at 126, which is also its initial value: a record without it
    // decodes to 126, while a 0 is written.
    static const CBinFieldTable table = {
        R::Field<&M::Text1>(0, BinForm::ShortString),
        R::Field<&M::Number1>(1, BinForm::Int32).OmitWhen(126),
        R::Field<&M::Number2>(2, BinForm::Int32),
        R::Field<&M::Price1>(3, BinForm::Price),
        R::Field<&M::Price2>(4, BinForm::Price),
        R::Field<&M::Number3>(5, BinForm::Int32),
        R::Field<&M::Number4>(6, BinForm::Int32),
        R::Field<&M::Number5>(7, BinForm::Int32),
        R::Field<&M::Price3>(8, BinForm::Price),
        R::Field<&M::Price4>(9, BinForm::Price),
        R::Field<&M::Price5>(10, BinForm::Price),
        R::Field<&M::Price6>(11, BinForm::Price),
        R::Field<&M::Number6>(12, BinForm::Int32),
        R::Field<&M::Text2>(13, BinForm::ShortString),
    };
    return table;
}

int CMostActiveItem::QelEncode(std::string& out, int priceDisplay) const
{
    return EncodeBinRecord(Fields(), *this, out, priceDisplay);
}

int CMostActiveItem::QelDecode(const BYTE* p, const BYTE* end, int priceDisplay)
{
    // A record holds only some of the fields, so a reused item would otherwise keep old values for
    // those left out.
    Clear();
    return DecodeBinRecord(Fields(), *this, p, end, priceDisplay);
}

// ---------------------------------------------------------------------------
// CMostActiveRqstMsg

const CFieldTable& CMostActiveRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Sym, &CMostActiveRqstMsg::Sym),
    };
    return table;
}

void CMostActiveRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-MA-";
}

// ---------------------------------------------------------------------------
// CMostActiveRplyMsg

const CFieldTable& CMostActiveRplyMsg::Fields()
{
    using M = CMostActiveRplyMsg;
    // PriceDisplay has to stay ahead of the records, since their prices are decoded with it. When
    // it is 14 it is left out, and the receiver's own initial 14 applies.
    static const CFieldTable table = {
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::PriceDisplay, &M::PriceDisplay).Default(14),
        // "25=<count>~" (a count, also for no records), then the records to
        // the end of the body, priced with the PriceDisplay read before them.
        FieldCustom<M>(MsgTags::BeginListItem,
                       {+[](const M& m, CFieldWriter& w) {
                            return qel::packed::WriteRecords(w, m.Items, 128,
                                                             [&m](const CMostActiveItem& item, std::string& out) {
                                                                 return item.QelEncode(out, m.PriceDisplay);
                                                             });
                        },
                        +[](M& m, CFieldCursor& in) {
                            return ReadRecordList(m.Items, in, CMostActiveItem::LeastBytes, CMostActiveItem::MaxPerReply,
                                                  [&m](CMostActiveItem& item, const BYTE* p, const BYTE* end) {
                                                      return item.QelDecode(p, end, m.PriceDisplay);
                                                  });
                        },
                        +[](M& m) {
                            m.Items.RemoveAll();
                            // The cursor goes back with the list. Left at 5, it would make
                            // GetNextMostActiveItem return null on a list refilled with 3 items.
                            m.m_cursor = 0;
                        }}),
    };
    return table;
}
