// CNewsFrame: the news window (kind 120, sections "News-%d", menu 362): the
// symbol bar (CNewsFilterBar, 209) above a splitter of the headline pane
// (CNewsHeadlineView) and the story pane (CNewsArticleView). It shows the
// headlines of one symbol from the news service's headline feed, fetched
// again every minute, and the symbol's company name from a quote reply in
// its title. It subscribes to "-NEWS-" and ignores what is pushed.
//
// A fetch never blocks: LoadHeadlines sets the title, links the symbol and
// asks for the quote at once, and the list is filled when the answer comes
// (on the user-interface thread). The answer finds its window by the
// frame's token, so that no answer reaches a closed window, and an answer
// for a symbol the window no longer shows is freed unused.
#pragma once

#include "FrontEnd/Manager/market/UtilityFrame.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Splitter.h"

#include <map>
#include <memory>
#include <vector>

class CNewsArticleView;
class CNewsFilterBar;
class CNewsHeadlineView;
class CRssChannel;

namespace newswnd {
constexpr int Kind = 120;
constexpr UINT MenuId = 362, BarTemplate = 209, BarId = 501, SymbolBoxId = 1950, SettingsTemplate = 210;
constexpr UINT OpenStoryCommand = 32798, SymbolBarCommand = 32803, SymbolListCommand = 32802,
               SettingsCommand = 32783;
constexpr UINT RefreshTimer = 24, RefreshMs = 60000;
constexpr int DefaultWidth = 650, DefaultHeight = 400;
// The symbol before the first load: it matches no typed text.
constexpr LPCTSTR NoSymbol = _T("***");
// The message that stretches the headline pane's filler column.
constexpr UINT RelayoutMessage = 0x8000 + 518;
} // namespace newswnd

// The window-state file of the news windows.
CString NewsIni();
// The section a part of the window writes into: its own, or with
// `asTemplate` "News-0" for "News-1" (empty: nothing is written).
CString NewsTargetSection(const CString& section, bool asTemplate);

// The window's title of a symbol and its company name: "[IBM] name" with
// `symOnLeft`, else "name [IBM]".
CString NewsTitle(const CString& symbol, const CString& company, bool symOnLeft);
// The symbols of a `SymbolList` value: each part before a comma; text after
// the last comma is not taken.
std::vector<CString> ParseNewsSymbolList(const CString& value);

class CNewsFrame : public CUtilityFrame {
    DECLARE_DYNCREATE(CNewsFrame)
public:
    CNewsFrame();
    ~CNewsFrame() override;

    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg*, LPARAM) override {}
    void OnReplyMsg(CBaseMsg* reply) override;
    // The quote reply's follow-up: the symbol's quotes are released (the
    // window wants the company name only, not the stream).
    void RequestQuotes(CQuoteRplyMsg* reply) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    CString GetSymbol() const override { return Symbol; }
    // The opener's symbol, shown and loaded in place of the saved one.
    void SetOpenerValues(const CString&, const CString&, const CString& text) override { StartSymbol = text; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // `fromSelection`: the symbol box's list selection; `link`: the symbol
    // goes to the link group; `keep`: the timer's refresh (an unchanged
    // list is left alone, no title, link or quote request).
    void LoadHeadlines(bool fromSelection, bool link, bool keep);
    // The fetch's answer for `symbol`; frees the channel.
    void OnHeadlines(const CString& symbol, bool keep, CRssChannel* channel);
    void RegisterNews();
    void WriteSection(bool asTemplate);
    void SaveWindowSizes();
    void SaveWindowPos() override { SaveWindowSizes(); }
    void OnHotKeyCommand(int id);
    void UpdateTitle();
    // "Settin&gs...": the dialog, then applied and the section written.
    void EditSettings();
    // Row 0 of the splitter at `height` (the layout recomputed).
    void SetHeadlineHeight(int height);
    CString SymbolBoxText() const;

    CNewsHeadlineView* Headlines = nullptr;
    CNewsArticleView* Story = nullptr;
    std::unique_ptr<CNewsFilterBar> Bar;
    CSplitterWnd Splitter;
    CFont HeadlineFont, StoryFont;
    CString Symbol = newswnd::NoSymbol;
    CString CompanyName;
    CString StartSymbol;
    bool ShowBothPanes = true;
    bool LoadFailed = false;
    int HideServices = 1;
    std::vector<CString> Services;
    // The symbols of `SymbolList`, in the order written back.
    std::map<CString, bool> SymbolMap;
    // The fetches asked (tests read it).
    int Fetches = 0;

protected:
    void SaveWindowKeys() override { WriteSection(false); }
    void SaveContentKeys() override { WriteSection(true); }
    bool CanSave() const override { return Headlines != nullptr && Story != nullptr; }
    bool CreateKindBars() override;
    CWnd* HotKeyTarget() const override { return nullptr; }
    CString FocusWindowSymbol() const override { return SymbolBoxText(); }
    bool RunWindowAction(int action) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnOpenStory();
    afx_msg void OnUpdateOpenStory(CCmdUI* pCmdUI);
    afx_msg void OnSymbolBar();
    afx_msg void OnUpdateSymbolBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSymbolList(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnSymbolChosen();
    afx_msg void OnSymbolLeft();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSettings();
    void SendQuoteRequest(const CString& symbol, bool subscribe);
};

void InstallNewsWindow();
