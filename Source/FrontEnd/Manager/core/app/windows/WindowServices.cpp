// The window services: the ring of windows that focus cycling walks (the
// main frame, the satellites' connections, the frames), activation by
// token, minimise and restore of all, the focus window and symbol linking.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/WinUser.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int DdeServerKind = 119;
constexpr int LevelOneKind = 101;
constexpr int PositionSummaryKind = 106;

bool IsLive(const CDataSocket* socket)
{
    return socket != nullptr && socket->State == LinkStates::Ok;
}

const CSocketData* DataOf(const CDataSocket* socket)
{
    return dynamic_cast<const CSocketData*>(socket->GetUserData());
}

bool TabStopOf(const CDataSocket* socket)
{
    const CSocketData* data = DataOf(socket);
    return data != nullptr && data->TabStop;
}

int LinkGroupOf(const CDataSocket* socket)
{
    const CSocketData* data = DataOf(socket);
    return data != nullptr ? data->LinkGroup : 0;
}

std::vector<CDataSocket*> LiveClients(const CGlobal& global)
{
    std::vector<CDataSocket*> clients;
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = global.ClientSockets.GetNext(pos);
        if (IsLive(client))
            clients.push_back(client);
    }
    return clients;
}
} // namespace

// ------------------------------------------------------------ frame walks

std::vector<int> CAppServices::FrameTokens() const
{
    std::vector<int> tokens;
    tokens.reserve(static_cast<std::size_t>(m_global.Frames.GetCount()));
    for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;) {
        if (const CBaseFrame* frame = m_global.Frames.GetNext(pos))
            tokens.push_back(frame->GetFrameId());
    }
    return tokens;
}

void CAppServices::ForEachFrame(const std::function<void(CBaseFrame&)>& call) const
{
    for (int token : FrameTokens()) {
        if (CBaseFrame* frame = m_global.FindFrameById(token))
            call(*frame);
    }
}

void CAppServices::SendCodeToClients(int code, const CStringA& text, CDataSocket* except)
{
    CGeneralMsg msg;
    msg.Action = code;
    msg.Value = text;
    m_global.BroadcastToClients(&msg, except);
}

// ------------------------------------------------------------ closing

void CAppServices::RemoveFrame(CBaseFrame* frame)
{
    if (frame == nullptr)
        return;
    const int token = frame->GetFrameId();
    if (m_global.RegTable)
        m_global.RegTable->UnregisterFrame(token);
    m_global.Cache.ChartSeries.RemoveWindow(token);
    // The spreads the window watched lose it; the last one out frees them.
    std::vector<CString> spreads;
    for (POSITION pos = m_global.Cache.m_mapSpreadInfo.GetStartPosition(); pos != nullptr;) {
        CString name;
        CSpreadInfo* spread = nullptr;
        m_global.Cache.m_mapSpreadInfo.GetNextAssoc(pos, name, spread);
        spreads.push_back(name);
    }
    RequestSpreadQuotes(false, spreads, frame);
    if (POSITION pos = m_global.Frames.Find(frame))
        m_global.Frames.RemoveAt(pos);
    if (POSITION pos = m_global.BlinkFrames.Find(frame))
        m_global.BlinkFrames.RemoveAt(pos);
    if (m_global.BlankFrame == frame)
        m_global.BlankFrame = nullptr;
    if (m_global.MainFrame != nullptr && m_global.MainFrame->GetSafeHwnd() != nullptr)
        m_global.MainFrame->RemoveOpenWindowItem(frame);
}

// ------------------------------------------------------------ activation

void CAppServices::Activate(CBaseFrame* frame)
{
    if (frame != nullptr)
        ReallySetForegroundWindow(frame);
}

void CAppServices::ActivateMainFrame()
{
    if (HWND main = m_global.MainWindow())
        ReallySetForegroundWindow(main);
}

bool CAppServices::Qualifies(int kind, bool tabStop, int wantKind, bool tabStopOnly) const
{
    return kind != DdeServerKind && (wantKind == 0 || wantKind == kind) && (!tabStopOnly || tabStop);
}

void CAppServices::FocusNextWindow(CDataSocket* originConn, CBaseFrame* originFrame, int kind, bool tabStopOnly)
{
    bool passed = false;
    if (originConn != nullptr) {
        for (CDataSocket* client : LiveClients(m_global)) {
            if (passed && Qualifies(client->ProcessType, TabStopOf(client), kind, tabStopOnly)) {
                m_global.SendGeneralMsg(15, client);
                return;
            }
            if (client == originConn)
                passed = true;
        }
    }
    for (int token : FrameTokens()) {
        CBaseFrame* frame = m_global.FindFrameById(token);
        if (frame == nullptr)
            continue;
        if (frame == originFrame) {
            passed = true;
            continue;
        }
        if (passed && Qualifies(frame->WindowKind, frame->TabStop, kind, tabStopOnly)) {
            Activate(frame);
            return;
        }
    }
    const bool mainTabStop = m_global.MainFrame != nullptr && m_global.MainFrame->TabStop;
    if (kind == 0 && !(tabStopOnly && !mainTabStop))
        ActivateMainFrame();
    else
        FocusFirstWindow(kind, tabStopOnly);
}

void CAppServices::FocusPrevWindow(CDataSocket* originConn, CBaseFrame* originFrame)
{
    bool passed = false;
    if (originFrame != nullptr) {
        const std::vector<int> tokens = FrameTokens();
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
            CBaseFrame* frame = m_global.FindFrameById(*it);
            if (frame == nullptr)
                continue;
            if (passed && frame->WindowKind != DdeServerKind) {
                Activate(frame);
                return;
            }
            if (frame == originFrame)
                passed = true;
        }
    }
    const std::vector<CDataSocket*> clients = LiveClients(m_global);
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        if (passed && (*it)->ProcessType != DdeServerKind) {
            m_global.SendGeneralMsg(15, *it);
            return;
        }
        if (*it == originConn)
            passed = true;
    }
    ActivateMainFrame();
}

void CAppServices::FocusFirstWindow(int kind, bool tabStopOnly)
{
    for (CDataSocket* client : LiveClients(m_global)) {
        if (Qualifies(client->ProcessType, TabStopOf(client), kind, tabStopOnly)) {
            m_global.SendGeneralMsg(15, client);
            return;
        }
    }
    for (int token : FrameTokens()) {
        CBaseFrame* frame = m_global.FindFrameById(token);
        if (frame != nullptr && Qualifies(frame->WindowKind, frame->TabStop, kind, tabStopOnly)) {
            Activate(frame);
            return;
        }
    }
}

void CAppServices::FocusLastWindow()
{
    const std::vector<int> tokens = FrameTokens();
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        CBaseFrame* frame = m_global.FindFrameById(*it);
        if (frame != nullptr && frame->WindowKind != DdeServerKind) {
            Activate(frame);
            return;
        }
    }
    const std::vector<CDataSocket*> clients = LiveClients(m_global);
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        if ((*it)->ProcessType != DdeServerKind) {
            m_global.SendGeneralMsg(15, *it);
            return;
        }
    }
}

void CAppServices::SendActivateCode(int token)
{
    for (CDataSocket* client : LiveClients(m_global)) {
        if (CGlobal::FrameIdOf(client) == token) {
            m_global.SendGeneralMsg(15, client);
            return;
        }
    }
    if (CBaseFrame* frame = m_global.FindFrameById(token))
        Activate(frame);
    else
        ActivateMainFrame();
}

void CAppServices::ActivateFirstOfKind(int kind)
{
    for (int token : FrameTokens()) {
        CBaseFrame* frame = m_global.FindFrameById(token);
        if (frame != nullptr && frame->WindowKind == kind) {
            Activate(frame);
            return;
        }
    }
}

void CAppServices::ActivateFirstPositionSummary() { ActivateFirstOfKind(PositionSummaryKind); }

void CAppServices::ActivateFirstLevelOne() { ActivateFirstOfKind(LevelOneKind); }

// ------------------------------------------------------------ minimise, restore

namespace {

bool IsWindowOf(const CBaseFrame* frame, HWND window)
{
    return frame != nullptr && frame->GetSafeHwnd() == window;
}

} // namespace

void CAppServices::MinimizeAllWindows(CBaseFrame* requester)
{
    m_global.SendGeneralMsg(11);
    ForEachFrame([&](CBaseFrame& frame) {
        if (&frame != requester && frame.GetSafeHwnd() != nullptr)
            frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    });
    // The main frame asking keeps its window; minimising it here would also
    // start its own "minimise all" again.
    if (HWND main = m_global.MainWindow(); main != nullptr && !IsWindowOf(requester, main))
        ::SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CAppServices::RestoreAllWindows(CBaseFrame* requester)
{
    if (RestoreAllGuard)
        return;
    RestoreAllGuard = true;
    m_global.SendGeneralMsg(12);
    ForEachFrame([&](CBaseFrame& frame) {
        if (&frame != requester && frame.GetSafeHwnd() != nullptr && !frame.IsZoomed())
            frame.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    });
    if (HWND main = m_global.MainWindow(); main != nullptr && !IsWindowOf(requester, main) && !::IsZoomed(main))
        ::SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    m_global.RestackWindows(requester);
    RestoreAllGuard = false;
}

// ------------------------------------------------------------ focus window, links

void CAppServices::SendGeneralCode46(CDataSocket* originConn, CBaseFrame* originFrame)
{
    SendCodeToClients(46, CStringA(), originConn);
    ForEachFrame([&](CBaseFrame& frame) {
        if (&frame != originFrame)
            frame.ClearFocusWindowFlag();
    });
}

void CAppServices::SendSymbolToFocusWindows(CDataSocket* originConn, CBaseFrame* originFrame, const CString& symbol)
{
    const int token = originConn != nullptr ? CGlobal::FrameIdOf(originConn) : CGlobal::FrameIdOf(originFrame);
    CStringA text;
    text.Format("%ld, %s", static_cast<long>(token), CStringA(symbol).GetString());
    SendCodeToClients(45, text, originConn);
    ForEachFrame([&](CBaseFrame& frame) {
        if (&frame != originFrame)
            frame.OnSymbolPicked(originConn, originFrame, symbol);
    });
}

void CAppServices::BroadcastLinkSymbol(const CString& symbol, const CString& text, int group,
                                       CDataSocket* originConn, CBaseFrame* originFrame, TCHAR c, void* p, WORD v)
{
    // The link target may close inside a frame's call: kept by token.
    const int targetToken = CGlobal::FrameIdOf(m_global.LinkTarget);
    if (group > 0) {
        CGeneralMsg msg;
        msg.Action = 21;
        msg.Value.Format("%s, %s,%d", CStringA(symbol).GetString(), CStringA(text).GetString(), group);
        const int originKind = originConn != nullptr ? originConn->ProcessType
                               : originFrame != nullptr ? originFrame->WindowKind
                                                        : 0;
        const bool simLinking = !m_global.Settings.DisableSimLinking;
        if (simLinking)
            m_global.BroadcastToClients(&msg, originConn);
        else
            m_global.SendToClientsExceptKind(&msg, originKind);
        const bool skipOrderEntry = !simLinking && IsOrderEntryKind(originKind);
        ForEachFrame([&](CBaseFrame& frame) {
            if (&frame == originFrame || (skipOrderEntry && IsOrderEntryKind(frame.WindowKind)))
                return;
            frame.LinkSymbol(symbol, text, group, c, p, v);
        });
    }
    CBaseFrame* target = m_global.FindFrameById(targetToken);
    if (target != nullptr && target == m_global.LinkTarget && target != originFrame)
        target->LinkSymbol(symbol, text, -1, c, p, v);
}

void CAppServices::ClearLinkTargets(CBaseFrame* target)
{
    ForEachFrame([&](CBaseFrame& frame) {
        if (&frame != target)
            frame.ClearLinkTargetFlag();
    });
}

void CAppServices::SendGeneralCode50(int group, CDataSocket* originConn, CBaseFrame* originFrame)
{
    if (group <= 0)
        return;
    CDataSocket* firstClient = nullptr;
    int firstFrame = 0;
    bool passed = false;
    auto chooseClient = [&](CDataSocket* client) { m_global.SendGeneralMsg(50, client); };
    for (CDataSocket* client : LiveClients(m_global)) {
        if (!IsOrderEntryKind(client->ProcessType) || LinkGroupOf(client) != group)
            continue;
        if (passed)
            return chooseClient(client);
        if (firstClient == nullptr)
            firstClient = client;
        if (client == originConn)
            passed = true;
    }
    for (int token : FrameTokens()) {
        CBaseFrame* frame = m_global.FindFrameById(token);
        if (frame == nullptr || !IsOrderEntryKind(frame->WindowKind) || frame->LinkGroup != group)
            continue;
        if (passed)
            return frame->ActivateWithHighlight();
        if (firstClient == nullptr && firstFrame == 0)
            firstFrame = token;
        if (frame == originFrame)
            passed = true;
    }
    if (!passed)
        return;
    if (firstClient != nullptr)
        chooseClient(firstClient);
    else if (CBaseFrame* frame = m_global.FindFrameById(firstFrame))
        frame->ActivateWithHighlight();
}

// ------------------------------------------------------------ satellites' codes

bool CAppServices::HandleClientGeneral(const CGeneralMsg& msg, CDataSocket* origin)
{
    const CString value(msg.Value);
    const int number = atoi(msg.Value.GetString());
    switch (msg.Action) {
    case 9: BroadcastGeneralEvent9(); return true;
    case 10: BroadcastGeneralEvent10(); return true;
    case 11: MinimizeAllWindows(nullptr); return true;
    case 12: RestoreAllWindows(nullptr); return true;
    case 13: BroadcastGeneralEvent13(); return true;
    case 14: ActivateFirstLevelOne(); return true;
    case 21: {
        char symbol[256] = {};
        char text[256] = {};
        int group = 0;
        if (sscanf(msg.Value.GetString(), "%255[^,],%255[^,],%d", symbol, text, &group) == 3)
            BroadcastLinkSymbol(CString(symbol), CString(text), group, origin, nullptr);
        return true;
    }
    case 29: FocusNextWindow(origin, nullptr, 0, false); return true;
    case 30: FocusPrevWindow(origin, nullptr); return true;
    case 37: ActivateFirstPositionSummary(); return true;
    case 45: SendSymbolToFocusWindows(origin, nullptr, value); return true;
    case 46: SendGeneralCode46(origin, nullptr); return true;
    case 50: SendGeneralCode50(number, origin, nullptr); return true;
    case 59: case 60: case 61: case 62: case 63: m_global.HandleClientCancelBySide(msg, origin); return true;
    case 73: m_global.HandleClientCancelAll(msg, origin); return true;
    case 51: SendActivateCode(number); return true;
    case 70: FocusNextWindow(origin, nullptr, origin != nullptr ? origin->ProcessType : 0, false); return true;
    case 72: FocusNextWindow(origin, nullptr, 0, true); return true;
    case 74:
        if (auto* data = dynamic_cast<CSocketData*>(origin != nullptr ? origin->GetUserData() : nullptr))
            data->TabStop = number == 1 && !msg.Value.IsEmpty();
        return true;
    case 28: m_global.OnLayoutSaveAnswer(origin); return true;
    case 75: m_global.CancelAllSwipeOrders(origin, nullptr, true); return true;
    case 90015: RebuildAllCaptions(); return true;
    default: return false;
    }
}

// ------------------------------------------------------------ the global object's part

void CGlobal::SendToClientsExceptKind(CGeneralMsg* msg, int originKind)
{
    if (msg == nullptr)
        return;
    CStringA text;
    if (!msg->QelEncode(text))
        return;
    const bool orderEntry = IsOrderEntryWindowKind(originKind);
    for (CDataSocket* client : LiveClients(*this)) {
        const int kind = client->ProcessType;
        if (orderEntry ? IsOrderEntryWindowKind(kind) : kind == originKind)
            continue;
        client->Send(text.GetString(), text.GetLength(), false);
    }
}

void CGlobal::RestackWindows(CBaseFrame* requester)
{
    BringAllWindowsToTop(requester);
}

void CGlobal::BringAllWindowsToTop(CBaseFrame* last)
{
    constexpr UINT flags = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
    if (HWND main = MainWindow(); main != nullptr && (last == nullptr || main != last->GetSafeHwnd()))
        ::SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, flags);
    Services.ForEachFrame([&](CBaseFrame& frame) {
        if (&frame != last && frame.GetSafeHwnd() != nullptr)
            frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, flags);
    });
    if (last != nullptr && last->GetSafeHwnd() != nullptr
        && (IsFrameOpen(last) || last->GetSafeHwnd() == MainWindow()))
        last->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, flags);
}

bool CGlobal::IsClientThreadId(int id) const
{
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        const CDataSocket* client = ClientSockets.GetNext(pos);
        if (client != nullptr && client->State == LinkStates::Ok && static_cast<int>(client->ThreadId) == id)
            return true;
    }
    return false;
}
