// A stock list file (".stk"): UTF-16 text with its byte-order mark, one row
// a line in list order: a symbol or spread name, "*" and a label's text, or
// "~~~" for a blank row. The files come from other traders too: a line
// longer than MaxLine characters is skipped, never cut into a symbol, and
// empty lines add nothing. Writing goes to a temporary file renamed over
// the old one, so a failed write leaves the old file whole.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CSwListFile {
public:
    static constexpr int MaxLine = 55;
    enum Kind { Symbol, Label, Blank };
    struct Entry {
        Kind Type = Symbol;
        CString Text;
        bool operator==(const Entry&) const = default;
    };

    // The kind of one line ("~~~x" is a symbol).
    static Entry Parse(const CString& line);
    static CString Format(const Entry& entry);
    // False when the file cannot be read.
    bool Read(const CString& path);
    // False when the file could not be written; the old one stays.
    bool Write(const CString& path) const;

    std::vector<Entry> Entries;
};
