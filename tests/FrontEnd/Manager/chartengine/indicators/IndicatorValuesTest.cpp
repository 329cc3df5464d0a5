// The indicator classes' values on small series worked out by hand, and
// their checks: silent ends, reported messages, and the values a chart
// file may hold that no dialog stores.
#include "IndicatorTestSupport.h"

namespace {

// One row of the hand-worked table: which class to add, its first source, its settings, the closes
// to feed and the records to check. The settings go in by slot, and slot 0 belongs to the
// parameter that holds the source text, so Periods 5 is written {0, 5} and a real value of
// parameter 2 is written {0, 0, x}.
struct ValueCase {
    const char* what;
    int code;
    const wchar_t* source;
    std::vector<int> ints;
    std::vector<double> reals;
    std::vector<double> closes;
    // Series records from 0 and their values; NaN: a null record.
    std::vector<std::pair<int, double>> expected;
    // Absolute, for every record of the row. Rows whose expected value is written with few digits
    // widen it, such as 5e-7 for the volatility 0.0435751.
    double tolerance = 1e-9;
};

// Marks a record that must be null. NaN compares unequal even to itself, so ExpectRecords
// recognises it with isnan and then demands kNullValue exactly, without the tolerance.
const double kNull = std::nan("");

// n closes from 100, each the one before times factor.
std::vector<double> Growth(int n, double factor)
{
    // The first close is there before the loop, so an n below 1 still gives one close. Growth(40,
    // 1.01) runs 100, 101, 102.01 and so on; its returns are all alike, which is why the
    // volatility expected of it is 0.
    std::vector<double> v{100};
    while (static_cast<int>(v.size()) < n)
        v.push_back(v.back() * factor);
    return v;
}

// Runs every row on an emptied chart: feed the closes, add the indicator I, set a second source
// where needed, calculate, then compare chosen records. Each row also demands that no message was
// reported and that there is one record per bar.
TEST_F(IndicatorTest, ValuesOfSmallSeries)
{
    // TMA 14: q 7, r 8; TMA 15: q = r = 8 (closes 1..40).
    auto tma = [](int q, int r, int at) {
        // A mean of means: the outer loop walks the last r records, the inner one averages the q
        // closes ending at each. For q 7 and r 8 at record 28 the outer k runs 21 to 28, each
        // inner mean is k - 2, and the result is 22.5. The formula has all its inputs from record
        // q + r - 2, here 13, yet the row expects null up to record 27, so the first shown value
        // is at twice the Periods.
        double sum = 0;
        for (int k = at - r + 1; k <= at; ++k) {
            double inner = 0;
            for (int j = k - q + 1; j <= k; ++j)
                inner += j + 1; // the close of record j is j + 1
            sum += inner / q;
        }
        return sum / r;
    };
    // Most rows pair the last null record with the first shown one, so a shift of the start by one
    // bar fails. RSI 2 of 10, 11, 10.5, 11.5 starts with a mean gain of 0.5 and a mean loss of
    // 0.25; the next gain of 1 makes them 0.75 and 0.125, a ratio of 6, hence 100 - 100 / 7.
    // Forecast 3 at record 3 fits the closes 2, 3, 4 and gives the next point, 5. Standard
    // deviation 2 of 3 and 5 is 1, times Dev 2.5.
    const std::vector<ValueCase> cases = {
        {"TSMA 5 after 1..5 gives 6 (int(P/2))", 2, L"SYM.close", {0, 5}, {}, {7, 7, 7, 7, 7, 7, 7, 1, 2, 3, 4, 5},
            {{9, kNull}, {11, 6}}},
        {"TMA 14 takes q 7, r 8", 3, L"SYM.close", {0, 14}, {}, Ramp(40),
            {{27, kNull}, {28, tma(7, 8, 28)}, {39, tma(7, 8, 39)}}},
        {"TMA 15 takes q = r = 8", 3, L"SYM.close", {0, 15}, {}, Ramp(40), {{30, tma(8, 8, 30)}, {39, tma(8, 8, 39)}}},
        // Seed the mean 2 at record 3 (shown null), then 0.5 * 2 + 0.5 * 4 and 0.5 * 3 + 0.5 * 5.
        {"EMA 3 over 1..5 starts from the mean of the first 3", 1, L"SYM.close", {0, 3}, {}, Ramp(5),
            {{2, kNull}, {3, 3}, {4, 4}}},
        {"SMA 3", 0, L"SYM.close", {0, 3}, {}, {2, 4, 6, 8}, {{1, kNull}, {2, 4}, {3, 6}}},
        // R-squared 0 to record 3, then 1: 2.6, 4.16, 5.356, 6.4246 and 7.44861 from record 4.
        {"VIDYA 3 carries its own value from 0", 5, L"SYM.close", {0, 3}, {0, 0, 0.65}, Ramp(8),
            {{5, kNull}, {6, 6.4246}, {7, 7.44861}}, 1e-9},
        {"WMA 3", 7, L"SYM.close", {0, 3}, {}, Ramp(8), {{5, kNull}, {6, (3 * 7 + 2 * 6 + 5) / 6.0}, {7, 44 / 6.0}}},
        {"momentum 14 at 15 is 100 x(15) / x(1)", 18, L"SYM.close", {0, 14}, {}, Ramp(20, 10),
            {{14, kNull}, {15, 100.0 * 25 / 11}}},
        // -(2 x 3 + 3 x 2) / (3 + 2) at record 4: the records before it, weighted from 2.
        {"center of gravity 3 over 1..4 leaves the record itself out", 73, L"SYM.close", {0, 3}, {}, Ramp(4),
            {{2, kNull}, {3, -2.4}}},
        {"RSI 2 (Wilder)", 54, L"SYM.close", {0, 2}, {}, {10, 11, 10.5, 11.5},
            {{2, kNull}, {3, 100 - 100 / 7.0}}, 1e-9},
        // Gains only: 100; no change at all: 50.
        {"RSI of a rising series is 100", 54, L"SYM.close", {0, 2}, {}, Ramp(6), {{3, 100}, {5, 100}}},
        {"RSI of a series that never changes is 50", 54, L"SYM.close", {0, 2}, {}, {5, 5, 5, 5, 5, 5},
            {{3, 50}, {5, 50}}},
        // Wilder 2 of closes 1..6 from record 1: the mean 1.5 at record 2, then 2.25, 3.125,
        // 4.0625 and 5.03125 (shown from 2N).
        {"Welles Wilder smoothing of closes starts from the first close", 6, L"SYM.close", {0, 2}, {}, Ramp(6),
            {{3, kNull}, {4, 4.0625}, {5, 5.03125}}},
        // Returns log10 1.1 and log10 0.9: their population deviation (log10 1.1 - log10 0.9) / 2 = 0.0435752.
        {"volatility takes base-10-log returns", 61, L"SYM.close", {0, 2, 1}, {0, 0, 0, 1}, {100, 110, 99},
            {{1, kNull}, {2, 0.0435751}}, 5e-7},
        {"volatility's Standard Dev is a real multiplier", 61, L"SYM.close", {0, 2, 1}, {0, 0, 0, 2.5}, {100, 110, 99},
            {{2, 0.108938}}, 5e-6},
        {"volatility of a steady growth is 0", 61, L"SYM.close", {0, 30, 365}, {0, 0, 0, 2}, Growth(40, 1.01),
            {{29, kNull}, {30, 0}, {39, 0}}, 1e-9},
        {"performance against the first close", 32, L"SYM.close", {}, {}, {50, 55, 45}, {{0, 0}, {1, 10}, {2, -10}}},
        {"prime oscillator", 59, L"SYM.close", {}, {}, {5.7, 100, 7, 13, 0.5},
            {{0, 3}, {1, -1}, {2, -1}, {3, 0}, {4, 0}}},
        {"regression forecast 3, its newest record null", 28, L"SYM.close", {0, 3}, {}, Ramp(6),
            {{2, kNull}, {3, 5}, {4, 6}, {5, kNull}}},
        {"regression slope 3, its newest record null", 29, L"SYM.close", {0, 3}, {}, {1, 3, 5, 7, 9, 11},
            {{3, 2}, {4, 2}, {5, kNull}}},
        {"regression intercept 3, its newest record null", 30, L"SYM.close", {0, 3}, {}, {1, 3, 5, 7, 9, 11},
            {{2, kNull}, {5, kNull}}},
        {"regression R2 3 fills its newest record", 27, L"SYM.close", {0, 3}, {}, {1, 3, 5, 7, 9, 11},
            {{2, kNull}, {3, 1}, {5, 1}}},
        {"price rate of change 2", 39, L"SYM.close", {0, 2}, {}, {10, 20, 15, 30}, {{1, kNull}, {2, 50}, {3, 50}}},
        {"Chande momentum 2", 23, L"SYM.close", {0, 2}, {}, {10, 12, 11, 13},
            {{1, kNull}, {2, 100.0 * (2 - 1) / 3}, {3, 100.0 * (2 - 1) / 3}}},
        {"standard deviation 2, Dev 2.5", 38, L"SYM.close", {0, 2, 0, 0}, {0, 0, 2.5}, {1, 3, 5},
            {{1, kNull}, {2, 2.5}}},
        {"standard deviation, Dev 0 is 0", 38, L"SYM.close", {0, 2, 0, 0}, {0, 0, 0}, {1, 3, 5}, {{2, 0}}},
        {"a quotient without a value is null", 32, L"SYM.close", {}, {}, {0, 5, 0}, {{0, 0}, {1, kNull}}},
        {"Coppock's first records show 0", 74, L"SYM.close", {}, {}, Ramp(30), {{0, 0}, {9, 0}}},
        {"prime oscillator beyond a billion is null", 59, L"SYM.close", {}, {}, {3e9, 13}, {{0, kNull}, {1, 0}}},
        {"comparative strength: Source 1 over Source 2", 48, L"SYM.close", {}, {}, {2, 4, 6},
            {{0, 2 / 1.75}, {1, 4 / 3.75}}},
    };
    for (const ValueCase& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        Feed(k.closes);
        CIndicatorClass* ind = Add(k.code, L"I", k.source, k.ints, k.reals);
        ASSERT_NE(ind, nullptr);
        // Add fills only the text of parameter 0, so the second source has to be set here, before
        // the calculation. Feed puts the open 0.25 under the close, which gives the expected 2 /
        // 1.75 and 4 / 3.75.
        if (k.code == 48)
            ind->paramTexts[1] = L"SYM.open";
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        const std::vector<double> got = Values(L"I");
        // Null records count too, so a record's position is its bar's position. Without this the
        // expected positions could refer to other bars.
        ASSERT_EQ(got.size(), k.closes.size());
        ExpectRecords(got, k.expected, k.tolerance);
    }
}

// Pins down when the forecast, intercept and slope are worked out again: not for changed Periods,
// an edited older close or a live edit of the newest one, but only once a bar of a new date
// arrives. The R2 goes through the same steps as the contrast, since it follows its settings at
// once.
TEST_F(IndicatorTest, TheRegressionLinesKeepTheirRecordsUntilABarOfANewDate)
{
    Feed(Ramp(5));
    // Forecast, intercept and slope; the R2 beside them calculates on every pass.
    for (int code : {28, 29, 30})
        Add(code, CString(std::to_wstring(code).c_str()), L"SYM.close", {0, 3});
    Add(27, L"R2", L"SYM.close", {0, 3});
    Recalculate();
    // Values returns copies, so these stay as they were through the later calculations and can be
    // compared whole.
    const std::vector<double> forecast = Values(L"28"), slope = Values(L"29"), intercept = Values(L"30");
    // Closes 1 to 5 with Periods 3: record 3 fits 2, 3, 4 and forecasts 5. Record 4 could be
    // fitted as well but is the newest, and these three classes leave the newest null.
    EXPECT_EQ(forecast, (std::vector<double>{kNullValue, kNullValue, kNullValue, 5, kNullValue}));
    EXPECT_EQ(slope.back(), kNullValue);
    EXPECT_EQ(intercept.back(), kNullValue);

    // Periods changed as the dialog's Apply stores them, a live edit of the
    // newest close and an older close changed: no bar of a new date, so the
    // records stand.
    for (const wchar_t* name : {L"28", L"29", L"30", L"R2"})
        chart.FindIndicator(name)->paramKindList[1] = 2;
    // Written straight into the record, past the chart's own editing call. Recalculate marks the
    // data as changed itself, so the calculation still runs and the three lines must hold in spite
    // of it.
    chart.FindSeriesByName(L"SYM.close")->records[1].value = 7;
    Recalculate();
    // Goes through the chart's edit by date, unlike the older close above. It changes a value but
    // adds no record.
    EditNewestClose(50);
    Recalculate();
    EXPECT_EQ(Values(L"28"), forecast);
    EXPECT_EQ(Values(L"29"), slope);
    EXPECT_EQ(Values(L"30"), intercept);
    // With Periods 3 record 2 would still be null. With Periods 2 it fits a line through just two
    // closes, 7 and 3, which is always exact, so the value is 1.
    EXPECT_EQ(Values(L"R2")[2], 1) << "the R2 takes its Periods 2 at once";

    // The next bar: all records afresh with Periods 2, the newest null again.
    Feed({6});
    Recalculate();
    const std::vector<double> now = Values(L"28");
    // Stops the test before the fixed positions below are read from a vector that is too short.
    ASSERT_EQ(now.size(), 6u);
    EXPECT_EQ(now[1], kNullValue);
    // Record 2 was null under Periods 3 and has a value under Periods 2, so a difference proves
    // that the new Periods reached the old records too.
    EXPECT_NE(now[2], forecast[2]);
    // This was the newest record, and null, until the sixth bar came; now that a bar follows it,
    // it is filled.
    EXPECT_NE(now[4], kNullValue);
    EXPECT_EQ(now[5], kNullValue);
    EXPECT_EQ(Values(L"29").back(), kNullValue);
    EXPECT_EQ(Values(L"30").back(), kNullValue);
}

// One row of the checks: settings, how many bars the chart has, and which of three outcomes must
// follow. ExpectOutcome tells the outcomes apart by the message, so null and empty are not
// interchangeable here.
struct CheckCase {
    const char* what;
    int code;
    std::vector<int> ints;
    std::vector<double> reals;
    int records;
    const wchar_t* message; // null: nothing written and nothing shown; empty: it calculates
};

// Walks the limits of each class's settings. SMA 20 runs on 20 records while 21 ends silently. EMA
// 0 is silent on 1 record but reported on 10, so too few records end it before the Periods are
// judged. The limits themselves pass for VIDYA's R2 Scale (0.1 and 0.95), whereas the trade volume
// tick is refused at both 0.01 and 0.9.
TEST_F(IndicatorTest, ChecksEndSilentlyOrReportTheirMessage)
{
    const std::vector<CheckCase> cases = {
        {"SMA 21 on 20 records", 0, {0, 21}, {}, 20, nullptr},
        {"SMA 20 on 20 records", 0, {0, 20}, {}, 20, L""},
        {"SMA 0", 0, {0, 0}, {}, 20, L"Invalid Periods for indicator I"},
        {"EMA 14 on 15 records", 1, {0, 14}, {}, 15, nullptr},
        {"EMA 0 on 1 record", 1, {0, 0}, {}, 1, nullptr},
        {"EMA 0 on 10 records", 1, {0, 0}, {}, 10, L"Invalid Periods for indicator I"},
        {"TSMA 14 on 29 records", 2, {0, 14}, {}, 29, nullptr},
        {"TSMA 1", 2, {0, 1}, {}, 40, L"Invalid Periods (min 2) for indicator I"},
        {"VMA 14 on 41 records", 4, {0, 14}, {}, 41, nullptr},
        {"VIDYA R2 0.1 passes", 5, {0, 5}, {0, 0, 0.1}, 40, L""},
        {"VIDYA R2 0.95 passes", 5, {0, 5}, {0, 0, 0.95}, 40, L""},
        {"VIDYA R2 0.09", 5, {0, 5}, {0, 0, 0.09}, 40, L"Invalid R2 Scale (0.1 to 0.95) for indicator I"},
        {"VIDYA R2 0.96", 5, {0, 5}, {0, 0, 0.96}, 40, L"Invalid R2 Scale (0.1 to 0.95) for indicator I"},
        {"standard deviation 12", 38, {0, 5, 0, 0}, {0, 0, 12}, 40,
            L"Invalid Standard Deviations (min > 0) for indicator I"},
        {"standard deviation Weighted", 38, {0, 5, 0, 7}, {0, 0, 2}, 40, L""},
        {"volatility Bar History 0", 61, {0, 5, 0}, {0, 0, 0, 2}, 40, L"Invalid Bar History for indicator I"},
        {"price oscillator 14, 14", 16, {0, 14, 14, 0}, {}, 40, L"Invalid Short Cycle for indicator I"},
        {"price oscillator long 2", 16, {0, 2, 1, 0}, {}, 40, L"Invalid Long Cycle for indicator I"},
        {"rainbow levels 1", 15, {0, 1, 0}, {}, 40, L"Invalid Level (min 2) for indicator I"},
        {"RAVI 14, 14 runs", 80, {0, 14, 14}, {}, 60, L""},
        {"RAVI long 13 under short 14", 80, {0, 14, 13}, {}, 60, L"Invalid Long Cycle for indicator I"},
        {"trade volume tick 0.01", 55, {}, {0, 0, 0.01}, 40,
            L"Invalid Minimum Tick Value (0.01 to 0.9) for indicator I"},
        {"trade volume tick 0.9", 55, {}, {0, 0, 0.9}, 40, L"Invalid Minimum Tick Value (0.01 to 0.9) for indicator I"},
        {"volume oscillator long 7", 10, {0, 5, 7, 1}, {}, 40, L"Invalid Long Term Period (min 8) for indicator I"},
        {"volume oscillator short 30", 10, {0, 30, 21, 1}, {}, 40, L"Invalid Short Term Period for indicator I"},
        {"volume oscillator kind 3", 10, {0, 9, 21, 3}, {}, 40, L"Invalid Points or Percent for indicator I"},
        {"Bollinger Std Dev 12", 42, {0, 14, 0, 0}, {0, 0, 12}, 40, L"Invalid Standard Deviations for indicator I"},
        {"envelope shift 150", 45, {0, 14, 0, 0}, {0, 0, 0, 150}, 40, L"Invalid Band Shift Percentage for indicator I"},
        {"high-low bands 5", 44, {0, 5}, {}, 40, L"Invalid Periods (min 6) for indicator I"},
        {"MACD long 0", 19, {0, 0, 13, 9, 1}, {}, 40, L"Invalid Long Cycle for indicator I"},
        {"MACD short 9, signal 9", 19, {0, 26, 9, 9, 1}, {}, 40, L"Signal Periods cannot be the same as Short Cycle"},
        {"MACD short 0", 19, {0, 26, 0, 9, 1}, {}, 40, L"Invalid Short Cycle for indicator I"},
        {"MACD signal 0", 19, {0, 26, 13, 0, 1}, {}, 40, L"Invalid Signal Periods for indicator I"},
        {"MACD histogram short 0", 62, {0, 26, 0, 9}, {}, 40, L"Invalid Short Cycle for indicator I"},
        // A chart file's 16-bit value: 40000 reads -25536.
        {"SMA 40000", 0, {0, 40000}, {}, 40, L"Invalid Periods for indicator I"},
        {"MACD long 40000 clamps to 0", 19, {0, 40000, 13, 9, 1}, {}, 40, L"Invalid Long Cycle for indicator I"},
    };
    for (const CheckCase& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        Feed(Walk(k.records));
        // These classes are given the bare symbol as their first parameter instead of one of its
        // series. Of the four codes, only 44 and 62 occur in this table.
        const bool symbol = k.code == 43 || k.code == 44 || k.code == 62 || k.code == 68;
        CIndicatorClass* ind = Add(k.code, L"I", symbol ? L"SYM" : L"SYM.close", k.ints, k.reals);
        ASSERT_NE(ind, nullptr);
        // A class whose second parameter is of kind 7 gets the volume series there, so that a
        // missing second source does not end it before the check under test. The count is tested
        // first because a class may have a single parameter.
        if (ind->ParamCount > 1 && ind->row.params[1].kind == 7)
            ind->paramTexts[1] = L"SYM.volume";
        Recalculate();
        // For a reported message this demands exactly that one entry and no records, so a second
        // message, or values written before the refusal, would fail.
        ExpectOutcome(*ind, k.message, k.records);
    }
}

// Gives each class that has a moving average type the codes 6, 8 and -1. The last two must be
// refused by all of them; 6 passes only for 68 and 19. All other settings are kept valid, so the
// type is the only thing left to complain about.
TEST_F(IndicatorTest, AverageCodesNoDialogStoresAreReportedByEveryAverageClass)
{
    // Code and MA Type slot; whether the operation has Welles Wilder
    // smoothing (6 then passes).
    struct Average {
        int code, slot;
        bool takesSix;
    };
    const Average classes[] = {{22, 2, false}, {38, 3, false}, {16, 3, false}, {15, 2, false}, {42, 3, false},
        {45, 2, false}, {68, 3, true}, {19, 4, true}};
    // Fed once for all 24 combinations. The indicators stay on the chart, so each needs a name of
    // its own, A1 to A24.
    Feed(Walk(60));
    int made = 0;
    for (const Average& a : classes) {
        for (int code : {6, 8, -1}) {
            SCOPED_TRACE(testing::Message() << "class " << a.code << " MA Type " << code);
            owner.errors.clear();
            CString name;
            name.Format(L"A%d", ++made);
            const bool symbol = a.code == 68;
            // Plain 5s suit most classes. Class 16 refuses equal long and short cycles and class
            // 19 refuses a signal equal to the short cycle, so those two get lists of their own
            // below.
            std::vector<int> ints = {0, 5, 5, 5, 5};
            if (a.code == 16)
                ints = {0, 10, 5, 0};
            if (a.code == 19)
                ints = {0, 10, 5, 3, 0};
            // Has to come after the lists above, which would otherwise overwrite the code under
            // test.
            ints[static_cast<size_t>(a.slot)] = code;
            // The real values give 2 standard deviations in slot 2 and a band shift of 5 in slot
            // 3, both within the limits of the classes that read them.
            CIndicatorClass* ind = Add(a.code, name, symbol ? L"SYM" : L"SYM.close", ints, {0, 0, 2, 5});
            ASSERT_NE(ind, nullptr);
            // Calculates this one object rather than the whole chart. The refused indicators of
            // earlier rounds are still on it and would add their own messages to the list.
            ind->Calculate();
            if (code == 6 && a.takesSix) {
                EXPECT_TRUE(owner.errors.empty());
                // One record for each of the 60 bars, the null ones at the start included.
                EXPECT_EQ(ind->GetCount(), 60);
            } else {
                EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid Moving Average Type for indicator " + name}));
                EXPECT_EQ(ind->GetCount(), 0);
            }
        }
    }
}

} // namespace

namespace {

// A price and a volume series worked out by hand: the classes whose second
// parameter (or whose only one) names the volume.
struct VolumeCase {
    const char* what;
    int code;
    std::vector<int> ints;
    std::vector<double> reals;
    // One volume for each close. If the list were shorter, Feed would fill the rest with its own
    // volumes from 1000 up, and the worked values would no longer hold.
    std::vector<double> closes, volumes;
    std::vector<std::pair<int, double>> expected;
};

// Small price and volume pairs whose results can be followed by hand. The positive volume index
// goes 1, then 1 x 11 / 10 = 1.1, holds while the volume stays at 2, then 1.1 x 22 / 11 = 2.2. The
// price volume trend adds 200 x 0.1 = 20, then 300 x -0.1 = -30, leaving -10. In Points, the
// oscillator's last long average is (7 x 8 + 16) / 8 = 9, and 16 - 9 = 7.
TEST_F(IndicatorTest, ValuesOfPriceAndVolumeSeries)
{
    const std::vector<VolumeCase> cases = {
        {"positive volume index with a volume that never rises holds 1", 53, {}, {}, {10, 12, 9, 15},
            {500, 500, 400, 400}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"positive volume index moves by the price's change where the volume rises", 53, {}, {}, {10, 11, 11, 22},
            {1, 2, 2, 3}, {{0, 1}, {1, 1.1}, {2, 1.1}, {3, 2.2}}},
        {"price volume trend sums each change times the volume", 31, {}, {}, {10, 11, 9.9}, {100, 200, 300},
            {{0, 0}, {1, 20}, {2, -10}}},
        // Tick 0.25: +0.5 adds and sets rising, +0.1 follows it, -0.6 subtracts
        // and sets falling, +0.1 then subtracts too.
        {"trade volume index follows the last move above the tick", 55, {}, {0, 0, 0.25}, {10, 10.5, 10.6, 10, 10.1},
            {100, 200, 300, 400, 500}, {{0, 0}, {1, 200}, {2, 500}, {3, 100}, {4, -400}}},
        {"trade volume index adds nothing before a move above the tick", 55, {}, {0, 0, 0.25}, {10, 10.1, 10.2, 10.6},
            {100, 200, 300, 400}, {{1, 0}, {2, 0}, {3, 400}}},
        // Volumes 0 through the two before record 2; then 10 / mean(0, 5).
        {"relative volume is null where the volumes before it are 0", 88, {0, 2}, {}, {1, 2, 3, 4, 5},
            {0, 0, 5, 10, 10}, {{1, kNull}, {2, kNull}, {3, 4}, {4, 10 / 7.5}}},
        // Long Term 8 over nine volumes of 0: the long average is 0 and the
        // value stays 0; then (800 - 100) / 100 and (800 - 200) / 200.
        {"volume oscillator in Percent stays 0 while the long average is 0", 10, {0, 1, 8, 2}, {},
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 800, 800},
            {{7, kNull}, {8, 0}, {9, 700}, {10, 300}}},
        {"volume oscillator in Points is the short less the long average", 10, {0, 1, 8, 1}, {},
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {8, 8, 8, 8, 8, 8, 8, 8, 8, 16}, {{8, 0}, {9, 7}}},
    };
    for (const VolumeCase& k : cases) {
        SCOPED_TRACE(k.what);
        Reset();
        Feed(k.closes, k.volumes);
        CIndicatorClass* ind = Add(k.code, L"I", L"SYM.close", k.ints, k.reals);
        ASSERT_NE(ind, nullptr);
        // Where the first parameter itself is of kind 7, the volume replaces the close that Add
        // put there. Otherwise the close stays as the price and the volume becomes the second
        // source.
        if (ind->row.params[0].kind == 7)
            ind->paramTexts[0] = L"SYM.volume";
        else
            ind->paramTexts[1] = L"SYM.volume";
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        const std::vector<double> got = Values(L"I");
        ASSERT_EQ(got.size(), k.closes.size());
        ExpectRecords(got, k.expected, 1e-9);
    }
}

// Both classes need a price and a volume, and naming the close twice must be refused with nothing
// written. Unlike most messages in these tests, this one does not name the indicator.
TEST_F(IndicatorTest, OnePriceSeriesForBothSourcesIsRefusedWithoutTheName)
{
    Feed(Walk(20));
    for (int code : {53, 31}) {
        SCOPED_TRACE(code);
        owner.errors.clear();
        CString name;
        name.Format(L"S%d", code);
        CIndicatorClass* ind = Add(code, name, L"SYM.close");
        ASSERT_NE(ind, nullptr);
        ind->paramTexts[1] = L"SYM.close";
        Recalculate();
        // A single entry with a line break inside, not two messages.
        EXPECT_EQ(owner.errors,
            (std::vector<CString>{L"Source 1 cannot be the same as Source 2\nSource 2 must be a volume series"}));
        EXPECT_EQ(ind->GetCount(), 0);
        // Left on the chart, the first class would be calculated again with the second and report
        // its message once more.
        chart.RemoveSeries(name);
    }
}

} // namespace

namespace {

// Points the first source at a series the chart does not have. Codes 0, 7, 87 and 88 end without a
// word, while the other five report the field as invalid and then as missing, in that order. In
// both groups no record is written.
TEST_F(IndicatorTest, AMissingSourceEndsTheAveragesThatDateByItSilentlyAndTheOthersWithTheMessages)
{
    Feed(Walk(40));
    for (int code : {0, 7, 87, 88, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(code);
        owner.errors.clear();
        CString name;
        name.Format(L"M%d", code);
        // Periods 5 is valid for all of these classes, and 0.65 is an R2 Scale that VIDYA (code 5)
        // accepts, so only the source can be at fault.
        CIndicatorClass* ind = Add(code, name, L"NONE.close", {0, 5}, {0, 0, 0.65});
        ASSERT_NE(ind, nullptr);
        Recalculate();
        EXPECT_EQ(ind->GetCount(), 0);
        if (code == 0 || code == 7 || code == 87 || code == 88)
            EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        else
            EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field NONE.close for indicator " + name,
                                        L"Missing source field NONE.close for indicator " + name}));
        // Keeps this indicator's messages out of the next round, where the whole chart is
        // calculated again.
        chart.RemoveSeries(name);
    }
}

// Codes 87 and 88 must write nothing, and report nothing, while their volume series has fewer
// records than the chart has bars. Given a complete series, the same objects must then calculate.
TEST_F(IndicatorTest, TheVolumeAveragesWaitForAVolumeSeriesOfEveryBar)
{
    Feed(Walk(40));
    // A volume series that ends ten bars before the chart does.
    const CSeries* close = chart.FindSeriesByName(L"SYM.close");
    ASSERT_GE(chart.AddSeriesToPanel(L"PART.volume", kSeriesVolume, 0, false, 0), 0);
    // Takes the dates of the first 30 closes, so the records line up with the chart's bars and
    // only the last ten of the 40 are absent.
    for (int i = 0; i < 30; ++i)
        chart.AddSeriesValue(L"PART.volume", close->records[static_cast<size_t>(i)].jdate, 1000 + i, false, true);
    for (int code : {87, 88}) {
        SCOPED_TRACE(code);
        CString name;
        name.Format(L"V%d", code);
        CIndicatorClass* ind = Add(code, name, L"PART.volume", {0, 5});
        ASSERT_NE(ind, nullptr);
        Recalculate();
        EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
        EXPECT_EQ(ind->GetCount(), 0);
        // The whole volume series: both calculate.
        ind->paramTexts[0] = L"SYM.volume";
        // The same indicator is calculated again, which shows that the silent end before it leaves
        // nothing behind that blocks a later run. V87 may stay on the chart for the next round, as
        // it now has a full source and adds no message.
        Recalculate();
        EXPECT_EQ(ind->GetCount(), 40);
    }
}

} // namespace
