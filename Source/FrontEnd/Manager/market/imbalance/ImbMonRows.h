// What the imbalance monitor computes of its rows, apart from the grid: the
// symbol restriction and the minimum quantity, each column's texts and
// numbers from the row's CMdxInfo record, the order of two records, the
// buy and sell totals of the status bar, and the "SymbolList" key.
#pragma once

#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/FilterRows.h"

#include <functional>
#include <vector>

namespace imbmon {

// Column ids: 0 Time, 1 Sym, 2 Exch,
// 3 Cur Imb, 4 Reg Imb, 5 Clr Price, 6 Ref Price, 7 Pair Qty, 8 Near Price,
// 9 Far Price, 10 Volume, 11 %Volume.
constexpr int ColumnCount = 12;
constexpr int ColTime = 0, ColSym = 1, ColExch = 2, ColCurImb = 3, ColRegImb = 4, ColPairQty = 7, ColVolume = 10;

// A pattern with an asterisk matches the symbols that begin with its text
// before the asterisk (all of them for a leading one); without one only the
// equal symbol. Case-sensitive.
bool SymbolMatches(const CString& pattern, const CString& symbol);

// The window's symbol restriction and minimum current imbalance.
struct Restriction {
    bool multi = false;                 // "Multiple symbols" mode
    CString symbol;                     // single-symbol mode; empty: all
    const std::vector<CString>* list = nullptr; // multiple mode; empty: all
    int minQty = 1;
};
// Whether the record passes the symbol restriction and the minimum (the
// row filter is asked apart).
bool Passes(const CMdxInfo& record, const Restriction& restriction);

// The magnitude of a signed quantity, safe for the lowest int.
inline long long Magnitude(int value) { return value < 0 ? -static_cast<long long>(value) : value; }

// The display text of a column (prices through `price`), and the second
// text that copy and export prefer: the signed imbalance for ids 3 and 4.
CString CellText(int id, const CMdxInfo& record, const std::function<CString(double)>& price, CString* second);
// The number a filter condition of a column compares: the imbalances by
// magnitude; 0 for the text columns.
double CellNumber(int id, const CMdxInfo& record);
// The sign that colours an imbalance cell: 1 buy, -1 sell, 0 neither.
int CellSide(int id, const CMdxInfo& record);

// A record as the row filter (CImbMonFilter) reads it.
class RecordFilterRow : public CImbMonFilterRow {
public:
    explicit RecordFilterRow(const CMdxInfo& record) : m_record(record) {}
    const CString& Time() const override;
    const CString& Symbol() const override { return m_record.Symbol; }
    const CString& Exchange() const override { return m_record.MarketText; }
    double CurrentImbalance() const override;
    double RegulatoryImbalance() const override;
    double ClearingPrice() const override { return CellNumber(5, m_record); }
    double ReferencePrice() const override { return CellNumber(6, m_record); }
    double PairedQty() const override { return CellNumber(ColPairQty, m_record); }
    double NearPrice() const override { return CellNumber(8, m_record); }
    double FarPrice() const override { return CellNumber(9, m_record); }
    double Volume() const override { return CellNumber(ColVolume, m_record); }
    double VolumePercent() const override { return CellNumber(11, m_record); }

private:
    const CMdxInfo& m_record;
};

// Record 1 against record 2 in ascending order of the column (-1, 0, 1):
// texts by code unit, imbalances by magnitude, prices as doubles (a value
// that is not a number compares equal).
int Compare(const CMdxInfo& first, const CMdxInfo& second, int id);

// The status bar's totals over the records: a positive current imbalance
// adds to the buy side, any other to the sell side; 64-bit sums.
struct Totals {
    long long buy = 0;
    long long sell = 0; // 0 or negative
    void Add(const CMdxInfo& record);
    // The larger of the buy total and the sell magnitude, at least 50,000,000.
    long long Scale() const;
};

// The "SymbolList" value read whole: each entry before a comma, up to the
// first empty one; text after the last comma is not an entry.
std::vector<CString> ParseSymbolList(const CString& text);
// Each entry followed by a comma.
CString FormatSymbolList(const std::vector<CString>& symbols);

} // namespace imbmon
