/*
 * Answers small questions about quotes, menu commands and texts with free functions that don't
 * call each other. Most depend on their arguments alone; the exceptions are the date stamp, which
 * reads the clock, and the random number, which keeps a generator between calls.
 */
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Time.h"

#include <cmath>
#include <cwctype>
#include <random>

bool IsLastInsideQuote(const CQuoteInfo* quote)
{
    // Both ends count as inside, and the 1e-10 slack absorbs rounding in the doubles: with bid
    // 10.00 and ask 10.05, a last of 10.05 passes and 10.06 does not.
    return quote != nullptr && quote->TickPrice >= quote->BidPrice - 1e-10 && quote->TickPrice <= quote->AskPrice + 1e-10;
}

void MapSpreadStrategyCommand(int& command)
{
    // "BUY Spread" and "SELL Spread" commands of each strategy of the option
    // chain's menus.
    static constexpr int pairs[][2] = {
        {40904, 40914}, {40905, 40915}, {40902, 40916}, {40906, 40917}, {40907, 40918}, {40908, 40919},
        {40909, 40920}, {40910, 40921}, {40911, 40922}, {40912, 40923}, {40913, 40924}, {40936, 40937},
    };
    // Returning at the first match matters: 40904 becomes 40914, and without the return the second
    // test would turn it straight back.
    for (const auto& pair : pairs) {
        if (command == pair[0]) {
            command = pair[1];
            return;
        }
        if (command == pair[1]) {
            command = pair[0];
            return;
        }
    }
}

CString FindNearestStrike(const CBaseCache& cache, const CString& underlying,
                          const CList<CQuoteInfo*, CQuoteInfo*>& options, const CString& expiration)
{
    CQuoteInfo* base = nullptr;
    if (!cache.m_mapQuoteInfo.Lookup(underlying, base) || base == nullptr)
        return CString();
    const CStringA expiry(expiration);
    double bestDistance = 999999999.0;
    double bestStrike = 0;
    for (POSITION at = options.GetHeadPosition(); at != nullptr;) {
        const CQuoteInfo* option = options.GetNext(at);
        if (option == nullptr || qel::quote::ExpireDate(*option) != expiry)
            continue;
        const double distance = std::fabs(qel::quote::StrikePrice(*option) - base->LastPrice);
        // The strict comparison keeps the earlier option on a tie: with a last price of 102.50,
        // strikes 100 and 105 are both 2.50 away and the one first in the list wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestStrike = qel::quote::StrikePrice(*option);
        }
    }
    // Still 0 when no option matched the expiration.
    if (bestStrike <= 0)
        return CString();
    CString text;
    text.Format(_T("%.2lf"), bestStrike);
    return text;
}

CString TodayWithTime(const CString& time)
{
    // "20240102093015" contributes "093015"; a text shorter than six characters is appended whole.
    return CTime::GetCurrentTime().Format(_T("%Y%m%d")) + time.Right(6);
}

int RandomUpTo3()
{
    static std::mt19937 generator{std::random_device{}()};
    // The generator yields 32-bit values, a range that divides evenly by 4, so the remainder
    // favours no result.
    return static_cast<int>(generator() % 4);
}

bool IsAlphanumeric(const CString& text)
{
    // An empty text passes, since no character fails the test.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!std::iswalnum(static_cast<wint_t>(text[i])))
            return false;
    }
    return true;
}
