// "Edit Order...": the focus row of the stage in its broker strategy's form
// (`CAoeFrame::EditOrderRow`), its values written back on Save or Send, and
// on Send the row sent.
#include "FrontEnd/Manager/algo/staged/AoeEditOrderDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"

#include <utility>

namespace {

// Stage column ids handled outside TextCells: the side goes to the dialog only, destination and
// strategy pick the form, and the two times go through date-time cells instead of text.
constexpr int SideId = 1, DestId = 3, StrategyId = 4, StartId = 15, EndId = 16;

// The text cells passed both ways, by stage column id.
const std::pair<int, CString aoe::EditOrderValues::*> TextCells[] = {
    {5, &aoe::EditOrderValues::Qty},           {12, &aoe::EditOrderValues::Price},
    {13, &aoe::EditOrderValues::Account},      {6, &aoe::EditOrderValues::Aggression},
    {10, &aoe::EditOrderValues::MinPctVol},    {11, &aoe::EditOrderValues::MaxPctVol},
    {14, &aoe::EditOrderValues::DisplayQty},   {17, &aoe::EditOrderValues::Duration},
    {31, &aoe::EditOrderValues::TargetPctVol}, {37, &aoe::EditOrderValues::MaxPctDev},
    {39, &aoe::EditOrderValues::ExecPriceLmt}, {40, &aoe::EditOrderValues::AvgPriceLmt},
    {41, &aoe::EditOrderValues::Moo},          {42, &aoe::EditOrderValues::Moc},
    {43, &aoe::EditOrderValues::OppTrade},     {44, &aoe::EditOrderValues::TakeLiq},
    {36, &aoe::EditOrderValues::SorPref},      {45, &aoe::EditOrderValues::SizeLow},
    {46, &aoe::EditOrderValues::SizeMax},      {47, &aoe::EditOrderValues::LocateBroker},
    {54, &aoe::EditOrderValues::MinQty},
};

// The result is the broker name that the form table is keyed by. It is empty without a global
// instance or a destination, which CanEditRow reads as "not editable" and which matches no form in
// EditOrderRow.
CString RealDestinationOf(const CString& dest)
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && !dest.IsEmpty() ? global->GetRealDestination(dest, _T('E')) : CString();
}

} // namespace

// Returns 0 when no dialog was shown or the window has gone, otherwise the dialog's result. Only
// Save and Send change the grid; sending is left to the caller. Row 0 is refused, so data rows
// start at 1.
int CAoeFrame::EditOrderRow(int row, CGridCtrl& grid, CTmView& view)
{
    if (row < 1 || row >= grid.GetRowCount())
        return 0;
    // Column ids are turned into grid positions on each call, and a column the view lacks reads as
    // empty.
    const auto text = [&](int id) {
        const int col = view.GetColumnIndex(id);
        return col >= 0 && col < grid.GetColumnCount() ? grid.GetItemText(row, col) : CString();
    };
    // Null when the column is missing or its cell is of another type, so each time is copied only
    // where a date-time cell exists.
    const auto timeCell = [&](int id) -> CGridCellDateTime* {
        const int col = view.GetColumnIndex(id);
        return col >= 0 && col < grid.GetColumnCount() ? dynamic_cast<CGridCellDateTime*>(grid.GetCell(row, col))
                                                       : nullptr;
    };
    const UINT form = aoe::EditFormOf(text(StrategyId), RealDestinationOf(text(DestId)));
    if (form == 0)
        return 0;
    CAoeEditOrderDlg dialog(form, this);
    for (const auto& [id, value] : TextCells)
        dialog.*value = text(id);
    dialog.Side = text(SideId);
    if (CGridCellDateTime* start = timeCell(StartId))
        dialog.StartTime = *start->GetTime();
    if (CGridCellDateTime* end = timeCell(EndId))
        dialog.EndTime = *end->GetTime();

    CGlobal* global = CGlobal::Instance();
    // The id is taken while the frame surely exists. Afterwards the frame found under it is only
    // compared with this, so no member, grid or view is touched if the window has gone.
    const int id = CGlobal::FrameIdOf(this);
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (global != nullptr && global->FindFrameById(id) != this)
        return 0; // the window went while the dialog ran
    if (answer != aoe::EditSaveResult && answer != aoe::EditSendResult)
        return static_cast<int>(answer);
    // The cells are looked up again, so no cell pointer is kept while the dialog runs.
    if (CGridCellDateTime* start = timeCell(StartId))
        start->SetTime(dialog.StartTime);
    if (CGridCellDateTime* end = timeCell(EndId))
        end->SetTime(dialog.EndTime);
    for (const auto& [cellId, value] : TextCells) {
        const int col = view.GetColumnIndex(cellId);
        if (col >= 0 && col < grid.GetColumnCount())
            grid.SetItemText(row, col, dialog.*value);
    }
    ApplySliceDurationState(static_cast<unsigned>(row), grid, view);
    grid.Invalidate();
    return static_cast<int>(answer);
}

int CAoeStagedView::FocusDataRow() const
{
    const int row = m_Grid.GetSafeHwnd() != nullptr ? m_Grid.GetFocusCell().row : -1;
    return row >= 1 && row < m_Grid.GetRowCount() ? row : -1;
}

// Does not consult the form table, so EditOrderRow still has the last word. The upper bound is not
// tested here: pass a row from FocusDataRow, whose -1 fails the first test.
bool CAoeStagedView::CanEditRow(int row) const
{
    if (row < 1)
        return false;
    const int strategy = GetColumnIndex(StrategyId), dest = GetColumnIndex(DestId);
    return strategy >= 0 && dest >= 0 && !m_Grid.GetItemText(row, strategy).IsEmpty() &&
           !RealDestinationOf(m_Grid.GetItemText(row, dest)).IsEmpty();
}

void CAoeStagedView::OnEditOrder()
{
    const int row = FocusDataRow();
    if (row < 0 || m_pFrame == nullptr)
        return;
    // A result of 0 can mean that the window went, so this path must leave without touching any
    // member.
    if (m_pFrame->EditOrderRow(row, m_Grid, *this) != static_cast<int>(aoe::EditSendResult))
        return;
    m_Grid.EndEditing();
    // Emptied first so that the message below carries only this attempt's errors.
    m_SendErrors.Empty();
    const bool sent = SendRow(row);
    // The row leaves the stage only once sent. After a failure it stays, with the edited values
    // EditOrderRow has already written.
    if (sent)
        m_Grid.DeleteRow(row);
    ColourRows();
    UpdateStageTotals();
    if (!sent) {
        CString text;
        text.Format(LoadResString(aoe::IdsUnableToSendRow), m_SendErrors.GetString());
        ShowAppMessageBox(this, text, LoadResString(aoe::IdsTransmitError), MB_OK | MB_ICONWARNING);
    }
}

void CAoeStagedView::OnUpdateEditOrder(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditRow(FocusDataRow()) ? TRUE : FALSE); }
