// CLoeView: the list order entry form (template 128). The order form
// (side, quantity, price, TIF, stop type, stop-limit price, destination,
// account and the buttons) above a grid with one prepared order a row:
// symbol, quantity, the price cell (which carries the row's price, stop
// type, stop-limit price, TIF, destination and account) and the send check.
//
// A change of a form field goes at once into the target rows (the selected
// ones, or all); the send button sends every checked row with the form's
// side. Pushed quotes only mark rows, through the maps by symbol text and
// by base symbol; each refresh tick redraws the marked rows.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/listoe/LoeRound.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/StdCtrl.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CAlert2Msg;
class CGlobal;
class CLoeFrame;
class CLoePriceCell;
class COrderMsg;
class COrderUpdateMsg;
class CQuoteInfo;
class CQuoteMsg;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class CStagedOrder;

// A column of the grid: its type id (0 symbol, 1 quantity, 2 price, 3 send
// check) and width (0 hides it; -1 none given).
struct CLoeColumn {
    int Id = -1;
    int Width = -1;
};

// The default quantity rule of a prepared order (lot sizes, the
// per-symbol table, the opening, closing and increasing quantities).
struct LoeQtyInputs {
    int Position = 0;
    int LotSize = 0, LotSizeAlt = 0, PerSymbolQty = 0;
    int QtyToOpen = 1000, QtyToClose = -1000, QtyToInc = 1000;
    bool RoundUp = false;
};
int LoeDefaultQuantity(const LoeQtyInputs& inputs, const CString& side);
// The saved code of a stop type text (1 "STP" to 5 "T-STP"); 0 for none.
int LoeStopTypeCode(const CString& text);

class CLoeView : public CFormView {
    DECLARE_DYNCREATE(CLoeView)
public:
    static constexpr COLORREF FormBackground = 0x2D2D2D;
    static constexpr int ColumnCount = 4;

    CLoeView();
    ~CLoeView() override;

    CLoeFrame* Frame() const { return m_pFrame; }
    CGlobal* Global() const;

    // --- Set-up, rows and quotes (LoeView.cpp)
    void OnInitialUpdate() override;
    void LoadList(const CString& side, const CStringList* symbols, bool initial);
    int AddSymbolRow(const CString& symbol);
    int AddStagedOrderRow(const CStagedOrder& order);
    void RowToStagedOrder(CStagedOrder* order, int row) const;
    void RequestRowQuotes();
    void OnQuoteReply(const CQuoteRplyMsg* reply);
    void OnQuoteUpdate(const CQuoteMsg* msg);
    void OnAlertUpdate(const CAlert2Msg* msg);
    void RedrawMarkedRows();
    void RebuildSymbolMaps();
    void GetColumns(CLoeColumn (&columns)[ColumnCount]) const;
    void ApplyColumns(const CLoeColumn (&columns)[ColumnCount]);
    int GetColumnIndex(int type) const;
    int GetColumnType(int index) const;
    void RefreshAllPrices();
    void RecolourRows();
    int CountCheckedRows() const;
    void FitFrameToRows();
    // The row's cells (null when missing).
    CLoePriceCell* PriceCell(int row) const;
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);
    CString RowSymbol(int row) const;
    CString RowQuantity(int row) const;
    int DataRowCount() const { return m_Grid.GetRowCount() - 1; }
    int MarkedRowCount() const { return static_cast<int>(m_MarkedRows.size()); }
    // A column dragged from one index and dropped at another.
    void MoveColumn(int from, int to);

    // --- Form and row editing (LoeForm.cpp)
    void FillStopTypes(bool keepChoice);
    void FillPrices(bool keepText);
    void FillDestinations(bool keepChoice);
    void FillAccounts();
    void StepQuantity(int delta);
    void StepPrice(double delta);
    void ResetForm();
    void SetDefaultFormPrice();
    void UpdateSideIcon();
    void InitRowPrice(CLoePriceCell* cell);
    CString DefaultAccount(const CString& symbol, const CString& dest) const;
    CString AccountFromPosition(const CString& symbol) const;
    CString DefaultQuantity(const CString& symbol, const CString& dest) const;
    bool MostRowsOpened() const;
    void ShowRowInForm(const CLoePriceCell* cell);
    // The target rows of a form change: the selected data rows, or all.
    std::vector<int> TargetRows() const;
    // The form's field handlers.
    void OnQtyChange();
    void OnTifChange();
    void OnDestChange();
    void OnAcctChange();
    void OnStopTypeChange();
    void OnStopPriceChange();
    // `chosen`: picked from the list (else typed or set).
    void OnPriceChange(bool chosen = false);
    void OnSideChange();
    void OnActive();
    void OnClearSelections();
    void UpdateFormStates();
    // The tool tip of a control; empty for none.
    CString ToolTipFor(int controlId) const;
    // The default destination of the symbol (its quote info, else the
    // listing exchange's).
    CString DefaultDest(const CString& symbol, const CQuoteInfo* quote) const;

    // --- Sending and cancelling (LoeSend.cpp)
    void SendOrders();
    bool ValidateOrder(COrderMsg& order, CLoePriceCell* cell, const CQuoteInfo* quote);
    void ResetRound();
    void AddToRound(int recordId, const CString& account, const CString& symbol, const CString& clientOrderId);
    void OnOrderUpdate(const COrderUpdateMsg* update);
    void CancelRound();
    void SendCancel(const ORDERINFO& entry);
    // The rows of the last send that went (the pre-trade checks accepted
    // them) and that did not.
    int LastSent = 0, LastNotSent = 0;
    // The price text of the row being checked (a keyword resolved).
    CString m_strSendPrice;

    // --- Settings and saved orders (LoeSettings.cpp)
    void LoadSettings(bool initial);
    void SaveSettings(bool templateMode);
    void SaveOrders(const CString& section);
    // "Cols" and "Widths" of the current columns.
    void SaveColumns(const CString& section);
    void LoadOrders();
    void RestoreFromSection();

    // --- Members
    int m_nSymCol = -1, m_nQtyCol = -1, m_nPriceCol = -1, m_nSelCol = -1;
    bool m_bNotSentBox = false;
    bool m_bBackgroundDone = true;
    CGridCtrl m_Grid;
    CBuySellCombo m_cbSide;
    CSkinQtyEdit m_edQty;
    CTypeCombo m_cbStopType;
    CPriceEdit m_edStopPrice;
    CDestCombo m_cbDest;
    CAcctCombo m_cbAcct;
    CTifCombo m_cbTif;
    CQelSpinButtonCtrl m_spQty;
    CQelSpinButtonCtrl m_spStopPrice;
    CPriceSpinCombo m_cbPrice;
    CQelEdit m_edPricePlace;
    CThemedImageButton m_btSend, m_btUndoAll, m_btClear, m_btCancelRound;
    CThemedImageButton m_ckKeep, m_ckActive;
    int m_nQty = 0;
    double m_dStopPrice = 0;
    CString m_strSide, m_strStopType, m_strDest, m_strAcct, m_strTif;
    // The right-button window drag from the form or the heading row.
    CHeaderFrameDrag m_drag;
    CString m_strInitSide;
    bool m_bActive = false;
    COLORREF m_crSideText = 0xE6E6E6, m_crSideBack = 0x181818;
    CLoeFrame* m_pFrame = nullptr;
    std::unique_ptr<CBrush> m_pSideBrush;
    CStringList m_InitSymbols;
    CLoeRound m_Round;
    std::set<int> m_MarkedRows;
    std::unordered_map<std::wstring, std::vector<int>> m_SymbolRows;
    std::unordered_map<std::wstring, std::vector<int>> m_BaseSymbolRows;
    // The price field's text as the rows last took it.
    CString m_strPriceText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

public:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnColumnDrag(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnSettings();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetupGrid();
    void FitGridToView();
    void BuildRowsFromList();
    // Completes a level 1 request of the rows' symbols and hands it over
    // for the frame; nothing for a request without symbols.
    void SendQuoteRequest(CQuoteRqstMsg& request);
    void BuildColumns(const CLoeColumn (&columns)[ColumnCount]);
    void MarkRowsOf(const std::unordered_map<std::wstring, std::vector<int>>& map, const CString& key);
    void ShowContextMenu(CPoint screen);
    // The grid's right press or move (posted by the grid; the pointer is
    // read when it arrives).
    void OnGridMouse(UINT message);
    bool m_bFilling = false;
};
