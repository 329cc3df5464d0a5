#include "FrontEnd/Manager/framework/ArrowIcons.h"

#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(ArrowIcons);

bool SetButtonIcon(CButton& button, UINT iconId)
{
    const auto icon = static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId), IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon == nullptr || button.GetSafeHwnd() == nullptr)
        return false;
    button.SetIcon(icon);
    return true;
}
