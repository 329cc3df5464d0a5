// A symbol's level 2 book: bid and ask levels, best price first, and the set
// of sources received.
//
// Prices are 64-bit integers of ten-thousandths, the integer part of
// (price + 1e-10) x 10000: 32 bits would overflow above 214,748, inside
// ladders such as the Japanese one.
//
// Each side is a list in book order (bids descending, asks ascending; within
// a price the larger size first; a level that ties on price and size goes
// behind those already there) and a map from the level's key to the level,
// so an update finds its level without walking the side. Removed levels go
// to a pool and new ones come from it, so a busy book stops allocating.
//
// Keys: the participant, or for a book kept per price level the participant,
// "-" and the price in ten-thousandths. An ask built from a quote that gives
// no price reads 99999.0000 (NoAskPrice), which a real ask at 99999 reads
// the same as.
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
    bool Fresh = false;       // cleared by every update in place; set by readers
    bool Taken = false;       // the readers' second mark; clear on a new level
    POSITION Where = nullptr; // the level's node in its side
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

// A participant's two sides, from a level 1 or level 2 quote; a negative
// price or size is not given.
class CL2QuoteMsg {
public:
    CL2QuoteMsg() = default;
    explicit CL2QuoteMsg(const CQuoteMsg& quote);

    // The window's fill: sizes, depth, condition, time, key and the price
    // presence bits; both prices 0 for the caller to set.
    void SetFromQuote(const CQuoteMsg& quote);
    int DepthLevel = 0;
    int ConditionCode = 0; // 13 and 53: no quote on either side (closes both sides)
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

private:
    Levels m_bids;
    Levels m_asks;

public:
    // The two sides, best first; they change only through the updates below,
    // which keep the key maps with them.
    const Levels& Bids = m_bids;
    const Levels& Asks = m_asks;
    static constexpr UINT MapHashSize = 1201;
    static constexpr L2Price NoAskPrice = 999990000; // 99999.0000

    CLevelTwoInfo();
    CLevelTwoInfo(const CLevelTwoInfo&) = delete;
    CLevelTwoInfo& operator=(const CLevelTwoInfo&) = delete;
    virtual ~CLevelTwoInfo();

    // Frees every level of both sides and of the pool.
    void RemoveAll();

    // The first level's price; 0 for an empty side.
    double GetBestBid() const;
    double GetBestAsk() const;

    // Replaces the level of the participant (with `perPriceLevel`, of the
    // participant at that price) by one with what is given; neither price
    // nor size given deletes the level.
    void UpdateBidItem(const CString& participant, L2Price price, int size, bool perPriceLevel);
    void UpdateAskItem(const CString& participant, L2Price price, int size, bool perPriceLevel);
    // A book entry of a reply; its participant id is the one the caller
    // decided (the reply's source for an entry without one).
    void UpdateBidItem(const CBookItem& item, const CString& participant, bool perPriceLevel);
    void UpdateAskItem(const CBookItem& item, const CString& participant, bool perPriceLevel);

    // An incremental update of one participant's level: what is given is
    // applied in place and the level moves to its place; an unknown
    // participant is added; an update that gives nothing changes nothing.
    void UpdateFromBookEntry(bool bid, std::wstring_view participant, L2Price price, int size);
    void UpdateBidFromBookEntry(const CL2BookMsg& update);
    void UpdateAskFromBookEntry(const CL2BookMsg& update);

    // An order-by-order entry, keyed by participant and price: 'A', 'C' and
    // 'U' set the size (adding the level when new), 'D' removes it; other
    // actions do nothing.
    void ApplyOrderAction(bool bid, char action, std::wstring_view participant, L2Price price, int size);
    void ApplyBidOrderAction(char action, std::wstring_view participant, L2Price price, int size);
    void ApplyAskOrderAction(char action, std::wstring_view participant, L2Price price, int size);

    // One side of a participant's quote under `key` (the quote's participant
    // when empty), updated in place or added. Condition 13 or 53 makes the
    // bid 0 and the ask 99999.0000, size 0, whatever else the quote carries.
    void UpdateBidFromParticipantQuote(const CL2QuoteMsg& quote, std::wstring_view key = {});
    void UpdateAskFromParticipantQuote(const CL2QuoteMsg& quote, std::wstring_view key = {});

    // One side of an exchange's quote under the exchange's key: the old
    // level goes and a new one takes what the quote gives (condition 13 or
    // 53 as above).
    void UpdateBidFromQuote(const CL2QuoteMsg& quote, std::wstring_view key);
    void UpdateAskFromQuote(const CL2QuoteMsg& quote, std::wstring_view key);

    const CLevelTwoItem* FindLevel(bool bid, const CString& key) const;
    // Spare levels, for the allocation checks.
    INT_PTR GetPoolCount() const { return m_pool.GetCount(); }

    CMapStringToString Sources;

private:
    using KeyMap = CMap<CString, LPCTSTR, CLevelTwoItem*, CLevelTwoItem*>;
    struct Side {
        Levels& list;
        KeyMap& map;
        bool bid;
    };
    Side SideOf(bool bid) { return bid ? Side{m_bids, m_bidMap, true} : Side{m_asks, m_askMap, false}; }

    // Replaces the level under the key by a new one (kept in place when it
    // exists); the template price of a new level is `emptyPrice`.
    void Replace(Side side, LPCTSTR key, std::wstring_view name, L2Price price, int size, L2Price emptyPrice);
    void UpdateFromParticipantQuote(Side side, const CL2QuoteMsg& quote, std::wstring_view key);
    void UpdateFromQuote(Side side, const CL2QuoteMsg& quote, std::wstring_view key);
    void Add(Side side, LPCTSTR key, std::wstring_view name, L2Price price, int size);
    void Remove(Side side, CLevelTwoItem* level);
    static void Insert(Side side, CLevelTwoItem* level);
    static void Reposition(Side side, CLevelTwoItem* level);
    static CLevelTwoItem* Lookup(const KeyMap& map, LPCTSTR key);

    KeyMap m_bidMap;
    KeyMap m_askMap;
    Levels m_pool;
};
