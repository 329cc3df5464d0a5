// CMailMsgFrame: the messenger (kind 108, one at a time, section
// "Messenger-0", menu 255): the recipient bar (243) above a splitter of the
// in-box (CMailInView) and the out-box (CMailOutView). It loads the stored
// mail page by page (250 a page) when it opens, appends the mail the
// connect server pushes, and sends new mail through the recipient bar.
//
// Mail pushed while the list loads is held and appended when the load
// ends, unless a loaded page held it (same sender, time and text). A list
// request that is not sent, or that the server rejects, ends the load, so
// that pushed mail is shown again. The window only shows who a mail is
// from and to: the server stamps the sender from the session and enforces
// the recipient kinds.
#pragma once

#include "FrontEnd/Manager/market/UtilityFrame.h"
#include "Platform/Gui/Splitter.h"

#include <memory>
#include <set>
#include <vector>

class CMailInView;
class CMailOutView;
class CMailRecipientDlgBar;
class CMailItem;
class CMailMsg;
class CMailListRplyMsg;

namespace mailwnd {
constexpr int Kind = 108;
constexpr UINT MenuId = 255, BarTemplate = 243, BarId = 501;
constexpr UINT SendCommand = 32787, ClearCommand = 32788, SettingsCommand = 32925;
constexpr int PageSize = 250, MaxText = 250;
constexpr COLORREF InBack = RGB(45, 45, 45), InText = RGB(88, 184, 254), OutBack = RGB(24, 24, 24),
                   OutText = RGB(230, 230, 230);
} // namespace mailwnd

// One mail as the in-box shows it.
struct CMailLineValues {
    CString Time, Sender, Station, Text;
    char StationType = 0;
};
// The in-box line of a mail: ">> " for others' mail, the time, " - ", the
// sender, " says ", the recipient and ":  ", the text and an empty line.
CString FormatMailLine(const CMailLineValues& mail, const CString& ownPid, bool newLine);

class CMailMsgFrame : public CUtilityFrame {
    DECLARE_DYNCREATE(CMailMsgFrame)
public:
    CMailMsgFrame();
    ~CMailMsgFrame() override;

    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SaveWindowPos() override;

    // From record 0 the in-box is emptied and loading starts.
    void RequestMailList(int recordId);
    // The recipient bar's checks, then the mail to the connect server.
    // False (with its box) when it was not sent; the text stays.
    bool SendMail();
    void ClearOutBox();
    // The section's keys (at the out-box's initial update).
    void LoadSettings();
    void ApplyColours();
    // "Settin&gs...": the dialog, then applied and every key written.
    void EditSettings();

    CMailInView* InBox = nullptr;
    CMailOutView* OutBox = nullptr;
    std::unique_ptr<CMailRecipientDlgBar> Bar;
    CSplitterWnd Splitter;
    bool Loading = false;
    bool EnterSends = false, ClearAfterSend = true, NewLine = false;
    COLORREF Colours[4] = {mailwnd::InBack, mailwnd::InText, mailwnd::OutBack, mailwnd::OutText};
    // The list requests sent (tests read it).
    int ListRequests = 0;

protected:
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    bool SingleStatusPane() const override { return true; }
    bool CreateKindBars() override;
    CWnd* HotKeyTarget() const override { return const_cast<CMailMsgFrame*>(this); }
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSend();
    afx_msg void OnClear();
    afx_msg void OnSettingsCommand();
    DECLARE_MESSAGE_MAP()

private:
    void AppendHeld();
    // Pushed during a load.
    std::vector<CMailLineValues> m_held;
    // Sender, time and text of the mail a load showed.
    std::set<CString> m_loaded;
};

void InstallMessengerWindow();
