/*
 * Turns the coded fields of order, order update and trade records into the texts and colours shown
 * to the user. Status and flag bits choose a string id or a colour row; reject reasons and source
 * codes are looked up in constant tables, scanned from the top so that the first match wins. Price
 * texts go through the shared ToString, which takes each price field as a separate argument. The
 * functions keep no state between calls, so they can be called in any order.
 */
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(CoreStrings);

namespace {

// Numbered without gaps from PendingCancel = 1 to Statused = 17; Filled is 5 and New is 13. The
// values are compared with the Status field of the records, so a name inserted in the middle would
// shift the meaning of those after it.
enum Status {
    PendingCancel = 1, PendingReplace, DoneForDay, Calculated, Filled, Stopped, Suspended, Canceled, Expired,
    PartiallyFilled, Replaced, Rejected, New, PendingNew, AcceptedForBidding, Adjusted, Statused
};

// Serves both an unlisted status and the source code 0.
constexpr UINT kUnknownText = 6535;

UINT StatusTextId(const COrderUpdateItem& order)
{
    switch (order.Status) {
    // Bit 0x1 of OrderFlags2 splits a pending cancel into two texts; the row colour is the same
    // for both.
    case PendingCancel: return (order.OrderFlags2 & 0x1) != 0 ? 6584 : 6585;
    case PendingReplace: return 6586;
    case DoneForDay: return 3140;
    case Calculated: return 3141;
    case Filled: return 6587;
    case Stopped: return 6589;
    case Suspended: return 5725;
    case Canceled: return 6590;
    case Expired: return 3142;
    case PartiallyFilled: return 6588;
    case Replaced: return 3136;
    case Rejected: return 3137;
    case New:
        // Held and stopped states of a new order, the first match wins.
        if ((order.OrderFlags & 0xC) == 0x4)
            return 6580;
        // In all three tests bit 0x8 is in the mask but not in the expected value, so a set 0x8
        // defeats them. OrderFlags 0x204 gives 6580 by the first test, 0x200 gives 6581 here, and
        // 0x20C fails every test and ends at 6583.
        if ((order.OrderFlags & 0x208) == 0x200)
            return 6581;
        if ((order.OrderFlags & 0x20008) == 0x20000)
            return 6582;
        // The same text as PendingNew, although the two statuses have different colours.
        return 6583;
    case PendingNew: return 6583;
    case AcceptedForBidding: return 3143;
    case Adjusted: return 3139;
    case Statused: return 3138;
    default: return kUnknownText;
    }
}

// The colours of one row: dark columns, mode 100, any other mode.
struct ColourRow {
    // StatusColours fills these by position, so the order of the members must match the braces
    // there.
    COLORREF dark, alternative, plain;
};

// Values are 0x00BBGGRR, so 0x0000FF is red and 0x0072E4 is orange. Calculated, Rejected, Statused
// and unlisted numbers share the red default row.
ColourRow StatusColours(int status)
{
    switch (status) {
    case Stopped: case Suspended: case Replaced: case New: case AcceptedForBidding:
        return {0x000000, 0xE6E6E6, 0xFFFFFF};
    case Filled: case PartiallyFilled: return {0x008000, 0x40FF40, 0x20FF20};
    case PendingCancel: case PendingReplace: case PendingNew: return {0x008080, 0x20FFFF, 0x20FFFF};
    case DoneForDay: case Canceled: case Expired: return {0x808080, 0xB0B0B0, 0xB0B0B0};
    case Adjusted: return {0x0072E4, 0x53A9FF, 0x53A9FF};
    default: return {0x0000FF, 0x4848FF, 0x4040FF};
    }
}

struct RejectRow {
    int reason;
    UINT id;
};

// In the order in which a message's reasons are looked for.
constexpr RejectRow kRejectTexts[] = {
    {MsgRejectReasons::UnknownPid, 3145}, {MsgRejectReasons::InvalidPassword, 3146},
    {MsgRejectReasons::AccessDenied, 3147}, {MsgRejectReasons::NotFound, 3148},
    {MsgRejectReasons::CannotRoute, 3149}, {MsgRejectReasons::PendingCancel, 6585},
    {MsgRejectReasons::PendingReplace, 6586}, {MsgRejectReasons::OrderClosed, 3150},
    {MsgRejectReasons::CannotCreate, 3151}, {MsgRejectReasons::DupeClOrdId, 3152},
    {MsgRejectReasons::NoSeqNoAvailable, 3153}, {MsgRejectReasons::InvalidAcct, 3154},
    {MsgRejectReasons::InvalidDest, 3155}, {MsgRejectReasons::Error, 2923},
    {MsgRejectReasons::DupeSeqNo, 3156}, {MsgRejectReasons::NoChange, 3157},
    {MsgRejectReasons::InvalidSeqNo, 3158}, {MsgRejectReasons::InvalidQty, 3159},
    {MsgRejectReasons::Tltc, 3160}, {MsgRejectReasons::ShareLimit, 3161},
    {MsgRejectReasons::DollarLimit, 3162}, {MsgRejectReasons::BuyingPower, 3163},
    {MsgRejectReasons::TenSecRule, 3164}, {MsgRejectReasons::NotSupported, 3165},
    {MsgRejectReasons::TltcMoc, 3166}, {MsgRejectReasons::HardToBorrow, 3167},
    {MsgRejectReasons::InvalidSym, 5741}, {MsgRejectReasons::NxRules, 3169},
    {MsgRejectReasons::BulletNotRequired, 6591},
};

// A row gives its text by string id or, when id is 0, by literal; a row with id 0 therefore needs
// a literal.
struct SourceRow {
    TCHAR code;
    UINT id;                 // 0: the literal in every language
    const wchar_t* literal;
};

constexpr SourceRow kSources[] = {
    {0, kUnknownText, nullptr}, {'A', 5735, nullptr}, {'B', 5736, nullptr}, {'C', 5737, nullptr},
    {'D', 5738, nullptr}, {'E', 6576, nullptr}, {'F', 5739, nullptr}, {'G', 6577, nullptr},
    {'H', 6578, nullptr}, {'I', 6579, nullptr}, {'J', 0, L"iOS"}, {'K', 0, L"Android"},
    {'L', 0, L"AutoLiq"}, {'M', 6606, nullptr}, {'N', 0, L"VOP"}, {'R', 3120, nullptr},
    {'S', 6605, nullptr}, {'T', 5740, nullptr}, {'W', 0, L"Web"}, {'X', 3119, nullptr},
};

// The price fields have the same names in the order and its cached record.
template <typename Order>
CString PriceTextOf(const Order& order, double triggerPrice)
{
    return CString(ToString(static_cast<PriceTypes>(order.PriceType), order.LmtPrice, order.StpPrice, false,
                            order.Discretion, order.PegDiff, order.ExecInst, order.OrderFlags, order.TrailAmt,
                            order.TrailInc, triggerPrice));
}

} // namespace

UINT OrderStatusTextId(const COrderUpdateItem& order) { return StatusTextId(order); }

CString GetOrderStatusText(const COrderUpdateItem& order)
{
    return LoadResString(StatusTextId(order));
}

COLORREF GetOrderStatusColor(const COrderUpdateItem* order, int mode)
{
    // A missing order gets light grey in every mode, before anything is read from it.
    if (order == nullptr)
        return 0xE6E6E6;
    // Starts from the status row, which fills may then replace as a whole. A Canceled order with
    // CumExecQty 300 turns from grey to green: 0x408040 in mode 7, 0x80FF80 in the others.
    ColourRow row = StatusColours(order->Status);
    // Fills on an order that is not yet done show before its status.
    if (order->CumExecQty > 0 && order->Status != Filled && order->Status != PartiallyFilled)
        row = {0x408040, 0x80FF80, 0x80FF80};
    if (mode == 7 || mode == 11)
        return row.dark;
    return mode == 100 ? row.alternative : row.plain;
}

CString FormatOrderMsgText(const COrderMsg& order)
{
    return PriceTextOf(order, 0);
}

CString FormatOrderText(const COrderUpdateItem& order)
{
    return PriceTextOf(order, order.TriggerPrice);
}

CString FormatTradePriceText(const CTradeUpdateItem& trade)
{
    return CString(ToString(static_cast<PriceTypes>(trade.PriceType), trade.LmtPrice, trade.StpPrice, false,
                            trade.Discretion, trade.PegDiff, trade.ExecInst, 0, 0, 0, 0));
}

CString GetOrderRejectText(const COrderMsg& order)
{
    // The order's text wins even if the message is no reject, so this test must stay ahead of
    // IsReject.
    if (!order.Text.IsEmpty())
        return CString(order.Text);
    if (!order.IsReject())
        return CString();
    // A message with several reasons shows only one text: with both NotFound and InvalidQty set,
    // the NotFound row comes first and 3148 is loaded.
    for (const RejectRow& row : kRejectTexts) {
        if (order.IsRejectReason(static_cast<MsgRejectReasons>(row.reason)))
            return LoadResString(row.id);
    }
    return LoadResString(3144);
}

CString OrderSourceCodeToString(TCHAR code)
{
    for (const SourceRow& row : kSources) {
        if (row.code == code)
            return row.id != 0 ? LoadResString(row.id) : CString(row.literal);
    }
    // A code without a row is shown as itself, so 'Z' gives "Z". Code 0 never gets here because
    // the first row catches it.
    return CString(code, 1);
}

CString PegTextFromFlags(const CString& flags)
{
    constexpr struct {
        TCHAR letter;
        UINT id;
    } pegs[] = {{'R', 6538}, {'P', 6539}, {'M', 6540}, {'T', 6541}};
    // The order of the table decides, not the order of the letters: both "MR" and "RM" give 6538.
    for (const auto& peg : pegs) {
        if (flags.Find(peg.letter) >= 0)
            return LoadResString(peg.id);
    }
    return CString();
}

bool IsPricedOrderTypeText(const CString& text)
{
    // Searches for the localized words anywhere in the text, so the text must be in the language
    // of the loaded strings. Four of the ids are the ones GetOrderPriceTexts loads for Mkt,
    // Pegged, Clo and Mtl. A text containing none of the words counts as priced.
    for (UINT id : {2879u, 2880u, 3064u, 3065u, 2817u}) {
        if (text.Find(LoadResString(id)) >= 0)
            return false;
    }
    return true;
}
