// The two log windows.
//
// CActLogFrame: the notification log (kind 143, one window, section
// "NotifLog-0", menu 252, mail pane 1). It registers the log, order, trade
// and basket types on every account and the basket updates on the trader
// id with "-S" (again at every login, rows kept), maps the pushed types onto
// the view's (113, 130, 144, 146 as 19; 131, 145, 147 as 20) and is handed
// the quote servers' 90001 notices and the notification mail by the
// application core. Its caption is set on the window itself: the prefixes,
// the trader id and " - Notification Log".
//
// COrderHistoryFrame: the history of one order or basket (kind 109, any
// number of windows, section "OrderHistory-0", menu 256, no menu bar by
// default). The opener hands it the order's and the basket's record ids
// and the instrument letter ("%d,%d,%c") before it subscribes; it registers
// the log type and the instrument's order and trade types (none while the
// order subscriptions are off) and asks the connect server for the day's
// log of the order or basket, whose reply replaces the rows.
#pragma once

#include "FrontEnd/Manager/market/UtilityFrame.h"
#include "FrontEnd/Manager/market/logs/LogListView.h"

class CActivityLogView;
class COrderHistoryView;

// The frame of both log windows: on stations that may see origins, the
// menu the window opens with and the one "&Menu Bar" loads again end their
// third pop-up with "Origin Columns".
class CLogFrame : public CUtilityFrame {
    DECLARE_DYNAMIC(CLogFrame)
public:
    explicit CLogFrame(const UtilityShape& shape);
    ~CLogFrame() override;

    void ToggleMenuBar() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

namespace logwindows {
constexpr int NotificationKind = 143, HistoryKind = 109;
constexpr UINT NotificationMenu = 252, HistoryMenu = 256;
constexpr UINT HistoryCommand = 32893;
// The pushed type the view reads a message as; 0: ignored.
int MappedType(int type, bool notifications);
// The order history's registered types by instrument letter.
std::vector<int> HistoryTypes(TCHAR instrument);
} // namespace logwindows

class CActLogFrame : public CLogFrame {
    DECLARE_DYNCREATE(CActLogFrame)
public:
    CActLogFrame();
    ~CActLogFrame() override;

    void SetWindowTitle(const CString& title) override;
    // A changed prefix composes the caption again from the title last given.
    void UpdateCaption() override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnLoggedIn() override;
    void RegisterLogTypes();

    CActivityLogView* View = nullptr;

protected:
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    // The view's keys (look, widths, sort) are written on every close.
    bool CloseSavesContent() const override { return true; }

private:
    CString CaptionTitle; // the text the caption was last given
};

class CActivityLogView : public CLogListView {
    DECLARE_DYNCREATE(CActivityLogView)
public:
    CActivityLogView();
    // A pushed message of the mapped type: at most one row.
    void OnLogMessage(CBaseMsg* msg, int type);
    void OpenHistory();

protected:
    void AttachToFrame() override;
    afx_msg void OnHistory();
    afx_msg void OnUpdateHistory(CCmdUI* pCmdUI);
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class COrderHistoryFrame : public CLogFrame {
    DECLARE_DYNCREATE(COrderHistoryFrame)
public:
    COrderHistoryFrame();
    ~COrderHistoryFrame() override;

    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RegisterHistoryTypes();
    void RequestLogList();

    int OrderRecordId = 0;
    int BasketRecordId = 0;
    TCHAR Instrument = 0;
    COrderHistoryView* View = nullptr;

protected:
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    // The view's keys (look, widths, sort) are written on every close.
    bool CloseSavesContent() const override { return true; }
};

class COrderHistoryView : public CLogListView {
    DECLARE_DYNCREATE(COrderHistoryView)
public:
    COrderHistoryView();
    void OnLogMessage(CBaseMsg* msg, int type);
    void OnLogListReply(const CLogListRplyMsg& reply);

protected:
    void AttachToFrame() override;
};

void InstallLogWindows();
