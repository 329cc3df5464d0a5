// Windows a restored layout left outside the desktop, found and moved back
// when the trader agrees; and the link groups the open windows use.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

namespace {

// How far inside the desktop's edges a window must reach to count as shown.
constexpr int Margin = 50;

struct Desktop {
    int x, y, w, h;
    bool OffScreen(const CRect& r) const
    {
        return r.left >= x + w - Margin || r.top >= y + h - Margin || r.right <= x + Margin || r.bottom <= y + Margin;
    }
};

// The box's top-left corner 180 pixels left of and 65 above the centre of
// the monitor nearest the mouse cursor.
void PlaceNearCursorMonitorCentre(MessageBoxParams& params)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfo(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const CRect screen(monitor.rcMonitor);
    params.X = screen.CenterPoint().x - 180;
    params.Y = screen.CenterPoint().y - 65;
}

} // namespace

bool CGlobal::RelocateOffScreenWindows()
{
    OffScreenChecked = false;
    const Desktop desk{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    std::vector<CWnd*> windows;
    auto collect = [&](CWnd* wnd) {
        // A minimised window has its icon's place, not a place on the desk.
        if (!wnd || !::IsWindow(wnd->GetSafeHwnd()) || wnd->IsIconic())
            return;
        CRect rect;
        wnd->GetWindowRect(&rect);
        if (desk.OffScreen(rect))
            windows.push_back(wnd);
    };
    for (POSITION pos = Frames.GetHeadPosition(); pos;)
        collect(Frames.GetNext(pos));
    const size_t framesOff = windows.size();
    collect(static_cast<CWnd*>(MainFrame));
    bool moved = false;
    if (!windows.empty()) {
        CString text;
        text.Format(_T("%d %s opened off-screen.  Relocate on-screen?"), static_cast<int>(windows.size()),
                    windows.size() > 1 ? _T("windows") : _T("window"));
        MessageBoxParams params;
        InitMessageBoxParams(params);
        // A box centred on a main window off the desktop would be off it too:
        // it goes near the middle of the screen the trader is working on.
        if (windows.size() > framesOff)
            PlaceNearCursorMonitorCentre(params);

        if (ShowAppMessageBox(static_cast<CWnd*>(MainFrame), text, _T("Off-screen Windows"),
                              MB_ICONQUESTION | MB_YESNO, &params) == IDYES) {
            for (CWnd* wnd : windows) {
                CRect r;
                wnd->GetWindowRect(&r);
                const int width = r.Width(), height = r.Height();
                if (r.left >= desk.x + desk.w - Margin)
                    r.left = desk.x + desk.w - width;
                if (r.top >= desk.y + desk.h - Margin)
                    r.top = desk.y + desk.h - height;
                if (r.left + width <= desk.x + Margin)
                    r.left = desk.x;
                if (r.top + height <= desk.y + Margin)
                    r.top = desk.y;
                wnd->SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                wnd->Invalidate();
            }
            moved = true;
        }
    }
    OffScreenChecked = true;
    return moved;
}

CString CGlobal::GetLinkGroupsInUse() const
{
    CString groups;
    for (POSITION pos = Frames.GetHeadPosition(); pos;) {
        const CBaseFrame* frame = Frames.GetNext(pos);
        if (frame && frame->LinkGroup > 0)
            groups.AppendFormat(_T("%d "), frame->LinkGroup);
    }
    return groups;
}
