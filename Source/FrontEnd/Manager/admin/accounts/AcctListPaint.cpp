// The Account List's look: the themes, the rows coloured by status, the
// grid lines and the background below the rows.
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/admin/accounts/AcctListView.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommCtrl.h"

#include <vector>

namespace {
// This bit of Flags3 counts only for accounts whose AcctStatus is 1, where it picks the
// DisabledDel colour pair instead of the Disabled one.
constexpr unsigned DisabledForDeletion = 0x8; // Flags3
} // namespace

// The values are positional, so each row must keep the field order of AcctListTheme. A number
// without a case, such as 10 or the 100 that LoadSettings takes when no theme is stored, ends in
// the default row.
AcctListTheme AcctListThemeOf(int theme)
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF green = RGB(0, 255, 0), yellow = RGB(255, 255, 0), pink = RGB(255, 192, 192);
    switch (theme) {
    case 0: return {black, black, black, white, RGB(64, 64, 64), green, RGB(255, 96, 96), yellow};
    case 1: return {RGB(35, 66, 101), RGB(58, 110, 165), RGB(35, 66, 101), white, black, green, pink, yellow};
    case 2: return {RGB(0, 0, 148), RGB(0, 0, 204), RGB(0, 0, 148), white, black, green, pink, yellow};
    case 3: return {RGB(131, 75, 131), RGB(88, 128, 120), RGB(131, 75, 131), white, black, green, pink, yellow};
    case 4: return {RGB(101, 87, 63), RGB(150, 130, 92), RGB(101, 87, 63), white, black, green, pink, yellow};
    case 5: return {RGB(33, 63, 33), RGB(58, 112, 58), RGB(33, 63, 33), white, black, green, pink, yellow};
    case 6: return {black, RGB(0, 64, 0), black, white, RGB(80, 80, 80), green, pink, yellow};
    // Themes 7 and 11 have light rows with black text, so their status colours are the darker
    // green, red and olive, which stay readable on white.
    case 7:
        return {white, white, RGB(224, 224, 224), black, RGB(192, 192, 192), RGB(0, 128, 0), RGB(255, 0, 0),
                RGB(128, 128, 0)};
    case 8: return {black, RGB(64, 0, 0), black, white, RGB(64, 64, 64), green, RGB(255, 96, 96), yellow};
    case 9: return {black, RGB(0, 0, 64), black, white, RGB(64, 64, 64), green, RGB(255, 96, 96), yellow};
    case 11:
        return {white, white, white, black, RGB(192, 192, 192), RGB(0, 128, 0), RGB(255, 0, 0), RGB(128, 128, 0)};
    default:
        return {RGB(12, 12, 12), RGB(24, 24, 24), RGB(12, 12, 12), RGB(230, 230, 230), RGB(45, 45, 45),
                RGB(64, 255, 64), RGB(255, 72, 72), RGB(255, 255, 64)};
    }
}

// Theme is set even before the window exists; the list control, the pen and the repaint need a
// window and are left out until there is one.
void CAcctListView::ApplySkinTheme()
{
    Theme = AcctListThemeOf(SkinTheme);
    if (GetSafeHwnd() == nullptr)
        return;
    GetListCtrl().SetBkColor(Theme.Background);
    // The pen object must give up its old GDI pen before it can take a new one.
    m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, Theme.Grid);
    // Cleared before the repaint, because OnEraseBkgnd fills the area around the rows only while
    // this is false; otherwise the old theme's background would remain there.
    m_backgroundPainted = false;
    Invalidate(TRUE);
    UpdateWindow();
}

// The row is an index into m_shown, the accounts left by the filter, and not into all accounts. A
// row out of range still gets its stripe colours, so the caller can always draw with the result.
void CAcctListView::CellColours(int row, int column, COLORREF& text, COLORREF& back) const
{
    back = row % 2 != 0 ? Theme.Odd : Theme.Even;
    text = Theme.Text;
    if (row < 0 || row >= ShownCount())
        return;
    const CAcctItem& account = *m_shown[static_cast<std::size_t>(row)];
    // Highlighting colours every cell of the row and takes precedence; without it only the text of
    // the status column changes. A status other than 0, 1 or 2 keeps the theme's colours either
    // way.
    if (HiliteByAcctStatus) {
        switch (account.AcctStatus) {
        case 0:
            back = Colours.EnabledBg;
            text = Colours.EnabledTxt;
            break;
        case 1:
            // Flags3 may carry other bits as well: 0xA & 0x8 is 8, so that account takes the
            // DisabledDel pair, while 0x2 gives 0 and takes the Disabled pair.
            if ((static_cast<unsigned>(account.Flags3) & DisabledForDeletion) != 0) {
                back = Colours.DisabledDelBg;
                text = Colours.DisabledDelTxt;
            } else {
                back = Colours.DisabledBg;
                text = Colours.DisabledTxt;
            }
            break;
        case 2:
            back = Colours.CloseCxlBg;
            text = Colours.CloseCxlTxt;
            break;
        default: break;
        }
    } else if (column == acctlist::ColStatus) {
        switch (account.AcctStatus) {
        case 0: text = Theme.Enabled; break;
        case 1: text = Theme.Disabled; break;
        case 2: text = Theme.CloseCxl; break;
        default: break;
        }
    }
}

// Each stage has to ask for the next one through its result: the control reports rows only after
// CDRF_NOTIFYITEMDRAW, and cells and the end of a row only after the two flags returned for the
// row.
void CAcctListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
        // Tells the post-paint stage that at least one cell of the row was drawn, so that the grid
        // is not laid over a row whose cells were skipped.
        m_rowDrawn = true;
        CellColours(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem, draw->clrText, draw->clrTextBk);
        return;
    case CDDS_ITEMPOSTPAINT:
        if (m_rowDrawn) {
            m_rowDrawn = false;
            DrawRowGrid(draw);
        }
        return;
    default: return;
    }
}

// Runs after the control has drawn the row, so the lines lie on top of the cells.
void CAcctListView::DrawRowGrid(NMLVCUSTOMDRAW* draw)
{
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    CListCtrl& list = GetListCtrl();
    CRect bounds;
    if (dc == nullptr || item < 0 || !list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    // This strip is painted with or without grid lines. It is at fixed client x 2 to 4, next to
    // the 2-pixel edge that OnEraseBkgnd fills, and takes the stripe colour even when the row is
    // highlighted.
    dc->FillSolidRect(CRect(2, bounds.top, 4, bounds.bottom), item % 2 != 0 ? Theme.Odd : Theme.Even);
    if (!SkinGridLines)
        return;
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    // One entry more than the data columns, for the filler column at the end.
    int order[acctlist::ColumnCount + 1] = {};
    const int columns = Header.GetSafeHwnd() != nullptr ? Header.GetItemCount() : 0;
    if (columns > 0 && list.GetColumnOrderArray(order, columns)) {
        // Starts at the row's left edge, which turns negative when the list is scrolled sideways,
        // so the lines move with the columns. With left 0 and widths 50, 0 and 30 in display
        // order, lines are drawn at 0 and 50; the hidden column gets none.
        int x = bounds.left;
        for (int at = 0; at < columns; ++at) {
            const int column = order[at];
            const int width = column >= 0 && column <= acctlist::FillerColumn ? list.GetColumnWidth(column) : 0;
            if (width > 0) {
                points.push_back({x, bounds.top - 1});
                points.push_back({x, bounds.bottom - 1});
                counts.push_back(2);
            }
            x += std::max(width, 0);
        }
    }
    // The frame needs five points, the first one repeated to close it. Both edges are drawn one
    // pixel up, so neighbours share a line: a row from 17 to 34 has lines at 16 and 33, and the
    // next row starts with 33 again.
    points.push_back({bounds.left, bounds.top - 1});
    points.push_back({bounds.right, bounds.top - 1});
    points.push_back({bounds.right, bounds.bottom - 1});
    points.push_back({bounds.left, bounds.bottom - 1});
    points.push_back({bounds.left, bounds.top - 1});
    counts.push_back(5);
    CPen* old = dc->SelectObject(&m_gridPen);
    dc->PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
    // The old pen goes back so that m_gridPen is free for ApplySkinTheme to delete.
    dc->SelectObject(old);
}

// Fills only what lies around the rows, and only once after a theme or size change; later calls go
// to the base class.
BOOL CAcctListView::OnEraseBkgnd(CDC* pDC)
{
    if (m_backgroundPainted)
        return CQelListView::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    int top = 0;
    if (Header.GetSafeHwnd() != nullptr) {
        CRect header;
        Header.GetWindowRect(&header);
        top = header.Height();
    }
    CListCtrl& list = GetListCtrl();
    // In an empty list this stays at the header's lower edge, so the whole area below the header
    // is filled.
    int bottom = top;
    if (const int count = list.GetItemCount(); count > 0) {
        CRect last;
        if (list.GetItemRect(count - 1, &last, LVIR_BOUNDS))
            bottom = std::max(top, static_cast<int>(last.bottom));
    }
    pDC->FillSolidRect(CRect(0, top, 2, client.bottom), Theme.Background);
    pDC->FillSolidRect(CRect(0, top, client.right, top + 2), Theme.Background);
    pDC->FillSolidRect(CRect(0, bottom, client.right, client.bottom), Theme.Background);
    m_backgroundPainted = true;
    return TRUE;
}

void CAcctListView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    // A new size uncovers area that has not been filled yet, so the next erase must do the full
    // fill again.
    m_backgroundPainted = false;
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CAcctListView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // Posted and not sent, so that it is handled after the current position change is finished.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetListCtrl().GetItemCount() > 0)
        PostMessage(WM_APP + 518, 0, 0);
}

LRESULT CAcctListView::OnRelayout(WPARAM, LPARAM)
{
    // OnSettings holds ColumnsReady at false while it changes widths; a relayout arriving then
    // must not resize the last column.
    if (ColumnsReady && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}
