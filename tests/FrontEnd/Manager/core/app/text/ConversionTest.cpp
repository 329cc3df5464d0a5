#include "FrontEnd/Manager/core/app/text/Conversion.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

void UseSettingsStringsForConversion() { QEL_USE_RESOURCES(SettingsStrings); }
void UseCoreStringsForConversion() { QEL_USE_RESOURCES(CoreStrings); }

namespace {

constexpr LPCTSTR kLast = L".\\$QelLast.ini";
constexpr LPCTSTR kValues = L".\\$QelValues.ini";

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseSettingsStringsForConversion();
        UseCoreStringsForConversion();
        char pattern[] = "/tmp/qel-conversion-XXXXXX";
        m_dir = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(m_dir));
        std::filesystem::create_directory(m_dir + "/Charts");
    }
    void TearDown() override
    {
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    void Stamp(int major, int minor, int mini)
    {
        for (auto [key, value] : {std::pair{L"MajorVersion", major}, {L"MinorVersion", minor}, {L"MiniVersion", mini}}) {
            CString text;
            text.Format(L"%d", value);
            WritePrivateProfileString(L"SpecialValues", key, text, kValues);
        }
    }
    static std::wstring Get(LPCTSTR section, LPCTSTR key, LPCTSTR file = kLast)
    {
        return GetPrivateProfileString(section, key, L"<none>", file).GetString();
    }
    std::string m_dir;
};

TEST_F(ConversionTest, EachStampRunsItsSteps)
{
    struct Case {
        const char* what;
        int major, minor, mini;
        const wchar_t* interval4; // Chart-0 and chart files, interval index 4
        bool chartsTouched;
    };
    const Case cases[] = {
        {"fresh installation", 0, 0, 0, L"60", true},
        {"3.0.11: index 4 is an hour", 3, 0, 11, L"60", true},
        {"3.0.12: index 4 is half an hour", 3, 0, 12, L"30", true},
        {"3.1.1: the chart pass is done", 3, 1, 1, L"<none>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_dir + "/$QelLast.ini");
        Stamp(c.major, c.minor, c.mini);
        WritePrivateProfileString(L"Chart-0", L"DefaultBarInterval", L"4", kLast);
        WritePrivateProfileString(L"Chart-0", L"DefaultChartType", L"1", kLast);
        WritePrivateProfileString(L"Chart-X", L"DefaultBarInterval", L"4", L".\\Charts\\a.chr");
        WritePrivateProfileString(L"Chart-X", L"DefaultBarInterval", L"4", L".\\Charts\\b.txt");
        WritePrivateProfileString(L"OES-Misc", L"RouteToEcn", L"0", kLast);
        WritePrivateProfileString(L"OES-General", L"Qty", L"300", kLast);
        const CString folder = qel::GetWorkingFolder();

        CConversion conversion;
        conversion.Run(kLast);

        EXPECT_EQ(qel::GetWorkingFolder(), folder);
        EXPECT_EQ(conversion.Major, c.major);
        EXPECT_EQ(Get(L"SpecialValues", L"MajorVersion", kValues), L"12");
        EXPECT_EQ(Get(L"SpecialValues", L"MiniVersion", kValues), L"5");
        // A and C act wherever their new key is missing.
        EXPECT_EQ(Get(L"OES-General", L"QtyToClose"), L"-300");
        EXPECT_EQ(Get(L"OES-LevelTwo", L"RouteType"), L"-1");
        EXPECT_EQ(Get(L"OES-Misc", L"RouteToEcn"), L"<none>");
        EXPECT_EQ(Get(L"Chart-0", L"BS_Interval"), c.interval4);
        EXPECT_EQ(Get(L"Chart-0", L"ChartType"), c.chartsTouched ? L"11" : L"<none>");
        EXPECT_EQ(Get(L"Chart-X", L"BS_Interval", L".\\Charts\\a.chr"), c.interval4);
        EXPECT_EQ(Get(L"Chart-X", L"BS_Interval", L".\\Charts\\b.txt"), L"<none>") << "only *.chr files";
        std::filesystem::remove(m_dir + "/Charts/a.chr");
    }
}

TEST_F(ConversionTest, AnOldLayoutLoadedLaterStillGetsItsQuantitiesAndRouting)
{
    Stamp(12, 16, 5);
    WritePrivateProfileString(L"OES-General", L"Qty", L"200", kLast);
    WritePrivateProfileString(L"OES-General", L"BuyPrice", L"LMT STP", kLast);
    WritePrivateProfileString(L"OES-General", L"BuyLimit", L"Bid", kLast);
    WritePrivateProfileString(L"OES-General", L"SellPrice", L"MKT LMT", kLast);
    WritePrivateProfileString(L"OES-LevelTwo", L"RouteType", L"2", kLast);
    WritePrivateProfileString(L"Chart-0", L"DefaultChartType", L"1", kLast);
    CConversion conversion;
    conversion.Run(kLast);
    EXPECT_EQ(Get(L"OES-General", L"QtyToOpen"), L"200");
    EXPECT_EQ(Get(L"OES-General", L"BuyStp"), L"1");
    EXPECT_EQ(Get(L"OES-General", L"BuyPrice"), L"(Bid)");
    EXPECT_EQ(Get(L"OES-General", L"BuyLimit"), L"<none>");
    EXPECT_EQ(Get(L"OES-General", L"SellInc"), L"0") << "the market text is tested first";
    EXPECT_EQ(Get(L"OES-LevelTwo", L"RouteType"), L"2") << "kept where it exists";
    EXPECT_EQ(Get(L"Chart-0", L"DefaultChartType"), L"1") << "chart types are not remapped twice";

    // A second run finds QtyToOpen and changes no quantity.
    WritePrivateProfileString(L"OES-General", L"Qty", L"900", kLast);
    conversion.Run(kLast);
    EXPECT_EQ(Get(L"OES-General", L"QtyToOpen"), L"200");
}

} // namespace
