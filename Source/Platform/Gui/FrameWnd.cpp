// CFrameWnd: creation from resources, the view, layout of the control bars,
// command routing and the menus' command states, the caption, closing.
#include "Platform/Gui/FrameWnd.h"

#include "Platform/Gui/ControlBar.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <vector>

// The frames' default texts live in the platform's string table.
QEL_USE_RESOURCES(PlatformStrings);

// Runs a document's top-level window from creation to closing. LoadFrame reads the resources and
// calls Create; the window's WM_CREATE then makes the view from the create context and lays out
// the client area. InitialUpdateFrame later picks the active view, shows the frame and sets the
// caption. The active view pointer steers much of the rest: commands, focus, activation and the
// document behind the title all start from it. Layout can run at once or be left as idle flags,
// which OnIdleUpdateCmdUI works off and clears.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};

CFrameWnd::CFrameWnd()
    : m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_nIDHelp(0), m_bAutoMenuEnable(TRUE), m_nWindow(0),
      m_rectBorder{0, 0, 0, 0}, m_pViewActive(nullptr), m_bInRecalcLayout(FALSE), m_nIdleFlags(0), m_dwDockStyle(0)
{
}

CFrameWnd::~CFrameWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// The frame must therefore be allocated with new, and nobody may use the pointer once its window
// is gone.
void CFrameWnd::PostNcDestroy() { delete this; }

// ----------------------------------------------------------------- creation
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = L"AfxFrameOrView";
    // A frame that shows its document in the caption also puts the document's name first;
    // UpdateFrameTitleForDocument reads this flag.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    // A frame whose resource id has no menu has no menu bar.
    if (lpszMenuName != nullptr)
        hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
    m_strTitle = lpszWindowName ? lpszWindowName : L"";
    // CW_USEDEFAULT has to be passed on as it is: for rectDefault, right minus left would be 0, a
    // window without width.
    const bool defaultSize = rect.right == CW_USEDEFAULT;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
            defaultSize ? CW_USEDEFAULT : rect.right - rect.left, defaultSize ? CW_USEDEFAULT : rect.bottom - rect.top,
            pParentWnd->GetSafeHwnd(), hMenu, pContext)) {
        // A menu is freed along with the window it belongs to; when creation fails, the handle
        // loaded above is freed here.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // The title is the first text of the resource's string.
    const CString strings = qel::gui::LoadResourceString(nIDResource);
    // "Editor\nText" gives the title "Editor"; a string without a newline is the title as a whole.
    const int newline = strings.Find(L'\n');
    m_strTitle = newline >= 0 ? strings.Left(newline) : strings;

    // The frame's icon is the icon of its resource id, when there is one.
    const LPCTSTR id = MAKEINTRESOURCE(nIDResource);
    HICON bigIcon = ::LoadIcon(AfxGetResourceHandle(), id);
    // The menu is looked up first, so that an id without one passes null and Create does not try
    // to load it.
    const BOOL created = Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
        qel::gui::res::FindMenu(AfxGetResourceHandle(), id) ? id : nullptr, 0, pContext);
    // A frame whose window was made and then failed may have deleted itself through PostNcDestroy,
    // so no member is touched on this path.
    if (!created)
        return FALSE;
    if (bigIcon != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
        // LR_SHARED leaves the icon to the system, so it is not destroyed here. Without a small
        // image the big icon serves for both.
        const HANDLE small = ::LoadImage(AfxGetResourceHandle(), id, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
            GetSystemMetrics(SM_CYSMICON), LR_SHARED);
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small : bigIcon));
    }
    // Create keeps the menu handle in a local variable, so it is read back from the window.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(id);
    // With a context the views get their first update from InitialUpdateFrame instead, when it
    // shows the frame.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // The table is loaded once; a second call returns FALSE and keeps the first table.
    if (m_hAccelTable != nullptr)
        return FALSE;
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    // Returning -1 makes Windows destroy the new window, and CreateEx then fails in Create.
    if (!OnCreateClient(lpCreateStruct, pContext))
        return -1;
    // Posted, not sent: it is handled after creation has finished, when a status bar made by a
    // derived class's OnCreate can already exist.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // CreateView makes the view with an empty rectangle; this layout gives it its first real size.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and simply starts with no view.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    // The runtime class may describe something that is no window; such an object is deleted here,
    // because no window will ever do it.
    auto* pView = dynamic_cast<CWnd*>(object);
    if (pView == nullptr) {
        delete object;
        return nullptr;
    }
    const RECT empty{0, 0, 0, 0};
    // A view whose window was made and failed has deleted itself already
    // (PostNcDestroy), so a failed one is not touched again.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, empty, this, nID, pContext))
        return nullptr;
    // The view draws its own sunken edge, so the frame gives up its edge to avoid two nested ones.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::OnDestroy()
{
    // The bars go with the frame; none points back at it afterwards.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = nullptr;
    }
    m_listControlBars.RemoveAll();
    // WM_DESTROY reaches the frame before its child windows are destroyed. Clearing the pointer
    // now keeps later messages from being routed to a view that is going away.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    // The document can refuse, and the frame then stays open with nothing changed.
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // Closing the main window closes every document first.
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
            // Every template is asked before any document is closed, so a refusal at the last one
            // still leaves all documents open.
            if (!pApp->GetNextDocTemplate(pos)->SaveAllModified())
                return;
        }
        // Closing the documents may delete this very frame. The handle is kept in a local variable
        // because m_hWnd could then no longer be read.
        const HWND self = m_hWnd;
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;)
            pApp->GetNextDocTemplate(pos)->CloseAllDocuments(FALSE);
        if (!::IsWindow(self))
            return;
        // Fetched again, since the earlier pointer may belong to a document that was just closed.
        pDocument = GetActiveDocument();
    }
    // The last frame of a document closes the document.
    if (pDocument != nullptr && pDocument->m_bAutoDelete) {
        // One view in another frame is enough to keep the document open; only this frame is then
        // destroyed.
        bool otherFrame = false;
        for (POSITION pos = pDocument->GetFirstViewPosition(); pos != nullptr;) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this) {
                otherFrame = true;
                break;
            }
        }
        if (!otherFrame) {
            // Closing the document can take this frame with it, so the function returns without
            // touching a member.
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

// ---------------------------------------------------------------- views
CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Empty while the old view is told, so that a nested SetActiveView takes effect and shows up
    // as a non-null pointer below.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The old view's deactivation may have chosen another one.
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = pViewNew;
    // bNotify holds back only this call; the old view is told of its deactivation in either case.
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // pView stays null when a view is already active, and the two direct calls to it below are
    // then skipped.
    if (GetActiveView() == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // No notification yet: the view is told by OnActivateView further down, once the frame
            // has been shown.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        // The first window of the program shows the way the program was started.
        if (pApp != nullptr && pApp->m_pMainWnd == nullptr) {
            nCmdShow = pApp->m_nCmdShow;
            // The start mode is used up by the first window; -1 lets ActivateFrame choose for
            // later ones.
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    // The frame counts come before the caption, because the caption shows the frame's number.
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // For -1 a hidden frame is shown normally and a minimized one restored. A frame already on
    // screen keeps -1, and is then neither shown again nor raised.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The keyboard belongs to the view; the frame handles the focus itself only while it has no
    // active view.
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // Read before the default handling and the view move the focus.
    const HWND remembered = (GetStyle() & WS_CHILD) == 0 ? qel::gui::detail::RememberedFocus(m_hWnd) : nullptr;
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    CView* pActiveView = GetActiveView();
    if (pActiveView != nullptr) {
        // A minimized frame does not activate its view, but the view still hears of the frame's
        // state through OnActivateFrame.
        if (nState != WA_INACTIVE && !bMinimized)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
        pActiveView->OnActivateFrame(nState, this);
    }
    // A frame activated again has the focus where it was (a box of one of
    // its bars), not only in its view.
    if (nState != WA_INACTIVE && !bMinimized && remembered != nullptr && remembered != ::GetFocus()
        && ::IsWindow(remembered))
        ::SetFocus(remembered);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view and the bars cover the client area; only what they leave is filled.
    if (m_pViewActive != nullptr || GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE) != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

// --------------------------------------------------------------- routing
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    // The first TRUE ends the route, so a handler in the view or its document hides one for the
    // same id in the frame or the application.
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Accelerators are translated for the frame's window, whichever child has the focus. A key
    // that matches none returns FALSE and goes on as normal input.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::OnInitMenu(CMenu*) { Default(); }

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // Windows keeps the state of the system menu's items itself.
    if (bSysMenu || pMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A pop-up takes the state of its first item's command; it is never disabled for lack of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            // A first item that is a separator (0) or another pop-up (-1) has no command to take a
            // state from; an empty pop-up gives -1 as well.
            if (state.m_pSubMenu == nullptr || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Ids from 0xF000 up are system commands such as SC_SIZE. They have no update handler
            // here and would otherwise be disabled.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler that added or removed items moves the index along.
        const UINT count = pMenu->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            // If a handler at index 5 cuts the menu from 8 items to 6, the index goes back to 3
            // and then passes items that still carry the id just updated. When items were added,
            // only the end of the loop moves.
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

// Windows sends the flags 0xFFFF when the menu closes. For a pop-up the item value is a position,
// not a command id, so it must not be looked up as a string.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU)
{
    // The status bar tells what the item does; leaving the menu puts the idle text back.
    if (nFlags == 0xFFFF)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else if ((nFlags & (MF_POPUP | MF_SEPARATOR)) == 0 && nItemID != 0)
        SetMessageText(nItemID);
}

// ----------------------------------------------------------------- layout
void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and the view can lead back here; the flag stops that inner call. The handle
    // test covers calls made before the window exists.
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // The bars among the children with ids 0 to 0xFFFF take their edges first; the pane gets the
    // rest, less the margins in m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Flags add up, so several requests before the next idle time cost a single layout.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no client area to divide.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Adding a bar twice leaves one entry. The list holds plain pointers and never deletes a bar.
    if (m_listControlBars.Find(pBar) == nullptr)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // GetDlgCtrlID also returns 0 on failure, so 0 must not match a bar.
    if (nID == 0)
        return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr)
        return;
    // In the delayed case both the change of visibility and the layout wait for idle time, so the
    // bar does not appear at its old place.
    if (bDelay) {
        pBar->DelayShow(bShow);
        DelayRecalcLayout();
        return;
    }
    // SW_SHOWNA shows the bar without activating it.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }

// The arguments are ignored: a bar's place follows from the layout, which is only requested here.
void CFrameWnd::DockControlBar(CControlBar*, UINT, LPCRECT) { DelayRecalcLayout(); }

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE lets the command travel on to other handlers when this frame has no such bar.
    if (pBar == nullptr)
        return FALSE;
    // Toggles the bar by its own WS_VISIBLE style, which stays set even while the frame itself is
    // hidden.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr) {
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    // Without such a bar the item is passed on, so that another handler can set its state.
    pCmdUI->ContinueRouting();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        // Paints at once what the new layout uncovered, without waiting for the next WM_PAINT.
        UpdateWindow();
    }
    m_nIdleFlags = 0;
    return 0;
}

// ------------------------------------------------------------- caption
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Without FWS_ADDTOTITLE the caption is left as it is.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// With the title "Editor", the document "a.txt" and m_nWindow 2, the caption is "a.txt:2 - Editor"
// with FWS_PREFIXTITLE and "Editor - a.txt:2" without it. A null name gives "Editor" alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString text;
    CString doc;
    if (lpszDocName != nullptr) {
        doc = lpszDocName;
        if (m_nWindow > 0) {
            CString number;
            number.Format(L":%d", m_nWindow);
            doc += number;
        }
    }
    if (GetStyle() & FWS_PREFIXTITLE) {
        // "Document - Frame", the document's name alone when the frame has no title.
        text = doc;
        if (lpszDocName != nullptr && !m_strTitle.IsEmpty())
            text += L" - ";
        text += m_strTitle;
    } else {
        text = m_strTitle;
        if (lpszDocName != nullptr) {
            if (!text.IsEmpty())
                text += L" - ";
            text += doc;
        }
    }
    CString current;
    GetWindowText(current);
    // Setting the same text again would only make the caption repaint.
    if (current != text)
        SetWindowText(text);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Without a status bar the text is dropped.
    if (CWnd* pBar = GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE))
        pBar->SetWindowText(lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString message;
    // GetMessageString is virtual, so a derived frame can supply its own prompt for a command.
    GetMessageString(nID, message);
    SetMessageText(message);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // A command's prompt is the part of its string before the tool tip ("\n").
    rMessage = qel::gui::LoadResourceString(nID);
    // "Opens a file\nOpen" gives "Opens a file"; the part after the newline is not shown in the
    // status bar.
    const int newline = rMessage.Find(L'\n');
    if (newline >= 0)
        rMessage = rMessage.Left(newline);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // A text pointer wins over a string id, and must stay valid until the message is handled. With
    // both 0 the text stays unchanged.
    if (lParam != 0)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else if (wParam != 0)
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

// --------------------------------------------------------------- CWaitCursor
CWaitCursor::CWaitCursor()
{
    // Each begin is paired with the end in the destructor. Without an application object, both do
    // nothing.
    if (CWinApp* app = AfxGetApp())
        app->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->EndWaitCursor();
}

void CWaitCursor::Restore()
{
    // For use within the object's lifetime, when something such as a message box has changed the
    // cursor.
    if (CWinApp* app = AfxGetApp())
        app->RestoreWaitCursor();
}
