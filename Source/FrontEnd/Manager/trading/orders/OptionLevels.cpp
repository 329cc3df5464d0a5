/*
 * Decides whether an account may place an option order, from one table that ties each level to its
 * bit, refusal text and display name. CheckOptionOrderLevel works out the level a single order
 * needs from its side, type and cover, while CheckRequiredOptionLevel takes a level already stored
 * in the state. Both end in Refuse, which stores the text, raises the alert and returns false, so
 * a check can return its result directly. The cover test may also subscribe to a missing quote.
 */
#include "FrontEnd/Manager/trading/orders/OptionLevels.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {
constexpr int WarningIcon = 199;
constexpr int TopLevel = 6;

struct LevelRow {
    unsigned bit;
    LPCTSTR alert;
    LPCTSTR name;
};

// The index is the level, so the rows must stay in level order and TopLevel must remain the last
// index.
const LevelRow Levels[] = {
    {0, _T("Not permissioned for options orders (Level 0)"), _T("0 - None")},
    {0x1, _T("Not permissioned for options orders (Level 0)"), _T("1 - Covered Calls")},
    {0x2, _T("Level 2 required (Long Options)"), _T("2 - Long Options")},
    {0x4, _T("Level 3 required (Covered Spreads)"), _T("3 - Covered Call Spreads")},
    {0x8, _T("Level 4 required (Sell Puts)"), _T("4 - Sell Puts")},
    {0x10, _T("Level 5 required (Sell Naked Calls)"), _T("5 - Sell Naked Calls")},
    {0x20, _T("Level 6 required (Sell Puts/Naked Call Indices)"), _T("6 - Sell Puts/Naked Calls (Indices)")},
};

// Each bit stands alone and a higher one does not imply the lower: Flags4 0x10 has level 5 but not
// level 1. Level 0 has no bit and gives false. The level is not range checked, so callers pass 0
// to 6.
bool Has(const CAcctItem& account, int level)
{
    return (static_cast<unsigned>(account.Flags4) & Levels[level].bit) != 0;
}

bool IsIndex(const COrderMsg& order)
{
    return !order.Underlying.IsEmpty() && order.Underlying[0] == '$';
}

// The refusal of `level`: its box over the source (a covered spread's over
// the window alone, so that a local client's order shows none), false.
bool Refuse(CGlobal& global, const COrderMsg& order, int level, CDataSocket* socket, CWnd* window,
            CString* refusal)
{
    if (refusal != nullptr)
        *refusal = OptionLevelAlertText(level);
    global.ShowAlertBox(level == 3 ? nullptr : socket, window, _T("Options Risk Level Violation"),
                        OptionLevelAlertText(level), FormatOrderAlertText(global, order), WarningIcon);
    return false;
}

bool Needs(CGlobal& global, const COrderMsg& order, const CAcctItem& account, int level, CDataSocket* socket,
           CWnd* window, CString* refusal)
{
    return Has(account, level) || Refuse(global, order, level, socket, window, refusal);
}

// The shares of one contract of the order's option: its cached quote's
// shares per contract (else its multiplier), 1 without a quote, which is
// then asked for.
int SharesPerContractOf(CGlobal& global, const COrderMsg& order)
{
    const CQuoteInfo* quote = global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, 'O'));
    if (quote == nullptr) {
        global.EnsureQuoteSubscription(CString(order.Sym));
        return 1;
    }
    int shares = qel::quote::SharesPerContract(*quote);
    if (shares < 1)
        shares = static_cast<int>(quote->Multiplier);
    return shares < 1 ? 1 : shares;
}

// With 100 shares per contract, 2 short contracts, 1 in open sells and 2 in this order need 500
// shares; exactly 500 is enough, and one more contract would need 600.
bool IsCoveredByShares(CGlobal& global, const COrderMsg& order, int quantity)
{
    CBaseCache& cache = global.Cache;
    // The sum is made in long long, so that neither it nor the product with the shares per
    // contract overflows an int.
    const long long shortContracts = static_cast<long long>(cache.SumShortOptionQty(order.Underlying, order.Acct)) +
                                     cache.SumOpenShortOptionOrders(order) + quantity;
    const long long shares = cache.GetPositionQty(order.Underlying, CString(order.Acct), 'E');
    return shares >= shortContracts * SharesPerContractOf(global, order);
}
} // namespace

// A level out of range gives 0, the same as level 0, so a result of 0 means there is no bit to
// test.
unsigned OptionLevelBit(int level)
{
    return level >= 0 && level <= TopLevel ? Levels[level].bit : 0;
}

CString OptionLevelAlertText(int level)
{
    return level >= 0 && level <= TopLevel ? CString(Levels[level].alert) : CString();
}

CString OptionLevelName(int level)
{
    return level >= 0 && level <= TopLevel ? CString(Levels[level].name) : CString();
}

// Gaps below the result are possible: flags of 0x9 give level 4 although levels 2 and 3 are not
// granted. The result suits display and does not replace a test of the single bit.
int HighestOptionLevel(int flags4)
{
    for (int level = TopLevel; level > 0; --level)
        if ((static_cast<unsigned>(flags4) & Levels[level].bit) != 0)
            return level;
    return 0;
}

// The order of the tests matters, because the first case that fits decides and later ones are not
// tried.
bool CheckOptionOrderLevel(CGlobal& global, const COrderMsg& order, const CAcctItem& account, bool buy,
                           int quantity, CDataSocket* socket, CWnd* window, CString* refusal)
{
    if (Has(account, 6))
        return true;
    if (!Has(account, 1))
        return Refuse(global, order, 0, socket, window, refusal);
    if (buy)
        return Needs(global, order, account, 2, socket, window, refusal);
    // Level 6 has already returned above, so an account that gets here cannot hold it and an index
    // put is refused without another test.
    if (order.PutCall == 'P')
        return IsIndex(order) ? Refuse(global, order, 6, socket, window, refusal)
                              : Needs(global, order, account, 4, socket, window, refusal);
    // Tested before the spread, because a call covered by shares needs nothing beyond level 1.
    if (IsCoveredByShares(global, order, quantity))
        return true;
    // Once long options cover the sale, level 3 alone decides: without it the order is refused
    // even if the account has level 5.
    if (global.Cache.CheckShortOptionsCovered(order, quantity))
        return Needs(global, order, account, 3, socket, window, refusal);
    return IsIndex(order) ? Refuse(global, order, 6, socket, window, refusal)
                          : Needs(global, order, account, 5, socket, window, refusal);
}

bool CheckRequiredOptionLevel(CGlobal& global, const COrderCheckState& state, const COrderMsg& order,
                              const CAcctItem& account, CDataSocket* socket, CWnd* window,
                              CString* refusal)
{
    const int level = state.RequiredOptionLevel;
    // Also keeps the table index within range for the lookup below.
    if (level < 1 || level > TopLevel)
        return true;
    // Only the bit of this very level counts; unlike in the single order check, level 6 does not
    // stand in for a lower one.
    return Has(account, level) || Refuse(global, order, level, socket, window, refusal);
}
