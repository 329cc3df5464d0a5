// The global object's order ids and per-second rule, and the legs of a
// spread order: the temporary ids of new orders, the one-action-per-second
// rule of replaces and cancels (both services of the send step), and the
// single-leg order of one leg.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {
constexpr int LastTempNumber = 999999;
}

CString CGlobal::NewTempOrderId()
{
    // Without the main window (never while the program runs) every id is
    // numbered 0.
    int number = 0;
    if (MainFrame != nullptr) {
        number = MainFrame->TempIdCounter++;
        if (MainFrame->TempIdCounter > LastTempNumber)
            MainFrame->TempIdCounter = 0;
    }
    CString id;
    id.Format(_T("%s-%s-%d"), CmdLine.m_strPid.GetString(), CString(GetNowDateTime().Mid(3)).GetString(), number);
    return id;
}

namespace {
CString ActionKey(int recordId)
{
    CString key;
    key.Format(_T("%d"), recordId);
    return key;
}
} // namespace

bool CGlobal::MayActThisSecond(int recordId) const
{
    if (recordId <= 0)
        return true;
    const auto stamp = ActionSeconds.find(ActionKey(recordId));
    return stamp == ActionSeconds.end() || stamp->second != Now();
}

bool CGlobal::CheckOneActionPerSecond(int recordId)
{
    if (recordId <= 0)
        return true;
    const __time64_t now = Now();
    // Only the current second can refuse: earlier stamps go.
    for (auto it = ActionSeconds.begin(); it != ActionSeconds.end();)
        it = it->second < now ? ActionSeconds.erase(it) : std::next(it);
    const bool passes = MayActThisSecond(recordId);
    ActionSeconds[ActionKey(recordId)] = now;
    return passes;
}

void CGlobal::BuildLegOrder(COrderMsg* out, const COrderLegItem* leg, const COrderMsg* spread) const
{
    if (out == nullptr || leg == nullptr || spread == nullptr)
        return;
    out->Instrument = leg->LegInstrument;
    out->Sym = leg->LegSym;
    out->Maturity = leg->LegMaturity;
    out->StrikePrice = leg->LegStrikePrice;
    out->OpenClose = leg->LegOpenClose;
    out->PutCall = leg->LegPutCall;
    out->Side = leg->LegSide;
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
