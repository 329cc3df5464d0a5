// What the global object gives the cache's Smart Swipe: the swipe lists of
// the settings, the main window's quote and book requests, the end notice
// and the cancel of every swipe.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"

namespace {
constexpr UINT IDS_CANCEL_ALL_SWIPES = 2933;
constexpr UINT IDS_CANCEL_ALL_SWIPES_TITLE = 2934;
constexpr int ExecutionKind = 170;
constexpr int ActivateCode = 15;
} // namespace

void CGlobal::ConnectSwipeHooks()
{
    Cache.Swipe.List = [this](const CString& name) -> const CStringList* {
        CStringList* list = nullptr;
        return Settings.SwipeLists.Lookup(name, list) ? list : nullptr;
    };
    Cache.FillOrder = [this](COrderMsg& to, const COrderMsg& from) { CopyOrderFields(to, from); };
    // The swipe's subscriptions and releases take the windows' own doors: a
    // release goes upstream only when no other window or satellite still
    // holds the stream or the book.
    Cache.Swipe.RequestQuotes = [this](CQuoteRqstMsg& request) {
        request.SourceThreadId = FrameIdOf(MainFrame);
        // The main window's registrations keep the streams it asked for
        // apart from every other window's.
        if (request.Registering && RegTable) {
            for (const CStringA& entry : request.Syms)
                RegTable->AddDest(CString(entry), MsgTypes::QuoteMsg, request.SourceThreadId);
        }
        Services.RequestQuotes(&request, MainFrame, false);
    };
    Cache.Swipe.RegisterBook = [this](CBookRqstMsg& request) {
        request.SourceThreadId = FrameIdOf(MainFrame);
        Services.RegisterBook(&request, MainFrame);
    };
    Cache.Swipe.Ended = [this](int requesterId, const CString& text, const CString& detail) {
        if (!Settings.SwipeBox)
            return;
        CDataSocket* client = nullptr;
        for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr && client == nullptr;) {
            CDataSocket* each = ClientSockets.GetNext(pos);
            if (each != nullptr && static_cast<int>(each->ThreadId) == requesterId)
                client = each;
        }
        CWnd* window = client == nullptr ? static_cast<CWnd*>(FindFrameById(requesterId)) : nullptr;
        if (client == nullptr && window == nullptr)
            window = MainFrame;
        CWinApp* app = AfxGetApp();
        ShowOrderMessageBox(client, window, app != nullptr ? CString(app->m_pszAppName) : CString(), text, detail,
                            ExecutionKind, CString(), static_cast<COLORREF>(-1));
    };
    // The delta is told as the order's price, as the order texts tell it.
    Cache.Swipe.PriceText = [](const COrderMsg& order) { return FormatOrderMsgText(order); };
    Cache.Swipe.SideText = [](char side) { return OrderSideText(static_cast<TCHAR>(side), false); };
    Cache.Swipe.Now = [this] { return static_cast<std::int64_t>(Now()); };
    Cache.Swipe.TotalViewEntitled = [this] { return StationCfg.GetExchangeAccess(24); };
}

void CGlobal::CancelAllSwipeOrders(CDataSocket* socket, CWnd* window, bool confirm)
{
    CWnd* owner = window;
    if (socket != nullptr) {
        // A satellite's windows cannot own this program's boxes: the main
        // window does, brought forward as far as the desktop lets it.
        ReallySetForegroundWindow(MainFrame);
        owner = MainFrame;
    }
    bool cancel = true;
    if (confirm && Settings.MultiCxlConfirm) {
        cancel = ShowAppMessageBox(owner, LoadResString(IDS_CANCEL_ALL_SWIPES), LoadResString(IDS_CANCEL_ALL_SWIPES_TITLE),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    if (cancel)
        Cache.DropAllSwipeOrders();
    if (socket != nullptr)
        SendGeneralMsg(ActivateCode, socket);
    else if (window != nullptr)
        ReallySetForegroundWindow(window);
}
