// The loop side of the peer servers: listeners, connections, the record of
// every frame received, and the protocol of the directory, connect and
// quote servers. Everything here runs on the peers' loop thread; only the
// members of CPeerServer guarded by its mutex are shared with other threads.
#pragma once

#include "peers/PeerLink.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BinCode.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/FieldText.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/EventLoop.h"

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A local time as `format` (strftime) writes it.
CStringA TimeText(std::time_t t, const char* format);

class CPeerCa;
class CRnfRqstMsg;
struct CStationSettingFields;
class CTopTenRqstMsg;
class CScannerRqstMsg;
class CMailListRqstMsg;
class CScannerMsg;
class CSymLookupRqstMsg;
class CNewMailMsg;
class CGeneralMsg;
class CMdxListRqst2Msg;
class CRegisterMsg;

// A listening socket on 127.0.0.1, on a port the kernel gives, that calls
// back for each waiting connection. It keeps its port for its whole life,
// also while it stops listening, so that nobody else takes the port.
class CPeerListener : public CAsyncSocket {
public:
    explicit CPeerListener(std::function<void()> onAccept) : m_onAccept(std::move(onAccept)) {}
    // False (errno-style code in `error`) when no port can be had.
    bool Open(int& error);
    unsigned Port() const { return m_port; }
    // Connections are refused while it does not listen (the port stays bound).
    bool SetListening(bool listening);

protected:
    void OnAccept(int errorCode) override;

private:
    std::function<void()> m_onAccept;
    unsigned m_port = 0;
    bool m_paused = false;
};

// The readable text of the messages whose fields no table describes.
CStringA PeerText(const CQuoteMsg& m);
CStringA PeerText(const CBookUpdateMsg& m);

// The readable text of a message for the records of frames sent.
template <class M> CStringA SentText(const M& msg)
{
    if constexpr (requires { M::Fields(); })
        return FieldsText(M::Fields(), msg);
    else
        return PeerText(msg);
}

class CPeerServerBase : public CPeerServer, public CPeerLinkHandler {
public:
    CPeerServerBase(CQelPeers& hub, const CPeerCa& ca, PeerKind kind, std::string name, std::string region);
    ~CPeerServerBase() override;

    // Opens the plain listener and, with `tls`, the TLS one, each on a port
    // the kernel gives (PlainPort, TlsPort); false when either cannot be had
    // (nothing stays open then).
    bool Listen(bool tls);
    void CloseAll();

protected:
    // The received message, decoded as its class (null for a type the peers
    // do not read or a frame that did not decode).
    virtual void Handle(CPeerLink& link, CBaseMsg* msg) = 0;
    virtual void OnTick() {}
    virtual void OnLinkGone(CPeerLink& link) {}

    void OnLinkFrame(CPeerLink& link, std::unique_ptr<CBaseMsg> frame) override;
    void OnLinkTls(CPeerLink& link, bool ok) override;
    void OnLinkClosed(CPeerLink& link, bool byPeer) override;
    void OnLinkDrained(CPeerLink& link) override { OnDrained(link); }
    virtual void OnDrained(CPeerLink&) {}
    // Whether this server reads the frame type at all (others are refused).
    virtual bool Takes(int type) const = 0;

    void LoopSendLogout(const std::vector<int>& reasons) override;
    void LoopDropConnections() override;
    void LoopSendRedirect(const std::string& host, unsigned port) override;
    void LoopSetListening(bool listening) override;
    void LoopPushFrame(const std::string& bytes) override;
    void LoopReleaseHeld() override;

    // Sends unless the server is silent, after the reply delay when one is
    // set, and records what was sent (the readable text of its fields).
    template <class M> void Reply(CPeerLink& link, M& msg)
    {
        CStringA bytes;
        if (msg.QelEncode(bytes))
            Send(link, msg.MsgType, [&msg] { return SentText(msg); }, bytes, false);
    }
    // The same in the binary form (quote and book updates).
    template <class M> void ReplyBinary(CPeerLink& link, M& msg)
    {
        char buffer[CBinCode::MaxFrame + 16];
        const int length = msg.QelEncode2(buffer, sizeof buffer);
        if (length > 0)
            Send(link, msg.MsgType, [&msg] { return SentText(msg); }, CStringA(buffer, length), true);
    }
    void Send(CPeerLink& link, int type, const std::function<CStringA()>& text, const CStringA& bytes, bool binary);
    void ReplyBytes(CPeerLink& link, const CStringA& bytes);
    // A frame of a type the server does not take, one that does not decode,
    // or a request before the login: a log message with the reject reason,
    // or (not logged in) a logout with it, after which the server closes.
    void Refuse(CPeerLink& link, int type, int rejectReason, const std::string& text);
    // Ends a connection from this side.
    void Drop(CPeerLink& link);
    // A connection that ended either way (how: "dropped", "closed") stops
    // counting and is recorded.
    void LinkEnded(CPeerLink& link, const std::string& how);
    void Record(const CPeerLink& link, const std::string& what);
    void SetLoggedIn(CPeerLink& link, bool loggedIn);
    // A copy of the script with the one-shot parts taken out of the shared one.
    Script TakeScript();
    Script PeekScript() const;
    CPeerStation Station() const { return m_hub.Station(); }
    const CPeerOptions& Options() const { return m_hub.Options(); }
    CPeerLink* FindLink(int id);
    std::vector<CPeerLink*> OpenLinks();
    void SendRedirectOn(CPeerLink& link, const std::string& host, unsigned port);
    // Sends the script's redirect in place of a reply; true when it has one.
    bool RedirectIfScripted(CPeerLink& link, const Script& script);
    // Runs `action` on the loop after `ms` (timers of one delay run in the
    // order they were started); dropped when the server closes first.
    void Later(int ms, std::function<void()> action);

private:
    void Accept(bool tls);
    void Sweep();

    const CPeerCa& m_ca;
    std::unique_ptr<CPeerListener> m_plainListener;
    std::unique_ptr<CPeerListener> m_tlsListener;
    ssl_ctx_st* m_tlsCtx = nullptr;
    ssl_ctx_st* m_untrustedCtx = nullptr;
    std::vector<std::unique_ptr<CPeerLink>> m_links;
    int m_nextLink = 1;
    qel::EventLoop* m_loop = nullptr;
    qel::EventLoop::TimerId m_tick = 0;
    qel::EventLoop::TimerId m_pingTimer = 0;
    std::set<qel::EventLoop::TimerId> m_delayed;
    // The requests HoldRequests keeps: the connection's id and the message.
    std::vector<std::pair<int, std::unique_ptr<CBaseMsg>>> m_held;
};

class CDirectoryPeer : public CPeerServerBase {
public:
    using CPeerServerBase::CPeerServerBase;

protected:
    void Handle(CPeerLink& link, CBaseMsg* msg) override;
    bool Takes(int type) const override;
};

class CStationItem;
class CStationListRqstMsg;
class CStationMaintRqstMsg;
struct CFirmTables;

class CConnectPeer : public CPeerServerBase {
public:
    // Bit 1 of an account request's Flags asks for the list's end marker.
    static constexpr int AcctListEndFlag = 0x2;
    using CPeerServerBase::CPeerServerBase;
    // Sends each message of the market to the logged-in connections of its station.
    void Deliver(const std::vector<CMarketOut>& out);

protected:
    void Handle(CPeerLink& link, CBaseMsg* msg) override;
    bool Takes(int type) const override;

private:
    void HandleLogin(CPeerLink& link, const CLoginMsg& request);
    // Options' LoginReplyDelayMs (PeerLoginHold.cpp): keeps the login to
    // handle it later and answers true; false when there is no delay.
    bool HoldLogin(CPeerLink& link, const CBaseMsg& request);
    // The list requests of a logged-in station.
    void HandleList(CPeerLink& link, CBaseMsg& msg);
    // The reference lists that follow the account list: destinations,
    // margin tiers, newsletters, interest rates (PeerReferenceLists.cpp).
    void HandleReferenceList(CPeerLink& link, CBaseMsg& msg);
    // The account list's end marker: the accounts' groups.
    void FillAccountListEnd(CAcctRplyMsg& reply);
    // The script's step after a list reply (an update pushed mid-load).
    void AfterListReply(CPeerLink& link, int type, char instrument, int recordId);
    // Account maintenance and automatic liquidation (PeerAccountActions.cpp).
    void HandleAccountAction(CPeerLink& link, CBaseMsg& msg);
    void HandleNewMail(CPeerLink& link, const CNewMailMsg& mail);
    void HandleMailListRqst(CPeerLink& link, const CMailListRqstMsg& request);
    // The easy-to-borrow request (175, "acct,sym"): 176 "acct,sym,ETB,TPP".
    void HandleEtbInfo(CPeerLink& link, const CGeneralMsg& request);
    // The administrators' station list and maintenance (PeerStations.cpp):
    // false when the request is not one of the list's (the login status
    // rows answer it).
    bool HandleStationList(CPeerLink& link, const CStationListRqstMsg& request);
    void HandleStationMaint(CPeerLink& link, const CStationMaintRqstMsg& request);
    void LoadStations();
    struct StationEntry {
        std::shared_ptr<CStationItem> Record;
        std::string Manager; // the Manager that manages a trader
    };
    std::map<std::string, StationEntry> m_stations;
    // The traders a Manager manages, in id order.
    std::vector<CStringA> AssignedTo(const std::string& manager) const;
    bool m_stationsLoaded = false;
    // The firm's tables a super manager maintains (PeerFirmTables.cpp):
    // false for a message that is none of theirs.
    bool HandleFirmTable(CPeerLink& link, CBaseMsg& msg);
    // The kept destinations or commissions answer their list request once
    // a maintenance request changed them; false before.
    bool AnswerFirmDests(CPeerLink& link, const CBaseMsg& request);
    bool AnswerFirmComms(CPeerLink& link, const CBaseMsg& request);
    bool AnswerFirmRates(CPeerLink& link, const CBaseMsg& request);
    CFirmTables& Firm();
    std::shared_ptr<CFirmTables> m_firm;
};

class CQuotePeer : public CPeerServerBase {
public:
    // The buying and the selling broker of a Brazilian print; whether a
    // symbol is Brazilian (".BR").
    static std::pair<std::string, std::string> PrintBrokers(const std::string& sym, int step);
    static bool IsBrazilianSymbol(const std::string& sym);
    CQuotePeer(CQelPeers& hub, const CPeerCa& ca, std::string name, std::string region);
    // Sends the quotes and book changes of the symbols that moved to their subscribers.
    void OnMarketMoved(const std::vector<std::string>& moved);

protected:
    void Handle(CPeerLink& link, CBaseMsg* msg) override;
    bool Takes(int type) const override;
    void OnLinkGone(CPeerLink& link) override;
    void OnDrained(CPeerLink& link) override;

private:
    struct Subscriptions {
        // Base symbol and quote source: a symbol's level 1 and level 2
        // subscriptions are two, each released alone.
        std::set<std::pair<std::string, char>> quotes;
        // A registered book, by base symbol and book source, each released
        // alone: its kind and the levels it was last sent (bids, asks), so
        // that a move sends what changed, a 'D' for a level that left.
        struct Book {
            int kind = 0;
            std::vector<CWalkLevel> sent[2];
        };
        std::map<std::pair<std::string, std::string>, Book> books;
        // A registered book snapshot (type 182 with Registering 1), by base
        // symbol and book source: its kind. Each move of the symbol pushes
        // the book's levels again (type 184).
        std::map<std::pair<std::string, std::string>, int> snapshots;
        // Time and sales: base symbol and stream ('t' prints, '&' prints
        // and quotes).
        std::set<std::pair<std::string, char>> prints;
    };
    void HandleIdentify(CPeerLink& link, const CIdentifyMsg& request);
    void HandleQuoteRqst(CPeerLink& link, const CQuoteRqstMsg& request);
    void HandleBookRqst(CPeerLink& link, const CBookRqstMsg& request);
    void HandleChartRqst(CPeerLink& link, const CChartRqstMsg& request);
    // The book of brokers (PeerBrokers.cpp): type 177 by symbol (SpecialInst
    // 32) or by broker code (64), answered with 178 items of each broker's
    // (or each symbol's) day over the walk's kept prints.
    void HandleBookOfBrokersRqst(CPeerLink& link, const CQuoteRqstMsg& request);
    // Market lists (MarketLists.cpp).
    void HandleTopTenRqst(CPeerLink& link, const CTopTenRqstMsg& request);
    // The ranked symbols of a top ten code (">PCU", ">ACTBR" ...), and the
    // changed lists pushed (type 123) to the links registered for them.
    static constexpr std::size_t TopTenLength = 25;
    std::vector<std::string> TopTenList(const std::string& code) const;
    void SendTopTenChanges();
    std::map<int, std::map<std::string, std::vector<std::string>>> m_topTens; // link -> code -> last sent
    // The scanner service (PeerScanner.cpp): the day's hits (type 104) to
    // the requester's window, then a hit (type 186) pushed to every
    // subscribed link whenever the walk makes a new day high or low (a
    // 52-week one past market.txt's range).
    void HandleScannerRqst(CPeerLink& link, const CScannerRqstMsg& request);
    void SendScannerHits(const std::vector<std::string>& moved);
    void SendScannerHit(CPeerLink& link, CScannerMsg& hit);
    std::set<int> m_scanners;                                    // subscribed links
    std::map<std::string, std::pair<double, double>> m_scanSeen;  // sym -> day high, low last pushed
    void HandleRnfRqst(CPeerLink& link, const CRnfRqstMsg& request);
    void HandleFuturesSymListRqst(CPeerLink& link, const CBaseMsg& request);
    void AddFuturesDepthItems(CQuoteRplyMsg& reply, const std::string& sym) const;
    void SendFuturesDepth(CPeerLink& link, const std::string& sym);
    std::map<int, int> m_depthMoves; // link -> moves with futures depth sent
    void HandleSymLookupRqst(CPeerLink& link, const CSymLookupRqstMsg& request);
    // The market index lists of the exchanges (PeerIndexLists.cpp).
    void SendQuote(CPeerLink& link, const std::string& sym, char source, const CWalkQuote& q);
    // What changed in a book since it was last sent: a price-level book's
    // levels that left ('D'), came ('A') or changed size ('C'); an order
    // book's lines that changed ('C') or emptied ('D', from the bottom).
    void SendBookChange(CPeerLink& link, const std::string& sym, const std::string& origin,
                        Subscriptions::Book& book);
    // The levels of a symbol's book, the walk's inside quote first, into a
    // reply or a snapshot; false for a symbol the walk does not know.
    bool AddBookItems(CBookRplyMsg& reply, const std::string& sym) const;
    // A registered snapshot's book as it stands now (type 184), keyed by its
    // Object "symbol@source-kind" as the registration was.
    void SendBookSnapshot(CPeerLink& link, const std::string& sym, const std::string& origin, int kind);
    // The venues' level 2 quotes of a symbol as its inside quote moves.
    void SendLevelTwoQuotes(CPeerLink& link, const std::string& sym, const CWalkQuote& w, const CStringA& time);
    // The options exchanges' quotes of an option as it moves (PeerLevelTwo.cpp).
    void SendOptionMontage(CPeerLink& link, const std::string& sym, const CWalkQuote& w, const CStringA& time);
    // A time and sales stream's new print, and on "SYM@&" its quote (PeerTimeSalesStream.cpp).
    void SendTimeSales(CPeerLink& link, const std::string& sym, char stream, const CWalkQuote& w);
    // Up to `count` of the recent prints (with '&' prints and quotes), newest first.
    void AddTimeSalesItems(CQuoteRplyMsg& reply, const std::string& sym, char stream, const CWalkQuote& w, int count);
    std::map<std::pair<int, std::string>, unsigned> m_montageMoves; // link and option -> moves sent
    // Load mode: writes quotes until the socket pushes back.
    void Pump(CPeerLink& link);
    void SendLoadBookUpdate(CPeerLink& link, const std::string& sym, const std::string& origin, int kind,
                            unsigned long long turn);
    unsigned long long m_loadTurns = 0; // load mode: book updates sent
    // What an identified link hears first (QuoteSessionNotices.cpp): the
    // feed is up and the day's first headline.
    void SendSessionNotices(CPeerLink& link);

    // Exchange alerts and market index lists (PeerMarketAlerts.cpp): the
    // links registered for "-ALERT-" with their alert types, the alerts of a
    // market step, and the list replies.
    void HandleAlertRegister(CPeerLink& link, const CRegisterMsg& request);
    void SendMarketAlerts();
    // The equity halted now: from the halt alert of its cycle up to the
    // resumption; null at other times.
    const CMarketSymbol* HaltedSymbol() const;
    void HandleIndexListRqst(CPeerLink& link, const CMdxListRqst2Msg& request);
    std::map<int, std::set<int>> m_alertTypes;

    // Quote2Msg streams (Quote2Feed.cpp): whether the link gets the
    // symbol's updates as Quote2Msg frames, and the frames of one step.
    bool SendsQuote2(const CPeerLink& link, const std::string& sym) const;
    void SendQuote2(CPeerLink& link, const CWalkQuote& w, const CStringA& time);

    std::map<int, Subscriptions> m_subscriptions; // by link
    std::set<int> m_pumping;                      // links with a pump pending
};

// The login reply of a successful login, filled from the request and the station.
void FillLoginReply(CLoginMsg& reply, const CLoginMsg& request, const CPeerLink& link, const CPeerStation& station,
                    std::time_t now);
// The session values of the connect server's login reply from the station
// (PeerLoginValues.cpp).
void FillSessionValues(CLoginMsg& reply, const CPeerStation& station);
// The station's id, feature words, quote entitlements, symbol limits and lite
// code, as its configuration and its station updates carry them
// (PeerStationSettings.cpp).
void FillStationSettings(CStationSettingFields& fields, const CPeerStation& station);
// A station update (type 42) of the whole station, encoded, for PushFrame.
std::string StationUpdateFrame(const CPeerStation& station);
// Market index list requests (PeerMarketAlerts.cpp): whether the type is
// one, and the frame decoded with its record filled (null when it does not
// decode).
bool IsIndexListRequest(int type);
std::unique_ptr<CBaseMsg> ReadIndexListRequest(CBaseMsg* frame, CPeerFrame& rec);
// The exchange alert cycle (PeerMarketAlerts.cpp): every AlertEverySteps
// steps of the market one alert goes out, a halt, the resumption, a price
// indication and an order imbalance in turn, all four on one equity, the
// next four on the next equity of the market.
constexpr int AlertEverySteps = 4;
constexpr int AlertCycleSteps = 4 * AlertEverySteps;
// The equity whose cycle holds market step `step`; null when the market
// has none.
const CMarketSymbol* AlertCycleSymbol(const CMarketData& data, int step);
// The objects a quote peer of the region registers (QuoteObjects.cpp).
std::vector<std::string> QuoteObjectsOf(const std::string& region);
// Readable type name of a message type ("LoginMsg"), "Type%d" for others.
std::string PeerTypeName(int type);
