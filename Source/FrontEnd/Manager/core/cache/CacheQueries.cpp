// Small read-only queries of the cache: position quantities summed over a
// back-office account or a group, the option greeks of an underlying's
// positions, a quote record by its key, and the stored option-chain quote
// items with which a quote request is answered at once.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

namespace {

// The sum of one figure over the underlying items of the symbol and account
// (every account when it is empty).
template <class Figure>
double SumUnderlyingItems(const CBaseCache::CStringMap<CItemInfo>& items, const CString& symbol,
                          const CString& account, Figure figure)
{
    double sum = 0;
    for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        items.GetNextAssoc(pos, key, item);
        if (item != nullptr && item->Underlying == symbol && (account.IsEmpty() || item->Acct == account))
            sum += item->*figure;
    }
    return sum;
}

} // namespace

int CBaseCache::SumBoAcctPositionQty(const CStringA& symbol, const CStringA& boAcct, char instrument) const
{
    int sum = 0;
    for (POSITION pos = m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString id;
        CAcctItem* account = nullptr;
        m_mapAccounts.GetNextAssoc(pos, id, account);
        if (account != nullptr && account->BoAcct == boAcct)
            sum += GetPositionQty(symbol, id, instrument, instrument == 'F');
    }
    return sum;
}

int CBaseCache::GetGroupPositionQty(const CStringA& symbol, const CString& groupId, char instrument) const
{
    CItemInfo* group = nullptr;
    if (!m_mapGroupItemInfo.Lookup(groupId, group) || group == nullptr)
        return 0;
    int sum = 0;
    for (POSITION pos = group->Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = group->Positions.GetNext(pos);
        if (position != nullptr && position->Sym == symbol && position->Instrument == instrument)
            sum += position->Position;
    }
    return sum;
}

double CBaseCache::SumPositionDelta(const CString& symbol, const CString& account) const
{
    return SumUnderlyingItems(m_mapUnderlyingItemInfo, symbol, account, &CItemInfo::PosDelta);
}

double CBaseCache::SumPositionGamma(const CString& symbol, const CString& account) const
{
    return SumUnderlyingItems(m_mapUnderlyingItemInfo, symbol, account, &CItemInfo::PosGamma);
}

double CBaseCache::SumPositionTheta(const CString& symbol, const CString& account) const
{
    return SumUnderlyingItems(m_mapUnderlyingItemInfo, symbol, account, &CItemInfo::PosTheta);
}

CQuoteInfo* CBaseCache::FindQuoteInfo(const CString& symbol) const
{
    CQuoteInfo* quote = nullptr;
    return m_mapQuoteInfo.Lookup(symbol, quote) ? quote : nullptr;
}

bool CBaseCache::AnswerFromChainQuoteItems(CQuoteRplyMsg& reply, CQuoteRqstMsg& request) const
{
    CStringA underlying = request.GetSymCount() > 0 ? request.Syms.front() : CStringA();
    const int at = underlying.Find('@');
    if (at >= 0)
        underlying = underlying.Left(at);
    CPtrList<CQuoteItem>* stored = nullptr;
    if (!m_mapQuoteItemLists.Lookup(CString(underlying), stored) || stored == nullptr)
        return false;
    request.RemoveAllSyms();
    reply.Underlying = underlying;
    // The reply points to the cached items; its owner releases them unfreed.
    for (POSITION pos = stored->GetHeadPosition(); pos != nullptr;)
        reply.AddQuoteItem(stored->GetNext(pos));
    return true;
}
