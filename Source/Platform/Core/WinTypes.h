// Basic Windows-shaped scalar types and macros used throughout the code base.
//
// Sizes follow the Windows data model (LLP64): LONG and DWORD are 32 bits even
// though `long` is 64 bits on this platform. TCHAR is wchar_t: window text is
// wide, protocol text is 8-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <climits>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using __int64 = std::int64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;

using CHAR = char;
using WCHAR = wchar_t;
using TCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = TCHAR*;
using LPCTSTR = const TCHAR*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define _T(x) L##x
#define _TEXT(x) L##x
#define TEXT(x) L##x

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif

// Handles. Each is an opaque pointer type of its own so that overloads and
// mix-ups are caught by the compiler; the window layer hands out values that
// stay unique for an object's life and are refused after it.
#define QEL_DECLARE_HANDLE(name) struct name##__; using name = name##__*
QEL_DECLARE_HANDLE(HWND);
QEL_DECLARE_HANDLE(HINSTANCE);
QEL_DECLARE_HANDLE(HMENU);
QEL_DECLARE_HANDLE(HDC);
QEL_DECLARE_HANDLE(HICON);
QEL_DECLARE_HANDLE(HCURSOR);
QEL_DECLARE_HANDLE(HBITMAP);
QEL_DECLARE_HANDLE(HBRUSH);
QEL_DECLARE_HANDLE(HPEN);
QEL_DECLARE_HANDLE(HFONT);
QEL_DECLARE_HANDLE(HRGN);
QEL_DECLARE_HANDLE(HPALETTE);
QEL_DECLARE_HANDLE(HACCEL);
QEL_DECLARE_HANDLE(HGDIOBJ);
QEL_DECLARE_HANDLE(HKEY);
using HMODULE = HINSTANCE;
using HANDLE = void*;
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Position of an element in the list and map collections.
struct __POSITION {};
using POSITION = __POSITION*;

#define BEFORE_START_POSITION ((POSITION)-1L)

#ifndef ASSERT
#include <cassert>
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif
