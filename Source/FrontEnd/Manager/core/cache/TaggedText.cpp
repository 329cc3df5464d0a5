#include "FrontEnd/Manager/core/cache/TaggedText.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <charconv>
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

namespace {

// "tag=" without the C library's formatting.
void AppendTag(CString& out, int tag)
{
    char buffer[16];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, tag).ptr;
    wchar_t wide[17];
    int n = 0;
    for (const char* c = buffer; c < end; ++c)
        wide[n++] = static_cast<wchar_t>(*c);
    wide[n++] = L'=';
    out.Append(wide, n);
}

} // namespace

void AppendText(CString& out, int tag, const CString& value)
{
    if (value.IsEmpty())
        return;
    AppendTag(out, tag);
    out.Append(value.GetString(), value.GetLength());
    out.Append(L"~", 1);
}

void AppendChar(CString& out, int tag, wchar_t value)
{
    if (value != 0)
        out.AppendFormat(L"%d=%c~", tag, value);
}

void AppendInt(CString& out, int tag, int value)
{
    char buffer[32];
    char* at = std::to_chars(buffer, buffer + 12, tag).ptr;
    *at++ = '=';
    at = std::to_chars(at, buffer + 30, value).ptr;
    wchar_t wide[32];
    int n = 0;
    for (const char* c = buffer; c < at; ++c)
        wide[n++] = static_cast<wchar_t>(*c);
    wide[n++] = L'~';
    out.Append(wide, n);
}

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

int ReadInt(const CString& value)
{
    // Plain digits, the common case, without a conversion of the text.
    const int length = value.GetLength();
    if (length > 0 && length <= 9) {
        int number = 0;
        bool digits = true;
        for (int i = 0; i < length && digits; ++i) {
            const wchar_t c = value[i];
            digits = c >= L'0' && c <= L'9';
            number = number * 10 + (c - L'0');
        }
        if (digits)
            return number;
    }
    return ParseInt(qel::WideToAnsi(value.GetString()).GetString());
}

double ReadDouble(const CString& value) { return ParseDouble(qel::WideToAnsi(value.GetString()).GetString()); }

} // namespace qel::tagged
