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
#include <climits>

IMPLEMENT_DYNCREATE(CDomeView, CFormView)

BEGIN_MESSAGE_MAP(CDomeView, CFormView)
    ON_WM_SIZE()
    ON_COMMAND(IDC_DOME_RECENTER, &CDomeView::OnRecenter)
    ON_COMMAND(IDC_DOME_SCROLL_UP, &CDomeView::OnScrollUpButton)
    ON_COMMAND(IDC_DOME_SCROLL_DOWN, &CDomeView::OnScrollDownButton)
    ON_COMMAND(ID_DOME_COLUMN_HEADERS, &CDomeView::OnColumnHeaders)
    ON_UPDATE_COMMAND_UI(ID_DOME_COLUMN_HEADERS, &CDomeView::OnUpdateColumnHeaders)
    ON_CONTROL(CBN_SELENDOK, IDC_DOME_TREE, &CDomeView::OnContractPicked)
    ON_CONTROL(BN_CLICKED, IDC_DOME_BUY, &CDomeView::OnBuy)
    ON_CONTROL(BN_DOUBLECLICKED, IDC_DOME_BUY, &CDomeView::OnBuyDblClk)
    ON_CONTROL(BN_CLICKED, IDC_DOME_SELL, &CDomeView::OnSell)
    ON_CONTROL(BN_DOUBLECLICKED, IDC_DOME_SELL, &CDomeView::OnSellDblClk)
    ON_CONTROL(CBN_SELCHANGE, IDC_DOME_ACCOUNT, &CDomeView::OnAccountSelChange)
    ON_CONTROL(CBN_EDITCHANGE, IDC_DOME_ACCOUNT, &CDomeView::OnAccountEditChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_DOME_ACCOUNT2, &CDomeView::OnAccount2SelChange)
    ON_CONTROL(CBN_EDITCHANGE, IDC_DOME_ACCOUNT2, &CDomeView::OnAccount2EditChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_DOME_DEST, &CDomeView::OnDestSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_DOME_DEST2, &CDomeView::OnDest2SelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_DOME_PRICE_TYPE, &CDomeView::OnPriceTypeSelChange)
    ON_CONTROL(CBN_EDITCHANGE, CPriceSpinCombo::IdCombo, &CDomeView::OnPriceTextChange)
    ON_CONTROL(CBN_SELCHANGE, CPriceSpinCombo::IdCombo, &CDomeView::OnPriceTextChange)
    ON_UPDATE_COMMAND_UI(IDC_DOME_PRICE_TYPE, &CDomeView::OnUpdatePriceType)
    ON_UPDATE_COMMAND_UI(IDC_DOME_STOP_LIMIT, &CDomeView::OnUpdateStopLimit)
    ON_UPDATE_COMMAND_UI(IDC_DOME_STOP_LIMIT_PAD, &CDomeView::OnUpdateStopLimit)
    ON_COMMAND(IDC_DOME_QTY_PAD, &CDomeView::OnQtyKeypad)
    ON_COMMAND(IDC_DOME_PRICE_PAD, &CDomeView::OnPriceKeypad)
    ON_COMMAND(IDC_DOME_STOP_LIMIT_PAD, &CDomeView::OnStopLimitKeypad)
    ON_WM_CTLCOLOR()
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
    DDX_Control(pDX, IDC_DOME_QTY, m_QtyEdit);
    DDX_Control(pDX, IDC_DOME_STOP_LIMIT, m_StopLimitEdit);
    DDX_Control(pDX, IDC_DOME_ACCOUNT, m_AccountCombo);
    DDX_Control(pDX, IDC_DOME_ACCOUNT2, m_AccountCombo2);
    DDX_Control(pDX, IDC_DOME_DEST, m_DestCombo);
    DDX_Control(pDX, IDC_DOME_DEST2, m_DestCombo2);
    DDX_Control(pDX, IDC_DOME_PRICE_TYPE, m_PriceTypeCombo);
    DDX_Control(pDX, IDC_DOME_TIF, m_TifCombo);
    DDX_Control(pDX, IDC_DOME_CURRENCY, m_CurrencyCombo);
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
    InitBarControls();
    SetupBookColumns(m_BidColumns, m_AskColumns);
    ResetDepthGrids(true);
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
    PlaceBars(area, client);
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
        AutoSizeBookColumns(false);
    }
}

// The order entry bar, the position bar and the BUY and SELL row keep their
// places to one another and sit at the bottom of the view; the grids end
// above the topmost of them.
void CDomeView::PlaceBars(CRect& area, const CRect& client)
{
    static constexpr UINT bars[] = {IDC_DOME_QTY, IDC_DOME_QTY_SPIN, IDC_DOME_QTY_PAD, IDC_DOME_PRICE_PLACE,
        IDC_DOME_PRICE, IDC_DOME_PRICE_PAD, IDC_DOME_PRICE_TYPE, IDC_DOME_STOP_LIMIT, IDC_DOME_STOP_LIMIT_SPIN,
        IDC_DOME_STOP_LIMIT_PAD, IDC_DOME_ACCOUNT, IDC_DOME_DEST, IDC_DOME_TIF, IDC_DOME_CURRENCY, IDC_DOME_POS_BOT,
        IDC_DOME_POS_BOT_AVG, IDC_DOME_POS_SLD, IDC_DOME_POS_SLD_AVG, IDC_DOME_POS, IDC_DOME_POS_PNL, IDC_DOME_BUY,
        IDC_DOME_SELL, IDC_DOME_ACCOUNT2, IDC_DOME_DEST2};
    int top = INT_MAX, bottom = INT_MIN;
    for (UINT id : bars)
        if (CWnd* control = GetDlgItem(id)) {
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            top = std::min(top, static_cast<int>(rect.top));
            // A dropped combo's height is its list's; its closed box is what
            // counts, so only the buttons mark the bottom.
            if (id == IDC_DOME_BUY)
                bottom = static_cast<int>(rect.bottom);
        }
    if (top == INT_MAX || bottom == INT_MIN)
        return;
    const int dy = client.bottom - 2 - bottom;
    if (dy != 0)
        for (UINT id : bars)
            if (CWnd* control = GetDlgItem(id)) {
                CRect rect;
                control->GetWindowRect(&rect);
                ScreenToClient(&rect);
                control->SetWindowPos(nullptr, rect.left, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
    if (CWnd* sell = GetDlgItem(IDC_DOME_SELL)) {
        CRect rect;
        sell->GetWindowRect(&rect);
        ScreenToClient(&rect);
        sell->SetWindowPos(nullptr, std::max(0, static_cast<int>(client.right - rect.Width() - 2)), rect.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER);
    }
    area.bottom = std::max(area.top, top + dy - 2);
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
