/*
 * Free functions and a one-row totals bar that position list windows call at the stages of their
 * life. Before creation a frame's saved rectangle is read into its creation data and its requested
 * size, which is applied once the window exists; saving writes the rectangle and bar states back
 * as text under the frame's section. While the window runs, the totals list copies column widths,
 * order and scroll position from the view's list, and sort clicks, hot keys, filters and drags
 * pass through here. The global object is looked up on each call, and its absence makes the
 * functions that depend on it do nothing.
 */
#include "FrontEnd/Manager/trading/orders/PositionWindows.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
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
    // The list exists only once the dialog template has been created, so it is subclassed second;
    // a failure here fails the whole creation.
    return List.SubclassDlgItem(TotalsListId, this);
}

// The list's single item carries the row pointer as its item data and does not copy the row, so
// the row must outlive the item.
void CPositionTotalsBar::ResetTotalsRow(CPosRow* totals)
{
    if (List.GetSafeHwnd() == nullptr || totals == nullptr)
        return;
    List.DeleteAllItems();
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

// The bar's height is one row plus an edge above and below: a row of 17 with edges of 2 gives 21.
// An empty list has no row to measure and counts as 16.
void CPositionTotalsBar::FitHeight()
{
    if (List.GetSafeHwnd() == nullptr)
        return;
    CRect item(0, 0, 0, 16);
    if (List.GetItemCount() > 0)
        List.GetItemRect(0, &item, LVIR_BOUNDS);
    m_sizeDefault.cy = item.Height() + 2 * GetSystemMetrics(SM_CXEDGE);
    // The new default size takes effect only when the frame lays out its bars again.
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
}

void CPositionTotalsBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // Size messages can arrive while the dialog is being created, before the list is subclassed.
    if (List.GetSafeHwnd() != nullptr) {
        List.MoveWindow(0, 0, cx, cy);
        List.ShowScrollBar(SB_BOTH, FALSE);
    }
}

// Item notifications come only if the control's first paint stage asks for them; each item is then
// drawn by the derived class alone, and the control's own drawing is skipped.
void CPositionTotalsBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        DrawTotals(draw);
        *pResult = CDRF_SKIPDEFAULT;
    }
}

// ------------------------------------------------------------- the frame

bool ReadWindowPlace(const CString& section, const CString& ini, CRect& rect)
{
    TCHAR buffer[80] = {};
    ReadProfileValue(section, _T("WindowPos"), _T(""), buffer, 80, ini);
    int left = 0, top = 0, right = 0, bottom = 0;
    // All four numbers must be there and span a positive area: "10 10 10 50" has no width and is
    // refused, leaving `rect` as it was.
    if (std::swscanf(buffer, L"%d %d %d %d", &left, &top, &right, &bottom) != 4 || right <= left || bottom <= top)
        return false;
    rect.SetRect(left, top, right, bottom);
    return true;
}

void SaveWindowPlace(CBaseFrame& frame, LPCTSTR templateSection)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || frame.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    frame.GetWindowRect(&rect);
    rect.right += frame.WidthAdjust;
    rect.bottom += frame.HeightAdjust;
    CString text;
    text.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right, rect.bottom);
    WriteProfileValue(frame.SectionName, _T("WindowPos"), text, global->LastStateIni);
    // The template gets the same place, so it holds the one saved last; a frame that already uses
    // the template's section writes once.
    if (frame.SectionName != templateSection)
        WriteProfileValue(templateSection, _T("WindowPos"), text, global->LastStateIni);
}

void RequestFrameSymbolQuote(CBaseFrame& frame, const CString& symbol, wchar_t instrument)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || global->Cache.NoQuote)
        return;
    CString trimmed = symbol;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return;
    // The symbol goes through its key form, from which the exchange is split off; if the split
    // yields no base, the whole key is requested.
    const CString key = CBaseCache::MakeSymbolKey(trimmed, static_cast<char>(instrument));
    CString base, exchange;
    global->SplitSymbolExchange(key, base, exchange);
    if (base.IsEmpty())
        base = key;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    // A named local keeps the narrow exchange text alive while its pointer is passed.
    const CStringA source(exchange);
    request.AddSym(CStringA(base), exchange.IsEmpty() ? nullptr : source.GetString());
    request.SourceThreadId = frame.GetFrameId();
    global->Services.RequestQuotes(&request, &frame, true);
}

// The bits are not consecutive: interval 2 gives 1 << 5 = 32, but interval 3 gives 1 << 7 = 128.
// Anything outside 0 to 5 gives 0.
int SortIntervalMask(int interval)
{
    static constexpr int Bits[] = {3, 4, 5, 7, 8, 9};
    return interval >= 0 && interval <= 5 ? 1 << Bits[interval] : 0;
}

void ToggleFrameMenu(CFrameWnd& frame, UINT menuId)
{
    if (CMenu* menu = frame.GetMenu()) {
        // A menu taken off its window is no longer destroyed with it, so it must be destroyed
        // here.
        frame.SetMenu(nullptr);
        menu->DestroyMenu();
    } else {
        CMenu loaded;
        if (loaded.LoadMenu(menuId)) {
            frame.SetMenu(&loaded);
            // The frame now owns the menu; without the detach, the local object's destructor would
            // destroy it while it is shown.
            loaded.Detach();
        }
    }
}

void SyncTotalsList(CListCtrl& list, CListCtrl* totals, int columns, int filler, bool fillerOnly)
{
    list.Scroll(CSize(0, 0));
    // A totals list whose header does not yet have all the columns is left alone.
    if (totals == nullptr || totals->GetHeaderCtrl() == nullptr || totals->GetHeaderCtrl()->GetItemCount() < columns)
        return;
    if (fillerOnly) {
        totals->SetColumnWidth(filler, list.GetColumnWidth(filler));
    } else {
        for (int i = 0; i < columns; ++i)
            totals->SetColumnWidth(i, list.GetColumnWidth(i));
    }
    // Scrolling is relative, so the totals list moves by the gap: with the view at 120 and the
    // totals at 80 it scrolls 40. The widths are set first because they determine how far it can
    // scroll.
    const int difference = list.GetScrollPos(SB_HORZ) - totals->GetScrollPos(SB_HORZ);
    if (difference != 0)
        totals->Scroll(CSize(difference, 0));
    // Width changes and scrolling can bring the scroll bars back, so they are hidden last.
    totals->ShowScrollBar(SB_BOTH, FALSE);
}

void CopyColumnOrder(CListCtrl& list, CListCtrl* totals, int columns)
{
    if (totals == nullptr || totals->GetHeaderCtrl() == nullptr || totals->GetHeaderCtrl()->GetItemCount() < columns)
        return;
    std::vector<int> order(static_cast<std::size_t>(columns));
    list.GetColumnOrderArray(order.data(), columns);
    totals->SetColumnOrderArray(columns, order.data());
    totals->Invalidate();
}

// Run this after a sort, insertion or removal, since RepaintListRow relies on current indexes. An
// item without a row is skipped but still uses up its number.
void RenumberListRows(CListCtrl& list, const std::function<void(CPosRow& row, int at)>& index)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i));
        if (row == nullptr)
            continue;
        row->ListIndex = i;
        index(*row, i);
    }
}

void RepaintListRow(CListCtrl& list, int listIndex)
{
    if (listIndex < 0 || list.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    if (list.GetItemRect(listIndex, &rect, LVIR_BOUNDS))
        list.InvalidateRect(&rect, FALSE);
}

// `column` still names the old sort column until the last line, which is what lets its auto-sort
// mark be cleared first. A negative interval sets no mark on the new column.
void ChooseSortColumn(CQelHeaderCtrl& header, int position, int sortInterval, int& column, bool& ascending)
{
    if (position == column) {
        ascending = !ascending;
    } else {
        ascending = true;
        header.SetAutoSort(column, false);
        if (sortInterval >= 0)
            header.SetAutoSort(position, true);
    }
    header.SetSortUp(ascending);
    header.SetSortCol(position);
    column = position;
}

// ---------------------------------------------------------- section values

void ReadFrameBars(CBaseFrame& frame, const CString& ini)
{
    const CString& section = frame.SectionName;
    TCHAR bars[80] = {};
    ReadProfileValue(section, _T("ControlBars"), _T(""), bars, 80, ini);
    int title = 1, menu = 1, unused = 0, status = 1;
    // One number is enough; those missing keep their default of 1, so "0" hides only the title.
    // The third number is read just to reach the fourth.
    if (bars[0] != 0 && std::swscanf(bars, L"%d,%d,%d,%d", &title, &menu, &unused, &status) >= 1) {
        frame.ShowTitle = title != 0;
        frame.ShowMenu = menu != 0;
        frame.ShowStatus = status != 0;
    } else {
        frame.ShowTitle = GetPrivateProfileInt(section, _T("ShowTitle"), 1, ini) != 0;
        frame.ShowMenu = GetPrivateProfileInt(section, _T("ShowMenu"), 1, ini) != 0;
        frame.ShowStatus = GetPrivateProfileInt(section, _T("ShowStatus"), 1, ini) != 0;
    }
}

void WriteFrameBars(CBaseFrame& frame, const CString& section, const CString& ini)
{
    const bool created = frame.GetSafeHwnd() != nullptr;
    const bool caption = created && (frame.GetStyle() & WS_CAPTION) != 0;
    const bool menu = created && frame.GetMenu() != nullptr;
    const bool status = frame.StatusBar.GetSafeHwnd() != nullptr && frame.StatusBar.IsWindowVisible();
    CString bars;
    // The third place is a fixed 0, matching the value ReadFrameBars skips.
    bars.Format(_T("%d,%d,%d,%d"), caption ? 1 : 0, menu ? 1 : 0, 0, status ? 1 : 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
}

COLORREF ReadSectionColour(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    TCHAR buffer[1024] = {};
    ReadProfileValue(section, key, fallback, buffer, 1024, ini);
    // The fallback is parsed like a stored value. Components that cannot be read stay 0, and each
    // keeps only its low byte, so 300 becomes 44.
    int r = 0, g = 0, b = 0;
    std::swscanf(buffer, L"%d %d %d", &r, &g, &b);
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

bool ReadSectionPoint(const CString& section, LPCTSTR key, const CString& ini, CPoint& point)
{
    TCHAR buffer[1024] = {};
    ReadProfileValue(section, key, _T(""), buffer, 1024, ini);
    int x = 0, y = 0;
    // Both coordinates are required; otherwise `point` keeps the caller's value.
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

// Symbol ABC with instrument character X gives "ABC-X".
CString PosSymbolKey(const CPositionItemEx& position)
{
    CString key(position.Sym);
    key += _T('-');
    key += static_cast<TCHAR>(position.Instrument);
    return key;
}

bool TranslateViewHotKey(CWnd* view, MSG* msg)
{
    // Bit 30 of a key message's lParam is set when the key was already down, which marks
    // auto-repeat.
    constexpr LPARAM RepeatBit = 0x40000000;
    const UINT message = msg->message;
    if (view == nullptr || message < WM_KEYDOWN || message > WM_UNICHAR || (msg->lParam & RepeatBit) != 0)
        return false;
    CHotKeyTable* table = CHotKeyTable::Instance();
    return table != nullptr && table->Accelerators() != nullptr
        && TranslateAccelerator(view->GetSafeHwnd(), table->Accelerators(), msg);
}

bool CycleWindowsByKey(CBaseFrame& frame, MSG* msg)
{
    CGlobal* global = CGlobal::Instance();
    // Only key-down messages count, so releasing the key does not move the focus a second time.
    if (msg->message != WM_KEYDOWN || global == nullptr || !global->IsKeyHeld(VK_CONTROL))
        return false;
    switch (msg->wParam) {
    case VK_TAB:
        if (global->IsKeyHeld(VK_SHIFT))
            global->Services.FocusPrevWindow(nullptr, &frame);
        else
            global->Services.FocusNextWindow(nullptr, &frame, 0, false);
        return true;
    case VK_LEFT: global->Services.FocusPrevWindow(nullptr, &frame); return true;
    case VK_RIGHT: global->Services.FocusNextWindow(nullptr, &frame, 0, false); return true;
    default: return false;
    }
}

bool AddCellCondition(CRowFilter& filter, int key, const CString& text, double number)
{
    const int kind = filter.KindOfColumn(key);
    if (kind == 0 || text.IsEmpty())
        return false;
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = kind;
    condition->Text = text;
    if (kind == CFilterItem::KindNumber)
        condition->Number = number;
    else if (kind == CFilterItem::KindList)
        condition->AddListValue(text);
    // The condition is checked before the filter is touched, so a refusal leaves the filter
    // unchanged.
    if (!condition->CanBeSaved())
        return false; // a text the filter file could not give back
    filter.SetCondition(key, std::move(condition));
    filter.MarkColumn(key);
    filter.SetModified(true);
    return true;
}

// Texts measuring 40 and 55 give 67; with no text to measure the result is 12. The font stays
// selected in the context on return.
int WidestTextWidth(CDC& dc, CFont* font, int count, const std::function<CString(int index)>& text)
{
    if (font != nullptr && font->GetSafeHandle() != nullptr && dc.GetSafeHdc() != nullptr)
        dc.SelectObject(font);
    int widest = 0;
    for (int i = 0; i < count; ++i)
        if (const CString shown = text(i); !shown.IsEmpty() && dc.GetSafeHdc() != nullptr)
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(shown).cx));
    return widest + 12;
}

CImageList* BeginRowDragImage(CListCtrl& list, int item, CPoint clientPoint)
{
    POINT hotSpot{0, 0};
    CImageList* image = list.CreateDragImage(item, &hotSpot);
    if (image != nullptr) {
        image->BeginDrag(0, CPoint(8, 8));
        // The drag is shown relative to the desktop window, so the point has to be in screen
        // coordinates.
        list.ClientToScreen(&clientPoint);
        CImageList::DragEnter(CWnd::GetDesktopWindow(), clientPoint);
    }
    return image;
}

bool TakeSavedPlace(CBaseFrame& frame, CREATESTRUCT& cs, int width, int height, bool firstOfKind, CPoint& at)
{
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    // The given size goes in first and a saved rectangle then overrides it. With neither,
    // SizeRequested is not set here.
    if (width > 0 && height > 0) {
        cs.cx = width;
        cs.cy = height;
        frame.SizeRequested = true;
    }
    bool place = false;
    if (CRect rect; ReadWindowPlace(frame.SectionName, ini, rect)) {
        cs.cx = rect.Width();
        cs.cy = rect.Height();
        frame.SizeRequested = true;
        // A saved size is taken in any case, the position only under this condition; `at` is
        // written only then.
        if (frame.SectionName.Find(_T("-0")) < 0 || firstOfKind) {
            cs.x = rect.left;
            cs.y = rect.top;
            at = rect.TopLeft();
            place = true;
        }
    }
    if (frame.SizeRequested) {
        frame.RequestedWidth = cs.cx;
        frame.RequestedHeight = cs.cy;
    }
    return place;
}

// Relies on the size TakeSavedPlace stored in the frame. Without `place` the move is suppressed,
// so `at` need not hold anything meaningful.
void ApplySavedPlace(CBaseFrame& frame, bool place, CPoint at)
{
    if (!frame.SizeRequested)
        return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!place)
        flags |= SWP_NOMOVE;
    frame.SetWindowPos(nullptr, at.x, at.y, frame.RequestedWidth, frame.RequestedHeight, flags);
}

void RegisterAccountPositions(CBaseFrame& frame)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg registration;
    registration.Registering = true;
    registration.AddMsgType(MsgTypes::PositionMsg);
    // GetNextAssoc advances `pos` itself, so the loop has no step. The accounts are those cached
    // at the time of the call; later ones need another registration.
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString account;
        CAcctItem* record = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, account, record);
        if (!account.IsEmpty())
            registration.AddObject(CStringA(account));
    }
    global->Services.SendRegistration(&registration, &frame, false);
}
