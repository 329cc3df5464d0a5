/*
 * Checks that LoadResString reads from whichever resource module is current, and that
 * SelectResourceModule swaps that module or, when the load fails, keeps the one in place. The
 * fixture starts its tests on the core strings and puts the saved handle back afterwards, because
 * the handle outlives a single test. The other tests compare plain tables: language keys with
 * module names and codes, and scanner indexes with periods in seconds.
 */
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "../CoreTestResources.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

// Puts the program's own resources back after a test swapped the module.
class LanguageModuleTest : public ::testing::Test {
protected:
    void SetUp() override { UseCoreStrings(); }
    void TearDown() override { AfxSetResourceHandle(m_saved); }
    // Read while the fixture is being constructed, so before SetUp runs; TearDown therefore
    // restores the handle from before the test.
    HINSTANCE m_saved = AfxGetResourceHandle();
};

TEST_F(LanguageModuleTest, EnglishComesFromTheProgram)
{
    EXPECT_EQ(LoadResString(6535), L"Unknown");
    EXPECT_EQ(LoadResString(3037), L"Algo Order Entry");
    EXPECT_TRUE(LoadResString(2).IsEmpty());
}

TEST_F(LanguageModuleTest, ASwappedModuleGivesItsOwnTextsOnly)
{
    // Starts at 1 so that the 0 below proves a successful swap writes the error value.
    DWORD error = 1;
    ASSERT_TRUE(SelectResourceModule(1, error));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(LoadResString(6535), L"Desconhecido");
    // Present only in the program's own table: empty, not the English text.
    EXPECT_TRUE(LoadResString(3008).IsEmpty());

    // Back to English with any value other than 1 and 2.
    ASSERT_TRUE(SelectResourceModule(0, error));
    EXPECT_EQ(LoadResString(6535), L"Unknown");
    EXPECT_EQ(LoadResString(3008), L"Level I OE");
}

TEST_F(LanguageModuleTest, AModuleThatCannotLoadLeavesTheCurrentOne)
{
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    // There is no Chinese module in this program.
    EXPECT_FALSE(SelectResourceModule(2, error));
    // 126 is the Windows code ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(error, 126u);
    EXPECT_EQ(LoadResString(6535), L"Desconhecido");
}

TEST(LanguageModule, KeysNameModulesAndCodes)
{
    struct Case {
        int key;
        const wchar_t* file;
        const wchar_t* code;
    };
    const Case cases[] = {
        {1, L"Verbis_POR.dll", L"POR"},
        {2, L"Verbis_CHI.dll", L"CHI"},
        {0, nullptr, L"ENG"},
        {3, nullptr, L"ENG"},
        {-1, nullptr, L"ENG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CLanguageModule module = LanguageModuleFor(c.key);
        if (c.file == nullptr)
            EXPECT_EQ(module.FileName, nullptr);
        else
            EXPECT_STREQ(module.FileName, c.file);
        EXPECT_STREQ(module.Code, c.code);
    }
}

TEST(ScannerIntervals, IndexAndPeriodBothWays)
{
    EXPECT_EQ(ScannerIntervalSeconds(0), 30);
    EXPECT_EQ(ScannerIntervalSeconds(1), 60);
    EXPECT_EQ(ScannerIntervalSeconds(2), 300);
    EXPECT_EQ(ScannerIntervalSeconds(-1), 60) << "no selection takes the default";
    EXPECT_EQ(ScannerIntervalIndex(30), 0);
    EXPECT_EQ(ScannerIntervalIndex(300), 2);
    // 45 falls back to index 1, the 60-second period that a missing selection also takes.
    EXPECT_EQ(ScannerIntervalIndex(45), 1) << "a period not offered";
}

} // namespace
