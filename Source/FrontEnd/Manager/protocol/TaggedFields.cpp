/*
 * Scans one "tag=value~" field in place; the parsing form adds only a copy of the value to the
 * span form.
 */
#include "FrontEnd/Manager/protocol/TaggedFields.h"

int QelGuiFieldSpan(const wchar_t* text, int& tag, const wchar_t*& value, int& length)
{
    tag = 0;
    value = nullptr;
    length = 0;
    if (text == nullptr || *text == L'\0')
        return 0;
    const wchar_t* p = text;
    int digits = 0;
    int number = 0;
    while (*p >= L'0' && *p <= L'9') {
        // Six digits cap the number at 999999, so it cannot overflow.
        if (++digits > 6)
            return -1;
        number = number * 10 + (*p - L'0');
        ++p;
    }
    if (digits == 0 || *p != L'=')
        return -1;
    const wchar_t* start = ++p;
    while (*p != L'~') {
        // Tested only on characters other than '~', so a value of exactly 1024 still passes.
        if (*p == L'\0' || p - start == MaxFieldValueLength)
            return -1;
        ++p;
    }
    if (p == start)
        return -1;
    tag = number;
    value = start;
    length = static_cast<int>(p - start);
    // Counts the closing '~': "55=IBM~" gives 7.
    return static_cast<int>(p + 1 - text);
}

int QelGuiFieldParse(const wchar_t* text, int& tag, CString& value)
{
    const wchar_t* start = nullptr;
    int length = 0;
    const int used = QelGuiFieldSpan(text, tag, start, length);
    if (used > 0)
        value = CString(start, length);
    else
        value.Empty();
    return used;
}
