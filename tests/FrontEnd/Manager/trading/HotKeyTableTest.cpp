/*
 * Checks the override key to mask to mode round trip, where 0 and -5 fall back to key 1's mask 8.
 */
#include "FrontEnd/Manager/trading/HotKeyTable.h"

#include <gtest/gtest.h>

TEST(HotKeyTable, OverrideKeysMapToMasksAndMasksBackToModes)
{
    struct Case {
        int overrideKey, mask, mode;
    };
    const Case cases[] = {{2, 4, 2}, {3, 16, 3}, {1, 8, 1}, {0, 8, 1}, {-5, 8, 1}};
    for (const Case& c : cases) {
        CHotKeyTable table;
        table.SetModeMask(c.overrideKey);
        EXPECT_EQ(table.ModeMask, c.mask) << c.overrideKey;
        EXPECT_EQ(table.GetModeFromMask(), c.mode) << c.overrideKey;
    }
    CHotKeyTable table;
    // 5 contains the bit of mask 4 but equals no mask.
    table.ModeMask = 5;
    EXPECT_EQ(table.GetModeFromMask(), -1);
}
