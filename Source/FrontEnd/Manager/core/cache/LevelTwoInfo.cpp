#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <cmath>

L2Price ToL2Price(double price)
{
    if (price < 0)
        return -1;
    // Beyond what any book quotes; keeps the conversion defined.
    constexpr double Largest = 9.0e14;
    return static_cast<L2Price>(std::floor((std::min(price, Largest) + 0.0000000001) * 10000.0));
}

CL2BookMsg::CL2BookMsg(const CBookUpdateMsg& update)
    : ParticipantId(update.Origin), Side(update.Side), Price(ToL2Price(update.Price)), Size(update.Size)
{
}

CL2QuoteMsg::CL2QuoteMsg(const CQuoteMsg& quote)
    : BidPrice(ToL2Price(quote.BidPrice)), BidSize(quote.BidSize), AskPrice(ToL2Price(quote.AskPrice)),
      AskSize(quote.AskSize)
{
}

CLevelTwoInfo::~CLevelTwoInfo()
{
    while (!Bids.IsEmpty())
        delete Bids.RemoveHead();
    while (!Asks.IsEmpty())
        delete Asks.RemoveHead();
}

namespace {
CString LevelKey(const CString& participant, L2Price price, bool perPriceLevel)
{
    if (!perPriceLevel)
        return participant;
    CString key;
    key.Format(L"%s-%I64d", participant.GetString(), static_cast<long long>(price));
    return key;
}

// Compared from the end: the keys of one book differ there most often (the
// participants' numbers, the prices behind them).
bool SameKey(const CString& level, std::wstring_view key)
{
    if (static_cast<std::size_t>(level.GetLength()) != key.size())
        return false;
    const wchar_t* chars = level.GetString();
    for (std::size_t i = key.size(); i-- > 0;)
        if (chars[i] != key[i])
            return false;
    return true;
}

POSITION FindKey(const CLevelTwoInfo::Levels& side, std::wstring_view key)
{
    for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (SameKey(side.GetNext(pos)->Key, key))
            return at;
    }
    return nullptr;
}
} // namespace

void CLevelTwoInfo::Insert(Levels& side, bool bid, CLevelTwoItem* level)
{
    // Best first: bids from the highest price, asks from the lowest; a new
    // level goes behind those of its price.
    for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        const L2Price other = side.GetNext(pos)->Price;
        if (bid ? level->Price > other : level->Price < other) {
            side.InsertBefore(at, level);
            return;
        }
    }
    side.AddTail(level);
}

void CLevelTwoInfo::Update(Levels& side, bool bid, const CString& participant, L2Price price, int size,
                           bool perPriceLevel)
{
    const CString key = LevelKey(participant, price, perPriceLevel);
    if (const POSITION at = FindKey(side, key.Std())) {
        delete side.GetAt(at);
        side.RemoveAt(at);
    }
    if (price < 0 && size < 0)
        return;
    auto* level = new CLevelTwoItem;
    level->Key = key;
    level->ParticipantId = participant;
    level->Price = price < 0 ? 0 : price;
    level->Size = size < 0 ? 0 : size;
    Insert(side, bid, level);
}

void CLevelTwoInfo::UpdateBidItem(const CString& participant, L2Price price, int size, bool perPriceLevel)
{
    Update(Bids, true, participant, price, size, perPriceLevel);
}

void CLevelTwoInfo::UpdateAskItem(const CString& participant, L2Price price, int size, bool perPriceLevel)
{
    Update(Asks, false, participant, price, size, perPriceLevel);
}

void CLevelTwoInfo::UpdateBidItem(const CBookItem& item, const CString& participant, bool perPriceLevel)
{
    Update(Bids, true, participant, ToL2Price(item.Price), item.Size, perPriceLevel);
}

void CLevelTwoInfo::UpdateAskItem(const CBookItem& item, const CString& participant, bool perPriceLevel)
{
    Update(Asks, false, participant, ToL2Price(item.Price), item.Size, perPriceLevel);
}

void CLevelTwoInfo::ApplyParticipant(Levels& side, bool bid, std::wstring_view participant, L2Price price, int size)
{
    const POSITION at = FindKey(side, participant);
    if (at == nullptr) {
        Update(side, bid, CString(participant), price, size, false);
        return;
    }
    CLevelTwoItem* level = side.GetAt(at);
    if (size >= 0)
        level->Size = size;
    if (price >= 0 && price != level->Price) {
        // A new price moves the level to its place.
        side.RemoveAt(at);
        level->Price = price;
        Insert(side, bid, level);
    }
}

void CLevelTwoInfo::ApplyBidParticipantUpdate(const CL2BookMsg& update)
{
    ApplyParticipant(Bids, true, update.ParticipantId.Std(), update.Price, update.Size);
}

void CLevelTwoInfo::ApplyAskParticipantUpdate(const CL2BookMsg& update)
{
    ApplyParticipant(Asks, false, update.ParticipantId.Std(), update.Price, update.Size);
}

void CLevelTwoInfo::ApplyParticipantUpdate(bool bid, std::wstring_view participant, L2Price price, int size)
{
    ApplyParticipant(bid ? Bids : Asks, bid, participant, price, size);
}

void CLevelTwoInfo::ApplyQuote(const CL2QuoteMsg& quote, bool bid, bool ask)
{
    if (bid)
        ApplyParticipant(Bids, true, quote.ParticipantId.Std(), quote.BidPrice, quote.BidSize);
    if (ask)
        ApplyParticipant(Asks, false, quote.ParticipantId.Std(), quote.AskPrice, quote.AskSize);
}

const CLevelTwoItem* CLevelTwoInfo::FindLevel(bool bid, const CString& key) const
{
    const Levels& side = bid ? Bids : Asks;
    const POSITION at = FindKey(side, key.Std());
    return at != nullptr ? side.GetAt(at) : nullptr;
}
