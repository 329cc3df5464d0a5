// The window behaviour over the global object: dragging the main window
// moves the frames and tells only the chart programs (code 6); a
// program-wide modal dialog eats the clicks on a frame; the focus window
// command tells the satellites (code 46); a destroyed link target leaves
// none.
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

// Fixture for tests that send real window messages to frames and read the outcome from Global.
class FrameBehaviourHostTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // host other than the one Global owns.
        ASSERT_EQ(&FrameBehaviourHost(), Global.FrameHost.get()) << "the global object installs its host";
    }
    CRect RectOf(CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
};

TEST_F(FrameBehaviourHostTest, MovingTheMainWindowMovesTheFramesAndTheChartPrograms)
{
    CDataSocket* chart = AddSatellite(CGlobal::ChartProgramKind);
    CDataSocket* dde = AddSatellite(119);
    Global.Settings.MainWndCtrl = true;
    auto* main = new CMainFrame(Global); // deletes itself with its window
    ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
    main->MoveWindow(50, 40, 500, 300);
    main->ShowWindow(SW_SHOW);
    TestFrame& frame = AddFrame(150, true);
    frame.MoveWindow(400, 200, 300, 200);

    // While the desk's windows are being restored (and those left off the
    // screen brought back) the main window moves alone.
    ASSERT_FALSE(Global.RestoreFinished);
    // The main window shifts by (10, 5) here and the frame must not follow. MoveWindow takes a
    // width and height but CRect takes right and bottom, so the frame placed at 400, 200 with size
    // 300 x 200 reads back as (400, 200, 700, 400).
    main->MoveWindow(60, 45, 500, 300);
    EXPECT_EQ(RectOf(frame), CRect(400, 200, 700, 400));
    EXPECT_TRUE(Codes(chart).empty());
    Global.RestoreFinished = true;

    // The shift counts from the last place, (60, 45), so it is (15, 10) and the frame's left goes
    // from 400 to 415. Counting from the place before the restore, (50, 40), would give 25,15: the
    // move made during the restore is not caught up later.
    main->MoveWindow(75, 55, 500, 300);
    EXPECT_EQ(RectOf(frame), CRect(415, 210, 715, 410));
    // Reading the codes also takes them out, so the empty result expected at the end of the test
    // speaks for the later moves alone.
    const std::vector<ReceivedCode> codes = Codes(chart);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].code, 6);
    EXPECT_EQ(codes[0].text, "15,10");
    EXPECT_TRUE(Codes(dde).empty());

    main->MoveWindow(75, 55, 520, 300);  // a new size is no move
    EXPECT_EQ(RectOf(frame).left, 415);
    Global.Settings.MainWndCtrl = false;
    // A shift of 20 to the right with the setting off: a frame that still followed would stand at
    // 435.
    main->MoveWindow(95, 55, 520, 300);
    EXPECT_EQ(RectOf(frame).left, 415);
    EXPECT_TRUE(Codes(chart).empty());
    // The main window object deletes itself with its window, so both globals are cleared while it
    // still exists and cannot be left pointing at it.
    Global.MainFrame = nullptr;
    Global.MainWnd = nullptr;
    main->DestroyWindow();
}

TEST_F(FrameBehaviourHostTest, AModalDialogEatsClicksAndTheFocusWindowTellsTheSatellites)
{
    CDataSocket* satellite = AddSatellite(143);
    TestFrame& frame = AddFrame(150, true);
    TestFrame& other = AddFrame(150, true);
    other.FocusWindow = true;
    const auto mouseActivate = [&] {
        return frame.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame.m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    };
    // The answer without a dialog comes first, so that the eaten click below is known to come from
    // the modal state.
    EXPECT_NE(mouseActivate(), MA_NOACTIVATEANDEAT);
    CDialog dialog;
    // The dialog is never created and has no window of its own; its address marks a dialog as
    // open, while ModalWindow names a real visible window.
    Global.ModalDialog = &dialog;
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Modal", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, nullptr, nullptr));
    Global.ModalWindow = &window;
    EXPECT_EQ(mouseActivate(), MA_NOACTIVATEANDEAT);
    // Both pointers refer to locals of this test and are reset before the window is destroyed,
    // which also lets the commands below run without a modal state.
    Global.ModalWindow = nullptr;
    Global.ModalDialog = nullptr;
    window.DestroyWindow();

    frame.SendMessage(WM_COMMAND, 32931);   // Focus Window
    EXPECT_TRUE(frame.FocusWindow);
    EXPECT_FALSE(other.FocusWindow) << "the other frames clear theirs";
    EXPECT_EQ(CodeNumbers(Codes(satellite)), std::vector<int>{46});
    // The command is a toggle: the first one makes the frame the target, the second one from the
    // same frame clears it.
    frame.SendMessage(WM_COMMAND, 59157);   // Link Target
    EXPECT_EQ(Global.LinkTarget, &frame);
    frame.SendMessage(WM_COMMAND, 59157);
    EXPECT_EQ(Global.LinkTarget, nullptr);
    other.SendMessage(WM_COMMAND, 59157);
    ASSERT_EQ(Global.LinkTarget, &other);
    CloseFrame(other);
    EXPECT_EQ(Global.LinkTarget, nullptr) << "the link target's end leaves none";
}

} // namespace

namespace {

TEST_F(FrameBehaviourHostTest, AFramesActivationClearsTheCaptionMarksOfEveryWindow)
{
    auto* main = new CMainFrame(Global); // deletes itself with its window
    ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
    TestFrame& shown = AddFrame(150, true);
    TestFrame& other = AddFrame(101, true);
    TestFrame& windowless = AddFrame(106, false);

    Global.SetAllCaptionMarks();
    EXPECT_EQ(shown.SnapEdges, 0xF);
    EXPECT_EQ(other.SnapEdges, 0xF);
    EXPECT_EQ(main->SnapEdges, 0xF);
    EXPECT_EQ(windowless.SnapEdges, 0) << "only frames that have a window are marked";
    // The marks are drawn: a green strip along each edge.
    shown.SendMessage(WM_NCPAINT, 1);
    const qel::gui::CWindowImage marked = qel::gui::GrabWindow(shown.m_hWnd);
    ASSERT_FALSE(marked.IsNull());
    const int w = marked.Width(), h = marked.Height();
    // The strips are 3 pixels thick and stay 20 pixels away from the corners. In a window 300 x
    // 200 the left one is 3 x 160, and all 480 pixels must have the colour.
    for (const CRect& strip : {CRect(0, 20, 3, h - 20), CRect(w - 3, 20, w, h - 20), CRect(20, h - 3, w - 20, h)})
        EXPECT_EQ(marked.CountPixels(strip, 0x40FF40), strip.Width() * strip.Height());

    // SetAllCaptionMarks passed this frame over, so it gets a mark by hand to show that clearing
    // reaches frames without a window too.
    windowless.SnapEdges = 0x2;
    shown.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    for (const CBaseFrame* frame : {static_cast<CBaseFrame*>(&shown), static_cast<CBaseFrame*>(&other),
                                    static_cast<CBaseFrame*>(&windowless), static_cast<CBaseFrame*>(main)})
        EXPECT_EQ(frame->SnapEdges, 0) << frame->WindowKind;
    main->DestroyWindow();
}

} // namespace

namespace {

TEST_F(FrameBehaviourHostTest, ActivatingTheMainWindowGivesTheFocusBackToAnOpenMessageBox)
{
    auto* main = new CMainFrame(Global); // deletes itself with its window
    ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
    main->ShowWindow(SW_SHOW);
    TestFrame& owner = AddFrame(150, true);
    HWND shown = nullptr;
    bool focusInBox = false;
    // The hook runs while ShowAppMessageBox is still waiting for an answer, so the main window is
    // activated with the box open. The focus may rest on the box or on a child of it, such as its
    // button.
    SetAppMessageBoxOpenHook([&](HWND box) {
        shown = box;
        main->SetActiveWindow();
        const HWND focus = ::GetFocus();
        focusInBox = focus == box || ::IsChild(box, focus);
        // Posted, not sent, so the box handles it after the hook has returned; without this answer
        // the call below would keep waiting.
        PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ShowAppMessageBox(&owner, _T("Connection lost."), _T("Link"), MB_OK, static_cast<MessageBoxParams*>(nullptr)),
              IDOK);
    // The hook holds references to locals of this test and must be gone before they are.
    SetAppMessageBoxOpenHook({});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(focusInBox) << "the focus goes back to the box";
    Global.MainFrame = nullptr;
    Global.MainWnd = nullptr;
    main->DestroyWindow();
}

} // namespace
