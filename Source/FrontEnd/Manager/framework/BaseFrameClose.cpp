// The close convention every frame shares: a close asked for while the
// frame saves is ignored, a plain close writes the window's section, and
// CloseFrame and SaveAndClose close without writing it again.
#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "Platform/Gui/WinUser.h"

#include <cwctype>

int CBaseFrame::SectionNumber() const
{
    const int dash = SectionName.ReverseFind(_T('-'));
    if (dash < 0 || dash + 1 >= SectionName.GetLength())
        return 0;
    int number = 0;
    for (int i = dash + 1; i < SectionName.GetLength(); ++i) {
        const TCHAR c = SectionName[i];
        if (!std::iswdigit(c) || number > 99999)
            return 0;
        number = number * 10 + (c - _T('0'));
    }
    return number;
}

void CBaseFrame::OnClose()
{
    if (CloseBlocked)
        return;
    if (SaveOnClose) {
        // A close asked for while the section is written (a box that asks to
        // save a filter pumps messages) is ignored.
        CloseBlocked = true;
        SaveSettings(SectionNumber());
        CloseBlocked = false;
    }
    CFrameWnd::OnClose();
}

void CBaseFrame::CloseFrame()
{
    SaveOnClose = false;
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_CLOSE);
}

void CBaseFrame::SaveAndClose(int number)
{
    CloseBlocked = true;
    SaveSettings(number);
    CloseBlocked = false;
    SaveOnClose = false;
    CloseFrame();
}
