// The global position summary view's start-up, destruction and window
// messages.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsCurrencies.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGlobalPsView, CQelListView)

BEGIN_MESSAGE_MAP(CGlobalPsView, CQelListView)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CGlobalPsView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CGlobalPsView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CGlobalPsView::OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_CLICK, &CGlobalPsView::OnClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CGlobalPsView::OnRowRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CGlobalPsView::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CGlobalPsView::OnHeaderItemChanged)
    ON_MESSAGE(WM_RELAYOUT, &CGlobalPsView::OnRelayout)
    ON_MESSAGE(WM_HEADER_DRAGEND, &CGlobalPsView::OnHeaderDragEnd)
    ON_COMMAND_EX(33122, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33122, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33124, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33124, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33126, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33126, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33128, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33128, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33275, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33275, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33337, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33337, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33139, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33139, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33142, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33142, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33159, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33159, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33319, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33319, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33320, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33320, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33276, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33276, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND_EX(33338, &CGlobalPsView::OnCloseOut)
    ON_UPDATE_COMMAND_UI(33338, &CGlobalPsView::OnUpdateCloseOut)
    ON_COMMAND(ID_FILE_PRINT, &CGlobalPsView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CGlobalPsView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CGlobalPsView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CGlobalPsView::OnUpdatePrint)
    ON_COMMAND_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CGlobalPsView::OnFilterCommand)
    ON_COMMAND(ID_FILTER_TOGGLE, &CGlobalPsView::OnFilterCommandToggle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CGlobalPsView::OnUpdateFilterCommand)
    ON_COMMAND(IdSetAlias, &CGlobalPsView::OnSetAliasCommand)
    ON_COMMAND(IdRemoveAlias, &CGlobalPsView::OnRemoveAliasCommand)
    ON_UPDATE_COMMAND_UI(IdSetAlias, &CGlobalPsView::OnUpdateAliasCommand)
    ON_UPDATE_COMMAND_UI(IdRemoveAlias, &CGlobalPsView::OnUpdateAliasCommand)
    ON_COMMAND(IdSettings, &CGlobalPsView::OnSettings)
    ON_COMMAND(ID_EDIT_COPY, &CGlobalPsView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGlobalPsView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CGlobalPsView::OnEditSelectAll)
    ON_COMMAND(IdAddReplaceFilter, &CGlobalPsView::OnAddReplaceFilter)
    ON_UPDATE_COMMAND_UI(IdAddReplaceFilter, &CGlobalPsView::OnUpdateAddReplaceFilter)
    ON_COMMAND(IdDetails, &CGlobalPsView::OnDetails)
    ON_UPDATE_COMMAND_UI(IdDetails, &CGlobalPsView::OnUpdateDetails)
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND_EX(IdBuy, &CGlobalPsView::OnOrderCommand)
    ON_UPDATE_COMMAND_UI(IdBuy, &CGlobalPsView::OnUpdateOrderCommand)
    ON_COMMAND_EX(IdSell, &CGlobalPsView::OnOrderCommand)
    ON_UPDATE_COMMAND_UI(IdSell, &CGlobalPsView::OnUpdateOrderCommand)
    ON_COMMAND_EX(IdShort, &CGlobalPsView::OnOrderCommand)
    ON_UPDATE_COMMAND_UI(IdShort, &CGlobalPsView::OnUpdateOrderCommand)
    ON_COMMAND_EX(IdCoverPosition, &CGlobalPsView::OnOrderCommand)
    ON_UPDATE_COMMAND_UI(IdCoverPosition, &CGlobalPsView::OnUpdateOrderCommand)
    ON_COMMAND_EX(IdCoverHalf, &CGlobalPsView::OnOrderCommand)
    ON_UPDATE_COMMAND_UI(IdCoverHalf, &CGlobalPsView::OnUpdateOrderCommand)
    ON_COMMAND_EX(IdCoverQuarter, &CGlobalPsView::OnOrderCommand)
    ON_UPDATE_COMMAND_UI(IdCoverQuarter, &CGlobalPsView::OnUpdateOrderCommand)
    ON_COMMAND_RANGE(IdCancelOrders, IdCancelSellShortOrders, &CGlobalPsView::OnCancelOrders)
    ON_UPDATE_COMMAND_UI_RANGE(IdCancelOrders, IdCancelSellShortOrders, &CGlobalPsView::OnUpdateCancelOrders)
    ON_COMMAND_EX(IdCancelAccountOrders, &CGlobalPsView::OnCancelVisible)
    ON_UPDATE_COMMAND_UI(IdCancelAccountOrders, &CGlobalPsView::OnUpdateCancelVisible)
    ON_COMMAND_EX(IdCancelBoGroupOrders, &CGlobalPsView::OnCancelVisible)
    ON_UPDATE_COMMAND_UI(IdCancelBoGroupOrders, &CGlobalPsView::OnUpdateCancelVisible)
    ON_COMMAND(IdSetLinkSymbol, &CGlobalPsView::LinkSelectedSymbol)
    ON_UPDATE_COMMAND_UI(IdSetLinkSymbol, &CGlobalPsView::OnUpdateSetLinkSymbol)
    ON_COMMAND(IdSwitchToFocusWindow, &CGlobalPsView::SwitchToFocusWindow)
END_MESSAGE_MAP()

std::size_t CSubtotalKeyHash::operator()(const CSubtotalKey& key) const
{
    const std::hash<std::wstring> text;
    std::size_t h = text(key.account);
    h ^= text(key.group) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

CString LimitCellText(const CString& text)
{
    return text.GetLength() > CGlobalPsView::MaxCellText ? text.Left(CGlobalPsView::MaxCellText) : text;
}

CGlobalPsView::CGlobalPsView()
{
    m_savedWidths.fill(-1);
    for (int i = 0; i < ListColumns; ++i)
        m_order[static_cast<std::size_t>(i)] = i;
    m_widths.fill(0);
    m_totalsRow.Item = new CPositionItemEx;
    m_currencies = std::make_unique<CCurrencyState>();
}

CGlobalPsView::~CGlobalPsView()
{
    ClearRows();
    delete m_totalsRow.Item;
    m_totalsRow.Item = nullptr;
}

CGlobal& CGlobalPsView::Global() const { return *CGlobal::Instance(); }

BOOL CGlobalPsView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK | LVS_SMALLICON)) | LVS_REPORT | LVS_SHOWSELALWAYS
        | WS_BORDER | WS_VISIBLE;
    return CQelListView::PreCreateWindow(cs);
}

void CGlobalPsView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    m_frame = dynamic_cast<CGlobalPsFrame*>(GetParentFrame());
    if (m_frame != nullptr) {
        m_frame->View = this;
        m_frame->TotalsBar.View = this;
        // The status bar stays hidden in this window.
        if (m_frame->StatusBar.GetSafeHwnd() != nullptr) {
            m_frame->StatusBar.ShowWindow(SW_HIDE);
            m_frame->RecalcLayout();
        }
    }
    Filter.SetView(this);
    m_font = std::make_unique<CFont>();
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && m_header.GetSafeHwnd() == nullptr)
        m_header.SubclassWindow(header->GetSafeHwnd());
    {
        CClientDC dc(this);
        if (m_memDC.GetSafeHdc() == nullptr) {
            m_memDC.CreateCompatibleDC(&dc);
            m_memBitmap.CreateCompatibleBitmap(&dc, 2000, 32);
            m_oldBitmap = m_memDC.SelectObject(&m_memBitmap);
        }
    }
    LoadSettings();
    BuildColumns(list);
    if (CListCtrl* totals = TotalsList())
        BuildColumns(*totals);
    ApplyColors();
    m_sortColumn = 1;
    m_sortAscending = true;
    m_header.SetSortCol(1);
    m_header.SetSortUp(true);
    const CString& ini = Global().LastStateIni;
    const CString section = m_frame != nullptr ? m_frame->SectionName : CString();
    TCHAR buffer[255] = {};
    ReadProfileValue(section, _T("LastFilter"), _T(""), buffer, 255, ini);
    if (buffer[0] != 0)
        Filter.SetLastLoadedPath(buffer);
    if (m_restoreFilter) {
        TCHAR startup[255] = {};
        ReadProfileValue(section, _T("StartupFilter"), _T(""), startup, 255, ini);
        if (startup[0] != 0)
            Filter.LoadFromFile(startup);
    }
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
}

void CGlobalPsView::OnDestroy()
{
    // The last filter file goes into the window's own section (the
    // template too), so that each window finds its own.
    if (m_frame != nullptr) {
        const CString& ini = Global().LastStateIni;
        if (m_frame->SectionName.Find(_T("-0")) < 0)
            WriteProfileValue(m_frame->SectionName, _T("LastFilter"), Filter.GetLastLoadedPath(), ini);
        WriteProfileValue(_T("GlobalPosSum-0"), _T("LastFilter"), Filter.GetLastLoadedPath(), ini);
    }
    ClearRows();
    if (m_frame != nullptr) {
        m_frame->View = nullptr;
        m_frame->TotalsBar.View = nullptr;
    }
    if (m_memDC.GetSafeHdc() != nullptr && m_oldBitmap != nullptr)
        m_memDC.SelectObject(m_oldBitmap);
    m_header.DeleteFont();
    CQelListView::OnDestroy();
}

CListCtrl* CGlobalPsView::TotalsList() const
{
    if (m_frame == nullptr || m_frame->TotalsBar.List.GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_frame->TotalsBar.List;
}

void CGlobalPsView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int position = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    if (position <= 0 || position >= FillerPosition)
        return;
    SortByColumn(position);
}

void CGlobalPsView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        DrawRow(GetListCtrl(), draw);
        *pResult = CDRF_SKIPDEFAULT;
        break;
    default: *pResult = CDRF_DODEFAULT; break;
    }
}

// A row that leaves the list is no longer listed; it stays in its map.
void CGlobalPsView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* row = reinterpret_cast<CPosRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    if (row == nullptr)
        return;
    row->Visible = false;
    row->ListIndex = -1;
}

void CGlobalPsView::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    if (info->iItem >= 0 && info->iSubItem == 0)
        ToggleAccount(info->iItem);
}

void CGlobalPsView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    m_rightClickItem = info->iItem;
    m_rightClickSubItem = info->iSubItem;
    m_rightClickAccount.Empty();
    m_rightClickOnAccount = false;
    if (info->iItem >= 0)
        if (const CPosRow* row = RowAt(info->iItem); row != nullptr && row->Item != nullptr) {
            m_rightClickAccount = CString(row->Item->Acct);
            m_rightClickOnAccount = row->IsAccountRow;
        }
    CPoint screen = info->ptAction;
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void CGlobalPsView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(RowMenuPopup);
    if (popup == nullptr)
        return;
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParentFrame());
}

void CGlobalPsView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    BeginBandOrTextDrag(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->ptAction);
}

void CGlobalPsView::OnMouseMove(UINT nFlags, CPoint point)
{
    ExtendBand(point);
    CQelListView::OnMouseMove(nFlags, point);
}

void CGlobalPsView::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndBand();
    CQelListView::OnLButtonUp(nFlags, point);
}

void CGlobalPsView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CancelMouseDrag();
    CQelListView::OnRButtonDown(nFlags, point);
}

CWnd* CGlobalPsView::CommandHeader() const
{
    return m_header.GetSafeHwnd() != nullptr ? const_cast<CQelHeaderCtrl*>(&m_header) : nullptr;
}

UINT CGlobalPsView::HeaderMenuId() const { return gpsum::MenuId; }

BOOL CGlobalPsView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (RouteHeaderMouse(wParam, lParam))
        return TRUE;
    // Hot keys first; their commands then go on to the normal routing.
    if (lParam == 0)
        OnHotKeyCommand(static_cast<int>(LOWORD(wParam)));
    return CQelListView::OnCommand(wParam, lParam);
}

BOOL CGlobalPsView::OnEraseBkgnd(CDC* pDC)
{
    if (m_backgroundErased)
        return CQelListView::OnEraseBkgnd(pDC);
    CListCtrl& list = GetListCtrl();
    CRect header(0, 0, 0, 0);
    if (m_header.GetSafeHwnd() != nullptr && m_header.GetItemCount() > 0)
        m_header.GetItemRect(0, &header);
    EraseListMargins(list, *pDC, static_cast<int>(header.bottom), list.GetBkColor());
    m_backgroundErased = true;
    return TRUE;
}

void CGlobalPsView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    m_backgroundErased = false;
    PostMessage(WM_RELAYOUT, 1, 0);
}

void CGlobalPsView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
        SendMessage(WM_COMMAND, IdDetails);
    CQelListView::OnKeyDown(nChar, nRepCnt, nFlags);
    PostMessage(WM_RELAYOUT, 1, 0);
}

void CGlobalPsView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMHEADER*>(pNMHDR);
    if (info->pitem != nullptr && (info->pitem->mask & HDI_WIDTH) != 0 && info->iItem >= 0
        && info->iItem < ListColumns)
        m_widths[static_cast<std::size_t>(info->iItem)] = GetListCtrl().GetColumnWidth(info->iItem);
    Invalidate(FALSE);
}

LRESULT CGlobalPsView::OnRelayout(WPARAM wParam, LPARAM)
{
    if (!m_columnsReady || m_header.GetSafeHwnd() == nullptr)
        return 0;
    m_header.ResizeLastColumn();
    SyncTotalsList(GetListCtrl(), TotalsList(), ListColumns, FillerPosition, wParam != 0);
    m_widths[FillerPosition] = GetListCtrl().GetColumnWidth(FillerPosition);
    return 0;
}

LRESULT CGlobalPsView::OnHeaderDragEnd(WPARAM, LPARAM)
{
    CopyColumnOrder(GetListCtrl(), TotalsList(), ListColumns);
    return 0;
}

// ----------------------------------------------------------------- filter

bool CGlobalPsView::MatchFilter(CPosRow* row)
{
    class Adapter : public CGlobalPsFilterRow {
    public:
        Adapter(const CGlobalPsView& view, CPosRow& row) : m_view(view), m_row(row)
        {
            if (row.Item != nullptr) {
                m_account = CString(row.Item->Acct);
                m_symbol = CString(row.Item->Sym);
            }
        }
        bool HasPosition() const override { return m_row.Item != nullptr; }
        bool IsExempt() const override { return m_row.FilterExempt; }
        void SetVisible(bool visible) override { m_row.Visible = visible; }
        const CString& Account() const override { return m_account; }
        CString Alias() const override { return m_view.GetCellText(&m_row, 2); }
        CString InstrumentText() const override { return m_view.GetCellText(&m_row, 3); }
        const CString& Symbol() const override { return m_symbol; }
        double Quantity() const override { return m_row.Item->Position; }
        const CString& Currency() const override { return m_row.Currency; }
        double BaseValue() const override { return m_row.BaseCurValue; }
        double LocalValue() const override { return m_row.Item->ValueNc; }
        double DailyPnlBase() const override { return m_row.BaseCurDailyPnl; }
        double DailyPnlLocal() const override { return m_row.Item->DailyPlNc; }
        bool HasDetails() const override { return m_row.QuoteRecord != nullptr; }
        const CString& Description() const override { return m_row.QuoteRecord->Description; }
        double Last() const override { return m_view.GetCellNumber(&m_row, 9); }
        double Strike() const override { return m_view.GetCellNumber(&m_row, 14); }
        CString Expiration() const override { return m_view.GetCellText(&m_row, 15); }
        double DaysToMaturity() const override
        {
            return m_row.QuoteRecord != nullptr ? m_row.QuoteRecord->DaysToExpire : 0;
        }
        TCHAR PutCall() const override
        {
            const CString text = m_view.GetCellText(&m_row, 17);
            return text.IsEmpty() ? 0 : text[0];
        }
        const CString& Underlying() const override
        {
            m_underlying = m_view.GetCellText(&m_row, 18);
            return m_underlying;
        }

    private:
        const CGlobalPsView& m_view;
        CPosRow& m_row;
        CString m_account, m_symbol;
        mutable CString m_underlying;
    };
    if (row == nullptr)
        return false;
    if (Filter.Conditions().empty()) {
        row->Visible = row->Item != nullptr;
        return row->Visible;
    }
    Adapter adapter(*this, *row);
    return Filter.MatchRow(adapter);
}

CFilterHeader* CGlobalPsView::GetFilterHeader()
{
    if (m_header.GetSafeHwnd() == nullptr)
        return nullptr;
    if (m_marks == nullptr)
        m_marks = std::make_unique<CQelHeaderFilterMarks>(m_header);
    return m_marks.get();
}

int CGlobalPsView::GetClickedColumnKey()
{
    if (m_header.GetSafeHwnd() == nullptr || HeaderClick.x < 0)
        return -1;
    CPoint screen = HeaderClick;
    m_header.ClientToScreen(&screen);
    const int position = m_header.GetItemFromPt(screen);
    return position >= 1 && position < FillerPosition ? position : -1;
}

CWnd* CGlobalPsView::GetDialogOwner() { return this; }

CString CGlobalPsView::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void CGlobalPsView::SetWindowTitle(const CString& title)
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SetWindowTitle(title);
}

bool CGlobalPsView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    return ConditionEditor && ConditionEditor(request, working);
}

INT_PTR CGlobalPsView::RunViewDialog(CDialog& dialog)
{
    if (DialogRunner)
        return DialogRunner(dialog);
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

void CGlobalPsView::OnFilterCommand(UINT id) { Filter.RouteCommand(id); }

void CGlobalPsView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID) {
    case ID_FILTER_ADD_EDIT: pCmdUI->Enable(GetClickedColumnKey() >= 0); break;
    case ID_FILTER_REMOVE: {
        const int key = GetClickedColumnKey();
        pCmdUI->Enable(key >= 0 && Filter.GetCondition(key) != nullptr);
        break;
    }
    case ID_FILTER_REMOVE_ALL: pCmdUI->Enable(!Filter.Conditions().empty()); break;
    default: pCmdUI->Enable(TRUE); break;
    }
}

void CGlobalPsView::OnUpdateAliasCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsAliasCommandEnabled()); }
