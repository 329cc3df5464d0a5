// The settings of a time and sales window, as the keys of its section
// "TimeAndSales-%d" hold them (the template "TimeAndSales-0" in
// `.\$QelDef.ini`). Free of windows: the view reads and writes the frame's
// own keys (bars, link group, font, columns) around these.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <vector>

namespace tas {
constexpr int ColumnCount = 13;
// The colours in the order of the settings pages' block.
enum ColourIndex : int {
    Background, AtBid, BelowBid, AtAsk, OverAsk, MidMarket, BestBidOffer, Text, Uptick, Downtick, Irregular,
    GridLine, UpNeutral, DownNeutral, ColourCount
};
extern const COLORREF DefaultColours[ColourCount];
// The header text, alignment (DT_LEFT, DT_CENTER or DT_RIGHT) and default
// width of a column id.
CString ColumnHeader(int id);
UINT ColumnAlignment(int id);
int DefaultColumnWidth(int id);
// Splits "%d," texts at each comma (pieces that are not numbers read 0;
// no empty piece is made), without a fixed buffer.
std::vector<int> ParseCodeList(const CString& text);
CString CodeListText(const std::vector<int>& codes);
// A column moved from position `from` to `to` (to - 1 when it moves right).
void MoveColumn(std::vector<CQelColumn>& columns, int from, int to);
} // namespace tas

class CTasSettings {
public:
    CTasSettings();

    // Display mode: 1 all, 2 trades only, 3 quotes only.
    int Mode = 2;
    // Market mode: 0 the symbol's market, 1 all, 2 the market list.
    int Market = 0;
    int FilterSize = 0;
    int LinkSym = 0;
    bool ShowHeader = true;
    bool ShowScroll = true;
    bool UseExceptions = false;
    bool GridLines = false;
    bool UseLastTickForSnapshot = true;
    // TasSettings bits.
    bool UseLastTick = false;      // bit 0
    bool FilterBySize = false;     // bit 1
    bool FilterIrregular = false;  // bit 2
    bool MultipleSymbols = false;  // bit 3
    bool NewestAtBottom = false;   // bit 4
    bool FilterMixedLots = false;  // bit 5
    CString MarketList;
    std::vector<int> ExceptionList;
    std::array<COLORREF, tas::ColourCount> Colours{};

    int Bits() const;
    void SetBits(int bits);
    COLORREF Colour(int index) const { return Colours[static_cast<std::size_t>(index)]; }

    // The section's keys of this struct from `file`; missing keys read as
    // their defaults, a malformed colour as what its numbers give.
    void Load(LPCTSTR section, LPCTSTR file);
    void Save(LPCTSTR section, LPCTSTR file) const;
    // The columns of the section (13 entries in grid order), defaults for
    // missing keys.
    static std::vector<CQelColumn> LoadColumns(LPCTSTR section, LPCTSTR file);
};
