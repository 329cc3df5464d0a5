/*
 * Runs the option chain's window: a splitter with the chain on top and the spread pane below, and
 * the requests that feed both. A change of underlying goes through SetSymbol, which releases the
 * old symbol and its options while their rows still exist, then clears the chain and requests the
 * new symbol. Incoming messages are handed to the two views and set flags, and OnBlinkTimer turns
 * these into batched repaints and requests. Position, pane sizes and symbol are read from the
 * window's section of the last state file. The views exist only after OnCreateClient, so methods
 * that can run earlier or without them test for null.
 */
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Gui/Menu.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdio>

QEL_USE_RESOURCES(OptionsChain);

namespace {
// Bit 30 of a key message's lParam: the key was already down before this message.
constexpr LPARAM RepeatBit = 0x40000000;

CString ReadText(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR ini, DWORD size)
{
    // One character more than the size passed on, and filled with zeros, so the text stays
    // terminated even when the value fills the buffer.
    std::vector<TCHAR> buffer(size + 1, 0);
    ReadProfileValue(section, key, defaultText, buffer.data(), size, ini);
    return buffer.data();
}
} // namespace

// Lets the framework create the frame from the runtime class that InstallOptionsChainWindow
// registers.
IMPLEMENT_DYNCREATE(COptionsChainFrame, CKindFrame)

BEGIN_MESSAGE_MAP(COptionsChainFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_COMMAND(ID_OC_MENU_BAR, &COptionsChainFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(ID_OC_MENU_BAR, &COptionsChainFrame::OnUpdateMenuBar)
    ON_COMMAND(ID_OC_REMOVE_TAB, &COptionsChainFrame::OnRemoveTab)
    ON_COMMAND(ID_OC_REMOVE_ALL_TABS, &COptionsChainFrame::OnRemoveAllTabs)
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_KIND_FRAME_SYSTEM_COMMANDS(COptionsChainFrame)
END_MESSAGE_MAP()

COptionsChainFrame::COptionsChainFrame() : CKindFrame(Kind, _T("OptionsChain"))
{
    TickMask |= 0x1 | 0x2;
    MenuBarId = IDR_OPTIONS_CHAIN;
    SaveOnClose = true;
    m_global = CGlobal::Instance();
}

// Takes the frame off the services' list, so that nothing is delivered to an object that is gone.
COptionsChainFrame::~COptionsChainFrame()
{
    if (m_global != nullptr)
        m_global->Services.RemoveFrame(this);
}

// Before OnCreateClient has stored the view, the active view is tried instead. The result is null
// when there is none or it is of another class, so callers have to test it.
COptionsChainView* COptionsChainFrame::ChainView() const
{
    if (m_chainView != nullptr)
        return m_chainView;
    return dynamic_cast<COptionsChainView*>(GetActiveView());
}

// ------------------------------------------------------------- creation

BOOL COptionsChainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The size of a window without a saved position; four saved numbers replace it below.
    cs.cx = 366;
    cs.cy = 540;
    ShowTitle = ShowMenu = true;
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        if (int pos[4] = {}; ReadWindowPosNumbers(SectionName, ini, pos) == 4) {
            // The numbers are left, top, right and bottom: 100, 50, 466 and 590 give a width of
            // 366 and a height of 540.
            cs.cx = pos[2] - pos[0];
            cs.cy = pos[3] - pos[1];
            // A second new window does not land exactly on the first.
            if (!IsTemplateSection() || FirstOfKind) {
                cs.x = pos[0];
                cs.y = pos[1];
            }
        }
        // Two numbers are enough. A missing third stays 0 from the initial values and leaves
        // ShowThird off.
        if (int bars[4] = {1, 1, 0, 0}; ReadControlBarNumbers(SectionName, ini, bars, _T("1,1,0,0")) >= 2) {
            ShowTitle = bars[0] != 0;
            ShowMenu = bars[1] != 0;
            ShowThird = bars[2] != 0;
        }
    }
    return CBaseFrame::PreCreateWindow(cs);
}

BOOL COptionsChainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // With the id AFX_IDW_PANE_FIRST the splitter is what the frame's layout stretches over its
    // client area.
    if (!m_splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    int chainWidth = 1000, chainHeight = 1000, spreadWidth = 366, spreadHeight = 0;
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        const CString chain = ReadText(SectionName, _T("ChainSize"), _T("1000 1000"), ini, 80);
        const CString spread = ReadText(SectionName, _T("SpreadSize"), _T("366 0"), ini, 80);
        // The two numbers count only as a pair. A value such as "500" would set the width alone,
        // so the defaults are put back for both.
        if (std::swscanf(chain.GetString(), L"%d %d", &chainWidth, &chainHeight) != 2)
            chainWidth = chainHeight = 1000;
        // A spread size that cannot be read starts the pane closed, as the default "366 0" does.
        if (std::swscanf(spread.GetString(), L"%d %d", &spreadWidth, &spreadHeight) != 2)
            spreadHeight = 0;
    }
    // A static splitter needs a view in every pane before it is laid out. If either fails, FALSE
    // ends the creation of the window.
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(COptionsChainView), CSize(0, chainHeight), pContext)
        || !m_splitter.CreateView(1, 0, RUNTIME_CLASS(COcSpreadView), CSize(0, spreadHeight), pContext))
        return FALSE;
    // The pointers are kept for direct calls; the views belong to the window hierarchy and are not
    // deleted by the frame.
    m_chainView = dynamic_cast<COptionsChainView*>(m_splitter.GetPane(0, 0));
    m_spreadView = dynamic_cast<COcSpreadView*>(m_splitter.GetPane(1, 0));
    if (m_chainView == nullptr || m_spreadView == nullptr)
        return FALSE;
    // Menu commands go to the active view first, so the chain view receives them from the start.
    SetActiveView(m_chainView, FALSE);
    return TRUE;
}

int COptionsChainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The style can be changed only once the window exists, hence after the base class.
    // SWP_FRAMECHANGED makes Windows work out the border again without the caption.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!ShowMenu)
        ShowMenuBar(false);
    return 0;
}

void COptionsChainFrame::ShowMenuBar(bool show)
{
    // ShowMenu takes what the helper returns, so it tells whether the bar is there and not just
    // what was asked for.
    if (GetSafeHwnd() != nullptr)
        ShowMenu = ShowFrameMenuBar(*this, IDR_OPTIONS_CHAIN, show);
}

// Tries the hot keys first, then the keys that switch windows, then the base class; the first one
// to use the message ends the search.
BOOL COptionsChainFrame::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    const bool repeat = (pMsg->lParam & RepeatBit) != 0;
    // The range covers key, character and system key messages. Repeats are left out so that a held
    // hot key fires once; key releases carry the same bit and drop out with them.
    if (message >= WM_KEYDOWN && message <= WM_KEYDOWN + 9 && !repeat)
        if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (COptionsChainView* view = ChainView())
                if (TranslateAccelerator(view->m_hWnd, table->Accelerators(), pMsg))
                    return TRUE;
    if (m_global != nullptr && SwitchWindowByKey(*m_global, this, *pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------- the protocol

void COptionsChainFrame::RegisterForUpdates()
{
    if (m_global != nullptr)
        SetWindowTitle(m_global->CmdLine.m_strPid);
    // The settings are loaded before RefreshData sends the first request, because a cached quote
    // can be answered at once and has to meet a view that is set up.
    if (COptionsChainView* view = ChainView())
        view->LoadSettings(true);
    RefreshData();
    RegisterMessages();
    RecalcLayout();
    // The menus and bars show the new window's state at once.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

void COptionsChainFrame::RegisterMessages()
{
    // In manager mode, in which Manager always runs, the window registers for
    // no position messages.
    if (m_global == nullptr || m_global->ManagerMode)
        return;
    // Asks for position messages; the accounts are added to the same message before it is sent.
    CRegisterMsg msg;
    msg.Registering = true;
    msg.AddMsgType(MsgTypes::PositionMsg);
    AddAccountObjects(msg, *m_global);
    m_global->Services.SendRegistration(&msg, this, false);
}

// Hands each message to the views it concerns. The casts are unchecked and rely on MsgType naming
// the class of the message.
void COptionsChainFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    // Set for every message type; the next blink tick repaints the level 1 grid once, however many
    // messages came in between.
    UpdatePending = true;
    COptionsChainView* view = ChainView();
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        if (view != nullptr)
            view->OnQuoteMsg(static_cast<CQuoteMsg*>(msg));
        if (m_spreadView != nullptr)
            m_spreadView->OnQuoteUpdate(static_cast<CQuoteMsg*>(msg));
        break;
    case MsgTypes::PositionMsg:
        // The rows show positions only outside manager mode.
        if (view != nullptr && m_global != nullptr && !m_global->ManagerMode)
            view->OnPositionUpdate(*static_cast<CPositionMsg*>(msg));
        if (m_spreadView != nullptr)
            m_spreadView->OnAccountChanged(CString(static_cast<CPositionMsg*>(msg)->Acct));
        break;
    case MsgTypes::StationConfigMsg:
        // Forced, because SetSymbol would otherwise see the symbol it already shows and return.
        if (view != nullptr && !view->UnderlyingRow().Symbol.IsEmpty())
            SetSymbol(view->UnderlyingRow().Symbol, true, false);
        break;
    case MsgTypes::AcctUpdateMsg:
        // The account's rights decide the legs' open/close marks.
        if (m_spreadView != nullptr)
            m_spreadView->OnAccountChanged(CString(static_cast<CAcctMaintRqstMsg*>(msg)->Acct));
        break;
    default: break;
    }
}

void COptionsChainFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || reply->MsgType != MsgTypes::QuoteRplyMsg)
        return;
    // From now on RefreshData treats a call as a reconnect and no longer restores the saved
    // symbol.
    ReplySeen = true;
    if (COptionsChainView* view = ChainView())
        view->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
    if (m_spreadView != nullptr)
        m_spreadView->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
    UpdatePending = true;
}

void COptionsChainFrame::SaveSettings(int number)
{
    // A window without its chain view keeps its section.
    if (ChainView() != nullptr)
        CKindFrame::SaveSettings(number);
}

// Writes twice: the pass with false is the one WriteClosedSettings uses alone, for the next new
// window.
void COptionsChainFrame::WriteSettings(bool)
{
    if (COptionsChainView* view = ChainView()) {
        view->WriteSettings(false);
        view->WriteSettings(true);
    }
}

void COptionsChainFrame::WriteClosedSettings()
{
    // The next new window starts like this one.
    if (COptionsChainView* view = ChainView()) {
        CloseBlocked = true;
        view->WriteSettings(false);
        CloseBlocked = false;
    }
}

void COptionsChainFrame::SaveWindowPlacement()
{
    if (m_global == nullptr || GetSafeHwnd() == nullptr)
        return;
    // "WindowPos" into the section and the template, then the panes' sizes.
    CKindFrame::SaveWindowPos();
    if (m_splitter.GetSafeHwnd() == nullptr)
        return;
    CString chainSize, spreadSize;
    // Row 0 is the chain and row 1 the spread pane. A pane that is not there is written as "0 0".
    for (int row = 0; row < 2; ++row) {
        CRect pane(0, 0, 0, 0);
        if (CWnd* wnd = m_splitter.GetPane(row, 0))
            wnd->GetWindowRect(&pane);
        (row == 0 ? chainSize : spreadSize).Format(_T("%d %d"), pane.Width(), pane.Height());
    }
    // Written to the window's own section and to the template. OnCreateClient reads the sizes
    // back, so a spread pane with height 0 comes back closed.
    for (const CString& section : {SectionName, TemplateSection()}) {
        WritePrivateProfileString(section, _T("ChainSize"), chainSize, m_global->LastStateIni);
        WritePrivateProfileString(section, _T("SpreadSize"), spreadSize, m_global->LastStateIni);
    }
}

// Receives a symbol broadcast by another window and loads it when the group matches and it differs
// from the one shown.
void COptionsChainFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    COptionsChainView* view = ChainView();
    if (view == nullptr || group != LinkGroup)
        return;
    // For a symbol containing ".O" the accompanying text is used. A chain's own broadcast puts the
    // option's underlying there, so this window loads the underlying.
    const CString chosen = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base, exchange;
    if (m_global != nullptr)
        m_global->SplitSymbolExchange(view->UnderlyingRow().Symbol, base, exchange);
    // An empty choice or the symbol already shown leaves the chain and the symbol box untouched.
    if (chosen == base || chosen.IsEmpty())
        return;
    view->SetSymbolText(chosen, false);
    // Linking is off: broadcasting a received symbol again would send it round the group.
    SetSymbol(CString(), false, false);
}

void COptionsChainFrame::OnSettingsChanged(void*, LPARAM)
{
    if (m_spreadView != nullptr)
        m_spreadView->RefillRowChoices();
    if (COptionsChainView* view = ChainView())
        view->LoadSettings(false);
    // The order of symbol and company name in the title is a setting too, so the title is built
    // again.
    UpdateTitle();
}

// Runs when the window registers and again after a reconnect; ReplySeen tells the two apart.
void COptionsChainFrame::RefreshData()
{
    // A series still awaited is asked for again on its next use.
    if (m_spreadView != nullptr)
        m_spreadView->ForgetPendingSeries();
    // Without a reply so far there is no chain to renew. A second call before the first reply
    // sends nothing more, since RestoreSymbol stops once the underlying has a symbol.
    if (!ReplySeen) {
        RestoreSymbol();
        return;
    }
    // A reconnect: the chain is asked for again.
    if (COptionsChainView* view = ChainView(); view != nullptr && !view->UnderlyingRow().Symbol.IsEmpty())
        SetSymbol(view->UnderlyingRow().Symbol, true, false);
}

// Does the painting and requesting that messages merely flagged, so a burst of quotes costs one
// pass per tick.
void COptionsChainFrame::OnBlinkTimer()
{
    COptionsChainView* view = ChainView();
    if (view == nullptr)
        return;
    if (UpdatePending) {
        view->L1Grid().Invalidate();
        UpdatePending = false;
    }
    // The flag is cleared and the collected symbols are sent in one request, however many quotes
    // arrived since the last tick.
    if (QuotesArrived) {
        view->HideZeroBidRows();
        view->ClearDirtyRows();
        QuotesArrived = false;
        RequestQuotes(nullptr);
    }
    // Runs at every tick, whether or not one of the flags was set.
    view->RepaintDirtyRows();
    if (m_spreadView != nullptr)
        m_spreadView->RefreshDirtySpreads();
}

void COptionsChainFrame::OnTick1s()
{
    if (COptionsChainView* view = ChainView())
        view->CountDownHighlights();
}

void COptionsChainFrame::OnCacheRecalculated()
{
    if (COptionsChainView* view = ChainView()) {
        // The rows point to positions in the cache, so they are linked again before the grid
        // paints from them.
        view->RelinkPositions();
        view->ChainGrid().Invalidate();
    }
}

void COptionsChainFrame::OnOptionValuesRecalculated()
{
    // Here just the calculated values changed, so the rows keep their links and a repaint is
    // enough.
    if (COptionsChainView* view = ChainView())
        view->ChainGrid().Invalidate();
}

// Without the global object no flag counts as set.
unsigned COptionsChainFrame::StationFlags()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->StationCfg.Features3 : 0;
}

bool COptionsChainFrame::ReleasesSuppressed() const
{
    return (StationFlags() & NoReleaseFlag) != 0;
}

// Sends the symbols gathered in m_ownRequest as one request. With nothing gathered, or with the
// station flag set, nothing goes out.
void COptionsChainFrame::RequestQuotes(CQuoteRplyMsg*)
{
    if (ReleasesSuppressed() || m_ownRequest.GetSymCount() == 0 || m_global == nullptr)
        return;
    m_ownRequest.Object = "-QUOTES-";
    m_ownRequest.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&m_ownRequest, this, true);
    // Emptied after sending, so that the next tick does not ask for the same symbols again.
    m_ownRequest.RemoveAllSyms();
}

// Cuts the rows' links to positions and symbol items. Symbols and quote records stay, so the chain
// need not be requested again.
void COptionsChainFrame::OnAccountReply()
{
    COptionsChainView* view = ChainView();
    if (view == nullptr)
        return;
    view->UnderlyingRow().Position = view->UnderlyingRow().AcctPosition = nullptr;
    view->UnderlyingRow().SymbolItem = nullptr;
    // A row can lack its call or its put, hence the test for each side.
    for (int r = COptionsChainView::FirstRow; r < view->ChainRowCount(); ++r)
        for (CSwRow* side : {view->CallRowOf(r), view->PutRowOf(r)})
            if (side != nullptr) {
                side->Position = side->AcctPosition = nullptr;
                side->SymbolItem = nullptr;
            }
}

// Builds the symbol from the quote record and its source, not from the text in the box; it is
// empty until the record has arrived.
CString COptionsChainFrame::GetSymbol() const
{
    const COptionsChainView* view = ChainView();
    if (view == nullptr || view->UnderlyingRow().Quote == nullptr || m_global == nullptr)
        return CString();
    const CQuoteInfo& q = *view->UnderlyingRow().Quote;
    return m_global->JoinSymbolExchange(CString(q.Sym), static_cast<TCHAR>(q.QuoteSource));
}

// ------------------------------------------------------- the underlying

void COptionsChainFrame::SendQuoteRequest(CQuoteRqstMsg& request)
{
    if (m_global == nullptr)
        return;
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, true);
}

// A release is sent like any other quote request, except that the station flag can hold it back.
void COptionsChainFrame::SendReleaseRequest(CQuoteRqstMsg& request)
{
    if (!ReleasesSuppressed())
        SendQuoteRequest(request);
}

// Shows a view's popup menu at a screen position, with the frame as the window that gets the
// command.
void COptionsChainFrame::ShowViewMenu(CView* view, UINT menuId, CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    // The clicked view becomes active before the menu opens, because the frame routes the chosen
    // command through its active view.
    if (view != nullptr)
        SetActiveView(view, FALSE);
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, this);
}

void COptionsChainFrame::ShowWindowMenu(CView* view, CPoint screen, bool onDescription)
{
    if (view != nullptr)
        SetActiveView(view, FALSE);
    std::vector<std::pair<UINT, CString>> leading;
    // Expanding and collapsing all months is offered only for a click on the description column;
    // the two entries are handed over as leading ones.
    if (onDescription) {
        leading.emplace_back(ID_OC_EXPAND_ALL, LoadResString(3694));
        leading.emplace_back(ID_OC_COLLAPSE_ALL, LoadResString(3695));
    }
    ShowOrderWindowContextMenu(*this, IDR_OC_WINDOW_MENU, screen, leading);
}

// Opens the spread pane if it is closed and leaves an open one at the size the user gave it.
void COptionsChainFrame::ShowSpreadPane()
{
    if (m_splitter.GetSafeHwnd() == nullptr || m_splitter.GetRowCount() < 2)
        return;
    int current = 0, minimum = 0;
    m_splitter.GetRowInfo(1, current, minimum);
    if (current > 0)
        return;
    CRect client;
    m_splitter.GetClientRect(&client);
    // The chain keeps three fifths of the height: of 500 pixels it gets 300, and the spread pane
    // takes what remains.
    m_splitter.SetRowInfo(0, client.Height() * 3 / 5, 0);
    m_splitter.RecalcLayout();
}

// Removes the tab that was right-clicked. If it belongs to the underlying shown, that symbol is
// released and the box emptied first; another tab goes without touching the chain.
void COptionsChainFrame::OnRemoveTab()
{
    COptionsChainView* view = ChainView();
    if (view == nullptr)
        return;
    if (view->RightClickedTab >= 0) {
        CString base, exchange;
        if (m_global != nullptr)
            m_global->SplitSymbolExchange(view->UnderlyingRow().Symbol, base, exchange);
        // The test for an empty base keeps a tab without text from matching a window without an
        // underlying.
        if (view->TabText(view->RightClickedTab) == base && !base.IsEmpty()) {
            SetUnderlying(view->UnderlyingRow().Symbol, false);
            view->SetSymbolText(CString(), false);
        }
    }
    view->RemoveTab(view->RightClickedTab);
    // Reset, so that a later command does not act on the tab of an earlier click.
    view->RightClickedTab = -1;
}

void COptionsChainFrame::OnRemoveAllTabs()
{
    COptionsChainView* view = ChainView();
    if (view == nullptr)
        return;
    view->RemoveAllTabs();
    // Has to come before ClearChain: the release collects the option symbols from the rows that
    // ClearChain drops.
    SetUnderlying(view->UnderlyingRow().Symbol, false);
    view->SetSymbolText(CString(), false);
    view->ClearChain();
}

bool COptionsChainFrame::IsSpreadPaneVisible() const
{
    if (m_spreadView == nullptr || m_spreadView->GetSafeHwnd() == nullptr)
        return false;
    CRect client;
    m_spreadView->GetClientRect(&client);
    // A closed pane still has its window, so its height decides and not the window's existence.
    return client.Height() > 0;
}

void COptionsChainFrame::ToggleSpreadPane()
{
    if (m_splitter.GetSafeHwnd() == nullptr || m_splitter.GetRowCount() < 2)
        return;
    // Taller than any real window: given to the chain's row, it leaves nothing for the spread pane
    // and so closes it.
    int height = 99999;
    if (!IsSpreadPaneVisible()) {
        CRect client;
        if (COptionsChainView* view = ChainView())
            view->GetClientRect(&client);
        // Opening takes 200 pixels from the chain: a height of 600 becomes 400.
        height = static_cast<int>(client.Height()) - 200;
    }
    // A chain of 150 pixels would come out at -50, so the height is held at 10 or more.
    m_splitter.SetRowInfo(0, std::max(height, 10), 10);
    m_splitter.RecalcLayout();
    RecalcLayout();
}

// Tells whether the spread pane still uses a symbol; SetUnderlying asks this before it releases
// one.
bool COptionsChainFrame::IsLegSymbol(const CString& symbol) const
{
    return m_spreadView != nullptr && m_spreadView->LegSymbols().Contains(symbol);
}

void COptionsChainFrame::StartBuildTimer()
{
    if (GetSafeHwnd() != nullptr)
        SetTimer(BuildTimer, BuildPeriodMs, nullptr);
    m_buildTimer = true;
}

void COptionsChainFrame::StopBuildTimer()
{
    // Can be called when no timer is running; the flag then skips the KillTimer.
    if (m_buildTimer && GetSafeHwnd() != nullptr)
        KillTimer(BuildTimer);
    m_buildTimer = false;
}

void COptionsChainFrame::OnTimer(UINT_PTR id)
{
    // Timers with other ids belong to the base class and have to reach it.
    if (id != BuildTimer) {
        CBaseFrame::OnTimer(id);
        return;
    }
    // Each tick builds one step of the chain, so messages are handled in between while a long
    // chain fills.
    if (COptionsChainView* view = ChainView())
        view->BuildChainStep();
}

// Switches the window to another underlying. `force` reloads even the symbol already shown, and
// `link` passes it on to the group. The symbol is taken by value, so resetting the underlying's
// row on the way cannot change it, even when the caller passed that row's own symbol.
void COptionsChainFrame::SetSymbol(CString symbol, bool force, bool link)
{
    COptionsChainView* view = ChainView();
    if (view == nullptr || m_global == nullptr)
        return;
    // An empty symbol means the text in the box, which is how callers that fill the box first pass
    // theirs.
    if (symbol.IsEmpty())
        symbol = view->GetSymbolText();
    symbol.Trim();
    CString base, exchange;
    m_global->SplitSymbolExchange(view->UnderlyingRow().Symbol, base, exchange);
    // The symbol may be given with or without its exchange; either form of the one shown counts as
    // unchanged.
    if (!force && (symbol == base || symbol == view->UnderlyingRow().Symbol))
        return;
    // The old symbol is released while the rows still hold the options to release; ClearChain
    // below drops them.
    SetUnderlying(view->UnderlyingRow().Symbol, false);
    view->SetSymbolText(symbol, view->SymbolEditHasFocus());
    // A build still running is dropped with its rows: no option of the old
    // chain enters the new one.
    view->ClearChain();
    SetUnderlying(symbol, true);
    // Broadcast last, when this window has already moved to the symbol.
    if (link && LinkGroup > 0)
        m_global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this);
}

// Registers an underlying or releases it together with its options. An empty symbol does nothing
// in either direction, so a window without an underlying can call the release freely.
void COptionsChainFrame::SetUnderlying(CString symbol, bool on)
{
    COptionsChainView* view = ChainView();
    symbol.Trim();
    if (symbol.IsEmpty() || view == nullptr || m_global == nullptr)
        return;
    // The title is emptied first: a quote the cache holds already answers
    // the request at once, and its reply names the symbol (UpdateTitle).
    SetWindowTitle(CString());
    CString base, exchange;
    m_global->SplitSymbolExchange(symbol, base, exchange);
    // One message serves both directions; `on` decides whether it registers and asks for a
    // snapshot.
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = on;
    request.SnapQuote = on;
    request.FundamentalData = 17;
    request.AddSym(CStringA(base).GetString(), CStringA(exchange).GetString());
    if (on) {
        // The row gets its symbol before the request is sent, because the reply may come within
        // that call and reads the symbol from the row.
        view->UnderlyingRow().Symbol = symbol;
        if (m_global->MainFrame != nullptr)
            m_global->MainFrame->SetWindowMenuText(this, _T("Options chain - ") + symbol);
        SendQuoteRequest(request);
    } else {
        // The record is dropped with the registration: the row lets go first.
        view->UnderlyingRow().Reset();
        // The options were requested because of this underlying, so they are released along with
        // it.
        RequestChain(CString(), false);
        // A symbol that is also a leg in the spread pane stays registered, or the pane would lose
        // its quotes.
        if (!IsLegSymbol(base))
            SendReleaseRequest(request);
    }
}

void COptionsChainFrame::RequestChain(CString symbol, bool on)
{
    COptionsChainView* view = ChainView();
    if (view == nullptr || m_global == nullptr)
        return;
    // Switching on names the underlying in one request; no single option is listed.
    if (on) {
        symbol.Trim();
        if (symbol.IsEmpty())
            return;
        CQuoteRqstMsg request;
        request.Level = 1;
        request.SnapQuote = true;
        request.Registration = 2;
        request.SpecialInst = 2;
        request.Instrument = 'O';
        request.AddSym(CStringA(symbol).GetString(), "$");
        SendQuoteRequest(request);
        return;
    }
    // Switching off collects the options of all strike rows in one message. Month headers hold no
    // options and are passed over.
    CQuoteRqstMsg release;
    release.Level = 1;
    for (int r = COptionsChainView::FirstRow; r < view->ChainRowCount(); ++r)
        if (!view->IsHeaderRow(r))
            view->ClearRowSides(r, &release);
    // A chain without rows gives an empty release, which is not sent.
    if (release.GetSymCount() > 0)
        SendReleaseRequest(release);
}

// Loads the symbol saved in the window's section. A window that already has an underlying keeps
// it, and a section with "-0" in its name restores nothing.
void COptionsChainFrame::RestoreSymbol()
{
    COptionsChainView* view = ChainView();
    if (view == nullptr || m_global == nullptr || !view->UnderlyingRow().Symbol.IsEmpty()
        || SectionName.Find(_T("-0")) >= 0)
        return;
    const CString symbol = ReadText(SectionName, _T("Symbol"), _T(""), m_global->LastStateIni, 255);
    if (symbol.IsEmpty())
        return;
    // Takes the same way as a typed symbol, through the box, but without telling the linked
    // windows.
    view->SetSymbolText(symbol, false);
    SetSymbol(CString(), false, false);
}

// Names the window after its underlying once the quote record is there; before that the title
// stays as it is.
void COptionsChainFrame::UpdateTitle()
{
    COptionsChainView* view = ChainView();
    if (view == nullptr || view->UnderlyingRow().Quote == nullptr || m_global == nullptr)
        return;
    // The cached company name has its "&" doubled already, so that it shows
    // as one "&" wherever "&" marks a mnemonic.
    const CString description(qel::quote::CompanyName(*view->UnderlyingRow().Quote));
    CString base, exchange;
    m_global->SplitSymbolExchange(view->UnderlyingRow().Symbol, base, exchange);
    CString title = base;
    // With SymOnLeft the title reads "[XYZ] Name", otherwise "XYZ [Name]". Without a company name
    // it is the plain symbol.
    if (!description.IsEmpty())
        title = m_global->Settings.SymOnLeft ? _T("[") + base + _T("] ") + description
                                             : base + _T(" [") + description + _T("]");
    SetWindowTitle(title);
    // Replaces the menu text SetUnderlying wrote with the full symbol; from here on it shows the
    // symbol without its exchange.
    if (m_global->MainFrame != nullptr)
        m_global->MainFrame->SetWindowMenuText(this, _T("Options chain - ") + base);
}

// Ties the window kind to its frame and view classes; this has to happen before a window of that
// kind is opened.
void InstallOptionsChainWindow()
{
    SetWindowKindClasses(COptionsChainFrame::Kind, RUNTIME_CLASS(COptionsChainFrame),
                         RUNTIME_CLASS(COptionsChainView));
}

// ------------------------------------------------------- system commands

void COptionsChainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (COptionsChainView* view = ChainView())
        if (view->ChainGrid().GetSafeHwnd() != nullptr)
            view->ChainGrid().Invalidate();
}
