// CAlgoFrame: the frame of the broker algo order window (kind 163), which
// sends one broker's strategy order. Section "AlgoOE-%d"; "AlgoOE-0" is the
// template a new window starts from and a closed window leaves behind.
//
// The frame keeps the window's placement and bars, its registrations (the
// log, position, order and trade messages of every account; the exchange
// alerts), the committed symbol's quote subscription and its quote row, and
// the layout's saves and closes. The form is CAlgoView.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"
#include "FrontEnd/Manager/trading/ticket/QuoteRowBar.h"

#include <map>
#include <memory>

class CAlgoDeskBar;
class CAlgoHkButtonBar;
class CAlgoQuoteBar;
class CAlgoStatusBar;
class CHotKeyRow;
class CAlgoView;
class COrderUpdateItem;
class CGlobal;
class CQuoteInfo;
class CQuoteRplyMsg;
class CPositionMsg;
class CGeneralMsg;
class CLogMsg;
class COrderUpdateMsg;
class CTradeUpdateMsg;
class CSwRow;

// The highlight options of the quote row are its CQuoteHilite (read from
// "StockWatch-0" with the window's settings).
class CAlgoFrame : public CKindFrame, public CQuoteHilite {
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
    // News for a symbol marks the quote row.
    void OnGeneralText41(const CString& text) override;
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings).
    void OnDestinationsChanged() override;
    void OnAccountsUpdated() override;
    // The account records were rebuilt: the quote row's position records go.
    void OnAccountReply() override;
    // A marked quote bar, while shown, is drawn at once.
    void OnBlinkTimer() override;
    CString GetSymbol() const override;
    // A reconnect renews the quote.
    void RefreshData() override;
    // The program's settings changed: the window's flags, the form's lists,
    // the hot buttons and the quote again.
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    // The station's configuration came: the price and destination lists
    // ("SWIPE" by its right) and the quote again.
    void OnStationConfig();
    // The quote registration of the row's symbol renewed.
    void OnQuoteRegistration(CQuoteInfo* record) override;
    void OnLoggedIn() override;
    // A linked window's symbol (of the window's link group).
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    // A symbol sent to the focus windows, taken while FocusWnd is set; the
    // sender is kept for "Focus To OE".
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    int SymbolSource = 0;
    // The field a letter typed into it sent to the symbol field (AlphaSym):
    // Enter in the symbol gives it the focus back; null otherwise.
    CWnd* NextFocus = nullptr;
    // Set by the change opener: `text` the number of the order to change.
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;

    // The order being changed: the cache's record of the kept number, looked
    // up each time (a relogin rebuilds the records); null outside change mode
    // or while the cache lacks it.
    const COrderUpdateItem* ChangedOrder() const;
    int ChangeRecordId = 0;

    // --- Desk orders (AlgoDeskBar.h)
    // The chosen desk order: the cache's record of the kept number, looked
    // up each time; null while none is chosen or the cache lacks it.
    COrderUpdateItem* SelectedDeskOrder() const;
    int SelectedDeskNumber = 0;
    bool DeskMode = false;
    // The dropped desk orders by record id, owned.
    std::map<int, std::unique_ptr<CDeskOrder>> DeskOrders;
    const CDeskOrder* DeskOrderRecord(int number) const;
    // The desk bar shown and the symbol field locked (a drop, a start with
    // a chosen desk order).
    void EnterDeskMode();
    CAlgoDeskBar* DeskBar() const { return m_deskBar.get(); }
    CAlgoHkButtonBar* HotButtonBar() const { return m_hkBar.get(); }

    // --- Window commands of hot keys (AlgoCommands.cpp)
    // A hot key row of the window-command kind: the cancels of the symbol's
    // orders, focus and link actions; other codes to the program.
    void ExecuteWindowCommand(const CHotKeyRow* row);

    // --- Settings of the window's section
    // The hilite settings, the steps of the form's fields, the hot buttons
    // and the icon; `full` (the window's start) also the form's defaults,
    // the quote bar's columns and the window's links.
    void LoadWindowSettings(bool full);
    // Nothing in order change mode. `toTemplate` writes "AlgoOE-0", and only
    // from window 1; `closing` also releases the quote.
    void SaveWindowSettings(bool closing, bool toTemplate);
    // "WindowPos" into the section and the template, and "WindowPosSaved".
    void SaveWindowPos() override;
    // The menu bar toggled (the kind frame's), then the frame fitted to the
    // form.
    void ToggleMenuBar() override;
    // The caption: symbol, the account when the settings ask, the company;
    // `account` empty takes the form's.
    void UpdateTitle(CString account);
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- Symbol and quote
    // The symbol field's text (or `text`) becomes the window's symbol when
    // it differs from the one shown.
    void CommitSymbol(CString text);
    // `symbol` empty takes the symbol field's; nothing unless `force` when
    // it is the row's and the linked quote's already; `link` sends it to
    // the linked windows.
    void ChangeSymbol(CString symbol, bool force = false, bool link = true);
    // The linked quote's symbol with its exchange, empty without one.
    CString GetQuoteSymbol() const;
    // The symbol field's colours and brush: dark while its text is the
    // row's symbol, blue while it differs; the field is redrawn only when its
    // background changes (each idle pass of the form, each quote answer).
    void UpdateSymbolColors();
    // The side field's and the Send button's colours and the side brush, by
    // the side shown while the program colours the order controls; both
    // redrawn at once.
    void UpdateSideColors();
    COLORREF SymbolBack = RGB(24, 24, 24), SymbolText = RGB(230, 230, 230);
    COLORREF SideBack = RGB(24, 24, 24), SideText = RGB(230, 230, 230), SendFace = RGB(45, 45, 45);
    // The program's shared brushes of those backgrounds.
    HBRUSH SymbolBrush() const;
    HBRUSH SideBrush() const;
    // The symbol and account the window's figures follow (empty: the
    // form's): the caption, the position field, the easy-to-borrow question.
    void SetSymbolAndAccount(CString symbol, CString account);
    // At start and on reconnects: the subscription renewed, else the
    // changed order's, the desk order's or the section's saved symbol.
    void RestoreSymbol(bool fromCache);
    void RequestQuote(CString symbol, bool subscribe, bool fromCache);
    void SendRegistrations();
    void OnQuoteReply(CQuoteRplyMsg* reply);
    // A pushed quote for the row's record: its histories and countdowns; the
    // bar is only marked (the tick repaints).
    void ApplyQuoteUpdate(const CQuoteMsg& msg);
    // Every other push: alerts, logs, positions, orders, the station's
    // configuration, trades.
    void OnOtherUpdateMsg(CBaseMsg* msg);
    // The status line's texts for the linked symbol: a log text naming it as
    // a word (orange when flagged), an order's text, a trade's text (coloured
    // by side for a new trade); none of a message of SubType 'C'.
    void ShowLogMsgText(const CLogMsg& log);
    void ShowOrderUpdateText(const COrderUpdateMsg& update);
    void ShowTradeUpdateText(const CTradeUpdateMsg& trade);
    // The easy-to-borrow answer for the form's account and the base symbol.
    void OnEtbInfoReply(const CGeneralMsg& reply);

    CGlobal* Global() const { return m_global; }
    CAlgoView* View() const { return m_pView; }
    CSwRow& QuoteRow() const { return *m_quoteRow; }
    CAlgoQuoteBar* QuoteBar() const { return m_quoteBar.get(); }
    CAlgoStatusBar* StatusBar() const { return m_statusBar.get(); }
    void RefreshStatusBar() override;
    // The easy-to-borrow question for the form's account and the symbol.
    void RequestEtbInfo();
    bool Etb = false;
    // The position of the window's symbol in its account: taken from the
    // cache when the symbol or account is set, then followed by the pushed
    // position messages; 0 after a symbol change until then.
    int Position() const { return PositionQty; }
    int PositionQty = 0;
    CString Account; // the account the position follows
    // The window rectangle of the last press (screen): the frame's at a
    // right press, the view's at a left press on the form.
    CRect WindowRect;
    // A pushed position of the window's symbol and account.
    void UpdatePositionFromMsg(const CPositionMsg& position);

    CAlgoView* m_pView = nullptr;
    CString BaseSymbol;
    bool QuoteReplySeen = false;
    bool ChangeMode = false; // an existing order is being changed (ChangeRecordId)

    void FitToForm();

    // 33170 "Desk Bar" (its menu item stays disabled): the bar shown or
    // hidden, desk mode with it.
    afx_msg void OnSwitchToFocusWindow();
    afx_msg void OnDeskBar();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnUpdateDeskBar(CCmdUI* pCmdUI);
    afx_msg void OnHotButtonBar();
    afx_msg void OnUpdateHotButtonBar(CCmdUI* pCmdUI);
    // Both parts of the window's keys; the layout's close and the user's
    // close (into the template section) are the kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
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
    void LoadSectionSettings(const CString& ini);
    CGlobal* m_global = nullptr;
    std::unique_ptr<CSwRow> m_quoteRow;
    std::unique_ptr<CAlgoQuoteBar> m_quoteBar;
    std::unique_ptr<CAlgoStatusBar> m_statusBar;
    std::unique_ptr<CAlgoDeskBar> m_deskBar;
    std::unique_ptr<CAlgoHkButtonBar> m_hkBar;
    bool m_showHotButtons = false;
    CRightButtonDrag m_rightDrag;
};

// Kind 163's classes into the window class table: the algo order window
// replaces its stand-in. Called by the program before start-up.
void InstallAlgoWindow();
