// The frame's row operations that both panes share: a row's strategy
// choices by its broker, its cells opened and coloured by strategy and
// broker, the exclusion between "%/Slice" and "Duration", and the price
// type cell by the price.
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"

#include "FrontEnd/Manager/algo/staged/AoeRowRules.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>

namespace {

constexpr COLORREF OpenText = RGB(230, 230, 230), ClosedText = RGB(96, 96, 96);
constexpr unsigned LocateEntryRight = 0x40; // Features2: the trader may enter locates
constexpr unsigned IdsShortSale = 2711;

// These are column ids, not positions. RowCells turns each into a position through the view before
// it touches the grid, so the columns may stand in a different order.
enum : int {
    SideId = 1, DestId = 3, StrategyId = 4, QtyId = 5, AggressionId = 6, SliceId = 9, PriceId = 12, AccountId = 13,
    DisplayId = 14, StartId = 15, EndId = 16, DurationId = 17, PegId = 22, LocateBrokerId = 47, RcvdTimeId = 48,
    RiskFactorId = 49, LocateQtyId = 50, LocateTimeId = 51, PriceTypeId = 52, TifId = 53
};

// One row of one pane: its cells by column id.
struct RowCells {
    // Holds references, so a RowCells may live no longer than the grid and view it was made from;
    // the rules below build one per call. Its const methods still change the grid through the
    // reference.
    CGridCtrl& grid;
    const CTmView& view;
    int row;

    int Col(int id) const { return view.GetColumnIndex(id); }
    // The view may give a negative index or one past the grid's columns. Each helper that touches
    // a cell asks here first, so an id without a column reads as empty text and takes no changes.
    bool Has(int id) const { return Col(id) >= 0 && Col(id) < grid.GetColumnCount(); }
    bool Virtual() const { return grid.GetVirtualMode() != FALSE; }
    CString Text(int id) const { return Has(id) ? grid.GetItemText(row, Col(id)) : CString(); }
    void SetText(int id, const CString& text) const
    {
        if (Has(id))
            grid.SetItemText(row, Col(id), text);
    }
    void Enable(int id, bool enable) const
    {
        if (Has(id) && !Virtual())
            grid.SetItemEnable(row, Col(id), enable ? TRUE : FALSE);
    }
    void ClearMark(int id) const
    {
        if (Has(id) && !Virtual())
            if (CGridCellBase* cell = grid.GetCell(row, Col(id)))
                cell->SetCanBeEnabled(FALSE);
    }
    // The mark is kept apart from the enabled state. ApplyRowCellStates clears it on the parameter
    // columns, and ApplySliceDurationState opens a cell only if it is set.
    bool Marked(int id) const
    {
        const CGridCellBase* cell = Has(id) && !Virtual() ? grid.GetCell(row, Col(id)) : nullptr;
        return cell != nullptr && cell->GetCanBeEnabled() != FALSE;
    }
    bool ReadOnly(int id) const { return Has(id) && (grid.GetItemState(row, Col(id)) & CellReadOnly) != 0; }
    bool Editable(int id) const { return Has(id) && grid.IsCellEditable(row, Col(id)) != FALSE; }
    void Colour(int id, bool open) const
    {
        if (Has(id) && !Virtual())
            grid.SetItemFgColour(row, Col(id), open ? OpenText : ClosedText);
    }
    void Choices(int id, const std::vector<CString>& texts) const
    {
        auto* combo = Has(id) && !Virtual() ? dynamic_cast<CGridCellCombo*>(grid.GetCell(row, Col(id))) : nullptr;
        if (combo == nullptr)
            return;
        // The same list again changes nothing (a refilled row keeps its choices).
        const CStringArray& now = combo->GetOptions();
        bool same = now.GetSize() == static_cast<INT_PTR>(texts.size());
        for (size_t i = 0; same && i < texts.size(); ++i)
            same = now[static_cast<INT_PTR>(i)] == texts[i];
        if (same)
            return;
        CStringArray options;
        for (const CString& text : texts)
            options.Add(text);
        combo->SetOptions(options);
    }
    void Fit() const
    {
        if (!Virtual() && !view.RowFitDeferred() && row > 0 && row < grid.GetRowCount())
            grid.AutoSizeRow(row, FALSE);
    }
};

CString BrokerOf(const RowCells& cells)
{
    const CGlobal* global = CGlobal::Instance();
    const CString dest = cells.Text(DestId);
    return global != nullptr && !dest.IsEmpty() ? global->GetRealDestination(dest, _T('E')) : CString();
}

// The cache's order of a sent row, looked up by its record id; null for a
// staged row or an order the cache no longer has.
const COrderUpdateItem* OrderOf(const RowCells& cells)
{
    const CGlobal* global = CGlobal::Instance();
    // The row's data hangs on its Side cell. Without that column, without data, or with a record
    // id of 0 or less, the result is null and the callers treat the row as unsent.
    const auto* data = cells.Has(SideId)
        ? reinterpret_cast<const CAoeRowData*>(cells.grid.GetItemData(cells.row, cells.Col(SideId)))
        : nullptr;
    if (global == nullptr || data == nullptr || data->OrderRecordId <= 0)
        return nullptr;
    return global->Cache.FindOrderByNumber(data->OrderRecordId);
}

bool Valid(CGridCtrl& grid, unsigned row) { return row >= 1 && static_cast<int>(row) < grid.GetRowCount(); }

} // namespace

void CAoeFrame::FillStrategyChoices(unsigned row, CGridCtrl& grid, CTmView& view)
{
    if (!Valid(grid, row))
        return;
    const RowCells cells{grid, view, static_cast<int>(row)};
    const std::vector<CString>& strategies = aoe::StrategiesOfBroker(BrokerOf(cells));
    cells.Choices(StrategyId, strategies);
    // A strategy left from another broker is cleared, unless the new broker has one of exactly the
    // same name. This has to happen before ApplyRowCellStates, which looks up the row's rule by
    // the strategy text.
    if (std::find(strategies.begin(), strategies.end(), cells.Text(StrategyId)) == strategies.end())
        cells.SetText(StrategyId, CString());
    cells.Fit();
}

void CAoeFrame::ApplyRowCellStates(unsigned row, CGridCtrl& grid, CTmView& view)
{
    if (!Valid(grid, row))
        return;
    const RowCells cells{grid, view, static_cast<int>(row)};
    const CString broker = BrokerOf(cells);
    const COrderUpdateItem* order = OrderOf(cells);
    const bool unsent = order == nullptr;

    cells.Enable(PriceId, true);
    for (int id : {DestId, AccountId, RcvdTimeId, TifId})
        cells.Enable(id, unsent);
    const CGlobal* global = CGlobal::Instance();
    static const CString shortSale = LoadResString(IdsShortSale);
    // The locate cells open only when the row is unsent, the Side text contains the short sale
    // word and the right is granted. A Features2 of 0x41 has the bit 0x40 and passes; 0x3F does
    // not.
    const bool locate = unsent && cells.Text(SideId).Find(shortSale) >= 0 && global != nullptr &&
                        (global->StationCfg.Features2 & LocateEntryRight) != 0;
    for (int id : {LocateBrokerId, LocateQtyId, LocateTimeId})
        cells.Enable(id, locate);
    cells.Enable(PriceTypeId, unsent);

    const std::vector<int>& parameters = aoe::ParameterColumns();
    // The parameters are all closed and unmarked first, so nothing opened for an earlier strategy
    // stays open; the rule below then reopens its own columns.
    for (int id : parameters) {
        cells.Enable(id, false);
        cells.ClearMark(id);
    }
    // The order has no quantity left. Returning before the rule lookup keeps the parameters closed
    // as set above, yet they are drawn in the light shade, not the dark one that other closed
    // cells get.
    if (order != nullptr && order->LvsQty < 1) {
        for (int id : {StrategyId, QtyId, PriceId, LocateBrokerId, LocateQtyId, LocateTimeId, PriceTypeId})
            cells.Enable(id, false);
        cells.Colour(PriceId, true);
        for (int id : parameters)
            cells.Colour(id, true);
        cells.Fit();
        return;
    }
    cells.Enable(StrategyId, true);
    cells.Enable(QtyId, true);
    cells.Choices(AggressionId, aoe::AggressionChoices());

    const aoe::RowRule* rule = aoe::FindRowRule(cells.Text(StrategyId), broker);
    if (rule != nullptr) {
        for (int id : rule->Enabled)
            cells.Enable(id, true);
        // Runs after the Enabled list, so a column in both lists ends up closed once the order is
        // sent.
        for (int id : rule->Unsent)
            cells.Enable(id, unsent);
        if (rule->RiskChoices > 0)
            cells.Choices(RiskFactorId, aoe::RiskFactorChoices(rule->RiskChoices));
        // The broker's strategy runs at "High", whatever was chosen before.
        if (rule->ForceHigh)
            cells.SetText(RiskFactorId, LoadResString(2838));
        if (rule->Peg)
            cells.Choices(PegId, aoe::PegChoices());
    }
    // The shade follows what the grid lets the user edit, not what was asked for above. Display is
    // left out because it has its own rule below: it is light even when closed if the row rule
    // sets DisplayShown.
    for (int id : parameters)
        if (id != DisplayId)
            cells.Colour(id, cells.Editable(id));
    cells.Colour(PriceId, cells.Editable(PriceId));
    cells.Colour(DisplayId, cells.Editable(DisplayId) || (rule != nullptr && rule->DisplayShown));
    cells.Fit();
}

void CAoeFrame::ApplySliceDurationState(unsigned row, CGridCtrl& grid, CTmView& view)
{
    if (!Valid(grid, row))
        return;
    const RowCells cells{grid, view, static_cast<int>(row)};
    const COrderUpdateItem* order = OrderOf(cells);
    if (order != nullptr && order->LvsQty < 1) {
        for (int id : {SliceId, DurationId, StartId, EndId}) {
            cells.Enable(id, false);
            cells.Colour(id, true);
        }
        cells.Fit();
        return;
    }
    // wcstod gives 0 for blank or non-numeric text, which counts as not filled in. With slice 10
    // and a blank duration, in an editable grid whose slice cell is not read-only, durationAllowed
    // and sliceBlocked are both false: Duration closes, and Slice stays open if marked.
    const double slice = std::wcstod(cells.Text(SliceId).GetString(), nullptr);
    const double duration = std::wcstod(cells.Text(DurationId).GetString(), nullptr);
    const bool editable = grid.IsEditable() != FALSE;
    // Both read before either changes: two editable non-zero values close both.
    const bool durationAllowed = !(slice != 0 && editable && cells.Has(SliceId) && !cells.ReadOnly(SliceId));
    const bool sliceBlocked = duration != 0 && editable && (!cells.Has(DurationId) || !cells.ReadOnly(DurationId));
    const bool sliceOpen = !sliceBlocked && cells.Marked(SliceId);
    cells.Enable(SliceId, sliceOpen);
    cells.Colour(SliceId, sliceOpen);
    const bool durationOpen = durationAllowed && cells.Marked(DurationId);
    cells.Enable(DurationId, durationOpen);
    cells.Colour(DurationId, durationOpen);
    cells.Fit();
}

void CAoeFrame::ApplyPriceTypeState(unsigned row, CGridCtrl& grid, CTmView& view)
{
    if (!Valid(grid, row))
        return;
    const RowCells cells{grid, view, static_cast<int>(row)};
    const CGlobal* global = CGlobal::Instance();
    CString characters = global != nullptr ? global->DecimalPattern : CString();
    if (characters.IsEmpty())
        characters = _T("(.0123456789)");
    const CString price = cells.Text(PriceId);
    // One character of the set is enough. With the fallback set, "12.50" opens the type, while
    // "Market" or a blank price has none of them, so the type is emptied and closed.
    if (price.FindOneOf(characters) < 0) {
        cells.SetText(PriceTypeId, CString());
        cells.Enable(PriceTypeId, false);
    } else {
        cells.Enable(PriceTypeId, true);
    }
}

void CAoeFrame::ApplyRowRules(unsigned row, CGridCtrl& grid, CTmView& view, bool staged)
{
    // One fit of the row's height at the end, not one per rule.
    view.BeginBulkRows();
    // The order matters: the first call may clear the strategy, the second opens cells by that
    // strategy, the third needs the marks the second leaves, and the price type comes last because
    // it overrides the state the second gave that cell.
    FillStrategyChoices(row, grid, view);
    ApplyRowCellStates(row, grid, view);
    ApplySliceDurationState(row, grid, view);
    if (staged)
        ApplyPriceTypeState(row, grid, view);
    view.EndBulkRowsQuietly();
    // Skipped for a virtual grid, and while fitting is still deferred, as when this call is nested
    // in a larger bulk run.
    if (!view.RowFitDeferred() && grid.GetVirtualMode() == FALSE && Valid(grid, row))
        grid.AutoSizeRow(static_cast<int>(row), FALSE);
}
