// The hot key table: it loads the rows of the hot key file (`CHotKeyRow`,
// HotKeyRow.h), holds the mode the settings give it (Mode and Override of
// "OES-HotKeys"), the accelerator table built from the rows (what the
// windows' key filters translate keys through) and the two ranges of
// command ids that its keys give: the load commands (a row's own Id) and
// the load-and-go commands (Id + 2000). Both programs link it: Manager's
// order windows and the chart program's view.
#pragma once

#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "Platform/Gui/WinUser.h"

#include <cstdint>
#include <functional>
#include <vector>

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
    // With `enable` false: the entries emptied, the handle left with the
    // base keys alone, null without them (rows and ranges stay). With it true: the rows loaded again,
    // then the entries, the ranges and a new handle built from them (a row
    // of Mode 0 gets a second key with ModeMask added, of the other
    // family). A build starts from a cleared table and stops at
    // MaxAccelEntries; the rows left without keys are told to LogLine.
    //
    // Rows are used as the file holds them: executors (the order windows,
    // the chart's hot keys) validate a row before they act on it.
    void BuildAccelerators(bool enable, bool skipQuotePriced);
    // The program's own keys (the main frame's start-up keys), which the
    // accelerator table holds ahead of the rows' keys from now on, whether
    // the rows are built or not; an empty list takes them out. The handle is
    // made again; rows, entries and ranges stay.
    void SetBaseAccelerators(const std::vector<ACCEL>& entries);
    // Whether the low 16 bits of `id` lie in the load (primary) or the
    // load-and-go (secondary) range; false for every id while a range is
    // empty.
    bool InPrimaryRange(int id) const;
    bool InSecondaryRange(int id) const;
    // The handle the key filters translate with; null while nothing is built.
    HACCEL Accelerators() const { return m_accelerators; }
    const std::vector<ACCEL>& AccelEntries() const { return m_entries; }

    // A key of `msg` (not a held key's repeat) translated through the
    // program's table into a command sent to `target`; false when the
    // table has no such key or there is no table.
    static bool TranslateFor(HWND target, MSG* msg);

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
    // The handle made anew from the base keys and the rows' entries.
    void MakeHandle();

    static inline CHotKeyTable* s_instance = nullptr;
    HACCEL m_accelerators = nullptr;
    std::vector<ACCEL> m_entries;
    std::vector<ACCEL> m_baseEntries;
};
