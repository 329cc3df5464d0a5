// The montage in the grids: the grid lines and their cells, the binding of
// the montage's rows at each refresh, the columns and the level colours.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeCells.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "Platform/Gui/WinUser.h"

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two flags must stay paired.
// DT_NOPREFIX keeps an ampersand in a name from turning into an underline.
constexpr UINT Left = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT Right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// One column type: `Heading` is a string resource id, `Format` serves both the heading and the
// cells, and `Cell` is the class AddGridLine gives to each new cell of the column.
struct ColumnDef {
    UINT Heading;
    UINT Format;
    CRuntimeClass* Cell;
};

// The index is the column type, the same number that `CQelColumn::Id` and the slots of
// `m_ColumnIndex` use, so reordering the table changes what a stored column set means. There is no
// range check: callers pass 0 to 6.
const ColumnDef& SideColumn(int type)
{
    static const ColumnDef defs[7] = {
        {3505, Left, RUNTIME_CLASS(COptionsOeMakerCell)},   {2781, Right, RUNTIME_CLASS(COptionsOePriceCell)},
        {2609, Right, RUNTIME_CLASS(COptionsOeQtyCell)},    {2679, Right, RUNTIME_CLASS(COptionsOeTimeCell)},
        {2721, Left, RUNTIME_CLASS(COptionsOeButtonCell)},  {2840, Right, RUNTIME_CLASS(COptionsOeVolumeCell)},
        {5721, Left, RUNTIME_CLASS(COoeBrokerNameCell)},
    };
    return defs[type];
}

// Types 0 to 5, numbered apart from the side grids: type 2 is the quantity there but the ask price
// here. A type therefore means something only together with its grid.
const ColumnDef& ExchColumn(int type)
{
    static const ColumnDef defs[6] = {
        {6204, Left, RUNTIME_CLASS(COptionsOeMakerCell)},  {7333, Right, RUNTIME_CLASS(COptionsOePriceCell)},
        {7334, Right, RUNTIME_CLASS(COptionsOeAskPriceCell)}, {2853, Right, RUNTIME_CLASS(COptionsOeQtyCell)},
        {2854, Right, RUNTIME_CLASS(COptionsOeAskQtyCell)}, {5721, Left, RUNTIME_CLASS(COoeBrokerNameCell)},
    };
    return defs[type];
}

} // namespace

CGridCtrl& COptionsOeView::GridOf(Grid grid)
{
    return m_Grids[grid];
}

// Adds one line object and one grid row with a cell for each column in use. The cells keep a raw
// pointer to the line; the list owns it through unique_ptr, so its address holds when the list
// grows. The line is added before the row is inserted, so the loops that call this until a line
// count is reached still end if the insertion fails.
void COptionsOeView::AddGridLine(Grid grid)
{
    CGridCtrl& ctrl = m_Grids[grid];
    m_Lines[grid].push_back(std::make_unique<COptionsOeRow>());
    COptionsOeRow* line = m_Lines[grid].back().get();
    const int row = ctrl.InsertRow(_T(""), -1, false, false);
    if (row < 0)
        return;
    const int types = grid == ExchGrid ? 6 : 7;
    for (int type = 0; type < types; ++type) {
        // A type the user's column set leaves out has index -1 and gets no cell.
        const int column = ColumnIndex(grid, type);
        if (column < 0)
            continue;
        const ColumnDef& def = grid == ExchGrid ? ExchColumn(type) : SideColumn(type);
        ctrl.SetCellType(row, column, def.Cell);
        auto* cell = dynamic_cast<COptionsOeCell*>(ctrl.GetCell(row, column));
        if (cell == nullptr)
            continue;
        cell->Line = line;
        cell->View = this;
        // False for the exchange grid as well as for the ask grid.
        cell->BidSide = grid == BidGrid;
        cell->SetFormat(def.Format);
        cell->SetGrid(&ctrl);
    }
    // The exchange column's cell holds the line, as the montage's clicks
    // read it.
    if (ColumnIndex(grid, 0) >= 0)
        ctrl.SetItemData(row, ColumnIndex(grid, 0), reinterpret_cast<LPARAM>(line));
}

void COptionsOeView::InitMontage()
{
    // Every row goes: none may stay under the right button.
    m_RightRow = nullptr;
    if (m_Frame != nullptr)
        m_Frame->Montage.Clear(false);
    for (int g = 0; g < 3; ++g) {
        const Grid grid = static_cast<Grid>(g);
        CGridCtrl& ctrl = m_Grids[g];
        // The old lines are freed here and ApplyColumns then deletes the cells that pointed to
        // them, so it has to run before new lines are added.
        m_Lines[g].clear();
        if (ctrl.GetSafeHwnd() == nullptr)
            continue;
        ApplyColumns(grid);
        ctrl.SetRedraw(FALSE);
        for (int i = 0; i < MontageLines; ++i)
            AddGridLine(grid);
        ctrl.SetRedraw(TRUE, TRUE);
    }
    ApplyHeaderHeights();
}

// Only the two sorted lists get new names; the exchange rows are not touched. Nothing is laid out
// or bound here, the montage is just marked dirty.
void COptionsOeView::RefreshBrokerNames()
{
    const CGlobal* global = Global();
    if (m_Frame == nullptr || global == nullptr)
        return;
    m_Frame->Montage.RefreshBrokerNames(
        [&](const CString& name) { return global->LookupBrokerName(m_UnderlyingRow.Symbol, name); });
    m_Frame->MontageDirty = true;
}

void COptionsOeView::DetachMontageRows()
{
    for (auto& lines : m_Lines)
        for (auto& line : lines)
            line->Row = nullptr;
}

// The lines hold raw pointers to rows the montage owns, so they are detached before the montage is
// emptied. The lines themselves stay for the next binding.
void COptionsOeView::FreeMontageRows()
{
    DetachMontageRows();
    if (m_Frame != nullptr)
        m_Frame->Montage.Clear(true);
}

// Line i shows row i. With 3 lines and 5 rows, rows 3 and 4 stay unseen unless FullBrazil adds two
// lines; with 5 lines and 3 rows, the last two lines get null. Every line is bound again each
// time, so none keeps a pointer from an earlier layout. Lines are added here but never taken away.
void COptionsOeView::BindLines(Grid grid, const COptionsOeMontage::RowList& rows)
{
    CGridCtrl& ctrl = m_Grids[grid];
    const CGlobal* global = Global();
    // With FullBrazil the grids grow to show every row of the book.
    if (global != nullptr && global->Settings.LevelTwoFullBrazil && m_Lines[grid].size() < rows.size()
        && ctrl.GetSafeHwnd() != nullptr) {
        ctrl.SetRedraw(FALSE);
        while (m_Lines[grid].size() < rows.size())
            AddGridLine(grid);
        ctrl.SetRedraw(TRUE, TRUE);
    }
    for (size_t i = 0; i < m_Lines[grid].size(); ++i)
        m_Lines[grid][i]->Row = i < rows.size() ? rows[i] : nullptr;
    if (ctrl.GetSafeHwnd() != nullptr) {
        ctrl.Invalidate(FALSE);
        ctrl.UpdateWindow();
    }
}

void COptionsOeView::RefreshMontage()
{
    if (m_Frame == nullptr)
        return;
    // A Brazilian underlying's aggregated rows carry the exchange's name.
    const CGlobal* global = Global();
    m_Frame->Montage.Options.BrazilUnderlying = global != nullptr && !m_UnderlyingRow.Symbol.IsEmpty()
                                                && global->IsBrazilSymbol(m_UnderlyingRow.Symbol);
    BindLines(BidGrid, m_Frame->Montage.LayoutBidRows());
    BindLines(AskGrid, m_Frame->Montage.LayoutAskRows());
    // Pads the shorter side until both have the same number of lines: with 12 bid lines and 10 ask
    // lines, the ask grid gets two more.
    if (Settings.ShowScroll)
        for (Grid grid : {BidGrid, AskGrid})
            while (m_Lines[grid].size() < m_Lines[grid == BidGrid ? AskGrid : BidGrid].size())
                AddGridLine(grid);
}

void COptionsOeView::RefreshExchGrid()
{
    if (m_Frame != nullptr)
        BindLines(ExchGrid, m_Frame->Montage.LayoutExchRows());
}

// The level colours go into the montage, and its rows take them when they are next laid out, so a
// repaint alone does not show a new theme.
void COptionsOeView::ApplyTheme()
{
    COLORREF custom[CLevelTwoTheme::Levels] = {};
    std::copy(std::begin(m_CustomColours), std::end(m_CustomColours), custom);
    const CLevelColours colours = ThemeColours(Settings.Theme, custom, m_CustomText, m_ThemeColours, false);
    if (m_Frame != nullptr)
        for (size_t i = 0; i < qel::optionsoe::LevelCount; ++i) {
            m_Frame->Montage.LevelBack[i] = colours.LevelBackColors[i];
            m_Frame->Montage.LevelText[i] = colours.LevelTextColors[i];
        }
    for (Grid grid : {BidGrid, AskGrid})
        if (m_Grids[grid].GetSafeHwnd() != nullptr)
            m_Grids[grid].SetBkColor(0x181818);
}

void COptionsOeView::LoadBookReply(const CBookRplyMsg& reply)
{
    if (m_Frame == nullptr)
        return;
    const CString symbol(reply.Sym);
    // Done before the items are read, because the broker lookups below go by the underlying's
    // symbol.
    if (m_Frame->ContractFocused && !reply.Underlying.IsEmpty())
        AdoptUnderlying(CString(reply.Underlying));
    const CGlobal* global = Global();
    for (const CBookItem* item = reply.GetFirstBookItem(); item != nullptr; item = reply.GetNextBookItem()) {
        // An item without an origin is looked up under the book's own symbol.
        const CString participant = item->Origin.IsEmpty() ? symbol : CString(item->Origin);
        m_Frame->Montage.AddBookReplyRow(*item, symbol, reply.DisplayType, reply.PriceDisplay,
                                         global != nullptr
                                             ? global->LookupBrokerName(m_UnderlyingRow.Symbol, participant)
                                             : CString());
    }
    RefreshMontage();
    if (!m_Frame->ContractFocused)
        OnContractLoaded();
    // `m_ReplySeen` is set only after this test, so unless the frame is focused on a contract, the
    // first reply is not broadcast to the link group. A group of 0 means no broadcast at all.
    if ((m_ReplySeen || m_Frame->ContractFocused) && m_Frame->LinkGroup > 0 && global != nullptr)
        const_cast<CGlobal*>(global)->Services.BroadcastLinkSymbol(global->JoinSymbolExchange(symbol, _T('O')),
                                                                    m_UnderlyingRow.Symbol, m_Frame->LinkGroup,
                                                                    nullptr, m_Frame);
    m_ReplySeen = true;
    AutoSizeColumns(false);
}

// ------------------------------------------------------------- columns

void COptionsOeView::ApplyColumns(Grid grid)
{
    ApplyColumnSet(grid, m_Columns[grid]);
}

// Rebuilds the grid from nothing: all rows and columns go, so the lines have to be made again
// afterwards. The one fixed row left is the heading, with height 0.
void COptionsOeView::ApplyColumnSet(Grid grid, const std::vector<CQelColumn>& set)
{
    CGridCtrl& ctrl = m_Grids[grid];
    if (ctrl.GetSafeHwnd() == nullptr)
        return;
    ctrl.DeleteAllItems();
    ctrl.SetRowCount(1);
    ctrl.SetFixedRowCount(1);
    if (ctrl.GetRowCount() > 0)
        ctrl.SetRowHeight(0, 0);
    m_ColumnIndex[grid].fill(-1);
    const bool side = grid != ExchGrid;
    // The button column is put in ahead of the others with width 0, whatever the set says. A set
    // with ids 1, 0, 2 thus lands in grid columns 1, 2 and 3.
    if (side) {
        const int index = ctrl.InsertColumn(LoadResString(SideColumn(4).Heading), SideColumn(4).Format);
        m_ColumnIndex[grid][4] = index;
        ctrl.SetColumnWidth(index, 0);
    }
    const size_t count = side ? 7 : 6;
    for (size_t i = 0; i < set.size() && i < count; ++i) {
        const CQelColumn& column = set[i];
        // Skips ids out of range, including the -1 that CollectColumnSet writes for a missing
        // column, and type 4, which is already in place.
        if (column.Id < 0 || column.Id >= static_cast<int>(count) || (side && column.Id == 4))
            continue;
        // If an id comes twice, the first entry wins.
        if (m_ColumnIndex[grid][static_cast<size_t>(column.Id)] >= 0)
            continue;
        const ColumnDef& def = side ? SideColumn(column.Id) : ExchColumn(column.Id);
        const int index = ctrl.InsertColumn(LoadResString(def.Heading), def.Format);
        if (index < 0)
            continue;
        m_ColumnIndex[grid][static_cast<size_t>(column.Id)] = index;
        if (column.Width >= 0)
            ctrl.SetColumnWidth(index, column.Width);
    }
    ctrl.ResetScrollBars();
}

// The reverse of `m_ColumnIndex`. A negative column must be turned away first, since it would
// match the -1 of the first type not in use.
int COptionsOeView::ColumnType(Grid grid, int column) const
{
    if (column < 0)
        return -1;
    for (size_t t = 0; t < m_ColumnIndex[grid].size(); ++t)
        if (m_ColumnIndex[grid][t] == column)
            return static_cast<int>(t);
    return -1;
}

int COptionsOeView::ColumnIndexOfType(Grid grid, int type) const
{
    const int types = grid == ExchGrid ? 6 : 7;
    return type >= 0 && type < types ? m_ColumnIndex[grid][static_cast<size_t>(type)] : -1;
}

void COptionsOeView::CollectColumns(Grid grid)
{
    CollectColumnSet(grid, m_Columns[grid]);
}

// Reads the grid back in screen order, so entry i describes grid column i. The set has a fixed
// length: an exchange grid with 4 columns gives 4 real entries and two with id and width -1, which
// ApplyColumnSet passes over.
void COptionsOeView::CollectColumnSet(Grid grid, std::vector<CQelColumn>& set)
{
    CGridCtrl& ctrl = m_Grids[grid];
    const size_t count = grid == ExchGrid ? 6 : 7;
    std::vector<CQelColumn> collected(count);
    for (size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i);
        const bool present = ctrl.GetSafeHwnd() != nullptr && column < ctrl.GetColumnCount();
        collected[i].Set(ColumnType(grid, column), present ? ctrl.GetColumnWidth(column) : -1);
    }
    set = collected;
}

void COptionsOeView::OnColumnMoved(Grid grid, int source, int target)
{
    // The set is first read from the grid, so that `source` and `target` index the columns as they
    // now stand.
    CollectColumns(grid);
    if (!MoveOptionsOeColumn(m_Columns[grid], source, target))
        return;
    ApplyColumns(grid);
    CollectColumns(grid);
    // The lines are made again for the new columns and the contract asked
    // for once more.
    const CString contract = ReleaseMontageData();
    InitMontage();
    RequestMontageAgain(contract);
}

// Lets go of the underlying's quote and the contract's montage. The contract returned, or the book
// symbol when there is none, is what RequestMontageAgain needs to ask for them again.
CString COptionsOeView::ReleaseMontageData()
{
    if (m_Frame == nullptr)
        return CString();
    const CString contract = m_Frame->ContractSymbol.IsEmpty() ? m_Frame->BookSymbol : m_Frame->ContractSymbol;
    m_Frame->RequestUnderlyingQuote(m_UnderlyingRow.Symbol, false, true);
    m_Frame->RequestContractMontage(contract, false);
    return contract;
}

void COptionsOeView::RequestMontageAgain(const CString& contract)
{
    ClearQuoteFields();
    if (m_Frame == nullptr)
        return;
    m_Frame->StatusBarDlg.ShowMarket(CString());
    if (contract.IsEmpty()) {
        // No contract to ask for again: only the underlying's quote, let go
        // with the montage, comes back.
        if (!m_UnderlyingRow.Symbol.IsEmpty())
            m_Frame->RequestUnderlyingQuote(m_UnderlyingRow.Symbol, true, true);
        return;
    }
    // The reply flag and the symbol are set before the request, as RequestData is given no symbol.
    m_Frame->ReplyReceived = false;
    m_Frame->BookSymbol = contract;
    m_Frame->RequestData(true);
}
