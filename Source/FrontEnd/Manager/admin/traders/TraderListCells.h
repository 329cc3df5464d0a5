// The trader list's cells, free of windows: the 33 columns (32 of data and
// a filler), the texts a station record shows in them, the attribute
// letters, the order of two records by a column, and the colours of the
// skin themes and of a cell.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <array>

class CStationItem;

namespace traderlist {

constexpr int Columns = 33, DataColumns = 32, FillerColumn = 32;
constexpr int StatusColumn = 7, KvaStatusColumn = 8, AttributesColumn = 9, ExpiresColumn = 10, KvaExpireColumn = 20;
// A cell text is cut to this many characters (the copy buffer's 260 with
// its terminating zero).
constexpr int MaxCellText = 259;

enum class Align { Left, Centre, Right };

struct ColumnDef {
    UINT title;        // string id; 0: the literal only
    LPCTSTR literal;
    UINT sampleId;     // string id of the sample; 0: the literal sample
    LPCTSTR sample;
    Align align;
    bool autoWidth;    // a first start shows it at its automatic width
};

const ColumnDef& Column(int column);
CString ColumnTitle(int column);
CString ColumnSample(int column);

// Who looks at the list: a Super Manager sees K, L and U in every row; the
// server-stop flag of the login reply decides J; today is "%Y%m%d".
struct CViewer {
    bool Super = false;
    bool ServerStop = false;
    CString Today;
};

// Whether the login's expiry (the lite date in lite mode) lies before today;
// a date that is no number reads as 0 and never expired.
bool ExpiryPassed(const CStationItem& station, const CString& today);
// The status column: GetStationStatusText, and for a status other than 1
// "Expired", "Expired(KVA)" or "Disabled(KVA)" when they hold.
CString StatusText(const CStationItem& station, const CString& today);
// The attribute letters, one blank between two.
CString GetAttributesText(const CStationItem& station, bool viewerSuper, bool serverStop);
// The text of one column (0 to 31), cut to MaxCellText; empty for others.
CString CellText(const CStationItem& station, int column, const CViewer& viewer);
using RowTexts = std::array<CString, DataColumns>;
void FillTexts(const CStationItem& station, const CViewer& viewer, RowTexts& texts);

// Whether a sorts before b by the column's key; columns 9 and 32 (and any
// other) compare as equal.
bool CompareStations(const CStationItem& a, const CStationItem& b, int column, const CString& today);
// Whether clicking the column's header sorts.
inline bool IsSortable(int column) { return column >= 0 && column < DataColumns && column != AttributesColumn; }

struct ThemeColors {
    COLORREF Background, OddRow, EvenRow, Text, EnabledText, PendingText, SuspendedText, HighlightText, Grid;
};
// The colours of a theme number; numbers outside the table (100, the
// default, among them) take the dark theme.
ThemeColors ThemeOf(int theme);

struct CellColors {
    COLORREF Text, Back;
};
// A cell's colours: the row's background by its index, white on red for a
// disabled station that is not pending, the status colours and the
// highlight of passed dates.
CellColors CellColorsOf(const CStationItem& station, int column, int row, const ThemeColors& theme,
                        const CString& today);

} // namespace traderlist
