// CVopGroupOrderView: the group order window's form (863). The trader picks
// a newsletter; the accounts grid lists its sub-accounts, each with the
// quantity its participation gives. One order (side, symbol, account,
// destination, TIF, prices, open/close) or, with "Multi-leg", one option
// spread (strategy, name, legs grid) is validated per sub-account and sent
// as one group order, which the server splits. A recalled group order
// comes back reversed, to close it.
//
// Ownership: a leg row's Side cell points at the cache's quote record of its
// symbol (the record lives while the frame is subscribed; a contract change
// clears the pointer first). The option chains are the view's own copies.
// Newsletter records stay the cache's: the rows keep their four numbers as
// cell data.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderRules.h"
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/StdCtrl.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CGlobal;
class COrderListRplyMsg;
class COrderMsg;
class CQuoteInfo;
class CQuoteItem;
class CQuoteRplyMsg;
class CVopGroupOrderFrame;
class CVopNewsMaintRqstMsg;
class CVopPartItem;

// A stored contract of an underlying's chain: the reply's record, its
// expiration key ("YYYYMMDD") and its display text ("%b %d, %y").
struct CGoChainContract {
    std::unique_ptr<CQuoteItem> Item;
    CString ExpiryKey;
    CString ExpiryText;
};

// The accounts grid: its rows' check and quantity cells are made as such.
class CGoAccountsGrid : public CGridCtrl {
public:
    CGridCellBase* CreateCell(int nRow, int nCol) override;
};

class CVopGroupOrderView : public CFormView {
    DECLARE_DYNCREATE(CVopGroupOrderView)
public:
    enum AccountColumn { AcctCheck = 0, AcctName, AcctQty, AcctViolations, AcctColumnCount };
    enum LegColumn { LegSide = 0, LegOc, LegRatio, LegSymbol, LegExpiration, LegStrike, LegCp, LegBid, LegAsk, LegLast,
                     LegColumnCount };
    static constexpr int MaxLegs = 4;

    CVopGroupOrderView();
    ~CVopGroupOrderView() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CVopGroupOrderFrame* Frame() const { return m_frame; }
    CGlobal* Global() const;

    // --- Form (GroupOrderView.cpp)
    void InitControls();
    void LoadSettings();
    void SaveSettings(bool asTemplate);
    void FillPriceList();
    void FillPriceTypeList();
    void FillTifList();
    void FillAccountList();
    void FillDestList();
    void FillNewsletterList();
    void ColorSide();
    void LayoutControls();
    void OnClear();
    void OnNewsletterChange();
    void ClearOrderFields();
    void OnMultiLeg();
    void ResetLegsGrid();
    void OnStrategyChange();
    int AddLeg(bool equity, bool buy, int ratio, bool given, const CString& symbol, const CString& openClose);
    void BuildLegsGrid(const CString& widths);
    void BuildAccountsGrid(const CString& widths);
    void OnPriceChosen();
    bool MultiLeg() const;
    CString Text(UINT id) const;
    void SetText(UINT id, const CString& text);
    bool SelectExact(UINT id, const CString& text);
    CString SideText() const { return Text(1253); }
    CString SymbolText() const;
    CString PriceText() const;
    void SetPriceText(const CString& text);
    void OnDropText(const CString& text, CPoint point);

    // --- Sub-accounts (GroupOrderAccounts.cpp)
    // What every row's quantity is worked out from, read once per pass: the
    // form's mode, the symbol's record, the unit price, a spread's unit cost
    // and shares per contract.
    struct QtyInputs {
        bool Multi = false, Option = false, HasLegs = false, HasEquity = false;
        int Multiplier = 100, Shares = 0;
        double UnitPrice = 0, SpreadCost = 0;
    };
    void LoadSubAccounts();
    int AddSubAccountRow(const CVopPartItem& part);
    int AddSubAccountRow(const CVopPartItem& part, const QtyInputs& inputs);
    void FillSubAccountRow(int row, const CVopPartItem& part, const QtyInputs& inputs, const CString& account);
    QtyInputs ReadQtyInputs() const;
    static int ComputeSubAccountQty(const CGoParticipation& part, const QtyInputs& inputs);
    int ComputeSubAccountQty(const CGoParticipation& part) const { return ComputeSubAccountQty(part, ReadQtyInputs()); }
    void OnUpdateQtys();
    void UpdateTotalQty();
    void OnAccountsClick(int row, int column);
    void SortAccounts();
    void ResetViolations();
    CGoParticipation RowParticipation(int row) const;
    int AccountRows() const;
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);
    double GetUnitPrice(const CString& side, const CQuoteInfo* quote) const;
    int SpreadSharesPerContract() const;
    double SpreadUnitCost() const;

    // --- Legs, chains, quotes (GroupOrderLegs.cpp)
    int LegRows() const;
    bool HasEquityLeg() const;
    bool IsEquityLeg(int row) const;
    const CQuoteInfo* LegQuote(int row) const;
    void SetLegQuote(int row, const CQuoteInfo* quote);
    // Before a symbol is released: the legs let go of its quote record.
    void DetachLegQuotes(const CString& symbol);
    CSpreadLegs ReadLegs() const;
    // A leg's contract and prices from a quote record (none: no quote).
    static void FillLegQuote(CSpreadLeg& leg, const CQuoteInfo* quote);
    void FillLegChoices(int row, bool equity);
    void ColorLegSide(int row);
    void FillLegSeries(int row, CString underlying);
    void RefreshLegSeries(const CString& underlying);
    void ResolveLegContract(int row, CString underlying);
    void SetLegContract(int row, const CString& optionSymbol, CString underlying);
    void OnEndEditLegs(int row, int column);
    void OnAddOption();
    void OnAddEquity();
    void OnDeleteLeg();
    void RequestOptionChain(const CString& underlying);
    void RequestLegQuote(const CString& symbol, bool option);
    void SubscribeLegQuotes();
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void RefreshLegQuotes();
    void UpdateSpreadPrice();
    void FreeOptionChains();
    const std::vector<CGoChainContract>* Chain(const CString& underlying) const;
    CString StrikeText(const CQuoteItem& contract) const;
    CString LegUnderlying(int row) const;

    // --- Spreads (GroupOrderSpreads.cpp)
    bool LegsMatchStrategy() const;
    // The leg tests of the spread kinds, on the legs grid; `buy`: the form's
    // side text holds "BUY".
    bool IsBackspreadRatio(bool buy) const;
    bool IsButterfly(bool buy) const;
    bool IsCalendar(bool buy) const;
    bool IsCollarCombination(bool buy) const;
    bool IsCondor(bool buy) const;
    bool IsCoveredCall(bool buy) const;
    bool IsDiagonal(bool buy) const;
    bool IsIronCondor() const;
    bool IsStraddle(bool buy) const;
    bool IsStrangle(bool buy) const;
    bool IsVertical(bool buy) const;
    CString BuildSpreadCode() const;
    void ReverseSpread();

    // --- Validating and sending (GroupOrderSend.cpp)
    bool CheckForm();
    bool CheckLegs();
    bool BuildOrder(COrderMsg& order);
    bool CheckSubAccounts(bool allRows);
    void CheckMasterPositions(const CQuoteInfo* quote);
    void OnValidateOrders();
    void OnSendOrder();
    // The per-row checks of "Validate Orders" for one row: the cleaned
    // violations text (master and manual marks in front).
    CString ValidateRow(COrderMsg& order, int row, const CQuoteInfo* quote);
    int Warn(const CString& text, UINT style = MB_ICONWARNING | MB_OK, const CString& caption = _T("VOP Group Order"));

    // --- Recall and newsletter updates (GroupOrderRecall.cpp)
    void RequestGroupOrder();
    void OnGroupOrderReply(COrderListRplyMsg* reply);
    void OnNewsletterUpdate(const CVopNewsMaintRqstMsg& update);
    void OnEndEditAccounts(int row, int column);

    // Controls.
    CQelCombo m_Newsletter, m_OpenClose, m_Strategy;
    CBuySellCombo m_Side;
    CAcctCombo m_Account;
    CDestCombo m_Dest;
    CTifCombo m_Tif;
    CTypeCombo m_PriceType;
    CQelEdit m_RecordId, m_Qty, m_SpreadName;
    CSymbolEdit m_Symbol;
    CPriceEdit m_StopPrice;
    CQelSpinButtonCtrl m_StopSpin;
    CPriceSpinCombo m_Price;
    CButton m_MultiLegBox;
    CQelStatic m_SpreadPrice;
    CQelButton m_AddOption, m_AddEquity, m_DeleteLeg, m_Clear, m_UpdateQtys, m_Validate, m_Send;
    CGridCtrl m_Legs;
    CGoAccountsGrid m_Accounts;

    int StrategyCommand = 0;
    bool FirstLegPut = false;
    int LegsHeight = 0;
    std::set<int> ManualUnchecks;
    std::set<CString> MasterFailures;
    bool RecallPending = false;
    COLORREF SideTextColour = RGB(230, 230, 230), SideBackColour = RGB(24, 24, 24);
    COLORREF SpreadPriceColour = RGB(128, 128, 128);
    // The option chains by underlying, and the underlyings asked for.
    std::map<CString, std::vector<CGoChainContract>> Chains;
    std::set<CString> ChainRequests;

protected:
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSideChange();
    afx_msg void OnSideSelEndOk();
    afx_msg void OnNewsletterSelEndOk();
    afx_msg void OnStrategySelEndOk();
    afx_msg void OnMultiLegClicked();
    afx_msg void OnSymbolKillFocus();
    afx_msg void OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPriceCommand();
    afx_msg void OnAccountsGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAccountsGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAccountsGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAccountsGridColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAccountsGridRowsGo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLegsGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClearButton();
    afx_msg void OnUpdateQtysButton();
    afx_msg void OnValidateButton();
    afx_msg void OnSendButton();
    afx_msg void OnAddOptionButton();
    afx_msg void OnAddEquityButton();
    afx_msg void OnDeleteLegButton();
    afx_msg void OnUpdateAccountButtons(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePriceType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopPrice(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddOption(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddEquity(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteLeg(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateLabels();
    void PlaceLegSeriesTexts(int row, const CQuoteItem& contract);
    void ApplyGridColours(CGridCtrl& grid);
    CVopGroupOrderFrame* m_frame = nullptr;
    CBrush m_sideBrush;
    CFont m_font;
    bool m_fontMade = false;
    COleDropTarget m_dropTarget;
};

// The compare function of the accounts grid (the grid's sort column).
int CALLBACK CompareAccountRows(LPARAM first, LPARAM second, LPARAM grid);
