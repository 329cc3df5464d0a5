/*
 * Builds the legs of a new spread from one chosen option, reverses the sides of a spread and
 * supplies its starting price. `BuildStrategyLegs` finds the other legs through the navigator's
 * searches, which `CChainOptionList` answers by scanning its options from the start each time. A
 * search without a result gives null, and that leaves a leg row unfilled instead of failing the
 * spread. The results point into the option list, so the list must not change while the legs are
 * in use.
 */
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"

#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"

#include <cmath>

namespace {

// Strikes are doubles; differences smaller than this count as the same strike.
constexpr double Epsilon = 1e-10;

bool Wanted(const CChainOption& o, bool wantCall, const CString& root)
{
    return o.IsCall() == wantCall && o.Root == root;
}

// The option of the wanted type and root whose strike or expiry is nearest
// on the side `better` picks; null when none.
template <class Better>
const CChainOption* Nearest(const std::vector<CChainOption>& options, bool wantCall, const CString& root,
                            Better better)
{
    // `better` is called with a null `best` until a first option qualifies, so it must test for
    // null before comparing. The comparisons used are strict, so of two equal candidates the
    // earlier one stays.
    const CChainOption* best = nullptr;
    for (const CChainOption& o : options)
        if (Wanted(o, wantCall, root) && better(o, best))
            best = &o;
    return best;
}

} // namespace

CString SpreadText(UINT id, const TCHAR* english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

CSideWords SpreadSideWords()
{
    CSideWords words;
    words.Buy = SpreadText(2709, _T("BUY"));
    words.Sell = SpreadText(2710, _T("SELL"));
    words.ShortSell = SpreadText(2711, _T("SSHRT"));
    return words;
}

const CChainOption* CChainOptionList::FindNextHigherStrike(const CChainOption& option, bool wantCall) const
{
    // From strike 100 in a chain of 100, 105 and 110 this gives 105, in whatever order the options
    // are listed: 105 replaces 110, but 110 never replaces 105.
    return Nearest(Options, wantCall, option.Root, [&](const CChainOption& o, const CChainOption* best) {
        return o.Expiry == option.Expiry && o.Strike > option.Strike + Epsilon
            && (best == nullptr || o.Strike < best->Strike);
    });
}

const CChainOption* CChainOptionList::FindNextLowerStrike(const CChainOption& option, bool wantCall) const
{
    return Nearest(Options, wantCall, option.Root, [&](const CChainOption& o, const CChainOption* best) {
        return o.Expiry == option.Expiry && o.Strike < option.Strike - Epsilon
            && (best == nullptr || o.Strike > best->Strike);
    });
}

const CChainOption* CChainOptionList::FindLaterExpiry(const CChainOption& option, bool wantCall) const
{
    return Nearest(Options, wantCall, option.Root, [&](const CChainOption& o, const CChainOption* best) {
        // Expiries have the fixed form year, month, day, so comparing them as text orders them by
        // date.
        return o.Expiry.Compare(option.Expiry) > 0 && std::fabs(o.Strike - option.Strike) < Epsilon
            && (best == nullptr || o.Expiry.Compare(best->Expiry) < 0);
    });
}

const CChainOption* CChainOptionList::FindLaterExpiryHigherStrike(const CChainOption& option, bool wantCall) const
{
    // The nearest later expiry first, then the nearest higher strike in it.
    return Nearest(Options, wantCall, option.Root, [&](const CChainOption& o, const CChainOption* best) {
        if (o.Expiry.Compare(option.Expiry) <= 0 || o.Strike <= option.Strike + Epsilon)
            return false;
        if (best == nullptr)
            return true;
        const int byExpiry = o.Expiry.Compare(best->Expiry);
        // Expiry outranks strike: from strike 100, a 110 in the next expiry beats a 105 in a later
        // one.
        return byExpiry < 0 || (byExpiry == 0 && o.Strike < best->Strike);
    });
}

const CChainOption* CChainOptionList::FindOppositeOption(const CChainOption& option) const
{
    // Requires the same chain row as well as equal root, expiry and strike, and the opposite type.
    for (const CChainOption& o : Options)
        if (Wanted(o, !option.IsCall(), option.Root) && o.Row == option.Row && o.Expiry == option.Expiry
            && std::fabs(o.Strike - option.Strike) < Epsilon)
            return &o;
    return nullptr;
}

std::vector<CTemplateLeg> BuildStrategyLegs(int commandId, const CChainOption& chosen, const CChainNavigator& chain,
                                            int legRows, int equityLegs, bool underlyingQuoted)
{
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
    std::vector<CTemplateLeg> legs(static_cast<std::size_t>(std::max(0, legRows)));
    // Each case below serves two commands. Sides are given as `s` or `!s`, so the selling command
    // yields the same legs with the sides turned round.
    const bool s = IsBuyStrategy(commandId);
    const bool call = chosen.IsCall();
    // Fills row `row` with an option found by a search; a missing option or
    // one without a quote leaves the row as it was.
    auto option = [&](std::size_t row, const CChainOption* o, bool buy, int ratio = 1) {
        // False also tells the condor cases that they must not search onward from this option.
        if (row >= legs.size() || o == nullptr || !o->HasQuote)
            return false;
        legs[row] = {true, false, o, buy, false, ratio};
        return true;
    };
    auto equity = [&](std::size_t row, bool buy, bool shortSale) {
        if (row >= legs.size() || !underlyingQuoted)
            return;
        // The stock leg has the ratio 100 against 1 for a single option. It is marked as a short
        // sale only when it is sold and the strategy allows that.
        legs[row] = {true, true, nullptr, buy, shortSale && !buy, 100};
    };
    switch (commandId) {
    case 40902: case 40916: // Calendar
        // Bought, this sells the chosen expiry and buys the later one.
        option(0, &chosen, !s);
        option(1, chain.FindLaterExpiry(chosen, call), s);
        break;
    case 40913: case 40924: // Vertical
        // Bought on a 100 call, this buys 100 and sells 105; on a 100 put it buys 100 and sells
        // 95.
        option(0, &chosen, s);
        option(1, call ? chain.FindNextHigherStrike(chosen, true) : chain.FindNextLowerStrike(chosen, false), !s);
        break;
    case 40911: case 40922: // Straddle
        option(0, &chosen, s);
        option(1, chain.FindOppositeOption(chosen), s);
        break;
    case 40904: case 40914: // Backspread/Ratio
        option(0, &chosen, !s, 1);
        // Two of the next strike stand against one of the chosen option, on the opposite side.
        option(1, call ? chain.FindNextHigherStrike(chosen, true) : chain.FindNextLowerStrike(chosen, false), s, 2);
        break;
    case 40912: case 40923: // Strangle: the chosen option is no leg
        // A chosen 100 call gives the 105 call and the 95 put.
        option(0, chain.FindNextHigherStrike(chosen, call), s);
        option(1, chain.FindNextLowerStrike(chosen, !call), s);
        break;
    case 40905: case 40915: // Butterfly: the chosen option is the body
        option(0, chain.FindNextLowerStrike(chosen, call), s);
        // Bought around 100, this gives one 95, two sold 100 and one 105.
        option(1, &chosen, !s, 2);
        option(2, chain.FindNextHigherStrike(chosen, call), s);
        break;
    case 40906: case 40917: // Collar/Combination
        if (call) {
            // Bought on a 100 call, this sells that call, buys the 95 put and buys the stock.
            option(0, &chosen, !s);
            option(1, chain.FindNextLowerStrike(chosen, false), s);
        } else {
            option(0, &chosen, s);
            option(1, chain.FindNextHigherStrike(chosen, true), !s);
        }
        equity(2, s, true);
        break;
    case 40907: case 40918: { // Condor: each search from the leg before
        option(0, &chosen, s);
        const CChainOption* h1 = chain.FindNextHigherStrike(chosen, call);
        // The next search dereferences `h1`, so a missing leg ends the chain here. The rows
        // already filled stay filled.
        if (!option(1, h1, !s))
            break;
        const CChainOption* h2 = chain.FindNextHigherStrike(*h1, call);
        if (!option(2, h2, !s))
            break;
        option(3, chain.FindNextHigherStrike(*h2, call), s);
        break;
    }
    case 40910: case 40921: { // Iron Condor
        option(0, &chosen, s);
        // Walks down from a call and up from a put. A bought one from the 110 call buys 110, sells
        // the 105 call, sells the 100 put and buys the 95 put.
        const CChainOption* second = call ? chain.FindNextLowerStrike(chosen, true) : chain.FindNextHigherStrike(chosen, false);
        if (!option(1, second, !s))
            break;
        const CChainOption* third = call ? chain.FindNextLowerStrike(*second, false) : chain.FindNextHigherStrike(*second, true);
        if (!option(2, third, !s))
            break;
        option(3, call ? chain.FindNextLowerStrike(*third, false) : chain.FindNextHigherStrike(*third, true), s);
        break;
    }
    case 40909: case 40920: // Diagonal
        option(0, &chosen, s);
        option(1, chain.FindLaterExpiryHigherStrike(chosen, call), !s);
        break;
    case 40908: case 40919: // Covered Call: the stock leg is sold, never short
        option(0, &chosen, !s);
        equity(1, s, false);
        break;
    case spread::CustomBuy: case spread::CustomSell: {
        const int optionRows = std::max(0, legRows - equityLegs);
        // Every option row starts with the chosen option itself. With three rows and one equity
        // leg, rows 0 and 1 get the option and row 2 the stock.
        for (int row = 0; row < optionRows; ++row)
            option(static_cast<std::size_t>(row), &chosen, s);
        // With no rows, `size() - 1` wraps to a huge index, which the range test in `equity` turns
        // away.
        if (equityLegs > 0)
            equity(legs.size() - 1, s, false);
        break;
    }
    default: break;
    }
    return legs;
}

void FlipSpreadSides(CString& spreadSide, int& commandId, std::vector<CFlipLeg>& legs)
{
    const CString buy = SpreadText(2709, _T("BUY"));
    const CString sell = SpreadText(2710, _T("SELL"));
    const CString shortSell = SpreadText(2711, _T("SSHRT"));
    spreadSide = spreadSide.Find(_T("BUY")) >= 0 ? sell : buy;
    // The command changes together with the sides, because the send compares the legs with both
    // the strategy and the spread's side.
    MapSpreadStrategyCommand(commandId);
    for (CFlipLeg& leg : legs)
        leg.Side = leg.Side.Find(_T("BUY")) >= 0 ? (leg.Equity ? shortSell : sell) : buy;
}

void DefaultSpreadPrice(const CSettings& settings, bool buy, CString& price, CString& priceType)
{
    // Cleared first, so an earlier price type cannot remain; only the stop default below sets one.
    priceType.Empty();
    if (settings.OoePriceDef != 0) {
        price = buy ? PriceAndIncToStr(settings.OoeBuyPrice, settings.OoeBuyInc)
                    : PriceAndIncToStr(settings.OoeSellPrice, settings.OoeSellInc);
        if ((buy ? settings.OoeBuyStp : settings.OoeSellStp) == 1)
            priceType = SpreadText(2823, _T("STP"));
        return;
    }
    // Without a configured default the price is a reference, not a number: a buyer starts at the
    // ask, a seller at the bid.
    price = buy ? _T("(Ask)") : _T("(Bid)");
}
