// Maker filter files ".\Filters\<name>.ltf": UTF-16 text, an action line
// ("<Show>" or "<Hide>", the last one wins) and one maker id a line. Only a
// plain name (IsPlainFilterName) names a file; anything else is no filter.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

// The longest line a filter holds; longer lines are cut there.
constexpr int MakerFilterLineLength = 59;

struct CMakerFilter {
    // -1 without an action line, 0 show the makers, 1 hide them.
    int Action = -1;
    std::vector<CString> Makers; // in file order, none empty
};

// ".\Filters\<name>.ltf".
CString MakerFilterPath(const CString& name);
// False when the name is not plain or the file cannot be read (`filter`
// then holds nothing).
bool ReadMakerFilter(const CString& name, CMakerFilter& filter);
// The action line ("<Hide>" unless `show`) and every non-empty maker,
// written to a temporary file renamed over the old one; the Filters folder
// is made when missing. False when the name is not plain or nothing could
// be written.
bool WriteMakerFilter(const CString& name, bool show, const std::vector<CString>& makers);
// The names of the filter files, as the folder lists them.
std::vector<CString> ListMakerFilters();
