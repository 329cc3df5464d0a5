#include "FrontEnd/Manager/trading/ticket/GridFont.h"

#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "Platform/Gui/Dc.h"

#include <cwchar>

LOGFONT ReadWindowGridFont(CWnd& window, const CString& section, const CString& file)
{
    LOGFONT font{};
    CClientDC dc(&window);
    if (!ReadProfileFont(section, file, font, dc.GetSafeHdc(), _T(""))) {
        font = LOGFONT{};
        font.lfHeight = -11;
        font.lfWeight = FW_NORMAL;
        std::wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
    }
    return font;
}
