// Small helpers of the window programs: conversion between the 8-bit
// protocol text and window text, ini values translated for the active
// language, a banner line, a symbol-shape test and the search for the first
// visible window of a thread.
//
// Process-wide state (the conversion buffers, the found-window slot): only
// the user-interface thread calls these helpers.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// Converts through the ANSI code page into a buffer shared by every call in
// the same direction and returns that buffer: the result is valid until the
// next call, so callers copy it at once. Each buffer holds 65536 units; a
// longer text is cut after 65535 characters (every character is one unit in
// both directions). An absent text gives an empty one.
char* WideToAnsi(const wchar_t* text);
wchar_t* AnsiToWide(const char* text);

// WritePrivateProfileString, except that with a language other than English
// a value found in the language's write map is stored as its mapped text.
// A null value deletes the key.
BOOL WriteProfileValue(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName);

// GetPrivateProfileString, except that with a language other than English
// a text found in the language's read map replaces the buffer's content (cut
// to the buffer). Returns the count the read itself returned; 0 without a
// buffer.
DWORD ReadProfileValue(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                       LPCTSTR fileName);

// Writes the integer as "%d".
BOOL WriteProfileInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR fileName);

// The text with a blank on each side, centred in `width` characters of
// `fill` (the extra one on the right); never shorter than the text and its
// blanks. An absent text gives an empty result.
CString CenterText(LPCTSTR text, TCHAR fill, int width);

// The label as it may stand in a file name of the working folder: without
// folder separators ('/', '\\'), control characters (NUL among them) and
// the second of two dots, so that "a/../b" is "a.b". Every other character
// stays, so a name of letters, digits, '_' and '-' is unchanged. Empty when
// nothing is left.
CString FileSafeLabel(const CString& label);

// Whether the text begins with one to three capital letters A-Z (IBM, IBM.A,
// F; not MSFT or ibm).
bool IsShortSymbol(LPCTSTR text);

// The callback for enumerating one thread's windows (EnumThreadWindows): an
// invisible window goes on; the first visible one is stored as the found
// window and ends the enumeration. Reset the slot before enumerating.
BOOL FirstVisibleWindowProc(HWND hwnd, LPARAM lParam);
HWND GetFoundWindow();
void ResetFoundWindow();
