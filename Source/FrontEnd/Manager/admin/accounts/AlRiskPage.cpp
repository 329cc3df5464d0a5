#include "FrontEnd/Manager/admin/accounts/AlRiskPage.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/Afx.h"

using namespace qel::acctsheet;

namespace {
constexpr CAlBoxBit RiskBoxes[] = {
    {IDC_ALK_MPID, 2, 0x8000},           {IDC_ALK_ETB_ONLY, 2, 0x10000},        {IDC_ALK_OPEN_ORDERS, 0, 0x4},
    {IDC_ALK_MULTI_SELL_LONG, 0, 0x10},  {IDC_ALK_PARTIAL_REJECTS, 0, 0x20},    {IDC_ALK_CONVERTED_LOWER, 2, 0x40000000},
    {IDC_ALK_STOPPED_SELLS, 1, 0x4000000}, {IDC_ALK_STOPPED_SHORTS, 1, 0x400000}, {IDC_ALK_CONVERT_ETB, 2, 0x4},
    {IDC_ALK_CXL_SHORTS, 1, 0x2000000},  {IDC_ALK_CXL_LONGS, 1, 0x8000000},     {IDC_ALK_WASH_EXCHANGE, 2, 0x20},
    {IDC_ALK_WASH_LOCAL, 2, 0x2},        {IDC_ALK_WASH_STOPPED, 2, 0x80},       {IDC_ALK_ENFORCE_LOTS, 1, 0x800000},
    {IDC_ALK_EX_ODD_OPEN, 0, 0x2000000}, {IDC_ALK_EX_ODD_COVER, 0, 0x4000000},  {IDC_ALK_ECN_ODD_OPEN, 1, 0x10},
    {IDC_ALK_ECN_ODD_COVER, 1, 0x20},    {IDC_ALK_EX_MIXED_OPEN, 1, 0x2000},    {IDC_ALK_EX_MIXED_COVER, 1, 0x4000},
    {IDC_ALK_ECN_MIXED_OPEN, 1, 0x8000}, {IDC_ALK_ECN_MIXED_COVER, 1, 0x10000}, {IDC_ALK_COVER_LOTS, 1, 0x1000000},
    {IDC_ALK_LOCATE, 0, 0x1000},         {IDC_ALK_LOCATE_MONITOR, 1, 0x40000000}, {IDC_ALK_LOAD_OPENING, 0, 0x40},
    {IDC_ALK_LOAD_FORWARD, 0, 0x800},    {IDC_ALK_LOAD_MAX_LOSS, 0, 0x400000},  {IDC_ALK_ALLOCATED, 0, 0x20000000},
    {IDC_ALK_DESK_PARENT, 2, 0x80000},   {IDC_ALK_ODD_LOT_RULE, 0, 0x200},      {IDC_ALK_SHORT_EXEMPT, 0, 0x2000},
};
// "Passive", "Passive with confirmation", "Strict", "Strict with splitting".
constexpr std::initializer_list<UINT> SaleRules = {3047, 7242, 7106, 7243};
} // namespace

IMPLEMENT_DYNAMIC(CAlRiskPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlRiskPage, CPropertyPage)
    ON_COMMAND(IDC_AL_SAVE_DEFAULTS, &CAlRiskPage::OnSaveDefaults)
    ON_COMMAND(IDC_AL_RESTORE_DEFAULTS, &CAlRiskPage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IDC_ALK_CXL_SHORTS, &CAlRiskPage::OnCancelShorts)
    ON_CONTROL(BN_CLICKED, IDC_ALK_CONVERT_ETB, &CAlRiskPage::OnConvertEtb)
    ON_UPDATE_COMMAND_UI(IDC_ALK_OPEN_ORDERS, &CAlRiskPage::OnUpdateNotMpid)
    ON_UPDATE_COMMAND_UI(IDC_ALK_SHORT_SALE, &CAlRiskPage::OnUpdateNotMpid)
    ON_UPDATE_COMMAND_UI(IDC_ALK_LONG_SALE, &CAlRiskPage::OnUpdateNotMpid)
    ON_UPDATE_COMMAND_UI(IDC_ALK_CXL_SHORTS, &CAlRiskPage::OnUpdateNotMpid)
    ON_UPDATE_COMMAND_UI(IDC_ALK_CXL_LONGS, &CAlRiskPage::OnUpdateNotMpid)
    ON_UPDATE_COMMAND_UI(IDC_ALK_CONVERT_ETB, &CAlRiskPage::OnUpdateNotMpid)
    ON_UPDATE_COMMAND_UI(IDC_ALK_ETB_ONLY, &CAlRiskPage::OnUpdateEtbOnly)
    ON_UPDATE_COMMAND_UI(IDC_ALK_MULTI_SELL_LONG, &CAlRiskPage::OnUpdateOpenOrderRules)
    ON_UPDATE_COMMAND_UI(IDC_ALK_PARTIAL_REJECTS, &CAlRiskPage::OnUpdateOpenOrderRules)
    ON_UPDATE_COMMAND_UI(IDC_ALK_CONVERTED_LOWER, &CAlRiskPage::OnUpdateOpenOrderRules)
    ON_UPDATE_COMMAND_UI(IDC_ALK_STOPPED_SELLS, &CAlRiskPage::OnUpdateStoppedSells)
    ON_UPDATE_COMMAND_UI(IDC_ALK_STOPPED_SHORTS, &CAlRiskPage::OnUpdateStoppedSells)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_ALK_EX_ODD_OPEN, IDC_ALK_ECN_MIXED_COVER, &CAlRiskPage::OnUpdateLots)
    ON_UPDATE_COMMAND_UI(IDC_ALK_COVER_LOTS, &CAlRiskPage::OnUpdateLots)
    ON_UPDATE_COMMAND_UI(IDC_ALK_WASH_STOPPED, &CAlRiskPage::OnUpdateWashStopped)
END_MESSAGE_MAP()

CAlRiskPage::CAlRiskPage(const CAcctItem* account) : CPropertyPage(IDD), Account(account) { Values.Load(account); }

BOOL CAlRiskPage::OnInitDialog()
{
    FillSheetCombo(*this, IDC_ALK_SHORT_SALE, ShortSaleCombo, SaleRules);
    FillSheetCombo(*this, IDC_ALK_LONG_SALE, LongSaleCombo, SaleRules);
    CPropertyPage::OnInitDialog();
    return TRUE;
}

void CAlRiskPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Boxes(pDX, Values, RiskBoxes);
    DDX_Check(pDX, IDC_ALK_HTB, Values.HardToBorrow);
    DDX_Check(pDX, IDC_ALK_CARRY_OVER, Values.CarryOver);
    DDX_CBIndex(pDX, IDC_ALK_SHORT_SALE, Values.ShortSale);
    DDX_CBIndex(pDX, IDC_ALK_LONG_SALE, Values.LongSale);
}

// ------------------------------------------------------------- click rules
void CAlRiskPage::OnCancelShorts()
{
    if (Checked(IDC_ALK_CXL_SHORTS))
        CheckDlgButton(IDC_ALK_CONVERT_ETB, BST_UNCHECKED);
}

void CAlRiskPage::OnConvertEtb()
{
    if (Checked(IDC_ALK_CONVERT_ETB))
        CheckDlgButton(IDC_ALK_CXL_SHORTS, BST_UNCHECKED);
}

// ------------------------------------------------------------ enable rules
void CAlRiskPage::OnUpdateNotMpid(CCmdUI* pCmdUI) { pCmdUI->Enable(!Checked(IDC_ALK_MPID)); }

void CAlRiskPage::OnUpdateEtbOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_ALK_MPID)); }

void CAlRiskPage::OnUpdateOpenOrderRules(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Checked(IDC_ALK_OPEN_ORDERS) && !Checked(IDC_ALK_MPID));
}

void CAlRiskPage::OnUpdateStoppedSells(CCmdUI* pCmdUI)
{
    const auto* shortSale = static_cast<CComboBox*>(GetDlgItem(IDC_ALK_SHORT_SALE));
    const int rule = shortSale != nullptr ? shortSale->GetCurSel() : -1;
    const bool enable = Checked(IDC_ALK_OPEN_ORDERS) && !Checked(IDC_ALK_MULTI_SELL_LONG) && !Checked(IDC_ALK_MPID)
                        && (rule == 2 || rule == 3);
    // Cleared while disabled.
    if (!enable)
        CheckDlgButton(static_cast<int>(pCmdUI->m_nID), BST_UNCHECKED);
    pCmdUI->Enable(enable);
}

void CAlRiskPage::OnUpdateLots(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IDC_ALK_ENFORCE_LOTS)); }

void CAlRiskPage::OnUpdateWashStopped(CCmdUI* pCmdUI) { pCmdUI->Enable(!Checked(IDC_ALK_WASH_LOCAL)); }

// ---------------------------------------------------------------- defaults
void CAlRiskPage::OnSaveDefaults()
{
    if (!UpdateData(TRUE))
        return;
    if (!WriteProfileValue(_T("AcctMaint"), _T("RiskDefaults"), Values.DefaultsText(), SheetDefaultsIni())) {
        ShowAppMessageBox(this, _T("Risk defaults could not be saved."), _T("Account List"), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowAppMessageBox(this, LoadResString(7479), LoadResString(194), MB_OK | MB_ICONINFORMATION);
}

void CAlRiskPage::OnRestoreDefaults()
{
    UpdateData(TRUE);
    TCHAR buffer[1024] = {};
    ReadProfileValue(_T("AcctMaint"), _T("RiskDefaults"), _T(""), buffer, 1024, SheetDefaultsIni());
    Values.ReadDefaults(buffer);
    UpdateData(FALSE);
}
