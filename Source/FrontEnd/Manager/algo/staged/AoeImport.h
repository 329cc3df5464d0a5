// Import files of staged orders: one order a line, "side,symbol,quantity"
// or, with the three extra fields, "side,symbol,quantity,price,destination,
// strategy" (the strategy to the end of the line). Lines are read with
// bounds: a line over 511 characters, a side or symbol over 15, a price,
// destination or strategy over 55, or a field holding "~" or a NUL is
// refused as unreadable, never cut.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

namespace aoe {

constexpr int MaxImportLine = 511, MaxImportSide = 15, MaxImportText = 55;

struct ImportLine {
    CString Side, Symbol, Price, Dest, Strategy;
    int Qty = 0;
};

// One line in the form `extraFields` selects; false when it has too few
// fields or breaks a bound. The side is turned to upper case and a one-letter
// side ("B", "S", "T", "C") to its text.
bool ParseImportLine(const CString& line, bool extraFields, ImportLine& out);

enum class ImportResult { Read, CannotOpen, CannotRead, CannotParse };

// The lines of a whole file's text (read as a Unicode text file): after each
// line its line break and the white space that follows are skipped. On a
// failure `lines` holds the lines before it and `failedLine` the 1-based
// number of the line that failed.
ImportResult ParseImportText(const CString& text, bool extraFields, std::vector<ImportLine>& lines, int& failedLine);

} // namespace aoe
