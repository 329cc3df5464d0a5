#include "FrontEnd/Manager/trading/monitor/TmExport.h"

#include "Platform/Core/Convert.h"

#include <cstdlib>
#include <ctime>
#include <cwchar>

namespace {

bool ReadsAsNumber(const CString& text)
{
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

void PutUtf16(std::string& out, TCHAR c)
{
    const auto unit = static_cast<char32_t>(c);
    if (unit < 0x10000) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>((unit >> 8) & 0xFF));
        return;
    }
    const char32_t v = unit - 0x10000;
    const char16_t pair[2] = {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    for (char16_t u : pair) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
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
    WriteLine(cells, [&out](TCHAR c) { PutUtf16(out, c); });
    PutUtf16(out, '\r');
    PutUtf16(out, '\n');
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
