// Helpers shared by the server sessions, the local hub and the dispatcher.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <memory>

class CBaseMsg;
class CDataSocket;

// The string-table ids of the session texts.
enum SessionStringIds : UINT {
    IDS_ERROR_CAPTION = 2923,
    IDS_UNABLE_TO_OPEN = 2935,
    IDS_CANNOT_OPEN_LISTEN = 3332,
    IDS_CANNOT_LISTEN = 3333,
    IDS_ACCEPT_ERROR = 3346,
    IDS_LOGIN_CAPTION_FORMAT = 3657,
    IDS_TRADER_NEEDED = 3658,
    IDS_LOGIN_CAPTION = 3659,
    IDS_PASSWORD_NEEDED = 3660,
    IDS_DECODE_ERROR = 6633,
    IDS_LOGGING_IN = 6639,
    IDS_STARTING_LOGIN = 6640,
    IDS_LOGGED_OUT_FOR_RECONNECT = 6650,
    IDS_CONNECTION_TIMED_OUT = 6665,
    IDS_UNABLE_TO_CONNECT_SCSD = 6682,
};

// Main frame timers of the sessions.
enum SessionTimers : UINT_PTR {
    LoginTimer = 1,
    QuoteServerTimer = 2,
    PingTimer = 8,
    HubTimer = 14,   // 9 and 10 are the account view's
    PositionRequestTimer = 12,
};
constexpr UINT LoginTimerMs = 6000;
constexpr UINT QuoteServerTimerMs = 6000;
constexpr UINT PingTimerMs = 20000;
constexpr UINT HubTimerMs = 1000;
// A connect server silent this long is warned about, and then dropped.
constexpr int SilenceWarningSeconds = 40;
constexpr int SilenceLogoutSeconds = 240;

// The process type of Manager.
int ManagerProcessType();
// "%d.%d.%d.%d" read at once; with `resolve` a name is looked up (IPv4,
// first address). The first octet is the most significant; 0 when nothing
// works.
DWORD ResolveHostToIp(const wchar_t* host, bool resolve);

// "%[^:]:%d": a host that is not empty, a colon and a number; false (and
// nothing changed) unless both parts are there.
bool ParseHostPort(const CString& text, CString& host, int& port);

// The command line with the value of every "Password:" argument shown as
// "***", for the log.
CString MaskPasswordArguments(LPCTSTR commandLine);

// Reads the connected peer's address and port into the socket's record.
void RecordPeerName(CDataSocket* socket);
// Sets both socket buffers to `size` bytes.
void SetSocketBuffers(CDataSocket* socket, int size);

// Removes the first element equal to `value`; true when there was one.
template <class List, class T> bool RemoveFromList(List& list, T value)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        POSITION at = pos;
        if (list.GetNext(pos) == value) {
            list.RemoveAt(at);
            return true;
        }
    }
    return false;
}
template <class List, class T> bool ListHolds(const List& list, T value)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (list.GetNext(pos) == value)
            return true;
    }
    return false;
}

// A received message decoded as its class; null when the frame does not
// decode. The received message gives up its frame.
template <class Msg> std::unique_ptr<Msg> DecodeAs(CBaseMsg* received)
{
    auto msg = std::make_unique<Msg>(received);
    if (!msg->QelDecode())
        return nullptr;
    return msg;
}

