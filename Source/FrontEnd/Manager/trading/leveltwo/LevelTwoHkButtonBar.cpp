// The hot button bar's settings and size (LevelTwoHkButtonBar.h).
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"

#include <cwchar>

namespace {

// The standard integer conversion of a token: leading blanks, a sign and
// digits; anything else gives what was read so far (0 for nothing).
long TokenNumber(const CString& token)
{
    return std::wcstol(token.GetString(), nullptr, 10);
}

} // namespace

BEGIN_MESSAGE_MAP(CL2HkButtonBar, CL2DialogBar)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

HkButtonEntries ParseHkButtons(const CString& text)
{
    HkButtonEntries entries{};
    std::size_t filled = 0;
    int colours = -1; // -1 waiting for a '~', else the colours read so far
    int start = 0;
    const int length = text.GetLength();
    while (start <= length && filled < entries.size()) {
        int end = text.Find(L',', start);
        if (end < 0)
            end = length;
        const CString token = text.Mid(start, end - start);
        start = end + 1;
        if (!token.IsEmpty() && token[0] == L'~') {
            entries[filled] = CHkButtonEntry{};
            entries[filled].HotKeyId = static_cast<short>(TokenNumber(token.Mid(1)));
            colours = 0;
        } else if (colours == 0) {
            entries[filled].BackColour = TokenNumber(token);
            colours = 1;
        } else if (colours == 1) {
            entries[filled].TextColour = TokenNumber(token);
            colours = -1;
            ++filled;
        }
        if (end == length)
            break;
    }
    return entries;
}

CString FormatHkButtons(const HkButtonEntries& entries)
{
    CString text;
    for (const CHkButtonEntry& entry : entries) {
        CString record;
        record.Format(L"~%hd,%ld,%ld,", entry.HotKeyId, entry.BackColour, entry.TextColour);
        text += record;
    }
    return text;
}

void CL2HkButtonBar::LoadSettings(const CString& fileName)
{
    Buttons = HkButtonEntries{};
    if (Frame == nullptr)
        return;
    CString text = GetPrivateProfileString(Frame->SectionName, L"HkButtons", L"", fileName);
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
