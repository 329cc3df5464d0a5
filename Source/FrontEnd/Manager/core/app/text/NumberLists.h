// Lists of numbers in the windows' settings sections ("12,0,255",
// "10 20 30 40"), read as the old "%d,%d..." formats read them but never
// past the text or the array.
#pragma once

#include "Platform/Core/String.h"

// Up to `count` integers separated by `separator` (blanks around them
// allowed), as "%d<sep>%d..." reads them: reading stops at the first item
// that is not a number. The rest of `out` is 0; the count read is returned.
int ParseIntList(const CString& text, wchar_t separator, int* out, int count);
