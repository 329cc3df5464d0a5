/*
 * Ties the members of the execution report to their protocol tags through one shared table, and
 * settles the message's Object before encoding. The table is put together once, from rows listed
 * here and rows appended by the Add...Rows helpers, and the field codec then works from it to
 * write, read, reset and compare objects. Writing follows the order of the rows, while reading
 * finds a row by its tag. PrepareEncode changes the message itself, so it has to run before the
 * encoding that is to carry the Object.
 */
#include "FrontEnd/Messages/ExchMsg.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// A member travels only through a row of this table. When a message is decoded, a tag that no row
// reads goes to QelDecodeCommonInfo of the base instead, and Reset does not touch a member without
// a row.
const CFieldTable& CExchMsg::Fields()
{
    using M = CExchMsg;
    // Built by the first call, which the language makes safe between threads; later calls get the
    // same object. If Build throws, the static stays unset and the next call tries again.
    static const CFieldTable table = [] {
        // The two flags here are read with Exactly1, so "1" gives true but "10" gives false.
        // AvgExecPrice is written with fifteen significant digits: 12.3456789012 keeps its last
        // digits, where ten would leave 12.3456789.
        std::vector<CFieldDef> rows = {
            FieldString(MsgTags::Acct, &M::Acct),
            FieldInt(MsgTags::SeqNo, &M::SeqNo),
            FieldString(MsgTags::ClOrdId, &M::ClOrdId),
            FieldString(MsgTags::ExecId, &M::ExecId),
            FieldString(MsgTags::OrderId, &M::OrderId),
            FieldString(MsgTags::OrderId2, &M::OrderId2),
            FieldString(MsgTags::TradeTime, &M::TradeTime),
            FieldChar(MsgTags::Side, &M::Side),
            FieldInt(MsgTags::ExecQty, &M::ExecQty),
            FieldInt(MsgTags::Qty, &M::Qty),
            FieldInt(MsgTags::MinQty, &M::MinQty),
            FieldInt(MsgTags::LvsQty, &M::LvsQty),
            FieldInt(MsgTags::UrOutQty, &M::UrOutQty),
            FieldString(MsgTags::Sym, &M::Sym),
            FieldDouble(MsgTags::ExecPrice, &M::ExecPrice),
            FieldDouble(MsgTags::LmtPrice, &M::LmtPrice),
            FieldDouble(MsgTags::StpPrice, &M::StpPrice),
            FieldInt(MsgTags::PriceType, &M::PriceType),
            FieldDouble(MsgTags::GenericPrice, &M::GenericPrice),
            FieldChar(MsgTags::Tif, &M::Tif),
            FieldInt(MsgTags::TifSeconds, &M::TifSeconds),
            FieldString(MsgTags::GoodTilDate, &M::GoodTilDate),
            FieldString(MsgTags::ExecInst, &M::ExecInst),
            FieldChar(MsgTags::AcctType, &M::AcctType),
            FieldChar(MsgTags::Origin, &M::Origin),
            FieldString(MsgTags::Dest, &M::Dest),
            FieldString(MsgTags::RealDest, &M::RealDest),
            FieldString(MsgTags::ExecBroker, &M::ExecBroker),
            FieldString(MsgTags::Giveup, &M::Giveup),
            FieldChar(MsgTags::Dif, &M::Dif),
            FieldString(MsgTags::Specialist, &M::Specialist),
            FieldString(MsgTags::Contra, &M::Contra),
            FieldChar(MsgTags::BillNoBill, &M::BillNoBill),
            FieldString(MsgTags::Text, &M::Text),
            FieldChar(MsgTags::Source, &M::Source),
            FieldBool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1),
            FieldInt(MsgTags::ExchMsgType, &M::ExchMsgType),
            FieldBool(MsgTags::CxlBal, &M::CxlBal).Read(BoolRead::Exactly1),
            FieldInt(MsgTags::Status, &M::Status),
            FieldInt(MsgTags::CumExecQty, &M::CumExecQty),
            FieldDouble(MsgTags::AvgExecPrice, &M::AvgExecPrice).Form(Precision::G15),
            FieldDouble(MsgTags::Discretion, &M::Discretion),
            FieldDouble(MsgTags::PegDiff, &M::PegDiff),
            FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
            FieldInt(MsgTags::TradeRecordId, &M::TradeRecordId),
            FieldString(MsgTags::LastMkt, &M::LastMkt),
            FieldString(MsgTags::LocateBroker, &M::LocateBroker),
            FieldInt(MsgTags::OldSeqNo, &M::OldSeqNo),
            FieldString(MsgTags::OldClOrdId, &M::OldClOrdId),
            FieldString(MsgTags::OldExecId, &M::OldExecId),
            FieldString(MsgTags::OldOrderTime, &M::OldOrderTime),
            FieldInt(MsgTags::OldQty, &M::OldQty),
        };
        // The list is broken off wherever a helper's rows come in between. Moving a call moves its
        // fields in the encoded text, though they are still read by tag.
        AddOldPriceRows<M>(rows);
        rows.push_back(FieldString(MsgTags::OldGoodTilDate, &M::OldGoodTilDate));
        // A tag may have only one reading row in the whole table: repeating here one that a helper
        // adds makes Build throw std::logic_error.
        AddOldAcctRows<M>(rows);
        AddOriginRows<M>(rows);
        // DbsNo is also a routing tag; its row makes decoding store the value in this class's
        // member instead of passing it to the base. ClearFlag starts as true, and with First1 only
        // the first character counts, so "10" reads as true.
        rows.insert(rows.end(), {
            FieldInt(MsgTags::DbsNo, &M::DbsNo),
            FieldChar(MsgTags::Liquidity, &M::Liquidity),
            FieldString(MsgTags::NativeLiq, &M::NativeLiq),
            FieldString(MsgTags::EcnFlag, &M::EcnFlag),
            FieldDouble(MsgTags::EcnFeeAmt, &M::EcnFeeAmt),
            FieldInt(MsgTags::TradeFlags, &M::TradeFlags),
            FieldInt(MsgTags::TradeFlags2, &M::TradeFlags2),
            FieldInt(MsgTags::TradeFlags3, &M::TradeFlags3),
            FieldInt(MsgTags::TradeFlags4, &M::TradeFlags4),
            FieldBool(MsgTags::Clear, &M::ClearFlag).Default(true).Read(BoolRead::First1),
            FieldBool(MsgTags::ValidLvsQty, &M::ValidLvsQty).Read(BoolRead::First1),
            FieldChar(MsgTags::ListingExch, &M::ListingExch),
            FieldString(MsgTags::BoAcct, &M::BoAcct),
            FieldString(MsgTags::ClearId, &M::ClearId),
            FieldInt(MsgTags::CoverQty, &M::CoverQty),
            FieldChar(MsgTags::AcctClass, &M::AcctClass),
            FieldChar(MsgTags::Unit, &M::Unit),
            FieldDouble(MsgTags::Rate, &M::Rate),
            FieldDouble(MsgTags::Min, &M::Min),
            FieldDouble(MsgTags::Max, &M::Max),
            FieldDouble(MsgTags::Addition, &M::Addition),
            FieldDouble(MsgTags::SecFee, &M::SecFee),
        });
        AddAlgoRows<M>(rows);
        AddOptionRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::LegRefId, &M::LegRefId),
            FieldString(MsgTags::Station, &M::Station),
        });
        AddCurrencyRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::ExchClOrdId, &M::ExchClOrdId),
            FieldString(MsgTags::OldExchClOrdId, &M::OldExchClOrdId),
            FieldString(MsgTags::ExchOrderId, &M::ExchOrderId),
            FieldString(MsgTags::OldExchOrderId, &M::OldExchOrderId),
            FieldString(MsgTags::ExchOrderId2, &M::ExchOrderId2),
            FieldString(MsgTags::OldExchOrderId2, &M::OldExchOrderId2),
        });
        AddSpeedRows<M>(rows);
        AddAcctUserRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::SettCurrAmt, &M::SettCurrAmt),
            FieldString(MsgTags::TradeUser1, &M::TradeUser1),
            FieldString(MsgTags::TradeUser2, &M::TradeUser2),
            FieldString(MsgTags::TradeUser3, &M::TradeUser3),
            FieldString(MsgTags::TradeUser4, &M::TradeUser4),
            FieldString(MsgTags::TradeUser5, &M::TradeUser5),
            FieldString(MsgTags::OrderUser, &M::OrderUser),
            FieldString(MsgTags::BoGroupId, &M::BoGroupId),
            FieldString(MsgTags::BatchId, &M::BatchId),
        });
        AddFixRows<M>(rows);
        // The rows must be complete by now, since the constructor derives the tag index, the
        // encode steps and the reset image from them just once.
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// Not const, because the account is stored in the message and not merely written out.
void CExchMsg::PrepareEncode()
{
    // An Object already set wins over Acct. If a message is prepared with Acct "A1" and reused
    // with "A2", Object remains "A1" unless it is emptied in between. With both empty it stays
    // empty.
    if (Object.IsEmpty())
        Object = Acct;
}
