/*
 * Runs the RSS reader's frame window, which shows a feed tree beside an item list above a preview,
 * all fed from the channel map in the global cache. RegisterForUpdates loads the cache file if
 * that map is empty, builds the tree and asks for each feed; the timer and the refresh command
 * repeat only the asking. Answers return through OnRequestComplete, which merges them into the map
 * before it touches the panes. Settings are read in OnCreate, once OnCreateClient has made the
 * panes, and WriteSection writes them back along with the cache file.
 */
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/PaneFonts.h"
#include "FrontEnd/Manager/market/rss/RssFeedDialogs.h"
#include "FrontEnd/Manager/market/rss/RssSettingsDlg.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/HttpRequest.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <ctime>
#include <vector>

QEL_USE_RESOURCES(Rss);
// The shared strings the reader uses but Rss.rc does not repeat: 641 "RSS
// Feeds" (DravonApp), 6693 "RSS Feeds" (CoreStrings), 2923 "Error"
// (SessionStrings), 2792 "Name" (HotKeysPage), 6488 "5 minutes"
// (ManagerPages), 2600 to 2603, the font button texts (PsSettingsPages).
QEL_USE_RESOURCES(DravonApp);
QEL_USE_RESOURCES(CoreStrings);
QEL_USE_RESOURCES(SessionStrings);
QEL_USE_RESOURCES(HotKeysPage);
QEL_USE_RESOURCES(ManagerPages);
QEL_USE_RESOURCES(PsSettingsPages);

namespace {
const UtilityShape RssShape{.Kind = rsswnd::Kind,
                             .SectionPrefix = _T("RSS"),
                             .MenuId = rsswnd::MenuId,
                             .MailPane = -1,
                             .Width = rsswnd::DefaultWidth,
                             .Height = rsswnd::DefaultHeight,
                             .FixedSection = false,
                             .LinkBox = false};

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// A pane's size, or the default when a part is negative.
CSize SizeOr(int width, int height, CSize fallback)
{
    // One negative part discards the pair: (-1, 300) gives the whole fallback, not just its width.
    // A saved zero is kept.
    return width < 0 || height < 0 ? fallback : CSize(width, height);
}
} // namespace

int RssRefreshMs(int choice)
{
    switch (choice) {
    case 1: return 300000;
    case 2: return 600000;
    case 3: return 1800000;
    case 4: return 3600000;
    // A stored value outside 1 to 4, such as 0 or 9, also lands here, so the timer gets a usable
    // period whatever the profile holds.
    default: return 60000;
    }
}

IMPLEMENT_DYNCREATE(CRssFeedFrame, CUtilityFrame)

CString CRssFeedFrame::Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// Renaming and deleting a channel share one update handler, so the two commands are enabled and
// greyed together.
BEGIN_MESSAGE_MAP(CRssFeedFrame, CUtilityFrame)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_COMMAND(rsswnd::ManageCommand, &CRssFeedFrame::OnManageFeeds)
    ON_COMMAND(rsswnd::RefreshCommand, &CRssFeedFrame::OnRefresh)
    ON_COMMAND(rsswnd::SettingsCommand, &CRssFeedFrame::OnSettings)
    ON_COMMAND(rsswnd::RenameChannelCommand, &CRssFeedFrame::OnRenameChannel)
    ON_COMMAND(rsswnd::DeleteChannelCommand, &CRssFeedFrame::OnDeleteChannel)
    ON_COMMAND(rsswnd::DeleteItemsCommand, &CRssFeedFrame::OnDeleteItems)
    ON_UPDATE_COMMAND_UI(rsswnd::RenameChannelCommand, &CRssFeedFrame::OnUpdateChannelCommand)
    ON_UPDATE_COMMAND_UI(rsswnd::DeleteChannelCommand, &CRssFeedFrame::OnUpdateChannelCommand)
    ON_COMMAND(rsswnd::OpenCommand, &CRssFeedFrame::OnOpenItem)
    ON_COMMAND(rsswnd::UnreadCommand, &CRssFeedFrame::OnMarkUnread)
    ON_COMMAND(rsswnd::ReadCommand, &CRssFeedFrame::OnMarkRead)
END_MESSAGE_MAP()

CRssFeedFrame::CRssFeedFrame() : CUtilityFrame(RssShape)
{
    // One window: it starts from the template section.
    SectionName = TemplateSection();
}

// Requests still running are ended by the CXMLHTTPEventCallBack base destructor, which drops this
// window's token and aborts them.
CRssFeedFrame::~CRssFeedFrame() = default;

CRssChannelMap& CRssFeedFrame::Channels() const
{
    // Stands in when there is no CGlobal, so callers can use the reference without a null test.
    static CRssChannelMap none;
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->Cache.m_mapRssChannels : none;
}

std::string CRssFeedFrame::CacheFilePath() { return qel::ToNativePath(rss::CacheFile); }

BOOL CRssFeedFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL made = CUtilityFrame::PreCreateWindow(cs);
    int bars[4] = {0, 0, 0, 0};
    // Read after the base call, so these values replace whatever it left in ShowTitle and
    // ShowMenu. Only the first two numbers count: "0,1,0,0" gives a menu without a caption.
    ReadControlBarNumbers(SectionName, Ini(), bars, _T("1,1,0,1"));
    ShowTitle = bars[0] != 0;
    ShowMenu = bars[1] != 0;
    return made;
}

BOOL CRssFeedFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // The loop below stores as many values as ReadList returns and relies on the count passed here
    // to stay within PaneSizes. Entries that are not returned keep their -1, which makes SizeOr
    // choose the default for that pane.
    const std::vector<int> sizes =
        qel::profile::ReadList(SectionName, _T("PaneSizes"), _T(""), Ini(), static_cast<int>(PaneSizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i)
        PaneSizes[i] = sizes[i];
    const CSize tree = SizeOr(PaneSizes[0], PaneSizes[1], CSize(150, 300));
    const CSize list = SizeOr(PaneSizes[2], PaneSizes[3], CSize(300, 220));
    const CSize preview = SizeOr(PaneSizes[4], PaneSizes[5], CSize(300, 80));
    // The order is fixed by parentage: the inner splitter is a child of the outer one and takes
    // the id of cell (0, 1), which is how the outer splitter finds it as that cell's pane. The
    // first failure ends the chain and refuses the window.
    if (!Outer.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)
        || !Outer.CreateView(0, 0, RUNTIME_CLASS(CRssFeedTreeView), tree, pContext)
        || !Inner.CreateStatic(&Outer, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, Outer.IdFromRowCol(0, 1))
        || !Inner.CreateView(0, 0, RUNTIME_CLASS(CRssFeedListView), list, pContext)
        || !Inner.CreateView(1, 0, RUNTIME_CLASS(CQelHtmlView), preview, pContext))
        return FALSE;
    // Only the tree's width and the list's height are set; the right column and the preview take
    // the space that remains. The 10 is the minimum size in pixels. The new sizes take effect at
    // RecalcLayout.
    Outer.SetColumnInfo(0, tree.cx, 10);
    Inner.SetRowInfo(0, list.cy, 10);
    Tree = dynamic_cast<CRssFeedTreeView*>(Outer.GetPane(0, 0));
    List = dynamic_cast<CRssFeedListView*>(Inner.GetPane(0, 0));
    Preview = dynamic_cast<CQelHtmlView*>(Inner.GetPane(1, 0));
    Outer.RecalcLayout();
    return Tree != nullptr && List != nullptr && Preview != nullptr;
}

int CRssFeedFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base call must come first: creating the frame runs OnCreateClient, and LoadSettings
    // needs Tree and List to hand them their fonts.
    if (CUtilityFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The reader has no status bar.
    if (StatusBar.GetSafeHwnd() != nullptr) {
        StatusBar.ShowWindow(SW_HIDE);
        // Gives the strip of the hidden bar back to the panes.
        RecalcLayout();
    }
    LoadSettings();
    return 0;
}

void CRssFeedFrame::LoadSettings()
{
    const CString ini = Ini();
    TabStop = GetPrivateProfileInt(SectionName, _T("Tabstop"), 0, ini) != 0;
    Topmost = GetPrivateProfileInt(SectionName, _T("Topmost"), 0, ini) != 0;
    ApplyTopmost();
    // Must be read before the two LoadFonts calls, which derive the unread fonts from this style.
    UnreadStyle = static_cast<int>(GetPrivateProfileInt(SectionName, _T("UnreadFont"), 0, ini));
    LoadFonts(ChannelFont, ChannelUnreadFont, _T("Channels"));
    LoadFonts(ItemFont, ItemUnreadFont, _T("Items"));
    if (Tree != nullptr)
        Tree->ApplyChannelFont();
    if (List != nullptr)
        List->ApplyItemFont();
    RefreshChoice = static_cast<int>(GetPrivateProfileInt(SectionName, _T("Refresh"), 2, ini));
    SetRefreshTimer();
    CacheLimit = static_cast<int>(GetPrivateProfileInt(SectionName, _T("CacheLimit"), 5, ini));
    PreviewBack = ReadSectionColour(SectionName, _T("SkinPrevBg"), _T("60 60 60"), ini);
    PreviewText = ReadSectionColour(SectionName, _T("SkinPrevText"), _T("230 230 230"), ini);
}

void CRssFeedFrame::LoadFonts(CFont& font, CFont& unread, LPCTSTR prefix)
{
    ReadPaneFont(font, SectionName, prefix, *this, Ini());
    // LoadFonts can run on a font that already exists, and a CFont must be empty before it is
    // created again. If the normal font has no handle, the unread one stays empty too.
    unread.DeleteObject();
    LOGFONT logFont{};
    if (font.GetSafeHandle() != nullptr && font.GetLogFont(&logFont) != 0) {
        const LOGFONT form = CRssSettingsDlg::UnreadForm(logFont, UnreadStyle);
        unread.CreateFontIndirect(&form);
    }
}

// Setting a timer with an id already in use replaces it, so a changed period never leaves two
// timers running. Choice 2 gives 600000 ms.
void CRssFeedFrame::SetRefreshTimer() { SetTimer(rsswnd::RefreshTimer, static_cast<UINT>(RssRefreshMs(RefreshChoice)), nullptr); }

void CRssFeedFrame::RegisterForUpdates()
{
    CWaitCursor wait;
    if (Tree != nullptr && GetActiveView() == nullptr)
        SetActiveView(Tree, FALSE);
    if (const CGlobal* global = CGlobal::Instance())
        SetWindowTitle(global->CmdLine.m_strPid);
    // The map belongs to the global cache and outlives this window, so a reader opened again goes
    // on with the channels in memory.
    if (Channels().IsEmpty())
        LoadFeedCache();
    if (Tree != nullptr) {
        // The tree shows the cached channels before the requests go out, so the window has content
        // while the answers are awaited.
        Tree->BuildChannelTree();
        Tree->SelectChannel(Tree->GetFirstVisibleChannel());
    }
    RefreshAllChannels();
}

void CRssFeedFrame::LoadFeedCache()
{
    const RssCacheLoad load = LoadRssCacheFile(CacheFilePath(), Channels(), CacheLimit, Now());
    if (!load.Skipped.empty() || load.NotRss) {
        // The channels that read are kept; the old file is kept beside the
        // next save.
        KeepBackup = true;
        ShowAppMessageBox(this, LoadResString(rss::LoadErrorText), CString(), MB_OK | MB_ICONWARNING);
    }
    // A file that is refused or does not parse starts the window quietly,
    // but is kept beside the next save rather than lost to it.
    if (load.Unreadable)
        KeepBackup = true;
}

void CRssFeedFrame::SaveFeedCache()
{
    // Cleared only when the save reports success; after a failure the next attempt still keeps the
    // old file.
    if (SaveRssCacheFile(CacheFilePath(), Channels(), CacheLimit, Now(), KeepBackup))
        KeepBackup = false;
}

void CRssFeedFrame::RefreshAllChannels()
{
    CRssChannelMap& channels = Channels();
    for (POSITION pos = channels.GetStartPosition(); pos != nullptr;) {
        CString key;
        CRssChannel* channel = nullptr;
        channels.GetNextAssoc(pos, key, channel);
        // The entry for all channels is recognised by its key or by its title and is never
        // fetched.
        if (channel == nullptr || key == rss::AllChannels || channel->title == rss::AllChannels)
            continue;
        ++Refreshes;
        // MergeFeedAnswer later looks the channel up by the address asked for here, so a channel's
        // link has to equal its key in the map or its answer is dropped.
        LoadChannel(channel->link, true);
    }
}

CRssChannel* CRssFeedFrame::LoadChannel(const CString& address, bool asynchronous)
{
    // The channel returned here is not in the map and belongs to the caller. Null stands for a
    // refused address, a failed or timed-out request and an answer that is not RSS.
    if (!asynchronous)
        return LoadChannelNow(address, CacheLimit, Now());
    CXMLHTTPEvent::Start(address, *this, rsswnd::Kind);
    return nullptr;
}

void CRssFeedFrame::ManageFeeds()
{
    const CRssChannel* before = nullptr;
    if (Tree != nullptr)
        before = Tree->GetSelectedChannel() != nullptr ? Tree->GetSelectedChannel() : Tree->GetFirstVisibleChannel();
    // Copied before the dialog opens because Delete there can free the channel that `before`
    // points to; the pointer must not be used after DoModal.
    const CString chosen = before != nullptr ? before->link : CString();
    const bool pseudo = before == nullptr || before->title == rss::AllChannels;
    CRssFeedManageDlg dialog(this);
    dialog.DoModal();
    if (Tree == nullptr)
        return;
    CWaitCursor wait;
    Tree->BuildChannelTree();
    CRssChannel* channel = nullptr;
    // Finds the channel afresh by key. If feed A was selected and then deleted in the dialog, the
    // lookup fails and the selection is cleared below. With nothing selected before, the entry for
    // all channels is tried.
    if (Channels().Lookup(pseudo ? CString(rss::AllChannels) : chosen, channel)) {
        Tree->SelectChannel(channel);
        return;
    }
    // The chosen channel went: no selection, no items.
    Tree->GetTreeCtrl().SelectItem(nullptr);
    if (List != nullptr)
        List->ClearItemRows();
}

void CRssFeedFrame::OnRequestComplete(const CHttpResult& answer, CString address)
{
    // Counted before the merge, so failed answers are included.
    ++Completions;
    std::vector<CRssFeedItem*> added;
    // Zero or less means that nothing was added, the feed is no longer in the map or the answer
    // could not be read; the panes then stay as they are.
    if (MergeFeedAnswer(Channels(), answer, address, CacheLimit, Now(), &added) <= 0 || Tree == nullptr)
        return;
    CRssChannel* stored = nullptr;
    Channels().Lookup(address, stored);
    CRssChannel* selected = Tree->GetSelectedChannel();
    // The list shows either one channel or all of them. If feed B answers while feed A is
    // selected, only the counts change; with the entry for all channels selected, B's new items
    // are added to the list.
    const bool shown = selected != nullptr && (selected == stored || selected->title == rss::AllChannels);
    if (shown && List != nullptr) {
        for (CRssFeedItem* item : added)
            List->AppendItemRow(item);
        // Sorted once after all the new rows are in, rather than for each row.
        List->SortItemRows();
    }
    Tree->UpdateCounts();
}

// ------------------------------------------------------------- saving

void CRssFeedFrame::SaveWindowPlacement()
{
    CUtilityFrame::SaveWindowPos();
    std::vector<int> sizes;
    // This order must match the indexes OnCreateClient reads: 0 and 1 for the tree, 2 and 3 for
    // the list, 4 and 5 for the preview.
    for (CWnd* pane : {static_cast<CWnd*>(Tree), static_cast<CWnd*>(List), static_cast<CWnd*>(Preview)}) {
        CRect rect;
        if (pane != nullptr)
            pane->GetWindowRect(&rect);
        sizes.push_back(rect.Width());
        sizes.push_back(rect.Height());
    }
    const CString ini = Ini();
    qel::profile::WriteList(SectionName, _T("PaneSizes"), ini, sizes);
    // The template section gets the sizes as well, so a window that starts from it opens with the
    // latest layout.
    qel::profile::WriteList(TemplateSection(), _T("PaneSizes"), ini, sizes);
}

void CRssFeedFrame::WriteSection(const CString& section)
{
    const CString ini = Ini();
    SaveFeedCache();
    if (Tree != nullptr)
        Tree->SaveTreeColors(section, ini);
    if (List != nullptr)
        List->SaveListSettings(section, ini);
    {
        // The fonts are written against this window's device context, which the block releases as
        // soon as they are done. A font without a handle is skipped, leaving its stored value
        // alone.
        CClientDC dc(this);
        LOGFONT font{};
        if (ChannelFont.GetSafeHandle() != nullptr && ChannelFont.GetLogFont(&font) != 0)
            WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T("Channels"));
        if (ItemFont.GetSafeHandle() != nullptr && ItemFont.GetLogFont(&font) != 0)
            WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T("Items"));
    }
    // A minimised or maximised window does not have its normal pane sizes, so the last ones saved
    // are kept. The sizes go to the window's own section and the template, whichever `section` is
    // being written.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPlacement();
    CString bars;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // window with just a border would pass a plain non-zero test. Caption and menu together give
    // "1,1,0,0".
    bars.Format(_T("%d,%d,0,0"), (GetStyle() & WS_CAPTION) == WS_CAPTION ? 1 : 0, GetMenu() != nullptr ? 1 : 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, ini);
    DeleteObsoleteBarKeys(section);
    WritePrivateProfileString(section, _T("Refresh"), Number(RefreshChoice), ini);
    WritePrivateProfileString(section, _T("UnreadFont"), Number(UnreadStyle), ini);
    WritePrivateProfileString(section, _T("CacheLimit"), Number(CacheLimit), ini);
    WritePrivateProfileColor(section, _T("SkinPrevBg"), PreviewBack, ini);
    WritePrivateProfileColor(section, _T("SkinPrevText"), PreviewText, ini);
    WritePrivateProfileString(section, _T("Tabstop"), Number(TabStop ? 1 : 0), ini);
    WritePrivateProfileString(section, _T("Topmost"), Number(Topmost ? 1 : 0), ini);
}

void CRssFeedFrame::SaveWindowKeys() { WriteSection(SectionName); }

void CRssFeedFrame::SaveContentKeys()
{
    // The template is written only while the window's own section is "RSS-1"; under another name
    // this call changes nothing.
    if (SectionName == _T("RSS-1"))
        WriteSection(TemplateSection());
}

// ------------------------------------------------------------- commands

void CRssFeedFrame::OnTimer(UINT_PTR id)
{
    if (id == rsswnd::RefreshTimer)
        RefreshAllChannels();
}

void CRssFeedFrame::OnRefresh() { RefreshAllChannels(); }

void CRssFeedFrame::OnManageFeeds() { ManageFeeds(); }

void CRssFeedFrame::OnSettings() { ShowSettingsDialog(); }

void CRssFeedFrame::OnRenameChannel()
{
    if (Tree != nullptr && Tree->HasChannelSelected())
        Tree->RenameSelectedChannel();
}

void CRssFeedFrame::OnDeleteChannel()
{
    if (Tree != nullptr)
        Tree->DeleteSelectedChannel();
}

void CRssFeedFrame::OnDeleteItems()
{
    if (List != nullptr)
        List->DeleteSelectedItems();
}

void CRssFeedFrame::OnUpdateChannelCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(Tree != nullptr && Tree->HasChannelSelected()); }

namespace {
// `font` again from `chosen` (kept when none was chosen).
void Recreate(CFont& font, const LOGFONT& chosen, bool has)
{
    if (!has)
        return;
    // The old font goes first because a CFont must be empty before it is created again. The caller
    // applies the fonts to the panes afterwards.
    font.DeleteObject();
    font.CreateFontIndirect(&chosen);
}
} // namespace

void CRssFeedFrame::ShowSettingsDialog()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Tree == nullptr || List == nullptr)
        return;
    CRssSettingsDlg dialog(this);
    // The order must follow the dialog's colour indexes, by which the values are read back after
    // OK.
    dialog.Colours = {Tree->Text, Tree->Back, List->Text, List->Back, PreviewText, PreviewBack};
    dialog.UnreadStyle = UnreadStyle;
    dialog.CacheLimit = CacheLimit;
    dialog.RefreshChoice = RefreshChoice;
    dialog.HasDefaultFont = global->Font != nullptr && global->Font->GetSafeHandle() != nullptr
                            && global->Font->GetLogFont(&dialog.DefaultFont) != 0;
    dialog.HasChannelFont = ChannelFont.GetSafeHandle() != nullptr && ChannelFont.GetLogFont(&dialog.ChannelFont) != 0;
    dialog.HasItemFont = ItemFont.GetSafeHandle() != nullptr && ItemFont.GetLogFont(&dialog.ItemFont) != 0;
    CListCtrl& list = List->GetListCtrl();
    ReadColumnHeadings(list, CRssSettingsDlg::ColumnCount, dialog.Titles.data(), dialog.Widths.data());
    // Up to here the dialog has worked on copies, so leaving it without OK changes nothing in the
    // window.
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // Stays false while fonts and columns are changed and is set again after ApplyShownColumns; a
    // return added in between would leave it false.
    List->ColumnsReady = false;
    Tree->Text = dialog.Colours[CRssSettingsDlg::ChannelText];
    Tree->Back = dialog.Colours[CRssSettingsDlg::ChannelBack];
    List->Text = dialog.Colours[CRssSettingsDlg::ItemText];
    List->Back = dialog.Colours[CRssSettingsDlg::ItemBack];
    PreviewText = dialog.Colours[CRssSettingsDlg::PreviewText];
    PreviewBack = dialog.Colours[CRssSettingsDlg::PreviewBack];
    UnreadStyle = dialog.UnreadStyle;
    Recreate(ChannelFont, dialog.ChannelFont, dialog.HasChannelFont);
    Recreate(ChannelUnreadFont, dialog.ChannelUnreadFont, dialog.HasChannelFont);
    Recreate(ItemFont, dialog.ItemFont, dialog.HasItemFont);
    Recreate(ItemUnreadFont, dialog.ItemUnreadFont, dialog.HasItemFont);
    // From here the panes are brought up to date, so the fonts and colours above must be stored
    // first.
    Tree->ApplyChannelFont();
    List->ApplyItemFont();
    Tree->ApplyTreeColors();
    List->ApplyItemBackground();
    List->ShowSelectionPreview();
    ApplyShownColumns(list, CRssSettingsDlg::ColumnCount, dialog.Shown.data());
    List->ColumnsReady = true;
    if (List->Header.GetSafeHwnd() != nullptr)
        List->Header.ResizeLastColumn();
    // Items already in memory are not trimmed here; the new limit is passed along at the next
    // load, merge or save.
    CacheLimit = dialog.CacheLimit;
    RefreshChoice = dialog.RefreshChoice;
    SetRefreshTimer();
    SaveContentKeys();
}

void CRssFeedFrame::OnOpenItem()
{
    if (List != nullptr)
        List->OpenItemLink();
}

void CRssFeedFrame::OnMarkUnread()
{
    if (List != nullptr)
        List->MarkSelectedUnread();
}

void CRssFeedFrame::OnMarkRead()
{
    if (List != nullptr)
        List->MarkSelectedRead();
}

void InstallRssWindow() { SetWindowKindClasses(rsswnd::Kind, RUNTIME_CLASS(CRssFeedFrame), RUNTIME_CLASS(CRssFeedListView)); }
