/*
 * Gathers what the allocation dialogs show from the CGlobal instance: accounts and destinations
 * from its cache, rights and price decimals from its configuration. Without an instance the lists
 * come back empty, the right is refused and prices take 4 decimals, so callers need no check of
 * their own. SetUpEntryDialog ties the window helpers together: it fills the combo boxes through
 * FillCombo, picks the commission mode and has ApplyCommissionMode enable the matching controls.
 * ChooseTemplateFile asks for a path through the shared hook when one is set, otherwise through a
 * file dialog.
 */
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

namespace qel::alloc {

// An empty resource text counts as absent, so the caller's English wording appears instead of a
// blank label.
CString Text(UINT id, const wchar_t* english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

namespace {

// Each account record of the cache with its name.
template <class F> void ForEachAccount(F&& visit)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // GetNextAssoc moves `pos` on before the visitor runs. The record is passed on as found,
    // possibly null, so a visitor that reads it has to check it first.
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* record = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, name, record);
        visit(name, record);
    }
}

} // namespace

std::vector<CString> AccountNames()
{
    std::vector<CString> names;
    ForEachAccount([&](const CString& name, const CAcctItem*) {
        if (!name.IsEmpty())
            names.push_back(name);
    });
    // The map hands out its entries in no useful order, hence the sort. Its keys are unique, so no
    // duplicates need removing.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<CString> BoAccountNames()
{
    // The set is already sorted and distinct, so its range can be copied as it stands.
    const std::set<CString> set = BoAccountSet();
    return {set.begin(), set.end()};
}

std::set<CString> AccountSet()
{
    const std::vector<CString> names = AccountNames();
    return {names.begin(), names.end()};
}

// Several accounts may share one B.O. account; the set keeps it once. Accounts with a null record
// or an empty B.O. account add nothing.
std::set<CString> BoAccountSet()
{
    std::set<CString> names;
    ForEachAccount([&](const CString&, const CAcctItem* record) {
        if (record != nullptr && !record->BoAcct.IsEmpty())
            names.insert(CString(record->BoAcct));
    });
    return names;
}

std::vector<CString> UsableDestinations()
{
    std::vector<CString> names;
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return names;
    const auto& list = global->Cache.m_listPropDest;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* item = list.GetNext(pos);
        if (item == nullptr || item->Type == 'A' || !item->View)
            continue;
        const wchar_t instrument = item->InstrumentType();
        if (instrument != L'E' && instrument != L'O')
            continue;
        const CString name(item->Dest);
        // The linear search drops repeated names while keeping the cache's order, which a set
        // would lose. A destination listed once for 'E' and once for 'O' therefore appears at its
        // first place only.
        if (!name.IsEmpty() && name != _T("*") && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

bool HasSolicitedRight()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && (global->StationCfg.Features & SolicitedRight) != 0;
}

int PriceDecimals()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->Settings.AvgPricePrec : 4;
}

CString PriceText(double value)
{
    CString text;
    // The added 1e-15 can only tip a value lying that close to a rounding boundary: with 4
    // decimals 12.5 still gives "12.5000". Zero skips the addition.
    text.Format(_T("%.*lf"), PriceDecimals(), value != 0 ? value + 1e-15 : 0.0);
    return text;
}

void FillCombo(CComboBox& combo, const std::vector<CString>& texts)
{
    combo.ResetContent();
    CDC* dc = combo.GetDC();
    int widest = 0;
    for (const CString& text : texts) {
        combo.AddString(text);
        if (dc != nullptr)
            widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
    }
    if (dc != nullptr)
        combo.ReleaseDC(dc);
    // Room for the scroll bar is added so that it does not cover the widest text. The width only
    // grows: refilling with shorter texts leaves the drop-down as wide as before.
    const int wanted = widest + GetSystemMetrics(SM_CXVSCROLL);
    if (wanted > combo.GetDroppedWidth())
        combo.SetDroppedWidth(static_cast<UINT>(wanted));
}

// Any mode other than RateRadio is treated as schedule mode. Controls the dialog does not have are
// passed over, so dialogs with different control sets can share this.
void ApplyCommissionMode(CWnd& dialog, int mode, UINT scheduleList)
{
    dialog.CheckRadioButton(ScheduleRadio, RateRadio, mode == RateRadio ? RateRadio : ScheduleRadio);
    const BOOL schedule = mode != RateRadio;
    if (CWnd* list = dialog.GetDlgItem(scheduleList))
        list->EnableWindow(schedule);
    for (UINT id : {RateEdit, RateSpin, TypeList})
        if (CWnd* control = dialog.GetDlgItem(id))
            control->EnableWindow(!schedule);
}

int SetUpEntryDialog(CWnd& dialog, const CEntrySetup& setup, const CString& type, CString& scheduleName)
{
    // A copy, because `setup` is const and the caller's names should not gain the "<Default>"
    // entry.
    std::vector<CString> names = setup.names;
    names.push_back(DefaultText);
    FillCombo(setup.schedules, names);
    FillCombo(setup.types, setup.typeTexts);
    int mode = RateRadio;
    // The type alone decides the mode. When one is set, `scheduleName` stays as passed, even if
    // empty; only schedule mode replaces an empty name with "<Default>".
    if (type.IsEmpty()) {
        mode = ScheduleRadio;
        if (scheduleName.IsEmpty())
            scheduleName = DefaultText;
    }
    ApplyCommissionMode(dialog, mode, setup.scheduleList);
    std::vector<CString> bo = BoAccountNames();
    bo.push_back(DefaultText);
    FillCombo(setup.boAccounts, bo);
    for (UINT id : setup.spins)
        if (CWnd* control = dialog.GetDlgItem(id)) {
            // The cast is unchecked, so `setup.spins` may list only ids of spin buttons.
            auto* spin = static_cast<CSpinButtonCtrl*>(control);
            // The range has to come first, since a spin button clamps a position to its current
            // range. 16383 is the middle of 0 to 32767 and leaves room to step both ways.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    dialog.SetWindowText(setup.edit ? setup.editCaption : setup.addCaption);
    // In add mode the two buttons keep the texts of the dialog resource.
    if (setup.edit) {
        dialog.SetDlgItemText(1090, Text(27111, L"Change"));
        dialog.SetDlgItemText(1003, Text(27112, L"Cancel"));
    }
    return mode;
}

// One chooser shared by the whole program, empty until assigned through the returned reference.
// Once set it stays in force until an empty one is assigned.
FileChooser& TemplateFileHook()
{
    static FileChooser hook;
    return hook;
}

bool ChooseTemplateFile(CWnd* owner, bool open, CString& path)
{
    // A set hook replaces the dialog entirely. Its answer counts as a choice only when it returns
    // true and leaves a non-empty path.
    if (TemplateFileHook())
        return TemplateFileHook()(open, path) && !path.IsEmpty();
    // Opening demands an existing file, while saving asks before overwriting one. OFN_NOCHANGEDIR
    // keeps browsing from changing the process's current directory, on which relative paths
    // depend.
    const DWORD flags = open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR
                             : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // The incoming `path` is offered as the initial file name, and it is left untouched when the
    // dialog is cancelled.
    CFileDialog files(open ? TRUE : FALSE, _T(".txt"), path, flags,
                      _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"), owner);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&files, false) : files.DoModal();
    if (answer != IDOK)
        return false;
    path = files.GetPathName();
    return !path.IsEmpty();
}

} // namespace qel::alloc
