// Delivery to the local clients (satellite programs on the hub) and to the
// trading frames: replies by destination id, pushed messages by
// registration, broadcasts and the short general messages.
//
// Messages that arrived from a server are passed on as the bytes received,
// so that nothing is encoded again on the hub's hot path; messages Manager
// builds itself are encoded once per client.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/AsyncSocket.h"

#include <cstdint>

namespace {
constexpr int DdeServerKind = 119;

bool IsLiveClient(const CDataSocket* socket)
{
    return socket != nullptr && socket->State == LinkStates::Ok;
}

// The bytes of a received frame: the whole frame as it came (text frames:
// the header and the body; binary frames: their own short header too); up
// to the first zero byte when the length says nothing.
int RawLength(const CBaseMsg* msg)
{
    if (msg->RawMsg.IsEmpty())
        return 0;
    if (msg->RawMsg.Length() > 0)
        return msg->RawMsg.Length();
    return static_cast<int>(strnlen(msg->RawMsg.Data(), static_cast<std::size_t>(CBaseMsg::HeaderLen)));
}

// Whether the message is one this program received: it holds its frame,
// also when the factory has decoded it into its class. Such a message goes
// on as those bytes, so that nothing is encoded again on the hub's path (and
// a bare frame, which has no class to encode its body, loses nothing).
bool IsReceived(CBaseMsg* msg)
{
    return !msg->RawMsg.IsEmpty();
}

// A received message goes on as the bytes received.
bool SendToClient(CDataSocket* socket, CBaseMsg* msg)
{
    if (IsReceived(msg)) {
        const int length = RawLength(msg);
        return length > 0 && socket->State != LinkStates::Bad && socket->Send(msg->RawMsg.Data(), length, false)
               && socket->State != LinkStates::Bad;
    }
    return socket->Send(msg, false);
}
} // namespace

int CGlobal::FrameIdOf(const CBaseFrame* frame)
{
    return frame != nullptr ? frame->GetFrameId() : 0;
}

int CGlobal::FrameIdOf(const CDataSocket* client)
{
    return client != nullptr ? client->WindowToken : 0;
}

int CGlobal::FrameIdOf(const CMainFrame* frame)
{
    return frame != nullptr ? frame->WindowToken : 0;
}

void* CGlobal::RouteToClient(CBaseMsg* msg)
{
    if (msg == nullptr)
        return nullptr;
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        // Only a client that has proved itself has a thread id to match.
        if (client == nullptr || client->State == LinkStates::Connected
            || static_cast<int>(client->ThreadId) != msg->DestThreadId)
            continue;
        if (client->State != LinkStates::Bad && SendToClient(client, msg))
            return client;
        DropClient(client);
        return nullptr;
    }
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && FrameIdOf(frame) == msg->DestThreadId) {
            frame->OnReplyMsg(msg);
            return frame;
        }
    }
    if (MainFrame != nullptr && FrameIdOf(MainFrame) == msg->DestThreadId)
        return MainFrame;
    return nullptr;
}

void CGlobal::ForwardToRegistered(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || msg->Object.IsEmpty())
        return;
    // Both tables look keys up as C strings: the key ends at its first zero,
    // where the one pass that hashes it for both tables stops.
    const qel::net::CHashedKey key =
        qel::net::CHashedKey::Of(msg->Object.GetString(), static_cast<std::size_t>(msg->Object.GetLength()));
    const auto last = static_cast<unsigned char>(key.Text.empty() ? 0 : key.Text.back());
    // Whether the clients' or the windows' table may hold the object: not
    // when it has no key ending in its last character, and then it is not
    // asked. Other characters widen by the code page: the tables ask
    // themselves.
    const bool byKind = last < 0x80;
    if (OldRegistration && (!byKind || OldRegistration->HoldsKind(static_cast<char>(last)))) {
        if (IsReceived(msg))
            OldRegistration->ForwardData(msg->RawMsg.Data(), RawLength(msg), key,
                                         static_cast<MsgTypes>(msg->MsgType), false);
        else
            OldRegistration->Forward(msg, key); // under its own object
    }
    if (RegTable && (!byKind || RegTable->HoldsKind(static_cast<wchar_t>(last)))) {
        // An ASCII key is looked up in the wide table as it is; others widen
        // by the code page.
        if (key.Ascii)
            RegTable->Dispatch(msg, key, record);
        else
            RegTable->Dispatch(msg, qel::cache::CWideKey(msg->Object), record);
    }
}

void CGlobal::ForwardToRegisteredTyped(CBaseMsg* msg, LPARAM record)
{
    // A message built from another (a quote of a Quote2Msg) holds no frame
    // of its own, so the raw path never sends the other type's bytes.
    ForwardToRegistered(msg, record);
}

void CGlobal::BroadcastToClients(CBaseMsg* msg, CDataSocket* except)
{
    if (msg == nullptr)
        return;
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        if (client == except || !IsLiveClient(client))
            continue;
        CStringA text;
        text.GetBuffer(1024);
        text.Empty();
        if (!msg->QelEncode(text))
            continue;
        const bool logout = msg->MsgType == MsgTypes::LogoutMsg;
        int noDelay = 0;
        int size = sizeof noDelay;
        if (logout) {
            client->GetSockOpt(TCP_NODELAY, &noDelay, &size, IPPROTO_TCP);
            int on = 1;
            client->SetSockOpt(TCP_NODELAY, &on, sizeof on, IPPROTO_TCP);
        }
        client->Send(text.GetString(), text.GetLength(), false);
        if (logout && client->State != LinkStates::Bad)
            client->SetSockOpt(TCP_NODELAY, &noDelay, sizeof noDelay, IPPROTO_TCP);
    }
}

void CGlobal::BroadcastRawToClients(CBaseMsg* msg, int exceptId, LPARAM record)
{
    if (msg == nullptr)
        return;
    const int length = RawLength(msg);
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        if (!IsLiveClient(client) || (exceptId != 0 && FrameIdOf(client) == exceptId) || length <= 0)
            continue;
        client->Send(msg->RawMsg.Data(), length, false);
    }
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && (exceptId == 0 || FrameIdOf(frame) != exceptId))
            frame->OnUpdateMsg(msg, record);
    }
}

void CGlobal::SendToClientsOfType(CBaseMsg* msg, int kind, LPARAM record)
{
    if (msg == nullptr)
        return;
    const int length = RawLength(msg);
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        // A client that has not proved itself has stated no kind.
        if (!IsLiveClient(client) || client->ProcessType != kind || length <= 0)
            continue;
        client->Send(msg->RawMsg.Data(), length, false);
    }
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && frame->WindowKind == kind)
            frame->OnUpdateMsg(msg, record);
    }
}

void CGlobal::SendGeneralMsg(int code, CDataSocket* socket)
{
    CGeneralMsg msg;
    msg.Action = code;
    CStringA text;
    if (!msg.QelEncode(text))
        return;
    if (socket != nullptr) {
        socket->Send(text.GetString(), text.GetLength(), false);
        return;
    }
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        if (IsLiveClient(client))
            client->Send(text.GetString(), text.GetLength(), false);
    }
}

void CGlobal::CloseDdeServer()
{
    SendGeneralToClients(DdeServerKind, 1, CStringA());
}

CBaseFrame* CGlobal::FindFrameById(int id) const
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && FrameIdOf(frame) == id)
            return frame;
    }
    return nullptr;
}

bool CGlobal::IsFrameOpen(const CBaseFrame* frame) const
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        if (Frames.GetNext(pos) == frame)
            return true;
    }
    return false;
}

bool CGlobal::IsClientSocket(int id) const
{
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        const CDataSocket* client = ClientSockets.GetNext(pos);
        if (client != nullptr && FrameIdOf(client) == id)
            return true;
    }
    return false;
}
