/*
 * Filters what may enter a price field and steps its value. Keys pass through OnKeyDown, which may
 * turn arrows into steps, and characters through OnChar, which hands word letters to the parent
 * and lets AcceptsChar judge the rest against the current text and selection. IncrementPrice is
 * the common path for steps: it picks an increment, lets StepPriceText compute the new text, then
 * notifies the parent.
 */
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/TypedNumber.h"
#include "Platform/Gui/MessageMap.h"

#include <cwctype>

namespace {

// The first letters of the price words: the parent (the price combo) picks
// the word.
bool IsPriceWordLetter(UINT nChar)
{
    // Upper-casing makes both cases match; the 0x80 limit keeps out non-ASCII characters whose
    // upper case is an ASCII letter.
    const auto c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(nChar)));
    return nChar < 0x80 && CString(L"ABCDEHKLMNOPSTWYZ").Find(c) >= 0;
}

} // namespace

// Expects trimmed text, because only a parenthesis at position 0 marks an expression. A direction
// of 0 steps down.
bool StepPriceText(CString& text, int direction, double step, bool allowEdit, bool negative, double minimum,
    bool& isNumber)
{
    const double signedStep = direction > 0 ? step : -step;
    isNumber = false;
    if (!text.IsEmpty() && text[0] == L'(') {
        // The offset moves; limits are for numbers only.
        CString base;
        double offset = 0;
        ParsePriceStr(text, base, offset);
        text = PriceAndIncToStr(base, offset + signedStep);
        return true;
    }
    // A price word (MKT, PEG ...) or an empty text steps from 0.
    if (!allowEdit)
        return false;
    double value = StringToDouble(text) + signedStep;
    // The limit is applied after stepping either way: 0.01 less 0.01 gives 0, which a minimum of
    // 0.01 lifts back to 0.01.
    if (!negative && value < minimum)
        value = minimum;
    text = DoubleToString(value, false);
    isNumber = true;
    return true;
}

BEGIN_MESSAGE_MAP(CPriceEdit, CPasteCheckedEdit<CQelEdit>)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_MOUSEWHEEL, &CPriceEdit::OnMouseWheel)
END_MESSAGE_MAP()

void CPriceEdit::IncrementPrice(int direction, bool vertical, bool shift, bool setFocus)
{
    if (setFocus)
        SetFocus();
    CString text;
    GetWindowText(text);
    text.Trim();
    const double step = shift ? (vertical ? m_dShiftIncAmt : m_dShiftIncAmtLR) : (vertical ? m_dIncAmt : m_dIncAmtLR);
    bool isNumber = false;
    if (StepPriceText(text, direction, step, m_bAllowEdit, m_bNegative, m_dMinPrice, isNumber)) {
        SetWindowText(text);
        // Selecting the stepped number lets the next typed digit replace it; without focus the
        // selection is left alone.
        if (isNumber && (setFocus || GetFocus() == this)) {
            SetSel(0, -1);
            SendMessage(EM_SCROLLCARET);
        }
    }
    // Runs even if the text was left alone, as for MKT while editing is off.
    if (m_bStepNotifies)
        PostStepChange();
}

void CPriceEdit::PostStepChange()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CPriceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bAllowEdit)
        return;
    // The selection must be set before AcceptsChar runs, since that judges the character against
    // the selection.
    CString text;
    GetWindowText(text);
    // What is typed next replaces a word or an expression.
    if (!text.IsEmpty() && (std::iswalpha(static_cast<wint_t>(text[0])) || text[0] == L'('))
        SetSel(0, -1);
    if (IsPriceWordLetter(nChar)) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CHAR, nChar, 0);
        return;
    }
    if (AcceptsChar(nChar))
        CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
}

bool CPriceEdit::AcceptsChar(UINT nChar) const
{
    if (IsEditingKey(nChar))
        return true;
    const CTypedNumber typed(*this);
    // Fractions (12 1/4) arrive pasted or from the owner; typing keeps them whole.
    const int blank = typed.text.Find(L' ');
    const int slash = typed.text.Find(L'/');
    // Up to three digits fit after a slash when typing at the caret: "1/12" takes an 8, but
    // "1/128" takes no further digit there. Digits at or before the slash, or over a selection,
    // skip this limit.
    if (nChar >= '0' && nChar <= '9')
        return typed.DigitFits(m_nPrecision)
            && (slash < 0 || slash + 3 >= typed.length || typed.start <= slash || typed.start != typed.end);
    if (nChar == '.' || nChar == ',')
        return typed.SeparatorFits(nChar, m_nPrecision, true) && (blank < 0 || typed.Covers(blank))
            && (slash < 0 || typed.Covers(slash));
    if (nChar == '-')
        return typed.MinusFits(m_bNegative);
    return false;
}

bool CPriceEdit::AcceptsPastedText(const CString& text) const
{
    return m_bAllowEdit && IsPriceFieldText(text, m_nPrecision, m_bNegative);
}

void CPriceEdit::OnSetFocus(CWnd* pOldWnd)
{
    CPasteCheckedEdit<CQelEdit>::OnSetFocus(pOldWnd);
    // Posted rather than sent, so that it runs after a mouse click that gave the focus has placed
    // its caret, which would undo the selection.
    PostMessage(EM_SETSEL, 0, -1);
}

void CPriceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bArrows) {
        // The Shift state of this key's message.
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        if (nChar == VK_UP || nChar == VK_DOWN) {
            // Shift+Up/Down without a Shift increment is still swallowed, whereas Left/Right
            // without one falls through to the base class and moves the caret.
            if (!shift || m_dShiftIncAmt > 0)
                IncrementPrice(nChar == VK_UP ? 1 : -1, true, shift, true);
            return;
        }
        if ((nChar == VK_LEFT || nChar == VK_RIGHT) && (shift ? m_dShiftIncAmtLR : m_dIncAmtLR) > 0) {
            IncrementPrice(nChar == VK_RIGHT ? 1 : -1, false, shift, true);
            return;
        }
    }
    if (m_bAllowEdit)
        CPasteCheckedEdit<CQelEdit>::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Takes the raw parameters so that the parent receives the message unchanged and its result goes
// back to the sender.
LRESULT CPriceEdit::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        return parent->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}
