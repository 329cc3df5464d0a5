/*
 * Checks the export from a single cell up to the bytes of a line, and the step to the next
 * business day. TmExportCell quotes and disarms one text, TmExportLine joins such cells with
 * commas, and AppendUtf16 adds text to a buffer, low byte first. AppendExportLineUtf16 does all of
 * this in one call and is held to the same bytes. The business day test changes the time zone of
 * the whole process and puts it back at its end.
 */
#include "FrontEnd/Manager/trading/monitor/TmExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

TEST(TmExport, CellsAreQuotedAndFormulasDisarmed)
{
    // A leading '+' or '-' is disarmed only when the text is no number: -5.25 stays, a lone '-'
    // gets the apostrophe. The apostrophe goes inside the quotes.
    struct Case {
        const wchar_t* text;
        const wchar_t* cell;
    } const cases[] = {
        {L"IBM", L"IBM"},
        {L"a,b", L"\"a,b\""},
        {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"two\r\nlines", L"\"two\r\nlines\""},
        {L"=SUM(A1:A9)", L"'=SUM(A1:A9)"},
        {L"@cmd", L"'@cmd"},
        {L"+x", L"'+x"},
        {L"-", L"'-"},
        {L"-5.25", L"-5.25"},
        {L"+100", L"+100"},
        {L"-1,234.50", L"\"-1,234.50\""},
        {L"-,", L"\"'-,\""},
        {L"=1,2", L"\"'=1,2\""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TmExportCell(c.text), CString(c.cell)) << CStringA(c.text).GetString();
}

TEST(TmExport, LeadingEmptyCellsLeaveNoSeparator)
{
    // Once a text has been written, an empty cell keeps its comma, hence the two between A and B.
    EXPECT_EQ(TmExportLine({L"", L"", L"A", L"", L"B"}), CString(L"A,,B"));
    EXPECT_EQ(TmExportLine({L"", L""}), CString());
    EXPECT_EQ(TmExportLine({L"1", L"x,y"}), CString(L"1,\"x,y\""));
    std::string bytes;
    AppendUtf16(bytes, L"A\u00e9\r\n");
    // The length is given because the text holds zero bytes and would otherwise end after 'A'.
    EXPECT_EQ(bytes, std::string("A\0\xE9\0\r\0\n\0", 8));
}

TEST(TmExport, ALineInUtf16IsItsTextAndCrLf)
{
    // Quoting, doubled quotes, disarmed formulas, empty cells, characters
    // beyond the first plane (surrogate pairs) and a long cell, appended
    // after what the buffer held.
    const std::vector<std::vector<CString>> lines = {
        {L"IBM", L"BUY", L"100", L"10.05"},
        {L"", L"", L"A", L"", L"B"},
        {L"\"\"\"\"", L"=,\"", L"@", L"-5.25", L"\U0001F600\u00e9", L""},
        {CString(std::wstring(3000, L'"').c_str()), L"x\r\ny"},
        {},
    };
    std::string bytes = "head";
    std::string expected = "head";
    for (const auto& cells : lines) {
        AppendExportLineUtf16(bytes, cells);
        AppendUtf16(expected, TmExportLine(cells) + L"\r\n");
    }
    EXPECT_EQ(bytes, expected);
    // Looks at the bytes themselves, as both sides could match and still share a wrong encoding.
    EXPECT_NE(expected.find(std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos) << "U+1F600 as D83D DE00";
}

TEST(TmExport, TheNextBusinessDayGoesByTheCalendar)
{
    // The first Sunday of November 2026 ends daylight saving time in New
    // York: a day of 25 hours, which a step of 86,400 s never leaves.
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv.
    const std::string saved = old != nullptr ? old : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    struct Case {
        const wchar_t* day;
        const wchar_t* next;
        // Days passed over: from Friday the 30th to Monday the 2nd, that is the 31st and the 1st.
        // A malformed day gives 0 and an empty text.
        int skipped;
    } const cases[] = {
        {L"20261030", L"20261102", 2}, // Friday: the weekend of the change skipped
        {L"20261031", L"20261102", 1}, // Saturday
        {L"20261102", L"20261103", 0},
        {L"20261231", L"20270101", 0},
        {L"2026103", L"", 0},
        {L"2026x030", L"", 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, so a count that is never written shows up.
        int skipped = -1;
        EXPECT_EQ(TmNextBusinessDay(c.day, &skipped), CString(c.next)) << CStringA(c.day).GetString();
        EXPECT_EQ(skipped, c.skipped) << CStringA(c.day).GetString();
    }
    // An unset TZ and an empty one are different states, so each is restored as it was.
    if (old != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
