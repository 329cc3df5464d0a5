#include "FrontEnd/Chart/MainFrame.h"

#include "Platform/Gui/MessageMap.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartSection.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/HubProof.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CQELMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CQELMainFrame, CFrameWnd)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_COMMAND(ID_CHART_BARS, &CQELMainFrame::OnChartBars)
    ON_COMMAND(ID_CHART_DAYS, &CQELMainFrame::OnChartDays)
    ON_COMMAND(ID_CHART_LINE, &CQELMainFrame::OnChartLine)
    // --- toolbar, status bar and caption colours (MainFrameBars.cpp)
    ON_WM_CREATE()
    ON_MESSAGE(WM_USER + 3, &CQELMainFrame::OnToolbarButtonState)
    ON_CONTROL(CBN_SELCHANGE, ID_CHART_KIND_BOX, &CQELMainFrame::OnKindBoxChange)
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

namespace {
constexpr int MaxPidLength = 31;

// The window number of Manager's codes 8 and 28; 0 for anything else.
int WindowNumberOf(const CStringA& text)
{
    long long number = 0;
    if (!qel::chart::ParseInt(CString(text), number) || number < 0 || number > 1000000)
        return 0;
    return static_cast<int>(number);
}

// A link text, Manager's "%s, %s,%d" (symbol, a text, link group) or a chart
// program's "%s, ,%d": the symbol and the group; false when it has neither.
bool ReadLinkText(const CStringA& text, CString& symbol, int& group)
{
    const int first = text.Find(',');
    const int last = text.ReverseFind(',');
    long long number = 0;
    if (first < 0 || last == first || !qel::chart::ParseInt(CString(text.Mid(last + 1)), number) || number <= 0
        || number > 1000000)
        return false;
    symbol = CString(text.Left(first)).Trim();
    group = static_cast<int>(number);
    return !symbol.IsEmpty();
}

template <class Msg> std::unique_ptr<Msg> Decode(CBaseMsg* frame)
{
    auto msg = std::make_unique<Msg>(frame);
    if (!msg->QelDecode())
        return nullptr;
    return msg;
}
} // namespace

CQELMainFrame::CQELMainFrame()
{
    m_nThreadId = qel::chart::NewClientThreadId();
    // The view takes its settings place when it is first shown, before the
    // hub is asked for.
    m_strSection.Format(L"Chart-%d", std::max(ChartCommandLine().m_nAppID, 0));
}

CQELMainFrame::~CQELMainFrame()
{
    m_hubPort = 0; // nothing is tried again from here on
    StopHubRetry();
    m_socket.reset();
    if (m_hToolImages != nullptr)
        ImageList_Destroy(m_hToolImages);
}

BOOL CQELMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = 900;
    cs.cy = 560;
    PlaceSavedWindow(cs);
    PlaceLinkedWindow(cs);
    return TRUE;
}

bool CQELMainFrame::HasSocket() const { return m_socket != nullptr && m_bIdentified; }

bool CQELMainFrame::ConnectToHub()
{
    const qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    m_nLinkGroup = cmd.m_nAppID == 0 && cmd.m_nGroup > 0 ? cmd.m_nGroup : 0;
    m_strSection.Format(L"Chart-%d", cmd.m_nAppID);
    return ConnectToHub(cmd.m_strServerIP, cmd.m_nServerPort);
}

bool CQELMainFrame::ConnectToHub(const CString& address, int port)
{
    StopHubRetry();
    m_socket.reset();
    m_bGreeted = m_bIdentified = false;
    const auto failed = [&] {
        CString text;
        text.Format(qel::gui::LoadResourceString(IDS_HUB_CONNECT_FAILED), address.GetString(), port);
        AfxMessageBox(text + L"\n" + qel::gui::LoadResourceString(IDS_HUB_CONNECT_HINT), MB_OK | MB_ICONERROR);
        return false;
    };
    // Only a hub on this machine: the secret's proof goes nowhere else.
    if (!qel::chart::IsLoopbackAddress(address) || port <= 0 || port > 65535)
        return failed();
    m_hubAddress = address;
    m_hubPort = port;
    auto socket = NewHubSocket();
    const CStringA host(address);
    if (!socket->Create(0, SOCK_STREAM, FD_ALL_EVENTS) || !socket->SyncConnect(host.GetString(), static_cast<unsigned>(port))
        || !socket->AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE))
        return failed();
    m_socket = std::move(socket);
    // Busy (the wait cursor) until the hub takes the login or the link ends.
    m_bBusy = true;
    if (GetSafeHwnd() != nullptr)
        SetTimer(IdentifyTimerId, IdentifyWaitMs, nullptr);
    return true;
}

std::unique_ptr<CDataSocket> CQELMainFrame::NewHubSocket()
{
    auto socket = std::make_unique<CDataSocket>(HWND{});
    socket->OnMsgCallback = [this](CDataSocket*, CBaseMsg* msg) {
        std::unique_ptr<CBaseMsg> owned(msg);
        OnHubMessage(owned.get());
    };
    socket->OnCloseCallback = [this](CDataSocket*, const char* text) { OnHubLost(text); };
    socket->OnErrorCallback = [this](CDataSocket*, const char* text) { OnHubLost(text); };
    socket->OnConnectCallback = [this](CDataSocket* connected, int error) {
        if (error != 0) {
            OnHubLost(nullptr);
            return;
        }
        // A close ends the link as the first connect's does, with what was
        // sent delivered (the socket layer sets a reset for its servers).
        const linger normal{0, 0};
        connected->SetSockOpt(SO_LINGER, &normal, sizeof normal);
        if (GetSafeHwnd() != nullptr)
            SetTimer(IdentifyTimerId, IdentifyWaitMs, nullptr);
    };
    return socket;
}

void CQELMainFrame::ScheduleHubRetry()
{
    if (m_bNoSave || m_hubPort == 0 || m_retryTimer != 0)
        return;
    m_retryTimer = qel::CurrentEventLoop().StartTimer(m_retryPause.Next(), false, [this] {
        m_retryTimer = 0;
        RetryHub();
    });
}

void CQELMainFrame::StopHubRetry()
{
    if (m_retryTimer != 0)
        qel::CurrentEventLoop().StopTimer(m_retryTimer);
    m_retryTimer = 0;
}

void CQELMainFrame::RetryHub()
{
    Drop();
    m_bGreeted = false;
    auto socket = NewHubSocket();
    const CStringA host(m_hubAddress);
    // The connect ends by the connect callback: the window never waits for
    // a hub that is slow to take it.
    if (!socket->Create(0, SOCK_STREAM, FD_ALL_EVENTS)
        || (!socket->Connect(host.GetString(), static_cast<UINT>(m_hubPort)) && WSAGetLastError() != WSAEWOULDBLOCK)) {
        ScheduleHubRetry();
        return;
    }
    m_socket = std::move(socket);
    m_bBusy = true;
}

void CQELMainFrame::Identify(const CStringA& challenge)
{
    CIdentifyMsg identify;
    identify.Pid = CStringA(ChartCommandLine().m_strPid.Left(MaxPidLength));
    identify.ProcessType = CIdentifyMsg::ChartProcess;
    identify.ThreadId = m_nThreadId;
    identify.LocalHostName = qel::LocalHostName();
    CStringA localAddress;
    UINT localPort = 0;
    if (m_socket->GetSockName(localAddress, localPort)) {
        identify.LocalIp = localAddress;
        identify.LocalPort = static_cast<int>(localPort);
    }
    identify.QuoteId = HubProof(qel::chart::HubSecret(), challenge);
    m_socket->Send(&identify, false);
    SecureWipe(identify.QuoteId);
}

void CQELMainFrame::Drop()
{
    m_socket.reset();
    m_bIdentified = m_bBusy = false;
    m_heldReplies.clear();
    m_nQuoteRepliesPending = 0;
}

void CQELMainFrame::OnHubLost(const char*)
{
    // The window stays with what it shows until the hub takes it again. The
    // socket goes with the next try, not inside its own callback; the wait
    // for this link's "ready" ends with it.
    if (GetSafeHwnd() != nullptr) {
        KillTimer(IdentifyTimerId);
        PostMessage(WM_NULL);
    }
    m_bIdentified = m_bBusy = false;
    m_heldReplies.clear();
    m_nQuoteRepliesPending = 0;
    ScheduleHubRetry();
}

void CQELMainFrame::OnHubMessage(CBaseMsg* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->MsgType) {
    case MsgTypes::IdentifyMsg: {
        if (m_bGreeted)
            return;
        auto greeting = Decode<CIdentifyMsg>(msg);
        if (!greeting || !qel::chart::IsUsableChallenge(greeting->QuoteId) || m_socket == nullptr) {
            Drop();
            ScheduleHubRetry();
            return;
        }
        m_bGreeted = true;
        Identify(greeting->QuoteId);
        return;
    }
    case MsgTypes::GeneralMsg: {
        auto general = Decode<CGeneralMsg>(msg);
        if (!general)
            return;
        // The hub's "ready" after a proved identify.
        if (general->Action == 26 && m_bGreeted && !m_bIdentified) {
            m_bIdentified = true;
            m_bBusy = false;
            m_retryPause.Reset();
            // A login after a lost link: the hub knows nothing of the chart
            // shown, which is asked for again.
            if (std::exchange(m_bWasIdentified, true)) {
                if (m_pView != nullptr)
                    m_pView->RenewChartRequests();
                return;
            }
            if (m_pView != nullptr)
                m_pView->LoadTrendLines();
            if (!m_strPendingSymbol.IsEmpty() && m_pView != nullptr) {
                const CString symbol = m_strPendingSymbol;
                m_strPendingSymbol.Empty();
                m_pView->SwitchChartSymbol(symbol, L"*", false, true, false);
            } else if (m_pView != nullptr) {
                // The window's chart from its section or its chart file.
                m_pView->LoadFromSection(CString());
            }
        }
        // Manager saves a layout: the chart goes into the window number's
        // section and the answer says so.
        if (general->Action == 28 && m_bIdentified) {
            SaveForLayout(WindowNumberOf(general->Value));
            return;
        }
        // Manager ends: the chart goes into the window number's section,
        // where the program started again under that number finds it, and
        // the program ends.
        if (general->Action == 8 && m_bIdentified) {
            SaveAndEnd(WindowNumberOf(general->Value));
            return;
        }
        // Manager's spread definitions changed: the names known to the
        // chart are read again, and a spread shown takes its new definition.
        if (general->Action == 18 && m_bIdentified && m_pView != nullptr) {
            m_pView->LoadSpreadNames();
            m_pView->UpdateSpreadNotification();
            return;
        }
        // A symbol of a linked window: a chart of the same link group shows
        // it, and passes nothing on, so that linked charts do not echo it.
        if (general->Action == 21 && m_bIdentified && m_pView != nullptr) {
            CString full;
            int group = 0;
            if (m_nLinkGroup > 0 && ReadLinkText(general->Value, full, group) && group == m_nLinkGroup) {
                CString symbol, exchange;
                SplitSymbolExchange(full, symbol, exchange);
                m_pView->SwitchChartSymbol(symbol, exchange, false, false, true);
            }
            return;
        }
        // Manager minimises or restores all its windows, this one with them
        // (a maximised window keeps its size), or brings this one forward.
        if ((general->Action == 11 || general->Action == 12 || general->Action == 15) && m_bIdentified
            && GetSafeHwnd() != nullptr) {
            if (general->Action == 11)
                ShowWindow(SW_MINIMIZE);
            else if (general->Action == 12 && !IsZoomed())
                ShowWindow(SW_RESTORE);
            else if (general->Action == 15)
                ReallySetForegroundWindow(this);
            return;
        }
        // Another chart program's trend lines (passed on by Manager).
        if (general->Action == 71 && m_pView != nullptr) {
            m_pView->OnTrendLineMessage(CString(general->Value));
            return;
        }
        // Manager's quotes are delayed from now on.
        if (general->Action == 90015) {
            ChartCommandLine().m_bDelay = true;
            if (m_pView != nullptr)
                m_pView->UpdateWindowTitle();
            return;
        }
        if (general->Action == 1 && general->Value == "NoSave") {
            m_bNoSave = true;
            StopHubRetry();
            if (GetSafeHwnd() != nullptr)
                PostMessage(WM_CLOSE);
        }
        return;
    }
    case MsgTypes::StationConfigMsg: {
        // The hub sends the station's configuration before its "ready".
        if (m_bGreeted && m_pView != nullptr)
            if (auto config = Decode<CStationConfigMsg>(msg))
                m_pView->m_stationCfg.LoadFromConfigMsg(*config);
        return;
    }
    default: break;
    }
    if (!m_bIdentified || m_pView == nullptr)
        return;
    switch (msg->MsgType) {
    case MsgTypes::QuoteRplyMsg: {
        if (auto reply = Decode<CQuoteRplyMsg>(msg)) {
            m_pView->UpdateChartWithRplyQuote(*reply);
            if (m_nQuoteRepliesPending > 0)
                --m_nQuoteRepliesPending;
            while (m_nQuoteRepliesPending == 0 && !m_heldReplies.empty()) {
                std::unique_ptr<CChartRplyMsg> held = std::move(m_heldReplies.front());
                m_heldReplies.pop_front();
                m_pView->UpdateChartWithReplySnap(*held);
            }
        }
        return;
    }
    case MsgTypes::ChartRplyMsg: {
        if (auto reply = Decode<CChartRplyMsg>(msg))
            DeliverChartReply(std::move(reply));
        return;
    }
    case MsgTypes::QuoteMsg: {
        CQuoteMsg quote(msg);
        if (quote.QelDecode())
            m_pView->UpdateChartWithQuote(quote);
        return;
    }
    default: return;
    }
}

void CQELMainFrame::DeliverChartReply(std::unique_ptr<CChartRplyMsg> reply)
{
    // At most two wait: a spread's or an overlay's pair.
    if (m_nQuoteRepliesPending > 0) {
        if (m_heldReplies.size() >= 2)
            m_heldReplies.pop_front();
        m_heldReplies.push_back(std::move(reply));
        return;
    }
    m_pView->UpdateChartWithReplySnap(*reply);
}

void CQELMainFrame::RegisterChart(const CChartRqstMsg& request)
{
    const bool plainTick = request.Granularity == 1 && request.Interval <= 1 && m_pView != nullptr
                           && !m_pView->m_bSpread && !m_pView->m_bOverlay;
    if (plainTick) {
        CChartRplyMsg empty;
        AnswerRequest(empty, request);
        m_pView->ProcessChartReply(empty);
        return;
    }
    if (!HasSocket()) {
        AfxMessageBox(qel::gui::LoadResourceString(IDS_HUB_CONNECT_HINT), MB_OK);
        return;
    }
    const auto send = [this](CChartRqstMsg one) {
        one.Object = "-PRIMECHARTS-";
        one.SourceThreadId = m_nThreadId;
        m_socket->Send(&one, false);
    };
    if (m_pView != nullptr && !m_pView->m_sentRqsts.empty())
        for (const CChartRqstMsg& one : m_pView->m_sentRqsts)
            send(one);
    else
        send(request);
}

bool CQELMainFrame::RegisterQuote(const CString& symbol, const CString& exchange, int flag)
{
    if (!HasSocket() || symbol.IsEmpty())
        return false;
    if (flag != 0) {
        // A new chart's snapshots: a snapshot of the chart before that never
        // came no longer holds back the replies of this one.
        m_nQuoteRepliesPending = 0;
        m_heldReplies.clear();
    }
    const auto ask = [&](const CString& sym, const CString& exch) {
        CQuoteRqstMsg request;
        request.Level = 1;
        request.Registering = flag != 0;
        request.SnapQuote = flag != 0;
        request.SourceThreadId = m_nThreadId;
        request.AddSym(CStringA(sym).GetString(), CStringA(exch.IsEmpty() ? CString(L"*") : exch).GetString());
        m_socket->Send(&request, false);
        if (flag != 0)
            ++m_nQuoteRepliesPending;
    };
    if (m_pView != nullptr && m_pView->m_bSpread && flag != 0 && !m_pView->m_strSpreadLeg1.IsEmpty()) {
        for (const CString* leg : {&m_pView->m_strSpreadLeg1, &m_pView->m_strSpreadLeg2}) {
            CString sym, exch;
            SplitSymbolExchange(*leg, sym, exch);
            ask(sym, exch);
        }
        return true;
    }
    ask(symbol, exchange);
    if (m_pView != nullptr && m_pView->m_bOverlay && flag != 0 && !m_pView->m_strOverlaySym.IsEmpty())
        ask(m_pView->m_strOverlaySym, L"*");
    return true;
}

void CQELMainFrame::SendGeneralMsg(int code, const CStringA& text)
{
    if (!HasSocket())
        return;
    CGeneralMsg general;
    general.Action = code;
    general.Value = text;
    m_socket->Send(&general, false);
}

void CQELMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IdentifyTimerId) {
        KillTimer(IdentifyTimerId);
        // No "ready" from the hub: it refused the proof or never read it.
        // The window stays, and tries again.
        if (!m_bIdentified) {
            Drop();
            ScheduleHubRetry();
        }
        return;
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CQELMainFrame::OnChartBars()
{
    SelectChartKind(1);
    if (m_pView != nullptr)
        m_pView->SwitchToBar();
}

void CQELMainFrame::OnChartDays()
{
    SelectChartKind(2);
    if (m_pView != nullptr)
        m_pView->SwitchToDay();
}

void CQELMainFrame::OnChartLine()
{
    SelectChartKind(0);
    if (m_pView != nullptr) {
        m_pView->m_bBarLine = false;
        m_pView->SwitchToLine();
    }
}

void CQELMainFrame::ApplyViewSettings(bool showMenu, bool showTitle)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (showMenu && m_hMenuBar != nullptr) {
        ::SetMenu(GetSafeHwnd(), m_hMenuBar);
        m_hMenuBar = nullptr;
    } else if (!showMenu && m_hMenuBar == nullptr) {
        m_hMenuBar = ::GetMenu(GetSafeHwnd());
        ::SetMenu(GetSafeHwnd(), nullptr);
    }
    ModifyStyle(showTitle ? 0 : WS_CAPTION, showTitle ? WS_CAPTION : 0, SWP_FRAMECHANGED);
}

void CQELMainFrame::ApplyTopmost(bool tabstop, bool topmost)
{
    m_bTabstop = tabstop;
    m_bTopmost = topmost;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(topmost ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool CQELMainFrame::SaveChartOnClose()
{
    if (m_pView == nullptr)
        return true;
    if (m_pView->PromptSaveOnClose() == 2)
        return false;
    KeepWorkspace();
    return true;
}

void CQELMainFrame::KeepWorkspace()
{
    if (m_pView == nullptr)
        return;
    m_pView->SaveWorkspace();
    // The place the window comes back to (not a minimised or maximised one).
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        WriteWindowPos(m_strSection, m_strIniFile);
}

void CQELMainFrame::SaveUnderWindowNumber(int windowNumber)
{
    if (m_pView == nullptr)
        return;
    if (windowNumber > 0) {
        const bool ownSection = m_pView->m_strSettingsSection == m_strSection;
        m_strSection.Format(L"Chart-%d", windowNumber);
        m_pView->m_strFrameSection = m_strSection;
        if (ownSection)
            m_pView->m_strSettingsSection = m_strSection;
    }
    m_pView->PromptSave();
    KeepWorkspace();
}

void CQELMainFrame::SaveAndEnd(int windowNumber)
{
    SaveUnderWindowNumber(windowNumber);
    // Saved: the close asks and writes nothing more, and the hub is not
    // tried again.
    m_bNoSave = true;
    StopHubRetry();
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_CLOSE);
}

void CQELMainFrame::SaveForLayout(int windowNumber)
{
    SaveUnderWindowNumber(windowNumber);
    CStringA number;
    number.Format("%d", windowNumber);
    SendGeneralMsg(28, number);
}

void CQELMainFrame::OnClose()
{
    // Manager's "NoSave" ends the program without questions, and so does
    // its code 8 once the chart is saved.
    if (m_pView != nullptr)
        m_pView->CheckToolbarDockChanged();
    if (!m_bNoSave && !SaveChartOnClose())
        return;
    // The hub stops sending the chart's quotes to a window that is gone.
    if (m_pView != nullptr)
        m_pView->DeregisterChartQuote();
    CFrameWnd::OnClose();
}
