// CLoeFrame: the frame of the list order entry window (kind 136), a small
// ticket holding a list of prepared orders, one grid row per symbol, sent
// together with one side.
//
// The frame ties the window to the rest of the program: its section
// ("Loe-%d"), its placement and bars, the subscriptions (the order updates
// of every account of the trader and the exchange alerts), the pushed
// updates and replies, the keyboard, layouts and closing. The form and the
// grid are CLoeView.
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/listoe/LoeView.h"

class CAckMsg;
class CGlobal;
class COrderMsg;
class COrderUpdateMsg;

class CLoeFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CLoeFrame)
public:
    static constexpr int Kind = 136;
    static constexpr int DefaultWidth = 282, DefaultHeight = 402;

    CLoeFrame();
    ~CLoeFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The frame protocol
    // The opener's side text; the symbols come with the opener's list.
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    // The window's subscriptions (once).
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override {}
    void SaveAndClose(int number) override { CloseForLayout(number); }
    void SaveSettings(int number) override { SaveForLayout(number); }
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnDestinationsChanged() override;

    void OpenWithList(const CString& side, const CStringList* symbols);
    void CloseForLayout(int number);
    void SaveForLayout(int number);
    void SaveWindowPos();
    bool HandleArrowKey(const MSG* msg, CLoeView* view);
    void OnOrderReply(const COrderMsg* order);
    void OnAckReply(const CAckMsg* ack);
    void OnOrderUpdate(const COrderUpdateMsg* update);
    void OnStationConfig();
    // Menu 343 attached or taken away.
    void ToggleMenuBar();

    CGlobal* Global() const { return m_global; }
    CLoeView* View() const { return m_pView; }

    CLoeView* m_pView = nullptr;
    bool FirstOfKind = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnMenuBar();
    afx_msg void OnUpdateMenuBar(CCmdUI* pCmdUI);
    afx_msg void OnCommand32932() {}
    afx_msg void OnUpdate32932(CCmdUI*) {}
    afx_msg void OnUpdateSysRestore(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMove(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMinimize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMaximize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool IsTemplateSection() const { return SectionName.Find(_T("-0")) >= 0; }
    CGlobal* m_global = nullptr;
    bool m_showMenu = true;
    bool m_registered = false;
};

// Kind 136's classes into the window class table: the list order entry
// window replaces its stand-in. Called by the program before start-up.
void InstallListOeWindow();
