// The account sheet's "Routing" page (830): one row per firm destination
// and instrument, ticked where the account may route, with its routing
// code and held flags; the EXT give-up; defaults saved to and restored from
// the last-state file's section "AcctMaint". CChangeRoutingCodeDlg (839)
// edits one row's routing code.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/PropertySheet.h"

#include <memory>
#include <vector>

class CAlSheetHost;
class CPropDestListRplyMsg;
class CRoutingRplyMsg;

namespace qel::acctsheet {
// "<Bullet Routing Table>" as shown, "<BRT>" as sent.
extern const TCHAR* const BulletRoutingTable;
// A stored default "code,check,exec": false (skipped) for a value longer
// than 1,023 characters or one that does not hold a code and a number.
bool ParseRoutingDefault(const CString& value, CString& code, int& checked, CString& exec);
// The defaults key of a row: "%s,%s" of destination and instrument text,
// "ARCA=" keyed as "ARCA+".
CString RoutingDefaultKey(const CString& dest, const CString& instrumentText);
// Reads and deletes the retired key "ARCA" until it is gone (at most a few
// rounds, stopping when a delete fails) and writes "code,number" back when
// a value not beginning with "=" held one.
void CleanUpArcaKey(const CString& ini);
} // namespace qel::acctsheet

class CChangeRoutingCodeDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_AL_ROUTING_CODE;
    explicit CChangeRoutingCodeDlg(CWnd* parent);
    CString Destination, RoutingCode;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

class CAlRoutingPage : public CPropertyPage {
    DECLARE_DYNAMIC(CAlRoutingPage)
public:
    static constexpr UINT IDD = IDD_AL_ROUTING_PAGE;
    CAlRoutingPage(const CAcctItem* account, const CString& name, CAlSheetHost* host);
    ~CAlRoutingPage() override;

    const CAcctItem* Account;
    CString Name;
    CAlSheetHost* Host;
    qel::acctsheet::CAlRoutingValues Values;
    CListCtrl List;
    // The destinations of the last reply, with their codes (RealDest) and
    // flags.
    std::vector<std::unique_ptr<CPropDestItem>> Master;
    bool DestsLoaded = false, ReloadOnActivation = false, Busy = false;
    int SortColumn = 0;
    bool SortAscending = true;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnPropDestListReply(const CPropDestListRplyMsg& reply);
    void OnRoutingReply(const CRoutingRplyMsg& reply);
    // The import's part: the source's name, no routes, a reload when shown.
    void ImportFrom(const CString& name);

    afx_msg void OnEditCode();
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnHide();
    afx_msg void OnHeld();
    afx_msg void OnNotHeld();
    afx_msg void OnNone();
    void SortRows();
    void ClickColumn(int column);

protected:
    void RequestDestinations();
    void AddRow(const CPropDestItem& item, bool withCode, bool checked);
    void ShowAllRows();
    void ApplyHiding();
    void SetFlags(unsigned bits);
    void UpdateMaster(int row);
    CPropDestItem* RowData(int row) const;
    afx_msg void OnUpdateEdit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHeld(CCmdUI* pCmdUI);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
