#include "FrontEnd/Manager/framework/grid/InPlaceList.h"

#include "FrontEnd/Manager/framework/controls/TypedNumber.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cwctype>

namespace {

// The reference words a letter picks in a price list.
constexpr ComboKey kPriceKeys[] = {
    {L'A', {2704, L"(Ask)"}},
    {L'B', {2703, L"(Bid)"}},
    {L'C', {3063, L"MKT CLO"}},
    {L'L', {2702, L"(Last)"}},
    {L'M', {2879, L"MKT"}},
    {L'P', {2880, L"PEG"}},
};

bool IsPageOrArrow(UINT nChar)
{
    return nChar >= VK_PRIOR && nChar <= VK_DOWN && nChar != VK_END && nChar != VK_HOME;
}

} // namespace

// ------------------------------------------------------------- CComboEdit

BEGIN_MESSAGE_MAP(CComboEdit, CPriceEdit)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CComboEdit::CComboEdit()
{
    m_bNoBorder = true;
    // The grid hears of the text when the edit ends; a step tells nothing
    // beyond the edit's own change.
    m_bStepNotifies = false;
}

BOOL CComboEdit::PreTranslateMessage(MSG* pMsg)
{
    // Keys go straight to the edit, so that no dialog navigation takes them.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
    }
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CPriceEdit::PreTranslateMessage(pMsg);
}

bool CComboEdit::AcceptsPastedText(const CString& text) const
{
    if (Mode == CInPlaceList::ModePrice)
        return CPriceEdit::AcceptsPastedText(text);
    if (Mode == CInPlaceList::ModeQuantity)
        return text.SpanIncluding(_T("0123456789")) == text;
    return true;
}

void CComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CPriceEdit::OnKillFocus(pNewWnd);
    if (List != nullptr)
        List->EndEdit();
}

void CComboEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (List != nullptr)
        List->NoteKeyDown();
    if (Mode == CInPlaceList::ModePrice) {
        CPriceEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // An edit-field list ignores these, so they move nothing.
    if (IsPageOrArrow(nChar) && ::GetKeyState(VK_CONTROL) < 0)
        return;
    CPasteCheckedEdit<CQelEdit>::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CComboEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) && List != nullptr) {
        // The list ends the edit; this object is gone after it.
        List->SendMessage(WM_KEYUP, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    CPasteCheckedEdit<CQelEdit>::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE)
        return; // the key-up ends the edit
    if (Mode == CInPlaceList::ModePrice) {
        if (GetAllowEdit() && (nChar == L' ' || nChar == L'/' || nChar == L'-')) {
            if (AcceptsFractionChar(nChar))
                CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
            return;
        }
        CPriceEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    if (Mode == CInPlaceList::ModeQuantity) {
        CString text;
        GetWindowText(text);
        switch (ApplyQuantityLetter(text, nChar)) {
        case QuantityLetter::Applied:
            SetWindowText(text);
            SetSel(0, -1);
            return;
        case QuantityLetter::Ignored: return;
        case QuantityLetter::None: break;
        }
        if (!IsEditingKey(nChar) && !(nChar >= '0' && nChar <= '9'))
            return;
    }
    CPasteCheckedEdit<CQelEdit>::OnChar(nChar, nRepCnt, nFlags);
}

// A price cell takes fractions as typed, 12 1/4: the blank after the whole
// number and the slash (neither at the start, neither twice, neither in a
// decimal number), and a leading minus only over the whole of them.
bool CComboEdit::AcceptsFractionChar(UINT nChar)
{
    CString text;
    GetWindowText(text);
    // What is typed next replaces a word or an expression.
    if (!text.IsEmpty() && (std::iswalpha(static_cast<wint_t>(text[0])) || text[0] == L'('))
        SetSel(0, -1);
    const CTypedNumber typed(*this);
    const auto absentOrCovered = [&typed](int at) { return at < 0 || typed.Covers(at); };
    const int blank = typed.text.Find(L' ');
    const int slash = typed.text.Find(L'/');
    if (nChar == L'-')
        return typed.MinusFits(GetNegative()) && absentOrCovered(blank) && absentOrCovered(slash);
    const int same = nChar == L' ' ? blank : slash;
    return typed.start > 0 && absentOrCovered(same) && absentOrCovered(typed.decimal);
}

// ----------------------------------------------------------- CInPlaceList

BEGIN_MESSAGE_MAP(CInPlaceList, CBaseCombo)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CInPlaceList::OnDropdown)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CInPlaceList::OnSelendok)
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
    COLORREF crFore, COLORREF crBack, const CStringArray& options, const CString& sInitText, UINT nFirstChar,
    int nMode)
    : InitText(sInitText), Row(nRow), Col(nColumn), ForeClr(crFore), BackClr(crBack), Mode(nMode)
{
    m_edit.List = this;
    m_edit.Mode = nMode;
    CRect dropRect = rect;
    dropRect.bottom += ::GetSystemMetrics(SM_CYHSCROLL) + rect.Height() * NumLines;
    const DWORD style = dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | CBS_AUTOHSCROLL;
    if (pParent == nullptr || !Create(style, dropRect, pParent, nID))
        return;
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        AddString(options[i]);
    SetFont(pParent->GetFont());
    SetItemHeight(-1, static_cast<UINT>(rect.Height()));
    SetDroppedWidth(static_cast<UINT>(GetDropWidth()));
    if (InitText.IsEmpty() || SelectString(-1, InitText) == CB_ERR)
        SetWindowText(InitText);
    ShowDropDown(TRUE);

    if (IsListOnly()) {
        SetFocus();
        return;
    }
    if (HWND part = ::GetDlgItem(m_hWnd, static_cast<int>(kComboEditId)))
        m_edit.SubclassWindow(part);
    SetFocus();
    if (m_edit.GetSafeHwnd() == nullptr)
        return;
    if (nFirstChar == VK_BACK) {
        const int end = InitText.GetLength();
        m_edit.SetSel(end, end);
        m_edit.SendMessage(WM_CHAR, VK_BACK);
    } else if (nFirstChar >= VK_PRIOR && nFirstChar <= VK_DOWN) {
        m_edit.SetSel(0, -1);
    } else {
        m_edit.SetSel(0, -1);
        // A mouse start goes as character 1, which types nothing.
        m_edit.SendMessage(WM_CHAR, nFirstChar == VK_LBUTTON ? 1 : nFirstChar);
    }
}

CInPlaceList::~CInPlaceList() = default;

void CInPlaceList::PostNcDestroy()
{
    CBaseCombo::PostNcDestroy();
    delete this;
}

void CInPlaceList::OnDestroy()
{
    m_edit.List = nullptr;
    DetachEdit();
    CBaseCombo::OnDestroy();
}

int CInPlaceList::GetDropWidth()
{
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        GetLBText(i, text);
        widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
    }
    widest += ::GetSystemMetrics(SM_CXVSCROLL) + dc.GetTextExtent(_T("0")).cx;
    if (old != nullptr)
        dc.SelectObject(old);
    return std::min(widest, kMaxDropWidth);
}

void CInPlaceList::EndEdit()
{
    // Closing takes the focus away, which would end it again.
    if (Ending)
        return;
    Ending = true;
    CString text;
    if (m_hWnd != nullptr)
        GetWindowText(text);
    // A list without an edit field holds only its options: the cell keeps
    // its own text unless an option was picked.
    if (m_hWnd != nullptr && IsListOnly() && (LastChar == VK_ESCAPE || GetCurSel() == CB_ERR))
        text = InitText;
    SendEndLabelEdit(*this, Row, Col, text, LastChar);
    if (m_hWnd != nullptr)
        PostMessage(WM_CLOSE);
}

void CInPlaceList::LeaveToGrid(UINT nChar)
{
    LastChar = nChar;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

UINT CInPlaceList::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CInPlaceList::OnDropdown()
{
    SetDroppedWidth(static_cast<UINT>(GetDropWidth()));
}

void CInPlaceList::OnSelendok()
{
    const int selected = GetCurSel();
    if (selected != CB_ERR && m_edit.GetSafeHwnd() != nullptr) {
        CString text;
        GetLBText(selected, text);
        m_edit.SetWindowText(text);
    }
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

void CInPlaceList::OnKillFocus(CWnd* pNewWnd)
{
    CBaseCombo::OnKillFocus(pNewWnd);
    if (IsListOnly() && pNewWnd != this)
        EndEdit();
}

void CInPlaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsListOnly())
        return;
    KeyDownSeen = true;
    if (IsPageOrArrow(nChar) && ::GetKeyState(VK_CONTROL) < 0) {
        LeaveToGrid(nChar);
        return;
    }
    CBaseCombo::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!KeyDownSeen) {
        CBaseCombo::OnKeyUp(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == VK_ESCAPE) {
        // The grid gets the first text back exactly, not the option it
        // begins.
        const bool selected = !InitText.IsEmpty() && SelectString(-1, InitText) != CB_ERR;
        if (!IsListOnly())
            SetWindowText(InitText);
        else if (!selected)
            SetCurSel(-1);
        LeaveToGrid(nChar);
        return;
    }
    if (nChar == VK_TAB || nChar == VK_RETURN) {
        LeaveToGrid(nChar);
        return;
    }
    CBaseCombo::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CInPlaceList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (Mode != ModePrice) {
        CBaseCombo::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    if (GetDroppedState())
        return;
    const auto key = static_cast<TCHAR>(std::towupper(static_cast<wint_t>(nChar)));
    for (const ComboKey& row : kPriceKeys)
        if (row.key == key) {
            const CString word = EntryText(row.word);
            if (SelectString(-1, word) != CB_ERR && m_edit.GetSafeHwnd() != nullptr) {
                CString chosen;
                GetLBText(GetCurSel(), chosen);
                m_edit.SetWindowText(chosen);
                m_edit.SetSel(0, -1);
            }
            return;
        }
}
