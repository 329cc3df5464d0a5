// What the platform asks of the toolkit's window system, in one place: the
// stacking of top-level windows, their activation, the pointer grab and the
// pointer's position. On a real display (X11) these go to the X server; the
// offscreen platform has no stacking, no focus of its own and no pointer, so
// there the window records alone decide and nothing is asked.
//
// Activation on a real display is asynchronous: activateWindow() asks the X
// server for the input focus, and the toolkit reports the outcome later as
// activation events. Those reports are echoes of our own requests; following
// an echo of an older request after a newer one (the main frame, then a
// message box over it) would activate the old window again, which asks again,
// and two windows would hand activation to each other for ever. So a report
// is followed only when no request of ours is outstanding, or when it
// confirms the newest one.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "Platform/Gui/detail/WindowHost.h"

#include <chrono>

namespace qel::gui::detail {
namespace {

struct ActivationRequest {
    std::uint32_t windowId = 0;
    std::chrono::steady_clock::time_point at{};
};

ActivationRequest g_request;
unsigned long g_requests = 0;

// How long a request waits for the toolkit's answer; a window system that
// refuses the focus never answers, and the toolkit's reports are followed
// again afterwards.
constexpr auto kActivationAnswerTime = std::chrono::milliseconds(1500);

} // namespace

bool RealDisplay()
{
    if (QCoreApplication::instance() == nullptr)
        return false;
    static const bool real = QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal");
    return real;
}

void RaiseOnDisplay(WindowRecord& rec)
{
    if (rec.frame && RealDisplay())
        rec.frame->raise();
}

void ActivateOnDisplay(WindowRecord& rec)
{
    if (!rec.frame || !rec.frame->isVisible() || !RealDisplay())
        return;
    // Recorded even when the toolkit thinks the window active already: an
    // older request may still be on its way back.
    g_request = {rec.id, std::chrono::steady_clock::now()};
    ++g_requests;
    rec.frame->activateWindow();
}

unsigned long ActivationRequestCount() { return g_requests; }

bool FollowToolkitActivation(const WindowRecord& rec, bool active)
{
    if (g_request.windowId == 0)
        return true;
    if (std::chrono::steady_clock::now() - g_request.at > kActivationAnswerTime || FindById(g_request.windowId) == nullptr) {
        g_request = {};
        return true;
    }
    if (active && rec.id == g_request.windowId) {
        g_request = {};
        return true;
    }
    return false;
}

void GrabPointerOnDisplay(WindowRecord& rec)
{
    if (rec.client && RealDisplay() && rec.client->isVisible())
        rec.client->grabMouse();
}

namespace {
QPoint g_lastPointer{-1000000, -1000000};
}

bool PointerMovedOnDisplay(POINT& pt)
{
    if (!RealDisplay())
        return false;
    const QPoint p = QCursor::pos();
    if (p == g_lastPointer)
        return false;
    g_lastPointer = p;
    pt = POINT{p.x(), p.y()};
    return true;
}

void NoteSimulatedPointer()
{
    if (RealDisplay())
        g_lastPointer = QCursor::pos();
}

} // namespace qel::gui::detail
