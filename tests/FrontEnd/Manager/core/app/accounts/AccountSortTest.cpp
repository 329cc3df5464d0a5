// The account list's order: what each kind of key compares, the direction,
// and the rules that make the order total (missing records and NaN last in
// both directions, ties by account name).
#include "FrontEnd/Manager/core/app/accounts/AccountSort.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

class CFakeSortSource : public CAccountSortSource {
public:
    std::map<CString, int> orders;
    CString StatusText(const CAcctItem& account) const override { return account.AcctStatus == 2 ? L"Close" : L"Enabled"; }
    CString InstrumentText(char instrument) const override { return instrument == 'F' ? L"Futures" : L"Equity"; }
    int OrderCount(const CString& account) const override
    {
        const auto it = orders.find(account);
        return it == orders.end() ? 0 : it->second;
    }
};

LPARAM Sort(int key, bool ascending) { return static_cast<LPARAM>(key | ((ascending ? 1 : 0) << 16)); }

struct Fixture {
    std::vector<CAcctItem> accounts;
    std::vector<CAccountRow> rows;
    CFakeSortSource source;

    // One account a row; the rows point into `accounts`, so both are sized first.
    explicit Fixture(const std::vector<const char*>& names)
        : accounts(names.size()), rows(names.size())
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            accounts[i].Acct = names[i];
            rows[i].Account = &accounts[i];
        }
    }
    // The account names in sorted order (a missing record shows as "-").
    std::string Sorted(LPARAM sort, std::vector<const CAccountRow*> order = {})
    {
        if (order.empty())
            for (const CAccountRow& row : rows)
                order.push_back(&row);
        std::stable_sort(order.begin(), order.end(), [&](const CAccountRow* a, const CAccountRow* b) {
            return CompareAccountRows(a, b, sort, source) < 0;
        });
        std::string names;
        for (const CAccountRow* row : order)
            names += std::string(row && row->Account ? row->Account->Acct.GetString() : "-") + " ";
        return names;
    }
};

TEST(AccountSort, ComparesEachKindOfKeyInBothDirections)
{
    Fixture f({"abc", "ABD", "B1"});
    f.rows[0].Values[3] = 5, f.rows[1].Values[3] = -2, f.rows[2].Values[3] = 9;    // Net Qty
    f.accounts[0].GroupId = "g2", f.accounts[1].GroupId = "g1", f.accounts[2].GroupId = "G3";
    f.accounts[0].NetLiq = 10, f.accounts[1].NetLiq = 30, f.accounts[2].NetLiq = 20;
    f.rows[0].Values[53] = 99;                                                     // not the record's: ignored
    f.accounts[2].Instrument = 'F';
    f.accounts[1].AcctStatus = 2;
    f.source.orders = {{L"abc", 3}, {L"B1", 1}};
    f.accounts[0].MaxLoss = 7, f.accounts[1].MaxLoss = -4, f.accounts[2].MaxLoss = 1;
    f.rows[2].Values[43] = -50;                                                    // the record's limit counts
    f.accounts[2].Flags = 0x40000;                                                 // only B1 shows its max loss

    struct Case { const char* what; int key; bool ascending; const char* want; };
    const Case cases[] = {
        {"names: upper case before lower", 0, true, "ABD B1 abc "},
        {"names descending", 0, false, "abc B1 ABD "},
        {"a key outside 1..57 sorts by name", 58, true, "ABD B1 abc "},
        {"group text, case-sensitive", 1, true, "B1 ABD abc "},
        {"Net Qty ascending", 3, true, "ABD abc B1 "},
        {"Net Qty descending", 3, false, "B1 abc ABD "},
        {"net liquidation from the record", 53, true, "abc B1 ABD "},
        {"instrument text", 32, true, "ABD abc B1 "},
        {"status text, ties by name", 34, true, "ABD B1 abc "},
        {"order count from the cache", 52, false, "abc B1 ABD "},
        {"max loss 0 without flag 0x40000, ties by name", 43, true, "ABD abc B1 "},
        {"max loss descending keeps the ties by name", 43, false, "B1 ABD abc "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.Sorted(Sort(c.key, c.ascending)), c.want);
    }
    // In limit mode the lower of the two figures is the maximum loss.
    f.accounts[2].Flags3 = 0x4000, f.accounts[2].MaxLossLite = -9;
    EXPECT_EQ(f.Sorted(Sort(43, true)), "B1 ABD abc ");
}

TEST(AccountSort, MissingRecordsAndNanComeLastAndTiesGoByName)
{
    Fixture f({"C", "A", "D", "B"});
    f.rows[0].Values[6] = 1.0;
    f.rows[1].Values[6] = std::nan("");
    f.rows[2].Values[6] = 1.0;
    f.rows[3].Values[6] = -3.0;
    CAccountRow noRecord;                         // a row whose account went
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        std::vector<const CAccountRow*> order = {&noRecord, &f.rows[0], nullptr, &f.rows[1], &f.rows[2], &f.rows[3]};
        EXPECT_EQ(f.Sorted(Sort(6, ascending), order), ascending ? "B C D A - - " : "C D B A - - ");
    }
    EXPECT_EQ(CompareAccountRows(nullptr, &noRecord, Sort(6, true), f.source), 0);
    EXPECT_EQ(CompareAccountRows(&f.rows[0], &f.rows[0], Sort(6, false), f.source), 0) << "a row equals itself";
    // Antisymmetric on every pair, which the list's sort relies on.
    for (const CAccountRow& a : f.rows)
        for (const CAccountRow& b : f.rows)
            for (int dir : {0, 1})
                EXPECT_EQ(CompareAccountRows(&a, &b, Sort(6, dir), f.source),
                          -CompareAccountRows(&b, &a, Sort(6, dir), f.source));
}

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
