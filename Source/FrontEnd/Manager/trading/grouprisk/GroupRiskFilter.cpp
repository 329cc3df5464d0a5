// The group risk view's row filter (CGrFilter through CGrFilterHost), its
// commands and Add/Replace Filter, the header's menu and window move, the
// divider double-click and printing.
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"

namespace {

// A row as the filter tests it: the group's name and the figures its cells show.
class CGrRowValues : public CGrFilterRow {
public:
    // Holds references only, so an instance must not outlive the row and view it is built from;
    // PassesFilter makes one on the stack for each match.
    CGrRowValues(const CGroupRiskView& view, CPosRow& row) : m_view(view), m_row(row) {}
    bool HasGroup() const override { return CGroupRiskView::GroupOf(&m_row) != nullptr; }
    // The verdict is stored in the row itself, which is why the row is held by a non-const
    // reference while the view is const.
    void SetVisible(bool visible) override { m_row.Visible = visible; }
    // Dereferences the group without a test, so HasGroup must have returned true for this row
    // first.
    CString Name() const override { return CGroupRiskView::GroupOf(&m_row)->Name; }
    double Number(int column) const override { return m_view.GetCellValue(&m_row, column); }

private:
    const CGroupRiskView& m_view;
    CPosRow& m_row;
};

} // namespace

// ------------------------------------------------------------ the filter's host

CFilterHeader* CGrFilterHost::GetFilterHeader() { return HeaderFilterMarks(m_view.m_header, m_marks); }

int CGrFilterHost::GetClickedColumnKey()
{
    // The column is worked out from the stored point of the last header click, not from the
    // current mouse position.
    const int column = HeaderItemAt(m_view.m_header, m_view.m_headerClick);
    // Columns from DataColumns upwards cannot be filtered, so a click on one gives -1, the same as
    // a click on no column.
    return column >= 0 && column < grouprisk::DataColumns ? column : -1;
}

// Runs the filter again over the rows the view already holds; the rows are not read from the cache
// again.
void CGrFilterHost::RebuildRows() { m_view.ReapplyFilter(); }

CWnd* CGrFilterHost::GetDialogOwner() { return &m_view; }

CString CGrFilterHost::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void CGrFilterHost::SetWindowTitle(const CString& title)
{
    // The pointer and the window handle are tested separately, as a frame object can exist without
    // its window.
    if (m_view.m_frame != nullptr && m_view.m_frame->GetSafeHwnd() != nullptr)
        m_view.m_frame->SetWindowTitle(title);
}

bool CGrFilterHost::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    // The general condition dialog over the program's lists (the master
    // groups for "Master Group"), unless a hook stands in for it.
    return EditProgramCondition(&m_view, CGlobal::Instance(), request, working, m_view.ConditionEditor,
                                [this](CDialog& dialog) { return RunDialog(dialog, false); });
}

INT_PTR CGrFilterHost::RunDialog(CDialog& dialog, bool)
{
    CGlobal* global = CGlobal::Instance();
    // Without the application object the dialog still runs, by its own DoModal. The unnamed bool
    // parameter has no effect.
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

// ------------------------------------------------------------ rows through the filter

bool CGroupRiskView::PassesFilter(CPosRow& row)
{
    // MatchRow pulls the name and figures through this adapter and can set the row's Visible flag
    // through it, so a call may change the row as well as return a verdict.
    CGrRowValues values(*this, row);
    return Filter.MatchRow(values);
}

void CGroupRiskView::ReapplyFilter()
{
    // Only the list's items go; the row objects stay in m_rowList and are offered to ShowRow again
    // in that order. Without a window the control is left alone, but the steps below still run.
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    for (CPosRow* row : m_rowList)
        ShowRow(row);
    // The filter may have changed which rows are shown, so the sums are marked stale before
    // RecalcTotals runs.
    m_summedStale = true;
    Renumber();
    RecalcTotals(false);
    Resort();
    RepaintBelowRows(true);
}

void CGroupRiskView::AddReplaceFilter()
{
    // Works from the cell last clicked. No row, or a column outside the data columns, leaves the
    // filter as it is.
    const CPosRow* row = m_clickedRow;
    const int column = m_clickedColumn;
    if (row == nullptr || column < 0 || column >= grouprisk::DataColumns)
        return;
    // Both the cell's text and its number are handed over, so the condition can be built for the
    // name column as well as for figures. Rows are filtered again only when a condition was really
    // added.
    if (AddCellCondition(Filter, column, GetCellText(row, column), GetCellValue(row, column)))
        ReapplyFilter();
}

void CGroupRiskView::OnFilterCommand(UINT id)
{
    Filter.RouteCommand(id);
    // Comes after the routing, so that a file name changed by the command is already in place when
    // the title is composed.
    UpdateTitle(); // the list file's name and the filter file's

}

void CGroupRiskView::OnFilterRange(UINT id) { OnFilterCommand(id); }

void CGroupRiskView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    // Takes the column from the same host method the filter uses, so the menu item's state refers
    // to the header column that was clicked.
    UpdateFilterCommand(pCmdUI, Filter, FilterHost.GetClickedColumnKey());
}

void CGroupRiskView::RestoreFilterFiles()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || m_frame == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const CString section = m_frame->SectionName;
    // Whole, at any length.
    const CString last = GetPrivateProfileString(section, _T("LastFilter"), _T(""), ini);
    // The last path is remembered even when the restore setting is off; this sets the path and
    // loads no conditions.
    if (!last.IsEmpty())
        Filter.SetLastLoadedPath(last);
    // From here on the setting decides: only with m_restoreFilter on is the startup filter loaded
    // into the view.
    if (!m_restoreFilter)
        return;
    const CString startup = GetPrivateProfileString(section, _T("StartupFilter"), _T(""), ini);
    if (!startup.IsEmpty()) {
        Filter.LoadFile(startup);
        // The title is composed again only after a load, since it names the filter file.
        UpdateTitle();
    }
}

// ------------------------------------------------------------ the header

void CGroupRiskView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen;
    // Every header mouse event is fed to the drag tracker, and screen is used only once it returns
    // true. Until then no menu is shown.
    if (!m_headerDrag.OnHeaderEvent(event, m_header, GetParentFrame(), point, m_headerClick, screen))
        return;
    // At the release, shifted by the header's horizontal place in the list.
    CRect header, list;
    m_header.GetWindowRect(&header);
    GetWindowRect(&list);
    // A list scrolled sideways has its header starting left of the list's edge. With the release
    // at x 300 and the header 40 pixels to the left, the menu opens at 260.
    ShowHeaderMenu(CPoint(screen.x + header.left - list.left, screen.y));
}

void CGroupRiskView::ShowHeaderMenu(CPoint screen)
{
    // The window's own words, with their mnemonics.
    HeaderMenuTexts texts;
    texts.Actions = 5695;
    texts.Filter = 7289;
    texts.Edit = 5697;
    texts.View = 5698;
    texts.System = 5699;
    texts.Close = 5694;
    texts.Exit = 5700;
    ::ShowHeaderMenu(grouprisk::MenuId, ID_FILTER_ADD_EDIT, ID_FILTER_REMOVE, screen,
                     m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this, texts);
}

int CGroupRiskView::GetAutoColumnWidth(int column)
{
    // Without a window there are no items to measure, and only the totals text can count towards
    // the width.
    const int items = GetSafeHwnd() != nullptr ? GetListCtrl().GetItemCount() : 0;
    // The totals row is measured as one extra entry after the items. With 12 items and the totals
    // row on, the count is 13 and index 12 takes the totals text.
    return WidestTextWidth(m_memDC, m_font.get(), items + (m_totalRowPos >= 0 ? 1 : 0), [&](int i) {
        return i < items ? GetCellText(RowAt(i), column) : GetTotalsCellText(column);
    });
}

void CGroupRiskView::OnDividerDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int column = reinterpret_cast<NMHEADER*>(pNMHDR)->iItem;
    if (column < 0 || column >= grouprisk::DataColumns)
        return;
    GetListCtrl().SetColumnWidth(column, GetAutoColumnWidth(column));
    // Posted rather than sent, so the layout runs after this notification handler has returned to
    // the header.
    PostMessage(WM_RELAYOUT, 0, 0);
}

// ------------------------------------------------------------ printing

CPsPrintLayout CGroupRiskView::PrintLayout()
{
    // The callbacks below capture this view and List points at its control, so the layout must not
    // be used after the view is gone.
    CPsPrintLayout layout;
    layout.List = &GetListCtrl();
    layout.Columns = grouprisk::ListColumns;
    layout.PrintedPositions = grouprisk::DataColumns;
    layout.Totals = m_totalRowPos >= 0;
    layout.ReserveTotalsLine = true;
    layout.FontFace = _T("Arial");
    layout.CellText = [this](int item, int column) {
        // A negative item number stands for the totals row; other numbers are list positions, so
        // the printout follows the list's current order and filter.
        return item < 0 ? GetTotalsCellText(column) : GetCellText(RowAt(item), column);
    };
    // Only the name is set to the left; figures go to the right so that their digits line up.
    layout.Align = [](int column) { return column == grouprisk::NameColumn ? DT_LEFT : DT_RIGHT; };
    layout.Window = LoadResString(3045);
    layout.Rows = _T("positions");
    layout.SelectedReport = 7290;
    layout.AllReport = 7291;
    return layout;
}

