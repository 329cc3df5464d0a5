// For tests of windows: a picture of any window (to compare pixels or save
// as PNG) and input made as a user would make it, fed to the toolkit so that
// it travels the whole way (queue, pre-translation, dispatch).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"

#include <memory>
#include <vector>

class QWidget;

namespace qel::gui {

class CWindowImage {
public:
    CWindowImage();
    ~CWindowImage();
    CWindowImage(const CWindowImage&);
    CWindowImage& operator=(const CWindowImage&);

    bool IsNull() const;
    int Width() const;
    int Height() const;
    // CLR_INVALID outside the picture.
    COLORREF GetPixel(int x, int y) const;
    // How many pixels of the rectangle have the colour.
    int CountPixels(const RECT& rect, COLORREF color) const;
    BOOL SavePng(LPCTSTR path) const;
    // Pixels that differ from the other picture's by more than the tolerance
    // in a colour channel; pictures of different sizes differ everywhere.
    int CountDifferences(const CWindowImage& other, int tolerance = 0) const;
    // A part of the picture, clipped to it.
    CWindowImage Part(const RECT& rect) const;
    // Every pixel of the picture the same colour (a black or empty window).
    bool IsOneColour() const;

    struct Data;

private:
    explicit CWindowImage(std::shared_ptr<Data> data);
    std::shared_ptr<Data> m_data;
    friend CWindowImage GrabWindow(HWND hWnd, BOOL clientOnly);
    friend CWindowImage GrabScreen(const RECT& rect);
    friend std::vector<CWindowImage> PreviewPageImages(HDC previewDc);
};

// Paints what is pending in the window and its children, then takes its
// picture: the whole window (non-client area, children, toolkit controls)
// or only the client area.
CWindowImage GrabWindow(HWND hWnd, BOOL clientOnly = FALSE);
BOOL GrabWindowToPng(HWND hWnd, LPCTSTR path, BOOL clientOnly = FALSE);

// Whether the windows show on a real display (X11), where the screen can be
// read back; false on the offscreen platform.
bool OnRealDisplay();
// What the display really shows in a rectangle of the screen, in screen
// pixels; null where there is no real display.
CWindowImage GrabScreen(const RECT& rect);
// Lets the toolkit and the display catch up (queued messages, paints,
// exposures, the X server's answers) for about the given time.
void PumpFor(DWORD milliseconds);
// Waits until the display has answered every request the program has sent
// so far and the toolkit has handled what came back (a mark sent through the
// X server returns behind those answers); only pumps where there is no
// display.
void SettleDisplay();
// Waits, pumping, until the screen shows the window exactly as its own
// picture does (within the tolerance per channel), for at most the time
// given. Returns the number of pixels that still differ (0: shown as drawn);
// -1 where there is no real display.
int WaitUntilScreenShows(HWND hWnd, DWORD timeoutMs = 3000, int tolerance = 8);

// A top-level window of any program on the display, by its exact title:
// its rectangle on the screen. For tests that start the program itself.
BOOL FindDisplayWindow(LPCTSTR title, RECT* rect);
// A click of the left button sent through the display to whatever window of
// any program is at the screen point.
BOOL ClickOnDisplay(POINT screen);

// Keys and clicks sent through the display's test extension (XTEST), which
// the X server delivers as though a person pressed them: to the window the
// server (or the window manager) gave the focus, with the modifiers and lock
// keys as the server keeps them. False where there is no real display or it
// lacks the extension. Each call waits until the server has taken the input
// and lets the toolkit read it.
bool CanTypeOnDisplay();
// Types text as a person types it: each character's key, with Shift held
// around a key the keyboard gives that character with (capitals, "_", ...).
// False (and nothing typed) where a character has no key on the keyboard.
BOOL TypeOnDisplay(LPCTSTR text);
// Presses a chord and lets it go: key names as X names them, joined with
// '+', the modifiers ("shift", "ctrl", "alt") held around the last key:
// "shift+m", "ctrl+Tab", "Return", "Escape", "KP_5", "KP_Enter", "Caps_Lock".
BOOL PressKeysOnDisplay(const char* chord);
// The left button pressed and released at a screen point, the pointer moved
// there first.
BOOL ClickThroughDisplay(POINT screen);
// How many times the program has asked the display to activate one of its
// windows (each request is a message to the window manager).
unsigned long DisplayActivationRequests();
// Whether a pop-up menu of the program is open (tracked by the toolkit).
bool PopupMenuIsOpen();

// Modifier flags of the simulated input.
constexpr UINT kInputShift = 0x01;
constexpr UINT kInputControl = 0x02;
constexpr UINT kInputAlt = 0x04;
constexpr UINT kInputKeypad = 0x08;

// A key as the keyboard sends it to the window with the focus (else the
// active window). text is what the key types ("" for none); autoRepeat
// marks a key held down.
void SimulateKey(UINT vk, bool down, UINT modifiers = 0, LPCTSTR text = nullptr, bool autoRepeat = false);
// Press and release, typing text when given.
void SimulateKeyStroke(UINT vk, UINT modifiers = 0, LPCTSTR text = nullptr);
// A mouse event at a screen point: message is one of WM_MOUSEMOVE,
// WM_xBUTTONDOWN, WM_xBUTTONUP, WM_xBUTTONDBLCLK; mk holds the MK_ buttons
// down after the event and MK_SHIFT / MK_CONTROL.
void SimulateMouse(UINT message, POINT screen, UINT mk = 0);
// A click (press and release) of the left button at a screen point.
void SimulateClick(POINT screen);
void SimulateWheel(POINT screen, int delta, UINT mk = 0);

// The toolkit widget that shows a window's client area (for a class that
// names a toolkit control, that control), for tests that reach the parts of
// a control that have no window of their own (a combo box's dropped list);
// null for a handle that is not a window.
QWidget* ClientWidgetOf(HWND hWnd);

// The pages a preview DC has finished (CreatePreviewDC), oldest first, as
// pictures to compare or save.
std::vector<CWindowImage> PreviewPageImages(HDC previewDc);

} // namespace qel::gui
