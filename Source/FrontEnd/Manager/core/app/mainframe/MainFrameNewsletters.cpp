// The main frame's part of the newsletters: "Newsletters..." runs the
// dialog a window family installs, the dialogs' requests go to the connect
// server routed back to this frame, and a rename's delete of the old name
// waits for the server's update that adds the new one, so that a refused
// add loses nothing; a refused add drops its waiting delete, so that a later
// add of the same name by anyone deletes nothing.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/VopMsgs.h"

std::function<void(CMainFrame& frame)>& CMainFrame::NewslettersRunner()
{
    static std::function<void(CMainFrame&)> runner;
    return runner;
}

bool CMainFrame::SendNewsletterRequest(CVopNewsMaintRqstMsg& request)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || global->ServerSocket == nullptr || !global->LoggedIn)
        return false;
    global->ServerSocket->SetSourceInfo(&request);
    request.SourceThreadId = GetFrameId();
    return global->SendToServer(&request);
}

void CMainFrame::OnNewsletterUpdate(const CVopNewsMaintRqstMsg& update)
{
    if (update.Action != 'A')
        return;
    const auto pending = PendingNewsDeletes.find(update.NewsName);
    if (pending == PendingNewsDeletes.end())
        return;
    CVopNewsMaintRqstMsg remove;
    remove.Action = 'D';
    remove.NewsName = pending->second;
    PendingNewsDeletes.erase(pending);
    SendNewsletterRequest(remove);
}

void CMainFrame::OnNewsletterReply(const CVopNewsMaintRplyMsg& reply)
{
    if (reply.Action == 'A' && reply.Result != 0)
        PendingNewsDeletes.erase(reply.NewsName);
}
