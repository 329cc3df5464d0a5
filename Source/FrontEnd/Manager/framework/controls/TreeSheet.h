// CTreeSheet: a property sheet that shows its pages through a tree at its
// left instead of a row of tabs. A page caption is a path whose components
// are separated by "::" ("Risk::Options" puts the page "Options" under a
// node "Risk"; "\::" is a literal "::" and "\\" a backslash); a node
// without a page of its own shows the empty-page text in the page frame.
// Modes and the tree's width are set before the window exists.
#pragma once

#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/TreeCtrl.h"

class CSheetPageFrame;

class CTreeSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CTreeSheet)
public:
    static constexpr UINT s_unPageTreeId = 32494;

    CTreeSheet();
    explicit CTreeSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CTreeSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CTreeSheet() override;

    // FALSE once the window exists; page caption and tree images are kept
    // only with tree mode on.
    BOOL SetTreeViewMode(BOOL bTreeViewMode = TRUE, BOOL bPageCaption = FALSE, BOOL bTreeImages = FALSE);
    BOOL SetTreeWidth(int nWidth);
    // The node's caption is the format's one argument ("%s").
    void SetEmptyPageText(LPCTSTR lpszEmptyPageText);
    // The frame's message format; the previous one. Needs the window.
    DWORD SetEmptyPageTextFormat(DWORD dwFormat);
    // Exactly two images: a node without a page, a page without an image.
    BOOL SetTreeDefaultImages(CImageList* pImages);
    BOOL SetTreeDefaultImages(UINT unBitmapID, int cx, COLORREF crMask);
    CTreeCtrl* GetPageTreeControl() { return m_pPageTree; }
    CSheetPageFrame* GetPageFrame() { return m_pPageFrame; }

    static BOOL SetPageIcon(CPropertyPage* pPage, HICON hIcon);
    static BOOL SetPageIcon(CPropertyPage* pPage, UINT unIconId);
    static BOOL SetPageIcon(CPropertyPage* pPage, CImageList& Images, int nImage);
    static BOOL DestroyPageIcon(CPropertyPage* pPage);

    // The first component of `strRest` ("::"-separated, escapes resolved);
    // `strRest` keeps what follows the separator, or becomes empty.
    static CString SplitPageTreePath(CString& strRest);

    BOOL OnInitDialog() override;

    BOOL ActivateNextPage();
    BOOL ActivatePreviousPage();

protected:
    virtual CString GenerateEmptyPageMessage(LPCTSTR lpszEmptyPageMessage, LPCTSTR lpszCaption);
    virtual CTreeCtrl* CreatePageTreeObject();
    virtual CSheetPageFrame* CreatePageFrame();

    void RefillPageTree();
    HTREEITEM CreatePageTreeItem(LPCTSTR lpszPath, HTREEITEM hParent = TVI_ROOT);
    HTREEITEM GetPageTreeItem(int nPage, HTREEITEM hRoot = TVI_ROOT);
    BOOL SelectPageTreeItem(int nPage);
    BOOL SelectCurrentPageTreeItem();
    void UpdateCaption();
    BOOL KillActiveCurrentPage();
    void MoveChildWindows(int nDx, int nDy);
    HTREEITEM GetLastDescendant(HTREEITEM hItem);

    afx_msg void OnDestroy();
    afx_msg LRESULT OnAddPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRemovePage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSelId(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIsDialogMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPageTreeSelChanging(NMHDR* pNotifyStruct, LRESULT* plResult);
    afx_msg void OnPageTreeSelChanged(NMHDR* pNotifyStruct, LRESULT* plResult);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bTreeMode = TRUE;
    BOOL m_bShowPageCaption = FALSE;
    BOOL m_bUseTreeImages = FALSE;
    CTreeCtrl* m_pPageTree = nullptr;
    CSheetPageFrame* m_pPageFrame = nullptr;
    BOOL m_bInTreeSelection = FALSE;
    CImageList m_ilTree;
    CImageList m_ilDefault;
    CString m_strEmptyPageText;
    int m_nTreeWidth = 150;

private:
    // The visible page window, or null.
    HWND VisiblePage() const;
    LRESULT RefillAfter(LRESULT result);
    LRESULT FollowSelection(LRESULT result);
};
