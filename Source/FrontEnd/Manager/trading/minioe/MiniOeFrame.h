// CMiniOeFrame: the frame of the mini order entry window (kind 124), a
// small ticket for one symbol that may go without caption and menu.
//
// The frame ties the window to the rest of the program: its section
// ("MiniOe-%d"), its placement and bars, the subscriptions (the position
// messages of every account of the trader, the level 1 quote of the shown
// symbol), the pushed updates and replies, the position of the shown
// account and symbol, the caption, symbol links, layouts and closing. The
// form is CMiniOeView.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeView.h"

class CGlobal;
class CPositionMsg;

class CMiniOeFrame : public CKindFrame {
    DECLARE_DYNCREATE(CMiniOeFrame)
public:
    static constexpr int Kind = 124;
    static constexpr UINT_PTR LinkTimer = 11;
    static constexpr int MinWidth = 200, MinHeight = 140;

    CMiniOeFrame();
    ~CMiniOeFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The frame protocol
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    // The window opened: OnFrameOpened.
    void RegisterForUpdates() override { OnFrameOpened(); }
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override { OnServerUpdate(msg, record); }
    void OnReplyMsg(CBaseMsg* reply) override { OnServerReply(reply); }
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    // CloseFrame, SaveAndClose and SaveSettings are the kind frame's: the
    // layout's close and save by WriteSettings.
    // The layout's close and save under window `number` (the kind frame's
    // SaveAndClose and SaveSettings).
    void CloseForLayout(int number) { SaveAndClose(number); }
    void SaveForLayout(int number) { SaveSettings(number); }
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnAccountReply() override;
    // A waiting action whose quote never came is dropped after a while.
    void OnTick1s() override;
    CString GetSymbol() const override;
    // The send key and the price step of the order-entry key filter.
    void OnHotKeyPrepare() override { TransmitOrder(); }
    bool OnHotKeyOrder() override { return PreparePriceStep(); }
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    void OnFrameOpened();
    void OnServerUpdate(CBaseMsg* msg, LPARAM record);
    void OnServerReply(CBaseMsg* reply);
    // Whether a pushed position is the shown account's and symbol's and
    // changes its quantity; a changed quantity is kept.
    bool IsPositionChange(const CPositionMsg* position);
    void TransmitOrder();
    bool PreparePriceStep();

    // --- Operations of the view
    void RegisterPositions();
    void RequestSymbol(bool applyDefaults);
    void RequestQuote(CString symbol, bool subscribe, bool applyDefaults);
    void UpdatePosition(const CString& symbol, const CString& account, bool recomputeQty);
    CString GetDisplaySymbol() const;
    void UpdateTitle();
    void SendAfterSymbolLoad();
    void OnQuoteReply(CQuoteRplyMsg* reply);
    // Menu 377 attached or taken away; the frame then fits the form.
    void ToggleMenuBar() override;
    // The frame sized to show the whole form.
    void FitToForm();

    CGlobal* Global() const { return m_global; }
    CMiniOeView* View() const { return m_pView; }

    int m_nPosition = 0;
    double m_dLinkPrice = 0;
    bool m_bGotQuote = false;
    bool m_bQtyRecalc = true;
    bool m_bApplyDefaults = true;
    CString m_strPosSymbol;
    CString m_strPosAccount;
    CString m_strInitSymbol;
    CString m_strInitAccount;
    CWnd* m_pReturnFocus = nullptr;
    CMiniOeView* m_pView = nullptr;

    bool ThirdBar = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTitleBar();
    DECLARE_MESSAGE_MAP()

private:
    // Both parts of the view's settings (`closing` for each); a window
    // closed by the user leaves the first part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CGlobal* m_global = nullptr;
    bool m_activating = false;
};

// Kind 124's classes into the window class table: the mini order entry
// window replaces its stand-in. Called by the program before start-up.
void InstallMiniOeWindow();
