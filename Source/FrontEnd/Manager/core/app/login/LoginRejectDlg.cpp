#include "FrontEnd/Manager/core/app/login/LoginRejectDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"

QEL_USE_RESOURCES(ConnectionDialogs);

namespace {

// Features5: the market-data agreements warning is enabled.
constexpr int AgreementWarningFeature = 0x400000;
// The main window's login time-out.
constexpr UINT_PTR LoginTimer = 1;

} // namespace

CLoginRejectDlg::CLoginRejectDlg(CLoginMsg* reply, CWnd* pParent) : CDialog(IDD, pParent), m_reply(reply)
{
    const CGlobal* global = CGlobal::Instance();
    // The brand flag is set at start-up from the product title.
    EntitlementUrl = global != nullptr && global->Tamberlyn ? BrandEntitlementUrl : StandardEntitlementUrl;
}

bool CLoginRejectDlg::IsAgreementWarning(const CLoginMsg& reply)
{
    return (reply.Features5 & AgreementWarningFeature) != 0 && reply.EntitlementStatus == 1;
}

int CLoginRejectDlg::DaysLeft(const CStringA& expireDate, __time64_t now)
{
    // The agreements run to the last second of their expiry day.
    const CStringA end = expireDate + "235959";
    const __time64_t expiry = DateTimeStringToTime(end);
    if (expiry == 0)
        return 0;
    const __int64 days = (expiry - now) / 86400;
    return days < 0 ? 0 : static_cast<int>(days);
}

BOOL CLoginRejectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_link.m_hWnd == nullptr)
        m_link.SubclassDlgItem(IDC_REJECT_LINK, this);

    CGlobal* global = CGlobal::Instance();
    // The login must not time out while the user reads this.
    if (global != nullptr && global->MainWindow() != nullptr)
        ::KillTimer(global->MainWindow(), LoginTimer);

    static const CLoginMsg empty;
    const CLoginMsg& reply = m_reply != nullptr ? *m_reply : empty;
    const bool warning = IsAgreementWarning(reply);
    const bool entitlement = reply.IsRejectReason(MsgRejectReasons::EntitlementStatus);

    if (CWnd* text = GetDlgItem(IDC_REJECT_TEXT); text != nullptr) {
        LOGFONT lf{};
        if (CFont* font = text->GetFont(); font != nullptr && font->GetLogFont(&lf)) {
            lf.lfWeight = FW_BOLD;
            if (m_boldFont.CreateFontIndirect(&lf)) {
                CWnd* target = entitlement || warning ? GetDlgItem(IDC_REJECT_HEADING) : text;
                if (target != nullptr)
                    target->SetFont(&m_boldFont);
            }
        }
    }

    CString reason = qel::AnsiToWide(reply.Text1);
    if (reason.IsEmpty()) {
        if (reply.IsRejectReason(MsgRejectReasons::DupeLogin)) {
            reason = LoadResString(IDS_DUPE_LOGIN);
        } else if (entitlement) {
            SetDlgItemText(IDC_REJECT_HEADING, _T("WARNING: ACTION REQUIRED"));
            reason = _T("You must complete market data agreements to log in to the system.");
        } else if (warning) {
            SetWindowText(_T("Login Warning"));
            SetDlgItemText(IDC_REJECT_HEADING, _T("WARNING: ACTION REQUIRED"));
            const __time64_t now = global != nullptr ? global->Now() : _time64(nullptr);
            const int days = DaysLeft(reply.ExpireDateKva, now);
            reason.Format(_T("Please complete market data agreements or your login will expire in %d %s."), days,
                days == 1 ? _T("day") : _T("days"));
        } else if (reply.IsRejectReason(MsgRejectReasons::UnknownPid)) {
            reason = LoadResString(IDS_UNKNOWN_TRADER);
        } else if (reply.IsRejectReason(MsgRejectReasons::InvalidPassword)) {
            reason = LoadResString(IDS_INVALID_PASSWORD_REASON);
        } else if (reply.IsRejectReason(MsgRejectReasons::AccessDenied)) {
            reason = LoadResString(IDS_ACCESS_DENIED);
        } else if (reply.IsRejectReason(MsgRejectReasons::Version)) {
            reason = LoadResString(IDS_VERSION_REASON);
        } else {
            reason = LoadResString(IDS_UNKNOWN_REASON);
        }
    }
    SetDlgItemText(IDC_REJECT_TEXT, reason);

    // The link shows its address; a click opens it only when it is https.
    auto showLink = [&](LPCTSTR advice, const CString& url, bool loginAllowed) {
        SetDlgItemText(IDC_REJECT_ADVICE, advice);
        m_link.ShowWindow(SW_SHOW);
        m_link.SetWindowText(_T(""));
        m_link.UpdateWindow();
        m_link.SetWindowText(url);
        m_link.PositionWindow();
        m_link.SetURL(url);
        for (UINT id : {IDC_REJECT_OPTION1, IDC_REJECT_OPTION2})
            if (CWnd* option = GetDlgItem(id); option != nullptr)
                option->ShowWindow(SW_HIDE);
        if (!loginAllowed)
            if (CWnd* login = GetDlgItem(IDOK); login != nullptr)
                login->EnableWindow(FALSE);
    };
    if (reply.IsRejectReason(MsgRejectReasons::MinVersion))
        showLink(_T("Please download the latest version from:"), qel::AnsiToWide(reply.DownloadUrl64), false);
    else if (entitlement)
        showLink(_T("Please log in to the Entitlement Manager to complete agreements at:"), EntitlementUrl, false);
    else if (warning)
        showLink(_T("Please log in to the Entitlement Manager to complete agreements at:"), EntitlementUrl, true);
    else if (reply.IsRejectReason(MsgRejectReasons::MaxFailedLogins))
        SetDlgItemText(IDC_REJECT_ADVICE, LoadResString(IDS_CONTACT_MANAGER));

    SendDlgItemMessage(IDC_REJECT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_WARNING)), 0);
    return TRUE;
}
