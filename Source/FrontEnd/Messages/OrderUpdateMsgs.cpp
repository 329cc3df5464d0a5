#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// Runs the update item and the update message share (the message puts its
// log, type and origin rows between them).
namespace {

// Station, ids, side and quantities.
template <class C> void AddUpdateOrderRows(std::vector<CFieldDef>& rows)
{
    rows.push_back(FieldString(MsgTags::Station, Own<C>(&C::Station)));
    AddOrderIdRows<C>(rows);
    rows.insert(rows.end(), {
        FieldInt(MsgTags::Qty, Own<C>(&C::Qty)),
        FieldInt(MsgTags::MinQty, Own<C>(&C::MinQty)),
        FieldInt(MsgTags::LvsQty, Own<C>(&C::LvsQty)),
        FieldInt(MsgTags::Display, Own<C>(&C::Display)),
        FieldInt(MsgTags::RefreshQty, Own<C>(&C::RefreshQty)),
    });
}

// Prices, time in force, routing and the execution state, behind the symbol.
template <class C> void AddUpdateStateRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::LmtPrice, Own<C>(&C::LmtPrice)),
        FieldDouble(MsgTags::StpPrice, Own<C>(&C::StpPrice)),
        FieldInt(MsgTags::PriceType, Own<C>(&C::PriceType)),
        FieldDouble(MsgTags::UrStpdPrice, Own<C>(&C::UrStpdPrice)),
        FieldChar(MsgTags::Tif, Own<C>(&C::Tif)),
        FieldInt(MsgTags::TifSeconds, Own<C>(&C::TifSeconds)),
        FieldString(MsgTags::ExecInst, Own<C>(&C::ExecInst)),
        FieldString(MsgTags::Dest, Own<C>(&C::Dest)),
        FieldString(MsgTags::ExecBroker, Own<C>(&C::ExecBroker)),
        FieldInt(MsgTags::Status, Own<C>(&C::Status)),
        FieldInt(MsgTags::CumExecQty, Own<C>(&C::CumExecQty)),
        FieldDouble(MsgTags::AvgExecPrice, Own<C>(&C::AvgExecPrice)).Form(Precision::G15),
        FieldString(MsgTags::OrderTime, Own<C>(&C::OrderTime)),
        FieldString(MsgTags::UpdateTime, Own<C>(&C::UpdateTime)),
        FieldChar(MsgTags::Source, Own<C>(&C::Source)),
    });
}

// Record ids and the confirmation.
template <class C> void AddUpdateRecordRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::RecordId, Own<C>(&C::RecordId)),
        FieldInt(MsgTags::ParentRecordId, Own<C>(&C::ParentRecordId)),
        FieldChar(MsgTags::MsgConfirm, Own<C>(&C::MsgConfirm)),
    });
}

// Handling: temporary id, commission, creator, good-til date, batch,
// allocation, user and trailing stop.
template <class C> void AddUpdateHandlingRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::TempId, Own<C>(&C::TempId)),
        FieldString(MsgTags::CommName, Own<C>(&C::CommName)),
        FieldString(MsgTags::OrderCreator, Own<C>(&C::OrderCreator)),
        FieldString(MsgTags::GoodTilDate, Own<C>(&C::GoodTilDate)),
        FieldString(MsgTags::BatchId, Own<C>(&C::BatchId)),
        FieldInt(MsgTags::AllocId, Own<C>(&C::AllocId)),
    });
    AddTrailRows<C>(rows);
}

// From the locate broker to the fix texts: algorithm, option contract,
// currencies, give-up, basket, market, speed and offer rows.
template <class C> void AddUpdateTailRows(std::vector<CFieldDef>& rows)
{
    rows.push_back(FieldString(MsgTags::LocateBroker, Own<C>(&C::LocateBroker)));
    AddAlgoRows<C>(rows);
    AddOptionRows<C>(rows);
    AddLegAndCurrencyRows<C>(rows);
    rows.push_back(FieldString(MsgTags::Giveup, Own<C>(&C::Giveup)));
    AddBasketToOcoRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::SenderPid, Own<C>(&C::SenderPid)),
        FieldInt(MsgTags::OfferQty, Own<C>(&C::OfferQty)),
        FieldDouble(MsgTags::OfferPrice, Own<C>(&C::OfferPrice)),
        FieldString(MsgTags::SettlementDate, Own<C>(&C::SettlementDate)),
        FieldString(MsgTags::Fix1, Own<C>(&C::Fix1)),
        FieldString(MsgTags::Fix2, Own<C>(&C::Fix2)),
    });
}

} // namespace

// ---------------------------------------------------------------------------
// COrderUpdateItem

const CFieldTable& COrderUpdateItem::Fields()
{
    using I = COrderUpdateItem;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {FieldChar(MsgTags::Instrument, Own<I>(&I::Instrument)).Default('E')};
        AddUpdateOrderRows<I>(rows);
        rows.insert(rows.end(), {
            FieldChar(MsgTags::ListingExch, Own<I>(&I::ListingExch)),
            FieldString(MsgTags::Sym, Own<I>(&I::Sym)),
        });
        AddUpdateStateRows<I>(rows);
        AddUpdateRecordRows<I>(rows);
        AddOrderFlagRows<I>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, Own<I>(&I::Discretion)),
            FieldDouble(MsgTags::PegDiff, Own<I>(&I::PegDiff)),
        });
        AddUpdateHandlingRows<I>(rows);
        rows.push_back(FieldDouble(MsgTags::TriggerPrice, Own<I>(&I::TriggerPrice)));
        AddUpdateTailRows<I>(rows);
        rows.push_back(FieldString(MsgTags::AdvName, Own<I>(&I::AdvName)));
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// ---------------------------------------------------------------------------
// COrderUpdateMsg

// Note the order: the message writes Sym before ListingExch, the item the
// other way round.
const CFieldTable& COrderUpdateMsg::Fields()
{
    using M = COrderUpdateMsg;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldChar(MsgTags::Action, Own<M>(&M::Action)).Default('C').OmitWhen(0), // 'C' is sent too
        };
        AddUpdateOrderRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::Sym, Own<M>(&M::Sym)),
            FieldChar(MsgTags::ListingExch, Own<M>(&M::ListingExch)),
        });
        AddUpdateStateRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::LogMsg, Own<M>(&M::LogMsg)),
            FieldInt(MsgTags::LogRecordId, Own<M>(&M::LogRecordId)),
        });
        AddUpdateRecordRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::DbsNo, Own<M>(&M::DbsNo)),
            FieldChar(MsgTags::Type, Own<M>(&M::Type)),
            FieldChar(MsgTags::SubType, Own<M>(&M::SubType)),
            FieldInt(MsgTags::Flags, Own<M>(&M::Flags)),
        });
        AddOrderFlagRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, Own<M>(&M::Discretion)),
            FieldDouble(MsgTags::PegDiff, Own<M>(&M::PegDiff)),
        });
        AddOriginRows<M>(rows);
        AddUpdateHandlingRows<M>(rows);
        AddUpdateTailRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::AdvTempId, Own<M>(&M::AdvTempId)),
            FieldString(MsgTags::AdvName, Own<M>(&M::AdvName)),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

static constexpr CBodyOptions OrderUpdateCodec{.fromFrameStart = true};

bool COrderUpdateMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Acct;
    return EncodeMessage(frame, *this, OrderUpdateCodec);
}

bool COrderUpdateMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, OrderUpdateCodec);
}
