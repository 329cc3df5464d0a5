/*
 * Keeps the tab control of a property sheet hidden as the source of page texts, images and current
 * index, and shows a tree beside the pages. OnInitDialog lets the base class build tabs and pages,
 * then adds the page frame and the tree; RefillPageTree makes the nodes from the tab texts and
 * stores the page index as item data. A choice in the tree runs through OnPageTreeSelChanging,
 * which switches or hides the page, and then OnPageTreeSelChanged, which renews the caption.
 * Selection messages to the sheet run the other way, with m_bInTreeSelection keeping the tree from
 * activating the page again.
 */
#include "TreeSheet.h"

#include "GuiSystem.h"
#include "QelTheme.h"
#include "QelTreeCtrl.h"
#include "SheetPageFrame.h"

#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CTreeSheet, CPropertySheet)
    ON_WM_DESTROY()
    ON_MESSAGE(PSM_ADDPAGE, &CTreeSheet::OnAddPage)
    ON_MESSAGE(PSM_REMOVEPAGE, &CTreeSheet::OnRemovePage)
    ON_MESSAGE(PSM_SETCURSEL, &CTreeSheet::OnSetCurSel)
    ON_MESSAGE(PSM_SETCURSELID, &CTreeSheet::OnSetCurSelId)
    ON_MESSAGE(PSM_ISDIALOGMESSAGE, &CTreeSheet::OnIsDialogMessage)
    ON_NOTIFY(TVN_SELCHANGINGA, CTreeSheet::s_unPageTreeId, &CTreeSheet::OnPageTreeSelChanging)
    ON_NOTIFY(TVN_SELCHANGINGW, CTreeSheet::s_unPageTreeId, &CTreeSheet::OnPageTreeSelChanging)
    ON_NOTIFY(TVN_SELCHANGEDA, CTreeSheet::s_unPageTreeId, &CTreeSheet::OnPageTreeSelChanged)
    ON_NOTIFY(TVN_SELCHANGEDW, CTreeSheet::s_unPageTreeId, &CTreeSheet::OnPageTreeSelChanged)
END_MESSAGE_MAP()

namespace {
// Item data of a node without a page. Compare with this constant before narrowing to int: in a
// 64-bit build it differs from -1 cast to DWORD_PTR.
constexpr DWORD_PTR kNoPage = static_cast<DWORD_PTR>(0xFFFFFFFF);
// Both colours are greys with three equal bytes, so the blue-green-red order of COLORREF makes no
// difference here.
constexpr COLORREF kSkinTreeBack = 0x181818;
constexpr COLORREF kSkinTreeText = 0xE6E6E6;
} // namespace

CTreeSheet::CTreeSheet() = default;

CTreeSheet::CTreeSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CTreeSheet::CTreeSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

// OnDestroy nulls both pointers after deleting, so after a normal close these deletes do nothing.
CTreeSheet::~CTreeSheet()
{
    // A sheet whose window went without WM_DESTROY reaching it.
    delete m_pPageTree;
    delete m_pPageFrame;
}

// ------------------------------------------------------------------- settings
BOOL CTreeSheet::SetTreeViewMode(BOOL bTreeViewMode, BOOL bPageCaption, BOOL bTreeImages)
{
    // OnInitDialog reads these settings once to lay out the sheet, hence the refusal as soon as a
    // window exists.
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    m_bTreeMode = bTreeViewMode;
    if (bTreeViewMode) {
        m_bShowPageCaption = bPageCaption;
        m_bUseTreeImages = bTreeImages;
    }
    return TRUE;
}

// The sheet grows by this width, but the tree gets 5 pixels less as a gap before the pages: 150
// gives a tree 145 wide.
BOOL CTreeSheet::SetTreeWidth(int nWidth)
{
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    m_nTreeWidth = nWidth;
    return TRUE;
}

void CTreeSheet::SetEmptyPageText(LPCTSTR lpszEmptyPageText) { m_strEmptyPageText = lpszEmptyPageText; }

DWORD CTreeSheet::SetEmptyPageTextFormat(DWORD dwFormat)
{
    // The frame lives from OnInitDialog to OnDestroy; outside that time the format is not kept for
    // later and the result is 0.
    return m_pPageFrame != nullptr ? m_pPageFrame->SetMessageFormat(dwFormat) : 0;
}

BOOL CTreeSheet::SetTreeDefaultImages(CImageList* pImages)
{
    // Exactly two, because the tree finds them by counting from the end of m_ilTree: count - 2 for
    // a node without a page, count - 1 for a page without an image.
    if (pImages == nullptr || pImages->GetSafeHandle() == nullptr || pImages->GetImageCount() != 2)
        return FALSE;
    if (m_ilDefault.GetSafeHandle() != nullptr)
        m_ilDefault.DeleteImageList();
    if (!m_ilDefault.Create(pImages))
        return FALSE;
    // Nodes hold image indices into m_ilTree, which RefillPageTree rebuilds, so a live tree has to
    // be filled anew.
    if (GetSafeHwnd() != nullptr)
        RefillPageTree();
    return TRUE;
}

BOOL CTreeSheet::SetTreeDefaultImages(UINT unBitmapID, int cx, COLORREF crMask)
{
    // This list ends with the call; the other overload builds m_ilDefault from it and keeps no
    // pointer to it.
    CImageList images;
    if (!images.Create(unBitmapID, cx, 0, crMask) || images.GetImageCount() != 2)
        return FALSE;
    return SetTreeDefaultImages(&images);
}

// Only fills in the page's PROPSHEETPAGE, which the property sheet reads when it creates the page,
// so call it before that. An icon set earlier is not destroyed here.
BOOL CTreeSheet::SetPageIcon(CPropertyPage* pPage, HICON hIcon)
{
    if (pPage == nullptr || hIcon == nullptr)
        return FALSE;
    pPage->m_psp.dwFlags |= PSP_USEHICON;
    pPage->m_psp.hIcon = hIcon;
    return TRUE;
}

BOOL CTreeSheet::SetPageIcon(CPropertyPage* pPage, UINT unIconId)
{
    return SetPageIcon(pPage, ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(unIconId)));
}

// ImageList_GetIcon makes a new icon that someone has to destroy; DestroyPageIcon can do so. A
// failed extraction gives null, which the HICON overload answers with FALSE.
BOOL CTreeSheet::SetPageIcon(CPropertyPage* pPage, CImageList& Images, int nImage)
{
    return SetPageIcon(pPage, ImageList_GetIcon(Images.GetSafeHandle(), nImage, ILD_NORMAL));
}

BOOL CTreeSheet::DestroyPageIcon(CPropertyPage* pPage)
{
    if (pPage == nullptr || (pPage->m_psp.dwFlags & PSP_USEHICON) == 0 || pPage->m_psp.hIcon == nullptr)
        return FALSE;
    ::DestroyIcon(pPage->m_psp.hIcon);
    // Flag and handle are cleared together, so a second call returns FALSE and does not destroy
    // the same icon twice.
    pPage->m_psp.dwFlags &= ~PSP_USEHICON;
    pPage->m_psp.hIcon = nullptr;
    return TRUE;
}

// ---------------------------------------------------------------- page paths
CString CTreeSheet::SplitPageTreePath(CString& strRest)
{
    // `from` moves past each "::" that turns out not to separate, so the search goes on in the
    // same text without changing it.
    int from = 0;
    for (;;) {
        const int i = strRest.Find(_T("::"), from);
        // No separator is left: the whole rest is the last component, and the emptied strRest
        // tells CreatePageTreeItem to stop.
        if (i < 0) {
            CString whole = strRest;
            strRest.Empty();
            whole.Replace(_T("\\::"), _T("::"));
            whole.Replace(_T("\\\\"), _T("\\"));
            return whole;
        }
        if (i == 0) {
            from = 1; // a separator at the start is no separator
            continue;
        }
        // An odd run of backslashes before "::" escapes it; an even run is made of escaped
        // backslashes and leaves the separator in force. So "a\::b::c" gives "a::b" with rest "c",
        // while "a\\::b" gives "a\" with rest "b".
        int backslashes = 0;
        while (i - 1 - backslashes >= 0 && strRest[i - 1 - backslashes] == _T('\\'))
            ++backslashes;
        if (backslashes % 2 == 1) {
            from = i + 1;
            continue;
        }
        CString component = strRest.Left(i);
        strRest = strRest.Mid(i + 2);
        component.Replace(_T("\\::"), _T("::"));
        component.Replace(_T("\\\\"), _T("\\"));
        return component;
    }
}

CString CTreeSheet::GenerateEmptyPageMessage(LPCTSTR lpszEmptyPageMessage, LPCTSTR lpszCaption)
{
    // The caption fills the format's "%s"; "%%" is a percent sign. Other
    // directives stay as written, so a text never reads what is not there.
    const CString format = lpszEmptyPageMessage ? lpszEmptyPageMessage : _T("");
    CString text;
    bool filled = false;
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == _T('%') && i + 1 < format.GetLength()) {
            if (format[i + 1] == _T('%')) {
                text += _T('%');
                ++i;
                continue;
            }
            // Only the first "%s" takes the caption; a second one is copied as it stands. "%s:
            // 100%%" with the caption "Risk" becomes "Risk: 100%".
            if (format[i + 1] == _T('s') && !filled) {
                text += lpszCaption ? lpszCaption : _T("");
                filled = true;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

// The sheet owns the result and frees it with delete, so an override must return an object made
// with new. OnInitDialog throws std::bad_alloc on null and creates the window itself.
CTreeCtrl* CTreeSheet::CreatePageTreeObject() { return new CQelTreeCtrl; }

// Owned and deleted by the sheet like the tree object, with the same bad_alloc on null.
CSheetPageFrame* CTreeSheet::CreatePageFrame() { return new CSheetPageFrameDefault; }

// ---------------------------------------------------------------- the tree
HTREEITEM CTreeSheet::CreatePageTreeItem(LPCTSTR lpszPath, HTREEITEM hParent)
{
    // Takes one component off the path, finds or adds its node under hParent and recurses with the
    // rest. "Risk::Options" first yields "Risk" at the root, then returns the node "Options" below
    // it.
    CString rest = lpszPath;
    const CString component = SplitPageTreePath(rest);
    HTREEITEM item = m_pPageTree->GetChildItem(hParent == TVI_ROOT ? nullptr : hParent);
    if (hParent == TVI_ROOT)
        item = m_pPageTree->GetRootItem();
    // Reusing a sibling with the same text is what gathers "Risk::Options" and "Risk::Limits"
    // under a single "Risk".
    for (; item != nullptr; item = m_pPageTree->GetNextSiblingItem(item))
        if (m_pPageTree->GetItemText(item) == component)
            break;
    if (item == nullptr) {
        item = m_pPageTree->InsertItem(component, hParent, TVI_LAST);
        if (item == nullptr)
            return nullptr;
        // Each new node starts without a page; RefillPageTree then puts the index on the last
        // component's node. "Risk" may therefore come after "Risk::Options" and still get its
        // page.
        m_pPageTree->SetItemData(item, kNoPage);
        if (!rest.IsEmpty() && m_bUseTreeImages && m_ilDefault.GetSafeHandle() != nullptr) {
            const int image = m_ilTree.GetImageCount() - 2;
            m_pPageTree->SetItemImage(item, image, image);
        }
    }
    return rest.IsEmpty() ? item : CreatePageTreeItem(rest, item);
}

void CTreeSheet::RefillPageTree()
{
    CTabCtrl* tab = GetTabControl();
    if (GetSafeHwnd() == nullptr || tab == nullptr || tab->GetSafeHwnd() == nullptr || m_pPageTree == nullptr)
        return;
    // The tree is rebuilt from nothing because adding or removing a page shifts the indices stored
    // in the nodes.
    m_pPageTree->DeleteAllItems();
    if (m_bUseTreeImages) {
        while (m_ilTree.GetImageCount() > 0)
            m_ilTree.Remove(0);
        // The tab's images go in first so that a tab item's iImage can be used unchanged as an
        // index into m_ilTree.
        if (CImageList* tabImages = tab->GetImageList()) {
            for (int i = 0; i < tabImages->GetImageCount(); ++i) {
                if (HICON icon = tabImages->ExtractIcon(i)) {
                    m_ilTree.Add(icon);
                    ::DestroyIcon(icon);
                }
            }
        }
        // The two default images go last, where their distance from the end stays the same however
        // many tab images precede them: with 3 tab images they are at 3 and 4.
        if (m_ilDefault.GetSafeHandle() != nullptr) {
            for (int i = 0; i < 2; ++i) {
                if (HICON icon = m_ilDefault.ExtractIcon(i)) {
                    m_ilTree.Add(icon);
                    ::DestroyIcon(icon);
                }
            }
        }
    }
    for (int i = 0; i < tab->GetItemCount(); ++i) {
        // One element more than cchTextMax, and zeroed, so the text is terminated even at full
        // length.
        wchar_t text[261] = {};
        TCITEM tci{};
        tci.mask = TCIF_TEXT | TCIF_IMAGE;
        tci.pszText = text;
        tci.cchTextMax = 260;
        if (!tab->GetItem(i, &tci))
            continue;
        const HTREEITEM item = CreatePageTreeItem(text);
        if (item == nullptr)
            continue;
        m_pPageTree->SetItemData(item, static_cast<DWORD_PTR>(i));
        if (m_bUseTreeImages) {
            int image = -1;
            // The tab's own image wins; an index outside the list falls back to the last image,
            // the default for a page.
            if (tci.iImage >= 0 && tci.iImage < m_ilTree.GetImageCount())
                image = tci.iImage;
            else if (m_ilDefault.GetSafeHandle() != nullptr)
                image = m_ilTree.GetImageCount() - 1;
            m_pPageTree->SetItemImage(item, image, image);
        }
    }
}

HTREEITEM CTreeSheet::GetPageTreeItem(int nPage, HTREEITEM hRoot)
{
    // The range check also keeps a search for "no page" from matching, since kNoPage is never
    // looked up as a page.
    if (m_pPageTree == nullptr || nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    // Other than TVI_ROOT, hRoot is the first of a row of siblings to search, not their parent;
    // the recursion passes a node's first child. The search is depth first.
    HTREEITEM item = hRoot == TVI_ROOT ? m_pPageTree->GetRootItem() : hRoot;
    for (; item != nullptr; item = m_pPageTree->GetNextSiblingItem(item)) {
        if (m_pPageTree->GetItemData(item) == static_cast<DWORD_PTR>(nPage))
            return item;
        if (m_pPageTree->ItemHasChildren(item))
            if (HTREEITEM found = GetPageTreeItem(nPage, m_pPageTree->GetChildItem(item)))
                return found;
    }
    return nullptr;
}

BOOL CTreeSheet::SelectPageTreeItem(int nPage)
{
    // FALSE both when no node carries the page and when the tree refuses the selection, for
    // example because OnPageTreeSelChanging vetoed it.
    const HTREEITEM item = GetPageTreeItem(nPage);
    return item != nullptr && m_pPageTree->SelectItem(item);
}

BOOL CTreeSheet::SelectCurrentPageTreeItem()
{
    CTabCtrl* tab = GetTabControl();
    if (tab == nullptr || tab->GetSafeHwnd() == nullptr)
        return FALSE;
    return SelectPageTreeItem(tab->GetCurSel());
}

HWND CTreeSheet::VisiblePage() const
{
    // The page's own WS_VISIBLE bit is tested, not IsWindowVisible, which would also be false
    // while a parent window is still hidden. A page hidden by KillActiveCurrentPage counts as
    // none.
    const HWND page = m_hWnd ? reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
    return page != nullptr && (::GetWindowLongPtr(page, GWL_STYLE) & WS_VISIBLE) ? page : nullptr;
}

void CTreeSheet::UpdateCaption()
{
    if (m_pPageTree == nullptr || m_pPageFrame == nullptr)
        return;
    const HWND page = VisiblePage();
    const HTREEITEM item = m_pPageTree->GetSelectedItem();
    if (item == nullptr)
        return;
    const CString text = m_pPageTree->GetItemText(item);
    // With no visible page the frame itself is seen, so it gets the empty-page text made from the
    // node's caption.
    if (page == nullptr)
        m_pPageFrame->SetMessageText(GenerateEmptyPageMessage(m_strEmptyPageText, text));
    CTabCtrl* tab = GetTabControl();
    if (!m_pPageFrame->IsCaptionVisible() || tab == nullptr || tab->GetSafeHwnd() == nullptr)
        return;
    HICON icon = nullptr;
    if (m_bUseTreeImages) {
        // ExtractIcon creates a new icon in either branch; it belongs to this method and is
        // destroyed at the end.
        int image = -1, selected = -1;
        m_pPageTree->GetItemImage(item, image, selected);
        if (image >= 0 && image < m_ilTree.GetImageCount())
            icon = m_ilTree.ExtractIcon(image);
    } else if (page != nullptr && tab->GetImageList() != nullptr) {
        // Requires a visible page: on a node without one the tab control still has the former page
        // as its current item, whose icon would be wrong here.
        TCITEM tci{};
        tci.mask = TCIF_IMAGE;
        if (tab->GetItem(tab->GetCurSel(), &tci) && tci.iImage >= 0)
            icon = tab->GetImageList()->ExtractIcon(tci.iImage);
    }
    m_pPageFrame->SetCaption(text, icon);
    if (icon != nullptr)
        ::DestroyIcon(icon);
}

BOOL CTreeSheet::KillActiveCurrentPage()
{
    // Leaves the page without activating another, for nodes that have none. No visible page means
    // there is nobody to ask, which counts as success.
    const HWND page = VisiblePage();
    if (page == nullptr)
        return TRUE;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = m_hWnd;
    n.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    n.hdr.code = PSN_KILLACTIVE;
    // The page gets the same notification as for a normal page change; a nonzero answer, such as
    // after failed validation, keeps it active and visible.
    if (::SendMessage(page, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n)) != 0)
        return FALSE;
    ::ShowWindow(page, SW_HIDE);
    return TRUE;
}

void CTreeSheet::MoveChildWindows(int nDx, int nDy)
{
    // Shifts all direct children, the hidden tab control and the frame included, so whatever must
    // stay in place has to be created after the call, as the tree is.
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(nDx, nDy);
        child->MoveWindow(&rect);
    }
}

// ------------------------------------------------------------ initialisation
BOOL CTreeSheet::OnInitDialog()
{
    if (m_bTreeMode) {
        // Set before the base OnInitDialog runs, which reads it when it styles the tab control.
        m_bStacked = FALSE;
        int cx = 16, cy = 16;
        // The tree's images take the size of the default images if there are any, else 16 by 16.
        if (m_ilDefault.GetSafeHandle() != nullptr) {
            IMAGEINFO info{};
            if (m_ilDefault.GetImageInfo(0, &info)) {
                cx = info.rcImage.right - info.rcImage.left;
                cy = info.rcImage.bottom - info.rcImage.top;
            }
        }
        if (m_ilTree.GetSafeHandle() == nullptr)
            m_ilTree.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    }
    const BOOL result = CPropertySheet::OnInitDialog();
    CTabCtrl* tab = GetTabControl();
    if (!m_bTreeMode || tab == nullptr || tab->GetSafeHwnd() == nullptr)
        return result;

    // The tab control must stay alive although hidden: texts, images and the current page are
    // still read from it.
    tab->ShowWindow(SW_HIDE);
    tab->EnableWindow(FALSE);
    // Taken before anything moves. The frame starts on this rectangle and is pushed right with the
    // other children, while the tree is created later at the old left edge.
    CRect tabRect;
    tab->GetWindowRect(&tabRect);
    ScreenToClient(&tabRect);

    m_pPageFrame = CreatePageFrame();
    if (m_pPageFrame == nullptr)
        throw std::bad_alloc();
    DWORD frameStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (!IsXPTheme())
        frameStyle |= WS_BORDER;
    m_pPageFrame->CreateFrameWnd(frameStyle, tabRect, this, 0xFFFF);
    m_pPageFrame->SetCaptionVisible(m_bShowPageCaption);
    // The pages lie over the frame.
    if (CWnd* frame = m_pPageFrame->GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Wider by the tree, centred on the owner, everything moved right.
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + m_nTreeWidth, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    MoveChildWindows(m_nTreeWidth, 0);

    // The caption bar is as tall as one row of tabs.
    int captionHeight = 0;
    {
        // A throwaway tab control with one empty item is measured for the height of a tab; if it
        // cannot be created, the height stays 0.
        CTabCtrl probe;
        if (probe.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, tabRect, this, 0x1234)) {
            probe.InsertItem(0, _T(""));
            CRect item;
            if (probe.GetItemRect(0, &item))
                captionHeight = item.Height();
            probe.DestroyWindow();
        }
    }
    m_pPageFrame->SetCaptionHeight(captionHeight);

    CRect treeRect = tabRect;
    if (!m_bShowPageCaption) {
        if (CWnd* frame = m_pPageFrame->GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr) {
            CRect frameRect;
            frame->GetWindowRect(&frameRect);
            ScreenToClient(&frameRect);
            frameRect.bottom -= captionHeight;
            frame->MoveWindow(&frameRect);
        }
        MoveChildWindows(0, -captionHeight);
        treeRect.bottom -= captionHeight + 1;
        GetWindowRect(&window);
        // The window loses the caption height and moves down by half of it, which keeps it
        // centred: with 20, a height of 400 becomes 380 and the top goes down 10.
        const int top = captionHeight / 2;
        SetWindowPos(nullptr, window.left, window.top + top, window.Width(), window.Height() - captionHeight,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }

    m_pPageTree = CreatePageTreeObject();
    if (m_pPageTree == nullptr)
        throw std::bad_alloc();
    treeRect.right = treeRect.left + m_nTreeWidth - 5;
    m_pPageTree->CreateEx(WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY,
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, treeRect, this, s_unPageTreeId);
    if (!qel::skin::kClassicControls) {
        m_pPageTree->SetBkColor(kSkinTreeBack);
        m_pPageTree->SetTextColor(kSkinTreeText);
    }
    if (m_bUseTreeImages) {
        m_pPageTree->SetImageList(&m_ilTree, TVSIL_NORMAL);
        m_pPageTree->SetImageList(&m_ilTree, TVSIL_STATE);
    }

    RefillPageTree();
    // Opens the top two levels, which shows nodes down to the third; deeper ones start folded.
    for (HTREEITEM root = m_pPageTree->GetRootItem(); root != nullptr; root = m_pPageTree->GetNextSiblingItem(root)) {
        m_pPageTree->Expand(root, TVE_EXPAND);
        for (HTREEITEM child = m_pPageTree->GetChildItem(root); child != nullptr;
             child = m_pPageTree->GetNextSiblingItem(child))
            m_pPageTree->Expand(child, TVE_EXPAND);
    }
    if (tab->GetCurSel() >= 0) {
        // The base class has already chosen the page, so the flag lets the tree mark its node
        // without activating it again. OnPageTreeSelChanged ignores the flag and still sets the
        // first caption.
        m_bInTreeSelection = TRUE;
        SelectCurrentPageTreeItem();
        m_pPageTree->SetFocus();
        m_bInTreeSelection = FALSE;
    }
    return result;
}

void CTreeSheet::OnDestroy()
{
    CPropertySheet::OnDestroy();
    if (m_ilTree.GetSafeHandle() != nullptr)
        m_ilTree.DeleteImageList();
    // Nulling the pointers makes later calls of UpdateCaption, RefillPageTree and GetPageTreeItem
    // return early, and sends the keyboard methods to plain page order.
    delete m_pPageTree;
    m_pPageTree = nullptr;
    delete m_pPageFrame;
    m_pPageFrame = nullptr;
}

// ------------------------------------------------------------ sheet messages
// A page added or removed: the tree again, on the current page.
LRESULT CTreeSheet::RefillAfter(LRESULT result)
{
    if (m_bTreeMode && m_pPageTree != nullptr) {
        // The argument `result` comes from Default(), so the base class has already changed the
        // tabs when they are read here.
        RefillPageTree();
        SelectCurrentPageTreeItem();
    }
    return result;
}

// The sheet changed its page: the tree follows without asking the pages.
LRESULT CTreeSheet::FollowSelection(LRESULT result)
{
    if (m_bTreeMode && m_pPageTree != nullptr) {
        m_bInTreeSelection = TRUE;
        SelectCurrentPageTreeItem();
        m_bInTreeSelection = FALSE;
        // Called directly because the tree sends no change notification if the node was selected
        // already, for instance when the page under it has just reappeared.
        UpdateCaption();
    }
    return result;
}

LRESULT CTreeSheet::OnAddPage(WPARAM, LPARAM) { return RefillAfter(Default()); }

LRESULT CTreeSheet::OnRemovePage(WPARAM, LPARAM) { return RefillAfter(Default()); }

LRESULT CTreeSheet::OnSetCurSel(WPARAM, LPARAM) { return FollowSelection(Default()); }

LRESULT CTreeSheet::OnSetCurSelId(WPARAM, LPARAM) { return FollowSelection(Default()); }

LRESULT CTreeSheet::OnIsDialogMessage(WPARAM, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Ctrl+Tab is taken before the base class sees it, so that it steps in tree order and stops at
    // nodes without a page. A negative GetKeyState means the key is down.
    if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0) {
        if (::GetKeyState(VK_SHIFT) < 0)
            ActivatePreviousPage();
        else
            ActivateNextPage();
        return TRUE;
    }
    return Default();
}

void CTreeSheet::OnPageTreeSelChanging(NMHDR* pNotifyStruct, LRESULT* plResult)
{
    *plResult = 0;
    // The selection is only following a page change here; activating the page again would run in a
    // circle.
    if (m_bInTreeSelection)
        return;
    m_bInTreeSelection = TRUE;
    const auto* tv = reinterpret_cast<const NMTREEVIEW*>(pNotifyStruct);
    const DWORD_PTR data = tv->itemNew.hItem ? m_pPageTree->GetItemData(tv->itemNew.hItem) : kNoPage;
    const int page = data == kNoPage ? -1 : static_cast<int>(data);
    // A node without a page still has to ask the current page before leaving it. Either way a
    // refusal sets *plResult to TRUE, which makes the tree keep its old selection.
    const BOOL moved = page < 0 || page >= GetPageCount() ? KillActiveCurrentPage() : SetActivePage(page);
    if (!moved)
        *plResult = TRUE;
    // Activating a page can move the focus into it; taking it back lets the arrow keys go on
    // walking the tree.
    m_pPageTree->SetFocus();
    m_bInTreeSelection = FALSE;
}

void CTreeSheet::OnPageTreeSelChanged(NMHDR*, LRESULT* plResult)
{
    *plResult = 0;
    UpdateCaption();
}

// --------------------------------------------------------------- keyboard
BOOL CTreeSheet::ActivateNextPage()
{
    // Without a tree, step by page index and wrap from the last page to the first.
    if (m_pPageTree == nullptr || m_pPageTree->GetSafeHwnd() == nullptr) {
        const int count = GetPageCount();
        return count > 0 && SetActivePage((GetActiveIndex() + 1) % count);
    }
    const HTREEITEM selected = m_pPageTree->GetSelectedItem();
    HTREEITEM next = nullptr;
    if (selected != nullptr) {
        next = m_pPageTree->GetChildItem(selected);
        // After the first child comes the next sibling, then that of the nearest ancestor having
        // one. From the last leaf under "Risk" this climbs to "Risk" and on to the node after it.
        for (HTREEITEM at = selected; next == nullptr && at != nullptr; at = m_pPageTree->GetParentItem(at))
            next = m_pPageTree->GetNextSiblingItem(at);
    }
    // Past the last node, or with nothing selected, start again at the top.
    if (next == nullptr)
        next = m_pPageTree->GetRootItem();
    return next != nullptr && m_pPageTree->SelectItem(next);
}

HTREEITEM CTreeSheet::GetLastDescendant(HTREEITEM hItem)
{
    // Goes to the last child, then to that one's last child, until a node has none; a leaf returns
    // itself and null returns null.
    for (HTREEITEM child = hItem ? m_pPageTree->GetChildItem(hItem) : nullptr; child != nullptr;
         child = m_pPageTree->GetChildItem(hItem)) {
        while (HTREEITEM sibling = m_pPageTree->GetNextSiblingItem(child))
            child = sibling;
        hItem = child;
    }
    return hItem;
}

BOOL CTreeSheet::ActivatePreviousPage()
{
    if (m_pPageTree == nullptr || m_pPageTree->GetSafeHwnd() == nullptr) {
        const int count = GetPageCount();
        // Adding count keeps the remainder from going negative: with 4 pages, index 0 gives 3.
        return count > 0 && SetActivePage((GetActiveIndex() - 1 + count) % count);
    }
    const HTREEITEM selected = m_pPageTree->GetSelectedItem();
    HTREEITEM previous = nullptr;
    if (selected != nullptr) {
        // Exact reverse of ActivateNextPage: the node shown just above is the deepest last node of
        // the previous sibling, or the parent if there is no such sibling.
        if (HTREEITEM sibling = m_pPageTree->GetPrevSiblingItem(selected))
            previous = GetLastDescendant(sibling);
        else
            previous = m_pPageTree->GetParentItem(selected);
    }
    // Above the first node, wrap to the deepest last node under the last root. An empty tree
    // leaves null, and the result is FALSE.
    if (previous == nullptr) {
        HTREEITEM last = m_pPageTree->GetRootItem();
        while (HTREEITEM sibling = last ? m_pPageTree->GetNextSiblingItem(last) : nullptr)
            last = sibling;
        previous = GetLastDescendant(last);
    }
    return previous != nullptr && m_pPageTree->SelectItem(previous);
}
