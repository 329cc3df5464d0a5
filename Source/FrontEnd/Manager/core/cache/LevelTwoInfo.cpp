/*
 * Keeps the bid and ask sides of a book as two lists sorted best first, each with a hash map from
 * a text key to the same levels. Prices are whole ten-thousandths, and a negative price or size in
 * an update means that field was not given. Every update builds a key, looks the level up, then
 * adds, changes or removes it, and a level whose price or size changed is repositioned so that its
 * list stays sorted. Removed levels go to a pool that later additions draw from. The update
 * methods differ in whether the price is part of the key and in what a missing field does.
 */
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <cmath>
#include <string>

L2Price ToL2Price(double price)
{
    // Written as a negated test so that NaN, which fails every comparison, also gives -1.
    if (!(price >= 0))
        return -1;
    // Beyond what any book quotes; keeps the conversion defined.
    constexpr double Largest = 9.0e14;
    // The small addend is 0.000001 after scaling, so a product that lands at 10009.9999999999
    // through rounding floors to 10010 and not 10009. The cap scales to 9e18, below the signed
    // 64-bit limit of about 9.22e18.
    return static_cast<L2Price>(std::floor((std::min(price, Largest) + 0.0000000001) * 10000.0));
}

CL2BookMsg::CL2BookMsg(const CBookUpdateMsg& update)
    : ParticipantId(update.Origin), Side(update.Side), Price(ToL2Price(update.Price)), Size(update.Size)
{
}

CL2QuoteMsg::CL2QuoteMsg(const CQuoteMsg& quote)
    : ConditionCode(quote.TradeCondition), BidPrice(ToL2Price(quote.BidPrice)), BidSize(quote.BidSize),
      AskPrice(ToL2Price(quote.AskPrice)), AskSize(quote.AskSize)
{
}

namespace {
// A level's key as a terminated text, on the stack for the usual short
// participant ids, so looking a level up allocates nothing.
class CLevelKey {
public:
    // With perPriceLevel the key is the name, a dash and the price: "ABC" at 123400 gives
    // "ABC-123400", and at -1 gives "ABC--1". Otherwise the price is ignored.
    CLevelKey(std::wstring_view name, L2Price price, bool perPriceLevel)
    {
        wchar_t digits[24];
        std::size_t count = 0;
        if (perPriceLevel) {
            const bool negative = price < 0;
            // Adding 1 before negating and again after the cast avoids overflow on the lowest
            // value, whose negation does not fit the signed type.
            auto rest = static_cast<unsigned long long>(negative ? -(price + 1) : price) + (negative ? 1u : 0u);
            do {
                // Digits come out lowest first, with any sign last, and are copied backwards
                // below.
                digits[count++] = static_cast<wchar_t>(L'0' + rest % 10);
                rest /= 10;
            } while (rest != 0);
            if (negative)
                digits[count++] = L'-';
        }
        // An upper bound: a name cut at a NUL uses less.
        const std::size_t length = name.size() + (perPriceLevel ? 1 + count : 0);
        wchar_t* out = m_local;
        if (length + 1 > std::size(m_local)) {
            m_heap.resize(length + 1);
            out = m_heap.data();
        }
        m_text = out;
        // A NUL inside an id would cut the key: it ends the id here.
        for (wchar_t c : name) {
            if (c == 0)
                break;
            *out++ = c;
        }
        if (perPriceLevel) {
            *out++ = L'-';
            while (count > 0)
                *out++ = digits[--count];
        }
        *out = 0;
    }
    // m_text may point into this object's own m_local, so a copied pointer would refer to the
    // wrong object.
    CLevelKey(const CLevelKey&) = delete;
    CLevelKey& operator=(const CLevelKey&) = delete;

    // Valid only while this object lives; whatever must outlast it needs a copy.
    LPCTSTR Text() const { return m_text; }

private:
    wchar_t m_local[64];
    std::wstring m_heap;
    const wchar_t* m_text = nullptr;
};

bool IsClosingCondition(int condition)
{
    return condition == 13 || condition == 53;
}

// Where `level` goes before `other` in its side.
bool GoesBefore(bool bid, const CLevelTwoItem& level, const CLevelTwoItem& other)
{
    // Bids run from the highest price down, asks from the lowest up. At one price the larger size
    // comes first.
    if (level.Price != other.Price)
        return bid ? level.Price > other.Price : level.Price < other.Price;
    // Equal price and size gives false, so a newcomer lands behind its equals.
    return level.Size > other.Size;
}
} // namespace

CLevelTwoInfo::CLevelTwoInfo()
{
    m_bidMap.InitHashTable(MapHashSize);
    m_askMap.InitHashTable(MapHashSize);
}

CLevelTwoInfo::~CLevelTwoInfo()
{
    RemoveAll();
}

void CLevelTwoInfo::RemoveAll()
{
    // The lists and the pool own the levels, and the maps only point to them, so this is the one
    // place where levels are deleted. Pointers obtained from FindLevel end here.
    for (Levels* list : {&m_bids, &m_asks, &m_pool})
        while (!list->IsEmpty())
            delete list->RemoveHead();
    m_bidMap.RemoveAll();
    m_askMap.RemoveAll();
}

double CLevelTwoInfo::GetBestBid() const
{
    // The list is sorted, so the head is the best price. 0 stands for an empty side, but also for
    // a head level stored with price 0.
    return Bids.IsEmpty() ? 0 : static_cast<double>(Bids.GetHead()->Price) / 1e4;
}

double CLevelTwoInfo::GetBestAsk() const
{
    return Asks.IsEmpty() ? 0 : static_cast<double>(Asks.GetHead()->Price) / 1e4;
}

CLevelTwoItem* CLevelTwoInfo::Lookup(const KeyMap& map, LPCTSTR key)
{
    CLevelTwoItem* level = nullptr;
    return map.Lookup(key, level) ? level : nullptr;
}

void CLevelTwoInfo::Insert(Side side, CLevelTwoItem* level)
{
    for (POSITION pos = side.list.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the position of the level being compared is kept for
        // InsertBefore.
        const POSITION at = pos;
        if (GoesBefore(side.bid, *level, *side.list.GetNext(pos))) {
            level->Where = side.list.InsertBefore(at, level);
            return;
        }
    }
    level->Where = side.list.AddTail(level);
}

void CLevelTwoInfo::Reposition(Side side, CLevelTwoItem* level)
{
    // The side without the level is in order, so the level's place is
    // behind every level it does not go before: where it is already when
    // it does not go before the one ahead of it and does before the next.
    POSITION prev = level->Where;
    // GetPrev and GetNext are called only to move the position; the level they return is this one.
    side.list.GetPrev(prev);
    POSITION next = level->Where;
    side.list.GetNext(next);
    const bool afterPrev = prev == nullptr || !GoesBefore(side.bid, *level, *side.list.GetAt(prev));
    // A tie with the next level counts as out of place, because Insert would put this level behind
    // it.
    const bool beforeNext = next == nullptr || GoesBefore(side.bid, *level, *side.list.GetAt(next));
    if (afterPrev && beforeNext)
        return;
    // Where is stale after this until Insert sets it again.
    side.list.RemoveAt(level->Where);
    Insert(side, level);
}

// The key must not be in the map yet; callers look it up first. A second level under one key would
// stay in the list with no map entry.
void CLevelTwoInfo::Add(Side side, LPCTSTR key, std::wstring_view name, L2Price price, int size)
{
    // A pooled level still holds its former values, so every field is set below.
    CLevelTwoItem* level = m_pool.IsEmpty() ? new CLevelTwoItem : m_pool.RemoveTail();
    level->Key = key;
    level->ParticipantId.Std().assign(name.empty() ? std::wstring_view(key) : name);
    level->Price = price;
    level->Size = size;
    level->Fresh = false;
    level->Taken = false;
    // Uses the level's own copy of the key, since the caller's text usually lives in a CLevelKey
    // that ends with the call.
    side.map.SetAt(level->Key.GetString(), level);
    Insert(side, level);
}

void CLevelTwoInfo::Remove(Side side, CLevelTwoItem* level)
{
    side.list.RemoveAt(level->Where);
    level->Where = nullptr;
    // The entry is found through the level's Key, so Key must stay unchanged while the level is in
    // the map.
    side.map.RemoveKey(level->Key.GetString());
    m_pool.AddTail(level);
}

// Overwrites the whole level: with both fields missing it is removed, and with one missing that
// field is reset, not kept. A bid given as price -1, size 300 with emptyPrice 0 is stored as price
// 0, size 300.
void CLevelTwoInfo::Replace(Side side, LPCTSTR key, std::wstring_view name, L2Price price, int size, L2Price emptyPrice)
{
    CLevelTwoItem* level = Lookup(side.map, key);
    if (price < 0 && size < 0) {
        if (level != nullptr)
            Remove(side, level);
        return;
    }
    price = price < 0 ? emptyPrice : price;
    size = std::max(size, 0);
    if (level == nullptr) {
        Add(side, key, name, price, size);
        return;
    }
    // The same as removing the level and adding a new one, without giving
    // back and taking again its node and its key.
    level->ParticipantId.Std().assign(name.empty() ? std::wstring_view(key) : name);
    level->Price = price;
    level->Size = size;
    level->Fresh = false;
    level->Taken = false;
    Reposition(side, level);
}

void CLevelTwoInfo::UpdateBidItem(const CString& participant, L2Price price, int size, bool perPriceLevel)
{
    // With perPriceLevel one participant can hold several levels, one per price. Without it there
    // is a single level, which moves when its price changes.
    const CLevelKey key(participant.Std(), price, perPriceLevel);
    Replace(SideOf(true), key.Text(), participant.Std(), price, size, 0);
}

void CLevelTwoInfo::UpdateAskItem(const CString& participant, L2Price price, int size, bool perPriceLevel)
{
    const CLevelKey key(participant.Std(), price, perPriceLevel);
    Replace(SideOf(false), key.Text(), participant.Std(), price, size, 0);
}

void CLevelTwoInfo::UpdateBidItem(const CBookItem& item, const CString& participant, bool perPriceLevel)
{
    UpdateBidItem(participant, ToL2Price(item.Price), item.Size, perPriceLevel);
}

void CLevelTwoInfo::UpdateAskItem(const CBookItem& item, const CString& participant, bool perPriceLevel)
{
    UpdateAskItem(participant, ToL2Price(item.Price), item.Size, perPriceLevel);
}

void CLevelTwoInfo::UpdateFromBookEntry(bool bid, std::wstring_view participant, L2Price price, int size)
{
    // Unlike in Replace, an update with neither field leaves the level alone.
    if (price < 0 && size < 0)
        return;
    const Side side = SideOf(bid);
    // The price is not part of the key here, so each participant has one level per side.
    const CLevelKey key(participant, price, false);
    CLevelTwoItem* level = Lookup(side.map, key.Text());
    if (level == nullptr) {
        Add(side, key.Text(), key.Text(), std::max<L2Price>(price, 0), std::max(size, 0));
        return;
    }
    // A missing field keeps its old value: a level at 101000 with size 5, updated with price -1
    // and size 8, becomes 101000 with size 8. Taken is left as it was.
    if (size >= 0)
        level->Size = size;
    if (price >= 0)
        level->Price = price;
    level->Fresh = false;
    Reposition(side, level);
}

void CLevelTwoInfo::UpdateBidFromBookEntry(const CL2BookMsg& update)
{
    UpdateFromBookEntry(true, update.ParticipantId.Std(), update.Price, update.Size);
}

void CLevelTwoInfo::UpdateAskFromBookEntry(const CL2BookMsg& update)
{
    UpdateFromBookEntry(false, update.ParticipantId.Std(), update.Price, update.Size);
}

void CLevelTwoInfo::ApplyOrderAction(bool bid, char action, std::wstring_view participant, L2Price price, int size)
{
    const Side side = SideOf(bid);
    // The price is part of the key, so an action reaches only the level at exactly that price, and
    // a change of price shows up as another level.
    const CLevelKey key(participant, price, true);
    CLevelTwoItem* level = Lookup(side.map, key.Text());
    switch (action) {
    // These three act alike: create the level if absent, otherwise set its size. A size of 0 keeps
    // the level; only 'D' takes it out.
    case 'A':
    case 'C':
    case 'U':
        if (level == nullptr) {
            if (price >= 0 || size >= 0)
                Add(side, key.Text(), participant, std::max<L2Price>(price, 0), std::max(size, 0));
        } else if (size >= 0) {
            level->Size = size;
            level->Fresh = false;
            Reposition(side, level);
        }
        break;
    case 'D':
        if (level != nullptr)
            Remove(side, level);
        break;
    default:
        break;
    }
}

void CLevelTwoInfo::ApplyBidOrderAction(char action, std::wstring_view participant, L2Price price, int size)
{
    ApplyOrderAction(true, action, participant, price, size);
}

void CLevelTwoInfo::ApplyAskOrderAction(char action, std::wstring_view participant, L2Price price, int size)
{
    ApplyOrderAction(false, action, participant, price, size);
}

namespace {
// One side of a quote: what it gives, with the closing conditions applied.
struct QuoteSide {
    L2Price price;
    int size;
};

QuoteSide SideOfQuote(const CL2QuoteMsg& quote, bool bid)
{
    // Returns size 0 and not a negative one, so callers see a given value and overwrite the level
    // instead of skipping or removing it.
    if (IsClosingCondition(quote.ConditionCode))
        return {bid ? 0 : CLevelTwoInfo::NoAskPrice, 0};
    return bid ? QuoteSide{quote.BidPrice, quote.BidSize} : QuoteSide{quote.AskPrice, quote.AskSize};
}
} // namespace

void CLevelTwoInfo::UpdateFromParticipantQuote(Side side, const CL2QuoteMsg& quote, std::wstring_view key)
{
    const QuoteSide given = SideOfQuote(quote, side.bid);
    if (given.price < 0 && given.size < 0)
        return;
    // An empty key falls back to the participant id. The 0 is unused, as the price is not part of
    // this key.
    const CLevelKey text(key.empty() ? quote.ParticipantId.Std() : key, 0, false);
    CLevelTwoItem* level = Lookup(side.map, text.Text());
    if (level == nullptr) {
        // A new ask without a price takes NoAskPrice because 0 would sort to the head of the asks.
        Add(side, text.Text(), quote.ParticipantId.Std(), given.price >= 0 ? given.price : (side.bid ? 0 : NoAskPrice),
            std::max(given.size, 0));
        return;
    }
    // Only the given fields change, as in UpdateFromBookEntry.
    if (given.size >= 0)
        level->Size = given.size;
    if (given.price >= 0)
        level->Price = given.price;
    level->Fresh = false;
    Reposition(side, level);
}

void CLevelTwoInfo::UpdateBidFromParticipantQuote(const CL2QuoteMsg& quote, std::wstring_view key)
{
    UpdateFromParticipantQuote(SideOf(true), quote, key);
}

void CLevelTwoInfo::UpdateAskFromParticipantQuote(const CL2QuoteMsg& quote, std::wstring_view key)
{
    UpdateFromParticipantQuote(SideOf(false), quote, key);
}

void CLevelTwoInfo::UpdateFromQuote(Side side, const CL2QuoteMsg& quote, std::wstring_view key)
{
    const QuoteSide given = SideOfQuote(quote, side.bid);
    const CLevelKey text(key, 0, false);
    // Going through Replace, a quote with neither field removes the level, where
    // UpdateFromParticipantQuote would ignore it. The key also serves as the displayed
    // participant.
    Replace(side, text.Text(), key, given.price, given.size, side.bid ? 0 : NoAskPrice);
}

void CLevelTwoInfo::UpdateBidFromQuote(const CL2QuoteMsg& quote, std::wstring_view key)
{
    UpdateFromQuote(SideOf(true), quote, key);
}

void CLevelTwoInfo::UpdateAskFromQuote(const CL2QuoteMsg& quote, std::wstring_view key)
{
    UpdateFromQuote(SideOf(false), quote, key);
}

const CLevelTwoItem* CLevelTwoInfo::FindLevel(bool bid, const CString& key) const
{
    // The key must have the form the level was stored under, so a level kept per price needs its
    // suffix, as in "ABC-123400". The result is null if absent and stays owned by this object;
    // once removed, the level may be reused for another key.
    return Lookup(bid ? m_bidMap : m_askMap, key.GetString());
}
