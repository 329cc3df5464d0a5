/*
 * Runs the two grids of the order window: the staged rows waiting to be sent and the algo orders
 * already sent. Their common base lays out columns, builds typed cells, colours, sorts and totals
 * the rows, and lets the right button drag the window. Each view holds a column layout and tables
 * from column id to grid position, which have to change together. A row's private record hangs as
 * item data on its Side cell, so code that drops rows or columns must free or move it first.
 * Staged rows come from files, dialogs, imports and rejected orders; sent rows come from the order
 * cache and its updates.
 */
#include "FrontEnd/Manager/algo/staged/AoeViews.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeImport.h"
#include "FrontEnd/Manager/algo/staged/AoeImportDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeRowRules.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Prefetch.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cwchar>

namespace {

constexpr UINT ReadOnlyState = CellReadOnly;

// Vertical centring works only for single-line text, so the two flags go together.
UINT FormatOf(aoe::Align align)
{
    const UINT base = DT_VCENTER | DT_SINGLELINE;
    switch (align) {
    case aoe::Align::Right: return base | DT_RIGHT;
    case aoe::Align::Centre: return base | DT_CENTER;
    default: return base | DT_LEFT;
    }
}

// The search finds the word anywhere in the text and tries buy first, so "BUY CVR" takes the buy
// colour. A side holding neither word gets the third colour.
COLORREF SideColour(const CString& side)
{
    if (side.Find(LoadResString(2709)) >= 0)
        return CTmView::BuyColour;
    if (side.Find(LoadResString(2710)) >= 0)
        return CTmView::SellColour;
    return CTmView::OtherSideColour;
}

// A layout's width for a grid column: 0 hides it; a negative width ("no
// width") gives the grid's width for a new column, its heading's width.
void ApplyColumnWidth(CGridCtrl& grid, int column, int width)
{
    if (width < 0) {
        CGridCellBase* heading = grid.GetCell(0, column);
        // With no heading cell to measure, the width becomes 0 and the column is hidden.
        width = heading != nullptr ? static_cast<int>(heading->GetTextExtent(grid.GetItemText(0, column)).cx) : 0;
    }
    grid.SetColumnWidth(column, width);
}

// Builds a grid's columns from a layout; `heading` and `align` by id.
template <class Heading, class AlignOf>
void MakeColumns(CGridCtrl& grid, const std::vector<CQelColumn>& layout, std::array<int, aoe::StageColumns>* common,
                 int (*commonOf)(int), Heading heading, AlignOf align)
{
    // Dropping all columns drops their cells too, so a caller has to save what the rows hold and
    // take off their records before this.
    grid.SetColumnCount(0);
    // The fixed heading row needs a row to exist, so an empty grid gets one first.
    if (grid.GetRowCount() < 1)
        grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    // The heading row a little higher than a data row.
    grid.SetRowHeight(0, static_cast<int>(grid.GetDefCellHeight() * 1.44), false);
    // Ids absent from the new layout must read as "no column", so old positions are wiped before
    // the new ones go in.
    if (common != nullptr)
        common->fill(-1);
    for (const CQelColumn& c : layout) {
        const int position = grid.InsertColumn(LoadResString(heading(c.Id)), FormatOf(align(c.Id)));
        if (position < 0)
            continue;
        ApplyColumnWidth(grid, position, c.Width);
        // `common` is indexed by stage id whichever grid is built: the stage passes `SameId`, the
        // sent grid `CommonOfSent`. A column without a stage counterpart gives -1 and is not
        // recorded.
        const int id = commonOf(c.Id);
        if (common != nullptr && id >= 0 && id < aoe::StageColumns)
            (*common)[static_cast<size_t>(id)] = position;
    }
    grid.ResetScrollBars();
}

int SameId(int id) { return id; }

// Looks backwards through the common table for the stage id whose sent id matches. The first match
// wins, and -1 means the column exists in the sent grid alone.
int CommonOfSent(int sentId)
{
    const aoe::ColumnDef* all = aoe::CommonColumns();
    for (int i = 0; i < aoe::StageColumns; ++i)
        if (all[i].sentId == sentId)
            return i;
    return -1;
}

} // namespace

// ------------------------------------------------------------- CTmView

IMPLEMENT_DYNAMIC(CTmView, CFormView)

BEGIN_MESSAGE_MAP(CTmView, CFormView)
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CTmView::OnGridColumnMoved)
END_MESSAGE_MAP()

CTmView::CTmView(UINT formId, UINT gridId) : CFormView(formId), m_GridId(gridId) { m_Cols.fill(-1); }

// This attaches `m_Grid` to its control. Before the first exchange the grid has no window, which
// is why so many methods test `GetSafeHwnd` first.
void CTmView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_GridId), m_Grid);
}

void CTmView::OnInitialUpdate()
{
    // The base call runs the first data exchange and so attaches the grid; its position can be
    // read only after that.
    CFormView::OnInitialUpdate();
    m_pFrame = dynamic_cast<CAoeFrame*>(GetParentFrame());
    if (m_Grid.GetSafeHwnd() != nullptr) {
        CRect grid;
        m_Grid.GetWindowRect(&grid);
        ScreenToClient(&grid);
        // The top from the form's template is kept, so that `FitGrid` leaves the controls above
        // the grid uncovered at every later size.
        m_GridTop = grid.top;
    }
    FitGrid();
}

// Takes the order of columns from the layout but the widths from the grid, because the user may
// have dragged them since the layout was set. `m_Layout` itself is left alone.
std::vector<CQelColumn> CTmView::CurrentLayout() const
{
    std::vector<CQelColumn> set = m_Layout;
    for (size_t i = 0; i < set.size(); ++i)
        if (static_cast<int>(i) < m_Grid.GetColumnCount())
            set[i].Width = m_Grid.GetColumnWidth(static_cast<int>(i));
    return set;
}

void CTmView::FitGrid()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    client.top = m_GridTop;
    // Four pixels stay free on the right. In a client area 3 wide the right edge would be -1, so
    // it is held at the left edge and the width becomes 0.
    client.right = std::max(client.left, client.right - 4);
    m_Grid.MoveWindow(&client);
}

BOOL CTmView::OnEraseBkgnd(CDC* pDC)
{
    // The first erase after a resize paints the window around the grid.
    if (m_BackgroundDone)
        return CFormView::OnEraseBkgnd(pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    if (m_Grid.GetSafeHwnd() != nullptr) {
        CRect grid;
        m_Grid.GetWindowRect(&grid);
        ScreenToClient(&grid);
        // The grid's rectangle is cut out of the clip region, so the fill does not flash across
        // the grid.
        pDC->ExcludeClipRect(&grid);
    }
    pDC->FillSolidRect(&clip, RGB(45, 45, 45));
    m_BackgroundDone = true;
    return TRUE;
}

void CTmView::OnSize(UINT nType, int cx, int cy)
{
    // The flag is cleared before the base call, so that an erase caused by the resize already
    // paints the whole surround.
    m_BackgroundDone = false;
    CFormView::OnSize(nType, cx, cy);
    // The form's own scroll bars are put away after the base class has handled the size, since its
    // scrolling view may show them. The grid is fitted last, to the client area that remains.
    ShowScrollBar(SB_BOTH, FALSE);
    FitGrid();
}

// Sets the look both grids share. The ids of the total labels must be set before the call, because
// the last step gives those labels their sunken edge.
void CTmView::SetupGridLook()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    m_Grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    m_Grid.SetListMode(TRUE);
    const COLORREF back = RGB(24, 24, 24), text = RGB(230, 230, 230);
    // The pairs are (fixed row, fixed column): the heading row, the fixed columns, the corner and
    // the plain cells each have their own default cell.
    for (const auto& [row, col] : {std::pair<BOOL, BOOL>{TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}, {FALSE, FALSE}})
        if (CGridCellBase* cell = m_Grid.GetDefaultCell(row, col)) {
            cell->SetBackClr(back);
            cell->SetTextClr(text);
        }
    m_Grid.SetGridBkColor(back);
    m_Grid.SetGridLineColor(RGB(45, 45, 45));
    m_Grid.EnableSelection(FALSE);
    m_Grid.EnableColumnHide(FALSE);
    m_Grid.EnableHiddenColUnhide(FALSE);
    m_Grid.SetCompareFunction(Comparator());
    m_Grid.SetHeaderSort(TRUE);
    m_Grid.SetColumnDrag(TRUE);
    m_Grid.EnableTitleTips(FALSE);
    // The application's grid font for the cells and the heading row.
    if (const CGlobal* global = CGlobal::Instance(); global != nullptr && global->Font != nullptr) {
        LOGFONT font{};
        if (global->Font->GetLogFont(&font) != 0)
            for (BOOL fixedRow : {FALSE, TRUE})
                if (CGridCellBase* cell = m_Grid.GetDefaultCell(fixedRow, FALSE))
                    cell->SetFont(&font);
    }
    // An id of 0 means the view has named no such label, and it is passed over.
    for (UINT id : {m_BuyStatic, m_OtherStatic})
        if (CWnd* total = id != 0 ? GetDlgItem(static_cast<int>(id)) : nullptr)
            total->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
}

int CTmView::RowShare(int row, int qtyColumn, int sideColumn, bool& buy) const
{
    // A side holding the first letter of "BUY" counts as a buy ("BUY CVR" too).
    static const CString buyText = LoadResString(2709).Left(1);
    const CGridCellBase* qty = qtyColumn >= 0 ? m_Grid.GetCell(row, qtyColumn) : nullptr;
    const CGridCellBase* side = sideColumn >= 0 ? m_Grid.GetCell(row, sideColumn) : nullptr;
    // An empty search text would be found in every side, so a missing resource text must not count
    // as a match: then no row is a buy.
    buy = side != nullptr && !buyText.IsEmpty() && std::wcsstr(side->GetText(), buyText.GetString()) != nullptr;
    // A missing cell counts as 0, and so does a text that does not start with a number.
    return qty != nullptr ? static_cast<int>(std::wcstol(qty->GetText(), nullptr, 10)) : 0;
}

// Counts afresh from the cells. Rows of BUY 300, SELL 200 and BUY CVR 100 give 400 and 200. The
// results land in the caller's own totals, which the sent view later moves by differences.
void CTmView::CountTotals(int qtyColumn, int sideColumn, int& buy, int& other)
{
    buy = other = 0;
    // Row 0 is the heading, so data rows start at 1 here and in the other row loops.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        bool isBuy = false;
        const int qty = RowShare(row, qtyColumn, sideColumn, isBuy);
        (isBuy ? buy : other) += qty;
    }
    ShowTotals(buy, other);
}

void CTmView::ShowTotals(int buy, int other)
{
    for (const auto& [id, total] : {std::pair<UINT, int>{m_BuyStatic, buy}, std::pair<UINT, int>{m_OtherStatic, other}})
        if (CWnd* label = id != 0 ? GetDlgItem(static_cast<int>(id)) : nullptr)
            label->SetWindowText(FormatQty(total, true, false));
}

void CTmView::EndBulkRows()
{
    // Bulks nest: with a count of 2 this only takes it to 1, and the outermost end does the work.
    // A call with the count at 0 goes straight on to the heights.
    if (m_BulkRows > 0 && --m_BulkRows > 0)
        return;
    if (m_Grid.GetSafeHwnd() == nullptr || m_Grid.GetRowCount() < 2 || m_Grid.GetVirtualMode() != FALSE)
        return;
    // One row is measured and its height given to the rest, which spares measuring each row of a
    // long list.
    m_Grid.AutoSizeRow(1, FALSE);
    const int height = m_Grid.GetRowHeight(1);
    for (int row = 2; row < m_Grid.GetRowCount(); ++row)
        m_Grid.SetRowHeight(row, height, false);
    m_Grid.ResetScrollBars();
}

// Sorts by the column and direction the grid holds, handing the comparator the column's id,
// because its position says nothing about how to compare. The stripes are redone even when nothing
// was sorted.
void CTmView::SortRows()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    const int col = m_Grid.GetSortColumn();
    const int code = CodeOfGridColumn(col);
    // More than 2 rows means at least two data rows; with fewer there is nothing to put in order.
    if (col >= 0 && code >= 0 && m_Grid.GetRowCount() > 2) {
        // Sorting starts at row 1, so the heading stays on top.
        m_Grid.SortItems(Comparator(), col, m_Grid.GetSortAscending(), static_cast<LPARAM>(code), 1, -1);
        // Row numbers have changed, so whatever the view remembers by row must be told.
        OnRowsReordered();
    }
    ColourRows();
}

// Stripes go by position, so they have to be redone after rows are sorted, inserted or deleted.
// Row 1 is odd, row 2 even.
void CTmView::ColourRows()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    if (m_Grid.GetVirtualMode() == FALSE)
        for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
            const COLORREF back = row % 2 == 1 ? aoe::OddRowColour : aoe::EvenRowColour;
            // A cell in the edited colour keeps it, so the mark of a change outlives a repaint of
            // the stripes. Cells that already have the right colour are not written.
            for (int col = 0; col < m_Grid.GetColumnCount(); ++col)
                if (const COLORREF now = m_Grid.GetItemBkColour(row, col); now != aoe::EditedColour && now != back)
                    m_Grid.SetItemBkColour(row, col, back);
        }
    m_Grid.Invalidate();
}

void CTmView::OnColumnMoved(int from, int to)
{
    // The live widths go into the moved layout; taking `m_Layout` here would undo the user's
    // resizing with each column drag.
    const std::vector<CQelColumn> moved = aoe::MoveColumn(CurrentLayout(), from, to);
    RebuildColumns(moved);
    m_Grid.Invalidate();
}

LRESULT CTmView::OnGridColumnMoved(WPARAM, LPARAM lParam)
{
    // The low word is the position the column left, the high word the one it was dropped on.
    OnColumnMoved(static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
    return 0;
}

void CTmView::ShowWindowMenu(CPoint screen)
{
    if (m_pFrame != nullptr)
        ShowOrderWindowContextMenu(*m_pFrame, aoe::MenuId, screen);
}

BOOL CTmView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The grid hands on its right button and mouse moves: the heading row
    // moves the window.
    const UINT code = HIWORD(wParam);
    // The high word carries a mouse message here instead of a control's usual notification code.
    // It brings no position, so the cursor is asked.
    if (static_cast<UINT>(LOWORD(wParam)) == m_GridId && (code == WM_RBUTTONDOWN || code == WM_MOUSEMOVE)) {
        CPoint screen;
        ::GetCursorPos(&screen);
        if (code == WM_MOUSEMOVE) {
            m_Drag.Move(screen);
        } else {
            CPoint point = screen;
            m_Grid.ScreenToClient(&point);
            // Only a press on the heading row starts a drag. On a data row the press is swallowed,
            // and the later click notification brings up the row menu.
            if (m_pFrame != nullptr && m_Grid.GetCellFromPt(point).row == 0)
                m_Drag.Press(m_Grid, m_pFrame, screen);
        }
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CTmView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == m_GridId && header->code == NM_RCLICK) {
        OnRowContextMenu();
        *pResult = 0;
        return TRUE;
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

// Ends a right click that began on the grid. A drag in progress is closed first; only without one
// does the row under the cursor matter.
void CTmView::OnRowContextMenu()
{
    CPoint screen;
    ::GetCursorPos(&screen);
    if (m_Drag.Dragging()) {
        // Released where it went down: the window menu.
        if (m_Drag.Release(screen))
            ShowWindowMenu(screen);
    } else {
        CPoint point = screen;
        m_Grid.ScreenToClient(&point);
        // The view decides which rows have a menu; the row comes from the cursor's place in grid
        // coordinates.
        if (RowMenuOver(m_Grid.GetCellFromPt(point).row)) {
            // The menu's commands reach the view the frame routes to: this one.
            if (m_pFrame != nullptr && m_pFrame->GetActiveView() != this)
                m_pFrame->SetActiveView(this, FALSE);
            ShowRowMenu(screen);
        }
    }
}

BOOL CTmView::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape end or cancel the grid's in-place edit and never act
    // as the form's dialog keys.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && m_Grid.GetSafeHwnd() != nullptr) {
        // The in-place editor is a child window of the grid, so this tells a key typed in an open
        // cell from one typed on the grid itself.
        if (pMsg->hwnd != m_Grid.GetSafeHwnd() && ::IsChild(m_Grid.GetSafeHwnd(), pMsg->hwnd)) {
            // The open editor ends on its own key (and the character it
            // makes), so the key goes to it as it came.
            ::TranslateMessage(pMsg);
            ::DispatchMessage(pMsg);
        } else if (pMsg->message == WM_KEYDOWN) {
            // On the grid itself Enter opens the focus cell. The release is
            // dropped: after an edit Enter ended, it would open it again.
            m_Grid.SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        }
        // The message ends here in both cases, so the form never sees Enter as its default button
        // or Escape as cancel.
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CTmView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_pFrame == nullptr) {
        CFormView::OnRButtonDown(nFlags, point);
        return;
    }
    // The drag works in screen coordinates, since client coordinates would shift with the window
    // while it moves.
    CPoint screen = point;
    ClientToScreen(&screen);
    m_Drag.Press(*this, m_pFrame, screen);
}

void CTmView::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // The base class gets the move only when the drag did not use it.
    if (!m_Drag.Move(screen))
        CFormView::OnMouseMove(nFlags, point);
}

void CTmView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!m_Drag.Dragging()) {
        CFormView::OnRButtonUp(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // The answer of `Release` is not looked at, so a plain right click on the form around the grid
    // opens no window menu, unlike one on the heading row.
    m_Drag.Release(screen);
}

HBRUSH CTmView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    // Labels, totals and radio buttons on the window's dark background.
    if (nCtlColor == CTLCOLOR_STATIC) {
        // Windows does not take over a brush returned from here, so one brush is made on first use
        // and kept as a member for all later calls.
        if (m_BackBrush.GetSafeHandle() == nullptr)
            m_BackBrush.CreateSolidBrush(RGB(45, 45, 45));
        pDC->SetBkColor(RGB(45, 45, 45));
        pDC->SetTextColor(RGB(230, 230, 230));
        brush = m_BackBrush;
    }
    const UINT id = pWnd != nullptr ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
    // The totals come after the general static colours, so that their buy and sell colours replace
    // the light text set above.
    if (id != 0 && id == m_BuyStatic)
        pDC->SetTextColor(BuyColour);
    else if (id != 0 && id == m_OtherStatic)
        pDC->SetTextColor(SellColour);
    return brush;
}

namespace {

const CGridCellBase* CellOf(LPARAM cell) { return reinterpret_cast<const CGridCellBase*>(cell); }
// A cell of another kind, or none at all, fails the cast and counts as not ticked.
bool Ticked(const CGridCellBase* cell)
{
    const auto* check = dynamic_cast<const CGridCellCheck*>(cell);
    return check != nullptr && check->GetCheck() != 0;
}

// Sorting hands over cell pointers; the third value is the stage column id that `SortRows` passes
// on. A missing cell compares as equal, and ticks are passed along because a check cell's text
// does not show them.
int CompareRows(LPARAM a, LPARAM b, LPARAM id)
{
    const CGridCellBase* x = CellOf(a);
    const CGridCellBase* y = CellOf(b);
    if (x == nullptr || y == nullptr)
        return 0;
    return aoe::CompareStageCells(static_cast<int>(id), x->GetText(), y->GetText(), Ticked(x), Ticked(y));
}

// The same for the sent grid, whose codes are numbered apart from the stage ids and so need their
// own comparison.
int CompareCells(LPARAM a, LPARAM b, LPARAM code)
{
    const CGridCellBase* x = CellOf(a);
    const CGridCellBase* y = CellOf(b);
    if (x == nullptr || y == nullptr)
        return 0;
    return aoe::CompareSentCells(static_cast<int>(code), x->GetText(), y->GetText(), Ticked(x), Ticked(y));
}

} // namespace

// ------------------------------------------------------- CAoeStagedView

IMPLEMENT_DYNCREATE(CAoeStagedView, CTmView)

BEGIN_MESSAGE_MAP(CAoeStagedView, CTmView)
    ON_WM_DESTROY()
    ON_NOTIFY(LVN_DELETEITEM, aoe::StagedGridId, &CAoeStagedView::OnGridDeleteItem)
    ON_NOTIFY(LVN_ENDLABELEDITW, aoe::StagedGridId, &CAoeStagedView::OnGridEndEdit)
    ON_NOTIFY(LVN_COLUMNCLICK, aoe::StagedGridId, &CAoeStagedView::OnGridColumnClick)
    ON_COMMAND(aoe::DeleteAllCommand, &CAoeStagedView::OnDeleteAllCommand)
    ON_UPDATE_COMMAND_UI(aoe::DeleteAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_COMMAND(aoe::SaveTemplateCommand, &CAoeStagedView::OnSaveTemplateCommand)
    ON_UPDATE_COMMAND_UI(aoe::SaveTemplateCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_COMMAND(aoe::SendCommand, &CAoeStagedView::OnSendCommand)
    ON_COMMAND(aoe::CreateCommand, &CAoeStagedView::OnCreateCommand)
    ON_COMMAND(aoe::DeleteCommand, &CAoeStagedView::OnDeleteCommand)
    ON_UPDATE_COMMAND_UI(aoe::DeleteCommand, &CAoeStagedView::OnUpdateAnyTicked)
    ON_UPDATE_COMMAND_UI(aoe::SendCommand, &CAoeStagedView::OnUpdateAnyTicked)
    ON_COMMAND(aoe::TickAllCommand, &CAoeStagedView::OnSelectAll)
    ON_COMMAND(aoe::UntickAllCommand, &CAoeStagedView::OnClearAll)
    ON_COMMAND(aoe::SelectAllCommand, &CAoeStagedView::OnSelectAll)
    ON_COMMAND(aoe::ClearAllCommand, &CAoeStagedView::OnClearAll)
    ON_UPDATE_COMMAND_UI(aoe::TickAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::UntickAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::SelectAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::ClearAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_COMMAND(aoe::ImportCommand, &CAoeStagedView::OnImportCommand)
    ON_COMMAND(aoe::EditOrderCommand, &CAoeStagedView::OnEditOrder)
    ON_UPDATE_COMMAND_UI(aoe::EditOrderCommand, &CAoeStagedView::OnUpdateEditOrder)
END_MESSAGE_MAP()

CAoeStagedView::CAoeStagedView() : CTmView(aoe::StagedFormId, aoe::StagedGridId)
{
    // Values for new rows until `SetWindowDefaults` or a caller replaces them. The times are texts
    // of six digits, here midnight.
    DefPrice = LoadResString(aoe::IdsMarket);
    DefAgg = LoadResString(aoe::IdsNeutral);
    DefStart = DefEnd = _T("000000");
}

CAoeStagedView::~CAoeStagedView() = default;

void CAoeStagedView::OnInitialUpdate()
{
    // The base call attaches the grid and finds the frame, which the set-up below relies on.
    CTmView::OnInitialUpdate();
    if (m_DropTarget.GetRegisteredWindow() == nullptr)
        m_DropTarget.Register(this);
    SetupGrid();
    BuildColumns(aoe::DefaultStagedLayout());
}

PFNLVCOMPARE CAoeStagedView::Comparator() const { return &CompareRows; }
PFNLVCOMPARE CAoeOrderView::Comparator() const { return &CompareCells; }

void CAoeStagedView::OnGridColumnClick(NMHDR*, LRESULT* pResult)
{
    // The grid already knows the clicked column and the direction, and `SortRows` reads both from
    // it.
    SortRows();
    *pResult = 0;
}

void CAoeOrderView::OnGridColumnClick(NMHDR*, LRESULT* pResult)
{
    SortRows();
    *pResult = 0;
}

void CAoeStagedView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (m_pFrame == nullptr || !menu.LoadMenu(aoe::RowMenuId))
        return;
    // The frame owns the menu: its items take their states from this view's
    // update handlers through the frame's routing.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_pFrame);
}

void CAoeOrderView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (m_pFrame == nullptr || !menu.LoadMenu(aoe::OrderMenuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // "Edit Order..." and the separator after "Clear All" are the stage's.
        popup->RemoveMenu(3, MF_BYPOSITION);
        // Position 3 was taken out first, so position 2 still names the item it did when the menu
        // was loaded. In the other order the second call would hit the wrong one.
        popup->RemoveMenu(2, MF_BYPOSITION);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_pFrame);
    }
}

void CAoeStagedView::SetupGrid()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    // The label ids come before `SetupGridLook`, which styles the labels they name.
    m_BuyStatic = aoe::BuyTotalId;
    m_OtherStatic = aoe::OtherTotalId;
    SetupGridLook();
    // Its cells may be dragged to other windows.
    m_Grid.EnableDragAndDrop(TRUE);
    m_Grid.SetEditable(TRUE);
    m_Grid.SetRowCount(1);
    m_Grid.SetFixedRowCount(1);
}

void CAoeStagedView::OnDestroy()
{
    // The records are freed while the grid child still exists, as their pointers can be read only
    // from its cells.
    if (m_Grid.GetSafeHwnd() != nullptr)
        for (int row = 1; row < m_Grid.GetRowCount(); ++row)
            FreeRowData(row);
    CTmView::OnDestroy();
}

// Deletes the record on the row's Side cell (id 1). The pointer is cleared at once, so a second
// call for the same row deletes null and does nothing. The heading row and rows out of range are
// passed over.
void CAoeStagedView::FreeRowData(int row)
{
    const int side = GetColumnIndex(1);
    if (side < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return;
    delete reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, side));
    m_Grid.SetItemData(row, side, 0);
}

void CAoeStagedView::OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The row's record is freed while its Side cell can still be read; without this each deleted
    // row would leave one behind.
    FreeRowData(reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR)->row);
    *pResult = 0;
}

void CAoeStagedView::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    // A text the stage file could not carry is refused: the cell keeps its text.
    *pResult = aoe::CellTextAllowed(m_Grid.GetItemText(notify->row, notify->column)) ? 0 : -1;
    // The follow-up work runs only for an accepted text; a refused one leaves the row as it was.
    if (*pResult == 0)
        OnEndLabelEdit(notify->row, notify->column);
}

// The way back from `GetColumnIndex`: grid position to stage id, or -1. It reads `m_Layout`, so
// layout and grid must list the columns in the same order.
int CAoeStagedView::GetColumnType(int column) const
{
    return column >= 0 && column < static_cast<int>(m_Layout.size()) ? m_Layout[static_cast<size_t>(column)].Id : -1;
}

// An edited cell can change what other cells of its row allow. A new destination (3) fills the
// strategy choices first and then does all that a change in column 4 does; a quantity (5) touches
// only the totals.
void CAoeStagedView::OnEndLabelEdit(int row, int column)
{
    if (m_pFrame == nullptr || row < 1)
        return;
    const auto r = static_cast<unsigned>(row);
    switch (GetColumnType(column)) {
    case 3:
        m_pFrame->FillStrategyChoices(r, m_Grid, *this);
        m_pFrame->ApplyRowCellStates(r, m_Grid, *this);
        m_pFrame->ApplySliceDurationState(r, m_Grid, *this);
        break;
    case 4:
        m_pFrame->ApplyRowCellStates(r, m_Grid, *this);
        m_pFrame->ApplySliceDurationState(r, m_Grid, *this);
        break;
    case 5: UpdateStageTotals(); break;
    case 9:
    case 17: m_pFrame->ApplySliceDurationState(r, m_Grid, *this); break;
    case 12: m_pFrame->ApplyPriceTypeState(r, m_Grid, *this); break;
    default: break;
    }
}

// The quick way to a new layout. False tells `BuildColumns` to rebuild instead, and up to that
// point neither `m_Layout` nor `m_Cols` has been touched.
bool CAoeStagedView::ArrangeColumns(const std::vector<CQelColumn>& layout)
{
    // The same ids in a new order and widths: the cells move, rows and all.
    if (layout.size() != m_Layout.size() || static_cast<int>(layout.size()) != m_Grid.GetColumnCount())
        return false;
    std::vector<int> order;
    order.reserve(layout.size());
    for (const CQelColumn& c : layout) {
        // Entry i of `order` is the present position of the column that goes to i. With ids 0, 1,
        // 5 in the grid and a layout of 0, 5, 1, the list is 0, 2, 1. One id that is not in the
        // grid ends the attempt.
        const int from = c.Id >= 0 && c.Id < aoe::StageColumns ? GetColumnIndex(c.Id) : -1;
        if (from < 0)
            return false;
        order.push_back(from);
    }
    if (!m_Grid.ArrangeColumns(order))
        return false;
    // Layout and position table follow only after the grid has moved its cells, so the three agree
    // at every return.
    m_Layout = layout;
    m_Cols.fill(-1);
    for (size_t i = 0; i < layout.size(); ++i) {
        m_Cols[static_cast<size_t>(layout[i].Id)] = static_cast<int>(i);
        ApplyColumnWidth(m_Grid, static_cast<int>(i), layout[i].Width);
    }
    m_Grid.ResetScrollBars();
    return true;
}

// Changes the columns without losing a row. When the set of ids differs, the rows are read into
// records, the grid is rebuilt and the rows are added again, each with its old private record.
void CAoeStagedView::BuildColumns(const std::vector<CQelColumn>& layout)
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    if (ArrangeColumns(layout)) {
        SortRows();
        UpdateStageTotals();
        return;
    }
    // Every field of every row, whatever the old columns showed.
    const std::vector<CStagedOrder> rows = StagedOrders();
    std::vector<CAoeRowData*> data;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        const int side = GetColumnIndex(1);
        // `data` runs parallel to `rows`: entry i of both belongs to grid row i + 1. The pointers
        // are taken off the cells, so that dropping the rows cannot free them through
        // `FreeRowData`.
        data.push_back(side >= 0 ? reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, side)) : nullptr);
        if (side >= 0)
            m_Grid.SetItemData(row, side, 0);
    }
    // The sort column is remembered by id, and before `m_Layout` is replaced, because
    // `GetColumnType` reads the old layout.
    const int sortedId = GetColumnType(m_Grid.GetSortColumn());
    m_Grid.SetRowCount(1);
    m_Layout = layout;
    MakeColumns(m_Grid, layout, &m_Cols, &SameId, &aoe::StagedHeading, &aoe::StagedAlign);
    m_Grid.SetSortColumn(GetColumnIndex(sortedId));
    // The bulk builds the choice lists once and leaves the row heights to the end.
    BeginBulkRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = AddRowFromStagedOrder(rows[i]);
        // A set without the Side column has no cell to hold the row record.
        if (row > 0 && data[i] != nullptr && GetColumnIndex(1) >= 0) {
            // The added row came with a record of its own. It gives way to the old one, which also
            // holds what `RowToStagedOrder` does not copy, such as `OrderRecordId`.
            delete reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, GetColumnIndex(1)));
            m_Grid.SetItemData(row, GetColumnIndex(1), reinterpret_cast<LPARAM>(data[i]));
        } else {
            // Nothing holds this record any more, so it is freed here; for a null entry the delete
            // does nothing.
            delete data[i];
        }
    }
    EndBulkRows();
    SortRows();
    UpdateStageTotals();
}

std::vector<CQelColumn> CAoeStagedView::GetColumnSet() const { return CurrentLayout(); }

int CAoeStagedView::AddRowFromStagedOrder(const CStagedOrder& order, const CTemplateOrder* with)
{
    return AddStagedRow(order, with, nullptr);
}

// All staged rows are made here. The order of steps matters: the template changes a copy of the
// order, the cells take its texts, `fresh` replaces some of them, and the row rules come last
// because they work on the finished cells. Returns the new row, or a negative number when none was
// made.
int CAoeStagedView::AddStagedRow(const CStagedOrder& order, const CTemplateOrder* with,
                                 const aoe::DefaultValues* fresh)
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return -1;
    CStagedOrder line = order;
    if (with != nullptr)
        qel::stage::ApplyTemplateOrder(line, *with);
    const int row = InsertStagedRow();
    if (row < 0)
        return row;
    SetRowFromRecord(row, line);
    CString text;
    // For a newly created or imported row the texts of the defaults go over those the record gave,
    // wherever `NewRowText` has one for the column.
    if (fresh != nullptr)
        for (int id = 0; id < aoe::StageColumns; ++id)
            if (GetColumnIndex(id) >= 0 && aoe::NewRowText(*fresh, id, text))
                m_Grid.SetItemText(row, GetColumnIndex(id), text);
    // Values kept beside the cells, which `RowToStagedOrder` puts back into the order. The Side
    // cell owns the record; without that column it is deleted at once.
    auto* data = new CAoeRowData;
    data->User = line.User;
    data->BatchId = line.BatchId;
    data->ParentRecordId = line.ParentRecordId;
    data->FlagBit8 = line.FlagBit8;
    data->FlagBit24 = line.FlagBit24;
    if (GetColumnIndex(1) >= 0)
        m_Grid.SetItemData(row, GetColumnIndex(1), reinterpret_cast<LPARAM>(data));
    else
        delete data;
    ApplyRowRules(row);
    return row;
}

// ------------------------------------------------------- row cells

namespace {

enum class Cell { Text, Check, Combo, SortedCombo, Price, Qty, Integer, Decimal, UpperCombo, Time };

// The defaults make a short entry such as {Cell::Qty} a cell without decimal places or a minus
// sign.
struct CellKind {
    Cell cell = Cell::Text;
    int places = 0;        // decimal places of a decimal cell
    bool negative = false; // a leading "-" allowed
};

// The kind of each stage column's cells; the plain texts stay text cells.
CellKind KindOf(int id)
{
    switch (id) {
    // The ids listed here decide the cells of both grids, since `SetupRowCells` goes by stage id
    // in either view. An id not named becomes a plain text cell.
    case 0: return {Cell::Check};
    case 15: case 16: case 48: case 51: return {Cell::Time};
    case 3: case 6: case 22: case 28: case 29: case 30: case 33: case 36: case 41: case 42: case 43: case 44:
    case 49: case 53:
        return {Cell::Combo};
    case 4: case 13: case 52: return {Cell::SortedCombo};
    case 12: return {Cell::Price};
    case 5: case 14: case 50: case 54: return {Cell::Qty};
    case 7: case 8: case 9: case 10: case 11: case 17: case 23: case 24: case 25: case 27: case 45: case 46:
        return {Cell::Integer};
    case 35: return {Cell::Integer, 0, true};
    case 18: case 20: return {Cell::Decimal, 2, true};
    case 26: return {Cell::Decimal, 4, true};
    case 19: case 31: case 32: case 34: case 37: case 38: case 39: case 40: case 56: case 57:
        return {Cell::Decimal, 4};
    case 47: return {Cell::UpperCombo};
    default: return {Cell::Text};
    }
}

CRuntimeClass* ClassOf(const CellKind& kind)
{
    // The three combo kinds share one class and differ only in the style set later. Null, for
    // plain text, leaves the cell the grid made.
    switch (kind.cell) {
    case Cell::Check: return RUNTIME_CLASS(CGridCellCheck);
    case Cell::Combo:
    case Cell::SortedCombo:
    case Cell::UpperCombo: return RUNTIME_CLASS(CGridCellCombo);
    case Cell::Price: return RUNTIME_CLASS(CGridCellComboPrice);
    case Cell::Qty: return RUNTIME_CLASS(CGridCellQty);
    case Cell::Integer: return RUNTIME_CLASS(CGridCellNumeric);
    case Cell::Decimal: return RUNTIME_CLASS(CGridCellDouble);
    case Cell::Time: return RUNTIME_CLASS(CGridCellDateTime);
    default: return nullptr;
    }
}

void Fill(CStringArray& list, std::initializer_list<const wchar_t*> texts)
{
    list.RemoveAll();
    for (const wchar_t* text : texts)
        list.Add(text);
}

} // namespace

// Fills the choices by stage column id. All lists are emptied first, because the code below
// appends and is run again whenever the choices may have changed.
void CTmView::BuildChoiceLists()
{
    for (CStringArray& list : m_Choices)
        list.RemoveAll();
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr) {
        // The algorithmic destinations the trader may see, and the accounts.
        for (const CString& name : aoe::AlgoDestinationNames())
            m_Choices[3].Add(name);
        for (const CString& name : aoe::AccountNames())
            m_Choices[13].Add(name);
        const auto listed = [&](const CStringList& list, LPCTSTR text) { return list.Find(text) != nullptr; };
        // Each price is offered only if the trader's own price list holds it; the same test guards
        // "CLO" below.
        for (LPCTSTR price : {_T("MKT"), _T("MKT CLO")})
            if (listed(global->Settings.PriceList, price))
                m_Choices[12].Add(price);
        if (!global->Settings.DefLocateBroker.IsEmpty())
            m_Choices[47].Add(global->Settings.DefLocateBroker);
        if (listed(global->Settings.TypeList, _T("CLO")))
            m_Choices[52].Add(_T("CLO"));
        // A station at risk level L may only choose DAY; any other gets the full list of times in
        // force.
        if (global->GetStationRiskLevel() == L'L')
            m_Choices[53].Add(_T("DAY"));
        else
            global->GetTifList(m_Choices[53]);
    }
    // "None" stands outside the block above, so column 52 has a choice even without the
    // application object or the right to "CLO".
    m_Choices[52].Add(_T("None"));
    for (const CString& text : aoe::AggressionChoices())
        m_Choices[6].Add(text);
    for (const CString& text : aoe::PegChoices())
        m_Choices[22].Add(text);
    Fill(m_Choices[28], {L"0", L"1", L"2", L"3"});
    Fill(m_Choices[29], {L"0", L"1"});
    Fill(m_Choices[30], {L"0", L"1", L"2", L"3"});
    Fill(m_Choices[33], {L"abs", L"bps", L"tick"});
    Fill(m_Choices[36], {L"POST", L"NOPOST"});
    for (int id : {41, 42, 43, 44})
        Fill(m_Choices[static_cast<size_t>(id)], {L"Y", L"N"});
    m_ChoicesBuilt = true;
}

// Gives each column of a new row its cell class, choices and format, going by stage id; ids the
// layout lacks are skipped. The sent view uses it as well, through its own common ids.
void CTmView::SetupRowCells(int row)
{
    // Each new row offers what the cache holds now; a bulk of rows builds
    // the lists once, for its first row.
    if (!m_ChoicesBuilt || m_BulkRows == 0)
        BuildChoiceLists();
    for (int id = 0; id < aoe::StageColumns; ++id) {
        const int col = GetColumnIndex(id);
        if (col < 0)
            continue;
        const CellKind kind = KindOf(id);
        if (CRuntimeClass* type = ClassOf(kind))
            m_Grid.SetCellType(row, col, type);
        // The cell is fetched after the type change, which may put a new object in its place; a
        // pointer taken earlier would be stale.
        CGridCellBase* cell = m_Grid.GetCell(row, col);
        if (auto* combo = dynamic_cast<CGridCellCombo*>(cell)) {
            const CStringArray& list = m_Choices[static_cast<size_t>(id)];
            // An empty list leaves the cell's options alone. The strategy column (4) is such a
            // case: its choices depend on the row's destination and come from the frame.
            if (list.GetSize() > 0)
                combo->SetOptions(list);
            // The locate broker is typed freely, in upper case, or taken
            // from its one entry.
            if (kind.cell == Cell::UpperCombo)
                combo->SetStyle(CBS_DROPDOWN | CBS_UPPERCASE);
            else if (kind.cell != Cell::Price)
                combo->SetStyle(CBS_DROPDOWNLIST | (kind.cell == Cell::SortedCombo ? CBS_SORT : 0));
        } else if (auto* decimal = dynamic_cast<CGridCellDouble*>(cell)) {
            // For column 18 this means two places and a minus sign allowed, for column 19 four
            // places and none.
            decimal->SetPrecision(kind.places);
            decimal->SetNegative(kind.negative);
        } else if (auto* integer = dynamic_cast<CGridCellNumeric*>(cell)) {
            integer->SetNegative(kind.negative);
        } else if (auto* time = dynamic_cast<CGridCellDateTime*>(cell)) {
            // The time of day, holding the current date and time.
            time->Init(DTS_TIMEFORMAT);
            time->SetTime(CTime::GetCurrentTime());
        }
        // The four yes-or-no cells stand centred in either grid.
        if (cell != nullptr)
            cell->SetFormat(FormatOf(id >= 41 && id <= 44 ? aoe::Align::Centre : AlignOf(id)));
    }
    // Side and the column after it are fixed once the row exists. The flag is added to the present
    // state, so other state bits survive.
    for (int id : {1, 2})
        if (GetColumnIndex(id) >= 0)
            m_Grid.SetItemState(row, GetColumnIndex(id), m_Grid.GetItemState(row, GetColumnIndex(id)) | ReadOnlyState);
}

int CAoeStagedView::InsertStagedRow()
{
    // A position of -1 puts the row at the end, so rows added earlier keep their numbers.
    const int row = m_Grid.InsertRow(_T(""), -1, false, false);
    if (row >= 0)
        SetupRowCells(row);
    return row;
}

void CAoeStagedView::SetRowFromRecord(int row, const CStagedOrder& order)
{
    for (int id = 0; id < aoe::StageColumns; ++id) {
        const int col = GetColumnIndex(id);
        if (col < 0)
            continue;
        // The first column is a tick, not a text, and goes through the check cell.
        if (id == 0) {
            if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
                check->SetCheck(order.Selected ? TRUE : FALSE);
            continue;
        }
        CString text = aoe::StageCellText(order, id);
        // The destination is shown in upper case however the record spells it.
        if (id == 3)
            text.MakeUpper();
        if (auto* time = dynamic_cast<CGridCellDateTime*>(m_Grid.GetCell(row, col))) {
            // The shown time of day on today's date (a zero time is midnight).
            CString digits = text;
            // "09:30:00" becomes "093000", the six-digit form that `TimeStringToTime` is given
            // elsewhere too.
            digits.Remove(L':');
            time->SetTime(CTime(aoe::OrTodaysMidnight(TimeStringToTime(qel::WideToAnsi(digits.GetString()).GetString()))));
            continue;
        }
        m_Grid.SetItemText(row, col, text);
    }
    if (GetColumnIndex(1) >= 0)
        m_Grid.SetItemFgColour(row, GetColumnIndex(1), SideColour(order.Side));
}

void CAoeStagedView::ApplyRowRules(int row)
{
    // The last argument tells the frame which pane the row is in: true for the stage, false where
    // the sent view calls it.
    if (m_pFrame != nullptr && row > 0)
        m_pFrame->ApplyRowRules(static_cast<unsigned>(row), m_Grid, *this, true);
}

// Cuts the tie to the orders but keeps the records, whose user, batch and flags are still needed
// when a row is read back.
void CAoeStagedView::ForgetOrders()
{
    const int side = GetColumnIndex(1);
    for (int row = 1; side >= 0 && row < m_Grid.GetRowCount(); ++row)
        if (auto* data = reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, side)))
            data->OrderRecordId = 0;
}

// Rows already shown need the new list put into their cells; later rows take it from `m_Choices`
// when their cells are made.
void CAoeStagedView::RefreshDestinationLists()
{
    BuildChoiceLists();
    const int col = GetColumnIndex(3);
    if (col < 0)
        return;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (auto* combo = dynamic_cast<CGridCellCombo*>(m_Grid.GetCell(row, col))) {
            combo->SetOptions(m_Choices[3]);
            combo->SetStyle(CBS_DROPDOWNLIST);
        }
}

// The heading, a row out of range or a layout without the tick column all answer false, so
// commands that act on ticked rows do nothing there.
bool CAoeStagedView::IsRowTicked(int row) const
{
    const int col = GetColumnIndex(0);
    if (col < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return false;
    const auto* check = dynamic_cast<const CGridCellCheck*>(m_Grid.GetCell(row, col));
    return check != nullptr && check->GetCheck() != 0;
}

void CAoeStagedView::RowToStagedOrder(CStagedOrder& order, int row, int total) const
{
    // Only columns in the layout are read, so without the reset the other fields would keep the
    // values of the last row read into this order.
    order.Reset();
    for (int id = 1; id < aoe::StageColumns; ++id)
        if (GetColumnIndex(id) >= 0)
            aoe::SetStageField(order, id, m_Grid.GetItemText(row, GetColumnIndex(id)));
    order.Selected = IsRowTicked(row);
    if (const int side = GetColumnIndex(1); side >= 0)
        if (const auto* data = reinterpret_cast<const CAoeRowData*>(m_Grid.GetItemData(row, side))) {
            // The record is read after the cells, so its user replaces whatever a cell may have
            // given.
            order.User = data->User;
            order.ParentRecordId = data->ParentRecordId;
            order.BatchId = data->BatchId;
            order.FlagBit8 = data->FlagBit8;
            order.FlagBit24 = data->FlagBit24;
        }
    // A quantity of 300 in a total of 1200 gives 25.0. Without a positive total the share is 0,
    // which also avoids dividing by zero.
    order.PctOfTotal = total > 0 ? order.Qty * 100.0 / total : 0;
}

// Entry i is grid row i + 1, with no row left out; `BuildColumns` relies on this to match the
// orders with their records.
std::vector<CStagedOrder> CAoeStagedView::StagedOrders() const
{
    std::vector<CStagedOrder> rows;
    if (m_Grid.GetSafeHwnd() == nullptr || m_Layout.empty())
        return rows;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        rows.emplace_back();
        RowToStagedOrder(rows.back(), row);
    }
    return rows;
}

// A `total` of 0 writes the plain stage; a positive one is the sum of the quantities, passed when
// the rows are to serve as a template. A failed write is shown to the user and returned as false.
bool CAoeStagedView::SaveStagedOrders(const CString& path, int total)
{
    if (qel::stage::WriteStageFile(path, StagedOrders(), total, static_cast<__time64_t>(std::time(nullptr))))
        return true;
    CString text;
    text.Format(LoadResString(aoe::IdsUnableToWrite), path.GetString());
    const CWinApp* app = AfxGetApp();
    ShowAppMessageBox(this, text, app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : _T(""),
                      MB_OK | MB_ICONWARNING);
    return false;
}

// Adds the rows of a stage file to those already there. With `with` the file is a template
// instead: each of its rows takes that order's side, symbol and share of the quantity.
void CAoeStagedView::LoadStagedOrders(const CString& path, const CTemplateOrder* with)
{
    std::vector<CStagedOrder> read;
    // A file that cannot be read ends the call without a message and before any row is added.
    if (!qel::stage::ReadStageFile(path, with != nullptr, SaveStage, static_cast<__time64_t>(std::time(nullptr)), read))
        return;
    // The rows this call added are remembered, so that the remainder is spread over them and not
    // over rows already in the grid.
    std::vector<int> added;
    BeginBulkRows();
    for (const CStagedOrder& order : read) {
        const int row = AddRowFromStagedOrder(order, with);
        if (row > 0)
            added.push_back(row);
    }
    EndBulkRows();
    if (with != nullptr && !added.empty() && GetColumnIndex(5) >= 0) {
        std::vector<int> qtys;
        for (int row : added)
            qtys.push_back(static_cast<int>(std::wcstol(m_Grid.GetItemText(row, GetColumnIndex(5)).GetString(), nullptr, 10)));
        // The shares are compared with the order's whole quantity and adjusted, then written back
        // to the same rows. This has to happen before `SortRows`, after which the numbers in
        // `added` would point at other rows.
        qel::stage::ApplyTemplateRemainder(qtys, with->Qty);
        for (size_t i = 0; i < added.size(); ++i) {
            CString qty;
            qty.Format(_T("%d"), qtys[i]);
            m_Grid.SetItemText(added[i], GetColumnIndex(5), qty);
        }
    }
    SortRows();
    UpdateStageTotals();
    // For a template the caller asks for the quotes itself, once for all its symbols. The map
    // keeps one entry per symbol, however many rows name it.
    if (with == nullptr && m_pFrame != nullptr) {
        CMapStringToString symbols;
        for (const CStagedOrder& order : read)
            symbols.SetAt(order.Symbol, order.Symbol);
        m_pFrame->RequestSymbolQuotes(symbols);
    }
    m_Grid.Invalidate();
}

void CAoeStagedView::UpdateStageTotals() { CountTotals(GetColumnIndex(5), GetColumnIndex(1), m_BuyTotal, m_OtherTotal); }

void CAoeStagedView::TickRows(bool tick)
{
    const int col = GetColumnIndex(0);
    if (col < 0)
        return;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
            if (!tick || (m_Grid.GetItemState(row, col) & ReadOnlyState) == 0)
                check->SetCheck(tick ? TRUE : FALSE);
    m_Grid.Invalidate();
}

void CAoeStagedView::OnSelectAll() { TickRows(true); }

// Stops at the first ticked row. The update handler of Send and Delete asks this to enable them.
bool CAoeStagedView::HasTickedRows() const
{
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (IsRowTicked(row))
            return true;
    return false;
}

void CAoeStagedView::OnUpdateAnyTicked(CCmdUI* pCmdUI) { pCmdUI->Enable(HasTickedRows()); }
void CAoeStagedView::OnClearAll() { TickRows(false); }
void CAoeStagedView::OnUpdateHasRows(CCmdUI* pCmdUI) { pCmdUI->Enable(RowCount() > 0); }

// -------------------------------------------------------- CAoeOrderView

IMPLEMENT_DYNCREATE(CAoeOrderView, CTmView)

BEGIN_MESSAGE_MAP(CAoeOrderView, CTmView)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, aoe::AllRadio, aoe::ClosedRadio, &CAoeOrderView::OnFilter)
    ON_NOTIFY(LVN_DELETEITEM, aoe::OrderGridId, &CAoeOrderView::OnGridDeleteItem)
    ON_NOTIFY(LVN_COLUMNCLICK, aoe::OrderGridId, &CAoeOrderView::OnGridColumnClick)
    ON_NOTIFY(LVN_ENDLABELEDITW, aoe::OrderGridId, &CAoeOrderView::OnGridEndEdit)
    ON_COMMAND(aoe::ChangeOrdersCommand, &CAoeOrderView::OnChangeCommand)
    ON_COMMAND(aoe::CancelOrdersCommand, &CAoeOrderView::OnCancelCommand)
    ON_UPDATE_COMMAND_UI(aoe::ChangeOrdersCommand, &CAoeOrderView::OnUpdateAnyTicked)
    ON_UPDATE_COMMAND_UI(aoe::CancelOrdersCommand, &CAoeOrderView::OnUpdateAnyTicked)
    ON_COMMAND(aoe::HistoryCommand, &CAoeOrderView::OnHistory)
    ON_UPDATE_COMMAND_UI(aoe::HistoryCommand, &CAoeOrderView::OnUpdateHistory)
    ON_UPDATE_COMMAND_UI(aoe::SelectAllCommand, &CAoeOrderView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::ClearAllCommand, &CAoeOrderView::OnUpdateHasRows)
    ON_COMMAND(aoe::TickAllCommand, &CAoeOrderView::OnTickAll)
    ON_COMMAND(aoe::UntickAllCommand, &CAoeOrderView::OnUntickAll)
    ON_COMMAND(aoe::SelectAllCommand, &CAoeOrderView::OnTickAll)
    ON_COMMAND(aoe::ClearAllCommand, &CAoeOrderView::OnUntickAll)
    ON_UPDATE_COMMAND_UI(aoe::TickAllCommand, &CAoeOrderView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::UntickAllCommand, &CAoeOrderView::OnUpdateHasRows)
END_MESSAGE_MAP()

CAoeOrderView::CAoeOrderView() : CTmView(aoe::OrderFormId, aoe::OrderGridId) { m_Codes.fill(-1); }

CAoeOrderView::~CAoeOrderView() = default;

// Goes from the common id to the sent column's own alignment, so that `SetupRowCells` can ask
// either view with the same ids.
aoe::Align CAoeOrderView::AlignOf(int id) const
{
    return id >= 0 && id < aoe::StageColumns ? aoe::SentAlign(aoe::CommonColumns()[id].sentId) : aoe::Align::Left;
}

void CAoeOrderView::OnInitialUpdate()
{
    CTmView::OnInitialUpdate();
    // As on the stage, the label ids must be known before `SetupGridLook` styles them.
    m_BuyStatic = aoe::OrderBuyTotalId;
    m_OtherStatic = aoe::OrderSellTotalId;
    SetupGridLook();
    if (m_Grid.GetSafeHwnd() != nullptr) {
        m_Grid.SetEditable(TRUE);
        m_Grid.SetRowCount(1);
        m_Grid.SetFixedRowCount(1);
    }
    // With a frame the layout is left to its settings; without one the default layout is put in
    // directly.
    if (m_pFrame != nullptr)
        m_pFrame->LoadSettings();
    else
        ApplyColumnLayout(aoe::DefaultSentLayout());
}

void CAoeOrderView::OnDestroy()
{
    if (m_Grid.GetSafeHwnd() != nullptr)
        for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
            // `RowData` gives null for a row without a record, and deleting null does nothing. The
            // grid's window still exists at this point.
            delete RowData(row);
            m_Grid.SetItemData(row, ColumnOfCode(2), 0);
        }
    CTmView::OnDestroy();
}

std::vector<CQelColumn> CAoeOrderView::GetColumnLayout() const { return CurrentLayout(); }

// Looks up by sent code, while `GetColumnIndex` goes by the common stage id; the two tables hold
// different numbers for the same column.
int CAoeOrderView::ColumnOfCode(int code) const
{
    return code >= 0 && code < aoe::SentColumns ? m_Codes[static_cast<size_t>(code)] : -1;
}

int CAoeOrderView::CodeOfColumn(int column) const
{
    return column >= 0 && column < static_cast<int>(m_Layout.size()) ? m_Layout[static_cast<size_t>(column)].Id : -1;
}

// Unlike the stage, this grid keeps nothing of its rows: the records are freed, the columns
// rebuilt and the rows filled again from the order cache. Ticks are lost on the way.
void CAoeOrderView::ApplyColumnLayout(const std::vector<CQelColumn>& layout)
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        // This runs before the layout changes, because the Side cell holding each record is found
        // through the old positions.
        delete RowData(row);
        m_Grid.SetItemData(row, ColumnOfCode(2), 0);
    }
    // Read while `m_Layout` is still the old one, since `CodeOfColumn` looks there.
    const int sortedCode = CodeOfColumn(m_Grid.GetSortColumn());
    m_Layout = layout;
    m_Grid.SetRowCount(1);
    MakeColumns(m_Grid, layout, &m_Cols, &CommonOfSent, &aoe::SentHeading, &aoe::SentAlign);
    // `MakeColumns` filled the table by common id; this second one, by sent code, also covers the
    // columns the stage does not have.
    m_Codes.fill(-1);
    for (size_t i = 0; i < m_Layout.size(); ++i)
        if (m_Layout[i].Id >= 0 && m_Layout[i].Id < aoe::SentColumns)
            m_Codes[static_cast<size_t>(m_Layout[i].Id)] = static_cast<int>(i);
    // A hidden sort column leaves the rows unsorted.
    m_Grid.SetSortColumn(ColumnOfCode(sortedCode) >= 0 && m_Grid.GetColumnWidth(ColumnOfCode(sortedCode)) > 0
                             ? ColumnOfCode(sortedCode) : -1);
    // The rows the index names are gone, so it has to be rebuilt before the next search.
    m_IndexStale = true;
    ReloadRows();
}

void CAoeOrderView::SelectFilterButton()
{
    // All three buttons are cleared first, so that none stays set when neither open nor closed
    // orders are shown.
    for (UINT id : {aoe::AllRadio, aoe::OpenRadio, aoe::ClosedRadio})
        if (CWnd* button = GetDlgItem(id))
            button->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    const UINT chosen = ShowOpen && ShowClosed ? aoe::AllRadio : ShowOpen ? aoe::OpenRadio : ShowClosed ? aoe::ClosedRadio : 0;
    if (chosen != 0)
        CheckRadioButton(aoe::AllRadio, aoe::ClosedRadio, chosen);
}

void CAoeOrderView::OnFilter(UINT id)
{
    // Each flag is off only for the opposite button: "Open" gives true and false, "Closed" false
    // and true, "All" true for both.
    ShowOpen = id != aoe::ClosedRadio;
    ShowClosed = id != aoe::OpenRadio;
    SelectFilterButton();
    ResetRows();
}

// The record of a sent order, or null for the heading, a row out of range or a layout without the
// Side column.
CAoeRowData* CAoeOrderView::RowData(int row) const
{
    const int side = ColumnOfCode(2);
    if (side < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return nullptr;
    return reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, side));
}

void CAoeOrderView::OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int row = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR)->row;
    delete RowData(row);
    // The cleared pointer keeps a second notification for the same row from deleting the record
    // again.
    if (ColumnOfCode(2) >= 0 && row >= 1 && row < m_Grid.GetRowCount())
        m_Grid.SetItemData(row, ColumnOfCode(2), 0);
    *pResult = 0;
}

void CAoeOrderView::ResetRows()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    // An open editor is closed before its row disappears, so that it cannot write into a row that
    // is gone.
    m_Grid.EndEditing();
    // Going from the last row up, a deletion does not renumber the rows still to be visited.
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row)
        DeleteOrderRow(row);
    ReloadRows();
}

// Adds a row for each cached algo order the filter lets through. It does not clear the grid, so
// the caller must have emptied it, or orders would show twice.
void CAoeOrderView::ReloadRows()
{
    CGlobal* global = CGlobal::Instance();
    // Until the cache has its full order list nothing is filled, which avoids showing part of it.
    if (global == nullptr || m_Grid.GetSafeHwnd() == nullptr || !global->Cache.IsOrderListDone('E'))
        return;
    m_Grid.EndEditing();
    if (m_pFrame != nullptr)
        m_pFrame->RegisterOrderUpdates();
    // Oldest first, so that the newest ends on top.
    std::vector<const COrderUpdateItem*> orders;
    auto* map = global->Cache.GetOrderMap('E');
    POSITION pos = map != nullptr ? map->GetStartPosition() : nullptr;
    while (pos != nullptr) {
        CString key;
        COrderUpdateItem* order = nullptr;
        map->GetNextAssoc(pos, key, order);
        if (order != nullptr && (order->OrderFlags & aoe::AlgoOrderFlag) != 0 && Passes(*order))
            orders.push_back(order);
    }
    // Each row goes in above the one before, so ids 5, 9 and 7 are inserted as 5, 7, 9 and stand
    // as 9, 7, 5 before any sort.
    std::sort(orders.begin(), orders.end(),
              [](const COrderUpdateItem* a, const COrderUpdateItem* b) { return a->RecordId < b->RecordId; });
    BeginBulkRows();
    for (const COrderUpdateItem* order : orders)
        FillRow(InsertOrderRow(), *order);
    EndBulkRows();
    SortRows();
    UpdateTotals();
}

int CAoeOrderView::InsertOrderRow()
{
    // The first order is appended after the heading; each later one goes in at row 1 and pushes
    // the others down.
    const int row = m_Grid.InsertRow(_T(""), m_Grid.GetRowCount() > 1 ? 1 : -1, false, false);
    if (row < 0)
        return row;
    SetupRowCells(row);
    // These columns only report on the order. They are locked after `SetupRowCells`, which gave
    // the cells their types and formats.
    for (int code : {1, 2, 3, 24, 25, 26})
        if (const int col = ColumnOfCode(code); col >= 0)
            m_Grid.SetItemState(row, col, m_Grid.GetItemState(row, col) | ReadOnlyState);
    for (int code : {24, 25, 26})
        if (const int col = ColumnOfCode(code); col >= 0)
            m_Grid.SetItemFormat(row, col, FormatOf(aoe::Align::Right));
    // Every row below has a new number, so the index cannot be trusted until it is rebuilt.
    m_IndexStale = true;
    return row;
}

void CAoeOrderView::DeleteOrderRow(int row)
{
    // Deleting the row raises the notification in which `OnGridDeleteItem` frees its record.
    m_Grid.DeleteRow(row);
    m_IndexStale = true;
}

// Rebuilds the two maps only when a search comes after a change, so a run of inserts costs one
// pass. A row is filed under its record id if that is positive, else under its temporary id. If
// two rows share an id, the upper one is kept.
void CAoeOrderView::RefreshRowIndex() const
{
    if (m_IndexStale) {
        m_RowOf.clear();
        m_RowOfTemp.clear();
        for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
            const CAoeRowData* data = RowData(row);
            if (data == nullptr)
                continue;
            if (data->OrderRecordId > 0)
                m_RowOf.emplace(data->OrderRecordId, row);
            else if (!data->OrderTempId.IsEmpty())
                m_RowOfTemp.emplace(data->OrderTempId.GetString(), row);
        }
        m_IndexStale = false;
    }
}

// Answers -1 for an order that has no row, for instance because the filter hides it.
int CAoeOrderView::RowOfOrder(int recordId) const
{
    RefreshRowIndex();
    const auto found = m_RowOf.find(recordId);
    return found != m_RowOf.end() ? found->second : -1;
}

int CAoeOrderView::RowOfOrder(const COrderUpdateItem& order) const
{
    // The record id is tried first. An order just acknowledged has one while its row is still
    // filed under the temporary id, so a miss goes on to the second search.
    if (const int row = order.RecordId > 0 ? RowOfOrder(order.RecordId) : -1; row > 0)
        return row;
    RefreshRowIndex();
    if (order.TempId.IsEmpty())
        return -1;
    const auto found = m_RowOfTemp.find(order.TempId.GetString());
    if (found == m_RowOfTemp.end())
        return -1;
    // The temporary id is this order's while the cache files no other
    // record under it: an older order may have carried the same one.
    CGlobal* global = CGlobal::Instance();
    auto* map = global != nullptr ? global->Cache.GetOrderMap(order.Instrument) : nullptr;
    COrderUpdateItem* filed = nullptr;
    // Another record under this id means the row found belongs to that one; -1 makes the caller
    // add a new row.
    if (map != nullptr && map->Lookup(CString(order.TempId), filed) && filed != nullptr && filed != &order)
        return -1;
    return found->second;
}

// Writes an order into its row, new or already shown. Cells are compared before they are set, so a
// small update touches few of them.
void CAoeOrderView::FillRow(int row, const COrderUpdateItem& order)
{
    // This also catches the negative number `InsertOrderRow` returns when the grid gave no row.
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    CAoeRowData* data = RowData(row);
    if (data == nullptr && ColumnOfCode(2) >= 0) {
        data = new CAoeRowData;
        m_Grid.SetItemData(row, ColumnOfCode(2), reinterpret_cast<LPARAM>(data));
    }
    if (data != nullptr) {
        // Acknowledged, the row moves from the temporary id to the record id.
        const CStringA tempId = order.RecordId > 0 ? CStringA() : order.TempId;
        // The index is marked stale only when an id really changed, so ordinary updates of a known
        // order keep the maps.
        if (data->OrderRecordId != order.RecordId || data->OrderTempId != tempId) {
            data->OrderRecordId = order.RecordId;
            data->OrderTempId = tempId;
            m_IndexStale = true;
        }
    }
    const bool virtualGrid = m_Grid.GetVirtualMode() != FALSE;
    const COLORREF back = row % 2 == 1 ? aoe::OddRowColour : aoe::EvenRowColour;
    for (int code = 0; code < aoe::SentColumns; ++code) {
        const int col = ColumnOfCode(code);
        if (col < 0)
            continue;
        if (!virtualGrid && m_Grid.GetItemBkColour(row, col) != back)
            m_Grid.SetItemBkColour(row, col, back);
        if (code == 0) {
            if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
                check->SetCheck(FALSE);
            const UINT state = m_Grid.GetItemState(row, col);
            // With less than one share left there is nothing to change or cancel, so the tick is
            // locked, and `OnTickAll` passes the row over. Other state bits are kept either way.
            m_Grid.SetItemState(row, col, order.LvsQty < 1 ? state | ReadOnlyState : state & ~ReadOnlyState);
            continue;
        }
        // A time of 0 means that the column is no time or the order has none; the code below then
        // writes its text instead.
        if (const __time64_t time = aoe::SentCellTime(order, code); time != 0 && !virtualGrid)
            if (auto* timeCell = dynamic_cast<CGridCellDateTime*>(m_Grid.GetCell(row, col))) {
                // The order's own date and time, shown as the time of day.
                if (timeCell->GetTime()->GetTime() != time)
                    timeCell->SetTime(CTime(time));
                continue;
            }
        // An update changes a few texts; the others stay as they are.
        const CString text = aoe::SentCellText(order, code);
        const CGridCellBase* cell = virtualGrid ? nullptr : m_Grid.GetCell(row, col);
        if (cell == nullptr || std::wcscmp(cell->GetText(), text.GetString()) != 0)
            m_Grid.SetItemText(row, col, text);
    }
    // The colours come after the loop, because the side is read back from the cell just written.
    if (const int side = ColumnOfCode(2); side >= 0)
        m_Grid.SetItemFgColour(row, side, SideColour(m_Grid.GetItemText(row, side)));
    if (const int status = ColumnOfCode(1); status >= 0)
        m_Grid.SetItemFgColour(row, status, GetOrderStatusColor(&order, StatusColourScheme));
    // The rules run last, on the finished cells, with false to mark the row as a sent order.
    if (m_pFrame != nullptr)
        m_pFrame->ApplyRowRules(static_cast<unsigned>(row), m_Grid, *this, false);
}

// Adds or takes away one row's quantity as its cells show it. It must therefore run with -1 before
// a row is refilled or deleted, and with 1 after it is filled.
void CAoeOrderView::MoveTotals(int row, int sign)
{
    bool buy = false;
    const int qty = RowShare(row, ColumnOfCode(6), ColumnOfCode(2), buy);
    (buy ? m_BuyTotal : m_SellTotal) += sign * qty;
}

void CAoeOrderView::OnOrderUpdateMsg(const COrderUpdateMsg& msg, const COrderUpdateItem* order)
{
    // Updates of orders without the algo flag do not concern this window, and without the cached
    // record there is nothing to show.
    if ((msg.OrderFlags & aoe::AlgoOrderFlag) == 0 || order == nullptr || m_Grid.GetSafeHwnd() == nullptr)
        return;
    // Its cells read most of the record's fields, which span many cache
    // lines: they are asked for while the row is found.
    qel::AskFor(order);
    // One row changes: the totals move by its old and new quantity.
    const int row = RowOfOrder(*order);
    if (row > 0) {
        // The totals and the refill read most of its cells.
        m_Grid.AskForRowCells(row);
        // If a buy goes from 500 to 300 with a buy total of 1200, this leaves 700 and the call
        // after the refill makes it 1000.
        MoveTotals(row, -1);
    }
    // A row goes when its order is deleted or no longer fits the filter, such as one that closes
    // while only open orders are shown. If it had no row, nothing happens.
    if (msg.Action == 'D' || !Passes(*order)) {
        if (row > 0) {
            DeleteOrderRow(row);
            RepaintRows();
        }
    } else if (row > 0) {
        // Its cells keep their kinds and font: the row's height stays.
        BeginBulkRows();
        FillRow(row, *order);
        EndBulkRowsQuietly();
        MoveTotals(row, 1);
    } else {
        const int added = InsertOrderRow();
        FillRow(added, *order);
        MoveTotals(added, 1);
        RepaintRows();
    }
    // The labels show the totals just moved; the other rows are not counted again.
    ShowTotals(m_BuyTotal, m_SellTotal);
}

// Redoes only the status cell, with text and colour taken from the cached order. The row is looked
// up by record id alone, so one still filed under a temporary id is not found here.
void CAoeOrderView::OnOrderIdMsg(const COrderIdMsg& msg)
{
    const CGlobal* global = CGlobal::Instance();
    const int row = RowOfOrder(msg.RecordId);
    const int col = ColumnOfCode(1);
    if (global == nullptr || row < 1 || col < 0)
        return;
    if (const COrderUpdateItem* order = global->Cache.FindOrderByNumber(msg.RecordId)) {
        m_Grid.SetItemText(row, col, GetOrderStatusText(*order));
        m_Grid.SetItemFgColour(row, col, GetOrderStatusColor(order, StatusColourScheme));
        m_Grid.AutoSizeRow(row, FALSE);
        m_Grid.RedrawCell(row, col);
    }
}

// The rows stay visible, but with both ids cleared no update finds them any more: the rebuilt
// index has no entry for them.
void CAoeOrderView::ForgetOrders()
{
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (CAoeRowData* data = RowData(row)) {
            data->OrderRecordId = 0;
            data->OrderTempId.Empty();
        }
    m_IndexStale = true;
}

// The full count after a reload. Single updates start from these numbers, so they have to be right
// before the first `MoveTotals`.
void CAoeOrderView::UpdateTotals() { CountTotals(ColumnOfCode(6), ColumnOfCode(2), m_BuyTotal, m_SellTotal); }

void CAoeOrderView::OnTickAll()
{
    const int col = ColumnOfCode(0);
    if (col < 0 || !m_Grid.IsEditable())
        return;
    // Rows whose tick is locked, those with nothing left to trade, stay out of the selection.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if ((m_Grid.GetItemState(row, col) & ReadOnlyState) == 0)
            if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
                check->SetCheck(TRUE);
    m_Grid.Invalidate();
}

void CAoeOrderView::OnUntickAll()
{
    const int col = ColumnOfCode(0);
    if (col < 0)
        return;
    // No test for read-only cells here: clearing a tick is allowed on every row.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
            check->SetCheck(FALSE);
    m_Grid.Invalidate();
}

void CAoeOrderView::OnUpdateHasRows(CCmdUI* pCmdUI) { pCmdUI->Enable(RowCount() > 0); }

// ------------------------------------------------- a rejected order back

namespace {

// A text of a received order as a cell may hold it: no "~", NUL or line
// break, which the stage file could not carry.
CString Clean(const CStringA& text)
{
    CString clean(text);
    for (wchar_t bad : {L'~', L'\r', L'\n'})
        clean.Remove(bad);
    return clean;
}

CString YesNo(bool flag) { return flag ? L"Y" : L"N"; }

} // namespace

// Turns an order message back into a staged row, so that it can be corrected and sent again. Texts
// go through `Clean`, because the row will later be written to the stage file.
int CAoeStagedView::AddRowFromOrder(const COrderMsg& o)
{
    CStagedOrder row;
    row.Selected = true;
    row.Side = QelGuiOrderSideCodeToString(static_cast<TCHAR>(o.Side));
    row.Symbol = Clean(o.Sym);
    row.Account = Clean(o.Acct);
    row.Dest = Clean(o.Dest);
    row.Strategy = Clean(o.Strategy);
    row.Qty = o.Qty;
    row.Aggression = GetUrgencyText(o.ExecAggression);
    row.RefreshInt = o.RefreshInterval;
    row.PingInt = o.PingInterval;
    row.MinPctVol = o.MinPctVolume;
    row.MaxPctVol = o.MaxPctVolume;
    // The row holds whole percentages; 12.6 becomes 13, and a half is rounded away from zero.
    row.PctPerSlice = static_cast<int>(std::lround(o.PctPerSlice));
    // The texts an order form shows, which the send path reads back.
    CString price, priceType, secondPrice;
    CGlobal::GetOrderPriceTexts(o, price, priceType, secondPrice);
    row.Price = price;
    row.PriceType = priceType;
    row.Tif = CString(TifCodeToString(o.Tif, 0, 0));
    row.DisplayQty = o.Display;
    // Start and end carry a date and a time, while the received time is a time of day only, hence
    // the different conversions.
    row.StartTime = DateTimeStringToTime(o.StartTime.GetString());
    row.EndTime = DateTimeStringToTime(o.EndTime.GetString());
    row.RcvdTime = TimeStringToTime(o.OrderRcvdTime.GetString());
    row.LocateTime = DateTimeStringToTime(o.LocateTime.GetString());
    // An order without a locate time gets the present moment, as a newly made row does.
    if (row.LocateTime == 0)
        row.LocateTime = static_cast<__time64_t>(std::time(nullptr));
    row.Duration = o.Duration;
    row.Premium = o.Premium;
    row.CashComp = o.CashComponent;
    row.Ratio = o.Ratio;
    row.PairId = Clean(o.PairId);
    row.User = Clean(o.User);
    row.Peg = PegTextFromFlags(Clean(o.ExecInst));
    row.PriceTol = o.PriceTolerance;
    row.IgPrintSize = o.IgnorePrintsSize;
    row.IgPrintPct = o.IgnorePrintsPct;
    row.QtyToSize = o.QtyToleranceSize;
    row.MktStruct = o.MarketStructure;
    row.OrderComp = o.OrderCompletion;
    row.Auction = o.Auction;
    row.QtyTolPct = o.QtyTolerancePct;
    row.SizeLow = o.SizeLow;
    row.SizeMax = o.SizeMax;
    row.LocateQty = o.LocateQty;
    row.MinQty = o.MinQty;
    row.Tilt = o.Tilt;
    row.TargetPctVol = o.TargetPctVolume;
    row.TargetPrice = o.TargetPrice;
    row.ReactPrice = o.ReactPrice;
    row.MaxPctDev = o.MaxHighPctDeviation;
    row.MaxLowPctDev = o.MaxLowPctDeviation;
    row.ExecPriceLmt = o.ExecPriceLmt;
    row.AvgPriceLmt = o.AvgPriceLmt;
    row.PegDiff = o.PegDiff;
    row.Discretion = o.Discretion;
    row.PType = Clean(o.EspAoePriceType);
    row.SorPref = Clean(o.SorPreference);
    row.LocateBroker = Clean(o.LocateBroker);
    row.Moo = YesNo(o.Moo);
    row.Moc = YesNo(o.Moc);
    row.OppTrade = YesNo(o.OpportunisticTrade);
    row.TakeLiq = YesNo(o.TakeLiquidity);
    // This comes after strategy and destination are set, because the text for the code depends on
    // both.
    row.RiskFactor = GetAlgoParamText(Clean(o.RiskFactor), row.Strategy, row.Dest);
    row.BatchId = Clean(o.BatchId);
    row.ParentRecordId = o.ParentRecordId;
    // 0x100 is bit 8 and 0x1000000 is bit 24. No cell shows them; they travel in the row's record
    // until the order is built again.
    row.FlagBit8 = (o.OrderFlags & 0x100) != 0;
    row.FlagBit24 = (o.OrderFlags & 0x1000000) != 0;
    // The trader corrects and sends the order again from its row, even one
    // too long for a stage-file line (the file's writer leaves that out).
    return AddRowFromStagedOrder(row);
}

void CAoeStagedView::OnOrderReply(const COrderMsg& order)
{
    // Only an order with reject reasons comes back to the stage; any other reply leaves the grid
    // alone.
    if (order.RejectReasons.empty())
        return;
    // The stage file takes the row at its next writing.
    if (AddRowFromOrder(order) > 0)
        m_Grid.Invalidate();
}

// ------------------------------------------------------- creating rows

void CAoeStagedView::OnCreateOrder()
{
    // The dialog starts from the last split mode and template. If it is cancelled nothing is
    // stored, as `CreateRows` is what remembers the choices.
    CAoeCreateOrderDlg dialog(this);
    dialog.Values.Mode = SplitType;
    dialog.Values.TemplatePath = Template;
    CGlobal* global = CGlobal::Instance();
    dialog.BuyToCover = global != nullptr && (global->StationCfg.Features & 0x80000) != 0;
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    CreateRows(dialog.Values);
}

int CAoeStagedView::AddCreatedRow(const aoe::CreateValues& values, int qty)
{
    // The same defaults are used twice: to fill the record, and as `fresh`, so that `AddStagedRow`
    // can put its texts for new rows over the cells.
    const aoe::DefaultValues defaults = WindowDefaults();
    CStagedOrder row = RowWithDefaults(defaults);
    row.Side = values.Side;
    row.Symbol = values.Symbol;
    row.Qty = qty;
    return AddStagedRow(row, nullptr, &defaults);
}

void CAoeStagedView::CreateRows(const aoe::CreateValues& values)
{
    // Mode and template are kept as the starting values of the next dialog, and the template path
    // is read again below.
    SplitType = values.Mode;
    Template = values.TemplatePath;
    m_Grid.EndEditing();
    // Mode 1 spreads the order over the rows of the template file; any other mode cuts the
    // quantity into shares, one row for each.
    if (values.Mode == 1) {
        CTemplateOrder with;
        with.Side = values.Side;
        with.Symbol = values.Symbol;
        with.Qty = values.TotalQty;
        LoadStagedOrders(Template, &with);
    } else {
        for (int share : aoe::SplitShares(values.TotalQty, values.Splits))
            AddCreatedRow(values, share);
    }
    // The template path has already sorted and counted, but the split path has not, so both are
    // done here for either.
    SortRows();
    UpdateStageTotals();
    // The stage file is written at once, with a total of 0 as a plain stage and not as a template.
    SaveStagedOrders(StageFile, 0);
    if (m_pFrame != nullptr) {
        CMapStringToString symbols;
        symbols.SetAt(values.Symbol, values.Symbol);
        // The quotes are asked for here because `LoadStagedOrders` leaves them to its caller when
        // a template is used.
        m_pFrame->RequestSymbolQuotes(symbols);
    }
}

void CAoeStagedView::OnDeleteSelected()
{
    m_Grid.EndEditing();
    // Deleting from the bottom up leaves the numbers of the rows still to be tested unchanged.
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row)
        if (IsRowTicked(row))
            m_Grid.DeleteRow(row);
    ColourRows();
    UpdateStageTotals();
}

bool CAoeStagedView::OnDeleteAll()
{
    const CWinApp* app = AfxGetApp();
    const CString title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : _T("");
    // Any answer but Yes returns false with the rows untouched, so a caller can tell a refusal
    // from an emptied stage.
    if (ShowAppMessageBox(this, LoadResString(aoe::IdsDeleteAll), title, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_Grid.EndEditing();
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row)
        m_Grid.DeleteRow(row);
    ColourRows();
    UpdateStageTotals();
    return true;
}

void CAoeStagedView::OnSaveAsTemplate()
{
    // The no-change-directory flag keeps browsing in the dialog from moving the program's current
    // directory, on which relative paths depend.
    CFileDialog dialog(FALSE, _T(".txt"), Template, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       LoadResString(aoe::IdsTextFiles), this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer == IDOK)
        SaveTemplate(dialog.GetPathName());
}

// Writes the rows as a template, which needs their total. Without a row or a quantity column there
// is none, and the call returns false with no file written.
bool CAoeStagedView::SaveTemplate(const CString& path)
{
    if (RowCount() < 1 || GetColumnIndex(5) < 0)
        return false;
    int total = 0;
    // Rows of 300 and 100 give 400, against which they are three quarters and one quarter of an
    // order.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        total += static_cast<int>(std::wcstol(m_Grid.GetItemText(row, GetColumnIndex(5)).GetString(), nullptr, 10));
    // A stage of no shares has no proportions to keep.
    if (total <= 0)
        return false;
    Template = path;
    return SaveStagedOrders(path, total);
}

aoe::DefaultValues CAoeStagedView::WindowDefaults() const
{
    // The values are matched by position, so this list has to follow the order of the members in
    // `DefaultValues`; a swap between two of the same type would compile unnoticed.
    return {DefDest, DefStrategy, DefPrice, DefAcct, DefAgg, DefDisplay, DefSlices, DefMaxVol, DefMinVol, DefStart,
            DefEnd, DefDuration, DefTargetPctVol, DefMktStruct, DefRatio, DefPairID, DefLocateBroker};
}

// The counterpart of `WindowDefaults`. A new default has to be added in both, or it is lost when
// the settings are saved.
void CAoeStagedView::SetWindowDefaults(const aoe::DefaultValues& d)
{
    DefDest = d.Dest, DefStrategy = d.Strategy, DefPrice = d.Price, DefAcct = d.Acct, DefAgg = d.Agg;
    DefDisplay = d.Display, DefSlices = d.Slices, DefMaxVol = d.MaxVol, DefMinVol = d.MinVol, DefStart = d.Start;
    DefEnd = d.End, DefDuration = d.Duration, DefTargetPctVol = d.TargetPctVol, DefMktStruct = d.MktStruct;
    DefRatio = d.Ratio, DefPairID = d.PairID, DefLocateBroker = d.LocateBroker;
}

CStagedOrder CAoeStagedView::RowWithDefaults(const aoe::DefaultValues& d) const
{
    // A new row: the defaults, a time given as its time today.
    CStagedOrder row;
    // Columns without a default give null here and keep the value of an empty order.
    for (int id = 0; id < aoe::StageColumns; ++id)
        if (const CString* text = aoe::DefaultKey(d, id))
            aoe::SetStageField(row, id, *text);
    row.RcvdTime = TimeStringToTime("000000");
    // The locate time starts as the present moment, whereas the received time above is midnight.
    row.LocateTime = static_cast<__time64_t>(std::time(nullptr));
    return row;
}

int CAoeStagedView::AddImportedRow(const aoe::ImportLine& line, const aoe::DefaultValues& defaults)
{
    // The defaults go in first, so that what the line brings can replace them; side, symbol and
    // quantity always come from the line.
    CStagedOrder row = RowWithDefaults(defaults);
    row.Side = line.Side;
    row.Symbol = line.Symbol;
    row.Qty = line.Qty;
    // The line's price, destination and strategy where it gives them.
    if (!line.Price.IsEmpty())
        row.Price = line.Price;
    if (!line.Dest.IsEmpty())
        row.Dest = line.Dest;
    if (!line.Strategy.IsEmpty())
        row.Strategy = line.Strategy;
    return AddStagedRow(row, nullptr, &defaults);
}

void CAoeStagedView::OnImportFile()
{
    CAoeImportDlg dialog(this);
    dialog.ImpFile = ImpFile;
    dialog.ExtraFields = StrUser ? TRUE : FALSE;
    // The template choice is shared with the create dialog through `SplitType`, where 1 means a
    // template.
    dialog.ApplyTemplate = SplitType == 1 ? TRUE : FALSE;
    dialog.TemplatePath = Template;
    dialog.Defaults = WindowDefaults();
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    // The members are set before `ImportFile` runs, because it reads the path, the extra-fields
    // option and the template from them. The dialog's defaults are passed along for this import
    // only and do not become the window's.
    ImpFile = dialog.ImpFile;
    StrUser = dialog.ExtraFields != FALSE;
    SplitType = dialog.ApplyTemplate ? 1 : 0;
    Template = dialog.TemplatePath;
    ImportFile(SplitType == 1, &dialog.Defaults);
}

// Reads a text file of order lines into staged rows, straight or each spread over the template.
// Without `given` the window's own defaults fill what a line leaves out.
bool CAoeStagedView::ImportFile(bool applyTemplate, const aoe::DefaultValues* given)
{
    const aoe::DefaultValues defaults = given != nullptr ? *given : WindowDefaults();
    const CString caption = LoadResString(aoe::IdsError);
    CString text;
    // A file that cannot be opened is reported before anything in the grid has changed.
    if (!ReadUnicodeTextFile(ImpFile, text)) {
        CString message;
        message.Format(LoadResString(aoe::IdsCannotOpenImport), ImpFile.GetString());
        ShowAppMessageBox(this, message, caption, MB_OK | MB_ICONERROR);
        return false;
    }
    m_Grid.EndEditing();
    std::vector<aoe::ImportLine> lines;
    int failedLine = 0;
    // On a failure `lines` still holds the lines parsed before it, and `failedLine` names the one
    // the message shows.
    const aoe::ImportResult result = aoe::ParseImportText(text, StrUser, lines, failedLine);
    CMapStringToString symbols;
    // `LoadStagedOrders` opens a bulk of its own for each line; inside this one only the last end
    // measures the row heights.
    BeginBulkRows();
    for (const aoe::ImportLine& line : lines) {
        if (applyTemplate) {
            CTemplateOrder with;
            with.Side = line.Side;
            with.Symbol = line.Symbol;
            with.Price = line.Price;
            with.Dest = line.Dest;
            with.Strategy = line.Strategy;
            with.Qty = line.Qty;
            // The template is read again for every line and scaled to that line's quantity, so
            // three lines over a template of four rows can add twelve.
            LoadStagedOrders(Template, &with);
        } else {
            AddImportedRow(line, defaults);
        }
        // A symbol on several lines is kept once, so it is asked for once.
        symbols.SetAt(line.Symbol, line.Symbol);
    }
    EndBulkRows();
    if (result != aoe::ImportResult::Read) {
        // The rows of the lines before it stay, not yet sorted or totalled.
        CString message;
        message.Format(LoadResString(result == aoe::ImportResult::CannotRead ? aoe::IdsImportReadError
                                                                            : aoe::IdsImportParseError),
                       failedLine);
        ShowAppMessageBox(this, message, caption, MB_OK | MB_ICONERROR);
        return false;
    }
    // Rows added straight from lines have not been sorted or counted yet; doing it once here
    // spares a sort for each of them.
    SortRows();
    UpdateStageTotals();
    if (m_pFrame != nullptr)
        m_pFrame->RequestSymbolQuotes(symbols);
    return true;
}

