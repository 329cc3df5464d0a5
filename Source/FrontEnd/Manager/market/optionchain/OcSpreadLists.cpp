// The spread pane's lists and notices: spread list files and the window's
// "SpreadList" value, the legs' open/close texts, the price cells, the
// grid's clicks, right clicks, edits, column resizes and drops, and the
// pane's view commands.
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/market/optionchain/SpreadList.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"

#include <cstdlib>
#include <memory>

TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

namespace {

// ToggleEquityLeg paints a leg's cells in one of these two colours to show whether the equity leg
// counts.
constexpr COLORREF ExcludedText = RGB(96, 96, 96);
constexpr COLORREF IncludedText = RGB(230, 230, 230);
constexpr unsigned ComplexOptionsFlag = 0x8000;
constexpr TCHAR FileTypes[] = _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");

// Any code but these three counts as not a buy, including 'E' and 'T', which ApplyLoadedSpreads
// passes on through a flag of their own.
bool IsBuyCode(TCHAR code)
{
    return code == _T('B') || code == _T('C') || code == _T('M');
}

// The reset widths of the spread grid's columns by id, and of the legs
// grid's.
int ResetSpreadWidth(int id, bool pnlShown)
{
    // Indexed by column id, not by grid position, so callers translate the position with
    // SpreadColumnId first. An id without an entry gives -1.
    constexpr int widths[] = {17, 160, 60, 40, 60, 84, 84, 84, 120, 80, 80, 80, 60, 120, 60};
    if (id == COcSpreadView::PnlGraphColumn)
        return pnlShown ? 120 : 0;
    return id >= 0 && id < 15 ? widths[id] : -1;
}

} // namespace

// ------------------------------------------------------------- columns

void COcSpreadView::SetPnlGraphShown(bool shown)
{
    // The flag is kept even when the grid has no window yet; OnResetColumnWidths reads it later to
    // choose between 120 and 0.
    m_pnlGraphShown = shown;
    const int column = SpreadColumnIndex(PnlGraphColumn);
    if (m_grid.GetSafeHwnd() != nullptr && column >= 0 && column < m_grid.GetColumnCount()) {
        m_grid.SetColumnWidth(column, shown ? 120 : 0);
        m_grid.ResetScrollBars();
        // The legs grids lie over the spread grid, so they must be placed again after a width
        // change.
        PositionLegGrids();
    }
}

// Gives the other legs grids the widths of one of them. The spread grid holds its header in row 0
// and then two rows per spread, the spread itself on an odd row and its legs below: the third
// spread is in rows 5 and 6. Loops over spreads therefore start at 1 and step by 2.
void COcSpreadView::CopyLegColumnWidths(const CGridCtrl* sourceLegGrid)
{
    if (sourceLegGrid == nullptr)
        return;
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        CGridCtrl* legs = LegGridOf(row);
        if (legs == nullptr || legs == sourceLegGrid)
            continue;
        for (int c = 0; c < LegColumnCount && c < legs->GetColumnCount(); ++c)
            if (c < sourceLegGrid->GetColumnCount() && sourceLegGrid->GetColumnWidth(c) >= 0)
                legs->SetColumnWidth(c, sourceLegGrid->GetColumnWidth(c));
        if (legs->GetSafeHwnd() != nullptr)
            legs->Invalidate();
    }
}

// Reports the column ids and widths of the first legs grid found, which stands for the others
// because CopyLegColumnWidths spreads width changes. With no legs grid the layout is empty and the
// result is false.
bool COcSpreadView::GetLegColumnLayout(std::vector<std::pair<int, int>>& layout) const
{
    layout.clear();
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (const CGridCtrl* legs = LegGridOf(row)) {
            for (int c = 0; c < LegColumnCount && c < legs->GetColumnCount(); ++c)
                layout.emplace_back(LegColumnId(c), legs->GetColumnWidth(c));
            return true;
        }
    return false;
}

// Resets the spread columns by id, then one legs grid, and lets CopyLegColumnWidths carry the
// result to the rest.
void COcSpreadView::OnResetColumnWidths()
{
    for (int c = 0; c < m_grid.GetColumnCount() && c < SpreadColumnCount; ++c)
        m_grid.SetColumnWidth(c, ResetSpreadWidth(SpreadColumnId(c), m_pnlGraphShown));
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (CGridCtrl* legs = LegGridOf(row)) {
            for (int c = 0; c < LegColumnCount && c < legs->GetColumnCount(); ++c)
                legs->SetColumnWidth(c, DefaultLegWidth(c));
            // Stretched before the copy, so that the other legs grids receive the final width of
            // the last column too.
            if (legs->GetSafeHwnd() != nullptr)
                legs->ExpandLastColumn();
            CopyLegColumnWidths(legs);
            break;
        }
    PositionLegGrids();
    m_grid.Invalidate();
}

void COcSpreadView::OnPnlGraphColumn()
{
    SetPnlGraphShown(!m_pnlGraphShown);
}

void COcSpreadView::OnUpdatePnlGraphColumn(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pnlGraphShown ? 1 : 0);
}

// ------------------------------------------------------ lists and files

std::vector<CSavedSpread> COcSpreadView::CollectSpreads(bool fileForm) const
{
    // Reads the records from the grid cells, top to bottom. A spread without a legs grid is left
    // out, and the side code is filled for the file form alone.
    std::vector<CSavedSpread> spreads;
    const auto text = [&](int row, int kind) { return m_grid.GetItemText(row, SpreadColumnIndex(kind)); };
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        CGridCtrl* legs = LegGridOf(row);
        if (legs == nullptr)
            continue;
        CSavedSpread spread;
        // The strategy is kept as item data of the name cell, so editing the name does not change
        // it.
        spread.Strategy = static_cast<int>(m_grid.GetItemData(row, SpreadColumnIndex(NameColumn)));
        spread.Name = text(row, NameColumn);
        if (fileForm)
            spread.SideCode = QelGuiOrderSideStringToCode(text(row, SideColumn));
        spread.Underlying = text(row, UnderColumn);
        spread.Account = text(row, AcctColumn);
        spread.Destination = text(row, DestColumn);
        spread.Tif = text(row, TifColumn);
        spread.Price = text(row, PriceColumn);
        spread.PriceType = text(row, PriceTypeColumn);
        spread.StopLimitPrice = text(row, StopLimitColumn);
        spread.Qty = std::wcstol(text(row, QtyColumn).GetString(), nullptr, 10);
        spread.Display = text(row, DisplayColumn);
        // Row 0 of a legs grid is its header, so the legs start at row 1.
        for (int r = 1; r < legs->GetRowCount(); ++r) {
            const CSwRow* swRow = LegRowOf(*legs, r);
            CSavedLeg leg;
            leg.Side = QelGuiOrderSideStringToCode(legs->GetItemText(r, LegSide));
            const CString openClose = legs->GetItemText(r, LegOpenClose);
            // Stores the first character of the cell's text, or 0 when the cell is empty;
            // ApplyLoadedSpreads turns the code back into text.
            leg.OpenClose = openClose.IsEmpty() ? 0 : openClose[0];
            leg.Ratio = std::wcstol(legs->GetItemText(r, LegRatio).GetString(), nullptr, 10);
            leg.Symbol = swRow != nullptr ? swRow->QuoteKey : CString();
            // 0 is an option leg, 1 an equity leg that counts and 2 an excluded equity leg;
            // ApplyLoadedSpreads restores the exclusion from the 2.
            leg.EquityState = !IsEquityLeg(swRow) ? 0 : IsLegIncluded(*legs, r) ? 1 : 2;
            spread.Legs.push_back(leg);
        }
        spreads.push_back(spread);
    }
    return spreads;
}

void COcSpreadView::ShowWarning(const CString& text)
{
    ShowAppMessageBox(this, text, SpreadText(3010, _T("Options Chain")), MB_ICONWARNING | MB_OK);
}

bool COcSpreadView::SaveSpreadListFile(const CString& path)
{
    // Kept even when the write fails, so the next file dialog starts from this path.
    m_lastFile = path;
    if (!WriteSpreadListFile(path, CollectSpreads(true))) {
        CString text;
        text.Format(_T("Unable to open %s for writing."), path.GetString());
        ShowWarning(text);
        return false;
    }
    return true;
}

bool COcSpreadView::LoadSpreadListFile(const CString& path)
{
    m_lastFile = path;
    // The file is read whole first: one that cannot be read keeps the list.
    const CSpreadListLoad load = ReadSpreadListFile(path);
    if (!load.Opened) {
        CString text;
        text.Format(_T("Unable to open %s for reading."), path.GetString());
        ShowWarning(text);
        return false;
    }
    // Spreads from a file end up selected; those from the window's setting, loaded through
    // LoadSpreadListSetting, do not.
    ApplyLoadedSpreads(load, true);
    return true;
}

void COcSpreadView::LoadSpreadListSetting(const CString& value)
{
    ApplyLoadedSpreads(ParseSpreadListSetting(value), false);
}

CString COcSpreadView::BuildSpreadListValue() const
{
    return BuildSpreadListSetting(CollectSpreads(false));
}

void COcSpreadView::SaveSpreadListSetting(const CString& section)
{
    // The state file's path comes from m_global, so without it nothing is written.
    if (m_global == nullptr)
        return;
    WriteProfileValue(section, _T("SpreadList"), BuildSpreadListValue(), m_global->LastStateIni);
}

// Replaces the whole list with the loaded spreads. The rows and legs are built first, then the
// combos and the expansion, then the symbol map and the filter, and the selection comes last.
// Warnings about the load are shown once the new list is in place.
void COcSpreadView::ApplyLoadedSpreads(const CSpreadListLoad& load, bool selectAll)
{
    // Editing is ended and the focus cell cleared before the rows go, so neither refers to a
    // removed row.
    m_grid.EndEditing();
    m_grid.SetFocusCell(-1, -1);
    m_grid.SetRowCount(1);
    // Rebuilt while the grid is empty, so no symbol still points to a row of the old list.
    RebuildLegSymbolMap();

    std::unique_ptr<CProgressWnd> progress;
    // A progress window is made only when the pane is visible, so progress can be null in the code
    // below.
    if (GetSafeHwnd() != nullptr && IsWindowVisible()) {
        progress = std::make_unique<CProgressWnd>(this, _T("Load Spread List"));
        progress->SetRange(0, 100, 1);
        progress->SetPos(0);
        progress->SetText(_T("Loading Spreads..."));
        progress->Show();
    }
    m_grid.SetRedraw(FALSE);
    for (const CSavedSpread& spread : load.Spreads) {
        const int row = AddSpreadRow(spread.Strategy);
        // When a row cannot be added the load stops, and the spreads added so far stay.
        if (row < 0)
            break;
        AddLegsRow(row, 0, false, spread.Strategy);
        const auto set = [&](int kind, const CString& text) { m_grid.SetItemText(row, SpreadColumnIndex(kind), text); };
        set(NameColumn, spread.Name);
        // The side is the strategy's, whatever the record says.
        set(SideColumn, GetStrategySide(spread.Strategy));
        set(UnderColumn, spread.Underlying);
        set(QtyColumn, FormatInteger(spread.Qty));
        set(AcctColumn, spread.Account);
        set(DestColumn, spread.Destination);
        set(TifColumn, spread.Tif);
        set(PriceColumn, spread.Price);
        set(PriceTypeColumn, spread.PriceType);
        set(StopLimitColumn, spread.StopLimitPrice);
        set(DisplayColumn, spread.Display);
        // Must follow the price, type and stop cells: it clears and locks those that do not fit
        // the loaded price. Called earlier, it would judge empty cells.
        OnPriceChanged(row);
        // One step per spread up to 100; a longer list leaves the bar full while loading goes on.
        if (progress != nullptr && progress->GetPos() < 100)
            progress->StepIt();
        CGridCellNode* node = SpreadNode(row);
        if (node == nullptr || node->LegGrid == nullptr)
            continue;
        for (const CSavedLeg& leg : spread.Legs) {
            const bool equity = leg.IsEquity();
            const bool excluded = leg.EquityState == 2;
            const int legRow = AddLegRow(node->LegGrid, node, equity, excluded, row);
            // The side code is split in two here: one argument tells a buy from the rest, another
            // singles out 'E' and 'T'.
            FillLeg(IsBuyCode(leg.Side), node, nullptr, leg.Ratio, legRow, row, equity,
                    leg.Side == _T('E') || leg.Side == _T('T'), leg.Symbol, GetOpenCloseText(leg.OpenClose), excluded,
                    true);
        }
    }
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (CGridCellNode* node = SpreadNode(row); node != nullptr && node->LegGrid != nullptr) {
            // Done in a second pass, when the legs of all spreads are in their grids.
            FillSeriesCombos(row, -1);
            // ToggleLegs turns the flag round, so starting from false leaves the spread expanded.
            node->Expanded = false;
            ToggleLegs(row);
        }
    // The map emptied above is filled again now that the spread rows and their legs are in place.
    RebuildLegSymbolMap();
    // The filter runs before the selection because OnSelectAll skips rows of height 0; the other
    // way round, hidden spreads would be selected too.
    ApplyChainSymbolFilter();
    if (selectAll)
        OnSelectAll();
    m_grid.SetRedraw(TRUE, TRUE);
    m_grid.Invalidate();
    // Closed before the warnings, so that it does not stay on screen beside a message box.
    if (progress != nullptr) {
        progress->Hide();
        progress->DestroyWindow();
    }
    // The notices are independent, so one load can show up to three in turn.
    if (load.TooMany)
        ShowWarning(SpreadListTooManyText);
    if (load.Trimmed)
        ShowWarning(SpreadListTrimmedText);
    if (load.SkippedRecords > 0 || load.LongLines > 0)
        ShowWarning(SpreadListSkippedText);
}

void COcSpreadView::OnLoadSpreadList()
{
    // OFN_NOCHANGEDIR keeps the process's current directory, which browsing for the file would
    // otherwise change.
    CFileDialog dialog(TRUE, _T("txt"), m_lastFile,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, FileTypes, this);
    const INT_PTR answer = m_global != nullptr ? m_global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer == IDOK)
        LoadSpreadListFile(dialog.GetPathName());
}

void COcSpreadView::OnSaveSpreadList()
{
    CFileDialog dialog(FALSE, _T("txt"), m_lastFile, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       FileTypes, this);
    const INT_PTR answer = m_global != nullptr ? m_global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer == IDOK)
        SaveSpreadListFile(dialog.GetPathName());
}

void COcSpreadView::OnUpdateLoadSave(CCmdUI* pCmdUI)
{
    // Load and save are enabled only while the station flags contain this bit.
    pCmdUI->Enable((COptionsChainFrame::StationFlags() & ComplexOptionsFlag) != 0);
}

// ------------------------------------------------- open/close and prices

void COcSpreadView::OnAccountChanged(const CString& account)
{
    // Matches on the account text in the cell, so spreads of other accounts keep their open/close
    // texts.
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (m_grid.GetItemText(row, SpreadColumnIndex(AcctColumn)) == account)
            RefreshOpenClose(row);
}

void COcSpreadView::RefreshOpenClose(int spreadRow)
{
    CGridCtrl* legs = LegGridOf(spreadRow);
    if (legs == nullptr)
        return;
    // Passing false for keepMarks has the texts worked out again even where KeepOC is on and a
    // value came with the list.
    for (int r = 1; r < legs->GetRowCount(); ++r)
        RefreshLegOpenClose(spreadRow, *legs, r, false);
    legs->Invalidate();
}

// Brings one option leg's open/close cell in line with the spread's account. With the 0x200 flag
// on the account the cell is editable and gets a new text, unless a loaded value is to stay.
// Without the flag, or when the account is not found, the cell is emptied and locked. Equity legs
// are left alone.
void COcSpreadView::RefreshLegOpenClose(int spreadRow, CGridCtrl& legGrid, int legRow, bool keepMarks)
{
    const CSwRow* leg = LegRowOf(legGrid, legRow);
    if (leg == nullptr || IsEquityLeg(leg))
        return;
    const CString account = m_grid.GetItemText(spreadRow, SpreadColumnIndex(AcctColumn));
    const CAcctItem* item = m_global != nullptr ? m_global->Cache.FindAccount(account) : nullptr;
    if (item != nullptr && (item->Flags2 & 0x200) != 0) {
        const bool keepSaved = m_frame != nullptr && m_frame->ChainView() != nullptr &&
                               m_frame->ChainView()->Settings.KeepOC;
        // A value loaded with the list stays while KeepOC asks for it.
        if (keepSaved && keepMarks && legGrid.GetItemData(legRow, LegOpenClose) != 0)
            return;
        SetCellReadOnly(legGrid, legRow, LegOpenClose, false);
        legGrid.SetItemText(legRow, LegOpenClose, GetLegOpenCloseText(spreadRow, legGrid, legRow));
    } else {
        SetCellReadOnly(legGrid, legRow, LegOpenClose, true);
        legGrid.SetItemText(legRow, LegOpenClose, CString());
    }
}

// Decides from the price text whether a price type may be chosen, then passes on to the stop
// price.
void COcSpreadView::OnPriceChanged(int spreadRow)
{
    const CString price = m_grid.GetItemText(spreadRow, SpreadColumnIndex(PriceColumn));
    CString set = _T("()0123456789.");
    if (m_global != nullptr && !m_global->DecimalSeparator.IsEmpty())
        set += m_global->DecimalSeparator;
    // One character of the set is enough: "1.25" counts, and so does "(Bid)" through its
    // parenthesis, while "MKT" has none and so loses its price type.
    const bool typed = price.FindOneOf(set) >= 0;
    const int typeColumn = SpreadColumnIndex(PriceTypeColumn);
    // In virtual mode the cells are left untouched; the same test guards the stop price cell.
    if (!m_grid.GetVirtualMode()) {
        if (!typed)
            m_grid.SetItemText(spreadRow, typeColumn, CString());
        SetCellReadOnly(m_grid, spreadRow, typeColumn, !typed);
    }
    // Runs in every case, because a price type cleared above must also clear and lock the stop
    // price.
    OnPriceTypeChanged(spreadRow);
}

void COcSpreadView::OnPriceTypeChanged(int spreadRow)
{
    const int stopColumn = SpreadColumnIndex(StopLimitColumn);
    // Only this price type uses a stop limit price; with any other, the cell is emptied and made
    // read-only.
    const bool stopLimit =
        m_grid.GetItemText(spreadRow, SpreadColumnIndex(PriceTypeColumn)) == SpreadText(2712, _T("STP LMT"));
    if (!m_grid.GetVirtualMode()) {
        if (!stopLimit)
            m_grid.SetItemText(spreadRow, stopColumn, CString());
        SetCellReadOnly(m_grid, spreadRow, stopColumn, !stopLimit);
    }
    FitSpreadRow(spreadRow);
    m_grid.RedrawRow(spreadRow);
}

// Builds the destination and price choices once and gives them to the combo cells of all spreads,
// so existing rows follow a change of the cached destinations or the price list.
void COcSpreadView::RefillRowChoices()
{
    if (m_global == nullptr)
        return;
    CStringArray dests, prices;
    const CBaseCache& cache = m_global->Cache;
    for (POSITION pos = cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* dest = cache.m_listPropDest.GetNext(pos);
        // Keeps viewable destinations for instrument type 'O' and leaves out type 'A' and the "*"
        // entry.
        if (dest != nullptr && dest->InstrumentType() == _T('O') && dest->Type != 'A' && dest->View && dest->Dest != "*")
            dests.Add(CString(dest->Dest));
    }
    for (const auto& [id, english] : {std::pair<UINT, const TCHAR*>{2703, _T("(Bid)")}, {2704, _T("(Ask)")},
                                      {6801, _T("(MidBA)")}, {2879, _T("MKT")}, {3063, _T("MKT CLO")}}) {
        const CString text = SpreadText(id, english);
        // A price word is offered only when the settings' price list holds it; the order is the
        // one written here, not the list's.
        if (m_global->Settings.PriceList.Find(text) != nullptr)
            prices.Add(text);
    }
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        // The cast gives null for a cell that is not a combo, and that cell is then skipped.
        if (auto* dest = dynamic_cast<CGridCellCombo*>(m_grid.GetCell(row, SpreadColumnIndex(DestColumn))))
            dest->SetOptions(dests);
        if (auto* price = dynamic_cast<CGridCellCombo*>(m_grid.GetCell(row, SpreadColumnIndex(PriceColumn))))
            price->SetOptions(prices);
    }
}

// ------------------------------------------------------- grid notices

int COcSpreadView::SpreadRowOfLegGrid(const CGridCtrl* legGrid) const
{
    // The pointer is compared and never followed, so HasLegSelection can ask about one remembered
    // from an earlier right click; -1 means that no spread has this grid now.
    if (legGrid == nullptr)
        return -1;
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (LegGridOf(row) == legGrid)
            return row;
    return -1;
}

CGridCtrl* COcSpreadView::LegGridOfWindow(HWND window, int* spreadRow) const
{
    // A null window ends the loop at its first test. The row is written on a match alone, so
    // callers set their own default.
    for (int row = 1; window != nullptr && row < m_grid.GetRowCount(); row += 2)
        if (CGridCtrl* legs = LegGridOf(row); legs != nullptr && legs->GetSafeHwnd() == window) {
            if (spreadRow != nullptr)
                *spreadRow = row;
            return legs;
        }
    return nullptr;
}

void COcSpreadView::SelectSpreadRow(int spreadRow)
{
    // The start cell becomes the anchor from which a later Shift click extends the selection.
    m_grid.SetSelectionStartCell(CCellID(spreadRow, 0));
    m_grid.SetFocusCell(spreadRow, 0);
    m_grid.SetSelectedRange(spreadRow, 0, spreadRow, SpreadColumnCount - 1, TRUE);
}

void COcSpreadView::HandleGridClick(int row, int col, HWND from)
{
    if (from != nullptr && from != m_grid.GetSafeHwnd())
        return; // a click inside a legs grid edits its own cells
    // A click on a legs row stands for the spread above it: row 4 selects the spread in row 3.
    if (row >= 2 && row % 2 == 0 && row < m_grid.GetRowCount()) {
        const int spreadRow = row - 1;
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (ctrl) {
            // The first cell decides for the whole row, so Ctrl turns all its cells on or off
            // together.
            const bool selected = m_grid.IsCellSelected(spreadRow, 0) != FALSE;
            for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
                const UINT state = m_grid.GetItemState(spreadRow, c);
                m_grid.SetItemState(spreadRow, c, selected ? state & ~CellSelected : state | CellSelected);
            }
            m_grid.Invalidate();
        } else if (shift) {
            // Selects from the anchor to the clicked spread and clears the rest. With the anchor
            // in row 3 and a click for row 7, spreads 3, 5 and 7 are chosen; rows of height 0 stay
            // out. An invalid anchor is replaced by the clicked spread.
            CCellID anchor = m_grid.GetSelectionStartCell();
            if (!m_grid.IsValid(anchor))
                anchor = CCellID(spreadRow, 0);
            const int low = std::min(anchor.row, spreadRow), high = std::max(anchor.row, spreadRow);
            for (int i = 1; i < m_grid.GetRowCount(); ++i) {
                const bool in = i >= low && i <= high && m_grid.GetRowHeight(i) > 0 && LegGridOf(i) != nullptr;
                for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
                    const UINT state = m_grid.GetItemState(i, c);
                    m_grid.SetItemState(i, c, in ? state | CellSelected : state & ~CellSelected);
                }
            }
            m_grid.Invalidate();
        } else {
            SelectSpreadRow(spreadRow);
        }
    }
    // The header and rows past the end have no column action.
    if (row < 1 || row >= m_grid.GetRowCount())
        return;
    const int kind = SpreadColumnId(col);
    if (kind == NodeColumn) {
        ToggleLegs(row);
    } else if (kind == SideColumn && row % 2 == 1) {
        // The order counts: the open/close texts and the implied prices are worked out from the
        // legs after the flip.
        FlipSpread(row);
        RefreshOpenClose(row);
        UpdateImpliedPrices(LegGridOf(row), row);
    }
}

// Records what was clicked in m_rightClick, from which the menu's commands learn their target, and
// moves the selection to the spread concerned. A click in a legs grid arrives with that grid's own
// row and column.
void COcSpreadView::HandleGridRightClick(int row, int col, HWND from, CPoint screen, bool showMenu)
{
    int spreadRow = -1;
    CGridCtrl* legs = LegGridOfWindow(from, &spreadRow);
    if (legs == nullptr) {
        if (row >= 2 && row % 2 == 0 && row < m_grid.GetRowCount())
            SelectSpreadRow(row - 1);
        // A click outside the rows falls back to the spread that has the focus.
        spreadRow = row >= 1 && row < m_grid.GetRowCount() ? SpreadRowOf(row) : GetFocusSpreadRow();
    } else {
        SelectSpreadRow(spreadRow);
    }
    // Cleared first, so a click outside the legs grids does not leave an earlier leg as the
    // target.
    m_rightClick = CRightClick();
    if (spreadRow >= 1) {
        m_rightClick.Strategy = static_cast<int>(m_grid.GetItemData(spreadRow, SpreadColumnIndex(NameColumn)));
        m_rightClick.CustomSpread = IsCustomStrategy(m_rightClick.Strategy);
    }
    if (legs != nullptr) {
        m_rightClick.LegGrid = legs;
        m_rightClick.LegRow = row;
        m_rightClick.LegColumn = col;
        m_rightClick.EquityLeg = IsEquityLeg(LegRowOf(*legs, row));
    }
    // Shown last, because the enabling of the menu's commands depends on the record filled above.
    if (showMenu && m_frame != nullptr)
        m_frame->ShowViewMenu(this, IDR_OC_SPREAD_MENU, screen);
}

// Updates what depends on the edited cell. An edit in the spread grid touches the price, type or
// open/close cells; one in a legs grid may change the leg itself and then refreshes the implied
// prices.
void COcSpreadView::HandleEndLabelEdit(int row, int col, HWND from)
{
    int spreadRow = -1;
    CGridCtrl* legs = LegGridOfWindow(from, &spreadRow);
    if (legs == nullptr) {
        if (row < 1 || row >= m_grid.GetRowCount())
            return;
        switch (SpreadColumnId(col)) {
        case PriceColumn: OnPriceChanged(row); break;
        case PriceTypeColumn: OnPriceTypeChanged(row); break;
        case AcctColumn: RefreshOpenClose(row); break;
        default: break;
        }
        return;
    }
    // Legs grid columns are compared by position, whereas the spread grid's are first translated
    // to ids.
    switch (col) {
    case LegSide:
        ColorLegSide(*legs, row);
        RefreshLegOpenClose(spreadRow, *legs, row, false);
        break;
    case LegExpiration:
        // The series choices are refilled for the new expiration before the leg is resolved from
        // its cells.
        FillSeriesCombos(spreadRow, row);
        ResolveEditedLeg(legs, row, spreadRow);
        break;
    case LegStrike:
    case LegCallPut: ResolveEditedLeg(legs, row, spreadRow); break;
    default: break;
    }
    UpdateImpliedPrices(legs, spreadRow);
    legs->Invalidate();
}

void COcSpreadView::HandleEndTrack(int row)
{
    // The row is a legs row, so the first valid one is 2 and its spread is one row above.
    if (row <= 1 || row >= m_grid.GetRowCount())
        return;
    if (CGridCtrl* legs = LegGridOf(row - 1)) {
        legs->ExpandLastColumn();
        CopyLegColumnWidths(legs);
    }
}

void COcSpreadView::OnGridClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    // The sender is told by idFrom: the spread grid sends its control id, while a legs grid sends
    // its window handle in the same field.
    const bool fromLegs = notify->hdr.idFrom != static_cast<UINT_PTR>(IDC_OC_SPREAD_GRID);
    HandleGridClick(notify->row, notify->column,
                    fromLegs ? reinterpret_cast<HWND>(notify->hdr.idFrom) : m_grid.GetSafeHwnd());
}

void COcSpreadView::OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    const bool fromLegs = notify->hdr.idFrom != static_cast<UINT_PTR>(IDC_OC_SPREAD_GRID);
    CPoint screen;
    // The menu needs screen coordinates, so the cursor's position is read and not the cell's.
    GetCursorPos(&screen);
    HandleGridRightClick(notify->row, notify->column,
                         fromLegs ? reinterpret_cast<HWND>(notify->hdr.idFrom) : m_grid.GetSafeHwnd(), screen);
}

void COcSpreadView::OnGridEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    const bool fromLegs = notify->hdr.idFrom != static_cast<UINT_PTR>(IDC_OC_SPREAD_GRID);
    HandleEndLabelEdit(notify->row, notify->column,
                       fromLegs ? reinterpret_cast<HWND>(notify->hdr.idFrom) : m_grid.GetSafeHwnd());
}

void COcSpreadView::OnGridEndTrack(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    // A legs grid's notification carries its own row; the legs grid lies
    // over the spread grid's legs row, the row under the mouse.
    int spreadRow = 0;
    if (notify->hdr.idFrom != static_cast<UINT_PTR>(IDC_OC_SPREAD_GRID)
        && LegGridOfWindow(reinterpret_cast<HWND>(notify->hdr.idFrom), &spreadRow) != nullptr) {
        // Adds 1 because HandleEndTrack expects the legs row: for spread row 3 it gets 4 and goes
        // back to 3.
        HandleEndTrack(spreadRow + 1);
        return;
    }
    HandleEndTrack(notify->row);
}

// Puts a dropped symbol into the selected leg of the spread under the pointer. False means that
// the text held no symbol; a drop that finds no leg to change still returns true.
bool COcSpreadView::DropLegText(const CString& text, CPoint point)
{
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text) || info.m_SymList.IsEmpty())
        return false;
    const CString symbol = info.m_SymList.GetHead();
    // The underlying travels in the account list; without one the symbol serves as its own
    // underlying.
    const CString underlying = !info.m_AcctList.IsEmpty() ? info.m_AcctList.GetHead() : symbol;
    const CCellID cell = m_grid.GetCellFromPt(point, FALSE);
    if (cell.row <= 1 || cell.row >= m_grid.GetRowCount())
        return true;
    const int spreadRow = cell.row - 1;
    CGridCtrl* legs = LegGridOf(spreadRow);
    if (legs == nullptr)
        return true;
    for (int r = 1; r < legs->GetRowCount(); ++r) {
        // The target is the first selected leg, not the one under the pointer; with none selected
        // nothing changes.
        if (!legs->IsCellSelected(r, 0))
            continue;
        const CSwRow* leg = LegRowOf(*legs, r);
        // An equity leg, or a spread on another underlying, keeps its symbol, but the leg's
        // selection is cleared below all the same.
        if (leg != nullptr && !IsEquityLeg(leg) &&
            m_grid.GetItemText(spreadRow, SpreadColumnIndex(UnderColumn)) == underlying) {
            // The part from the first dot on is cut off: "ABC.X" becomes "ABC".
            const int dot = symbol.Find(_T('.'));
            SetLegSymbol(legs, r, dot >= 0 ? symbol.Left(dot) : symbol, underlying);
            UpdateImpliedPrices(legs, spreadRow);
        }
        for (int c = 0; c < legs->GetColumnCount(); ++c)
            legs->SetItemState(r, c, legs->GetItemState(r, c) & ~CellSelected);
        legs->Invalidate();
        SelectSpreadRow(spreadRow);
        m_grid.Invalidate();
        break;
    }
    return true;
}

DWORD COcSpreadView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    // Offers a copy for any data; OnDrop sorts out what holds no text and hands it to the base
    // class.
    return DROPEFFECT_COPY;
}

BOOL COcSpreadView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    DropLegText(text, point);
    return TRUE;
}

// ------------------------------------------------------- view commands

void COcSpreadView::OnFilterByChainSymbol()
{
    m_grid.SetRedraw(FALSE);
    if (auto* check = static_cast<CButton*>(GetDlgItem(IDC_OC_FILTER_BY_CHAIN)))
        FilterByChainSymbol = check->GetCheck() == BST_CHECKED;
    ApplyChainSymbolFilter();
    m_grid.SetRedraw(TRUE, TRUE);
    m_grid.Invalidate();
}

// Hides spreads by setting both their rows to height 0. The rows stay in the grid, so row numbers,
// and with them the symbol map, remain valid.
void COcSpreadView::ApplyChainSymbolFilter()
{
    CString chainSymbol;
    // Without a chain quote the symbol stays empty, and the test below then shows all spreads.
    if (m_frame != nullptr && m_frame->ChainView() != nullptr && m_frame->ChainView()->UnderlyingRow().Quote != nullptr)
        chainSymbol = CString(m_frame->ChainView()->UnderlyingRow().Quote->Sym);
    // Both rows of a spread are resized, so the legs row must exist as well.
    for (int row = 1; row + 1 < m_grid.GetRowCount(); row += 2) {
        CGridCellNode* node = SpreadNode(row);
        if (node == nullptr || node->LegGrid == nullptr)
            continue;
        const bool shown = !FilterByChainSymbol || chainSymbol.IsEmpty() ||
                           m_grid.GetItemText(row, SpreadColumnIndex(UnderColumn)) == chainSymbol;
        if (shown) {
            m_grid.SetRowHeight(row, m_defaultRowHeight);
            // A collapsed spread comes back collapsed: its own row is shown and its legs row stays
            // at 0.
            m_grid.SetRowHeight(row + 1, node->Expanded ? LegsRowHeight(*node->LegGrid) : 0);
            // Shown without being activated, so the filter does not take the activation from
            // another window.
            node->LegGrid->ShowWindow(SW_SHOWNA);
        } else {
            m_grid.SetRowHeight(row, 0);
            m_grid.SetRowHeight(row + 1, 0);
            node->LegGrid->ShowWindow(SW_HIDE);
        }
    }
    m_grid.ResetScrollBars();
    PositionLegGrids();
}

bool COcSpreadView::HasLegSelection() const
{
    // The remembered grid must still belong to a spread, which is checked before the leg is used;
    // row 0 is the header and does not count.
    return m_rightClick.LegGrid != nullptr && SpreadRowOfLegGrid(m_rightClick.LegGrid) > 0 && m_rightClick.LegRow > 0 &&
           m_rightClick.LegColumn >= 0;
}

bool COcSpreadView::CanToggleEquityLeg() const
{
    return HasLegSelection() && m_rightClick.EquityLeg && !IsCoveredCallStrategy(m_rightClick.Strategy);
}

void COcSpreadView::OnUpdateToggleEquityLeg(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanToggleEquityLeg());
}

void COcSpreadView::OnToggleEquityLeg()
{
    // The right click put the focus on the leg's spread, so the focused row is the one that owns
    // the leg.
    if (CanToggleEquityLeg())
        ToggleEquityLeg(m_rightClick.LegGrid, m_rightClick.LegRow, GetFocusSpreadRow());
}

void COcSpreadView::ToggleEquityLeg(CGridCtrl* legGrid, int legRow, int spreadRow)
{
    if (legGrid == nullptr || legRow < 1 || legRow >= legGrid->GetRowCount())
        return;
    legGrid->EndEditing();
    // Read before the cells are painted: the old state decides both the new colour and whether
    // side and ratio become read-only.
    const bool included = IsLegIncluded(*legGrid, legRow);
    for (int c = 0; c < LegColumnCount; ++c)
        legGrid->SetItemFgColour(legRow, c, included ? ExcludedText : IncludedText);
    SetCellReadOnly(*legGrid, legRow, LegSide, included);
    SetCellReadOnly(*legGrid, legRow, LegRatio, included);
    // The loop above painted the side cell as well, so its own colour is set again afterwards.
    ColorLegSide(*legGrid, legRow);
    legGrid->AutoSizeRow(legRow);
    // Sets the row back to the header's height, whatever the automatic sizing gave.
    legGrid->SetRowHeight(legRow, legGrid->GetRowHeight(0));
    if (spreadRow > 0) {
        UpdateSpreadComplete(spreadRow);
        UpdateImpliedPrices(legGrid, spreadRow);
    }
    legGrid->Invalidate();
}

void COcSpreadView::OnExpandAll()
{
    SetAllExpanded(true);
}

void COcSpreadView::OnCollapseAll()
{
    SetAllExpanded(false);
}

void COcSpreadView::SetAllExpanded(bool expanded)
{
    m_grid.SetRedraw(FALSE);
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (CGridCellNode* node = SpreadNode(row); node != nullptr && node->LegGrid != nullptr) {
            // Set to the opposite of the wanted state, since ToggleLegs turns it round and adjusts
            // the rows.
            node->Expanded = !expanded;
            ToggleLegs(row);
        }
    m_grid.SetRedraw(TRUE, TRUE);
    m_grid.Invalidate();
}

void COcSpreadView::OnSelectAll()
{
    for (int row = 1; row < m_grid.GetRowCount(); row += 2) {
        // Spreads hidden by the filter have height 0 and are not selected.
        if (m_grid.GetRowHeight(row) <= 0 || LegGridOf(row) == nullptr)
            continue;
        for (int c = 0; c < m_grid.GetColumnCount(); ++c)
            m_grid.SetItemState(row, c, m_grid.GetItemState(row, c) | CellSelected);
    }
    m_grid.Invalidate();
}

bool COcSpreadView::CanDeleteLeg() const
{
    // Three rows are the header and two legs, so at least one leg remains after the deletion.
    return HasLegSelection() && m_rightClick.CustomSpread && m_rightClick.LegGrid->GetRowCount() >= 3;
}

void COcSpreadView::OnUpdateDeleteLeg(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanDeleteLeg());
}

void COcSpreadView::OnDeleteLeg()
{
    if (CanDeleteLeg()) {
        CGridCtrl* legs = m_rightClick.LegGrid;
        legs->EndEditing();
        // The leg's CSwRow is freed here and its item data set to 0 before the row goes, so that
        // nothing reached through DeleteRow finds the old pointer.
        delete LegRowOf(*legs, m_rightClick.LegRow);
        legs->SetItemData(m_rightClick.LegRow, LegSide, 0);
        legs->DeleteRow(m_rightClick.LegRow);
        legs->Invalidate();
        // Ends the leg selection, so the command stays disabled until another leg is
        // right-clicked.
        m_rightClick.LegRow = -1;
        const int spreadRow = GetFocusSpreadRow();
        m_grid.EndEditing();
        if (CGridCellNode* node = SpreadNode(spreadRow)) {
            // Turning the flag round before ToggleLegs gives back the same expanded state, while
            // the rows are laid out anew for one leg fewer.
            node->Expanded = !node->Expanded;
            ToggleLegs(spreadRow);
            UpdateSpreadComplete(spreadRow);
            UpdateImpliedPrices(node->LegGrid, spreadRow);
        }
    }
    // The deleted leg's symbol must not lead quotes to this spread any longer, unless another of
    // its legs holds it.
    RebuildLegSymbolMap();
}

LRESULT COcSpreadView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Runs the update handlers for the pane's own controls; FALSE leaves controls without a
    // handler enabled.
    UpdateDialogControls(this, FALSE);
    return 0;
}
