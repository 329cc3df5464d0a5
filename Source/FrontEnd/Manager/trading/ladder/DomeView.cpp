/*
 * Sets up the futures ladder's form view, ties its controls and messages to members and handlers,
 * and keeps the layout in step with the window. Construction only fills defaults, because no
 * window exists yet. DoDataExchange then attaches the controls and moves the bar's values either
 * way, and OnInitialUpdate joins the view to its frame, loads the settings, prepares the grids and
 * shows the result. The order matters: controls have to be attached before settings and columns
 * are applied to them. After that the message map drives the view, and the handlers here are thin
 * entries into its row, layout and bar routines.
 */
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <climits>

// Creation through the runtime class uses the constructor without arguments, so that constructor
// has to stay. In the map below, a range entry catches all ids between its two ends. Quantity
// button 6 has a range of its own, so its id need not follow button 5's.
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
    ON_CONTROL(CBN_KILLFOCUS, IDC_DOME_SYMBOL, &CDomeView::OnSymbolKillFocus)
    ON_NOTIFY(NM_CLICK, IDC_DOME_LADDER_GRID, &CDomeView::OnLadderClick)
    ON_CONTROL(BN_CLICKED, IDC_DOME_CXL_ALL, &CDomeView::CancelAllOrders)
    ON_CONTROL(BN_CLICKED, IDC_DOME_CXL_BUYS, &CDomeView::CancelAllBuys)
    ON_CONTROL(BN_CLICKED, IDC_DOME_CXL_SELLS, &CDomeView::CancelAllSells)
    ON_COMMAND(ID_DOME_CANCEL_ALL, &CDomeView::CancelAllOrders)
    ON_CONTROL(CBN_SELENDOK, IDC_DOME_SYMBOL, &CDomeView::OnSymbolSelEndOk)
    ON_COMMAND(ID_DOME_SCROLL_BAR, &CDomeView::OnScrollBar)
    ON_UPDATE_COMMAND_UI(ID_DOME_SCROLL_BAR, &CDomeView::OnUpdateScrollBar)
    ON_COMMAND(ID_DOME_AUTOSIZE_COLUMNS, &CDomeView::OnAutoSizeColumns)
    ON_UPDATE_COMMAND_UI(ID_DOME_AUTOSIZE_COLUMNS, &CDomeView::OnUpdateAutoSizeColumns)
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CDomeView::OnLadderColumnMoved)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CDomeView::OnIdleUpdate)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CDomeView::OnToolTipText)
    ON_COMMAND(ID_DOME_OE_BAR, &CDomeView::OnToggleOeBar)
    ON_COMMAND(ID_DOME_POS_BAR, &CDomeView::OnTogglePosBar)
    ON_UPDATE_COMMAND_UI(ID_DOME_OE_BAR, &CDomeView::OnUpdateOeBar)
    ON_UPDATE_COMMAND_UI(ID_DOME_POS_BAR, &CDomeView::OnUpdatePosBar)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DOME_QTY_BUTTON1, IDC_DOME_QTY_BUTTON5, &CDomeView::OnQtyButton)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DOME_QTY_BUTTON6, IDC_DOME_QTY_BUTTON6, &CDomeView::OnQtyButton)
    ON_NOTIFY(NM_RCLICK, IDC_DOME_LADDER_GRID, &CDomeView::OnGridRightClick)
    ON_NOTIFY(NM_RCLICK, IDC_DOME_BID_GRID, &CDomeView::OnGridRightClick)
    ON_NOTIFY(NM_RCLICK, IDC_DOME_ASK_GRID, &CDomeView::OnGridRightClick)
    ON_COMMAND(ID_DOME_TAKE_PRICE, &CDomeView::OnTakeAtPrice)
    ON_COMMAND(ID_DOME_TAKE_STOP, &CDomeView::OnTakeStopAtPrice)
    ON_COMMAND(ID_DOME_TAKE_MARKET, &CDomeView::OnTakeAtMarket)
    ON_COMMAND(ID_DOME_JOIN_PRICE, &CDomeView::OnJoinAtPrice)
    ON_COMMAND(ID_DOME_JOIN_STOP, &CDomeView::OnJoinStopAtPrice)
    ON_COMMAND(ID_DOME_JOIN_MARKET, &CDomeView::OnJoinAtMarket)
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_CONTROL(STN_CLICKED, IDC_DOME_BID_LABEL, &CDomeView::OnBidLabel)
    ON_CONTROL(STN_CLICKED, IDC_DOME_ASK_LABEL, &CDomeView::OnAskLabel)
    ON_CONTROL(STN_CLICKED, IDC_DOME_LAST_LABEL, &CDomeView::OnLastLabel)
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_NOTIFY(UDN_DELTAPOS, IDC_DOME_QTY_SPIN, &CDomeView::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DOME_STOP_LIMIT_SPIN, &CDomeView::OnStopLimitSpin)
    ON_MESSAGE(WM_VSCROLL, &CDomeView::OnDepthScroll)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK1, &CDomeView::OnHkButton1)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK2, &CDomeView::OnHkButton2)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK3, &CDomeView::OnHkButton3)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK4, &CDomeView::OnHkButton4)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK5, &CDomeView::OnHkButton5)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK6, &CDomeView::OnHkButton6)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK7, &CDomeView::OnHkButton7)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK8, &CDomeView::OnHkButton8)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK9, &CDomeView::OnHkButton9)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK10, &CDomeView::OnHkButton10)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK11, &CDomeView::OnHkButton11)
    ON_CONTROL(BN_CLICKED, IDC_DOME_HK12, &CDomeView::OnHkButton12)
    ON_COMMAND(ID_DOME_HK_SETUP, &CDomeView::OnHkButtonSetup)
    ON_UPDATE_COMMAND_UI(ID_DOME_HK_SETUP, &CDomeView::OnUpdateHkButtonSetup)
    ON_COMMAND(ID_DOME_SETTINGS, &CDomeView::OnSettings)
    ON_COMMAND(ID_DOME_CHANGE, &CDomeView::OnChangeOrders)
    ON_COMMAND(ID_DOME_CANCEL, &CDomeView::OnCancelOrders)
    ON_UPDATE_COMMAND_UI(ID_DOME_CHANGE, &CDomeView::OnUpdateChangeOrders)
    ON_UPDATE_COMMAND_UI(ID_DOME_CANCEL, &CDomeView::OnUpdateCancelOrders)
    ON_CONTROL(BN_CLICKED, IDC_DOME_COVER_POS, &CDomeView::OnCoverPos)
END_MESSAGE_MAP()

CDomeView::CDomeView() : CFormView(IDD_DOME_FORM)
{
    // The three position arrays start as zeros, which would put all kinds in column 0, so they get
    // their real positions before anything can look up a column.
    ResetColumnPositions();
    ClearHkButtons();
    // These colours go into the label objects alone; their windows are attached later, in
    // DoDataExchange. The three channels of each colour are equal (0xE6E6E6 is 230, 230, 230), so
    // COLORREF's blue-green-red order makes no difference here.
    for (CQelStatic& label : m_HeaderLabel) {
        label.SetBkgrndColor(DefaultLabelBack);
        label.SetTextColor(0xE6E6E6);
    }
    for (int i = 0; i < 12; ++i) {
        // The pointers refer to this view's own button members: they are never freed and stay
        // valid as long as the view does.
        m_HkButtons[i] = &m_HkButton[i];
        m_HkButton[i].m_crBkgrnd = 0x2D2D2D;
        m_HkButton[i].m_crText = 0xE6E6E6;
    }
    // The custom theme starts as the Soft preset; the presets in the order
    // Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava.
    std::copy(std::begin(CLevelTwoTheme::Soft), std::end(CLevelTwoTheme::Soft), m_CustomColours);
    // The place in this list is the row in m_ThemeColours, so reordering it changes which preset a
    // row number means. Row 0 is Classic, row 4 Storm and row 8 Lava.
    const COLORREF* sets[9] = {CLevelTwoTheme::Classic, CLevelTwoTheme::Soft,   CLevelTwoTheme::Dark,
                               CLevelTwoTheme::Ocean,   CLevelTwoTheme::Storm,  CLevelTwoTheme::Fog,
                               CLevelTwoTheme::Copper,  CLevelTwoTheme::Gold,   CLevelTwoTheme::Lava};
    // A row of m_ThemeColours holds seven colours, so SetSize must not exceed 7, or the copy would
    // run into the next row.
    for (int s = 0; s < 9; ++s)
        std::copy(sets[s], sets[s] + CLevelTwoTheme::SetSize, m_ThemeColours[s]);
}

// The frame's back pointer is cleared only while it still names this view, so a view that has
// since taken its place stays linked. m_Frame is null when OnInitialUpdate never ran or found no
// CDomeFrame. When it is set, the frame object must still exist here, because it is read.
CDomeView::~CDomeView()
{
    if (m_Frame != nullptr && m_Frame->m_View == this)
        m_Frame->m_View = nullptr;
}

// The result is tested for null in OnInitialUpdate, which then keeps the member defaults.
CGlobal* CDomeView::Global()
{
    return CGlobal::Instance();
}

// Runs for both directions of UpdateData. The attaching part comes first in either case, since the
// value routines at the end work on the attached controls. An already attached control is left as
// it is, so repeated calls do no harm. The price box and the contract tree are not attached here:
// m_PriceEdit is only the form's placeholder for the price box, and the tree is subclassed in
// OnInitialUpdate.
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
    DDX_Control(pDX, IDC_DOME_BUY, m_BuyButton);
    DDX_Control(pDX, IDC_DOME_SELL, m_SellButton);
    DDX_Control(pDX, IDC_DOME_CXL_BUYS, m_CxlBuysButton);
    DDX_Control(pDX, IDC_DOME_CXL_SELLS, m_CxlSellsButton);
    DDX_Control(pDX, IDC_DOME_COVER_POS, m_CoverPosButton);
    DDX_Control(pDX, IDC_DOME_SCROLL_UP, m_ScrollUpButton);
    DDX_Control(pDX, IDC_DOME_SCROLL_DOWN, m_ScrollDownButton);
    DDX_Control(pDX, IDC_DOME_QTY_SPIN, m_QtySpin);
    DDX_Control(pDX, IDC_DOME_STOP_LIMIT_SPIN, m_StopLimitSpin);
    DDX_Control(pDX, IDC_DOME_PRICE_PLACE, m_PriceEdit);
    DDX_Control(pDX, IDC_DOME_POS_BOT, m_BoughtQtyEdit);
    DDX_Control(pDX, IDC_DOME_POS_BOT_AVG, m_BoughtPriceEdit);
    DDX_Control(pDX, IDC_DOME_POS, m_PosEdit);
    DDX_Control(pDX, IDC_DOME_POS_SLD, m_SoldQtyEdit);
    DDX_Control(pDX, IDC_DOME_POS_SLD_AVG, m_SoldPriceEdit);
    DDX_Control(pDX, IDC_DOME_POS_PNL, m_PnlEdit);
    // The index ties a label's window to its HeaderLabel value: index 3, BidLabel, gets id 1024,
    // and index 0, AskSizeLabel, gets 1500. The id table and the enum have to change together.
    for (int i = 0; i < 5; ++i)
        DDX_Control(pDX, static_cast<int>(HeaderLabelIds[i]), m_HeaderLabel[i]);
    // The ids are spelled out, so they need not be consecutive. Their order must match the click
    // handlers: HK1 is at index 0, and OnHkButton1 runs the hot key of record 0.
    static constexpr int HkIds[12] = {IDC_DOME_HK1, IDC_DOME_HK2, IDC_DOME_HK3, IDC_DOME_HK4,  IDC_DOME_HK5,  IDC_DOME_HK6,
                                      IDC_DOME_HK7, IDC_DOME_HK8, IDC_DOME_HK9, IDC_DOME_HK10, IDC_DOME_HK11, IDC_DOME_HK12};
    for (int i = 0; i < 12; ++i)
        DDX_Control(pDX, HkIds[i], m_HkButton[i]);
    // The bar's values: the quantity, the five combos' texts and the
    // stop-limit price, and the quantity button selection.
    if (pDX->m_bSaveAndValidate) {
        // Saving: the controls are the source and the members the target.
        ReadBarControls();
        ReadQtyButtonSelection();
    } else {
        // Showing: the members overwrite what stands in the controls, so text typed but not yet
        // read back is lost.
        WriteBarControls();
        ShowQtyButtonTexts();
    }
}

void CDomeView::OnInitialUpdate()
{
    // The base class does a first UpdateData(FALSE), which attaches the controls. The steps below
    // depend on that, so nothing touching a control may move above this call.
    CFormView::OnInitialUpdate();
    EnableToolTips(TRUE);
    // Without the registration OLE would not deliver drags to OnDragOver and OnDrop.
    m_DropTarget.Register(this);
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // The cast gives null under any other kind of parent frame; the view then goes on without a
    // frame link.
    m_Frame = dynamic_cast<CDomeFrame*>(GetParentFrame());
    if (m_Frame != nullptr)
        m_Frame->m_View = this;
    // IsPriceLadder answers from this copy. Without a global object the default stays, which is
    // the price ladder.
    if (const CGlobal* global = Global())
        m_PriceLadderMode = global->PriceLadderMode;
    // The tree is optional: a form without this control skips the subclassing.
    if (GetDlgItem(IDC_DOME_TREE) != nullptr)
        m_ContractTree.SubclassDlgItem(IDC_DOME_TREE, this);
    InitLayout();
    // The mask has all bits set, so no group of settings is left out on this first load.
    LoadSettings(true, ~0u);
    InitBarControls();
    // The arguments are the view's own arrays, passed by reference. Emptying those members inside
    // the routine before reading the arguments would lose the columns.
    SetupBookColumns(m_BidColumns, m_AskColumns);
    ResetDepthGrids(true);
    SetupLadderColumns(m_LadderColumns);
    RelayoutView();
    ResetPositionBar();
    ClearHeaderLabels();
    // Repeats the transfer made by the base class, this time with the values the steps above have
    // put into the members.
    UpdateData(FALSE);
}

// WM_SIZE can arrive while the window is being created, before OnInitialUpdate, so what runs here
// has to cope with controls not yet attached. The scroll bars are hidden after the base class
// call, which may bring them back. Hiding one enlarges the client area and can send a nested
// WM_SIZE; that ends by itself, as there is then no bar left to hide.
void CDomeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_BackPainted = false;
    // The layout fills whatever size the view gets: the form's own scroll
    // bars stay away.
    ShowScrollBar(SB_BOTH, FALSE);
    // Comes last so that it measures the client area without the scroll bars.
    RelayoutView();
}

// Goes through the full RebuildLadder rather than CentreLadder alone.
void CDomeView::OnRecenter()
{
    RebuildLadder();
}

// A button click reaches this through ON_COMMAND, because BN_CLICKED and a menu command share the
// notification code 0.
void CDomeView::OnScrollUpButton()
{
    OnScrollUp();
}

void CDomeView::OnScrollDownButton()
{
    OnScrollDown();
}

// The check mark is taken from m_ShowHeader at each update, so code that changes the option need
// not touch the menu.
void CDomeView::OnUpdateColumnHeaders(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_ShowHeader);
}
