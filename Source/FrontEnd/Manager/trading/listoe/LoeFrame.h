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

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/listoe/LoeView.h"

class CAckMsg;
class CGlobal;
class COrderMsg;
class COrderUpdateMsg;

class CLoeFrame : public CKindFrame {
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
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override { OnServerUpdate(msg, record); }
    void OnReplyMsg(CBaseMsg* reply) override { OnServerReply(reply); }
    void RefreshStatusBar() override {}
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings).
    // The layout's close and save under window `number` (the kind frame's
    // SaveAndClose and SaveSettings).
    void CloseForLayout(int number) { SaveAndClose(number); }
    void SaveForLayout(int number) { SaveSettings(number); }
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnDestinationsChanged() override;

    void OnServerUpdate(CBaseMsg* msg, LPARAM record);
    void OnServerReply(CBaseMsg* reply);
    void OpenWithList(const CString& side, const CStringList* symbols);
    bool HandleArrowKey(const MSG* msg, CLoeView* view);
    void OnOrderReply(const COrderMsg* order);
    void OnAckReply(const CAckMsg* ack);
    void OnOrderUpdate(const COrderUpdateMsg* update);
    void OnStationConfig();

    CGlobal* Global() const { return m_global; }
    CLoeView* View() const { return m_pView; }

    CLoeView* m_pView = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnCommand32932() {}
    afx_msg void OnUpdate32932(CCmdUI*) {}
    DECLARE_MESSAGE_MAP()

private:
    // Both parts of the view's settings; a window closed by the user leaves
    // the first part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CGlobal* m_global = nullptr;
    bool m_registered = false;
};

// Kind 136's classes into the window class table: the list order entry
// window replaces its stand-in. Called by the program before start-up.
void InstallListOeWindow();
