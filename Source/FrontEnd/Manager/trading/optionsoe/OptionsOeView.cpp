/*
 * Runs the options order form inside its frame: it binds the dialog controls, switches the bars on
 * and off, colours the controls and passes grid, tool tip and menu events to the layout and
 * refresh methods. Start-up goes through OnInitialUpdate, which binds the controls before it loads
 * the settings and then lays out the bars and grids from them. After that, commands flip a flag in
 * m_Bars, m_Level2Bar or Settings and call the method that applies it, while the update handlers
 * read the same flags back for check marks and enabling. The idle step runs those update handlers
 * for the form's own controls as well. The frame and the view point at each other through m_Frame
 * and View.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeGreeksDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeHistoryDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeTicket.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

// Dynamic creation needs the default constructor. In the map below, the bar commands use ranges of
// a single id because a range handler receives the id, which a plain command handler does not;
// that lets OnBarCommand serve them all. The expiration, strike and call/put lists are mapped for
// both a choice and the loss of focus, so their handlers can run twice for one choice and must
// bear being repeated.
IMPLEMENT_DYNCREATE(COptionsOeView, CFormView)

BEGIN_MESSAGE_MAP(COptionsOeView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_CONTROL(CBN_KILLFOCUS, IDC_OOE_UNDERLYING, &COptionsOeView::OnUnderlyingKillFocus)
    ON_CONTROL(CBN_SELENDOK, IDC_OOE_UNDERLYING, &COptionsOeView::OnUnderlyingSelEndOk)
    ON_CONTROL(CBN_SELENDOK, IDC_OOE_EXPIRATION, &COptionsOeView::OnExpirationChosen)
    ON_CONTROL(CBN_KILLFOCUS, IDC_OOE_EXPIRATION, &COptionsOeView::OnExpirationChosen)
    ON_CONTROL(CBN_SELENDOK, IDC_OOE_STRIKE, &COptionsOeView::OnStrikeChosen)
    ON_CONTROL(CBN_KILLFOCUS, IDC_OOE_STRIKE, &COptionsOeView::OnStrikeChosen)
    ON_CONTROL(CBN_SELENDOK, IDC_OOE_CALLPUT, &COptionsOeView::OnStrikeChosen)
    ON_CONTROL(CBN_KILLFOCUS, IDC_OOE_CALLPUT, &COptionsOeView::OnStrikeChosen)
    ON_COMMAND_RANGE(ID_OOE_SYMBOL_BAR, ID_OOE_SYMBOL_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_OPTIONS_L1_BAR, ID_OOE_OPTIONS_L1_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_UNDERLYING_L1_BAR, ID_OOE_UNDERLYING_L1_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_GREEKS_BAR, ID_OOE_GREEKS_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_OE_BAR, ID_OOE_OE_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_EXPANDED_OE_BAR, ID_OOE_EXPANDED_OE_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_OPEN_ORDERS_BAR, ID_OOE_OPEN_ORDERS_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_DESK_BAR, ID_OOE_DESK_BAR, &COptionsOeView::OnBarCommand)
    ON_COMMAND_RANGE(ID_OOE_LEVEL2_BAR, ID_OOE_LEVEL2_BAR, &COptionsOeView::OnBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_SYMBOL_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_OPTIONS_L1_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_UNDERLYING_L1_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_GREEKS_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_OE_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_EXPANDED_OE_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_OPEN_ORDERS_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_DESK_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_HOT_BUTTON_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(ID_OOE_LEVEL2_BAR, &COptionsOeView::OnUpdateBarCommand)
    ON_COMMAND(ID_OOE_COLUMN_HEADERS, &COptionsOeView::OnColumnHeaders)
    ON_UPDATE_COMMAND_UI(ID_OOE_COLUMN_HEADERS, &COptionsOeView::OnUpdateColumnHeaders)
    ON_COMMAND(ID_OOE_SCROLL_BAR, &COptionsOeView::OnScrollBarCmd)
    ON_UPDATE_COMMAND_UI(ID_OOE_SCROLL_BAR, &COptionsOeView::OnUpdateScrollBarCmd)
    ON_COMMAND(ID_OOE_TOOL_TIPS, &COptionsOeView::OnToolTipsCmd)
    ON_UPDATE_COMMAND_UI(ID_OOE_TOOL_TIPS, &COptionsOeView::OnUpdateToolTipsCmd)
    ON_COMMAND(ID_OOE_SAVE_AS_DEFAULT, &COptionsOeView::OnSaveAsDefaultCmd)
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &COptionsOeView::OnGridColumnMoved)
    ON_MESSAGE(WM_VSCROLL, &COptionsOeView::OnGridScroll)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &COptionsOeView::OnToolTipText)
    ON_UPDATE_COMMAND_UI(IDC_OOE_SYM_RADIO, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_UNDER_RADIO, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_UNDERLYING, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_EXPIRATION, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_STRIKE, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_CALLPUT, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_SYMBOL, &COptionsOeView::OnUpdateContractControls)
    ON_UPDATE_COMMAND_UI(IDC_OOE_HISTORY, &COptionsOeView::OnUpdateHistoryButton)
    ON_NOTIFY(NM_CLICK, IDC_OOE_BID_GRID, &COptionsOeView::OnMontageClick)
    ON_NOTIFY(NM_CLICK, IDC_OOE_ASK_GRID, &COptionsOeView::OnMontageClick)
    ON_NOTIFY(NM_DBLCLK, IDC_OOE_BID_GRID, &COptionsOeView::OnMontageDoubleClick)
    ON_NOTIFY(NM_DBLCLK, IDC_OOE_ASK_GRID, &COptionsOeView::OnMontageDoubleClick)
    ON_CONTROL(BN_CLICKED, IDC_OOE_BUY, &COptionsOeView::OnBuyClicked)
    ON_CONTROL(BN_CLICKED, IDC_OOE_SELL, &COptionsOeView::OnSellClicked)
    ON_CONTROL(BN_CLICKED, IDC_OOE_SEND, &COptionsOeView::OnSendClicked)
    ON_CONTROL(BN_CLICKED, IDC_OOE_CLEAR, &COptionsOeView::OnClearClicked)
    ON_CONTROL(CBN_SELCHANGE, IDC_OOE_ACCOUNT, &COptionsOeView::OnAccountSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_OOE_DEST, &COptionsOeView::OnDestSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_OOE_SIDE, &COptionsOeView::OnSideSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_OOE_DESK, &COptionsOeView::OnDeskSelChange)
    ON_CONTROL(CBN_SELENDOK, IDC_OOE_SIDE, &COptionsOeView::OnSideOrOpenCloseChosen)
    ON_CONTROL(CBN_SELENDOK, IDC_OOE_OPEN_CLOSE, &COptionsOeView::OnSideOrOpenCloseChosen)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OOE_QTY_SPIN, &COptionsOeView::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OOE_STOP_LIMIT_SPIN, &COptionsOeView::OnStopSpin)
    ON_UPDATE_COMMAND_UI(IDC_OOE_STOP_LIMIT, &COptionsOeView::OnUpdateStopLimit)
    ON_UPDATE_COMMAND_UI(IDC_OOE_PRICE_TYPE, &COptionsOeView::OnUpdatePriceType)
    ON_WM_PAINT()
    ON_COMMAND(ID_OOE_GREEKS_SETUP, &COptionsOeView::OnGreeksSetup)
    ON_CONTROL(BN_CLICKED, IDC_OOE_HISTORY, &COptionsOeView::OnHistoryButton)
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(ID_OOE_HIGHLIGHT, &COptionsOeView::OnHighlight)
    ON_COMMAND(ID_OOE_REMOVE_HIGHLIGHT, &COptionsOeView::OnRemoveHighlight)
    ON_COMMAND(ID_OOE_RESIZE_COLUMNS, &COptionsOeView::OnResizeColumns)
    ON_UPDATE_COMMAND_UI(ID_OOE_HIGHLIGHT, &COptionsOeView::OnUpdateHighlight)
    ON_UPDATE_COMMAND_UI(ID_OOE_REMOVE_HIGHLIGHT, &COptionsOeView::OnUpdateRemoveHighlight)
    ON_UPDATE_COMMAND_UI(ID_OOE_RESIZE_COLUMNS, &COptionsOeView::OnUpdateResizeColumns)
    ON_UPDATE_COMMAND_UI(ID_OOE_QUICK_CHANGE, &COptionsOeView::OnUpdateQuickChange)
    ON_NOTIFY(NM_RCLICK, IDC_OOE_OPEN_ORDERS, &COptionsOeView::OnOpenOrdersRightClick)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OOE_OO_CANCEL, ID_OOE_OO_HISTORY, &COptionsOeView::OnUpdateOpenOrderCommand)
    ON_MESSAGE(WM_KICKIDLE, &COptionsOeView::OnKickIdle)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &COptionsOeView::OnKickIdle)
    ON_COMMAND(ID_OOE_SETTINGS, &COptionsOeView::OnSettings)
    ON_UPDATE_COMMAND_UI(ID_OOE_HOT_BUTTON_SETUP, &COptionsOeView::OnUpdateHotButtonCommand)
END_MESSAGE_MAP()

namespace {

// The bar flag a command switches.
struct BarCommand {
    // Command id as it appears in the message map; FindBarCommand searches by it.
    UINT Id;
    int Bar; // OptionsOeBar, or -1 for the Level II bar
};
// A bar needs its row here as well as its message map entries: without the row both bar handlers
// return without doing anything.
constexpr BarCommand BarCommands[] = {
    {ID_OOE_SYMBOL_BAR, static_cast<int>(OptionsOeBar::Symbol)},
    {ID_OOE_OPTIONS_L1_BAR, static_cast<int>(OptionsOeBar::OptionsL1)},
    {ID_OOE_UNDERLYING_L1_BAR, static_cast<int>(OptionsOeBar::UnderlyingL1)},
    {ID_OOE_GREEKS_BAR, static_cast<int>(OptionsOeBar::Greeks)},
    {ID_OOE_OE_BAR, static_cast<int>(OptionsOeBar::OrderEntry)},
    {ID_OOE_EXPANDED_OE_BAR, static_cast<int>(OptionsOeBar::ExpandedOe)},
    {ID_OOE_OPEN_ORDERS_BAR, static_cast<int>(OptionsOeBar::OpenOrders)},
    {ID_OOE_DESK_BAR, static_cast<int>(OptionsOeBar::Desk)},
    {ID_OOE_HOT_BUTTON_BAR, static_cast<int>(OptionsOeBar::HotButton)},
    {ID_OOE_LEVEL2_BAR, -1},
};

// Gives the table row for a command id, or null when the id has no row; both callers test for null
// before they read the bar number.
const BarCommand* FindBarCommand(UINT id)
{
    // The loop variable must stay a reference: the address returned is then that of the static
    // table's row and not of a copy that dies with the loop.
    for (const BarCommand& command : BarCommands)
        if (command.Id == id)
            return &command;
    return nullptr;
}

// Manager logs in as a manager station, whose windows make no hot buttons.
bool ManagerStation()
{
    // With no global object or no settings host the answer is true, so the hot button commands
    // stay disabled until a host says otherwise.
    const CGlobal* global = CGlobal::Instance();
    return global == nullptr || global->SettingsHost == nullptr || global->SettingsHost->ManagerFlag();
}

} // namespace

// Sets up state that needs no window: the bars shown at first, the column tables and the button
// colours. The controls have no window yet, so anything that touches one has to wait for
// OnInitialUpdate, where LoadSettings also runs after these defaults.
COptionsOeView::COptionsOeView() : CFormView(IDD_OPTIONSOE_FORM)
{
    m_Bars[static_cast<size_t>(OptionsOeBar::Symbol)] = true;
    m_Bars[static_cast<size_t>(OptionsOeBar::OptionsL1)] = true;
    m_Bars[static_cast<size_t>(OptionsOeBar::UnderlyingL1)] = true;
    m_Bars[static_cast<size_t>(OptionsOeBar::OrderEntry)] = true;
    // No column has the position -1, so an entry not yet filled cannot be mistaken for column 0.
    for (auto& indices : m_ColumnIndex)
        indices.fill(-1);
    // The first two grids get seven columns, of which the first three start with 50 and the rest
    // with 0: t = 2 gives Set(2, 50) and t = 3 gives Set(3, 0). The resize has to come first,
    // since indexing a vector does not grow it.
    for (int g = 0; g < 2; ++g) {
        m_Columns[g].resize(7);
        for (int t = 0; t < 7; ++t)
            m_Columns[g][static_cast<size_t>(t)].Set(t, t < 3 ? 50 : 0);
    }
    // The exchange grid has six columns and only the last starts with 0: t = 4 gives Set(4, 50), t
    // = 5 gives Set(5, 0).
    m_Columns[ExchGrid].resize(6);
    for (int t = 0; t < 6; ++t)
        m_Columns[ExchGrid][static_cast<size_t>(t)].Set(t, t < 5 ? 50 : 0);
    // The reference wrappers make the loop write to the buttons' own members; a plain list of
    // values would hold copies and leave the buttons unchanged.
    for (COLORREF& button : {std::ref(m_Buy.m_crBkgrnd), std::ref(m_Sell.m_crBkgrnd), std::ref(m_HkButton.m_crBkgrnd)})
        button = 0x2D2D2D;
    for (COLORREF& text : {std::ref(m_Buy.m_crText), std::ref(m_Sell.m_crText), std::ref(m_HkButton.m_crText)})
        text = 0xE6E6E6;
    m_UnderlyingRow.Reset();
    m_ContractRow.Reset();
}

// Clears the frame's pointer only when it still names this view, so that destroying an old view
// does not cut off one that has since taken its place.
COptionsOeView::~COptionsOeView()
{
    if (m_Frame != nullptr && m_Frame->View == this)
        m_Frame->View = nullptr;
}

CGlobal* COptionsOeView::Global() const
{
    return CGlobal::Instance();
}

// Attaches the member objects to the dialog's controls. The base class's OnInitialUpdate triggers
// the first exchange, and later exchanges leave controls that are already attached alone. Each id
// listed has to exist in the form's dialog template.
void COptionsOeView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OOE_UNDERLYING, m_Underlying);
    DDX_Control(pDX, IDC_OOE_EXPIRATION, m_Expiration);
    DDX_Control(pDX, IDC_OOE_STRIKE, m_Strike);
    DDX_Control(pDX, IDC_OOE_CALLPUT, m_CallPut);
    DDX_Control(pDX, IDC_OOE_OPEN_CLOSE, m_OpenClose);
    DDX_Control(pDX, IDC_OOE_SWIPE, m_Swipe);
    DDX_Control(pDX, IDC_OOE_DESK, m_Desk);
    DDX_Control(pDX, IDC_OOE_SYMBOL, m_SymbolField);
    DDX_Control(pDX, IDC_OOE_HISTORY_LIST, m_History);
    DDX_Control(pDX, IDC_OOE_SIDE, m_SideCombo);
    DDX_Control(pDX, IDC_OOE_PRICE_TYPE, m_PriceType);
    DDX_Control(pDX, IDC_OOE_DEST, m_Dest);
    DDX_Control(pDX, IDC_OOE_ACCOUNT, m_Account);
    DDX_Control(pDX, IDC_OOE_CLEARING, m_Clearing);
    DDX_Control(pDX, IDC_OOE_TIF, m_Tif);
    DDX_Control(pDX, IDC_OOE_CURRENCY, m_Currency);
    DDX_Control(pDX, IDC_OOE_DISPLAY_QTY, m_DisplayQty);
    DDX_Control(pDX, IDC_OOE_QTY, m_Qty);
    DDX_Control(pDX, IDC_OOE_STOP_LIMIT, m_StopPrice);
    DDX_Control(pDX, IDC_OOE_QTY_SPIN, m_QtySpin);
    DDX_Control(pDX, IDC_OOE_STOP_LIMIT_SPIN, m_StopLimitSpin);
    DDX_Control(pDX, IDC_OOE_OPEN_ORDERS, m_OpenOrders);
    DDX_Control(pDX, IDC_OOE_BUY, m_Buy);
    DDX_Control(pDX, IDC_OOE_SELL, m_Sell);
    DDX_Control(pDX, IDC_OOE_HK0, m_HkButton);
    DDX_Control(pDX, IDC_OOE_HISTORY, m_HistoryButton);
    // The grids sit in an array indexed by the Grid values, so these ids and that order have to
    // agree with the handlers that turn an id or window back into a Grid. The price field m_Price
    // is not bound here, and the handlers below test its window before using it.
    DDX_Control(pDX, IDC_OOE_BID_GRID, m_Grids[BidGrid]);
    DDX_Control(pDX, IDC_OOE_ASK_GRID, m_Grids[AskGrid]);
    DDX_Control(pDX, IDC_OOE_EXCH_GRID, m_Grids[ExchGrid]);
}

// Finishes the form once its window exists. The order matters: the base call binds the controls
// that InitControls and the layout work on, and the settings are loaded before the steps that
// depend on them, such as ApplyToolTips.
void COptionsOeView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // The cast gives null under any other kind of parent frame, which is why uses of m_Frame are
    // guarded by a null test.
    m_Frame = dynamic_cast<COptionsOeFrame*>(GetParentFrame());
    if (m_Frame != nullptr)
        m_Frame->View = this;
    // MoveWindow expects coordinates relative to the parent while GetWindowRect gives screen ones,
    // hence the conversion. The button loses one pixel at its right edge: a width of 60 becomes
    // 59.
    if (CWnd* history = GetDlgItem(IDC_OOE_HISTORY)) {
        CRect rect;
        history->GetWindowRect(&rect);
        ScreenToClient(&rect);
        history->MoveWindow(rect.left, rect.top, rect.Width() - 1, rect.Height());
    }
    InitControls();
    // A drop target can be registered only once, so a repeated initial update must not register it
    // again.
    if (m_DropTarget.GetRegisteredWindow() == nullptr)
        m_DropTarget.Register(this);
    LoadSettings();
    BuildHotButtons();
    InitMontage();
    LayoutBars();
    LayoutGrids();
    ApplyToolTips(Settings.ToolTips);
    if (m_Frame != nullptr && !m_Frame->ShowStatus && m_Frame->StatusBarDlg.GetSafeHwnd() != nullptr)
        m_Frame->StatusBarDlg.ShowWindow(SW_HIDE);
}

// Returns the control's window text, or an empty string when the form has no control with that id;
// a caller cannot tell a missing control from an empty one.
CString COptionsOeView::ControlText(UINT id) const
{
    CString text;
    if (const CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

void COptionsOeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A new size exposes areas the last full fill did not cover, so the next erase has to paint
    // the whole background again.
    m_BackPainted = false;
    // The form view's base class can bring up its own scroll bars when the window is smaller than
    // the dialog template, so they are hidden after the base call; before it they could come back.
    ShowScrollBar(SB_BOTH, FALSE);
    LayoutGrids();
}

// Fills the dark background once after each resize and leaves later erases to the base class.
// Returning TRUE tells Windows that the background is done, so it is not erased a second time.
BOOL COptionsOeView::OnEraseBkgnd(CDC* pDC)
{
    if (m_BackPainted)
        return CFormView::OnEraseBkgnd(pDC);
    FillViewBackground(*this, *pDC, {&m_Grids[BidGrid], &m_Grids[AskGrid], &m_Grids[ExchGrid]}, 0x2D2D2D);
    m_BackPainted = true;
    return TRUE;
}

// Chooses text colour, back colour and brush by control, in this order: the side list, the Greeks
// fields, other labels and buttons, and last the contract lists. Windows paints with the returned
// brush after the handler has ended and does not free it, so the brushes are members and not
// locals.
HBRUSH COptionsOeView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The null test on this handle matters in the comparisons below: a control that is not yet
    // bound also gives a null handle, and two nulls would count as a match.
    const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hwnd != nullptr && (hwnd == m_SideCombo.GetSafeHwnd() || ::IsChild(m_SideCombo.GetSafeHwnd(), hwnd))) {
        // The side colours can differ from one call to the next, so this brush is made anew each
        // time; the old one is deleted first because creating over a held handle would leak it.
        m_SideBrush.DeleteObject();
        m_SideBrush.CreateSolidBrush(m_SideBack);
        pDC->SetBkColor(m_SideBack);
        pDC->SetTextColor(m_SideText2);
        return reinterpret_cast<HBRUSH>(m_SideBrush.GetSafeHandle());
    }
    // The underlying list also matches through its child windows, such as an edit part, which
    // sends its own colour message. The other three lists match by their own window only.
    const bool contract = hwnd != nullptr
                          && (hwnd == m_Underlying.GetSafeHwnd() || ::IsChild(m_Underlying.GetSafeHwnd(), hwnd)
                              || hwnd == m_Expiration.GetSafeHwnd() || hwnd == m_Strike.GetSafeHwnd()
                              || hwnd == m_CallPut.GetSafeHwnd());
    if (!contract && nCtlColor == CTLCOLOR_STATIC && pWnd != nullptr) {
        // The Greeks bar's fields in their own colours (a falling change, a
        // short position in red).
        if (const BarField* field = GreekField(static_cast<UINT>(pWnd->GetDlgCtrlID()))) {
            // One brush serves all the Greeks fields and is rebuilt only when the wanted back
            // colour differs from the last one. Two neighbouring fields with the same colour share
            // it, while a field in another colour replaces it.
            if (m_GreekBrush.GetSafeHandle() == nullptr || m_GreekBack != field->Back) {
                m_GreekBrush.DeleteObject();
                m_GreekBrush.CreateSolidBrush(field->Back);
                m_GreekBack = field->Back;
            }
            pDC->SetBkColor(field->Back);
            pDC->SetTextColor(field->Fore);
            return reinterpret_cast<HBRUSH>(m_GreekBrush.GetSafeHandle());
        }
    }
    if (!contract) {
        // The labels and check boxes on the view's dark background.
        if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
            return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
        // The dark colour is a constant, so this brush is made once and kept for the life of the
        // view.
        if (m_BackBrush.GetSafeHandle() == nullptr)
            m_BackBrush.CreateSolidBrush(0x2D2D2D);
        pDC->SetBkColor(0x2D2D2D);
        pDC->SetTextColor(0xE6E6E6);
        return reinterpret_cast<HBRUSH>(m_BackBrush.GetSafeHandle());
    }
    // Made on first use and then kept: a later change of m_ContractBack reaches the brush only if
    // the old one is deleted, although the colour behind the text follows at once.
    if (m_ContractBrush.GetSafeHandle() == nullptr)
        m_ContractBrush.CreateSolidBrush(m_ContractBack);
    pDC->SetBkColor(m_ContractBack);
    pDC->SetTextColor(m_ContractText);
    return reinterpret_cast<HBRUSH>(m_ContractBrush.GetSafeHandle());
}

// ------------------------------------------------------------- bars

bool COptionsOeView::BarShown(OptionsOeBar bar) const
{
    return m_Bars[static_cast<size_t>(bar)];
}

// Flips the flag of the bar behind the command and lays the bars out again. An id without a table
// row changes nothing.
void COptionsOeView::OnBarCommand(UINT id)
{
    const BarCommand* command = FindBarCommand(id);
    if (command == nullptr)
        return;
    // The Level II bar has its own flag outside m_Bars, so the -1 must be caught before it is used
    // as an index; cast to size_t it would point far beyond the array.
    if (command->Bar < 0) {
        m_Level2Bar = !m_Level2Bar;
    } else {
        bool& flag = m_Bars[static_cast<size_t>(command->Bar)];
        flag = !flag;
        // Hiding the desk bar also drops the frame's desk order number, so that no order stays
        // selected behind a hidden bar; showing it leaves the number alone.
        if (command->Bar == static_cast<int>(OptionsOeBar::Desk) && !flag && m_Frame != nullptr)
            m_Frame->DeskOrderNumber = 0;
    }
    LayoutBars();
}

void COptionsOeView::OnUpdateBarCommand(CCmdUI* pCmdUI)
{
    const BarCommand* command = FindBarCommand(pCmdUI->m_nID);
    if (command == nullptr)
        return;
    // The same split as in OnBarCommand: the negative bar number must not reach the array.
    const bool on = command->Bar < 0 ? m_Level2Bar : m_Bars[static_cast<size_t>(command->Bar)];
    pCmdUI->SetCheck(on);
    // Only the window turns the desk bar on; the hot button bar never
    // shows on a manager station.
    pCmdUI->Enable(command->Bar != static_cast<int>(OptionsOeBar::Desk)
                   && (command->Bar != static_cast<int>(OptionsOeBar::HotButton) || !ManagerStation()));
}

// The idle step: the form's controls follow their update handlers (the
// contract lists, the price type and the stop limit), then the default.
LRESULT COptionsOeView::OnKickIdle(WPARAM wParam, LPARAM lParam)
{
    // FALSE leaves controls without an update handler as they are; TRUE would disable them, which
    // on this form would grey out fields that simply have no handler.
    UpdateDialogControls(this, FALSE);
    // Hands the current message on to the default processing with its original parameters.
    return Default();
}

void COptionsOeView::OnUpdateHotButtonCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!ManagerStation());
}

void COptionsOeView::BuildHotButtons()
{
    // A manager station (Manager always is one) makes no buttons: the band
    // stays hidden and empty, its slots kept as read.
    if (ManagerStation() && m_HkButton.GetSafeHwnd() != nullptr)
        m_HkButton.ShowWindow(SW_HIDE);
}

void COptionsOeView::OnOwnOrderUpdate(const COrderUpdateFields&, const COrderUpdateItem*)
{
    if (ManagerStation())
        return;
}

void COptionsOeView::LoadOwnOrders()
{
    if (ManagerStation())
        return;
}

void COptionsOeView::OnColumnHeaders()
{
    Settings.ShowHeader = !Settings.ShowHeader;
    ApplyHeaderHeights();
}

void COptionsOeView::OnUpdateColumnHeaders(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(Settings.ShowHeader);
}

// Switches the scroll bars of the offer and exchange grids. The bid grid is left out because its
// position comes from the offer grid through OnGridScroll. The grids are laid out again at the
// end, once the new scroll bar state is set.
void COptionsOeView::OnScrollBarCmd()
{
    Settings.ShowScroll = !Settings.ShowScroll;
    for (Grid grid : {AskGrid, ExchGrid})
        if (m_Grids[grid].GetSafeHwnd() != nullptr) {
            m_Grids[grid].SetShowScrollBars(Settings.ShowScroll);
            m_Grids[grid].ResetScrollBars();
            m_Grids[grid].Invalidate();
        }
    LayoutGrids();
}

void COptionsOeView::OnUpdateScrollBarCmd(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(Settings.ShowScroll);
}

void COptionsOeView::OnToolTipsCmd()
{
    Settings.ToolTips = !Settings.ToolTips;
    ApplyToolTips(Settings.ToolTips);
}

BOOL COptionsOeView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The value fields are rectangle tools named by their control id, the
    // controls window tools.
    return FillToolTip(m_hWnd, pNMHDR, pResult, [this](int id) { return ToolTipFor(id); });
}

void COptionsOeView::OnUpdateToolTipsCmd(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(Settings.ToolTips);
}

// Lets the user edit a copy of the Greeks settings, so any answer other than OK leaves the bar as
// it was. A RunGreeksDialog callback, when set, takes the place of the modal run; otherwise the
// global object runs the dialog, or the dialog runs itself when there is none.
void COptionsOeView::OnGreeksSetup()
{
    CGlobal* global = Global();
    COoeGreekBarDlg dialog(this);
    dialog.Greeks = Settings.Greeks;
    const INT_PTR answer = RunGreeksDialog ? RunGreeksDialog(dialog)
                           : global != nullptr ? global->DoModalDialog(&dialog, true)
                                               : dialog.DoModal();
    if (answer != IDOK)
        return;
    Settings.Greeks = dialog.Greeks;
    // The places come first, because the new choice can move a code to another field, and the
    // refresh then writes values into the new places.
    LayoutGreeksBar();
    RefreshGreeksBar();
}

// A choice in the side or O/C list moves on to the next field.
void COptionsOeView::OnSideOrOpenCloseChosen()
{
    // The pointers can be compared because both lists are attached to member objects, so GetFocus
    // returns those very objects. When the focus is elsewhere, even in a child window of a list,
    // it is not moved.
    CWnd* focus = CWnd::GetFocus();
    if (focus == nullptr || (focus != &m_SideCombo && focus != &m_OpenClose))
        return;
    if (CWnd* next = GetNextDlgTabItem(focus))
        next->SetFocus();
}

void COptionsOeView::OnHistoryButton()
{
    // The click that closed the pop-up does not open it again.
    if (m_HistoryPopup != nullptr || ::GetTickCount64() - m_HistoryClosedAt <= 250)
        return;
    // The pointer blocks the button while it is set, so it has to be cleared, and the closing time
    // noted, when the pop-up goes away. With a closing time of 10000 ms, a click at 10200 is
    // ignored and one at 10251 opens the list again.
    m_HistoryPopup = COoeHistoryDlg::Open(this);
}

void COptionsOeView::OnSaveAsDefaultCmd()
{
    OnSaveCurrentAsDefault();
}

// Locks the contract fields while the desk bar is shown or while Settings.NoChain is set. The idle
// step calls this for each mapped control, so a change of either flag takes effect without further
// calls.
void COptionsOeView::OnUpdateContractControls(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!BarShown(OptionsOeBar::Desk) && !Settings.NoChain);
}

void COptionsOeView::OnUpdateHistoryButton(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!BarShown(OptionsOeBar::Desk));
}

// A click in the bid or offer grid leaves the keyboard in the price field
// (the grid took the focus with the press).
void COptionsOeView::OnMontageClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetFocus();
}

// Puts the keyboard in the price field, but only for a double click on a line that holds a record;
// headers, blank rows and lines without a record are ignored.
void COptionsOeView::OnMontageDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    // Only the bid and offer grids are mapped to this handler, so a window that is not the bid
    // grid's must be the offer grid's.
    const Grid grid = pNMHDR->hwndFrom == m_Grids[BidGrid].GetSafeHwnd() ? BidGrid : AskGrid;
    const int line = notify->row - m_Grids[grid].GetFixedRowCount();
    if (line < 0 || static_cast<size_t>(line) >= m_Lines[grid].size() || m_Lines[grid][static_cast<size_t>(line)]->Row == nullptr)
        return;
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetFocus();
}

// The offer grid carries the scroll bar; the bid grid follows it.
LRESULT COptionsOeView::OnGridScroll(WPARAM wParam, LPARAM lParam)
{
    FollowGridScroll(m_Grids[BidGrid], IDC_OOE_ASK_GRID, wParam, lParam);
    return 0;
}

LRESULT COptionsOeView::OnGridColumnMoved(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the control id of the grid; an id that is neither the bid nor the offer
    // grid's counts as the exchange grid.
    const Grid grid = wParam == IDC_OOE_BID_GRID ? BidGrid : wParam == IDC_OOE_ASK_GRID ? AskGrid : ExchGrid;
    // Both column numbers travel in lParam, the first in the low word and the second in the high
    // word: 0x00040001 calls OnColumnMoved with 1 and 4.
    OnColumnMoved(grid, static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
    return 0;
}
