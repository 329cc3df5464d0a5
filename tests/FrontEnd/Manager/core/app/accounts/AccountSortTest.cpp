// The account list's order: what each kind of key compares, the direction,
// and the rows that compare equal (equal figures, NaN, missing records).
#include "FrontEnd/Manager/core/app/accounts/AccountSort.h"

#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Supplies what the comparison does not read from the records themselves. A figure or order count
// that was not entered is 0, so a test lists only the values that matter and the other rows tie.
class CFakeSortSource : public CAccountSortSource {
public:
    std::map<CString, int> orders;
    // Keyed by the row's address and the sort key, so a row must stay at the same address once it
    // has a figure.
    std::map<std::pair<const CItemInfo*, int>, double> figures;
    double Figure(const CItemInfo& row, int key) const override
    {
        const auto it = figures.find({&row, key});
        return it == figures.end() ? 0 : it->second;
    }
    // Two short texts are enough to give an order: "Close" sorts before "Enabled".
    CString StatusText(const CAcctItem& account) const override { return account.AcctStatus == 2 ? L"Close" : L"Enabled"; }
    CString InstrumentText(char instrument) const override { return instrument == 'F' ? L"Futures" : L"Equity"; }
    int OrderCount(const CString& account) const override
    {
        const auto it = orders.find(account);
        return it == orders.end() ? 0 : it->second;
    }
};

// Packs the sort the way CompareAccountRows takes it: the key in the low 16 bits and the direction
// in bit 16. Key 3 ascending is 0x10003, descending just 3.
LPARAM Sort(int key, bool ascending) { return static_cast<LPARAM>(key | ((ascending ? 1 : 0) << 16)); }

struct Fixture {
    // Gets its full size in the constructor and must not grow afterwards, because each row keeps a
    // pointer to its element.
    std::vector<CAcctItem> accounts;
    // Held by pointer so that the rows do not move while the vector grows; their addresses are the
    // keys of the fake's figures.
    std::vector<std::unique_ptr<CItemInfo>> rows;
    CFakeSortSource source;

    // One account a row, each row pointing to its record.
    explicit Fixture(const std::vector<const char*>& names) : accounts(names.size())
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            accounts[i].Acct = names[i];
            rows.push_back(std::make_unique<CItemInfo>());
            rows[i]->Acct = names[i];
            rows[i]->Account = &accounts[i];
        }
    }
    void Figure(std::size_t row, int key, double value) { source.figures[{rows[row].get(), key}] = value; }
    // The account names in sorted order (a missing record shows as "-");
    // the sort is stable, so rows that compare equal keep their order.
    std::string Sorted(LPARAM sort, std::vector<const CItemInfo*> order = {})
    {
        // An empty order stands for all rows in the order they were created.
        if (order.empty())
            for (const auto& row : rows)
                order.push_back(row.get());
        std::stable_sort(order.begin(), order.end(), [&](const CItemInfo* a, const CItemInfo* b) {
            return CompareAccountRows(a, b, sort, source) < 0;
        });
        std::string names;
        for (const CItemInfo* row : order)
            names += std::string(row && row->Account ? row->Account->Acct.GetString() : "-") + " ";
        return names;
    }
};

TEST(AccountSort, ComparesEachKindOfKeyInBothDirections)
{
    // In character code order "ABD" comes before "B1" and both before "abc"; a comparison that
    // ignored case would put abc first.
    Fixture f({"abc", "ABD", "B1"});
    f.Figure(0, 3, 5), f.Figure(1, 3, -2), f.Figure(2, 3, 9);                     // Net Qty
    f.accounts[0].GroupId = "g2", f.accounts[1].GroupId = "g1", f.accounts[2].GroupId = "G3";
    f.accounts[0].NetLiq = 10, f.accounts[1].NetLiq = 30, f.accounts[2].NetLiq = 20;
    f.Figure(0, 53, 99);                                                          // not the record's: ignored
    f.accounts[2].Instrument = 'F';
    f.accounts[1].AcctStatus = 2;
    // ABD has no entry and counts as 0 orders, which puts it last when descending.
    f.source.orders = {{L"abc", 3}, {L"B1", 1}};
    f.accounts[0].MaxLoss = 7, f.accounts[1].MaxLoss = -4, f.accounts[2].MaxLoss = 1;
    f.Figure(2, 43, -50);                                                         // the record's limit counts
    // The other two accounts count as 0 whatever their MaxLoss, so 7 and -4 play no part:
    // ascending compares 0, 0 and 1. If the figure of -50 were used, B1 would come first.
    f.accounts[2].Flags = 0x40000;                                                // only B1 shows its max loss

    struct Case { const char* what; int key; bool ascending; const char* want; };
    // Descending reverses the comparison, not the list: rows that tie keep their original order in
    // both directions, as abc and ABD do for key 43.
    const Case cases[] = {
        {"names: upper case before lower", 0, true, "ABD B1 abc "},
        {"names descending", 0, false, "abc B1 ABD "},
        {"a key outside 1..57 sorts by name", 58, true, "ABD B1 abc "},
        {"group text, case-sensitive", 1, true, "B1 ABD abc "},
        {"Net Qty ascending", 3, true, "ABD abc B1 "},
        {"Net Qty descending", 3, false, "B1 abc ABD "},
        {"net liquidation from the record", 53, true, "abc B1 ABD "},
        {"instrument text, equal rows keep their order", 32, true, "abc ABD B1 "},
        {"status text", 34, true, "ABD abc B1 "},
        {"order count from the cache", 52, false, "abc B1 ABD "},
        {"max loss 0 without flag 0x40000", 43, true, "abc ABD B1 "},
        {"max loss descending: the zeros stay together", 43, false, "B1 abc ABD "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.Sorted(Sort(c.key, c.ascending)), c.want);
    }
    // In limit mode the lower of the two figures is the maximum loss.
    f.accounts[2].Flags3 = 0x4000, f.accounts[2].MaxLossLite = -9;
    // For B1 the lower of 1 and -9 is -9, which is below the zeros of the other two and moves it
    // from last to first.
    EXPECT_EQ(f.Sorted(Sort(43, true)), "B1 abc ABD ");
    // Limits compare in whole units, as the column shows them.
    f.accounts[2].Flags3 = 0;
    // Both 1.7 and 1.2 count as 1; rounding to the nearest unit would give 2 and 1 and separate
    // them. ABD still has no flag and stays at 0.
    f.accounts[0].Flags = 0x40000, f.accounts[0].MaxLoss = 1.7, f.accounts[2].MaxLoss = 1.2;
    EXPECT_EQ(f.Sorted(Sort(43, true)), "ABD abc B1 ");
    // The sorted text alone cannot tell a tie from abc being smaller, so the pair is also compared
    // directly.
    EXPECT_EQ(CompareAccountRows(f.rows[0].get(), f.rows[2].get(), Sort(43, false), f.source), 0);
}

// A result of 0 in both directions means that such rows have no order of their own, and a stable
// sort leaves them where they are. Swapping the two rows has to negate the result, which also
// requires 0 for a row compared with itself.
TEST(AccountSort, EqualFiguresMissingRecordsAndNanCompareEqualInBothDirections)
{
    Fixture f({"C", "A", "D"});
    f.Figure(0, 6, 1.0);
    // NaN is neither below nor above 1.0, so the pair comes out as equal.
    f.Figure(1, 6, std::nan(""));
    f.Figure(2, 6, 1.0);
    // Its Account is never set, unlike in the fixture's rows. Comparing it with a full row gives
    // 0, and so does a null row pointer.
    CItemInfo noRecord;                          // a row whose account went
    for (int dir : {0, 1}) {
        SCOPED_TRACE(dir == 1 ? "ascending" : "descending");
        EXPECT_EQ(CompareAccountRows(f.rows[0].get(), f.rows[2].get(), Sort(6, dir), f.source), 0);
        EXPECT_EQ(CompareAccountRows(f.rows[0].get(), f.rows[1].get(), Sort(6, dir), f.source), 0) << "NaN";
        EXPECT_EQ(CompareAccountRows(f.rows[0].get(), &noRecord, Sort(0, dir), f.source), 0);
        EXPECT_EQ(CompareAccountRows(nullptr, f.rows[0].get(), Sort(0, dir), f.source), 0);
        // Antisymmetric on every pair.
        for (const auto& a : f.rows)
            for (const auto& b : f.rows)
                EXPECT_EQ(CompareAccountRows(a.get(), b.get(), Sort(0, dir), f.source),
                          -CompareAccountRows(b.get(), a.get(), Sort(0, dir), f.source));
    }
}

// Checks the real text function, not the shortened texts of the fake. The delete mark, 0x8 in
// Flags3, is tried with status 1, where it extends the text.
TEST(AccountSort, StatusTexts)
{
    qel::gui::EnsureToolkit();
    struct Case { int status; int flags3; const wchar_t* want; };
    const Case cases[] = {
        {0, 0, L"Enabled"}, {1, 0, L"Disabled"}, {1, 0x8, L"Disabled/delete"}, {2, 0, L"Close/cxl only"}, {7, 0, L"???"},
    };
    for (const Case& c : cases) {
        CAcctItem account;
        account.AcctStatus = c.status;
        account.Flags3 = c.flags3;
        EXPECT_EQ(GetAccountStatusText(account), CString(c.want));
    }
}

} // namespace
