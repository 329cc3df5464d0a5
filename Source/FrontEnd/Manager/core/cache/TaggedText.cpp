/*
 * Encodes and decodes single fields of a tagged record. Each Append function adds one field, from
 * its tag to the closing "~", at the end of the caller's string, so a record is built by calling
 * them in turn. The writers of decimals share FixedDigits, which keeps their rounding alike. The
 * readers first try a short path that needs no text conversion and fall back to an ANSI copy for
 * anything else.
 */
#include "FrontEnd/Manager/core/cache/TaggedText.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <charconv>
#include <cwctype>
#include <string_view>

namespace qel::tagged {

namespace {

// "tag=" without the C library's formatting.
void AppendTag(CString& out, int tag)
{
    char buffer[16];
    // The longest tag, -2147483648, takes 11 characters, so both buffers have room, the wide one
    // also for the "=".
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

void AppendInt(CString& out, int tag, long long value)
{
    // At most 33 characters are used: 11 for the tag, 20 for a 64-bit value, and the "=" and "~".
    char buffer[48];
    char* at = std::to_chars(buffer, buffer + 12, tag).ptr;
    *at++ = '=';
    at = std::to_chars(at, buffer + 46, value).ptr;
    wchar_t wide[48];
    int n = 0;
    for (const char* c = buffer; c < at; ++c)
        wide[n++] = static_cast<wchar_t>(*c);
    wide[n++] = L'~';
    out.Append(wide, n);
}

namespace {

// The digits of `value` with `decimals` places (the 1e-15 rule), locale-free;
// the count written, 0 when the buffer cannot hold them.
int FixedDigits(char (&buffer)[400], double value, int decimals)
{
    // Zero is left alone, so it prints as plain zeros. From 16 up doubles lie more than 3e-15
    // apart, so the addition no longer changes the value.
    return static_cast<int>(FormatDouble(buffer, value != 0 ? value + 1e-15 : value, decimals, 'f'));
}

} // namespace

CString FixedDecimals(double value, int decimals)
{
    char buffer[400];
    const int n = FixedDigits(buffer, value, decimals);
    CString text;
    wchar_t* out = text.GetBuffer(n);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<wchar_t>(buffer[i]);
    text.ReleaseBuffer(n);
    return text;
}

void AppendFixed(CString& out, int tag, double value, int decimals)
{
    char buffer[400];
    const int n = FixedDigits(buffer, value, decimals);
    // Tested before the tag is appended, so a number that does not fit leaves no half-written
    // field behind.
    if (n == 0)
        return;
    AppendTag(out, tag);
    wchar_t wide[400];
    for (int i = 0; i < n; ++i)
        wide[i] = static_cast<wchar_t>(buffer[i]);
    wide[n] = L'~';
    out.Append(wide, n + 1);
}

CString SixDecimals(double value) { return FixedDecimals(value, 6); }

void AppendDouble(CString& out, int tag, double value)
{
    out.AppendFormat(L"%d=%s~", tag, SixDecimals(value).GetString());
}

int ReadInt(const wchar_t* value, int length)
{
    // Plain digits, the common case, without a conversion of the text.
    if (length > 0 && length <= 9) {
        // Nine digits give at most 999999999, so the sum cannot overflow an int. A sign, blank or
        // letter clears `digits`, and the partial number is dropped: "-5" goes on to ParseInt.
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
    return ParseInt(qel::WideToAnsi(CString(value, length).GetString()).GetString());
}

int ReadInt(const CString& value) { return ReadInt(value.GetString(), value.GetLength()); }

double ReadDouble(const wchar_t* value, int length)
{
    // ASCII text, the common case, narrowed on the stack.
    char narrow[MaxTaggedValue + 1];
    // The narrowed copy has no terminator; the view passes its length instead. A NUL or a
    // character from 0x80 up leaves this path for the full conversion.
    if (length >= 0 && length <= MaxTaggedValue) {
        bool ascii = true;
        for (int i = 0; i < length && ascii; ++i) {
            ascii = value[i] > 0 && value[i] < 0x80;
            narrow[i] = static_cast<char>(value[i]);
        }
        if (ascii)
            return ParseDouble(std::string_view(narrow, static_cast<size_t>(length)));
    }
    return ParseDouble(qel::WideToAnsi(CString(value, length).GetString()).GetString());
}

double ReadDouble(const CString& value) { return ReadDouble(value.GetString(), value.GetLength()); }

} // namespace qel::tagged
