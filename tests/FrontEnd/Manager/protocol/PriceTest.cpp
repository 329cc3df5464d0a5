/*
 * Checks how prices become 32-bit integers and back, how the number of decimals shrinks until a
 * price fits, and how prices and fees are shown. The display type sets the scale: 0 and 5 to 8
 * count 256ths, 1 counts 64ths, 9 and 10 are whole numbers, and 11 to 19 carry one to nine
 * decimals. Binary rounding error is the common thread, so many inputs are values whose product
 * falls a hair short of the intended integer. Encoding and decoding are compared exactly, without
 * a tolerance.
 */
#include "FrontEnd/Manager/protocol/Price.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PriceEncoding, EncodesByDisplayType)
{
    struct Case { const char* what; double price; int type; std::int32_t want; };
    // Decimal types round to the nearest step, but fractions and whole numbers truncate: 0.1 x 256
    // = 25.6 gives 25. A negative fraction is split with floor, so -1.5 is -2 + 0.5 and gives -2 x
    // 256 + 128 = -384. 1.99999999999999 has to carry into the whole part and give 2 x 256 = 512.
    // Values outside 32 bits stop at the nearest limit, and NaN gives 0.
    const Case cases[] = {
        {"256ths", 10.5, 0, 2688},
        {"types 5-8 are 256ths too", 10.5, 8, 2688},
        {"64ths", 99.125, 1, 6344},
        {"256ths truncate: 0.1 is 25.6/256", 0.1, 0, 25},
        {"a fraction a hair under a whole carries", 1.99999999999999, 0, 512},
        {"negative 256ths: floor and a positive fraction", -1.5, 0, -384},
        {"negative 64ths", -0.25, 1, -16},
        {"two decimals", 12.34, 12, 1234},
        {"0.29 x 100 is 28.999999999999996", 0.29, 12, 29},
        {"1.15 x 100 is 114.99999999999999", 1.15, 12, 115},
        {"negative decimals round the same way", -0.29, 12, -29},
        {"nine decimals", 1.000000001, 19, 1000000001},
        {"whole number", 10.0, 9, 10},
        {"whole number truncates", 10.7, 10, 10},
        {"negative whole number stays whole", -3.0, 10, -3},
        {"types 2-4 carry none", 1.5, 3, 0},
        {"type above the table", 1.5, 25, 0},
        {"negative type", 1.5, -1, 0},
        {"scaled past 32 bits saturates", 3.0e9, 12, 2147483647},
        {"negative past 32 bits saturates", -3.0e9, 10, -2147483647 - 1},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodePrice(c.price, c.type), c.want);
    }
}

TEST(PriceEncoding, DecodesByDisplayType)
{
    struct Case { const char* what; std::int32_t value; int type; double want; };
    const Case cases[] = {
        {"256ths", 2688, 0, 10.5},
        {"64ths", 6344, 1, 99.125},
        {"negative 256ths", -384, 0, -1.5},
        {"two decimals give the nearest double", 29, 12, 0.29},
        {"whole number", 10, 9, 10.0},
        {"types 2-4 carry none", 5, 3, 0.0},
        {"unknown type", 5, 20, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_EQ compares doubles exactly, so 29 at two decimals must give the very double that
        // the literal 0.29 denotes.
        EXPECT_EQ(DecodePrice(c.value, c.type), c.want);
    }
}

// Every price written with the type's number of decimals (or in its binary
// fraction) survives the round trip exactly, whatever its binary error.
TEST(PriceEncoding, RoundTripsEveryStepExactly)
{
    // Type 11 has one decimal and type 14 four, so the power of ten is type - 10.
    for (int type = 11; type <= 14; ++type) {
        const double scale = std::pow(10.0, type - 10);
        for (std::int32_t n = -20000; n <= 20000; ++n) {
            // Both operands are exact, so one division gives the double nearest to the decimal
            // price, the same one a literal would have.
            const double price = n / scale;
            // ASSERT stops at the first mismatch; EXPECT could report tens of thousands of steps.
            ASSERT_EQ(EncodePrice(price, type), n) << "type " << type << " price " << price;
            ASSERT_EQ(DecodePrice(n, type), price) << "type " << type;
        }
    }
    // Division by 256 or 64 is exact in binary, so these steps carry no rounding error. The range
    // covers -8 to 8 in 256ths and -32 to 32 in 64ths.
    for (std::int32_t n = -2048; n <= 2048; ++n) {
        ASSERT_EQ(EncodePrice(n / 256.0, 0), n);
        ASSERT_EQ(DecodePrice(n, 0), n / 256.0);
        ASSERT_EQ(EncodePrice(n / 64.0, 1), n);
        ASSERT_EQ(DecodePrice(n, 1), n / 64.0);
    }
}

TEST(PriceEncoding, AdjustsDecimalsToFit32Bits)
{
    struct Case { const char* what; double price; int type; int want; };
    // The limit is 2147483647. 5000 x 10^5 = 500000000 fits but 5000 x 10^6 does not, so type 19
    // drops to 15. For -5.0e6, 10^2 still fits and 10^3 does not, which gives 12. Type 10 is the
    // floor even when the whole number itself is too large, as with 3.0e9.
    const Case cases[] = {
        {"5000 at 5 decimals fits, at 6 it does not", 5000.0, 19, 15},
        {"too large even for one decimal ends at 10", 3.0e9, 12, 10},
        {"a negative price is measured by its size", -5.0e6, 13, 12},
        {"a small price keeps its decimals", 0.5, 19, 19},
        {"type 10 is never touched", 1.0e12, 10, 10},
        {"fractional types are never touched", 1.0e12, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function changes the type through its argument, so it works on a copy and the row
        // stays constant.
        int type = c.type;
        AdjustPriceDisplay(c.price, type);
        EXPECT_EQ(type, c.want);
    }
}

TEST(PriceText, PlainDigitsWithTheSmallNudge)
{
    struct Case { const char* what; double value; int precision; const char* want; };
    // The precision counts significant digits, not decimals. The double for 2.675 lies slightly
    // below it and would be cut to 2.67 at three digits without the nudge. 123456789012 has twelve
    // digits, more than the ten allowed, and so takes the exponent form.
    const Case cases[] = {
        {"two decimals", 1.25, 10, "1.25"},
        {"whole", 100.0, 10, "100"},
        {"zero", 0.0, 10, "0"},
        {"negative zero", -0.0, 10, "0"},
        {"binary error is hidden", 0.29, 10, "0.29"},
        {"negative", -20.5, 10, "-20.5"},
        {"the nudge rounds 2.67499999... up", 2.675, 3, "2.68"},
        {"exponent form", 123456789012.0, 10, "1.23456789e+11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(ToString(c.value, true, c.precision), c.want);
    }
}

TEST(PriceText, FeeRoundsUpToTheCent)
{
    // 100 x 50.0 = 5000, and at 27.80 per million that is 0.139, rounded up to 0.14.
    EXPECT_DOUBLE_EQ(CalcSecFee(0, 100, 50.0, 27.80), 0.14);  // 0.139 before rounding
    // 10000 at 1.0 per million is exactly 0.01; rounding up must not let a tiny binary excess turn
    // it into 0.02.
    EXPECT_DOUBLE_EQ(CalcSecFee(0, 1000, 10.0, 1.0), 0.01);   // exactly a cent stays a cent
    EXPECT_EQ(CalcSecFee(0, 100, 50.0, 0.0), 0.0);
}
