/*
 * Runs two settings pages that each edit a list of records in a grid. COesDestPg shows one row per
 * destination record, keeps a pointer to the record in the row, and lets the user edit, hide and
 * reorder rows; COesListingExchPg keeps no such pointers and builds its records anew from the
 * rows. Both start from SetUpSettingsGrid, which empties and styles the grid, and then add their
 * columns and rows. Edits live in the grid until OnKillActive writes them into Records, though
 * moving a destination row reads that row earlier. In COesDestPg the order of the rows becomes the
 * order of the records.
 */
#include "FrontEnd/Manager/core/app/settings/DestPages.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <utility>

QEL_USE_RESOURCES(DestPages);

// The peg type's code from its word (GuiCodes.cpp; its header also names a
// price type word that the protocol's headers name too).
TCHAR PegTypeToChar(const CString& text);

using namespace qel::settings;

namespace {

constexpr COLORREF kDark = RGB(24, 24, 24), kLight = RGB(230, 230, 230), kGrey = RGB(128, 128, 128);
enum : UINT {
    IdsView = 2614, IdsDest = 2728, IdsInst = 4593, IdsAccount = 3552, IdsTif = 2739, IdsMinQty = 4584,
    IdsDisplayQty = 4585, IdsSweep = 4586, IdsPegType = 4587, IdsPegDiff = 4588, IdsPegLmt = 4589,
    IdsPriceDisc = 4590, IdsAllDisc = 4591, IdsKeepOnBook = 4592, IdsAny = 3572, IdsAllOrNone = 2913,
    IdsOrderQty = 4449, IdsPrimary = 6538, IdsMarket = 6539, IdsMidMarket = 6540, IdsBest = 6541, IdsNone = 2701,
    IdsLast = 2702, IdsBid = 2703, IdsAsk = 2704, IdsListExch = 4595, IdsCoverDest = 4596, IdsDeleteAll = 3508,
    IdsListExchCaption = 4597, IdsDuplicate = 4598,
};
enum : UINT { IdDestGrid = 2249, IdHide = 1023, IdMoveUp = 1291, IdMoveDown = 1292 };
enum : UINT { IdListGrid = 2250, IdAdd = 1090, IdDelete = 1092, IdDeleteAll = 1105 };

// Ranks no row above another. SetUpSettingsGrid makes it the grid's compare function, so a sort by
// column has no order of its own to impose; in COesDestPg the row order is data that gets saved.
int AllEqual(LPARAM, LPARAM, LPARAM) { return 0; }

void SetCombo(CGridCtrl& grid, int row, int col, const CStringArray& options, DWORD style)
{
    grid.SetCellType(row, col, RUNTIME_CLASS(CGridCellCombo));
    // Fetched after SetCellType, because changing the type can replace the cell object. The cast
    // leaves the cell alone if it did not become a combo.
    if (auto* cell = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, col))) {
        cell->SetOptions(options);
        cell->SetStyle(style);
    }
}

void SetCombo(CGridCtrl& grid, int row, int col, std::initializer_list<CString> texts, DWORD style)
{
    CStringArray options;
    for (const CString& text : texts)
        options.Add(text);
    SetCombo(grid, row, col, options, style);
}

void SetReadOnly(CGridCtrl& grid, int row, int col, bool readOnly)
{
    // Changes the one flag and keeps the cell's other state bits.
    const UINT state = grid.GetItemState(row, col);
    grid.SetItemState(row, col, readOnly ? state | CellReadOnly : state & ~CellReadOnly);
}

// Gives 0 for a cell that is no check box, as in the "*" row of the destinations, whose cells are
// never turned into check boxes.
int CheckOf(const CGridCtrl& grid, int row, int col)
{
    const auto* cell = dynamic_cast<const CGridCellCheck*>(grid.GetCell(row, col));
    return cell != nullptr ? cell->GetCheck() : 0;
}

void SetCheck(CGridCtrl& grid, int row, int col, bool on)
{
    if (auto* cell = dynamic_cast<CGridCellCheck*>(grid.GetCell(row, col)))
        cell->SetCheck(on ? TRUE : FALSE);
}

// Enter and Escape go to the grid first, for its in-place editor.
void ForwardEditKeys(CGridCtrl& grid, const MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && grid.GetSafeHwnd() != nullptr)
        grid.SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
}

// Reads the leading number only: "300" gives 300, and an empty text or a word gives 0.
int TextInt(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }
double TextDouble(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

} // namespace

// Returns the row height from before the heading is enlarged: with a height of 20 the heading
// becomes 28 (28.8 cut off) and 20 is returned. COesDestPg keeps that number as the height of a
// visible row, since it hides rows by setting their height to 0. Columns must be added after this
// call, because DeleteAllItems empties the grid.
int SetUpSettingsGrid(CGridCtrl& grid, CFont* font)
{
    grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    grid.ResetSelectedRange();
    grid.SetFocusCell(-1, -1);
    for (BOOL fixedRow : {TRUE, FALSE})
        for (BOOL fixedCol : {TRUE, FALSE})
            if (fixedRow || fixedCol)
                if (CGridCellBase* cell = grid.GetDefaultCell(fixedRow, fixedCol)) {
                    cell->SetBackClr(kDark);
                    cell->SetTextClr(kLight);
                }
    grid.SetGridBkColor(kDark);
    if (CGridCellBase* normal = grid.GetDefaultCell(FALSE, FALSE)) {
        normal->SetBackClr(kDark);
        normal->SetTextClr(kLight);
    }
    if (font != nullptr) {
        LOGFONT lf{};
        font->GetLogFont(&lf);
        for (BOOL fixedRow : {FALSE, TRUE})
            if (CGridCellBase* cell = grid.GetDefaultCell(fixedRow, FALSE))
                cell->SetFont(&lf);
    }
    grid.SetSingleRowSelection(TRUE);
    grid.SetFixedColumnSelection(FALSE);
    // A hidden destination is a row of height 0. With resizing and unhiding off, the user cannot
    // drag such a row open past the page's own rules.
    grid.SetRowResize(FALSE);
    grid.EnableRowHide(FALSE);
    grid.EnableColumnHide(FALSE);
    grid.EnableHiddenRowUnhide(FALSE);
    grid.EnableHiddenColUnhide(FALSE);
    grid.SetCompareFunction(&AllEqual);
    grid.DeleteAllItems();
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    const int height = grid.GetRowHeight(0);
    grid.SetRowHeight(0, static_cast<int>(height * 1.44));
    return height;
}

// ------------------------------------------------------------ Destinations
IMPLEMENT_DYNAMIC(COesDestPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COesDestPg, CPropertyPage)
    ON_NOTIFY(NM_CLICK, IdDestGrid, &COesDestPg::OnGridClick)
    ON_CONTROL(BN_CLICKED, IdHide, &COesDestPg::OnHide)
    ON_CONTROL(BN_CLICKED, IdMoveUp, &COesDestPg::OnMoveUp)
    ON_CONTROL(BN_CLICKED, IdMoveDown, &COesDestPg::OnMoveDown)
    ON_UPDATE_COMMAND_UI(IdMoveUp, &COesDestPg::OnUpdateMoveUp)
    ON_UPDATE_COMMAND_UI(IdMoveDown, &COesDestPg::OnUpdateMoveDown)
END_MESSAGE_MAP()

COesDestPg::COesDestPg() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Destinations()) {}
COesDestPg::~COesDestPg() = default;

void COesDestPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdDestGrid, Grid);
    // The setting passes through a local in both directions. On loading, the box shows it and the
    // same value is written back as 0 or 1, so a stored 5 becomes 1; on saving, DDX_Check replaces
    // the local with the box's state before it is stored.
    int hide = Int(_T("OES-Dests"), _T("HideDests")) != 0 ? 1 : 0;
    DDX_Check(pDX, IdHide, hide);
    Value(_T("OES-Dests"), _T("HideDests")) = hide;
}

BOOL COesDestPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    // The base call above has already attached the grid and set the hide box through
    // DoDataExchange. InsertRecordRow needs both.
    m_defaultRowHeight = SetUpSettingsGrid(Grid, GetFont());
    SetMoveButtonIcons(*this, IdMoveUp, IdMoveDown);
    // The headings stand in the order of the column constants, as the loop uses the index as the
    // column number.
    const UINT headings[ColumnCount] = {IdsView, IdsDest, IdsInst, IdsAccount, IdsTif, IdsMinQty, IdsDisplayQty,
        IdsSweep, IdsPegType, IdsPegDiff, IdsPegLmt, IdsPriceDisc, IdsAllDisc, IdsKeepOnBook};
    for (int col = 0; col < ColumnCount; ++col) {
        const bool right = col == ColPegDiff || col == ColPegLmt || col == ColPriceDisc;
        Grid.InsertColumn(LoadResString(headings[col]), (right ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
        Grid.SetColumnWidth(col, 60);
    }
    for (int col : {ColView, ColSweep, ColAllDisc, ColKeepOnBook})
        Grid.SetColumnWidth(col, 20);
    Grid.SetSortColumn(ColDest);
    // Position -1 appends, so the rows start in the order of Records.
    for (auto& record : Records)
        InsertRecordRow(*record, -1);
    Grid.SortItems(ColDest, TRUE);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Null for the heading row, for a row out of range and for a row without data. The pointer is
// borrowed: Records owns the object, and it must outlive the row.
CPropDestItemEx* COesDestPg::RecordOf(int row) const
{
    if (row < 1 || row >= Grid.GetRowCount())
        return nullptr;
    return reinterpret_cast<CPropDestItemEx*>(Grid.GetItemData(row, ColDest));
}

bool COesDestPg::IsDefaultRow(int row) const
{
    const CPropDestItemEx* record = RecordOf(row);
    return record != nullptr && record->Dest == "*";
}

// An unselected destination is grey and its cells from the account on are locked. The loop starts
// at ColDest, so the View check box stays usable and the user can select the row again.
void COesDestPg::SetRowLook(int row, bool selected)
{
    for (int col = ColDest; col < ColumnCount; ++col) {
        Grid.SetItemFgColour(row, col, selected ? kLight : kGrey);
        if (col >= ColAccount)
            SetReadOnly(Grid, row, col, !selected);
    }
}

void COesDestPg::InsertRecordRow(CPropDestItemEx& record, int position)
{
    // A position below 1 or past the last row appends. With rows 0 to 4, position 4 inserts before
    // the last row and position 5 goes to the end.
    const int row = Grid.InsertRow(_T(""), position < 1 || position >= Grid.GetRowCount() ? -1 : position);
    if (row < 0)
        return;
    const wchar_t instrument = record.InstrumentType();
    const bool locate = instrument == L'B';
    const bool defaultRecord = record.Dest == "*";
    // Rows of instrument type B get height 0 and are not seen, but they stay in the grid, so
    // OnKillActive still keeps their records in place.
    Grid.SetRowHeight(row, locate ? 0 : m_defaultRowHeight);
    // Ties the row to its record. RecordOf, and through it ReadRow and the move methods, depends
    // on this.
    Grid.SetItemData(row, ColDest, reinterpret_cast<LPARAM>(&record));
    for (int col : {ColPegDiff, ColPegLmt, ColPriceDisc})
        Grid.SetItemFormat(row, col, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // The lists.
    CStringArray accounts;
    // Type O rows offer the accounts of kind E.
    const wchar_t accountInstrument = instrument == L'O' ? L'E' : instrument;
    for (const auto& [name, kind] : Accounts)
        if (kind == accountInstrument)
            accounts.Add(name);
    // The blank entry stands for no account. "*" is offered on ordinary rows only, as the "*" row
    // is itself the default.
    accounts.Add(_T(" "));
    if (!defaultRecord)
        accounts.Add(_T("*"));
    SetCombo(Grid, row, ColAccount, accounts, CBS_DROPDOWNLIST | CBS_SORT);
    // This list is not sorted, unlike the accounts, so the entries appear in the order added here.
    CStringArray tifs;
    tifs.Add(_T(" "));
    if (!defaultRecord)
        tifs.Add(_T("*"));
    if (Allowed.RiskLevel == L'L') {
        tifs.Add(_T("DAY"));
    } else {
        tifs.Add(_T("DAY"));
        if (Allowed.Opening)
            tifs.Add(_T("OPG"));
        tifs.Add(_T("IOC"));
        if (Allowed.GoodTill) {
            tifs.Add(_T("GTC"));
            tifs.Add(_T("GTX"));
        }
        if (!Allowed.Norcastle)
            tifs.Add(_T("EXT"));
        tifs.Add(_T("NOW"));
        tifs.Add(_T("FOK"));
    }
    SetCombo(Grid, row, ColTif, tifs, CBS_DROPDOWNLIST);
    // Both quantity cells accept typed text, so a number can stand in place of the listed words;
    // ReadRow turns either form back into a number.
    SetCombo(Grid, row, ColMinQty, {LoadResString(IdsAny), LoadResString(IdsAllOrNone)}, CBS_DROPDOWN);
    SetCombo(Grid, row, ColDisplayQty, {LoadResString(IdsOrderQty)}, CBS_DROPDOWN);
    SetCombo(Grid, row, ColPegType,
        {LoadResString(IdsPrimary), LoadResString(IdsMarket), LoadResString(IdsMidMarket), LoadResString(IdsBest)},
        CBS_DROPDOWNLIST);
    Grid.SetCellType(row, ColPegDiff, RUNTIME_CLASS(CGridCellDouble));
    Grid.SetCellType(row, ColPriceDisc, RUNTIME_CLASS(CGridCellDouble));
    if (auto* cell = dynamic_cast<CGridCellDouble*>(Grid.GetCell(row, ColPegDiff))) {
        cell->SetPrecision(6);
        // Only the peg difference is explicitly set to accept a value below zero.
        cell->SetNegative(true);
    }
    if (auto* cell = dynamic_cast<CGridCellDouble*>(Grid.GetCell(row, ColPriceDisc)))
        cell->SetPrecision(6);
    Grid.SetCellType(row, ColPegLmt, RUNTIME_CLASS(CGridCellComboPrice));
    if (auto* cell = dynamic_cast<CGridCellComboPrice*>(Grid.GetCell(row, ColPegLmt))) {
        CStringArray bases;
        for (UINT id : {IdsLast, IdsBid, IdsAsk})
            bases.Add(LoadResString(id));
        cell->SetOptions(bases);
        cell->SetAllowEdit(false);
    }
    // The "*" row gets no check boxes; CheckOf then reads its cells as 0.
    if (!defaultRecord)
        for (int col : {ColView, ColSweep, ColAllDisc, ColKeepOnBook})
            Grid.SetCellType(row, col, RUNTIME_CLASS(CGridCellCheck));

    // The values.
    Grid.SetItemText(row, ColDest, qel::AnsiToWide(record.Dest.GetString()));
    Grid.SetItemText(row, ColInst, GetInstrumentText(instrument));
    Grid.SetItemText(row, ColAccount, record.Account);
    Grid.SetItemText(row, ColTif, record.Tif);
    SetReadOnly(Grid, row, ColDest, true);
    SetReadOnly(Grid, row, ColInst, true);
    // In the "*" row only the account and the time in force can be edited. The return also skips
    // SetRowLook, which would lock even those two if View were off.
    if (defaultRecord) {
        for (int col : {ColView, ColMinQty, ColDisplayQty, ColSweep, ColPegType, ColPegDiff, ColPegLmt, ColPriceDisc,
                 ColAllDisc, ColKeepOnBook})
            SetReadOnly(Grid, row, col, true);
        return;
    }
    SetRowLook(row, record.View);
    // Uses the state of the hide box, so a row put in again by MoveTo follows the same rule as at
    // start-up.
    if (!record.View && IsDlgButtonChecked(IdHide) == BST_CHECKED)
        Grid.SetRowHeight(row, 0);
    const struct {
        wchar_t code;
        UINT text;
    } pegs[] = {{L'R', IdsPrimary}, {L'P', IdsMarket}, {L'M', IdsMidMarket}, {L'T', IdsBest}};
    // A code outside the table leaves the cell blank.
    CString peg;
    for (const auto& p : pegs)
        if (record.PegType == p.code)
            peg = LoadResString(p.text);
    Grid.SetItemText(row, ColPegType, peg);
    Grid.SetItemText(row, ColPegDiff, DoubleToString(record.PegDiff, false));
    Grid.SetItemText(row, ColPriceDisc, DoubleToString(record.PriceDisc, false));
    CString pegLmt = PriceAndIncToStr(record.PegLmtBase, record.PegLmtInc);
    // No limit base is shown as a blank cell rather than as the word for none.
    if (pegLmt == LoadResString(IdsNone))
        pegLmt.Empty();
    Grid.SetItemText(row, ColPegLmt, pegLmt);
    CString number;
    // Special values are shown as words: 0 as "any" and -1 as "all or none", while 300 shows as
    // "300". For the display quantity only -1 has a word, and 0 shows as "0". ReadRow has to
    // mirror this mapping.
    if (record.MinQty == 0)
        number = LoadResString(IdsAny);
    else if (record.MinQty == -1)
        number = LoadResString(IdsAllOrNone);
    else
        number.Format(_T("%d"), record.MinQty);
    Grid.SetItemText(row, ColMinQty, number);
    if (record.DisplayQty == -1)
        number = LoadResString(IdsOrderQty);
    else
        number.Format(_T("%d"), record.DisplayQty);
    Grid.SetItemText(row, ColDisplayQty, number);
    SetCheck(Grid, row, ColView, record.View);
    SetCheck(Grid, row, ColSweep, record.SweepReserve);
    SetCheck(Grid, row, ColAllDisc, record.AllDisc);
    SetCheck(Grid, row, ColKeepOnBook, record.KeepOnBook);
}

// The reverse of InsertRecordRow: copies the cells into the record the row points to. Destination
// and instrument are not read, since their cells are read-only, and for the "*" record it stops
// after the account and the time in force.
void COesDestPg::ReadRow(int row)
{
    CPropDestItemEx* record = RecordOf(row);
    if (record == nullptr)
        return;
    record->Account = Grid.GetItemText(row, ColAccount);
    record->Tif = Grid.GetItemText(row, ColTif);
    if (record->Dest == "*")
        return;
    record->PegType = PegTypeToChar(Grid.GetItemText(row, ColPegType));
    const CString minQty = Grid.GetItemText(row, ColMinQty);
    // An empty cell falls through to TextInt and gives 0, the same as the word for any quantity.
    record->MinQty = minQty == LoadResString(IdsAny) ? 0 : minQty == LoadResString(IdsAllOrNone) ? -1 : TextInt(minQty);
    const CString displayQty = Grid.GetItemText(row, ColDisplayQty);
    record->DisplayQty = displayQty == LoadResString(IdsOrderQty) ? -1 : TextInt(displayQty);
    record->PegDiff = TextDouble(Grid.GetItemText(row, ColPegDiff));
    record->PriceDisc = TextDouble(Grid.GetItemText(row, ColPriceDisc));
    ParsePriceStr(Grid.GetItemText(row, ColPegLmt), record->PegLmtBase, record->PegLmtInc);
    record->View = CheckOf(Grid, row, ColView) != 0;
    record->SweepReserve = CheckOf(Grid, row, ColSweep) != 0;
    record->AllDisc = CheckOf(Grid, row, ColAllDisc) != 0;
    record->KeepOnBook = CheckOf(Grid, row, ColKeepOnBook) != 0;
}

void COesDestPg::OnGridClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    if (notify->column == ColView)
        ViewClicked(notify->row);
    *pResult = 0;
}

// Reads the check box and not record->View, because the record changes only in ReadRow. Switching
// View off while the hide box is ticked makes the row vanish at once; there is no opposite case,
// as a hidden row cannot be clicked.
void COesDestPg::ViewClicked(int row)
{
    if (RecordOf(row) == nullptr || IsDefaultRow(row))
        return;
    const bool selected = CheckOf(Grid, row, ColView) != 0;
    SetRowLook(row, selected);
    if (!selected && IsDlgButtonChecked(IdHide) == BST_CHECKED) {
        Grid.SetRowHeight(row, 0);
        Grid.Invalidate();
    }
}

void COesDestPg::HideClicked()
{
    const bool hide = IsDlgButtonChecked(IdHide) == BST_CHECKED;
    for (int row = 1; row < Grid.GetRowCount(); ++row) {
        const CPropDestItemEx* record = RecordOf(row);
        if (record == nullptr || record->Dest == "*")
            continue;
        // Type B rows stay hidden whatever the box says. For the others the check box in the grid
        // decides, since a click may not have reached the record yet.
        if (record->InstrumentType() == L'B')
            Grid.SetRowHeight(row, 0);
        else
            Grid.SetRowHeight(row, !hide || CheckOf(Grid, row, ColView) != 0 ? m_defaultRowHeight : 0);
    }
    Grid.Invalidate();
}

// Finds the nearest visible row above that is not the "*" row, or -1. If row 1 is "*" and row 2 is
// hidden, row 3 has nowhere to go up to.
int COesDestPg::RowAbove(int row) const
{
    for (int k = row - 1; k > 0; --k)
        if (Grid.GetRowHeight(k) >= 1 && !IsDefaultRow(k))
            return k;
    return -1;
}

// The same search downwards. Without a focused cell the row is -1 and the search begins at the
// heading, so it can return 0; the callers therefore test for a result above 0.
int COesDestPg::RowBelow(int row) const
{
    for (int k = row + 1; k < Grid.GetRowCount(); ++k)
        if (Grid.GetRowHeight(k) >= 1 && !IsDefaultRow(k))
            return k;
    return -1;
}

void COesDestPg::OnUpdateMoveUp(CCmdUI* pCmdUI)
{
    const int row = Grid.GetFocusCell().row;
    pCmdUI->Enable(row > 0 && RecordOf(row) != nullptr && !IsDefaultRow(row) && RowAbove(row) > 0);
}

void COesDestPg::OnUpdateMoveDown(CCmdUI* pCmdUI)
{
    const int row = Grid.GetFocusCell().row;
    pCmdUI->Enable(row >= 1 && RecordOf(row) != nullptr && !IsDefaultRow(row) && row < Grid.GetRowCount() - 1 &&
                   RowBelow(row) > 0);
}

// Moves a row by inserting a second row for the same record before insertAt and deleting the old
// one. Going up from 5 to 3, the old row slides to 6, so from + 1 is deleted and the new row stays
// at 3. Going down from 3 with insertAt 6, row 3 is deleted and the new row slides from 6 to 5.
void COesDestPg::MoveTo(int from, int insertAt)
{
    CPropDestItemEx* record = RecordOf(from);
    if (record == nullptr)
        return;
    const int col = Grid.GetFocusCell().col;
    // Must come before the insertion, because the new row is filled from the record and unsaved
    // edits in the old row would be lost.
    ReadRow(from);
    InsertRecordRow(*record, insertAt);
    const int newRow = insertAt < Grid.GetRowCount() ? insertAt : Grid.GetRowCount() - 1;
    Grid.DeleteRow(from < insertAt ? from : from + 1);
    const int at = from < insertAt ? newRow - 1 : newRow;
    Grid.Invalidate();
    Grid.SetFocusCell(at, col < 0 ? 0 : col);
    Grid.SetSelectedRange(at, 0, at, ColumnCount - 1);
    Grid.EnsureVisible(at, col < 0 ? 0 : col);
}

void COesDestPg::MoveUp()
{
    const int row = Grid.GetFocusCell().row;
    const int above = RowAbove(row);
    if (row > 0 && above > 0 && !IsDefaultRow(row))
        MoveTo(row, above);
}

// MoveTo inserts before the given row, so landing after the row below takes below + 1. Hidden rows
// in between are jumped over.
void COesDestPg::MoveDown()
{
    const int row = Grid.GetFocusCell().row;
    const int below = RowBelow(row);
    if (row >= 1 && below > 0 && !IsDefaultRow(row))
        MoveTo(row, below + 1);
}

// Saves the edits of the rows and puts the records into the order of the rows. Only the owning
// pointers move, not the objects, so the pointers held in the grid stay valid if the page is shown
// again.
BOOL COesDestPg::OnKillActive()
{
    std::vector<std::unique_ptr<CPropDestItemEx>> ordered;
    for (int row = 1; row < Grid.GetRowCount(); ++row) {
        CPropDestItemEx* record = RecordOf(row);
        ReadRow(row);
        for (auto& owned : Records)
            if (owned.get() == record)
                ordered.push_back(std::move(owned));
    }
    // Records the grid does not show (none in practice) keep their place at the end.
    for (auto& owned : Records)
        if (owned)
            ordered.push_back(std::move(owned));
    Records = std::move(ordered);
    return CPropertyPage::OnKillActive();
}

BOOL COesDestPg::PreTranslateMessage(MSG* pMsg)
{
    ForwardEditKeys(Grid, pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL COesDestPg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The grid gets commands first, but only once it has a window, as commands can arrive before
    // DoDataExchange attaches it.
    if (Grid.GetSafeHwnd() != nullptr && Grid.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ------------------------------------------------------------ Listing Exchanges
namespace {

// Column 0 by UTF-16 code units, then the instrument texts of the rows.
int CompareListingRows(LPARAM first, LPARAM second, LPARAM)
{
    const auto* a = reinterpret_cast<const CGridCellBase*>(first);
    const auto* b = reinterpret_cast<const CGridCellBase*>(second);
    if (a == nullptr || b == nullptr)
        return 0;
    const int byText = CString(a->GetText()).Compare(b->GetText());
    if (byText != 0)
        return byText < 0 ? -1 : 1;
    // The cell's data holds the instrument code that OnInitDialog and AddRow store, so two rows
    // with the same exchange are ordered by instrument.
    const int byInstrument = GetInstrumentText(static_cast<wchar_t>(a->GetData()))
                                 .Compare(GetInstrumentText(static_cast<wchar_t>(b->GetData())));
    return byInstrument < 0 ? -1 : byInstrument > 0 ? 1 : 0;
}

} // namespace

IMPLEMENT_DYNAMIC(COesListingExchPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COesListingExchPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdAdd, &COesListingExchPg::OnAdd)
    ON_CONTROL(BN_CLICKED, IdDelete, &COesListingExchPg::OnDelete)
    ON_CONTROL(BN_CLICKED, IdDeleteAll, &COesListingExchPg::OnDeleteAll)
    ON_UPDATE_COMMAND_UI(IdAdd, &COesListingExchPg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IdDelete, &COesListingExchPg::OnUpdateDelete)
    ON_NOTIFY(LVN_ENDLABELEDITW, IdListGrid, &COesListingExchPg::OnEndEdit)
END_MESSAGE_MAP()

COesListingExchPg::COesListingExchPg() : CPropertyPage(IDD) {}
COesListingExchPg::~COesListingExchPg() = default;

void COesListingExchPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdListGrid, Grid);
}

// Fills both destination cells of a row with the destinations of its instrument; type S uses those
// of kind O. "*" is skipped in the loop and added once at the end, and the default row does not
// offer it.
void COesListingExchPg::SetDestinationLists(int row, wchar_t instrument, bool defaultRow)
{
    const wchar_t listed = instrument == L'S' ? L'O' : instrument;
    CStringArray names;
    for (const auto& [name, kind] : Destinations)
        if (name != _T("*") && kind == listed)
            names.Add(name);
    names.Add(_T(" "));
    if (!defaultRow)
        names.Add(_T("*"));
    SetCombo(Grid, row, ColDest, names, CBS_DROPDOWNLIST | CBS_SORT);
    SetCombo(Grid, row, ColCoverDest, names, CBS_DROPDOWNLIST | CBS_SORT);
}

BOOL COesListingExchPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    SetUpSettingsGrid(Grid, GetFont());
    const UINT headings[ColumnCount] = {IdsListExch, IdsInst, IdsDest, IdsCoverDest};
    for (UINT heading : headings)
        Grid.InsertColumn(LoadResString(heading), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    CRect client;
    Grid.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    // The four widths add up to the whole client width without the scroll bar. For 400, w is 66
    // and r is 4, which gives 72 + 70 + 129 + 129 = 400.
    const int w = width / 6, r = width - 6 * w;
    Grid.SetColumnWidth(ColListExch, w + 6);
    Grid.SetColumnWidth(ColInst, w + r);
    Grid.SetColumnWidth(ColDest, 2 * w - 3);
    Grid.SetColumnWidth(ColCoverDest, 2 * w - 3);
    Grid.SetSortColumn(ColListExch);
    Grid.DeleteNonFixedRows();
    for (const auto& record : Records) {
        // Later rows go in at the top, so the rows stand in reverse until the sort below.
        const int row = Grid.InsertRow(_T(""), Grid.GetRowCount() == 1 ? -1 : 1);
        if (row < 0)
            continue;
        const bool defaultRow = record->ListExch == _T("*");
        SetDestinationLists(row, record->InstType, defaultRow);
        Grid.SetItemText(row, ColListExch, record->ListExch);
        Grid.SetItemData(row, ColListExch, static_cast<LPARAM>(record->InstType));
        Grid.SetItemText(row, ColInst, GetInstrumentText(record->InstType));
        Grid.SetItemText(row, ColDest, record->Dest);
        Grid.SetItemText(row, ColCoverDest, record->CoverDest);
        SetReadOnly(Grid, row, ColInst, true);
        // The locked exchange cell is also the mark by which IsDefaultRow knows such a row.
        SetReadOnly(Grid, row, ColListExch, defaultRow);
        SetReadOnly(Grid, row, ColCoverDest, record->InstType == L'S');
    }
    // Names its compare function explicitly, as the one set on the grid treats all rows as equal.
    Grid.SortItems(&CompareListingRows, ColListExch, TRUE, 0, 1, -1);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Identifies a row by trimmed exchange and instrument: " AB " with type E gives "AB_E". The key is
// empty when either part is missing, and callers take that as an unfinished row. Keys are compared
// with regard to case.
CString COesListingExchPg::KeyOf(int row) const
{
    CString exchange = Grid.GetItemText(row, ColListExch);
    exchange.Trim();
    const wchar_t instrument = ParseInstrumentText(Grid.GetItemText(row, ColInst));
    if (exchange.IsEmpty() || instrument == 0)
        return CString();
    CString key;
    key.Format(_T("%s_%c"), exchange.GetString(), instrument);
    return key;
}

// Allows one unfinished row at the end at a time; a grid with only its heading always accepts a
// row.
bool COesListingExchPg::CanAdd() const
{
    const int last = Grid.GetRowCount() - 1;
    return last < 1 || !KeyOf(last).IsEmpty();
}

// A "*" typed into an added row does not count, so that row can still be deleted.
bool COesListingExchPg::IsDefaultRow(int row) const
{
    // A "*" row as the table gave it: its exchange cannot be edited.
    return Grid.GetItemText(row, ColListExch) == _T("*") && Grid.GetCell(row, ColListExch) != nullptr &&
           Grid.GetCell(row, ColListExch)->IsReadOnly();
}

bool COesListingExchPg::CanDelete() const
{
    const int row = Grid.GetFocusCell().row;
    return row >= 1 && row < Grid.GetRowCount() && !IsDefaultRow(row);
}

void COesListingExchPg::AddRow()
{
    if (!CanAdd())
        return;
    const int row = Grid.InsertRow(_T(""));
    if (row < 0)
        return;
    // New rows are always of type E, and the instrument cell is locked below. The exchange stays
    // empty until the user types it, so the row has no key yet.
    SetDestinationLists(row, L'E', false);
    Grid.SetItemData(row, ColListExch, static_cast<LPARAM>(L'E'));
    Grid.SetItemText(row, ColInst, GetInstrumentText(L'E'));
    SetReadOnly(Grid, row, ColInst, true);
    Grid.Invalidate();
}

void COesListingExchPg::DeleteRow()
{
    if (!CanDelete())
        return;
    Grid.DeleteRow(Grid.GetFocusCell().row);
    Grid.Invalidate();
}

void COesListingExchPg::DeleteAllRows()
{
    if (ShowAppMessageBox(this, LoadResString(IdsDeleteAll), LoadResString(IdsListExchCaption), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // From the bottom up, so that a deletion does not shift the rows still to be visited.
    for (int row = Grid.GetRowCount() - 1; row >= 1; --row)
        if (!IsDefaultRow(row))
            Grid.DeleteRow(row);
    Grid.Invalidate();
}

// Only warns, once, and leaves the row as typed; OnKillActive later keeps just one of the equal
// rows.
void COesListingExchPg::CheckDuplicate(int row)
{
    const CString key = KeyOf(row);
    if (key.IsEmpty())
        return;
    for (int other = 1; other < Grid.GetRowCount(); ++other)
        if (other != row && KeyOf(other) == key) {
            ShowAppMessageBox(this, LoadResString(IdsDuplicate), LoadResString(IdsListExchCaption), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
}

void COesListingExchPg::OnEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    if (notify->column == ColListExch || notify->column == ColInst)
        CheckDuplicate(notify->row);
    *pResult = 0;
}

// Rebuilds Records from the rows, which is possible because the rows hold no pointers into it.
// Rows without a key are dropped, and of rows with equal keys the topmost is kept.
BOOL COesListingExchPg::OnKillActive()
{
    Records.clear();
    std::vector<CString> keys;
    for (int row = 1; row < Grid.GetRowCount(); ++row) {
        const CString key = KeyOf(row);
        if (key.IsEmpty() || std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        keys.push_back(key);
        auto record = std::make_unique<CListExchInfo>();
        record->ListExch = Grid.GetItemText(row, ColListExch);
        // Trimmed as in KeyOf, so the stored exchange matches the key that was checked.
        record->ListExch.Trim();
        record->InstType = ParseInstrumentText(Grid.GetItemText(row, ColInst));
        record->Dest = Grid.GetItemText(row, ColDest);
        record->CoverDest = Grid.GetItemText(row, ColCoverDest);
        Records.push_back(std::move(record));
    }
    return CPropertyPage::OnKillActive();
}

BOOL COesListingExchPg::PreTranslateMessage(MSG* pMsg)
{
    // The grid sees Enter and Escape first, and the message still goes on to the base class.
    ForwardEditKeys(Grid, pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL COesListingExchPg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (Grid.GetSafeHwnd() != nullptr && Grid.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
