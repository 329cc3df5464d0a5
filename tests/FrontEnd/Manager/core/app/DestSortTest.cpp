// The proprietary destination list's order: each column's text, the
// direction in the high word, code-unit order, and the cases that give 0.
#include "FrontEnd/Manager/core/app/DestSort.h"

#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Packs the sort parameter: the column in the low word, 1 for ascending or 2 for descending in the
// high word. Column 10 descending is 0x2000A.
LPARAM Sort(int column, bool ascending) { return static_cast<LPARAM>(column) | ((ascending ? 1 : 2) << 16); }

CPropDestItem Row(const char* dest, const char* description, int flags = 0, char type = 0)
{
    CPropDestItem row;
    row.Dest = dest;
    row.Description = description;
    row.Flags = flags;
    row.Type = type;
    return row;
}

// The destinations in the order a sort by the parameter gives.
std::vector<std::string> Sorted(std::vector<CPropDestItem> rows, LPARAM sort)
{
    // The stable sort keeps rows that compare as 0 in their given order, so the expected lists are
    // exact even where two rows show the same text.
    std::stable_sort(rows.begin(), rows.end(),
                     [sort](const CPropDestItem& a, const CPropDestItem& b) { return CompareDestRows(&a, &b, sort) < 0; });
    std::vector<std::string> names;
    for (const CPropDestItem& row : rows)
        names.emplace_back(row.Dest.GetString());
    return names;
}

TEST(DestSort, ColumnsSortByTheirTextsInEitherDirection)
{
    qel::gui::EnsureToolkit();
    // Flags and type are spread so that columns 5, 10 and 13 each split the rows differently: only
    // NSDQ has type 'A', only NSDQ lacks 0x1, and only BATS has 0x8.
    const std::vector<CPropDestItem> rows = {Row("ARCA", "arca", 0x1), Row("NSDQ", "Nasdaq", 0x2, 'A'),
                                             Row("BATS", "Bats", 0x1 | 0x8)};
    struct Case {
        int column;
        bool ascending;
        std::vector<std::string> order;
    };
    // In column 10 ARCA and BATS tie, so they stay in that order both up and down; only NSDQ
    // changes ends.
    const Case cases[] = {
        {1, true, {"ARCA", "BATS", "NSDQ"}},
        {1, false, {"NSDQ", "BATS", "ARCA"}},
        {0, true, {"BATS", "NSDQ", "ARCA"}},   // upper case before lower case
        {10, true, {"NSDQ", "ARCA", "BATS"}},  // no bit 0x1: the empty text first
        {10, false, {"ARCA", "BATS", "NSDQ"}},
        {13, false, {"BATS", "ARCA", "NSDQ"}},
        {5, true, {"ARCA", "BATS", "NSDQ"}},   // "Y" for type 'A' only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << (c.ascending ? " up" : " down"));
        EXPECT_EQ(Sorted(rows, Sort(c.column, c.ascending)), c.order);
    }
    EXPECT_EQ(DestRowText(rows[1], 5), CString(L"Y"));
    EXPECT_EQ(DestRowText(rows[0], 11), CString());
}

TEST(DestSort, AnUnknownColumnOrAMissingRowGivesZero)
{
    qel::gui::EnsureToolkit();
    const CPropDestItem a = Row("ARCA", "a"), b = Row("BATS", "b");
    // The direction flips the sign of the result, not the order of the arguments.
    EXPECT_EQ(CompareDestRows(&a, &b, Sort(1, true)), -1);
    EXPECT_EQ(CompareDestRows(&a, &b, Sort(1, false)), 1);
    EXPECT_EQ(CompareDestRows(&a, &b, Sort(14, true)), 0);
    // A missing row on either side gives 0 before any text is read from it.
    EXPECT_EQ(CompareDestRows(nullptr, &b, Sort(1, true)), 0);
    EXPECT_EQ(CompareDestRows(&a, nullptr, Sort(1, false)), 0);
    // A row must equal itself when descending too, or the comparison would be no valid order for a
    // sort.
    EXPECT_EQ(CompareDestRows(&a, &a, Sort(1, false)), 0);
}

} // namespace
