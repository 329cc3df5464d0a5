// The system's drawing of standard parts (frame controls, state-drawn text
// and images) and the non-client metrics with their fonts, for controls that
// draw themselves the way the system draws its own.
#pragma once

#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <cstddef>

// ------------------------------------------------------------ frame controls
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4

#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// Draws a push button's frame and face (DFCS_BUTTONPUSH), a check box
// (DFCS_BUTTONCHECK) or a radio button (DFCS_BUTTONRADIO) in the system
// colours into the rectangle; DFCS_ADJUSTRECT leaves in the rectangle what
// is inside a push button's edges. DFC_SCROLL draws a scroll bar's arrow
// button (DFCS_SCROLLUP, DOWN, LEFT, RIGHT): a push button with the arrow,
// grey when DFCS_INACTIVE. FALSE for other kinds.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);

// ----------------------------------------------------------------- state
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000

using DRAWSTATEPROC = BOOL (*)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);

// Draws a text (DST_TEXT, DST_PREFIXTEXT: lData is the text, wData its
// length or 0 for all), a bitmap (DST_BITMAP: lData is the HBITMAP) or an
// icon (DST_ICON: lData is the HICON) at
// (x, y), normal or disabled (DSS_DISABLED: embossed in the 3D highlight and
// shadow colours, as the system shows an unavailable item). DST_COMPLEX
// calls the procedure with a DC already placed at (x, y). The brush colours
// DSS_MONO drawing. cx or cy 0 takes the item's own size.
BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
    int cy, UINT uFlags);

// ------------------------------------------------------ non-client metrics
#define SPI_GETNONCLIENTMETRICS 0x0029

struct NONCLIENTMETRICS {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONT lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONT lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
    int iPaddedBorderWidth;
};
using NONCLIENTMETRICSW = NONCLIENTMETRICS;
using LPNONCLIENTMETRICS = NONCLIENTMETRICS*;

// The size of the structure without its last member, which programs for
// older systems give as cbSize; both sizes are answered.
constexpr UINT kNonClientMetricsV1Size = static_cast<UINT>(offsetof(NONCLIENTMETRICS, iPaddedBorderWidth));

// Fills the metrics (cbSize at least kNonClientMetricsV1Size): the system
// metrics of the borders, scroll bars, captions and menus, the caption fonts
// (the caption's bold) and the menu, status and message fonts, which are
// the toolkit's default GUI font.
BOOL GetNonClientMetrics(NONCLIENTMETRICS* metrics);
