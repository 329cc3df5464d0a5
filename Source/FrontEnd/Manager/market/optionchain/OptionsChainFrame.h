// The option chain window (kind 139, template 410): the frame owns the
// window's underlying as far as subscriptions go. It subscribes and releases
// the underlying, asks for its option chain, routes pushed quotes and
// replies to the chain view, drives the chain build on timer 20 and the
// repaints on the refresh timer, and saves its section "OptionsChain-%d".
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/Splitter.h"

class CGlobal;
class COptionsChainView;
class COcSpreadView;

class COptionsChainFrame : public CKindFrame {
    DECLARE_DYNCREATE(COptionsChainFrame)
public:
    static constexpr int Kind = 139;
    static constexpr UINT_PTR BuildTimer = 20;
    static constexpr UINT BuildPeriodMs = 100;
    // Station flags bit: the window sends no release requests.
    static constexpr unsigned NoReleaseFlag = 0x20000;
    // The station's option flags (0x8000 complex options, 0x10000 covered
    // calls only, 0x20000 no releases): the third feature word of the
    // station configuration.
    static unsigned StationFlags();

    COptionsChainFrame();
    ~COptionsChainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The frame protocol
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    // The layout's save (the kind frame's) once the chain view exists.
    void SaveSettings(int number) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnTick1s() override;
    void OnCacheRecalculated() override;
    void OnOptionValuesRecalculated() override;
    void RequestQuotes(CQuoteRplyMsg* reply) override;
    void OnAccountReply() override;
    CString GetSymbol() const override;

    // --- Own operations
    void SetSymbol(CString symbol, bool force, bool link);
    void SetUnderlying(CString symbol, bool on);
    void RequestChain(CString symbol, bool on);
    void RestoreSymbol();
    void RegisterMessages();
    void UpdateTitle();
    // "WindowPos" and the panes' sizes into the section and the template.
    void SaveWindowPlacement();
    void SaveWindowPos() override { SaveWindowPlacement(); }

    // --- For the view
    COptionsChainView* ChainView() const;
    COcSpreadView* SpreadView() const { return m_spreadView; }
    // Opens the spread pane when it is closed.
    void ShowSpreadPane();
    // The spread pane's button: hides a shown pane, shows a hidden one.
    void ToggleSpreadPane();
    // The tab menu's "Remove" and "Remove All".
    void OnRemoveTab();
    void OnRemoveAllTabs();
    bool IsSpreadPaneVisible() const;
    // A pop-up of the window's menus for one of its views: the view becomes
    // the active one, so the frame hands it the commands.
    void ShowViewMenu(CView* view, UINT menuId, CPoint screen);
    // The window menu of the chain's heading row: "Expand All" and
    // "Collapse All" first when the description column was clicked, then
    // the window menu's Actions and View, System, Exit and Exit All.
    void ShowWindowMenu(CView* view, CPoint screen, bool onDescription);
    CSplitterWnd& Splitter() { return m_splitter; }
    CQuoteRqstMsg& OwnRequest() { return m_ownRequest; }
    void StartBuildTimer();
    void StopBuildTimer();
    bool BuildTimerRunning() const { return m_buildTimer; }
    // A subscribing request sent at once, with the frame as its source.
    void SendQuoteRequest(CQuoteRqstMsg& request);
    // A releasing request; not sent while the station forbids releases.
    void SendReleaseRequest(CQuoteRqstMsg& request);
    bool ReleasesSuppressed() const;
    // Whether the spread pane watches the symbol as a leg.
    bool IsLegSymbol(const CString& symbol) const;

    bool ReplySeen = false;
    bool UpdatePending = false;
    bool QuotesArrived = false;
    bool ShowThird = false;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The chain's settings (both parts); the layout's close and the
    // user's close (into the template section) are the kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR id);
    // The base frame's handling, then the chain grid repainted.
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()

private:
    void ShowMenuBar(bool show);
    CGlobal* m_global = nullptr;
    CQuoteRqstMsg m_ownRequest;
    CSplitterWnd m_splitter;
    COptionsChainView* m_chainView = nullptr;
    COcSpreadView* m_spreadView = nullptr;
    bool m_buildTimer = false;
};

// Puts the window's classes into the kind-to-classes table.
void InstallOptionsChainWindow();
