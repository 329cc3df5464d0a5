#include "FrontEnd/Manager/core/app/startup/BrandResources.h"

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"

namespace {
constexpr UINT IdsProductTitle = 3259;
}

UINT GetAppIconId() { return 1; }

HICON LoadAppIcon(HINSTANCE module)
{
    const UINT id = GetAppIconId();
    HICON icon = id != 0 ? LoadIcon(module != nullptr ? module : AfxGetResourceHandle(), MAKEINTRESOURCE(id)) : nullptr;
    return icon != nullptr ? icon : LoadIcon(nullptr, IDI_APPLICATION);
}

UINT GetBannerBitmapId(bool alternateBanner) { return alternateBanner ? 615 : 652; }
COLORREF GetBannerColor() { return RGB(52, 52, 52); }
UINT GetLoginBitmapId() { return 680; }
// A language module without the title leaves the program's own.
CString GetProductTitle() { return qel::gui::LoadResourceString(IdsProductTitle); }
CString GetMakerName() { return _T("Velmora"); }
