// The quote peer's market lists: the top ten of a listing by volume, and the
// risers and fallers by change against the previous close.
#include "peers/PeerServers.h"

#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/QuoteWalk.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"

#include <algorithm>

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

void CQuotePeer::HandleTopTenRqst(CPeerLink& link, const CTopTenRqstMsg& request)
{
    auto equities = Equities(m_hub);
    std::stable_sort(equities.begin(), equities.end(),
                     [](const auto& a, const auto& b) { return a.second->Volume > b.second->Volume; });
    CTopTenRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Sym = request.Sym;
    for (std::size_t i = 0; i < equities.size() && i < 10; ++i)
        reply.SymList.push_back(equities[i].first.c_str());
    Reply(link, reply);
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
