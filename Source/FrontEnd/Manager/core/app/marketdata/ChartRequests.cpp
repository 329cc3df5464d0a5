// Chart requests and the upkeep of the series cache: a request is served
// from the cache when it can, else queued behind the one upstream request
// per key and base series; series idle for more than two minutes are
// dropped with the blank window's quote subscription of "SYM@*".
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/marketdata/ChartTimes.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"


namespace {
constexpr int GranularityMinutes = 3;
constexpr int GranularityDay = 5;
constexpr __time64_t IdleLimit = 120;

using Kind = CChartSeriesCache::Kind;

// Picks the base series a bar size is built from: 30 minutes comes from the 15-minute series, 5
// minutes from the 1-minute series, and any granularity other than minutes from the daily one.
Kind KindOf(int granularity, int interval)
{
    if (granularity != GranularityMinutes)
        return Kind::Daily;
    return interval == 15 || interval == 30 || interval == 60 ? Kind::QuarterHour : Kind::Minute;
}

// The quote key the blank window holds for a chart symbol.
CString BlankKey(std::string_view key)
{
    CStringA text(key.data(), static_cast<int>(key.size()));
    text += "@*";
    return CString(text);
}
} // namespace

void CAppServices::RequestChart(CChartRqstMsg* request, CBaseFrame* window)
{
    if (request == nullptr)
        return;
    const std::string key(CChartSeriesCache::KeyOf(request->Sym.GetString()));
    const int token = CGlobal::FrameIdOf(window);
    // Stored before any serving, because ServeSeries reads these two window fields, not the
    // request, to choose the bar size to deliver.
    if (window != nullptr) {
        window->ChartGranularity = request->Granularity;
        window->ChartInterval = request->Interval;
    }
    const Kind kind = KindOf(request->Granularity, request->Interval);
    CChartSeriesCache& cache = m_global.Cache.ChartSeries;
    if (CChartRplyMsg* cached = cache.FindReply(kind, key)) {
        // ServeSeries delivers only to listed waiters, so even a cache hit has to queue its token
        // first; with no list the cached reply would go to RouteToClient instead.
        cache.AddWaiters(kind, key).Windows.push_back(token);
        ServeSeries(static_cast<SeriesKind>(kind), cached, true);
        return;
    }
    const int blank = CGlobal::FrameIdOf(m_global.BlankFrame);
    if (blank != 0 && m_global.RegTable)
        m_global.RegTable->AddDest(BlankKey(key), MsgTypes::QuoteMsg, blank);
    PrepareChartRequest(*request);

    // A request for this key and base series is already upstream, and its reply serves this window
    // too: a 5-minute chart can join a pending 1-minute one.
    if (CChartSeriesCache::Waiting* waiting = cache.Waiters(kind, key)) {
        waiting->Windows.push_back(token);
        return;
    }
    if (request->SourceThreadId == 0)
        request->SourceThreadId = token;
    CChartSeriesCache::Waiting& waiting = cache.AddWaiters(kind, key);
    // ServeSeries compares a received reply's DestThreadId with this value to tell the answer to
    // this request from a reply addressed elsewhere.
    waiting.Requester = request->SourceThreadId;
    waiting.Windows.push_back(token);
    // Upstream is asked for base bars, not the window's size: a 60-minute request goes out as 15,
    // a weekly one as daily. The window's own setting was saved above.
    if (kind == Kind::QuarterHour)
        request->Interval = 15;
    else if (kind == Kind::Minute)
        request->Interval = 1;
    else
        request->Granularity = GranularityDay;
    m_global.SendToQuoteServer(request, CString(request->Object), request->SourceThreadId, false);
}

// Builds the service object in its "-MDCHARTS" form and renames it only at the end, so
// "-MDCHARTS.FUT-" would leave as "-CHARTS.FUT-". The futures test comes before the option test,
// and the region suffix is added independently of both.
void CAppServices::PrepareChartRequest(CChartRqstMsg& request)
{
    m_global.PrepareOutgoingMsg(&request);
    const std::string key(CChartSeriesCache::KeyOf(request.Sym.GetString()));
    const CString wideKey(CStringA(key.c_str()));
    if (m_global.ParseFuturesSymbol(wideKey, false))
        request.Object = InsertMark(request.Object, ".FUT", "-MDCHARTS-");
    else if (request.Exch == 'O')
        request.Object = InsertMark(request.Object, ".OPT", "-MDCHARTS-");
    if (HasRegionSuffix(wideKey))
        request.Object = InsertMark(request.Object, CStringA(key.c_str()).Right(3), "-MDCHARTS-");
    // Market-data mode is off in this system: the plain form goes out.
    request.Object.Replace("-MDCHARTS", "-CHARTS");
}

void CAppServices::TouchChartSeries(const CString& key)
{
    const CStringA narrow(key);
    const __time64_t now = m_global.Now();
    const CStringA stamp = qel::chart::LocalText(now, "%H%M%S");
    // One touch restarts the idle clock of every kind cached for the symbol; kinds not held are
    // skipped.
    for (int k = 0; k < CChartSeriesCache::KindCount; ++k) {
        if (CChartSeriesCache::Series* series = m_global.Cache.ChartSeries.Find(static_cast<Kind>(k),
                                                                                narrow.GetString())) {
            series->Reply->Time = stamp;
            series->Stamp = now;
        }
    }
}

void CAppServices::ExpireChartSeries()
{
    ExpireIdleSeries(SeriesKind::Minute);
    ExpireIdleSeries(SeriesKind::QuarterHour);
    ExpireIdleSeries(SeriesKind::Daily);
}

void CAppServices::ExpireIdleSeries(SeriesKind seriesKind)
{
    const Kind kind = static_cast<Kind>(seriesKind);
    // The remainder wraps round to the other two kinds: with three kinds, value 2 gives 0 and 1.
    const Kind otherA = static_cast<Kind>((kind + 1) % CChartSeriesCache::KindCount);
    const Kind otherB = static_cast<Kind>((kind + 2) % CChartSeriesCache::KindCount);
    CChartSeriesCache& cache = m_global.Cache.ChartSeries;
    const __time64_t now = m_global.Now();
    auto fresh = [&](Kind k, const std::string& key) {
        const CChartSeriesCache::Series* series = cache.Find(k, key);
        // The limit is inclusive: 120 seconds idle still counts as fresh, 121 does not. A kind
        // that is not cached is never fresh.
        return series != nullptr && now - series->Stamp <= IdleLimit;
    };
    for (const std::string& key : cache.Keys(kind)) {
        // The kinds share one blank-window quote subscription per symbol, so a single fresh series
        // keeps them all.
        if (fresh(kind, key) || fresh(otherA, key) || fresh(otherB, key))
            continue;
        const CString regKey = BlankKey(key);
        const int blank = CGlobal::FrameIdOf(m_global.BlankFrame);
        if (m_global.RegTable && blank != 0) {
            // When RemoveDest returns false, or the old registration still has the key, the blank
            // window's entry is put back and the cached series stay.
            if (!m_global.RegTable->RemoveDest(regKey, MsgTypes::QuoteMsg, blank)) {
                m_global.RegTable->AddDest(regKey, MsgTypes::QuoteMsg, blank);
                continue;
            }
            if (m_global.OldRegistration && m_global.OldRegistration->HasKey(regKey)) {
                m_global.RegTable->AddDest(regKey, MsgTypes::QuoteMsg, blank);
                continue;
            }
        }
        for (Kind k : {kind, otherA, otherB})
            cache.Remove(k, key);
        CQuoteRqstMsg drop;
        drop.Level = 1;
        // With SnapQuote also false, this marks a release, the same pair of flags
        // HandleClientQuoteRqst tests for.
        drop.Registering = false;
        drop.SnapQuote = false;
        drop.TimeSalesType = 'N';
        drop.FundamentalData = 1;
        drop.AddSym(key.c_str(), "*");
        drop.SourceThreadId = blank;
        RequestQuotes(&drop, m_global.BlankFrame, true);
    }
}
