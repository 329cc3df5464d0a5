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

CString TmExportCell(const CString& text)
{
    CString cell = text;
    if (!cell.IsEmpty()) {
        const TCHAR first = cell[0];
        if ((first == '=' || first == '+' || first == '-' || first == '@') && !ReadsAsNumber(cell))
            cell = _T("'") + cell;
    }
    if (cell.FindOneOf(_T(",\"\r\n")) >= 0) {
        cell.Replace(_T("\""), _T("\"\""));
        cell = _T("\"") + cell + _T("\"");
    }
    return cell;
}

CString TmExportLine(const std::vector<CString>& cells)
{
    CString line;
    for (const CString& text : cells) {
        if (!line.IsEmpty())
            line += _T(",");
        line += TmExportCell(text);
    }
    return line;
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
