/*
 * Prints the list view and holds the helpers that the list windows share for setup, sorting,
 * filters, header clicks and row painting. Rows are drawn off screen: SetUpPositionList makes the
 * memory DC and its bitmap, BeginRowPaint fits them to a row, the window draws its cells, and
 * EndRowPaint copies the result to the list. The free functions keep no state; the DC, bitmap,
 * widths and sort fields belong to the caller, who passes the same ones each time.
 */
#include "FrontEnd/Manager/trading/listkit/PsListView.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <vector>

IMPLEMENT_DYNAMIC(CPsListView, CQelListView)

BEGIN_MESSAGE_MAP(CPsListView, CQelListView)
    ON_COMMAND(ID_FILE_PRINT, &CPsListView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPsListView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPsListView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPsListView::OnUpdatePrint)
END_MESSAGE_MAP()

BOOL CPsListView::OnPreparePrinting(CPrintInfo* pInfo)
{
    Printer.Prepare(pInfo, GetListCtrl());
    return DoPreparePrinting(pInfo);
}

void CPsListView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The columns are taken once per print job, while the layout is asked for again on each page.
    TakePrintColumns();
    Printer.Begin(pDC, pInfo, PrintLayout());
}

void CPsListView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { Printer.PrintPage(pDC, pInfo, PrintLayout()); }

void CPsListView::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && GetListCtrl().GetItemCount() > 0);
}

void CPsListView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // Posted rather than sent, so the new layout runs after this size or frame change has been
    // fully handled. An empty list needs none.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetListCtrl().GetItemCount() > 0)
        PostMessage(WM_RELAYOUT, 1, 0);
}

void SetPositionListStyle(CREATESTRUCT& cs, bool showSelection)
{
    // The view type is a two-bit number, not separate flags, so it must be cleared first: LVS_LIST
    // (3) combined with LVS_REPORT (1) would stay 3, a list without columns.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK | LVS_SMALLICON)) | LVS_REPORT | WS_BORDER | WS_VISIBLE;
    if (showSelection)
        cs.style |= LVS_SHOWSELALWAYS;
}

void SetUpPositionList(CWnd& view, CListCtrl& list, CQelHeaderCtrl& header, CDC& memDC, CBitmap& surface,
                       CBitmap*& old, int width, int height)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // Subclassed once only, since a header object that already has a window cannot be attached
    // again.
    if (CHeaderCtrl* own = list.GetHeaderCtrl(); own != nullptr && header.GetSafeHwnd() == nullptr)
        header.SubclassWindow(own->GetSafeHwnd());
    // A second call stops here, so the existing surface and the saved `old` bitmap are kept.
    if (memDC.GetSafeHdc() != nullptr)
        return;
    CClientDC dc(&view);
    memDC.CreateCompatibleDC(&dc);
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and a surface
    // compatible with that would have no colours.
    surface.CreateCompatibleBitmap(&dc, width, height);
    old = memDC.SelectObject(&surface);
}

CListCtrl* TotalsListOf(CPositionTotalsBar& bar)
{
    // The list object exists as long as the bar does, so its window handle decides whether there
    // is a totals list to work on.
    return bar.List.GetSafeHwnd() != nullptr ? &bar.List : nullptr;
}

void HideFrameBar(CFrameWnd& frame, CWnd& bar)
{
    if (bar.GetSafeHwnd() == nullptr)
        return;
    bar.ShowWindow(SW_HIDE);
    // Gives the hidden bar's space back to the view.
    frame.RecalcLayout();
}

void StartSortedBy(CQelHeaderCtrl& header, int column, int& sortColumn, bool& ascending)
{
    sortColumn = column;
    ascending = true;
    header.SetSortCol(column);
    header.SetSortUp(true);
}

void StoreLastFilter(const CRowFilter& filter, const CString& own, LPCTSTR templ, const CString& ini)
{
    // A section whose name contains "-0" is not written under its own name. "Grid-3" gets the path
    // in its own section and in the template, "Grid-0" only in the template.
    if (own.Find(_T("-0")) < 0)
        WriteProfileValue(own, _T("LastFilter"), filter.GetLastLoadedPath(), ini);
    WriteProfileValue(templ, _T("LastFilter"), filter.GetLastLoadedPath(), ini);
}

void ReleaseListSurface(CDC& memDC, CBitmap* old, CQelHeaderCtrl& header)
{
    // GDI does not delete a bitmap while it is selected into a DC, so the first one goes back
    // before the caller lets the surface go.
    if (memDC.GetSafeHdc() != nullptr && old != nullptr)
        memDC.SelectObject(old);
    header.DeleteFont();
}

void DrawEveryItem(NMHDR* pNMHDR, LRESULT* pResult, const std::function<void(NMLVCUSTOMDRAW* draw)>& draw)
{
    auto* custom = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (custom->nmcd.dwDrawStage) {
    // Without this answer the control sends no notification for the single items, and `draw` would
    // never run.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        // The row is painted in full here, and the result then keeps the control from drawing its
        // own over it.
        draw(custom);
        *pResult = CDRF_SKIPDEFAULT;
        break;
    default: *pResult = CDRF_DODEFAULT; break;
    }
}

bool EraseRowMarginsOnce(CListCtrl& list, CQelHeaderCtrl& header, CDC& dc, bool& erased)
{
    // The flag is the caller's: true comes back only from the call that erased, and nothing is
    // erased again until the caller clears it.
    if (erased)
        return false;
    CRect first(0, 0, 0, 0);
    if (header.GetSafeHwnd() != nullptr && header.GetItemCount() > 0)
        header.GetItemRect(0, &first);
    EraseListMargins(list, dc, static_cast<int>(first.bottom), list.GetBkColor());
    erased = true;
    return true;
}

CListWatermark::~CListWatermark()
{
    // LoadImage was called without LR_SHARED, so the icon belongs to this object.
    if (m_icon != nullptr)
        DestroyIcon(m_icon);
}

void CListWatermark::Load()
{
    constexpr UINT WatermarkIcon = 30006;
    constexpr int Size = 256;
    const HINSTANCE module = AfxGetResourceHandle();
    // Loads once, and only while resources come from a module other than the program itself;
    // otherwise the icon stays null and Draw does nothing.
    if (m_icon != nullptr || module == nullptr || module == AfxGetInstanceHandle())
        return;
    m_icon = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(WatermarkIcon), IMAGE_ICON, Size, Size, 0));
}

void CListWatermark::Draw(CWnd& view, CQelHeaderCtrl& header, CDC& dc) const
{
    constexpr int Size = 256, Half = Size / 2;
    if (m_icon == nullptr || view.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    view.GetClientRect(&client);
    CRect first(0, 0, 0, 0);
    if (header.GetSafeHwnd() != nullptr && header.GetItemCount() > 0)
        header.GetItemRect(0, &first);
    // Centred in the area below the header. With a client area of 800 by 600 and a header 24 high,
    // x is 400 - 128 = 272 and y is (24 + 600) / 2 - 128 = 184.
    DrawIconEx(dc.GetSafeHdc(), client.Width() / 2 - Half, (first.bottom + client.bottom) / 2 - Half, m_icon, Size,
               Size, 0, nullptr, DI_NORMAL);
}

bool TakeColumnWidth(NMHDR* pNMHDR, CListCtrl& list, int* widths, int columns)
{
    const auto* info = reinterpret_cast<NMHEADER*>(pNMHDR);
    // The result says whether the notification was about a width. It is true even for an item
    // outside `columns`, whose width is not stored.
    if (info->pitem == nullptr || (info->pitem->mask & HDI_WIDTH) == 0)
        return false;
    if (info->iItem >= 0 && info->iItem < columns)
        widths[info->iItem] = list.GetColumnWidth(info->iItem);
    return true;
}

bool FitColumnAtDivider(NMHDR* pNMHDR, CListCtrl& list, int* widths, int columns,
                        const std::function<int(int position)>& fit)
{
    const int position = reinterpret_cast<NMHEADER*>(pNMHDR)->iItem;
    if (position < 0 || position >= columns)
        return false;
    list.SetColumnWidth(position, fit(position));
    // Read back from the list, so the array holds the width the control really applied.
    widths[position] = list.GetColumnWidth(position);
    return true;
}

bool ProgressRepaint(CWnd& view, CListCtrl& list, int& counter)
{
    // Compared before the increment, so a counter starting at 0 paints on the 101st call and not
    // again unless the caller resets it.
    const bool paint = counter == 100 && view.GetSafeHwnd() != nullptr;
    if (paint) {
        list.SetRedraw(TRUE);
        list.Invalidate();
        list.UpdateWindow();
        // Drawing is switched off again after the repaint, so the caller has to switch it on when
        // the work is done.
        list.SetRedraw(FALSE);
    }
    ++counter;
    return paint;
}

namespace {

// A path of a filter file as the section holds it, whole at any length.
CString ReadFilterPath(const CString& section, LPCTSTR key, const CString& ini)
{
    std::vector<TCHAR> buffer(256, 0);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD count = ReadProfileValue(section, key, _T(""), buffer.data(), size, ini);
        // A cut value fills the buffer up to its terminator: 255 characters in a buffer of 256
        // fail this test and are read again with 512. A value of exactly 255 is also read twice,
        // which does no harm.
        if (count + 1 < size)
            return CString(buffer.data());
        buffer.assign(buffer.size() * 2, 0);
    }
}

} // namespace

void RestoreFilterFiles(CRowFilter& filter, const CString& section, const CString& ini, bool restore)
{
    const CString last = ReadFilterPath(section, _T("LastFilter"), ini);
    if (!last.IsEmpty())
        filter.SetLastLoadedPath(last);
    // The last path is taken over even without `restore`; only the loading of the startup filter
    // depends on it.
    if (!restore)
        return;
    const CString startup = ReadFilterPath(section, _T("StartupFilter"), ini);
    if (!startup.IsEmpty())
        filter.LoadFromFile(startup);
}

CFilterHeader* HeaderFilterMarks(CQelHeaderCtrl& header, std::unique_ptr<CQelHeaderFilterMarks>& marks)
{
    if (header.GetSafeHwnd() == nullptr)
        return nullptr;
    // Made on first use and owned by the caller's pointer; the returned address is valid only as
    // long as that holds it.
    if (marks == nullptr)
        marks = std::make_unique<CQelHeaderFilterMarks>(header);
    return marks.get();
}

int HeaderItemAt(CQelHeaderCtrl& header, CPoint click)
{
    if (header.GetSafeHwnd() == nullptr || click.x < 0)
        return -1;
    // The point is a copy, so the caller's own stays in client coordinates.
    header.ClientToScreen(&click);
    return header.GetItemFromPt(click);
}

bool HeaderMouseCommand(CQelHeaderCtrl& header, WPARAM wParam, LPARAM lParam, WORD& event, CPoint& point)
{
    // Set even when the result is false, whereas `point` is written only on success.
    event = HIWORD(wParam);
    if (header.GetSafeHwnd() == nullptr || LOWORD(wParam) != static_cast<WORD>(header.GetDlgCtrlID())
        || (event != HeaderRightPress && event != HeaderPointerMove && event != HeaderRightRelease))
        return false;
    // The casts to short keep the sign: a low word of 65531 becomes -5, a point left of the
    // header.
    point = CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return true;
}

void UpdateFilterCommand(CCmdUI* pCmdUI, const CRowFilter& filter, int clickedKey)
{
    // A negative key stands for no column clicked. Removing all conditions does not depend on the
    // click.
    switch (pCmdUI->m_nID) {
    case ID_FILTER_ADD_EDIT: pCmdUI->Enable(clickedKey >= 0); break;
    case ID_FILTER_REMOVE: pCmdUI->Enable(clickedKey >= 0 && filter.GetCondition(clickedKey) != nullptr); break;
    case ID_FILTER_REMOVE_ALL: pCmdUI->Enable(!filter.Conditions().empty()); break;
    default: pCmdUI->Enable(TRUE); break;
    }
}

void TakeOwnColumns(CListCtrl& list, CQelHeaderCtrl& header, int* widths, int columns)
{
    // `widths` may be null, and then only the header is switched to owner drawing.
    for (int i = 0; widths != nullptr && i < columns; ++i)
        widths[i] = list.GetColumnWidth(i);
    if (header.GetSafeHwnd() != nullptr)
        header.SetOwnerDrawn(true);
}

bool ReadColumnLayout(CWnd& view, CListCtrl& list, CQelHeaderCtrl& header, int columns,
                      const std::function<void(int position, int order, int width)>& take)
{
    // With fewer header items than columns nothing is handed out, so the caller's stored layout
    // stays as it was.
    if (view.GetSafeHwnd() == nullptr || header.GetItemCount() < columns)
        return false;
    std::vector<int> order(static_cast<std::size_t>(columns), 0);
    list.GetColumnOrderArray(order.data(), columns);
    // The order is entry i of the control's array, the column shown at place i, while the width is
    // that of column i. With three columns and the last dragged to the front the array is 2, 0, 1,
    // and the first call gets (0, 2, width of column 0).
    for (int i = 0; i < columns; ++i)
        take(i, order[static_cast<std::size_t>(i)], list.GetColumnWidth(i));
    return true;
}

CString ColumnTitleText(UINT stringId, LPCTSTR title)
{
    // Id 0 means there is no resource text; a string that loads empty also falls back to `title`.
    if (stringId != 0) {
        const CString loaded = LoadResString(stringId);
        if (!loaded.IsEmpty())
            return loaded;
    }
    return title;
}

bool BeginRowPaint(CWnd& owner, CListCtrl& list, NMLVCUSTOMDRAW* draw, CDC& memDC, CBitmap& surface, CBitmap* old,
                   CFont* font, CPsPaintedRow& row)
{
    row.Item = static_cast<int>(draw->nmcd.dwItemSpec);
    row.Row = reinterpret_cast<CPosRow*>(list.GetItemData(row.Item));
    // On false nothing has been drawn and `row` is only partly filled, so the caller must skip
    // both the drawing and EndRowPaint.
    if (row.Row == nullptr || memDC.GetSafeHdc() == nullptr)
        return false;
    if (!list.GetItemRect(row.Item, &row.Bounds, LVIR_BOUNDS))
        return false;
    row.Width = row.Bounds.Width();
    row.Height = row.Bounds.Height();
    if (row.Width <= 0 || row.Height <= 0)
        return false;
    // The surface grows to the row: a tall font or wide columns are never cut.
    FitRowSurface(owner, memDC, surface, old, row.Width, row.Height);
    // Without a usable font the one already selected in the memory DC stays in use.
    if (font != nullptr && font->GetSafeHandle() != nullptr)
        memDC.SelectObject(font);
    row.Selected = (list.GetItemState(row.Item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    return true;
}

void PaintRowGrid(CDC& dc, CListCtrl& list, int columns, const int* widths, const CPsPaintedRow& row, CPen& pen,
                  COLORREF grid)
{
    // The caller's pen is made once and reused, so another `grid` colour shows only after that pen
    // has been deleted.
    if (pen.GetSafeHandle() == nullptr)
        pen.CreatePen(PS_SOLID, 1, grid);
    PaintRowGridLines(dc, &list, columns, widths, row.Width, row.Height, pen);
}

void EndRowPaint(NMLVCUSTOMDRAW* draw, CDC& memDC, const CPsPaintedRow& row)
{
    CDC* target = CDC::FromHandle(draw->nmcd.hdc);
    target->BitBlt(row.Bounds.left, row.Bounds.top, row.Width, row.Height, &memDC, 0, 0, SRCCOPY);
}
