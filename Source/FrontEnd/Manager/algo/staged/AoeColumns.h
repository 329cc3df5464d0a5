// The column sets of the staged algo order window: the 58 columns of the
// stage (ids 0 to 57) and the 59 of the sent orders (ids 0 to 58), their
// headings and alignment; a saved layout read into a full permutation; and
// the text of a stage cell for a staged order and back.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/core/cache/StagedOrder.h"

#include <vector>

namespace aoe {

constexpr int StageColumns = 58, SentColumns = 59;
enum class Align { Left, Right, Centre };

struct ColumnDef {
    int stagedId;
    int sentId; // -1: not in the sent orders view
    unsigned heading;
    Align align;
};

// The common columns by stage id.
const ColumnDef* CommonColumns();
// Heading string id and alignment of a column of either view; 0 outside.
unsigned StagedHeading(int id);
Align StagedAlign(int id);
unsigned SentHeading(int id);
Align SentAlign(int id);

// The layout of a fresh section: entry i is (id i, the default width of
// position i).
std::vector<CQelColumn> DefaultStagedLayout();
std::vector<CQelColumn> DefaultSentLayout();
// A layout from the saved lists over `defaults`: widths and ids position by
// position (a short list changes only its first entries), then made a
// permutation of 0 to count - 1: a repeated or unknown id's position is
// dropped and the missing ids are appended at width 0, so that no column is
// shown twice and none is lost.
std::vector<CQelColumn> ReadLayout(std::vector<CQelColumn> defaults, const std::vector<int>& ids,
                                   const std::vector<int>& widths);

// A time, or 00:00:00 of today for none (0): a time cell never holds the epoch.
__time64_t OrTodaysMidnight(__time64_t time);
// The text a stage cell shows for `order`, and the order's field from a
// cell's text (a time "HH:MM:SS" or "HHMMSS", "" for none).
CString StageCellText(const CStagedOrder& order, int id);
struct DefaultValues;
// The window's default key a cell of a new row takes; null for the cells
// the defaults do not give.
const CString* DefaultKey(const DefaultValues& defaults, int id);
// The text a cell of a row made from the window's defaults shows in place of
// its record's field: empty for the parameters the defaults leave unset, and
// the default key's text as it stands for a number the defaults give (an
// empty key stays empty, not "0"; an empty cell is sent as 0 too). False for
// the cells that show the record's field.
bool NewRowText(const DefaultValues& defaults, int id, CString& text);
void SetStageField(CStagedOrder& order, int id, const CString& text);
// Whether an edited text may go into a cell: no "~", NUL or line break,
// which the stage file could not carry.
bool CellTextAllowed(const CString& text);

// The order side code of a Side text (0 for none) and the peg letter of a
// PEG text (0 for none).
char SideCode(const CString& text);
char PegLetter(const CString& text);

} // namespace aoe

class COrderUpdateItem;

namespace aoe {

// The text a sent orders cell of column code `code` shows for a cached
// order; the Start, End and Rcvd Time cells show the time of day, midnight
// when the order has none.
CString SentCellText(const COrderUpdateItem& order, int code);
// The point in time a sent orders date-time cell (Start, End, Rcvd Time)
// holds for a cached order: today's midnight when the order has none; 0
// for another code.
__time64_t SentCellTime(const COrderUpdateItem& order, int code);
// The common column id a sent column code shows, -1 for the sent orders'
// own columns and codes outside 0 to 58.
int CommonOfSentCode(int code);

} // namespace aoe

namespace aoe {

// How two cells of a common column (by stage id) compare when rows are
// sorted: ticks, urgency levels, times, decimals, whole numbers or texts by
// code unit; -1, 0 or 1. An id outside the set compares equal.
int CompareStageCells(int id, const CString& a, const CString& b, bool tickedA, bool tickedB);
// The same for a sent orders column code.
int CompareSentCells(int code, const CString& a, const CString& b, bool tickedA, bool tickedB);
// A layout with the column at `from` moved to `to` (to the place before
// `to` when it lies beyond `from`); unchanged for a `from` outside it.
std::vector<CQelColumn> MoveColumn(std::vector<CQelColumn> layout, int from, int to);

} // namespace aoe

