#include "FrontEnd/Manager/market/clock/ClockFrame.h"

#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/clock/ClockView.h"
#include "Platform/Gui/MessageMap.h"

QEL_USE_RESOURCES(Clock);

namespace {
UtilityShape ClockShape()
{
    UtilityShape shape;
    shape.Kind = clockwindow::Kind;
    shape.SectionPrefix = _T("Clock");
    shape.MenuId = clockwindow::MenuId;
    shape.MailPane = 1;
    shape.Width = clockwindow::DefaultWidth;
    shape.Height = clockwindow::DefaultHeight;
    shape.FixedSection = true;
    shape.AlwaysPlace = true;
    shape.LinkBox = false;
    shape.IconId = clockwindow::IconId;
    return shape;
}
} // namespace

IMPLEMENT_DYNCREATE(CClockFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CClockFrame, CUtilityFrame)
END_MESSAGE_MAP()

CClockFrame::CClockFrame() : CUtilityFrame(ClockShape()) {}

CClockFrame::~CClockFrame() = default;

void CClockFrame::OnServerTimeDelta()
{
    if (View != nullptr)
        View->ApplyTimeOffset();
}

void CClockFrame::OnTimeZoneOffset() { OnServerTimeDelta(); }

void CClockFrame::SaveWindowKeys() { WriteWindowBarKeys(); }

void CClockFrame::SaveContentKeys()
{
    if (View != nullptr)
        View->WriteSettings();
    DeleteObsoleteBarKeys();
}

void InstallClockWindow() { SetWindowKindClasses(clockwindow::Kind, RUNTIME_CLASS(CClockFrame), RUNTIME_CLASS(CClockView)); }
