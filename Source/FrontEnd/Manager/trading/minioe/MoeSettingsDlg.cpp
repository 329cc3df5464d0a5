#include "FrontEnd/Manager/trading/minioe/MoeSettingsDlg.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

const CMoeSettingsDlg::Slot CMoeSettingsDlg::Slots[6] = {
    {&CMoeSettingsDlg::m_btSymBack, &CMoeSettingsDlg::m_clrSymBack, RGB(24, 24, 24)},
    {&CMoeSettingsDlg::m_btSymText, &CMoeSettingsDlg::m_clrSymText, RGB(230, 230, 230)},
    {&CMoeSettingsDlg::m_btAcctDestBack, &CMoeSettingsDlg::m_clrAcctDestBack, RGB(24, 24, 24)},
    {&CMoeSettingsDlg::m_btAcctDestText, &CMoeSettingsDlg::m_clrAcctDestText, RGB(230, 230, 230)},
    {&CMoeSettingsDlg::m_btQuotesBack, &CMoeSettingsDlg::m_clrQuotesBack, RGB(45, 45, 45)},
    {&CMoeSettingsDlg::m_btQuotesText, &CMoeSettingsDlg::m_clrQuotesText, RGB(230, 230, 230)},
};

BEGIN_MESSAGE_MAP(CMoeSettingsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_MOE_RESTORE, &CMoeSettingsDlg::OnRestoreDefaults)
END_MESSAGE_MAP()

CMoeSettingsDlg::CMoeSettingsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CMoeSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOE_SYM_BACK, m_btSymBack);
    DDX_Control(pDX, IDC_MOE_SYM_TEXT, m_btSymText);
    DDX_Control(pDX, IDC_MOE_ACCT_BACK, m_btAcctDestBack);
    DDX_Control(pDX, IDC_MOE_ACCT_TEXT, m_btAcctDestText);
    DDX_Control(pDX, IDC_MOE_QUOTES_BACK, m_btQuotesBack);
    DDX_Control(pDX, IDC_MOE_QUOTES_TEXT, m_btQuotesText);
    DDX_Check(pDX, IDC_MOE_COMMAS, m_nCommas);
}

BOOL CMoeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString defaultText = LoadResString(2600);
    for (const Slot& slot : Slots) {
        CColourButton& button = this->*slot.Button;
        button.SetColor(this->*slot.Colour);
        button.SetDefaultColor(slot.Default);
        button.SetDefaultText(defaultText);
    }
    return TRUE;
}

void CMoeSettingsDlg::OnRestoreDefaults()
{
    CheckDlgButton(IDC_MOE_COMMAS, BST_UNCHECKED);
    for (const Slot& slot : Slots)
        (this->*slot.Button).SetColor(slot.Default);
}

void CMoeSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    for (const Slot& slot : Slots)
        this->*slot.Colour = (this->*slot.Button).GetColor();
    EndDialog(IDOK);
}
