#include "FrontEnd/Manager/framework/AppMessageBox.h"

#include "Platform/Gui/Wnd.h"

namespace {
bool g_suppressed = false;
HWND g_timedBox = nullptr;

// Closes the box that a time-out was set for: the box is the active window
// of the thread while it runs.
void CALLBACK CloseTimedBox(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    CWnd* active = CWnd::GetActiveWindow();
    if (active != nullptr && active->GetSafeHwnd() != g_timedBox)
        ::PostMessage(active->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
}
} // namespace

void SuppressAppMessageBoxes(bool suppress)
{
    g_suppressed = suppress;
}

int ShowAppMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, const AppMessageBoxExtra* extra)
{
    if (g_suppressed)
        return IDCANCEL;
    HWND ownerWnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (ownerWnd == nullptr) {
        CWnd* active = CWnd::GetActiveWindow();
        if (active != nullptr) {
            CWnd* popup = active->GetLastActivePopup();
            ownerWnd = popup != nullptr ? popup->GetSafeHwnd() : active->GetSafeHwnd();
        }
    }
    UINT_PTR timer = 0;
    if (extra != nullptr && extra->TimeoutSeconds > 0) {
        CWnd* before = CWnd::GetActiveWindow();
        g_timedBox = before != nullptr ? before->GetSafeHwnd() : nullptr;
        timer = SetTimer(nullptr, 0, static_cast<UINT>(extra->TimeoutSeconds) * 1000u, CloseTimedBox);
    }
    const int answer = MessageBox(ownerWnd, text, caption, style);
    if (timer != 0)
        KillTimer(nullptr, timer);
    return answer;
}
