/*
 * Rates how far a group has used up its limits and how low its balance is, and turns the result
 * into one pair of colours. GetHighlight asks GetLevel for each limit and GetBalanceLevel for the
 * balance, then picks the pair by severity. Nothing is stored between calls: thresholds, switches
 * and colours all come from the look passed in.
 */
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskLevels.h"

#include "FrontEnd/Manager/core/cache/MasterGroup.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

GrLevel GetLevel(double used, double limit, const CGrLook& look)
{
    // A limit of zero gives no level, which also keeps the division below from dividing by zero.
    if (limit == 0)
        return GrLevel::None;
    const double percentage = used / limit * 100.0;
    // Only a value inside the integer's range is converted.
    if (!std::isfinite(percentage) || percentage >= 2147483648.0 || percentage <= -2147483649.0)
        return percentage > 0 && !std::isnan(percentage) ? GrLevel::Critical : GrLevel::None;
    // The fraction is cut off, so 79.9 percent counts as 79 and does not reach a level of 80.
    const int c = static_cast<int>(percentage);
    // Tested from the highest level down. With levels 50, 75 and 90, a value of 80 fails the first
    // test and returns Warning.
    if (c >= look.BpCriticalLevel)
        return GrLevel::Critical;
    if (c >= look.BpWarningLevel)
        return GrLevel::Warning;
    if (c >= look.BpInitialLevel)
        return GrLevel::Initial;
    return GrLevel::None;
}

GrLevel GetBalanceLevel(double balance, const CGrLook& look)
{
    // Strictly below: with levels of 1000 and 5000, a balance of exactly 1000 is a Warning and one
    // of 5000 is None.
    if (balance < look.BalCriticalLevel)
        return GrLevel::Critical;
    if (balance < look.BalWarningLevel)
        return GrLevel::Warning;
    return GrLevel::None;
}

bool GetHighlight(const CMasterGroup& group, const CGrLook& look, COLORREF& back, COLORREF& text)
{
    const auto level = [&](bool on, double used, double limit) { return on ? GetLevel(used, limit, look) : GrLevel::None; };
    // The worst of the four limits counts. This relies on GrLevel's values rising from None to
    // Critical; a limit switched off gives None and cannot win.
    const GrLevel limits = std::max({level(look.HiliteBp, group.MaxBpUsed, group.BuyingPower),
                                     level(look.HiliteUnreal, group.MaxUnrealUsed, group.UnrealRisk),
                                     level(look.HiliteReal, group.MaxRealUsed, group.RealRisk),
                                     level(look.HiliteTotal, group.MaxTotalUsed, group.TotalRisk)});
    const GrLevel balance = look.HiliteBalance ? GetBalanceLevel(group.Balance, look) : GrLevel::None;
    const auto take = [&](COLORREF b, COLORREF t) {
        back = b;
        text = t;
        return true;
    };
    // At equal severity the limits go before the balance, but a critical balance still goes before
    // a limit at Warning.
    if (limits == GrLevel::Critical)
        return take(look.BpCritBack, look.BpCritText);
    if (balance == GrLevel::Critical)
        return take(look.BalCritBack, look.BalCritText);
    if (limits == GrLevel::Warning)
        return take(look.BpWarnBack, look.BpWarnText);
    if (balance == GrLevel::Warning)
        return take(look.BalWarnBack, look.BalWarnText);
    if (limits == GrLevel::Initial)
        return take(look.BpInitBack, look.BpInitText);
    // Both colours are left untouched, so the caller's own values stand.
    return false;
}
