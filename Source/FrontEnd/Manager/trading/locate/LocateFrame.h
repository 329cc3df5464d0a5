// CLocateFrame: the locate monitor (kind 150), one window at most. It
// holds CLocateView (the request bar over the list of the trader's locate
// orders), a status bar of four panes and the menu bar 841. It subscribes
// to the locate updates (type 113) of every cached account and hands them
// to the view once the view has loaded its rows from the cache; its
// section is always "LocateMonitor-0".
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/locate/LocateIds.h"

class CLocateView;

class CLocateFrame : public CKindFrame {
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
    // SaveAndClose, SaveSettings and CloseFrame are the kind frame's: the
    // one section, whatever the layout's number, by WriteSettings.
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void OnTick2s() override;
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnAccountsUpdated() override;
    void OnLoggedIn() override;
    CString GetSymbol() const override;

    // The subscription to type 113 for every account of the cache.
    void RegisterLocateUpdates();

    CLocateView* View = nullptr;
    bool RowsLoaded = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    // The view's settings; its filter asked about as on a close or not.
    void WriteSettings(bool closing) override;
};

// Puts the window's classes into the kind-to-classes table.
void InstallLocateWindow();
