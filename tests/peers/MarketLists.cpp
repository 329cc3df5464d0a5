// The quote peer's market lists: the top ten of a listing by volume, and the
// risers and fallers by change against the previous close.
#include "peers/PeerServers.h"

#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/QuoteFeeds.h"
#include "peers/QuoteWalk.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>

namespace {

// The equities with a quote, each with the walk's record.
std::vector<std::pair<std::string, const CWalkQuote*>> Equities(CQelPeers& hub)
{
    std::vector<std::pair<std::string, const CWalkQuote*>> out;
    const CQuoteWalk& walk = hub.Market().Walk();
    for (const CMarketSymbol& s : hub.Market().Data().Symbols) {
        if (s.Instrument != 'E')
            continue;
        if (const CWalkQuote* w = walk.Find(s.Sym))
            out.emplace_back(s.Sym, w);
    }
    return out;
}

} // namespace

namespace {

// The listing of a top ten code's market: "BR" the Brazilian equities
// (".BR"), "TE" the Canadian ones (".TO"), else those without a suffix.
bool InListing(const std::string& sym, const std::string& code)
{
    const auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        return sym.size() > t.size() && sym.compare(sym.size() - t.size(), t.size(), t) == 0;
    };
    if (code.size() > 4 && code.compare(code.size() - 2, 2, "BR") == 0)
        return endsWith(".BR");
    if (code.size() > 4 && code.compare(code.size() - 2, 2, "TE") == 0)
        return endsWith(".TO");
    return sym.find('.') == std::string::npos;
}

} // namespace

// A top ten list as the quote server ranks it: the most active by volume,
// the dollar and percent gainers and losers by the change from the close
// (only those that gained, or lost), of the code's listing, at most 25.
std::vector<std::string> CQuotePeer::TopTenList(const std::string& code) const
{
    auto equities = Equities(m_hub);
    equities.erase(std::remove_if(equities.begin(), equities.end(),
                                  [&](const auto& e) { return !InListing(e.first, code); }),
                   equities.end());
    const std::string kind = code.substr(0, std::min<std::size_t>(code.size(), 4));
    const auto change = [](const CWalkQuote* w) { return w->Last - w->Close; };
    const auto percent = [](const CWalkQuote* w) { return w->Close > 0 ? (w->Last - w->Close) / w->Close : 0.0; };
    std::function<double(const CWalkQuote*)> key;
    if (kind == ">ACT")
        key = [](const CWalkQuote* w) { return static_cast<double>(w->Volume); };
    else if (kind == ">NCU")
        key = change;
    else if (kind == ">NCD")
        key = [&](const CWalkQuote* w) { return -change(w); };
    else if (kind == ">PCU")
        key = percent;
    else if (kind == ">PCD")
        key = [&](const CWalkQuote* w) { return -percent(w); };
    else
        return {};
    const bool movers = kind != ">ACT";
    std::stable_sort(equities.begin(), equities.end(),
                     [&](const auto& a, const auto& b) { return key(a.second) > key(b.second); });
    std::vector<std::string> list;
    for (const auto& [sym, w] : equities) {
        if (list.size() >= TopTenLength)
            break;
        if (movers && key(w) <= 0)
            break;
        list.push_back(sym);
    }
    return list;
}

void CQuotePeer::HandleTopTenRqst(CPeerLink& link, const CTopTenRqstMsg& request)
{
    const std::string code(request.Sym.GetString());
    const std::vector<std::string> list = TopTenList(code);
    if (request.Registering == 1)
        m_topTens[link.Id][code] = list;
    else if (request.Registering == 0)
        m_topTens[link.Id].erase(code);
    if (!request.SnapQuote)
        return;
    CTopTenRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Sym = request.Sym;
    for (const std::string& sym : list)
        reply.SymList.push_back(sym.c_str());
    Reply(link, reply);
}

void CQuotePeer::SendTopTenChanges()
{
    for (CPeerLink* link : OpenLinks()) {
        const auto it = m_topTens.find(link->Id);
        if (it == m_topTens.end() || !link->LoggedIn)
            continue;
        for (auto& [code, sent] : it->second) {
            std::vector<std::string> now = TopTenList(code);
            if (now == sent || !link->Open())
                continue;
            sent = now;
            CTopTenMsg update;
            update.Sym = code.c_str();
            for (const std::string& sym : now)
                update.SymList.push_back(sym.c_str());
            Reply(*link, update);
        }
    }
}

namespace {

// The volume a movers list gives a symbol: the day's, and before the
// day's first prints the ten lots traded before the open.
int ListVolume(const CWalkQuote& w)
{
    const int lot = w.Symbol != nullptr && w.Symbol->Instrument == 'E' ? 100 : 1;
    return std::max(w.Volume, 10 * lot);
}

// The items of an equities movers list: ranked as the top ten ranks its
// list (by volume, or by the change from the close), each with its feed,
// prices, volumes and primary exchange.
void AddEquityItems(CRnfRplyMsg& reply, const std::vector<std::pair<std::string, const CWalkQuote*>>& ranked,
                    double volumeShare)
{
    for (const auto& [sym, w] : ranked) {
        auto* item = new CRnfItem;
        item->Sym = sym.c_str();
        item->Code = qel::peers::QuoteFeedOf(w->Symbol);
        item->Last = w->Last;
        item->Close = w->Close;
        item->Open = w->Open;
        item->Bid = w->Bid;
        item->Ask = w->Ask;
        item->Change = w->Last - w->Close;
        item->PctChange = w->Close > 0 ? (w->Last - w->Close) / w->Close * 100 : 0;
        item->Vol = std::max(10, static_cast<int>(ListVolume(*w) * volumeShare));
        item->Primary = w->Symbol != nullptr ? qel::peers::MarketTextOf(*w->Symbol).c_str() : "";
        item->PrevVol = w->Symbol != nullptr ? w->Symbol->AvgVolume * 1000 : 0;
        item->AvgVol30 = item->PrevVol;
        item->LowPrice = w->Low;
        item->HighPrice = w->High;
        item->TradeCnt = w->Trades;
        reply.AddRnfItem(item);
    }
}

} // namespace

// The movers lists by code: ">ACTO" the most active options, ">ACTU" the
// most active underliers (by their options' volume), ">ACT", ">NCU",
// ">NCD", ">PCU" and ">PCD" the equities (with "-15", "-60" or "-EXT" the
// same ranking over a share of the day's volume); any other code an empty
// list. The reply names its code.
void CQuotePeer::HandleRnfRqst(CPeerLink& link, const CRnfRqstMsg& request)
{
    const std::string code(request.Sym.GetString());
    CRnfRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    reply.Sym = request.Sym;
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const auto& symbols = m_hub.Market().Data().Symbols;
    if (code == ">ACTO" || code == ">ACTU") {
        std::vector<const CWalkQuote*> options;
        for (const CMarketSymbol& s : symbols)
            if (s.Instrument == 'O')
                if (const CWalkQuote* w = walk.Find(s.Sym))
                    options.push_back(w);
        if (code == ">ACTO") {
            std::stable_sort(options.begin(), options.end(),
                             [](const CWalkQuote* a, const CWalkQuote* b) { return a->Volume > b->Volume; });
            for (const CWalkQuote* w : options) {
                if (reply.GetRnfItemCount() >= static_cast<int>(TopTenLength))
                    break;
                const CMarketSymbol& s = *w->Symbol;
                auto* item = new CRnfItem;
                item->Sym = s.Sym.c_str();
                item->Code = qel::peers::QuoteFeedOf(&s);
                item->Text2 = s.Underlying.c_str();
                item->Vol = ListVolume(*w);
                item->Last = w->Last;
                item->Close = w->Close;
                item->Int1 = s.OpenInterest;
                item->Int2 = s.OpenInterest;
                item->PrevVol = ListVolume(*w) / 2;
                item->Int3 = std::atoi(s.Maturity.c_str());
                item->Price1 = s.Strike;
                item->Price2 = 0.25 + 0.01 * (static_cast<int>(s.Strike) % 7);
                item->Price3 = item->Price2 + 0.02;
                item->TradeCnt = w->Trades;
                reply.AddRnfItem(item);
            }
        } else {
            struct Under {
                int calls = 0, puts = 0, callOi = 0, putOi = 0;
            };
            std::map<std::string, Under> unders;
            for (const CWalkQuote* w : options) {
                Under& u = unders[w->Symbol->Underlying];
                (w->Symbol->PutCall == 'P' ? u.puts : u.calls) += ListVolume(*w);
                (w->Symbol->PutCall == 'P' ? u.putOi : u.callOi) += w->Symbol->OpenInterest;
            }
            std::vector<std::pair<std::string, Under>> ranked(unders.begin(), unders.end());
            std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
                return a.second.calls + a.second.puts > b.second.calls + b.second.puts;
            });
            for (const auto& [sym, u] : ranked) {
                const CWalkQuote* w = walk.Find(sym);
                auto* item = new CRnfItem;
                item->Sym = sym.c_str();
                item->Code = qel::peers::QuoteFeedOf(w != nullptr ? w->Symbol : nullptr);
                item->Vol = u.calls + u.puts;
                item->Last = w != nullptr ? w->Last : 0;
                item->Close = w != nullptr ? w->Close : 0;
                item->PrevVol = item->Vol / 2;
                item->TradeCnt = w != nullptr ? w->Trades : 0;
                item->Int4 = u.calls;
                item->Int5 = u.puts;
                item->Int6 = u.callOi;
                item->Int7 = u.putOi;
                item->Primary = w != nullptr && w->Symbol != nullptr ? qel::peers::MarketTextOf(*w->Symbol).c_str() : "";
                reply.AddRnfItem(item);
            }
        }
        Reply(link, reply);
        return;
    }
    // The equities lists: the code and its period.
    std::string kind = code;
    double share = 1;
    for (const auto& [suffix, part] : {std::pair<std::string, double>{"-15", 0.05}, {"-60", 0.2}, {"-EXT", 0.1}})
        if (kind.size() > suffix.size() && kind.compare(kind.size() - suffix.size(), suffix.size(), suffix) == 0) {
            kind.resize(kind.size() - suffix.size());
            share = part;
        }
    static const char* const Kinds[] = {">ACT", ">NCU", ">NCD", ">PCU", ">PCD"};
    if (std::find(std::begin(Kinds), std::end(Kinds), kind) == std::end(Kinds)) {
        Reply(link, reply);
        return;
    }
    std::vector<std::pair<std::string, const CWalkQuote*>> ranked;
    for (const std::string& sym : TopTenList(kind))
        if (const CWalkQuote* w = walk.Find(sym))
            ranked.emplace_back(sym, w);
    AddEquityItems(reply, ranked, share);
    Reply(link, reply);
}
