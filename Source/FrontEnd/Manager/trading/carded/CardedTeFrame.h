// CCardedTeFrame: the frame of the carded trade entry window (kind 138), a
// small fixed-size ticket in which a clerk keys in trades written on paper
// cards; each ticket goes to the connect server as a trade maintenance add.
//
// The frame holds the window's section ("CardedTe-%d"), its placement and
// bars, the replies (the symbol's quote, rejected trades), the keyboard,
// layouts and closing. The form is CCardedTeView.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/carded/CardedTeView.h"

class CGlobal;

class CCardedTeFrame : public CKindFrame {
    DECLARE_DYNCREATE(CCardedTeFrame)
public:
    static constexpr int Kind = 138;

    CCardedTeFrame();
    ~CCardedTeFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // --- The frame protocol
    // The opener's hook once the window is listed: OnFrameOpened.
    void RegisterForUpdates() override { OnFrameOpened(); }
    void OnReplyMsg(CBaseMsg* reply) override { OnServerReply(reply); }
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings).
    // The layout's close and save under window `number` (the kind frame's
    // SaveAndClose and SaveSettings).
    void CloseForLayout(int number) { SaveAndClose(number); }
    void SaveForLayout(int number) { SaveSettings(number); }
    void OnSettingsChanged(void*, LPARAM) override {}
    void RequestQuotes(CQuoteRplyMsg*) override {}
    void RefreshData() override { RequestQuotes(); }

    void OnFrameOpened();
    void OnServerReply(CBaseMsg* reply);
    // Asks the quote of the view's symbol again (no registration, no snap).
    void RequestQuotes();
    void ShowTradeRejected();

    CGlobal* Global() const { return m_global; }
    CCardedTeView* View() const { return m_pView; }

    CCardedTeView* m_pView = nullptr;
    bool ThirdBar = false;
    // How many rejections the window showed (tests read it).
    int RejectionsShown = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    // Both parts of the view's settings; a window closed by the user leaves
    // the first part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;

    CGlobal* m_global = nullptr;
    bool m_showMenu = true;
    // A ControlBars text was read: its flags apply.
    bool m_barsRead = false;
};

// Kind 138's classes into the window class table: the carded trade entry
// window replaces its stand-in. Called by the program before start-up.
void InstallCardedTeWindow();
