// The whole-cache passes: the risk recalculation after which every window
// redraws its figures, the positions rebuilt from their trades, the merge of
// the server's interest rates, and the quotes of a lost quote connection.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"

#include <cmath>

namespace {

// Skips null items and null positions. GetNext moves on before `f` runs on the position.
template <class F> void EachAccountPosition(CBaseCache::CStringMap<CItemInfo>& items, F f)
{
    for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        items.GetNextAssoc(pos, key, item);
        for (POSITION p = item != nullptr ? item->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
            if (CPositionItemEx* position = item->Positions.GetNext(p))
                f(*position);
        }
    }
}

} // namespace

// The order matters: the account items come first, then the shares of the portfolio, then the
// underlying items, master groups and rows, and the broadcast only when all figures are set.
void CBaseCache::RecalcAll(bool resetFlag)
{
    ResetSymbolItemInfo();
    m_dTotalAbsExposure = 0;
    m_mapMissingQuoteRqst.RemoveAll();
    qel::cache::EachValue(m_mapItemInfo, [&](CItemInfo& item) { item.RecalcUnrealized(*this, true, true, false, false, true); });
    m_mapMissingQuoteRqst.RemoveAll();
    // Needs a second walk, because a share can be taken only from the finished total. A market
    // value of -2500 in a total of 10000 gives 25; a total of 0 gives 0 instead of a division by
    // zero.
    EachAccountPosition(m_mapItemInfo, [&](CPositionItemEx& position) {
        position.PctOfPortfolio =
            m_dTotalAbsExposure > 0 ? std::fabs(position.MarketValue) / m_dTotalAbsExposure * 100 : 0;
    });
    qel::cache::EachValue(m_mapUnderlyingItemInfo,
             [&](CItemInfo& item) { item.RecalcUnrealized(*this, false, false, resetFlag, false, true); });
    RecalcMasterGroups(CString());
    RecalcPositionRows();
    if (BroadcastCacheRecalcA)
        BroadcastCacheRecalcA();
    m_mapTradeTexts.RemoveAll();
    // The marks are cleared last, after the broadcast call, ready for the next pass.
    qel::cache::EachValue(m_mapQuoteInfo, [](CQuoteInfo& quote) { quote.Updated = false; });
    EachAccountPosition(m_mapItemInfo, [](CPositionItemEx& position) { position.Calculated = false; });
}

void CBaseCache::RecalcAllPositions()
{
    if (StationType == 'S')
        return;
    EachAccountPosition(m_mapItemInfo, [&](CPositionItemEx& position) { RecalcPositionFromTrades(position); });
}

// With ServerIntRates set the server's rates replace the local ones entirely; otherwise they only
// fill gaps. Given local A=5 and server A=4, B=3, the result is A=4, B=3 when set and A=5, B=3
// when not.
void CBaseCache::MergeServerIntRates()
{
    if (ServerIntRates)
        m_mapIntRates.RemoveAll();
    for (POSITION pos = m_mapServerIntRates.GetStartPosition(); pos != nullptr;) {
        CString key;
        double rate = 0;
        m_mapServerIntRates.GetNextAssoc(pos, key, rate);
        double local = 0;
        if (ServerIntRates || !m_mapIntRates.Lookup(key, local))
            m_mapIntRates.SetAt(key, rate);
    }
}

// An empty `underlying` means every option.
void CBaseCache::RecalcOptionValues(const CStringA& underlying, bool force)
{
    m_tLastQuoteReply = _time64(nullptr);
    m_strLastQuoteDate = CString(qel::cache::TodayText());
    qel::cache::EachValue(m_mapQuoteInfo, [&](CQuoteInfo& option) {
        if (option.Instrument != 'O')
            return;
        const CStringA& its = qel::quote::Underlying(option);
        if (!underlying.IsEmpty() && its != underlying)
            return;
        CQuoteInfo* base = nullptr;
        m_mapQuoteInfo.Lookup(CString(its), base);
        // An option whose underlying price has not moved since its last valuation is skipped
        // unless forced. Without a record for the underlying it is still calculated, with
        // UnderlyingPriceUsed left as it was.
        if (!force && base != nullptr && std::fabs(base->LastPrice - option.UnderlyingPriceUsed) < 1e-10)
            return;
        if (base != nullptr)
            option.UnderlyingPriceUsed = base->LastPrice;
        option.CalcOptionValues();
    });
    if (BroadcastCacheRecalcB)
        BroadcastCacheRecalcB();
}

// A null socket marks every quote. The records stay in the map with their last figures.
void CBaseCache::ClearQuoteSocketData(const void* socket)
{
    qel::cache::EachValue(m_mapQuoteInfo, [socket](CQuoteInfo& quote) {
        if (socket == nullptr || quote.Source == socket)
            quote.QuoteUsable = false;
    });
}
