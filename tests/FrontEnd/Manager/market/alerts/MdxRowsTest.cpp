// The exchange alerts window's rows without a window: the texts a row
// builds, the filters, what a filter change, a rebuild and the row cap do
// to the stored rows, the sorts, the copy text and the totals.
#include "FrontEnd/Manager/market/alerts/MdxRows.h"

#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Copies the text into a std::wstring so that EXPECT_EQ compares characters and a failure prints
// both strings; two raw character pointers would be compared by address.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// The inputs of one test alert. Cases fill it with designated initializers, which must follow the
// order of declaration, so moving a field here breaks the tables below. A field that is left out
// keeps its default, and an alert with nothing set gives the "Unknown message" row.
struct AlertFields {
    BYTE first = 0, second = 0, restriction = 0;
    int status = 0;
    char haltReason = 0;
    const char* haltCode = "";
    char cross = 0, imbalanceSide = 0;
    int buy = 0, sell = 0, adjustment = 0;
    double high = 0;
    const char* financial = "";
    const char* exchange = "N";
};

// Spreads the short field names over the message members that the row and the filter read. The
// defaults give an IBM alert at 09:30:00 with sequence 1, so a test names only what it varies. The
// sequence goes into Number1, which the cap and sort tests use to tell rows apart.
CAlert2Msg Alert(const AlertFields& s, const char* sym = "IBM", const char* time = "093000", int seq = 1)
{
    CAlert2Msg a;
    a.Sym = sym;
    a.Number1 = seq;
    a.Time2 = time;
    a.FlagBytes[0] = s.first;
    a.FlagBytes[1] = s.second;
    a.FlagBytes[CAlert2Data::RestrictionByte] = s.restriction;
    a.StatusCode = s.status;
    a.HaltReason = s.haltReason;
    a.Text1 = s.exchange;
    a.Text2 = s.haltCode;
    a.Char3 = s.imbalanceSide;
    a.Char4 = s.cross;
    a.BuyVolume = s.buy;
    a.SellVolume = s.sell;
    a.Adjustment = s.adjustment;
    a.HighPrice = s.high;
    a.FinancialStatus = s.financial;
    return a;
}

// Puts a trading status above the two low bits of the first flag byte: Status(1) is 4, Status(2)
// is 8 and Status(3) is 12. The low bits stay clear because the MOC cases use them, with 1 for a
// buy and 2 for a sell imbalance.
constexpr BYTE Status(int status) { return static_cast<BYTE>(status << 2); }

// Pins which input wins when several could give a text. The family decides where a halt's reason
// comes from: Nasdaq looks up the halt code and prints an unknown one as it is, while Bovespa goes
// by the numeric status. A restriction value turns the in-auction text of status 501 into the SSR
// text. Volumes appear only when they are not zero, and for a MOC imbalance the side does too: 100
// to sell gives "Sell", while a buy flag with no volume leaves the side empty.
TEST(MdxRowTexts, BuildTextsTable)
{
    mdx::Family nasdaq, bovespa, none;
    nasdaq.Nasdaq = true;
    bovespa.Bovespa = true;
    struct Case {
        const char* name;
        AlertFields fields;
        mdx::Family family;
        const wchar_t* type;
        const wchar_t* message;
        const wchar_t* side;
    } cases[] = {
        {"nasdaq halt T1", {.first = Status(2), .haltCode = "T1"}, nasdaq, L"Halt",
         L"Trading Halt: Halt - News Pending", L""},
        {"nasdaq resume", {.first = Status(3), .haltCode = "T1"}, nasdaq, L"Halt", L"Resume", L""},
        {"nasdaq unknown code", {.first = Status(1), .haltCode = "ZZ9"}, nasdaq, L"Halt", L"Open Delay: ZZ9", L""},
        {"nasdaq empty code", {.first = Status(1)}, nasdaq, L"Halt", L"Open Delay:", L""},
        {"nasdaq C3", {.first = Status(2), .haltCode = "C3"}, nasdaq, L"Halt",
         L"Trading Halt: Issuer News Not Forthcoming; Quotations/Trading To Resume", L""},
        {"nasdaq info imbalance", {.second = 2 << 6, .cross = 'C', .imbalanceSide = 'S', .sell = 1500}, nasdaq,
         L"Info", L"Close Cross Sell Imb  SVol=1500", L"Sell"},
        // A Nasdaq row has texts only for a state change or a cross imbalance.
        {"nasdaq moc imbalance", {.first = 2, .buy = 25000}, nasdaq, L"", L"", L""},
        {"nyse moc buy at zero", {.first = 1}, none, L"Reg", L"MOC Imb Buy", L""},
        {"imbalance correction", {.first = 2, .sell = 100, .adjustment = 2}, none, L"Reg",
         L"MOC Imb Sell  SVol=100  Adj=Correction", L"Sell"},
        {"indication error", {.first = 0x20, .status = 5, .adjustment = 2, .high = 10.5}, none, L"Ind",
         L"Price Indication  HighP=10.5  Adj=Error", L""},
        {"ssr activated", {.second = 0x20, .restriction = 2, .status = 501, .high = 12.25}, none, L"Sec",
         L"SSR: Activated, Price=12.25", L""},
        {"auction", {.second = 0x20, .status = 501}, none, L"Sec", L"Auction: In auction phase", L""},
        {"bovespa halt", {.first = Status(2), .status = 2}, bovespa, L"Halt", L"Trading Halt: Trading Halt", L""},
        {"bovespa other code", {.first = Status(2), .status = 3}, bovespa, L"Halt", L"Trading Halt:", L""},
        {"halt reason and fin status",
         {.first = Status(2), .haltReason = 'P', .financial = "13"},
         none, L"Halt",
         L"Trading Halt:   HltReason=News Pending  FinStatus=Bankrupt  FinStatus=Bankrupt and Pending Delisting",
         L""},
        {"unknown", {}, none, L"", L"Unknown message", L""},
        {"trade dissemination", {.first = 0x40}, none, L"Trd", L"Trd Dissemination Time", L""},
    };
    // EXPECT does not stop the loop, so the case name is streamed to tell which entries failed.
    for (const Case& c : cases) {
        CMdxRow row(Alert(c.fields), c.family);
        EXPECT_EQ(W(row.Type), c.type) << c.name;
        EXPECT_EQ(W(row.Message), c.message) << c.name;
        EXPECT_EQ(W(row.Side), c.side) << c.name;
    }
}

TEST(MdxRowTexts, CacheRecordOfCaSetsTmx)
{
    CMdxInfo record;
    record.Symbol = L"RY";
    record.MarketText = L"CA";
    record.TradingStatus = 2;
    record.Time = L"100000";
    // A cache record can yield more than one row, so the aspect picks the part to show, here the
    // trading status. No family is passed: the Tmx flag has to come from the market text alone.
    CMdxRow row(record, mdx::StatusAspect);
    EXPECT_TRUE(row.Flags.Tmx);
    EXPECT_EQ(W(row.Type), L"Halt");
    EXPECT_EQ(W(row.Time), L"10:00:00");
}

// The same filter is asked twice, once with a built row and once with the raw alert. Both answers
// must agree, or an alert could be refused on arrival and yet pass as a row, or the other way
// round.
TEST(MdxFilters, KindExchangeTimeAndSymbolTable)
{
    mdx::Family nasdaq;
    nasdaq.Nasdaq = true;
    struct Case {
        const char* name;
        AlertFields fields;
        mdx::Family family;
        const char* time;
        // A plain function pointer is enough because the lambdas capture nothing; each one changes
        // a default filter in place.
        void (*setup)(CMdxFilter&);
        bool filtered;
    } cases[] = {
        {"halt shown", {.first = Status(2)}, {}, "093000", [](CMdxFilter&) {}, false},
        {"halt off", {.first = Status(2)}, {}, "093000", [](CMdxFilter& f) { f.DelayHalt = false; }, true},
        {"info imbalance off by default", {.second = 1 << 6}, {}, "093000", [](CMdxFilter&) {}, true},
        {"security info off by default", {.second = 0x20}, {}, "093000", [](CMdxFilter&) {}, true},
        {"nyse off", {.first = 1}, {}, "093000", [](CMdxFilter& f) { f.Nyse = false; }, true},
        {"amex off", {.first = 1, .exchange = "A"}, {}, "093000", [](CMdxFilter& f) { f.Amex = false; }, true},
        {"nasdaq family over code", {.first = 1, .exchange = "N"}, nasdaq, "093000",
         [](CMdxFilter& f) { f.Nyse = false; }, false},
        {"unknown exchange no test", {.first = 1, .exchange = "X"}, {}, "093000",
         [](CMdxFilter& f) { f.Nyse = f.Amex = false; }, false},
        {"before from", {.first = 1}, {}, "092959",
         [](CMdxFilter& f) { f.Times.FromOn = true, f.Times.From = L"093000"; }, true},
        {"at from", {.first = 1}, {}, "093000",
         [](CMdxFilter& f) { f.Times.FromOn = true, f.Times.From = L"093000"; }, false},
        {"after to", {.first = 1}, {}, "180001", [](CMdxFilter& f) { f.Times.ToOn = true; }, true},
    };
    for (const Case& c : cases) {
        // A new filter for each case keeps one case's switches from leaking into the next. The
        // time cases show that the lower bound is inclusive: 092959 is filtered and 093000 is not.
        // The upper bound is tested with its default value.
        CMdxFilter filter;
        c.setup(filter);
        const CAlert2Msg alert = Alert(c.fields, "IBM", c.time);
        EXPECT_EQ(filter.IsRowFiltered(CMdxRow(alert, c.family)), c.filtered) << c.name;
        EXPECT_EQ(filter.IsAlertFiltered(alert, c.family), c.filtered) << c.name << " (the alert)";
    }
    std::set<CString> symbols{L"MSFT"};
    CMdxFilter filter;
    // The filter holds a pointer to the set, not a copy, so the set has to outlive it. The table
    // above never sets the pointer, and IBM passes there without a symbol test.
    filter.Symbols = &symbols;
    EXPECT_TRUE(filter.IsRowFiltered(CMdxRow(Alert({.first = 1}), {})));
    EXPECT_TRUE(filter.IsAlertFiltered(Alert({.first = 1}), {}));
    // Changing the set is enough: the next call sees IBM without the pointer being assigned again.
    symbols.insert(L"IBM");
    EXPECT_FALSE(filter.IsRowFiltered(CMdxRow(Alert({.first = 1}), {})));
    EXPECT_FALSE(filter.IsAlertFiltered(Alert({.first = 1}), {}));
}

TEST(MdxRowsStore, AnAlertFilteredOnArrivalIsNeverStored)
{
    CMdxRows rows;
    EXPECT_FALSE(rows.AddAlert(Alert({.second = 1 << 6}), {})); // an info imbalance, off
    EXPECT_TRUE(rows.AddAlert(Alert({.first = Status(2)}), {}));
    EXPECT_EQ(rows.UsedCount(), 1u);
    // Widening the filter does not bring it back; the clearing rebuild of a
    // filter change drops what was stored before it.
    rows.Filter.InfoImbalance = true;
    // This only picks again from the stored rows, so the refused imbalance cannot appear and the
    // count stays at the one halt.
    rows.AssignDisplayRows(false);
    EXPECT_EQ(rows.ShownCount(), 1u);
    // The first argument asks for the stored rows to be cleared, live alerts included. With no
    // cache records to add, the store ends up empty.
    rows.Rebuild(true, CString(), {}, {});
    EXPECT_EQ(rows.UsedCount(), 0u);
    EXPECT_EQ(rows.ShownCount(), 0u);
    // The clearing rebuild leaves the filter as it was, so the kind of alert refused at the start
    // is now stored.
    EXPECT_TRUE(rows.AddAlert(Alert({.second = 1 << 6}), {}));
    EXPECT_EQ(rows.UsedCount(), 1u);
}

TEST(MdxRowsStore, TwoListRepliesGiveOneSetOfCacheRows)
{
    CMdxInfo a, b;
    a.Symbol = L"IBM";
    a.MarketText = L"N";
    a.TradingStatus = 2;
    a.MocSide = 1;
    a.MocImbalance = 500;
    b.Symbol = L"MSFT";
    b.MarketText = L"Q";
    b.TradingStatus = 2;
    // The records are pointers, so the later change to a's market code reaches the next rebuild
    // without building this list again.
    const std::vector<const CMdxInfo*> records{&a, &b};
    CMdxRows rows;
    // MSFT is outside the set, so its record adds no row even though it has a trading status.
    rows.Symbols = {L"IBM"};
    rows.AddAlert(Alert({.first = Status(3)}), {});
    rows.Rebuild(false, CString(), records, {});
    // Rows from the cache are replaced, not added again: the count stays at 1 live + 2 cache rows
    // instead of growing to 5.
    rows.Rebuild(false, CString(), records, {});
    // The live row and IBM's imbalance and status.
    EXPECT_EQ(rows.UsedCount(), 3u);
    rows.Rebuild(true, CString(), records, {});
    EXPECT_EQ(rows.UsedCount(), 2u);
    // A record of a station-forbidden exchange is never shown.
    a.MarketCode = 5;
    // The last argument decides by market code whether a record may be shown; the empty one passed
    // before lets records through. IBM is refused here and MSFT is not in the set, so nothing is
    // left.
    rows.Rebuild(true, CString(), records, [](int id) { return id != 5; });
    EXPECT_EQ(rows.UsedCount(), 0u);
}

TEST(MdxRowsStore, DisplayAndRowCaps)
{
    CMdxRows rows;
    // The sequences run from 0 to 1000, one row more than the display takes.
    for (int i = 0; i < 1001; ++i)
        rows.AddAlert(Alert({.first = 1}, "IBM", "093000", i), {});
    rows.AssignDisplayRows(false);
    EXPECT_EQ(rows.ShownCount(), 1000u);
    // The oldest (sequence 0) is stored but not shown.
    EXPECT_EQ(rows.Slots().back()->Item.Number1, 1);
    // Brings the total to 10,001 alerts, one more than the store holds, so the last one has to
    // take over the oldest row.
    for (int i = 1001; i < 10001; ++i)
        rows.AddAlert(Alert({.first = 1}, "IBM", "093000", i), {});
    EXPECT_EQ(rows.RowCount(), mdx::MaxRows);
    EXPECT_EQ(rows.UsedCount(), mdx::MaxRows);
    // Row 0 is the newest alert and the index grows with age.
    EXPECT_EQ(rows.Row(0).Item.Number1, 10000);
    EXPECT_EQ(rows.Row(mdx::MaxRows - 1).Item.Number1, 1); // sequence 0 reused
}

// With every alert row of the cap in use, a rebuild from the cache still
// gives each record of the set its own row and keeps the alerts.
TEST(MdxRowsStore, ARebuildAtTheCapKeepsEveryCacheRecord)
{
    CMdxRows rows;
    for (int i = 0; i < static_cast<int>(mdx::MaxRows); ++i)
        rows.AddAlert(Alert({.first = Status(2)}, "IBM", "093000", i), {});
    // An ASSERT, because the counts below mean nothing unless the store is full before the
    // rebuild.
    ASSERT_EQ(rows.UsedCount(), mdx::MaxRows);
    // Sized once up front: the records point at its elements, and growing the vector later could
    // move them and leave those pointers dangling.
    std::vector<CMdxInfo> infos(3);
    const wchar_t* symbols[] = {L"AAA", L"BBB", L"CCC"};
    std::vector<const CMdxInfo*> records;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        infos[i].Symbol = symbols[i];
        infos[i].MarketText = L"N";
        infos[i].TradingStatus = 2;
        records.push_back(&infos[i]);
        rows.Symbols.insert(symbols[i]);
    }
    rows.Rebuild(false, CString(), records, {});
    rows.Rebuild(false, CString(), records, {});
    std::set<std::string> cached;
    std::size_t alerts = 0;
    for (std::size_t i = 0; i < rows.UsedCount(); ++i) {
        const CMdxRow& row = rows.Row(i);
        // A live alert has aspect 0; any other value marks a row built from the cache.
        if (row.Aspect != 0)
            cached.insert(row.Item.Sym.GetString());
        else
            ++alerts;
    }
    EXPECT_EQ(cached, (std::set<std::string>{"AAA", "BBB", "CCC"}));
    // The set above hides duplicates, so this count is what would show a record added twice. It
    // also shows that cache rows may go beyond the cap.
    EXPECT_EQ(rows.UsedCount(), mdx::MaxRows + 3) << "one row each, twice rebuilt";
    EXPECT_EQ(alerts, mdx::MaxRows);
}

TEST(MdxRowsStore, TimeSortAndSequenceOrder)
{
    CMdxRows rows;
    rows.AddAlert(Alert({.first = 1}, "A", "100000", 2), {});
    rows.AddAlert(Alert({.first = 1}, "B", "093000", 1), {});
    rows.AddAlert(Alert({.first = 1}, "C", "100000", 1), {});
    // Column 0 sorts by time, and equal times fall back to the sequence: B at 093000, then C
    // (100000, 1), then A (100000, 2).
    rows.SortRows(0, true);
    EXPECT_EQ(rows.Row(0).Item.Sym, "B");
    EXPECT_EQ(rows.Row(1).Item.Sym, "C");
    EXPECT_EQ(rows.Row(2).Item.Sym, "A");
    // Descending order turns the tie-break round as well, so A with sequence 2 comes before C.
    rows.SortRows(0, false);
    EXPECT_EQ(rows.Row(0).Item.Sym, "A");
    EXPECT_EQ(rows.Row(2).Item.Sym, "B");
}

TEST(MdxRowsStore, CopyWithColumnZeroHiddenStartsWithTab)
{
    CMdxRow row(Alert({.first = 1}), {});
    // A width of 0 hides a column. Hidden column 0 still leaves its tab in front of "Reg", while
    // the hidden columns 4 to 9 add nothing at the end. Rows are joined by a line break, with none
    // after the last.
    std::vector<int> widths{0, 50, 60, 450, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(W(mdx::CopyText({&row, &row}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, widths)),
              L"\tReg\tIBM\tMOC Imb Buy\r\n\tReg\tIBM\tMOC Imb Buy");
}

TEST(MdxRowsStore, TotalsCountPermittedRecordsOfTheSet)
{
    CMdxInfo a, b, c;
    // The sign carries the side: a positive imbalance counts as buy, and a negative one adds its
    // size to sell, so -200 becomes a MocSell of 200.
    a.Symbol = L"IBM", a.MarketCode = 1, a.InfoImbalance = 300, a.MocImbalance = -200;
    b.Symbol = L"MSFT", b.MarketCode = 2, b.InfoImbalance = -50;
    c.Symbol = L"IBM", c.MarketCode = 9, c.MocImbalance = 1000; // not permitted
    auto permitted = [](int id) { return id != 9; };
    // An empty symbol set means no restriction by symbol. The third record shares its symbol with
    // the first but is refused by market code, so its 1000 never reaches MocBuy.
    CMdxTotals all = CMdxRows::Totals({&a, &b, &c}, {}, permitted);
    EXPECT_EQ(all.InfoBuy, 300);
    EXPECT_EQ(all.InfoSell, 50);
    EXPECT_EQ(all.MocBuy, 0);
    EXPECT_EQ(all.MocSell, 200);
    CMdxTotals one = CMdxRows::Totals({&a, &b, &c}, {L"MSFT"}, permitted);
    EXPECT_EQ(one.InfoBuy, 0);
    EXPECT_EQ(one.InfoSell, 50);
}

TEST(MdxSettingsTexts, TimesAndSymbolLists)
{
    // The fields are the two switches, then the from and to times. The empty last field falls back
    // to 180000.
    mdx::TimeWindow w = mdx::ParseTimes(L"1,0,093000,");
    EXPECT_TRUE(w.FromOn);
    EXPECT_FALSE(w.ToOn);
    EXPECT_EQ(W(w.From), L"093000");
    EXPECT_EQ(W(w.To), L"180000");
    // A field that cannot be read falls back on its own: the first switch is off, and "12:00" is
    // not six digits, so the from time becomes 060000. Formatting then writes out all four fields.
    w = mdx::ParseTimes(L"garbage,,12:00");
    EXPECT_FALSE(w.FromOn);
    EXPECT_EQ(W(w.From), L"060000");
    EXPECT_EQ(W(mdx::FormatTimes(w)), L"0,0,060000,180000");
    // A symbol counts only once a comma ends it, so AAPL is dropped. Reading stops at the first
    // empty field, which is why the next list gives just IBM and the one with a leading comma
    // gives nothing.
    EXPECT_EQ(mdx::ParseSymbolList(L"IBM,MSFT,AAPL").size(), 2u);
    EXPECT_EQ(mdx::ParseSymbolList(L"IBM,,MSFT,").size(), 1u);
    EXPECT_TRUE(mdx::ParseSymbolList(L",IBM,").empty());
    // Read whole: a list longer than 4,096 characters keeps every symbol.
    CString longList;
    // Each entry takes six characters with its comma, 6,000 in all.
    for (int i = 0; i < 1000; ++i)
        longList.AppendFormat(L"S%04d,", i);
    EXPECT_EQ(mdx::ParseSymbolList(longList).size(), 1000u);
    std::set<CString> many;
    for (int i = 0; i < 20; ++i) {
        CString s;
        s.Format(L"SYM%02d", i);
        many.insert(s);
    }
    const CString text = mdx::SymbolListText(many);
    // Twenty symbols of five characters are too long for the text, so it is cut to 50 characters
    // and three dots are added.
    EXPECT_EQ(text.GetLength(), 53);
    EXPECT_EQ(W(text.Right(3)), L"...");
}

} // namespace
