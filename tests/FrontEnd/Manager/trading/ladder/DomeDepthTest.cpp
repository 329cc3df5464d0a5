// The book layout's depth sides: rows placed by depth index or by price and
// time, the pool, the colour levels and the running totals.
#include "FrontEnd/Manager/trading/ladder/DomeDepth.h"

#include <gtest/gtest.h>

namespace {

const COLORREF Back[6] = {10, 11, 12, 13, 14, 15};
const COLORREF Text[6] = {20, 21, 22, 23, 24, 25};

std::vector<long long> Prices(const CDomeDepthSide& side)
{
    std::vector<long long> out;
    for (const auto& row : side.Rows())
        out.push_back(row->Price);
    return out;
}

TEST(DomeDepthSide, FourteenBidLevelsTakeColoursZeroToFiveTwiceThenFive)
{
    CDomeDepthSide bids(true);
    for (int i = 0; i < 14; ++i)
        bids.ApplyLevel(i, true, 10000 - i * 25, i + 1, CString());
    std::vector<CL2Row> lines(20);
    bids.Pair(lines, Back, Text);
    EXPECT_EQ(bids.LevelIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5, 5}));
    ASSERT_NE(lines[6].Row, nullptr);
    EXPECT_EQ(lines[6].Row->BackColor, 10u);
    EXPECT_EQ(lines[13].Row->TextColor, 25u);
    EXPECT_EQ(lines[14].Row, nullptr);
    // Running totals 1 + 2 + 3.
    EXPECT_EQ(bids.Totals[lines[2].Row], 6);
    EXPECT_EQ(bids.SumSizes(2), 6);
}

TEST(DomeDepthSide, LevelsMoveVanishAndPadByTheirIndex)
{
    CDomeDepthSide asks(false);
    asks.ApplyLevel(0, true, 10025, 5, CString());
    // An index past the list pads it with empty rows up to it.
    asks.ApplyLevel(3, true, 10100, 7, CString());
    EXPECT_EQ(Prices(asks), (std::vector<long long>{10025, 0, 0, 10100}));
    // The empty row at a level's slot makes room for it.
    asks.ApplyLevel(1, true, 10050, 3, CString());
    EXPECT_EQ(Prices(asks), (std::vector<long long>{10025, 10050, 0, 10100}));
    // A level without its side goes to the pool and loses its size.
    asks.ApplyLevel(0, false, 0, 0, CString());
    EXPECT_EQ(asks.Find(_T("1")), nullptr);
    EXPECT_EQ(asks.SumSizes(9), 10);
    const std::size_t pooled = asks.PoolSize();
    EXPECT_GE(pooled, 1u);
    // A new level reuses a pooled row.
    asks.ApplyLevel(0, true, 10000, 2, CString());
    EXPECT_EQ(asks.PoolSize(), pooled - 1);
    EXPECT_EQ(asks.Rows().front()->Price, 10000);
    asks.Clear(true);
    EXPECT_TRUE(asks.Rows().empty());
    EXPECT_EQ(asks.PoolSize(), 0u);
}

TEST(DomeDepthSide, ParticipantRowsSortByPriceThenTime)
{
    CDomeDepthSide bids(true);
    CBidAskRow row;
    row.DepthLevel = -1;
    const struct {
        const wchar_t* who;
        long long price;
        const wchar_t* time;
    } entries[] = {{L"B", 10000, L"093001"}, {L"A", 10025, L"093005"}, {L"C", 10000, L"092959"}};
    for (const auto& e : entries) {
        row.Participant = e.who;
        row.Price = e.price;
        row.Time = e.time;
        row.Size = 1;
        bids.AddRow(row, CString());
    }
    std::vector<CString> order;
    for (const auto& r : bids.Rows())
        order.push_back(r->Participant);
    EXPECT_EQ(order, (std::vector<CString>{L"A", L"C", L"B"}));
    // A change keeps the row's place; a negative price or size keeps the old.
    row.Participant = L"C";
    row.Price = -1;
    row.Size = 9;
    EXPECT_TRUE(bids.ChangeRow(L"C", row));
    EXPECT_EQ(bids.Find(L"C")->Price, 10000);
    EXPECT_EQ(bids.Find(L"C")->Size, 9);
    EXPECT_TRUE(bids.RemoveRow(L"A"));
    EXPECT_FALSE(bids.RemoveRow(L"A"));
    EXPECT_FALSE(bids.ChangeRow(L"Z", row));
}

TEST(DomeBookColumns, WidthsFitTheGridAndTheLastShownColumnTakesTheRest)
{
    struct Case {
        std::vector<int> wanted;
        int client;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {{40, 30, 30, 0, 0}, 150, {40, 30, 80, 0, 0}},      // grows into the client
        {{40, 30, 30, 50, 60}, 120, {40, 30, 30, 20, 0}},   // shrinks; past the edge gets 0
        {{80, 60, 60, 50, 0}, 100, {80, 20, 0, 0, 0}},      // a narrow grid keeps what fits
        {{0, 0, 0, 0, 0}, 100, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitBookColumns(c.wanted, c.client), c.widths) << c.client;
}

} // namespace

namespace {

TEST(DomeDepthSide, AggregationSumsOnePriceIntoOneBvmfRow)
{
    CDomeDepthSide bids(true);
    struct Entry {
        const wchar_t* Participant;
        long long Price;
        int Size;
        const wchar_t* Time;
    };
    // Two at 100.00 ordered by time, one at 99.75, one without a price.
    for (const Entry& e : {Entry{L"A", 10000, 5, L"100001"}, Entry{L"B", 10000, 3, L"100002"},
                           Entry{L"C", 9975, 7, L"100000"}, Entry{L"D", 0, 9, L"100003"}}) {
        CBidAskRow row;
        row.Participant = e.Participant;
        row.Price = e.Price;
        row.Size = e.Size;
        row.Time = e.Time;
        row.DepthLevel = -1;
        bids.AddRow(row, CString());
    }
    bids.RebuildAggregate();
    const auto& agg = bids.Aggregated();
    ASSERT_EQ(agg.size(), 2u);
    EXPECT_EQ(agg[0]->Participant, CString(_T("BVMF")));
    EXPECT_EQ(agg[0]->Price, 10000);
    EXPECT_EQ(agg[0]->Size, 8);
    EXPECT_EQ(agg[0]->Time, CString(_T("100002"))) << "the later time";
    EXPECT_EQ(agg[1]->Size, 7);

    std::vector<CL2Row> lines(3);
    bids.Pair(lines, Back, Text, true);
    EXPECT_EQ(lines[0].Row, agg[0].get());
    EXPECT_EQ(bids.Totals[lines[1].Row], 15);
    EXPECT_EQ(lines[2].Row, nullptr);

    // A row gone shrinks the aggregate on the next rebuild.
    bids.RemoveRow(_T("C"));
    bids.RebuildAggregate();
    EXPECT_EQ(bids.Aggregated().size(), 1u);

    // A clear, with or without the pool, leaves no aggregated row behind.
    for (bool all : {false, true}) {
        bids.RebuildAggregate();
        ASSERT_FALSE(bids.Aggregated().empty());
        bids.Clear(all);
        EXPECT_TRUE(bids.Aggregated().empty()) << all;
        bids.ApplyLevel(0, true, 10000, 4, CString());
    }
}

} // namespace
