// CListCtrl over the list view control's messages, and the views whose
// window is a control (CCtrlView, CListView).
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/ListOrder.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/PartObject.h"

#include <algorithm>
#include <vector>

namespace {
template <typename T> LPARAM Ptr(T* p) { return reinterpret_cast<LPARAM>(p); }
// A negative index such as -1 keeps its value through the unsigned parameter, once the receiver
// casts it back to int.
WPARAM W(int n) { return static_cast<WPARAM>(n); }
using qel::gui::detail::OwnObjectOrCarrier;
} // namespace

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::~CListCtrl()
{
    // GetHeaderCtrl, EditLabel and GetEditControl may hand out these carriers, so a pointer got
    // from them must not be kept beyond the list's life.
    qel::gui::detail::ReleaseCarrier(m_header);
    qel::gui::detail::ReleaseCarrier(m_labelEdit);
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The WC_LISTVIEW class has to exist before a window of it can be made.
    qel::gui::EnsureCommonControls();
    // WS_CHILD is added here, so callers may leave it out.
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// ---------------------------------------------------------------- attributes
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr))); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr)));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, W(nImageList))));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // The control answers with the image list it had before, which lets a caller put it back.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, W(nImageList), Ptr(pImageList->GetSafeHandle()))));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The control gives a bare window handle. OwnObjectOrCarrier turns it into an object and gets
    // m_header as the carrier it may use for that.
    return OwnObjectOrCarrier(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)), m_header);
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // The mask in wParam is 0, which means all bits: dwNewStyle replaces the whole set. To add one
    // style, combine it with GetExtendedStyle first.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
DWORD CListCtrl::GetView() const { return static_cast<DWORD>(SendMessage(LVM_GETVIEW)); }
int CListCtrl::SetView(int iView) { return static_cast<int>(SendMessage(LVM_SETVIEW, W(iView))); }
UINT CListCtrl::GetCallbackMask() const { return static_cast<UINT>(SendMessage(LVM_GETCALLBACKMASK)); }
BOOL CListCtrl::SetCallbackMask(UINT nMask) { return static_cast<BOOL>(SendMessage(LVM_SETCALLBACKMASK, nMask)); }

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
void CListCtrl::SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, W(nItems)); }
BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags)
{
    // The same message as SetItemCount, which leaves the flags at 0.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, W(iCount), static_cast<LPARAM>(dwFlags)));
}

// The row, the column and the wanted fields are read from the structure itself, so they must be
// set before the call.
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, Ptr(pItem))); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, Ptr(pItem))); }

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
    UINT nStateMask, LPARAM lParam)
{
    // An indent of 0 changes nothing unless nMask asks for the indent.
    return SetItem(nItem, nSubItem, nMask, lpszItem, nImage, nState, nStateMask, lParam, 0);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
    UINT nStateMask, LPARAM lParam, int nIndent)
{
    LVITEM item{};
    // Only the fields named in the mask count. SetItemData relies on this: it passes zeros and a
    // null text with LVIF_PARAM alone, and the item keeps its text and image.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.state = nState;
    item.stateMask = nStateMask;
    // LVITEM uses one non-const pointer both for reading and for writing text; a set only reads
    // it, so the const can be cast away.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    item.iIndent = nIndent;
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Grow the buffer until the text fits (the answer is the length copied).
    for (int size = 256;; size *= 2) {
        // A new buffer is made on each round, from 256 characters up to 1048576.
        std::vector<TCHAR> buffer(static_cast<std::size_t>(size));
        LVITEM item{};
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        const int n = static_cast<int>(SendMessage(LVM_GETITEMTEXT, W(nItem), Ptr(&item)));
        // An answer of size - 1 may be a cut text, so it is read again: 255 characters fill the
        // first buffer and are fetched once more with 512. At the upper limit the text is taken as
        // it is. The string is built from item.pszText and not from the buffer, since the control
        // may point it elsewhere.
        if (n < size - 1 || size >= (1 << 20))
            return CString(item.pszText ? item.pszText : _T(""), n);
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    // The length includes the terminator, so 10 leaves room for 9 characters. A longer text is cut
    // here, where the CString form would try a larger buffer.
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, W(nItem), Ptr(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // The row travels in wParam, so iItem stays unset.
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, W(nItem), Ptr(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed read gives 0, the same as an item whose data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, W(nItem), static_cast<LPARAM>(nMask)));
}

// nMask names the bits to touch and nState their new values: state 0 with mask LVIS_SELECTED
// deselects and leaves the focus bit alone. Row -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item{};
    item.stateMask = nMask;
    item.state = nState;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, W(nItem), Ptr(pItem)));
}

// The state image index less one: 1 checked, 0 not, -1 (true) for an item
// without a check box image.
BOOL CListCtrl::GetCheck(int nItem) const
{
    // The image index sits above bit 12: 0x2000 shifts down to 2 and gives 1, 0x1000 gives 0. Test
    // the result against 1 where items may have no image, since -1 is true as well.
    return static_cast<BOOL>(GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // The inverse of GetCheck: index 2 is stored as 0x2000. The mask keeps selection and focus as
    // they are.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2u : 1u), LVIS_STATEIMAGEMASK);
}

// The search begins after nItem, so -1 begins with row 0. The answer is -1 when no item matches.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, W(nItem), static_cast<LPARAM>(nFlags)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

// A position is the index of the next selected item plus one (0: none).
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // The added one keeps row 0 apart from the end: row 0 becomes position 1, while -1 for no
    // selection becomes 0 and ends a loop on the position.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // With rows 2 and 5 selected, position 3 returns 2 and becomes 6; the next call returns 5 and
    // sets it to 0. A position of 0 returns -1 and stays 0.
    const int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    const int next = current >= 0 ? GetNextItem(current, LVNI_SELECTED) : -1;
    // The next row is found before the caller works on the current one, so the current one may be
    // deselected in the loop. Deleting rows shifts the indexes and makes the stored position point
    // at another item.
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return current;
}

int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int iIndex)
{
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(iIndex)));
}
int CListCtrl::GetHotItem() const { return static_cast<int>(SendMessage(LVM_GETHOTITEM)); }
int CListCtrl::SetHotItem(int iIndex) { return static_cast<int>(SendMessage(LVM_SETHOTITEM, W(iIndex))); }

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (lpRect == nullptr)
        return FALSE;
    // The control reads the wanted part of the item from left before it writes the rectangle
    // there.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, W(nItem), Ptr(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    RECT rc{};
    // On the way in, top carries the column and left the area. The local rectangle also keeps ref
    // unchanged when the call fails.
    rc.top = iSubItem;
    rc.left = nArea;
    const BOOL ok = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, W(iItem), Ptr(&rc)));
    if (ok)
        ref = rc;
    return ok;
}

BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEMPOSITION, W(nItem), Ptr(lpPoint)));
}

BOOL CListCtrl::SetItemPosition(int nItem, POINT pt)
{
    // This form of the message takes the point by address, so the coordinates are not squeezed
    // into 16 bits each.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMPOSITION32, W(nItem), Ptr(&pt)));
}

BOOL CListCtrl::GetViewRect(LPRECT lpRect) const { return static_cast<BOOL>(SendMessage(LVM_GETVIEWRECT, 0, Ptr(lpRect))); }
BOOL CListCtrl::GetOrigin(LPPOINT lpPoint) const { return static_cast<BOOL>(SendMessage(LVM_GETORIGIN, 0, Ptr(lpPoint))); }

BOOL CListCtrl::GetItemSpacing(BOOL fSmall, int* pnHorzSpacing, int* pnVertSpacing) const
{
    // Both distances come packed in one answer, the horizontal one in the low word. Either pointer
    // may be null when its value is not wanted.
    const DWORD spacing = static_cast<DWORD>(SendMessage(LVM_GETITEMSPACING, static_cast<WPARAM>(fSmall)));
    if (pnHorzSpacing)
        *pnHorzSpacing = LOWORD(spacing);
    if (pnVertSpacing)
        *pnVertSpacing = HIWORD(spacing);
    return TRUE;
}

CSize CListCtrl::SetIconSpacing(int cx, int cy)
{
    // The answer is the spacing before the change. Each number travels in 16 bits.
    const DWORD old = static_cast<DWORD>(SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy)));
    return CSize(LOWORD(old), HIWORD(old));
}

CSize CListCtrl::SetIconSpacing(CSize size) { return SetIconSpacing(size.cx, size.cy); }

CSize CListCtrl::ApproximateViewRect(CSize sz, int iCount) const
{
    // Width and height are packed into 16 bits each, both in the question and in the answer.
    const DWORD size = static_cast<DWORD>(SendMessage(LVM_APPROXIMATEVIEWRECT, W(iCount), MAKELPARAM(sz.cx, sz.cy)));
    return CSize(LOWORD(size), HIWORD(size));
}

int CListCtrl::GetStringWidth(LPCTSTR lpsz) const { return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, Ptr(lpsz))); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::IsItemVisible(int index) const { return static_cast<BOOL>(SendMessage(LVM_ISITEMVISIBLE, W(index))); }
DWORD CListCtrl::GetHoverTime() const { return static_cast<DWORD>(SendMessage(LVM_GETHOVERTIME)); }
DWORD CListCtrl::SetHoverTime(DWORD dwHoverTime)
{
    return static_cast<DWORD>(SendMessage(LVM_SETHOVERTIME, 0, static_cast<LPARAM>(dwHoverTime)));
}

// ------------------------------------------------------------------- columns
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, W(nCol), Ptr(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, W(nCol), Ptr(pColumn)));
}

int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, W(nCol))); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // The width goes in the low word. A negative value such as LVSCW_AUTOSIZE, which is -1,
    // travels there as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, W(nCol), MAKELPARAM(cx, 0)));
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount)
{
    // A negative count stands for all columns, counted by the header. The caller's array must have
    // room for that many.
    if (iCount < 0) {
        CHeaderCtrl* header = GetHeaderCtrl();
        iCount = header ? header->GetItemCount() : 0;
    }
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, W(iCount), Ptr(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, W(iCount), Ptr(piArray)));
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, W(nCol), Ptr(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means not given. The mask bit is then left out and the control uses its own default,
    // instead of taking -1 as a width.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    // The same rule holds for the subitem.
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, W(nCol))); }

// ---------------------------------------------------------------- operations
int CListCtrl::InsertItem(const LVITEM* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, Ptr(pItem))); }
// The zeros for state, image and data are not named in the mask, so they have no effect.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
    LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, W(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const
{
    // The search begins after nStart; -1 covers the list from its first row.
    return static_cast<int>(SendMessage(LVM_FINDITEM, W(nStart), Ptr(pFindInfo)));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    // The structure goes both ways: the point is read from it, and the flags and the item are
    // written to it.
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, Ptr(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    // The flags are handed over on a miss too, where they tell on which side of the list the point
    // lies.
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, Ptr(pInfo)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, W(nItem), MAKELPARAM(bPartialOK, 0)));
}

BOOL CListCtrl::Scroll(CSize size)
{
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy)));
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    // Both ends are included. The rows are only marked, and the drawing waits for the window's
    // next update.
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, W(nFirst), static_cast<LPARAM>(nLast)));
}

BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, W(nItem))); }
BOOL CListCtrl::Arrange(UINT nCode) { return static_cast<BOOL>(SendMessage(LVM_ARRANGE, nCode)); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // The function compares the items' data values, not their rows, so each item needs data that
    // identifies it before the sort. dwData reaches the function unchanged as its third argument.
    return static_cast<BOOL>(
        SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(dwData), reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // Here the function gets row indexes instead of item data, so one written for SortItems can't
    // be passed as it is.
    return static_cast<BOOL>(
        SendMessage(LVM_SORTITEMSEX, static_cast<WPARAM>(dwData), reinterpret_cast<LPARAM>(pfnCompare)));
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    // The edit window lasts only while the label is being edited, and so does the use of this
    // pointer. GetEditControl shares the same carrier.
    return OwnObjectOrCarrier(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, W(nItem))), m_labelEdit);
}

CEdit* CListCtrl::GetEditControl() const
{
    return OwnObjectOrCarrier(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)), m_labelEdit);
}

BOOL CListCtrl::CancelEditLabel() { return static_cast<BOOL>(SendMessage(LVM_CANCELEDITLABEL)); }

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    return qel::gui::detail::NewDragImage(SendMessage(LVM_CREATEDRAGIMAGE, W(nItem), Ptr(lpPoint)));
}

// Draws nothing; a derived class with owner-drawn items overrides it and is reached through
// OnChildNotify.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The message was sent to the parent and is passed back to the list here. It counts as handled
    // even when DrawItem is not overridden, so CWnd does not get it.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ----------------------------------------------------------------- CListView
IMPLEMENT_DYNCREATE(CListView, CCtrlView)

CListView::CListView() : CCtrlView(WC_LISTVIEW, AFX_WS_DEFAULT_VIEW) {}

// The control only borrowed the view's window. It is destroyed after this body runs, and with the
// handle still set its destructor would treat the window as its own.
CListView::~CListView() { m_control.m_hWnd = nullptr; }

CListCtrl& CListView::GetListCtrl() const
{
    // The handle is copied on each call, so the control follows the view's current window; before
    // the window exists it is null. Nothing is attached, and the window's messages still go to the
    // view.
    m_control.m_hWnd = m_hWnd;
    return m_control;
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs) { return CCtrlView::PreCreateWindow(cs); }

void CListView::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The view and not m_control is the object behind the window, so the message arrives here. An
    // override of DrawItem belongs in the view's class.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CCtrlView::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL ReorderListItems(CListCtrl& list, const std::vector<int>& order)
{
    // The control gets the vector's own memory, with its length in wParam.
    return static_cast<BOOL>(list.SendMessage(LVM_QEL_REORDERITEMS, static_cast<WPARAM>(order.size()),
        reinterpret_cast<LPARAM>(order.data())));
}

int ListItemsData(CListCtrl& list, int first, std::span<LPARAM> into)
{
    // An empty span may have a null pointer, so no message is sent for it.
    if (into.empty())
        return 0;
    LVQELITEMSDATA read;
    // One message reads a whole run of rows, where GetItemData would need a message for each.
    read.first = first;
    read.count = static_cast<int>(into.size());
    read.data = into.data();
    const LRESULT got = list.SendMessage(LVM_QEL_GETITEMSDATA, 0, reinterpret_cast<LPARAM>(&read));
    // The answer is held between 0 and the room given: an error of -1 becomes 0, and the caller
    // can use the result as the length of the filled part.
    return static_cast<int>(std::clamp<LRESULT>(got, 0, read.count));
}

std::vector<LPARAM> ListItemsData(CListCtrl& list, int first, int count)
{
    // The vector starts at full size because the values are written in place. A negative count
    // asks for nothing.
    std::vector<LPARAM> data(static_cast<std::size_t>(std::max(count, 0)));
    // Cut to what was read: if 10 rows are asked for and the control reports 5, five values remain
    // and the unused zeros go.
    data.resize(static_cast<std::size_t>(ListItemsData(list, first, std::span<LPARAM>(data))));
    return data;
}

// The result follows row order, so data[i] belongs to row i until the list changes.
std::vector<LPARAM> ListItemsData(CListCtrl& list) { return ListItemsData(list, 0, list.GetItemCount()); }
