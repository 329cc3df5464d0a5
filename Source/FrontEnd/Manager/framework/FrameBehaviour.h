// What every window does as a window: snapping to its neighbours and the
// screen edges, the group move that drags every window along with the main
// window, and what the program-wide dialogs and boxes do to activation.
//
// The geometry is kept in plain functions over rectangles (screen
// coordinates) so that it is tested on its own; CBaseFrame runs it from its
// move and size messages. The program's values reach the framework through
// one host that the application core installs (CFrameBehaviourHost); until
// then a host of defaults answers (snapping and group moves off, restore
// finished, no modal window).
//
// Snap edge bits: 1 the window's bottom, 2 its right, 4 its left, 8 its top.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"

#include <vector>

class CBaseFrame;

namespace qel::frame {

constexpr int SnapDistance = 24;
constexpr int SnapBottom = 1, SnapRight = 2, SnapLeft = 4, SnapTop = 8;

// The first edge of `r` within the distance of the other window `w` whose
// spans overlap (touching counts), else 0; a near edge without the overlap
// ends the test with 0.
int SnapEdgeAgainst(const RECT& r, const RECT& w);
// The window rectangle `f` put against `w` at `edge`: moved (size kept) or,
// `sizing`, stretched (opposite edge kept).
RECT PlaceAgainst(const RECT& f, const RECT& w, int edge, bool sizing, bool hasCaption);

// The virtual screen less the part of the primary screen below its work
// area (the task bar).
struct ScreenBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
};
ScreenBounds CurrentScreenBounds();
// Every edge of `r` within the distance of the screen's (not first-match).
int ScreenEdges(const RECT& r, const ScreenBounds& screen);
// `f` moved (or stretched) onto the screen edges found, in the order 2, 4,
// 1, 8.
RECT PlaceOnScreen(const RECT& f, const ScreenBounds& screen, int edges, bool sizing, bool hasCaption);

} // namespace qel::frame

// What the window behaviour asks of the program. The defaults fit a window
// without the program around it.
class CFrameBehaviourHost {
public:
    virtual ~CFrameBehaviourHost() = default;

    // False while the windows of a layout or of the start-up are opened.
    virtual bool RestoreFinished() const { return true; }
    virtual bool SnapPos() const { return false; }
    virtual bool MainWndCtrl() const { return false; }
    virtual bool BringToFront() const { return false; }
    virtual bool ActiveBorder() const { return false; }
    virtual COLORREF ActiveBorderColor() const { return RGB(255, 255, 64); }
    // The Multi switch and the title label's caption colours.
    virtual bool MultiSwitch() const { return false; }
    virtual COLORREF ActiveCaptionColor() const { return 0; }
    virtual COLORREF InactiveCaptionColor() const { return 0; }

    // The frames of the frame list in order, and the main window.
    virtual std::vector<CBaseFrame*> Frames() const { return {}; }
    virtual HWND MainWindow() const { return nullptr; }

    // The program-wide modal dialog, modal window, login progress dialog and
    // message box, each null when there is none.
    struct ModalWindows {
        HWND dialog = nullptr, window = nullptr, loginProgress = nullptr, messageBox = nullptr;
    };
    virtual ModalWindows Modal() const { return {}; }

    // Tells the chart programs to move their windows by a distance (code 6).
    virtual void MoveChartWindows(int dx, int dy) { (void)dx, (void)dy; }
    virtual void RestoreAllWindows(CBaseFrame* requester) { (void)requester; }
    virtual void MinimizeAllWindows(CBaseFrame* requester) { (void)requester; }
    // The link target became `frame` (null: none); the others' flags go.
    virtual void SetLinkTarget(CBaseFrame* frame) { (void)frame; }
    virtual CBaseFrame* LinkTargetFrame() const { return nullptr; }
    // `frame` became the focus window: the satellites hear code 46 and the
    // other frames clear their flags.
    virtual void FocusWindowSet(CBaseFrame* frame) { (void)frame; }
    // A frame became active: every caption's marks are cleared.
    virtual void ClearCaptionMarks() {}

    // --- What window titles carry: the title label and the delayed-data and
    // demo-system flags.
    virtual CString TitleLabel() const { return CString(); }
    virtual bool MarketDataDelayed() const { return false; }
    virtual bool DemoSystem() const { return false; }

    // --- The mail indicator: the blink phase of a mail arrival, and the
    // pane's icon of each phase (normal 612, alternate 613; null: none).
    virtual bool MailBlink() const { return false; }
    virtual HICON MailIndicatorIcon(bool alternate) const { (void)alternate; return nullptr; }

    // Cleared while the main window moves the others along, so that their
    // own moves do not snap.
    bool SnapFlag = true;
};

// The host in use (never null); the application core installs its own.
CFrameBehaviourHost& FrameBehaviourHost();
void SetFrameBehaviourHost(CFrameBehaviourHost* host);

// A window's place moved (then cut, when larger) to lie whole on
// the screen (CurrentScreenBounds): a saved place partly off the screen comes back with its
// status bar and its caption in view.
CRect KeepOnScreen(CRect window);

// The main window moved its client area by (dx, dy): every frame moves as
// far with its size kept, the chart programs are told the same, and
// nothing snaps meanwhile. Unless Ctrl is held or MainWndCtrl is off.
// Returns whether the windows were moved.
bool MoveWindowsWithMainWindow(int dx, int dy);
