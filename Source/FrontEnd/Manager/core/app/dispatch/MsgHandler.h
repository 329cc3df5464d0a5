// CMsgHandler: the dispatcher of received messages. HandleMsg takes what the
// directory or connect server connection and the local clients send;
// HandleQuoteMsg what the quote server workers bring through the inbound
// queue. Both borrow the frame: the caller deletes it afterwards.
//
// Each builds the message's object (CGlobal::CreateMsg), sends a message that
// names a destination to that client or frame unless its type is one the
// dispatcher handles itself, hands the others to the handler of their type
// and forwards a type without a handler to those registered for its object.
// A frame that does not decode is not dispatched: its connection ends.
//
// Who may send what: the types only the servers send (login replies, station
// configuration, accounts, positions, order and trade updates and lists,
// risk, redirects, server general codes) are taken from the connect server
// alone (a redirect's quote part also from the quote connection it moves); a
// local client may send requests, registrations, orders, mail and client
// codes, and anything else it sends is dropped with a log line.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/MsgSpares.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <memory>

class CAcctItem;
class CAcctMaintRqstMsg;
class CAcctRqstMsg;
class CBaseMsg;
class CBaseFrame;
class CChartRplyMsg;
class CDataSocket;
class CQuoteRplyMsg;
class CDialog;
class COrderMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CWnd;
class CGeneralMsg;
class CGlobal;
class CIdentifyMsg;
class CLoginMsg;
class CQuote2Msg;
class CQuoteMsg;
class CQuoteRqstMsg;
class CRegisterMsg;
class CSocketThread;
class CTradeUpdateMsg;

// Where a message came from: the connect (or directory) server's socket, a
// local client's socket, or a quote connection's worker.
struct CMsgOrigin {
    enum Kind { Server, Client, Quote };
    Kind From = Server;
    CDataSocket* Socket = nullptr;
    CSocketThread* Worker = nullptr;
};

class CMsgHandler {
public:
    // The senders a type is taken from, one bit each.
    enum Senders : unsigned { FromServer = 1, FromClient = 2, FromQuote = 4 };
    // Who may send `type`, and whether a local client may send this message
    // (general codes from 90000 on are the servers').
    static unsigned SendersOf(int type);
    static bool ClientMaySend(const CBaseMsg& msg);
    // The types each dispatcher handles itself even when they name a
    // destination.
    static bool IsOwnType(int type, bool quote);

    using Handler = void (CMsgHandler::*)(CBaseMsg*, const CMsgOrigin&);
    // The handler of `type` in one dispatcher's table; null for a type
    // without one. `drop` tells a type that has a row but is neither handled
    // nor forwarded.
    static Handler HandlerOf(int type, bool quote, bool& drop);

    explicit CMsgHandler(CGlobal& global);
    CMsgHandler(const CMsgHandler&) = delete;
    CMsgHandler& operator=(const CMsgHandler&) = delete;
    virtual ~CMsgHandler();

    void HandleMsg(CBaseMsg* msg, CDataSocket* socket);
    void HandleQuoteMsg(CBaseMsg* msg, CSocketThread* worker);

    // Answers a local client's request: to its destination, or when it has
    // none to the thread that sent it (nothing when that is 0 too).
    void ReplyToSender(CBaseMsg* message);

    // A client's quote request, handled as if that client had sent it.
    void HandleClientQuoteRqst(CQuoteRqstMsg* request, CDataSocket* origin);
    // An unsubscribe of quote keys that no client and no window holds any
    // more (a client's own, or the keys of one that left; SourceThreadId
    // names the client): what the cache keeps of them at level 1 goes, and
    // the rest of the request goes upstream. Needs no socket.
    void ReleaseClientQuotes(CQuoteRqstMsg& request);

    // The last server list of a directory's reply (its password field is
    // never kept).
    std::unique_ptr<CLoginMsg> ServerListReply;
    // The connections dialog is offered with the first server list only.
    bool FirstServerList = true;
    // The account download starts once a connection to the server
    // (CGlobal::AccountsRequested; both flags are cleared when it is made):
    // at the first station configuration once logged in, or at the login
    // when a configuration was seen.
    bool StationConfigSeen = false;

    // The rows of the two tables.
    // The quote entitlements of the station configuration just loaded go
    // to the cache, whose spreads and windows check the feeds against them.
    void TakeStationEntitlements();
    void HandlePing(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleLogin(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleRegister(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleLogout(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleIdentify(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleQuoteRqst(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleConnectInfo(CBaseMsg* msg, const CMsgOrigin& origin);
    // The login's account reply loads the futures tables and fits the menus
    // to the station; a station configuration is checked for the DDE right;
    // a futures list reply fills the futures tables. Each then goes on as a
    // message without a handler does.
    void HandleAcctRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleStationConfig(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleStationUpdate(CBaseMsg* msg, const CMsgOrigin& origin); // StationHandlers.cpp
    void HandleFuturesSymListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    // The station lists of the accounts (StationHandlers.cpp): a reply for a
    // requester goes to it; one without account to the open trader status
    // dialog; else the first reply of an account keeps its stations.
    void HandleStationListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    // The day's orders, trades, positions and accounts (OrderHandlers.cpp,
    // AccountHandlers.cpp). An update of a list still loading is taken only
    // when it concerns a record already loaded; the list brings the others.
    void HandleOrderListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleTradeListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleFuturesOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleOptionsOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleForexOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBulletOrderUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleFuturesTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleOptionsTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleForexTradeUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    // What follows every trade update, cached or not: the order's leaves and
    // the position's quantities from the trade's totals, the execution
    // notices, and the log alert or price-change notice of its text.
    void NotifyTradeUpdate(const CTradeUpdateMsg& update);
    // The notice of a log text that carries the alert flag (bit 0 of
    // `flags`), when the trader's settings ask for it; false without the flag.
    bool ShowLogAlert(const CStringA& logMsg, int flags);
    void LogNotice(const CStringA& logMsg, int flags);
    void NotifyOrderUpdate(const COrderUpdateMsg& update);
    void HandleLog(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleAck(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleOrderId(CBaseMsg* msg, const CMsgOrigin& origin);
    // Order and trade query replies go to their requester; without one
    // they are dropped.
    void HandleOrderQueryRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleTradeQueryRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleAcctRqst(CBaseMsg* msg, const CMsgOrigin& origin);
    // Every cached account, to the local client that asked for the trader's.
    void SendOwnAccountList(const CAcctRqstMsg& request, CDataSocket* socket);
    void HandleAcctUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    // The status change notice of an account update, against the cached
    // account before the update: beep, sound and box as the settings say.
    void NotifyAccountStatusChange(const CAcctMaintRqstMsg& update, const CAcctItem& cached);
    void HandleRiskUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandlePdtCount(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandlePositionRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandlePositionRqst(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandlePosition(CBaseMsg* msg, const CMsgOrigin& origin);

    // --- Returned orders and locate offers (ReturnedOrders.cpp) ---
    // Who sent an order: a proved local client (its windows cannot own our
    // dialogs: the main frame does) or a window.
    struct COrderOwner {
        CDataSocket* Client = nullptr;
        CWnd* Window = nullptr;
    };
    void HandleOrder(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleLocateUpdate(const COrderUpdateMsg& update);
    // A basket the connect server refused, and basket updates.
    void HandleBasketOrder(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBasketUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    COrderOwner FindOrderOwner(int id) const;
    INT_PTR RunOrderDialog(CDialog& dialog, const COrderOwner& owner);
    void HandleReturnedOrder(COrderMsg& order, const COrderOwner& owner);
    bool AutoLocates(const COrderMsg& order) const;
    void RequestAutoLocate(COrderMsg& order, const COrderOwner& owner);
    void ReportReturnedReject(COrderMsg& order, const COrderOwner& owner);
    // The reject beep and sound, and with RejectBox the notice over the owner.
    void NotifyReject(const COrderOwner& owner, LPCTSTR title, LPCTSTR text, const CString& detail);
    // The connect server socket's host and address as source and origin,
    // the logged-in trader as origin.
    void StampServerSource(COrderMsg& order) const;
    void HandleRiskListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleMarginTierRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleInterestRateRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleInterestRateMaintRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleVopNewsListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    // Whether an update of `instrument` with `recordId` may enter the cache.
    bool PassesOrderGate(char instrument, int recordId) const;
    bool PassesTradeGate(char instrument, int recordId) const;
    bool PassesPositionGate(int recordId) const;
    // A satellite's general codes reach the window services; the connect
    // server's clock (90000) and zone (90016) set the server time. Each
    // then goes on as a message without a handler does.
    void HandleGeneral(CBaseMsg* msg, const CMsgOrigin& origin);
    // A chart reply for a window serves the chart series cache's waiters.
    void HandleChartRply(CBaseMsg* msg, const CMsgOrigin& origin);
    // The row of a type whose handler is not written yet: a server's message
    // goes to its destination or to those registered for it, as before; a
    // local client's is not acted on.
    void PassOnUntilHandled(CBaseMsg* msg, const CMsgOrigin& origin);

    // Market data (QuoteHandlers.cpp).
    void HandleQuote(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleQuote2(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleQuoteRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void RegisterReplyItems(CQuoteRplyMsg* reply, CDataSocket* client);
    // The window a reply is addressed to by its id: an open frame or the
    // main window; null when it is neither.
    CBaseFrame* WindowOfReply(int id) const;
    void HandleBookRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBookUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBookSnapUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleScanner(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleQuoteStatus(CBaseMsg* msg, const CMsgOrigin& origin);
    // The quote becomes what a new CQuoteMsg filled from the Quote2Msg is:
    // every member the Quote2Msg has no counterpart for goes back to its
    // initial value in place (a quote used again keeps its strings' buffers).
    static void CopyQuote2ToQuote(const CQuote2Msg& q2, CQuoteMsg& quote);
    // Charts, news and top ten (ChartNewsHandlers.cpp): a satellite's chart
    // request goes upstream by its object; headlines and top-ten updates go
    // to those registered, whatever their destination.
    void HandleChartRqst(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleNewsHeadline(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleTopTen(CBaseMsg* msg, const CMsgOrigin& origin);
    // A chart reply's feed, unless 127, as its symbol's.
    void StoreChartEntitlement(const CChartRplyMsg& reply);
    // Whether the station may see market data of the feed (127: always).
    bool IsEntitled(int feed) const;

    // --- Reference lists, administration replies and mail
    // (ReferenceListHandlers.cpp, AdminReplies.cpp, MailHandlers.cpp); the
    // servers' alone: a local client's is refused.
    void HandlePropDestListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleLeveragedEtf(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandlePmMargin(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBoGroupMargin(CBaseMsg* msg, const CMsgOrigin& origin);
    // A local client's market index list request goes to the quote servers.
    void HandleMdxListRqst2(CBaseMsg* msg, const CMsgOrigin& origin);
    // The quote servers' market index lists (92 and the exchanges' 166, 180,
    // 189, 192) and alerts (90, 167, 181, 190, 193), symbol lookups and
    // futures list requests (MarketIndexLists.cpp).
    void HandleMdxListRply2(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleNasdaqMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBovespaMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleTmxMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleArcaMdxListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleAlert2(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleNasdaqAlert(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleBovespaAlert(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleTmxAlert(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleArcaAlert(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleSymLookupRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleFuturesSymListRqst(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleCommListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleCommMaintRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleAcctAllocListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleEpListRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleEpUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleEpMaintRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleHtbMaintRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleVopNewsUpdate(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleVopNewsMaintRply(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleGeneralEvent(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleMail(CBaseMsg* msg, const CMsgOrigin& origin);
    void HandleNewMail(CBaseMsg* msg, const CMsgOrigin& origin);

    // --- General codes (GeneralCodes.cpp): a proved local client's codes
    // and the servers' session codes; true when the code was handled here.
    bool HandleClientGeneralCode(CGeneralMsg& msg, CDataSocket* socket);
    bool HandleServerGeneralCode(CGeneralMsg& msg, const CMsgOrigin& origin);
    // The codes that open a window for a client (24, 25, 33-36, 39, 42, 66-69).
    bool HandleClientWindowCode(const CGeneralMsg& msg);
    // A reply with `code` and `text`, addressed to the request's source, on
    // the connection the request came through.
    void ReplyGeneral(const CGeneralMsg& request, int code, const CStringA& text, const CMsgOrigin& origin);

    // --- Quote servers' registrations (QuoteRegistrations.cpp): counted
    // from CGlobal::ConnectQuoteServers on; the data refresh runs once every
    // quote-server connection has registered, and after a quote server's
    // reconnect with each registration.
    int RegisterCount = 0;
    void CountQuoteRegistration();

private:
    // The four steps over one dispatcher's tables.
    void Dispatch(CBaseMsg* frame, const CMsgOrigin& origin);
    void HandleUnprovedClient(CBaseMsg* frame, CDataSocket* socket);
    void RefuseFromClient(const CBaseMsg& msg, CDataSocket* socket);
    void HandleLoginReply(CLoginMsg* reply, CDataSocket* socket);
    void HandleServerList(CLoginMsg* reply, CDataSocket* socket);
    void HandleLoggedIn(CLoginMsg* reply, CDataSocket* socket);
    void HandleClientIdentify(CIdentifyMsg* identify, CDataSocket* socket);
    void HandleClientRegister(CRegisterMsg* request, CDataSocket* socket);

    // A level 1 quote, also one derived from a Quote2Msg: the cache record
    // and the registered receivers, within the entitlements and the trade
    // settings.
    void ProcessQuote(CQuoteMsg& quote);
    void SplitQuote2Trade(const CQuote2Msg& q2, CQuoteMsg& quote);
    void SplitQuote2BidAsk(const CQuote2Msg& q2, CQuoteMsg& quote);
    void SplitQuote2Level2(const CQuote2Msg& q2, CQuoteMsg& quote);
    // Client quote requests (ClientQuoteRequests.cpp): the cache key of a
    // request entry "symbol@exchange", the cached quote it drops, and the
    // split of what is left by service object.
    CString QuoteCacheKey(const CStringA& entry) const;
    // True when the entry's quote was cached (and is gone now).
    bool DropCachedQuote(const CStringA& entry);
    void SendQuoteRequestUpstream(CQuoteRqstMsg& request);

    CGlobal& m_global;
    // The factory's messages and the quote a Quote2Msg is split into, kept
    // for the next ones (MsgSpares.cpp).
    CMsgSpares m_spares;
};
