// The position summary view's start-up, destruction and window messages.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPositionSummaryView, CPsListView)

BEGIN_MESSAGE_MAP(CPositionSummaryView, CPsListView)
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CPositionSummaryView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CPositionSummaryView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CPositionSummaryView::OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_CLICK, &CPositionSummaryView::OnClick)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CPositionSummaryView::OnHeaderItemChanged)
    ON_NOTIFY(HDN_DIVIDERDBLCLICK, 0, &CPositionSummaryView::OnHeaderDividerDblClick)
    ON_MESSAGE(WM_RELAYOUT, &CPositionSummaryView::OnRelayout)
    ON_MESSAGE(WM_HEADER_DRAGEND, &CPositionSummaryView::OnHeaderDragEnd)
    ON_PS_CLOSE_OUTS()
    ON_PS_ORDER_COMMANDS()
    ON_COMMAND(ID_EDIT_COPY, &CPositionSummaryView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CPositionSummaryView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CPositionSummaryView::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CPositionSummaryView::OnUpdateEditSelectAll)
    ON_WM_KEYDOWN()
    ON_COMMAND(IdMoveRowUp, &CPositionSummaryView::MoveRowUp)
    ON_COMMAND(IdMoveRowDown, &CPositionSummaryView::MoveRowDown)
    ON_COMMAND(IdInsertBlankRow, &CPositionSummaryView::InsertBlankRow)
    ON_COMMAND(IdDeleteRow, &CPositionSummaryView::DeleteBlankRow)
    ON_COMMAND(IdHideRows, &CPositionSummaryView::HideRows)
    ON_COMMAND(IdRestoreHiddenRows, &CPositionSummaryView::RestoreHiddenRows)
    ON_UPDATE_COMMAND_UI_RANGE(IdMoveRowUp, IdDeleteRow, &CPositionSummaryView::OnUpdateArrange)
    ON_UPDATE_COMMAND_UI_RANGE(IdHideRows, IdRestoreHiddenRows, &CPositionSummaryView::OnUpdateArrange)
    ON_COMMAND_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CPositionSummaryView::OnFilterCommand)
    ON_COMMAND(ID_FILTER_TOGGLE, &CPositionSummaryView::OnFilterCommandToggle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CPositionSummaryView::OnUpdateFilterCommand)
    ON_COMMAND(IdAddReplaceFilter, &CPositionSummaryView::OnAddReplaceFilter)
    ON_UPDATE_COMMAND_UI(IdAddReplaceFilter, &CPositionSummaryView::OnUpdateAddReplaceFilter)
    ON_COMMAND(IdDetails, &CPositionSummaryView::OnDetails)
    ON_UPDATE_COMMAND_UI(IdDetails, &CPositionSummaryView::OnUpdateDetails)
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CPositionSummaryView::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_REFLECT(NM_RCLICK, &CPositionSummaryView::OnRowRightClick)
    ON_COMMAND(IdSwitchToFocusWindow, &CPositionSummaryView::SwitchToFocusWindow)
    ON_COMMAND(IdSetLinkSymbol, &CPositionSummaryView::LinkSelectedSymbol)
    ON_UPDATE_COMMAND_UI(IdSetLinkSymbol, &CPositionSummaryView::OnUpdateSetLinkSymbol)
    ON_COMMAND_EX(IdCreateOpeningPosition, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdCreateOpeningPosition, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdAdjustOpeningPosition, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdAdjustOpeningPosition, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdCreateLocate, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdCreateLocate, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdAdjustLocate, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdAdjustLocate, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdExercise, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdExercise, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdAllocate, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdAllocate, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdAveragePrices, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdAveragePrices, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdFees, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdFees, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdCancelAccountOrders, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdCancelAccountOrders, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND_EX(IdCancelBoGroupOrders, &CPositionSummaryView::OnMaintenanceCommand)
    ON_UPDATE_COMMAND_UI(IdCancelBoGroupOrders, &CPositionSummaryView::OnUpdateMaintenance)
    ON_COMMAND(IdSettings, &CPositionSummaryView::OnSettings)
END_MESSAGE_MAP()

CPositionSummaryView::CPositionSummaryView()
{
    m_columnWidths.fill(-1);
    m_columnIds.fill(-1);
    m_totalsColumns.fill(-1);
    m_widths.fill(0);
    m_totalsRow.Item = new CPositionItemEx;
}

CPositionSummaryView::~CPositionSummaryView()
{
    ClearRows();
    delete m_totalsRow.Item;
    m_totalsRow.Item = nullptr;
}

BOOL CPositionSummaryView::PreCreateWindow(CREATESTRUCT& cs)
{
    SetPositionListStyle(cs, true);
    return CQelListView::PreCreateWindow(cs);
}

void CPositionSummaryView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    m_frame = dynamic_cast<CPositionSummaryFrame*>(GetParentFrame());
    if (m_frame != nullptr) {
        m_frame->View = this;
        m_frame->TabBar.View = this;
        m_frame->TotalsBar.View = this;
        m_frame->SetWindowTitle(Global().CmdLine.m_strPid);
        if (!m_frame->ShowStatus)
            HideFrameBar(*m_frame, m_frame->StatusBar);
    }
    Filter.SetView(this);
    m_font = std::make_unique<CFont>();
    SetUpList();
    LoadSettings(true);
    BuildColumns(GetListCtrl());
    if (CListCtrl* totals = TotalsList())
        BuildColumns(*totals);
    ApplyColors();
    if (m_frame != nullptr)
        m_frame->ApplyStatusLayout();
    // Sorted by "Acct", ascending, until the user chooses.
    StartSortedBy(m_header, 2, m_sortColumn, m_sortAscending);
    if (m_frame != nullptr) {
        const struct {
            const CStringList* list;
            int columnId;
        } initial[] = {{&m_frame->InitialAccounts, 1}, {&m_frame->InitialUnderlyings, 58}, {&m_frame->InitialSymbols, 0}};
        for (const auto& [list, columnId] : initial) {
            if (list->IsEmpty())
                continue;
            auto condition = std::make_unique<CFilterItem>();
            condition->Kind = CFilterItem::KindList;
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                condition->AddListValue(list->GetNext(pos));
            Filter.SetCondition(columnId, std::move(condition));
            Filter.MarkColumn(columnId);
        }
    }
    const CString& ini = Global().WindowStateFile();
    const CString section = m_frame != nullptr ? m_frame->SectionName : CString();
    RestoreFilterFiles(Filter, section, ini, m_restoreFilter);
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
}

void CPositionSummaryView::OnDestroy()
{
    ClearRows();
    // The last filter file for the window's own section and the template.
    if (m_frame != nullptr) {
        StoreLastFilter(Filter, m_frame->SectionName, _T("PositionSummary-0"), Global().WindowStateFile());
        m_frame->View = nullptr;
        m_frame->TabBar.View = nullptr;
        m_frame->TotalsBar.View = nullptr;
    }
    ReleaseListSurface(m_memDC, m_oldBitmap, m_header);
    CQelListView::OnDestroy();
}

CListCtrl* CPositionSummaryView::TotalsList() const
{
    return m_frame != nullptr ? TotalsListOf(m_frame->TotalsBar) : nullptr;
}

CQelStatusBar* CPositionSummaryView::FrameStatusBar() const
{
    if (m_frame == nullptr || m_frame->StatusBar.GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_frame->StatusBar;
}

void CPositionSummaryView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int position = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    if (position == 43 || position == FillerPosition)
        return;
    SortByColumn(position);
}

void CPositionSummaryView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    DrawEveryItem(pNMHDR, pResult, [this](NMLVCUSTOMDRAW* draw) { DrawRow(GetListCtrl(), draw); });
}

void CPositionSummaryView::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    if (m_tab == 1 && info->iItem >= 0 && info->iSubItem == 0)
        ToggleSpread();
}

BOOL CPositionSummaryView::OnEraseBkgnd(CDC* pDC)
{
    // Only the margins, once: the rows paint themselves. The watermark
    // goes on whatever was erased.
    BOOL erased = TRUE;
    if (!EraseRowMarginsOnce(GetListCtrl(), m_header, *pDC, m_backgroundErased))
        erased = CQelListView::OnEraseBkgnd(pDC);
    m_watermark.Draw(*this, m_header, *pDC);
    return erased;
}

void CPositionSummaryView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    m_backgroundErased = false;
    if (CQelStatusBar* bar = FrameStatusBar()) {
        bar->Invalidate();
        bar->UpdateWindow();
    }
    PostMessage(WM_RELAYOUT, 1, 0);
}

// The totals row scrolls sideways with the rows, so that its cells stay
// under their columns.
void CPositionSummaryView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQelListView::OnHScroll(nSBCode, nPos, pScrollBar);
    AlignTotalsScroll(GetListCtrl(), TotalsList());
}

// A wheel scroll repaints the rows and brings the totals list back in step
// (the filler's width and the sideways position).
BOOL CPositionSummaryView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const BOOL handled = CQelListView::OnMouseWheel(nFlags, zDelta, pt);
    Invalidate(FALSE);
    PostMessage(WM_RELAYOUT, 1, 0);
    return handled;
}

void CPositionSummaryView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    TakeColumnWidth(pNMHDR, GetListCtrl(), m_widths.data(), ListColumns);
    Invalidate(FALSE);
}

void CPositionSummaryView::OnHeaderDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The header's own handling sizes by the list's item texts, which these
    // rows, painted by the view, do not have.
    *pResult = 1;
    if (FitColumnAtDivider(pNMHDR, GetListCtrl(), m_widths.data(), ListColumns,
                           [this](int position) { return GetAutoColumnWidth(position); }))
        PostMessage(WM_RELAYOUT, 0, 0);
}

// Keeps the frame's totals list in step: the filler's width (1) or every
// width (0), and the horizontal scroll position.
LRESULT CPositionSummaryView::OnRelayout(WPARAM wParam, LPARAM)
{
    if (!m_columnsReady || m_header.GetSafeHwnd() == nullptr)
        return 0;
    m_header.ResizeLastColumn();
    SyncTotalsList(GetListCtrl(), TotalsList(), ListColumns, FillerPosition, wParam != 0);
    return 0;
}

LRESULT CPositionSummaryView::OnHeaderDragEnd(WPARAM, LPARAM)
{
    if (m_header.GetSafeHwnd() != nullptr)
        CopyColumnOrder(GetListCtrl(), TotalsList(), ListColumns);
    return 0;
}

// ---------------------------------------------------------------- row commands
CListCtrl& CPositionSummaryView::CommandList() const { return GetListCtrl(); }

CBaseFrame* CPositionSummaryView::CommandFrame() const { return m_frame; }

CString CPositionSummaryView::WindowCaption() const
{
    const CString caption = LoadResString(3016);
    return caption.IsEmpty() ? CString(_T("Position Summary")) : caption;
}

CString CPositionSummaryView::PositionAccountOf(const CString& symbol) const
{
    for (const CPosRow* row : m_rows)
        if (row != nullptr && row->Item != nullptr && CString(row->Item->Sym) == symbol)
            return CString(row->Item->Acct);
    return CString();
}

bool CPositionSummaryView::BarsTicket(const CPosRow* row, bool cover) const
{
    return cover ? IsFlaggedPosition(row) : IsSpreadContext(row);
}

void CPositionSummaryView::OnUpdateOrderCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsOrderCommandEnabled(pCmdUI->m_nID)); }

BOOL CPositionSummaryView::OnOrderCommand(UINT id)
{
    RunOrderCommand(id);
    return TRUE;
}

void CPositionSummaryView::OnUpdateCancelOrders(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCancelEnabled()); }

void CPositionSummaryView::OnCancelOrders(UINT id) { CancelOrdersForRows(id); }
