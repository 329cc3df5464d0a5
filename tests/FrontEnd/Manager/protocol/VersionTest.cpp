/*
 * Checks the packing of dotted version texts into one decimal number, and the way back.
 */
#include "FrontEnd/Manager/protocol/Version.h"

#include <gtest/gtest.h>

// Parts after the first are padded to two digits and joined: "2.5.14" gives 2, 05, 14 and 00, so
// 2051400. A part of 100 keeps three digits and shifts those before it. Unusable text gives 0.
TEST(Version, TextToNumber)
{
    struct Case { const char* what; const char* text; int want; };
    const Case cases[] = {
        {"four parts", "2.5.14.3", 2051403},
        {"three parts", "2.5.14", 2051400},
        {"small parts", "1.2.3.4", 1020304},
        {"two parts are no version", "3.0", 0},
        {"not a number", "abc", 0},
        {"empty", "", 0},
        {"absent", nullptr, 0},
        {"a part above 99 takes more digits", "1.100.2.3", 11000203},
        {"a fifth part is ignored", "1.2.3.4.5", 1020304},
        {"past 32 bits", "99999.0.0.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VersionToNumber(c.text), c.want);
    }
}

TEST(Version, NumberToText)
{
    struct Case { const char* what; int number; const char* want; };
    const Case cases[] = {
        {"zero", 0, ""},
        {"four parts", 1020304, "1.2.3.4"},
        {"four parts, two digits each", 2051403, "2.5.14.3"},
        {"a three-part number", 20514, "2.5.14.0"},
        {"the largest three-part number", 999998, "99.99.98.0"},
        {"the smallest four-part number", 999999, "0.99.99.99"},
        {"a first part above 99", 123020304, "123.2.3.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(NumberToVersion(c.number), c.want);
    }
    EXPECT_STREQ(NumberToVersion(VersionToNumber("10.20.30.40")), "10.20.30.40");
}
