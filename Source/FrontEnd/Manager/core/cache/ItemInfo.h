// A risk item: one account's positions, profit and loss and limits (or, for
// the group, symbol and underlying items, a view over other accounts'
// positions). The pre-trade checks grow the totals and the recalculation.
//
// Ownership of positions: a position has exactly one owner, the risk item of
// its account (the cache's per-account map), whose destructor deletes the
// positions its list still holds. Group, symbol and underlying items only
// point to them; their owners empty the list before deleting such an item.
#pragma once

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CAcctItem;
class CBaseCache;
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

// The main account view's levels of the warning and critical marks, whole
// percentages.
struct CRiskLevels {
    int ExpWarningLevel = 75;
    int ExpCriticalLevel = 95;
    int PnlWarningLevel = 75;
    int PnlCriticalLevel = 95;
};

class CItemInfo {
public:
    CItemInfo() = default;
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;
    virtual ~CItemInfo()
    {
        while (!Positions.IsEmpty())
            delete Positions.RemoveHead();
    }

    // Each of the five risk alerts may fire while its flag is set; firing
    // clears the flag, and an account update sets them all again.
    static constexpr int AlertCount = 5;
    void RearmAlerts()
    {
        for (unsigned char& armed : AlertArmed)
            armed = 1;
    }

    CString Acct;
    CString Underlying;
    CList<CPositionItemEx*, CPositionItemEx*> Positions;
    unsigned char AlertArmed[AlertCount] = {};

    // --- What the cache reads and writes of a risk item; the pre-trade
    // checks grow the valuation (ItemInfo.cpp).
    // The totals back to 0; the positions stay.
    void Reset();
    // The account's limit fields (none are kept yet).
    void SyncAccountFields() {}
    // Values the positions from the cached quotes: market value and
    // exposure. With `orders` and not `skipOrders` a missing quote of an
    // open order is asked for once per key; with `totals` each position adds
    // its absolute market value to the cache's total exposure and sums into
    // its per-symbol risk item.
    void RecalcUnrealized(CBaseCache& cache, bool orders, bool totals, bool reset, bool skipOrders, bool options);
    // The account's estimated commissions over the item's trades
    // (Commissions.cpp).
    double EstimateCommissions(CBaseCache& cache);

    CAcctItem* Account = nullptr; // the cache's record; not owned
    int SeqNo = 0;
    int HighestOrderSeqNo = 0;
    CMap<int, int, CTradeUpdateItem*, CTradeUpdateItem*> TradeIds; // null: a key without a trade
    int TotalQty = 0;
    double MarketValue = 0;
    double TotalExposure = 0;
    double PosDelta = 0;
    double PosGamma = 0;
    double PosTheta = 0;
    // What the account may still spend (never below 0); the order quantity
    // helpers buy with it.
    double Available = 0;
    // The highest realised, total and daily P&L and buying power used, and
    // the values last reported to the server.
    double MaxRealPl = 0;
    double MaxTotalPl = 0;
    double MaxDailyPl = 0;
    double MaxBpUsed = 0;
    double ReportedMaxRealPl = 0;
    double ReportedMaxTotalPl = 0;
    double ReportedMaxDailyPl = 0;
    double ReportedMaxBpUsed = 0;
    // Profit and loss for the account state log lines (the risk
    // recalculation fills them).
    double RealPl = 0;
    double UnrealPl = 0;
    double TotalPl = 0;
    double Balance = 0;
    double DailyPl = 0;
    double BpUsed = 0;
    // The buying power the exposure is measured against: the day or night
    // buying power, or the equity-based one of a margin account; not above
    // 0: none.
    double BuyingPower = -1;
    double Commissions = 0;
    // The estimated commissions of the account's open orders, and the sum
    // of its positions' margin releases (0 until the risk recalculation
    // works them out).
    double EstCommissions = 0;
    double MarginReleaseSum = 0;
    // Every position was priced by the last recalculation; the order-time
    // loss controls wait for it.
    bool QuotesComplete = false;

    // --- The marks the account list colours, from the view's levels.
    // Exposure (accounts with Flags 0x40000000 or 0x4000): buying power used
    // as a whole percentage of BuyingPower, critical at ExpCriticalLevel,
    // else warning at ExpWarningLevel.
    void UpdateExposureLevel(const CRiskLevels& levels);
    // P&L (accounts with Flags 0x40000): a total loss as a whole percentage
    // of the maximum loss in force (both in percent of the base value when
    // the limit is a percentage).
    void UpdateLossLevel(const CRiskLevels& levels);
    // Balance (accounts with Flags 0x800000): below the account's MinBal.
    void UpdateBalanceMark();
    void UpdateRiskMarks(const CRiskLevels& levels)
    {
        UpdateExposureLevel(levels);
        UpdateLossLevel(levels);
        UpdateBalanceMark();
    }
    bool ExpWarning = false;
    bool ExpCritical = false;
    bool PnlWarning = false;
    bool PnlCritical = false;
    bool BelowMinBalance = false;
};
