// The order attributes dialog's destination defaults and, on OK, its values
// as the one-shot attributes of the next order: what every order window
// that opens the dialog does (Level I, Level 2's reserve order, the mini
// order entry's hot key load).
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"

// GuiCodes.h; its price type word clashes with the protocol's.
TCHAR PegTypeToChar(const CString& text);
CString PegTypeToString(TCHAR code);

namespace {

// The peg type text of a destination record's peg code; empty for none.
CString PegTypeText(wchar_t code)
{
    const CString text = PegTypeToString(static_cast<TCHAR>(code));
    return text == _T("???") ? CString() : text;
}

} // namespace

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
