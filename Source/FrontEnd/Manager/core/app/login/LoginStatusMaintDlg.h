// CLoginStatusMaintDlg: the login status of the stations the connect server
// reports, one row per station, with the shutdown and reconnect commands
// for selected stations. It asks for the station list page by page; the
// station list reply handler gives it each page (OnStationListReply). Rows
// can be sorted by any column, copied and dragged out as text.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/QelListCtrl.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CBaseMsg;
class CMenu;
class COleDataSource;
class CStationItem;
class CStationListRplyMsg;

class CLoginStatusMaintDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = IDD_LOGIN_STATUS_MAINT };
    enum { ColumnCount = 13 };

    explicit CLoginStatusMaintDlg(CWnd* pParent = nullptr);
    ~CLoginStatusMaintDlg() override;

    // One page of the station list; the message stays the caller's.
    void OnStationListReply(CStationListRplyMsg* reply);
    // The dispatcher's station list replies without an account, while the
    // main frame points to this dialog.
    void TakeReply(CBaseMsg& reply) override;

    // The data source of the last drag, for the main window to release after
    // the dialog ended (null: none).
    COleDataSource* DragDataSource() const { return m_dragSource; }
    void ReleaseDragDataSource();

    int LoggedInCount() const { return m_loggedIn; }
    CQelListCtrl& StationList() { return m_list; }

    // The selected rows' cells in display order, tab-separated, rows joined
    // by CR LF.
    CString CopySelectedRows();
    // Sends shutdown (true) or reconnect (false) to the selected stations
    // after the user confirmed.
    void SendStationCommand(bool shutdown);
    void RefreshStations();
    // A click on the column's header.
    void SortByColumn(int column);

    static int CALLBACK CompareStationRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    // Where the requests and commands go; unset: the connect server through
    // the global object, and only while its socket exists.
    std::function<void(CBaseMsg& msg)> SendOverride;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnShutdown();
    afx_msg void OnReconnect();
    afx_msg void OnRefresh();
    afx_msg void OnCopy();
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void InitStationColumns();
    void RequestStationList(const CStringA& lastStation);
    void ClearStations();
    void SortStations();
    void ShowCounts();
    // Sends to the connect server; false when there is no connection.
    bool SendToServer(CBaseMsg& msg, DWORD sourceThread);

    CQelListCtrl m_list;
    int m_loggedIn = 0;
    int m_prevWidth = 0;
    int m_prevHeight = 0;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    CFont m_boldFont;
    // Every copy made (the rows' item data point into it) and the latest
    // copy per station name.
    std::vector<std::unique_ptr<CStationItem>> m_copies;
    std::unordered_map<std::wstring, CStationItem*> m_stations;
    COleDataSource* m_dragSource = nullptr;
    // The last page's request, so that a page that ends where it started does
    // not ask for itself forever.
    CStringA m_lastRequested;
};
