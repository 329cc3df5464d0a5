#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

OrderAction OrderActionOf(const COrderMsg& order)
{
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
    return global.Cache.FindOrderByNumber(order.RecordId);
}

CString FormatOrderDialogLine(const COrderMsg& order, const CString& afterSymbol, std::initializer_list<CStringA> tail)
{
    CString text;
    text.Format(_T("%s %d %s%s%s"), OrderSideText(static_cast<TCHAR>(order.Side), false).GetString(), order.Qty,
                CString(order.Sym).GetString(), afterSymbol.GetString(), FormatOrderMsgText(order).GetString());
    for (const CStringA& field : tail) {
        text += _T(' ');
        text += CString(field);
    }
    return text;
}

namespace {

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
