#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"

#include "FrontEnd/Manager/framework/controls/TypedNumber.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CInPlaceEdit, CQelEdit)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// One flag for all editors: an EndEdit that closes the editor makes it lose
// the focus, which would end it again.
bool endingEdit = false;

} // namespace

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
    CString sInitText, UINT nFirstChar, int nMode)
    : Row(nRow), Col(nColumn), InitText(sInitText), EditRect(rect), Mode(nMode)
{
    // The cell is the editor's frame: no skin frame around it.
    m_bNoBorder = true;
    const DWORD style = dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    if (pParent == nullptr || !Create(style, rect, pParent, nID))
        return;
    SetFont(pParent->GetFont());
    SetWindowText(InitText);
    SetFocus();
    switch (nFirstChar) {
    case VK_BACK:
        SetSel(InitText.GetLength(), -1);
        PostMessage(WM_CHAR, VK_BACK);
        break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        SetSel(0, -1);
        break;
    default:
        SetSel(0, -1);
        PostMessage(nFirstChar >= 128 ? WM_IME_CHAR : WM_CHAR, nFirstChar);
        break;
    }
}

CInPlaceEdit::~CInPlaceEdit() = default;

void CInPlaceEdit::PostNcDestroy()
{
    CQelEdit::PostNcDestroy();
    delete this;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CQelEdit::PreTranslateMessage(pMsg);
}

UINT CInPlaceEdit::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CQelEdit::OnKillFocus(pNewWnd);
    EndEdit();
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyDownSeen = true;
    const bool pageOrArrow = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_UP
        || nChar == VK_RIGHT || nChar == VK_DOWN;
    if (pageOrArrow && ::GetKeyState(VK_CONTROL) < 0) {
        LastChar = nChar;
        GetParent()->SetFocus(); // ends the edit; this object is gone after it
        return;
    }
    CQelEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (KeyDownSeen && (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE)) {
        if (nChar == VK_ESCAPE)
            SetWindowText(InitText);
        LastChar = nChar;
        GetParent()->SetFocus(); // ends the edit; this object is gone after it
        return;
    }
    if (Mode == ModeQuantity && QuantityShortcut(nChar)) {
        FitToText();
        return;
    }
    if (!Accepts(nChar))
        return;
    if (!KeyDownSeen) {
        // The character the constructor posted, with no key behind it for
        // the control to replay: it edits the text here.
        if (nChar == VK_BACK) {
            int start = 0, end = 0;
            GetSel(start, end);
            if (start == end && start > 0)
                SetSel(start - 1, end);
            ReplaceSel(_T(""));
        } else {
            const TCHAR typed[2] = {static_cast<TCHAR>(nChar), 0};
            ReplaceSel(typed);
        }
    } else {
        CQelEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    FitToText();
}

bool CInPlaceEdit::Accepts(UINT nChar) const
{
    // A mouse start posts VK_LBUTTON, the code of Ctrl+A: only a typed Ctrl+A
    // (with its key) selects the text.
    if (nChar == VK_LBUTTON && !KeyDownSeen)
        return false;
    if (IsEditingKey(nChar))
        return true;
    // Other control characters type nothing (a mouse start posts
    // VK_LBUTTON, which changes nothing).
    if (nChar < 0x20)
        return false;
    if (Mode == ModeText)
        return true;
    const bool digit = nChar >= '0' && nChar <= '9';
    if (Mode == ModeQuantity)
        return digit;
    // The grid's numbers always take "." as the decimal point.
    CTypedNumber typed(*this);
    typed.separator = _T(".");
    typed.decimal = typed.text.Find(_T('.'));
    if (nChar == '-')
        return typed.MinusFits(Negative);
    if (Mode == ModeDecimal && nChar == '.')
        return typed.SeparatorFits(nChar, Precision, true);
    if (digit)
        return typed.DigitFits(Mode == ModeDecimal ? Precision : 99);
    return false;
}

QuantityLetter ApplyQuantityLetter(CString& text, UINT nChar)
{
    const bool leadingDigit = !text.IsEmpty() && text[0] >= '1' && text[0] <= '9';
    switch (nChar) {
    case 'F':
    case 'f': text = _T("500"); break;
    case 'M':
    case 'm': text = _T("1000"); break;
    case 'H':
    case 'h':
        if (!leadingDigit)
            return QuantityLetter::Ignored;
        text += _T("00");
        break;
    case 'K':
    case 'k':
        if (!leadingDigit)
            return QuantityLetter::Ignored;
        text += _T("000");
        break;
    default: return QuantityLetter::None;
    }
    return QuantityLetter::Applied;
}

// True when the character was a quantity letter.
bool CInPlaceEdit::QuantityShortcut(UINT nChar)
{
    CString text;
    GetWindowText(text);
    const QuantityLetter letter = ApplyQuantityLetter(text, nChar);
    if (letter == QuantityLetter::Applied) {
        SetWindowText(text);
        SetSel(0, -1);
    }
    return letter != QuantityLetter::None;
}

void CInPlaceEdit::FitToText()
{
    CString text;
    GetWindowText(text);
    text += _T("  ");
    CWindowDC dc(this);
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    const CSize size = dc.GetTextExtent(text);
    if (old != nullptr)
        dc.SelectObject(old);
    CWnd* parent = GetParent();
    if (parent == nullptr || size.cx <= EditRect.Width())
        return;
    CRect client;
    parent->GetClientRect(&client);
    EditRect.right = std::min<LONG>(EditRect.left + size.cx, client.right);
    MoveWindow(&EditRect);
}

void SendEndLabelEdit(CWnd& editor, int row, int col, const CString& text, UINT lastChar)
{
    tagGV_DISPINFO info{};
    info.hdr.hwndFrom = editor.GetSafeHwnd();
    info.hdr.idFrom = static_cast<UINT_PTR>(editor.GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDITW;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.row = row;
    info.item.col = col;
    info.item.text = text;
    info.item.data = static_cast<LPARAM>(lastChar);
    CWnd* target = editor.GetOwner() != nullptr ? editor.GetOwner() : editor.GetParent();
    if (target != nullptr && target->GetSafeHwnd() != nullptr)
        target->SendMessage(WM_NOTIFY, static_cast<WPARAM>(editor.GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

void CInPlaceEdit::EndEdit()
{
    if (endingEdit)
        return;
    endingEdit = true;
    CString text;
    GetWindowText(text);

    const HWND self = GetSafeHwnd();
    SendEndLabelEdit(*this, Row, Col, text, LastChar);
    if (self != nullptr && ::IsWindow(self))
        ::SendMessage(self, WM_CLOSE, 0, 0);
    endingEdit = false;
}
