/*
 * Field tables here map tags to the members of symbol items and of the messages that ask for or
 * carry them; the table-driven bases walk these tables to clear, encode and decode. CSymItem's
 * table serves the three reply messages, so a change to its rows alters all of their frames.
 * Custom rows handle values that depend on another member or need their own reading rule. The
 * requests differ mainly in how PrepareEncode sets Object just before the frame is written.
 */
#include "FrontEnd/Messages/SymInfoMsgs.h"

// ---------------------------------------------------------------------------
// CSymItem

namespace {

// An alternate symbol travels only where it differs from Sym; a 29 field has
// already set it to Sym's value, so one that was not sent reads back right.
template <int Tag, CStringA CSymItem::*Alternate> bool EncodeAlternate(const CSymItem& item, CFieldWriter& w)
{
    // With Sym "BRK.B", an alternate "BRK/B" is written, while "BRK.B" is left out. An empty
    // alternate is left out too, so after a round trip it holds Sym's value rather than staying
    // empty.
    const CStringA& v = item.*Alternate;
    if (!v.IsEmpty() && v != item.Sym)
        w.String(Tag, v.Std());
    return w.Ok();
}

// Replaces the value copied from Sym. It relies on 29 having been read first, since a 29 read
// later would overwrite this alternate again.
template <CStringA CSymItem::*Alternate> bool DecodeAlternate(CSymItem& item, CFieldCursor& in)
{
    item.*Alternate = in.Value();
    return true;
}

// Clears to empty, not to Sym's value; only decoding a 29 field fills the alternates from Sym.
template <CStringA CSymItem::*Alternate> void ResetAlternate(CSymItem& item)
{
    (item.*Alternate).Empty();
}

} // namespace

const CFieldTable& CSymItem::Fields()
{
    using I = CSymItem;
    // Keep the Sym row ahead of the two alternates, because its decoder writes all three members.
    static const CFieldTable table = {
        // 29 sets the symbol and both alternates; 383 and 384 then overwrite
        // the alternates that were sent.
        FieldCustom<I>(MsgTags::Sym, {+[](const I& item, CFieldWriter& w) {
                                          // An empty Sym writes no 29 field, and that is not an
                                          // error: the result only tells whether the writer is
                                          // still in order.
                                          if (!item.Sym.IsEmpty())
                                              w.String(MsgTags::Sym, item.Sym.Std());
                                          return w.Ok();
                                      },
                                      +[](I& item, CFieldCursor& in) {
                                          // Sym is set first because the next two lines copy from
                                          // it. After "29=IBM~" alone, all three members hold
                                          // "IBM".
                                          item.Sym = in.Value();
                                          item.HyperSym = item.Sym;
                                          item.ActivSym = item.Sym;
                                          return true;
                                      },
                                      +[](I& item) { item.Sym.Empty(); }}),
        FieldCustom<I>(MsgTags::HyperSym, {&EncodeAlternate<MsgTags::HyperSym, &I::HyperSym>,
                                           &DecodeAlternate<&I::HyperSym>, &ResetAlternate<&I::HyperSym>}),
        FieldCustom<I>(MsgTags::ActivSym, {&EncodeAlternate<MsgTags::ActivSym, &I::ActivSym>,
                                           &DecodeAlternate<&I::ActivSym>, &ResetAlternate<&I::ActivSym>}),
        FieldString(MsgTags::Category, &I::Category),
        FieldString(MsgTags::CompanyName, &I::CompanyName),
        FieldDouble(MsgTags::TickInc, &I::TickInc),
        FieldInt(MsgTags::Decimals, &I::Decimals),
        FieldDouble(MsgTags::PointValue, &I::PointValue),
        FieldDouble(MsgTags::Margin, &I::Margin),
        FieldDouble(MsgTags::MarginMulti, &I::MarginMulti).NoEpsilon(),
        FieldInt(MsgTags::MarginPct, &I::MarginPct),
        FieldDouble(MsgTags::MarginMultiPm, &I::MarginMultiPm).NoEpsilon(),
        FieldInt(MsgTags::MarginPctPm, &I::MarginPctPm),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CSymInfoRqstMsg and CFuturesSymListRqstMsg: no fields of their own; every
// tag of the body goes to QelDecodeCommonInfo.

const CFieldTable& CSymInfoRqstMsg::Fields()
{
    static const CFieldTable table = {FieldCustom<CSymInfoRqstMsg>(0, {})};
    return table;
}

void CSymInfoRqstMsg::PrepareEncode()
{
    // The constructors set no Object of their own, so this is where the address comes from.
    // CTableMsg::QelEncode calls it before encoding, and a caller's own value does not survive.
    Object = "-SYMINFO-"; // whatever it held
}

const CFieldTable& CFuturesSymListRqstMsg::Fields()
{
    static const CFieldTable table = {FieldCustom<CFuturesSymListRqstMsg>(0, {})};
    return table;
}

void CFuturesSymListRqstMsg::PrepareEncode()
{
    // The default constructor has already set this value; the test matters for a message built
    // from a received one, or when Object was emptied later. Any other address is kept.
    if (Object.IsEmpty())
        Object = "-CMEFQUOTE-";
}

// ---------------------------------------------------------------------------
// CSymInfoRplyMsg

const CFieldTable& CSymInfoRplyMsg::Fields()
{
    using M = CSymInfoRplyMsg;
    // Each list in these replies is capped at CSymItem::MaxPerList, 1 << 18 or 262144 items.
    static const CFieldTable table = {
        FieldStringList(MsgTags::BoGroupId, &M::BoGroupIds),
        // "206=1~" when set; read as set only when atoi of the value is 1.
        FieldCustom<M>(MsgTags::Clear, {+[](const M& m, CFieldWriter& w) {
                                            // A flag that is off writes nothing, so the receiver
                                            // sees it as off only because Clear has reset it
                                            // before decoding.
                                            if (m.ClearFlag)
                                                w.Int(MsgTags::Clear, 1);
                                            return true;
                                        },
                                        +[](M& m, CFieldCursor& in) {
                                            // "206=0~" and "206=2~" both read as off. An
                                            // unexpected value does not fail the frame, as the
                                            // function returns true either way.
                                            m.ClearFlag = qel::fields::ParseInt(in.Value()) == 1;
                                            return true;
                                        },
                                        +[](M& m) { m.ClearFlag = false; }}),
        FieldItems(ListTypes::SymItem, &M::Items).MaxItems(CSymItem::MaxPerList),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CSymLookupRqstMsg

const CFieldTable& CSymLookupRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &CSymLookupRqstMsg::Text),
        FieldChar(MsgTags::Type, &CSymLookupRqstMsg::Type),
    };
    return table;
}

void CSymLookupRqstMsg::PrepareEncode()
{
    // Covers a request built from a received message, whose constructor does not preset Object as
    // the default one does. An address already there is kept.
    if (Object.IsEmpty())
        Object = "-QUOTES-";
}

// ---------------------------------------------------------------------------
// CSymLookupRplyMsg

const CFieldTable& CSymLookupRplyMsg::Fields()
{
    // Text and Type use the same tags as in CSymLookupRqstMsg, so a change to either row belongs
    // in both tables.
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &CSymLookupRplyMsg::Text),
        FieldChar(MsgTags::Type, &CSymLookupRplyMsg::Type),
        FieldItems(ListTypes::SymItem, &CSymLookupRplyMsg::Items).MaxItems(CSymItem::MaxPerList),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CFuturesSymListRplyMsg

const CFieldTable& CFuturesSymListRplyMsg::Fields()
{
    // Tag 29 has two roles here: outside the item list its values gather in Syms, while inside an
    // item CSymItem's own table reads it and also fills the alternates.
    static const CFieldTable table = {
        FieldStringList(MsgTags::Sym, &CFuturesSymListRplyMsg::Syms),
        FieldItems(ListTypes::SymItem, &CFuturesSymListRplyMsg::Items).MaxItems(CSymItem::MaxPerList),
    };
    return table;
}
