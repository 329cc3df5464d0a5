// The standard control wrappers: each call is one message to the control.
#include "Platform/Gui/StdCtrl.h"

#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/Resource.h"

namespace {

// Turns method calls on the edit, combo box, list box, check list box, button and static wrappers
// into window messages, and casts the results back. The wrappers keep almost no state: text,
// selection and items live in the control, so most calls need an existing window. The helpers here
// widen signed indexes so that -1 survives as a WPARAM, create the control, and fetch item text in
// two steps. In the other direction, owner-draw messages arrive through OnChildNotify and end in
// virtual methods that derived classes override.
WPARAM W(int v) { return static_cast<WPARAM>(static_cast<INT_PTR>(v)); }
LPARAM L(LPCTSTR s) { return reinterpret_cast<LPARAM>(s); }

// Shared by the Create methods. The standard controls are set up first, since creation names their
// window classes. WS_CHILD is added whatever the caller passes, and the qualified call goes
// straight to CWnd's own Create, past any override.
BOOL CreateControl(CWnd& wnd, LPCTSTR cls, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    qel::gui::EnsureStandardControls();
    return wnd.CWnd::Create(cls, text, style | WS_CHILD, rect, parent, id);
}

// The text of item nIndex through a length message and a text message.
void ItemText(const CWnd& wnd, UINT lenMsg, UINT textMsg, int nIndex, CString& out)
{
    // A bad index makes the control answer with a negative error value, and the caller's string is
    // then emptied instead of keeping old text.
    const int len = static_cast<int>(wnd.SendMessage(lenMsg, W(nIndex)));
    if (len < 0) {
        out.Empty();
        return;
    }
    // The length excludes the terminator, hence one more character.
    LPTSTR buffer = out.GetBuffer(len + 1);
    const int got = static_cast<int>(wnd.SendMessage(textMsg, W(nIndex), reinterpret_cast<LPARAM>(buffer)));
    // The second message can fail too; its error value is turned into length 0, as a negative
    // length would mean something else to ReleaseBuffer.
    out.ReleaseBuffer(got < 0 ? 0 : got);
}

// The owner-draw messages a parent reflects to a control.
template <typename T> BOOL ReflectOwnerDraw(T& ctl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM: ctl.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: ctl.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: {
        // The comparison's result is an ordering, not a success flag, so this case returns before
        // the shared code below would overwrite it with TRUE.
        const int r = ctl.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = r;
        return TRUE;
    }
    case WM_DELETEITEM: ctl.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    // FALSE tells the calling OnChildNotify to hand the message to the base class.
    default: return FALSE;
    }
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

} // namespace

// ------------------------------------------------------------------- CEdit
IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

// Packs the start into the low word and the end into the high word, so it suits only positions
// that fit in 16 bits. The overload with two references gets full values.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD from = 0, to = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    nStartChar = static_cast<int>(from);
    nEndChar = static_cast<int>(to);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The halves are widened as signed numbers so that -1 keeps its meaning: 0xFFFF0000 becomes
    // start 0 and end -1, which selects all the text.
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))), static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, W(nStartChar), nEndChar);
    // EM_SETSEL by itself does not bring the caret into view, so that takes a second message.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) { SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), L(lpszNewText)); }

void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, W(nChars)); }
// EM_SETLIMITTEXT is another name for EM_LIMITTEXT, so this and LimitText do the same.
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
// A character of 0 turns masking off, so the typed text is shown.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(ch)); }
TCHAR CEdit::GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // Both flags are given, so both margins are set in one go: the left in the low word, the right
    // in the high word.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}
DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
// The caller must already have put the buffer's size in its first character; the overload with
// nMaxLength does that. The result is the number of characters copied, and EM_GETLINE adds no
// terminator.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    // EM_GETLINE reads the buffer's size from its first character.
    return static_cast<int>(SendMessage(EM_GETLINE, W(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // Writing the size needs at least one character of buffer.
    if (lpszBuffer == nullptr || nMaxLength <= 0)
        return 0;
    // The size is read back as a 16-bit word. Without the cap, 70000 would wrap to 4464; with it,
    // the control is told 65535.
    lpszBuffer[0] = static_cast<TCHAR>(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    return GetLine(nIndex, lpszBuffer);
}
// A line of -1 stands for the line with the caret.
int CEdit::LineIndex(int nLine) const { return static_cast<int>(SendMessage(EM_LINEINDEX, W(nLine))); }
int CEdit::LineFromChar(int nIndex) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, W(nIndex))); }
int CEdit::LineLength(int nLine) const { return static_cast<int>(SendMessage(EM_LINELENGTH, W(nLine))); }
// The message wants the horizontal amount first, the reverse of this method's parameters.
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, W(nChars), nLines); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
BOOL CEdit::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return static_cast<BOOL>(SendMessage(EM_SETTABSTOPS, W(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}
CPoint CEdit::PosFromChar(UINT nChar) const
{
    const LRESULT r = SendMessage(EM_POSFROMCHAR, nChar);
    // The words are read as signed because a character scrolled out of view can have negative
    // coordinates: 0xFFF6 is -10, not 65526.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}
int CEdit::CharFromPos(CPoint pt) const
{
    // The answer comes back packed: the character index in the low word and the line index in the
    // high word. Callers take it apart themselves.
    return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}

// --------------------------------------------------------------- CComboBox
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
// An index of -1 clears the selection, and CB_ERR is then the normal answer.
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, W(nSelect))); }
// In a sorted combo box the item lands at its sorted place, so the returned index is the one to
// use afterwards, for example with SetItemData.
int CComboBox::AddString(LPCTSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, L(lpszString))); }
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    // Inserts at the given index without sorting; -1 appends at the end.
    return static_cast<int>(SendMessage(CB_INSERTSTRING, W(nIndex), L(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
// Nothing limits the copy, so the buffer must hold GetLBTextLen(nIndex) + 1 characters. The
// CString overload sizes its own buffer.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXT, W(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const { ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString); }
int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, W(nIndex))); }
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    // Matches the start of an item, ignoring case. The search begins after nStartAfter and wraps
    // round; -1 searches from the top.
    return static_cast<int>(SendMessage(CB_FINDSTRING, W(nStartAfter), L(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    // Unlike FindString, the whole item text has to match, not just its start.
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, W(nIndexStart), L(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    // Searches as FindString does, and also selects the item it finds.
    return static_cast<int>(SendMessage(CB_SELECTSTRING, W(nStartAfter), L(lpszString)));
}
// A failed call gives CB_ERR, which is -1, so stored data of -1 can't be told from an error.
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, W(nIndex))); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, W(nIndex), static_cast<LPARAM>(dwItemData)));
}
// On failure this is the pointer form of -1, not null, so a null check does not catch a bad index.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
// Stores the bare pointer value. What it points to stays the caller's to keep alive and to free.
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
// An index of -1 asks for the height of the selection field instead of a list item.
int CComboBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, W(nIndex))); }
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, W(nIndex), static_cast<LPARAM>(cyItemHeight)));
}
int CComboBox::GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, W(nIndex))); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, W(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Both positions are squeezed into 16 bits; an end of -1 becomes 0xFFFF and still selects to
    // the end.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    // The rectangle is in screen coordinates.
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
int CComboBox::SetExtendedUI(BOOL bExtended) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended))); }
BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI)); }
void CComboBox::Clear() { SendMessage(WM_CLEAR); }
void CComboBox::Copy() { SendMessage(WM_COPY); }
void CComboBox::Cut() { SendMessage(WM_CUT); }
void CComboBox::Paste() { SendMessage(WM_PASTE); }

// The owner-draw hooks do nothing by default. A derived class for an owner-drawn combo box
// overrides those it needs; ReflectOwnerDraw calls them.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means equal, so a sorted owner-drawn box gets no ordering until this is overridden.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A reflected owner-draw message ends here, even when its hook is the empty default; other
    // messages go on to CWnd.
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CListBox
IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, W(cxExtent)); }
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, W(nIndex))); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, W(nSelect))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, W(nIndex))); }
// The flag goes in wParam and the index in lParam, the other way round from most list messages. It
// is meant for multiple-selection lists, where -1 applies to all items; SetCurSel serves single
// selection.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    // Fills at most nMaxItems indexes, so rgIndex needs that many elements. GetSelCount tells how
    // many there are.
    return static_cast<int>(SendMessage(LB_GETSELITEMS, W(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // First and last share one 32-bit value, so item numbers beyond 65535 don't fit.
    return static_cast<int>(SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect), MAKELPARAM(nFirstItem, nLastItem)));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    // With bScroll FALSE the list scrolls until the item is fully visible; with TRUE a partly
    // visible item is enough.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, W(nIndex), MAKELPARAM(bScroll, 0)));
}
int CListBox::GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }
void CListBox::SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, W(nIndex)); }
int CListBox::AddString(LPCTSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, L(lpszItem))); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) { return static_cast<int>(SendMessage(LB_INSERTSTRING, W(nIndex), L(lpszItem))); }
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    // The buffer must hold GetTextLen(nIndex) + 1 characters, since the message carries no size.
    return static_cast<int>(SendMessage(LB_GETTEXT, W(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const { ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString); }
int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, W(nIndex))); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, W(nStartAfter), L(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, W(nIndexStart), L(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, W(nStartAfter), L(lpszItem)));
}
// LB_ERR is also -1, so the same doubt about stored data of -1 applies as in the combo box.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, W(nIndex))); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, W(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, W(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, W(nIndex))); }
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height is passed in the low word. The index counts only for lists with
    // LBS_OWNERDRAWVARIABLE; other lists have one height for all items.
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, W(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word says whether the point lies outside the client area, and the low word holds
    // the nearest item. 0x00010005 is item 5 with bOutside TRUE.
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}
void CListBox::SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, W(cxWidth)); }
BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, W(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

// Empty hooks for owner-drawn lists, called through OnChildNotify in the same way as those of
// CComboBox.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ----------------------------------------------------------- CCheckListBox
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CListBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // Does nothing if the style has already reached this window on an earlier path, through
    // PreSubclassWindow or WindowProc.
    EnsureChecks();
    return TRUE;
}

// Covers a list box that already exists, such as one from a dialog template, when the object is
// attached to it and Create is not called.
void CCheckListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    EnsureChecks();
}

// Sends the check style once per window. m_hWndChecked remembers which handle has had it, so an
// object attached to another window later sends it again.
void CCheckListBox::EnsureChecks()
{
    if (m_hWnd == nullptr || m_hWndChecked == m_hWnd)
        return;
    // Set before the message goes out: sending can lead back into WindowProc, which calls this
    // method, and the mark stops the repetition.
    m_hWndChecked = m_hWnd;
    ::SendMessage(m_hWnd, LB_QEL_SETCHECKSTYLE, m_nStyle, 0);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Catches a window that neither Create nor PreSubclassWindow has prepared. The style message
    // itself is left out because it is already doing the work, and WM_NCDESTROY because the window
    // is going away.
    if (message != WM_NCDESTROY && message != LB_QEL_SETCHECKSTYLE)
        EnsureChecks();
    return CListBox::WindowProc(message, wParam, lParam);
}

// Works before the window exists: the style is kept, and EnsureChecks sends it later. With a
// window it is sent at once, and the handle is marked so that EnsureChecks does not repeat it.
void CCheckListBox::SetCheckStyle(UINT nStyle)
{
    m_nStyle = nStyle;
    if (m_hWnd) {
        m_hWndChecked = m_hWnd;
        SendMessage(LB_QEL_SETCHECKSTYLE, m_nStyle);
    }
}
UINT CCheckListBox::GetCheckStyle() const { return m_nStyle; }
// The check and enabled states live in the control, not in this object, so these four calls need a
// window.
void CCheckListBox::SetCheck(int nIndex, int nCheck) { SendMessage(LB_QEL_SETCHECK, W(nIndex), nCheck); }
int CCheckListBox::GetCheck(int nIndex) const { return static_cast<int>(SendMessage(LB_QEL_GETCHECK, W(nIndex))); }
void CCheckListBox::Enable(int nIndex, BOOL bEnabled) { SendMessage(LB_QEL_ENABLEITEM, W(nIndex), bEnabled); }
BOOL CCheckListBox::IsEnabled(int nIndex) const { return static_cast<BOOL>(SendMessage(LB_QEL_ISITEMENABLED, W(nIndex))); }

// ----------------------------------------------------------------- CButton
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, W(nCheck)); }
// The BS_ button styles sit in the low 16 bits of the window style; the WS_ bits above are cut
// off.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
// Returns the image set before, or null. Neither handle is freed here, so the caller remains in
// charge of both.
HICON CButton::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon))); }
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
// Win32 lets cursor and icon handles stand in for each other, so the cursor shares the icon's
// slot: SetCursor replaces what SetIcon set, and GetIcon returns it. It does not change the mouse
// pointer over the button.
HCURSOR CButton::SetCursor(HCURSOR hCursor) { return reinterpret_cast<HCURSOR>(SetIcon(reinterpret_cast<HICON>(hCursor))); }
HCURSOR CButton::GetCursor() { return reinterpret_cast<HCURSOR>(GetIcon()); }

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A button has no items to measure, compare or delete, so drawing is the only owner-draw
    // message handled here.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ----------------------------------------------------------------- CStatic
IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// The handle goes in wParam with STM_SETICON, whereas STM_SETIMAGE below takes the image type
// there and the handle in lParam.
HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
// StaticProc keeps a single image per control, so this replaces an icon set earlier and returns
// that handle. The window needs the SS_BITMAP style for the bitmap to be painted.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
// Goes through SetIcon, so the control needs SS_ICON to show the cursor, and the previous image
// handle comes back.
HCURSOR CStatic::SetCursor(HCURSOR hCursor) { return reinterpret_cast<HCURSOR>(SetIcon(reinterpret_cast<HICON>(hCursor))); }
HCURSOR CStatic::GetCursor() { return reinterpret_cast<HCURSOR>(GetIcon()); }

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Sent for SS_OWNERDRAW statics. Since the control fills no background of its own for them, a
    // DrawItem override must paint the whole rectangle.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
