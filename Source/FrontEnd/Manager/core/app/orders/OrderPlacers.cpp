// The client or window that placed an order, found again by the id its
// routing carries, and the copy of an order that the kept orders use.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/OrderMsgs.h"

CDataSocket* CGlobal::FindClientSocketById(int id) const
{
    if (id == 0)
        return nullptr;
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = ClientSockets.GetNext(pos);
        // Only a client that has proved itself holds a thread id.
        if (client != nullptr && client->State == LinkStates::Ok && static_cast<int>(client->ThreadId) == id)
            return client;
    }
    return nullptr;
}

CWnd* CGlobal::FindOrderWindowById(int id) const
{
    if (id == 0)
        return nullptr;
    if (CBaseFrame* frame = FindFrameById(id))
        return frame;
    if (MainFrame != nullptr && FrameIdOf(MainFrame) == id)
        return MainFrame;
    return nullptr;
}

int CGlobal::OrderWindowId(const CWnd* window) const
{
    if (window == nullptr)
        return 0;
    if (MainFrame != nullptr && window == MainFrame)
        return FrameIdOf(MainFrame);
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        const CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && frame == window)
            return FrameIdOf(frame);
    }
    return 0;
}

void CGlobal::CopyOrderFields(COrderMsg& to, const COrderMsg& from)
{
    // FillOrderMsg moves the received frame; the source keeps its own.
    auto& source = const_cast<COrderMsg&>(from);
    CRawFrame frame = source.RawMsg;
    FillOrderMsg(&to, &source);
    source.RawMsg = std::move(frame);
    to.RawMsg = CRawFrame();
}
