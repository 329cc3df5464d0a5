// Helpers of the main frame that other parts of the program call: the
// satellite socket of an id, a socket taken off a list, the message pump of
// long operations, the frame loading that names the main window, and the
// book snapshots the main window takes.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

CDataSocket* CMainFrame::FindClientSocketById(const CGlobal& global, int id)
{
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = global.ClientSockets.GetNext(pos);
        if (client != nullptr && CGlobal::FrameIdOf(client) == id)
            return client;
    }
    return nullptr;
}

bool CMainFrame::RemoveClientSocket(CDataSocket* socket, CList<CDataSocket*, CDataSocket*>& list)
{
    POSITION pos = list.Find(socket);
    if (pos == nullptr)
        return false;
    list.RemoveAt(pos);
    return true;
}

void CMainFrame::PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_global.MainFrame = this;
    if (!CBaseFrame::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_global.MainWnd = GetSafeHwnd();
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == nullptr)
        app->m_pMainWnd = this;
    return TRUE;
}

void CMainFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || msg->MsgType != MsgTypes::BookSnapUpdateMsg)
        return;
    const auto* snapshot = static_cast<const CBookRplyMsg*>(msg);
    m_global.Cache.StoreBookSnapshot(*snapshot);
    m_global.Cache.ContinueSwipesForSymbol(CBaseCache::MakeSymbolKey(CString(snapshot->Sym), snapshot->Instrument));
}
