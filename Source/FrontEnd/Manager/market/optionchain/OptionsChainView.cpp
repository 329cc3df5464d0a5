/*
 * Shows an underlying's quote in a one-row level 1 grid and its options in a grid with calls left
 * and puts right of a description column. The underlying's quote reply makes the view request the
 * chain, the chain reply fills m_holders, and BuildChainStep turns these into hidden rows in
 * batches until ArrangeChain sorts them, adds expiry headers and requests option quotes. Those
 * replies attach cache records and reveal the rows, after which HideZeroBidRows closes rows
 * without bids. Placed rows belong to m_ownedRows; cells and m_optionRows hold bare pointers, so
 * the grid rows must go before FreeOptionRows runs.
 */
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"

#include "FrontEnd/Manager/core/base/OptionRoot.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"
#include "FrontEnd/Manager/market/optionchain/OcCustomSpreadDlg.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <ctime>

namespace {

// DT_NOPREFIX draws an ampersand in a text as it stands; without it the ampersand would vanish and
// underline the next character.
constexpr UINT LeftFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT CentreFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT RightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr int DefaultRowHeight = 16;

struct ColumnDef {
    int Kind;
    int Width;
};

// The default call side; the put side is the same kinds plus 100.
constexpr ColumnDef DefaultCallSide[] = {{0, 50}, {1, 50}, {2, 50}, {9, 32}, {3, 50}, {4, 50},
                                            {5, 50}, {6, 50}, {10, 32}, {7, 50}, {8, 50}, {11, 32}};

int DefaultL1Width(int kind)
{
    // Kinds up to 10 get 50 pixels, 11 to 13 get 60, and the kinds above start hidden with width
    // 0.
    return kind <= 10 ? 50 : kind <= 13 ? 60 : 0;
}

using qel::quote::OptionRoot;

// The chain's order: by expiry, then by strike (the description cells).
int CALLBACK CompareChainRows(LPARAM first, LPARAM second, LPARAM);

} // namespace

// The strategy commands are bound by number in three ranges, and each range stands twice in the
// map, once to run and once to enable. A command number added outside them needs both entries.
IMPLEMENT_DYNCREATE(COptionsChainView, CFormView)

BEGIN_MESSAGE_MAP(COptionsChainView, CFormView)
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_CONTROL(CBN_SELENDOK, IDC_OC_SYMBOL, &COptionsChainView::OnSymbolChosen)
    ON_COMMAND(ID_OC_OPTIONS_OE, &COptionsChainView::OnOptionsOrderEntry)
    ON_UPDATE_COMMAND_UI(ID_OC_OPTIONS_OE, &COptionsChainView::OnUpdateOptionsOrderEntry)
    ON_COMMAND(ID_OC_SETTINGS, &COptionsChainView::OnSettings)
    ON_CONTROL(CBN_SELCHANGE, IDC_OC_ACCOUNT, &COptionsChainView::OnAccountChosen)
    ON_NOTIFY(NM_RCLICK, IDC_OC_CHAIN_GRID, &COptionsChainView::OnChainRightClick)
    ON_NOTIFY(NM_CLICK, IDC_OC_CHAIN_GRID, &COptionsChainView::OnChainClick)
    ON_NOTIFY(NM_DBLCLK, IDC_OC_CHAIN_GRID, &COptionsChainView::OnChainDoubleClick)
    ON_WM_ERASEBKGND()
    ON_NOTIFY(LVN_BEGINDRAG, IDC_OC_CHAIN_GRID, &COptionsChainView::OnChainBeginDrag)
    ON_NOTIFY(TCN_SELCHANGE, IDC_OC_TABS, &COptionsChainView::OnTabSelected)
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &COptionsChainView::OnColumnMoved)
    ON_WM_CTLCOLOR()
    ON_CONTROL(CBN_KILLFOCUS, IDC_OC_SYMBOL, &COptionsChainView::OnSymbolKillFocus)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &COptionsChainView::OnIdleUpdateCmdUI)
    ON_NOTIFY(NM_RCLICK, IDC_OC_TABS, &COptionsChainView::OnTabRightClick)
    ON_COMMAND(ID_OC_SHOW_ALL_STRIKES, &COptionsChainView::OnShowAllStrikes)
    ON_COMMAND(ID_OC_SHOW_DEFAULT_STRIKES, &COptionsChainView::OnShowDefaultStrikes)
    ON_COMMAND(ID_OC_SET_LINK_SYMBOL, &COptionsChainView::SetLinkSymbol)
    ON_UPDATE_COMMAND_UI(ID_OC_SET_LINK_SYMBOL, &COptionsChainView::OnUpdateSetLinkSymbol)
    ON_COMMAND(ID_OC_SWITCH_TO_FOCUS, &COptionsChainView::SwitchToFocusWindow)
    ON_COMMAND(ID_OC_EXPAND_ALL, &COptionsChainView::OnExpandAll)
    ON_COMMAND(ID_OC_COLLAPSE_ALL, &COptionsChainView::OnCollapseAll)
    ON_COMMAND(IDC_OC_GREEKS, &COptionsChainView::OnUpdateGreeks)
    ON_COMMAND(IDC_OC_SPREAD_BUTTON, &COptionsChainView::OnSpreadButton)
    ON_COMMAND_RANGE(40902, 40902, &COptionsChainView::AddStrategySpread)
    ON_COMMAND_RANGE(40904, 40924, &COptionsChainView::AddStrategySpread)
    ON_COMMAND_RANGE(40936, 40937, &COptionsChainView::AddStrategySpread)
    ON_UPDATE_COMMAND_UI_RANGE(40902, 40902, &COptionsChainView::OnUpdateStrategySpread)
    ON_UPDATE_COMMAND_UI_RANGE(40904, 40924, &COptionsChainView::OnUpdateStrategySpread)
    ON_UPDATE_COMMAND_UI_RANGE(40936, 40937, &COptionsChainView::OnUpdateStrategySpread)
END_MESSAGE_MAP()

COptionsChainView::COptionsChainView() : CFormView(IDD), m_underlying(std::make_unique<CSwRow>())
{
    m_global = CGlobal::Instance();
    // The containers are sized up front so that a large chain does not make them grow step by step
    // while it is built.
    m_optionRows.reserve(13001);
    m_holders.reserve(13001);
    m_dirtyRows.reserve(503);
    // -1 marks a column that has no kind yet, so a search for a real kind finds nothing until a
    // layout has been applied.
    std::fill(std::begin(m_l1Columns), std::end(m_l1Columns), -1);
    std::fill(std::begin(m_chainColumns), std::end(m_chainColumns), -1);
}

COptionsChainView::~COptionsChainView()
{
    // Rows still waiting in the holders are not in m_ownedRows and need their own deletion. The
    // chain grid is destroyed before FreeOptionRows because its cells point at the rows freed
    // there.
    DropBuildHolders();
    if (m_chainGrid.GetSafeHwnd() != nullptr)
        m_chainGrid.DestroyWindow();
    FreeOptionRows();
}

void COptionsChainView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // The cast gives null under a parent frame of another class, which is why the handlers test
    // m_frame before using it. The controls are subclassed before SetUpGrids, which fills the
    // account box, and the layout comes last because it returns at once while the chain grid has
    // no window.
    m_frame = dynamic_cast<COptionsChainFrame*>(GetParentFrame());
    m_symbol.SubclassDlgItem(IDC_OC_SYMBOL, this);
    m_account.SubclassDlgItem(IDC_OC_ACCOUNT, this);
    m_tabs.SubclassDlgItem(IDC_OC_TABS, this);
    m_spreadButton.SubclassDlgItem(IDC_OC_SPREAD_BUTTON, this);
    SetUpGrids();
    LayoutControls();
}

// ------------------------------------------------------------------ columns

void COptionsChainView::SetUpGrids()
{
    if (m_account.GetSafeHwnd() != nullptr && m_global != nullptr) {
        m_account.ResetContent();
        for (POSITION pos = m_global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* item = nullptr;
            m_global->Cache.m_mapAccounts.GetNextAssoc(pos, name, item);
            if (!name.IsEmpty())
                m_account.AddString(name);
        }
        m_account.AddString(LoadResString(IDS_OC_ALL_ACCOUNTS));
        m_account.SetCurSel(0);
        // The list is as wide as its widest name.
        WidenDroppedToItems(m_account);
    }
    // The level 1 grid starts beside the Update Greeks button, the chain
    // at the left edge; the layout keeps those places.
    CRect greeks(0, 0, 0, 26);
    if (CWnd* button = GetDlgItem(IDC_OC_GREEKS)) {
        button->GetWindowRect(&greeks);
        ScreenToClient(&greeks);
    }
    // The 10 pixel sizes are only placeholders. LayoutControls keeps the left edges given here and
    // works out the widths and heights from the client area.
    if (m_l1Grid.GetSafeHwnd() == nullptr)
        m_l1Grid.Create(CRect(greeks.right + 2, greeks.top, greeks.right + 12, greeks.bottom), this, IDC_OC_L1_GRID);
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        m_chainGrid.Create(CRect(0, greeks.bottom + 2, 10, greeks.bottom + 12), this, IDC_OC_CHAIN_GRID);
    for (CGridCtrl* grid : {&m_l1Grid, &m_chainGrid}) {
        grid->SetClientEdge(FALSE);
        grid->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        grid->ClearSelectionAndMark();
        grid->SetEditable(FALSE);
        grid->SetRowResize(FALSE);
        grid->SetDefCellHeight(DefaultRowHeight);
        grid->GetDefaultCell(FALSE, FALSE)->SetFormat(RightFormat);
        grid->SetFixedColumnSelection(FALSE);
        grid->SetHandleTabKey(FALSE);
        grid->EnableTitleTips(FALSE);
        grid->EnableHiddenColUnhide(FALSE);
        grid->EnableHiddenRowUnhide(FALSE);
        grid->EnableColumnHide(FALSE);
        grid->EnableRowHide(FALSE);
        grid->SetFrameFocusCell(FALSE);
        grid->SetColumnDrag(TRUE);
    }
    m_l1Grid.EnableSelection(FALSE);
    m_l1Grid.SetShowScrollBars(FALSE);
    m_chainGrid.SetSingleRowSelection(TRUE);
    // A drag of an option goes out as its symbol record (LVN_BEGINDRAG).
    m_chainGrid.EnableQelDragAndDrop(TRUE);
    // The grid's own sorting thus follows the same order that ArrangeChain asks for by passing
    // this function itself.
    m_chainGrid.SetCompareFunction(CompareChainRows);
    // The layouts come from the defaults here, and the colours follow them, because ApplyColors
    // also resets the stripe count and repaints both grids.
    BuildL1Columns(DefaultL1Columns());
    BuildChainColumns(DefaultCallColumns(), DefaultPutColumns(), Settings.DescWidth);
    ApplyColors();
}

std::vector<CQelColumn> COptionsChainView::DefaultL1Columns()
{
    std::vector<CQelColumn> columns(L1ColumnCount);
    for (int kind = 0; kind < L1ColumnCount; ++kind)
        columns[static_cast<std::size_t>(kind)].Set(kind, DefaultL1Width(kind));
    return columns;
}

std::vector<CQelColumn> COptionsChainView::DefaultCallColumns()
{
    std::vector<CQelColumn> columns;
    for (const ColumnDef& c : DefaultCallSide)
        columns.emplace_back().Set(c.Kind, c.Width);
    // Kinds from 12 up are not in the default table. They are appended with width 0, so that the
    // list covers the side's kinds and a hidden column can be shown later.
    for (int kind = 12; kind < CallColumns; ++kind)
        columns.emplace_back().Set(kind, 0);
    return columns;
}

std::vector<CQelColumn> COptionsChainView::DefaultPutColumns()
{
    std::vector<CQelColumn> columns = DefaultCallColumns();
    // The put side keeps the order and widths of the call side; only the ids move, so kind 3
    // becomes 3 + PutKindBase.
    for (CQelColumn& c : columns)
        c.Id += PutKindBase;
    return columns;
}

std::vector<CQelColumn> COptionsChainView::CompleteColumns(const std::vector<CQelColumn>& columns, int firstKind,
                                                          int count)
{
    // Each kind once, in the list's order; the kinds the list lacks follow
    // hidden, so that every side keeps its full set of columns.
    std::vector<CQelColumn> complete;
    // The result has exactly count entries, which BuildL1Columns relies on when it indexes it.
    // With firstKind 100 and count 4, the ids 102, 102, 250, 100 give 102 and 100 with their
    // widths (the repeat and the out-of-range 250 are skipped), then 101 and 103 with width 0.
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (const CQelColumn& c : columns) {
        const int index = c.Id - firstKind;
        if (index < 0 || index >= count || seen[static_cast<std::size_t>(index)])
            continue;
        seen[static_cast<std::size_t>(index)] = true;
        complete.emplace_back().Set(c.Id, c.Width);
    }
    for (int index = 0; index < count; ++index)
        if (!seen[static_cast<std::size_t>(index)])
            complete.emplace_back().Set(firstKind + index, 0);
    return complete;
}

void COptionsChainView::BuildL1Columns(const std::vector<CQelColumn>& columns)
{
    if (m_l1Grid.GetSafeHwnd() == nullptr)
        return;
    // Taking the column count down to zero drops the old cells with their pointers before the new
    // set is made, so no cell of an earlier layout survives.
    m_l1Grid.SetRowCount(1);
    m_l1Grid.SetColumnCount(0);
    m_l1Grid.SetRowCount(2);
    m_l1Grid.SetFixedRowCount(1);
    m_l1Grid.SetColumnCount(L1ColumnCount);
    // The heading is a quarter higher than a normal row: 16 * 5 / 4 = 20 pixels.
    m_l1Grid.SetRowHeight(0, DefaultRowHeight * 5 / 4);
    std::vector<std::pair<int, int>> layout;
    const std::vector<CQelColumn> complete = CompleteColumns(columns, 0, L1ColumnCount);
    for (int i = 0; i < L1ColumnCount; ++i) {
        const CQelColumn& c = complete[static_cast<std::size_t>(i)];
        // A negative width asks for the default of that kind, while 0 is a real value and keeps
        // the column hidden.
        const int width = c.Width >= 0 ? c.Width : DefaultL1Width(c.Id);
        layout.emplace_back(c.Id, width);
        // Setting the type replaces the cell object, so it must come before GetCell; pointers
        // stored in the old cell would be lost. The cell keeps a raw pointer to the underlying's
        // row, so replacing that row object would mean setting these pointers again.
        m_l1Grid.SetCellType(1, i, RUNTIME_CLASS(COcL1Cell));
        if (auto* cell = dynamic_cast<COcL1Cell*>(m_l1Grid.GetCell(1, i))) {
            cell->Row = m_underlying.get();
            cell->View = this;
        }
    }
    ApplyLevel1ColumnOrder(layout);
}

void COptionsChainView::BuildChainColumns(const std::vector<CQelColumn>& call, const std::vector<CQelColumn>& put,
                                          int descWidth)
{
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    // Changing the columns empties the chain, because the cells that tie grid rows to option rows
    // are thrown away. The option rows are freed with them, and the chain has to be loaded again
    // afterwards.
    ClearChain();
    m_chainGrid.SetRowCount(1);
    m_chainGrid.SetColumnCount(0);
    m_chainGrid.SetRowCount(1);
    m_chainGrid.SetFixedRowCount(1);
    m_chainGrid.SetColumnCount(ChainColumnCount);
    // Integer arithmetic gives 16 * 144 / 100 = 23 pixels.
    m_chainGrid.SetRowHeight(0, DefaultRowHeight * 144 / 100);
    std::fill(std::begin(m_chainColumns), std::end(m_chainColumns), -1);
    // A negative width hides the column here, unlike in the level 1 grid, where it stands for the
    // default width.
    const auto layoutOf = [](const std::vector<CQelColumn>& columns) {
        std::vector<std::pair<int, int>> layout;
        for (const CQelColumn& c : columns)
            layout.emplace_back(c.Id, c.Width >= 0 ? c.Width : 0);
        return layout;
    };
    ApplyCallColumnOrder(layoutOf(CompleteColumns(call, 0, CallColumns)));
    ApplyPutColumnOrder(layoutOf(CompleteColumns(put, PutKindBase, CallColumns)));
    // A fresh chain heads its symbol and exchange columns on the left; a
    // later reorder centres the exchanges.
    if (!m_chainGrid.GetVirtualMode())
        for (int kind : {0, 9, 10, PutKindBase, 9 + PutKindBase, 10 + PutKindBase})
            if (const int column = GetChainColumnIndex(kind); column >= 0)
                m_chainGrid.SetItemFormat(0, column, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The description column belongs to neither side's list, so its kind, heading and width are
    // set by hand. A saved width of 0 or less becomes 80, which keeps the column visible: its
    // cells hold the expiry headers that a click opens and closes.
    m_chainColumns[DescColumn] = DescKind;
    m_chainGrid.SetItemText(0, DescColumn, _T("Description"));
    m_chainGrid.SetItemFormat(0, DescColumn, LeftFormat);
    m_chainGrid.SetColumnWidth(DescColumn, descWidth < 1 ? 80 : descWidth);
    m_chainGrid.SetSortColumn(DescColumn);
    m_chainGrid.SetSortAscending(TRUE);
}

std::vector<CQelColumn> COptionsChainView::CollectColumns(const CGridCtrl& grid, const int* kinds, int first,
                                                         int count) const
{
    // The columns are read in their present screen order with their present widths, so the result
    // can be handed back to the Build methods to restore the layout. A column the grid does not
    // have yet, or a grid without a window, gives width 0.
    std::vector<CQelColumn> columns;
    for (int i = 0; i < count; ++i)
        columns.emplace_back().Set(kinds[first + i],
                                   grid.GetSafeHwnd() != nullptr && first + i < grid.GetColumnCount()
                                       ? grid.GetColumnWidth(first + i)
                                       : 0);
    return columns;
}

std::vector<CQelColumn> COptionsChainView::CollectL1Columns() const
{
    return CollectColumns(m_l1Grid, m_l1Columns, 0, L1ColumnCount);
}

std::vector<CQelColumn> COptionsChainView::CollectCallColumns() const
{
    return CollectColumns(m_chainGrid, m_chainColumns, 0, CallColumns);
}

std::vector<CQelColumn> COptionsChainView::CollectPutColumns() const
{
    return CollectColumns(m_chainGrid, m_chainColumns, DescColumn + 1, CallColumns);
}

int COptionsChainView::GetL1ColumnIndex(int kind) const
{
    for (int i = 0; i < L1ColumnCount; ++i)
        if (m_l1Columns[i] == kind)
            return i;
    return -1;
}

int COptionsChainView::GetChainColumnIndex(int kind) const
{
    // The kind tells the sides apart: 9 finds a call column and 9 + PutKindBase the matching put
    // column, wherever a reorder has put them. Callers must expect -1 and skip the column.
    for (int i = 0; i < ChainColumnCount; ++i)
        if (m_chainColumns[i] == kind)
            return i;
    return -1;
}

int COptionsChainView::GetL1ColumnKind(int column) const
{
    return column >= 0 && column < L1ColumnCount ? m_l1Columns[column] : -1;
}

int COptionsChainView::GetChainColumnKind(int column) const
{
    return column >= 0 && column < ChainColumnCount ? m_chainColumns[column] : -1;
}

void COptionsChainView::ApplyColors()
{
    // A grid without a window is passed over, so the method can be called at any stage of the
    // set-up.
    for (CGridCtrl* grid : {&m_l1Grid, &m_chainGrid}) {
        if (grid->GetSafeHwnd() == nullptr)
            continue;
        grid->SetGridBkColor(Settings.SkinSecondColor);
        grid->SetGridLineColor(Settings.SkinGridColor);
        grid->SetGridLines(Settings.SkinGridLines ? 3 : 0);
        grid->GetDefaultCell(FALSE, FALSE)->SetTextClr(Settings.SkinTextColor);
        grid->GetDefaultCell(FALSE, FALSE)->SetBackClr(Settings.SkinSecondColor);
        // The heading row, the heading column and their corner.
        for (const auto& [row, column] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}}) {
            grid->GetDefaultCell(row, column)->SetTextClr(RGB(230, 230, 230));
            grid->GetDefaultCell(row, column)->SetBackClr(RGB(24, 24, 24));
        }
    }
    // The stripes are counted again at the next paint.
    m_stripesValid = false;
    for (CGridCtrl* grid : {&m_l1Grid, &m_chainGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
}

// The stripe of a row: the visible rows from row 1 alternate between the two
// backgrounds; a hidden row has the second.
COLORREF COptionsChainView::GetRowBackColor(int row) const
{
    // The count is cached and made again when it was marked invalid or the number of rows changed.
    // With rows 1 to 4 and row 2 hidden, the values are 1, 1, 0, 1: rows 1 and 4 get the second
    // colour, row 3 the first, and hidden row 2 keeps the initial 1. A change of height alone does
    // not alter the size, so it has to clear m_stripesValid, as SetChainRowHeight does.
    const int rows = ChainRowCount();
    if (row < FirstRow || row >= rows)
        return Settings.SkinSecondColor;
    if (!m_stripesValid || static_cast<int>(m_stripes.size()) != rows) {
        m_stripes.assign(static_cast<std::size_t>(rows), 1);
        int visible = 0;
        for (int r = FirstRow; r < rows; ++r)
            if (m_chainGrid.GetRowHeight(r) > 0)
                m_stripes[static_cast<std::size_t>(r)] = static_cast<BYTE>(++visible % 2);
        m_stripesValid = true;
    }
    return m_stripes[static_cast<std::size_t>(row)] != 0 ? Settings.SkinSecondColor : Settings.SkinFirstColor;
}

void COptionsChainView::LayoutControls()
{
    // Size messages can arrive before SetUpGrids has created the grids; there is nothing to place
    // until then.
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates, hence the conversion.
    const auto placeOf = [this](CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    };
    // The symbol row: the Update Greeks button's height.
    CRect greeks(0, 0, 0, 26);
    if (CWnd* button = GetDlgItem(IDC_OC_GREEKS))
        greeks = placeOf(*button);
    // The level 1 grid beside the button, as high as it (higher only when
    // the font leaves its heading and its row no room there).
    const CRect l1 = placeOf(m_l1Grid);
    // The 4 pixels leave room around the two rows. With a heading of 20, a row of 16 and a button
    // of 26 pixels, 20 + 16 + 4 = 40 exceeds 26, so the grid is 40 high and the chain starts below
    // it.
    const int rowsHeight = m_l1Grid.GetRowCount() >= 2 ? m_l1Grid.GetRowHeight(0) + m_l1Grid.GetRowHeight(1) + 4 : 0;
    const int l1Height = std::max(static_cast<int>(greeks.Height()), rowsHeight);
    m_l1Grid.MoveWindow(l1.left, l1.top, std::max(0, static_cast<int>(client.Width() - l1.left - 2)), l1Height);
    const int chainTop = std::max(static_cast<int>(greeks.bottom), static_cast<int>(l1.top) + l1Height) + 2;
    // The spread pane's button in the bottom-right corner, the tab bar
    // along the bottom up to it, the chain above them.
    int buttonLeft = client.right;
    if (CWnd* button = GetDlgItem(IDC_OC_SPREAD_BUTTON)) {
        const CRect rect = placeOf(*button);
        buttonLeft = client.right - 1 - rect.Width();
        button->MoveWindow(buttonLeft, client.bottom - rect.Height(), rect.Width(), rect.Height());
    }
    int tabsHeight = 0;
    if (m_tabs.GetSafeHwnd() != nullptr) {
        const CRect tabs = placeOf(m_tabs);
        tabsHeight = tabs.Height();
        m_tabs.MoveWindow(tabs.left, client.bottom - tabsHeight, std::max(0, buttonLeft - 1 - static_cast<int>(tabs.left)),
                          tabsHeight);
    }
    // The chain takes what is left between chainTop and the tabs: a client height of 400 with tabs
    // of 20 and chainTop 42 gives 400 - 20 - 42 - 2 = 336. In a very small window the difference
    // turns negative and is held at 0.
    const CRect chain = placeOf(m_chainGrid);
    m_chainGrid.MoveWindow(chain.left, chainTop, std::max(0, static_cast<int>(client.Width() - chain.left - 2)),
                           std::max(0, static_cast<int>(client.Height()) - tabsHeight - chainTop - 2));
}

void COptionsChainView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // The base class works out a form's scroll bars in its own handler, so they are hidden after
    // that call and not before it.
    ShowScrollBar(SB_BOTH, FALSE);
    m_backgroundErased = false;
    LayoutControls();
}

BOOL COptionsChainView::OnEraseBkgnd(CDC* pDC)
{
    if (pDC == nullptr)
        return CFormView::OnEraseBkgnd(pDC);
    // The dark background around the controls, which paint themselves;
    // every later erase too (the window class's brush is the light one).
    const int saved = pDC->SaveDC();
    // The visible controls are cut out of the clipping region, so the fill does not paint over
    // them and they don't flicker. The clipping belongs to the device context, and SaveDC with
    // RestoreDC puts it back for whoever paints next.
    for (UINT id : {static_cast<UINT>(IDC_OC_L1_GRID), static_cast<UINT>(IDC_OC_CHAIN_GRID),
                    static_cast<UINT>(IDC_OC_SYMBOL), static_cast<UINT>(IDC_OC_ACCOUNT),
                    static_cast<UINT>(IDC_OC_GREEKS), static_cast<UINT>(IDC_OC_SYMBOL_LABEL),
                    static_cast<UINT>(IDC_OC_ACCOUNT_LABEL)})
        if (CWnd* control = GetDlgItem(id); control != nullptr && control->IsWindowVisible()) {
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            pDC->ExcludeClipRect(&rect);
        }
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, RGB(45, 45, 45));
    pDC->RestoreDC(saved);
    m_backgroundErased = true;
    // TRUE tells Windows that the background is done, so it does not fill it with the class brush.
    return TRUE;
}

// ------------------------------------------------- moving with the right button

void COptionsChainView::StartWindowDrag(CPoint screen)
{
    // The small square around the starting point separates a click from a drag when the button
    // comes up over the heading. PtInRect leaves out the right and bottom edges, so for a start at
    // x = 100 the positions 97 to 102 still count as a click.
    m_dragStart = CRect(screen.x - 3, screen.y - 3, screen.x + 3, screen.y + 3);
    m_frame->GetWindowRect(&m_dragFrame);
    // The offset keeps the grabbed point under the cursor. A start at x = 500 with the frame's
    // left edge at 420 gives 80, and a move to 510 then places the frame at 430. Both callers have
    // checked m_frame, which is used here without a test.
    m_dragOffset = CPoint(screen.x - m_dragFrame.left, screen.y - m_dragFrame.top);
    m_dragging = true;
}

void COptionsChainView::DragWindowTo(CPoint screen)
{
    m_frame->MoveWindow(screen.x - m_dragOffset.x, screen.y - m_dragOffset.y, m_dragFrame.Width(),
                        m_dragFrame.Height());
}

void COptionsChainView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_frame == nullptr) {
        CFormView::OnRButtonDown(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // With the capture the view keeps getting mouse moves when the cursor leaves it, which happens
    // as soon as the frame lags behind the cursor.
    SetCapture();
    StartWindowDrag(screen);
}

void COptionsChainView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The capture is tested as well as the flag, since another window can take it during a drag,
    // and a drag begun in the chain's heading gives it to the grid instead of the view.
    if (m_dragging && GetCapture() == this && m_frame != nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        DragWindowTo(screen);
        return;
    }
    CFormView::OnMouseMove(nFlags, point);
}

void COptionsChainView::OnChainGridMouse(UINT message)
{
    if (m_frame == nullptr || m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    CPoint screen;
    GetCursorPos(&screen);
    if (message == WM_RBUTTONDOWN) {
        CPoint point = screen;
        m_chainGrid.ScreenToClient(&point);
        // Only the heading row moves the window; a right press on any other row is left to the
        // grid, whose right-click notification opens the chain menu.
        if (m_chainGrid.GetCellFromPt(point, TRUE).row != 0)
            return;
        // The grid itself takes the capture here. OnChainRightClick looks for the grid as owner
        // and OnRButtonUp for the view, and so each ends its own kind of drag.
        m_chainGrid.SetCapture();
        StartWindowDrag(screen);
    } else if (message == WM_MOUSEMOVE && m_dragging && ::GetCapture() == m_chainGrid.GetSafeHwnd()) {
        DragWindowTo(screen);
    }
}

void COptionsChainView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragging && GetCapture() == this) {
        ReleaseCapture();
        m_dragging = false;
        // MoveWindow does not go through the system's move loop, so the frame would not get this
        // message by itself. It is posted so that the frame learns that the move has ended.
        if (m_frame != nullptr)
            m_frame->PostMessage(WM_EXITSIZEMOVE);
        return;
    }
    CFormView::OnRButtonUp(nFlags, point);
}

// ------------------------------------------------------------- symbol box

CString COptionsChainView::GetSymbolText() const
{
    CString text;
    if (m_symbol.GetSafeHwnd() != nullptr)
        m_symbol.GetWindowText(text);
    text.Trim();
    return text;
}

void COptionsChainView::SetSymbolText(const CString& text, bool select)
{
    if (m_symbol.GetSafeHwnd() == nullptr)
        return;
    m_symbol.SetWindowText(text);
    if (!select)
        return;
    // 0 and -1 select the whole text, so that the next key typed replaces it. The scroll message
    // goes to the focused window, which is why the focus must first be known to lie inside the
    // box.
    m_symbol.SetEditSel(0, -1);
    if (SymbolEditHasFocus())
        ::SendMessage(::GetFocus(), EM_SCROLLCARET, 0, 0);
}

bool COptionsChainView::SymbolEditHasFocus() const
{
    const HWND focus = ::GetFocus();
    // Focus on the combo box window itself does not count, only on another window belonging to the
    // box, such as its edit field.
    return focus != m_symbol.GetSafeHwnd() && IsSymbolBoxWindow(focus);
}

void COptionsChainView::OnSymbolChosen()
{
    const int index = m_symbol.GetCurSel();
    if (index < 0 || m_frame == nullptr)
        return;
    // At CBN_SELENDOK the edit field does not yet show the chosen entry, so the text is taken from
    // the list by index and not from the box.
    CString text;
    m_symbol.GetLBText(index, text);
    m_frame->SetSymbol(text, false, true);
}

void COptionsChainView::ClearChain()
{
    // Order matters here: waiting rows go first, which also stops the build timer, then the grid
    // rows whose cells point at option rows, and the option rows themselves last. The dirty set
    // holds row numbers, which mean nothing once the rows are gone.
    DropBuildHolders();
    m_dirtyRows.clear();
    if (m_chainGrid.GetSafeHwnd() != nullptr) {
        m_chainGrid.DeleteNonFixedRows();
        // A build dropped half way left drawing suspended.
        m_chainGrid.SetRedraw(TRUE, TRUE);
        m_chainGrid.Invalidate();
        m_stripesValid = false;
    }
    FreeOptionRows();
}

// ------------------------------------------------------------- build

CString COptionsChainView::BuildKey(const CString& root, const CStringA& expiry, double strike)
{
    // A call and a put with the same root, expiry and strike get the same key and so meet in one
    // holder. Root "XYZ", expiry "20300118" and strike 52.5 give "XYZ2030011852.5000"; the fixed
    // four decimals make equal strikes equal as text.
    CString key;
    key.Format(_T("%s%s%.4f"), root.GetString(), CString(expiry).GetString(), strike);
    return key;
}

// The day is that of the machine's local time zone. Year, month and day stand in this order with
// leading zeros, so comparing two such texts as strings compares the dates.
CStringA COptionsChainView::TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return CStringA(text);
}

// False means that the cache has no record for the symbol. The row is partly filled by then, and
// the caller drops it. After true, row->Quote is not null, which the chain branch of OnQuoteReply
// relies on. The record stays the cache's own; the row only points at it.
bool COptionsChainView::FillSide(CSwRow* row, const CQuoteItem& item, const CString& fullSymbol)
{
    const bool entitled = m_global != nullptr && m_global->StationCfg.GetExchangeAccess(item.ExchangeId);
    row->QuotesPermitted = entitled;
    row->BidAskPermitted = entitled;
    row->Symbol = CString(item.Sym);
    row->OrderSymbol = row->Symbol;
    row->QuoteKey = fullSymbol;
    row->BaseSymbol = OptionRoot(row->Symbol);
    CQuoteInfo* record = nullptr;
    if (m_global == nullptr || !m_global->Cache.m_mapQuoteInfo.Lookup(fullSymbol, record) || record == nullptr)
        return false;
    row->Quote = record;
    return true;
}

void COptionsChainView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || reply->RqstId == -4 || m_global == nullptr || m_frame == nullptr)
        return;
    CString base, exchange;
    // The reply is matched with the symbol the window shows now, so a late answer for a symbol
    // left behind does not load its chain.
    m_global->SplitSymbolExchange(m_underlying->Symbol, base, exchange);
    // An empty underlying marks a reply with plain quotes, either of the underlying itself or of
    // options; a filled one marks the list of a chain.
    if (reply->Underlying.IsEmpty()) {
        const CQuoteItem* first = reply->GetFirstQuoteItem();
        if (first == nullptr)
            return;
        // The exchange part must be a single character equal to the item's source, because the
        // same base symbol can be quoted by several sources.
        const bool own = CString(first->Sym) == base && exchange.GetLength() == 1
                         && exchange[0] == static_cast<TCHAR>(first->QuoteSource);
        if (own) {
            m_underlying->Symbol = m_global->JoinSymbolExchange(base, exchange[0]);
            // The text is selected only while the user's focus is in the edit field, so that
            // typing there can go on with a fresh symbol.
            SetSymbolText(m_underlying->Symbol, SymbolEditHasFocus());
            CQuoteInfo* record = nullptr;
            m_underlying->Quote =
                m_global->Cache.m_mapQuoteInfo.Lookup(m_underlying->Symbol, record) ? record : nullptr;
            const bool entitled = m_global->StationCfg.GetExchangeAccess(first->ExchangeId);
            m_underlying->QuotesPermitted = entitled;
            m_underlying->Hilite = Settings.FiniteHilite;
            m_underlying->BidAskPermitted = entitled;
            if (m_underlying->Quote != nullptr)
                LinkRowPosition(*m_underlying);
            // The symbol goes to the top of the box's history.
            if (m_symbol.GetSafeHwnd() != nullptr)
                m_symbol.AddStringToHistory();
            AddSymbolTab(m_underlying->Symbol);
            UpdateSymbolBoxColour();
            m_frame->UpdateTitle();
            if (COcSpreadView* pane = m_frame->SpreadView())
                pane->ApplyChainSymbolFilter();
            if (m_l1Grid.GetSafeHwnd() != nullptr)
                m_l1Grid.Invalidate();
            // The chain is requested last, once the underlying's row, title and tab are in place.
            // Its answer comes back to this method and takes the chain branch further down.
            m_frame->RequestChain(base, true);
            return;
        }
        // Option quotes: the first strike row holding the symbol on either
        // side gets the record and is shown. The grid draws again once the
        // next blink tick has hidden the rows without bids.
        m_chainGrid.SetRedraw(FALSE);
        // The frame's request is emptied here because HideZeroBidRows adds the symbols it lets go
        // to this same object; symbols left from an earlier reply would otherwise be in it again.
        CQuoteRqstMsg& own2 = m_frame->OwnRequest();
        own2.RemoveAllSyms();
        own2.Level = 1;
        own2.Registering = false;
        own2.SnapQuote = false;
        // A revealed row takes the height of the rows already shown.
        int height = ChainRowCount() >= 2 ? m_chainGrid.GetRowHeight(FirstRow)
                     : m_l1Grid.GetRowCount() > FirstRow ? m_l1Grid.GetRowHeight(FirstRow)
                                                         : 0;
        // The row the height was read from may itself be hidden with height 0, which would reveal
        // nothing, so the grid's default height takes its place.
        if (height <= 0)
            height = m_chainGrid.GetDefCellHeight();
        for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
            const CString full = m_global->JoinSymbolExchange(CString(item->Sym), static_cast<TCHAR>(item->QuoteSource));
            CQuoteInfo* record = nullptr;
            if (!m_global->Cache.m_mapQuoteInfo.Lookup(full, record) || record == nullptr)
                continue;
            CSwRow* row = FindOptionRow(CString(item->Sym));
            // A GridRow of -1 means that the option row is not in the grid, and the quote is
            // skipped.
            if (row == nullptr || row->GridRow < 0)
                continue;
            const int gridRow = row->GridRow;
            if (gridRow < FirstRow || gridRow >= ChainRowCount() || IsHeaderRow(gridRow))
                continue;
            // The stored number is checked against the pointers in the grid row before the record
            // is set, so a quote does not land on another strike.
            if (CallRowOf(gridRow) == row)
                SetCallQuote(gridRow, record);
            else if (PutRowOf(gridRow) == row)
                SetPutQuote(gridRow, record);
            RevealRow(gridRow, height);
        }
        m_frame->QuotesArrived = true;
        return;
    }
    // A chain: every option becomes a row in its key's holder.
    if (CString(reply->Underlying) != base)
        return;
    // A chain answered from the cache's stored list may name options whose
    // records went with an earlier release: they are made again from the
    // list (as a stored list, 0x02, subscribing nothing), so that both
    // answers build the same chain.
    CQuoteRplyMsg missing;
    missing.SpecialInst = 0x2;
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        CQuoteInfo* record = nullptr;
        const CString full = m_global->JoinSymbolExchange(CString(item->Sym), static_cast<TCHAR>(item->QuoteSource));
        if (!m_global->Cache.m_mapQuoteInfo.Lookup(full, record) || record == nullptr)
            missing.AddQuoteItem(new CQuoteItem(*item));
    }
    // This must come before the next loop: FillSide looks each option up in the cache, and an
    // option without a record gets no row.
    if (missing.GetQuoteItemCount() > 0)
        m_global->Cache.StoreQuoteReply(missing, nullptr);
    const CStringA today = TodayText();
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        auto row = std::make_unique<CSwRow>();
        const CString full = m_global->JoinSymbolExchange(CString(item->Sym), static_cast<TCHAR>(item->QuoteSource));
        if (!FillSide(row.get(), *item, full))
            continue;
        const CStringA& expiry = qel::quote::ExpireDate(*row->Quote);
        // Only options that expired before today are left out. One expiring today compares as 0
        // and stays in the chain.
        if (expiry.Compare(today) < 0)
            continue;
        // OnQuoteMsg starts no countdown for a row whose Hilite is zero, so without FiniteHilite
        // the row's highlights are not set by it.
        if (Settings.FiniteHilite)
            row->Hilite = 1;
        const CString key = BuildKey(row->BaseSymbol, expiry, qel::quote::StrikePrice(*row->Quote));
        // From here the holder owns the row and must delete it or pass it on; DropBuildHolders
        // does the first, BuildChainStep either one.
        m_holders[key].push_back(row.release());
    }
    // The timer starts before the first step, because the step that empties the holders stops it.
    // The other way round, a chain built in one step would leave the timer running.
    m_frame->StartBuildTimer();
    BuildChainStep();
}

void COptionsChainView::BuildChainStep()
{
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    // Drawing stays off between the steps and is turned on again by the last one, so the grid does
    // not repaint for each batch of unsorted rows.
    m_chainGrid.SetRedraw(FALSE);
    int taken = 0;
    // Each call handles at most MaxHoldersPerStep holders and then returns, which lets the window
    // answer messages between the steps of a long chain.
    for (auto it = m_holders.begin(); it != m_holders.end() && taken < MaxHoldersPerStep; ++taken) {
        std::vector<CSwRow*>& rows = it->second;
        CSwRow* call = nullptr;
        CSwRow* put = nullptr;
        bool placed = false;
        if (!rows.empty() && rows.size() <= 2) {
            // Each row goes to the side of its own put/call code; two rows of
            // one side make no row.
            placed = true;
            for (CSwRow* row : rows) {
                // Only the code 'C' goes to the call side; any other code goes to the put side.
                // Two calls under one key clear placed, and both rows are then deleted below.
                CSwRow*& side = qel::quote::PutCall(*row->Quote) == 'C' ? call : put;
                if (side != nullptr)
                    placed = false;
                side = row;
            }
        }
        if (placed) {
            // The row is added at the end with height 0. It stays hidden until a quote arrives for
            // it, and its sorted place comes later from ArrangeChain. m_ownedRows then takes over
            // the rows from the holder.
            InsertChainRow(call, put, -1, CString(), true, 0);
            m_ownedRows.insert(m_ownedRows.end(), rows.begin(), rows.end());
        } else {
            for (CSwRow* row : rows)
                delete row;
        }
        // erase returns the next holder, so the loop header only counts and does not advance the
        // iterator.
        it = m_holders.erase(it);
    }
    // This also runs when there was nothing to build, for example when all options of the reply
    // had expired, so that the timer stops and drawing comes back in that case too.
    if (m_holders.empty()) {
        if (m_frame != nullptr)
            m_frame->StopBuildTimer();
        ArrangeChain();
        m_chainGrid.SetRedraw(TRUE, TRUE);
        m_chainGrid.Invalidate();
    }
}

void COptionsChainView::DropBuildHolders()
{
    // These rows have not reached m_ownedRows yet, so deleting them here cannot free one twice.
    for (auto& [key, rows] : m_holders)
        for (CSwRow* row : rows)
            delete row;
    m_holders.clear();
    if (m_frame != nullptr)
        m_frame->StopBuildTimer();
}

int COptionsChainView::InsertChainRow(CSwRow* call, CSwRow* put, int position, const CString& expiryDate, bool hidden,
                                      int expiryType)
{
    // Position -1 appends the row. The insertion shifts the rows below it, so GridRow numbers are
    // stale until IndexOptionRows has run again.
    const int row = m_chainGrid.InsertRow(_T(""), position, false, false);
    if (row < 0)
        return row;
    m_stripesValid = false;
    SetChainRowHeight(row, hidden ? 0 : m_chainGrid.GetDefCellHeight(), false);
    for (int column = 0; column < ChainColumnCount; ++column)
        if (column != DescColumn)
            SetChainCell(row, column, m_chainColumns[column], call, put);
    m_chainGrid.SetCellType(row, DescColumn, RUNTIME_CLASS(COcCpDescCell));
    if (auto* desc = dynamic_cast<COcCpDescCell*>(m_chainGrid.GetCell(row, DescColumn))) {
        desc->Kind = DescKind;
        desc->CallRow = call;
        desc->PutRow = put;
        desc->View = this;
        // A date passed in makes the row an expiry header; strike rows pass an empty text and get
        // their date from the quote record below.
        desc->Header = !expiryDate.IsEmpty();
        desc->SetExpiry(expiryDate, expiryType);
        // Either side will do, since both share strike and expiry through their key. The strike is
        // copied into the cell because the records are detached when strikes are hidden, and
        // ShowStrikes still needs it to open the expiry again.
        const CSwRow* source = call != nullptr && call->Quote != nullptr ? call : put;
        if (source != nullptr && source->Quote != nullptr) {
            desc->Strike = qel::quote::StrikePrice(*source->Quote);
            if (!desc->Header)
                desc->SetExpiry(CString(qel::quote::ExpireDate(*source->Quote)), ExpiryTypeOf(*source->Quote));
        }
        desc->SetFormat(desc->Header ? CentreFormat : CentreFormat);
    }
    m_chainGrid.SetItemEnable(row, DescColumn, TRUE);
    // Columns are looked up by kind, since their position depends on the order in use; a kind
    // without a column gives -1 and is skipped.
    for (int kind : {0, PutKindBase})
        if (const int column = GetChainColumnIndex(kind); column >= 0)
            m_chainGrid.SetItemFormat(row, column, LeftFormat);
    for (int kind : {9, 10, 9 + PutKindBase, 10 + PutKindBase})
        if (const int column = GetChainColumnIndex(kind); column >= 0)
            m_chainGrid.SetItemFormat(row, column, CentreFormat);
    return row;
}

void COptionsChainView::SetChainCell(int row, int column, int kind, CSwRow* call, CSwRow* put)
{
    // The type has to be set first, because it replaces the cell object. Each cell gets both
    // option rows and its kind, which includes PutKindBase on the put side.
    m_chainGrid.SetCellType(row, column, RUNTIME_CLASS(COcCpCell));
    if (auto* cell = dynamic_cast<COcCpCell*>(m_chainGrid.GetCell(row, column))) {
        cell->Kind = kind;
        cell->CallRow = call;
        cell->PutRow = put;
        cell->View = this;
    }
}

// The grid row of an option row lives in its last (unused) countdown slot.
void COptionsChainView::IndexOptionRows()
{
    m_optionRows.clear();
    // The numbers are cleared first, so that an option row missing from the grid does not keep an
    // old position. This has to run after the last insert, delete or sort, since each of them
    // moves rows.
    for (CSwRow* row : m_ownedRows)
        row->GridRow = -1;
    for (int r = FirstRow; r < ChainRowCount(); ++r) {
        if (IsHeaderRow(r))
            continue;
        for (CSwRow* side : {CallRowOf(r), PutRowOf(r)}) {
            if (side == nullptr || side->Symbol.IsEmpty())
                continue;
            // emplace keeps the first entry, so for a symbol that occurs twice FindOptionRow
            // returns the upper row.
            m_optionRows.emplace(side->Symbol, side);
            side->GridRow = r;
        }
    }
}

void COptionsChainView::FreeOptionRows()
{
    m_optionRows.clear();
    // No cell may still point at these rows when they are deleted; ClearChain and the destructor
    // remove the grid rows beforehand.
    for (CSwRow* row : m_ownedRows)
        delete row;
    m_ownedRows.clear();
}

CSwRow* COptionsChainView::FindOptionRow(const CString& symbol) const
{
    const auto found = m_optionRows.find(symbol);
    return found != m_optionRows.end() ? found->second : nullptr;
}

void COptionsChainView::SetChainRowHeight(int row, int height, bool resetScroll)
{
    // Only a real change marks the stripes as invalid, so setting the same height again does not
    // cost a new count of all rows.
    if (m_chainGrid.GetRowHeight(row) != height) {
        m_chainGrid.SetRowHeight(row, height, resetScroll);
        m_stripesValid = false;
    }
}

void COptionsChainView::RevealRow(int row, int height)
{
    if (m_chainGrid.GetRowHeight(row) != height)
        SetChainRowHeight(row, height, false);
}

void COptionsChainView::HideZeroBidRows()
{
    if (m_frame == nullptr || m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    m_chainGrid.SetRedraw(FALSE);
    if (!Settings.ShowZeroBids) {
        CQuoteRqstMsg& release = m_frame->OwnRequest();
        for (int r = FirstRow; r < ChainRowCount(); ++r) {
            if (IsHeaderRow(r))
                continue;
            bool empty[2] = {};
            CSwRow* sides[2] = {CallRowOf(r), PutRowOf(r)};
            for (int s = 0; s < 2; ++s) {
                CSwRow* side = sides[s];
                // A side counts as empty when it has no option row, no record or no bid above
                // zero.
                empty[s] = side == nullptr || side->Quote == nullptr || side->Quote->BidPrice <= 0;
                if (!empty[s] || side == nullptr)
                    continue;
                // This is remembered before the record is detached, because only a side that had
                // one is added to the release list. A symbol that is a spread leg is not added
                // either, since the spread pane shares its quotes.
                const bool held = side->Quote != nullptr;
                if (s == 0)
                    SetCallQuote(r, nullptr);
                else
                    SetPutQuote(r, nullptr);
                if (held && !side->Symbol.IsEmpty() && !m_frame->IsLegSymbol(side->Symbol))
                    release.AddSym(CStringA(side->Symbol).GetString(), "O");
            }
            // A row closes only when both sides are empty. With a call bid of 0 and a put bid of
            // 0.05, the call loses its record and the row stays for the put.
            if (empty[0] && empty[1])
                SetChainRowHeight(r, 0, false);
        }
    }
    // These steps run with ShowZeroBids on as well. ApplyColors comes after the heights have
    // changed so that the stripes are counted anew, and drawing, which OnQuoteReply had switched
    // off, resumes last.
    RefreshExpiryTypes();
    RelinkPositions();
    ApplyColors();
    m_chainGrid.SetRedraw(TRUE, TRUE);
    m_chainGrid.Invalidate();
}

void COptionsChainView::OnQuoteMsg(CQuoteMsg* msg)
{
    if (msg == nullptr)
        return;
    LastQuoteMsg = msg;
    // Only data of an exchange the station may see updates the window.
    if (m_global == nullptr || !qel::swlist::ExchangePasses(*m_global, msg->ExchangeId))
        return;
    const CString symbol(msg->Sym);
    CSwRow* row = nullptr;
    int gridRow = -1;
    // Options are looked up by their plain symbol, the underlying by symbol and exchange together,
    // so a quote of the same underlying from another source is ignored.
    if (const auto found = m_optionRows.find(symbol); found != m_optionRows.end()) {
        row = found->second;
        gridRow = row->GridRow;
    } else if (m_global->JoinSymbolExchange(symbol, static_cast<TCHAR>(msg->QuoteSource)) == m_underlying->Symbol) {
        row = m_underlying.get();
    } else {
        return;
    }
    // Chain rows are only marked here, and RepaintDirtyRows draws them later; several messages for
    // one row in between cost a single repaint. The underlying has no chain row and is not marked.
    if (gridRow >= 0)
        m_dirtyRows.insert(gridRow);
    if (!row->Hilite)
        return;
    const int duration = Settings.HiliteDuration;
    // An extended-hours trade is a last price too while those trades count.
    const bool prePost = m_global->Settings.PrePostTrades;
    // A size of 0 or more counts as delivered, so a message with a new size alone also starts the
    // highlight.
    if ((msg->Valid1 & CQuoteMsg::LastValid) != 0 || msg->LastSize >= 0
        || (prePost && ((msg->Valid1 & CQuoteMsg::ExtTradeValid) != 0 || msg->ExtLastSize >= 0)))
        row->LastHilite = duration;
    if ((msg->Valid1 & CQuoteMsg::BidValid) != 0 || msg->BidSize >= 0)
        row->BidHilite = duration;
    if ((msg->Valid1 & CQuoteMsg::AskValid) != 0 || msg->AskSize >= 0)
        row->AskHilite = duration;
}

void COptionsChainView::RepaintDirtyRows()
{
    // A row may have been removed after it was marked, hence the test against the present count.
    if (m_chainGrid.GetSafeHwnd() != nullptr)
        for (int row : m_dirtyRows)
            if (row < ChainRowCount())
                m_chainGrid.RedrawRow(row);
    m_dirtyRows.clear();
}

// ------------------------------------------------------------- arranging

COcCpDescCell* COptionsChainView::DescCell(int row) const
{
    // Null stands for the heading, a row out of range or a cell of another class. IsHeaderRow,
    // CallRowOf and PutRowOf rest on this check and so accept any row number.
    if (row < FirstRow || row >= ChainRowCount())
        return nullptr;
    return dynamic_cast<COcCpDescCell*>(m_chainGrid.GetCell(row, DescColumn));
}

bool COptionsChainView::IsHeaderRow(int row) const
{
    const COcCpDescCell* desc = DescCell(row);
    return desc != nullptr && desc->Header;
}

CSwRow* COptionsChainView::CallRowOf(int row) const
{
    const COcCpDescCell* desc = DescCell(row);
    return desc != nullptr ? desc->CallRow : nullptr;
}

CSwRow* COptionsChainView::PutRowOf(int row) const
{
    const COcCpDescCell* desc = DescCell(row);
    return desc != nullptr ? desc->PutRow : nullptr;
}

namespace {
int CALLBACK CompareChainRows(LPARAM first, LPARAM second, LPARAM)
{
    // The grid hands the cells of the sort column.
    const auto* a = dynamic_cast<const COcCpDescCell*>(reinterpret_cast<const CGridCellBase*>(first));
    const auto* b = dynamic_cast<const COcCpDescCell*>(reinterpret_cast<const CGridCellBase*>(second));
    // Cells that are not description cells count as equal, so they have no say in the order.
    if (a == nullptr || b == nullptr)
        return 0;
    // The dates are compared as text, which gives date order for the year-month-day form. Strikes
    // are compared as numbers, so 95 comes before 100, where a text order would turn them round.
    if (const int byDate = a->ExpiryDate.Compare(b->ExpiryDate); byDate != 0)
        return byDate;
    if (a->Strike < b->Strike)
        return -1;
    return a->Strike > b->Strike ? 1 : 0;
}
} // namespace

void COptionsChainView::ArrangeChain()
{
    // Old headers go first, or the sort would mix them with the strikes of their date. Going from
    // the bottom up keeps the numbers of the rows still to be visited valid after a deletion.
    for (int r = ChainRowCount() - 1; r >= FirstRow; --r)
        if (IsHeaderRow(r))
            m_chainGrid.DeleteRow(r, false);
    if (ChainRowCount() > FirstRow + 1)
        m_chainGrid.SortItems(CompareChainRows, DescColumn, TRUE, 0, FirstRow, -1);
    m_stripesValid = false;
    // A header above every group of one expiry, from the bottom up.
    for (int r = ChainRowCount() - 1; r >= FirstRow; --r) {
        const COcCpDescCell* desc = DescCell(r);
        const COcCpDescCell* above = r > FirstRow ? DescCell(r - 1) : nullptr;
        if (desc == nullptr || (above != nullptr && above->ExpiryDate == desc->ExpiryDate))
            continue;
        // The new row pushes down only rows already visited. With expiry A in rows 1 and 2 and
        // expiry B in rows 3 to 5, a header goes in at 3 and then one at 1, so the headers end in
        // rows 1 and 4.
        const CSwRow* top = desc->CallRow != nullptr ? desc->CallRow : desc->PutRow;
        const int type = top != nullptr && top->Quote != nullptr ? ExpiryTypeOf(*top->Quote) : 0;
        InsertChainRow(nullptr, nullptr, r, desc->ExpiryDate, false, type);
    }
    // All inserts are done now, so the row numbers stored here hold for the quote replies that
    // come in later.
    IndexOptionRows();
    OptionRequest.RemoveAllSyms();
    OptionRequest.Object = "-QUOTES-";
    OptionRequest.Level = 1;
    OptionRequest.Registering = true;
    OptionRequest.SnapQuote = true;
    OptionRequest.FundamentalData = 1;
    // With collect set, every opened expiry adds its symbols to OptionRequest, and one request
    // goes out for all of them. The strikes themselves stay hidden until the reply reveals them.
    ExpandCollapse(true, Settings.Expanded, true);
    if (OptionRequest.GetSymCount() > 0 && m_frame != nullptr)
        m_frame->SendQuoteRequest(OptionRequest);
}

void COptionsChainView::RefreshExpiryTypes()
{
    // Going upwards, the last call remembered before a header is the topmost one of its group with
    // a type above 0. It is forgotten at the header, so that a group without such a call keeps its
    // type and does not take over the one from below.
    const COcCpDescCell* remembered = nullptr;
    int type = 0;
    for (int r = ChainRowCount() - 1; r >= FirstRow; --r) {
        COcCpDescCell* desc = DescCell(r);
        if (desc == nullptr)
            continue;
        if (!desc->Header) {
            const CSwRow* call = desc->CallRow;
            if (call != nullptr && call->Quote != nullptr && ExpiryTypeOf(*call->Quote) > 0) {
                remembered = desc;
                type = ExpiryTypeOf(*call->Quote);
            }
            continue;
        }
        if (remembered != nullptr)
            desc->SetExpiry(desc->ExpiryDate, type);
        remembered = nullptr;
    }
}

void COptionsChainView::ExpandCollapse(bool expand, int months, bool collect)
{
    if (ChainRowCount() < 2)
        return;
    // A negative number means no limit in practice. With 2, the first two headers open and the
    // third and later ones are marked closed.
    const int limit = months < 0 ? 999 : months;
    int headers = 0;
    bool open = false;
    for (int r = FirstRow; r < ChainRowCount(); ++r) {
        COcCpDescCell* desc = DescCell(r);
        if (desc == nullptr)
            continue;
        if (desc->Header) {
            open = expand && headers < limit;
            desc->Expanded = open;
            ++headers;
            if (open)
                ShowStrikes(r, false, collect);
        } else if (!expand) {
            // Collapsing closes the strike rows but leaves the headers at their height, so that
            // they can be clicked open again.
            SetChainRowHeight(r, 0, false);
        }
    }
    if (!expand && m_frame != nullptr)
        m_frame->RequestChain(CString(), false);
    m_chainGrid.ResetScrollBars();
}

void COptionsChainView::ShowStrikes(int header, bool all, bool collect)
{
    const double last = m_underlying->Quote != nullptr ? m_underlying->Quote->LastPrice : -1;
    // The centre is the first strike at or above the last price, or the end of the group if there
    // is none. For strikes 95, 100, 105, 110 and a last price of 102 it is 105; with one strike
    // per side, 105 and 100 are requested.
    int centre = header + 1;
    while (centre < ChainRowCount() && !IsHeaderRow(centre)) {
        const COcCpDescCell* desc = DescCell(centre);
        if (m_underlying->Quote != nullptr && desc != nullptr && desc->Strike >= last)
            break;
        ++centre;
    }
    if (centre >= ChainRowCount())
        centre = ChainRowCount() - 1;
    const int perSide = all || Settings.Strikes < 0 ? 999 : Settings.Strikes;
    CQuoteRqstMsg fresh;
    fresh.Level = 1;
    fresh.Registering = true;
    fresh.SnapQuote = true;
    fresh.FundamentalData = 1;
    // When collecting, the symbols go into the shared OptionRequest and the caller sends it;
    // otherwise this call sends its own.
    CQuoteRqstMsg& request = collect ? OptionRequest : fresh;
    auto take = [&](int row) {
        bool added = false;
        for (const CSwRow* side : {CallRowOf(row), PutRowOf(row)})
            if (side != nullptr && !side->Symbol.IsEmpty() && IsOptionShown(side)) {
                request.AddSym(CStringA(side->Symbol).GetString(), "O");
                added = true;
            }
        // The result counts rows, not options: a strike with call and put counts once. A strike
        // filtered out on both sides counts nothing, so the walk goes on to the next one to reach
        // the wanted number.
        return added;
    };
    int count = 0;
    for (int r = centre; r < ChainRowCount() && !IsHeaderRow(r) && count < perSide; ++r)
        count += take(r) ? 1 : 0;
    count = 0;
    // If the centre fell on the next expiry's header, the first loop took nothing, and this one
    // starts on the last strike of the wanted group.
    for (int r = centre - 1; r > header && !IsHeaderRow(r) && count < perSide; --r)
        count += take(r) ? 1 : 0;
    if (!collect) {
        if (fresh.GetSymCount() > 0 && m_frame != nullptr)
            m_frame->SendQuoteRequest(fresh);
        else
            m_chainGrid.Invalidate();
    }
}

void COptionsChainView::ClearRowSides(int row, CQuoteRqstMsg* release)
{
    // Only the records are detached; the option rows stay attached to the grid row, so their
    // symbols can still be released here and requested again later.
    CSwRow* sides[2] = {CallRowOf(row), PutRowOf(row)};
    SetCallQuote(row, nullptr);
    SetPutQuote(row, nullptr);
    if (release == nullptr)
        return;
    // Symbols used as legs in the spread pane are left out, as their quotes are still needed
    // there.
    for (const CSwRow* side : sides)
        if (side != nullptr && !side->Symbol.IsEmpty() && (m_frame == nullptr || !m_frame->IsLegSymbol(side->Symbol))) {
            release->AddSym(CStringA(side->Symbol).GetString(), "O");
        }
}

void COptionsChainView::HideStrikes(int header)
{
    // One request gathers the symbols of the whole expiry. The scroll bars are likewise reset once
    // after the loop and not for each row.
    CQuoteRqstMsg release;
    release.Level = 1;
    release.FundamentalData = 1;
    for (int r = header + 1; r < ChainRowCount() && !IsHeaderRow(r); ++r) {
        SetChainRowHeight(r, 0, false);
        ClearRowSides(r, &release);
    }
    m_chainGrid.ResetScrollBars();
    if (m_frame != nullptr && release.GetSymCount() > 0)
        m_frame->SendReleaseRequest(release);
}

void COptionsChainView::SetCallQuote(int row, CQuoteInfo* quote)
{
    if (CSwRow* call = CallRowOf(row))
        call->Quote = quote;
}

void COptionsChainView::SetPutQuote(int row, CQuoteInfo* quote)
{
    if (CSwRow* put = PutRowOf(row))
        put->Quote = quote;
}

void COptionsChainView::CountDownHighlights()
{
    if (!Settings.FiniteHilite)
        return;
    auto countDown = [](CSwRow& row) {
        bool ended = false;
        for (int i = 0; i < CSwRow::CounterCount; ++i)
            if (row.Countdown(i) > 0 && --row.Countdown(i) == 0)
                ended = true;
        return ended;
    };
    for (CSwRow* row : m_ownedRows) {
        if (row->IsText)
            continue;
        if (countDown(*row) && row->GridRow >= 0)
            m_dirtyRows.insert(row->GridRow);
    }
    // The underlying is not in the chain grid, so its repaint is asked for through the frame's
    // flag instead of the dirty rows.
    if (countDown(*m_underlying) && m_frame != nullptr)
        m_frame->UpdatePending = true;
}

bool COptionsChainView::IsOptionShown(const CSwRow* row) const
{
    if (row == nullptr)
        return false;
    const CString& root = row->BaseSymbol;
    const TCHAR lastRoot = root.IsEmpty() ? 0 : root[root.GetLength() - 1];
    // A symbol with a space whose root ends in 7, 8 or 9 is taken as a mini option, such as one
    // with the root "XYZ7".
    const bool mini = row->Symbol.Find(_T(' ')) >= 0 && (lastRoot == '7' || lastRoot == '8' || lastRoot == '9');
    if (!Settings.MiniOptions && mini)
        return false;
    // The contract size comes from the record, so a row without one is not taken as jumbo.
    const bool jumbo = row->Quote != nullptr && qel::quote::SharesPerContract(*row->Quote) == 1000;
    return Settings.JumboOptions || !jumbo;
}

// ------------------------------------------------------------- commands

CSwRow* COptionsChainView::GetFocusedOption() const
{
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        return nullptr;
    const CCellID focus = m_chainGrid.GetFocusCell();
    // A header or the description column names no single option, so both give null. Elsewhere the
    // column decides the side: left of the description is the call, right of it the put.
    if (focus.row < FirstRow || focus.row >= ChainRowCount() || IsHeaderRow(focus.row) || focus.col == DescColumn)
        return nullptr;
    return focus.col < DescColumn ? CallRowOf(focus.row) : PutRowOf(focus.row);
}

void COptionsChainView::OnOptionsOrderEntry()
{
    const CSwRow* option = GetFocusedOption();
    if (option == nullptr || option->Quote == nullptr || option->Symbol.IsEmpty() || m_global == nullptr)
        return;
    // The price of the focused column's side goes with it: the order window
    // takes its side and destination from where the price was taken.
    const CClickedSide side = GetClickedSide();
    CGlobal::OptionsOeOpening opening;
    opening.Symbol = option->OrderSymbol.IsEmpty() ? option->Symbol : option->OrderSymbol;
    opening.Account = Account;
    opening.FromBid = side.BidSide;
    // 0 goes along when the focused column's side gives no positive price.
    opening.Price = side.Price > 0 ? side.Price : 0;
    opening.Exchange = side.Exchange;
    m_global->OpenOptionsOrderEntry(false, opening);
}

void COptionsChainView::OnUpdateOptionsOrderEntry(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetFocusedOption() != nullptr);
}

// ------------------------------------------------------------- spreads

void COptionsChainView::StrategyLegCounts(int commandId, int& legs, bool& stockLeg)
{
    int command = commandId;
    // These numbers are first mapped onto the commands that the switch below knows.
    if (command >= 40914 && command <= 40924)
        MapSpreadStrategyCommand(command);
    legs = 2;
    stockLeg = false;
    switch (command) {
    case 40905: legs = 3; break;
    // The count includes the stock leg, so 3 with stockLeg means two options and the stock;
    // AddStrategySpread takes that one off again for the dialog's option legs.
    case 40906: legs = 3; stockLeg = true; break;
    case 40907:
    case 40910: legs = 4; break;
    case 40908: stockLeg = true; break;
    default: break;
    }
}

void COptionsChainView::OnChainRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    CPoint screen;
    GetCursorPos(&screen);
    // The right button went down on the heading row: the drag ends here,
    // and a click that moved nothing opens the window menu.
    if (m_dragging && ::GetCapture() == m_chainGrid.GetSafeHwnd()) {
        ReleaseCapture();
        m_dragging = false;
        // The click must end on the heading within the small square set when the button went down.
        // After a real drag no menu opens.
        if (notify->row == 0 && m_chainGrid.IsValid(notify->row, notify->column) && m_dragStart.PtInRect(screen)
            && m_frame != nullptr)
            m_frame->ShowWindowMenu(this, screen, notify->column == DescColumn);
        return;
    }
    if (!m_chainGrid.IsValid(notify->row, notify->column) || notify->row < FirstRow)
        return;
    // The focus moves to the clicked cell before the menu opens, because the menu's commands and
    // their enabled state go by GetFocusedOption.
    m_chainGrid.SetFocusCell(notify->row, notify->column);
    ShowChainMenu(screen);
}

void COptionsChainView::OnChainClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    CPoint point;
    GetCursorPos(&point);
    m_chainGrid.ScreenToClient(&point);
    const CCellID cell = m_chainGrid.GetCellFromPt(point, TRUE);
    // The cell under the cursor must be the one notified. A click on a strike's description gets
    // through too, but ToggleExpiry opens and closes only headers.
    if (cell.row >= FirstRow && cell.row == notify->row && cell.col == notify->column && cell.col == DescColumn)
        ToggleExpiry(cell.row);
}

void COptionsChainView::ToggleExpiry(int row)
{
    if (COcCpDescCell* desc = DescCell(row); desc != nullptr && desc->Header) {
        const bool wasExpanded = desc->Expanded;
        desc->Expanded = !wasExpanded;
        if (wasExpanded) {
            // Closing hides the rows and releases their symbols; opening sends a request of its
            // own, and the rows appear when its reply arrives.
            HideStrikes(row);
        } else {
            m_chainGrid.SetRedraw(FALSE);
            ShowStrikes(row, false, false);
            m_chainGrid.SetRedraw(TRUE, TRUE);
        }
    }
    // ApplyColors also restarts the stripe count, which the changed set of visible rows calls for.
    ApplyColors();
}

void COptionsChainView::OnChainDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    RunDoubleClickAction();
}

void COptionsChainView::RunDoubleClickAction()
{
    switch (Settings.DoubleClkAct) {
    case 1: SetLinkSymbol(); break;
    case 2: SwitchToFocusWindow(); break;
    case 3: OnOptionsOrderEntry(); break;
    default: break;
    }
}

void COptionsChainView::ShowChainMenu(CPoint screen)
{
    if (m_frame != nullptr)
        m_frame->ShowViewMenu(this, IDR_OC_VIEW_MENU, screen);
}

void COptionsChainView::OnUpdateStrategySpread(CCmdUI* pCmdUI)
{
    const CSwRow* option = GetFocusedOption();
    const unsigned flags = COptionsChainFrame::StationFlags();
    bool enable = option != nullptr && (flags & 0x8000) != 0;
    // These two commands need the focus on the call side, and either of the two flag bits is
    // enough for them; the others accept both sides but need the 0x8000 bit.
    if (pCmdUI->m_nID == 40908 || pCmdUI->m_nID == 40919) {
        const CCellID focus = m_chainGrid.GetSafeHwnd() != nullptr ? m_chainGrid.GetFocusCell() : CCellID();
        enable = option != nullptr && focus.col < DescColumn && (flags & 0x18000) != 0;
    }
    pCmdUI->Enable(enable);
}

void COptionsChainView::AddStrategySpread(UINT commandId)
{
    const CSwRow* option = GetFocusedOption();
    COcSpreadView* pane = m_frame != nullptr ? m_frame->SpreadView() : nullptr;
    if (option == nullptr || option->Quote == nullptr || pane == nullptr || m_global == nullptr)
        return;
    const int command = static_cast<int>(commandId);
    // The limit is tested on the grid's row count before the dialog opens, so the user does not
    // fill it in for nothing.
    if (pane->SpreadGrid().GetRowCount() > 9999) {
        ShowAppMessageBox(this, _T("The maximum number of spreads are already being monitored."),
                          SpreadText(410, _T("Options Chain")), MB_ICONWARNING | MB_OK);
        return;
    }
    int legs = 2;
    bool stockLeg = false;
    StrategyLegCounts(command, legs, stockLeg);
    COcCustomSpreadDlg dialog(this);
    dialog.Strategy = command;
    dialog.Name = COcSpreadView::GetStrategyName(command);
    dialog.OptionLegs = stockLeg ? legs - 1 : legs;
    dialog.EquityLeg = stockLeg ? TRUE : FALSE;
    if (m_global->DoModalDialog(&dialog, false) != IDOK)
        return;
    // The pane is opened and changed only after OK, so a cancelled dialog leaves it as it was.
    m_frame->ShowSpreadPane();
    // The stock leg is read back from the dialog, so what it holds after OK decides the number of
    // legs and not the value passed in.
    const bool equity = dialog.EquityLeg != FALSE;
    // The spread's row comes first, since its number is needed to attach the legs row and later to
    // fill it. The put flag for the graph comes from the focused option.
    const int row = pane->AddSpreadRow(command);
    const int legsRow = pane->AddLegsRow(row, dialog.OptionLegs + (equity ? 1 : 0), equity, command);
    if (auto* graph = dynamic_cast<CGridCellPnlGraph*>(
            pane->SpreadGrid().GetCell(legsRow, COcSpreadView::SpreadColumnIndex(COcSpreadView::PnlGraphColumn))))
        graph->PutStrategy = qel::quote::PutCall(*option->Quote) == 'P';
    // The chain's underlying is the option's.
    CString underlying = UnderlyingRow().Symbol;
    if (underlying.IsEmpty())
        underlying = CString(qel::quote::Underlying(*option->Quote));
    pane->FillSpreadRow(row, command, option, equity, dialog.Name, underlying);
    pane->RefreshOpenClose(row);
    pane->SpreadGrid().Invalidate();
}
