// `CHotKeyRow`, one hot key (a key bound to a prepared order or to a program
// function), in the tagged text form of the hot key file ".\$QelHotKey.dat"
// (one row a line, "tag=value~" fields, lines starting with "*" are
// comments), the texts of its price types and quantity codes, and the
// reading and writing of the file. No toolkit: the settings pages, the hot
// key button bars and the hot key table share it, in both programs (the
// sort order of hot key lists is in KeyNames.h).
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CHotKeyRow {
public:
    // The longest line of the file, and so of a row's text.
    static constexpr int MaxLine = 1023;
    // The first and last command id of order and special rows.
    static constexpr int FirstId = 11000, LastId = 12999;
    // Kinds of row.
    static constexpr int OrderKind = 4, SpecialKind = 3;

    CHotKeyRow() { Reset(); }
    CHotKeyRow(const CHotKeyRow&) = default;
    CHotKeyRow& operator=(const CHotKeyRow&) = default;
    virtual ~CHotKeyRow() = default;

    // Every number 0, DisplayQty -2 ("Default"), every text empty.
    void Reset();
    // The row as one line of the file, without its line end; Symbol is
    // trimmed first (the row keeps the trimmed text). Numbers are written
    // with a point whatever the user's locale.
    CString ToText();
    // Sets the fields named by the tags of `line`, up to its end or its
    // first malformed field (the fields before it are kept: callers Reset
    // first). A row without the format mark and without a symbol takes the
    // window's current symbol. True when the line was read to its end.
    bool FromText(LPCTSTR line);
    // Whether the row's line reads back as this row: no text holds "~"
    // (the field's end), a NUL or a line end, none is longer than a field
    // takes, and the whole line fits MaxLine.
    bool CanBeSaved() const;

    bool FormatMark = false;     // 24: written by this program
    bool Algo = false;           // 25: an algo order row (Pref holds the strategy)
    std::uint16_t Id = 0;        // 1: command id, 11000..12999
    std::uint16_t Key = 0;       // 2: virtual-key code, 0 none
    std::uint16_t Modifiers = 0; // 3: 1 Shift, 2 Ctrl, 4 Alt, 8 extended
    std::int32_t Qty = 0;        // 5: a quantity, or a quantity code below 0
    std::int32_t Kind = 0;       // 13: 4 order row, 3 special row
    std::int32_t Action = 0;     // 4: the side, or the special function
    std::int32_t Mode = 0;       // 14: 0 the table's, 1 Load and Go, 2 Load, 3 Load Only
    std::int32_t Reserved16 = 0; // 16: kept as read
    std::int32_t PriceType = 0;  // 9
    std::int32_t DisplayQty = -2; // 17: a quantity, or -1 Order Qty, -2 Default, -3 Current
    std::int32_t Repeat = 0;     // 22: at least 1 once read
    double PriceOffset = 0;      // 8
    double StopOffset = 0;       // 19
    double PriceInc = 0;         // 20
    CString Symbol;              // 6: "Current": the firing window's symbol
    CString PriceBase;           // 7
    CString StopBase;            // 18
    CString Dest;                // 11
    CString Account;             // 10
    CString Tif;                 // 12
    CString Currency;            // 23
    CString Pref;                // 15
    CString Name;                // 21
};

using HotKeyRows = std::vector<std::unique_ptr<CHotKeyRow>>;

// Price type code 1 to 10 as its text ("STP", "S-STP", "STP LMT", ...);
// empty for 0 and any other code.
CString GetHotkeyPriceTypeText(int code);
// The code whose text is exactly `text`, 0 for none.
int GetHotkeyPriceTypeCode(const CString& text);
// A quantity as lists show it: the number when 1 or more, the text of a
// quantity code (-1 "Open Pos" ... -10 "3/4 Pos"), else empty.
CString GetHotkeyQtyText(int qty);
// The side codes that close the position (7 all of it, 8 half, 64 a
// quarter, 68 three quarters), whose quantity the position decides.
bool IsHotkeyCloseSide(int action);
// The percentage of buying power a quantity code -6 to -9 takes (25, 50,
// 75, 90); 0 for any other quantity.
int GetHotkeyQtyPercent(int qty);
// A display quantity: the number when 1 or more, -1 "Order Qty", -2
// "Default", -3 "Current", else "0".
CString GetHotkeyDisplayQtyText(int displayQty);

// Where rows left out of a read or a write are told.
using HotKeyLog = std::function<void(const CString&)>;

// The rows of a hot key file in file order: leading white space and empty
// lines are skipped, and so are comments. A line longer than MaxLine is left
// out and told to `log`; every other row is used as read. False when the
// file cannot be read.
bool ReadHotKeyFile(LPCTSTR path, HotKeyRows& rows, const HotKeyLog& log = {});
// Writes the comment lines and then the rows through a temporary file (a
// failed write leaves the old file whole). A row that cannot be saved is
// left out and told to `log`. False when the file could not be written.
bool WriteHotKeyFile(LPCTSTR path, const HotKeyRows& rows, const std::vector<CString>& comments = {},
                     const HotKeyLog& log = {});
