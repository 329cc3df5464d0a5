// CTreeCtrl: the tree view control ("SysTreeView32"): items in a hierarchy,
// each with a text, images, a state (selected, expanded, bold, state image:
// the check box of TVS_CHECKBOXES) and item data; CTreeView is a view that
// is such a control.
//
// Items are HTREEITEM handles the control hands out; a handle is never
// reused, so a deleted item's handle finds nothing (operations on it fail)
// instead of reaching another item.
//
// The control tells its parent through WM_NOTIFY, in the order Windows
// sends them:
//
//   selection: TVN_SELCHANGING (non-zero refuses: the old selection stays),
//              then TVN_SELCHANGED; action TVC_BYMOUSE, TVC_BYKEYBOARD or
//              TVC_UNKNOWN (a program's SelectItem).
//   expansion: TVN_ITEMEXPANDING (non-zero refuses), TVN_ITEMEXPANDED.
//   deletion:  TVN_DELETEITEM for every item that goes, children before
//              their parent, while the item can still be read.
//   mouse:     NM_CLICK, NM_DBLCLK, NM_RCLICK; TVN_BEGINDRAG / TVN_BEGINRDRAG
//              when a pressed item is dragged (unless TVS_DISABLEDRAGDROP).
//   keys:      TVN_KEYDOWN for every key, then the key's navigation.
//   editing:   TVN_BEGINLABELEDIT (non-zero refuses), TVN_ENDLABELEDIT with
//              the text (null when cancelled; non-zero keeps the new text).
//   drawing:   NM_CUSTOMDRAW at CDDS_PREPAINT, CDDS_ITEMPREPAINT (clrText,
//              clrTextBk per item), CDDS_ITEMPOSTPAINT and CDDS_POSTPAINT.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/Wnd.h"

class CImageList;

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    ~CTreeCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ------------------------------------------------------------ attributes
    UINT GetCount() const;
    UINT GetIndent() const;
    void SetIndent(UINT nIndent);
    // nImageList: TVSIL_NORMAL or TVSIL_STATE.
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageList);
    UINT GetVisibleCount() const;
    SHORT GetItemHeight() const;
    SHORT SetItemHeight(SHORT cyHeight);
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF clr);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF clr);
    COLORREF GetLineColor() const;
    COLORREF SetLineColor(COLORREF clrNew = CLR_DEFAULT);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles);

    // ------------------------------------------------------------ navigation
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetLastVisibleItem() const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetDropHilightItem() const;
    HTREEITEM GetRootItem() const;

    // ----------------------------------------------------------------- items
    BOOL GetItem(TVITEM* pItem) const;
    BOOL SetItem(TVITEM* pItem);
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
        UINT nStateMask, LPARAM lParam);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    // bTextOnly: the label's rectangle, else the whole row.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    BOOL GetItemPartRect(HTREEITEM hItem, TVITEMPART nPart, LPRECT lpRect) const;
    // The check box of TVS_CHECKBOXES: state image 2 is checked, 1 unchecked.
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
        LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
        HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();

    // ------------------------------------------------------------ operations
    // nCode: TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE (| TVE_COLLAPSERESET).
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // nCode: TVGN_CARET, TVGN_DROPHILITE or TVGN_FIRSTVISIBLE.
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL SelectItem(HTREEITEM hItem);
    BOOL SelectDropTarget(HTREEITEM hItem);
    BOOL SelectSetFirstVisible(HTREEITEM hItem);
    BOOL EnsureVisible(HTREEITEM hItem);
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    BOOL EndEditLabelNow(BOOL fCancelWithoutSave);
    // Sorts hItem's children by their text (TVI_ROOT or null: the root's).
    BOOL SortChildren(HTREEITEM hItem);
    // By the caller's comparison of the items' data; any comparison (even
    // one that is not an order) gives some order of the same items.
    BOOL SortChildrenCB(LPTVSORTCB pSort);
    CImageList* CreateDragImage(HTREEITEM hItem);
    BOOL SetInsertMark(HTREEITEM hItem, BOOL fAfter = TRUE);

private:
    // The object handed out for the label edit when its window has no
    // permanent object of its class: not attached, it only carries the handle.
    mutable CEdit m_labelEdit;
};

// CTreeView: a view that is a tree view control; GetTreeCtrl reaches the
// control's operations.
class CTreeView : public CCtrlView {
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();
    ~CTreeView() override;

    CTreeCtrl& GetTreeCtrl() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    // Not attached (the view is the window's object); it only carries the
    // handle so that the control's operations reach the view's window.
    mutable CTreeCtrl m_control;
};
