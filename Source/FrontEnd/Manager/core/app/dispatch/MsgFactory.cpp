// The message factory: a received frame becomes the object of its type's
// class, decoded, with the servers' symbols and times turned into the user's
// forms. One table says, per type, which class is built and what of it is
// adjusted; a type without a row comes back as the frame itself.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgSpares.h"
#include "FrontEnd/Manager/core/app/text/SymbolForms.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/net/QuoteMsgPool.h"
#include "FrontEnd/Messages/AcctAllocMsgs.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/BasketMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/NewsMsgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderRecordMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

#include <array>
#include <initializer_list>

namespace {
using namespace qel::forms;

// What the adjustments of one message need. Without a country code S copies
// nothing, without an offset T copies nothing.
struct Received {
    const CGlobal& global;
    // Refers to a local variable of CreateMsg, so a Received must not outlive the adjustment it is
    // made for. Empty means that no suffix is stripped.
    const CStringA& country;
    // Handed to ShiftDateTimeInPlace as it is; 0 leaves the texts untouched.
    __int64 offset;

    // The one-symbol case, on which the two other S overloads rest; the test for a missing country
    // code is made here for all of them.
    void S(CStringA& symbol) const
    {
        if (!country.IsEmpty())
            StripSuffixInPlace(symbol, country);
    }
    // For a single argument overload resolution prefers the plain function above to this template,
    // so S(first) ends there instead of calling itself. The fold then strips the remaining
    // arguments from left to right.
    template <class... X> void S(CStringA& first, X&... more) const
    {
        S(first);
        (S(more), ...);
    }
    // One test of the offset covers the whole list. A new time field of a message has to be added
    // to its row's T call, or it stays in the server's time.
    template <class... X> void T(X&... texts) const
    {
        if (offset != 0)
            (ShiftDateTimeInPlace(texts, offset), ...);
    }
    // Changes the strings inside the message's own list, which is why the loop takes references.
    void S(std::vector<CStringA>& symbols) const
    {
        for (CStringA& symbol : symbols)
            S(symbol);
    }
    // Leading and trailing white space removed; a clean text is not copied.
    static void R(CStringA& text)
    {
        // Only the first and the last character are looked at, as white space inside the text is
        // no reason to trim: "2024 " is trimmed, "20 24" is left as it is.
        const std::string& chars = text.Std();
        if (!chars.empty() && (TrimmedSpace(chars.front()) || TrimmedSpace(chars.back())))
            text.Trim();
    }
    // The white space Trim removes (tested without the locale's table).
    static bool TrimmedSpace(char c)
    {
        // These are the six characters that isspace accepts in the C locale.
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    // The quote key "symbol@source": its symbol part, and then the message's
    // own symbol, lose the suffix; a key without "@" leaves both alone.
    void Key(CBaseMsg& msg, CStringA& symbol) const
    {
        // The message's own symbol is stripped only when StripKeySymbol returns true, so a message
        // whose key was left alone keeps its symbol too. The country test comes first and spares
        // the look at the key.
        if (!country.IsEmpty() && StripKeySymbol(msg.Object, country))
            S(symbol);
    }
};

// A template because COrderUpdateMsg and the COrderUpdateItem entries of the list replies carry
// fields of the same names; one function keeps a single update and a listed one in the same form.
template <class X> void OrderUpdate(const Received& r, X& x)
{
    r.S(x.Sym, x.Underlying);
    // Depends on neither country code nor offset, so a row that calls this function has to stay
    // Needs::Always.
    Received::R(x.Maturity);
    r.T(x.UpdateTime, x.OrderTime, x.OrderRcvdTime, x.StartTime, x.EndTime);
}

// The counterpart for CTradeUpdateMsg and CTradeUpdateItem, with the trade's own set of times. The
// trimmed maturity makes the same demand on its rows as in OrderUpdate.
template <class X> void TradeUpdate(const Received& r, X& x)
{
    r.S(x.Sym, x.Underlying);
    Received::R(x.Maturity);
    r.T(x.UpdateTime, x.OrderTime, x.TradeTime);
}

// The lists hold pointers: the const loop variable protects the pointer, not the item, so f may
// change the item in place. Each entry is dereferenced without a test and must not be null.
template <class List, class F> void EachItem(List& list, F f)
{
    for (const auto& item : list)
        f(*item);
}

using Make = CBaseMsg* (*)(CBaseMsg*);
using Adjust = void (*)(const Received&, CBaseMsg&);

// Each instantiation is a plain function that fits Make, so a table can hold it. The object is new
// on the heap and belongs to the caller; the constructor takes the frame but decodes nothing here,
// as CreateMsg calls QelDecode separately.
template <class M> CBaseMsg* Build(CBaseMsg* frame)
{
    return new M(frame);
}

// What a row's adjustment works on: a row that only strips the country code
// from symbols and keys is not called without one.
enum class Needs { Always, Country };

// One line of the table: the types that share a class, how that class is built and what is
// adjusted after decoding.
struct FactoryRow {
    // The list refers to an array that lives as long as FactoryRows, because it is part of that
    // array's own initializer. Rows assembled elsewhere from a temporary list would be left
    // pointing at nothing.
    std::initializer_list<int> types;
    Make make;
    Adjust adjust; // null: returned as decoded
    // Rows that leave this out are adjusted under all settings. Needs::Country on a row that also
    // shifts times or trims would lose that work whenever no country code is set.
    Needs needs = Needs::Always;
};

// Turns a lambda into a plain Adjust pointer. The argument serves only to deduce F; its value is
// not used, because the returned function makes a fresh F for each call.
template <class M, class F> Adjust For(F)
{
    // A lambda with captures would have state that F{} cannot recreate, so it is stopped at
    // compile time.
    static_assert(std::is_empty_v<F>);
    // The cast is not checked at run time: the M of a row's adjustment has to be the class that
    // its Build creates.
    return [](const Received& r, CBaseMsg& m) { F{}(r, static_cast<M&>(m)); };
}

// The body is a macro argument, and braces do not shield commas from the preprocessor. A comma in
// a body must stand inside parentheses, as in r.S(x.Sym, x.Underlying).
#define QEL_ADJUST(M, body) For<M>([](const Received& r, M& x) body)

using namespace MsgTypesNs;

// A type belongs in one row only, since a later row would overwrite an earlier one when the table
// is filled. The array has to stand above Factory, which is built from it: within one source file
// such objects are initialized in the order of their definitions.
const FactoryRow FactoryRows[] = {
    {{PingMsg}, Build<CPingMsg>, nullptr},
    {{LoginMsg}, Build<CLoginMsg>, QEL_ADJUST(CLoginMsg, { r.T(x.Time, x.MarketOpenTime, x.MarketCloseTime); })},
    {{RegisterMsg}, Build<CRegisterMsg>, nullptr},
    {{LogoutMsg}, Build<CLogoutMsg>, nullptr},
    {{IdentifyMsg}, Build<CIdentifyMsg>, nullptr},
    {{OrderMsg}, Build<COrderMsg>, QEL_ADJUST(COrderMsg, {
         r.S(x.Sym, x.Underlying);
         r.T(x.OrderTime, x.LocateTime, x.OrderRcvdTime, x.OrderSentTime, x.StartTime, x.EndTime);
     })},
    {{QuoteMsg}, Build<CQuoteMsg>, QEL_ADJUST(CQuoteMsg, {
         if (x.Instrument != 'X')
             r.Key(x, x.Sym);
     }),
     Needs::Country},
    {{Quote2Msg}, Build<CQuote2Msg>, QEL_ADJUST(CQuote2Msg, {
         if (x.Instrument != 'X')
             r.Key(x, x.Sym);
     }),
     Needs::Country},
    {{QuoteRqstMsg}, Build<CQuoteRqstMsg>, nullptr},
    {{QuoteRplyMsg, L2QuoteSnapUpdateMsg}, Build<CQuoteRplyMsg>, QEL_ADJUST(CQuoteRplyMsg, {
         r.S(x.Underlying);
         EachItem(x.Items, [&](CQuoteItem& item) {
             // Symbols of forex pairs are kept whole. The country test comes first, so that
             // without a country code no CString is made and no look-up is done for each item.
             if (!r.country.IsEmpty() && !r.global.IsForexPairSymbol(CString(item.Sym), false))
                 r.S(item.Sym);
             // S changes its argument in place, so Underlying has to hand back a reference into
             // the item, not a copy.
             r.S(qel::quote::Underlying(item));
             // Overwrites whatever exchange the server sent for an option. As this does not depend
             // on the country code, the row keeps the default Needs::Always.
             if (item.Instrument == 'O')
                 item.Exchange = 'O';
         });
     })},
    {{BookOfBrokersRplyMsg}, Build<CQuoteRplyMsg>, QEL_ADJUST(CQuoteRplyMsg, {
         EachItem(x.Items, [&](CQuoteItem& item) { r.S(item.Sym); });
     })},
    {{QuoteStatusMsg}, Build<CQuoteStatusMsg>, nullptr},
    {{OrderUpdateMsg, BulletOrderUpdateMsg, FuturesOrderUpdateMsg, OptionsOrderUpdateMsg, ForexOrderUpdateMsg},
     Build<COrderUpdateMsg>, QEL_ADJUST(COrderUpdateMsg, { OrderUpdate(r, x); })},
    {{TradeUpdateMsg, FuturesTradeUpdateMsg, OptionsTradeUpdateMsg, ForexTradeUpdateMsg}, Build<CTradeUpdateMsg>,
     QEL_ADJUST(CTradeUpdateMsg, { TradeUpdate(r, x); })},
    {{OrderListRplyMsg}, Build<COrderListRplyMsg>, QEL_ADJUST(COrderListRplyMsg, {
         EachItem(x.OrderUpdateList, [&](COrderUpdateItem& item) { OrderUpdate(r, item); });
     })},
    {{OrderQueryRplyMsg}, Build<COrderQueryRplyMsg>, QEL_ADJUST(COrderQueryRplyMsg, {
         EachItem(x.OrderUpdateList, [&](COrderUpdateItem& item) { OrderUpdate(r, item); });
     })},
    {{BasketOrderListRplyMsg}, Build<CBasketOrderListRplyMsg>, QEL_ADJUST(CBasketOrderListRplyMsg, {
         EachItem(x.OrderList, [&](COrderUpdateItem& item) { OrderUpdate(r, item); });
         EachItem(x.TradeList, [&](CTradeUpdateItem& item) { TradeUpdate(r, item); });
     })},
    {{TradeListRplyMsg}, Build<CTradeListRplyMsg>, QEL_ADJUST(CTradeListRplyMsg, {
         r.S(x.Sym);
         EachItem(x.TradeUpdateList, [&](CTradeUpdateItem& item) { TradeUpdate(r, item); });
     })},
    {{TradeQueryRplyMsg}, Build<CTradeQueryRplyMsg>, QEL_ADJUST(CTradeQueryRplyMsg, {
         EachItem(x.TradeUpdateList, [&](CTradeUpdateItem& item) { TradeUpdate(r, item); });
     })},
    {{OrderRecordRplyMsg}, Build<COrderRecordRplyMsg>, QEL_ADJUST(COrderRecordRplyMsg, {
         r.S(x.Sym, x.Underlying);
         r.T(x.UpdateTime, x.OrderTime, x.RecCreateTime, x.ReplaceTime, x.OrderRcvdTime, x.StartTime, x.EndTime);
     })},
    {{TradeRecordRplyMsg}, Build<CTradeRecordRplyMsg>, QEL_ADJUST(CTradeRecordRplyMsg, {
         r.S(x.Sym, x.Underlying);
         r.T(x.UpdateTime, x.OrderTime, x.TradeTime, x.RecCreateTime);
     })},
    {{LogMsg}, Build<CLogMsg>, QEL_ADJUST(CLogMsg, { r.T(x.Time); })},
    {{LogListRplyMsg}, Build<CLogListRplyMsg>, QEL_ADJUST(CLogListRplyMsg, {
         EachItem(x.Items, [&](CLogItem& item) { r.T(item.Time); });
     })},
    {{StationListRplyMsg}, Build<CStationListRplyMsg>, QEL_ADJUST(CStationListRplyMsg, {
         EachItem(x.StationItems, [&](CStationItem& item) { r.T(item.LoginTime); });
     })},
    {{GeneralMsg, EtbInfoRqstMsg, PdtCountMsg}, Build<CGeneralMsg>, nullptr},
    {{EtbInfoRplyMsg}, Build<CGeneralMsg>, QEL_ADJUST(CGeneralMsg, {
         // "%[^,],%s": the text before the first comma, then the next word.
         const int comma = x.Value.Find(',');
         if (comma < 0 || r.country.IsEmpty())
             return;
         CStringA word = x.Value.Mid(comma + 1);
         word.TrimLeft();
         const int end = word.FindOneOf(" \t\r\n");
         if (end >= 0)
             word = word.Left(end);
         if (word.IsEmpty())
             return;
         r.S(word);
         x.Value = x.Value.Left(comma) + "," + word;
     })},
    {{AckMsg}, Build<CAckMsg>, QEL_ADJUST(CAckMsg, {
         r.S(x.Sym);
         r.T(x.Time);
     })},
    {{PositionMsg}, Build<CPositionMsg>, QEL_ADJUST(CPositionMsg, { r.S(x.Sym); })},
    {{PositionRqstMsg}, Build<CPositionRqstMsg>, nullptr},
    {{PositionRplyMsg}, Build<CPositionRplyMsg>, QEL_ADJUST(CPositionRplyMsg, {
         r.S(x.Sym);
         EachItem(x.Items, [&](CPositionItem& item) { r.S(item.Sym); });
     })},
    {{StationMaintRqstMsg, StationUpdateMsg}, Build<CStationMaintRqstMsg>, nullptr},
    {{StationMaintRplyMsg}, Build<CStationMaintRplyMsg>, nullptr},
    {{BookUpdateMsg}, Build<CBookUpdateMsg>, QEL_ADJUST(CBookUpdateMsg, { r.Key(x, x.Sym); }), Needs::Country},
    {{BookRplyMsg, BookSnapUpdateMsg}, Build<CBookRplyMsg>, QEL_ADJUST(CBookRplyMsg, { r.S(x.Sym, x.Underlying); })},
    {{AcctRqstMsg}, Build<CAcctRqstMsg>, nullptr},
    {{AcctRplyMsg}, Build<CAcctRplyMsg>, QEL_ADJUST(CAcctRplyMsg, {
         EachItem(x.AcctItems, [&](CAcctItem& item) { r.T(item.UpdateTime); });
     })},
    {{RoutingRplyMsg}, Build<CRoutingRplyMsg>, nullptr},
    {{TradeMaintRplyMsg}, Build<CTradeMaintRplyMsg>, nullptr},
    {{OrderMaintRplyMsg}, Build<COrderMaintRplyMsg>, nullptr},
    {{StationConfigMsg}, Build<CStationConfigMsg>, nullptr},
    {{AcctMaintRplyMsg}, Build<CAcctMaintRplyMsg>, nullptr},
    {{OrderIdMsg}, Build<COrderIdMsg>, nullptr},
    {{AcctUpdateMsg, RiskUpdateMsg}, Build<CAcctMaintRqstMsg>, QEL_ADJUST(CAcctMaintRqstMsg, {
         r.T(x.UpdateTime);
         EachItem(x.RiskItems, [&](CRiskItem& item) { r.S(item.Product); });
     })},
    {{OpeningPositionMaintRplyMsg}, Build<COpeningPositionMaintRplyMsg>, nullptr},
    {{ChartRqstMsg}, Build<CChartRqstMsg>, nullptr},
    {{ChartRplyMsg}, Build<CChartRplyMsg>, QEL_ADJUST(CChartRplyMsg, { r.S(x.Sym); })},
    {{MailMsg}, Build<CMailMsg>, QEL_ADJUST(CMailMsg, { r.T(x.Time); })},
    {{NewMailMsg}, Build<CNewMailMsg>, QEL_ADJUST(CNewMailMsg, { r.T(x.Time); })},
    {{MailListRplyMsg}, Build<CMailListRplyMsg>, QEL_ADJUST(CMailListRplyMsg, {
         EachItem(x.MailItems, [&](CMailItem& item) { r.T(item.Time); });
     })},
    {{NewsHeadlineMsg}, Build<CNewsHeadlineMsg>, QEL_ADJUST(CNewsHeadlineMsg, { r.S(x.Keys); })},
    {{NewsStoryRplyMsg}, Build<CNewsStoryRplyMsg>, nullptr},
    {{NewsHeadlineRplyMsg}, Build<CNewsHeadlineRplyMsg>, QEL_ADJUST(CNewsHeadlineRplyMsg, { r.S(x.Key); })},
    {{EpListRplyMsg}, Build<CSorlListRplyMsg>, QEL_ADJUST(CSorlListRplyMsg, {
         EachItem(x.SorlItems, [&](CSorlItem& item) { r.S(item.Sym); });
     })},
    {{EpUpdateMsg}, Build<CSorlUpdateMsg>, QEL_ADJUST(CSorlUpdateMsg, { r.S(x.Sym); })},
    {{EpMaintRplyMsg}, Build<CSorlMaintRplyMsg>, nullptr},
    {{Alert2Msg, NasdaqAlertMsg, BovespaAlertMsg, TmxAlertMsg, ArcaAlertMsg}, Build<CAlert2Msg>,
     QEL_ADJUST(CAlert2Msg, { r.S(x.Sym); })},
    {{MdxListRqst2Msg}, Build<CMdxListRqst2Msg>, nullptr},
    {{MdxListRply2Msg, NasdaqMdxListRplyMsg, BovespaMdxListRplyMsg, TmxMdxListRplyMsg, ArcaMdxListRplyMsg},
     Build<CMdxListRply2Msg>, QEL_ADJUST(CMdxListRply2Msg, {
         EachItem(x.Items, [&](CMdx2Item& item) { r.S(item.Sym); });
     })},
    {{PropDestListRplyMsg}, Build<CPropDestListRplyMsg>, QEL_ADJUST(CPropDestListRplyMsg, {
         EachItem(x.PropDestItems, [&](CPropDestItem& item) { r.T(item.OrderTime); });
     })},
    {{HtbMaintRplyMsg}, Build<CHtbMaintRplyMsg>, QEL_ADJUST(CHtbMaintRplyMsg, { r.S(x.Sym); })},
    {{ScannerRplyMsg}, Build<CScannerRplyMsg>, QEL_ADJUST(CScannerRplyMsg, {
         EachItem(x.Items, [&](CScannerItem& item) { r.S(item.Sym); });
     })},
    {{ScannerMsg}, Build<CScannerMsg>, QEL_ADJUST(CScannerMsg, { r.S(x.Sym); })},
    {{ConversionMaintRplyMsg}, Build<CConversionMaintRplyMsg>, nullptr},
    {{BulletMaintRplyMsg}, Build<CBulletMaintRplyMsg>, nullptr},
    {{TopTenRplyMsg}, Build<CTopTenRplyMsg>, QEL_ADJUST(CTopTenRplyMsg, { r.S(x.SymList); })},
    {{TopTenMsg}, Build<CTopTenMsg>, QEL_ADJUST(CTopTenMsg, { r.S(x.SymList); })},
    {{AcctAllocListRplyMsg}, Build<CAcctAllocListRplyMsg>, nullptr},
    {{SymLookupRplyMsg}, Build<CSymLookupRplyMsg>, QEL_ADJUST(CSymLookupRplyMsg, {
         EachItem(x.Items, [&](CSymItem& item) { r.S(item.Sym); });
     })},
    {{LeveragedEtfMsg, PmMarginMsg, BoGroupMarginMsg}, Build<CSymInfoRplyMsg>, QEL_ADJUST(CSymInfoRplyMsg, {
         EachItem(x.Items, [&](CSymItem& item) { r.S(item.Sym); });
     })},
    {{CommListRplyMsg}, Build<CCommListRplyMsg>, nullptr},
    {{CommMaintRplyMsg}, Build<CCommMaintRplyMsg>, nullptr},
    {{FuturesSymListRqstMsg}, Build<CFuturesSymListRqstMsg>, nullptr},
    {{FuturesSymListRplyMsg}, Build<CFuturesSymListRplyMsg>, QEL_ADJUST(CFuturesSymListRplyMsg, {
         r.S(x.Syms);
         EachItem(x.Items, [&](CSymItem& item) { r.S(item.Sym, item.HyperSym); });
     })},
    {{RiskListRplyMsg}, Build<CRiskListRplyMsg>, QEL_ADJUST(CRiskListRplyMsg, {
         EachItem(x.RiskItems, [&](CRiskItem& item) { r.S(item.Product); });
     })},
    {{TradeAllocRqstMsg}, Build<CTradeAllocRqstMsg>, nullptr},
    {{GeneralEventMsg}, Build<CGeneralEventMsg>, nullptr},
    {{InterestRateRplyMsg}, Build<CInterestRateRplyMsg>, nullptr},
    {{InterestRateMaintRplyMsg}, Build<CInterestRateMaintRplyMsg>, nullptr},
    {{BasketOrderMsg}, Build<CBasketOrderMsg>, nullptr},
    {{BasketUpdateMsg}, Build<CBasketUpdateMsg>, QEL_ADJUST(CBasketUpdateMsg, { r.T(x.Time); })},
    {{BasketListRplyMsg}, Build<CBasketListRplyMsg>, QEL_ADJUST(CBasketListRplyMsg, {
         EachItem(x.Items, [&](CBasketItem& item) { r.T(item.Time); });
     })},
    {{ConnectInfoMsg}, Build<CConnectInfoMsg>, nullptr},
    {{MarginTierRplyMsg}, Build<CMarginTierRplyMsg>, nullptr},
    {{VopNewsListRplyMsg}, Build<CVopNewsListRplyMsg>, nullptr},
    {{VopNewsUpdateMsg}, Build<CVopNewsMaintRqstMsg>, nullptr},
    {{VopNewsMaintRplyMsg}, Build<CVopNewsMaintRplyMsg>, nullptr},
    {{RnfRplyMsg}, Build<CRnfRplyMsg>, nullptr},
};

#undef QEL_ADJUST

// One slot of the table that frames are looked up in. A null make marks a type without a class,
// and EntryOf tests just that.
struct FactoryEntry {
    Make make = nullptr;
    Adjust adjust = nullptr;
    Needs needs = Needs::Always;
};

// Spreads the rows over 256 slots so that a type is found by its number instead of by a search:
// QuoteRplyMsg and L2QuoteSnapUpdateMsg, for example, share a row and get two equal entries.
std::array<FactoryEntry, 256> BuildFactoryTable()
{
    std::array<FactoryEntry, 256> entries{};
    for (const FactoryRow& row : FactoryRows) {
        // The index is not checked, so the types named in the rows have to lie between 0 and 255.
        for (int type : row.types)
            entries[static_cast<std::size_t>(type)] = {row.make, row.adjust, row.needs};
    }
    return entries;
}

// Built before main, from the rows above, so that every frame reads it
// without a check.
const std::array<FactoryEntry, 256> Factory = BuildFactoryTable();

// Code that runs while another source file's static objects are initialized could come before
// Factory is filled; it would find only empty slots and treat each type as one without a class.
const std::array<FactoryEntry, 256>& FactoryTable()
{
    return Factory;
}
} // namespace

namespace {
// The row of a type; null for a type without a class.
const FactoryEntry* EntryOf(int type)
{
    // The number comes from the received frame and may be anything; outside the table it counts as
    // a type without a class instead of reading past the end.
    if (type < 0 || type >= 256)
        return nullptr;
    const FactoryEntry& entry = FactoryTable()[static_cast<std::size_t>(type)];
    // The pointer leads into the static table and stays valid for the whole run.
    return entry.make != nullptr ? &entry : nullptr;
}
} // namespace

// Uses the same look-up as CreateMsg, so the two cannot disagree about which types have a class.
bool CGlobal::HasMsgClass(int type)
{
    return EntryOf(type) != nullptr;
}

// The result is either the frame itself (null, a type without a row, or a quote decoded already)
// or another object, taken from the spares or new. The caller tells them apart by comparing it
// with the frame, and has to release only the other object, also when decoded comes back false.
CBaseMsg* CGlobal::CreateMsg(CBaseMsg* frame, bool& decoded, CMsgSpares* spares)
{
    // A frame without a class counts as decoded: it is passed on as it came and is not an error.
    decoded = true;
    const FactoryEntry* const row = frame != nullptr ? EntryOf(frame->MsgType) : nullptr;
    if (row == nullptr)
        return frame;
    const FactoryEntry& entry = *row;
    // A quote its socket's worker decoded where it received it is its
    // class already.
    const bool inPlace = CQuoteMsgPool::IsDecoded(frame);
    // A spare is asked for only when the frame is not its own message already. Without spares, or
    // when Take returns null, the row's make builds a new object below.
    CBaseMsg* msg = inPlace ? frame : spares != nullptr ? spares->Take(frame) : nullptr;
    if (msg == nullptr)
        msg = entry.make(frame);
    // A quote decoded in place skips the decoding but not the adjustment below, which then changes
    // the frame itself. Calling CreateMsg twice on such a frame would adjust it twice.
    if (!inPlace && !msg->QelDecode()) {
        // The message goes back without adjustments, so its fields must not be relied on.
        decoded = false;
        return msg;
    }
    // Maturities are trimmed and option quote items marked whatever the
    // settings; S and T copy nothing without a country code and an offset,
    // and a row that needs the country code is not called without one.
    if (entry.adjust != nullptr && (entry.needs == Needs::Always || !Settings.CountryCode.IsEmpty())) {
        // A named copy, because Received keeps only a reference to it; the conversion also turns
        // the setting into the narrow form that the message fields have.
        const CStringA country = Settings.CountryCode.IsEmpty() ? CStringA() : CStringA(Settings.CountryCode);
        // Country code and offset are read afresh for each message, so a changed setting takes
        // effect with the next one.
        entry.adjust(Received{*this, country, TimeZoneOffset}, *msg);
    }
    return msg;
}
