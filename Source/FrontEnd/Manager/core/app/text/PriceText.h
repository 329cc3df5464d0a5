// Prices and sizes written into a caller's buffer, for the windows whose
// rows are formatted as the data arrives and must allocate nothing there.
#pragma once

class CGlobal;

// CGlobal::FormatPrice's text into `out` (`size` characters with the
// terminator, cut to fit); its length.
int FormatPriceInto(const CGlobal& global, double price, wchar_t* out, int size);
