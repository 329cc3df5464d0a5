// The level 2 window's book of one symbol: both sides in display order, the
// maps that find their rows, the spare rows, the sides merged by price, the
// grid lines bound to them, and the level colours of a refresh. Toolkit-free;
// the view owns one and draws from it. Only the book deletes rows; a grid
// line (CL2Row) never owns its row.
#pragma once

#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

#include <functional>

class CBookItem;
class CBookRplyMsg;
class CL2QuoteMsg;
class CHotKeyRow;

// The six level colours and the text colour of each built-in theme, and the
// level colours a theme gives.
struct CLevelTwoTheme {
    static constexpr int Levels = 6;
    static constexpr int SetSize = 7; // six levels, then the text colour

    static const COLORREF Custom[SetSize];
    static const COLORREF Classic[SetSize];
    static const COLORREF Soft[SetSize];
    static const COLORREF Dark[SetSize];
    static const COLORREF Ocean[SetSize];
    static const COLORREF Storm[SetSize];
    static const COLORREF Fog[SetSize];
    static const COLORREF Copper[SetSize];
    static const COLORREF Gold[SetSize];
    static const COLORREF Lava[SetSize];
    static const COLORREF NeonBack[Levels];
    static const COLORREF NeonText[Levels];
};

// What a theme number and the stored sets give: the level colours and the
// ECN highlight pair. `sets` holds the nine stored sets in the order
// Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava.
struct CLevelColours {
    COLORREF LevelBackColors[CLevelTwoTheme::Levels] = {};
    COLORREF LevelTextColors[CLevelTwoTheme::Levels] = {};
    COLORREF EcnHiliteBack = 0;
    COLORREF EcnHiliteText = RGB(255, 255, 255);
};
CLevelColours ThemeColours(int theme, const COLORREF (&custom)[CLevelTwoTheme::Levels], COLORREF customText,
                           const COLORREF (&sets)[9][CLevelTwoTheme::SetSize], bool flip);

// A book or quote price at the window's precision P, in ten-thousandths:
// trunc(scale x (price + 1e-10)) x unscale, an ask rounded up (0.9999 added
// before the truncation), `scale` 10^P and `unscale` 10^(4-P). Above four
// places (`unscale` 0) there is nothing to round to: false, and the caller
// keeps its unrounded price.
bool RoundLevelPrice(double price, bool ask, int scale, int unscale, L2Price& rounded);
// A quote's price in ten-thousandths, trunc(10000 x (price + 1e-10)).
L2Price QuoteLevelPrice(double price);

class CLevelTwoBook {
public:
    using RowList = CList<CBidAskRow*, CBidAskRow*>;
    using LineList = CList<CL2Row*, CL2Row*>;
    using RowMap = CMap<CString, LPCTSTR, CBidAskRow*, CBidAskRow*>;

    static constexpr UINT MapHashSize = 1201;

    CLevelTwoBook();
    CLevelTwoBook(const CLevelTwoBook&) = delete;
    CLevelTwoBook& operator=(const CLevelTwoBook&) = delete;
    virtual ~CLevelTwoBook();

    // Clears the keyword and hot key rows, deletes every book row (of both
    // sides, the spare rows and the levels), empties both maps, and with
    // `deleteGridRows` deletes the grid lines as well.
    void ClearBook(bool deleteGridRows);
    // Every grid line shows no row.
    void DetachGridRows();
    // A new grid line at the end of a side.
    CL2Row* AddBidLine();
    CL2Row* AddAskLine();

    // A row from the spares (reset), else a new one; the caller puts it on a
    // side.
    CBidAskRow* TakeSpareRow();
    // Takes the first entry whose value is `row` out of `map`.
    static bool RemoveRowKey(const CBidAskRow* row, RowMap& map);

    // Where a zero-priced "LSE" bid ranks on the London market: above every
    // real price, below the start of a colouring pass.
    static constexpr L2Price LondonTopBidPrice = L2EmptyAskPrice - 1;

    // The price a bid row's level is ranked by: its price, but a zero-priced
    // "LSE" row tops the bids while the symbol's quote marks the London
    // market (`LondonTop`).
    L2Price BidLevelKey(const CBidAskRow& row) const
    {
        if (LondonTop && row.Price == 0 && row.Participant == L"LSE")
            return LondonTopBidPrice;
        return row.Price;
    }

    // Merge a side into one row per price; `brazilian` names the merged rows
    // "BVMF".
    void AggregateBidLevels(bool brazilian);
    void AggregateAskLevels(bool brazilian);
    // Bind the side's rows to its grid lines and give them their level
    // colours; with `Aggregate` the side is merged first, as far as the
    // lines and one more entry reach (what the lines and the column sizing
    // read). With `fullBrazil` the side's lines first grow to the whole
    // source list through GrowLines (the whole side merged).
    void ColourBidLevels(bool brazilian, bool fullBrazil);
    void ColourAskLevels(bool brazilian, bool fullBrazil);

    RowList BidBook;
    RowList AskBook;
    RowList SpareRows;
    RowList BidLevels;
    RowList AskLevels;
    LineList BidRows;
    LineList AskRows;
    RowMap BidMap;
    RowMap AskMap;

    CBidAskRow* KeywordBookRow = nullptr;
    // The row under the last right press; cleared when it leaves its side
    // or the book is emptied.
    CBidAskRow* MenuRow = nullptr;
    // Hot key rows by id (0 none): the table they live in is rebuilt by
    // the settings, so no pointer into it is kept.
    int KeywordHotKeyRow = 0;
    int ActiveHotKeyRow = 0;

    bool Aggregate = false;
    bool LondonTop = false;
    COLORREF LevelBackColors[CLevelTwoTheme::Levels] = {};
    COLORREF LevelTextColors[CLevelTwoTheme::Levels] = {};

    // Appends `count` grid lines to a side (the view adds the grid's rows
    // with them); without it the book adds bare lines.
    std::function<void(bool bid, INT_PTR count)> GrowLines;

    // --- The update engine (LevelTwoEngine.cpp)
    //
    // Rows are keyed per source: a price-level entry by "participant-price",
    // a participant entry or quote by the participant (or the quote's key),
    // an order-book entry by nothing (its line finds it). Rows leave a side
    // only through RemoveBidRow/RemoveAskRow, which put them on SpareRows;
    // new rows come from there first, so a warm book allocates nothing.

    // A row shows when it is indicative or an own order, or has a price and
    // a size (with `filterOddLot` a size of 100 or more, except in an order
    // book).
    static bool Admits(const CBidAskRow& row, bool filterOddLot);
    // An order-book row that admission would not show: kept on its line,
    // never drawn.
    static bool IsHiddenRow(const CBidAskRow& row) { return row.BookKind == 4 && !Admits(row, false); }
    // Admission, then a copy of `row` on the side under `key` (none when
    // null or empty). The row is null when it was not admitted.
    CBidAskRow* InsertBidRow(const CBidAskRow& row, LPCTSTR key);
    CBidAskRow* InsertAskRow(const CBidAskRow& row, LPCTSTR key);
    // A row that stands on its line: one with a line that is not of a
    // price-level or participant book (those are found by key and kept in
    // price order, whatever entry number their source gives them).
    static bool StandsOnLine(const CBidAskRow& row)
    {
        return row.LineIndex >= 0 && row.BookKind != 0 && row.BookKind != 1;
    }
    // A row in no list goes to its place: its line when it stands on one
    // (the side grows default rows up to it), else by price, then time (or
    // size with SecondSort), behind rows that tie.
    void PlaceBidRow(CBidAskRow* row);
    void PlaceAskRow(CBidAskRow* row);
    // A row of the side moves to the place its price, time and size call for.
    void RepositionBidRow(CBidAskRow* row);
    void RepositionAskRow(CBidAskRow* row);
    // Takes a row off the side onto SpareRows (the caller drops its key);
    // the keyword rows are cleared first when it is the keyword's row.
    void RemoveBidRow(CBidAskRow* row);
    void RemoveAskRow(CBidAskRow* row);
    L2Price BidSortKey(const CBidAskRow& row) const { return BidLevelKey(row); }

    // The participant, with the names that stand for the Nasdaq book mapped
    // to "NSDQ" and "BYX" to "BYXX", is the real destination of a
    // proprietary destination (IsRealDestination).
    bool IsRoutableParticipant(const CString& participant) const;
    // The participant is one of the chosen makers (ChosenMakerTest).
    bool IsChosenMaker(const CString& participant) const;
    void RefreshRoutableFlags();
    void RefreshChosenMakerFlags();

    // Book updates of a price-level (kind 0), participant (kind 1) and
    // order (kind 4) book; `entitled24` that the message's entitlement byte
    // is 24. `LevelPrice` of the record is set by the caller.
    void ApplyLevelUpdateBid(const CL2BookMsg& msg, bool entitled24);
    void ApplyLevelUpdateAsk(const CL2BookMsg& msg, bool entitled24);
    void ApplyParticipantUpdateBid(const CL2BookMsg& msg, bool entitled24);
    void ApplyParticipantUpdateAsk(const CL2BookMsg& msg, bool entitled24);
    void ApplyOrderBookUpdateBid(const CL2BookMsg& msg);
    void ApplyOrderBookUpdateAsk(const CL2BookMsg& msg);

    // --- Book replies and participant quotes
    //
    // A whole book reply: each entry (an empty participant takes the
    // reply's book; "ATB" and "NOB" read "EAB" and "EXB" outside an order
    // book) on its side, then the pegged rows take the inside quote.
    void ApplyBookReply(const CBookRplyMsg& reply);
    // One entry of an order-book reply: inserted on its line, no key.
    void ApplyOrderBookReplyBid(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply);
    void ApplyOrderBookReplyAsk(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply);
    // One entry of a reply of another kind: the maker filter, then it
    // replaces the row under its key.
    void ApplyBookReplyBid(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                           bool entitled24);
    void ApplyBookReplyAsk(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                           bool entitled24);
    // A snapshot of a book's top: its first bid and first ask entry, keyed
    // by participant and level price. The caller has removed the book's
    // rows first.
    void ApplyBookSnapUpdate(const CBookRplyMsg& snapshot);
    void ApplyBookSnapBid(const CBookItem& entry, const CString& participant, const CBookRplyMsg& snapshot);
    void ApplyBookSnapAsk(const CBookItem& entry, const CString& participant, const CBookRplyMsg& snapshot);
    // A participant's quote, its prices set by the caller, under its key.
    void ApplyQuoteBid(const CL2QuoteMsg& quote, const CString& participant);
    void ApplyQuoteAsk(const CL2QuoteMsg& quote, const CString& participant);
    // One level 2 item of a quote reply, as a quote record (prices set, the
    // side's time in `Time`): replaces the row under `key`.
    void ApplyQuoteReplyBid(const CL2QuoteMsg& item, const CString& participant, const CString& key);
    void ApplyQuoteReplyAsk(const CL2QuoteMsg& item, const CString& participant, const CString& key);
    // Pegged rows take the cached quote's bid or ask (InsidePrice); rows
    // placed by price move to their place.
    void RepricePeggedRows();
    // Every row whose book is `book` leaves (with its key).
    void RemoveBookRows(const CString& book);

    // --- Indicative opening rows
    //
    // The row "IND" of a side at the indicative price (the caller's level
    // price), size 0: inserted, or moved to its new price and time. It stays
    // at size 0.
    void ApplyIndicativeRow(bool bid, L2Price price, const CString& time);
    // The first indicative row of each side leaves.
    void RemoveIndicativeRows();

    // --- Duplicates and crossed quotes
    //
    // The exchange books shown (the view's book flags).
    struct BookFlags {
        bool Arca = false, Bats = false, Attn = false, Noci = false, Amex = false, Nyse = false, TotalView = false;
    };
    // Book rows at or better than their exchange's quote row repeat it:
    // hidden for the next refresh (all of them without a quote row, except
    // the NYSE book's).
    void HideBookDuplicates(const BookFlags& books);
    // The top of a side as the crossing repair sees it: own orders left
    // out, "NYB" rows too unless `countNyb`; the earliest time at the best
    // price.
    CBidAskRow* BestBidRow(bool countNyb);
    CBidAskRow* BestAskRow(bool countNyb);
    // While the top rows lock or cross and stand 2 seconds or more apart,
    // the older leaves (a row without a key stays, and the book with it).
    // True when a row left.
    bool FixCrossedBook(bool countNyb);

    // The key of a price-level row, "participant-price", in a buffer the
    // book reuses (valid until the next call).
    LPCTSTR LevelKey(const CString& participant, L2Price price);

    // The engine's settings, the view's.
    int SecondSort = 0;
    bool FilterOddLot = false;
    bool RoundPrices = false; // RoundBidAskPrice: level prices at the window's precision
    // The window's hooks: the destination list's real destinations, the
    // chosen makers, the broker name of a participant, the cached quote's
    // bid (or ask) while its reference price is positive, the keyword rows
    // cleared, and the empty book with its standard lines again.
    std::function<bool(const CString& name)> IsRealDestination;
    std::function<bool(const CString& name)> ChosenMakerTest;
    std::function<CString(const CString& participant)> BrokerNameOf;
    std::function<bool(bool bid, double& price)> ReferencePrice;
    // The cached quote's bid (or ask) whatever its reference price; false
    // without a quote record.
    std::function<bool(bool bid, double& price)> InsidePrice;
    // The window's maker filter: true when the participant may show.
    std::function<bool(const CString& participant)> MakerFilter;
    // ShowLevel2: participant quotes of a quote reply are shown.
    bool ShowLevel2 = true;
    // The window's precision as PriceScale 10^P and PriceUnscale 10^(4-P).
    int PriceScale = 10000, PriceUnscale = 1;
    std::function<void()> KeywordsCleared;
    std::function<void()> ResetLines;

private:
    // Level prices rounded to the window's precision are in ten-thousandths
    // whatever the decimals of their source's price type.
    static constexpr int RoundedDecimals = 4;
    bool RoundsLevels() const { return RoundPrices && PriceScale > 0 && PriceUnscale > 0; }

    struct Side {
        RowList& book;
        RowMap& map;
        bool bid;
    };
    Side SideOf(bool bid) { return bid ? Side{BidBook, BidMap, true} : Side{AskBook, AskMap, false}; }
    // `a` goes before `b` on its side.
    bool Precedes(const Side& side, const CBidAskRow& a, const CBidAskRow& b) const;
    // The same with `a`'s sort key given.
    bool Precedes(const Side& side, const CBidAskRow& a, L2Price ka, const CBidAskRow& b) const;
    CBidAskRow* Insert(Side side, const CBidAskRow& row, LPCTSTR key);
    void Place(Side side, CBidAskRow* row);
    void Reposition(Side side, CBidAskRow* row);
    void Remove(Side side, CBidAskRow* row);
    void Drop(Side side, LPCTSTR key, CBidAskRow* row);
    void FillTemplate(const CL2BookMsg& msg, bool showPrefix);
    void LevelUpdate(Side side, const CL2BookMsg& msg, bool entitled24);
    void ParticipantUpdate(Side side, const CL2BookMsg& msg, bool entitled24);
    void OrderBookUpdate(Side side, const CL2BookMsg& msg);
    L2Price OrderBookPrice(bool bid, const CL2BookMsg& msg) const;
    // The level price of an entry's price (rounded with RoundPrices).
    L2Price EntryLevelPrice(double price, bool ask, int decimals) const;
    void FillEntryTemplate(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                           bool showPrefix);
    void OrderBookReply(Side side, const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply);
    void BookReplyEntry(Side side, const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                        bool entitled24, bool snapshot);
    void Quote(Side side, const CL2QuoteMsg& quote, const CString& participant);
    bool FillQuoteTemplate(const Side& side, const CL2QuoteMsg& quote, const CString& participant);
    void QuoteReply(Side side, const CL2QuoteMsg& item, const CString& participant, const CString& key);
    void HideDuplicates(Side side, const wchar_t* quoteName, const wchar_t* bookName, bool hideAllWithoutQuote);
    CBidAskRow* BestRow(Side side, bool countNyb);

    CBidAskRow m_template;
    CString m_key;

    // Stops before the entry `limit` (no limit when negative).
    void MergeLevels(const RowList& book, RowList& levels, bool bid, bool brazilian, INT_PTR limit);
    void Colour(bool bid, bool brazilian, bool fullBrazil);
    static void DeleteRows(RowList& rows);
};
