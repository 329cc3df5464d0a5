/*
 * Holds the field tables and the encoding steps of the firm-list messages. Most messages only
 * describe their members in a table, which the shared table code uses to write and read them. The
 * risers and fallers reply is different: its table ends in a custom row that hands each CRnfItem
 * to the binary record codec. The interest rate request has no table and encodes itself. Where a
 * PrepareEncode exists, it fills an empty Object before the message goes out.
 */
#include "FrontEnd/Messages/FirmListMsgs.h"

#include "FrontEnd/Messages/BinRecord.h"

using namespace qel::firmlists;

// ---------------------------------------------------------------------------
// Hard-to-borrow lists

const CFieldTable& CHtbMaintRqstMsg::Fields()
{
    using M = CHtbMaintRqstMsg;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const CFieldTable table = {
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::ListName, &M::ListName),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::PosLmt, &M::PosLmt),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
    };
    return table;
}

const CFieldTable& CHtbMaintRplyMsg::Fields()
{
    using M = CHtbMaintRplyMsg;
    // ListName is a single text in the request but a repeated field here, one per name and at most
    // 65536 of them.
    static const CFieldTable table = {
        FieldInt(MsgTags::Result, &M::Result),
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Text, &M::Text),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::PosLmt, &M::PosLmt),
        FieldString(MsgTags::LocateBroker, &M::LocateBroker),
        FieldStringList(MsgTags::ListName, &M::ListNames).MaxItems(MaxListNames),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Risers and fallers

namespace {

// Encoder and decoder must share this form. A 4-byte mask has room for positions 0 to 31, of which
// CRnfItem uses 0 to 28. The smallest record follows from it: 2 bytes of length, 1 for the mask's
// length and 4 of mask make 7, so a change here changes MinRnfRecord too.
constexpr CBinRecordForm RnfForm{.lengthBytes = 2, .maskBytes = 4};
// The smallest record: its length, the mask's length and an empty mask.
constexpr int MinRnfRecord = 7;

} // namespace

const CBinFieldTable& CRnfItem::Fields()
{
    using I = CRnfItem;
    using R = BinRows<I>;
    // The numbers are positions in the presence mask and part of the wire format: give a new field
    // the next free one and never renumber. Code is left out at 126, which is also its initial
    // value, so a record without it still decodes to 126.
    static const CBinFieldTable table = {
        R::Field<&I::Sym>(0, BinForm::ShortString),
        R::Field<&I::Code>(1, BinForm::Int32).OmitWhen(126),
        R::Field<&I::Change>(2, BinForm::Price),
        R::Field<&I::PctChange>(3, BinForm::Price),
        R::Field<&I::Last>(4, BinForm::Price),
        R::Field<&I::Close>(5, BinForm::Price),
        R::Field<&I::Open>(6, BinForm::Price),
        R::Field<&I::TodayClose>(7, BinForm::Price),
        R::Field<&I::Bid>(8, BinForm::Price),
        R::Field<&I::Ask>(9, BinForm::Price),
        R::Field<&I::Vol>(10, BinForm::Int32),
        R::Field<&I::Primary>(11, BinForm::ShortString),
        R::Field<&I::PrevVol>(12, BinForm::Int32),
        R::Field<&I::AvgVol30>(13, BinForm::Int32),
        R::Field<&I::ExtSessionVol>(14, BinForm::Int32),
        R::Field<&I::LowPrice>(15, BinForm::Price),
        R::Field<&I::HighPrice>(16, BinForm::Price),
        R::Field<&I::TradeCnt>(17, BinForm::Int32),
        R::Field<&I::Text2>(18, BinForm::ShortString),
        R::Field<&I::Int1>(19, BinForm::Int32),
        R::Field<&I::Int2>(20, BinForm::Int32),
        R::Field<&I::Int3>(21, BinForm::Int32),
        R::Field<&I::Price1>(22, BinForm::Price),
        R::Field<&I::Price2>(23, BinForm::Price),
        R::Field<&I::Price3>(24, BinForm::Price),
        R::Field<&I::Int4>(25, BinForm::Int32),
        R::Field<&I::Int5>(26, BinForm::Int32),
        R::Field<&I::Int6>(27, BinForm::Int32),
        R::Field<&I::Int7>(28, BinForm::Int32),
    };
    return table;
}

int CRnfItem::QelEncode(std::string& out, int priceDisplay) const
{
    return EncodeBinRecord(Fields(), *this, out, priceDisplay, RnfForm);
}

int CRnfItem::QelDecode(const BYTE* p, const BYTE* end, int priceDisplay)
{
    // Without this, an item used for a second record could keep values of the first for fields the
    // second does not carry.
    Clear();
    return DecodeBinRecord(Fields(), *this, p, end, priceDisplay, RnfForm);
}

const CFieldTable& CRnfRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Sym, &CRnfRqstMsg::Sym),
    };
    return table;
}

void CRnfRqstMsg::PrepareEncode()
{
    // An Object set by the caller is kept. The default constructor already fills it, but the
    // constructor that takes a received message does not.
    if (Object.IsEmpty())
        Object = "-RNF-";
}

const CFieldTable& CRnfRplyMsg::Fields()
{
    using M = CRnfRplyMsg;
    // Row order matters: PriceDisplay has to stand before the records because their prices are
    // read with it, and the records have to stay last. Put any new row above them.
    static const CFieldTable table = {
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::PriceDisplay, &M::PriceDisplay).Default(14),
        // "25=<count>~" (a count here, also for no records), then the records
        // back to back; nothing behind them is read, so a 253 there does not
        // price them.
        FieldCustom<M>(MsgTags::BeginListItem,
                       {+[](const M& m, CFieldWriter& w) {
                            w.Int(MsgTags::BeginListItem, m.RnfItems.GetCount());
                            // Only a capacity estimate, 128000 bytes for 1000 records; longer
                            // records still fit. The cast comes before the product so that it is
                            // not computed in int.
                            w.Reserve(128 * static_cast<std::size_t>(m.RnfItems.GetCount()));
                            // When a record fails, the count and the earlier records are already
                            // in the output, so false means that the output is incomplete.
                            for (const auto& item : m.RnfItems)
                                if (item->QelEncode(w.Out(), m.PriceDisplay) < 0)
                                    return false;
                            return true;
                        },
                        +[](M& m, CFieldCursor& in) {
                            // A negative count fails the message, while 0 goes on as an empty
                            // list.
                            if (qel::fields::ParseInt(in.Value()) < 0)
                                return false;
                            return ReadRecordList(m.RnfItems, in, MinRnfRecord, MaxRnfItems,
                                                  [&m](CRnfItem& item, const BYTE* p, const BYTE* end) {
                                                      // The length returned here moves the reader to the
                                                      // next record, and -1 reports a malformed one.
                                                      // PriceDisplay is read from the message at each
                                                      // call, not copied beforehand.
                                                      return item.QelDecode(p, end, m.PriceDisplay);
                                                  });
                        },
                        +[](M& m) {
                            m.RnfItems.RemoveAll();
                            // The cursor is an index into the list and must go back with it: left
                            // at 3, the next GetNextRnfItem on a refilled list would begin with
                            // the fourth item.
                            m.m_cursor = 0;
                        }}),
    };
    return table;
}

// ---------------------------------------------------------------------------
// Interest rates

const CFieldTable& CInterestRateItem::Fields()
{
    using I = CInterestRateItem;
    // The rate travels with four decimals, so 3.14159 becomes 3.1416 and finer digits are lost.
    static const CFieldTable table = {
        FieldString(MsgTags::Date, &I::Date),
        FieldDouble(MsgTags::Rate, &I::Rate).Form(Precision::F4).NoEpsilon(),
    };
    return table;
}

bool CInterestRateRqstMsg::QelEncode(CStringA& frame)
{
    // This class is not a CTableMsg, so it fills the Object itself instead of through
    // PrepareEncode.
    if (Object.IsEmpty())
        Object = "-INTEREST-RATE-";
    // The base part has to be written before the final step, which is skipped when the first
    // fails. On either failure the frame is emptied, so the caller never holds half a message.
    if (CBaseMsg::QelEncode(frame) && QelFinalEncode(frame))
        return true;
    frame.Empty();
    return false;
}

bool CInterestRateRqstMsg::QelDecode(const char*)
{
    // The argument is ignored and no member is set; the result only says whether a raw frame is
    // there.
    return !RawMsg.IsEmpty();
}

const CFieldTable& CInterestRateRplyMsg::Fields()
{
    static const CFieldTable table = {
        // Any "25=n~" starts an entry, whatever its n.
        FieldItems(ListTypes::InterestRateItem, &CInterestRateRplyMsg::InterestRateItems)
            .MaxItems(MaxInterestRateItems),
    };
    return table;
}

const CFieldTable& CInterestRateMaintRqstMsg::Fields()
{
    // Same item row and limit as in CInterestRateRplyMsg, since both carry the list in one body
    // form; change the two together.
    static const CFieldTable table = {
        FieldItems(ListTypes::InterestRateItem, &CInterestRateMaintRqstMsg::InterestRateItems)
            .MaxItems(MaxInterestRateItems),
    };
    return table;
}

void CInterestRateMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-INTEREST-RATE-";
}

const CFieldTable& CInterestRateMaintRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldInt(MsgTags::Result, &CInterestRateMaintRplyMsg::Result),
    };
    return table;
}

