// CLocateFrame: the locate monitor (kind 150), one window at most. It
// holds CLocateView (the request bar over the list of the trader's locate
// orders), a status bar of four panes and the menu bar 841. It subscribes
// to the locate updates (type 113) of every cached account and hands them
// to the view once the view has loaded its rows from the cache; its
// section is always "LocateMonitor-0".
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/locate/LocateIds.h"

class CLocateView;

class CLocateFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CLocateFrame)
public:
    static constexpr LPCTSTR Section = _T("LocateMonitor-0");
    static constexpr int Kind = locate::Kind;

    CLocateFrame();
    ~CLocateFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetWindowTitle(const CString& title) override { CBaseFrame::SetWindowTitle(title); }
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg*) override {}
    void RefreshStatusBar() override;
    void CloseFrame() override;
    void SaveAndClose(int number) override;
    void SaveSettings(int number) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void OnTick2s() override;
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnAccountsUpdated() override;
    void OnLoggedIn() override;
    CString GetSymbol() const override;

    // "WindowPos" of the window's rectangle (with the hidden title's
    // compensation).
    void SaveWindowPos();
    // The subscription to type 113 for every account of the cache.
    void RegisterLocateUpdates();

    CLocateView* View = nullptr;
    bool RowsLoaded = false;
    bool FirstOfKind = true;
    bool Closing = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMenuBar();
    afx_msg void OnUpdateMenuBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysRestore(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMoveSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMinimize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMaximize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void SaveViewSettings(bool closing);
    bool m_place = false;
    CRect m_placeRect;
};

// Puts the window's classes into the kind-to-classes table.
void InstallLocateWindow();
