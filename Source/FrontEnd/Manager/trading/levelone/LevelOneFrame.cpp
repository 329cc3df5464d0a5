#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <utility>

QEL_USE_RESOURCES(LevelOne);

namespace {

constexpr UINT QuoteBarId = 501, StatusBarId = 502;
constexpr int DefaultWidth = 520, DefaultHeight = 150;
constexpr COLORREF Black = 0x000000, LogFlagColour = 0x62C4;
constexpr COLORREF BuyColour = 0xFF0000, ShortColour = 0x800080, SellColour = 0x0000FF;

CString MenuEntryText(const CString& symbol)
{
    CString text = _T("Level I - ") + symbol;
    return text;
}

// The colour of a new trade's status line by its side.
COLORREF TradeSideColour(char side)
{
    switch (side) {
    case 'B':
    case 'M': return BuyColour;
    case 'E':
    case 'T': return ShortColour;
    case 'P':
    case 'S': return SellColour;
    default: return Black;
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CLevelOneFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CLevelOneFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP + 519, &CLevelOneFrame::OnSwitchToExtended)
    ON_MESSAGE(WM_APP + 520, &CLevelOneFrame::OnSwitchAndLoadHotKey)
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_SYSCOMMAND()
    ON_WM_PARENTNOTIFY()
    ON_WM_GETMINMAXINFO()
    ON_FIXED_KIND_FRAME_SYSTEM_COMMANDS(CLevelOneFrame)
    ON_COMMAND(32920, &CLevelOneFrame::OnTitleBar)
    ON_KIND_FRAME_MENU_BAR(32804, CLevelOneFrame)
    ON_COMMAND(32779, &CLevelOneFrame::OnQuoteBar)
    ON_UPDATE_COMMAND_UI(32779, &CLevelOneFrame::OnUpdateQuoteBar)
    ON_COMMAND(32781, &CLevelOneFrame::OnStatusBarToggle)
    ON_UPDATE_COMMAND_UI(32781, &CLevelOneFrame::OnUpdateStatusBarToggle)
    ON_COMMAND(32780, &CLevelOneFrame::OnRestoreDefaultColumns)
    ON_UPDATE_COMMAND_UI(32780, &CLevelOneFrame::OnUpdateRestoreDefaultColumns)
    ON_COMMAND(32777, &CLevelOneFrame::OnColumnSettings)
    ON_COMMAND(32906, &CLevelOneFrame::OnLocalOeSettings)
END_MESSAGE_MAP()

CLevelOneFrame::CLevelOneFrame() : CKindFrame(Kind, _T("OrderEntry")), m_row(std::make_unique<CSwRow>())
{
    TickMask |= 0x1 | 0x2;
    MenuBarId = IDR_L1_TEMPLATE;
    m_global = CGlobal::Instance();
    if (m_global == nullptr)
        return;
    OrderSettings = LevelOneOrderSettingsFrom(m_global->Settings);
    Opening = m_global->PendingLevelOne;
    if (Opening.Order) {
        OrderToLoad = std::make_unique<COrderMsg>();
        m_global->FillOrderMsg(OrderToLoad.get(), Opening.Order.get());
    }
    Opening.Order.reset();
    PriceAsNum = m_global->Settings.PriceAsNum;
}

CLevelOneFrame::~CLevelOneFrame() = default;

CLevelOneForm* CLevelOneFrame::Form() const
{
    return dynamic_cast<CLevelOneForm*>(GetActiveView());
}

// ------------------------------------------------------------- creation

BOOL CLevelOneFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.cx <= 0 || cs.cy <= 0) {
        cs.cx = DefaultWidth;
        cs.cy = DefaultHeight;
    }
    ShowMenu = true;
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        int pos[4] = {};
        const int read = ReadWindowPosNumbers(SectionName, ini, pos, 80);
        const bool sized = GetPrivateProfileInt(SectionName, _T("WindowPosSaved"), 0, ini) != 0;
        SizeSaved = sized;
        // Windows opened from the defaults section keep its size but not its
        // place, unless this is the only one.
        const bool takePlace = !IsTemplateSection() || FirstOfKind;
        const int left = pos[0], top = pos[1], right = pos[2], bottom = pos[3];
        if (sized) {
            if (read == 4 && right > left && bottom > top) {
                cs.cx = right - left;
                cs.cy = bottom - top;
                if (takePlace) {
                    cs.x = left;
                    cs.y = top;
                }
            }
        } else if (read >= 2 && takePlace) {
            cs.x = left;
            cs.y = top;
        }
        // The point an opener keeps for its Level I windows, else centred
        // over the window the opener named.
        bool placed = false;
        for (int token : {Opening.StockWatchToken, Opening.PositionSummaryToken, Opening.TopTenToken}) {
            const auto found = m_global->LevelOneOpenerPoints.find(token);
            if (token == 0 || placed || found == m_global->LevelOneOpenerPoints.end())
                continue;
            if (found->second.x >= 0 && found->second.y >= 0) {
                cs.x = found->second.x;
                cs.y = found->second.y;
                placed = true;
            }
        }
        CBaseFrame* centre = Opening.CentreToken != 0 ? m_global->FindFrameById(Opening.CentreToken) : nullptr;
        if (!placed && centre != nullptr && centre->GetSafeHwnd() != nullptr) {
            CRect over;
            centre->GetWindowRect(&over);
            int x = over.left + (over.Width() - cs.cx) / 2;
            int y = over.top + (over.Height() - cs.cy) / 2;
            if (centre->WindowKind == Kind)
                y += GetSystemMetrics(SM_CYCAPTION);
            const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
            const int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
            const int screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
            const int screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
            x = std::max(screenLeft, std::min(x, screenRight - cs.cx));
            y = std::max(screenTop, std::min(y, screenBottom - cs.cy));
            cs.x = x;
            cs.y = y;
        }
        if (int bars[4] = {1, 1, 0, 1}; ReadControlBarNumbers(SectionName, ini, bars, _T(""), -1) == 4) {
            ShowTitle = bars[0] != 0;
            ShowMenu = bars[1] != 0;
            ShowStatusBar = bars[3] != 0;
        } else {
            ShowTitle = GetPrivateProfileInt(SectionName, _T("ShowTitle"), 1, ini) != 0;
            ShowMenu = GetPrivateProfileInt(SectionName, _T("ShowMenu"), 1, ini) != 0;
            ShowStatusBar = GetPrivateProfileInt(SectionName, _T("ShowStatus"), 1, ini) != 0;
        }
        ShowStatus = ShowStatusBar;
    }
    cs.style &= ~WS_MAXIMIZEBOX;
    return CBaseFrame::PreCreateWindow(cs);
}

int CLevelOneFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!ShowMenu)
        ShowMenuBar(false);
    m_quoteBar.SetFrame(this);
    m_statusBar.SetFrame(this);
    if (!m_quoteBar.Create(this, IDD_L1_QUOTE_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, QuoteBarId))
        return -1;
    if (!m_statusBar.Create(this, IDD_L1_STATUS_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_SIZE_DYNAMIC,
                            StatusBarId))
        return -1;
    if (!ShowStatusBar)
        ShowControlBar(&m_statusBar, FALSE, FALSE);
    // The quote bar as the window last saved it.
    if (m_global != nullptr && GetPrivateProfileInt(SectionName, _T("ShowQuote"), 1, m_global->LastStateIni) == 0)
        ShowControlBar(&m_quoteBar, FALSE, FALSE);
    return 0;
}

// The template gives the window its icons after the window is made: the
// Level I icon goes in their place then.
BOOL CLevelOneFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CBaseFrame::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    ReplaceIcons(IDI_L1_ICON);
    return TRUE;
}

// ------------------------------------------------------- the subscription

void CLevelOneFrame::RegisterForUpdates()
{
    if (m_global == nullptr)
        return;
    m_row->Quote = Opening.Quote;
    LoadOrderEntrySettings(true, ~0u);
    SaveOrderEntrySettings(false, false, true);
    if (!OpenEx && !OrderToLoad) {
        if (auto* extended = dynamic_cast<CLevelOneViewEx*>(GetActiveView()))
            extended->SwitchToQuick(true);
    }
    if (CLevelOneForm* form = Form())
        form->FitFrame();
    Subscribe();
    UpdateTitle(CString());
    FillFormLists();
    if (OrderToLoad)
        LoadOrder();
    else
        PickInitialSymbol(true);
    if (Opening.MoveCursor) {
        if (CLevelOneForm* form = Form()) {
            GetCursorPos(&SavedCursor);
            const CRect send = form->SendButtonScreenRect();
            CursorTarget = send.CenterPoint();
            CursorMoved = true;
            SetCursorPos(CursorTarget.x, CursorTarget.y);
        }
    }
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CLevelOneFrame::Subscribe()
{
    CRegisterMsg msg;
    msg.Registering = true;
    for (MsgTypes type : {MsgTypes::LogMsg, MsgTypes::PositionMsg, MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg})
        msg.AddMsgType(type);
    AddAccountObjects(msg, *m_global);
    m_global->Services.SendRegistration(&msg, this, false);
    msg.Clear();
    msg.AddObject("-ALERT-");
    msg.AddMsgType(MsgTypes::Alert2Msg);
    m_global->Services.SendRegistration(&msg, this, false);
}

void CLevelOneFrame::PickInitialSymbol(bool refresh)
{
    if (QuoteReplyReceived) {
        RequestQuote(m_row->Symbol, true, refresh);
        return;
    }
    CString symbol = Opening.Symbol;
    bool link = true;
    if (symbol.IsEmpty()) {
        if (!m_row->Symbol.IsEmpty() || SectionName.Find(_T("-0")) >= 0 || m_global == nullptr)
            return;
        symbol = GetPrivateProfileString(SectionName, _T("Symbol"), _T(""), m_global->LastStateIni).Left(255);
        link = false;
        if (symbol.IsEmpty())
            return;
    }
    if (CLevelOneForm* form = Form())
        form->SetSymbolText(symbol, false);
    SetMenuEntry(symbol);
    OpenerValuesApply = true;
    if (m_global->Settings.QuickOEAutoEnable && !QuickOeMode && SectionNumber() <= 0)
        ToggleQuickOe();
    else
        ChangeSymbol(symbol, false, link);
}

void CLevelOneFrame::RequestQuote(const CString& symbol, bool registering, bool refresh)
{
    if (m_global == nullptr)
        return;
    CString base, exchange;
    m_global->SplitSymbolExchange(symbol, base, exchange);
    if (!symbol.IsEmpty()) {
        if (registering)
            m_row->Symbol = symbol;
        CQuoteRqstMsg request;
        request.Level = 1;
        request.Registering = registering;
        request.SnapQuote = registering;
        request.FundamentalData = 1;
        request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
        request.SourceThreadId = GetFrameId();
        m_global->Services.RequestQuotes(&request, this, refresh);
        if (!registering)
            m_row->Quote = nullptr;
    }
    UpdateTitle(CString());
}

// ------------------------------------------------------ pushed and replies

void CLevelOneFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    DataChanged = true;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        OnQuote(dynamic_cast<const CQuoteMsg*>(msg));
        break;
    case MsgTypes::OrderUpdateMsg: StatusFromOrder(msg); break;
    case MsgTypes::TradeUpdateMsg: StatusFromTrade(msg); break;
    case MsgTypes::LogMsg: StatusFromLog(msg); break;
    case MsgTypes::PositionMsg: OnPosition(dynamic_cast<const CPositionMsg*>(msg)); break;
    case MsgTypes::StationConfigMsg: OnStationConfig(); break;
    case MsgTypes::Alert2Msg: m_quoteBar.OnAlertMsg(msg); break;
    default: break;
    }
}

void CLevelOneFrame::ShowStatusLine(const CString& text, COLORREF colour)
{
    LastStatusText = text;
    m_statusBar.ShowMessage(text, colour);
}

void CLevelOneFrame::StatusFromLog(CBaseMsg* msg)
{
    const auto* log = dynamic_cast<const CLogMsg*>(msg);
    if (log == nullptr || m_row->Quote == nullptr || log->SubType == 'C')
        return;
    // The symbol as a word of its own: a blank on both sides.
    const CStringA needle = " " + m_row->Quote->Sym + " ";
    if (log->LogMsg.Find(needle) < 0)
        return;
    ShowStatusLine(qel::AnsiToWide(log->LogMsg), (log->Flags & 1) != 0 ? LogFlagColour : Black);
}

void CLevelOneFrame::StatusFromOrder(CBaseMsg* msg)
{
    const auto* update = dynamic_cast<const COrderUpdateMsg*>(msg);
    if (update == nullptr || m_row->Quote == nullptr || update->Sym != m_row->Quote->Sym || update->LogMsg.IsEmpty()
        || update->SubType == 'C')
        return;
    ShowStatusLine(qel::AnsiToWide(update->LogMsg), Black);
}

void CLevelOneFrame::StatusFromTrade(CBaseMsg* msg)
{
    const auto* trade = dynamic_cast<const CTradeUpdateMsg*>(msg);
    if (trade == nullptr || m_row->Quote == nullptr || trade->Sym != m_row->Quote->Sym || trade->LogMsg.IsEmpty()
        || trade->SubType == 'C')
        return;
    ShowStatusLine(qel::AnsiToWide(trade->LogMsg), trade->SubType == 'N' ? TradeSideColour(trade->Side) : Black);
}

void CLevelOneFrame::OnStationConfig()
{
    // The boxes' lists follow the station with the forms; the quote is
    // asked for again under the new entitlements.
    FillFormLists();
    if (auto* extended = dynamic_cast<CLevelOneViewEx*>(Form()))
        extended->ApplyStationRights();
    RequestQuoteAgain();
}

void CLevelOneFrame::RequestQuoteAgain()
{
    const CString symbol = m_row->Symbol;
    RequestQuote(symbol, false, false);
    PositionQty = 0;
    RequestQuote(symbol, true, false);
}

void CLevelOneFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    DataChanged = true;
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg: {
        QuoteReplyReceived = true;
        // The pending actions wait for the reply of the current symbol.
        const CString asked = m_row->Symbol;
        if (ApplyQuoteReply(dynamic_cast<CQuoteRplyMsg*>(reply)))
            RunPendingAction(asked);
        break;
    }
    case MsgTypes::EtbInfoRplyMsg:
        OnEtbInfo(dynamic_cast<const CGeneralMsg*>(reply));
        break;
    default: break;
    }
}

// ------------------------------------------------------------- the caption

CString CLevelOneFrame::DisplaySymbol() const
{
    const CQuoteInfo* record = m_row->Quote;
    if (record == nullptr || m_global == nullptr)
        return CString();
    return m_global->JoinSymbolExchange(qel::AnsiToWide(record->Sym), static_cast<TCHAR>(record->QuoteSource));
}

bool CLevelOneFrame::NamesWindowSymbol(const CString& text) const
{
    if (text == m_row->Symbol)
        return true;
    const CString shown = DisplaySymbol();
    if (shown.IsEmpty() || shown != m_row->Symbol)
        return false;
    return text == shown || text == qel::AnsiToWide(m_row->Quote->Sym);
}

CString CLevelOneFrame::GetSymbol() const
{
    return DisplaySymbol();
}

CString CLevelOneFrame::GetWindowListText()
{
    // As shown: the main window's list doubles the ampersands of every entry.
    return MenuEntryText(DisplaySymbol());
}

void CLevelOneFrame::OnUpdateFrameTitle(BOOL)
{
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle());
}

void CLevelOneFrame::SetMenuEntry(const CString& symbol)
{
    if (m_global != nullptr && m_global->MainFrame != nullptr)
        m_global->MainFrame->SetWindowMenuText(this, MenuEntryText(symbol));
}

void CLevelOneFrame::UpdateTitle(const CString& accountText)
{
    if (GetActiveDocument() == nullptr || m_global == nullptr)
        return;
    const CString symbol = DisplaySymbol();
    // The record's name has its '&' doubled already.
    const CString name = m_row->Quote != nullptr ? qel::AnsiToWide(qel::quote::CompanyName(*m_row->Quote)) : CString();
    CString account = accountText;
    if (account.IsEmpty())
        if (CLevelOneForm* form = Form())
            account = form->GetAccountText();
    const CString accountPart = m_global->Settings.AcctInTitle && !account.IsEmpty() ? _T("-") + account : CString();
    CString caption;
    if (m_global->Settings.SymOnLeft)
        caption.Format(_T("[%s%s] %s"), symbol.GetString(), accountPart.GetString(), name.GetString());
    else
        caption.Format(_T("%s [%s%s]"), name.GetString(), symbol.GetString(), accountPart.GetString());
    SetMenuEntry(symbol);
    // The base puts the label, delayed-data and demo prefixes in front.
    SetWindowTitle(caption);
}

// ------------------------------------------------------------ the protocol

void CLevelOneFrame::RefreshStatusBar()
{
    m_statusBar.RefreshMessenger();
}

void CLevelOneFrame::OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol)
{
    if (!FocusWindow || m_global == nullptr)
        return;
    ReallySetForegroundWindow(this);
    SymbolSource = source != nullptr ? CGlobal::FrameIdOf(source) : CGlobal::FrameIdOf(sourceFrame);
    const bool quick = m_global->Settings.QuickOEAutoEnable && !QuickOeMode;
    if (!symbol.IsEmpty()) {
        if (CLevelOneForm* form = Form())
            form->SetSymbolText(symbol, false);
        if (quick)
            ToggleQuickOe();
        else
            ChangeSymbol(symbol, false, true);
    } else if (quick) {
        ToggleQuickOe();
    }
}

void CLevelOneFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void* p, WORD)
{
    if (group != LinkGroup)
        return;
    const CString shown = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    if (CLevelOneForm* form = Form())
        form->SetSymbolText(shown, false);
    ChangeSymbol(CString(), false, false);
    // The sender's price, when it gives one, stays in the price field: the
    // quote reply's prefill leaves a linked price alone.
    const double price = p != nullptr ? *static_cast<const double*>(p) : 0;
    if (price > 0) {
        LinkedPrice = price;
        if (CLevelOneForm* form = Form())
            form->SetPriceText(DoubleToString(price, false));
    }
}

void CLevelOneFrame::RefreshData()
{
    SymbolSet = false;
    PickInitialSymbol(false);
}

void CLevelOneFrame::OnBlinkTimer()
{
    if (!DataChanged || m_quoteBar.GetSafeHwnd() == nullptr || !m_quoteBar.IsWindowVisible())
        return;
    DataChanged = false;
    m_quoteBar.RedrawRow();
}

void CLevelOneFrame::OnTick1s()
{
    m_quoteBar.TickHighlights();
    ExpirePendingActions();
}

void CLevelOneFrame::OnGeneralText41(const CString& text)
{
    m_quoteBar.OnAlertText(text);
}

void CLevelOneFrame::OnQuoteRegistration(CQuoteInfo* record)
{
    if (record == nullptr || m_global == nullptr)
        return;
    const CString symbol =
        m_global->JoinSymbolExchange(qel::AnsiToWide(record->Sym), static_cast<TCHAR>(record->QuoteSource));
    if (!symbol.IsEmpty() && symbol == m_row->Symbol)
        RequestQuote(m_row->Symbol, true, false);
}

void CLevelOneFrame::OnAccountReply()
{
    m_row->Position = m_row->AcctPosition = nullptr;
}

void CLevelOneFrame::OnLoggedIn()
{
    AccountSymbolDefaults(false, CString(), CString());
}

void CLevelOneFrame::OnDestinationsChanged()
{
    FillDestinationBox(CString());
    PrefillAfterSymbolChange();
}

// ---------------------------------------------------------------- forms

void CLevelOneFrame::SwitchForm(CRuntimeClass* viewClass)
{
    CView* old = GetActiveView();
    if (viewClass == nullptr || (old != nullptr && old->IsKindOf(viewClass)))
        return;
    auto* oldForm = dynamic_cast<CLevelOneForm*>(old);
    if (old != nullptr)
        old->SetDlgCtrlID(0);
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = GetActiveDocument();
    auto* view = dynamic_cast<CView*>(CreateView(&context, AFX_IDW_PANE_FIRST));
    if (view == nullptr) {
        if (old != nullptr)
            old->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        return;
    }
    view->ShowWindow(SW_SHOW);
    view->OnInitialUpdate();
    SetActiveView(view);
    RecalcLayout();
    if (auto* form = dynamic_cast<CLevelOneForm*>(view))
        form->FitFrame();
    if (auto* form = dynamic_cast<CLevelOneForm*>(view)) {
        FillSymbolBox();
        if (oldForm != nullptr) {
            // The boxes' lists come with the form's lists; until the new
            // form has its own, it takes the old form's.
            using Boxes = std::pair<CComboBox*, CComboBox*>;
            for (auto [from, to] : {Boxes{&oldForm->m_dest, &form->m_dest}, Boxes{&oldForm->m_acct, &form->m_acct}}) {
                if (to->GetCount() > 0)
                    continue;
                for (int i = 0; i < from->GetCount(); ++i) {
                    CString item;
                    from->GetLBText(i, item);
                    to->AddString(item);
                }
            }
            form->SetQtyText(oldForm->GetQtyText());
            form->SetSymbolText(oldForm->GetSymbolText(), false);
            form->SetAccountText(oldForm->GetAccountText());
            form->SetDestText(oldForm->GetDestText());
            form->SetSideText(oldForm->GetSideText());
            form->SetPriceText(oldForm->GetPriceText());
            // The compact form sends the window's listed or OTC preference:
            // the extended form shows it in its field.
            if (dynamic_cast<CLevelOneViewEx*>(form) != nullptr && m_global != nullptr) {
                const CString symbol = oldForm->GetSymbolText();
                SetLevelOneControlText(form, IDC_L1_PREF,
                                       m_global->IsExchangeListed(symbol) ? OrderSettings.DefListed
                                                                          : OrderSettings.DefOtc);
            }
        }
    }
    ApplySymbolSteps(m_row->Symbol);
    ApplySymbolQtyUnit(m_row->Symbol);
    UpdateTitle(CString());
    ColorSideControls();
    ColorSymbolBox();
    FillFormLists();
    // A stop type the defaults asked for shows on the extended form.
    if (PendingStopType != 0 && dynamic_cast<CLevelOneViewEx*>(view) != nullptr) {
        SelectLevelOneComboText(view, IDC_L1_TYPE, CGlobal::StopTypeText(PendingStopType));
        PendingStopType = 0;
    }
    if (old != nullptr)
        old->DestroyWindow();
}

LRESULT CLevelOneFrame::OnSwitchToExtended(WPARAM, LPARAM)
{
    if (auto* compact = dynamic_cast<CLevelOneView*>(Form()))
        compact->SwitchTo(RUNTIME_CLASS(CLevelOneViewEx));
    if (auto* extended = dynamic_cast<CLevelOneViewEx*>(Form()))
        extended->ApplyDestination();
    return 0;
}

// ------------------------------------------------------ saving and closing

void CLevelOneFrame::SaveWindowPos()
{
    if (m_global == nullptr || GetSafeHwnd() == nullptr)
        return;
    CKindFrame::SaveWindowPos();
    WritePrivateProfileString(SectionName, _T("WindowPosSaved"), _T("1"), m_global->LastStateIni);
}

void CLevelOneFrame::WriteSettings(bool closing)
{
    SaveOrderEntrySettings(closing, false, false);
    SaveOrderEntrySettings(closing, true, false);
}

void CLevelOneFrame::WriteClosedSettings() { SaveOrderEntrySettings(true, false, false); }

void CLevelOneFrame::ClosingWriteBack()
{
    if (m_global == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    for (int token : {Opening.StockWatchToken, Opening.PositionSummaryToken, Opening.TopTenToken}) {
        if (token != 0 && m_global->FindFrameById(token) != nullptr) {
            m_global->LevelOneOpenerPoints[token] = POINT{rect.left, rect.top};
            return;
        }
    }
}

void CLevelOneFrame::OnClose()
{
    if (CloseBlocked)
        return;
    SaveClosedWindow();
    ClosingWriteBack();
    CBaseFrame::OnClose();
}

void CLevelOneFrame::OnDestroy()
{
    if (CursorMoved)
        SetCursorPos(SavedCursor.x, SavedCursor.y);
    CBaseFrame::OnDestroy();
}

void CLevelOneFrame::OnTimer(UINT_PTR id)
{
    if (id != LinkTimer) {
        CBaseFrame::OnTimer(id);
        return;
    }
    KillTimer(LinkTimer);
    if (m_global != nullptr && GetActiveWindow() == this)
        m_global->Services.BroadcastLinkSymbol(m_row->Symbol, CString(), LinkGroup, nullptr, this);
}

void InstallLevelOneWindow()
{
    SetWindowKindClasses(CLevelOneFrame::Kind, RUNTIME_CLASS(CLevelOneFrame), RUNTIME_CLASS(CLevelOneViewEx));
}
