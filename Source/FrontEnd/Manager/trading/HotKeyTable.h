// The hot key table: the hot key rows and the accelerator table every
// frame translates keys with. Of it this holds the mode the settings give
// it (Mode and Override of "OES-HotKeys").
#pragma once

class CHotKeyTable {
public:
    CHotKeyTable() = default;
    virtual ~CHotKeyTable() = default;
    CHotKeyTable(const CHotKeyTable&) = delete;
    CHotKeyTable& operator=(const CHotKeyTable&) = delete;

    // The override key choice: 2 gives mask 4, 3 mask 16, any other 8.
    void SetModeMask(int overrideKey);
    // The mask as a mode number: 2 for 4, 1 for 8, 3 for 16, -1 otherwise.
    int GetModeFromMask() const;

    int Mode = 2;
    int ModeMask = 8;
};
