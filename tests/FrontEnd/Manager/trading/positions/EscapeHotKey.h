// An order hot key on Escape in the program's accelerator table while it
// lives, written to the hot key file and loaded as at start-up: the
// position windows' Escape must end a drag before such a key fires.
#pragma once

#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"

#include <memory>

namespace hotkeytest {

class EscapeHotKey {
public:
    EscapeHotKey()
    {
        keys.Install();
        HotKeyRows rows;
        auto row = std::make_unique<CHotKeyRow>(keys.AddRow(11001));
        row->Key = VK_ESCAPE;
        rows.push_back(std::move(row));
        WriteHotKeyFile(CHotKeyTable::FileName, rows);
        keys.table.BuildAccelerators(true, false);
    }
    ~EscapeHotKey() { keys.Uninstall(); }
    bool Live() const { return keys.table.Accelerators() != nullptr; }

private:
    CTestHotKeys keys;
};

} // namespace hotkeytest
