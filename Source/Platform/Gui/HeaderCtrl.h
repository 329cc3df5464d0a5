// CHeaderCtrl: the column header control ("SysHeader32"): items with a
// title, width, format, image and order; the user resizes items by their
// dividers, clicks them (HDS_BUTTONS) and drags them to another place
// (HDS_DRAGDROP). The header tells its parent through HDN_* notifications:
//
//   resize:  HDN_BEGINTRACK (non-zero refuses), then per move HDN_TRACK and,
//            with HDS_FULLDRAG, HDN_ITEMCHANGING / HDN_ITEMCHANGED; at the
//            end HDN_ENDTRACK (and the changing/changed pair without
//            HDS_FULLDRAG). A divider double-click sends HDN_DIVIDERDBLCLICK.
//   click:   HDN_ITEMCLICK on release over the pressed item; HDN_ITEMDBLCLICK.
//   drag:    HDN_BEGINDRAG (non-zero refuses), HDN_ENDDRAG with the new order
//            in pitem->iOrder (non-zero keeps the old order).
//   HDM_SETITEM sends HDN_ITEMCHANGING / HDN_ITEMCHANGED as well.
//
// Items draw themselves unless HDF_OWNERDRAW sends WM_DRAWITEM (ODT_HEADER)
// to the parent, which the class library reflects to DrawItem; NM_CUSTOMDRAW
// runs at the pre-paint and item pre-paint stages.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CImageList;

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL Layout(HDLAYOUT* pHeaderLayout);
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    int OrderToIndex(int nOrder) const;
    // iCount -1: as many as there are items.
    BOOL GetOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetOrderArray(int iCount, LPINT piArray);
    // The drop mark of a drag, at the divider nearest pt or before item nIndex.
    int SetHotDivider(CPoint pt);
    int SetHotDivider(int nIndex);
    int GetBitmapMargin() const;
    int SetBitmapMargin(int nWidth);
    CImageList* CreateDragImage(int nIndex);

    // Draws an owner-drawn item (HDF_OWNERDRAW); the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
