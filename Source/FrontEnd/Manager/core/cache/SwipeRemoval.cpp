// Smart Swipe parent orders leaving the cache (by side group, all at once),
// finished children shrinking their parent, and the release of a symbol's
// books once no parent order needs them.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/SwipeSupport.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <set>
#include <utility>
#include <vector>

namespace {
constexpr int ChildNotDone = 0x200000; // OrderFlags of a child update that is not its last
} // namespace

void CBaseCache::ReleaseUnusedBooks(const CString& symbol, char instrument)
{
    CString id;
    CSwipeOrder* swipe = nullptr;
    if (!symbol.IsEmpty()) {
        for (POSITION pos = m_mapSwipeOrders.GetStartPosition(); pos != nullptr;) {
            m_mapSwipeOrders.GetNextAssoc(pos, id, swipe);
            if (CString(swipe->Sym) == symbol)
                return;
        }
        ReleaseSymbolBooks(symbol, instrument);
        return;
    }
    std::set<std::pair<CString, char>> used;
    for (POSITION pos = m_mapSwipeOrders.GetStartPosition(); pos != nullptr;) {
        m_mapSwipeOrders.GetNextAssoc(pos, id, swipe);
        used.emplace(CString(swipe->Sym), swipe->Instrument);
    }
    for (const auto& [sym, kind] : used)
        ReleaseSymbolBooks(sym, kind);
}

void CBaseCache::ReleaseSymbolBooks(const CString& symbol, char instrument)
{
    const CString key = MakeSymbolKey(symbol, instrument);
    CLevelTwoInfo* book = nullptr;
    if (!m_mapLevelTwo.Lookup(key, book) || book == nullptr)
        return;
    const CString nsdq = qel::swipe::Text(*this, qel::swipe::NsdqText);
    CString source, unused;
    for (POSITION pos = book->Sources.GetStartPosition(); pos != nullptr;) {
        book->Sources.GetNextAssoc(pos, source, unused);
        if (source == L"2") {
            if ((instrument != 'E' && instrument != 'O') || !Swipe.RequestQuotes)
                continue;
            CQuoteRqstMsg request;
            request.Level = 2;
            request.Registering = false;
            request.SnapQuote = false;
            request.Instrument = instrument;
            if (instrument == 'E') {
                request.AddSym(CStringA(symbol), "2");
                if (TotalView())
                    request.SpecialInst = CQuoteRqstMsg::SpecialInstR;
            } else {
                request.AddSym(CStringA(symbol), "^");
                request.Registration = 0;
            }
            Swipe.RequestQuotes(request);
            continue;
        }
        if (!Swipe.RegisterBook)
            continue;
        CBookRqstMsg release;
        release.Object = CStringA(source == nsdq ? qel::swipe::Text(*this, qel::swipe::TotalViewText)
                                                 : BookObjectForCode(source));
        release.Origin = CStringA(source);
        release.Sym = CStringA(symbol);
        release.SnapQuote = false;
        release.Registering = 0;
        release.DisplayType = 0;
        Swipe.RegisterBook(release);
    }
    m_mapLevelTwo.RemoveKey(key);
    delete book;
}

void CBaseCache::RemoveSwipeOrdersBySide(const CString& symbol, char sideGroup, const CString& account,
                                         char instrument)
{
    std::vector<CString> matching;
    CString id;
    CSwipeOrder* swipe = nullptr;
    for (POSITION pos = m_mapSwipeOrders.GetStartPosition(); pos != nullptr;) {
        m_mapSwipeOrders.GetNextAssoc(pos, id, swipe);
        // The symbol always compares, an empty one too: a group cancel over
        // every symbol leaves the working swipes alone. The instrument keeps
        // another kind's swipe (and the books under its own key) in place.
        if (CString(swipe->Sym) == symbol && (account.IsEmpty() || CString(swipe->Acct) == account)
            && (instrument == 0 || swipe->Instrument == instrument) && IsSideInGroup(swipe->Side, sideGroup))
            matching.push_back(id);
    }
    for (const CString& each : matching) {
        m_mapSwipeOrders.Lookup(each, swipe);
        m_mapSwipeOrders.RemoveKey(each);
        qel::swipe::ForgetSwipeId(m_mapSwipeIdsBySymbol, MakeSymbolKey(CString(swipe->Sym), swipe->Instrument), each);
        delete swipe;
    }
    // An empty symbol would release the books of every swipe still working;
    // a swipe without a symbol has none to release.
    if (!symbol.IsEmpty())
        ReleaseUnusedBooks(symbol, instrument);
}

void CBaseCache::RemoveAccountSwipeOrders(const CString& account)
{
    // Symbol by symbol, as a group cancel of every side of each removes them.
    std::set<std::pair<CString, char>> worked;
    CString id;
    CSwipeOrder* swipe = nullptr;
    for (POSITION pos = m_mapSwipeOrders.GetStartPosition(); pos != nullptr;) {
        m_mapSwipeOrders.GetNextAssoc(pos, id, swipe);
        if (CString(swipe->Acct) == account)
            worked.emplace(CString(swipe->Sym), swipe->Instrument);
    }
    for (const auto& [sym, instrument] : worked)
        RemoveSwipeOrdersBySide(sym, ';', account, instrument);
}

void CBaseCache::DropAllSwipeOrders()
{
    ReleaseUnusedBooks(CString(), 0);
    ClearSwipeOrders();
    ClearSwipeIdLists();
}

void CBaseCache::ApplySwipeChildDone(const COrderUpdateMsg& child)
{
    if (child.LvsQty > 0 || (child.OrderFlags & ChildNotDone) != 0)
        return;
    const CString swipeId(child.BatchId);
    CSwipeOrder* swipe = nullptr;
    if (!m_mapSwipeOrders.Lookup(swipeId, swipe) || swipe == nullptr)
        return;
    swipe->OldLvsQty = swipe->Qty;
    swipe->Qty -= child.CumExecQty;
    ContinueSwipe(swipeId, false, false);
}
