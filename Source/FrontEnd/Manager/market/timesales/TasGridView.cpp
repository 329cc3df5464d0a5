// The view as a window: set-up, the grid and its 13 columns, the rows'
// grid rows with their cells, the header row, colours, font and layout.
#include "FrontEnd/Manager/market/timesales/TasGridView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/market/timesales/TasCells.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
// Holds no horizontal alignment. Each use ORs in its own, either DT_RIGHT for the default cell or
// the column's alignment for data cells.
constexpr UINT CellFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr COLORREF AroundGrid = RGB(45, 45, 45);
} // namespace

IMPLEMENT_DYNCREATE(CTasGridView, CFormView)

BEGIN_MESSAGE_MAP(CTasGridView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_NOTIFY(NM_RCLICK, tasids::GridId, &CTasGridView::OnGridRightClick)
    ON_NOTIFY(LVN_DELETEITEM, tasids::GridId, &CTasGridView::OnGridDeleteItem)
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CTasGridView::OnColumnMoved)
    ON_COMMAND(tasids::SettingsCommand, &CTasGridView::OnSettingsCommand)
    ON_COMMAND(tasids::SaveDefaultCommand, &CTasGridView::OnSaveAsDefaultCommand)
    ON_COMMAND(tasids::SymbolListCommand, &CTasGridView::OnSymbolListCommand)
    ON_UPDATE_COMMAND_UI(tasids::SymbolListCommand, &CTasGridView::OnUpdateSymbolList)
    ON_COMMAND(tasids::FocusWindowCommand, &CTasGridView::OnSwitchToFocusWindow)
    ON_COMMAND(tasids::SetLinkCommand, &CTasGridView::OnSetLinkSymbolCommand)
    ON_UPDATE_COMMAND_UI(tasids::SetLinkCommand, &CTasGridView::OnUpdateSetLinkSymbol)
    ON_COMMAND(tasids::CopyAllCommand, &CTasGridView::OnCopyAllCommand)
    ON_UPDATE_COMMAND_UI(tasids::CopyAllCommand, &CTasGridView::OnUpdateAlways)
END_MESSAGE_MAP()

CTasGridView::CTasGridView() : CFormView(tasids::FormId), Intake(Settings, CGlobal::Instance())
{
    // -1 marks a column id that has no grid column. BuildColumns relies on this to spot
    // duplicates, and GridColumnOf hands it to callers.
    std::fill(std::begin(m_columnOf), std::end(m_columnOf), -1);
}

CTasGridView::~CTasGridView()
{
    // The grid's own rows went with its window; what is left is freed here.
    Intake.DeleteAllRows();
}

// Binds the Grid member to the dialog's grid control. The base class's initial update triggers
// this exchange, so Grid has no window before then.
void CTasGridView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, tasids::GridId, Grid);
}

void CTasGridView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    // Copy All stays enabled even with no data rows; CopyAllText then gives an empty string.
    pCmdUI->Enable(TRUE);
}

// The order of steps matters. The base call comes first because it attaches the grid's window.
// Frame must be set before the settings are read, since it names their file. Colours come from the
// loaded settings, CreateRows makes one cell for each column already in the grid, and
// UpdateHeaderRow measures row 1, which exists only once the rows do.
void CTasGridView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // Stays null when the parent is some other kind of frame, so later uses of Frame test it
    // first.
    Frame = dynamic_cast<CTasFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->View = this;
    // An initial update can run more than once for a view, while a drop target may be registered
    // only once.
    if (m_dropTarget.GetRegisteredWindow() == nullptr)
        m_dropTarget.Register(this);
    if (Frame != nullptr) {
        bool hidden = false;
        if (!Frame->ShowStatus && Frame->StatusBar.GetSafeHwnd() != nullptr) {
            Frame->ShowControlBar(&Frame->StatusBar, FALSE, FALSE);
            hidden = true;
        }
        // A missing "ShowSymbol" key reads as 1 and leaves the bar shown; only a stored 0 hides
        // it.
        if (GetPrivateProfileInt(Frame->SectionName, _T("ShowSymbol"), 1, SectionFile()) == 0
            && Frame->SymbolBar.GetSafeHwnd() != nullptr) {
            Frame->ShowControlBar(&Frame->SymbolBar, FALSE, FALSE);
            hidden = true;
        }
        // One layout pass serves both bars, and none is spent when neither was hidden.
        if (hidden)
            Frame->RecalcLayout();
    }
    InitGrid();
    LoadSettings();
    ApplyColors();
    CreateRows();
    UpdateHeaderRow();
    ResizeGrid();
}

CString CTasGridView::SectionFile() const
{
    return Frame != nullptr ? Frame->SectionFile() : CString();
}

// ------------------------------------------------------------- the grid

void CTasGridView::InitGrid()
{
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    Grid.SetClientEdge(FALSE);
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE))
        cell->SetFormat(DT_RIGHT | CellFormat);
    Grid.EnableSelection(FALSE);
    Grid.SetEditable(FALSE);
    Grid.SetHeightMulti(1.1);
    Grid.EnableTitleTips(FALSE);
    Grid.SetHeaderSort(FALSE);
    Grid.EnableDragAndDrop(FALSE);
    Grid.SetTrackFocusCell(FALSE);
    Grid.SetFrameFocusCell(FALSE);
}

// Rebuilds the grid from nothing, leaving the header as its only row, so the caller has to create
// the data rows again. Entries become columns in their given order. Ids out of range and repeats
// are skipped: ids 2, 0, 2 give two columns, with m_columnOf[2] = 0 and m_columnOf[0] = 1.
void CTasGridView::BuildColumns(const std::vector<CQelColumn>& entries)
{
    Grid.DeleteAllItems();
    Grid.SetRowCount(1);
    Grid.SetFixedRowCount(1);
    if (Grid.GetRowCount() > 0)
        Grid.SetRowHeight(0, static_cast<int>(1.44 * Grid.GetRowHeight(0)));
    std::fill(std::begin(m_columnOf), std::end(m_columnOf), -1);
    for (const CQelColumn& entry : entries) {
        if (entry.Id < 0 || entry.Id >= tas::ColumnCount || m_columnOf[entry.Id] >= 0)
            continue;
        const int col = Grid.InsertColumn(tas::ColumnHeader(entry.Id),
                                          tas::ColumnAlignment(entry.Id) | DT_VCENTER | DT_SINGLELINE);
        if (col < 0)
            continue;
        m_columnOf[entry.Id] = col;
        // A negative width means none is stored, and the column keeps the grid's default. Zero is
        // a real value and hides the column.
        if (entry.Width >= 0)
            Grid.SetColumnWidth(col, entry.Width);
    }
}

// The reverse of m_columnOf, found by a linear search. Gives -1 for a negative position or one
// that no id maps to.
int CTasGridView::GetColumnId(int gridColumn) const
{
    if (gridColumn < 0)
        return -1;
    for (int id = 0; id < tas::ColumnCount; ++id)
        if (m_columnOf[id] == gridColumn)
            return id;
    return -1;
}

// The result has tas::ColumnCount entries whatever the grid holds, indexed by grid position.
// Positions past the last grid column are filled with id -1 and width -1.
std::vector<CQelColumn> CTasGridView::GetColumns() const
{
    std::vector<CQelColumn> columns(tas::ColumnCount);
    for (int i = 0; i < tas::ColumnCount; ++i) {
        if (i < Grid.GetColumnCount())
            columns[static_cast<std::size_t>(i)].Set(GetColumnId(i), Grid.GetColumnWidth(i));
        else
            columns[static_cast<std::size_t>(i)].Set(-1, -1);
    }
    return columns;
}

// Moves no grid column. Each existing column is given the id, format, width and header text of the
// entry at its position, and each data cell gets the new ColumnId. Rows and their data row
// pointers stay as they are, so a reorder needs no CreateRows.
void CTasGridView::ApplyColumnOrder(const std::vector<CQelColumn>& entries)
{
    std::fill(std::begin(m_columnOf), std::end(m_columnOf), -1);
    for (int i = 0; i < static_cast<int>(entries.size()) && i < Grid.GetColumnCount(); ++i) {
        const CQelColumn& entry = entries[static_cast<std::size_t>(i)];
        const UINT format = tas::ColumnAlignment(entry.Id) | DT_VCENTER | DT_SINGLELINE;
        for (int row = 0; row < Grid.GetRowCount(); ++row) {
            // The header row goes without the ellipsis and no-prefix flags that data cells carry.
            Grid.SetItemFormat(row, i, row == 0 ? format : format | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (row > 0)
                if (auto* cell = dynamic_cast<CTasCell*>(Grid.GetCell(row, i)))
                    cell->ColumnId = entry.Id;
        }
        if (entry.Width >= 0)
            Grid.SetColumnWidth(i, entry.Width);
        if (entry.Id >= 0 && entry.Id < tas::ColumnCount) {
            Grid.SetItemText(0, i, tas::ColumnHeader(entry.Id));
            m_columnOf[entry.Id] = i;
        }
    }
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

// The low word of lParam is the old position and the high word the new one: 0x00020005 moves
// column 5 to position 2. The columns are read before ApplyColumnOrder, which clears the map that
// GetColumns depends on.
LRESULT CTasGridView::OnColumnMoved(WPARAM, LPARAM lParam)
{
    const int from = static_cast<int>(lParam & 0xFFFF);
    const int to = static_cast<int>((lParam >> 16) & 0xFFFF);
    std::vector<CQelColumn> columns = GetColumns();
    tas::MoveColumn(columns, from, to);
    ApplyColumnOrder(columns);
    return 0;
}

// A hidden header is a row of height 0, not a removed one, so data rows start at grid row 1 either
// way. A shown header is 1.44 times row 1, cut to whole pixels: 20 gives 28. With no data row to
// measure, a shown header keeps its height.
void CTasGridView::UpdateHeaderRow()
{
    if (Grid.GetRowCount() == 0)
        return;
    if (Settings.ShowHeader && Grid.GetRowCount() > 1)
        Grid.SetRowHeight(0, static_cast<int>(1.44 * Grid.GetRowHeight(1)));
    else if (!Settings.ShowHeader)
        Grid.SetRowHeight(0, 0);
    Grid.ResetScrollBars();
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

void CTasGridView::ApplyColors()
{
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetBackClr(Settings.Colour(tas::Background));
        cell->SetTextClr(Settings.Colour(tas::Text));
    }
    // Covers the default cells of the fixed row, with and without a fixed column. Their colours
    // are constant and do not follow the settings.
    for (BOOL col : {FALSE, TRUE})
        if (CGridCellBase* cell = Grid.GetDefaultCell(TRUE, col)) {
            cell->SetBackClr(RGB(24, 24, 24));
            cell->SetTextClr(RGB(230, 230, 230));
        }
    Grid.SetBkColor(Settings.Colour(tas::Background));
    Grid.SetGridLines(Settings.GridLines ? 3 : 0);
    Grid.SetGridLineColor(Settings.Colour(tas::GridLine));
    Grid.SetShowScrollBars(Settings.ShowScroll ? TRUE : FALSE);
    Grid.ResetScrollBars();
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

// Sets the font on the default cells and fits the row heights to it. Without a usable Font the
// grid keeps what it has. A text height of 16 with the multiplier 1.1 from InitGrid gives rows of
// 17 and a header of 24, each cut to whole pixels.
void CTasGridView::ApplyFont()
{
    if (Font == nullptr || Font->GetSafeHandle() == nullptr)
        return;
    LOGFONT logFont{};
    Font->GetLogFont(&logFont);
    for (BOOL fixed : {FALSE, TRUE})
        if (CGridCellBase* cell = Grid.GetDefaultCell(fixed, FALSE))
            cell->SetFont(&logFont);
    Grid.SetRedraw(FALSE);
    int height = 0;
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE)) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(Font.get());
        height = static_cast<int>(dc.GetTextExtent(_T("Xg")).cy * Grid.GetHeightMulti());
        // The old font goes back before the device context is released, as GDI requires of
        // selected objects.
        dc.SelectObject(old);
        (void)cell;
    }
    if (height > 0) {
        if (Grid.GetRowCount() > 0)
            Grid.SetRowHeight(0, static_cast<int>(1.44 * height));
        // Rows of height 0 are hidden and must stay so; rows already at the new height are left
        // alone.
        for (int row = 1; row < Grid.GetRowCount(); ++row)
            if (Grid.GetRowHeight(row) > 0 && Grid.GetRowHeight(row) != height)
                Grid.SetRowHeight(row, height, false);
    }
    Grid.SetRedraw(TRUE, TRUE);
    // The resize above gave the header a height again, so a header turned off is collapsed once
    // more.
    if (!Settings.ShowHeader && Grid.GetRowCount() > 0)
        Grid.SetRowHeight(0, 0);
}

void CTasGridView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Lets the next erase paint the band around the grid for the new size.
    BackgroundPainted = false;
    // Turns off the form view's own scroll bars; scrolling belongs to the grid.
    ShowScrollBar(SB_BOTH, FALSE);
    ResizeGrid();
}

void CTasGridView::ResizeGrid()
{
    // Size messages can arrive while the view is being created, before the grid is attached.
    if (Grid.GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    Grid.MoveWindow(&client);
}

// Paints only the area outside the grid, which avoids flicker beneath it. This happens once after
// each size change; other erases go to the base class.
BOOL CTasGridView::OnEraseBkgnd(CDC* pDC)
{
    if (BackgroundPainted || pDC == nullptr || Grid.GetSafeHwnd() == nullptr)
        return CFormView::OnEraseBkgnd(pDC);
    CRect clip, grid;
    pDC->GetClipBox(&clip);
    Grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    // The band the grid leaves free, below and to its right.
    if (clip.bottom > grid.bottom)
        pDC->FillSolidRect(CRect(clip.left, grid.bottom, clip.right, clip.bottom), AroundGrid);
    // Stops at the grid's bottom edge because the lower band already covers the corner.
    if (clip.right > grid.right)
        pDC->FillSolidRect(CRect(grid.right, clip.top, clip.right, grid.bottom), AroundGrid);
    BackgroundPainted = true;
    return TRUE;
}

// ------------------------------------------------------------- the rows

void CTasGridView::CreateRows()
{
    Grid.SetRedraw(FALSE);
    // The grid's rows and their data rows go first (the delete notification
    // frees the data rows).
    if (Grid.GetRowCount() > 1)
        Grid.DeleteNonFixedRows();
    // Must follow the grid's deletion. OnGridDeleteItem reads the data row pointers from the
    // cells, and these would dangle if the intake freed its rows first. This call clears whatever
    // had no grid row.
    Intake.DeleteAllRows();
    Intake.CreateRows();
    // The intake made the data rows; each gets its grid row.
    const std::vector<CTasDataRow*> rows = Intake.DataRows();
    // Grid rows are appended in the intake's order, so data row 0 lands in grid row 1.
    // DataRowOfGridRow depends on this match.
    for (CTasDataRow* dataRow : rows) {
        const int row = Grid.InsertRow(_T(""), -1, false, false);
        if (row < 0)
            continue;
        for (int col = 0; col < Grid.GetColumnCount(); ++col) {
            const int id = GetColumnId(col);
            if (!Grid.GetVirtualMode())
                Grid.SetItemFormat(row, col, tas::ColumnAlignment(id) | CellFormat);
            // The type is set before the fields, because only a CTasCell has them and the cast
            // below fails on another cell class.
            Grid.SetCellType(row, col, RUNTIME_CLASS(CTasCell));
            if (auto* cell = dynamic_cast<CTasCell*>(Grid.GetCell(row, col))) {
                cell->SetGrid(&Grid);
                cell->View = this;
                cell->DataRow = dataRow;
                cell->ColumnId = id;
            }
        }
    }
    Grid.SetRedraw(TRUE, TRUE);
}

// The position counts data rows, so the grid row is one further down. With 150 data rows the grid
// has 151: position 0 inserts at row 1, position 149 at row 150, and position 150 passes -1 to
// append.
void CTasGridView::AddGridRow(CTasRow* row, int position, bool owns)
{
    CTasDataRow* dataRow = Intake.AddDataRow(row, position, owns);
    const int at = Grid.InsertRow(_T(""), position < Grid.GetRowCount() - 1 ? position + 1 : -1);
    if (at < 0)
        return;
    for (int col = 0; col < Grid.GetColumnCount(); ++col) {
        const int id = GetColumnId(col);
        if (!Grid.GetVirtualMode())
            Grid.SetItemFormat(at, col, tas::ColumnAlignment(id) | CellFormat);
        Grid.SetCellType(at, col, RUNTIME_CLASS(CTasCell));
        if (auto* cell = dynamic_cast<CTasCell*>(Grid.GetCell(at, col))) {
            cell->SetGrid(&Grid);
            cell->View = this;
            cell->DataRow = dataRow;
            cell->ColumnId = id;
        }
    }
}

// Finds the row by index alone, so intake and grid must keep the same order. Row 0 is the header
// and gives null, as does a row past the last data row.
CTasDataRow* CTasGridView::DataRowOfGridRow(int gridRow) const
{
    const std::vector<CTasDataRow*>& rows = Intake.DataRows();
    if (gridRow < 1 || gridRow > static_cast<int>(rows.size()))
        return nullptr;
    return rows[static_cast<std::size_t>(gridRow - 1)];
}

// Frees the data row behind a grid row that is being deleted. All cells of the row share one
// pointer, so the first is remembered and every cell is cleared before the single delete. A
// repeated notice for the same row finds only nulls and frees nothing.
void CTasGridView::OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    if (notify == nullptr || notify->row < 1)
        return;
    CTasDataRow* dataRow = nullptr;
    for (int col = 0; col < Grid.GetColumnCount(); ++col)
        if (auto* cell = dynamic_cast<CTasCell*>(Grid.GetCell(notify->row, col))) {
            if (dataRow == nullptr)
                dataRow = cell->DataRow;
            cell->DataRow = nullptr;
        }
    if (dataRow != nullptr)
        Intake.DeleteDataRow(dataRow);
}

// Any cell of the row leads to the same data row, so the first CTasCell is enough, and the id may
// name a column the grid doesn't show. Empty when the row has no such cell or its data row is
// gone.
CString CTasGridView::GetCellText(int gridRow, int id) const
{
    for (int col = 0; col < Grid.GetColumnCount(); ++col)
        if (const auto* cell = dynamic_cast<const CTasCell*>(Grid.GetCell(gridRow, col)))
            return cell->DataRow != nullptr ? CString(GetRowColumnText(cell->DataRow, id)) : CString();
    return CString();
}

// Follows the grid's current column order and leaves out columns of zero width. Line breaks go
// between rows, not after the last: two rows of two columns give "a\tb\r\nc\td".
CString CTasGridView::CopyAllText() const
{
    CString text;
    for (int row = 1; row < Grid.GetRowCount(); ++row) {
        if (row > 1)
            text += _T("\r\n");
        for (int col = 0; col < tas::ColumnCount && col < Grid.GetColumnCount(); ++col) {
            if (Grid.GetColumnWidth(col) <= 0)
                continue;
            if (col > 0)
                text += _T('\t');
            text += GetCellText(row, GetColumnId(col));
        }
    }
    return text;
}

void CTasGridView::ScrollToNewest()
{
    if (Grid.GetSafeHwnd() == nullptr || Grid.GetRowCount() < 2)
        return;
    // With 151 grid rows the newest print is in row 150 when new rows go to the bottom; otherwise
    // the grid is taken back to its top.
    Grid.EnsureVisible(Settings.NewestAtBottom ? Grid.GetRowCount() - 1 : 0, 0);
}
