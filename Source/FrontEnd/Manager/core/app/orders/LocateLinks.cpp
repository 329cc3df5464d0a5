// The locate steps of returned orders: the locate confirmation of a
// hard-to-borrow order, the dialog of a locate offer, and the warning of
// an order held for a locate that never came.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/dialogs/LocateOfferDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlusCfrmDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <cstdio>
#include <ctime>

namespace {
constexpr int LocateMonitorKind = 150;
constexpr unsigned StationLocateInfo = 0x40; // Features2
constexpr int LocateInfoFlag = 0x2;          // OrderFlags: the locate fields are the trader's

// "HHMMSS" as that time of today (local); 0 for another text.
__time64_t TimeOfToday(const CStringA& text)
{
    int h = 0, m = 0, sec = 0;
    // The length is tested first because sscanf alone would accept "93015" and read it as 93, 01
    // and 5. "093015" gives 9, 30 and 15.
    if (text.GetLength() != 6 || std::sscanf(text.GetString(), "%2d%2d%2d", &h, &m, &sec) != 3)
        return 0;
    const CTime today(_time64(nullptr));
    return CTime(today.GetYear(), today.GetMonth(), today.GetDay(), h, m, sec).GetTime();
}
} // namespace

// Stamps the server link's local host, address and port on the order as both source and origin,
// then sends it. Without a server link it returns false and leaves the order untouched.
bool CGlobal::SendLocateOrder(COrderMsg& order, int windowId)
{
    if (ServerSocket == nullptr)
        return false;
    order.SourceHostName = order.OriginHostName = ServerSocket->LocalHostName;
    order.SourceIp = order.OriginIp = ServerSocket->LocalAddress;
    order.SourcePort = static_cast<int>(ServerSocket->LocalPort);
    // A window id takes the place of the thread id when there is one; 0 falls back to the id from
    // CDataSocket::GetThreadId.
    order.SourceThreadId = windowId != 0 ? windowId : static_cast<int>(CDataSocket::GetThreadId());
    order.OriginPid = CStringA(CmdLine.m_strPid);
    return SendToServer(&order);
}

// Installs the callbacks through which the cache and the update handling reach the locate dialogs.
// They capture this object, so none may be called after it is gone.
void CGlobal::ConnectLocateHooks()
{
    Cache.RealDestination = [this](const CString& dest, char instrument) {
        return GetRealDestination(dest, static_cast<TCHAR>(instrument));
    };
    // Returns 0 once the trader's locate answers are in the order, or NotConfirmed, in which case
    // the assignments to the locate fields below have not been reached.
    Cache.RunLocateConfirmation = [this](COrderMsg& order, CDataSocket* socket, CWnd* window) {
        constexpr int NotConfirmed = -17;
        // A satellite's windows cannot own this program's dialogs: the main
        // window does.
        CWnd* owner = socket != nullptr ? static_cast<CWnd*>(MainFrame) : window;
        if (socket == nullptr && window == nullptr)
            return NotConfirmed;
        if (socket != nullptr)
            ReallySetForegroundWindow(MainFrame);
        CNysePlusCfrmDlg dialog(NysePlusOrderLine(order, true), true, owner);
        dialog.LocateMode = true;
        dialog.LocateAllowed = (StationCfg.Features2 & StationLocateInfo) != 0;
        dialog.DefLocateBroker = Settings.DefLocateBroker;
        // The local clock is shifted by both offsets to give the server's time; the offer dialog
        // below uses the same sum, and the two should stay alike.
        dialog.ServerNow = _time64(nullptr) + ServerTimeDelta + TimeZoneOffset;
        dialog.LocateBroker = CString(order.LocateBroker);
        dialog.LocateQty = order.LocateQty;
        // The order's own locate values fill the dialog in advance. An empty or malformed time
        // becomes 0, which stands for no time.
        dialog.LocateTime = TimeOfToday(order.LocateTime);
        const INT_PTR result = DoModalDialog(&dialog, true);
        // The sender takes the keyboard back.
        if (socket != nullptr)
            SendGeneralMsg(15, socket);
        else
            ReallySetForegroundWindow(window);
        // The result is tested only after the keyboard has been handed back, so a cancelled dialog
        // returns it as well.
        if (result != IDOK)
            return NotConfirmed;
        order.LocateBroker = CStringA(dialog.LocateBroker);
        order.LocateQty = dialog.LocateQty;
        // This is the reverse of TimeOfToday: 09:30:15 becomes "093015", and 0 becomes an empty
        // text, which TimeOfToday would read as 0 again.
        order.LocateTime = dialog.LocateTime != 0 ? CStringA(CTime(dialog.LocateTime).Format(L"%H%M%S")) : CStringA();
        // Set only after a confirmed dialog, and added with OR so that the order's other flags
        // survive.
        order.OrderFlags |= LocateInfoFlag;
        return 0;
    };
    OpenLocateOfferDialog = [this](const COrderUpdateMsg& update) {
        // Centred over the first locate monitor, else the last window open.
        CWnd* over = nullptr;
        for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
            CBaseFrame* frame = Frames.GetNext(pos);
            if (frame != nullptr && frame->WindowKind == LocateMonitorKind) {
                over = frame;
                break;
            }
        }
        // With no window open at all, the dialog is created over a null window.
        if (over == nullptr && !Frames.IsEmpty())
            over = Frames.GetTail();
        // The dialog is modeless and outlives this call, hence the heap. It is deleted here only
        // if it could not be created; after success no pointer to it is kept here.
        auto* dialog = new CLocateOfferDlg(update, over);
        dialog->FormatCharge = [this](double charge) { return FormatAmount(charge, 2, 6, true); };
        dialog->ServerNow = [this] { return _time64(nullptr) + ServerTimeDelta + TimeZoneOffset; };
        dialog->SendAnswer = [this](COrderMsg& answer) {
            if (ServerSocket == nullptr)
                return false;
            // The log line carries the account's state; the server gets "Locate".
            LogOrderWithAccountState(answer, true);
            answer.Tracking = "Locate";
            // Passing the answer's own SourceThreadId keeps the id it already carries;
            // SendLocateOrder replaces it only when it is 0.
            return SendLocateOrder(answer, answer.SourceThreadId);
        };
        if (!dialog->CreateAndShow())
            delete dialog;
    };
    Cache.HeldOrderExpired = [this](const CString& text) {
        ShowAppMessageBox(MainFrame, text, _T("Locate Not Found"), MB_OK | MB_ICONWARNING);
    };
}
