// Every few minutes the route to each server this program is connected to
// is traced on a worker thread, and the hops go to that server as a general
// message 90017.
#include "FrontEnd/Manager/core/app/station/RouteTrace.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/WindowMessage.h"

namespace {

// The general message code of a route trace result.
constexpr int RouteTraceCode = 90017;

void TraceTargets(CRouteTraceState& state)
{
    for (const CString& target : state.Targets) {
        if (state.Stop.load())
            return;
        const CString result(TraceRoute(*state.Probe, CStringA(target), &state.Stop));
        if (state.Stop.load())
            return;
        std::lock_guard<std::mutex> lock(state.Lock);
        state.Results[target] = result;
    }
    if (state.NotifyWindow)
        qel::PostWindowMessage(state.NotifyWindow, WM_ROUTE_TRACE_DONE, 0, 0);
}

void RouteTraceThreadProc(CRouteTraceState* state)
{
    TraceTargets(*state);
    state->Running = false;
}

CString ServerAddressOf(const CSocketThread& worker) { return worker.PeerHost; }

} // namespace

bool CGlobal::IsRouteTraceRunning() const
{
    return RouteTrace && RouteTrace->Running.load();
}

void CGlobal::StartRouteTrace()
{
    if (IsRouteTraceRunning())
        return;
    StopRouteTrace();
    if (!RouteTrace)
        RouteTrace = std::make_unique<CRouteTraceState>();
    CRouteTraceState& state = *RouteTrace;
    {
        std::lock_guard<std::mutex> lock(state.Lock);
        state.Results.clear();
        if (ServerSocket)
            state.Results[CString(ServerSocket->PeerAddress)];
        for (POSITION pos = SocketThreads.GetHeadPosition(); pos;) {
            const CSocketThread* worker = SocketThreads.GetNext(pos);
            if (worker)
                state.Results[ServerAddressOf(*worker)];
        }
        state.Targets.clear();
        for (const auto& entry : state.Results)
            state.Targets.push_back(entry.first);
    }
    state.Stop = false;
    state.Probe = RouteProbe ? RouteProbe : std::make_shared<CSocketRouteProbe>();
    state.NotifyWindow = MainWnd;
    state.Running = true;
    TraceThread = std::thread(RouteTraceThreadProc, &state);
}

void CGlobal::StopRouteTrace()
{
    if (!TraceThread.joinable())
        return;
    if (RouteTrace)
        RouteTrace->Stop = true;
    TraceThread.join();
}

void CGlobal::FindServerSocketByAddress(const CString& address, CDataSocket*& server, CSocketThread*& worker) const
{
    server = nullptr;
    worker = nullptr;
    if (ServerSocket && CString(ServerSocket->PeerAddress) == address) {
        server = ServerSocket;
        return;
    }
    for (POSITION pos = SocketThreads.GetHeadPosition(); pos;) {
        CSocketThread* thread = SocketThreads.GetNext(pos);
        if (thread && ServerAddressOf(*thread) == address) {
            worker = thread;
            return;
        }
    }
}

void CGlobal::SendRouteTraceResults()
{
    if (!RouteTrace)
        return;
    std::map<CString, CString> results;
    {
        std::lock_guard<std::mutex> lock(RouteTrace->Lock);
        results = RouteTrace->Results;
    }
    for (const auto& [address, text] : results) {
        CDataSocket* server = nullptr;
        CSocketThread* worker = nullptr;
        FindServerSocketByAddress(address, server, worker);
        if (!server && !worker)
            continue;
        CGeneralMsg msg;
        msg.Action = RouteTraceCode;
        msg.Value = CStringA(text);
        if (server)
            SendToServer(&msg);
        else
            worker->SendMsg(&msg);
    }
}
