#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COcSpreadView, CFormView)

BEGIN_MESSAGE_MAP(COcSpreadView, CFormView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_VSCROLL, &COcSpreadView::OnGridScrolled)
    ON_MESSAGE(WM_HSCROLL, &COcSpreadView::OnGridScrolled)
    ON_MESSAGE(WM_GRID_SCROLLRESET, &COcSpreadView::OnGridScrolled)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &COcSpreadView::OnIdleUpdateCmdUI)
    ON_NOTIFY(LVN_DELETEITEM, IDC_OC_SPREAD_GRID, &COcSpreadView::OnGridDeleteItem)
    ON_NOTIFY(NM_CLICK, IDC_OC_SPREAD_GRID, &COcSpreadView::OnGridClick)
    ON_NOTIFY(NM_RCLICK, IDC_OC_SPREAD_GRID, &COcSpreadView::OnGridRightClick)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_OC_SPREAD_GRID, &COcSpreadView::OnGridEndLabelEdit)
    ON_NOTIFY(HDN_ENDTRACKW, IDC_OC_SPREAD_GRID, &COcSpreadView::OnGridEndTrack)
    ON_COMMAND(IDC_OC_LOAD_SPREADS, &COcSpreadView::OnLoadSpreadList)
    ON_COMMAND(IDC_OC_SAVE_SPREADS, &COcSpreadView::OnSaveSpreadList)
    ON_UPDATE_COMMAND_UI(IDC_OC_LOAD_SPREADS, &COcSpreadView::OnUpdateLoadSave)
    ON_UPDATE_COMMAND_UI(IDC_OC_SAVE_SPREADS, &COcSpreadView::OnUpdateLoadSave)
    ON_COMMAND(IDC_OC_FILTER_BY_CHAIN, &COcSpreadView::OnFilterByChainSymbol)
    ON_COMMAND(ID_OC_TOGGLE_EQUITY_LEG, &COcSpreadView::OnToggleEquityLeg)
    ON_UPDATE_COMMAND_UI(ID_OC_TOGGLE_EQUITY_LEG, &COcSpreadView::OnUpdateToggleEquityLeg)
    ON_COMMAND(ID_OC_EXPAND_ALL, &COcSpreadView::OnExpandAll)
    ON_COMMAND(ID_OC_COLLAPSE_ALL, &COcSpreadView::OnCollapseAll)
    ON_COMMAND(ID_OC_SELECT_ALL, &COcSpreadView::OnSelectAll)
    ON_COMMAND(ID_OC_PNL_GRAPH_COLUMN, &COcSpreadView::OnPnlGraphColumn)
    ON_UPDATE_COMMAND_UI(ID_OC_PNL_GRAPH_COLUMN, &COcSpreadView::OnUpdatePnlGraphColumn)
    ON_COMMAND(ID_OC_RESET_COLUMN_WIDTHS, &COcSpreadView::OnResetColumnWidths)
    ON_COMMAND(ID_OC_DELETE_LEG, &COcSpreadView::OnDeleteLeg)
    ON_UPDATE_COMMAND_UI(ID_OC_DELETE_LEG, &COcSpreadView::OnUpdateDeleteLeg)
    ON_COMMAND(IDC_OC_SEND_SPREADS, &COcSpreadView::OnSendSpreads)
    ON_UPDATE_COMMAND_UI(IDC_OC_SEND_SPREADS, &COcSpreadView::OnUpdateSendSpreads)
    ON_COMMAND(ID_OC_DELETE_SPREAD, &COcSpreadView::OnDeleteSpread)
    ON_COMMAND(ID_OC_DELETE_ALL_SPREADS, &COcSpreadView::OnDeleteAllSpreads)
    ON_COMMAND(ID_OC_ADD_LEG, &COcSpreadView::OnAddLeg)
    ON_COMMAND(ID_OC_ADD_EQUITY_LEG, &COcSpreadView::OnAddEquityLeg)
    ON_UPDATE_COMMAND_UI(ID_OC_DELETE_SPREAD, &COcSpreadView::OnUpdateDeleteSpread)
    ON_UPDATE_COMMAND_UI(ID_OC_DELETE_ALL_SPREADS, &COcSpreadView::OnUpdateDeleteAllSpreads)
    ON_UPDATE_COMMAND_UI(ID_OC_ADD_LEG, &COcSpreadView::OnUpdateAddLeg)
    ON_UPDATE_COMMAND_UI(ID_OC_ADD_EQUITY_LEG, &COcSpreadView::OnUpdateAddEquityLeg)
END_MESSAGE_MAP()

namespace {

struct SpreadColumnDef {
    UINT textId; // 0: the literal heading
    const TCHAR* literal;
    int width;
};

// By kind.
constexpr SpreadColumnDef SpreadColumns[COcSpreadView::SpreadColumnCount] = {
    {0, _T(""), 17},          {2792, _T("Name"), 160},      {0, _T("Under"), 60},
    {2723, _T("Side"), 40},   {2724, _T("Qty"), 60},        {2781, _T("Price"), 84},
    {2782, _T("Price Type"), 84}, {4993, _T("Stp Lmt Price"), 84}, {7406, _T("Imp Bid/Ask"), 120},
    {6065, _T("B/A Mid"), 80}, {2728, _T("Dest"), 80},      {2729, _T("Acct"), 80},
    {2739, _T("Tif"), 60},    {0, _T("P/L Graph"), 60},     {2743, _T("Display"), 120},
};

struct LegColumnDef {
    UINT textId;
    const TCHAR* english;
    int width;
};

constexpr LegColumnDef LegColumns[COcSpreadView::LegColumnCount] = {
    {2723, _T("Side"), 80},       {6415, _T("O/C"), 80},    {3822, _T("Ratio"), 60},
    {3829, _T("Expiration"), 100}, {3831, _T("Strike"), 60}, {7407, _T("C/P"), 80},
    {2836, _T("Bid"), 60},        {2837, _T("Ask"), 80},    {0, _T(""), 80},
};

// Grid columns in screen order: kinds 0 to 12, then Display, then P/L Graph.
constexpr int ScreenKinds[COcSpreadView::SpreadColumnCount] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, COcSpreadView::DisplayColumn, COcSpreadView::PnlGraphColumn};

CString Heading(UINT id, const TCHAR* english)
{
    return id == 0 ? CString(english) : SpreadText(id, english);
}

} // namespace

COcSpreadView::COcSpreadView() : CFormView(IDD_OC_SPREADS) {}

COcSpreadView::~COcSpreadView()
{
    DeleteAllLegGrids();
}

CString COcSpreadView::GetStrategySide(int commandId)
{
    return ::GetStrategySide(commandId, SpreadSideWords());
}

int COcSpreadView::SpreadColumnId(int column)
{
    return column >= 0 && column < SpreadColumnCount ? ScreenKinds[column] : -1;
}

int COcSpreadView::LegColumnId(int column)
{
    return column >= 0 && column < LegColumnCount ? column : -1;
}

int COcSpreadView::SpreadColumnIndex(int kind)
{
    for (int c = 0; c < SpreadColumnCount; ++c)
        if (ScreenKinds[c] == kind)
            return c;
    return -1;
}

CString COcSpreadView::SpreadHeading(int kind)
{
    if (kind < 0 || kind >= SpreadColumnCount)
        return CString();
    return Heading(SpreadColumns[kind].textId, SpreadColumns[kind].literal);
}

int COcSpreadView::DefaultSpreadWidth(int kind)
{
    return kind >= 0 && kind < SpreadColumnCount ? SpreadColumns[kind].width : 0;
}

CString COcSpreadView::LegHeading(int column)
{
    if (column < 0 || column >= LegColumnCount)
        return CString();
    return Heading(LegColumns[column].textId, LegColumns[column].english);
}

int COcSpreadView::DefaultLegWidth(int column)
{
    return column >= 0 && column < LegColumnCount ? LegColumns[column].width : 0;
}

void COcSpreadView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_global = CGlobal::Instance();
    m_frame = dynamic_cast<COptionsChainFrame*>(GetParentFrame());
    InitSpreadGrid();
    // The chain window's settings give the widths when it loads them.
    std::vector<std::pair<int, int>> defaults;
    for (int c = 0; c < SpreadColumnCount; ++c)
        defaults.emplace_back(ScreenKinds[c], DefaultSpreadWidth(ScreenKinds[c]));
    BuildSpreadColumns(defaults);
    LayoutControls();
}

void COcSpreadView::InitSpreadGrid()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        m_grid.Create(CRect(0, 0, 10, 10), this, IDC_OC_SPREAD_GRID);
    m_grid.SetSelectedRange(-1, -1, -1, -1, FALSE);
    m_grid.SetRowResize(FALSE);
    m_grid.SetDefCellHeight(DefaultRowHeight);
    m_grid.SetFixedBkColor(BoundBack);
    m_grid.SetFixedTextColor(BoundText);
    m_grid.SetGridBkColor(BoundBack);
    m_grid.SetGridLineColor(RGB(45, 45, 45));
    // The P/L graphs lie over the grid lines: without this they are not drawn.
    m_grid.SetPostDrawCells(TRUE);
    m_grid.GetDefaultCell(FALSE, FALSE)->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    m_grid.EnableQelDragAndDrop(TRUE);
}

void COcSpreadView::BuildSpreadColumns(const std::vector<std::pair<int, int>>& columnTable)
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    m_legSymbols.ClearMarks();
    m_grid.SetRowCount(0);
    m_grid.SetColumnCount(0);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_defaultRowHeight = m_grid.GetRowHeight(0) > 0 ? m_grid.GetRowHeight(0) : DefaultRowHeight;
    m_grid.SetRowHeight(0, static_cast<int>(m_defaultRowHeight * 1.44));
    m_grid.SetColumnCount(SpreadColumnCount);
    for (int c = 0; c < SpreadColumnCount; ++c) {
        const int kind = ScreenKinds[c];
        m_grid.SetItemText(0, c, SpreadHeading(kind));
        int width = c < static_cast<int>(columnTable.size()) ? columnTable[static_cast<std::size_t>(c)].second
                                                             : DefaultSpreadWidth(kind);
        if (kind == PnlGraphColumn && !m_pnlGraphShown)
            width = 0;
        if (width >= 0)
            m_grid.SetColumnWidth(c, width);
        else if (m_grid.GetColumnWidth(c) <= 0 && kind != PnlGraphColumn)
            m_grid.SetColumnWidth(c, DefaultSpreadWidth(kind));
    }
    // A last column without a heading closes the header after the P/L graph.
    m_grid.InsertColumn(_T(""));
    ApplyGridColors();
}

LRESULT COcSpreadView::OnGridScrolled(WPARAM, LPARAM)
{
    PositionLegGrids();
    return 0;
}

void COcSpreadView::GetSpreadColumnLayout(std::vector<std::pair<int, int>>& layout) const
{
    layout.clear();
    for (int c = 0; c < SpreadColumnCount; ++c)
        layout.emplace_back(SpreadColumnId(c), m_grid.GetSafeHwnd() != nullptr ? m_grid.GetColumnWidth(c)
                                                                                : DefaultSpreadWidth(ScreenKinds[c]));
}

void COcSpreadView::LayoutControls()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect button;
    int top = 0;
    if (CWnd* send = GetDlgItem(IDC_OC_SEND_SPREADS)) {
        send->GetWindowRect(&button);
        ScreenToClient(&button);
        top = button.bottom + 2;
        // Two pixels from the right edge, never over "Save...".
        int left = static_cast<int>(client.right) - 2 - button.Width();
        if (CWnd* save = GetDlgItem(IDC_OC_SAVE_SPREADS)) {
            CRect saveRect;
            save->GetWindowRect(&saveRect);
            ScreenToClient(&saveRect);
            left = std::max(left, static_cast<int>(saveRect.right) + 69);
        }
        send->MoveWindow(left, button.top, button.Width(), button.Height());
    }
    m_grid.MoveWindow(0, top, std::max(0, static_cast<int>(client.Width()) - 4),
                      std::max(0, static_cast<int>(client.Height()) - top));
}

void COcSpreadView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_backgroundPainted = false;
    ShowScrollBar(SB_BOTH, FALSE);
    LayoutControls();
}

BOOL COcSpreadView::OnEraseBkgnd(CDC* pDC)
{
    if (m_backgroundPainted || pDC == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return CFormView::OnEraseBkgnd(pDC);
    CRect client, grid;
    GetClientRect(&client);
    m_grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    const COLORREF back = RGB(45, 45, 45);
    pDC->FillSolidRect(CRect(client.left, client.top, client.right, grid.top), back);
    pDC->FillSolidRect(CRect(client.left, grid.bottom, client.right, client.bottom), back);
    pDC->FillSolidRect(CRect(client.left, grid.top, grid.left, grid.bottom), back);
    pDC->FillSolidRect(CRect(grid.right, grid.top, client.right, grid.bottom), back);
    m_backgroundPainted = true;
    return TRUE;
}

