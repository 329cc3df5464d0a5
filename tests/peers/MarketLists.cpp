// The quote peer's market lists: the top ten of a listing by volume, and the
// risers and fallers by change against the previous close.
#include "peers/PeerServers.h"

#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/QuoteWalk.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"

#include <algorithm>
#include <functional>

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

void CQuotePeer::HandleRnfRqst(CPeerLink& link, const CRnfRqstMsg& request)
{
    auto equities = Equities(m_hub);
    auto change = [](const CWalkQuote* w) { return w->Close > 0 ? (w->Last - w->Close) / w->Close : 0.0; };
    std::stable_sort(equities.begin(), equities.end(),
                     [&](const auto& a, const auto& b) { return change(a.second) > change(b.second); });
    CRnfRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    // The five that rose most and the five that fell most, in that order.
    std::vector<std::pair<std::string, const CWalkQuote*>> picked;
    for (std::size_t i = 0; i < equities.size(); ++i) {
        if (i < 5 || i + 5 >= equities.size())
            picked.push_back(equities[i]);
    }
    for (const auto& [sym, w] : picked) {
        auto* item = new CRnfItem;
        item->Sym = sym.c_str();
        item->Last = w->Last;
        item->Close = w->Close;
        item->Open = w->Open;
        item->Change = w->Last - w->Close;
        item->PctChange = change(w) * 100;
        reply.AddRnfItem(item);
    }
    Reply(link, reply);
}
