// Destination regions of symbols and the multi-destination list names of the
// order windows' destination combos.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "Platform/Gui/StdCtrl.h"

namespace {

// Features3: destinations are offered by the symbol's region.
constexpr int RegionFilterFlag = 0x4000;

} // namespace

// Numbers 0 to 5 come from string resources and 6 to 8 from fixed texts, so 7 gives fixed[1],
// "China". Any other number gives an empty string, including the -1 that GetSymbolRegion returns
// while the region filter is off.
CString DestRegionToString(int region)
{
    static constexpr UINT ids[] = {6875, 6876, 6877, 6878, 7482, 7483};
    static constexpr LPCTSTR fixed[] = {_T("Hong Kong"), _T("China"), _T("Russia")};
    if (region >= 0 && region < 6)
        return LoadResString(ids[region]);
    if (region >= 6 && region <= 8)
        return fixed[region - 6];
    return CString();
}

// The first test that matches decides, so their order settles a symbol that more than one would
// accept. 0 is what remains when none matches; -1 means that regions are not in use at all.
int CGlobal::GetSymbolRegion(const CString& symbol) const
{
    if (!(StationCfg.Features3 & RegionFilterFlag))
        return -1;
    // Each test applies the default suffix itself.
    if (IsCanadianSymbol(symbol))
        return 1;
    if (IsBrazilSymbol(symbol))
        return 3;
    if (IsJapanSymbol(symbol))
        return 4;
    if (IsAxSymbol(symbol))
        return 5;
    if (IsHkSymbol(symbol))
        return 6;
    if (IsShSzSymbol(symbol))
        return 7;
    if (IsMcSymbol(symbol))
        return 8;
    if (IsFuturesSymbol(symbol, true))
        return 2;
    return 0;
}

void CGlobal::FillDestinationCombo(CComboBox& combo, TCHAR instrument) const
{
    const CSettings::CListMap* lists = instrument == 'E'   ? &Settings.MultiLists
                                       : instrument == 'O' ? &Settings.OptMultiLists
                                                           : nullptr;
    if (!lists)
        return;
    CStringList names;
    for (POSITION pos = lists->GetStartPosition(); pos != nullptr;) {
        CString name;
        CStringList* list = nullptr;
        lists->GetNextAssoc(pos, name, list);
        // Brackets come off before the sort and go back on afterwards, so a key stored with or
        // without them ends up as the same item.
        name.Remove(_T('['));
        name.Remove(_T(']'));
        names.AddTail(name);
    }
    SortStringList(names);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString item = _T("[") + names.GetNext(pos) + _T("]");
        // The comparison is exact, including case. Items already in the combo stay, and filling it
        // a second time adds no duplicates.
        bool present = false;
        for (int i = 0; i < combo.GetCount() && !present; ++i) {
            CString text;
            combo.GetLBText(i, text);
            present = text == item;
        }
        if (!present)
            combo.AddString(item);
    }
}
