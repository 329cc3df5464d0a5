// CAccountView: what the main frame asks of the account view that fills its
// client area. The view is a window of the windows layer (CDravonView); the
// main frame makes it through CMainFrame::AccountViewFactory and knows it
// only through this interface.
#pragma once

#include "Platform/Core/String.h"

class CAcctMaintRqstMsg;
class CItemInfo;
class CDataSocket;
class CPositionRplyMsg;
class CPositionRqstMsg;
class CMgrGeneralPg;
class CMgrHilitePg;
class CWnd;

class CAccountView {
public:
    virtual ~CAccountView() = default;
    // Timer 9, after the cache's recalculation: the rows, the entry count
    // and the totals of the status bar.
    virtual void RefreshAll() = 0;
    // Timer 10: sorts again by the sort column while that column is shown.
    virtual void ResortIfVisible() = 0;
    // Closing: the row filter's unsaved changes (without a Cancel choice),
    // then the view's own state into the last-state file.
    virtual void PromptSaveFilter() = 0;
    virtual void SaveState() = 0;
    // Ahead of the rebuild from an account reply: no row keeps its record.
    virtual void DetachRows() = 0;
    // An account maintenance message, after the handler applied it to the
    // account map: 'A' gives the account its one risk item and its row, 'D'
    // deletes the row, then has the cache delete the risk item.
    virtual void OnAccountMaint(const CAcctMaintRqstMsg& update) = 0;
    // A position reply batch: its records of instruments 'E', 'F', 'O' and
    // 'X' go into the cache, the others are counted and reported; after the
    // last batch (`last`) the list is built and sorted.
    virtual void LoadPositionRecords(const CPositionRplyMsg& reply, bool last) = 0;
    // The cache filed a new position under the risk item: under ActiveOnly
    // its first one brings the account's row.
    virtual void OnFirstPosition(CItemInfo& item) = 0;
    // A new account list begins: no row remains.
    virtual void ClearList() = 0;
    // A proved local client's position request for the logged-in trader:
    // every position into a private file, answered on the client's socket
    // with a reply of reason File that names it (no name when there is no
    // position or no file could be made).
    virtual void SendPositionSnapshot(const CPositionRqstMsg& request, CDataSocket& socket) = 0;
    virtual int GetSelectedCount() const = 0;
    // The account of the one selected row; empty unless exactly one is.
    virtual CString GetSelectedAccount() const = 0;
    // Keys ShowTool (default 0) and ShowStatus (default 1) of section
    // "Dravon": the main frame's tool bar and status bar shown or hidden.
    virtual void ApplyBarVisibility() = 0;
    // The settings sheet's Manager and Highlighting pages: filled from the
    // view before the sheet opens, taken back (applied and saved) after OK.
    virtual void FillSettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) = 0;
    virtual void ApplySettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) = 0;
};
