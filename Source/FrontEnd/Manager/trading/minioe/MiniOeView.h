// CMiniOeView: the mini order entry form (template 281). Symbol, account and
// destination on the first line; bid price, bid size, ask size and ask
// price on the second; side, quantity and price on the third.
//
// The view holds the window's order-entry defaults (the program-wide ones,
// then the window's section), loads symbols, shows level 1 quotes, fills the
// form's defaults from the position, checks and sends the form's order and
// runs the hot keys. The quote row keeps the symbol and a link to the
// cache's quote record, which the view never frees.
//
// A send or a hot key that waits for a newly loaded symbol remembers that
// symbol: only the quote reply that carries it runs the waiting action; a
// reply without it, or the next symbol change, drops the action.
#pragma once

#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/trading/minioe/SymDragEdit.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/StdCtrl.h"

#include <memory>

class CGlobal;
class CHotKeyRow;
class CMiniOeFrame;
class COrderMsg;
class CQuoteInfo;
class CQuoteMsg;
class CQuoteRplyMsg;
class CSwRow;

// The side letters of the form: buy-side "B", "C", "M"; sell-side "S",
// "SS", "T", "P", "E".
bool IsBuySideText(const CString& text);
bool IsSellSideText(const CString& text);
// The order side code of a side text; 0 for none.
TCHAR SideTextToCode(const CString& text);

// The window's quantity rules and the position: what a default quantity
// follows.
struct MiniOeQtyRules {
    int QtyToOpen = 0, QtyToClose = 0, QtyToInc = 0;
    bool QtyIsClose = false;
    CString FlatSide;
    bool RoundUp = false;
};
struct MiniOeSideQty {
    CString Side;
    int Qty = 0;
};
// The side and quantity of the position defaults (before the lot sizes).
MiniOeSideQty MiniOePositionDefaults(const MiniOeQtyRules& rules, int position);
// The quantity of the position rule for a side text: opening when flat,
// closing when the side reduces the position, else increasing.
int MiniOePositionRuleQty(const MiniOeQtyRules& rules, int position, const CString& side);

class CMiniOeView : public CFormView {
    DECLARE_DYNCREATE(CMiniOeView)
public:
    CMiniOeView();
    ~CMiniOeView() override;

    CMiniOeFrame* Frame() const { return m_pFrame; }
    CGlobal* Global() const;

    // --- State and settings (MiniOeView.cpp)
    void OnInitialUpdate() override;
    void LoadSettings(bool readSection, unsigned int changeMask);
    void SaveSettings(bool releaseQuote, bool templateSection, bool defaultsOnly);
    void LoadSymbol(CString symbol, bool force, bool broadcast);
    void LoadSavedSymbol();
    void LoadInitSymbol();
    void LoadTypedSymbol(CString symbol);
    int ShowQuoteReply(CQuoteRplyMsg* reply);
    void ShowQuoteUpdate(const CQuoteMsg* msg);
    // Whether the last reply shown carried the row's symbol.
    bool LastReplyMatched() const { return m_bReplyMatched; }

    // --- Form defaults (MiniOeDefaults.cpp)
    void ApplySymbolDefaults(bool sideOnly, bool accountsOnly, CString dest);
    void ApplyPositionDefaults();
    void ApplySidePriceDefault(const CString& side);
    CString GetDefaultDest(const CString& symbol);
    CString GetDefaultAccount(const CString& symbol, const CString& dest);
    void FindPositionAccounts(const CString& symbol);
    void SetPriceSteps(const CString& symbol);
    void SetQtySteps(const CString& symbol);
    void ClearForm(bool priceToo);
    void ClearQuote();
    void RedrawBidPrice();
    void RedrawAskPrice();
    void RedrawBidSize();
    void RedrawAskSize();
    // The window's quantity rules with the program's rounding.
    MiniOeQtyRules QtyRules() const;
    // The quote record's opening price is known (the regular price words
    // apply, else the "Pre" ones).
    bool HasOpenPrice() const;
    // The default price word and offset of a side ("B" buys); false for a
    // side that takes none.
    bool DefaultPriceWord(const CString& side, CString& word, double& offset) const;

    // --- Form orders (MiniOeSend.cpp)
    void SendOrderToDestinations();
    bool SendFormOrder();
    bool ValidateFormOrder();
    bool ValidateHotKeyOrder(COrderMsg* order);
    bool ShowOrderError(const CString& text, CWnd* focus, COrderMsg* order);
    // The after-send step of AfterAction.
    void AfterSendAction();

    // --- Hot keys (MiniOeHotKeys.cpp)
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSendHotKey(int id);
    void SendHotKeyOrders();
    CString GetHotKeyDest(const CHotKeyRow& row);
    // False when the hot key ended early (no further destination or repeat).
    bool SendHotKeyOrder(CHotKeyRow& row, const CString& destOverride);
    // One repeat's order built from the row and the form (no check, no
    // send); the row's repeat-free fields may be reset as the rights say.
    void FillHotKeyOrder(CHotKeyRow& row, const CString& destOverride, COrderMsg& order);
    int GetPositionRuleQty(const CString& side, const CString& symbol);
    void OnLoadHotKey(int id);
    void LoadHotKeyIntoForm();
    void RunSpecialHotKey();
    void CancelAllOrders();
    void CancelAllBuys();
    void CancelAllSells();
    void CancelAllShorts();
    void CancelAllSellsAndShorts();
    void CancelAllBest();
    void CancelBestBuys();
    void CancelBestSells();
    void OnOrderAttributes();
    // Waits with `pending` for the quote of `symbol`, which the window loads.
    void WaitForSymbol(bool& pending, const CString& symbol);
    // Drops every waiting action.
    void DropPendingActions();
    // The symbol the waiting action is for.
    const CString& PendingSymbol() const { return m_strPendingSymbol; }
    // Drops a waiting action older than PendingTimeoutMs at `now` (a tick
    // count).
    void ExpirePendingActions(DWORD now);
    static constexpr DWORD PendingTimeoutMs = 10000;
    DWORD PendingSince = 0;

    // --- Mouse and window handling (MiniOeMouse.cpp)
    void OnAccountChanged();
    void UpdateSymbolColours();
    void UpdateSideColours();
    void RebuildBrushes();
    void ToggleQuickOeMode();
    void ShowContextMenu(CPoint screen);

    // --- Controls and their texts
    CStatic m_stBidSize, m_stBidPrice, m_stAskSize, m_stAskPrice;
    CQelEdit m_edDest;
    CSymDragEdit m_edSymbol;
    CSkinQtyEdit m_edQty;
    CPriceEdit m_edPrice;
    CAcctEdit m_edAccount;
    CSymDragEdit m_edSide;
    CString m_strAccount, m_strDest, m_strPrice, m_strSide, m_strSymbol, m_strQty;

    // --- Colours (COLORREF) and brushes
    COLORREF m_clrSideBack = 0, m_clrSideText = 0;
    COLORREF m_clrSymBack = 0, m_clrSkinSymBack = 0, m_clrSymText = 0, m_clrSkinSymText = 0;
    COLORREF m_clrAcctDestBack = 0, m_clrAcctDestText = 0;
    COLORREF m_clrQuotesBack = 0, m_clrQuotesText = 0;
    std::unique_ptr<CBrush> m_pbrSide, m_pbrSymbol, m_pbrQuotes, m_pbrAcctDest;

    CMiniOeFrame* m_pFrame = nullptr;
    int m_nDragDx = 0, m_nDragDy = 0;
    int m_nQtyToOpen = 0, m_nQtyToClose = 0, m_nQtyToInc = 0;
    bool m_bDragging = false;
    bool m_bPriceDef = false;
    bool m_bQuickOeMode = false;
    bool m_bCommas = false;
    bool m_bToolTips = false;
    bool m_bQtyIsClose = false;
    bool m_bPendingHotKeyLoad = false, m_bPendingHotKeySend = false;
    bool m_bPendingOrderSend = false;
    bool m_bMoreOrders = false;
    // A hot key row is being loaded into the form.
    bool m_bFillingFromRow = false;
    double m_dBuyInc = 0, m_dSellInc = 0;
    double m_dBuyIncPre = 0, m_dSellIncPre = 0;
    CString m_strPositionAccounts;
    CString m_strBuyPrice, m_strSellPrice;
    CString m_strBuyPricePre, m_strSellPricePre;
    CString m_strFlatSide;
    short m_nHotKeyId = 0;
    RECT m_rcDragStart{};
    POINT m_ptRqDlg{-1, -1};
    POINT m_ptDown{};
    RECT m_rcDragThreshold{};
    std::unique_ptr<CSwRow> m_pQuoteRow;
    COleDropTarget m_dropTarget;
    // How many times a quote update repainted a static (tests read it).
    int QuoteRepaints = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

public:
    // The drop of a dragged record's text.
    bool DropText(const CString& text);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAccountEditChange();
    afx_msg void OnSymbolKillFocus();
    afx_msg void OnSideChange();
    afx_msg void OnDestSetFocus();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSendOrder();
    afx_msg void OnSettings();
    afx_msg void OnToolTips();
    afx_msg void OnUpdateToolTips(CCmdUI* pCmdUI);
    afx_msg void OnLocalOeSettings();
    DECLARE_MESSAGE_MAP()

private:
    // The text of a tool tip by control id; empty for none.
    static CString ToolTipFor(int controlId);
    void SetQuoteText(CStatic& field, const CString& text);
    // The text last set into a quote static (bid price, bid size, ask size,
    // ask price; a spare slot for any other).
    CString& ShownQuoteText(const CStatic& field);
    CString m_strShownQuote[5];
    // Quote texts given while the window was hidden wait to be set.
    bool m_bQuoteTextsPending = false;
public:
    // Sets the quote texts that waited while the window was hidden (the
    // idle pass and the next shown quote run it).
    void FlushQuoteTexts();
private:
    CString m_strPendingSymbol;
    bool m_bReplyMatched = false;
};
