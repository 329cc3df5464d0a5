// A symbol's level 2 book: bid and ask levels, best price first, and the set
// of sources received. The level 2 window grows the updates.
//
// Prices are 64-bit integers of ten-thousandths, the integer part of
// (price + 1e-10) x 10000: 32 bits would overflow above 214,748, inside
// ladders such as the Japanese one.
#pragma once

#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

#include <cstdint>
#include <string_view>

class CBookItem;
class CBookUpdateMsg;
class CQuoteMsg;

using L2Price = std::int64_t;

// The level 2 form of a price; negative prices stay negative (absent).
L2Price ToL2Price(double price);

struct CLevelTwoItem {
    CString Key; // the participant id, or "id-price" for a book kept per price level
    CString ParticipantId;
    L2Price Price = 0;
    int Size = 0;
    bool Taken = false;
};

// One level change from an incremental book update.
class CL2BookMsg {
public:
    CL2BookMsg() = default;
    explicit CL2BookMsg(const CBookUpdateMsg& update);

    CString ParticipantId;
    char Side = 0; // 'S' the sell side
    L2Price Price = -1;
    int Size = -1;

    // The window's fill: `Price` in `Decimals` decimals (taken from the
    // message's price type with `takeDecimals`, else kept), `LevelPrice` 0
    // for the caller to set, `BookName` from the object "symbol@book-n".
    void SetFromBookUpdate(const CBookUpdateMsg& update, bool takeDecimals);

    static constexpr int BookNameChars = 52; // 51 characters and the terminator
    L2Price LevelPrice = 0;
    int BookKind = 0;
    int LineIndex = 0;
    int Decimals = 4;
    wchar_t Action = 0;
    CString Time;
    CString Detail;
    wchar_t BookName[BookNameChars] = {};
};

// A participant's two sides, from a level 1 quote.
class CL2QuoteMsg {
public:
    CL2QuoteMsg() = default;
    explicit CL2QuoteMsg(const CQuoteMsg& quote);

    // The window's fill: sizes, depth, condition, time, key and the price
    // presence bits; both prices 0 for the caller to set.
    void SetFromQuote(const CQuoteMsg& quote);
    int DepthLevel = 0;
    int ConditionCode = 0; // 13 and 53: no quote on either side
    CString Time;
    CString QuoteKey;
    BYTE PriceFlags = 0; // low six bits: last, bid, ask and three more prices

    CString ParticipantId;
    L2Price BidPrice = -1;
    int BidSize = -1;
    L2Price AskPrice = -1;
    int AskSize = -1;
};

class CLevelTwoInfo {
public:
    using Levels = CList<CLevelTwoItem*, CLevelTwoItem*>;

    CLevelTwoInfo() = default;
    CLevelTwoInfo(const CLevelTwoInfo&) = delete;
    CLevelTwoInfo& operator=(const CLevelTwoInfo&) = delete;
    virtual ~CLevelTwoInfo();

    double BestBid() const { return Bids.IsEmpty() ? 0 : static_cast<double>(Bids.GetHead()->Price) / 10000.0; }
    double BestAsk() const { return Asks.IsEmpty() ? 0 : static_cast<double>(Asks.GetHead()->Price) / 10000.0; }

    // Replaces the level of the participant (with `perPriceLevel`, of the
    // participant at that price): the old one goes, a new one comes in at
    // its place by price unless price and size are both negative.
    void UpdateBidItem(const CString& participant, L2Price price, int size, bool perPriceLevel);
    void UpdateAskItem(const CString& participant, L2Price price, int size, bool perPriceLevel);
    // A book entry of a reply; its participant id is the one the caller
    // decided (the reply's source for an entry without one).
    void UpdateBidItem(const CBookItem& item, const CString& participant, bool perPriceLevel);
    void UpdateAskItem(const CBookItem& item, const CString& participant, bool perPriceLevel);
    // An incremental update of one participant: the values that are not
    // negative are applied; an unknown participant is added.
    void ApplyBidParticipantUpdate(const CL2BookMsg& update);
    void ApplyAskParticipantUpdate(const CL2BookMsg& update);
    // The same for a participant id given as its characters.
    void ApplyParticipantUpdate(bool bid, std::wstring_view participant, L2Price price, int size);
    // Both sides of a participant's quote, like two participant updates.
    void ApplyQuote(const CL2QuoteMsg& quote, bool bid, bool ask);

    const CLevelTwoItem* FindLevel(bool bid, const CString& key) const;

    Levels Bids;
    Levels Asks;
    CMapStringToString Sources;

private:
    void Update(Levels& side, bool bid, const CString& participant, L2Price price, int size, bool perPriceLevel);
    void ApplyParticipant(Levels& side, bool bid, std::wstring_view participant, L2Price price, int size);
    static void Insert(Levels& side, bool bid, CLevelTwoItem* level);
};
