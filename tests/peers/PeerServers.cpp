#include "peers/PeerServers.h"

#include "peers/PeerCa.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/CompressionMsg.h"
#include "FrontEnd/Messages/FieldText.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <openssl/ssl.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

constexpr int FlagServerList = 0x40;
constexpr int FlagChangePassword = 0x10;
constexpr int LoginFlagPasswordChange = 0x40;
constexpr int LoginFlagKeepPassword = 0x04;

std::string Str(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

template <class V> std::string JoinNumbers(const std::vector<V>& values)
{
    std::string out;
    for (const V& v : values) {
        if (!out.empty())
            out += ',';
        out += std::to_string(static_cast<int>(v));
    }
    return out;
}

std::string JoinTexts(const std::vector<CStringA>& values)
{
    std::string out;
    for (const CStringA& v : values) {
        if (!out.empty())
            out += ',';
        out += Str(v);
    }
    return out;
}

std::string CharText(char c)
{
    return c ? std::string(1, c) : std::string();
}

void AddRouting(const CBaseMsg& m, CPeerFrame& r)
{
    auto put = [&r](const char* name, const std::string& value) {
        if (!value.empty() && value != "0")
            r.Fields[name] = value;
    };
    put("Object", Str(m.Object));
    put("SourceHostName", Str(m.SourceHostName));
    put("SourceIp", Str(m.SourceIp));
    put("SourcePort", std::to_string(m.SourcePort));
    put("SourceThreadId", std::to_string(m.SourceThreadId));
    put("Reasons", JoinNumbers(m.Reasons));
    put("RejectReasons", JoinNumbers(m.RejectReasons));
    if (m.Compressed)
        r.Fields["Compressed"] = "1";
}

void Put(CPeerFrame& r, const char* name, const CStringA& value)
{
    r.Fields[name] = Str(value);
}
void Put(CPeerFrame& r, const char* name, int value)
{
    r.Fields[name] = std::to_string(value);
}
void Put(CPeerFrame& r, const char* name, bool value)
{
    r.Fields[name] = value ? "1" : "0";
}
void Put(CPeerFrame& r, const char* name, char value)
{
    r.Fields[name] = CharText(value);
}

// The frame decoded as M, its record filled by `fill` with the fields tests
// assert on; null (the record says DecodeError) when it does not decode.
template <class M, class Fill> std::unique_ptr<CBaseMsg> Read(CBaseMsg* frame, CPeerFrame& rec, Fill fill)
{
    auto m = std::make_unique<M>(frame);
    if (!m->QelDecode()) {
        rec.Fields["DecodeError"] = "1";
        return nullptr;
    }
    rec.Text = Str(FieldsText(M::Fields(), *m));
    AddRouting(*m, rec);
    fill(*m, rec);
    return m;
}

// The message of the frame decoded as its class, with its record filled.
// The password of a login goes to Secret only.
std::unique_ptr<CBaseMsg> DecodeFrame(std::unique_ptr<CBaseMsg> frame, CPeerFrame& rec)
{
    CBaseMsg* f = frame.get();
    switch (f->MsgType) {
    case MsgTypes::PingMsg:
        return std::make_unique<CPingMsg>(f);
    case MsgTypes::LoginMsg:
        return Read<CLoginMsg>(f, rec, [](const CLoginMsg& m, CPeerFrame& r) {
            Put(r, "Pid", m.Pid);
            Put(r, "LoginFlags", m.LoginFlags);
            Put(r, "ProcessType", m.ProcessType);
            Put(r, "Version", m.Version);
            Put(r, "Brand", m.Brand);
            Put(r, "QcsIp", m.QcsIp);
            Put(r, "ReplaceLogin", m.ReplaceLogin);
            Put(r, "LocalHostName", m.LocalHostName);
            Put(r, "LocalIp", m.LocalIp);
            Put(r, "LocalPort", m.LocalPort);
            Put(r, "QuoteProvider", m.QuoteProvider);
            Put(r, "SuperUser", m.SuperUser);
            r.Secret = Str(m.Password);
        });
    case MsgTypes::IdentifyMsg:
        return Read<CIdentifyMsg>(f, rec, [](const CIdentifyMsg& m, CPeerFrame& r) {
            Put(r, "Pid", m.Pid);
            Put(r, "ProcessType", m.ProcessType);
            Put(r, "ThreadId", m.ThreadId);
            Put(r, "CompressMsgs", m.CompressMsgs);
            Put(r, "Encoding", m.Encoding);
            Put(r, "Version", m.Version);
            Put(r, "LocalHostName", m.LocalHostName);
            Put(r, "LocalIp", m.LocalIp);
            Put(r, "LocalPort", m.LocalPort);
            Put(r, "OneQuoteOneMsg", m.OneQuoteOneMsg);
            Put(r, "SuperUser", m.SuperUser);
        });
    case MsgTypes::LogoutMsg:
        return Read<CLogoutMsg>(f, rec, [](const CLogoutMsg& m, CPeerFrame& r) {
            Put(r, "LogoutReason", m.LogoutReason);
            Put(r, "Station", m.Station);
        });
    case MsgTypes::QuoteRqstMsg:
        return Read<CQuoteRqstMsg>(f, rec, [](const CQuoteRqstMsg& m, CPeerFrame& r) {
            r.Fields["Syms"] = JoinTexts(m.Syms);
            Put(r, "Registering", m.Registering);
            Put(r, "SnapQuote", m.SnapQuote);
            Put(r, "Level", m.Level);
            Put(r, "RqstId", m.RqstId);
            Put(r, "SpecialInst", m.SpecialInst);
        });
    case MsgTypes::BookRqstMsg:
        return Read<CBookRqstMsg>(f, rec, [](const CBookRqstMsg& m, CPeerFrame& r) {
            Put(r, "Sym", m.Sym);
            Put(r, "Origin", m.Origin);
            Put(r, "Registering", m.Registering);
            Put(r, "SnapQuote", m.SnapQuote);
        });
    case MsgTypes::RegisterMsg:
        return Read<CRegisterMsg>(f, rec, [](const CRegisterMsg& m, CPeerFrame& r) {
            Put(r, "Registering", m.Registering);
            r.Fields["Objects"] = JoinTexts(m.ObjectList);
            r.Fields["Types"] = JoinNumbers(m.MsgTypeList);
        });
    case MsgTypes::GeneralMsg:
        return Read<CGeneralMsg>(f, rec, [](const CGeneralMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Value", m.Value);
        });
    case MsgTypes::AcctRqstMsg:
        return Read<CAcctRqstMsg>(f, rec, [](const CAcctRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "Acct", m.Acct);
        });
    case MsgTypes::AcctListRqstMsg:
        return Read<CAcctListRqstMsg>(f, rec,
                                      [](const CAcctListRqstMsg& m, CPeerFrame& r) { Put(r, "Station", m.Station); });
    case MsgTypes::StationListRqstMsg:
        return Read<CStationListRqstMsg>(f, rec, [](const CStationListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "LastStation", m.LastStation);
            Put(r, "Flags", m.Flags);
        });
    case MsgTypes::LoginStatusMaintMsg:
        return Read<CLoginStatusMsg>(f, rec, [](const CLoginStatusMsg& m, CPeerFrame& r) {
            std::vector<CStringA> stations;
            for (CLoginStatusItem* item = m.GetFirstLoginStatusItem(); item; item = m.GetNextLoginStatusItem())
                stations.push_back(item->Station);
            r.Fields["Stations"] = JoinTexts(stations);
        });
    default:
        AddRouting(*f, rec);
        return nullptr;
    }
}

CStringA TimeText(std::time_t t, const char* format)
{
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &parts);
    return CStringA(text);
}

void FillRejection(CLoginMsg& reply, const std::vector<int>& reasons, const std::string& text)
{
    reply.RejectReasons.clear();
    for (int r : reasons)
        reply.AddRejectReason(static_cast<MsgRejectReasons>(r));
    reply.Text1 = text.c_str();
}

// False (with the reply made a rejection) when the trader id or the password is wrong.
bool CheckCredentials(const CLoginMsg& request, const CPeerStation& station, CLoginMsg& reply)
{
    if (Str(request.Pid) != station.Pid) {
        FillRejection(reply, {MsgRejectReasons::UnknownPid}, {});
        return false;
    }
    if (Str(request.Password) != station.Password) {
        FillRejection(reply, {MsgRejectReasons::InvalidPassword}, {});
        return false;
    }
    return true;
}

// Drops the oldest tenth of `records` once there are more than `limit`.
template <class T> void Trim(std::vector<T>& records, std::size_t limit)
{
    if (limit > 0 && records.size() > limit)
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(records.size() - limit + limit / 10));
}

} // namespace

std::string PeerTypeName(int type)
{
    switch (type) {
    case MsgTypes::PingMsg: return "PingMsg";
    case MsgTypes::LoginMsg: return "LoginMsg";
    case MsgTypes::RegisterMsg: return "RegisterMsg";
    case MsgTypes::LogoutMsg: return "LogoutMsg";
    case MsgTypes::IdentifyMsg: return "IdentifyMsg";
    case MsgTypes::QuoteMsg: return "QuoteMsg";
    case MsgTypes::QuoteRqstMsg: return "QuoteRqstMsg";
    case MsgTypes::QuoteRplyMsg: return "QuoteRplyMsg";
    case MsgTypes::AcctListRqstMsg: return "AcctListRqstMsg";
    case MsgTypes::StationListRqstMsg: return "StationListRqstMsg";
    case MsgTypes::GeneralMsg: return "GeneralMsg";
    case MsgTypes::BookRqstMsg: return "BookRqstMsg";
    case MsgTypes::AcctRqstMsg: return "AcctRqstMsg";
    case MsgTypes::StationConfigMsg: return "StationConfigMsg";
    case MsgTypes::LoginStatusMaintMsg: return "LoginStatusMaintMsg";
    case MsgTypes::CompressionMsg: return "CompressionMsg";
    case MsgTypes::ConnectInfoMsg: return "ConnectInfoMsg";
    default: return "Type" + std::to_string(type);
    }
}

void FillLoginReply(CLoginMsg& reply, const CLoginMsg& request, const CPeerLink& link, const CPeerStation& station,
                    std::time_t now)
{
    reply.Pid = request.Pid;
    reply.LoginFlags = request.LoginFlags;
    reply.LocalHostName = request.LocalHostName;
    reply.LocalIp = link.PeerAddress;
    reply.LocalPort = static_cast<int>(link.PeerPort);
    reply.Version = request.Version;
    reply.Brand = request.Brand;
    reply.StationType = station.StationType;
    reply.AllowAcctMaint = true;
    reply.Time = TimeText(now, "%Y%m%d%H%M%S");
    reply.MarketOpenTime = "093000";
    reply.MarketCloseTime = "160000";
    reply.PriorTradingDate = TimeText(now - 24 * 3600, "%Y%m%d");
    reply.SettlementDate = TimeText(now + 2 * 24 * 3600, "%Y%m%d");
    int* features[8] = {&reply.Features,  &reply.Features2, &reply.Features3, &reply.Features4,
                        &reply.Features5, &reply.Features6, &reply.Features7, &reply.Features8};
    for (int i = 0; i < 8; ++i)
        *features[i] = static_cast<int>(station.Features[i]);
    reply.QuoteEntitlement0 = station.QuoteEntitlement[0];
    reply.QuoteEntitlement1 = station.QuoteEntitlement[1];
    reply.QuoteEntitlement2 = station.QuoteEntitlement[2];
    reply.QuoteEntitlement3 = station.QuoteEntitlement[3];
}

// ---------------------------------------------------------------------------
// CPeerListener

bool CPeerListener::Open(unsigned port, int& error)
{
    error = 0;
    if (!Create(0, SOCK_STREAM, FD_ACCEPT)) {
        error = WSAGetLastError();
        return false;
    }
    const int on = 1;
    SetSockOpt(SO_REUSEADDR, &on, sizeof on);
    if (!Bind(port, "127.0.0.1") || !Listen(30)) {
        error = WSAGetLastError();
        Close();
        return false;
    }
    return true;
}

void CPeerListener::OnAccept(int errorCode)
{
    if (errorCode == 0 && m_onAccept)
        m_onAccept();
}

// ---------------------------------------------------------------------------
// CPeerServerBase

CPeerServerBase::CPeerServerBase(CQelPeers& hub, const CPeerCa& ca, PeerKind kind, std::string name,
                                 std::string region)
    : CPeerServer(hub, kind, std::move(name), std::move(region)), m_ca(ca)
{
}

CPeerServerBase::~CPeerServerBase()
{
    CloseAll();
}

bool CPeerServerBase::Listen(unsigned plainPort, unsigned tlsPort)
{
    int error = 0;
    auto plain = std::make_unique<CPeerListener>([this] { Accept(false); });
    if (!plain->Open(plainPort, error))
        return false;
    std::unique_ptr<CPeerListener> tls;
    if (tlsPort) {
        tls = std::make_unique<CPeerListener>([this] { Accept(true); });
        if (!tls->Open(tlsPort, error))
            return false;
        if (!m_tlsCtx)
            m_tlsCtx = m_ca.NewServerContext(false);
        if (!m_untrustedCtx)
            m_untrustedCtx = m_ca.NewServerContext(true);
        if (!m_tlsCtx || !m_untrustedCtx)
            return false;
    }
    m_plainListener = std::move(plain);
    m_tlsListener = std::move(tls);
    m_plainPort = plainPort;
    m_tlsPort = tlsPort;
    m_loop = &qel::CurrentEventLoop();
    const int tick = Options().UpdateIntervalMs > 0 ? Options().UpdateIntervalMs : 250;
    m_tick = m_loop->StartTimer(static_cast<unsigned>(tick), true, [this] {
        Sweep();
        OnTick();
    });
    if (Options().PingIntervalMs > 0 && m_kind != PeerKind::Directory) {
        m_pingTimer = m_loop->StartTimer(static_cast<unsigned>(Options().PingIntervalMs), true, [this] {
            if (PeekScript().silent)
                return;
            CPingMsg ping;
            for (CPeerLink* link : OpenLinks())
                if (link->LoggedIn)
                    link->WriteMsg(ping);
        });
    }
    return true;
}

void CPeerServerBase::CloseAll()
{
    if (m_loop) {
        if (m_tick)
            m_loop->StopTimer(m_tick);
        if (m_pingTimer)
            m_loop->StopTimer(m_pingTimer);
        for (auto id : m_delayed)
            m_loop->StopTimer(id);
    }
    m_tick = m_pingTimer = 0;
    m_delayed.clear();
    m_links.clear();
    m_plainListener.reset();
    m_tlsListener.reset();
    if (m_tlsCtx)
        SSL_CTX_free(m_tlsCtx);
    if (m_untrustedCtx)
        SSL_CTX_free(m_untrustedCtx);
    m_tlsCtx = m_untrustedCtx = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connections = 0;
    m_loggedIn = 0;
}

CPeerServer::Script CPeerServerBase::TakeScript()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Script copy = m_script;
    m_script.reject = false;
    m_script.rejectReasons.clear();
    m_script.rejectText.clear();
    m_script.demand = false;
    m_script.demandChange.clear();
    m_script.redirectHost.clear();
    m_script.redirectPort = 0;
    return copy;
}

CPeerServer::Script CPeerServerBase::PeekScript() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_script;
}

void CPeerServerBase::Record(const CPeerLink& link, const std::string& what)
{
    const CPeerEvent event{m_name, link.Id, what};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        Trim(m_events, Options().MaxRecords);
    }
    if (Options().OnEvent)
        Options().OnEvent(event);
}

void CPeerServerBase::SetLoggedIn(CPeerLink& link, bool loggedIn)
{
    if (link.LoggedIn == loggedIn)
        return;
    link.LoggedIn = loggedIn;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loggedIn += loggedIn ? 1 : -1;
}

CPeerLink* CPeerServerBase::FindLink(int id)
{
    for (auto& link : m_links)
        if (link->Id == id)
            return link->Open() ? link.get() : nullptr;
    return nullptr;
}

std::vector<CPeerLink*> CPeerServerBase::OpenLinks()
{
    std::vector<CPeerLink*> open;
    for (auto& link : m_links)
        if (link->Open())
            open.push_back(link.get());
    return open;
}

void CPeerServerBase::Sweep()
{
    std::erase_if(m_links, [](const std::unique_ptr<CPeerLink>& link) { return !link->Open(); });
}

void CPeerServerBase::Accept(bool tls)
{
    const Script script = PeekScript();
    ssl_ctx_st* ctx = tls ? (script.untrusted ? m_untrustedCtx : m_tlsCtx) : nullptr;
    auto link = std::make_unique<CPeerLink>(*this, m_nextLink++, ctx);
    CPeerListener* listener = tls ? m_tlsListener.get() : m_plainListener.get();
    if (!listener || !link->AcceptFrom(*listener))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections;
    }
    Record(*link, "accepted");
    if (tls && script.refuseTls) {
        Drop(*link);
        Record(*link, "tls-refused");
    }
    m_links.push_back(std::move(link));
}

void CPeerServerBase::Drop(CPeerLink& link)
{
    if (!link.Open())
        return;
    link.Shut();
    LinkEnded(link, "dropped");
}

void CPeerServerBase::OnLinkClosed(CPeerLink& link, bool) { LinkEnded(link, "closed"); }

void CPeerServerBase::LinkEnded(CPeerLink& link, const std::string& how)
{
    SetLoggedIn(link, false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_connections;
    }
    Record(link, how);
    OnLinkGone(link);
}

void CPeerServerBase::OnLinkTls(CPeerLink& link, bool ok)
{
    Record(link, ok ? "tls-ok" : "tls-failed");
}

void CPeerServerBase::OnLinkFrame(CPeerLink& link, std::unique_ptr<CBaseMsg> frame)
{
    CPeerFrame rec;
    rec.Server = m_name;
    rec.Link = link.Id;
    rec.Tls = link.Tls;
    rec.Type = frame->MsgType;
    rec.TypeName = PeerTypeName(frame->MsgType);
    std::unique_ptr<CBaseMsg> msg = DecodeFrame(std::move(frame), rec);
    if (Options().OnFrame)
        Options().OnFrame(rec);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(std::move(rec));
        Trim(m_frames, Options().MaxRecords);
    }
    const Script script = PeekScript();
    if (script.dropAfter > 0 && link.FramesReceived >= script.dropAfter) {
        Drop(link);
        return;
    }
    Handle(link, msg.get());
}

void CPeerServerBase::Reply(CPeerLink& link, CBaseMsg& msg)
{
    CStringA bytes;
    if (msg.QelEncode(bytes))
        ReplyBytes(link, bytes);
}

void CPeerServerBase::ReplyBytes(CPeerLink& link, const CStringA& bytes)
{
    const Script script = PeekScript();
    if (script.silent)
        return;
    if (script.delayMs <= 0) {
        link.Write(bytes);
        return;
    }
    Later(script.delayMs, [this, linkId = link.Id, bytes] {
        if (CPeerLink* target = FindLink(linkId))
            target->Write(bytes);
    });
}

void CPeerServerBase::Later(int ms, std::function<void()> action)
{
    auto id = std::make_shared<qel::EventLoop::TimerId>(0);
    *id = m_loop->StartTimer(static_cast<unsigned>(ms), false, [this, id, action = std::move(action)] {
        m_delayed.erase(*id);
        action();
    });
    m_delayed.insert(*id);
}

void CPeerServerBase::SendRedirectOn(CPeerLink& link, const std::string& host, unsigned port)
{
    CConnectInfoMsg info;
    if (m_kind == PeerKind::Quote) {
        info.QcsIp = host.c_str();
        info.QcsPort = static_cast<int>(port);
    } else {
        info.CsIp = host.c_str();
        info.CsPort = static_cast<int>(port);
    }
    CStringA bytes;
    if (info.QelEncode(bytes))
        link.Write(bytes);
    Record(link, "redirected");
}

bool CPeerServerBase::RedirectIfScripted(CPeerLink& link, const Script& script)
{
    if (script.redirectHost.empty())
        return false;
    SendRedirectOn(link, script.redirectHost, script.redirectPort);
    return true;
}

void CPeerServerBase::LoopSendLogout(const std::vector<int>& reasons)
{
    CLogoutMsg logout;
    for (int r : reasons)
        logout.AddReason(static_cast<MsgReasons>(r));
    for (CPeerLink* link : OpenLinks())
        if (link->LoggedIn)
            link->WriteMsg(logout);
}

void CPeerServerBase::LoopSetListening(bool listening)
{
    if (!listening) {
        m_plainListener.reset();
        m_tlsListener.reset();
        return;
    }
    int error = 0;
    if (!m_plainListener && m_plainPort) {
        auto plain = std::make_unique<CPeerListener>([this] { Accept(false); });
        if (plain->Open(m_plainPort, error))
            m_plainListener = std::move(plain);
    }
    if (!m_tlsListener && m_tlsPort) {
        auto tls = std::make_unique<CPeerListener>([this] { Accept(true); });
        if (tls->Open(m_tlsPort, error))
            m_tlsListener = std::move(tls);
    }
}

void CPeerServerBase::LoopDropConnections()
{
    for (CPeerLink* link : OpenLinks())
        Drop(*link);
}

void CPeerServerBase::LoopSendRedirect(const std::string& host, unsigned port)
{
    for (CPeerLink* link : OpenLinks())
        SendRedirectOn(*link, host, port);
}

// ---------------------------------------------------------------------------
// The directory server

void CDirectoryPeer::Handle(CPeerLink& link, CBaseMsg* msg)
{
    if (!msg)
        return;
    switch (msg->MsgType) {
    case MsgTypes::LoginMsg: {
        const auto& request = static_cast<const CLoginMsg&>(*msg);
        const Script script = TakeScript();
        if (RedirectIfScripted(link, script))
            return;
        const CPeerStation station = Station();
        CLoginMsg reply;
        FillLoginReply(reply, request, link, station, m_hub.Now());
        reply.ProcessType = ProcessTypes::CsDirector;
        if (script.reject)
            FillRejection(reply, script.rejectReasons, script.rejectText);
        else if (CheckCredentials(request, station, reply)) {
            reply.Flags |= FlagServerList;
            std::vector<CPeerListEntry> entries = script.serverList;
            if (entries.empty()) {
                for (CPeerServer* server : m_hub.Servers()) {
                    if (server->Kind() == PeerKind::Directory)
                        continue;
                    CPeerListEntry e;
                    e.ServerType = server->Kind() == PeerKind::Connect ? "CS" : "QCS";
                    e.Region = server->Region();
                    e.Port = static_cast<int>(server->PlainPort());
                    e.PingTime = server->PingTime();
                    entries.push_back(e);
                }
            }
            for (const CPeerListEntry& e : entries) {
                auto* item = new CLoginServerItem;
                item->Station = request.Pid;
                item->ServerType = e.ServerType.c_str();
                item->Region = e.Region.c_str();
                item->Ip = e.Ip.c_str();
                item->Port = e.Port;
                item->PingTime = e.PingTime;
                reply.AddLoginServerItem(item);
            }
        }
        if (script.replyHook)
            script.replyHook(reply);
        Reply(link, reply);
        if (!reply.IsReject())
            SetLoggedIn(link, true);
        return;
    }
    case MsgTypes::LogoutMsg:
        SetLoggedIn(link, false);
        Drop(link);
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// The connect server

void CConnectPeer::Handle(CPeerLink& link, CBaseMsg* msg)
{
    if (!msg)
        return;
    switch (msg->MsgType) {
    case MsgTypes::LoginMsg: {
        const auto& request = static_cast<const CLoginMsg&>(*msg);
        CPeerStation station = Station();
        CLoginMsg reply;
        FillLoginReply(reply, request, link, station, m_hub.Now());
        reply.ProcessType = ProcessTypes::ConnectServer;
        const auto sendConfig = [&] {
            CStationConfigMsg config;
            config.Station = station.Pid.c_str();
            unsigned* features[8] = {&config.Features,  &config.Features2, &config.Features3, &config.Features4,
                                     &config.Features5, &config.Features6, &config.Features7, &config.Features8};
            for (int i = 0; i < 8; ++i)
                *features[i] = station.Features[i];
            config.QuoteEntitlement0 = station.QuoteEntitlement[0];
            config.QuoteEntitlement1 = station.QuoteEntitlement[1];
            config.QuoteEntitlement2 = station.QuoteEntitlement[2];
            config.QuoteEntitlement3 = station.QuoteEntitlement[3];
            Reply(link, config);
        };
        const auto loggedIn = [&] {
            SetLoggedIn(link, true);
            link.Pid = request.Pid;
            Record(link, "logged-in");
        };

        if (link.LoggedIn && (request.LoginFlags & LoginFlagPasswordChange)) {
            const Script script = TakeScript();
            if (script.reject) {
                FillRejection(reply, script.rejectReasons, script.rejectText);
            } else {
                station.Password = Str(request.Password);
                m_hub.SetStation(station);
                reply.Password = request.Password;
                Record(link, "password-changed");
            }
            if (script.replyHook)
                script.replyHook(reply);
            Reply(link, reply);
            return;
        }
        if (link.ChangeDemanded && (request.LoginFlags & LoginFlagKeepPassword)) {
            link.ChangeDemanded = false;
            station.Password = Str(request.Password);
            m_hub.SetStation(station);
            reply.Password = request.Password;
            Record(link, "password-changed");
            const Script script = PeekScript();
            if (script.replyHook)
                script.replyHook(reply);
            Reply(link, reply);
            sendConfig();
            loggedIn();
            return;
        }
        const Script script = TakeScript();
        if (RedirectIfScripted(link, script))
            return;
        bool accepted = false;
        if (script.reject) {
            FillRejection(reply, script.rejectReasons, script.rejectText);
        } else if (CheckCredentials(request, station, reply)) {
            if (script.demand) {
                reply.Flags |= FlagChangePassword;
                reply.Text1 = script.demandChange.c_str();
                // The dialog refuses a new password equal to the one the reply carries.
                reply.Password = station.Password.c_str();
                link.ChangeDemanded = true;
            } else {
                accepted = true;
            }
        }
        if (script.replyHook)
            script.replyHook(reply);
        Reply(link, reply);
        if (accepted) {
            sendConfig();
            loggedIn();
        }
        return;
    }
    case MsgTypes::LogoutMsg:
        SetLoggedIn(link, false);
        Drop(link);
        return;
    case MsgTypes::AcctRqstMsg: {
        if (!link.LoggedIn)
            return;
        const auto& request = static_cast<const CAcctRqstMsg&>(*msg);
        CAcctRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Compressed = request.Compressed;
        reply.Station = request.Station;
        reply.Acct = request.Acct;
        for (const std::string& acct : Station().Accounts) {
            if (!request.Acct.IsEmpty() && Str(request.Acct) != acct)
                continue;
            auto* item = new CAcctItem;
            item->Acct = acct.c_str();
            item->Description = ("Demo account " + acct).c_str();
            item->GroupId = "DEMO";
            reply.AcctItems.Add(item);
        }
        reply.RecordCnt = reply.GetAcctCount();
        Reply(link, reply);
        return;
    }
    case MsgTypes::AcctListRqstMsg: {
        if (!link.LoggedIn)
            return;
        const auto& request = static_cast<const CAcctListRqstMsg&>(*msg);
        CAcctListRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Compressed = request.Compressed;
        reply.Station = request.Station;
        for (const std::string& acct : Station().Accounts)
            reply.AddAcct(acct.c_str(), "DEMO");
        Reply(link, reply);
        return;
    }
    case MsgTypes::StationListRqstMsg: {
        if (!link.LoggedIn)
            return;
        const auto& request = static_cast<const CStationListRqstMsg&>(*msg);
        const CPeerStation station = Station();
        CStationListRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Compressed = request.Compressed;
        reply.MsgVersion = request.MsgVersion;
        reply.Station = request.Station;
        reply.Acct = request.Acct;
        reply.RecordCnt = 100;
        if (request.LastStation.IsEmpty()) {
            struct Row {
                std::string name;
                char type;
                bool on;
            };
            const Row rows[] = {{station.Pid, station.StationType, true}, {"TRADER1", 'T', true}, {"TRADER2", 'T', false}};
            for (const Row& row : rows) {
                auto* item = new CStationItem;
                item->MsgVersion = request.MsgVersion;
                item->Station = row.name.c_str();
                item->StationType = row.type;
                item->LoggedIn = row.on;
                item->ProcessType = row.on ? ProcessTypes::Manager : 0;
                item->CsIp = row.on ? "127.0.0.1" : "";
                item->CsPort = row.on ? static_cast<int>(m_plainPort) : 0;
                reply.AddStationItem(item);
                reply.LastStation = item->Station;
            }
        }
        Reply(link, reply);
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// The quote servers

CQuotePeer::CQuotePeer(CQelPeers& hub, const CPeerCa& ca, std::string name, std::string region)
    : CPeerServerBase(hub, ca, PeerKind::Quote, std::move(name), std::move(region))
{
    double start = 100.0;
    for (const std::string& sym : hub.Options().Symbols) {
        SymbolState state;
        state.close = start;
        state.open = state.last = state.high = state.low = start + 0.25;
        state.volume = 100000;
        m_symbols[sym] = state;
        start += 37.5;
    }
}

CQuotePeer::SymbolState* CQuotePeer::Symbol(const std::string& sym)
{
    const auto it = m_symbols.find(sym);
    return it == m_symbols.end() ? nullptr : &it->second;
}

void CQuotePeer::OnLinkGone(CPeerLink& link)
{
    m_subscriptions.erase(link.Id);
}

void CQuotePeer::Handle(CPeerLink& link, CBaseMsg* msg)
{
    if (!msg)
        return;
    switch (msg->MsgType) {
    case MsgTypes::IdentifyMsg: {
        const auto& request = static_cast<const CIdentifyMsg&>(*msg);
        const Script script = TakeScript();
        if (RedirectIfScripted(link, script))
            return;
        CIdentifyMsg reply;
        reply.Object = request.Pid;
        reply.Pid = m_name.c_str();
        reply.ProcessType = ProcessTypes::QuoteServer;
        reply.LocalHostName = "localhost";
        reply.LocalIp = "127.0.0.1";
        reply.LocalPort = static_cast<int>(m_plainPort);
        reply.QuoteProvider = 'Q';
        if (script.reject) {
            for (int r : script.rejectReasons.empty() ? std::vector<int>{MsgRejectReasons::AccessDenied}
                                                      : script.rejectReasons)
                reply.AddRejectReason(static_cast<MsgRejectReasons>(r));
            Reply(link, reply);
            return;
        }
        Reply(link, reply);
        link.BinaryQuotes = request.Encoding == '2';
        link.Pid = request.Pid;
        SetLoggedIn(link, true);
        if (request.CompressMsgs) {
            CCompressionMsg on;
            on.CompressMsgs = true;
            Reply(link, on);
            if (!PeekScript().silent) {
                // Everything behind the switch is one zlib stream; with a
                // reply delay the switch waits for the delayed bytes.
                const int delay = PeekScript().delayMs;
                if (delay <= 0)
                    link.StartDeflate();
                else
                    Later(delay, [this, linkId = link.Id] {
                        if (CPeerLink* target = FindLink(linkId))
                            target->StartDeflate();
                    });
            }
        }
        CRegisterMsg reg;
        reg.Registering = true;
        if (m_region == "OPT") {
            reg.AddObject("-QUOTES.OPT-");
            reg.AddObject("-CHARTS.OPT-");
        } else if (m_region == "NA" || m_region.empty()) {
            reg.AddObject("-QUOTES-");
            reg.AddObject("-CHARTS-");
        } else {
            reg.AddObject(CStringA(("-QUOTES." + m_region + "-").c_str()));
            reg.AddObject(CStringA(("-CHARTS." + m_region + "-").c_str()));
        }
        reg.AddMsgType(MsgTypes::QuoteMsg);
        reg.AddMsgType(MsgTypes::BookUpdateMsg);
        Reply(link, reg);
        return;
    }
    case MsgTypes::QuoteRqstMsg: {
        const auto& request = static_cast<const CQuoteRqstMsg&>(*msg);
        CQuoteRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.RqstId = request.RqstId;
        reply.Level = request.Level;
        reply.Registering = request.Registering;
        reply.SnapQuote = request.SnapQuote;
        reply.TimeSalesType = request.TimeSalesType;
        Subscriptions& subs = m_subscriptions[link.Id];
        for (const CStringA& entry : request.Syms) {
            const std::string text = Str(entry);
            const std::size_t at = text.find('@');
            const std::string sym = text.substr(0, at);
            const char source = at != std::string::npos && at + 1 < text.size() ? text[at + 1] : 0;
            if (sym.empty())
                continue;
            if (request.Registering)
                subs.quotes[sym] = source;
            else if (!request.SnapQuote)
                subs.quotes.erase(sym);
            if (!request.Registering && !request.SnapQuote)
                continue;
            auto* item = new CQuoteItem;
            item->Sym = sym.c_str();
            item->QuoteSource = source;
            if (const SymbolState* state = Symbol(sym)) {
                item->LastPrice = state->last;
                item->BidPrice = state->last - 0.01;
                item->AskPrice = state->last + 0.01;
                item->LastSize = 100;
                item->BidSize = 300;
                item->AskSize = 200;
                item->OpenPrice = state->open;
                item->HighPrice = state->high;
                item->LowPrice = state->low;
                item->ClosePrice = state->close;
                item->CumVolume = state->volume;
                item->LastTime = TimeText(m_hub.Now(), "%H%M%S");
                item->Valid1 = CQuoteItem::LastValid | CQuoteItem::BidValid | CQuoteItem::AskValid |
                               CQuoteItem::OpenValid | CQuoteItem::HighValid | CQuoteItem::LowValid |
                               CQuoteItem::CloseValid;
            }
            reply.AddQuoteItem(item);
        }
        reply.RecordCnt = reply.GetQuoteItemCount();
        Reply(link, reply);
        return;
    }
    case MsgTypes::BookRqstMsg: {
        const auto& request = static_cast<const CBookRqstMsg&>(*msg);
        const std::string sym = Str(request.Sym).substr(0, Str(request.Sym).find('@'));
        Subscriptions& subs = m_subscriptions[link.Id];
        if (request.Registering == 1)
            subs.books[sym] = Str(request.Origin);
        else if (request.Registering == 0) {
            subs.books.erase(sym);
            return;
        }
        CBookRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Origin = request.Origin;
        reply.Sym = request.Sym;
        reply.DisplayType = request.DisplayType;
        if (const SymbolState* state = Symbol(sym)) {
            for (int level = 0; level < 5; ++level) {
                for (char side : {'B', 'S'}) {
                    auto* item = new CBookItem;
                    item->Side = side;
                    item->Price = side == 'B' ? state->last - 0.01 * (level + 1) : state->last + 0.01 * (level + 1);
                    item->Size = 100 * (level + 1);
                    item->Time = TimeText(m_hub.Now(), "%H%M%S");
                    item->Number = level;
                    reply.AddBookItem(item);
                }
            }
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::LogoutMsg:
        SetLoggedIn(link, false);
        Drop(link);
        return;
    default:
        return;
    }
}

void CQuotePeer::OnTick()
{
    if (m_subscriptions.empty() || PeekScript().silent)
        return;
    for (auto& [sym, state] : m_symbols) {
        ++state.step;
        // A walk that always comes back: the prices move and stay near their start.
        const int move = static_cast<int>((state.step * 7919u + sym.size() * 31u) % 11u) - 5;
        state.last = std::max(1.0, std::round((state.last + move * 0.01) * 100.0) / 100.0);
        state.high = std::max(state.high, state.last);
        state.low = std::min(state.low, state.last);
        state.volume += 100;
    }
    for (CPeerLink* link : OpenLinks()) {
        const auto it = m_subscriptions.find(link->Id);
        if (it == m_subscriptions.end() || !link->LoggedIn)
            continue;
        for (const auto& [sym, source] : it->second.quotes)
            if (const SymbolState* state = Symbol(sym))
                SendQuote(*link, sym, source, *state);
        for (const auto& [sym, origin] : it->second.books) {
            const SymbolState* state = Symbol(sym);
            if (!state)
                continue;
            CBookUpdateMsg update;
            update.Action = 'C';
            update.Sym = sym.c_str();
            update.Origin = origin.c_str();
            update.Side = (state->step & 1) ? 'S' : 'B';
            update.Price = update.Side == 'B' ? state->last - 0.01 : state->last + 0.01;
            update.Size = 100 + static_cast<int>(state->step % 10) * 100;
            update.Time = TimeText(m_hub.Now(), "%H%M%S");
            update.Number = 0;
            if (link->BinaryQuotes) {
                char buffer[CBinCode::MaxFrame + 16];
                const int length = update.QelEncode2(buffer, sizeof buffer);
                if (length > 0)
                    ReplyBytes(*link, CStringA(buffer, length));
            } else {
                Reply(*link, update);
            }
            if (!link->Open())
                break;
        }
    }
}

void CQuotePeer::SendQuote(CPeerLink& link, const std::string& sym, char source, const SymbolState& state)
{
    CQuoteMsg quote;
    quote.Sym = sym.c_str();
    quote.QuoteSource = source;
    quote.Level = 1;
    quote.LastPrice = state.last;
    quote.LastSize = 100;
    quote.BidPrice = state.last - 0.01;
    quote.BidSize = 300;
    quote.AskPrice = state.last + 0.01;
    quote.AskSize = 200;
    quote.OpenPrice = state.open;
    quote.HighPrice = state.high;
    quote.LowPrice = state.low;
    quote.CumVolume = state.volume;
    quote.UpdateTime = TimeText(m_hub.Now(), "%H%M%S");
    quote.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::OpenValid |
                   CQuoteMsg::HighValid | CQuoteMsg::LowValid;
    if (link.BinaryQuotes) {
        char buffer[CBinCode::MaxFrame + 16];
        const int length = quote.QelEncode2(buffer, sizeof buffer);
        if (length > 0)
            ReplyBytes(link, CStringA(buffer, length));
        return;
    }
    Reply(link, quote);
}
