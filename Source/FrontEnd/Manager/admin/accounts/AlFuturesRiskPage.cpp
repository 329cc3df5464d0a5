/*
 * Edits the risk settings of a futures account, with each control's use limited by the rights in
 * the station configuration. Values is loaded in the constructor, shown and read back by
 * DoDataExchange, and checked in OnKillActive before the page may be left. The tables at the top
 * tie control ids to bits and to members, so that the loops for set-up and for exchange work from
 * the same rows. The update handlers combine a section's main check box with the station right for
 * that section; OnInitDialog applies the same rights to the main boxes themselves.
 */
#include "FrontEnd/Manager/admin/accounts/AlFuturesRiskPage.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk3Page.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"


using namespace qel::acctsheet;

namespace {
// The mask alone does not identify a setting: 0x80000 stands with 0 for IDC_ALF2_PL_UNREAL and
// with 1 for IDC_ALF2_LMP_CONTROL. The middle number has to be kept right along with the mask.
constexpr CAlBoxBit FuturesBoxes[] = {
    {IDC_ALF2_LOAD_OPENING, 0, 0x40},    {IDC_ALF2_LOAD_CREDIT, 0, 0x80},    {IDC_ALF2_MARGIN_CONTROL, 0, 0x4000},
    {IDC_ALF2_OPEN_ORDERS, 0, 0x8000},   {IDC_ALF2_MARGIN_REAL, 0, 0x10000}, {IDC_ALF2_MARGIN_UNREAL, 0, 0x20000},
    {IDC_ALF2_PL_CONTROL, 0, 0x40000},   {IDC_ALF2_PL_UNREAL, 0, 0x80000},   {IDC_ALF2_LOAD_MAX_LOSS, 0, 0x400000},
    {IDC_ALF2_BAL_CONTROL, 0, 0x800000}, {IDC_ALF2_BAL_UNREAL, 0, 0x1000000}, {IDC_ALF2_LMP_CONTROL, 1, 0x80000},
    {IDC_ALF2_LMP_UNREAL, 1, 0x100000},
};
// The member pointer lets one loop reach a different field of Values for each row; Negative is
// passed to the edit to say whether it takes a minus sign.
struct DecimalRow {
    int Id;
    double CAlFuturesRiskValues::*Value;
    bool Negative;
};
// Rows pair with Edits by index, so the order must match. The minimum balance is the one amount
// that may be below zero.
const DecimalRow Decimals[3] = {{IDC_ALF2_CREDIT, &CAlFuturesRiskValues::CreditNetLiq, false},
                                {IDC_ALF2_MAX_LOSS, &CAlFuturesRiskValues::MaxLoss, false},
                                {IDC_ALF2_MIN_BAL, &CAlFuturesRiskValues::MinBal, true}};

// Without a family context the answer is false, so a right that cannot be looked up counts as not
// granted. The member pointer is applied before the mask: a word of 0x400040 tested with 0x40
// gives true.
bool StationBit(unsigned CStationCfg::*word, unsigned bit)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr && (global->StationCfg.*word & bit) != 0;
}
bool F1(unsigned bit) { return StationBit(&CStationCfg::Features, bit); }
bool F2(unsigned bit) { return StationBit(&CStationCfg::Features2, bit); }
} // namespace

IMPLEMENT_DYNAMIC(CAlFuturesRiskPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlFuturesRiskPg, CPropertyPage)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_MARGIN_REAL, &CAlFuturesRiskPg::OnUpdateMargin)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_MARGIN_UNREAL, &CAlFuturesRiskPg::OnUpdateMargin)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_MAX_LOSS, &CAlFuturesRiskPg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_LOSS_UNIT, &CAlFuturesRiskPg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_PL_ACTION, &CAlFuturesRiskPg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_PL_UNREAL, &CAlFuturesRiskPg::OnUpdatePl)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_LMP_UNREAL, &CAlFuturesRiskPg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_THRESHOLD, &CAlFuturesRiskPg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_PERCENT, &CAlFuturesRiskPg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_LMP_ACTION, &CAlFuturesRiskPg::OnUpdateLmp)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_BAL_UNREAL, &CAlFuturesRiskPg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_MIN_BAL, &CAlFuturesRiskPg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_BAL_ACTION, &CAlFuturesRiskPg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_CARRY_OVER, &CAlFuturesRiskPg::OnUpdateLoading)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_LOAD_OPENING, &CAlFuturesRiskPg::OnUpdateLoading)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_LOAD_CREDIT, &CAlFuturesRiskPg::OnUpdateLoading)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_LOAD_MAX_LOSS, &CAlFuturesRiskPg::OnUpdateLoading)
    ON_UPDATE_COMMAND_UI(IDC_ALF2_OPEN_ORDERS, &CAlFuturesRiskPg::OnUpdateOpenOrders)
END_MESSAGE_MAP()

CAlFuturesRiskPg::CAlFuturesRiskPg(const CAcctItem* account) : CPropertyPage(IDD), Account(account)
{
    Values.Load(account);
}

BOOL CAlFuturesRiskPg::OnInitDialog()
{
    const int lists[4] = {IDC_ALF2_LOSS_UNIT, IDC_ALF2_PL_ACTION, IDC_ALF2_LMP_ACTION, IDC_ALF2_BAL_ACTION};
    // The lists are attached and filled ahead of the base call, whose UpdateData(FALSE) selects
    // rows by number through DDX_CBIndex and needs the rows to be there.
    for (size_t i = 0; i < Lists.size(); ++i)
        Lists[i].SubclassDlgItem(lists[i], this);
    const auto combo = [this](int id) { return static_cast<CComboBox*>(GetDlgItem(id)); };
    FillLossUnits(combo(IDC_ALF2_LOSS_UNIT));
    const bool liquidate = StationMayAutoLiquidate();
    FillActionList(combo(IDC_ALF2_PL_ACTION), liquidate, Values.MaxLossAction);
    FillActionList(combo(IDC_ALF2_LMP_ACTION), liquidate, Values.LmpAction);
    FillActionList(combo(IDC_ALF2_BAL_ACTION), liquidate, Values.MinBalAction);
    CPropertyPage::OnInitDialog();
    // The four main boxes have no update handler, so switching them off once here lasts. Their
    // bits must agree with those in OnUpdateMargin, OnUpdateLmp, OnUpdatePl and OnUpdateBalance,
    // which test them again for the controls below each box.
    const std::pair<int, bool> rights[4] = {{IDC_ALF2_MARGIN_CONTROL, F1(0x400000)},
                                            {IDC_ALF2_LMP_CONTROL, F2(0x2)},
                                            {IDC_ALF2_PL_CONTROL, F2(0x4)},
                                            {IDC_ALF2_BAL_CONTROL, F2(0x8)}};
    for (const auto& [id, allowed] : rights)
        if (!allowed)
            GetDlgItem(id)->EnableWindow(FALSE);
    for (size_t i = 0; i < Edits.size(); ++i) {
        Edits[i].SetPrecision(2);
        Edits[i].SetNegative(Decimals[i].Negative);
        // Replaces the text that DDX_Text wrote during the base call with one of two decimals.
        SetDecimalText(*this, Decimals[i].Id, Values.*Decimals[i].Value, 2);
    }
    // These three boxes are set for display: they are neither in FuturesBoxes nor in
    // DoDataExchange, so their state does not reach Values.
    for (int id : {IDC_ALF2_PL_REAL, IDC_ALF2_LMP_REAL, IDC_ALF2_BAL_REAL})
        CheckDlgButton(id, BST_CHECKED);
    return TRUE;
}

void CAlFuturesRiskPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (size_t i = 0; i < Edits.size(); ++i) {
        DDX_Control(pDX, Decimals[i].Id, Edits[i]);
        DDX_Text(pDX, Decimals[i].Id, Values.*Decimals[i].Value);
    }
    DDX_Boxes(pDX, Values, FuturesBoxes);
    DDX_Check(pDX, IDC_ALF2_CARRY_OVER, Values.CarryOver);
    DDX_CBIndex(pDX, IDC_ALF2_LOSS_UNIT, Values.LossUnit);
    DDX_CBIndex(pDX, IDC_ALF2_PL_ACTION, Values.MaxLossAction);
    DDX_CBIndex(pDX, IDC_ALF2_LMP_ACTION, Values.LmpAction);
    DDX_CBIndex(pDX, IDC_ALF2_BAL_ACTION, Values.MinBalAction);
    DDX_Text(pDX, IDC_ALF2_THRESHOLD, Values.LmpThreshold);
    DDX_Text(pDX, IDC_ALF2_PERCENT, Values.LmpPercent);
}

// The checks need the fresh Values of the first UpdateData. A credit of 0 passes and one below 0
// is refused. The threshold and percent are tested just while their control box is checked, so
// entries left in a section that is off do not hold the user here.
BOOL CAlFuturesRiskPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (Values.CreditNetLiq < 0)
        return RefuseOnPage(*this, LoadResString(7233), IDC_ALF2_CREDIT);
    if (Checked(IDC_ALF2_LMP_CONTROL)
        && !CheckFirstLmpTier(*this, Values.LmpThreshold, IDC_ALF2_THRESHOLD, Values.LmpPercent, IDC_ALF2_PERCENT))
        return FALSE;
    return CPropertyPage::OnKillActive();
}

void CAlFuturesRiskPg::OnUpdateMargin(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_ALF2_MARGIN_CONTROL) && F1(0x400000)); }
void CAlFuturesRiskPg::OnUpdatePl(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_ALF2_PL_CONTROL) && F2(0x4)); }
void CAlFuturesRiskPg::OnUpdateLmp(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_ALF2_LMP_CONTROL) && F2(0x2)); }
void CAlFuturesRiskPg::OnUpdateBalance(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_ALF2_BAL_CONTROL) && F2(0x8)); }
// The loading options hang on the station right alone, with no main box above them.
void CAlFuturesRiskPg::OnUpdateLoading(CCmdUI* pCmdUI) { pCmdUI->Enable(F1(0x40)); }
// Either right is enough, and they sit in different feature words.
void CAlFuturesRiskPg::OnUpdateOpenOrders(CCmdUI* pCmdUI) { pCmdUI->Enable(F1(0x400000) || F2(0x20)); }
