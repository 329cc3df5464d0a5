// A group order recalled by its record id, rebuilt reversed to close it;
// the question when the chosen newsletter changes at the server.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

#include <cwchar>

namespace {

constexpr int GroupOrderFlag = 0x400000;
constexpr int LegOrderFlag = 0x10;
constexpr int SpreadFlag = 0x08;

// Codes other than these three count as sells, so a caller that negates the result turns B, C and
// M into a sell and every other code into a buy.
bool BuyFamily(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

} // namespace

void CVopGroupOrderView::RequestGroupOrder()
{
    CGlobal* global = Global();
    if (global == nullptr || m_frame == nullptr || global->ServerSocket == nullptr)
        return;
    COrderListRqstMsg request;
    request.Station = CStringA(global->CmdLine.m_strPid);
    // wcstol reads the leading digits only: "123x" gives 123, and an empty or non-numeric field
    // gives 0, which is sent as it is.
    request.RecordId = static_cast<int>(std::wcstol(Text(IDC_GO_RECORD_ID).GetString(), nullptr, 10));
    request.Flags = 1;
    global->ServerSocket->SetSourceInfo(&request);
    // Set after SetSourceInfo, so that the frame's id is the value left in the request when it is
    // sent.
    request.SourceThreadId = m_frame->GetFrameId();
    global->SendToServer(&request);
}

// The items are read in one pass and their order matters: the group's own order has to come before
// its legs and sub-account orders, because it empties the leg grid and sets groupUnderlying and
// equityGroup, which the later items use. The form is cleared first, even when the reply holds no
// items.
void CVopGroupOrderView::OnGroupOrderReply(COrderListRplyMsg* reply)
{
    CGlobal* global = Global();
    if (reply == nullptr || global == nullptr || m_frame == nullptr)
        return;
    OnClear();
    CString groupUnderlying;
    bool equityGroup = false;
    for (const COrderUpdateItem* order = reply->GetFirstOrderUpdateItem(); order != nullptr;
         order = reply->GetNextOrderUpdateItem()) {
        const CString account(order->Acct);
        if (global->Cache.FindAccount(account) == nullptr)
            continue;
        const bool ofGroup = (order->OrderFlags2 & GroupOrderFlag) != 0;
        if (ofGroup && (order->OrderFlags2 & LegOrderFlag) != 0) {
            const bool equity = order->Instrument == 'E';
            // The side is negated, so a leg that was bought comes back as a sell and the other way
            // round, with its ratio kept.
            const int row = AddLeg(equity, !BuyFamily(order->Side), order->LegRatioQty, false, CString(),
                                   LoadResString(6543));
            if (equity) {
                m_frame->RunRefresh();
            } else {
                FillLegSeries(row, groupUnderlying);
                SetLegContract(row, CString(order->Sym), groupUnderlying);
                UpdateSpreadPrice();
                m_Legs.Invalidate();
            }
        } else if (ofGroup) {
            const bool multi = order->Instrument == 'O' && (order->OrderFlags2 & SpreadFlag) != 0;
            m_MultiLegBox.SetCheck(multi ? BST_CHECKED : BST_UNCHECKED);
            // SetCheck sends no click notification, so the handler has to be called by hand.
            OnMultiLeg();
            SelectExact(IDC_GO_NEWSLETTER, CString(order->User));
            SelectExact(IDC_GO_SIDE, LoadResString(BuyFamily(order->Side) ? 2710 : 2709));
            SelectExact(IDC_GO_OPEN_CLOSE, LoadResString(6543));
            SelectExact(IDC_GO_ACCOUNT, account);
            SelectExact(IDC_GO_DEST, CString(order->Dest));
            SelectExact(IDC_GO_TIF, CString(TifCodeToString(order->Tif, 0, 0)));
            SetText(IDC_GO_RECORD_ID, FormatQty(order->RecordId, false, false));
            if (multi) {
                groupUnderlying = CString(order->Underlying);
                // An over-long symbol is no symbol of this market.
                if (groupUnderlying.GetLength() > 64)
                    return;
                SetText(IDC_GO_SYMBOL, groupUnderlying);
                if (Chain(groupUnderlying) == nullptr) {
                    // The pass ends here when the option chain is not cached: the chain is
                    // requested, and the remaining items give no leg, sub-account row or total in
                    // this call.
                    RecallPending = true;
                    RequestOptionChain(groupUnderlying);
                    return;
                }
            } else {
                const CString sym(order->Sym);
                if (sym.GetLength() > 64)
                    return;
                SetText(IDC_GO_SYMBOL, global->JoinSymbolExchange(sym, order->Instrument == 'O' ? _T('O') : _T('*')));
            }
            ColorSide();
            if (m_Price.GetSafeHwnd() != nullptr)
                m_Price.m_combo.SetFocus();
            // Legs are numbered from 1, so a row count of 1 leaves none; a leg added before this
            // point would be lost.
            m_Legs.SetRowCount(1);
            m_frame->OnSymbolChanged(true, true);
            equityGroup = order->Instrument == 'E';
        } else {
            // An item without the group flag is a sub-account's part. Its executed quantity is
            // taken, so 300 executed gives a row of 300 to close, in Qty for an equity group and
            // in OptQty otherwise.
            CVopPartItem part;
            part.Acct = order->Acct;
            if (equityGroup)
                part.Qty = order->CumExecQty;
            else
                part.OptQty = order->CumExecQty;
            AddSubAccountRow(part);
        }
    }
    // A sort column already chosen is kept; the account name is only the default.
    if (m_Accounts.GetSortColumn() < 0)
        m_Accounts.SetSortColumn(AcctName);
    SortAccounts();
    UpdateTotalQty();
}

void CVopGroupOrderView::OnNewsletterUpdate(const CVopNewsMaintRqstMsg& update)
{
    const CString name(update.NewsName);
    if (Text(IDC_GO_NEWSLETTER) == name && !name.IsEmpty()) {
        CString text;
        text.Format(_T("Current newsletter has been %s.  Update sub-account list?"),
                    update.Action == 'D' ? _T("deleted") : _T("modified"));
        if (Warn(text, MB_ICONQUESTION | MB_YESNO, _T("Newsletter Update")) == IDYES)
            LoadSubAccounts();
    }
    // Refilled for every update, whether or not it concerns the chosen newsletter, and only after
    // the question, which needs the name still in the field.
    FillNewsletterList();
}

void CVopGroupOrderView::OnEndEditAccounts(int row, int column)
{
    if (row >= 1 && column == AcctQty)
        UpdateTotalQty();
}
