// Changing and cancelling sent algo orders: the marks of cells edited in
// place, "Change" (a replace of each ticked row's order, checked by this
// window's rules) and "Cancel".
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeSend.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>

namespace {

constexpr unsigned SendOrdersFeature = 0x40000000; // Features4: orders may be changed

// Gives an empty title when there is no application object or it has no name, so the message boxes
// can use the result directly.
CString AppTitle()
{
    const CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : _T("");
}

} // namespace

// Row 0 holds the headings, so data rows start at 1. A row out of range, a grid without the tick
// column or a cell that is not a check cell reads as unticked, and such a row is then neither
// counted nor sent.
bool CAoeOrderView::IsRowTicked(int row) const
{
    const int col = ColumnOfCode(0);
    if (col < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return false;
    const auto* check = dynamic_cast<const CGridCellCheck*>(m_Grid.GetCell(row, col));
    return check != nullptr && check->GetCheck() != 0;
}

int CAoeOrderView::CountTickedRows() const
{
    int ticked = 0;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        ticked += IsRowTicked(row) ? 1 : 0;
    return ticked;
}

// The row keeps only the order's record id; the order itself is looked up in the cache on each
// call. The result is null for a row without data, for an id of 0 or less, or when the cache no
// longer finds the order, so callers test it first.
const COrderUpdateItem* CAoeOrderView::OrderOfRow(int row) const
{
    const CGlobal* global = CGlobal::Instance();
    const CAoeRowData* data = RowData(row);
    return global != nullptr && data != nullptr && data->OrderRecordId > 0
        ? global->Cache.FindOrderByNumber(data->OrderRecordId)
        : nullptr;
}

void CAoeOrderView::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A text that CellTextAllowed turns down sets the result to -1 and skips the follow-up work,
    // so the row's rules and colours react only to accepted text.
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    *pResult = aoe::CellTextAllowed(m_Grid.GetItemText(notify->row, notify->column)) ? 0 : -1;
    if (*pResult == 0)
        OnEndLabelEdit(notify->row, notify->column);
}

// Runs after an accepted edit: applies the row rules that depend on the edited column, then
// compares the cell with the text the sent order would show. A differing cell is coloured as
// edited and its row ticked, which makes it part of the next "Change".
void CAoeOrderView::OnEndLabelEdit(int row, int column)
{
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    // These codes are the sent view's own numbers: 4 destination, 5 strategy, 6 quantity, 10
    // percent per slice, 18 duration. SendChange reads its cells by the staged numbers, where
    // quantity is 5.
    const int code = CodeOfColumn(column);
    const auto r = static_cast<unsigned>(row);
    if (m_pFrame != nullptr) {
        // The rules first, so that the comparison sees the row as it now is.
        if (code == 4)
            m_pFrame->FillStrategyChoices(r, m_Grid, *this);
        // A new destination refills the strategy choices first, because the cell states that
        // follow depend on the destination and strategy pair.
        if (code == 4 || code == 5)
            m_pFrame->ApplyRowCellStates(r, m_Grid, *this);
        if (code == 4 || code == 5 || code == 10 || code == 18)
            m_pFrame->ApplySliceDurationState(r, m_Grid, *this);
    }
    if (code == 6)
        UpdateTotals();
    const COrderUpdateItem* order = OrderOfRow(row);
    // A row whose order is not found has nothing to compare with and counts as unchanged.
    const bool same = order == nullptr || m_Grid.GetItemText(row, column) == aoe::SentCellText(*order, code);
    if (same) {
        // Typing the old text back restores the striped background, but a tick set by an earlier
        // edit stays.
        m_Grid.SetItemBkColour(row, column, row % 2 == 1 ? aoe::OddRowColour : aoe::EvenRowColour);
    } else {
        m_Grid.SetItemBkColour(row, column, aoe::EditedColour);
        if (const int tick = ColumnOfCode(0); tick >= 0)
            if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, tick))) {
                check->SetCheck(TRUE);
                m_Grid.RedrawCell(row, tick);
            }
    }
    m_Grid.RedrawCell(row, column);
}

// Trims the symbol and account in the order itself, so the trimmed texts are also what gets sent.
// The rules run in sequence and the first refusal stops the rest.
bool CAoeOrderView::ValidateChange(COrderMsg& order)
{
    order.Sym.Trim();
    order.Acct.Trim();
    // A change meets both broker rules, one after the other.
    return aoe::ValidateOrder(order, ErrorText) && aoe::CheckVolumeRule(order, ErrorText) &&
           aoe::CheckPegRule(order, ErrorText);
}

// Builds the replace from the cached order and lays the row's cells over it, then checks and
// submits it. False counts the row as failed in ForTickedRows.
bool CAoeOrderView::SendChange(int row)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || (global->StationCfg.Features4 & SendOrdersFeature) == 0)
        return false;
    const COrderUpdateItem* cached = OrderOfRow(row);
    if (cached == nullptr || cached->LvsQty < 1)
        return false;
    aoe::RowReader reader;
    // The ids here are staged column ids. A column absent from the grid reads as empty text, so
    // the lines below need no test of their own.
    reader.cell = [&](int id) { return GetColumnIndex(id) >= 0 ? m_Grid.GetItemText(row, GetColumnIndex(id)) : CString(); };
    // A cell counts as readable only if its column exists, the grid is editable and the cell is
    // not read-only.
    reader.readable = [&](int id) {
        return GetColumnIndex(id) >= 0 && m_Grid.IsEditable() && (m_Grid.GetItemState(row, GetColumnIndex(id)) & CellReadOnly) == 0;
    };
    reader.time = [&](int id) -> __time64_t {
        auto* time = GetColumnIndex(id) >= 0 ? dynamic_cast<CGridCellDateTime*>(m_Grid.GetCell(row, GetColumnIndex(id))) : nullptr;
        return time != nullptr ? time->GetTime()->GetTime() : 0;
    };
    const auto& cell = reader.cell;

    COrderMsg order;
    order.AddReason(MsgReasons::Replace);
    // The copy has to come before the assignments below, which overwrite it with the row's values;
    // after them it would undo the edits.
    FillOrderFromUpdateItem(&order, cached);
    order.OldQty = cached->Qty;
    order.OldAcct = cached->Acct;
    order.Qty = static_cast<int>(std::wcstol(cell(5).GetString(), nullptr, 10));
    // The executed part stays fixed while the total changes. With 1000 ordered and 400 left, 600
    // are done: a new quantity of 900 leaves 300, while 600 leaves 0 and is refused further down.
    const int done = cached->Qty - cached->LvsQty;
    order.LvsQty = order.Qty - done;
    order.ClOrdId.Empty();
    order.ExecBroker.Empty();
    order.Side = aoe::SideCode(cell(1)); // an unknown text is no side
    CString symbol = cell(2);
    symbol.Trim();
    order.Sym = qel::WideToAnsi(symbol.GetString());
    order.Acct = qel::WideToAnsi(cell(13).GetString());
    const CQuoteInfo* quote = global->Cache.FindQuoteInfo(symbol);
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    if (const CAoeRowData* data = RowData(row))
        order.User = qel::WideToAnsi(data->User.GetString());
    order.Dest = qel::WideToAnsi(cell(3).GetString());
    order.Strategy = qel::WideToAnsi(cell(4).GetString());
    // The order keeps its own time in force unless its cell was read.
    if (reader.readable(53))
        order.Tif = TifStringToCode(qel::WideToAnsi(cell(53).GetString()).GetString());
    bool ownMinQty = false;
    aoe::ReadRowParameters(order, reader, true, ownMinQty);
    // The displayed size may not exceed what is left: a display of 500 with 300 left becomes 300.
    // A negative remainder counts as 0 here and is refused after the checks.
    if (const int left = std::max(order.LvsQty, 0); order.Display > left)
        order.Display = left;
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, cell(12), CString(), 0, quote);
    // Checked only now, when price, parameters and the limited display size have their final
    // values.
    if (!ValidateChange(order))
        return false;
    // A quantity at or below what is done would leave nothing (or less) to work.
    if (order.LvsQty < 1) {
        // Appended rather than assigned, because ErrorText gathers the reasons of several rows for
        // one message.
        ErrorText += LoadResString(aoe::IdsQtyNotAboveExecuted);
        return false;
    }
    return aoe::SubmitAlgoOrder(order, m_pFrame, quote, ownMinQty, cell(1), _T("changed"), ErrorText);
}

// A cancel names its order by record id and account and takes nothing from the cells, so unsent
// edits in the row have no effect on it. An order with nothing left to work is counted as failed.
bool CAoeOrderView::SendCancel(int row)
{
    CGlobal* global = CGlobal::Instance();
    const COrderUpdateItem* cached = OrderOfRow(row);
    if (global == nullptr || cached == nullptr || cached->LvsQty < 1)
        return false;
    COrderMsg order;
    order.AddReason(MsgReasons::Cancel);
    order.RecordId = cached->RecordId;
    order.Acct = cached->Acct;
    order.Tracking = "ClassicAOE";
    global->Services.CheckOrderBeforeSend(&order, m_pFrame, nullptr, true);
    return true;
}

bool CAoeOrderView::AskForTickedRows(LPCTSTR question, LPCTSTR caption)
{
    // An open cell editor is closed before the ticks are counted, since an accepted edit can tick
    // its row. ErrorText is emptied here so that the final message holds this run's reasons alone.
    m_Grid.EndEditing();
    ErrorText.Empty();
    const int ticked = CountTickedRows();
    if (ticked == 0) {
        ShowAppMessageBox(this, _T("No orders are currently selected."), AppTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    CString ask;
    ask.Format(question, ticked);
    return ShowAppMessageBox(this, ask, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Runs the given send for each ticked row, from the last row up to row 1, and returns how many
// failed. One failure does not stop the others: with five rows ticked and two refused, three go
// out and the result is 2.
int CAoeOrderView::ForTickedRows(bool (CAoeOrderView::*send)(int))
{
    int failed = 0;
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row)
        if (IsRowTicked(row) && !(this->*send)(row))
            ++failed;
    RepaintRows();
    UpdateTotals();
    return failed;
}

void CAoeOrderView::OnChangeSelected()
{
    if (!AskForTickedRows(_T("Are you sure you want to send the %d selected orders?"), _T("Send Orders Confirmation")))
        return;
    if (const int failed = ForTickedRows(&CAoeOrderView::SendChange); failed > 0) {
        CString text;
        text.Format(_T("%d order(s) were not able to be sent for the following reasons:\n\n%s"), failed,
                    ErrorText.GetString());
        ShowAppMessageBox(this, text, _T("Aoe Order Transmit Error"), MB_OK | MB_ICONWARNING);
    }
}

void CAoeOrderView::OnCancelSelected()
{
    if (!AskForTickedRows(_T("Are you sure you want to cancel the %d selected orders?"), _T("Cancel Orders Confirmation")))
        return;
    if (const int failed = ForTickedRows(&CAoeOrderView::SendCancel); failed > 0) {
        CString text;
        text.Format(_T("%d order(s) were not able to be cancelled."), failed);
        ShowAppMessageBox(this, text, _T("Aoe Order Cancel Error"), MB_OK | MB_ICONWARNING);
    }
}

void CAoeOrderView::OnUpdateAnyTicked(CCmdUI* pCmdUI) { pCmdUI->Enable(CountTickedRows() > 0); }

// Works on the row with the focus, not on the ticked rows, and does nothing if that row's order is
// no longer found.
void CAoeOrderView::OnHistory()
{
    CGlobal* global = CGlobal::Instance();
    const int row = m_Grid.GetFocusCell().row;
    if (global == nullptr || row < 1)
        return;
    if (const COrderUpdateItem* order = OrderOfRow(row))
        global->OpenOrderHistory(order->RecordId, 0, 'E');
}

void CAoeOrderView::OnUpdateHistory(CCmdUI* pCmdUI) { pCmdUI->Enable(m_Grid.GetFocusCell().row >= 1); }
