#include "FrontEnd/Manager/algo/staged/AoeViews.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

#include <ctime>

namespace {

constexpr UINT ReadOnlyState = CellReadOnly;

UINT FormatOf(aoe::Align align)
{
    const UINT base = DT_VCENTER | DT_SINGLELINE;
    switch (align) {
    case aoe::Align::Right: return base | DT_RIGHT;
    case aoe::Align::Centre: return base | DT_CENTER;
    default: return base | DT_LEFT;
    }
}

COLORREF SideColour(const CString& side)
{
    if (side.Find(_T("BUY")) >= 0)
        return CTmView::BuyColour;
    if (side.Find(_T("SELL")) >= 0)
        return CTmView::SellColour;
    return CTmView::OtherSideColour;
}

// Builds a grid's columns from a layout; `heading` and `align` by id.
template <class Heading, class AlignOf>
void MakeColumns(CGridCtrl& grid, const std::vector<CQelColumn>& layout, std::array<int, aoe::StageColumns>* common,
                 int (*commonOf)(int), Heading heading, AlignOf align)
{
    grid.SetColumnCount(0);
    if (grid.GetRowCount() < 1)
        grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    if (common != nullptr)
        common->fill(-1);
    for (const CQelColumn& c : layout) {
        const int position = grid.InsertColumn(LoadResString(heading(c.Id)), FormatOf(align(c.Id)));
        if (position < 0)
            continue;
        grid.SetColumnWidth(position, c.Width > 0 ? c.Width : 0);
        const int id = commonOf(c.Id);
        if (common != nullptr && id >= 0 && id < aoe::StageColumns)
            (*common)[static_cast<size_t>(id)] = position;
    }
    grid.ResetScrollBars();
}

int SameId(int id) { return id; }

int CommonOfSent(int sentId)
{
    const aoe::ColumnDef* all = aoe::CommonColumns();
    for (int i = 0; i < aoe::StageColumns; ++i)
        if (all[i].sentId == sentId)
            return i;
    return -1;
}

} // namespace

// ------------------------------------------------------------- CTmView

IMPLEMENT_DYNAMIC(CTmView, CFormView)

BEGIN_MESSAGE_MAP(CTmView, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CTmView::CTmView(UINT formId, UINT gridId) : CFormView(formId), m_GridId(gridId) { m_Cols.fill(-1); }

void CTmView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_GridId), m_Grid);
}

void CTmView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_pFrame = dynamic_cast<CAoeFrame*>(GetParentFrame());
    if (m_Grid.GetSafeHwnd() != nullptr) {
        CRect grid;
        m_Grid.GetWindowRect(&grid);
        ScreenToClient(&grid);
        m_GridTop = grid.top;
    }
    FitGrid();
}

std::vector<CQelColumn> CTmView::CurrentLayout() const
{
    std::vector<CQelColumn> set = m_Layout;
    for (size_t i = 0; i < set.size(); ++i)
        if (static_cast<int>(i) < m_Grid.GetColumnCount())
            set[i].Width = m_Grid.GetColumnWidth(static_cast<int>(i));
    return set;
}

void CTmView::FitGrid()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    client.top = m_GridTop;
    m_Grid.MoveWindow(&client);
}

void CTmView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    ShowScrollBar(SB_BOTH, FALSE);
    FitGrid();
}

// ------------------------------------------------------- CAoeStagedView

IMPLEMENT_DYNCREATE(CAoeStagedView, CTmView)

BEGIN_MESSAGE_MAP(CAoeStagedView, CTmView)
    ON_WM_DESTROY()
    ON_NOTIFY(LVN_DELETEITEM, aoe::StagedGridId, &CAoeStagedView::OnGridDeleteItem)
    ON_NOTIFY(LVN_ENDLABELEDITW, aoe::StagedGridId, &CAoeStagedView::OnGridEndEdit)
    ON_COMMAND(aoe::SendCommand, &CAoeStagedView::OnSendCommand)
    ON_COMMAND(aoe::CreateCommand, &CAoeStagedView::OnCreateCommand)
    ON_COMMAND(aoe::DeleteCommand, &CAoeStagedView::OnDeleteCommand)
    ON_UPDATE_COMMAND_UI(aoe::DeleteCommand, &CAoeStagedView::OnUpdateAnyTicked)
    ON_UPDATE_COMMAND_UI(aoe::SendCommand, &CAoeStagedView::OnUpdateAnyTicked)
    ON_COMMAND(aoe::TickAllCommand, &CAoeStagedView::OnTickAll)
    ON_COMMAND(aoe::UntickAllCommand, &CAoeStagedView::OnUntickAll)
    ON_COMMAND(aoe::SelectAllCommand, &CAoeStagedView::OnTickAll)
    ON_COMMAND(aoe::ClearAllCommand, &CAoeStagedView::OnUntickAll)
    ON_UPDATE_COMMAND_UI(aoe::TickAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::UntickAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::SelectAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::ClearAllCommand, &CAoeStagedView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(aoe::ImportCommand, &CAoeStagedView::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(aoe::EditOrderCommand, &CAoeStagedView::OnUpdateDisabled)
END_MESSAGE_MAP()

CAoeStagedView::CAoeStagedView() : CTmView(aoe::StagedFormId, aoe::StagedGridId)
{
    DefPrice = LoadResString(aoe::IdsMarket);
    DefAgg = LoadResString(aoe::IdsNeutral);
    DefStart = DefEnd = _T("000000");
}

CAoeStagedView::~CAoeStagedView() = default;

void CAoeStagedView::OnInitialUpdate()
{
    CTmView::OnInitialUpdate();
    SetupGrid();
    BuildColumns(aoe::DefaultStagedLayout());
}

void CAoeStagedView::SetupGrid()
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    m_Grid.SetEditable(TRUE);
    m_Grid.SetRowCount(1);
    m_Grid.SetFixedRowCount(1);
}

void CAoeStagedView::OnDestroy()
{
    if (m_Grid.GetSafeHwnd() != nullptr)
        for (int row = 1; row < m_Grid.GetRowCount(); ++row)
            FreeRowData(row);
    CTmView::OnDestroy();
}

void CAoeStagedView::FreeRowData(int row)
{
    const int side = ColumnOf(1);
    if (side < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return;
    delete reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, side));
    m_Grid.SetItemData(row, side, 0);
}

void CAoeStagedView::OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    FreeRowData(reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR)->row);
    *pResult = 0;
}

void CAoeStagedView::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    // A text the stage file could not carry is refused: the cell keeps its text.
    *pResult = aoe::CellTextAllowed(m_Grid.GetItemText(notify->row, notify->column)) ? 0 : -1;
    if (*pResult == 0)
        UpdateTotals();
}

void CAoeStagedView::BuildColumns(const std::vector<CQelColumn>& layout)
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    // Every field of every row, whatever the old columns showed.
    const std::vector<CStagedOrder> rows = StagedOrders();
    std::vector<CAoeRowData*> data;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        const int side = ColumnOf(1);
        data.push_back(side >= 0 ? reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, side)) : nullptr);
        if (side >= 0)
            m_Grid.SetItemData(row, side, 0);
    }
    m_Grid.SetRowCount(1);
    m_Layout = layout;
    MakeColumns(m_Grid, layout, &m_Cols, &SameId, &aoe::StagedHeading, &aoe::StagedAlign);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = AddRowFromStagedOrder(rows[i]);
        if (row > 0 && data[i] != nullptr) {
            delete reinterpret_cast<CAoeRowData*>(m_Grid.GetItemData(row, ColumnOf(1)));
            m_Grid.SetItemData(row, ColumnOf(1), reinterpret_cast<LPARAM>(data[i]));
        } else {
            delete data[i];
        }
    }
    UpdateTotals();
}

std::vector<CQelColumn> CAoeStagedView::GetColumnSet() const { return CurrentLayout(); }

int CAoeStagedView::AddRowFromStagedOrder(const CStagedOrder& order, const CTemplateOrder* with)
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return -1;
    CStagedOrder line = order;
    if (with != nullptr)
        qel::stage::ApplyTemplateOrder(line, *with);
    const int row = m_Grid.InsertRow(_T(""), -1);
    if (row < 0)
        return row;
    SetRowFromRecord(row, line);
    auto* data = new CAoeRowData;
    data->User = line.User;
    data->BatchId = line.BatchId;
    data->ParentRecordId = line.ParentRecordId;
    data->FlagBit8 = line.FlagBit8;
    data->FlagBit24 = line.FlagBit24;
    m_Grid.SetItemData(row, ColumnOf(1), reinterpret_cast<LPARAM>(data));
    return row;
}

void CAoeStagedView::SetRowFromRecord(int row, const CStagedOrder& order)
{
    for (int id = 0; id < aoe::StageColumns; ++id) {
        const int col = ColumnOf(id);
        if (col < 0)
            continue;
        if (id == 0) {
            if (m_Grid.SetCellType(row, col, RUNTIME_CLASS(CGridCellCheck)))
                if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
                    check->SetCheck(order.Selected ? TRUE : FALSE);
            continue;
        }
        m_Grid.SetItemText(row, col, aoe::StageCellText(order, id));
        m_Grid.SetItemFormat(row, col, FormatOf(aoe::StagedAlign(id)));
    }
    for (int id : {1, 2})
        if (ColumnOf(id) >= 0)
            m_Grid.SetItemState(row, ColumnOf(id), m_Grid.GetItemState(row, ColumnOf(id)) | ReadOnlyState);
    if (ColumnOf(1) >= 0)
        m_Grid.SetItemFgColour(row, ColumnOf(1), SideColour(order.Side));
}

bool CAoeStagedView::IsRowTicked(int row) const
{
    const int col = ColumnOf(0);
    if (col < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return false;
    const auto* check = dynamic_cast<const CGridCellCheck*>(m_Grid.GetCell(row, col));
    return check != nullptr && check->GetCheck() != 0;
}

void CAoeStagedView::RowToStagedOrder(CStagedOrder& order, int row, int total) const
{
    order.Reset();
    for (int id = 1; id < aoe::StageColumns; ++id)
        if (ColumnOf(id) >= 0)
            aoe::SetStageField(order, id, m_Grid.GetItemText(row, ColumnOf(id)));
    order.Selected = IsRowTicked(row);
    if (const int side = ColumnOf(1); side >= 0)
        if (const auto* data = reinterpret_cast<const CAoeRowData*>(m_Grid.GetItemData(row, side))) {
            order.ParentRecordId = data->ParentRecordId;
            order.BatchId = data->BatchId;
            order.FlagBit8 = data->FlagBit8;
            order.FlagBit24 = data->FlagBit24;
        }
    order.PctOfTotal = total > 0 ? order.Qty * 100.0 / total : 0;
}

std::vector<CStagedOrder> CAoeStagedView::StagedOrders() const
{
    std::vector<CStagedOrder> rows;
    if (m_Grid.GetSafeHwnd() == nullptr || m_Layout.empty())
        return rows;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        rows.emplace_back();
        RowToStagedOrder(rows.back(), row);
    }
    return rows;
}

bool CAoeStagedView::SaveStagedOrders(const CString& path, int total)
{
    if (qel::stage::WriteStageFile(path, StagedOrders(), total, static_cast<__time64_t>(std::time(nullptr))))
        return true;
    CString text;
    text.Format(LoadResString(aoe::IdsUnableToWrite), path.GetString());
    const CWinApp* app = AfxGetApp();
    ShowAppMessageBox(this, text, app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : _T(""),
                      MB_OK | MB_ICONWARNING);
    return false;
}

void CAoeStagedView::LoadStagedOrders(const CString& path, const CTemplateOrder* with)
{
    std::vector<CStagedOrder> read;
    if (!qel::stage::ReadStageFile(path, with != nullptr, SaveStage, static_cast<__time64_t>(std::time(nullptr)), read))
        return;
    std::vector<int> added;
    for (const CStagedOrder& order : read) {
        const int row = AddRowFromStagedOrder(order, with);
        if (row > 0)
            added.push_back(row);
    }
    if (with != nullptr && !added.empty() && ColumnOf(5) >= 0) {
        std::vector<int> qtys;
        for (int row : added)
            qtys.push_back(static_cast<int>(std::wcstol(m_Grid.GetItemText(row, ColumnOf(5)).GetString(), nullptr, 10)));
        qel::stage::ApplyTemplateRemainder(qtys, with->Qty);
        for (size_t i = 0; i < added.size(); ++i) {
            CString qty;
            qty.Format(_T("%d"), qtys[i]);
            m_Grid.SetItemText(added[i], ColumnOf(5), qty);
        }
    }
    UpdateTotals();
    if (with == nullptr && m_pFrame != nullptr) {
        CMapStringToString symbols;
        for (const CStagedOrder& order : read)
            symbols.SetAt(order.Symbol, order.Symbol);
        m_pFrame->RequestSymbolQuotes(symbols);
    }
    m_Grid.Invalidate();
}

void CAoeStagedView::UpdateTotals()
{
    m_BuyTotal = m_OtherTotal = 0;
    for (const CStagedOrder& order : StagedOrders())
        (order.Side == _T("BUY") ? m_BuyTotal : m_OtherTotal) += order.Qty;
    CString text;
    text.Format(_T("%d"), m_BuyTotal);
    if (CWnd* buy = GetDlgItem(aoe::BuyTotalId))
        buy->SetWindowText(text);
    text.Format(_T("%d"), m_OtherTotal);
    if (CWnd* other = GetDlgItem(aoe::OtherTotalId))
        other->SetWindowText(text);
}

void CAoeStagedView::TickRows(bool tick)
{
    const int col = ColumnOf(0);
    if (col < 0)
        return;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, col)))
            if (!tick || (m_Grid.GetItemState(row, col) & ReadOnlyState) == 0)
                check->SetCheck(tick ? TRUE : FALSE);
    m_Grid.Invalidate();
}

void CAoeStagedView::OnTickAll() { TickRows(true); }

void CAoeStagedView::OnUpdateAnyTicked(CCmdUI* pCmdUI)
{
    bool any = false;
    for (int row = 1; row < m_Grid.GetRowCount() && !any; ++row)
        any = IsRowTicked(row);
    pCmdUI->Enable(any);
}
void CAoeStagedView::OnUntickAll() { TickRows(false); }
void CAoeStagedView::OnUpdateHasRows(CCmdUI* pCmdUI) { pCmdUI->Enable(RowCount() > 0); }
void CAoeStagedView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// -------------------------------------------------------- CAoeOrderView

IMPLEMENT_DYNCREATE(CAoeOrderView, CTmView)

BEGIN_MESSAGE_MAP(CAoeOrderView, CTmView)
    ON_CONTROL_RANGE(BN_CLICKED, aoe::AllRadio, aoe::ClosedRadio, &CAoeOrderView::OnFilter)
END_MESSAGE_MAP()

CAoeOrderView::CAoeOrderView() : CTmView(aoe::OrderFormId, aoe::OrderGridId) {}

void CAoeOrderView::OnInitialUpdate()
{
    CTmView::OnInitialUpdate();
    if (m_Grid.GetSafeHwnd() != nullptr) {
        m_Grid.SetEditable(FALSE);
        m_Grid.SetRowCount(1);
        m_Grid.SetFixedRowCount(1);
    }
    ApplyColumnLayout(aoe::DefaultSentLayout());
    if (m_pFrame != nullptr)
        m_pFrame->LoadSettings();
}

std::vector<CQelColumn> CAoeOrderView::GetColumnLayout() const { return CurrentLayout(); }

void CAoeOrderView::ApplyColumnLayout(const std::vector<CQelColumn>& layout)
{
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    m_Layout = layout;
    m_Grid.SetRowCount(1);
    MakeColumns(m_Grid, layout, &m_Cols, &CommonOfSent, &aoe::SentHeading, &aoe::SentAlign);
}

void CAoeOrderView::SelectFilterButton()
{
    for (UINT id : {aoe::AllRadio, aoe::OpenRadio, aoe::ClosedRadio})
        if (CWnd* button = GetDlgItem(id))
            button->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    const UINT chosen = ShowOpen && ShowClosed ? aoe::AllRadio : ShowOpen ? aoe::OpenRadio : ShowClosed ? aoe::ClosedRadio : 0;
    if (chosen != 0)
        CheckRadioButton(aoe::AllRadio, aoe::ClosedRadio, chosen);
}

void CAoeOrderView::OnFilter(UINT id)
{
    ShowOpen = id != aoe::ClosedRadio;
    ShowClosed = id != aoe::OpenRadio;
}

// ------------------------------------------------------- creating rows

void CAoeStagedView::OnCreateOrder()
{
    CAoeCreateOrderDlg dialog(this);
    dialog.Values.Mode = SplitType;
    dialog.Values.TemplatePath = Template;
    CGlobal* global = CGlobal::Instance();
    dialog.BuyToCover = global != nullptr && (global->StationCfg.Features & 0x80000) != 0;
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    CreateRows(dialog.Values);
}

void CAoeStagedView::CreateRows(const aoe::CreateValues& values)
{
    SplitType = values.Mode;
    Template = values.TemplatePath;
    m_Grid.EndEditing();
    if (values.Mode == 1) {
        CTemplateOrder with;
        with.Side = values.Side;
        with.Symbol = values.Symbol;
        with.Qty = values.TotalQty;
        LoadStagedOrders(Template, &with);
    } else {
        // A new row: the window's defaults, a time given as its time today.
        CStagedOrder row;
        row.Side = values.Side;
        row.Symbol = values.Symbol;
        const std::pair<int, const CString*> defaults[] = {
            {3, &DefDest},      {4, &DefStrategy},   {6, &DefAgg},     {9, &DefSlices},  {10, &DefMinVol},
            {11, &DefMaxVol},   {12, &DefPrice},     {13, &DefAcct},   {14, &DefDisplay}, {15, &DefStart},
            {16, &DefEnd},      {17, &DefDuration},  {19, &DefRatio},  {21, &DefPairID}, {28, &DefMktStruct},
            {31, &DefTargetPctVol}, {47, &DefLocateBroker}};
        for (const auto& [id, text] : defaults)
            aoe::SetStageField(row, id, *text);
        row.LocateTime = static_cast<__time64_t>(std::time(nullptr));
        for (int share : aoe::SplitShares(values.TotalQty, values.Splits)) {
            row.Qty = share;
            AddRowFromStagedOrder(row);
        }
    }
    UpdateTotals();
    m_Grid.Invalidate();
    SaveStagedOrders(StageFile, 0);
    if (m_pFrame != nullptr) {
        CMapStringToString symbols;
        symbols.SetAt(values.Symbol, values.Symbol);
        m_pFrame->RequestSymbolQuotes(symbols);
    }
}

void CAoeStagedView::OnDeleteSelected()
{
    m_Grid.EndEditing();
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row)
        if (IsRowTicked(row))
            m_Grid.DeleteRow(row);
    m_Grid.Invalidate();
    UpdateTotals();
    // The stage file holds the stage as shown.
    SaveStagedOrders(StageFile, 0);
}
