#include "FrontEnd/Manager/framework/controls/QtyEdit.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/TypedNumber.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

CString FirstCharacter(const CString& text) { return text.IsEmpty() ? CString() : CString(text[0]); }

// The leading integer of the text without its separators, held in 64 bits
// (wcstoll saturates beyond them).
long long WideQuantity(const CString& text, const CString& thousands)
{
    const CString digits = WithoutCharacters(text, FirstCharacter(thousands));
    return std::wcstoll(digits.GetString(), nullptr, 10);
}

int ToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

bool AllDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return true;
}

} // namespace

int QuantityOfText(const CString& text, const CString& thousands) { return ToInt(WideQuantity(text, thousands)); }

template <class TEdit>
CQtyEditBase<TEdit>::CQtyEditBase() : m_strThousands(UserNumberFormat().Thousands)
{
}

template <class TEdit>
void CQtyEditBase<TEdit>::GoToNextCtrl()
{
    if (CWnd* parent = this->GetParent())
        if (CWnd* next = parent->GetNextDlgTabItem(this))
            next->SetFocus();
}

template <class TEdit>
void CQtyEditBase<TEdit>::StepBy(int direction, int increment)
{
    CString text;
    this->GetWindowText(text);
    text.Trim();
    // In 64 bits: a step past INT_MAX saturates instead of wrapping.
    long long value = WideQuantity(text, m_strThousands);
    value = std::clamp<long long>(value, INT_MIN, INT_MAX) + (direction > 0 ? increment : -static_cast<long long>(increment));
    if (value < m_nMinAmt)
        value = m_nMinAmt;
    else if (value > m_nMaxAmt)
        value = m_nMaxAmt;
    CString shown;
    shown.Format(L"%d", ToInt(value));
    this->SetWindowText(shown);
    this->SetSel(0, -1);
    this->SendMessage(EM_SCROLLCARET);
    this->PostMessage(WM_FORMATQTY, 1, 0);
}

template <class TEdit>
void CQtyEditBase<TEdit>::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool shortcuts = ShortcutsOn();
    const auto letter = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(nChar)));
    if ((nChar >= '0' && nChar <= '9') || IsEditingKey(nChar)) {
        TEdit::OnChar(nChar, nRepCnt, nFlags);
    } else if (shortcuts && (letter == L'F' || letter == L'M')) {
        this->SetWindowText(letter == L'F' ? L"500" : L"1000");
        GoToNextCtrl();
    } else if (shortcuts && (letter == L'H' || letter == L'K')) {
        CString text;
        this->GetWindowText(text);
        const CString longer = text + (letter == L'H' ? L"00" : L"000");
        // Only a quantity that starts 1 to 9 grows, and only while it fits.
        if (!text.IsEmpty() && text[0] >= L'1' && text[0] <= L'9' && WideQuantity(longer, m_strThousands) <= INT_MAX) {
            this->SetWindowText(longer);
            GoToNextCtrl();
        }
    }
    FormatWithCommas(false, false);
}

template <class TEdit>
void CQtyEditBase<TEdit>::OnSetFocus(CWnd* pOldWnd)
{
    TEdit::OnSetFocus(pOldWnd);
    this->PostMessage(EM_SETSEL, 0, -1);
}

template <class TEdit>
LRESULT CQtyEditBase<TEdit>::OnFormatQty(WPARAM wParam, LPARAM)
{
    FormatWithCommas(wParam != 0, wParam == 0);
    return 0;
}

template <class TEdit>
void CQtyEditBase<TEdit>::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar == VK_UP || nChar == VK_DOWN) && m_bArrows) {
        StepOnce(nChar == VK_UP ? 1 : -1);
        return;
    }
    // Posted first, so that it runs after the deletion.
    if (nChar == VK_DELETE)
        this->PostMessage(WM_FORMATQTY, 0, 0);
    TEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

template <class TEdit>
void CQtyEditBase<TEdit>::FormatWithCommas(bool selectAll, bool keepSelection)
{
    if (!m_bCommas)
        return;
    int start = 0;
    int end = -1;
    if (keepSelection)
        this->GetSel(start, end);
    CString text;
    this->GetWindowText(text);
    this->SetWindowText(FormatQty(QtyToNum(text), true, false));
    if (selectAll)
        this->PostMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
    else if (keepSelection)
        this->PostMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    else
        this->PostMessage(EM_SETSEL, 99, 99);
}

template <class TEdit>
bool CQtyEditBase<TEdit>::CleanPaste(CString& piece) const
{
    piece = WithoutCharacters(piece, FirstCharacter(m_strThousands));
    return AllDigits(piece);
}

template <class TEdit>
bool CQtyEditBase<TEdit>::AcceptsPastedText(const CString& text) const
{
    const CString digits = WithoutCharacters(text, FirstCharacter(m_strThousands));
    return AllDigits(digits) && digits.GetLength() <= 10 && WideQuantity(digits, CString()) <= INT_MAX;
}

template class CQtyEditBase<CQelEdit>;
template class CQtyEditBase<CSkinEdit>;

// -------------------------------------------------------------------- CQtyEdit
BEGIN_MESSAGE_MAP(CQtyEdit, CQtyEditBase<CQelEdit>)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_FORMATQTY, &CQtyEdit::OnFormatQty)
    ON_MESSAGE(WM_MOUSEWHEEL, &CQtyEdit::OnMouseWheel)
END_MESSAGE_MAP()

void CQtyEdit::IncrementQty(int direction, int, int) { StepBy(direction, m_nIncAmt == -1 ? 100 : m_nIncAmt); }

LRESULT CQtyEdit::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    const HWND parent = ::GetParent(m_hWnd);
    if (parent != nullptr && dynamic_cast<CQtyCombo*>(CWnd::FromHandlePermanent(parent)) != nullptr)
        return ::SendMessage(parent, WM_MOUSEWHEEL, wParam, lParam);
    return Default();
}

// ---------------------------------------------------------------- CSkinQtyEdit
BEGIN_MESSAGE_MAP(CSkinQtyEdit, CQtyEditBase<CSkinEdit>)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_FORMATQTY, &CSkinQtyEdit::OnFormatQty)
END_MESSAGE_MAP()

void CSkinQtyEdit::IncrementQty(int direction, int delta, int alternative)
{
    int step = m_nIncAmt;
    if (step == -1)
        step = delta != 0 ? std::abs(delta) : alternative;
    StepBy(direction, step);
}

bool CSkinQtyEdit::ShortcutsOn() const { return QtyShortcuts(); }

// ------------------------------------------------------------------- CQtyCombo
BEGIN_MESSAGE_MAP(CQtyCombo, CBaseCombo)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CQtyCombo::CQtyCombo() = default;

BOOL CQtyCombo::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (zDelta != 0 && m_edit.GetSafeHwnd() != nullptr)
        m_edit.IncrementQty(zDelta > 0 ? 1 : -1);
    return TRUE;
}
