// The montage of one option contract: its bids and offers by exchange (two
// sorted sides, or one row per exchange in the exchange layout) or by book
// line. Toolkit-free: the view binds grid lines to the rows it lays out.
//
// Prices are integers: quote rows in units of 1/10,000, book rows in units
// of 10^-decimals of their book. 0 is no bid and NoAsk no ask on the ask
// side; `RowPrice` turns a row's integer back into a price and gives 0 for
// the sentinel, so that no caller takes it for a price.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class CQuoteMsg;
class CQuoteItem;
class CBookItem;
class CL2BookMsg;

namespace qel::optionsoe {

constexpr int32_t NoBid = 0;
constexpr int32_t NoAsk = 999990000;
constexpr int LevelCount = 6;

// 'D' 2, 'U' 1, anything else 3.
int TickFromChar(wchar_t tick);
// The montage key of a quote price: int((price + 1e-10) x 10,000), or with
// rounding to `decimals` shown places, bids cut down and asks raised.
int32_t BidKey(double price, bool round, int decimals);
int32_t AskKey(double price, bool round, int decimals);
// 9 gives 0, 11 to 19 give 1 to 9, any other code 4.
int BookDecimals(int priceFormat);
// Clears a quote (either side): trade conditions 13 and 53.
inline bool ClearsQuote(int condition) { return condition == 13 || condition == 53; }

} // namespace qel::optionsoe

// One montage row. In the exchange layout `Price`/`Size` are the bid and
// `AskPrice`/`AskSize` the ask of the row's exchange.
class COptionsOeBidAskRow {
public:
    static constexpr int TextChars = 31;
    static constexpr int AskTextChars = 51;

    void Reset() { *this = COptionsOeBidAskRow(); }

    int32_t Price = 0;
    int32_t AskPrice = 0;
    int32_t Size = 0;
    int32_t AskSize = 0;
    int32_t Volume = 0;
    wchar_t ExchangeCode = 0;
    CString Name;
    CString Time;
    int DisplayKind = -1;
    int Position = -1;
    int Decimals = 4;
    CString BookName;
    CString BrokerName;
    int Tick = 3;
    bool Highlighted = false;
    bool NoParticipantId = false;
    bool Indicative = false;
    bool Selected = false;
    bool Unnamed = false;
    COLORREF BackColour = 0x181818;
    COLORREF TextColour = 0xE6E6E6;
    wchar_t PriceText[TextChars] = {};
    wchar_t SizeText[TextChars] = {};
    wchar_t AskPriceText[AskTextChars] = {};
    wchar_t AskSizeText[AskTextChars] = {};
};

// The work record of one QuoteMsg: sizes, condition, volume, ticks,
// exchanges, time and presence bits; the two prices are the router's.
class COptionsOeQuoteMsg {
public:
    void SetFromQuote(const CQuoteMsg& quote);
    int32_t BidPrice = 0;
    int32_t BidSize = -1;
    int32_t AskPrice = 0;
    int32_t AskSize = -1;
    int32_t Condition = 0;
    int32_t Volume = -1;
    wchar_t BidTick = 0;
    wchar_t AskTick = 0;
    wchar_t BidExchange = 0;
    wchar_t AskExchange = 0;
    CString Time;
    BYTE Flags = 0; // bit 1: bid price present, bit 2: ask price present
};

// The global and window options the rows follow.
struct COptionsOeMontageOptions {
    bool ShowZeroBid = true;
    bool ShowZeroAsk = true;
    bool SortAlphabetical = false;
    bool ExchCode = false;
    bool Aggregate = false;
    bool BrazilUnderlying = false;
    CString IndicativeName = L"IND";
    std::vector<CString> Highlighted;
};

struct CStringKeyHash {
    size_t operator()(const CString& key) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(key.GetString(), key.GetLength()));
    }
};

class COptionsOeMontage {
public:
    using Row = COptionsOeBidAskRow;
    using RowList = std::vector<Row*>;
    enum Side { Bid = 0, Ask = 1 };

    COptionsOeMontage();

    COptionsOeMontageOptions Options;
    // The six level colour pairs (back, text), level 0 first.
    std::array<COLORREF, qel::optionsoe::LevelCount> LevelBack{};
    std::array<COLORREF, qel::optionsoe::LevelCount> LevelText{};

    // Each side's operations by name; the side-generic forms below are
    // their shared bodies.
    void UpdateBidFromQuote(const COptionsOeQuoteMsg& quote, const CString& name) { UpdateFromQuote(Bid, quote, name); }
    void UpdateAskFromQuote(const COptionsOeQuoteMsg& quote, const CString& name) { UpdateFromQuote(Ask, quote, name); }
    void SetBidFromQuoteItem(const CQuoteItem& item, const CString& name, int32_t price)
    {
        SetFromQuoteItem(Bid, item, name, price);
    }
    void SetAskFromQuoteItem(const CQuoteItem& item, const CString& name, int32_t price)
    {
        SetFromQuoteItem(Ask, item, name, price);
    }
    void ApplyBidBookUpdate(const CL2BookMsg& entry, const CString& brokerName) { ApplyBookUpdate(Bid, entry, brokerName); }
    void ApplyAskBookUpdate(const CL2BookMsg& entry, const CString& brokerName) { ApplyBookUpdate(Ask, entry, brokerName); }
    Row* AddBidRow(const Row& values) { return AddRow(Bid, values); }
    Row* AddAskRow(const Row& values) { return AddRow(Ask, values); }
    void InsertBidRow(Row* row) { InsertRow(Bid, row); }
    void InsertAskRow(Row* row) { InsertRow(Ask, row); }
    void RepositionBidRow(Row* row) { RepositionRow(Bid, row); }
    void RepositionAskRow(Row* row) { RepositionRow(Ask, row); }
    void RemoveBidRow(Row* row) { RemoveRow(Bid, row); }
    void RemoveAskRow(Row* row) { RemoveRow(Ask, row); }
    void AggregateBidRows() { Aggregate(Bid); }
    void AggregateAskRows() { Aggregate(Ask); }
    const RowList& LayoutBidRows() { return LayoutRows(Bid); }
    const RowList& LayoutAskRows() { return LayoutRows(Ask); }
    // Every bid and ask row's broker name from `lookup` (the row's name on
    // the underlying's market).
    template <class Lookup> void RefreshBrokerNames(Lookup&& lookup)
    {
        for (RowList* list : {&m_sorted[Bid], &m_sorted[Ask]})
            for (Row* row : *list)
                row->BrokerName = lookup(row->Name);
    }

    // --- quotes (side layout); an empty name ignores the side
    void UpdateFromQuote(Side side, const COptionsOeQuoteMsg& quote, const CString& name);
    // --- quotes (exchange layout): the row changed or made, or null
    Row* UpdateExchRowFromQuote(const COptionsOeQuoteMsg& quote, const CString& name, bool bidSide);
    // Removes the exchange row when its bid or ask went to 0 and the
    // matching ShowZero option is off; true when removed.
    bool DropEmptyExchRow(Row* row);
    // --- quote reply items
    void SetFromQuoteItem(Side side, const CQuoteItem& item, const CString& name, int32_t price);
    void SetExchRowFromQuoteItem(const CQuoteItem& item, const CString& bidName, const CString& askName,
                                 int32_t bidPrice, int32_t askPrice);
    // --- book
    void ApplyBookUpdate(Side side, const CL2BookMsg& entry, const CString& brokerName);
    // Returns false for an entry with neither price nor size.
    bool AddBookReplyRow(const CBookItem& item, const CString& bookSymbol, int displayKind, int priceFormat,
                         const CString& brokerName);

    // --- rows
    Row* AddRow(Side side, const Row& values);
    Row* AddExchRow(const Row& values, bool bidSide);
    void RemoveRow(Side side, Row* row);
    void RemoveExchRow(Row* row);
    void InsertRow(Side side, Row* row);
    void InsertExchRow(Row* row);
    void RepositionRow(Side side, Row* row);
    bool IsHighlightedExch(const CString& name) const;
    void UpdateHighlightFlags(const CString& name, bool on);
    // Every row's highlight mark from the highlighted list.
    void RefreshHighlightFlags();

    // The rows a grid shows, in order, each with its level colours: the
    // aggregated list when aggregation applies, else the sorted list.
    const RowList& LayoutRows(Side side);
    const RowList& LayoutExchRows();
    void Aggregate(Side side);
    bool Aggregating() const { return Options.Aggregate && !Options.SortAlphabetical; }

    // Every row and map emptied (the pool kept for reuse with `keepPool`).
    void Clear(bool keepPool);

    const RowList& Rows(Side side) const { return m_sorted[side]; }
    const RowList& ExchRows() const { return m_exch; }
    const RowList& Aggregated(Side side) const { return m_aggregated[side]; }
    Row* Find(Side side, const CString& name) const;
    Row* FindExch(const CString& name) const;
    size_t PoolSize() const { return m_pool.size(); }
    // Rows made since construction (the pool and the aggregated lists
    // reuse theirs).
    size_t RowsMade() const { return m_made; }

    // The price a row's integer stands for (book rows in their own
    // decimals); 0 for the no-ask sentinel.
    static double RowPrice(const Row& row, bool askSide, bool askField = false);

private:
    using Map = std::unordered_map<CString, Row*, CStringKeyHash>;
    Row* NewRow(const Row& values);
    Row* FromPool(const Row& values);
    void Release(Row* row);
    CString SortKey(const Row& row) const;
    static bool Above(Side side, const Row& a, const Row& b);
    void ColourLevels(Side side, const RowList& rows);

    RowList m_sorted[2];
    RowList m_aggregated[2];
    RowList m_exch;
    RowList m_pool;
    Map m_map[2];
    Map m_exchMap;
    std::vector<std::unique_ptr<Row>> m_owned;
    size_t m_made = 0;
};
