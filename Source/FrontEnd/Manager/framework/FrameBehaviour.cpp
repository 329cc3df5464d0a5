/*
 * Computes where a window snaps against a neighbour or the screen, keeps saved places in view and
 * moves all frames along with the main window. Snapping takes two steps: SnapEdgeAgainst or
 * ScreenEdges finds the edge bits, then PlaceAgainst or PlaceOnScreen turns them into a rectangle.
 * These work on plain rectangles, while CurrentScreenBounds and the group move ask the system.
 * Program settings and the frame list come through one shared host, whose SnapFlag is lowered
 * during a group move.
 */
#include "FrontEnd/Manager/framework/FrameBehaviour.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace qel::frame {

namespace {

// Inclusive on both sides: for b = 1000, any a from 976 to 1024 is near.
bool Near(int a, int b) { return a >= b - SnapDistance && a <= b + SnapDistance; }
bool Overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }
// A window without a caption is placed 3 pixels lower at a top edge than one with a caption.
int CaptionAllowance(bool hasCaption) { return hasCaption ? 0 : 3; }

} // namespace

int SnapEdgeAgainst(const RECT& r, const RECT& w)
{
    const bool vertical = Overlap(r.top, r.bottom, w.top, w.bottom);
    const bool horizontal = Overlap(r.left, r.right, w.left, w.right);
    // The test order decides corners. For r (0, 0, 100, 100) and w (110, 90, 200, 200), both the
    // right and the bottom edge are near, and SnapRight is returned because it is tested first.
    if (Near(r.right, w.left))
        return vertical ? SnapRight : 0;
    if (Near(r.left, w.right))
        return vertical ? SnapLeft : 0;
    if (Near(r.bottom, w.top))
        return horizontal ? SnapBottom : 0;
    if (Near(r.top, w.bottom))
        return horizontal ? SnapTop : 0;
    return 0;
}

RECT PlaceAgainst(const RECT& f, const RECT& w, int edge, bool sizing, bool hasCaption)
{
    RECT r = f;
    // Taken from `f` before any edge changes, so that a move can restore the full size from the
    // edge that was set.
    const int width = f.right - f.left, height = f.bottom - f.top;
    switch (edge) {
    case SnapBottom:
        r.bottom = w.top + 2;
        if (!sizing)
            r.top = r.bottom - height;
        break;
    case SnapRight:
        // With w.left = 310, a window spanning 100 to 300 moves to 109 to 309; when sizing, it
        // becomes 100 to 309.
        r.right = w.left - 1;
        if (!sizing)
            r.left = r.right - width;
        break;
    case SnapLeft:
        r.left = w.right + 1;
        if (!sizing)
            r.right = r.left + width;
        break;
    case SnapTop:
        // For w.bottom = 500 the top lands at 498 with a caption and at 501 without.
        r.top = w.bottom + CaptionAllowance(hasCaption) - 2;
        if (!sizing)
            r.bottom = r.top + height;
        break;
    default: break;
    }
    return r;
}

ScreenBounds CurrentScreenBounds()
{
    ScreenBounds s;
    s.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    s.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    s.right = s.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // With a 1080-pixel primary screen and a work area 1040 high, `below` is 40, and the bottom of
    // the virtual screen is raised by that much.
    const int below = GetSystemMetrics(SM_CYSCREEN) - (work.bottom - work.top);
    s.bottom = s.top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - below;
    return s;
}

int ScreenEdges(const RECT& r, const ScreenBounds& screen)
{
    int edges = 0;
    if (Near(r.right, screen.right))
        edges |= SnapRight;
    if (Near(r.left, screen.left))
        edges |= SnapLeft;
    if (Near(r.bottom, screen.bottom))
        edges |= SnapBottom;
    if (Near(r.top, screen.top))
        edges |= SnapTop;
    return edges;
}

RECT PlaceOnScreen(const RECT& f, const ScreenBounds& screen, int edges, bool sizing, bool hasCaption)
{
    RECT r = f;
    // Each step starts from the rectangle the previous one left. A moved window near both side
    // edges therefore ends at the left one, which is applied later, while a stretched window takes
    // both edges.
    const auto place = [&](int edge, auto apply) {
        if ((edges & edge) == 0)
            return;
        const int width = r.right - r.left, height = r.bottom - r.top;
        apply(width, height);
    };
    place(SnapRight, [&](int width, int) {
        r.right = screen.right - 1;
        if (!sizing)
            r.left = r.right - width;
    });
    place(SnapLeft, [&](int width, int) {
        r.left = screen.left + 1;
        if (!sizing)
            r.right = r.left + width;
    });
    place(SnapBottom, [&](int, int height) {
        r.bottom = screen.bottom - 1;
        if (!sizing)
            r.top = r.bottom - height;
    });
    place(SnapTop, [&](int, int height) {
        r.top = screen.top + CaptionAllowance(hasCaption) - 2;
        if (!sizing)
            r.bottom = r.top + height;
    });
    return r;
}

} // namespace qel::frame

namespace {

// The pointer is borrowed, not owned: an installed host must outlive its use or be replaced first.
// Installing null brings back the built-in defaults.
CFrameBehaviourHost*& InstalledHost()
{
    static CFrameBehaviourHost* host = nullptr;
    return host;
}

} // namespace

CFrameBehaviourHost& FrameBehaviourHost()
{
    static CFrameBehaviourHost defaults;
    return InstalledHost() ? *InstalledHost() : defaults;
}

void SetFrameBehaviourHost(CFrameBehaviourHost* host)
{
    InstalledHost() = host;
}

CRect KeepOnScreen(CRect window)
{
    const qel::frame::ScreenBounds bounds = qel::frame::CurrentScreenBounds();
    const CRect screen(bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (screen.IsRectEmpty())
        return window;
    const auto keep = [](LONG& low, LONG& high, LONG screenLow, LONG screenHigh) {
        // Cutting the size to the screen first keeps the clamp's upper limit from falling below
        // its lower one. On a screen from 0 to 1920, a window from 1800 to 2200 keeps its 400
        // pixels and moves to 1520 to 1920.
        const LONG size = std::min(high - low, screenHigh - screenLow);
        low = std::clamp(low, screenLow, screenHigh - size);
        high = low + size;
    };
    keep(window.left, window.right, screen.left, screen.right);
    keep(window.top, window.bottom, screen.top, screen.bottom);
    return window;
}

bool MoveWindowsWithMainWindow(int dx, int dy)
{
    CFrameBehaviourHost& host = FrameBehaviourHost();
    // The high bit of GetKeyState means the key is down; the low bit is only its toggle state.
    if ((dx == 0 && dy == 0) || !host.RestoreFinished() || !host.MainWndCtrl() || (GetKeyState(VK_CONTROL) & 0x8000) != 0)
        return false;
    // Must precede the first MoveWindow, which sends move messages to the frame before it returns,
    // and stay lowered until the last frame has moved.
    host.SnapFlag = false;
    // Every window, here and in the chart program, goes the same distance,
    // near a screen edge too: the desk keeps its arrangement, and dragging
    // the main window back brings it all back.
    for (CBaseFrame* frame : host.Frames()) {
        if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
            continue;
        CRect r;
        frame->GetWindowRect(&r);
        r.OffsetRect(dx, dy);
        frame->MoveWindow(&r, TRUE);
    }
    host.MoveChartWindows(dx, dy);
    host.SnapFlag = true;
    return true;
}
