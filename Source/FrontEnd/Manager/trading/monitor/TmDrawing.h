// How a trade monitor cell is drawn, as data: the theme's colours, and for
// one cell its text and background colours, its font and whether the view
// paints the cell itself (the cancel button, the spread marks). The view's
// custom draw applies the answer; nothing here draws.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

class COrderUpdateItem;
class CTmOrderRow;
class CTmTradeRow;
struct TmSettings;

struct TmTheme {
    COLORREF Odd, Even, Text, Grid, Buy, Sell, Short;
};

// Themes 0, 5 to 9, 11 and 100; any other number draws as 100 (Dark).
TmTheme TmThemeColours(int theme);
bool IsLightTheme(int theme);

enum class TmFont : unsigned char { List, Italic, Bold };
enum class TmOwnDraw : unsigned char { None, CancelButton, ExpandBox, LegConnector };

struct TmCellStyle {
    COLORREF Text = 0;
    COLORREF Back = 0;
    TmFont Font = TmFont::List;
    TmOwnDraw Own = TmOwnDraw::None; // not None: the list's own drawing is skipped
};

// What a cell's style depends on besides its row.
struct TmDrawState {
    int Tab = 0;
    int ColumnId = 0;       // 0 for the first (expand) column and the filler
    bool FirstColumn = false;
    int Item = 0;           // the item's index: odd and even rows
    bool Selected = false;
    bool FrameActive = true;
    bool StationTypeS = false;
    CString Today;          // "YYYYMMDD", the local date
};

TmCellStyle OrderCellStyle(const CTmOrderRow* row, const TmDrawState& state, const TmSettings& settings,
                           int theme);
TmCellStyle TradeCellStyle(const CTmTradeRow* row, const TmDrawState& state, const TmSettings& settings,
                           int theme);

struct TmCancelColours {
    COLORREF Fill, TopLeft, BottomRight, Cross;
};

// The cancel button of an open order: `hot` while the pointer is in the
// cell; `serverNow` is the local clock corrected by the server time
// difference and the time-zone offset, against the order's UpdateTime.
TmCancelColours CancelButtonColours(const CTmOrderRow& row, const TmSettings& settings, __time64_t serverNow,
                                    bool hot);

// The order's last update (UpdateTime, YYYYMMDDHHMMSS; time 0 when shorter
// or without an order) lies 10 seconds or more before `serverNow`.
bool TmIsUpdateTenSecondsOld(const COrderUpdateItem* order, __time64_t serverNow);
