// A satellite program's request to cancel a symbol's orders by side group
// (general codes 59 to 63) or every open order (73). The main frame owns
// the question, since no window of another program can; the satellite is
// told to take the focus back (code 15) whatever the answer.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/Wnd.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr int ActivateCode = 15;
constexpr UINT QuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
} // namespace

CWnd* CGlobal::RaiseMainForQuestion()
{
    if (MainWindow() == nullptr)
        return nullptr;
    ReallySetForegroundWindow(MainWindow());
    return CWnd::FromHandle(MainWindow());
}

void CGlobal::HandleClientCancelBySide(const CGeneralMsg& msg, CDataSocket* socket)
{
    const char code = static_cast<char>(msg.Action);
    CString symbol, account;
    char instrument = 0;
    if (!CBaseCache::ParseCancelRequestText(CString(msg.Value), symbol, account, instrument))
        return;
    const CString label = code >= '<' && code <= '?' ? LoadResString(2976 + (code - '<')) : CString(_T(" "));
    CWnd* owner = RaiseMainForQuestion();
    bool cancel = true;
    if (Settings.MultiCxlConfirm) {
        CString question, title;
        question.Format(LoadResString(2936), label.GetString(), symbol.GetString());
        title.Format(LoadResString(2937), label.GetString());
        cancel = ShowAppMessageBox(owner, question, title, QuestionStyle) == IDYES;
    }
    if (cancel)
        Cache.CancelOrdersBySide(symbol, code, account, instrument, nullptr, nullptr, CString());
    SendGeneralMsg(ActivateCode, socket);
}

void CGlobal::HandleClientCancelAll(const CGeneralMsg& msg, CDataSocket* socket)
{
    CWnd* owner = RaiseMainForQuestion();
    bool cancel = true;
    if (Settings.MultiCxlConfirm)
        cancel = ShowAppMessageBox(owner, LoadResString(2938), LoadResString(2939), QuestionStyle) == IDYES;
    if (cancel) {
        RaiseMainForQuestion();
        Cache.CancelAllOrders();
    }
    SendGeneralMsg(ActivateCode, socket);
}
