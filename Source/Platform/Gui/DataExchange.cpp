// Dialog data exchange and validation.
#include "Platform/Gui/DataExchange.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>
#include <string>

using namespace qel::gui::detail;

// The platform's string table is linked in with data exchange.
QEL_USE_RESOURCES(PlatformStrings);

namespace {

// The extra character is for the terminator. GetWindowTextLength may report more than the text
// really has, so ReleaseBuffer sets the length anew from the terminator.
CString WindowText(HWND hWnd)
{
    const int length = ::GetWindowTextLength(hWnd);
    CString text;
    if (length > 0) {
        ::GetWindowText(hWnd, text.GetBufferSetLength(length + 1), length + 1);
        text.ReleaseBuffer();
    }
    return text;
}

// Sets the text only when it differs, so that an unchanged control does not
// flicker or notify.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR text)
{
    if (WindowText(hWnd) != text)
        ::SetWindowText(hWnd, text);
}

std::string Trimmed(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // Anything beyond ASCII cannot be part of a number.
        out += c < 0x80 ? static_cast<char>(c) : '\x01';
    }
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t a = 0, b = out.size();
    while (a < b && space(out[a]))
        ++a;
    while (b > a && space(out[b - 1]))
        --b;
    return out.substr(a, b - a);
}

// A whole number the way the class library reads one ("%d" with nothing but
// blanks around it); false for anything else or a value out of range.
bool ParseInteger(const CString& text, long long minValue, long long maxValue, long long& value)
{
    std::string s = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so the plus is taken off first: "+5" reads as
    // 5.
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty())
        return false;
    long long v = 0;
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end pointer is checked too; without that "12abc" would read as 12. A number too large for
    // long long comes back as an error.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size() || v < minValue || v > maxValue)
        return false;
    // Written only on success, so a refused text leaves the caller's value alone.
    value = v;
    return true;
}

// Reads a decimal point whatever the user's locale, and exponents such as "1e3". from_chars also
// understands "inf" and "nan", which the isfinite test turns away.
bool ParseReal(const CString& text, double& value)
{
    std::string s = Trimmed(text);
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty())
        return false;
    double v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Does not return, because Fail throws. The message box comes first, so the focus that Fail sets
// is not lost to the box.
void FailWithMessage(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The two limits fill the placeholders of the prompt string. Like FailWithMessage, this ends in a
// throw.
void FailRange(CDataExchange* pDX, const CString& low, const CString& high, UINT nIDPrompt)
{
    CString prompt;
    AfxFormatString2(prompt, nIDPrompt, low, high);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// The limits of T are the accepted range, so "300" is refused for a BYTE and "-1" for a UINT. A
// missing control is passed over and leaves value unchanged.
template <typename T> void IntegerText(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(WindowText(hWnd), static_cast<long long>(std::numeric_limits<T>::min()),
                static_cast<long long>(std::numeric_limits<T>::max()), v))
            FailWithMessage(pDX, nIDPrompt);
        // Reached only with a parsed number, since FailWithMessage throws; the cast cannot lose
        // anything after the range test.
        value = static_cast<T>(v);
    } else {
        CString text;
        // The value is widened before it is formatted, so a BYTE of 65 shows as 65 and not as a
        // letter.
        if constexpr (std::is_signed_v<T>)
            text.Format(L"%lld", static_cast<long long>(value));
        else
            text.Format(L"%llu", static_cast<unsigned long long>(value));
        SetWindowTextIfChanged(hWnd, text);
    }
}

// digits is the number of significant digits shown. The callers pass what the type holds reliably,
// so a float of 0.1 shows as 0.1 and not as 0.100000001.
template <typename T> void RealText(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        // The text is read as a double, so 1e39 parses well but does not fit a float. It is
        // refused before the cast.
        if (!ParseReal(WindowText(hWnd), v) ||
            (std::is_same_v<T, float> && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())))
            FailWithMessage(pDX, AFX_IDP_PARSE_REAL);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%.*g", digits, static_cast<double>(value));
        SetWindowTextIfChanged(hWnd, text);
    }
}

// Both limits are allowed values, and nothing is checked while the dialog is being filled. A
// failure sends the focus to the control prepared last, so the check belongs directly after the
// DDX call for the same value.
template <typename T> void MinMaxInteger(CDataExchange* pDX, T value, T minVal, T maxVal, UINT nIDPrompt)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    if constexpr (std::is_signed_v<T>) {
        low.Format(L"%lld", static_cast<long long>(minVal));
        high.Format(L"%lld", static_cast<long long>(maxVal));
    } else {
        low.Format(L"%llu", static_cast<unsigned long long>(minVal));
        high.Format(L"%llu", static_cast<unsigned long long>(maxVal));
    }
    FailRange(pDX, low, high, nIDPrompt);
}

// A NaN fails both comparisons and so counts as out of range. digits shapes only the limits in the
// prompt, not the comparison.
void MinMaxReal(CDataExchange* pDX, double value, double minVal, double maxVal, int digits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    low.Format(L"%.*g", digits, minVal);
    high.Format(L"%.*g", digits, maxVal);
    FailRange(pDX, low, high, AFX_IDP_PARSE_REAL_RANGE);
}

// The class name is compared as a whole and without regard to case, so a related class such as
// ComboBoxEx32 does not match.
bool IsComboBox(HWND hWnd)
{
    TCHAR name[16] = {};
    ::GetClassName(hWnd, name, 16);
    return CString(name).CompareNoCase(L"COMBOBOX") == 0;
}

} // namespace

// ----------------------------------------------------------------- lockout
qel::gui::NotifyLockoutScope::NotifyLockoutScope(CWnd* pWnd) : m_saved(NotifyLockout())
{
    // The previous window is kept in m_saved and put back by the destructor, so scopes can nest
    // and an exception from Fail still restores it.
    SetNotifyLockout(pWnd->GetSafeHwnd());
}

qel::gui::NotifyLockoutScope::~NotifyLockoutScope() { SetNotifyLockout(m_saved); }

// ---------------------------------------------------------- CDataExchange
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE)
{
}

// Records the control that Fail and DDV_MaxChars will refer to later. If the control is missing,
// the record stays on the earlier one and the caller gets null, which the DDX functions take as
// nothing to do.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = nullptr;
    if (m_pDlgWnd != nullptr)
        m_pDlgWnd->GetDlgItem(nIDC, &hWnd);
    if (hWnd == nullptr)
        return nullptr;
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return hWnd;
}

// The flag is set after PrepareCtrl because that call clears it.
HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND hWnd = PrepareCtrl(nIDC);
    if (hWnd != nullptr)
        m_bEditLastControl = TRUE;
    return hWnd;
}

// While saving, the focus returns to the last prepared control, and an edit control gets all its
// text selected (0 to -1) for retyping. The throw happens in both directions, so no code after a
// call to Fail runs.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl != 0 && m_pDlgWnd != nullptr) {
        HWND hWnd = nullptr;
        m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl), &hWnd);
        if (hWnd != nullptr) {
            ::SetFocus(hWnd);
            if (m_bEditLastControl)
                ::SendMessage(hWnd, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

// Thrown by pointer, as is usual in this class library, so a handler must catch CUserException*
// and not an object or reference.
void AfxThrowUserException() { throw new CUserException; }

// ----------------------------------------------------------- CWnd members
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // DoDataExchange is virtual, so the lambda runs the version of the window's own class, with
    // the direction carried in pDX.
    return qel::gui::RunDataExchange(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

// A window that exchanges nothing needs no override.
void CWnd::DoDataExchange(CDataExchange*) {}

// -------------------------------------------------------------------- DDX
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    // Text is taken over as it stands, blanks included; a length limit needs DDV_MaxChars after
    // this call.
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWnd);
    else
        SetWindowTextIfChanged(hWnd, value);
}

// The integer overloads differ in their type, which sets the accepted range, and in the prompt
// shown when the text is refused.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { IntegerText(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { IntegerText(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { IntegerText(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { IntegerText(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { IntegerText(pDX, nIDC, value, AFX_IDP_PARSE_BYTE); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { RealText(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { RealText(pDX, nIDC, value, FLT_DIG); }

// The values are those of the button messages: 0 unchecked, 1 checked, 2 indeterminate. Any other
// value leaves the box as it is when the dialog is filled.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWnd, BM_GETCHECK, 0, 0));
    else if (value >= 0 && value <= 2)
        ::SendMessage(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// value is the position within the group, not a control ID. With the second of three buttons
// checked it is 1, with none checked it is -1, and filling with -1 clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group: the radio buttons from nIDC up to the next WS_GROUP.
    int index = 0;
    // The first button usually carries WS_GROUP itself, so the style is tested only after moving
    // on; a test at the top would end the loop at once.
    do {
        // Other controls between the buttons, such as a label, are passed over without being
        // counted. The order is the z-order of the windows, which in a dialog is the order of the
        // template.
        if (::SendMessage(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(hWnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    value = index;
            } else {
                ::SendMessage(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd != nullptr && (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_GROUP) == 0);
}

// No selection reads as -1, the value of CB_ERR, and writing -1 back clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWnd, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hWnd);
        // With no text in the window, the selected item's text is fetched from the list instead.
        // If nothing is selected either, value stays empty.
        if (value.IsEmpty()) {
            const int index = static_cast<int>(::SendMessage(hWnd, CB_GETCURSEL, 0, 0));
            if (index != CB_ERR) {
                const int length = static_cast<int>(::SendMessage(hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
                if (length > 0) {
                    ::SendMessage(hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(value.GetBufferSetLength(length + 1)));
                    value.ReleaseBuffer();
                }
            }
        }
    } else if (::SendMessage(hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        CB_ERR) {
        // No item begins with the text: an editable combo box shows it.
        ::SetWindowText(hWnd, value);
    }
}

// CB_SELECTSTRING in DDX_CBString settles for an item that merely begins with the text, so "Red"
// could select "Red wine". This one needs the whole text to match, though case still does not
// count.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    const LRESULT index =
        ::SendMessage(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (index != CB_ERR)
        ::SendMessage(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else
        ::SetWindowText(hWnd, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        // Emptied first, so a list with no selection gives an empty string and not the old value.
        value.Empty();
        const int index = static_cast<int>(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
        if (index != LB_ERR) {
            const int length = static_cast<int>(::SendMessage(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
            ::SendMessage(hWnd, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(value.GetBufferSetLength(length + 1)));
            value.ReleaseBuffer();
        }
    } else if (::SendMessage(hWnd, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        LB_ERR) {
        ::SendMessage(hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
}

// Filling selects only an item whose whole text matches and otherwise clears the selection. Saving
// is the same as in DDX_LBString.
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    const LRESULT index =
        ::SendMessage(hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    ::SendMessage(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index == LB_ERR ? -1 : index), 0);
}

// UpdateData may run many times, but a window can be attached only once, so an rControl that
// already has a window is left alone. That early return does not record the control as the last
// one, so a DDV call placed after it would refer to an earlier control.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd != nullptr)
        rControl.SubclassWindow(hWnd);
}

// -------------------------------------------------------------------- DDV
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    MinMaxInteger(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    MinMaxInteger(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    MinMaxInteger(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    MinMaxInteger(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    MinMaxInteger(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    MinMaxInteger(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    MinMaxReal(pDX, value, minVal, maxVal, DBL_DIG);
}
// Widening a float to double is exact, so a value equal to a float limit passes. FLT_DIG only
// keeps the limits short in the prompt.
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    MinMaxReal(pDX, value, minVal, maxVal, FLT_DIG);
}

// Works in both directions: saving checks the length, and filling sets the control's own limit so
// that the user cannot type more. Exactly nChars characters are allowed.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() <= nChars)
            return;
        CString count;
        count.Format(L"%d", nChars);
        CString prompt;
        AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, count);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
    // Reached only while the dialog is being filled, as the branch above either returns or throws.
    // The limit goes to the control prepared last, so this call has to follow its DDX call
    // directly.
    HWND hWnd = nullptr;
    if (pDX->m_idLastControl != 0 && pDX->m_pDlgWnd != nullptr)
        pDX->m_pDlgWnd->GetDlgItem(static_cast<int>(pDX->m_idLastControl), &hWnd);
    // A combo box takes the limit through a message of its own, as its edit field is a separate
    // child window.
    if (hWnd != nullptr)
        ::SendMessage(hWnd, IsComboBox(hWnd) ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}
