// The account sheet: a tree sheet whose twelve pages together edit one
// account; on OK one account maintenance request (type 61) is built from
// the pages and sent to the connect server.
//
// The Account List owns the runs: it holds a CAlSheetHost (the sheet slots:
// a pointer to each page while a sheet runs, the rebuilding and import
// flags) and calls the entry points below from its commands:
//   Add (33955, OnAddAccount)       RunAccountSheet(host, nullptr)
//   Edit (33956, OnEditAccount)     RunAccountSheet(host, &account), also on
//                                   a double click
//   Delete (33957, OnDeleteAccount) DeleteAccount(host, account)
// After OK, RunAccountSheet hands the pages' records to SendAcctMaintRequest.
// and hands its frame's replies of types 51, 62 and 95 to RouteSheetReply.
// Each entry point repeats its command's rights test. The rights are only
// the client's enabling: the connect server must authorise each change by
// the session's rights.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/framework/controls/TreeSheet.h"

class CAcctItem;
class CBaseFrame;
class CBaseMsg;
class CFamilyContext;
class CAlAcctPage;
class CAlFeesPg;
class CAlRiskPage;
class CAlRisk2Page;
class CAlRisk3Pg;
class CAlSymbolPg;
class CAlOptionsRiskPg;
class CAlFuturesRiskPg;
class CAlContractPg;
class CAlRoutingPage;
class CAlCompliancePg;
class CAlTraineePg;

// The Account List view's sheet slots. The pointers are set just before a
// sheet runs and cleared right after it closes.
struct CAlSheetSlots {
    CAlAcctPage* General = nullptr;
    CAlFeesPg* Fees = nullptr;
    CAlRiskPage* Risk = nullptr;
    CAlRisk2Page* Risk2 = nullptr;
    CAlRisk3Pg* Risk3 = nullptr;
    CAlSymbolPg* Symbol = nullptr;
    CAlOptionsRiskPg* OptionsRisk = nullptr;
    CAlFuturesRiskPg* FuturesRisk = nullptr;
    CAlContractPg* Contract = nullptr;
    CAlRoutingPage* Routing = nullptr;
    CAlCompliancePg* Compliance = nullptr;
    CAlTraineePg* Trainee = nullptr;
    bool Rebuilding = false;
    bool Importing = false;
    bool Open() const { return General != nullptr; }
};

// What the Account List gives the sheet: the sheets' parent, its frame
// (whose id the requests carry so that the replies come back to it), the
// commission schedule names of its commission list reply, and the slots.
class CAlSheetHost {
public:
    virtual ~CAlSheetHost() = default;
    virtual CWnd* SheetParent() = 0;
    virtual const CBaseFrame* ReplyFrame() const = 0;
    virtual std::vector<CString> CommissionSchedules() const { return {}; }
    CAlSheetSlots Slots;
};

// The station's rights to the three commands.
bool CanAddAccount(const CFamilyContext& global);
bool CanEditAccount(const CFamilyContext& global);
bool CanDeleteAccount(const CFamilyContext& global);

class CAlAcctSheet : public CTreeSheet {
    DECLARE_DYNAMIC(CAlAcctSheet)
public:
    CAlAcctSheet(LPCTSTR caption, CWnd* parent, bool addMode, CAlSheetHost& host);

    bool AddMode;
    char Instrument = 'E';
    CAlSheetHost& Host;

    // Removes the pages from the last one down to `first` and adds those
    // the station may see for the sheet's instrument.
    void SetSheetPages(int first);
    // OK's own checks, before the sheet closes: the duplicate back-office
    // account question (add mode), then the account-exists and loss-unit
    // checks. False keeps the sheet open.
    bool CheckOk();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The twelve pages of one run, created in order and destroyed in reverse.
struct CAlSheetPages;

// Add (no account) or Edit: runs the sheet and, on OK, sends the request.
void RunAccountSheet(CAlSheetHost& host, const CAcctItem* account);
// Asks, then sends the deletion request.
void DeleteAccount(CAlSheetHost& host, const CAcctItem& account);
// After OK: `request` (its Action, and for Edit the old name and the stored
// flag words, already set) filled from the pages' records and sent to the
// connect server for the host's window; false when nothing was sent.
bool SendAcctMaintRequest(CAlSheetHost& host, CAcctMaintRqstMsg& request, const qel::acctsheet::CAlSheetValues& values);
// A reply of type 51 or 95 for the open sheet: to the import while it runs,
// else to the routing page; false (dropped) when no sheet is open. A reply
// of type 62 (the account maintenance reply) shows "Account maintenance
// failed." with its reject reasons, and nothing without them.
bool RouteSheetReply(CAlSheetHost& host, CBaseMsg& reply);

// Every page's account record (the import's source).
void SetSheetAccount(const CAlSheetSlots& slots, const CAcctItem* account);
// The records of the pages in the slots (null where a slot is empty).
qel::acctsheet::CAlSheetValues ValuesOf(const CAlSheetSlots& slots);
// Stamps and sends a request the sheet builds: MsgVersion 502, the Text,
// the socket's source, the origin and the frame's id. False, nothing sent,
// without a connect-server socket.
bool SendAccountRequest(CFamilyContext& global, CAcctMaintRqstMsg& msg, const CBaseFrame* frame);
// The socket's source and the frame's id on a routing or destination list
// request; false without a connect-server socket.
bool StampSheetRequest(CFamilyContext& global, CBaseMsg& msg, const CBaseFrame* frame);
