/*
 * Edit fields and combo boxes that force letter case, filter keys and pastes, and complete or
 * remember entries. A key first passes PreTranslateMessage, where its case is changed or it is
 * dropped, and then OnChar, which lets the base insert it and may post a copy to the parent.
 * Pasted text goes through the CleanPaste, AcceptsPastedText and OnPastedByCharacter overrides
 * instead, so a rule for typed keys often needs a counterpart there. The history combos share
 * AddStringToHistory and differ in which texts IsHistoryText admits.
 */
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

#include "Platform/Gui/MessageMap.h"

namespace {

constexpr UINT kCtrlC = 3;
constexpr UINT kBackspace = 8;
constexpr UINT kEnter = 13;
constexpr UINT kCtrlV = 22;
constexpr UINT kCtrlX = 24;

bool IsSmallLetter(UINT c) { return c >= 'a' && c <= 'z'; }
bool IsCapital(UINT c) { return c >= 'A' && c <= 'Z'; }

void EchoToParent(CWnd& edit, UINT nChar)
{
    // The character is posted, not sent, so the parent handles it after the edit has finished with
    // the key.
    if (CWnd* parent = edit.GetParent())
        parent->PostMessage(WM_CHAR, nChar, 0);
}

// A pasted piece in capitals; false when it holds what no field takes.
bool UpperCasePiece(CString& piece)
{
    // The piece is changed in place, even when the result is then refused.
    piece.MakeUpper();
    return !HasControlCharacter(piece);
}

} // namespace

void ApplySymbolCase(MSG* pMsg)
{
    // With Caps Lock off the case is swapped: a plain 'a' becomes 'A', and Shift with B gives 'b'.
    // With Caps Lock on the characters stay as they come.
    if (pMsg->message != WM_CHAR || GetKeyState(VK_CAPITAL) != 0)
        return;
    if (IsCapital(static_cast<UINT>(pMsg->wParam)))
        pMsg->wParam += 'a' - 'A';
    else if (IsSmallLetter(static_cast<UINT>(pMsg->wParam)))
        pMsg->wParam -= 'a' - 'A';
}

// ----------------------------------------------------------------- CSymbolEdit
BEGIN_MESSAGE_MAP(CSymbolEdit, CPasteCheckedEdit<CQelEdit>)
    ON_WM_SETFOCUS()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CSymbolEdit::PreTranslateMessage(MSG* pMsg)
{
    ApplySymbolCase(pMsg);
    return CPasteCheckedEdit<CQelEdit>::PreTranslateMessage(pMsg);
}

void CSymbolEdit::OnSetFocus(CWnd* pOldWnd)
{
    CPasteCheckedEdit<CQelEdit>::OnSetFocus(pOldWnd);
    // The selection is posted so that it takes effect after the focus change is done. With
    // m_bIndex set the first character stays unselected, and typing replaces only what follows it;
    // an end of 99 is cut to the text length.
    if (m_bIndex)
        PostMessage(EM_SETSEL, 1, 99);
    else
        PostMessage(EM_SETSEL, 0, -1);
}

void CSymbolEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The test below uses the start of the selection, so it also covers typing over a fully
    // selected text. A refused key is neither inserted nor echoed.
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // A symbol never begins with a small letter, a colon or a blank.
    if (start == 0 && (IsSmallLetter(nChar) || nChar == ':' || nChar == ' '))
        return;
    CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
    if (m_bNotifyParent)
        EchoToParent(*this, nChar);
}

void CSymbolEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    CPasteCheckedEdit<CQelEdit>::OnLButtonDown(nFlags, point);
    CWnd* parent = GetParent();
    CWnd* grandparent = parent != nullptr ? parent->GetParent() : nullptr;
    if (grandparent == nullptr)
        return;
    CPoint at = point;
    // The point is relative to this edit, while the receiver of a WM_LBUTTONDOWN expects its own
    // client coordinates.
    MapWindowPoints(grandparent, &at, 1);
    grandparent->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(at.x, at.y));
}

bool CSymbolEdit::CleanPaste(CString& piece) const { return UpperCasePiece(piece); }

void CSymbolEdit::OnPastedByCharacter(UINT nChar)
{
    // The parent gets the same WM_CHAR for a pasted character as for a typed one.
    if (m_bNotifyParent)
        EchoToParent(*this, nChar);
}

bool CSymbolEdit::AcceptsPastedText(const CString& text) const
{
    // The empty test comes first so that text[0] is read only when there is a character. Colon and
    // blank are refused as in OnChar; small letters are raised by CleanPaste.
    return text.IsEmpty() || (text[0] != L':' && text[0] != L' ');
}

// ----------------------------------------------------------------- CTraderEdit
BEGIN_MESSAGE_MAP(CTraderEdit, CPasteCheckedEdit<CQelEdit>)
    ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CTraderEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR) {
        const auto c = static_cast<UINT>(pMsg->wParam);
        // Ctrl+C, Ctrl+V, Ctrl+X and Backspace also arrive as WM_CHAR, so they must be listed here
        // or they would stop working.
        const bool passes = IsCapital(c) || IsSmallLetter(c) || (c >= '0' && c <= '9') || c == kCtrlC || c == kBackspace
            || c == kCtrlV || c == kCtrlX;
        // Returning TRUE ends the message here, so OnChar never sees the key and the parent gets
        // no copy of it. This includes Enter.
        if (!passes)
            return TRUE;
    }
    return CPasteCheckedEdit<CQelEdit>::PreTranslateMessage(pMsg);
}

void CTraderEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
    if (m_bNotifyParent)
        EchoToParent(*this, nChar);
}

void CTraderEdit::OnPastedByCharacter(UINT nChar)
{
    if (m_bNotifyParent)
        EchoToParent(*this, nChar);
}

// ------------------------------------------------------------------ CUpperEdit
BEGIN_MESSAGE_MAP(CUpperEdit, CPasteCheckedEdit<CQelEdit>)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CUpperEdit::PreTranslateMessage(MSG* pMsg)
{
    // Only small letters change, whatever the state of Caps Lock; capitals are never lowered as
    // they are in ApplySymbolCase.
    if (pMsg->message == WM_CHAR && IsSmallLetter(static_cast<UINT>(pMsg->wParam)))
        pMsg->wParam -= 'a' - 'A';
    return CPasteCheckedEdit<CQelEdit>::PreTranslateMessage(pMsg);
}

void CUpperEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
    // This echo depends on no flag, unlike in the other two edits.
    EchoToParent(*this, nChar);
}

void CUpperEdit::OnSetFocus(CWnd* pOldWnd)
{
    CPasteCheckedEdit<CQelEdit>::OnSetFocus(pOldWnd);
    PostMessage(EM_SETSEL, 0, -1);
}

bool CUpperEdit::CleanPaste(CString& piece) const { return UpperCasePiece(piece); }

void CUpperEdit::OnPastedByCharacter(UINT nChar) { EchoToParent(*this, nChar); }

// --------------------------------------------------------------- CHistoryCombo
BEGIN_MESSAGE_MAP(CHistoryCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CHistoryCombo::OnChar(UINT nChar, UINT, UINT)
{
    // Backspace is left out so that a deletion is not completed again at once; Enter adds no text
    // to complete.
    if (m_bAutoComplete && nChar != kBackspace && nChar != kEnter)
        CompleteFromList();
    PostCharTyped(nChar);
}

void CHistoryCombo::AddStringToHistory()
{
    CString text;
    GetWindowText(text);
    // The order matters, since the IsHistoryText overrides read the first character without
    // checking for an empty text.
    if (text.IsEmpty() || !IsHistoryText(text))
        return;
    CEdit* edit = EmbeddedEdit();
    const bool attached = edit != nullptr && edit->GetSafeHwnd() != nullptr;
    int start = 0;
    int end = 0;
    // Choosing a list entry rewrites the edit's text and selection, so the selection is saved here
    // and restored at the end.
    if (attached)
        edit->GetSel(start, end);
    // An existing entry is removed before the insert, so it moves to the top without a duplicate:
    // A, B, C with the text C becomes C, A, B.
    const int old = FindStringExact(-1, text);
    if (old != CB_ERR)
        DeleteString(static_cast<UINT>(old));
    InsertString(0, text);
    SetCurSel(0);
    if (attached) {
        edit->SetSel(start, end);
        edit->SendMessage(EM_SCROLLCARET);
    }
}

// ---------------------------------------------------------------- CSymbolCombo
BEGIN_MESSAGE_MAP(CSymbolCombo, CHistoryCombo)
    ON_CONTROL(EN_CHANGE, kComboEditId, &CSymbolCombo::OnEnChangeEdit)
END_MESSAGE_MAP()

CSymbolCombo::CSymbolCombo() { m_bFrameColor = TRUE; }

// Digits and other signs may start a history text here; only a small first letter keeps it out.
bool CSymbolCombo::IsHistoryText(const CString& text) const { return !IsSmallLetter(text[0]); }

void CSymbolCombo::OnEnChangeEdit()
{
    // Text set by the owner or pasted in small letters becomes capitals.
    CString text;
    GetWindowText(text);
    text.Trim();
    // SetWindowText below raises EN_CHANGE again. By then the first letter is a capital, so this
    // test ends the second call and stops the loop.
    if (text.IsEmpty() || !IsSmallLetter(text[0]))
        return;
    text.MakeUpper();
    SetWindowText(text);
    if (m_edit.GetSafeHwnd() != nullptr) {
        // Setting the text moves the caret to the front; a position of 99 is cut to the text
        // length and puts it at the end.
        m_edit.SetSel(99, 99);
        m_edit.SendMessage(EM_SCROLLCARET);
    }
}

// ---------------------------------------------------------------- CTraderCombo
bool CTraderCombo::IsHistoryText(const CString& text) const { return IsCapital(text[0]); }

// ----------------------------------------------------------------- CUpperCombo
BEGIN_MESSAGE_MAP(CUpperCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CUpperCombo::OnChar(UINT nChar, UINT, UINT)
{
    // Completion has no switch here, and Enter triggers it as well.
    if (nChar != kBackspace)
        CompleteFromList();
    PostCharTyped(nChar);
}
