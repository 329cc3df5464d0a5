// A risk item: one account's positions, profit and loss and limits (or, for
// the group, symbol and underlying items, a view over other accounts'
// positions): the totals over its positions, its buying power, the marks
// the account list colours and the account's three automatic loss controls.
//
// Ownership of positions: a position has exactly one owner, the risk item of
// its account (the cache's per-account map), whose destructor deletes the
// positions its list still holds. Group, symbol and underlying items only
// point to them; their owners empty the list before deleting such an item.
#pragma once

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

#include <functional>

class CAcctItem;
class CBaseCache;
class CItemInfo;
class CQuoteInfo;
class CQuoteRqstMsg;
class CSymItem;
class CTradeUpdateItem;

// The account's base value: MaintExcess (Flags3 0x8000000), else Equity
// (0x20000000), else NetLiq.
double GetAccountBaseValue(const CAcctItem& account);
// A strategy-margined account: an equity account with Flags 0x4000 and
// Flags4 0x200; false for none.
bool IsMarginFlaggedEquityAccount(const CAcctItem* account);
// The maximum loss in force: MaxLoss, or MaxLossPct when the account's
// percent bit is set (Flags3 0x400; in limit mode, Flags3 0x4000, the bit
// 0x2000 and the lower of each value and its lite one).
bool IsAccountMaxLossPct(const CAcctItem& acct);
double GetAccountMaxLoss(const CAcctItem& acct);
// The account's day and night buying power; in lite mode the lower of each
// and its lite value.
double GetAccountDayBuyingPower(const CAcctItem& acct);
double GetAccountNightBuyingPower(const CAcctItem& acct);
// A money figure in percent of the base value; unchanged when the base value
// is not above 0.
double PercentOfBaseValue(double value, double baseValue);
// The Loss From Max Profit tier of a peak (1 to 3; 0 for none: a peak at a
// threshold stays in the tier below) with its percent and action.
struct CLmpTier {
    int Tier = 0;
    int Percent = 0;
    char Action = 0;
};
CLmpTier GetLmpTier(const CAcctItem& acct, double peak);
// The loss from the peak in percent of the peak (peak above 0).
inline double LossFromPeakPct(double peak, double current) { return (peak - current) / peak * 100; }

// The main account view's levels of the warning and critical marks, whole
// percentages.
struct CRiskLevels {
    int ExpWarningLevel = 75;
    int ExpCriticalLevel = 95;
    int PnlWarningLevel = 75;
    int PnlCriticalLevel = 95;
};

// The General settings that price a position's unrealized and daily P&L.
struct CUnrealSettings {
    int UnrealPrice = 2;   // day session: 0 the close, 1 bid/ask, 2 the mark
    int UnrealPrePost = 2; // outside it before noon
    int UnrealPost = 2;    // outside it after noon, with the post-market close
    int UnrealOpt = 1;     // options: 2 the mark, 1 the mark with both sides, else bid/ask
    int OppDailyPnl = 0;   // options' reference close: 0 the quote's, 1 the position's
    bool UnrealNoQuote = false;
    bool NoOutsideLast = false;
};

// What the risk items reach of the program through the cache; the global
// object fills them. An empty hook answers the default or does nothing.
struct CRiskHooks {
    std::function<CUnrealSettings()> UnrealSettings;
    std::function<bool()> DaySession;     // empty: the day session
    std::function<bool()> MorningSession; // outside the day session, before noon
    // The account loss alert (the modeless report window, kind 170).
    std::function<void(const CString& caption, const CString& text)> ShowExecutionReport;
    // The loss action of a breached control: kind 0 Max Loss, 1 Min Balance,
    // 2 Loss From Max Profit with its tier.
    std::function<void(CItemInfo& item, CAcctItem& account, int kind, int tier)> CheckAccountLossLimits;
    // A status change with the reason, the account state line as log text.
    std::function<void(CItemInfo& item, CAcctItem& account, int status, const CString& reason)> ChangeAccountStatus;
    std::function<void(CItemInfo& item, CAcctItem& account, const CString& reason)> ClearPnlEnableFlag;
};

class CItemInfo {
public:
    CItemInfo() { Reset(); }
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;
    virtual ~CItemInfo()
    {
        while (!Positions.IsEmpty())
            delete Positions.RemoveHead();
    }

    // The message flags of Max Loss, Min Balance and the three Loss From
    // Max Profit tiers: a control with action 'M' shows its message while
    // its flag is set and clears it.
    enum Alert { MaxLossAlert, MinBalanceAlert, LmpTier1Alert, LmpTier2Alert, LmpTier3Alert, AlertCount };
    void RearmAlerts()
    {
        for (unsigned char& armed : AlertArmed)
            armed = 1;
    }

    CString Acct;
    CString Underlying;
    CList<CPositionItemEx*, CPositionItemEx*> Positions;
    unsigned char AlertArmed[AlertCount] = {};

    // Every counter and figure back to nothing, the unset values -1, the
    // marks cleared, the message flags armed; the list is emptied without
    // deleting the positions.
    void Reset();
    // The four peaks (and the values last received) from the account record.
    void SyncAccountFields();
    // Recalculates the item from its positions. `full` values each position
    // from its quote, else the stored figures are summed (AddPosition);
    // `aggregate` adds the positions into the per-symbol items and the
    // cache's total of absolute values; `skipMargin` keeps the margin model
    // out; `withCommissions` estimates the commissions afresh. A full pass
    // ends with the balance ratios, the exposure level and the three loss
    // controls.
    void RecalcUnrealized(CBaseCache& cache, bool full, bool aggregate, bool spare, bool skipMargin,
                          bool withCommissions);
    // Adds one position's stored figures (root: the futures root record or
    // null; rate: its currency's).
    void AddPosition(CBaseCache& cache, const CPositionItemEx& position, const CSymItem* root, double rate,
                     bool withCommissions);
    void UpdateBalanceRatios();
    void UpdateExposureLevel(const CRiskLevels& levels);
    void CheckMaxLoss(CBaseCache& cache);
    void CheckMinBalance(CBaseCache& cache);
    void CheckLossFromMaxProfit(CBaseCache& cache);
    // The account's estimated commissions over the item's trades
    // (Commissions.cpp).
    double EstimateCommissions(CBaseCache& cache);

    CAcctItem* Account = nullptr; // the cache's record; not owned
    int SeqNo = 0;
    int HighestOrderSeqNo = 0;
    CMap<int, int, CTradeUpdateItem*, CTradeUpdateItem*> TradeIds; // null: a key without a trade

    // Counters.
    int SharesBot = 0;
    int SharesSld = 0;
    int TotalQty = 0; // shares traded, bought plus sold
    int SharesSldLong = 0;
    int SharesSldShort = 0;
    int TotalAbsPosition = 0;
    int NetPosition = 0;
    int TicketsBot = 0;
    int TicketsSld = 0;
    int TicketsSldLong = 0;
    int TicketsSldShort = 0;
    int TotalAbsOpening = 0;
    int LongShares = 0;
    int ShortShares = 0; // a positive count

    // Money, in the account's base currency unless "Nc" (own currency).
    double DollarsBot = 0;
    double DollarsSld = 0;
    double DollarsSldLong = 0;
    double DollarsSldShort = 0;
    double RealPl = 0;
    double UnrealPl = 0;
    double TotalPl = 0;
    double LongMarketValue = 0;
    double ShortMarketValue = 0; // positive
    double GrossMarketValue = 0;
    double AbsValueSumNc = 0;
    double TotalExposure = 0; // the sum of absolute position values
    double NetMarketValue = 0;
    double GrossToBalance = 0;
    double AvgUnitGain = 0;
    double AvgPrice = 0;
    double Balance = 0;
    double BpUsed = 0;
    double BpUsage = 0;
    // What the account may still spend (buying power left after the used
    // amount, never below 0; -1 when not computed); the order quantity
    // helpers buy with it.
    double Available = -1;
    double DayBuyingPower = -1;
    double NightBuyingPower = -1;
    double FloatBuyingPower = -1;
    double BpLeftAfterGross = -1;
    double DailyPl = 0;
    double NetPl = 0; // after fees
    double PosDelta = 0;
    double PosGamma = 0;
    double PosTheta = 0;
    // The buying power from the base value (-1 when not computed), and the
    // buying power in force that the exposure is measured against.
    double EquityBuyingPower = -1;
    double BuyingPower = -1;
    double MarginReleaseSum = 0;
    double UnderlyingRisk = 0;
    double UnderlyingRiskRatio = 0;
    double UnitCount = 0;
    double EquityPctOfGross = 0;
    double CurrentEquity = 0;
    double EquityPctOfAbsValue = 0; // at most 100
    double Commissions = 0;
    double EquityAfterCommissions = 0;
    double Excess = 0;
    // The estimated commissions of the account's open orders (the pre-trade
    // checks fill it).
    double EstCommissions = 0;
    // The account's activity count, its margin figure and the amount it
    // needs to cover (the "$Need" column and the need calculator); 0 until
    // the pre-trade checks compute them.
    int Activity = 0;
    double Margin = 0;
    double Need = 0;
    // The highest realized, total and daily P&L and buying power used, and
    // the values last received from the account record.
    double MaxRealPl = 0;
    double MaxTotalPl = 0;
    double MaxDailyPl = 0;
    double MaxBpUsed = 0;
    double ReportedMaxRealPl = 0;
    double ReportedMaxTotalPl = 0;
    double ReportedMaxDailyPl = 0;
    double ReportedMaxBpUsed = 0;
    double RealNc = 0;
    double UnrealNc = 0;
    double TotalPlNc = 0;
    double BpUsedNc = 0;
    double DailyPlNc = 0;

    // Every position was priced by the last recalculation; the loss
    // controls wait for it.
    bool QuotesComplete = false;
    // The after-hours mark of an underlying's item (the options risk
    // window's AH column shows it; no window switches it).
    bool AhFlag = false;

    // --- The marks the account list colours, from the view's levels.
    // P&L (accounts with Flags 0x40000): a total loss as a whole percentage
    // of the maximum loss in force (both in percent of the base value when
    // the limit is a percentage). The last step of CheckMaxLoss.
    void UpdateLossLevel(const CRiskLevels& levels);
    // Balance (accounts with Flags 0x800000): below the account's MinBal.
    // The last step of CheckMinBalance.
    void UpdateBalanceMark();
    bool ExpWarning = false;
    bool ExpCritical = false;
    bool PnlWarning = false;
    bool PnlCritical = false;
    bool BelowMinBalance = false;

private:
    // The figures the recalculation zeroes (step 1), and those that follow
    // from the sums (step 6 and AddPosition).
    void ClearFigures(bool keepCommissions);
    void UpdateSummary(CBaseCache& cache, bool withCommissions);
    void UpdateBuyingPower(CBaseCache& cache);
    // One position in a full pass; its futures root and rate come back.
    void ValuePosition(CBaseCache& cache, CPositionItemEx& position, CQuoteRqstMsg& request, const CSymItem*& root,
                       double& rate);
    double m_weightedUnitGain = 0;
};
