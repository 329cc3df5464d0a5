// The submit routine of the order windows, over the checked send.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/OrderMsgs.h"

CString CAppServices::CheckOrderBeforeSend(COrderMsg* order, CBaseFrame* window, const CQuoteInfo*, bool)
{
    CString reply;
    if (order == nullptr || !m_global.SendOrder(reply, order, nullptr, window, true))
        return CString();
    return reply.IsEmpty() ? CString(order->TempId) : reply;
}
