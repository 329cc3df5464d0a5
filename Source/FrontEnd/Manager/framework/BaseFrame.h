// CBaseFrame: the base frame of every window, the main window included.
//
// It holds what the window services, the routing of messages and the
// broadcasts call: the window kind, the pushed-message and reply
// operations, the notifications every window may act on, and the flags of
// focus cycling, the focus window and symbol linking. A window's id in
// messages (its token) comes from the one window-token counter
// (Platform/Core/WindowToken.h), never from its address: it goes into the
// source thread id of the window's requests, and replies come back with it
// in their destination thread id.
//
// Every notification may close the frame from inside the call; callers
// walk a snapshot of tokens and look each frame up again.
#pragma once

#include "FrontEnd/Manager/framework/LinkColorDlg.h"
#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"
#include "Platform/Gui/FrameWnd.h"

#include <cstdint>
#include <functional>
#include <memory>

class CBaseMsg;
class CDataSocket;
class CQuoteInfo;
class CQuoteRplyMsg;
class CSpreadInfo;

class CBaseFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CBaseFrame)
public:
    explicit CBaseFrame(int kind = 0);
    ~CBaseFrame() override;

    int GetFrameId() const { return m_token; }

    // --- The frame protocol: what the application core, the main frame's
    // clock, the dispatchers and the openers call on every window, in this
    // order. The base bodies do nothing unless a comment says otherwise;
    // each kind overrides what it needs.
    // The document's title, then the caption composed from it.
    virtual void SetWindowTitle(const CString& title);
    // The window's first subscription, once an opener has listed it.
    virtual void RegisterForUpdates() {}
    // What the window's opener hands it (an account, a symbol and a text
    // of the kind's own), right before RegisterForUpdates.
    virtual void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) {}
    // A message pushed because the window registered for its object and
    // type; read during the call, neither kept nor deleted.
    virtual void OnUpdateMsg(CBaseMsg* msg, LPARAM record) {}
    // A reply addressed to the window by its id; read during the call.
    virtual void OnReplyMsg(CBaseMsg* reply) {}
    virtual void RefreshStatusBar() {}
    virtual void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) {}
    // Closes without saving (BaseFrameClose.cpp).
    virtual void CloseFrame();
    // Saves the window's state as window `number` of its kind, then closes;
    // a close asked for while it saves is ignored.
    virtual void SaveAndClose(int number);
    // Writes the window's section of the last-state file as window `number`
    // of its kind.
    virtual void SaveSettings(int number) {}
    virtual void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) {}
    virtual void OnSettingsChanged(void* pointer, LPARAM argument) {}
    virtual void RefreshData() {}
    virtual void OnLoginTimeout() {}
    // The refresh timer (timer 5), on the frames of the refresh list.
    virtual void OnBlinkTimer() {}
    // The 1-second tick classes this frame takes (TickMask bits 0x002 to
    // 0x200), in this order within one tick.
    virtual void OnTick1s() {}
    virtual void OnTick2s() {}
    virtual void OnTick5s() {}
    virtual void OnTick10s() {}
    virtual void OnTick15s() {}
    virtual void OnTick20s() {}
    virtual void OnTick30s() {}
    virtual void OnTick60s() {}
    virtual void OnTick300s() {}
    virtual void OnCoreNotice(int value) {}
    // A custom alert (general code 41) with its text.
    virtual void OnGeneralText41(const CString& text) {}
    virtual void OnAlertRegistration(int value) {}
    // A spread the window shows has a new value; null: the spread list was
    // edited or reloaded.
    virtual void OnSpreadsChanged(CSpreadInfo* spread) {}
    virtual void OnServerTimeDelta() {}
    virtual void OnTimeZoneOffset() {}
    // A page of today's order or trade list as the cache stored it.
    virtual void OnOrderListReply(CBaseMsg* reply) {}
    virtual void OnOrderListEnd(CBaseMsg* msg) {}
    virtual void OnTradeListReply(CBaseMsg* reply) {}
    virtual void OnTradeListEnd(CBaseMsg* msg) {}
    virtual void OnCacheRecalculated() {}
    virtual void OnOptionValuesRecalculated() {}
    virtual void OnPeerSettingsChanged() {}
    virtual void OnSpareHook() {}
    virtual void OnQuoteRegistration(CQuoteInfo* record) {}
    // Right after OnReplyMsg, with a quote reply that answered one of the
    // window's requests: where a window re-sends or ends its market-data
    // requests.
    virtual void RequestQuotes(CQuoteRplyMsg* reply) {}
    // The application core's name for it: called right after OnReplyMsg.
    void FollowUpQuoteReply(CQuoteRplyMsg* reply) { RequestQuotes(reply); }
    virtual void OnDestinationsChanged() {}
    virtual void OnInterestRates() {}
    virtual void OnMdxListReply(CBaseMsg* msg) {}
    virtual void OnEcnFiltersChanged(LPARAM argument) {}
    virtual void OnFeesChanged() {}
    virtual void OnBrokerCodesChanged() {}
    virtual void OnGeneralEvent9() {}
    virtual void OnGeneralEvent10() {}
    virtual void OnGeneralEvent13() {}
    virtual void OnRiskRebuild() {}
    virtual void OnAccountAliasChanged() {}
    virtual void OnItemInfo(LPARAM first, LPARAM second) {}
    virtual void OnRiskItemEvent(void* first, void* second, WORD value) {}
    // The application core's name for the risk item notification.
    void OnRiskItemChanged(void* first, void* second, WORD value) { OnRiskItemEvent(first, second, value); }
    virtual void OnMasterGroupsLoaded() {}
    virtual void OnCoreNotice2(LPARAM value, WORD code) {}
    virtual void OnQuoteRequestEvent() {}
    // The cache is about to free its spread member rows (and, at a login
    // reset, the positions): nothing may keep pointing to them.
    virtual void OnCacheRecordsFreeing() {}
    virtual void OnLogout() {}
    virtual void OnAccountReply() {}
    virtual void OnAccountsUpdated() {}
    virtual void OnLoggedIn() {}
    virtual void OnChartDataChanged(const CString& key) {}
    // The link colour (LinkGroup) was chosen in the link colour pop-up.
    virtual void OnLinkColorChanged() {}
    // The window's current symbol.
    virtual CString GetSymbol() const { return CString(); }
    // The text of the window's "&Open Windows" entry: its caption.
    virtual CString GetWindowListText();

    // --- Market data windows: the cache made new quote records while quotes
    // are switched off.
    virtual void OnQuoteRecordsAdded() {}

    // --- Window services on a frame (BaseFrame.cpp; the caption in
    // BaseFrameCaption.cpp)
    // Clears the focus-window flag and sets the icon again.
    virtual void ClearFocusWindow();
    void ClearLinkTarget() { LinkTarget = false; }
    // To the foreground, and the 500 ms highlight of timer 11 restarted.
    void BringToFrontFlash();
    // The same three under the names the window services call them by.
    void ClearFocusWindowFlag() { ClearFocusWindow(); }
    void ClearLinkTargetFlag() { ClearLinkTarget(); }
    void ActivateWithHighlight() { BringToFrontFlash(); }
    // Composes the window title from the document's title: the demo-system
    // and delayed-data prefixes and the title label, each only while it
    // holds, and never twice. Nothing without an active document.
    virtual void UpdateCaption();
    // `title` with the old prefixes in front of it removed and the prefixes
    // that hold put in front: 'DEMO SYSTEM - ', 'Market Data Delayed - ',
    // the label and ' - '.
    static CString ComposeTitle(CString title, const CString& label, bool delayed, bool demo);
    // The same with the prefixes in the other order: the label and ' - ',
    // 'Market Data Delayed - ', 'DEMO SYSTEM - '.
    static CString ComposeTitleLabelFirst(CString title, const CString& label, bool delayed, bool demo);

    // Called by every frame's destructor with the frame (the application
    // core drops it from its lists and tables there).
    static void SetRemoveHook(std::function<void(CBaseFrame*)> hook);

    static constexpr UINT_PTR HighlightTimer = 11;
    static constexpr UINT HighlightMs = 500;

    // The 1-second tick classes the frame takes.
    int TickMask = 0;
    int WindowKind = 0;
    bool TabStop = false;
    bool FocusWindow = false;
    int LinkGroup = 0;          // 0 or less: not linked
    bool LinkTarget = false;
    int WindowId = 0;           // the sequence number of its Window-menu entry
    int ChartGranularity = 0;
    int ChartInterval = 0;

    // --- Layouts and the open-window list (BaseFrameLayout.cpp) ---
    // Whether its caption has a maximise box (its entry then offers Restore,
    // Size and Maximize too).
    bool HasMaximizeBox() const;
    // Its section: the kind's prefix, a dash and the window number.
    CString SectionName;
    bool OpenedFromLayout = false;
    // --- Order-entry keys (the order-entry key filter calls them): the send
    // key loads a newly typed symbol or sends the order; before the arrow
    // keys step the price the frame may put its own price in, and answers
    // whether the price may be stepped.
    virtual void OnHotKeyPrepare() {}
    virtual bool OnHotKeyOrder() { return true; }

    // --- Window behaviour: link colour pop-up, snapping, caption decorations
    // (BaseFrameBehaviour.cpp; the geometry and the program's values are
    // FrameBehaviour.h's)
    // Topmost or not, at the window's place and size.
    void ApplyTopmost();
    // The small icon: the focus icon while the focus window, else the kind's.
    void UpdateIcon();
    // The link box, the snap highlight and the active borders, on a device
    // context of the whole window.
    void PaintCaptionDecorations(CDC* dc);
    // Snap edges of `rect` (the window's rectangle when null) against the
    // frames, the main window and the screen; with `apply` the window moves
    // (or, `sizing`, stretches) onto them. Nothing while a group move runs.
    void SnapCheck(bool sizing, bool apply, const RECT* rect = nullptr);
    // Outside a size drag the snap highlight goes with a new layout.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The pop-up, shown with its top left near the cursor (screen point).
    void ShowLinkColorDialogAt(CPoint cursor);
    CLinkColorDlg* LinkColorDialog() const { return m_linkColorDlg.get(); }

    bool Topmost = false;
    bool Active = false;
    bool LinkBoxShown = true;
    bool Sized = false, Sizing = false, Moving = false;
    // The caption marks: the edges a move snapped to (SnapRight, SnapLeft,
    // SnapBottom, SnapTop, bits 0 to 3), drawn as green strips along them.
    int SnapEdges = 0;
    CRect LinkBoxRect;             // window coordinates
    CRect WindowRect, ClientRect;  // screen coordinates, as last moved or sized

    // --- The frame's own state (BaseFrame.cpp)
    // The icon id of the frame's kind, 0 for a kind without one.
    int GetKindIconId() const;
    // The small and large icons of resource `iconId` in place of the kind's,
    // shown at once; the kind's stay when the module has no such icon.
    void ReplaceIcons(int iconId);
    // Records a requested width and height (both above 0) before the window
    // is made.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int IndicatorPane = -1;        // the status-bar pane of the mail indicator; -1: none
    // The indicator pane in the mail blink's phase: normal (its icon, no
    // text, grey) or alternate (its icon, "M", blue); the pane changes
    // and repaints only when its icon differs. True when it changed.
    bool UpdateIndicatorPane();
    int SymbolSource = 0;          // the id of the socket or frame of the last picked symbol
    bool ShowTitle = false, ShowMenu = false, ShowStatus = false;
    bool SaveOnClose = true;       // closing writes the window's section
    bool CloseBlocked = false;     // closing is ignored
    // The window number of its section ("Clock-3" is 3), 0 when it has none.
    int SectionNumber() const;
    int RequestedWidth = 0, RequestedHeight = 0;
    bool SizeRequested = false;
    int WidthAdjust = 0, HeightAdjust = 0;  // requested minus actual outer size
    // From one counter of the program: the key of the frame's entry in the
    // main window's window list.
    const int SequenceNumber;
    // Owned: the kind's icons, loaded when the window is made, and the focus
    // icon (318) shown while the frame is the focus window.
    HICON SmallIcon = nullptr, LargeIcon = nullptr, FocusIcon = nullptr;
    CQelStatusBar StatusBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Every frame's close: ignored while close blocked; the window's section
    // written while save on close (BaseFrameClose.cpp).
    afx_msg void OnClose();
    afx_msg void OnRestoreAll();
    afx_msg void OnMinimizeAll();
    afx_msg void OnTitleBar();
    afx_msg void OnUpdateTitleBar(CCmdUI* pCmdUI);
    afx_msg void OnSystemCommandId(UINT id);
    afx_msg void OnExit();
    afx_msg void OnTopmost();
    afx_msg void OnUpdateTopmost(CCmdUI* pCmdUI);
    afx_msg void OnLinkTarget();
    afx_msg void OnUpdateLinkTarget(CCmdUI* pCmdUI);
    afx_msg void OnFocusWindow();
    afx_msg void OnUpdateFocusWindow(CCmdUI* pCmdUI);
    afx_msg void OnTabbedWindow();
    afx_msg void OnUpdateTabbedWindow(CCmdUI* pCmdUI);
    afx_msg void OnUpdateIndicator(CCmdUI* pCmdUI);
    afx_msg void OnLinkColor();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnExitSizeMove();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool HasCaption() const;
    bool OnLinkBox(UINT hitTest, CPoint screen) const;
    void ShowLinkColorDialogAt(int left, int top, int moveUpBy);
    std::unique_ptr<CLinkColorDlg> m_linkColorDlg;
    // The small and large icons of the kind, from the resource module in use.
    void LoadKindIcons();

private:
    const int m_token;
};
