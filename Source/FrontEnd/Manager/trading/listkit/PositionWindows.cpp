/*
 * Gives the position windows their shared parts: a docked totals bar, helpers that keep its list
 * aligned with the main list, and small routines for sorting, quotes, settings, filters and drag
 * images. The totals list holds one item that stands for a totals row and is drawn by the bar's
 * own code. Column widths, column order and sideways scroll are copied from the main list to the
 * totals list, never the other way. List items carry CPosRow pointers as item data, which the row
 * helpers rely on.
 */
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <memory>
#include <vector>

QEL_USE_RESOURCES(PositionWindows);

namespace {

constexpr UINT TotalsBarDialog = 289, TotalsListId = 1759;
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");

} // namespace

// ------------------------------------------------------------ totals bar

BEGIN_MESSAGE_MAP(CPositionTotalsBar, CDialogBar)
    ON_WM_SIZE()
    ON_NOTIFY(NM_CUSTOMDRAW, TotalsListId, &CPositionTotalsBar::OnCustomDraw)
END_MESSAGE_MAP()

BOOL CPositionTotalsBar::Create(CWnd* parent, DWORD alignment, UINT barId)
{
    if (!CDialogBar::Create(parent, TotalsBarDialog, WS_CHILD | WS_VISIBLE | alignment | CBRS_SIZE_DYNAMIC, barId))
        return FALSE;
    // Fails too when the dialog template has no list under this id, so success means that List is
    // attached.
    return List.SubclassDlgItem(TotalsListId, this);
}

void CPositionTotalsBar::ResetTotalsRow(CPosRow* totals)
{
    if (List.GetSafeHwnd() == nullptr || totals == nullptr)
        return;
    List.DeleteAllItems();
    // The item holds just the pointer, with no text. The list does not own the row, so `totals`
    // must outlive the item.
    List.InsertItem(LVIF_PARAM, 0, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(totals));
    List.EnsureVisible(0, FALSE);
}

void CPositionTotalsBar::ApplyFont(CFont* font)
{
    if (List.GetSafeHwnd() == nullptr || font == nullptr)
        return;
    List.SetFont(font, TRUE);
    // The row height follows the font, so the bar is measured again after the change.
    FitHeight();
    List.EnsureVisible(0, FALSE);
}

void CPositionTotalsBar::FitHeight()
{
    if (List.GetSafeHwnd() == nullptr)
        return;
    // Stands in for the row height while the list is empty.
    CRect item(0, 0, 0, 16);
    if (List.GetItemCount() > 0)
        List.GetItemRect(0, &item, LVIR_BOUNDS);
    // Room for the row plus an edge above and below: a 16 pixel row with 2 pixel edges gives 20.
    m_sizeDefault.cy = item.Height() + 2 * GetSystemMetrics(SM_CXEDGE);
    // The new default size takes effect when the frame next lays out its bars, so a layout is
    // forced here.
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
}

void CPositionTotalsBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    if (List.GetSafeHwnd() != nullptr) {
        List.MoveWindow(0, 0, cx, cy);
        // Resizing can bring the scroll bars back, and they would cover the single row.
        List.ShowScrollBar(SB_BOTH, FALSE);
    }
}

void CPositionTotalsBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Item notifications arrive only if the first stage asks for them. At the item stage the bar
    // draws the row itself and suppresses the list's own drawing.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        DrawTotals(draw);
        *pResult = CDRF_SKIPDEFAULT;
    }
}

// ------------------------------------------------------------- the frame

void RequestFrameSymbolQuote(CBaseFrame& frame, const CString& symbol, wchar_t instrument)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || global->Cache.NoQuote)
        return;
    CString trimmed = symbol;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return;
    const CString key = CBaseCache::MakeSymbolKey(trimmed, static_cast<char>(instrument));
    CString base, exchange;
    global->SplitSymbolExchange(key, base, exchange);
    // A key that splits into no base symbol is requested whole.
    if (base.IsEmpty())
        base = key;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    // A named local, because the pointer passed to AddSym must stay valid during the call.
    const CStringA source(exchange);
    request.AddSym(CStringA(base), exchange.IsEmpty() ? nullptr : source.GetString());
    request.SourceThreadId = frame.GetFrameId();
    global->Services.RequestQuotes(&request, &frame, true);
}

int SortIntervalMask(int interval)
{
    static constexpr int Bits[] = {3, 4, 5, 7, 8, 9};
    // Interval 0 gives 1 << 3 = 8 and interval 3 gives 1 << 7 = 128, as bit 6 is skipped. An
    // interval outside 0 to 5 gives 0, no bit at all.
    return interval >= 0 && interval <= 5 ? 1 << Bits[interval] : 0;
}

void SyncTotalsList(CListCtrl& list, CListCtrl* totals, int columns, int filler, bool fillerOnly)
{
    list.Scroll(CSize(0, 0));
    // A totals list with fewer columns than asked for is left alone, so no width is set on a
    // column that does not exist.
    if (totals == nullptr || totals->GetHeaderCtrl() == nullptr || totals->GetHeaderCtrl()->GetItemCount() < columns)
        return;
    if (fillerOnly) {
        totals->SetColumnWidth(filler, list.GetColumnWidth(filler));
    } else {
        for (int i = 0; i < columns; ++i)
            totals->SetColumnWidth(i, list.GetColumnWidth(i));
    }
    // Comes last because changed widths also change how far each list can scroll.
    AlignTotalsScroll(list, totals);
}

namespace {

// How far a list is scrolled sideways: where its rows' area starts. (The
// totals list shows no scroll bars, so their place tells nothing.)
int SidewaysScroll(CListCtrl& list)
{
    CRect area;
    // A list scrolled 120 pixels to the right has its area start at -120, which gives 120.
    return list.GetViewRect(&area) ? -area.left : list.GetScrollPos(SB_HORZ);
}

} // namespace

void AlignTotalsScroll(CListCtrl& list, CListCtrl* totals)
{
    if (totals == nullptr || totals->GetSafeHwnd() == nullptr)
        return;
    // Scroll takes a distance, not a position: with the main list at 120 and the totals at 80, the
    // totals move by 40.
    const int difference = SidewaysScroll(list) - SidewaysScroll(*totals);
    if (difference != 0)
        totals->Scroll(CSize(difference, 0));
    totals->ShowScrollBar(SB_BOTH, FALSE);
}

void CopyColumnOrder(CListCtrl& list, CListCtrl* totals, int columns)
{
    if (totals == nullptr || totals->GetHeaderCtrl() == nullptr || totals->GetHeaderCtrl()->GetItemCount() < columns)
        return;
    // Sized to `columns` because the list writes that many entries, each the index of the column
    // shown at that place.
    std::vector<int> order(static_cast<std::size_t>(columns));
    list.GetColumnOrderArray(order.data(), columns);
    totals->SetColumnOrderArray(columns, order.data());
    totals->Invalidate();
}

void RenumberListRows(CListCtrl& list, const std::function<void(CPosRow& row, int at)>& index)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i));
        // An item without a row is skipped but keeps its number, so the rows after it still match
        // their list positions.
        if (row == nullptr)
            continue;
        row->ListIndex = i;
        // Called after ListIndex is set, so the callback can read it. `index` must hold a
        // function: calling an empty one throws.
        index(*row, i);
    }
}

void RepaintListRow(CListCtrl& list, int listIndex)
{
    if (listIndex < 0 || list.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    // Only invalidates, so several changed rows can be painted together with the next paint
    // message.
    if (list.GetItemRect(listIndex, &rect, LVIR_BOUNDS))
        list.InvalidateRect(&rect, FALSE);
}

// `column` and `ascending` are the caller's sort state, updated in place. With column 4 ascending,
// choosing 4 again turns it descending, while choosing 7 sorts by 7 ascending.
void ChooseSortColumn(CQelHeaderCtrl& header, int position, int sortInterval, int& column, bool& ascending)
{
    if (position == column) {
        ascending = !ascending;
    } else {
        ascending = true;
        // Uses the old column, so it has to run before `column` is overwritten at the end.
        header.SetAutoSort(column, false);
        // A negative interval means that the new column gets no automatic sorting.
        if (sortInterval >= 0)
            header.SetAutoSort(position, true);
    }
    header.SetSortUp(ascending);
    header.SetSortCol(position);
    column = position;
}

// ---------------------------------------------------------- section values

COLORREF ReadSectionColour(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    TCHAR buffer[1024] = {};
    ReadProfileValue(section, key, fallback, buffer, 1024, ini);
    // Parts that cannot be read stay 0: "255 128" gives red 255, green 128 and blue 0.
    int r = 0, g = 0, b = 0;
    std::swscanf(buffer, L"%d %d %d", &r, &g, &b);
    // Only the low byte of each part counts, so 300 becomes 44.
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

bool ReadSectionPoint(const CString& section, LPCTSTR key, const CString& ini, CPoint& point)
{
    TCHAR buffer[1024] = {};
    ReadProfileValue(section, key, _T(""), buffer, 1024, ini);
    int x = 0, y = 0;
    // Both numbers are required. "120" alone returns false and leaves `point` untouched, so the
    // caller's default survives.
    if (buffer[0] == 0 || std::swscanf(buffer, L"%d %d", &x, &y) != 2)
        return false;
    point = CPoint(x, y);
    return true;
}

void WriteSectionInt(const CString& section, LPCTSTR key, int value, const CString& file)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(section, key, text, file);
}

void WriteSectionPoint(const CString& section, LPCTSTR key, const CPoint& point, const CString& file)
{
    CString text;
    // The same two numbers parted by a space that ReadSectionPoint parses; the two formats must
    // change together.
    text.Format(_T("%d %d"), point.x, point.y);
    WriteProfileValue(section, key, text, file);
}

void WriteAllocationSettings(const CSettings& s)
{
    WriteSectionInt(_T("Allocation"), _T("AllocOldClear"), s.AllocOldClear ? 1 : 0, GlobalIni);
    WriteSectionInt(_T("Allocation"), _T("AllocEnforceTotalQty"), s.AllocEnforceTotalQty ? 1 : 0, GlobalIni);
    WriteSectionInt(_T("Allocation"), _T("AllocNewClear"), s.AllocNewClear ? 1 : 0, GlobalIni);
    WriteSectionInt(_T("Allocation"), _T("AllocNonClear"), s.AllocNonClear ? 1 : 0, GlobalIni);
    WriteSectionInt(_T("Allocation"), _T("AllocAutoBuyToCvr"), s.AllocAutoBuyToCvr ? 1 : 0, GlobalIni);
    WriteProfileValue(_T("Allocation"), _T("Template"), s.Template, GlobalIni);
}

CString PosSymbolKey(const CPositionItemEx& position)
{
    // Symbol "ABC" with instrument 'S' becomes "ABC-S".
    CString key(position.Sym);
    key += _T('-');
    key += static_cast<TCHAR>(position.Instrument);
    return key;
}

bool AddCellCondition(CRowFilter& filter, int key, const CString& text, double number)
{
    const int kind = filter.KindOfColumn(key);
    // Kind 0 marks a column that takes no condition, and an empty cell offers nothing to compare
    // with.
    if (kind == 0 || text.IsEmpty())
        return false;
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = kind;
    condition->Text = text;
    if (kind == CFilterItem::KindNumber)
        condition->Number = number;
    else if (kind == CFilterItem::KindList)
        condition->AddListValue(text);
    // Checked before the filter is touched, so a refusal leaves its conditions and its modified
    // state as they were.
    if (!condition->CanBeSaved())
        return false; // a text the filter file could not give back
    // Ownership passes to the filter, and `condition` is null from here on.
    filter.SetCondition(key, std::move(condition));
    filter.MarkColumn(key);
    filter.SetModified(true);
    return true;
}

int WidestTextWidth(CDC& dc, CFont* font, int count, const std::function<CString(int index)>& text)
{
    if (font != nullptr && font->GetSafeHandle() != nullptr && dc.GetSafeHdc() != nullptr)
        dc.SelectObject(font);
    int widest = 0;
    for (int i = 0; i < count; ++i)
        if (const CString shown = text(i); !shown.IsEmpty() && dc.GetSafeHdc() != nullptr)
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(shown).cx));
    // A margin is added to the widest text: 85 pixels give 97. With no texts, or without a device
    // context, the result is 12.
    return widest + 12;
}

// The caller owns the returned image and ends the drag with EndRowDragImage. Null means that the
// list made no image and no image drag was started.
CImageList* BeginRowDragImage(CListCtrl& list, int item, CPoint clientPoint)
{
    POINT hotSpot{0, 0};
    CImageList* image = list.CreateDragImage(item, &hotSpot);
    if (image != nullptr) {
        image->BeginDrag(0, CPoint(8, 8));
        list.ClientToScreen(&clientPoint);
        // Entering on the desktop window lets the image leave the list, and it is why the point is
        // converted to screen coordinates first.
        CImageList::DragEnter(CWnd::GetDesktopWindow(), clientPoint);
    }
    return image;
}

void EndRowDragImage(std::unique_ptr<CImageList>& image)
{
    // A drag that never got an image has nothing to undo.
    if (!image)
        return;
    // Undoes BeginRowDragImage in reverse: leave the same desktop window, end the drag, then free
    // the image, which must exist until the drag is over.
    CImageList::DragLeave(CWnd::GetDesktopWindow());
    CImageList::EndDrag();
    image.reset();
}
