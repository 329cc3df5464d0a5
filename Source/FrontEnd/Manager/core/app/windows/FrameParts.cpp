/*
 * Reads and writes a frame's place and bars in ini sections, and applies them around the creation
 * of its window. Profile texts go through one tolerant scanner, on which the place and bar readers
 * stand. TakeSavedPlace runs before creation and records the wanted size in the frame;
 * ApplyRequestedPlace uses that record, and the ShowTitle flag ReadFrameBars sets, once the window
 * exists. The remaining helpers cover keys, menus, the status bar and account subscriptions, and
 * reach the program's state through CGlobal::Instance(), which they test for null.
 */
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"

#include <cwchar>
#include <cwctype>
#include <iterator>

int ReadSectionNumbers(const CString& section, LPCTSTR key, const CString& ini, std::span<int> values,
                       LPCTSTR format, LPCTSTR fallback, int length, bool* trailing)
{
    // A negative length costs an extra read, just to learn how large the buffer must be.
    if (length < 0)
        length = GetPrivateProfileString(section, key, fallback, ini).GetLength();
    // One more than the length leaves room for the terminating zero. With length 5, "10 20 300
    // 400" is cut to "10 20" and two numbers are scanned.
    std::vector<TCHAR> buffer(static_cast<std::size_t>(length) + 1, 0);
    ReadProfileValue(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()), ini);
    if (trailing != nullptr)
        *trailing = false;
    if (buffer[0] == 0)
        return -1;
    // The conversions the format asks for; "%n" right after them tells the
    // characters the whole format took, to see what follows it.
    std::size_t conversions = 0;
    // "%d %d %d %d" counts 4. The inner step consumes the character after each percent sign, so
    // "%%" is passed over as a literal and counts nothing.
    for (const TCHAR* c = format; *c != 0; ++c) {
        if (*c != L'%')
            continue;
        if (*++c == 0)
            break;
        if (*c != L'%')
            ++conversions;
    }
    // There are six slots and "%n" needs one, so five conversions are the limit.
    if (conversions > 5)
        return 0;
    int used = -1;
    int spare[6] = {};
    int* slots[6];
    // Each slot must point to a valid int, whatever the format asks for. With four conversions and
    // four values, slots 0 to 3 are the values, slot 4 is `used` and slot 5 a spare. If the span
    // is shorter than the format, the surplus numbers also land in spares instead of past its end.
    for (std::size_t i = 0; i < std::size(slots); ++i)
        slots[i] = i == conversions ? &used : (i < values.size() && i < conversions ? &values[i] : &spare[i]);
    const CString withEnd = CString(format) + _T("%n");
    // All six pointers are passed each time; swscanf ignores those the format does not use, and
    // "%n" does not add to the returned count.
    const int read = std::swscanf(buffer.data(), withEnd.GetString(), slots[0], slots[1], slots[2], slots[3], slots[4],
                                  slots[5]);
    // `used` is still -1 when the scan stopped before "%n", and `trailing` then stays false. For
    // "1 2 3 4 x" the walk starts after the 4, skips the blank and stops at the x.
    if (trailing != nullptr && used >= 0)
        for (const TCHAR* c = buffer.data() + used; *c != 0 && !*trailing; ++c)
            *trailing = std::iswspace(static_cast<wint_t>(*c)) == 0;
    // swscanf returns a negative EOF for a text of blanks; it becomes 0 because -1 is reserved for
    // an empty text.
    return read < 0 ? 0 : read;
}

int ReadWindowPosNumbers(const CString& section, const CString& ini, int (&values)[4], int length, bool* trailing)
{
    return ReadSectionNumbers(section, _T("WindowPos"), ini, values, L"%d %d %d %d", _T(""), length, trailing);
}

int ReadControlBarNumbers(const CString& section, const CString& ini, std::span<int> values, LPCTSTR fallback,
                          int length)
{
    return ReadSectionNumbers(section, _T("ControlBars"), ini, values, L"%d,%d,%d,%d", fallback, length);
}

bool ReadWindowPlace(const CString& section, const CString& ini, CRect& rect)
{
    int pos[4] = {};
    // All four numbers are needed, and width and height must be positive: "100 50 100 400" is
    // refused because right equals left. Negative coordinates pass. On false, `rect` is untouched.
    if (ReadWindowPosNumbers(section, ini, pos) != 4 || pos[2] <= pos[0] || pos[3] <= pos[1])
        return false;
    rect.SetRect(pos[0], pos[1], pos[2], pos[3]);
    return true;
}

void SaveWindowPlace(CBaseFrame& frame, LPCTSTR templateSection)
{
    if (const CGlobal* global = CGlobal::Instance())
        SaveFrameWindowPos(frame, global->LastStateIni, templateSection);
}

bool ToggleFrameMenu(CFrameWnd& frame, UINT menuId)
{
    return frame.GetSafeHwnd() != nullptr && ShowFrameMenuBar(frame, menuId, ::GetMenu(frame.m_hWnd) == nullptr);
}

bool CycleWindowsByKey(CBaseFrame& frame, MSG* msg)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr && msg != nullptr && SwitchWindowByKey(*global, &frame, *msg);
}

bool IsPlainTypingKey(const MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return false;
    const WPARAM key = msg->wParam;
    // Virtual key codes of the main digits and letters equal their ASCII capitals. The numeric
    // keypad's digits have other codes and do not count.
    if (!((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')))
        return false;
    const CGlobal* global = CGlobal::Instance();
    // Without a global object the modifiers cannot be asked for, and the key counts as plain.
    return global == nullptr || (!global->IsKeyHeld(VK_CONTROL) && !global->IsKeyHeld(VK_SHIFT));
}

void ApplyRequestedPlace(CBaseFrame& frame, bool place, CPoint at)
{
    if (frame.SizeRequested) {
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        // Without a place to take, the window stays where creation put it and `at` is ignored.
        if (!place)
            flags |= SWP_NOMOVE;
        frame.SetWindowPos(nullptr, at.x, at.y, frame.RequestedWidth, frame.RequestedHeight, flags);
    }
    if (!frame.ShowTitle)
        frame.ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
}

void SubscribeEveryAccount(CBaseFrame& frame, int msgType) { SubscribeEveryAccount(frame, std::vector<int>{msgType}); }

void SubscribeEveryAccount(CBaseFrame& frame, const std::vector<int>& msgTypes)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg registration;
    registration.Registering = true;
    for (int msgType : msgTypes)
        registration.AddMsgType(static_cast<MsgTypes>(msgType));
    AddAccountObjects(registration, *global);
    global->Services.SendRegistration(&registration, &frame, false);
}

bool TakeSavedPlace(CBaseFrame& frame, CREATESTRUCT& cs, int width, int height, bool firstOfKind, CPoint& at)
{
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    // This size is a default that a saved rectangle overrides: with 400 x 300 given and "10 20 610
    // 420" saved, the frame gets 600 x 400.
    if (width > 0 && height > 0) {
        cs.cx = width;
        cs.cy = height;
        frame.SizeRequested = true;
    }
    bool place = false;
    if (CRect rect; ReadWindowPlace(frame.SectionName, ini, rect)) {
        cs.cx = rect.Width();
        cs.cy = rect.Height();
        frame.SizeRequested = true;
        // A further frame of a template section takes the size but not the position, or it would
        // lie exactly on the first one.
        if (frame.SectionName.Find(_T("-0")) < 0 || firstOfKind) {
            cs.x = rect.left;
            cs.y = rect.top;
            at = rect.TopLeft();
            place = true;
        }
    }
    // The size is recorded in the frame because ApplyRequestedPlace sets it again after creation.
    if (frame.SizeRequested) {
        frame.RequestedWidth = cs.cx;
        frame.RequestedHeight = cs.cy;
    }
    return place;
}

void ReadFrameBars(CBaseFrame& frame, const CString& ini, bool statusDefault, bool missingIsZero, bool menuDefault)
{
    const CString& section = frame.SectionName;
    const int missing = missingIsZero ? 0 : 1;
    // Numbers the scan does not reach keep these defaults: "1,0" shows the title, hides the menu,
    // and leaves the status bar to `missingIsZero`, not to `statusDefault`.
    int bars[4] = {missing, missing, 0, missing};
    // One scanned number is enough to make "ControlBars" decide all three flags; the single keys
    // are read only when there is none.
    if (ReadControlBarNumbers(section, ini, bars) >= 1) {
        frame.ShowTitle = bars[0] != 0;
        frame.ShowMenu = bars[1] != 0;
        frame.ShowStatus = bars[3] != 0;
    } else {
        frame.ShowTitle = GetPrivateProfileInt(section, _T("ShowTitle"), 1, ini) != 0;
        frame.ShowMenu = GetPrivateProfileInt(section, _T("ShowMenu"), menuDefault ? 1 : 0, ini) != 0;
        frame.ShowStatus = GetPrivateProfileInt(section, _T("ShowStatus"), statusDefault ? 1 : 0, ini) != 0;
    }
}

void WriteFrameBars(CBaseFrame& frame, const CString& section, const CString& ini)
{
    const bool created = frame.GetSafeHwnd() != nullptr;
    const bool caption = created && (frame.GetStyle() & WS_CAPTION) != 0;
    const bool menu = created && frame.GetMenu() != nullptr;
    // IsWindowVisible also looks at the parents, so the status bar is written as 0 while its frame
    // is hidden.
    const bool status = frame.StatusBar.GetSafeHwnd() != nullptr && frame.StatusBar.IsWindowVisible();
    CString bars;
    bars.Format(_T("%d,%d,%d,%d"), caption ? 1 : 0, menu ? 1 : 0, 0, status ? 1 : 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
}

bool CreateListStatusBar(CBaseFrame& frame, UINT id)
{
    static constexpr UINT Indicators[] = {2, 59142};
    CQelStatusBar& bar = frame.StatusBar;
    // The indicators are set only after the bar's window was created; a failure of either step
    // ends here.
    if (!bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, id)
        || !bar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators))))
        return false;
    UINT pane = 0, style = 0;
    int width = 0;
    // Each pane's present values are read first and handed back, since SetPaneInfo replaces id,
    // style and width together. Pane 0 changes only its style, pane 1 only its width.
    bar.GetPaneInfo(0, pane, style, width);
    bar.SetPaneInfo(0, pane, SBPS_STRETCH | SBPS_NOBORDERS, width);
    bar.GetPaneInfo(1, pane, style, width);
    bar.SetPaneInfo(1, pane, style, 15);
    return true;
}

void OpenMessengerFromPane(CBaseFrame& frame, CPoint point, int pane)
{
    // A negative `pane` turns the call off, so it can never match a point outside the panes.
    if (pane >= 0 && frame.StatusBar.GetSafeHwnd() != nullptr && frame.StatusBar.GetPaneAtPoint(point) == pane)
        if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->MainFrame != nullptr)
            global->MainFrame->OnMessenger();
}

void UpdateSystemCommand(CFrameWnd& frame, CCmdUI* pCmdUI)
{
    const bool iconic = frame.IsIconic() != FALSE, zoomed = frame.IsZoomed() != FALSE;
    switch (pCmdUI->m_nID) {
    case SC_RESTORE: pCmdUI->Enable(iconic || zoomed); break;
    case SC_MOVE:
    case SC_SIZE: pCmdUI->Enable(!iconic && !zoomed); break;
    case SC_MINIMIZE: pCmdUI->Enable(!iconic); break;
    case SC_MAXIMIZE: pCmdUI->Enable(!zoomed); break;
    // Without continued routing, the update would end here and later handlers could not set the
    // state of their commands.
    default: pCmdUI->ContinueRouting(); break;
    }
}
