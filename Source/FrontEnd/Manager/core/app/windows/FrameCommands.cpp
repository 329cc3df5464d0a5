// The window commands a hot key runs on the frame it was pressed in.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Gui/WinUser.h"

// The frame may be null: the cases that use its window here test it first, the others pass it on.
// An unknown code does nothing.
void CGlobal::ExecuteFrameCommand(int code, CBaseFrame* frame)
{
    switch (code) {
    case 30: Services.SendSymbolToFocusWindows(nullptr, frame, CString()); break;
    case 36: Services.RestoreAllWindows(frame); break;
    case 37: Services.MinimizeAllWindows(frame); break;
    case 43: Services.CancelAllOpenOrders(frame); break;
    case 44: Services.FocusNextWindow(nullptr, frame, 0, true); break;
    case 45:
        // The cancel runs even without a frame; the focus goes back to the frame afterwards.
        CancelAllSwipeOrders(nullptr, frame, true);
        if (frame != nullptr)
            ReallySetForegroundWindow(frame->GetSafeHwnd());
        break;
    case 47:
        // Only order entry windows close by key. WM_CLOSE is posted, so the frame is not destroyed
        // while its own key message is still being handled.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr && IsOrderEntryWindowKind(frame->WindowKind))
            frame->PostMessage(WM_CLOSE);
        break;
    case 60: Services.ActivateFirstPositionSummary(); break;
    case 67: CloseExeReportDialogs(); break;
    default: break;
    }
}
