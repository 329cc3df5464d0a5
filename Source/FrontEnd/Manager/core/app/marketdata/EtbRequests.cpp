#include "FrontEnd/Manager/core/app/marketdata/EtbRequests.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"

bool SendEtbInfoRequest(CGlobal& global, const CString& account, const CString& symbol, int windowId)
{
    CDataSocket* server = global.ServerSocket;
    if (server == nullptr)
        return false;
    CGeneralMsg request;
    request.MsgType = MsgTypes::EtbInfoRqstMsg;
    request.Object = qel::WideToAnsi(account);
    request.Value = qel::WideToAnsi(account) + "," + qel::WideToAnsi(symbol);
    server->SetSourceInfo(&request);
    request.SourceThreadId = windowId;
    global.SendToServer(&request);
    return true;
}
