// A session under test: the global object, a main window that receives the
// sockets' messages, a working folder of its own, and the activity log and
// progress lines as they are written.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/core/app/session/HubAuth.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class CSessionHarness {
public:
    CSessionHarness()
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        char pattern[] = "/tmp/qel-session-XXXXXX";
        const char* made = mkdtemp(pattern);
        Folder = made != nullptr ? made : "/tmp";
        m_previousFolder = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(Folder.c_str()));
        Global = std::make_unique<CGlobal>();
        Global->ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Global->ProgressHook = [this](const CString& line, bool success) {
            Progress.push_back((success ? "+ " : "  ") + std::string(CStringA(line).GetString()));
        };
        // Closing asks no question here: the sessions' tests close the
        // program without a person.
        Global->Settings.ExitConfirm = false;
        Frame = std::make_unique<CMainFrame>(*Global);
        Frame->CreateMainWindow(_T("Manager"));
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    ~CSessionHarness()
    {
        Global->ActivityLogHook = nullptr;
        Global->ProgressHook = nullptr;
        if (Frame->GetSafeHwnd() != nullptr)
            Frame->DestroyWindow();
        qel::gui::PumpPending();
        Frame.reset();
        Global.reset();
        qel::gui::PumpPending();
        qel::SetWorkingFolder(m_previousFolder);
        std::string command = "rm -rf '" + Folder + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }

    // Runs the window messages until `done` holds or the time is up. The
    // wait is long because a loaded machine (a full parallel test run) can
    // hold a round trip to the peers for seconds; a passing test never waits
    // for it.
    template <class Pred> bool PumpUntil(Pred done, DWORD timeoutMs = 20000)
    {
        return qel::gui::PumpUntil(done, timeoutMs) != FALSE;
    }

    int CountLog(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& line : Log)
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    // The index of the first line at or after `from` that starts with
    // `prefix`; -1 when none.
    int FindLog(const std::string& prefix, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(Log.size()); ++i) {
            if (Log[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0)
                return i;
        }
        return -1;
    }
    std::string LogText() const
    {
        std::string text;
        for (const std::string& line : Log)
            text += line + "\n";
        return text;
    }

    std::string Folder;
    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CMainFrame> Frame;
    std::vector<std::string> Log;
    std::vector<std::string> Progress;

private:
    CString m_previousFolder;
};

// The thread id a test's satellite names itself by: `n` above every thread
// id the system can give (they stay below 2^22), so that the hub never takes
// it for one of the test process's own threads, whose ids are whatever the
// system handed out (a run whose process id is 5000 owns thread id 5000).
constexpr int SatelliteThreadId(int n)
{
    return (1 << 22) + n;
}

// A satellite program's end of the hub connection.
class Satellite {
public:
    Satellite()
    {
        Socket.OnMsgCallback = [this](CDataSocket*, CBaseMsg* msg) { Received.emplace_back(msg); };
        Socket.OnCloseCallback = [this](CDataSocket*, const char*) { Closed = true; };
        Socket.OnErrorCallback = [this](CDataSocket*, const char*) { Closed = true; };
    }
    bool Connect(UINT port)
    {
        return Socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS) && Socket.SyncConnect("127.0.0.1", port)
               && Socket.AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    }
    int Count(int type) const
    {
        int count = 0;
        for (const auto& msg : Received)
            count += msg->MsgType == type ? 1 : 0;
        return count;
    }
    // The challenge of the hub's greeting.
    CStringA Challenge()
    {
        for (auto& msg : Received) {
            if (msg->MsgType != MsgTypes::IdentifyMsg)
                continue;
            CIdentifyMsg greeting(msg.get());
            if (greeting.QelDecode())
                return greeting.QuoteId;
        }
        return CStringA();
    }
    void Identify(int threadId, const CStringA& proof, int kind = 118)
    {
        CIdentifyMsg identify;
        identify.Pid = "DEMO1";
        identify.ProcessType = kind;
        identify.ThreadId = threadId;
        identify.QuoteId = proof;
        Socket.Send(&identify, false);
    }

    // A text frame of `type` around `body`, or only the header of it.
    void SendFrame(int type, const std::string& body, bool headerOnly = false)
    {
        char header[32];
        std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(body.size()), type);
        const std::string frame = headerOnly ? std::string(header) : header + body;
        Socket.Send(frame.data(), static_cast<int>(frame.size()), false);
    }

    CDataSocket Socket{HWND{}};
    std::vector<std::unique_ptr<CBaseMsg>> Received;
    bool Closed = false; // the hub ended the connection
};

// Waits until the hub counts `hubEnd`, its end of `satellite`'s connection,
// as a client and the satellite has the ready message, or until the hub has
// ended that connection (refused the identify): true for the first. A
// refused satellite thus fails at once, and no wait reads a dropped socket.
inline bool WaitForProof(CSessionHarness& h, Satellite& satellite, CDataSocket* hubEnd)
{
    const auto ended = [&] { return satellite.Closed || !CDataSocket::IsLive(hubEnd); };
    const auto proved = [&] {
        return !ended() && hubEnd->State == LinkStates::Ok && satellite.Count(MsgTypes::GeneralMsg) == 1;
    };
    return h.PumpUntil([&] { return ended() || proved(); }) && proved();
}

// Connects a satellite to the harness's hub, waits for the greeting and
// proves the run's secret; true once the hub counts it as a client.
inline bool JoinHub(CSessionHarness& h, Satellite& satellite, int threadId)
{
    const auto before = h.Global->ClientSockets.GetCount();
    if (!satellite.Connect(h.Global->ClientPort) || !h.PumpUntil([&] {
            return h.Global->ClientSockets.GetCount() == before + 1 && satellite.Count(MsgTypes::IdentifyMsg) == 1;
        }))
        return false;
    CDataSocket* hubEnd = h.Global->ClientSockets.GetTail();
    satellite.Identify(threadId, HubProof(h.Global->HubSecret, satellite.Challenge()));
    return WaitForProof(h, satellite, hubEnd);
}

// Whether the hub holds sixteen connections waiting for their proof (as
// many as may wait), each with part of its identify sent.
inline bool AllWaitingHaveBegun(CGlobal& global)
{
    int waiting = 0;
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;) {
        const CDataSocket* client = global.ClientSockets.GetNext(pos);
        if (client->State != LinkStates::Connected)
            continue;
        if (client->RecvLength() == 0)
            return false;
        ++waiting;
    }
    return waiting == 16;
}

// Starts the peers and points the session at them as their trader: the
// directory file, the test authority, the trader id and password. Empty on
// success, else what failed.
inline std::string ConnectToPeers(CSessionHarness& h, CQelPeers& peers)
{
    std::string error;
    if (!peers.Start(&error))
        return error.empty() ? "the peers did not start" : error;
    CDataSocket::SetCaFile(peers.CaFile().c_str());
    if (!peers.WriteDirectoryFile(h.Folder))
        return "no directory file";
    const CPeerStation station = peers.Station();
    h.Global->CmdLine.m_strPid = CString(station.Pid.c_str());
    h.Global->CmdLine.Password = CString(station.Password.c_str());
    return {};
}
