// CAlgoFrame: the frame of the broker algo order window (kind 163), which
// sends one broker's strategy order. Section "AlgoOE-%d"; "AlgoOE-0" is the
// template a new window starts from and a closed window leaves behind.
//
// The frame keeps the window's placement and bars, its registrations (the
// log, position, order and trade messages of every account; the exchange
// alerts), the committed symbol's quote subscription and its quote row, and
// the layout's saves and closes. The form is CAlgoView.
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"

#include <memory>

class CAlgoQuoteBar;
class CAlgoStatusBar;
class CAlgoView;
class COrderUpdateItem;
class CGlobal;
class CQuoteRplyMsg;
class CSwRow;

class CAlgoFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CAlgoFrame)
public:
    static constexpr int Kind = 163;

    CAlgoFrame();
    ~CAlgoFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Ctrl+Tab/Left/Right switch windows; the keypad's quantity keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The frame protocol
    void RegisterForUpdates() override;
    void OnReplyMsg(CBaseMsg* reply) override;
    // A pushed quote marks the quote bar; the tick repaints it once.
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnTick1s() override;
    void CloseFrame() override;
    void SaveAndClose(int number) override;
    void SaveSettings(int number) override;
    void OnDestinationsChanged() override;
    void OnAccountsUpdated() override;
    CString GetSymbol() const override;
    // Set by the change opener: `text` the number of the order to change.
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;

    // The order being changed: the cache's record of the kept number, looked
    // up each time (a relogin rebuilds the records); null outside change mode
    // or while the cache lacks it.
    const COrderUpdateItem* ChangedOrder() const;
    int ChangeRecordId = 0;

    // --- Settings of the window's section
    // The view's defaults and the window's flags; `full` also the defaults.
    void LoadWindowSettings(bool full);
    // Nothing in order change mode. `toTemplate` writes "AlgoOE-0", and only
    // from window 1; `closing` also releases the quote.
    void SaveWindowSettings(bool closing, bool toTemplate);
    void SaveWindowPos();
    // The caption: symbol, the account when the settings ask, the company;
    // `account` empty takes the form's.
    void UpdateTitle(CString account);
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- Symbol and quote
    // The symbol field's text (or `text`) becomes the window's symbol when
    // it differs from the one shown.
    void CommitSymbol(CString text);
    void ChangeSymbol(const CString& symbol);
    void RequestQuote(CString symbol, bool subscribe, bool fromCache);
    void SendRegistrations();
    void OnQuoteReply(CQuoteRplyMsg* reply);

    CGlobal* Global() const { return m_global; }
    CAlgoView* View() const { return m_pView; }
    CSwRow& QuoteRow() const { return *m_quoteRow; }
    CAlgoQuoteBar* QuoteBar() const { return m_quoteBar.get(); }
    CAlgoStatusBar* StatusBar() const { return m_statusBar.get(); }
    void RefreshStatusBar() override;
    // The easy-to-borrow question for the form's account and the symbol.
    void RequestEtbInfo();
    bool Etb = false;
    // The position of the window's symbol in the form's account.
    int Position() const;
    bool IsTemplateSection() const { return SectionName.Find(_T("-0")) >= 0; }

    CAlgoView* m_pView = nullptr;
    CString BaseSymbol;
    bool QuoteReplySeen = false;
    bool FirstOfKind = false;
    bool Saving = false;
    bool ChangeMode = false; // an existing order is being changed (ChangeRecordId)

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnMenuBar();
    afx_msg void OnUpdateMenuBar(CCmdUI* pCmdUI);
    afx_msg void OnTitleBar();
    afx_msg void OnStatusBar();
    afx_msg void OnQuoteBar();
    afx_msg void OnUpdateQuoteBar(CCmdUI* pCmdUI);
    afx_msg void OnRestoreColumns();
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnUpdateStatusBar(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ToggleMenuBar();
    void FitToForm();
    CGlobal* m_global = nullptr;
    std::unique_ptr<CSwRow> m_quoteRow;
    std::unique_ptr<CAlgoQuoteBar> m_quoteBar;
    std::unique_ptr<CAlgoStatusBar> m_statusBar;
    bool m_showMenu = true;
    CRightButtonDrag m_rightDrag;
};

// Kind 163's classes into the window class table: the algo order window
// replaces its stand-in. Called by the program before start-up.
void InstallAlgoWindow();
