// The order form's lists: accounts, destinations, swipe lists, price
// choices, price types and times in force, by the station's rights and the
// order-entry settings. Each keeps the box's text across the refill.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"

#include <algorithm>

namespace {

constexpr unsigned SmartSwipeRight = 0x20000; // Features
constexpr unsigned MultiListRight = 0x1;      // Features2
constexpr unsigned CurrencyRight = 0x8000;    // Features2

// The match is exact, including case, so a settings list must hold the very word that the box
// would show.
bool Enabled(const CStringList& list, const CString& text)
{
    return list.Find(text) != nullptr;
}

// The selected entry is read from the list, because the edit field can lag behind during a
// selection change. Typed text without a selection comes from the window.
CString KeptText(const CComboBox& box)
{
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    else
        box.GetWindowText(text);
    return text;
}

// Empties the box, adds `texts` and selects the first entry that begins
// with the kept text (case ignored); none when it is gone or empty.
void Refill(CComboBox& box, const std::vector<CString>& texts)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    // Read before ResetContent, which clears the edit text along with the entries.
    const CString kept = KeptText(box);
    box.ResetContent();
    for (const CString& text : texts)
        box.AddString(text);
    if (kept.IsEmpty() || box.SelectString(-1, kept) < 0)
        box.SetCurSel(-1);
}

} // namespace

// Keeps the records' order and does not remove duplicates. A record passes only if it is an
// enabled 'O' record with a real name, not a blank or "*", and its kind is not 'A'.
std::vector<CString> OptionsOeDestinations(const std::vector<LevelOneDestRecord>& records)
{
    std::vector<CString> names;
    for (const LevelOneDestRecord& record : records)
        if (record.Instrument == 'O' && !record.Dest.IsEmpty() && record.Dest != _T("*") && record.Kind != 'A'
            && record.Enabled)
            names.push_back(record.Dest);
    return names;
}

void COptionsOeView::FillAccountCombo()
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Account.GetSafeHwnd() == nullptr)
        return;
    CString kept;
    m_Account.GetWindowText(kept);
    const std::vector<CString> names = LevelOneAccountNames(*global);
    m_Account.ResetContent();
    for (const CString& name : names)
        m_Account.AddString(name);
    WidenLevelOneDropList(*this, m_Account, names);
    // The text is put back as it was, without a search, so an account that is no longer in the
    // list stays in the box. Refill would clear it.
    m_Account.SetWindowText(kept);
}

void COptionsOeView::FillDestinationCombo()
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Dest.GetSafeHwnd() == nullptr)
        return;
    const CString kept = KeptText(m_Dest);
    m_Dest.ResetContent();
    for (const CString& name : OptionsOeDestinations(LevelOneDestRecords(*global)))
        m_Dest.AddString(name);
    // The calls add in sequence to the same box: the station's records, then the multi list, then
    // SWIPE, the latter two only with their rights.
    if ((global->StationCfg.Features2 & MultiListRight) != 0)
        global->FillDestinationCombo(m_Dest, _T('O'));
    if ((global->StationCfg.Features & SmartSwipeRight) != 0)
        m_Dest.AddString(_T("SWIPE"));
    // The items are read back from the box because the multi list call fills it directly.
    // Measuring earlier would miss its entries.
    WidenLevelOneDropList(*this, m_Dest, LevelOneBoxItems(m_Dest));
    if (kept.IsEmpty() || m_Dest.SelectString(-1, kept) < 0)
        m_Dest.SetCurSel(-1);
}

void COptionsOeView::FillSwipeListCombo()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    std::vector<CString> names{LoadResString(2600)};
    const auto& lists = global->Settings.SwipeLists;
    for (POSITION pos = lists.GetStartPosition(); pos != nullptr;) {
        CString key;
        CStringList* list = nullptr;
        lists.GetNextAssoc(pos, key, list);
        // The part of the key before the marker is the list's name: "Tech_^1" gives "Tech". Keys
        // without the marker are passed over.
        if (const int at = key.Find(_T("_^")); at >= 0)
            names.push_back(key.Left(at));
    }
    Refill(m_Swipe, names);
}

void COptionsOeView::FillPriceChoiceCombo()
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Price.GetSafeHwnd() == nullptr)
        return;
    CComboBox& box = m_Price.m_combo;
    CString kept;
    box.GetWindowText(kept);
    box.ResetContent();
    // The ids fix the order of the choices, and a word is shown only when the settings list
    // contains it.
    for (UINT id : {2702u, 2703u, 2704u, 6801u, 2879u, 3063u, 2880u, 2705u, 2706u, 2707u}) {
        const CString word = LoadResString(id);
        if (Enabled(global->Settings.PriceList, word))
            box.AddString(word);
    }
    if ((global->StationCfg.Features & SmartSwipeRight) != 0)
        box.AddString(LoadResString(2817));
    // A typed price such as 1.25 matches no entry, so the text is written back instead of being
    // selected.
    box.SetWindowText(kept);
}

void COptionsOeView::FillPriceTypeCombo()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    std::vector<CString> types;
    // At risk level 'L' the list stays empty, and Refill then leaves nothing selected.
    if (global->GetStationRiskLevel() != _T('L')) {
        for (UINT id : {2823u, 2712u, 3064u}) {
            const CString word = LoadResString(id);
            if (Enabled(global->Settings.TypeList, word))
                types.push_back(word);
        }
        // This type does not depend on the settings list, so stations at other risk levels have at
        // least one choice.
        types.push_back(LoadResString(2681));
    }
    Refill(m_PriceType, types);
}

void COptionsOeView::FillTifCombo()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    std::vector<CString> tifs;
    // Level 'L' gets DAY regardless of the settings. Other stations get only what TifList enables,
    // which may be nothing.
    if (global->GetStationRiskLevel() == _T('L')) {
        tifs.push_back(_T("DAY"));
    } else {
        for (const wchar_t* tif : {L"DAY", L"OPG", L"IOC", L"GTC", L"FOK"})
            if (Enabled(global->Settings.TifList, tif))
                tifs.push_back(tif);
    }
    Refill(m_Tif, tifs);
}

void COptionsOeView::EnableCurrencyList()
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Currency.GetSafeHwnd() == nullptr)
        return;
    const bool granted = (global->StationCfg.Features2 & CurrencyRight) != 0;
    m_Currency.EnableWindow(granted);
    // Clearing the selection keeps a currency chosen earlier from staying in a box the user can no
    // longer change.
    if (!granted)
        m_Currency.SetCurSel(-1);
}

// Accounts and the currency box are not part of this refill and have their own calls.
void COptionsOeView::RefillLists()
{
    FillDestinationCombo();
    FillSwipeListCombo();
    FillPriceChoiceCombo();
    FillPriceTypeCombo();
    FillTifCombo();
}
