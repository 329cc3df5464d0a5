// The mini order entry window's keyboard: every key message passes the
// frame first, which turns it into hot keys, window cycling, quick order
// entry, keypad quantities, price words, quantity steps and the transmit
// keys; and the price step's preparation of a price word.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Gui/WinUser.h"

#include <cwctype>

namespace {

// Bit 30 of a key message's lParam: the key was already down before this message.
constexpr LPARAM RepeatBit = 1 << 30;
// Bit 24 marks an extended key. For Enter it tells the keypad's key from the main one.
constexpr LPARAM ExtendedBit = 1 << 24;

// A message for a direct child of the control counts as its own. The test for null matters: a
// top-level window has a null parent, which would otherwise match a control without a window.
bool IsIn(const MSG* msg, const CWnd& control)
{
    const HWND hwnd = control.GetSafeHwnd();
    return hwnd != nullptr && (msg->hwnd == hwnd || ::GetParent(msg->hwnd) == hwnd);
}

CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// The text with the caret after it. A field that has just got the focus
// selects its whole text by a posted message; the caret is posted after
// it, so that the next key typed goes after the text.
void SetTextAtEnd(CEdit& edit, const CString& text)
{
    edit.SetWindowText(text);
    edit.SetSel(text.GetLength(), text.GetLength());
    edit.PostMessage(EM_SETSEL, static_cast<WPARAM>(text.GetLength()), text.GetLength());
}

} // namespace

// The steps run in order of priority, and TRUE ends the message here so that the focused field
// never sees it. A hot key therefore wins over quick order entry, and quick order entry over the
// form's own keys.
BOOL CMiniOeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || m_pView == nullptr || m_global == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    CMiniOeView& view = *m_pView;
    const CSettings& settings = m_global->Settings;
    const UINT message = pMsg->message;
    // Windows sends a held key again and again with this bit set, and sets it on a key's release
    // too. Leaving such messages out keeps a held hot key or Enter from sending order after order.
    const bool repeat = (pMsg->lParam & RepeatBit) != 0;

    // 1. Hot keys, delivered to the view as commands.
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST && !repeat)
        if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(view.GetSafeHwnd(), table->Accelerators(), pMsg))
                return TRUE;

    // 2. Window cycling with Ctrl.
    if (SwitchWindowByKey(*m_global, this, *pMsg))
        return TRUE;

    // 3. Quick order entry takes every key.
    if (view.m_bQuickOeMode && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
        // The wParam of a key-down is a virtual key code, equal to the capital letter, so these
        // three keys work with or without Shift.
        UINT side = 0;
        switch (pMsg->wParam) {
        case 'B': side = 3752; break;
        case 'S': side = 3753; break;
        case 'T': side = 3779; break;
        default: break;
        }
        if (side != 0) {
            view.m_edSide.SetWindowText(LoadResString(side));
            view.UpdateSideColours();
        } else {
            m_global->HandleOrderHotKey(pMsg, &view.m_edQty, &view.m_edPrice, this, nullptr, &view.m_edDest,
                                        m_nPosition, nullptr);
        }
        // Keys without a meaning in this mode are swallowed as well. As the message is not
        // translated, no WM_CHAR follows and nothing is typed into a field.
        return TRUE;
    }

    // 4. The form's keys.
    if (message == WM_KEYDOWN) {
        if (settings.NumPadQty && settings.QuickOeQty && m_global->HandleKeypadKey(pMsg, &view.m_edQty))
            return TRUE;
        const bool inSymbol = IsIn(pMsg, view.m_edSymbol);
        const bool inPrice = IsIn(pMsg, view.m_edPrice);
        switch (pMsg->wParam) {
        case VK_BACK:
            // Backspace empties the whole symbol, not just its last letter.
            if (inSymbol)
                view.m_edSymbol.SetWindowText(CString());
            break;
        case VK_RETURN: {
            if (repeat)
                break;
            // Enter either loads the typed symbol or transmits the order. The keypad's Enter
            // counts only with TransmitKey on. The main Enter with EnterXmit off loads from the
            // symbol field and is an ordinary key elsewhere; with EnterXmit on it transmits,
            // except in the symbol field when EnterXmitSymbol is on. A key that IsAltTransmitKey
            // accepts skips these settings and transmits.
            bool loadSymbol = false;
            if ((pMsg->lParam & ExtendedBit) != 0) {
                if (!settings.TransmitKey)
                    break;
                loadSymbol = settings.TransmitKeySym && inSymbol;
            } else if (!IsAltTransmitKey(pMsg)) {
                if (!settings.EnterXmit) {
                    if (!inSymbol)
                        break;
                    loadSymbol = true;
                } else {
                    loadSymbol = settings.EnterXmitSymbol && inSymbol;
                }
            }
            if (!loadSymbol) {
                TransmitOrder();
                return TRUE;
            }
            // The pointer is copied first because SetFocus runs OnSymbolKillFocus, which sets
            // m_pReturnFocus to null before the selection is sent.
            if (CWnd* back = m_pReturnFocus; back != nullptr && back->GetSafeHwnd() != nullptr) {
                // Back to the field the letter came from; leaving the symbol
                // field clears m_pReturnFocus and loads the typed symbol.
                back->SetFocus();
                back->SendMessage(EM_SETSEL, 0, -1);
            } else {
                // The focus stays in the symbol field here, so nothing else would load the text.
                view.LoadTypedSymbol(CString());
            }
            return TRUE;
        }
        case VK_CONTROL:
            // Pressing Ctrl empties the quantity, so the keypad digits typed while it is held
            // build a new number: Ctrl with 2 and then 5 leaves 25.
            if (settings.NumPadQty && settings.QuickOeQty && settings.QuickOEExactQty) {
                view.m_edQty.SetWindowText(CString());
                return TRUE;
            }
            break;
        case VK_UP:
        case VK_DOWN:
            if (IsIn(pMsg, view.m_edQty)) {
                view.m_edQty.IncrementQty(pMsg->wParam == VK_UP ? 1 : -1, m_nPosition, view.m_nQtyToOpen);
                return TRUE;
            }
            break;
        case 'C':
        case 'M':
        case 'P':
            // With AlphaSym on these letters are left to the last step, where they start a symbol.
            if (inPrice && !settings.AlphaSym)
                view.m_edPrice.SetWindowText(LoadResString(pMsg->wParam == 'C'   ? 3063
                                                           : pMsg->wParam == 'M' ? 2879
                                                                                 : 2880));
            break;
        default:
            if (pMsg->wParam >= VK_NUMPAD0 && pMsg->wParam <= VK_NUMPAD9 && settings.NumPadQty) {
                const int digit = static_cast<int>(pMsg->wParam - VK_NUMPAD0);
                // With QuickOeQty on, a keypad digit sets the quantity wherever the focus is. In
                // exact mode with Ctrl held it is appended to the text; otherwise it is the number
                // of a step, and 0 stands for step 10.
                if (settings.QuickOeQty) {
                    if (settings.QuickOEExactQty && m_global->IsKeyHeld(VK_CONTROL))
                        SetTextAtEnd(view.m_edQty, TextOf(view.m_edQty) + CGlobal::GetDigitText(digit));
                    else
                        view.m_edQty.SetWindowText(m_global->GetQtyStepText(
                            digit == 0 ? 10 : digit, settings.QuickOEShiftThousands && m_global->IsKeyHeld(VK_SHIFT)));
                    return TRUE;
                }
                // In the quantity field itself the digit is typed as usual. From any other field
                // it moves the focus there and replaces the old quantity.
                if (IsIn(pMsg, view.m_edQty))
                    break;
                view.m_edQty.SetFocus();
                SetTextAtEnd(view.m_edQty, CGlobal::GetDigitText(digit));
                return TRUE;
            }
            break;
        }
    }

    // 5. A letter in the quantity or price field starts a symbol.
    if (message == WM_CHAR && settings.AlphaSym && pMsg->wParam < 0x10000
        && std::iswalpha(static_cast<wint_t>(pMsg->wParam))) {
        CWnd* from = IsIn(pMsg, view.m_edQty) ? static_cast<CWnd*>(&view.m_edQty)
                     : IsIn(pMsg, view.m_edPrice) ? static_cast<CWnd*>(&view.m_edPrice)
                                                  : nullptr;
        if (from != nullptr) {
            // Enter in the symbol field uses this to go back to the field the letter was typed in.
            m_pReturnFocus = from;
            CString letter(static_cast<TCHAR>(pMsg->wParam));
            // The letter is set as text and not typed, so it has to be made a capital here.
            letter.MakeUpper();
            view.m_edSymbol.SetFocus();
            SetTextAtEnd(view.m_edSymbol, letter);
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// Gets the price field ready to be stepped: a word in it is replaced by a number where possible.
// True means that the field does not start with a letter, which includes an empty field; false
// means that there is no number to step from.
bool CMiniOeFrame::PreparePriceStep()
{
    if (m_pView == nullptr || m_global == nullptr)
        return true;
    CMiniOeView& view = *m_pView;
    CString text = TextOf(view.m_edPrice);
    text.Trim();
    const auto startsWithLetter = [](const CString& t) {
        return !t.IsEmpty() && std::iswalpha(static_cast<wint_t>(t[0]));
    };
    if (!startsWithLetter(text))
        return true;
    if (!view.m_bPriceDef)
        return false;
    const CString side = TextOf(view.m_edSide);
    CString word;
    double offset = 0;
    const bool buy = side == LoadResString(3752) || side == LoadResString(3782);
    const bool sell = side == LoadResString(3753) || side == LoadResString(3754) || side == LoadResString(3779);
    // For a known side the typed word gives way to that side's default price word and offset, from
    // the normal or the Pre set. With any other side the typed word itself is resolved.
    if (buy || sell) {
        const bool open = view.HasOpenPrice();
        word = buy ? (open ? view.m_strBuyPrice : view.m_strBuyPricePre)
                   : (open ? view.m_strSellPrice : view.m_strSellPricePre);
        offset = buy ? (open ? view.m_dBuyInc : view.m_dBuyIncPre) : (open ? view.m_dSellInc : view.m_dSellIncPre);
        text = PriceAndIncToStr(word, offset);
    }
    if (HasNoPriceTypeWord(text))
        text = DoubleToString(
            m_global->ResolveBookPriceKeyword(text, view.m_pQuoteRow->Quote, nullptr, TextOf(view.m_edAccount)), false);
    view.m_edPrice.SetWindowText(text);
    // The text is written back even if it is still a word, and false then reports that it could
    // not be turned into a number.
    return !startsWithLetter(text);
}
