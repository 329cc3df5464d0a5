// The trade monitor's column ids: order columns 1 to 49 and 200 to 241,
// execution columns 50 to 115. The id decides the heading, the alignment
// and whether the station may see the column; each tab keeps its own list
// of ids and widths.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

enum class TmAlign { Left, Right, Centre };
// What a column needs of the station: nothing, bit 24 of the rights word
// (the back-office columns), bit 16 or bit 17 of the flags word.
enum class TmGate { None, Rights24, Flags16, Flags17 };

struct TmColumnDef {
    int Id;
    LPCTSTR Heading;   // the English heading; the fixed text when StringId is 0
    UINT StringId;
    TmAlign Align;
    TmGate Gate;
};

// The column of `id`; null for an id that is no column.
const TmColumnDef* FindTmColumn(int id);
bool IsOrderColumnId(int id);
bool IsTradeColumnId(int id);
// The heading in the current language (the fixed text for the columns
// without a string).
CString TmColumnHeading(const TmColumnDef& column);
// Whether the station's rights word (StationCfg.Features) and flags word
// (Features2) show the column.
bool IsTmColumnAllowed(const TmColumnDef& column, unsigned rights, unsigned flags);
// "Cxl" (28), "Attrib" (201, 84) and "T-STP" (202): columns of marks that
// neither sort nor take a filter condition.
inline bool IsTmMarkColumn(int id) { return id == 28 || id == 201 || id == 84 || id == 202; }
// LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER.
int TmColumnFormat(const TmColumnDef& column);

constexpr unsigned BackOfficeRight = 0x01000000;   // rights word bit 24
constexpr unsigned LiqFlagRight = 0x10000;         // flags word bit 16
constexpr unsigned LiqFeeRight = 0x20000;          // flags word bit 17
