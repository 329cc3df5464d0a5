// The option chain's lower pane: the spread grid, one spread row with its
// legs row below it for every spread, and the buttons that load, save and
// send spreads. The chain frame makes it in the lower pane of its splitter.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/optionchain/LegSymbolMap.h"
#include "FrontEnd/Manager/market/optionchain/SpreadOrder.h"
#include "FrontEnd/Manager/market/optionchain/SpreadShapes.h"
#include "FrontEnd/Manager/market/SwRow.h"
#include "Platform/Gui/FormView.h"

#include <utility>
#include <vector>

class CGlobal;
class CGridCellNode;
class COptionsChainFrame;
class CQuoteMsg;
class CSwRow;

class COcSpreadView : public CFormView {
    DECLARE_DYNCREATE(COcSpreadView)
public:
    static constexpr int SpreadColumnCount = 15;
    static constexpr int LegColumnCount = 9;
    static constexpr int DefaultRowHeight = 18;

    // Spread grid column kinds; the Display column stands before P/L Graph.
    enum SpreadColumn {
        NodeColumn, NameColumn, UnderColumn, SideColumn, QtyColumn, PriceColumn, PriceTypeColumn,
        StopLimitColumn, ImpBidAskColumn, MidColumn, DestColumn, AcctColumn, TifColumn, PnlGraphColumn,
        DisplayColumn
    };

    COcSpreadView();
    ~COcSpreadView() override;

    void OnInitialUpdate() override;

    CGridCtrl& SpreadGrid() { return m_grid; }
    CLegSymbolMap& LegSymbols() { return m_legSymbols; }
    // A pushed quote: the spreads holding its symbol are marked for the
    // next refresh.
    void OnQuoteUpdate(const CQuoteMsg* msg);

    // (column id, width) of every spread grid column in grid order.
    void GetSpreadColumnLayout(std::vector<std::pair<int, int>>& layout) const;
    // The id of a grid column (the kinds in screen order); -1 for any other.
    static int SpreadColumnId(int column);
    static int LegColumnId(int column);
    // The kind shown in a spread grid column.
    static int SpreadColumnKind(int column) { return SpreadColumnId(column); }
    static int SpreadColumnIndex(int kind);
    static CString SpreadHeading(int kind);
    static int DefaultSpreadWidth(int kind);
    static CString LegHeading(int column);
    static int DefaultLegWidth(int column);

    static CString GetStrategyName(int commandId) { return ::GetStrategyName(commandId); }
    static CString GetStrategySide(int commandId);
    static bool IsCustomStrategy(int commandId) { return ::IsCustomStrategy(commandId); }
    static bool IsCoveredCallStrategy(int commandId) { return ::IsCoveredCallStrategy(commandId); }

    bool FilterByChainSymbol = false;

    // Leg grid columns.
    enum LegColumn { LegSide, LegOpenClose, LegRatio, LegExpiration, LegStrike, LegCallPut, LegBid, LegAsk, LegLast };

    // Spread rows are odd, each with its legs row below; the spread row of
    // any row.
    static int SpreadRowOf(int row) { return row % 2 == 0 ? row - 1 : row; }
    int AddSpreadRow(int commandId);
    int AddLegsRow(int spreadRow, int legCount, bool hasEquityLeg, int commandId);
    int AddLegRow(CGridCtrl* legGrid, CGridCellNode* node, bool isEquity, bool lockAll, int spreadRow);
    void FillLeg(bool buy, CGridCellNode* node, const CSwRow* option, int ratio, int legRow, int spreadRow,
                 bool isEquity = false, bool shortSell = false, const CString& symbol = CString(),
                 const CString& openClose = CString(), bool lockSideAndRatio = false, bool markOpenClose = false);
    void FillSpreadRow(int spreadRow, int commandId, const CSwRow* chosenOption, bool hasEquityLeg,
                       const CString& name, const CString& underlying);
    // A reference price takes no price type; a number may have one.
    void OnPriceChanged(int spreadRow);
    void ToggleLegs(int spreadRow);
    void PositionLegGrids();
    void FlipSpread(int spreadRow);
    void InitLegGrid(CGridCtrl& legGrid);
    void ApplyGridColors();

    CGridCellNode* SpreadNode(int spreadRow) const;
    CGridCtrl* LegGridOf(int spreadRow) const;
    // The leg's quote row, held by the leg row's Side cell.
    static CSwRow* LegRowOf(const CGridCtrl& legGrid, int legRow);
    static bool IsEquityLeg(const CSwRow* leg) { return leg != nullptr && (leg->LegFlags & EquityLegBit) != 0; }
    static bool IsLegIncluded(CGridCtrl& legGrid, int legRow);
    bool CanAddLeg(const CGridCtrl& legGrid, bool equity) const;
    void UpdateSpreadComplete(int spreadRow);
    bool IsSpreadComplete(int spreadRow) const;
    CString GetLegOpenCloseText(int spreadRow, CGridCtrl& legGrid, int legRow) const;
    // Rebuilds the leg symbol map from every leg of the grid.
    void RebuildLegSymbols();
    int SpreadCount() const { return (m_grid.GetRowCount() - 1) / 2; }
    bool HasFocusRow() const;
    int GetFocusSpreadRow() const;

    // The texts and legs of a spread row as the send reads them.
    CSpreadOrderRow ReadSpreadOrderRow(int spreadRow) const;
    // Selected, shown, with a legs grid and complete.
    bool IsSpreadSendable(int spreadRow) const;
    int CountSelectedSpreads() const;
    void OnSendSpreads();
    void OnDeleteSpread();
    void OnDeleteAllSpreads();
    void OnAddLeg();
    void OnAddEquityLeg();

    // The colours of a leg that is not bound to an option yet and of one
    // that is.
    static constexpr COLORREF UnboundBack = RGB(255, 128, 0), UnboundText = RGB(0, 0, 0);
    static constexpr COLORREF BoundBack = RGB(24, 24, 24), BoundText = RGB(230, 230, 230);
    static constexpr BYTE EquityLegBit = 0x02;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSpreadRowDeleted(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateDeleteSpread(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSendSpreads(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAllSpreads(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddLeg(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddEquityLeg(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpSpreadGrid();
    void LayoutControls();
    void FreeLegGrid(CGridCtrl* legGrid);
    // Add Leg and Add Equity Leg on the focus row's custom spread.
    bool CanAddLegToFocus(bool equity) const;
    int AppendLegToFocus(bool equity);
    void DeleteAllLegGrids();
    void SetLegSideColor(CGridCtrl& legGrid, int legRow);
    void RequestLegQuote(const CSwRow& leg, bool equity);
    int GridWidth() const;
    int PnlGraphWidth() const;

    CGlobal* m_global = nullptr;
    COptionsChainFrame* m_frame = nullptr;
    int m_defaultRowHeight = DefaultRowHeight;

    CGridCtrl m_grid;
    CLegSymbolMap m_legSymbols;
};
