/*
 * Checks which fields each record copy carries over and which it leaves alone. CheckCopy fills
 * source and destination with different values through their field tables, runs the copy, and
 * compares every value field with the source or with its own earlier value. The expected tags come
 * from the copy code's own field sets, from lists written here, or from a whole table minus the
 * kept fields. Lists, raw frames, leg quantities and risk alerts aren't value rows, so tests of
 * their own cover them.
 */
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/FieldTable.h"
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

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace T = MsgTagsNs;
using qel::copy::TagPair;

// Limits the table-driven helpers to rows that hold one plain value. Fill, Read and Snapshot all
// rely on it, because their default branches treat what remains as an integer.
bool IsValueRow(const CFieldDef& row)
{
    switch (row.kind) {
    case FieldKind::String:
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::Char:
    case FieldKind::Bool:
    case FieldKind::Double: return true;
    default: return false;
    }
}

// A value per tag and seed, the same tag differing between seeds; small
// enough for a character member.
void Fill(const CFieldTable& table, void* obj, int seed)
{
    // A row is written through its accessor and member, so the same code fills any record type
    // that has a field table.
    for (const CFieldDef& row : table.Rows()) {
        if (!IsValueRow(row))
            continue;
        switch (row.kind) {
        case FieldKind::String:
            *row.access.str(row.member, obj) = CStringA(("v" + std::to_string(row.tag) + "_" + std::to_string(seed)).c_str());
            break;
        // The seed moves the value by a quarter, so tag 44 holds 44.25 in a source and 44.5 in a
        // destination.
        case FieldKind::Double: row.access.setDouble(row.member, obj, row.tag + seed * 0.25); break;
        // Only the lowest bit of the seed counts: seed 1 gives true and seed 2 gives false. Two
        // seeds that are both odd or both even would make a copied flag look the same as a kept
        // one.
        case FieldKind::Bool: row.access.setInt(row.member, obj, seed & 1); break;
        // Seed 1 gives 40 to 79 and seed 2 gives 80 to 119. The ranges don't overlap, so source
        // and destination always differ, and both fit a signed char. A seed of 3 could exceed 127.
        default: row.access.setInt(row.member, obj, row.tag % 40 + seed * 40); break;
        }
    }
}

// Turns any value row into text so that fields of different kinds can be compared in one map. The
// const_cast is needed because the string accessor takes a mutable object; nothing is written
// through it.
std::string Read(const CFieldDef& row, const void* obj)
{
    switch (row.kind) {
    case FieldKind::String: return row.access.str(row.member, const_cast<void*>(obj))->GetString();
    case FieldKind::Double: return std::to_string(row.access.getDouble(row.member, obj));
    default: return std::to_string(row.access.getInt(row.member, obj));
    }
}

// Finds the first value row with the tag, or null when the table has none. The pointer refers to
// the table's own row and is used here only to ask whether a tag exists.
const CFieldDef* Row(const CFieldTable& table, int tag)
{
    for (const CFieldDef& row : table.Rows())
        if (row.tag == tag && IsValueRow(row))
            return &row;
    return nullptr;
}

// What every value row of the destination holds before and after.
std::map<int, std::string> Snapshot(const CFieldTable& table, const void* obj)
{
    // When a tag occurs in several rows the first one counts, the same choice that Row makes.
    std::map<int, std::string> values;
    for (const CFieldDef& row : table.Rows())
        if (IsValueRow(row) && !values.count(row.tag))
            values[row.tag] = Read(row, obj);
    return values;
}

// The instrument of a message is in its base part, outside the class's
// table; records of their own list it.
template <class R> void AddInstrument(std::map<int, std::string>& values, const R& r)
{
    // Decided at compile time, so a record type without an Instrument member passes through
    // unchanged. emplace doesn't overwrite, so a value already taken from the table stays.
    if constexpr (requires { r.Instrument; })
        values.emplace(T::Instrument, std::to_string(static_cast<int>(r.Instrument)));
}

// The full picture of a record that CheckCopy compares: its table's value rows plus the
// instrument.
template <class R> std::map<int, std::string> Values(const R& r)
{
    std::map<int, std::string> values = Snapshot(R::Fields(), &r);
    AddInstrument(values, r);
    return values;
}

// Runs `copy` on records filled with distinct values and checks every
// destination field: a named tag (or the destination of a pair) holds the
// source's value, every other one its own.
template <class To, class From>
void CheckCopy(const char* what, const std::function<void(To*, From*)>& copy, std::vector<int> tags,
               std::vector<TagPair> pairs = {})
{
    // The label goes into each failure message below, which is how a failing copy is told from the
    // others.
    SCOPED_TRACE(what);
    To to;
    From from;
    // The destination gets seed 2 and the source seed 1. Since no value row is equal in the two,
    // an unchanged field can't pass as a copied one.
    Fill(To::Fields(), &to, 2);
    Fill(From::Fields(), &from, 1);
    // Set after Fill, because Fill reaches only table rows and may have written the member there
    // already. 'T' and 'F' differ, so a copied instrument shows as well.
    if constexpr (requires { to.Instrument; })
        to.Instrument = 'T';
    if constexpr (requires { from.Instrument; })
        from.Instrument = 'F';
    // Both snapshots must be taken before the copy runs, as it changes the destination and gets a
    // mutable source.
    const std::map<int, std::string> before = Values(to);
    const std::map<int, std::string> sourceValues = Values(from);
    std::map<int, int> source; // destination tag -> source tag
    for (int tag : tags) {
        // A listed tag that one of the records doesn't have is reported here instead of being
        // skipped silently. The checks aren't fatal, so the remaining fields are still compared.
        EXPECT_TRUE(before.count(tag)) << "destination lacks tag " << tag;
        EXPECT_TRUE(sourceValues.count(tag)) << "source lacks tag " << tag;
        source[tag] = tag;
    }
    // Pairs are entered after the plain tags, so a destination named in both takes the source
    // given by its pair.
    for (const TagPair& pair : pairs) {
        EXPECT_TRUE(before.count(pair.to)) << "destination lacks tag " << pair.to;
        EXPECT_TRUE(sourceValues.count(pair.from)) << "source lacks tag " << pair.from;
        source[pair.to] = pair.from;
    }
    copy(&to, &from);
    // Goes over every field of the destination, not only the listed ones. A copy that starts to
    // carry one more field therefore fails until its list is extended.
    for (const auto& [tag, now] : Values(to)) {
        SCOPED_TRACE(tag);
        const auto it = source.find(tag);
        if (it == source.end()) {
            EXPECT_EQ(now, before.at(tag)) << "a field outside the list changed";
        } else if (sourceValues.count(it->second)) {
            EXPECT_EQ(now, sourceValues.at(it->second));
        }
    }
    // A missing record changes nothing and does not crash.
    copy(nullptr, &from);
    copy(&to, nullptr);
}

// Every value tag of a table but the listed ones.
std::vector<int> TagsOf(const CFieldTable& table, const std::set<int>& except)
{
    // The set drops tags that occur in more than one row and returns them in ascending order.
    std::set<int> tags;
    for (const CFieldDef& row : table.Rows())
        if (IsValueRow(row) && !except.count(row.tag))
            tags.insert(row.tag);
    return {tags.begin(), tags.end()};
}

// The whole copies take the base part, the instrument with it.
std::vector<int> WithBase(std::vector<int> tags)
{
    // Needed for messages, whose own table doesn't list the instrument; without it CheckCopy would
    // expect the destination's 'T' to survive.
    tags.push_back(T::Instrument);
    return tags;
}

std::vector<int> Span(std::span<const int> s)
{
    return {s.begin(), s.end()};
}

TEST(RecordCopy, OrderConversionsCarryTheOrderFieldSet)
{
    // The expected tags below are read from the copy code itself, so a field dropped from a set
    // would go unnoticed by CheckCopy. The fixed sizes catch that; adding or removing a field
    // means changing them here.
    EXPECT_EQ(qel::copy::OrderFieldSet().size(), 108u);
    EXPECT_EQ(qel::copy::UpdateFieldSet().size(), 122u);
    const std::vector<int> order = Span(qel::copy::OrderFieldSet());
    const std::vector<int> update = Span(qel::copy::UpdateFieldSet());
    // OriginPid of the order is filled from OrderCreator of the update. Copying an order into an
    // item goes the other way, from OriginPid to OrderCreator.
    CheckCopy<COrderMsg, COrderUpdateItem>("6", [](auto* t, auto* f) { FillOrderFromUpdateItem(t, f); }, order,
                                           {{T::OriginPid, T::OrderCreator}});
    CheckCopy<COrderMsg, COrderUpdateMsg>("7", [](auto* t, auto* f) { FillOrderFromUpdateMsg(t, f); }, order,
                                          {{T::OriginPid, T::OrderCreator}});
    CheckCopy<COrderUpdateItem, COrderMsg>("8", [](auto* t, auto* f) { CopyOrderToItem(t, f); }, order,
                                           {{T::OrderCreator, T::OriginPid}});
    // Item and message exchange the same set in both directions, with no renamed field.
    CheckCopy<COrderUpdateItem, COrderUpdateMsg>("9 to item", [](auto* t, auto* f) { CopyOrderFields(t, f); }, update);
    CheckCopy<COrderUpdateMsg, COrderUpdateItem>("9 to message", [](auto* t, auto* f) { FillUpdateMsgFromItem(t, f); },
                                                 update);
}

TEST(RecordCopy, LegMaintenanceTradePositionAndLogCopies)
{
    // Everything is given as pairs, because the leg's own tags land in the plain fields of an
    // order: LegSym in Sym, LegSide in Side. The item's RecordId comes from OrderRecordId. Tags
    // with the same name on both sides are listed as pairs too, which has the same effect as a
    // plain tag.
    CheckCopy<COrderUpdateItem, COrderLegItem>(
        "11", [](auto* t, auto* f) { CopyLegToItem(t, f); }, {},
        {{T::Instrument, T::LegInstrument}, {T::Acct, T::LegAcct}, {T::Sym, T::LegSym}, {T::Maturity, T::LegMaturity},
         {T::StrikePrice, T::LegStrikePrice}, {T::OpenClose, T::LegOpenClose}, {T::PutCall, T::LegPutCall},
         {T::Side, T::LegSide}, {T::RecordId, T::OrderRecordId}, {T::TempId, T::LegTempId},
         {T::LegRatioQty, T::LegRatioQty}, {T::LastPrice, T::LastPrice}, {T::BidPrice, T::BidPrice},
         {T::AskPrice, T::AskPrice}, {T::SeqNo, T::SeqNo}, {T::ClOrdId, T::ClOrdId}, {T::SpreadId, T::SpreadId},
         {T::ListingExch, T::ListingExch}, {T::Underlying, T::Underlying}, {T::CoverUncover, T::CoverUncover},
         {T::Dest, T::Dest}});
    // The maintenance request names its flag words differently from the order, so they can't be in
    // the plain tag list. Both order maintenance copies use these four pairs.
    const std::vector<TagPair> flags = {
        {T::Flags, T::OrderFlags}, {T::Flags2, T::OrderFlags2}, {T::Flags3, T::OrderFlags3}, {T::Flags4, T::OrderFlags4}};
    const std::vector<int> maint = {
        T::Acct, T::AvgExecPrice, T::ClOrdId, T::CommName, T::CumExecQty, T::Dest, T::Discretion, T::Display,
        T::ExchClOrdId, T::ExchOrderId, T::ExchOrderId2, T::ExecBroker, T::ExecInst, T::Giveup, T::Instrument,
        T::ListingExch, T::LmtPrice, T::LocateBroker, T::LvsQty, T::MinQty, T::OrderRcvdTime, T::OrderTime,
        T::PegDiff, T::PriceType, T::Qty, T::RecordId, T::RefreshQty, T::SeqNo, T::SettlementDate, T::Side,
        T::Station, T::Status, T::StpPrice, T::Sym, T::Tif, T::TifSeconds, T::TrailAmt, T::TrailId, T::TrailInc,
        T::UpdateTime, T::UrStpdPrice, T::User};
    CheckCopy<COrderMaintRqstMsg, COrderUpdateItem>("12", [](auto* t, auto* f) { FillOrderMaintFromUpdate(t, f); },
                                                    maint, flags);
    // The record reply supplies eight fields more than the update item does, for example OrderDate
    // and CommRate, on top of the 42 in maint.
    std::vector<int> maintRecord = maint;
    for (int tag : {T::AcctType, T::CommRate, T::CommType, T::Open, T::OrderDate, T::OrigLvsQty, T::RecCreateTime,
                    T::ReplaceTime})
        maintRecord.push_back(tag);
    EXPECT_EQ(maintRecord.size(), 50u);
    CheckCopy<COrderMaintRqstMsg, COrderRecordRplyMsg>(
        "13", [](auto* t, auto* f) { FillOrderMaintFromRecord(t, f); }, maintRecord, flags);
    // Nothing is excepted, so every value field of the position item must come from the message. A
    // new field in the item's table fails here until the copy handles it.
    CheckCopy<CPositionItem, CPositionMsg>("20", [](auto* t, auto* f) { CopyPositionToItem(t, f); },
                                           TagsOf(CPositionItem::Fields(), {}));
    CheckCopy<CLogItem, CLogMsg>("21", [](auto* t, auto* f) { CopyLogToItem(t, f); }, TagsOf(CLogItem::Fields(), {}));
    // Source and destination have the same type, so the tags named here are the fields that keep
    // the destination's values.
    CheckCopy<CTradeRecordRplyMsg, CTradeRecordRplyMsg>(
        "17", [](auto* t, auto* f) { CopyTradeRecord(t, f); },
        TagsOf(CTradeRecordRplyMsg::Fields(), {T::AdvName, T::AllocId, T::BasketName, T::BasketRecordId, T::Deleted,
                                               T::GoodTilDate, T::SpreadId}));
    // The trade item and maintenance copies: every field both have, but the
    // kept ones.
    auto common = [](const CFieldTable& a, const CFieldTable& b, std::set<int> except) {
        // The instrument is put in first and skipped in the loop, so it appears once whether or
        // not the table of `a` lists it.
        std::vector<int> tags = {T::Instrument};
        for (int tag : TagsOf(a, except))
            if (Row(b, tag) && tag != T::Instrument)
                tags.push_back(tag);
        return tags;
    };
    // TradeFlags3 and TradeFlags4 stay as the item had them, though the other common fields are
    // overwritten.
    CheckCopy<CTradeUpdateItem, CTradeUpdateMsg>(
        "18", [](auto* t, auto* f) { CopyTradeToItem(t, f); },
        common(CTradeUpdateItem::Fields(), CTradeUpdateMsg::Fields(), {T::AdvName, T::TradeFlags3, T::TradeFlags4}));
    // Flags is left out of the common tags because it takes the source's TradeFlags through the
    // pair. TradeFlags is excepted so that the request's own field of that tag, if its table has
    // one, is expected to stay unchanged.
    const std::vector<int> tradeMaint =
        common(CTradeMaintRqstMsg::Fields(), CTradeUpdateItem::Fields(), {T::AdvName, T::Flags, T::TradeFlags});
    CheckCopy<CTradeMaintRqstMsg, CTradeUpdateItem>("15", [](auto* t, auto* f) { FillTradeMaintFromItem(t, f); },
                                                    tradeMaint, {{T::Flags, T::TradeFlags}});
    const std::vector<int> tradeMaintRecord =
        common(CTradeMaintRqstMsg::Fields(), CTradeRecordRplyMsg::Fields(), {T::AdvName, T::Flags, T::TradeFlags});
    // The list is computed from two tables, so its size is pinned: a field added to both of them
    // would otherwise extend the expectation without notice.
    EXPECT_EQ(tradeMaintRecord.size(), 71u);
    CheckCopy<CTradeMaintRqstMsg, CTradeRecordRplyMsg>(
        "16", [](auto* t, auto* f) { FillTradeMaintFromRecord(t, f); }, tradeMaintRecord, {{T::Flags, T::TradeFlags}});
}

TEST(RecordCopy, WholeCopiesKeepTheirListsOfKeptFields)
{
    // The message copies in this test are members of CGlobal, unlike the free functions above, so
    // an instance is needed.
    CGlobal g;
    // The long list names what the destination keeps; every other value field in the table must be
    // overwritten. A field added to the record counts as copied unless it is entered here.
    CheckCopy<COrderRecordRplyMsg, COrderRecordRplyMsg>(
        "14", [](auto* t, auto* f) { CopyOrderRecord(t, f); },
        TagsOf(COrderRecordRplyMsg::Fields(),
               {T::AdvName, T::AllocId, T::BasketName, T::BasketRecordId, T::Real, T::Auction, T::AvgPriceLmt,
                T::BatchId, T::CashComponent, T::Duration, T::EndTime, T::EspAoePriceType, T::ExecAggression,
                T::ExecPriceLmt, T::Fix1, T::Fix2, T::IgnorePrintsPct, T::IgnorePrintsSize, T::MarketStructure,
                T::MaxHighPctDeviation, T::MaxLowPctDeviation, T::MaxPctVolume, T::MinPctVolume, T::Moc, T::Moo,
                T::OpportunisticTrade, T::OrderCompletion, T::PairId, T::ParentRecordId, T::PctPerSlice,
                T::PingInterval, T::Premium, T::PriceTolerance, T::QtyTolerancePct, T::QtyToleranceSize, T::Ratio,
                T::ReactPrice, T::RefreshInterval, T::SizeLow, T::SizeMax, T::SorPreference, T::StartTime,
                T::Strategy, T::TakeLiquidity, T::TargetPctVolume, T::TargetPrice, T::Tilt}));
    // AdvTempId and AdvName are all that the destination keeps of its own table; the instrument
    // must be copied too.
    CheckCopy<COrderUpdateMsg, COrderUpdateMsg>("5", [&g](auto* t, auto* f) { g.CopyOrderUpdateMsg(t, f); },
                                                WithBase(TagsOf(COrderUpdateMsg::Fields(), {T::AdvTempId, T::AdvName})));
    // The destination keeps its own TempId, VopId and the listed Old values, among others, so
    // filling an order from another one doesn't take over those fields.
    CheckCopy<COrderMsg, COrderMsg>(
        "4", [&g](auto* t, auto* f) { g.FillOrderMsg(t, f); },
        WithBase(TagsOf(COrderMsg::Fields(),
               {T::AcctClass, T::AcctFlags5, T::AcctFlags6, T::AcctFlags7, T::AcctFlags8, T::AdvName, T::AdvTempId,
                T::VopId, T::ClearId, T::CoverQty, T::OldDiscretion, T::OldFix1, T::OldFix2, T::OldGoodTilDate,
                T::OldPegDiff, T::OldTrailAmt, T::OldTrailInc, T::Origin, T::RealDest, T::StationUser1,
                T::StationUser2, T::StationUser3, T::StationUser4, T::StationUser5, T::TempId})));
    CheckCopy<CQuoteRqstMsg, CQuoteRqstMsg>("1", [&g](auto* t, auto* f) { g.CopyQuoteRequest(t, f); },
                                            WithBase(TagsOf(CQuoteRqstMsg::Fields(), {})));
}

TEST(RecordCopy, FlagsThreeAndFourAreLostThroughTheUpdateButKeptThroughTheOrder)
{
    // Different values in the flag words show which of them survive. Through the update copies
    // only OrderFlags arrives, so the update field set can't contain words three and four.
    COrderUpdateMsg first;
    first.OrderFlags = 1;
    first.OrderFlags3 = 3;
    first.OrderFlags4 = 4;
    COrderUpdateItem item;
    CopyOrderFields(&item, &first);
    COrderUpdateMsg second;
    FillUpdateMsgFromItem(&second, &item);
    EXPECT_EQ(second.OrderFlags, 1);
    EXPECT_EQ(second.OrderFlags3, 0);
    EXPECT_EQ(second.OrderFlags4, 0);

    COrderMsg order;
    order.OrderFlags3 = 3;
    order.OrderFlags4 = 4;
    COrderUpdateItem viaOrder;
    // The same item type is used in between, so it can hold both words; the order field set
    // carries them in and out again.
    CopyOrderToItem(&viaOrder, &order);
    COrderMsg back;
    FillOrderFromUpdateItem(&back, &viaOrder);
    EXPECT_EQ(back.OrderFlags3, 3);
    EXPECT_EQ(back.OrderFlags4, 4);
}

TEST(RecordCopy, ListsAreReplacedAndTheFrameMoves)
{
    CGlobal g;
    CQuoteRqstMsg from, to;
    from.AddSym("IBM", "");
    from.AddSym("MSFT", "");
    to.AddSym("OLD", "");
    // The length of 21 covers 16 zeros and the 5 letters of "frame", without the terminating null.
    from.RawMsg.Assign("0000000000000000frame", 21);
    g.CopyQuoteRequest(&to, &from);
    ASSERT_EQ(to.Syms.size(), 2u);
    EXPECT_EQ(to.Syms[0], from.Syms[0]);
    EXPECT_EQ(to.Syms[1], from.Syms[1]);
    // The symbols are copied and stay in the source, whereas the raw frame is handed over and
    // leaves the source with length 0. A caller can't use the source's frame after the copy.
    EXPECT_EQ(from.Syms.size(), 2u);
    EXPECT_EQ(std::string(to.RawMsg.Data(), to.RawMsg.Length()), "0000000000000000frame");
    EXPECT_EQ(from.RawMsg.Length(), 0);

    CQuoteRplyMsg reply;
    auto* abc = new CQuoteItem;
    abc->Sym = "ABC@X";
    // A quote source replaces the letter after the @, so ABC@X is requested as ABC@Q. The second
    // item has none set and keeps XYZ@P.
    abc->QuoteSource = 'Q';
    auto* xyz = new CQuoteItem;
    xyz->Sym = "XYZ@P";
    reply.Items.Add(abc);
    reply.Items.Add(xyz);
    CQuoteRqstMsg rebuilt;
    rebuilt.AddSym("OLD", "");
    // Rebuilding replaces the old symbol list and takes the reply's request id, but a field that
    // the reply doesn't supply, like this one, keeps its value.
    rebuilt.FundamentalData = 7;
    reply.RqstId = 42;
    g.QuoteRequestFromReply(&rebuilt, &reply);
    ASSERT_EQ(rebuilt.Syms.size(), 2u);
    EXPECT_EQ(rebuilt.Syms[0], "ABC@Q");
    EXPECT_EQ(rebuilt.Syms[1], "XYZ@P");
    EXPECT_EQ(rebuilt.RqstId, 42);
    EXPECT_EQ(rebuilt.FundamentalData, 7);

    COrderMsg order, copy;
    for (const char* sym : {"A", "B"}) {
        auto* leg = new COrderLegItem;
        leg->LegSym = sym;
        leg->SpreadId = "S1";
        leg->AddReason(MsgReasons::Create);
        order.LegList.Add(leg);
    }
    // This earlier leg must disappear: the copy ends up with two legs, not three.
    copy.LegList.Add(new COrderLegItem);
    g.FillOrderMsg(&copy, &order);
    // Emptying the source before the checks shows that the copied legs are objects of their own
    // and don't depend on the original list.
    order.LegList.RemoveAll();
    ASSERT_EQ(copy.LegList.GetCount(), 2);
    EXPECT_EQ(copy.LegList.At(1)->LegSym, "B");
    // SpreadId isn't carried to a copied leg even though the source had one; the leg's reasons
    // are.
    EXPECT_TRUE(copy.LegList.At(0)->SpreadId.IsEmpty());
    EXPECT_TRUE(copy.LegList.At(0)->IsReason(MsgReasons::Create));

    CLoginMsg reply2, kept;
    reply2.Pid = "TRADER";
    reply2.Password = "secret";
    reply2.Features8 = 8;
    auto* server = new CLoginServerItem;
    reply2.Servers.Add(server);
    kept.Password = "";
    // The login copy leaves the destination's password as it was, empty here, while Pid and the
    // feature words are taken over.
    g.CopyLoginMsg(&kept, &reply2);
    EXPECT_EQ(kept.Pid, "TRADER");
    EXPECT_EQ(kept.Features8, 8);
    EXPECT_TRUE(kept.Password.IsEmpty());
    EXPECT_EQ(kept.Servers.GetCount(), 1);
    // The server entry must be a new object; sharing the pointer would leave two lists holding the
    // same item.
    EXPECT_NE(kept.Servers.At(0), server);
}

TEST(RecordCopy, LegQuantitiesUseTheParentsLeavesOnAReplaceAndRefuseAProductPast32Bits)
{
    CGlobal g;
    COrderLegItem leg;
    // Each leg order is the ratio times the parent's quantity: 3 x 100 = 300. Symbol and side come
    // from the leg and the account from the parent.
    leg.LegRatioQty = 3;
    leg.LegSym = "IBM";
    leg.LegSide = 'B';
    COrderMsg parent;
    parent.Qty = 100;
    parent.LvsQty = 40;
    parent.Acct = "A1";
    COrderMsg order;
    EXPECT_TRUE(g.FillOrderFromLeg(&order, &leg, &parent));
    EXPECT_EQ(order.Qty, 300);
    EXPECT_EQ(order.Sym, "IBM");
    EXPECT_EQ(order.Side, 'B');
    EXPECT_EQ(order.Acct, "A1");
    EXPECT_TRUE(order.IsReason(MsgReasons::Create));

    // With this reason the parent's LvsQty counts instead of its Qty, so 3 x 40 gives 120. The leg
    // order itself is still marked Create, not Replace.
    parent.AddReason(MsgReasons::Replace);
    COrderMsg replace;
    EXPECT_TRUE(g.FillOrderFromLeg(&replace, &leg, &parent));
    EXPECT_EQ(replace.Qty, 120);
    EXPECT_TRUE(replace.IsReason(MsgReasons::Create));

    // 100000 x 100000 is 10 billion, beyond a 32-bit quantity. LvsQty is the one to raise, since
    // the parent is still a replace.
    leg.LegRatioQty = 100000;
    parent.LvsQty = 100000;
    COrderMsg huge;
    // A starting value other than 0 shows that the refusal clears the quantity instead of leaving
    // it. The order also gets no Create reason, so it isn't marked as new.
    huge.Qty = 5;
    EXPECT_FALSE(g.FillOrderFromLeg(&huge, &leg, &parent));
    EXPECT_EQ(huge.Qty, 0);
    EXPECT_FALSE(huge.IsReason(MsgReasons::Create));
    // A null leg is refused with false as well.
    EXPECT_FALSE(g.FillOrderFromLeg(&huge, nullptr, &parent));
}

TEST(RecordCopy, AccountUpdatesReArmRiskAlertsUnlessTheStatusChangesToNonZero)
{
    struct Case {
        const char* what;
        int updateFields;
        int status;
        bool rearmed;
    };
    // Bit 0x2 of UpdateFields says that the status changes. Only that bit together with a non-zero
    // status leaves the alerts disarmed; a status of 1 without the bit still re-arms them.
    const Case cases[] = {
        {"status change to 0", 0x2, 0, true},
        {"status change to 1", 0x2, 1, false},
        {"no status change", 0x1, 1, true},
    };
    // The risk item as the account list makes it, with every alert already
    // shown (a breach disarms the alert it reports).
    const auto withShownAlerts = [](CGlobal& g) {
        CAcctRplyMsg list;
        auto* listed = new CAcctItem;
        listed->Acct = "A1";
        list.AcctItems.Add(listed);
        g.Cache.CreateAccountRiskItems(list);
        CItemInfo* item = nullptr;
        if (g.Cache.m_mapItemInfo.Lookup(_T("A1"), item) && item != nullptr)
            for (unsigned char& armed : item->AlertArmed)
                armed = 0;
        return item;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh instance per case, since re-arming in one case would hide a failure in the next.
        CGlobal g;
        CItemInfo* item = withShownAlerts(g);
        ASSERT_NE(item, nullptr);
        CAcctMaintRqstMsg update;
        update.Acct = "A1";
        update.UpdateFields = c.updateFields;
        update.AcctStatus = c.status;
        update.OriginPid = "ADMIN";
        CAcctItem account;
        // The target account is a local object that isn't in the cache, so the risk item is
        // reached through the account name in the update.
        g.CopyAcctToItem(&account, &update);
        for (unsigned char armed : item->AlertArmed)
            EXPECT_EQ(armed, c.rearmed ? 1 : 0);
        // The status is copied in every case, also when the status bit isn't set, and OriginPid
        // becomes the account's UpdatePid.
        EXPECT_EQ(account.AcctStatus, c.status);
        EXPECT_EQ(account.UpdatePid, "ADMIN");
    }
    // Another account's update leaves the item's alerts as they are.
    CGlobal g;
    CItemInfo* item = withShownAlerts(g);
    ASSERT_NE(item, nullptr);
    CAcctMaintRqstMsg update;
    update.Acct = "NONE";
    CAcctItem account;
    g.CopyAcctToItem(&account, &update);
    EXPECT_EQ(item->AlertArmed[0], 0);
    // An update for an unknown account fills the given record but adds no risk item to the cache.
    EXPECT_EQ(g.Cache.m_mapItemInfo.GetCount(), 1);
    EXPECT_EQ(account.Acct, "NONE");
}

} // namespace
