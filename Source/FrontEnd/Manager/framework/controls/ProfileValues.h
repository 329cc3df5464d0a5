// Integer lists, column sets and fonts as single values of an ini file.
// Their texts are numbers and face names, which no language maps, so they
// go through the plain profile calls.
//
// A list is decimal integers separated by one blank ('12 3 0 40'); readers
// split at any run of blanks, set element i from the i-th token (0 for a
// token that is no number) and leave the elements past the last token as
// they were. A font is one value of 14 comma-separated fields under the
// key <prefix>SkinFont: face, point size, bold, italic, width, escapement,
// orientation, underline, strike-out, character set, output precision,
// clip precision, quality, pitch and family.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/WinGdi.h"

#include <vector>

namespace qel::profile {

// The integers of a list text (at most n); `allNumbers`, when given, tells
// whether every token read was a whole number.
std::vector<int> ParseList(const CString& text, int n, bool* allNumbers);
// The integers of a list value (at most n).
std::vector<int> ReadList(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR file, int n);
// Writes the values, one blank between them; the key stays, empty, for none.
BOOL WriteList(LPCTSTR section, LPCTSTR key, LPCTSTR file, const std::vector<int>& values);
// A saved column order as a permutation of 0 to count - 1: the ids in the
// order read, duplicates and ids outside the range dropped, then the
// missing ones in ascending order.
std::vector<int> RepairColumnOrder(const std::vector<int>& read, int count);

} // namespace qel::profile

// The number of elements set.
int ReadProfileIntArrayDef(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR file, int* values, int n);
void ReadProfileIntArray(LPCTSTR section, LPCTSTR key, LPCTSTR file, int* values, int n);
// Every value; the profile write's result.
BOOL WriteProfileIntArray(LPCTSTR section, LPCTSTR key, LPCTSTR file, const int* values, int n);
// Negative values left out.
void WriteProfileIndexArray(LPCTSTR section, LPCTSTR key, LPCTSTR file, const int* values, int n);

// Column descriptors: any type with int members Id and Width (CQelColumn).
template <class COLUMN>
int ReadProfileColumnIds(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR file, COLUMN* columns, int n)
{
    const std::vector<int> ids = qel::profile::ReadList(section, key, defaultText, file, n);
    for (std::size_t i = 0; i < ids.size(); ++i)
        columns[i].Id = ids[i];
    return static_cast<int>(ids.size());
}
template <class COLUMN> int ReadProfileColumnWidths(LPCTSTR section, LPCTSTR key, LPCTSTR file, COLUMN* columns, int n)
{
    const std::vector<int> widths = qel::profile::ReadList(section, key, _T(""), file, n);
    for (std::size_t i = 0; i < widths.size(); ++i)
        columns[i].Width = widths[i];
    return static_cast<int>(widths.size());
}
// Ids of -1 (no column) left out; other negative ids are written.
template <class COLUMN> void WriteProfileColumnIds(LPCTSTR section, LPCTSTR key, LPCTSTR file, const COLUMN* columns, int n)
{
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
        if (columns[i].Id != -1)
            ids.push_back(columns[i].Id);
    qel::profile::WriteList(section, key, file, ids);
}
// Widths of 0 or below left out unless `allWidths`.
template <class COLUMN>
void WriteProfileColumnWidths(LPCTSTR section, LPCTSTR key, LPCTSTR file, const COLUMN* columns, int n, bool allWidths)
{
    std::vector<int> widths;
    for (int i = 0; i < n; ++i)
        if (allWidths || columns[i].Width > 0)
            widths.push_back(columns[i].Width);
    qel::profile::WriteList(section, key, file, widths);
}

// The font of <prefix>SkinFont at `dotsPerInch` (the device context's
// LOGPIXELSY); a missing key gives the default font (8-point "Microsoft
// Sans Serif"). False, the font left as it was, for an empty value, fewer
// than 14 fields or a point size of 0 or below.
bool ReadProfileFont(LPCTSTR section, LPCTSTR file, LOGFONT& font, int dotsPerInch, LPCTSTR prefix);
bool ReadProfileFont(LPCTSTR section, LPCTSTR file, LOGFONT& font, HDC dc, LPCTSTR prefix);
// Writes the font; the point size is that of the height's magnitude, so a
// positive height reads back. Removes the 14 older keys of the prefix
// (<prefix>FontName ...) when <prefix>FontName is still there.
BOOL WriteProfileFont(LPCTSTR section, LPCTSTR file, const LOGFONT& font, int dotsPerInch, LPCTSTR prefix);
BOOL WriteProfileFont(LPCTSTR section, LPCTSTR file, const LOGFONT& font, HDC dc, LPCTSTR prefix);
