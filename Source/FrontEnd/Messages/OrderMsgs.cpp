#include "FrontEnd/Messages/OrderMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

#include <algorithm>

using namespace qel::order;

// ---------------------------------------------------------------------------
// COrderLegItem

const CFieldTable& COrderLegItem::Fields()
{
    using L = COrderLegItem;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldChar(MsgTags::LegInstrument, &L::LegInstrument),
            FieldString(MsgTags::LegAcct, &L::LegAcct),
            FieldString(MsgTags::LegSym, &L::LegSym),
            FieldString(MsgTags::LegMaturity, &L::LegMaturity),
            FieldDouble(MsgTags::LegStrikePrice, &L::LegStrikePrice),
            FieldChar(MsgTags::LegOpenClose, &L::LegOpenClose),
            FieldChar(MsgTags::LegPutCall, &L::LegPutCall),
            FieldChar(MsgTags::LegSide, &L::LegSide),
            FieldInt(MsgTags::LegRatioQty, &L::LegRatioQty),
        };
        AddMarketPriceRows<L>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::SeqNo, &L::SeqNo),
            FieldInt(MsgTags::OrderRecordId, &L::OrderRecordId),
            FieldString(MsgTags::ClOrdId, &L::ClOrdId),
            FieldString(MsgTags::LegTempId, &L::LegTempId),
            FieldString(MsgTags::SpreadId, &L::SpreadId),
            FieldChar(MsgTags::ListingExch, &L::ListingExch),
            FieldString(MsgTags::Underlying, &L::Underlying),
            FieldChar(MsgTags::CoverUncover, &L::CoverUncover),
            FieldString(MsgTags::Dest, &L::Dest),
            FieldIntList(MsgTags::MsgReason, &L::Reasons),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

bool COrderLegItem::IsReason(MsgReasons r) const
{
    return std::find(Reasons.begin(), Reasons.end(), r) != Reasons.end();
}

// ---------------------------------------------------------------------------
// COrderMsg

const CFieldTable& COrderMsg::Fields()
{
    using M = COrderMsg;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldString(MsgTags::Acct, &M::Acct),
            FieldString(MsgTags::BoAcct, &M::BoAcct),
            FieldInt(MsgTags::SeqNo, &M::SeqNo),
            FieldString(MsgTags::ClOrdId, &M::ClOrdId),
            FieldString(MsgTags::OrderDate, &M::OrderDate),
            FieldChar(MsgTags::Side, &M::Side),
            FieldInt(MsgTags::OrigLvsQty, &M::OrigLvsQty),
            FieldInt(MsgTags::Qty, &M::Qty),
            FieldInt(MsgTags::LvsQty, &M::LvsQty),
            FieldInt(MsgTags::MinQty, &M::MinQty),
            FieldInt(MsgTags::Display, &M::Display).Default(-1), // 0 is sent
            FieldInt(MsgTags::RefreshQty, &M::RefreshQty),
            FieldInt(MsgTags::CoverQty, &M::CoverQty),
            FieldString(MsgTags::Sym, &M::Sym),
            FieldChar(MsgTags::ListingExch, &M::ListingExch),
            FieldDouble(MsgTags::LmtPrice, &M::LmtPrice),
            FieldDouble(MsgTags::StpPrice, &M::StpPrice),
            FieldInt(MsgTags::PriceType, &M::PriceType),
            FieldDouble(MsgTags::ApproxPrice, &M::ApproxPrice),
            FieldChar(MsgTags::Tif, &M::Tif),
            FieldInt(MsgTags::TifSeconds, &M::TifSeconds),
            FieldString(MsgTags::ExecInst, &M::ExecInst),
            FieldChar(MsgTags::AcctType, &M::AcctType),
            FieldString(MsgTags::Dest, &M::Dest),
            FieldString(MsgTags::RealDest, &M::RealDest),
            FieldString(MsgTags::ExecBroker, &M::ExecBroker),
            FieldString(MsgTags::Giveup, &M::Giveup),
            FieldBool(MsgTags::PossDupe, &M::PossDupe).Read(BoolRead::Exactly1), // true only for "1"
            FieldInt(MsgTags::Status, &M::Status),
            FieldInt(MsgTags::MsgSeqNo, &M::MsgSeqNo),
            FieldBool(MsgTags::PriceQtyOverride, &M::PriceQtyOverride).Read(BoolRead::Exactly1),
            FieldBool(MsgTags::PriceCheck, &M::PriceCheck).Read(BoolRead::Exactly1),
            FieldString(MsgTags::Text, &M::Text),
            FieldDouble(MsgTags::Discretion, &M::Discretion),
            FieldDouble(MsgTags::PegDiff, &M::PegDiff),
            FieldInt(MsgTags::RecordId, &M::RecordId),
            FieldString(MsgTags::SenderPid, &M::SenderPid),
            FieldInt(MsgTags::ParentRecordId, &M::ParentRecordId),
            FieldInt(MsgTags::OldSeqNo, &M::OldSeqNo),
            FieldString(MsgTags::OldClOrdId, &M::OldClOrdId),
            FieldString(MsgTags::OldOrderId, &M::OldOrderId),
            FieldString(MsgTags::OldOrderId2, &M::OldOrderId2),
            FieldString(MsgTags::OldOrderDate, &M::OldOrderDate),
            FieldInt(MsgTags::OldOrigLvsQty, &M::OldOrigLvsQty),
            FieldInt(MsgTags::OldQty, &M::OldQty),
            FieldInt(MsgTags::OldLvsQty, &M::OldLvsQty),
            FieldInt(MsgTags::OldMinQty, &M::OldMinQty),
            FieldInt(MsgTags::OldDisplay, &M::OldDisplay),
            FieldInt(MsgTags::OldRefreshQty, &M::OldRefreshQty),
        };
        AddOldPriceRows<M>(rows);
        AddOldAcctRows<M>(rows);
        rows.push_back(FieldChar(MsgTags::Source, &M::Source));
        AddOriginRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::DbsNo, &M::DbsNo),
            FieldBool(MsgTags::CoverPos, &M::CoverPos),
            FieldString(MsgTags::TempId, &M::TempId),
            FieldInt(MsgTags::Imbalance, &M::Imbalance),
            FieldString(MsgTags::CommName, &M::CommName),
            FieldString(MsgTags::Station, &M::Station),
            FieldString(MsgTags::OrigClOrdId, &M::OrigClOrdId),
            FieldString(MsgTags::OrigOrderId, &M::OrigOrderId),
            FieldString(MsgTags::OrigOrderId2, &M::OrigOrderId2),
            FieldChar(MsgTags::HaltReason, &M::HaltReason),
            FieldString(MsgTags::BatchId, &M::BatchId),
            FieldString(MsgTags::ClearId, &M::ClearId),
            FieldChar(MsgTags::Origin, &M::Origin),
            FieldChar(MsgTags::AcctClass, &M::AcctClass),
        });
        AddTrailRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::OldTrailAmt, &M::OldTrailAmt),
            FieldDouble(MsgTags::OldTrailInc, &M::OldTrailInc),
            FieldString(MsgTags::LocateBroker, &M::LocateBroker),
            FieldInt(MsgTags::LocateQty, &M::LocateQty),
            FieldString(MsgTags::LocateTime, &M::LocateTime),
        });
        AddAcctUserRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::AcctFlags, &M::AcctFlags),
            FieldInt(MsgTags::AcctFlags2, &M::AcctFlags2),
            FieldInt(MsgTags::AcctFlags3, &M::AcctFlags3),
            FieldInt(MsgTags::AcctFlags4, &M::AcctFlags4),
            FieldInt(MsgTags::AcctFlags5, &M::AcctFlags5),
            FieldInt(MsgTags::AcctFlags6, &M::AcctFlags6),
            FieldInt(MsgTags::AcctFlags7, &M::AcctFlags7),
            FieldInt(MsgTags::AcctFlags8, &M::AcctFlags8),
            FieldString(MsgTags::StationUser1, &M::StationUser1),
            FieldString(MsgTags::StationUser2, &M::StationUser2),
            FieldString(MsgTags::StationUser3, &M::StationUser3),
            FieldString(MsgTags::StationUser4, &M::StationUser4),
            FieldString(MsgTags::StationUser5, &M::StationUser5),
        });
        AddAlgoRows<M>(rows);
        AddOptionRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::SpreadId, &M::SpreadId),
            FieldString(MsgTags::OrderRcvdTime, &M::OrderRcvdTime),
        });
        AddCurrencyRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::BasketName, &M::BasketName),
            FieldInt(MsgTags::BasketRecordId, &M::BasketRecordId),
            FieldString(MsgTags::BasketId, &M::BasketId),
            FieldString(MsgTags::OrderTime, &M::OrderTime),
            FieldString(MsgTags::OrderSentTime, &M::OrderSentTime),
        });
        AddMarketPriceRows<M>(rows);
        AddSpeedRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::SettlementDateT1, &M::SettlementDateT1),
            FieldString(MsgTags::SettlementDate, &M::SettlementDate),
            FieldString(MsgTags::GoodTilDate, &M::GoodTilDate),
            FieldString(MsgTags::OldGoodTilDate, &M::OldGoodTilDate),
        });
        AddFixRows<M>(rows);
        AddOrderFlagRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::Tracking, &M::Tracking),
            FieldInt(MsgTags::VopId, &M::VopId),
            FieldString(MsgTags::AdvTempId, &M::AdvTempId),
            FieldString(MsgTags::AdvName, &M::AdvName),
            FieldItems(ListTypes::OrderLegItem, &M::LegList).MaxItems(MaxLegs),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

void COrderMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}
