// Changing the ladder's own orders: the "Order Change" dialog on an Open
// cell, the drag of an Open cell onto another row, the cancel of the focus
// cell, Cover Pos, and the confirmation of an order before it goes.
//
// A change needs the station's order-change right: without it "Change" is
// greyed and a drag sends nothing.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClosePosParams.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/ladder/DomeDialogs.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

namespace {

constexpr unsigned ChangeRight = 0x40000000; // Features4

} // namespace

bool CDomeView::HasChangeRight() const
{
    const CGlobal* global = Global();
    return global != nullptr && (global->StationCfg.Features4 & ChangeRight) != 0;
}

int CDomeView::FocusOpenRow() const
{
    const CCellID cell = m_LadderGrid.GetSafeHwnd() != nullptr ? m_LadderGrid.GetFocusCell() : CCellID();
    if (cell.row < 1 || cell.row >= m_LadderGrid.GetRowCount() || LadderColumnKind(cell.col) != KindOpen)
        return -1;
    // The cell's own count: orders with quantity left, as its text shows.
    return MineCellText(cell.row).Count > 0 ? cell.row : -1;
}

const COrderUpdateItem* CDomeView::FindFirstWorkingOrder(int row) const
{
    for (int id : OwnOrdersOfRow(row, true))
        if (const COrderUpdateItem* order = FindOwnOrder(id); order != nullptr && IsWorkingOrder(*order))
            return order;
    return nullptr;
}

void CDomeView::FillChangeRecord(CDomeChangeDlg& change, const COrderUpdateItem& order, int orders) const
{
    CString price, type;
    double second = 0;
    GetPriceTypeText(order, price, second, type);
    change.m_NewQty = orders == 1 ? order.Qty : 0;
    change.m_LeavesQty = order.LvsQty;
    change.m_PriceText = price;
    change.m_PriceTypeText = type;
    change.m_StopLimitPrice = second;
    // The record as it opened, for an unshown change.
    change.m_OrigQty = change.m_NewQty;
    change.m_OrigPriceText = price;
    change.m_OrigPrice = StringToDouble(price);
    change.m_OrigPriceTypeText = type;
    change.m_OrigStopLimit = second;
}

void CDomeView::OnChangeOrders()
{
    CGlobal* global = Global();
    const int row = FocusOpenRow();
    if (global == nullptr || row < 0 || !HasChangeRight())
        return;
    const int count = MineCellText(row).Count;
    const COrderUpdateItem* order = FindFirstWorkingOrder(row);
    if (order == nullptr)
        return;
    CDomeChangeDlg change(this);
    FillChangeRecord(change, *order, count);
    if (count > 1)
        change.m_PriceText = RowPriceText(row);
    const DomePrice price = RowPrice(row);
    if (global->DoModalDialog(&change, true) != IDOK)
        return;
    // The dialog ran the message loop: the book may have added rows above
    // the cell's meanwhile, so its row is found again by its price, and
    // then its orders.
    if (const int now = PriceToRow(price); now > 0)
        ChangeCellOrders(now, change);
    else
        ShowAppMessageBox(this, _T("The orders' price left the ladder while the change was open: the orders were not changed."),
                          _T("Order Change"), MB_OK | MB_ICONWARNING);
}

void CDomeView::OnCancelOrders()
{
    if (const int row = FocusOpenRow(); row >= 0)
        CancelCellOrders(row);
}

void CDomeView::OnUpdateChangeOrders(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FocusOpenRow() >= 0 && HasChangeRight());
}

void CDomeView::OnUpdateCancelOrders(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FocusOpenRow() >= 0);
}

int CDomeView::MoveCellOrders(int targetRow, int sourceRow)
{
    if (targetRow < 1 || sourceRow < 1 || targetRow == sourceRow)
        return 0;
    // Without the station's change right a drag moves nothing, silently.
    if (!HasChangeRight())
        return 0;
    const COrderUpdateItem* order = FindFirstWorkingOrder(sourceRow);
    if (order == nullptr)
        return 0;
    CDomeChangeDlg change(this);
    FillChangeRecord(change, *order, MineCellText(sourceRow).Count);
    change.m_PriceText = RowPriceText(targetRow);
    return ChangeCellOrders(sourceRow, change);
}

int CDomeView::ChangeCellOrders(int row, CDomeChangeDlg& change)
{
    int sent = 0;
    for (int id : OwnOrdersOfRow(row, true))
        if (const COrderUpdateItem* order = FindOwnOrder(id); order != nullptr && IsWorkingOrder(*order))
            sent += ChangeOrder(*order, change) ? 1 : 0;
    return sent;
}

void CDomeView::BuildChangeOrder(const COrderUpdateItem& order, CDomeChangeDlg& change, COrderMsg& replace) const
{
    CopyOrderToMsg(&replace, &order);
    replace.Reasons.clear();
    replace.AddReason(MsgReasons::Replace);
    replace.OldQty = order.Qty;
    replace.OldAcct = order.Acct;
    replace.ClOrdId.Empty();
    if (change.m_NewQty > 0) {
        replace.Qty = change.m_NewQty;
        replace.LvsQty = change.m_NewQty + (order.LvsQty - order.Qty);
        if (change.IsQtyIncrease())
            replace.AddReason(MsgReasons::QtyIncrease);
    }
    // A cell may hold orders of different price types (a stop and a limit
    // at one price): what the record left as it opened stays each order's
    // own, so that a move or a new quantity changes no order's type.
    CString ownPrice, type = change.m_PriceTypeText;
    double ownStopLimit = 0, stopLimit = change.m_StopLimitPrice;
    CString ownType;
    GetPriceTypeText(order, ownPrice, ownStopLimit, ownType);
    if (type == change.m_OrigPriceTypeText)
        type = ownType;
    if (stopLimit == change.m_OrigStopLimit)
        stopLimit = ownStopLimit;
    const CGlobal* global = Global();
    if (global != nullptr && global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(replace, change.m_PriceText, type, stopLimit, m_Quote);
    replace.Tracking = "FuturesOE";
}

bool CDomeView::ChangeOrder(const COrderUpdateItem& order, CDomeChangeDlg& change)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || !HasChangeRight())
        return false;
    COrderMsg replace;
    BuildChangeOrder(order, change, replace);
    global->Services.CheckOrderBeforeSend(&replace, m_Frame, m_Quote, true);
    return true;
}

void CDomeView::OnCoverPos()
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    if (global->Settings.MultiCoverConfirm) {
        CString question;
        question.Format(_T("Are you sure you want to cover all of the positions for %s?"), m_Frame->m_Symbol.GetString());
        if (ShowAppMessageBox(this, question, _T("Cover All Positions Confirmation"),
                              MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION)
            != IDYES)
            return;
    }
    CClosePosParams request;
    request.Instrument = 'F';
    request.Percent = 100;
    request.Symbol = qel::WideToAnsi(m_Frame->m_Symbol);
    request.Dest = GetDefaultFuturesDest();
    // The cache's closing orders read the TIF as its text ("DAY").
    request.Tif = global->GetDestInfoField4(request.Dest, _T('F'));
    global->Cache.ForEachAccountPosition(request, CloseAll, m_Frame, _T("FuturesOE"));
}

bool CDomeView::ConfirmClickOrder(COrderMsg& order)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return false;
    CDomeConfirmDlg confirm(&order, this);
    return global->DoModalDialog(&confirm, true) == IDOK;
}
