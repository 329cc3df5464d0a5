/*
 * Tests an order's fields one at a time and stops at the first that fails, whose reason Refuse
 * stores for the caller while its false becomes the check's own result.
 */
#include "FrontEnd/Manager/trading/OrderCheck.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {
bool NeedsLimitPrice(int type)
{
    switch (type) {
    case PriceTypes::Lmt:
    case PriceTypes::LmtClo:
    case PriceTypes::LmtStpLmt:
    case PriceTypes::LmtOb:
    case PriceTypes::LmtWow:
        return true;
    default:
        return false;
    }
}

bool NeedsStopPrice(int type)
{
    // LmtStpLmt is in both helpers, so such an order needs a limit price and a stop price.
    return type == PriceTypes::LmtStp || type == PriceTypes::LmtStpLmt;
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
    if (error != nullptr)
        error->Empty();
    // Trimmed copies are tested, so an account of blanks counts as none while the order itself
    // keeps its text.
    CStringA account = order.Acct;
    CStringA symbol = order.Sym;
    if (account.Trim().IsEmpty())
        return Refuse(error, _T("The order has no account."));
    // A cancel names its order by record id and needs nothing else.
    if (order.IsReason(MsgReasons::Cancel))
        return true;
    if (symbol.Trim().IsEmpty())
        return Refuse(error, _T("The order has no symbol."));
    if (order.Side == 0 || order.Side == ' ')
        return Refuse(error, _T("The order has no side."));
    if (order.Qty <= 0)
        return Refuse(error, _T("The order's quantity must be above 0."));
    // NaN fails these tests too.
    if (NeedsLimitPrice(order.PriceType) && !(order.LmtPrice > 0))
        return Refuse(error, _T("The order's limit price must be above 0."));
    if (NeedsStopPrice(order.PriceType) && !(order.StpPrice > 0))
        return Refuse(error, _T("The order's stop price must be above 0."));
    return true;
}
