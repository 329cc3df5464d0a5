/*
 * Plays the servers a client under test talks to: a directory that lists the others, a connect
 * server for accounts, orders and lists, and a quote server for quotes, books and charts. A
 * listener accepts a link, OnLinkFrame decodes and records its frames, and Takes and Handle choose
 * the answer; Send and ReplyBytes put bytes on the link, subject to the script's silence and
 * delay. m_mutex covers the script, the records and the counts, while links, timers and
 * subscriptions are used without it on the event loop. Listen has to succeed before delayed
 * replies can work, as it sets the loop, and CloseAll undoes it.
 */
#include "peers/PeerServers.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteFundamentals.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "peers/PeerCa.h"
#include "peers/PeerChartBars.h"
#include "peers/PeerLevelTwo.h"
#include "peers/QuoteFeeds.h"

#include "FrontEnd/Messages/AcctAllocMsgs.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/OcoMsgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderRecordMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/CompressionMsg.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/FieldText.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

namespace {

// The source of a level 2 quote subscription ("SYM@2"): its updates are the
// level 2 quotes, never level 1 ones.
constexpr char LevelTwoSource = '2';
// The futures ladder's depth object, its levels a side and how often (in
// moves) a whole snapshot follows the level updates.
constexpr const char* FuturesDepthObject = "-CMEFL2-";
constexpr int FuturesDepthLevels = 10;
// Counted per link over all its futures contracts together: of the depth updates sent to a link,
// the 5th, 10th and 15th are followed by a snapshot of the contract being sent.
constexpr int FuturesSnapshotEvery = 5;

// The first two are set in the Flags of a login reply and the other two are read from the
// LoginFlags of a request, so 0x40 has one meaning in a reply and another in a request.
constexpr int FlagServerList = 0x40;
constexpr int FlagChangePassword = 0x10;
constexpr int LoginFlagPasswordChange = 0x40;
constexpr int LoginFlagKeepPassword = 0x04;

// Copies by length instead of stopping at the first zero byte, so the text compares and records at
// its full size.
std::string Str(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

// The market's station line of an id; null for none (the logged-in
// station among them).
const CMarketStation* MarketStation(const CMarketData& data, const std::string& id)
{
    // An empty id finds nothing, even if a station line had an empty Id; a request that names no
    // station therefore counts as one for the logged-in station.
    for (const CMarketStation& station : data.Stations)
        if (!id.empty() && station.Id == id)
            return &station;
    return nullptr;
}

// A station other than the logged-in one that the market does not know (a
// trader being added): the firm's server holds no accounts and no
// schedules for it.
bool UnknownStation(const CMarketData& data, const CPeerLink& link, const CStringA& station)
{
    // False for an empty name and for the link's own login id, whether or not the market lists
    // them. The list handlers answer such requests from the full data and give an unknown station
    // an empty list.
    return !station.IsEmpty() && station != link.Pid && MarketStation(data, Str(station)) == nullptr;
}

// The cast to int prints enum values as their numbers: reasons 3 and 7 give "3,7". An empty list
// gives an empty text, which AddRouting then leaves out.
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
    // The comma depends on out already holding something, so empty texts at the front leave no
    // trace: "" and "A" give "A", while "A" and "" give "A,".
    for (const CStringA& v : values) {
        if (!out.empty())
            out += ',';
        out += Str(v);
    }
    return out;
}

// A zero character means unset and becomes an empty text, not a string of one zero byte.
std::string CharText(char c)
{
    return c ? std::string(1, c) : std::string();
}

// Records where a message came from. Empty and zero values are left out, so a test checks for an
// absent key and not for an empty one.
void AddRouting(const CBaseMsg& m, CPeerFrame& r)
{
    auto put = [&r](const char* name, const std::string& value) {
        // Numbers arrive here already as text, so comparing with "0" drops an unset port or thread
        // id in the same test that drops empty texts.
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
    // 'E' is treated as the default and not recorded here. A fill that puts Instrument itself
    // still records it, as it runs after this function.
    if (m.Instrument && m.Instrument != 'E')
        r.Fields["Instrument"] = CharText(m.Instrument);
}

// Unlike the put of AddRouting, the Put overloads write the key even for an empty or zero value,
// so a field a fill names is present in the record of a frame that decoded.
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
// Without its own overload a char would be promoted to int and recorded as its code, 'B' as "66".
void Put(CPeerFrame& r, const char* name, char value)
{
    r.Fields[name] = CharText(value);
}
// Ten significant digits hide the noise of binary fractions: 0.1 + 0.2 is recorded as "0.3" and
// 12.50 as "12.5". Tests compare with that short form.
void Put(CPeerFrame& r, const char* name, double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    r.Fields[name] = text;
}

// The frame decoded as M, its record filled by `fill` with the fields tests
// assert on; null (the record says DecodeError) when it does not decode.
template <class M, class Fill> std::unique_ptr<CBaseMsg> Read(CBaseMsg* frame, CPeerFrame& rec, Fill fill)
{
    // The steps depend on their order: the typed message is built from the raw frame, decoded,
    // rendered as text, and only then are its fields copied. A message that fails to decode leaves
    // a record with DecodeError and none of the rest.
    auto m = std::make_unique<M>(frame);
    if (!m->QelDecode()) {
        rec.Fields["DecodeError"] = "1";
        return nullptr;
    }
    rec.Text = Str(FieldsText(M::Fields(), *m));
    // Routing goes in before the fill, so a fill that puts the same name has the last word: an
    // order for 'E' still records its Instrument, and a SourceThreadId of 0 shows as "0" where the
    // fill asks for it.
    AddRouting(*m, rec);
    fill(*m, rec);
    return m;
}

// The message of the frame decoded as its class, with its record filled.
// The password of a login goes to Secret only.
std::unique_ptr<CBaseMsg> DecodeFrame(std::unique_ptr<CBaseMsg> frame, CPeerFrame& rec)
{
    // f is a borrowed pointer. The frame is destroyed when this function returns, while the typed
    // message made from it goes on to the handler, so that message cannot lean on the frame later.
    CBaseMsg* f = frame.get();
    switch (f->MsgType) {
    case MsgTypes::PingMsg:
        // A ping is given its class without a decode, so its record has no Text and no fields, and
        // DecodeError cannot arise. The interest rate request further down is treated the same
        // way.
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
    case MsgTypes::BookOfBrokersRqstMsg:
        // Both request types are decoded as one class, and CQuotePeer::Handle casts on that basis.
        // Giving one of them a class of its own means changing the cast there too.
        return Read<CQuoteRqstMsg>(f, rec, [](const CQuoteRqstMsg& m, CPeerFrame& r) {
            r.Fields["Syms"] = JoinTexts(m.Syms);
            Put(r, "Registering", m.Registering);
            Put(r, "SnapQuote", m.SnapQuote);
            Put(r, "FundamentalData", m.FundamentalData);
            Put(r, "Level", m.Level);
            Put(r, "RqstId", m.RqstId);
            Put(r, "SpecialInst", m.SpecialInst);
            Put(r, "RecordCnt", m.RecordCnt);
            // Built with the one-character constructor and not CharText, so an unset type is
            // recorded as a string of one zero byte and does not compare equal to an empty text.
            r.Fields["TimeSalesType"] = std::string(1, m.TimeSalesType);
        });
    case MsgTypes::ScannerRqstMsg:
        return Read<CScannerRqstMsg>(f, rec, [](const CScannerRqstMsg& m, CPeerFrame& r) {
            Put(r, "Object", m.Object);
            Put(r, "Registering", m.Registering);
            Put(r, "SourceThreadId", m.SourceThreadId);
        });
    case MsgTypes::TopTenRqstMsg:
        return Read<CTopTenRqstMsg>(f, rec, [](const CTopTenRqstMsg& m, CPeerFrame& r) {
            Put(r, "Sym", m.Sym);
            Put(r, "Registering", m.Registering);
            Put(r, "SnapQuote", m.SnapQuote);
        });
    case MsgTypes::RnfRqstMsg:
        return Read<CRnfRqstMsg>(f, rec, [](const CRnfRqstMsg& m, CPeerFrame& r) { Put(r, "Sym", m.Sym); });
    case MsgTypes::BookRqstMsg:
    case MsgTypes::BookSnapRqstMsg:
        // A book request and a book snapshot request share a class; HandleBookRqst tells them
        // apart by MsgType.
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
    case MsgTypes::EtbInfoRqstMsg:
        // The EtbInfo request travels as a general message, and HandleList casts it to CGeneralMsg
        // when it passes it on.
        return Read<CGeneralMsg>(f, rec, [](const CGeneralMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Value", m.Value);
        });
    case MsgTypes::AcctRqstMsg:
        return Read<CAcctRqstMsg>(f, rec, [](const CAcctRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "Acct", m.Acct);
            Put(r, "LastAcct", m.LastAcct);
            Put(r, "RecordCnt", m.RecordCnt);
            Put(r, "Flags", m.Flags);
        });
    case MsgTypes::PropDestListRqstMsg:
        return Read<CPropDestListRqstMsg>(f, rec, [](const CPropDestListRqstMsg& m, CPeerFrame& r) {
            Put(r, "SourceThreadId", m.SourceThreadId);
        });
    case MsgTypes::RoutingRqstMsg:
        return Read<CRoutingRqstMsg>(f, rec, [](const CRoutingRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "SourceThreadId", m.SourceThreadId);
        });
    case MsgTypes::MarginTierRqstMsg:
        // The fill is empty because the request has no field recorded by name. Going through Read
        // still gives the record its Text and routing, and still catches a frame that does not
        // decode.
        return Read<CMarginTierRqstMsg>(f, rec, [](const CMarginTierRqstMsg&, CPeerFrame&) {});
    case MsgTypes::VopNewsListRqstMsg:
        return Read<CVopNewsListRqstMsg>(f, rec, [](const CVopNewsListRqstMsg&, CPeerFrame&) {});
    case MsgTypes::InterestRateRqstMsg:
        return std::make_unique<CInterestRateRqstMsg>(f);
    case MsgTypes::AcctListRqstMsg:
        return Read<CAcctListRqstMsg>(f, rec,
                                      [](const CAcctListRqstMsg& m, CPeerFrame& r) { Put(r, "Station", m.Station); });
    case MsgTypes::StationListRqstMsg:
        return Read<CStationListRqstMsg>(f, rec, [](const CStationListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "LastStation", m.LastStation);
            Put(r, "Flags", m.Flags);
            Put(r, "Object", m.Object);
            Put(r, "SourceThreadId", m.SourceThreadId);
        });
    case MsgTypes::LoginStatusMaintMsg:
        return Read<CLoginStatusMsg>(f, rec, [](const CLoginStatusMsg& m, CPeerFrame& r) {
            std::vector<CStringA> stations;
            for (CLoginStatusItem* item = m.GetFirstLoginStatusItem(); item; item = m.GetNextLoginStatusItem())
                stations.push_back(item->Station);
            r.Fields["Stations"] = JoinTexts(stations);
            Put(r, "Reconcile", m.Reconcile);
        });
    case MsgTypes::AutoLiquidationMsg:
        // An auto liquidation is carried in the order class but records its own short set of
        // fields, with the legs counted instead of listed.
        return Read<COrderMsg>(f, rec, [](const COrderMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "Legs", m.LegList.GetCount());
            Put(r, "Tracking", m.Tracking);
        });
    case MsgTypes::LogListRqstMsg:
        return Read<CLogListRqstMsg>(f, rec, [](const CLogListRqstMsg& m, CPeerFrame& r) {
            Put(r, "RqstType", m.RqstType);
            Put(r, "Station", m.Station);
            Put(r, "Date", m.Date);
            Put(r, "Origin", m.Origin ? 1 : 0);
            Put(r, "OrderRecordId", m.OrderRecordId);
            Put(r, "BasketRecordId", m.BasketRecordId);
        });
    case MsgTypes::MailListRqstMsg:
        return Read<CMailListRqstMsg>(f, rec, [](const CMailListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "RqstType", m.RqstType);
            Put(r, "RecordCnt", m.RecordCnt);
            Put(r, "RecordId", m.RecordId);
        });
    case MsgTypes::NewMailMsg:
        return Read<CNewMailMsg>(f, rec, [](const CNewMailMsg& m, CPeerFrame& r) {
            Put(r, "Text", m.Text);
            Put(r, "OriginPid", m.OriginPid);
            Put(r, "OriginHostName", m.OriginHostName);
            Put(r, "SourceHostName", m.SourceHostName);
            r.Fields["StationType"] = m.StationType != 0 ? std::string(1, m.StationType) : std::string();
            r.Fields["Stations"] = JoinTexts(m.Stations);
        });
    case MsgTypes::TradeRecordRqstMsg:
        return Read<CTradeRecordRqstMsg>(f, rec, [](const CTradeRecordRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "RecordId", m.RecordId);
            Put(r, "Date", m.Date);
            Put(r, "Instrument", m.Instrument);
        });
    case MsgTypes::OrderRecordRqstMsg:
        return Read<COrderRecordRqstMsg>(f, rec, [](const COrderRecordRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "RecordId", m.RecordId);
            Put(r, "Instrument", m.Instrument);
        });
    case MsgTypes::TradeMaintRqstMsg:
        return Read<CTradeMaintRqstMsg>(f, rec, [](const CTradeMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Acct", m.Acct);
            Put(r, "Qty", m.Qty);
            Put(r, "LvsQty", m.LvsQty);
            Put(r, "ExecPrice", m.ExecPrice);
            Put(r, "CommAmt", m.CommAmt);
            Put(r, "TradeTime", m.TradeTime);
            Put(r, "Flags", m.Flags);
            Put(r, "Source", m.Source);
            Put(r, "OrderRecordId", m.OrderRecordId);
            Put(r, "CommName", m.CommName);
            Put(r, "Contra", m.Contra);
            Put(r, "Sym", m.Sym);
            Put(r, "Side", m.Side);
            Put(r, "OpenClose", m.OpenClose);
            Put(r, "Dest", m.Dest);
            Put(r, "OriginPid", m.OriginPid);
            Put(r, "Object", m.Object);
            Put(r, "LmtPrice", m.LmtPrice);
            Put(r, "PriceType", m.PriceType);
            Put(r, "Tif", m.Tif);
            Put(r, "OrderTime", m.OrderTime);
            Put(r, "Acronym", m.Acronym);
            // The key is Clear and not the member's name, so a test looks the value up as
            // Fields["Clear"].
            Put(r, "Clear", m.ClearFlag);
            Put(r, "Instrument", m.Instrument);
        });
    case MsgTypes::OrderMaintRqstMsg:
        return Read<COrderMaintRqstMsg>(f, rec, [](const COrderMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Acct", m.Acct);
            Put(r, "RecordId", m.RecordId);
            Put(r, "Status", m.Status);
            Put(r, "LvsQty", m.LvsQty);
            Put(r, "Open", m.Open);
            Put(r, "ExecInst", m.ExecInst);
        });
    case MsgTypes::OcoMaintRqstMsg:
        return Read<COcoMaintRqstMsg>(f, rec, [](const COcoMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "Action", m.Action);
            Put(r, "Items", m.Items.GetCount());
            Put(r, "OriginPid", m.OriginPid);
        });
    case MsgTypes::TradeAllocRqstMsg:
        return Read<CTradeAllocRqstMsg>(f, rec, [](const CTradeAllocRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "Items", m.Items.GetCount());
            // The cast picks the int overload of Put. A size_t converts equally well to int, bool,
            // char and double, so the plain call would be ambiguous and would not compile.
            Put(r, "OrderRecordIds", static_cast<int>(m.OrderRecordIds.size()));
            Put(r, "OriginPid", m.OriginPid);
        });
    case MsgTypes::PropDestListMaintRqstMsg:
        return Read<CPropDestListMaintRqstMsg>(f, rec, [](const CPropDestListMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "FlagsMask", m.FlagsMask);
            Put(r, "MsgVersion", m.MsgVersion);
            Put(r, "Items", m.PropDestItems.GetCount());
            // The routes are recorded as name and instrument pairs, for example "ARCA/E,ARCA/O",
            // so one name listed for two instruments appears twice.
            std::vector<CStringA> dests;
            for (const auto& item : m.PropDestItems)
                dests.push_back(item->Dest + "/" + CStringA(item->Instrument));
            r.Fields["Dests"] = JoinTexts(dests);
        });
    case MsgTypes::CommMaintRqstMsg:
        return Read<CCommMaintRqstMsg>(f, rec, [](const CCommMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "CommName", m.CommName);
            Put(r, "FieldMask", static_cast<int>(m.FieldMask));
            Put(r, "FlagsMask", static_cast<int>(m.FlagsMask));
            Put(r, "OriginPid", m.OriginPid);
            Put(r, "Rate", m.Rate);
            Put(r, "Unit", m.Unit);
        });
    case MsgTypes::EpListRqstMsg: {
        // Read would ask the class for its Fields() table to build the Text. This case and the
        // next do the decode, the DecodeError and the routing by hand instead, so their records
        // have no Text.
        auto m = std::make_unique<CSorlListRqstMsg>(f);
        if (!m->QelDecode()) {
            rec.Fields["DecodeError"] = "1";
            return nullptr;
        }
        AddRouting(*m, rec);
        return m;
    }
    case MsgTypes::EpMaintRqstMsg: {
        // A binary message: its fields are read one by one.
        auto m = std::make_unique<CSorlMaintRqstMsg>(f);
        if (!m->QelDecode()) {
            rec.Fields["DecodeError"] = "1";
            return nullptr;
        }
        AddRouting(*m, rec);
        Put(rec, "Action", m->Action);
        Put(rec, "Sym", m->Sym);
        Put(rec, "Price", m->Price);
        Put(rec, "Type", m->Type);
        Put(rec, "Sector", m->Sector);
        Put(rec, "Subsector", m->Subsector);
        Put(rec, "Comment", m->Comment);
        Put(rec, "Id", m->Id);
        return m;
    }
    case MsgTypes::InterestRateMaintRqstMsg:
        return Read<CInterestRateMaintRqstMsg>(f, rec, [](const CInterestRateMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "MsgVersion", m.MsgVersion);
            std::vector<CStringA> rates;
            for (const auto& item : m.InterestRateItems) {
                CStringA rate;
                // Four fixed decimals keep the text predictable for a comparison: 0.0425 for
                // 202601 gives "202601:0.0425" and 0.04 for 202607 gives "202607:0.0400".
                rate.Format("%s:%.4f", item->Date.GetString(), item->Rate);
                rates.push_back(rate);
            }
            r.Fields["Rates"] = JoinTexts(rates);
        });
    case MsgTypes::HtbMaintRqstMsg:
        return Read<CHtbMaintRqstMsg>(f, rec, [](const CHtbMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Station", m.Station);
            Put(r, "ListName", m.ListName);
            Put(r, "Sym", m.Sym);
            Put(r, "PosLmt", m.PosLmt);
            Put(r, "LocateBroker", m.LocateBroker);
        });
    case MsgTypes::AcctAllocListRqstMsg:
        return Read<CAcctAllocListRqstMsg>(f, rec,
                                           [](const CAcctAllocListRqstMsg& m, CPeerFrame& r) { Put(r, "Station", m.Station); });
    case MsgTypes::AcctAllocMaintRqstMsg:
        return Read<CAcctAllocMaintRqstMsg>(f, rec, [](const CAcctAllocMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Station", m.Station);
            Put(r, "Parent", m.Parent);
            std::vector<CStringA> children;
            for (const auto& item : m.Items) {
                CStringA child;
                // Here the rate takes its shortest form, unlike the interest rates with their
                // fixed four decimals: a child A1 at 0.5 gives "A1:0.5".
                child.Format("%s:%.10g", item->Child.GetString(), item->Rate);
                children.push_back(child);
            }
            r.Fields["Children"] = JoinTexts(children);
        });
    case MsgTypes::VopNewsMaintRqstMsg:
        return Read<CVopNewsMaintRqstMsg>(f, rec, [](const CVopNewsMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "NewsName", m.NewsName);
            Put(r, "Items", m.GetVopPartItemCount());
        });
    case MsgTypes::BulletMaintRqstMsg:
        return Read<CBulletMaintRqstMsg>(f, rec, [](const CBulletMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "Sym", m.Sym);
            Put(r, "Locate", m.Locate);
            Put(r, "LocateBroker", m.LocateBroker);
        });
    case MsgTypes::OpeningPositionMaintRqstMsg:
        return Read<COpeningPositionMaintRqstMsg>(f, rec, [](const COpeningPositionMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "Sym", m.Sym);
            Put(r, "Position", m.Position);
            Put(r, "ClosePrice", m.ClosePrice);
            Put(r, "OriginPid", m.OriginPid);
        });
    case MsgTypes::StationMaintRqstMsg:
        return Read<CStationMaintRqstMsg>(f, rec, [](const CStationMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Action", m.Action);
            Put(r, "Station", m.Station);
            Put(r, "MsgVersion", m.MsgVersion);
            Put(r, "OriginPid", m.OriginPid);
            Put(r, "OriginHostName", m.OriginHostName);
            Put(r, "OriginIp", m.OriginIp);
            Put(r, "SourceThreadId", m.SourceThreadId);
            Put(r, "Description", m.Description);
            Put(r, "Firm", m.Firm);
            Put(r, "Firm2", m.Firm2);
            Put(r, "TaxCode", m.TaxCode);
            Put(r, "Status", m.Status);
            // A feature word is recorded as a signed number: one with its top bit set, 0x80000000,
            // reads "-2147483648". The entitlement words below are recorded unsigned.
            Put(r, "Features2", static_cast<int>(m.Features2));
            Put(r, "Features4", static_cast<int>(m.Features4));
            Put(r, "Features5", static_cast<int>(m.Features5));
            Put(r, "MinVersion", m.MinVersion);
            // Records that a password came without recording the password itself.
            Put(r, "HasPassword", !m.Password.IsEmpty());
            // The trader sheet's rights, entitlements, trainee values,
            // traders and routes.
            Put(r, "Features", static_cast<int>(m.Features));
            Put(r, "Features3", static_cast<int>(m.Features3));
            Put(r, "RegionFlags", static_cast<int>(m.RegionFlags));
            for (int i = 0; i < 4; ++i) {
                // The four separate members are put in an array so that the loop can number the
                // keys QuoteEntitlement0 to QuoteEntitlement3. The words stay unsigned, so all
                // bits set reads "4294967295".
                const unsigned words[4] = {m.QuoteEntitlement0, m.QuoteEntitlement1, m.QuoteEntitlement2,
                                           m.QuoteEntitlement3};
                r.Fields["QuoteEntitlement" + std::to_string(i)] = std::to_string(words[i]);
            }
            Put(r, "StationType", m.StationType);
            Put(r, "AllowAcctMaint", m.AllowAcctMaint);
            Put(r, "SymbolLimit", m.SymbolLimit);
            Put(r, "CQGUserName", m.CQGUserName);
            Put(r, "ExpireDateScanner", m.ExpireDateScanner);
            Put(r, "LiteMode", m.LiteMode);
            Put(r, "MaxWndPerType", m.MaxWndPerType);
            Put(r, "SymbolLimitLite", m.SymbolLimitLite);
            Put(r, "ExpireDateLite", m.ExpireDateLite);
            Put(r, "EntitlementStatus", m.EntitlementStatus);
            Put(r, "ExpireDateKva", m.ExpireDateKva);
            Put(r, "ShareLimit", m.ShareLimit);
            Put(r, "DollarLimit", m.DollarLimit);
            Put(r, "NyseVan", m.NyseVan);
            Put(r, "NoStation", m.NoStation);
            Put(r, "NoDest", m.NoDest);
            r.Fields["EntitledStation"] = JoinTexts(m.EntitledStations);
            std::vector<CStringA> routes;
            for (const auto& item : m.RoutingItems) {
                CStringA route;
                // An unset instrument is written as 'E', because a zero character would put an
                // end-of-text byte inside the route. A route to ARCA with no second destination
                // and no flags reads "ARCA/E//0".
                route.Format("%s/%c/%s/%d", item->Dest.GetString(), item->Instrument ? item->Instrument : 'E',
                             item->BulletDest.GetString(), item->RoutingFlags);
                routes.push_back(route);
            }
            r.Fields["Routes"] = JoinTexts(routes);
            // The trader settings sheet's pages.
            Put(r, "Firm3", m.Firm3);
            Put(r, "NoAcct", m.NoAcct);
            Put(r, "NoComm", m.NoComm);
            Put(r, "NoLoginServer", m.NoLoginServer);
            // Every entry ends with a comma, the last one too, unlike the lists from JoinTexts:
            // two servers leave two commas, and no servers leave an empty text.
            std::string servers;
            for (const auto& server : m.LoginServerItems)
                servers += Str(server->ServerType) + "/" + Str(server->Region) + "/" + Str(server->Ip) + "/" +
                           std::to_string(server->Port) + ",";
            r.Fields["Accts"] = JoinTexts(m.Accts);
            r.Fields["CommNames"] = JoinTexts(m.CommNames);
            r.Fields["Servers"] = servers;
            Put(r, "Name", m.Name);
            Put(r, "State", m.State);
            Put(r, "Country", m.Country);
            Put(r, "MailState", m.MailState);
            Put(r, "MailCountry", m.MailCountry);
            Put(r, "BuyBack", m.BuyBack);
            Put(r, "EqpUserName", m.EqpUserName);
            Put(r, "HasEqpPassword", !m.EqpPassword.IsEmpty());
            // The external quote password is kept apart, never printed.
            r.Secret = Str(m.EqpPassword);
        });
    case MsgTypes::AcctMaintRqstMsg:
        return Read<CAcctMaintRqstMsg>(f, rec, [](const CAcctMaintRqstMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "AcctStatus", m.AcctStatus);
            Put(r, "Text", m.Text);
            r.Fields["Action"] = std::string(1, m.Action);
            Put(r, "OldAcct", m.OldAcct);
            Put(r, "MsgVersion", m.MsgVersion);
            Put(r, "Tracking", m.Tracking);
            Put(r, "OriginPid", m.OriginPid);
            Put(r, "SourceThreadId", m.SourceThreadId);
            Put(r, "Routes", m.RoutingItems.GetCount());
            Put(r, "Flags", m.Flags);
            Put(r, "Flags2", m.Flags2);
            Put(r, "Flags3", m.Flags3);
            Put(r, "Flags4", m.Flags4);
            Put(r, "NoRisk", m.NoRisk);
            Put(r, "ExposureLmt", m.ExposureLmt);
            Put(r, "NetLiq", m.NetLiq);
            Put(r, "LmpPercent", m.LmpPercent);
            // The risk items as "acct:product:type:qty:pos:margin%", ";"-joined.
            std::string risks;
            // The separator goes in front of each item but the first, so a single item stands
            // without a semicolon and no items give an empty text.
            for (const auto& item : m.RiskItems) {
                risks += (risks.empty() ? "" : ";") + std::string(item->Acct.GetString()) + ":" + item->Product.GetString()
                         + ":" + std::string(1, item->Type) + ":" + std::to_string(item->QtyLmt) + ":"
                         + std::to_string(item->PosLmt) + ":" + std::to_string(item->MarginAdj);
            }
            r.Fields["RiskItems"] = risks;
        });
    case MsgTypes::OrderMsg:
        return Read<COrderMsg>(f, rec, [](const COrderMsg& m, CPeerFrame& r) {
            Put(r, "Acct", m.Acct);
            Put(r, "Sym", m.Sym);
            Put(r, "Side", m.Side);
            Put(r, "Qty", m.Qty);
            Put(r, "PriceType", m.PriceType);
            Put(r, "LmtPrice", m.LmtPrice);
            Put(r, "Dest", m.Dest);
            Put(r, "SeqNo", m.SeqNo);
            Put(r, "OldSeqNo", m.OldSeqNo);
            Put(r, "RecordId", m.RecordId);
            Put(r, "Tif", m.Tif);
            Put(r, "BatchId", m.BatchId);
            Put(r, "Tracking", m.Tracking);
            Put(r, "Instrument", m.Instrument);
            Put(r, "Source", m.Source);
            Put(r, "Display", m.Display);
            Put(r, "CommName", m.CommName);
            // A broker algorithm's strategy and its parameters' FIX text.
            Put(r, "Strategy", m.Strategy);
            Put(r, "Fix1", m.Fix1);
            Put(r, "Fix2", m.Fix2);
            Put(r, "StartTime", m.StartTime);
            Put(r, "EndTime", m.EndTime);
            Put(r, "OrderRcvdTime", m.OrderRcvdTime);
            // What a change says of the order it replaces.
            Put(r, "OldQty", m.OldQty);
            Put(r, "LvsQty", m.LvsQty);
            // Who placed it and what the program stamped on it.
            Put(r, "OriginPid", m.OriginPid);
            Put(r, "OriginHostName", m.OriginHostName);
            Put(r, "OriginIp", m.OriginIp);
            Put(r, "TempId", m.TempId);
            Put(r, "OrderFlags", m.OrderFlags);
            Put(r, "OrderFlags2", m.OrderFlags2);
            Put(r, "ExecBroker", m.ExecBroker);
            Put(r, "ExecInst", m.ExecInst);
            Put(r, "GoodTilDate", m.GoodTilDate);
            Put(r, "TrailAmt", m.TrailAmt);
            Put(r, "TrailInc", m.TrailInc);
            Put(r, "Imbalance", m.Imbalance);
            Put(r, "HaltReason", m.HaltReason);
            // A spread's legs and its id.
            Put(r, "Legs", m.LegList.GetCount());
            Put(r, "SpreadId", m.SpreadId);
            // A group order's newsletter and its sub-accounts ("acct:qty"
            // for each leg of reason VopChild, joined by ",").
            Put(r, "User", m.User);
            // Legs of another reason are part of the Legs count above but not of this list, so an
            // order without sub-accounts records an empty SubAccounts beside whatever Legs says.
            std::string subs;
            for (const auto& leg : m.LegList)
                if (leg->IsReason(MsgReasons::VopChild))
                    subs += (subs.empty() ? "" : ",") + Str(leg->LegAcct) + ":" + std::to_string(leg->LegRatioQty);
            Put(r, "SubAccounts", CStringA(subs.c_str()));
        });
    case MsgTypes::PositionRqstMsg:
        return Read<CPositionRqstMsg>(f, rec, [](const CPositionRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "RqstType", m.RqstType);
            Put(r, "Acct", m.Acct);
            Put(r, "RecordId", m.RecordId);
            Put(r, "RecordCnt", m.RecordCnt);
        });
    case MsgTypes::OrderListRqstMsg:
        return Read<COrderListRqstMsg>(f, rec, [](const COrderListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "RqstType", m.RqstType);
            Put(r, "Instrument", m.Instrument);
            Put(r, "RecordId", m.RecordId);
            Put(r, "RecordCnt", m.RecordCnt);
            Put(r, "Flags", m.Flags);
        });
    case MsgTypes::TradeListRqstMsg:
        return Read<CTradeListRqstMsg>(f, rec, [](const CTradeListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "RqstType", m.RqstType);
            Put(r, "Instrument", m.Instrument);
            Put(r, "RecordId", m.RecordId);
            Put(r, "RecordCnt", m.RecordCnt);
            Put(r, "Date", m.Date);
        });
    case MsgTypes::DestListRqstMsg:
        return Read<CDestListRqstMsg>(f, rec,
                                      [](const CDestListRqstMsg& m, CPeerFrame& r) { Put(r, "Station", m.Station); });
    case MsgTypes::CommListRqstMsg:
        return Read<CCommListRqstMsg>(f, rec, [](const CCommListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "SourceThreadId", m.SourceThreadId);
        });
    case MsgTypes::RiskListRqstMsg:
        return Read<CRiskListRqstMsg>(f, rec, [](const CRiskListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Station", m.Station);
            Put(r, "Acct", m.Acct);
        });
    case MsgTypes::SymInfoRqstMsg:
        return Read<CSymInfoRqstMsg>(f, rec, [](const CSymInfoRqstMsg&, CPeerFrame&) {});
    case MsgTypes::FuturesSymListRqstMsg:
        return Read<CFuturesSymListRqstMsg>(f, rec, [](const CFuturesSymListRqstMsg& m, CPeerFrame& r) {
            Put(r, "Object", m.Object);
        });
    case MsgTypes::SymLookupRqstMsg:
        return Read<CSymLookupRqstMsg>(f, rec, [](const CSymLookupRqstMsg& m, CPeerFrame& r) {
            Put(r, "Object", m.Object);
            Put(r, "Text", m.Text);
            Put(r, "Type", m.Type);
        });
    case MsgTypes::ChartRqstMsg:
        return Read<CChartRqstMsg>(f, rec, [](const CChartRqstMsg& m, CPeerFrame& r) {
            Put(r, "Sym", m.Sym);
            Put(r, "Exch", m.Exch);
            Put(r, "RqstFields", m.RqstFields);
            Put(r, "Duration", m.Duration);
            Put(r, "EndTime", m.EndTime);
            Put(r, "Granularity", m.Granularity);
            Put(r, "Interval", m.Interval);
            Put(r, "MinItems", m.MinItems);
            Put(r, "RqstType", m.RqstType);
        });
    default:
        // Index list requests are recognised by a function and not by a case label, so they are
        // tested here, before the type is given up as unknown.
        if (IsIndexListRequest(f->MsgType))
            return ReadIndexListRequest(f, rec);
        // A type without a decoder keeps its routing in the record and returns null. OnLinkFrame
        // asks Takes before it looks at the null, so a type the server does not take is refused as
        // NotSupported, and one it takes but cannot decode as Error.
        AddRouting(*f, rec);
        return nullptr;
    }
}

} // namespace

// Formats in the local time zone of the process, so the texts agree with market hours only as far
// as that zone does. Half past nine with "%H%M%S" gives "093000".
CStringA TimeText(std::time_t t, const char* format)
{
    std::tm parts{};
    localtime_r(&t, &parts);
    // The longest format used in this document, "%Y%m%d%H%M%S", makes 14 characters. A format that
    // could pass 31 needs a larger buffer, as strftime then writes no usable text.
    char text[32] = {};
    std::strftime(text, sizeof text, format, &parts);
    return CStringA(text);
}

namespace {

void FillRejection(CLoginMsg& reply, const std::vector<int>& reasons, const std::string& text)
{
    // Reasons already in the reply are replaced, not added to, and Text1 is overwritten even by an
    // empty text. The reply then carries exactly what the caller passed.
    reply.RejectReasons.clear();
    for (int r : reasons)
        reply.AddRejectReason(static_cast<MsgRejectReasons>(r));
    reply.Text1 = text.c_str();
}

// False (with the reply made a rejection) when the trader id or the password is wrong.
bool CheckCredentials(const CLoginMsg& request, const CPeerStation& station, CLoginMsg& reply)
{
    // The id is tested first, so a request with both wrong is answered with UnknownPid alone. Both
    // comparisons are exact, upper and lower case included.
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
    // Erasing from the front moves all the later records, so a tenth goes at once and the next
    // erase comes much later. With a limit of 100 the 101st record drops 101 - 100 + 10 = 11 and
    // leaves 90. A limit under 10 drops just the excess, and a limit of 0 keeps everything.
    if (limit > 0 && records.size() > limit)
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(records.size() - limit + limit / 10));
}

} // namespace

std::string PeerTypeName(int type)
{
    // The names go into frame records, into events such as "refused ChartRqstMsg" and into the
    // text of a refusal, so changing one changes what tests match on.
    switch (type) {
    case MsgTypes::PingMsg: return "PingMsg";
    case MsgTypes::LoginMsg: return "LoginMsg";
    case MsgTypes::RegisterMsg: return "RegisterMsg";
    case MsgTypes::LogoutMsg: return "LogoutMsg";
    case MsgTypes::IdentifyMsg: return "IdentifyMsg";
    case MsgTypes::QuoteMsg: return "QuoteMsg";
    case MsgTypes::QuoteRqstMsg: return "QuoteRqstMsg";
    case MsgTypes::BookOfBrokersRqstMsg: return "BookOfBrokersRqstMsg";
    case MsgTypes::QuoteRplyMsg: return "QuoteRplyMsg";
    case MsgTypes::AcctListRqstMsg: return "AcctListRqstMsg";
    case MsgTypes::StationListRqstMsg: return "StationListRqstMsg";
    case MsgTypes::TradeRecordRqstMsg: return "TradeRecordRqstMsg";
    case MsgTypes::TradeRecordRplyMsg: return "TradeRecordRplyMsg";
    case MsgTypes::OrderRecordRqstMsg: return "OrderRecordRqstMsg";
    case MsgTypes::OrderRecordRplyMsg: return "OrderRecordRplyMsg";
    case MsgTypes::GeneralMsg: return "GeneralMsg";
    case MsgTypes::BookRqstMsg: return "BookRqstMsg";
    case MsgTypes::AcctRqstMsg: return "AcctRqstMsg";
    case MsgTypes::StationConfigMsg: return "StationConfigMsg";
    case MsgTypes::LoginStatusMaintMsg: return "LoginStatusMaintMsg";
    case MsgTypes::CompressionMsg: return "CompressionMsg";
    case MsgTypes::ConnectInfoMsg: return "ConnectInfoMsg";
    case MsgTypes::OrderMsg: return "OrderMsg";
    case MsgTypes::AckMsg: return "AckMsg";
    case MsgTypes::LogMsg: return "LogMsg";
    case MsgTypes::OrderUpdateMsg: return "OrderUpdateMsg";
    case MsgTypes::OptionsOrderUpdateMsg: return "OptionsOrderUpdateMsg";
    case MsgTypes::FuturesOrderUpdateMsg: return "FuturesOrderUpdateMsg";
    case MsgTypes::ForexOrderUpdateMsg: return "ForexOrderUpdateMsg";
    case MsgTypes::TradeUpdateMsg: return "TradeUpdateMsg";
    case MsgTypes::OptionsTradeUpdateMsg: return "OptionsTradeUpdateMsg";
    case MsgTypes::FuturesTradeUpdateMsg: return "FuturesTradeUpdateMsg";
    case MsgTypes::ForexTradeUpdateMsg: return "ForexTradeUpdateMsg";
    case MsgTypes::PositionMsg: return "PositionMsg";
    case MsgTypes::PositionRqstMsg: return "PositionRqstMsg";
    case MsgTypes::PositionRplyMsg: return "PositionRplyMsg";
    case MsgTypes::AcctBalanceUpdateMsg: return "AcctBalanceUpdateMsg";
    case MsgTypes::AcctRplyMsg: return "AcctRplyMsg";
    case MsgTypes::AcctListRplyMsg: return "AcctListRplyMsg";
    case MsgTypes::StationListRplyMsg: return "StationListRplyMsg";
    case MsgTypes::OrderListRqstMsg: return "OrderListRqstMsg";
    case MsgTypes::OrderListRplyMsg: return "OrderListRplyMsg";
    case MsgTypes::TradeListRqstMsg: return "TradeListRqstMsg";
    case MsgTypes::TradeListRplyMsg: return "TradeListRplyMsg";
    case MsgTypes::DestListRqstMsg: return "DestListRqstMsg";
    case MsgTypes::DestListRplyMsg: return "DestListRplyMsg";
    case MsgTypes::CommListRqstMsg: return "CommListRqstMsg";
    case MsgTypes::CommListRplyMsg: return "CommListRplyMsg";
    case MsgTypes::RiskListRqstMsg: return "RiskListRqstMsg";
    case MsgTypes::RiskListRplyMsg: return "RiskListRplyMsg";
    case MsgTypes::SymInfoRqstMsg: return "SymInfoRqstMsg";
    case MsgTypes::FuturesSymListRqstMsg: return "FuturesSymListRqstMsg";
    case MsgTypes::SymLookupRqstMsg: return "SymLookupRqstMsg";
    case MsgTypes::FuturesSymListRplyMsg: return "FuturesSymListRplyMsg";
    case MsgTypes::SymInfoRplyMsg: return "SymInfoRplyMsg";
    case MsgTypes::ChartRqstMsg: return "ChartRqstMsg";
    case MsgTypes::ChartRplyMsg: return "ChartRplyMsg";
    case MsgTypes::BookRplyMsg: return "BookRplyMsg";
    case MsgTypes::BookUpdateMsg: return "BookUpdateMsg";
    // Some types that are decoded above have no name here, the scanner request for one; they show
    // as "Type" and their number.
    default: return "Type" + std::to_string(type);
    }
}

// Fills what the directory and the connect server say alike. ProcessType is left to the caller,
// and so is the password, which a reply carries only where the login path puts it in.
void FillLoginReply(CLoginMsg& reply, const CLoginMsg& request, const CPeerLink& link, const CPeerStation& station,
                    std::time_t now)
{
    reply.Pid = request.Pid;
    reply.LoginFlags = request.LoginFlags;
    reply.LocalHostName = request.LocalHostName;
    // The client's address and port as this server's socket sees them, not those the request gave.
    // The host name above is simply echoed.
    reply.LocalIp = link.PeerAddress;
    reply.LocalPort = static_cast<int>(link.PeerPort);
    reply.Version = request.Version;
    reply.Brand = request.Brand;
    reply.StationType = station.StationType;
    reply.AllowAcctMaint = true;
    reply.Time = TimeText(now, "%Y%m%d%H%M%S");
    reply.MarketOpenTime = "093000";
    reply.MarketCloseTime = "160000";
    // The last business day before today, as a firm's server names it.
    reply.PriorTradingDate = CPeerMarket::BusinessDayBefore(TimeText(now, "%Y%m%d").GetString()).c_str();
    reply.SettlementDate = TimeText(now + 2 * 24 * 3600, "%Y%m%d");
    // The reply has eight separate members where the station has an array, so the pointers line
    // them up: station.Features[0] goes to Features, [1] to Features2 and [7] to Features8.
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

bool CPeerListener::Open(int& error)
{
    error = 0;
    // The kernel's port is first had by a holder socket; the listener then
    // binds that port by its number, which the kernel keeps for the socket
    // until it closes (a socket bound to port 0 loses its port when it
    // stops listening). Both share it through SO_REUSEPORT only for the
    // moment between; the listener then clears it, so the port is its own.
    const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (holder < 0) {
        // The plain socket calls report through errno and the listener's own calls through
        // WSAGetLastError. Mapping errno here gives the caller one family of codes.
        error = qel::ErrnoToWsaError(errno);
        return false;
    }
    const int on = 1, off = 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address still has port 0 when it is bound, which lets the kernel choose; getsockname
    // then writes the chosen port back into the same address. The chain stops at the first
    // failure, so errno belongs to the call that failed.
    const bool held = ::setsockopt(holder, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) == 0
                      && ::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                      && ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (!held)
        error = qel::ErrnoToWsaError(errno);
    const unsigned port = ntohs(address.sin_port);
    // Nothing more is tried when the holder has no port, so the error already stored is not
    // overwritten by a later one.
    bool ok = held && Create(0, SOCK_STREAM, FD_ACCEPT);
    if (held && !ok)
        error = WSAGetLastError();
    if (ok) {
        // The option has to be on before Bind, because the holder still has the port at that
        // moment, and off afterwards so that no later socket can share it.
        ok = SetSockOpt(SO_REUSEPORT, &on, sizeof on) && Bind(port, "127.0.0.1")
             && SetSockOpt(SO_REUSEPORT, &off, sizeof off);
        if (!ok)
            error = WSAGetLastError();
    }
    ::close(holder);
    // The holder is closed by now whether the bind worked or not. Up to 30 connections may wait to
    // be accepted.
    if (ok && !Listen(30)) {
        error = WSAGetLastError();
        ok = false;
    }
    // The failure of any step above ends here with the socket closed; the port and the paused flag
    // are set only for a listener that is really listening.
    if (!ok) {
        Close();
        return false;
    }
    m_port = port;
    m_paused = false;
    return true;
}

bool CPeerListener::SetListening(bool listening)
{
    // Covers two cases: the listener is already in the state asked for, which counts as success,
    // and there is no socket at all, which does not.
    if (m_hSocket == INVALID_SOCKET || listening == !m_paused)
        return m_hSocket != INVALID_SOCKET;
    if (!listening) {
        // Shutting the listening side down refuses new connections (and
        // resets those not yet accepted); the port stays bound.
        AsyncSelect(0);
        if (!ShutDown(receives))
            return false;
        // The flag changes after the shutdown has worked, so it describes the socket's real state,
        // and a call repeated after a failure tries again.
        m_paused = true;
        return true;
    }
    // Accept events are switched on before listening starts, so a connection that arrives at once
    // finds them on. The socket was never closed, so the port is the same as before the pause.
    if (!AsyncSelect(FD_ACCEPT) || !Listen(30))
        return false;
    m_paused = false;
    return true;
}

void CPeerListener::OnAccept(int errorCode)
{
    // A notice that carries an error is dropped. Otherwise the callback given by Listen runs,
    // which knows whether this is the plain or the TLS listener.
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
    // The timers and the listeners' callbacks capture this object, so they have to be gone before
    // its members are destroyed.
    CloseAll();
}

bool CPeerServerBase::Listen(bool tls)
{
    int error = 0;
    // The listeners stay in local variables until every step has worked, so an early return closes
    // them and leaves no half-open server. The TLS contexts are kept in members instead and are
    // reused by a later call.
    auto plain = std::make_unique<CPeerListener>([this] { Accept(false); });
    if (!plain->Open(error))
        return false;
    std::unique_ptr<CPeerListener> secure;
    if (tls) {
        secure = std::make_unique<CPeerListener>([this] { Accept(true); });
        // The client runs TLS on ports of 19050 and above, and on no other.
        if (!secure->Open(error) || secure->Port() < CDataSocket::TlsPortBase)
            return false;
        // The argument chooses the kind of context: false for the ordinary one, true for the one a
        // script's untrusted flag selects. Both are made in advance, because Accept picks between
        // them for each connection as the script stands then.
        if (!m_tlsCtx)
            m_tlsCtx = m_ca.NewServerContext(false);
        if (!m_untrustedCtx)
            m_untrustedCtx = m_ca.NewServerContext(true);
        if (!m_tlsCtx || !m_untrustedCtx)
            return false;
    }
    // From here on nothing can fail. A TLS port of 0 says that the server has no TLS listener.
    m_plainPort = plain->Port();
    m_tlsPort = secure ? secure->Port() : 0;
    m_plainListener = std::move(plain);
    m_tlsListener = std::move(secure);
    // The event loop of the calling thread is kept for Later and for stopping the timers, so
    // Listen belongs on the thread whose loop is to run this server.
    m_loop = &qel::CurrentEventLoop();
    // An interval of 0 or less falls back to 250 ms, so the tick, and with it the removal of
    // closed links, runs in any case.
    const int tick = Options().UpdateIntervalMs > 0 ? Options().UpdateIntervalMs : 250;
    m_tick = m_loop->StartTimer(static_cast<unsigned>(tick), true, [this] {
        // Closed links are removed first, so that OnTick starts with a list free of those that
        // ended since the last tick.
        Sweep();
        OnTick();
    });
    if (Options().PingIntervalMs > 0 && m_kind != PeerKind::Directory) {
        m_pingTimer = m_loop->StartTimer(static_cast<unsigned>(Options().PingIntervalMs), true, [this] {
            // The script is read again at each ping, so silence set while the server runs holds
            // from the next one on.
            if (PeekScript().silent)
                return;
            // Pings are written to the link directly and not through Send, so they leave no sent
            // record and the script's delay does not hold them back. Links that have not logged in
            // get none.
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
    // The loop is null if Listen never succeeded, and then there is no timer to stop. The timers
    // go before the links because their callbacks use them.
    if (m_loop) {
        if (m_tick)
            m_loop->StopTimer(m_tick);
        if (m_pingTimer)
            m_loop->StopTimer(m_pingTimer);
        // Replies still waiting out a delay are given up with their timers and are not sent.
        for (auto id : m_delayed)
            m_loop->StopTimer(id);
    }
    // Everything is left empty or zero, so a second call, such as the destructor's after an
    // explicit one, finds nothing left to do.
    m_tick = m_pingTimer = 0;
    m_delayed.clear();
    m_held.clear();
    // The links go before the SSL contexts they were made with, and before the listeners that
    // accepted them.
    m_links.clear();
    m_plainListener.reset();
    m_tlsListener.reset();
    if (m_tlsCtx)
        SSL_CTX_free(m_tlsCtx);
    if (m_untrustedCtx)
        SSL_CTX_free(m_untrustedCtx);
    m_tlsCtx = m_untrustedCtx = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The counts are set to zero outright instead of being counted down link by link.
    m_connections = 0;
    m_loggedIn = 0;
}

// Gives the current script and uses up its one-time parts: the rejection, the password demand and
// the redirect. Silence, delays, hooks and the other settings stay until a test changes them. Copy
// and reset happen under one lock, so two logins cannot both get the same rejection.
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

// Returns a copy, so the caller can run the script's hooks without holding the lock, and an edit
// made meanwhile does not change a decision halfway through. Nothing is used up, unlike in
// TakeScript.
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
    // Runs without the lock, because m_mutex is not recursive: a callback that read the script or
    // the records through a locking method would otherwise block on itself.
    if (Options().OnEvent)
        Options().OnEvent(event);
}

void CPeerServerBase::SetLoggedIn(CPeerLink& link, bool loggedIn)
{
    // The count moves only on a real change. LinkEnded calls this with false for any link that
    // ends, and one that never logged in must not lower the number.
    if (link.LoggedIn == loggedIn)
        return;
    link.LoggedIn = loggedIn;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loggedIn += loggedIn ? 1 : -1;
}

// Gives null for an unknown id and also for a link that has closed but has not been swept yet.
// Delayed work keeps an id and looks it up here, because a pointer could be dangling by the time
// the timer fires.
CPeerLink* CPeerServerBase::FindLink(int id)
{
    for (auto& link : m_links)
        if (link->Id == id)
            return link->Open() ? link.get() : nullptr;
    return nullptr;
}

std::vector<CPeerLink*> CPeerServerBase::OpenLinks()
{
    // The result is a separate list of pointers, so a caller may drop links while it walks through
    // them. The links themselves stay alive until Sweep, but one may close partway, which is why
    // the longer loops ask Open() again.
    std::vector<CPeerLink*> open;
    for (auto& link : m_links)
        if (link->Open())
            open.push_back(link.get());
    return open;
}

void CPeerServerBase::Sweep()
{
    // Closed links are destroyed here and not in Drop. Drop is often reached from inside the
    // handling of the link's own frame, where destroying the link would take the object away from
    // the code still running in it.
    std::erase_if(m_links, [](const std::unique_ptr<CPeerLink>& link) { return !link->Open(); });
}

void CPeerServerBase::Accept(bool tls)
{
    // The script is read as the connection arrives, so a change to untrusted or refuseTls holds
    // from the next connection and leaves the existing ones alone.
    const Script script = PeekScript();
    // A null context makes the link a plain one.
    ssl_ctx_st* ctx = tls ? (script.untrusted ? m_untrustedCtx : m_tlsCtx) : nullptr;
    auto link = std::make_unique<CPeerLink>(*this, m_nextLink++, ctx);
    CPeerListener* listener = tls ? m_tlsListener.get() : m_plainListener.get();
    // A connection that cannot be taken over is neither counted nor recorded, but its id is used
    // up, so link ids may have gaps.
    if (!listener || !link->AcceptFrom(*listener))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections;
    }
    Record(*link, "accepted");
    // A refused connection is counted, dropped and counted off again, which gives the events
    // "accepted", "dropped" and "tls-refused" in that order. The closed link still joins m_links
    // and leaves at the next Sweep.
    if (tls && script.refuseTls) {
        Drop(*link);
        Record(*link, "tls-refused");
    }
    m_links.push_back(std::move(link));
}

void CPeerServerBase::Drop(CPeerLink& link)
{
    // A link that is already closed is left alone, so LinkEnded does not lower the connection
    // count a second time for it.
    if (!link.Open())
        return;
    // The link is closed before the bookkeeping starts, so an event callback that looks at the
    // open links no longer finds it.
    link.Shut();
    LinkEnded(link, "dropped");
}

// An end that the link itself reports gets the same bookkeeping as a Drop, under the event name
// "closed"; the second argument is not used.
void CPeerServerBase::OnLinkClosed(CPeerLink& link, bool) { LinkEnded(link, "closed"); }

void CPeerServerBase::LinkEnded(CPeerLink& link, const std::string& how)
{
    SetLoggedIn(link, false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_connections;
    }
    // The counts are lowered before the event goes out, so a test that waits for the event reads
    // the new numbers.
    Record(link, how);
    // Last of all, the server of that kind forgets what it holds for the link; the quote peer
    // erases its subscriptions here.
    OnLinkGone(link);
}

void CPeerServerBase::OnLinkTls(CPeerLink& link, bool ok)
{
    Record(link, ok ? "tls-ok" : "tls-failed");
}

void CPeerServerBase::OnLinkFrame(CPeerLink& link, std::unique_ptr<CBaseMsg> frame)
{
    // The record is filled as far as the frame header allows before decoding, so a frame that
    // cannot be decoded still shows its link and type.
    CPeerFrame rec;
    rec.Server = m_name;
    rec.Link = link.Id;
    rec.Tls = link.Tls;
    rec.Type = frame->MsgType;
    rec.TypeName = PeerTypeName(frame->MsgType);
    // Kept apart because both the frame and the record are moved away below, while the type is
    // still needed for the checks that follow.
    const int type = rec.Type;
    std::unique_ptr<CBaseMsg> msg = DecodeFrame(std::move(frame), rec);
    // The callback sees the frame before it is stored and before it is answered, and it runs
    // without the lock.
    if (Options().OnFrame)
        Options().OnFrame(rec);
    const Script script = PeekScript();
    // The hold hook is asked now because the record is moved into the list next. Its answer takes
    // effect only further down, so a frame the server does not take or cannot read is refused even
    // if the hook wanted it held.
    const bool held = script.hold && script.hold(rec);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(std::move(rec));
        Trim(m_frames, Options().MaxRecords);
    }
    // The frame that reaches the limit is on record but gets no answer, which lets a test break
    // the connection at a chosen point.
    if (script.dropAfter > 0 && link.FramesReceived >= script.dropAfter) {
        Drop(link);
        return;
    }
    // Comes before the test for null, so an unknown type is reported as not supported and not as
    // unreadable.
    if (!Takes(type)) {
        Refuse(link, type, MsgRejectReasons::NotSupported, PeerTypeName(type) + " is not taken here");
        return;
    }
    if (!msg) {
        Refuse(link, type, MsgRejectReasons::Error, "The " + PeerTypeName(type) + " frame could not be read");
        return;
    }
    if (held) {
        // Kept under the link's id and not a pointer, as the link may be gone before the message
        // is taken up again.
        m_held.emplace_back(link.Id, std::move(msg));
        return;
    }
    // The message is destroyed when this function returns, so a handler that needs part of it
    // later has to copy it.
    Handle(link, msg.get());
}

CStringA PeerText(const CQuoteMsg& m)
{
    char text[256];
    // snprintf cuts the text at the size of the buffer, so a very long symbol shortens the record
    // instead of overrunning it.
    std::snprintf(text, sizeof text, "Sym=%s Last=%.10g LastSize=%d Bid=%.10g BidSize=%d Ask=%.10g AskSize=%d High=%.10g Low=%.10g Volume=%d",
                  m.Sym.GetString(), m.LastPrice, m.LastSize, m.BidPrice, m.BidSize, m.AskPrice, m.AskSize,
                  m.HighPrice, m.LowPrice, m.CumVolume);
    return CStringA(text);
}

CStringA PeerText(const CBookUpdateMsg& m)
{
    char text[160];
    // Unset action and side letters are shown as a space, because a zero character would end the
    // text there and lose the price and size.
    std::snprintf(text, sizeof text, "Sym=%s Action=%c Side=%c Price=%.10g Size=%d", m.Sym.GetString(),
                  m.Action ? m.Action : ' ', m.Side ? m.Side : ' ', m.Price, m.Size);
    return CStringA(text);
}

void CPeerServerBase::Send(CPeerLink& link, int type, const std::function<CStringA()>& text, const CStringA& bytes,
                           bool binary)
{
    // A silent server leaves no sent record either, so the records do not claim frames that were
    // held back.
    if (PeekScript().silent)
        return;
    if (Options().RecordSent) {
        CPeerFrame rec;
        rec.Server = m_name;
        rec.Link = link.Id;
        rec.Tls = link.Tls;
        rec.Sent = true;
        rec.Binary = binary;
        rec.Type = type;
        rec.TypeName = PeerTypeName(type);
        // The readable text comes from a function so that the cost of making it is paid only when
        // sent frames are recorded.
        const CStringA readable = text();
        rec.Text = Str(readable);
        // Called before the lock is taken. The record is made when the frame is handed over, so
        // with a scripted delay it appears ahead of the bytes.
        if (Options().OnFrame)
            Options().OnFrame(rec);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.push_back(std::move(rec));
        Trim(m_sent, Options().MaxRecords);
    }
    ReplyBytes(link, bytes);
}

void CPeerServerBase::Refuse(CPeerLink& link, int type, int rejectReason, const std::string& text)
{
    Record(link, "refused " + PeerTypeName(type));
    // A client that has not logged in is told why by a logout and is then dropped. A logged-in one
    // gets an error line in its log, below, and keeps its connection.
    if (!link.LoggedIn) {
        CLogoutMsg logout;
        logout.AddRejectReason(static_cast<MsgRejectReasons>(rejectReason));
        logout.Station = link.Pid;
        Reply(link, logout);
        Drop(link);
        return;
    }
    CLogMsg log;
    log.Station = link.Pid;
    log.LogMsg = text.c_str();
    log.Type = 'E';
    log.AddRejectReason(static_cast<MsgRejectReasons>(rejectReason));
    Reply(link, log);
}

void CPeerServerBase::ReplyBytes(CPeerLink& link, const CStringA& bytes)
{
    const Script script = PeekScript();
    // Tested here as well as in Send because pushed frames come straight to this function.
    if (script.silent)
        return;
    // Without a delay the bytes are written within the call. Otherwise the timer keeps a copy of
    // the bytes and the link's id, and the reply is lost quietly if the link has ended by then.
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
    // The callback has to know its own timer id to take it off the list, but the id exists only
    // once StartTimer has returned. The shared cell is filled afterwards and read when the timer
    // fires on a later turn of the loop.
    auto id = std::make_shared<qel::EventLoop::TimerId>(0);
    *id = m_loop->StartTimer(static_cast<unsigned>(ms), false, [this, id, action = std::move(action)] {
        // The id goes before the action runs, because a fired one-shot timer needs no stopping,
        // and the action may itself call Later and change the list.
        m_delayed.erase(*id);
        action();
    });
    // The ids are collected so that CloseAll can stop whatever is still waiting; the callbacks
    // capture this object and must not outlive it.
    m_delayed.insert(*id);
}

void CPeerServerBase::SendRedirectOn(CPeerLink& link, const std::string& host, unsigned port)
{
    CConnectInfoMsg info;
    // A quote server names its replacement in the quote server fields and the other kinds in the
    // connect server fields; the other pair stays unset.
    if (m_kind == PeerKind::Quote) {
        info.QcsIp = host.c_str();
        info.QcsPort = static_cast<int>(port);
    } else {
        info.CsIp = host.c_str();
        info.CsPort = static_cast<int>(port);
    }
    // The redirect is encoded and written directly, so the script's silence and delay do not apply
    // to it and no sent record is made.
    CStringA bytes;
    if (info.QelEncode(bytes))
        link.Write(bytes);
    Record(link, "redirected");
}

bool CPeerServerBase::RedirectIfScripted(CPeerLink& link, const Script& script)
{
    // An empty host means that no redirect is scripted. A true result tells the caller to send no
    // login reply; the link stays open, and it is up to the client to leave.
    if (script.redirectHost.empty())
        return false;
    SendRedirectOn(link, script.redirectHost, script.redirectPort);
    return true;
}

void CPeerServerBase::LoopSendLogout(const std::vector<int>& reasons)
{
    // Sends the notice and nothing else: the links stay open and logged in on this side. It is
    // written directly, so scripted silence does not stop it.
    CLogoutMsg logout;
    for (int r : reasons)
        logout.AddReason(static_cast<MsgReasons>(r));
    for (CPeerLink* link : OpenLinks())
        if (link->LoggedIn)
            link->WriteMsg(logout);
}

void CPeerServerBase::LoopSetListening(bool listening)
{
    // The TLS listener is null for a server without TLS. Connections already accepted are not
    // touched.
    for (CPeerListener* listener : {m_plainListener.get(), m_tlsListener.get()})
        if (listener)
            listener->SetListening(listening);
}

void CPeerServerBase::LoopDropConnections()
{
    for (CPeerLink* link : OpenLinks())
        Drop(*link);
}

void CPeerServerBase::LoopSendRedirect(const std::string& host, unsigned port)
{
    // Goes to links that have not logged in too, unlike the logout above.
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
        // The one-time parts of the script are used up by this login even if the id or password
        // then turns out wrong.
        const Script script = TakeScript();
        if (RedirectIfScripted(link, script))
            return;
        // A copy of the station as it is now, so a password changed through the connect server
        // holds for the next login here as well.
        const CPeerStation station = Station();
        CLoginMsg reply;
        FillLoginReply(reply, request, link, station, m_hub.Now());
        reply.ProcessType = ProcessTypes::CsDirector;
        // A scripted rejection comes before the check of id and password, so it works with correct
        // ones. Either rejection leaves the server list and its flag out of the reply.
        if (script.reject)
            FillRejection(reply, script.rejectReasons, script.rejectText);
        else if (CheckCredentials(request, station, reply)) {
            reply.Flags |= FlagServerList;
            std::vector<CPeerListEntry> entries = script.serverList;
            // A list given by the script is sent as it is. Without one the hub's servers are
            // listed, all but directories, so the client finds the peers that really run.
            if (entries.empty()) {
                for (CPeerServer* server : m_hub.Servers()) {
                    if (server->Kind() == PeerKind::Directory)
                        continue;
                    CPeerListEntry e;
                    // A connect server is listed as "CS" with its TLS port, a quote server as
                    // "QCS" with its plain port.
                    e.ServerType = server->Kind() == PeerKind::Connect ? "CS" : "QCS";
                    e.Region = server->Region();
                    // The TLS port of a connect server: the client keeps a
                    // port of 19050 or more when it runs TLS.
                    e.Port = static_cast<int>(server->Kind() == PeerKind::Connect ? server->TlsPort()
                                                                                  : server->PlainPort());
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
        // The hook runs when the reply is complete and before it is sent, so it can change any
        // part of it, the rejection included.
        if (script.replyHook)
            script.replyHook(reply);
        Reply(link, reply);
        // The login state follows the reply as the hook left it. The connect server differs: there
        // the decision is made before its hook runs.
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

bool CDirectoryPeer::Takes(int type) const
{
    // Anything else is refused by OnLinkFrame and does not reach Handle. A ping is taken but needs
    // no answer.
    return type == MsgTypes::LoginMsg || type == MsgTypes::LogoutMsg || type == MsgTypes::PingMsg;
}

bool CConnectPeer::Takes(int type) const
{
    // A new message type needs an entry here, a decoder in DecodeFrame and a branch in Handle or
    // the functions it calls. Without the entry here it is refused as NotSupported however
    // complete the rest is.
    switch (type) {
    case MsgTypes::PingMsg:
    case MsgTypes::LoginMsg:
    case MsgTypes::LogoutMsg:
    case MsgTypes::GeneralMsg:
    case MsgTypes::RegisterMsg:
    case MsgTypes::LoginStatusMaintMsg:
    case MsgTypes::AcctRqstMsg:
    case MsgTypes::AcctListRqstMsg:
    case MsgTypes::StationListRqstMsg:
    case MsgTypes::StationMaintRqstMsg:
    case MsgTypes::OrderMsg:
    case MsgTypes::AutoLiquidationMsg:
    case MsgTypes::AcctMaintRqstMsg:
    case MsgTypes::OcoMaintRqstMsg:
    case MsgTypes::OpeningPositionMaintRqstMsg:
    case MsgTypes::TradeMaintRqstMsg:
    case MsgTypes::OrderMaintRqstMsg:
    case MsgTypes::TradeAllocRqstMsg:
    case MsgTypes::VopNewsMaintRqstMsg:
    case MsgTypes::BulletMaintRqstMsg:
    case MsgTypes::TradeRecordRqstMsg:
    case MsgTypes::OrderRecordRqstMsg:
    case MsgTypes::NewMailMsg:
    case MsgTypes::MailListRqstMsg:
    case MsgTypes::LogListRqstMsg:
    case MsgTypes::PositionRqstMsg:
    case MsgTypes::OrderListRqstMsg:
    case MsgTypes::TradeListRqstMsg:
    case MsgTypes::DestListRqstMsg:
    case MsgTypes::CommListRqstMsg:
    case MsgTypes::RiskListRqstMsg:
    case MsgTypes::SymInfoRqstMsg:
    case MsgTypes::PropDestListRqstMsg:
    case MsgTypes::RoutingRqstMsg:
    case MsgTypes::MarginTierRqstMsg:
    case MsgTypes::VopNewsListRqstMsg:
    case MsgTypes::InterestRateRqstMsg:
    case MsgTypes::EtbInfoRqstMsg:
    case MsgTypes::PropDestListMaintRqstMsg:
    case MsgTypes::CommMaintRqstMsg:
    case MsgTypes::AcctAllocListRqstMsg:
    case MsgTypes::AcctAllocMaintRqstMsg:
    case MsgTypes::HtbMaintRqstMsg:
    case MsgTypes::InterestRateMaintRqstMsg:
    case MsgTypes::EpListRqstMsg:
    case MsgTypes::EpMaintRqstMsg:
        return true;
    default:
        return false;
    }
}

void CConnectPeer::HandleLogin(CPeerLink& link, const CLoginMsg& request)
{
    // Answers one of three logins: a password change on a logged-in link, the new password that
    // was demanded of a link still logging in, or an ordinary login. The station is a copy, so a
    // new password counts only once SetStation has stored it.
    CPeerStation station = Station();
    CLoginMsg reply;
    FillLoginReply(reply, request, link, station, m_hub.Now());
    FillSessionValues(reply, station);
    reply.ProcessType = ProcessTypes::ConnectServer;
    // The configuration follows a login reply that lets the client in, and goes out before the
    // link counts as logged in.
    const auto sendConfig = [&] {
        CStationConfigMsg config;
        FillStationSettings(config, station);
        Reply(link, config);
    };
    const auto loggedIn = [&] {
        SetLoggedIn(link, true);
        // The id kept here is what later requests and Deliver compare stations with, so it has to
        // be set before any list is answered.
        link.Pid = request.Pid;
        Record(link, "logged-in");
    };

    // On a link that is logged in this flag means a password change, and request.Password is the
    // new one. The link stays logged in whether the change is taken or refused, and no
    // configuration follows.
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
    // The link was told earlier to change its password and has been waiting since, not logged in.
    // This request brings the new password and completes that login: reply, configuration and
    // login state in the same order as below.
    if (link.ChangeDemanded && (request.LoginFlags & LoginFlagKeepPassword)) {
        link.ChangeDemanded = false;
        station.Password = Str(request.Password);
        m_hub.SetStation(station);
        reply.Password = request.Password;
        Record(link, "password-changed");
        // Read without using it up, so a rejection scripted for the next ordinary login is still
        // there afterwards.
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
    // Decided before the hook runs, so a hook that edits the reply changes what the client reads
    // but not whether this side counts it as logged in.
    bool accepted = false;
    if (script.reject) {
        FillRejection(reply, script.rejectReasons, script.rejectText);
    } else if (CheckCredentials(request, station, reply)) {
        if (script.demand) {
            // The id and password are right but the login is not complete: the reply asks for a
            // new password, and the link stays logged out until a request with the keep-password
            // flag arrives.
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
    // The "logged-in" event comes last, so a test that waits for it knows that the reply and the
    // configuration have already been handed on.
    if (accepted) {
        sendConfig();
        loggedIn();
    }
}

void CConnectPeer::Handle(CPeerLink& link, CBaseMsg* msg)
{
    switch (msg->MsgType) {
    case MsgTypes::LoginMsg:
        // A login that HoldLogin claims is not answered here.
        if (!HoldLogin(link, *msg))
            HandleLogin(link, static_cast<const CLoginMsg&>(*msg));
        return;
    case MsgTypes::LogoutMsg:
        SetLoggedIn(link, false);
        Drop(link);
        return;
    case MsgTypes::PingMsg:
    case MsgTypes::GeneralMsg:
    case MsgTypes::RegisterMsg:
    case MsgTypes::LoginStatusMaintMsg:
        // These are taken and recorded but get no answer; a test sees them in the frame records.
        return;
    default:
        // Everything past this point may rely on link.Pid being the id of a logged-in station.
        if (!link.LoggedIn) {
            Refuse(link, msg->MsgType, MsgRejectReasons::AccessDenied, "Not logged in");
            return;
        }
        HandleList(link, *msg);
        return;
    }
}

namespace {

// Copies the routing of a request into its reply and, as the firm's
// servers do, compresses the reply's body when the request announced it.
template <class R> void Answer(R& reply, const CBaseMsg& request)
{
    reply.GetDestFromSource(&request);
    reply.Compressed = request.Compressed;
    reply.Instrument = request.Instrument;
}

// A page size asked for: a count of 0 or below means every record.
int PageSize(int asked)
{
    return asked > 0 ? asked : 0;
}

} // namespace

void CConnectPeer::HandleList(CPeerLink& link, CBaseMsg& msg)
{
    CPeerMarket& market = m_hub.Market();
    const CMarketData& data = market.Data();
    switch (msg.MsgType) {
    case MsgTypes::OrderMsg: {
        // An order gets no direct reply from here. What becomes of it, acceptance, refusal or
        // update, is whatever the market returns for publishing.
        m_hub.Publish(market.Handle(Str(link.Pid), static_cast<const COrderMsg&>(msg)));
        return;
    }
    case MsgTypes::AutoLiquidationMsg:
    case MsgTypes::AcctMaintRqstMsg:
        HandleAccountAction(link, msg);
        return;
    case MsgTypes::OcoMaintRqstMsg: {
        // The orders' updates go to every station of the account; a refusal
        // is answered to the sender with its reason.
        const auto& request = static_cast<const COcoMaintRqstMsg&>(msg);
        // The requests that change the market share one pattern: the market applies the change and
        // puts the resulting messages in out, these go to Publish, and then the sender gets its
        // own answer. On a refusal out is still published, with whatever the market left in it.
        std::vector<CMarketOut> out;
        int ocoId = 0;
        std::string text;
        const int reason = market.MaintainOco(request, out, ocoId, text);
        m_hub.Publish(std::move(out));
        COcoMaintRplyMsg reply;
        reply.Action = request.Action;
        reply.Result = reason;
        reply.OcoId = ocoId;
        reply.Text = text.c_str();
        // Answer is not used here: the request's source fields go back under the same names, and
        // neither the compression nor the instrument is carried over.
        reply.SourceHostName = request.SourceHostName;
        reply.SourceIp = request.SourceIp;
        reply.SourcePort = request.SourcePort;
        reply.SourceThreadId = request.SourceThreadId;
        Reply(link, reply);
        return;
    }
    case MsgTypes::OpeningPositionMaintRqstMsg: {
        // The position goes to every station of the account; the answer to
        // the sender names the account and symbol, with the reason of a
        // refusal.
        const auto& request = static_cast<const COpeningPositionMaintRqstMsg&>(msg);
        std::vector<CMarketOut> out;
        std::string text;
        const int reason = market.SetOpeningPosition(Str(link.Pid), request, out, text);
        m_hub.Publish(std::move(out));
        COpeningPositionMaintRplyMsg reply;
        Answer(reply, request);
        reply.Acct = request.Acct;
        reply.Sym = request.Sym;
        // Zero means done, and the reply then has no reject reason, which is how the client tells
        // success from refusal.
        if (reason != 0)
            reply.AddRejectReason(static_cast<MsgRejectReasons>(reason));
        Reply(link, reply);
        return;
    }
    case MsgTypes::TradeAllocRqstMsg: {
        // The moved and new executions and the positions go to the
        // stations; a refusal is answered by a 142 with the reason's text,
        // routed back to the window that asked.
        const auto& request = static_cast<const CTradeAllocRqstMsg&>(msg);
        std::vector<CMarketOut> out;
        std::string text;
        const int reason = market.AllocateTrades(Str(link.Pid), request, out, text);
        m_hub.Publish(std::move(out));
        // A completed allocation has no answer of its own; the sender learns of it from the
        // published trades and positions. The refusal is the request class sent back with a text.
        if (reason != 0) {
            CTradeAllocRqstMsg reply;
            Answer(reply, request);
            reply.Acct = request.Acct;
            reply.Text = text.c_str();
            Reply(link, reply);
        }
        return;
    }
    case MsgTypes::VopNewsMaintRqstMsg: {
        // A change the server takes is pushed back as the newsletter
        // update (202) with the newsletter's parts; a refused one pushes
        // no update, only the refusal (201) to the sender.
        auto& request = static_cast<CVopNewsMaintRqstMsg&>(msg);
        std::string text;
        // The market has the last word. The text it returns goes both into the event, for the
        // test, and into the refusal, for the client.
        if (!market.MaintainNewsletter(request, text)) {
            Record(link, "newsletter-refused: " + text);
            CVopNewsMaintRplyMsg refused;
            Answer(refused, request);
            refused.Action = request.Action;
            refused.NewsName = request.NewsName;
            refused.Result = 1;
            refused.Text = text.c_str();
            Reply(link, refused);
            return;
        }
        // The update is built from the request, which the market has just taken, and uses the
        // request's class under another message type. It goes to the requesting link alone.
        CVopNewsMaintRqstMsg update;
        update.MsgType = MsgTypes::VopNewsUpdateMsg;
        update.Action = request.Action;
        update.NewsName = request.NewsName;
        // A deletion names the newsletter without its parts. For the other actions the parts are
        // copied, because the request is destroyed once it has been handled.
        if (request.Action != 'D')
            for (const auto& part : request.Parts)
                update.AddVopPartItem(new CVopPartItem(*part));
        Reply(link, update);
        return;
    }
    case MsgTypes::BulletMaintRqstMsg: {
        // The position goes to the station; the answer (116) to the sender
        // carries the reason of a refusal, no text when it was done.
        const auto& request = static_cast<const CBulletMaintRqstMsg&>(msg);
        std::vector<CMarketOut> out;
        std::string text;
        const bool done = market.SetLocate(Str(link.Pid), request, out, text);
        m_hub.Publish(std::move(out));
        CBulletMaintRplyMsg reply;
        Answer(reply, request);
        if (!done)
            reply.Text = ("Locate not adjusted: " + text).c_str();
        Reply(link, reply);
        return;
    }
    case MsgTypes::TradeRecordRqstMsg: {
        // The stored trade of the record id in the account asked for, to
        // the window that asked; an id (or account) the server does not
        // hold returns the request itself.
        const auto& request = static_cast<const CTradeRecordRqstMsg&>(msg);
        const CTradeUpdateItem* trade = market.FindTrade(request.RecordId);
        if (trade == nullptr || trade->Acct != request.Acct) {
            CTradeRecordRqstMsg back(request);
            back.GetDestFromSource(&request);
            Reply(link, back);
            return;
        }
        CTradeRecordRplyMsg reply;
        Answer(reply, request);
        // Assigns the part that the stored trade and the reply have in common through their base
        // class. The flags and the instrument lie outside it and follow one by one, the instrument
        // replacing the one Answer took from the request.
        static_cast<CTradeFields&>(reply) = static_cast<const CTradeFields&>(*trade);
        reply.TradeFlags = trade->TradeFlags;
        reply.Instrument = trade->Instrument;
        // Commissions are kept beside the trades by record id. A trade without an entry leaves
        // CommAmt as it already is in the reply.
        if (const auto commission = market.TradeCommissions.find(request.RecordId);
            commission != market.TradeCommissions.end())
            reply.CommAmt = commission->second;
        Reply(link, reply);
        return;
    }
    case MsgTypes::OrderRecordRqstMsg: {
        const auto& request = static_cast<const COrderRecordRqstMsg&>(msg);
        const COrderUpdateItem* order = market.FindOrder(request.RecordId);
        // An order of another account is treated like one that does not exist: the request itself
        // goes back, addressed to the window that asked.
        if (order == nullptr || order->Acct != request.Acct) {
            COrderRecordRqstMsg back(request);
            back.GetDestFromSource(&request);
            Reply(link, back);
            return;
        }
        COrderRecordRplyMsg reply;
        Answer(reply, request);
        reply.Acct = order->Acct;
        reply.SeqNo = order->SeqNo;
        reply.Side = order->Side;
        reply.Sym = order->Sym;
        reply.Dest = order->Dest;
        reply.Qty = order->Qty;
        reply.LvsQty = order->LvsQty;
        reply.Display = order->Display;
        reply.LmtPrice = order->LmtPrice;
        reply.StpPrice = order->StpPrice;
        reply.PriceType = order->PriceType;
        reply.Tif = order->Tif;
        reply.ExecInst = order->ExecInst;
        // The order time begins with the date, so the first eight characters are the day:
        // "20260105093000" gives "20260105".
        reply.OrderDate = order->OrderTime.Left(8);
        reply.OrderTime = order->OrderTime;
        reply.RecordId = order->RecordId;
        reply.OrderFlags = order->OrderFlags;
        reply.OrderFlags2 = order->OrderFlags2;
        reply.CommName = order->CommName;
        reply.Station = order->Station;
        reply.Instrument = order->Instrument;
        Reply(link, reply);
        return;
    }
    case MsgTypes::TradeMaintRqstMsg:
    case MsgTypes::OrderMaintRqstMsg: {
        // The records' updates go to the stations; the answer goes to the
        // sender (the reply reaches the window that asked), a refusal with
        // its reason, a trade's answer with the trade's record id.
        std::vector<CMarketOut> out;
        std::string text;
        // MaintainTrade fills in the id, which for a new trade the sender cannot know. The order
        // branch sends back the id of the request instead.
        int recordId = 0;
        const int reason =
            msg.MsgType == MsgTypes::TradeMaintRqstMsg
                ? market.MaintainTrade(Str(link.Pid), static_cast<const CTradeMaintRqstMsg&>(msg), out, recordId, text)
                : market.MaintainOrder(static_cast<const COrderMaintRqstMsg&>(msg), out, text);
        m_hub.Publish(std::move(out));
        // The two answers are different classes, so the type is tested again after the step they
        // share. In both, a reason of 0 leaves the reply without a reject reason.
        if (msg.MsgType == MsgTypes::TradeMaintRqstMsg) {
            const auto& request = static_cast<const CTradeMaintRqstMsg&>(msg);
            CTradeMaintRplyMsg reply;
            Answer(reply, request);
            reply.Action = request.Action;
            reply.Acct = request.Acct;
            reply.RecordId = recordId;
            if (reason != 0)
                reply.AddRejectReason(static_cast<MsgRejectReasons>(reason));
            Reply(link, reply);
        } else {
            // An order's answer: the action and the record, failed with its
            // reason.
            const auto& request = static_cast<const COrderMaintRqstMsg&>(msg);
            COrderMaintRplyMsg reply;
            Answer(reply, request);
            reply.Action = request.Action;
            reply.Acct = request.Acct;
            reply.SeqNo = request.SeqNo;
            reply.RecordId = request.RecordId;
            if (reason != 0)
                reply.AddRejectReason(static_cast<MsgRejectReasons>(reason));
            Reply(link, reply);
        }
        return;
    }
    case MsgTypes::NewMailMsg:
        HandleNewMail(link, static_cast<const CNewMailMsg&>(msg));
        return;
    case MsgTypes::MailListRqstMsg:
        HandleMailListRqst(link, static_cast<const CMailListRqstMsg&>(msg));
        return;
    case MsgTypes::LogListRqstMsg: {
        // The day's log of the order or basket, to the window that asked; a
        // scripted rejection returns the request.
        const auto& request = static_cast<const CLogListRqstMsg&>(msg);
        // This setting is not one of those TakeScript clears, so log lists are sent back until the
        // test changes it.
        if (PeekScript().rejectLogLists) {
            CLogListRqstMsg back = request;
            Reply(link, back);
            return;
        }
        CLogListRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        reply.Date = request.Date;
        reply.RqstType = request.RqstType;
        reply.OrderRecordId = request.OrderRecordId;
        reply.BasketRecordId = request.BasketRecordId;
        for (const CLogItem& line : market.DayLog(request.OrderRecordId, request.BasketRecordId)) {
            auto* item = new CLogItem(line);
            // Without Origin the three origin fields are blanked. That is done on the reply's
            // copy, so the log the market keeps still has them for a later request.
            if (!request.Origin)
                item->OriginPid = item->OriginHostName = item->OriginIp = "";
            reply.AddLogItem(item);
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::EtbInfoRqstMsg:
        HandleEtbInfo(link, static_cast<const CGeneralMsg&>(msg));
        return;
    case MsgTypes::AcctRqstMsg: {
        const auto& request = static_cast<const CAcctRqstMsg&>(msg);
        CAcctRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        reply.Acct = request.Acct;
        // Tested before the station and the page, so a request with this flag gets the group
        // entries of all accounts and no account items.
        if ((request.Flags & AcctListEndFlag) != 0) {
            FillAccountListEnd(reply);
            Reply(link, reply);
            return;
        }
        // Another station of the market: its own accounts (the trader
        // settings sheet's Accounts page asks so).
        if (const CMarketStation* station = MarketStation(data, Str(request.Station))) {
            // Names that the account index does not have are passed over. LastAcct and RecordCnt
            // play no part here, so the station's accounts come in a single reply.
            for (const std::string& name : station->Accts)
                if (const auto found = data.AccountIndex.find(name); found != data.AccountIndex.end()) {
                    auto* item = new CAcctItem;
                    market.FillAccount(data.Accounts[found->second], *item);
                    reply.AcctItems.Add(item);
                }
            Reply(link, reply);
            return;
        }
        // An empty reply, not a rejection: a station being added simply has no accounts yet.
        if (UnknownStation(data, link, request.Station)) {
            Reply(link, reply);
            return;
        }
        // Pages follow LastAcct; RecordCnt 0 asks for all.
        bool past = request.LastAcct.IsEmpty();
        for (const CMarketAccount& acct : data.Accounts) {
            // Skips up to and including the account the last page ended with. For accounts A1, A2
            // and A3 with LastAcct A1 and RecordCnt 1, A1 is skipped, A2 is sent and A3 ends the
            // loop. A LastAcct that is not in the list gives an empty page.
            if (!past) {
                past = acct.Acct == Str(request.LastAcct);
                continue;
            }
            if (!request.Acct.IsEmpty() && Str(request.Acct) != acct.Acct)
                continue;
            // Tested before an item is made, and after the account filter, so the page holds up to
            // RecordCnt accounts that match.
            if (request.RecordCnt > 0 && reply.GetAcctCount() >= request.RecordCnt)
                break;
            auto* item = new CAcctItem;
            market.FillAccount(acct, *item);
            reply.AcctItems.Add(item);
        }
        // As the firm's server: the page's cursor and the count asked for
        // come back, so that a short page tells the list's end.
        reply.LastAcct = request.LastAcct;
        reply.RecordCnt = request.RecordCnt;
        Reply(link, reply);
        return;
    }
    case MsgTypes::AcctListRqstMsg: {
        const auto& request = static_cast<const CAcctListRqstMsg&>(msg);
        CAcctListRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        // The station is echoed but does not narrow the list: all accounts of the market are sent
        // with their groups.
        for (const CMarketAccount& acct : data.Accounts)
            reply.AddAcct(acct.Acct.c_str(), acct.Group.c_str());
        Reply(link, reply);
        return;
    }
    case MsgTypes::PositionRqstMsg: {
        const auto& request = static_cast<const CPositionRqstMsg&>(msg);
        CPositionRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        reply.Acct = request.Acct;
        reply.Sym = request.Sym;
        reply.RqstType = request.RqstType;
        reply.RqstRecordId = request.RecordId;
        reply.RqstRecordCnt = request.RecordCnt;
        // The market cuts the page by record id and count, and the symbol filter thins it
        // afterwards, so a reply can hold fewer positions than the page size. The market keeps its
        // own items; the reply gets copies.
        for (const CPositionItem* p : market.Positions(Str(request.Acct), request.RecordId, PageSize(request.RecordCnt)))
            if (request.Sym.IsEmpty() || p->Sym == request.Sym)
                reply.AddPositionItem(new CPositionItem(*p));
        Reply(link, reply);
        // Gives the test its hook between the pages of a list: it runs once the reply is handed
        // over, with the record id this page was asked for.
        AfterListReply(link, msg.MsgType, request.Instrument, request.RecordId);
        return;
    }
    case MsgTypes::OrderListRqstMsg: {
        const auto& request = static_cast<const COrderListRqstMsg&>(msg);
        COrderListRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        reply.RqstType = request.RqstType;
        reply.RqstRecordId = request.RecordId;
        reply.RqstRecordCnt = request.RecordCnt;
        reply.Date = request.Date;
        reply.Flags = request.Flags;
        // A group order recall (Flags bit 0): the group of the record id,
        // addressed to the window that asked.
        if ((request.Flags & 1) != 0) {
            // Group recalls ignore the date and the page size, and return before the hook for list
            // replies is reached.
            for (const COrderUpdateItem* o : market.GroupOrder(request.RecordId))
                if (o->Station == link.Pid)
                    reply.AddOrderUpdateItem(new COrderUpdateItem(*o));
            Reply(link, reply);
            return;
        }
        // A day before today: that day's records (none for a day not traded).
        const std::string date = Str(request.Date);
        // An empty date and today's date both mean the live orders; any other date goes to the
        // stored days.
        if (!date.empty() && date != market.Today()) {
            for (const COrderUpdateItem* o : market.EarlierOrders(Str(link.Pid), date, request.Instrument,
                                                                  request.RecordId, PageSize(request.RecordCnt)))
                reply.AddOrderUpdateItem(new COrderUpdateItem(*o));
        } else {
            // Orders is not told the station, as EarlierOrders is, so the orders of other stations
            // are filtered out here. That happens after paging, and a page may therefore come out
            // shorter than asked.
            for (const COrderUpdateItem* o :
                 market.Orders(request.Instrument, request.RecordId, PageSize(request.RecordCnt)))
                if (o->Station == link.Pid)
                    reply.AddOrderUpdateItem(new COrderUpdateItem(*o));
        }
        Reply(link, reply);
        AfterListReply(link, msg.MsgType, request.Instrument, request.RecordId);
        return;
    }
    case MsgTypes::TradeListRqstMsg: {
        const auto& request = static_cast<const CTradeListRqstMsg&>(msg);
        CTradeListRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        reply.Acct = request.Acct;
        reply.Sym = request.Sym;
        reply.Date = request.Date;
        reply.RqstType = request.RqstType;
        reply.RqstRecordId = request.RecordId;
        reply.RqstRecordCnt = request.RecordCnt;
        const std::string date = Str(request.Date);
        // The same rule as for orders: no date or today's date reads the live trades.
        const bool earlier = !date.empty() && date != market.Today();
        const std::vector<const CTradeUpdateItem*> trades =
            earlier ? market.EarlierTrades(Str(link.Pid), date, request.Instrument, request.RecordId,
                                           PageSize(request.RecordCnt))
                    : market.Trades(request.Instrument, request.RecordId, PageSize(request.RecordCnt));
        // The station, account and symbol filters apply to earlier and live trades alike, after
        // the page was cut, and an empty account or symbol matches everything.
        for (const CTradeUpdateItem* t : trades)
            if (t->Station == link.Pid && (request.Acct.IsEmpty() || t->Acct == request.Acct) &&
                (request.Sym.IsEmpty() || t->Sym == request.Sym))
                reply.AddTradeUpdateItem(new CTradeUpdateItem(*t));
        Reply(link, reply);
        AfterListReply(link, msg.MsgType, request.Instrument, request.RecordId);
        return;
    }
    case MsgTypes::DestListRqstMsg: {
        const auto& request = static_cast<const CDestListRqstMsg&>(msg);
        CDestListRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        for (const CMarketDest& d : data.Dests)
            reply.AddDest(d.Name.c_str());
        Reply(link, reply);
        return;
    }
    case MsgTypes::CommListRqstMsg: {
        // A true result means the request has been dealt with, and the market's schedules are not
        // sent as well.
        if (AnswerFirmComms(link, msg))
            return;
        const auto& request = static_cast<const CCommListRqstMsg&>(msg);
        CCommListRplyMsg reply;
        Answer(reply, request);
        reply.Station = request.Station;
        // Another station of the market: only its schedules.
        const CMarketStation* station = MarketStation(data, Str(request.Station));
        for (const CMarketComm& c : data.Comms) {
            // An unknown station leaves the loop on its first pass and gets an empty list. A
            // station of the market gets the schedules it names, and a request for the logged-in
            // station gets them all, because station is null then.
            if (UnknownStation(data, link, request.Station))
                break;
            if (station != nullptr && std::find(station->Comms.begin(), station->Comms.end(), c.Name) == station->Comms.end())
                continue;
            auto* item = new CCommItem;
            item->CommName = c.Name.c_str();
            item->Description = c.Description.c_str();
            item->Rate = c.Rate;
            item->Unit = c.Unit;
            item->Min = c.Min;
            item->Max = c.Max;
            item->CommGroupId = "DEMO";
            reply.CommItems.Add(item);
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::RiskListRqstMsg: {
        const auto& request = static_cast<const CRiskListRqstMsg&>(msg);
        CRiskListRplyMsg reply;
        Answer(reply, request);
        reply.Acct = request.Acct;
        for (const CMarketRisk& r : data.Risks) {
            // A request without an account gets the limits of all accounts.
            if (!request.Acct.IsEmpty() && Str(request.Acct) != r.Acct)
                continue;
            auto* item = new CRiskItem;
            item->Acct = r.Acct.c_str();
            item->Product = r.Product.c_str();
            item->Type = r.Type;
            item->QtyLmt = r.QtyLmt;
            item->DollarLmt = r.DollarLmt;
            item->PosLmt = r.PosLmt;
            item->OpenOrderLmt = r.OpenOrderLmt;
            item->PositionCostLmt = r.PositionCostLmt;
            item->DayMulti = r.DayMulti;
            item->NightMulti = r.NightMulti;
            item->MarginAdj = r.MarginAdj;
            reply.AddRiskItem(item);
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::SymInfoRqstMsg: {
        CSymInfoRplyMsg reply;
        Answer(reply, msg);
        for (const CMarketSymbol& sym : data.Symbols) {
            auto* item = new CSymItem;
            item->Sym = sym.Sym.c_str();
            item->CompanyName = sym.Name.c_str();
            item->TickInc = sym.Tick;
            item->Decimals = sym.Decimals();
            item->PointValue = sym.PointValue;
            // In this list the category is the instrument letter, such as "F". The futures list of
            // the quote peer sends the symbol's own category text instead.
            item->Category = CharText(sym.Instrument).c_str();
            reply.Items.Add(item);
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::StationMaintRqstMsg:
        HandleStationMaint(link, static_cast<const CStationMaintRqstMsg&>(msg));
        return;
    case MsgTypes::StationListRqstMsg: {
        const auto& request = static_cast<const CStationListRqstMsg&>(msg);
        // HandleStationList has the first say; the short built-in list below serves the requests
        // it leaves.
        if (HandleStationList(link, request))
            return;
        const CPeerStation station = Station();
        CStationListRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Compressed = request.Compressed;
        reply.MsgVersion = request.MsgVersion;
        reply.Station = request.Station;
        reply.Acct = request.Acct;
        reply.RecordCnt = 100;
        // The three rows are the whole list. A request that names a last station is asking for the
        // next page, and the empty reply tells it that there is none.
        if (request.LastStation.IsEmpty()) {
            struct Row {
                std::string name;
                char type;
                bool on;
            };
            // The logged-in station itself comes first, then one trader shown as logged in and one
            // as logged out, so a client can display both states.
            const Row rows[] = {{station.Pid, station.StationType, true}, {"TRADER1", 'T', true}, {"TRADER2", 'T', false}};
            for (const Row& row : rows) {
                auto* item = new CStationItem;
                item->MsgVersion = request.MsgVersion;
                item->Station = row.name.c_str();
                item->StationType = row.type;
                item->LoggedIn = row.on;
                // A station that is logged out has no process, address or port, so these go as
                // zero or empty.
                item->ProcessType = row.on ? ProcessTypes::Manager : 0;
                item->CsIp = row.on ? "127.0.0.1" : "";
                item->CsPort = row.on ? static_cast<int>(m_plainPort) : 0;
                reply.AddStationItem(item);
                // Overwritten by each row, so the reply ends up naming the last one, which the
                // client sends back as its cursor.
                reply.LastStation = item->Station;
            }
        }
        Reply(link, reply);
        return;
    }
    default:
        // The chain goes on in HandleReferenceList, which in turn gives what it does not know to
        // HandleFirmTable.
        HandleReferenceList(link, msg);
        return;
    }
}

// Sends each message to the links logged in under its station, so one client connected twice gets
// it on both links and a station without a link gets it nowhere.
void CConnectPeer::Deliver(const std::vector<CMarketOut>& out)
{
    for (CPeerLink* link : OpenLinks()) {
        if (!link->LoggedIn)
            continue;
        for (const CMarketOut& o : out) {
            if (Str(link->Pid) != o.Station)
                continue;
            std::visit(
                [&](const auto& m) {
                    // Orders are held by shared pointer and sent as they are. The other kinds are
                    // held by value in a const list, so each link's Reply gets a copy of its own
                    // to work on.
                    if constexpr (std::is_same_v<std::decay_t<decltype(m)>, std::shared_ptr<COrderMsg>>) {
                        Reply(*link, *m);
                    } else {
                        auto copy = m;
                        Reply(*link, copy);
                    }
                },
                o.Msg);
            // A failed write closes the link, and the rest of the messages would be wasted on it.
            // The other links go on.
            if (!link->Open())
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// The quote servers

namespace {

// The values a chart request uses for its bar size; HandleChartRqst turns them into minutes.
constexpr int GranularityMinutes = 3;
constexpr int GranularityDay = 5;
constexpr int GranularityWeek = 6;
constexpr int GranularityMonth = 7;
constexpr int MaxBars = 5000;
constexpr int BookDepth = 5;
// Load mode: frames written per turn of the loop before it looks at other work.
constexpr int LoadBatches = 64;

// The base symbol of a request entry and its source behind "@".
std::string BaseSymbol(const std::string& entry, char* source = nullptr)
{
    // "ESH4@2" gives "ESH4" and the source '2'. Without an "@", or with nothing behind it, the
    // source is 0. Only the first character behind the "@" counts.
    const std::size_t at = entry.find('@');
    if (source)
        *source = at != std::string::npos && at + 1 < entry.size() ? entry[at + 1] : 0;
    return entry.substr(0, at);
}

// Copies values and sets no validity bits; the caller has to flag what it wants the client to
// read. The close is not set here either.
template <class Q> void FillLevel1(Q& q, const CWalkQuote& w)
{
    q.ExchangeId = qel::peers::QuoteFeedOf(w.Symbol);
    q.LastPrice = w.Last;
    q.LastSize = w.LastSize;
    q.BidPrice = w.Bid;
    q.BidSize = w.BidSize;
    q.AskPrice = w.Ask;
    q.AskSize = w.AskSize;
    q.OpenPrice = w.Open;
    q.HighPrice = w.High;
    q.LowPrice = w.Low;
    q.CumVolume = w.Volume;
}

// An untraded contract's quote: no last price and no bid, neither flagged.
template <class Q> void DropUntradedSides(Q& q, const CMarketSymbol* known)
{
    if (known == nullptr || !known->Untraded)
        return;
    // The values of a freshly made object stand for "not sent", so this does not need to know
    // which number the class uses for that. It has to run after the caller has set Valid1, or the
    // two bits would be set again.
    const Q absent{};
    q.LastPrice = absent.LastPrice;
    q.LastSize = absent.LastSize;
    q.BidPrice = absent.BidPrice;
    q.BidSize = absent.BidSize;
    q.Valid1 = static_cast<BYTE>(q.Valid1 & ~(Q::LastValid | Q::BidValid));
}

// A contract of other than 100 shares says how many it stands for.
void AddContractShares(CQuoteItem& item, const CMarketSymbol& option)
{
    // A contract of 10 shares sends 10, while the usual 100 goes unsaid.
    if (option.Instrument == 'O' && option.PointValue != 100)
        qel::quote::SharesPerContract(item) = static_cast<int>(option.PointValue);
}

} // namespace

CQuotePeer::CQuotePeer(CQelPeers& hub, const CPeerCa& ca, std::string name, std::string region)
    : CPeerServerBase(hub, ca, PeerKind::Quote, std::move(name), std::move(region))
{
}

bool CQuotePeer::Takes(int type) const
{
    switch (type) {
    case MsgTypes::PingMsg:
    case MsgTypes::IdentifyMsg:
    case MsgTypes::LogoutMsg:
    case MsgTypes::GeneralMsg:
    case MsgTypes::RegisterMsg:
    case MsgTypes::QuoteRqstMsg:
    case MsgTypes::BookOfBrokersRqstMsg:
    case MsgTypes::BookRqstMsg:
    case MsgTypes::BookSnapRqstMsg:
    case MsgTypes::ChartRqstMsg:
    case MsgTypes::FuturesSymListRqstMsg:
    case MsgTypes::SymLookupRqstMsg:
    case MsgTypes::TopTenRqstMsg:
    case MsgTypes::RnfRqstMsg:
    case MsgTypes::ScannerRqstMsg:
        return true;
    default:
        // The index list requests are a group known to a function of their own, so they are not
        // listed above.
        return IsIndexListRequest(type);
    }
}

void CQuotePeer::OnLinkGone(CPeerLink& link)
{
    // All of these are kept by link id, and the senders look them up for each market move. A
    // failed write can end up here in the middle of a send, which is why OnMarketMoved and Pump
    // work on copies of the subscriptions.
    m_alertTypes.erase(link.Id);
    m_topTens.erase(link.Id);
    m_scanners.erase(link.Id);
    m_subscriptions.erase(link.Id);
    m_pumping.erase(link.Id);
}

void CQuotePeer::Handle(CPeerLink& link, CBaseMsg* msg)
{
    switch (msg->MsgType) {
    case MsgTypes::IdentifyMsg:
        HandleIdentify(link, static_cast<const CIdentifyMsg&>(*msg));
        return;
    case MsgTypes::LogoutMsg:
        SetLoggedIn(link, false);
        Drop(link);
        return;
    case MsgTypes::QuoteRqstMsg:
    case MsgTypes::BookOfBrokersRqstMsg:
    case MsgTypes::BookRqstMsg:
    case MsgTypes::BookSnapRqstMsg:
    case MsgTypes::ChartRqstMsg:
    case MsgTypes::TopTenRqstMsg:
    case MsgTypes::RnfRqstMsg:
    case MsgTypes::ScannerRqstMsg:
        // For a quote server, logged in means identified: HandleIdentify sets the state. A request
        // that comes earlier is refused, and Refuse then drops the link.
        if (!link.LoggedIn) {
            Refuse(link, msg->MsgType, MsgRejectReasons::AccessDenied, "Not identified");
            return;
        }
        // The casts are right because DecodeFrame made each type as exactly this class; a change
        // in one place needs the same change in the other.
        if (msg->MsgType == MsgTypes::QuoteRqstMsg)
            HandleQuoteRqst(link, static_cast<const CQuoteRqstMsg&>(*msg));
        else if (msg->MsgType == MsgTypes::BookOfBrokersRqstMsg)
            HandleBookOfBrokersRqst(link, static_cast<const CQuoteRqstMsg&>(*msg));
        else if (msg->MsgType == MsgTypes::BookRqstMsg || msg->MsgType == MsgTypes::BookSnapRqstMsg)
            HandleBookRqst(link, static_cast<const CBookRqstMsg&>(*msg));
        else if (msg->MsgType == MsgTypes::TopTenRqstMsg)
            HandleTopTenRqst(link, static_cast<const CTopTenRqstMsg&>(*msg));
        else if (msg->MsgType == MsgTypes::RnfRqstMsg)
            HandleRnfRqst(link, static_cast<const CRnfRqstMsg&>(*msg));
        else if (msg->MsgType == MsgTypes::ScannerRqstMsg)
            HandleScannerRqst(link, static_cast<const CScannerRqstMsg&>(*msg));
        else
            HandleChartRqst(link, static_cast<const CChartRqstMsg&>(*msg));
        return;
    case MsgTypes::FuturesSymListRqstMsg:
        if (!link.LoggedIn) {
            Refuse(link, msg->MsgType, MsgRejectReasons::AccessDenied, "Not identified");
            return;
        }
        HandleFuturesSymListRqst(link, *msg);
        return;
    case MsgTypes::SymLookupRqstMsg:
        if (!link.LoggedIn) {
            Refuse(link, msg->MsgType, MsgRejectReasons::AccessDenied, "Not identified");
            return;
        }
        HandleSymLookupRqst(link, static_cast<const CSymLookupRqstMsg&>(*msg));
        return;
    case MsgTypes::RegisterMsg:
        HandleAlertRegister(link, static_cast<const CRegisterMsg&>(*msg));
        return;
    default:
        // An index list request that comes before the identification is passed over without an
        // answer, unlike the quote requests above. Pings and general messages end here as well.
        if (IsIndexListRequest(msg->MsgType) && link.LoggedIn)
            HandleIndexListRqst(link, static_cast<const CMdxListRqst2Msg&>(*msg));
        return;
    }
}

// Every futures contract of the market, and each root once with its tick
// increment, decimals and point value. A contract is its root, a month letter and one
// digit of the year ("ESH4").
void CQuotePeer::HandleFuturesSymListRqst(CPeerLink& link, const CBaseMsg& request)
{
    CFuturesSymListRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    std::set<std::string> roots;
    for (const CMarketSymbol& sym : m_hub.Market().Data().Symbols) {
        // A contract needs at least one letter of root before its month letter and year digit, or
        // the cut below would leave nothing.
        if (sym.Instrument != 'F' || sym.Sym.size() < 3)
            continue;
        reply.Syms.emplace_back(sym.Sym.c_str());
        // A root given with the symbol wins; otherwise the last two characters come off, so "ESH4"
        // gives "ES".
        const std::string root = !sym.Root.empty() ? sym.Root : sym.Sym.substr(0, sym.Sym.size() - 2);
        // insert tells whether the root is new. The first contract of a root supplies its tick,
        // margin and names, and the later ones add only their symbol.
        if (!roots.insert(root).second)
            continue;
        auto* item = new CSymItem;
        item->Sym = root.c_str();
        item->TickInc = sym.Tick;
        item->Decimals = sym.Decimals();
        item->PointValue = sym.PointValue; // the contract multiplier
        item->Margin = sym.Margin;         // 389, 0 (not sent) when none was given
        // The contract tree groups the roots by category under their names.
        item->Category = sym.Category.c_str();
        item->CompanyName = sym.Name.c_str();
        reply.Items.Add(item);
    }
    Reply(link, reply);
}

// The market's symbols that start with the text (type 'S') or whose name
// holds it (type 'C'), without regard to case, at most a list's worth.
void CQuotePeer::HandleSymLookupRqst(CPeerLink& link, const CSymLookupRqstMsg& request)
{
    auto upper = [](std::string text) {
        // The cast to unsigned char is needed because toupper is undefined for the negative values
        // a plain char can have.
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = upper(Str(request.Text));
    CSymLookupRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    reply.Text = request.Text;
    reply.Type = request.Type;
    int count = 0;
    for (const CMarketSymbol& sym : m_hub.Market().Data().Symbols) {
        // Tested at the top of the loop, so the list stops at exactly the limit.
        if (count >= CSymItem::MaxPerList)
            break;
        // Type 'C' looks for the text anywhere in the name. Any other type compares the start of
        // the symbol, so "ES" finds "ESH4" but not "MES".
        const bool match = request.Type == 'C' ? upper(sym.Name).find(wanted) != std::string::npos
                                               : upper(sym.Sym).compare(0, wanted.size(), wanted) == 0;
        // An empty text would match every symbol, so it gets an empty list instead.
        if (!match || wanted.empty())
            continue;
        auto* item = new CSymItem;
        item->Sym = sym.Sym.c_str();
        item->CompanyName = sym.Name.c_str();
        reply.Items.Add(item);
        ++count;
    }
    Reply(link, reply);
}

void CQuotePeer::HandleIdentify(CPeerLink& link, const CIdentifyMsg& request)
{
    const Script script = TakeScript();
    if (RedirectIfScripted(link, script))
        return;
    CIdentifyMsg reply;
    // The reply's object names the client that asked, while its Pid is this server's own name.
    reply.Object = request.Pid;
    reply.Pid = m_name.c_str();
    reply.ProcessType = ProcessTypes::QuoteServer;
    reply.LocalHostName = "localhost";
    reply.LocalIp = "127.0.0.1";
    reply.LocalPort = static_cast<int>(m_plainPort);
    reply.QuoteProvider = 'Q';
    if (script.reject) {
        // A scripted rejection without reasons is sent as AccessDenied, so the reply still reads
        // as a refusal. The link stays open but is not identified.
        for (int r : script.rejectReasons.empty() ? std::vector<int>{MsgRejectReasons::AccessDenied}
                                                  : script.rejectReasons)
            reply.AddRejectReason(static_cast<MsgRejectReasons>(r));
        Reply(link, reply);
        return;
    }
    Reply(link, reply);
    // Set once the client is let in: from here on SendQuote and the book updates choose between
    // the text and the binary form by it.
    link.BinaryQuotes = request.Encoding == '2';
    link.Pid = request.Pid;
    SetLoggedIn(link, true);
    if (request.CompressMsgs) {
        // The announcement itself goes uncompressed, because the client can only start to inflate
        // once it has read it.
        CCompressionMsg on;
        on.CompressMsgs = true;
        Reply(link, on);
        // A silent server has not written the announcement, so the stream must not change form
        // either, or later bytes would be unreadable to the client.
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
    // The server registers in turn for the objects and types it wants from the client's side. It
    // comes after the switch, so on a compressed link it travels inside the zlib stream.
    CRegisterMsg reg;
    reg.Registering = true;
    for (const std::string& object : QuoteObjectsOf(m_region))
        reg.AddObject(CStringA(object.c_str()));
    reg.AddMsgType(MsgTypes::QuoteMsg);
    reg.AddMsgType(MsgTypes::BookUpdateMsg);
    Reply(link, reg);
    SendSessionNotices(link);
}

void CQuotePeer::HandleQuoteRqst(CPeerLink& link, const CQuoteRqstMsg& request)
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    CQuoteRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.RqstId = request.RqstId;
    reply.Level = request.Level;
    reply.Registering = request.Registering;
    // The reply carries the request's registration, as the servers' replies
    // do: a requester asking with registration 1 is registered by it.
    reply.Registration = request.Registration;
    reply.SnapQuote = request.SnapQuote;
    reply.TimeSalesType = request.TimeSalesType;
    // Creates an empty entry on the link's first request, even for a mere snapshot; the sets below
    // decide whether anything is pushed later.
    Subscriptions& subs = m_subscriptions[link.Id];
    // A time and sales request ("-CHARTS-", 'T' prints or 'Q' prints and quotes).
    const bool timeSales = request.TimeSalesType == 'T' || request.TimeSalesType == 'Q';
    // An option series request ("SYM@$", SpecialInst 2, instrument 'O'):
    // one item per listed option of the underlying, with its level 1.
    if ((request.SpecialInst & 2) != 0 && request.Instrument == 'O') {
        reply.SpecialInst = request.SpecialInst;
        reply.Instrument = 'O';
        // One underlying per request: only the first symbol is read, and its "@" part is cut off.
        const std::string under = request.Syms.empty() ? std::string() : BaseSymbol(Str(request.Syms.front()));
        reply.Underlying = under.c_str();
        for (const CMarketSymbol& option : m_hub.Market().Data().Symbols) {
            if (option.Instrument != 'O' || option.Underlying != under)
                continue;
            auto* item = new CQuoteItem;
            item->Sym = option.Sym.c_str();
            item->QuoteSource = 'O';
            item->Instrument = 'O';
            qel::quote::Underlying(*item) = option.Underlying.c_str();
            qel::quote::ExpireDate(*item) = option.Maturity.c_str();
            qel::quote::StrikePrice(*item) = option.Strike;
            qel::quote::PutCall(*item) = option.PutCall;
            qel::quote::OpenInterest(*item) = option.OpenInterest;
            qel::quote::ExpiryType(*item) = option.ExpiryType;
            // An option the walk has no quote for still goes out with its series data, without
            // level 1 values and with no bits in Valid1.
            if (const CWalkQuote* w = walk.Find(option.Sym)) {
                FillLevel1(*item, *w);
                item->ClosePrice = w->Close;
                item->Valid1 = CQuoteItem::LastValid | CQuoteItem::BidValid | CQuoteItem::AskValid;
                // Has to follow the line that sets Valid1, as it clears two of those bits for an
                // untraded contract.
                DropUntradedSides(*item, &option);
            }
            AddContractShares(*item, option);
            item->Valid2 |= qel::quote::StrikeValid;
            reply.AddQuoteItem(item);
        }
        reply.RecordCnt = reply.GetQuoteItemCount();
        Reply(link, reply);
        return;
    }
    for (const CStringA& entry : request.Syms) {
        char source = 0;
        const std::string sym = BaseSymbol(Str(entry), &source);
        if (sym.empty())
            continue;
        // The options montage registers with Registration (1 on, 0 off).
        if (request.Level == 2 && request.Instrument == 'O' && source == qel::peers::OptionMontageSource) {
            // Any other value of Registration leaves the subscription as it is; the request is
            // then answered like a snapshot.
            if (request.Registration == 1)
                subs.quotes.insert({sym, source});
            else if (request.Registration == 0)
                subs.quotes.erase({sym, source});
            const CWalkQuote* w = walk.Find(sym);
            // A request that only ends the subscription adds nothing to the reply.
            if (request.Registration == 0 && !request.SnapQuote)
                continue;
            reply.Instrument = 'O';
            if (const CMarketSymbol* known = m_hub.Market().Data().FindSymbol(sym))
                reply.Underlying = known->Underlying.c_str();
            if (w)
                qel::peers::AddOptionMontageItems(reply, sym, *w, TimeText(m_hub.Now(), "%H%M%S"),
                                                  m_montageMoves[{link.Id, sym}]);
            continue;
        }
        // A subscription starts with a request that registers and ends
        // with one that neither registers nor asks for a snapshot; only a
        // registering or snapshot request is answered.
        const char stream = request.TimeSalesType == 'Q' ? '&' : 't';
        // Prints and quotes are kept in separate sets, by symbol and a letter. To end one, a
        // request has to name the same letter as the start: a 'Q' time and sales request is kept
        // under '&', and a later 'T' request, kept under 't', does not end it.
        if (request.Registering) {
            if (timeSales)
                subs.prints.insert({sym, stream});
            else
                subs.quotes.insert({sym, source});
        } else if (!request.SnapQuote) {
            if (timeSales)
                subs.prints.erase({sym, stream});
            else
                subs.quotes.erase({sym, source});
            continue;
        }
        const CWalkQuote* w = walk.Find(sym);
        // A symbol the walk does not know fails this test and the two level 2 tests below,
        // whatever was asked, and gets the plain item at the end.
        if (timeSales && w) {
            AddTimeSalesItems(reply, sym, stream, *w, request.RecordCnt);
            continue;
        }
        // The futures ladder is recognised by the object of its request; other level 2 requests
        // get the form with market participants below.
        if (request.Level == 2 && w && Str(request.Object) == FuturesDepthObject) {
            // The futures ladder's depth: ten levels a side by depth index.
            reply.Instrument = 'F';
            AddFuturesDepthItems(reply, sym);
            continue;
        }
        if (request.Level == 2 && w) {
            qel::peers::AddLevelTwoItems(reply, sym, *w, Options().LevelTwoKeyTexts);
            continue;
        }
        auto* item = new CQuoteItem;
        item->Sym = sym.c_str();
        item->QuoteSource = source;
        // Without a walk quote the item keeps its symbol and source but no prices or validity
        // bits. The block after it still adds what the market knows of the symbol.
        if (w) {
            FillLevel1(*item, *w);
            item->ClosePrice = w->Close;
            item->LastTime = TimeText(m_hub.Now(), "%H%M%S");
            item->Valid1 = CQuoteItem::LastValid | CQuoteItem::BidValid | CQuoteItem::AskValid |
                           CQuoteItem::OpenValid | CQuoteItem::HighValid | CQuoteItem::LowValid |
                           CQuoteItem::CloseValid;
        }
        if (const CMarketSymbol* known = m_hub.Market().Data().FindSymbol(sym)) {
            item->ListingExchText = qel::peers::MarketTextOf(*known).c_str();
            // A symbol listed in another currency says which.
            if (!known->Currency.empty())
                item->Currency = known->Currency.c_str();
            // A symbol with an average daily volume sends it with the
            // fundamentals' validity bit, as a real server does.
            if (known->AvgVolume > 0) {
                item->AvgVolume = known->AvgVolume;
                item->Valid2 |= 0x02;
            }
            // Fundamental data carries the company's name and, for an
            // equity that has them, its fundamentals and 52-week range.
            if (request.FundamentalData != 0) {
                item->Text1 = known->Name.c_str();
                qel::quote::Cusip(*item) = known->Cusip.c_str();
                // A request of one symbol names its company in the reply too.
                if (request.Syms.size() == 1)
                    reply.CompanyName = known->Name.c_str();
                // Any one of the three is enough to send the whole block together with its
                // validity bits.
                if (known->SharesOut > 0 || known->DivFreq > 0 || known->High52 > 0) {
                    item->SharesOutstanding = known->SharesOut;
                    item->ExDivDate = known->DivDate.c_str();
                    item->DivFreq = known->DivFreq;
                    item->DivAmt = known->DivAmount;
                    qel::quote::ShortInterest(*item) = known->ShortInterest;
                    item->High52Week = known->High52;
                    item->Low52Week = known->Low52;
                    item->Valid2 |= qel::quote::FundamentalsValid | qel::quote::Range52Valid;
                }
            }
            // A future is named one, so that the program takes its root's
            // contract multiplier.
            if (known->Instrument == 'F')
                item->Instrument = 'F';
            // An option names its series as the chain's items do: the
            // underlying, expiry, strike and put or call, and its expiry type.
            if (known->Instrument == 'O') {
                item->Instrument = 'O';
                qel::quote::OpenInterest(*item) = known->OpenInterest;
                qel::quote::ExpiryType(*item) = known->ExpiryType;
                qel::quote::Underlying(*item) = known->Underlying.c_str();
                qel::quote::ExpireDate(*item) = known->Maturity.c_str();
                qel::quote::StrikePrice(*item) = known->Strike;
                qel::quote::PutCall(*item) = known->PutCall;
                item->Valid2 |= qel::quote::StrikeValid;
                AddContractShares(*item, *known);
                // Runs after both FillLevel1 and Valid1, so that an untraded option loses its last
                // price and bid but keeps its ask.
                DropUntradedSides(*item, known);
            }
        }
        // An unknown symbol comes back with no valid fields.
        reply.AddQuoteItem(item);
    }
    reply.RecordCnt = reply.GetQuoteItemCount();
    Reply(link, reply);
    // In load mode nothing is pushed from market moves; the reply goes out first, and then Pump
    // starts a steady stream for the subscriptions.
    if (Options().LoadMode && !subs.quotes.empty())
        Pump(link);
}

void CQuotePeer::HandleBookRqst(CPeerLink& link, const CBookRqstMsg& request)
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const std::string sym = BaseSymbol(Str(request.Sym));
    Subscriptions& subs = m_subscriptions[link.Id];
    // A snapshot request is answered once; registered, the book's levels
    // follow on each move of the symbol as snapshot updates.
    const bool snapshot = request.MsgType == MsgTypes::BookSnapRqstMsg;
    // A book is known by symbol and origin together, so two origins of one symbol are separate
    // registrations.
    const std::pair<std::string, std::string> key{sym, Str(request.Origin)};
    Subscriptions::Book* registered = nullptr;
    // Snapshot and level books are registered in separate maps, and ending one sends no reply. A
    // request whose Registering is neither 1 nor 0 changes no registration and is answered once.
    if (snapshot && request.Registering == 1) {
        subs.snapshots[key] = request.DisplayType;
    } else if (snapshot && request.Registering == 0) {
        subs.snapshots.erase(key);
        return;
    } else if (request.Registering == 1) {
        registered = &subs.books[key];
        *registered = Subscriptions::Book{};
        // The entry was reset just before, so a repeated registration starts again with no levels
        // counted as sent.
        registered->kind = request.DisplayType;
    } else if (request.Registering == 0) {
        subs.books.erase(key);
        return;
    }
    CBookRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Origin = request.Origin;
    reply.Sym = request.Sym;
    reply.DisplayType = request.DisplayType;
    reply.QuoteEntitlement0 = qel::peers::QuoteFeedOf(m_hub.Market().Data().FindSymbol(sym));
    if (AddBookItems(reply, sym)) {
        // Notes the levels the reply has just shown, so that the first update is worked out
        // against what the client has on its screen. Skipping this would send all levels again on
        // the first move.
        if (registered != nullptr)
            for (int s = 0; s < 2; ++s)
                registered->sent[s] = walk.Book(sym, s == 0 ? 'B' : 'S', BookDepth);
    } else {
        reply.AddRejectReason(MsgRejectReasons::InvalidSym);
    }
    Reply(link, reply);
    if (Options().LoadMode && registered != nullptr)
        Pump(link);
}

bool CQuotePeer::AddBookItems(CBookRplyMsg& reply, const std::string& sym) const
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    if (!walk.Find(sym))
        return false;
    // The book's best levels are the inside quote of level 1. Every entry is
    // the book's own: its participant is left to the reply's origin (the
    // Edge books' older codes "ATB" and "NOB" included).
    const std::vector<CWalkLevel> levels[2] = {walk.Book(sym, 'B', BookDepth), walk.Book(sym, 'S', BookDepth)};
    // The sides alternate, best levels first: bid 0, ask 0, bid 1, ask 1. A side with fewer levels
    // is passed over where it has none, and the other goes on.
    for (int level = 0; level < BookDepth; ++level) {
        for (int s = 0; s < 2; ++s) {
            if (level >= static_cast<int>(levels[s].size()))
                continue;
            auto* item = new CBookItem;
            item->Side = s == 0 ? 'B' : 'S';
            item->Price = levels[s][static_cast<std::size_t>(level)].Price;
            item->Size = levels[s][static_cast<std::size_t>(level)].Size;
            item->Time = TimeText(m_hub.Now(), "%H%M%S");
            item->Number = level;
            reply.AddBookItem(item);
        }
    }
    return true;
}

void CQuotePeer::SendBookSnapshot(CPeerLink& link, const std::string& sym, const std::string& origin, int kind)
{
    CBookRplyMsg snapshot;
    // The snapshot update uses the reply's class under another message type, so AddBookItems
    // serves both.
    snapshot.MsgType = MsgTypes::BookSnapUpdateMsg;
    snapshot.Sym = sym.c_str();
    snapshot.Origin = origin.c_str();
    snapshot.DisplayType = kind;
    // The object is made of symbol, origin and kind: symbol ABC, origin X and kind 1 give
    // "ABC@X-1".
    snapshot.Object.Format("%s@%s-%d", snapshot.Sym.GetString(), snapshot.Origin.GetString(), kind);
    const CMarketSymbol* known = m_hub.Market().Data().FindSymbol(sym);
    snapshot.QuoteEntitlement0 = qel::peers::QuoteFeedOf(known);
    if (known != nullptr)
        snapshot.Instrument = known->Instrument;
    // A symbol without a walk quote sends nothing, where the first request for it would have been
    // answered with a rejection.
    if (AddBookItems(snapshot, sym))
        Reply(link, snapshot);
}

void CQuotePeer::HandleChartRqst(CPeerLink& link, const CChartRqstMsg& request)
{
    // The request is recorded but gets no reply at all, not even a rejection, so a test can look
    // at a chart that is still waiting.
    if (PeekScript().withholdCharts)
        return;
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const std::string sym = BaseSymbol(Str(request.Sym));
    CChartRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Sym = request.Sym;
    reply.Exch = request.Exch;
    reply.RqstFields = request.RqstFields;
    reply.Duration = request.Duration;
    reply.StartTime = request.StartTime;
    reply.EndTime = request.EndTime;
    reply.Granularity = request.Granularity;
    reply.Interval = request.Interval;
    reply.MinItems = request.MinItems;
    reply.RqstType = request.RqstType;
    reply.RecordId = request.RecordId;
    reply.Flags = request.Flags;
    reply.Time = TimeText(m_hub.Now(), "%Y%m%d%H%M%S");
    // Length of one bar in minutes. The interval counts for minute bars only; a day is 1440, a
    // week 10080 and a month is taken as 43200. It stays 0 for any other granularity.
    int minutes = 0;
    switch (request.Granularity) {
    case GranularityMinutes: minutes = request.Interval; break;
    case GranularityDay: minutes = 1440; break;
    case GranularityWeek: minutes = 7 * 1440; break;
    case GranularityMonth: minutes = 30 * 1440; break;
    default: break;
    }
    const CWalkQuote* w = walk.Find(sym);
    // An unknown symbol is rejected as InvalidSym. A known one is rejected as NotSupported when
    // the granularity is unknown or a minute interval is 0 or less, which also keeps the division
    // by minutes below from failing.
    if (!w || minutes <= 0) {
        reply.AddRejectReason(w ? MsgRejectReasons::NotSupported : MsgRejectReasons::InvalidSym);
        Reply(link, reply);
        return;
    }
    reply.PriceDisplay = 14;
    // The feed whose entitlement the bars need, as the quotes carry it.
    reply.QuoteEntitlement0 = qel::peers::QuoteFeedOf(w->Symbol);
    // At least one bar and at most 5000, whatever MinItems says.
    int count = std::min(std::max(request.MinItems, 1), MaxBars);
    const std::time_t now = static_cast<std::time_t>(m_hub.Now());
    // A request that ends before today asks for older history: the bars up
    // to its end time, at most MinItems of them, out of the walk's depth
    // (a year of days, five days of minutes, five years of weeks, ten of
    // months); past the depth the reply is empty.
    std::time_t olderEnd = 0;
    // The dates are compared as text, which gives the right order because year, month and day have
    // fixed widths. An end time of today does not count as older.
    const bool older = request.EndTime.GetLength() >= 8 && request.EndTime.Left(8) < TimeText(now, "%Y%m%d");
    if (older) {
        // The end is cut or padded to 14 digits: "20260105" becomes "20260105000000", so a date
        // alone means the start of that day.
        std::string end = Str(request.EndTime).substr(0, 14);
        end.resize(14, '0');
        std::tm t{};
        if (end.find_first_not_of("0123456789") != std::string::npos
            || !strptime(end.c_str(), "%Y%m%d%H%M%S", &t)) {
            // An end time that is no date gets the empty reply, without a reject reason.
            Reply(link, reply);
            return;
        }
        // Lets mktime work out whether daylight saving time held on that date; a fixed 0 could
        // shift the end by an hour.
        t.tm_isdst = -1;
        olderEnd = std::mktime(&t);
    }
    // How far back the bars reach. For older history that is 260 weeks, 120 months or five days of
    // minutes, 1440 bars at an interval of 5, and the 0 for days leaves the length to
    // DailyBarTimes. Otherwise it is the count asked for.
    const int depth = !older                                   ? count
                      : request.Granularity == GranularityDay  ? 0
                      : request.Granularity == GranularityWeek ? 5 * 52
                      : request.Granularity == GranularityMonth ? 10 * 12
                                                               : 5 * 1440 / minutes;
    // Days, weeks and months are dated at the local midnight of their first weekday.
    const std::vector<std::time_t> days = request.Granularity == GranularityDay     ? DailyBarTimes(now, depth)
                                          : request.Granularity == GranularityWeek  ? WeeklyBarTimes(now, depth)
                                          : request.Granularity == GranularityMonth ? MonthlyBarTimes(now, depth)
                                                                                    : std::vector<std::time_t>();
    // The division above gives 0 for an interval longer than five days, so at least one bar is
    // walked.
    int walked = older ? std::max(depth, 1) : count;
    // There must be a date for each bar, so dated bars are limited to the dates there are.
    if (!days.empty())
        walked = std::min(static_cast<int>(days.size()), older ? static_cast<int>(days.size()) : MaxBars);
    // Chart replies list their bars newest first.
    std::vector<CWalkBar> bars = walk.Bars(sym, minutes, walked, static_cast<long long>(m_hub.Now()));
    // Both lists run from oldest to newest and are paired from the end, so the newest bar gets the
    // newest date whatever the number of bars.
    for (std::size_t i = 0; !days.empty() && i < bars.size(); ++i)
        bars[bars.size() - 1 - i].Time = days[days.size() - 1 - i];
    int added = 0;
    // Walks backwards to send the newest first. For older history it passes the bars after the end
    // time and then takes count of them; with a count of 3 the fourth stops the loop.
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        const CWalkBar& bar = *it;
        if (older && (static_cast<std::time_t>(bar.Time) > olderEnd))
            continue;
        if (older && added++ >= count)
            break;
        auto* item = new CChartItem;
        item->OpenPrice = bar.Open;
        item->HighPrice = bar.High;
        item->LowPrice = bar.Low;
        item->ClosePrice = bar.Close;
        item->Volume = bar.Volume;
        // Twelve digits travel whole; fourteen would lose their minutes.
        item->DateTime = TimeText(static_cast<std::time_t>(bar.Time), "%Y%m%d%H%M");
        reply.AddChartItem(item);
    }
    Reply(link, reply);
}

void CQuotePeer::OnMarketMoved(const std::vector<std::string>& moved)
{
    // Called before the tests for silence and load mode, which guard only what follows.
    SendMarketAlerts();
    // In load mode Pump supplies the traffic, so market moves push no top ten, scanner hits or
    // quotes.
    if (!PeekScript().silent && !Options().LoadMode) {
        SendTopTenChanges();
        SendScannerHits(moved);
    }
    if (m_subscriptions.empty() || PeekScript().silent || Options().LoadMode)
        return;
    const CQuoteWalk& walk = m_hub.Market().Walk();
    // A set, because each subscription of each link asks whether its symbol moved.
    const std::set<std::string> changed(moved.begin(), moved.end());
    for (CPeerLink* link : OpenLinks()) {
        const auto it = m_subscriptions.find(link->Id);
        if (it == m_subscriptions.end() || !link->LoggedIn)
            continue;
        // A copy: a write that fails ends the link and its subscriptions with it.
        Subscriptions subs = it->second;
        // Each subscribed symbol that moved gets one update in the form its source calls for. The
        // link is asked again each time, as an earlier write may have closed it.
        for (const auto& [sym, source] : subs.quotes) {
            const CWalkQuote* w = walk.Find(sym);
            if (!w || !changed.count(sym) || !link->Open())
                continue;
            if (source == qel::peers::OptionMontageSource) {
                SendOptionMontage(*link, sym, *w, TimeText(m_hub.Now(), "%H%M%S"));
                continue;
            }
            if (source == LevelTwoSource) {
                // A futures contract's depth goes by depth index below.
                const CMarketSymbol* known = m_hub.Market().Data().FindSymbol(sym);
                // A symbol the market data does not know counts as no future and gets the level 2
                // quotes.
                if (known == nullptr || known->Instrument != 'F')
                    SendLevelTwoQuotes(*link, sym, *w, TimeText(m_hub.Now(), "%H%M%S"));
            }
            else
                SendQuote(*link, sym, source, *w);
        }
        // A second pass for the futures ladders, so a link gets its level 1 quotes before the
        // depth.
        for (const auto& [sym, source] : subs.quotes) {
            const CMarketSymbol* known = m_hub.Market().Data().FindSymbol(sym);
            if (source == LevelTwoSource && known != nullptr && known->Instrument == 'F' && changed.count(sym)
                && link->Open())
                SendFuturesDepth(*link, sym);
        }
        // SendBookChange notes in book.sent what the client now has. That lands in the copy, so it
        // is carried back into the real subscription at the end of this loop; without that the
        // next move would be compared with old levels.
        for (auto& [key, book] : subs.books)
            if (changed.count(key.first) && link->Open())
                SendBookChange(*link, key.first, key.second, book);
        // Snapshot subscriptions need no memory of what was sent, as the whole book goes out each
        // time.
        for (const auto& [key, kind] : subs.snapshots)
            if (changed.count(key.first) && link->Open())
                SendBookSnapshot(*link, key.first, key.second, kind);
        for (const auto& [sym, stream] : subs.prints)
            if (const CWalkQuote* w = walk.Find(sym); w && changed.count(sym) && link->Open())
                SendTimeSales(*link, sym, stream, *w);
        // What the books were sent is kept, unless the link went meanwhile.
        if (const auto kept = m_subscriptions.find(link->Id); kept != m_subscriptions.end())
            for (auto& [key, book] : kept->second.books)
                if (const auto sent = subs.books.find(key); sent != subs.books.end())
                    book = sent->second;
    }
}

// A futures contract's depth: one item per depth index, with the bid and
// the ask of that level when the side has one.
void CQuotePeer::AddFuturesDepthItems(CQuoteRplyMsg& reply, const std::string& sym) const
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const std::vector<CWalkLevel> bids = walk.Book(sym, 'B', FuturesDepthLevels);
    const std::vector<CWalkLevel> asks = walk.Book(sym, 'S', FuturesDepthLevels);
    const int feed = qel::peers::QuoteFeedOf(m_hub.Market().Data().FindSymbol(sym));
    // Runs to the longer side: with 10 bids and 8 asks there are 10 items, the last two with a bid
    // alone.
    for (std::size_t i = 0; i < std::max(bids.size(), asks.size()); ++i) {
        auto* item = new CQuoteItem;
        item->Sym = sym.c_str();
        item->QuoteSource = LevelTwoSource;
        item->ExchangeId = feed;
        // Int4 carries the depth index, counted from 0 at the best level.
        item->Int4 = static_cast<int>(i);
        if (i < bids.size()) {
            item->BidPrice = bids[i].Price;
            item->BidSize = bids[i].Size;
            item->Valid1 |= CQuoteItem::BidValid;
        }
        if (i < asks.size()) {
            item->AskPrice = asks[i].Price;
            item->AskSize = asks[i].Size;
            item->Valid1 |= CQuoteItem::AskValid;
        }
        reply.AddQuoteItem(item);
    }
}

// As the walk moves: each depth index again as a level 2 quote (a side
// without a level at the index goes without its flag, which removes it),
// and every few moves a snapshot of the whole depth (type 187).
void CQuotePeer::SendFuturesDepth(CPeerLink& link, const std::string& sym)
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const std::vector<CWalkLevel> bids = walk.Book(sym, 'B', FuturesDepthLevels);
    const std::vector<CWalkLevel> asks = walk.Book(sym, 'S', FuturesDepthLevels);
    const int feed = qel::peers::QuoteFeedOf(m_hub.Market().Data().FindSymbol(sym));
    // The object names the subscription as the client wrote it, such as "ESH4@2".
    const std::string object = sym + "@" + LevelTwoSource;
    // All ten indexes are sent, even those past both sides: the missing flags are what clears a
    // level the client still shows.
    for (int i = 0; i < FuturesDepthLevels && link.Open(); ++i) {
        CQuoteMsg quote;
        quote.Sym = sym.c_str();
        quote.Object = object.c_str();
        quote.QuoteSource = LevelTwoSource;
        quote.Level = 2;
        quote.ExchangeId = feed;
        quote.Int4 = i;
        quote.UpdateTime = TimeText(m_hub.Now(), "%H%M%S");
        const auto at = static_cast<std::size_t>(i);
        if (at < bids.size()) {
            quote.BidPrice = bids[at].Price;
            quote.BidSize = bids[at].Size;
            quote.Valid1 |= CQuoteMsg::BidValid;
        }
        if (at < asks.size()) {
            quote.AskPrice = asks[at].Price;
            quote.AskSize = asks[at].Size;
            quote.Valid1 |= CQuoteMsg::AskValid;
        }
        Reply(link, quote);
    }
    // The count goes up before it is tested, so the first snapshot follows the fifth update and
    // not the first.
    if (++m_depthMoves[link.Id] % FuturesSnapshotEvery != 0 || !link.Open())
        return;
    CQuoteRplyMsg snapshot;
    snapshot.MsgType = MsgTypes::L2QuoteSnapUpdateMsg;
    snapshot.Object = object.c_str();
    snapshot.Level = 2;
    snapshot.Instrument = 'F';
    AddFuturesDepthItems(snapshot, sym);
    snapshot.RecordCnt = snapshot.GetQuoteItemCount();
    Reply(link, snapshot);
}

void CQuotePeer::SendBookChange(CPeerLink& link, const std::string& sym, const std::string& origin,
                                Subscriptions::Book& book)
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const int feed = qel::peers::QuoteFeedOf(m_hub.Market().Data().FindSymbol(sym));
    const CStringA time = TimeText(m_hub.Now(), "%H%M%S");
    // Fills in what all updates of this call share. It asks Open() itself, because the loops below
    // may call it many times after a write has ended the link.
    auto send = [&](char action, char side, const CWalkLevel& level, int line) {
        if (!link.Open())
            return;
        CBookUpdateMsg update;
        update.ExchangeId = feed;
        update.Action = action;
        update.Sym = sym.c_str();
        update.Origin = origin.c_str();
        update.DisplayType = book.kind;
        update.Side = side;
        update.Price = level.Price;
        // A deletion goes out with size 0, whatever the level held before.
        update.Size = action == 'D' ? 0 : level.Size;
        update.Time = time;
        update.Number = line;
        if (link.BinaryQuotes)
            ReplyBinary(link, update);
        else
            Reply(link, update);
    };
    // The side the market moves away from goes first (the offers when the
    // bid rises), so that the book never shows the new levels of one side
    // against the old ones of the other.
    const CWalkQuote* inside = walk.Find(sym);
    // If the bid rises from 10.00 to 10.02, an old offer at 10.01 would stand below the new bid
    // for a moment; taking the offers first avoids that. Otherwise the bids go first.
    const bool asksFirst = inside != nullptr && inside->Bid > inside->PrevBid;
    for (int turn = 0; turn < 2; ++turn) {
        // Side 0 is the bids and 1 the offers; with asksFirst the turns run 1, 0.
        const int s = asksFirst ? 1 - turn : turn;
        const char side = s == 0 ? 'B' : 'S';
        const std::vector<CWalkLevel> now = walk.Book(sym, side, BookDepth);
        std::vector<CWalkLevel>& sent = book.sent[s];
        if (book.kind == 4) {
            // An order book by line: each line that changed, then the lines
            // that emptied, the bottom one first.
            for (std::size_t i = 0; i < now.size(); ++i)
                if (i >= sent.size() || sent[i].Price != now[i].Price || sent[i].Size != now[i].Size)
                    send('C', side, now[i], static_cast<int>(i));
            for (std::size_t i = sent.size(); i > now.size(); --i)
                send('D', side, sent[i - 1], static_cast<int>(i - 1));
        } else {
            // A price-level book by price: the levels that left, then the
            // new ones and the new sizes. Its entries carry no line.
            auto find = [](const std::vector<CWalkLevel>& levels, double price) {
                // The prices are compared exactly, which works because both lists come from the
                // walk's Book.
                for (const CWalkLevel& level : levels)
                    if (level.Price == price)
                        return &level;
                return static_cast<const CWalkLevel*>(nullptr);
            };
            // With 10.00 and 9.99 sent before and 10.01 and 10.00 now, 9.99 is deleted and 10.01
            // added, while 10.00 is sent only if its size changed. The -1 stands for no line.
            for (const CWalkLevel& old : sent)
                if (!find(now, old.Price))
                    send('D', side, old, -1);
            for (const CWalkLevel& level : now) {
                const CWalkLevel* old = find(sent, level.Price);
                if (!old)
                    send('A', side, level, -1);
                else if (old->Size != level.Size)
                    send('C', side, level, -1);
            }
        }
        // The next move is compared with these levels. Each side is stored as soon as it has been
        // sent.
        sent = now;
    }
}

void CQuotePeer::SendQuote(CPeerLink& link, const std::string& sym, char source, const CWalkQuote& w)
{
    // A link and symbol that take the other quote form are served there, and nothing below applies
    // to them.
    if (SendsQuote2(link, sym))
        return SendQuote2(link, w, TimeText(m_hub.Now(), "%H%M%S"));
    CQuoteMsg quote;
    quote.Sym = sym.c_str();
    quote.QuoteSource = source;
    quote.Level = 1;
    FillLevel1(quote, w);
    quote.UpdateTime = TimeText(m_hub.Now(), "%H%M%S");
    // The close is not flagged: FillLevel1 does not set it, and it went out with the reply to the
    // request.
    quote.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::OpenValid |
                   CQuoteMsg::HighValid | CQuoteMsg::LowValid;
    // Comes before the trade test below because it resets the last size, which that test reads.
    DropUntradedSides(quote, m_hub.Market().Data().FindSymbol(sym));
    // An update with a trade says so, stamped with the trade's time.
    if (quote.LastSize > 0) {
        quote.TradeFlags |= 0x02;
        quote.Valid2 |= CQuoteMsg::TradeFlagsValid;
    }
    // The stamp goes in last, just before the quote is encoded, so it is not overwritten by the
    // fields set above.
    if (Options().LoadMode && Options().LoadStamp)
        Options().LoadStamp(quote);
    if (link.BinaryQuotes)
        ReplyBinary(link, quote);
    else
        Reply(link, quote);
}

// Load mode: a new size for the best level of one side of a registered
// book (the sides in turns), the book's levels otherwise as the reply gave
// them.
void CQuotePeer::SendLoadBookUpdate(CPeerLink& link, const std::string& sym, const std::string& origin, int kind,
                                    unsigned long long turn)
{
    // Even turns change the bid side and odd turns the offer side.
    const char side = turn % 2 == 0 ? 'B' : 'S';
    const std::vector<CWalkLevel> levels = m_hub.Market().Walk().Book(sym, side, 1);
    if (levels.empty() || !link.Open())
        return;
    CBookUpdateMsg update;
    update.ExchangeId = qel::peers::QuoteFeedOf(m_hub.Market().Data().FindSymbol(sym));
    update.Action = 'C';
    update.Sym = sym.c_str();
    update.Origin = origin.c_str();
    update.DisplayType = kind;
    update.Side = side;
    update.Price = levels.front().Price;
    // Turns 0 and 1 send the level's own size, turns 2 and 3 add 100, and so on up to 900 for
    // turns 18 and 19; turn 20 starts again. The price stays, so the update is a change of a level
    // the client already has.
    update.Size = levels.front().Size + static_cast<int>(turn / 2 % 10) * 100;
    update.Time = TimeText(m_hub.Now(), "%H%M%S");
    // The same rule as in SendBookChange: a book by line names its line, here the top one, and a
    // book by price sends -1.
    update.Number = kind == 4 ? 0 : -1;
    if (Options().LoadStamp)
        Options().LoadStamp(update);
    if (link.BinaryQuotes)
        ReplyBinary(link, update);
    else
        Reply(link, update);
}

void CQuotePeer::OnDrained(CPeerLink& link)
{
    // The link calls this when its waiting bytes are out, which restarts a stream that stopped
    // because the socket was full.
    if (Options().LoadMode)
        Pump(link);
}

void CQuotePeer::Pump(CPeerLink& link)
{
    const auto it = m_subscriptions.find(link.Id);
    // A link without quotes or books, or a silent server, ends the stream; the next request that
    // registers starts it again.
    if (it == m_subscriptions.end() || (it->second.quotes.empty() && it->second.books.empty())
        || PeekScript().silent)
        return;
    const CQuoteWalk& walk = m_hub.Market().Walk();
    // Copies: a write that fails ends the link and its subscriptions with it.
    const auto quotes = it->second.quotes;
    // Only the keys and kinds are copied. The levels noted as sent are not needed, as load updates
    // do not compare with them.
    std::vector<std::pair<std::pair<std::string, std::string>, int>> books;
    for (const auto& [key, book] : it->second.books)
        books.emplace_back(key, book.kind);
    // Each round sends one quote per symbol and one update per book, for up to 64 rounds. It stops
    // as soon as bytes are left waiting, so the output does not pile up in memory when the client
    // reads slowly.
    for (int i = 0; i < LoadBatches && link.Open() && link.Pending() == 0; ++i) {
        for (const auto& [sym, source] : quotes)
            if (const CWalkQuote* w = walk.Find(sym);
                w && source != LevelTwoSource && source != qel::peers::OptionMontageSource && link.Open())
                SendQuote(link, sym, source, *w);
        for (const auto& [key, kind] : books)
            SendLoadBookUpdate(link, key.first, key.second, kind, m_loadTurns++);
    }
    // The socket took everything: go on at the next turn of the loop (a
    // socket that has to wait says so through OnDrained).
    if (link.Open() && link.Pending() == 0 && m_pumping.insert(link.Id).second)
        Later(0, [this, id = link.Id] {
            // The id in m_pumping marks a continuation that is already due, so a new request that
            // calls Pump meanwhile does not start a second chain. It is removed before Pump runs,
            // which can then schedule the next turn. The link is looked up by id, as it may have
            // closed in between.
            m_pumping.erase(id);
            if (CPeerLink* target = FindLink(id))
                Pump(*target);
        });
}
