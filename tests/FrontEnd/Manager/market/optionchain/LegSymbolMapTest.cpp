/*
 * Checks the index from leg symbols to spread numbers: Rebuild replaces it, and a quote marks the
 * spreads that hold its symbol.
 */
#include "FrontEnd/Manager/market/optionchain/LegSymbolMap.h"

#include <gtest/gtest.h>

namespace {

TEST(LegSymbolMap, AQuoteMarksEverySpreadHoldingItsSymbol)
{
    CLegSymbolMap map;
    // Spreads 1 and 3 share "XYZ C50", so one quote marks both.
    map.Rebuild({{L"XYZ C45", 1}, {L"XYZ C50", 1}, {L"XYZ C50", 3}, {L"XYZ", 3}, {L"", 5}});
    EXPECT_TRUE(map.OnQuoteUpdate(L"XYZ C50"));
    EXPECT_EQ(map.MarkedSpreads(), (std::unordered_set<int>{1, 3}));
    EXPECT_FALSE(map.OnQuoteUpdate(L"ABC")) << "a symbol of no leg marks nothing";
    EXPECT_EQ(map.MarkedSpreads().size(), 2u);
    map.ClearMarks();
    EXPECT_TRUE(map.MarkedSpreads().empty());
    // ClearMarks empties the marks but leaves the index intact.
    ASSERT_NE(map.Find(L"XYZ"), nullptr);
    EXPECT_EQ(*map.Find(L"XYZ"), std::vector<int>{3});
    EXPECT_FALSE(map.Contains(L"")) << "an unbound leg has no symbol";
    // A rebuild forgets the old legs.
    map.Rebuild({{L"XYZ C45", 1}});
    EXPECT_FALSE(map.Contains(L"XYZ C50"));
    EXPECT_TRUE(map.Contains(L"XYZ C45"));
}

} // namespace
