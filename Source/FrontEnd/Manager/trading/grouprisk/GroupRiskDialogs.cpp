/*
 * Runs the group risk window's settings pages and the dialogs that define its groups and choose
 * which are shown. The settings pages check their input when they are left and refuse to close on
 * a bad value. The group editor only fills its own fields; the group list that opened it writes
 * them to the cache after OK. Additions, edits and deletions therefore stand at once, even if the
 * list is then cancelled. The ticks in the list reach the view only through the list's own OK.
 */
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskDialogs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/StdCtrl.h"

#include <cstdlib>
#include <utility>
#include <vector>

QEL_USE_RESOURCES(GroupRiskDialogs);

namespace {

// The summed columns in the dialog's order.
const TotalColumnOffer TotalOffers[] = {
    {1, 7287, _T("$Buying Power")},      {2, 6452, _T("$BP Used")},       {3, 7288, _T("$Max BP Used")},
    {5, 3842, _T("$Real")},              {6, 6437, _T("Total Qty")},      {7, 7364, _T("$Unreal Risk")},
    {8, 7365, _T("$Real Risk")},         {9, 7366, _T("$Total Risk")},    {10, 7367, _T("$Unreal Used")},
    {11, 7368, _T("$Max Unreal Used")}, {13, 7370, _T("$Real Used")},    {14, 7371, _T("$Max Real Used")},
    {16, 7373, _T("$Total Used")},       {17, 7374, _T("$Max Total Used")}, {19, 6791, _T("$Balance")},
    {20, 6325, _T("$Daily P/L")},        {21, 6784, _T("$Total Exp")},
};

CString Caption() { return LoadResString(grouprisk::SettingsCaption); }

// Counts only a full check; an indeterminate box reads as off.
bool Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// "%s Level must ..." with a level's name.
CString LevelText(UINT text, UINT level)
{
    // The level's name is a temporary string that lives until the Format call ends, so its pointer
    // must not be kept beyond this statement.
    CString message;
    message.Format(LoadResString(text), LoadResString(level).GetString());
    return message;
}

// Goes through the application's modal handling when the global object exists, and falls back to a
// plain DoModal when it does not.
INT_PTR RunModal(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

} // namespace

// ---------------------------------------------------------- CGrTotalColsDlg

CGrTotalColsDlg::CGrTotalColsDlg(CWnd* parentPage)
    : CTotalColsDlg(TotalColumnOffers(TotalOffers), grouprisk::TotalsSet, parentPage)
{
}

// ----------------------------------------------------------- CGrSettingsDlg

IMPLEMENT_DYNAMIC(CGrSettingsDlg, CPsGeneralPg)

BEGIN_MESSAGE_MAP(CGrSettingsDlg, CPsGeneralPg)
    ON_CONTROL(BN_CLICKED, TotalRowId, &CGrSettingsDlg::OnTotalsRow)
    ON_CONTROL(BN_CLICKED, ColsId, &CGrSettingsDlg::OnTotalCols)
END_MESSAGE_MAP()

CGrSettingsDlg::CGrSettingsDlg() : CPsGeneralPg(IDD) { m_totalCols.fill(-1); }

// With nothing selected in the position combo, the index comes back as -1. OnKillActive relies on
// that to detect a missing choice.
void CGrSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CPsGeneralPg::DoDataExchange(pDX);
    DDX_Check(pDX, TotalRowId, m_totalRow);
    DDX_CBIndex(pDX, TotalPosId, m_totalRowPos);
    DDX_Check(pDX, RestoreFilterId, m_restoreFilter);
}

BOOL CGrSettingsDlg::OnInitDialog()
{
    // The combo must be filled before the base OnInitDialog, which runs the data exchange and
    // selects an entry by index. In an empty combo that selection would fail and the saved
    // position would not be shown.
    if (CComboBox* positions = static_cast<CComboBox*>(GetDlgItem(TotalPosId))) {
        positions->ResetContent();
        positions->AddString(LoadResString(6349));
        positions->AddString(LoadResString(6350));
    }
    CPsGeneralPg::OnInitDialog();
    // Runs after the base call because it reads the check box, which has its saved state only
    // after the data exchange.
    OnTotalsRow();
    return TRUE;
}

void CGrSettingsDlg::OnTotalsRow() { qel::possettings::EnableByCheck(*this, TotalRowId, TotalPosId, 0, {ColsId}); }

// Lends the column set to the dialog and takes it back only on OK, so Cancel leaves the page's set
// as it was. A DialogRunner, when set, answers in place of the real modal dialog.
void CGrSettingsDlg::OnTotalCols()
{
    CGrTotalColsDlg dialog(this);
    std::copy(m_totalCols.begin(), m_totalCols.end(), dialog.m_set.begin());
    const INT_PTR answer = DialogRunner ? DialogRunner(dialog) : dialog.DoModal();
    // Copies exactly as many entries as the page holds, so the dialog's set must be at least that
    // long.
    if (answer == IDOK)
        std::copy_n(dialog.m_set.begin(), m_totalCols.size(), m_totalCols.begin());
}

// A failed data exchange keeps the user on the page. The position is required only while the
// totals row is switched on; with it off, an index of -1 is accepted.
BOOL CGrSettingsDlg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (m_totalRow && m_totalRowPos < 0)
        return qel::settings::RefusePage(*this, LoadResString(6351), Caption(), TotalPosId);
    return CPsGeneralPg::OnKillActive();
}

// --------------------------------------------------------------- CGrNotifPg

IMPLEMENT_DYNAMIC(CGrNotifPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGrNotifPg, CPropertyPage)
    ON_UPDATE_COMMAND_UI_RANGE(1179, 1188, &CGrNotifPg::OnUpdateLevelControls)
    ON_UPDATE_COMMAND_UI_RANGE(1195, 1200, &CGrNotifPg::OnUpdateLevelControls)
    ON_UPDATE_COMMAND_UI(1222, &CGrNotifPg::OnUpdateLevelControls)
    ON_UPDATE_COMMAND_UI(1193, &CGrNotifPg::OnUpdateBalanceControls)
    ON_UPDATE_COMMAND_UI_RANGE(1205, 1213, &CGrNotifPg::OnUpdateBalanceControls)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 1188, 1199, &CGrNotifPg::OnPercentSpin)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 1205, 1207, &CGrNotifPg::OnBalanceSpin)
END_MESSAGE_MAP()

CGrNotifPg::CGrNotifPg() : CPropertyPage(IDD) {}
// Defined here, where CColourButton is a complete type, as destroying the owning pointers in
// `m_buttons` requires.
CGrNotifPg::~CGrNotifPg() = default;

// The index is the same one used for `m_buttons`, `m_colours` and ColourIds, so the order of this
// table must match theirs. An index outside 0 to 9 gives black.
COLORREF CGrNotifPg::DefaultColour(int index)
{
    static constexpr COLORREF defaults[10] = {
        RGB(0, 255, 0),   RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255),
        RGB(255, 255, 0), RGB(0, 0, 0), RGB(255, 0, 0),   RGB(255, 255, 255)};
    return index >= 0 && index < 10 ? defaults[index] : RGB(0, 0, 0);
}

// While the window exists the boxes themselves are read, because the members lag behind them until
// the next data exchange. Without a window the members are the only source.
bool CGrNotifPg::AnyPercentSwitch() const
{
    auto& page = const_cast<CGrNotifPg&>(*this);
    if (GetSafeHwnd() == nullptr)
        return m_hiliteBp || m_hiliteUnreal || m_hiliteReal || m_hiliteTotal;
    return Checked(page, HiliteBpId) || Checked(page, HiliteUnrealId) || Checked(page, HiliteRealId)
        || Checked(page, HiliteTotalId);
}

// The two balance levels and the colours are missing here on purpose of their own controls:
// OnInitDialog loads them and OnKillActive reads them back by hand.
void CGrNotifPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, HiliteBpId, m_hiliteBp);
    DDX_Check(pDX, HiliteUnrealId, m_hiliteUnreal);
    DDX_Check(pDX, HiliteRealId, m_hiliteReal);
    DDX_Check(pDX, HiliteTotalId, m_hiliteTotal);
    DDX_Check(pDX, HiliteBalanceId, m_hiliteBalance);
    DDX_Text(pDX, InitialId, m_initial);
    DDX_Text(pDX, WarningId, m_warning);
    DDX_Text(pDX, CriticalId, m_critical);
}

BOOL CGrNotifPg::OnInitDialog()
{
    m_initialEdit.SubclassDlgItem(InitialId, this);
    m_warningEdit.SubclassDlgItem(WarningId, this);
    m_criticalEdit.SubclassDlgItem(CriticalId, this);
    // Balance levels are whole, non-negative amounts shown with thousands separators. Their step
    // of 100 matches the one BalanceSpin applies.
    for (CDoubleEdit* edit : {&m_balWarningEdit, &m_balCriticalEdit}) {
        edit->SubclassDlgItem(edit == &m_balWarningEdit ? BalWarningId : BalCriticalId, this);
        edit->SetPrecision(0);
        edit->SetNegative(false);
        edit->SetCommas(true);
        edit->SetIncAmt(100.0);
    }
    for (UINT spin : {BalWarningSpinId, BalCriticalSpinId})
        if (CWnd* control = GetDlgItem(static_cast<int>(spin))) {
            // The position is only a counter and not the balance, which lives in the edit box.
            // Starting at 16383, the middle of the range, leaves room for clicks in both
            // directions, since OnBalanceSpin lets the position move.
            control->SendMessage(UDM_SETRANGE32, 0, 32767);
            control->SendMessage(UDM_SETPOS32, 0, 16383);
        }
    // Each button is attached to its control and given its default and its current colour before
    // it is stored. `m_buttons` then owns it for the life of the page.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto button = std::make_unique<CColourButton>();
        button->SubclassDlgItem(ColourIds[i], this);
        button->SetDefaultColor(DefaultColour(static_cast<int>(i)));
        button->SetDefaultText(LoadResString(2600));
        button->SetColor(m_colours[i]);
        button->Invalidate();
        m_buttons[i] = std::move(button);
    }
    m_balWarningEdit.SetValue(m_balWarning);
    m_balCriticalEdit.SetValue(m_balCritical);
    // Posted, not sent, so the formatting runs from the message queue after this initialisation
    // has returned.
    m_balWarningEdit.PostMessage(WM_FORMATQTY, 0, 0);
    m_balCriticalEdit.PostMessage(WM_FORMATQTY, 0, 0);
    return CPropertyPage::OnInitDialog();
}

// Enables the percent level controls while at least one percent switch is on. The listed check
// boxes are left out because a box greyed with all switches off could not be clicked to turn them
// on again.
void CGrNotifPg::OnUpdateLevelControls(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID) {
    case HiliteRealId:
    case HiliteTotalId:
    case HiliteBalanceId: return; // the check boxes in the range stay as they are
    default: pCmdUI->Enable(AnyPercentSwitch()); break;
    }
}

void CGrNotifPg::OnUpdateBalanceControls(CCmdUI* pCmdUI)
{
    // These two ids lie inside the mapped range 1205 to 1213 but do not follow the balance switch.
    if (pCmdUI->m_nID == 1208 || pCmdUI->m_nID == 1209)
        return;
    pCmdUI->Enable(Checked(*this, HiliteBalanceId));
}

// Steps the number in the box by one and stops at 0 and 100. Empty or non-numeric text counts as
// 0, so one click up gives 1. A typed 150 stays at 150 on a click up and becomes 149 on a click
// down; OnKillActive refuses it if it is still above 100.
void CGrNotifPg::PercentSpin(UINT editId, int delta)
{
    CString text;
    GetDlgItemText(static_cast<int>(editId), text);
    int value = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    if (delta > 0 && value < 100)
        ++value;
    else if (delta < 0 && value > 0)
        --value;
    text.Format(_T("%d"), value);
    SetDlgItemText(static_cast<int>(editId), text);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(editId)))) {
        // Selects the whole number, so typing right after a click replaces it.
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

// Steps by 100 and never goes below zero: 250 becomes 350 or 150, and 50 going down becomes 0. No
// upper limit is applied here.
void CGrNotifPg::BalanceSpin(UINT editId, int delta)
{
    CDoubleEdit& edit = BalanceEdit(editId);
    double value = edit.GetValue() + (delta > 0 ? 100.0 : -100.0);
    if (value < 0)
        value = 0;
    edit.SetValue(value);
}

void CGrNotifPg::OnPercentSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 1; // the spin's own position stays
    // The message map sends a whole range of ids here. An id that is none of the three spins maps
    // to 0 and is ignored.
    const UINT edit = id == InitialSpinId ? InitialId : id == WarningSpinId ? WarningId : id == CriticalSpinId ? CriticalId : 0;
    if (edit != 0)
        PercentSpin(edit, SpinUpDelta(pNMHDR));
}

void CGrNotifPg::OnBalanceSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (id == BalWarningSpinId || id == BalCriticalSpinId)
        BalanceSpin(id == BalWarningSpinId ? BalWarningId : BalCriticalId, SpinUpDelta(pNMHDR));
}

// Validates the page before it can be left, percent levels first and balance levels second. Each
// group is checked only while a switch that uses it is on, so unused levels may hold any number.
// The members take the typed values before the checks, so a refusal leaves them changed until the
// next attempt reads the controls again.
BOOL CGrNotifPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    m_balWarning = m_balWarningEdit.GetValue();
    m_balCritical = m_balCriticalEdit.GetValue();
    const CString caption = Caption();
    if (m_hiliteBp || m_hiliteUnreal || m_hiliteReal || m_hiliteTotal) {
        constexpr UINT Initial = 7377, Warning = 6908, Critical = 6939;
        // The order of the table decides which message appears, since only the first failure is
        // reported. Signs come first, then the limit of 100, then the order of the levels. 50, 75
        // and 90 pass; 80, 75 and 90 fail on the initial level; 50, 75 and 75 fail because equal
        // levels are refused too. A `level` of 0 marks a message without a level name.
        const struct {
            bool failed;
            UINT text, level, focus;
        } checks[] = {
            {m_initial < 0, 7282, Initial, InitialId},       {m_warning < 0, 7282, Warning, WarningId},
            {m_critical < 0, 7282, Critical, CriticalId},    {m_initial > 100, 7283, Initial, InitialId},
            {m_warning > 100, 7283, Warning, WarningId},     {m_critical > 100, 7283, Critical, CriticalId},
            {m_initial >= m_warning, 7376, 0, InitialId},    {m_warning >= m_critical, 7284, 0, WarningId},
        };
        for (const auto& check : checks)
            if (check.failed)
                return qel::settings::RefusePage(
                    *this, check.level != 0 ? LevelText(check.text, check.level) : LoadResString(check.text), caption,
                    check.focus);
    }
    // The first six colours are taken once the percent checks have passed, even if a balance check
    // below then refuses the page.
    for (std::size_t i = 0; i < 6; ++i)
        if (m_buttons[i])
            m_colours[i] = m_buttons[i]->GetColor();
    if (m_hiliteBalance) {
        if (m_balWarning < 0)
            return qel::settings::RefusePage(*this, LevelText(7282, 6908), caption, BalWarningId);
        if (m_balCritical < 0)
            return qel::settings::RefusePage(*this, LevelText(7282, 6939), caption, BalCriticalId);
        // Balance levels run the other way from the percentages, because a falling balance is the
        // worse case. Warning 5000 with critical 1000 passes, while equal values are refused.
        if (m_balCritical >= m_balWarning)
            return qel::settings::RefusePage(*this, _T("Critical Level must be less than Warning Level."), caption,
                                             BalCriticalId);
    }
    for (std::size_t i = 6; i < m_buttons.size(); ++i)
        if (m_buttons[i])
            m_colours[i] = m_buttons[i]->GetColor();
    return CPropertyPage::OnKillActive();
}

// --------------------------------------------------------- CGrGroupSetupDlg

BEGIN_MESSAGE_MAP(CGrGroupSetupDlg, CDialog)
    ON_CONTROL(BN_CLICKED, GroupsId, &CGrGroupSetupDlg::OnKind)
    ON_CONTROL(BN_CLICKED, BoGroupsId, &CGrGroupSetupDlg::OnKind)
    ON_CONTROL(BN_CLICKED, AccountsId, &CGrGroupSetupDlg::OnKind)
END_MESSAGE_MAP()

CGrGroupSetupDlg::CGrGroupSetupDlg(CBaseCache& cache, CWnd* parent) : CDialog(IDD, parent), m_cache(cache) {}

void CGrGroupSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, NameId, m_name);
    // Stores the position of the chosen button in its group, counted from zero. OnEdit loads this
    // same number from the group's Kind, so the order of the radio buttons must match the Kind
    // values.
    DDX_Radio(pDX, GroupsId, m_kind);
    DDX_Text(pDX, BuyingPowerId, m_buyingPower);
    DDX_Text(pDX, UnrealId, m_unrealRisk);
    DDX_Text(pDX, RealId, m_realRisk);
    DDX_Text(pDX, TotalId, m_totalRisk);
}

BOOL CGrGroupSetupDlg::OnInitDialog()
{
    // The controls are subclassed before the base call, so the data exchange it runs already
    // writes into the derived edits.
    m_nameEdit.SubclassDlgItem(NameId, this);
    m_bpEdit.SubclassDlgItem(BuyingPowerId, this);
    m_unrealEdit.SubclassDlgItem(UnrealId, this);
    m_realEdit.SubclassDlgItem(RealId, this);
    m_totalEdit.SubclassDlgItem(TotalId, this);
    m_list.SubclassDlgItem(MembersId, this);
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    CDialog::OnInitDialog();
    if (!m_adding) {
        // An existing group keeps its name.
        m_nameEdit.SetReadOnly(TRUE);
        // The name must not change during an edit, because OnOK skips its duplicate test then and
        // the caller saves under whatever name the dialog returns.
        m_nameEdit.ModifyStyle(WS_TABSTOP, 0);
    }
    // Comes after the base call since it reads the radio buttons, which are set by the data
    // exchange. The caller must have filled `m_members` by now for the right names to be ticked.
    FillMemberList();
    return TRUE;
}

// Lists the distinct group ids, back-office ids or account names found in the cached accounts,
// depending on the radio button. Two accounts with group X and one with Y give two entries, X and
// Y. Ticks come from `m_members`, which changes only in OnOK, so ticks made by hand are lost when
// the kind is switched.
void CGrGroupSetupDlg::FillMemberList()
{
    m_list.ResetContent();
    const int kind = IsDlgButtonChecked(BoGroupsId) == BST_CHECKED  ? CMasterGroup::ByBoGroupId
                     : IsDlgButtonChecked(AccountsId) == BST_CHECKED ? CMasterGroup::ByAccount
                                                                     : CMasterGroup::ByGroupId;
    for (POSITION at = m_cache.m_mapAccounts.GetStartPosition(); at != nullptr;) {
        CString key;
        CAcctItem* account = nullptr;
        m_cache.m_mapAccounts.GetNextAssoc(at, key, account);
        if (account == nullptr)
            continue;
        const CString name = kind == CMasterGroup::ByGroupId     ? CString(account->GroupId)
                             : kind == CMasterGroup::ByBoGroupId ? CString(account->BoGroupId)
                                                                 : CString(account->Acct);
        // Accounts without an id of this kind add nothing, and an id shared by several accounts is
        // listed once.
        if (name.IsEmpty() || m_list.FindStringExact(-1, name) >= 0)
            continue;
        // The returned index is where the text really landed, which in a sorted list need not be
        // the end. A negative value means that the insertion failed.
        const int item = m_list.AddString(name);
        if (item >= 0)
            m_list.SetCheck(item, m_members.Find(name) != nullptr ? 1 : 0);
    }
}

void CGrGroupSetupDlg::OnKind() { FillMemberList(); }

// The focus is set after the message box has closed, because the box takes the focus while it is
// open.
BOOL CGrGroupSetupDlg::Refuse(UINT text, UINT focus)
{
    ShowAppMessageBox(this, LoadResString(text), LoadResString(7276), MB_OK | MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
        control->SetFocus();
    return FALSE;
}

// Every failed test returns with the dialog still open; only the last line closes it with IDOK.
// Nothing is written to the cache here, as the caller saves the fields.
void CGrGroupSetupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CMasterGroup* existing = nullptr;
    if (m_name.IsEmpty()) {
        Refuse(7275, NameId);
        return;
    }
    // The groups file ends each field at a tilde: such a name would come
    // back cut, without its limits and members.
    if (m_name.Find(_T('~')) >= 0) {
        Refuse(7278, NameId);
        return;
    }
    // The window's saved selection lists the names between commas: such a
    // name would drop out of it.
    if (m_name.Find(_T(',')) >= 0) {
        Refuse(7280, NameId);
        return;
    }
    // Only a new group can clash. An edited one would find itself under its own name and could
    // never be saved.
    if (m_adding && m_cache.m_mapMasterGroups.Lookup(m_name, existing)) {
        Refuse(7277, NameId);
        return;
    }
    const std::pair<double, UINT> limits[] = {
        {m_buyingPower, BuyingPowerId}, {m_unrealRisk, UnrealId}, {m_realRisk, RealId}, {m_totalRisk, TotalId}};
    // Zero is accepted for each of the four limits; only a negative number is refused, with the
    // focus on the first offending box.
    for (const auto& [limit, id] : limits)
        if (limit < 0) {
            Refuse(7363, id);
            return;
        }
    // Rebuilt only after the name and limits have passed, so an earlier refusal leaves the old
    // members in place. Only ticked names of the kind now listed become members.
    m_members.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetCheck(i) == 1) {
            CString name;
            m_list.GetText(i, name);
            m_members.AddTail(name);
        }
    if (m_members.IsEmpty()) {
        Refuse(7279, MembersId);
        return;
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------- CGrSelectGroupsDlg

BEGIN_MESSAGE_MAP(CGrSelectGroupsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, AddId, &CGrSelectGroupsDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, EditId, &CGrSelectGroupsDlg::OnEdit)
    ON_CONTROL(BN_CLICKED, DeleteId, &CGrSelectGroupsDlg::OnDelete)
    ON_CONTROL(BN_CLICKED, DeleteAllId, &CGrSelectGroupsDlg::OnDeleteAll)
    ON_CONTROL(BN_CLICKED, SelectAllId, &CGrSelectGroupsDlg::OnSelectAll)
    ON_CONTROL(BN_CLICKED, ClearAllId, &CGrSelectGroupsDlg::OnClearAll)
    ON_CONTROL(LBN_DBLCLK, ListId, &CGrSelectGroupsDlg::OnListDoubleClick)
END_MESSAGE_MAP()

CGrSelectGroupsDlg::CGrSelectGroupsDlg(CGroupRiskView& view, CWnd* parent) : CDialog(IDD, parent), m_view(view) {}

void CGrSelectGroupsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The first exchange attaches the list control, so `m_list` can be used only after the base
    // OnInitDialog has run.
    DDX_Control(pDX, ListId, m_list);
}

BOOL CGrSelectGroupsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    m_list.ResetContent();
    // Reads the rows from the view rather than from the cache, because the view knows which are
    // hidden. When it shows all groups every box is ticked, whatever the row's own hidden flag
    // says.
    for (const CPosRow* row : m_view.Rows()) {
        const CMasterGroup* group = CGroupRiskView::GroupOf(row);
        if (group == nullptr)
            continue;
        const int item = m_list.AddString(group->Name);
        if (item >= 0)
            m_list.SetCheck(item, m_view.AllGroups() || !row->Hidden ? 1 : 0);
    }
    return TRUE;
}

INT_PTR CGrSelectGroupsDlg::RunSetup(CGrGroupSetupDlg& dialog) { return SetupRunner ? SetupRunner(dialog) : RunModal(dialog); }

// Gives an empty string when no row is selected. The cast is there because the list's methods are
// called from a const method.
CString CGrSelectGroupsDlg::SelectedName() const
{
    auto& list = const_cast<CQelCheckListBox&>(m_list);
    const int item = list.GetCurSel();
    CString name;
    if (item >= 0)
        list.GetText(item, name);
    return name;
}

// Saves the new group in the cache as soon as the editor returns OK, then adds it here already
// ticked, so that OK on this dialog will show it.
void CGrSelectGroupsDlg::OnAdd()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CGrGroupSetupDlg setup(global->Cache, this);
    setup.m_adding = true;
    if (RunSetup(setup) != IDOK)
        return;
    global->Cache.SetMasterGroup(setup.m_name, setup.m_members, setup.m_kind, setup.m_buyingPower, setup.m_unrealRisk,
                                 setup.m_realRisk, setup.m_totalRisk);
    const int item = m_list.AddString(setup.m_name);
    if (item >= 0)
        m_list.SetCheck(item, 1);
}

void CGrSelectGroupsDlg::OnEdit()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    if (m_list.GetCurSel() < 0) {
        ShowAppMessageBox(this, LoadResString(7297), LoadResString(7299), MB_OK | MB_ICONWARNING);
        return;
    }
    // The group is looked up in the view by the selected name. A missing or unnamed one is passed
    // over without a message.
    const CMasterGroup* group = CGroupRiskView::GroupOf(m_view.FindRow(SelectedName()));
    if (group == nullptr || group->Name.IsEmpty())
        return;
    CGrGroupSetupDlg setup(global->Cache, this);
    // The editor works on copies of the group's values, so Cancel needs no undo. After it returns,
    // only the editor's fields are used and no longer the `group` pointer.
    setup.m_name = group->Name;
    setup.m_kind = group->Kind;
    setup.m_buyingPower = group->BuyingPower;
    setup.m_unrealRisk = group->UnrealRisk;
    setup.m_realRisk = group->RealRisk;
    setup.m_totalRisk = group->TotalRisk;
    // This overload appends every string of the given list, not the list as one element. It takes
    // a non-const pointer, hence the cast.
    setup.m_members.AddTail(const_cast<CStringList*>(&group->MemberNames));
    if (RunSetup(setup) != IDOK)
        return;
    // The name is read-only during an edit, so this replaces the same group and the text in the
    // list stays correct.
    global->Cache.SetMasterGroup(setup.m_name, setup.m_members, setup.m_kind, setup.m_buyingPower, setup.m_unrealRisk,
                                 setup.m_realRisk, setup.m_totalRisk);
    m_view.SetListModified();
}

void CGrSelectGroupsDlg::OnListDoubleClick() { OnEdit(); }

// Asks before deleting, with No leaving everything as it was. The cache is changed first and the
// list row removed last, by the index read at the start; the modal question keeps the user from
// changing the selection meanwhile.
void CGrSelectGroupsDlg::OnDelete()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    const int item = m_list.GetCurSel();
    if (item < 0) {
        ShowAppMessageBox(this, LoadResString(7298), LoadResString(7299), MB_OK | MB_ICONWARNING);
        return;
    }
    const CMasterGroup* group = CGroupRiskView::GroupOf(m_view.FindRow(SelectedName()));
    if (group == nullptr || group->Name.IsEmpty())
        return;
    const CString name = group->Name; // the group goes with the deletion
    CString question;
    question.Format(LoadResString(7300), name.GetString());
    if (ShowAppMessageBox(this, question, LoadResString(7301), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    global->Cache.DeleteMasterGroup(name);
    m_view.SetListModified();
    m_list.DeleteString(static_cast<UINT>(item));
}

// One question covers all groups. After a Yes both the cache and this list are emptied, and Cancel
// on the dialog does not bring them back.
void CGrSelectGroupsDlg::OnDeleteAll()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    if (ShowAppMessageBox(this, LoadResString(7302), LoadResString(7301), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    global->Cache.DeleteAllMasterGroups();
    m_view.SetListModified();
    m_list.ResetContent();
}

// This and OnClearAll only change the boxes; the view follows when OnOK runs.
void CGrSelectGroupsDlg::OnSelectAll() { m_list.CheckAll(1); }

void CGrSelectGroupsDlg::OnClearAll() { m_list.CheckAll(0); }

// Collects a name and tick pair for each list row and hands them to the view in one call. Only a
// full check counts as shown. The view is updated before the dialog closes.
void CGrSelectGroupsDlg::OnOK()
{
    std::vector<std::pair<CString, bool>> checks;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString name;
        m_list.GetText(i, name);
        checks.emplace_back(name, m_list.GetCheck(i) == 1);
    }
    m_view.ApplyGroupChecks(checks);
    EndDialog(IDOK);
}
