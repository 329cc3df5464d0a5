// ComboTree: a control that looks and behaves like a drop-down-list combo
// box but drops a tree (ComboTreeDropList) instead of a list. Its face is a
// display-only text field with the selected item's text and a drop-down
// arrow; the arrow, a click in the field or Alt+Down opens the tree below
// the control (above it, or right-aligned, at the screen's edges). Enter, a
// double click on a leaf or the arrow accept; Escape, or a click, move or
// menu command of the parent window cancel. It reports to its parent with
// the combo box notifications, so a form handles it like a combo box;
// optionally the tree carries three-state check boxes.
//
// The tree opens without taking the activation: the keyboard focus stays in
// the text field and the keys reach the tree through PreTranslateMessage.
#pragma once

#include "FrontEnd/Manager/framework/controls/ComboTreeDropList.h"
#include "FrontEnd/Manager/framework/controls/ComboTreeParts.h"
#include "Platform/Gui/Wnd.h"

class ComboTree : public CWnd {
    DECLARE_DYNAMIC(ComboTree)
public:
    // The check-changed notification, beside the standard CBN_ codes.
    static constexpr UINT kCheckChanged = 0x88F3;
    static constexpr UINT kButtonId = 4317;
    static constexpr UINT kEditId = 4318;
    static constexpr UINT kTreeId = 4319;

    ComboTree();
    ~ComboTree() override;

    // Fails without a parent.
    BOOL Create(const RECT& rect, int nDroppedWidth, int nDroppedHeight, CWnd* pParent, UINT nID);
    // Takes the place of the ordinary combo box nID of pParent, which goes.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    ComboTreeDropList& GetTree() { return m_tree; }
    ComboTreeEdit& GetEdit() { return m_edit; }
    ComboTreeButton& GetDropDownButton() { return m_dropDownButton; }

    // ---------------------------------------------------- text and items
    CString GetWindowText() const;
    void SetWindowText(LPCTSTR lpszText);
    HTREEITEM AddString(LPCTSTR lpszPath) { return m_tree.AddString(lpszPath); }
    HTREEITEM FindString(LPCTSTR lpszPath, HTREEITEM hStart = nullptr) const
    {
        return m_tree.FindString(lpszPath, hStart);
    }
    HTREEITEM FindChildItem(LPCTSTR lpszText, HTREEITEM hParent) const
    {
        return m_tree.FindChildItem(lpszText, hParent);
    }
    HTREEITEM FindChildItemData(DWORD dwData, HTREEITEM hParent) const
    {
        return m_tree.FindChildItemData(dwData, hParent);
    }
    HTREEITEM GetNextItem(HTREEITEM hItem) const { return m_tree.GetNextItem(hItem); }
    HTREEITEM GetPrevItem(HTREEITEM hItem) const { return m_tree.GetPrevItem(hItem); }
    HTREEITEM GetLastItem(HTREEITEM hItem) const { return m_tree.GetLastItem(hItem); }
    HTREEITEM GetLastSibling(HTREEITEM hItem) const { return m_tree.GetLastSibling(hItem); }
    void ExpandBranch(HTREEITEM hItem) { m_tree.ExpandBranch(hItem); }
    void CollapseBranch(HTREEITEM hItem) { m_tree.CollapseBranch(hItem); }
    void CollapseAllSiblings(HTREEITEM hItem) { m_tree.CollapseAllSiblings(hItem); }
    CString GetTreePath(HTREEITEM hItem) const { return m_tree.GetTreePath(hItem); }
    CString GetCurrentTreePath() const { return m_tree.GetCurrentTreePath(); }
    // Selects the item at the path (looked for from the root items; hStart
    // is not used), shows its text (empty when there is none) and tells the
    // parent CBN_SELCHANGE either way.
    HTREEITEM SelectString(LPCTSTR lpszPath, HTREEITEM hStart = nullptr);
    // Deletes the item with its subtree; -1 when that fails.
    int DeleteString(HTREEITEM hItem);
    void ResetContent();
    HTREEITEM GetCurSel() const;
    // -1 when the item's text is empty.
    int GetLBText(HTREEITEM hItem, CString& text) const;
    DWORD GetItemData(HTREEITEM hItem) const;
    int SetItemData(HTREEITEM hItem, DWORD dwData);
    wchar_t GetPathDelimiter() const { return m_tree.GetPathDelimiter(); }
    void SetPathDelimiter(wchar_t chDelimiter) { m_tree.SetPathDelimiter(chDelimiter); }

    // --------------------------------------------------------- check boxes
    BOOL GetHasCheckboxes() const { return m_bHasCheckboxes; }
    // A change is refused (FALSE) once the tree window exists.
    BOOL SetHasCheckboxes(BOOL bHasCheckboxes);
    // Checks (TRUE) or unchecks (FALSE) the item; asking an item that is not
    // checked to be unchecked only refreshes it, so a partly checked item
    // stays partly checked.
    BOOL SetCheck(HTREEITEM hItem, BOOL bCheck);
    BOOL IsItemChecked(HTREEITEM hItem) const { return m_tree.IsItemChecked(hItem); }
    HTREEITEM GetFirstCheckedItem() const { return m_tree.GetFirstCheckedItem(); }
    HTREEITEM GetNextCheckedItem(HTREEITEM hItem) const { return m_tree.GetNextCheckedItem(hItem); }
    HTREEITEM GetPrevCheckedItem(HTREEITEM hItem) const { return m_tree.GetPrevCheckedItem(hItem); }

    // ----------------------------------------------------------- drop-down
    void ShowTree();
    // Closes the tree without telling the parent.
    void HideTree();
    // Places the open tree; the opening path is remembered here.
    void DisplayTree();
    // Moves the open tree under the box again (the box's window moved).
    void PlaceTree(UINT flags = 0);
    // Accepts the tree's selection (CBN_SELENDOK when there is one) and closes.
    void OnSelection();
    // Selects again what was selected when the tree opened, tells the parent
    // CBN_SELENDCANCEL and closes.
    void OnCancel();
    // Where the tree opens, in screen coordinates.
    void CalculateDroppedRect(RECT* pRect) const;
    void ShowDropDown(BOOL bShow = TRUE);
    void DropdownButtonClick();
    BOOL GetDroppedState() const { return m_bDroppedState; }
    int GetDroppedWidth() const { return m_nDroppedWidth; }
    int GetDroppedHeight() const { return m_nDroppedHeight; }
    int SetDroppedWidth(UINT nWidth);
    int SetDroppedHeight(UINT nHeight);
    void GetDroppedControlRect(RECT* pRect) const;
    BOOL IsMouseOnButton() const;
    BOOL IsMouseOnEdit() const;
    // The focus is on the control, its edit or its button.
    BOOL IsEditHighlightOn() const;
    // The open and the closed half of the keyboard: FALSE at once in the
    // other state and after acting on a key of the half, TRUE for any other
    // key (the caller lets the message go on).
    BOOL OnKeyDropdownActive(UINT message, UINT key);
    BOOL OnKeyDropdownInactive(UINT message, UINT key);

    // WM_COMMAND to the parent with the control's id and the code; 0 without
    // a parent window.
    LRESULT SendParentComboMessage(UINT nCode);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDropdownButton();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void MoveTabFocus();
    void RepaintFace();

    ComboTreeDropList m_tree;
    ComboTreeEdit m_edit;
    ComboTreeButton m_dropDownButton;
    CString m_beginPath;
    int m_nDroppedWidth = 200;
    int m_nDroppedHeight = 200;
    BOOL m_bDroppedState = FALSE;
    BOOL m_bHasCheckboxes = FALSE;
    ComboTreeHook m_parentHook;
};
