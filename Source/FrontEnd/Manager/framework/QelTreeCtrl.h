// CQelTreeCtrl: the program's tree control over the tree view control's
// messages: insert, delete all, sort children, expand, walk and colours.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CQelTreeCtrl : public CWnd {
public:
    CQelTreeCtrl() = default;

    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    BOOL DeleteAllItems();
    BOOL SortChildren(HTREEITEM item);
    BOOL Expand(HTREEITEM item, UINT code);
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    CString GetItemText(HTREEITEM item) const;
    UINT GetItemState(HTREEITEM item, UINT stateMask) const;
    UINT GetCount() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);
};
