/*
 * Reads a list with a single pointer that moves forward through the text, ReadInt taking the
 * numbers and ParseIntList the separators between them.
 */
#include "FrontEnd/Manager/core/app/text/NumberLists.h"

#include <climits>

namespace {

// One integer at `p`: blanks, a sign, digits; false when there is none.
bool ReadInt(const wchar_t*& p, int& value)
{
    while (*p == L' ' || *p == L'\t')
        ++p;
    const wchar_t* start = p;
    bool negative = false;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    if (*p < L'0' || *p > L'9') {
        p = start;
        return false;
    }
    long long n = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (n < 10000000000LL)
            n = n * 10 + (*p - L'0');
    n = negative ? -n : n;
    value = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
    return true;
}

} // namespace

int ParseIntList(const CString& text, wchar_t separator, int* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = 0;
    const wchar_t* p = text.GetString();
    int read = 0;
    while (read < count) {
        if (read > 0) {
            // With a blank as separator this is skipped: ReadInt passes over any run of blanks
            // itself.
            while (*p == L' ' && separator != L' ')
                ++p;
            if (separator != L' ') {
                if (*p != separator)
                    break;
                ++p;
            }
        }
        int value = 0;
        if (!ReadInt(p, value))
            break;
        out[read++] = value;
    }
    return read;
}
