/*
 * Shared helpers over the Win32 API for ini values, keys, windows, program starts and list files.
 * Ini reads take text from the profile call and parse it here, while the color and decimal writers
 * format text that the matching reader accepts. Typed defaults are turned into that same text
 * first, so a default and a stored value pass through one parser. Nothing is cached between calls.
 * Failures come back as return values, and the argument-list StartApp also sets the last error
 * when it rejects a name.
 */
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/LastError.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PrivateFile.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/Wnd.h"

#include <cwchar>

namespace {

// Keeps the low 8 bits rather than clamping, so 300 becomes 44 and -1 becomes 255.
COLORREF ColorOf(const int (&rgb)[3]) { return RGB(rgb[0] & 0xff, rgb[1] & 0xff, rgb[2] & 0xff); }

COLORREF ReadColor(const wchar_t* text)
{
    // Zeroed first because scanning stops at the first part that does not match: "255 128" leaves
    // blue at 0 and gives RGB(255, 128, 0).
    int rgb[3] = {};
    if (text == nullptr || text[0] == L'\0')
        return 0;
    std::swscanf(text, L"%d %d %d", &rgb[0], &rgb[1], &rgb[2]);
    return ColorOf(rgb);
}

CString ColorText(COLORREF color)
{
    CString text;
    text.Format(L"%d %d %d", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// A null pointer is read as empty text.
double ReadDouble(const wchar_t* text) { return ParseDouble(qel::WideToUtf8(text != nullptr ? text : L"")); }

} // namespace

bool GetPrivateProfileBool(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR file)
{
    // Any nonzero number counts as true, so 2 and -1 do as well as 1.
    return GetPrivateProfileInt(section, key, defaultValue, file) != 0;
}

double GetPrivateProfileDouble(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPTSTR buffer, DWORD size,
    LPCTSTR file)
{
    // The caller's buffer keeps the raw text after the call, cut to fit when the entry is longer
    // than size allows.
    GetPrivateProfileString(section, key, defaultText, buffer, size, file);
    return ReadDouble(buffer);
}

double GetPrivateProfileDouble(LPCTSTR section, LPCTSTR key, double defaultValue, LPTSTR buffer, DWORD size,
    LPCTSTR file)
{
    // The default travels as text with ten significant digits, so 0.123456789012 comes back as
    // 0.123456789 when the key is missing.
    return GetPrivateProfileDouble(section, key, DoubleToIniString(defaultValue).GetString(), buffer, size, file);
}

COLORREF GetPrivateProfileColor(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPTSTR buffer, DWORD size,
    LPCTSTR file)
{
    GetPrivateProfileString(section, key, defaultText, buffer, size, file);
    return ReadColor(buffer);
}

COLORREF GetPrivateProfileColor(LPCTSTR section, LPCTSTR key, const COLORREF& defaultColor, LPCTSTR file)
{
    TCHAR buffer[256] = {};
    return GetPrivateProfileColor(section, key, ColorText(defaultColor).GetString(), buffer, 256, file);
}

void GetPrivateProfileColorPair(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPTSTR buffer, DWORD size,
    LPCTSTR file, COLORREF& first, COLORREF& second)
{
    GetPrivateProfileString(section, key, defaultText, buffer, size, file);
    // Both colors start black, so "255,0,0" gives red and black, and empty text gives black twice.
    // The separators must be commas here, unlike the blanks of a single color.
    int rgb[2][3] = {};
    if (buffer[0] != L'\0')
        std::swscanf(buffer, L"%d,%d,%d,%d,%d,%d", &rgb[0][0], &rgb[0][1], &rgb[0][2], &rgb[1][0], &rgb[1][1],
            &rgb[1][2]);
    first = ColorOf(rgb[0]);
    second = ColorOf(rgb[1]);
}

bool WritePrivateProfileDouble(LPCTSTR section, LPCTSTR key, double value, LPCTSTR file)
{
    return WritePrivateProfileString(section, key, DoubleToIniString(value), file) != FALSE;
}

bool WritePrivateProfileColor(LPCTSTR section, LPCTSTR key, COLORREF color, LPCTSTR file)
{
    return WritePrivateProfileString(section, key, ColorText(color), file) != FALSE;
}

bool WritePrivateProfileColorPair(LPCTSTR section, LPCTSTR key, COLORREF first, COLORREF second, LPCTSTR file)
{
    CString text;
    text.Format(L"%d,%d,%d,%d,%d,%d", GetRValue(first), GetGValue(first), GetBValue(first), GetRValue(second),
        GetGValue(second), GetBValue(second));
    return WritePrivateProfileString(section, key, text, file) != FALSE;
}

bool WritePrivateProfileIntGui(LPCTSTR section, LPCTSTR key, int value, LPCTSTR file)
{
    return WritePrivateProfileInt(section, key, value, file) != FALSE;
}

// --- Keys -------------------------------------------------------------------

bool IsTransmitKey(const MSG* msg)
{
    // Bit 24 of lParam is the extended-key flag, which the keypad's Enter carries and the main
    // Enter does not.
    return msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (msg->lParam & (1 << 24)) != 0;
}

bool IsAltTransmitKey(const MSG* msg)
{
    // The extended bit is not tested, so Ctrl with the keypad's Enter satisfies IsTransmitKey too;
    // a caller telling them apart must test this one first.
    return msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetAsyncKeyState(VK_CONTROL) < 0;
}

// The high bit means the key is down now, and it makes the SHORT negative.
bool IsKeyDown(int virtualKey) { return GetAsyncKeyState(virtualKey) < 0; }

void SetKeyState(int virtualKey, bool on)
{
    const SHORT state = GetKeyState(virtualKey);
    // A press flips a lock key, so one is sent only when the state differs; an unconditional press
    // would undo a state that is already right.
    if ((on && state == 0) || (!on && state != 0)) {
        const BYTE key = static_cast<BYTE>(virtualKey);
        keybd_event(key, 0x45, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(key, 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }
}

// --- Windows ----------------------------------------------------------------

void ReallySetForegroundWindow(HWND window)
{
    if (window == nullptr || !IsWindow(window))
        return;
    // Restoring comes first, since raising and activating alone would leave a minimized window as
    // an icon.
    if ((GetWindowLongPtr(window, GWL_STYLE) & WS_MINIMIZE) != 0) {
        ShowWindow(window, SW_RESTORE);
        UpdateWindow(window);
    }
    BringWindowToTop(window);
    SetForegroundWindow(window);
    InvalidateRect(window, nullptr, TRUE);
}

void ReallySetForegroundWindow(CWnd* window) { ReallySetForegroundWindow(window != nullptr ? window->GetSafeHwnd() : nullptr); }

CPoint MakeScreenPoint(HWND window, LPARAM packed)
{
    // The casts to short keep the sign: a packed 0xFFFB is -5, left of or above the client area,
    // and not 65531.
    POINT point{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    ClientToScreen(window, &point);
    return CPoint(point);
}

CRect MakeScreenRect(HWND window, LPARAM packed)
{
    const CPoint point = MakeScreenPoint(window, packed);
    return CRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3);
}

// --- Programs and list files ------------------------------------------------

DWORD StartApp(const std::vector<CString>& arguments, bool, const ProgramEnvironment& environment,
    const CString& folder)
{
    if (arguments.empty() || arguments[0].IsEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Only the system's own programs, beside this one: a name with a path
    // could start anything.
    CString name = arguments[0];
    // Checked before any lookup, so a separator or a dot folder name never reaches
    // ProgramBesideModule.
    if (name.FindOneOf(L"/\\") >= 0 || name == L"." || name == L"..") {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // The length test keeps a bare ".exe" from being cut to an empty name. Case is ignored, so
    // "Tool.EXE" becomes "Tool".
    if (name.GetLength() > 4 && name.Right(4).CompareNoCase(L".exe") == 0)
        name = name.Left(name.GetLength() - 4);
    const CString path = qel::ProgramBesideModule(name, folder);
    if (path.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // The first entry named the program and is left out; the others are handed over one by one,
    // never joined into a command line.
    return StartProgramAt(path, std::vector<CString>(arguments.begin() + 1, arguments.end()), environment);
}

DWORD StartApp(LPCTSTR commandLine, bool minimized, const ProgramEnvironment& environment)
{
    return StartApp(CommandLineToArgv(commandLine), minimized, environment);
}

CString CreateAcctDestFile(const CStringList& entries, bool accounts)
{
    std::string bytes;
    for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;) {
        const CString& entry = entries.GetNext(pos);
        if (entry.IsEmpty())
            continue;
        const CStringA ansi = qel::WideToAnsi(entry.GetString());
        bytes.append(ansi.GetString(), static_cast<std::size_t>(ansi.GetLength()));
        bytes += "\r\n";
    }
    // A list without usable entries still creates a file, with no content.
    return qel::CreatePrivateFile(accounts ? L"Acc" : L"Des", bytes);
}

// --- System and theme -------------------------------------------------------

bool Is2000OrLater() { return true; }
bool IsXPOrLater() { return true; }
bool IsVistaOrLater() { return true; }
// Asked anew on each call, so a theme switched while the program runs is noticed.
bool IsXPTheme() { return IsThemeActive() != FALSE; }
bool IsVistaTheme() { return IsThemeActive() != FALSE; }
