// The user's number separators, as the Windows locale query gives them.
//
// The user's locale is the one the environment names for numbers (LC_ALL,
// then LC_NUMERIC, then LANG). The "C" and "POSIX" locales, and a name the
// system does not know, stand for the locale the program was written for
// (United States English: '.' and ','), since they have no thousands
// separator of their own.
#pragma once

#include "Platform/Core/LastError.h"
#include "Platform/Core/WinTypes.h"

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif
#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400u
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#endif
#ifndef LOCALE_SDECIMAL
#define LOCALE_SDECIMAL 0x0000000Eu
#endif
#ifndef LOCALE_STHOUSAND
#define LOCALE_STHOUSAND 0x0000000Fu
#endif
#ifndef LOCALE_SCURRENCY
#define LOCALE_SCURRENCY 0x00000014u
#endif
#ifndef LOCALE_STIMEFORMAT
#define LOCALE_STIMEFORMAT 0x00001003u
#endif

#ifndef LOCALE_IDATE
#define LOCALE_IDATE 0x00000021u
#endif
#ifndef LOCALE_ITIME
#define LOCALE_ITIME 0x00000023u
#endif

using LCID = DWORD;
using LCTYPE = DWORD;

// Writes the value of `type` (LOCALE_SDECIMAL, LOCALE_STHOUSAND, or
// LOCALE_SCURRENCY from the locale named for money: LC_ALL, LC_MONETARY,
// LANG; "$" for "C" and "POSIX"; LOCALE_STIMEFORMAT, the time format of
// the locale named for times (LC_ALL, LC_TIME, LANG) in the Windows picture
// letters: "HH:mm:ss", "h:mm:ss tt" for "C" and "POSIX"; LOCALE_IDATE, the
// short date's order in the locale named for times: "0" month-day-year,
// "1" day-month-year, "2" year-month-day, "0" for "C" and "POSIX";
// LOCALE_ITIME, the clock of that time format: "0" 12-hour, "1" 24-hour,
// decided by its hour conversion, "0" for "C" and "POSIX") with its
// terminating zero and returns the characters written, zero included. With
// `size` 0 it returns the size needed and writes nothing. 0 with
// ERROR_INSUFFICIENT_BUFFER when the buffer is too small, with
// ERROR_INVALID_FLAGS for another type.
int GetLocaleInfo(LCID locale, LCTYPE type, LPTSTR data, int size);
