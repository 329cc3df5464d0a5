/*
 * Copies fields between message and cache records by tag, using the field table of each class
 * instead of member-by-member code. Constant lists say which tags go across, which are renamed on
 * the way, or which stay behind; CopyTags, CopyPairs, CopyAllBut and CopyCommonBut walk them and
 * hand each match to CopyValue. Tags and Pairs wrap the first two with null checks and the
 * separate treatment of Instrument. The member functions at the end add what the tables do not
 * carry, such as symbol, server and leg lists. A tag that one side lacks is skipped silently, and
 * the destination keeps its old value.
 */
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderRecordMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace qel::copy {

namespace T = MsgTagsNs;

namespace {

// The row of a tag that holds a scalar or a text, or null.
const CFieldDef* ValueRow(const CFieldTable& table, int tag)
{
    // A row whose tag matches but whose kind is not listed is passed over, and the search goes on
    // to later rows with the same tag. Where several rows qualify, the first one is used.
    for (const CFieldDef& row : table.Rows()) {
        if (row.tag != tag)
            continue;
        switch (row.kind) {
        case FieldKind::String:
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Char:
        case FieldKind::Bool:
        case FieldKind::Double: return &row;
        default: break;
        }
    }
    return nullptr;
}

// Strings go to strings and doubles to doubles; other combinations go through the integer
// accessors if both sides have them. A pair that fits none of these, such as a string and a
// number, leaves the destination unchanged without any report.
void CopyValue(const CFieldDef& to, void* toObj, const CFieldDef& from, const void* fromObj)
{
    // The string accessor takes a non-const object, hence the const_cast; the source is only read.
    if (from.kind == FieldKind::String && to.kind == FieldKind::String) {
        *to.access.str(to.member, toObj) = *from.access.str(from.member, const_cast<void*>(fromObj));
    } else if (from.kind == FieldKind::Double && to.kind == FieldKind::Double) {
        to.access.setDouble(to.member, toObj, from.access.getDouble(from.member, fromObj));
    } else if (from.access.getInt && to.access.setInt) {
        to.access.setInt(to.member, toObj, from.access.getInt(from.member, fromObj));
    }
}

bool Contains(std::span<const int> tags, int tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

template <class C> const CFieldTable& TableOf()
{
    return C::Fields();
}

// The 108 fields that an order, an order update and an update item share.
#define QEL_ORDER_FIELDS                                                                                              \
    T::Acct, T::AskPrice, T::Auction, T::AvgPriceLmt, T::BasketName, T::BasketRecordId, T::BatchId, T::BidPrice,       \
        T::BoAcct, T::CashComponent, T::ClOrdId, T::CommName, T::CoverUncover, T::CrossLmtPrice, T::Currency, T::Dest, \
        T::Discretion, T::Display, T::Duration, T::EndTime, T::EspAoePriceType, T::ExecAggression, T::ExecBroker,      \
        T::ExecInst, T::ExecPriceLmt, T::Fix1, T::Fix2, T::FutSettDate, T::GetDonePrice, T::Giveup, T::GoodTilDate,    \
        T::IgnorePrintsPct, T::IgnorePrintsSize, T::Instrument, T::LastPrice, T::ListingExch, T::LmtPrice,             \
        T::LocateBroker, T::LvsQty, T::MarketStructure, T::Maturity, T::MaxHighPctDeviation, T::MaxLowPctDeviation,    \
        T::MaxPctVolume, T::MinCrossQty, T::MinPctVolume, T::MinQty, T::Moc, T::Mode, T::Moo, T::OpenClose,            \
        T::OpportunisticTrade, T::OrderCompletion, T::OrderFlags, T::OrderFlags2, T::OrderRcvdTime, T::PairId,         \
        T::ParentRecordId, T::PctPerSlice, T::PegDiff, T::PingInterval, T::Premium, T::PriceTolerance, T::PriceType,   \
        T::PutCall, T::Qty, T::QtyTolerancePct, T::QtyToleranceSize, T::Ratio, T::ReactPrice, T::RecordId,             \
        T::RefreshInterval, T::RefreshQty, T::RiskFactor, T::Scaling, T::SenderPid, T::SeqNo, T::SettCurrency,         \
        T::SettlementDate, T::Side, T::SizeLow, T::SizeMax, T::SorPreference, T::Source, T::SpeedPrice,                \
        T::SpeedTarget, T::SpreadId, T::StartTime, T::Station, T::Status, T::StpPrice, T::Strategy, T::StrikePrice,    \
        T::Sym, T::TakeLiquidity, T::TargetPctVolume, T::TargetPrice, T::TempId, T::Tif, T::TifSeconds, T::Tilt,       \
        T::TrailAmt, T::TrailId, T::TrailInc, T::Underlying, T::User

// Serves both directions between an order and its updates. The two extra flag words go across only
// where both field tables have them.
const int OrderFields[] = {QEL_ORDER_FIELDS, T::OrderFlags3, T::OrderFlags4};
// Without OrderFlags3 and OrderFlags4, which the update conversions never
// carry.
const int UpdateFields[] = {QEL_ORDER_FIELDS,   T::AllocId,    T::AvgExecPrice, T::CumExecQty, T::ExchClOrdId,
                            T::ExchOrderId,     T::ExchOrderId2, T::LegRatioQty, T::MsgConfirm, T::OcoId,
                            T::OfferPrice,      T::OfferQty,   T::OrderCreator, T::OrderTime,  T::Real,
                            T::UpdateTime,      T::UrStpdPrice};
#undef QEL_ORDER_FIELDS

// An order calls the sender OriginPid where the update records say OrderCreator. This list and the
// next are exact inverses, one for each direction.
const TagPair OriginFromCreator[] = {{T::OriginPid, T::OrderCreator}};
const TagPair CreatorFromOrigin[] = {{T::OrderCreator, T::OriginPid}};

// What an order for one leg takes from the leg (the parent gives the rest).
const TagPair OrderFromLeg[] = {
    {T::Instrument, T::LegInstrument}, {T::Sym, T::LegSym},       {T::Maturity, T::LegMaturity},
    {T::StrikePrice, T::LegStrikePrice}, {T::OpenClose, T::LegOpenClose}, {T::PutCall, T::LegPutCall},
    {T::Side, T::LegSide},             {T::TempId, T::LegTempId}, {T::LastPrice, T::LastPrice},
    {T::BidPrice, T::BidPrice},        {T::AskPrice, T::AskPrice},
};
// No tag here is also a destination in OrderFromLeg, so the leg's values and the parent's do not
// overwrite each other.
const int OrderFromParent[] = {T::Underlying, T::Acct, T::Dest, T::Tif};

// Unlike an order made from a leg, the item takes account, destination and underlying from the leg
// itself. Its RecordId comes from the leg's OrderRecordId, not from a RecordId of the leg.
const TagPair ItemFromLeg[] = {
    {T::Instrument, T::LegInstrument}, {T::Acct, T::LegAcct},       {T::Sym, T::LegSym},
    {T::Maturity, T::LegMaturity},     {T::StrikePrice, T::LegStrikePrice}, {T::OpenClose, T::LegOpenClose},
    {T::PutCall, T::LegPutCall},       {T::Side, T::LegSide},       {T::RecordId, T::OrderRecordId},
    {T::TempId, T::LegTempId},         {T::LegRatioQty, T::LegRatioQty}, {T::LastPrice, T::LastPrice},
    {T::BidPrice, T::BidPrice},        {T::AskPrice, T::AskPrice},  {T::SeqNo, T::SeqNo},
    {T::ClOrdId, T::ClOrdId},          {T::SpreadId, T::SpreadId},  {T::ListingExch, T::ListingExch},
    {T::Underlying, T::Underlying},    {T::CoverUncover, T::CoverUncover}, {T::Dest, T::Dest},
};

// Shared by the next two lists, so that a field added here reaches requests made from live updates
// and from stored records alike.
#define QEL_ORDER_MAINT_FIELDS                                                                                        \
    T::Acct, T::AvgExecPrice, T::ClOrdId, T::CommName, T::CumExecQty, T::Dest, T::Discretion, T::Display,              \
        T::ExchClOrdId, T::ExchOrderId, T::ExchOrderId2, T::ExecBroker, T::ExecInst, T::Giveup, T::Instrument,         \
        T::ListingExch, T::LmtPrice, T::LocateBroker, T::LvsQty, T::MinQty, T::OrderRcvdTime, T::OrderTime,            \
        T::PegDiff, T::PriceType, T::Qty, T::RecordId, T::RefreshQty, T::SeqNo, T::SettlementDate, T::Side,            \
        T::Station, T::Status, T::StpPrice, T::Sym, T::Tif, T::TifSeconds, T::TrailAmt, T::TrailId, T::TrailInc,       \
        T::UpdateTime, T::UrStpdPrice, T::User
const int OrderMaintFromUpdate[] = {QEL_ORDER_MAINT_FIELDS};
// The additional tags are copied only when the request is filled from an order record.
const int OrderMaintFromRecord[] = {QEL_ORDER_MAINT_FIELDS, T::AcctType, T::CommRate, T::CommType, T::Open,
                                    T::OrderDate, T::OrigLvsQty, T::RecCreateTime, T::ReplaceTime};
#undef QEL_ORDER_MAINT_FIELDS
// The request names its flag words Flags to Flags4 while the order side says OrderFlags to
// OrderFlags4, so a copy by equal tag would miss them.
const TagPair OrderMaintFlags[] = {
    {T::Flags, T::OrderFlags}, {T::Flags2, T::OrderFlags2}, {T::Flags3, T::OrderFlags3}, {T::Flags4, T::OrderFlags4}};

// Every field of the order record but the algorithmic and basket ones.
const int OrderRecordKept[] = {
    T::AdvName,         T::AllocId,         T::BasketName,       T::BasketRecordId,      T::Real,
    T::Auction,         T::AvgPriceLmt,     T::BatchId,          T::CashComponent,       T::Duration,
    T::EndTime,         T::EspAoePriceType, T::ExecAggression,   T::ExecPriceLmt,        T::Fix1,
    T::Fix2,            T::IgnorePrintsPct, T::IgnorePrintsSize, T::MarketStructure,     T::MaxHighPctDeviation,
    T::MaxLowPctDeviation, T::MaxPctVolume, T::MinPctVolume,     T::Moc,                 T::Moo,
    T::OpportunisticTrade, T::OrderCompletion, T::PairId,        T::ParentRecordId,      T::PctPerSlice,
    T::PingInterval,    T::Premium,         T::PriceTolerance,   T::QtyTolerancePct,     T::QtyToleranceSize,
    T::Ratio,           T::ReactPrice,      T::RefreshInterval,  T::SizeLow,             T::SizeMax,
    T::SorPreference,   T::StartTime,       T::Strategy,         T::TakeLiquidity,       T::TargetPctVolume,
    T::TargetPrice,     T::Tilt,
};

// The part common to trade requests made from a cached trade and from a trade record. Flags2 has
// the same name on both sides and is listed here; the first flag word needs TradeMaintFlags.
#define QEL_TRADE_MAINT_FIELDS                                                                                        \
    T::Acct, T::AcctType, T::Acronym, T::BatchId, T::BillNoBill, T::ClOrdId, T::Clear, T::CommName, T::CommRate,       \
        T::CommType, T::Contra, T::CoverPos, T::CoverQty, T::CoverUncover, T::Currency, T::Dest, T::Discretion,        \
        T::EcnFee, T::EcnFeeAmt, T::EcnFlag, T::ExchClOrdId, T::ExchExecId, T::ExchOrderId, T::ExchOrderId2,           \
        T::ExecBroker, T::ExecInst, T::ExecPrice, T::Flags2, T::FutSettDate, T::Giveup, T::Instrument, T::Liquidity,   \
        T::LmtPrice, T::LocateBroker, T::LvsQty, T::Maturity, T::NativeLiq, T::OpenClose, T::OrderRecordId,            \
        T::OrderTime, T::PegDiff, T::PossDupe, T::PriceType, T::PutCall, T::Qty, T::RecordId, T::SeqNo,                \
        T::SettCurrAmt, T::SettCurrency, T::Side, T::Source, T::Specialist, T::Station, T::StpPrice, T::StrikePrice,   \
        T::Sym, T::Tif, T::TifSeconds, T::TradeTime, T::Underlying, T::UpdateTime, T::User1, T::User2, T::User3,       \
        T::User4, T::User5
const int TradeMaintFromItem[] = {QEL_TRADE_MAINT_FIELDS};
// Adds the fields that are taken only from a trade record.
const int TradeMaintFromRecord[] = {QEL_TRADE_MAINT_FIELDS, T::CommAmt, T::Dif, T::ExecId, T::Marketable,
                                    T::RecCreateTime};
#undef QEL_TRADE_MAINT_FIELDS
// The first flag word of a trade is TradeFlags and goes into the request's Flags.
const TagPair TradeMaintFlags[] = {{T::Flags, T::TradeFlags}};

// A list of exceptions: these fields keep the destination's values, and a scalar field newly added
// to the record's table is copied without any change here.
const int TradeRecordKept[] = {T::AdvName, T::AllocId, T::BasketName, T::BasketRecordId,
                               T::Deleted, T::GoodTilDate, T::SpreadId};

// A list of inclusions, the opposite of TradeRecordKept: a new field of the trade update does not
// reach the cached trade until its tag is added here.
const int TradeItemFromUpdate[] = {
    T::Acct,         T::AcctType,     T::Acronym,      T::AllocId,       T::BasketName,   T::BasketRecordId,
    T::BatchId,      T::BillNoBill,   T::ClOrdId,      T::Clear,         T::CommName,     T::CommRate,
    T::CommType,     T::Contra,       T::CoverPos,     T::CoverQty,      T::CoverUncover, T::Currency,
    T::Dest,         T::Discretion,   T::EcnFee,       T::EcnFeeAmt,     T::EcnFlag,      T::ExchClOrdId,
    T::ExchExecId,   T::ExchOrderId,  T::ExchOrderId2, T::ExecBroker,    T::ExecInst,     T::ExecPrice,
    T::Flags2,       T::FutSettDate,  T::Giveup,       T::GoodTilDate,   T::Instrument,   T::LastMkt,
    T::Liquidity,    T::LmtPrice,     T::LocateBroker, T::LvsQty,        T::Maturity,     T::NativeLiq,
    T::OpenClose,    T::OrderCreator, T::OrderRecordId, T::OrderTime,    T::PegDiff,      T::PossDupe,
    T::PriceType,    T::PutCall,      T::Qty,          T::RecordId,      T::SeqNo,        T::SettCurrAmt,
    T::SettCurrency, T::Side,         T::Source,       T::Specialist,    T::SpreadId,     T::Station,
    T::StpPrice,     T::Strategy,     T::StrikePrice,  T::Sym,           T::Tif,          T::TifSeconds,
    T::TradeFlags,   T::TradeTime,    T::Underlying,   T::UpdateTime,    T::User1,        T::User2,
    T::User3,        T::User4,        T::User5,
};

// The account record keeps its own server id, sequence and upper flag words.
const int AcctKept[] = {T::ServerId, T::SeqNo, T::Flags5, T::Flags6, T::Flags7, T::Flags8};
// The sender of the update is stored in the account as the one who updated it last.
const TagPair AcctOrigin[] = {{T::UpdatePid, T::OriginPid}, {T::UpdateIp, T::OriginIp}};

// Instrument is listed although it may be missing from the class tables; Tags looks for it in this
// list to decide whether to copy the member directly.
const int PositionFields[] = {
    T::Instrument,     T::Acct,          T::Sym,             T::SharesBot,      T::SharesSld,      T::TicketsBot,
    T::TicketsSld,     T::DollarsBot,    T::DollarsSld,      T::Real,           T::PositionCost,   T::DayPositionCost,
    T::RecordId,       T::OpeningPosition, T::DayOpeningPos, T::ClosePrice,     T::SharesSldLong,  T::SharesSldShort,
    T::TicketsSldLong, T::TicketsSldShort, T::DollarsSldLong, T::DollarsSldShort, T::Locate,       T::LocateBroker,
    T::MarkToMkt,      T::MarginReq,     T::MarginRelease,   T::Flags,
};

// As in the position list, naming Instrument here also switches on its direct copy in Tags.
const int LogFields[] = {T::Acct,     T::Time,           T::LogMsg,     T::OrderRecordId, T::RecordId, T::OriginPid,
                         T::OriginHostName, T::OriginIp, T::Instrument, T::Type,          T::SubType,  T::Side,
                         T::Dest,     T::Flags,          T::BasketRecordId, T::MasterGroupId};

// Every field of the order but the account's, the station's and the
// original values of a change, which the destination keeps.
const int OrderMsgKept[] = {T::AcctClass, T::AcctFlags5, T::AcctFlags6, T::AcctFlags7, T::AcctFlags8,
                            T::AdvName,   T::AdvTempId,  T::VopId,      T::ClearId,    T::CoverQty,
                            T::OldDiscretion, T::OldFix1, T::OldFix2,   T::OldGoodTilDate, T::OldPegDiff,
                            T::OldTrailAmt, T::OldTrailInc, T::Origin,  T::RealDest,   T::StationUser1,
                            T::StationUser2, T::StationUser3, T::StationUser4, T::StationUser5, T::TempId};
// These two fields keep the destination's values when one update message is copied to another.
const int OrderUpdateMsgKept[] = {T::AdvTempId, T::AdvName};
// Every leg field but the spread, which a copied leg leaves empty.
const int LegKept[] = {T::SpreadId};

// Only the settings of the request; the symbols are added one by one in QuoteRequestFromReply.
const int QuoteRequestFromReplyFields[] = {T::RqstId,     T::Market,    T::Level,     T::Registering,
                                           T::SnapQuote,  T::TimeSalesType, T::RecordCnt, T::RqstFields,
                                           T::Time,       T::RqstType,  T::SpecialInst, T::Registration};

// The password is not among them: the session password lives in one place,
// and a kept reply holds no secret.
const int LoginFields[] = {
    T::Pid,           T::ProcessType,   T::LocalHostName,  T::LocalIp,          T::LocalPort,  T::Chart,
    T::QuoteProvider, T::IniDataXch,    T::Version,        T::SuperUser,        T::QcsIp,      T::ReplaceLogin,
    T::LoginFlags,    T::Brand,         T::StationType,    T::AllowAcctMaint,   T::Time,       T::PriorTradingDate,
    T::Text,          T::MarketOpenTime, T::MarketCloseTime, T::Flags,          T::Text1,      T::SettlementDate,
    T::Features,      T::Features2,     T::Features3,      T::Features4,        T::Features5,  T::Features6,
    T::Features7,     T::Features8,     T::QuoteEntitlement0, T::QuoteEntitlement1, T::QuoteEntitlement2,
    T::QuoteEntitlement3,
};

// The instrument of a message belongs to its base part, which no class
// table lists; records that hold one of their own list it in their table.
template <class R> auto* InstrumentOf(R* r)
{
    // Decided at compile time: a class without an Instrument member yields a null pointer, which
    // Pairs tests before it writes.
    if constexpr (requires { r->Instrument; })
        return &r->Instrument;
    else
        return static_cast<char*>(nullptr);
}

// A null on either side makes the call do nothing, so the simple wrappers below need no checks of
// their own.
template <class To, class From> void Tags(To* to, const From* from, std::span<const int> tags)
{
    if (!to || !from)
        return;
    CopyTags(TableOf<To>(), to, TableOf<From>(), from, tags);
    // CopyTags cannot see an Instrument that is missing from a table, so it is assigned directly.
    // If both tables do list it, the same value is just written twice. Classes without the member
    // skip this at compile time.
    if constexpr (requires { to->Instrument = from->Instrument; })
        if (Contains(tags, T::Instrument))
            to->Instrument = from->Instrument;
}

// Copies renamed fields: the first tag of each pair is the destination's, the second the source's.
template <class To, class From> void Pairs(To* to, const From* from, std::span<const TagPair> pairs)
{
    if (!to || !from)
        return;
    CopyPairs(TableOf<To>(), to, TableOf<From>(), from, pairs);
    for (const TagPair& pair : pairs) {
        // Only a destination Instrument that its own table does not list needs the extra step;
        // otherwise CopyPairs has already written it.
        if (pair.to != T::Instrument || ValueRow(TableOf<To>(), T::Instrument))
            continue;
        // The source value still comes from a table row, LegInstrument in the leg lists, so the
        // source class has to list that tag. It is read as an integer and narrowed to the
        // one-character code.
        const CFieldDef* f = ValueRow(TableOf<From>(), pair.from);
        if (char* instrument = InstrumentOf(to); instrument && f && f->access.getInt)
            *instrument = static_cast<char>(f->access.getInt(f->member, from));
    }
}

} // namespace

// Both tables must belong to the classes of the objects passed, because the rows reach into
// untyped pointers and nothing checks the match.
void CopyTags(const CFieldTable& toTable, void* to, const CFieldTable& fromTable, const void* from,
              std::span<const int> tags)
{
    for (int tag : tags) {
        const CFieldDef* t = ValueRow(toTable, tag);
        const CFieldDef* f = ValueRow(fromTable, tag);
        // Both sides need a row; with only one, the field is skipped and not cleared.
        if (t && f)
            CopyValue(*t, to, *f, from);
    }
}

void CopyPairs(const CFieldTable& toTable, void* to, const CFieldTable& fromTable, const void* from,
               std::span<const TagPair> pairs)
{
    for (const TagPair& pair : pairs) {
        const CFieldDef* t = ValueRow(toTable, pair.to);
        const CFieldDef* f = ValueRow(fromTable, pair.from);
        if (t && f)
            CopyValue(*t, to, *f, from);
    }
}

// One table serves both objects, so they must be of the same class, and neither may be null. An
// Instrument missing from the table is not copied here, as Tags would do.
void CopyAllBut(const CFieldTable& table, void* to, const void* from, std::span<const int> except)
{
    for (const CFieldDef& row : table.Rows()) {
        // Comparing with the row that ValueRow finds leaves out rows of other kinds, such as
        // lists, and copies a tag that occurs twice only once. Callers handle lists themselves.
        if (ValueRow(table, row.tag) == &row && !Contains(except, row.tag))
            CopyValue(row, to, row, from);
    }
}

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const int> OrderFieldSet()
{
    return OrderFields;
}

std::span<const int> UpdateFieldSet()
{
    return UpdateFields;
}

// Every field of the account record that the update names alike, but the
// kept ones.
void CopyCommonBut(const CFieldTable& toTable, void* to, const CFieldTable& fromTable, const void* from,
                   std::span<const int> except)
{
    // Driven by the destination's table: a field that only the source has is never looked at, and
    // one that only the destination has keeps its value.
    for (const CFieldDef& row : toTable.Rows()) {
        if (ValueRow(toTable, row.tag) != &row || Contains(except, row.tag))
            continue;
        if (const CFieldDef* f = ValueRow(fromTable, row.tag))
            CopyValue(row, to, *f, from);
    }
}

} // namespace qel::copy

using namespace qel::copy;

void FillOrderFromUpdateItem(COrderMsg* order, const COrderUpdateItem* item)
{
    // The sender goes across separately because the two classes keep it under different tags.
    Tags(order, item, OrderFields);
    Pairs(order, item, OriginFromCreator);
}

void CopyOrderToMsg(COrderMsg* order, const COrderUpdateItem* item)
{
    // The same copy under a second name; a change to the field list affects both.
    FillOrderFromUpdateItem(order, item);
}

void FillOrderFromUpdateMsg(COrderMsg* order, const COrderUpdateMsg* update)
{
    Tags(order, update, OrderFields);
    Pairs(order, update, OriginFromCreator);
}

// The reverse of FillOrderFromUpdateItem: same field list, with the sender pair turned round.
void CopyOrderToItem(COrderUpdateItem* item, const COrderMsg* order)
{
    Tags(item, order, OrderFields);
    Pairs(item, order, CreatorFromOrigin);
}

void CopyOrderFields(COrderUpdateItem* item, const COrderUpdateMsg* update)
{
    // Uses the wider update list, which adds execution and exchange fields such as CumExecQty and
    // ExchOrderId to the order's own.
    Tags(item, update, UpdateFields);
}

// Action and MsgType are not in the list, which is why BroadcastPendingOrderUpdate sets them after
// this call.
void FillUpdateMsgFromItem(COrderUpdateMsg* update, const COrderUpdateItem* item)
{
    Tags(update, item, UpdateFields);
}

void CopyLegToItem(COrderUpdateItem* item, const COrderLegItem* leg)
{
    // Fields outside the pair list stay as they are, so an item that is reused keeps earlier
    // values such as its quantity and status.
    Pairs(item, leg, ItemFromLeg);
}

void FillOrderMaintFromUpdate(COrderMaintRqstMsg* request, const COrderUpdateItem* item)
{
    Tags(request, item, OrderMaintFromUpdate);
    // Fills the request's flag words, which the tag list leaves out because their names differ.
    Pairs(request, item, OrderMaintFlags);
}

void FillOrderMaintFromRecord(COrderMaintRqstMsg* request, const COrderRecordRplyMsg* record)
{
    // The record gives the longer list, with commission, account type and creation time among the
    // additions.
    Tags(request, record, OrderMaintFromRecord);
    Pairs(request, record, OrderMaintFlags);
}

void CopyOrderRecord(COrderRecordRplyMsg* to, const COrderRecordRplyMsg* from)
{
    // The check is made here because CopyAllBut works on raw pointers and does not test them.
    if (to && from)
        CopyAllBut(COrderRecordRplyMsg::Fields(), to, from, OrderRecordKept);
}

void FillTradeMaintFromItem(CTradeMaintRqstMsg* request, const CTradeUpdateItem* item)
{
    Tags(request, item, TradeMaintFromItem);
    Pairs(request, item, TradeMaintFlags);
}

void CopyTradeToMaint(CTradeMaintRqstMsg* request, const CTradeUpdateItem* item)
{
    // A second name for the same copy, so both give identical requests.
    FillTradeMaintFromItem(request, item);
}

void FillTradeMaintFromRecord(CTradeMaintRqstMsg* request, const CTradeRecordRplyMsg* record)
{
    Tags(request, record, TradeMaintFromRecord);
    // Only the first flag word needs renaming; Flags2 has already gone across with the tag list.
    Pairs(request, record, TradeMaintFlags);
}

void CopyTradeRecord(CTradeRecordRplyMsg* to, const CTradeRecordRplyMsg* from)
{
    if (to && from)
        CopyAllBut(CTradeRecordRplyMsg::Fields(), to, from, TradeRecordKept);
}

void CopyTradeToItem(CTradeUpdateItem* item, const CTradeUpdateMsg* update)
{
    Tags(item, update, TradeItemFromUpdate);
}

void CopyAcctFields(CAcctItem* account, const CAcctMaintRqstMsg* update)
{
    if (!account || !update)
        return;
    // Takes whatever the two tables have in common except the kept tags. The origin pair follows,
    // so the sender's values win even if the update has fields named UpdatePid or UpdateIp.
    CopyCommonBut(CAcctItem::Fields(), account, CAcctMaintRqstMsg::Fields(), update, AcctKept);
    Pairs(account, update, AcctOrigin);
}

void CopyPositionToItem(CPositionItem* position, const CPositionMsg* msg)
{
    Tags(position, msg, PositionFields);
}

void CopyLogToItem(CLogItem* log, const CLogMsg* msg)
{
    Tags(log, msg, LogFields);
}

// --- The members of the global object ---------------------------------------

void CGlobal::CopyQuoteRequest(CQuoteRqstMsg* to, CQuoteRqstMsg* from)
{
    // The two messages must be different objects, because the destination's symbols are removed
    // before those of the source are read.
    if (!to || !from)
        return;
    to->TransferData(from);
    // Nothing is excepted, but the table copy handles scalars and texts only, so the symbol list
    // is replaced separately afterwards.
    CopyAllBut(CQuoteRqstMsg::Fields(), to, from, {});
    to->RemoveAllSyms();
    to->Syms = from->Syms;
}

void CGlobal::QuoteRequestFromReply(CQuoteRqstMsg* to, CQuoteRplyMsg* from)
{
    if (!to || !from)
        return;
    to->TransferData(from);
    Tags(to, from, QuoteRequestFromReplyFields);
    // Old symbols are removed first, so the request ends up with those of the reply alone.
    to->RemoveAllSyms();
    // The calls take no position, so the reply itself keeps it. That is why from is not const, and
    // a second walk over the same reply must not start inside this loop.
    for (const CQuoteItem* item = from->GetFirstQuoteItem(); item; item = from->GetNextQuoteItem()) {
        // AddSym takes the source as text, so the single character gets a terminating zero. A
        // QuoteSource of 0 becomes an empty text.
        const char source[2] = {item->QuoteSource, 0};
        to->AddSym(item->Sym.GetString(), source);
    }
}

void CopyLoginFields(CLoginMsg* to, const CLoginMsg* from)
{
    if (!to || !from)
        return;
    Tags(to, from, LoginFields);
}

void CGlobal::CopyLoginMsg(CLoginMsg* to, CLoginMsg* from)
{
    if (!to || !from)
        return;
    to->TransferData(from);
    // The password is left out by the field list, so this step does not overwrite the one in the
    // destination.
    CopyLoginFields(to, from);
    // The list is emptied and refilled with new server objects, so the two messages do not share
    // entries. Calling this with one message as both arguments would lose its servers.
    to->Servers.RemoveAll();
    for (const auto& server : from->Servers)
        to->Servers.Add(new CLoginServerItem(*server));
}

void CGlobal::FillOrderMsg(COrderMsg* to, COrderMsg* from)
{
    if (!to || !from)
        return;
    to->TransferData(from);
    // The kept fields are not cleared: a reused destination still has its own TempId, RealDest and
    // Old values afterwards.
    CopyAllBut(COrderMsg::Fields(), to, from, OrderMsgKept);
    // Assigned directly, outside the table copy.
    to->ClosingOrder = from->ClosingOrder;
    to->LegList.RemoveAll();
    for (const auto& leg : from->LegList) {
        // Each leg is a new object, so later changes to the copy do not touch the source order.
        // Reasons are assigned by hand after the table copy, and the new leg then goes into the
        // destination's list.
        auto* copy = new COrderLegItem;
        CopyAllBut(COrderLegItem::Fields(), copy, leg.get(), LegKept);
        copy->Reasons = leg->Reasons;
        to->LegList.Add(copy);
    }
}

void CGlobal::CopyOrderUpdateMsg(COrderUpdateMsg* to, COrderUpdateMsg* from)
{
    if (!to || !from)
        return;
    // The same sequence as FillOrderMsg without the legs: base data first, then all scalar fields
    // but the two kept ones.
    to->TransferData(from);
    CopyAllBut(COrderUpdateMsg::Fields(), to, from, OrderUpdateMsgKept);
}

bool CGlobal::FillOrderFromLeg(COrderMsg* order, const COrderLegItem* leg, const COrderMsg* parent)
{
    // Returns false for a missing argument with the order untouched. The other false return,
    // further down, comes after the fields have been filled, so callers must go by the result and
    // not by the order's contents.
    if (!order || !leg || !parent)
        return false;
    Pairs(order, leg, OrderFromLeg);
    Tags(order, parent, OrderFromParent);
    // A replace counts what is left of the parent, any other request its full quantity. With a leg
    // ratio of 2, Qty 500 and LvsQty 300, a replace gives 600 and a new order 1000.
    const int parentQty = parent->IsReason(MsgReasons::Replace) ? parent->LvsQty : parent->Qty;
    // Computed in 64 bits: a product past 32 bits is no quantity to send, and
    // an order for it is not made.
    const long long qty = static_cast<long long>(leg->LegRatioQty) * parentQty;
    // A ratio of 3 on a parent of 1000000000 gives 3000000000, above the int limit of 2147483647,
    // so the quantity is set to 0 and the call fails.
    if (qty > INT_MAX || qty < INT_MIN) {
        order->Qty = 0;
        return false;
    }
    order->Qty = static_cast<int>(qty);
    // The leg's order is a new one even if the parent is a replace; OrderActionOf tests Create
    // first and reports it as New.
    order->AddReason(MsgReasons::Create);
    return true;
}

void CGlobal::CopyAcctToItem(CAcctItem* account, CAcctMaintRqstMsg* update)
{
    if (!account || !update)
        return;
    // A status change (UpdateFields bit 0x2) to a status other than 0 leaves
    // the alerts as they are; every other update re-arms them.
    const bool statusChange = (update->UpdateFields & 0x2) != 0 && update->AcctStatus != 0;
    // UpdateFields 0x2 with AcctStatus 1 leaves the alerts alone; the same bit with AcctStatus 0,
    // or an update without the bit, re-arms them.
    if (!statusChange) {
        CItemInfo* item = nullptr;
        // An account without a cache entry has no alerts to re-arm, but its fields are still
        // copied below.
        if (Cache.m_mapItemInfo.Lookup(CString(update->Acct), item) && item != nullptr)
            item->RearmAlerts();
    }
    CopyAcctFields(account, update);
}
