// CRssFeedFrame: the RSS reader (kind 152, one at a time, section "RSS-0",
// "RSS-%d" while a layout saves it, menu 641): the channel tree on the left,
// the item list above the preview on the right. The channels live in the
// data cache's channel map: the window fills it from "rss.xml" only while it
// is empty, refreshes every feed at its start and on its timer (timer 7),
// merges what a refresh brings, and writes "rss.xml" when it saves.
//
// Its requests are the platform's GETs through CXMLHTTPEvent; closing the
// window aborts them (CXMLHTTPEventCallBack), so no answer reaches it later.
#pragma once

#include "FrontEnd/Manager/market/UtilityFrame.h"
#include "FrontEnd/Manager/market/rss/RssFetch.h"
#include "Platform/Gui/Splitter.h"

#include <array>

class CRssFeedTreeView;
class CRssFeedListView;
class CQelHtmlView;

namespace rsswnd {
constexpr int Kind = 152;
// The window's menu bar and its panes' pop-ups.
constexpr UINT MenuId = 641, ContextMenuId = 105, RefreshTimer = 7;
constexpr UINT ManageCommand = 40001, RefreshCommand = 40002, SettingsCommand = 40010,
               RenameChannelCommand = 40014, DeleteChannelCommand = 40015, DeleteItemsCommand = 40016, OpenCommand = 40011, UnreadCommand = 40012, ReadCommand = 40013;
constexpr int DefaultWidth = 650, DefaultHeight = 400;
} // namespace rsswnd

// The refresh period of a `Refresh` choice: 1 five minutes, 2 ten, 3 thirty,
// 4 an hour, any other one minute.
int RssRefreshMs(int choice);

class CRssFeedFrame : public CUtilityFrame, public CXMLHTTPEventCallBack {
    DECLARE_DYNCREATE(CRssFeedFrame)
public:
    CRssFeedFrame();
    ~CRssFeedFrame() override;

    void RegisterForUpdates() override;
    void OnRequestComplete(const CHttpResult& answer, CString address) override;

    void LoadFeedCache();
    void SaveFeedCache();
    void RefreshAllChannels();
    // A feed's channel: waited for (the Add; the channel, or null) or
    // asked asynchronously (merged when it answers; null).
    CRssChannel* LoadChannel(const CString& address, bool asynchronous);
    // Command 40001: the manage dialog, then the tree again with the
    // channel chosen before (none when it went).
    void ManageFeeds();
    // Command 40010: the settings dialog; on OK its values go to the panes.
    virtual void ShowSettingsDialog();
    // The window-state file.
    static CString Ini();
    void SetRefreshTimer();
    // `WindowPos` and `PaneSizes` (the tree, the list, the preview), into
    // the window's section and "RSS-0".
    void SaveWindowPlacement();
    CRssChannelMap& Channels() const;
    // The cache file's path (the working folder's "rss.xml").
    static std::string CacheFilePath();

    CRssFeedTreeView* Tree = nullptr;
    CRssFeedListView* List = nullptr;
    CQelHtmlView* Preview = nullptr;
    CSplitterWnd Outer, Inner;
    // Tree, list and preview: width and height each; -1 for the default.
    std::array<int, 6> PaneSizes{-1, -1, -1, -1, -1, -1};
    int RefreshChoice = 2, UnreadStyle = 0, CacheLimit = 5;
    COLORREF PreviewText = RGB(230, 230, 230), PreviewBack = RGB(60, 60, 60);
    // The tree's and the list's fonts and their unread forms.
    CFont ChannelFont, ChannelUnreadFont, ItemFont, ItemUnreadFont;
    // The last load skipped a channel, or found a file of another root:
    // the next save keeps the old file.
    bool KeepBackup = false;
    // Refreshes asked and completions merged (tests read them).
    int Refreshes = 0, Completions = 0;

protected:
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    bool CanSave() const override { return Tree != nullptr; }
    CWnd* HotKeyTarget() const override { return nullptr; }
    // The bars from `ControlBars` alone (default "1,1,0,1"): caption and
    // menu; the older `ShowTitle` and `ShowMenu` are not read.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnRefresh();
    afx_msg void OnManageFeeds();
    afx_msg void OnSettings();
    afx_msg void OnRenameChannel();
    afx_msg void OnDeleteChannel();
    afx_msg void OnDeleteItems();
    afx_msg void OnUpdateChannelCommand(CCmdUI* pCmdUI);
    afx_msg void OnOpenItem();
    afx_msg void OnMarkUnread();
    afx_msg void OnMarkRead();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSettings();
    // `font` from `<prefix>SkinFont` and `unread` made from it.
    void LoadFonts(CFont& font, CFont& unread, LPCTSTR prefix);
    // Writes into `section` (the save's two parts).
    void WriteSection(const CString& section);
};

void InstallRssWindow();
