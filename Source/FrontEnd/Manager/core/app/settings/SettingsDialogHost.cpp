/*
 * Forwards the settings sheet's message boxes to the main frame, returning the user's answer, and
 * its change mask to the services as a bare pointer, good only while the caller's string lives.
 */
#include "FrontEnd/Manager/core/app/settings/SettingsDialogHost.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"

namespace qel::settings {

int ShowSheetBox(CGlobal& global, const CString& text, const CString& caption, UINT style)
{
    return ShowAppMessageBox(global.MainFrame, text, caption, style);
}

void BroadcastSheetChanges(CGlobal& global, const CString& changeMask)
{
    // The frames read the text during the call.
    global.Services.BroadcastSettingsChanged(reinterpret_cast<LPARAM>(changeMask.GetString()));
}

} // namespace qel::settings
