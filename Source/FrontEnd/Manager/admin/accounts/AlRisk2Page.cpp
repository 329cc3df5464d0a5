/*
 * Shows and edits an account's buying power and margin control settings through one record,
 * Values, which the constructor loads. DoDataExchange moves data between Values and the controls,
 * guided by two tables: check boxes tied to flag bits, and decimal edits. Click handlers keep
 * mutually exclusive boxes apart, and update handlers enable controls from the boxes' present
 * state rather than from Values. The buying power calculation and the defaults commands call
 * UpdateData first, so that Values takes in what is on screen. The tier dialog works on the same
 * record and changes it at its own OK.
 */
#include "FrontEnd/Manager/admin/accounts/AlRisk2Page.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"
#include "FrontEnd/Manager/admin/accounts/AlMarginTiers.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/Afx.h"

#include <vector>

using namespace qel::acctsheet;

namespace {
// Each row gives a control, a flag word counted from 0 and a bit in it: {IDC_AL2_LOAD_EQUITY, 1,
// 0x2} is bit 0x2 of Flags2. DDX_Boxes skips a row for which BoxOf returns null, so a new box also
// needs its bit known there.
constexpr CAlBoxBit Risk2Boxes[] = {
    {IDC_AL2_OPEN_ORDERS_BP, 0, 0x8},          {IDC_AL2_MARGIN_CONTROL, 0, 0x4000},
    {IDC_AL2_ADJ_REALIZED, 0, 0x10000},        {IDC_AL2_ADJ_UNREALIZED, 0, 0x20000},
    {IDC_AL2_BP_CONTROL, 0, 0x40000000},       {IDC_AL2_LOAD_NET_LIQ, 1, 0x1},
    {IDC_AL2_LOAD_EQUITY, 1, 0x2},             {IDC_AL2_LOAD_MULTI, 1, 0x4},
    {IDC_AL2_LOAD_EXCH_SURPLUS, 1, 0x1000},    {IDC_AL2_OPEN_ORDERS_SYM, 2, 0x1},
    {IDC_AL2_LEVERAGED_ETF, 2, 0x10},          {IDC_AL2_CANADIAN, 2, 0x40},
    {IDC_AL2_FLOAT_BP, 2, 0x100},              {IDC_AL2_LOAD_FLOAT_BP, 2, 0x200},
    {IDC_AL2_LOAD_MAINT_EXCESS, 2, 0x1000000}, {IDC_AL2_LOAD_SMA, 2, 0x2000000},
    {IDC_AL2_LOAD_CASH, 2, 0x4000000},         {IDC_AL2_PM_MARGIN, 2, 0x10000000},
    {IDC_AL2_REALIZED_NEG, 3, 0x40},           {IDC_AL2_UNREALIZED_NEG, 3, 0x80},
    {IDC_AL2_REG_T, 3, 0x200},                 {IDC_AL2_NET_PREMIUMS, 3, 0x20000},
};
// Kept out of Risk2Boxes because its check box is in the tier set-up dialog; OnMarginTiers carries
// it over.
constexpr unsigned TierSwitchBit = 0x10000;   // of Flags4

// The decimal edits and their values, in the order of CAlRisk2Page::Edits.
struct DecimalField {
    int Id;
    // A pointer to member, applied to the page's Values, lets one loop serve all the decimal
    // fields.
    double CAlRisk2Values::*Value;
    // Passed to SetNegative; false for the two multipliers alone.
    bool Negative;
};
// Row i describes Edits[i], and the loops run to Edits.size(), so a new row needs the array in the
// header enlarged as well.
const DecimalField Decimals[12] = {
    {IDC_AL2_NET_LIQ, &CAlRisk2Values::NetLiq, true},         {IDC_AL2_MAINT_EXCESS, &CAlRisk2Values::MaintExcess, true},
    {IDC_AL2_EQUITY, &CAlRisk2Values::Equity, true},          {IDC_AL2_EXCH_SURPLUS, &CAlRisk2Values::ExchSurplus, true},
    {IDC_AL2_SMA, &CAlRisk2Values::SMA, true},                {IDC_AL2_CASH, &CAlRisk2Values::CashAvailable, true},
    {IDC_AL2_DAY_MULTI, &CAlRisk2Values::DayMulti, false},    {IDC_AL2_DAY_BP, &CAlRisk2Values::DayBuyPower, true},
    {IDC_AL2_NIGHT_MULTI, &CAlRisk2Values::NightMulti, false}, {IDC_AL2_NIGHT_BP, &CAlRisk2Values::NightBuyPower, true},
    {IDC_AL2_DAY_FLOAT_BP, &CAlRisk2Values::DayFloatBp, true}, {IDC_AL2_NIGHT_FLOAT_BP, &CAlRisk2Values::NightFloatBp, true},
};
} // namespace

IMPLEMENT_DYNAMIC(CAlRisk2Page, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlRisk2Page, CPropertyPage)
    ON_COMMAND(IDC_AL2_UPDATE_DAY_BP, &CAlRisk2Page::OnUpdateDayBp)
    ON_COMMAND(IDC_AL2_UPDATE_NIGHT_BP, &CAlRisk2Page::OnUpdateNightBp)
    ON_COMMAND(IDC_AL2_MARGIN_TIERS, &CAlRisk2Page::OnMarginTiers)
    ON_COMMAND(IDC_AL_SAVE_DEFAULTS, &CAlRisk2Page::OnSaveDefaults)
    ON_COMMAND(IDC_AL_RESTORE_DEFAULTS, &CAlRisk2Page::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IDC_AL2_BP_CONTROL, &CAlRisk2Page::OnBpControl)
    ON_CONTROL(BN_CLICKED, IDC_AL2_MARGIN_CONTROL, &CAlRisk2Page::OnMarginControl)
    ON_CONTROL(BN_CLICKED, IDC_AL2_LEVERAGED_ETF, &CAlRisk2Page::OnLeveragedEtf)
    ON_CONTROL(BN_CLICKED, IDC_AL2_PM_MARGIN, &CAlRisk2Page::OnPmMargin)
    ON_UPDATE_COMMAND_UI(IDC_AL2_DAY_BP, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_NIGHT_BP, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_DAY_MULTI, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_NIGHT_MULTI, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_UPDATE_DAY_BP, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_UPDATE_NIGHT_BP, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_LOAD_MULTI, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_GET_BP, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_FLOAT_BP, &CAlRisk2Page::OnUpdateBpControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_LOAD_FLOAT_BP, &CAlRisk2Page::OnUpdateFloating)
    ON_UPDATE_COMMAND_UI(IDC_AL2_DAY_FLOAT_BP, &CAlRisk2Page::OnUpdateFloating)
    ON_UPDATE_COMMAND_UI(IDC_AL2_NIGHT_FLOAT_BP, &CAlRisk2Page::OnUpdateFloating)
    ON_UPDATE_COMMAND_UI(IDC_AL2_REG_T, &CAlRisk2Page::OnUpdateMarginControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_MARGIN_TIERS, &CAlRisk2Page::OnUpdateMarginControls)
    ON_UPDATE_COMMAND_UI(IDC_AL2_NET_PREMIUMS, &CAlRisk2Page::OnUpdateNetPremiums)
    ON_UPDATE_COMMAND_UI(IDC_AL2_LEVERAGED_ETF, &CAlRisk2Page::OnUpdateSuperManager)
    ON_UPDATE_COMMAND_UI(IDC_AL2_PM_MARGIN, &CAlRisk2Page::OnUpdateSuperManager)
    ON_UPDATE_COMMAND_UI(IDC_AL2_CANADIAN, &CAlRisk2Page::OnUpdateSuperManager)
    ON_UPDATE_COMMAND_UI(IDC_AL2_REALIZED_NEG, &CAlRisk2Page::OnUpdateRealizedNeg)
    ON_UPDATE_COMMAND_UI(IDC_AL2_UNREALIZED_NEG, &CAlRisk2Page::OnUpdateUnrealizedNeg)
END_MESSAGE_MAP()

CAlRisk2Page::CAlRisk2Page(const CAcctItem* account) : CPropertyPage(IDD), Account(account)
{
    // Runs before the tiers are copied, so that the lists are added to an already loaded record.
    Values.Load(account);
    // Copies of the cache's tiers of the account; the cache's stay its own.
    if (const CFamilyContext* global = CFamilyContext::Instance(); global != nullptr && account != nullptr) {
        // This temporary record only borrows the page's Values through its Risk2 pointer. What
        // CopyCachedLists writes through that pointer therefore stays with the page when the
        // temporary goes out of scope.
        CAlSheetValues values;
        values.Risk2 = &Values;
        CopyCachedLists(*global, CString(account->Acct), values);
    }
}

BOOL CAlRisk2Page::OnInitDialog()
{
    // "Net Liquidity"; "Maint Excess" and "Margin Equity" are fixed texts.
    FillSheetCombo(*this, IDC_AL2_MARGIN_SOURCE, MarginSourceCombo, {7312});
    // The order matters: UpdateBp reads index 1 as Maint Excess and 2 as Margin Equity, and the
    // index is what Values.MarginSource holds.
    MarginSourceCombo.AddString(_T("Maint Excess"));
    MarginSourceCombo.AddString(_T("Margin Equity"));
    // "Manual input", "Loading", "Calculating".
    FillSheetCombo(*this, IDC_AL2_GET_BP, GetBpCombo, {7309, 7310, 7311});
    // The first exchange runs in here. The combos must be filled before it, because it selects by
    // index, and the edits can be set up only after it, because DDX_Control attaches them in it.
    CPropertyPage::OnInitDialog();
    for (size_t i = 0; i < Edits.size(); ++i) {
        Edits[i].SetPrecision(2);
        Edits[i].SetNegative(Decimals[i].Negative);
    }
    const CFamilyContext* global = CFamilyContext::Instance();
    // This box has no update handler in the message map, so its state is decided once, here.
    // Without an application context it is disabled.
    if (CWnd* sym = GetDlgItem(IDC_AL2_OPEN_ORDERS_SYM))
        sym->EnableWindow(global != nullptr && (global->StationCfg.Features2 & 0x20) != 0);
    // Puts two decimals in place of the raw numbers that the exchange has just written.
    ShowDecimals();
    // At most one of the two controls is on: an account stored with both
    // shows (and, once the page is left, keeps) buying power control only.
    OnBpControl();
    // The order of the two calls picks the winner. With both boxes on, OnBpControl has cleared
    // margin control and this call finds it off; swapped, margin control would win.
    OnMarginControl();
    return TRUE;
}

// Writes to the controls only. It shows what Values holds, so typed entries that have not been
// exchanged yet would be overwritten.
void CAlRisk2Page::ShowDecimals()
{
    for (const DecimalField& field : Decimals)
        SetDecimalText(*this, field.Id, Values.*field.Value, 2);
}

void CAlRisk2Page::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (size_t i = 0; i < Edits.size(); ++i) {
        // On the first pass this attaches the edit control; on later passes it has nothing left to
        // do.
        DDX_Control(pDX, Decimals[i].Id, Edits[i]);
        DDX_Text(pDX, Decimals[i].Id, Values.*Decimals[i].Value);
    }
    DDX_Boxes(pDX, Values, Risk2Boxes);
    // The lists' indexes are stored as they are, with -1 for no selection.
    DDX_CBIndex(pDX, IDC_AL2_MARGIN_SOURCE, Values.MarginSource);
    DDX_CBIndex(pDX, IDC_AL2_GET_BP, Values.GetBuyPower);
}

// ------------------------------------------------------------- click rules
void CAlRisk2Page::OnBpControl()
{
    // CheckDlgButton sends no BN_CLICKED, so clearing the other box does not run its handler and
    // the pair cannot loop. Unchecking a box changes nothing else, so both may be off.
    if (Checked(IDC_AL2_BP_CONTROL))
        CheckDlgButton(IDC_AL2_MARGIN_CONTROL, BST_UNCHECKED);
}
void CAlRisk2Page::OnMarginControl()
{
    if (Checked(IDC_AL2_MARGIN_CONTROL))
        CheckDlgButton(IDC_AL2_BP_CONTROL, BST_UNCHECKED);
}
void CAlRisk2Page::OnLeveragedEtf()
{
    // The leveraged ETF and PM margin boxes exclude each other in the same way: the one checked
    // last stays on.
    if (Checked(IDC_AL2_LEVERAGED_ETF))
        CheckDlgButton(IDC_AL2_PM_MARGIN, BST_UNCHECKED);
}
void CAlRisk2Page::OnPmMargin()
{
    if (Checked(IDC_AL2_PM_MARGIN))
        CheckDlgButton(IDC_AL2_LEVERAGED_ETF, BST_UNCHECKED);
}

// ------------------------------------------------------------ enable rules
void CAlRisk2Page::OnUpdateBpControls(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL2_BP_CONTROL)); }
void CAlRisk2Page::OnUpdateFloating(CCmdUI* pCmdUI)
{
    // The floating box is itself disabled when buying power control is off but may stay checked,
    // so both must be tested.
    pCmdUI->Enable(Checked(IDC_AL2_BP_CONTROL) && Checked(IDC_AL2_FLOAT_BP));
}
void CAlRisk2Page::OnUpdateMarginControls(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL2_MARGIN_CONTROL)); }
void CAlRisk2Page::OnUpdateNetPremiums(CCmdUI* pCmdUI)
{
    // Reg T can likewise stay checked while disabled, hence the test of the margin control box as
    // well.
    pCmdUI->Enable(Checked(IDC_AL2_MARGIN_CONTROL) && Checked(IDC_AL2_REG_T));
}
void CAlRisk2Page::OnUpdateSuperManager(CCmdUI* pCmdUI)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    // Besides margin control this needs a station of type S. On other stations the three boxes
    // still show the account's settings but cannot be changed.
    pCmdUI->Enable(Checked(IDC_AL2_MARGIN_CONTROL) && global != nullptr && global->IsStationTypeS());
}
// Follows the box as it is on screen, so the dependent option reacts to a click without an
// exchange.
void CAlRisk2Page::OnUpdateRealizedNeg(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL2_ADJ_REALIZED)); }
void CAlRisk2Page::OnUpdateUnrealizedNeg(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL2_ADJ_UNREALIZED)); }

// ---------------------------------------------------------------- commands
void CAlRisk2Page::UpdateBp(int multiplierId, int powerId)
{
    // A non-numeric edit shows its message; the values taken so far serve.
    UpdateData(TRUE);
    // Index 0 and no selection (-1) both fall through to net liquidity. With source 2, an equity
    // of 25000 and a day multiplier of 4, the day buying power becomes 100000.00.
    const double base = Values.MarginSource == 1   ? Values.MaintExcess
                        : Values.MarginSource == 2 ? Values.Equity
                                                   : Values.NetLiq;
    const double multiplier = multiplierId == IDC_AL2_DAY_MULTI ? Values.DayMulti : Values.NightMulti;
    // The result goes to the edit alone; Values receives it at the next UpdateData(TRUE), so the
    // user can still change it.
    SetDecimalText(*this, powerId, base * multiplier, 2);
}

void CAlRisk2Page::OnUpdateDayBp() { UpdateBp(IDC_AL2_DAY_MULTI, IDC_AL2_DAY_BP); }
void CAlRisk2Page::OnUpdateNightBp() { UpdateBp(IDC_AL2_NIGHT_MULTI, IDC_AL2_NIGHT_BP); }

void CAlRisk2Page::OnMarginTiers()
{
    CMarginTierSetupDlg dialog(this);
    // Points into Values, a member of the page, and so stays valid while the dialog runs. If the
    // bit has no member, the switch opens as off and is not written back.
    BOOL* tierSwitch = Values.BoxOf(3, TierSwitchBit);
    dialog.Switch = tierSwitch != nullptr ? *tierSwitch : FALSE;
    dialog.Threshold = Values.MarginTierThreshold;
    // By the time IDOK arrives the dialog's OnOK has already replaced the tier lists in Values;
    // the switch and threshold follow below. After Cancel nothing has changed.
    if (RunSheetDialog(dialog) != IDOK)
        return;
    if (tierSwitch != nullptr)
        *tierSwitch = dialog.Switch;
    Values.MarginTierThreshold = dialog.Threshold;
}

void CAlRisk2Page::OnSaveDefaults()
{
    // An entry that does not parse has been reported by the exchange; nothing is saved then.
    if (!UpdateData(TRUE))
        return;
    const CString ini = SheetDefaultsIni();
    // The keys are written in this order, and && ends the chain at the first failure. The success
    // message needs all three writes.
    const bool written = WriteProfileValue(_T("AcctMaint"), _T("Risk2Defaults"), Values.DefaultsText(), ini)
                         && WriteProfileValue(_T("AcctMaint"), _T("DefBuyMarginTiers"),
                                              CAlRisk2Values::TiersText(Values.BuyTiers), ini)
                         && WriteProfileValue(_T("AcctMaint"), _T("DefSellMarginTiers"),
                                              CAlRisk2Values::TiersText(Values.SellTiers), ini);
    if (!written) {
        ShowAppMessageBox(this, _T("Risk II defaults could not be saved."), _T("Account List"), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowAppMessageBox(this, LoadResString(7480), LoadResString(194), MB_OK | MB_ICONINFORMATION);
}

void CAlRisk2Page::OnRestoreDefaults()
{
    // The result is ignored on purpose: a bad entry must not block the restore. Taking the typed
    // entries in first means that a field ReadDefaults leaves alone is not set back by the
    // UpdateData(FALSE) below.
    UpdateData(TRUE);
    const CString ini = SheetDefaultsIni();
    std::vector<TCHAR> buffer(4096);
    const auto read = [&](const TCHAR* key) {
        // The buffer serves three reads, so it is zeroed each time to keep text of one key out of
        // the next.
        buffer.assign(buffer.size(), 0);
        ReadProfileValue(_T("AcctMaint"), key, _T(""), buffer.data(), static_cast<DWORD>(buffer.size()), ini);
        return CString(buffer.data());
    };
    Values.ReadDefaults(read(_T("Risk2Defaults")));
    // Both lists are read into Values directly, so they are in effect at once and the tier dialog
    // will open with them.
    CAlRisk2Values::ReadTiers(read(_T("DefBuyMarginTiers")), Values.BuyTiers);
    CAlRisk2Values::ReadTiers(read(_T("DefSellMarginTiers")), Values.SellTiers);
    // The exchange refreshes boxes, combos and edits; ShowDecimals must follow it, as it restores
    // the two decimals that DDX_Text does not keep.
    UpdateData(FALSE);
    ShowDecimals();
}
