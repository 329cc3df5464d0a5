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
    L2Price BidLevelKey(const CBidAskRow& row) const;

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
    const CHotKeyRow* KeywordHotKeyRow = nullptr;
    const CHotKeyRow* ActiveHotKeyRow = nullptr;

    bool Aggregate = false;
    bool LondonTop = false;
    COLORREF LevelBackColors[CLevelTwoTheme::Levels] = {};
    COLORREF LevelTextColors[CLevelTwoTheme::Levels] = {};

    // Appends `count` grid lines to a side (the view adds the grid's rows
    // with them); without it the book adds bare lines.
    std::function<void(bool bid, INT_PTR count)> GrowLines;

private:
    // Stops before the entry `limit` (no limit when negative).
    void MergeLevels(const RowList& book, RowList& levels, bool bid, bool brazilian, INT_PTR limit);
    void Colour(bool bid, bool brazilian, bool fullBrazil);
    static void DeleteRows(RowList& rows);
};
