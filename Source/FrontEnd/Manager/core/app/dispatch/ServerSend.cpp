// The send path to the servers: the connect server connection for orders,
// account, station and administration traffic, and the quote connections
// (or the quote bridge) for market data. Both rewrite a message into the
// servers' forms before it is encoded, and leave it with the caller.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/WindowMessage.h"

#include <algorithm>
#include <initializer_list>

namespace {
// Sends a message on the connect server connection. A connection that the
// server has closed may fail on a send before its close is read; the dead
// socket reports nothing more, so the send reports the close itself and the
// session ends as on any lost link.
bool SendOnServerLink(CDataSocket& socket, CBaseMsg& msg)
{
    const bool wasLive = socket.State != LinkStates::Bad;
    const bool sent = socket.Send(&msg, false);
    if (wasLive && socket.State == LinkStates::Bad)
        qel::PostWindowMessage(socket.OwnerWnd, WM_SOCKET_CLOSE, reinterpret_cast<WPARAM>(&socket), 0);
    return sent;
}

// A quote request always asks for this.
constexpr int QuoteRqstSpecialInst = 0x100;

// An international equity goes to the quote bridge when the station's word
// has the row's bit and the object text holds one of its suffixes anywhere
// (not only at its end). Rows are tried in order.
struct BridgeRegion {
    std::initializer_list<LPCTSTR> suffixes;
    unsigned CStationCfg::*word;
    unsigned bit;
};

const BridgeRegion BridgeRegions[] = {
    {{_T(".AX")}, &CStationCfg::Features4, 0x400},
    {{_T(".NO")}, &CStationCfg::Features4, 0x20},
    {{_T(".GR")}, &CStationCfg::Features4, 0x40},
    {{_T(".HK")}, &CStationCfg::Features4, 0x2000},
    {{_T(".IE")}, &CStationCfg::Features4, 0x80},
    {{_T(".IM")}, &CStationCfg::Features4, 0x100},
    {{_T(".JP")}, &CStationCfg::Features3, 0x40000000},
    {{_T(".LN")}, &CStationCfg::Features4, 0x1},
    {{_T(".MC")}, &CStationCfg::Features4, 0x2000000},
    {{_T(".NK")}, &CStationCfg::Features4, 0x8000000},
    {{_T(".OM")}, &CStationCfg::Features4, 0x800},
    {{_T(".PL")}, &CStationCfg::Features4, 0x1000},
    {{_T(".SH")}, &CStationCfg::Features4, 0x400000},
    {{_T(".SM")}, &CStationCfg::Features4, 0x4000},
    {{_T(".SW")}, &CStationCfg::Features4, 0x8000},
    {{_T(".SZ")}, &CStationCfg::Features4, 0x800000},
    {{_T(".VI")}, &CStationCfg::Features4, 0x8},
    {{_T(".BB"), _T(".NA"), _T(".FP"), _T(".LI")}, &CStationCfg::Features4, 0x10},
};

bool IsBridged(const CStationCfg& station, const CString& object)
{
    for (const BridgeRegion& region : BridgeRegions) {
        if ((station.*region.word & region.bit) == 0)
            continue;
        for (LPCTSTR suffix : region.suffixes) {
            if (object.Find(suffix) >= 0)
                return true;
        }
    }
    return false;
}

} // namespace

void CGlobal::SendOnWorker(CSocketThread* worker, CBaseMsg* msg, int requesterId)
{
    worker->SetSourceInfo(msg);
    msg->SourceThreadId = requesterId;
    if (QuoteSendHook)
        QuoteSendHook(worker, *msg);
    worker->SendMsg(msg);
}

bool CGlobal::SendToServer(CBaseMsg* msg)
{
    if (msg == nullptr)
        return false;
    const bool always = msg->MsgType == MsgTypes::LoginMsg || msg->MsgType == MsgTypes::LogoutMsg;
    if (ServerSocket == nullptr || (!LoggedIn && !always)) {
        CString line;
        line.Format(_T("Not sent to CS (%hs): %s"), MsgTypeToString(msg->MsgType),
                    ServerSocket == nullptr ? _T("no connection") : _T("not logged in"));
        WriteActivityLog(line);
        return false;
    }
    PrepareOutgoingMsg(msg);
    return SendOnServerLink(*ServerSocket, *msg);
}

void CGlobal::SendWindowOpenedNotice(int windowKind)
{
    if (ServerSocket == nullptr)
        return;
    // Sent as it is, logged in or not, and not rewritten.
    CGeneralMsg notice;
    notice.Action = 80;
    notice.Value.Format("%d", windowKind);
    SendOnServerLink(*ServerSocket, notice);
}

bool CGlobal::SendToQuoteServer(CBaseMsg* msg, const CString& object, int requesterId, bool prepare)
{
    if (msg == nullptr)
        return false;
    if (prepare)
        PrepareOutgoingMsg(msg);
    if (msg->MsgType == MsgTypes::QuoteRqstMsg) {
        if (auto* request = dynamic_cast<CQuoteRqstMsg*>(msg))
            request->SpecialInst |= QuoteRqstSpecialInst;
    }
    if (BridgeThread != nullptr && msg->Instrument == 'E' && IsBridged(StationCfg, object)) {
        SendOnWorker(BridgeThread, msg, requesterId);
        return true;
    }
    const auto found = QuoteSockets.find(object);
    if (found == QuoteSockets.end())
        return false;
    for (CSocketThread* worker : found->second) {
        if (worker != nullptr)
            SendOnWorker(worker, msg, requesterId);
    }
    return true;
}

void CGlobal::NoteQuoteObjects(const CRegisterMsg& msg, CSocketThread* worker)
{
    for (const CStringA& object : msg.ObjectList) {
        std::vector<CSocketThread*>& workers = QuoteSockets[CString(object)];
        const auto found = std::find(workers.begin(), workers.end(), worker);
        if (msg.Registering && found == workers.end())
            workers.push_back(worker);
        else if (!msg.Registering && found != workers.end())
            workers.erase(found);
        // An object no connection serves any more leaves the map, so that a
        // request for it is not taken for sent.
        if (workers.empty())
            QuoteSockets.erase(CString(object));
    }
}

void CGlobal::ForgetQuoteWorker(const CSocketThread* worker)
{
    for (auto it = QuoteSockets.begin(); it != QuoteSockets.end();) {
        auto& workers = it->second;
        workers.erase(std::remove(workers.begin(), workers.end(), worker), workers.end());
        // A symbol no connection serves any more leaves the map.
        it = workers.empty() ? QuoteSockets.erase(it) : std::next(it);
    }
}

void CGlobal::OnDecodeError(CDataSocket* socket, CSocketThread* worker, const CBaseMsg* frame)
{
    CString text;
    text.Format(LoadResString(IDS_DECODE_ERROR).GetString(),
                CString(MsgTypeToString(frame != nullptr ? frame->MsgType : 0)).GetString());
    if (worker == nullptr && socket != nullptr && socket != ServerSocket && ListHolds(ClientSockets, socket)) {
        // A local client that sends what does not decode is closed; its
        // lines share the limit of the hub's refusals, so that clients
        // cannot flood the log.
        CString line;
        line.Format(_T("Local client message refused (%s:%d): %s"), CString(socket->PeerAddress).GetString(),
                    static_cast<int>(socket->PeerPort), text.GetString());
        LogHubRefusal(line);
        DropClient(socket);
        return;
    }
    WriteActivityLog(text);
    if (worker != nullptr) {
        LogoutFromQCS(worker, 4);
    } else if (socket != nullptr && socket == ServerSocket) {
        LogoutFromCS(8, -1, true, text);
    }
}
