#include "FrontEnd/Manager/protocol/Version.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// One decimal integer as "%d" reads it: leading blanks, an optional sign,
// digits. False when there are no digits or the number exceeds 32 bits.
bool ReadInt(const char*& p, int& value)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

int VersionToNumber(const char* text)
{
    if (!text)
        return 0;
    int parts[4] = {0, 0, 0, 0};
    int count = 0;
    const char* p = text;
    while (count < 4) {
        if (count > 0) {
            if (*p != '.')
                break;
            ++p;
        }
        if (!ReadInt(p, parts[count]))
            break;
        ++count;
    }
    if (count < 3)
        return 0;
    // The parts are joined as digits and read back, so that a part above 99
    // shifts the others rather than adding into them.
    char joined[64];
    std::snprintf(joined, sizeof joined, "%02d%02d%02d%02d", parts[0], parts[1], parts[2], parts[3]);
    char* end = nullptr;
    const long long number = std::strtoll(joined, &end, 10);
    if (*end != '\0' || number > INT_MAX || number < INT_MIN)
        return 0;
    return static_cast<int>(number);
}

CStringA NumberToVersion(int number)
{
    if (number == 0)
        return CStringA();
    long long n = number;
    if (n <= 999998)
        n *= 100;
    CStringA text;
    text.Format("%d.%d.%d.%d", static_cast<int>(n / 1000000), static_cast<int>(n / 10000 % 100),
                static_cast<int>(n / 100 % 100), static_cast<int>(n % 100));
    return text;
}
