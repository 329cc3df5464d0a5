// The times in force an order window offers: the settings' allowed list,
// shown in a fixed order of the standard codes. "GTD" is never offered here.
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/StdCtrl.h"

namespace {

bool Contains(const CStringList& list, LPCTSTR text)
{
    return list.Find(text) != nullptr;
}

void RemoveAll(CStringList& list, LPCTSTR text)
{
    while (POSITION pos = list.Find(text))
        list.RemoveAt(pos);
}

} // namespace

void CSettings::LoadTifList(LPCTSTR iniFile, bool suppressExt, bool goodTill, bool opening, bool goodTillDate)
{
    AllowedTifs.RemoveAll();
    // A default no value can hold tells a missing key from an empty one.
    constexpr LPCTSTR missing = _T("\x1F");
    const CString tifs = GetPrivateProfileString(_T("OES-PriceTypes"), _T("Tifs"), missing, iniFile);
    if (tifs == missing) {
        for (LPCTSTR code : {_T("DAY"), _T("OPG"), _T("IOC"), _T("GTC"), _T("GTX"), _T("EXT"), _T("NOW"), _T("FOK"), _T("GTD")})
            AllowedTifs.AddTail(code);
    } else {
        for (const CString& code : SplitAtCommas(tifs))
            if (!code.IsEmpty())
                AllowedTifs.AddTail(code);
    }
    if (suppressExt)
        RemoveAll(AllowedTifs, _T("EXT"));
    if (!goodTill) {
        RemoveAll(AllowedTifs, _T("GTC"));
        RemoveAll(AllowedTifs, _T("GTX"));
    }
    if (!opening)
        RemoveAll(AllowedTifs, _T("OPG"));
    if (!goodTillDate)
        RemoveAll(AllowedTifs, _T("GTD"));
}

void CGlobal::FillTifCombo(CComboBox& combo) const
{
    combo.ResetContent();
    for (LPCTSTR code : {_T("DAY"), _T("OPG"), _T("IOC"), _T("GTC"), _T("GTX"), _T("EXT"), _T("NOW"), _T("FOK")})
        if (Contains(Settings.AllowedTifs, code))
            combo.AddString(code);
}

void CGlobal::GetTifList(CStringArray& array) const
{
    array.RemoveAll();
    for (LPCTSTR code : {_T("DAY"), _T("GTC"), _T("GTX"), _T("IOC"), _T("OPG"), _T("EXT"), _T("NOW"), _T("FOK")})
        if (Contains(Settings.AllowedTifs, code))
            array.Add(code);
}

void CGlobal::LoadTifList()
{
    // Extended hours are not offered under the Norcastle title; good-till
    // orders need Features bit 5, opening orders Features4 bit 29 and
    // good-till-date orders RegionFlags bit 3.
    Settings.LoadTifList(CBaseCache::GlobalIni, ProductTitle.Find(_T("Norcastle")) >= 0,
                         (StationCfg.Features & 0x20) != 0, (StationCfg.Features4 & 0x20000000) != 0,
                         (StationCfg.RegionFlags & 0x8) != 0);
}
