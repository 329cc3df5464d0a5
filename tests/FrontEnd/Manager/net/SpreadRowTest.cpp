/*
 * Checks that spread rows written to the file come back unchanged, and that neither bad lines nor
 * a failed write cost the user the good rows. The tests write through WriteDefinitions or as raw
 * bytes, then compare the file byte by byte or read it back, as a whole through ReadDefinitions or
 * by one name through LoadByName. The last test needs no file and checks which characters a field
 * may hold.
 */
#include "FrontEnd/Manager/net/SpreadRow.h"

#include "../../CommaLocale.h"
#include "SpreadFileFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

class SpreadRowFile : public SpreadFileTest {
protected:
    // UTF-16LE with its mark, each line ended by CR LF.
    static std::string Utf16(const std::vector<std::string>& lines)
    {
        std::string bytes = "\xff\xfe";
        for (const std::string& line : lines)
            for (char c : line + "\r\n")
                bytes += std::string{c, '\0'};
        return bytes;
    }
    // Collects the readable rows in file order. The callback returns false so that reading goes on
    // to the next row.
    static std::vector<CSpreadRow> All()
    {
        std::vector<CSpreadRow> rows;
        CSpreadRow::ReadDefinitions([&](const CSpreadRow& row) {
            rows.push_back(row);
            return false;
        });
        return rows;
    }
};

// The codes set here are written as 2,3,1,2,6,3, which the expected file texts below repeat; a
// change here must be made there too.
CSpreadRow Row(const wchar_t* name, double constant = 100, double constant1 = 2.5, double constant2 = -0.25)
{
    CSpreadRow row;
    row.Name = name;
    row.Symbol1 = L"ABC";
    row.Symbol2 = L"XYZ";
    row.Operator1 = CSpreadRow::Times;
    row.Operator2 = CSpreadRow::DividedBy;
    row.Operator = CSpreadRow::Plus;
    row.Data1 = CSpreadRow::Ask;
    row.Data2 = CSpreadRow::Close;
    row.ResultOperation = CSpreadRow::Subtract;
    row.Constant = constant;
    row.Constant1 = constant1;
    row.Constant2 = constant2;
    return row;
}

void ExpectSame(const CSpreadRow& got, const CSpreadRow& want)
{
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.Symbol1, want.Symbol1);
    EXPECT_EQ(got.Symbol2, want.Symbol2);
    EXPECT_EQ(got.Operator1, want.Operator1);
    EXPECT_EQ(got.Operator2, want.Operator2);
    EXPECT_EQ(got.Operator, want.Operator);
    EXPECT_EQ(got.Data1, want.Data1);
    EXPECT_EQ(got.Data2, want.Data2);
    EXPECT_EQ(got.ResultOperation, want.ResultOperation);
    EXPECT_DOUBLE_EQ(got.Constant, want.Constant);
    EXPECT_DOUBLE_EQ(got.Constant1, want.Constant1);
    EXPECT_DOUBLE_EQ(got.Constant2, want.Constant2);
}

using qeltest::CommaLocale;

TEST_F(SpreadRowFile, WritesUnicodeLinesThatReadBackUnderAnyLocale)
{
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal-comma locale" : "C locale");
        // Filled only on the second pass, and alive until both the write and the read of that pass
        // are done.
        std::optional<CommaLocale> locale;
        if (comma && !locale.emplace().Ok())
            GTEST_SKIP() << "no de_DE.UTF-8 locale";
        const std::vector<CSpreadRow> rows = {Row(L"ABC:XYZ"), Row(L"B:C", -0.5, 1, 0)};
        ASSERT_TRUE(CSpreadRow::WriteDefinitions(rows));
        // Commas separate the fields, so a decimal comma would turn 100,000000 into two fields.
        // The bytes must therefore be the same under both locales.
        EXPECT_EQ(FileBytes(), Utf16({"ABC:XYZ,ABC,XYZ,2,3,1,2,6,3,100.000000,2.500000,-0.250000",
                                      "B:C,ABC,XYZ,2,3,1,2,6,3,-0.500000,1.000000,0.000000"}));
        const std::vector<CSpreadRow> read = All();
        ASSERT_EQ(read.size(), 2u);
        ExpectSame(read[0], rows[0]);
        ExpectSame(read[1], rows[1]);
    }
}

TEST_F(SpreadRowFile, ConstantsKeepSixDecimals)
{
    // The first constant is rounded up in its sixth decimal, and the second is too small to leave
    // anything but a signed zero, which compares equal to 0.
    ASSERT_TRUE(CSpreadRow::WriteDefinitions({Row(L"R", 0.1234567, -0.0000004, 1e7)}));
    const std::string line = Utf16({"R,ABC,XYZ,2,3,1,2,6,3,0.123457,-0.000000,10000000.000000"});
    EXPECT_EQ(FileBytes(), line);
    CSpreadRow row;
    ASSERT_TRUE(row.LoadByName(L"R"));
    EXPECT_DOUBLE_EQ(row.Constant, 0.123457);
    EXPECT_DOUBLE_EQ(row.Constant1, 0); // "-0.000000"
    EXPECT_DOUBLE_EQ(row.Constant2, 1e7);
}

TEST_F(SpreadRowFile, BadLinesAreSkippedAndTheLinesAfterThemStillLoad)
{
    // Three rows survive: both named SAME, since reading the whole file keeps duplicates, and
    // LAST. LONG is padded from 28 characters to 600, and WIDE has a second symbol of 52.
    WriteBytes(Utf16({
        "",
        "ELEVEN,A,B,0,1,2,3,4,1,2.5,1",
        "LETTER,A,B,0,x,2,3,4,1,2.5,1,1",
        "EMPTY,,B,0,1,2,3,4,1,2.5,1,1",
        ",A,B,0,1,2,3,4,1,2.5,1,1",
        "LONG,A,B,0,1,2,3,4,1,2.5,1,1" + std::string(600 - 28, ' '),
        "WIDE,A," + std::string(52, 'S') + ",0,1,2,3,4,1,2.5,1,1",
        "SAME,FIRST,B,0,1,2,3,4,1,2.5,1,1",
        "SAME,SECOND,B,0,1,2,3,4,1,2.5,1,1",
        "LAST,A,B,0,1,2,3,4,1,2.5,1,1",
    }));
    const std::vector<CSpreadRow> rows = All();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Symbol1, CString(L"FIRST"));
    EXPECT_EQ(rows[2].Name, CString(L"LAST"));
    CSpreadRow row;
    ASSERT_TRUE(row.LoadByName(L"SAME"));
    EXPECT_EQ(row.Symbol1, CString(L"FIRST"));
    for (const wchar_t* skipped : {L"ELEVEN", L"LETTER", L"EMPTY", L"LONG", L"WIDE"}) {
        SCOPED_TRACE(CStringA(skipped).GetString());
        row.Name = L"stale";
        EXPECT_FALSE(row.LoadByName(skipped));
        EXPECT_TRUE(row.Name.IsEmpty());
    }
}

TEST_F(SpreadRowFile, AFailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(CSpreadRow::WriteDefinitions({Row(L"OLD")}));
    const std::string before = FileBytes();
    // A row takes 55 characters with its line end, or 110 bytes, so 50 rows need about 5.5 KB and
    // cannot fit under the limit set below.
    std::vector<CSpreadRow> many(50, Row(L"NEW"));

    // Writes beyond 1 KB fail, as on a full disk.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error instead.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = CSpreadRow::WriteDefinitions(many);
    // The limit holds for the whole process, so it is lifted before the checks, which may
    // themselves write output or files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(), before);
    CSpreadRow row;
    EXPECT_TRUE(row.LoadByName(L"OLD"));
}

TEST(SpreadFieldText, RefusesCommasAndControlCharacters)
{
    EXPECT_TRUE(IsSpreadFieldText(L"ABC:XYZ $"));
    // Empty text passes here, although a line with an empty name or symbol is skipped on reading.
    EXPECT_TRUE(IsSpreadFieldText(L""));
    EXPECT_FALSE(IsSpreadFieldText(L"A,B"));
    EXPECT_FALSE(IsSpreadFieldText(L"A\tB"));
    EXPECT_FALSE(IsSpreadFieldText(L"A\x7f"));
}

} // namespace
