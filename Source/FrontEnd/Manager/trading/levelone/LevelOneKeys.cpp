// The Level I window's keys: the key filter, hot key commands and the
// special hot key actions the window performs itself, the check of an order
// built from a hot key, the send key and the price-step hook, and the
// actions that wait for a new symbol's quote.
//
// A pending action (hot key load, hot key execute, the send of a symbol
// typed into the field) waits for the quote reply of the symbol it asked
// for. It runs only on a reply the window took for that symbol; it is
// dropped when the window's symbol changes meanwhile, on a logout, and when
// no reply came within PendingTimeoutMs, the status line telling which.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinUser.h"

#include <cwctype>
#include <memory>

QEL_USE_RESOURCES(Ticket);   // the order forms' and hot key orders' check texts

// The side's word, "???" for an unknown side (the controls' code texts).
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

// Bit 30 of a key message's lParam is the key's previous state, so it is 1 for the auto-repeats of
// a held key. It is also 1 in every WM_KEYUP, so a test for "not repeat" passes first presses and
// drops releases.
constexpr LPARAM RepeatBit = 1 << 30;
// Bit 24 marks an extended key. For VK_RETURN it tells the keypad's Enter from the main one.
constexpr LPARAM ExtendedBit = 1 << 24;
// Posted by PutDefaultPrice when a default price needs a stop type that the simple form cannot
// show.
constexpr UINT SwitchToExtended = WM_APP + 519;
// The command id OnCommand answers with the order attributes. Hot key action 18 in DoSpecialHotKey
// ends in the same method.
constexpr WPARAM OrderAttributesCommand = 18;

// IdsCurrent is the word a hot key row holds in place of a symbol to mean the one already in the
// form. IdsUnknown is what the code-to-text converters return for a code they do not know, and
// CheckHotKeyOrder compares against it.
constexpr UINT IdsCurrent = 6101, IdsBuy = 2709, IdsSell = 2710, IdsShort = 2711, IdsUnknown = 2886;
constexpr UINT IdsEnterSymbol = 2664, IdsLevelOneCaption = 2862;
constexpr UINT IdsNoSide = 2888, IdsBadQty = 2881, IdsNoSymbol = 2882, IdsBadLimit = 2889, IdsBadStop = 2890,
               IdsUnknownPrice = 2891, IdsNoAccount = 2884, IdsForeignAccount = 2885, IdsNoDest = 2883, IdsNoTif = 2887;

const TCHAR* const InvalidHotKeyCaption = _T("Invalid Hotkey");
const TCHAR* const AlgoLoadText = _T("Algo hotkeys can only be loaded in Algo Order Entry.");
const TCHAR* const AlgoRightText = _T("Trader not enabled for Algo hotkeys.");
const TCHAR* const PreferenceText = _T("Preference can only contain alphanumeric characters.");

bool IsIn(const MSG* msg, const CWnd& control)
{
    // A combo box's typing goes to its inner edit, so the parent of the message's window is
    // compared too. Without the null test a control that is not created would match each top-level
    // window, whose GetParent is null as well.
    const HWND hwnd = control.GetSafeHwnd();
    return hwnd != nullptr && (msg->hwnd == hwnd || ::GetParent(msg->hwnd) == hwnd);
}

// The next (or previous) item of a drop-down list after its selection,
// wrapping round.
void StepComboSelection(CComboBox& box, int direction)
{
    const int count = box.GetCount();
    if (count <= 0)
        return;
    const int current = box.GetCurSel();
    // With three items, stepping forward from index 2 gives 3 and wraps to 0. With nothing
    // selected, forward starts at 0 and backward at 2.
    int next = current < 0 ? (direction > 0 ? 0 : count - 1) : current + direction;
    if (next >= count)
        next = 0;
    if (next < 0)
        next = count - 1;
    // SetCurSel sends no CBN_SELCHANGE, so the form gets no notice of the step.
    box.SetCurSel(next);
}

} // namespace

// ---------------------------------------------------------------- the keys

BOOL CLevelOneFrame::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    // Held keys are kept from the accelerator table, so one press of a hot key gives one command
    // and not a stream of orders.
    const bool repeat = (pMsg->lParam & RepeatBit) != 0;
    // Hot keys: through the program's accelerator table, arriving as commands.
    if (message >= WM_KEYDOWN && message <= WM_KEYDOWN + 9 && !repeat)
        if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(m_hWnd, table->Accelerators(), pMsg))
                return TRUE;
    // Everything below works on the form's fields. While there is no form the message takes the
    // base class's path, though hot keys have already had their turn above.
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    const CSettings& settings = m_global->Settings;

    // Tested before Quick OE mode, which swallows the remaining key presses, so switching windows
    // keeps working in that mode.
    if (SwitchWindowByKey(*m_global, this, *pMsg))
        return TRUE;

    // Quick OE mode consumes every key press that gets this far. Returning TRUE also keeps the
    // message from TranslateMessage, so no WM_CHAR follows and nothing is typed into the field
    // that has the focus.
    if (QuickOeMode && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
        UINT side = 0;
        switch (pMsg->wParam) {
        case 'B': side = IdsBuy; break;
        case 'S': side = IdsSell; break;
        case 'T': side = IdsShort; break;
        default: break;
        }
        if (side != 0) {
            form->SetSideText(LoadResString(side));
            // The side was set by code and not picked by the user, so the side's colours are
            // refreshed by hand.
            ColorSideControls();
        } else {
            m_global->HandleOrderHotKey(pMsg, &form->m_qty, &form->PriceEdit(), this, &form->m_dest, nullptr,
                                        PositionQty, nullptr);
        }
        return TRUE;
    }

    if (message == WM_KEYDOWN) {
        // The shared keypad handler gets the first look at the key. What it declines goes on to
        // the cases below.
        if (settings.NumPadQty && settings.QuickOeQty && m_global->HandleKeypadKey(pMsg, &form->m_qty))
            return TRUE;
        const bool inSymbol = IsIn(pMsg, form->m_symbol);
        switch (pMsg->wParam) {
        // The two Enter keys have separate settings: TransmitKey for the keypad's, EnterXmit for
        // the main one. An alternate transmit key needs neither and sends even from the symbol
        // field. With EnterXmit and EnterXmitSymbol on, Enter in the quantity field sends, while
        // Enter in the symbol field only settles the symbol. A repeat is left to the form, so
        // holding Enter down does not send again.
        case VK_RETURN: {
            if (repeat)
                break;
            bool checkSymbol = false;
            if ((pMsg->lParam & ExtendedBit) != 0) {
                if (!settings.TransmitKey)
                    break;
                checkSymbol = settings.TransmitKeySym && inSymbol;
            } else if (!IsAltTransmitKey(pMsg)) {
                if (!settings.EnterXmit)
                    break;
                checkSymbol = settings.EnterXmitSymbol && inSymbol;
            }
            if (!checkSymbol) {
                OnHotKeyPrepare();
                return TRUE;
            }
            // Back to the field the letters came from, or the symbol applied;
            // the key goes on to the form.
            if (!ReturnToRedirectedField())
                CheckSymbolBox(form->GetSymbolText());
            break;
        }
        // In exact quantity mode pressing Ctrl empties the field, and keypad digits pressed while
        // it is held are then appended: Ctrl with 1, 5, 0 gives "150".
        case VK_CONTROL:
            if (settings.NumPadQty && settings.QuickOeQty && settings.QuickOEExactQty)
                form->SetQtyText(CString());
            return TRUE;
        default:
            if (pMsg->wParam >= VK_NUMPAD0 && pMsg->wParam <= VK_NUMPAD9 && settings.NumPadQty) {
                const int digit = static_cast<int>(pMsg->wParam - VK_NUMPAD0);
                if (settings.QuickOeQty) {
                    // Without exact mode or without Ctrl, a digit picks a quantity step and
                    // replaces the field's text. The 0 key stands for step 10, as there is no step
                    // 0.
                    if (settings.QuickOEExactQty && m_global->IsKeyHeld(VK_CONTROL))
                        form->SetQtyText(form->GetQtyText() + CGlobal::GetDigitText(digit));
                    else
                        form->SetQtyText(m_global->GetQtyStepText(digit == 0 ? 10 : digit,
                                                                  settings.QuickOEShiftThousands
                                                                      && m_global->IsKeyHeld(VK_SHIFT)));
                    return TRUE;
                }
                // A digit typed in the quantity field is the field's own.
                if (IsIn(pMsg, form->m_qty))
                    break;
                // The digit is redirected to the quantity field: VK_NUMPAD7 gives 7 and is posted
                // there as the character '7'. Returning TRUE stops the original key from being
                // translated, which would type it a second time in the old field.
                form->m_qty.SetFocus();
                form->m_qty.PostMessage(WM_CHAR, static_cast<WPARAM>(_T('0') + digit), pMsg->lParam);
                return TRUE;
            }
            break;
        }
    }

    // The bound keeps the cast from cutting a larger wParam down to some unrelated 16-bit letter.
    if (message == WM_CHAR && settings.AlphaSym && pMsg->wParam < 0x10000
        && std::iswalpha(static_cast<wint_t>(pMsg->wParam))) {
        const Redirected from = IsIn(pMsg, form->m_qty)          ? Redirected::Qty
                                : IsIn(pMsg, form->PriceEdit()) ? Redirected::Price
                                                                  : Redirected::None;
        if (from != Redirected::None) {
            // Remembered so that the Enter that ends the symbol can bring the focus back to this
            // field.
            RedirectedFrom = from;
            CString letter(static_cast<TCHAR>(pMsg->wParam));
            letter.MakeUpper();
            CEdit& edit = form->m_symbol.m_edit;
            edit.SetFocus();
            edit.SetWindowText(letter);
            // Position 99 lies past the single letter, which puts the caret at the end, so the
            // next letter is added after it. Posting lets the focus change finish first, as that
            // may set a selection of its own. Later letters arrive in the symbol field itself and
            // are no longer redirected.
            edit.PostMessage(EM_SETSEL, 99, 99);
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// Gives the focus back to the quantity or price field that lost a letter to the symbol field.
// Returns false when no letter was redirected or the field has no window, and the caller then
// applies the typed symbol itself.
bool CLevelOneFrame::ReturnToRedirectedField()
{
    CLevelOneForm* form = Form();
    CWnd* back = form == nullptr                       ? nullptr
                 : RedirectedFrom == Redirected::Qty   ? static_cast<CWnd*>(&form->m_qty)
                 : RedirectedFrom == Redirected::Price ? static_cast<CWnd*>(&form->PriceEdit())
                                                       : nullptr;
    // Cleared before the checks, so one redirection gives at most one return, even when the field
    // is gone.
    RedirectedFrom = Redirected::None;
    if (back == nullptr || back->GetSafeHwnd() == nullptr)
        return false;
    // Selects the whole text, so that the next key typed replaces it.
    back->PostMessage(EM_SETSEL, 0, -1);
    back->SetFocus();
    return true;
}

BOOL CLevelOneFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the command id; the high word carries the notification or accelerator flag.
    const int id = LOWORD(wParam);
    CHotKeyTable* table = CHotKeyTable::Instance();
    // Set up before any hot key runs, because a hot key can open a modal box and the frame may be
    // destroyed while its messages are pumped. After that no member, nor the base handler, may be
    // touched.
    const CWindowWatch watch(this);
    if (id == OrderAttributesCommand)
        OrderAttributes();
    else if (table != nullptr && table->InPrimaryRange(id))
        LoadHotKey(id);
    else if (table != nullptr && table->InSecondaryRange(id))
        ExecuteHotKeyCommand(id - CHotKeyTable::SecondaryOffset);
    if (!watch.Alive())
        return TRUE; // the window closed while a hot key's question was up
    return CBaseFrame::OnCommand(wParam, lParam);
}

// ------------------------------------------------------------ hot keys

void CLevelOneFrame::LoadHotKey(int id)
{
    RunHotKey(id, false);
}

// A second command is ignored while an execution waits for its quote. RunHotKey would otherwise
// overwrite HotKeyId, which RunPendingAction reads when the quote arrives.
void CLevelOneFrame::ExecuteHotKeyCommand(int id)
{
    if (PendingHotKeyExec)
        return;
    RunHotKey(id, true);
}

// Kind 3 rows are actions carried out by DoSpecialHotKey, and kind 4 rows are orders that fill the
// form or are executed. Rows of another kind do nothing.
void CLevelOneFrame::RunHotKey(int id, bool execute)
{
    // Stored before anything else, since the special action, the pending action and
    // OnSwitchAndLoadHotKey all find the row again by this id.
    HotKeyId = static_cast<WORD>(id);
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    CLevelOneForm* form = Form();
    if (row == nullptr || form == nullptr || m_global == nullptr)
        return;
    if (row->Kind == 3) {
        DoSpecialHotKey();
        return;
    }
    if (row->Kind != 4)
        return;
    // An Algo row can be executed here but not loaded, and executing it also needs the station
    // right tested next.
    if (row->Algo && !execute) {
        ShowAppMessageBox(this, AlgoLoadText, InvalidHotKeyCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (row->Algo && !m_global->StationCfg.CanViewAllAccounts()) {
        ShowAppMessageBox(this, AlgoRightText, InvalidHotKeyCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // An empty symbol, the "current" word or the form's own symbol makes the hot key act at once.
    // Another symbol has to be changed to first, and the order waits for its quote.
    CString symbol = row->Symbol;
    symbol.Trim();
    if (!symbol.IsEmpty() && symbol != LoadResString(IdsCurrent) && symbol != form->GetSymbolText()) {
        // The form acts when the new symbol's quote reply arrives.
        form->SetSymbolText(symbol, false);
        // The conditional yields the flag itself and not a copy, so WaitForSymbol can set it by
        // reference.
        WaitForSymbol(execute ? PendingHotKeyExec : PendingHotKeyLoad, symbol);
        return;
    }
    if (execute)
        form->ExecuteHotKey(id);
    else
        form->FillFromHotKey(id);
}

void CLevelOneFrame::DoSpecialHotKey()
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(HotKeyId) : nullptr;
    CLevelOneForm* form = Form();
    if (row == nullptr || form == nullptr || m_global == nullptr)
        return;
    // The row may go with a reload while a question is open: its code is kept.
    const int code = row->Action;
    const CQuoteInfo* record = m_row->Quote;
    const CString symbol = record != nullptr ? qel::AnsiToWide(record->Sym) : CString();
    // Without a quote the cancel actions get an empty symbol and instrument 0.
    const char instrument = record != nullptr ? record->Instrument : 0;
    CBaseCache& cache = m_global->Cache;

    // The cancel actions share one handler, which is asked first. The switch sees just the codes
    // it declines.
    if (RunCancelHotKey(*m_global, *this, code, symbol, instrument))
        return;

    switch (code) {
    case 9:
        if (record != nullptr)
            cache.CancelFirstLastOrder(symbol, 'E', m_global->Settings.CxlSeqLifo);
        break;
    case 17: form->m_qty.SetFocus(); break;
    case 18: OrderAttributes(); break;
    // Sends this window's symbol to the others of its link group. A group below 1 means the window
    // is not linked.
    case 27:
        if (LinkGroup >= 1)
            m_global->Services.BroadcastLinkSymbol(m_row->Symbol, CString(), LinkGroup, nullptr, this);
        break;
    case 30:
        if (FocusWindow && SymbolSource != 0)
            m_global->Services.SendActivateCode(SymbolSource);
        break;
    case 31: ToggleQuickOe(); break;
    // Acts as a click on the Clear button, so the form's own handler does the work. SendMessage
    // returns when the clearing is done.
    case 32:
        if (form->m_clear.GetSafeHwnd() != nullptr)
            form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_CLEAR, BN_CLICKED),
                              reinterpret_cast<LPARAM>(form->m_clear.GetSafeHwnd()));
        break;
    case 33:
        if (LinkGroup > 0)
            m_global->Services.SendGeneralCode50(LinkGroup, nullptr, this);
        break;
    // Codes 48, 50 and 52 step forward and their odd neighbours step back, for the quantity, the
    // price and the destination.
    case 48:
    case 49: form->m_qty.IncrementQty(code == 48 ? 1 : -1, PositionQty, OrderSettings.QtyToOpen); break;
    case 50:
    case 51: form->PriceEdit().IncrementPrice(code == 50 ? 1 : -1, true, false, false); break;
    case 52:
    case 53:
        // A configured destination map sets the order of stepping. Without one the drop-down list
        // is walked, wrapping at its ends.
        if (!m_global->Settings.DestMapList.IsEmpty()) {
            const CString current = form->GetDestText();
            form->SetDestText(code == 52 ? m_global->GetNextListEntry(current) : m_global->GetPrevListEntry(current));
        } else {
            StepComboSelection(form->m_dest, code == 52 ? 1 : -1);
        }
        break;
    // Codes the window does not handle itself go to the program-wide command handler.
    default: m_global->ExecuteFrameCommand(code, this); break;
    }
}

// Returns true when the order can go on. Otherwise it reports the first failure, opens the order
// for completion and returns false. The tests form a chain, so an order with no side and quantity
// 0 is reported for its side alone.
bool CLevelOneFrame::CheckHotKeyOrder(COrderMsg& order)
{
    // The message's fields are ANSI and may be padded, so they are widened and trimmed before
    // being compared or tested for emptiness.
    const auto trimmed = [](const CStringA& text) {
        CString wide = qel::AnsiToWide(text);
        wide.Trim();
        return wide;
    };
    // A side or time in force counts as missing when its converter returns this word, which keeps
    // the list of valid codes in the converters.
    const CString unknown = LoadResString(IdsUnknown);
    UINT failure = 0;
    CString text;
    // The three price tests are skipped for the "SWIPE" destination. For another one, price type 5
    // needs a limit price and 7 a stop price, where a value under 1e-10 counts as zero; type 0 is
    // refused.
    const CString dest = trimmed(order.Dest);
    const CString account = trimmed(order.Acct);
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == unknown)
        failure = IdsNoSide;
    else if (order.Qty <= 0)
        failure = IdsBadQty;
    else if (trimmed(order.Sym).IsEmpty())
        failure = IdsNoSymbol;
    else if (dest != _T("SWIPE") && order.PriceType == 5 && order.LmtPrice < 1e-10)
        failure = IdsBadLimit;
    else if (dest != _T("SWIPE") && order.PriceType == 7 && order.StpPrice < 1e-10)
        failure = IdsBadStop;
    else if (dest != _T("SWIPE") && order.PriceType == 0)
        failure = IdsUnknownPrice;
    else if (account.IsEmpty())
        failure = IdsNoAccount;
    else if (m_global == nullptr || m_global->Cache.FindAccount(account) == nullptr)
        failure = IdsForeignAccount;
    else if (dest.IsEmpty())
        failure = IdsNoDest;
    else if (!IsAlphanumeric(qel::AnsiToWide(order.ExecBroker)))
        text = PreferenceText;
    else if (CString(TifCodeToString(order.Tif, order.OrderFlags, order.OrderFlags2)) == unknown)
        failure = IdsNoTif;
    if (failure != 0)
        text = LoadResString(failure);
    if (text.IsEmpty())
        return true;
    // The order passed here is incomplete. The caller must take the false result as "do not send".
    OpenHotKeyOrderWindow(text, order);
    return false;
}

void CLevelOneFrame::OpenHotKeyOrderWindow(const CString& text, COrderMsg& order)
{
    if (m_global == nullptr)
        return;
    // With this setting off the user gets just the text, and no order window is opened.
    if (!m_global->Settings.LevelOne) {
        ShowAppMessageBox(this, text, LoadResString(IdsLevelOneCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    // The trader completes the order in a window of its own, over this one.
    CGlobal::LevelOneOpening opening;
    // The new window gets its own copy, held by a shared pointer, so it does not depend on the
    // caller's message, which may be gone by the time the trader finishes.
    opening.Order = std::make_shared<COrderMsg>();
    m_global->FillOrderMsg(opening.Order.get(), &order);
    opening.Repeat = HotKeyRepeatCount(*m_global, HotKeyId);
    opening.CentreToken = GetFrameId();
    m_global->OpenLevelOne(false, opening);
}

// ------------------------------------------------ the send key, the price step

void CLevelOneFrame::OnHotKeyPrepare()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    const CString symbol = form->GetSymbolText();
    if (symbol.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IdsEnterSymbol), LoadResString(IdsLevelOneCaption), MB_OK | MB_ICONWARNING);
        form->m_symbol.SetFocus();
        return;
    }
    if (!NamesWindowSymbol(symbol)) {
        form->SetSymbolText(symbol, false);
        WaitForSymbol(PendingSymbolSend, symbol);
        return;
    }
    form->OnSend();
}

// Returns whether the price text can be stepped, which means it is empty or does not begin with a
// letter: "12.50" can, a price word cannot. With PriceDef on, a word is first replaced by the
// side's default price and the new text is judged again.
bool CLevelOneFrame::OnHotKeyOrder()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return true;
    CString price = form->GetPriceText();
    price.Trim();
    const auto steppable = [](const CString& text) { return text.IsEmpty() || !std::iswalpha(static_cast<wint_t>(text[0])); };
    if (steppable(price))
        return true;
    if (!OrderSettings.PriceDef)
        return false;
    // The price word becomes the side's default price (the side compared
    // exactly: no side, or another one, gives an empty price).
    const CString side = form->GetSideText();
    LevelOnePricePrefill prefill;
    if (side == LoadResString(IdsBuy) || side == LoadResString(IdsSell) || side == LoadResString(IdsShort))
        prefill = LevelOnePricePrefillFor(OrderSettings, LevelOnePrePricesFrom(m_global->Settings), side,
                                          HasOpenPrice(), CString());
    PutDefaultPrice(prefill);
    return steppable(form->GetPriceText());
}

// ------------------------------------------------------ pending actions

void CLevelOneFrame::WaitForSymbol(bool& pending, const CString& symbol)
{
    // What waits for another symbol ends with this change.
    if (HasPendingAction() && PendingSymbol != symbol)
        DropPendingActions(_T("the symbol changed"));
    // Flag, symbol and start time are set before ChangeSymbol, so a reply handled during that call
    // already finds the action complete.
    pending = true;
    PendingSymbol = symbol;
    PendingSince = GetTickCount();
    ChangeSymbol(symbol, false, true);
    // The window already shows this symbol's quote: no reply comes.
    if (HasPendingAction() && m_row->Quote != nullptr && m_row->Symbol == symbol && DisplaySymbol() == symbol)
        RunPendingAction(symbol);
}

// Called with the symbol a reply was asked for. A reply for another symbol or one that comes too
// late drops the action, so an order is not sent on a quote it did not wait for.
void CLevelOneFrame::RunPendingAction(const CString& askedSymbol)
{
    if (!HasPendingAction())
        return;
    if (askedSymbol != PendingSymbol) {
        DropPendingActions(_T("the symbol changed"));
        return;
    }
    if (GetTickCount() - PendingSince > PendingTimeoutMs) {
        DropPendingActions(_T("no quote within 10 seconds"));
        return;
    }
    CLevelOneForm* form = Form();
    if (form == nullptr)
        return;
    // At most one action runs for each call, load before execute before send. The flag is cleared
    // first, so a quote that arrives while the action shows a question cannot start it again.
    if (PendingHotKeyLoad) {
        PendingHotKeyLoad = false;
        form->FillFromHotKey(HotKeyId);
    } else if (PendingHotKeyExec) {
        PendingHotKeyExec = false;
        form->ExecuteHotKey(HotKeyId);
    } else if (PendingSymbolSend) {
        PendingSymbolSend = false;
        PrefillAndSend();
    }
}

void CLevelOneFrame::DropPendingActions(const CString& why)
{
    if (!HasPendingAction())
        return;
    // One name is shown even if several flags are set, in the same order of precedence as in
    // RunPendingAction.
    CString what = PendingHotKeyLoad ? _T("Hot key load") : PendingHotKeyExec ? _T("Hot key") : _T("Send");
    PendingHotKeyLoad = PendingHotKeyExec = PendingSymbolSend = false;
    CString line;
    // Reads for example "Hot key for ABC dropped: disconnected." The symbol is emptied after this,
    // as the line still needs it.
    line.Format(_T("%s for %s dropped: %s."), what.GetString(), PendingSymbol.GetString(), why.GetString());
    PendingSymbol.Empty();
    ShowStatusLine(line, 0);
}

void CLevelOneFrame::ExpirePendingActions()
{
    if (!HasPendingAction())
        return;
    // The action is kept while either the row's symbol or the displayed one still matches. It
    // counts as abandoned when both have moved on.
    if (m_row->Symbol != PendingSymbol && DisplaySymbol() != PendingSymbol)
        DropPendingActions(_T("the symbol changed"));
    else if (GetTickCount() - PendingSince > PendingTimeoutMs)
        DropPendingActions(_T("no quote within 10 seconds"));
}

void CLevelOneFrame::OnLogout()
{
    DropPendingActions(_T("disconnected"));
}

// Puts a default price into the form together with the stop type it needs. Selection, type and
// stop price are cleared first, so nothing of the previous default stays beside the new one.
void CLevelOneFrame::PutDefaultPrice(LevelOnePricePrefill prefill)
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    if (form->m_price.m_combo.GetSafeHwnd() != nullptr)
        form->m_price.m_combo.SetCurSel(-1);
    const bool extended = dynamic_cast<CLevelOneViewEx*>(form) != nullptr;
    if (extended) {
        SelectLevelOneComboText(form, IDC_L1_TYPE, CString());
        SetLevelOneControlText(form, IDC_L1_STOP, CString());
    }
    PendingStopType = prefill.StopType;
    if (prefill.StopType == 1 || prefill.StopType == 2)
        SelectLevelOneComboText(form, IDC_L1_TYPE, CGlobal::StopTypeText(prefill.StopType));
    // With PriceAsNum on, a price keyword is turned into the number it has in the current quote.
    // Plain numbers and empty text pass unchanged.
    if (PriceAsNum && !prefill.Text.IsEmpty() && ParsePriceType(prefill.Text))
        prefill.Text = DoubleToString(m_global->ResolveBookPriceKeyword(prefill.Text, m_row->Quote, nullptr,
                                                                        LevelOneControlText(form, IDC_L1_ACCOUNT)),
                                      false);
    form->SetPriceText(prefill.Text);
    CWnd* focus = CWnd::GetFocus();
    // If the user is in the price field the new text is selected, so typing replaces it.
    if (focus != nullptr && (focus == &form->m_price || form->m_price.IsChild(focus))) {
        form->m_price.m_combo.SetEditSel(0, -1);
        form->PriceEdit().SendMessage(EM_SCROLLCARET);
    }
    // PendingStopType keeps its value just when the switch to the extended form is posted, since
    // the type cannot be shown until that form exists. In the other cases it has been applied, or
    // is not needed, and is reset.
    if (LevelOneStopNeedsExtended(PendingStopType) && !extended)
        PostMessage(SwitchToExtended, 0, 0);
    else
        PendingStopType = 0;
}

bool CLevelOneFrame::HasOpenPrice() const
{
    const CQuoteInfo* record = m_row->Quote;
    // Prices are floating point, so an open price within the tolerance of zero counts as missing.
    return record != nullptr && record->OpenPrice > CQuoteInfo::Tolerance;
}

// ------------------------------------------------------------ messages

LRESULT CLevelOneFrame::OnSwitchAndLoadHotKey(WPARAM wParam, LPARAM lParam)
{
    // The switch must come first, so that LoadHotKey finds the extended form. HotKeyId still names
    // the hot key that RunHotKey stored last.
    OnSwitchToExtended(wParam, lParam);
    LoadHotKey(HotKeyId);
    return 0;
}
