#include "FrontEnd/Manager/core/cache/BrokerCodeFile.h"

#include "Platform/Core/File.h"

namespace brokercodes {

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; }

// The record of one line, when the line has one.
bool SplitLine(const CString& line, CBrokerCodeRow& row)
{
    if (line.GetLength() > MaxLine || line.Find(L'\0') >= 0)
        return false;
    const int first = line.Find(L',');
    if (first <= 0)
        return false;
    const int second = line.Find(L',', first + 1);
    if (second <= first + 1 || second + 1 >= line.GetLength())
        return false;
    row.ExchangeCode = line.Left(first);
    row.BrokerCode = line.Mid(first + 1, second - first - 1);
    row.BrokerName = line.Mid(second + 1);
    return row.ExchangeCode.GetLength() <= MaxExchangeCode && row.BrokerCode.GetLength() <= MaxBrokerCode &&
           row.BrokerName.GetLength() <= MaxBrokerName;
}

} // namespace

std::vector<CBrokerCodeRow> ParseText(const CString& text)
{
    std::vector<CBrokerCodeRow> rows;
    const int length = text.GetLength();
    const wchar_t* chars = text.GetString();
    int at = 0;
    // Every line, the first included, gives up the white space that opens
    // it (blank lines with it): a row then reads the same wherever a save
    // puts it, and no exchange code begins with a blank.
    while (at < length) {
        while (at < length && IsSpace(chars[at]))
            ++at;
        if (at >= length)
            break;
        int end = at;
        while (end < length && chars[end] != L'\n')
            ++end;
        CBrokerCodeRow row;
        // The text mode's line end is CR LF; a CR alone stays in the line.
        if (SplitLine(CString(chars + at, end - at), row))
            rows.push_back(row);
        at = end;
    }
    return rows;
}

bool ReadFile(LPCTSTR path, std::vector<CBrokerCodeRow>& rows)
{
    rows.clear();
    CString text;
    if (!ReadUnicodeTextFile(path, text))
        return false;
    rows = ParseText(text);
    return true;
}

CString FormatText(const std::vector<const CBrokerCodeRow*>& rows)
{
    CString text;
    for (const CBrokerCodeRow* row : rows)
        if (row != nullptr)
            text += row->ExchangeCode + L"," + row->BrokerCode + L"," + row->BrokerName + L"\n";
    return text;
}

bool WriteFile(LPCTSTR path, const std::vector<const CBrokerCodeRow*>& rows)
{
    return WriteUnicodeTextFile(path, FormatText(rows)) != FALSE;
}

int UnstorablePart(const CString& exchangeCode, const CString& brokerCode, const CString& brokerName)
{
    const auto lineEnd = [](const CString& s) { return s.FindOneOf(L"\r\n") >= 0 || s.Find(L'\0') >= 0; };
    if (exchangeCode.IsEmpty() || exchangeCode.GetLength() > MaxExchangeCode || exchangeCode.Find(L',') >= 0 ||
        IsSpace(exchangeCode[0]) || lineEnd(exchangeCode))
        return 0;
    if (brokerCode.IsEmpty() || brokerCode.GetLength() > MaxBrokerCode || brokerCode.Find(L',') >= 0 ||
        lineEnd(brokerCode))
        return 1;
    if (brokerName.IsEmpty() || brokerName.GetLength() > MaxBrokerName || lineEnd(brokerName))
        return 2;
    return -1;
}

} // namespace brokercodes

int CompareBrokerNames(const CBrokerCodeRow& first, const CBrokerCodeRow& second)
{
    int order = first.BrokerName.Compare(second.BrokerName);
    if (order == 0)
        order = first.ExchangeCode.Compare(second.ExchangeCode);
    if (order == 0)
        order = first.BrokerCode.Compare(second.BrokerCode);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
