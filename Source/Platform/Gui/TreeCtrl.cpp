// CTreeCtrl over the tree view control's messages, and CTreeView.
#include "Platform/Gui/TreeCtrl.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/PartObject.h"

namespace {
// Nearly every method turns its arguments into one TVM_ message to the control's window and casts
// the result back, so the tree's contents live in the control and not in this class. Item
// properties go through a TVITEM whose mask says which fields count; the getters and setters end
// in GetItem and SetItem. Walking the tree ends in GetNextItem, selecting in Select, and adding in
// the InsertItem that takes a structure. CTreeView lends its own window handle to a member
// CTreeCtrl, so the same methods serve the view.
template <typename T> LPARAM Ptr(T* p) { return reinterpret_cast<LPARAM>(p); }
WPARAM W(UINT n) { return static_cast<WPARAM>(n); }
HTREEITEM Item(LRESULT r) { return reinterpret_cast<HTREEITEM>(r); }
using qel::gui::detail::OwnObjectOrCarrier;
} // namespace

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::~CTreeCtrl() { qel::gui::detail::ReleaseCarrier(m_labelEdit); }

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Must come before the window is created, since WC_TREEVIEW has to be a registered class by
    // then.
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, W(nIndent)); }

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // A null pImageList sends a null handle, which takes the list away from the control. The
    // result stands for the list that was set before.
    const HIMAGELIST list = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageList), Ptr(list))));
}

// Counts the items that fit into the window, not those in the tree, so it can be larger than
// GetCount.
UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight)
{
    // Going through USHORT keeps a negative height within the low word: -1 is sent as 65535, not
    // sign-extended over the whole WPARAM.
    return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<USHORT>(cyHeight))));
}
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) { return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(clr))); }
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) { return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr))); }
COLORREF CTreeCtrl::GetLineColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETLINECOLOR)); }
COLORREF CTreeCtrl::SetLineColor(COLORREF clrNew) { return static_cast<COLORREF>(SendMessage(TVM_SETLINECOLOR, 0, static_cast<LPARAM>(clrNew))); }
DWORD CTreeCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TVM_GETEXTENDEDSTYLE)); }
DWORD CTreeCtrl::SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles)
{
    // Only the bits in dwExMask change. A bit in the mask but not in dwExStyles is cleared; a bit
    // outside the mask keeps its value.
    return static_cast<DWORD>(SendMessage(TVM_SETEXTENDEDSTYLE, static_cast<WPARAM>(dwExMask), static_cast<LPARAM>(dwExStyles)));
}

// nCode picks the relation to hItem. For codes that name a place in the whole control, such as the
// root or the caret, the callers below pass null. A null result means there is no such item.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const { return Item(SendMessage(TVM_GETNEXTITEM, W(nCode), Ptr(hItem))); }

// Reads the item's cChildren, which whoever inserts the item may set by hand, and does not count
// children. It can therefore be TRUE for an item whose children are to be added only when it is
// expanded. FALSE also stands for a failed query.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item{};
    item.mask = TVIF_HANDLE | TVIF_CHILDREN;
    item.hItem = hItem;
    if (!GetItem(&item))
        return FALSE;
    return item.cChildren != 0;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
// The last item that expansion makes reachable, which may lie well below the bottom edge of the
// window.
HTREEITEM CTreeCtrl::GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const { return static_cast<BOOL>(SendMessage(TVM_GETITEM, 0, Ptr(pItem))); }
BOOL CTreeCtrl::SetItem(TVITEM* pItem) { return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, Ptr(pItem))); }

// nMask decides which arguments take effect; the others are sent along but ignored. That is why
// the setters below can pass zeros and nulls for what they leave alone.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
    UINT nStateMask, LPARAM lParam)
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = nMask;
    // The structure serves reading and writing alike, so its pointer is not const; a set only
    // reads the text.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grows the buffer until the text fits (a callback text can be of any length).
    for (int cch = 256;; cch *= 4) {
        CString text;
        TVITEM item{};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = text.GetBuffer(cch);
        item.cchTextMax = cch;
        // If the control reports success without writing any text, the result is an empty string
        // and not leftover buffer contents.
        item.pszText[0] = 0;
        const BOOL ok = GetItem(&item);
        // Sets the string's length from the terminator, so it must come before GetLength.
        text.ReleaseBuffer();
        if (!ok)
            return CString();
        // A text that fills the buffer may have been cut. With 256 characters of room, a length of
        // 255 leads to another try with 1024, then 4096, and so on. The last try is at 1048576,
        // whose text is returned even if cut, so the loop always ends.
        if (text.GetLength() < cch - 1 || cch >= (1 << 20))
            return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) { return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0); }

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // On failure the caller's two variables keep their old values.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

// Sets both images at once; to change just one, pass the other's present value from GetItemImage.
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    // The item goes in wParam here, with the mask in lParam, unlike most item messages in this
    // class.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), static_cast<LPARAM>(nStateMask)));
}

// Bits outside nStateMask are left alone: nState 0 with TVIS_BOLD as the mask clears bold and
// nothing else.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

// A result of 0 can mean a stored zero as well as a failed query.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    if (!GetItem(&item))
        return 0;
    return static_cast<DWORD_PTR>(item.lParam);
}

// The control stores the value without looking at it, so memory it points to remains the caller's
// to free.
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The handle is written through lpRect before the message goes out, so null has to be caught
    // first.
    if (lpRect == nullptr)
        return FALSE;
    // The item's handle travels in the rectangle, as the message wants.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    // The rectangle is both input and output. After a FALSE result, as for an item under a
    // collapsed parent, it may still hold the handle's bytes and must not be used as coordinates.
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), Ptr(lpRect)));
}

BOOL CTreeCtrl::GetItemPartRect(HTREEITEM hItem, TVITEMPART nPart, LPRECT lpRect) const
{
    // Filled by position: item, rectangle, part. The control writes the answer through the
    // caller's lpRect.
    TVGETITEMPARTRECTINFO info{hItem, lpRect, nPart};
    return static_cast<BOOL>(SendMessage(TVM_GETITEMPARTRECT, 0, Ptr(&info)));
}

// The state image index is in bits 12 to 15: 0x2000 shifted by 12 gives 2 and TRUE, 0x1000 gives 1
// and FALSE. Any index above 2 counts as ticked too.
BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    // State image 1 is the empty box, 2 the ticked one; no image is no tick.
    return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) >= 2 ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    // The mask covers the whole index, so the old one is replaced. If the new bits were merely
    // added, ticking an empty box would turn 1 into 3 instead of 2.
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2u : 1u), TVIS_STATEIMAGEMASK);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return Item(SendMessage(TVM_INSERTITEM, 0, Ptr(lpInsertStruct))); }

// As in SetItem, nMask says which of the item arguments count. hParent and hInsertAfter always
// apply: TVI_ROOT or null as parent makes a top-level item, and hInsertAfter is a sibling or a
// position such as TVI_LAST.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
    UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT is{};
    is.hParent = hParent;
    is.hInsertAfter = hInsertAfter;
    is.item.mask = nMask;
    is.item.pszText = const_cast<LPTSTR>(lpszItem);
    is.item.iImage = nImage;
    is.item.iSelectedImage = nSelectedImage;
    is.item.state = nState;
    is.item.stateMask = nStateMask;
    is.item.lParam = lParam;
    return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
        hInsertAfter);
}

// The item's whole subtree goes with it, so handles to its descendants are invalid afterwards.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    // Null would empty the whole tree, which only DeleteAllItems asks for.
    if (hItem == nullptr)
        return FALSE;
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, Ptr(hItem)));
}

BOOL CTreeCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, Ptr(TVI_ROOT))); }

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, W(nCode), Ptr(hItem))); }
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, W(nCode), Ptr(hItem))); }
// Null is allowed and leaves the tree with no selected item.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
// Null removes the highlight, which is needed when a drag ends; the selection itself is not
// touched.
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, Ptr(hItem))); }

// pt is in client coordinates. The flags are handed over on a miss as well, when they tell where
// the point lies relative to the items; pFlags may be null.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    info.pt = pt;
    const HTREEITEM hit = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return hit;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const { return Item(SendMessage(TVM_HITTEST, 0, Ptr(pHitTestInfo))); }

// Shares m_labelEdit with GetEditControl, and the destructor releases it. A returned pointer
// should therefore not be kept beyond the edit or the life of this object.
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return OwnObjectOrCarrier(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABEL, 0, Ptr(hItem))), m_labelEdit);
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return OwnObjectOrCarrier(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)), m_labelEdit);
}

// TRUE throws the typed text away, FALSE ends the edit as if it were accepted.
BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave)
{
    return static_cast<BOOL>(SendMessage(TVM_ENDEDITLABELNOW, static_cast<WPARAM>(fCancelWithoutSave)));
}

// Sorts by text, and only the direct children of hItem; deeper levels keep their order.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, Ptr(hItem))); }
// The comparison function is given the items' lParam values, not their handles, so items need
// useful data from SetItemData or insertion beforehand.
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, 0, Ptr(pSort))); }

// The message makes a new image list at each call. It does not belong to the control, unlike the
// ones from GetImageList, so the caller has to see to its destruction.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    return qel::gui::detail::NewDragImage(SendMessage(TVM_CREATEDRAGIMAGE, 0, Ptr(hItem)));
}

// A null hItem removes the mark; otherwise fAfter puts it after the item instead of before.
BOOL CTreeCtrl::SetInsertMark(HTREEITEM hItem, BOOL fAfter)
{
    return static_cast<BOOL>(SendMessage(TVM_SETINSERTMARK, static_cast<WPARAM>(fAfter), Ptr(hItem)));
}

// ----------------------------------------------------------------- CTreeView
IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)

CTreeView::CTreeView() : CCtrlView(WC_TREEVIEW, AFX_WS_DEFAULT_VIEW) {}

// The handle in m_control is only borrowed from the view. This body runs before the member's own
// destructor, which then finds no window to act on.
CTreeView::~CTreeView() { m_control.m_hWnd = nullptr; }

// The handle is copied again at each call, so it follows the view's window. Before that window
// exists the returned control has a null handle, and a reference kept from then works only after
// another call.
CTreeCtrl& CTreeView::GetTreeCtrl() const
{
    m_control.m_hWnd = m_hWnd;
    return m_control;
}

BOOL CTreeView::PreCreateWindow(CREATESTRUCT& cs) { return CCtrlView::PreCreateWindow(cs); }
