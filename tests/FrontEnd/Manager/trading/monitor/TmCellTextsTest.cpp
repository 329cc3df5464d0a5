// The texts of order and execution cells by column id.
#include "FrontEnd/Manager/trading/monitor/TmCellTexts.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/Resource.h"

#include <gtest/gtest.h>

#include <functional>

QEL_USE_RESOURCES(TradeMonitor);
QEL_USE_RESOURCES(ControlStrings);

namespace {

// Each case fills a fresh record and context, asks for one column and compares the whole text. The
// checks are EXPECTs, so one wrong cell doesn't hide the cases after it, and the trace names the
// case that failed.
TEST(TmCellTexts, OrderCells)
{
    struct Case {
        const char* what;
        // Takes the context as well as the record, because rights, side abbreviation and the
        // number of decimals change the text of an otherwise equal order.
        std::function<void(COrderUpdateItem&, TmCellContext&)> set;
        // Orders and executions have separate column ids: the side is 5 for an order and 52 for an
        // execution. An id of the other kind gives an empty text, as 53 does here and 6 does for a
        // trade.
        int id;
        const wchar_t* want;
    };
    // Whether zero shows depends on the column: duration (36) and OCO id (220) leave it empty,
    // while alloc id (48) and price tolerance (49) print 0. In column 10 exactly -1 means OPG, but
    // -1.5 stays a number. Margin (241) is held in cents, so 150000 reads 1,500.00; LvsQty 0 or
    // bit 0x10 of OrderFlags2 empties it. OrderFlags 0x40001 has bits 0 and 18 set, giving two
    // letters joined by a space. Without decimals -1234.5 becomes (1,234), not (1,235).
    const Case cases[] = {
        {"unstopped -1 is OPG", [](auto& o, auto&) { o.UrStpdPrice = -1; }, 10, L"OPG"},
        {"unstopped -1.5", [](auto& o, auto&) { o.UrStpdPrice = -1.5; }, 10, L"-1.5"},
        {"unstopped 0", [](auto& o, auto&) { o.UrStpdPrice = 0; }, 10, L"0"},
        {"GTD without a date is empty", [](auto& o, auto&) { o.Tif = 'T'; }, 11, L""},
        {"a day order", [](auto& o, auto&) { o.Tif = 'D'; }, 11, L"DAY"},
        {"AON from G", [](auto& o, auto&) { o.ExecInst = "FG"; }, 12, L"Yes"},
        {"Min Qty says AON over the quantity", [](auto& o, auto&) { o.ExecInst = "G"; o.MinQty = 300; }, 223, L"AON"},
        {"Min Qty without AON", [](auto& o, auto&) { o.MinQty = 300; }, 223, L"300"},
        {"DNI absent", [](auto& o, auto&) { o.ExecInst = "G"; }, 14, L""},
        {"duration 0 is empty", [](auto& o, auto&) { o.Duration = 0; }, 36, L""},
        {"OCO id 0 is empty", [](auto& o, auto&) { o.OcoId = 0; }, 220, L""},
        {"alloc id 0 shows", [](auto& o, auto&) { o.AllocId = 0; }, 48, L"0"},
        {"price tolerance 0 shows", [](auto& o, auto&) { o.PriceTolerance = 0; }, 49, L"0"},
        {"short side abbreviated", [](auto& o, auto& c) { o.Side = 'T'; c.AbbrevSide = true; }, 5, L"SS"},
        {"short side in full", [](auto& o, auto&) { o.Side = 'T'; }, 5, L"SSHRT"},
        {"short exempt abbreviated", [](auto& o, auto& c) { o.Side = 'E'; c.AbbrevSide = true; }, 5, L"SSX"},
        {"margin of a filled order is empty", [](auto& o, auto&) { o.LvsQty = 0; o.MarginCents = 150000; }, 241, L""},
        {"margin of an open order", [](auto& o, auto&) { o.LvsQty = 10; o.MarginCents = 150000; }, 241, L"1,500.00"},
        {"margin of a leg is empty",
         [](auto& o, auto&) { o.LvsQty = 10; o.MarginCents = 100; o.OrderFlags2 = 0x10; }, 241, L""},
        {"gated without the right", [](auto& o, auto&) { o.ExecBroker = "GS"; }, 22, L""},
        {"gated with the right", [](auto& o, auto& c) { o.ExecBroker = "GS"; c.Rights = BackOfficeRight; }, 22, L"GS"},
        {"average price, 2 decimals", [](auto& o, auto& c) { o.AvgExecPrice = 10.126; c.AvgPricePrec = 2; }, 19, L"10.13"},
        {"average price, no decimals", [](auto& o, auto& c) { o.AvgExecPrice = 10.126; c.AvgPricePrec = 0; }, 19, L"10"},
        {"a stop limit's price", [](auto& o, auto&) { o.PriceType = 8; o.StpPrice = 9.5; o.LmtPrice = 9; }, 9, L"9.5 STP 9"},
        {"display is absolute", [](auto& o, auto&) { o.Display = -200; }, 29, L"200"},
        {"call/put code 0 is empty", [](auto& o, auto&) { o.PutCall = 0; }, 206, L""},
        {"expiration", [](auto& o, auto&) { o.Maturity = "20250321"; }, 204, L"Mar 21, 25"},
        {"Sol from OrderFlags2 bit 2", [](auto& o, auto&) { o.OrderFlags2 = 0x4; }, 226, L"Y"},
        {"attribute letters", [](auto& o, auto&) { o.OrderFlags = 0x40001; }, 201, L"A D"},
        {"time of a 14-character time", [](auto& o, auto&) { o.OrderTime = "20250321093015"; }, 1, L"09:30:15"},
        {"an execution id is no order column", [](auto& o, auto&) { o.Qty = 5; }, 53, L""},
        {"$Real without decimals", [](auto& o, auto& c) { o.Real = -1234.5; c.Decimals = false; }, 219, L"(1,234)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem order;
        // The cases lean on the defaults of a new context: no rights, so the gated column 22 is
        // empty, and sides written in full, so 'T' reads SSHRT.
        TmCellContext context;
        c.set(order, context);
        CTmOrderRow row;
        // The row only points at the record. The order is declared before the row and so outlives
        // it within each pass.
        row.Record = &order;
        EXPECT_EQ(OrderCellText(&row, c.id, context), CString(c.want));
    }
    // A row without a record and a null row both have to give an empty text, so a caller can ask
    // for a cell without checking either first.
    CTmOrderRow detached;
    EXPECT_TRUE(OrderCellText(&detached, 8, {}).IsEmpty());
    EXPECT_TRUE(OrderCellText(nullptr, 8, {}).IsEmpty());
}

TEST(TmCellTexts, ExecutionCells)
{
    struct Case {
        const char* what;
        // The row is passed too, because the value in column 103 is read from the row itself and
        // not from the trade record.
        std::function<void(CTradeUpdateItem&, CTmTradeRow&, TmCellContext&)> set;
        int id;
        const wchar_t* want;
    };
    // Liquidity (88) needs BackOfficeRight in Rights, and NativeLiq wins over the letter: AX with
    // 'R' gives AX. The fee in column 114 hangs on another word of the context, Flags, which must
    // hold LiqFeeRight. TradeFlags 0x20000 is bit 17 and gives Y in column 110, yet leaves the
    // price in column 61 at MKT. Column 50 drops the eight date characters of 20250321093015 and
    // shows 09:30:15.
    const Case cases[] = {
        {"a value in parentheses with a comma", [](auto&, auto& r, auto&) { r.Value = -1234.5; }, 103, L"(1,234.50)"},
        {"native liquidity first", [](auto& t, auto&, auto& c) { t.NativeLiq = "AX"; t.Liquidity = 'R'; c.Rights = BackOfficeRight; }, 88, L"AX"},
        {"the liquidity letter", [](auto& t, auto&, auto& c) { t.Liquidity = 'A'; c.Rights = BackOfficeRight; }, 88, L"A"},
        {"liquidity without the right", [](auto& t, auto&, auto&) { t.Liquidity = 'A'; }, 88, L""},
        {"cover quantity 0 is empty", [](auto& t, auto&, auto&) { t.CoverQty = 0; }, 85, L""},
        {"alloc id 0 shows", [](auto& t, auto&, auto&) { t.AllocId = 0; }, 91, L"0"},
        {"short exempt abbreviated", [](auto& t, auto&, auto& c) { t.Side = 'E'; c.AbbrevSide = true; }, 52, L"SSX"},
        {"short exempt in full", [](auto& t, auto&, auto&) { t.Side = 'E'; }, 52, L"SLD SHRT EX"},
        // TradeFlags is no order flags word: a solicited market execution
        // is no trailing stop, and bit 0x4 is no server stop.
        {"market execution, TradeFlags 0x20000", [](auto& t, auto&, auto&) { t.PriceType = 1; t.TradeFlags = 0x20000; }, 61, L"MKT"},
        {"stop execution, TradeFlags 0x4", [](auto& t, auto&, auto&) { t.PriceType = 7; t.StpPrice = 5; t.TradeFlags = 0x4; }, 61, L"5 STP"},
        {"the prime bit is not NOW", [](auto& t, auto&, auto&) { t.Tif = 'D'; t.TradeFlags = 0x1; }, 62, L"DAY"},
        {"Sol from TradeFlags bit 17", [](auto& t, auto&, auto&) { t.TradeFlags = 0x20000; }, 110, L"Y"},
        {"liq fee without flag 17", [](auto& t, auto&, auto&) { t.EcnFeeAmt = 0.003; }, 114, L""},
        {"liq fee with flag 17", [](auto& t, auto&, auto& c) { t.EcnFeeAmt = 0.003; c.Flags = LiqFeeRight; }, 114, L"0.003"},
        {"attribute letters", [](auto& t, auto&, auto&) { t.EcnFee = false; t.ClearFlag = true; t.BillNoBill = 'N'; }, 84, L"C"},
        {"date of the trade time", [](auto& t, auto&, auto&) { t.TradeTime = "20250321093015"; }, 50, L"09:30:15"},
        {"an order id is no execution column", [](auto& t, auto&, auto&) { t.Qty = 5; }, 6, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeUpdateItem trade;
        CTmTradeRow row;
        TmCellContext context;
        // Attached before the case runs, since a case may change the row as well as the trade.
        row.Record = &trade;
        c.set(trade, row, context);
        EXPECT_EQ(TradeCellText(&row, c.id, context), CString(c.want));
    }
    // As with orders, a row that has no record gives an empty text.
    CTmTradeRow detached;
    EXPECT_TRUE(TradeCellText(&detached, 51, {}).IsEmpty());
}

} // namespace
