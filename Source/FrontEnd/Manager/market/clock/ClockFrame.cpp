/*
 * Sets up the clock's frame from a constant shape and passes frame events on to its view. Changes
 * of the server time delta and of the time-zone offset take the same path into the view, and
 * saving content asks the view to write its own keys. The view registers itself through View, so
 * each use checks the pointer first.
 */
#include "FrontEnd/Manager/market/clock/ClockFrame.h"

#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/clock/ClockView.h"
#include "Platform/Gui/MessageMap.h"

QEL_USE_RESOURCES(Clock);

namespace {
const UtilityShape ClockShape{.Kind = clockwindow::Kind,
                               .SectionPrefix = _T("Clock"),
                               .MenuId = clockwindow::MenuId,
                               .Width = clockwindow::DefaultWidth,
                               .Height = clockwindow::DefaultHeight,
                               .AlwaysPlace = true,
                               .LinkBox = false,
                               .IconId = clockwindow::IconId};
} // namespace

IMPLEMENT_DYNCREATE(CClockFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CClockFrame, CUtilityFrame)
END_MESSAGE_MAP()

CClockFrame::CClockFrame() : CUtilityFrame(ClockShape) {}

CClockFrame::~CClockFrame() = default;

void CClockFrame::OnServerTimeDelta()
{
    // A change that comes before the view has registered is dropped without loss, as the view
    // computes the offset itself when it applies its settings.
    if (View != nullptr)
        View->ApplyTimeOffset();
}

void CClockFrame::OnTimeZoneOffset() { OnServerTimeDelta(); }

void CClockFrame::SaveWindowKeys() { WriteWindowBarKeys(); }

void CClockFrame::SaveContentKeys()
{
    // Without a view there are no values to write, so the stored clock keys stay as they are.
    if (View != nullptr)
        View->WriteSettings();
    DeleteObsoleteBarKeys();
}

void InstallClockWindow() { SetWindowKindClasses(clockwindow::Kind, RUNTIME_CLASS(CClockFrame), RUNTIME_CLASS(CClockView)); }
