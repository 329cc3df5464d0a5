/*
 * Loads a side's small icon, using the SideIcon value itself as the resource id.
 */
#include "FrontEnd/Manager/framework/SideIcons.h"

#include "FrontEnd/Manager/framework/ArrowIcons.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(SideIcons);

HICON LoadSideIcon(SideIcon which)
{
    return LoadSmallIcon(static_cast<UINT>(which));
}
