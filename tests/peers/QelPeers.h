// Protocol peers for tests and the demo: a directory server (CSD), connect
// servers (CS) and one quote server (QCS) per region, all on 127.0.0.1,
// speaking the message protocol as Manager expects of the firm's servers.
//
// Use:
//     CQelPeers peers;                      // CPeerOptions{} : demo station, 2 CSD, 2 CS, 5 QCS
//     std::string error;
//     if (!peers.Start(&error)) ...
//     CDataSocket::SetCaFile(peers.CaFile().c_str());
//     peers.WriteDirectoryFile("/some/folder");   // "$QelScsd.dat" with the CSD endpoints
//     peers.Directory(0)->RejectNextLogin({MsgRejectReasons::UnknownPid}, "Unknown Trader");
//     ... run the client ...
//     peers.WaitFor([&] { return peers.ConnectServer(0)->LoggedInCount() == 1; }, 5000);
//     for (const CPeerFrame& f : peers.ConnectServer(0)->Frames()) ... f.Type, f.Fields["Pid"]
//
// Threads: by default (Options.OwnThread) the peers run on a PollEventLoop in
// a thread of their own; every public operation may be called from any
// thread. The client's TLS handshake blocks its thread, so TLS tests need
// this mode. With OwnThread false the peers live on the calling thread's
// event loop (CurrentEventLoop), which the caller must run; actions are then
// deferred to that loop. The CPeerServer pointers stay valid until Stop.
//
// Ports: every server listens on ports the kernel gives (no range, no
// search) and keeps them bound until Stop, also while SetListening(false)
// refuses connections, so that no other program takes them meanwhile.
// Directory and connect servers have a plain port and a TLS port; the
// client's port rule runs TLS on ports of 19050 and above, which the
// kernel's ports are (Start fails when the kernel's range lies lower), so
// the directory file and the directory's server list name the TLS ports,
// which the client keeps as they are (a station without TLS to the connect
// server, Features4 bit 1 clear, reaches none). The plain ports are for
// test clients that connect to them directly. Quote servers are plain only.
//
// What each server does:
// - Directory: a CLoginMsg with the right trader id and password is
//   answered with a login reply carrying Flags 0x40, the station's feature
//   words and quote entitlements and the server list (CS entries with an
//   empty region, QCS entries per region, each with its ping time); a wrong
//   trader id is rejected with UnknownPid, a wrong password with
//   InvalidPassword.
// - Connect server: the login reply of a successful login (StationType,
//   Time from the clock, market hours, dates, the client's own addresses
//   echoed) followed by a CStationConfigMsg; a login with LoginFlags 0x40 on
//   a logged-in connection changes the password (the reply echoes the flags
//   and carries the new password); a demanded change (Flags 0x10 in the
//   reply) is completed by a login with LoginFlags 0x04. Logged in, it
//   answers account requests, account list requests and station list
//   requests and records logouts (then closes).
// - Quote server: a CIdentifyMsg is answered with the server's own identify
//   message, then (when the client asked for CompressMsgs) a CCompressionMsg
//   after which every byte it sends is one zlib stream flushed per frame,
//   then a CRegisterMsg with its object keys. Quote requests get a
//   CQuoteRplyMsg (level 1) and, when registering, a stream of CQuoteMsg
//   updates every UpdateIntervalMs (binary frames when the client's identify
//   said Encoding '2'); book requests get a CBookRplyMsg and, when
//   registering, CBookUpdateMsg updates of what changed in that book ('D'
//   for a level that left); each book is released alone. A symbol lookup gets a
//   CSymLookupRplyMsg of the market's symbols that start with the text
//   (Type 'S') or whose company name holds it (Type 'C'), case aside.
// - Pings: connect and quote servers send their own CPingMsg every
//   PingIntervalMs to each logged-in (identified) connection and never echo
//   the client's: the quote worker echoes every ping it gets, so an echo on
//   both sides would never end.
//
// Scripts (CPeerServer): one-shot outcomes for the next login or identify
// (reject with reasons, demand a password change, redirect), standing
// settings (silence, a reply delay, dropping a connection after K frames,
// refusing TLS, presenting the untrusted certificate, the listed ping time),
// and actions now (send a logout, drop every connection, redirect, close
// or reopen the listening ports).
//
// Records: every frame a server receives is kept as a CPeerFrame: its type,
// a readable text of its fields in which passwords show as "***", and a map
// of the decoded fields tests assert on. The password a login carried is
// kept apart in CPeerFrame::Secret, which is never part of Text or Fields:
// never print it. Connection events (accepted, TLS ok or failed, closed)
// are kept as CPeerEvent.
#pragma once

#include <atomic>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CBaseMsg;
class CLoginMsg;
class CPeerMarket;
class CPeerCa;
class CQelPeers;
struct CMarketOut;
struct CMarketRisk;
struct CWalkQuote;

enum class PeerKind { Directory, Connect, Quote };

// The station the peers serve (one trader login) and what the directory
// and the connect server tell the client about it.
struct CPeerStation {
    std::string Pid = "DEMO1";
    // A test account's password, not a secret: the demo prints it.
    std::string Password = "demo1234";
    char StationType = 'M';
    // Features .. Features8 (Features to Features5 are tags 265, 564, 641,
    // 642, 679): the trader's rights, in the directory's login reply and the
    // station configuration; a test sets its own through SetStation (or the
    // options) before the login. Features3 bit 15 (0x8000) allows complex
    // option orders; Features4 bit 1 (2) asks for TLS to the connect server;
    // Features2 bit 9 (0x200) opens the account list; the rest are clear,
    // so the pre-trade checks refuse what needs a right.
    unsigned Features[8] = {0, 0x200, 0x8000, 2, 0, 0, 0, 0};
    // The station's region flags (tag 598): bit 3 (0x8) is the region whose
    // stations see the book of brokers and trade the "MTL", "GTD" and
    // closing "CLO" orders.
    unsigned RegionFlags = 0;
    // QuoteEntitlement0 .. 3; bit 9 (0x200) of the first allows the "OPT" quote server
    // and the options feed, bits 1 to 3 the NYSE, Nasdaq and Arca feeds (QuoteFeeds.h).
    unsigned QuoteEntitlement[4] = {0x20E, 0, 0, 0};
    // The configuration's quote symbol limits and lite code (PeerStationSettings.cpp); 0: none.
    int SymbolLimit = 0;
    int SymbolLimitLite = 0;
    char LiteMode = 0;
    // The session values of the connect server's login reply
    // (PeerLoginValues.cpp): the Flags switches 0x01 (server stop), 0x02 (echo
    // mode) and 0x20 (demo system), IniDataXch, and the EntitlementStatus that, with Features5 bit
    // 0x400000, makes the client warn (1).
    int SessionFlags = 0;
    bool IniDataXch = true;
    unsigned EntitlementStatus = 0;
};

// One entry of the directory's server list (a CLoginServerItem).
struct CPeerListEntry {
    std::string ServerType; // "CS" or "QCS"
    std::string Region;     // empty for connect servers
    std::string Ip = "127.0.0.1";
    int Port = 0;
    int PingTime = 0; // negative: not measured
};

struct CPeerFrame {
    std::string Server; // "CSD1", "CS2", "QCS-NA"
    int Link = 0;       // the connection, numbered per server from 1
    bool Tls = false;
    bool Sent = false;   // a frame the peer sent (Text only; Fields stay empty)
    bool Binary = false; // sent in the binary form
    int Type = 0;
    std::string TypeName;
    std::string Text;                          // readable, passwords masked
    std::map<std::string, std::string> Fields; // decoded fields, passwords left out
    std::string Secret;                        // a login's password; never print it
    bool Has(const std::string& name) const { return Fields.count(name) != 0; }
    std::string Field(const std::string& name) const
    {
        const auto it = Fields.find(name);
        return it == Fields.end() ? std::string() : it->second;
    }
};

struct CPeerEvent {
    std::string Server;
    int Link = 0;
    // "accepted", "tls-ok", "tls-failed", "tls-refused", "closed" (by the
    // client), "dropped" (by the peer), "logged-in", "redirected"
    std::string What;
};

// A mail the connect peer's mailbox holds for the station.
struct CPeerMail {
    int RecordId = 0;
    std::string Time; // "HHMMSS"
    std::string Sender, Station;
    char StationType = 'T';
    std::string Text;
};

struct CPeerOptions {
    CPeerStation Station;
    // The connect peer's mailbox (a test fill): a mail list request gets
    // the mails after its RecordId, at most its RecordCnt; with
    // RejectMailList the request comes back rejected.
    std::vector<CPeerMail> Mailbox;
    bool RejectMailList = false;
    int DirectoryCount = 2;
    int ConnectCount = 2;
    std::vector<std::string> Regions = {"NA", "LA", "ASIA", "EUROPE", "OPT"};
    bool OwnThread = true;
    int UpdateIntervalMs = 250; // the servers' housekeeping tick
    // The market: its reference data file (empty: the market.txt compiled
    // in), the seed of its walk (0: the file's), and the time of one step
    // of the walk (0: the market moves only on StepMarket, for tests that
    // compare frames). Subscribed quotes go out on each step that moves
    // their symbol.
    std::string MarketFile;
    unsigned long long Seed = 0;
    int MarketStepMs = 250;
    // Quote servers stream every subscribed symbol as fast as the socket
    // takes it (for benchmarks of the client's receive path).
    // Registered books get a new size of their best bid or ask in turns.
    bool LoadMode = false;
    // The level 2 stream's quotes, in the reply and as updates, carry a key
    // text of their own beside the venue (LevelTwoKeyText).
    bool LevelTwoKeyTexts = false;
    // Load mode: told of each level 1 quote and book update before it is
    // encoded, on the peers' thread (a benchmark stamps its send time in it).
    std::function<void(CBaseMsg&)> LoadStamp;
    // Keep a record of every frame sent (off only for load benchmarks,
    // where the record itself would be what is measured).
    bool RecordSent = true;
    // Quote2Msg streams (Quote2Feed.h): the symbols whose level 1 updates
    // go to binary links as Quote2Msg frames, cycling through their flag
    // bytes, in place of CQuoteMsg updates.
    std::vector<std::string> Quote2Symbols;
    int PingIntervalMs = 20000; // the servers' own pings; 0: none
    // A slow connect server (PeerLoginHold.cpp): each login it gets is
    // answered this long after it came (ms), its reply and the station
    // configuration then as usual; 0: at once.
    int LoginReplyDelayMs = 0;
    // The peers' clock for the times they send (login reply Time, quote
    // times); null: the system clock. Called on the peers' thread: a test
    // that moves it keeps the time in an atomic.
    std::function<std::time_t()> Clock;
    // Frames and events kept per server; past this the oldest tenth goes,
    // so that a long demo run does not grow without end.
    std::size_t MaxRecords = 100000;
    // Told of every frame and event as it is recorded, on the peers' thread
    // (for logs: print Text, never Secret).
    std::function<void(const CPeerFrame&)> OnFrame;
    std::function<void(const CPeerEvent&)> OnEvent;
    // The administrators' station list (PeerStations.cpp): this many
    // generated traders ("GT0001" ...) beside the market's stations, the
    // page size of the list replies, and a script that hands a maintenance
    // request back to its sender (type 40) instead of doing it (called on
    // the peers' thread with the action and the station).
    int GeneratedTraders = 0;
    int StationPageSize = 100;
    // More traders by id (any case), and list pages in the ids' order
    // without regard to case ("ab9" between "AB8" and "AC1") instead of
    // byte order.
    std::vector<std::string> MoreTraders;
    bool CaselessStationPages = false;
    std::function<bool(char, const std::string&)> ReturnStationMaint;
};

// One running server. Script setters, actions and records may be used from
// any thread.
class CPeerServer {
public:
    CPeerServer(const CPeerServer&) = delete;
    CPeerServer& operator=(const CPeerServer&) = delete;
    virtual ~CPeerServer();

    const std::string& Name() const { return m_name; }
    PeerKind Kind() const { return m_kind; }
    const std::string& Region() const { return m_region; } // quote servers
    unsigned PlainPort() const { return m_plainPort; }
    unsigned TlsPort() const { return m_tlsPort; } // 0 for quote servers
    std::string Endpoint(bool tls) const;           // "127.0.0.1:port"

    // --- One-shot scripts: each applies to the next login (directory and
    // connect server: any CLoginMsg; quote server: the next identify).
    // Reject with these reasons (MsgRejectReasons values) and Text1.
    void RejectNextLogin(std::vector<int> rejectReasons, std::string text = {});
    // Connect server: answer the next login with Flags 0x10 and this reason in Text1.
    void DemandPasswordChange(std::string reason);
    // Answer the next login (quote server: identify) with a CConnectInfoMsg
    // naming another server instead (CsIp/CsPort; a quote server QcsIp/QcsPort).
    void RedirectNextLogin(std::string host, unsigned port);
    // Drops the one-shot scripts no login has used yet.
    void ForgetNextLogin();

    // --- Standing settings.
    void SetSilent(bool silent);          // no replies, no pings, no updates
    void SetRejectLogLists(bool reject);  // connect server: log list requests come back refused
    void SetWithholdCharts(bool withhold); // quote server: chart requests get no reply
    void SetReplyDelayMs(int ms);         // every frame sent waits this long
    // Requests that `pick` picks (given the record of the frame received)
    // wait unanswered, in the order they came; null picks none. A test
    // holds back one answer (a list, a symbol's quote) to make the
    // interleaving that a loaded server makes now and then.
    void HoldRequests(std::function<bool(const CPeerFrame&)> pick);
    // Stops holding and handles the held requests (PeerHold.cpp); those of
    // a connection that has ended are dropped.
    void ReleaseHeldRequests();
    void DropAfterFrames(int count);      // close a connection after its count-th frame (0: never)
    void SetRefuseTls(bool refuse);       // TLS port: close each connection before the handshake
    void SetUntrustedCertificate(bool untrusted); // TLS port: the untrusted authority's certificate
    void SetPingTime(int ms);             // what the directory lists for this server
    int PingTime() const;
    // Called with each login reply before it is sent (directory and connect server).
    void SetLoginReplyHook(std::function<void(CLoginMsg&)> hook);
    // Directory: list these entries instead of the running servers (empty: the running ones).
    void SetServerList(std::vector<CPeerListEntry> entries);
    // Connect server: called on the peers' loop after each order, trade or
    // position list reply with the request's type, instrument and start
    // record id (to push an update in the middle of a load).
    void SetAfterListReply(std::function<void(int type, char instrument, int recordId)> hook);

    // --- Actions now.
    // A CLogoutMsg with these MsgReasons (e.g. 48 Reconnect) to every logged-in
    // (quote server: identified) connection.
    void SendLogout(std::vector<int> reasons);
    void DropConnections();
    void SendRedirect(std::string host, unsigned port);
    // Sends an encoded frame to every logged-in connection, as the server
    // pushes its updates (PeerPush.cpp).
    void PushFrame(std::string bytes);
    // Connect server: an order-id message for the market's order `recordId`,
    // under the order's instrument, with these MsgReasons (35: an indication
    // of interest) to every logged-in connection; nothing for an order the
    // market does not hold (PeerOrderNotices.cpp).
    void PushOrderId(int recordId, std::vector<int> reasons);
    // Connect server: the market's order `recordId` confirmed late: an
    // order-id message with MsgConfirm 'X' and the sender's id; its later
    // updates carry 'X' too (PeerOrderNotices.cpp).
    void PushOrderConfirm(int recordId, std::string senderPid);
    // Connect server: a general event 143 (event 1) with the order's trigger
    // price, both bits of ValidFields set, under the order's account.
    void PushOrderEvent(int recordId, double triggerPrice);
    // A CGeneralMsg with this code and text to every logged-in connection.
    void PushGeneral(int code, std::string text = {});
    // Stops listening (a connect is refused, as by a server that is down;
    // the ports stay bound) or listens again on the same ports; connections
    // already made stay. Returns once the peers' loop has done it.
    void SetListening(bool listening);

    // --- Records.
    std::vector<CPeerFrame> Frames() const;
    std::vector<CPeerFrame> SentFrames() const;
    std::vector<CPeerFrame> FramesOfType(int type) const;
    int CountFrames(int type) const;
    std::vector<CPeerEvent> Events() const;
    int CountEvents(const std::string& what) const;
    int ConnectionCount() const; // open connections
    int LoggedInCount() const;   // logged in (quote server: identified)
    void ClearRecords();

protected:
    CPeerServer(CQelPeers& hub, PeerKind kind, std::string name, std::string region);

    struct Script {
        std::vector<int> rejectReasons;
        std::string rejectText;
        bool reject = false;
        std::string demandChange;
        bool demand = false;
        std::string redirectHost;
        unsigned redirectPort = 0;
        bool silent = false;
        bool withholdCharts = false;
        int delayMs = 0;
        int dropAfter = 0;
        bool refuseTls = false;
        bool untrusted = false;
        int pingTime = 0;
        std::function<void(CLoginMsg&)> replyHook;
        std::vector<CPeerListEntry> serverList;
        std::function<void(int, char, int)> afterList;
        std::function<bool(const CPeerFrame&)> hold;
        // The connect server rejects log list requests: it returns the
        // request itself.
        bool rejectLogLists = false;
    };

    // Changes the script under the lock.
    void Edit(const std::function<void(Script&)>& change);

    // Loop-side halves of the actions (run on the peers' loop).
    virtual void LoopSendLogout(const std::vector<int>& reasons) = 0;
    virtual void LoopDropConnections() = 0;
    virtual void LoopSendRedirect(const std::string& host, unsigned port) = 0;
    virtual void LoopSetListening(bool listening) = 0;
    virtual void LoopPushFrame(const std::string& bytes) = 0;
    virtual void LoopReleaseHeld() = 0;

    friend class CQelPeers;

    CQelPeers& m_hub;
    const PeerKind m_kind;
    const std::string m_name;
    const std::string m_region;
    unsigned m_plainPort = 0;
    unsigned m_tlsPort = 0;

    mutable std::mutex m_mutex; // guards everything below
    Script m_script;
    std::vector<CPeerFrame> m_frames;
    std::vector<CPeerFrame> m_sent;
    std::vector<CPeerEvent> m_events;
    int m_connections = 0;
    int m_loggedIn = 0;
};

class CQelPeers {
public:
    explicit CQelPeers(CPeerOptions options = {});
    CQelPeers(const CQelPeers&) = delete;
    CQelPeers& operator=(const CQelPeers&) = delete;
    ~CQelPeers();

    // Makes the test CA and opens every server; false (with a reason) when
    // a CA or a port cannot be had.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool IsRunning() const { return m_running; }

    const CPeerOptions& Options() const { return m_options; }
    // The trusted test CA (PEM) and the other authority's certificate.
    const std::string& CaFile() const;
    const std::string& UntrustedCaFile() const;
    // The test authority itself (for the feed server, FeedPeer.h).
    const CPeerCa& Ca() const;

    int DirectoryCount() const;
    int ConnectCount() const;
    CPeerServer* Directory(int index) const;
    CPeerServer* ConnectServer(int index) const;
    CPeerServer* QuoteServer(const std::string& region) const;
    std::vector<CPeerServer*> Servers() const;

    // The station (trader id, password, feature words) the servers use now.
    CPeerStation Station() const;
    void SetStation(const CPeerStation& station);

    // Writes "$QelScsd.dat" into `folder`: UTF-16 text with its mark, one
    // "127.0.0.1,port" line per directory server, by their TLS ports (or
    // their plain ports, for a client that is to fail its TLS handshake).
    bool WriteDirectoryFile(const std::string& folder, bool tlsPorts = true, std::string* error = nullptr) const;
    // Writes the demo desk's order defaults into `folder`, as a trader's
    // settings dialog would have saved them: "$QelDestInfo.dat" with the
    // default record of each instrument (time in force DAY, no account), so
    // that every destination the connect servers grant defaults to DAY, and
    // "$QelListExchInfo.dat" with a default destination per listing
    // exchange of the demo market that the demo accounts are routed to.
    bool WriteDeskDefaults(const std::string& folder, std::string* error = nullptr) const;
    // "CA_FILE=...", "CSD=127.0.0.1:p" (TLS port), "CSD_PLAIN=...", "CS=...",
    // "CS_TLS=...", "QCS_NA=..." and so on, one per line, for the program and logs.
    std::vector<std::string> DescribeLines() const;

    // Waits until `done` answers true: polls while the peers run on their
    // own thread, runs the calling thread's loop otherwise.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs) const;

    // The peers' clock.
    std::time_t Now() const;

    // Runs `action` on the peers' loop (internal use and tests).
    void Post(std::function<void()> action);

    // Moves the market `steps` steps (the walk, the fills it causes and the
    // quotes it sends) and returns once they are done. Not from the peers'
    // own loop thread when it runs its own.
    void StepMarket(int steps = 1);
    // Holds the walk still (the timed steps are skipped; StepMarket still
    // moves it) until let go: for a test that acts on a price it was shown.
    void HoldMarket(bool held) { m_marketHeld = held; }
    // Sets an account's symbol setting (its limits) as the firm's risk
    // administration does: the risk lists the connect servers answer from
    // then on (the next login's) carry it. Returns once it is set.
    void SetRisk(const CMarketRisk& risk);
    // The walk's quote of a symbol as it stands now (false: no such symbol).
    // Not from the peers' own loop thread when it runs its own.
    bool WalkQuote(const std::string& sym, CWalkQuote& quote);
    // The market; only on the peers' loop thread (from Post or a handler).
    CPeerMarket& Market() const;
    // The accounts of the market.
    std::vector<std::string> Accounts() const;
    // The order messages the connect servers received, server by server in
    // the order they came; with `last` above 0 only the newest that many.
    // Besides the order's terms their Fields hold SourceThreadId, Tracking,
    // OriginPid, OriginHostName, OriginIp, TempId, OrderFlags, OrderFlags2,
    // Imbalance and HaltReason as the client sent them.
    std::vector<CPeerFrame> ReceivedOrders(std::size_t last = 0) const;
    // Hands messages of the market to the connect servers, which send each
    // to the logged-in connections of its station (loop thread).
    void Publish(const std::vector<CMarketOut>& out);

private:
    friend class CPeerServer;
    void LoopStep();
    struct Impl;
    CPeerOptions m_options;
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_marketHeld{false};
    mutable std::mutex m_stationMutex;
    CPeerStation m_station;
};
