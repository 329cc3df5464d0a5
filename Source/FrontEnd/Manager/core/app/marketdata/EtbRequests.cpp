/*
 * Sends an order window's easy-to-borrow question to the connect server and turns the
 * comma-separated reply text into two flags. The window id travels in the message, and the parser
 * is given the account and symbol again, so a reply about another symbol sets neither flag.
 */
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

CEtbAnswer ParseEtbReply(const CString& text, const CString& account, const CString& symbol)
{
    CString tokens[4];
    int start = 0;
    for (CString& token : tokens) {
        // After the last field start stands one past the length, which ends the loop. "A,B," still
        // gives an empty third token, and fields that are absent stay empty and match no "Y".
        if (start > text.GetLength())
            break;
        const int comma = text.Find(L',', start);
        token = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        start = comma < 0 ? text.GetLength() + 1 : comma + 1;
    }
    CEtbAnswer answer;
    answer.EasyToBorrow = tokens[0] == account && tokens[1] == symbol && tokens[2] == L"Y";
    answer.TickPilot = tokens[1] == symbol && tokens[3] == L"Y";
    return answer;
}
