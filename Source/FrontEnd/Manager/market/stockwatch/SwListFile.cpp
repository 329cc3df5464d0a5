/*
 * Maps a stock list between lines of text and typed entries: Read runs each non-empty line through
 * Parse, and Write runs each entry back through Format.
 */
#include "FrontEnd/Manager/market/stockwatch/SwListFile.h"

#include "Platform/Core/File.h"

CSwListFile::Entry CSwListFile::Parse(const CString& line)
{
    if (line == _T("~~~"))
        return {Blank, CString()};
    // "*Tech" gives a Label with the text "Tech".
    if (!line.IsEmpty() && line[0] == _T('*'))
        return {Label, line.Mid(1)};
    return {Symbol, line};
}

CString CSwListFile::Format(const Entry& entry)
{
    switch (entry.Type) {
    case Blank: return _T("~~~");
    case Label: return _T("*") + entry.Text;
    default: return entry.Text;
    }
}

bool CSwListFile::Read(const CString& path)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines, MaxLine))
        return false;
    // Cleared only after the file was read, so a failed read keeps the old entries.
    Entries.clear();
    for (const CString& line : lines)
        if (!line.IsEmpty())
            Entries.push_back(Parse(line));
    return true;
}

bool CSwListFile::Write(const CString& path) const
{
    std::vector<CString> lines;
    lines.reserve(Entries.size());
    for (const Entry& entry : Entries)
        lines.push_back(Format(entry));
    return WriteUnicodeTextLines(path, lines) != FALSE;
}
