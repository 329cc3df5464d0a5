// What the global object gives the cache's position closing orders: the
// percentage of a quantity, the default prices and the checked send.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {
bool IsBuy(char side) { return side == 'B' || side == 'C' || side == 'M'; }
} // namespace

void CGlobal::ConnectPositionOrderHooks()
{
    Cache.PositionOrders.PercentOfQuantity = [this](int qty, int percent) { return CalcPercentQty(qty, percent); };
    Cache.PositionOrders.DefaultPrice = [this](COrderMsg& order, const CQuoteInfo* quote) {
        PriceOrderByDefaults(order, quote);
    };
    // The order windows' own check, with its prompts over the window; the
    // text it answers is not needed here. Each closing order is margined by
    // itself first.
    Cache.PositionOrders.CheckAndSend = [this](COrderMsg& order, CBaseFrame* window, const CQuoteInfo* quote) {
        if (MarginOrderByItself)
            MarginOrderByItself(order);
        Services.CheckOrderBeforeSend(&order, window, quote);
    };
}

int CGlobal::PercentOfQuantity(int qty, int percent) const
{
    // The same round-lot option as the half quantity of the order-entry keys.
    return CBaseCache::PercentOfQty(qty, percent, Settings.RoundUp);
}

int CGlobal::CalcPercentQty(int qty, int percent) const
{
    return CBaseCache::PercentOfQty(qty, percent, Settings.RoundUp);
}

void CGlobal::PriceOrderByDefaults(COrderMsg& order, const CQuoteInfo* quote)
{
    const CSettings& s = Settings;
    const bool buy = IsBuy(order.Side);
    CString keyword;
    double increment = 0;
    int stop = 0;
    if (order.Instrument == 'O') {
        if (s.OoePriceDef == 0)
            return;
        keyword = buy ? s.OoeBuyPrice : s.OoeSellPrice;
        increment = buy ? s.OoeBuyInc : s.OoeSellInc;
        stop = buy ? s.OoeBuyStp : s.OoeSellStp;
    } else {
        if (!s.PriceDef)
            return;
        const bool opened = quote != nullptr && quote->OpenPrice != 0;
        keyword = buy ? (opened ? s.BuyPrice : s.BuyPricePre) : (opened ? s.SellPrice : s.SellPricePre);
        increment = buy ? (opened ? s.BuyInc : s.BuyIncPre) : (opened ? s.SellInc : s.SellIncPre);
        stop = buy ? (opened ? s.BuyStp : s.BuyStpPre) : (opened ? s.SellStp : s.SellStpPre);
    }
    if (SetOrderPriceFromText)
        SetOrderPriceFromText(order, PriceAndIncToStr(keyword, increment), StopTypeText(stop), 0.0, quote);
}

CString CGlobal::StopTypeText(int stopType)
{
    // Stop types 1 "STP", 2 "S-STP", 3 "STP LMT", 4 "S-STP LMT", 5 "T-STP";
    // any other: no stop.
    constexpr UINT ids[] = {SettingsIds::Stp, SettingsIds::SStp, SettingsIds::StpLmt, SettingsIds::SStpLmt,
                            SettingsIds::TStp};
    if (stopType < 1 || stopType > 5)
        return CString();
    return LoadResString(ids[stopType - 1]);
}
