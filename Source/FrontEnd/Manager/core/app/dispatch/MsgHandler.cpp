/*
 * Takes the frames of the connect server, the local clients and the quote workers, checks that the
 * sender may send the type, has it decoded and calls the member function that a table names for
 * it. Addressed messages go to their client first, unless the type is marked as the dispatcher's
 * own; types without a handler go to the registered subscribers or are dropped. The handlers for
 * login, station configuration, redirects and local clients share the state in CGlobal. Login and
 * configuration may arrive in either order, and the later one starts the account download.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/login/LoginConnectionsDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginRejectDlg.h"
#include "FrontEnd/Manager/core/app/login/NewPasswordDlg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// The main window's "Edit Password..." command.
constexpr UINT EditPasswordCommand = 33376;

// Many callers pass Wide(x).GetString() straight to Format. The temporary lives until the end of
// that statement, so the pointer may be used there but not kept.
CString Wide(const CStringA& text)
{
    return CString(text);
}

// "YYYYMMDDHHMMSS" as local time; 0 when it is not that.
__time64_t ParseDateTime(const CStringA& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Reads fixed widths: "20240315093000" gives 2024, 3, 15, 9, 30 and 0. A longer text is
    // accepted and what follows is ignored; a shorter one, or one where fewer than six numbers are
    // read, gives 0.
    if (text.GetLength() < 14 || std::sscanf(text.GetString(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) != 6)
        return 0;
    // Digits alone do not make a date, month 13 for instance. A constructor that throws for such
    // values leads to the same 0 as an unreadable text, so callers have one case to test.
    try {
        return CTime(y, mo, d, h, mi, s).GetTime();
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

// The menus, bars and buttons bring their states up to date at once, not at
// the next key or mouse move.
void RunIdleUpdate()
{
    // A count of 0 stands for the first idle pass, the one in which MFC refreshes the command
    // states. Without an application object nothing happens.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}
} // namespace

CMsgHandler::CMsgHandler(CGlobal& global) : m_global(global) {}

CMsgHandler::~CMsgHandler() = default;

// ------------------------------------------------------------ the tables

namespace {
using namespace MsgTypesNs;

// Types only the servers send: taken from the connect server alone.
constexpr int ServerOnlyTypes[] = {
    LoginMsg, AcctListRplyMsg, OrderUpdateMsg, TradeUpdateMsg, OrderListRplyMsg, TradeListRplyMsg,
    PositionMsg, PositionRplyMsg, StationPositionMsg, StationUpdateMsg, AcctRplyMsg, StationConfigMsg,
    AcctUpdateMsg, AcctListMsg, BulletOrderUpdateMsg, BulletTradeUpdateMsg, OrderQueryRplyMsg,
    TradeQueryRplyMsg, FuturesOrderUpdateMsg, FuturesTradeUpdateMsg, RiskListRplyMsg, OptionsOrderUpdateMsg,
    OptionsTradeUpdateMsg, ForexOrderUpdateMsg, ForexTradeUpdateMsg, BasketOrderListRplyMsg, RiskUpdateMsg,
    AcctBalanceUpdateMsg, BasketOrderMsg, BasketUpdateMsg,
};
// What a local client may send besides requests.
constexpr int ClientTypes[] = {
    PingMsg, RegisterMsg, LogoutMsg, IdentifyMsg, OrderMsg, GeneralMsg, CloseOrdersMsg, NewMailMsg,
};
// General codes from here on are the servers' session notices.
constexpr int FirstServerCode = 90000;

// The steps build on each other: a default for all types, the requests by name, then the two lists
// and at last the exceptions. OrderMsg shows why the order counts: it starts with server and
// quote, gains the client from ClientTypes, and the last assignment takes the quote servers away
// again.
std::array<unsigned char, 256> BuildSenderTable()
{
    std::array<unsigned char, 256> senders{};
    for (int type = 0; type < 256; ++type) {
        // The default covers numbers without a known type as well: servers may send them, clients
        // may not.
        senders[type] = CMsgHandler::FromServer | CMsgHandler::FromQuote;
        const char* name = MsgTypeToString(type);
        const std::size_t n = std::strlen(name);
        // The right to send hangs on the text that MsgTypeToString returns: a name ending in
        // "RqstMsg" or "Rqst2Msg" opens the type to local clients. A new or renamed type therefore
        // changes rights without a change here. The length test keeps the offset inside the name.
        const bool request = (n > 7 && std::strcmp(name + n - 7, "RqstMsg") == 0)
                             || (n > 8 && std::strcmp(name + n - 8, "Rqst2Msg") == 0);
        if (request)
            senders[type] |= CMsgHandler::FromClient;
    }
    // An assignment, not an "or": it removes the quote servers' default right and any client right
    // gained from the name.
    for (int type : ServerOnlyTypes)
        senders[type] = CMsgHandler::FromServer;
    // Here the bit is added and the rights given before remain, so a PingMsg may come from all
    // three kinds of sender.
    for (int type : ClientTypes)
        senders[type] |= CMsgHandler::FromClient;
    // The quote part of a redirect moves the quote connection it came on.
    senders[ConnectInfoMsg] = CMsgHandler::FromServer | CMsgHandler::FromQuote;
    // Returned orders come from the connect server alone; a local
    // client's order is a new one.
    senders[OrderMsg] = CMsgHandler::FromServer | CMsgHandler::FromClient;
    return senders;
}

// Built before main (from constant tables only), so that every frame reads
// it without a check.
const std::array<unsigned char, 256> Senders = BuildSenderTable();

const std::array<unsigned char, 256>& SenderTable()
{
    return Senders;
}

// Dispatch routes an addressed message away before its handler sees it, except for these types. A
// handler of one of them has to look at DestThreadId itself wherever that matters.
constexpr int OwnTypes[] = {LoginMsg, LogoutMsg, IdentifyMsg, OrderMsg, StationListRplyMsg, AckMsg,
                            OrderQueryRplyMsg, TradeQueryRplyMsg, BasketOrderMsg, VopNewsMaintRplyMsg};
// The same for messages from quote connections. HandleChartRply relies on it: it stores the
// entitlement of addressed replies too, before they go on.
constexpr int OwnQuoteTypes[] = {LogoutMsg, IdentifyMsg, QuoteRplyMsg, BookRplyMsg, ChartRplyMsg, MdxListRply2Msg,
                                 NasdaqMdxListRplyMsg, BovespaMdxListRplyMsg, TmxMdxListRplyMsg,
                                 ArcaMdxListRplyMsg};

struct HandlerRow {
    // Used only as the index while a table is filled. Empty rows hold 0 here, which no look-up
    // reads.
    int type;
    CMsgHandler::Handler handler; // null with `drop`: neither handled nor forwarded
    bool drop = false;
};

using H = CMsgHandler;
// Differs from a null handler when a local client is the sender: PassOnUntilHandled ignores the
// message, while Dispatch forwards one without a handler.
constexpr H::Handler Later = &H::PassOnUntilHandled;

// The connect server and the local clients.
const HandlerRow MsgRows[] = {
    {PingMsg, &H::HandlePing}, {LoginMsg, &H::HandleLogin}, {RegisterMsg, &H::HandleRegister},
    {LogoutMsg, &H::HandleLogout}, {IdentifyMsg, &H::HandleIdentify}, {OrderMsg, &H::HandleOrder},
    {QuoteRqstMsg, &H::HandleQuoteRqst}, {OrderUpdateMsg, &H::HandleOrderUpdate}, {TradeUpdateMsg, &H::HandleTradeUpdate},
    {OrderListRplyMsg, &H::HandleOrderListRply}, {TradeListRplyMsg, &H::HandleTradeListRply}, {LogMsg, &H::HandleLog},
    {LogListRplyMsg, nullptr, true}, {StationListRplyMsg, &H::HandleStationListRply}, {GeneralMsg, &H::HandleGeneral}, {AckMsg, &H::HandleAck},
    {PositionMsg, &H::HandlePosition}, {PositionRqstMsg, &H::HandlePositionRqst}, {PositionRplyMsg, &H::HandlePositionRply}, {StationUpdateMsg, &H::HandleStationUpdate},
    {AcctRqstMsg, &H::HandleAcctRqst}, {AcctRplyMsg, &H::HandleAcctRply}, {StationConfigMsg, &H::HandleStationConfig}, {OrderIdMsg, &H::HandleOrderId},
    {AcctUpdateMsg, &H::HandleAcctUpdate}, {ChartRqstMsg, &H::HandleChartRqst}, {MailMsg, Later}, {NewMailMsg, Later},
    {EpListRplyMsg, Later}, {EpUpdateMsg, Later}, {EpMaintRplyMsg, Later}, {MdxListRqst2Msg, Later},
    {PropDestListRplyMsg, Later}, {HtbMaintRplyMsg, Later}, {BulletOrderUpdateMsg, &H::HandleBulletOrderUpdate},
    {OrderQueryRplyMsg, &H::HandleOrderQueryRply}, {TradeQueryRplyMsg, &H::HandleTradeQueryRply}, {AcctAllocListRplyMsg, Later},
    {FuturesOrderUpdateMsg, &H::HandleFuturesOrderUpdate}, {FuturesTradeUpdateMsg, &H::HandleFuturesTradeUpdate}, {CommListRplyMsg, Later},
    {CommMaintRplyMsg, Later}, {FuturesSymListRqstMsg, Later}, {RiskListRplyMsg, &H::HandleRiskListRply},
    {GeneralEventMsg, Later}, {OptionsOrderUpdateMsg, &H::HandleOptionsOrderUpdate}, {OptionsTradeUpdateMsg, &H::HandleOptionsTradeUpdate},
    {ForexOrderUpdateMsg, &H::HandleForexOrderUpdate}, {ForexTradeUpdateMsg, &H::HandleForexTradeUpdate}, {InterestRateRplyMsg, &H::HandleInterestRateRply},
    {InterestRateMaintRplyMsg, &H::HandleInterestRateMaintRply}, {BasketOrderMsg, &H::HandleBasketOrder}, {BasketUpdateMsg, &H::HandleBasketUpdate},
    {ConnectInfoMsg, &H::HandleConnectInfo}, {MarginTierRplyMsg, &H::HandleMarginTierRply}, {LeveragedEtfMsg, Later},
    {RiskUpdateMsg, &H::HandleRiskUpdate}, {PmMarginMsg, Later}, {VopNewsListRplyMsg, &H::HandleVopNewsListRply}, {VopNewsUpdateMsg, Later},
    {VopNewsMaintRplyMsg, &H::HandleVopNewsMaintRply},
    {BoGroupMarginMsg, Later}, {PdtCountMsg, &H::HandlePdtCount},
};

// The quote servers (and the quote bridge).
const HandlerRow QuoteRows[] = {
    {PingMsg, &H::HandlePing}, {RegisterMsg, &H::HandleRegister}, {LogoutMsg, &H::HandleLogout},
    {IdentifyMsg, &H::HandleIdentify}, {QuoteMsg, &H::HandleQuote}, {QuoteRplyMsg, &H::HandleQuoteRply}, {QuoteStatusMsg, &H::HandleQuoteStatus},
    {GeneralMsg, &H::HandleGeneral}, {BookUpdateMsg, &H::HandleBookUpdate}, {BookRplyMsg, &H::HandleBookRply}, {ChartRplyMsg, &H::HandleChartRply},
    {NewsHeadlineMsg, &H::HandleNewsHeadline}, {Alert2Msg, Later}, {MdxListRply2Msg, Later}, {TopTenMsg, &H::HandleTopTen},
    {SymLookupRplyMsg, Later}, {FuturesSymListRplyMsg, &H::HandleFuturesSymListRply}, {ConnectInfoMsg, &H::HandleConnectInfo},
    {NasdaqMdxListRplyMsg, Later}, {NasdaqAlertMsg, Later}, {BovespaMdxListRplyMsg, Later},
    {BovespaAlertMsg, Later}, {BookSnapUpdateMsg, &H::HandleBookSnapUpdate}, {Quote2Msg, &H::HandleQuote2}, {ScannerMsg, &H::HandleScanner},
    {TmxMdxListRplyMsg, Later}, {TmxAlertMsg, Later}, {ArcaMdxListRplyMsg, Later}, {ArcaAlertMsg, Later},
};

// Reference lists, administration replies and mail: these rows replace
// those of MsgRows.
const HandlerRow ListAdminMailRows[] = {
    {PropDestListRplyMsg, &H::HandlePropDestListRply}, {LeveragedEtfMsg, &H::HandleLeveragedEtf},
    {PmMarginMsg, &H::HandlePmMargin}, {BoGroupMarginMsg, &H::HandleBoGroupMargin},
    {MdxListRqst2Msg, &H::HandleMdxListRqst2},
    {CommListRplyMsg, &H::HandleCommListRply}, {CommMaintRplyMsg, &H::HandleCommMaintRply},
    {AcctAllocListRplyMsg, &H::HandleAcctAllocListRply}, {EpListRplyMsg, &H::HandleEpListRply},
    {EpUpdateMsg, &H::HandleEpUpdate}, {EpMaintRplyMsg, &H::HandleEpMaintRply},
    {HtbMaintRplyMsg, &H::HandleHtbMaintRply}, {VopNewsUpdateMsg, &H::HandleVopNewsUpdate},
    {GeneralEventMsg, &H::HandleGeneralEvent}, {MailMsg, &H::HandleMail}, {NewMailMsg, &H::HandleNewMail},
    {FuturesSymListRqstMsg, &H::HandleFuturesSymListRqst},
};

// The quote servers' index lists, alerts, lookups and futures list
// requests: these rows replace those of QuoteRows.
const HandlerRow QuoteListRows[] = {
    {MdxListRply2Msg, &H::HandleMdxListRply2}, {NasdaqMdxListRplyMsg, &H::HandleNasdaqMdxListRply},
    {BovespaMdxListRplyMsg, &H::HandleBovespaMdxListRply}, {TmxMdxListRplyMsg, &H::HandleTmxMdxListRply},
    {ArcaMdxListRplyMsg, &H::HandleArcaMdxListRply}, {Alert2Msg, &H::HandleAlert2}, {NasdaqAlertMsg, &H::HandleNasdaqAlert},
    {BovespaAlertMsg, &H::HandleBovespaAlert}, {TmxAlertMsg, &H::HandleTmxAlert}, {ArcaAlertMsg, &H::HandleArcaAlert},
    {SymLookupRplyMsg, &H::HandleSymLookupRply}, {FuturesSymListRqstMsg, &H::HandleFuturesSymListRqst},
};

// What one dispatcher knows of each type, indexed by the type's number. Types that no row names
// keep a null handler without drop and are forwarded to the registered subscribers.
struct DispatchTable {
    std::array<HandlerRow, 256> rows{};
    std::array<bool, 256> own{};
};

// The array sizes are deduced, so a row or type added to a list needs no count changed. If a type
// appears twice, the last row wins; the numbers must be below 256, as they are not checked.
template <std::size_t N, std::size_t M>
DispatchTable BuildTable(const HandlerRow (&rows)[N], const int (&own)[M])
{
    DispatchTable table;
    for (const HandlerRow& row : rows)
        table.rows[static_cast<std::size_t>(row.type)] = row;
    for (int type : own)
        table.own[static_cast<std::size_t>(type)] = true;
    return table;
}

// The same type can have different handlers here: msg serves the connect server and the local
// clients, quote the quote workers.
struct DispatchTables {
    DispatchTable msg;
    DispatchTable quote;
};

// Lays the two special lists over the finished base tables, so they have to come last. MailMsg,
// for example, first gets Later and then HandleMail.
DispatchTables BuildTables()
{
    DispatchTables both{BuildTable(MsgRows, OwnTypes), BuildTable(QuoteRows, OwnQuoteTypes)};
    for (const HandlerRow& row : ListAdminMailRows)
        both.msg.rows[static_cast<std::size_t>(row.type)] = row;
    // Also adds FuturesSymListRqstMsg, for which the quote rows have no entry of their own.
    for (const HandlerRow& row : QuoteListRows)
        both.quote.rows[static_cast<std::size_t>(row.type)] = row;
    return both;
}

// As the senders' table.
const DispatchTables Tables = BuildTables();

const DispatchTable& TableOf(bool quote)
{
    return quote ? Tables.quote : Tables.msg;
}

bool InTable(int type)
{
    // Guards the look-ups of this file, as the type is a number from a received frame.
    return type >= 0 && type < 256;
}

// The row of a type in one dispatcher's table, and whether the dispatcher
// handles it itself even when it names a destination; a type beyond the
// table has an empty row.
struct TypeRoute {
    // Refers either into the static tables or to the static empty row, so a TypeRoute may be kept
    // without owning anything.
    const HandlerRow& row;
    bool own;
};
TypeRoute RouteOf(int type, bool quote)
{
    // Its handler is null and drop is false, so a message beyond the table is forwarded to the
    // registered subscribers, not lost.
    static const HandlerRow none{};
    if (!InTable(type))
        return {none, false};
    const DispatchTable& table = TableOf(quote);
    return {table.rows[static_cast<std::size_t>(type)], table.own[static_cast<std::size_t>(type)]};
}
} // namespace

// Types beyond the table are no one's requests.
unsigned CMsgHandler::SendersOf(int type)
{
    return InTable(type) ? SenderTable()[static_cast<std::size_t>(type)] : FromServer | FromQuote;
}

bool CMsgHandler::ClientMaySend(const CBaseMsg& msg)
{
    // Dispatch has made this test on the frame already; it is repeated so that the function also
    // answers correctly by itself.
    if ((SendersOf(msg.MsgType) & FromClient) == 0)
        return false;
    const auto* general = dynamic_cast<const CGeneralMsg*>(&msg);
    // Only GeneralMsg itself is held to the limit: an Action of 89999 passes, 90000 is refused.
    // Other types that are built as CGeneralMsg, such as EtbInfoRqstMsg, are judged by their type
    // alone.
    return general == nullptr || msg.MsgType != MsgTypes::GeneralMsg || general->Action < FirstServerCode;
}

bool CMsgHandler::IsOwnType(int type, bool quote)
{
    return RouteOf(type, quote).own;
}

// A null result has two meanings, and drop tells them apart: false means that the message is
// forwarded to the registered subscribers, true that it is discarded.
CMsgHandler::Handler CMsgHandler::HandlerOf(int type, bool quote, bool& drop)
{
    const HandlerRow& row = RouteOf(type, quote).row;
    drop = row.drop;
    return row.handler;
}

// ------------------------------------------------------------ dispatch

void CMsgHandler::HandleMsg(CBaseMsg* frame, CDataSocket* socket)
{
    if (frame == nullptr || socket == nullptr)
        return;
    CMsgOrigin origin;
    origin.Socket = socket;
    if (socket == m_global.ServerSocket) {
        origin.From = CMsgOrigin::Server;
    } else if (ListHolds(m_global.ClientSockets, socket)) {
        // Until it has proved itself a client may only identify.
        if (socket->State != LinkStates::Ok)
            return HandleUnprovedClient(frame, socket);
        origin.From = CMsgOrigin::Client;
    } else {
        // A socket that is neither the current server connection nor in the client list gets no
        // hearing, and its frame is ignored without a log line.
        return;
    }
    Dispatch(frame, origin);
}

void CMsgHandler::HandleQuoteMsg(CBaseMsg* frame, CSocketThread* worker)
{
    // The worker is first looked for among the current ones, before its fields are read, as a
    // frame may still arrive for one that is no longer in use.
    if (frame == nullptr || worker == nullptr || !m_global.IsThreadSocket(worker))
        return;
    // Tested on the frame itself, before anything is decoded, so that this answer is noticed
    // whatever type it comes with.
    if (frame->IsReject() && frame->IsRejectReason(MsgRejectReasons::AccessDenied)) {
        CString line;
        line.Format(_T("Access denied to QCS(%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort);
        m_global.WriteActivityLog(line);
        // Host and port are noted before the logout; after it nothing is read from the worker any
        // more.
        m_global.DeniedQcsEndpoint.Host = worker->PeerHost;
        m_global.DeniedQcsEndpoint.Port = worker->PeerPort;
        m_global.LogoutFromQCS(worker, 7);
        return;
    }
    CMsgOrigin origin;
    origin.From = CMsgOrigin::Quote;
    origin.Worker = worker;
    Dispatch(frame, origin);
}

// The checks go from cheap to costly: the type's rights, decoding, the limits on the content, then
// the route. Each step relies on the one before, so a handler sees only decoded messages that
// their sender may send.
void CMsgHandler::Dispatch(CBaseMsg* frame, const CMsgOrigin& origin)
{
    const bool fromClient = origin.From == CMsgOrigin::Client;
    const unsigned sender = fromClient ? FromClient : origin.From == CMsgOrigin::Quote ? FromQuote : FromServer;
    // A type its sender may not send is refused before anything is built.
    if ((SendersOf(frame->MsgType) & sender) == 0) {
        // Only a client's attempt is logged. From the connect server or a quote server such a type
        // is ignored in silence.
        if (fromClient)
            RefuseFromClient(*frame, origin.Socket);
        return;
    }
    bool decoded = true;
    CBaseMsg* msg = m_global.CreateMsg(frame, decoded, &m_spares);
    // Takes charge only of an object that CreateMsg made; the frame belongs to the caller. It is
    // declared before the first return, so it covers the failed decoding too, and it stays in
    // scope while the handlers use msg.
    const CMsgSpares::Held built = m_spares.Hold(msg != frame ? msg : nullptr);
    if (!decoded) {
        m_global.OnDecodeError(origin.Socket, origin.Worker, frame);
        return;
    }
    // This second test needs the decoded message, because the limit for general messages lies in
    // their Action.
    if (fromClient && !ClientMaySend(*msg)) {
        RefuseFromClient(*msg, origin.Socket);
        return;
    }
    // One look-up gives the type's row and whether it is the dispatcher's own.
    const TypeRoute route = RouteOf(msg->MsgType, origin.From == CMsgOrigin::Quote);
    // An addressed message skips the handler altogether, so whatever a handler stores or counts
    // does not happen for it, unless the type is the dispatcher's own.
    if (msg->DestThreadId != 0 && !route.own) {
        m_global.RouteToClient(msg);
        return;
    }
    // Three outcomes: the handler is called, a type without one goes to the registered
    // subscribers, and a row marked drop, such as LogListRplyMsg from the connect server, ends
    // here.
    if (route.row.handler != nullptr)
        (this->*route.row.handler)(msg, origin);
    else if (!route.row.drop)
        m_global.ForwardToRegistered(msg, 0);
}

void CMsgHandler::RefuseFromClient(const CBaseMsg& msg, CDataSocket* socket)
{
    CString line;
    // %hs is needed because the type's name is a narrow string in a wide format. The socket is
    // read without a test, so only messages from a client may be reported here.
    line.Format(_T("Local client message refused (%hs from %s:%d)"), MsgTypeToString(msg.MsgType),
                Wide(socket->PeerAddress).GetString(), static_cast<int>(socket->PeerPort));
    m_global.LogHubRefusal(line);
}

void CMsgHandler::HandleUnprovedClient(CBaseMsg* frame, CDataSocket* socket)
{
    if (frame->MsgType == MsgTypes::IdentifyMsg) {
        // An IdentifyMsg that cannot be decoded falls through to DropClient, like any other type:
        // an unproved client has one attempt. The handler only borrows the decoded object, which
        // is released on return.
        if (auto identify = DecodeAs<CIdentifyMsg>(frame)) {
            HandleClientIdentify(identify.get(), socket);
            return;
        }
    }
    m_global.DropClient(socket);
}

void CMsgHandler::PassOnUntilHandled(CBaseMsg* msg, const CMsgOrigin& origin)
{
    // What a client sends is not spread to the other programs through this path.
    if (origin.From == CMsgOrigin::Client)
        return;
    if (msg->DestThreadId != 0)
        m_global.RouteToClient(msg);
    else
        m_global.ForwardToRegistered(msg, 0);
}

void CMsgHandler::ReplyToSender(CBaseMsg* message)
{
    if (message == nullptr)
        return;
    // A destination that is already set is kept. Otherwise the message turns round to the thread
    // that sent it; if that is 0 as well, nobody can be named and nothing is sent.
    if (message->DestThreadId == 0)
        message->DestThreadId = message->SourceThreadId;
    if (message->DestThreadId != 0)
        m_global.RouteToClient(message);
}

// ------------------------------------------------------------ the rows

void CMsgHandler::HandlePing(CBaseMsg*, const CMsgOrigin&) {}

void CMsgHandler::HandleLogin(CBaseMsg* msg, const CMsgOrigin& origin)
{
    // The unchecked cast holds because the factory builds a CLoginMsg for this type. The other
    // static_casts in the handlers rest on the same pairing of type and class.
    auto* reply = static_cast<CLoginMsg*>(msg);
    // The wipe has to come after this call, which may copy the password to SessionPassword. The
    // call can show modal dialogs, so the clear text may remain in memory until they are closed.
    HandleLoginReply(reply, origin.Socket);
    // The reply held the password in clear.
    SecureWipe(reply->Password);
}

void CMsgHandler::HandleRegister(CBaseMsg* msg, const CMsgOrigin& origin)
{
    switch (origin.From) {
    case CMsgOrigin::Client:
        HandleClientRegister(static_cast<CRegisterMsg*>(msg), origin.Socket);
        return;
    case CMsgOrigin::Quote: {
        CString line;
        line.Format(_T("Register msg from QCS (%s:%d)"), origin.Worker->PeerHost.GetString(),
                    origin.Worker->PeerPort);
        m_global.WriteActivityLog(line);
        m_global.NoteQuoteObjects(*static_cast<CRegisterMsg*>(msg), origin.Worker);
        CountQuoteRegistration();
        return;
    }
    case CMsgOrigin::Server:
        PassOnUntilHandled(msg, origin);
        return;
    }
}

// A client or quote server loses only its own connection. The connect server's logout concerns the
// whole program, and its reason decides between exit, notice and logout.
void CMsgHandler::HandleLogout(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From == CMsgOrigin::Client) {
        m_global.DropClient(origin.Socket);
        return;
    }
    if (origin.From == CMsgOrigin::Quote) {
        m_global.LogoutFromQCS(origin.Worker, 6);
        return;
    }
    auto* logout = static_cast<CLogoutMsg*>(msg);
    if (logout->IsReason(MsgReasons::ReplaceLogin)) {
        // Cleared before the exit is posted, so that the closing finds the value already set.
        m_global.CloseWithSave = false;
        m_global.PostExit();
    } else if (logout->IsReason(MsgReasons::Shutdown)) {
        m_global.CloseWithSave = false;
        m_global.ShowShutdownNotice();
    } else if (logout->IsReason(MsgReasons::Reconnect)) {
        // The two last cases differ in the code and in the text: a reconnect tells the user why,
        // any other reason passes an empty text.
        m_global.LogoutFromCS(10, -1, true, LoadResString(IDS_LOGGED_OUT_FOR_RECONNECT));
    } else {
        m_global.LogoutFromCS(11, -1, true, _T(""));
    }
}

void CMsgHandler::HandleIdentify(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* identify = static_cast<CIdentifyMsg*>(msg);
    switch (origin.From) {
    // Taking new values here would let a client move to another thread id without the checks of
    // HandleClientIdentify.
    case CMsgOrigin::Client:
        // A proved client keeps the identity it proved.
        return;
    case CMsgOrigin::Quote: {
        CSocketThread* worker = origin.Worker;
        worker->ServerPid = identify->Pid;
        worker->ServerHostName = identify->LocalHostName;
        worker->ServerAddress = identify->LocalIp;
        worker->SetState(LinkStates::Ok);
        // A 0 does not erase the provider learned from an earlier quote server.
        if (identify->QuoteProvider != 0)
            m_global.QuoteProvider = identify->QuoteProvider;
        m_global.QuoteServerIdentified = true;
        m_global.WriteQuoteProviderValues();
        return;
    }
    // Unlike the quote worker's, this socket's State is not set to Ok here; that waits for the
    // accepted login in HandleLoggedIn.
    case CMsgOrigin::Server: {
        CDataSocket* socket = origin.Socket;
        socket->Pid = identify->Pid;
        socket->PeerHostName = identify->LocalHostName;
        socket->PeerReportedAddress = identify->LocalIp;
        socket->PeerReportedPort = identify->LocalPort;
        socket->ProcessType = identify->ProcessType;
        socket->ThreadId = static_cast<DWORD>(identify->ThreadId);
        return;
    }
    }
}

void CMsgHandler::HandleGeneral(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* general = dynamic_cast<CGeneralMsg*>(msg);
    if (general == nullptr)
        return PassOnUntilHandled(msg, origin);
    // Actions from 90000 on do not get this far from a client, as ClientMaySend refuses them. The
    // message ends here whether or not HandleClientGeneralCode knew the code.
    if (origin.From == CMsgOrigin::Client) {
        if (!HandleClientGeneralCode(*general, origin.Socket))
            m_global.Services.HandleClientGeneral(*general, origin.Socket);
        return;
    }
    if (HandleServerGeneralCode(*general, origin))
        return;
    // The server's clock and zone drive the daily timers: only the connect
    // server sets them.
    if (origin.From == CMsgOrigin::Server && general->DestThreadId == 0) {
        if (general->Action == 90000)
            m_global.Services.SetServerTimeDelta(CString(general->Value));
        else if (general->Action == 90016)
            m_global.Services.SetTimeZoneOffset(CString(general->Value));
    }
    // The two clock codes are passed on as well, so registered programs can follow the server's
    // time and zone.
    PassOnUntilHandled(msg, origin);
}

void CMsgHandler::HandleChartRply(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* reply = dynamic_cast<CChartRplyMsg*>(msg);
    // Done before the routing, so a reply meant for one client also updates the entitlement kept
    // here.
    if (reply != nullptr)
        StoreChartEntitlement(*reply);
    if (reply == nullptr || reply->DestThreadId == 0)
        return PassOnUntilHandled(msg, origin);
    // The chart class: minutes (granularity 3) of 15, 30 or 60, other
    // minutes, and every other granularity.
    constexpr int Minutes = 3;
    // Granularity 3 with interval 30 goes to class 2, with interval 5 to class 1; any other
    // granularity goes to class 3, whatever the interval.
    if (reply->Granularity != Minutes)
        m_global.Services.HandleChartReplyClass3(reply);
    else if (reply->Interval == 15 || reply->Interval == 30 || reply->Interval == 60)
        m_global.Services.HandleChartReplyClass2(reply);
    else
        m_global.Services.HandleChartReplyClass1(reply);
}

void CMsgHandler::HandleQuoteRqst(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From == CMsgOrigin::Client)
        HandleClientQuoteRqst(static_cast<CQuoteRqstMsg*>(msg), origin.Socket);
    else
        PassOnUntilHandled(msg, origin);
}

// The cache holds its own copy of the four values, so this has to be called again after each
// change of StationCfg, as HandleStationConfig and HandleServerList do.
void CMsgHandler::TakeStationEntitlements()
{
    const CStationCfg& cfg = m_global.StationCfg;
    m_global.Cache.Entitlements = {{cfg.QuoteEntitlement0, cfg.QuoteEntitlement1, cfg.QuoteEntitlement2,
                                    cfg.QuoteEntitlement3}};
}

void CMsgHandler::HandleStationConfig(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* config = static_cast<CStationConfigMsg*>(msg);
    if (config->DestThreadId == 0) {
        // Lets HandleLoggedIn know that the configuration came before the login was complete, so
        // that it starts the account download itself.
        StationConfigSeen = true;
        // Has to come before TakeStationEntitlements, which reads the values loaded here.
        m_global.StationCfg.LoadFromConfigMsg(*config);
        TakeStationEntitlements();
        m_global.ReopenDomesOnFlagChange();
        m_global.Settings.LoadOrderEntryLists();
        m_global.OnStationConfigApplied();
        m_global.OptionQuoteSource = _T("O");
    }
    m_global.CheckDdePermission();
    if (config->DestThreadId == 0)
        m_global.Cache.StoreStationConfigItems(*config);
    // The local programs read the entitlements only: the external service's
    // password stays in this process.
    if (!config->EqpPassword.IsEmpty()) {
        // Wiped first and emptied second: Empty alone would give up the buffer with the characters
        // still in it.
        SecureWipe(config->EqpPassword);
        config->EqpPassword.Empty();
        // The raw bytes hold the same password in encoded form and are what the broadcast below
        // sends on, so they are overwritten and then rebuilt from the message without it. If the
        // encoding fails they are dropped, so the old bytes cannot go out.
        if (config->RawMsg)
            SecureWipe(const_cast<char*>(config->RawMsg.Data()), static_cast<std::size_t>(config->RawMsg.Length()));
        CStringA encoded;
        if (config->QelEncode(encoded))
            config->RawMsg.Assign(encoded.GetString(), encoded.GetLength());
        else
            config->RawMsg.Reset();
        SecureWipe(encoded);
    }
    if (config->DestThreadId != 0 || origin.From == CMsgOrigin::Client) {
        PassOnUntilHandled(msg, origin);
    } else {
        // Every local program and every window follows the new
        // configuration, registered or not; the programs then hear that it
        // is complete.
        m_global.BroadcastRawToClients(msg, 0, 0);
        // The same closing message, action 26 with value "1", follows the configuration in
        // HandleClientIdentify, so a program sees one order of events whether it connects early or
        // late.
        CGeneralMsg ready;
        ready.Action = 26;
        ready.Value = CStringA("1", 1);
        m_global.BroadcastToClients(&ready, nullptr);
    }
    // The first configuration after a login starts the account download.
    if (config->DestThreadId == 0 && m_global.LoggedIn && !m_global.AccountsRequested) {
        // Set before the request, so that neither a second configuration nor HandleLoggedIn asks
        // again.
        m_global.AccountsRequested = true;
        m_global.RequestAccount(CString());
    }
    // The station's rights enable and disable commands.
    if (config->DestThreadId == 0)
        RunIdleUpdate();
}

void CMsgHandler::HandleConnectInfo(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* info = static_cast<CConnectInfoMsg*>(msg);
    if (origin.From == CMsgOrigin::Server) {
        CDataSocket* socket = origin.Socket;
        // A redirect without an address or port is ignored, and the present connection stays.
        if (info->CsIp.IsEmpty() || info->CsPort == 0)
            return;
        CString line;
        // The line is composed while the socket still belongs to the old connection, as the logout
        // follows.
        line.Format(_T("ConnectInfoMsg-CS(%s:%d->%s:%d)"), Wide(socket->PeerAddress).GetString(),
                    static_cast<int>(socket->PeerPort), Wide(info->CsIp).GetString(), info->CsPort);
        m_global.WriteActivityLog(line);
        m_global.ReportLoginProgress(_T("Redirecting CS..."), false);
        m_global.LogoutFromCS(3, MsgReasons::LoginInProgress, false, _T(""));
        // ConnectCS is given no address, so the new host and port have to be in the settings
        // before it is called.
        m_global.Settings.SetConnectHost(Wide(info->CsIp));
        m_global.Settings.ConnectPort = static_cast<UINT>(info->CsPort);
        m_global.ConnectCS(false);
        return;
    }
    if (origin.From != CMsgOrigin::Quote || info->QcsIp.IsEmpty() || info->QcsPort == 0)
        return;
    CSocketThread* worker = origin.Worker;
    const CString host = Wide(info->QcsIp);
    CString line;
    line.Format(_T("ConnectInfoMsg-QCS(%s:%d->%s:%d)"), worker->PeerHost.GetString(), worker->PeerPort,
                host.GetString(), info->QcsPort);
    m_global.WriteActivityLog(line);
    m_global.ReportLoginProgress(_T("Redirecting QCS..."), false);
    // Looks for the configured entry that the worker is connected to. The redirect goes into
    // AltHost and AltPort, so the configured address is not lost, and the first match ends the
    // search.
    for (const auto& owned : m_global.Settings.QuoteEntries) {
        CQuoteServerEntry* entry = owned.get();
        if (!entry->Matches(worker->PeerHost, worker->PeerPort))
            continue;
        entry->AltHost = host;
        entry->AltPort = info->QcsPort;
        entry->Connected = false;
        // The new connection replaces the worker that brought this.
        m_global.ConnectQCS(entry, info->QcsPort, worker);
        return;
    }
    // The worker matches no configured entry, so the redirect is followed with a temporary one,
    // which exists only until this function returns.
    CQuoteServerEntry unknown;
    unknown.Host = host;
    unknown.Port = info->QcsPort;
    m_global.ConnectQCS(&unknown, info->QcsPort, worker);
}

// ------------------------------------------------------------ login reply

void CMsgHandler::HandleLoginReply(CLoginMsg* reply, CDataSocket* socket)
{
    CWnd* owner = CWnd::FromHandle(m_global.MainWindow());
    // A reply with this bit is finished here, good or bad; nothing below runs, so it cannot alter
    // the state of the login.
    if ((reply->LoginFlags & 0x40) != 0) {
        if (!reply->IsReject() && (reply->Flags & 0x10) == 0) {
            // Copied now because HandleLogin wipes the reply's password when this function
            // returns.
            m_global.SessionPassword = reply->Password;
            ShowAppMessageBox(owner, _T("Password changed successfully."), LoadResString(IDS_LOGIN_CAPTION),
                              MB_OK | MB_ICONINFORMATION);
        } else {
            ShowAppMessageBox(owner, Wide(reply->Text1), LoadResString(IDS_LOGIN_CAPTION), MB_OK | MB_ICONWARNING);
            // The trader tries again: the password editor opens once this
            // reply has been dealt with.
            m_global.PostToMainFrame(WM_COMMAND, EditPasswordCommand, 0);
        }
        return;
    }
    // 0x04 is the bit that the repeated login with a new password sets further down. Its reply
    // makes the password the session's, unless 0x10 asks for another one.
    if ((reply->LoginFlags & 0x04) != 0 && (reply->Flags & 0x10) == 0)
        m_global.SessionPassword = reply->Password;

    if (reply->IsReject()) {
        // The order of the reject cases matters: a critical one ends the program even in the
        // directory phase, and access denied is reported without the dialog that the remaining
        // reasons get.
        if (reply->IsRejectReason(MsgRejectReasons::Critical)) {
            if (reply->IsRejectReason(MsgRejectReasons::MinVersion)
                || reply->IsRejectReason(MsgRejectReasons::EntitlementStatus)) {
                CLoginRejectDlg dialog(reply, owner);
                m_global.DoModalDialog(&dialog, true);
            } else {
                ShowAppMessageBox(owner, Wide(reply->Text1), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            }
            m_global.CloseWithSave = false;
            m_global.PostExit();
            return;
        }
        // In the directory phase a reject is no final answer: the next directory server gets its
        // turn, and the user sees no dialog.
        if (m_global.DirectoryPhase) {
            m_global.NextCSD(Wide(reply->Text1));
            return;
        }
        if (reply->IsRejectReason(MsgRejectReasons::AccessDenied)) {
            CString text = Wide(reply->Text1);
            if (text.IsEmpty())
                text = _T("Access denied to CS");
            m_global.ReportLoginProgress(text, false);
            CString line;
            line.Format(_T("%s(%s:%d)"), text.GetString(), Wide(socket->PeerAddress).GetString(),
                        static_cast<int>(socket->PeerPort));
            m_global.WriteActivityLog(line);
            m_global.DeniedCsEndpoint.Host = m_global.Settings.ConnectHost;
            m_global.DeniedCsEndpoint.Port = static_cast<int>(m_global.Settings.ConnectPort);
            m_global.LogoutFromCS(16, -1, false, _T("Access denied"));
            return;
        }
        CLoginRejectDlg dialog(reply, owner);
        if (m_global.DoModalDialog(&dialog, true) == IDOK) {
            const bool dupe = reply->IsRejectReason(MsgRejectReasons::DupeLogin);
            // The old connection is closed first; then the flag is set, so that PromptLogin finds
            // it when it opens the login again.
            m_global.LogoutFromCS(5, dupe ? MsgReasons::LoginInProgress : -1, false, _T("Login reject"));
            m_global.LastRejectWasDupeLogin = dupe;
            m_global.PromptLogin(true);
        } else {
            m_global.PostExitAskingWhileInUse();
        }
        return;
    }

    if ((reply->Flags & 0x10) != 0) {
        // Stopped so that it cannot run out while the user types. It is started again once the new
        // login is sent; after a cancel it stays off, as the program is leaving.
        KillTimer(m_global.MainWindow(), LoginTimer);
        CNewPasswordDlg dialog(reply, owner);
        if (m_global.DoModalDialog(&dialog, true) != IDOK) {
            m_global.PostExitAskingWhileInUse();
            return;
        }
        // The login goes again as the server answered it (version, brand,
        // addresses), with the new password, as this program and from this
        // end of the link.
        CLoginMsg change;
        change.Compressed = true;
        // The copy comes first: the assignments after it replace what the server's answer
        // contained, above all the password and the flags.
        CopyLoginFields(&change, reply);
        change.ProcessType = ManagerProcessType();
        change.Password = CStringA(dialog.NewPassword);
        // Drops 0x20 and adds 0x04, leaving the other bits as they were: 0x21 becomes 0x05. With
        // 0x04 the next reply is recognized as the answer to this change.
        change.LoginFlags = (reply->LoginFlags & ~0x20) | 0x04;
        change.SourceHostName = socket->LocalHostName;
        change.SourceIp = socket->LocalAddress;
        change.SourcePort = static_cast<int>(socket->LocalPort);
        m_global.SendToServer(&change);
        SecureWipe(change.Password);
        SetTimer(m_global.MainWindow(), LoginTimer, LoginTimerMs, nullptr);
        // The reply still carries 0x10, so this call takes over the session values and returns
        // before it marks the program as logged in.
        HandleLoggedIn(reply, socket);
        return;
    }
    // This bit belongs to Flags and has nothing to do with the 0x40 of LoginFlags tested at the
    // top.
    if ((reply->Flags & 0x40) != 0) {
        HandleServerList(reply, socket);
        return;
    }
    HandleLoggedIn(reply, socket);
}

void CMsgHandler::HandleServerList(CLoginMsg* reply, CDataSocket* socket)
{
    // With this option the list is not used at all: the connection is closed and the login starts
    // anew.
    if (m_global.CmdLine.Tarnwick) {
        m_global.LogoutFromCS(99, MsgReasons::LoginInProgress, false, _T("Tarnwick"));
        m_global.StartLogin();
        return;
    }
    CString line;
    line.Format(_T("Server List Received(%s:%d)"), Wide(socket->PeerAddress).GetString(),
                static_cast<int>(socket->PeerPort));
    m_global.WriteActivityLog(line);
    // From here on a reject is shown or reported, and no longer leads to the next directory
    // server.
    m_global.DirectoryPhase = false;
    m_global.StationCfg.SetFromLogin(*reply);
    TakeStationEntitlements();
    m_global.ReopenDomesOnFlagChange();
    m_global.Settings.LoadOrderEntryLists();
    m_global.OptionQuoteSource = _T("O");

    // The kept copy: the server list and what the dialogs show of it, never
    // the password.
    auto copy = std::make_unique<CLoginMsg>();
    // New items are made because those of the reply belong to the reply, while this copy is kept
    // after the message is gone.
    for (const auto& owned : reply->Servers)
        copy->AddLoginServerItem(new CLoginServerItem(*owned));
    copy->Pid = reply->Pid;
    copy->Features2 = reply->Features2;
    copy->Features4 = reply->Features4;
    copy->QuoteEntitlement0 = reply->QuoteEntitlement0;
    ServerListReply = std::move(copy);
    m_global.PingLoginServers(*ServerListReply);

    // Cleared before the dialog opens, so the choice of connections is offered once and later
    // lists go straight on to the quote servers.
    if (FirstServerList) {
        FirstServerList = false;
        if ((reply->Features2 & CStationCfg::ChooseConnections) != 0) {
            CLoginConnectionsDlg dialog(ServerListReply.get(), CWnd::FromHandle(m_global.MainWindow()));
            if (m_global.DoModalDialog(&dialog, true) != IDOK) {
                m_global.CloseWithSave = false;
                m_global.PostExit();
                return;
            }
            // The chosen endpoints have to be stored before ConnectQuoteServers runs below.
            for (int i = 0; i < CGlobal::ChosenCount; ++i)
                ParseHostPort(dialog.GetEndpointText(i), m_global.ChosenEndpoints[i].Host,
                              m_global.ChosenEndpoints[i].Port);
        }
    }
    m_global.ConnectQuoteServers();
}

void CMsgHandler::HandleLoggedIn(CLoginMsg* reply, CDataSocket* socket)
{
    // With 0x04 this answers the login repeated with a new password. Time, session values and
    // addresses were already taken from the first reply, so they are skipped.
    if ((reply->LoginFlags & 0x04) == 0) {
        if (reply->StationType == 'T') {
            ShowAppMessageBox(CWnd::FromHandle(m_global.MainWindow()), _T("Access denied. Managers only."),
                              LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            m_global.CloseWithSave = false;
            m_global.PostExit();
            return;
        }
        // A time that cannot be read gives 0 and leaves the last difference in force.
        if (const __time64_t serverTime = ParseDateTime(reply->Time); serverTime != 0) {
            // Positive when the server is ahead: 09:30:05 there against 09:30:00 from Now() gives
            // 5 seconds.
            m_global.ServerTimeDelta = serverTime - m_global.Now();
            const CTimeSpan delta(m_global.ServerTimeDelta);
            CString line;
            line.Format(_T("Server time delta updated (%s)"), delta.Format(_T("%Dd, %Hh, %Mm, %Ss")).GetString());
            m_global.WriteActivityLog(line);
            // Windows open across a login again show the new server time.
            m_global.Services.BroadcastServerTimeDelta();
        }
        m_global.ApplyLoginValues(*reply);
        // The addresses are replaced together, and only when the server has reported one.
        if (!reply->LocalIp.IsEmpty()) {
            socket->LocalHostName = reply->LocalHostName;
            socket->LocalAddress = reply->LocalIp;
            socket->LocalPort = static_cast<UINT>(reply->LocalPort);
        }
    }
    if ((reply->Flags & 0x10) != 0) {
        // The login itself goes on with the new password; the menus and
        // bars show the session values now.
        RunIdleUpdate();
        return;
    }
    m_global.OptionQuoteSource = m_global.IsMarketDataMode() ? _T("*") : _T("O");
    // Opens the connection for registrations: HandleClientRegister sends them to the connect
    // server only in this state.
    socket->State = LinkStates::Ok;
    m_global.LoggedIn = true;
    m_global.WriteActivityLog(_T("--- Logged in to DBS ---"));
    m_global.ReportLoginProgress(_T("--- Logged in to DBS ---"), true);
    // The path is relative to the current directory. The result is not looked at, so a file that
    // does not exist is no error.
    DeleteFile(_T(".\\$KepPos.ini"));
    m_global.SendWindowOpenedNotice(ManagerProcessType());
    // The configuration arrived first and could not ask for the accounts, as LoggedIn was still
    // false. When it arrives later, HandleStationConfig makes the request.
    if (StationConfigSeen && !m_global.AccountsRequested) {
        m_global.AccountsRequested = true;
        m_global.RequestAccount(CString());
    }
    // Without the quote bridge the login is complete here; the start-up
    // runs until the position handling takes it over.
    if (!m_global.IsQuoteBridgeInUse())
        m_global.LoginComplete = true;
    m_global.Services.RunPostLoginStartup();
}

// ------------------------------------------------------------ local clients

void CMsgHandler::HandleClientIdentify(CIdentifyMsg* identify, CDataSocket* socket)
{
    bool accepted = m_global.CheckHubProof(socket, identify->QuoteId);
    // A thread id names the client that replies go to: it must be its own,
    // neither another client's nor one the program uses itself.
    const int threadId = identify->ThreadId;
    // 0 is ruled out because a DestThreadId of 0 means "no destination": replies could not be
    // addressed to such a client.
    if (threadId == 0 || m_global.IsOwnThreadId(threadId))
        accepted = false;
    // Only proved clients count, since the id of an unproved one is not used for routing, and the
    // socket itself is left out. The loop ends as soon as accepted is false.
    for (POSITION pos = m_global.ClientSockets.GetHeadPosition(); accepted && pos != nullptr;) {
        const CDataSocket* other = m_global.ClientSockets.GetNext(pos);
        if (other != nullptr && other != socket && other->State == LinkStates::Ok
            && static_cast<int>(other->ThreadId) == threadId)
            accepted = false;
    }
    if (!accepted) {
        CString line;
        line.Format(_T("Local client refused (%s:%d)"), Wide(socket->PeerAddress).GetString(),
                    static_cast<int>(socket->PeerPort));
        m_global.LogHubRefusal(line);
        m_global.DropClient(socket);
        return;
    }
    // The identity is complete before State becomes Ok, the value that makes HandleMsg accept the
    // client's other messages.
    socket->Pid = identify->Pid;
    socket->PeerHostName = identify->LocalHostName;
    socket->PeerReportedAddress = identify->LocalIp;
    socket->PeerReportedPort = identify->LocalPort;
    socket->ProcessType = identify->ProcessType;
    socket->ThreadId = static_cast<DWORD>(threadId);
    socket->State = LinkStates::Ok;
    socket->MaxFrameLen = CDataSocket::MaxRecvData;
    socket->NotifyPing(false);
    m_global.SendWindowOpenedNotice(identify->ProcessType);
    // Configuration first, then the message that says it is complete; the client gets both
    // directly, without registering for them.
    CMainFrame::SendStationConfigToClient(m_global, socket);
    CGeneralMsg ready;
    ready.Action = 26;
    ready.Value = CStringA("1", 1);
    socket->Send(&ready, false);
    m_global.OnSatelliteIdentified(socket);
    m_global.OpenNextStartupApp();
}

void CMsgHandler::HandleClientRegister(CRegisterMsg* request, CDataSocket* socket)
{
    if (!m_global.OldRegistration)
        return;
    // Each object counts once per type: 10 objects with 3 types are 30 keys. A request over the
    // limit is refused as a whole, before anything is recorded; removals are not limited.
    if (request->Registering
        && !m_global.AllowClientKeys(socket, request->ObjectList.size() * request->MsgTypeList.size()))
        return;
    // Three registrations go out: the connect server's, the news service's
    // and the alert service's. News and alerts are passed on with every
    // subscriber; the connect server hears of a pair only when it is new.
    CRegisterMsg upstream;
    CRegisterMsg news;
    CRegisterMsg alerts;
    for (const CStringA& object : request->ObjectList) {
        const CString key(object);
        const bool isNews = object == "-NEWS-";
        const bool isAlert = object == "-ALERT-";
        // A reference to one of the three messages, so the code below fills the right one without
        // knowing which it is.
        CRegisterMsg& out = isNews ? news : isAlert ? alerts : upstream;
        bool objectAdded = false;
        for (MsgTypes type : request->MsgTypeList) {
            bool send = false;
            if (request->Registering) {
                // AddSubscriber stands first so that it runs for news and alerts too; with the
                // flags in front, the short circuit would skip it and the client would not be
                // recorded.
                send = m_global.OldRegistration->AddSubscriber(key, static_cast<unsigned>(type), socket)
                       || isNews || isAlert;
            } else {
                // A removal goes out only when RemoveSubscriber reports true and RegTable, if
                // there is one, has no entry for the key, so that another user of the same object
                // keeps receiving.
                send = m_global.OldRegistration->RemoveSubscriber(key, type, socket)
                       && !(m_global.RegTable && m_global.RegTable->HasKey(key));
            }
            if (!send)
                continue;
            // The object is named only once a type really goes out for it, and just once however
            // many follow.
            if (!objectAdded) {
                out.AddObject(object);
                objectAdded = true;
            }
            // Keeps each type single in the list, although the loop meets it again for the next
            // object.
            bool known = false;
            for (MsgTypes have : out.MsgTypeList)
                known = known || have == type;
            if (!known)
                out.AddMsgType(type);
        }
    }
    // All three messages carry the direction of the request, so one path serves registering and
    // removing.
    for (CRegisterMsg* out : {&upstream, &news, &alerts})
        out->Registering = request->Registering;
    news.Object = "-NEWS-";
    alerts.Object = "-ALERT-";
    if (!news.MsgTypeList.empty())
        m_global.SendToQuoteServer(&news, _T("-NEWS-"), static_cast<int>(socket->ThreadId), true);
    if (!alerts.MsgTypeList.empty())
        m_global.Services.SendRegistrationToAlertServers(&alerts);
    // Without a connection in this state nothing is sent; the subscription itself has already been
    // entered in OldRegistration or removed from it.
    if (!upstream.MsgTypeList.empty() && m_global.ServerSocket != nullptr
        && m_global.ServerSocket->State == LinkStates::Ok)
        m_global.SendToServer(&upstream);
}

