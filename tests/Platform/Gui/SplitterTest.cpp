/*
 * Exercises CSplitterWnd with real windows: it builds splitters inside a frame, fills them with
 * empty views and compares the resulting pane sizes in pixels. The SplitterPanes fixture gives its
 * tests two stacked rows in a 400 by 300 splitter, while the column test builds its own windows
 * and nests one splitter in another. Sizes are read after the splitter is moved and pending
 * messages are pumped, and drags are played as mouse messages sent straight to the splitter.
 */
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Splitter.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// CreateView makes panes from a runtime class, which is why this view needs the DYNCREATE macros.
class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

int Height(CWnd* wnd)
{
    CRect rect;
    wnd->GetWindowRect(&rect);
    return rect.Height();
}

class SplitterPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Frame = new CFrameWnd;
        ASSERT_TRUE(Frame->Create(nullptr, L"split"));
        ASSERT_TRUE(Splitter.CreateStatic(Frame, 2, 1));
        ASSERT_TRUE(Splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(0, 100), nullptr));
        // The ideal height of 0 does not make this row empty, because the last row gets whatever
        // remains.
        ASSERT_TRUE(Splitter.CreateView(1, 0, RUNTIME_CLASS(CPaneView), CSize(0, 0), nullptr));
        Splitter.MoveWindow(0, 0, 400, 300);
        qel::gui::PumpPending();
    }
    void TearDown() override
    {
        // The child splitter goes before its parent frame, so it is still a live window when
        // destroyed explicitly.
        Splitter.DestroyWindow();
        Frame->DestroyWindow();
        qel::gui::PumpPending();
    }
    CFrameWnd* Frame = nullptr;
    CSplitterWnd Splitter;
};

TEST_F(SplitterPanes, RowsTakeTheirIdealHeightsAndTheLastTheRest)
{
    ASSERT_NE(Splitter.GetPane(0, 0), nullptr);
    ASSERT_NE(Splitter.GetPane(1, 0), nullptr);
    EXPECT_EQ(Splitter.GetPane(2, 0), nullptr);
    EXPECT_EQ(Splitter.GetPane(0, 0)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    // Pane ids step by 16 per row, so row 1, column 0 is 16 past the first.
    EXPECT_EQ(Splitter.GetPane(1, 0)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16);
    EXPECT_EQ(Height(Splitter.GetPane(0, 0)), 100);
    EXPECT_EQ(Height(Splitter.GetPane(1, 0)), 300 - 100 - CSplitterWnd::BarHeight);
    EXPECT_EQ(Splitter.BarTop(0), 100);
    // A row taller than the window leaves the last row nothing.
    Splitter.SetRowInfo(0, 1000, 0);
    Splitter.RecalcLayout();
    // Row 0 asks for 1000 but is cut to 300 less the bar, so the bar stays inside the window.
    EXPECT_EQ(Height(Splitter.GetPane(0, 0)), 300 - CSplitterWnd::BarHeight);
    EXPECT_EQ(Height(Splitter.GetPane(1, 0)), 0);
    int current = 0, minimum = 0;
    Splitter.GetRowInfo(1, current, minimum);
    EXPECT_EQ(current, 0);
    // A pane is made once.
    EXPECT_FALSE(Splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(0, 10), nullptr));
}

TEST_F(SplitterPanes, DraggingTheBarMovesTheSplit)
{
    const int barMiddle = Splitter.BarTop(0) + CSplitterWnd::BarHeight / 2;
    // Press and move are measured from the same point on the bar, so only the 60 pixel difference
    // counts: 100 + 60 = 160.
    Splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, barMiddle));
    Splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, barMiddle + 60));
    Splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, barMiddle + 60));
    EXPECT_EQ(Height(Splitter.GetPane(0, 0)), 160);
    EXPECT_EQ(Height(Splitter.GetPane(1, 0)), 300 - 160 - CSplitterWnd::BarHeight);
    // A move after the button is up drags nothing; a press off the bar neither.
    Splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
    EXPECT_EQ(Height(Splitter.GetPane(0, 0)), 160);
}

TEST(SplitterColumns, ColumnsSideBySideAndASplitterInAPane)
{
    qel::gui::EnsureToolkit();
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"columns"));
    CSplitterWnd outer, inner;
    EXPECT_FALSE(outer.CreateStatic(frame, 2, 2)) << "rows or columns, not both";
    // The refused 2 by 2 call must leave the object uncreated, since the same splitter is created
    // here.
    ASSERT_TRUE(outer.CreateStatic(frame, 1, 2));
    EXPECT_EQ(outer.GetRowCount(), 1);
    EXPECT_EQ(outer.GetColumnCount(), 2);
    ASSERT_TRUE(outer.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(150, 0), nullptr));
    // The right column holds the rows of another splitter.
    ASSERT_TRUE(inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(0, 1)));
    ASSERT_TRUE(inner.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(0, 220), nullptr));
    ASSERT_TRUE(inner.CreateView(1, 0, RUNTIME_CLASS(CPaneView), CSize(0, 80), nullptr));
    outer.MoveWindow(0, 0, 650, 400);
    qel::gui::PumpPending();
    // The inner splitter became a pane purely through its parent and child id; CreateView was
    // never called for that cell.
    EXPECT_EQ(outer.GetPane(0, 1), &inner);
    CRect tree, list;
    outer.GetPane(0, 0)->GetWindowRect(&tree);
    inner.GetWindowRect(&list);
    EXPECT_EQ(tree.Width(), 150);
    EXPECT_EQ(tree.Height(), 400);
    EXPECT_EQ(list.Width(), 650 - 150 - CSplitterWnd::BarHeight);
    EXPECT_EQ(Height(inner.GetPane(0, 0)), 220);
    // The requested 80 is ignored for the last row, which fills the height left under 220.
    EXPECT_EQ(Height(inner.GetPane(1, 0)), 400 - 220 - CSplitterWnd::BarHeight);
    int current = 0, minimum = 0;
    outer.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 150);
    // Dragging the vertical bar widens the left column.
    const int bar = outer.BarTop(0) + CSplitterWnd::BarHeight / 2;
    // With columns BarTop yields an x position, so the bar offset goes in the first coordinate and
    // 50 is just a height along it.
    outer.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar, 50));
    outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar + 40, 50));
    outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar + 40, 50));
    outer.GetPane(0, 0)->GetWindowRect(&tree);
    EXPECT_EQ(tree.Width(), 190);
    inner.DestroyWindow();
    outer.DestroyWindow();
    frame->DestroyWindow();
    qel::gui::PumpPending();
}

} // namespace
