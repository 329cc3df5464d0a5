// The scanner view as a window: the grid, its 150 rows and their cells, the
// display pass, the header row, colours and layout.
#include "FrontEnd/Manager/market/scanner/ScannerView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
// Holds no horizontal alignment, which Alignment adds for each column. DT_NOPREFIX makes an "&" in
// a text show as itself instead of underlining the next letter.
constexpr UINT CellFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr COLORREF AroundGrid = RGB(45, 45, 45);
constexpr int GridLinesNone = 0, GridLinesHorizontal = 1;
constexpr COLORREF FixedBack = RGB(24, 24, 24), FixedText = RGB(230, 230, 230);

UINT Alignment(int id) { return id == scanner::ValueColumn ? DT_RIGHT : DT_LEFT; }

// Handed to Rows in the view's constructor as its price formatter. Without a global object the
// price gets two decimals, so 12.5 becomes "12.50".
CString PriceText(double price)
{
    const CGlobal* global = CGlobal::Instance();
    CString text;
    if (global != nullptr)
        return global->FormatPrice(price);
    text.Format(_T("%.2f"), price);
    return text;
}
} // namespace

CString ScannerColumnTitle(int id)
{
    switch (id) {
    case scanner::TimeColumn: return LoadResString(2679);
    case scanner::SymbolColumn: return LoadResString(2619);
    case scanner::ValueColumn: return LoadResString(5012);
    case scanner::TriggerColumn: return _T("Trigger");
    default: return CString();
    }
}

// ------------------------------------------------------------ CScannerCell

IMPLEMENT_DYNCREATE(CScannerCell, CGridCell)

BOOL CScannerCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    // A cell whose grid row is bound to nothing drops its text, so the text of an earlier binding
    // does not linger in it.
    if (DataRow == nullptr || DataRow->Row == nullptr || View == nullptr) {
        SetText(_T(""));
        return FALSE;
    }
    const CScannerRow& row = *DataRow->Row;
    // The text is fetched at paint time by ColumnId, not by nCol. Binding another row or changing
    // ColumnId therefore needs only a repaint, with no text copied into the grid.
    SetText(row.Text(ColumnId));
    const CScannerSettings& s = View->Settings;
    COLORREF back = s.Colours[CScannerSettings::Back], text = s.Colours[CScannerSettings::Text], kind = 0;
    // The kind's colour replaces either the text or the background, and the other keeps the
    // general colour. A kind without a colour leaves both general.
    if (s.KindColour(row.Kind, kind)) {
        if (s.ColorText)
            text = kind;
        else
            back = kind;
    }
    // The base class paints with the cell's own colours, so they are swapped for this one call and
    // put back. Otherwise the colour of one kind would stay in the cell after it is bound to
    // another row.
    const COLORREF keptBack = GetBackClr(), keptText = GetTextClr();
    SetBackClr(back);
    SetTextClr(text);
    const BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    SetBackClr(keptBack);
    SetTextClr(keptText);
    return drawn;
}

// ------------------------------------------------------------ CScannerView

IMPLEMENT_DYNCREATE(CScannerView, CFormView)

BEGIN_MESSAGE_MAP(CScannerView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CScannerView::OnColumnMoved)
    ON_COMMAND(scannerids::SymbolListCommand, &CScannerView::OnSymbolListCommand)
    ON_UPDATE_COMMAND_UI(scannerids::SymbolListCommand, &CScannerView::OnUpdateSymbolList)
    ON_COMMAND(scannerids::SettingsCommand, &CScannerView::OnSettingsCommand)
    ON_NOTIFY(NM_RCLICK, CScannerView::GridId, &CScannerView::OnGridRightClick)
    ON_NOTIFY(NM_DBLCLK, CScannerView::GridId, &CScannerView::OnGridDoubleClick)
    ON_COMMAND(scannerids::SetLinkCommand, &CScannerView::OnSetLinkSymbol)
    ON_UPDATE_COMMAND_UI(scannerids::SetLinkCommand, &CScannerView::OnUpdateSetLinkSymbol)
    ON_COMMAND(scannerids::CopyAllCommand, &CScannerView::OnCopyAll)
    ON_UPDATE_COMMAND_UI(scannerids::CopyAllCommand, &CScannerView::OnUpdateCopyAll)
END_MESSAGE_MAP()

CScannerView::CScannerView() : CFormView(FormId), Rows(PriceText) {}

CScannerView::~CScannerView() = default;

void CScannerView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, GridId, Grid);
}

void CScannerView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // Null when the parent is some other kind of frame, so users of Frame have to allow for that.
    Frame = dynamic_cast<CScannerFrame*>(GetParentFrame());
    if (Frame != nullptr) {
        Frame->View = this;
        Frame->HideStatusBarWhenOff();
    }
    InitGrid();
    // The order matters: the colours come from the settings, CreateRows sets up cells for the
    // columns that exist by then, and ApplyHeaderRow derives the header's height from the first
    // data row.
    LoadSettings();
    ApplyGridColors();
    CreateRows();
    ApplyHeaderRow();
    ResizeGrid();
}

void CScannerView::InitGrid()
{
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    Grid.ClearSelectionAndMark();
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE))
        cell->SetFormat(DT_RIGHT | CellFormat);
    Grid.SetEditable(FALSE);
    Grid.EnableSelection(FALSE);
    Grid.SetFixedColumnSelection(FALSE);
    Grid.SetHandleTabKey(FALSE);
    Grid.EnableHiddenColUnhide(FALSE);
    Grid.EnableHiddenRowUnhide(FALSE);
    Grid.EnableColumnHide(FALSE);
    Grid.EnableRowHide(FALSE);
    Grid.SetFrameFocusCell(FALSE);
    Grid.EnableQelDragAndDrop(TRUE);
    // A dropped column is reported through WM_GRID_COLUMNMOVED, and OnColumnMoved then brings
    // m_ids and the cells into line.
    Grid.SetColumnDrag(TRUE);
}

void CScannerView::BuildColumns()
{
    // This removes the data rows as well and leaves only the header, so CreateRows has to run
    // again before any row can be shown.
    Grid.DeleteAllItems();
    Grid.SetRowCount(1);
    Grid.SetFixedRowCount(1);
    // The product is cut to whole pixels: a height of 20 gives 28.8 and so 28.
    if (Grid.GetRowCount() > 0)
        Grid.SetRowHeight(0, static_cast<int>(1.44 * Grid.GetRowHeight(0)));
    m_ids.clear();
    for (const CScannerSettings::Column& entry : Settings.Columns) {
        // An id outside 0 to 3, or one already shown, gives no column.
        if (entry.Id < 0 || entry.Id >= scanner::ColumnCount
            || std::find(m_ids.begin(), m_ids.end(), entry.Id) != m_ids.end())
            continue;
        const int col = Grid.InsertColumn(ScannerColumnTitle(entry.Id), Alignment(entry.Id) | DT_VCENTER | DT_SINGLELINE);
        if (col < 0)
            continue;
        // Recorded only after the insertion succeeded, so that m_ids keeps one entry for each grid
        // column, in the same order.
        m_ids.push_back(entry.Id);
        // A negative width means none is stored, and the column keeps the width the grid gave it.
        // Zero is applied and hides the column.
        if (entry.Width >= 0)
            Grid.SetColumnWidth(col, entry.Width);
    }
}

int CScannerView::GetColumnIdAt(int position) const
{
    return position >= 0 && position < static_cast<int>(m_ids.size()) ? m_ids[static_cast<std::size_t>(position)] : -1;
}

void CScannerView::CreateRows()
{
    Grid.SetRedraw(FALSE);
    // The cells hold plain pointers to the entries of m_dataRows, so the grid rows go first and
    // the entries are freed after them.
    if (Grid.GetRowCount() > 1)
        Grid.DeleteNonFixedRows();
    m_dataRows.clear();
    Rows.CreateRows();
    for (int i = 0; i < scanner::GridRows; ++i) {
        auto dataRow = std::make_unique<CScannerDataRow>();
        const int row = Grid.InsertRow(_T(""), -1, false, false);
        // A row that could not be inserted gets no binding, which keeps binding n at grid row n +
        // 1 as RowAt expects.
        if (row < 0)
            continue;
        for (int col = 0; col < Grid.GetColumnCount(); ++col) {
            const int id = GetColumnIdAt(col);
            if (!Grid.GetVirtualMode())
                Grid.SetItemFormat(row, col, Alignment(id) | CellFormat);
            Grid.SetCellType(row, col, RUNTIME_CLASS(CScannerCell));
            // SetCellType has just put a new cell here, which still lacks its links. The pointer
            // to dataRow stays good after the move into m_dataRows, since moving a unique_ptr does
            // not move the object it owns.
            if (auto* cell = dynamic_cast<CScannerCell*>(Grid.GetCell(row, col))) {
                cell->SetGrid(&Grid);
                cell->View = this;
                cell->DataRow = dataRow.get();
                cell->ColumnId = id;
            }
        }
        m_dataRows.push_back(std::move(dataRow));
    }
    Grid.SetRedraw(TRUE, TRUE);
}

const CScannerRow* CScannerView::RowAt(int gridRow) const
{
    // Grid row 0 is the header, so grid row 1 reads binding 0 and, with all 150 rows present, grid
    // row 150 reads binding 149. The result is also null for a row that is bound to nothing.
    if (gridRow < 1 || gridRow > static_cast<int>(m_dataRows.size()))
        return nullptr;
    return m_dataRows[static_cast<std::size_t>(gridRow - 1)]->Row;
}

CString CScannerView::GetCellText(int gridRow, int columnId) const
{
    const CScannerRow* row = RowAt(gridRow);
    return row != nullptr ? row->Text(columnId) : CString();
}

void CScannerView::ResetRows()
{
    Rows.ResetRows();
    // Binds the grid rows anew at once, so that they do not go on showing what they were bound to
    // before the reset.
    RefreshRows();
}

void CScannerView::OnScannerMsg(const CScannerMsg& msg)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Code 127 passes without an access check; a hit of any other exchange is dropped unless the
    // station has access to it.
    if (msg.ByteCode != 127 && !global->StationCfg.GetExchangeAccess(msg.ByteCode))
        return;
    // No display pass is made here. The grid rows are bound anew at the next RefreshRows, which
    // spares a full pass and repaint for each pushed hit.
    Rows.AddPushed(msg);
    if (global->CmdLine.QcsStress) {
        LinkSymbol = CString(msg.Sym);
        SetLinkSymbol();
    }
}

void CScannerView::AddReplyRows(const CScannerRplyMsg& reply)
{
    // Unlike in OnScannerMsg, a missing global object does not stop the work: the items are still
    // added, but only those with code 127 count as permitted.
    CGlobal* global = CGlobal::Instance();
    for (CScannerItem* item = reply.GetFirstScannerItem(); item != nullptr; item = reply.GetNextScannerItem()) {
        // A hit of an exchange the station may not see keeps its rows, without
        // their prices.
        const bool permitted = item->ByteCode == 127
                               || (global != nullptr && global->StationCfg.GetExchangeAccess(item->ByteCode));
        Rows.AddReplied(*item, permitted);
    }
    // One pass after the loop serves the whole reply, however many items it holds.
    RefreshRows();
    // Goes back to the top, where the newest rows stand. The counts are checked first because
    // there may be no data row or no column to scroll to.
    if (Grid.GetSafeHwnd() != nullptr && Grid.GetRowCount() > 1 && Grid.GetColumnCount() > 0)
        Grid.EnsureVisible(0, 0);
}

void CScannerView::RefreshRows()
{
    // Set before each pass because Settings can be replaced as a whole; the filter must look at
    // this view's own set and not at an address that came with the new values.
    Settings.Filter.Symbols = &Symbols;
    const std::vector<const CScannerRow*> shown = Rows.Pass(Settings.Filter);
    // With 40 rows passing, grid rows 1 to 40 are bound and 41 to 150 become blank. Rows beyond
    // the last grid row are not shown.
    for (std::size_t i = 0; i < m_dataRows.size(); ++i)
        m_dataRows[i]->Row = i < shown.size() ? shown[i] : nullptr;
    if (Grid.GetSafeHwnd() != nullptr) {
        Grid.Refresh();
        Grid.UpdateWindow();
    }
}

void CScannerView::ReformatRows()
{
    // The bindings stay as they are: neither the filter nor the order is touched, and the cells
    // fetch their texts again when the grid repaints.
    Rows.Reformat();
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

void CScannerView::ApplyHeaderRow()
{
    if (Grid.GetRowCount() == 0)
        return;
    // The height is derived from a data row and not from the header itself. Repeated calls
    // therefore do not multiply it again, and a header hidden at height 0 gets its full height
    // back.
    if (Settings.ShowHeader && Grid.GetRowCount() > 1)
        Grid.SetRowHeight(0, static_cast<int>(1.44 * Grid.GetRowHeight(1)));
    else if (!Settings.ShowHeader)
        Grid.SetRowHeight(0, 0);
    Grid.ResetScrollBars();
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

void CScannerView::ApplyGridColors()
{
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetBackClr(Settings.Colours[CScannerSettings::Back]);
        cell->SetTextClr(Settings.Colours[CScannerSettings::Text]);
    }
    // The pairs stand for the fixed row, the fixed column and the corner where both meet. Their
    // colours are constants and do not follow the settings.
    for (auto [row, col] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridCellBase* cell = Grid.GetDefaultCell(row, col)) {
            cell->SetBackClr(FixedBack);
            cell->SetTextClr(FixedText);
        }
    Grid.SetBkColor(Settings.Colours[CScannerSettings::Back]);
    Grid.SetGridLines(Settings.GridLines ? GridLinesHorizontal : GridLinesNone);
    Grid.SetGridLineColor(Settings.Colours[CScannerSettings::GridLine]);
    Grid.SetShowScrollBars(Settings.ShowScroll ? TRUE : FALSE);
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

void CScannerView::ResizeGrid()
{
    // A size message can arrive while the form is being created, before DoDataExchange has
    // attached the grid.
    if (Grid.GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    Grid.MoveWindow(&client);
}

void CScannerView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // The grid fills the client area and scrolls by itself, so the form's own scroll bars stay
    // hidden.
    ShowScrollBar(SB_BOTH, FALSE);
    // A new size can uncover other areas around the grid, so the next erase has to fill them
    // again.
    m_backgroundPainted = false;
    ResizeGrid();
}

BOOL CScannerView::OnEraseBkgnd(CDC* pDC)
{
    // The areas around the grid are filled at the first erase after a size change; later erases go
    // to the base class.
    if (m_backgroundPainted || pDC == nullptr || Grid.GetSafeHwnd() == nullptr)
        return CFormView::OnEraseBkgnd(pDC);
    CRect client, grid;
    GetClientRect(&client);
    Grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    // The lower strip takes the full width and the right one ends at the grid's bottom, so they do
    // not overlap. With a client of 300 by 200 and a grid of 280 by 180, they are 300 by 20 and 20
    // by 180.
    if (client.bottom > grid.bottom)
        pDC->FillSolidRect(CRect(client.left, grid.bottom, client.right, client.bottom), AroundGrid);
    if (client.right > grid.right)
        pDC->FillSolidRect(CRect(grid.right, client.top, client.right, grid.bottom), AroundGrid);
    m_backgroundPainted = true;
    return TRUE;
}

LRESULT CScannerView::OnColumnMoved(WPARAM, LPARAM lParam)
{
    // The target is a gap between columns, counted before the moved column is taken out. It may
    // therefore equal ColumnCount, behind the last column, while the source may not.
    const int from = LOWORD(lParam), to = HIWORD(lParam);
    std::vector<CScannerSettings::Column> order;
    // Ids and widths are copied before anything changes, since the loop below overwrites both.
    // Missing positions are filled with -1, so the vector has ColumnCount entries in any case.
    for (int j = 0; j < scanner::ColumnCount; ++j)
        order.push_back({GetColumnIdAt(j), j < Grid.GetColumnCount() ? Grid.GetColumnWidth(j) : -1});
    if (from < 0 || from >= scanner::ColumnCount || to < 0 || to > scanner::ColumnCount)
        return 0;
    const CScannerSettings::Column moved = order[static_cast<std::size_t>(from)];
    order.erase(order.begin() + from);
    // Taking the column out shifts the later gaps down by one. Moving 0 to gap 3 in 0, 1, 2, 3
    // leaves 1, 2, 3 and inserts at 2, giving 1, 2, 0, 3; moving 3 to gap 1 inserts at 1 and gives
    // 0, 3, 1, 2.
    order.insert(order.begin() + (to <= from ? to : to - 1), moved);
    // The grid's columns stay where they are; ids, widths, formats and titles are dealt out to
    // them anew. The cells thus keep their row bindings.
    for (int j = 0; j < scanner::ColumnCount && j < Grid.GetColumnCount(); ++j) {
        const CScannerSettings::Column& entry = order[static_cast<std::size_t>(j)];
        if (j < static_cast<int>(m_ids.size()))
            m_ids[static_cast<std::size_t>(j)] = entry.Id;
        for (int k = 0; k < Grid.GetRowCount(); ++k) {
            if (!Grid.GetVirtualMode())
                Grid.SetItemFormat(k, j, Alignment(entry.Id) | CellFormat);
            if (k == 0) {
                if (entry.Width >= 0)
                    Grid.SetColumnWidth(j, entry.Width);
                Grid.SetItemText(0, j, ScannerColumnTitle(entry.Id));
            } else if (auto* cell = dynamic_cast<CScannerCell*>(Grid.GetCell(k, j))) {
                cell->ColumnId = entry.Id;
            }
        }
    }
    Grid.Invalidate();
    return 0;
}

// ------------------------------------------------------------ the symbol set

std::vector<CString> CScannerView::ListedSymbols() const { return {Symbols.begin(), Symbols.end()}; }

void CScannerView::TakeListedSymbols(const std::vector<CString>& symbols)
{
    // The new list replaces the old set entirely. Duplicates collapse, and ListedSymbols returns
    // the symbols sorted and not in the order given here.
    Symbols.clear();
    for (const CString& symbol : symbols)
        Symbols.insert(symbol);
    RefreshRows();
}

void CScannerView::OnSymbolListCommand()
{
    CGlobal* global = CGlobal::Instance();
    // The same condition as in OnUpdateSymbolList, tested again because a command can arrive
    // without the menu item having been updated first.
    if (global == nullptr || !Settings.Filter.MultiSym)
        return;
    CScannerSymbolListDlg dialog(*this, Frame);
    // The dialog works on this view through ISymbolListOwner: it reads ListedSymbols and hands its
    // result to TakeListedSymbols.
    global->DoModalDialog(&dialog, true);
}

void CScannerView::OnUpdateSymbolList(CCmdUI* pCmdUI) { pCmdUI->Enable(Settings.Filter.MultiSym); }
