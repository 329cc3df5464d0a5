// CMsgHandler: the dispatcher of received messages. HandleMsg takes what the
// directory or connect server connection and the local clients send;
// HandleQuoteMsg what the quote server workers bring through the inbound
// queue. Both borrow the message: the caller deletes it afterwards.
//
// It handles the messages of the login and the hub: the login replies
// (server list, logged in, rejects, password change), logouts, redirects,
// identify and register messages and pings; anything else that names a
// destination goes to that client or frame, and anything with an object key
// to those registered for it.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <memory>

class CBaseMsg;
class CDataSocket;
class CGlobal;
class CIdentifyMsg;
class CLoginMsg;
class CQuoteRqstMsg;
class CRegisterMsg;
class CSocketThread;

class CMsgHandler {
public:
    explicit CMsgHandler(CGlobal& global);
    CMsgHandler(const CMsgHandler&) = delete;
    CMsgHandler& operator=(const CMsgHandler&) = delete;
    virtual ~CMsgHandler();

    void HandleMsg(CBaseMsg* msg, CDataSocket* socket);
    void HandleQuoteMsg(CBaseMsg* msg, CSocketThread* worker);

    // A client's quote request, handled as if that client had sent it.
    void HandleClientQuoteRqst(CQuoteRqstMsg* request, CDataSocket* origin);

    // The last server list of a directory's reply (its password field is
    // never kept).
    std::unique_ptr<CLoginMsg> ServerListReply;
    // The connections dialog is offered with the first server list only.
    bool FirstServerList = true;

private:
    void HandleServerMsg(CBaseMsg* msg, CDataSocket* socket);
    void HandleClientMsg(CBaseMsg* msg, CDataSocket* socket);
    void HandleLogin(CLoginMsg* reply, CDataSocket* socket);
    void HandleServerList(CLoginMsg* reply, CDataSocket* socket);
    void HandleLoggedIn(CLoginMsg* reply, CDataSocket* socket);
    void HandleClientIdentify(CIdentifyMsg* identify, CDataSocket* socket);
    void HandleClientRegister(CRegisterMsg* request, CDataSocket* socket);
    // Ends the server connection after a frame that does not decode.
    void DecodeFailed(CBaseMsg* msg, CDataSocket* socket);
    void PassOn(CBaseMsg* msg);

    CGlobal& m_global;
};
