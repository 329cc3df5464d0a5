#include "GuiTest.h"

namespace {

class CMainWnd : public CWnd {
public:
    int idleUpdates = 0;

protected:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++idleUpdates;
        return 0;
    }
    afx_msg LRESULT OnFinish(WPARAM, LPARAM)
    {
        DestroyWindow(); // the application ends with its main window
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainWnd::OnIdleUpdate)
    ON_MESSAGE(WM_APP + 3, &CMainWnd::OnFinish)
END_MESSAGE_MAP()

class CTestApplication : public CWinApp {
public:
    CTestApplication() : CWinApp(L"QelTest") {}
    CMainWnd* main = nullptr;
    std::vector<LONG> idleCounts;
    int threadMessages = 0;
    int exitCode = -1;

    BOOL InitInstance() override
    {
        main = new CMainWnd;
        if (!CreateTop(*main, 0, 0, 100, 80))
            return FALSE;
        m_pMainWnd = main;
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override
    {
        idleCounts.push_back(lCount);
        if (idleCounts.size() == 2) {
            // Idle once: now a thread message, then a window message that ends it.
            PostThreadMessage(WM_APP + 2, 0, 0);
            main->PostMessage(WM_APP + 3);
        }
        return CWinApp::OnIdle(lCount);
    }
    int ExitInstance() override
    {
        exitCode = CWinApp::ExitInstance();
        delete main;
        main = nullptr;
        return exitCode;
    }

protected:
    afx_msg void OnThreadMessage(WPARAM, LPARAM) { ++threadMessages; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApplication, CWinApp)
    ON_THREAD_MESSAGE(WM_APP + 2, &CTestApplication::OnThreadMessage)
END_MESSAGE_MAP()

} // namespace

using AppTest = GuiTest;

TEST_F(AppTest, RunGoesIdleUpdatesTheWindowsAndEndsWithTheMainWindow)
{
    CTestApplication app;
    EXPECT_EQ(AfxGetApp(), &app);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(AfxGetMainWnd(), app.main);
    const int code = app.Run();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app.exitCode, 0);
    // Two idle passes (update, then clean-up), then the queue woke the loop.
    ASSERT_GE(app.idleCounts.size(), 2u);
    EXPECT_EQ(app.idleCounts[0], 0);
    EXPECT_EQ(app.idleCounts[1], 1);
    EXPECT_EQ(app.threadMessages, 1);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(AppTest, ModalLoopKicksIdleUntilEnded)
{
    struct CModal : CWnd {
        int kicks = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KICKIDLE) {
                ++kicks;
                if (kicks == 3)
                    EndModalLoop(IDOK);
                return TRUE; // more idle time wanted
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } modal;
    ASSERT_TRUE(CreateTop(modal, 0, 0, 50, 50));
    EXPECT_EQ(modal.RunModalLoop(), IDOK);
    EXPECT_EQ(modal.kicks, 3);
    EXPECT_FALSE(modal.ContinueModal());
}

namespace {

// A window that keeps itself open when asked to close.
class CStayingWnd : public CLogWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CLogWnd::WindowProc(message == WM_CLOSE ? WM_NULL : message, wParam, lParam);
        if (message == WM_CLOSE)
            log.push_back({WM_CLOSE, wParam, lParam});
        return result;
    }
};

} // namespace

// The standard exit asks the main window to close, as its close box does:
// one that refuses stays; one that closes ends the program. Without a main
// window nothing happens.
TEST_F(AppTest, ExitAsksTheMainWindowToClose)
{
    CWinApp app(L"Exit");
    app.OnAppExit();

    CStayingWnd staying;
    ASSERT_TRUE(CreateTop(staying, 0, 0, 100, 80));
    app.m_pMainWnd = &staying;
    app.OnAppExit();
    EXPECT_EQ(staying.Count(WM_CLOSE), 1);
    EXPECT_TRUE(::IsWindow(staying.GetSafeHwnd()));
    app.m_pMainWnd = nullptr;
    staying.DestroyWindow();

    CLogWnd main;
    main.only = {WM_CLOSE, WM_DESTROY};
    ASSERT_TRUE(CreateTop(main, 0, 0, 100, 80));
    app.m_pMainWnd = &main;
    app.OnAppExit();
    EXPECT_EQ(main.Messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(main.GetSafeHwnd(), nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG quit;
    EXPECT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}
