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
        std::vector<int> widths;
        std::vector<int> firstIds;
        std::vector<int> firstWidths;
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
        ASSERT_EQ(layout.size(), static_cast<size_t>(aoe::StageColumns));
        const std::vector<int> ids = IdsOf(layout);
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
    for (const auto& [text, allowed] : std::vector<std::pair<CString, bool>>{
             {L"VWAP", true}, {L"", true}, {L"A~B", false}, {L"A\nB", false}, {L"A\rB", false}, {CString(L"A\0B", 3), false}})
        EXPECT_EQ(aoe::CellTextAllowed(text), allowed) << text.GetLength();
}
