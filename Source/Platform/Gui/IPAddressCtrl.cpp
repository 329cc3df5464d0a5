// The IP address field ("SysIPAddress32") and CIPAddressCtrl over it.
#include "Platform/Gui/IPAddressCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinCtrl.h"

namespace qel::gui::detail {
namespace {

constexpr int kFields = 4;
constexpr int kDigits = 3;

struct IPAddressState : ControlState {
    CString text[kFields];   // digits; empty: blank
    int low[kFields] = {0, 0, 0, 0};
    int high[kFields] = {255, 255, 255, 255};
    int current = 0;         // the field with the caret
    int entered = -1;        // its value when the caret came (-1: blank)
    bool replace = true;     // the next digit replaces the field (it is selected)
    bool focused = false;
};

IPAddressState* State(HWND hwnd) { return StateOf<IPAddressState>(hwnd); }

int ValueOf(const IPAddressState& s, int field)
{
    const CString& t = s.text[field];
    if (t.IsEmpty())
        return -1;
    int value = 0;
    for (int i = 0; i < t.GetLength(); ++i)
        value = value * 10 + (t[i] - L'0');
    return value;
}

void SetValue(IPAddressState& s, int field, int value)
{
    if (value < 0)
        s.text[field].Empty();
    else
        s.text[field].Format(L"%d", value);
}

CString Text(const IPAddressState& s)
{
    return s.text[0] + L"." + s.text[1] + L"." + s.text[2] + L"." + s.text[3];
}

void Changed(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    SendCommandNotify(hwnd, EN_CHANGE);
}

// IPN_FIELDCHANGED; the parent may answer with another value in iValue.
// False when the control went away meanwhile.
bool NotifyField(HWND hwnd, int field, int value)
{
    NMIPADDRESS nm{};
    nm.iField = field;
    nm.iValue = value;
    SendNotify(hwnd, IPN_FIELDCHANGED, &nm.hdr);
    IPAddressState* s = State(hwnd);
    if (s == nullptr)
        return false;
    if (nm.iValue != value && nm.iValue >= s->low[field] && nm.iValue <= s->high[field]) {
        SetValue(*s, field, nm.iValue);
        Changed(hwnd);
    }
    return State(hwnd) == s;
}

// The caret leaves the current field: a value below the range is raised to
// it, and a change is reported.
bool LeaveField(HWND hwnd, IPAddressState& s)
{
    const int field = s.current;
    int value = ValueOf(s, field);
    bool changed = value != s.entered;
    if (value >= 0 && value < s.low[field]) {
        value = s.low[field];
        SetValue(s, field, value);
        Changed(hwnd);
        if (State(hwnd) != &s)
            return false;
        changed = true;
    }
    s.entered = value;
    if (changed)
        return NotifyField(hwnd, field, value);
    return true;
}

void EnterField(HWND hwnd, IPAddressState& s, int field, bool select)
{
    s.current = std::clamp(field, 0, kFields - 1);
    s.entered = ValueOf(s, s.current);
    s.replace = select;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void MoveTo(HWND hwnd, IPAddressState& s, int field, bool select)
{
    field = std::clamp(field, 0, kFields - 1);
    if (field == s.current) {
        s.replace = select;
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    if (!LeaveField(hwnd, s))
        return;
    if (IPAddressState* again = State(hwnd))
        EnterField(hwnd, *again, field, select);
}

// Puts the caret in a field: without the focus the control takes it there
// (its WM_SETFOCUS enters the current field with the field selected).
void FocusField(HWND hwnd, IPAddressState& s, int field, bool select)
{
    if (GetFocus() != hwnd) {
        s.current = field;
        SetFocus(hwnd);
    } else {
        MoveTo(hwnd, s, field, select);
    }
}

void TypeDigit(HWND hwnd, IPAddressState& s, wchar_t digit)
{
    const int field = s.current;
    if (s.replace)
        s.text[field].Empty();
    else if (s.text[field].GetLength() >= kDigits)
        return;
    s.replace = false;
    s.text[field] += digit;
    const int value = ValueOf(s, field);
    bool clamped = false;
    if (value > s.high[field]) {
        SetValue(s, field, s.high[field]);
        clamped = true;
    }
    Changed(hwnd);
    if (State(hwnd) != &s)
        return;
    if (clamped) {
        if (!NotifyField(hwnd, field, ValueOf(s, field)))
            return;
        // Reported already: leaving the field says nothing more of it.
        s.entered = ValueOf(s, field);
    }
    // A full field passes the caret on, its neighbour selected.
    if (s.text[field].GetLength() >= kDigits && field + 1 < kFields)
        MoveTo(hwnd, s, field + 1, true);
}

void Backspace(HWND hwnd, IPAddressState& s)
{
    CString& text = s.text[s.current];
    if (s.replace && !text.IsEmpty()) {
        text.Empty();
        s.replace = false;
        Changed(hwnd);
        return;
    }
    if (text.IsEmpty()) {
        if (s.current > 0)
            MoveTo(hwnd, s, s.current - 1, false);
        return;
    }
    text.Delete(text.GetLength() - 1, 1);
    Changed(hwnd);
}

RECT FieldRect(HWND hwnd, int field)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int width = rc.right - rc.left;
    return RECT{rc.left + width * field / kFields, rc.top, rc.left + width * (field + 1) / kFields, rc.bottom};
}

void Paint(HWND hwnd, IPAddressState& s)
{
    const ControlPaint paint(hwnd);
    const HDC hdc = paint.hdc;
    const RECT& client = paint.client;
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillSolid(hdc, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const SIZE cell = FontCellSize(ControlFont(hwnd));
    const int top = (client.bottom - client.top - cell.cy) / 2;
    for (int field = 0; field < kFields; ++field) {
        const RECT rc = FieldRect(hwnd, field);
        const CString& text = s.text[field];
        const int width = TextWidth(hdc, text);
        const int x = (rc.left + rc.right - width) / 2;
        const bool current = s.focused && field == s.current;
        if (current && s.replace && !text.IsEmpty()) {
            FillSolid(hdc, RECT{x, top, x + width, top + cell.cy}, GetSysColor(COLOR_HIGHLIGHT));
            DrawTextIn(hdc, text, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_HIGHLIGHTTEXT), CLR_NONE);
        } else {
            DrawTextIn(hdc, text, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink, CLR_NONE);
            if (current)
                DrawVLine(hdc, x + width, top, top + cell.cy, ink);
        }
        if (field + 1 < kFields) {
            const RECT dot{rc.right - cell.cx, rc.top, rc.right + cell.cx, rc.bottom};
            DrawTextIn(hdc, L".", dot, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink, CLR_NONE);
        }
    }
}

void SetAddress(HWND hwnd, IPAddressState& s, DWORD address)
{
    for (int field = 0; field < kFields; ++field)
        SetValue(s, field, static_cast<int>((address >> (8 * (kFields - 1 - field))) & 0xff));
    s.entered = ValueOf(s, s.current);
    s.replace = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// "a.b.c.d" (fields may be blank); false for anything else.
bool ParseText(const CString& text, CString fields[kFields])
{
    int field = 0;
    CString parts[kFields];
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'.') {
            if (++field >= kFields)
                return false;
        } else if (c >= L'0' && c <= L'9' && parts[field].GetLength() < kDigits) {
            parts[field] += c;
        } else if (c != L' ') {
            return false;
        }
    }
    for (int f = 0; f < kFields; ++f)
        fields[f] = parts[f];
    return true;
}

} // namespace

LRESULT IPAddressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    IPAddressState* s = EnterControlProc<IPAddressState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr || HandleSelfPaintedMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        s->focused = true;
        EnterField(hwnd, *s, s->current, true);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        LeaveField(hwnd, *s);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd))
            return 0;
        int field = kFields - 1;
        for (int f = 0; f < kFields; ++f)
            if (GET_X_LPARAM(lParam) < FieldRect(hwnd, f).right) {
                field = f;
                break;
            }
        FocusField(hwnd, *s, field, msg == WM_LBUTTONDBLCLK);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT: MoveTo(hwnd, *s, s->current - 1, false); return 0;
        case VK_RIGHT: MoveTo(hwnd, *s, s->current + 1, true); return 0;
        case VK_HOME: MoveTo(hwnd, *s, 0, false); return 0;
        case VK_END: MoveTo(hwnd, *s, kFields - 1, false); return 0;
        case VK_DELETE:
            if (!s->text[s->current].IsEmpty()) {
                s->text[s->current].Empty();
                Changed(hwnd);
            }
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
        }
    case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        if (c >= L'0' && c <= L'9')
            TypeDigit(hwnd, *s, c);
        else if ((c == L'.' || c == L' ') && !s->text[s->current].IsEmpty() && s->current + 1 < kFields)
            MoveTo(hwnd, *s, s->current + 1, true);
        else if (c == L'\b')
            Backspace(hwnd, *s);
        return 0;
    }
    case WM_GETTEXT: return CopyTextOut(Text(*s), reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return Text(*s).GetLength();
    case WM_SETTEXT: {
        CString fields[kFields];
        if (!ParseText(TextOrEmpty(reinterpret_cast<LPCTSTR>(lParam)), fields))
            return FALSE;
        for (int f = 0; f < kFields; ++f) {
            s->text[f] = fields[f];
            if (!fields[f].IsEmpty())
                SetValue(*s, f, std::clamp(ValueOf(*s, f), s->low[f], s->high[f]));
        }
        s->entered = ValueOf(*s, s->current);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }

    case IPM_CLEARADDRESS:
        for (CString& text : s->text)
            text.Empty();
        s->entered = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case IPM_SETADDRESS: SetAddress(hwnd, *s, static_cast<DWORD>(lParam)); return TRUE;
    case IPM_GETADDRESS: {
        DWORD address = 0;
        int filled = 0;
        for (int f = 0; f < kFields; ++f) {
            const int value = ValueOf(*s, f);
            if (value >= 0)
                ++filled;
            address = (address << 8) | static_cast<DWORD>(std::max(value, 0) & 0xff);
        }
        if (auto* out = reinterpret_cast<DWORD*>(lParam))
            *out = address;
        return filled;
    }
    case IPM_SETRANGE: {
        const int field = static_cast<int>(wParam);
        const int low = LOBYTE(LOWORD(lParam));
        const int high = HIBYTE(LOWORD(lParam));
        if (field < 0 || field >= kFields || low > high)
            return FALSE;
        s->low[field] = low;
        s->high[field] = high;
        const int value = ValueOf(*s, field);
        if (value >= 0 && (value < low || value > high)) {
            SetValue(*s, field, std::clamp(value, low, high));
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return TRUE;
    }
    case IPM_SETFOCUS: {
        int field = static_cast<int>(wParam);
        if (field < 0 || field >= kFields) {
            field = 0;
            for (int f = 0; f < kFields; ++f)
                if (s->text[f].IsEmpty()) {
                    field = f;
                    break;
                }
        }
        FocusField(hwnd, *s, field, true);
        return 0;
    }
    case IPM_ISBLANK:
        for (const CString& text : s->text)
            if (!text.IsEmpty())
                return FALSE;
        return TRUE;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace qel::gui::detail

// ------------------------------------------------------------- CIPAddressCtrl
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CIPAddressCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwExStyle, WC_IPADDRESS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CIPAddressCtrl::IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
void CIPAddressCtrl::ClearAddress() { SendMessage(IPM_CLEARADDRESS); }

int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3)
{
    DWORD address = 0;
    const int filled = GetAddress(address);
    nField0 = static_cast<BYTE>(FIRST_IPADDRESS(address));
    nField1 = static_cast<BYTE>(SECOND_IPADDRESS(address));
    nField2 = static_cast<BYTE>(THIRD_IPADDRESS(address));
    nField3 = static_cast<BYTE>(FOURTH_IPADDRESS(address));
    return filled;
}

int CIPAddressCtrl::GetAddress(DWORD& dwAddress)
{
    return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
}

void CIPAddressCtrl::SetAddress(DWORD dwAddress) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress)); }

void CIPAddressCtrl::SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
{
    SetAddress(MAKEIPADDRESS(nField0, nField1, nField2, nField3));
}

void CIPAddressCtrl::SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField); }

void CIPAddressCtrl::SetFieldRange(int nField, BYTE nLower, BYTE nUpper)
{
    SendMessage(IPM_SETRANGE, static_cast<WPARAM>(nField), MAKEIPRANGE(nLower, nUpper));
}

void DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value)
{
    const HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (hwnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        ::SendMessage(hwnd, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value));
    else
        ::SendMessage(hwnd, IPM_SETADDRESS, 0, static_cast<LPARAM>(value));
}
