/*
 * Filters what is typed or pasted into number and filter fields and groups the digits of numbers.
 * In CDoubleEdit a key passes AcceptsChar, is inserted by the base class and then leads to
 * regrouping; pasted text is cleaned and checked by its own overrides and ends in the same
 * regrouping. SetValue and the Delete key post WM_FORMATQTY instead, so that OnFormatQty works on
 * the finished text. Wherever the text is read as a number, the thousands separators are taken out
 * first. CFilterEdit decides from the caret and the place of the "*" alone.
 */
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TypedNumber.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/MessageMap.h"

namespace {

constexpr UINT kBackspace = 8;

// The end is exclusive, so a bare caret (start equal to end) covers nothing.
bool Covers(int start, int end, int at) { return start <= at && at < end; }

} // namespace

// ----------------------------------------------------------------- CDoubleEdit
BEGIN_MESSAGE_MAP(CDoubleEdit, CPasteCheckedEdit<CQelEdit>)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_FORMATQTY, &CDoubleEdit::OnFormatQty)
END_MESSAGE_MAP()

CDoubleEdit::CDoubleEdit() : m_strThousands(UserNumberFormat().Thousands) {}

CString CDoubleEdit::SeparatorCharacter() const
{
    // Only the first character of the setting counts; the result is empty when the user has no
    // thousands separator.
    return m_strThousands.IsEmpty() ? CString() : CString(m_strThousands[0]);
}

double CDoubleEdit::QtyToNum(const CString& text) const
{
    return LeadingUserNumber(WithoutCharacters(text, SeparatorCharacter()));
}

double CDoubleEdit::GetValue() const
{
    CString text;
    GetWindowText(text);
    text.Trim();
    // Tells a typed zero from no number: "0" gives 1e-15, an empty field exactly 0.
    bool found = false;
    const double value = LeadingUserNumber(WithoutCharacters(text, SeparatorCharacter()), &found);
    // The nudge keeps 0.29 from reading as 0.28999...; an empty field is 0.
    return found ? value + 1e-15 : 0;
}

void CDoubleEdit::SetValue(double value)
{
    SetWindowText(DoubleToString(value, false));
    // Posted messages run in order: the regrouping replaces the text and would drop a selection
    // made before it, so the selection is posted second.
    PostMessage(WM_FORMATQTY, 0, 0);
    PostMessage(EM_SETSEL, 0, -1);
}

void CDoubleEdit::IncrementAmt(int direction)
{
    double value = GetValue() + (direction > 0 ? m_dIncAmt : -m_dIncAmt);
    // Stepping down by 0.01 from 0.005 would give -0.005; without negatives it stops at 0.
    if (!m_bNegative && value < 0)
        value = 0;
    SetValue(value);
}

bool CDoubleEdit::AcceptsChar(UINT nChar) const
{
    if (IsEditingKey(nChar))
        return true;
    const CTypedNumber typed(*this);
    if (nChar >= '0' && nChar <= '9')
        return typed.DigitFits(m_nPrecision);
    if (nChar == '.' || nChar == ',')
        return typed.SeparatorFits(nChar, m_nPrecision, false);
    if (nChar == '-')
        return typed.MinusFits(m_bNegative);
    return false;
}

void CDoubleEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!AcceptsChar(nChar))
        return;
    // The character must be in the field before the regrouping, which reads the window's text.
    CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
    ReformatAfterTyping();
}

void CDoubleEdit::ReformatAfterTyping()
{
    if (!m_bCommas)
        return;
    SetGrouped();
    // Replacing the text puts the caret at the start; 99 lies past the end of any shorter text,
    // and the edit control then takes the end.
    PostMessage(EM_SETSEL, 99, 99);
}

void CDoubleEdit::SetGrouped()
{
    CString text;
    GetWindowText(text);
    // Old separators are dropped and new ones set from the number, so a digit typed in the middle
    // moves the groups.
    SetWindowText(DoubleToString(QtyToNum(text), true));
}

void CDoubleEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Posted first, so that it runs after the deletion.
    if (nChar == VK_DELETE)
        PostMessage(WM_FORMATQTY, 0, 0);
    CPasteCheckedEdit<CQelEdit>::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CDoubleEdit::OnFormatQty(WPARAM, LPARAM)
{
    if (m_bCommas)
        SetGrouped();
    return 0;
}

bool CDoubleEdit::CleanPaste(CString& piece) const
{
    // Never refuses: the separators are removed here, and AcceptsPastedText makes the decision.
    piece = WithoutCharacters(piece, SeparatorCharacter());
    return true;
}

bool CDoubleEdit::AcceptsPastedText(const CString& text) const
{
    return IsDecimalFieldText(WithoutCharacters(text, SeparatorCharacter()), m_nPrecision, m_bNegative);
}

// ---------------------------------------------------------------- CDoubleCombo
BEGIN_MESSAGE_MAP(CDoubleCombo, CBaseCombo)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDoubleCombo::OnDestroy()
{
    DetachEdit();
    CBaseCombo::OnDestroy();
}

// ----------------------------------------------------------------- CFilterEdit
BEGIN_MESSAGE_MAP(CFilterEdit, CQelEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CFilterEdit::PreTranslateMessage(MSG* pMsg)
{
    // Works on the message itself, so it must come before the base class handles it.
    if (m_bSymbolMode)
        ApplySymbolCase(pMsg);
    return CQelEdit::PreTranslateMessage(pMsg);
}

void CFilterEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CString text;
    GetWindowText(text);
    const int star = text.Find(L'*');
    int start = 0;
    int end = 0;
    GetSel(start, end);
    bool accepted;
    // Without a "*" yet, one is taken only at the end: in "AB" at caret 2, not at 0 or 1.
    if (star < 0)
        accepted = nChar != '*' || start >= text.GetLength();
    else if (nChar == '*')
        accepted = Covers(start, end, star);
    else
        accepted = nChar == kBackspace || start <= star;
    if (accepted)
        CQelEdit::OnChar(nChar, nRepCnt, nFlags);
}
