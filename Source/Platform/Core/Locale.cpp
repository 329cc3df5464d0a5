#include "Platform/Core/Locale.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

locale_t CLocale()
{
    static const locale_t c = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (!made)
            throw std::bad_alloc();
        return made;
    }();
    return c;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// Leading white space and one sign, as atof and atoi take them.
const char* SkipSpaceAndSign(const char* p, const char* last, bool& negative)
{
    while (p < last && IsCSpace(*p))
        ++p;
    negative = false;
    if (p < last && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    return p;
}

// from_chars leaves a value it cannot represent unset. It fails only for a
// number far beyond the double range on one side or the other, so the rough
// magnitude of [first, last) tells overflow from underflow: the position of
// the first non-zero digit against the point, plus the exponent (decimal,
// or binary for hexadecimal, 4 bits a digit).
bool Overflows(const char* first, const char* last, bool hex)
{
    const int base = hex ? 16 : 10;
    const char exponentMark = hex ? 'p' : 'e';
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    const char* p = first;
    for (; p < last; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (DigitValue(*p) >= base)
            break;
        if (!seenNonZero && *p != '0')
            seenNonZero = true;
        if (seenNonZero && !seenPoint)
            ++magnitude;
        else if (!seenNonZero && seenPoint)
            --magnitude;
    }
    if (hex)
        magnitude *= 4;
    long long exponent = 0;
    if (p < last && (*p | 0x20) == exponentMark) {
        ++p;
        bool negative = false;
        if (p < last && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p < last && *p >= '0' && *p <= '9'; ++p)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

} // namespace

CCLocaleScope::CCLocaleScope() : m_previous(uselocale(CLocale()))
{
}

CCLocaleScope::~CCLocaleScope()
{
    uselocale(m_previous);
}

std::size_t FormatDouble(char* buffer, std::size_t size, double value, int precision, char conversion)
{
    if (!buffer || size == 0)
        return 0;
    std::chars_format format;
    switch (conversion) {
    case 'g': format = std::chars_format::general; break;
    case 'f': format = std::chars_format::fixed; break;
    case 'e': format = std::chars_format::scientific; break;
    default: buffer[0] = '\0'; return 0;
    }
    // A negative precision means printf's default.
    // to_chars with a precision is defined as printf in the "C" locale.
    const std::to_chars_result r = std::to_chars(buffer, buffer + size - 1, value, format, precision < 0 ? 6 : precision);
    if (r.ec != std::errc()) {
        buffer[0] = '\0';
        return 0;
    }
    *r.ptr = '\0';
    return static_cast<std::size_t>(r.ptr - buffer);
}

namespace {

// A plain decimal of one to fifteen digits with or without a point and a
// leading '-' ("151.25", "-0.5", "12"), the common text of a price: its
// digits are an integer that a double holds exactly, and so is the power of
// ten of its fraction, so their quotient is the correctly rounded value
// from_chars gives. False for any other text.
bool PlainDecimal(std::string_view text, double& value)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const last = p + text.size();
    if (text.empty() || text.size() > 17)
        return false;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1; // digits behind the point, -1 before it
    for (; p < last; ++p) {
        const unsigned d = static_cast<unsigned>(*p) - '0';
        if (d <= 9) {
            digits = digits * 10 + d;
            ++count;
            fraction += fraction >= 0;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 15)
        return false;
    const double v = static_cast<double>(digits) / powers[fraction < 0 ? 0 : fraction];
    value = negative ? -v : v;
    return true;
}

} // namespace

double ParseDouble(std::string_view text)
{
    if (double plain; PlainDecimal(text, plain))
        return plain;
    const char* const last = text.data() + text.size();
    bool negative;
    const char* p = SkipSpaceAndSign(text.data(), last, negative);
    // from_chars takes a '-' of its own, and no "0x": both are dealt with
    // here, so that "+-1" reads nothing and "0x1p4" reads 16.
    if (p < last && (*p == '+' || *p == '-'))
        return 0;
    bool hex = false;
    if (last - p >= 2 && p[0] == '0' && (p[1] | 0x20) == 'x') {
        if (last - p >= 3 && (DigitValue(p[2]) < 16 || (p[2] == '.' && last - p >= 4 && DigitValue(p[3]) < 16))) {
            hex = true;
            p += 2;
        } else {
            return negative ? -0.0 : 0.0; // the "0" before the x
        }
    }
    double value = 0;
    const std::from_chars_result r =
        std::from_chars(p, last, value, hex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::invalid_argument)
        return 0;
    if (r.ec == std::errc::result_out_of_range)
        value = Overflows(p, r.ptr, hex) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

double ParseDouble(const char* text)
{
    return text ? ParseDouble(std::string_view(text)) : 0.0;
}

int ParseInt(std::string_view text)
{
    // The common text, one to nine digits and nothing else, read at once.
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const unsigned d = static_cast<unsigned>(text[i]) - '0';
            if (d > 9)
                break;
            value = value * 10 + static_cast<int>(d);
        }
        if (i == text.size())
            return value;
    }
    const char* const last = text.data() + text.size();
    bool negative;
    const char* p = SkipSpaceAndSign(text.data(), last, negative);
    // Saturates well above the 32-bit range, so the sum cannot overflow.
    long long magnitude = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p)
        if (magnitude <= 1LL << 32)
            magnitude = magnitude * 10 + (*p - '0');
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return INT_MAX;
    if (signedValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(signedValue);
}

int ParseInt(const char* text)
{
    return text ? ParseInt(std::string_view(text)) : 0;
}
