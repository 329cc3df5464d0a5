#include "FrontEnd/Manager/framework/SideIcons.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(SideIcons);

HICON LoadSideIcon(SideIcon which)
{
    return static_cast<HICON>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<UINT>(which)), IMAGE_ICON,
                                          16, 16, LR_SHARED));
}
