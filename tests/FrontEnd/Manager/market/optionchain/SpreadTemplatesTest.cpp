/*
 * Checks how an option spread is set up, using a small chain built in memory. BuildStrategyLegs
 * turns a command and a picked option into legs, and Describe flattens those legs into one line of
 * text so that a table of cases can be compared as strings. FlipSpreadSides reverses the side, the
 * command and the legs in place, and DefaultSpreadPrice takes a price and order type from the
 * settings. The legs point to options in the chain, so the chain has to outlive them.
 */
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"

#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Strikes 45, 50 and 55 of calls and puts in two expiries.
CChainOptionList Chain()
{
    // Twelve options, near expiry first, strikes rising, the call before the put. HasQuote keeps
    // its default, which the cases below rely on to count as quoted.
    CChainOptionList chain;
    for (const wchar_t* expiry : {L"20240119", L"20240216"})
        for (double strike : {45.0, 50.0, 55.0})
            for (TCHAR type : {_T('C'), _T('P')}) {
                CChainOption o;
                o.Expiry = expiry;
                o.Strike = strike;
                o.PutCall = type;
                o.Symbol.Format(_T("XYZ %s%c%g"), expiry, type, strike);
                chain.Options.push_back(o);
            }
    return chain;
}

// The result refers into the chain passed in, so never pass a temporary. Comparing doubles with ==
// holds here because 45, 50 and 55 are exact in binary.
const CChainOption& Find(const CChainOptionList& chain, double strike, TCHAR type, const wchar_t* expiry = L"20240119")
{
    for (const CChainOption& o : chain.Options)
        if (o.Strike == strike && o.PutCall == type && o.Expiry == expiry)
            return o;
    // A mistyped case ends its test with this exception instead of handing a wrong option to the
    // code under test.
    throw std::logic_error("not listed");
}

// "50C BUY", "55C SELL x2", "STOCK SSHRT x100", "-" for an unfilled row.
std::string Describe(const std::vector<CTemplateLeg>& legs)
{
    std::string text;
    for (const CTemplateLeg& leg : legs) {
        if (!text.empty())
            text += ", ";
        // Has to come before Option is read: the pointer is followed only for a filled leg that is
        // not stock.
        if (!leg.Filled) {
            text += "-";
            continue;
        }
        if (leg.Equity) {
            text += "STOCK";
        } else {
            // The cast drops any fraction, so a strike of 52.5 would read as 52. The chain has
            // whole strikes only.
            text += std::to_string(static_cast<int>(leg.Option->Strike));
            text += static_cast<char>(leg.Option->PutCall);
            if (leg.Option->Expiry != L"20240119")
                text += " far";
        }
        // ShortSell matters only for a leg that is not bought.
        text += leg.Buy ? " BUY" : (leg.ShortSell ? " SSHRT" : " SELL");
        if (leg.Ratio != 1)
            text += " x" + std::to_string(leg.Ratio);
    }
    return text;
}

TEST(SpreadTemplates, ChooseTheLegsFromTheChain)
{
    const CChainOptionList chain = Chain();
    struct Case {
        const char* what;
        int command;
        double strike;
        TCHAR type;
        // rows counts the stock row too: a collar has 3 rows of which 1 is equity, leaving two
        // options.
        int rows, equity;
        std::string legs;
    };
    // A vertical moves up the strikes for a call (50C, then 55C) and down for a put (50P, then
    // 45P). The strangle uses the picked 50 only as its centre. A condor that runs out of strikes
    // keeps the legs already found, here three of four.
    const Case cases[] = {
        {"BUY Vertical on the 50 call", 40913, 50, 'C', 2, 0, "50C BUY, 55C SELL"},
        {"BUY Vertical on the 50 put", 40913, 50, 'P', 2, 0, "50P BUY, 45P SELL"},
        {"BUY Vertical on the top strike", 40913, 55, 'C', 2, 0, "55C BUY, -"},
        {"SELL Butterfly on the 50 call", 40915, 50, 'C', 3, 0, "45C SELL, 50C BUY x2, 55C SELL"},
        {"Strangle on the 50 put", 40912, 50, 'P', 2, 0, "55P BUY, 45C BUY"},
        {"SELL Covered Call", 40919, 50, 'C', 2, 1, "50C BUY, STOCK SELL x100"},
        {"SELL Collar on a call", 40917, 50, 'C', 3, 1, "50C BUY, 45P SELL, STOCK SSHRT x100"},
        {"BUY Collar on a put", 40906, 50, 'P', 3, 1, "50P BUY, 55C SELL, STOCK BUY x100"},
        {"Iron Condor missing leg 2", 40910, 45, 'C', 4, 0, "45C BUY, -, -, -"},
        {"BUY Calendar", 40902, 50, 'C', 2, 0, "50C SELL, 50C far BUY"},
        {"BUY Diagonal", 40909, 45, 'P', 2, 0, "45P BUY, 50P far SELL"},
        {"BUY Straddle", 40911, 50, 'C', 2, 0, "50C BUY, 50P BUY"},
        {"BUY Backspread on the 50 put", 40904, 50, 'P', 2, 0, "50P SELL, 45P BUY x2"},
        {"Condor out of strikes", 40907, 45, 'C', 4, 0, "45C BUY, 50C SELL, 55C SELL, -"},
        {"SELL Custom of three legs and the stock", 40937, 50, 'C', 4, 1, "50C SELL, 50C SELL, 50C SELL, STOCK SELL x100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(BuildStrategyLegs(c.command, Find(chain, c.strike, c.type), chain, c.rows, c.equity, true)),
                  c.legs);
    }
    // Without the underlying's quote the stock leg stays empty; an option
    // without a quote is skipped.
    EXPECT_EQ(Describe(BuildStrategyLegs(40908, Find(chain, 50, 'C'), chain, 2, 1, false)), "50C SELL, -");
    // A separate chain, because Find must return an option of the same chain that is passed on.
    // With 55 unquoted no higher strike is left, so the vertical's second leg stays empty.
    CChainOptionList unquoted = Chain();
    for (CChainOption& o : unquoted.Options)
        if (o.Strike == 55)
            o.HasQuote = false;
    EXPECT_EQ(Describe(BuildStrategyLegs(40913, Find(unquoted, 50, 'C'), unquoted, 2, 0, true)), "50C BUY, -");
}

TEST(SpreadTemplates, FlippingSwapsTheSidesAndTheCommand)
{
    CString side = _T("BUY");
    int command = 40902;
    // The second field marks the stock leg, which is sold as SSHRT where an option leg becomes
    // SELL.
    std::vector<CFlipLeg> legs = {{_T("SELL"), false}, {_T("BUY"), false}};
    FlipSpreadSides(side, command, legs);
    EXPECT_EQ(side, _T("SELL"));
    EXPECT_EQ(command, 40916);
    EXPECT_EQ(legs[0].Side, _T("BUY"));
    EXPECT_EQ(legs[1].Side, _T("SELL"));

    // A covered call's stock goes short and comes back bought.
    CString ccSide = _T("BUY");
    int cc = 40908;
    std::vector<CFlipLeg> ccLegs = {{_T("SELL"), false}, {_T("BUY"), true}};
    FlipSpreadSides(ccSide, cc, ccLegs);
    EXPECT_EQ(cc, 40919);
    EXPECT_EQ(ccLegs[1].Side, _T("SSHRT"));
    // Flips the already flipped values, so this proves that two flips restore side, command and
    // legs.
    FlipSpreadSides(ccSide, cc, ccLegs);
    EXPECT_EQ(cc, 40908);
    EXPECT_EQ(ccSide, _T("BUY"));
    EXPECT_EQ(ccLegs[1].Side, _T("BUY"));
    EXPECT_EQ(ccLegs[0].Side, _T("SELL"));
}

TEST(SpreadTemplates, ANewSpreadsPriceComesFromTheOptionsDefaults)
{
    CSettings settings;
    CString price, type;
    // With 0 the price follows the side alone: a buy starts at the ask, a sell at the bid.
    settings.OoePriceDef = 0;
    DefaultSpreadPrice(settings, true, price, type);
    EXPECT_EQ(price, _T("(Ask)"));
    EXPECT_TRUE(type.IsEmpty());
    DefaultSpreadPrice(settings, false, price, type);
    EXPECT_EQ(price, _T("(Bid)"));

    // With 1 the buy side's own settings apply: the base price, the increment and the stop flag.
    settings.OoePriceDef = 1;
    settings.OoeBuyPrice = _T("(Bid)");
    settings.OoeBuyInc = 0.05;
    settings.OoeBuyStp = 1;
    DefaultSpreadPrice(settings, true, price, type);
    // The expected text comes from the shared formatter, so this test does not pin its layout; the
    // next check makes sure the base price is still in it.
    EXPECT_EQ(price, PriceAndIncToStr(_T("(Bid)"), 0.05));
    EXPECT_NE(price.Find(_T("(Bid)")), -1);
    EXPECT_EQ(type, _T("STP"));
}

} // namespace
