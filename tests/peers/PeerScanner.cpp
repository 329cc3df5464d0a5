// The quote peer's scanner service, as a quote server answers it: a
// CScannerRqstMsg with Registering 1 gets the day's hits (type 104,
// addressed to the requester's window) and subscribes the link; each
// market step then pushes a hit (type 186, binary) for every equity whose
// walk made a new day high or low, flagged 52-week as well when it passed
// market.txt's 52-week range. Registering 0 ends the pushes.
#include "peers/PeerServers.h"

#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/QuoteFeeds.h"
#include "peers/QuoteWalk.h"
#include "FrontEnd/Messages/ScannerMsgs.h"

namespace {

// A hit of the walk's record: the day's extremes, the flags that hold.
template <class Hit> void FillHit(Hit& hit, const CWalkQuote& w, BYTE flags, const CStringA& time)
{
    hit.Sym = w.Symbol->Sym.c_str();
    hit.ByteCode = qel::peers::QuoteFeedOf(w.Symbol);
    hit.CharCode = w.Symbol->Instrument;
    hit.HighPrice = w.High;
    hit.LowPrice = w.Low;
    hit.High52Week = std::max(w.High, w.Symbol->High52);
    hit.Low52Week = w.Symbol->Low52 > 0 ? std::min(w.Low, w.Symbol->Low52) : w.Low;
    hit.PriceFlags = flags;
    hit.Text = time;
}

BYTE Flags52(const CWalkQuote& w, BYTE flags)
{
    if ((flags & ScannerPrices::High) != 0 && w.Symbol->High52 > 0 && w.High > w.Symbol->High52)
        flags |= ScannerPrices::High52Week;
    if ((flags & ScannerPrices::Low) != 0 && w.Symbol->Low52 > 0 && w.Low < w.Symbol->Low52)
        flags |= ScannerPrices::Low52Week;
    return flags;
}

} // namespace

void CQuotePeer::HandleScannerRqst(CPeerLink& link, const CScannerRqstMsg& request)
{
    if (request.Registering == 0) {
        m_scanners.erase(link.Id);
        return;
    }
    if (request.Registering != 1)
        return;
    m_scanners.insert(link.Id);
    CScannerRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const CStringA open = "093000";
    for (const CMarketSymbol& s : m_hub.Market().Data().Symbols) {
        const CWalkQuote* w = s.Instrument == 'E' ? walk.Find(s.Sym) : nullptr;
        if (w == nullptr || w->High <= 0)
            continue;
        // The day's hits so far: the high and the low of the day.
        auto* item = new CScannerItem;
        FillHit(*item, *w, Flags52(*w, ScannerPrices::High | ScannerPrices::Low), open);
        reply.AddScannerItem(item);
        m_scanSeen[s.Sym] = {w->High, w->Low};
    }
    Reply(link, reply);
}

void CQuotePeer::SendScannerHit(CPeerLink& link, CScannerMsg& hit)
{
    // The hit travels in the binary form only.
    if (!link.BinaryQuotes || !link.Open())
        return;
    hit.Object = "-SCANNER-";
    BYTE buffer[CBinCode::MaxFrame + 16];
    const int length = hit.QelEncode2(buffer);
    if (length > 0)
        Send(link, MsgTypes::ScannerMsg, [&hit] { return CStringA("ScannerMsg ") + hit.Sym; },
             CStringA(reinterpret_cast<const char*>(buffer), length), true);
}

void CQuotePeer::SendScannerHits(const std::vector<std::string>& moved)
{
    if (m_scanners.empty())
        return;
    const CQuoteWalk& walk = m_hub.Market().Walk();
    const CStringA now = TimeText(static_cast<std::time_t>(m_hub.Now()), "%H%M%S");
    for (const std::string& sym : moved) {
        const CWalkQuote* w = walk.Find(sym);
        if (w == nullptr || w->Symbol == nullptr || w->Symbol->Instrument != 'E')
            continue;
        auto [it, fresh] = m_scanSeen.try_emplace(sym, w->High, w->Low);
        BYTE flags = 0;
        if (!fresh && w->High > it->second.first)
            flags |= ScannerPrices::High;
        if (!fresh && w->Low < it->second.second)
            flags |= ScannerPrices::Low;
        it->second = {w->High, w->Low};
        if (flags == 0)
            continue;
        CScannerMsg hit;
        FillHit(hit, *w, Flags52(*w, flags), now);
        for (CPeerLink* link : OpenLinks())
            if (m_scanners.count(link->Id) != 0 && link->LoggedIn)
                SendScannerHit(*link, hit);
    }
}
