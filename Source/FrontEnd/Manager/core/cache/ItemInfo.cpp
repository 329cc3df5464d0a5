// The cache side of a risk item's valuation: market values from the cached
// quotes, the cache's total exposure, the per-symbol items and the quotes
// missing for open orders. The pre-trade checks add profit and loss, buying
// power and option values.
#include "FrontEnd/Manager/core/cache/ItemInfo.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cmath>

double GetAccountBaseValue(const CAcctItem& account)
{
    if ((account.Flags3 & 0x8000000) != 0)
        return account.MaintExcess;
    if ((account.Flags3 & 0x20000000) != 0)
        return account.Equity;
    return account.NetLiq;
}

bool IsMarginFlaggedEquityAccount(const CAcctItem* account)
{
    return account != nullptr && account->Instrument == 'E' && (account->Flags & 0x4000) != 0 &&
           (account->Flags4 & 0x200) != 0;
}

namespace {
bool IsLimitMode(const CAcctItem& acct) { return (acct.Flags3 & 0x4000) != 0; }
double Lower(double first, double second) { return first < second ? first : second; }
} // namespace

bool IsAccountMaxLossPct(const CAcctItem& acct) { return (acct.Flags3 & (IsLimitMode(acct) ? 0x2000 : 0x400)) != 0; }

double GetAccountMaxLoss(const CAcctItem& acct)
{
    if (IsLimitMode(acct)) {
        if ((acct.Flags3 & 0x2000) != 0)
            return Lower(acct.MaxLossPctLite, acct.MaxLossPct);
        return Lower(acct.MaxLossLite, acct.MaxLoss);
    }
    return (acct.Flags3 & 0x400) != 0 ? acct.MaxLossPct : acct.MaxLoss;
}

void CItemInfo::Reset()
{
    TotalQty = 0;
    MarketValue = 0;
    TotalExposure = 0;
    PosDelta = 0;
    PosGamma = 0;
    PosTheta = 0;
}

namespace {

bool HasPrice(const CQuoteInfo* quote) { return quote != nullptr && quote->QuoteUsable && quote->LastPrice > 0; }

} // namespace

void CBaseCache::RequestMissingOrderQuote(const COrderUpdateItem& order)
{
    const CString key = MakeSymbolKey(order.Sym, order.Instrument);
    CQuoteInfo* quote = nullptr;
    CString requested;
    if (m_mapQuoteInfo.Lookup(key, quote) || m_mapMissingQuoteRqst.Lookup(key, requested))
        return;
    m_mapMissingQuoteRqst.SetAt(key, L"");
    if (!RequestMainQuotes)
        return;
    CQuoteRqstMsg request;
    request.AddSym(order.Sym, "*");
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    RequestMainQuotes(request);
}

void CItemInfo::RecalcUnrealized(CBaseCache& cache, bool orders, bool totals, bool, bool skipOrders, bool)
{
    Reset();
    QuotesComplete = true;
    for (POSITION pos = Positions.GetHeadPosition(); pos != nullptr;) {
        CPositionItemEx* position = Positions.GetNext(pos);
        if (position == nullptr)
            continue;
        CQuoteInfo* quote = nullptr;
        cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(position->Sym, position->Instrument), quote);
        const double multiplier = quote != nullptr && quote->Multiplier > 0 ? quote->Multiplier : 1.0;
        const bool priced = HasPrice(quote);
        if (!priced)
            QuotesComplete = false;
        const double price = priced ? quote->LastPrice : position->ClosePrice;
        position->LastPriceUsed = price;
        position->MarketValue = position->Position * price * multiplier;
        position->Exposure = std::fabs(position->MarketValue);
        TotalQty += position->Position;
        MarketValue += position->MarketValue;
        TotalExposure += position->Exposure;
        if (!totals)
            continue;
        cache.m_dTotalAbsExposure += position->Exposure;
        CString key(position->Sym);
        key += L'-';
        key += static_cast<wchar_t>(position->Instrument);
        CItemInfo* symbolItem = nullptr;
        if (!cache.m_mapSymbolItemInfo.Lookup(key, symbolItem) || symbolItem == nullptr) {
            symbolItem = new CItemInfo;
            cache.m_mapSymbolItemInfo.SetAt(key, symbolItem);
        }
        symbolItem->Positions.AddTail(position);
        symbolItem->TotalQty += position->Position;
        symbolItem->MarketValue += position->MarketValue;
        symbolItem->TotalExposure += position->Exposure;
    }
    if (Account != nullptr)
        UpdateRiskMarks(cache.RiskLevels);
    if (!orders || skipOrders)
        return;
    const CStringA account(Acct);
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        CBaseCache::CStringMap<COrderUpdateItem>* open = cache.GetOpenOrderMap(instrument);
        for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            open->GetNextAssoc(pos, key, order);
            if (order != nullptr && order->Acct == account)
                cache.RequestMissingOrderQuote(*order);
        }
    }
}

// ------------------------------------------------------------ risk marks
void CItemInfo::UpdateExposureLevel(const CRiskLevels& levels)
{
    ExpWarning = ExpCritical = false;
    if (Account == nullptr || (Account->Flags & (0x40000000 | 0x4000)) == 0)
        return;
    // Whole percentages, kept as doubles: a tiny buying power gives a
    // level past any int.
    const double level = BuyingPower > 0 ? std::trunc(BpUsed / BuyingPower * 100) : 0;
    if (level >= levels.ExpCriticalLevel)
        ExpCritical = true;
    else if (level >= levels.ExpWarningLevel)
        ExpWarning = true;
}

void CItemInfo::UpdateLossLevel(const CRiskLevels& levels)
{
    PnlWarning = PnlCritical = false;
    if (Account == nullptr || (Account->Flags & 0x40000) == 0)
        return;
    double total = TotalPl;
    const double base = GetAccountBaseValue(*Account);
    if (IsAccountMaxLossPct(*Account) && base > 0)
        total = total / base * 100;
    const double maxLoss = GetAccountMaxLoss(*Account);
    const double level = total < 0 && maxLoss > 0 ? std::trunc(-total / maxLoss * 100) : 0;
    if (level >= levels.PnlCriticalLevel)
        PnlCritical = true;
    else if (level >= levels.PnlWarningLevel)
        PnlWarning = true;
}

void CItemInfo::UpdateBalanceMark()
{
    BelowMinBalance = Account != nullptr && (Account->Flags & 0x800000) != 0 && Account->MinBal > Balance;
}
