/*
 * Shows and edits an account's loss and balance controls, its three loss tiers and its order
 * limits, all held in Values, which the constructor loads. OnInitDialog fills the lists before the
 * first data exchange and formats the numbers after it. Update handlers enable controls from the
 * boxes' present state combined with the station's feature bits. OnKillActive takes in the entries
 * and checks them when the page is left; a failed check keeps the page open. The functions ahead
 * of the page class take their controls or window as arguments and do not depend on it.
 */
#include "FrontEnd/Manager/admin/accounts/AlRisk3Page.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/Afx.h"

#include <algorithm>

using namespace qel::acctsheet;

bool StationMayAutoLiquidate()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    // Either the feature bit or a station of type S is enough; without an application context the
    // answer is no.
    return global != nullptr && ((global->StationCfg.Features5 & 0x40000) != 0 || global->IsStationTypeS());
}

void FillLossUnits(CComboBox* list)
{
    // Accepts null, so the result of GetDlgItem can be passed on without a test.
    if (list == nullptr)
        return;
    // The index is what Values.LossUnit stores: 0 for this text, 1 for the percent sign.
    FillTextList(*list, {6668u});
    list->AddString(_T("%"));
}

void FillActionList(CComboBox* list, bool autoLiquidate, int loaded)
{
    if (list == nullptr)
        return;
    // These take indexes 0 to 3, and the index is the stored action, so the order must not change.
    // OnUpdateReenable depends on index 2.
    FillTextList(*list, {4579u, 7308u, 7306u, 7118u});
    // Adds index 4 where the station has the right, or where the account already uses it. Without
    // the second case a stored 4 would find no item in a list of four, show as no selection, come
    // back as -1 and be saved as 0.
    if (autoLiquidate || loaded == 4)
        list->AddString(_T("Auto-liquidate"));
}

namespace {
// "Loss From Max percentage must be between 0 and 100."
constexpr UINT PercentText = 7235;
// Both ends are allowed: 0 and 100 pass, 100.01 does not.
bool OutsidePercent(double percent) { return percent < 0 || percent > 100; }
} // namespace

// Checks the threshold before the percentage and stops at the first failure, which RefuseOnPage
// reports and turns into FALSE. A threshold of 0 is accepted. The control ids are passed in so
// that the focus lands on the caller's own fields.
BOOL CheckFirstLmpTier(CWnd& page, double threshold, int thresholdId, double percent, int percentId)
{
    if (threshold < 0)
        return RefuseOnPage(page, LoadResString(7234), thresholdId);
    if (OutsidePercent(percent))
        return RefuseOnPage(page, LoadResString(PercentText), percentId);
    return TRUE;
}

namespace {
// Rows of control, flag word from 0 and bit, used by DDX_Boxes. The boxes of the five limits are
// not here: their state is the On member of each limit, exchanged through the Limits table.
constexpr CAlBoxBit Risk3Boxes[] = {
    {IDC_AL3_PL_CONTROL, 0, 0x40000}, {IDC_AL3_BAL_CONTROL, 0, 0x800000}, {IDC_AL3_UNREAL_PL, 0, 0x1000000},
    {IDC_AL3_LMP_CONTROL, 1, 0x80000}, {IDC_AL3_REENABLE, 3, 0x2000},     {IDC_AL3_TIER2, 3, 0x4000},
    {IDC_AL3_TIER3, 3, 0x8000},       {IDC_AL3_PRE_MARKET, 3, 0x40000},  {IDC_AL3_REGULAR, 3, 0x80000},
    {IDC_AL3_POST_MARKET, 3, 0x100000},
};
// The limits: box, edit, value, the leave message, and whether the value
// is a whole number (the counts and the volume go out as integers, so
// their edits take integers only).
struct LimitRow {
    int Box, Edit;
    // Points to the member of Values that holds both the On state and the value of this limit.
    CAlRisk3Values::Limit CAlRisk3Values::*Limit;
    // String id of the message OnKillActive shows when the limit is on but its value is not above
    // zero.
    UINT Text;
    bool Whole;
};
// Drives the exchange, the leave check, the display of whole numbers and the enabling of the
// edits. A limit that is not whole also needs a row in Decimals for its places, and each new box
// and edit needs its message map entries.
const LimitRow Limits[5] = {
    {IDC_AL3_MAX_OPEN_ON, IDC_AL3_MAX_OPEN, &CAlRisk3Values::MaxOpenOrders, 7244,
     true},
    {IDC_AL3_MAX_SHARES_ON, IDC_AL3_MAX_SHARES, &CAlRisk3Values::MaxOpenQty, 7245,
     true},
    {IDC_AL3_MIN_PRICE_ON, IDC_AL3_MIN_PRICE, &CAlRisk3Values::MinSymPrice,
     7246, false},
    {IDC_AL3_MAX_PRICE_ON, IDC_AL3_MAX_PRICE, &CAlRisk3Values::MaxSymPrice,
     7247, false},
    {IDC_AL3_MIN_VOL_ON, IDC_AL3_MIN_VOL, &CAlRisk3Values::MinAvgDailyVol,
     7414, true},
};
// The decimal edits (CAlRisk3Pg::Edits), their places and sign.
struct DecimalRow {
    int Id, Places;
    bool Negative;
};
// Row i belongs to Edits[i] and to values[i] in ShowDecimals, so the three must keep one order.
// Only the minimum balance may be negative.
constexpr DecimalRow Decimals[5] = {{IDC_AL3_MAX_LOSS, 2, false},
                                    {IDC_AL3_REENABLE_AMOUNT, 2, false},
                                    {IDC_AL3_MIN_BAL, 2, true},
                                    {IDC_AL3_MIN_PRICE, 4, false},
                                    {IDC_AL3_MAX_PRICE, 4, false}};
// Index 0 is the maximum loss action, 1 the minimum balance action and 2 to 4 the loss tiers.
// DoDataExchange reaches the tiers by the offset 2, and `loaded` in OnInitDialog follows the same
// order.
constexpr int ActionLists[5] = {IDC_AL3_PL_ACTION, IDC_AL3_BAL_ACTION, IDC_AL3_ACTION1, IDC_AL3_ACTION2, IDC_AL3_ACTION3};
} // namespace

IMPLEMENT_DYNAMIC(CAlRisk3Pg, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlRisk3Pg, CPropertyPage)
    ON_COMMAND(IDC_AL_SAVE_DEFAULTS, &CAlRisk3Pg::OnSaveDefaults)
    ON_COMMAND(IDC_AL_RESTORE_DEFAULTS, &CAlRisk3Pg::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IDC_AL3_TIER2, &CAlRisk3Pg::OnTier2)
    ON_UPDATE_COMMAND_UI(IDC_AL3_LMP_SOURCE, &CAlRisk3Pg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_AL3_TIER2, &CAlRisk3Pg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_AL3_THRESHOLD1, &CAlRisk3Pg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_AL3_PERCENT1, &CAlRisk3Pg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_AL3_ACTION1, &CAlRisk3Pg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_AL3_TIER3, &CAlRisk3Pg::OnUpdateTier2)
    ON_UPDATE_COMMAND_UI(IDC_AL3_THRESHOLD2, &CAlRisk3Pg::OnUpdateTier2)
    ON_UPDATE_COMMAND_UI(IDC_AL3_PERCENT2, &CAlRisk3Pg::OnUpdateTier2)
    ON_UPDATE_COMMAND_UI(IDC_AL3_ACTION2, &CAlRisk3Pg::OnUpdateTier2)
    ON_UPDATE_COMMAND_UI(IDC_AL3_THRESHOLD3, &CAlRisk3Pg::OnUpdateTier3)
    ON_UPDATE_COMMAND_UI(IDC_AL3_PERCENT3, &CAlRisk3Pg::OnUpdateTier3)
    ON_UPDATE_COMMAND_UI(IDC_AL3_ACTION3, &CAlRisk3Pg::OnUpdateTier3)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_LOSS, &CAlRisk3Pg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_AL3_LOSS_UNIT, &CAlRisk3Pg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_AL3_PL_ACTION, &CAlRisk3Pg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_AL3_PL_SOURCE, &CAlRisk3Pg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_AL3_REENABLE, &CAlRisk3Pg::OnUpdateReenable)
    ON_UPDATE_COMMAND_UI(IDC_AL3_REENABLE_AMOUNT, &CAlRisk3Pg::OnUpdateReenableAmount)
    ON_UPDATE_COMMAND_UI(IDC_AL3_UNREAL_PL, &CAlRisk3Pg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MIN_BAL, &CAlRisk3Pg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI(IDC_AL3_BAL_ACTION, &CAlRisk3Pg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_OPEN_ON, &CAlRisk3Pg::OnUpdateLimitBox)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_SHARES_ON, &CAlRisk3Pg::OnUpdateLimitBox)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MIN_PRICE_ON, &CAlRisk3Pg::OnUpdateLimitBox)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_PRICE_ON, &CAlRisk3Pg::OnUpdateLimitBox)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MIN_VOL_ON, &CAlRisk3Pg::OnUpdateLimitBox)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_OPEN, &CAlRisk3Pg::OnUpdateLimitValue)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_SHARES, &CAlRisk3Pg::OnUpdateLimitValue)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MIN_PRICE, &CAlRisk3Pg::OnUpdateLimitValue)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MAX_PRICE, &CAlRisk3Pg::OnUpdateLimitValue)
    ON_UPDATE_COMMAND_UI(IDC_AL3_MIN_VOL, &CAlRisk3Pg::OnUpdateLimitValue)
END_MESSAGE_MAP()

CAlRisk3Pg::CAlRisk3Pg(const CAcctItem* account) : CPropertyPage(IDD), Account(account) { Values.Load(account); }

// Tests a bit of the station's Features2; without an application context no feature is granted.
bool CAlRisk3Pg::Feature(unsigned bit) const
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr && (global->StationCfg.Features2 & bit) != 0;
}

BOOL CAlRisk3Pg::OnInitDialog()
{
    const int lists[8] = {IDC_AL3_LOSS_UNIT, IDC_AL3_PL_SOURCE, IDC_AL3_LMP_SOURCE, ActionLists[0],
                          ActionLists[1],    ActionLists[2],    ActionLists[3],     ActionLists[4]};
    // Attached before any filling, so that GetDlgItem below returns these combo objects.
    for (size_t i = 0; i < Lists.size(); ++i)
        Lists[i].SubclassDlgItem(lists[i], this);
    // The cast is unchecked, so this may be used with the ids of combo boxes only.
    const auto combo = [this](int id) { return static_cast<CComboBox*>(GetDlgItem(id)); };
    FillLossUnits(combo(IDC_AL3_LOSS_UNIT));
    for (int id : {IDC_AL3_PL_SOURCE, IDC_AL3_LMP_SOURCE})
        FillCombo(combo(id), {_T("Real P/L"), _T("Total P/L"), _T("Daily P/L")});
    const bool liquidate = StationMayAutoLiquidate();
    // The stored actions go to FillActionList so that an account already set to index 4 keeps that
    // item on a station without the right.
    const int loaded[5] = {Values.MaxLossAction, Values.MinBalAction, Values.LmpAction[0], Values.LmpAction[1],
                           Values.LmpAction[2]};
    for (int i = 0; i < 5; ++i)
        FillActionList(combo(ActionLists[i]), liquidate, loaded[i]);
    // Runs the first exchange: the lists have to be full by now for their selection by index, and
    // the edits are attached in it, so their precision and sign are set afterwards.
    CPropertyPage::OnInitDialog();
    const std::pair<int, unsigned> rights[3] = {
        {IDC_AL3_LMP_CONTROL, 0x2}, {IDC_AL3_PL_CONTROL, 0x4}, {IDC_AL3_BAL_CONTROL, 0x8}};
    // A main box without its feature bit is disabled but still shows the account's setting. These
    // three have no update handler, so this state is set once.
    for (const auto& [id, bit] : rights)
        if (!Feature(bit))
            GetDlgItem(id)->EnableWindow(FALSE);
    for (size_t i = 0; i < Edits.size(); ++i) {
        Edits[i].SetPrecision(Decimals[i].Places);
        Edits[i].SetNegative(Decimals[i].Negative);
    }
    // The session boxes are hidden and not cleared, so DDX_Boxes still carries their bits back
    // unchanged.
    if (!liquidate)
        for (int id : {IDC_AL3_SESSIONS, IDC_AL3_PRE_MARKET, IDC_AL3_REGULAR, IDC_AL3_POST_MARKET})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_AL3_REAL_PL, BST_CHECKED);
    ShowDecimals();
    // Brings a record with tier 3 on and tier 2 off into line on screen, as a click on the tier 2
    // box would.
    OnTier2();
    return TRUE;
}

void CAlRisk3Pg::ShowDecimals()
{
    // The order is that of Decimals. A negative price limit is shown as 0.0000; Values itself
    // keeps its number until the next exchange from the controls.
    const double values[5] = {Values.MaxLoss, Values.MaxLossEnable, Values.MinBal, std::max(Values.MinSymPrice.Value, 0.0),
                              std::max(Values.MaxSymPrice.Value, 0.0)};
    for (size_t i = 0; i < 5; ++i)
        SetDecimalText(*this, Decimals[i].Id, values[i], Decimals[i].Places);
    for (const LimitRow& limit : Limits)
        if (limit.Whole) {
            CString text;
            // The cast cuts off decimals, so 12.9 shows as 12, and a negative count or volume
            // shows as 0.
            text.Format(_T("%d"), std::max(static_cast<int>((Values.*limit.Limit).Value), 0));
            SetDlgItemText(limit.Edit, text);
        }
}

void CAlRisk3Pg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Attaches the edits on the first pass, ahead of the DDX_Text calls that fill them.
    for (size_t i = 0; i < Edits.size(); ++i)
        DDX_Control(pDX, Decimals[i].Id, Edits[i]);
    DDX_Boxes(pDX, Values, Risk3Boxes);
    DDX_CBIndex(pDX, IDC_AL3_PL_SOURCE, Values.Source1944);
    DDX_CBIndex(pDX, IDC_AL3_LMP_SOURCE, Values.Source1954);
    DDX_CBIndex(pDX, IDC_AL3_LOSS_UNIT, Values.LossUnit);
    DDX_CBIndex(pDX, IDC_AL3_PL_ACTION, Values.MaxLossAction);
    DDX_CBIndex(pDX, IDC_AL3_BAL_ACTION, Values.MinBalAction);
    DDX_Text(pDX, IDC_AL3_MAX_LOSS, Values.MaxLoss);
    DDX_Text(pDX, IDC_AL3_REENABLE_AMOUNT, Values.MaxLossEnable);
    DDX_Text(pDX, IDC_AL3_MIN_BAL, Values.MinBal);
    const int thresholds[3] = {IDC_AL3_THRESHOLD1, IDC_AL3_THRESHOLD2, IDC_AL3_THRESHOLD3};
    const int percents[3] = {IDC_AL3_PERCENT1, IDC_AL3_PERCENT2, IDC_AL3_PERCENT3};
    for (int i = 0; i < 3; ++i) {
        DDX_Text(pDX, thresholds[i], Values.LmpThreshold[static_cast<size_t>(i)]);
        DDX_Text(pDX, percents[i], Values.LmpPercent[static_cast<size_t>(i)]);
        // Tier i uses ActionLists[2 + i], as the first two entries are the loss and balance
        // actions.
        DDX_CBIndex(pDX, ActionLists[2 + i], Values.LmpAction[static_cast<size_t>(i)]);
    }
    for (const LimitRow& limit : Limits) {
        CAlRisk3Values::Limit& value = Values.*limit.Limit;
        DDX_Check(pDX, limit.Box, value.On);
        // Price limits are exchanged as doubles directly; whole ones take the detour through an
        // int below.
        if (!limit.Whole) {
            DDX_Text(pDX, limit.Edit, value.Value);
            continue;
        }
        int whole = static_cast<int>(value.Value);
        DDX_Text(pDX, limit.Edit, whole);
        // Copied back only when saving. Otherwise merely showing a stored value such as 2.5, which
        // appears as 2, would already change it.
        if (pDX->m_bSaveAndValidate)
            value.Value = whole;
    }
    // An action shown as no selection goes out as 'N'.
    if (pDX->m_bSaveAndValidate)
        for (int* action : {&Values.MaxLossAction, &Values.MinBalAction, &Values.LmpAction[0], &Values.LmpAction[1],
                            &Values.LmpAction[2]})
            *action = std::max(*action, 0);
}

BOOL CAlRisk3Pg::OnKillActive()
{
    // A failed exchange has shown its own message; FALSE keeps the page active. The checks below
    // rely on the values taken here.
    if (!UpdateData(TRUE))
        return FALSE;
    // A limit that is switched off is not checked, so its edit may hold zero. The first failing
    // row is reported with its own text and gets the focus.
    for (const LimitRow& limit : Limits)
        if ((Values.*limit.Limit).On && (Values.*limit.Limit).Value <= 0)
            return RefuseOnPage(*this, LoadResString(limit.Text), limit.Edit);
    // Compared only when both boxes are on. Equal amounts are refused: with a maximum loss of 500,
    // a re-enable loss of 500 fails and 499.99 passes.
    if (Checked(IDC_AL3_PL_CONTROL) && Checked(IDC_AL3_REENABLE) && Values.MaxLossEnable >= Values.MaxLoss)
        return RefuseOnPage(*this, _T("Re-enable loss must be less than maximum loss."), IDC_AL3_REENABLE_AMOUNT);
    // With the tier control off, the tier entries are kept without any check.
    if (!Checked(IDC_AL3_LMP_CONTROL))
        return CPropertyPage::OnKillActive();
    const auto& t = Values.LmpThreshold;
    const auto& p = Values.LmpPercent;
    if (!CheckFirstLmpTier(*this, t[0], IDC_AL3_THRESHOLD1, p[0], IDC_AL3_PERCENT1))
        return FALSE;
    if (Checked(IDC_AL3_TIER2)) {
        // Thresholds must rise strictly: 1000, 2000, 3000 passes, while 1000, 2000, 2000 is
        // stopped at threshold 3.
        if (t[1] <= t[0])
            return RefuseOnPage(*this, _T("Threshold 2 must be greater than threshold 1."), IDC_AL3_THRESHOLD2);
        if (OutsidePercent(p[1]))
            return RefuseOnPage(*this, LoadResString(PercentText), IDC_AL3_PERCENT2);
    }
    // Compares with tier 2's threshold, which is why tier 3 is offered only together with tier 2.
    if (Checked(IDC_AL3_TIER3)) {
        if (t[2] <= t[1])
            return RefuseOnPage(*this, _T("Threshold 3 must be greater than threshold 2."), IDC_AL3_THRESHOLD3);
        if (OutsidePercent(p[2]))
            return RefuseOnPage(*this, LoadResString(PercentText), IDC_AL3_PERCENT3);
    }
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------- rules
void CAlRisk3Pg::OnTier2()
{
    // Tier 3 builds on tier 2 and is cleared along with it. Checking tier 2 again does not bring
    // tier 3 back.
    if (!Checked(IDC_AL3_TIER2))
        CheckDlgButton(IDC_AL3_TIER3, BST_UNCHECKED);
}

void CAlRisk3Pg::OnUpdateLmp(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL3_LMP_CONTROL) && Feature(0x2)); }
void CAlRisk3Pg::OnUpdateTier2(CCmdUI* pCmdUI)
{
    // Also governs the tier 3 box, so that a third tier can be chosen only once the second is on.
    pCmdUI->Enable(Checked(IDC_AL3_LMP_CONTROL) && Checked(IDC_AL3_TIER2) && Feature(0x2));
}
void CAlRisk3Pg::OnUpdateTier3(CCmdUI* pCmdUI)
{
    // Tests the whole chain, because a box can stay checked while a box above it is off and has
    // disabled it.
    pCmdUI->Enable(Checked(IDC_AL3_LMP_CONTROL) && Checked(IDC_AL3_TIER2) && Checked(IDC_AL3_TIER3) && Feature(0x2));
}
void CAlRisk3Pg::OnUpdatePl(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL3_PL_CONTROL) && Feature(0x4)); }

void CAlRisk3Pg::OnUpdateReenable(CCmdUI* pCmdUI)
{
    const auto* action = static_cast<CComboBox*>(GetDlgItem(IDC_AL3_PL_ACTION));
    // Re-enabling is offered for action index 2 alone, the third text in FillActionList. No
    // selection is -1 and so disables it.
    const bool enable = Checked(IDC_AL3_PL_CONTROL) && Feature(0x4) && action != nullptr && action->GetCurSel() == 2;
    // This update handler also changes data: as soon as a condition fails the box is cleared, and
    // it stays clear when the condition holds again. The next exchange then stores it as off.
    if (!enable)
        CheckDlgButton(IDC_AL3_REENABLE, BST_UNCHECKED);
    pCmdUI->Enable(enable);
}

void CAlRisk3Pg::OnUpdateReenableAmount(CCmdUI* pCmdUI)
{
    const auto* action = static_cast<CComboBox*>(GetDlgItem(IDC_AL3_PL_ACTION));
    // Repeats every condition instead of trusting the box alone, so the result does not depend on
    // whether OnUpdateReenable has already cleared the box in this pass.
    pCmdUI->Enable(Checked(IDC_AL3_PL_CONTROL) && Feature(0x4) && action != nullptr && action->GetCurSel() == 2
                   && Checked(IDC_AL3_REENABLE));
}

void CAlRisk3Pg::OnUpdateBalance(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_AL3_BAL_CONTROL) && Feature(0x8)); }
// The limits share one feature bit; without it neither their boxes nor, below, their edits can be
// changed.
void CAlRisk3Pg::OnUpdateLimitBox(CCmdUI* pCmdUI) { pCmdUI->Enable(Feature(0x400000)); }

void CAlRisk3Pg::OnUpdateLimitValue(CCmdUI* pCmdUI)
{
    // One handler serves five edits: the row is found by the control's id, and the box of that row
    // decides. An id without a row is left as it is.
    for (const LimitRow& limit : Limits)
        if (limit.Edit == static_cast<int>(pCmdUI->m_nID))
            pCmdUI->Enable(Checked(limit.Box) && Feature(0x400000));
}

// ---------------------------------------------------------------- defaults
void CAlRisk3Pg::OnSaveDefaults()
{
    // Saves what is on screen, not what was loaded; an entry that does not parse ends the command.
    if (!UpdateData(TRUE))
        return;
    if (!WriteProfileValue(_T("AcctMaint"), _T("Risk3Defaults"), Values.DefaultsText(), SheetDefaultsIni())) {
        ShowAppMessageBox(this, _T("Risk III defaults could not be saved."), _T("Account List"), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowAppMessageBox(this, LoadResString(7481), LoadResString(194), MB_OK | MB_ICONINFORMATION);
}

void CAlRisk3Pg::OnRestoreDefaults()
{
    // The result is ignored so that a bad entry does not block the restore. Typed entries are
    // taken in first, so a field that ReadDefaults leaves alone survives the refresh below.
    UpdateData(TRUE);
    TCHAR buffer[1024] = {};
    ReadProfileValue(_T("AcctMaint"), _T("Risk3Defaults"), _T(""), buffer, 1024, SheetDefaultsIni());
    Values.ReadDefaults(buffer);
    // The exchange writes raw numbers, so ShowDecimals has to come after it to restore the fixed
    // places.
    UpdateData(FALSE);
    ShowDecimals();
}
