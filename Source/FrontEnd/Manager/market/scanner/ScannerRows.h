// The scanner's rows without a window: each pushed or replied hit becomes
// one row per kind of event (new 52-week high, high, 52-week low, low),
// pushed rows at the head of the row list, replied ones at its tail. The
// display pass picks the rows that pass the filters, newest first, at most
// 150 (the grid's rows); the rows behind the 150th passing one go to the
// free pool, from which new rows are taken again. The row list never holds
// more than 10,000 rows: blank rows go to the pool first, then the oldest.
#pragma once

#include "Platform/Core/String.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CScannerItem;
class CScannerMsg;

namespace scanner {
constexpr int GridRows = 150;
constexpr std::size_t MaxRows = 10000;
// Kinds of event; 0 a blank row.
enum Kind { Blank = 0, High52 = 1, High = 2, Low52 = 3, Low = 4 };
// Column ids.
enum Column { TimeColumn = 0, SymbolColumn = 1, ValueColumn = 2, TriggerColumn = 3, ColumnCount = 4 };
} // namespace scanner

class CScannerRow {
public:
    virtual ~CScannerRow() = default;
    void Reset() { *this = CScannerRow(); }
    // The price the row shows (by its kind); 0 for a blank row.
    double Price() const;
    // The text of a column id; empty for another id.
    const CString& Text(int column) const;

    CString Symbol;
    int ExchangeId = 127;
    TCHAR Instrument = _T('E');
    // High, low, 52-week high, 52-week low.
    double Prices[4] = {0, 0, 0, 0};
    CString Time;      // "HHMMSS"
    int Extra = 0;
    unsigned char Flags = 0;
    int Kind = scanner::Blank;
    CString TimeText, ValueText, TriggerText;
};

// What the display pass shows.
struct CScannerFilter {
    bool PriceOn = false;
    int PriceHL = 1;     // 0 "<", 1 ">"
    int Threshold = 0;
    bool Kinds[5] = {false, true, true, true, true};   // by kind; 0 never
    bool MultiSym = false;
    const std::set<CString>* Symbols = nullptr;

    bool Passes(const CScannerRow& row) const;
};

class CScannerRows {
public:
    // The texts of a row: its time and, by kind, its trigger and value (the
    // price through `price`).
    using PriceText = std::function<CString(double)>;
    explicit CScannerRows(PriceText priceText);
    ~CScannerRows();

    // 150 blank rows, nothing pooled.
    void CreateRows();
    // A reset row from the pool (last put in, first taken), else a new one.
    std::unique_ptr<CScannerRow> NewRow();
    // A pushed hit: a row per flag in the order 4, 1, 8, 2, each at the
    // head (shown low, 52-week low, high, 52-week high from the top).
    void AddPushed(const CScannerMsg& msg);
    // A replied hit: a row per flag in the order 2, 8, 1, 4, each at the
    // tail. The caller skips hits of exchanges the station may not see.
    // `permitted` false: the station may not see the item's exchange, so
    // its rows carry no prices (they show the zero price).
    void AddReplied(const CScannerItem& item, bool permitted = true);
    // Every row blanked where it stands.
    void ResetRows();
    // The display pass: the rows shown, newest first (at most 150).
    std::vector<const CScannerRow*> Pass(const CScannerFilter& filter);
    // The texts of every row again (the price format changed).
    void Reformat();
    void FormatRowTexts(CScannerRow& row) const;

    std::size_t Count() const { return m_rows.size(); }
    std::size_t Pooled() const { return m_pool.size(); }

private:
    void Bound();
    PriceText m_priceText;
    std::deque<std::unique_ptr<CScannerRow>> m_rows;
    std::vector<std::unique_ptr<CScannerRow>> m_pool;
    // The list may hold blank rows (made or reset, not yet swept out).
    bool m_mayHoldBlanks = false;
};
