/*
 * Runs CConversion on settings written in older layouts and reads back which keys it added,
 * replaced or dropped. The fixture sets a temporary working folder, so the relative profile paths
 * land there and go away with it. A test writes a version stamp to one file and old keys to the
 * other, calls Run, then reads both. Run picks its steps from the stamp and then overwrites it, so
 * a test that wants the steps again has to stamp again.
 */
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

// Both names are relative and resolve against the folder set in SetUp. Run is handed this one,
// while the version stamp sits in the second.
constexpr LPCTSTR kLast = L".\\$QelLast.ini";
constexpr LPCTSTR kValues = L".\\$QelValues.ini";

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseSettingsStringsForConversion();
        UseCoreStringsForConversion();
        // mkdtemp fills in the six X's in place, so the pattern has to be a writable array and not
        // a string literal.
        char pattern[] = "/tmp/qel-conversion-XXXXXX";
        m_dir = mkdtemp(pattern);
        // Has to come before the first profile call, because the ".\" paths depend on it.
        qel::SetWorkingFolder(qel::FromNativePath(m_dir));
        std::filesystem::create_directory(m_dir + "/Charts");
    }
    void TearDown() override
    {
        // The working folder is reset before its directory is deleted, so that later code does not
        // resolve a path against a folder that is gone.
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    void Stamp(int major, int minor, int mini)
    {
        // The first entry names std::pair and so fixes the element type; the bare braces after it
        // could not be deduced on their own.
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
        // True where DefaultChartType 1 is expected to become ChartType 11, with the old key gone.
        bool chartsTouched;
        const wchar_t* qtyToClose; // step A
        const wchar_t* routeType;  // step C
        const wchar_t* routeToEcn;
    };
    // The rows sit on both sides of each limit. Quantities convert at 2.0.9 but not at 2.1.0,
    // index 4 gives 60 at 3.0.11 and 30 at 3.0.12, charts are left alone from 3.1.0 and routing
    // from 3.1.1. A stamp of 3.0.12 therefore still gets the chart and routing steps, but not the
    // quantities.
    const Case cases[] = {
        {"fresh installation", 0, 0, 0, L"60", true, L"-300", L"-1", L"<none>"},
        {"2.0.9: the quantities are still old", 2, 0, 9, L"60", true, L"-300", L"-1", L"<none>"},
        {"2.1.0: the quantities are done", 2, 1, 0, L"60", true, L"<none>", L"-1", L"<none>"},
        {"3.0.11: index 4 is an hour", 3, 0, 11, L"60", true, L"<none>", L"-1", L"<none>"},
        {"3.0.12: index 4 is half an hour", 3, 0, 12, L"30", true, L"<none>", L"-1", L"<none>"},
        {"3.1.0: the routing is still old", 3, 1, 0, L"<none>", false, L"<none>", L"-1", L"<none>"},
        {"3.1.1: only the stamp is written", 3, 1, 1, L"<none>", false, L"<none>", L"<none>", L"0"},
        {"this release", 12, 16, 5, L"<none>", false, L"<none>", L"<none>", L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys converted in the previous row would otherwise still be there and distort this row's
        // checks.
        std::filesystem::remove(m_dir + "/$QelLast.ini");
        Stamp(c.major, c.minor, c.mini);
        WritePrivateProfileString(L"Chart-0", L"DefaultBarInterval", L"4", kLast);
        WritePrivateProfileString(L"Chart-0", L"DefaultChartType", L"1", kLast);
        WritePrivateProfileString(L"Chart-X", L"DefaultBarInterval", L"4", L".\\Charts\\a.chr");
        // Same content under another extension, to show that chart files are picked by name.
        WritePrivateProfileString(L"Chart-X", L"DefaultBarInterval", L"4", L".\\Charts\\b.txt");
        WritePrivateProfileString(L"OES-Misc", L"RouteToEcn", L"0", kLast);
        WritePrivateProfileString(L"OES-General", L"Qty", L"300", kLast);
        const CString folder = qel::GetWorkingFolder();

        CConversion conversion;
        conversion.Run(kLast);

        EXPECT_EQ(qel::GetWorkingFolder(), folder);
        // Major keeps the stamp that Run found, while the file already holds the new one, 12.16.5.
        EXPECT_EQ(conversion.Major, c.major);
        EXPECT_EQ(Get(L"SpecialValues", L"MajorVersion", kValues), L"12");
        EXPECT_EQ(Get(L"SpecialValues", L"MinorVersion", kValues), L"16");
        EXPECT_EQ(Get(L"SpecialValues", L"MiniVersion", kValues), L"5");
        // Where step A runs, the old Qty of 300 becomes a closing quantity of -300.
        EXPECT_EQ(Get(L"OES-General", L"QtyToClose"), c.qtyToClose);
        EXPECT_EQ(Get(L"OES-LevelTwo", L"RouteType"), c.routeType);
        EXPECT_EQ(Get(L"OES-Misc", L"RouteToEcn"), c.routeToEcn);
        EXPECT_EQ(Get(L"Chart-0", L"BS_Interval"), c.interval4);
        EXPECT_EQ(Get(L"Chart-0", L"ChartType"), c.chartsTouched ? L"11" : L"<none>");
        EXPECT_EQ(Get(L"Chart-0", L"DefaultChartType"), c.chartsTouched ? L"<none>" : L"1");
        EXPECT_EQ(Get(L"Chart-X", L"BS_Interval", L".\\Charts\\a.chr"), c.interval4);
        EXPECT_EQ(Get(L"Chart-X", L"BS_Interval", L".\\Charts\\b.txt"), L"<none>") << "only *.chr files";
        std::filesystem::remove(m_dir + "/Charts/a.chr");
    }
}

TEST_F(ConversionTest, OldPricesBecomeTheNewFormOnceAndOnlyWhereKeysAreMissing)
{
    // A stamp below 2.1.0 brings in the quantity and price step too.
    Stamp(2, 0, 0);
    WritePrivateProfileString(L"OES-General", L"Qty", L"200", kLast);
    WritePrivateProfileString(L"OES-General", L"BuyPrice", L"LMT STP", kLast);
    WritePrivateProfileString(L"OES-General", L"BuyLimit", L"Bid", kLast);
    // Holds both MKT and LMT, so it shows which is tested first: Ask is not moved into the price.
    WritePrivateProfileString(L"OES-General", L"SellPrice", L"MKT LMT", kLast);
    WritePrivateProfileString(L"OES-General", L"SellLimit", L"Ask", kLast);
    WritePrivateProfileString(L"OES-LevelTwo", L"RouteType", L"2", kLast);
    WritePrivateProfileString(L"OES-LevelTwo", L"HyperRouting", L"1", kLast);
    CConversion conversion;
    conversion.Run(kLast);
    EXPECT_EQ(Get(L"OES-General", L"QtyToOpen"), L"200");
    EXPECT_EQ(Get(L"OES-General", L"QtyToInc"), L"200");
    // "LMT STP" is taken apart: STP becomes BuyStp 1, and the limit text Bid becomes the price
    // "(Bid)". BuyLimit can then go, as its value has moved.
    EXPECT_EQ(Get(L"OES-General", L"BuyStp"), L"1");
    EXPECT_EQ(Get(L"OES-General", L"BuyPrice"), L"(Bid)");
    EXPECT_EQ(Get(L"OES-General", L"BuyLimit"), L"<none>");
    EXPECT_EQ(Get(L"OES-General", L"SellInc"), L"0") << "the market text is tested first";
    EXPECT_EQ(Get(L"OES-General", L"SellPrice"), L"MKT LMT");
    EXPECT_EQ(Get(L"OES-General", L"SellLimit"), L"<none>");
    EXPECT_EQ(Get(L"OES-LevelTwo", L"RouteType"), L"2") << "kept where it exists";
    EXPECT_EQ(Get(L"OES-LevelTwo", L"HyperRouting"), L"<none>");

    // The stamp is this release's now: a second run, even on an older
    // file, changes nothing but the stamp.
    std::filesystem::remove(m_dir + "/$QelLast.ini");
    // The settings file is new but the stamp file still says 12.16.5, so these old keys have to
    // survive the run.
    WritePrivateProfileString(L"OES-General", L"Qty", L"900", kLast);
    WritePrivateProfileString(L"OES-Misc", L"RouteToEcn", L"1", kLast);
    WritePrivateProfileString(L"Chart-0", L"DefaultChartType", L"1", kLast);
    conversion.Run(kLast);
    EXPECT_EQ(conversion.Major, 12);
    EXPECT_EQ(Get(L"OES-General", L"QtyToOpen"), L"<none>");
    EXPECT_EQ(Get(L"OES-Misc", L"RouteToEcn"), L"1");
    EXPECT_EQ(Get(L"OES-LevelTwo", L"RouteType"), L"<none>");
    EXPECT_EQ(Get(L"Chart-0", L"DefaultChartType"), L"1");
}

TEST_F(ConversionTest, ALimitPriceWithoutAStoredLimitStaysButTheLimitKeyGoes)
{
    Stamp(0, 0, 0);
    WritePrivateProfileString(L"OES-General", L"BuyPrice", L"LMT", kLast);
    // This key marks the quantities as converted already, which outweighs even a stamp of 0.0.0.
    WritePrivateProfileString(L"OES-General", L"QtyToOpen", L"100", kLast);
    CConversion conversion;
    conversion.Run(kLast);
    EXPECT_EQ(Get(L"OES-General", L"QtyToClose"), L"<none>") << "QtyToOpen exists: step A does nothing";
    EXPECT_EQ(Get(L"OES-General", L"BuyPrice"), L"LMT");

    std::filesystem::remove(m_dir + "/$QelLast.ini");
    // The first run left 12.16.5 behind; without this new stamp step A would be skipped.
    Stamp(0, 0, 0);
    WritePrivateProfileString(L"OES-General", L"BuyPrice", L"LMT", kLast);
    WritePrivateProfileString(L"OES-General", L"BuyLimit", L"", kLast);
    conversion.Run(kLast);
    EXPECT_EQ(Get(L"OES-General", L"QtyToClose"), L"-1000") << "Qty defaults to 1000";
    EXPECT_EQ(Get(L"OES-General", L"BuyPrice"), L"LMT");
    EXPECT_EQ(Get(L"OES-General", L"BuyLimit"), L"<none>");
    EXPECT_EQ(Get(L"OES-General", L"BuyStp"), L"<none>");
}

} // namespace
