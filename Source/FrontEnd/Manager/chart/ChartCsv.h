// The chart window's CSV bars, free of the toolkit: one bar per line,
// "symbol,YYYYMMDDHHMMSS,open,high,low,close,volume,extra", where the extra
// part alternates panel numbers and values ("1,2.5,1,NULL"), each pair one
// extra series. Numbers are read with a point as the decimal separator
// whatever the user's locale.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

namespace chartwindow {
// The longest line, symbol, date text and extra part read.
constexpr int CsvMaxLine = 1023, CsvMaxSymbol = 55, CsvMaxDate = 50, CsvMaxExtra = 511;

struct CCsvValue {
    int Panel = 0;
    bool HasValue = false;  // false for "NULL" or an empty value
    double Value = 0;
};

struct CCsvBar {
    CString Symbol;
    CStringA DateTime;
    double Open = 0, High = 0, Low = 0, Close = 0;
    int Volume = 0;
    std::vector<CCsvValue> Extras;
};

// One line; false when it does not give all eight fields (a line that ends
// after the volume), a number field holds no number, or a field is longer
// than its bound. Leading blanks are skipped. An empty value between two
// commas keeps its place (a pair without a value); a comma at the very end
// adds nothing; a panel text that is no number is panel 0.
bool ParseCsvBarLine(const CString& line, CCsvBar& bar);
} // namespace chartwindow
