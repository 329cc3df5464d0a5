// General codes that the dispatcher handles itself: the proved local
// clients' position, account, forwarding and window codes, and the servers' session
// codes (from 90000 on), which a local client may not send (the dispatcher
// refuses them before they get here).
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/WinUser.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT AppExitCommand = 57665;
constexpr int NoticeClientKind = 143;
// "Market data delayed by at least 20 minutes"
constexpr UINT DelayNoticeId = 59155;
constexpr int DelayNoticePane = 1; // of the main status bar
// Also caps the whole value of the symbol codes and of code 41, which are not split into fields.
constexpr int MaxFieldLength = 255;

// The comma-separated fields of a client's text: false, and nothing is done,
// when fewer than `count` are there or one is longer than a field may be.
bool SplitFields(const CStringA& text, int count, std::vector<CStringA>& fields)
{
    fields.clear();
    int at = 0;
    // Tokenize runs over adjacent commas, so a field here is not empty: "7,,B" gives the two
    // fields "7" and "B". Callers rely on this when they read a field's first character with [0].
    for (CStringA field = text.Tokenize(",", at); at >= 0; field = text.Tokenize(",", at)) {
        // Fields found before the long one stay in the vector, so a caller must not use them after
        // false.
        if (field.GetLength() > MaxFieldLength)
            return false;
        fields.push_back(field);
    }
    // Extra fields are accepted; code 69 reads its symbol list from them.
    return static_cast<int>(fields.size()) >= count;
}

// A whole decimal number, with an optional sign, that fits an int.
template <typename Int> bool ParseNumber(const CStringA& text, Int& value)
{
    const char* begin = text.GetString();
    const char* end = begin + text.GetLength();
    // from_chars takes a minus sign but no plus, hence the step over it. It skips no blanks and
    // stops at the first character that is not a digit, so " 12" fails at once and "12x" fails
    // because stop is short of end. Empty text and overflow come back as an error, with value
    // unchanged. The template serves both the int ids and the LONG coordinates of a POINT.
    const auto [stop, error] = std::from_chars(*begin == '+' ? begin + 1 : begin, end, value);
    return error == std::errc() && stop == end;
}

// The texts with which a quote server refuses a connection.
bool IsQuoteServerRefusal(const CStringA& text)
{
    // The whole text must match, case included; any other wording is shown to the trader as an
    // ordinary notice.
    return text == "Max QCS connections has been exceeded" || text == "QCS is not accepting new connections";
}

} // namespace

// Turns the request's source fields into the reply's destination, so the answer finds the
// requester. It leaves on the worker if the origin has one, otherwise on the socket; with neither,
// nothing is sent.
void CMsgHandler::ReplyGeneral(const CGeneralMsg& request, int code, const CStringA& text, const CMsgOrigin& origin)
{
    CGeneralMsg reply;
    reply.Action = code;
    reply.Value = text;
    reply.DestHostName = request.SourceHostName;
    reply.DestIp = request.SourceIp;
    reply.DestPort = request.SourcePort;
    reply.DestThreadId = request.SourceThreadId;
    if (origin.Worker != nullptr)
        m_global.SendOnWorker(origin.Worker, &reply, 0);
    else if (origin.Socket != nullptr)
        origin.Socket->Send(&reply, false);
}

// True means the code is used up, even when its fields are malformed and nothing was done; false
// means that neither this switch nor HandleClientWindowCode knows it.
bool CMsgHandler::HandleClientGeneralCode(CGeneralMsg& msg, CDataSocket* socket)
{
    CMsgOrigin origin;
    origin.From = CMsgOrigin::Client;
    origin.Socket = socket;
    std::vector<CStringA> fields;
    switch (msg.Action) {
    case 1:
        m_global.PostToMainFrame(WM_COMMAND, AppExitCommand);
        return true;
    case 6: {
        if (!SplitFields(msg.Value, 3, fields))
            return true;
        // A future's answer is the account's total over every month of its root.
        const int qty = m_global.Cache.GetPositionQty(fields[0], CString(fields[1]), fields[2][0], true);
        CStringA text;
        // The answer repeats the request's text and appends the quantity: "A,B,C" with 300 held
        // returns "A,B,C,300,0".
        text.Format("%s,%d,0", msg.Value.GetString(), qty);
        ReplyGeneral(msg, 6, text, origin);
        return true;
    }
    case 18:
    case 64:
        // An except id of 0 leaves nobody out, so the sender gets its own message back. The
        // clients receive the frame as it arrived, so msg must still hold its raw bytes.
        m_global.BroadcastRawToClients(&msg, 0, 0);
        return true;
    case 44:
    case 71:
    case 76:
        // As above, but the sender is skipped by its window token; a null socket gives 0 and so
        // skips nobody.
        m_global.BroadcastRawToClients(&msg, CGlobal::FrameIdOf(socket), 0);
        return true;
    case 47:
    case 48: {
        const CString account = msg.Action == 47 ? m_global.Cache.FindAccountMostExecutions(msg.Value)
                                                 : m_global.Cache.FindAccountLargestOpening(msg.Value);
        ReplyGeneral(msg, msg.Action, CStringA(account), origin);
        return true;
    }
    default:
        return HandleClientWindowCode(msg);
    }
}

bool CMsgHandler::HandleClientWindowCode(const CGeneralMsg& msg)
{
    std::vector<CStringA> fields;
    const bool symbolCode = msg.Action == 24 || msg.Action == 25 || (msg.Action >= 33 && msg.Action <= 36);
    if (symbolCode) {
        if (msg.Value.IsEmpty() || msg.Value.GetLength() > MaxFieldLength)
            return true;
        const CString symbol(msg.Value);
        switch (msg.Action) {
        case 24: m_global.OpenLevelOne(false, symbol, CString()); break;
        case 25: m_global.OpenLevelTwo(false, symbol, CString()); break;
        case 33: m_global.OpenNews(symbol); break;
        case 34: m_global.OpenIndexWindow(symbol); break;
        case 35: m_global.OpenTimeAndSales(0, symbol); break;
        // Just 36 is left for the default. A code added to symbolCode without its own case would
        // open this window too.
        default: m_global.OpenOptionsOrderEntry(false, symbol, CString()); break;
        }
        return true;
    }
    int number = 0;
    switch (msg.Action) {
    case 39:
        m_global.OpenLocateMonitor();
        return true;
    case 42:
        m_global.OpenMessenger(false);
        return true;
    case 66:
    case 67:
        // The order matters: fields[0] may be read only after SplitFields has succeeded.
        if (!SplitFields(msg.Value, 3, fields) || !ParseNumber(fields[0], number))
            return true;
        if (msg.Action == 66)
            m_global.OpenOrderMaintenance(number, CString(fields[1]), static_cast<short>(fields[2][0]));
        else
            m_global.OpenTradeMaintenance(number, CString(fields[1]), static_cast<short>(fields[2][0]));
        return true;
    case 68:
        if (SplitFields(msg.Value, 2, fields) && ParseNumber(fields[0], number))
            m_global.OpenOrderHistory(number, 0, static_cast<short>(fields[1][0]));
        return true;
    case 69: {
        POINT at{};
        // "L,10,-20,AAA,BBB" gives the point (10, -20) and the symbols AAA and BBB. Asking for
        // four fields guarantees at least one symbol.
        if (!SplitFields(msg.Value, 4, fields) || !ParseNumber(fields[1], at.x) || !ParseNumber(fields[2], at.y))
            return true;
        CStringList symbols;
        for (std::size_t i = 3; i < fields.size(); ++i)
            symbols.AddTail(CString(fields[i]));
        // The list and the point are locals of this case, so the window must not keep their
        // addresses after the call.
        if (CBaseFrame* frame = m_global.OpenListOrderEntry(CString(fields[0]), &symbols, &at))
            ReallySetForegroundWindow(frame);
        return true;
    }
    default:
        return false;
    }
}

bool CMsgHandler::HandleServerGeneralCode(CGeneralMsg& msg, const CMsgOrigin& origin)
{
    switch (msg.Action) {
    case 90001:
        // An origin marked Quote has to bring its Worker, whose peer is read at once. The same
        // text from another origin falls through to the notice below.
        if (origin.From == CMsgOrigin::Quote && IsQuoteServerRefusal(msg.Value)) {
            CSocketThread* worker = origin.Worker;
            CString line;
            line.Format(_T("Access denied to QCS(%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort);
            m_global.WriteActivityLog(line);
            m_global.ReportLoginProgress(_T("Access denied to QCS"), false);
            // The endpoint is copied before the logout, after which worker is not touched again.
            m_global.DeniedQcsEndpoint.Host = worker->PeerHost;
            m_global.DeniedQcsEndpoint.Port = worker->PeerPort;
            m_global.LogoutFromQCS(worker, 7);
            return true;
        }
        m_global.SendToClientsOfType(&msg, NoticeClientKind, 0);
        m_global.ShowNotice(m_global.ProductTitle, CString(msg.Value), CString(), 199, 0, static_cast<COLORREF>(-1),
                            false);
        return true;
    case 90002:
    case 90003:
        // Both codes share this line: 90002 sets the flag and 90003 clears it. The log line then
        // reads the new value.
        m_global.DayBuyingPower = msg.Action == 90002;
        m_global.WriteActivityLog(m_global.DayBuyingPower ? _T("DayBP (GeneralMsg)") : _T("NightBP (GeneralMsg)"));
        return true;
    case 90004:
        ReplyGeneral(msg, 90005, msg.Value, origin);
        return true;
    case 90015:
        // Set before the captions are rebuilt, so that code run by the rebuild already finds it
        // true. No case here clears it.
        m_global.MarketDataDelayed = true;
        m_global.BroadcastRawToClients(&msg, 0, 0);
        m_global.Services.RebuildAllCaptions();
        m_global.SetMainStatusText(DelayNoticePane, LoadResString(DelayNoticeId));
        return true;
    case 41:
        // A custom alert fired: the local clients hear of it first, then
        // every window gets its text (the alert's symbol).
        if (msg.Value.IsEmpty() || msg.Value.GetLength() > MaxFieldLength)
            return true;
        m_global.BroadcastRawToClients(&msg, 0, 0);
        m_global.Services.BroadcastGeneralText41(CString(msg.Value));
        return true;
    case 90020:
        // Seconds to milliseconds: a 2 waits 2000 ms.
        m_global.ArmRefreshDataTimer(static_cast<UINT>(RandomUpTo3()) * 1000);
        return true;
    case 9:
    case 10:
    case 13:
        // The connect server's window events: change the latest open order
        // (9 with the focus on the price), show the open orders (13).
        if (origin.From != CMsgOrigin::Server)
            return false;
        if (msg.Action == 9)
            m_global.Services.BroadcastGeneralEvent9();
        else if (msg.Action == 10)
            m_global.Services.BroadcastGeneralEvent10();
        else
            m_global.Services.BroadcastGeneralEvent13();
        return true;
    default:
        return false;
    }
}

// Setting a timer with the same window and id replaces the pending one, so a second request before
// it fires restarts the wait and still leads to one refresh. Without a main window the delay is
// stored but no timer runs.
void CGlobal::ArmRefreshDataTimer(UINT ms)
{
    RefreshDelayMs = ms;
    if (HWND main = MainWindow())
        ::SetTimer(main, RefreshDataTimer, ms, nullptr);
}

void CGlobal::OnRefreshDataTimer()
{
    // A Windows timer repeats until it is killed. Stopping it before the broadcast makes it fire
    // once per arming, and lets the broadcast's own work arm it anew.
    if (HWND main = MainWindow())
        ::KillTimer(main, RefreshDataTimer);
    BroadcastRefreshData();
}
