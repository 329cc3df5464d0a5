/*
 * Builds the text around the station name; an empty layout path returns the station alone, without
 * brackets.
 */
#include "FrontEnd/Manager/core/app/mainframe/MainTitle.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"

CString MainTitleText(const CString& station, const CString& layoutFile)
{
    if (layoutFile.IsEmpty())
        return station;
    return station + _T(" - [") + qel::settings::FileNameOf(layoutFile) + _T("] ");
}
