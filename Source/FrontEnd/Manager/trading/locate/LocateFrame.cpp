/*
 * Hosts the locate view in its window and passes the program's events on to it. Place and bar
 * settings are read before the window exists and applied while it is created. RegisterForUpdates
 * then subscribes to the updates and has the view load its rows. Single updates reach the view
 * only while RowsLoaded is set; a change of accounts clears that flag and detaches the rows. Most
 * handlers test View first, so they do nothing without a view. On closing, the settings are saved
 * and the queued closes dropped before the base class closes the window.
 */
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/locate/LocateView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

QEL_USE_RESOURCES(Locate);

namespace {
// The position in this array is the pane's number: OnCreate takes Indicators[pane] when it sets up
// each pane, so a change of order must be made in both places.
constexpr UINT Indicators[] = {2, 59140, 59141, 59142};
constexpr int DefaultWidth = 800, DefaultHeight = 600;
// Used both to subscribe and to filter in OnUpdateMsg; the two must agree.
constexpr int LocateUpdateType = 113;

// "%d,%d,%d,%d": missing, empty or unreadable numbers count as 0, each in
// its own place ("1,,1,1" keeps the status bar).
void ReadControlBars(const CString& text, bool& title, bool& menu, bool& status)
{
    // The third number is read but not used. "1,0,1" gives title on, menu off and, as the fourth
    // number is missing, status bar off.
    int values[4] = {0, 0, 0, 0};
    const wchar_t* field = text.GetString();
    for (int i = 0; i < 4 && field != nullptr; ++i) {
        values[i] = static_cast<int>(std::wcstol(field, nullptr, 10));
        // Searching for the comma from the field's start, and not from where the number ended,
        // skips unreadable text in a field. When no comma is left the loop ends and the other
        // values stay 0.
        field = std::wcschr(field, L',');
        if (field != nullptr)
            ++field;
    }
    title = values[0] != 0;
    menu = values[1] != 0;
    status = values[3] != 0;
}
} // namespace

IMPLEMENT_DYNCREATE(CLocateFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CLocateFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_KIND_FRAME_MENU_BAR(locate::MenuBarCommand, CLocateFrame)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CLocateFrame)
END_MESSAGE_MAP()

CLocateFrame::CLocateFrame() : CKindFrame(Kind, Section, true)
{
    // The same pane that OnCreate gives the fixed width of 15.
    IndicatorPane = 3;
    // Adds a bit to those the base class has set; a plain assignment would lose them.
    TickMask |= 4;
    MenuBarId = locate::MenuId;
}

// The base frame's destructor drops the frame from the program's lists.
CLocateFrame::~CLocateFrame() = default;

BOOL CLocateFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString ini = LastStateIni();
    // The default size is for a window never placed; a stored place that
    // cannot be read leaves the framework's size.
    TCHAR pos[80] = {};
    ReadProfileValue(Section, _T("WindowPos"), _T(""), pos, 80, ini);
    const bool placed = pos[0] != 0;
    TakeSavedPlace(cs, placed ? 0 : DefaultWidth, placed ? 0 : DefaultHeight);
    TCHAR bars[80] = {};
    ReadProfileValue(Section, _T("ControlBars"), _T("1,1,0,1"), bars, 80, ini);
    // ShowMenu must be known before the window is created, because OnCreate acts on it.
    ReadControlBars(CString(bars), ShowTitle, ShowMenu, ShowStatus);
    return CBaseFrame::PreCreateWindow(cs);
}

int CLocateFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class creates the window's own parts first; the place and the status bar build on
    // them. A return of -1 makes the window's creation fail.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (!CreateKindStatusBar(locate::StatusBarId, Indicators, static_cast<int>(std::size(Indicators))))
        return -1;
    if (!ShowMenu)
        OnMenuBar();
    // The first pane takes all the width that the other three leave.
    StatusBar.SetPaneInfo(0, Indicators[0], SBPS_STRETCH, 0);
    // The count panes keep the width of their indicator texts, as the bar
    // measured them in its own font.
    for (int pane : {1, 2}) {
        UINT id = 0, style = 0;
        int width = 0;
        StatusBar.GetPaneInfo(pane, id, style, width);
        StatusBar.SetPaneInfo(pane, Indicators[pane], SBPS_NORMAL, width);
    }
    StatusBar.SetPaneInfo(3, Indicators[3], SBPS_NORMAL, 15);
    return 0;
}

BOOL CLocateFrame::PreTranslateMessage(MSG* pMsg)
{
    // The view's hot keys come before the keys that cycle through windows, and both before the
    // base class; the first to take the key ends the search.
    if (TranslateViewHotKey(reinterpret_cast<CWnd*>(View), pMsg))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ----------------------------------------------------------- the protocol

void CLocateFrame::RegisterLocateUpdates() { SubscribeEveryAccount(*this, LocateUpdateType); }

void CLocateFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    SetTitle(LoadResString(locate::MenuId));
    SetWindowTitle(global->CmdLine.m_strPid);
    // Subscribing before loading leaves no gap between the loaded rows and the first update.
    RegisterLocateUpdates();
    if (View != nullptr)
        View->LoadRows();
}

void CLocateFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    // The type is tested before the cast below, which is valid only for messages of that type.
    // Updates that come before the rows are loaded are dropped, as LoadRows fills the list from
    // the cache.
    if (msg == nullptr || msg->MsgType != LocateUpdateType || !RowsLoaded || View == nullptr)
        return;
    View->OnLocateUpdate(*static_cast<COrderUpdateMsg*>(msg), reinterpret_cast<COrderUpdateItem*>(record));
}

void CLocateFrame::OnOrderListReply(CBaseMsg* reply)
{
    const auto* list = static_cast<const COrderListRplyMsg*>(reply);
    // Replies for other instruments leave the rows alone. The cast above keeps a null pointer
    // null, so testing it here is enough.
    if (View != nullptr && list != nullptr && list->Instrument == 'B')
        View->LoadRows();
}

void CLocateFrame::OnAccountsUpdated()
{
    // Cleared first, so that no update is handed to the view until its rows have been loaded
    // again.
    RowsLoaded = false;
    if (View != nullptr)
        View->DetachRows();
}

void CLocateFrame::OnLoggedIn()
{
    if (View == nullptr)
        return;
    View->List().DeleteAllItems();
    View->LoadRows();
}

void CLocateFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Sent directly, so the panes are refreshed now and not at the next idle moment.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.Invalidate();
}

void CLocateFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    View->FillDestCombo();
    View->List().Invalidate();
}

void CLocateFrame::OnTick2s()
{
    if (View != nullptr)
        View->UpdateStatusCounts();
}

CString CLocateFrame::GetSymbol() const { return View != nullptr ? View->Bar.Symbol : CString(); }

// Takes a symbol from the window's own group or, as link target, from any negative group. With
// LinkGroup 2 and LinkTarget set, group 2 is shown, group -1 is shown and passed on to group 2,
// and group 3 is ignored.
void CLocateFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    const bool asTarget = group != LinkGroup && LinkTarget && group < 0;
    if (group != LinkGroup && !asTarget)
        return;
    const CString shown = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base, exchange;
    // Only the base symbol is shown; the exchange part is split off and dropped. A symbol that
    // cannot be split is shown whole.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->SplitSymbolExchange(shown, base, exchange)) {
        if (View != nullptr)
            View->SetSymbol(base);
    } else if (View != nullptr) {
        View->SetSymbol(shown);
    }
    // Passed on under a positive group, which never counts as a target in this method, so a locate
    // window receiving it does not send it on again.
    if (asTarget && LinkGroup > 0)
        if (CGlobal* global = CGlobal::Instance())
            global->Services.BroadcastLinkSymbol(symbol, text, LinkGroup, nullptr, this);
}

// --------------------------------------------------------------- closing

void CLocateFrame::WriteSettings(bool closing)
{
    if (View == nullptr)
        return;
    View->Filter.PromptSave(false, closing);
    View->SaveSettings();
}

void CLocateFrame::OnClose()
{
    // Returning without the base call keeps the window open.
    if (CloseBlocked)
        return;
    // Saving needs the view, so it comes before the base call that closes the window.
    SaveClosedWindow();
    if (View != nullptr)
        View->CancelPendingCloses();
    CBaseFrame::OnClose();
}

void InstallLocateWindow()
{
    SetWindowKindClasses(CLocateFrame::Kind, RUNTIME_CLASS(CLocateFrame), RUNTIME_CLASS(CLocateView));
}
