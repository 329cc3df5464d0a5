// The order of the position summary's rows by one column: ComparePosRows,
// the comparison the list control's sort is handed with CPsSortParams.
//
// It is a total order for every column: the values of a column compare by
// their kind (texts by code unit, case-sensitive; numbers numerically) in
// the asked direction, while rows that lack the value (no position record,
// no quote record for a quote column, a value that is not a number) go
// after the rest in both directions and are equal among themselves; in the
// position columns a flat row goes after every open one in both directions,
// flats equal among themselves. Equal rows keep their order (the list's
// sort is stable). Columns without a value (29, 30, 42, the marker and the
// filler) compare every pair as equal.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CPosRow;

struct CPsSortParams {
    int Column = -1;        // the column id, 0 to 89
    bool Ascending = true;
    bool Absolute = false;  // ExpAbs: the two exposure columns by absolute value
};

// Negative: row1 goes first; 0: equal; positive: row1 goes after.
int ComparePosRows(const CPosRow* row1, const CPosRow* row2, const CPsSortParams* params);
// The list control's form: the items' data are CPosRow pointers, the sort
// parameter a CPsSortParams pointer.
int ComparePosRowItems(LPARAM row1, LPARAM row2, LPARAM params);

// The global position summary's order, by list position (1 to 18; the
// marker, the filler and any other position compare every pair as
// equal), with the same rules as ComparePosRows: the rows lacking a quote
// value and the flat positions of "Pos" go last in both directions. The
// texts of "Alias" and "Inst Code" are the cells' own (CellText).
struct CGlobalPsSortParams {
    int Column = -1;
    bool Ascending = true;
    CString (*CellText)(const void* context, const CPosRow& row, int position) = nullptr;
    const void* Context = nullptr;
};
int CompareGlobalPosRows(const CPosRow* row1, const CPosRow* row2, const CGlobalPsSortParams* params);
int CompareGlobalPosRowItems(LPARAM row1, LPARAM row2, LPARAM params);
