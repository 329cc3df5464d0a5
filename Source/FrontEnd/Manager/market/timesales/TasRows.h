// The time and sales rows and the intake that fills them, free of windows.
//
// CTasRow is one print or quote: a copy of the quote record and the texts
// of the 13 columns, formatted once when the row is filled so that a cell
// only copies its text when it paints. CTasIntake keeps the rows (made once,
// then recycled through a free list), the window's symbol or symbol list,
// the tick state, the best bid and offer per market and the filters; the
// grid view hands it the messages and binds its data rows to grid rows.
#pragma once

#include "FrontEnd/Manager/market/timesales/TasSettings.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "Platform/Core/String.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CGlobal;
class CQuoteMsg;
class CQuoteRplyMsg;

namespace tas {
constexpr int RowCount = 150;
// Column ids.
enum ColumnId : int {
    ColSym, ColTime, ColPrice, ColLastSz, ColMkt, ColCond, ColBid, ColAsk, ColSize, ColBidName, ColBidCode,
    ColAskName, ColAskCode,
};
// Whether a condition code marks an irregular trade: for an option any
// code above 0, for other instruments one above 0 other than 70 and 78.
bool IsIrregular(int condition, char instrument);
// The tick rule: 'U' above the last price, 'D' below, and for an equal
// price '+' after 'U', '-' after 'D', else the last character again.
char NextTick(double price, double lastPrice, char lastTick);
} // namespace tas

class CTasRow {
public:
    CTasRow();
    virtual ~CTasRow() = default;

    // Empties the record and every text; the snapshot flag stays.
    void Clear();
    // Every text only.
    void ClearTexts();
    // Copies the record's fields: the identification always, the trade
    // half with `trade`, the bid and ask half with `quotePart`; a price only
    // when its bit is set in the source. Broker names are looked up.
    void UpdateFromQuote(const CQuoteItem& quote, bool trade, bool quotePart, const CGlobal* global);
    // The stored text of a column id; "" for another id.
    const wchar_t* ColumnText(int id) const;

    CQuoteItem Quote;
    CString TimeText;
    CString SymbolText;
    bool FromSnapshot = false;
    bool Futures = false;
    wchar_t PriceText[31];
    wchar_t BidText[31];
    wchar_t AskText[31];
    wchar_t LastSizeText[31];
    wchar_t BidSizeText[31];
    wchar_t AskSizeText[31];
    wchar_t SizeText[51];
    wchar_t BidNameText[200];
    wchar_t BidCodeText[51];
    wchar_t AskNameText[200];
    wchar_t AskCodeText[51];
    wchar_t MarketText[31];
    wchar_t CondText[31];
};

// A grid row's binding to the row it shows.
class CTasDataRow {
public:
    CTasDataRow() = default;
    CTasDataRow(CTasRow* row, bool owns) : Row(row), Owns(owns) {}
    virtual ~CTasDataRow()
    {
        if (Owns && Row != nullptr)
            delete Row;
    }
    CTasDataRow(const CTasDataRow&) = delete;
    CTasDataRow& operator=(const CTasDataRow&) = delete;

    CTasRow* Row = nullptr;
    bool Owns = false;
};

struct CTasTick {
    double Price = 0;
    char Tick = 0;
};

struct CTasBbo {
    double BidPrice = 0;
    int BidSize = -1;
    char BidMarket = 0;
    double AskPrice = 0;
    int AskSize = -1;
    char AskMarket = 0;
};

// The newest-first list of rows: a ring that grows only when it is full.
class CTasRowList {
public:
    int Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    CTasRow* At(int i) const { return m_ring[(m_head + i) % m_ring.size()]; }
    void PushFront(CTasRow* row);
    void PushBack(CTasRow* row);
    CTasRow* PopBack();
    void Clear() { m_head = m_count = 0; }

private:
    void Grow();
    std::vector<CTasRow*> m_ring;
    std::size_t m_head = 0;
    int m_count = 0;
};

// The best bid and offer records of one symbol's messages, found by key
// once and then kept (those of the map by key, which keeps its records where
// they are until it is emptied): the bare symbol's (no market or '*'), and by
// market code the joined symbols'.
struct CTasBboLinks {
    CTasBbo* Bare = nullptr;
    std::vector<std::pair<char, CTasBbo*>> Joined;
    void Clear()
    {
        Bare = nullptr;
        Joined.clear();
    }
};

// A symbol of the list mode: the market codes listed for it ("*" for all).
struct CTasTick;
struct CTasListed {
    std::wstring Markets;
    bool Futures = false;
    // The Sym text of its rows, and its tick records (those of the tick map,
    // so that a print finds them without a key): the bare symbol's, and by
    // market code the joined symbols'.
    std::wstring Display;
    CTasTick* Bare = nullptr;
    std::vector<std::pair<wchar_t, CTasTick*>> Ticks;
    // Its best bid and offer records, linked as its messages need them.
    CTasBboLinks Bbo;
};

class CTasIntake {
public:
    CTasIntake(CTasSettings& settings, CGlobal* global);
    ~CTasIntake();
    CTasIntake(const CTasIntake&) = delete;
    CTasIntake& operator=(const CTasIntake&) = delete;

    // --- The window's symbol (single-symbol mode)
    // Sets the base symbol and its exchange code ('*' for all, 0 none).
    void SetSymbol(const CString& base, TCHAR exchange);
    const CString& Symbol() const { return m_symbol; }
    TCHAR Exchange() const { return m_exchange; }

    // --- Rows
    // Deletes every row and data row, then makes the 150 empty rows and
    // their data rows (grid order).
    void CreateRows();
    // A data row for a grid row, bound to `row` (appended at `position`,
    // or at the end); the intake keeps it until the grid forgets it.
    CTasDataRow* AddDataRow(CTasRow* row, int position, bool owns);
    // The grid deleted the data row's grid row: it is deleted here.
    void DeleteDataRow(CTasDataRow* dataRow);
    void DeleteAllRows();
    const std::vector<CTasDataRow*>& DataRows() const { return m_dataRows; }
    const CTasRowList& RowList() const { return m_rows; }
    int FreeCount() const { return static_cast<int>(m_free.size()); }

    // --- Intake
    // A pushed print or quote; true when it became a row.
    bool OnQuoteMsg(CQuoteMsg& msg);
    // A time and sales reply; true when it filled the rows (single-symbol
    // mode and the first item's symbol is the window's).
    bool OnQuoteReply(const CQuoteRplyMsg& reply);
    // The newest rows onto the data rows; rows past them to the free list.
    void ShowRows();
    // Empties the tick and best bid/offer state and every row.
    void ResetRows();
    void FormatRow(CTasRow& row);
    // Every shown row formatted again.
    void RefreshRowTexts();
    void RefreshBrokerNames();
    // The text of a data row's column; "" without a row.
    const wchar_t* GetRowColumnText(const CTasDataRow* dataRow, int id) const;
    int ShowRowsCalls() const { return m_showCalls; }

    // --- Symbol list
    void AddListSymbol(const CString& symbol, const CString& display);
    bool RemoveListSymbol(const CString& symbol, const CString& display);
    void ClearListMaps();
    const std::unordered_map<std::wstring, CTasListed>& Markets() const { return m_markets; }
    const std::unordered_map<std::wstring, std::wstring>& DisplayMarkets() const { return m_displayMarkets; }
    const std::unordered_map<std::wstring, std::wstring>& DisplayNames() const { return m_display; }
    // "SYM,SYM.N," of the display list, in a stable order.
    CString SymbolListText() const;
    int ListedCount() const;
    const CTasTick* ListTick(const CString& symbol) const;
    const CTasTick& SingleTick() const { return m_tick; }
    const CTasBbo* FindBbo(const CString& key) const;

    // Whether the cell of a row's column takes a colour other than Text.
    static COLORREF TextColor(const CTasRow& row, int column, const CTasSettings& settings);

private:
    bool Entitled(int exchangeId) const;
    bool InMarketList(char code) const;
    // The market filter of the symbol's rows for a market code (row not an
    // option); `listed` the list mode's market text or null.
    bool MarketPasses(char code, const std::wstring* listed) const;
    bool DisplayTest(BYTE valid, int lastSize, int bidSize, int askSize) const;
    bool FilteredOut(BYTE valid, int condition, char instrument, int lastSize) const;
    void UpdateTick(CTasTick& tick, CQuoteMsg& msg) const;
    // The same rule for a row's trade price and tick character.
    void UpdateTickFromRow(CTasTick& tick, CQuoteItem& row) const;
    // The message's sides into the best bid and offer records; `links` the
    // kept records of the message's symbol, or null to find them by key.
    void UpdateBbo(const CQuoteMsg& msg, CTasBboLinks* links);
    CTasBbo& BboOf(const char* sym, int length, char market, CTasBboLinks* links);
    void MergeBbo(CTasBbo& entry, const CQuoteMsg& msg, bool bid, bool ask) const;
    void RecomputeRows();
    CTasRow* TakeRow();
    void JoinKey(const char* sym, int length, char market);
    void WidenKey(const char* sym, int length);
    CTasListed* FindListed(const char* sym, int length);
    bool SameSymbol(const CStringA& sym) const;
    void CompleteFromBbo(CTasRow& row, const std::wstring* listed);
    void FormatRow(CTasRow& row, const CTasListed* listed);
    void SetPriceText(wchar_t* out, int size, double price) const;
    void SetSizeText(wchar_t* out, int size, int value) const;

    CTasSettings& m_settings;
    CGlobal* m_global;
    CString m_symbol;
    TCHAR m_exchange = 0;
    bool m_symbolFutures = false;
    CTasRowList m_rows;
    std::vector<CTasRow*> m_free;
    std::vector<CTasDataRow*> m_dataRows;
    CTasTick m_tick;
    std::unordered_map<std::wstring, CTasTick> m_ticks;
    std::unordered_map<std::wstring, CTasBbo> m_bbo;
    // The window symbol's records in m_bbo (single-symbol mode).
    CTasBboLinks m_symbolBbo;
    std::unordered_map<std::wstring, CTasListed> m_markets;
    std::unordered_map<std::wstring, std::wstring> m_displayMarkets;
    std::unordered_map<std::wstring, std::wstring> m_display;
    std::wstring m_key;
    std::wstring m_key2;
    int m_showCalls = 0;
};
