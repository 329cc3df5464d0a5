// The hot key field ("msctls_hotkey32") and CHotKeyCtrl over it.
#include "Platform/Gui/HotKeyCtrl.h"

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/detail/CommonControlHost.h"

namespace qel::gui::detail {
namespace {

// One per window; EnterControlProc hands it to HotKeyProc. While invalid is 0, ApplyRules lets
// each combination through unchanged, so a field without HKM_SETRULES has no limits. focused only
// decides whether Paint draws the insertion mark.
struct HotKeyState : ControlState {
    WORD value = 0;
    WORD invalid = 0;  // HKCOMB_* not allowed
    WORD replace = 0;  // HOTKEYF_* used instead
    bool focused = false;
};

// A negative GetKeyState result means the key is down. The state belongs to the message being
// handled, so a modifier released just after the key press still counts.
WORD HeldModifiers()
{
    WORD mods = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= HOTKEYF_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= HOTKEYF_CONTROL;
    if (GetKeyState(VK_MENU) < 0)
        mods |= HOTKEYF_ALT;
    return mods;
}

// The HKCOMB_* bit of a set of modifiers.
WORD CombinationOf(WORD mods)
{
    // The mask drops HOTKEYF_EXT, which says nothing about modifiers. Each result is a single bit,
    // so a rule set can combine several of them and be tested with one AND.
    switch (mods & (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT)) {
    case 0: return HKCOMB_NONE;
    case HOTKEYF_SHIFT: return HKCOMB_S;
    case HOTKEYF_CONTROL: return HKCOMB_C;
    case HOTKEYF_ALT: return HKCOMB_A;
    case HOTKEYF_SHIFT | HOTKEYF_CONTROL: return HKCOMB_SC;
    case HOTKEYF_SHIFT | HOTKEYF_ALT: return HKCOMB_SA;
    case HOTKEYF_CONTROL | HOTKEYF_ALT: return HKCOMB_CA;
    default: return HKCOMB_SCA;
    }
}

// Swaps a forbidden set of modifiers for the replacement set. With invalid = HKCOMB_NONE |
// HKCOMB_S (0x0003) and replace = HOTKEYF_CONTROL | HOTKEYF_ALT (0x06), a plain F gives
// CombinationOf(0) = 0x0001, which hits, and becomes Ctrl + Alt + F; Ctrl + F gives 0x0004 and
// passes as it is.
WORD ApplyRules(const HotKeyState& s, WORD mods)
{
    if (s.invalid & CombinationOf(mods))
        return static_cast<WORD>((mods & HOTKEYF_EXT) | s.replace);
    return mods;
}

bool IsModifier(WPARAM vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LSHIFT || vk == VK_RSHIFT ||
        vk == VK_LCONTROL || vk == VK_RCONTROL || vk == VK_LMENU || vk == VK_RMENU;
}

// Both the keyboard and HKM_SETHOTKEY change the value through here. Setting the same value again
// neither repaints nor notifies. The new value is stored before EN_CHANGE goes out, so a parent
// that asks for it in its handler reads the new one.
void SetValue(HWND hwnd, HotKeyState& s, WORD value, bool notify)
{
    if (s.value == value)
        return;
    s.value = value;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (notify)
        SendCommandNotify(hwnd, EN_CHANGE);
}

void Paint(HWND hwnd, const HotKeyState& s)
{
    const ControlPaint paint(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillSolid(paint.hdc, paint.client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT text = paint.client;
    text.left += 2;
    const CString shown = HotKeyText(s.value);
    DrawTextIn(paint.hdc, shown, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
        GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT), CLR_NONE);
    if (s.focused) {
        // The insertion mark stands one pixel after the text and is centred by the font's height:
        // a client 20 high with a cell of 14 puts it from 3 to 17.
        const int x = text.left + TextWidth(paint.hdc, shown) + 1;
        const SIZE cell = FontCellSize(ControlFont(hwnd));
        const int top = (paint.client.bottom - paint.client.top - cell.cy) / 2;
        DrawVLine(paint.hdc, x, top, top + cell.cy, GetSysColor(COLOR_WINDOWTEXT));
    }
}

LRESULT HotKeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    HotKeyState* s = EnterControlProc<HotKeyState>(hwnd, msg, wParam, lParam, &result);
    // A null state or a message already handled ends here with the result that was filled in;
    // below this line s is valid.
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Asking for all keys makes a dialog deliver Tab, Enter and Escape here too, which is why
    // WM_KEYDOWN must pass Tab on by itself.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = msg == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    // Combinations with Alt arrive as WM_SYSKEYDOWN, so both messages share one path and neither
    // goes on to DefWindowProc.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const WORD mods = HeldModifiers();
        // Only Tab and Shift+Tab move the focus; with Ctrl or Alt held, Tab is recorded like other
        // keys.
        if (wParam == VK_TAB && (mods & (HOTKEYF_CONTROL | HOTKEYF_ALT)) == 0) {
            // The dialog's own key: on to the next (or previous) control.
            if (const HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_NEXTDLGCTL, (mods & HOTKEYF_SHIFT) != 0, 0);
            return 0;
        }
        // A modifier pressed alone leaves the value as it is; it is read through HeldModifiers
        // once another key follows.
        if (IsModifier(wParam))
            return 0;
        // With a modifier held these keys are ordinary input, so Shift + Delete can be recorded as
        // a hot key.
        if ((wParam == VK_BACK || wParam == VK_DELETE || wParam == VK_ESCAPE) && mods == 0) {
            SetValue(hwnd, *s, 0, true);
            return 0;
        }
        // The extended flag comes from the key message and is added after the rules, so a
        // replacement set cannot lose it. It tells Num Enter from Enter later in GetKeyName.
        WORD flags = ApplyRules(*s, mods);
        if (HIWORD(lParam) & KF_EXTENDED)
            flags |= HOTKEYF_EXT;
        // Ctrl + Shift + F packs to 0x0346: key 0x46 in the low byte, flags 0x02 | 0x01 in the
        // high byte.
        SetValue(hwnd, *s, MAKEWORD(static_cast<BYTE>(wParam), static_cast<BYTE>(flags)), true);
        return 0;
    }
    // The key press has already set the value, so the characters and releases that follow it are
    // swallowed.
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP: return 0;
    // A value set by the program is not checked against the rules and sends no EN_CHANGE.
    case HKM_SETHOTKEY: SetValue(hwnd, *s, static_cast<WORD>(wParam), false); return 0;
    case HKM_GETHOTKEY: return s->value;
    case HKM_SETRULES:
        s->invalid = LOWORD(wParam);
        s->replace = LOWORD(lParam);
        return 0;
    // The window text is built from the value on each request, so it always matches what Paint
    // shows.
    case WM_GETTEXT: return CopyTextOut(HotKeyText(s->value), reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return HotKeyText(s->value).GetLength();
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace
} // namespace qel::gui::detail

namespace qel::gui {

// Later calls return at once, so the class is registered a single time however often a control is
// created.
void EnsureHotKeyClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &detail::HotKeyProc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = HOTKEY_CLASS;
    RegisterClassEx(&wc);
}

CString HotKeyText(WORD value)
{
    // HOTKEYF_EXT alone does not count as a value, so 0x0800 still reads "None". The modifiers
    // come in the fixed order Ctrl, Shift, Alt: 0x0346 gives "Ctrl + Shift + F".
    const BYTE vk = LOBYTE(value), mods = HIBYTE(value);
    if (vk == 0 && (mods & (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT)) == 0)
        return _T("None");
    CString text;
    if (mods & HOTKEYF_CONTROL)
        text += _T("Ctrl + ");
    if (mods & HOTKEYF_SHIFT)
        text += _T("Shift + ");
    if (mods & HOTKEYF_ALT)
        text += _T("Alt + ");
    if (vk != 0)
        text += CHotKeyCtrl::GetKeyName(vk, (mods & HOTKEYF_EXT) != 0);
    return text;
}

} // namespace qel::gui

// ---------------------------------------------------------------- CHotKeyCtrl
IMPLEMENT_DYNAMIC(CHotKeyCtrl, CWnd)

BOOL CHotKeyCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(0, HOTKEY_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Only the low byte of each argument reaches the field.
void CHotKeyCtrl::SetHotKey(WORD wVirtualKeyCode, WORD wModifiers)
{
    SendMessage(HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(wVirtualKeyCode), static_cast<BYTE>(wModifiers)));
}

DWORD CHotKeyCtrl::GetHotKey() const { return static_cast<DWORD>(SendMessage(HKM_GETHOTKEY)); }

void CHotKeyCtrl::GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const
{
    // The message result carries the packed word in its low half; the key and the flags are split
    // from there.
    const DWORD value = GetHotKey();
    wVirtualKeyCode = LOBYTE(LOWORD(value));
    wModifiers = HIBYTE(LOWORD(value));
}

void CHotKeyCtrl::SetRules(WORD wInvalidComb, WORD wModifiers) { SendMessage(HKM_SETRULES, wInvalidComb, MAKELPARAM(wModifiers, 0)); }

CString CHotKeyCtrl::GetHotKeyName() const { return qel::gui::HotKeyText(static_cast<WORD>(GetHotKey())); }

// Ranges are tried first, then single keys; a code that matches nothing still gets a name from its
// number, so the result is never empty.
CString CHotKeyCtrl::GetKeyName(UINT vk, BOOL fExtended)
{
    CString name;
    // Virtual key codes of digits and letters equal their character codes, so the code itself is
    // the name.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        name = static_cast<wchar_t>(vk);
        return name;
    }
    if (vk >= VK_F1 && vk <= VK_F24) {
        // VK_F5 is four above VK_F1, and adding 1 gives "F5".
        name.Format(_T("F%u"), vk - VK_F1 + 1);
        return name;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        name.Format(_T("Num %u"), vk - VK_NUMPAD0);
        return name;
    }
    switch (vk) {
    case VK_SPACE: return _T("Space");
    // The one key here whose name depends on fExtended.
    case VK_RETURN: return fExtended ? _T("Num Enter") : _T("Enter");
    case VK_PRIOR: return _T("Page Up");
    case VK_NEXT: return _T("Page Down");
    case VK_END: return _T("End");
    case VK_HOME: return _T("Home");
    case VK_LEFT: return _T("Left");
    case VK_UP: return _T("Up");
    case VK_RIGHT: return _T("Right");
    case VK_DOWN: return _T("Down");
    case VK_INSERT: return _T("Insert");
    case VK_DELETE: return _T("Delete");
    case VK_BACK: return _T("Backspace");
    case VK_ESCAPE: return _T("Esc");
    case VK_TAB: return _T("Tab");
    case VK_MULTIPLY: return _T("Num *");
    case VK_ADD: return _T("Num +");
    case VK_SUBTRACT: return _T("Num -");
    case VK_DECIMAL: return _T("Num Del");
    case VK_DIVIDE: return _T("Num /");
    case VK_OEM_1: return _T(";");
    case VK_OEM_PLUS: return _T("=");
    case VK_OEM_COMMA: return _T(",");
    case VK_OEM_MINUS: return _T("-");
    case VK_OEM_PERIOD: return _T(".");
    case VK_OEM_2: return _T("/");
    case VK_OEM_3: return _T("`");
    case VK_OEM_4: return _T("[");
    case VK_OEM_5: return _T("\\");
    case VK_OEM_6: return _T("]");
    case VK_OEM_7: return _T("'");
    default: break;
    }
    name.Format(_T("Key %u"), vk);
    return name;
}

void DDX_HotKey(CDataExchange* pDX, int nIDC, WORD& wVirtualKeyCode, WORD& wModifiers)
{
    const HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (hwnd == nullptr)
        return;
    // Saving copies from the field to the variables; otherwise the variables fill the field,
    // silently, as HKM_SETHOTKEY sends no EN_CHANGE.
    if (pDX->m_bSaveAndValidate) {
        const WORD value = static_cast<WORD>(::SendMessage(hwnd, HKM_GETHOTKEY, 0, 0));
        wVirtualKeyCode = LOBYTE(value);
        wModifiers = HIBYTE(value);
    } else {
        ::SendMessage(hwnd, HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(wVirtualKeyCode), static_cast<BYTE>(wModifiers)), 0);
    }
}
