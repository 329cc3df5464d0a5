// The option chain's lower pane: the spread grid, one spread row with its
// legs row below it for every spread, and the buttons that load, save and
// send spreads. The chain frame makes it in the lower pane of its splitter.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/optionchain/LegSymbolMap.h"
#include "FrontEnd/Manager/market/optionchain/SpreadShapes.h"
#include "Platform/Gui/FormView.h"

#include <utility>
#include <vector>

class CQuoteMsg;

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

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpSpreadGrid();
    void LayoutControls();

    CGridCtrl m_grid;
    CLegSymbolMap m_legSymbols;
};
