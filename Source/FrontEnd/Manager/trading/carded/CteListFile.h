// The carded trade entry's two pick lists on disk: kind 1 the symbols
// (".\$QelCteSym.dat"), kind 2 the contras (".\$QelCteContra.dat"), in the
// working folder and shared by every window. Each is UTF-16 text with its
// byte-order mark, one entry a line as "text,flag": the flag 1 puts the
// entry into the window's list box as well as its combo.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

struct CCteListEntry {
    CString Text;
    bool Shown = false;
    bool operator==(const CCteListEntry&) const = default;
};

// The file of a list kind (1 or 2); empty for another kind.
CString CteListFileName(int kind);

// Every entry of the file in its order. A line without a text before its
// first comma and a whole number after it, or longer than 511 characters,
// is skipped; any flag but 0 counts as set. False, with no entry, when the
// file cannot be read.
bool ReadCteListFile(LPCTSTR path, std::vector<CCteListEntry>& entries);

// Writes the entries in their order through a temporary file, so that a
// failed write leaves the old file whole; an empty list leaves a file of its
// byte-order mark alone. An entry the file could not give back (empty, a
// comma, a line end or NUL, over 509 characters) is left out. False when the
// file could not be written.
bool WriteCteListFile(LPCTSTR path, const std::vector<CCteListEntry>& entries);
