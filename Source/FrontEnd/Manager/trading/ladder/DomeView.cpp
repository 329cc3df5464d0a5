#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDomeView, CFormView)

BEGIN_MESSAGE_MAP(CDomeView, CFormView)
    ON_WM_SIZE()
    ON_COMMAND(IDC_DOME_RECENTER, &CDomeView::OnRecenter)
    ON_COMMAND(IDC_DOME_SCROLL_UP, &CDomeView::OnScrollUpButton)
    ON_COMMAND(IDC_DOME_SCROLL_DOWN, &CDomeView::OnScrollDownButton)
    ON_COMMAND(ID_DOME_COLUMN_HEADERS, &CDomeView::OnColumnHeaders)
    ON_UPDATE_COMMAND_UI(ID_DOME_COLUMN_HEADERS, &CDomeView::OnUpdateColumnHeaders)
    ON_CONTROL(CBN_SELENDOK, IDC_DOME_TREE, &CDomeView::OnContractPicked)
END_MESSAGE_MAP()

CDomeView::CDomeView() : CFormView(IDD_DOME_FORM)
{
    ResetColumnPositions();
    // The custom theme starts as the Soft preset; the presets in the order
    // Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava.
    std::copy(std::begin(CLevelTwoTheme::Soft), std::end(CLevelTwoTheme::Soft), m_CustomColours);
    const COLORREF* sets[9] = {CLevelTwoTheme::Classic, CLevelTwoTheme::Soft,   CLevelTwoTheme::Dark,
                               CLevelTwoTheme::Ocean,   CLevelTwoTheme::Storm,  CLevelTwoTheme::Fog,
                               CLevelTwoTheme::Copper,  CLevelTwoTheme::Gold,   CLevelTwoTheme::Lava};
    for (int s = 0; s < 9; ++s)
        std::copy(sets[s], sets[s] + CLevelTwoTheme::SetSize, m_ThemeColours[s]);
}

CDomeView::~CDomeView()
{
    if (m_Frame != nullptr && m_Frame->m_View == this)
        m_Frame->m_View = nullptr;
}

CGlobal* CDomeView::Global()
{
    return CGlobal::Instance();
}

void CDomeView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOME_LADDER_GRID, m_LadderGrid);
    DDX_Control(pDX, IDC_DOME_BID_GRID, m_BidGrid);
    DDX_Control(pDX, IDC_DOME_ASK_GRID, m_AskGrid);
    DDX_Control(pDX, IDC_DOME_SYMBOL, m_SymbolCombo);
}

void CDomeView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    m_Frame = dynamic_cast<CDomeFrame*>(GetParentFrame());
    if (m_Frame != nullptr)
        m_Frame->m_View = this;
    if (const CGlobal* global = Global())
        m_PriceLadderMode = global->LadderFlag;
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid}) {
        grid->SetEditable(FALSE);
        grid->SetBkColor(0x181818);
    }
    m_LadderGrid.SetGridLines(0); // no grid lines
    if (GetDlgItem(IDC_DOME_TREE) != nullptr)
        m_ContractTree.SubclassDlgItem(IDC_DOME_TREE, this);
    LoadSettings(true, ~0u);
    SetupBookColumns(m_BidColumns, m_AskColumns);
    SetupLadderColumns(m_LadderColumns);
    PlaceGrids();
}

void CDomeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    PlaceGrids();
    if (m_PriceLadderMode)
        ExtendLadderDown();
}

// The ladder grid or the two book grids fill the view between the header
// labels and the BUY and SELL buttons; the other layout's controls hide.
void CDomeView::PlaceGrids()
{
    if (m_LadderGrid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    if (CWnd* label = GetDlgItem(IDC_DOME_LAST_LABEL)) {
        CRect rect;
        label->GetWindowRect(&rect);
        ScreenToClient(&rect);
        area.top = rect.bottom + 2;
    }
    if (CWnd* buy = GetDlgItem(IDC_DOME_BUY)) {
        CRect rect;
        buy->GetWindowRect(&rect);
        const int height = rect.Height();
        area.bottom = std::max(area.top, client.bottom - height - 4);
        buy->SetWindowPos(nullptr, 2, area.bottom + 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (CWnd* sell = GetDlgItem(IDC_DOME_SELL))
            sell->SetWindowPos(nullptr, std::max(0, client.right - rect.Width() - 2), area.bottom + 2, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER);
    }
    m_LadderGrid.ShowWindow(m_PriceLadderMode ? SW_SHOW : SW_HIDE);
    m_BidGrid.ShowWindow(m_PriceLadderMode ? SW_HIDE : SW_SHOW);
    m_AskGrid.ShowWindow(m_PriceLadderMode ? SW_HIDE : SW_SHOW);
    for (UINT id : {IDC_DOME_SCROLL_UP, IDC_DOME_SCROLL_DOWN, IDC_DOME_RECENTER})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(m_PriceLadderMode ? SW_SHOW : SW_HIDE);
    for (UINT id : {IDC_DOME_LAST_LABEL, IDC_DOME_BID_LABEL, IDC_DOME_ASK_LABEL, IDC_DOME_BID_SIZE_LABEL,
                    IDC_DOME_ASK_SIZE_LABEL})
        if (CWnd* label = GetDlgItem(id))
            label->ShowWindow(m_PriceLadderMode ? SW_HIDE : SW_SHOW);
    if (m_PriceLadderMode) {
        m_LadderGrid.MoveWindow(area.left, area.top, area.Width(), area.Height());
    } else {
        const int half = area.Width() / 2;
        m_BidGrid.MoveWindow(area.left, area.top, half - 1, area.Height());
        m_AskGrid.MoveWindow(area.left + half + 1, area.top, area.Width() - half - 1, area.Height());
    }
}

void CDomeView::OnRecenter()
{
    RebuildLadder();
}

void CDomeView::OnScrollUpButton()
{
    OnScrollUp();
}

void CDomeView::OnScrollDownButton()
{
    OnScrollDown();
}

void CDomeView::OnColumnHeaders()
{
    m_ShowHeader = !m_ShowHeader;
    SizeHeaderRow();
    for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr && grid->GetRowCount() > 0)
            grid->SetRowHeight(0, m_ShowHeader ? grid->GetDefCellHeight() * 144 / 100 : 0);
    InvalidateLadder();
}

void CDomeView::OnUpdateColumnHeaders(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_ShowHeader);
}
