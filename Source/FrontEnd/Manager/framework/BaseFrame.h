// CBaseFrame: the base frame of every trading window.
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

#include "Platform/Gui/FrameWnd.h"

#include <cstdint>
#include <functional>

class CBaseMsg;
class CDataSocket;
class CQuoteRplyMsg;

class CBaseFrame : public CFrameWnd {
public:
    explicit CBaseFrame(int kind = 0);
    ~CBaseFrame() override;

    int GetFrameId() const { return m_token; }

    // A message pushed because the window registered for its object and
    // type; read during the call, neither kept nor deleted.
    virtual void OnUpdateMsg(CBaseMsg* msg, LPARAM record) {}
    // A reply addressed to the window by its id; read during the call.
    virtual void OnReplyMsg(CBaseMsg* reply) {}
    virtual void FollowUpQuoteReply(CQuoteRplyMsg* reply) {}

    // --- Notifications (the base bodies do nothing) ------------------------
    virtual void RefreshStatusBar() {}
    virtual void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) {}
    virtual void CloseFrame() {}
    virtual void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) {}
    virtual void OnSettingsChanged(void* pointer, LPARAM argument) {}
    virtual void RefreshData() {}
    virtual void OnLoginTimeout() {}
    virtual void OnServerTimeDelta() {}
    virtual void OnTimeZoneOffset() {}
    virtual void OnOrderListReply(WORD value) {}
    virtual void OnOrderListEnd(CBaseMsg* msg) {}
    virtual void OnTradeListReply(WORD value) {}
    virtual void OnTradeListEnd(CBaseMsg* msg) {}
    virtual void OnCacheRecalculated() {}
    virtual void OnOptionValuesRecalculated() {}
    virtual void OnPeerSettingsChanged() {}
    virtual void OnDestinationsChanged() {}
    virtual void OnInterestRates() {}
    virtual void OnMdxListReply(CBaseMsg* msg) {}
    virtual void OnEcnFiltersChanged(LPARAM argument) {}
    virtual void OnFeesChanged() {}
    virtual void OnBrokerCodesChanged() {}
    virtual void OnGeneralEvent9() {}
    virtual void OnGeneralEvent10() {}
    virtual void OnGeneralEvent13() {}
    virtual void OnAccountAliasChanged() {}
    virtual void OnItemInfo(LPARAM first, LPARAM second) {}
    virtual void OnRiskItemChanged(void* first, void* second, WORD value) {}
    virtual void OnMasterGroupsLoaded() {}
    virtual void OnQuoteRequestEvent() {}
    virtual void OnLogout() {}
    virtual void OnAccountReply() {}
    virtual void OnAccountsUpdated() {}
    virtual void OnLoggedIn() {}
    virtual void OnChartDataChanged(LPARAM argument) {}

    // Clears the focus-window flag and sets the icon again.
    virtual void ClearFocusWindowFlag();
    void ClearLinkTargetFlag() { LinkTarget = false; }
    // To the foreground, and the 500 ms highlight of timer 11 restarted.
    void ActivateWithHighlight();
    virtual void UpdateCaption() {}

    // Called by every frame's destructor with the frame (the application
    // core drops it from its lists and tables there).
    static void SetRemoveHook(std::function<void(CBaseFrame*)> hook);

    static constexpr UINT_PTR HighlightTimer = 11;
    static constexpr UINT HighlightMs = 500;

    int WindowKind = 0;
    bool TabStop = false;
    bool FocusWindow = false;
    int LinkGroup = 0;          // 0 or less: not linked
    bool LinkTarget = false;
    int WindowId = 0;           // the sequence number of its Window-menu entry
    int ChartGranularity = 0;
    int ChartInterval = 0;

    // --- Frame protocol of the openers and layouts (BaseFrameLayout.cpp) ---
    // Writes the window's section of the last-state file as window `number`
    // of its kind.
    virtual void SaveSettings(int number) {}
    // SaveSettings, then CloseFrame.
    virtual void SaveAndClose(int number);
    // The text of the window's "&Open Windows" entry: its caption.
    virtual CString GetWindowListText();
    // The window's first subscription, once an opener has listed it.
    virtual void RegisterForUpdates() {}
    // Whether its caption has a maximise box (its entry then offers Restore,
    // Size and Maximize too).
    bool HasMaximizeBox() const;
    // Its section: the kind's prefix, a dash and the window number.
    CString SectionName;
    bool OpenedFromLayout = false;

private:
    const int m_token;
};
