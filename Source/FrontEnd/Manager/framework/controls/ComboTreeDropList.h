// ComboTreeDropList: the tree that drops down under a ComboTree. Items are
// addressed by path texts: an item's name after the names of its parents,
// joined by the path delimiter ("/" unless set; the futures ladder uses
// "|"). When the combo is set up for check boxes every item carries a
// three-state check in its state image: checking or unchecking an item
// carries down to all its descendants and up to its ancestors, which show a
// partial mark while only some of their children are checked. Selection and
// check changes reach the combo's parent as combo box notifications.
#pragma once

#include "FrontEnd/Manager/framework/controls/ComboTreeTip.h"
#include "FrontEnd/Manager/framework/controls/QelTreeCtrl.h"
#include "Platform/Gui/ImageList.h"

class ComboTree;

class ComboTreeDropList : public CQelTreeCtrl {
    DECLARE_DYNAMIC(ComboTreeDropList)
public:
    // Check states, kept in an item's state image index.
    enum CheckState { CheckNone = 0, CheckOff = 1, CheckOn = 2, CheckPartial = 3 };
    // Modes of SetCheckState.
    enum CheckMode { CheckModeCheck = 0, CheckModeUncheck = 1, CheckModeToggle = 2, CheckModeRefresh = 3 };
    // The check images: four images 13 pixels wide, the first unused (state
    // index 0 shows no box), white masked out.
    static constexpr const wchar_t* kCheckBitmap = L"COMBOTREECHECKS";
    static constexpr int kCheckImageWidth = 13;

    ComboTreeDropList() = default;
    ~ComboTreeDropList() override;

    // Makes the tree window: a hidden top-level tool window owned by the
    // combo's window, so that it can drop over anything in screen
    // coordinates. Fails without a combo.
    BOOL CreateDropDown(CWnd* pOwner, int cx, int cy);

    void SetCombo(ComboTree* pCombo) { m_pCombo = pCombo; }
    ComboTree* GetCombo() const { return m_pCombo; }
    wchar_t GetPathDelimiter() const { return m_chPathDelimiter; }
    void SetPathDelimiter(wchar_t chDelimiter) { m_chPathDelimiter = chDelimiter; }

    // Adds the items of the path that do not exist yet and returns the last
    // one; null for a null or empty path, without a combo, or when the whole
    // path exists already.
    HTREEITEM AddString(LPCTSTR lpszPath);
    // The item at the path; the first name is looked for among hStart and
    // the siblings after it (the root items when hStart is null).
    HTREEITEM FindString(LPCTSTR lpszPath, HTREEITEM hStart = nullptr) const;
    CString GetTreePath(HTREEITEM hItem) const;
    CString GetCurrentTreePath() const { return GetTreePath(GetSelectedItem()); }
    HTREEITEM FindChildItem(LPCTSTR lpszText, HTREEITEM hParent) const;
    HTREEITEM FindChildItemData(DWORD dwData, HTREEITEM hParent) const;

    // Display order (pre-order).
    using CTreeCtrl::GetNextItem;
    HTREEITEM GetNextItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevItem(HTREEITEM hItem) const;
    HTREEITEM GetLastItem(HTREEITEM hItem) const;
    HTREEITEM GetLastSibling(HTREEITEM hItem) const;

    void ExpandBranch(HTREEITEM hItem);
    void CollapseBranch(HTREEITEM hItem);
    void CollapseAllSiblings(HTREEITEM hItem);

    // Check boxes; each answers FALSE or null while they are not in effect.
    BOOL SetCheckState(HTREEITEM hItem, int nMode);
    BOOL IsItemChecked(HTREEITEM hItem) const;
    HTREEITEM GetFirstCheckedItem() const;
    HTREEITEM GetNextCheckedItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevCheckedItem(HTREEITEM hItem) const;
    int GetItemCheckState(HTREEITEM hItem) const;
    bool CheckBoxesInEffect() const;

    ComboTreeTip& GetTip() { return m_tip; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM FindPathItem(HTREEITEM hStart, const CString& path, HTREEITEM& hParent, CString& first,
        CString& rest) const;
    HTREEITEM FindSiblingItem(HTREEITEM hStart, const CString& name) const;
    void SplitPath(const CString& path, CString& first, CString& rest) const;
    HTREEITEM InsertPathItem(const CString& name, HTREEITEM hParent);
    HTREEITEM CheckedFrom(HTREEITEM hItem) const;
    void SetItemCheckState(HTREEITEM hItem, int nState);
    void SetSubtreeCheckState(HTREEITEM hItem, int nState);
    void UpdateParentCheckStates(HTREEITEM hItem);
    void NotifySelChange();

    ComboTree* m_pCombo = nullptr;
    wchar_t m_chPathDelimiter = L'/';
    ComboTreeTip m_tip;
    CImageList m_checkImages;
};
