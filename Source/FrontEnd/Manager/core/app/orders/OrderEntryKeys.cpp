// The order-entry frames' keys: digits set round quantities, Ctrl with
// digits types one, arrows step the price, letters fill in the market price
// or the position, Enter sends, and mapped letters pick values.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

namespace {

// Bit 30 of a key message's lParam says that the key was already down, as in auto-repeat. Bit 24
// marks extended keys: the keypad's Enter, and the arrow keys outside the keypad.
constexpr LPARAM RepeatBit = 1 << 30;
constexpr LPARAM ExtendedBit = 1 << 24;

// The digit of a keypad key that arrives as its navigation key (NumLock on,
// Shift held); -1 for any other key. Keypad 0 counts as ten.
int KeypadDigit(WPARAM key)
{
    switch (key) {
    case VK_INSERT: return 10;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    default: return -1;
    }
}

// The digit of a main-row or keypad digit key, 0 counting as ten; -1 else.
int DigitKey(WPARAM key)
{
    // Both ranges start at 1, so either zero key falls through to the test below and counts as
    // ten. That also lets callers treat any result above 0 as a digit.
    if (key >= '1' && key <= '9')
        return static_cast<int>(key - '0');
    if (key >= VK_NUMPAD1 && key <= VK_NUMPAD9)
        return static_cast<int>(key - VK_NUMPAD0);
    if (key == '0' || key == VK_NUMPAD0)
        return 10;
    return -1;
}

// A null control is ignored here and in SetText, so callers can pass on controls that their window
// does not have.
void AppendText(CWnd* edit, LPCTSTR text)
{
    if (edit == nullptr)
        return;
    CString current;
    edit->GetWindowText(current);
    edit->SetWindowText(current + text);
}

void SetText(CWnd* edit, const CString& text)
{
    if (edit != nullptr)
        edit->SetWindowText(text);
}

} // namespace

bool CGlobal::IsKeyHeld(int key) const
{
    // A hook, when set, replaces the live keyboard state. GetAsyncKeyState is negative while the
    // key is down; in IsNumLockOn the low bit of GetKeyState is the toggle.
    return KeyHeldHook ? KeyHeldHook(key) : GetAsyncKeyState(key) < 0;
}

bool CGlobal::IsNumLockOn() const
{
    return NumLockHook ? NumLockHook() : (GetKeyState(VK_NUMLOCK) & 1) != 0;
}

// With units setting 0, digit 5 gives "500", or "5000" when large. Setting 1 turns this round: 3
// gives "3000", and "300" when large. An unknown setting leaves the unit at 0 and gives "0".
CString CGlobal::GetQtyStepText(int n, bool large) const
{
    int unit = 0;
    switch (Settings.QuickOEQtyUnits) {
    case 0: unit = large ? 1000 : 100; break;
    case 1: unit = large ? 100 : 1000; break;
    case 2: unit = large ? 1000 : 10000; break;
    default: break;
    }
    CString text;
    text.Format(_T("%d"), n * unit);
    return text;
}

bool CGlobal::HandleKeypadKey(MSG* msg, CWnd* qtyEdit)
{
    // The extended bit tells the real arrow and navigation keys from keypad digits that arrive
    // under the same codes. Without this test, a real Left arrow would set a quantity instead of
    // stepping the price.
    if (msg == nullptr || !Settings.QuickOEShiftThousands || !IsNumLockOn() || (msg->lParam & ExtendedBit) != 0)
        return false;
    const int digit = KeypadDigit(msg->wParam);
    if (digit < 0)
        return false;
    // Shift is not tested, since it is what turns the keypad digits into these keys; the large
    // step therefore applies.
    SetText(qtyEdit, GetQtyStepText(digit, true));
    return true;
}

void CGlobal::HandleOrderHotKey(MSG* msg, CWnd* qtyEdit, CPriceEdit* priceEdit, CBaseFrame* frame,
                                CComboBox* letterCombo, CWnd* letterEdit, int positionQty, CComboBox* qtyCombo2)
{
    // The keypad goes first: with Shift held, keypad 4 arrives as VK_LEFT and would otherwise
    // reach the price stepping below.
    if (msg == nullptr || HandleKeypadKey(msg, qtyEdit))
        return;
    const bool shift = IsKeyHeld(VK_SHIFT);
    const bool ctrlTyping = Settings.QuickOEExactQty && IsKeyHeld(VK_CONTROL);
    // The null test is part of the flag, so the code below may use qtyCombo2 wherever altQty is
    // true.
    const bool altQty = Settings.QuickOEAltDisplayQty && IsKeyHeld(VK_MENU) && qtyCombo2 != nullptr;
    const bool large = Settings.QuickOEShiftThousands && shift;
    const WPARAM key = msg->wParam;

    if (const int digit = DigitKey(key); digit > 0) {
        // Ctrl takes precedence over Alt, and Alt over the plain step. With Ctrl held, 1, 5 and 0
        // append to "150"; the zero key counts as ten and has to be turned back into "0".
        if (ctrlTyping)
            AppendText(qtyEdit, digit == 10 ? CString(_T("0")) : GetDigitText(digit));
        else if (altQty)
            SetText(qtyCombo2, GetQtyStepText(digit, false));
        else
            SetText(qtyEdit, GetQtyStepText(digit, large));
        return;
    }
    switch (key) {
    case VK_RETURN:
        // Holding Enter down must not send again and again. The bit is also set in key-up
        // messages, so only the first key-down gets past this line.
        if ((msg->lParam & RepeatBit) != 0 || frame == nullptr)
            return;
        if ((msg->lParam & ExtendedBit) != 0) {
            if (msg->message == WM_KEYDOWN && Settings.TransmitKey)
                frame->OnHotKeyPrepare();
        } else if ((msg->message == WM_KEYDOWN && IsKeyHeld(VK_CONTROL)) || Settings.EnterXmit) {
            // Ctrl+Enter is the alternative transmit key.
            frame->OnHotKeyPrepare();
        }
        return;
    case VK_CONTROL:
        // Pressing Ctrl empties the quantity, so the digits typed with it start a new number.
        if (Settings.QuickOEExactQty)
            SetText(qtyEdit, CString());
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // The frame can refuse the step by returning false from OnHotKeyOrder. Right and Up raise
        // the price, Left and Down lower it.
        if (priceEdit != nullptr && frame != nullptr && frame->OnHotKeyOrder()) {
            const bool vertical = key == VK_UP || key == VK_DOWN;
            priceEdit->IncrementPrice(key == VK_RIGHT || key == VK_UP ? 1 : -1, vertical, shift, false);
        }
        return;
    case 'M':
        SetText(priceEdit, LoadResString(2879));
        return;
    case 'C':
        // A short position of -300 is entered as "300". M, C, H and K return whether or not they
        // act, so mappings for these letters in DestMap are not reached from here.
        if (!ctrlTyping && !large)
            SetText(qtyEdit, GetDigitText(std::abs(positionQty)));
        return;
    case 'H':
        if (!ctrlTyping && !large)
            SetText(qtyEdit, GetDigitText(CalcHalfQty(positionQty, Settings.RoundUp)));
        return;
    case 'K':
        if (Settings.QuickOEAppendZero && !ctrlTyping && !large)
            AppendText(qtyEdit, _T("0"));
        return;
    case 'O':
        if (altQty) {
            qtyCombo2->SetCurSel(0);
            return;
        }
        break;
    default: break;
    }
    CString letter;
    // The virtual key code of a letter key is its capital letter, so the map is searched with
    // capitals whatever the Shift state.
    letter.Format(_T("%c"), static_cast<TCHAR>(key));
    CString value;
    if (!Settings.DestMap.Lookup(letter, value))
        return;
    // The combo takes precedence over the edit. SelectString searches from the top for an item
    // that begins with the value, and keeps the current selection if there is none.
    if (letterCombo != nullptr)
        letterCombo->SelectString(-1, value);
    else
        SetText(letterEdit, value);
}

CString CGlobal::GetDigitText(int n)
{
    CString text;
    text.Format(_T("%d"), n);
    return text;
}

// The entry after (or, backwards, before) the first one equal to the text,
// wrapping round; the first entry of the walk when none is equal.
CString CGlobal::StepListEntry(const CStringList& list, const CString& text, bool forwards)
{
    if (list.IsEmpty())
        return CString();
    const CString& first = forwards ? list.GetHead() : list.GetTail();
    for (POSITION pos = forwards ? list.GetHeadPosition() : list.GetTailPosition(); pos != nullptr;) {
        const CString& entry = forwards ? list.GetNext(pos) : list.GetPrev(pos);
        // GetNext or GetPrev has already moved pos on, so it points at the neighbour, or is null
        // at the end of the walk. In A, B, C, stepping forwards from C gives A, and backwards from
        // A gives C.
        if (entry == text)
            return pos != nullptr ? list.GetAt(pos) : first;
    }
    return first;
}

CString CGlobal::GetNextListEntry(const CString& text) const
{
    return StepListEntry(Settings.DestMapList, text, true);
}

CString CGlobal::GetPrevListEntry(const CString& text) const
{
    return StepListEntry(Settings.DestMapList, text, false);
}
