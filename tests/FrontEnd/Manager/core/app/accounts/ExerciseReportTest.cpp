// The exercise report's records, byte for byte, from trades in the cache.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, a fixed clock and one known account, A1, so that the report can
// be compared as exact text.
class ExerciseReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's files.
        m_folder = fs::temp_directory_path() / ("qel-exercise-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        Path = CString((m_folder / "ex.txt").c_str());
        // 2026-03-02 14:05:09 on the exchange clock (UTC here).
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        Global.NowFn = [] { return __time64_t(1772460309); };
        Global.ExerciseCompany = _T("ACME CLEARING");
        Global.ExerciseFirm = _T("XF");
        auto* account = new CAcctItem;
        account->Acct = "A1";
        account->BoAcct = "BO123";
        account->Origin = 'C';
        Global.Cache.m_mapAccounts.SetAt(L"A1", account);
        // Clears boxes recorded by earlier tests, since the tests below count them.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        ::unsetenv("TZ");
        ::tzset();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        fs::remove_all(m_folder);
    }
    // The id is the map key, so each trade of a test needs its own. A trade reaches the report if
    // its source is 'H' and its account is in the cache.
    void AddTrade(int id, const char* account, char source, double strike, const char* dest, int qty = 10)
    {
        auto* trade = new CTradeUpdateItem;
        trade->Acct = account;
        trade->Qty = qty;
        trade->Sym = "IBM 250117C00012500";
        trade->Dest = dest;
        trade->Source = source;
        trade->Maturity = "20250117";
        trade->StrikePrice = strike;
        trade->PutCall = 'C';
        Global.Cache.m_mapTrades[2].SetAt(id, trade);
    }
    std::vector<CString> Records()
    {
        std::vector<CString> lines;
        ReadUnicodeTextLines(Path, lines);
        return lines;
    }

    CGlobal Global;
    CString Path;

private:
    fs::path m_folder;
};

CString Blanks(int n)
{
    return CString(_T(' '), n);
}

TEST_F(ExerciseReport, WritesTheHeaderADetailPerExerciseAndTheTrailer)
{
    AddTrade(1, "A1", 'H', 12.5, "CBOE");
    AddTrade(2, "A1", 'H', 7, "ise", 250);
    AddTrade(3, "A1", 'X', 5, "CBOE");     // not an exercise
    AddTrade(4, "ZZ", 'H', 5, "CBOE");     // an account not in the cache
    ASSERT_TRUE(Global.WriteExerciseReport(Path));
    const std::vector<CString> records = Records();
    // Header, two details and trailer: trades 3 and 4 are left out without failing the report.
    ASSERT_EQ(records.size(), 4u);
    for (const CString& record : records)
        EXPECT_EQ(record.GetLength(), 150);
    // The fields add up to 150: 2 blanks, 14 digits of time, 4 blanks, the name filled up to 30,
    // and 100 blanks.
    EXPECT_EQ(records[0], _T("  20260302140509    ") + CString(_T("ACME CLEARING")) + Blanks(17) + Blanks(100));
    // The quantity 10 fills 11 digits. The symbol is cut to its root IBM and filled to 10,
    // followed by the maturity's year and month. The strike 12.5 becomes five whole digits, 00012,
    // and six decimals, 500000.
    const CString first = _T("XF  CBO123     ") + Blanks(14) + _T("00000000010") + _T("CIBM       202501") + _T("00012")
        + _T("500000") + _T("S01") + Blanks(79);
    EXPECT_EQ(records[1], first);
    EXPECT_EQ(records[2].Mid(29, 11), CString(_T("00000000250")));
    // The strike 7 in the same form: 00007 and 000000, starting at offset 57.
    EXPECT_EQ(records[2].Mid(57, 11), CString(_T("00007000000")));
    EXPECT_EQ(records[2].Mid(68, 3), CString(_T("S00"))) << "\"ise\" is not \"ISE\"";
    // The trailer ends in the number of detail records, here 2; header and skipped trades are not
    // counted.
    EXPECT_EQ(records[3], _T("990000002") + Blanks(141));
}

TEST_F(ExerciseReport, WithoutExercisesTheFileHoldsHeaderAndTrailer)
{
    Global.ExerciseCompany = _T("A COMPANY NAME LONGER THAN THIRTY CHARACTERS");
    ASSERT_TRUE(Global.WriteExerciseReport(Path));
    const std::vector<CString> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetLength(), 150) << "the name is cut to its field";
    EXPECT_EQ(records[0].Mid(20, 30), CString(_T("A COMPANY NAME LONGER THAN THI")));
    EXPECT_EQ(records[1], _T("990000000") + Blanks(141));
}

TEST_F(ExerciseReport, ANumberTooWideOrAnUnwritableFileWritesNothing)
{
    // Six whole digits do not fit the strike's five. The report is refused as a whole, not written
    // with a cut number.
    AddTrade(1, "A1", 'H', 123456.25, "CBOE");
    // The answer must be queued before the call that shows the box.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(Global.WriteExerciseReport(Path));
    EXPECT_FALSE(fs::exists(fs::path(CStringA(Path).GetString())));
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              CString(_T("The report was not written: a number of the trade of IBM 250117C00012500 for A1 does not fit its field.")));

    CTradeUpdateItem* wide = nullptr;
    // RemoveAll does not free the trades, so this one is deleted first. It has to go, or the
    // second call could fail on its strike again and not on the path.
    if (Global.Cache.m_mapTrades[2].Lookup(1, wide))
        delete wide;
    Global.Cache.m_mapTrades[2].RemoveAll();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    const CString bad = _T("/nonexistent/folder/ex.txt");
    EXPECT_FALSE(Global.WriteExerciseReport(bad));
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Cannot open file ") + bad + _T(" for writing."));
}

} // namespace
