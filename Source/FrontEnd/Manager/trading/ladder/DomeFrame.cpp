/*
 * Runs the window of the futures price ladder: its status bar, its saved place and bars, its
 * contract subscriptions and the routing of server messages to the view. A contract enters through
 * ChangeSymbol, which releases the old one, clears what was built from it and subscribes to the
 * new one through SubscribeQuotes. Pushed updates and replies go to m_View and for the most part
 * only set m_QuoteDirty or m_BookDirty; OnBlinkTimer later does the sorting and drawing. m_Symbol
 * is the state these paths share: a release empties it, and updates are matched against it. The
 * view may be null, so the handlers test m_View before using it.
 */
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/trading/ladder/DomePrices.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "FrontEnd/Manager/core/app/text/NumberLists.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Sound.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cwctype>
#include <tuple>

QEL_USE_RESOURCES(Dome);

namespace {

// True when the text from the first "-0" to the end is exactly "-0". "Dome-0" is a template, while
// "Dome-01" gives "-01" and is not. RestoreSymbol reads no symbol for such a section.
bool IsTemplateName(const CString& section)
{
    return section.Find(_T("-0")) >= 0 && section.Mid(section.Find(_T("-0"))) == _T("-0");
}

} // namespace

// ------------------------------------------------------------ status bar

bool CDomeStatusBar::NamesContract(const CString& text, const CString& symbol)
{
    // The blanks on both sides keep a short symbol from matching inside a longer one: "ES" is not
    // found in " ESZ5 ". An empty symbol matches nothing, so a ladder without a contract shows no
    // log text.
    return !symbol.IsEmpty() && text.Find(_T(" ") + symbol + _T(" ")) >= 0;
}

COLORREF CDomeStatusBar::TradeColour(char subType, char side)
{
    // Only subtype 'N' takes the colour of the side; the rest get the same light grey as order
    // texts.
    return subType == 'N' ? qel::levelthemes::SideTextColour(side, 0xE6E6E6) : 0xE6E6E6;
}

// Text and colour are stored before the window test, so StatusText is right even while the bar has
// no window. UpdateWindow paints at once instead of waiting for the message queue to run dry.
void CDomeStatusBar::Show(const CString& text, COLORREF colour)
{
    StatusText = text;
    m_StatusTextColour = colour;
    if (m_StatusText.GetSafeHwnd() == nullptr)
        return;
    m_StatusText.SetTextColor(colour);
    m_StatusText.SetWindowText(text);
    m_StatusText.Invalidate(FALSE);
    m_StatusText.UpdateWindow();
}

void CDomeStatusBar::ShowLogText(const CString& text, char subType, int flags)
{
    if (Frame == nullptr || !NamesContract(text, Frame->m_Symbol) || subType == 'C')
        return;
    // COLORREF holds blue, green, red from the high byte down, so 0x0062C4 is an orange with red
    // C4 and no blue. Bit 0 of the flags selects it.
    Show(text, (flags & 1) != 0 ? 0x0062C4 : 0xE6E6E6);
}

void CDomeStatusBar::ShowOrderText(const CString& symbol, const CString& text, char subType)
{
    if (Frame == nullptr || symbol != Frame->m_Symbol || text.IsEmpty() || subType == 'C')
        return;
    Show(text, 0xE6E6E6);
}

void CDomeStatusBar::ShowTradeText(const CString& symbol, const CString& text, char subType, char side)
{
    if (Frame == nullptr || symbol != Frame->m_Symbol || text.IsEmpty() || subType == 'C')
        return;
    Show(text, TradeColour(subType, side));
}

// Paints only on a change, so it can be called again and again at little cost. m_lastLit and the
// count are updated even without a window.
void CDomeStatusBar::RefreshIndicator(bool lit)
{
    const CGlobal* global = CGlobal::Instance();
    const HICON icon =
        global != nullptr ? global->Icons[lit ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon] : nullptr;
    // The icon tells the state; without icons the state itself.
    if (m_lastLit == static_cast<int>(lit) && (m_Indicator.GetSafeHwnd() == nullptr || icon == m_Indicator.GetFieldIcon()))
        return;
    m_lastLit = lit;
    ++IndicatorPaints;
    if (m_Indicator.GetSafeHwnd() == nullptr)
        return;
    m_Indicator.SetFieldIcon(icon);
    m_Indicator.SetBkgrndColor(lit ? 0xC67200 : 0x2D2D2D);
    m_Indicator.SetTextColor(lit ? 0xFFFFFF : 0xE6E6E6);
    m_Indicator.SetWindowText(lit ? _T("M") : _T(""));
    m_Indicator.Invalidate(FALSE);
    m_Indicator.UpdateWindow();
}

void CDomeStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The click comes in the bar's client coordinates and the indicator's rectangle in screen
    // coordinates, so the point is converted before the two are compared. The base class gets the
    // original point.
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect rect;
    if (m_Indicator.GetSafeHwnd() != nullptr) {
        m_Indicator.GetWindowRect(&rect);
        const CGlobal* global = CGlobal::Instance();
        if (rect.PtInRect(screen) && global != nullptr && global->MainFrame != nullptr)
            global->MainFrame->OnMessenger();
    }
    CQelDlgBar::OnLButtonDblClk(nFlags, point);
}

// Every paint covers the whole bar, so no part of it is left stale.
void CDomeStatusBar::OnPaint()
{
    // The invalidation has to come before Default, whose painting validates the area again. Done
    // afterwards it would leave a new paint pending each time, and the bar would repaint without
    // end.
    Invalidate(FALSE);
    Default();
}

BEGIN_MESSAGE_MAP(CDomeStatusBar, CQelDlgBar)
    ON_WM_SIZE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CDomeStatusBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CQelDlgBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // The bar takes no room until the frame lays it out: its first client
    // rectangle is the template's size inside the bar's borders.
    CRect inside(0, 0, 0, 0);
    // Starting from an empty rectangle, the borders come out as negative room: with 2 on each
    // side, left is 2 and right is -2, so left minus right is the 4 to take off the width.
    CalcInsideRect(inside, TRUE);
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    m_InitClientRect.SetRect(0, 0, size.cx - (inside.left - inside.right), size.cy - (inside.top - inside.bottom));
    for (auto [id, control, rect] : {std::tuple<UINT, CQelStatic*, CRect*>{IDC_DOME_STATUS_TEXT, &m_StatusText, &m_InitTextRect},
                                     std::tuple<UINT, CQelStatic*, CRect*>{IDC_DOME_STATUS_INDICATOR, &m_Indicator,
                                                                           &m_InitIndicatorRect}})
        if (control->SubclassDlgItem(id, this)) {
            control->m_bRightLine = true;
            // The template rectangles are kept in client coordinates, because OnSize computes each
            // later position from them and not from the current one. Repeated resizing therefore
            // adds up no error.
            control->GetWindowRect(rect);
            ScreenToClient(rect);
        }
    m_StatusText.m_nAlign = 0;
    // Applies a colour that Show may have stored before the control had a window.
    m_StatusText.SetTextColor(m_StatusTextColour);
    const CGlobal* global = CGlobal::Instance();
    RefreshIndicator(global != nullptr && global->MailBlink);
    return TRUE;
}

void CDomeStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CQelDlgBar::OnSize(nType, cx, cy);
    CWnd* text = m_StatusText.GetSafeHwnd() != nullptr ? &m_StatusText : nullptr;
    CWnd* indicator = m_Indicator.GetSafeHwnd() != nullptr ? &m_Indicator : nullptr;
    // m_InitClientRect is empty until Create has measured the template, so sizes that arrive
    // earlier move nothing.
    if (text == nullptr || indicator == nullptr || m_InitClientRect.IsRectEmpty())
        return;
    // The text takes the whole change in width and the indicator keeps its distance from the right
    // edge. With a template 400 wide, a text of 300 and an indicator at 370, a bar of 500 gives a
    // text of 400 and an indicator at 500 - 30 = 470. On a bar narrower than the template the text
    // stops at width 0.
    const int grow = cx - m_InitClientRect.right;
    text->MoveWindow(m_InitTextRect.left, m_InitTextRect.top, std::max(0, m_InitTextRect.Width() + grow),
                     m_InitTextRect.Height());
    indicator->MoveWindow(cx - (m_InitClientRect.right - m_InitIndicatorRect.left), m_InitIndicatorRect.top,
                          m_InitIndicatorRect.Width(), m_InitIndicatorRect.Height());
}

// ---------------------------------------------------------- window keys

CDomeWindowKeys ReadDomeWindowKeys(const CString& section, const CString& file, bool firstOfKind)
{
    CDomeWindowKeys keys;
    int rect[4] = {};
    // The four numbers are left, top, right and bottom: 100, 50, 500, 650 gives a width of 400 and
    // a height of 600. A rectangle whose right or bottom edge does not lie beyond the opposite one
    // is refused.
    if (ParseWindowPos(GetPrivateProfileString(section, _T("WindowPos"), _T(""), file).Left(80), rect)
        && rect[2] > rect[0] && rect[3] > rect[1]) {
        keys.HasRect = true;
        keys.Width = rect[2] - rect[0];
        keys.Height = rect[3] - rect[1];
        keys.Left = rect[0];
        keys.Top = rect[1];
        // A template section gives its place only to the first window of the kind; further ones
        // take just its size, so they do not open exactly on top of each other.
        keys.TakePlace = !IsTemplateName(section) || firstOfKind;
    }
    int bars[4] = {1, 1, 0, 1};
    // Parsed into a second array, because a text such as "0,0" would otherwise overwrite the first
    // defaults before the count shows that it is incomplete.
    int read[4] = {};
    const CString text = GetPrivateProfileString(section, _T("ControlBars"), _T("1,1,0,1"), file).Left(80);
    // A value that does not give four numbers keeps the default bars.
    if (ParseIntList(text, L',', read, 4) == 4)
        std::copy(std::begin(read), std::end(read), std::begin(bars));
    // The value "1,0,0,1" gives a caption, no menu and a status bar; any number other than 0 means
    // shown.
    keys.ShowCaption = bars[0] != 0;
    keys.ShowMenu = bars[1] != 0;
    keys.ShowStatus = bars[3] != 0;
    return keys;
}

// ---------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CDomeFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CDomeFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_WINDOWPOSCHANGED()
    ON_KIND_FRAME_MENU_BAR(ID_DOME_MENU_BAR, CDomeFrame)
    ON_COMMAND(ID_DOME_STATUS_BAR, &CDomeFrame::OnStatusBarCmd)
    ON_UPDATE_COMMAND_UI(ID_DOME_STATUS_BAR, &CDomeFrame::OnUpdateStatusBarCmd)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CDomeFrame)
END_MESSAGE_MAP()

CDomeFrame::CDomeFrame() : CKindFrame(Kind, _T("Dome"))
{
    TickMask |= 0x1;
    MenuBarId = IDR_DOME_MENU;
    // The bar's text methods return at once while Frame is null, so without this line the bar
    // would stay blank.
    m_StatusBar.Frame = this;
    m_global = CGlobal::Instance();
}

CDomeFrame::~CDomeFrame()
{
    TickMask = 0;
}

CString CDomeFrame::SettingsFile() const
{
    return m_global != nullptr ? m_global->LastStateIni : CString();
}

// Runs before the window exists. It sets the size and place, and keeps the three show flags for
// OnCreate, which can apply them only once there is a window.
BOOL CDomeFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CDomeWindowKeys keys = ReadDomeWindowKeys(SectionName, SettingsFile(), FirstOfKind);
    cs.cx = keys.Width;
    cs.cy = keys.Height;
    // Without TakePlace, x and y stay as they came in, and just the size is taken from the
    // settings.
    if (keys.HasRect && keys.TakePlace) {
        cs.x = keys.Left;
        cs.y = keys.Top;
    }
    ShowTitle = keys.ShowCaption;
    ShowMenu = keys.ShowMenu;
    ShowStatus = keys.ShowStatus;
    return CBaseFrame::PreCreateWindow(cs);
}

int CDomeFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!m_StatusBar.Create(this, IDD_DOME_STATUS_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, IDD_DOME_STATUS_BAR))
        return -1;
    if (!ShowStatus)
        ShowControlBar(&m_StatusBar, FALSE, FALSE);
    if (!ShowMenu)
        OnMenuBar();
    ReplaceIcons();
    return 0;
}

void CDomeFrame::ReplaceIcons()
{
    for (bool big : {false, true}) {
        const HICON icon = static_cast<HICON>(::LoadImage(
            AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_DOME_ICON), IMAGE_ICON,
            GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON), GetSystemMetrics(big ? SM_CYICON : SM_CYSMICON), 0));
        if (icon == nullptr)
            continue;
        // The window gets the new icon before the old one is destroyed, so it never refers to a
        // dead handle. LoadImage is called without LR_SHARED, so the handle belongs to the frame,
        // which keeps it in SmallIcon or LargeIcon.
        SetIcon(icon, big ? TRUE : FALSE);
        // The base frame's icons, so that its focus-icon swap shows this one.
        HICON& held = big ? LargeIcon : SmallIcon;
        if (held != nullptr)
            ::DestroyIcon(held);
        held = icon;
    }
}

void CDomeFrame::OnStatusBarCmd()
{
    // The bar's own style bit is tested, not IsWindowVisible, which would also be false whenever a
    // parent window is hidden.
    const bool shown = m_StatusBar.GetSafeHwnd() != nullptr && (m_StatusBar.GetStyle() & WS_VISIBLE) != 0;
    ShowControlBar(&m_StatusBar, !shown, FALSE);
    RecalcLayout();
}

void CDomeFrame::OnUpdateStatusBarCmd(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_StatusBar.GetSafeHwnd() != nullptr && (m_StatusBar.GetStyle() & WS_VISIBLE) != 0);
}

// Keeps what the opener asked for until OnFrameOpened uses it. The text is the side, and a
// negative pending quantity becomes 0, which there means that none was given.
void CDomeFrame::SetOpenerValues(const CString& account, const CString& symbol, const CString& text)
{
    m_Symbol = symbol;
    m_Symbol.Trim();
    m_OpenAccount = account;
    m_OpenSide = text;
    if (m_global != nullptr)
        m_OpenQty = std::max(0, m_global->PendingDomeQty);
}

// ----------------------------------------------------------- opening

void CDomeFrame::RegisterForUpdates()
{
    OnFrameOpened();
}

void CDomeFrame::OnFrameOpened()
{
    // The opener's quantity is stored before ResumeSymbol below, since that may reset the order
    // form.
    if (m_View != nullptr && m_OpenQty > 0)
        m_View->m_DefQty = m_OpenQty;
    if (m_View != nullptr && !m_OpenSide.IsEmpty()) {
        // A text that contains the buy code opens a buy ladder; any other text that is not empty
        // counts as sell. The button of the other side is disabled and the wanted one gets the
        // focus.
        const bool buy = m_OpenSide.Find(LoadResString(IDS_DOME_BUY_CODE)) >= 0;
        CWnd* focus = m_View->GetDlgItem(buy ? IDC_DOME_BUY : IDC_DOME_SELL);
        CWnd* other = m_View->GetDlgItem(buy ? IDC_DOME_SELL : IDC_DOME_BUY);
        if (other != nullptr)
            other->EnableWindow(FALSE);
        if (focus != nullptr)
            focus->SetFocus();
    }
    if (m_global != nullptr)
        SetWindowTitle(m_global->CmdLine.m_strPid);
    // The tree is built before the symbol is resumed, because ChangeSymbol looks up the symbol's
    // path and selects it in the tree.
    if (m_View != nullptr)
        m_View->BuildContractTree();
    ResumeSymbol();
    RegisterAccountUpdates();
    // The controls' enabling follows the opening at once.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

void CDomeFrame::RegisterAccountUpdates()
{
    // These four kinds follow the accounts and not the contract, so they are not registered again
    // on a symbol change; OnServerUpdate sorts out those of other symbols. Quotes and book go
    // through SubscribeQuotes and SubscribeBook.
    SubscribeEveryAccount(*this, {MsgTypes::PositionMsg, MsgTypes::FuturesOrderUpdateMsg,
                                  MsgTypes::FuturesTradeUpdateMsg, MsgTypes::LogMsg});
}

// ------------------------------------------------------ subscriptions

void CDomeFrame::SubscribeQuotes(CString symbol, bool subscribe)
{
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    if (subscribe) {
        // A text that is no futures symbol changes nothing here. After the release in ChangeSymbol
        // this means that the ladder stays without a contract.
        if (!m_global->ParseFuturesSymbol(symbol, false))
            return;
        m_Symbol = symbol;
        m_QuoteSource = _T("*");
    } else {
        m_Symbol.Empty();
        m_QuoteSource.Empty();
        // The release may retire the cached record the ladder reads: it
        // looks the record up again when the next level 1 reply comes.
        if (m_View != nullptr)
            m_View->m_Quote = nullptr;
    }
    m_SubscribedSymbol = m_Symbol;
    if (m_View != nullptr) {
        double step = 0;
        int decimals = 0;
        // On a release m_Symbol is already empty here. The spins keep their last step unless the
        // new one is above 0.
        m_global->GetFuturesTickInfo(m_Symbol, step, decimals);
        m_View->m_PriceStep = step;
        m_View->m_PriceDecimals = decimals;
        // The spins of the price and the stop-limit price step by the tick.
        if (step > 0) {
            m_View->m_StopLimitEdit.SetIncAmt(step);
            m_View->m_PriceSpinCombo.m_combo.GetEdit().SetIncAmt(step);
        }
    }
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    const CStringA sym = qel::WideToAnsi(symbol);
    // Subscribing sends two requests: the first with id -3 and no Object, the second with the
    // feed's Object and id 0. A release sends only the second.
    if (subscribe) {
        request.AddSym(sym.GetString(), "*");
        request.RqstId = -3;
        m_global->Services.RequestQuotes(&request, this, false);
    }
    request.Object = m_global->IsBrazilSymbol(symbol) ? "-BMFBFL1-" : "-CMEFL1-";
    // The same message is used twice, so the symbol of the first request is taken out; otherwise
    // the second would name it twice.
    request.RemoveAllSyms();
    request.AddSym(sym.GetString(), "*");
    request.RqstId = 0;
    m_global->Services.RequestQuotes(&request, this, false);
    // A release ends level 1 and the book together, whereas subscribing here opens level 1 only.
    if (!subscribe)
        SubscribeBook(symbol, false);
    SetWindowTitle(CString());
}

void CDomeFrame::SubscribeBook(const CString& symbol, bool subscribe)
{
    if (m_global == nullptr || symbol.IsEmpty())
        return;
    const CStringA sym = qel::WideToAnsi(symbol);
    // Brazilian contracts have their own book registration and return here; the others use an
    // ordinary level 2 request. In both cases the same call also releases, with subscribe false.
    if (m_global->IsBrazilSymbol(symbol)) {
        RegisterBrazilBook(*m_global, *this, "-BOOKBMFB.FUT-", "BMFBF", symbol, subscribe);
        return;
    }
    CQuoteRqstMsg request;
    request.Instrument = 'F';
    request.Level = 2;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.Object = "-CMEFL2-";
    request.AddSym(sym.GetString(), "2");
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, false);
}

// ------------------------------------------------------- symbol changes

void CDomeFrame::ChangeSymbol(CString symbol, bool force, bool link)
{
    // Cleared even when the symbol turns out to be the same, so a price from an earlier link does
    // not survive. LinkSymbol therefore sets its price after this call.
    m_LinkPrice = 0;
    if (symbol.IsEmpty() && m_View != nullptr && m_View->m_SymbolCombo.GetSafeHwnd() != nullptr)
        m_View->m_SymbolCombo.GetWindowText(symbol);
    symbol.Trim();
    if (!force && symbol == m_Symbol)
        return;
    if (m_View != nullptr && m_View->m_ContractTree.GetSafeHwnd() != nullptr) {
        const CString path = m_View->LookupTreePath(symbol);
        m_View->m_ContractTree.SelectString(path);
        m_View->m_ContractTree.SetWindowText(CDomeView::TreePathText(path));
        m_View->m_ContractTree.Invalidate();
    }
    if (m_View != nullptr && m_View->m_SymbolCombo.GetSafeHwnd() != nullptr)
        m_View->m_SymbolCombo.SetWindowText(symbol);
    // The old contract is released before the levels and rows are cleared and before the new
    // subscription, so that the new replies fill an empty ladder. This empties m_Symbol, but the
    // local symbol still holds the new name.
    SubscribeQuotes(m_Symbol, false);
    if (m_View != nullptr) {
        m_View->m_PrevBidSize = m_View->m_PrevAskSize = 0;
        m_View->m_Quote = nullptr;
        m_View->ClearLevels();
        m_View->ResetDepthGrids(true);
        m_View->m_RowByPrice.clear();
        if (m_View->m_LadderGrid.GetSafeHwnd() != nullptr) {
            m_View->m_LadderGrid.DeleteNonFixedRows();
            m_View->m_LadderGrid.Invalidate();
        }
    }
    m_FormFillAllowed = true;
    // A reload resets the form whatever the setting says; a change of contract does so only when
    // FoeSymAcctChg is 0. The argument tells the view which of the two it is.
    if (m_View != nullptr && (force || (m_global != nullptr && m_global->Settings.FoeSymAcctChg == 0)))
        m_View->ResetOrderForm(!force);
    SubscribeQuotes(symbol, true);
    // Sends m_Symbol rather than the argument, so the other windows get the contract that was
    // really taken.
    if (link && LinkGroup > 0 && m_global != nullptr)
        m_global->Services.BroadcastLinkSymbol(m_Symbol, CString(), LinkGroup, nullptr, this);
}

void CDomeFrame::RestoreSymbol()
{
    // A contract given by the opener wins over the saved one, and a template section never
    // restores one. Both keys must be present.
    if (!m_Symbol.IsEmpty() || IsTemplateName(SectionName))
        return;
    const CString symbol = GetPrivateProfileString(SectionName, _T("Symbol"), _T(""), SettingsFile()).Left(255);
    const CString path = GetPrivateProfileString(SectionName, _T("TreePath"), _T(""), SettingsFile()).Left(255);
    if (symbol.IsEmpty() || path.IsEmpty())
        return;
    m_TreePath = path;
    ChangeSymbol(symbol, false, false);
}

void CDomeFrame::ReloadSymbol()
{
    ChangeSymbol(m_Symbol, true, false);
}

// Until a first quote or book reply has come, the contract is loaded in full or restored from the
// settings. After that it is only subscribed to again, so the rows and the order form stay as they
// are.
void CDomeFrame::ResumeSymbol()
{
    if (!m_ReplySeen) {
        if (!m_Symbol.IsEmpty())
            ReloadSymbol();
        else
            RestoreSymbol();
    } else if (!m_Symbol.IsEmpty()) {
        SubscribeQuotes(m_Symbol, true);
    }
}

void CDomeFrame::RefreshData()
{
    // Set before the resume, because ChangeSymbol sets the flag back to true if the resume goes
    // through it.
    m_FormFillAllowed = false;
    ResumeSymbol();
}

void CDomeFrame::UpdatePosition(const CString& account, bool fromPosition, bool fromAccountChange)
{
    // Starts from 0, so an account without a position in this contract shows none instead of the
    // last one found. The view is then given a null position.
    m_PositionQty = 0;
    const CPositionItemEx* position = m_global != nullptr && !m_Symbol.IsEmpty()
                                          ? m_global->Cache.FindPosition(account, qel::WideToAnsi(m_Symbol), 'F')
                                          : nullptr;
    if (position != nullptr)
        m_PositionQty = position->Position;
    if (m_View == nullptr)
        return;
    m_View->ShowPosition(position);
    // The default quantity may be the position's, so it follows the new one.
    if (m_global != nullptr
        && ((fromPosition && m_global->Settings.FoePosChg == 0)
            || (fromAccountChange && m_global->Settings.FoeSymAcctChg == 0)))
        m_View->ShowDefaultQuantity();
}

// ------------------------------------------------------- pushed and replies

void CDomeFrame::OnServerUpdate(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || m_View == nullptr)
        return;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(msg))
            m_View->OnQuoteUpdate(*quote);
        m_QuoteDirty = true;
        break;
    case MsgTypes::BookUpdateMsg:
        if (const auto* update = dynamic_cast<const CBookUpdateMsg*>(msg))
            m_View->OnBookUpdate(*update);
        m_QuoteDirty = true;
        break;
    case MsgTypes::L2QuoteSnapUpdateMsg:
        if (const auto* snapshot = dynamic_cast<const CQuoteRplyMsg*>(msg))
            m_View->OnQuoteReply(*snapshot, true);
        m_QuoteDirty = true;
        break;
    case MsgTypes::FuturesOrderUpdateMsg:
        if (const auto* update = dynamic_cast<const COrderUpdateMsg*>(msg)) {
            const auto* order = reinterpret_cast<const COrderUpdateItem*>(record);
            // Orders flagged as not the trader's own stay off the ladder.
            if (order != nullptr && (order->OrderFlags2 & (0x10 | 0x800000)) != 0)
                break;
            if (CString(update->Sym) == m_Symbol) {
                // The order can still be null here, since the test above skips only an existing
                // order with one of the flags.
                m_View->TrackOwnOrder(update->Action, order);
                m_StatusBar.ShowOrderText(CString(update->Sym), qel::AnsiToWide(update->LogMsg), update->SubType);
            }
        }
        break;
    case MsgTypes::FuturesTradeUpdateMsg:
        if (const auto* trade = dynamic_cast<const CTradeUpdateMsg*>(msg)) {
            m_StatusBar.ShowTradeText(CString(trade->Sym), qel::AnsiToWide(trade->LogMsg), trade->SubType, trade->Side);
            // The status bar checks the symbol itself, but the sound needs its own check, or
            // trades in other contracts would be heard too.
            if (m_View->m_TradeSound && CString(trade->Sym) == m_Symbol) {
                // The file is played by name; nothing is built from it.
                if (m_View->m_TradeWavFile.IsEmpty()
                    || !PlaySound(m_View->m_TradeWavFile, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
                    MessageBeep(MB_ICONEXCLAMATION);
            }
        }
        break;
    case MsgTypes::PositionMsg:
        if (const auto* position = dynamic_cast<const CPositionMsg*>(msg))
            if (CString(position->Sym) == m_Symbol && qel::AnsiToWide(position->Acct) == m_View->GetAccountText())
                UpdatePosition(qel::AnsiToWide(position->Acct), true, false);
        break;
    case MsgTypes::LogMsg:
        if (const auto* log = dynamic_cast<const CLogMsg*>(msg))
            m_StatusBar.ShowLogText(qel::AnsiToWide(log->LogMsg), log->SubType, log->Flags);
        break;
    default: break;
    }
}

void CDomeFrame::OnServerReply(CBaseMsg* reply)
{
    if (reply == nullptr || m_View == nullptr)
        return;
    // Set before the kind is known, so any reply leads to a refresh at the next tick.
    m_QuoteDirty = m_BookDirty = true;
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg:
        if (const auto* quote = dynamic_cast<const CQuoteRplyMsg*>(reply)) {
            // From now on ResumeSymbol only renews the subscription instead of loading the
            // contract again.
            m_ReplySeen = true;
            m_View->OnQuoteReply(*quote, false);
        }
        break;
    case MsgTypes::BookRplyMsg:
        if (const auto* book = dynamic_cast<const CBookRplyMsg*>(reply)) {
            m_ReplySeen = true;
            m_View->OnBookReply(*book);
        }
        break;
    default: break;
    }
}

// Does the drawing that the message handlers put off. The price ladder redraws its rows when
// quotes or own orders changed; the depth view refreshes its grids and header labels, each by its
// own flag.
void CDomeFrame::OnBlinkTimer()
{
    if (m_View == nullptr)
        return;
    m_View->DropStalePendingHotKey();
    if (m_View->IsPriceLadder()) {
        // m_BookDirty is not looked at in this mode and stays set, so the header labels are
        // refreshed on the first tick after a switch to the depth view.
        if (!m_QuoteDirty && !m_OrdersDirty)
            return;
        m_QuoteDirty = false;
        if (m_OrdersDirty) {
            // Cleared before the rows are built, because the rebuild below may set it again and
            // that second mark must not be lost.
            m_OrdersDirty = false;
            m_View->AddOwnOrderRows();
            m_View->SortLadderRows();
        }
        m_View->RebuildLevelRows();
        // Rows a level added at the bottom stay there until the sort; the
        // refresh sorts again only when one was added.
        if (m_OrdersDirty) {
            m_OrdersDirty = false;
            m_View->SortLadderRows();
            // Rebuilt once more because the sort has moved the rows. There is no loop: a mark set
            // during this second rebuild waits for the next tick.
            m_View->RebuildLevelRows();
        }
        if (m_View->m_LadderGrid.GetSafeHwnd() != nullptr) {
            m_View->m_LadderGrid.Invalidate();
            m_View->m_LadderGrid.UpdateWindow();
        }
        ++TickRepaints;
        return;
    }
    if (m_QuoteDirty) {
        m_QuoteDirty = false;
        m_View->RefreshDepthGrids();
        if (m_View->m_AggregateChanged) {
            m_View->m_AggregateChanged = false;
            m_View->AutoSizeBookColumns(false);
        }
        ++TickRepaints;
    }
    if (m_BookDirty) {
        m_BookDirty = false;
        m_View->UpdateHeaderLabels();
    }
}

void CDomeFrame::RefreshStatusBar()
{
    m_StatusBar.RefreshIndicator(m_global != nullptr && m_global->MailBlink);
}

void CDomeFrame::OnOrderListReply(CBaseMsg* reply)
{
    // Only the futures order list holds the ladder's orders.
    if (m_View == nullptr || reply == nullptr || reply->Instrument != 'F')
        return;
    // The orders are loaded first, then the rows are rebuilt from them, and only then is the
    // ladder centred on the result.
    m_View->ReloadOwnOrders();
    m_View->RebuildLevelRows();
    m_View->CentreLadder();
}

void CDomeFrame::OnLoggedIn()
{
    if (m_View == nullptr)
        return;
    // A new login brings a new cache: the old quote record is not kept.
    m_View->m_Quote = nullptr;
    m_View->ReloadOwnOrders();
    m_View->RebuildLevelRows();
    m_View->CentreLadder();
}

void CDomeFrame::OnAccountsUpdated()
{
    if (m_View != nullptr)
        m_View->ClearOwnOrders();
}

void CDomeFrame::OnCacheRecalc()
{
    // Both flags are false, so the position is shown anew but the default quantity in the form is
    // left alone.
    UpdatePosition(m_View != nullptr ? m_View->GetAccountText() : CString(), false, false);
}

// ------------------------------------------------------------- links

// The link's price rides in `p` as a double.
void CDomeFrame::LinkSymbol(const CString& symbol, const CString&, int group, TCHAR, void* p, WORD)
{
    // The caller must pass null or a pointer to a double. It is read before the group is checked.
    const double price = p != nullptr ? *static_cast<const double*>(p) : 0;
    if (group != LinkGroup)
        return;
    // The link flag is false, since passing a received change on would send it back and forth
    // between linked windows.
    ChangeSymbol(symbol, false, false);
    if (price > 0) {
        m_LinkPrice = price;
        if (m_View != nullptr && m_View->m_PriceSpinCombo.GetSafeHwnd() != nullptr) {
            // The selection is dropped first, because a selected entry counts before the edit text
            // when a combo is read through dome::ComboText.
            m_View->m_PriceSpinCombo.m_combo.SetCurSel(-1);
            m_View->m_PriceSpinCombo.m_combo.SetWindowText(DoubleToString(price, false));
            m_View->UpdateBarState();
        }
    }
}

void CDomeFrame::OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol)
{
    if (!FocusWindow)
        return;
    ReallySetForegroundWindow(this);
    // The socket is preferred as the source and the frame is used when there is none. The id is
    // stored before ChangeSymbol runs.
    SymbolSource = source != nullptr ? CGlobal::FrameIdOf(source) : CGlobal::FrameIdOf(sourceFrame);
    if (!symbol.IsEmpty())
        ChangeSymbol(symbol, false, true);
}

void CDomeFrame::OnTimer(UINT_PTR id)
{
    if (id != LinkTimer) {
        CBaseFrame::OnTimer(id);
        return;
    }
    // The link timer fires once. The symbol is sent only if this window is still the active one,
    // so quickly passing through several windows does not make each of them broadcast.
    KillTimer(LinkTimer);
    if (GetActiveWindow() == this && m_global != nullptr && LinkGroup > 0)
        m_global->Services.BroadcastLinkSymbol(
            m_global->JoinSymbolExchange(m_Symbol, m_QuoteSource.IsEmpty() ? 0 : m_QuoteSource[0]), CString(), LinkGroup,
            nullptr, this);
}

void CDomeFrame::OnDestinationsChanged()
{
    if (m_View != nullptr)
        m_View->FillDestinations();
}

void CDomeFrame::OnBrokerCodesChanged()
{
    if (m_View != nullptr)
        m_View->RefreshDepthKeys();
}

void CDomeFrame::OnSettingsChanged(void*, LPARAM argument)
{
    // Releasing the contract empties m_Symbol; it is kept for the new
    // subscription.
    const CString symbol = m_Symbol;
    // Released and subscribed directly rather than through ChangeSymbol, which would clear the
    // ladder rows and could reset the order form.
    SubscribeQuotes(symbol, false);
    SubscribeQuotes(symbol, true);
    if (m_View != nullptr) {
        m_View->LoadSettings(false, ChangeMaskOf(argument));
        if (m_global != nullptr)
            m_View->m_SymbolCombo.SetAutoComplete(m_global->Settings.SymAutoComplete);
        const bool tips = m_global == nullptr || m_global->Settings.LevelTwoTextTips;
        for (CGridCtrl* grid : {&m_View->m_LadderGrid, &m_View->m_BidGrid, &m_View->m_AskGrid})
            if (grid->GetSafeHwnd() != nullptr)
                grid->EnableTitleTips(tips);
        m_View->LayoutHkButtons();
        m_View->FillDestinations();
        m_View->FillPriceList();
        m_View->FillPriceTypeList();
        m_View->FillTifList();
    }
}

namespace {

// The focus in a combo box lies in its inner edit window, so a message for a child counts as one
// for the control.
bool IsIn(const MSG* msg, const CWnd& control)
{
    const HWND hwnd = control.GetSafeHwnd();
    return hwnd != nullptr && (msg->hwnd == hwnd || ::IsChild(hwnd, msg->hwnd));
}

// The whole text selected, caret at the end.
void SelectAll(CWnd& control)
{
    control.SendMessage(EM_SETSEL, 0, -1);
}

} // namespace

namespace {

bool TreeDropped(CDomeView& view)
{
    CWnd& list = view.m_ContractTree.GetTree();
    return list.GetSafeHwnd() != nullptr && list.IsWindowVisible();
}

} // namespace

// Sees keys before the controls do. The order matters: Escape first ends a drag, then the hot keys
// are tried, then the window's own keys and the symbol letters, and the base class gets what is
// left. Returning TRUE swallows the key.
BOOL CDomeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (m_View == nullptr || m_global == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    CDomeView& view = *m_View;
    const bool inSymbol = IsIn(pMsg, view.m_SymbolCombo);
    // Bit 30 is set when the key was already down, so holding a key does not repeat a hot key or
    // the Enter of the symbol box. It is also set on key releases, which therefore start no hot
    // key.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && view.CancelDragOnEscape())
        return TRUE;
    // Hot keys: the program's accelerator table, tried on the view.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && !repeat && !TreeDropped(view))
        if (const CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(view.m_hWnd, table->Accelerators(), pMsg))
                return TRUE;
    if (pMsg->message == WM_KEYDOWN) {
        const bool ctrl = m_global->IsKeyHeld(VK_CONTROL);
        switch (pMsg->wParam) {
        case VK_BACK:
            // Backspace empties the whole box instead of deleting one character. The key is not
            // swallowed and still reaches the now empty box.
            if (inSymbol)
                view.m_SymbolCombo.SetWindowText(CString());
            break;
        case VK_TAB:
            if (ctrl) {
                if (m_global->IsKeyHeld(VK_SHIFT))
                    m_global->Services.FocusPrevWindow(nullptr, this);
                else
                    m_global->Services.FocusNextWindow(nullptr, this, 0, false);
                return TRUE;
            }
            break;
        case VK_RETURN:
            if (inSymbol && !repeat) {
                view.m_SymbolCombo.ShowDropDown(FALSE);
                if (m_SymbolTypingReturn != nullptr && m_SymbolTypingReturn->GetSafeHwnd() != nullptr) {
                    // Leaving the symbol box takes the typed symbol.
                    SelectAll(*m_SymbolTypingReturn);
                    m_SymbolTypingReturn->SetFocus();
                } else {
                    // The empty symbol makes ChangeSymbol read the text of the box.
                    ChangeSymbol(CString(), false, true);
                }
                return TRUE;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
            if (ctrl) {
                if (pMsg->wParam == VK_LEFT)
                    m_global->Services.FocusPrevWindow(nullptr, this);
                else
                    m_global->Services.FocusNextWindow(nullptr, this, 0, false);
                return TRUE;
            }
            break;
        default: break;
        }
    }
    // A letter typed in the quantity or price field starts a symbol.
    if (pMsg->message == WM_CHAR && m_global->Settings.AlphaSym && pMsg->wParam < 0x10000
        && std::iswalpha(static_cast<wint_t>(pMsg->wParam))) {
        CWnd* from = IsIn(pMsg, view.m_QtyEdit) ? static_cast<CWnd*>(&view.m_QtyEdit)
                     : view.m_PriceSpinCombo.GetSafeHwnd() != nullptr && IsIn(pMsg, view.m_PriceSpinCombo)
                         ? static_cast<CWnd*>(&view.m_PriceSpinCombo.m_combo)
                         : nullptr;
        if (from != nullptr) {
            // Remembers the field, so that Enter in the symbol box returns to it.
            m_SymbolTypingReturn = from;
            CString letter(static_cast<TCHAR>(pMsg->wParam));
            letter.MakeUpper();
            view.m_SymbolCombo.SetFocus();
            view.m_SymbolCombo.SetWindowText(letter);
            // The caret goes behind the letter, so that after "e" has become "E" the next
            // character follows it instead of landing in front.
            view.m_SymbolCombo.SetEditSel(letter.GetLength(), letter.GetLength());
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ closing

void CDomeFrame::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // An open contract tree list moves with the window.
    if (m_View != nullptr && m_View->m_ContractTree.GetSafeHwnd() != nullptr && TreeDropped(*m_View))
        m_View->m_ContractTree.PlaceTree();
    CBaseFrame::OnWindowPosChanged(lpwndpos);
}

// The saved place is the normal rectangle: a minimised or maximised one
// would become the next ladder's size.
void CDomeFrame::SaveNormalWindowPos()
{
    if (!IsIconic() && !IsZoomed())
        SaveWindowPos();
}

void CDomeFrame::WriteSettings(bool)
{
    if (m_View == nullptr)
        return;
    SaveNormalWindowPos();
    m_View->SaveSettings(false);
    // Section number 1 also makes the SaveSettings(true) call; WriteClosedSettings leaves that one
    // out.
    if (SectionNumber() == 1)
        m_View->SaveSettings(true);
}

void CDomeFrame::WriteClosedSettings()
{
    if (m_View == nullptr)
        return;
    SaveNormalWindowPos();
    m_View->SaveSettings(false);
}

void InstallDomeWindow()
{
    // Ties the window kind to its frame and view classes, which are created by way of their
    // runtime class.
    SetWindowKindClasses(CDomeFrame::Kind, RUNTIME_CLASS(CDomeFrame), RUNTIME_CLASS(CDomeView));
}
