// A window without a title bar is moved by its list's header: the header's
// right button press starts a drag (the header takes the mouse), a move
// keeps the pointer's offset from the frame's top-left corner, and the
// release ends it; a release within 3 pixels of the press is a click, for
// which the owner shows its header menu.
//
// BuildHeaderMenu makes that menu from the window's menu bar resource: its
// pop-ups under "Actions", "Filter", "Edit" and "View", a "System" pop-up of
// the window commands, "Exit" (32905) and "Exit All".
#pragma once

#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Wnd.h"

class CListCtrl;

// The events a list's header hands on to its view (the notification code
// of a command carrying the header's id): right press, move, right release.
constexpr WORD HeaderRightPress = 0x0204, HeaderPointerMove = 0x0200, HeaderRightRelease = 0x8204;

class CHeaderFrameDrag {
public:
    // Where a release still counts as a click: the 7 x 7 square reaching 3
    // pixels each way from the press, or the box from 3 pixels left of and
    // above the press to 3 pixels right of and below it with its right and
    // bottom edges left out (up to 2 pixels right or down).
    enum class ClickBox { Square, OpenRightBottom };
    explicit CHeaderFrameDrag(ClickBox box = ClickBox::Square) : m_box(box) {}

    // One handed-on event at the header's client point: a press remembers
    // the point in `pressed` and starts the drag of `frame`, a move drags,
    // a release ends it. True for a release that is a click, `screen` then
    // the release point on the screen.
    bool OnHeaderEvent(WORD event, CWnd& header, CWnd* frame, CPoint point, CPoint& pressed, CPoint& screen);
    // The header's right button went down at `screen`: `frame` moves while
    // the drag lasts.
    void Press(CWnd& header, CWnd* frame, CPoint screen);
    // The pointer moved to `screen`; false when no drag runs.
    bool Move(CPoint screen);
    // The right button came up at `screen`: the capture released and
    // WM_EXITSIZEMOVE posted to the frame. True when it was a click (no
    // drag); false also when no drag ran.
    bool Release(CPoint screen);
    bool Dragging() const { return m_header != nullptr; }

private:
    ClickBox m_box;
    CWnd* m_header = nullptr;
    CWnd* m_frame = nullptr;
    CRect m_headerClickRect;
    CRect m_frameRect;
    CPoint m_frameGrabOffset;
};

// Fills `system` (a new pop-up) with the window commands: "Restore",
// "Move", "Size", "Minimize", "Maximize", a separator and "Close".
void BuildSystemMenu(CMenu& system);
// The same under a window's own texts for "Minimize", "Maximize" and "Close".
void BuildSystemMenu(CMenu& system, UINT minimizeText, UINT maximizeText, UINT closeText);

// The string ids of the header menu's own words: the pop-ups' captions,
// "System"'s "Close" and "Exit". The defaults are the shared texts; a
// window with its own words names them.
struct HeaderMenuTexts {
    UINT Actions = 2613;
    UINT Filter = 3804;
    UINT Edit = 3734;
    UINT View = 2614;
    UINT System = 2615;
    UINT Close = 2612;
    UINT Exit = 2616;
};

// Appends to `menu` the window's whole menu: the pop-ups of `source` (the
// window's menu bar) under "Actions", "Filter", "Edit" and "View", each
// followed by a separator, "System" (`system`, a new pop-up, filled with the
// window commands), a separator, "Exit" (32905) and "Exit All".
void AppendWindowMenu(CMenu& menu, CMenu& system, CMenu& source, const HeaderMenuTexts& texts = {});

// Fills `menu` (a new pop-up) from `source` (the window's menu bar, which
// keeps its pop-ups) and `system` (a new pop-up for the window commands).
// The filter pop-up (source's second) gets `addEditFilter` and
// `removeFilter` inserted before its item `filterAnchor` (at its top when
// the item is not there). A pop-up the source lacks is left out.
void BuildHeaderMenu(CMenu& menu, CMenu& system, CMenu& source, UINT addEditFilter, UINT removeFilter,
                     UINT filterAnchor, const HeaderMenuTexts& texts = {});

// The window menu of a list window with two pop-ups on its menu bar
// `menuBar`: "Actions" and "View" (its first two pop-ups), "System" with the
// window commands, "Exit" (32905) and "Exit All" (57665), tracked at a
// screen point with `trackButton` (TPM_LEFTBUTTON or TPM_RIGHTBUTTON), its
// commands to `owner`; with `systemApart` separators stand between "View"
// and "System" and between "System" and "Exit".
void ShowWindowMenu(UINT menuBar, CPoint screen, CWnd* owner, UINT trackButton, bool systemApart = false);

// The window menu of a window whose menu bar `menuBar` has "Actions",
// "Edit" and "View" pop-ups (its first, then the two from position
// `editPopup`): each followed by a separator, "System" with the window
// commands, a separator, "Exit" (32905) and "Exit All" (57665), tracked at
// a screen point with `trackButton`, its commands to `owner`.
void ShowEditWindowMenu(UINT menuBar, CPoint screen, CWnd* owner, UINT trackButton, int editPopup = 1);

// The header menu of a window's menu bar resource `menuBar` (the filter
// commands at the top of its filter pop-up) at a screen point, its commands
// to `owner`.
void ShowHeaderMenu(UINT menuBar, UINT addEditFilter, UINT removeFilter, CPoint screen, CWnd* owner,
                    const HeaderMenuTexts& texts = {});

// A view's command handler for its header's handed-on events: true (the
// command taken) for a right press, move or release of `header`; a click
// opens the window menu of `menuBar` for `owner` (with its "Edit" pop-up
// when `withEdit`: ShowEditWindowMenu; else ShowWindowMenu with
// `systemApart`). With `rows`, the menu's x is moved by the x that list
// reports for its first row (left by as much as it is scrolled sideways).
bool OnHeaderFrameCommand(WPARAM wParam, LPARAM lParam, CWnd& header, CHeaderFrameDrag& drag, CPoint& pressed,
                          UINT menuBar, CWnd* owner, bool withEdit = false, bool systemApart = false,
                          const CListCtrl* rows = nullptr);
