/*
 * Picks a window's grid font from three sources in turn: its profile section, the shared font,
 * then a fixed face.
 */
#include "FrontEnd/Manager/trading/ticket/GridFont.h"

#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "Platform/Gui/Dc.h"

#include <cwchar>

LOGFONT ReadWindowGridFont(CWnd& window, const CString& section, const CString& file, CFont* shared)
{
    LOGFONT font{};
    CClientDC dc(&window);
    if (!ReadProfileFont(section, file, font, dc.GetSafeHdc(), _T(""))) {
        font = LOGFONT{};
        if (shared != nullptr && shared->GetSafeHandle() != nullptr && shared->GetLogFont(&font) != 0)
            return font;
        font = LOGFONT{};
        // A negative height asks for the character height, without the internal leading.
        font.lfHeight = -11;
        font.lfWeight = FW_NORMAL;
        std::wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
    }
    return font;
}
