// The RSS reader's panes: the channel tree ("All Channels" with the
// channels under it by title, each with its unread count, in the unread
// font while it has unread items), the item list of the chosen channel (of every channel under
// "All Channels"), newest first, and the preview of the focused item (a
// page built in memory: its title, date and link escaped, its description
// as the feed gave it; nothing of the feed runs or loads).
// Rows and nodes point into the store: they are cleared before a channel
// goes.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTreeCtrl.h"
#include "FrontEnd/Manager/market/rss/RssStore.h"
#include "Platform/Gui/HtmlView.h"
#include "Platform/Gui/TreeCtrl.h"

#include <array>
#include <cstdint>
#include <locale>
#include <vector>

class CRssFeedFrame;

// A tree node's text: the title, with " (n)" while n items are unread.
CString RssNodeText(const CString& title, int unread);
// The list's description text: up to the first "<".
CString RssDescriptionText(const CString& description);
// The list's date text of an item: empty without a date; on the day of
// `now` (local calendar) the feed's time of day ("%H:%M", or "%I:%M AM/PM"
// for a 12-hour clock) and its zone, or for an item dated by its arrival
// (its own date did not read) the local time of day of `pubTime`; else the
// local date in the locale's order (day-month-year "%d/%m/%Y", "%Y/%m/%d", "%Y/%d/%m", else
// "%m/%d/%Y").
CString RssDateText(const CRssFeedItem& item, std::int64_t now, bool twelveHour, std::time_base::dateorder order);
// The same with the user's locale (its time format and date order).
CString RssDateText(const CRssFeedItem& item);
// The preview page of an item in the preview's text and background
// colours: the title (bold), the date (small), the description as the feed
// gave it and a "View full article..." link; the title, date and link
// escaped.
CString RssPreviewPage(const CRssFeedItem& item, COLORREF text, COLORREF back);
// The page shown without an item: the background alone.
CString RssEmptyPage(COLORREF back);
// The file the preview page is written to, in the current folder.
constexpr LPCTSTR RssPreviewFile = _T("temp.html");

class CRssFeedTreeView : public CQelTreeView {
    DECLARE_DYNCREATE(CRssFeedTreeView)
public:
    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The pseudo channel's node and the channels under it.
    void BuildChannelTree();
    // The counts and weights again, the nodes kept.
    void UpdateCounts();
    CRssChannel* GetSelectedChannel() const;
    // The channel of the first visible node, or null.
    CRssChannel* GetFirstVisibleChannel() const;
    // The first visible node of the channel selected and its items listed;
    // none (or a null channel): the list emptied.
    void SelectChannel(CRssChannel* channel);
    // The node texts top to bottom (tests read them).
    std::vector<CString> NodeTexts() const;
    // The selected channel's name by the edit dialog.
    void RenameSelectedChannel();
    // The selected channel (not "All Channels") out of the store, asked first.
    void DeleteSelectedChannel();
    // Whether a channel other than "All Channels" is selected.
    bool HasChannelSelected() const;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ApplyTreeColors();
    void ApplyChannelFont();
    // `SkinChannelBg` and `SkinChannelText`.
    void LoadTreeColors(const CString& section, const CString& ini);
    void SaveTreeColors(const CString& section, const CString& ini) const;

    CRssFeedFrame* Frame = nullptr;
    COLORREF Back = RGB(24, 24, 24), Text = RGB(230, 230, 230);
    // The node texts the last paint drew in the unread font (tests read it).
    std::vector<CString> DrawnUnread;

protected:
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    // A node with unread items in the unread font, the others in the
    // channel font; the selected one white on blue; the expand buttons the
    // skinned tree's.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CRssFeedListView : public CQelListView {
    DECLARE_DYNCREATE(CRssFeedListView)
public:
    static constexpr UINT TitleIds[4] = {6677, 6695, 6678, 3918};

    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void BuildColumns();
    void FillFromChannel(CRssChannel* channel);
    // The items of every channel, unsorted.
    void FillFromAllChannels();
    void AppendItemRow(CRssFeedItem* item);
    // By date (0) or channel (1) in the direction of the flag, which each
    // header click reverses (the next fill keeps it).
    void SortItemRows(int column = 0);
    CRssFeedItem* ItemAt(int row) const;
    // "Mark as unread" and "Mark as read" on the selected rows (a focused
    // row loses the focus first).
    void MarkSelectedUnread() { MarkSelected(false); }
    void MarkSelectedRead() { MarkSelected(true); }
    // The selected rows go. An item first seen three days ago or earlier
    // is freed (a refresh still listing it brings it back, unread); a
    // younger one stays in the store as a deleted marker (read, title,
    // description and zone emptied), so a refresh that lists it adds nothing.
    void DeleteSelectedItems();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The header's right-button drag moves the window; a right click
    // opens the window menu.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OpenItemLink();
    void ShowItemPreview(int row);
    void ClearItemRows();
    void ApplyItemBackground();
    void ApplyItemFont();
    // The focused row's preview again (its colours).
    void ShowSelectionPreview();
    // `RssColWidths` (`ColWidths` before it), `RssColumns`, `SkinItemBg`
    // and `SkinItemText`.
    void LoadListSettings(const CString& section, const CString& ini);
    void SaveListSettings(const CString& section, const CString& ini);

    CRssFeedFrame* Frame = nullptr;
    CQelHeaderCtrl Header;
    COLORREF Back = RGB(24, 24, 24), Text = RGB(230, 230, 230);
    // Widths of columns 0 to 3 (-1: the default) and the column order.
    std::array<int, 5> Widths{-1, -1, -1, -1, -1};
    std::array<int, 5> Order{0, 1, 2, 3, 4};
    // Ascending order (a header click reverses it): false, newest first.
    bool SortAscending = false;
    // False while the settings change the columns.
    bool ColumnsReady = true;
    // The rows the last paint drew in the unread font (tests read it).
    std::vector<int> DrawnUnread;
    // The fills from a channel (tests read it).
    int Fills = 0;

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    // An unread item's row in the unread font, a read one in the item
    // font, both in the item colours.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    // WM_RELAYOUT (the header's, after a column was resized): the filler
    // column stretched while the columns are ready.
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CHeaderFrameDrag m_drag;
    CPoint m_pressed;
    void AppendChannelItems(CRssChannel& channel);
    void AppendAllChannels();
    void SetRead(CRssFeedItem& item, bool read);
    void MarkSelected(bool read);
    // The page into temp.html in the current folder (UTF-16), then shown.
    void ShowPage(const CString& page);
    void ShowEmptyPreview();
};

// The preview pane: the reader's page in an HTML view that runs and loads
// nothing.
class CQelHtmlView : public CHtmlView {
    DECLARE_DYNCREATE(CQelHtmlView)
protected:
    DECLARE_MESSAGE_MAP()
};
