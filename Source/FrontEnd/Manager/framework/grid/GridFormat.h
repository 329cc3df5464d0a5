// Formats for the grid's formatted item texts. A CGridFormat can only be
// made from a string literal, and its conversions are checked against the
// argument types when the program is compiled, so no text from outside can
// become a format and no argument can be read as the wrong type.
//
// The dialect is the platform's (Windows printf): flags, width and precision
// (digits or *), the size prefixes h, l, ll, I64, I32, I; d i o u x X c C s S
// p f F e E g G a A; %% for a percent sign. %n is refused.
#pragma once

#include "Platform/Core/String.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qel::grid {

// The kinds of argument a conversion reads.
enum class FormatArgKind : unsigned char { Int, Int64, Double, WideString, NarrowString, Pointer, Bad };

// The kinds of a format's conversions, in order. Returns the count, or -1
// when the format is malformed or has more conversions than fit.
template <typename CharT>
constexpr int FormatSignature(const CharT* fmt, FormatArgKind* kinds, int capacity)
{
    int count = 0;
    auto add = [&](FormatArgKind kind) {
        if (count >= capacity)
            return false;
        kinds[count++] = kind;
        return true;
    };
    for (const CharT* p = fmt; *p != 0; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        // Width, then precision: digits or '*', which reads an int.
        auto number = [&]() {
            if (*p == '*') {
                ++p;
                return add(FormatArgKind::Int);
            }
            while (*p >= '0' && *p <= '9')
                ++p;
            return true;
        };
        if (!number())
            return -1;
        if (*p == '.') {
            ++p;
            if (!number())
                return -1;
        }
        bool wide64 = false, shortSize = false, longSize = false;
        if (*p == 'I' && p[1] == '6' && p[2] == '4') {
            wide64 = true;
            p += 3;
        } else if (*p == 'I' && p[1] == '3' && p[2] == '2') {
            p += 3;
        } else if (*p == 'I') {
            wide64 = sizeof(void*) == 8;
            ++p;
        } else if (*p == 'l' && p[1] == 'l') {
            wide64 = true;
            p += 2;
        } else if (*p == 'h') {
            shortSize = true;
            ++p;
        } else if (*p == 'l' || *p == 'w') {
            longSize = true;
            ++p;
        }
        FormatArgKind kind = FormatArgKind::Bad;
        switch (*p) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            kind = wide64 ? FormatArgKind::Int64 : FormatArgKind::Int;
            break;
        case 'c': case 'C':
            kind = FormatArgKind::Int;
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            kind = FormatArgKind::Double;
            break;
        case 'p':
            kind = FormatArgKind::Pointer;
            break;
        case 's':
            // In a format of CharT, %s takes CharT text, %S the other width;
            // h and l name the width themselves.
            kind = shortSize ? FormatArgKind::NarrowString
                : longSize   ? FormatArgKind::WideString
                : sizeof(CharT) == 1 ? FormatArgKind::NarrowString : FormatArgKind::WideString;
            break;
        case 'S':
            kind = shortSize ? FormatArgKind::NarrowString
                : longSize   ? FormatArgKind::WideString
                : sizeof(CharT) == 1 ? FormatArgKind::WideString : FormatArgKind::NarrowString;
            break;
        default:
            return -1; // %n, an unknown conversion or a format ending in '%'
        }
        if (!add(kind))
            return -1;
    }
    return count;
}

// The kind of argument a value of type T is passed as.
template <typename T> constexpr FormatArgKind ArgKindOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, CString> || std::is_same_v<U, std::wstring>)
        return FormatArgKind::WideString;
    else if constexpr (std::is_same_v<U, CStringA> || std::is_same_v<U, std::string>)
        return FormatArgKind::NarrowString;
    else if constexpr (std::is_pointer_v<std::decay_t<U>>) {
        using P = std::remove_cv_t<std::remove_pointer_t<std::decay_t<U>>>;
        if constexpr (std::is_same_v<P, wchar_t>)
            return FormatArgKind::WideString;
        else if constexpr (std::is_same_v<P, char>)
            return FormatArgKind::NarrowString;
        else
            return FormatArgKind::Pointer;
    } else if constexpr (std::is_floating_point_v<U>)
        return FormatArgKind::Double;
    else if constexpr (std::is_enum_v<U>)
        return FormatArgKind::Int;
    else if constexpr (std::is_integral_v<U>)
        return sizeof(U) > 4 ? FormatArgKind::Int64 : FormatArgKind::Int;
    else
        return FormatArgKind::Bad;
}

inline constexpr int kMaxFormatArgs = 16;

// Whether two formats read the same kinds of argument in the same order.
template <typename CharT> bool SameConversions(const CharT* a, const CharT* b)
{
    FormatArgKind ka[kMaxFormatArgs]{}, kb[kMaxFormatArgs]{};
    const int na = FormatSignature(a, ka, kMaxFormatArgs);
    const int nb = FormatSignature(b, kb, kMaxFormatArgs);
    if (na < 0 || na != nb)
        return false;
    for (int i = 0; i < na; ++i)
        if (ka[i] != kb[i])
            return false;
    return true;
}

// Called only when a check fails, which makes the consteval constructor below
// fail to compile.
void FormatDoesNotMatchItsArguments();

template <typename... Args> class CGridFormat {
public:
    template <std::size_t N> consteval CGridFormat(const TCHAR (&fmt)[N]) : Text(fmt)
    {
        FormatArgKind kinds[kMaxFormatArgs]{};
        const FormatArgKind wanted[] = {ArgKindOf<Args>()..., FormatArgKind::Bad};
        const int n = FormatSignature(fmt, kinds, kMaxFormatArgs);
        if (n != static_cast<int>(sizeof...(Args)))
            FormatDoesNotMatchItsArguments();
        for (int i = 0; i < n; ++i)
            if (kinds[i] != wanted[i])
                FormatDoesNotMatchItsArguments();
    }
    LPCTSTR Get() const { return Text; }

private:
    LPCTSTR Text;
};

} // namespace qel::grid
