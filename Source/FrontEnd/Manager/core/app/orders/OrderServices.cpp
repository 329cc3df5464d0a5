// The order commands every window offers through the services.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr UINT CancelAllQuestion = 2938;
constexpr UINT CancelAllCaption = 2939;
} // namespace

void CAppServices::CancelAllOpenOrders(CBaseFrame* window)
{
    // The asking window owns the confirmation.
    m_global.ConfirmOwner = window != nullptr ? window->GetSafeHwnd() : nullptr;
    // With MultiCxlConfirm off, the first test succeeds and the orders are cancelled without a
    // question. When it is asked, No is the default button, so a stray Enter cancels nothing.
    if (!m_global.Settings.MultiCxlConfirm
        || ShowAppMessageBox(CWnd::FromHandle(m_global.ConfirmOwner), LoadResString(CancelAllQuestion),
                             LoadResString(CancelAllCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               == IDYES)
        m_global.Cache.CancelAllOrders();
    // The handle is asked for again because the window can lose it while the question is up.
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->BringToFrontFlash();
}

CString CAppServices::CheckOrderBeforeSend(COrderMsg* order, CBaseFrame* window, const CQuoteInfo* quote, bool send)
{
    // Without an order or an installed step nothing is checked, and the result is an empty text.
    if (order == nullptr || !m_global.CheckOrderBeforeSendStep)
        return CString();
    return m_global.CheckOrderBeforeSendStep(*order, window, quote, send);
}

CString CGlobal::SendOrder(COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window, bool send)
{
    // The sending itself is done by the installed step; until one is set, nothing is sent and the
    // text is empty.
    return SendOrderStep ? SendOrderStep(state, order, socket, window, send) : CString();
}
