/*
 * Text conversion into shared buffers, profile access that translates values for a user interface
 * language other than "ENG", small label and symbol helpers, and a window search callback. The
 * conversions and the search keep their results in file-level variables without locking, so a
 * later call replaces an earlier result.
 */
#include "FrontEnd/Manager/protocol/TextHelpers.h"

#include "FrontEnd/Manager/protocol/UiLanguage.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/WindowQuery.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

constexpr std::size_t kBufferUnits = 65536;

char g_ansi[kBufferUnits];
wchar_t g_wide[kBufferUnits];
HWND g_foundWindow = nullptr;

bool IsEnglish() { return GetUiLanguage() == _T("ENG"); }

} // namespace

// The result points into g_ansi and holds only until the next call, so a caller that needs it
// longer must copy it. Null gives an empty text, and input past 65535 characters is cut.
char* WideToAnsi(const wchar_t* text)
{
    const std::size_t n = text ? std::min(std::wcslen(text), kBufferUnits - 1) : 0;
    const CStringA converted = qel::WideToAnsi(text, n);
    std::memcpy(g_ansi, converted.GetString(), static_cast<std::size_t>(converted.GetLength()));
    g_ansi[converted.GetLength()] = '\0';
    return g_ansi;
}

wchar_t* AnsiToWide(const char* text)
{
    const std::size_t n = text ? std::min(std::strlen(text), kBufferUnits - 1) : 0;
    const CString converted = qel::AnsiToWide(text, n);
    std::wmemcpy(g_wide, converted.GetString(), static_cast<std::size_t>(converted.GetLength()));
    g_wide[converted.GetLength()] = L'\0';
    return g_wide;
}

BOOL WriteProfileValue(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName)
{
    // Declared outside the condition because `value` may point into it until the write is done.
    CString stored;
    if (value && !IsEnglish() && LanguageWriteMap().Lookup(value, stored))
        value = stored;
    return WritePrivateProfileString(section, key, value, fileName);
}

DWORD ReadProfileValue(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                       LPCTSTR fileName)
{
    if (!buffer || size == 0)
        return 0;
    const DWORD count = GetPrivateProfileString(section, key, defaultValue, buffer, size, fileName);
    CString display;
    if (!IsEnglish() && LanguageReadMap().Lookup(buffer, display)) {
        // A translation longer than the buffer is cut to size - 1 characters, which leaves room
        // for the terminator.
        const std::size_t n = std::min(static_cast<std::size_t>(display.GetLength()), static_cast<std::size_t>(size) - 1);
        std::wmemcpy(buffer, display.GetString(), n);
        buffer[n] = L'\0';
    }
    return count;
}

BOOL WriteProfileInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR fileName)
{
    return WritePrivateProfileInt(section, key, value, fileName);
}

CString CenterText(LPCTSTR text, TCHAR fill, int width)
{
    if (!text)
        return CString();
    // The 2 counts the blanks around the text. "AB" in width 9 has length 4, so 2 fill characters
    // go left and the odd third one right; a width below the length adds no fill.
    const int length = static_cast<int>(std::wcslen(text)) + 2;
    const int total = std::max(width, length);
    const int left = (total - length) / 2;
    const int right = total - length - left;
    CString line(fill, left);
    line += _T(' ');
    line += text;
    line += _T(' ');
    line += CString(fill, right);
    return line;
}

CString FileSafeLabel(const CString& label)
{
    CString safe;
    for (int i = 0; i < label.GetLength(); ++i) {
        const wchar_t c = label[i];
        // The dot is compared with the last character kept, not the last one read, so "a./.b"
        // becomes "a.b" and removing a separator cannot bring two dots together.
        if (c == L'/' || c == L'\\' || c < 0x20 || (c == L'.' && !safe.IsEmpty() && safe[safe.GetLength() - 1] == L'.'))
            continue;
        safe += c;
    }
    return safe;
}

bool IsShortSymbol(LPCTSTR text)
{
    int run = 0;
    // Stopping at 4 is enough to tell a run that is too long. Only the leading capitals count, so
    // "IBM JAN" passes.
    while (text && text[run] >= L'A' && text[run] <= L'Z' && run < 4)
        ++run;
    return run >= 1 && run <= 3;
}

// FALSE ends the enumeration at the first visible window. When none is visible the stored handle
// stays unchanged, hence the reset before a new search.
BOOL FirstVisibleWindowProc(HWND hwnd, LPARAM lParam)
{
    if (!qel::IsWindowVisible(hwnd))
        return TRUE;
    g_foundWindow = hwnd;
    return FALSE;
}

HWND GetFoundWindow() { return g_foundWindow; }
void ResetFoundWindow() { g_foundWindow = nullptr; }
