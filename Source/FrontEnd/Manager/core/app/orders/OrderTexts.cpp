#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Messages/OrderMsgs.h"

CString FormatOrderActionName(const COrderMsg& order)
{
    if (order.IsReason(MsgReasons::Create))
        return _T("Order");
    if (order.IsReason(MsgReasons::Replace))
        return _T("Replace");
    if (order.IsReason(MsgReasons::Cancel))
        return _T("Cancel");
    return CString(order.GetReasonString());
}

CString FormatOrderAlertText(CGlobal&, const COrderMsg& order)
{
    return CString(const_cast<COrderMsg&>(order).FormatLog(false));
}
