// CTabCtrl: the tab control ("SysTabControl32"): a row of tabs (or
// buttons, TCS_BUTTONS) with a text, an image and item data each, one of
// them selected, over a page area the owner fills.
//
// The control tells its parent through WM_NOTIFY, in the order Windows
// sends them: a click or a key that moves the selection sends
// TCN_SELCHANGING (non-zero refuses: the selection stays) and then
// TCN_SELCHANGE; SetCurSel changes the selection without either. Keys send
// TCN_KEYDOWN first. TCS_OWNERDRAWFIXED sends WM_DRAWITEM (ODT_TAB) for
// every tab, which the class library reflects to DrawItem.
//
// When the tabs of a single-line control do not fit, an up-down control
// (a child of class "msctls_updown32") at the right end scrolls them.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Wnd.h"

class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL SetItemExtra(int nBytes);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const;
    int SetCurSel(int nItem);
    void SetCurFocus(int nItem);
    int GetCurFocus() const;
    // The size of fixed-width (TCS_FIXEDWIDTH) and owner-drawn tabs; the old size.
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int GetRowCount() const;
    // -1: the default minimum; the old minimum.
    int SetMinTabWidth(int cx);
    DWORD GetItemState(int nItem, DWORD dwMask) const;
    BOOL SetItemState(int nItem, DWORD dwMask, DWORD dwState);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0);

    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
        DWORD dwStateMask);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    // bLarger FALSE: the page area of a control of window rectangle *lpRect;
    // TRUE: the window rectangle whose page area is *lpRect.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    void RemoveImage(int nImage);
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    void DeselectAll(BOOL fExcludeFocus);
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE);

    // Draws a tab of a TCS_OWNERDRAWFIXED control; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
