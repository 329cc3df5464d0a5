// CGlobal::DoModalSheet: a property sheet run like a tracked modal dialog.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/PropertySheet.h"

#include <vector>

INT_PTR CGlobal::DoModalSheet(CPropertySheet& sheet)
{
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Handles are kept, not frame pointers, so the list stays usable if a frame goes away while
    // the sheet is open.
    std::vector<HWND> disabled;
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            disabled.push_back(frame->GetSafeHwnd());
    }
    if (MainWindow() != nullptr)
        disabled.push_back(MainWindow());
    // Every frame is disabled here because DoModal by itself disables just the sheet's owner.
    for (HWND window : disabled)
        ::EnableWindow(window, FALSE);
    const INT_PTR result = sheet.DoModal();
    // A window may have been destroyed during DoModal, hence the IsWindow test.
    for (HWND window : disabled)
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    return result;
}
