// Importing staged orders: the line reader as a table, then files imported
// into the open window after the demo login.
#include "AoeFixture.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeImport.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// The table puts single lines through ParseImportLine; the part after it gives ParseImportText
// whole texts and looks at the lines kept, the result code and the number of the line that failed.
TEST(AoeImport, LinesAreReadWithinTheirBounds)
{
    struct Case {
        const wchar_t* line;
        bool extra;
        bool reads;
        const wchar_t* side;
        const wchar_t* symbol;
        int qty;
        const wchar_t* price;
        const wchar_t* strategy;
    };
    // The long lines outlive the table that points into them.
    const std::wstring longSymbol = L"B," + std::wstring(16, L'X') + L",100";
    // Ten characters and then 510 make a line of 520. The three-field form ignores a fourth field,
    // so what gets this line refused is its length and not its content.
    const std::wstring longLine = L"B,ABC,100," + std::wstring(510, L'P');
    // Only 76 characters in all, so here the price of 56 digits is what is refused. A price of one
    // blank passes, while one with no characters between its commas does not.
    const std::wstring longPrice = L"B,ABC,100," + std::wstring(56, L'1') + L",BOFA,VWAP";
    // A one-letter side is expanded in either case, and an unknown word such as "odd" is only
    // upper-cased. The symbol keeps its case, and a negative quantity still reads. In the
    // six-field form the strategy is the rest of the line, so "VWAP,X" keeps its comma.
    const Case cases[] = {
        {L"b,abc,100", false, true, L"BUY", L"abc", 100, L"", L""},
        {L"T,ABC,100", false, true, L"SSHRT", L"ABC", 100, L"", L""},
        {L"C,ABC,100", false, true, L"BUY CVR", L"ABC", 100, L"", L""},
        {L"BUY,ABC,100", false, true, L"BUY", L"ABC", 100, L"", L""},
        {L"odd,ABC,100", false, true, L"ODD", L"ABC", 100, L"", L""},
        {L"B,ABC,  -5", false, true, L"BUY", L"ABC", -5, L"", L""},
        {L"B,ABC,100,25.10", false, true, L"BUY", L"ABC", 100, L"", L""},
        {L"S,ABC,500,25.10,BOFA,VWAP,X", true, true, L"SELL", L"ABC", 500, L"25.10", L"VWAP,X"},
        {L"B,ABC,100, ,BOFA,VWAP", true, true, L"BUY", L"ABC", 100, L" ", L"VWAP"},
        {L"B,ABC,100,,BOFA,VWAP", true, false, nullptr, nullptr, 0, nullptr, nullptr},
        {L"B,ABC,100", true, false, nullptr, nullptr, 0, nullptr, nullptr},
        {L"B,ABC,x", false, false, nullptr, nullptr, 0, nullptr, nullptr},
        {L"B,,100", false, false, nullptr, nullptr, 0, nullptr, nullptr},
        {L"B,A~C,100", false, false, nullptr, nullptr, 0, nullptr, nullptr},
        {longSymbol.c_str(), false, false, nullptr, nullptr, 0, nullptr, nullptr},
        {longLine.c_str(), false, false, nullptr, nullptr, 0, nullptr, nullptr},
        {longPrice.c_str(), true, false, nullptr, nullptr, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.line));
        // Made anew for each case, so no field can pass with a value left by the line before.
        aoe::ImportLine line;
        ASSERT_EQ(aoe::ParseImportLine(c.line, c.extra, line), c.reads);
        // Refused rows have null pointers for their expected texts, so the comparisons below must
        // not be reached for them.
        if (!c.reads)
            continue;
        EXPECT_EQ(line.Side, c.side);
        EXPECT_EQ(line.Symbol, c.symbol);
        EXPECT_EQ(line.Qty, c.qty);
        EXPECT_EQ(line.Price, c.price);
        EXPECT_EQ(line.Strategy, c.strategy);
    }

    std::vector<aoe::ImportLine> lines;
    int failed = 0;
    EXPECT_EQ(aoe::ParseImportText(L"B,A,1\r\n\r\n  S,B,2\n", false, lines, failed), aoe::ImportResult::Read);
    EXPECT_EQ(lines.size(), 2u) << "blank lines and leading blanks skipped";
    EXPECT_EQ(aoe::ParseImportText(L"B,A,1\nB,B\nB,C,3\n", false, lines, failed), aoe::ImportResult::CannotParse);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(lines.size(), 1u) << "the lines before it";
    // A blank line further down is skipped, but one at the very start makes the whole text
    // unreadable.
    EXPECT_EQ(aoe::ParseImportText(L"\nB,A,1\n", false, lines, failed), aoe::ImportResult::CannotRead);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(aoe::ParseImportText(L"", false, lines, failed), aoe::ImportResult::Read);
    EXPECT_TRUE(lines.empty());
}

namespace {

using AoeImportEndToEnd = CAoeWindowTest;

// Binary mode keeps the bytes as given, including the mark and each line's own ending.
void WriteBytes(const char* path, const std::string& bytes)
{
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

// One window goes through all the steps, so each row count builds on the imports and deletions
// before it.
TEST_F(AoeImportEndToEnd, FilesStageTheirLinesOrATemplatePerLine)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr; })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& stage = *frame->Staged();
    // A three-field line names no destination, strategy or account; its row is filled from these
    // defaults.
    stage.DefDest = L"ALGOFB";
    stage.DefStrategy = L"VWAP";
    stage.DefAcct = L"DEMO-A1";

    // A UTF-8 file with its mark reads as a UTF-16 one would.
    WriteBytes("/tmp/aoe-import-utf8.txt", "\xEF\xBB\xBF" "b,abc,100\r\nT,XYZ,50,25.10,ALGOBA,TWAP\r\n");
    stage.ImpFile = L"/tmp/aoe-import-utf8.txt";
    stage.StrUser = false;
    ASSERT_TRUE(stage.ImportFile(false));
    ASSERT_EQ(stage.RowCount(), 2);
    CStagedOrder row;
    // Grid rows count from 1, so the first imported line is row 1.
    stage.RowToStagedOrder(row, 1);
    EXPECT_EQ(row.Side, L"BUY");
    EXPECT_EQ(row.Symbol, L"abc");
    EXPECT_EQ(row.Dest, L"ALGOFB") << "the window's default";
    EXPECT_EQ(row.Account, L"DEMO-A1");
    stage.RowToStagedOrder(row, 2);
    EXPECT_EQ(row.Side, L"SSHRT");
    EXPECT_EQ(row.Dest, L"ALGOFB") << "the three-field form ignores the rest";
    EXPECT_EQ(row.Price, L"MKT");

    // The six-field form takes the line's price, destination and strategy.
    stage.StrUser = true;
    WriteBytes("/tmp/aoe-import-six.txt", "\xEF\xBB\xBF" "S,XYZ,70,25.10,ALGOBA,TWAP\n");
    stage.ImpFile = L"/tmp/aoe-import-six.txt";
    ASSERT_TRUE(stage.ImportFile(false));
    // An import appends to the rows already there: two and one make three, and the new line is the
    // last row.
    ASSERT_EQ(stage.RowCount(), 3);
    stage.RowToStagedOrder(row, 3);
    EXPECT_EQ(row.Dest, L"ALGOBA");
    EXPECT_EQ(row.Strategy, L"TWAP");
    EXPECT_EQ(row.Price, L"25.10");

    // A template of 60 and 40 applied to B,ABC,1001 gives 601 and 400.
    for (int r = stage.RowCount(); r >= 1; --r)
        stage.Grid().DeleteRow(r);
    CStagedOrder sixty = stage.RowWithDefaults();
    sixty.Side = L"BUY";
    sixty.Symbol = L"T";
    sixty.Qty = 60;
    // Copied after side and symbol are set, so the two template rows differ only in quantity.
    CStagedOrder forty = sixty;
    forty.Qty = 40;
    stage.AddRowFromStagedOrder(sixty);
    stage.AddRowFromStagedOrder(forty);
    // The grid is emptied next, so the 60 to 40 split reaches the import only through this save.
    ASSERT_TRUE(stage.SaveTemplate(L"/tmp/aoe-import-template.txt"));
    for (int r = stage.RowCount(); r >= 1; --r)
        stage.Grid().DeleteRow(r);
    // The line below has three fields, which the six-field form refuses.
    stage.StrUser = false;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and "B" is one.
    WriteBytes("/tmp/aoe-import-templ.txt", "\xEF\xBB\xBF" "B,ABC,1001\n");
    stage.ImpFile = L"/tmp/aoe-import-templ.txt";
    ASSERT_TRUE(stage.ImportFile(true));
    ASSERT_EQ(stage.RowCount(), 2);
    stage.RowToStagedOrder(row, 1);
    const int first = row.Qty;
    stage.RowToStagedOrder(row, 2);
    // The exact shares are 600.6 and 400.4. Checking the sum and the larger share proves 601 and
    // 400 whichever row comes first.
    EXPECT_EQ(first + row.Qty, 1001);
    EXPECT_EQ(std::max(first, row.Qty), 601);
    EXPECT_EQ(row.Symbol, L"ABC");

    // A file that is not there, and a line that stops the import.
    stage.ImpFile = L"/tmp/aoe-import-missing.txt";
    // A failing import shows a message box before it returns, so its answer has to be queued ahead
    // of the call, one for each failure.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(stage.ImportFile(false));
    EXPECT_EQ(stage.RowCount(), 2);
    WriteBytes("/tmp/aoe-import-bad.txt", "\xEF\xBB\xBF" "B,ABC,10\nB,A~C,10\nB,D,5\n");
    stage.ImpFile = L"/tmp/aoe-import-bad.txt";
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(stage.ImportFile(false));
    // "B,ABC,10" joins the two template rows, "A~C" stops the import, and "B,D,5" after it is
    // never added.
    EXPECT_EQ(stage.RowCount(), 3) << "the line before it stays";
    for (const char* path : {"/tmp/aoe-import-utf8.txt", "/tmp/aoe-import-six.txt", "/tmp/aoe-import-templ.txt",
                             "/tmp/aoe-import-template.txt", "/tmp/aoe-import-bad.txt"})
        std::remove(path);
}
