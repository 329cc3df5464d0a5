#include "FrontEnd/Manager/core/app/login/LoginDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/QelTheme.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(LoginDialogs);

BEGIN_MESSAGE_MAP(CLoginDlg, CDialog)
    ON_COMMAND(IDC_LOGIN_OK, &CLoginDlg::OnLogin)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg() : CDialog(IDD, nullptr) {}

CLoginDlg::~CLoginDlg()
{
    SecureWipe(m_strPassword);
    if (m_hBanner != nullptr)
        DeleteObject(m_hBanner);
}

void CLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOGIN_BANNER, m_banner);
    DDX_Control(pDX, IDC_LOGIN_TRADER, m_traderEdit);
    DDX_Control(pDX, IDC_LOGIN_PASSWORD, m_passwordEdit);
    DDX_Text(pDX, IDC_LOGIN_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_LOGIN_TRADER, m_strTraderId);
    DDX_Control(pDX, IDC_LOGIN_RECOVERY, m_recoveryLink);
    DDX_Check(pDX, IDC_LOGIN_DISCONNECT, m_nDisconnectOthers);
    DDX_Control(pDX, IDC_LOGIN_DISCONNECT, m_disconnectCheck);
}

BOOL CLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CGlobal* global = CGlobal::Instance();
    const CString product = global != nullptr && !global->ProductTitle.IsEmpty() ? global->ProductTitle
                                                                                  : CString(_T("Velmora"));
    CString caption;
    caption.Format(LoadResString(IDS_LOGIN_CAPTION_FORMAT).GetString(), product.GetString());
    SetWindowText(caption);
    const HICON icon = LoadAppIcon();
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);

    m_hBanner = static_cast<HBITMAP>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(GetLoginBitmapId()), IMAGE_BITMAP, 0, 0, 0));
    if (m_hBanner != nullptr) {
        m_banner.SetBitmap(m_hBanner);
        // The control takes the size of its new picture.
        BITMAP info{};
        if (CBitmap::FromHandle(m_hBanner)->GetBitmap(&info) != 0)
            m_banner.SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    }

    m_traderEdit.SetReadOnly(FALSE);
    m_strTraderId.Trim();
    m_traderEdit.SetWindowText(m_strTraderId);

    const bool partner = product.Find(_T("Tamberlyn")) >= 0;
    if (global != nullptr)
        m_recoveryLink.SetURL(partner ? global->PartnerRecoveryUrl : global->RecoveryUrl);

    if (m_strTraderId.IsEmpty())
        m_traderEdit.SetFocus();
    else
        m_passwordEdit.SetFocus();
    return FALSE;
}

void CLoginDlg::OnLogin()
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = LoadResString(IDS_LOGIN_CAPTION);
    m_strTraderId.Trim();
    if (m_strTraderId.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IDS_TRADER_NEEDED), caption, MB_OK | MB_ICONWARNING);
        m_traderEdit.SetFocus();
        return;
    }
    m_strPassword.Trim();
    if (m_strPassword.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IDS_PASSWORD_NEEDED), caption, MB_OK | MB_ICONWARNING);
        m_passwordEdit.SetFocus();
        return;
    }
    EndDialog(IDOK);
}

HBRUSH CLoginDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return QelCtlColor(pDC, pWnd, nCtlColor);
}
