// The dialogs that keep the RSS reader's list of feeds, working on the
// cache's channel map directly (each change holds at once):
// - CRssFeedManageDlg, "Manage RSS Feeds" (767): the channels by name and
//   address; Add..., Edit... (the name) and Delete. Delete clears the
//   reader's rows and nodes that point into the channel before it frees it.
// - CRssFeedAddDlg, "Add RSS Feed" (768): the address of a new feed.
// - CRssFeedEditDlg, "Edit RSS Feed" (769): a channel's name (its address
//   shown read-only).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/market/rss/RssStore.h"
#include "Platform/Gui/Dialog.h"

class CRssFeedFrame;

namespace rss {
constexpr UINT AddDialogId = 768, EditDialogId = 769, ManageDialogId = 767;
constexpr UINT LocationEdit = 1001, NameEdit = 1142, ShownLocation = 1002;
constexpr UINT FeedList = 2309, AddButton = 1090, EditButton = 1091, DeleteButton = 1092;
// "Please enter a location." / "Add RSS Feed"
constexpr UINT EnterLocationText = 6680, AddCaption = 6679;
// "Are you sure you want to delete this RSS feed?" / "Delete RSS Feed"
constexpr UINT DeleteText = 6673, DeleteCaption = 6674;
constexpr UINT ErrorCaption = 2923, NameHeading = 2792, UrlHeading = 6675;
} // namespace rss

class CRssFeedAddDlg : public CDialog {
public:
    explicit CRssFeedAddDlg(CWnd* parent = nullptr);
    CString Location;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQelEdit m_location;
};

class CRssFeedEditDlg : public CDialog {
public:
    explicit CRssFeedEditDlg(CWnd* parent = nullptr);
    CString Name, Location;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CQelEdit m_name, m_location;
};

class CRssFeedManageDlg : public CDialog {
public:
    // `frame`: the reader that opened it (its panes are refreshed on Delete).
    explicit CRssFeedManageDlg(CRssFeedFrame* frame);

    CRssChannel* RowChannel(int row) const;
    // Sorts by `column` with the direction flag (only the name orders).
    void SortRows(int column);

    CQelListCtrl m_list;
    bool SortAscending = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void AppendRow(CRssChannel* channel);
    void UpdateButtons();

    CRssFeedFrame* m_frame;
};
