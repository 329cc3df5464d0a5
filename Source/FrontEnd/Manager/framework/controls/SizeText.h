// A size written into a caller's buffer, for rows formatted as the data
// arrives (no allocation).
#pragma once

// ConvertSize's text (GuiFormat.h) into `out` (`n` characters with the
// terminator, cut to fit); its length.
int ConvertSizeInto(int size, bool lots, bool roundLots, wchar_t* out, int n);
