// Smart Swipe: a parent order sent to "SWIPE" that the program works
// itself against the symbol's level 2 book, one immediate-or-cancel child
// at a time, each to the preferred venue of the swipe list quoting the best
// level within the thru price.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/SwipeSupport.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <map>
#include <vector>

namespace {
constexpr int SwipeFlag = 0x100000;       // OrderFlags of a swipe and its children
constexpr int NoExecutionLimit = 10;      // children in a row without a fill end the swipe
constexpr L2Price NoAskLevel = 999990000; // 99999, the ask of "no ask"

bool IsBuy(char side) { return side == 'B' || side == 'C' || side == 'M'; }

template <class Map, class Value> Value* Find(const Map& map, const CString& key)
{
    Value* value = nullptr;
    return map.Lookup(key, value) ? value : nullptr;
}

// The option list has its own key; RequestSwipeBooks uses the plain name because it serves
// equities only.
CString RouteKey(const CSwipeOrder& swipe)
{
    CString key(swipe.ExecBroker);
    if (swipe.Instrument == 'O')
        key += L"_^";
    return key;
}

bool HasSource(const CLevelTwoInfo* book, const CString& source)
{
    CString unused;
    return book != nullptr && book->Sources.Lookup(source, unused);
}
} // namespace

// The loaded text wins over the built-in one. ContinueSwipe passes CompletedText and DeltaText to
// Format, so a loaded version must keep two %d and one %s in turn.
CString qel::swipe::Text(const CBaseCache& cache, UINT id)
{
    CString loaded = cache.LoadText ? cache.LoadText(id) : CString();
    if (!loaded.IsEmpty())
        return loaded;
    switch (id) {
    case NsdqText: return L"NSDQ";
    case TotalViewText: return L"-TOTALVIEW-";
    case CompletedText: return L"Smart Swipe has been completed (%d of %d shares executed) for the following order:";
    case NoExecutionNote: return L" (Note: process stopped due to no executions from last ten orders.)";
    case DeltaText: return L"Delta: %s";
    case NoneText: return L"None";
    case CancelAllQuestion: return L"Are you sure you want to cancel all of the smart swipe orders?";
    case CancelAllTitle: return L"Cancel All Smart Swipe Orders Confirmation";
    default: return {};
    }
}

// Sets up the parent, asks for the quotes and books it needs, then tries a first step. Several
// order fields get a new meaning while the swipe lives: OldQty is the starting size, LmtPrice the
// allowed distance from the best price, StpPrice the thru price worked out from it, and
// OldOrigLvsQty the count of steps without a fill. The swipe belongs to m_mapSwipeOrders until
// ContinueSwipe ends it.
void CBaseCache::StartSmartSwipe(const COrderMsg& order)
{
    auto* swipe = new CSwipeOrder;
    if (FillOrder)
        FillOrder(*swipe, order);
    // These assignments must follow FillOrder, which may have written the same fields from the
    // trader's order.
    swipe->Instrument = order.Instrument;
    swipe->DbsNo = order.SourceThreadId;
    swipe->TempId = order.TempId;
    swipe->BatchId = order.TempId;
    swipe->OldQty = swipe->Qty;
    swipe->PriceType = 5;
    swipe->Tif = 'I';
    swipe->StpPrice = 0;
    // Marks the thru price as not yet worked out; the first step that gets that far clears it.
    swipe->PossDupe = true;
    swipe->OrderFlags |= SwipeFlag;

    const CString swipeId(swipe->BatchId);
    // A trader's id used twice replaces the older swipe.
    if (CSwipeOrder* older = Find<CStringMap<CSwipeOrder>, CSwipeOrder>(m_mapSwipeOrders, swipeId))
        delete older;
    // Must come right after the delete, since until then the map still points to the freed swipe.
    m_mapSwipeOrders.SetAt(swipeId, swipe);
    const char instrument = swipe->Instrument;
    const CString sym(swipe->Sym);
    const CString key = MakeSymbolKey(sym, instrument);
    CStringList* ids = Find<CStringMap<CStringList>, CStringList>(m_mapSwipeIdsBySymbol, key);
    if (ids == nullptr) {
        ids = new CStringList;
        m_mapSwipeIdsBySymbol.SetAt(key, ids);
    }
    // A reused id may already be on the symbol's list and must not be stepped twice.
    if (ids->Find(swipeId) == nullptr)
        ids->AddTail(swipeId);

    // Level 1.
    if (instrument == 'E' || instrument == 'O') {
        const wchar_t* source = instrument == 'O' ? L"@O" : L"@*";
        // With a quote already cached only the registration is needed; otherwise a snapshot is
        // requested along with it.
        if (Find<CStringMap<CQuoteInfo>, CQuoteInfo>(m_mapQuoteInfo, key) != nullptr) {
            if (RegisterMainQuote)
                RegisterMainQuote(sym + source);
        } else if (Swipe.RequestQuotes) {
            CQuoteRqstMsg request;
            request.Instrument = instrument;
            request.Level = 1;
            request.Registering = true;
            request.SnapQuote = true;
            request.RqstFields = -1;
            request.FundamentalData = 1;
            request.AddSym(swipe->Sym, instrument == 'O' ? "O" : "*");
            Swipe.RequestQuotes(request);
        }
    }

    // Level 2.
    const CLevelTwoInfo* levelTwo = Find<CStringMap<CLevelTwoInfo>, CLevelTwoInfo>(m_mapLevelTwo, key);
    // AwaitedBooks is filled whether or not a source has already arrived, because ContinueSwipe
    // compares its count with all the sources in the book.
    swipe->AwaitedBooks.SetAt(L"2", L"");
    CQuoteRqstMsg levelTwoRequest;
    levelTwoRequest.Level = 2;
    levelTwoRequest.SnapQuote = true;
    levelTwoRequest.Instrument = instrument;
    if (instrument == 'E') {
        if (!HasSource(levelTwo, L"2") && Swipe.RequestQuotes) {
            levelTwoRequest.Registering = true;
            levelTwoRequest.AddSym(CStringA(key), "2");
            if (TotalView())
                levelTwoRequest.SpecialInst = CQuoteRqstMsg::SpecialInstR;
            Swipe.RequestQuotes(levelTwoRequest);
        }
        const CString nsdq = qel::swipe::Text(*this, qel::swipe::NsdqText);
        swipe->AwaitedBooks.SetAt(nsdq, L"");
        if (TotalView() && !HasSource(levelTwo, nsdq) && Swipe.RegisterBook) {
            CBookRqstMsg book;
            book.Object = CStringA(qel::swipe::Text(*this, qel::swipe::TotalViewText));
            book.Origin = CStringA(nsdq);
            book.Sym = CStringA(key);
            book.SnapQuote = true;
            book.Registering = 1;
            Swipe.RegisterBook(book);
        }
    } else if (instrument == 'O') {
        if (!HasSource(levelTwo, L"2") && Swipe.RequestQuotes) {
            levelTwoRequest.Registration = 1;
            levelTwoRequest.AddSym(swipe->Sym, "^");
            Swipe.RequestQuotes(levelTwoRequest);
        }
    }

    RequestSwipeBooks(*swipe, levelTwo);
    // Sends the first child at once when the data is already cached. Otherwise the swipe waits for
    // ContinueSwipesForSymbol or CheckSwipeTimeouts.
    ContinueSwipe(swipeId, true, true);
}

void CBaseCache::RequestSwipeBooks(CSwipeOrder& swipe, const CLevelTwoInfo* levelTwo)
{
    const CStringList* list = Swipe.List ? Swipe.List(CString(swipe.ExecBroker)) : nullptr;
    if (swipe.Instrument != 'E' || list == nullptr)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        const CString& venue = list->GetNext(pos);
        const CString code = VenueToBookCode(venue);
        // A venue whose code equals its own name has no separate book to ask for.
        if (code == venue)
            continue;
        swipe.AwaitedBooks.SetAt(code, L"");
        if (HasSource(levelTwo, code) || !Swipe.RegisterBook)
            continue;
        CBookRqstMsg book;
        book.Object = CStringA(BookObjectForCode(code));
        book.Origin = CStringA(code);
        book.Sym = swipe.Sym;
        book.SnapQuote = true;
        book.Registering = 1;
        Swipe.RegisterBook(book);
    }
    // CheckSwipeTimeouts measures its wait for missing books from here.
    swipe.BooksRequestedAt = Swipe.Now ? Swipe.Now() : _time64(nullptr);
}

// Takes one step: sends a child to the best venue or ends the swipe. True means either of these
// happened, so the swipe may be deleted by then and callers must go by id, not by pointer. False
// means it is unknown, still has a child out (with `checkPending`), or lacks a quote, book or
// swipe list.
bool CBaseCache::ContinueSwipe(const CString& swipeId, bool checkPending, bool requireAllBooks)
{
    CSwipeOrder* swipe = Find<CStringMap<CSwipeOrder>, CSwipeOrder>(m_mapSwipeOrders, swipeId);
    if (swipe == nullptr || (checkPending && swipe->ChildSent))
        return false;
    const CString key = MakeSymbolKey(CString(swipe->Sym), swipe->Instrument);
    const CQuoteInfo* quote = Find<CStringMap<CQuoteInfo>, CQuoteInfo>(m_mapQuoteInfo, key);
    CLevelTwoInfo* book = Find<CStringMap<CLevelTwoInfo>, CLevelTwoInfo>(m_mapLevelTwo, key);
    if (quote == nullptr || book == nullptr)
        return false;
    // Only the counts are compared, not the source names.
    if (requireAllBooks && swipe->AwaitedBooks.GetCount() != book->Sources.GetCount())
        return false;
    const CStringList* list = Swipe.List ? Swipe.List(RouteKey(*swipe)) : nullptr;
    if (list == nullptr)
        return false;

    const bool buy = IsBuy(swipe->Side);
    CString chosen;
    CLevelTwoItem* chosenLevel = nullptr;
    L2Price matched = -1;
    if (swipe->Qty >= 1) {
        // The thru price is fixed once, so later quote moves do not shift the limit. Buying with
        // an ask of 20.10 and a distance of 0.05 gives 20.15; a negative distance means no limit,
        // 999999 for a buy and 0 for a sell. The book's best price stands in when level 1 has
        // none.
        if (swipe->PossDupe) {
            swipe->PossDupe = false;
            const double delta = swipe->LmtPrice;
            if (buy)
                swipe->StpPrice = delta < 0 ? 999999 : (quote->AskPrice > 0 ? quote->AskPrice : book->GetBestAsk()) + delta;
            else
                swipe->StpPrice = delta < 0 ? 0 : (quote->BidPrice > 0 ? quote->BidPrice : book->GetBestBid()) - delta;
        }
        const L2Price thru = ToL2Price(swipe->StpPrice);
        std::map<CString, CLevelTwoItem*> candidates;
        const CLevelTwoInfo::Levels& side = buy ? book->Asks : book->Bids;
        // Relies on the levels being sorted best first, since the walk stops at the first one
        // beyond the thru price. The first level from a listed venue sets `matched`; further
        // levels join only at that same price. Better levels from venues not on the list are
        // passed over.
        for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
            CLevelTwoItem* level = side.GetNext(pos);
            if (level->Taken)
                continue;
            // Only an ask of exactly 99999 is "no ask": with 64-bit prices a
            // real level may lie above it.
            const bool beyond = buy ? (level->Price > thru || level->Price == NoAskLevel)
                                    : (level->Price < thru || level->Price < 1);
            if (beyond || (matched >= 0 && level->Price != matched))
                break;
            const CString venue = BookCodeToVenue(level->ParticipantId);
            if (list->Find(venue) != nullptr) {
                matched = level->Price;
                candidates[venue] = level;
            }
        }
        // All candidates quote the same price, so the swipe list's order decides: the first listed
        // venue among them wins.
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr && chosenLevel == nullptr;) {
            const CString& venue = list->GetNext(pos);
            const auto it = candidates.find(venue);
            if (it != candidates.end()) {
                chosen = venue;
                chosenLevel = it->second;
            }
        }
        // Counts steps that find Qty still equal to OldLvsQty; a changed quantity starts again at
        // 0. A count of 9 still allows a child, 10 ends the swipe.
        swipe->OldOrigLvsQty = swipe->OldLvsQty == swipe->Qty ? swipe->OldOrigLvsQty + 1 : 0;
    }

    if (chosenLevel != nullptr && swipe->OldOrigLvsQty < NoExecutionLimit) {
        // Set before the child is sent, so a call coming back with `checkPending` during the send
        // cannot start a second one. Taken likewise keeps later steps off this level while it is
        // set.
        swipe->ChildSent = true;
        chosenLevel->Taken = true;
        COrderMsg child;
        if (FillOrder)
            FillOrder(child, *swipe);
        child.Instrument = swipe->Instrument;
        child.TempId = swipe->TempId;
        child.Dest = CStringA(chosen);
        child.ExecBroker.Empty();
        // Book prices are in ten-thousandths: 201500 becomes 20.15. The child is limited to the
        // level's price, not the thru price.
        child.LmtPrice = static_cast<double>(matched) / 10000.0;
        // The child was filled from the swipe, so the fields that the swipe uses for its own
        // bookkeeping are cleared.
        child.StpPrice = 0;
        child.PossDupe = false;
        child.OldQty = 0;
        child.OldLvsQty = 0;
        child.OldOrigLvsQty = 0;
        child.Tracking = "SmartSwipe";
        if (Swipe.SendChild)
            Swipe.SendChild(child);
        return true;
    }

    // The swipe ends.
    m_mapSwipeOrders.RemoveKey(swipeId);
    qel::swipe::ForgetSwipeId(m_mapSwipeIdsBySymbol, key, swipeId);
    if (Swipe.Ended) {
        using namespace qel::swipe;
        CString text;
        // Qty is what remains: a start of 1000 with 300 left reports 700 of 1000.
        text.Format(Text(*this, CompletedText), swipe->OldQty - swipe->Qty, swipe->OldQty);
        if (swipe->OldOrigLvsQty > NoExecutionLimit - 1)
            text += Text(*this, NoExecutionNote);
        // The starting size is put back for the detail line, which must wait until the executed
        // count above has been taken.
        swipe->Qty = swipe->OldQty;
        CString delta;
        if (swipe->LmtPrice >= 0)
            delta.Format(Text(*this, DeltaText), Swipe.PriceText ? Swipe.PriceText(*swipe).GetString() : L"");
        else
            delta = Text(*this, NoneText);
        CString detail;
        // %hs marks the narrow strings in this wide format.
        detail.Format(L"%s %d %hs %s %hs %hs", Swipe.SideText ? Swipe.SideText(swipe->Side).GetString() : L"",
                      swipe->Qty, swipe->Sym.GetString(), delta.GetString(), swipe->Dest.GetString(),
                      swipe->Acct.GetString());
        Swipe.Ended(swipe->DbsNo, text, detail);
    }
    // Copied because the symbol is still needed after the swipe is deleted.
    const CString sym(swipe->Sym);
    const char instrument = swipe->Instrument;
    delete swipe;
    ReleaseUnusedBooks(sym, instrument);
    return true;
}

void CBaseCache::ContinueSwipesForSymbol(const CString& symbolKey)
{
    CStringList* ids = Find<CStringMap<CStringList>, CStringList>(m_mapSwipeIdsBySymbol, symbolKey);
    if (ids == nullptr)
        return;
    // A step may end a swipe, which takes its id off the list (and the list
    // when emptied): the walk runs over a copy.
    std::vector<CString> walk;
    for (POSITION pos = ids->GetHeadPosition(); pos != nullptr;)
        walk.push_back(ids->GetNext(pos));
    for (const CString& id : walk) {
        // True also covers a child just sent, so the id leaves the symbol's list in that case too,
        // while the swipe stays in m_mapSwipeOrders. If the step has already removed the id, this
        // does nothing.
        if (ContinueSwipe(id, true, true))
            qel::swipe::ForgetSwipeId(m_mapSwipeIdsBySymbol, symbolKey, id);
    }
}

void qel::swipe::ForgetSwipeId(CBaseCache::CStringMap<CStringList>& lists, const CString& symbolKey, const CString& id)
{
    CStringList* ids = Find<CBaseCache::CStringMap<CStringList>, CStringList>(lists, symbolKey);
    if (ids == nullptr)
        return;
    if (POSITION at = ids->Find(id))
        ids->RemoveAt(at);
    // An emptied list is removed and freed, so a pointer to it held across this call may dangle.
    if (ids->IsEmpty()) {
        lists.RemoveKey(symbolKey);
        delete ids;
    }
}

void CBaseCache::CheckSwipeTimeouts()
{
    if (m_mapSwipeOrders.IsEmpty())
        return;
    const std::int64_t now = Swipe.Now ? Swipe.Now() : _time64(nullptr);
    std::vector<CString> due;
    CString id;
    CSwipeOrder* swipe = nullptr;
    for (POSITION pos = m_mapSwipeOrders.GetStartPosition(); pos != nullptr;) {
        m_mapSwipeOrders.GetNextAssoc(pos, id, swipe);
        // With times in whole seconds, a swipe is due from 2 seconds on. It then goes ahead with
        // whatever books have arrived, though it still needs a quote and a book record.
        if (now - swipe->BooksRequestedAt > 1)
            due.push_back(id);
    }
    // A step may end a swipe: the walk runs over the ids taken first.
    for (const CString& each : due)
        ContinueSwipe(each, true, false);
}

// Turns a level 2 quote reply into the symbol's book, creating it if needed. The first item's
// symbol decides the book for the whole reply; a reply without items changes nothing.
void CBaseCache::StoreQuoteReplyBook(const CQuoteRplyMsg& reply)
{
    const CQuoteItem* first = reply.GetFirstQuoteItem();
    if (first == nullptr)
        return;
    const char instrument = reply.Instrument != 0 ? reply.Instrument : 'E';
    const CString key = MakeSymbolKey(CString(first->Sym), instrument);
    CLevelTwoInfo* book = Find<CStringMap<CLevelTwoInfo>, CLevelTwoInfo>(m_mapLevelTwo, key);
    if (book == nullptr) {
        book = new CLevelTwoInfo;
        m_mapLevelTwo.SetAt(key, book);
    }
    // Marks the source as arrived even if no item below can be used, so swipes do not keep waiting
    // for it.
    book->Sources.SetAt(L"2", L"");
    auto name = [this](char code, char kind) {
        if (code == 0)
            return CString();
        return ExchangeName ? ExchangeName(code, kind) : CString(wchar_t(code), 1);
    };
    // An item without a symbol ends the list.
    for (const CQuoteItem* item = first; item != nullptr && !item->Sym.IsEmpty(); item = reply.GetNextQuoteItem()) {
        CL2QuoteMsg level;
        level.BidPrice = ToL2Price(item->BidPrice);
        level.BidSize = item->BidSize;
        level.AskPrice = ToL2Price(item->AskPrice);
        level.AskSize = item->AskSize;
        // An option item's bid and ask can come from different exchanges, so each side is stored
        // under its own participant. A side without a name is dropped.
        if (instrument == 'O') {
            level.ParticipantId = NormalizeParticipant(name(item->BidMarket, 'O'));
            if (!level.ParticipantId.IsEmpty())
                book->UpdateBidFromParticipantQuote(level);
            level.ParticipantId = NormalizeParticipant(name(item->AskMarket, 'O'));
            if (!level.ParticipantId.IsEmpty())
                book->UpdateAskFromParticipantQuote(level);
            continue;
        }
        // A market maker's quote names it in the first text; an exchange's
        // quote is its source.
        level.ParticipantId = !item->Text1.IsEmpty() ? CString(item->Text1) : name(item->QuoteSource, 'E');
        level.ParticipantId = NormalizeParticipant(level.ParticipantId);
        // ContinueSwipe finds venues by participant, so a quote without one is left out.
        if (!level.ParticipantId.IsEmpty()) {
            book->UpdateBidFromParticipantQuote(level);
            book->UpdateAskFromParticipantQuote(level);
        }
    }
}
