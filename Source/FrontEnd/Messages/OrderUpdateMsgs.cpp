/*
 * Builds the field tables of an order's state in its two shapes, the list item and the message.
 * Templates add the runs of rows both shapes share, partly through the runs in OrderRows.h, and
 * each Fields() calls them in turn with its own rows in between. The order of these calls is the
 * order in which the fields are written, so moving a call changes the wire form. Each table is
 * built once, on first use, and then shared by all objects of its class.
 */
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// Runs the update item and the update message share (the message puts its
// log, type and origin rows between them).
namespace {

// Station, ids, side and quantities.
template <class C> void AddUpdateOrderRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // The station comes ahead of the ids, so it cannot be moved behind the shared id run.
    rows.push_back(R::String(MsgTags::Station, &C::Station));
    AddOrderIdRows<C>(rows);
    // No OrigLvsQty here, unlike the stored order record, so AddStoredOrderRows cannot stand in
    // for this run.
    rows.insert(rows.end(), {
        R::Int(MsgTags::Qty, &C::Qty),
        R::Int(MsgTags::MinQty, &C::MinQty),
        R::Int(MsgTags::LvsQty, &C::LvsQty),
        R::Int(MsgTags::Display, &C::Display),
        R::Int(MsgTags::RefreshQty, &C::RefreshQty),
    });
}

// Prices, time in force, routing and the execution state, behind the symbol.
template <class C> void AddUpdateStateRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // The symbol and listing exchange are left to the callers, because the two shapes write that
    // pair in opposite order.
    rows.insert(rows.end(), {
        R::Double(MsgTags::LmtPrice, &C::LmtPrice),
        R::Double(MsgTags::StpPrice, &C::StpPrice),
        R::Int(MsgTags::PriceType, &C::PriceType),
        R::Double(MsgTags::UrStpdPrice, &C::UrStpdPrice),
        R::Char(MsgTags::Tif, &C::Tif),
        R::Int(MsgTags::TifSeconds, &C::TifSeconds),
        R::String(MsgTags::ExecInst, &C::ExecInst),
        R::String(MsgTags::Dest, &C::Dest),
        R::String(MsgTags::ExecBroker, &C::ExecBroker),
        R::Int(MsgTags::Status, &C::Status),
        R::Int(MsgTags::CumExecQty, &C::CumExecQty),
        R::Double(MsgTags::AvgExecPrice, &C::AvgExecPrice).Form(Precision::G15),
        R::String(MsgTags::OrderTime, &C::OrderTime),
        R::String(MsgTags::UpdateTime, &C::UpdateTime),
        R::Char(MsgTags::Source, &C::Source),
    });
}

// Record ids and the confirmation.
template <class C> void AddUpdateRecordRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // Kept apart from the state rows because the message puts its log rows between the two runs,
    // while the item has them back to back.
    rows.insert(rows.end(), {
        R::Int(MsgTags::RecordId, &C::RecordId),
        R::Int(MsgTags::ParentRecordId, &C::ParentRecordId),
        R::Char(MsgTags::MsgConfirm, &C::MsgConfirm),
    });
}

// Handling: temporary id, commission, creator, good-til date, batch,
// allocation, user and trailing stop.
template <class C> void AddUpdateHandlingRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::TempId, &C::TempId),
        R::String(MsgTags::CommName, &C::CommName),
        R::String(MsgTags::OrderCreator, &C::OrderCreator),
        R::String(MsgTags::GoodTilDate, &C::GoodTilDate),
        R::String(MsgTags::BatchId, &C::BatchId),
        R::Int(MsgTags::AllocId, &C::AllocId),
    });
    // The shared trail run starts with the user, so User needs no row of its own above; adding one
    // would list the tag twice.
    AddTrailRows<C>(rows);
}

// From the locate broker to the fix texts: algorithm, option contract,
// currencies, give-up, basket, market, speed and offer rows.
template <class C> void AddUpdateTailRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    // Single rows stand between the shared runs to keep their place: the locate broker before the
    // algorithm rows, the give-up between the currencies and the basket.
    rows.push_back(R::String(MsgTags::LocateBroker, &C::LocateBroker));
    AddAlgoRows<C>(rows);
    AddOptionRows<C>(rows);
    AddLegAndCurrencyRows<C>(rows);
    rows.push_back(R::String(MsgTags::Giveup, &C::Giveup));
    AddBasketToOcoRows<C>(rows);
    // Only the current fix texts are listed. AddFixRows would also need OldFix1 and OldFix2, which
    // COrderUpdateFields does not have.
    rows.insert(rows.end(), {
        R::String(MsgTags::SenderPid, &C::SenderPid),
        R::Int(MsgTags::OfferQty, &C::OfferQty),
        R::Double(MsgTags::OfferPrice, &C::OfferPrice),
        R::String(MsgTags::SettlementDate, &C::SettlementDate),
        R::String(MsgTags::Fix1, &C::Fix1),
        R::String(MsgTags::Fix2, &C::Fix2),
    });
}

} // namespace

// ---------------------------------------------------------------------------
// COrderUpdateItem

const CFieldTable& COrderUpdateItem::Fields()
{
    using I = COrderUpdateItem;
    using R = OwnRows<I>;
    // A function-local static: the lambda runs at the first call, and the language makes that
    // initialization happen once even when threads race for it. The returned reference stays valid
    // until the program's static objects are destroyed.
    static const CFieldTable table = [] {
        // Only the item lists its instrument here, as its first row; the message leaves it to its
        // base.
        std::vector<CFieldDef> rows = {R::Char(MsgTags::Instrument, &I::Instrument).Default('E')};
        AddUpdateOrderRows<I>(rows);
        rows.insert(rows.end(), {
            R::Char(MsgTags::ListingExch, &I::ListingExch),
            R::String(MsgTags::Sym, &I::Sym),
        });
        AddUpdateStateRows<I>(rows);
        AddUpdateRecordRows<I>(rows);
        AddOrderFlagRows<I>(rows);
        rows.insert(rows.end(), {
            R::Double(MsgTags::Discretion, &I::Discretion),
            R::Double(MsgTags::PegDiff, &I::PegDiff),
        });
        AddUpdateHandlingRows<I>(rows);
        // The trigger price is the item's alone. It sits between the handling and tail runs, which
        // is why these are two templates and not one.
        rows.push_back(R::Double(MsgTags::TriggerPrice, &I::TriggerPrice));
        AddUpdateTailRows<I>(rows);
        rows.push_back(R::String(MsgTags::AdvName, &I::AdvName));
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
    using R = OwnRows<M>;
    static const CFieldTable table = [] {
        // The default and the omitted value are set separately: Action starts as 'C', yet only 0
        // keeps it off the wire. The item's Instrument differs, as its default 'E' is not sent.
        std::vector<CFieldDef> rows = {
            R::Char(MsgTags::Action, &M::Action).Default('C').OmitWhen(0), // 'C' is sent too
        };
        AddUpdateOrderRows<M>(rows);
        rows.insert(rows.end(), {
            R::String(MsgTags::Sym, &M::Sym),
            R::Char(MsgTags::ListingExch, &M::ListingExch),
        });
        AddUpdateStateRows<M>(rows);
        // The log rows belong to the message alone and split the state run from the record run.
        rows.insert(rows.end(), {
            R::String(MsgTags::LogMsg, &M::LogMsg),
            R::Int(MsgTags::LogRecordId, &M::LogRecordId),
        });
        AddUpdateRecordRows<M>(rows);
        rows.insert(rows.end(), {
            R::Int(MsgTags::DbsNo, &M::DbsNo),
            R::Char(MsgTags::Type, &M::Type),
            R::Char(MsgTags::SubType, &M::SubType),
            R::Int(MsgTags::Flags, &M::Flags),
        });
        AddOrderFlagRows<M>(rows);
        rows.insert(rows.end(), {
            R::Double(MsgTags::Discretion, &M::Discretion),
            R::Double(MsgTags::PegDiff, &M::PegDiff),
        });
        // The process, host and address stand between the peg difference and the handling rows,
        // where the item has nothing.
        AddOriginRows<M>(rows);
        AddUpdateHandlingRows<M>(rows);
        AddUpdateTailRows<M>(rows);
        // The message closes with two rows, AdvTempId before AdvName; the item has only AdvName.
        rows.insert(rows.end(), {
            R::String(MsgTags::AdvTempId, &M::AdvTempId),
            R::String(MsgTags::AdvName, &M::AdvName),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// Falls back to the account when no Object was set; one already set is kept, so a second call
// changes nothing. With an empty Acct the Object stays empty too.
void COrderUpdateMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}
