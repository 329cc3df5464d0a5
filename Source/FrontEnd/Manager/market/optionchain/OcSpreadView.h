// The option chain's lower pane: the spread grid, one spread row with its
// legs row below it for every spread, and the buttons that load, save and
// send spreads. The chain frame makes it in the lower pane of its splitter.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/optionchain/LegSymbolMap.h"
#include "FrontEnd/Manager/market/optionchain/SpreadOrder.h"
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/FormView.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CGlobal;
class CGridCellNode;
class COptionsChainFrame;
class CQuoteMsg;
class CQuoteRplyMsg;
class CSwRow;

// One option of an underlying's series, as the series reply listed it.
struct CSeriesOption {
    CString Symbol;
    TCHAR Exchange = 0; // the item's quote source
    CString Underlying;
    CString RawExpiry; // "YYYYMMDD"
    CString Expiry;    // "MAR 20, 27"
    double Strike = 0;
    TCHAR PutCall = 0;
};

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
    const CQuoteMsg* LastQuoteUpdate() const { return m_lastQuoteUpdate; }

    // --- Live legs: the underlyings' option series, the legs' quotes and the
    // implied prices.
    // The Expiration and Strike lists of one leg, or of every leg (-1); the
    // first use of an underlying asks for its series.
    void FillSeriesCombos(int spreadRow, int legRow);
    void RefreshSeriesForUnderlying(const CString& underlying);
    // Every quote reply addressed to the window; only the pane's (-4) count.
    void OnQuoteReply(const CQuoteRplyMsg* reply);
    // The frame's refresh: the marked spreads' leg prices and implied prices.
    void RefreshDirtySpreads();
    void UpdateImpliedPrices(CGridCtrl* legGrid, int spreadRow);
    // The trader picked another expiration, strike or call/put.
    void ResolveEditedLeg(CGridCtrl* legGrid, int legRow, int spreadRow);
    // A dropped option symbol of the underlying's series.
    void SetLegSymbol(CGridCtrl* legGrid, int legRow, const CString& symbol, const CString& underlying);
    void ColorLegSide(CGridCtrl& legGrid, int legRow);
    void RebuildLegSymbolMap();
    void ClearLegSymbolMap();
    void ClearSeriesCache();
    // A reconnect: series still awaited are asked for again on next use.
    void ForgetPendingSeries();
    const std::vector<CSeriesOption>* Series(const CString& underlying) const;
    bool IsSeriesPending(const CString& underlying) const { return m_pendingSeries.count(underlying) != 0; }
    // "YYYYMMDD" as "MAR 20, 27"; empty when it is no date.
    static CString ExpiryDisplayText(const CString& yyyymmdd);
    // A strike as the leg lists show it, " (root)" after it when the
    // option's root is not its underlying.
    static CString LegStrikeText(double strike, const CString& root, const CString& underlying);
    // The number a strike text stands for (before its first blank).
    static double StrikeTextValue(const CString& text);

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
    // The legs row's height that shows every row of the legs grid whole.
    static int LegsRowHeight(CGridCtrl& legGrid);
    void PositionLegGrids();
    // Fits a shown spread row to its content; the legs grids follow a changed height.
    void FitSpreadRow(int spreadRow);
    // The spread grid's cells and headings in `font`; its rows are as tall
    // as the font needs, never below DefaultRowHeight.
    void SetGridFont(const LOGFONT& font);
    // After the grid's font changed: every legs grid takes it, and every row
    // the grid's default cell height (the heading 1.44 times it, a legs row
    // one per row of its legs grid); collapsed and filtered rows stay hidden.
    void ApplyRowHeights();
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
    int SpreadCount() const { return (m_grid.GetRowCount() - 1) / 2; }
    bool HasFocusRow() const;
    int GetFocusSpreadRow() const;

    // The texts and legs of a spread row as the send reads them.
    CSpreadOrderRow ReadSpreadOrderRow(int spreadRow) const;
    // Selected, shown, with a legs grid and complete.
    bool IsSpreadSendable(int spreadRow) const;
    int CountSelectedSpreads() const;
    void OnSendSpreads();
    // Sends one spread row as one multi-leg order, its checks first.
    void SendSpread(int spreadRow);
    void OnDeleteSpread();
    void OnDeleteAllSpreads();
    void OnAddLeg();
    void OnAddEquityLeg();
    void OnDeleteLeg();

    // --- Columns.
    // The spread grid's columns from the 15 (kind, width) entries in screen
    // order (a negative width keeps the column's own).
    void BuildSpreadColumns(const std::vector<std::pair<int, int>>& columnTable);
    void InitSpreadGrid();
    // Every other legs grid takes the source's column widths.
    void CopyLegColumnWidths(const CGridCtrl* sourceLegGrid);
    // (column id, width) of the first spread's legs grid; false without one.
    bool GetLegColumnLayout(std::vector<std::pair<int, int>>& layout) const;
    // The widths new legs grids take when no spread has one.
    void SetLegColumnWidths(const std::vector<int>& widths) { m_legWidths = widths; }
    bool PnlGraphShown() const { return m_pnlGraphShown; }
    void SetPnlGraphShown(bool shown);

    // --- Lists and files.
    void OnLoadSpreadList();
    void OnSaveSpreadList();
    // False when the file could not be read or written (the message shown).
    bool LoadSpreadListFile(const CString& path);
    bool SaveSpreadListFile(const CString& path);
    void LoadSpreadListSetting(const CString& value);
    void SaveSpreadListSetting(const CString& section);
    CString BuildSpreadListValue() const;
    const CString& LastSpreadListFile() const { return m_lastFile; }

    // --- Open/close and prices.
    void OnAccountChanged(const CString& account);
    void RefreshOpenClose(int spreadRow);
    void RefreshLegOpenClose(int spreadRow, CGridCtrl& legGrid, int legRow, bool keepMarks);
    void OnPriceTypeChanged(int spreadRow);
    void RefillRowChoices();

    // --- The grid's notices and the view's commands.
    // The right-click context the leg and spread commands act on.
    struct CRightClick {
        CGridCtrl* LegGrid = nullptr;
        int LegRow = -1;
        int LegColumn = -1;
        bool EquityLeg = false;
        bool CustomSpread = false;
        int Strategy = 0;
    };
    const CRightClick& RightClick() const { return m_rightClick; }
    bool HasLegSelection() const;
    // The click, right click and edit notices as the grid sends them; the
    // legs grids' come with their window as `from`.
    void HandleGridClick(int row, int col, HWND from);
    void HandleGridRightClick(int row, int col, HWND from, CPoint screen, bool showMenu = true);
    void HandleEndLabelEdit(int row, int col, HWND from);
    void HandleEndTrack(int row);
    // A dropped chain option ("1=SYM~2=UNDER~") over grid point `point`.
    bool DropLegText(const CString& text, CPoint point);
    void OnFilterByChainSymbol();
    void ApplyChainSymbolFilter();
    void OnToggleEquityLeg();
    void ToggleEquityLeg(CGridCtrl* legGrid, int legRow, int spreadRow);
    bool CanToggleEquityLeg() const;
    void OnExpandAll();
    void OnCollapseAll();
    void OnSelectAll();
    void OnPnlGraphColumn();
    void OnResetColumnWidths();
    bool CanDeleteLeg() const;

    // The colours of a leg that is not bound to an option yet and of one
    // that is.
    static constexpr COLORREF UnboundBack = RGB(255, 128, 0), UnboundText = RGB(0, 0, 0);
    static constexpr COLORREF BoundBack = RGB(24, 24, 24), BoundText = RGB(230, 230, 230);
    static constexpr BYTE EquityLegBit = 0x02;

    // A cell's read-only bit; a combo cell's choices (and its style when
    // one is given).
    static void SetCellReadOnly(CGridCtrl& grid, int row, int col, bool readOnly);
    static void SetCellOptions(CGridCtrl& grid, int row, int col, const CStringArray& options, DWORD style = 0);

    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridEndTrack(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateLoadSave(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToggleEquityLeg(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePnlGraphColumn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteLeg(CCmdUI* pCmdUI);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateDeleteSpread(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSendSpreads(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAllSpreads(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddLeg(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddEquityLeg(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Replaces the grid's spreads by the loaded ones.
    void ApplyLoadedSpreads(const struct CSpreadListLoad& load, bool selectAll);
    std::vector<struct CSavedSpread> CollectSpreads(bool fileForm) const;
    // The spread row whose legs grid is `legGrid`; -1 when none is.
    int SpreadRowOfLegGrid(const CGridCtrl* legGrid) const;
    CGridCtrl* LegGridOfWindow(HWND window, int* spreadRow) const;
    void SelectSpreadRow(int spreadRow);
    void ShowWarning(const CString& text);
    void SetAllExpanded(bool expanded);
    void LayoutControls();
    void FreeLegGrid(CGridCtrl* legGrid);
    // Add Leg and Add Equity Leg on the focus row's custom spread.
    bool CanAddLegToFocus(bool equity) const;
    int AppendLegToFocus(bool equity);
    // Sizes a leg row just added to its content, and its legs row to the legs.
    void FitNewLegRow(int spreadRow, int legRow);
    void DeleteAllLegGrids();
    void RequestLegQuote(const CSwRow& leg, bool equity);
    void RequestSeries(const CString& underlying);
    void BindLeg(int spreadRow, int legRow, CGridCtrl& legGrid, CSwRow& leg, CQuoteInfo* record);
    void MarkLegUnbound(CGridCtrl& legGrid, int legRow);
    int GridWidth() const;
    int PnlGraphWidth() const;

    CGlobal* m_global = nullptr;
    COptionsChainFrame* m_frame = nullptr;
    int m_defaultRowHeight = DefaultRowHeight;

    CGridCtrl m_grid;
    CLegSymbolMap m_legSymbols;
    const CQuoteMsg* m_lastQuoteUpdate = nullptr;
    CRightClick m_rightClick;
    bool m_pnlGraphShown = true;
    bool m_backgroundPainted = true;
    CString m_lastFile;
    std::vector<int> m_legWidths;
    std::unordered_map<CString, std::vector<CSeriesOption>> m_seriesCache;
    std::unordered_set<CString> m_pendingSeries;
};
