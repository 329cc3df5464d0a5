/*
 * Builds the one-line descriptions of an order message. OrderActionOf reduces the message's
 * reasons to one action, and the action name, the cancel lookup and the alert text all branch on
 * it. A cancel is described through the order cache, other actions from the message's own fields.
 * Side and price wording comes from shared helpers, so the dialog line and the alert line agree on
 * both.
 */
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

OrderAction OrderActionOf(const COrderMsg& order)
{
    // Create is tested first, so a message that carries both Create and Cancel counts as a new
    // order.
    if (order.IsReason(MsgReasons::Create))
        return OrderAction::New;
    if (order.IsReason(MsgReasons::Replace))
        return OrderAction::Replace;
    if (order.IsReason(MsgReasons::Cancel))
        return OrderAction::Cancel;
    return OrderAction::Other;
}

CString FormatOrderActionName(const COrderMsg& order)
{
    switch (OrderActionOf(order)) {
    case OrderAction::New: return _T("Order");
    // These words are fixed in the code and do not go through the string table.
    case OrderAction::Replace: return _T("Replace");
    case OrderAction::Cancel: return _T("Cancel");
    case OrderAction::Other: break;
    }
    return CString(order.GetReasonString());
}

const COrderUpdateItem* FindCancelledOrder(CGlobal& global, const COrderMsg& order)
{
    if (OrderActionOf(order) != OrderAction::Cancel)
        return nullptr;
    // A cancel names its target by RecordId. The result points to the cached record itself, not to
    // a copy.
    return global.Cache.FindOrderByNumber(order.RecordId);
}

CString FormatOrderDialogLine(const COrderMsg& order, const CString& afterSymbol, std::initializer_list<CStringA> tail)
{
    CString text;
    // There is no blank between symbol and price in the format, so afterSymbol has to bring its
    // own. GetString is needed because Format takes plain character pointers here.
    text.Format(_T("%s %d %s%s%s"), OrderSideText(static_cast<TCHAR>(order.Side), false).GetString(), order.Qty,
                CString(order.Sym).GetString(), afterSymbol.GetString(), FormatOrderMsgText(order).GetString());
    for (const CStringA& field : tail) {
        text += _T(' ');
        text += CString(field);
    }
    return text;
}

namespace {

// Works for an order message and for a cached order, as both have the same names for side,
// quantity, symbol, destination and account. The price is passed in because each kind has its own
// formatter.
template <class Order>
CString FormatAlertLine(const Order& order, const CString& price)
{
    CString text;
    text.Format(_T("%s %d %s %s %s %s"), OrderSideText(static_cast<TCHAR>(order.Side), false).GetString(),
                order.Qty, CString(order.Sym).GetString(), price.GetString(), CString(order.Dest).GetString(),
                CString(order.Acct).GetString());
    return text;
}

} // namespace

CString FormatOrderAlertText(CGlobal& global, const COrderMsg& order)
{
    if (OrderActionOf(order) != OrderAction::Cancel)
        return FormatAlertLine(order, FormatOrderMsgText(order));
    if (const COrderUpdateItem* cached = FindCancelledOrder(global, order))
        return FormatAlertLine(*cached, FormatOrderText(*cached));
    CString text;
    text.Format(_T("%d"), order.RecordId);
    return text;
}

// Writes only the outputs that apply to the price type and clears none. A market order sets price
// alone, so type and second keep whatever the caller put in them.
void CGlobal::GetOrderPriceTexts(const COrderMsg& order, CString& price, CString& type, CString& second)
{
    const bool serverStop = (order.OrderFlags & 0x4) != 0;
    switch (order.PriceType) {
    case PriceTypes::Mkt: price = LoadResString(2879); break;
    case PriceTypes::MktClo: price = LoadResString(3063); break;
    case PriceTypes::Pegged: price = LoadResString(2880); break;
    case PriceTypes::Mtl: price = LoadResString(3065); break;
    case PriceTypes::Clo: price = LoadResString(3064); break;
    case PriceTypes::LmtStp:
        price = DoubleToString(order.StpPrice, false);
        type = LoadResString(serverStop ? 2824 : 2823); // "S-STP", "STP"
        break;
    // The stop price goes first and the limit price into second: a stop at 10.25 with limit 10.5
    // gives price 10.25 and second 10.5.
    case PriceTypes::LmtStpLmt:
        price = DoubleToString(order.StpPrice, false);
        type = LoadResString(serverStop ? 2713 : 2712); // "S-STP LMT", "STP LMT"
        second = DoubleToString(order.LmtPrice, false);
        break;
    default:
        // A zero limit price is treated as no price, and price is left as it was.
        if (order.LmtPrice != 0)
            price = DoubleToString(order.LmtPrice, false);
        break;
    }
}
