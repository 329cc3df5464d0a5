#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// Runs the update item and the update message share (the message puts its
// log, type and origin rows between them).
namespace {

// Station, ids, side and quantities.
template <class C> void AddUpdateOrderRows(std::vector<CFieldDef>& rows)
{
    rows.push_back(FieldString(MsgTags::Station, &C::Station));
    AddOrderIdRows<C>(rows);
    rows.insert(rows.end(), {
        FieldInt(MsgTags::Qty, &C::Qty),
        FieldInt(MsgTags::MinQty, &C::MinQty),
        FieldInt(MsgTags::LvsQty, &C::LvsQty),
        FieldInt(MsgTags::Display, &C::Display),
        FieldInt(MsgTags::RefreshQty, &C::RefreshQty),
    });
}

// Prices, time in force, routing and the execution state, behind the symbol.
template <class C> void AddUpdateStateRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldDouble(MsgTags::LmtPrice, &C::LmtPrice),
        FieldDouble(MsgTags::StpPrice, &C::StpPrice),
        FieldInt(MsgTags::PriceType, &C::PriceType),
        FieldDouble(MsgTags::UrStpdPrice, &C::UrStpdPrice),
        FieldChar(MsgTags::Tif, &C::Tif),
        FieldInt(MsgTags::TifSeconds, &C::TifSeconds),
        FieldString(MsgTags::ExecInst, &C::ExecInst),
        FieldString(MsgTags::Dest, &C::Dest),
        FieldString(MsgTags::ExecBroker, &C::ExecBroker),
        FieldInt(MsgTags::Status, &C::Status),
        FieldInt(MsgTags::CumExecQty, &C::CumExecQty),
        FieldDouble(MsgTags::AvgExecPrice, &C::AvgExecPrice).Form(Precision::G15),
        FieldString(MsgTags::OrderTime, &C::OrderTime),
        FieldString(MsgTags::UpdateTime, &C::UpdateTime),
        FieldChar(MsgTags::Source, &C::Source),
    });
}

// Record ids and the confirmation.
template <class C> void AddUpdateRecordRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::RecordId, &C::RecordId),
        FieldInt(MsgTags::ParentRecordId, &C::ParentRecordId),
        FieldChar(MsgTags::MsgConfirm, &C::MsgConfirm),
    });
}

// Handling: temporary id, commission, creator, good-til date, batch,
// allocation, user and trailing stop.
template <class C> void AddUpdateHandlingRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::TempId, &C::TempId),
        FieldString(MsgTags::CommName, &C::CommName),
        FieldString(MsgTags::OrderCreator, &C::OrderCreator),
        FieldString(MsgTags::GoodTilDate, &C::GoodTilDate),
        FieldString(MsgTags::BatchId, &C::BatchId),
        FieldInt(MsgTags::AllocId, &C::AllocId),
    });
    AddTrailRows<C>(rows);
}

// From the locate broker to the fix texts: algorithm, option contract,
// currencies, give-up, basket, market, speed and offer rows.
template <class C> void AddUpdateTailRows(std::vector<CFieldDef>& rows)
{
    rows.push_back(FieldString(MsgTags::LocateBroker, &C::LocateBroker));
    AddAlgoRows<C>(rows);
    AddOptionRows<C>(rows);
    AddLegAndCurrencyRows<C>(rows);
    rows.push_back(FieldString(MsgTags::Giveup, &C::Giveup));
    AddBasketToOcoRows<C>(rows);
    rows.insert(rows.end(), {
        FieldString(MsgTags::SenderPid, &C::SenderPid),
        FieldInt(MsgTags::OfferQty, &C::OfferQty),
        FieldDouble(MsgTags::OfferPrice, &C::OfferPrice),
        FieldString(MsgTags::SettlementDate, &C::SettlementDate),
        FieldString(MsgTags::Fix1, &C::Fix1),
        FieldString(MsgTags::Fix2, &C::Fix2),
    });
}

} // namespace

// ---------------------------------------------------------------------------
// COrderUpdateItem

const CFieldTable& COrderUpdateItem::Fields()
{
    using I = COrderUpdateItem;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {FieldChar(MsgTags::Instrument, &I::Instrument).Default('E')};
        AddUpdateOrderRows<I>(rows);
        rows.insert(rows.end(), {
            FieldChar(MsgTags::ListingExch, &I::ListingExch),
            FieldString(MsgTags::Sym, &I::Sym),
        });
        AddUpdateStateRows<I>(rows);
        AddUpdateRecordRows<I>(rows);
        AddOrderFlagRows<I>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, &I::Discretion),
            FieldDouble(MsgTags::PegDiff, &I::PegDiff),
        });
        AddUpdateHandlingRows<I>(rows);
        rows.push_back(FieldDouble(MsgTags::TriggerPrice, &I::TriggerPrice));
        AddUpdateTailRows<I>(rows);
        rows.push_back(FieldString(MsgTags::AdvName, &I::AdvName));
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
            FieldChar(MsgTags::Action, &M::Action).Default('C').OmitWhen(0), // 'C' is sent too
        };
        AddUpdateOrderRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::Sym, &M::Sym),
            FieldChar(MsgTags::ListingExch, &M::ListingExch),
        });
        AddUpdateStateRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::LogMsg, &M::LogMsg),
            FieldInt(MsgTags::LogRecordId, &M::LogRecordId),
        });
        AddUpdateRecordRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::DbsNo, &M::DbsNo),
            FieldChar(MsgTags::Type, &M::Type),
            FieldChar(MsgTags::SubType, &M::SubType),
            FieldInt(MsgTags::Flags, &M::Flags),
        });
        AddOrderFlagRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, &M::Discretion),
            FieldDouble(MsgTags::PegDiff, &M::PegDiff),
        });
        AddOriginRows<M>(rows);
        AddUpdateHandlingRows<M>(rows);
        AddUpdateTailRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::AdvTempId, &M::AdvTempId),
            FieldString(MsgTags::AdvName, &M::AdvName),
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
