#include "GuiTest.h"

namespace {

template <typename... Args> CString Fmt(const wchar_t* format, Args... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}

const UINT WM_TEST_REGISTERED = RegisterWindowMessage(L"QelTestRegistered");

constexpr UINT ID_ALPHA = 200;
constexpr UINT ID_BETA = 201;
constexpr UINT ID_RANGE_FIRST = 300;
constexpr UINT ID_RANGE_LAST = 309;
constexpr UINT ID_DISABLED = 400;
constexpr UINT ID_CONTROL = 500;
constexpr UINT kNotifyCode = 77;
constexpr UINT kControlCode = 5;

class CBaseWnd : public CWnd {
public:
    std::vector<CString> calls;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy) { calls.push_back(Fmt(L"base size %u %d %d", nType, cx, cy)); }
    afx_msg void OnAlpha() { calls.push_back(L"base alpha"); }
    afx_msg void OnBeta() { calls.push_back(L"base beta"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_COMMAND(ID_ALPHA, &CBaseWnd::OnAlpha)
    ON_COMMAND(ID_BETA, &CBaseWnd::OnBeta)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
protected:
    // Overrides the base's entry for ID_ALPHA and the base's OnSize.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        calls.push_back(Fmt(L"derived size %d %d", cx, cy));
        CBaseWnd::OnSize(nType, cx, cy);
    }
    afx_msg void OnAlpha() { calls.push_back(L"derived alpha"); }
    afx_msg LRESULT OnApp(WPARAM w, LPARAM l)
    {
        calls.push_back(Fmt(L"app %d %d", static_cast<int>(w), static_cast<int>(l)));
        return 42;
    }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); }
    afx_msg void OnRange(UINT nID) { calls.push_back(Fmt(L"range %u", nID)); }
    afx_msg void OnDisabled() { calls.push_back(L"disabled ran"); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnNotifyControl(NMHDR* pNMHDR, LRESULT* pResult)
    {
        calls.push_back(Fmt(L"notify %u", pNMHDR->code));
        *pResult = 9;
    }
    afx_msg void OnControlCode() { calls.push_back(L"control code"); }
    afx_msg void OnKickIdle() { calls.push_back(L"kick"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_SIZE()
    ON_COMMAND(ID_ALPHA, &CDerivedWnd::OnAlpha)
    ON_MESSAGE(WM_APP + 7, &CDerivedWnd::OnApp)
    ON_REGISTERED_MESSAGE(WM_TEST_REGISTERED, &CDerivedWnd::OnRegistered)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CDerivedWnd::OnRange)
    ON_COMMAND(ID_DISABLED, &CDerivedWnd::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, &CDerivedWnd::OnUpdateDisabled)
    ON_NOTIFY(kNotifyCode, ID_CONTROL, &CDerivedWnd::OnNotifyControl)
    ON_CONTROL(kControlCode, ID_CONTROL, &CDerivedWnd::OnControlCode)
    ON_MESSAGE_VOID(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

// A control that handles its own notifications first.
class CReflectingCtrl : public CWnd {
public:
    std::vector<CString> calls;
    BOOL keepFromParent = TRUE;

protected:
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        calls.push_back(L"reflected notify");
        *pResult = 5;
    }
    afx_msg BOOL OnReflectedCommand()
    {
        calls.push_back(L"reflected command");
        return keepFromParent;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCtrl, CWnd)
    ON_NOTIFY_REFLECT(kNotifyCode, &CReflectingCtrl::OnReflectedNotify)
    ON_CONTROL_REFLECT_EX(kControlCode, &CReflectingCtrl::OnReflectedCommand)
END_MESSAGE_MAP()

// Command routing as frames do it: view, then document, then frame, then
// the application.
std::vector<CString> g_route;

class CTestDocument : public CCmdTarget {
protected:
    afx_msg void OnDocCommand() { g_route.push_back(L"document"); }
    afx_msg void OnUpdateShared(CCmdUI* pCmdUI)
    {
        g_route.push_back(L"document update");
        pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestDocument, CCmdTarget)
    ON_COMMAND(601, &CTestDocument::OnDocCommand)
    ON_UPDATE_COMMAND_UI(604, &CTestDocument::OnUpdateShared)
END_MESSAGE_MAP()

class CTestView : public CWnd {
public:
    CTestDocument* document = nullptr;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return document && document->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg void OnViewCommand() { g_route.push_back(L"view"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestView, CWnd)
    ON_COMMAND(600, &CTestView::OnViewCommand)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
protected:
    afx_msg void OnAppCommand() { g_route.push_back(L"application"); }
    afx_msg void OnUpdateShared(CCmdUI* pCmdUI)
    {
        g_route.push_back(L"application update");
        pCmdUI->Enable(FALSE);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(603, &CTestApp::OnAppCommand)
    ON_COMMAND(604, &CTestApp::OnAppCommand)
    ON_UPDATE_COMMAND_UI(604, &CTestApp::OnUpdateShared)
END_MESSAGE_MAP()

class CTestFrame : public CWnd {
public:
    CTestView* view = nullptr;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return AfxGetApp() && AfxGetApp()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg void OnFrameCommand() { g_route.push_back(L"frame"); }
    afx_msg void OnViewCommandToo() { g_route.push_back(L"frame too"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
    ON_COMMAND(602, &CTestFrame::OnFrameCommand)
    ON_COMMAND(600, &CTestFrame::OnViewCommandToo)
END_MESSAGE_MAP()

} // namespace

using MessageMapTest = GuiTest;

TEST_F(MessageMapTest, DerivedEntriesWinAndMessagesAreCracked)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTop(wnd, 0, 0, 120, 80));
    wnd.calls.clear();
    wnd.MoveWindow(0, 0, 130, 90);
    EXPECT_EQ(wnd.calls, (std::vector<CString>{L"derived size 130 90", L"base size 0 130 90"}));

    wnd.calls.clear();
    EXPECT_EQ(wnd.SendMessage(WM_APP + 7, 3, -4), 42);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_REGISTERED, 21, 0), 42);
    EXPECT_EQ(wnd.SendMessage(WM_KICKIDLE, 0, 0), 0);
    wnd.SendMessage(WM_COMMAND, ID_ALPHA, 0);
    wnd.SendMessage(WM_COMMAND, ID_BETA, 0);
    wnd.SendMessage(WM_COMMAND, ID_RANGE_FIRST + 4, 0);
    wnd.SendMessage(WM_COMMAND, ID_RANGE_LAST + 1, 0);
    EXPECT_EQ(wnd.calls, (std::vector<CString>{L"app 3 -4", L"kick", L"derived alpha", L"base beta", L"range 304"}));
}

TEST_F(MessageMapTest, CommandDisabledByItsUpdateHandlerIsNotCarriedOut)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTop(wnd, 0, 0, 120, 80));
    wnd.calls.clear();
    // From a menu (code 0) and from an accelerator (code 1): eaten.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 0), 0), 1);
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 1), 0), 1);
    EXPECT_TRUE(wnd.calls.empty());

    // A control's BN_CLICKED (code 0) with the same id is not a menu command.
    CWnd button;
    ASSERT_TRUE(CreateChild(button, wnd, 0, 0, 10, 10, ID_DISABLED));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 0), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(wnd.calls, (std::vector<CString>{L"disabled ran"}));

    // The update request itself reports the state.
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override
        {
            enabled = bOn;
            m_bEnableChanged = TRUE;
        }
    } probe;
    probe.m_nID = ID_DISABLED;
    EXPECT_TRUE(probe.DoUpdate(&wnd, TRUE));
    EXPECT_FALSE(probe.enabled);
    // No update handler and no command handler: disabled when asked to.
    Probe orphan;
    orphan.m_nID = 999;
    EXPECT_FALSE(orphan.DoUpdate(&wnd, TRUE));
    EXPECT_FALSE(orphan.enabled);
    Probe handled;
    handled.m_nID = ID_BETA;
    handled.DoUpdate(&wnd, TRUE);
    EXPECT_TRUE(handled.enabled);
}

TEST_F(MessageMapTest, NotificationsAreReflectedToTheControlFirst)
{
    CDerivedWnd parent;
    ASSERT_TRUE(CreateTop(parent, 0, 0, 200, 200));
    CReflectingCtrl ctrl;
    ASSERT_TRUE(CreateChild(ctrl, parent, 0, 0, 50, 20, ID_CONTROL));
    parent.calls.clear();

    NMHDR nm{ctrl.m_hWnd, ID_CONTROL, kNotifyCode};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, ID_CONTROL, reinterpret_cast<LPARAM>(&nm)), 5);
    EXPECT_EQ(ctrl.calls, (std::vector<CString>{L"reflected notify"}));
    EXPECT_TRUE(parent.calls.empty()) << "the control kept it";

    // An _EX reflection that answers FALSE lets the parent have it too.
    ctrl.calls.clear();
    ctrl.keepFromParent = FALSE;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CONTROL, kControlCode), reinterpret_cast<LPARAM>(ctrl.m_hWnd));
    EXPECT_EQ(ctrl.calls, (std::vector<CString>{L"reflected command"}));
    EXPECT_EQ(parent.calls, (std::vector<CString>{L"control code"}));

    // A control without reflection: the parent's ON_NOTIFY runs.
    CWnd plain;
    ASSERT_TRUE(CreateChild(plain, parent, 0, 30, 50, 20, ID_CONTROL + 1));
    plain.SetDlgCtrlID(ID_CONTROL);
    parent.calls.clear();
    NMHDR nm2{plain.m_hWnd, ID_CONTROL, kNotifyCode};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, ID_CONTROL, reinterpret_cast<LPARAM>(&nm2)), 9);
    EXPECT_EQ(parent.calls, (std::vector<CString>{L"notify 77"}));
}

TEST_F(MessageMapTest, CommandsRouteThroughViewDocumentFrameAndApplication)
{
    CTestApp app;
    CTestDocument document;
    CTestFrame frame;
    CTestView view;
    ASSERT_TRUE(CreateTop(frame, 0, 0, 200, 200));
    ASSERT_TRUE(CreateChild(view, frame, 0, 0, 100, 100, 0xE900));
    frame.view = &view;
    view.document = &document;

    struct Case {
        UINT id;
        std::vector<CString> route;
    };
    const Case cases[] = {
        {600, {L"view"}},        // the view comes before the frame's own entry
        {601, {L"document"}},
        {602, {L"frame"}},
        {603, {L"application"}},
        // The document's update handler routes on; the application's disables it.
        {604, {L"document update", L"application update"}},
        {605, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_route.clear();
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(g_route, c.route);
    }
    view.DestroyWindow();
    frame.DestroyWindow();
}
