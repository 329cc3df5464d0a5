// The sort order of the proprietary destination list of the firm
// configuration dialogs: one comparison of two rows under a sort parameter
// (low 16 bits the column, high 16 bits the direction: 1 ascending, anything
// else descending), which the list control's sort calls.
//
// Each column gives a text of the row, compared by UTF-16 code units (so
// upper case sorts before lower case and an empty text first):
//   0 description, 1 destination, 2 real destination, 3 instrument text,
//   4 destination type, 5 "Y" for type 'A', 6 currency, 7 region text,
//   8 order time, 9 flags text, 10 to 13 "Y" for flag bits 0x1, 0x2, 0x4,
//   0x8 (else empty).
// A column above 13 gives 0, and so does a missing row (a list never holds
// one). Rows are equal exactly when their column texts are, so the order is
// a strict weak order for every column.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CPropDestItem;

constexpr int DestSortColumnCount = 14;

// The text column `column` shows of a row; empty for a column outside 0 to 13.
CString DestRowText(const CPropDestItem& row, int column);
// -1, 0 or 1.
int CompareDestRows(const CPropDestItem* first, const CPropDestItem* second, LPARAM sort);
