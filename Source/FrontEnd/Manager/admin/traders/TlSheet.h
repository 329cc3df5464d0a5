// The trader settings sheet (CTlSettingsSheet, a tree sheet), its page
// table (AddSettingsPages) and the pages of one run (CTlPages), each page in
// files of its own. The sheet's OK refuses an empty Firm or Firm2 while the
// Compliance page is in it.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlAcctPage.h"
#include "FrontEnd/Manager/admin/traders/TlBillingPages.h"
#include "FrontEnd/Manager/admin/traders/TlCommPage.h"
#include "FrontEnd/Manager/admin/traders/TlConnectionsPg.h"
#include "FrontEnd/Manager/admin/traders/TlExtQuotePages.h"
#include "FrontEnd/Manager/admin/traders/TlFilter.h"
#include "FrontEnd/Manager/admin/traders/TlMiscPage.h"
#include "FrontEnd/Manager/admin/traders/TlProfilePg.h"
#include "FrontEnd/Manager/admin/traders/TlQuotePage.h"
#include "FrontEnd/Manager/admin/traders/TlRoutingPage.h"
#include "FrontEnd/Manager/admin/traders/TlStationPage.h"
#include "FrontEnd/Manager/admin/traders/TlSuperPg.h"
#include "FrontEnd/Manager/admin/traders/TlTraineePg.h"
#include "FrontEnd/Manager/framework/controls/TreeSheet.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/PropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

class CStationItem;
class CStationMaintRqstMsg;
class CTraderListView;
class CLoginServerItem;

class CTlGeneralPage;

// Every page of one run of the sheet; the view points at it while the sheet
// is open.
struct CTlPages {
    CTlPages(CTraderListView* view, const CStationItem* record);
    ~CTlPages();
    std::unique_ptr<CTlGeneralPage> General;
    CTlMiscPage Permissions;
    CTlAcctPage Account;
    CTlStationPage Station;
    CTlCommPage Commission;
    CTlRoutingPage Routing;
    CTlQuotePage Quote;
    CTlExtQuotePg ExtQuote;
    CTlSuperPg Super;
    CTlConnectionsPg Connections;
    CTlBillingPg Billing;
    CTlCompPg Compliance;
    CTlTraineePg Trainee;
    CTlWebMobilePg WebMobile;
    CTlProfilePg Profile;
};

// The logged-in administrator's station, which decides the pages.
struct CTlOwnStation {
    TCHAR Type = 0;
    unsigned Features2 = 0, Features3 = 0;
    bool Billing = false; // the command line's Billing switch
    bool Named = false;   // the logged-in trader id is exactly "SUPER": every page
};
// The pages of the sheet in their order (1 General ... 15 Profile), as the
// own station gives them.
std::vector<int> SettingsPageOrder(const CTlOwnStation& own);
// The logged-in administrator's station (none logged in: all zero).
CTlOwnStation OwnStation();

class CTlSettingsSheet : public CTreeSheet {
public:
    CTlSettingsSheet(const CString& caption, CWnd* parent);
    CString Hint = _T("Please select a subcategory.");
    // The Compliance page's position; 0: the sheet holds none.
    int CompliancePage = 0;
    // Asked on OK before the sheet closes; false keeps it open (the check
    // has shown its message and put the focus where the entry is missing).
    std::function<bool()> CheckOk;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // While idle the active page's update handlers set its controls.
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The firms' check on OK: true when a firm is missing (the Compliance
    // page is shown with the focus on it).
    bool FirmMissing();
};

// Adds the pages of the own station to the sheet, in their order, and sets
// the compliance index just before the Compliance page.
void AddSettingsPages(CTlSettingsSheet& sheet, CTlPages& pages, const CTlOwnStation& own);
