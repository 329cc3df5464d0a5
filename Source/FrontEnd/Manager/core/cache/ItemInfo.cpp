// The risk item's recalculation: each position valued from its cached quote
// in the account's base currency, the account's totals and buying power, the
// marks the account list colours, and the three automatic loss controls.
#include "FrontEnd/Manager/core/cache/ItemInfo.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginCalculation.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// ------------------------------------------------------------ account limits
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

double GetAccountDayBuyingPower(const CAcctItem& acct)
{
    return IsLimitMode(acct) ? Lower(acct.DayBuyPowerLite, acct.DayBuyPower) : acct.DayBuyPower;
}

double GetAccountNightBuyingPower(const CAcctItem& acct)
{
    return IsLimitMode(acct) ? Lower(acct.NightBuyPowerLite, acct.NightBuyPower) : acct.NightBuyPower;
}

double PercentOfBaseValue(double value, double baseValue) { return baseValue > 0 ? value / baseValue * 100 : value; }

CLmpTier GetLmpTier(const CAcctItem& acct, double peak)
{
    if ((acct.Flags4 & 0x8000) != 0 && peak > acct.LmpThreshold3)
        return {3, acct.LmpPercent3, acct.LmpAction3};
    if ((acct.Flags4 & 0x4000) != 0 && peak > acct.LmpThreshold2)
        return {2, acct.LmpPercent2, acct.LmpAction2};
    if (peak > acct.LmpThreshold)
        return {1, acct.LmpPercent, acct.LmpAction};
    return {};
}

// ------------------------------------------------------------ the item
namespace {

// The figures a recalculation starts again from 0; buying power used,
// commissions, the peaks and the values last received are not among them.
constexpr int CItemInfo::*CountFields[] = {
    &CItemInfo::SharesBot,       &CItemInfo::SharesSld,       &CItemInfo::TotalQty,
    &CItemInfo::SharesSldLong,   &CItemInfo::SharesSldShort,  &CItemInfo::TotalAbsPosition,
    &CItemInfo::NetPosition,     &CItemInfo::TicketsBot,      &CItemInfo::TicketsSld,
    &CItemInfo::TicketsSldLong,  &CItemInfo::TicketsSldShort, &CItemInfo::TotalAbsOpening,
    &CItemInfo::LongShares,      &CItemInfo::ShortShares,
};
constexpr double CItemInfo::*MoneyFields[] = {
    &CItemInfo::DollarsBot,       &CItemInfo::DollarsSld,          &CItemInfo::DollarsSldLong,
    &CItemInfo::DollarsSldShort,  &CItemInfo::RealPl,              &CItemInfo::UnrealPl,
    &CItemInfo::TotalPl,          &CItemInfo::LongMarketValue,     &CItemInfo::ShortMarketValue,
    &CItemInfo::GrossMarketValue, &CItemInfo::AbsValueSumNc,       &CItemInfo::TotalExposure,
    &CItemInfo::NetMarketValue,   &CItemInfo::GrossToBalance,      &CItemInfo::AvgUnitGain,
    &CItemInfo::AvgPrice,         &CItemInfo::Balance,             &CItemInfo::BpUsage,
    &CItemInfo::DailyPl,          &CItemInfo::NetPl,               &CItemInfo::PosDelta,
    &CItemInfo::PosGamma,         &CItemInfo::PosTheta,            &CItemInfo::MarginReleaseSum,
    &CItemInfo::UnderlyingRisk,   &CItemInfo::UnderlyingRiskRatio, &CItemInfo::UnitCount,
    &CItemInfo::EquityPctOfGross, &CItemInfo::CurrentEquity,       &CItemInfo::EquityPctOfAbsValue,
    &CItemInfo::EquityAfterCommissions, &CItemInfo::Excess,        &CItemInfo::RealNc,
    &CItemInfo::UnrealNc,         &CItemInfo::TotalPlNc,           &CItemInfo::BpUsedNc,
    &CItemInfo::DailyPlNc,
};
// Not computed: -1.
constexpr double CItemInfo::*UnsetFields[] = {
    &CItemInfo::Available,        &CItemInfo::BpLeftAfterGross, &CItemInfo::DayBuyingPower,
    &CItemInfo::NightBuyingPower, &CItemInfo::FloatBuyingPower, &CItemInfo::EquityBuyingPower,
    &CItemInfo::BuyingPower,
};
constexpr double CItemInfo::*PeakFields[] = {
    &CItemInfo::MaxRealPl,         &CItemInfo::MaxTotalPl,         &CItemInfo::MaxDailyPl,
    &CItemInfo::MaxBpUsed,         &CItemInfo::ReportedMaxRealPl,  &CItemInfo::ReportedMaxTotalPl,
    &CItemInfo::ReportedMaxDailyPl, &CItemInfo::ReportedMaxBpUsed,
};

// A position's figures that a full pass works out afresh.
constexpr double CPositionItemEx::*DerivedFields[] = {
    &CPositionItemEx::Unreal,       &CPositionItemEx::UnrealNc,      &CPositionItemEx::TotalPl,
    &CPositionItemEx::TotalPlNc,    &CPositionItemEx::DailyPl,       &CPositionItemEx::DailyPlNc,
    &CPositionItemEx::MarketValue,  &CPositionItemEx::ValueNc,       &CPositionItemEx::Exposure,
    &CPositionItemEx::BpUsed,       &CPositionItemEx::BpUsedNc,      &CPositionItemEx::PosDelta,
    &CPositionItemEx::PosGamma,     &CPositionItemEx::PosTheta,      &CPositionItemEx::DeltaExposure,
    &CPositionItemEx::PositionUnits, &CPositionItemEx::PlPerShare,   &CPositionItemEx::Leverage,
    &CPositionItemEx::DeltaLeverage, &CPositionItemEx::RealNc,       &CPositionItemEx::NetPl,
    &CPositionItemEx::NetPlNc,      &CPositionItemEx::PositionValue,
};

constexpr double Tolerance = 1e-10;

bool IsOption(char instrument) { return instrument == 'O' || instrument == 'X'; }

// The account status an action sets: 'C' close and cancel only, 'D' and 'L'
// disabled; 0 for the others.
int ActionStatus(char action) { return action == 'C' ? 2 : (action == 'D' || action == 'L') ? 1 : 0; }

// The quote record's mark: the midpoint of its bid and ask.
double QuoteMark(const CQuoteInfo& quote) { return quote.Mid; }

// The bid for a long and the ask for a short position, when above 0.
double SidePrice(const CQuoteInfo& quote, const CPositionItemEx& position)
{
    const double price = position.Position > 0 ? quote.BidPrice : quote.AskPrice;
    return price > 0 ? price : 0;
}

CUnrealSettings SettingsOf(const CBaseCache& cache)
{
    return cache.Risk.UnrealSettings ? cache.Risk.UnrealSettings() : CUnrealSettings{};
}

bool InDaySession(const CBaseCache& cache) { return !cache.Risk.DaySession || cache.Risk.DaySession(); }

// The price of a position's unrealized P&L; `failed` when a computed price
// fell back to the position's close.
double UnrealPriceOf(const CBaseCache& cache, const CUnrealSettings& settings, const CQuoteInfo& quote,
                     const CPositionItemEx& position, bool halted, bool& failed)
{
    failed = false;
    if (halted)
        return position.LastPriceUsed > 0 ? position.LastPriceUsed : quote.ClosePrice;
    if (IsOption(position.Instrument)) {
        if (settings.UnrealOpt == 2 || (settings.UnrealOpt == 1 && quote.BidPrice > 0 && quote.AskPrice > 0))
            return QuoteMark(quote);
        return SidePrice(quote, position);
    }
    int setting = settings.UnrealPrice;
    double field = quote.ClosePrice;
    if (!InDaySession(cache)) {
        const bool morning = cache.Risk.MorningSession && cache.Risk.MorningSession();
        setting = morning ? settings.UnrealPrePost : settings.UnrealPost;
        if (!morning)
            field = qel::quote::PostMarketClose(quote);
    }
    double price = setting == 0 ? field : setting == 2 ? position.LastPriceUsed : 0;
    if (setting == 1 || price <= 0) {
        price = SidePrice(quote, position);
        if (price <= 0) {
            price = position.ClosePrice;
            failed = true;
        }
    }
    return price;
}

CString CancelReason(const CBaseCache& cache, bool quotesComplete)
{
    if (cache.NoQuote)
        return L"command line";
    if (!quotesComplete)
        return L"missing quotes";
    if (!cache.IsPositionListDone())
        return L"missing position records";
    return CString();
}

void Log(CBaseCache& cache, const CString& line)
{
    if (cache.LogLine)
        cache.LogLine(line);
}

CString Text(CBaseCache& cache, UINT id, const wchar_t* english)
{
    const CString text = cache.LoadText ? cache.LoadText(id) : CString();
    return text.IsEmpty() ? CString(english) : text;
}

CString Money(CBaseCache& cache, double value)
{
    if (cache.FormatMoney)
        return cache.FormatMoney(value);
    CString text;
    text.Format(L"%.2f", value);
    return text;
}

} // namespace

void CItemInfo::ClearFigures(bool keepCommissions)
{
    for (auto field : CountFields)
        this->*field = 0;
    for (auto field : MoneyFields)
        this->*field = 0;
    for (auto field : UnsetFields)
        this->*field = -1.0;
    if (!keepCommissions)
        Commissions = 0;
    m_weightedUnitGain = 0;
}

void CItemInfo::Reset()
{
    ClearFigures(false);
    BpUsed = 0;
    EstCommissions = 0;
    Activity = 0;
    Margin = Need = 0;
    for (auto field : PeakFields)
        this->*field = 0;
    ExpWarning = ExpCritical = PnlWarning = PnlCritical = BelowMinBalance = false;
    RearmAlerts();
    QuotesComplete = false;
    AhFlag = false;
    Positions.RemoveAll();
    TradeIds.RemoveAll();
    TradeIds.InitHashTable(127, FALSE);
}

void CItemInfo::SyncAccountFields()
{
    if (Account == nullptr)
        return;
    MaxRealPl = ReportedMaxRealPl = Account->MaxRealPl;
    MaxTotalPl = ReportedMaxTotalPl = Account->MaxTotalPl;
    MaxDailyPl = ReportedMaxDailyPl = Account->MaxDailyPl;
    MaxBpUsed = ReportedMaxBpUsed = Account->MaxBpUsed;
}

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

namespace {

// The futures root record of a symbol; null for none.
const CSymItem* FuturesRootOf(const CBaseCache& cache, const CPositionItemEx& position)
{
    CString root;
    if (position.Instrument != 'F' || !cache.FuturesRoot || !cache.FuturesRoot(CString(position.Sym), root))
        return nullptr;
    const auto it = cache.FuturesRoots.find(root);
    return it != cache.FuturesRoots.end() ? it->second.get() : nullptr;
}

// A futures account's contracts netted by root before they count as market
// value.
struct RootNet {
    int position = 0;
    double pointValue = 0;
    double rate = 1;
};

} // namespace

void CItemInfo::ValuePosition(CBaseCache& cache, CPositionItemEx& p, CQuoteRqstMsg& request, const CSymItem*& root,
                              double& rate)
{
    const CString key = CBaseCache::MakeSymbolKey(p.Sym, p.Instrument);
    CQuoteInfo* quote = nullptr;
    cache.m_mapQuoteInfo.Lookup(key, quote);
    rate = cache.GetFxRate(CString(p.Sym), p.Instrument, *Account, quote, &request, &QuotesComplete, CString());
    root = FuturesRootOf(cache, p);
    const CQuoteInfo* underlying = quote;
    if (IsOption(p.Instrument)) {
        underlying = nullptr;
        if (quote != nullptr) {
            CQuoteInfo* found = nullptr;
            if (cache.m_mapQuoteInfo.Lookup(CString(qel::quote::Underlying(*quote)), found))
                underlying = found;
        }
    }
    const CUnrealSettings settings = SettingsOf(cache);
    const bool option = IsOption(p.Instrument);

    for (auto field : DerivedFields)
        p.*field = 0;
    SharesBot += p.SharesBot;
    SharesSld += p.SharesSld;
    TotalQty += p.SharesBot + p.SharesSld;
    SharesSldLong += p.SharesSldLong;
    SharesSldShort += p.SharesSldShort;
    TotalAbsPosition += std::abs(p.Position);
    NetPosition += p.Position;
    TicketsBot += p.TicketsBot;
    TicketsSld += p.TicketsSld;
    TicketsSldLong += p.TicketsSldLong;
    TicketsSldShort += p.TicketsSldShort;
    TotalAbsOpening += std::abs(p.OpeningPosition);

    const double multiplier =
        (p.Instrument == 'F' || option) && quote != nullptr && quote->Multiplier > 0 ? quote->Multiplier : 1.0;
    for (const CPositionMoney& m : PositionMoneyFields())
        p.*m.base = p.*m.native * multiplier * rate;
    p.RealNc = p.NativeReal * multiplier;

    if (quote != nullptr) {
        const double last = quote->LastPrice;
        const bool inside =
            last >= quote->BidPrice - Tolerance && last <= quote->AskPrice + Tolerance;
        if (!settings.NoOutsideLast || inside)
            p.LastPriceUsed = last;
        if (p.ClosePrice <= 0 && quote->ClosePrice >= 0)
            p.ClosePrice = quote->ClosePrice;
    }
    bool halted = false;
    if (quote != nullptr) {
        const CMdxInfo* status = cache.FindMarketStatus(*quote);
        halted = status != nullptr && status->IsHalted();
    }

    if (p.PositionCost != 0) {
        if (p.Position > 0)
            LongShares += p.Position;
        else if (p.Position < 0)
            ShortShares -= p.Position;
    }

    bool failed = true;
    double price = quote != nullptr ? UnrealPriceOf(cache, settings, *quote, p, halted, failed) : 0;
    const bool priced =
        quote != nullptr && quote->QuoteUsable && !failed && (option || price * multiplier * rate > 0);
    if (priced) {
        p.UnrealPrice = price;
    } else {
        price = p.UnrealPrice;
        QuotesComplete = false;
        if (!cache.NoQuote) {
            CString line;
            line.Format(L"Missing quote for Unreal (%s,%s)", key.GetString(), Acct.GetString());
            Log(cache, line);
        }
    }
    const double unitValue = price * multiplier * rate;
    p.PositionValue = p.Position * unitValue;
    if (unitValue > 0 || option || settings.UnrealNoQuote) {
        p.Unreal = p.Position * unitValue + p.PositionCost;
        p.UnrealNc = p.Position * price * multiplier + p.NativePositionCost * multiplier;
    }

    // Position value, market value and exposure.
    double value = 0;
    if (p.Instrument == 'F')
        value = root != nullptr ? p.Position * root->PointValue * rate : 0;
    else if (option)
        value = p.Position * p.PosAvgPrice * multiplier * rate;
    else
        value = -p.PositionCost;
    p.MarketValue = value;
    p.ValueNc = rate != 0 ? value / rate : value;
    p.Exposure = std::fabs(value);
    if (p.Instrument != 'F') {
        if (p.Position > 0)
            LongMarketValue += value;
        else if (p.Position < 0)
            ShortMarketValue -= value;
    }
    double exposure = 0;
    if (p.Instrument == 'F')
        exposure = std::fabs(value);
    else if ((Account->Flags & 0x40000000) != 0)
        exposure = std::fabs(p.DayPositionCost);
    else if ((Account->Flags & 0x4000) != 0 && !IsMarginFlaggedEquityAccount(Account))
        exposure = p.MarginReq;
    p.BpUsed = exposure;
    p.BpUsedNc = rate != 0 ? exposure / rate : exposure;

    // Daily P&L against the reference close.
    double refClose = quote != nullptr ? quote->ClosePrice : 0;
    if (option && settings.OppDailyPnl == 1)
        refClose = p.ClosePrice;
    if ((price > 0 || option) && (refClose > 0 || p.OpeningPosition == 0)) {
        const double opening = p.OpeningPosition != 0 ? p.OpeningPosition * multiplier * refClose : 0;
        p.DailyPlNc = p.Position * multiplier * price - opening - p.NativeDollarsBot * multiplier +
                      p.NativeDollarsSld * multiplier;
        p.DailyPl = p.DailyPlNc * rate;
    }

    // Option sensitivities and units of equities and options.
    if (p.Instrument != 'F' && quote != nullptr) {
        p.PositionUnits = p.Position * multiplier * rate;
        p.PosDelta = p.PositionUnits * quote->Delta;
        p.PosGamma = p.PositionUnits * quote->Gamma;
        p.PosTheta = p.PositionUnits * quote->Theta;
        p.DeltaExposure = p.PosDelta * (underlying != nullptr ? underlying->LastPrice : 0);
    }
    p.TotalPl = p.Real + p.Unreal;
    p.TotalPlNc = p.RealNc + p.UnrealNc;
    p.NetPl = p.TotalPl + p.Fees;
    p.NetPlNc = p.TotalPlNc + (rate != 0 ? p.Fees / rate : p.Fees);
    p.PlPerShare = p.Position != 0 ? p.Unreal / std::abs(p.Position) : 0;

    RealPl += p.Real;
    RealNc += p.RealNc;
    UnrealPl += p.Unreal;
    UnrealNc += p.UnrealNc;
    DailyPl += p.DailyPl;
    DailyPlNc += p.DailyPlNc;
    NetPl += p.NetPl;
    DollarsBot += p.DollarsBot;
    DollarsSld += p.DollarsSld;
    DollarsSldLong += p.DollarsSldLong;
    DollarsSldShort += p.DollarsSldShort;
    TotalExposure += std::fabs(value);
    AbsValueSumNc += std::fabs(p.ValueNc);
    BpUsedNc += p.BpUsedNc;
    MarginReleaseSum += p.MarginRelease;
    PosDelta += p.PosDelta;
    PosGamma += p.PosGamma;
    PosTheta += p.PosTheta;
    UnderlyingRisk += p.DeltaExposure;
    UnitCount += p.PositionUnits;
    m_weightedUnitGain += p.PlPerShare * std::abs(p.Position);
}

void CItemInfo::AddPosition(CBaseCache& cache, const CPositionItemEx& p, const CSymItem* root, double rate,
                            bool withCommissions)
{
    CAcctItem* account = cache.FindAccount(CString(p.Acct));
    if (account == nullptr)
        return;
    if (Account == nullptr)
        Account = account;
    SharesBot += p.SharesBot;
    SharesSld += p.SharesSld;
    TotalQty += p.SharesBot + p.SharesSld;
    SharesSldLong += p.SharesSldLong;
    SharesSldShort += p.SharesSldShort;
    TicketsBot += p.TicketsBot;
    TicketsSld += p.TicketsSld;
    TicketsSldLong += p.TicketsSldLong;
    TicketsSldShort += p.TicketsSldShort;
    TotalAbsPosition += std::abs(p.Position);
    NetPosition += p.Position;
    TotalAbsOpening += std::abs(p.OpeningPosition);
    DollarsBot += p.DollarsBot;
    DollarsSld += p.DollarsSld;
    DollarsSldLong += p.DollarsSldLong;
    DollarsSldShort += p.DollarsSldShort;
    RealPl += p.Real;
    RealNc += p.RealNc;
    UnrealPl += p.Unreal;
    UnrealNc += p.UnrealNc;
    DailyPl += p.DailyPl;
    DailyPlNc += p.DailyPlNc;
    NetPl += p.NetPl;
    PosDelta += p.PosDelta;
    PosGamma += p.PosGamma;
    PosTheta += p.PosTheta;
    UnderlyingRisk += p.DeltaExposure;
    UnitCount += p.PositionUnits;
    TotalExposure += std::fabs(p.MarketValue);
    AbsValueSumNc += std::fabs(p.ValueNc);
    if (p.PositionCost != 0) {
        double value = 0;
        if (p.Instrument == 'E')
            value = -p.PositionCost;
        else if (root != nullptr)
            value = p.Position * root->PointValue * rate;
        if (p.Position > 0) {
            LongShares += p.Position;
            LongMarketValue += value;
        } else if (p.Position < 0) {
            ShortShares -= p.Position;
            ShortMarketValue -= value;
        }
        m_weightedUnitGain += p.PlPerShare * std::abs(p.Position);
    }
    CAcctItem* own = Account;
    Account = account;
    UpdateSummary(cache, withCommissions);
    Account = own;
}

void CItemInfo::UpdateSummary(CBaseCache& cache, bool withCommissions)
{
    const CAcctItem& a = *Account;
    TotalPlNc = RealNc + UnrealNc;
    TotalPl = RealPl + UnrealPl;
    GrossMarketValue = LongMarketValue + ShortMarketValue;
    NetMarketValue = LongMarketValue - ShortMarketValue;
    Balance = TotalPl + GetAccountBaseValue(a);
    AvgPrice = TotalAbsPosition != 0 ? GrossMarketValue / TotalAbsPosition : 0;
    AvgUnitGain = TotalAbsPosition != 0 ? m_weightedUnitGain / TotalAbsPosition : 0;
    CurrentEquity = a.Equity + DailyPl;
    EquityPctOfGross = GrossMarketValue != 0 ? CurrentEquity / GrossMarketValue * 100 : 0;
    EquityPctOfAbsValue = TotalExposure != 0 ? std::min(100.0, CurrentEquity / TotalExposure * 100) : 100;
    if (withCommissions)
        Commissions = EstimateCommissions(cache);
    EquityAfterCommissions = CurrentEquity - Commissions;
    Excess = GrossMarketValue - 2 * EquityAfterCommissions;
}

void CItemInfo::UpdateBuyingPower(CBaseCache& cache)
{
    const CAcctItem& a = *Account;
    const bool day = InDaySession(cache);
    double buyingPower = 0;
    if (a.Instrument == 'F') {
        if ((a.Flags & 0x4000) == 0)
            return;
        DayBuyingPower = a.ExposureLmt + ((a.Flags & 0x10000) != 0 ? RealPl : 0) +
                         ((a.Flags & 0x20000) != 0 ? UnrealPl : 0);
        NightBuyingPower = DayBuyingPower;
        buyingPower = DayBuyingPower;
    } else {
        double adjustment = 0;
        if ((a.Flags & 0x10000) != 0 && !(RealPl > 0 && (a.Flags4 & 0x40) != 0))
            adjustment += RealPl;
        if ((a.Flags & 0x20000) != 0 && !(UnrealPl > 0 && (a.Flags4 & 0x80) != 0))
            adjustment += UnrealPl;
        if ((a.Flags & 0x40000000) != 0) {
            DayBuyingPower = (a.DayMulti > 0 ? a.DayMulti : 1) * adjustment + GetAccountDayBuyingPower(a);
            NightBuyingPower = (a.NightMulti > 0 ? a.NightMulti : 1) * adjustment + GetAccountNightBuyingPower(a);
            if ((a.Flags3 & 0x100) != 0)
                FloatBuyingPower = (day ? a.DayFloatBp : a.NightFloatBp) + adjustment;
            buyingPower = day ? DayBuyingPower : NightBuyingPower;
        } else if ((a.Flags & 0x4000) != 0) {
            EquityBuyingPower =
                GetAccountBaseValue(a) + adjustment + ((a.Flags3 & 0x40) != 0 ? MarginReleaseSum : 0);
            buyingPower = EquityBuyingPower;
        } else {
            return;
        }
    }
    BuyingPower = buyingPower;
    Available = std::max(0.0, buyingPower - BpUsed);
    BpLeftAfterGross = std::max(0.0, buyingPower - GrossMarketValue);
    if (BpUsed >= buyingPower)
        BpUsage = 1;
    else
        BpUsage = buyingPower != 0 ? BpUsed / buyingPower : 0;
}

void CItemInfo::RecalcUnrealized(CBaseCache& cache, bool full, bool aggregate, bool, bool skipMargin,
                                 bool withCommissions)
{
    QuotesComplete = true;
    ClearFigures(!withCommissions);
    if (Account == nullptr)
        Account = cache.FindAccount(Acct);
    if (Account == nullptr && full)
        return;
    const bool marginModel = IsMarginFlaggedEquityAccount(Account);
    const bool takesMargin = marginModel && full && !skipMargin;
    if (!marginModel)
        BpUsed = 0;

    CQuoteRqstMsg request;
    std::map<CString, RootNet> roots;
    for (POSITION at = Positions.GetHeadPosition(); at != nullptr;) {
        CPositionItemEx* position = Positions.GetNext(at);
        if (position == nullptr)
            continue;
        const CSymItem* root = nullptr;
        double rate = 1;
        if (!full) {
            CAcctItem* account = Account != nullptr ? Account : cache.FindAccount(CString(position->Acct));
            root = FuturesRootOf(cache, *position);
            if (account != nullptr)
                rate = cache.GetFxRate(CString(position->Sym), position->Instrument, *account, nullptr, nullptr,
                                       nullptr, CString());
            AddPosition(cache, *position, root, rate, withCommissions);
            continue;
        }
        ValuePosition(cache, *position, request, root, rate);
        if (!marginModel)
            BpUsed += position->BpUsed;
        if (position->Instrument == 'F' && position->PositionCost != 0 && root != nullptr) {
            RootNet& net = roots[CString(root->Sym)];
            net.position += position->Position;
            net.pointValue = root->PointValue;
            net.rate = rate;
        }
        if (!aggregate)
            continue;
        cache.m_dTotalAbsExposure += std::fabs(position->MarketValue);
        CString key(position->Sym);
        key += L'-';
        key += static_cast<wchar_t>(position->Instrument);
        CItemInfo* symbolItem = nullptr;
        if (!cache.m_mapSymbolItemInfo.Lookup(key, symbolItem) || symbolItem == nullptr) {
            symbolItem = new CItemInfo;
            cache.m_mapSymbolItemInfo.SetAt(key, symbolItem);
        }
        symbolItem->Positions.AddTail(position);
        symbolItem->AddPosition(cache, *position, root, rate, withCommissions);
    }

    // Each missing rate's pair once until the next pass over all accounts.
    CQuoteRqstMsg missing;
    for (const CStringA& entry : request.Syms) {
        const int at = entry.Find('@');
        const CStringA symbol = at >= 0 ? entry.Left(at) : entry;
        CString requested;
        if (cache.m_mapMissingQuoteRqst.Lookup(CString(symbol), requested))
            continue;
        cache.m_mapMissingQuoteRqst.SetAt(CString(symbol), L"");
        missing.AddSym(symbol, at >= 0 ? entry.Mid(at + 1) : CStringA("*"));
    }
    if (!missing.Syms.empty() && cache.RequestMainQuotes) {
        missing.Level = 1;
        missing.Registering = true;
        missing.SnapQuote = true;
        cache.RequestMainQuotes(missing);
    }
    if (!full)
        return;

    if (Account->Instrument == 'F') {
        for (const auto& [name, net] : roots) {
            const double value = net.position * net.pointValue * net.rate;
            if (value > 0)
                LongMarketValue += value;
            else
                ShortMarketValue -= value;
        }
    }
    if (takesMargin)
        BpUsed = CalcAccountTotalMargin(cache, cache.OrderCheckState, this);
    UpdateSummary(cache, withCommissions);
    MaxBpUsed = std::max(MaxBpUsed, BpUsed);
    UpdateBuyingPower(cache);

    UpdateBalanceRatios();
    UpdateExposureLevel(cache.RiskLevels);
    CheckMaxLoss(cache);
    CheckMinBalance(cache);
    CheckLossFromMaxProfit(cache);
}

void CItemInfo::UpdateBalanceRatios()
{
    if (std::fabs(Balance) <= Tolerance)
        return;
    GrossToBalance = GrossMarketValue / Balance;
    UnderlyingRiskRatio = UnderlyingRisk / Balance;
    for (POSITION at = Positions.GetHeadPosition(); at != nullptr;) {
        if (CPositionItemEx* position = Positions.GetNext(at)) {
            position->Leverage = std::fabs(position->MarketValue) / Balance;
            position->DeltaLeverage = std::fabs(position->DeltaExposure) / Balance;
        }
    }
}

// ------------------------------------------------------------ risk marks
void CItemInfo::UpdateExposureLevel(const CRiskLevels& levels)
{
    ExpWarning = ExpCritical = false;
    if (Account == nullptr)
        return;
    const int flags = Account->Flags;
    const bool measured = Account->Instrument == 'F' ? (flags & 0x4000) != 0 : (flags & (0x40000000 | 0x4000)) != 0;
    if (!measured)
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
    if (IsAccountMaxLossPct(*Account))
        total = PercentOfBaseValue(total, GetAccountBaseValue(*Account));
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

// ------------------------------------------------------------ loss controls
namespace {

// A breach's message (action 'M', once while its flag is armed) or action:
// nothing more when the action's status already holds, unless `clearMark`
// asks the server to clear the account's re-enable mark.
struct Breach {
    CBaseCache& cache;
    CItemInfo& item;
    CAcctItem& account;
    int kind;
    int tier;
    char action;

    void Act(unsigned char& armed, UINT captionId, const wchar_t* caption, const CString& text, bool clearMark) const
    {
        if (account.AcctStatus == 1 || action == 'N')
            return;
        if (action == 'M') {
            if (armed == 0)
                return;
            armed = 0;
            if (cache.Risk.ShowExecutionReport)
                cache.Risk.ShowExecutionReport(Text(cache, captionId, caption), text);
            return;
        }
        if (ActionStatus(action) == account.AcctStatus) {
            if (clearMark && cache.Risk.ClearPnlEnableFlag)
                cache.Risk.ClearPnlEnableFlag(item, account, kind == 1 ? L"Min Balance" : L"Loss From Max Profit");
            return;
        }
        if (cache.Risk.CheckAccountLossLimits)
            cache.Risk.CheckAccountLossLimits(item, account, kind, tier);
    }
};

bool Cancelled(CBaseCache& cache, const CAcctItem& account, bool quotesComplete, const wchar_t* control)
{
    const CString reason = CancelReason(cache, quotesComplete);
    if (reason.IsEmpty())
        return false;
    CString line;
    line.Format(L"%s check cancelled(%hs): %s", control, account.Acct.GetString(), reason.GetString());
    Log(cache, line);
    return true;
}

} // namespace

void CItemInfo::CheckMaxLoss(CBaseCache& cache)
{
    PnlWarning = PnlCritical = false;
    if (Account == nullptr || (Account->Flags & 0x40000) == 0)
        return;
    CAcctItem& a = *Account;
    if (!Cancelled(cache, a, QuotesComplete, L"Max Loss")) {
        const bool percent = IsAccountMaxLossPct(a);
        const double base = GetAccountBaseValue(a);
        double measured = (a.Flags4 & 0x400) != 0 ? DailyPl : (a.Flags & 0x80000) != 0 ? TotalPl : RealPl;
        if (percent)
            measured = PercentOfBaseValue(measured, base);
        if (measured < -GetAccountMaxLoss(a)) {
            const CString money = Money(cache, measured);
            CString text;
            text.Format(Text(cache, 3319,
                             L"The maximimum loss for account %s has been exceeded.\n\nCurrent value: %s\n\n"),
                        CString(a.Acct).GetString(), (percent ? money + L"%" : L"$" + money).GetString());
            Breach{cache, *this, a, 0, 0, a.MaxLossAction}.Act(AlertArmed[MaxLossAlert], 3309,
                                                              L"Maximum Loss Exceeded", text, false);
        } else if ((a.Flags4 & 0x3000) == 0x3000 && a.AcctStatus == 2 && !IsLimitMode(a)) {
            double reenable = a.MaxLossEnable;
            if ((a.Flags3 & 0x400) != 0)
                reenable = PercentOfBaseValue(reenable, base);
            if (measured >= -reenable && cache.Risk.ChangeAccountStatus)
                cache.Risk.ChangeAccountStatus(*this, a, 0, L"Max Loss Re-enable");
        }
    }
    UpdateLossLevel(cache.RiskLevels);
}

void CItemInfo::CheckMinBalance(CBaseCache& cache)
{
    BelowMinBalance = false;
    if (Account == nullptr || (Account->Flags & 0x800000) == 0)
        return;
    CAcctItem& a = *Account;
    if (!Cancelled(cache, a, QuotesComplete, L"Min Balance")) {
        const double value = Balance - ((a.Flags & 0x1000000) != 0 ? 0 : UnrealPl);
        if (a.MinBal > value) {
            CString text;
            text.Format(Text(cache, 3323,
                             L"The balance for account %s has fallen below the minimum.\n\nCurrent value: %s\n\n"),
                        CString(a.Acct).GetString(), (L"$" + Money(cache, value)).GetString());
            Breach{cache, *this, a, 1, 0, a.MinBalAction}.Act(AlertArmed[MinBalanceAlert], 3311,
                                                             L"Minimum Balance Violation", text, true);
        }
    }
    UpdateBalanceMark();
}

void CItemInfo::CheckLossFromMaxProfit(CBaseCache& cache)
{
    if (Account == nullptr)
        return;
    CAcctItem& a = *Account;
    const bool enabled = (a.Flags2 & 0x80000) != 0;
    // Figures that cannot be trusted raise no peak either.
    if (!CancelReason(cache, QuotesComplete).IsEmpty()) {
        if (enabled)
            Cancelled(cache, a, QuotesComplete, L"Loss from Max Profit");
        return;
    }
    MaxRealPl = std::max(MaxRealPl, RealPl);
    MaxTotalPl = std::max(MaxTotalPl, TotalPl);
    MaxDailyPl = std::max(MaxDailyPl, DailyPl);
    const bool daily = (a.Flags4 & 0x800) != 0;
    const bool total = (a.Flags2 & 0x100000) != 0;
    const double peak = daily ? MaxDailyPl : total ? MaxTotalPl : MaxRealPl;
    if (!enabled || peak <= 0)
        return;
    const CLmpTier tier = GetLmpTier(a, peak);
    if (tier.Tier == 0 || tier.Percent <= 0)
        return;
    const double current = daily ? DailyPl : total ? TotalPl : RealPl;
    const double loss = LossFromPeakPct(peak, current);
    if (loss <= tier.Percent)
        return;
    CString text;
    text.Format(Text(cache, 3327,
                     L"The loss from max profit for account %s has been exceeded.\n\nCurrent value: %.2lf%%\n\n"),
                CString(a.Acct).GetString(), loss);
    Breach{cache, *this, a, 2, tier.Tier, tier.Action}.Act(AlertArmed[LmpTier1Alert + tier.Tier - 1], 3313,
                                                          L"Loss From Max Profit Exceeded", text, true);
}
