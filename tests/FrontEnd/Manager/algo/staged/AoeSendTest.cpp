/*
 * Runs a table of orders through aoe::ValidateOrder and aoe::CheckBrokerRules and checks which
 * message, if any, comes back. Each row starts from an order that passes, changes a few fields and
 * names the line it expects. The error string holds text before the calls, so the table also shows
 * that a refusal appends to it and a pass leaves it alone.
 */
#include "FrontEnd/Manager/algo/staged/AoeSend.h"

#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Fills the fields that the "required" rows empty again; whatever is not set here keeps the
// message's initial value, and the row "a whole order" proves that those values pass.
void MakePassing(COrderMsg& o)
{
    o.Side = 'B';
    o.Qty = 500;
    o.Sym = "IBM";
    o.Acct = "DEMO-A1";
    o.Dest = "ALGO1";
    o.Strategy = "VWAP";
}

} // namespace

// Limits are probed from both sides where equality matters: a display of 500 on 500 shares passes
// and 600 fails, an ignore prints size of 100 passes and 50 fails, while 0 counts as not set. A
// minimum volume of 20 fails against a maximum of 10 but passes when no maximum is given.
TEST(AoeSend, TheWindowsRulesInTheirOrder)
{
    struct Case {
        const char* what;
        // Applied after MakePassing, so a row states just its difference from the passing order.
        std::function<void(COrderMsg&)> change;
        const wchar_t* error; // null: passes
    };
    const Case cases[] = {
        {"a whole order", [](COrderMsg&) {}, nullptr},
        {"no side", [](COrderMsg& o) { o.Side = 0; }, L"- Side required.\n"},
        {"no quantity, and no symbol: the first rule speaks", [](COrderMsg& o) { o.Qty = 0; o.Sym.Empty(); },
         L"- Quantity must be greater than zero.\n"},
        {"no symbol", [](COrderMsg& o) { o.Sym.Empty(); }, L"- Symbol required.\n"},
        {"no account", [](COrderMsg& o) { o.Acct.Empty(); }, L"- Account required.\n"},
        {"no destination", [](COrderMsg& o) { o.Dest.Empty(); }, L"- Destination required.\n"},
        {"no strategy", [](COrderMsg& o) { o.Strategy.Empty(); }, L"- Strategy required.\n"},
        {"display 600 over 500", [](COrderMsg& o) { o.Display = 600; },
         L"- Display quantity cannot be greater than order quantity.\n"},
        {"display 500 of 500", [](COrderMsg& o) { o.Display = 500; }, nullptr},
        {"duration 1001", [](COrderMsg& o) { o.Duration = 1001; }, L"- Duration cannot be greater than 1000.\n"},
        {"max volume 101", [](COrderMsg& o) { o.MaxPctVolume = 101; }, L"- MaxPctVolume cannot be greater than 100.\n"},
        {"min volume 101", [](COrderMsg& o) { o.MinPctVolume = 101; }, L"- MinPctVolume cannot be greater than 100.\n"},
        {"slice 100.5", [](COrderMsg& o) { o.PctPerSlice = 100.5; }, L"- PercentPerSlice cannot be greater than 100.\n"},
        {"ping 11", [](COrderMsg& o) { o.PingInterval = 11; }, L"- PingInterval cannot be greater than 10.\n"},
        {"a limit at 0", [](COrderMsg& o) { o.PriceType = 5; }, L"- Limit price must be greater than 0.\n"},
        {"tolerance 10001", [](COrderMsg& o) { o.PriceTolerance = 10001; },
         L"- Price Tolerance cannot be greater than 10000.\n"},
        {"ignore prints size 0", [](COrderMsg& o) { o.IgnorePrintsSize = 0; }, nullptr},
        {"ignore prints size 50", [](COrderMsg& o) { o.IgnorePrintsSize = 50; },
         L"- Ignore Prints Size must be 100 or greater.\n"},
        {"ignore prints size 100", [](COrderMsg& o) { o.IgnorePrintsSize = 100; }, nullptr},
        {"ignore prints 101%", [](COrderMsg& o) { o.IgnorePrintsPct = 101; },
         L"- Ignore Prints Pct cannot be greater than 100.\n"},
        {"min over max", [](COrderMsg& o) { o.MinPctVolume = 20; o.MaxPctVolume = 10; },
         L"- MinPctVolume cannot be greater than MaxPctVolume.\n"},
        {"min without max", [](COrderMsg& o) { o.MinPctVolume = 20; }, nullptr},
        {"BOFA TVOL without max volume", [](COrderMsg& o) { o.Dest = "BOFA"; o.Strategy = "TVOL"; },
         L"- MaxPctVolume required for BOFA(TVOL) orders.\n"},
        {"pegged without a peg", [](COrderMsg& o) { o.PriceType = 14; }, L"- PegType required for ALGO1(VWAP) orders.\n"},
        {"pegged with a peg", [](COrderMsg& o) { o.PriceType = 14; o.ExecInst = "P"; }, nullptr},
        {"BOFA TVOL with its volume is not asked for a peg",
         [](COrderMsg& o) { o.Dest = "BOFA"; o.Strategy = "TVOL"; o.MaxPctVolume = 10; o.PriceType = 14; }, nullptr},
        {"BOFA's other strategies pegged need the peg",
         [](COrderMsg& o) { o.Dest = "BOFA"; o.Strategy = "VWAP"; o.PriceType = 14; },
         L"- PegType required for BOFA(VWAP) orders.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        MakePassing(order);
        c.change(order);
        CString errors = L"earlier\n";
        // The && stops at the first refusal, so the broker rules run only on an order that
        // ValidateOrder accepted, and the two cannot both add a line.
        EXPECT_EQ(aoe::ValidateOrder(order, errors) && aoe::CheckBrokerRules(order, errors), c.error == nullptr);
        // Checked for passing rows too: there the text must still be exactly "earlier\n".
        EXPECT_EQ(errors, CString(L"earlier\n") + (c.error != nullptr ? c.error : L"")) << "one line appended";
    }
}
