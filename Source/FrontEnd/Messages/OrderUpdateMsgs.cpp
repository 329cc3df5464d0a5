#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// Runs the update item and the update message share (the message puts its
// log, type and origin rows between them).
namespace {

// Station, ids, side and quantities.
template <class C> void AddUpdateOrderRows(std::vector<CFieldDef>& rows)
{
    rows.push_back(FieldString(MsgTags::Station, OwnMember<C>(&C::Station)));
    AddOrderIdRows<C>(rows);
    rows.insert(rows.end(), {
        FieldInt(MsgTags::Qty, OwnMember<C>(&C::Qty)),
        FieldInt(MsgTags::MinQty, OwnMember<C>(&C::MinQty)),
        FieldInt(MsgTags::LvsQty, OwnMember<C>(&C::LvsQty)),
        FieldInt(MsgTags::Display, OwnMember<C>(&C::Display)),
        FieldInt(MsgTags::RefreshQty, OwnMember<C>(&C::RefreshQty)),
    });
}

// Prices, time in force, routing and the execution state, behind the symbol.
template <class C> void AddUpdateStateRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::LmtPrice, OwnMember<C>(&C::LmtPrice)),
        FieldDouble(MsgTags::StpPrice, OwnMember<C>(&C::StpPrice)),
        FieldInt(MsgTags::PriceType, OwnMember<C>(&C::PriceType)),
        FieldDouble(MsgTags::UrStpdPrice, OwnMember<C>(&C::UrStpdPrice)),
        FieldChar(MsgTags::Tif, OwnMember<C>(&C::Tif)),
        FieldInt(MsgTags::TifSeconds, OwnMember<C>(&C::TifSeconds)),
        FieldString(MsgTags::ExecInst, OwnMember<C>(&C::ExecInst)),
        FieldString(MsgTags::Dest, OwnMember<C>(&C::Dest)),
        FieldString(MsgTags::ExecBroker, OwnMember<C>(&C::ExecBroker)),
        FieldInt(MsgTags::Status, OwnMember<C>(&C::Status)),
        FieldInt(MsgTags::CumExecQty, OwnMember<C>(&C::CumExecQty)),
        FieldDouble(MsgTags::AvgExecPrice, OwnMember<C>(&C::AvgExecPrice)).Form(Precision::G15),
        FieldString(MsgTags::OrderTime, OwnMember<C>(&C::OrderTime)),
        FieldString(MsgTags::UpdateTime, OwnMember<C>(&C::UpdateTime)),
        FieldChar(MsgTags::Source, OwnMember<C>(&C::Source)),
    });
}

// Record ids and the confirmation.
template <class C> void AddUpdateRecordRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::RecordId, OwnMember<C>(&C::RecordId)),
        FieldInt(MsgTags::ParentRecordId, OwnMember<C>(&C::ParentRecordId)),
        FieldChar(MsgTags::MsgConfirm, OwnMember<C>(&C::MsgConfirm)),
    });
}

// Handling: temporary id, commission, creator, good-til date, batch,
// allocation, user and trailing stop.
template <class C> void AddUpdateHandlingRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::TempId, OwnMember<C>(&C::TempId)),
        FieldString(MsgTags::CommName, OwnMember<C>(&C::CommName)),
        FieldString(MsgTags::OrderCreator, OwnMember<C>(&C::OrderCreator)),
        FieldString(MsgTags::GoodTilDate, OwnMember<C>(&C::GoodTilDate)),
        FieldString(MsgTags::BatchId, OwnMember<C>(&C::BatchId)),
        FieldInt(MsgTags::AllocId, OwnMember<C>(&C::AllocId)),
    });
    AddTrailRows<C>(rows);
}

// From the locate broker to the fix texts: algorithm, option contract,
// currencies, give-up, basket, market, speed and offer rows.
template <class C> void AddUpdateTailRows(std::vector<CFieldDef>& rows)
{
    rows.push_back(FieldString(MsgTags::LocateBroker, OwnMember<C>(&C::LocateBroker)));
    AddAlgoRows<C>(rows);
    AddOptionRows<C>(rows);
    AddLegAndCurrencyRows<C>(rows);
    rows.push_back(FieldString(MsgTags::Giveup, OwnMember<C>(&C::Giveup)));
    AddBasketToOcoRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::SenderPid, OwnMember<C>(&C::SenderPid)),
        FieldInt(MsgTags::OfferQty, OwnMember<C>(&C::OfferQty)),
        FieldDouble(MsgTags::OfferPrice, OwnMember<C>(&C::OfferPrice)),
        FieldString(MsgTags::SettlementDate, OwnMember<C>(&C::SettlementDate)),
        FieldString(MsgTags::Fix1, OwnMember<C>(&C::Fix1)),
        FieldString(MsgTags::Fix2, OwnMember<C>(&C::Fix2)),
    });
}

} // namespace

// ---------------------------------------------------------------------------
// COrderUpdateItem

const CFieldTable& COrderUpdateItem::Fields()
{
    using I = COrderUpdateItem;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {FieldChar(MsgTags::Instrument, OwnMember<I>(&I::Instrument)).Default('E')};
        AddUpdateOrderRows<I>(rows);
        rows.insert(rows.end(), {
            FieldChar(MsgTags::ListingExch, OwnMember<I>(&I::ListingExch)),
            FieldString(MsgTags::Sym, OwnMember<I>(&I::Sym)),
        });
        AddUpdateStateRows<I>(rows);
        AddUpdateRecordRows<I>(rows);
        AddOrderFlagRows<I>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, OwnMember<I>(&I::Discretion)),
            FieldDouble(MsgTags::PegDiff, OwnMember<I>(&I::PegDiff)),
        });
        AddUpdateHandlingRows<I>(rows);
        rows.push_back(FieldDouble(MsgTags::TriggerPrice, OwnMember<I>(&I::TriggerPrice)));
        AddUpdateTailRows<I>(rows);
        rows.push_back(FieldString(MsgTags::AdvName, OwnMember<I>(&I::AdvName)));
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
            FieldChar(MsgTags::Action, OwnMember<M>(&M::Action)).Default('C').OmitWhen(0), // 'C' is sent too
        };
        AddUpdateOrderRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::Sym, OwnMember<M>(&M::Sym)),
            FieldChar(MsgTags::ListingExch, OwnMember<M>(&M::ListingExch)),
        });
        AddUpdateStateRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::LogMsg, OwnMember<M>(&M::LogMsg)),
            FieldInt(MsgTags::LogRecordId, OwnMember<M>(&M::LogRecordId)),
        });
        AddUpdateRecordRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::DbsNo, OwnMember<M>(&M::DbsNo)),
            FieldChar(MsgTags::Type, OwnMember<M>(&M::Type)),
            FieldChar(MsgTags::SubType, OwnMember<M>(&M::SubType)),
            FieldInt(MsgTags::Flags, OwnMember<M>(&M::Flags)),
        });
        AddOrderFlagRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, OwnMember<M>(&M::Discretion)),
            FieldDouble(MsgTags::PegDiff, OwnMember<M>(&M::PegDiff)),
        });
        AddOriginRows<M>(rows);
        AddUpdateHandlingRows<M>(rows);
        AddUpdateTailRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::AdvTempId, OwnMember<M>(&M::AdvTempId)),
            FieldString(MsgTags::AdvName, OwnMember<M>(&M::AdvName)),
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
