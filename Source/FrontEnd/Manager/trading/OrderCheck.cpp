#include "FrontEnd/Manager/trading/OrderCheck.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {

// The price types that carry a limit or a stop price.
bool IsPricedType(int priceType)
{
    return priceType != 0 && priceType != 1; // 1: market
}

bool Refuse(CString* error, LPCTSTR reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

} // namespace

bool CheckOrder(const COrderMsg& order, CString* error)
{
    // A cancel names its order by record id and carries nothing else.
    if (order.IsReason(MsgReasons::Cancel))
        return !order.Acct.IsEmpty() || Refuse(error, _T("No account."));
    if (order.Acct.IsEmpty())
        return Refuse(error, _T("No account."));
    if (order.Sym.IsEmpty())
        return Refuse(error, _T("No symbol."));
    if (order.Side == 0)
        return Refuse(error, _T("No side."));
    if (order.Qty <= 0)
        return Refuse(error, _T("The quantity must be above 0."));
    if (IsPricedType(order.PriceType) && order.LmtPrice <= 0 && order.StpPrice <= 0)
        return Refuse(error, _T("No price."));
    return true;
}
