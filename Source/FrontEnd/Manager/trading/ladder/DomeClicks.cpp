// Clicks on the price ladder: a click on a bid or ask cell sends a limit
// order at the row's price through the one click order routine, a click on
// an Open cell cancels its orders, a click on a price recentres. A press
// and a release on different cells send nothing.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinUser.h"

#include <iterator>

namespace {

constexpr UINT IdsBuy = 2709;
constexpr UINT IdsSell = 2710;

} // namespace

// Turns the row's integer price into decimal text. Click orders, moved orders and the price box
// all take the row's price from here.
CString CDomeView::RowPriceText(int row) const
{
    return DoubleToString(DomeKeyPrice(RowPrice(row), m_PriceDecimals), false);
}

void CDomeView::OnLadderClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    CPoint point;
    ::GetCursorPos(&point);
    m_LadderGrid.ScreenToClient(&point);
    // The notification holds the cell of the press, and the cursor's position now gives the cell
    // of the release. ClickLadderCell tells a click from a drag by comparing the two.
    const CCellID release = m_LadderGrid.GetCellFromPt(point);
    ClickLadderCell(CCellID(notify->row, notify->column), release);
}

// Returns true only when the click or drag led to an order, a change or a cancel. Filling the
// price box or recentring gives false. A press on the heading, row 0, is refused at once.
bool CDomeView::ClickLadderCell(const CCellID& press, const CCellID& release)
{
    if (press.row < 1 || press.row >= m_LadderGrid.GetRowCount())
        return false;
    const int kind = LadderColumnKind(press.col);
    if (press != release) {
        // A drag from one Open cell to another moves the cell's orders.
        if (kind == KindOpen && release.row >= 1 && release.row < m_LadderGrid.GetRowCount()
            && LadderColumnKind(release.col) == KindOpen)
            return MoveCellOrders(release.row, press.row) > 0;
        return false;
    }
    // The price box follows a click on any column, even when the click then sends no order.
    if (m_PriceSpinCombo.GetSafeHwnd() != nullptr) {
        m_PriceSpinCombo.m_combo.SetCurSel(-1);
        m_PriceSpinCombo.m_combo.SetWindowText(RowPriceText(press.row));
        UpdateBarState();
    }
    // The order's price is taken from the pressed row, not from the box, so it does not depend on
    // the box being there.
    const auto send = [this, &press](bool buy) {
        return SendClickOrder(LoadResString(buy ? IdsBuy : IdsSell), RowPriceText(press.row), false);
    };
    switch (kind) {
    case KindBid:
    case KindBidTot:
        // With m_LeftClick at 0 a click on the bid side buys, with 1 it sells, and with any other
        // value it sends nothing.
        if (m_LeftClick == 0 || m_LeftClick == 1)
            return send(m_LeftClick == 0);
        return false;
    case KindAsk:
    case KindAskTot:
        // The mirror of the bid side: 0 sells here and 1 buys.
        if (m_LeftClick == 0 || m_LeftClick == 1)
            return send(m_LeftClick == 1);
        return false;
    case KindOpen:
        // The check for orders comes first, so a click on an empty Open cell does not raise the
        // confirmation question.
        if (m_MineCxl && !OwnOrdersOfRow(press.row, true).empty())
            return CancelCellOrders(press.row) > 0;
        return false;
    case KindPrice: {
        const CGlobal* global = Global();
        // Recentring is done only when the setting asks for it, and it counts as nothing sent.
        if (global != nullptr && global->Settings.FoePriceRecenter)
            RebuildLadder();
        return false;
    }
    default: return false;
    }
}

// Cancels the orders of one ladder row and returns how many were passed on. A declined question
// gives 0, the same as a row with nothing to cancel.
int CDomeView::CancelCellOrders(int row)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return 0;
    // "No" is the default button, so pressing Enter by habit cancels nothing.
    if (global->Settings.MultiCxlConfirm
        && ShowAppMessageBox(this, _T("Are you sure you want to cancel all of the open orders for this cell?"),
                             _T("Cancel All Cell Open Orders Confirmation"),
                             MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return 0;
    // The row's ids are read only after the question is answered. The message box lets messages
    // through while it is open, so the orders may have changed by then.
    int sent = 0;
    // Held by id: each is looked up now, a pending cancel skipped. The
    // count is of the cancels handed to the submit routine.
    for (int id : OwnOrdersOfRow(row, true)) {
        const COrderUpdateItem* order = FindOwnOrder(id);
        if (order != nullptr && IsWorkingOrder(*order)) {
            CancelOrder(*order);
            ++sent;
        }
    }
    return sent;
}

// Builds a cancel that names the order by its record id and account; price and quantity are not
// filled in.
bool CDomeView::CancelOrder(const COrderUpdateItem& order)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return false;
    COrderMsg cancel;
    cancel.AddReason(MsgReasons::Cancel);
    cancel.Instrument = 'F';
    cancel.RecordId = order.RecordId;
    cancel.Acct = order.Acct;
    cancel.Tracking = "FuturesOE";
    // An empty text back from the submit routine is reported as false.
    return !global->Services.CheckOrderBeforeSend(&cancel, m_Frame, nullptr, true).IsEmpty();
}

// ------------------------------------------------------ symbol-wide cancels

namespace {

struct SymbolCancel {
    // Must hold exactly one %s, since the symbol is the only argument it is formatted with.
    const wchar_t* Question; // %s: the symbol
    const wchar_t* Caption;
    char Code;               // ';' '<' '=' '>' '?' by side, '6' '7' '8' best
    // Chooses the cache routine that gets the code: CancelBestOrders when true, CancelOrdersBySide
    // when false.
    bool Best;
};

// The position of an entry is its identity: the methods at the end pass fixed numbers from 0 to 7.
// An entry inserted in the middle would make the later commands cancel other orders than they
// name.
constexpr SymbolCancel SymbolCancels[] = {
    {L"Are you sure you want to cancel all of the open orders for %s?", L"Cancel All Open Orders Confirmation", ';',
     false},
    {L"Are you sure you want to cancel all of the open BUY orders for %s?", L"Cancel All Open BUY Orders Confirmation",
     '<', false},
    {L"Are you sure you want to cancel all of the open SELL orders for %s?",
     L"Cancel All Open SELL Orders Confirmation", '=', false},
    {L"Are you sure you want to cancel all of the open SHORT orders for %s?",
     L"Cancel All Open SHORT Orders Confirmation", '>', false},
    {L"Are you sure you want to cancel all of the open SELL and SHORT orders for %s?",
     L"Cancel All Open SELL and SHORT Orders Confirmation", '?', false},
    {L"Are you sure you want to cancel all of the open best orders for %s?",
     L"Cancel All Open Best Orders Confirmation", '6', true},
    {L"Are you sure you want to cancel all of the open best BUY orders for %s?",
     L"Cancel All Open Best BUY Orders Confirmation", '7', true},
    {L"Are you sure you want to cancel all of the open best SELL and SHORT orders for %s?",
     L"Cancel All Open Best SELL and SHORT Orders Confirmation", '8', true},
};

} // namespace

// Cancels through the cache by symbol, so orders at prices outside the ladder's rows are not left
// out by the view. True means the request was handed over, not that an order was found. For
// example, 6 asks about the best BUY orders and passes code '7'.
bool CDomeView::CancelSymbolOrders(int which)
{
    CGlobal* global = Global();
    // An index outside the table is refused before the entry is read.
    if (global == nullptr || m_Frame == nullptr || which < 0 || which >= static_cast<int>(std::size(SymbolCancels)))
        return false;
    const SymbolCancel& cancel = SymbolCancels[which];
    if (global->Settings.MultiCxlConfirm) {
        CString question;
        question.Format(cancel.Question, m_Frame->m_Symbol.GetString());
        if (ShowAppMessageBox(this, question, cancel.Caption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return false;
    }
    if (cancel.Best)
        global->Cache.CancelBestOrders(m_Frame->m_Symbol, 'F', cancel.Code);
    else
        global->Cache.CancelOrdersBySide(m_Frame->m_Symbol, cancel.Code, CString(), 'F', nullptr, nullptr, CString());
    return true;
}

// This and the commands below drop the result, so a declined question ends without a message.
void CDomeView::CancelAllOrders() { CancelSymbolOrders(0); }
void CDomeView::CancelAllBuys() { CancelSymbolOrders(1); }
void CDomeView::CancelAllSells() { CancelSymbolOrders(2); }
void CDomeView::CancelAllShorts() { CancelSymbolOrders(3); }
void CDomeView::CancelAllSellsAndShorts() { CancelSymbolOrders(4); }
void CDomeView::CancelAllBest() { CancelSymbolOrders(5); }
void CDomeView::CancelBestBuys() { CancelSymbolOrders(6); }
// Entry 7 takes in the best SHORT orders as well as the best SELL orders.
void CDomeView::CancelBestSells() { CancelSymbolOrders(7); }
