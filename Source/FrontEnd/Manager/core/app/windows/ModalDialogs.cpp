// Modal dialogs and sheets that every window waits for, and window-wide
// repaints.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinUser.h"

// Enabling is a plain switch, not a count: one call with true enables each window again, however
// many calls with false came before. Frames without a window handle are skipped.
void CGlobal::EnableAllWindows(bool enable)
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            ::EnableWindow(frame->GetSafeHwnd(), enable ? TRUE : FALSE);
    }
    if (MainWindow() != nullptr && ::IsWindow(MainWindow()))
        ::EnableWindow(MainWindow(), enable ? TRUE : FALSE);
}

INT_PTR CGlobal::DoModalSheet(CPropertySheet& sheet)
{
    // A set hook takes over the whole call: no window is disabled, ModalWindow stays as it was and
    // the sheet's flags are left alone.
    if (ModalSheetHook)
        return ModalSheetHook(&sheet);
    EnableAllWindows(false);
    ModalWindow = &sheet;
    // The flag has to be in the header before DoModal, which builds the sheet from it.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // DoModal returns only once the sheet is closed. ModalWindow points to the caller's sheet just
    // for that time, so it is cleared before the caller can destroy the sheet.
    const INT_PTR result = sheet.DoModal();
    ModalWindow = nullptr;
    EnableAllWindows(true);
    return result;
}

void CGlobal::RepaintAllCaptions()
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        // A wParam of 1 asks for the whole non-client area, not a clipped region.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            ::SendMessage(frame->GetSafeHwnd(), WM_NCPAINT, 1, 0);
    }
    if (MainWindow() != nullptr && ::IsWindow(MainWindow()))
        ::SendMessage(MainWindow(), WM_NCPAINT, 1, 0);
}

namespace {
// The four lowest bits; they are ORed in, so higher bits of SnapEdges survive.
constexpr int AllCaptionMarks = 0xF;
}

void CGlobal::ClearCaptionMarks()
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        if (CBaseFrame* frame = Frames.GetNext(pos))
            frame->SnapEdges = 0;
    }
    if (MainFrame != nullptr)
        MainFrame->SnapEdges = 0;
}

void CGlobal::SetAllCaptionMarks()
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->SnapEdges |= AllCaptionMarks;
    }
    if (MainFrame != nullptr)
        MainFrame->SnapEdges |= AllCaptionMarks;
}
