// The destination list dialog that a window family shows for another: the
// family that owns the dialog installs it, the others call EditDestList.
#pragma once

#include "Platform/Core/Collections.h"

#include <functional>

class CWnd;

// Shows the list dialog of `instrument`'s destinations over `parent`, filled
// with `entries`; true with the list's names in `entries` after OK.
using DestListEditor = std::function<bool(CWnd* parent, wchar_t instrument, CStringArray& entries)>;

void SetDestListEditor(DestListEditor editor);
// False without an installed dialog or when the dialog was cancelled.
bool EditDestList(CWnd* parent, wchar_t instrument, CStringArray& entries);
