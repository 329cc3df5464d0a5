/*
 * Checks the storage under the analysis functions: columns of doubles, the record set that owns
 * and finds them by name, and the cursor that walks their records. Records count from 1, and a
 * column of n records also keeps a slot at 0 and at n + 1, so most loops run from 0 to n + 1.
 * Absent or unusable values read as kAnalysisNull, an ordinary number that equals itself, so
 * EXPECT_EQ can test for it. The column tests build a CField directly, while the later ones reach
 * columns through CRecordset or the fixture's AnalysisInput.
 */
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/TAKIT.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

TEST(AnalysisContainers, ColumnReadsZeroUnwrittenAndNullBeyondItsRecords)
{
    CField field(5, CString(L"Close"));
    // Five records give readable slots 0 to 6, all 0 before a write; 7 is the first index past the
    // end.
    for (int r = 0; r <= 6; ++r)
        EXPECT_EQ(field.GetValue(r), 0) << r;
    EXPECT_EQ(field.GetValue(-1), kAnalysisNull);
    EXPECT_EQ(field.GetValue(7), kAnalysisNull);
    EXPECT_EQ(field.GetValue(std::numeric_limits<int>::min()), kAnalysisNull);
}

TEST(AnalysisContainers, ValuesBeyondTheLimitReadNull)
{
    struct Case {
        double stored;
        double read;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The limit itself is still a value: 1e100 and -1e100 come back unchanged, while 2e100, the
    // infinities and NaN read null.
    const Case cases[] = {{2e100, kAnalysisNull}, {-2e100, kAnalysisNull}, {1e100, 1e100}, {-1e100, -1e100},
        {inf, kAnalysisNull}, {-inf, kAnalysisNull}, {std::nan(""), kAnalysisNull}, {kAnalysisNull, kAnalysisNull},
        {3.5, 3.5}};
    CField field(5, CString(L"x"));
    for (const Case& c : cases) {
        field.SetValue(3, c.stored);
        EXPECT_EQ(field.GetValue(3), c.read) << c.stored;
    }
}

TEST(AnalysisContainers, AColumnFilledFromAFunctionKeepsValuesAsSetValueDoes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {1, 2e100, inf, 3, -1e100};
    CField field(5, CString(L"x"), [&](int k) { return values[k]; });
    // The function's index k counts from 0 and fills record k + 1, so values[0] = 1 is read at
    // record 1. Records 0 and 6 are not filled and stay 0.
    const double read[] = {0, 1, kAnalysisNull, kAnalysisNull, 3, -1e100, 0};
    for (int r = 0; r <= 6; ++r)
        EXPECT_EQ(field.GetValue(r), read[r]) << r;
    EXPECT_EQ(field.GetValue(7), kAnalysisNull);
    EXPECT_EQ(field.GetFieldName(), CString(L"x"));
    // A negative count gives a column of no records, whose two outer slots, 0 and 1, still read 0
    // and not the function's 9.
    const CField empty(-3, CString(L"e"), [](int) { return 9.0; });
    EXPECT_EQ(empty.GetRecordCount(), 0);
    EXPECT_EQ(empty.GetValue(0), 0);
    EXPECT_EQ(empty.GetValue(1), 0);
}

// Values read in place (every second double, as a series' records hold
// them) give the column a function gives with nulls taken as the fill, for
// every count (the records go two at a time, an odd one alone) and every
// kind of value; Rewrite writes a kept column the same way.
TEST(AnalysisContainers, AColumnReadInPlaceMatchesOneFilledFromAFunction)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {kAnalysisNull, 1.5, 2e100, -inf, std::nan(""), 0, -1e100, 1e100, kAnalysisNull, inf,
        -2e100, 7, -0.0};
    const int most = static_cast<int>(sizeof values / sizeof values[0]);
    std::vector<double> pairs; // a date before each value
    for (const double v : values) {
        // The date is an ordinary value within the limit, so a read with the wrong offset or
        // stride shows up as 2460000.5 in the column.
        pairs.push_back(2460000.5);
        pairs.push_back(v);
    }
    // The third fill is itself beyond the limit, so a null replaced by it must still read null.
    for (const double fill : {4.25, kAnalysisNull, 3e100}) {
        for (int n = 0; n <= most; ++n) {
            // Only an exact kAnalysisNull takes the fill. With fill 4.25 the first value reads
            // 4.25, but the third, 2e100, reads null and not 4.25.
            const auto filled = [&](int k) { return values[k] == kAnalysisNull ? fill : values[k]; };
            const CField expected(n, CString(L"x"), filled);
            const CField inPlace(n, CString(L"x"), pairs.data() + 1, 2, fill);
            // Starting from 9 makes any record that Rewrite leaves out visible.
            CField rewritten(n, CString(L"x"), [](int) { return 9.0; });
            rewritten.Rewrite(pairs.data() + 1, 2, fill);
            for (int r = -1; r <= n + 2; ++r) {
                const double want = expected.GetValue(r);
                // Comparing bits tells -0.0 from 0, which EXPECT_EQ on doubles would take as
                // equal.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(inPlace.GetValue(r)), std::bit_cast<std::uint64_t>(want))
                    << "n " << n << " record " << r << " fill " << fill;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(rewritten.GetValue(r)), std::bit_cast<std::uint64_t>(want))
                    << "n " << n << " record " << r << " fill " << fill;
            }
        }
    }
}

// Long columns take blocks that earlier ones freed: a new column still
// reads 0 everywhere, also after more blocks were freed than are kept.
TEST(AnalysisContainers, ALongColumnMadeAfterOthersAreFreedReadsZero)
{
    const int n = 20000;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<CField>> columns;
        for (int c = 0; c < 16; ++c) {
            // The two lengths match those of the two new columns below.
            const int count = c % 2 ? n : n + 1;
            columns.push_back(std::make_unique<CField>(count, CString(L"x"), [](int) { return 7.0; }));
            // The function fills records 1 to count only; writing both outer slots as well leaves
            // no slot of the column at 0 before it is freed.
            columns.back()->SetValue(0, 7);
            columns.back()->SetValue(count + 1, 7);
        }
        // The columns must be freed before the new ones are made, or there would be no used block
        // to take.
        columns.clear();
        CField fresh(n, CString(L"y"));
        CField other(n + 1, CString(L"z"));
        for (int r = 0; r <= n + 1; ++r) {
            // ASSERT ends the test at the first wrong record, where EXPECT could report thousands.
            ASSERT_EQ(fresh.GetValue(r), 0) << round << " " << r;
            ASSERT_EQ(other.GetValue(r), 0) << round << " " << r;
        }
        EXPECT_EQ(other.GetValue(n + 2), 0);
        EXPECT_EQ(fresh.GetValue(n + 2), kAnalysisNull);
    }
}

#ifdef NDEBUG
TEST(AnalysisContainers, WritesOutsideTheColumnAreRefused)
{
    CField field(5, CString(L"x"));
    field.SetValue(-1, 9);
    field.SetValue(7, 9);
    // Record n + 1 is still writable, so the first refused index above is 7, not 6.
    field.SetValue(6, 4);
    EXPECT_EQ(field.GetValue(6), 4);
    EXPECT_EQ(field.GetValue(7), kAnalysisNull);
}
#endif

TEST(AnalysisContainers, RecordSetFindsByNameAndHandsRemovedColumnsBack)
{
    // Declared outside the block so that the removed column is read after its record set is
    // destroyed.
    std::unique_ptr<CField> kept;
    {
        CRecordset set;
        set.AddField(std::make_unique<CField>(3, CString(L"High")));
        set.AddField(std::make_unique<CField>(3, CString(L"Low")));
        // The set takes ownership; the returned pointer only refers to the column inside it.
        CField* second = set.AddField(std::make_unique<CField>(4, CString(L"High")));
        set.GetField(CString(L"High"))->SetValue(1, 7);
        second->SetValue(1, 8);
        EXPECT_EQ(set.GetValue(CString(L"High"), 1), 7); // the first of a name
        EXPECT_EQ(set.GetValue(CString(L"high"), 1), kAnalysisNull); // case counts
        EXPECT_EQ(set.GetValue(CString(L"Open"), 1), kAnalysisNull);

        // An unknown name gives an empty, nameless column and not a null pointer, so callers can
        // read from the result directly. RemoveField differs: it returns null for an unknown name.
        const CField* missing = set.GetField(CString(L"Open"));
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->GetRecordCount(), 0);
        EXPECT_TRUE(missing->GetFieldName().IsEmpty());

        EXPECT_EQ(set.RemoveField(CString(L"Open")), nullptr);
        kept = set.RemoveField(CString(L"High"));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(set.GetFieldCount(), 2);
        EXPECT_EQ(set.GetFieldAt(1)->GetFieldName(), CString(L"Low"));
        EXPECT_EQ(set.GetValue(CString(L"High"), 1), 8); // the later one moved up
    }
    EXPECT_EQ(kept->GetValue(1), 7); // outlives its record set
    EXPECT_EQ(kept->GetRecordCount(), 3);
}

TEST(AnalysisContainers, CopyRenameAndAdx)
{
    CRecordset set;
    CField* forecast = set.AddField(std::make_unique<CField>(3, CString(L"Forecast")));
    // Beyond the limit, so the copy must carry null at record 1 and not the raw number.
    forecast->SetValue(1, 5e100);
    forecast->SetValue(2, 2);
    // One record longer than the source, so the copy runs between columns of different lengths.
    CField destination(4, CString(L"d"));
    set.CopyField(destination, CString(L"Forecast"));
    EXPECT_EQ(destination.GetValue(1), kAnalysisNull);
    EXPECT_EQ(destination.GetValue(2), 2);
    set.CopyField(destination, CString(L"None")); // nothing happens
    set.RenameForecast(CString(L"TSMA"));
    EXPECT_EQ(set.GetValue(CString(L"TSMA"), 2), 2);
    set.RenameForecast(CString(L"Again")); // no "Forecast" any more
    EXPECT_EQ(set.GetValue(CString(L"TSMA"), 2), 2);
    set.SetAdxValue(1, 3); // no "ADX" column: nothing
    set.AddField(std::make_unique<CField>(3, CString(L"ADX")));
    set.SetAdxValue(2, 31);
    EXPECT_EQ(set.GetValue(CString(L"ADX"), 2), 31);
}

TEST(AnalysisContainers, CursorWalks)
{
    CNavigator cursor;
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    EXPECT_EQ(cursor.GetPosition(), 0);
    CRecordset empty;
    cursor.SetRecordset(&empty); // no column: no records
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    AnalysisInput input;
    input.Add(L"Close", {1, 2, 3});
    EXPECT_EQ(input.cursor.GetRecordCount(), 3);
    EXPECT_EQ(input.cursor.GetPosition(), 1);
    // At the first record the cursor stays where it is.
    EXPECT_EQ(input.cursor.MovePrevious(), 1);
    EXPECT_EQ(input.cursor.GetPosition(), 1);
    // MoveNext returns the position it leaves: 1 on the way to 2, then 2 on the way to 3.
    EXPECT_EQ(input.cursor.MoveNext(), 1);
    EXPECT_EQ(input.cursor.MoveNext(), 2);
    EXPECT_EQ(input.cursor.GetPosition(), 3);
    // Positions below 1 are ignored and not clamped: the cursor stays at 3.
    input.cursor.SetPosition(0);
    input.cursor.SetPosition(-4);
    EXPECT_EQ(input.cursor.GetPosition(), 3);
    input.cursor.MoveFirst();
    EXPECT_EQ(input.cursor.GetPosition(), 1);
}

TEST(AnalysisContainers, TakitComparisons)
{
    TAKIT takit;
    EXPECT_EQ(takit.MaxValue(3, 3), 3);
    // Two negative numbers: a maximum that started from 0 would give 0 here.
    EXPECT_EQ(takit.MaxValue(-2, -5), -2);
    EXPECT_EQ(takit.MaxInt(4, 9), 9);
}
