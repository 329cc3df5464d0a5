#include "FrontEnd/Manager/trading/monitor/TmExport.h"

#include "Platform/Core/Convert.h"

#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <cwchar>

namespace {

// A figure, its thousands grouped or not ("-1,234.50").
bool ReadsAsNumber(CString text)
{
    text.Remove(L',');
    if (text.IsEmpty())
        return false;
    const wchar_t* start = text.GetString();
    wchar_t* end = nullptr;
    std::wcstod(start, &end);
    return end != start && *end == 0;
}

} // namespace

namespace {

bool IsFormulaStart(TCHAR c)
{
    return c == '=' || c == '+' || c == '-' || c == '@';
}

// One cell, character by character, into `put`.
template <class Put> void WriteCell(const CString& text, Put&& put)
{
    const int length = text.GetLength();
    if (length == 0)
        return;
    const TCHAR* chars = text.GetString();
    bool quote = false;
    for (int i = 0; i < length && !quote; ++i)
        quote = chars[i] == ',' || chars[i] == '"' || chars[i] == '\r' || chars[i] == '\n';
    if (quote)
        put('"');
    if (IsFormulaStart(chars[0]) && !ReadsAsNumber(text))
        put('\'');
    for (int i = 0; i < length; ++i) {
        if (chars[i] == '"' && quote)
            put('"');
        put(chars[i]);
    }
    if (quote)
        put('"');
}

template <class Put> void WriteLine(const std::vector<CString>& cells, Put&& put)
{
    bool any = false;
    for (const CString& cell : cells) {
        if (any)
            put(',');
        WriteCell(cell, put);
        any = any || !cell.IsEmpty();
    }
}

// One character as UTF-16LE at `at` (two or four bytes); past what it wrote.
char* PutUtf16(char* at, TCHAR c)
{
    const auto unit = static_cast<char32_t>(c);
    if (unit < 0x10000) {
        at[0] = static_cast<char>(unit & 0xFF);
        at[1] = static_cast<char>((unit >> 8) & 0xFF);
        return at + 2;
    }
    const char32_t v = unit - 0x10000;
    const char16_t pair[2] = {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    for (char16_t u : pair) {
        *at++ = static_cast<char>(u & 0xFF);
        *at++ = static_cast<char>(u >> 8);
    }
    return at;
}

} // namespace

CString TmExportCell(const CString& text)
{
    std::wstring cell;
    WriteCell(text, [&cell](TCHAR c) { cell.push_back(c); });
    return CString(cell.c_str());
}

CString TmExportLine(const std::vector<CString>& cells)
{
    std::wstring line;
    WriteLine(cells, [&line](TCHAR c) { line.push_back(c); });
    return CString(line.c_str());
}

void AppendExportLineUtf16(std::string& out, const std::vector<CString>& cells)
{
    // Room for the most the line can take, then written in place and cut to
    // what was written: no growth check per byte. A character gives at most
    // two (a quote doubled), a cell at most four more (its quotes, the
    // apostrophe, the comma), the line CR LF; each at most four bytes (a
    // surrogate pair).
    std::size_t characters = 2;
    for (const CString& cell : cells)
        characters += 2 * static_cast<std::size_t>(cell.GetLength()) + 4;
    const std::size_t start = out.size();
    out.resize(start + 4 * characters);
    char* at = out.data() + start;
    const auto put = [&at](TCHAR c) { at = PutUtf16(at, c); };
    WriteLine(cells, put);
    put('\r');
    put('\n');
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void AppendUtf16(std::string& out, const CString& text)
{
    const std::u16string units = qel::WideToUtf16(text);
    for (char16_t unit : units) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
}

CString TmNextBusinessDay(const CString& day, int* skipped)
{
    if (skipped != nullptr)
        *skipped = 0;
    if (day.GetLength() != 8 || day.SpanIncluding(_T("0123456789")).GetLength() != 8)
        return CString();
    std::tm parts{};
    const auto number = [&](int at, int length) { return static_cast<int>(std::wcstol(day.Mid(at, length).GetString(), nullptr, 10)); };
    parts.tm_year = number(0, 4) - 1900;
    parts.tm_mon = number(4, 2) - 1;
    parts.tm_mday = number(6, 2);
    while (true) {
        ++parts.tm_mday;
        parts.tm_hour = 0;
        parts.tm_min = parts.tm_sec = 0;
        parts.tm_isdst = -1;
        if (std::mktime(&parts) == static_cast<std::time_t>(-1))
            return CString();
        if (parts.tm_wday != 0 && parts.tm_wday != 6)
            break;
        if (skipped != nullptr)
            ++*skipped;
    }
    CString next;
    next.Format(_T("%04d%02d%02d"), parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return next;
}
