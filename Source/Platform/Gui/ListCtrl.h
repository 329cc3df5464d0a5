// CListCtrl: the list view control ("SysListView32") in report view: rows
// of items with sub-items in columns under a header control, item data,
// images, states (selected, focused, check-box state images), sorting by a
// caller's comparison, label editing and owner data (virtual lists).
//
// The control tells its parent through WM_NOTIFY, in the order Windows
// sends them:
//
//   state:   LVN_ITEMCHANGING (non-zero refuses the change), LVN_ITEMCHANGED.
//            A click on a new item deselects the others first, then selects
//            and focuses it.
//   rows:    LVN_INSERTITEM after an insertion, LVN_DELETEITEM before each
//            deletion; LVN_DELETEALLITEMS first when all go (non-zero: no
//            LVN_DELETEITEM per row). A control destroyed with rows deletes
//            them all this way, so that their owner can free their data.
//   mouse:   NM_CLICK / NM_RCLICK on release (then WM_CONTEXTMENU unless
//            NM_RCLICK answered non-zero), NM_DBLCLK then LVN_ITEMACTIVATE,
//            LVN_BEGINDRAG / LVN_BEGINRDRAG when a pressed item is dragged.
//   header:  its notifications (HDN_*, from the header, id 0) go on to the
//            list's parent, whose answer counts; a click on a column also
//            makes LVN_COLUMNCLICK.
//   keys:    LVN_KEYDOWN for every key, then the key's navigation; Enter
//            sends NM_RETURN and LVN_ITEMACTIVATE.
//   focus:   NM_SETFOCUS, NM_KILLFOCUS.
//   editing: LVN_BEGINLABELEDIT (non-zero refuses), LVN_ENDLABELEDIT with the
//            text (null when cancelled; non-zero keeps the text).
//   drawing: NM_CUSTOMDRAW at CDDS_PREPAINT, CDDS_ITEMPREPAINT and, when asked,
//            CDDS_SUBITEM | CDDS_ITEMPREPAINT with clrText / clrTextBk. The
//            erase (WM_ERASEBKGND) paints the empty part of the window, each
//            row its own band.
//   owner data (LVS_OWNERDATA): the control holds only the count, states of
//            the selection and focus; it asks LVN_GETDISPINFO for what it
//            draws or is asked, LVN_ODCACHEHINT before painting a range,
//            LVN_ODFINDITEM for FindItem and type-ahead, LVN_ODSTATECHANGED
//            for a range of rows selected at once.
//
// Only the LVS_REPORT view is laid out as on Windows; the icon, small-icon
// and list views show the rows as the report view does without a header.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CtrlView.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/HeaderCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/Wnd.h"

class CImageList;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    ~CListCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ------------------------------------------------------------ attributes
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF cr);
    // nImageList: LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE.
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageList);
    CHeaderCtrl* GetHeaderCtrl() const;

    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetView() const;
    int SetView(int iView);
    UINT GetCallbackMask() const;
    BOOL SetCallbackMask(UINT nMask);

    int GetItemCount() const;
    // Owner data: the number of rows (no rows are built).
    void SetItemCount(int nItems);
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL);

    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
        LPARAM lParam);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
        LPARAM lParam, int nIndent);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // nItem -1: every item.
    BOOL SetItemState(int nItem, LVITEM* pItem);
    // The check box of LVS_EX_CHECKBOXES (state image 2 checked, 1 not).
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);

    // The next item after nItem (-1: from the start) with the LVNI_ flags.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);
    int GetHotItem() const;
    int SetHotItem(int iIndex);

    // nCode: LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const;
    BOOL SetItemPosition(int nItem, POINT pt);
    BOOL GetViewRect(LPRECT lpRect) const;
    BOOL GetOrigin(LPPOINT lpPoint) const;
    BOOL GetItemSpacing(BOOL fSmall, int* pnHorzSpacing, int* pnVertSpacing) const;
    CSize SetIconSpacing(int cx, int cy);
    CSize SetIconSpacing(CSize size);
    CSize ApproximateViewRect(CSize sz = CSize(-1, -1), int iCount = -1) const;
    int GetStringWidth(LPCTSTR lpsz) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL IsItemVisible(int index) const;
    DWORD GetHoverTime() const;
    DWORD SetHoverTime(DWORD dwHoverTime = static_cast<DWORD>(-1));

    // --------------------------------------------------------------- columns
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    // cx: pixels, LVSCW_AUTOSIZE (widest text) or LVSCW_AUTOSIZE_USEHEADER.
    BOOL SetColumnWidth(int nCol, int cx);
    // iCount -1: as many as there are columns.
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetColumnOrderArray(int iCount, LPINT piArray);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
        int nSubItem = -1);
    BOOL DeleteColumn(int nCol);

    // ------------------------------------------------------------ operations
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    // Scrolls by size.cx pixels and size.cy pixels (rounded to whole rows).
    BOOL Scroll(CSize size);
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);
    BOOL Arrange(UINT nCode);
    // The comparison gets the items' data (SortItems) or indexes
    // (SortItemsEx); any answers give some order, never a failure.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    // Edits the item's label in place (the user's clicks and F2 need
    // LVS_EDITLABELS, this call does not); the edit, or nullptr when
    // LVN_BEGINLABELEDIT refused.
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    BOOL CancelEditLabel();
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);

    // Draws an item of an LVS_OWNERDRAWFIXED list; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The objects handed out for the header and the label edit when their
    // windows have no permanent object of their class: not attached, they
    // only carry the handle.
    mutable CHeaderCtrl m_header;
    mutable CEdit m_labelEdit;
};

// CListView: a view that is a list view control; GetListCtrl reaches the
// control's operations.
class CListView : public CCtrlView {
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    ~CListView() override;

    CListCtrl& GetListCtrl() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Not attached (the view is the window's object); it only carries the
    // handle so that the control's operations reach the view's window.
    mutable CListCtrl m_control;
};
