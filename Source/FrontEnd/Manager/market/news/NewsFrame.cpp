/*
 * Runs the news window: a symbol bar above a splitter with the headlines on top and the story
 * below. LoadHeadlines is the centre: Enter, a pick, leaving the box, a linked window, the timer
 * and the settings all end there. It stores the box text in Symbol, starts a fetch and asks for a
 * quote; OnHeadlines later fills the list, and OnReplyMsg brings the company name for the title.
 * Symbol is what late answers are checked against. Settings live in the window's own ini section,
 * and "News-1" also writes the template "News-0".
 */
#include "FrontEnd/Manager/market/news/NewsFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/marketdata/QuoteRelease.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/RssChannel.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/PaneFonts.h"
#include "FrontEnd/Manager/market/news/NewsArticleView.h"
#include "FrontEnd/Manager/market/news/NewsFilterBar.h"
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"
#include "FrontEnd/Manager/market/news/NewsSettingsDlg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <memory>

QEL_USE_RESOURCES(News);

namespace {
// The title text for a window with an empty symbol.
constexpr UINT AllSymbols = 6225;
constexpr int FocusWindowAction = 30;

const UtilityShape NewsShape{.Kind = newswnd::Kind,
                              .SectionPrefix = _T("News"),
                              .MenuId = newswnd::MenuId,
                              .MailPane = 1,
                              .Width = newswnd::DefaultWidth,
                              .Height = newswnd::DefaultHeight,
                              .FixedSection = false};

CString Flag(bool on) { return on ? CString(_T("1")) : CString(_T("0")); }

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// The size of a pane as "width height".
CString PaneSize(const CWnd* pane)
{
    CRect rect;
    pane->GetWindowRect(&rect);
    CString text;
    text.Format(_T("%d %d"), rect.Width(), rect.Height());
    return text;
}

// Only the height is used, but both numbers must be there: a stored "500" reads one value, so the
// fallback "500 100" is read instead and gives 100.
int PaneHeight(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    const CString text = GetPrivateProfileString(section, key, fallback, ini);
    int width = 0, height = 0;
    if (std::swscanf(text.GetString(), L"%d %d", &width, &height) != 2)
        std::swscanf(fallback, L"%d %d", &width, &height);
    return height;
}

} // namespace

// Empty while there is no global object.
CString NewsIni()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// Only "News-1" may write the template. Other windows get an empty name, which the callers take as
// nothing to write.
CString NewsTargetSection(const CString& section, bool asTemplate)
{
    if (!asTemplate)
        return section;
    return section == _T("News-1") ? CString(_T("News-0")) : CString();
}

// Gives "[ABC] Name" with the symbol on the left, else "Name [ABC]".
CString NewsTitle(const CString& symbol, const CString& company, bool symOnLeft)
{
    return symOnLeft ? _T("[") + symbol + _T("] ") + company : company + _T(" [") + symbol + _T("]");
}

// A symbol counts only when a comma follows it: "A,B," gives A and B, but "A,B" gives just A.
// WriteSection therefore puts a comma after the last one too. Empty entries, as in "A,,B,", are
// skipped.
std::vector<CString> ParseNewsSymbolList(const CString& value)
{
    std::vector<CString> symbols;
    int start = 0;
    for (int comma = value.Find(_T(',')); comma >= 0; comma = value.Find(_T(','), start)) {
        const CString symbol = value.Mid(start, comma - start);
        if (!symbol.IsEmpty())
            symbols.push_back(symbol);
        start = comma + 1;
    }
    return symbols;
}

IMPLEMENT_DYNCREATE(CNewsFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CNewsFrame, CUtilityFrame)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
    ON_COMMAND(newswnd::OpenStoryCommand, &CNewsFrame::OnOpenStory)
    ON_UPDATE_COMMAND_UI(newswnd::OpenStoryCommand, &CNewsFrame::OnUpdateOpenStory)
    ON_COMMAND(newswnd::SymbolBarCommand, &CNewsFrame::OnSymbolBar)
    ON_UPDATE_COMMAND_UI(newswnd::SymbolBarCommand, &CNewsFrame::OnUpdateSymbolBar)
    ON_UPDATE_COMMAND_UI(newswnd::SymbolListCommand, &CNewsFrame::OnUpdateSymbolList)
    ON_COMMAND(newswnd::SettingsCommand, &CNewsFrame::OnSettings)
    ON_CONTROL(CBN_SELENDOK, newswnd::SymbolBoxId, &CNewsFrame::OnSymbolChosen)
    ON_CONTROL(CBN_KILLFOCUS, newswnd::SymbolBoxId, &CNewsFrame::OnSymbolLeft)
END_MESSAGE_MAP()

CNewsFrame::CNewsFrame() : CUtilityFrame(NewsShape), Bar(std::make_unique<CNewsFilterBar>(*this))
{
    // The first numbered window starts from the template when it has no
    // keys of its own.
    SeedFirstSectionFromTemplate();
}

CNewsFrame::~CNewsFrame() = default;

// Attach subclasses the box inside the bar, so the bar has to exist first; a failed creation is
// reported to the caller.
bool CNewsFrame::CreateKindBars()
{
    if (!Bar->Create(this, newswnd::BarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, newswnd::BarId,
                     static_cast<int>(newswnd::SymbolBoxId)))
        return false;
    Bar->Attach();
    return true;
}

int CNewsFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CUtilityFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Comes after the base class has created the window, because it hands fonts to the panes and
    // symbols to the box, and skips those that do not exist.
    LoadSettings();
    // With a single pane the window starts on its headlines.
    if (!ShowBothPanes)
        SetHeadlineHeight(99999);
    return 0;
}

// Builds the two panes, headlines in row 0 and story in row 1. It reads the saved heights itself,
// since LoadSettings runs only after the base class's OnCreate.
BOOL CNewsFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!Splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const CString ini = NewsIni();
    const int newsHeight = PaneHeight(SectionName, _T("NewsSize"), _T("500 100"), ini);
    const int articleHeight = PaneHeight(SectionName, _T("ArticleSize"), _T("500 200"), ini);
    if (!Splitter.CreateView(0, 0, RUNTIME_CLASS(CNewsHeadlineView), CSize(0, newsHeight), pContext)
        || !Splitter.CreateView(1, 0, RUNTIME_CLASS(CNewsArticleView), CSize(0, articleHeight), pContext))
        return FALSE;
    // The 10 is the smallest height at which the splitter still shows a row.
    Splitter.SetRowInfo(0, newsHeight, 10);
    Splitter.SetRowInfo(1, articleHeight, 10);
    Headlines = dynamic_cast<CNewsHeadlineView*>(Splitter.GetPane(0, 0));
    Story = dynamic_cast<CNewsArticleView*>(Splitter.GetPane(1, 0));
    // The panes reach the fonts, the section name and each other through this pointer.
    if (Headlines != nullptr)
        Headlines->Frame = this;
    if (Story != nullptr)
        Story->Frame = this;
    RecalcLayout();
    return Headlines != nullptr && Story != nullptr;
}

// A height beyond the window's, such as 99999, leaves the story no room and so makes a single pane
// of the headlines.
void CNewsFrame::SetHeadlineHeight(int height)
{
    if (Splitter.GetSafeHwnd() == nullptr)
        return;
    Splitter.SetRowInfo(0, height, 10);
    Splitter.RecalcLayout();
}

// ------------------------------------------------------------- settings

void CNewsFrame::LoadSettings()
{
    const CString ini = NewsIni();
    ShowBothPanes = GetPrivateProfileInt(SectionName, _T("ShowBothPanes"), 1, ini) != 0;
    HideServices = static_cast<int>(GetPrivateProfileInt(SectionName, _T("HideServices"), 1, ini));
    Services.clear();
    // Services are kept in upper case, from at most 79 characters of the setting.
    CString filter = GetPrivateProfileString(SectionName, _T("ServicesFilter"), _T(""), ini).Left(79);
    filter.MakeUpper();
    int start = 0;
    // Tokenize sets start to -1 once no token is left, so the loop tests start and not the text of
    // the part.
    for (CString part = filter.Tokenize(_T(","), start); start >= 0; part = filter.Tokenize(_T(","), start))
        Services.push_back(part);
    // The link group, tab stop, topmost state and symbol list belong to one window; the template
    // section has none of them.
    if (SectionName.Find(_T("-0")) < 0) {
        LinkGroup = static_cast<int>(GetPrivateProfileInt(SectionName, _T("LinkGroup"), 0, ini));
        TabStop = GetPrivateProfileInt(SectionName, _T("Tabstop"), 0, ini) != 0;
        Topmost = GetPrivateProfileInt(SectionName, _T("Topmost"), 0, ini) != 0;
        ApplyTopmost();
        // Read whole: a long list is not cut at a buffer's end.
        SymbolMap.clear();
        for (const CString& symbol : ParseNewsSymbolList(GetPrivateProfileString(SectionName, _T("SymbolList"), _T(""), ini))) {
            SymbolMap[symbol] = true;
            // A symbol already in the list is not added again, so loading twice makes no
            // duplicates.
            if (Bar->Box.GetSafeHwnd() != nullptr && Bar->Box.FindStringExact(-1, symbol) < 0)
                Bar->Box.AddString(symbol);
        }
    }
    ReadPaneFont(HeadlineFont, SectionName, _T("News"), *this, ini);
    ReadPaneFont(StoryFont, SectionName, _T("Prev"), *this, ini);
    // The fonts may have new handles now, so each pane that exists has to take them again.
    if (Headlines != nullptr && Headlines->GetSafeHwnd() != nullptr)
        Headlines->ApplyFont();
    if (Story != nullptr && Story->GetSafeHwnd() != nullptr)
        Story->ApplyFont();
}

// Writes the window's state to its own section or to the template. Keys that belong to one window,
// such as the symbol and the link group, are left out of the template.
void CNewsFrame::WriteSection(bool asTemplate)
{
    const CString section = NewsTargetSection(SectionName, asTemplate);
    if (section.IsEmpty())
        return;
    const CString ini = NewsIni();
    WriteFrameBars(*this, section, ini);
    // Reads the bar's own style bit, which stays set while the frame around it is hidden.
    const bool barShown = Bar->GetSafeHwnd() != nullptr && (Bar->GetStyle() & WS_VISIBLE) != 0;
    WriteProfileValue(section, _T("ShowSymbol"), Flag(barShown), ini);
    WriteProfileValue(section, _T("ShowBothPanes"), Flag(ShowBothPanes), ini);
    WriteProfileValue(section, _T("ServiceFilter"), _T("0"), ini);
    WriteProfileValue(section, _T("HideServices"), Number(HideServices), ini);
    CString services;
    for (const CString& service : Services)
        services += (services.IsEmpty() ? CString() : CString(_T(","))) + service;
    WriteProfileValue(section, _T("ServicesFilter"), services, ini);
    const bool numbered = section.Find(_T("-0")) < 0;
    if (numbered) {
        WriteProfileValue(section, _T("LinkGroup"), Number(LinkGroup), ini);
        WriteProfileValue(section, _T("Tabstop"), Flag(TabStop), ini);
        WriteProfileValue(section, _T("Topmost"), Flag(Topmost), ini);
        WriteProfileValue(section, _T("MultiSym"), _T("0"), ini);
        CString list;
        // The comma after the last symbol is needed, because ParseNewsSymbolList drops an entry
        // without one.
        for (const auto& entry : SymbolMap)
            list += entry.first + _T(",");
        WriteProfileValue(section, _T("SymbolList"), list, ini);
    }
    CClientDC dc(this);
    LOGFONT font{};
    // A font that was never created is not written, so the section keeps what it had.
    if (HeadlineFont.GetSafeHandle() != nullptr && HeadlineFont.GetLogFont(&font) != 0)
        WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T("News"));
    if (StoryFont.GetSafeHandle() != nullptr && StoryFont.GetLogFont(&font) != 0)
        WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T("Prev"));
    // Sizes taken while minimised or maximised would replace the ones of the normal window.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowSizes();
    if (numbered)
        WriteProfileValue(section, _T("Symbol"), Symbol, ini);
    // The panes write into the same section.
    if (Headlines != nullptr)
        Headlines->WriteSettings(asTemplate);
    if (Story != nullptr)
        Story->WriteColors(asTemplate);
    // A null value deletes the key from the section.
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        WritePrivateProfileString(section, key, nullptr, ini);
}

void CNewsFrame::SaveWindowSizes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CUtilityFrame::SaveWindowPos();
    const CString ini = NewsIni();
    // Pane sizes go to the window's section and the template alike, so a new window can start with
    // the latest ones.
    for (const CString& section : {SectionName, TemplateSection()}) {
        if (Headlines != nullptr && Headlines->GetSafeHwnd() != nullptr)
            WriteProfileValue(section, _T("NewsSize"), PaneSize(Headlines), ini);
        if (Story != nullptr && Story->GetSafeHwnd() != nullptr)
            WriteProfileValue(section, _T("ArticleSize"), PaneSize(Story), ini);
    }
}

// ------------------------------------------------------------- the hooks

void CNewsFrame::SetWindowTitle(const CString& title)
{
    // Without a symbol the given title is ignored and the text for all symbols shown.
    CUtilityFrame::SetWindowTitle(Symbol.IsEmpty() ? LoadResString(AllSymbols) : title);
    if (CGlobal* global = CGlobal::Instance())
        if (global->MainFrame != nullptr)
            global->MainFrame->SetWindowMenuText(this, _T("News - ") + Symbol);
}

// Brings a new window to life. The box is filled before RefreshData, because LoadHeadlines takes
// the symbol from the box, and the timer starts after that first load.
void CNewsFrame::RegisterForUpdates()
{
    // The title goes to the document of the active view.
    if (Headlines != nullptr && GetActiveView() == nullptr)
        SetActiveView(Headlines, FALSE);
    Bar->InitSymbol();
    RefreshData();
    UpdateCaption();
    SetTimer(newswnd::RefreshTimer, newswnd::RefreshMs, nullptr);
    // Sends the idle update now, so that the bar and its symbol colour are right before the first
    // idle moment.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    Bar->FocusSymbolBox();
}

// The load does nothing when the box text already equals Symbol. Callers that need a new fetch
// change Symbol first, as EditSettings does.
void CNewsFrame::RefreshData()
{
    RegisterNews();
    LoadHeadlines(false, true, false);
}

void CNewsFrame::RegisterNews()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg news;
    news.Registering = true;
    // The object name is fixed and not the symbol, so this registration need not change when the
    // symbol does.
    news.AddObject("-NEWS-");
    news.AddMsgType(MsgTypes::NewsHeadlineMsg);
    global->Services.SendRegistration(&news, this, false);
}

CString CNewsFrame::SymbolBoxText() const { return Bar != nullptr ? Bar->Text() : CString(); }

// fromSelection takes the text from the list's selected entry, link passes the symbol on to linked
// windows, and keep refreshes the current headlines without touching title, link or quote.
void CNewsFrame::LoadHeadlines(bool fromSelection, bool link, bool keep)
{
    CString text = SymbolBoxText();
    if (fromSelection && Bar->Box.GetSafeHwnd() != nullptr) {
        const int selected = Bar->Box.GetCurSel();
        // While a pick is being reported, the edit field still holds the old text, so the entry is
        // read from the list and put into the box.
        if (selected >= 0) {
            Bar->Box.GetLBText(selected, text);
            Bar->SetText(text);
        }
    }
    // Pressing Enter and then leaving the box both end here; the second call finds the symbol
    // unchanged and fetches nothing. A refresh passes through.
    if (text == Symbol && !keep)
        return;
    // Has to be set before the fetch, since OnHeadlines compares the answer with it.
    Symbol = text;
    CGlobal* global = CGlobal::Instance();
    if (global != nullptr) {
        ++Fetches;
        // The answer comes later on this thread; it finds the window by
        // its token, so a closed window gets nothing.
        const int token = GetFrameId();
        global->FetchRssHeadlines(text, [token, text, keep](CRssChannel* channel) {
            // Owns the channel from the start, so it is freed when the window is gone; release
            // hands it to OnHeadlines otherwise.
            std::unique_ptr<CRssChannel> owned(channel);
            CGlobal* g = CGlobal::Instance();
            auto* frame = g != nullptr ? dynamic_cast<CNewsFrame*>(g->FindFrameById(token)) : nullptr;
            if (frame != nullptr)
                frame->OnHeadlines(text, keep, owned.release());
        });
    }
    Bar->UpdateStateColor();
    if (!keep) {
        // Clears the old company's title until the quote answer brings the new name.
        SetWindowTitle(CString());
        // Group 0 means not linked.
        if (link && LinkGroup >= 1 && global != nullptr)
            global->Services.BroadcastLinkSymbol(Symbol, CString(), LinkGroup, nullptr, this, 0, nullptr, 0);
        // The quote is wanted for its company name, which OnReplyMsg puts in the title. An empty
        // symbol has none.
        if (!Symbol.IsEmpty())
            SendQuoteRequest(Symbol, true);
    }
    if (Headlines != nullptr && Headlines->GetSafeHwnd() != nullptr)
        Headlines->PostMessage(WM_RELAYOUT, 0, 0);
}

// Takes ownership of channel and frees it on every path. A null channel means that the fetch
// failed.
void CNewsFrame::OnHeadlines(const CString& symbol, bool keep, CRssChannel* channel)
{
    std::unique_ptr<CRssChannel> owned(channel);
    // An answer for a symbol the window no longer shows is dropped.
    if (symbol != Symbol)
        return;
    // Each accepted answer sets this anew, so one good fetch clears an earlier failure. After a
    // failure the old headlines stay in the list.
    LoadFailed = owned == nullptr;
    if (owned != nullptr) {
        if (Headlines != nullptr)
            Headlines->LoadChannel(*owned, keep);
        // Only a symbol whose fetch succeeded enters the box's history.
        if (Bar->Box.GetSafeHwnd() != nullptr)
            Bar->Box.AddStringToHistory();
    }
    Bar->UpdateStateColor();
}

// One function for both directions: true registers and asks for a snapshot, false releases the
// same symbol. The frame's id goes along in the request.
void CNewsFrame::SendQuoteRequest(const CString& symbol, bool subscribe)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.AddSym(CStringA(symbol), "*");
    request.SourceThreadId = GetFrameId();
    global->Services.RequestQuotes(&request, this, true);
}

// Releases the quote that LoadHeadlines subscribed to, as the title needs only one answer.
void CNewsFrame::RequestQuotes(CQuoteRplyMsg* reply)
{
    // Only the answer to the subscribing request is released: the answer
    // to the release itself asks for nothing more, or the two would call
    // each other for as long as the window is open.
    if (AnswersQuoteRelease(reply))
        return;
    SendQuoteRequest(Symbol, false);
}

void CNewsFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || reply->MsgType != static_cast<int>(MsgTypes::QuoteRplyMsg))
        return;
    const auto* quotes = static_cast<CQuoteRplyMsg*>(reply);
    const CQuoteItem* item = quotes->GetFirstQuoteItem();
    // Drops an answer for a symbol the window has since left; otherwise its company name would
    // appear beside the new symbol.
    if (item == nullptr || (!Symbol.IsEmpty() && CString(item->Sym) != Symbol))
        return;
    CompanyName = CString(quotes->CompanyName);
    if (CompanyName.IsEmpty()) {
        // Answered from the cache: the record's name.
        CGlobal* global = CGlobal::Instance();
        CQuoteInfo* record = nullptr;
        // The key is built with "*" as the exchange, the same one the request asks for.
        if (global != nullptr && global->Cache.m_mapQuoteInfo.Lookup(global->JoinSymbolExchange(Symbol, _T('*')), record)
            && record != nullptr)
            CompanyName = record->Description;
    }
    UpdateTitle();
}

// Also renews the box's auto-complete setting, because OnSettingsChanged relies on this function
// alone.
void CNewsFrame::UpdateTitle()
{
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr && Bar->Box.GetSafeHwnd() != nullptr)
        Bar->Box.SetAutoComplete(global->Settings.SymAutoComplete);
    SetWindowTitle(NewsTitle(Symbol, CompanyName, global != nullptr && global->Settings.SymOnLeft));
}

void CNewsFrame::OnSettingsChanged(void*, LPARAM) { UpdateTitle(); }

// Takes a symbol from another window of the same link group. The exchange is split off, so the box
// gets the bare symbol.
void CNewsFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    if (group != LinkGroup)
        return;
    const CString taken = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base = taken, exchange;
    if (const CGlobal* global = CGlobal::Instance())
        if (!global->SplitSymbolExchange(taken, base, exchange))
            base = taken;
    Bar->SetText(base);
    // link is false, or the windows of a group would send the symbol back and forth.
    LoadHeadlines(false, false, false);
}

// False tells the caller that the action was not handled here.
bool CNewsFrame::RunWindowAction(int action)
{
    if (action != FocusWindowAction)
        return false;
    SwitchToFocusWindow();
    return true;
}

void CNewsFrame::OnHotKeyCommand(int id) { RunHotKeyCommand(static_cast<UINT>(id)); }

// ------------------------------------------------------------- messages

void CNewsFrame::OnTimer(UINT_PTR id)
{
    // keep is true, so the fetch happens although the symbol is the same, and no link or quote
    // request goes out.
    if (id == newswnd::RefreshTimer)
        LoadHeadlines(false, false, true);
}

void CNewsFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // The base class goes first, so that the box has the focus in the end and typing starts a
    // symbol at once.
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_ACTIVE || nState == WA_CLICKACTIVE)
        Bar->FocusSymbolBox();
}

void CNewsFrame::OnOpenStory()
{
    if (Headlines != nullptr)
        Headlines->OpenStory();
}

void CNewsFrame::OnUpdateOpenStory(CCmdUI* pCmdUI)
{
    // Opening needs exactly one selected headline; with none or several the command is grey.
    pCmdUI->Enable(Headlines != nullptr && Headlines->GetSafeHwnd() != nullptr
                   && Headlines->GetListCtrl().GetSelectedCount() == 1);
}

void CNewsFrame::OnSymbolBar()
{
    if (Bar->GetSafeHwnd() == nullptr)
        return;
    // Turns the bar's present state round without delay; the layout pass after it gives the room
    // to the panes or takes it from them.
    ShowControlBar(Bar.get(), (Bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    RecalcLayout();
}

void CNewsFrame::OnUpdateSymbolBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(Bar->GetSafeHwnd() != nullptr && (Bar->GetStyle() & WS_VISIBLE) != 0);
}

void CNewsFrame::OnUpdateSymbolList(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CNewsFrame::OnSettings() { EditSettings(); }

void CNewsFrame::OnSymbolChosen() { LoadHeadlines(true, true, false); }

// Also runs when the focus leaves after Enter or a pick, where the unchanged symbol makes it do
// nothing.
void CNewsFrame::OnSymbolLeft() { LoadHeadlines(false, true, false); }

BOOL CNewsFrame::PreTranslateMessage(MSG* pMsg)
{
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// Commands go to the headlines first, then the story, then the frame, whichever pane has the
// focus. A command that both panes handle is therefore taken by the headlines.
BOOL CNewsFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (Headlines != nullptr && Headlines->GetSafeHwnd() != nullptr
        && Headlines->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (Story != nullptr && Story->GetSafeHwnd() != nullptr && Story->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CUtilityFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void InstallNewsWindow()
{
    SetWindowKindClasses(newswnd::Kind, RUNTIME_CLASS(CNewsFrame), RUNTIME_CLASS(CNewsHeadlineView));
}

// ------------------------------------------------------------- settings dialog

void CNewsFrame::EditSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Headlines == nullptr || Story == nullptr)
        return;
    // The dialog gets copies of the settings, and the frame takes them back only after OK.
    CNewsSettingsDlg dialog(this);
    dialog.ShowBothPanes = ShowBothPanes;
    dialog.MultipleSymbols = false;
    dialog.ServiceFilter = false;
    dialog.HideServices = HideServices;
    dialog.Services = Services;
    // The order must match the dialog's colour indexes, by which the values are read back below.
    dialog.Colours = {Headlines->Back, Headlines->Text, Headlines->HotBack, Story->Back, Story->Text};
    CListCtrl& list = Headlines->GetListCtrl();
    ReadColumnHeadings(list, newswnd::ColumnCount, dialog.Titles.data(), dialog.Widths.data());
    dialog.HasHeadlineFont = HeadlineFont.GetSafeHandle() != nullptr && HeadlineFont.GetLogFont(&dialog.HeadlineFont) != 0;
    dialog.HasStoryFont = StoryFont.GetSafeHandle() != nullptr && StoryFont.GetLogFont(&dialog.StoryFont) != 0;
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // Stays false until the new column choice has been applied.
    Headlines->ColumnsBuilt = false;
    const bool wasBoth = ShowBothPanes;
    ShowBothPanes = dialog.ShowBothPanes;
    Headlines->Back = dialog.Colours[CNewsSettingsDlg::HeadlineBack];
    Headlines->Text = dialog.Colours[CNewsSettingsDlg::HeadlineText];
    Headlines->HotBack = dialog.Colours[CNewsSettingsDlg::HotBack];
    Story->Back = dialog.Colours[CNewsSettingsDlg::StoryBack];
    Story->Text = dialog.Colours[CNewsSettingsDlg::StoryText];
    HideServices = dialog.HideServices;
    Services = dialog.Services;
    // A font object is emptied before it gets a new handle. The panes still hold the old one until
    // ApplyFont below, so that call must not be left out.
    if (HeadlineFont.GetSafeHandle() != nullptr && dialog.HasHeadlineFont) {
        HeadlineFont.DeleteObject();
        HeadlineFont.CreateFontIndirect(&dialog.HeadlineFont);
    }
    if (StoryFont.GetSafeHandle() != nullptr && dialog.HasStoryFont) {
        StoryFont.DeleteObject();
        StoryFont.CreateFontIndirect(&dialog.StoryFont);
    }
    Headlines->ApplyFont();
    Story->ApplyFont();
    Headlines->ApplyBackColour();
    Story->ApplyColors();
    ApplyShownColumns(list, newswnd::ColumnCount, dialog.Checked.data());
    Headlines->ColumnsBuilt = true;
    if (Headlines->Header.GetSafeHwnd() != nullptr)
        Headlines->Header.ResizeLastColumn();
    if (ShowBothPanes != wasBoth) {
        if (ShowBothPanes) {
            CRect top, bottom;
            Headlines->GetClientRect(&top);
            Story->GetClientRect(&bottom);
            // A pane of no height was hidden by single-pane mode, so the headlines get 100 and the
            // story the rest; otherwise the present split is kept.
            if (top.Height() == 0 || bottom.Height() == 0)
                SetHeadlineHeight(100);
            else
                Splitter.RecalcLayout();
        } else {
            SetHeadlineHeight(99999);
        }
    }
    // Makes the symbol differ from the box text, so that RefreshData fetches again and the cleared
    // list is filled under the new service settings.
    Symbol = newswnd::NoSymbol;
    Headlines->Clear();
    Headlines->PostMessage(WM_RELAYOUT, 0, 0);
    // Must come before WriteSection, since it puts the box text back into Symbol, which is then
    // saved.
    RefreshData();
    WriteSection(false);
    // Has an effect only for "News-1", whose settings become the template.
    WriteSection(true);
}
