// The quote peer's exchange alerts and market index lists. A link that
// registers the object "-ALERT-" gets, every AlertEverySteps steps of the
// market, one alert of each alert type it registered: a halt, the
// resumption, a price indication and an order imbalance in turn (on the
// buy side in even cycles, the sell side in odd ones), each cycle of four
// on the next equity of the market. An alert names its
// equity's market as the equity's quotes do (its listing exchange code),
// comes on the equity's quote feed, and says what happened in its flag
// bytes as a real server does: the first byte holds the market-on-close
// imbalance side (bits 0-1), the trading state (bits 2-4) and the
// indication bit (5), the second status word the short-sale restriction
// state. The halt carries the Nasdaq halt code "T1" and comes with a security alert
// of its short-sale state and a halt of feed 40, which the demo station
// lacks; the imbalance comes with an information imbalance of the closing
// cross. The Nasdaq alert type (167) carries only what the Nasdaq feed
// publishes: trading state changes and cross (information) imbalances;
// market-on-close imbalances, indications and security alerts come on the
// other types only. Each alert goes out once, on the type of its equity's
// exchange family, from the quote server of the equity's region. A market index list request (types 91, 165, 179, 188, 191) is answered
// with the list of its market (the reply type is the request's plus one):
// every equity of the market's listing exchanges with its trading state,
// the halted one of the alert cycle halted.
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/NewsMsgs.h"

#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/QuoteFeeds.h"

#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

namespace {

// Status codes.
constexpr int StatusHalted = 2;
constexpr int StatusIndication = 5;
constexpr int StatusReady = 17;
// The first flag byte: the imbalance side, the trading state, the indication.
constexpr BYTE SideBuy = 1;
constexpr BYTE SideSell = 2;
constexpr int TradingStateShift = 2;
constexpr BYTE StateHalted = 2;
constexpr BYTE StateResumed = 3;
constexpr BYTE IndicationBit = 0x20;
// The second status word (its first byte): the short-sale restriction state.
constexpr BYTE RestrictionActivated = 2;
constexpr BYTE RestrictionDeactivated = 4;
// The second flag byte: the security information bit and the information
// imbalance side (bits 6-7).
constexpr BYTE SecurityInfoBit = 0x20;
constexpr int InfoSideShift = 6;
// A feed the demo station is not entitled to.
constexpr int LackingFeed = 40;

struct IndexList {
    int request;
    const char* name;
    const char* exchanges; // listing exchanges of the market; empty: every equity
};

const IndexList IndexLists[] = {
    {MsgTypes::MdxListRqst2Msg, "ALL", ""},
    {MsgTypes::NasdaqMdxListRqstMsg, "NSDQ", "QT"},
    {MsgTypes::BovespaMdxListRqstMsg, "BOVESPA", "B"},
    {MsgTypes::TmxMdxListRqstMsg, "TMX", "X"},
    {MsgTypes::ArcaMdxListRqstMsg, "ARCA", "P"},
};

const IndexList* FindIndexList(int type)
{
    for (const IndexList& list : IndexLists)
        if (list.request == type)
            return &list;
    return nullptr;
}

// "HHMMSS" of the peers' clock.
CStringA ClockTime(std::time_t now)
{
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[8] = {};
    std::strftime(text, sizeof text, "%H%M%S", &parts);
    return CStringA(text);
}

std::vector<const CMarketSymbol*> Equities(const CMarketData& data, const char* exchanges)
{
    std::vector<const CMarketSymbol*> out;
    for (const CMarketSymbol& s : data.Symbols)
        if (s.Instrument == 'E' && (*exchanges == 0 || std::strchr(exchanges, s.ListingExch) != nullptr))
            out.push_back(&s);
    return out;
}

// The record's readable text: "Sym=IBM Market=N Status=2".
CStringA AlertText(const CAlert2Msg& alert)
{
    CStringA text;
    text.Format("Sym=%s Market=%s Status=%d", alert.Sym.GetString(), alert.ExchangeCode().GetString(), alert.StatusCode);
    return text;
}

int TradingStateOf(const CAlert2Msg& alert) { return (alert.FlagBytes[0] >> TradingStateShift) & 7; }

// The Nasdaq feed publishes trading state changes and cross imbalances only.
bool NasdaqFeedCarries(const CAlert2Msg& alert)
{
    const int infoSide = (alert.FlagBytes[1] >> InfoSideShift) & 3;
    return TradingStateOf(alert) != 0 || infoSide != 0;
}

// The one type an alert goes out on, by its equity's listing exchange, as
// each exchange family has its own alert feed: Nasdaq (167, what the Nasdaq
// feed carries; the rest of a Nasdaq equity's events come on the general
// type), Bovespa (181, its trading state changes only), TMX (190), Arca
// (193) and the general type (90) for the others. 0: the alert is not sent.
int AlertTypeOf(const CAlert2Msg& alert, char listing)
{
    switch (listing) {
    case 'Q':
    case 'T':
        return static_cast<int>(NasdaqFeedCarries(alert) ? MsgTypes::NasdaqAlertMsg : MsgTypes::Alert2Msg);
    case 'B': return TradingStateOf(alert) != 0 ? static_cast<int>(MsgTypes::BovespaAlertMsg) : 0;
    case 'X': return static_cast<int>(MsgTypes::TmxAlertMsg);
    case 'P': return static_cast<int>(MsgTypes::ArcaAlertMsg);
    default: return static_cast<int>(MsgTypes::Alert2Msg);
    }
}

// The region whose quote server publishes an equity's alerts: Latin
// America the Brazilian equities, North America the others.
const char* AlertRegionOf(const CMarketSymbol& symbol)
{
    return symbol.ListingExch == 'B' ? "LA" : "NA";
}

} // namespace

const CMarketSymbol* AlertCycleSymbol(const CMarketData& data, int step)
{
    const std::vector<const CMarketSymbol*> equities = Equities(data, "");
    if (equities.empty() || step < 0)
        return nullptr;
    return equities[static_cast<std::size_t>(step / AlertCycleSteps) % equities.size()];
}

bool IsIndexListRequest(int type)
{
    return FindIndexList(type) != nullptr;
}

std::unique_ptr<CBaseMsg> ReadIndexListRequest(CBaseMsg* frame, CPeerFrame& rec)
{
    auto m = std::make_unique<CMdxListRqst2Msg>(frame);
    if (!m->QelDecode()) {
        rec.Fields["DecodeError"] = "1";
        return nullptr;
    }
    std::string texts;
    for (const CStringA& text : m->TextList)
        texts += (texts.empty() ? "" : ",") + std::string(text.GetString());
    rec.Fields["Object"] = m->Object.GetString();
    rec.Fields["SourceThreadId"] = std::to_string(m->SourceThreadId);
    rec.Fields["TextList"] = texts;
    rec.Text = "Object=" + rec.Fields["Object"] + " TextList=" + texts;
    return m;
}

void CQuotePeer::HandleAlertRegister(CPeerLink& link, const CRegisterMsg& request)
{
    // A news registration is answered by a headline on a listed symbol, as
    // the news service sends the latest story of the day to a new reader.
    if (request.Registering
        && std::find(request.ObjectList.begin(), request.ObjectList.end(), CStringA("-NEWS-"))
               != request.ObjectList.end()) {
        CNewsHeadlineMsg headline;
        headline.Object = "-NEWS-";
        headline.Service = "PEER";
        const std::time_t now = m_hub.Now();
        std::tm local{};
        localtime_r(&now, &local);
        char date[16] = {};
        std::strftime(date, sizeof date, "%Y%m%d", &local);
        headline.Date = date;
        headline.Time = ClockTime(now);
        headline.SeqNo = "2";
        headline.Keys = {"AAPL"};
        headline.Text = "Simulated product announcement";
        Reply(link, headline);
    }
    if (std::find(request.ObjectList.begin(), request.ObjectList.end(), CStringA("-ALERT-"))
        == request.ObjectList.end())
        return;
    std::set<int>& types = m_alertTypes[link.Id];
    for (MsgTypes type : request.MsgTypeList) {
        if (!IsAlertType(type))
            continue;
        if (request.Registering)
            types.insert(type);
        else
            types.erase(type);
    }
    if (types.empty())
        m_alertTypes.erase(link.Id);
}

const CMarketSymbol* CQuotePeer::HaltedSymbol() const
{
    const int steps = m_hub.Market().Walk().Steps();
    return steps % AlertCycleSteps < AlertEverySteps ? AlertCycleSymbol(m_hub.Market().Data(), steps) : nullptr;
}

void CQuotePeer::SendMarketAlerts()
{
    const int steps = m_hub.Market().Walk().Steps();
    if (m_alertTypes.empty() || PeekScript().silent || steps % AlertEverySteps != 0)
        return;
    const CMarketSymbol* symbol = AlertCycleSymbol(m_hub.Market().Data(), steps);
    if (symbol == nullptr)
        return;
    const CMarketSymbol& s = *symbol;
    const CWalkQuote* w = m_hub.Market().Walk().Find(s.Sym);
    CAlert2Msg alert;
    alert.Sym = s.Sym.c_str();
    alert.SourceCode = qel::peers::QuoteFeedOf(&s);
    alert.Text1 = qel::peers::MarketTextOf(s).c_str(); // the exchange code
    alert.TransactionTime = ClockTime(m_hub.Now());
    alert.Time2 = alert.TransactionTime; // the alert's own time
    alert.Number2 = alert.Number3 = alert.BuyVolume = alert.SellVolume = alert.Adjustment = -1;
    switch (steps % AlertCycleSteps / AlertEverySteps) {
    case 0:
        alert.StatusCode = StatusHalted;
        alert.HaltReason = 'P'; // news pending
        alert.FlagBytes[0] = StateHalted << TradingStateShift;
        alert.FlagBytes[CAlert2Data::RestrictionByte] = RestrictionActivated;
        break;
    case 1:
        alert.StatusCode = StatusReady;
        alert.FlagBytes[0] = StateResumed << TradingStateShift;
        alert.FlagBytes[CAlert2Data::RestrictionByte] = RestrictionDeactivated;
        break;
    case 2:
        alert.StatusCode = StatusIndication;
        alert.HighPrice = w ? w->Ask : s.Price;
        alert.LowPrice = w ? w->Bid : s.Price;
        alert.PriceFlags = CAlert2Data::HighValid | CAlert2Data::LowValid;
        alert.FlagBytes[0] = IndicationBit;
        break;
    default: {
        // The order imbalance: the buy side on even cycles, the sell side
        // on odd ones, with the paired quantity, the volume and the
        // clearing, reference, near and far prices.
        const int cycle = steps / AlertCycleSteps;
        const bool sell = cycle % 2 != 0;
        const double last = w ? w->Last : s.Price;
        alert.StatusCode = StatusReady;
        // The side with the imbalance carries the larger volume.
        const int larger = 25000, smaller = 10000 + 5000 * (cycle % 3);
        alert.BuyVolume = sell ? smaller : larger;
        alert.SellVolume = sell ? larger : smaller;
        alert.FlagBytes[0] = sell ? SideSell : SideBuy;
        alert.Char3 = sell ? 'S' : 'B'; // the imbalance side
        alert.Char4 = 'C';              // of the closing cross
        alert.Number2 = 40000 + 1000 * (cycle % 7);
        alert.Number3 = 500000 + 25000 * (cycle % 5);
        alert.Price3 = last;
        alert.Price4 = last - 0.05;
        alert.Price5 = last + 0.05;
        alert.Price6 = last + 0.10;
        alert.PriceFlags = CAlert2Data::Price3Valid | CAlert2Data::Price4Valid | CAlert2Data::Price5Valid |
                           CAlert2Data::Price6Valid;
        break;
    }
    }
    // Beside the cycle's alert, what real feeds send too: the halt carries
    // its Nasdaq halt code and comes with a security alert of its
    // short-sale state, and a halt of a feed the demo station lacks (40);
    // the imbalance comes with an information imbalance of the closing
    // cross.
    std::vector<CAlert2Msg> alerts{alert};
    switch (steps % AlertCycleSteps / AlertEverySteps) {
    case 0: {
        alerts.front().Text2 = "T1"; // the Nasdaq halt code
        CAlert2Msg security = alert;
        security.StatusCode = 0;
        security.HaltReason = 0;
        security.Text2 = "";
        security.FlagBytes[0] = 0;
        security.FlagBytes[1] = SecurityInfoBit;
        security.FlagBytes[CAlert2Data::RestrictionByte] = RestrictionActivated;
        security.HighPrice = w ? w->Last : s.Price;
        security.PriceFlags = CAlert2Data::HighValid;
        alerts.push_back(security);
        CAlert2Msg lacking = alert;
        lacking.Sym = "LACK";
        lacking.SourceCode = LackingFeed;
        lacking.Text2 = "";
        alerts.push_back(lacking);
        break;
    }
    case 3: {
        CAlert2Msg info = alert;
        info.FlagBytes[0] = 0;
        info.FlagBytes[1] = static_cast<BYTE>((alert.FlagBytes[0] & 3) << InfoSideShift);
        info.Char4 = 'C';
        alerts.push_back(info);
        break;
    }
    default: break;
    }
    // Every quote server of the program is registered for the alerts; only
    // the one of the equity's region publishes them, each alert once.
    if (!m_region.empty() && m_region != AlertRegionOf(s))
        return;
    for (CPeerLink* link : OpenLinks()) {
        const auto it = m_alertTypes.find(link->Id);
        if (it == m_alertTypes.end() || !link->LoggedIn)
            continue;
        const std::set<int> types = it->second; // a failed write ends the link
        for (CAlert2Msg& one : alerts) {
            const int type = AlertTypeOf(one, s.ListingExch);
            if (type == 0 || types.count(type) == 0)
                continue;
            one.MsgType = type;
            CStringA bytes;
            if (link->Open() && one.QelEncode(bytes))
                Send(*link, type, [&one] { return AlertText(one); }, bytes, false);
        }
    }
}

void CQuotePeer::HandleIndexListRqst(CPeerLink& link, const CMdxListRqst2Msg& request)
{
    const IndexList* list = FindIndexList(request.MsgType);
    if (list == nullptr)
        return;
    CMdxListRply2Msg reply;
    reply.MsgType = request.MsgType + 1;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    reply.Text = list->name;
    const CMarketSymbol* haltedSymbol = HaltedSymbol();
    for (const CMarketSymbol* s : Equities(m_hub.Market().Data(), list->exchanges)) {
        auto* item = new CMdx2Item;
        item->Sym = s->Sym.c_str();
        item->StatusCode = s == haltedSymbol ? StatusHalted : StatusReady;
        item->TransactionTime = ClockTime(m_hub.Now());
        item->Number2 = item->Number3 = item->BuyVolume = item->SellVolume = item->Adjustment = -1;
        reply.Items.Add(item);
    }
    CStringA bytes;
    if (reply.QelEncode(bytes))
        Send(link, reply.MsgType, [&reply] { return "Text=" + reply.Text; }, bytes, false);
}
