// CLoginRejectDlg: why the connect server refused a login, or the warning
// that the trader's market-data agreements are incomplete; "Login" (IDOK)
// tries again or goes on, "Exit" (IDCANCEL) leaves. Everything it shows
// comes from the login reply.
#pragma once

#include "FrontEnd/Manager/framework/QelHyperLink.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class CLoginMsg;

class CLoginRejectDlg : public CDialog {
public:
    enum { IDD = IDD_LOGIN_REJECT };

    // The entitlement service's secure web addresses (settings), for the
    // standard product and for the Tamberlyn brand.
    static constexpr const wchar_t* StandardEntitlementUrl = L"https://entitlements.velmora.example/";
    static constexpr const wchar_t* BrandEntitlementUrl = L"https://entitlements.tamberlyn.example/";

    // The reply is borrowed and must outlive the dialog.
    explicit CLoginRejectDlg(CLoginMsg* reply, CWnd* pParent = nullptr);

    // The entitlement address shown; chosen by the brand at construction.
    CString EntitlementUrl;

    // Whether the reply holds the agreements warning (bit 0x400000 of
    // Features5 with EntitlementStatus 1).
    static bool IsAgreementWarning(const CLoginMsg& reply);
    // Whole days from now to the end of the day `ExpireDateKva` (YYYYMMDD),
    // never negative; 0 for an empty or malformed date.
    static int DaysLeft(const CStringA& expireDate, __time64_t now);

protected:
    BOOL OnInitDialog() override;

private:
    CFont m_boldFont;
    CQelHyperLink m_link;
    CLoginMsg* m_reply;
};
