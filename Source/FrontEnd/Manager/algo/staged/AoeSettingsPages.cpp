/*
 * Copies the window's order defaults, options and column widths into two property pages, runs them
 * as one modal sheet, and writes the values back when the sheet ends with OK. The pages edit
 * copies, so leaving by any other way changes nothing in the window. The Display page turns each
 * grid column into a checked list item carrying the column's id, and turns the list back into
 * widths when the page is left. Those widths are applied by grid position, so the list has to keep
 * the order of the grid's columns.
 */
#include "FrontEnd/Manager/algo/staged/AoeSettingsPages.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

namespace {
constexpr UINT IdSaveStage = 1283, IdVerifyQty = 1284, IdMleuGtc = 2165;
constexpr UINT IdStageList = 1244, IdOrderList = 1036, IdStageSelectAll = 1151, IdStageClearAll = 1153,
               IdOrderSelectAll = 1242, IdOrderClearAll = 1243;
constexpr UINT IdsSettingsCaption = 4819, IdsStatusColumn = 6694; // "S", the sent grid's own header text
constexpr int CheckedWidth = 60;

// The header text of a grid position; empty outside the grid or without a
// header row.
CString HeaderText(CGridCtrl& grid, int column)
{
    // In a grid of 3 columns the positions are 0 to 2, so 3 gives an empty text here instead of
    // reaching the grid.
    if (grid.GetSafeHwnd() == nullptr || column < 0 || column >= grid.GetColumnCount() ||
        grid.GetFixedRowCount() < 1)
        return CString();
    return grid.GetItemText(0, column);
}

// The check list of a grid's positions: the header, the column id as the
// item's data, checked while the column shows.
template <class CodeOf>
void FillColumnList(CQelCheckListBox& list, CGridCtrl& grid, CodeOf codeOf)
{
    // A grid without a window counts as having no columns, which leaves the list empty.
    const int count = grid.GetSafeHwnd() != nullptr ? grid.GetColumnCount() : 0;
    for (int column = 0; column < count; ++column) {
        const int item = list.AddString(HeaderText(grid, column));
        // The cast through a pointer-sized signed integer keeps the sign, so an id of -1 comes
        // back as -1 in `ReadColumnList`.
        list.SetItemData(item, static_cast<DWORD_PTR>(static_cast<INT_PTR>(codeOf(column))));
        list.SetCheck(item, grid.GetColumnWidth(column) > 0 ? 1 : 0);
    }
}

// The list back as a layout in list order: unchecked 0, checked the
// column's current width when it shows, else 60.
template <class PositionOf>
void ReadColumnList(const CQelCheckListBox& list, CGridCtrl& grid, PositionOf positionOf,
                    std::vector<CQelColumn>& columns)
{
    // One entry per item is made first, so that entry i of the layout belongs to list item i,
    // checked or not.
    columns.assign(static_cast<size_t>(list.GetCount()), CQelColumn());
    for (int item = 0; item < list.GetCount(); ++item) {
        const int id = static_cast<int>(static_cast<INT_PTR>(list.GetItemData(item)));
        int width = 0;
        if (list.GetCheck(item) != 0) {
            // The column is found by its id, and -1 (not in the grid) falls through to
            // `CheckedWidth`. A checked column that is 85 wide stays 85, while one checked from
            // hidden has width 0 and gets 60.
            const int column = positionOf(id);
            const int current = column >= 0 && grid.GetSafeHwnd() != nullptr && column < grid.GetColumnCount()
                                    ? grid.GetColumnWidth(column)
                                    : 0;
            width = current > 0 ? current : CheckedWidth;
        }
        columns[static_cast<size_t>(item)].Set(id, width);
    }
}

// A page's grid widths, position by position, from the page's layout.
void ApplyWidths(CGridCtrl& grid, const std::vector<CQelColumn>& columns, int limit)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    bool changed = false;
    // The loop ends at the shortest of limit, layout and grid. A width of 0 is applied, which
    // hides the column; a negative one leaves the column as it is.
    for (int i = 0; i < limit && i < static_cast<int>(columns.size()) && i < grid.GetColumnCount(); ++i)
        if (columns[static_cast<size_t>(i)].Width >= 0) {
            grid.SetColumnWidth(i, columns[static_cast<size_t>(i)].Width);
            changed = true;
        }
    if (changed)
        grid.ResetScrollBars();
    grid.Invalidate();
}

} // namespace

// ------------------------------------------------------------------ General

BEGIN_MESSAGE_MAP(CAoeGeneralPg, CPropertyPage)
    ON_CONTROL(CBN_SELCHANGE, aoe::IdPanelDest, &CAoeGeneralPg::OnDestChange)
    ON_UPDATE_COMMAND_UI(aoe::IdPanelSlices, &CAoeGeneralPg::OnUpdateSlices)
    ON_UPDATE_COMMAND_UI(aoe::IdPanelDuration, &CAoeGeneralPg::OnUpdateDuration)
    ON_UPDATE_COMMAND_UI(aoe::IdPanelStart, &CAoeGeneralPg::OnUpdateTime)
    ON_UPDATE_COMMAND_UI(aoe::IdPanelEnd, &CAoeGeneralPg::OnUpdateTime)
END_MESSAGE_MAP()

CAoeGeneralPg::CAoeGeneralPg(CAoeFrame* frame)
    : CPropertyPage(TemplateId), Frame(frame), m_Panel(*this, Defaults, false)
{
}

BOOL CAoeGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_Panel.SetSlicesMode(SlicesMode);
    m_Panel.Init();
    // Shown nowhere: their values pass through.
    CheckDlgButton(IdVerifyQty, VerifyQty ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdMleuGtc, MleuGtc ? BST_CHECKED : BST_UNCHECKED);
    for (UINT id : {IdVerifyQty, IdMleuGtc})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    return TRUE;
}

// The panel follows the direction of the exchange: saving reads the controls into the members,
// otherwise the members fill the controls.
void CAoeGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IdSaveStage, SaveStage);
    m_Panel.Exchange(pDX->m_bSaveAndValidate != FALSE);
}

BOOL CAoeGeneralPg::OnKillActive()
{
    // The base call runs the data exchange, so the panel checks what the controls hold now. FALSE
    // keeps the page active, which also holds back OK.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    return m_Panel.Check(LoadResString(IdsSettingsCaption)) ? TRUE : FALSE;
}

BOOL CAoeGeneralPg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The panel sees each notification first; one it handles does not go on to the page.
    if (m_Panel.OnNotify(lParam, pResult))
        return TRUE;
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

// The strategies on offer depend on the destination, so a new choice there fills their list again.
void CAoeGeneralPg::OnDestChange() { m_Panel.FillStrategies(); }

// Slices and duration exclude each other: a duration of "30" greys the slices box until its
// leading number is 0 again.
void CAoeGeneralPg::OnUpdateSlices(CCmdUI* pCmdUI)
{
    CString duration;
    GetDlgItemText(aoe::IdPanelDuration, duration);
    pCmdUI->Enable(aoe::LeadingInteger(duration) == 0);
}

// The other half of the pair: a slice count other than 0 greys the duration.
void CAoeGeneralPg::OnUpdateDuration(CCmdUI* pCmdUI)
{
    CString slices;
    GetDlgItemText(aoe::IdPanelSlices, slices);
    pCmdUI->Enable(aoe::LeadingInteger(slices) == 0);
}

void CAoeGeneralPg::OnUpdateTime(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ------------------------------------------------------------------ Display

BEGIN_MESSAGE_MAP(CAoeDisplayPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdStageSelectAll, &CAoeDisplayPg::OnSelectAllStage)
    ON_CONTROL(BN_CLICKED, IdStageClearAll, &CAoeDisplayPg::OnClearAllStage)
    ON_CONTROL(BN_CLICKED, IdOrderSelectAll, &CAoeDisplayPg::OnSelectAllOrders)
    ON_CONTROL(BN_CLICKED, IdOrderClearAll, &CAoeDisplayPg::OnClearAllOrders)
    ON_UPDATE_COMMAND_UI(IdOrderList, &CAoeDisplayPg::OnUpdateOrderList)
END_MESSAGE_MAP()

CAoeDisplayPg::CAoeDisplayPg(CAoeFrame* frame) : CPropertyPage(TemplateId), Frame(frame) {}

BOOL CAoeDisplayPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The list boxes are attached before their style and items are set, since those calls need the
    // controls' windows.
    m_Stage.SubclassDlgItem(IdStageList, this);
    m_Orders.SubclassDlgItem(IdOrderList, this);
    m_Stage.SetCheckStyle(BS_AUTOCHECKBOX);
    m_Orders.SetCheckStyle(BS_AUTOCHECKBOX);
    if (Frame != nullptr && Frame->Staged() != nullptr && Frame->Orders() != nullptr) {
        CAoeStagedView& staged = *Frame->Staged();
        CAoeOrderView& orders = *Frame->Orders();
        // The two lists carry ids of different sets, the stage's column types and the sent grid's
        // codes; `OnKillActive` has to look them up in the same view.
        FillColumnList(m_Stage, staged.Grid(), [&](int column) { return staged.GetColumnType(column); });
        FillColumnList(m_Orders, orders.Grid(), [&](int column) { return orders.CodeOfColumn(column); });
    }
    return TRUE;
}

// Item 0 keeps its check because the loop starts at 1, unlike the stage list, where every item is
// cleared.
void CAoeDisplayPg::OnClearAllOrders()
{
    for (int item = 1; item < m_Orders.GetCount(); ++item)
        m_Orders.SetCheck(item, 0);
}

void CAoeDisplayPg::OnUpdateOrderList(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // The status column is known by its heading text, not by its id. If it was unchecked, by hand
    // or by "Clear All", the next update checks it again.
    const CString status = LoadResString(IdsStatusColumn);
    for (int item = 0; item < m_Orders.GetCount(); ++item) {
        CString text;
        m_Orders.GetText(item, text);
        if (text.CompareNoCase(status) == 0 && m_Orders.GetCheck(item) == 0)
            m_Orders.SetCheck(item, 1);
    }
}

BOOL CAoeDisplayPg::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Without both views the layouts stay as the frame gave them.
    if (Frame == nullptr || Frame->Staged() == nullptr || Frame->Orders() == nullptr)
        return TRUE;
    CAoeStagedView& staged = *Frame->Staged();
    CAoeOrderView& orders = *Frame->Orders();
    ReadColumnList(m_Stage, staged.Grid(), [&](int id) { return staged.GetColumnIndex(id); }, StageColumns);
    ReadColumnList(m_Orders, orders.Grid(), [&](int id) { return orders.ColumnOfCode(id); }, OrderColumns);
    return TRUE;
}

// ------------------------------------------------------------------ the sheet

void CAoeFrame::OnSettings()
{
    if (m_pStaged == nullptr || m_pOrders == nullptr)
        return;
    // The sheet gets pointers to the pages, which live on this stack frame until the modal run is
    // over.
    CSwSettingsSheet sheet(LoadResString(aoe::IdsSettingsTitle), this);
    CAoeGeneralPg general(this);
    CAoeDisplayPg display(this);
    sheet.AddPage(&general);
    sheet.AddPage(&display);

    CAoeStagedView& staged = *m_pStaged;
    general.Defaults = staged.WindowDefaults();
    general.SaveStage = staged.SaveStage ? TRUE : FALSE;
    general.VerifyQty = staged.VerifyQty ? TRUE : FALSE;
    general.SlicesMode = false;
    display.StageColumns = staged.GetColumnSet();
    display.OrderColumns = m_pOrders->GetColumnLayout();

    // A shutdown may close the window while the sheet runs.
    CGlobal* global = CGlobal::Instance();
    // The id is taken while the frame surely exists. Afterwards `this` is only compared with the
    // frame found under that id, and neither it nor `staged` is used unless the two agree.
    const int id = CGlobal::FrameIdOf(this);
    const INT_PTR answer = global != nullptr ? global->DoModalSheet(sheet) : sheet.DoModal();
    if (answer != IDOK || (global != nullptr && global->FindFrameById(id) != this))
        return;

    staged.SetWindowDefaults(general.Defaults);
    staged.SaveStage = general.SaveStage != FALSE;
    staged.VerifyQty = general.VerifyQty != FALSE;
    ApplyWidths(staged.Grid(), display.StageColumns, aoe::StageColumns);
    ApplyWidths(m_pOrders->Grid(), display.OrderColumns, aoe::SentColumns);
}
