// The order of the trade monitor's rows: for every column id the key a row
// is sorted by, how two keys compare, and the stored sort numbers that name
// a tab's sort column and direction across sessions.
//
// A key is computed once per row and sort: texts that the cell shows go
// through the cell texts, the other keys are read from the record.
#pragma once

#include "FrontEnd/Manager/trading/monitor/TmCellTexts.h"
#include "Platform/Core/String.h"

#include <vector>

class CTmOrderRow;
class CTmTradeRow;

struct TmSortKey {
    enum class Kind : unsigned char { None, Text, Number };
    Kind Type = Kind::None;
    CString Text;
    double Number = 0;
    // The time columns order equal times by record id.
    bool TieBreak = false;
    int RecordId = 0;
};

// What one sort hands to every comparison.
struct TmSortContext {
    int ColumnId = 0;
    bool Ascending = true;
    int Tab = 0;
    bool AbbrevSide = false;
    // The texts "as shown" read the station and the program through it.
    const TmCellContext* Cells = nullptr;
};

bool IsOrderTabNumber(int tab);

// The key of a row for a column of its kind; Kind::None for no key (an id
// of the other kind, "Cxl", "Attrib", "T-STP") or a row without record.
TmSortKey OrderSortKey(const CTmOrderRow& row, int id, const TmCellContext& cells);
TmSortKey TradeSortKey(const CTmTradeRow& row, int id, const TmCellContext& cells);

// Negative puts `a` first. Keys without a value compare equal; equal time
// keys fall to the record ids, and equal record ids are equal, so that the
// comparison stays a strict weak order.
int CompareSortKeys(const TmSortKey& a, const TmSortKey& b, bool ascending);

// CompareSortKeys(OrderSortKey(row, id, cells), key, ascending), without
// making the row's key where it is a time of plain ASCII text (its wide text
// holds the same code units).
int CompareOrderRowWithKey(const CTmOrderRow& row, int id, const TmCellContext& cells, const TmSortKey& key,
                           bool ascending);

// Two rows of the context's tab: order rows on tabs 0, 1 and 4, execution
// rows on 2 and 3. A missing row or record compares equal.
int CompareRows(const void* a, const void* b, const TmSortContext& context);

// A whole sort: the rank of each of `rows` (order rows on the context's
// order tabs, execution rows on the others) by the context's column and
// direction; equal keys get equal ranks, so that a stable sort by rank is
// the stable sort by key. Each key is made once per row, a status text once
// per text, and the texts are ranked before the rows; rows without a key
// come before every value (last when descending).
std::vector<int> TmSortRanks(const std::vector<const void*>& rows, const TmSortContext& context);

// The sort key number k of a column (stored as 2k - 1 ascending, 2k
// descending); 0 for a column without one.
int TmSortKeyNumber(int columnId);
// The column of key number k on order tabs or execution tabs; 0 for none.
int TmSortColumnOfKey(int k, bool orderTab);
// The stored number of a sort; 0 for no column or one without a key.
int TmStoredSortNumber(int columnId, bool ascending);
// The column and direction a stored number names for a tab kind; false for
// a number outside 1 to 214 or a key the kind has no column for.
bool TmDecodeSortNumber(int number, bool orderTab, int& columnId, bool& ascending);
