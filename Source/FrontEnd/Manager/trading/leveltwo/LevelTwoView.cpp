/*
 * Joins a two-sided price book to a pair of grids, bid on the left and ask on the right, and keeps
 * their columns, lines, colours and sizes in step. Each grid row is tied to one line object of the
 * book; a refresh hides, merges and colours on the book's side, and the cells read the result when
 * they paint. Columns are found through two index arrays, one per grid, that map a kind to its
 * present position. Columns must be built before lines are added, because a line makes cells just
 * for the kinds that have a column. The book can ask for more lines through a hook set in the
 * constructor and dropped first in the destructor.
 */
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoCells.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

// What BuildColumns and AddGridRow need to know of a kind: the header's string id, the text
// alignment and the class its cells are made from.
struct KindRow {
    UINT Title; // 0: no title
    UINT Format;
    CRuntimeClass* Cell;
};
constexpr UINT Single = DT_VCENTER | DT_SINGLELINE;

const KindRow& KindOf(int kind)
{
    // The order must follow the enum Kind, since the kind is the index. The key kind has no cell
    // class, and AddGridRow starts at KindMaker, so the null never reaches SetCellType.
    static const KindRow rows[CLevelTwoView::ColumnKinds] = {
        {0, DT_CENTER | Single, nullptr},
        {IDS_L2_MAKER, DT_LEFT | Single, RUNTIME_CLASS(CL2MakerCell)},
        {0, DT_CENTER | Single, RUNTIME_CLASS(CL2ImageCell)},
        {IDS_L2_PRICE, DT_RIGHT | Single, RUNTIME_CLASS(CL2PriceCell)},
        {IDS_L2_SIZE, DT_RIGHT | Single, RUNTIME_CLASS(CL2QtyCell)},
        {IDS_L2_TIME, DT_RIGHT | Single, RUNTIME_CLASS(CL2TimeCell)},
        {IDS_L2_BROKER_NAME, DT_LEFT | Single, RUNTIME_CLASS(CL2BrokerNameCell)},
    };
    // There is no range check here: BuildColumns drops ids outside 0 to 6 first, and AddGridRow
    // loops within the range.
    return rows[kind];
}

constexpr COLORREF GridBack = RGB(24, 24, 24);
constexpr COLORREF AroundGrids = RGB(45, 45, 45);

int KindOfColumn(const int (&index)[CLevelTwoView::ColumnKinds], int col)
{
    // An absent kind is stored as -1, so a search for -1 would find the first absent kind instead
    // of nothing.
    if (col < 0)
        return -1;
    for (int kind = 0; kind < CLevelTwoView::ColumnKinds; ++kind)
        if (index[kind] == col)
            return kind;
    return -1;
}

int ColumnOfKind(const int (&index)[CLevelTwoView::ColumnKinds], int kind)
{
    // The caller gets the same -1 for a kind out of range and for a kind that has no column.
    return kind >= 0 && kind < CLevelTwoView::ColumnKinds ? index[kind] : -1;
}

} // namespace

IMPLEMENT_DYNCREATE(CLevelTwoView, CFormView)

BEGIN_MESSAGE_MAP(CLevelTwoView, CFormView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    // The grids' posted copies of their scroll messages: wParam the grid's
    // id, lParam the code and the thumb position.
    ON_MESSAGE(WM_VSCROLL, &CLevelTwoView::OnGridVScroll)
    ON_COMMAND(ID_L2_REMOVE_QUOTE, &CLevelTwoView::OnRemoveQuote)
    ON_UPDATE_COMMAND_UI(ID_L2_REMOVE_QUOTE, &CLevelTwoView::OnUpdateRemoveQuote)
    ON_COMMAND(ID_L2_QUICK_CHANGE, &CLevelTwoView::OnQuickChange)
    ON_UPDATE_COMMAND_UI(ID_L2_QUICK_CHANGE, &CLevelTwoView::OnUpdateQuickChange)
    ON_UPDATE_COMMAND_UI(ID_L2_HOT_BUTTON_SETUP, &CLevelTwoView::OnUpdateHotButtonBarSetup)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CLevelTwoView::OnColumnMoved)
    ON_COMMAND(ID_L2_HIGHLIGHT, &CLevelTwoView::OnHighlight)
    ON_UPDATE_COMMAND_UI(ID_L2_HIGHLIGHT, &CLevelTwoView::OnUpdateHighlight)
    ON_COMMAND(ID_L2_REMOVE_HIGHLIGHT, &CLevelTwoView::OnRemoveHighlight)
    ON_UPDATE_COMMAND_UI(ID_L2_REMOVE_HIGHLIGHT, &CLevelTwoView::OnUpdateRemoveHighlight)
    ON_COMMAND(ID_L2_RESIZE_COLUMNS, &CLevelTwoView::OnResizeColumns)
    ON_UPDATE_COMMAND_UI(ID_L2_RESIZE_COLUMNS, &CLevelTwoView::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_L2_COLUMN_HEADERS, &CLevelTwoView::OnColumnHeaders)
    ON_UPDATE_COMMAND_UI(ID_L2_COLUMN_HEADERS, &CLevelTwoView::OnUpdateColumnHeaders)
    ON_COMMAND(ID_L2_SCROLL_BAR, &CLevelTwoView::OnScrollBar)
    ON_UPDATE_COMMAND_UI(ID_L2_SCROLL_BAR, &CLevelTwoView::OnUpdateScrollBar)
    ON_COMMAND(ID_L2_TOOL_TIPS, &CLevelTwoView::OnToolTips)
    ON_UPDATE_COMMAND_UI(ID_L2_TOOL_TIPS, &CLevelTwoView::OnUpdateToolTips)
    ON_COMMAND(ID_L2_SAVE_AS_DEFAULT, &CLevelTwoView::OnSaveAsDefault)
    ON_UPDATE_COMMAND_UI(ID_L2_SAVE_AS_DEFAULT, &CLevelTwoView::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_L2_ORDER_ATTRIBUTES, &CLevelTwoView::ShowOrderAttributes)
    ON_COMMAND(ID_L2_SETTINGS, &CLevelTwoView::OnSettings)
    ON_COMMAND(ID_L2_LOCAL_OE_SETTINGS, &CLevelTwoView::OnLocalOeSettings)
    ON_COMMAND(ID_FILE_PRINT, &CLevelTwoView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CLevelTwoView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CLevelTwoView::OnFilePrintPreview)
END_MESSAGE_MAP()

void CLevelTwoView::OnRemoveQuote()
{
    if (Book.MenuRow == nullptr)
        return;
    // The map that gives up the key tells which side the row is on, so the row then leaves the
    // matching list. A row in neither map stays where it is.
    if (CLevelTwoBook::RemoveRowKey(Book.MenuRow, Book.BidMap))
        Book.RemoveBidRow(Book.MenuRow);
    else if (CLevelTwoBook::RemoveRowKey(Book.MenuRow, Book.AskMap))
        Book.RemoveAskRow(Book.MenuRow);
    // The row is a spare now (or was not keyed): the menu no longer names it.
    Book.MenuRow = nullptr;
    if (Frame == nullptr)
        return;
    if (Frame->OrderEntryBar.GetSafeHwnd() != nullptr)
        Frame->OrderEntryBar.SetFocus();
    Frame->DataChanged = true;
}

void CLevelTwoView::OnUpdateRemoveQuote(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Book.MenuRow != nullptr && !Book.MenuRow->OwnOrder && !IsBrazilian());
}

void CLevelTwoView::OnUpdateQuickChange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

CLevelTwoView::CLevelTwoView()
    : CFormView(IDD_L2_FORM), QuoteRow(std::make_unique<CSwRow>()), GridFont(std::make_unique<CFont>()),
      CellFont(std::make_unique<CFont>()), CellLogFont(std::make_unique<LOGFONT>()), SymbolMakers(10),
      MakerColors(10), FilterEcns(10), SelectedEcns(10)
{
    // The hash tables are sized here while the maps are still empty, as CMap requires.
    SymbolMakers.InitHashTable(127);
    MakerColors.InitHashTable(127);
    FilterEcns.InitHashTable(31);
    SelectedEcns.InitHashTable(31);
    BidColumns.SetSize(ColumnRecords);
    AskColumns.SetSize(ColumnRecords);
    // Record i starts as kind i with width 0. There are eight records but seven kinds, so the last
    // one, with id 7, is passed over by BuildColumns.
    for (int i = 0; i < ColumnRecords; ++i) {
        BidColumns[i].Set(i, 0);
        AskColumns[i].Set(i, 0);
    }
    // The order must match the one noted at ThemeSets. The sets are copied, so each window has its
    // own nine.
    const COLORREF* sets[9] = {CLevelTwoTheme::Classic, CLevelTwoTheme::Soft,   CLevelTwoTheme::Dark,
                               CLevelTwoTheme::Ocean,   CLevelTwoTheme::Storm,  CLevelTwoTheme::Fog,
                               CLevelTwoTheme::Copper,  CLevelTwoTheme::Gold,   CLevelTwoTheme::Lava};
    for (int s = 0; s < 9; ++s)
        std::copy(sets[s], sets[s] + CLevelTwoTheme::SetSize, ThemeSets[s]);
    // Without the global object Aggregate keeps its initial false.
    if (const CGlobal* global = CGlobal::Instance())
        Aggregate = global->Settings.L2Aggregate;
    // The index arrays are zero-filled as members, which would place each kind in column 0; -1 has
    // to be written before anything looks a column up.
    ResetColumnIndexes();
    // The book calls this when it needs more lines on a side. Redrawing is off for the whole
    // batch, so the scroll bars and the picture are brought up to date once, not for each row.
    Book.GrowLines = [this](bool bid, INT_PTR count) {
        CGridCtrl& grid = bid ? BidGrid : AskGrid;
        grid.SetRedraw(FALSE);
        for (INT_PTR i = 0; i < count; ++i)
            AddGridRow(bid);
        grid.SetRedraw(TRUE);
        grid.ResetScrollBars();
    };
}

CLevelTwoView::~CLevelTwoView()
{
    // The hook holds this view's pointer and reaches the grids, so it goes before the book is
    // cleared; no call from the book can then add rows during the teardown.
    Book.GrowLines = nullptr;
    ClearBook(true);
    FreeSpecEcns();
    FreeEcnColors();
}

void CLevelTwoView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L2_BID_GRID, BidGrid);
    DDX_Control(pDX, IDC_L2_ASK_GRID, AskGrid);
}

bool CLevelTwoView::IsBrazilian() const
{
    const CGlobal* global = CGlobal::Instance();
    // Before OnInitialUpdate has set Frame the answer is false for whatever symbol.
    return global != nullptr && Frame != nullptr && global->IsBrazilSymbol(Frame->BaseSymbol);
}

CString CLevelTwoView::SectionFile() const
{
    return Frame != nullptr ? Frame->SettingsFile() : CString();
}

void CLevelTwoView::OnInitialUpdate()
{
    // The base class runs the first data exchange, which attaches the two grids to their windows.
    // The steps below rely on that, so it stays first.
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // Frame is set before the loads because SectionFile and IsBrazilian read it. With a parent of
    // another class it is null, and the work on the bars below is left out.
    Frame = dynamic_cast<CLevelTwoFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->View = this;
    LoadColumnSets();
    LoadSettings(true, ~0u);
    // This comes after the columns and settings are loaded: the new lines take the column indexes
    // and the cell font as they stand at this moment.
    ResetGrids();
    // Symbols and desk orders dropped on the window.
    if (DropTarget.GetRegisteredWindow() == nullptr)
        DropTarget.Register(this);
    if (Frame == nullptr)
        return;
    Frame->HotButtonBar.BuildButtons();
    Frame->SetViewMode(Frame->ViewMode, false);
    Frame->AlignVolume();
    // Bars whose flags are off; the hot button bar in any case (manager
    // mode gives it no buttons).
    const std::pair<CControlBar*, bool> bars[] = {
        {&Frame->StatusBar, Frame->ShowStatus},         {&Frame->BboBar, Frame->ShowBboBar},
        {&Frame->ExQuoteBar, Frame->ShowExQuoteBar},     {&Frame->TodayCloseBar, Frame->ShowTodayCloseBar},
        {&Frame->OpenOrdersBar, Frame->ShowOpenOrdersBar}, {&Frame->DepthBar, Frame->ShowDepthBar},
        {&Frame->DeskBar, Frame->DeskMode},              {&Frame->CanadianBar, Frame->ShowCanadianBar},
        {&Frame->HotButtonBar, false},
    };
    // This only hides. A bar whose flag is on is left as it is, and a bar without a window is
    // skipped.
    for (const auto& [bar, shown] : bars)
        if (!shown && bar->GetSafeHwnd() != nullptr)
            Frame->ShowControlBar(bar, FALSE, FALSE);
    // A missing key reads as 0, so a section that was never saved takes the else branch.
    if (GetPrivateProfileInt(Frame->SectionName, _T("WindowPosSaved"), 0, SectionFile()) != 0) {
        PlaceGrids();
    } else {
        // A window without a saved place takes its form's size.
        Frame->RecalcLayout();
        ResizeParentToFit();
    }
}

// ------------------------------------------------------------- columns

void CLevelTwoView::ResetColumnIndexes()
{
    std::fill(std::begin(BidColumnIndex), std::end(BidColumnIndex), -1);
    std::fill(std::begin(AskColumnIndex), std::end(AskColumnIndex), -1);
}

void CLevelTwoView::BuildColumns(CGridCtrl& grid, int (&index)[ColumnKinds], const ColumnArray& records,
                                 bool useWidths)
{
    // The grid is emptied and rebuilt from the records in their order, with a single fixed row as
    // header. Data rows are gone afterwards and have to be added again.
    grid.DeleteAllItems();
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    if (grid.GetRowCount() > 0) {
        // The header starts hidden by its height; ApplyHeaderHeight gives it a height when
        // ShowHeader is on.
        grid.SetRowHeight(0, 0);
        grid.ResetScrollBars();
    }
    std::fill(std::begin(index), std::end(index), -1);
    for (INT_PTR i = 0; i < records.GetSize() && i < ColumnRecords; ++i) {
        const int kind = records[i].Id;
        // StoreColumns writes -1 for a position without a column; such a record is dropped here.
        // The loop also stops at eight records, however many are given.
        if (kind < 0 || kind >= ColumnKinds)
            continue;
        const KindRow& row = KindOf(kind);
        const int col = grid.InsertColumn(row.Title != 0 ? LoadResString(row.Title) : CString(), row.Format);
        if (col < 0)
            continue;
        // If two records name the same kind, both columns are inserted but the later one is kept
        // in the index.
        index[kind] = col;
        int width = records[i].Width;
        // The key column is hidden whatever its record says. Without stored widths the broker name
        // is hidden too, and the others get 1, enough for SizeGridColumns to count them as shown
        // once StoreColumns has written that width to the records.
        if (kind == KindKey)
            width = 0;
        else if (!useWidths)
            width = kind == KindBroker ? 0 : 1;
        // A negative stored width leaves the column at the width the grid gave it.
        if (width >= 0 && col < grid.GetColumnCount())
            grid.SetColumnWidth(col, width);
        grid.ResetScrollBars();
    }
}

void CLevelTwoView::BuildBidColumns(const ColumnArray& records, bool useWidths)
{
    BuildColumns(BidGrid, BidColumnIndex, records, useWidths);
}

void CLevelTwoView::BuildAskColumns(const ColumnArray& records, bool useWidths)
{
    BuildColumns(AskGrid, AskColumnIndex, records, useWidths);
}

void CLevelTwoView::StoreColumns(const CGridCtrl& grid, const int (&index)[ColumnKinds], ColumnArray& records) const
{
    // Too short an array is grown to eight records, so the writes below stay in range; the loop
    // fills the first seven.
    if (records.GetSize() < ColumnKinds)
        records.SetSize(ColumnRecords);
    // Record i describes the column now at position i, so a moved column is stored in its new
    // place. With five columns, records 5 and 6 become (-1, -1).
    for (int i = 0; i < ColumnKinds; ++i) {
        if (i < grid.GetColumnCount())
            records[i].Set(KindOfColumn(index, i), grid.GetColumnWidth(i));
        else
            records[i].Set(-1, -1);
    }
}

void CLevelTwoView::StoreBidColumns(ColumnArray& records) const
{
    StoreColumns(BidGrid, BidColumnIndex, records);
}

void CLevelTwoView::StoreAskColumns(ColumnArray& records) const
{
    StoreColumns(AskGrid, AskColumnIndex, records);
}

int CLevelTwoView::BidKindOfColumn(int col) const
{
    return KindOfColumn(BidColumnIndex, col);
}

int CLevelTwoView::AskKindOfColumn(int col) const
{
    return KindOfColumn(AskColumnIndex, col);
}

int CLevelTwoView::BidColumnOfKind(int kind) const
{
    return ColumnOfKind(BidColumnIndex, kind);
}

int CLevelTwoView::AskColumnOfKind(int kind) const
{
    return ColumnOfKind(AskColumnIndex, kind);
}

// ------------------------------------------------------------ grid rows

void CLevelTwoView::AddGridRow(bool bid)
{
    CGridCtrl& grid = bid ? BidGrid : AskGrid;
    const int (&index)[ColumnKinds] = bid ? BidColumnIndex : AskColumnIndex;
    // The book makes the line object; the cells and the item data set below only point to it. Grid
    // rows must therefore go before the book frees its lines, the order ResetGrids keeps.
    CL2Row* line = bid ? Book.AddBidLine() : Book.AddAskLine();
    const int row = grid.InsertRow(_T(""));
    if (row < 0)
        return;
    const int maker = index[KindMaker];
    // The line's address is kept as item data in the maker column, so a grid row can lead back to
    // its line.
    if (maker >= 0)
        grid.SetItemData(row, maker, reinterpret_cast<LPARAM>(line));
    if (!grid.GetVirtualMode())
        for (int kind : {KindMaker, KindBroker})
            if (index[kind] >= 0)
                grid.SetItemFormat(row, index[kind], DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Starting at the maker leaves out the key column, for which there is no cell class.
    for (int kind = KindMaker; kind < ColumnKinds; ++kind) {
        const int col = index[kind];
        if (col < 0)
            continue;
        grid.SetCellType(row, col, KindOf(kind).Cell);
        // SetCellType has put a new cell object in place, so the cell is fetched after it. A cell
        // of another class gets no view or line.
        auto* cell = dynamic_cast<CL2Cell*>(grid.GetCell(row, col));
        if (cell == nullptr)
            continue;
        cell->SetGrid(&grid);
        cell->View = this;
        cell->DisplayRow = line;
        // The two name columns use the cell font; SizeGridColumns measures these same two with
        // CellFont.
        if (kind == KindMaker || kind == KindBroker)
            cell->SetFont(CellLogFont.get());
    }
}

void CLevelTwoView::AddBidGridRow()
{
    AddGridRow(true);
}

void CLevelTwoView::AddAskGridRow()
{
    AddGridRow(false);
}

void CLevelTwoView::ClearBook(bool deleteGridRows)
{
    Book.ClearBook(deleteGridRows);
}

void CLevelTwoView::DetachGridRows()
{
    Book.DetachGridRows();
}

void CLevelTwoView::ResetGrids()
{
    // The rows go first because their cells point to lines that ClearBook(true) then removes.
    for (CGridCtrl* grid : {&BidGrid, &AskGrid})
        if (grid->GetSafeHwnd() != nullptr || grid->GetRowCount() > 1)
            grid->DeleteNonFixedRows();
    ClearBook(true);
    for (int i = 0; i < StartLines; ++i) {
        AddBidGridRow();
        AddAskGridRow();
    }
    // Last, because the header's height is worked out from the first data row.
    ApplyHeaderHeight();
}

void CLevelTwoView::ApplyHeaderHeight()
{
    for (CGridCtrl* grid : {&BidGrid, &AskGrid}) {
        if (ShowHeader) {
            // The header is 1.44 times the first data row, cut to whole pixels: a row of 20 gives
            // 28. Without a data row there is nothing to measure and the header keeps its height.
            const int first = grid->GetRowCount() > 1 ? grid->GetRowHeight(1) : -1;
            if (first >= 0)
                grid->SetRowHeight(0, static_cast<int>(1.44 * first));
        } else if (grid->GetRowCount() > 0) {
            // The header row is flattened, not removed, so data rows begin at 1 in either case.
            grid->SetRowHeight(0, 0);
        }
        grid->ResetScrollBars();
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
    }
}

void CLevelTwoView::RefreshBook()
{
    const bool brazilian = IsBrazilian();
    const bool fullBrazil = CGlobal::Instance() != nullptr && CGlobal::Instance()->Settings.LevelTwoFullBrazil;
    // The book works from its own copy of the flag, so a change in the view takes effect only once
    // it is copied.
    Book.Aggregate = Aggregate;
    // Duplicates are marked before the colouring, so that both sides are coloured with the hidden
    // rows already known.
    HideBookDuplicates();
    Book.ColourBidLevels(brazilian, fullBrazil);
    if (BidGrid.GetSafeHwnd() != nullptr)
        BidGrid.Invalidate();
    Book.ColourAskLevels(brazilian, fullBrazil);
    if (AskGrid.GetSafeHwnd() != nullptr)
        AskGrid.Invalidate();
    if (Frame != nullptr && Frame->DepthBar.GetSafeHwnd() != nullptr)
        Frame->DepthBar.Invalidate();
    // OnGridVScroll puts the ask grid's position on the bid grid, which fits only if both have the
    // same number of lines. With 50 bid and 57 ask lines, seven empty bid lines are added.
    if (ShowScroll) {
        while (Book.BidRows.GetCount() < Book.AskRows.GetCount())
            AddBidGridRow();
        while (Book.AskRows.GetCount() < Book.BidRows.GetCount())
            AddAskGridRow();
    }
}

void CLevelTwoView::RefreshBrokerNames()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    // This walks the grid lines, not the book, so only rows bound to a line get a new name. A line
    // without a row is skipped.
    for (CLevelTwoBook::LineList* lines : {&Book.AskRows, &Book.BidRows})
        for (POSITION pos = lines->GetHeadPosition(); pos != nullptr;)
            if (CBidAskRow* row = lines->GetNext(pos)->Row)
                row->BrokerName = global->LookupBrokerName(Frame->BaseSymbol, row->Participant);
    for (CGridCtrl* grid : {&BidGrid, &AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
}

// --------------------------------------------------------- level colours

void CLevelTwoView::ApplyTheme()
{
    // The window's own six level colours, first to sixth, are passed along with the ready-made
    // sets; ThemeColours makes the choice from Theme.
    const COLORREF custom[CLevelTwoTheme::Levels] = {FirstColor, SecondColor, ThirdColor,
                                                     FourthColor, FifthColor, SixthColor};
    const CLevelColours colours = ThemeColours(Theme, custom, TextColor, ThemeSets, FlipColors);
    // The level colours go to the book, which does the colouring; the highlight colours stay in
    // the view. Nothing is coloured here, the grids are only redrawn.
    std::copy(std::begin(colours.LevelBackColors), std::end(colours.LevelBackColors), Book.LevelBackColors);
    std::copy(std::begin(colours.LevelTextColors), std::end(colours.LevelTextColors), Book.LevelTextColors);
    EcnHiliteBack = colours.EcnHiliteBack;
    EcnHiliteText = colours.EcnHiliteText;
    for (CGridCtrl* grid : {&BidGrid, &AskGrid}) {
        grid->SetGridBkColor(GridBack);
        grid->SetGridLines(GridLines ? 3 : 0);
        grid->SetGridLineColor(GridColor);
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
    }
}

void CLevelTwoView::ColourBidLevels()
{
    Book.Aggregate = Aggregate;
    Book.ColourBidLevels(IsBrazilian(), CGlobal::Instance() != nullptr && CGlobal::Instance()->Settings.LevelTwoFullBrazil);
}

void CLevelTwoView::ColourAskLevels()
{
    Book.Aggregate = Aggregate;
    Book.ColourAskLevels(IsBrazilian(), CGlobal::Instance() != nullptr && CGlobal::Instance()->Settings.LevelTwoFullBrazil);
}

void CLevelTwoView::AggregateBidLevels()
{
    Book.AggregateBidLevels(IsBrazilian());
}

void CLevelTwoView::AggregateAskLevels()
{
    Book.AggregateAskLevels(IsBrazilian());
}

// ---------------------------------------------------------------- layout

void CLevelTwoView::PlaceGrids()
{
    if (BidGrid.GetSafeHwnd() == nullptr || AskGrid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect bid;
    BidGrid.GetWindowRect(&bid);
    ScreenToClient(&bid);
    const int w = client.Width();
    const int h = std::max(0, static_cast<int>(client.bottom - bid.top));
    // The ask grid is wider by about one scroll bar, so that both have nearly the same room for
    // columns. With a client width of 400 and a bar of 17, half is 8: the bid grid is 191 wide,
    // the ask grid starts at 193 and is 207 wide, ending at 400 with a gap of 2.
    const int half = ShowScroll ? GetSystemMetrics(SM_CXVSCROLL) / 2 : 0;
    BidGrid.MoveWindow(0, 0, std::max(0, w / 2 - half - 1), h);
    AskGrid.MoveWindow(w / 2 - half + 1, 0, std::max(0, w / 2 + half - 1), h);
    BidGrid.Invalidate();
    AskGrid.Invalidate();
    SizeColumns(false);
}

void CLevelTwoView::SizeGridColumns(CGridCtrl& grid, const int (&index)[ColumnKinds], const ColumnArray& records,
                                    const CLevelTwoBook::RowList& rows)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    // Each column is measured from the texts of the rows that can be seen, then the widths are
    // fitted to the grid. Records are read by column position, so they must be in the grid's
    // present order.
    CClientDC dc(&grid);
    // A font not yet created falls back to the grid's own font, and the cell font to whichever
    // grid font was chosen.
    CFont* gridFont = GridFont && GridFont->GetSafeHandle() != nullptr ? GridFont.get() : grid.GetFont();
    CFont* cellFont = CellFont && CellFont->GetSafeHandle() != nullptr ? CellFont.get() : gridFont;
    CFont* old = gridFont != nullptr ? dc.SelectObject(gridFont) : nullptr;
    const auto width = [&dc](const CString& text) { return static_cast<int>(dc.GetTextExtent(text).cx); };
    // Sample texts set the least widths, so an empty book still gets usable columns. The text must
    // be measured in the font that will draw it, hence the switches between the two fonts.
    int price = width(_T("123.45")), size = width(_T("1000")), time = width(ShowSeconds ? _T("12:34:56") : _T("12:34"));
    if (cellFont != nullptr)
        dc.SelectObject(cellFont);
    int maker = width(_T("ABCD")), broker = maker;

    // A height of at least 1 keeps the division below from dividing by zero.
    const int rowHeight = grid.GetRowCount() > 1 ? std::max(1, grid.GetRowHeight(1)) : 1;
    CRect client;
    grid.GetClientRect(&client);
    // With a client height of 200, a header of 24 and rows of 16, fit is 11. The loop runs while n
    // <= fit and so measures up to 12 rows, which covers one cut off at the bottom.
    const int fit = std::max(0, static_cast<int>(client.Height() - grid.GetRowHeight(0)) / rowHeight);
    int n = 0;
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr && n <= fit;) {
        const CBidAskRow* row = rows.GetNext(pos);
        // Hidden rows take no line on the screen, so they neither count towards fit nor widen a
        // column.
        if (CLevelTwoBook::IsHiddenRow(*row))
            continue;
        ++n;
        // An own order's maker cell shows a marker, not its name; its
        // price, size and time count like any row's.
        if (!row->OwnOrder) {
            if (cellFont != nullptr)
                dc.SelectObject(cellFont);
            maker = std::max(maker, width(row->Participant));
            broker = std::max(broker, width(row->BrokerName));
        }
        if (gridFont != nullptr)
            dc.SelectObject(gridFont);
        price = std::max(price, width(row->PriceText));
        size = std::max(size, width(row->SizeText));
        time = std::max(time, width(row->TimeText));
    }
    if (gridFont != nullptr)
        dc.SelectObject(gridFont);
    const int margin = 2 * width(_T("  "));
    // The first font goes back before the device context is released, so none of the window's
    // fonts is left selected in it.
    if (old != nullptr)
        dc.SelectObject(old);
    // Indexed by kind, not by column: the key has no width and the image column a fixed 9.
    const int widths[ColumnKinds] = {0, maker + margin, 9, price + margin, size + margin, time + margin,
                                     broker + margin};

    const int c = client.Width();
    int s = 0, last = 0;
    for (int i = 0; i < grid.GetColumnCount(); ++i) {
        const int kind = KindOfColumn(index, i);
        // Columns the user has hidden, those with a stored width below 1, stay as they are, and so
        // does the key column.
        if (kind < KindMaker || i >= records.GetSize() || records[i].Width < 1)
            continue;
        // The column that crosses the right edge still gets its full width and becomes last; those
        // after it get 0.
        if (s > c) {
            grid.SetColumnWidth(i, 0);
        } else {
            grid.SetColumnWidth(i, widths[kind]);
            s += widths[kind];
            last = i;
        }
        grid.ResetScrollBars();
    }
    // The last sized column takes up the difference. With c = 150 and widths 60, 9, 70 and 50, s
    // ends at 189 and the last column shrinks from 50 to 11; were s 120, it would grow by 30.
    if (s < c)
        grid.SetColumnWidth(last, grid.GetColumnWidth(last) + c - s);
    else if (s > c)
        grid.SetColumnWidth(last, std::max(0, grid.GetColumnWidth(last) + c - s));
    grid.ResetScrollBars();
}

void CLevelTwoView::SizeColumns(bool force)
{
    // Automatic sizing can be switched off; force sizes the columns all the same.
    if (AutosizeCols == 0 && !force)
        return;
    // The merged levels are measured when the window aggregates, otherwise the single rows, so the
    // widths suit the texts on show.
    SizeGridColumns(BidGrid, BidColumnIndex, BidColumns, Aggregate ? Book.BidLevels : Book.BidBook);
    SizeGridColumns(AskGrid, AskColumnIndex, AskColumns, Aggregate ? Book.AskLevels : Book.AskBook);
}

BOOL CLevelTwoView::OnEraseBkgnd(CDC* pDC)
{
    // The area around the grids is filled once after each OnSize; later erasing is left to the
    // base class. The flag starts as true, so before the first OnSize the base class erases too.
    if (BackgroundPainted)
        return CFormView::OnEraseBkgnd(pDC);
    for (CGridCtrl* grid : {&BidGrid, &AskGrid}) {
        if (grid->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        grid->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The grids are cut out of the clip region, so the fill below does not paint over them and
        // make them flicker.
        pDC->ExcludeClipRect(&rect);
    }
    CRect box;
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(&box, AroundGrids);
    BackgroundPainted = true;
    return TRUE;
}

void CLevelTwoView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    BackgroundPainted = false;
    // The form view's base class may bring up its own scroll bars while it handles the size, so
    // they are hidden after that call, not before.
    ShowScrollBar(SB_BOTH, FALSE);
}

LRESULT CLevelTwoView::OnGridVScroll(WPARAM wParam, LPARAM lParam)
{
    // Only the ask grid leads. The bid grid's own copies end here, so the message sent on below
    // cannot go round in a loop.
    if (wParam != IDC_L2_ASK_GRID || BidGrid.GetSafeHwnd() == nullptr)
        return 0;
    const int code = LOWORD(lParam);
    const int position = HIWORD(lParam);
    // The message posted below carries no position, so a thumb move has to set it on the bid grid
    // first. For line and page codes the code alone is enough.
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        BidGrid.SetScrollPos32(SB_VERT, position);
        BidGrid.Invalidate();
    }
    BidGrid.PostMessage(WM_VSCROLL, static_cast<WPARAM>(code), 0);
    return 0;
}
