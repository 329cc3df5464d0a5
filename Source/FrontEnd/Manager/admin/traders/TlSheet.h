// The trader settings sheet (CTlSettingsSheet, a tree sheet) and the
// pages the General page stands beside. The row filter CTlFilter passes
// every record until it gets its conditions. The permissions, super
// manager, trainee, quote, routing and station pages have files of their
// own; the pages still without controls hold the values they take from the
// edited record (none for Add) and give them back to the request unchanged.
// Compliance is a page of five firm boxes: the sheet's OK refuses an empty
// firm or second firm.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlMiscPage.h"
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

// The row filter: no conditions yet, every record passes.
class CTlFilter {
public:
    void SetView(CTraderListView* view) { m_view = view; }
    bool MatchesStation(const CStationItem&) const { return true; }
    bool HasConditions() const { return false; }
    bool HasCondition(int) const { return false; }
    // The header's filter commands: nothing to change without conditions.
    void OnCommand(unsigned) {}

private:
    CTraderListView* m_view = nullptr;
};

// The values of a page that the sheet does not show yet: taken from the
// record at construction, written to the request after OK.
class CTlValuePage {
public:
    virtual ~CTlValuePage() = default;
    const CStationItem* Record = nullptr;
};

class CTlExtQuotePg : public CTlValuePage {};
class CTlWebMobilePg : public CTlValuePage {};
class CTlProfilePg : public CTlValuePage {};
class CTlBillingPg : public CTlValuePage {};
class CTlAcctPage : public CTlValuePage {
public:
    bool NoAccounts = false;
    std::vector<CStringA> Accounts;
};
class CTlCommPage : public CTlValuePage {
public:
    bool NoCommissions = false;
    bool Loaded = false;
    std::vector<CString> Names;
};
class CTlConnectionsPg : public CTlValuePage {
public:
    bool NoServers = false;
};

// The compliance page: the five firms.
class CTlCompPg : public CPropertyPage {
public:
    explicit CTlCompPg(const CStationItem* record);
    CString Firm[5];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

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

class CTlSettingsSheet : public CTreeSheet {
public:
    CTlSettingsSheet(const CString& caption, CTraderListView* view);
    CString Hint = _T("Please select a subcategory.");
    // Set before the compliance page is added: its index.
    int CompliancePage = -1;
    // Asked on OK before the sheet closes; false keeps it open (the check
    // has shown its message and put the focus where the entry is missing).
    std::function<bool()> CheckOk;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // While idle the active page's update handlers set its controls.
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CTraderListView* m_view;
};
