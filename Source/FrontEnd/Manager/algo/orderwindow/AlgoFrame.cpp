/*
 * Runs the frame of an algo order window, keeping the form, the quote bar, the status bar and the
 * desk and hot button bars on one symbol. A symbol typed, linked, picked or restored goes through
 * ChangeSymbol, which drops the old quote request, resets the shared quote row and asks for the
 * new quote. OnQuoteReply then links the row to the cached record; until it does, pushed quotes
 * and positions are ignored. BaseSymbol, Account and PositionQty follow the row for the status
 * bar. SetOpenerValues must come before RegisterForUpdates, which opens the form for an order
 * change, a desk order or a new order.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoDeskBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoHkButtonBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"
#include "FrontEnd/Manager/core/app/marketdata/EtbRequests.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <map>
#include <cwchar>
#include <cwctype>

QEL_USE_RESOURCES(Algo);

IMPLEMENT_DYNCREATE(CAlgoFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CAlgoFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_COMMAND(32804, &CAlgoFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(32804, &CAlgoFrame::OnUpdateMenuBar)
    ON_COMMAND(32920, &CAlgoFrame::OnTitleBar)
    ON_COMMAND(32781, &CAlgoFrame::OnStatusBar)
    ON_COMMAND(32779, &CAlgoFrame::OnQuoteBar)
    ON_UPDATE_COMMAND_UI(32779, &CAlgoFrame::OnUpdateQuoteBar)
    ON_COMMAND(32780, &CAlgoFrame::OnRestoreColumns)
    ON_WM_PARENTNOTIFY()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_UPDATE_COMMAND_UI(32781, &CAlgoFrame::OnUpdateStatusBar)
    ON_COMMAND(ID_ALGO_SWITCH_TO_FOCUS, &CAlgoFrame::OnSwitchToFocusWindow)
    ON_COMMAND(ID_ALGO_DESK_BAR_COMMAND, &CAlgoFrame::OnDeskBar)
    ON_UPDATE_COMMAND_UI(ID_ALGO_DESK_BAR_COMMAND, &CAlgoFrame::OnUpdateDeskBar)
    ON_COMMAND(ID_ALGO_HOT_BUTTON_BAR_COMMAND, &CAlgoFrame::OnHotButtonBar)
    ON_UPDATE_COMMAND_UI(ID_ALGO_HOT_BUTTON_BAR_COMMAND, &CAlgoFrame::OnUpdateHotButtonBar)
    ON_FIXED_KIND_FRAME_SYSTEM_COMMANDS(CAlgoFrame)
END_MESSAGE_MAP()

CAlgoFrame::CAlgoFrame()
    : CKindFrame(Kind, _T("AlgoOE")), m_quoteRow(std::make_unique<CSwRow>()), m_quoteBar(std::make_unique<CAlgoQuoteBar>()),
      m_statusBar(std::make_unique<CAlgoStatusBar>()), m_deskBar(std::make_unique<CAlgoDeskBar>()),
      m_hkBar(std::make_unique<CAlgoHkButtonBar>())
{
    TickMask |= 0x3;
    MenuBarId = IDR_ALGO_TEMPLATE;
    SaveOnClose = true;
    m_global = CGlobal::Instance();
}

CAlgoFrame::~CAlgoFrame()
{
    TickMask = 0;
    // Quote requests and registrations were made with this frame as their receiver, so the
    // services must let go of it before its memory goes.
    if (m_global != nullptr)
        m_global->Services.RemoveFrame(this);
}

// ------------------------------------------------------------- creation

BOOL CAlgoFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The window does not exist yet: the place and size go straight into `cs`, while the flags for
    // title, menu and hot buttons are only noted here and applied in OnCreate.
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        int pos[4] = {};
        const int read = ReadWindowPosNumbers(SectionName, ini, pos, 80);
        const bool saved = GetPrivateProfileInt(SectionName, _T("WindowPosSaved"), 0, ini) != 0;
        // A position read from a template section is used only when FirstOfKind is set; otherwise
        // each new window would open exactly on top of the one before. The saved size is used
        // either way.
        const bool place = !IsTemplateSection() || FirstOfKind;
        const int left = pos[0], top = pos[1], right = pos[2], bottom = pos[3];
        // With the flag set, the four numbers are a full rectangle: 100, 200, 500, 450 gives a
        // window of 400 by 250 at (100, 200). An empty or inverted rectangle leaves the size as it
        // was but can still set the corner.
        if (saved && read == 4) {
            if (right > left && bottom > top) {
                cs.cx = right - left;
                cs.cy = bottom - top;
            }
            if (place) {
                cs.x = left;
                cs.y = top;
            }
        } else if (!saved && read >= 2 && place) {
            // Without the flag the numbers count as a corner only. The size stays as the framework
            // set it, even if four numbers were read.
            cs.x = left;
            cs.y = top;
        }
        // The start values and the default text agree, so a section without the entry shows title
        // and menu and hides the hot buttons. Only the first three numbers are used;
        // SaveWindowSettings writes them in this order.
        int values[5] = {1, 1, 0, 0, 0};
        ReadControlBarNumbers(SectionName, ini, values, _T("1,1,0,0"), 80);
        ShowTitle = values[0] != 0;
        ShowMenu = values[1] != 0;
        // A window always starts out of desk mode.
        m_showHotButtons = values[2] != 0;
    }
    // The frame takes its size from the form through FitToForm, so the user gets neither a sizing
    // border nor a maximise box.
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
    return CBaseFrame::PreCreateWindow(cs);
}

// Takes keys before the controls see them, in a fixed order: hot keys, window switching, keypad
// quantity keys, then a letter that starts a symbol. The first taker returns TRUE, and the message
// is then not dispatched, so moving a step changes which feature wins a shared key.
BOOL CAlgoFrame::PreTranslateMessage(MSG* pMsg)
{
    // The hot keys first, for every key message (Alt keys come as system
    // keys), from the form and its strategy page alike.
    if (pMsg != nullptr && m_pView != nullptr && TranslateViewHotKey(this, pMsg))
        return TRUE;
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && m_global != nullptr && m_pView != nullptr) {
        if (SwitchWindowByKey(*m_global, this, *pMsg))
            return TRUE;
        const CSettings& settings = m_global->Settings;
        // Needs both settings on. When either is off, or the key is not taken here,
        // ApplyNumPadQtyKey below still gets its turn, with the state of Ctrl and Shift.
        if (settings.NumPadQty && settings.QuickOeQty && m_global->HandleKeypadKey(pMsg, &m_pView->m_edQty))
            return TRUE;
        if (ApplyNumPadQtyKey(*m_global, pMsg->wParam, m_global->IsKeyHeld(VK_CONTROL), m_global->IsKeyHeld(VK_SHIFT),
                             m_pView->m_edQty))
            return TRUE;
    }
    // A letter typed in the quantity or the price field starts a symbol;
    // the field gets the focus back when the symbol is entered.
    if (pMsg != nullptr && pMsg->message == WM_CHAR && m_global != nullptr && m_pView != nullptr
        && m_global->Settings.AlphaSym && pMsg->wParam < 0x10000 && std::iswalpha(static_cast<wint_t>(pMsg->wParam))) {
        CEdit& price = m_pView->m_cbPrice.m_edit;
        // Finds which of the two fields the letter was typed in. Any other source, the symbol
        // field included, leaves this null and the letter goes its normal way.
        CWnd* from = pMsg->hwnd == m_pView->m_edQty.GetSafeHwnd() ? static_cast<CWnd*>(&m_pView->m_edQty)
                     : price.GetSafeHwnd() != nullptr && pMsg->hwnd == price.GetSafeHwnd() ? static_cast<CWnd*>(&price)
                                                                                             : nullptr;
        if (from != nullptr && m_pView->m_cbSymbol.m_edit.GetSafeHwnd() != nullptr) {
            CString letter(static_cast<TCHAR>(pMsg->wParam));
            letter.MakeUpper();
            CEdit& symbol = m_pView->m_cbSymbol.m_edit;
            symbol.SetFocus();
            // Keeps the field the letter came from, so that the focus can return there, to the
            // quantity or to the price as the case was.
            NextFocus = from;
            // Replaces the whole old text: "m" typed in the quantity field while the symbol shows
            // "XYZ" leaves "M" in the symbol field.
            symbol.SetWindowText(letter);
            // Position 99 lies past the end of a one-letter text, so the caret lands behind the
            // letter and the next one is appended. The message is posted rather than sent so that
            // it acts after this key has been dealt with; a selection left on the letter would let
            // the next key overwrite it.
            symbol.PostMessage(EM_SETSEL, 99, 99);
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// Builds the bars after the base has made the frame. A bar that cannot be created returns -1,
// which makes the creation of the whole window fail.
int CAlgoFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_quoteBar->Create(this, ID_ALGO_QUOTE_BAR))
        return -1;
    // The status bar starts hidden; 32781 shows it.
    if (!m_statusBar->Create(this, ID_ALGO_STATUS_BAR))
        return -1;
    ShowControlBar(m_statusBar.get(), FALSE, FALSE);
    if (!m_deskBar->Create(this, ID_ALGO_DESK_BAR) || !m_hkBar->Create(this, ID_ALGO_HOT_BUTTON_BAR))
        return -1;
    // Hidden at every start, whatever was saved; EnterDeskMode or OnDeskBar shows it.
    ShowControlBar(m_deskBar.get(), FALSE, FALSE);
    // The saved flag alone is not enough: the bar stays hidden while ManagerFlag is set, and
    // OnUpdateHotButtonBar then greys its command as well.
    ShowControlBar(m_hkBar.get(), m_showHotButtons && !CAlgoHkButtonBar::ManagerFlag(), FALSE);
    // The caption is removed from the finished window, so SWP_FRAMECHANGED is needed to have the
    // frame worked out again without it.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    // A toggle, not a set: it takes for granted that the menu is still attached at this point.
    if (!ShowMenu)
        ToggleMenuBar();
    ReplaceIcons(IDI_ALGO_WINDOW);
    return 0;
}

void CAlgoFrame::ToggleMenuBar()
{
    // The menu takes room from the client area, so the frame is fitted to the form again after
    // each toggle. Without a window there is nothing to toggle or fit.
    if (GetSafeHwnd() == nullptr)
        return;
    CKindFrame::ToggleMenuBar();
    FitToForm();
}

void CAlgoFrame::OnTitleBar()
{
    CBaseFrame::OnTitleBar();
    FitToForm();
}

// Sizes the frame around the form. It does nothing while there is no view, so the bar and menu
// handlers can call it without a test of their own. Call it after anything that shows or hides a
// bar, the menu or the caption.
void CAlgoFrame::FitToForm()
{
    if (m_pView != nullptr)
        FitFrameToForm(*this, *m_pView);
}

// ---------------------------------------------------------------- opening

void CAlgoFrame::SetOpenerValues(const CString&, const CString&, const CString& text)
{
    // Only the third text counts. "1234" opens the window to change order 1234; an empty text, one
    // that does not start with a number, zero or a negative number gives id 0 and an ordinary
    // window. Reading stops at the first character that is not a digit, so "12a" counts as 12.
    const int number = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    ChangeRecordId = number > 0 ? number : 0;
    ChangeMode = ChangeRecordId != 0;
}

// Looked up in the cache at each call instead of being kept. The result is null outside change
// mode and also when the cache does not hold the order, so callers must test it even when
// ChangeMode is set.
const COrderUpdateItem* CAlgoFrame::ChangedOrder() const
{
    if (!ChangeMode || m_global == nullptr)
        return nullptr;
    return m_global->Cache.FindOrderByNumber(ChangeRecordId);
}

// Finishes the opening once the view exists. The order of steps matters: the settings are loaded
// before the form is filled, the form is filled as an order change, a desk order or a new order,
// and the symbol is restored last, when the bars and the registrations are in place.
void CAlgoFrame::RegisterForUpdates()
{
    if (m_global == nullptr || m_pView == nullptr)
        return;
    // No quote is linked until OnQuoteReply. A pointer left here would make GetQuoteSymbol report
    // a symbol as confirmed.
    m_quoteRow->Quote = nullptr;
    FitToForm();
    // The full load puts the window's defaults into the view before one of the branches below
    // fills the form.
    LoadWindowSettings(true);
    m_hkBar->RebuildButtons();
    const COrderUpdateItem* changed = ChangedOrder();
    // An order change goes before a desk order: it switches desk mode off, hides both extra bars
    // and removes the menu.
    if (changed != nullptr) {
        DeskMode = false;
        ShowControlBar(m_deskBar.get(), FALSE, FALSE);
        ShowControlBar(m_hkBar.get(), FALSE, FALSE);
        // The menu is tested first because ToggleMenuBar would bring back one that is already
        // hidden.
        if (GetSafeHwnd() != nullptr && ::GetMenu(m_hWnd) != nullptr)
            ToggleMenuBar();
        CString info;
        info.Format(_T("Changing order #%d"), changed->RecordId);
        m_pView->m_stInfo.SetWindowText(info);
        // These five fields are locked for the whole change; this code leaves the others, such as
        // quantity and price, open. Disabling a field does not stop the program from setting its
        // text, so FillFromChangedOrder can still follow.
        for (CWnd* field : {static_cast<CWnd*>(&m_pView->m_cbStrategy), static_cast<CWnd*>(&m_pView->m_cbSide),
                            static_cast<CWnd*>(&m_pView->m_cbSymbol), static_cast<CWnd*>(&m_pView->m_cbAccount),
                            static_cast<CWnd*>(&m_pView->m_cbDest)}) {
            field->EnableWindow(FALSE);
            field->Invalidate();
        }
        m_pView->FillFromChangedOrder(*changed);
    } else if (SelectedDeskOrder() != nullptr) {
        EnterDeskMode();
        m_deskBar->SelectDeskOrder(SelectedDeskNumber);
        m_pView->FillFromDeskOrder();
    } else {
        m_pView->ResetToDefaults();
    }
    // The branches above may have shown or hidden bars or the menu, so the earlier fit no longer
    // holds.
    FitToForm();
    SendRegistrations();
    UpdateTitle(CString());
    RestoreSymbol(true);
    if (!CAlgoHkButtonBar::ManagerFlag())
        ReallySetForegroundWindow(this);
}

// Once a quote reply has been seen, this only asks again for the row's symbol. Before that it
// looks for a first symbol: the changed order's, then the selected desk order's, then the saved
// one. `fromCache` matters only in the first case, as ChangeSymbol makes its own choice.
void CAlgoFrame::RestoreSymbol(bool fromCache)
{
    if (m_pView == nullptr || m_global == nullptr)
        return;
    if (QuoteReplySeen) {
        RequestQuote(m_quoteRow->Symbol, true, fromCache);
        return;
    }
    const COrderUpdateItem* source = ChangedOrder();
    if (source == nullptr)
        source = SelectedDeskOrder();
    if (source != nullptr) {
        m_pView->m_cbSymbol.SetWindowText(qel::AnsiToWide(source->Sym));
        // The empty text makes ChangeSymbol read the field just set. The last argument keeps a
        // restored symbol from being sent on to the linked windows.
        ChangeSymbol(CString(), false, false);
        return;
    }
    // The section's saved symbol (not a template's).
    if (!m_quoteRow->Symbol.IsEmpty() || IsTemplateSection())
        return;
    TCHAR saved[256] = {};
    ReadProfileValue(SectionName, _T("Symbol"), _T(""), saved, 256, m_global->LastStateIni);
    const CString symbol = CString(saved).Left(255);
    if (!symbol.IsEmpty()) {
        m_pView->m_cbSymbol.SetWindowText(symbol);
        ChangeSymbol(CString(), false, false);
    }
}

void CAlgoFrame::RefreshData() { RestoreSymbol(false); }

void CAlgoFrame::OnStationConfig()
{
    if (m_pView == nullptr)
        return;
    // The station's setup has changed, so the price and destination lists are filled again and the
    // quote is dropped and asked for anew.
    m_pView->FillPriceList(CString());
    m_pView->FillDestinationList();
    // Dropping the quote unlinks the record but leaves the row's symbol, which the request below
    // still needs. The reply then works out the permissions again under the new setup.
    RequestQuote(m_quoteRow->Symbol, false, true);
    // Counts as zero until the reply, when SetSymbolAndAccount looks the position up again.
    PositionQty = 0;
    RequestQuote(m_quoteRow->Symbol, true, true);
}

void CAlgoFrame::OnQuoteRegistration(CQuoteInfo* record)
{
    // Also for a symbol whose quote has not come yet.
    if (record != nullptr && m_global != nullptr && !m_quoteRow->Symbol.IsEmpty()
        && m_global->JoinSymbolExchange(qel::AnsiToWide(record->Sym), static_cast<TCHAR>(record->QuoteSource))
               == m_quoteRow->Symbol)
        RequestQuote(m_quoteRow->Symbol, true, true);
}

void CAlgoFrame::OnSettingsChanged(void*, LPARAM)
{
    if (m_pView == nullptr)
        return;
    // The partial load takes over the program's settings and leaves the form's defaults, the
    // columns and the links as they are in this window. Loading in full here would bring back what
    // the section held and lose changes not saved yet.
    LoadWindowSettings(false);
    UpdateSideColors();
    m_pView->FillDestinationList();
    m_pView->FillPriceList(CString());
    m_pView->FillTifList(CString(), CString());
    // With no program object the completion is switched off.
    m_pView->m_cbSymbol.SetAutoComplete(m_global != nullptr && m_global->Settings.SymAutoComplete);
    m_hkBar->RebuildButtons();
    // The same renewal as in OnStationConfig: the row stays unlinked until the new reply, so
    // pushed quotes are ignored in between.
    RequestQuote(m_quoteRow->Symbol, false, true);
    PositionQty = 0;
    RequestQuote(m_quoteRow->Symbol, true, true);
}

void CAlgoFrame::SendRegistrations()
{
    CRegisterMsg msg;
    msg.Registering = true;
    for (MsgTypes type : {MsgTypes::LogMsg, MsgTypes::PositionMsg, MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg})
        msg.AddMsgType(type);
    // Log, position, order and trade messages are asked for by account; the filter by symbol is
    // done here, in the handlers.
    AddAccountObjects(msg, *m_global);
    m_global->Services.SendRegistration(&msg, this, false);

    // Alerts go in a message of their own, because their object is the fixed name and not an
    // account.
    CRegisterMsg alerts;
    alerts.Registering = true;
    alerts.AddMsgType(MsgTypes::Alert2Msg);
    alerts.AddObject("-ALERT-");
    m_global->Services.SendRegistration(&alerts, this, false);
}

// ------------------------------------------------------- symbol and quote

void CAlgoFrame::CommitSymbol(CString text)
{
    // Takes an entry made by the user. Blanks around the text are dropped first, so " XYZ " counts
    // as unchanged when the row holds "XYZ". A real change is passed on to the linked windows.
    if (m_pView == nullptr)
        return;
    if (text.IsEmpty())
        m_pView->m_cbSymbol.GetWindowText(text);
    text.Trim();
    if (text != m_quoteRow->Symbol)
        ChangeSymbol(text, false, true);
}

// The symbol of the linked quote record, and so one the server has answered for. It is empty from
// a symbol change until the reply, while m_quoteRow->Symbol already holds what was asked for; code
// that needs a confirmed symbol must use this one.
CString CAlgoFrame::GetQuoteSymbol() const
{
    const CQuoteInfo* quote = m_quoteRow->Quote;
    if (quote == nullptr || m_global == nullptr)
        return CString();
    return m_global->JoinSymbolExchange(qel::AnsiToWide(quote->Sym), static_cast<TCHAR>(quote->QuoteSource));
}

namespace {

// The program's shared brush of one of the fields' backgrounds (a brush of
// the window's own while the program has made none).
HBRUSH FieldBrush(const CGlobal* global, COLORREF colour)
{
    // Maps the field colours to places in the program's brush table: RGB(255, 0, 0) gives 3. A
    // colour without a case here gets place 1, so a new field colour needs a case of its own.
    int index = 1;
    if (colour == RGB(0, 114, 198))
        index = 6;
    else if (colour == RGB(0, 0, 255))
        index = 7;
    else if (colour == RGB(255, 0, 0))
        index = 3;
    else if (colour == RGB(192, 0, 192))
        index = 9;
    if (global != nullptr && global->Brushes[index] != nullptr)
        return reinterpret_cast<HBRUSH>(global->Brushes[index]->GetSafeHandle());
    // Kept for as long as the program runs, one brush for each colour, made at first use. The
    // caller gets only the handle, which would be dead on return if the brush were a local.
    static std::map<COLORREF, CBrush> own;
    CBrush& brush = own[colour];
    if (brush.GetSafeHandle() == nullptr)
        brush.CreateSolidBrush(colour);
    return reinterpret_cast<HBRUSH>(brush.GetSafeHandle());
}

} // namespace

HBRUSH CAlgoFrame::SymbolBrush() const { return FieldBrush(m_global, SymbolBack); }

HBRUSH CAlgoFrame::SideBrush() const { return FieldBrush(m_global, SideBack); }

void CAlgoFrame::UpdateSymbolColors()
{
    if (m_pView == nullptr)
        return;
    CString text = CAlgoView::TextOf(m_pView->m_cbSymbol);
    text.Trim();
    // Compares the text in the field with the symbol asked for, so the colour tells whether the
    // text has been entered or is still being typed.
    const CAlgoView::Colours colours = CAlgoView::SymbolColours(text == m_quoteRow->Symbol);
    SymbolText = colours.Text;
    // The text colour is already stored at this point. Leaving when the background is the same
    // spares a repaint for each letter typed.
    if (colours.Back == SymbolBack)
        return;
    SymbolBack = colours.Back;
    if (m_pView->m_cbSymbol.GetSafeHwnd() != nullptr) {
        m_pView->m_cbSymbol.Invalidate();
        // The edit is a window of its own inside the combo box, so repainting the box does not
        // repaint it.
        if (m_pView->m_cbSymbol.m_edit.GetSafeHwnd() != nullptr)
            m_pView->m_cbSymbol.m_edit.Invalidate();
    }
}

void CAlgoFrame::UpdateSideColors()
{
    if (m_pView == nullptr || m_global == nullptr)
        return;
    // One setting governs the colours of both the side field and the send button. The results are
    // kept in members because SideBrush is asked for them later, when the field is painted.
    const bool colourControls = m_global->Settings.LevelOneColorCtrls;
    const CString side = CAlgoView::TextOf(m_pView->m_cbSide);
    const CAlgoView::Colours colours = CAlgoView::SideColours(side, colourControls);
    SideBack = colours.Back;
    SideText = colours.Text;
    SendFace = CAlgoView::SendColours(side, colourControls).Back;
    CQelButton& send = m_pView->m_btnSend;
    if (send.GetSafeHwnd() != nullptr) {
        send.m_crBkgrnd = SendFace;
        // The skin's own face is drawn as the button's native face, on which
        // only dark text reads (as the Level I window's Clear).
        send.m_crText = SendFace == qel::skin::Face ? RGB(0, 0, 0) : SideText;
        send.Invalidate();
    }
    // The skinned field paints itself in its own two colours.
    m_pView->m_cbSide.m_crBackground = SideBack;
    m_pView->m_cbSide.m_crText = SideText;
    if (m_pView->m_cbSide.GetSafeHwnd() != nullptr)
        m_pView->m_cbSide.Invalidate();
}

void CAlgoFrame::ChangeSymbol(CString symbol, bool force, bool link)
{
    if (symbol.IsEmpty() && m_pView != nullptr)
        m_pView->m_cbSymbol.GetWindowText(symbol);
    symbol.Trim();
    const CString current = GetQuoteSymbol();
    // Leaves only when the text, the symbol asked for and the confirmed symbol all agree. While a
    // reply is still out, the confirmed symbol is empty, so entering the same symbol again repeats
    // the request. `force` repeats it in every case.
    if (!force && symbol == m_quoteRow->Symbol && symbol == current)
        return;
    // A key waiting for another symbol's quote waits no more.
    if (m_pView != nullptr && symbol != m_pView->PendingSymbol)
        m_pView->ClearPendingHotKey();
    // The old request is dropped under its confirmed name or, if no reply ever came, under the
    // name asked for. This must come before the row is reset, or the name to drop is lost and the
    // old symbol stays subscribed.
    RequestQuote(current.IsEmpty() ? m_quoteRow->Symbol : current, false, true);
    m_quoteBar->MarkDirty();
    m_quoteRow->Reset();
    m_quoteRow->Symbol = symbol;
    m_statusBar->ClearSymbolFields();
    // The old symbol's position must not stand beside the new symbol; the figure comes back with
    // the quote reply.
    PositionQty = 0;
    RequestQuote(symbol, true, true);
    // Must follow the subscribing request, which sets the base symbol that this one asks about.
    RequestEtbInfo();
    // Group 0 means not linked. A symbol that arrived through LinkSymbol comes here with `link`
    // false; otherwise two windows of a group would keep sending it to each other.
    if (link && LinkGroup > 0 && m_global != nullptr)
        m_global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this);
}

void CAlgoFrame::SetSymbolAndAccount(CString symbol, CString account)
{
    // Sets what the window's figures are for. An empty argument means the text now in the form; a
    // given account is used for the figures without being written to the account field.
    if (m_global == nullptr || m_pView == nullptr)
        return;
    if (symbol.IsEmpty())
        m_pView->m_cbSymbol.GetWindowText(symbol);
    if (account.IsEmpty())
        m_pView->m_cbAccount.GetWindowText(account);
    symbol.Trim();
    UpdateTitle(account);
    CString base, exchange;
    // A symbol that cannot be split is taken whole as its base.
    if (!m_global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    BaseSymbol = base;
    Account = account;
    PositionQty = 0;
    // The lookup needs the instrument of the linked quote, so without a quote the position stays
    // zero. It also stays zero when the cache has no position for the account.
    if (const CQuoteInfo* quote = m_quoteRow->Quote)
        if (const CPositionItemEx* position = static_cast<const CBaseCache&>(m_global->Cache)
                                                  .FindPosition(account, qel::WideToAnsi(base), quote->Instrument))
            PositionQty = position->Position;
    m_statusBar->UpdatePositionField();
    RequestEtbInfo();
}

void CAlgoFrame::UpdatePositionFromMsg(const CPositionMsg& position)
{
    const CQuoteInfo* quote = m_quoteRow->Quote;
    // The message must fit the account and base symbol of the figures and the linked quote as
    // well. While a new symbol waits for its reply no quote is linked, and nothing gets through.
    if (quote == nullptr || qel::AnsiToWide(position.Sym) != BaseSymbol || qel::AnsiToWide(position.Acct) != Account
        || position.Sym != quote->Sym)
        return;
    // Worked out from the totals in the message, not added to the old figure, so a repeated
    // message changes nothing. An opening position of 500 with 300 bought and 200 sold gives 600;
    // 0 with 100 sold gives -100.
    const int quantity = position.OpeningPosition + position.SharesBot - position.SharesSld;
    if (quantity == PositionQty)
        return;
    PositionQty = quantity;
    m_statusBar->UpdatePositionField();
}

void CAlgoFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void* p, WORD)
{
    if (group != LinkGroup || m_pView == nullptr)
        return;
    // A symbol with ".O" in it is replaced by the text sent along: "XYZ.O" with the text "XYZ"
    // shows "XYZ".
    const CString shown = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    m_pView->m_cbSymbol.SetWindowText(shown);
    ChangeSymbol(CString(), false, false);
    // `p`, when given, must point to a double. A null pointer, zero or a negative price leaves the
    // price field as it is.
    const double price = p != nullptr ? *static_cast<const double*>(p) : 0;
    if (price > 0)
        m_pView->m_cbPrice.SetWindowText(DoubleToString(price, false));
}

void CAlgoFrame::OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol)
{
    // Only a window marked as a focus window answers. An empty symbol, as OnSwitchToFocusWindow
    // sends, still brings the window to the front and records the sender but leaves the symbol
    // alone.
    if (!FocusWindow || m_pView == nullptr)
        return;
    ReallySetForegroundWindow(this);
    // The socket is preferred as the sender; the frame counts only when there is no socket.
    SymbolSource = source != nullptr ? CGlobal::FrameIdOf(source) : CGlobal::FrameIdOf(sourceFrame);
    if (!symbol.IsEmpty()) {
        m_pView->m_cbSymbol.SetWindowText(symbol);
        ChangeSymbol(CString(), false, true);
    }
}

void CAlgoFrame::RequestQuote(CString symbol, bool subscribe, bool fromCache)
{
    // Both starts and drops the level 1 quote of a symbol, as `subscribe` says. An empty symbol is
    // ignored, so callers may pass the row's symbol without testing it.
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    CString base, exchange;
    m_global->SplitSymbolExchange(symbol, base, exchange);
    // Only a subscription may change the row: a drop can name the old symbol while the row is
    // about to take, or already belongs to, another.
    if (subscribe) {
        m_quoteRow->Symbol = symbol;
        BaseSymbol = base;
    }
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, fromCache);
    // Without the link, quote, position and text messages find nothing to match and are ignored
    // until the next reply.
    if (!subscribe)
        m_quoteRow->Quote = nullptr;
    // The title shows only a confirmed symbol, so after a drop it loses the old one at once.
    UpdateTitle(CString());
}

void CAlgoFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    // The quotes, by far the most of the pushes, go by a function of their
    // own: this one keeps no frame for the texts of the others.
    if (msg->MsgType == MsgTypes::QuoteMsg)
        ApplyQuoteUpdate(*static_cast<const CQuoteMsg*>(msg));
    else
        OnOtherUpdateMsg(msg);
}

// Sorts the remaining messages by their type. The casts are not checked at run time, so each type
// must come with the class named in its branch; a type without a branch is ignored.
[[gnu::noinline]] void CAlgoFrame::OnOtherUpdateMsg(CBaseMsg* msg)
{
    if (msg->MsgType == MsgTypes::Alert2Msg) {
        m_quoteBar->OnAlert(msg);
    } else if (msg->MsgType == MsgTypes::LogMsg) {
        ShowLogMsgText(*static_cast<const CLogMsg*>(msg));
    } else if (msg->MsgType == MsgTypes::PositionMsg) {
        UpdatePositionFromMsg(*static_cast<const CPositionMsg*>(msg));
    } else if (msg->MsgType == MsgTypes::OrderUpdateMsg && m_global != nullptr) {
        const auto* update = static_cast<const COrderUpdateMsg*>(msg);
        // The desk bar hears of every order update, whatever its symbol, together with the cached
        // order; the status text below is only for the symbol shown.
        m_deskBar->OnDeskOrderUpdate(*update, m_global->Cache.FindOrderByNumber(update->RecordId));
        ShowOrderUpdateText(*update);
    } else if (msg->MsgType == MsgTypes::StationConfigMsg) {
        OnStationConfig();
    } else if (msg->MsgType == MsgTypes::TradeUpdateMsg) {
        ShowTradeUpdateText(*static_cast<const CTradeUpdateMsg*>(msg));
    }
}

void CAlgoFrame::ShowLogMsgText(const CLogMsg& log)
{
    // A log text that names the linked symbol between two blanks.
    const CString text = qel::AnsiToWide(log.LogMsg);
    const CQuoteInfo* quote = m_quoteRow->Quote;
    const CString symbol = quote != nullptr ? qel::AnsiToWide(quote->Sym) : CString();
    // The blanks keep a short symbol from matching inside a longer word: "XY" is found in "BUY 100
    // XY AT 5" but not in "BUY 100 XYZ AT 5". A symbol at the very start or end of the text does
    // not match. With no quote linked nothing is shown.
    if (!symbol.IsEmpty() && log.SubType != 'C' && text.Find(L" " + symbol + L" ") >= 0)
        m_statusBar->SetMessage(text, (log.Flags & 1) != 0 ? RGB(196, 98, 0) : RGB(0, 0, 0));
}

void CAlgoFrame::ShowOrderUpdateText(const COrderUpdateMsg& update)
{
    const CQuoteInfo* quote = m_quoteRow->Quote;
    if (quote != nullptr && update.Sym == quote->Sym && !update.LogMsg.IsEmpty() && update.SubType != 'C')
        m_statusBar->SetMessage(qel::AnsiToWide(update.LogMsg));
}

void CAlgoFrame::ShowTradeUpdateText(const CTradeUpdateMsg& trade)
{
    const CQuoteInfo* quote = m_quoteRow->Quote;
    if (quote == nullptr || trade.Sym != quote->Sym || trade.LogMsg.IsEmpty() || trade.SubType == 'C')
        return;
    COLORREF colour = RGB(0, 0, 0);
    // Only subtype 'N' is coloured by side: blue, purple or red. Its other sides and the other
    // subtypes shown stay black.
    if (trade.SubType == 'N') {
        switch (trade.Side) {
        case 'B': case 'M': colour = RGB(0, 0, 255); break;
        case 'E': case 'T': colour = RGB(128, 0, 128); break;
        case 'P': case 'S': colour = RGB(255, 0, 0); break;
        default: break;
        }
    }
    m_statusBar->SetMessage(qel::AnsiToWide(trade.LogMsg), colour);
}

void CAlgoFrame::RefreshStatusBar() { m_statusBar->UpdateMailIndicator(); }

void CAlgoFrame::OnStatusBar()
{
    ShowControlBar(m_statusBar.get(), !m_statusBar->IsWindowVisible(), FALSE);
    FitToForm();
}

void CAlgoFrame::OnQuoteBar()
{
    ShowControlBar(m_quoteBar.get(), !m_quoteBar->IsWindowVisible(), FALSE);
    // The layout is settled before the fit, so that the frame is measured with the bar in its new
    // state.
    RecalcLayout();
    FitToForm();
}

void CAlgoFrame::OnUpdateQuoteBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_quoteBar->IsWindowVisible());
}

void CAlgoFrame::OnRestoreColumns() { m_quoteBar->BuildColumns(true, {}, {}); }

// A right-button press on the window or any child drags the window; a
// release where it began opens the window's menu (not while changing an
// order).
void CAlgoFrame::OnParentNotify(UINT message, LPARAM lParam)
{
    if (message == WM_RBUTTONDOWN) {
        // For a press in a child window the point still comes in this window's client coordinates.
        // The signed macros keep a negative coordinate negative.
        CPoint press(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&press);
        // Taken before the drag starts, so it holds the place the window had at the press.
        GetWindowRect(&WindowRect);
        m_rightDrag.Press(*this, press);
    }
    CBaseFrame::OnParentNotify(message, lParam);
}

void CAlgoFrame::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A press on the frame's own area comes here, one on a child through OnParentNotify; both
    // start the same drag.
    CPoint press = point;
    ClientToScreen(&press);
    GetWindowRect(&WindowRect);
    m_rightDrag.Press(*this, press);
    CBaseFrame::OnRButtonDown(nFlags, point);
}

void CAlgoFrame::OnMouseMove(UINT nFlags, CPoint point)
{
    // The drag works in screen coordinates, because client coordinates shift with the window as it
    // moves. While it is under way the base does not see the move.
    CPoint cursor = point;
    ClientToScreen(&cursor);
    if (m_rightDrag.Move(*this, cursor))
        return;
    CBaseFrame::OnMouseMove(nFlags, point);
}

void CAlgoFrame::OnRButtonUp(UINT nFlags, CPoint point)
{
    CPoint release = point;
    ClientToScreen(&release);
    bool click = false;
    // False means that no drag of this window was under way, and the release is left to the base.
    // Otherwise `click` tells whether it ended where it began.
    if (!m_rightDrag.Release(*this, release, click)) {
        CBaseFrame::OnRButtonUp(nFlags, point);
        return;
    }
    if (click && !ChangeMode)
        ShowOrderWindowContextMenu(*this, IDR_ALGO_TEMPLATE, release);
    // The system sends this message after a move of its own; posting it lets the same end-of-move
    // handling run for this drag. The handle is tested because the window may be gone after the
    // menu.
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_EXITSIZEMOVE);
}

void CAlgoFrame::OnUpdateStatusBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_statusBar->IsWindowVisible()); }

void CAlgoFrame::RequestEtbInfo()
{
    // Cleared before anything else, so the former symbol's flag is never shown for the new one. It
    // stays off until OnEtbInfoReply, and for good when the tests below stop the request.
    Etb = false;
    m_statusBar->UpdateEtbField();
    // The account the window's figures follow: a desk order's or a hot
    // key's may not be in the account field yet.
    if (m_global == nullptr || BaseSymbol.IsEmpty() || Account.IsEmpty() || Account == L"*")
        return;
    SendEtbInfoRequest(*m_global, Account, BaseSymbol, GetFrameId());
}

void CAlgoFrame::ApplyQuoteUpdate(const CQuoteMsg& msg)
{
    const CQuoteInfo* record = m_quoteRow->Quote;
    if (record == nullptr || m_global == nullptr)
        return;
    // Exchange id 127 passes without the access check; a quote from any other exchange needs the
    // station's access to it.
    if (msg.ExchangeId != 127 && !m_global->StationCfg.GetExchangeAccess(msg.ExchangeId))
        return;
    // The same symbol from another quote source is a different quote and must not change this row.
    if (msg.QuoteSource != record->QuoteSource || msg.Sym != record->Sym)
        return;
    UpdateQuoteRow(*m_quoteRow, msg, HiliteDuration, m_global->Settings.PrePostTrades);
    // The row is changed at once but the bar is only marked. OnBlinkTimer paints it later, so a
    // burst of quotes costs one paint instead of one for each.
    m_quoteBar->MarkDirty();
}

void CAlgoFrame::OnTick1s()
{
    if (m_pView != nullptr)
        m_pView->TickPendingHotKey();
    // Runs before the paint below, so that whatever it marks on the bar is shown in the same tick.
    m_quoteBar->TickHighlights();
    OnBlinkTimer();
}

void CAlgoFrame::OnBlinkTimer()
{
    // A hidden bar is not painted and its mark is left alone here, so the changes are still due
    // when it shows again.
    if (m_quoteBar->Dirty() && m_quoteBar->GetSafeHwnd() != nullptr && m_quoteBar->IsWindowVisible())
        m_quoteBar->PaintNow();
}

void CAlgoFrame::OnGeneralText41(const CString& text) { m_quoteBar->MarkNews(text); }


void CAlgoFrame::OnReplyMsg(CBaseMsg* reply)
{
    // The cast is checked: a reply whose class does not fit its type gives null, which
    // OnQuoteReply ignores.
    if (reply != nullptr && reply->MsgType == MsgTypes::QuoteRplyMsg)
        OnQuoteReply(dynamic_cast<CQuoteRplyMsg*>(reply));
    if (reply != nullptr && reply->MsgType == MsgTypes::EtbInfoRplyMsg)
        if (const auto* answer = dynamic_cast<const CGeneralMsg*>(reply))
            OnEtbInfoReply(*answer);
}

void CAlgoFrame::OnEtbInfoReply(const CGeneralMsg& reply)
{
    // Only the answer for the window's account and symbol counts.
    Etb = ParseEtbReply(qel::AnsiToWide(reply.Value), Account, BaseSymbol).EasyToBorrow;
    m_statusBar->UpdateEtbField();
}

void CAlgoFrame::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || m_global == nullptr)
        return;
    // Each request of this window asks for one symbol, so the first item is the whole answer.
    const CQuoteItem* item = reply->GetFirstQuoteItem();
    if (item == nullptr)
        return;
    // The row's symbol may have changed since the request went out, so it is split again here and
    // a late answer for the former symbol is dropped.
    CString base, exchange;
    m_global->SplitSymbolExchange(m_quoteRow->Symbol, base, exchange);
    // Only the answer for the symbol shown links the row: the same base and
    // the same exchange.
    if (qel::AnsiToWide(item->Sym) != base || exchange.GetLength() != 1
        || exchange[0] != static_cast<TCHAR>(item->QuoteSource))
        return;
    const CString joined = m_global->JoinSymbolExchange(base, exchange[0]);
    CQuoteInfo* record = nullptr;
    // A record missing from the cache is passed on as null. The symbol is still taken over, but
    // the window then has no linked quote.
    if (!m_global->Cache.m_mapQuoteInfo.Lookup(joined, record))
        record = nullptr;
    const bool entitled = m_global->StationCfg.GetExchangeAccess(item->ExchangeId);
    m_quoteRow->QuotesPermitted = entitled;
    m_quoteRow->BidAskPermitted = entitled;
    // The field and the row take the answer's own symbol, with the exchange
    // asked for (a later answer for it must still match the row). A field
    // being typed in has the text selected, so the next letters replace it.
    m_quoteRow->Symbol = joined;
    if (m_pView != nullptr && m_pView->m_cbSymbol.GetSafeHwnd() != nullptr) {
        CEdit& edit = m_pView->m_cbSymbol.m_edit;
        const bool focused = edit.GetSafeHwnd() != nullptr && ::GetFocus() == edit.GetSafeHwnd();
        m_pView->m_cbSymbol.SetWindowText(joined);
        if (focused) {
            edit.SetSel(0, -1);
            edit.SendMessage(EM_SCROLLCARET);
        }
    }
    LinkQuoteRow(*m_quoteRow, record, entitled, *this, *m_global);
    // From now on RestoreSymbol asks again for the row's symbol instead of looking for a first
    // one.
    QuoteReplySeen = true;
    m_quoteBar->MarkDirty();
    // Paints now, so that a new symbol does not wait for the next tick.
    OnBlinkTimer();
    m_statusBar->UpdateSsr();
    if (m_pView == nullptr)
        return;
    m_pView->m_cbSymbol.AddStringToHistory();
    // A waiting hot key may have set an account that is not in the form yet. Reading the account
    // from the field would replace it, so the figures are left as they are until the key has run.
    const bool pending = m_pView->PrimaryPending || m_pView->SecondaryPending;
    if (!pending)
        SetSymbolAndAccount(CString(), CString());
    m_statusBar->UpdatePositionField();
    UpdateTitle(CString());
    UpdateSymbolColors();
    // A key that waited for this quote runs now.
    if (m_pView->PrimaryPending) {
        // Cleared before the call, so that a later reply cannot run the key again and the call is
        // free to set it anew. This comes last because the key needs the row linked and the symbol
        // settled. One reply runs one key at most, the primary first.
        m_pView->PrimaryPending = false;
        m_pView->ApplyHotKey();
    } else if (m_pView->SecondaryPending) {
        m_pView->SecondaryPending = false;
        m_pView->SendHotKeyOrder();
    }
}

void CAlgoFrame::UpdateTitle(CString account)
{
    // The title is kept on the document, so there is nothing to set before one is attached.
    if (GetActiveDocument() == nullptr || m_global == nullptr)
        return;
    // The symbol the server confirmed: empty until its quote answers.
    const CString symbol = GetQuoteSymbol();
    // The cached company name has its "&" doubled already, so that it shows
    // as one "&" wherever "&" marks a mnemonic.
    const CString name =
        m_quoteRow->Quote != nullptr ? qel::AnsiToWide(qel::quote::CompanyName(*m_quoteRow->Quote)) : CString();
    if (account.IsEmpty() && m_pView != nullptr)
        account = CAlgoView::TextOf(m_pView->m_cbAccount);
    const CString acct = m_global->Settings.AcctInTitle ? L"-" + account : CString();
    CString title;
    // Symbol XYZ, account A1 and name "Xyz Corp" give "[XYZ-A1] Xyz Corp" with the symbol on the
    // left and "Xyz Corp [XYZ-A1]" otherwise. With the account setting off, "-A1" is left out.
    if (m_global->Settings.SymOnLeft)
        title.Format(L"[%s%s] %s", symbol.GetString(), acct.GetString(), name.GetString());
    else
        title.Format(L"%s [%s%s]", name.GetString(), symbol.GetString(), acct.GetString());
    if (m_global->MainFrame != nullptr)
        m_global->MainFrame->SetWindowMenuText(this, L"Algo OE - " + symbol);
    // The base frame puts the label, delayed-data and demo texts in front.
    SetWindowTitle(title);
}

void CAlgoFrame::OnUpdateFrameTitle(BOOL)
{
    // Shows the document's title as it stands. The framework's own version would add the program's
    // name or a window number to it.
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle());
}

CString CAlgoFrame::GetSymbol() const { return GetQuoteSymbol(); }

void CAlgoFrame::OnDestinationsChanged()
{
    if (m_pView == nullptr)
        return;
    // The list comes first, then the form goes back to its defaults, as the destination chosen
    // before may no longer be in the list.
    m_pView->FillDestinationList();
    m_pView->ResetToDefaults();
}

void CAlgoFrame::OnAccountsUpdated()
{
    if (m_pView != nullptr)
        m_pView->FillAccountList();
}

// A new login: the position and the easy-to-borrow flag of the form's
// symbol and account are that login's.
void CAlgoFrame::OnLoggedIn() { SetSymbolAndAccount(CString(), CString()); }

// After an account reply nothing may be read through the row's old position pointers, so both are
// dropped. PositionQty is a copy and stays.
void CAlgoFrame::OnAccountReply() { m_quoteRow->Position = m_quoteRow->AcctPosition = nullptr; }

// ------------------------------------------------------ settings and saves

void CAlgoFrame::LoadWindowSettings(bool full)
{
    if (m_global == nullptr || m_pView == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    ReadHilite(ini);
    // The quantity field's smallest step and the price field's steps, from
    // the program's settings.
    const CSettings& settings = m_global->Settings;
    m_pView->m_edQty.SetMinAmt(settings.QtyInc);
    CPriceEdit& price = m_pView->m_cbPrice.m_edit;
    price.SetIncAmt(settings.PriceInc);
    price.SetIncAmtLR(settings.PriceIncLR);
    price.SetShiftIncAmt(settings.PriceIncShift);
    price.SetShiftIncAmtLR(settings.PriceIncLRShift);
    price.SetDecimal(true);
    if (full)
        LoadSectionSettings(ini);
    // Read from the section at every call, also on a settings change, unlike the defaults that the
    // full load reads.
    m_hkBar->LoadButtons(ini, SectionName);
    UpdateIcon();
}

// What only the window's start reads of its section: the form's defaults,
// the quote bar's columns and the window's links.
void CAlgoFrame::LoadSectionSettings(const CString& ini)
{
    // A reference, so the lines below write straight into the view's defaults. A section without
    // entries gives empty texts, "DAY" and a quantity of 100.
    CAlgoView::Defaults& d = m_pView->Default;
    d.Destination = GetPrivateProfileString(SectionName, _T("DefDest"), _T(""), ini).Left(255);
    d.Strategy = GetPrivateProfileString(SectionName, _T("DefStrategy"), _T(""), ini).Left(255);
    TCHAR defPrice[256] = {};
    ReadProfileValue(SectionName, _T("DefPrice"), _T(""), defPrice, 256, ini);
    d.Price = defPrice;
    d.Account = GetPrivateProfileString(SectionName, _T("DefAcct"), _T(""), ini).Left(255);
    d.Tif = GetPrivateProfileString(SectionName, _T("DefTif"), _T("DAY"), ini).Left(255);
    d.Qty = GetPrivateProfileInt(SectionName, _T("DefQty"), 100, ini);
    // The quote bar's columns: the saved order read as a permutation (a
    // short or repeated list is mended), and their widths.
    std::vector<int> order = qel::profile::ReadList(SectionName, _T("Columns"), _T(""), ini, CAlgoQuoteBar::ColumnCount + 1);
    // An empty list means that no order was saved and is passed on as it is; only a list with
    // entries is mended. The order has one entry more than there are widths.
    if (!order.empty())
        order = qel::profile::RepairColumnOrder(order, CAlgoQuoteBar::ColumnCount + 1);
    const std::vector<int> widths =
        qel::profile::ReadList(SectionName, _T("ColWidths"), _T(""), ini, CAlgoQuoteBar::ColumnCount);
    m_quoteBar->BuildColumns(false, order, widths);
    // The bar is visible from its creation, so only a saved 0 needs action.
    if (GetPrivateProfileInt(SectionName, _T("ShowQuote"), 1, ini) == 0 && GetSafeHwnd() != nullptr)
        ShowControlBar(m_quoteBar.get(), FALSE, FALSE);
    // A window opened from a template does not take over links, focus role or topmost state, since
    // those belong to one window. SaveWindowSettings leaves them out of a template in the same
    // way.
    if (!IsTemplateSection()) {
        LinkGroup = GetPrivateProfileInt(SectionName, _T("LinkGroup"), 0, ini);
        FocusWindow = GetPrivateProfileInt(SectionName, _T("FocusWnd"), 0, ini) != 0;
        TabStop = GetPrivateProfileInt(SectionName, _T("Tabstop"), 0, ini) != 0;
        Topmost = GetPrivateProfileInt(SectionName, _T("Topmost"), 0, ini) != 0;
        ApplyTopmost();
    }
}

void CAlgoFrame::SaveWindowSettings(bool closing, bool toTemplate)
{
    // A window that changes an order saves nothing, as its locked fields, hidden bars and symbol
    // belong to that order and not to the user's layout.
    if (ChangeMode || m_global == nullptr || m_pView == nullptr)
        return;
    CString section = SectionName;
    // Only the window of this one section also writes the template. WriteSettings calls both ways
    // for every window, and the others leave here.
    if (toTemplate) {
        if (SectionName != _T("AlgoOE-1"))
            return;
        section = TemplateSection();
    }
    const CString& ini = m_global->LastStateIni;
    const CAlgoView::Defaults& d = m_pView->Default;
    WriteProfileValue(section, _T("DefDest"), d.Destination, ini);
    WriteProfileValue(section, _T("DefStrategy"), d.Strategy, ini);
    WriteProfileValue(section, _T("DefPrice"), d.Price, ini);
    WriteProfileValue(section, _T("DefAcct"), d.Account, ini);
    WriteProfileValue(section, _T("DefTif"), d.Tif, ini);
    WriteProfileInt(section, _T("DefQty"), d.Qty, ini);
    // The test goes by the name: "AlgoOE-1" gets these four values, while a section with "-0" in
    // its name does not.
    if (section.Find(_T("-0")) < 0) {
        WriteProfileInt(section, _T("LinkGroup"), LinkGroup, ini);
        WriteProfileInt(section, _T("FocusWnd"), FocusWindow ? 1 : 0, ini);
        WriteProfileInt(section, _T("Tabstop"), TabStop ? 1 : 0, ini);
        WriteProfileInt(section, _T("Topmost"), Topmost ? 1 : 0, ini);
    }
    // Drops the subscription when the window closes. The row keeps its symbol, so it can still be
    // written below.
    if (closing)
        RequestQuote(m_quoteRow->Symbol, false, true);
    // The numbers must keep the order in which PreCreateWindow reads them: caption, menu, hot
    // buttons. The fourth is always 0, and the fifth tells of the desk bar, which opening does not
    // apply. A plain window gives "1,1,0,0,0".
    CString bars;
    bars.Format(_T("%d,%d,%d,%d,%d"), GetSafeHwnd() != nullptr && (GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                GetSafeHwnd() != nullptr && ::GetMenu(m_hWnd) != nullptr ? 1 : 0,
                m_hkBar->GetSafeHwnd() != nullptr && m_hkBar->IsWindowVisible() ? 1 : 0, 0,
                m_deskBar->GetSafeHwnd() != nullptr && m_deskBar->IsWindowVisible() ? 1 : 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    WriteProfileInt(section, _T("ShowQuote"),
                    m_quoteBar->GetSafeHwnd() != nullptr && m_quoteBar->IsWindowVisible() ? 1 : 0, ini);
    // An empty symbol is not written, so the section keeps the last one it had.
    if (!m_quoteRow->Symbol.IsEmpty())
        WriteProfileValue(section, _T("Symbol"), m_quoteRow->Symbol, ini);
    std::vector<int> order, widths;
    m_quoteBar->SaveColumnLayout(order, widths);
    qel::profile::WriteList(section, _T("Columns"), ini, order);
    qel::profile::WriteList(section, _T("ColWidths"), ini, widths);
    m_hkBar->SaveButtons(ini, section);
    // The place of a minimised or maximised window is not one to reopen at, so the last normal
    // place stays saved.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPos();
}

void CAlgoFrame::SaveWindowPos()
{
    if (m_global == nullptr)
        return;
    CKindFrame::SaveWindowPos();
    // Marks the saved numbers as a full rectangle. Without the mark PreCreateWindow would use them
    // as a corner only and ignore the size.
    WritePrivateProfileString(SectionName, _T("WindowPosSaved"), _T("1"), m_global->LastStateIni);
}

void CAlgoFrame::WriteSettings(bool closing)
{
    SaveWindowSettings(closing, false);
    SaveWindowSettings(closing, true);
}

// The closed window's state becomes the next new window's.
void CAlgoFrame::WriteClosedSettings() { SaveWindowSettings(true, false); }

// Ties the window kind to its frame and view classes, from which its windows can then be created;
// it has to run before the first of them is opened.
void InstallAlgoWindow()
{
    SetWindowKindClasses(CAlgoFrame::Kind, RUNTIME_CLASS(CAlgoFrame), RUNTIME_CLASS(CAlgoView));
}

// ------------------------------------------------------------ desk orders

COrderUpdateItem* CAlgoFrame::SelectedDeskOrder() const
{
    // Zero means that no desk order is chosen. The cache may also not know the number, so a chosen
    // order can still give null.
    if (SelectedDeskNumber <= 0 || m_global == nullptr)
        return nullptr;
    return m_global->Cache.FindOrderByNumber(SelectedDeskNumber);
}

const CDeskOrder* CAlgoFrame::DeskOrderRecord(int number) const
{
    // Looks in this window's own list, while SelectedDeskOrder asks the shared cache. The list
    // keeps ownership: the pointer is good only as long as the entry stays.
    const auto found = DeskOrders.find(number);
    return found != DeskOrders.end() ? found->second.get() : nullptr;
}

void CAlgoFrame::EnterDeskMode()
{
    DeskMode = true;
    // In desk mode the symbol comes from the chosen order, so the field is closed to typing.
    if (m_pView != nullptr)
        m_pView->m_cbSymbol.EnableWindow(FALSE);
    ShowControlBar(m_deskBar.get(), TRUE, FALSE);
    RecalcLayout();
    FitToForm();
}

void CAlgoFrame::OnDeskBar()
{
    // The bar's visibility is the state that is switched; DeskMode, the symbol field and the
    // selection follow it. It must be read before the bar is shown or hidden.
    const bool show = !m_deskBar->IsWindowVisible();
    ShowControlBar(m_deskBar.get(), show, FALSE);
    DeskMode = show;
    if (m_pView != nullptr)
        m_pView->m_cbSymbol.EnableWindow(DeskMode ? FALSE : TRUE);
    // Leaving desk mode forgets the chosen order, so that RestoreSymbol no longer takes its symbol
    // from it.
    if (!DeskMode)
        SelectedDeskNumber = 0;
    RecalcLayout();
    FitToForm();
}

// The focus windows are told of this window (an empty symbol): each comes
// to the front and keeps this one as its sender.
void CAlgoFrame::OnSwitchToFocusWindow()
{
    if (m_global != nullptr)
        m_global->Services.SendSymbolToFocusWindows(nullptr, this, CString());
}

void CAlgoFrame::OnUpdateDeskBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(m_deskBar->IsWindowVisible());
}

void CAlgoFrame::OnHotButtonBar()
{
    ShowControlBar(m_hkBar.get(), !m_hkBar->IsWindowVisible(), FALSE);
    m_hkBar->RebuildButtons();
}

void CAlgoFrame::OnUpdateHotButtonBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!CAlgoHkButtonBar::ManagerFlag());
    pCmdUI->SetCheck(m_hkBar->IsWindowVisible());
}

BOOL CAlgoFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys arrive as commands in two id ranges. A primary id is passed on as it is; a
    // secondary id is first brought down by the offset and goes to the sending handler. The base
    // is called in every case, so ordinary commands and hot keys alike go on through the message
    // map.
    const int id = LOWORD(wParam);
    CHotKeyTable* table = CHotKeyTable::Instance();
    if (table != nullptr && m_pView != nullptr) {
        if (table->InPrimaryRange(id))
            m_pView->OnHotKey(id);
        else if (table->InSecondaryRange(id))
            m_pView->OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}
