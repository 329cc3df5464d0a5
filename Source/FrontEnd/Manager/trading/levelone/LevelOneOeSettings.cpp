// The Level I window's own order-entry settings dialog, opened from its
// "&Local Order Entry Settings..." command.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/trading/ticket/OeSettingsDlg.h"

void CLevelOneFrame::OnLocalOeSettings()
{
    CGlobal* global = m_global;
    if (global == nullptr)
        return;
    const int id = CGlobal::FrameIdOf(this);
    COeSettingsDlg dialog(&Global(), this);
    dialog.SetValues(OrderSettings);
    dialog.PriceAsNum = PriceAsNum ? TRUE : FALSE;
    dialog.UpdatePrice = UpdatePrice ? TRUE : FALSE;
    dialog.DefAcct = DefAcct;
    dialog.DefDest = DefDest;
    // Every other window and the main window wait for the dialog. A
    // shutdown may close this window meanwhile.
    const INT_PTR result = global->DoModalDialog(&dialog, true);
    if (result != IDOK || global->FindFrameById(id) != this)
        return;
    OrderSettings = dialog.Values(OrderSettings);
    PriceAsNum = dialog.PriceAsNum != FALSE;
    UpdatePrice = dialog.UpdatePrice != FALSE;
    DefAcct = dialog.DefAcct;
    DefDest = dialog.DefDest;
    SaveOrderEntrySettings(false, false, false);
    SaveOrderEntrySettings(false, true, false);
}
