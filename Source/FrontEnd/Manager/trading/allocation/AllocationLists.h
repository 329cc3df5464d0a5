// What the allocation dialogs fill their lists from: the cache's accounts
// and their B.O. accounts, the destinations a trader may pick for equities
// and options, the solicited-selection right, the commission radio pair,
// and the dialogs' texts and file dialogs.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/StdCtrl.h"

#include <functional>
#include <set>
#include <vector>

namespace qel::alloc {

// A text of the string table, or the English one.
CString Text(UINT id, const wchar_t* english);
// The non-empty account names of the cache (sorted), and the distinct B.O.
// accounts of its accounts.
std::vector<CString> AccountNames();
std::vector<CString> BoAccountNames();
std::set<CString> AccountSet();
std::set<CString> BoAccountSet();
// The cache's destinations other than "*", not of type 'A', for equities
// or options and selected for use, each once.
std::vector<CString> UsableDestinations();
bool HasSolicitedRight();
// The program's price decimals.
int PriceDecimals();
// "%.*lf" with the price decimals, 1e-15 added to a value other than 0.
CString PriceText(double value);

// Fills a combo box and widens its drop-down to the widest text.
void FillCombo(CComboBox& combo, const std::vector<CString>& texts);

// The commission radio pair: 2091 a schedule (its list `scheduleList`),
// 2092 a rate and a type (edit 2276, spin 2277, list 2278).
constexpr UINT ScheduleRadio = 2091, RateRadio = 2092, RateEdit = 2276, RateSpin = 2277, TypeList = 2278;
void ApplyCommissionMode(CWnd& dialog, int mode, UINT scheduleList);

// What both entry dialogs set up alike: the schedule list (`names` and
// "<Default>") and the type list, the mode from the values (rate mode when
// a type is set, else a schedule, "<Default>" when none) applied, the B.O.
// accounts and "<Default>", the spins' range 0 to 32767 at 16383, and the
// caption and button texts of add or edit mode. Returns the mode.
struct CEntrySetup {
    CComboBox& schedules;
    CComboBox& types;
    CComboBox& boAccounts;
    UINT scheduleList;
    std::vector<CString> names, typeTexts;
    std::vector<UINT> spins;
    bool edit;
    CString addCaption, editCaption;
};
int SetUpEntryDialog(CWnd& dialog, const CEntrySetup& setup, const CString& type, CString& scheduleName);

// The file dialogs of the template commands ("Text Files (*.txt)"): true
// with the chosen path. Tests answer them through the hook.
using FileChooser = std::function<bool(bool open, CString& path)>;
FileChooser& TemplateFileHook();
bool ChooseTemplateFile(CWnd* owner, bool open, CString& path);

} // namespace qel::alloc
