// A window's hot button slots as its section keeps them ("HkButtons"): 24
// records "~%hd,%ld,%ld," of a hot key id (0: an empty slot), the button's
// back colour and its text colour. Manager runs as a manager station, whose
// windows make no hot buttons: they read the slots and write them back
// unchanged.
#pragma once

#include "Platform/Core/String.h"

#include <array>

// One button slot: its hot key id (0 empty) and colours.
struct CHkButtonEntry {
    short HotKeyId = 0;
    long BackColour = 0;
    long TextColour = 0;
    bool operator==(const CHkButtonEntry&) const = default;
};
using HkButtonEntries = std::array<CHkButtonEntry, 24>;

// The "~%hd,%ld,%ld," records of HkButtons into the slots in order (at
// most 24; the rest empty); a missing or malformed number reads as 0.
HkButtonEntries ParseHkButtons(const CString& text);
// All 24 slots as records, an empty one with three zeros.
CString FormatHkButtons(const HkButtonEntries& entries);
