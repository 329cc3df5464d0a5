// The times in force an order window offers: the order-entry settings' list
// (CSettings::LoadOrderEntryLists), shown in a fixed order of the standard
// codes. "GTD" is never offered here.
#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/StdCtrl.h"

namespace {

bool Contains(const CStringList& list, LPCTSTR text)
{
    return list.Find(text) != nullptr;
}

} // namespace

void CGlobal::FillTifCombo(CComboBox& combo) const
{
    combo.ResetContent();
    for (LPCTSTR code : {_T("DAY"), _T("OPG"), _T("IOC"), _T("GTC"), _T("GTX"), _T("EXT"), _T("NOW"), _T("FOK")})
        if (Contains(Settings.TifList, code))
            combo.AddString(code);
}

void CGlobal::GetTifList(CStringArray& array) const
{
    array.RemoveAll();
    for (LPCTSTR code : {_T("DAY"), _T("GTC"), _T("GTX"), _T("IOC"), _T("OPG"), _T("EXT"), _T("NOW"), _T("FOK")})
        if (Contains(Settings.TifList, code))
            array.Add(code);
}
