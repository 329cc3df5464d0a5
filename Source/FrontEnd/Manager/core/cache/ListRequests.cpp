// The order, trade and position list requests of the login's data load and
// their per-instrument state: a first request goes out once, continuations
// always. A first request counts as made only when it went out, so that one
// the send path dropped is made again.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"

#include <ctime>

namespace {

constexpr int ListChunk = 250;
constexpr int PositionChunk = 1000;

} // namespace

// Each instrument owns two neighbouring flags: the first says its list was requested, the second
// that it is done. Index 2, for example, gives elements 4 and 5. A negative index gives null,
// which callers must test before use.
bool* CBaseCache::OrderListState(char instrument)
{
    const int i = qel::cache::MapIndex(instrument);
    return i < 0 ? nullptr : &m_cOrderListState[2 * i];
}

// Trades have flags for indexes 0 to 3 only, so an instrument that MapIndex places higher gets
// null here.
bool* CBaseCache::TradeListState(char instrument)
{
    const int i = qel::cache::MapIndex(instrument);
    return i < 0 || i > 3 ? nullptr : &m_cTradeListState[2 * i];
}

// The index comes from LoadIndex, not from MapIndex as for the flags, so a number from one must
// not be used for the other's arrays. A write through the pointer changes the cache itself.
int* CBaseCache::OrderListLast(char instrument)
{
    const int i = qel::cache::LoadIndex(instrument);
    return i < 0 ? nullptr : &m_nOrderListLast[i];
}

int* CBaseCache::TradeListLast(char instrument)
{
    const int i = qel::cache::LoadIndex(instrument);
    return i < 0 || i > 3 ? nullptr : &m_nTradeListLast[i];
}

bool* CBaseCache::OrderListMore(char instrument)
{
    const int i = qel::cache::LoadIndex(instrument);
    return i < 0 ? nullptr : &m_bOrderListMore[i];
}

bool* CBaseCache::TradeListMore(char instrument)
{
    const int i = qel::cache::LoadIndex(instrument);
    return i < 0 || i > 3 ? nullptr : &m_bTradeListMore[i];
}

// The cast is needed because OrderListState returns a writable pointer; nothing is written here.
// An instrument without state reads as not done.
bool CBaseCache::IsOrderListDone(char instrument) const
{
    const bool* state = const_cast<CBaseCache*>(this)->OrderListState(instrument);
    return state != nullptr && state[1];
}

bool CBaseCache::IsTradeListDone(char instrument) const
{
    const bool* state = const_cast<CBaseCache*>(this)->TradeListState(instrument);
    return state != nullptr && state[1];
}

bool CBaseCache::IsOrderListRequested(char instrument) const
{
    const bool* state = const_cast<CBaseCache*>(this)->OrderListState(instrument);
    return state != nullptr && state[0];
}

bool CBaseCache::IsTradeListRequested(char instrument) const
{
    const bool* state = const_cast<CBaseCache*>(this)->TradeListState(instrument);
    return state != nullptr && state[0];
}

namespace {

// Sends `request`; a first request is made once, and counts as made only
// when it went out.
template <class M> void SendListRequest(CBaseCache& cache, M& request, bool* state, bool first)
{
    // An instrument without state passes this test each time, since there is no flag to remember
    // its first request.
    if (first && state != nullptr && state[0])
        return;
    const bool sent = cache.SendToServer && cache.SendToServer(request);
    if (first && state != nullptr && sent)
        state[0] = true;
}

} // namespace

// Only startRecordId 0 falls under the once rule: a second call with 0 returns early if the first
// was sent, while a call with 250 goes out whatever the flags say.
void CBaseCache::RequestOrderList(int startRecordId, char instrument)
{
    COrderListRqstMsg request;
    request.Station = CStringA(StationId);
    request.RqstType = '>';
    request.RecordId = startRecordId;
    request.RecordCnt = ListChunk;
    request.Instrument = instrument;
    SendListRequest(*this, request, OrderListState(instrument), startRecordId == 0);
}

void CBaseCache::RequestTradeList(int startRecordId, char instrument)
{
    CTradeListRqstMsg request;
    request.Station = CStringA(StationId);
    request.RqstType = '>';
    request.RecordId = startRecordId;
    request.RecordCnt = ListChunk;
    // Trades are asked for by day; the order request carries no date.
    request.Date = qel::cache::TodayText();
    request.Instrument = instrument;
    SendListRequest(*this, request, TradeListState(instrument), startRecordId == 0);
}

void CBaseCache::RequestPositions(int startRecordId)
{
    // Positions have one pair of flags for all instruments. A repeated first request leaves before
    // m_nPositionListLast is touched.
    if (startRecordId == 0 && m_cPositionListState[0])
        return;
    CPositionRqstMsg request;
    request.Station = CStringA(StationId);
    request.RqstType = m_bPositionRqstModeB ? 'B' : '>';
    request.RecordId = startRecordId;
    request.RecordCnt = PositionChunk;
    m_nPositionListLast = startRecordId;
    const bool sent = SendToServer && SendToServer(request);
    if (startRecordId == 0 && sent) {
        // A continuation leaves both flags alone; only a first request that went out marks the
        // list as requested and not yet done.
        m_cPositionListState[0] = true;
        m_cPositionListState[1] = false;
    }
}

// Afterwards a request with startRecordId 0 passes the once test again. The position flags are not
// part of this; ResetLoginData clears them itself.
void CBaseCache::ClearOrdersAndTrades()
{
    for (bool& flag : m_cOrderListState)
        flag = false;
    for (bool& flag : m_cTradeListState)
        flag = false;
    for (bool& flag : m_bOrderListMore)
        flag = false;
    for (bool& flag : m_bTradeListMore)
        flag = false;
    for (int& last : m_nOrderListLast)
        last = 0;
    for (int& last : m_nTradeListLast)
        last = 0;
    m_mapIntB.RemoveAll();
    ClearOrders('E');
    ClearOrderFix();
    // 'B' has orders but no trades, so it is missing from the loop below.
    for (char instrument : {'F', 'O', 'X', 'B'})
        ClearOrders(instrument);
    for (char instrument : {'E', 'F', 'O', 'X'})
        ClearTrades(instrument);
}
