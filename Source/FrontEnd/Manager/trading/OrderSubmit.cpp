// The submit routine of the order windows, over the pre-trade check.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/OrderCheck.h"
#include "FrontEnd/Messages/OrderMsgs.h"

CString CAppServices::CheckOrderBeforeSend(COrderMsg* order, CBaseFrame* window, const CQuoteInfo* quote, bool send)
{
    CString result;
    if (order == nullptr)
        return result;
    CheckPlacedOrder(m_global, result, *order, nullptr, window, send, false, quote);
    return result;
}
