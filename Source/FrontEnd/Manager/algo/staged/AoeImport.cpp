/*
 * Turns the text of an order file into ImportLine records. ParseImportText cuts the text at line
 * feeds and hands each piece to ParseImportLine, which moves one cursor through the fields with
 * Field and Comma. Reading stops at the first line that is refused, and the lines before it stay
 * in the caller's vector.
 */
#include "FrontEnd/Manager/algo/staged/AoeImport.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"

#include <cwchar>

namespace aoe {

namespace {

// A field of one or more characters up to the next comma (or, with
// `toEnd`, to the end); false when it is empty or longer than `most`.
bool Field(const wchar_t*& at, const wchar_t* end, int most, bool toEnd, CString& out)
{
    const wchar_t* start = at;
    while (at < end && (toEnd || *at != L','))
        ++at;
    const int length = static_cast<int>(at - start);
    if (length < 1 || length > most)
        return false;
    // The cursor is left on the comma, not behind it, so a Comma call has to follow before the
    // next field.
    out = CString(start, length);
    return out.Find(L'~') < 0;
}

bool Comma(const wchar_t*& at, const wchar_t* end)
{
    if (at >= end || *at != L',')
        return false;
    ++at;
    return true;
}

// A side that matches none of the letters comes back in upper case and is not refused here.
CString SideText(CString side)
{
    side.MakeUpper();
    const std::pair<unsigned, unsigned> letters[] = {{3752, 2709}, {3753, 2710}, {3779, 2711}, {3782, 3232}};
    for (const auto& [letter, text] : letters)
        if (side == LoadResString(letter))
            return LoadResString(text);
    return side;
}

} // namespace

bool ParseImportLine(const CString& line, bool extraFields, ImportLine& out)
{
    out = ImportLine();
    // wcslen stops at the first NUL, so a NUL inside the line makes the two lengths differ.
    if (line.GetLength() > MaxImportLine || static_cast<int>(std::wcslen(line.GetString())) != line.GetLength())
        return false;
    const wchar_t* at = line.GetString();
    const wchar_t* end = at + line.GetLength();
    if (!Field(at, end, MaxImportSide, false, out.Side) || !Comma(at, end) ||
        !Field(at, end, MaxImportSide, false, out.Symbol) || !Comma(at, end))
        return false;
    while (at < end && (*at == L' ' || *at == L'\t'))
        ++at;
    const wchar_t* digits = at;
    if (at < end && (*at == L'-' || *at == L'+'))
        ++at;
    long long qty = 0;
    const wchar_t* first = at;
    while (at < end && *at >= L'0' && *at <= L'9') {
        if (qty < 1000000000LL)
            qty = qty * 10 + (*at - L'0');
        ++at;
    }
    // No digit was read, as with "abc" or a lone "-".
    if (at == first)
        return false;
    if (qty > 0x7FFFFFFF)
        qty = 0x7FFFFFFF;
    out.Qty = static_cast<int>(*digits == L'-' ? -qty : qty);
    // Without the extra fields, whatever follows the digits is ignored: "B,X,100,5" gives quantity
    // 100. With them, a comma must come right after the digits.
    if (extraFields) {
        if (!Comma(at, end) || !Field(at, end, MaxImportText, false, out.Price) || !Comma(at, end) ||
            !Field(at, end, MaxImportText, false, out.Dest) || !Comma(at, end) ||
            !Field(at, end, MaxImportText, true, out.Strategy))
            return false;
    }
    out.Side = SideText(out.Side);
    return true;
}

ImportResult ParseImportText(const CString& text, bool extraFields, std::vector<ImportLine>& lines, int& failedLine)
{
    lines.clear();
    failedLine = 0;
    const wchar_t* at = text.GetString();
    const wchar_t* end = at + text.GetLength();
    int number = 0;
    while (at < end) {
        ++number;
        const wchar_t* start = at;
        while (at < end && *at != L'\n')
            ++at;
        CString line(start, static_cast<int>(at - start));
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r')
            line = line.Left(line.GetLength() - 1);
        // Only the first line can be empty here, because the skip at the end of the loop swallows
        // later blank lines.
        if (line.IsEmpty()) {
            failedLine = number;
            return ImportResult::CannotRead;
        }
        ImportLine parsed;
        if (!ParseImportLine(line, extraFields, parsed)) {
            failedLine = number;
            return ImportResult::CannotParse;
        }
        lines.push_back(parsed);
        while (at < end && (*at == L'\n' || *at == L'\r' || *at == L' ' || *at == L'\t'))
            ++at;
    }
    return ImportResult::Read;
}

} // namespace aoe
