// The hot key table: it loads the rows of the hot key file (`CHotKeyRow`,
// HotKeyRow.h), holds the mode the settings give it (Mode and Override of
// "OES-HotKeys"), the accelerator table built from the rows (what the
// windows' key filters translate keys through) and the two ranges of
// command ids that its keys give: the load commands (a row's own Id) and
// the load-and-go commands (Id + 2000).
#pragma once

#include "FrontEnd/Manager/core/app/settings/HotKeyRow.h"
#include "Platform/Gui/WinUser.h"

#include <cstdint>
#include <functional>
#include <vector>

class COrderMsg;

// The order type text of a hot key row's price type code (1 "STP", 2
// "S-STP", 3 "STP LMT", 4, 5, 10); empty for none and for the pegs.
CString GetHotKeyOrderTypeText(int code);
// A peg code (6 to 9) puts its letter at the end of the order's ExecInst,
// after a blank when ExecInst holds codes already; other codes add nothing.
void AppendHotKeyPeg(COrderMsg& order, int code);
// The quantity a hot key row takes from the position: the close actions
// (7 all, 8 half, 64 a quarter, 68 three quarters) and the quantity codes
// -1, -4, -5 and -10 of the same shares; -1 when the row's quantity is
// none of them.
int GetHotkeyPositionQty(int action, int qtyCode, int position, bool roundUp);
// The price a hot key row with "(Current)" in its price takes from the
// window's shown price text and the row's offset: a keyword form keeps its
// keyword and adds the offset to its own; a number adds the offset (and is
// then a number without an increment); a price word ("MKT") stays as it is.
void ResolveCurrentHotKeyPrice(const CString& shown, double rowOffset, CString& price, double& increment);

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
    // The mask as an override number: 1 for 8, 2 for 4, 3 for 16, -1 otherwise.
    int GetModeMaskNumber() const;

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
    // family). A build starts from a cleared table and stops at
    // MaxAccelEntries; the rows left without keys are told to LogLine.
    //
    // Rows are used as the file holds them: executors (the order windows,
    // the chart's hot keys) validate a row before they act on it.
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

    // Both 0 until the settings set them.
    int Mode = 0;
    int ModeMask = 0;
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

// The name of the program's table's row of the id (a hot button's label);
// empty without a table or such a row.
CString HotKeyRowName(int id);

class CGlobal;
// With LevelOne (OES-HotKeys) a hot key order that fails its checks opens a
// Level 1 window filled from it (the hot key row's repeat count, 1 without
// the row) instead of a message; `centreToken` is the opening window's.
void OpenLevelOneForHotKeyOrder(CGlobal& global, const COrderMsg& order, int hotKeyId, int centreToken);

class CWnd;
// The cancel family of the hot keys' special codes (22 to 26, 54 to 56, 63
// and 66): asked first under MultiCxlConfirm (No the default), then the
// cache cancels the symbol's group. False for a code of no cancel.
bool RunCancelHotKey(CGlobal& global, CWnd& owner, int code, const CString& symbol, char instrument);
