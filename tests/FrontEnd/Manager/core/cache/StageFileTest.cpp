/*
 * Writes stage and template files to a temporary folder, reads them back and compares rows, text
 * and raw bytes. A file is a date line followed by one tag=value record a line; a total of 0
 * writes it without shares, while a real total gives each row its percentage of that total. To use
 * a template, every line is first scaled with ApplyTemplateOrder, then ApplyTemplateRemainder
 * corrects the list of quantities so that rounding does not change the sum. The current time is
 * passed in, so the check of the file's date does not depend on the day the tests run.
 */
#include "FrontEnd/Manager/core/cache/StageFile.h"

#include "FrontEnd/Manager/protocol/Dates.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class StageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/stagefileXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    CString PathOf(const char* name) const { return qel::AnsiToWide((dir + "/" + name).c_str()); }
    // Opened as binary so that the byte order mark and both bytes of each line end arrive
    // unchanged. A file that cannot be opened gives an empty string.
    std::string BytesOf(const char* name) const
    {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
    const __time64_t now = DateTimeStringToTime("20261230101500");
};

// Side, strategy and tilt are set so that a test can see which of them a template order replaces
// and which it leaves.
CStagedOrder Row(int qty, const wchar_t* symbol = L"IBM")
{
    CStagedOrder row;
    row.Selected = true;
    row.Qty = qty;
    row.Symbol = symbol;
    row.Side = L"BUY";
    row.Strategy = L"VWAP";
    row.Tilt = 0.25;
    return row;
}

std::vector<int> QtysOf(const std::vector<CStagedOrder>& rows)
{
    std::vector<int> qtys;
    for (const CStagedOrder& row : rows)
        qtys.push_back(row.Qty);
    return qtys;
}

} // namespace

TEST_F(StageFile, IsUnicodeWithADateLineAndOneRecordALine)
{
    CStagedOrder timed = Row(50, L"AAPL");
    timed.EndTime = TimeStringToTime("154500"); // times read back on today's date
    timed.RcvdTime = TimeStringToTime("093000");
    const std::vector<CStagedOrder> rows = {Row(300), Row(700, L"MSFT"), timed};
    ASSERT_TRUE(qel::stage::WriteStageFile(PathOf("stage.dat"), rows, 0, now));
    const std::string bytes = BytesOf("stage.dat");
    // 2 bytes of byte order mark, then 11 characters of 2 bytes each: the tilde, eight digits, CR
    // and LF.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    // Each zero byte is written with all three octal digits, because a shorter escape would
    // swallow the digit after it. The explicit length is needed as the text would otherwise end at
    // its first zero byte.
    EXPECT_EQ(bytes.substr(2, 22), std::string("~\0002\0000\0002\0006\0001\0002\0003\0000\000\r\000\n\000", 22));

    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(PathOf("stage.dat"), lines));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], L"~20261230");
    EXPECT_NE(lines[1].Find(L"~32=0.0000~"), -1) << "the stage file holds no shares";
    EXPECT_EQ(lines[1].Right(16), L"21=~22=~58=~64=~") << lines[1].GetString();
    EXPECT_EQ(lines[3].Right(28), L"21=~22=154500~58=093000~64=~") << lines[3].GetString();

    std::vector<CStagedOrder> back;
    ASSERT_TRUE(qel::stage::ReadStageFile(PathOf("stage.dat"), false, false, now, back));
    EXPECT_EQ(back, rows);
}

TEST_F(StageFile, AnotherDaysStageIsIgnoredUnlessKeptOvernight)
{
    const __time64_t yesterday = now - 24 * 3600;
    ASSERT_TRUE(qel::stage::WriteStageFile(PathOf("stage.dat"), {Row(100)}, 0, yesterday));
    struct Case {
        const char* what;
        bool isTemplate;
        bool anyDate;
        size_t rows;
    };
    const Case cases[] = {
        {"yesterday's stage", false, false, 0},
        {"kept overnight", false, true, 1},
        {"as a template the date is not looked at", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading appends to the list. A stage of another day still counts as a successful read
        // and simply adds nothing; only a file that is missing returns false, as checked below.
        std::vector<CStagedOrder> rows = {Row(5, L"KEPT")};
        ASSERT_TRUE(qel::stage::ReadStageFile(PathOf("stage.dat"), c.isTemplate, c.anyDate, now, rows));
        EXPECT_EQ(rows.size(), c.rows + 1) << "rows already there stay";
    }
    std::vector<CStagedOrder> none;
    EXPECT_FALSE(qel::stage::ReadStageFile(PathOf("missing.dat"), false, false, now, none));
    EXPECT_TRUE(none.empty());
}

TEST_F(StageFile, TemplatesScaleToTheRequestedQuantity)
{
    struct Case {
        const char* what;
        std::vector<int> saved;
        int requested;
        std::vector<int> expected;
    };
    // 300 of 1000 is 30 percent, so 1001 gives 300.3 and 700.7, rounded to 300 and 701. Three
    // thirds of 100 round to 33 each and the last line takes the missing 1. Four quarters of 2 are
    // 0.5 each: the first two lines get 1 and nothing is left for the others.
    const Case cases[] = {
        {"rounded down and up", {300, 700}, 1001, {300, 701}},
        {"rounded up and down", {300, 700}, 999, {300, 699}},
        {"thirds", {1, 1, 1}, 100, {33, 33, 34}},
        {"quarters on too little", {1, 1, 1, 1}, 2, {1, 1, 0, 0}},
        {"the same", {300, 700}, 1000, {300, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CStagedOrder> stage;
        int total = 0;
        for (int q : c.saved) {
            stage.push_back(Row(q));
            total += q;
        }
        ASSERT_TRUE(qel::stage::WriteStageFile(PathOf("t.txt"), stage, total, now));
        std::vector<CStagedOrder> lines;
        // Read as a template five days later, which the file's date must not prevent.
        ASSERT_TRUE(qel::stage::ReadStageFile(PathOf("t.txt"), true, false, now + 5 * 24 * 3600, lines));
        ASSERT_EQ(lines.size(), c.saved.size());
        CTemplateOrder with{L"SSHRT", L"AAPL", L"", L"", L"", c.requested};
        for (CStagedOrder& line : lines)
            qel::stage::ApplyTemplateOrder(line, with);
        std::vector<int> qtys = QtysOf(lines);
        // Works on the whole list, so it can run only after every line has been scaled.
        qel::stage::ApplyTemplateRemainder(qtys, c.requested);
        EXPECT_EQ(qtys, c.expected);
        EXPECT_EQ(lines[0].Side, L"SSHRT");
        EXPECT_EQ(lines[0].Symbol, L"AAPL");
        EXPECT_TRUE(lines[0].Strategy.IsEmpty()) << "an empty text gives an empty cell";
        EXPECT_DOUBLE_EQ(lines[0].Tilt, 0.25) << "the parameters are the template's";
        EXPECT_TRUE(lines[0].Selected);
    }

    // The shares as written.
    const std::vector<CString> written = qel::stage::StageLines({Row(300), Row(700)}, 1000, now);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_NE(written[1].Find(L"~32=30.0000~"), -1);
    EXPECT_NE(written[2].Find(L"~32=70.0000~"), -1);
}

TEST_F(StageFile, LinesThatWouldNotReadBackAreLeftOutAndAFailedWriteKeepsTheFile)
{
    // A tilde ends a field, so the first symbol would be cut at it; the third row's user makes its
    // line too long to be read. Only the date line and the second row remain.
    std::vector<CStagedOrder> rows = {Row(1, L"A~B"), Row(2), Row(3)};
    rows[2].User = CString(L'U', 1100);
    int skipped = 0;
    const std::vector<CString> lines = qel::stage::StageLines(rows, 0, now, &skipped);
    EXPECT_EQ(skipped, 2);
    ASSERT_EQ(lines.size(), 2u);

    // An over-long line written by hand is skipped, the others read.
    std::vector<CString> handWritten = {L"~20261230", L"2=10~17=LONG~29=" + CString(L'x', 1100) + L"~", L"2=20~17=OK~"};
    ASSERT_TRUE(WriteUnicodeTextLines(PathOf("stage.dat"), handWritten));
    std::vector<CStagedOrder> back;
    // One bad line does not make the read fail, so the result alone does not tell that a row was
    // dropped.
    ASSERT_TRUE(qel::stage::ReadStageFile(PathOf("stage.dat"), false, false, now, back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Symbol, L"OK");

    // A folder where the file should be: nothing written, the folder stays.
    std::filesystem::create_directory(dir + "/taken.dat");
    EXPECT_FALSE(qel::stage::WriteStageFile(PathOf("taken.dat"), {Row(1)}, 0, now));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken.dat"));
}

TEST_F(StageFile, AnyShareATemplateLineHoldsGivesAQuantityAnIntHolds)
{
    struct Case {
        const char* what;
        const wchar_t* pct;
        int want;
    };
    // Applied to 1000 shares, 214748364.8 percent is 2147483648, one more than INT_MAX. Such
    // values are held at the nearest limit, and a share that is not a number gives 0.
    const Case cases[] = {
        {"1e300 percent", L"1e300", INT_MAX},
        {"past an int by a little", L"214748364.8", INT_MAX},
        {"-1e300 percent", L"-1e300", INT_MIN},
        {"not a number", L"nan", 0},
        {"an ordinary share", L"12.5", 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CString> lines = {L"~20261230", CString(L"2=10~17=IBM~32=") + c.pct + L"~"};
        ASSERT_TRUE(WriteUnicodeTextLines(PathOf("t.txt"), lines));
        std::vector<CStagedOrder> read;
        ASSERT_TRUE(qel::stage::ReadStageFile(PathOf("t.txt"), true, false, now, read));
        ASSERT_EQ(read.size(), 1u);
        qel::stage::ApplyTemplateOrder(read[0], CTemplateOrder{L"BUY", L"AAPL", L"", L"", L"", 1000});
        EXPECT_EQ(read[0].Qty, c.want);
    }

    // A line past an int before the last: the remainder takes it back.
    std::vector<int> qtys = {INT_MAX, 5};
    // The first line is cut to the 1000 requested, which leaves 0 for the last.
    qel::stage::ApplyTemplateRemainder(qtys, 1000);
    EXPECT_EQ(qtys, (std::vector<int>{1000, 0}));
    // A last line that would pass an int after lines far below 0.
    qtys = {INT_MIN, 0};
    // The last line would need 1000 + 2147483648, so it stops at INT_MAX and the sum falls short
    // of the request.
    qel::stage::ApplyTemplateRemainder(qtys, 1000);
    EXPECT_EQ(qtys.back(), INT_MAX);
}
