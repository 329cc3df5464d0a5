// The printf dialect of the Windows C runtime, for CString::Format.
//
// Numbers are formatted by the C library from a rebuilt narrow conversion text;
// strings and characters are handled here because their width rules differ
// from the C library's: in a wide format %s is wide and %S is 8-bit, and in
// an 8-bit format the reverse. %ld and %lu are 32-bit, as LONG and DWORD are.
#include "Platform/Core/String.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// Which argument type a conversion reads, chosen by its length prefix. None stands for no prefix,
// Ptr for a bare I, Int32 for I32 and Wide for w; not every conversion heeds every value.
enum class Len { None, Char, Short, Long, LongLong, LongDouble, IntMax, Size, PtrDiff, Ptr, Int32, Wide };

// Upper bound for both width and precision, 1048576. Clamping after each digit also keeps the
// parsing from overflowing: the largest step is 1048576 * 10 + 9, which fits an int.
constexpr int kMaxWidth = 1 << 20;

template <typename CharT> bool IsDigit(CharT c) { return c >= '0' && c <= '9'; }

// A count of zero or less adds nothing; without the test a negative count would turn into a huge
// size_t.
template <typename CharT> void Pad(std::basic_string<CharT>& out, int count, CharT fill)
{
    if (count > 0) out.append(static_cast<std::size_t>(count), fill);
}

template <typename CharT>
void AppendPadded(std::basic_string<CharT>& out, const CharT* text, std::size_t n, int width, bool left)
{
    // Compared as int so that a width of -1, meaning none given, yields no padding. Width 5 with
    // the 3 characters "abc" gives a pad of 2.
    const int pad = width > static_cast<int>(n) ? width - static_cast<int>(n) : 0;
    if (!left) Pad(out, pad, CharT(' '));
    out.append(text, n);
    if (left) Pad(out, pad, CharT(' '));
}

template <typename CharT> void AppendAscii(std::basic_string<CharT>& out, const char* s, std::size_t n)
{
    // The step through unsigned char stops a byte above 0x7F from being sign-extended into a wide
    // character.
    for (std::size_t i = 0; i < n; ++i) out += static_cast<CharT>(static_cast<unsigned char>(s[i]));
}

// snprintf with a conversion text built at run time.
template <typename T> std::string CFormat(const std::string& format, T value)
{
    char small[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(small, sizeof small, format.c_str(), value);
    if (n < 0) return std::string();
    // n leaves out the terminator, so 127 characters still fit in the small buffer, while 128 take
    // the second, exactly sized pass.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format.c_str(), value);
#pragma GCC diagnostic pop
    // Drops the extra element that gave snprintf room for its terminator.
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Walks the format once, appending to whatever out already holds. Each specification is parsed in
// the fixed order flags, width, precision, length, conversion, and its arguments are taken in that
// same order. Numbers go through CFormat as narrow text; pointers, characters and strings are
// padded by AppendPadded.
template <typename CharT> void FormatImpl(std::basic_string<CharT>& out, const CharT* fmt, va_list ap)
{
    va_list args;
    // Reading from a copy leaves the caller's list where it was; the va_end after the loop belongs
    // to this copy.
    va_copy(args, ap);
    const CharT* p = fmt;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        // Remembers where the '%' stands so that an incomplete or unknown specification can be
        // copied out unchanged.
        const CharT* specStart = p++;
        // Only two adjacent percent signs count as an escape. "%5%" is parsed further and ends up
        // in the default case, which keeps it as written.
        if (*p == '%') {
            out += CharT('%');
            ++p;
            continue;
        }
        std::string flags;
        // Kept apart from flags because AppendPadded needs the alignment too, and it never sees
        // the C conversion text.
        bool left = false;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            if (*p == '-') left = true;
            flags += static_cast<char>(*p++);
        }
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative * width means left-aligned with its absolute value: -8 acts like "%-8".
            // INT_MIN has no positive counterpart in an int, so it goes straight to the limit.
            if (width < 0) {
                left = true;
                if (flags.find('-') == std::string::npos) flags += '-';
                width = width == INT_MIN ? kMaxWidth : -width;
            }
            ++p;
        } else {
            while (IsDigit(*p)) {
                // The first digit replaces the -1 marker by 0 before adding: "12" goes -1, 1, 12.
                width = (width < 0 ? 0 : width) * 10 + (*p++ - '0');
                if (width > kMaxWidth) width = kMaxWidth;
            }
        }
        if (width > kMaxWidth) width = kMaxWidth;
        int prec = -1;
        if (*p == '.') {
            ++p;
            // A lone "." means precision 0, which differs from -1, no precision. A negative *
            // precision counts as not given.
            prec = 0;
            if (*p == '*') {
                prec = va_arg(args, int);
                if (prec < 0) prec = -1;
                ++p;
            } else {
                while (IsDigit(*p)) {
                    prec = prec * 10 + (*p++ - '0');
                    if (prec > kMaxWidth) prec = kMaxWidth;
                }
            }
            if (prec > kMaxWidth) prec = kMaxWidth;
        }
        Len len = Len::None;
        if (*p == 'h') {
            ++p;
            len = Len::Short;
            if (*p == 'h') { ++p; len = Len::Char; }
        } else if (*p == 'l') {
            ++p;
            len = Len::Long;
            if (*p == 'l') { ++p; len = Len::LongLong; }
        } else if (*p == 'L') { ++p; len = Len::LongDouble; }
        else if (*p == 'q') { ++p; len = Len::LongLong; }
        else if (*p == 'j') { ++p; len = Len::IntMax; }
        else if (*p == 'z') { ++p; len = Len::Size; }
        else if (*p == 't') { ++p; len = Len::PtrDiff; }
        else if (*p == 'w') { ++p; len = Len::Wide; }
        else if (*p == 'I') {
            // The tests run left to right and stop at the first mismatch, so p[2] is not read when
            // p[1] is already the terminator. "%I64d" skips three characters, "%Id" just one.
            if (p[1] == '6' && p[2] == '4') { p += 3; len = Len::LongLong; }
            else if (p[1] == '3' && p[2] == '2') { p += 3; len = Len::Int32; }
            else { ++p; len = Len::Ptr; }
        }
        const CharT conv = *p;
        if (!conv) {
            // The format ended inside a specification, as in "50%": the piece is kept as text. p
            // stays on the terminator, and the break leaves the loop, so va_end still runs.
            out.append(specStart, static_cast<std::size_t>(p - specStart));
            break;
        }
        ++p;

        std::string num;
        // Rebuilt from parsed values, so a * has become digits and CFormat needs just the one
        // value. Flag "-", width 8 and precision 3 give "%-8.3", to which the conversion adds its
        // length and letter.
        std::string head = "%" + flags;
        if (width >= 0) head += std::to_string(width);
        if (prec >= 0) head += "." + std::to_string(prec);

        switch (conv) {
        case 'd':
        case 'i': {
            // Every size is widened to long long so that one "lld" serves them all. Small types
            // arrive promoted to int and are cut back first: 300 under %hhd prints 44.
            long long v;
            switch (len) {
            case Len::Char: v = static_cast<signed char>(va_arg(args, int)); break;
            case Len::Short: v = static_cast<short>(va_arg(args, int)); break;
            case Len::Long: v = va_arg(args, std::int32_t); break; // LONG; a 64-bit long gives its low half
            case Len::LongLong: v = va_arg(args, long long); break;
            case Len::IntMax: v = static_cast<long long>(va_arg(args, intmax_t)); break;
            case Len::Size: v = static_cast<long long>(va_arg(args, ssize_t)); break;
            case Len::PtrDiff: v = static_cast<long long>(va_arg(args, ptrdiff_t)); break;
            case Len::Ptr: v = static_cast<long long>(va_arg(args, intptr_t)); break;
            // Also takes I32, w and L, which read a plain int here.
            default: v = va_arg(args, int); break;
            }
            num = CFormat(head + "lld", v);
            AppendAscii(out, num.data(), num.size());
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            // Widening from an unsigned type fills with zeros, so -1 under %x prints ffffffff
            // rather than sixteen digits, and under %hx ffff.
            unsigned long long v;
            switch (len) {
            case Len::Char: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
            case Len::Short: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
            case Len::Long: v = va_arg(args, std::uint32_t); break; // DWORD, likewise
            case Len::LongLong: v = va_arg(args, unsigned long long); break;
            case Len::IntMax: v = static_cast<unsigned long long>(va_arg(args, uintmax_t)); break;
            case Len::Size: v = va_arg(args, size_t); break;
            case Len::PtrDiff: v = static_cast<unsigned long long>(va_arg(args, ptrdiff_t)); break;
            case Len::Ptr: v = static_cast<unsigned long long>(va_arg(args, uintptr_t)); break;
            default: v = va_arg(args, unsigned); break;
            }
            num = CFormat(head + "ll" + static_cast<char>(conv), v);
            AppendAscii(out, num.data(), num.size());
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            // A float argument is promoted to double by the variadic call, so only L needs another
            // type.
            if (len == Len::LongDouble)
                num = CFormat(head + "L" + static_cast<char>(conv), va_arg(args, long double));
            else
                num = CFormat(head + static_cast<char>(conv), va_arg(args, double));
            AppendAscii(out, num.data(), num.size());
            break;
        }
        case 'p': {
            const auto v = reinterpret_cast<uintptr_t>(va_arg(args, void*));
            // Fixed form of two upper-case digits per pointer byte, without 0x: with 8-byte
            // pointers 0x1234 becomes 0000000000001234. Precision and flags other than '-' have no
            // effect; the width is applied afterwards.
            num = CFormat("%0" + std::to_string(sizeof(void*) * 2) + "llX", static_cast<unsigned long long>(v));
            std::basic_string<CharT> text;
            AppendAscii(text, num.data(), num.size());
            AppendPadded(out, text.data(), text.size(), width, left);
            break;
        }
        case 'c':
        case 'C': {
            const bool native = conv == 'c' ? (len != Len::Short && len != Len::Long && len != Len::Wide)
                                           : false;
            bool wide;
            // An h, l or w prefix decides the argument's width outright. Otherwise c follows the
            // format's own character type and C takes the other one.
            if (len == Len::Short) wide = false;
            else if (len == Len::Long || len == Len::Wide) wide = true;
            else wide = native ? std::is_same_v<CharT, wchar_t> : !std::is_same_v<CharT, wchar_t>;
            CharT ch;
            if (wide) {
                // Read as wint_t, the type a wide character is passed as; the 8-bit branch reads
                // int for the same reason.
                const wchar_t w = static_cast<wchar_t>(va_arg(args, wint_t));
                if constexpr (std::is_same_v<CharT, wchar_t>) ch = w;
                else ch = CStringA(CStringW(w, 1))[0];
            } else {
                const char c = static_cast<char>(va_arg(args, int));
                if constexpr (std::is_same_v<CharT, char>) ch = c;
                else ch = CStringW(CStringA(c, 1))[0];
            }
            // The explicit length 1 means that a zero character is appended too instead of ending
            // the text.
            AppendPadded(out, &ch, 1, width, left);
            break;
        }
        case 's':
        case 'S': {
            bool wide;
            // Same choice as for characters: the prefix wins, then s matches the format's type and
            // S is the opposite.
            if (len == Len::Short) wide = false;
            else if (len == Len::Long || len == Len::Wide) wide = true;
            else if (conv == 's') wide = std::is_same_v<CharT, wchar_t>;
            else wide = !std::is_same_v<CharT, wchar_t>;
            std::basic_string<CharT> text;
            if (wide) {
                const wchar_t* s = va_arg(args, const wchar_t*);
                if (!s) s = L"(null)";
                // With a precision the search stops after that many characters, so the argument
                // need not be terminated within them. The limit counts source characters, before
                // any conversion.
                std::size_t n = prec >= 0 ? wcsnlen(s, static_cast<std::size_t>(prec)) : std::wcslen(s);
                if constexpr (std::is_same_v<CharT, wchar_t>) text.assign(s, n);
                else text = qel::detail::WideToAnsiString(s, n);
            } else {
                const char* s = va_arg(args, const char*);
                if (!s) s = "(null)";
                std::size_t n = prec >= 0 ? strnlen(s, static_cast<std::size_t>(prec)) : std::strlen(s);
                if constexpr (std::is_same_v<CharT, char>) text.assign(s, n);
                else text = qel::detail::AnsiToWideString(s, n);
            }
            // The width, unlike the precision, is measured on the converted text.
            AppendPadded(out, text.data(), text.size(), width, left);
            break;
        }
        // The argument is still consumed, so later conversions get their own; nothing is stored or
        // printed.
        case 'n':
            // Writing through a pointer taken from the arguments is never wanted.
            (void)va_arg(args, void*);
            break;
        // No argument is taken for the letter itself, so "%y %d" with the single argument 5 gives
        // "%y 5".
        default:
            // Unknown conversion: keep the text as written.
            out.append(specStart, static_cast<std::size_t>(p - specStart));
            break;
        }
    }
    va_end(args);
}

} // namespace

namespace qel::detail {

// The type of out picks the instantiation, and with it which of %s and %S is wide.
void FormatInto(std::string& out, const char* fmt, va_list args) { FormatImpl(out, fmt, args); }
void FormatInto(std::wstring& out, const wchar_t* fmt, va_list args) { FormatImpl(out, fmt, args); }

} // namespace qel::detail
