#include "FrontEnd/Manager/trading/AccountLimits.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {
bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

double UnitPrice(const COrderMsg& order, const CQuoteInfo* quote)
{
    switch (order.PriceType) {
    case PriceTypes::Lmt:
    case PriceTypes::LmtClo:
    case PriceTypes::LmtStpLmt:
    case PriceTypes::LmtOb:
    case PriceTypes::LmtWow:
        if (order.LmtPrice > 0)
            return order.LmtPrice;
        break;
    case PriceTypes::LmtStp:
        if (order.StpPrice > 0)
            return order.StpPrice;
        break;
    default:
        break;
    }
    if (quote == nullptr)
        return 0;
    const double side = IsBuySide(order.Side) ? quote->AskPrice : quote->BidPrice;
    return side > 0 ? side : quote->LastPrice;
}
} // namespace

bool CalcOrderValue(CGlobal& global, COrderMsg& order, const CQuoteInfo* quote, int quantity)
{
    if (quantity < 1)
        quantity = order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
    const double unit = UnitPrice(order, quote);
    const bool priced = unit > 0;
    if (priced)
        order.ApproxPrice = unit * quantity;
    if ((order.Instrument == 'F' || order.Instrument == 'O') && quote != nullptr && quote->Multiplier > 0)
        order.ApproxPrice *= quote->Multiplier;
    order.ApproxPrice *= global.GetSymbolFxRate(CString(order.Sym), order.Instrument, CString(order.Acct),
                                                const_cast<CQuoteInfo*>(quote), CString(order.Currency));
    return priced;
}

bool CheckAccountLimits(CGlobal&, COrderCheckState&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, bool, int)
{
    return true;
}
