// The "C" locale for code that must not follow the user's locale, and
// locale-free number conversions for the protocol.
//
// The protocol writes numbers with a decimal point whatever the user's
// settings say. CCLocaleScope switches the calling thread, and only it, to
// the "C" locale for a stretch of printf/scanf-family code. The conversion
// functions below never consult any locale, allocate nothing and are safe in
// every thread at once; they are the ones for hot paths.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <cstddef>
#include <locale.h>
#include <string_view>

// Installs the "C" locale for the calling thread until the end of the scope,
// then restores whatever the thread had (its own locale, or the global one).
// Scopes nest.
class CCLocaleScope {
public:
    CCLocaleScope();
    ~CCLocaleScope();
    CCLocaleScope(const CCLocaleScope&) = delete;
    CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
    locale_t m_previous;
};

// Writes the text printf gives for "%.<precision><conversion>" of `value` in
// the "C" locale ('g', 'f' or 'e'; "%.10lg" is precision 10, 'g'), with a
// terminating zero. Returns the length, or 0 (and an empty text) when the
// buffer is too small or the conversion is not one of the three. 32 bytes
// hold every 'g' and 'e' text up to precision 17; a 'f' text of a large
// value runs to 309 digits before the point.
std::size_t FormatDouble(char* buffer, std::size_t size, double value, int precision, char conversion = 'g');

template <std::size_t N>
std::size_t FormatDouble(char (&buffer)[N], double value, int precision, char conversion = 'g')
{
    return FormatDouble(buffer, N, value, precision, conversion);
}

// atof in the "C" locale: leading white space, an optional sign, a decimal
// or "0x" hexadecimal number, "inf", "infinity" or "nan"; reading stops at
// the first character that does not belong. Nothing readable gives 0; too
// large a value gives an infinity, too small a one zero.
double ParseDouble(std::string_view text);
double ParseDouble(const char* text);

// atoi: leading white space, an optional sign, decimal digits up to the
// first other character. Nothing readable gives 0. Values beyond 32 bits
// give INT_MAX or INT_MIN, as the Windows runtime does.
int ParseInt(std::string_view text);
int ParseInt(const char* text);
