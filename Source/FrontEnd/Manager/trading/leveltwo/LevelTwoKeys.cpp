// The Level 2 window's keys: the frame filters every key before the
// focused control sees it (hot keys, window cycling, quick order entry,
// Enter as the transmit key, the keypad as a quantity pad, a letter in the
// quantity or price box starting a new symbol), sends the highlighted side
// for the symbol box's symbol, and prepares the price box before an arrow
// key steps it.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include <cwctype>

QEL_USE_RESOURCES(Ticket);   // the order forms' and hot key orders' check texts

namespace {

// Windows sets bit 30 of a key message's lParam when the key was already down, and bit 24 for
// extended keys, which tells the keypad's Enter from the main one.
constexpr LPARAM RepeatBit = 1 << 30;
constexpr LPARAM ExtendedBit = 1 << 24;
constexpr UINT IdsEnterSymbol = 2664, IdsCaption = 3534;

// The message is for the window or one of its children.
bool IsFor(const MSG& msg, const CWnd& wnd)
{
    // A window not yet created has a null handle, and GetParent gives null for a top-level window,
    // so without the null test the two would match.
    const HWND hwnd = wnd.GetSafeHwnd();
    return hwnd != nullptr && (msg.hwnd == hwnd || ::GetParent(msg.hwnd) == hwnd);
}

bool InDisplayQty(const COrderEntryDlgBar& bar)
{
    // The focus may be on the box itself or on its edit child, so both count. The keypad steps
    // below stand aside while this holds, which lets digits be typed there normally.
    const HWND focus = ::GetFocus();
    const HWND box = bar.DisplayQtyBox.GetSafeHwnd();
    return focus != nullptr && box != nullptr && (focus == box || ::GetParent(focus) == box);
}

} // namespace

// Dropping messages with the repeat bit means a held key gives its command once. Key-up messages
// carry that bit too, so they never reach the accelerator table.
bool CLevelTwoFrame::TranslateHotKey(MSG* pMsg)
{
    // Hot keys: the program's accelerators, their commands for the view.
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_KEYLAST || (pMsg->lParam & RepeatBit) != 0 || View == nullptr)
        return false;
    CHotKeyTable* table = CHotKeyTable::Instance();
    return table != nullptr && table->Accelerators() != nullptr
           && TranslateAccelerator(View->GetSafeHwnd(), table->Accelerators(), pMsg);
}

BOOL CLevelTwoFrame::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    const bool repeat = (pMsg->lParam & RepeatBit) != 0;
    if (TranslateHotKey(pMsg))
        return TRUE;
    if (View == nullptr || m_global == nullptr || OrderEntryBar.GetSafeHwnd() == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    if (SwitchWindowByKey(*m_global, this, *pMsg))
        return TRUE;
    const CSettings& settings = m_global->Settings;
    COrderEntryDlgBar& bar = OrderEntryBar;

    // In this mode every key press ends here, whether or not it meant something. Since TRUE also
    // stops the message from being translated, no WM_CHAR follows and no letter lands in a box.
    // The cases compare virtual-key codes, so Shift and Caps Lock make no difference.
    if (View->QuickOeMode && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
        switch (pMsg->wParam) {
        case 'B': bar.HighlightSide(IDC_L2_BUY); break;
        case 'S': bar.HighlightSide(IDC_L2_SELL); break;
        case 'T': bar.HighlightSide(IDC_L2_SHORT); break;
        default:
            m_global->HandleOrderHotKey(pMsg, &bar.QtyBox, &bar.PriceControl.m_combo.m_edit, this, &bar.DestBox,
                                        nullptr, OrderPosition, &bar.DisplayQtyBox);
            break;
        }
        return TRUE;
    }

    CWnd* symbolBox = LevelOneBar.GetSafeHwnd() != nullptr ? LevelOneBar.GetDlgItem(IDC_L2_SYMBOL) : nullptr;
    // True only for a key going to a direct child of the symbol box, not to the box itself. It
    // decides below whether Enter means "take this symbol" or "send".
    const bool inSymbolEdit = symbolBox != nullptr && pMsg->hwnd != symbolBox->GetSafeHwnd()
                              && ::GetParent(pMsg->hwnd) == symbolBox->GetSafeHwnd();
    const bool exactQty = settings.NumPadQty && settings.QuickOeQty && settings.QuickOEExactQty;
    if (message == WM_KEYDOWN) {
        const bool inDisplayQty = InDisplayQty(bar);
        if (settings.NumPadQty && settings.QuickOeQty && !inDisplayQty && m_global->HandleKeypadKey(pMsg, &bar.QtyBox))
            return TRUE;
        // A held Enter must not transmit again, so repeats skip this block and go to the later
        // steps. Without ButtonHilite at 3 Enter keeps its ordinary meaning.
        if (pMsg->wParam == VK_RETURN && !repeat && View->ButtonHilite == 3) {
            bool symbolPath = false;
            bool transmit = false;
            // The keypad's Enter obeys TransmitKey and TransmitKeySym; the main Enter obeys
            // IsAltTransmitKey first, then EnterXmit and EnterXmitSymbol. With EnterXmit and
            // EnterXmitSymbol both on, Enter in the symbol edit takes the symbol path, while Enter
            // in the quantity box transmits.
            if ((pMsg->lParam & ExtendedBit) != 0) {
                if (settings.TransmitKey) {
                    symbolPath = settings.TransmitKeySym && inSymbolEdit;
                    transmit = !symbolPath;
                }
            } else if (IsAltTransmitKey(pMsg)) {
                transmit = true;
            } else if (settings.EnterXmit) {
                symbolPath = settings.EnterXmitSymbol && inSymbolEdit;
                transmit = !symbolPath;
            }
            if (transmit) {
                OnHotKeyPrepare();
                return TRUE;
            }
            if (symbolPath) {
                // ReturnFocusWnd is the quantity or price box that a typed letter left, as set in
                // the WM_CHAR step below. Focus goes back there with the whole text selected (0 to
                // -1), so the next key replaces it.
                if (ReturnFocusWnd != nullptr && ReturnFocusWnd->GetSafeHwnd() != nullptr) {
                    ReturnFocusWnd->PostMessage(EM_SETSEL, 0, -1);
                    ReturnFocusWnd->SetFocus();
                } else {
                    View->ChangeSymbolFromBox(CString());
                }
            }
            return CBaseFrame::PreTranslateMessage(pMsg);
        }
        // Ctrl alone starts an exact quantity only once a keypad digit
        // follows with it (Ctrl+Tab and the like leave the box alone).
        if (pMsg->wParam == VK_CONTROL && exactQty && !inDisplayQty) {
            // Only the first press arms the flag. The first digit then starts from empty text and
            // clears it, and later digits append to what the box holds. Arming on a repeat between
            // two digits would throw the first one away.
            if (!repeat)
                ExactQtyPending = true;
            return TRUE;
        }
        if (pMsg->wParam >= VK_NUMPAD0 && pMsg->wParam <= VK_NUMPAD9 && settings.NumPadQty && !inDisplayQty) {
            const int digit = static_cast<int>(pMsg->wParam - VK_NUMPAD0);
            CString text;
            if (settings.QuickOeQty) {
                if (settings.QuickOEExactQty && m_global->IsKeyHeld(VK_CONTROL)) {
                    if (!ExactQtyPending)
                        bar.QtyBox.GetWindowText(text);
                    ExactQtyPending = false;
                    text += CGlobal::GetDigitText(digit);
                } else {
                    // Steps are numbered 1 to 10: keys 1 to 9 give their own number and key 0
                    // gives 10.
                    text = m_global->GetQtyStepText(digit == 0 ? 10 : digit,
                                                    settings.QuickOEShiftThousands && m_global->IsKeyHeld(VK_SHIFT));
                }
                bar.QtyBox.SetWindowText(text);
                return TRUE;
            }
            // Without quick quantities, a digit typed in the quantity box is left to the edit
            // control. From anywhere else it replaces the quantity and moves the focus there, so
            // the following digits take this path and append.
            if (IsFor(*pMsg, bar.QtyBox))
                return CBaseFrame::PreTranslateMessage(pMsg);
            text.Format(_T("%d"), digit);
            bar.QtyBox.SetFocus();
            bar.QtyBox.SetWindowText(text);
            // A position past the end is cut back to the end of the text, so 99 puts the caret
            // after the digit.
            bar.QtyBox.PostMessage(EM_SETSEL, 99, 99);
            return TRUE;
        }
    }

    // The limit keeps the value within a 16-bit wint_t before iswalpha sees it.
    if (message == WM_CHAR && settings.AlphaSym && pMsg->wParam < 0x10000
        && std::iswalpha(static_cast<wint_t>(pMsg->wParam)) && symbolBox != nullptr) {
        CWnd* from = IsFor(*pMsg, bar.QtyBox)                           ? static_cast<CWnd*>(&bar.QtyBox)
                     : IsFor(*pMsg, bar.PriceControl.m_combo.m_edit) ? static_cast<CWnd*>(&bar.PriceControl.m_combo.m_edit)
                                                                       : nullptr;
        CWnd* edit = symbolBox->GetWindow(GW_CHILD);
        if (from != nullptr && edit != nullptr) {
            // Remembered so that Enter in the symbol box can return here. The letter is put in the
            // symbol edit by hand, and TRUE keeps it out of the quantity or price.
            ReturnFocusWnd = from;
            CString letter(static_cast<TCHAR>(pMsg->wParam));
            letter.MakeUpper();
            edit->SetFocus();
            edit->SetWindowText(letter);
            edit->PostMessage(EM_SETSEL, 99, 99);
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CLevelTwoFrame::OnHotKeyPrepare()
{
    if (View == nullptr || LevelOneBar.GetSafeHwnd() == nullptr)
        return;
    CString symbol;
    LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, symbol);
    symbol.Trim();
    if (symbol.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IdsEnterSymbol), LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* box = LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
            box->SetFocus();
        return;
    }
    // The comparison is case-sensitive: "abc" against a base symbol of "ABC" counts as a new
    // symbol and waits for its quote instead of sending at once.
    if (symbol == BaseSymbol || (View->QuoteRow != nullptr && symbol == View->QuoteRow->Symbol)) {
        View->SendHighlightedSide();
        return;
    }
    // A new symbol: the order goes once its level 1 reply has come.
    View->PendingFrameAction.Arm(symbol);
    // Writes the trimmed text back, so the box shows exactly the symbol that was armed. Arming
    // comes before ChangeSymbol, so the pending action is in place when the change starts.
    LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, symbol);
    View->ChangeSymbol(symbol, false, true);
}

// Returns true when the price box may be stepped. Empty text or text such as 12.50 passes at once;
// text starting with a letter is a keyword and must first be replaced by the highlighted side's
// price.
bool CLevelTwoFrame::OnHotKeyOrder()
{
    CString price = OrderEntryBar.PriceText();
    price.TrimLeft();
    if (price.IsEmpty() || !std::iswalpha(static_cast<wint_t>(price[0])))
        return true;
    if (View == nullptr || !View->PriceDef || View->ButtonHilite != 3)
        return false;
    // No highlighted side gives a default: the keyword stays, unstepped.
    const CString text = OrderEntryBar.LatchedSidePrice();
    if (text.IsEmpty())
        return false;
    OrderEntryBar.PriceControl.m_combo.m_edit.SetWindowText(text);
    // The side's price can itself be a keyword. It is still written to the box, but false keeps
    // the arrow key from stepping it.
    return !std::iswalpha(static_cast<wint_t>(text[0]));
}
