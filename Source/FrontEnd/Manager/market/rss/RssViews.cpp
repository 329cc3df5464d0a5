/*
 * Shows the stored channels and their items in a tree and a list, and builds the preview page of
 * the focused item. Nodes and rows carry raw pointers to channels and items that belong to the
 * frame's channel map, so a node or row has to go before the object behind it is freed. Choosing a
 * node calls FillFromChannel, which refills and sorts the list; focus moving between rows marks
 * one item read and shows the page of the next. Read marks change through SetRead, and
 * UpdateCounts then brings the tree's labels up to date. Both views look up Frame in
 * OnInitialUpdate, and it can be null.
 */
#include "FrontEnd/Manager/market/rss/RssViews.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/market/rss/RssFeedDialogs.h"
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/File.h"
#include "Platform/Core/LocaleInfo.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <ctime>
#include <cwchar>
#include <exception>
#include <vector>

// "News" with 3 unread gives "News (3)"; a count of 0 or less gives the title alone.
CString RssNodeText(const CString& title, int unread)
{
    if (unread <= 0)
        return title;
    CString text;
    text.Format(_T("%s (%d)"), title.GetString(), unread);
    return text;
}

// Cuts at the first "<", so "Rates up<br>more" gives "Rates up", and a description that opens with
// a tag gives an empty text. The preview uses the full description instead.
CString RssDescriptionText(const CString& description)
{
    const int tag = description.Find(_T('<'));
    return tag >= 0 ? description.Left(tag) : description;
}

namespace {
// The "hh:mm" of a feed date as written ("Wed, 30 Dec 2026 14:05:00 GMT").
bool FeedClock(const CString& date, int& hour, int& minute)
{
    // The two characters before the first colon are taken as the hour. In the example above the
    // colon is at index 19, so reading starts at 17 and gives 14 and 5. No colon (-1), or fewer
    // than two characters before it, is refused.
    const int colon = date.Find(_T(':'));
    if (colon < 2)
        return false;
    return std::swscanf(date.GetString() + colon - 2, L"%2d:%2d", &hour, &minute) == 2 && hour >= 0 && hour < 24
           && minute >= 0 && minute < 60;
}
} // namespace

// Gives a clock time for an item of today and a date for one of another day. Whether it is today
// is decided in local time, even when the clock shown comes from the feed's text.
CString RssDateText(const CRssFeedItem& item, std::int64_t now, bool twelveHour, std::time_base::dateorder order)
{
    // Time 0 means that no date is known; OnGetDispInfo then shows the feed's own date text.
    if (item.pubTime == 0)
        return CString();
    const std::time_t published = static_cast<std::time_t>(item.pubTime), today = static_cast<std::time_t>(now);
    std::tm day{}, current{};
    localtime_r(&published, &day);
    localtime_r(&today, &current);
    CString text;
    int hour = day.tm_hour, minute = day.tm_min;
    // The year is compared as well, since the day of the year alone would also match an item of
    // another year.
    if (day.tm_year == current.tm_year && day.tm_yday == current.tm_yday) {
        // A feed date (it has a zone) shows its own clock; an item dated by
        // its arrival shows that time in local time, whatever its text says.
        if (!item.zone.IsEmpty())
            FeedClock(item.pubDate, hour, minute);
        // On a 12-hour clock hour 0 becomes 12 AM, 12 stays 12 PM and 14:05 becomes 02:05 PM.
        if (twelveHour)
            text.Format(_T("%02d:%02d %s"), hour % 12 == 0 ? 12 : hour % 12, minute, hour >= 12 ? _T("PM") : _T("AM"));
        else
            text.Format(_T("%02d:%02d"), hour, minute);
        return item.zone.IsEmpty() ? text : text + _T(" ") + item.zone;
    }
    const int d = day.tm_mday, m = day.tm_mon + 1, y = day.tm_year + 1900;
    // For 30 December 2026, dmy gives 30/12/2026 and ymd gives 2026/12/30. Month first,
    // 12/30/2026, serves mdy and also no_order, the value left when the locale gives no order.
    switch (order) {
    case std::time_base::dmy: text.Format(_T("%02d/%02d/%04d"), d, m, y); break;
    case std::time_base::ymd: text.Format(_T("%04d/%02d/%02d"), y, m, d); break;
    case std::time_base::ydm: text.Format(_T("%04d/%02d/%02d"), y, d, m); break;
    default: text.Format(_T("%02d/%02d/%04d"), m, d, y); break;
    }
    return text;
}

CString RssDateText(const CRssFeedItem& item)
{
    // "0": the user's clock has 12 hours.
    wchar_t clock[4] = {};
    const bool twelveHour = GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, clock, 4) > 0 && clock[0] == L'0'
                            && clock[1] == 0;
    std::time_base::dateorder order = std::time_base::no_order;
    // The constructor throws for a locale name the system does not know. The list must still show
    // a date, so the order then falls back to no_order.
    try {
        const std::locale user("");
        order = std::use_facet<std::time_get<char>>(user).date_order();
    } catch (const std::exception&) {
        order = std::time_base::no_order;
    }
    return RssDateText(item, static_cast<std::int64_t>(std::time(nullptr)), twelveHour, order);
}

namespace {
// COLORREF keeps red in its lowest byte, so the macros pick the parts out in the order that rgb()
// wants: RGB(60, 60, 60) gives "rgb(60,60,60)".
CString RgbText(COLORREF colour)
{
    CString text;
    text.Format(_T("rgb(%u,%u,%u)"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}
} // namespace

// The page runs title, date, description, link. The date and the description are left out together
// with their line breaks when empty; title and link are written in either case.
CString RssPreviewPage(const CRssFeedItem& item, COLORREF text, COLORREF back)
{
    CString page = _T("<font color=\"") + RgbText(text) + _T("\"> <body bgcolor=\"") + RgbText(back) + _T("\">");
    page += _T("<b>") + EscapeHtml(item.title) + _T("</b>");
    if (!item.pubDate.IsEmpty())
        page += _T("<br><font size=\"1\">") + EscapeHtml(item.pubDate) + _T("</font>");
    if (!item.description.IsEmpty())
        page += _T("<br><br>") + item.description;
    page += _T("<br><br><a href=\"") + EscapeHtml(item.link) + _T("\" target=\"_new\">") + LoadResString(6676)
            + _T("</a></body></font>");
    return page;
}

CString RssEmptyPage(COLORREF back) { return _T("<body bgcolor=\"") + RgbText(back) + _T("\"></body>"); }

// ------------------------------------------------------------------ tree

IMPLEMENT_DYNCREATE(CRssFeedTreeView, CQelTreeView)

BEGIN_MESSAGE_MAP(CRssFeedTreeView, CQelTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CRssFeedTreeView::OnSelChanged)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CRssFeedTreeView::OnRightClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CRssFeedTreeView::OnCustomDraw)
END_MESSAGE_MAP()

BOOL CRssFeedTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    // TVS_SHOWSELALWAYS keeps the chosen channel marked while the list has the focus.
    cs.style |= TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    return CQelTreeView::PreCreateWindow(cs);
}

void CRssFeedTreeView::OnInitialUpdate()
{
    CQelTreeView::OnInitialUpdate();
    // With another kind of parent frame the cast gives null; then no colours are read and
    // ApplyChannelFont does nothing.
    Frame = dynamic_cast<CRssFeedFrame*>(GetParentFrame());
    if (Frame != nullptr)
        LoadTreeColors(Frame->SectionName, Frame->Ini());
    ApplyTreeColors();
    ApplyChannelFont();
}

bool CRssFeedTreeView::HasChannelSelected() const
{
    const CRssChannel* channel = GetSelectedChannel();
    return channel != nullptr && channel->title != rss::AllChannels;
}

void CRssFeedTreeView::RenameSelectedChannel()
{
    const HTREEITEM node = GetTreeCtrl().GetSelectedItem();
    CRssChannel* channel = GetSelectedChannel();
    if (node == nullptr || channel == nullptr)
        return;
    CRssFeedEditDlg edit(this);
    edit.Name = channel->title;
    edit.Location = channel->link;
    if (edit.DoModal() != IDOK)
        return;
    // Only the name is taken back from the dialog. The link is the channel's key in the map, so it
    // stays unchanged here.
    channel->title = edit.Name;
    UpdateCounts();
    UpdateWindow();
    // The list's second column shows channel titles, so the rows are filled again.
    if (Frame != nullptr && Frame->List != nullptr)
        Frame->List->FillFromChannel(GetSelectedChannel());
}

void CRssFeedTreeView::DeleteSelectedChannel()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM node = tree.GetSelectedItem();
    CRssChannel* channel = GetSelectedChannel();
    if (node == nullptr || channel == nullptr || channel->title == rss::AllChannels || Frame == nullptr)
        return;
    if (ShowAppMessageBox(this, LoadResString(rss::DeleteText), LoadResString(rss::DeleteCaption), MB_YESNO) != IDYES)
        return;
    // The rows point to items of this channel, so they go first.
    if (Frame->List != nullptr)
        Frame->List->ClearItemRows();
    // The node goes before the channel, since drawing reads the channel through the node's data.
    // The map entry goes before the delete, since its key is read from the channel.
    tree.DeleteItem(node);
    Frame->Channels().RemoveKey(channel->link);
    delete channel;
    UpdateCounts();
    // Removing the node moves the selection by program, which OnSelChanged passes over, so the
    // list is filled here.
    if (Frame->List != nullptr)
        Frame->List->FillFromChannel(GetSelectedChannel());
}

void CRssFeedTreeView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
    // HitTest needs client coordinates and TrackPopupMenu screen coordinates, so both forms of the
    // cursor position are kept.
    CPoint point, client;
    GetCursorPos(&point);
    client = point;
    ScreenToClient(&client);
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM node = tree.HitTest(client);
    if (node == nullptr || Frame == nullptr)
        return;
    // Renaming and deleting work on the selected channel, so the node under the cursor is selected
    // first. The list is filled here because OnSelChanged reacts only to the mouse and the
    // keyboard.
    if (node != tree.GetSelectedItem()) {
        tree.SelectItem(node);
        if (Frame->List != nullptr)
            Frame->List->FillFromChannel(GetSelectedChannel());
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The root stands for all channels and is no feed to rename or delete, so both entries are
    // grey there.
    const UINT channelOnly = HasChannelSelected() ? MF_STRING : MF_STRING | MF_GRAYED;
    menu.AppendMenu(channelOnly, rsswnd::RenameChannelCommand, _T("Rename channel..."));
    menu.AppendMenu(channelOnly, rsswnd::DeleteChannelCommand, _T("Delete channel"));
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCTSTR>(nullptr));
    menu.AppendMenu(MF_STRING, rsswnd::ManageCommand, _T("Manage feeds..."));
    menu.AppendMenu(MF_STRING, rsswnd::RefreshCommand, _T("Refresh feeds"));
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, Frame);
}

BOOL CRssFeedTreeView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
        DeleteSelectedChannel();
    return CQelTreeView::PreTranslateMessage(pMsg);
}

void CRssFeedTreeView::LoadTreeColors(const CString& section, const CString& ini)
{
    Back = ReadSectionColour(section, _T("SkinChannelBg"), _T("24 24 24"), ini);
    Text = ReadSectionColour(section, _T("SkinChannelText"), _T("230 230 230"), ini);
}

void CRssFeedTreeView::SaveTreeColors(const CString& section, const CString& ini) const
{
    WritePrivateProfileColor(section, _T("SkinChannelBg"), Back, ini);
    WritePrivateProfileColor(section, _T("SkinChannelText"), Text, ini);
}

void CRssFeedTreeView::ApplyTreeColors()
{
    if (GetSafeHwnd() == nullptr)
        return;
    GetTreeCtrl().SetBkColor(Back);
    GetTreeCtrl().SetTextColor(Text);
    Invalidate(TRUE);
}

void CRssFeedTreeView::ApplyChannelFont()
{
    // Without a font in the frame the tree keeps the one it has.
    if (GetSafeHwnd() != nullptr && Frame != nullptr && Frame->ChannelFont.GetSafeHandle() != nullptr)
        SetFont(&Frame->ChannelFont, TRUE);
}

void CRssFeedTreeView::BuildChannelTree()
{
    CTreeCtrl& tree = GetTreeCtrl();
    // The nodes go even when there is no frame, so no pointers to channels stay behind.
    tree.DeleteAllItems();
    if (Frame == nullptr)
        return;
    CRssChannelMap& channels = Frame->Channels();
    CRssChannel* pseudo = nullptr;
    channels.Lookup(rss::AllChannels, pseudo);
    std::vector<CRssChannel*> feeds;
    for (POSITION pos = channels.GetStartPosition(); pos != nullptr;) {
        CString key;
        CRssChannel* channel = nullptr;
        channels.GetNextAssoc(pos, key, channel);
        if (channel != nullptr && channel != pseudo && key != rss::AllChannels)
            feeds.push_back(channel);
    }
    // The map gives its entries in no useful order, so the feeds are sorted by title without
    // regard to case.
    std::sort(feeds.begin(), feeds.end(),
              [](const CRssChannel* a, const CRssChannel* b) { return a->title.CompareNoCase(b->title) < 0; });
    // The root carries the pseudo channel, or null if the map has none; UpdateCounts and
    // OnCustomDraw test for that.
    const HTREEITEM root = tree.InsertItem(LoadResString(rss::AllChannelsText));
    tree.SetItemData(root, reinterpret_cast<DWORD_PTR>(pseudo));
    for (CRssChannel* channel : feeds) {
        const HTREEITEM node = tree.InsertItem(channel->title, root);
        tree.SetItemData(node, reinterpret_cast<DWORD_PTR>(channel));
    }
    tree.Expand(root, TVE_EXPAND);
    UpdateCounts();
}

// Rewrites each label from its channel and sums the counts for the root: feeds with 3, 0 and 2
// unread give the root 5. The sum is also stored in the pseudo channel, whose count decides in
// OnCustomDraw whether the root is drawn as unread.
void CRssFeedTreeView::UpdateCounts()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM root = tree.GetRootItem();
    if (root == nullptr)
        return;
    int total = 0;
    for (HTREEITEM node = tree.GetChildItem(root); node != nullptr; node = tree.GetNextSiblingItem(node)) {
        const auto* channel = reinterpret_cast<const CRssChannel*>(tree.GetItemData(node));
        const int unread = channel != nullptr ? channel->GetUnreadCount() : 0;
        // A negative count must not lower the total of the other feeds.
        total += std::max(unread, 0);
        tree.SetItemText(node, RssNodeText(channel != nullptr ? channel->title : CString(), unread));
    }
    if (auto* pseudo = reinterpret_cast<CRssChannel*>(tree.GetItemData(root)))
        pseudo->SetUnreadCount(total);
    // The root's name is the string table's (translated); the pseudo
    // channel keeps its own title as the store's key.
    tree.SetItemText(root, RssNodeText(LoadResString(rss::AllChannelsText), total));
    Invalidate(TRUE);
}

CRssChannel* CRssFeedTreeView::GetSelectedChannel() const
{
    const HTREEITEM node = GetTreeCtrl().GetSelectedItem();
    return node != nullptr ? reinterpret_cast<CRssChannel*>(GetTreeCtrl().GetItemData(node)) : nullptr;
}

CRssChannel* CRssFeedTreeView::GetFirstVisibleChannel() const
{
    const HTREEITEM node = GetTreeCtrl().GetFirstVisibleItem();
    return node != nullptr ? reinterpret_cast<CRssChannel*>(GetTreeCtrl().GetItemData(node)) : nullptr;
}

// Walks down from the first visible node until one carries the channel, then selects it and fills
// the list. Null or no match clears the rows and leaves the tree's selection as it is.
void CRssFeedTreeView::SelectChannel(CRssChannel* channel)
{
    CTreeCtrl& tree = GetTreeCtrl();
    if (channel != nullptr) {
        for (HTREEITEM node = tree.GetFirstVisibleItem(); node != nullptr; node = tree.GetNextVisibleItem(node)) {
            if (reinterpret_cast<CRssChannel*>(tree.GetItemData(node)) == channel) {
                tree.SelectItem(node);
                if (Frame != nullptr && Frame->List != nullptr)
                    Frame->List->FillFromChannel(channel);
                return;
            }
        }
    }
    if (Frame != nullptr && Frame->List != nullptr)
        Frame->List->ClearItemRows();
}

// The root's text comes first, then the feeds in tree order; an empty tree gives an empty result.
std::vector<CString> CRssFeedTreeView::NodeTexts() const
{
    std::vector<CString> texts;
    const CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM root = tree.GetRootItem();
    if (root == nullptr)
        return texts;
    texts.push_back(tree.GetItemText(root));
    for (HTREEITEM node = tree.GetChildItem(root); node != nullptr; node = tree.GetNextSiblingItem(node))
        texts.push_back(tree.GetItemText(node));
    return texts;
}

namespace {
// Selects a pane's font for one drawn row or node; true when one was.
bool SelectPaneFont(HDC hdc, CFont& font)
{
    // Without this font the row keeps the one already selected in the device context, and the
    // caller must not report a new font.
    if (font.GetSafeHandle() == nullptr)
        return false;
    ::SelectObject(hdc, font.GetSafeHandle());
    return true;
}
} // namespace

void CRssFeedTreeView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // DrawnUnread restarts with each paint, so it lists only the unread nodes drawn in the last
    // one. The answer asks for a notification per item; without it the item stages below would not
    // arrive.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        DrawnUnread.clear();
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        // The skinned tree draws the node's expand button.
        if constexpr (!qel::skin::kClassicControls)
            CQelTreeView::OnCustomDraw(pNMHDR, pResult);
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT || Frame == nullptr)
        return;
    // Asks for the post-paint stage handled above. The font flag is added to this answer below and
    // must not replace it, or the expand button would not be drawn.
    if constexpr (!qel::skin::kClassicControls)
        *pResult = CDRF_NOTIFYPOSTPAINT;
    const auto* channel = reinterpret_cast<const CRssChannel*>(draw->nmcd.lItemlParam);
    const bool unread = channel != nullptr && channel->GetUnreadCount() > 0;
    if (SelectPaneFont(draw->nmcd.hdc, unread ? Frame->ChannelUnreadFont : Frame->ChannelFont))
        *pResult |= CDRF_NEWFONT;
    if (unread)
        DrawnUnread.push_back(GetTreeCtrl().GetItemText(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec)));
    // These colours replace the pane's own, so the selected node stands out whichever colours are
    // set.
    if ((draw->nmcd.uItemState & CDIS_SELECTED) != 0) {
        draw->clrText = RGB(255, 255, 255);
        draw->clrTextBk = RGB(0, 114, 198);
    }
}

void CRssFeedTreeView::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The user's choice fills the list; the program's own selections fill
    // it themselves (once).
    const UINT action = reinterpret_cast<const NMTREEVIEW*>(pNMHDR)->action;
    if ((action == TVC_BYMOUSE || action == TVC_BYKEYBOARD) && Frame != nullptr && Frame->List != nullptr)
        Frame->List->FillFromChannel(GetSelectedChannel());
}

// ------------------------------------------------------------------ list

IMPLEMENT_DYNCREATE(CRssFeedListView, CQelListView)

BEGIN_MESSAGE_MAP(CRssFeedListView, CQelListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CRssFeedListView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CRssFeedListView::OnItemChanged)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CRssFeedListView::OnDoubleClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CRssFeedListView::OnRightClick)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CRssFeedListView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CRssFeedListView::OnCustomDraw)
    ON_MESSAGE(WM_RELAYOUT, &CRssFeedListView::OnRelayout)
END_MESSAGE_MAP()

BOOL CRssFeedListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The type bits are cleared before LVS_REPORT is set, since the view type is a value within a
    // mask and not a separate flag.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_SHOWSELALWAYS;
    return CQelListView::PreCreateWindow(cs);
}

void CRssFeedListView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    Frame = dynamic_cast<CRssFeedFrame*>(GetParentFrame());
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The header is attached only while Header has no window yet, since one object can stand for
    // only one window at a time.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && Header.GetSafeHwnd() == nullptr)
        Header.SubclassWindow(header->GetSafeHwnd());
    if (Frame != nullptr)
        LoadListSettings(Frame->SectionName, Frame->Ini());
    ApplyItemFont();
    ApplyItemBackground();
    // The settings are loaded before this, because the columns are built from Widths and Order.
    BuildColumns();
    // No selection yet: the preview's empty page in its colours.
    ShowSelectionPreview();
}

void CRssFeedListView::LoadListSettings(const CString& section, const CString& ini)
{
    ReadProfileIntArray(section, _T("ColWidths"), ini, Widths.data(), static_cast<int>(Widths.size()));
    Back = ReadSectionColour(section, _T("SkinItemBg"), _T("24 24 24"), ini);
    Text = ReadSectionColour(section, _T("SkinItemText"), _T("230 230 230"), ini);
    // "RssColWidths" is read after "ColWidths" into the same array, so its values win where both
    // are stored. Saving writes only "RssColWidths".
    ReadProfileIntArray(section, _T("RssColWidths"), ini, Widths.data(), static_cast<int>(Widths.size()));
    std::array<int, 5> read{};
    // There is room for five numbers, but at most four go on to the repair, since the fifth column
    // is the filler.
    const int count = ReadProfileIntArrayDef(section, _T("RssColumns"), _T(""), ini, read.data(), 5);
    // A stored order is completed (and one that names a column twice or
    // none at all repaired) to the four columns.
    const std::vector<int> order =
        qel::profile::RepairColumnOrder(std::vector<int>(read.begin(), read.begin() + std::clamp(count, 0, 4)), 4);
    for (std::size_t i = 0; i < 4 && i < order.size(); ++i)
        Order[i] = order[i];
    // The filler column has index 4 and stands last.
    Order[4] = 4;
}

void CRssFeedListView::SaveListSettings(const CString& section, const CString& ini)
{
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = GetListCtrl();
        // The array takes five entries, the filler included, so the order is read only once all
        // five columns exist; until then the order already held is saved again.
        if (list.GetHeaderCtrl() != nullptr && list.GetHeaderCtrl()->GetItemCount() >= 5)
            list.GetColumnOrderArray(Order.data(), 5);
        for (int column = 0; column < 4; ++column)
            Widths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
    }
    WriteProfileIndexArray(section, _T("RssColumns"), ini, Order.data(), 4);
    WriteProfileIntArray(section, _T("RssColWidths"), ini, Widths.data(), 4);
    WritePrivateProfileColor(section, _T("SkinItemBg"), Back, ini);
    WritePrivateProfileColor(section, _T("SkinItemText"), Text, ini);
}

void CRssFeedListView::ApplyItemBackground()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(Back);
    list.SetTextColor(Text);
    list.SetTextBkColor(Back);
    Invalidate(TRUE);
}

void CRssFeedListView::ApplyItemFont()
{
    if (GetSafeHwnd() == nullptr || Frame == nullptr || Frame->ItemFont.GetSafeHandle() == nullptr)
        return;
    // The header makes its own font from the list's at its next paint.
    if (Header.GetSafeHwnd() != nullptr)
        Header.DeleteFont();
    SetFont(&Frame->ItemFont, TRUE);
}

void CRssFeedListView::ShowSelectionPreview()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The mark is -1 when no row was chosen; ItemAt turns that into null, and the empty page is
    // shown. Either page is built anew with the frame's current colours.
    const int row = GetListCtrl().GetSelectionMark();
    if (ItemAt(row) != nullptr)
        ShowItemPreview(row);
    else
        ShowEmptyPreview();
    if (Frame != nullptr && Frame->Preview != nullptr)
        Frame->Preview->Invalidate(TRUE);
}

void CRssFeedListView::BuildColumns()
{
    CListCtrl& list = GetListCtrl();
    // While this is false OnRelayout leaves the header alone, so the filler is not resized among
    // half-built columns.
    ColumnsReady = false;
    while (list.DeleteColumn(0)) {
    }
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    // These widths serve columns without a stored one; title and description share their part one
    // to two. A client width of 702 gives (702 - 102) / 3 = 200 and (1404 - 204) / 3 = 400.
    const int widths[4] = {100, 100, (w - 102) / 3, (2 * w - 204) / 3};
    for (int column = 0; column < 4; ++column) {
        const int stored = Widths[static_cast<std::size_t>(column)];
        // A stored 0 is used as it is and keeps the column hidden; a negative one takes the
        // default.
        list.InsertColumn(column, LoadResString(TitleIds[column]), LVCFMT_LEFT, stored >= 0 ? stored : widths[column]);
    }
    // The order is set while there are four columns, to match the four entries passed; the filler
    // is then added behind them.
    list.SetColumnOrderArray(4, Order.data());
    list.InsertColumn(4, _T(""), LVCFMT_LEFT, 70);
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.SetOwnerDrawn(true);
        Header.ResizeLastColumn();
    }
    PostMessage(WM_RELAYOUT);
}

LRESULT CRssFeedListView::OnRelayout(WPARAM, LPARAM)
{
    // A column resized (or the columns built): the filler takes the rest.
    if (ColumnsReady && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}

void CRssFeedListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        DrawnUnread.clear();
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    // The colours are set before the null test, so a row without an item is drawn in them as well.
    draw->clrText = Text;
    draw->clrTextBk = Back;
    const auto* item = reinterpret_cast<const CRssFeedItem*>(draw->nmcd.lItemlParam);
    if (item == nullptr || Frame == nullptr)
        return;
    if (!item->read)
        DrawnUnread.push_back(static_cast<int>(draw->nmcd.dwItemSpec));
    // The list takes up the font selected into the device context only when CDRF_NEWFONT reports
    // it.
    if (SelectPaneFont(draw->nmcd.hdc, item->read ? Frame->ItemFont : Frame->ItemUnreadFont))
        *pResult = CDRF_NEWFONT;
}

CRssFeedItem* CRssFeedListView::ItemAt(int row) const
{
    // The range test also covers the -1 with which the list control reports that there is no row.
    if (GetSafeHwnd() == nullptr || row < 0 || row >= GetListCtrl().GetItemCount())
        return nullptr;
    return reinterpret_cast<CRssFeedItem*>(GetListCtrl().GetItemData(row));
}

void CRssFeedListView::ClearItemRows()
{
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    ShowEmptyPreview();
}

void CRssFeedListView::ShowEmptyPreview()
{
    if (Frame == nullptr || Frame->Preview == nullptr)
        return;
    ShowPage(RssEmptyPage(Frame->PreviewBack));
}

void CRssFeedListView::AppendItemRow(CRssFeedItem* item)
{
    // A deleted item can stay in its channel as a marker, but it gets no row.
    if (item == nullptr || item->deleted)
        return;
    CListCtrl& list = GetListCtrl();
    // The row holds no text of its own; OnGetDispInfo supplies it from the item, so a changed
    // title shows at the next paint.
    const int row = list.InsertItem(list.GetItemCount(), LPSTR_TEXTCALLBACK);
    if (row >= 0)
        list.SetItemData(row, reinterpret_cast<DWORD_PTR>(item));
}

void CRssFeedListView::AppendChannelItems(CRssChannel& channel)
{
    for (POSITION pos = channel.items.GetStartPosition(); pos != nullptr;) {
        CString link;
        CRssFeedItem* item = nullptr;
        channel.items.GetNextAssoc(pos, link, item);
        AppendItemRow(item);
    }
}

// Frame must not be null; both callers test it.
void CRssFeedListView::AppendAllChannels()
{
    CRssChannelMap& channels = Frame->Channels();
    for (POSITION pos = channels.GetStartPosition(); pos != nullptr;) {
        CString key;
        CRssChannel* each = nullptr;
        channels.GetNextAssoc(pos, key, each);
        if (each != nullptr && key != rss::AllChannels && each->title != rss::AllChannels)
            AppendChannelItems(*each);
    }
}

void CRssFeedListView::FillFromChannel(CRssChannel* channel)
{
    ++Fills;
    if (channel == nullptr || Frame == nullptr) {
        ClearItemRows();
        return;
    }
    CWaitCursor wait;
    ClearItemRows();
    if (channel->title == rss::AllChannels)
        AppendAllChannels();
    else
        AppendChannelItems(*channel);
    // The map's order is arbitrary, so the rows are sorted by date, in the direction last set by a
    // column click.
    SortItemRows(0);
}

// Unlike FillFromChannel, this neither sorts the rows nor raises Fills.
void CRssFeedListView::FillFromAllChannels()
{
    ClearItemRows();
    if (Frame != nullptr)
        AppendAllChannels();
}

namespace {
// Column 0 by `pubTime`, column 1 by the channels' titles (code units);
// other columns leave every pair equal. Bit 0 of `data`: ascending.
int CALLBACK CompareItemRows(LPARAM first, LPARAM second, LPARAM data)
{
    const auto* a = reinterpret_cast<const CRssFeedItem*>(first);
    const auto* b = reinterpret_cast<const CRssFeedItem*>(second);
    const bool ascending = (data & 1) != 0;
    // For column 1 ascending SortItemRows passes 3: bit 0 gives the direction, and 3 >> 1 gives
    // the column.
    const LPARAM column = data >> 1;
    if (a == nullptr || b == nullptr)
        return 0;
    int order = 0;
    if (column == 0)
        order = a->pubTime < b->pubTime ? -1 : a->pubTime > b->pubTime ? 1 : 0;
    else if (column == 1 && a->channel != nullptr && b->channel != nullptr)
        order = a->channel->title.Compare(b->channel->title);
    if (order == 0)
        return 0;
    // An older first item (order -1) gives -1 when ascending and 1 when descending.
    return (order < 0) == ascending ? -1 : 1;
}
} // namespace

void CRssFeedListView::SortItemRows(int column)
{
    CWaitCursor wait;
    GetListCtrl().SortItems(&CompareItemRows, static_cast<DWORD_PTR>((column << 1) | (SortAscending ? 1 : 0)));
}

void CRssFeedListView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Each click turns the direction, also a click on another column.
    SortAscending = !SortAscending;
    SortItemRows(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
}

void CRssFeedListView::SetRead(CRssFeedItem& item, bool read)
{
    // Only a real change goes on, so marking an item twice cannot count it twice. An item without
    // a channel keeps its mark.
    if (item.read == read || item.channel == nullptr)
        return;
    item.read = read;
    if (read)
        item.channel->DecrementUnread();
    else
        item.channel->IncrementUnread();
}

void CRssFeedListView::MarkSelected(bool read)
{
    CListCtrl& list = GetListCtrl();
    // Marking leaves the selection alone, so searching on from the current row meets each selected
    // row once.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED)) {
        // The focus leaves the row first (which reads it), so that an item
        // marked unread stays unread.
        if ((list.GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0)
            list.SetItemState(row, 0, LVIS_FOCUSED);
        // Marking a focused unread item as unread takes its channel's count from 4 to 3 when the
        // focus leaves and back to 4 here.
        if (CRssFeedItem* item = ItemAt(row))
            SetRead(*item, read);
    }
    Invalidate();
    if (Frame != nullptr && Frame->Tree != nullptr)
        Frame->Tree->UpdateCounts();
}

namespace {
// A deleted item first seen this long ago is freed rather than kept.
constexpr std::int64_t DeletedMarkerSeconds = 3 * 86400;

// Only an item its channel holds under its link is freed; its row is gone
// already and no other row carries it.
bool FreeItem(CRssFeedItem& item)
{
    CRssFeedItem* held = nullptr;
    // A lookup by link alone is not enough: the channel can hold another item under the same link,
    // and removing that entry would lose it.
    if (item.channel == nullptr || !item.channel->items.Lookup(item.link, held) || held != &item)
        return false;
    // The entry goes first, since its key is read from the item.
    item.channel->items.RemoveKey(item.link);
    delete &item;
    return true;
}
} // namespace

void CRssFeedListView::DeleteSelectedItems()
{
    CListCtrl& list = GetListCtrl();
    if (list.GetSelectedCount() == 0)
        return;
    CWaitCursor wait;
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // Stays 0 when the focused row is not among the deleted ones; row 0 is then selected without
    // being given the focus, so this alone neither shows its page nor leads to a read mark.
    int focus = 0;
    bool focusDeleted = false;
    // After a deletion the next row moves up into the same index, so `row` is raised only for rows
    // that stay. With rows 2 and 3 selected, index 2 is deleted twice.
    for (int row = 0; row < list.GetItemCount();) {
        if ((list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) {
            ++row;
            continue;
        }
        if ((list.GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0) {
            focus = row;
            focusDeleted = true;
        }
        CRssFeedItem* item = ItemAt(row);
        // The row goes before the item can be freed; from here the item is reached through the
        // local pointer.
        list.DeleteItem(row);
        if (item == nullptr)
            continue;
        // Marked read first, so that the channel's unread count no longer includes the item when
        // it is freed or kept as a marker.
        SetRead(*item, true);
        item->deleted = true;
        if (item->pubTime == 0)
            item->pubTime = now;
        // An item first seen 3 days (259200 seconds) ago or earlier is freed. If FreeItem refuses,
        // the item is kept as a marker like a younger one.
        if (now - item->timeAdded >= DeletedMarkerSeconds && FreeItem(*item))
            continue;
        // A younger item stays as a marker (its link and date), so that a
        // refresh still listing it leaves it out and the cache file keeps it.
        item->title.Empty();
        item->description.Empty();
        item->zone.Empty();
    }
    // The row moving into the focused row's place takes its selection and
    // its focus; a focused row that stays keeps the focus (and its item
    // stays unread).
    if (focus < list.GetItemCount()) {
        // When the last row was deleted no row moves into its place; `focus` then equals the row
        // count and nothing is selected.
        const UINT state = focusDeleted ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED;
        list.SetItemState(focus, state, state);
    }
    if (Frame != nullptr && Frame->Tree != nullptr) {
        Frame->Tree->UpdateCounts();
        Frame->Tree->UpdateWindow();
    }
}

void CRssFeedListView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (Frame == nullptr || !menu.LoadMenu(rsswnd::ContextMenuId))
        return;
    CMenu* popup = FindNamedPopup(menu, _T("RSS_ITEM"));
    if (popup == nullptr)
        return;
    CPoint point;
    GetCursorPos(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, Frame);
}

BOOL CRssFeedListView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
        DeleteSelectedItems();
    return CQelListView::PreTranslateMessage(pMsg);
}

BOOL CRssFeedListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window menu: "Actions", "View", a separator, "System" and the exits.
    if (OnHeaderFrameCommand(wParam, lParam, Header, m_drag, m_pressed, rsswnd::MenuId, Frame, false, true,
                             &GetListCtrl()))
        return TRUE;
    // Commands that the window menu does not take go on to the base class.
    return CQelListView::OnCommand(wParam, lParam);
}

void CRssFeedListView::OpenItemLink()
{
    // The row at the selection mark; its item is read only once the focus
    // leaves it, as any other.
    if (const CRssFeedItem* item = ItemAt(GetListCtrl().GetSelectionMark()))
        qel::gui::OpenLink(item->link);
}

void CRssFeedListView::ShowItemPreview(int row)
{
    if (Frame == nullptr || Frame->Preview == nullptr)
        return;
    const CRssFeedItem* item = ItemAt(row);
    if (item == nullptr)
        return;
    ShowPage(RssPreviewPage(*item, Frame->PreviewText, Frame->PreviewBack));
}

// Frame and its Preview are used here without a test, so a caller has to check both first, as
// ShowItemPreview and ShowEmptyPreview do.
void CRssFeedListView::ShowPage(const CString& page)
{
    // A file that cannot be written leaves the page unwritten; the pane
    // shows it all the same.
    WriteUnicodeTextFile(RssPreviewFile, page);
    Frame->Preview->SetColours(Frame->PreviewText, Frame->PreviewBack);
    Frame->Preview->ShowHtml(page);
}

void CRssFeedListView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    const CRssFeedItem* item = ItemAt(info->item.iItem);
    CString text;
    if (item != nullptr) {
        switch (info->item.iSubItem) {
        case 0:
            text = RssDateText(*item);
            if (text.IsEmpty())
                text = item->pubDate;
            break;
        case 1: text = item->channel != nullptr ? item->channel->title : CString(); break;
        case 2: text = item->title; break;
        case 3: text = RssDescriptionText(item->description); break;
        default: break;
        }
    }
    // wcsncpy writes no terminator when the text fills the space, so at most cchTextMax - 1
    // characters are copied and the last place is set to 0: a size of 260 allows 259 characters
    // and a 0 at index 259.
    wcsncpy(info->item.pszText, text.GetString(), static_cast<std::size_t>(info->item.cchTextMax - 1));
    info->item.pszText[info->item.cchTextMax - 1] = 0;
}

void CRssFeedListView::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    if ((change->uChanged & LVIF_STATE) == 0)
        return;
    // Focus moving from row 2 to row 5 arrives as two changes: row 2 had it and its item is marked
    // read, row 5 has it now and its page is shown.
    const bool had = (change->uOldState & LVIS_FOCUSED) != 0, has = (change->uNewState & LVIS_FOCUSED) != 0;
    // An item is read once the focus leaves it.
    if (had && !has)
        if (CRssFeedItem* item = ItemAt(change->iItem)) {
            SetRead(*item, true);
            if (Frame != nullptr && Frame->Tree != nullptr)
                Frame->Tree->UpdateCounts();
        }
    // The page is shown when the row takes the focus, not on every change
    // of the focused row (a Ctrl+click turning its selection).
    if (!had && has)
        ShowItemPreview(change->iItem);
}

void CRssFeedListView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OpenItemLink();
}

// ------------------------------------------------------------------ preview

IMPLEMENT_DYNCREATE(CQelHtmlView, CHtmlView)

BEGIN_MESSAGE_MAP(CQelHtmlView, CHtmlView)
END_MESSAGE_MAP()
