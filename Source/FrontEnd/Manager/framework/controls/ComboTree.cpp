/*
 * Builds a combo box whose list is a tree: a control window with a read-only edit and a drop
 * button, and a tree window placed below or above it. ShowTree opens the list; OnSelection closes
 * it with the selected item, OnCancel with the selection restored, and both end in HideTree. The
 * focus stays in the edit while the list is open, so PreTranslateMessage takes the keys first and
 * sorts them by m_bDroppedState. The parent is told through WM_COMMAND with CBN_ codes, as by a
 * standard combo box.
 */
#include "FrontEnd/Manager/framework/controls/ComboTree.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"

QEL_USE_RESOURCES(ComboTree);

IMPLEMENT_DYNAMIC(ComboTree, CWnd)

BEGIN_MESSAGE_MAP(ComboTree, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_CONTROL(BN_CLICKED, ComboTree::kButtonId, &ComboTree::OnDropdownButton)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

ComboTree::ComboTree()
{
    m_tree.SetCombo(this);
    m_edit.SetCombo(this);
}

ComboTree::~ComboTree()
{
    // OnDestroy does the same when the window goes, so this often runs a second time. UnhookParent
    // must therefore bear a call with no hook set, as it also must after HideTree.
    m_parentHook.UnhookParent();
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.DestroyWindow();
}

// ------------------------------------------------------------- creation

BOOL ComboTree::Create(const RECT& rect, int nDroppedWidth, int nDroppedHeight, CWnd* pParent, UINT nID)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    // Stored before CreateEx, because OnCreate runs inside that call and makes the tree with these
    // sizes.
    m_nDroppedWidth = nDroppedWidth;
    m_nDroppedHeight = nDroppedHeight;
    // Static, so the class is registered at the first call and its name kept for later controls.
    static const CString windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
        ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), nullptr);
    if (!CreateEx(WS_EX_CLIENTEDGE, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID))
        return FALSE;
    UpdateWindow();
    return TRUE;
}

// Replaces a dialog's combo box rather than subclassing it: the new control takes over its place,
// id and dropped size, and the old window is destroyed. If creation fails, the old one stays in
// the dialog.
BOOL ComboTree::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* old = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (old == nullptr)
        return FALSE;
    const HWND oldWnd = old->m_hWnd;
    CRect dropped;
    ::SendMessage(oldWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    CRect place;
    ::GetWindowRect(oldWnd, &place);
    pParent->ScreenToClient(&place);
    if (!Create(place, dropped.Width(), dropped.Height(), pParent, nID))
        return FALSE;
    // Placed right behind the old window before that one goes, so the control keeps its position
    // in the dialog's tab order.
    SetWindowPos(CWnd::FromHandle(oldWnd), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::DestroyWindow(oldWnd);
    return TRUE;
}

// Builds the tree, the parent hook, the button and the edit. Returning -1 at any step makes
// CreateEx, and thus Create, fail.
int ComboTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return -1;
    if (!m_tree.CreateDropDown(this, m_nDroppedWidth, m_nDroppedHeight))
        return -1;
    m_parentHook.SetComboTree(parent->m_hWnd, this);

    CRect client;
    GetClientRect(&client);
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    // The button is as wide as a vertical scroll bar and the edit gets the rest. With a client
    // width of 200 and a bar of 17, the edit covers 0 to 183 and the button 183 to 200.
    const CRect button(client.right - arrow, client.top, client.right, client.bottom);
    // BS_NOTIFY makes the button report BN_KILLFOCUS, on which OnCommand repaints the edit.
    m_dropDownButton.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_OWNERDRAW, button, this,
        kButtonId);
    if (m_dropDownButton.GetSafeHwnd() == nullptr)
        return -1;
    // Read-only as well, so that the toolkit's own editing keys (Ctrl+V,
    // Delete, Backspace) change nothing either.
    const CRect edit(client.left, client.top, button.left, client.bottom);
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY, edit, this, kEditId))
        return -1;
    // A new edit starts with the system font; this gives it the one the parent uses.
    m_edit.SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

void ComboTree::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can come before all the parts exist; there is nothing to arrange then.
    if (m_tree.GetSafeHwnd() == nullptr || m_dropDownButton.GetSafeHwnd() == nullptr ||
        m_edit.GetSafeHwnd() == nullptr)
        return;
    // The list takes the control's client width at each resize, replacing a width set through
    // SetDroppedWidth. Only its size changes here; PlaceTree sets the position when the list is
    // shown.
    m_nDroppedWidth = cx;
    m_tree.SetWindowPos(nullptr, 0, 0, cx, m_nDroppedHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    m_dropDownButton.MoveWindow(cx - arrow, 0, arrow, cy);
    m_edit.MoveWindow(0, 0, cx - arrow, cy);
}

// The tree is owned by the top-level window, which may outlive the control:
// it goes with the control's window, open or not.
void ComboTree::OnDestroy()
{
    m_bDroppedState = FALSE;
    m_parentHook.UnhookParent();
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.DestroyWindow();
    CWnd::OnDestroy();
}

// ------------------------------------------------------- text and items

CString ComboTree::GetWindowText() const
{
    CString text;
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.GetWindowText(text);
    return text;
}

void ComboTree::SetWindowText(LPCTSTR lpszText)
{
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.SetWindowText(lpszText);
    RepaintFace();
}

// Selects the item found by its path and shows its text. If the path is not found, the text is
// emptied while the tree's selection stays. CBN_SELCHANGE is sent in both cases.
HTREEITEM ComboTree::SelectString(LPCTSTR lpszPath, HTREEITEM)
{
    const HTREEITEM item = m_tree.FindString(lpszPath);
    if (item != nullptr)
        m_tree.SelectItem(item);
    SetWindowText(item != nullptr ? m_tree.GetItemText(item) : CString());
    SendParentComboMessage(CBN_SELCHANGE);
    return item;
}

int ComboTree::DeleteString(HTREEITEM hItem)
{
    // Noted before the deletion, which may move the selection. Afterwards it serves only for
    // comparison, since the item behind it may be gone.
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (hItem == nullptr || !m_tree.DeleteItem(hItem))
        return -1;
    // The selection went with the item or its subtree.
    const HTREEITEM now = m_tree.GetSelectedItem();
    if (selected != nullptr && now != selected) {
        if (now != nullptr) {
            SetWindowText(m_tree.GetItemText(now));
            SendParentComboMessage(CBN_SELCHANGE);
        } else {
            SetWindowText(L"");
        }
    }
    return 0;
}

void ComboTree::ResetContent() { m_tree.DeleteAllItems(); }

HTREEITEM ComboTree::GetCurSel() const { return m_tree.GetSelectedItem(); }

// Returns -1 for no item and also for an item whose text is empty.
int ComboTree::GetLBText(HTREEITEM hItem, CString& text) const
{
    text = hItem != nullptr ? m_tree.GetItemText(hItem) : CString();
    return text.IsEmpty() ? -1 : 0;
}

DWORD ComboTree::GetItemData(HTREEITEM hItem) const { return static_cast<DWORD>(m_tree.GetItemData(hItem)); }

int ComboTree::SetItemData(HTREEITEM hItem, DWORD dwData) { return m_tree.SetItemData(hItem, dwData) ? 0 : -1; }

// ----------------------------------------------------------- check boxes

BOOL ComboTree::SetHasCheckboxes(BOOL bHasCheckboxes)
{
    // Once the tree window exists the setting is fixed, so it must be made before Create. A later
    // call returns TRUE only if it asks for what is already set; the comparisons with FALSE make 1
    // and 2 count as the same.
    if (m_tree.GetSafeHwnd() != nullptr)
        return (bHasCheckboxes != FALSE) == (m_bHasCheckboxes != FALSE);
    m_bHasCheckboxes = bHasCheckboxes;
    return TRUE;
}

BOOL ComboTree::SetCheck(HTREEITEM hItem, BOOL bCheck)
{
    int mode;
    // Changes the state only if it differs from the one wanted: checked to unchecked or the
    // reverse. If the item is already as asked, the refresh mode is used.
    if (m_tree.IsItemChecked(hItem))
        mode = bCheck ? ComboTreeDropList::CheckModeRefresh : ComboTreeDropList::CheckModeUncheck;
    else
        mode = bCheck ? ComboTreeDropList::CheckModeCheck : ComboTreeDropList::CheckModeRefresh;
    return m_tree.SetCheckState(hItem, mode);
}

// ------------------------------------------------------------- drop-down

void ComboTree::CalculateDroppedRect(RECT* pRect) const
{
    CRect window;
    GetWindowRect(&window);
    int top = window.bottom;
    // Opens upwards if the list would pass the screen's lower edge: with a height of 1080, a
    // control from 978 to 1000 and a list of 200, 1000 + 200 is too much, so the top becomes 978 -
    // 200 = 778.
    if (window.bottom + m_nDroppedHeight > ::GetSystemMetrics(SM_CYSCREEN))
        top = window.top - m_nDroppedHeight;
    int left = window.left;
    // In the same way, a list too wide for the space to the right is aligned with the control's
    // right edge.
    if (window.left + m_nDroppedWidth > ::GetSystemMetrics(SM_CXSCREEN))
        left = window.right - m_nDroppedWidth;
    *pRect = RECT{left, top, left + m_nDroppedWidth, top + m_nDroppedHeight};
}

void ComboTree::PlaceTree(UINT flags)
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    CRect place;
    CalculateDroppedRect(&place);
    m_tree.SetWindowPos(&CWnd::wndTopMost, place.left, place.top, m_nDroppedWidth, m_nDroppedHeight,
        flags | SWP_NOACTIVATE);
}

// Places and shows the tree and notes the selection for OnCancel. Changing the dropped size of an
// open list runs it again, which renews the noted path too.
void ComboTree::DisplayTree()
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    // Shown without the activation, so that the focus stays in the edit.
    PlaceTree(SWP_SHOWWINDOW);
    m_beginPath = m_tree.GetTreePath(m_tree.GetSelectedItem());
    m_bDroppedState = TRUE;
    // Only the message goes to the tree; the keyboard focus itself remains where it was.
    m_tree.PostMessage(WM_SETFOCUS);
}

void ComboTree::RepaintFace()
{
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.Invalidate();
    if (m_dropDownButton.GetSafeHwnd() != nullptr)
        m_dropDownButton.Invalidate();
    if (m_hWnd != nullptr)
        Invalidate();
}

void ComboTree::ShowTree()
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    // The edit takes the focus before the tree appears, as the keys are to arrive there while the
    // list is open.
    m_edit.SetFocus();
    DisplayTree();
    SendParentComboMessage(CBN_DROPDOWN);
    m_parentHook.HookParent();
    RepaintFace();
}

// Closes the list without sending the parent a message or touching text or selection; that is left
// to OnSelection and OnCancel. The state is cleared first, so code reached during the hiding
// already sees a closed list.
void ComboTree::HideTree()
{
    m_bDroppedState = FALSE;
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.ShowWindow(SW_HIDE);
    m_parentHook.UnhookParent();
    RepaintFace();
}

void ComboTree::OnSelection()
{
    const HTREEITEM selected = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetSelectedItem() : nullptr;
    if (selected != nullptr) {
        // The text is set before CBN_SELENDOK, so a parent that reads it in its handler gets the
        // new one. The list is still open at that moment.
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.SetWindowText(m_tree.GetItemText(selected));
        Invalidate();
        SendParentComboMessage(CBN_SELENDOK);
    }
    HideTree();
}

void ComboTree::OnCancel()
{
    // Goes back to the item selected when the list was shown, looked up by path. If it is no
    // longer found, the present selection stays. The edit needs no reset, as moving through the
    // tree does not set its text here.
    if (const HTREEITEM begin = m_tree.FindString(m_beginPath))
        m_tree.SelectItem(begin);
    SendParentComboMessage(CBN_SELENDCANCEL);
    HideTree();
}

// Does nothing if the list is already in the state asked for. Closing this way neither takes over
// the selected text nor restores the earlier selection.
void ComboTree::ShowDropDown(BOOL bShow)
{
    if (bShow && !m_bDroppedState)
        ShowTree();
    else if (!bShow && m_bDroppedState)
        HideTree();
}

void ComboTree::DropdownButtonClick()
{
    // A click on the button of an open list accepts the selection, like Enter.
    if (m_bDroppedState)
        OnSelection();
    else
        ShowTree();
}

void ComboTree::OnDropdownButton() { DropdownButtonClick(); }

int ComboTree::SetDroppedWidth(UINT nWidth)
{
    m_nDroppedWidth = static_cast<int>(nWidth);
    if (m_bDroppedState)
        DisplayTree();
    return 0;
}

int ComboTree::SetDroppedHeight(UINT nHeight)
{
    m_nDroppedHeight = static_cast<int>(nHeight);
    if (m_bDroppedState)
        DisplayTree();
    return 0;
}

void ComboTree::GetDroppedControlRect(RECT* pRect) const
{
    if (pRect != nullptr)
        CalculateDroppedRect(pRect);
}

namespace {
// Compares cursor and window in screen coordinates, so it does not depend on which window gets the
// mouse messages.
BOOL CursorIn(const CWnd& wnd)
{
    if (wnd.GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect.PtInRect(cursor);
}
} // namespace

BOOL ComboTree::IsMouseOnButton() const { return CursorIn(m_dropDownButton); }
BOOL ComboTree::IsMouseOnEdit() const { return CursorIn(m_edit); }

BOOL ComboTree::IsEditHighlightOn() const
{
    const HWND focus = ::GetFocus();
    return focus != nullptr &&
        (focus == m_hWnd || focus == m_edit.GetSafeHwnd() || focus == m_dropDownButton.GetSafeHwnd());
}

// -------------------------------------------------------------- keyboard

void ComboTree::MoveTabFocus()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // Starts from the combo itself, not from its edit or button, so that Tab leaves the whole
    // control. A negative key state means Shift is down, which goes backwards.
    if (CWnd* next = parent->GetNextDlgTabItem(this, ::GetKeyState(VK_SHIFT) < 0))
        next->SetFocus();
}

// Handles the keys that close an open list: Alt+Up, Enter and Tab accept, Escape cancels. FALSE
// means the key was used here or the list is closed; TRUE lets the caller pass it on to the tree.
BOOL ComboTree::OnKeyDropdownActive(UINT message, UINT key)
{
    if (!m_bDroppedState)
        return FALSE;
    if ((message == WM_SYSKEYDOWN && key == VK_UP) || key == VK_RETURN) {
        OnSelection();
        return FALSE;
    }
    if (key == VK_ESCAPE) {
        OnCancel();
        return FALSE;
    }
    if (message == WM_KEYDOWN && key == VK_TAB) {
        OnSelection();
        MoveTabFocus();
        return FALSE;
    }
    return TRUE;
}

// The counterpart for a closed list, with the same meaning of the result: Alt+Down opens it and
// Tab moves on.
BOOL ComboTree::OnKeyDropdownInactive(UINT message, UINT key)
{
    if (m_bDroppedState)
        return FALSE;
    if (message == WM_SYSKEYDOWN && key == VK_DOWN) {
        ShowTree();
        return FALSE;
    }
    if (message == WM_KEYDOWN && key == VK_TAB) {
        MoveTabFocus();
        return FALSE;
    }
    return TRUE;
}

BOOL ComboTree::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return CWnd::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if (m_bDroppedState) {
        // The list may already be closed when this returns, so the answer depends on the key and
        // not on the state. An Escape that went on could also close the dialog around the control.
        if (!OnKeyDropdownActive(pMsg->message, key))
            return key == VK_ESCAPE;  // Escape is eaten; the others go on to the edit
        // The focus is in the edit, so the tree gets keys such as the arrows only by being sent
        // them here. A result of 0 counts as handled by the tree.
        if (m_tree.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam) == 0)
            return key == VK_ESCAPE;
        return CWnd::PreTranslateMessage(pMsg);
    }
    if (!OnKeyDropdownInactive(pMsg->message, key))
        return FALSE;
    return CWnd::PreTranslateMessage(pMsg);
}

// ----------------------------------------------------------- focus, face

void ComboTree::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (::GetFocus() != m_dropDownButton.GetSafeHwnd() && m_edit.GetSafeHwnd() != nullptr)
        m_edit.Invalidate();
}

void ComboTree::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    Invalidate();
}

BOOL ComboTree::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A non-zero lParam marks a message from a child control. The edit is repainted because
    // IsEditHighlightOn also counts focus on the button, so its answer may have changed.
    if (HIWORD(wParam) == BN_KILLFOCUS && lParam != 0 && m_edit.GetSafeHwnd() != nullptr)
        m_edit.Invalidate();
    return CWnd::OnCommand(wParam, lParam);
}

// Asks the dialog manager to leave Tab, Enter and the arrow keys to this window when it has the
// focus.
UINT ComboTree::OnGetDlgCode() { return CWnd::OnGetDlgCode() | DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

LRESULT ComboTree::SendParentComboMessage(UINT nCode)
{
    const HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (parent == nullptr)
        return 0;
    // Laid out as a combo box does it: the control id in the low word, the code in the high word
    // and the window handle in lParam. The parent can thus use its usual CBN_ handlers, and they
    // have finished when this returns.
    return ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}
