// The at-the-money strike of an option chain's expiration.
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include <cmath>

// Scans the chain once for the contract of the given expiration whose strike lies nearest the
// underlying's last price, and returns that strike as two-decimal text, or an empty string without
// a quote or match.
CString CGlobal::FindAtTheMoneyStrike(const std::vector<std::pair<const CQuoteItem*, CString>>& chain,
                                      const CString& underlying, const CString& expiration) const
{
    const CQuoteInfo* quote = Cache.FindQuoteInfo(underlying);
    if (quote == nullptr)
        return CString();
    double best = 0, distance = 999999999;
    for (const auto& [contract, expiry] : chain) {
        if (contract == nullptr || expiry != expiration)
            continue;
        const double strike = qel::quote::StrikePrice(*contract);
        const double gap = std::fabs(strike - quote->LastPrice);
        // The strict comparison keeps the first of two equally near strikes: at 102.50, 100 listed
        // before 105 wins.
        if (gap < distance) {
            distance = gap;
            best = strike;
        }
    }
    if (!(best > 0))
        return CString();
    CString text;
    text.Format(_T("%.2f"), best);
    return text;
}
