// The monitor's export lines, free of windows: cells of server texts joined
// by ",". A cell holding a comma, a quote or a line break is quoted (quotes
// doubled), and a cell that begins with =, +, - or @ and does not read as
// a number gets an apostrophe first, so that a spreadsheet opening the file
// runs no formula. The date-range file is UTF-16LE with its byte-order
// mark and CR LF after each line.
#pragma once

#include "Platform/Core/String.h"

#include <string>
#include <vector>

// One cell as it is written.
CString TmExportCell(const CString& text);
// The line of `cells`: a "," goes before a cell only when the line already
// holds text, so empty cells at its start leave no separator.
CString TmExportLine(const std::vector<CString>& cells);
// The line of `cells` and its CR LF as UTF-16LE bytes appended to `out`.
void AppendExportLineUtf16(std::string& out, const std::vector<CString>& cells);
// `text` as UTF-16LE bytes appended to `out` (the mark is the caller's).
void AppendUtf16(std::string& out, const CString& text);
// The byte-order mark of a UTF-16LE file.
inline constexpr char Utf16Mark[] = "\xFF\xFE";

// The day after "YYYYMMDD" by the calendar (so a change of daylight saving
// time moves no day), skipping Saturdays and Sundays; `skipped` counts the
// days passed over. Empty for a text that is no date.
CString TmNextBusinessDay(const CString& day, int* skipped = nullptr);
