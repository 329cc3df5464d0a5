// The trader list's drawing: the theme's colours, the status colours and
// highlights per cell, the grid lines, the first erase after a resize or a
// sort, and the mouse: the row menu and the double click.
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

QEL_USE_RESOURCES(ListMenus);   // the row menu (319)

void CTraderListView::ApplySkinTheme()
{
    m_colors = traderlist::ThemeOf(SkinTheme);
    if (m_gridPen.GetSafeHandle() != nullptr)
        m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, m_colors.Grid);
    if (GetSafeHwnd() == nullptr)
        return;
    GetListCtrl().SetBkColor(m_colors.Background);
    GetListCtrl().SetTextBkColor(m_colors.Background);
    Invalidate();
}

void CTraderListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        m_postPaint = true;
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        const CStationItem* record = VisibleAt(row);
        draw->clrText = m_colors.Text;
        draw->clrTextBk = row % 2 != 0 ? m_colors.OddRow : m_colors.EvenRow;
        if (record != nullptr) {
            const traderlist::CellColors colors =
                traderlist::CellColorsOf(*record, draw->iSubItem, row, m_colors, TodayDateText());
            draw->clrText = colors.Text;
            draw->clrTextBk = colors.Back;
        }
        return;
    }
    case CDDS_ITEMPOSTPAINT: {
        if (!m_postPaint)
            return;
        m_postPaint = false;
        CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
        if (dc == nullptr)
            return;
        CRect bounds(draw->nmcd.rc);
        // The row's background over the strip at x 2-3 left of its first cell.
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        dc->FillSolidRect(CRect(2, bounds.top, 4, bounds.bottom), row % 2 != 0 ? m_colors.OddRow : m_colors.EvenRow);
        if (GridLines)
            DrawGridLines(*dc, bounds);
        return;
    }
    default: return;
    }
}

void CTraderListView::DrawGridLines(CDC& dc, CRect rect)
{
    rect.OffsetRect(0, -1);
    int order[traderlist::Columns] = {};
    for (int i = 0; i < traderlist::Columns; ++i)
        order[i] = i;
    GetListCtrl().GetColumnOrderArray(order, traderlist::Columns);
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    points.reserve(2 * traderlist::Columns + 5);
    int x = rect.left;
    for (int position = 0; position < traderlist::Columns; ++position) {
        const int column = order[position];
        const int width = column >= 0 && column < traderlist::Columns ? Widths[static_cast<std::size_t>(column)] : 0;
        if (width <= 0)
            continue;
        points.push_back({x, rect.top});
        points.push_back({x, rect.bottom});
        counts.push_back(2);
        x += width;
    }
    points.push_back({rect.left, rect.top});
    points.push_back({rect.right, rect.top});
    points.push_back({rect.right, rect.bottom});
    points.push_back({rect.left, rect.bottom});
    points.push_back({rect.left, rect.top});
    counts.push_back(5);
    CPen* old = dc.SelectObject(&m_gridPen);
    dc.PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
    dc.SelectObject(old);
}

BOOL CTraderListView::OnEraseBkgnd(CDC* pDC)
{
    if (m_backgroundErased)
        return CQelListView::OnEraseBkgnd(pDC);
    m_backgroundErased = true;
    CRect client;
    GetClientRect(&client);
    int top = 0;
    if (Header.GetSafeHwnd() != nullptr) {
        CRect header;
        Header.GetWindowRect(&header);
        ScreenToClient(&header);
        top = header.bottom;
    }
    int bottom = top;
    if (VisibleCount() > 0) {
        CRect last;
        if (GetListCtrl().GetItemRect(VisibleCount() - 1, &last, LVIR_BOUNDS))
            bottom = std::max(top, static_cast<int>(last.bottom));
    }
    pDC->FillSolidRect(CRect(0, top, 2, client.bottom), m_colors.Background);
    pDC->FillSolidRect(CRect(0, top, client.right, top + 2), m_colors.Background);
    if (bottom < client.bottom)
        pDC->FillSolidRect(CRect(0, bottom, client.right, client.bottom), m_colors.Background);
    return TRUE;
}

void CTraderListView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    m_backgroundErased = false;
    if (m_setupFinished && VisibleCount() > 0)
        Header.ResizeLastColumn();
    // The frame around the list repainted, not erased.
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CTraderListView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && m_setupFinished && VisibleCount() > 0)
        Header.ResizeLastColumn();
}

void CTraderListView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_setupFinished)
        return;
    const auto* change = reinterpret_cast<NMHEADER*>(pNMHDR);
    if (change->iItem >= 0 && change->iItem < traderlist::Columns && GetSafeHwnd() != nullptr) {
        Widths[static_cast<std::size_t>(change->iItem)] = GetListCtrl().GetColumnWidth(change->iItem);
        Invalidate();
    }
}

void CTraderListView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    OnEditTrader();
    *pResult = 0;
}

void CTraderListView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(traderlist::ListMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(traderlist::ListMenuPopup);
    if (popup == nullptr)
        return;
    CPoint at;
    GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y,
                          Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(this));
}

BOOL CTraderListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (Header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(Header.GetDlgCtrlID())
        && lParam != 0 && (HIWORD(wParam) == 0x0204 || HIWORD(wParam) == 0x8204 || HIWORD(wParam) == 0x0200)) {
        if (HIWORD(wParam) != 0x0200)
            OnHeaderRightButton(HIWORD(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return TRUE;
    }
    return CQelListView::OnCommand(wParam, lParam);
}

void CTraderListView::OnHeaderRightButton(WORD code, CPoint headerPoint)
{
    CPoint screen = headerPoint;
    Header.ClientToScreen(&screen);
    if (code == 0x0204) {
        Header.SetCapture();
        m_headerPress = screen;
        m_headerSquare.SetRect(screen.x - 3, screen.y - 3, screen.x + 4, screen.y + 4);
        return;
    }
    if (GetCapture() != &Header)
        return;
    ReleaseCapture();
    if (!m_headerSquare.PtInRect(screen))
        return;
    const int column = Header.GetItemFromPt(m_headerPress);
    FilterColumn = column >= 0 && column < traderlist::DataColumns ? column : -1;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    static constexpr struct {
        UINT command, text;
        LPCTSTR literal;
    } Items[] = {{traderlist::FilterEditCommand, 6327, _T("Add/Edit &Filter...")},
                 {traderlist::FilterRemoveCommand, 6328, _T("&Remove Filter")},
                 {traderlist::FilterRemoveAllCommand, 6835, _T("Re&move All Filters")},
                 {0, 0, nullptr},
                 {traderlist::FilterLoadCommand, 6836, _T("&Load Filters...")},
                 {traderlist::FilterSaveCommand, 6837, _T("&Save Filters")},
                 {traderlist::FilterSaveAsCommand, 6838, _T("&Save Filters As...")}};
    for (const auto& item : Items) {
        if (item.command == 0) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        const CString text = LoadResString(item.text);
        menu.AppendMenu(MF_STRING, item.command, text.IsEmpty() ? item.literal : text.GetString());
    }
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y,
                        Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(this));
}
