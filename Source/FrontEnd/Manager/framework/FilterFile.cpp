#include "FrontEnd/Manager/framework/FilterFile.h"

#include "Platform/Core/File.h"

#include <charconv>
#include <climits>
#include <string>
#include <utility>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == L'\r'; }
constexpr wchar_t kLeadingBlanks[] = L" \t\v\f\r";

// "%d" of scanf: leading white space, a sign, digits; the whole field.
bool ReadInt(std::wstring_view field, int& value)
{
    std::size_t i = 0;
    while (i < field.size() && IsBlank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == L'+' || field[i] == L'-'))
        negative = field[i++] == L'-';
    if (i == field.size())
        return false;
    long long n = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < L'0' || field[i] > L'9')
            return false;
        n = n * 10 + (field[i] - L'0');
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    n = negative ? -n : n;
    if (n > INT_MAX)
        return false;
    value = static_cast<int>(n);
    return true;
}

// "%lf" of scanf in the "C" locale: the whole field.
bool ReadDouble(std::wstring_view field, double& value)
{
    std::size_t i = 0;
    while (i < field.size() && IsBlank(field[i]))
        ++i;
    std::string narrow;
    for (; i < field.size(); ++i) {
        if (field[i] > 0x7F)
            return false;
        narrow += static_cast<char>(field[i]);
    }
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '+' || *first == '-'))
            return false;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

std::wstring_view Trimmed(std::wstring_view field)
{
    while (!field.empty() && IsBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && IsBlank(field.back()))
        field.remove_suffix(1);
    return field;
}

CString TextField(std::wstring_view field, int maxLength)
{
    if (field == L" ")
        return CString();
    return CString(field.substr(0, static_cast<std::size_t>(maxLength)));
}

} // namespace

namespace filterfile {

bool ParseConditionLine(const CString& line, int& column, CFilterItem& item, bool trimTexts)
{
    const std::wstring_view text(line.GetString(), static_cast<std::size_t>(line.GetLength()));
    if (text.empty() || text[0] != L'~')
        return false;
    // The five numbers end at a comma each; the date and the time are the
    // line's last two fields (neither holds a comma), and the text is what
    // lies between, commas and all.
    std::wstring_view fields[8];
    std::size_t start = 1;
    for (int i = 0; i < 5; ++i) {
        const std::size_t comma = text.find(L',', start);
        if (comma == std::wstring_view::npos)
            return false;
        fields[i] = text.substr(start, comma - start);
        start = comma + 1;
    }
    const std::size_t timeComma = text.rfind(L',');
    if (timeComma == std::wstring_view::npos || timeComma < start || timeComma == 0)
        return false;
    const std::size_t dateComma = text.rfind(L',', timeComma - 1);
    if (dateComma == std::wstring_view::npos || dateComma < start)
        return false;
    fields[5] = text.substr(start, dateComma - start);
    fields[6] = text.substr(dateComma + 1, timeComma - dateComma - 1);
    fields[7] = text.substr(timeComma + 1);
    // The texts take at least one character each (a blank for an empty one).
    if (fields[5].empty() || fields[6].empty() || fields[7].empty())
        return false;
    // A NUL ends a text where the line is written: such a condition would
    // not read back as it was read.
    for (int i = 5; i < 8; ++i)
        if (fields[i].find(L'\0') != std::wstring_view::npos)
            return false;
    int key = 0, kind = 0, op = 0, flag = 0;
    double number = 0;
    if (!ReadInt(fields[0], key) || !ReadInt(fields[1], kind) || !ReadInt(fields[2], op) ||
        !ReadInt(fields[3], flag) || !ReadDouble(fields[4], number))
        return false;
    if (trimTexts)
        for (int i = 5; i < 8; ++i)
            fields[i] = Trimmed(fields[i]);
    column = key;
    item.Kind = kind;
    item.Operator = op;
    item.Flag = flag;
    item.Number = number;
    item.Text = TextField(fields[5], CFilterItem::kMaxText);
    item.Date = TextField(fields[6], CFilterItem::kMaxDateTime);
    item.Time = TextField(fields[7], CFilterItem::kMaxDateTime);
    return true;
}

FilterConditions ParseFilterLines(const std::vector<CString>& lines, bool knowsMarker, bool trimTexts)
{
    FilterConditions conditions;
    CFilterItem* last = nullptr;
    bool converted = !knowsMarker;
    bool first = true;
    for (const CString& whole : lines) {
        if (whole.IsEmpty())
            continue;
        const CString line = whole.Left(kMaxLine);
        const bool isFirst = std::exchange(first, false);
        if (isFirst && knowsMarker && line == kConvertedMarker) {
            converted = true;
            continue;
        }
        if (line[0] == L'~') {
            auto item = std::make_unique<CFilterItem>();
            int column = 0;
            last = nullptr;
            if (!ParseConditionLine(line, column, *item, trimTexts))
                continue;
            if (!converted)
                column -= 1;
            last = item.get();
            conditions[column] = std::move(item);
        } else if (last) {
            last->AddListValue(line.Left(CFilterItem::kMaxValue));
        }
    }
    return conditions;
}

bool ReadFilterFile(LPCTSTR path, bool knowsMarker, FilterConditions& conditions, bool trimTexts)
{
    CString text;
    if (!ReadUnicodeTextFile(path, text))
        return false;
    // After a line end the white space that follows is skipped, blank lines
    // with it: an indented line reads as if it started at its first
    // character. Only the file's first line is taken as it stands.
    std::vector<CString> lines;
    for (int from = 0; from < text.GetLength();) {
        int end = text.Find(L'\n', from);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(from, end - from);
        line.TrimRight(L"\r");
        if (from > 0)
            line.TrimLeft(kLeadingBlanks);
        from = end + 1;
        if (!line.IsEmpty() && line.Find(L'\0') < 0)
            lines.push_back(line);
    }
    conditions = ParseFilterLines(lines, knowsMarker, trimTexts);
    return true;
}
CString FormatFilterText(const FilterConditions& conditions, bool marker)
{
    CString text;
    if (marker) {
        text = kConvertedMarker;
        text += L'\n';
    }
    for (const auto& [column, item] : conditions)
        item->Save(text, column);
    return text;
}

bool WriteFilterFile(LPCTSTR path, const FilterConditions& conditions, bool marker)
{
    return WriteUnicodeTextFile(path, FormatFilterText(conditions, marker)) != FALSE;
}

} // namespace filterfile
