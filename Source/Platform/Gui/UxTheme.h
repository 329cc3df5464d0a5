// Visual styles: the theme functions with which owner-drawn and custom-drawn
// controls paint the parts of standard controls (push buttons, check boxes,
// radio buttons, combo box drop arrows and borders, header items, tabs,
// scroll bar arrows, spin buttons, edit borders).
//
// There is one theme: the skin. Its parts are drawn through the platform's
// GDI in the system colours, which are the skin's once the skin is applied,
// so a themed control looks like the controls around it. Visual styles are
// active unless a program switches its controls' theming off
// (SetThemeAppProperties without STAP_ALLOW_CONTROLS), after which
// OpenThemeData answers null and code takes its classic path.
#pragma once

#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

QEL_DECLARE_HANDLE(HTHEME);

using HRESULT = LONG;
#ifndef S_OK
#define S_OK 0L
#define S_FALSE 1L
#endif
#ifndef E_FAIL
#define E_FAIL (static_cast<HRESULT>(0x80004005L))
#define E_HANDLE (static_cast<HRESULT>(0x80070006L))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057L))
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) ((hr) >= 0)
#define FAILED(hr) ((hr) < 0)
#endif

#define STAP_ALLOW_NONCLIENT 0x00000001
#define STAP_ALLOW_CONTROLS 0x00000002
#define STAP_ALLOW_WEBCONTENT 0x00000004

// ------------------------------------------------------- parts and states
// "BUTTON"
#define BP_PUSHBUTTON 1
#define BP_RADIOBUTTON 2
#define BP_CHECKBOX 3
#define BP_GROUPBOX 4
#define BP_USERBUTTON 5
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5
#define RBS_UNCHECKEDNORMAL 1
#define RBS_UNCHECKEDHOT 2
#define RBS_UNCHECKEDPRESSED 3
#define RBS_UNCHECKEDDISABLED 4
#define RBS_CHECKEDNORMAL 5
#define RBS_CHECKEDHOT 6
#define RBS_CHECKEDPRESSED 7
#define RBS_CHECKEDDISABLED 8
#define CBS_UNCHECKEDNORMAL 1
#define CBS_UNCHECKEDHOT 2
#define CBS_UNCHECKEDPRESSED 3
#define CBS_UNCHECKEDDISABLED 4
#define CBS_CHECKEDNORMAL 5
#define CBS_CHECKEDHOT 6
#define CBS_CHECKEDPRESSED 7
#define CBS_CHECKEDDISABLED 8
#define CBS_MIXEDNORMAL 9
#define CBS_MIXEDHOT 10
#define CBS_MIXEDPRESSED 11
#define CBS_MIXEDDISABLED 12
#define GBS_NORMAL 1
#define GBS_DISABLED 2

// "COMBOBOX"
#define CP_DROPDOWNBUTTON 1
#define CP_BACKGROUND 2
#define CP_TRANSPARENTBACKGROUND 3
#define CP_BORDER 4
#define CP_READONLY 5
#define CP_DROPDOWNBUTTONRIGHT 6
#define CP_DROPDOWNBUTTONLEFT 7
#define CBXS_NORMAL 1
#define CBXS_HOT 2
#define CBXS_PRESSED 3
#define CBXS_DISABLED 4
#define CBB_NORMAL 1
#define CBB_HOT 2
#define CBB_FOCUSED 3
#define CBB_DISABLED 4

// "HEADER"
#define HP_HEADERITEM 1
#define HP_HEADERITEMLEFT 2
#define HP_HEADERITEMRIGHT 3
#define HP_HEADERSORTARROW 4
#define HIS_NORMAL 1
#define HIS_HOT 2
#define HIS_PRESSED 3
#define HSAS_SORTEDUP 1
#define HSAS_SORTEDDOWN 2

// "TAB"
#define TABP_TABITEM 1
#define TABP_TABITEMLEFTEDGE 2
#define TABP_TABITEMRIGHTEDGE 3
#define TABP_TABITEMBOTHEDGE 4
#define TABP_TOPTABITEM 5
#define TABP_TOPTABITEMLEFTEDGE 6
#define TABP_TOPTABITEMRIGHTEDGE 7
#define TABP_TOPTABITEMBOTHEDGE 8
#define TABP_PANE 9
#define TABP_BODY 10
#define TIS_NORMAL 1
#define TIS_HOT 2
#define TIS_SELECTED 3
#define TIS_DISABLED 4
#define TIS_FOCUSED 5

// "SCROLLBAR"
#define SBP_ARROWBTN 1
#define SBP_THUMBBTNHORZ 2
#define SBP_THUMBBTNVERT 3
#define ABS_UPNORMAL 1
#define ABS_UPHOT 2
#define ABS_UPPRESSED 3
#define ABS_UPDISABLED 4
#define ABS_DOWNNORMAL 5
#define ABS_DOWNHOT 6
#define ABS_DOWNPRESSED 7
#define ABS_DOWNDISABLED 8
#define ABS_LEFTNORMAL 9
#define ABS_LEFTHOT 10
#define ABS_LEFTPRESSED 11
#define ABS_LEFTDISABLED 12
#define ABS_RIGHTNORMAL 13
#define ABS_RIGHTHOT 14
#define ABS_RIGHTPRESSED 15
#define ABS_RIGHTDISABLED 16
#define SCRBS_NORMAL 1
#define SCRBS_HOT 2
#define SCRBS_PRESSED 3
#define SCRBS_DISABLED 4

// "SPIN"
#define SPNP_UP 1
#define SPNP_DOWN 2
#define SPNP_UPHORZ 3
#define SPNP_DOWNHORZ 4
#define UPS_NORMAL 1
#define UPS_HOT 2
#define UPS_PRESSED 3
#define UPS_DISABLED 4
#define DNS_NORMAL 1
#define DNS_HOT 2
#define DNS_PRESSED 3
#define DNS_DISABLED 4

// "EDIT"
#define EP_EDITTEXT 1
#define ETS_NORMAL 1
#define ETS_HOT 2
#define ETS_SELECTED 3
#define ETS_DISABLED 4
#define ETS_FOCUSED 5
#define ETS_READONLY 6

// GetThemeColor properties.
#define TMT_BORDERCOLOR 3801
#define TMT_FILLCOLOR 3802
#define TMT_TEXTCOLOR 3803

enum THEMESIZE { TS_MIN, TS_TRUE, TS_DRAW };

BOOL IsThemeActive();
BOOL IsAppThemed();
void SetThemeAppProperties(DWORD dwFlags);
DWORD GetThemeAppProperties();

// pszClassList: one or more class names separated by semicolons ("BUTTON",
// "Explorer::TreeView;TreeView"); the first one the theme has is opened.
HTHEME OpenThemeData(HWND hwnd, LPCWSTR pszClassList);
HRESULT CloseThemeData(HTHEME hTheme);
HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCRECT pRect, LPCRECT pClipRect);
// What lies under a control: the parent's button background (its
// WM_CTLCOLORBTN brush, else the button face) over prc, or the whole
// control when prc is null; prc is in the control's client coordinates.
HRESULT DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc);
HRESULT GetThemeBackgroundContentRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCRECT pBoundingRect,
    LPRECT pContentRect);
// dwTextFlags are DrawText's DT_* flags; the colour is the part's text
// colour in that state (grey when disabled).
HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
    DWORD dwTextFlags, DWORD dwTextFlags2, LPCRECT pRect);
HRESULT GetThemePartSize(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCRECT prc, THEMESIZE eSize, SIZE* psz);
HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int iStateId);
// Nothing to change: every window shares the one theme.
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList);
HRESULT EnableThemeDialogTexture(HWND hwnd, DWORD dwFlags);

// Programs that load the theme library by name (LoadLibrary("uxtheme.dll"))
// find the functions above through GetProcAddress; any other module or name
// answers null (GetLastError ERROR_PROC_NOT_FOUND).
// No result type, so that casting to a function's own type is warning-free.
using FARPROC = void (*)();
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

namespace qel::gui {
// Tests (and the classic configuration) switch visual styles off and on:
// IsThemeActive answers it, and OpenThemeData fails while it is off.
void SetThemeActive(bool active);
} // namespace qel::gui
