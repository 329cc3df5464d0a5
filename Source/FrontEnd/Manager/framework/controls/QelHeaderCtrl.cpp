#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/UxTheme.h"

#include <algorithm>

namespace {

constexpr COLORREF kClassicFlat = RGB(106, 106, 106);
constexpr COLORREF kClassicDark = RGB(72, 72, 72);
constexpr COLORREF kClassicFrame = RGB(108, 108, 108);

bool ValidMark(int column) { return column >= 0 && column < CQelHeaderCtrl::kMaxMarks; }

} // namespace

BEGIN_MESSAGE_MAP(CQelHeaderCtrl, CHeaderCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
    ON_WM_NCCALCSIZE()
#endif
    ON_WM_SIZE()
    ON_MESSAGE(HDM_LAYOUT, &CQelHeaderCtrl::OnLayout)
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQelHeaderCtrl::OnCustomDraw)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, &CQelHeaderCtrl::OnBeginTrack)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, &CQelHeaderCtrl::OnBeginTrack)
    ON_NOTIFY_REFLECT_EX(HDN_ENDTRACKA, &CQelHeaderCtrl::OnEndTrack)
    ON_NOTIFY_REFLECT_EX(HDN_ENDTRACKW, &CQelHeaderCtrl::OnEndTrack)
    ON_NOTIFY_REFLECT_EX(HDN_DIVIDERDBLCLICKW, &CQelHeaderCtrl::OnEndTrack)
    ON_NOTIFY_REFLECT_EX(HDN_ENDDRAG, &CQelHeaderCtrl::OnEndDrag)
END_MESSAGE_MAP()

void CQelHeaderCtrl::SetFiltered(int column, bool on)
{
    if (ValidMark(column))
        m_filtered[static_cast<std::size_t>(column)] = on;
}

bool CQelHeaderCtrl::GetFiltered(int column) const
{
    return ValidMark(column) && m_filtered[static_cast<std::size_t>(column)];
}

void CQelHeaderCtrl::SetAutoSort(int column, bool on)
{
    if (ValidMark(column))
        m_autoSort[static_cast<std::size_t>(column)] = on;
}

bool CQelHeaderCtrl::GetAutoSort(int column) const
{
    return ValidMark(column) && m_autoSort[static_cast<std::size_t>(column)];
}

CWnd* CQelHeaderCtrl::GetMsgParent() const
{
    CWnd* parent = GetParent();
    if (m_bIsListCtrl && parent != nullptr)
        return parent->GetParent();
    return parent;
}

bool CQelHeaderCtrl::ResizeLastColumn()
{
    const int n = GetItemCount();
    CWnd* parent = GetParent();
    if (n <= 0 || parent == nullptr)
        return false;
    CRect before(0, 0, 0, 0);
    if (n >= 2)
        GetItemRect(OrderToIndex(n - 2), &before);
    CRect client;
    parent->GetClientRect(&client);
    const int width = std::max<int>(0, client.right - before.right);
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    SetItem(n - 1, &item);
    parent->SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(n - 1), MAKELPARAM(width, 0));
    return width > 0;
}

int CQelHeaderCtrl::GetItemFromPt(CPoint screen) const
{
    CPoint point = screen;
    ScreenToClient(&point);
    return qel::skin::FirstItemAt(GetItemCount(), point, [this](int i, CRect* rect) { GetItemRect(i, rect); });
}

int CQelHeaderCtrl::GetItemFormat(int column) const
{
    HDITEM item{};
    item.mask = HDI_FORMAT;
    GetItem(column, &item);
    if (item.fmt & HDF_CENTER)
        return DT_CENTER;
    if (item.fmt & HDF_RIGHT)
        return DT_RIGHT;
    return DT_LEFT;
}

CString CQelHeaderCtrl::GetItemText(int column) const
{
    TCHAR buffer[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 256;
    GetItem(column, &item);
    buffer[255] = 0;
    return CString(buffer);
}

void CQelHeaderCtrl::SetItemText(int column, const CString& text)
{
    CString title = text.Left(255);
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = title.GetBuffer();
    item.cchTextMax = title.GetLength();
    SetItem(column, &item);
    title.ReleaseBuffer();
}

void CQelHeaderCtrl::SetOwnerDrawn(bool on)
{
    if (qel::skin::kClassicControls) {
        if (!IsThemeActive())
            return;
    } else {
        CRect client;
        GetClientRect(&client);
        SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        GetItem(i, &item);
        item.fmt = on ? (item.fmt | HDF_OWNERDRAW) : (item.fmt & ~HDF_OWNERDRAW);
        SetItem(i, &item);
    }
    if (CWnd* parent = GetParent())
        parent->Invalidate(FALSE);
}

void CQelHeaderCtrl::ResetFont()
{
    const HFONT current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONT lf{};
    GetObject(current != nullptr ? current : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), sizeof(lf),
        &lf);
    if (qel::skin::kClassicControls)
        lf.lfWeight |= FW_BOLD;
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
    m_pFont = std::move(font);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetSafeHandle()), TRUE);
}

void CQelHeaderCtrl::DeleteFont() { m_pFont.reset(); }

void CQelHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, qel::skin::HeaderFace);
    dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, qel::skin::Shadow);
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        DrawColumn(&dc, i, rect);
    }
}

void CQelHeaderCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

void CQelHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    DrawColumn(CDC::FromHandle(lpDrawItemStruct->hDC), static_cast<int>(lpDrawItemStruct->itemID),
        CRect(lpDrawItemStruct->rcItem));
}

void CQelHeaderCtrl::DrawArrow(CDC& dc, const CRect& rect, COLORREF colour) const
{
    const int r = rect.right;
    const int m = (rect.top + rect.bottom) / 2;
    // Five rows, the widest first: at the bottom for an upward arrow.
    for (int k = 0; k < 5; ++k) {
        const int y = m_bSortUp ? m + 3 - k : m - 1 + k;
        qel::skin::HLine(dc, r - 13 + k, r - 4 - k, y, colour);
    }
}

void CQelHeaderCtrl::DrawTitle(CDC& dc, int column, CRect rect, bool selectFont)
{
    rect.DeflateRect(6, 0);
    const CString title = GetItemText(column);
    int format = GetItemFormat(column);
    if (format == DT_RIGHT) {
        const double share = m_bIsListCtrl ? 0.8 : 0.9;
        if (rect.left + dc.GetTextExtent(title).cx * share > rect.right)
            format = DT_LEFT;
    }
    CFont* old = selectFont && m_pFont ? dc.SelectObject(m_pFont.get()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(title, &rect, static_cast<UINT>(format) | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    if (old != nullptr)
        dc.SelectObject(old);
}

void CQelHeaderCtrl::DrawClassicFace(CDC& dc, int column, CRect& rect)
{
    if (m_bNoSort) {
        dc.FillSolidRect(&rect, kClassicFlat);
        rect.right -= 1;
        rect.bottom -= 1;
        dc.Draw3dRect(&rect, kClassicFlat, kClassicDark);
        dc.SetBkColor(kClassicFlat);
        return;
    }
    const bool autoSort = GetAutoSort(column);
    const bool filtered = GetFiltered(column);
    const int middle = (rect.top + rect.bottom) / 2;
    int step = 0;
    for (int y = middle - 1; y > rect.top; --y, ++step) {
        COLORREF colour;
        if (autoSort)
            colour = RGB(0, std::min(255, 120 + 12 * step), std::min(128, 60 + 6 * step));
        else if (filtered)
            colour = RGB(0, std::min(128, 70 + 7 * step), std::min(255, 140 + 14 * step));
        else {
            const int v = std::min(255, 88 + 8 * step);
            colour = RGB(v, v, v);
        }
        dc.FillSolidRect(rect.left, y, rect.Width(), 1, colour);
    }
    const COLORREF lower = autoSort ? RGB(0, 96, 48) : filtered ? RGB(0, 56, 112) : kClassicDark;
    dc.FillSolidRect(rect.left, middle, rect.Width(), rect.bottom - middle, lower);
    qel::skin::FrameSolid(dc, CRect(rect.left, rect.top, rect.right + 1, rect.bottom), kClassicFrame);
}

void CQelHeaderCtrl::DrawColumn(CDC* pDC, int column, CRect rect)
{
    if (pDC == nullptr)
        return;
    if (!m_pFont)
        ResetFont();
    if (rect.Width() < 1)
        return;
    CDC& dc = *pDC;
    const bool sorted = !m_bNoSort && column == m_nSortCol;
    if (qel::skin::kClassicControls) {
        dc.SetTextColor(qel::skin::White);
        DrawClassicFace(dc, column, rect);
        if (sorted && rect.left + 9 < rect.right) {
            DrawArrow(dc, rect, qel::skin::White);
            rect.right -= 11;
        }
        DrawTitle(dc, column, rect, false);
        return;
    }
    dc.SetTextColor(qel::skin::Text);
    dc.FillSolidRect(&rect, qel::skin::Shadow);
    rect.left += 1;
    rect.bottom -= 1;
    if (column == GetItemCount() - 1)
        rect.right -= 1;
    const COLORREF face = GetAutoSort(column) ? AutoSortColour : GetFiltered(column) ? FilteredColour
                                                                                     : qel::skin::HeaderFace;
    dc.FillSolidRect(&rect, face);
    if (sorted && rect.left + 9 < rect.right) {
        DrawArrow(dc, rect, dc.GetTextColor());
        rect.right -= 11;
    }
    DrawTitle(dc, column, rect, true);
}

void CQelHeaderCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    if (!m_pFont)
        ResetFont();
    switch (draw->dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        DrawColumn(CDC::FromHandle(draw->hdc), static_cast<int>(draw->dwItemSpec), CRect(draw->rc));
        *pResult = CDRF_SKIPDEFAULT;
        break;
    default: *pResult = CDRF_DODEFAULT; break;
    }
}

LRESULT CQelHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (!m_bAdjustHeight || layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
        return Default();
    TEXTMETRIC tm{};
    {
        CClientDC dc(nullptr);
        const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        CFont* old = font != nullptr ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
        dc.GetTextMetrics(&tm);
        if (old != nullptr)
            dc.SelectObject(old);
    }
    const int height = tm.tmHeight + tm.tmExternalLeading + 2 * GetSystemMetrics(SM_CYBORDER) + 2;
    RECT* area = layout->prc;
    WINDOWPOS* pos = layout->pwpos;
    pos->hwndInsertAfter = nullptr;
    pos->x = area->left;
    pos->y = area->top;
    pos->cx = area->right - area->left;
    pos->cy = height;
    pos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
    area->top += height;
    return TRUE;
}

void CQelHeaderCtrl::OnSize(UINT nType, int cx, int cy)
{
    CHeaderCtrl::OnSize(nType, cx, cy);
    ResizeLastColumn();
}

void CQelHeaderCtrl::PostMouse(WORD code, CPoint point)
{
    if (CWnd* target = GetMsgParent())
        target->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code),
            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CQelHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    PostMouse(0x0200, point);
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

void CQelHeaderCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    PostMouse(0x0204, point);
    CHeaderCtrl::OnRButtonDown(nFlags, point);
}

void CQelHeaderCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    PostMouse(0x8204, point);
    CHeaderCtrl::OnRButtonUp(nFlags, point);
}

BOOL CQelHeaderCtrl::OnBeginTrack(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int item = reinterpret_cast<NMHEADER*>(pNMHDR)->iItem;
    if (item == GetItemCount() - 1 || (item == 0 && m_bTree)) {
        *pResult = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CQelHeaderCtrl::OnEndTrack(NMHDR*, LRESULT* pResult)
{
    if (CWnd* target = GetMsgParent())
        target->PostMessage(WM_RELAYOUT, 0, 0);
    if (CWnd* parent = GetParent())
        parent->Invalidate(FALSE);
    *pResult = FALSE;
    return FALSE;
}

BOOL CQelHeaderCtrl::OnEndDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int item = reinterpret_cast<NMHEADER*>(pNMHDR)->iItem;
    const int n = GetItemCount();
    *pResult = TRUE;
    if (item == n - 1 || (item == 0 && m_bTree))
        return TRUE;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect first, last;
    GetItemRect(0, &first);
    GetItemRect(n - 1, &last);
    const bool beforeLast = point.x <= last.left + last.Width() / 2;
    const bool afterFirst = !m_bTree || point.x > first.left + first.Width() / 2;
    if (!beforeLast || !afterFirst)
        return TRUE;
    *pResult = FALSE;
    if (CWnd* parent = GetParent())
        parent->Invalidate(TRUE);
    if (CWnd* target = GetMsgParent())
        target->PostMessage(WM_HEADER_DRAGEND, 0, 0);
    return FALSE;
}

int DefaultColumnWidth(CListCtrl& list, const CString& title, int width)
{
    if (width <= 0 || title.IsEmpty() || list.GetSafeHwnd() == nullptr)
        return width;
    CWnd* header = list.GetHeaderCtrl();
    CWnd& owner = header != nullptr && header->GetSafeHwnd() != nullptr ? *header : static_cast<CWnd&>(list);
    CClientDC dc(&owner);
    CFont* font = owner.GetFont();
    if (font == nullptr)
        font = list.GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    // Classic controls draw their titles bold.
    int text = dc.GetTextExtent(title).cx;
    if (qel::skin::kClassicControls)
        text += text / 8;
    if (old != nullptr)
        dc.SelectObject(old);
    constexpr int kMargins = 2 * 6, kSeparator = 2, kSortArrow = 11;
    return std::max(width, text + kMargins + kSeparator + kSortArrow);
}
