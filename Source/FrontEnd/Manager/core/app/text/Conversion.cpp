/*
 * Rewrites settings keys of older releases in the last-state file and the chart files. Run reads
 * the old release stamp into the members, writes the new one and then decides for each file which
 * step applies, by the stamp or, in a layout run, by the old keys still present. The steps read
 * the old keys, write their replacements and delete the old ones, in that order. The writes are
 * gathered in one batch that Run commits at the end.
 */
#include "FrontEnd/Manager/core/app/text/Conversion.h"

#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <tuple>
#include <vector>

namespace {

constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");
// Stands for an absent number, so a key that really held -999 would count as absent.
constexpr int Missing = -999;

int ReadInt(LPCTSTR section, LPCTSTR key, int def, LPCTSTR file)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, def, file));
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR file)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, file);
}

CString ReadMapped(LPCTSTR section, LPCTSTR key, LPCTSTR file)
{
    TCHAR buffer[512];
    ReadProfileValue(section, key, _T(""), buffer, 512, file);
    return buffer;
}

// Asks with a default that no setting is expected to hold and sees whether it comes back; a key
// with an empty value therefore counts as present.
bool HasKey(LPCTSTR section, LPCTSTR key, LPCTSTR file)
{
    constexpr LPCTSTR absent = _T("\x7f(absent)");
    return GetPrivateProfileString(section, key, absent, file) != absent;
}

bool HasAnyKey(LPCTSTR section, std::initializer_list<LPCTSTR> keys, LPCTSTR file)
{
    return std::any_of(keys.begin(), keys.end(), [&](LPCTSTR key) { return HasKey(section, key, file); });
}

// What each step changes, still in a file: a layout saved by an older
// release and loaded after the stamp was raised.
bool HoldsOldQuantities(LPCTSTR ini)
{
    // The same QtyToOpen condition as in StepA, which leaves a file alone once that key exists.
    return !HasKey(_T("OES-General"), _T("QtyToOpen"), ini) &&
           HasAnyKey(_T("OES-General"), {_T("Qty"), _T("BuyLimit"), _T("SellLimit")}, ini);
}

bool HoldsOldChartDefaults(LPCTSTR ini, LPCTSTR section)
{
    return HasAnyKey(section, {_T("DefaultChartType"), _T("DefaultBarBarType"), _T("DefaultBarInterval")}, ini);
}

bool HoldsOldRouting(LPCTSTR ini)
{
    return HasKey(_T("OES-Misc"), _T("RouteToEcn"), ini) || HasKey(_T("OES-LevelTwo"), _T("HyperRouting"), ini);
}

} // namespace

bool CConversion::StampBelow(int major, int minor, int mini) const
{
    // Compares major first, then minor, then mini: 3.0.13 is below 3.1.1, because the minor number
    // decides before the mini is looked at.
    return std::tie(Major, Minor, Mini) < std::tie(major, minor, mini);
}

void CConversion::Run(const CString& lastStateIni, bool olderKeysToo)
{
    qel::CProfileBatch batch;
    // A missing stamp reads as 0.0.0, so every step's version test holds. The members keep the old
    // values after the new stamp is written, and the tests here and in StepB depend on that.
    Major = ReadInt(_T("SpecialValues"), _T("MajorVersion"), 0, ValuesIni);
    Minor = ReadInt(_T("SpecialValues"), _T("MinorVersion"), 0, ValuesIni);
    Mini = ReadInt(_T("SpecialValues"), _T("MiniVersion"), 0, ValuesIni);
    WriteInt(_T("SpecialValues"), _T("MajorVersion"), ReleaseMajor, ValuesIni);
    WriteInt(_T("SpecialValues"), _T("MinorVersion"), ReleaseMinor, ValuesIni);
    WriteInt(_T("SpecialValues"), _T("MiniVersion"), ReleaseMini, ValuesIni);

    if (StampBelow(2, 1, 0) || (olderKeysToo && HoldsOldQuantities(lastStateIni)))
        StepA(lastStateIni);
    // Taken once, as the same answer serves Chart-0 and every chart file.
    const bool chartsBelow = StampBelow(3, 0, 13);
    if (chartsBelow || (olderKeysToo && HoldsOldChartDefaults(lastStateIni, _T("Chart-0"))))
        StepB(lastStateIni, _T("Chart-0"));
    // Every chart file of the Charts folder, by its path.
    const std::string folder = qel::ToNativePath(_T(".\\Charts"));
    std::vector<std::string> charts;
    // With the error code a missing Charts folder gives an empty listing instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".chr")
            charts.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the files go through in the same order each
    // time.
    std::sort(charts.begin(), charts.end());
    for (const std::string& chart : charts) {
        const CString path = qel::FromNativePath(chart);
        if (chartsBelow || (olderKeysToo && HoldsOldChartDefaults(path, _T("Chart-X"))))
            StepB(path, _T("Chart-X"));
    }
    if (StampBelow(3, 1, 1) || (olderKeysToo && HoldsOldRouting(lastStateIni)))
        StepC(lastStateIni);
    batch.Commit();
}

// Works on the buy and sell sides alike. A Qty of 500 becomes QtyToOpen 500, QtyToClose -500 and
// QtyToInc 500; without Qty the amount is 1000.
void CConversion::StepA(const CString& ini)
{
    const LPCTSTR general = _T("OES-General");
    // Quantities already in the new form are kept, and the step ends before it touches prices or
    // old limits.
    if (ReadInt(general, _T("QtyToOpen"), Missing, ini) != Missing)
        return;
    const int qty = ReadInt(general, _T("Qty"), 1000, ini);
    WriteInt(general, _T("QtyToOpen"), qty, ini);
    WriteInt(general, _T("QtyToClose"), -qty, ini);
    WriteInt(general, _T("QtyToInc"), qty, ini);

    struct Side {
        LPCTSTR price, inc, stop, limit;
        bool mapped; // the sell side reads its keys as stored
    };
    const Side sides[] = {{_T("BuyPrice"), _T("BuyInc"), _T("BuyStp"), _T("BuyLimit"), true},
                          {_T("SellPrice"), _T("SellInc"), _T("SellStp"), _T("SellLimit"), false}};
    for (const Side& side : sides) {
        auto read = [&](LPCTSTR key) {
            return side.mapped ? ReadMapped(general, key, ini) : GetPrivateProfileString(general, key, _T(""), ini);
        };
        const CString price = read(side.price);
        if (price.IsEmpty())
            continue;
        // The market word is looked for first, so a price holding both words is handled as a
        // market price and its increment becomes 0. A price with neither word stays as it is.
        if (price.Find(LoadResString(SettingsIds::Mkt)) >= 0) {
            WriteProfileValue(general, side.price, price, ini);
            WritePrivateProfileDouble(general, side.inc, 0, ini);
        } else if (price.Find(LoadResString(SettingsIds::Lmt)) >= 0) {
            if (price.Find(LoadResString(SettingsIds::Stp)) >= 0)
                WritePrivateProfileString(general, side.stop, _T("1"), ini);
            // The limit amount takes the place of the price text, in parentheses: a BuyLimit of
            // 25.10 makes BuyPrice "(25.10)". Without a limit the price stays.
            const CString limit = read(side.limit);
            if (!limit.IsEmpty())
                WriteProfileValue(general, side.price, _T("(") + limit + _T(")"), ini);
        }
    }
    // A null value deletes the key. This has to follow the loop, which still reads both limits.
    WritePrivateProfileString(general, _T("BuyLimit"), nullptr, ini);
    WritePrivateProfileString(general, _T("SellLimit"), nullptr, ini);
}

// Unlike the other two steps it doesn't look for its new keys first, so the conditions in Run
// decide alone. A section without the old keys gets chart type 6, bar type 0 and interval 1.
void CConversion::StepB(const CString& ini, LPCTSTR section)
{
    const int barType = ReadInt(section, _T("DefaultBarBarType"), 0, ini);
    int interval = ReadInt(section, _T("DefaultBarInterval"), 0, ini);
    int chartType = ReadInt(section, _T("DefaultChartType"), 6, ini);
    // Old types 0, 1 and 2 become 6, 11 and 12; 11 and 12 pass unchanged and anything else becomes
    // 6.
    switch (chartType) {
    case 0: chartType = 6; break;
    case 1: chartType = 11; break;
    case 2: chartType = 12; break;
    case 11:
    case 12: break;
    default: chartType = 6; break;
    }
    // Turns an old list position into the interval itself, for example 2 into 10. Values outside 0
    // to 5 are kept.
    switch (interval) {
    case 0: interval = 1; break;
    case 1: interval = 5; break;
    case 2: interval = 10; break;
    case 3: interval = 15; break;
    // Position 4 depends on the stamp Run read: 60 below 3.0.12, 30 from there on. A layout run
    // under a newer stamp therefore gets 30.
    case 4: interval = StampBelow(3, 0, 12) ? 60 : 30; break;
    case 5: interval = 60; break;
    default: break;
    }
    WriteInt(section, _T("ChartType"), chartType, ini);
    WriteInt(section, _T("BS_BarType"), barType, ini);
    WriteInt(section, _T("BS_Interval"), interval, ini);
    for (LPCTSTR key : {_T("DefaultChartType"), _T("DefaultBarBarType"), _T("DefaultBarInterval"),
                        _T("DefaultBarToday"), _T("DefaultTickToday"), _T("DefaultDayToday"),
                        _T("DefaultDayInterval"), _T("DefaultDayBarType")})
        WritePrivateProfileString(section, key, nullptr, ini);
}

void CConversion::StepC(const CString& ini)
{
    // An existing RouteType wins over the old key. Otherwise RouteToEcn 0 gives "-1", and any
    // other value, or no key at all, gives "0".
    if (ReadInt(_T("OES-LevelTwo"), _T("RouteType"), Missing, ini) == Missing) {
        const bool toEcn = ReadInt(_T("OES-Misc"), _T("RouteToEcn"), 1, ini) != 0;
        WritePrivateProfileString(_T("OES-LevelTwo"), _T("RouteType"), toEcn ? _T("0") : _T("-1"), ini);
    }
    // Both old keys go even when RouteType was already there, so HoldsOldRouting no longer picks
    // the file in a later layout run.
    WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), nullptr, ini);
    WritePrivateProfileString(_T("OES-LevelTwo"), _T("HyperRouting"), nullptr, ini);
}
