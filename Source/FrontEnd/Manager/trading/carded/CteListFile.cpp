/*
 * Turns pick list files into entries and back, one line an entry, split at the first comma.
 * Reading skips a line it cannot parse and carries on, while writing leaves out a text that would
 * not survive that parsing. Both share one line limit.
 */
#include "FrontEnd/Manager/trading/carded/CteListFile.h"

#include "Platform/Core/File.h"

namespace {

constexpr int MaxLine = 511;

// "%[^,],%d": a text up to the first comma, then a whole number (blanks
// before it and anything after it allowed).
bool ParseEntry(const CString& line, CCteListEntry& entry)
{
    const int comma = line.Find(L',');
    // Covers a line without a comma (-1) and one with nothing before it (0).
    if (comma <= 0)
        return false;
    int at = comma + 1;
    while (at < line.GetLength() && (line[at] == L' ' || line[at] == L'\t'))
        ++at;
    if (at < line.GetLength() && (line[at] == L'-' || line[at] == L'+'))
        ++at;
    const int digits = at;
    bool nonZero = false;
    while (at < line.GetLength() && line[at] >= L'0' && line[at] <= L'9')
        nonZero = nonZero || line[at++] != L'0';
    // No digit after the optional sign, as in "IBM," or "IBM,x", rejects the line; "IBM, 1" gives
    // "IBM" with its flag set.
    if (at == digits)
        return false;
    entry.Text = line.Left(comma);
    entry.Shown = nonZero;
    return true;
}

bool Writable(const CString& text)
{
    // The two characters kept back are the ",0" or ",1" added on writing: 509 + 2 = 511.
    return !text.IsEmpty() && text.GetLength() <= MaxLine - 2 && text.Find(L',') < 0 && text.Find(L'\r') < 0 && text.Find(L'\n') < 0 && text.Find(L'\0') < 0;
}

} // namespace

CString CteListFileName(int kind)
{
    switch (kind) {
    case 1: return L".\\$QelCteSym.dat";
    case 2: return L".\\$QelCteContra.dat";
    default: return CString();
    }
}

bool ReadCteListFile(LPCTSTR path, std::vector<CCteListEntry>& entries)
{
    entries.clear();
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines, MaxLine))
        return false;
    bool first = true;
    for (CString& line : lines) {
        // Reading a line also skips the blanks that start the next one.
        if (!first)
            line.TrimLeft(L" \t");
        first = false;
        CCteListEntry entry;
        if (ParseEntry(line, entry))
            entries.push_back(entry);
    }
    return true;
}

bool WriteCteListFile(LPCTSTR path, const std::vector<CCteListEntry>& entries)
{
    std::vector<CString> lines;
    for (const CCteListEntry& entry : entries)
        if (Writable(entry.Text))
            lines.push_back(entry.Text + (entry.Shown ? L",1" : L",0"));
    // An entry left out above does not make the result false.
    return WriteUnicodeTextLines(path, lines) != FALSE;
}
