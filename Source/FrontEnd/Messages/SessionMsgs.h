// Session messages: login request and reply with the servers offered, the
// login state of stations, logout, identify and ping.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One server offered by a login reply.
class CLoginServerItem : public CTableItem<CLoginServerItem> {
public:
    CLoginServerItem() { Clear(); }
    CLoginServerItem(const CLoginServerItem&) = default;
    explicit CLoginServerItem(const CLoginServerItem* other) : CLoginServerItem() { *this = other; }
    CLoginServerItem& operator=(const CLoginServerItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    CStringA Station;
    CStringA ServerType;
    CStringA Region;
    CStringA Ip;
    int Port = 0;
    int PingTime = 0;
    int RecordId = 0; // written, never read back
};

// Login request from a program and the server's reply (the reply fills the
// server-side fields and the server list).
class CLoginMsg : public CTableMsg<CLoginMsg, MsgTypes::LoginMsg> {
public:
    CLoginMsg() { Clear(); }
    explicit CLoginMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLoginMsg(const CLoginMsg&) = delete;
    CLoginMsg& operator=(const CLoginMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    void AddLoginServerItem(CLoginServerItem* item) { Servers.Add(item); }
    CLoginServerItem* GetFirstLoginServerItem() const { return Servers.GetFirst(); }
    CLoginServerItem* GetNextLoginServerItem() const { return Servers.GetNext(); }
    int GetLoginServerItemCount() const { return Servers.GetCount(); }

    CStringA Pid;
    CStringA Password;
    int ProcessType = 0;
    CStringA LocalHostName;
    CStringA LocalIp;
    int LocalPort = 0;
    CStringA PeerIp;
    bool Chart = false;
    char QuoteProvider = 0;
    char StationType = 0;
    bool AllowAcctMaint = false;
    CStringA Time;
    CStringA PriorTradingDate;
    CStringA Text;
    int Version = 0;
    bool SuperUser = false;
    bool IniDataXch = false;
    CStringA QcsIp;
    bool ReplaceLogin = false;
    int LoginFlags = 0;
    CStringA Brand;
    CStringA MarketOpenTime;
    CStringA MarketCloseTime;
    int Flags = 0;
    CStringA Text1;
    CStringA DownloadUrl;
    CStringA DownloadUrl64;
    CStringA SettlementDate;
    CStringA SsoPayload;
    CStringA SsoSignature;
    CStringA SsoBrowserSignature;
    int Features = 0;
    int Features2 = 0;
    int Features3 = 0;
    int Features4 = 0;
    int Features5 = 0;
    int Features6 = 0;
    int Features7 = 0;
    int Features8 = 0;
    unsigned QuoteEntitlement0 = 0;
    unsigned QuoteEntitlement1 = 0;
    unsigned QuoteEntitlement2 = 0;
    unsigned QuoteEntitlement3 = 0;
    unsigned EntitlementStatus = 0;
    CStringA ExpireDateKva;
    CItemList<CLoginServerItem> Servers;
};

// The login state of one station (travels inside CLoginStatusMsg without
// list brackets: each item starts at its 34 field).
class CLoginStatusItem : public CTableItem<CLoginStatusItem> {
public:
    CLoginStatusItem() { Clear(); }
    CLoginStatusItem(const CLoginStatusItem&) = default;
    CLoginStatusItem& operator=(const CLoginStatusItem&) = default;

    static const CFieldTable& Fields();

    CStringA Station; // must not be empty: "34=~" cannot be read back
    bool LoggedIn = false;
    int Version = 0;
    int ProcessType = 0;
    CStringA CsPid;
    CStringA CsHost;
    CStringA CsIp;
    int CsPort = 0;
    CStringA QcsPid;
    CStringA QcsHost;
    CStringA QcsIp;
    int QcsPort = 0;
    CStringA Brand;
};

class CLoginStatusMsg : public CTableMsg<CLoginStatusMsg, MsgTypes::LoginStatusMsg, CBodyOptions{.itemReserve = 80}> {
public:
    CLoginStatusMsg() { Clear(); }
    explicit CLoginStatusMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLoginStatusMsg(const CLoginStatusMsg&) = delete;
    CLoginStatusMsg& operator=(const CLoginStatusMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes the first item's Station + "-S"

    void AddLoginStatusItem(CLoginStatusItem* item) { Items.Add(item); }
    CLoginStatusItem* GetFirstLoginStatusItem() const { return Items.GetFirst(); }
    CLoginStatusItem* GetNextLoginStatusItem() const { return Items.GetNext(); }
    int GetLoginStatusItemCount() const { return Items.GetCount(); }

    bool Reconcile = false;
    CItemList<CLoginStatusItem> Items;
};

class CLogoutMsg : public CTableMsg<CLogoutMsg, MsgTypes::LogoutMsg, qel::codec::FromFrameStart> {
public:
    CLogoutMsg() { Clear(); }
    explicit CLogoutMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLogoutMsg(const CLogoutMsg&) = default;
    CLogoutMsg& operator=(const CLogoutMsg&) = default;

    static const CFieldTable& Fields();

    int LogoutReason = 0;
    CStringA Station;
};

// Sent by a program right after its connection is up: who it is.
class CIdentifyMsg : public CTableMsg<CIdentifyMsg, MsgTypes::IdentifyMsg> {
public:
    // ProcessType values of the satellite programs (outside ProcessTypes).
    static constexpr int ChartProcess = 118;
    static constexpr int QelDdeProcess = 119;
    static constexpr int BrimvaleProcess = 160;

    CIdentifyMsg() { Clear(); }
    explicit CIdentifyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CIdentifyMsg(const CIdentifyMsg&) = default;
    CIdentifyMsg& operator=(const CIdentifyMsg&) = default;

    static const CFieldTable& Fields();

    CStringA Pid;
    int ProcessType = 0;
    int SubProcessType = 0;
    int ThreadId = 0;
    CStringA LocalHostName;
    CStringA LocalIp;
    int LocalPort = 0;
    int DbsNo = 0; // the body's 239; the routing part's belongs to the base
    char QuoteProvider = 0;
    int Version = 0;
    bool SuperUser = false;
    int FastServer = 0;
    bool CompressMsgs = false;
    CStringA QuoteId;
    bool Multicast = false;
    char QuoteSource = 0;
    bool OneQuoteOneMsg = false;
};

// Keep-alive: the bare header "1=000000~2=0001~".
class CPingMsg : public CBaseMsg {
public:
    CPingMsg() : CBaseMsg(MsgTypes::PingMsg) {}
    explicit CPingMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CPingMsg(const CPingMsg&) = default;
    CPingMsg& operator=(const CPingMsg&) = default;
    ~CPingMsg() override = default;

    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override { return true; }
};
