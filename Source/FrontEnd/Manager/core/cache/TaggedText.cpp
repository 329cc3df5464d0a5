#include "FrontEnd/Manager/core/cache/TaggedText.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <cwctype>

int QelGuiFieldParse(const wchar_t* text, int& tag, CString& value)
{
    if (!text || *text == 0)
        return 0;
    const wchar_t* p = text;
    int digits = 0;
    int number = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (++digits > 6)
            return -1;
        number = number * 10 + (*p - L'0');
        ++p;
    }
    if (digits == 0 || *p != L'=')
        return -1;
    ++p;
    const wchar_t* start = p;
    while (*p && *p != L'~') {
        if (p - start >= qel::tagged::MaxTaggedValue)
            return -1;
        ++p;
    }
    if (*p != L'~' || p == start)
        return -1;
    tag = number;
    value = CString(start, static_cast<int>(p - start));
    return static_cast<int>(p + 1 - text);
}

namespace qel::tagged {

void AppendText(CString& out, int tag, const CString& value)
{
    if (!value.IsEmpty())
        out.AppendFormat(L"%d=%s~", tag, value.GetString());
}

void AppendChar(CString& out, int tag, wchar_t value)
{
    if (value != 0)
        out.AppendFormat(L"%d=%c~", tag, value);
}

void AppendInt(CString& out, int tag, int value) { out.AppendFormat(L"%d=%d~", tag, value); }

CString FixedDecimals(double value, int decimals)
{
    char buffer[400];
    FormatDouble(buffer, value != 0 ? value + 1e-15 : value, decimals, 'f');
    return qel::AnsiToWide(buffer);
}

CString SixDecimals(double value) { return FixedDecimals(value, 6); }

void AppendDouble(CString& out, int tag, double value)
{
    out.AppendFormat(L"%d=%s~", tag, SixDecimals(value).GetString());
}

int ReadInt(const CString& value) { return ParseInt(qel::WideToAnsi(value.GetString()).GetString()); }

double ReadDouble(const CString& value) { return ParseDouble(qel::WideToAnsi(value.GetString()).GetString()); }

} // namespace qel::tagged
