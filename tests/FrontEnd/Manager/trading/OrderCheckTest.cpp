#include "FrontEnd/Manager/trading/OrderCheck.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CheckOrder, RefusesAnOrderWithoutWhatAServerNeeds)
{
    struct Case {
        const char* what;
        const char* acct;
        const char* sym;
        char side;
        int qty;
        int type;
        double limit;
        double stop;
        bool ok;
    };
    const Case cases[] = {
        {"a complete limit order", "DEMO-A1", "IBM", 'B', 100, PriceTypes::Lmt, 10.5, 0, true},
        {"a market order needs no price", "DEMO-A1", "IBM", 'S', 1, PriceTypes::Mkt, 0, 0, true},
        {"no account", "", "IBM", 'B', 100, PriceTypes::Mkt, 0, 0, false},
        {"a blank account", "  ", "IBM", 'B', 100, PriceTypes::Mkt, 0, 0, false},
        {"no symbol", "DEMO-A1", "", 'B', 100, PriceTypes::Mkt, 0, 0, false},
        {"no side", "DEMO-A1", "IBM", 0, 100, PriceTypes::Mkt, 0, 0, false},
        {"quantity 0", "DEMO-A1", "IBM", 'B', 0, PriceTypes::Mkt, 0, 0, false},
        {"negative quantity", "DEMO-A1", "IBM", 'B', -5, PriceTypes::Mkt, 0, 0, false},
        {"limit order without a price", "DEMO-A1", "IBM", 'B', 100, PriceTypes::Lmt, 0, 0, false},
        {"limit price NaN", "DEMO-A1", "IBM", 'B', 100, PriceTypes::Lmt, std::nan(""), 0, false},
        {"stop order without a stop", "DEMO-A1", "IBM", 'B', 100, PriceTypes::LmtStp, 0, 0, false},
        {"stop order with a stop", "DEMO-A1", "IBM", 'B', 100, PriceTypes::LmtStp, 0, 9.5, true},
        {"stop limit needs both", "DEMO-A1", "IBM", 'B', 100, PriceTypes::LmtStpLmt, 0, 9.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        order.Acct = c.acct;
        order.Sym = c.sym;
        order.Side = c.side;
        order.Qty = c.qty;
        order.PriceType = c.type;
        order.LmtPrice = c.limit;
        order.StpPrice = c.stop;
        CString error = _T("stale");
        EXPECT_EQ(c.ok, CheckOrder(order, &error));
        EXPECT_EQ(c.ok, error.IsEmpty());
        EXPECT_EQ(c.ok, CheckOrder(order, nullptr));
    }
}
