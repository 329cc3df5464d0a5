#include "FrontEnd/Manager/trading/ticket/HkButtonRecords.h"

#include <cwchar>

namespace {

// The standard integer conversion of a token: leading blanks, a sign and
// digits; anything else gives what was read so far (0 for nothing).
long TokenNumber(const CString& token)
{
    return std::wcstol(token.GetString(), nullptr, 10);
}

} // namespace

HkButtonEntries ParseHkButtons(const CString& text)
{
    HkButtonEntries entries{};
    std::size_t filled = 0;
    int colours = -1; // -1 waiting for a '~', else the colours read so far
    int start = 0;
    const int length = text.GetLength();
    while (start <= length && filled < entries.size()) {
        int end = text.Find(L',', start);
        if (end < 0)
            end = length;
        const CString token = text.Mid(start, end - start);
        start = end + 1;
        if (!token.IsEmpty() && token[0] == L'~') {
            entries[filled] = CHkButtonEntry{};
            entries[filled].HotKeyId = static_cast<short>(TokenNumber(token.Mid(1)));
            colours = 0;
        } else if (colours == 0) {
            entries[filled].BackColour = TokenNumber(token);
            colours = 1;
        } else if (colours == 1) {
            entries[filled].TextColour = TokenNumber(token);
            colours = -1;
            ++filled;
        }
        if (end == length)
            break;
    }
    return entries;
}

CString FormatHkButtons(const HkButtonEntries& entries)
{
    CString text;
    for (const CHkButtonEntry& entry : entries) {
        CString record;
        record.Format(L"~%hd,%ld,%ld,", entry.HotKeyId, entry.BackColour, entry.TextColour);
        text += record;
    }
    return text;
}
