// CFrameWnd: a top-level window with a view, control bars, a menu, an icon
// and an accelerator table. The program keeps many frames open at once,
// each made by a document template (LoadFrame with the template's resource
// id: the menu, the icon and the accelerators of that id, the title from its
// string).
//
// Layout: the control bars (CControlBar, docked at the top or the bottom,
// CBRS_TOP / CBRS_BOTTOM) stack along the client edges in creation order,
// the first one outermost; the view (AFX_IDW_PANE_FIRST) takes what is left
// (RecalcLayout, on every size change and when a bar is shown or hidden).
//
// Commands go to the active view (then its document and template), then the
// frame, then the application (OnCmdMsg). Before a menu opens, the update
// handlers of its items run (CCmdUI); with m_bAutoMenuEnable an item nobody
// handles is disabled. Frames delete themselves when their window goes.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/Wnd.h"

class CControlBar;
class CDocument;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // CW_USEDEFAULT in every field: the system places and sizes the window.
    static const RECT rectDefault;

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    CFrameWnd* AsFrameWnd() override { return this; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ------------------------------------------------------------- views
    virtual CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Sends WM_INITIALUPDATE to the views and shows the frame (bMakeVisible).
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);

    // ------------------------------------------------------------ layout
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The layout runs at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // Bars do not float here: docking only records where a bar may go.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);

    // ----------------------------------------------------------- caption
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // The status bar's message pane (AFX_IDW_STATUS_BAR), when there is one.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    CString m_strTitle;
    HMENU m_hMenuDefault;
    HACCEL m_hAccelTable;
    UINT m_nIDHelp;
    BOOL m_bAutoMenuEnable;
    // The frame's number among the frames of its document (0: the only one).
    int m_nWindow;
    RECT m_rectBorder;
    CPtrList m_listControlBars;

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CView* m_pViewActive;
    BOOL m_bInRecalcLayout;
    // Work left for the next idle time.
    int m_nIdleFlags;
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    DWORD m_dwDockStyle;

    friend class CView;
};

// The frame messages of the menus: ON_WM_INITMENU, ON_WM_INITMENUPOPUP and
// ON_WM_MENUSELECT call OnInitMenu(CMenu*), OnInitMenuPopup(CMenu*, UINT
// nIndex, BOOL bSysMenu) and OnMenuSelect(UINT nItemID, UINT nFlags, HMENU).
#define ON_WM_INITMENU()                                                                           \
    QEL_MSG_ENTRY(WM_INITMENU, QEL_THIS(qelTarget)->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))); return 0;)
#define ON_WM_INITMENUPOPUP()                                                                      \
    QEL_MSG_ENTRY(WM_INITMENUPOPUP, QEL_THIS(qelTarget)->OnInitMenuPopup(                          \
        CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), static_cast<BOOL>(HIWORD(lParam))); return 0;)
#define ON_WM_MENUSELECT()                                                                         \
    QEL_MSG_ENTRY(WM_MENUSELECT, QEL_THIS(qelTarget)->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)); return 0;)

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
