// The hot key engine's records: `CHotKeyRow`, one hot key (a key bound to a
// prepared order or to a program function) in the tagged text form of the
// hot key file ".\$QelHotKey.dat" (one row a line, "tag=value~" fields,
// lines starting with "*" are comments), and the hot key table that loads
// the file and holds the mode the settings give it (Mode and Override of
// "OES-HotKeys"), the accelerator table built from the rows (what the
// windows' key filters translate keys through) and the two ranges of
// command ids that its keys give: the load commands (a row's own Id) and
// the load-and-go commands (Id + 2000).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinUser.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CHotKeyRow {
public:
    // The longest line of the file, and so of a row's text.
    static constexpr int MaxLine = 1023;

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

// The rows of a hot key file in file order: leading white space and empty
// lines are skipped, and so are comments. A line longer than MaxLine, or
// whose row would not be written back as it was read (CanBeSaved), is left
// out and told to `log`. False when the file cannot be read.
bool ReadHotKeyFile(LPCTSTR path, HotKeyRows& rows, const std::function<void(const CString&)>& log = {});
// Writes the comment lines and then the rows through a temporary file (a
// failed write leaves the old file whole). A row that cannot be saved is
// left out and told to `log`. False when the file could not be written.
bool WriteHotKeyFile(LPCTSTR path, const HotKeyRows& rows, const std::vector<CString>& comments = {},
                     const std::function<void(const CString&)>& log = {});

class CHotKeyTable {
public:
    static constexpr wchar_t FileName[] = L".\\$QelHotKey.dat";
    // Room of the accelerator table; a build leaves rows beyond it keyless.
    static constexpr int MaxAccelEntries = 2000;
    // The load-and-go command of a row is its Id plus this.
    static constexpr int SecondaryOffset = 2000;

    CHotKeyTable() = default;
    virtual ~CHotKeyTable();
    CHotKeyTable(const CHotKeyTable&) = delete;
    CHotKeyTable& operator=(const CHotKeyTable&) = delete;

    // The override key choice: 2 gives mask 4, 3 mask 16, any other 8.
    void SetModeMask(int overrideKey);
    // The mask as a mode number: 2 for 4, 1 for 8, 3 for 16, -1 otherwise.
    int GetModeFromMask() const;

    void FreeRows() { Rows.clear(); }
    // Replaces the rows with those of the hot key file; with
    // `skipQuotePriced` a row priced from a quote field ("(Bid)") is left out.
    void LoadHotKeys(bool skipQuotePriced);
    // The first row whose Id is the low 16 bits of `id`, or null.
    CHotKeyRow* GetRowById(int id) const;
    // With `enable` false: the accelerator handle destroyed and the entries
    // emptied (rows and ranges stay). With it true: the rows loaded again,
    // then the entries, the ranges and a new handle built from them (a row
    // of Mode 0 gets a second key with ModeMask added, of the other
    // family). Callers clear before a build.
    void BuildAccelerators(bool enable, bool skipQuotePriced);
    // Whether the low 16 bits of `id` lie in the load (primary) or the
    // load-and-go (secondary) range; false for every id while a range is
    // empty.
    bool InPrimaryRange(int id) const;
    bool InSecondaryRange(int id) const;
    // The handle the key filters translate with; null while nothing is built.
    HACCEL Accelerators() const { return m_accelerators; }
    const std::vector<ACCEL>& AccelEntries() const { return m_entries; }

    // The program's table (the order windows' hot keys); null until the
    // program sets it.
    static CHotKeyTable* Instance() { return s_instance; }
    static void SetInstance(CHotKeyTable* table) { s_instance = table; }

    int Mode = 2;
    int ModeMask = 8;
    HotKeyRows Rows;
    // Where rows left out of a load are told; nothing when unset.
    std::function<void(const CString&)> LogLine;
    // Low above high: the range is empty.
    std::uint16_t PrimaryLow = 16000, PrimaryHigh = 0, SecondaryLow = 16000, SecondaryHigh = 0;

private:
    void BuildEntries();

    static inline CHotKeyTable* s_instance = nullptr;
    HACCEL m_accelerators = nullptr;
    std::vector<ACCEL> m_entries;
};
