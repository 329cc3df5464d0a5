// The locate list's presentation: the dark rows and their grid lines, the
// status colour, the view's background outside the list, the list's
// context menu ("LOCATE" of the list menus), dragging the selected rows
// out as text and Add/Replace Filter from the clicked cell.
#include "FrontEnd/Manager/trading/locate/LocateView.h"

#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>
#include <ctime>
#include <vector>

QEL_USE_RESOURCES(ListMenus);

namespace {
constexpr COLORREF EvenBack = RGB(24, 24, 24), OddBack = RGB(12, 12, 12), CellTextColour = RGB(230, 230, 230);
constexpr COLORREF ViewBack = RGB(45, 45, 45);
constexpr int StatusColumn = 1;
} // namespace

// Custom draw comes in stages, and each reply asks for the next: the list's prepaint asks for
// items, an item's prepaint asks for its cells and a post-paint call. The cell stage only sets
// colours and leaves the text to the control; the grid is drawn at post-paint so that the cells
// cannot paint over it. Dropping either flag at the item stage would lose the colours or the
// lines.
void CLocateView::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        draw->clrText = CellTextColour;
        // Rows alternate by item number, not by record: item 0 gets the (24, 24, 24) back, item 1
        // the (12, 12, 12) one, so a row that moves by one place changes its shade.
        draw->clrTextBk = item % 2 != 0 ? OddBack : EvenBack;
        if (draw->iSubItem == StatusColumn)
            if (const CLocateRow* row = RowAt(item); row != nullptr && row->Record != nullptr)
                draw->clrText = GetOrderStatusColor(row->Record, 100);
        // Set by each painted cell and cleared at post-paint, so the grid is drawn once for an
        // item and only when some cell of it was painted.
        m_gridPending = true;
        return;
    }
    case CDDS_ITEMPOSTPAINT:
        if (m_gridPending) {
            m_gridPending = false;
            DrawItemGrid(draw);
        }
        return;
    default: return;
    }
}

// Gathers the lines of one row and draws them in a single PolyPolyline call. The two arrays must
// stay in step: each entry of counts says how many of the points belong to its line. Three visible
// columns give 3 * 2 + 5 = 11 points and the counts 2, 2, 2, 5.
void CLocateView::DrawItemGrid(NMLVCUSTOMDRAW* draw)
{
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    if (dc == nullptr || item < 0)
        return;
    // The pen is made at the first row drawn and kept in the view for later rows.
    if (m_gridPen.GetSafeHandle() == nullptr)
        m_gridPen.CreatePen(PS_SOLID, 1, ViewBack);
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    for (int column = 0; column <= FillerColumn; ++column) {
        CRect label;
        // A column with an empty rectangle, such as one of zero width, gets no line; otherwise its
        // line would fall on its neighbour's.
        if (!m_list.GetSubItemRect(item, column, LVIR_LABEL, label) || label.IsRectEmpty())
            continue;
        // In column 0 the line stands 4 pixels left of the label, in the others on the label's own
        // left edge: a first label starting at 4 has its line at 0.
        const int x = column == 0 ? label.left - 4 : label.left;
        points.push_back({x, label.top - 1});
        points.push_back({x, label.bottom - 1});
        counts.push_back(2);
    }
    CRect whole;
    if (m_list.GetItemRect(item, &whole, LVIR_BOUNDS)) {
        // The frame moves up by one pixel because a rectangle's bottom lies just outside it. A row
        // from 20 to 40 is framed at 19 and 39, so its lower line is inside the row and its upper
        // line falls on the lower line of the row above.
        whole.OffsetRect(0, -1);
        points.push_back({whole.left, whole.top});
        points.push_back({whole.right, whole.top});
        points.push_back({whole.right, whole.bottom});
        points.push_back({whole.left, whole.bottom});
        points.push_back({whole.left, whole.top});
        counts.push_back(5);
    }
    CPen* old = dc->SelectObject(&m_gridPen);
    if (!counts.empty())
        dc->PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
    // The former pen goes back into the context, which the list owns and goes on using; m_gridPen
    // must not stay selected there.
    dc->SelectObject(old);
}

BOOL CLocateView::OnEraseBkgnd(CDC* pDC)
{
    if (m_backgroundErased)
        return CFormView::OnEraseBkgnd(pDC);
    FillViewBackground(*this, *pDC, {&m_list}, ViewBack);
    m_backgroundErased = true;
    return TRUE;
}

HBRUSH CLocateView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The bar's labels on the view's dark background.
    if (nCtlColor == CTLCOLOR_STATIC) {
        // The brush belongs to the view and is made once. The caller paints with the returned
        // handle after this method has ended, so a local brush would be gone by then.
        if (m_labelBrush.GetSafeHandle() == nullptr)
            m_labelBrush.CreateSolidBrush(ViewBack);
        pDC->SetTextColor(CellTextColour);
        pDC->SetBkColor(ViewBack);
        return reinterpret_cast<HBRUSH>(m_labelBrush.GetSafeHandle());
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CLocateView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CFormView::OnWindowPosChanged(lpwndpos);
    // Only a frame change with rows in the list asks for a new layout. It is posted, not called,
    // so it runs after the current position change has been dealt with.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && m_list.GetSafeHwnd() != nullptr
        && m_list.GetItemCount() > 0)
        PostMessage(WM_RELAYOUT, 0, 0);
}

LRESULT CLocateView::OnRelayout(WPARAM, LPARAM)
{
    // The checks are made here because the message arrives later than it was posted.
    if (m_columnsReady && m_list.Header().GetSafeHwnd() != nullptr)
        m_list.Header().ResizeLastColumn();
    return 0;
}

// Stores where the click fell, then shows the menu. The row is kept by its key in m_rows and not
// by pointer, since updates may free or move it before the command runs; ClickedRow turns the key
// back into a row.
void CLocateView::OnListRClick(NMHDR*, LRESULT* pResult)
{
    CPoint screen;
    GetCursorPos(&screen);
    CPoint point = screen;
    m_list.ScreenToClient(&point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    m_clickItem = m_list.SubItemHitTest(&hit);
    // A click beside the rows leaves item and column at -1 and the key empty, which greys
    // Add/Replace Filter. The menu is shown even so.
    m_clickColumn = m_clickItem >= 0 ? hit.iSubItem : -1;
    m_clickRow.Empty();
    // The item gives only the row's address, so the map is searched for the entry that owns it, to
    // get the key.
    if (const CLocateRow* row = RowAt(m_clickItem))
        for (const auto& [key, kept] : m_rows)
            if (kept.get() == row) {
                m_clickRow = CString(key.c_str());
                break;
            }
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(ListMenusId))
        return;
    if (CMenu* popup = FindNamedPopup(menu, _T("LOCATE"))) {
        // The frame, when there is one, owns the menu and so receives its commands; otherwise the
        // view does.
        CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(this);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
    }
}

void CLocateView::OnListBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_list.GetSelectedCount() == 0)
        return;
    // The focused row is the drag's image.
    DragListRowsText(m_list, SelectionText());
}

// Turns the clicked cell into the filter condition of its column and rebuilds the list. It returns
// false and leaves Filter as it was when the item is negative, the column is out of range (the
// filler column included) or the column's kind is 0.
bool CLocateView::AddReplaceFilter(int item, int column)
{
    if (item < 0 || column < 0 || column >= FillerColumn)
        return false;
    auto condition = std::make_unique<CFilterItem>();
    // Starting from a copy of the column's present condition carries over whatever Clear does not
    // reset.
    if (const CFilterItem* old = Filter.GetCondition(column))
        *condition = *old;
    condition->Clear();
    const CLocateRow* row = RowAt(item);
    if (row != nullptr && row->Record != nullptr) {
        condition->Text = CellText(*row, column);
        const std::time_t when = static_cast<std::time_t>(DateTimeStringToTime(row->Record->OrderTime.GetString()));
        std::tm local{};
        // Date and time are taken from the order's time whichever column was clicked, in local
        // time: 14:07:09 gives "140709". A time of 0 or less leaves both as Clear left them.
        if (when > 0 && localtime_r(&when, &local) != nullptr) {
            char date[16] = {}, time[16] = {};
            std::strftime(date, sizeof date, "%Y%m%d", &local);
            std::strftime(time, sizeof time, "%H%M%S", &local);
            condition->Date = CString(date);
            condition->Time = CString(time);
        }
    }
    int kind = Filter.KindOfColumn(column);
    // A column of kind 8 is filtered as plain text.
    if (kind == 8)
        kind = CFilterItem::KindText;
    if (kind == 0)
        return false;
    condition->Kind = kind;
    switch (kind) {
    case CFilterItem::KindNumber: condition->Number = GroupedUserNumber(condition->Text); break;
    case CFilterItem::KindList: condition->AddListValue(condition->Text); break;
    case CFilterItem::KindYesNo:
        // Only the exact texts "Yes" and "Y" count as yes; everything else, an empty cell too,
        // gives 0.
        condition->Flag = condition->Text == _T("Yes") || condition->Text == _T("Y") ? 1 : 0;
        break;
    default: break;
    }
    // The filter takes ownership here, so condition is empty from this line on. The list is
    // rebuilt last, when the filter is complete; item numbers read before that may no longer fit.
    Filter.SetCondition(column, std::move(condition));
    Filter.MarkColumn(column);
    Filter.SetModified(true);
    RebuildList();
    return true;
}

CLocateRow* CLocateView::ClickedRow() const { return m_clickRow.IsEmpty() ? nullptr : FindRow(m_clickRow); }

void CLocateView::OnAddReplaceFilter()
{
    // The clicked row where it is now; nothing when it has gone.
    if (CLocateRow* row = ClickedRow()) {
        const int item = FindItem(row, true);
        if (item >= 0)
            AddReplaceFilter(item, m_clickColumn);
    }
}

void CLocateView::OnUpdateAddReplaceFilter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ClickedRow() != nullptr && m_clickColumn >= 0);
}
