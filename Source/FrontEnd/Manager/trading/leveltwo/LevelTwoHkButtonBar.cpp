// The hot button bar's settings and size (LevelTwoHkButtonBar.h).
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"

// Loads and saves the hot button texts and row count in the frame's own settings section and
// answers the bar's layout size; without a frame nothing is read or written.
BEGIN_MESSAGE_MAP(CL2HkButtonBar, CL2DialogBar)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CL2HkButtonBar::LoadSettings(const CString& fileName)
{
    // Cleared before the frame test, so a bar without a frame ends with no entries rather than old
    // ones.
    Buttons = HkButtonEntries{};
    if (Frame == nullptr)
        return;
    CString text = GetPrivateProfileString(Frame->SectionName, L"HkButtons", L"", fileName);
    // A longer text is cut to its first 4096 characters before parsing.
    if (text.GetLength() > MaxKeyText)
        text = text.Left(MaxKeyText);
    Buttons = ParseHkButtons(text);
    NumRows = static_cast<int>(GetPrivateProfileInt(Frame->SectionName, L"NumHkButtonRows", 1, fileName));
}

void CL2HkButtonBar::SaveSettings(const CString& fileName) const
{
    if (Frame == nullptr)
        return;
    WritePrivateProfileString(Frame->SectionName, L"HkButtons", FormatHkButtons(Buttons), fileName);
    CString rows;
    rows.Format(L"%d", NumRows);
    WritePrivateProfileString(Frame->SectionName, L"NumHkButtonRows", rows, fileName);
}

CSize CL2HkButtonBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // Only a stretched layout gets a length: horizontal gives 32767 by BarHeight, vertical
    // BarWidth by 32767.
    if ((dwMode & LM_STRETCH) == 0)
        return CSize(0, 0);
    if ((dwMode & LM_HORZ) != 0)
        return CSize(32767, BarHeight);
    return CSize(BarWidth, 32767);
}

void CLevelTwoView::OnUpdateHotButtonBarSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}
