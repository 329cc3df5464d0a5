/*
 * Shows news items as rows of a report list and opens the selected row's story in the frame's
 * story pane. A channel given to LoadChannel becomes rows numbered in feed order, sorted newest
 * first and cut to newswnd::MaxRows; each is copied to the heap and its pointer becomes the list
 * item's data. The list items thus own the rows: text, colours and sorting read them through that
 * pointer, and OnDeleteItem frees them. m_keys holds the sequence numbers of the listed rows and
 * must be cleared and trimmed together with the list. Colours, widths and column order are read
 * from the frame's section, so the frame has to be found before they are loaded.
 */
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/RssChannel.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/news/NewsArticleView.h"
#include "FrontEnd/Manager/market/news/NewsFilterBar.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
// MakeNewsRow puts this text in the service column of each row; nothing in the feed item decides
// it.
constexpr LPCTSTR Service = _T("YAHOO");
} // namespace

// ------------------------------------------------------------------ rows

void CNewsRow::BuildSymbolsText()
{
    SymbolsText.Empty();
    for (const CString& symbol : Symbols) {
        if (!SymbolsText.IsEmpty())
            SymbolsText += _T(", ");
        SymbolsText += symbol;
    }
    // The cut counts characters, not symbols, so it can fall inside a symbol. Symbols itself keeps
    // the full list.
    SymbolsText = SymbolsText.Left(250);
}

// The date comes back as stored, not in its display form: CompareRows sorts by this text, while
// OnGetDispInfo formats the date separately. An unknown column, such as the filler, gives empty
// text.
CString CNewsRow::ColumnText(int column) const
{
    switch (column) {
    case newswnd::DateColumn: return DateTime;
    case newswnd::HeadlineColumn: return Headline;
    case newswnd::SymsColumn: return SymbolsText;
    case newswnd::ServiceColumn: return Service;
    case newswnd::SeqColumn: return Sequence;
    default: return CString();
    }
}

// An item without a time gets empty text, which compares lower than any other, so it ends up last
// when the newest come first.
CString NewsDateTime(__time64_t time) { return time == 0 ? CString() : CString(TimeToDateTimeString(time)); }

// `n` becomes the row's sequence text, the key by which AddRow refuses a second row, so it must
// differ between the rows of one load.
CNewsRow MakeNewsRow(const CRssFeedItem& item, int n, const CString& symbol)
{
    CNewsRow row;
    row.Service = Service;
    row.Sequence.Format(_T("%d"), n);
    row.DateTime = NewsDateTime(item.pubTime);
    row.Headline = item.title;
    row.Story = item.description;
    row.Link = item.link;
    row.Symbols.push_back(symbol);
    row.BuildSymbolsText();
    return row;
}

// Compares column texts, not values: sequence "10" comes before "9", and dates follow time only as
// far as their stored text does. The result is reduced to -1, 0 or 1 before the sign is turned for
// descending order; a null row counts as equal.
int CNewsHeadlineView::CompareRows(const CNewsRow* first, const CNewsRow* second, int column, bool ascending)
{
    if (first == nullptr || second == nullptr)
        return 0;
    const int order = first->ColumnText(column).Compare(second->ColumnText(column));
    const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return ascending ? sign : -sign;
}

// The rows are numbered from 1 in feed order before sorting, so a row's sequence tells its place
// in the feed and not its place in the list. Null items are skipped and use up no number.
std::vector<CNewsRow> NewsRowsOf(const CRssChannel& channel, const CString& symbol)
{
    std::vector<CNewsRow> rows;
    std::set<CString> keys;
    int n = 1;
    for (POSITION pos = channel.itemList.GetHeadPosition(); pos != nullptr;) {
        const CRssFeedItem* item = channel.itemList.GetNext(pos);
        if (item == nullptr)
            continue;
        CNewsRow row = MakeNewsRow(*item, n++, symbol);
        if (keys.insert(row.Sequence).second)
            rows.push_back(std::move(row));
    }
    // Descending order puts the greater date text first. The stable sort leaves items with the
    // same date text in feed order.
    std::stable_sort(rows.begin(), rows.end(), [](const CNewsRow& a, const CNewsRow& b) {
        return CNewsHeadlineView::CompareRows(&a, &b, newswnd::DateColumn, false) < 0;
    });
    // The cut has to follow the sort, so that the rows dropped are the oldest and not merely the
    // last in the feed.
    if (rows.size() > static_cast<std::size_t>(newswnd::MaxRows))
        rows.resize(newswnd::MaxRows);
    return rows;
}

// Empty text stays empty instead of becoming a lone space. Only the first five characters of the
// time are kept, so a time text of 14:05:33 shows as 14:05.
CString NewsDisplayDateTime(const CString& dateTime)
{
    if (dateTime.IsEmpty())
        return dateTime;
    return ToDateDisplayGui(dateTime) + _T(" ") + ToTimeDisplayGui(dateTime).Left(5);
}

// Positions the saved value does not cover take their own index. With five columns, a value read
// as 2 and 0 gives 2, 0, 2, 3, 4: column 2 appears twice and column 1 is missing, which is why the
// result goes through RepairColumnOrder.
std::array<int, newswnd::ColumnCount> NewsColumnOrder(const CString& value)
{
    std::array<int, newswnd::ColumnCount> order{};
    const std::vector<int> read = qel::profile::ParseList(value, newswnd::ColumnCount, nullptr);
    for (int i = 0; i < newswnd::ColumnCount; ++i)
        order[static_cast<std::size_t>(i)] = i < static_cast<int>(read.size()) ? read[static_cast<std::size_t>(i)] : i;
    // The control takes a permutation only.
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(
        std::vector<int>(order.begin(), order.end()), newswnd::ColumnCount);
    std::copy(repaired.begin(), repaired.end(), order.begin());
    return order;
}

// ------------------------------------------------------------------ view

IMPLEMENT_DYNCREATE(CNewsHeadlineView, CQelListView)

BEGIN_MESSAGE_MAP(CNewsHeadlineView, CQelListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CNewsHeadlineView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CNewsHeadlineView::OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CNewsHeadlineView::OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CNewsHeadlineView::OnRightClick)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_RELAYOUT, &CNewsHeadlineView::OnRelayout)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CNewsHeadlineView::CNewsHeadlineView() = default;
CNewsHeadlineView::~CNewsHeadlineView() = default;

BOOL CNewsHeadlineView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The type bits are cleared first because the list view types share one field and cannot
    // simply be combined. Single selection fits OpenStory, which acts on exactly one selected row.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_SINGLESEL | WS_BORDER;
    return CQelListView::PreCreateWindow(cs);
}

// The order matters. ApplyFont and LoadSettings do nothing until Frame is set, BuildColumns uses
// the widths and order that LoadSettings reads and the header subclassed before it, and
// ApplyBackColour needs the loaded colour.
void CNewsHeadlineView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    m_dropTarget.Register(this);
    Frame = dynamic_cast<CNewsFrame*>(GetParentFrame());
    if (Frame != nullptr) {
        // The frame's CanSave stays false until this pointer and the story pane's are both set, so
        // settings are not saved from a half-built window.
        Frame->Headlines = this;
        Frame->HideStatusBarWhenOff();
    }
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The header is subclassed only once; the handle test keeps a repeated call from attaching it
    // again.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && Header.GetSafeHwnd() == nullptr)
        Header.SubclassWindow(header->GetSafeHwnd());
    ApplyFont();
    LoadSettings();
    BuildColumns();
    ApplyBackColour();
}

void CNewsHeadlineView::ApplyFont()
{
    if (Frame != nullptr && Frame->HeadlineFont.GetSafeHandle() != nullptr)
        SetFont(&Frame->HeadlineFont, TRUE);
}

void CNewsHeadlineView::ApplyBackColour()
{
    if (GetSafeHwnd() == nullptr)
        return;
    GetListCtrl().SetBkColor(Back);
    Invalidate(TRUE);
}

void CNewsHeadlineView::LoadSettings()
{
    if (Frame == nullptr)
        return;
    const CString ini = NewsIni(), section = Frame->SectionName;
    Back = ReadSectionColour(section, _T("SkinNewsBack"), _T("24 24 24"), ini);
    Text = ReadSectionColour(section, _T("SkinNewsText"), _T("230 230 230"), ini);
    HotBack = ReadSectionColour(section, _T("SkinHotBack"), _T("96 96 0"), ini);
    // -1 marks a width as unset, and BuildColumns then takes the default. A saved width of 0 is
    // valid and leaves the column hidden.
    Widths.fill(-1);
    ReadProfileIntArray(section, _T("NewsWidths"), ini, Widths.data(), static_cast<int>(Widths.size()));
    const std::array<int, newswnd::ColumnCount> order =
        NewsColumnOrder(GetPrivateProfileString(section, _T("NewsColumns"), _T(""), ini));
    std::copy(order.begin(), order.end(), Order.begin());
}

void CNewsHeadlineView::BuildColumns()
{
    CListCtrl& list = GetListCtrl();
    // While this is false OnRelayout leaves the header alone; during the rebuild the last column
    // may be a data column, which must not be stretched as the filler.
    ColumnsBuilt = false;
    while (list.DeleteColumn(0)) {
    }
    // A placeholder holds index 0 while the data columns go in at 1 and up. Deleting it moves them
    // down to 0 and up, the indexes that ColumnText and the saved widths use.
    list.InsertColumn(0, _T(""), LVCFMT_LEFT, 70);
    for (int column = 0; column < newswnd::ColumnCount; ++column) {
        const int width = Widths[static_cast<std::size_t>(column)] >= 0 ? Widths[static_cast<std::size_t>(column)]
                                                                        : DefaultWidths[column];
        list.InsertColumn(column + 1, LoadResString(TitleIds[column]), LVCFMT_LEFT, width);
    }
    list.DeleteColumn(0);
    // The order array must cover exactly the columns present, so it is set after the placeholder
    // is gone and before the filler exists. The filler is then added behind the ordered columns.
    list.SetColumnOrderArray(newswnd::ColumnCount, Order.data());
    list.InsertColumn(newswnd::ColumnCount, _T(""), LVCFMT_LEFT, 70);
    ColumnsBuilt = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

// Reads the data columns only. The filler's width follows from the pane's size and is not worth
// saving.
std::array<int, newswnd::ColumnCount> CNewsHeadlineView::CurrentWidths() const
{
    std::array<int, newswnd::ColumnCount> widths{};
    for (int column = 0; column < newswnd::ColumnCount; ++column)
        widths[static_cast<std::size_t>(column)] = GetListCtrl().GetColumnWidth(column);
    return widths;
}

void CNewsHeadlineView::WriteSettings(bool asTemplate)
{
    if (Frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CString section = NewsTargetSection(Frame->SectionName, asTemplate);
    if (section.IsEmpty())
        return;
    const CString ini = NewsIni();
    WritePrivateProfileColor(section, _T("SkinNewsBack"), Back, ini);
    WritePrivateProfileColor(section, _T("SkinNewsText"), Text, ini);
    WritePrivateProfileColor(section, _T("SkinHotBack"), HotBack, ini);
    // One more slot than there are data columns, because the control also reports the filler,
    // whose id is ColumnCount. If the user dragged it so that the order reads 2, 5, 0, 1, 3, 4,
    // the loop below keeps 2, 0, 1, 3, 4. Slots still at -1 are skipped as well.
    std::array<int, newswnd::ColumnCount + 1> order{-1, -1, -1, -1, -1, -1};
    GetListCtrl().GetColumnOrderArray(order.data(), newswnd::ColumnCount + 1);
    // The filler stays last; only the data columns' order is kept.
    std::array<int, newswnd::ColumnCount> data{};
    int n = 0;
    for (int id : order)
        if (id >= 0 && id < newswnd::ColumnCount && n < newswnd::ColumnCount)
            data[static_cast<std::size_t>(n++)] = id;
    for (; n < newswnd::ColumnCount; ++n)
        data[static_cast<std::size_t>(n)] = -1;
    WriteProfileIndexArray(section, _T("NewsColumns"), ini, data.data(), newswnd::ColumnCount);
    const std::array<int, newswnd::ColumnCount> widths = CurrentWidths();
    WriteProfileIntArray(section, _T("NewsWidths"), ini, widths.data(), newswnd::ColumnCount);
}

// ------------------------------------------------------------------ rows

const CNewsRow* CNewsHeadlineView::RowAt(int index) const
{
    if (GetSafeHwnd() == nullptr || index < 0 || index >= GetListCtrl().GetItemCount())
        return nullptr;
    // The list item keeps ownership. The pointer is good only until the item is deleted, so it
    // must not be held across Clear, TrimRows or a load.
    return reinterpret_cast<const CNewsRow*>(GetListCtrl().GetItemData(index));
}

// Keys and items go together. Each load numbers its rows from 1 again, so keys left behind would
// make AddRow refuse the new rows.
void CNewsHeadlineView::Clear()
{
    m_keys.clear();
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
}

void CNewsHeadlineView::AddRow(const CNewsRow& row)
{
    if (!m_keys.insert(row.Sequence).second)
        return;
    CListCtrl& list = GetListCtrl();
    // The item is stored without text; the control asks for it through OnGetDispInfo when it needs
    // it.
    const int index = list.InsertItem(list.GetItemCount(), LPSTR_TEXTCALLBACK);
    if (index < 0)
        return;
    // The list gets its own heap copy, since the caller's row is temporary. From here on
    // OnDeleteItem is responsible for freeing it.
    list.SetItemData(index, reinterpret_cast<DWORD_PTR>(new CNewsRow(row)));
}

void CNewsHeadlineView::LoadChannel(const CRssChannel& channel, bool keep)
{
    if (GetSafeHwnd() == nullptr || Frame == nullptr)
        return;
    // A timer refresh stops here if the feed's first item has the headline and date of the top
    // row, so selection, scroll position and story stay as they are. With an empty list or an
    // empty feed there is nothing to compare and the list is rebuilt.
    if (keep) {
        const CNewsRow* first = RowAt(0);
        const CRssFeedItem* item = channel.itemList.IsEmpty() ? nullptr : channel.itemList.GetHead();
        if (first != nullptr && item != nullptr && first->Headline == item->title
            && first->DateTime == NewsDateTime(item->pubTime))
            return;
    }
    CWaitCursor wait;
    ++Loads;
    Clear();
    SetRedraw(FALSE);
    // Sorted newest first and cut to 500 before they enter the list.
    for (const CNewsRow& row : NewsRowsOf(channel, Frame->Symbol))
        AddRow(row);
    SetRedraw(TRUE);
    Invalidate(TRUE);
    SortRows();
    TrimRows();
    if (Frame->Bar != nullptr)
        Frame->Bar->SelectTextWhenFocused();
    // The old story belongs to the previous list and is cleared on a full load. A timer refresh
    // leaves it, so that the user can go on reading.
    if (!keep && Frame->Story != nullptr)
        Frame->Story->GetEditCtrl().SetWindowText(_T(""));
}

namespace {
// SortItems passes the items' data, which are the row pointers. The order is the same as in
// NewsRowsOf, newest first.
int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM)
{
    return CNewsHeadlineView::CompareRows(reinterpret_cast<const CNewsRow*>(first), reinterpret_cast<const CNewsRow*>(second),
                           newswnd::DateColumn, false);
}
} // namespace

void CNewsHeadlineView::SortRows()
{
    CWaitCursor wait;
    BackgroundErased = false;
    GetListCtrl().SortItems(&CompareItems, 0);
}

void CNewsHeadlineView::TrimRows()
{
    CListCtrl& list = GetListCtrl();
    // Deletes at the same index until the count fits, since later items move up: with a limit of
    // 500, 502 rows mean index 500 is deleted twice. The list must be sorted before, or rows other
    // than the oldest would go.
    while (list.GetItemCount() > newswnd::MaxRows) {
        // The key is erased first because DeleteItem frees the row that holds it.
        if (const CNewsRow* row = RowAt(newswnd::MaxRows))
            m_keys.erase(row->Sequence);
        list.DeleteItem(newswnd::MaxRows);
    }
}

void CNewsHeadlineView::OpenStory()
{
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    // The selection mark can remain on a row that is no longer selected, so the count is checked
    // too.
    if (mark < 0 || list.GetSelectedCount() != 1 || Frame == nullptr || Frame->Story == nullptr)
        return;
    const CNewsRow* row = RowAt(mark);
    if (row == nullptr)
        return;
    // With one pane shown, the story takes the headlines' place: the previous text is cleared
    // before the pane appears, and the headline row shrinks to height 0 before the focus moves.
    if (!Frame->ShowBothPanes) {
        Frame->Story->GetEditCtrl().SetWindowText(_T(""));
        Frame->SetHeadlineHeight(0);
        Frame->Story->SetFocus();
    }
    Frame->Story->ShowStory(*row);
}

// ------------------------------------------------------------- messages

void CNewsHeadlineView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    // Requests for other item data, or without a usable buffer, are left unanswered.
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    // The row normally comes with the notification; if that value is 0, it is looked up by item
    // index. It can still be null between InsertItem and SetItemData in AddRow, and the text is
    // then empty.
    const auto* row = reinterpret_cast<const CNewsRow*>(info->item.lParam != 0 ? info->item.lParam
                                                                              : GetListCtrl().GetItemData(info->item.iItem));
    CString text;
    if (row != nullptr)
        text = info->item.iSubItem == newswnd::DateColumn ? NewsDisplayDateTime(row->DateTime)
                                                          : row->ColumnText(info->item.iSubItem);
    // wcsncpy writes no terminator when the text fills the given length, so the last place is set
    // explicitly: a buffer of 260 takes at most 259 characters.
    wcsncpy(info->item.pszText, text.GetString(), static_cast<std::size_t>(info->item.cchTextMax - 1));
    info->item.pszText[info->item.cchTextMax - 1] = 0;
}

// The one place where listed rows are freed. Single deletions and DeleteAllItems both arrive here
// item by item, so callers must not delete a row themselves.
void CNewsHeadlineView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    delete reinterpret_cast<CNewsRow*>(info->lParam);
    *pResult = 0;
}

void CNewsHeadlineView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const auto* row = reinterpret_cast<const CNewsRow*>(draw->nmcd.lItemlParam);
        // The row's first 4 pixels in the back colour.
        const CRect& bounds = draw->nmcd.rc;
        CDC::FromHandle(draw->nmcd.hdc)->FillSolidRect(bounds.left, bounds.top, 4, bounds.bottom - bounds.top, Back);
        draw->clrText = Text;
        draw->clrTextBk = row != nullptr && row->Hot ? HotBack : Back;
    }
}

void CNewsHeadlineView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    TrackListMenuPopup(_T("NEWS_HEADLINE"), Frame);
}

void CNewsHeadlineView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The base class handles the click first, so the selection is settled when OpenStory reads it.
    CQelListView::OnLButtonDblClk(nFlags, point);
    OpenStory();
}

void CNewsHeadlineView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const CGlobal* global = CGlobal::Instance();
    const bool shift = global != nullptr && global->IsKeyHeld(VK_SHIFT);
    if (nChar == VK_RETURN)
        OpenStory();
    else if (nChar == VK_TAB && Frame != nullptr) {
        // Tab moves on to the story pane and Shift+Tab back to the symbol box.
        if (shift && Frame->Bar != nullptr)
            Frame->Bar->FocusSymbolBox();
        else if (!shift && Frame->Story != nullptr)
            Frame->Story->SetFocus();
    }
    CQelListView::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CNewsHeadlineView::OnEraseBkgnd(CDC* pDC)
{
    // BackgroundErased carries the state between calls; SortRows and OnSize reset it, so the
    // margins are handled anew after the rows or the size change.
    return EraseListMarginsOnce(GetListCtrl(), Header, *pDC, BackgroundErased) ? TRUE
                                                                                : CQelListView::OnEraseBkgnd(pDC);
}

void CNewsHeadlineView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    BackgroundErased = false;
}

void CNewsHeadlineView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // The message is posted, not sent, so the filler is stretched after the current position
    // change has been handled.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetListCtrl().GetItemCount() > 0)
        PostMessage(WM_RELAYOUT);
}

DWORD CNewsHeadlineView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Only the presence of text is tested while dragging; whether it names a symbol is decided in
    // OnDrop.
    if (pDataObject != nullptr && pDataObject->IsDataAvailable(CF_UNICODETEXT))
        return DROPEFFECT_COPY;
    return CQelListView::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CNewsHeadlineView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return CQelListView::OnDrop(pDataObject, dropEffect, point);
    CDragAndDropInfo info;
    // A record that cannot be read, or a value that is no symbol, changes
    // nothing.
    const CString symbol = info.DecodeFixString(text) ? info.FirstTextOrSymbol() : CString();
    // The drop still counts as handled here, so the base class does not get to process the same
    // text.
    if (symbol.IsEmpty() || !CDragAndDropInfo::IsSymbolForm(symbol) || Frame == nullptr || Frame->Bar == nullptr)
        return TRUE;
    // LoadHeadlines takes no symbol argument, so the symbol is put into the bar first. The load
    // then runs as a full one that also passes the symbol to the link group.
    Frame->Bar->SetText(symbol);
    Frame->LoadHeadlines(false, true, false);
    return TRUE;
}

LRESULT CNewsHeadlineView::OnRelayout(WPARAM, LPARAM)
{
    // A posted relayout can arrive when the columns or the header are not ready, and is then
    // dropped.
    if (ColumnsBuilt && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}

BOOL CNewsHeadlineView::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateViewHotKey(this, pMsg))
        return TRUE;
    return CQelListView::PreTranslateMessage(pMsg);
}

BOOL CNewsHeadlineView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Header and column commands come first, then the frame's hot keys, then the base class. An
    // lParam of 0 means a menu or accelerator command; notifications from child controls carry a
    // window handle and are not taken for hot keys.
    if (OnHeaderFrameCommand(wParam, lParam, Header, m_drag, m_pressed, newswnd::MenuId, Frame, true))
        return TRUE;
    if (Frame != nullptr && lParam == 0 && Frame->RunHotKeyCommand(static_cast<UINT>(LOWORD(wParam))))
        return TRUE;
    return CQelListView::OnCommand(wParam, lParam);
}
