/*
 * Loads small icons from the resources and puts them on buttons, using the up and down arrows for
 * a pair of move buttons.
 */
#include "FrontEnd/Manager/framework/ArrowIcons.h"

#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Wnd.h"

#include <utility>

QEL_USE_RESOURCES(ArrowIcons);

HICON LoadSmallIcon(UINT iconId)
{
    return static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId), IMAGE_ICON, 16, 16, LR_SHARED));
}

bool SetButtonIcon(CButton& button, UINT iconId)
{
    const HICON icon = LoadSmallIcon(iconId);
    if (icon == nullptr || button.GetSafeHwnd() == nullptr)
        return false;
    button.SetIcon(icon);
    return true;
}

void SetMoveButtonIcons(CWnd& parent, int upId, int downId)
{
    // A missing control is skipped. The text is cleared only after the icon was set, so a button
    // whose icon cannot be loaded keeps its caption.
    for (const auto& [id, icon] : {std::pair<int, UINT>{upId, IconArrowUp}, {downId, IconArrowDown}})
        if (auto* button = static_cast<CButton*>(parent.GetDlgItem(id)); button != nullptr && SetButtonIcon(*button, icon))
            button->SetWindowText(_T("")); // an icon button, as the arrow says it all
}
