/*
 * Runs a block of default-value controls inside a dialog it does not own, and supplies the
 * parsing, spin steps, checks and list contents behind them. Values are held as text in
 * DefaultValues; numbers are parsed from it only to step or check them. Init has to come first,
 * once the dialog's controls exist: it attaches and fills them and then loads the values. After
 * that OnNotify turns spin clicks into edits, FillStrategies follows the chosen destination, and
 * Check reads everything back and validates it. Exchange does the copying in both directions,
 * driven by tables that pair a control id with a field.
 */
#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"

#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/algo/staged/AoeRowRules.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <climits>
#include <cwchar>

// Reads as far as the digits go: "12abc" gives 12, "2.7" gives 2, and an empty or non-numeric text
// gives 0. A number too long for the type comes back as its largest or smallest value, not as an
// error.
long long aoe::LeadingInteger(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return std::wcstoll(trimmed.GetString(), nullptr, 10);
}

// The counterpart for fields that allow decimals: "1.5x" gives 1.5, and a text with no number
// gives 0.
double aoe::LeadingNumber(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return std::wcstod(trimmed.GetString(), nullptr);
}

// Answers -1 when there is no global object or its increment is not positive, so a caller never
// gets a step of 0.
int aoe::QuantityStep()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && global->Settings.QtyInc > 0 ? global->Settings.QtyInc : -1;
}

namespace {

using aoe::LeadingInteger;
using aoe::LeadingNumber;

} // namespace

namespace aoe {

// Steps first and limits afterwards, so text already out of range is pulled in by a single click.
// With a ceiling of 100, "99" up gives 100 and stays there, "150" down gives 100, and "-5" up
// gives 0. The ceiling must fit an int, because the result is narrowed to one for formatting.
CString StepSpinText(const CString& text, bool up, long long ceiling)
{
    // A text of many digits reads as the largest number: no step past it.
    long long value = LeadingInteger(text);
    if (up && value < LLONG_MAX)
        ++value;
    else if (!up && value > LLONG_MIN)
        --value;
    if (value < 0)
        value = 0;
    if (value > ceiling)
        value = ceiling;
    CString result;
    result.Format(_T("%d"), static_cast<int>(value));
    return result;
}

// The limits of 100 and 1000 match the ones CheckDefaultValues accepts for the same fields; change
// them together, or the spin could step to a value that Check refuses. The 0 for other ids would
// hold any text at "0".
long long SpinCeiling(unsigned spinId)
{
    switch (spinId) {
    case IdPanelSlicesSpin:
        return INT_MAX;
    case IdPanelMinVolSpin:
    case IdPanelMaxVolSpin:
        return 100;
    case IdPanelDurationSpin:
        return 1000;
    default:
        return 0;
    }
}

// The 0 for an unknown id is what OnSpin relies on to leave other spins' notifications alone. A
// new spin needs a case here and in SpinCeiling, and its id in the list Init walks.
unsigned SpinBuddy(unsigned spinId)
{
    switch (spinId) {
    case IdPanelSlicesSpin:
        return IdPanelSlices;
    case IdPanelMinVolSpin:
        return IdPanelMinVol;
    case IdPanelMaxVolSpin:
        return IdPanelMaxVol;
    case IdPanelDurationSpin:
        return IdPanelDuration;
    default:
        return 0;
    }
}

// Reports the first failing row, so the table's order is the order in which the user meets the
// problems. Empty fields parse as 0 and pass every row, which lets a default be left unset. The
// slices text is a plain count in slices mode and a percentage otherwise, hence its two rows, of
// which one at most can fail.
CString CheckDefaultValues(const DefaultValues& v, bool slicesMode, unsigned& focusId)
{
    const long long slices = LeadingInteger(v.Slices), duration = LeadingInteger(v.Duration),
                    minVol = LeadingInteger(v.MinVol), maxVol = LeadingInteger(v.MaxVol);
    const double target = LeadingNumber(v.TargetPctVol);
    struct Check {
        bool fails;
        const wchar_t* text;
        unsigned focus;
    };
    // The last row compares the volumes only when both are above 0: min 30 with an empty max
    // passes, while min 30 with max 20 fails and puts the focus on min.
    const Check checks[] = {
        {LeadingInteger(v.Display) < 0, L"Display quantity cannot be negative.", IdPanelDisplay},
        {slicesMode && slices < 0, L"Slices cannot be negative.", IdPanelSlices},
        {!slicesMode && (slices < 0 || slices > 100), L"Percent per slice must be between 0 and 100.", IdPanelSlices},
        {duration < 0 || duration > 1000, L"Duration must be between 0 and 1000.", IdPanelDuration},
        {target < 0 || target > 100, L"Target % volume must be between 0 and 100.", IdPanelTargetPctVol},
        {LeadingNumber(v.Ratio) < 0, L"Ratio cannot be negative.", IdPanelRatio},
        {minVol < 0 || minVol > 100, L"Min % target volume must be between 0 and 100.", IdPanelMinVol},
        {maxVol < 0 || maxVol > 100, L"Max % target volume must be between 0 and 100.", IdPanelMaxVol},
        {minVol > 0 && maxVol > 0 && maxVol < minVol, L"Min % target volume cannot be greater than max % target volume.",
         IdPanelMinVol},
    };
    for (const Check& c : checks)
        if (c.fails) {
            focusId = c.focus;
            return c.text;
        }
    focusId = 0;
    return CString();
}

// Keeps the cached destinations of type 'A' that are marked for viewing, without the "*" entry, in
// the order of the cache list.
std::vector<CString> AlgoDestinationNames()
{
    std::vector<CString> names;
    if (const CGlobal* global = CGlobal::Instance())
        for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
            // GetNext also moves pos on, which is why the loop has no step of its own; a skip
            // placed before this call would loop forever.
            const CPropDestItemEx* item = global->Cache.m_listPropDest.GetNext(pos);
            if (item != nullptr && item->Type == 'A' && item->View && item->Dest != "*")
                names.push_back(CString(item->Dest));
        }
    return names;
}

// The names are the map's keys and come in its hash order, so callers must not count on any
// sorting. The account pointer is fetched only because GetNextAssoc hands out key and value
// together.
std::vector<CString> AccountNames()
{
    std::vector<CString> names;
    if (const CGlobal* global = CGlobal::Instance()) {
        const auto& accounts = global->Cache.m_mapAccounts;
        for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* account = nullptr;
            accounts.GetNextAssoc(pos, name, account);
            if (!name.IsEmpty())
                names.push_back(name);
        }
    }
    return names;
}

// The displayed destination is first turned into its broker, by which strategies are looked up.
// Without a global object or a destination the lookup is still made, with an empty broker.
std::vector<CString> StrategiesOfDestination(const CString& dest)
{
    const CGlobal* global = CGlobal::Instance();
    const CString broker = global != nullptr && !dest.IsEmpty() ? global->GetRealDestination(dest, _T('E')) : CString();
    return StrategiesOfBroker(broker);
}

// Adds to what the list already holds, so a second call on the same combo would show each account
// twice.
void FillAccountList(CComboBox& combo)
{
    for (const CString& name : AccountNames())
        combo.AddString(name);
    WidenDroppedToItems(combo);
}

// Clears the list first and so may be called again; it ends up with one entry at most, the locate
// broker from the settings.
void FillLocateBrokerList(CComboBox& combo)
{
    combo.ResetContent();
    if (const CGlobal* global = CGlobal::Instance(); global != nullptr && !global->Settings.DefLocateBroker.IsEmpty())
        combo.AddString(global->Settings.DefLocateBroker);
}

// Builds the price combo in place of the dialog's plain price edit and puts the price in as its
// text. The text is written last, after the list has been changed, and needs no matching list
// entry.
void CreatePriceComboOver(CDialog& dialog, CPriceSpinCombo& combo, const CString& price)
{
    const CGlobal* global = CGlobal::Instance();
    // The order of the four entries is fixed by position: plain, LR, shift, then LR with shift.
    // Without settings a null pointer is passed instead of these zeros.
    double increments[4] = {};
    if (global != nullptr) {
        const CSettings& s = global->Settings;
        increments[0] = s.PriceInc;
        increments[1] = s.PriceIncLR;
        increments[2] = s.PriceIncShift;
        increments[3] = s.PriceIncLRShift;
    }
    qel::settings::CreatePriceSpinCombo(dialog, combo, IdPanelPrice, IdPanelPriceEdit, 0,
                                        global != nullptr ? increments : nullptr);
    // The combo could not be created; returning here leaves the dialog's own edit visible and as
    // it was.
    if (combo.m_combo.GetSafeHwnd() == nullptr)
        return;
    // The edit stays, disabled, beneath the combo (which follows it in the
    // tab order); hidden so that it does not paint over the combo.
    if (CWnd* edit = dialog.GetDlgItem(IdPanelPriceEdit)) {
        edit->EnableWindow(FALSE);
        edit->ShowWindow(SW_HIDE);
    }
    // Takes the entry with this resource text out of the list, so it cannot be picked as a default
    // price; a list without it is left alone.
    if (const int peg = combo.m_combo.FindStringExact(-1, LoadResString(2880)); peg >= 0)
        combo.m_combo.DeleteString(static_cast<UINT>(peg));
    combo.m_combo.SetWindowText(price);
}

// Gives an empty text when the combo was never created, so a caller that must tell this from an
// empty price has to test the window itself, as Check does.
CString PriceComboText(CPriceSpinCombo& combo)
{
    CString text;
    if (combo.m_combo.GetSafeHwnd() != nullptr)
        combo.m_combo.GetWindowText(text);
    text.Trim();
    return text;
}

} // namespace aoe

namespace {

using namespace aoe;

// Ties a control id to a DefaultValues member, so that Exchange needs one loop for each kind of
// control. A new field of an existing kind takes only a row in the matching table, plus its id in
// PanelControls so that Enable reaches it.
struct TextField {
    unsigned id;
    CString DefaultValues::*value;
};

// The controls whose text is the value.
constexpr TextField TextFields[] = {
    {IdPanelDisplay, &DefaultValues::Display},
    {IdPanelRatio, &DefaultValues::Ratio},     {IdPanelPairID, &DefaultValues::PairID},
    {IdPanelSlices, &DefaultValues::Slices},   {IdPanelMinVol, &DefaultValues::MinVol},
    {IdPanelMaxVol, &DefaultValues::MaxVol},   {IdPanelDuration, &DefaultValues::Duration},
    {IdPanelTargetPctVol, &DefaultValues::TargetPctVol}, {IdPanelAcct, &DefaultValues::Acct},
    {IdPanelLocate, &DefaultValues::LocateBroker},
};

// The drop-down lists, whose value is the selected text.
constexpr TextField ListFields[] = {
    {IdPanelDest, &DefaultValues::Dest},
    {IdPanelStrategy, &DefaultValues::Strategy},
    {IdPanelAgg, &DefaultValues::Agg},
    {IdPanelMktStruct, &DefaultValues::MktStruct},
};

// The time pickers, whose value is "HHMMSS" of today.
constexpr TextField TimeFields[] = {
    {IdPanelStart, &DefaultValues::Start},
    {IdPanelEnd, &DefaultValues::End},
};

// The panel's controls but the price edit, which stays disabled under the
// price combo.
constexpr unsigned PanelControls[] = {IdPanelDest, IdPanelStrategy, IdPanelPrice, IdPanelAcct,
    IdPanelAgg, IdPanelDisplay, IdPanelDisplaySpin, IdPanelRatio, IdPanelPairID, IdPanelLocate, IdPanelSlices,
    IdPanelSlicesSpin, IdPanelMinVol, IdPanelMinVolSpin, IdPanelMaxVol, IdPanelMaxVolSpin, IdPanelStart, IdPanelEnd,
    IdPanelDuration, IdPanelDurationSpin, IdPanelMktStruct, IdPanelTargetPctVol};

// The cast is unchecked: the id must belong to a combo box. It is null when the dialog has no such
// control, which callers test before use.
CComboBox* ComboOf(CDialog& dialog, unsigned id)
{
    return static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

} // namespace

// Touches no window, so the panel can be a member built before its dialog exists; the controls are
// first reached in Init.
CAoeDefaultsPanel::CAoeDefaultsPanel(CDialog& owner, aoe::DefaultValues& values, bool slicesMode)
    : m_Owner(owner), m_Values(values), m_SlicesMode(slicesMode)
{
}

void CAoeDefaultsPanel::Init()
{
    m_Owner.SetDlgItemText(IdPanelLocateLabel, _T("Locate broker:"));
    // Every click is taken as one step (OnSpin); the spins' own positions
    // are never read.
    for (unsigned id : {IdPanelDisplaySpin, IdPanelSlicesSpin, IdPanelMinVolSpin, IdPanelMaxVolSpin,
                        IdPanelDurationSpin})
        if (auto* spin = static_cast<CSpinButtonCtrl*>(m_Owner.GetDlgItem(id))) {
            // The position starts in the middle so that both arrows have room, and it stays there
            // because OnNotify refuses the spin's own move.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    for (const TextField& field : TimeFields)
        if (auto* picker = static_cast<CDateTimeCtrl*>(m_Owner.GetDlgItem(field.id)))
            picker->SetFormat(_T("HH:mm:ss"));
    // The window test keeps a control from being subclassed twice, which the library does not
    // allow; the precision is set only once the attachment has worked.
    for (auto [edit, id] : {std::pair{&m_Ratio, IdPanelRatio}, std::pair{&m_TargetPctVol, IdPanelTargetPctVol}})
        if (edit->GetSafeHwnd() == nullptr && edit->SubclassDlgItem(id, &m_Owner))
            edit->SetPrecision(4);
    m_Owner.SetDlgItemText(IdPanelSlicesLabel,
                           LoadResString(m_SlicesMode ? aoe::IdsSlicesLabel : aoe::IdsPctPerSliceLabel));
    // The combos are attached before they are filled, so the items are added through the
    // subclassed controls.
    for (auto [combo, id] : {std::pair<CBaseCombo*, unsigned>{&m_Dest, IdPanelDest}, {&m_Strategy, IdPanelStrategy},
                             {&m_Acct, IdPanelAcct}, {&m_Agg, IdPanelAgg}, {&m_Locate, IdPanelLocate},
                             {&m_MktStruct, IdPanelMktStruct}})
        if (combo->GetSafeHwnd() == nullptr)
            combo->SubclassDlgItem(id, &m_Owner);
    if (CComboBox* locate = ComboOf(m_Owner, IdPanelLocate))
        aoe::FillLocateBrokerList(*locate);
    if (CComboBox* dest = ComboOf(m_Owner, IdPanelDest))
        for (const CString& name : aoe::AlgoDestinationNames())
            dest->AddString(name);
    if (CComboBox* agg = ComboOf(m_Owner, IdPanelAgg))
        for (const CString& text : aoe::AggressionChoices())
            agg->AddString(text);
    if (CComboBox* structure = ComboOf(m_Owner, IdPanelMktStruct))
        for (LPCTSTR text : {_T("0"), _T("1"), _T("2"), _T("3")})
            structure->AddString(text);
    if (CComboBox* acct = ComboOf(m_Owner, IdPanelAcct))
        aoe::FillAccountList(*acct);
    if (m_Price.GetSafeHwnd() == nullptr)
        aoe::CreatePriceComboOver(m_Owner, m_Price, m_Values.Price);
    if (m_Display.GetSafeHwnd() == nullptr)
        m_Display.SubclassDlgItem(IdPanelDisplay, &m_Owner);
    m_Display.SetIncAmt(aoe::QuantityStep());
    // Twice: the strategies follow the saved destination, then the saved
    // strategy is selected among them.
    Exchange(false);
    FillStrategies();
    Exchange(false);
}

// With save true the controls are copied into m_Values, otherwise the other way. A control the
// dialog lacks is skipped, so its value survives a save unchanged.
void CAoeDefaultsPanel::Exchange(bool save)
{
    // The price is read back by Check, once every value has passed.
    if (!save && m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetWindowText(m_Values.Price);
    for (const TextField& field : TextFields) {
        if (m_Owner.GetDlgItem(field.id) == nullptr)
            continue;
        if (save)
            m_Owner.GetDlgItemText(field.id, m_Values.*field.value);
        else
            m_Owner.SetDlgItemText(field.id, m_Values.*field.value);
    }
    for (const TextField& field : TimeFields) {
        auto* picker = static_cast<CDateTimeCtrl*>(m_Owner.GetDlgItem(field.id));
        if (picker == nullptr)
            continue;
        CString& value = m_Values.*field.value;
        SYSTEMTIME time{};
        if (save) {
            picker->GetTime(&time);
            value.Format(_T("%02d%02d%02d"), time.wHour, time.wMinute, time.wSecond);
        } else {
            // Gives the picker a valid date of today; only the time of day is replaced below.
            GetLocalTime(&time);
            // "093015" reads as 93015 and splits into 9, 30 and 15. Text of any other length than
            // six loads as midnight, which a later save writes as "000000". The remainders by 24
            // and 60 bring digits such as "256199" into a time the picker accepts, here 01:01:39.
            const long long hhmmss = value.GetLength() == 6 ? LeadingInteger(value) : 0;
            time.wHour = static_cast<WORD>(hhmmss / 10000 % 24);
            time.wMinute = static_cast<WORD>(hhmmss / 100 % 100 % 60);
            time.wSecond = static_cast<WORD>(hhmmss % 100 % 60);
            time.wMilliseconds = 0;
            picker->SetTime(&time);
        }
    }
    for (const TextField& field : ListFields) {
        CComboBox* combo = ComboOf(m_Owner, field.id);
        if (combo == nullptr)
            continue;
        if (save) {
            // With nothing selected the field is stored as an empty text, replacing whatever it
            // held.
            const int selected = combo->GetCurSel();
            CString text;
            if (selected >= 0)
                combo->GetLBText(selected, text);
            m_Values.*field.value = text;
        } else {
            // A text that is not in the list gives -1, which clears the selection. The lists must
            // therefore be filled before values are loaded.
            combo->SetCurSel(combo->FindStringExact(-1, m_Values.*field.value));
        }
    }
}

// Rebuilds the strategy list for the selected destination and needs calling whenever that
// selection changes. The choice is kept by name, since its index may differ in the new list; if
// the new destination lacks that strategy, none is selected.
void CAoeDefaultsPanel::FillStrategies()
{
    CComboBox* strategy = ComboOf(m_Owner, IdPanelStrategy);
    CComboBox* dest = ComboOf(m_Owner, IdPanelDest);
    if (strategy == nullptr || dest == nullptr)
        return;
    // Must be read before ResetContent, which drops the selection along with the items.
    CString kept;
    if (const int selected = strategy->GetCurSel(); selected >= 0)
        strategy->GetLBText(selected, kept);
    CString destText;
    if (const int selected = dest->GetCurSel(); selected >= 0)
        dest->GetLBText(selected, destText);
    strategy->ResetContent();
    for (const CString& name : aoe::StrategiesOfDestination(destText))
        strategy->AddString(name);
    strategy->SetCurSel(strategy->FindStringExact(-1, kept));
}

// The result tells whether the id was one of the panel's spins. The display quantity steps through
// its own edit control; the others are stepped as text in the edit that SpinBuddy names.
bool CAoeDefaultsPanel::OnSpin(unsigned spinId, int delta)
{
    if (spinId == IdPanelDisplaySpin) {
        if (m_Display.GetSafeHwnd() == nullptr)
            return false;
        m_Display.IncrementQty(delta > 0 ? 1 : -1, 0, 100);
        return true;
    }
    const unsigned buddy = aoe::SpinBuddy(spinId);
    if (buddy == 0)
        return false;
    CString text;
    m_Owner.GetDlgItemText(buddy, text);
    m_Owner.SetDlgItemText(buddy, aoe::StepSpinText(text, delta > 0, aoe::SpinCeiling(spinId)));
    if (CEdit* edit = static_cast<CEdit*>(m_Owner.GetDlgItem(buddy))) {
        // Selects the new number whole, so that typing straight after a click replaces it.
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET);
    }
    return true;
}

// True means the notification was dealt with and pResult is set, so the owner should return
// without passing it on; false leaves pResult untouched.
bool CAoeDefaultsPanel::OnNotify(LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->code != UDN_DELTAPOS)
        return false;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    if (!OnSpin(static_cast<unsigned>(header->idFrom), SpinUpDelta(&change->hdr)))
        return false;
    *pResult = 1;
    return true;
}

// The controls are copied into m_Values before the checks, so after a false result it holds the
// refused texts, with the price still the old one. Only a true result means the values may be
// used.
bool CAoeDefaultsPanel::Check(const CString& caption)
{
    Exchange(true);
    unsigned focus = 0;
    const CString problem = aoe::CheckDefaultValues(m_Values, m_SlicesMode, focus);
    if (problem.IsEmpty()) {
        if (m_Price.GetSafeHwnd() != nullptr)
            m_Values.Price = aoe::PriceComboText(m_Price);
        return true;
    }
    // The message comes before the focus change, so the focus is on the faulty control when the
    // user returns to the dialog.
    ShowAppMessageBox(&m_Owner, problem, caption, MB_OK | MB_ICONWARNING);
    if (CWnd* control = m_Owner.GetDlgItem(focus))
        control->SetFocus();
    return false;
}

// Walks the table and skips ids the dialog does not have. The replaced price edit is left out on
// purpose, so enabling the panel does not wake it beneath the combo.
void CAoeDefaultsPanel::Enable(bool enable)
{
    for (unsigned id : PanelControls)
        if (CWnd* control = m_Owner.GetDlgItem(id))
            control->EnableWindow(enable);
    // The price combo's outer window holds a combo and a spin of its own,
    // which would still look enabled under a disabled parent.
    if (m_Price.GetSafeHwnd() != nullptr)
        for (CWnd* inner : {static_cast<CWnd*>(&m_Price.m_combo), static_cast<CWnd*>(&m_Price.m_spin)})
            if (inner->GetSafeHwnd() != nullptr)
                inner->EnableWindow(enable);
}
