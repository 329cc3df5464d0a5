/*
 * Gives a kind's frames their settings section, opening place, command states and save or close
 * sequence. The constructor settles FirstOfKind and SectionName. A place is taken before the
 * window exists and kept in PlaceTaken and PlaceAt until ApplySavedPlace uses it afterwards. Each
 * path that writes settings sets SectionName first, and the flags CloseBlocked and SaveOnClose
 * decide whether a close goes through and whether it writes the template.
 */
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNAMIC(CKindFrame, CBaseFrame)

CKindFrame::CKindFrame(int kind, LPCTSTR section, bool fixedSection)
    : CBaseFrame(kind), m_prefix(section), m_fixed(fixedSection)
{
    WindowKind = kind;
    CGlobal* global = CGlobal::Instance();
    FirstOfKind = global == nullptr || global->CountWindowsOfKind(kind) == 0;
    if (m_prefix == nullptr)
        return;
    const int* counter = global != nullptr ? global->KindCounter(kind) : nullptr;
    // The counter is read here, not raised. OpenWindowOfKind raises it before opening, so the
    // first restored window of a counted kind reads 1, and 0 stays the template's number.
    NumberSection(counter != nullptr ? *counter : 0);
}

CKindFrame::~CKindFrame() = default;

CString CKindFrame::NumberedSection(int number) const
{
    if (m_fixed)
        return CString(m_prefix);
    CString section;
    // Prefix "Abc" with number 2 gives "Abc-2".
    section.Format(_T("%s-%d"), m_prefix != nullptr ? m_prefix : _T(""), number);
    return section;
}

CString CKindFrame::LastStateIni()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// -------------------------------------------------------------- placement

bool CKindFrame::TakeSavedPlace(CREATESTRUCT& cs, int width, int height)
{
    // The :: is needed: inside the class the plain name would find this member, not the free
    // function.
    PlaceTaken = ::TakeSavedPlace(*this, cs, width, height, FirstOfKind, PlaceAt);
    return PlaceTaken;
}

void CKindFrame::ApplySavedPlace() { ApplyRequestedPlace(*this, PlaceTaken, PlaceAt); }

void CKindFrame::TakePlace(CREATESTRUCT& cs, const CRect& rect)
{
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    PlaceTaken = true;
    PlaceAt = rect.TopLeft();
    RequestedWidth = cs.cx;
    RequestedHeight = cs.cy;
    SizeRequested = true;
}

void CKindFrame::SaveWindowPos() { SaveWindowPlace(*this, TemplateSection()); }

void CKindFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of nID itself: a double click on the caption can send 0xF032,
    // which masks to SC_MAXIMIZE (0xF030).
    const UINT command = nID & 0xFFF0;
    // The saved place is the normal rectangle, never a minimised or
    // maximised one.
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    // Comes last, as the base call may change the window's state and the normal rectangle would be
    // gone.
    CBaseFrame::OnSysCommand(nID, lParam);
}

// ------------------------------------------------------------------- bars

bool CKindFrame::CreateKindStatusBar(UINT id, const UINT* indicators, int count)
{
    return StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, id) && StatusBar.SetIndicators(indicators, count);
}

void CKindFrame::ToggleMenuBar()
{
    if (GetSafeHwnd() != nullptr)
        ShowMenu = ToggleFrameMenu(*this, MenuBarId);
}

// The tick follows the menu actually attached, not ShowMenu.
void CKindFrame::OnUpdateMenuBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetMenu() != nullptr); }

void CKindFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OpenMessengerFromPane(*this, point, IndicatorPane);
    CBaseFrame::OnLButtonDblClk(nFlags, point);
}

void CKindFrame::OnUpdateSysRestore(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }
void CKindFrame::OnUpdateSysMoveSize(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }
void CKindFrame::OnUpdateSysMinimize(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }
void CKindFrame::OnUpdateSysMaximize(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }
void CKindFrame::OnUpdateSystemCommand(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }
void CKindFrame::OnUpdateSysDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// ------------------------------------------------------ saving and closing

void CKindFrame::SaveSettings(int number)
{
    NumberSection(number);
    WriteSettings(false);
}

void CKindFrame::SaveAndClose(int number)
{
    // A close arriving while WriteSettings runs is dropped by OnClose. The flag must be cleared
    // before CloseFrame, or a close message from it would be dropped too.
    CloseBlocked = true;
    NumberSection(number);
    WriteSettings(true);
    CloseBlocked = false;
    // Keeps OnClose from writing this window's state into the template as well.
    SaveOnClose = false;
    CloseFrame();
}

void CKindFrame::SaveClosedWindow()
{
    if (SaveOnClose) {
        // The closed window's state becomes the next new window's.
        SectionName = TemplateSection();
        WriteClosedSettings();
    }
    // Cleared even when nothing was written, so a second call writes nothing.
    SaveOnClose = false;
}

void CKindFrame::OnClose()
{
    if (CloseBlocked)
        return;
    SaveClosedWindow();
    CBaseFrame::OnClose();
}
