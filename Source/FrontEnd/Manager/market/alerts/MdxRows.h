// The exchange alerts window's rows without a window: every permitted alert
// with content that the filters let through is stored (newest at the head,
// at most 10,000 rows, the oldest reused after that); an alert refused on
// arrival is never kept. The display pass shows the first 1,000 unfiltered
// rows in row order. A filter change clears the rows and rebuilds: with a
// symbol set, a rebuild adds the cached state of those symbols behind the
// live rows, one row per (symbol, exchange, aspect): a second list reply
// replaces those rows instead of adding them again.
#pragma once

#include "FrontEnd/Manager/market/alerts/MdxRow.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CAlert2Msg;
class CMdxInfo;

namespace mdx {
constexpr std::size_t DisplayRows = 1000;
constexpr std::size_t MaxRows = 10000;
constexpr int ColumnCount = 10; // and the filler, column 10
// The column texts' ids and English.
struct ColumnInfo {
    UINT TextId;
    const wchar_t* English;
    int Width;
    bool Right;
};
const ColumnInfo& Column(int column);
// The text of `column` for `row`.
CString CellText(const CMdxRow& row, int column);
// One line a row: the texts of the columns in `order` with a width above
// 0, each but the one at display position 0 after a tab; lines joined by
// "\r\n".
CString CopyText(const std::vector<const CMdxRow*>& rows, const std::vector<int>& order,
                 const std::vector<int>& widths);
// "Times": "%d,%d,%s,%s" of (from on, to on, from "HHMMSS", to "HHMMSS");
// a malformed or empty part takes its default ("060000", "180000", off).
struct TimeWindow {
    bool FromOn = false, ToOn = false;
    CString From = _T("060000"), To = _T("180000");
};
TimeWindow ParseTimes(const CString& text);
CString FormatTimes(const TimeWindow& window);
// `SymbolList`: each symbol followed by a comma; an empty entry ends the
// reading, text after the last comma is ignored.
std::vector<CString> ParseSymbolList(const CString& text);
// The window menu's list text: the symbols joined by ", ", cut at 50
// characters with "...".
CString SymbolListText(const std::set<CString>& symbols);
} // namespace mdx

// The filter bar's values.
struct CMdxFilter {
    bool MultiSym = false;
    bool DelayHalt = true, Indication = true, MarketImbalance = true, TrdDes = true;
    bool Nyse = true, Amex = true, Nasdaq = true, Bovespa = false, Tmx = false, Arca = false;
    bool InfoImbalance = false, SecurityInfo = false;
    mdx::TimeWindow Times;
    // The symbol set; empty: every symbol.
    const std::set<CString>* Symbols = nullptr;

    // True when the item must not be shown (an alert: not stored).
    bool IsAlertFiltered(const CAlert2Msg& alert, const mdx::Family& family) const;
    bool IsRowFiltered(const CMdxRow& row) const;
    bool IsInfoFiltered(const CMdxInfo& record) const;
};

// The four imbalance totals of the status bar: the cache's records of
// permitted exchanges (or 127), of the symbol set when it is not empty.
struct CMdxTotals {
    long long InfoBuy = 0, InfoSell = 0, MocBuy = 0, MocSell = 0;
};

class CMdxRows {
public:
    // Whether the station may see exchange id `id` (127 always passes).
    using Permission = std::function<bool(int id)>;

    CMdxRows();

    // Stores the alert at the head (the oldest row reused at 10,000) unless
    // the filters refuse it; whether it was stored.
    bool AddAlert(const CAlert2Msg& alert, const mdx::Family& family);
    // Every row cleared (they stay), then the display pass forced.
    void ClearRows();
    // With a symbol set: the cache rows of the records that pass, replacing
    // the rows of the same symbol, exchange and aspect; `exchangeCode` not
    // empty takes only that exchange's records. Then the display pass and
    // the time sort newest first.
    void Rebuild(bool clear, const CString& exchangeCode, const std::vector<const CMdxInfo*>& records,
                 const Permission& permitted);
    // The first 1,000 rows in use that the filter shows (all with force).
    void AssignDisplayRows(bool force);
    // Sorts the rows in use by column, then the display pass.
    void SortRows(int column, bool ascending);

    CMdxFilter Filter;
    std::set<CString> Symbols;

    std::size_t RowCount() const { return m_rows.size(); }
    std::size_t UsedCount() const { return m_used; }
    const CMdxRow& Row(std::size_t index) const { return *m_rows[index]; }
    // The display slots: 1,000, a row or none each.
    const std::vector<const CMdxRow*>& Slots() const { return m_slots; }
    std::size_t ShownCount() const;

    static CMdxTotals Totals(const std::vector<const CMdxInfo*>& records, const std::set<CString>& symbols,
                             const Permission& permitted);
    // 1 when `a` sorts after `b` by `column` ascending, -1 before, 0 equal.
    static int Compare(const CMdxRow& a, const CMdxRow& b, int column);

private:
    void TakeFreeRow(CMdxRow*& row);
    std::deque<std::unique_ptr<CMdxRow>> m_rows; // rows in use first, newest at the head
    std::size_t m_used = 0;
    std::vector<const CMdxRow*> m_slots;
};
