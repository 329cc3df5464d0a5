// System functions the windows share: colours, flags and decimals in ini
// files, the transmit keys, bringing a window forward, packed mouse
// positions, starting the satellite programs, list files for other
// programs, and the version and theme tests.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/Process.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

class CWnd;

// --- Ini files --------------------------------------------------------------
// Colours are "r g b" (each cut to 8 bits, a missing one 0, empty text
// black); colour pairs "r,g,b,r,g,b". Decimals are written and read with "."
// whatever the user's separators, without switching any locale.
bool GetPrivateProfileBool(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR file);
double GetPrivateProfileDouble(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPTSTR buffer, DWORD size,
    LPCTSTR file);
double GetPrivateProfileDouble(LPCTSTR section, LPCTSTR key, double defaultValue, LPTSTR buffer, DWORD size,
    LPCTSTR file);
COLORREF GetPrivateProfileColor(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPTSTR buffer, DWORD size,
    LPCTSTR file);
COLORREF GetPrivateProfileColor(LPCTSTR section, LPCTSTR key, const COLORREF& defaultColor, LPCTSTR file);
void GetPrivateProfileColorPair(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPTSTR buffer, DWORD size,
    LPCTSTR file, COLORREF& first, COLORREF& second);
bool WritePrivateProfileDouble(LPCTSTR section, LPCTSTR key, double value, LPCTSTR file);
bool WritePrivateProfileColor(LPCTSTR section, LPCTSTR key, COLORREF color, LPCTSTR file);
bool WritePrivateProfileColorPair(LPCTSTR section, LPCTSTR key, COLORREF first, COLORREF second, LPCTSTR file);
bool WritePrivateProfileIntGui(LPCTSTR section, LPCTSTR key, int value, LPCTSTR file);

// --- Keys -------------------------------------------------------------------
// The keypad's Enter (the transmit key): WM_KEYDOWN of VK_RETURN with the
// extended-key bit.
bool IsTransmitKey(const MSG* msg);
// Either Enter with Ctrl held.
bool IsAltTransmitKey(const MSG* msg);
bool IsKeyDown(int virtualKey);
// Switches a lock key (Num Lock) on or off: when its state differs, one
// press of the key (down and up, scan code 0x45, extended) is sent to the
// keyboard.
void SetKeyState(int virtualKey, bool on);

// --- Windows ----------------------------------------------------------------
// Restores a minimised window, raises and activates it and repaints it.
void ReallySetForegroundWindow(CWnd* window);
void ReallySetForegroundWindow(HWND window);
// A mouse message's packed client position (signed 16-bit x and y) in
// screen coordinates, and the 7-by-7 rectangle around it.
CPoint MakeScreenPoint(HWND window, LPARAM packed);
CRect MakeScreenRect(HWND window, LPARAM packed);

// --- Programs and list files ------------------------------------------------
// Starts a program of the system: only one in this program's own folder,
// named without a path (a ".exe" ending is dropped). Its arguments are
// passed exactly as given, without a shell and without a length limit; the
// list form passes each entry as one argument, so a symbol, account or
// trader holding blanks or "/" stays one. Secrets go in `environment`, never
// in the arguments. The process id, or 0 when the start fails (the last
// error says why: ERROR_ACCESS_DENIED for a program outside the folder).
// `minimized` has no effect here. `folder`, when given, stands for this
// program's own folder.
DWORD StartApp(LPCTSTR commandLine, bool minimized = false, const ProgramEnvironment& environment = {});
DWORD StartApp(const std::vector<CString>& arguments, bool minimized = false,
    const ProgramEnvironment& environment = {}, const CString& folder = CString());

// Writes the non-empty entries, one a line (ANSI, CR LF), to a new file of
// the user's alone ("Acc..." for accounts, "Des..." for destinations) and
// returns its path; empty when no file can be made. The files go when the
// program exits.
CString CreateAcctDestFile(const CStringList& entries, bool accounts);
// The same for the keys of a map of account records.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
CString CreateAcctFile(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& accounts)
{
    CStringList keys;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        KEY key{};
        VALUE value{};
        accounts.GetNextAssoc(pos, key, value);
        keys.AddTail(CString(key));
    }
    return CreateAcctDestFile(keys, true);
}

// --- System and theme -------------------------------------------------------
// Every system this program runs on is later than those versions.
bool Is2000OrLater();
bool IsXPOrLater();
bool IsVistaOrLater();
// Whether visual styles are on (the platform's theme switch).
bool IsXPTheme();
bool IsVistaTheme();
