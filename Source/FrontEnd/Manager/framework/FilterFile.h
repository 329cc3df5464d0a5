// Filter files (".ftr"): the conditions of a row filter, one condition line
// each ("~" column, kind, operator, flag, number, text, date, time, commas
// between) followed by the condition's accepted values, one a line.
// UTF-16LE text with its mark; read also without the mark and as UTF-8
// with its mark. Numbers are written with "%.10lg" and read with a point,
// whatever the user's locale.
//
// Filters that mark their files write "***CONVERTED***" as the first line;
// reading such a filter's file without the mark moves every column one to
// the left (files of a numbering that counted columns from 1).
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "Platform/Core/String.h"

#include <map>
#include <memory>
#include <vector>

// A filter's conditions by column key; the filter owns them.
using FilterConditions = std::map<int, std::unique_ptr<CFilterItem>>;

namespace filterfile {

// The first line of a marked file. Part of the file format, so never
// translated: a language module must not change what a file means.
inline constexpr wchar_t kConvertedMarker[] = L"***CONVERTED***";

// Lines are read up to this length; the rest of a longer line is dropped.
constexpr int kMaxLine = 550;

// One condition line into its column and condition: the date and the time
// are the last two fields, so a text may hold commas. False unless all eight
// fields are there and the text, date and time hold no NUL. A lone blank in the text, date or time reads as empty;
// fields longer than CFilterItem takes are cut. With `trimTexts` the three
// texts lose their blanks on both sides first.
bool ParseConditionLine(const CString& line, int& column, CFilterItem& item, bool trimTexts = false);

// Reads a filter file's lines (empty ones are skipped). A later condition
// of the same column replaces the earlier one; values before the first
// condition and after a condition line that does not parse are dropped.
FilterConditions ParseFilterLines(const std::vector<CString>& lines, bool knowsMarker, bool trimTexts = false);

// False when the file cannot be read; `conditions` is then untouched.
// White space at the start of every line but the first is skipped, so a
// line of blanks is no value and an indented condition line is still one.
bool ReadFilterFile(LPCTSTR path, bool knowsMarker, FilterConditions& conditions, bool trimTexts = false);

// The file's text: the marker line when asked for, then every condition
// in key order.
CString FormatFilterText(const FilterConditions& conditions, bool marker);

// Writes through a temporary file renamed over the old one, so that a
// failed write leaves the old file whole; false when it could not be
// written.
bool WriteFilterFile(LPCTSTR path, const FilterConditions& conditions, bool marker);

} // namespace filterfile
