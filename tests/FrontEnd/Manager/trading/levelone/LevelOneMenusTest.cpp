// The Level I window's menus and window handling: the right-button drag and
// its context menu, the system commands and their states, the saved place
// around a minimise, and the View toggles.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace levelone_test;

// The ids are literal numbers, so a renumbered command makes the toggle test fail instead of being
// followed silently.
constexpr UINT IdTitleBar = 32920, IdMenuBar = 32804, IdStatusBar = 32781, IdQuoteBar = 32779, IdDefaultColumns = 32780;

using trading_test::CRecordingCmdUI;
using trading_test::UpdateOf;

// Open gives a visible window at a known place, FormPoint a spot to press on it, and RightDrag
// plays the whole gesture and hands back the menus it raised.
class LevelOneMenus : public LevelOneWindow {
protected:
    // Queued answers and menu records sit behind free functions, not in this object. A test that
    // stops at an ASSERT would otherwise hand its leftovers to the next one.
    void TearDown() override
    {
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        LevelOneWindow::TearDown();
    }
    // Returns null when the login or the opening fails, so callers assert on it first. Pending
    // messages are pumped before returning, so that a rectangle read afterwards is the settled
    // one.
    CLevelOneFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        CLevelOneFrame* frame = OpenFromMenu();
        if (frame != nullptr) {
            frame->MoveWindow(300, 300, 620, 150);
            frame->ShowWindow(SW_SHOWNORMAL);
            qel::gui::PumpPending();
        }
        return frame;
    }
    // A right press on the form, a move to `release` and the release there;
    // the menu, when one shows, is answered with `answer`. The menus shown.
    std::vector<qel::gui::PopupMenuRecord> RightDrag(CLevelOneFrame& frame, CPoint press, CPoint release, UINT answer = 0)
    {
        // Old answers and records go first, so the returned list holds the menus of this gesture
        // alone.
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        // The answer has to wait in the queue before the mouse moves, because the menu is raised
        // and answered while the messages below are pumped.
        qel::gui::QueuePopupMenuAnswer(answer);
        qel::gui::SimulateMouse(WM_RBUTTONDOWN, press, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_MOUSEMOVE, release, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_RBUTTONUP, release, 0);
        qel::gui::PumpPending();
        // A drag that raises no menu leaves its answer unused; left in the queue, it would answer
        // some later menu.
        qel::gui::ClearPopupMenuAnswers();
        return qel::gui::TakePopupMenuRecords();
    }
    // The point is in screen coordinates, two pixels inside the form's corner, so the press lands
    // on the form and not on the frame's edge.
    static CPoint FormPoint(CLevelOneFrame& frame)
    {
        CRect form;
        frame.Form()->GetWindowRect(&form);
        return form.TopLeft() + CPoint(2, 2);
    }
};

TEST_F(LevelOneMenus, ARightClickShowsTheContextMenuAndADragOnlyMovesTheWindow)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    struct Case { int dx, dy; bool menu; };
    // Offsets from -3 to 2 on both axes still count as a click, while 3 or -4 on one axis is
    // enough for a drag: {-3, 2} shows the menu, {3, 0} does not.
    const Case cases[] = {
        {0, 0, true}, {-3, -3, true}, {2, 2, true}, {-3, 2, true},
        {3, 0, false}, {0, 3, false}, {-4, 0, false}, {0, -4, false}, {40, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // The previous case has moved the window, so both the rectangle and the press point are
        // taken afresh each round.
        CRect before;
        frame->GetWindowRect(&before);
        const CPoint press = FormPoint(*frame);
        const auto shown = RightDrag(*frame, press, press + CPoint(c.dx, c.dy));
        CRect after;
        frame->GetWindowRect(&after);
        // This holds for the menu cases too: {-3, -3} shifts the window by three pixels each way
        // and still shows the menu.
        EXPECT_EQ(after, before + CPoint(c.dx, c.dy)) << "the window follows the cursor, its size kept";
        // A capture left behind would keep sending mouse messages to the window after the button
        // is up.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        ASSERT_EQ(shown.size(), c.menu ? 1u : 0u);
        if (!c.menu)
            continue;
        EXPECT_EQ(shown[0].owner, frame->GetSafeHwnd());
        std::vector<std::wstring> texts;
        for (const auto& item : shown[0].items)
            texts.push_back(item.text.GetString());
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"Actions", L"View", L"System", L"Exit", L"Exit All"}));
        ASSERT_EQ(shown[0].items.size(), 5u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(shown[0].items[static_cast<std::size_t>(i)].state & MF_POPUP, 0u) << i;
        EXPECT_EQ(shown[0].items[3].id, 32905u);
        EXPECT_EQ(shown[0].items[4].id, static_cast<UINT>(ID_APP_EXIT));
    }
}

TEST_F(LevelOneMenus, TheSystemPopupOffersNoSizeOrMaximizeAndAMinimiseKeepsTheNormalPlace)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    struct State { UINT id; int normal, minimised; };
    // Each row gives a command's enabled state, 1 or 0, in the normal and then the minimised
    // window. Restore is the only one enabled while minimised.
    const State states[] = {
        {SC_RESTORE, 0, 1}, {SC_MOVE, 1, 0}, {SC_SIZE, 0, 0}, {SC_MINIMIZE, 1, 0}, {SC_MAXIMIZE, 0, 0},
    };
    for (const State& s : states)
        EXPECT_EQ(UpdateOf(*frame, s.id).enabled, s.normal) << std::hex << s.id;

    // Chosen from the context menu, a disabled entry does nothing.
    const CPoint press = FormPoint(*frame);
    // Pressing and releasing at the same point leaves the window in place, so one press point
    // serves all the rounds.
    for (UINT id : {SC_SIZE, SC_MAXIMIZE, SC_RESTORE}) {
        const auto shown = RightDrag(*frame, press, press, id);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].chosen, 0u) << std::hex << id;
        EXPECT_FALSE(frame->IsZoomed());
    }

    // A null value deletes the key, so the place read back further down can only have been written
    // by the minimise.
    ASSERT_TRUE(WritePrivateProfileString(frame->SectionName, _T("WindowPos"), nullptr, ini));
    CRect normal;
    frame->GetWindowRect(&normal);
    // The saved text holds edges, not a size: a window at 300, 300 of 620 x 150 gives right 920
    // and bottom 450, each plus its adjustment.
    CString want;
    want.Format(_T("%d %d %d %d"), normal.left, normal.top, normal.right + frame->WidthAdjust,
                normal.bottom + frame->HeightAdjust);
    const auto shown = RightDrag(*frame, press, press, SC_MINIMIZE);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].chosen, static_cast<UINT>(SC_MINIMIZE));
    qel::gui::PumpPending();
    ASSERT_TRUE(frame->IsIconic());
    EXPECT_EQ(GetPrivateProfileString(frame->SectionName, _T("WindowPos"), _T(""), ini), want)
        << CStringA(GetPrivateProfileString(frame->SectionName, _T("WindowPos"), _T(""), ini)).GetString();
    // Reading the section by its literal name as well catches a changed SectionName, which would
    // move the write and the first read together.
    EXPECT_EQ(GetPrivateProfileString(_T("OrderEntry-0"), _T("WindowPos"), _T(""), ini), want);
    for (const State& s : states)
        EXPECT_EQ(UpdateOf(*frame, s.id).enabled, s.minimised) << std::hex << s.id;

    // The window is already minimised here. This second minimise must not store the iconic
    // rectangle over the normal place, which the last check reads again.
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    qel::gui::PumpPending();
    EXPECT_FALSE(frame->IsIconic());
    CRect restored;
    frame->GetWindowRect(&restored);
    EXPECT_EQ(restored, normal) << restored.left << " " << restored.top << " " << restored.right << " " << restored.bottom << " vs " << normal.left << " " << normal.top << " " << normal.right << " " << normal.bottom;
    EXPECT_EQ(GetPrivateProfileString(frame->SectionName, _T("WindowPos"), _T(""), ini), want)
        << "a minimised window saves no place";
}

TEST_F(LevelOneMenus, TheViewTogglesShowAndHideTheBarsAndTheMenu)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(frame->GetMenu(), nullptr) << "menu 376";
    EXPECT_NE(Popup(frame->GetMenu(), _T("&Actions")), nullptr);
    CMenu* view = Popup(frame->GetMenu(), _T("&View"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(FindCommand(view, _T("Restore Default Columns")), IdDefaultColumns);
    EXPECT_EQ(UpdateOf(*frame, IdDefaultColumns).enabled, 1);

    // Round 0 hides each part and round 1 brings it back, so all four must be visible at the
    // start. The flag is the state expected after the toggle.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const bool shown = round == 1;
        frame->SendMessage(WM_COMMAND, IdMenuBar);
        EXPECT_EQ(frame->GetMenu() != nullptr, shown);
        EXPECT_EQ(UpdateOf(*frame, IdMenuBar).checked, shown ? 1 : 0);

        frame->SendMessage(WM_COMMAND, IdStatusBar);
        EXPECT_EQ((frame->StatusBarL1().GetStyle() & WS_VISIBLE) != 0, shown);
        EXPECT_EQ(UpdateOf(*frame, IdStatusBar).checked, shown ? 1 : 0);

        frame->SendMessage(WM_COMMAND, IdQuoteBar);
        EXPECT_EQ((frame->QuoteBar().GetStyle() & WS_VISIBLE) != 0, shown);
        EXPECT_EQ(UpdateOf(*frame, IdQuoteBar).checked, shown ? 1 : 0);

        frame->SendMessage(WM_COMMAND, IdTitleBar);
        // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is
        // compared; a plain non-zero test would pass on a border alone.
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) == WS_CAPTION, shown);
        EXPECT_EQ(UpdateOf(*frame, IdTitleBar).checked, shown ? 1 : 0);
        qel::gui::PumpPending();

        // The form takes the room the bars leave.
        CRect client, form;
        frame->GetClientRect(&client);
        frame->Form()->GetWindowRect(&form);
        // The form's rectangle arrives in screen coordinates and must be converted before it can
        // be compared with the client area.
        frame->ScreenToClient(&form);
        if (!shown)
            EXPECT_EQ(form, client);
        else
            EXPECT_LT(form.Height(), client.Height());
    }

    // A window whose section hides the menu opens without one.
    const CString& ini = H.Global->LastStateIni;
    // The key is written before the window opens, since the opening is what reads it. The toggle
    // below must then produce a menu for a window that started with none.
    ASSERT_TRUE(WritePrivateProfileString(_T("OrderEntry-0"), _T("ShowMenu"), _T("0"), ini));
    CLevelOneFrame* bare = OpenFromMenu();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetMenu(), nullptr);
    bare->SendMessage(WM_COMMAND, IdMenuBar);
    EXPECT_NE(bare->GetMenu(), nullptr);
}

} // namespace
