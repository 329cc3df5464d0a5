/*
 * Connects a small order ticket to the program's data: it restores the window's placement,
 * subscribes to positions and one symbol's quote, and passes pushed messages and replies on to the
 * view. RequestQuote writes the symbol into the view's quote row and asks for the quote;
 * OnQuoteReply lets the view take the answer and then starts at most one action that waited for
 * it. Frame and view share that row, whose Quote pointer is null while no record is shown.
 * UpdatePosition and IsPositionChange keep the quantity held in the shown account.
 */
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

QEL_USE_RESOURCES(MiniOe);

// Lets the window be created from its runtime class, which InstallMiniOeWindow puts into the class
// table; this needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CMiniOeFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CMiniOeFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_SETCURSOR()
    ON_KIND_FRAME_MENU_BAR(32804, CMiniOeFrame)
    ON_COMMAND(32920, &CMiniOeFrame::OnTitleBar)
    ON_FIXED_KIND_FRAME_SYSTEM_COMMANDS(CMiniOeFrame)
END_MESSAGE_MAP()

CMiniOeFrame::CMiniOeFrame() : CKindFrame(Kind, _T("MiniOe"))
{
    // 0x002: the one-second tick ends a wait for a quote that never came.
    TickMask |= 0x1 | 0x002;
    m_global = CGlobal::Instance();
    SaveOnClose = true;
    MenuBarId = IDR_MINIOE_TEMPLATE;
}

CMiniOeFrame::~CMiniOeFrame()
{
    TickMask = 0;
    if (m_global != nullptr)
        m_global->Services.RemoveFrame(this);
}

void CMiniOeFrame::SetOpenerValues(const CString& account, const CString& symbol, const CString&)
{
    // Only stored here. RequestSymbol reads the symbol when the window opens, so the values must
    // be set before OnFrameOpened runs.
    m_strInitSymbol = symbol;
    m_strInitAccount = account;
}

// ------------------------------------------------------------- creation

BOOL CMiniOeFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    ShowMenu = true;
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        // The four numbers are left, top, right and bottom; fewer than four leave the size and
        // place as passed in. A saved 100,100,250,200 gives 150 by 100, which is raised to the
        // minimum of 200 by 140.
        if (int pos[4] = {}; ReadWindowPosNumbers(SectionName, ini, pos, 80) == 4) {
            cs.cx = std::max(pos[2] - pos[0], MinWidth);
            cs.cy = std::max(pos[3] - pos[1], MinHeight);
            // A further window opened from the template section takes its size only, so it is not
            // put exactly on top of the first one.
            if (!IsTemplateSection() || FirstOfKind) {
                cs.x = pos[0];
                cs.y = pos[1];
            }
        }
        // The numbers are flags: index 0 is the caption, 1 the menu and 3 the third bar. 0,1,0,1
        // opens without a caption but with the menu and the third bar.
        if (int bars[4] = {1, 1, 0, 0}; ReadControlBarNumbers(SectionName, ini, bars, _T("1,1,0,0"), 80) == 4) {
            ShowTitle = bars[0] != 0;
            ShowMenu = bars[1] != 0;
            ThirdBar = bars[3] != 0;
        } else {
            ShowTitle = ShowMenu = true;
        }
    }
    // The user cannot resize or maximize the window; FitToForm sets its size from the form
    // instead.
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
    return CBaseFrame::PreCreateWindow(cs);
}

int CMiniOeFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The caption is taken off after creation, and SWP_FRAMECHANGED makes Windows recompute the
    // client area, which would otherwise keep its old size.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!ShowMenu)
        ToggleMenuBar();
    return 0;
}

void CMiniOeFrame::ToggleMenuBar()
{
    // Without a window there is no menu to attach and nothing to fit, so the call is dropped.
    if (GetSafeHwnd() == nullptr)
        return;
    CKindFrame::ToggleMenuBar();
    FitToForm();
}

void CMiniOeFrame::OnTitleBar()
{
    // The base handler switches the caption first; the fit must follow, since the caption's height
    // changes how much room the form has.
    CBaseFrame::OnTitleBar();
    FitToForm();
}

void CMiniOeFrame::FitToForm()
{
    if (m_pView != nullptr)
        FitFrameToForm(*this, *m_pView);
}

// ---------------------------------------------------------------- opening

void CMiniOeFrame::OnFrameOpened()
{
    // Runs once the window exists: positions are registered first, then the first symbol is
    // loaded, then the view's defaults are applied.
    if (m_global == nullptr)
        return;
    RegisterPositions();
    UpdateTitle();
    RequestSymbol(true);
    if (m_pView != nullptr)
        m_pView->ApplySymbolDefaults(false, false, CString());
    // Windows opened during start-up do not come to the foreground, so they do not take the focus
    // from one another.
    if (!m_global->StartupRunning)
        ReallySetForegroundWindow(this);
    // Refreshes the state of bars and buttons now instead of at the next idle time.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CMiniOeFrame::RegisterPositions()
{
    // One registration covers the accounts together, so a change of account in the form needs no
    // new one; IsPositionChange picks out the messages that matter.
    CRegisterMsg msg;
    msg.Registering = true;
    msg.AddMsgType(MsgTypes::PositionMsg);
    AddAccountObjects(msg, *m_global);
    m_global->Services.SendRegistration(&msg, this, false);
}

void CMiniOeFrame::RequestSymbol(bool applyDefaults)
{
    if (m_pView == nullptr)
        return;
    // Until a first quote reply has come, the symbol is still to be loaded: the opener's if it
    // gave one, else the saved one. After that the row's symbol is simply requested again, and
    // only this path uses applyDefaults.
    if (!m_bGotQuote) {
        if (!m_strInitSymbol.IsEmpty())
            m_pView->LoadInitSymbol();
        else
            m_pView->LoadSavedSymbol();
        return;
    }
    if (m_pView->m_pQuoteRow)
        RequestQuote(m_pView->m_pQuoteRow->Symbol, true, applyDefaults);
}

void CMiniOeFrame::RequestQuote(CString symbol, bool subscribe, bool applyDefaults)
{
    // The symbol is a copy, so trimming leaves the caller's string alone, and a caller may pass
    // the row's own Symbol. A blank symbol sends nothing and only refreshes the caption.
    symbol.Trim();
    if (!symbol.IsEmpty() && m_global != nullptr && m_pView != nullptr) {
        CSwRow& row = *m_pView->m_pQuoteRow;
        // Account and field defaults are renewed on a subscription only; a release leaves the form
        // as it is.
        if (subscribe) {
            if (m_global->Settings.LevelTwoSymAcctChg != 0)
                m_pView->OnAccountChanged();
            else
                m_pView->ApplySymbolDefaults(true, true, CString());
            // Must be set before the request goes out, because OnQuoteReply takes the row's symbol
            // as the one that was asked for.
            row.Symbol = symbol;
        }
        CString base, exchange;
        m_global->SplitSymbolExchange(symbol, base, exchange);
        CQuoteRqstMsg request;
        request.Level = 1;
        // The same message subscribes or releases: with subscribe false it ends the registration
        // and asks for no snapshot.
        request.Registering = subscribe;
        request.SnapQuote = subscribe;
        request.FundamentalData = 1;
        request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
        request.SourceThreadId = GetFrameId();
        m_global->Services.RequestQuotes(&request, this, applyDefaults);
        // After a release the row must not point at the old record; the caption below then shows
        // neither name nor symbol.
        if (!subscribe)
            row.Quote = nullptr;
    }
    UpdateTitle();
}

void CMiniOeFrame::UpdatePosition(const CString& symbol, const CString& account, bool recomputeQty)
{
    // The flag holds the caller's choice while the steps below run and goes back to true at the
    // end, so a false lasts for this one call.
    m_bQtyRecalc = recomputeQty;
    UpdateTitle();
    if (m_global != nullptr) {
        CString base, exchange;
        m_global->SplitSymbolExchange(symbol, base, exchange);
        // Kept without the exchange, because IsPositionChange compares it with the bare symbol of
        // a position message.
        m_strPosSymbol = base;
        m_strPosAccount = account;
        const CQuoteInfo* quote = m_pView != nullptr ? m_pView->m_pQuoteRow->Quote : nullptr;
        // Without a quote the instrument is not known, and the lookup falls back to 'E'.
        const char instrument = quote != nullptr ? quote->Instrument : 'E';
        m_nPosition = m_global->Cache.GetPositionQty(qel::WideToAnsi(base), account, instrument);
        if (recomputeQty && m_global->Settings.LevelTwoSymAcctChg == 0 && m_pView != nullptr)
            m_pView->ApplyPositionDefaults();
    }
    m_bQtyRecalc = true;
}

// ------------------------------------------------------------ the caption

CString CMiniOeFrame::GetDisplaySymbol() const
{
    const CQuoteInfo* record = m_pView != nullptr ? m_pView->m_pQuoteRow->Quote : nullptr;
    if (record == nullptr || m_global == nullptr)
        return CString();
    // Built from the quote record, not from the typed text, so it is empty until a record is
    // there.
    return m_global->JoinSymbolExchange(qel::AnsiToWide(record->Sym), static_cast<TCHAR>(record->QuoteSource));
}

void CMiniOeFrame::UpdateTitle()
{
    if (GetActiveDocument() == nullptr || m_global == nullptr)
        return;
    const CQuoteInfo* record = m_pView != nullptr ? m_pView->m_pQuoteRow->Quote : nullptr;
    const CString symbol = GetDisplaySymbol();
    const CString name = record != nullptr ? qel::AnsiToWide(qel::quote::CompanyName(*record)) : CString();
    CString title;
    // For symbol XYZ and name Xyz Corp the caption is "[XYZ] Xyz Corp" with the setting on and
    // "Xyz Corp [XYZ]" with it off.
    if (m_global->Settings.SymOnLeft)
        title.Format(_T("[%s] %s"), symbol.GetString(), name.GetString());
    else
        title.Format(_T("%s [%s]"), name.GetString(), symbol.GetString());
    // The base frame puts the label, delayed-data and demo texts in front.
    SetWindowTitle(title);
}

void CMiniOeFrame::OnUpdateFrameTitle(BOOL)
{
    // The document's title is used as it stands and the argument is ignored, so no program name is
    // added to the caption.
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle());
}

CString CMiniOeFrame::GetSymbol() const
{
    // The symbol of the last UpdatePosition, without its exchange; empty before the first one.
    return m_strPosSymbol;
}

// ------------------------------------------------------ pushed and replies

void CMiniOeFrame::OnServerUpdate(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || m_pView == nullptr || m_global == nullptr)
        return;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        m_pView->ShowQuoteUpdate(dynamic_cast<const CQuoteMsg*>(msg));
        break;
    case MsgTypes::PositionMsg: {
        // The order of the two tests matters: IsPositionChange also stores the new quantity, which
        // has to happen even when the setting keeps the form's defaults from being refilled.
        if (IsPositionChange(dynamic_cast<const CPositionMsg*>(msg)) && m_global->Settings.LevelTwoPosChg == 0)
            m_pView->ApplyPositionDefaults();
        break;
    }
    case MsgTypes::StationConfigMsg: {
        const CString symbol = m_pView->m_pQuoteRow->Symbol;
        // Releases the quote and subscribes again under the changed configuration. The quantity is
        // zeroed in between, so a later nonzero position counts as a change unless UpdatePosition
        // has filled it first.
        RequestQuote(symbol, false, false);
        m_nPosition = 0;
        RequestQuote(symbol, true, true);
        break;
    }
    default: break;
    }
}

bool CMiniOeFrame::IsPositionChange(const CPositionMsg* position)
{
    const CQuoteInfo* record = m_pView != nullptr ? m_pView->m_pQuoteRow->Quote : nullptr;
    if (position == nullptr || record == nullptr)
        return false;
    // The message must fit the account and symbol of the last UpdatePosition and also the record
    // now shown, as the two can differ while a new symbol is loading.
    if (qel::AnsiToWide(position->Sym) != m_strPosSymbol || qel::AnsiToWide(position->Acct) != m_strPosAccount
        || position->Sym != record->Sym)
        return false;
    // Opening 100, bought 300 and sold 500 give -100, a short position.
    const int quantity = position->OpeningPosition + position->SharesBot - position->SharesSld;
    if (quantity == m_nPosition)
        return false;
    m_nPosition = quantity;
    return true;
}

void CMiniOeFrame::OnServerReply(CBaseMsg* reply)
{
    if (reply != nullptr && reply->MsgType == MsgTypes::QuoteRplyMsg)
        OnQuoteReply(dynamic_cast<CQuoteRplyMsg*>(reply));
}

void CMiniOeFrame::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || m_pView == nullptr)
        return;
    // Set by whichever quote reply comes first, whatever it holds; from here on RequestSymbol asks
    // for the row's symbol again instead of loading the initial one.
    m_bGotQuote = true;
    // The waiting action belongs to the symbol it was started for.
    const CString asked = m_pView->m_pQuoteRow->Symbol;
    // The symbol was copied before this call, so a change the view makes to the row does not
    // affect the comparison below.
    const int level = m_pView->ShowQuoteReply(reply);
    CMiniOeView& view = *m_pView;
    if (!view.m_bPendingHotKeyLoad && !view.m_bPendingHotKeySend && !view.m_bPendingOrderSend)
        return;
    // Only the reply that carries the awaited symbol runs the action; any
    // other (a late one for an older symbol, the answer to a release) leaves
    // it waiting. The next symbol change or the time-out drops it.
    if (!view.LastReplyMatched() || asked.CompareNoCase(view.PendingSymbol()) != 0)
        return;
    if (level != 1)
        return;
    // Each flag is cleared before its action runs, so an action that starts a new wait keeps it,
    // and a reply handled meanwhile does not run the action twice.
    if (view.m_bPendingHotKeyLoad) {
        view.m_bPendingHotKeyLoad = false;
        view.LoadHotKeyIntoForm();
    } else if (view.m_bPendingHotKeySend) {
        view.m_bPendingHotKeySend = false;
        view.SendHotKeyOrders();
    } else if (view.m_bPendingOrderSend) {
        view.m_bPendingOrderSend = false;
        SendAfterSymbolLoad();
    }
}

void CMiniOeFrame::OnTick1s()
{
    if (m_pView != nullptr)
        m_pView->ExpirePendingActions(::GetTickCount());
}

void CMiniOeFrame::OnAccountReply()
{
    if (m_pView != nullptr)
        m_pView->m_pQuoteRow->Position = m_pView->m_pQuoteRow->AcctPosition = nullptr;
}

void CMiniOeFrame::OnSettingsChanged(void*, LPARAM argument)
{
    if (m_pView == nullptr)
        return;
    // The mask tells the view which settings changed, so it can limit what it reloads.
    m_pView->LoadSettings(false, ChangeMaskOf(argument));
    // The record's symbol on the record's exchange: the shown quote again.
    if (m_pView->m_pQuoteRow->Quote != nullptr)
        RequestQuote(GetDisplaySymbol(), true, true);
}

void CMiniOeFrame::RefreshData()
{
    // If no quote has come yet, the call below loads the initial or saved symbol once more instead
    // of refreshing.
    m_bApplyDefaults = false;
    RequestSymbol(false);
}

// The link's price rides in `p` as a double.
void CMiniOeFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void* p, WORD)
{
    // Links of other groups are ignored.
    if (group != LinkGroup || m_pView == nullptr)
        return;
    // A symbol that contains ".O" is shown and loaded by the link's text instead.
    const CString shown = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    m_pView->m_edSymbol.SetWindowText(shown);
    m_pView->LoadSymbol(shown, false, false);
    // A null pointer counts as no price. The price is written after LoadSymbol, so that whatever
    // the load puts into the field does not replace it.
    const double price = p != nullptr ? *static_cast<const double*>(p) : 0;
    if (price > 0) {
        m_dLinkPrice = price;
        if (m_pView->m_edPrice.GetSafeHwnd() != nullptr)
            m_pView->m_edPrice.SetWindowText(DoubleToString(price, false));
    }
}

void CMiniOeFrame::OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol)
{
    if (!FocusWindow || m_global == nullptr || m_pView == nullptr)
        return;
    ReallySetForegroundWindow(this);
    // Remembered so that special hot key 30 can activate the window the symbol came from; the
    // socket's id is preferred over the frame's.
    SymbolSource = source != nullptr ? CGlobal::FrameIdOf(source) : CGlobal::FrameIdOf(sourceFrame);
    // True when the setting asks for quick mode and it is still off. The toggle then runs in place
    // of LoadSymbol, after the symbol is in its field; an empty symbol can still turn the mode on.
    const bool quick = m_global->Settings.QuickOEAutoEnable && !m_pView->m_bQuickOeMode;
    if (!symbol.IsEmpty()) {
        m_pView->m_edSymbol.SetWindowText(symbol);
        if (quick)
            m_pView->ToggleQuickOeMode();
        else
            m_pView->LoadSymbol(symbol, false, true);
    } else if (quick) {
        m_pView->ToggleQuickOeMode();
    }
}

// ------------------------------------------------------- timers and focus

void CMiniOeFrame::OnTimer(UINT_PTR id)
{
    if (id != LinkTimer) {
        CBaseFrame::OnTimer(id);
        return;
    }
    // The timer works as a one-shot: it is stopped before the broadcast. A window that is no
    // longer active by then sends nothing.
    KillTimer(LinkTimer);
    if (m_global != nullptr && m_pView != nullptr && GetActiveWindow() == this)
        m_global->Services.BroadcastLinkSymbol(m_pView->m_pQuoteRow->Symbol, CString(), LinkGroup, nullptr, this);
}

void CMiniOeFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    // Focusing the field may activate the window again: once is enough.
    if (nState == WA_INACTIVE || m_activating || m_pView == nullptr || m_pView->m_edSymbol.GetSafeHwnd() == nullptr
        || ::GetFocus() == m_pView->m_edSymbol.GetSafeHwnd())
        return;
    m_activating = true;
    m_pView->m_edSymbol.SetFocus();
    m_activating = false;
}

BOOL CMiniOeFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Hands the current message straight to the default window procedure, passing over the base
    // frame's handler; the arguments are not needed because Default reuses the message's own.
    return static_cast<BOOL>(Default());
}

// ------------------------------------------------------ saving and closing

void CMiniOeFrame::WriteSettings(bool closing)
{
    if (m_pView == nullptr)
        return;
    // The second argument selects the part of the settings, so both calls are needed for a full
    // save.
    m_pView->SaveSettings(closing, false, false);
    m_pView->SaveSettings(closing, true, false);
}

void CMiniOeFrame::WriteClosedSettings()
{
    // Always saved as closing and without the second part, unlike WriteSettings.
    if (m_pView != nullptr)
        m_pView->SaveSettings(true, false, false);
}

void InstallMiniOeWindow()
{
    // Has to run before a window of this kind is created, since the table decides which frame and
    // view classes are used.
    SetWindowKindClasses(CMiniOeFrame::Kind, RUNTIME_CLASS(CMiniOeFrame), RUNTIME_CLASS(CMiniOeView));
}
