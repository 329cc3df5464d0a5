// The spread pane's rows: a spread row and its legs row, the legs grid laid
// over the legs row, its leg rows and what fills them, expanding and
// collapsing, flipping a spread and the leg and spread commands.
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr UINT LeftFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
// Read-only display cells and the side button use the centred format, quantities and prices the
// right one. Each of these formats draws a single line and cuts text that does not fit with an
// ellipsis.
constexpr UINT CentreFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT RightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr COLORREF LockedText = RGB(96, 96, 96);
constexpr COLORREF CompleteColor = RGB(60, 60, 60);
constexpr COLORREF IncompleteColor = RGB(255, 128, 0);
// The legs grids are all created with this one child id, so the id cannot tell one spread's legs
// from another's. The node cell's LegGrid pointer does that.
constexpr int LegGridId = 100;

void Options(CStringArray& array, std::initializer_list<CString> words)
{
    array.RemoveAll();
    for (const CString& w : words)
        array.Add(w);
}

// CStringList::Find compares whole strings, so a word must stand in the list exactly as it is
// shown, including its case.
bool ListHolds(const CStringList& list, const CString& text)
{
    return list.Find(text) != nullptr;
}


} // namespace

// Changes only the read-only bit and leaves the cell's other state bits, such as selection, as
// they were.
void COcSpreadView::SetCellReadOnly(CGridCtrl& grid, int row, int col, bool readOnly)
{
    const UINT state = grid.GetItemState(row, col);
    grid.SetItemState(row, col, readOnly ? state | CellReadOnly : state & ~CellReadOnly);
}

// A cell that is not a combo is passed over silently, so the cell class has to be set before its
// options. A style of 0 keeps the style the combo already has.
void COcSpreadView::SetCellOptions(CGridCtrl& grid, int row, int col, const CStringArray& options, DWORD style)
{
    if (auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, col))) {
        combo->SetOptions(options);
        if (style != 0)
            combo->SetStyle(style);
    }
}

// Answers nullptr for the heading row, for an index outside the grid (such as the -1 of
// GetFocusSpreadRow) and for a cell of another class. The pointer is good only until rows are
// inserted or deleted in the spread grid, so fetch it again after that.
CGridCellNode* COcSpreadView::SpreadNode(int spreadRow) const
{
    if (spreadRow < 1 || spreadRow >= m_grid.GetRowCount())
        return nullptr;
    return dynamic_cast<CGridCellNode*>(m_grid.GetCell(spreadRow, SpreadColumnIndex(NodeColumn)));
}

CGridCtrl* COcSpreadView::LegGridOf(int spreadRow) const
{
    const CGridCellNode* node = SpreadNode(spreadRow);
    return node != nullptr ? node->LegGrid : nullptr;
}

// A leg's CSwRow hangs as a raw pointer in the item data of its side cell, and the legs grid owns
// it: FillLeg creates and replaces it, FreeLegGrid deletes it. nullptr means the row is the
// heading, out of range or not yet filled.
CSwRow* COcSpreadView::LegRowOf(const CGridCtrl& legGrid, int legRow)
{
    if (legRow < 1 || legRow >= legGrid.GetRowCount())
        return nullptr;
    return reinterpret_cast<CSwRow*>(legGrid.GetItemData(legRow, LegSide));
}

// Being part of the spread is not stored anywhere: a leg counts as long as its side cell can be
// edited. Making that cell read-only therefore also takes the leg out of the completeness check.
bool COcSpreadView::IsLegIncluded(CGridCtrl& legGrid, int legRow)
{
    return legGrid.IsEditable() && legGrid.IsCellEditable(legRow, LegSide);
}

// A spread holds at most four option legs and one equity leg, counted apart. With four options and
// no equity leg, another option is refused but an equity leg is still accepted. Rows that FillLeg
// has not filled yet are not counted.
bool COcSpreadView::CanAddLeg(const CGridCtrl& legGrid, bool equity) const
{
    int options = 0, equities = 0;
    for (int r = 1; r < legGrid.GetRowCount(); ++r) {
        const CSwRow* leg = LegRowOf(legGrid, r);
        if (leg == nullptr)
            continue;
        ++(IsEquityLeg(leg) ? equities : options);
    }
    return equity ? equities < 1 : options < 4;
}

// One included leg without a CSwRow or without a quote makes the spread incomplete. Legs with a
// locked side are skipped, so they can lack a quote without holding the spread back.
bool COcSpreadView::IsSpreadComplete(int spreadRow) const
{
    CGridCtrl* legs = LegGridOf(spreadRow);
    if (legs == nullptr)
        return false;
    for (int r = 1; r < legs->GetRowCount(); ++r) {
        if (!IsLegIncluded(*legs, r))
            continue;
        const CSwRow* leg = LegRowOf(*legs, r);
        if (leg == nullptr || leg->Quote == nullptr)
            return false;
    }
    return true;
}

// Stores the result in the node cell, as a flag and as a colour, so it has to run again whenever a
// leg is added, gets its quote or changes whether it is included.
void COcSpreadView::UpdateSpreadComplete(int spreadRow)
{
    CGridCellNode* node = SpreadNode(spreadRow);
    if (node == nullptr)
        return;
    node->LegsValid = IsSpreadComplete(spreadRow);
    node->StatusColor = node->LegsValid ? CompleteColor : IncompleteColor;
    FitSpreadRow(spreadRow);
    m_grid.RedrawCell(spreadRow, SpreadColumnIndex(NodeColumn));
}

// The legs grids are child windows placed by pixel, so they do not follow when a row above them
// grows or shrinks. They are laid out again only when the height really changed.
void COcSpreadView::FitSpreadRow(int spreadRow)
{
    // A hidden row stays hidden.
    const int height = m_grid.GetRowHeight(spreadRow);
    if (height <= 0)
        return;
    m_grid.AutoSizeRow(spreadRow);
    if (m_grid.GetRowHeight(spreadRow) != height)
        PositionLegGrids();
}

// Example: a heading and two legs of 20 each, in a window 404 wide with a client area 400 wide,
// give 1 + 60 + 4 = 65. The callers then make the grid window one pixel lower than its row, here
// 64, which leaves the bottom line visible. The width only measures the edge because InitLegGrid
// turns the scroll bars off.
int COcSpreadView::LegsRowHeight(CGridCtrl& legGrid)
{
    // Every leg row whole: the rows' own heights, the grid's edge (the same
    // on every side, so read off the width, which never collapses) and the
    // legs row's bottom line below the grid.
    int height = 1;
    for (int r = 0; r < legGrid.GetRowCount(); ++r)
        height += legGrid.GetRowHeight(r);
    if (legGrid.GetSafeHwnd() != nullptr) {
        CRect window, client;
        legGrid.GetWindowRect(&window);
        legGrid.GetClientRect(&client);
        height += std::max(0, window.Width() - client.Width());
    }
    return height;
}

// Derives the text from the position of the spread row's account in the leg's symbol. With 5 at
// the opening, 2 bought and 10 sold the position is -3, so a BUY leg says CLOSE and a SELL leg
// OPEN. A flat position, or none in the cache, gives OPEN for either side. A short sale says OPEN
// only when flat and is otherwise left empty. The side is read from the cell, so it must be
// written before this is called.
CString COcSpreadView::GetLegOpenCloseText(int spreadRow, CGridCtrl& legGrid, int legRow) const
{
    const CSwRow* leg = LegRowOf(legGrid, legRow);
    if (leg == nullptr || leg->Quote == nullptr || m_global == nullptr)
        return CString();
    const CString account = m_grid.GetItemText(spreadRow, SpreadColumnIndex(AcctColumn));
    const CPositionItemEx* position = std::as_const(m_global->Cache).FindPosition(
        account, CStringA(leg->Symbol), IsEquityLeg(leg) ? 'E' : 'O');
    const int q = position != nullptr ? position->OpeningPosition + position->SharesBot - position->SharesSld : 0;
    const CString side = legGrid.GetItemText(legRow, LegSide);
    if (side == SpreadText(2709, _T("BUY")))
        return q < 0 ? SpreadText(6543, _T("CLOSE")) : SpreadText(6542, _T("OPEN"));
    // Below 1 means flat or short: selling then opens, and only a long position is closed by a
    // sale.
    if (side == SpreadText(2710, _T("SELL")))
        return q < 1 ? SpreadText(6542, _T("OPEN")) : SpreadText(6543, _T("CLOSE"));
    return q == 0 ? SpreadText(6542, _T("OPEN")) : CString();
}

int COcSpreadView::GridWidth() const
{
    int width = 0;
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
        width += m_grid.GetColumnWidth(c);
    return width;
}

// Gives 0 when the column is not in the grid, so the width sums of the callers still hold.
int COcSpreadView::PnlGraphWidth() const
{
    const int column = SpreadColumnIndex(PnlGraphColumn);
    return column >= 0 && column < m_grid.GetColumnCount() ? m_grid.GetColumnWidth(column) : 0;
}

// Appends an empty spread row with its cell classes, formats and lists; FillSpreadRow writes the
// values. AddLegsRow has to follow before the next spread is added: spread rows stand at odd
// indexes with their legs row directly below, and the loops that step by two rely on it. A
// negative result is the grid's own failure to insert.
int COcSpreadView::AddSpreadRow(int commandId)
{
    const int row = m_grid.InsertRow(_T(""), -1);
    if (row < 0)
        return row;
    // The name cell's item data holds the strategy command. FlipSpread, CanAddLegToFocus and
    // ReadSpreadOrderRow read the strategy from here and not from the displayed name.
    m_grid.SetItemData(row, SpreadColumnIndex(NameColumn), commandId);
    struct CellClass {
        int kind;
        CRuntimeClass* runtime;
        UINT format;
        bool readOnly;
    };
    // A null class keeps the grid's default cell. The classes must be in place before the casts
    // and the SetCellOptions calls further down, which do nothing on a cell of the wrong class.
    const CellClass cells[] = {
        {NodeColumn, RUNTIME_CLASS(CGridCellNode), LeftFormat, true},
        {NameColumn, nullptr, LeftFormat, true},
        {UnderColumn, nullptr, LeftFormat, true},
        {SideColumn, RUNTIME_CLASS(CGridCellButton), CentreFormat, true},
        {QtyColumn, RUNTIME_CLASS(CGridCellQty), RightFormat, false},
        {PriceColumn, RUNTIME_CLASS(CGridCellComboPrice), LeftFormat, false},
        {PriceTypeColumn, RUNTIME_CLASS(CGridCellCombo), LeftFormat, false},
        {StopLimitColumn, RUNTIME_CLASS(CGridCellDouble), RightFormat, false},
        {ImpBidAskColumn, RUNTIME_CLASS(CGridCellDouble), CentreFormat, true},
        {MidColumn, RUNTIME_CLASS(CGridCellDouble), CentreFormat, true},
        {DestColumn, RUNTIME_CLASS(CGridCellCombo), LeftFormat, false},
        {AcctColumn, RUNTIME_CLASS(CGridCellCombo), LeftFormat, false},
        {TifColumn, RUNTIME_CLASS(CGridCellCombo), LeftFormat, false},
        {PnlGraphColumn, RUNTIME_CLASS(CGridCellFiller), LeftFormat, true},
        {DisplayColumn, RUNTIME_CLASS(CGridCellComboQty), LeftFormat, false},
    };
    for (const CellClass& cell : cells) {
        const int col = SpreadColumnIndex(cell.kind);
        if (cell.runtime != nullptr)
            m_grid.SetCellType(row, col, cell.runtime);
        m_grid.SetItemFormat(row, col, cell.format);
        SetCellReadOnly(m_grid, row, col, cell.readOnly);
    }
    for (int kind : {ImpBidAskColumn, MidColumn})
        if (auto* cell = dynamic_cast<CGridCellDouble*>(m_grid.GetCell(row, SpreadColumnIndex(kind))))
            cell->SetPrecision(2);
    if (auto* side = dynamic_cast<CGridCellButton*>(m_grid.GetCell(row, SpreadColumnIndex(SideColumn))))
        side->Caption = _T("Flip");

    CStringArray prices, types, dests, accounts, tifs;
    // At risk level L the price type list stays empty, without even the "None" entry, and DAY is
    // the only time in force offered.
    const bool limitMode = m_global != nullptr && m_global->GetStationRiskLevel() == _T('L');
    if (m_global != nullptr) {
        const CSettings& settings = m_global->Settings;
        // The order here is the order in the drop-down, and an entry appears only if the user's
        // price list in the settings holds it too.
        for (const auto& [id, english] : {std::pair<UINT, const TCHAR*>{2703, _T("(Bid)")}, {2704, _T("(Ask)")},
                                          {6801, _T("(MidBA)")}, {2879, _T("MKT")}, {3063, _T("MKT CLO")}}) {
            const CString text = SpreadText(id, english);
            if (ListHolds(settings.PriceList, text))
                prices.Add(text);
        }
        if (!limitMode) {
            for (const auto& [id, english] :
                 {std::pair<UINT, const TCHAR*>{2823, _T("STP")}, {2712, _T("STP LMT")}, {3064, _T("CLO")}}) {
                const CString text = SpreadText(id, english);
                if (ListHolds(settings.TypeList, text))
                    types.Add(text);
            }
            types.Add(_T("None"));
        }
        const CBaseCache& cache = m_global->Cache;
        for (POSITION pos = cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
            const CPropDestItemEx* dest = cache.m_listPropDest.GetNext(pos);
            // Only viewable option destinations are offered. Those of type A and the "*" entry are
            // left out.
            if (dest != nullptr && dest->InstrumentType() == _T('O') && dest->Type != 'A' && dest->View &&
                dest->Dest != "*")
                dests.Add(CString(dest->Dest));
        }
        // An MFC map is walked in no useful order, which is why the account combo gets CBS_SORT
        // below.
        for (POSITION pos = cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* account = nullptr;
            cache.m_mapAccounts.GetNextAssoc(pos, name, account);
            if (!name.IsEmpty())
                accounts.Add(name);
        }
        if (limitMode)
            tifs.Add(_T("DAY"));
        else
            m_global->GetTifList(tifs);
    }
    // CBS_DROPDOWN lets the user type a value beside the listed ones, as a limit price needs. The
    // CBS_DROPDOWNLIST cells accept listed entries only.
    SetCellOptions(m_grid, row, SpreadColumnIndex(PriceColumn), prices, CBS_DROPDOWN);
    SetCellOptions(m_grid, row, SpreadColumnIndex(PriceTypeColumn), types, CBS_DROPDOWNLIST);
    SetCellOptions(m_grid, row, SpreadColumnIndex(DestColumn), dests, CBS_DROPDOWNLIST);
    SetCellOptions(m_grid, row, SpreadColumnIndex(AcctColumn), accounts, CBS_DROPDOWNLIST | CBS_SORT);
    SetCellOptions(m_grid, row, SpreadColumnIndex(TifColumn), tifs, CBS_DROPDOWNLIST);
    CStringArray display;
    Options(display, {SpreadText(3537, _T("Ordr qty"))});
    SetCellOptions(m_grid, row, SpreadColumnIndex(DisplayColumn), display, CBS_DROPDOWN);
    return row;
}

// Leaves the grid with its heading row alone, ready for AddLegRow. The node must already point to
// this grid, because the search for column widths below has to recognise the grid itself.
void COcSpreadView::InitLegGrid(CGridCtrl& legGrid)
{
    legGrid.SetSelectedRange(-1, -1, -1, -1, FALSE);
    legGrid.SetTextBkColor(BoundBack);
    legGrid.SetTextColor(BoundText);
    legGrid.SetFixedBkColor(BoundBack);
    legGrid.SetFixedTextColor(BoundText);
    legGrid.SetGridBkColor(BoundBack);
    legGrid.SetGridLineColor(RGB(45, 45, 45));
    legGrid.GetDefaultCell(FALSE, FALSE)->SetFormat(LeftFormat);
    legGrid.SetRowResize(FALSE);
    // The legs row gives it all the height its rows need.
    legGrid.SetShowScrollBars(FALSE);
    if (CFont* font = m_grid.GetFont())
        legGrid.SetFont(font, FALSE);
    // Going through zero rows and columns drops whatever cells the grid held, so the new ones
    // start from the defaults set above.
    legGrid.SetRowCount(0);
    legGrid.SetColumnCount(0);
    legGrid.SetRowCount(1);
    legGrid.SetFixedRowCount(1);
    legGrid.SetColumnCount(LegColumnCount);
    // Column widths are taken from the first spread's legs grid so that all spreads line up, then
    // from the saved widths, then from the defaults. For the first spread that grid is this one,
    // whose columns have no widths worth copying yet, so it is ruled out. A negative saved width
    // counts as not saved.
    const CGridCtrl* first = LegGridOf(1);
    if (first == &legGrid)
        first = nullptr;
    // AddLegRow copies the height of this heading row to each leg, so it has to be set before the
    // legs are added.
    legGrid.SetRowHeight(0, m_defaultRowHeight);
    for (int c = 0; c < LegColumnCount; ++c) {
        legGrid.SetItemText(0, c, LegHeading(c));
        const bool saved = c < static_cast<int>(m_legWidths.size()) && m_legWidths[static_cast<std::size_t>(c)] >= 0;
        const int width = first != nullptr && c < first->GetColumnCount() ? first->GetColumnWidth(c)
                          : saved                                         ? m_legWidths[static_cast<std::size_t>(c)]
                                                                          : DefaultLegWidth(c);
        legGrid.SetColumnWidth(c, width);
    }
    legGrid.ExpandLastColumn();
}

// Appends the legs row at the end of the grid, so the spread row must be the last row at this
// point for the two to stand together. Creates the legs grid, adds its unfilled leg rows and
// returns the legs row, or -1 when the spread row has no node cell.
int COcSpreadView::AddLegsRow(int spreadRow, int legCount, bool hasEquityLeg, int commandId)
{
    CGridCellNode* node = SpreadNode(spreadRow);
    if (node == nullptr)
        return -1;
    node->IsNode = true;
    node->Expanded = true;
    const int legsRow = m_grid.InsertRow(_T(""), -1);
    // A first estimate, the heading plus the legs (two legs give three default rows), to create
    // the window with. LegsRowHeight sets the exact value once the leg rows exist.
    m_grid.SetRowHeight(legsRow, m_defaultRowHeight * (legCount + 1));

    CPoint origin;
    m_grid.GetCellOrigin(legsRow, 1, &origin);
    // The grid starts at column 1 and stops short of the graph column, so the graph in the legs
    // row stays visible beside it. PositionLegGrids below sets the final rectangle.
    const CRect rect(origin.x, origin.y, GridWidth() - PnlGraphWidth() - 1,
                     origin.y + m_grid.GetRowHeight(legsRow) - 1);
    auto* legGrid = new CGridCtrl;
    legGrid->Create(rect, &m_grid, LegGridId);
    node = SpreadNode(spreadRow); // the insertion may have moved the cells
    // From here the node owns the grid, and FreeLegGrid releases it. The pointer is set before the
    // grid is filled because InitLegGrid, and UpdateSpreadComplete under AddLegRow, look the grid
    // up through the node.
    node->LegGrid = legGrid;
    InitLegGrid(*legGrid);

    const int graphColumn = SpreadColumnIndex(PnlGraphColumn);
    m_grid.SetCellType(legsRow, graphColumn, RUNTIME_CLASS(CGridCellPnlGraph));
    // The strategy command is kept in the graph cell's item data and in the cell object as well as
    // in the name cell. Whatever changes the strategy has to update them together, as FlipSpread
    // and SendSpread do.
    m_grid.SetItemData(legsRow, graphColumn, commandId);
    SetCellReadOnly(m_grid, legsRow, graphColumn, true);
    if (auto* graph = dynamic_cast<CGridCellPnlGraph*>(m_grid.GetCell(legsRow, graphColumn)))
        graph->StrategyCommand = commandId;
    m_grid.SetCellType(legsRow, 0, RUNTIME_CLASS(CGridCellNode));
    SetCellReadOnly(m_grid, legsRow, 0, true);
    for (int c = 2; c <= 12 && c < m_grid.GetColumnCount(); ++c) {
        m_grid.SetCellType(legsRow, c, RUNTIME_CLASS(CGridCellFiller));
        SetCellReadOnly(m_grid, legsRow, c, true);
    }
    // The equity leg is always the last one: with three legs and hasEquityLeg, rows 1 and 2 are
    // options and row 3 is the equity.
    for (int i = 0; i < legCount; ++i)
        AddLegRow(legGrid, node, hasEquityLeg && i == legCount - 1, false, spreadRow);
    m_grid.SetRowHeight(legsRow, LegsRowHeight(*legGrid));
    m_grid.EnsureVisible(legsRow, 0);
    PositionLegGrids();
    return legsRow;
}

// Builds the cells of one leg but no CSwRow, so an included leg leaves the spread incomplete until
// FillLeg gives it a quote. lockAll has an effect on equity legs only. Returns the new row, or -1
// without a grid.
int COcSpreadView::AddLegRow(CGridCtrl* legGrid, CGridCellNode* node, bool isEquity, bool lockAll, int spreadRow)
{
    (void)node;
    if (legGrid == nullptr)
        return -1;
    const int row = legGrid->InsertRow(_T(""), -1);
    legGrid->SetRowHeight(row, legGrid->GetRowHeight(0));
    const DWORD sortedList = CBS_DROPDOWNLIST | CBS_SORT;
    for (int c : {LegSide, LegOpenClose, LegExpiration, LegStrike, LegCallPut})
        legGrid->SetCellType(row, c, RUNTIME_CLASS(CGridCellCombo));
    legGrid->SetCellType(row, LegRatio, RUNTIME_CLASS(CGridCellNumeric));
    legGrid->SetCellType(row, LegBid, RUNTIME_CLASS(CGridCellDouble));
    legGrid->SetCellType(row, LegAsk, RUNTIME_CLASS(CGridCellDouble));
    for (int c : {LegRatio, LegStrike, LegBid, LegAsk})
        legGrid->SetItemFormat(row, c, RightFormat);
    for (int c : {LegBid, LegAsk, LegLast})
        SetCellReadOnly(*legGrid, row, c, true);
    if (isEquity) {
        for (int c : {LegOpenClose, LegExpiration, LegStrike, LegCallPut})
            SetCellReadOnly(*legGrid, row, c, true);
        // Locking every cell includes the side, so IsLegIncluded no longer counts this leg. The
        // grey text shows that.
        if (lockAll)
            for (int c = 0; c < LegColumnCount; ++c) {
                SetCellReadOnly(*legGrid, row, c, true);
                legGrid->SetItemFgColour(row, c, LockedText);
            }
    } else {
        bool openCloseEditable = false;
        if (m_global != nullptr) {
            const CString account = m_grid.GetItemText(spreadRow, SpreadColumnIndex(AcctColumn));
            const CAcctItem* item = m_global->Cache.FindAccount(account);
            // Open or close can be chosen only when the row's account is in the cache and has this
            // flag. FillLeg writes the text only into an editable cell, so otherwise the cell is
            // left as it is.
            openCloseEditable = item != nullptr && (item->Flags2 & 0x200) != 0;
        }
        SetCellReadOnly(*legGrid, row, LegOpenClose, !openCloseEditable);
        // The series cells keep the unbound colours until FillLeg puts a quoted option into the
        // leg. CALL below is just the starting choice.
        for (int c : {LegExpiration, LegStrike, LegCallPut}) {
            legGrid->SetItemBkColour(row, c, UnboundBack);
            legGrid->SetItemFgColour(row, c, UnboundText);
        }
        legGrid->SetItemText(row, LegCallPut, SpreadText(2940, _T("CALL")));
    }
    // Must come after the side cell has its final read-only state, since that decides whether the
    // new leg counts.
    UpdateSpreadComplete(spreadRow);
    CStringArray sides, openClose, callPut;
    Options(sides, {SpreadText(2709, _T("BUY")), SpreadText(2710, _T("SELL"))});
    Options(openClose, {SpreadText(6542, _T("OPEN")), SpreadText(6543, _T("CLOSE"))});
    Options(callPut, {SpreadText(2940, _T("CALL")), SpreadText(2941, _T("PUT"))});
    // Only an equity leg can be sold short, so an option leg's list has no SSHRT.
    if (isEquity)
        sides.Add(SpreadText(2711, _T("SSHRT")));
    SetCellOptions(*legGrid, row, LegSide, sides, sortedList);
    SetCellOptions(*legGrid, row, LegOpenClose, openClose, CBS_DROPDOWNLIST);
    SetCellOptions(*legGrid, row, LegCallPut, callPut, sortedList);
    // Expirations and strikes depend on the underlying, so the lists start empty and are filled
    // later through FillSeriesCombos.
    SetCellOptions(*legGrid, row, LegExpiration, CStringArray(), CBS_DROPDOWNLIST);
    SetCellOptions(*legGrid, row, LegStrike, CStringArray(), CBS_DROPDOWNLIST);
    return row;
}

// An excluded leg keeps the colour it has. For the others, blue is buy, red is sell, and whatever
// is neither gets the magenta of a short sale.
void COcSpreadView::ColorLegSide(CGridCtrl& legGrid, int legRow)
{
    if (!IsLegIncluded(legGrid, legRow))
        return;
    const CString side = legGrid.GetItemText(legRow, LegSide);
    const COLORREF colour = side.Find(SpreadText(2709, _T("BUY"))) >= 0    ? RGB(88, 184, 254)
                            : side.Find(SpreadText(2710, _T("SELL"))) >= 0 ? RGB(255, 72, 72)
                                                                     : RGB(255, 80, 255);
    legGrid.SetItemFgColour(legRow, LegSide, colour);
}

// Fills a leg row in one of two ways. Given an option row, it takes over that row's symbol and
// quote; given only a symbol, it stores the name without a quote and sends a request for one. It
// then writes the cells, enters the leg in the symbol map and asks for prices if they are needed.
// An invalid leg row is ignored.
void COcSpreadView::FillLeg(bool buy, CGridCellNode* node, const CSwRow* option, int ratio, int legRow,
                            int spreadRow, bool isEquity, bool shortSell, const CString& symbol,
                            const CString& openClose, bool lockSideAndRatio, bool markOpenClose)
{
    CGridCtrl* legGrid = node != nullptr ? node->LegGrid : nullptr;
    if (legGrid == nullptr || legRow < 1 || legRow >= legGrid->GetRowCount())
        return;
    // The old leg goes before the new one is read, so option must not be the CSwRow of this same
    // leg row. OnAddLeg keeps to this by searching only the rows above the new one.
    delete LegRowOf(*legGrid, legRow);
    auto* leg = new CSwRow;
    if (option != nullptr) {
        // The leg points to the same quote object as the source row and takes no copy, so it sees
        // the price changes made there.
        leg->Quote = option->Quote;
        leg->Symbol = option->Symbol;
        leg->BaseSymbol = option->BaseSymbol;
        leg->QuoteKey = option->QuoteKey.IsEmpty() ? option->Symbol : option->QuoteKey;
    } else {
        leg->QuoteKey = symbol;
        // Without m_global the symbol cannot be split, and the whole text is used as the leg's
        // symbol.
        CString base = symbol, exchange;
        if (m_global != nullptr)
            m_global->SplitSymbolExchange(symbol, base, exchange);
        leg->Symbol = base;
    }
    leg->SpreadRow = spreadRow;
    if (markOpenClose)
        legGrid->SetItemData(legRow, LegOpenClose, 1);
    leg->LegFlags = isEquity ? EquityLegBit : 0;
    // The pointer has to be in the cell, with its flags set, before GetLegOpenCloseText runs
    // below, because that finds the leg through LegRowOf.
    legGrid->SetItemData(legRow, LegSide, reinterpret_cast<LPARAM>(leg));

    legGrid->SetItemText(legRow, LegSide,
                         buy ? SpreadText(2709, _T("BUY")) : shortSell ? SpreadText(2711, _T("SSHRT")) : SpreadText(2710, _T("SELL")));
    if (!isEquity && legGrid->IsEditable() && legGrid->IsCellEditable(legRow, LegOpenClose))
        legGrid->SetItemText(legRow, LegOpenClose,
                             !openClose.IsEmpty() ? openClose : GetLegOpenCloseText(spreadRow, *legGrid, legRow));
    // Colouring comes before locking: ColorLegSide skips a leg whose side is read-only, so a leg
    // locked first would keep its old colour.
    ColorLegSide(*legGrid, legRow);
    SetCellReadOnly(*legGrid, legRow, LegSide, lockSideAndRatio);
    SetCellReadOnly(*legGrid, legRow, LegRatio, lockSideAndRatio);
    legGrid->SetItemText(legRow, LegRatio, FormatInteger(ratio));

    const CQuoteInfo* quote = leg->Quote;
    if (quote != nullptr) {
        UpdateSpreadComplete(spreadRow);
        // One positive price is enough to treat both as received. A bid of 0 with an ask of 0.05
        // shows both, while two zeros leave both cells blank. A negative price is never shown.
        const bool received = quote->BidPrice > 0 || quote->AskPrice > 0;
        const auto price = [&](double p) { return received && p >= 0 && m_global != nullptr ? m_global->FormatPrice(p) : CString(); };
        legGrid->SetItemText(legRow, LegBid, price(quote->BidPrice));
        legGrid->SetItemText(legRow, LegAsk, price(quote->AskPrice));
        if (!isEquity) {
            legGrid->SetItemText(legRow, LegExpiration, ExpiryDisplayText(CString(qel::quote::ExpireDate(*quote))));
            legGrid->SetItemText(legRow, LegCallPut,
                                 qel::quote::PutCall(*quote) == 'C' ? SpreadText(2940, _T("CALL")) : SpreadText(2941, _T("PUT")));
            // The root: the chain's, else the symbol text before its first
            // blank; a symbol without either names no root.
            CString root = option != nullptr ? option->BaseSymbol : CString();
            if (const int blank = leg->Symbol.Find(_T(' ')); root.IsEmpty() && blank > 0)
                root = leg->Symbol.Left(blank);
            // The spread's underlying, else the quote's.
            CString underlying = m_grid.GetItemText(spreadRow, SpreadColumnIndex(UnderColumn));
            if (underlying.IsEmpty())
                underlying = CString(qel::quote::Underlying(*quote));
            const CString strike = LegStrikeText(qel::quote::StrikePrice(*quote), root, underlying);
            legGrid->SetItemText(legRow, LegStrike, strike);
            for (int c : {LegExpiration, LegStrike, LegCallPut}) {
                legGrid->SetItemBkColour(legRow, c, BoundBack);
                legGrid->SetItemFgColour(legRow, c, BoundText);
            }
        }
    }
    const bool unquoted = quote == nullptr || (quote->BidPrice <= 0 && quote->AskPrice <= 0);
    // The cache may answer at once: the leg is in the map before it asks.
    m_legSymbols.Add(leg->Symbol, spreadRow);
    // A leg named only by its symbol always needs a request. A leg taken from the chain needs one
    // only when neither its bid nor its ask is positive, so options already priced cause no extra
    // traffic.
    if (!symbol.IsEmpty() || (option != nullptr && unquoted))
        RequestLegQuote(*leg, isEquity);
    legGrid->Invalidate();
}

// Sends the request through the frame and returns without a result. Does nothing without a frame
// or with an empty symbol, which is the case for a new leg that has nothing to copy from.
void COcSpreadView::RequestLegQuote(const CSwRow& leg, bool equity)
{
    if (m_frame == nullptr || leg.Symbol.IsEmpty())
        return;
    CQuoteRqstMsg request;
    request.RqstId = -4;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 17;
    request.AddSym(CStringA(leg.Symbol).GetString(), equity ? "*" : "O");
    m_frame->SendQuoteRequest(request);
}

// Collapsing keeps the legs grid and its legs and only sets the height of the legs row to 0. That
// zero height is what PositionLegGrids and ApplyRowHeights test, so it must stay in step with the
// Expanded flag.
void COcSpreadView::ToggleLegs(int spreadRow)
{
    CGridCellNode* node = SpreadNode(spreadRow);
    if (node == nullptr || node->LegGrid == nullptr || spreadRow + 1 >= m_grid.GetRowCount())
        return;
    node->Expanded = !node->Expanded;
    CGridCtrl* legs = node->LegGrid;
    CRect rect;
    legs->GetWindowRect(&rect);
    // MoveWindow on a child window expects the parent's client coordinates, while GetWindowRect
    // gives screen coordinates.
    m_grid.ScreenToClient(&rect);
    if (node->Expanded) {
        const int height = LegsRowHeight(*legs);
        m_grid.SetRowHeight(spreadRow + 1, height);
        legs->MoveWindow(rect.left, rect.top, rect.Width(), height - 1);
    } else {
        m_grid.SetRowHeight(spreadRow + 1, 0);
        legs->MoveWindow(rect.left, rect.top, rect.Width(), 0);
    }
    PositionLegGrids();
}

// Changes the default cells and the default height only. Rows that already exist keep their
// heights until ApplyRowHeights runs.
void COcSpreadView::SetGridFont(const LOGFONT& font)
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.GetDefaultCell(FALSE, FALSE)->SetFont(&font);
    m_grid.GetDefaultCell(TRUE, FALSE)->SetFont(&font);
    // A small font does not push the rows below DefaultRowHeight; a large one raises them.
    m_grid.SetDefCellHeight(std::max(static_cast<int>(DefaultRowHeight), m_grid.GetDefCellHeight()));
}

// Brings all rows to the current default height after a font or height change. Rows of height 0,
// whether hidden or collapsed, stay at 0. The scroll bars and the positions of the legs grids are
// updated once at the end, when all heights are known.
void COcSpreadView::ApplyRowHeights()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    m_defaultRowHeight = m_grid.GetDefCellHeight();
    // The heading is taller than the other rows, and the fraction is cut off: a default of 20
    // gives 28.
    if (m_grid.GetRowCount() > 0)
        m_grid.SetRowHeight(0, static_cast<int>(m_defaultRowHeight * 1.44), false);
    CFont* font = m_grid.GetFont();
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        if (m_grid.GetRowHeight(row) > 0)
            m_grid.SetRowHeight(row, m_defaultRowHeight, false);
        CGridCtrl* legs = LegGridOf(row);
        if (legs == nullptr || legs->GetSafeHwnd() == nullptr)
            continue;
        if (font != nullptr)
            legs->SetFont(font, FALSE);
        // The leg rows get their heights first, because LegsRowHeight below adds them up.
        for (int r = 0; r < legs->GetRowCount(); ++r)
            legs->SetRowHeight(r, m_defaultRowHeight, false);
        legs->ResetScrollBars();
        // A collapsed legs row is skipped here; ToggleLegs works out its height when it is
        // expanded.
        if (row + 1 < m_grid.GetRowCount() && m_grid.GetRowHeight(row + 1) > 0)
            m_grid.SetRowHeight(row + 1, LegsRowHeight(*legs), false);
    }
    m_grid.ResetScrollBars();
    PositionLegGrids();
    m_grid.Invalidate();
}

// Moves each legs grid over its legs row and hides those whose row is collapsed or scrolled out of
// view. The legs grids are separate child windows, so this has to run after anything that moves
// rows, such as a changed height or a deletion.
void COcSpreadView::PositionLegGrids()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const int width = GridWidth() - PnlGraphWidth() - 18;
    for (int row = 1; row + 1 < m_grid.GetRowCount(); row += 2) {
        CGridCtrl* legs = LegGridOf(row);
        if (legs == nullptr || legs->GetSafeHwnd() == nullptr)
            continue;
        const int legsRow = row + 1;
        CRect cell;
        if (m_grid.GetRowHeight(legsRow) > 0 && m_grid.IsCellVisible(legsRow, 1) &&
            m_grid.GetCellRect(legsRow, 1, &cell)) {
            legs->MoveWindow(cell.left, cell.top, width, m_grid.GetRowHeight(legsRow) - 1);
            // SW_SHOWNA shows the window without activating it, so laying out the grids does not
            // take the focus from a cell being edited.
            legs->ShowWindow(SW_SHOWNA);
        } else {
            legs->ShowWindow(SW_HIDE);
        }
    }
    ApplyGridColors();
}

// Also runs at the end of each PositionLegGrids, so new legs grids and a changed grid line setting
// are picked up there. Without a frame or chain view the lines are off.
void COcSpreadView::ApplyGridColors()
{
    const bool lines = m_frame != nullptr && m_frame->ChainView() != nullptr && m_frame->ChainView()->Settings.SkinGridLines;
    m_grid.SetTextBkColor(RGB(12, 12, 12));
    m_grid.SetTextColor(BoundText);
    m_grid.SetFixedBkColor(BoundBack);
    m_grid.SetFixedTextColor(BoundText);
    m_grid.SetGridBkColor(RGB(12, 12, 12));
    m_grid.SetGridLineColor(RGB(45, 45, 45));
    m_grid.SetGridLines(lines ? 3 : 0);
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        CGridCtrl* legs = LegGridOf(row);
        if (legs == nullptr)
            continue;
        legs->SetTextBkColor(BoundBack);
        legs->SetTextColor(BoundText);
        legs->SetGridBkColor(BoundBack);
        legs->SetGridLineColor(RGB(45, 45, 45));
        legs->SetGridLines(lines ? 3 : 0);
        if (legs->GetSafeHwnd() != nullptr) {
            // PositionLegGrids may just have changed the window's width, so the last column is
            // stretched again to fill it.
            legs->ExpandLastColumn();
            legs->Invalidate();
        }
    }
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.Invalidate();
}

// Turns the spread round: its side, its strategy command and the side of each leg. Legs of BUY,
// SELL and an equity BUY become SELL, BUY and SSHRT. The ratios, strikes and expirations stay as
// they are.
void COcSpreadView::FlipSpread(int spreadRow)
{
    CGridCellNode* node = SpreadNode(spreadRow);
    if (node == nullptr)
        return;
    const int sideColumn = SpreadColumnIndex(SideColumn);
    const int nameColumn = SpreadColumnIndex(NameColumn);
    const CString buy = SpreadText(2709, _T("BUY"));
    const CString sell = SpreadText(2710, _T("SELL"));
    const CString side = m_grid.GetItemText(spreadRow, sideColumn);
    m_grid.SetItemText(spreadRow, sideColumn, side.Find(buy) >= 0 ? sell : buy);
    int command = static_cast<int>(m_grid.GetItemData(spreadRow, nameColumn));
    // Replaces the command in place with its counterpart for the other side. The new value then
    // goes to the name cell, the graph cell's item data and the graph itself.
    MapSpreadStrategyCommand(command);
    m_grid.SetItemData(spreadRow, nameColumn, command);
    if (CGridCtrl* legs = node->LegGrid) {
        for (int r = 1; r < legs->GetRowCount(); ++r) {
            const CString legSide = legs->GetItemText(r, LegSide);
            const bool equity = IsEquityLeg(LegRowOf(*legs, r));
            legs->SetItemText(r, LegSide, legSide.Find(buy) >= 0 ? equity ? SpreadText(2711, _T("SSHRT")) : sell : buy);
            ColorLegSide(*legs, r);
        }
        legs->Invalidate();
    }
    const int graphColumn = SpreadColumnIndex(PnlGraphColumn);
    if (spreadRow + 1 < m_grid.GetRowCount()) {
        m_grid.SetItemData(spreadRow + 1, graphColumn, command);
        if (auto* graph = dynamic_cast<CGridCellPnlGraph*>(m_grid.GetCell(spreadRow + 1, graphColumn)))
            graph->StrategyCommand = command;
        m_grid.RedrawCell(spreadRow + 1, graphColumn);
    }
    m_grid.RedrawRow(spreadRow);
}

// Frees the legs first, while their pointers can still be read from the cells, then the window,
// then the object. The caller must clear the node's LegGrid afterwards, or the next release would
// use a dead pointer.
void COcSpreadView::FreeLegGrid(CGridCtrl* legGrid)
{
    if (legGrid == nullptr)
        return;
    for (int r = 1; r < legGrid->GetRowCount(); ++r) {
        delete LegRowOf(*legGrid, r);
        // Cleared so that nothing running while the window is destroyed can reach a deleted leg
        // through LegRowOf.
        legGrid->SetItemData(r, LegSide, 0);
    }
    if (legGrid->GetSafeHwnd() != nullptr)
        legGrid->DestroyWindow();
    delete legGrid;
}

// Releases the legs grids but keeps the spread rows, whose nodes then have no grid.
void COcSpreadView::DeleteAllLegGrids()
{
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (CGridCellNode* node = SpreadNode(row)) {
            FreeLegGrid(node->LegGrid);
            node->LegGrid = nullptr;
        }
}

// Frees a spread's legs when the grid reports that a cell is being deleted. The delete commands
// therefore only remove rows and do not free legs themselves. The report can come for several
// cells of one row; after the first, LegGrid is nullptr and the rest do nothing.
void COcSpreadView::OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    if (notify->row < 1)
        return;
    if (CGridCellNode* node = dynamic_cast<CGridCellNode*>(m_grid.GetCell(notify->row, 0))) {
        FreeLegGrid(node->LegGrid);
        node->LegGrid = nullptr;
    }
    m_legSymbols.ClearMarks();
}

// Deleting a spread shifts the ones below it, so the row numbers kept in the legs and in the
// symbol map go stale. When rows 1 and 2 are deleted, the spread at row 3 moves to row 1, and its
// legs get SpreadRow 1 here. Legs without a symbol are renumbered too but do not enter the map.
void COcSpreadView::RebuildLegSymbolMap()
{
    std::vector<std::pair<CString, int>> legs;
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        const CGridCtrl* legGrid = LegGridOf(row);
        if (legGrid == nullptr)
            continue;
        for (int r = 1; r < legGrid->GetRowCount(); ++r)
            if (CSwRow* leg = LegRowOf(*legGrid, r)) {
                leg->SpreadRow = row;
                if (!leg->Symbol.IsEmpty())
                    legs.emplace_back(leg->Symbol, row);
            }
    }
    m_legSymbols.Rebuild(legs);
}

bool COcSpreadView::HasFocusRow() const
{
    return m_grid.GetFocusCell().row > 0;
}

// Gives -1 when no row has the focus. LegGridOf and SpreadNode answer nullptr for that, so the leg
// commands are disabled without a test of their own.
int COcSpreadView::GetFocusSpreadRow() const
{
    const int row = m_grid.GetFocusCell().row;
    return row > 0 && row < m_grid.GetRowCount() ? SpreadRowOf(row) : -1;
}

void COcSpreadView::OnDeleteSpread()
{
    const int focus = m_grid.GetFocusCell().row;
    if (focus >= 1 && focus < m_grid.GetRowCount()) {
        // An open cell editor is closed while its cell still exists.
        m_grid.EndEditing();
        const int spreadRow = SpreadRowOf(focus);
        // The legs row goes first: deleting the spread row before it would move the legs row up
        // and make this index point to the next spread.
        if (spreadRow + 1 < m_grid.GetRowCount())
            m_grid.DeleteRow(spreadRow + 1);
        m_grid.DeleteRow(spreadRow);
        m_grid.SetFocusCell(-1, -1);
        m_grid.Invalidate();
        PositionLegGrids();
    }
    RebuildLegSymbolMap();
}

void COcSpreadView::OnDeleteAllSpreads()
{
    const CString text = SpreadText(3508, _T("Are you sure you want to delete all of the entries?"));
    const CString caption = SpreadText(3010, _T("Options Chain"));
    if (ShowAppMessageBox(this, text, caption, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    m_grid.EndEditing();
    m_grid.SetFocusCell(-1, -1);
    // One row is the heading, so this removes the spreads and their legs rows together.
    m_grid.SetRowCount(1);
    m_grid.Invalidate();
    RebuildLegSymbolMap();
}

// Legs can be added only to a custom strategy, since the other strategies fix their own legs, and
// only within the limits of CanAddLeg.
bool COcSpreadView::CanAddLegToFocus(bool equity) const
{
    const int spreadRow = GetFocusSpreadRow();
    const CGridCtrl* legs = LegGridOf(spreadRow);
    return legs != nullptr &&
           IsCustomStrategy(static_cast<int>(m_grid.GetItemData(spreadRow, SpreadColumnIndex(NameColumn)))) &&
           CanAddLeg(*legs, equity);
}

// Adds an unfilled leg to the focused spread, refits the legs row and returns the new leg row, or
// -1 when none may be added. The caller fills the leg. The row is inserted into the legs grid, so
// the node pointer into the spread grid stays good here, unlike in AddLegsRow.
int COcSpreadView::AppendLegToFocus(bool equity)
{
    if (!CanAddLegToFocus(equity))
        return -1;
    const int spreadRow = GetFocusSpreadRow();
    CGridCellNode* node = SpreadNode(spreadRow);
    m_grid.EndEditing();
    const int legRow = AddLegRow(node->LegGrid, node, equity, false, spreadRow);
    // Toggling twice keeps the state and fits the legs row.
    node->Expanded = !node->Expanded;
    ToggleLegs(spreadRow);
    m_grid.EnsureVisible(spreadRow + 1, 0);
    return legRow;
}

// Runs after the leg is filled, because its text decides the height that AutoSizeRow chooses.
void COcSpreadView::FitNewLegRow(int spreadRow, int legRow)
{
    CGridCellNode* node = SpreadNode(spreadRow);
    if (node == nullptr || node->LegGrid == nullptr)
        return;
    node->LegGrid->AutoSizeRow(legRow);
    // The legs row follows the leg's new height.
    node->Expanded = !node->Expanded;
    ToggleLegs(spreadRow);
}

// The new leg starts as a BUY of 1 copied from the nearest option leg above it, for the user to
// change. With an option in row 1 and an equity in row 2, the new row 3 copies row 1. Without any
// option leg to copy, the leg has no symbol or quote and the spread is incomplete.
void COcSpreadView::OnAddLeg()
{
    const int spreadRow = GetFocusSpreadRow();
    if (const int legRow = AppendLegToFocus(false); legRow > 0) {
        CGridCellNode* node = SpreadNode(spreadRow);
        const CSwRow* near = nullptr;
        for (int r = legRow - 1; r >= 1 && near == nullptr; --r)
            if (const CSwRow* leg = LegRowOf(*node->LegGrid, r); leg != nullptr && !IsEquityLeg(leg))
                near = leg;
        FillLeg(true, node, near, 1, legRow, spreadRow);
        FillSeriesCombos(spreadRow, legRow);
        FitNewLegRow(spreadRow, legRow);
    }
    RebuildLegSymbolMap();
}

// Adds the underlying as a BUY with a ratio of 100. The chain's own underlying row is used only if
// its symbol matches the spread's, because the chain may be showing another underlying by now.
void COcSpreadView::OnAddEquityLeg()
{
    const int spreadRow = GetFocusSpreadRow();
    if (const int legRow = AppendLegToFocus(true); legRow > 0) {
        const CString under = m_grid.GetItemText(spreadRow, SpreadColumnIndex(UnderColumn));
        const CSwRow* bound = nullptr;
        if (m_frame != nullptr && m_frame->ChainView() != nullptr) {
            const CSwRow& row = m_frame->ChainView()->UnderlyingRow();
            if (row.Quote != nullptr && CString(row.Quote->Sym) == under)
                bound = &row;
        }
        // With no matching chain row the symbol is passed instead, which makes FillLeg ask for the
        // quote by name.
        FillLeg(true, SpreadNode(spreadRow), bound, 100, legRow, spreadRow, true, false,
                bound != nullptr ? CString() : under);
        FillSeriesCombos(spreadRow, legRow);
        FitNewLegRow(spreadRow, legRow);
    }
    RebuildLegSymbolMap();
}

void COcSpreadView::OnUpdateDeleteSpread(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasFocusRow());
}

void COcSpreadView::OnUpdateDeleteAllSpreads(CCmdUI* pCmdUI)
{
    // Row 0 is the heading, so two rows mean there is something to delete.
    pCmdUI->Enable(m_grid.GetRowCount() >= 2);
}

void COcSpreadView::OnUpdateAddLeg(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanAddLegToFocus(false));
}

void COcSpreadView::OnUpdateAddEquityLeg(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanAddLegToFocus(true));
}

namespace {

// The chain's listed options as the templates search them, each beside its
// chain row.
struct CChainRows {
    // List.Options and Rows run in parallel: entry i of one belongs to entry i of the other.
    // Pointers to options are handed to the template code, so nothing may be added once that has
    // started, as a growing vector can move its elements.
    CChainOptionList List;
    std::vector<const CSwRow*> Rows;

    void Add(const CSwRow* row, int chainRow)
    {
        // Rows without a quote are left out of both vectors, which keeps the indexes equal and
        // ensures that a template picks only options whose strike and expiry are known.
        if (row == nullptr || row->Quote == nullptr)
            return;
        CChainOption option;
        option.Symbol = row->Symbol;
        option.Root = row->BaseSymbol;
        option.Row = chainRow;
        option.Expiry = CString(qel::quote::ExpireDate(*row->Quote));
        option.Strike = qel::quote::StrikePrice(*row->Quote);
        option.PutCall = qel::quote::PutCall(*row->Quote) == 'C' ? _T('C') : _T('P');
        List.Options.push_back(option);
        Rows.push_back(row);
    }
    // Turns the option's address into its index, so the pointer has to come from List.Options
    // itself. A copy of an option or nullptr gives nullptr.
    const CSwRow* RowOf(const CChainOption* option) const
    {
        if (option == nullptr || List.Options.empty() || option < &List.Options.front() || option > &List.Options.back())
            return nullptr;
        return Rows[static_cast<std::size_t>(option - &List.Options.front())];
    }
};

} // namespace

// Writes the starting values of a new spread and lets the strategy template choose its legs.
// Expects the row from AddSpreadRow and the legs grid from AddLegsRow; without a legs grid, only
// the spread row's own cells are filled.
void COcSpreadView::FillSpreadRow(int spreadRow, int commandId, const CSwRow* chosenOption, bool hasEquityLeg,
                                  const CString& name, const CString& underlying)
{
    CGridCellNode* node = SpreadNode(spreadRow);
    if (node == nullptr)
        return;
    const auto set = [&](int kind, const CString& text) { m_grid.SetItemText(spreadRow, SpreadColumnIndex(kind), text); };
    set(NameColumn, name);
    set(UnderColumn, underlying);
    const CString side = GetStrategySide(commandId);
    set(SideColumn, side);
    set(QtyColumn, _T("1"));
    set(DisplayColumn, SpreadText(3537, _T("Ordr qty")));
    if (m_global != nullptr) {
        // The default destination comes from the S entry and, if that is blank, from the O entry.
        // Account and time in force are then looked up for that destination, so it has to be
        // settled first.
        CString dest = m_global->GetListExchField3(nullptr, _T('S'));
        dest.Trim();
        if (dest.IsEmpty()) {
            dest = m_global->GetListExchField3(nullptr, _T('O'));
            dest.Trim();
        }
        set(DestColumn, dest);
        set(AcctColumn, m_global->GetDestInfoField3(dest, _T('O')).Trim());
        set(TifColumn, m_global->GetDestInfoField4(dest, _T('O')).Trim());
    }
    set(PriceTypeColumn, CString());
    set(StopLimitColumn, CString());
    const bool buy = side.Find(SpreadText(2709, _T("BUY"))) >= 0;
    CString price, priceType;
    if (m_global != nullptr)
        DefaultSpreadPrice(m_global->Settings, buy, price, priceType);
    else
        price = buy ? _T("(Ask)") : _T("(Bid)");
    set(PriceColumn, price);
    set(PriceTypeColumn, priceType);
    // Called after both price and price type are in their cells, so it sees the pair that belongs
    // together.
    OnPriceChanged(spreadRow);

    // The template chooses the legs among the chain's listed options.
    CChainRows chain;
    const CSwRow* underlyingRow = nullptr;
    if (m_frame != nullptr && m_frame->ChainView() != nullptr) {
        COptionsChainView& view = *m_frame->ChainView();
        // Each chain row gives its call and then its put; header rows carry no options.
        for (int r = COptionsChainView::FirstRow; r < view.ChainRowCount(); ++r)
            if (!view.IsHeaderRow(r)) {
                chain.Add(view.CallRowOf(r), r);
                chain.Add(view.PutRowOf(r), r);
            }
        if (view.UnderlyingRow().Quote != nullptr)
            underlyingRow = &view.UnderlyingRow();
    }
    m_legSymbols.Mark(spreadRow);
    CGridCtrl* legs = node->LegGrid;
    CChainOption chosen;
    const CChainOption* listed = nullptr;
    for (std::size_t i = 0; i < chain.Rows.size() && listed == nullptr; ++i)
        if (chain.Rows[i] == chosenOption)
            listed = &chain.List.Options[i];
    if (legs != nullptr && listed != nullptr) {
        const int legRows = legs->GetRowCount() - 1;
        const std::vector<CTemplateLeg> plan =
            BuildStrategyLegs(commandId, *listed, chain.List, legRows, hasEquityLeg ? 1 : 0, underlyingRow != nullptr);
        // Template leg i goes to grid row i + 1, below the heading, so the third leg lands in row
        // 3. Legs beyond the rows AddLegsRow made are dropped, and a leg for which the template
        // found no option keeps its empty row.
        for (std::size_t i = 0; i < plan.size() && static_cast<int>(i) < legRows; ++i) {
            const CTemplateLeg& leg = plan[i];
            if (!leg.Filled)
                continue;
            const CSwRow* row = leg.Equity ? underlyingRow : chain.RowOf(leg.Option);
            if (row == nullptr)
                continue;
            FillLeg(leg.Buy, node, row, leg.Ratio, static_cast<int>(i) + 1, spreadRow, leg.Equity, leg.ShortSell);
        }
    }
    RebuildLegSymbolMap();
    // FillLeg updates the status only for legs that have a quote, so it is settled once more here
    // for the spread as a whole.
    UpdateSpreadComplete(spreadRow);
    // Every leg offers the underlying's expirations and strikes, the legs
    // the template left empty as well.
    FillSeriesCombos(spreadRow, -1);
}


// Copies the spread row and its legs into plain values, so the order code does not need the grid.
// Excluded and unfilled legs are copied too, marked by Included, HasRow and HasQuote. Symbol,
// strike and prices come from the quote, not from the cells, and are set only when there is one.
CSpreadOrderRow COcSpreadView::ReadSpreadOrderRow(int spreadRow) const
{
    CSpreadOrderRow row;
    const auto text = [&](int kind) { return m_grid.GetItemText(spreadRow, SpreadColumnIndex(kind)); };
    row.Strategy = static_cast<int>(m_grid.GetItemData(spreadRow, SpreadColumnIndex(NameColumn)));
    row.Name = text(NameColumn);
    row.Under = text(UnderColumn);
    row.Side = text(SideColumn);
    row.Qty = text(QtyColumn);
    row.Price = text(PriceColumn);
    row.PriceType = text(PriceTypeColumn);
    row.StopLimitPrice = text(StopLimitColumn);
    row.ImpBidAsk = text(ImpBidAskColumn);
    row.Mid = text(MidColumn);
    row.Dest = text(DestColumn);
    row.Acct = text(AcctColumn);
    row.Tif = text(TifColumn);
    row.Display = text(DisplayColumn);
    if (const auto* graph = dynamic_cast<const CGridCellPnlGraph*>(
            m_grid.GetCell(spreadRow + 1, SpreadColumnIndex(PnlGraphColumn))))
        row.FirstLegPut = graph->PutStrategy;
    if (m_frame != nullptr && m_frame->ChainView() != nullptr)
        if (const CQuoteInfo* underlying = m_frame->ChainView()->UnderlyingRow().Quote)
            row.UnderlyingCurrency = CString(underlying->Currency);
    CGridCtrl* legs = LegGridOf(spreadRow);
    if (legs == nullptr)
        return row;
    for (int r = 1; r < legs->GetRowCount(); ++r) {
        const CSwRow* swRow = LegRowOf(*legs, r);
        CSpreadLeg leg;
        leg.Side = legs->GetItemText(r, LegSide);
        leg.Ratio = legs->GetItemText(r, LegRatio);
        leg.OpenClose = legs->GetItemText(r, LegOpenClose);
        // What the position suggests is passed beside the cell's own text, so the two can differ.
        leg.OpenCloseByPosition = GetLegOpenCloseText(spreadRow, *legs, r);
        leg.Equity = IsEquityLeg(swRow);
        leg.Included = IsLegIncluded(*legs, r);
        leg.HasRow = swRow != nullptr;
        leg.HasQuote = swRow != nullptr && swRow->Quote != nullptr;
        if (leg.HasQuote) {
            const CQuoteInfo& q = *swRow->Quote;
            leg.Symbol = CString(q.Sym);
            leg.Underlying = CString(qel::quote::Underlying(q));
            leg.Maturity = CString(qel::quote::ExpireDate(q));
            leg.PutCall = static_cast<TCHAR>(qel::quote::PutCall(q));
            leg.Strike = qel::quote::StrikePrice(q);
            leg.Bid = q.BidPrice;
            leg.Ask = q.AskPrice;
            leg.Last = q.LastPrice;
            // A missing or zero contract size or multiplier is taken as 100; a contract of 10
            // shares keeps its 10.
            leg.SharesPerContract = qel::quote::SharesPerContract(q) > 0 ? qel::quote::SharesPerContract(q) : 100;
            leg.Multiplier = qel::quote::Multiplier(q) > 0 ? qel::quote::Multiplier(q) : 100;
            leg.ListingExch = q.ListingExch;
        }
        row.Legs.push_back(leg);
    }
    return row;
}

// A spread can be sent when it is an odd row, is not hidden, has its first cell selected, and has
// a legs grid whose included legs all have quotes.
bool COcSpreadView::IsSpreadSendable(int spreadRow) const
{
    return spreadRow >= 1 && spreadRow % 2 == 1 && spreadRow < m_grid.GetRowCount() &&
           m_grid.GetRowHeight(spreadRow) > 0 && m_grid.IsCellSelected(spreadRow, 0) &&
           LegGridOf(spreadRow) != nullptr && IsSpreadComplete(spreadRow);
}

int COcSpreadView::CountSelectedSpreads() const
{
    int count = 0;
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        count += IsSpreadSendable(row) ? 1 : 0;
    return count;
}

// Each row is tested again just before it is sent, because sending the one above can show message
// boxes and change the grid.
void COcSpreadView::OnSendSpreads()
{
    const CString caption = SpreadText(3010, _T("Options Chain"));
    if (CountSelectedSpreads() == 0) {
        ShowAppMessageBox(this, _T("Please select one or more valid spreads."), caption, MB_ICONWARNING | MB_OK);
        return;
    }
    // A spread that stops does not stop the ones below it.
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (IsSpreadSendable(row))
            SendSpread(row);
}

// Reads the row, passes it on for sending and writes back the strategy if the order code changed
// it.
void COcSpreadView::SendSpread(int spreadRow)
{
    // A row without a legs grid is no spread to send.
    if (m_global == nullptr || LegGridOf(spreadRow) == nullptr)
        return;
    // Gives the order code a way to put questions to the user with this pane as the owner of the
    // box.
    const CSpreadAsk ask = [this](const CString& text, const CString& boxCaption, UINT style) {
        return ShowAppMessageBox(this, text, boxCaption, style);
    };
    CSpreadOrderRow order = ReadSpreadOrderRow(spreadRow);
    const int before = order.Strategy;
    SendSpreadOrder(*m_global, m_frame, COptionsChainFrame::StationFlags(), order, ask);
    // A spread whose legs left its strategy stays CUSTOM, sent or not.
    if (order.Strategy != before) {
        m_grid.SetItemText(spreadRow, SpreadColumnIndex(NameColumn), order.Name);
        m_grid.SetItemData(spreadRow, SpreadColumnIndex(NameColumn), order.Strategy);
        const int graphColumn = SpreadColumnIndex(PnlGraphColumn);
        // The graph keeps its own copies of the strategy command in the legs row, so they follow
        // the name cell.
        m_grid.SetItemData(spreadRow + 1, graphColumn, order.Strategy);
        if (auto* graph = dynamic_cast<CGridCellPnlGraph*>(m_grid.GetCell(spreadRow + 1, graphColumn)))
            graph->StrategyCommand = order.Strategy;
        if (CGridCtrl* legs = LegGridOf(spreadRow))
            legs->Invalidate();
        // The row fits its new name; the legs grids follow the rows below.
        FitSpreadRow(spreadRow);
        m_grid.Invalidate();
    }
}

void COcSpreadView::OnUpdateSendSpreads(CCmdUI* pCmdUI)
{
    // Needs only a focused row. Whether the selected spreads are complete is checked on sending,
    // where the user gets a message.
    pCmdUI->Enable(HasFocusRow());
}
