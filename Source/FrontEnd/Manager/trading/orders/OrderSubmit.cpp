// The submit routine of the order windows, over the pre-trade check.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/OrderMsgs.h"

// A null order gives back the empty text without running the check; otherwise the caller gets what
// the check left in the text.
CString CAppServices::CheckOrderBeforeSend(COrderMsg* order, CBaseFrame* window, const CQuoteInfo* quote, bool send)
{
    CString result;
    if (order == nullptr)
        return result;
    CheckPlacedOrder(m_global, result, *order, nullptr, window, send, false, quote);
    return result;
}

void CGlobal::BuildLegOrder(COrderMsg* out, const COrderLegItem* leg, const COrderMsg* spread) const
{
    // With any of the three missing, `out` stays untouched; fields not assigned below keep what it
    // already held.
    if (out == nullptr || leg == nullptr || spread == nullptr)
        return;
    out->Instrument = leg->LegInstrument;
    out->Sym = leg->LegSym;
    out->Maturity = leg->LegMaturity;
    out->StrikePrice = leg->LegStrikePrice;
    out->OpenClose = leg->LegOpenClose;
    out->PutCall = leg->LegPutCall;
    out->Side = leg->LegSide;
    // A replace is sized by the spread's LvsQty, any other message by its Qty: for a leg ratio of
    // 2, Qty 10 and LvsQty 4, a replace gives 8 and a new order 20.
    const int spreadQty = spread->IsReason(MsgReasons::Replace) ? spread->LvsQty : spread->Qty;
    out->Qty = leg->LegRatioQty * spreadQty;
    out->LastPrice = leg->LastPrice;
    out->BidPrice = leg->BidPrice;
    out->AskPrice = leg->AskPrice;
    out->TempId = leg->LegTempId;
    out->AddReason(MsgReasons::Create);
    out->Underlying = spread->Underlying;
    out->Acct = spread->Acct;
    out->Dest = spread->Dest;
    out->Tif = spread->Tif;
}
