// The account list's cell texts, attribute letters, sort keys and code
// tables over fixture accounts.
#include "AcctListFixture.h"

#include "FrontEnd/Manager/admin/accounts/AcctListCells.h"
#include "FrontEnd/Manager/core/app/text/AccountCodes.h"
#include "FrontEnd/Manager/framework/AttribLegendDlg.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <functional>

namespace {

using namespace acctlist;

// Checks the functions that turn an account into cell text, attribute letters and a sort position,
// and those that read the list's code tables and stored settings. Accounts are built in memory and
// handed straight to the functions, so neither a window nor a login takes part. Cell texts pass
// through one formatting context that the fixture prepares before each test; sorting, code lookups
// and settings parsing need none. Wide results are converted to UTF-8 so that they compare with
// plain literals.
std::string Text(const CString& text) { return qel::WideToUtf8(text.GetString()); }

class AcctListCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts contain a literal "$", so the symbol is fixed here. The returned
        // format is kept for TearDown to hand back, which stops the change from reaching later
        // tests in the same process.
        m_format = SetUserCurrencySymbol(_T("$"));
        m_context = TextContext::Of(H.Global->Family);
        // Must follow the assignment above, which replaces the whole context.
        m_context.Decimals = true;
    }
    void TearDown() override { SetUserNumberFormat(m_format); }
    std::string Cell(const CAcctItem& account, int column) { return Text(AcctCellText(account, column, m_context)); }

    CSessionHarness H;
    TextContext m_context;
    CUserNumberFormat m_format;
};

TEST_F(AcctListCells, CellsFollowTheirRules)
{
    struct Case {
        const char* what;
        // Changes only the fields the rule depends on; everything else keeps its CAcctItem
        // default.
        std::function<void(CAcctItem&)> set;
        int column;
        const char* text;
    };
    // Several columns depend on a flag as well as a value. Max loss 500 stays blank until Flags
    // has 0x40000, and Flags3 0x400 then switches the cell from MaxLoss to MaxLossPct. Day buying
    // power needs 0x40000000 on an equity account, while a futures account shows ExposureLmt under
    // 0x4000. A commission schedule name overrides the account's own rate, minimum and ECN fee
    // with "N/A". Zero is not treated alike everywhere: rate, addition and threshold go blank, but
    // maintenance excess prints "0.00".
    const Case cases[] = {
        {"enforcement 5", [](CAcctItem& a) { a.ShortSaleEnforcement = 5; }, 7, ""},
        {"enforcement 2", [](CAcctItem& a) { a.ShortSaleEnforcement = 2; }, 7, "Strict"},
        {"long enforcement unset", [](CAcctItem&) {}, 19, ""},
        {"rate with unit", [](CAcctItem& a) { a.Rate = 0.3; a.Unit = 'C'; }, ColRate, "0.3 /shr"},
        {"rate per order", [](CAcctItem& a) { a.Rate = 1.25; a.Unit = 'D'; }, ColRate, "1.25 /ord"},
        {"rate 0", [](CAcctItem& a) { a.Rate = 0; a.Unit = 'C'; }, ColRate, ""},
        {"negative addition", [](CAcctItem& a) { a.Addition = -0.5; }, ColAdd, "-0.5"},
        {"zero addition", [](CAcctItem& a) { a.Addition = 0; }, ColAdd, ""},
        {"schedule rate", [](CAcctItem& a) { a.CommName = "STD"; a.Rate = 0.3; }, ColRate, "N/A"},
        {"schedule min", [](CAcctItem& a) { a.CommName = "STD"; }, ColMin, "N/A"},
        {"schedule ECN fee", [](CAcctItem& a) { a.CommName = "STD"; a.PassThru = true; }, ColEcnf, "N/A"},
        {"ECN fee", [](CAcctItem& a) { a.PassThru = true; }, ColEcnf, "Y"},
        {"max loss off", [](CAcctItem& a) { a.MaxLoss = 500; }, ColMaxLoss, ""},
        {"max loss dollars", [](CAcctItem& a) { a.Flags = 0x40000; a.MaxLoss = 1234.5; }, ColMaxLoss, "$1,234.50"},
        {"max loss percent",
         [](CAcctItem& a) { a.Flags = 0x40000; a.Flags3 = 0x400; a.MaxLossPct = 12.5; }, ColMaxLoss, "12.50%"},
        {"max loss action", [](CAcctItem& a) { a.Flags = 0x40000; a.MaxLossAction = 'D'; }, 35, "Disable account"},
        {"equity day BP",
         [](CAcctItem& a) { a.Flags = 0x40000000; a.DayBuyPower = 2500; }, ColDayBp, "2,500.00"},
        {"equity day BP without control", [](CAcctItem& a) { a.DayBuyPower = 2500; }, ColDayBp, ""},
        {"futures exposure as BP",
         [](CAcctItem& a) { a.Instrument = 'F'; a.Flags = 0x4000; a.ExposureLmt = 9000; }, ColDayBp, "9,000.00"},
        {"futures night BP",
         [](CAcctItem& a) { a.Instrument = 'F'; a.Flags = 0x4000; a.ExposureLmt = 9000; }, ColNightBp, "9,000.00"},
        {"negative money", [](CAcctItem& a) { a.MaintExcess = -12; }, ColMaintExcess, "(12.00)"},
        {"maint excess 0", [](CAcctItem&) {}, ColMaintExcess, "0.00"},
        {"threshold dollars", [](CAcctItem& a) { a.AwayValue = 2.5; }, 49, "$2.5"},
        {"threshold percent", [](CAcctItem& a) { a.AwayValue = 2.5; a.AwayUnit = 1; }, 49, "2.5%"},
        {"threshold 0", [](CAcctItem& a) { a.AwayUnit = 1; }, 49, ""},
        {"dollar limit", [](CAcctItem& a) { a.MaxDollar = 25000.4; }, 47, "$25,000"},
        {"share limit", [](CAcctItem& a) { a.MaxQty = 500; }, 46, "500"},
        {"equity instrument", [](CAcctItem&) {}, ColInst, "Equity/Options"},
        {"updated as stored", [](CAcctItem& a) { a.UpdateTime = "093015"; }, ColUpdated, "093015"},
        {"updated with its date", [](CAcctItem& a) { a.UpdateTime = "20270103093015"; }, ColUpdated,
         "20270103093015"},
        {"agg id", [](CAcctItem& a) { a.AggregateId = "AGG"; }, ColAggId, "AGG"},
        {"sss", [](CAcctItem&) {}, ColSss, ""},
        {"status disabled for deletion", [](CAcctItem& a) { a.AcctStatus = 1; a.Flags3 = 0x8; }, ColStatus,
         "Disabled/delete"},
    };
    for (const Case& c : cases) {
        // A fresh account for each case, so flags set by one row cannot switch on a cell in the
        // next.
        CAcctItem account;
        account.Acct = "A1";
        c.set(account);
        EXPECT_EQ(Cell(account, c.column), c.text) << c.what;
    }
}

TEST_F(AcctListCells, AttributesInTableOrderAndTheLegendExplainsThem)
{
    CAcctItem account;
    account.PassThru = true;
    account.HardToBorrow = true;
    // Two bits in each flag word plus the two booleans make six settings, matching the six letters
    // expected below.
    account.Flags = 0x4 | 0x40000000;
    account.Flags3 = 0x20 | 0x100;
    EXPECT_EQ(Text(AttributeText(account)), "A C E c AA DD");
    account.CommName = "STD";
    EXPECT_EQ(Text(AttributeText(account)), "C E c AA DD") << "no A with a schedule";

    // Every letter but KK has its legend row, in the same order.
    std::vector<std::string> letters, legend;
    for (const AttributeDef& a : Attributes())
        if (std::wstring(a.Key) != L"KK")
            letters.push_back(qel::WideToUtf8(a.Key));
    for (const LegendEntry& e : AccountAttributeLegend())
        legend.push_back(qel::WideToUtf8(e.Key));
    // Comparing whole vectors catches a missing letter, an extra one and a changed order alike.
    EXPECT_EQ(letters, legend);
    // Adding or removing an attribute means changing this count too. The trader legend is checked
    // by its size only.
    EXPECT_EQ(AccountAttributeLegend().size(), 65u);
    EXPECT_EQ(TraderAttributeLegend().size(), 71u);
}

TEST_F(AcctListCells, SortKeys)
{
    CAcctItem a, b;
    a.Instrument = 'E';
    b.Instrument = 'F';
    EXPECT_TRUE(CompareAccounts(&a, &b, ColInst)) << "\"Equity\" before \"Futures\"";
    // False means "a does not sort before b". These two accounts still differ only in Instrument,
    // which must not affect the other columns.
    EXPECT_FALSE(CompareAccounts(&a, &b, ColAttributes));
    EXPECT_FALSE(CompareAccounts(&a, &b, ColAggId));
    EXPECT_FALSE(CompareAccounts(&a, nullptr, 0));
    // The column order further down ends at position 52, so 53 lies one past the last column and
    // must give false.
    EXPECT_FALSE(CompareAccounts(&a, &b, 53));

    // Max loss by its whole part, and 0 without P/L control.
    a.Flags = b.Flags = 0x40000;
    a.MaxLoss = 99.9;
    b.MaxLoss = 99.2;
    // 99.9 and 99.2 both count as 99. Only a false result in both directions shows a tie.
    EXPECT_FALSE(CompareAccounts(&a, &b, ColMaxLoss));
    EXPECT_FALSE(CompareAccounts(&b, &a, ColMaxLoss));
    CAcctItem none;
    none.MaxLoss = 500;
    // With no flag set, the 500 is ignored and the key is 0, which sorts before 99.
    EXPECT_TRUE(CompareAccounts(&none, &a, ColMaxLoss));

    // HTBX: without the flag first.
    b.HardToBorrow = true;
    EXPECT_TRUE(CompareAccounts(&a, &b, ColHtbx));
}

TEST_F(AcctListCells, RateKeyIsAStrictWeakOrderWithNegativeRates)
{
    struct R {
        double rate;
        char unit;
    };
    // Equal rates with different units, zeros, negatives and a unit of 0 are mixed so that rate
    // and unit pull the order in different directions.
    const R rates[] = {{0, 'C'}, {0, 'D'}, {0.3, 'C'}, {0.3, 'D'}, {-0.2, 'C'}, {-0.2, 'D'},
                       {1.5, 'C'}, {-1, 'E'}, {2, 'E'}, {0.1, 0}};
    std::vector<CAcctItem> accounts(std::size(rates));
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        accounts[i].Rate = rates[i].rate;
        accounts[i].Unit = rates[i].unit;
    }
    // Sorting with a comparison that is not a strict weak order is undefined behaviour in the
    // standard library, so the loops try every triple of the ten accounts.
    const auto less = [](const CAcctItem& x, const CAcctItem& y) { return CompareAccounts(&x, &y, ColRate); };
    for (const CAcctItem& x : accounts) {
        EXPECT_FALSE(less(x, x));
        for (const CAcctItem& y : accounts) {
            if (less(x, y)) {
                EXPECT_FALSE(less(y, x));
            }
            for (const CAcctItem& z : accounts) {
                if (less(x, y) && less(y, z)) {
                    EXPECT_TRUE(less(x, z));
                }
                // Ties must carry over as well: if x ties with y and y with z, x must tie with z.
                const bool xy = !less(x, y) && !less(y, x), yz = !less(y, z) && !less(z, y);
                if (xy && yz) {
                    EXPECT_TRUE(!less(x, z) && !less(z, x));
                }
            }
        }
    }
    // For rates of 0 and above: 0 first, then the units decide.
    CAcctItem zero, perShare, perOrder;
    perShare.Rate = 5;
    perShare.Unit = 'C';
    perOrder.Rate = 0.1;
    perOrder.Unit = 'D';
    EXPECT_TRUE(less(zero, perOrder));
    // The per-share account comes first although its rate of 5 is above 0.1, because the unit
    // outranks the rate.
    EXPECT_TRUE(less(perShare, perOrder));
}

TEST_F(AcctListCells, CodeTables)
{
    EXPECT_EQ(LossActionIndexToCode(2), 'C');
    // Unknown loss actions fall back to a default, 'N' or "Do nothing", whereas unmatched OATS
    // lookups below return -1 or 0.
    EXPECT_EQ(LossActionIndexToCode(9), 'N');
    EXPECT_EQ(Text(LossActionText('L')), "Auto-liquidate");
    EXPECT_EQ(Text(LossActionText('x')), "Do nothing");
    EXPECT_EQ(Text(DeptTypeCodeToText(_T("DMA"))), "Direct Market Access");
    EXPECT_EQ(Text(DeptTypeTextToCode(_T("Sponsored Access"))), "SA");
    EXPECT_EQ(Text(DeptTypeTextToCode(_T("trading"))), "") << "case counts";
    EXPECT_EQ(OatsTypeCodeToIndex('X'), 7);
    EXPECT_EQ(OatsTypeCodeToIndex('Z'), -1);
    EXPECT_EQ(OatsTypeCodeToIndex(0), -1);
    EXPECT_EQ(OatsTypeIndexToCode(4), 'O');
    EXPECT_EQ(OatsTypeIndexToCode(8), 0);
}

TEST_F(AcctListCells, SettingsValues)
{
    // Each part keeps its low byte: 300 - 256 = 44 and 999 - 768 = 231. Parts that are missing or
    // not numeric become 0.
    EXPECT_EQ(ParseColour(_T("300 20 999")), RGB(44, 20, 231));
    EXPECT_EQ(ParseColour(_T("a b c")), RGB(0, 0, 0));
    EXPECT_EQ(ParseColour(_T("10 20")), RGB(10, 20, 0));
    EXPECT_EQ(ParseColour(_T("")), RGB(0, 0, 0));

    const auto order = ParseColumnOrder(DefaultColumnOrder);
    EXPECT_EQ(order[3], ColStatus) << "Status fourth";
    EXPECT_EQ(order[52], ColFdid) << "FDID completes the order";
    // One unreadable entry discards the whole text, so even the leading 3 is dropped and the
    // columns come back in index order.
    const auto junk = ParseColumnOrder(_T("3 x 1"));
    for (int i = 0; i < ColumnCount; ++i)
        EXPECT_EQ(junk[static_cast<std::size_t>(i)], i);
    // A short or repeating order is still every column once.
    const auto partial = ParseColumnOrder(_T("5 4 5"));
    // Sorting a copy leaves partial intact for the position checks. The sorted values must run
    // from 0 without gaps, which proves that the second 5 was not stored twice and that the
    // unlisted columns were filled in.
    std::vector<int> sorted(partial.begin(), partial.end());
    EXPECT_EQ(partial[0], 5);
    EXPECT_EQ(partial[1], 4);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < ColumnCount; ++i)
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

} // namespace
