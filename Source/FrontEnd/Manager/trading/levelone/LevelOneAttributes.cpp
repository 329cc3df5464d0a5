// The order attributes of the Level I window's next order: the dialog
// started from the form's fields and the destination's local defaults, and
// on OK the one-shot attributes of the pre-trade check set around the form's
// send and cleared after it.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"

// GuiCodes.h; its price type word clashes with the protocol's, which the
// frame's headers bring.
TCHAR PegTypeToChar(const CString& text);
CString PegTypeToString(TCHAR code);

using namespace qel::levelone;

namespace {

constexpr unsigned TrailingStopRight = 0x10000;   // Features

// The peg type text of a destination record's peg code; empty for none.
CString PegTypeText(wchar_t code)
{
    const CString text = PegTypeToString(static_cast<TCHAR>(code));
    return text == _T("???") ? CString() : text;
}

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

void PrefillOrderAttributes(COrderAttribDlg& dialog, CGlobal& global, int formQty, bool aon, const CQuoteInfo* quote,
                            const CString& account)
{
    // Without a destination record the whole order shows, as with a record
    // that asks for the order quantity: a display of 0 would hide it.
    dialog.DisplayQty = formQty;
    if (const CPropDestItemEx* record = global.FindPropDest(dialog.Destination, _T('E'))) {
        dialog.MinQtyText = aon || record->MinQty == -1 ? LoadResString(2913) : FormatInteger(record->MinQty);
        dialog.DisplayQty = record->DisplayQty < 0 ? formQty : record->DisplayQty;
        dialog.Discretion = record->PriceDisc;
        if (dialog.PegPrice) {
            dialog.PegDiff = record->PegDiff;
            dialog.PegType = PegTypeText(record->PegType);
            dialog.LimitPrice = global.ResolvePriceKeyword(record->PegLmtBase, record->PegLmtInc, quote, account);
        }
    }
}

void TakeOrderAttributes(const COrderAttribDlg& dialog, COrderCheckState& state)
{
    state.DisplayOverride = dialog.DisplayQty;
    state.MinQtyOverride = dialog.MinQty;
    state.PegDiffOverride = dialog.PegDiff;
    state.DiscretionOverride = dialog.Discretion;
    state.PegPriceOverride = dialog.LimitPrice;
    state.PegCodeOverride = static_cast<char>(PegTypeToChar(dialog.PegType));
    state.LocateBrokerOverride = dialog.LocateBroker;
    state.LocateQtyOverride = dialog.LocateQty;
    state.LocateTimeOverride = dialog.LocateTime.GetTime();
    state.ReceivedTimeSet = dialog.ReceivedTimeSet;
    state.ReceivedTimeOverride = dialog.ReceivedTime.GetTime();
    state.AutoTrailOverride = dialog.AutoTrail;
    state.TrailAmtOverride = dialog.TrailAmt;
    state.TrailIncOverride = dialog.TrailInc;
    state.AttributesPending = true;
}
