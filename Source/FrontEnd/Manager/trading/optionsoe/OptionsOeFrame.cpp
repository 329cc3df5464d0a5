/*
 * Runs an options order-entry window: a frame that owns a status bar, asks the data services for
 * quotes and books, and passes what comes back to its view. The opener's values are stored by
 * SetOpenerValues, then RegisterForUpdates subscribes the accounts, requests data and fills the
 * form from them, so the two must run in that order. Pushed messages go through OnUpdateMsg and
 * answers through OnReplyMsg; these mostly update the router, the view and a few dirty flags, and
 * OnBlinkTimer later turns the flags into repaints. BookSymbol names the contract asked for, while
 * ContractSymbol names the one the order form, title, position and message filters work with.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"

#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/NumberLists.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"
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
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cwctype>

QEL_USE_RESOURCES(OptionsOe);

namespace {

constexpr const wchar_t* TemplateFile = L".\\$QelDef.ini";

// Tells whether a message is aimed at a control or at a window inside it. The child test matters
// for combo boxes, whose keystrokes arrive at their inner edit window and not at the combo itself.
// A control that has no window yet gives false.
bool IsIn(const MSG* msg, const CWnd& control)
{
    const HWND hwnd = control.GetSafeHwnd();
    return hwnd != nullptr && (msg->hwnd == hwnd || ::IsChild(hwnd, msg->hwnd));
}

// Selects the destination of exactly the exchange's name: one that only
// begins with it is another destination. The choice stays when the name is
// not listed.
void SelectExchangeDestination(CComboBox& box, const CString& name)
{
    if (name.IsEmpty() || box.GetSafeHwnd() == nullptr)
        return;
    const int entry = box.FindStringExact(-1, name);
    if (entry >= 0)
        box.SetCurSel(entry);
}

} // namespace

// ------------------------------------------------------------ status bar

BEGIN_MESSAGE_MAP(COptionsOeStatusBar, CQelDlgBar)
    ON_WM_SIZE()
    ON_CONTROL(STN_CLICKED, IDC_OOE_STATUS_POSITION, &COptionsOeStatusBar::OnPositionClicked)
    ON_CONTROL(STN_DBLCLK, IDC_OOE_STATUS_MAIL, &COptionsOeStatusBar::OnMailDoubleClicked)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &COptionsOeStatusBar::OnToolTipText)
END_MESSAGE_MAP()

BOOL COptionsOeStatusBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    // The base class creates the dialog's controls, so it has to succeed before SubclassDlgItem
    // can attach the members to them.
    if (!CQelDlgBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    m_Text.SubclassDlgItem(IDC_OOE_STATUS_TEXT, this);
    m_Market.SubclassDlgItem(IDC_OOE_STATUS_MARKET, this);
    m_Mail.SubclassDlgItem(IDC_OOE_STATUS_MAIL, this);
    m_Position.SubclassDlgItem(IDC_OOE_STATUS_POSITION, this);
    m_Text.m_nAlign = 0;
    m_Text.SetTextColor(MessageColour);
    CQelStatic* fields[4] = {&m_Text, &m_Market, &m_Mail, &m_Position};
    for (int i = 0; i < 4; ++i) {
        // The rectangles are turned from screen into client coordinates because LayoutFields later
        // passes them to MoveWindow, which takes a child's place relative to its parent.
        fields[i]->GetWindowRect(&m_Fields[i]);
        ScreenToClient(&m_Fields[i]);
    }
    // The width the template lays the fields out for: the position field
    // ends at the bar's right edge.
    m_CreatedWidth = m_Fields[3].right;
    // The message, market and mail fields are window tools; the position
    // field is the rectangle tool 1181 (its place as laid out now).
    if (m_ToolTip.Create(this)) {
        // With the callback text the tooltip asks for its words when it is about to show, and
        // OnToolTipText answers by control id.
        for (CQelStatic* field : {&m_Text, &m_Market, &m_Mail})
            m_ToolTip.AddTool(field, LPSTR_TEXTCALLBACK);
        m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &m_Fields[3], IDC_OOE_STATUS_POSITION);
        m_ToolTip.Activate(TRUE);
    }
    UpdateMail(false);
    return TRUE;
}

CString COptionsOeStatusBar::ToolTipFor(int id)
{
    switch (id) {
    case IDC_OOE_STATUS_TEXT: return _T("Most Recent Log Message");
    case IDC_OOE_STATUS_MARKET: return _T("Primary Market");
    case IDC_OOE_STATUS_MAIL: return _T("Mail Message");
    case IDC_OOE_STATUS_POSITION: return _T("Position");
    default: return CString();
    }
}

BOOL COptionsOeStatusBar::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    return FillToolTip(m_hWnd, pNMHDR, pResult, [](int id) { return ToolTipFor(id); });
}

// The tooltip sees mouse messages only if they are relayed to it, so this happens first and the
// message still goes on. Right-button handling comes second and consumes the message only when the
// view says it used it.
BOOL COptionsOeStatusBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_ToolTip.RelayEvent(pMsg);
    // The right button over the bar: the view's context menu or its drag
    // of the window.
    const bool overBar = pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd);
    if (overBar && Frame != nullptr && Frame->View != nullptr
        && (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONUP || pMsg->message == WM_MOUSEMOVE)
        && Frame->View->OnRightButton(*pMsg))
        return TRUE;
    return CQelDlgBar::PreTranslateMessage(pMsg);
}

// Places the fields for a new width, starting from the rectangles measured in Create and not from
// the current ones, so repeated resizing adds up no error. If the bar was created 400 wide and is
// now 450, shift is 50: the message field grows by 50 on its right, and the other three move right
// by 50 with their size unchanged. A narrower bar gives a negative shift.
void COptionsOeStatusBar::LayoutFields(int width)
{
    // WM_SIZE can arrive while the base class is still creating the bar, before the fields are
    // attached and measured.
    if (m_Text.GetSafeHwnd() == nullptr || m_CreatedWidth <= 0)
        return;
    const int shift = width - m_CreatedWidth;
    CRect message = m_Fields[0];
    message.right += shift;
    m_Text.MoveWindow(message);
    CQelStatic* fixed[3] = {&m_Market, &m_Mail, &m_Position};
    for (int i = 0; i < 3; ++i) {
        CRect rect = m_Fields[i + 1];
        rect.OffsetRect(shift, 0);
        fixed[i]->MoveWindow(rect);
        // The position's tooltip belongs to a rectangle of the bar and not to a window, so it does
        // not follow the field by itself and has to be moved with it.
        if (fixed[i] == &m_Position && m_ToolTip.GetSafeHwnd() != nullptr)
            m_ToolTip.SetToolRect(this, IDC_OOE_STATUS_POSITION, &rect);
    }
}

void COptionsOeStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CQelDlgBar::OnSize(nType, cx, cy);
    LayoutFields(cx);
}

void COptionsOeStatusBar::ShowMessage(const CString& text, COLORREF colour)
{
    // Text and colour are kept before the window check, so they are recorded even when there is no
    // field to show them; Create reads the kept colour.
    Message = text;
    MessageColour = colour;
    if (m_Text.GetSafeHwnd() == nullptr)
        return;
    m_Text.SetTextColor(colour);
    m_Text.SetWindowText(text);
    m_Text.Invalidate(FALSE);
}

void COptionsOeStatusBar::ShowMarket(const CString& text)
{
    if (m_Market.GetSafeHwnd() != nullptr)
        m_Market.SetWindowText(text);
}

void COptionsOeStatusBar::UpdateMail(bool newMail)
{
    const CGlobal* global = CGlobal::Instance();
    const HICON icon = global != nullptr ? global->Icons[newMail ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon]
                                         : nullptr;
    m_Mail.ShowIndicator(icon, newMail ? RGB(0, 114, 198) : RGB(45, 45, 45),
                         newMail ? RGB(255, 255, 255) : RGB(230, 230, 230), newMail ? CString(_T("M")) : CString());
}

// Shows the sign as a word and the size without it: 5 gives "Long 5", -3 gives "Short 3" and 0
// gives "Flat". The number is stored before the window check because OnPositionClicked works from
// it.
void COptionsOeStatusBar::ShowPosition(int position)
{
    Position = position;
    if (m_Position.GetSafeHwnd() == nullptr)
        return;
    CString text;
    if (position > 0)
        text.Format(_T("Long %d"), position);
    else if (position < 0)
        text.Format(_T("Short %d"), -position);
    else
        text = _T("Flat");
    m_Position.SetBkgrndColor(position > 0 ? RGB(0, 0, 128) : position < 0 ? RGB(128, 0, 0) : RGB(45, 45, 45));
    m_Position.SetTextColor(position != 0 ? RGB(255, 255, 255) : RGB(230, 230, 230));
    m_Position.SetWindowText(text);
    m_Position.Invalidate(FALSE);
}

// A click on the position puts its size into the quantity box.
void COptionsOeStatusBar::OnPositionClicked()
{
    if (Frame == nullptr || Frame->View == nullptr)
        return;
    CString text;
    // The quantity box takes a size without a side, so a short position of -300 is entered as 300.
    // A flat position enters 0.
    text.Format(_T("%d"), std::abs(Position));
    Frame->View->m_Qty.SetWindowText(text);
    // If the user is already in the quantity box, its text is selected so that the next typed
    // digit replaces it.
    if (CWnd::GetFocus() == &Frame->View->m_Qty)
        Frame->View->m_Qty.SetSel(0, -1);
}

void COptionsOeStatusBar::OnMailDoubleClicked()
{
    // The command is posted, not sent, so this handler returns before the main window acts on it.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->MainWnd != nullptr)
        ::PostMessage(global->MainWnd, WM_COMMAND, 32775, 0);
}

void COptionsOeStatusBar::Reset()
{
    ShowMessage(CString(), 0xE6E6E6);
    ShowMarket(CString());
    ShowPosition(0);
}

// ---------------------------------------------------------- window keys

COptionsOeWindowKeys ParseOptionsOeWindowKeys(const CString& windowPos, const CString& controlBars,
                                              bool templateSection, bool firstOfKind)
{
    COptionsOeWindowKeys keys;
    int rect[4] = {};
    // The saved text holds left, top, right and bottom. Unless four numbers are read, the
    // rectangle is ignored and the defaults of the struct stand, with HasRect left as it was.
    if (ParseIntList(windowPos, L' ', rect, 4) == 4) {
        keys.HasRect = true;
        keys.Width = rect[2] - rect[0];
        // Small or reversed rectangles are raised to a usable size: a width of 150, or a negative
        // one, becomes 200, while 201 is kept. The height works the same way around 140.
        if (keys.Width < 201)
            keys.Width = 200;
        keys.Height = rect[3] - rect[1];
        if (keys.Height < 141)
            keys.Height = 140;
        keys.Left = rect[0];
        keys.Top = rect[1];
        // A window with its own section takes its saved place. A template section can serve
        // several windows, so only the first of the kind takes the place from it; the others still
        // take the size, which keeps them from opening exactly on top of each other through this
        // key.
        keys.TakePlace = !templateSection || firstOfKind;
    }
    int bars[4] = {};
    // The values are read by position: first caption, second menu, fourth status bar, and the
    // third is not used. "1,0,1,1" shows the caption and the status bar and hides the menu.
    if (ParseIntList(controlBars, L',', bars, 4) == 4) {
        keys.ShowCaption = bars[0] != 0;
        keys.ShowMenu = bars[1] != 0;
        keys.ShowStatus = bars[3] != 0;
    }
    return keys;
}

// Derives the order side from the side of the market a price was picked on. Taking a bid means
// selling to it, and joining a bid means buying beside it; an ask gives the opposite in both
// cases. If the setting equals neither word the result is empty, and the callers then leave the
// form's side as it is.
CString SideFromPrice(bool fromBid, const CString& joinTake, const CString& takes, const CString& joins)
{
    if (joinTake == takes)
        return fromBid ? CString(_T("SELL")) : CString(_T("BUY"));
    if (joinTake == joins)
        return fromBid ? CString(_T("BUY")) : CString(_T("SELL"));
    return CString();
}

// ---------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(COptionsOeFrame, CKindFrame)

BEGIN_MESSAGE_MAP(COptionsOeFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_SYSCOMMAND()
    ON_WM_GETMINMAXINFO()
    ON_WM_TIMER()
    ON_KIND_FRAME_MENU_BAR(ID_OOE_MENU_BAR, COptionsOeFrame)
    ON_COMMAND(ID_OOE_TITLE_BAR, &COptionsOeFrame::OnTitleBar)
    ON_COMMAND(ID_OOE_STATUS_BAR, &COptionsOeFrame::OnStatusBarCmd)
    ON_UPDATE_COMMAND_UI(ID_OOE_STATUS_BAR, &COptionsOeFrame::OnUpdateStatusBarCmd)
    ON_COMMAND(ID_OOE_SEND, &COptionsOeFrame::OnSend)
    ON_COMMAND(ID_OOE_CLEAR, &COptionsOeFrame::OnClear)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &COptionsOeFrame::OnUpdateSystemCommand)
END_MESSAGE_MAP()

COptionsOeFrame::COptionsOeFrame() : CKindFrame(Kind, _T("OptionsOe"))
{
    TickMask = 0x1;
    MenuBarId = IDR_OPTIONSOE_MENU;
    ShowTitle = ShowMenu = ShowStatus = true;
    // The status bar reaches the view through this pointer, for its position click and its
    // right-button handling.
    StatusBarDlg.Frame = this;
    m_global = CGlobal::Instance();
    if (m_global != nullptr) {
        // PreCreateWindow hands this on as the "first of its kind" answer when it decides whether
        // a template's place may be used.
        RestorePosition = FirstOfKind;
        ExchangeView = m_global->Settings.OoeExchView;
        Router.Exchanges.LoadNames([](UINT id) { return LoadResString(id); });
        // The router gets a copy of the entitlement words, not a reference, so a later change in
        // the cache does not reach it until OnStationConfig copies them again.
        for (int i = 0; i < 4; ++i)
            Router.Entitlements.Words[i] = m_global->Cache.Entitlements.Words[i];
    }
    // The frame and the router each hold this flag and must agree. RequestContractMontage, which
    // changes it later, sets both.
    Router.ExchangeView = ExchangeView;
}

COptionsOeFrame::~COptionsOeFrame()
{
    TickMask = 0;
    // The frame only drops its pointer to the view here; it does not delete the view.
    if (View != nullptr)
        View = nullptr;
}

// Chooses where the window's keys live: the template file for a template section, otherwise the
// last-state file. Reading in PreCreateWindow and writing in SaveWindowPos both go through here,
// so they use the same file as long as the section stays the same kind.
CString COptionsOeFrame::SettingsFile() const
{
    if (IsTemplateSection())
        return TemplateFile;
    return m_global != nullptr ? m_global->LastStateIni : CString();
}

// Sets size, place and style before the window exists. It also fills the three Show flags, which
// OnCreate relies on to hide the caption, status bar and menu.
BOOL COptionsOeFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString file = SettingsFile();
    const COptionsOeWindowKeys keys =
        ParseOptionsOeWindowKeys(GetPrivateProfileString(SectionName, _T("WindowPos"), _T(""), file).Left(80),
                                 GetPrivateProfileString(SectionName, _T("ControlBars"), _T(""), file).Left(80),
                                 IsTemplateSection(), RestorePosition);
    cs.cx = keys.Width;
    cs.cy = keys.Height;
    // Without a saved rectangle, or when the place may not be taken, x and y stay as the caller
    // set them; width and height are set in either case.
    if (keys.HasRect && keys.TakePlace) {
        cs.x = keys.Left;
        cs.y = keys.Top;
    }
    ShowTitle = keys.ShowCaption;
    ShowMenu = keys.ShowMenu;
    ShowStatus = keys.ShowStatus;
    // The window is never maximized.
    cs.style &= ~WS_MAXIMIZEBOX;
    return CBaseFrame::PreCreateWindow(cs);
}

// Builds the frame's parts in the order they depend on each other. A result of -1 makes Windows
// abandon the creation of the window.
int COptionsOeFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!StatusBarDlg.Create(this, IDD_OPTIONSOE_STATUS_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS,
                             IDC_OPTIONSOE_STATUS_BAR))
        return -1;
    // The bar is created even when it is to be hidden, so that OnStatusBarCmd has a window to show
    // later.
    if (!ShowStatus)
        ShowControlBar(&StatusBarDlg, FALSE, FALSE);
    if (!ShowMenu)
        OnMenuBar();
    ReplaceIcons(IDI_OPTIONSOE_ICON);
    return 0;
}

void COptionsOeFrame::RecalcLayout(BOOL bNotify)
{
    CBaseFrame::RecalcLayout(bNotify);
    // The framework can ask for a layout while the frame is still being created, before there is a
    // view.
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return;
    // Drawing is switched off while the grids are moved, so that the steps in between do not
    // flicker. Switching it on again does not repaint what was missed, hence the Invalidate calls
    // for the view and for each grid that has a window.
    View->SetRedraw(FALSE);
    View->LayoutGrids();
    View->SetRedraw(TRUE);
    View->Invalidate();
    for (int g = 0; g < 3; ++g)
        if (View->m_Grids[g].GetSafeHwnd() != nullptr)
            View->m_Grids[g].Invalidate();
}

void COptionsOeFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CBaseFrame::OnGetMinMaxInfo(info);
    // Set after the base class so that its values do not win. The limits for dragging are smaller
    // than the 200 by 140 to which a saved rectangle is raised when the window opens.
    info->ptMinTrackSize.x = 100;
    info->ptMinTrackSize.y = 112;
}

void COptionsOeFrame::OnTimer(UINT_PTR) {}

void COptionsOeFrame::OnTitleBar()
{
    ShowTitle = !ShowTitle;
    // The first argument is the style to remove and the second the style to add. SWP_FRAMECHANGED
    // makes Windows work out the frame again; without it the caption would not change on screen at
    // once.
    ModifyStyle(ShowTitle ? 0 : WS_CAPTION, ShowTitle ? WS_CAPTION : 0, SWP_FRAMECHANGED);
    if (View != nullptr)
        View->LayoutBars();
}

void COptionsOeFrame::OnStatusBarCmd()
{
    // The bar's own style bit is read, not the ShowStatus member, which holds only the state
    // loaded at creation and is not updated here. The bit also stays correct while the parent
    // frame is hidden.
    const bool shown = StatusBarDlg.GetSafeHwnd() != nullptr && (StatusBarDlg.GetStyle() & WS_VISIBLE) != 0;
    ShowControlBar(&StatusBarDlg, !shown, FALSE);
    RecalcLayout();
}

void COptionsOeFrame::OnUpdateStatusBarCmd(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(StatusBarDlg.GetSafeHwnd() != nullptr && (StatusBarDlg.GetStyle() & WS_VISIBLE) != 0);
}

void COptionsOeFrame::OnSend()
{
    if (View != nullptr)
        View->SendWithSide(View->Side());
}

void COptionsOeFrame::OnClear()
{
    if (View != nullptr)
        View->OnClearClicked();
}

void COptionsOeFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Maximizing is never offered.
    if ((nID & 0xFFF0) == SC_MAXIMIZE)
        return;
    CKindFrame::OnSysCommand(nID, lParam);
}

// The system commands of the context menu's "System": maximizing is never
// offered.
void COptionsOeFrame::OnUpdateSystemCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == SC_MAXIMIZE)
        pCmdUI->Enable(FALSE);
    else
        UpdateSystemCommand(*this, pCmdUI);
}

void COptionsOeFrame::SaveWindowPos()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    CString text;
    // Written in the order ParseOptionsOeWindowKeys reads. With both adjustments at 0, a window
    // from (100, 100) to (500, 400) is saved as "100 100 500 400" and read back as 400 wide and
    // 300 high.
    text.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right + WidthAdjust, rect.bottom + HeightAdjust);
    WritePrivateProfileString(SectionName, _T("WindowPos"), text, SettingsFile());
    WritePrivateProfileString(SectionName, _T("WindowPosSaved"), _T("1"), SettingsFile());
}

// Keeps what the opener passed, together with the pending values in the global object, until
// RegisterForUpdates uses them. Nothing is sent or shown yet. Negative quantities and desk order
// numbers are stored as 0, which the opening code treats as "none" for the desk order.
void COptionsOeFrame::SetOpenerValues(const CString& account, const CString& symbol, const CString& text)
{
    StartSymbol = symbol;
    StartSymbol.Trim();
    PresetAccount = account;
    PresetSide = text;
    if (m_global == nullptr)
        return;
    const CGlobal::OptionsOeOpening& opening = m_global->PendingOptionsOe;
    PresetQty = std::max(0, m_global->PendingOptionsQty);
    PresetBid = opening.FromBid;
    PresetPrice = opening.Price;
    PresetExchange = opening.Exchange;
    PresetOrderText = opening.OrderText;
    OpeningDeskOrder = std::max(0, opening.DeskOrder);
}

// ----------------------------------------------------------- opening

void COptionsOeFrame::RegisterForUpdates()
{
    // An opening symbol may carry an exchange. Only the base is kept, and putting it into
    // BookSymbol is what makes RequestData below ask for this contract instead of restoring the
    // saved one.
    if (m_global != nullptr && !StartSymbol.IsEmpty()) {
        CString base, exchange;
        m_global->SplitSymbolExchange(StartSymbol, base, exchange);
        StartSymbol = base;
        BookSymbol = base;
    }
    // The order of these calls matters: subscriptions come before the first request, and
    // FillPresets comes before ApplyOrderFormDefaults so that PreFilled is already set when the
    // view applies its defaults.
    RegisterAccountUpdates();
    UpdateTitle(CString());
    RequestData(true);
    FillPresets();
    if (View != nullptr) {
        View->ApplyOrderFormDefaults(CString());
        // RequestData sets ContractFocused when it starts from a contract. Otherwise the user
        // still has to name an underlying, so the cursor is put there.
        if (!ContractFocused && View->m_Underlying.GetSafeHwnd() != nullptr)
            View->m_Underlying.SetFocus();
        if (OpeningDeskOrder > 0)
            View->OpenForDeskOrder(OpeningDeskOrder);
    }
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

void COptionsOeFrame::FillPresets()
{
    if (View == nullptr || m_global == nullptr)
        return;
    // Only the first source that holds something is used: an explicit side, then a picked price,
    // then an order text. With both a side and a price given, the price is not entered here.
    // PreFilled records that the opener supplied values.
    if (!PresetSide.IsEmpty()) {
        View->SetSide(PresetSide);
        View->OnSideChanged();
        PreFilled = true;
    } else if (PresetPrice != 0) {
        const CString side = SideFromPrice(PresetBid, m_global->Settings.OoeJoinTake, LoadResString(4606),
                                           LoadResString(6295));
        // An empty side means that the join/take setting matched neither word; the side in the
        // form is then kept, but destination and price are still filled.
        if (!side.IsEmpty())
            View->SetSide(side);
        View->OnSideChanged();
        SelectExchangeDestination(View->m_Dest, ExchangeCodeToName(PresetExchange));
        if (View->m_Price.GetSafeHwnd() != nullptr)
            View->m_Price.SetWindowText(m_global->FormatPriceEx(PresetPrice, View->PricePrecision()));
        PreFilled = true;
    } else if (!PresetOrderText.IsEmpty()) {
        PreFilled = true;
    }
}

// Called on opening, after a login and after the account list changes, so that accounts which
// became known in the meantime are subscribed too.
void COptionsOeFrame::RegisterAccountUpdates()
{
    SubscribeEveryAccount(*this, {MsgTypes::LogMsg, MsgTypes::PositionMsg, MsgTypes::OptionsOrderUpdateMsg,
                                  MsgTypes::OptionsTradeUpdateMsg});
}

// ------------------------------------------------------------ requests

void COptionsOeFrame::RequestData(bool answerFromCache)
{
    // Until a first reply has come, the window asks for the opener's contract or lets the view
    // restore its saved one. Afterwards it asks again for the contract in use, or for the
    // underlying's quote when there is no contract. OnReplyMsg makes the switch by setting
    // ReplyReceived.
    if (!ReplyReceived) {
        if (!BookSymbol.IsEmpty()) {
            ContractFocused = true;
            RequestContractMontage(BookSymbol, true);
        } else if (View != nullptr) {
            View->RestoreContract();
        }
        return;
    }
    if (!ContractSymbol.IsEmpty()) {
        ContractFocused = true;
        RequestContractMontage(ContractSymbol, true);
    } else if (View != nullptr && !View->m_UnderlyingRow.Symbol.IsEmpty()) {
        RequestUnderlyingQuote(View->m_UnderlyingRow.Symbol, true, answerFromCache);
    }
}

// Subscribes to the underlying's level 1 quote or ends the subscription. The symbol is taken by
// value because callers pass the view row's own Symbol, which this method may overwrite. An empty
// symbol changes nothing.
void COptionsOeFrame::RequestUnderlyingQuote(CString symbol, bool subscribe, bool answerFromCache)
{
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    CString base, exchange;
    m_global->SplitSymbolExchange(symbol, base, exchange);
    if (subscribe) {
        if (View != nullptr)
            View->m_UnderlyingRow.Symbol = symbol;
        UnderlyingBase = base;
        // The router is told the underlying before the request goes out, so that it can recognise
        // quotes for it from the first one on.
        Router.SetUnderlyingBase(base);
    }
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    // A symbol without an exchange is requested with "*". The converted strings are temporaries
    // that live until the end of this statement, so AddSym may read them but the pointers must not
    // be kept here.
    request.AddSym(qel::WideToAnsi(base).GetString(), exchange.IsEmpty() ? "*" : qel::WideToAnsi(exchange).GetString());
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, answerFromCache);
    if (!subscribe) {
        // On leaving, the row loses its quote pointer but keeps its Symbol, so RequestData can
        // still ask for the same underlying again.
        UnderlyingBase.Empty();
        Router.SetUnderlyingBase(CString());
        if (View != nullptr)
            View->m_UnderlyingRow.Quote = nullptr;
    }
    UpdateTitle(CString());
}

// Subscribes to a contract's book or ends the subscription, and keeps the view mode and the router
// in step with it. An empty symbol returns before any state is touched, so callers may pass
// ContractSymbol without checking whether a contract is loaded.
void COptionsOeFrame::RequestContractMontage(CString symbol, bool subscribe)
{
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    BrazilContract = false;
    if (subscribe) {
        BrazilContract = m_global->IsBrazilSymbol(symbol);
        // A Brazil contract is shown without the exchange view whatever the setting says. Moving
        // between such a contract and another can therefore change the mode, and the bars are laid
        // out again only when it did.
        const bool exchangeView = !BrazilContract && m_global->Settings.OoeExchView;
        const bool changed = exchangeView != ExchangeView;
        ExchangeView = exchangeView;
        Router.ExchangeView = exchangeView;
        Router.Exchanges.Brazil = BrazilContract;
        if (changed && View != nullptr)
            View->LayoutBars();
        BookSymbol = symbol;
        Router.SetBookSymbol(symbol);
        if (View != nullptr) {
            // Records the contract fields as they read when the request is made, so they can be
            // told apart from later edits.
            RegisteredExpiration = View->ControlText(IDC_OOE_EXPIRATION);
            RegisteredStrike = View->ControlText(IDC_OOE_STRIKE);
            RegisteredCallPut = View->ControlText(IDC_OOE_CALLPUT);
        }
    } else {
        ContractSymbol.Empty();
        ContractExpiration.Empty();
        ContractStrike.Empty();
        ContractCallPut.Empty();
    }
    const CStringA sym = qel::WideToAnsi(symbol);
    // The symbol is tested again because BrazilContract is set only when subscribing; on the way
    // out it is already false and would send the request down the wrong path.
    if (m_global->IsBrazilSymbol(symbol)) {
        RegisterBrazilBook(*m_global, *this, "-BOOKBMFB.OPT-", "BMFBO", symbol, subscribe);
        return;
    }
    CQuoteRqstMsg request;
    request.Level = 2;
    request.Instrument = 'O';
    request.Registration = subscribe ? 1 : 0;
    request.SnapQuote = subscribe;
    request.AddSym(sym.GetString(), "^");
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, false);
}

void COptionsOeFrame::RequestContractQuote(CString symbol, bool subscribe)
{
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    // The contract row is cleared as the subscription ends, so it does not go on showing the old
    // contract's values.
    if (!subscribe && View != nullptr)
        View->m_ContractRow.Reset();
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.AddSym(qel::WideToAnsi(symbol).GetString(), "O");
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, false);
}

// Asks for a single answer: SnapQuote is set but Registering is not. When the view works without a
// chain, it subscribes to BookSymbol's quote instead and the argument is not used.
void COptionsOeFrame::RequestContractSnapshot(CString symbol)
{
    if (View != nullptr && View->Settings.NoChain) {
        RequestContractQuote(BookSymbol, true);
        return;
    }
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.SnapQuote = true;
    request.SpecialInst = 2;
    request.Instrument = 'O';
    request.AddSym(qel::WideToAnsi(symbol).GetString(), "$");
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, false);
}

// Empties the montage before new rows are loaded. Grids of up to 51 rows are kept and only lose
// their rows' data; from 52 rows in either grid, or in the full Brazil mode, the montage is set up
// afresh.
void COptionsOeFrame::ResetMontage()
{
    if (View == nullptr)
        return;
    const bool fullBrazil = m_global != nullptr && m_global->Settings.LevelTwoFullBrazil && BrazilContract;
    if (fullBrazil || View->m_Grids[COptionsOeView::BidGrid].GetRowCount() > 51
        || View->m_Grids[COptionsOeView::AskGrid].GetRowCount() > 51) {
        View->InitMontage();
        return;
    }
    View->FreeMontageRows();
    View->DetachMontageRows();
}

// --------------------------------------------------------- title, data

CString COptionsOeFrame::GetUnderlyingSymbol() const
{
    if (View == nullptr || View->m_UnderlyingRow.Quote == nullptr || m_global == nullptr)
        return CString();
    const CQuoteInfo* quote = View->m_UnderlyingRow.Quote;
    // The cast passes the exchange code on as a value from 0 to 255.
    return m_global->JoinSymbolExchange(CString(quote->Sym), static_cast<unsigned char>(quote->QuoteSource));
}

// Builds the caption from the underlying's description, the contract and, if the setting asks for
// it, the account. For description D, contract C and account A1 the core is "D [C-A1]", or "[C-A1]
// D" with SymOnLeft. An empty account argument means that the account box is read.
void COptionsOeFrame::UpdateTitle(CString account)
{
    if (GetActiveDocument() == nullptr || m_global == nullptr)
        return;
    CString prefix;
    if (View != nullptr && View->m_UnderlyingRow.Quote != nullptr)
        prefix = View->m_UnderlyingRow.Quote->Description;
    if (account.IsEmpty() && View != nullptr)
        account = View->ControlText(IDC_OOE_ACCOUNT);
    const CString accountPart = m_global->Settings.AcctInTitle && !account.IsEmpty() ? _T("-") + account : CString();
    CString title;
    if (m_global->Settings.SymOnLeft)
        title.Format(_T("[%s%s] %s"), ContractSymbol.GetString(), accountPart.GetString(), prefix.GetString());
    else
        title.Format(_T("%s [%s%s]"), prefix.GetString(), ContractSymbol.GetString(), accountPart.GetString());
    if (m_global->MainFrame != nullptr)
        m_global->MainFrame->SetWindowMenuText(this, _T("Options OE - ") + ContractSymbol);
    SetWindowTitle(ComposeTitle(title, m_global->Settings.TitleLabel, m_global->MarketDataDelayed, m_global->DemoFlag));
}

// Looks the order up by number on each call instead of keeping a pointer, since a cached record
// may go away. Callers should likewise use the result at once, and must expect null when there is
// no such order.
COrderUpdateItem* COptionsOeFrame::DeskOrder() const
{
    if (DeskOrderNumber == 0 || m_global == nullptr)
        return nullptr;
    // The options orders only: a stock order of the same number is not it.
    CBaseCache::CStringMap<COrderUpdateItem>* orders = m_global->Cache.GetOrderMap('O');
    COrderUpdateItem* order = nullptr;
    if (orders == nullptr || !orders->Lookup(qel::cache::CRecordKey(DeskOrderNumber), order))
        return nullptr;
    return order;
}

// Finds the position of the loaded contract in the given account and brings the status bar, greeks
// bar and title up to date. The symbol argument is ignored in favour of ContractSymbol. An empty
// account is looked up as a single space, and no match counts as a position of 0.
void COptionsOeFrame::OnContractPositionChanged(const CString&, CString account, bool positionChanged,
                                                bool symbolOrAccountChanged)
{
    if (account.IsEmpty())
        account = _T(" ");
    PositionAccount = account;
    ContractPosition = 0;
    if (m_global != nullptr && !ContractSymbol.IsEmpty())
        if (const CPositionItemEx* position =
                m_global->Cache.FindPosition(account, qel::WideToAnsi(ContractSymbol), 'O'))
            ContractPosition = position->Position;
    // The order quantity is reset only while the desk bar is off, and only if the setting for the
    // kind of change that happened is 0. The two flags have separate settings, so a caller must
    // pass the one that really applies.
    if (m_global != nullptr && View != nullptr && !View->m_Bars[static_cast<size_t>(OptionsOeBar::Desk)]
        && ((positionChanged && m_global->Settings.OoePosChg == 0)
            || (symbolOrAccountChanged && m_global->Settings.OoeSymAcctChg == 0)))
        View->ResetOrderQuantity();
    StatusBarDlg.ShowPosition(ContractPosition);
    if (View != nullptr)
        View->RefreshGreeksBar(positionChanged);
    // The single space is turned back into an empty account, which makes UpdateTitle fall back to
    // the account box.
    UpdateTitle(account == _T(" ") ? CString() : account);
}

// ------------------------------------------------------- pushed and replies

bool COptionsOeFrame::Entitled(int feed) const
{
    return Router.Entitlements.IsEntitled(feed);
}

// Sorts pushed messages by type. Quotes and book updates arrive often, so they mostly set flags
// here, and the drawing waits for OnBlinkTimer.
void COptionsOeFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr)
        return;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(msg)) {
            MontageDirty = true;
            switch (Router.OnQuote(*quote)) {
            case OptionsOeRoute::UnderlyingQuote: UnderlyingQuoteSeen = true; break;
            case OptionsOeRoute::ContractQuote: ContractQuoteSeen = true; break;
            default: break;
            }
        }
        break;
    case MsgTypes::BookUpdateMsg:
        if (const auto* update = dynamic_cast<const CBookUpdateMsg*>(msg)) {
            MontageDirty = true;
            const CString symbol = View != nullptr ? View->m_UnderlyingRow.Symbol : CString();
            const OptionsOeRoute route = Router.OnBookUpdate(*update, [&](const CString& participant) {
                return m_global != nullptr ? m_global->LookupBrokerName(symbol, participant) : CString();
            });
            // The book starts again: the grids' lines go with its rows.
            if (route == OptionsOeRoute::Montage && Router.BookWork.Action == L'X' && View != nullptr) {
                View->InitMontage();
                for (auto grid : {COptionsOeView::BidGrid, COptionsOeView::AskGrid})
                    if (View->m_Grids[grid].GetSafeHwnd() != nullptr) {
                        View->m_Grids[grid].Invalidate(TRUE);
                        View->m_Grids[grid].UpdateWindow();
                    }
            }
        }
        break;
    case MsgTypes::LogMsg: RouteLogText(msg); break;
    case MsgTypes::PositionMsg:
        // A position counts only if both its contract and its account are the ones the window
        // shows.
        if (const auto* position = dynamic_cast<const CPositionMsg*>(msg))
            if (View != nullptr && CString(position->Sym) == ContractSymbol
                && qel::AnsiToWide(position->Acct) == View->ControlText(IDC_OOE_ACCOUNT))
                OnContractPositionChanged(CString(position->Sym), qel::AnsiToWide(position->Acct), true, false);
        break;
    case MsgTypes::StationConfigMsg: OnStationConfig(); break;
    case MsgTypes::AcctUpdateMsg:
        if (View != nullptr)
            View->ApplyOrderFormDefaults(CString());
        break;
    case MsgTypes::OptionsOrderUpdateMsg:
        // Orders have a flag of their own because they call for a montage repaint only when the
        // setting includes orders in it.
        OrdersDirty = true;
        RouteOrder(msg, record);
        break;
    case MsgTypes::OptionsTradeUpdateMsg: RouteTrade(msg); break;
    default: break;
    }
}

void COptionsOeFrame::RouteLogText(CBaseMsg* msg)
{
    const auto* log = dynamic_cast<const CLogMsg*>(msg);
    if (log == nullptr || ContractSymbol.IsEmpty() || log->SubType == 'C')
        return;
    const CString text = qel::AnsiToWide(log->LogMsg);
    // The blanks on both sides stop a contract from matching inside a longer name: ABC1 is found
    // in "Filled ABC1 at 2" but not in "Filled ABC12 at 2". A text that begins or ends with the
    // contract is not matched either.
    if (text.Find(_T(" ") + ContractSymbol + _T(" ")) < 0)
        return;
    StatusMessage = text;
    // Colours are stored as blue, green, red from the high byte down, so 0x0062C4 is red C4 with
    // green 62, an orange. Other messages appear in light grey.
    StatusBarDlg.ShowMessage(text, (log->Flags & 1) != 0 ? 0x0062C4 : 0xE6E6E6);
}

void COptionsOeFrame::RouteOrder(CBaseMsg* msg, LPARAM record)
{
    const auto* update = dynamic_cast<const COrderUpdateMsg*>(msg);
    const auto* order = reinterpret_cast<const COrderUpdateItem*>(record);
    if (update == nullptr)
        return;
    // Orders the windows skip reach neither the desk list nor the status:
    // the update's own flags tell, whether or not a cached record comes
    // with it (a deleted order's record keeps its flags from before).
    constexpr int Skipped = 0x10 | 0x800000;
    if ((update->OrderFlags2 & Skipped) != 0 || (order != nullptr && (order->OrderFlags2 & Skipped) != 0))
        return;
    // The view's desk handling comes before the contract test because it is to see orders in other
    // contracts too. What follows concerns the loaded contract only.
    if (View != nullptr)
        View->OnDeskOrderUpdate(*update, order);
    if (CString(update->Sym) != ContractSymbol)
        return;
    if (View != nullptr)
        View->OnOwnOrderUpdate(*update, order);
    if (!update->LogMsg.IsEmpty() && update->SubType != 'C')
        StatusBarDlg.ShowMessage(qel::AnsiToWide(update->LogMsg), 0xE6E6E6);
}

void COptionsOeFrame::RouteTrade(CBaseMsg* msg)
{
    const auto* trade = dynamic_cast<const CTradeUpdateMsg*>(msg);
    if (trade == nullptr || CString(trade->Sym) != ContractSymbol || trade->LogMsg.IsEmpty() || trade->SubType == 'C')
        return;
    COLORREF colour = 0xE6E6E6;
    // Only trades of subtype 'N' are coloured by side: blue, purple or red for the three groups
    // below, in blue-green-red byte order. The rest, and sides not listed, stay light grey.
    if (trade->SubType == 'N') {
        switch (trade->Side) {
        case 'B':
        case 'M': colour = 0xFF0000; break;
        case 'E':
        case 'T': colour = 0x800080; break;
        case 'P':
        case 'S': colour = 0x0000FF; break;
        default: break;
        }
    }
    StatusBarDlg.ShowMessage(qel::AnsiToWide(trade->LogMsg), colour);
}

void COptionsOeFrame::OnStationConfig()
{
    ContractPosition = 0;
    StatusBarDlg.ShowMarket(CString());
    if (m_global != nullptr)
        for (int i = 0; i < 4; ++i)
            Router.Entitlements.Words[i] = m_global->Cache.Entitlements.Words[i];
    if (View != nullptr) {
        // The level 1 sizes are compared afresh.
        for (int bar = 0; bar < 2; ++bar)
            View->m_LastBidSize[bar] = View->m_LastAskSize[bar] = 0;
        View->RefillLists();
        View->EnableCurrencyList();
        if (!View->m_UnderlyingRow.Symbol.IsEmpty())
            RequestUnderlyingQuote(View->m_UnderlyingRow.Symbol, false, true);
    }
    RequestContractMontage(ContractSymbol, true);
}

// Handles answers to the window's own requests. A quote or book reply of either kind sets
// ReplyReceived, which changes what RequestData asks for from then on.
void COptionsOeFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg:
        if (auto* quotes = dynamic_cast<CQuoteRplyMsg*>(reply)) {
            ReplyReceived = true;
            MontageDirty = true;
            if (quotes->Level == 2) {
                // The old rows must go before OnQuoteReply fills in the new ones. Only the first
                // item's symbol is tested, so a level 2 reply for another contract leaves the
                // montage alone.
                const CQuoteItem* first = quotes->GetFirstQuoteItem();
                if (first != nullptr && Router.IsBookSymbol(first->Sym))
                    ResetMontage();
            }
            View->OnQuoteReply(quotes);
        }
        break;
    case MsgTypes::BookRplyMsg:
        if (const auto* book = dynamic_cast<const CBookRplyMsg*>(reply)) {
            ReplyReceived = true;
            MontageDirty = true;
            if (Router.IsBookSymbol(book->Sym)) {
                // The reset comes before the entitlement test, so without entitlement the old book
                // is still removed and the montage stays empty.
                ResetMontage();
                if (Entitled(book->QuoteEntitlement0))
                    View->LoadBookReply(*book);
            }
        }
        break;
    default: break;
    }
}

// Does the postponed drawing. Fifty quotes between two ticks cost one montage repaint, since they
// only set the same flag. Each flag is cleared before its repaint, so a change arriving during the
// drawing is picked up by the next tick.
void COptionsOeFrame::OnBlinkTimer()
{
    if (View == nullptr)
        return;
    // While orders are not included, OrdersDirty does not cause a repaint by itself; it stays set
    // until the next montage repaint clears it.
    const bool orders = OrdersDirty && m_global != nullptr && m_global->Settings.OoeIncludeOrders;
    if (MontageDirty || orders) {
        MontageDirty = OrdersDirty = false;
        ++MontageRepaints;
        if (ExchangeView) {
            View->RefreshExchGrid();
        } else {
            View->RefreshMontage();
            // The columns are fitted once, after the refresh has put text in them to measure.
            if (View->m_AutosizePending) {
                View->AutoSizeColumns(true);
                View->m_AutosizePending = false;
            }
        }
    }
    if (UnderlyingQuoteSeen) {
        UnderlyingQuoteSeen = false;
        // Bar 1 shows the underlying and bar 0 the contract. The greeks bar is refreshed for
        // either, because both quotes feed it.
        View->RefreshLevelOneBar(1);
        View->RefreshGreeksBar();
    }
    if (ContractQuoteSeen) {
        ContractQuoteSeen = false;
        View->RefreshLevelOneBar(0);
        View->RefreshGreeksBar();
    }
    if (View->HotKeyPending() && ::GetTickCount64() > View->m_PendingHotKey.Deadline)
        View->CancelPendingHotKey(_T("Hot key cancelled: no contract data."));
}

void COptionsOeFrame::RefreshStatusBar()
{
    if (m_global != nullptr)
        StatusBarDlg.UpdateMail(m_global->NewMailShown);
    StatusBarDlg.ShowPosition(ContractPosition);
}

void COptionsOeFrame::OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString&)
{
    if (!FocusWindow)
        return;
    ReallySetForegroundWindow(this);
    // The data socket is preferred as the source, with the frame as fallback when there is none.
    SymbolSource = source != nullptr ? CGlobal::FrameIdOf(source) : CGlobal::FrameIdOf(sourceFrame);
}

void COptionsOeFrame::WriteSettings(bool closing)
{
    if (View != nullptr)
        View->SaveSettings(closing);
}

// ------------------------------------------------------------- links

void COptionsOeFrame::ApplyLinkPrice(double price)
{
    if (price <= 0 || View == nullptr || m_global == nullptr)
        return;
    if (View->m_Price.GetSafeHwnd() != nullptr)
        View->m_Price.SetWindowText(m_global->FormatPriceEx(price, View->PricePrecision()));
    // A price that comes over a link replaces any values from the opener, so the form no longer
    // counts as filled by them. LinkSymbol sets the flag the other way when it loads a new
    // contract.
    PreFilled = false;
}

void COptionsOeFrame::LinkSymbol(const CString& symbol, const CString&, int group, TCHAR c, void* p, WORD v)
{
    // A notice's bid flag, price (a double) and exchange code letter.
    const bool fromBid = c != 0;
    // The pointer may be null; the price is then 0, which the code below treats as no price.
    const double price = p != nullptr ? *static_cast<const double*>(p) : 0;
    const auto exchange = static_cast<wchar_t>(v);
    if (View == nullptr || m_global == nullptr)
        return;
    // A notice of another group changes no subscription; only its price
    // is taken.
    if (group != LinkGroup) {
        ApplyLinkPrice(price);
        return;
    }
    // A symbol without ".O" is taken as an underlying. It is entered only if it differs from the
    // current one, so a repeated notice does not start the chain again.
    if (symbol.Find(_T(".O")) < 0) {
        if (symbol != GetUnderlyingSymbol()) {
            View->m_Underlying.SetWindowText(symbol);
            View->ChangeUnderlying(symbol, false, false);
        }
        ApplyLinkPrice(price);
        return;
    }
    CString base, suffix;
    m_global->SplitSymbolExchange(symbol, base, suffix);
    if (base == ContractSymbol) {
        ApplyLinkPrice(price);
        return;
    }
    ContractFocused = true;
    // Both old subscriptions are ended by BookSymbol, so this has to come before BookSymbol
    // receives the new contract. Ending the book also empties ContractSymbol and its expiration,
    // strike and call/put texts.
    RequestContractQuote(BookSymbol, false);
    RequestContractMontage(BookSymbol, false);
    BookSymbol = base;
    Router.SetBookSymbol(base);
    View->ClearChainLists();
    // The old rows are dropped before the new book is requested, so that lines of two contracts do
    // not mix.
    View->FreeMontageRows();
    View->DetachMontageRows();
    RequestContractMontage(BookSymbol, true);
    // An exchange code of 0 means that the notice names no exchange; side and destination are then
    // left as they are.
    if (exchange != 0) {
        const CString side = SideFromPrice(fromBid, m_global->Settings.OoeJoinTake, LoadResString(4606),
                                           LoadResString(6295));
        if (!side.IsEmpty())
            View->SetSide(side);
        View->OnSideChanged();
        SelectExchangeDestination(View->m_Dest, ExchangeCodeToName(exchange));
        PreFilled = true;
    }
    if (price > 0) {
        PresetPrice = price;
        if (View->m_Price.GetSafeHwnd() != nullptr)
            View->m_Price.SetWindowText(m_global->FormatPriceEx(price, View->PricePrecision()));
        PreFilled = true;
    }
    View->ApplyOrderFormDefaults(CString());
}

// --------------------------------------------------- settings and events

void COptionsOeFrame::ApplyGlobalSettings()
{
    if (m_global == nullptr || View == nullptr)
        return;
    const CSettings& s = m_global->Settings;
    View->ApplyProgramValues();
    // The window's own decimals, else the program's precision.
    View->ApplyDecimals();
    // Router and montage keep copies of these settings, so a change takes effect there only when
    // this method runs again.
    Router.RoundBidAskPrice = s.LevelTwoRoundBidAskPrice;
    COptionsOeMontageOptions& options = Montage.Options;
    options.ShowZeroBid = s.OoeShowZeroBid;
    options.ShowZeroAsk = s.OoeShowZeroAsk;
    options.SortAlphabetical = s.OoeSortAlphabetical;
    options.ExchCode = s.OoeExchCode;
    options.IndicativeName = LoadResString(IDS_OOE_INDICATIVE);
    for (int g = 0; g < 3; ++g)
        if (View->m_Grids[g].GetSafeHwnd() != nullptr)
            View->m_Grids[g].EnableTitleTips(s.LevelTwoTextTips);
}

// Applies changed program settings to an open window. The book is requested again first, since
// that call can switch the exchange view, and the layout and theme follow once lists and values
// are up to date.
void COptionsOeFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    if (!View->m_UnderlyingRow.Symbol.IsEmpty())
        RequestUnderlyingQuote(View->m_UnderlyingRow.Symbol, true, true);
    RequestContractMontage(ContractSymbol, true);
    View->RefillLists();
    View->ResetLevelOneColours();
    View->RefreshLevelOneBars();
    ApplyGlobalSettings();
    if (m_global != nullptr && View->m_Buy.GetSafeHwnd() != nullptr && View->m_Sell.GetSafeHwnd() != nullptr) {
        const bool swap = m_global->Settings.OoeSellOnLeft;
        // The buttons trade places between two stored rectangles. As the current positions are not
        // used, running this twice with the same setting gives the same result.
        View->m_Buy.MoveWindow(swap ? View->m_SellRect : View->m_BuyRect);
        View->m_Sell.MoveWindow(swap ? View->m_BuyRect : View->m_SellRect);
    }
    View->LayoutBars();
    View->ApplyTheme();
    for (int g = 0; g < 3; ++g)
        if (View->m_Grids[g].GetSafeHwnd() != nullptr)
            View->m_Grids[g].Invalidate();
}

void COptionsOeFrame::RefreshData()
{
    FirstRequest = false;
    // A refresh asked for by the user should bring new data, so the underlying's request is made
    // with the answer-from-cache argument off.
    RequestData(false);
}

void COptionsOeFrame::OnOrderListReply(CBaseMsg* reply)
{
    // The desk order is held by number and looked up when used.
    if (View != nullptr && reply != nullptr && reply->Instrument == 'O')
        View->LoadOwnOrders();
}

void COptionsOeFrame::OnOptionValuesRecalculated()
{
    if (View != nullptr)
        View->RefreshGreeksBar();
}

void COptionsOeFrame::OnDestinationsChanged()
{
    if (View != nullptr) {
        // The lists are refilled first, so that the defaults are chosen from the new destinations.
        View->RefillLists();
        View->ApplyOrderFormDefaults(CString());
    }
}

void COptionsOeFrame::OnBrokerCodesChanged()
{
    if (View != nullptr)
        View->RefreshBrokerNames();
}

void COptionsOeFrame::OnLogout() {}

void COptionsOeFrame::OnAccountReply()
{
    if (View == nullptr)
        return;
    // Both rows let go of their position records, so that neither goes on using one after the
    // account reply.
    for (CSwRow* row : {&View->m_UnderlyingRow, &View->m_ContractRow}) {
        row->Position = nullptr;
        row->AcctPosition = nullptr;
    }

}

void COptionsOeFrame::OnAccountsUpdated()
{
    // The desk order's number stays; the order itself is looked up again.
    // The account updates are asked for every account now known.
    RegisterAccountUpdates();
}

void COptionsOeFrame::OnLoggedIn()
{
    RegisterAccountUpdates();
    if (View != nullptr)
        View->LoadOwnOrders();
    // Passing "symbol or account changed" makes the position be looked up again after the login,
    // and lets the matching setting decide whether the quantity is reset.
    if (View != nullptr)
        OnContractPositionChanged(ContractSymbol, View->ControlText(IDC_OOE_ACCOUNT), false, true);
}

// ------------------------------------------------------------- keyboard

void COptionsOeFrame::OnHotKeyPrepare()
{
    if (View == nullptr)
        return;
    const CString caption = LoadResString(IDS_OOE_TITLE);
    if (View->m_UnderlyingRow.Symbol.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IDS_OOE_INCOMPLETE), caption, MB_OK | MB_ICONWARNING);
        return;
    }
    // An order may go out only if the fields on screen still name the loaded contract. If the
    // contract was loaded with strike 50 and the box now reads 55, the texts differ and a message
    // appears instead of an order.
    const bool same = View->ControlText(IDC_OOE_EXPIRATION) == ContractExpiration
                      && View->ControlText(IDC_OOE_STRIKE) == ContractStrike
                      && View->ControlText(IDC_OOE_CALLPUT) == ContractCallPut
                      && View->ControlText(IDC_OOE_UNDERLYING) == View->m_UnderlyingRow.Symbol
                      && View->ControlText(IDC_OOE_SYMBOL) == ContractSymbol;
    if (same)
        View->SendWithSide(View->Side());
    else
        ShowAppMessageBox(this, LoadResString(IDS_OOE_INVALID_CONTRACT), caption, MB_OK | MB_ICONWARNING);
}

// Sees each message before the focused control does. Accelerators come first, then quantity keys,
// window switching and the keys handled below; TRUE means that the message is used up, and
// whatever is left goes to the base class.
BOOL COptionsOeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (View == nullptr || m_global == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    COptionsOeView& view = *View;
    const CSettings& s = m_global->Settings;
    // Bit 30 says that the key was already down. It is set for auto-repeat and also for key-up
    // messages, so neither triggers an accelerator. For other messages the bit means nothing and
    // is not looked at.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && !repeat)
        if (const CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(view.m_hWnd, table->Accelerators(), pMsg))
                return TRUE;
    const bool inUnderlying = IsIn(pMsg, view.m_Underlying);
    const bool inContract = inUnderlying || IsIn(pMsg, view.m_Expiration) || IsIn(pMsg, view.m_Strike)
                            || IsIn(pMsg, view.m_CallPut);
    const bool inDisplayQty = IsIn(pMsg, view.m_DisplayQty);
    if (pMsg->message == WM_KEYDOWN) {
        const bool ctrl = m_global->IsKeyHeld(VK_CONTROL);
        const bool shift = m_global->IsKeyHeld(VK_SHIFT);
        if (s.NumPadQty && s.QuickOeQty && !inDisplayQty && m_global->HandleKeypadKey(pMsg, &view.m_Qty))
            return TRUE;
        if (SwitchWindowByKey(*m_global, this, *pMsg))
            return TRUE;
        switch (pMsg->wParam) {
        case VK_BACK:
            // Backspace empties the whole symbol box, not just one character, and the key then
            // goes on as usual.
            if (inUnderlying)
                view.m_Underlying.SetWindowText(CString());
            break;
        case VK_RETURN: {
            // A held Enter is swallowed, so that auto-repeat cannot send the same order several
            // times.
            if (repeat)
                return TRUE;
            // The keypad's Enter is the extended key.
            const bool keypad = (pMsg->lParam & 0x01000000) != 0;
            bool send = false;
            if (keypad) {
                // The keypad's Enter sends only if TransmitKey is on, and with TransmitKeySym not
                // from a contract field. If it does not send, the break also skips the symbol and
                // contract handling that the main Enter would get.
                if (!s.TransmitKey || (s.TransmitKeySym && inContract))
                    send = false;
                else
                    send = true;
                if (!send)
                    break;
            } else if (ctrl) {
                send = true;
            } else if (s.EnterXmit && (!s.EnterXmitSymbol || !inContract)) {
                send = true;
            }
            if (send) {
                OnHotKeyPrepare();
                return TRUE;
            }
            if (inUnderlying) {
                view.m_Underlying.ShowDropDown(FALSE);
                if (SymbolTypingOrigin != nullptr && SymbolTypingOrigin->GetSafeHwnd() != nullptr) {
                    // The pointer is copied and cleared before the focus moves, because moving it
                    // runs handlers that clear the member too.
                    CWnd* origin = SymbolTypingOrigin;
                    SymbolTypingOrigin = nullptr;
                    origin->SetFocus();
                    // The price field is a combo box: its edit's text.
                    if (auto* combo = dynamic_cast<CComboBox*>(origin))
                        combo->SetEditSel(0, -1);
                    else
                        origin->SendMessage(EM_SETSEL, 0, -1);
                } else if (view.IsDlgButtonChecked(IDC_OOE_UNDER_RADIO)) {
                    view.ApplyUnderlyingText(CString());
                } else {
                    view.EnterContractSymbol(view.ControlText(IDC_OOE_UNDERLYING));
                }
            } else if (IsIn(pMsg, view.m_Buy) || IsIn(pMsg, view.m_Sell)) {
                const bool buy = IsIn(pMsg, view.m_Buy);
                const CString side = buy ? _T("BUY") : _T("SELL");
                // The button's own side, whether or not the buttons show one.
                view.SetSide(side);
                view.SendWithSide(side);
                return TRUE;
            }
            // Enter in a contract field picks the contract its lists show.
            if (inContract)
                view.SelectContract();
            break;
        }
        case VK_CONTROL:
            // Pressing Ctrl starts a new exact quantity with an empty box. The repeat test keeps a
            // held Ctrl from wiping the digits typed meanwhile.
            if (s.NumPadQty && s.QuickOeQty && s.QuickOEExactQty && !inDisplayQty && !repeat) {
                view.m_Qty.SetWindowText(CString());
                return TRUE;
            }
            break;
        default:
            if (pMsg->wParam >= VK_NUMPAD0 && pMsg->wParam <= VK_NUMPAD9 && s.NumPadQty && !inDisplayQty) {
                const int digit = static_cast<int>(pMsg->wParam - VK_NUMPAD0);
                if (s.QuickOeQty) {
                    CString text;
                    // With Ctrl held, keypad digits are appended: 2 and then 5 give "25".
                    // Otherwise a digit selects a quantity step, with 0 standing for the tenth, so
                    // 3 asks for step 3 and 0 for step 10.
                    if (s.QuickOEExactQty && ctrl) {
                        view.m_Qty.GetWindowText(text);
                        text.AppendFormat(_T("%d"), digit);
                    } else {
                        text = m_global->GetQtyStepText(digit == 0 ? 10 : digit, s.QuickOEShiftThousands && shift);
                    }
                    view.m_Qty.SetWindowText(text);
                    return TRUE;
                }
                // Inside the quantity box the edit control types the digit itself. From elsewhere
                // the digit replaces the quantity, and the caret is put behind it so that typing
                // can go on: 4 and then 0 give "40".
                if (IsIn(pMsg, view.m_Qty))
                    break;
                view.m_Qty.SetFocus();
                CString text;
                text.Format(_T("%d"), digit);
                view.m_Qty.SetWindowText(text);
                view.m_Qty.SetSel(text.GetLength(), text.GetLength());
                return TRUE;
            }
            break;
        }
    }
    // A letter makes no sense in the quantity or price box, so it starts a new symbol instead. The
    // range test comes first because the wide-character type is 16 bits on Windows and a larger
    // value would be cut off by the cast.
    if (pMsg->message == WM_CHAR && s.AlphaSym && pMsg->wParam < 0x10000
        && std::iswalpha(static_cast<wint_t>(pMsg->wParam))) {
        CWnd* from = IsIn(pMsg, view.m_Qty) ? static_cast<CWnd*>(&view.m_Qty)
                     : view.m_Price.GetSafeHwnd() != nullptr && IsIn(pMsg, view.m_Price)
                         ? static_cast<CWnd*>(&view.m_Price.m_combo)
                         : nullptr;
        if (from != nullptr) {
            CString letter(static_cast<TCHAR>(pMsg->wParam));
            letter.MakeUpper();
            view.m_Underlying.SetFocus();
            // Set once the focus is there: leaving the box clears it.
            SymbolTypingOrigin = from;
            view.m_Underlying.SetWindowText(letter);
            // A position beyond the text puts the caret at its end, so the next letters follow the
            // first instead of replacing it.
            view.m_Underlying.SetEditSel(99, 99);
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// Ties the window kind to its frame and view classes; it has to run before a window of this kind
// can be created through that registration.
void InstallOptionsOeWindow()
{
    SetWindowKindClasses(COptionsOeFrame::Kind, RUNTIME_CLASS(COptionsOeFrame), RUNTIME_CLASS(COptionsOeView));
}
