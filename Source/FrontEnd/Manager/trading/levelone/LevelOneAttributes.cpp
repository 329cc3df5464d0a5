// The order attributes of the Level I window's next order: the dialog
// started from the form's fields and the destination's local defaults
// (ticket/OrderAttributes.cpp), and on OK the one-shot attributes of the
// pre-trade check set around the form's send and cleared after it.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"

using namespace qel::levelone;

namespace {

constexpr unsigned TrailingStopRight = 0x10000;   // Features

} // namespace

void CLevelOneFrame::OrderAttributes()
{
    CLevelOneForm* form = Form();
    if (form == nullptr)
        return;
    CGlobal& global = *m_global;
    const CSettings& settings = global.Settings;
    auto* extended = dynamic_cast<CLevelOneViewEx*>(form);

    COrderAttribDlg dialog(global, this);
    dialog.Position = AttribDlgPos;
    dialog.Placed = AttribDlgPlaced;
    dialog.Destination = form->GetDestText();
    CString price = form->GetPriceText();
    price.Trim();
    const CString priceType = extended != nullptr ? CLevelOneForm::ListText(extended->m_type) : CString();
    dialog.MarketPrice = price.Find(LoadResString(2879)) >= 0;   // "MKT"
    dialog.PegPrice = price == LoadResString(2880);              // "PEG"
    dialog.TrailAllowed = priceType != LoadResString(2714)       // "T-STP"
                          && (global.StationCfg.Features & TrailingStopRight) != 0;
    if (dialog.TrailAllowed) {
        dialog.AutoTrail = settings.AutoTstp;
        dialog.TrailAmt = settings.TrailAmt;
        dialog.TrailInc = settings.TrailInc;
    }
    const int formQty = form->m_qty.QtyToNum(form->GetQtyText());
    const bool aon = extended != nullptr && IsChecked(extended->m_aon);
    PrefillOrderAttributes(dialog, global, formQty, aon, Row().Quote, form->GetAccountText().Trim());

    // The dialog may outlive the window (every window but the dialog is
    // disabled, yet a message may close it): the frame is found again by
    // its token.
    const int token = GetFrameId();
    const INT_PTR result = global.DoModalDialog(&dialog, true);
    if (global.FindFrameById(token) != this)
        return;
    AttribDlgPos = dialog.Position;
    AttribDlgPlaced = dialog.Placed;
    form = Form();
    if (result != IDOK || form == nullptr)
        return;

    COrderCheckState& state = global.Cache.OrderCheckState;
    TakeOrderAttributes(dialog, state);
    form->OnSend();
    state.ClearAttributes();
}
