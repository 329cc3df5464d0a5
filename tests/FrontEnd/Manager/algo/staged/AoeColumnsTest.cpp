/*
 * Checks functions that work on values alone, without a window: reading a saved column layout,
 * turning a record's cells to text and back, refusing an edit, comparing two cells for sorting and
 * moving a column. Staged and sent rows have separate layouts and ids, so id 6 sorts as an
 * aggression in one set and as a quantity in the other. The case tables name each row through
 * SCOPED_TRACE, so a failure tells which row broke.
 */
#include "FrontEnd/Manager/algo/staged/AoeColumns.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<int> IdsOf(const std::vector<CQelColumn>& layout)
{
    std::vector<int> ids;
    for (const CQelColumn& c : layout)
        ids.push_back(c.Id);
    return ids;
}

} // namespace

TEST(AoeColumns, ASavedLayoutIsAlwaysAWholePermutation)
{
    struct Case {
        const char* what;
        std::vector<int> ids;
        // A width belongs to the id at the same position and goes when that id is dropped: ids {2,
        // 2, 1} with widths {30, 40, 50} leave 2 with 30 and 1 with 50.
        std::vector<int> widths;
        std::vector<int> firstIds;
        std::vector<int> firstWidths;
        // With no id lost the default last column, 57, stays at the end. In the rows where saved
        // ids push 0 out, it is appended last with width 0, which hides it.
        int lastId;
        int lastWidth;
    };
    const Case cases[] = {
        {"nothing saved", {}, {}, {0, 1, 2, 3, 4, 5}, {24, 60, 60, 70, 70, 60}, 57, 0},
        {"three ids change three positions", {2, 0, 1}, {}, {2, 0, 1, 3}, {24, 60, 60, 70}, 57, 0},
        {"a repeated id is dropped, the missing one appended hidden", {2, 2, 1}, {30, 40, 50}, {2, 1, 3}, {30, 50, 70}, 0, 0},
        {"an unknown id is dropped", {99, 1}, {30, 40}, {1, 2}, {40, 60}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CQelColumn> layout = aoe::ReadLayout(aoe::DefaultStagedLayout(), c.ids, c.widths);
        // Has to stop the test on failure, since the code below indexes the layout and calls
        // back().
        ASSERT_EQ(layout.size(), static_cast<size_t>(aoe::StageColumns));
        const std::vector<int> ids = IdsOf(layout);
        // A set folds repeated ids together, so a full count here means that no column appears
        // twice.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), static_cast<size_t>(aoe::StageColumns));
        for (size_t i = 0; i < c.firstIds.size(); ++i) {
            EXPECT_EQ(layout[i].Id, c.firstIds[i]) << i;
            if (i < c.firstWidths.size()) {
                EXPECT_EQ(layout[i].Width, c.firstWidths[i]) << i;
            }
        }
        EXPECT_EQ(layout.back().Id, c.lastId);
        EXPECT_EQ(layout.back().Width, c.lastWidth);
    }
    EXPECT_EQ(aoe::DefaultSentLayout().size(), static_cast<size_t>(aoe::SentColumns));
    EXPECT_EQ(aoe::DefaultSentLayout()[25].Width, 60) << "Exe Qty";
}

TEST(AoeColumns, CellsCarryEveryFieldOfTheRecord)
{
    // The decimals are chosen to survive formatting: 1.5 becomes 1.50 and 0.25 becomes 0.2500, and
    // both read back exactly. A new field needs a value other than its default here, or the
    // comparison passes even when no column carries it.
    CStagedOrder order;
    order.Selected = true;
    order.Side = L"SSHRT";
    order.Symbol = L"IBM";
    order.Qty = 300;
    order.Premium = 1.5;
    order.Ratio = 0.25;
    order.StartTime = 0;
    order.RiskFactor = L"High";
    order.Discretion = 0.01;
    CStagedOrder back;
    for (int id = 0; id < aoe::StageColumns; ++id)
        aoe::SetStageField(back, id, aoe::StageCellText(order, id));
    EXPECT_EQ(back, order);
    EXPECT_EQ(aoe::StageCellText(order, 18), L"1.50");
    EXPECT_EQ(aoe::StageCellText(order, 19), L"0.2500");
    EXPECT_TRUE(aoe::StageCellText(order, 15).IsEmpty()) << "no start time";
}

TEST(AoeColumns, AnEditTheStageFileCouldNotCarryIsRefused)
{
    // The NUL case passes its length of 3, because a CString built from the bare literal would end
    // after the A.
    for (const auto& [text, allowed] : std::vector<std::pair<CString, bool>>{
             {L"VWAP", true}, {L"", true}, {L"A~B", false}, {L"A\nB", false}, {L"A\rB", false}, {CString(L"A\0B", 3), false}})
        EXPECT_EQ(aoe::CellTextAllowed(text), allowed) << text.GetLength();
}

TEST(AoeColumns, RowsSortByTheirColumnsKind)
{
    struct Case {
        const char* what;
        int id;
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    // Several pairs are picked because plain text order would give the opposite sign: "900" comes
    // after "1000" as text, and "Aggressive (10)" before "Neutral (4)", while the numbers 10 and 4
    // give 1.
    const Case cases[] = {
        {"Qty as numbers", 5, L"900", L"1000", -1},
        {"Sym by code units: upper case first", 2, L"Zed", L"abc", -1},
        {"Aggression by urgency", 6, L"Passive (3)", L"Neutral (4)", -1},
        {"Aggression by urgency, not text", 6, L"Aggressive (10)", L"Neutral (4)", 1},
        {"Ratio as decimals", 19, L"0.5000", L"0.2500", 1},
        {"Start as times", 15, L"09:30:00", L"16:00:00", -1},
        {"equal", 5, L"10", L"10", 0},
        {"an id outside the set", 58, L"1", L"2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(aoe::CompareStageCells(c.id, c.a, c.b, false, false), c.expected);
    }
    // Column 0 has no text to compare, so the order comes from the last two arguments, the ticks
    // of the two rows.
    EXPECT_EQ(aoe::CompareStageCells(0, L"", L"", false, true), -1) << "unticked first";
    EXPECT_EQ(aoe::CompareSentCells(6, L"900", L"1000", false, false), -1) << "sent Qty";
    EXPECT_EQ(aoe::CompareSentCells(7, L"Passive (3)", L"Neutral (4)", false, false), -1) << "sent Aggression";
    EXPECT_EQ(aoe::CompareSentCells(24, L"900", L"1000", false, false), -1) << "Lvs Qty";
    EXPECT_EQ(aoe::CompareSentCells(59, L"1", L"2", false, false), 0);
}

TEST(AoeColumns, AMovedColumnLandsBeforeItsTarget)
{
    const std::vector<CQelColumn> layout = aoe::DefaultSentLayout();
    // The column leaves its old place before it is put in, so a move to the right ends one
    // position lower: without 2, column 5 sits at 4, and 2 takes that place just before it.
    EXPECT_EQ(IdsOf(aoe::MoveColumn(layout, 2, 5))[4], 2) << "2 to 5 lands at 4";
    EXPECT_EQ(IdsOf(aoe::MoveColumn(layout, 5, 2))[2], 5) << "5 to 2 lands at 2";
    EXPECT_EQ(IdsOf(aoe::MoveColumn(layout, 99, 2)), IdsOf(layout)) << "a source outside the set";
    const std::vector<CQelColumn> moved = aoe::MoveColumn(layout, 0, 59);
    EXPECT_EQ(moved.back().Id, 0) << "to the end";
    EXPECT_EQ(moved.size(), layout.size());
}
