// The base frame on its own: the answers of a frame that overrides nothing,
// the size a create asked for, the icons by kind, the sequence numbers and
// the one snapping pass after the create.
#include "FrameTestSupport.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

QEL_USE_RESOURCES(BaseFrameTest);

namespace {

// A frame the test owns.
class COwnedFrame : public CBaseFrame {
public:
    using CBaseFrame::CBaseFrame;

protected:
    void PostNcDestroy() override {}
};

class BaseFrameTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    void TearDown() override { qel::gui::PumpPending(); }
};

TEST_F(BaseFrameTest, ADefaultFrameHasNoSymbolAndListsItsTitle)
{
    COwnedFrame frame(101);
    EXPECT_EQ(W(frame.GetSymbol()), L"");
    EXPECT_EQ(W(frame.GetWindowListText()), L"") << "no window yet";
    ASSERT_TRUE(frame.Create(nullptr, L"Level I"));
    EXPECT_EQ(W(frame.GetSymbol()), L"");
    EXPECT_EQ(W(frame.GetWindowListText()), L"Level I");
    frame.DestroyWindow();
}

TEST_F(BaseFrameTest, ACreateRecordsTheSizeItAskedForOnlyWithBothSides)
{
    struct Case { const char* what; int width, height; bool requested; };
    const Case cases[] = {
        {"width 0", 0, 300, false},
        {"height 0", 400, 0, false},
        {"both", 400, 300, true},
        {"smaller than a window can be", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COwnedFrame frame(101);
        ASSERT_TRUE(frame.Create(nullptr, L"Sized", WS_OVERLAPPEDWINDOW, CRect(50, 60, 50 + c.width, 60 + c.height)));
        EXPECT_EQ(frame.SizeRequested, c.requested);
        CRect actual;
        frame.GetWindowRect(&actual);
        EXPECT_EQ(frame.WindowRect, actual);
        if (c.requested) {
            EXPECT_EQ(frame.RequestedWidth, c.width);
            EXPECT_EQ(frame.RequestedHeight, c.height);
            EXPECT_EQ(frame.WidthAdjust, c.width - actual.Width());
            EXPECT_EQ(frame.HeightAdjust, c.height - actual.Height());
        } else {
            EXPECT_EQ(frame.WidthAdjust, 0);
            EXPECT_EQ(frame.HeightAdjust, 0);
        }
        frame.DestroyWindow();
    }
}

TEST_F(BaseFrameTest, IconsComeByKindFromTheTableAndFramesAreNumberedInOrder)
{
    struct Case { int kind; int icon; };
    const Case cases[] = {{101, 376}, {131, 129}, {153, 2308}, {174, 2401}, {109, 256}, {0, 0}, {110, 0}, {175, 0}};
    for (const Case& c : cases) {
        COwnedFrame frame(c.kind);
        EXPECT_EQ(frame.GetKindIconId(), c.icon) << c.kind;
    }

    COwnedFrame level1(101);
    COwnedFrame other(110);
    EXPECT_EQ(other.SequenceNumber, level1.SequenceNumber + 1);
    ASSERT_NE(level1.FocusIcon, nullptr) << "icon 318, whatever the kind";
    EXPECT_NE(other.FocusIcon, nullptr);
    EXPECT_EQ(level1.SmallIcon, nullptr) << "loaded with the window";
    ASSERT_TRUE(level1.Create(nullptr, L"Level I"));
    ASSERT_TRUE(other.Create(nullptr, L"Traders"));
    ASSERT_NE(level1.SmallIcon, nullptr);
    ASSERT_NE(level1.LargeIcon, nullptr);
    EXPECT_NE(level1.SmallIcon, level1.LargeIcon);
    EXPECT_EQ(other.SmallIcon, nullptr) << "a kind without an icon";
    EXPECT_EQ(other.LargeIcon, nullptr);
    level1.DestroyWindow();
    other.DestroyWindow();
}

// Counts the WM_EXITSIZEMOVE messages that reach the frame.
class CSnapCountFrame : public COwnedFrame {
public:
    CSnapCountFrame() : COwnedFrame(101) {}
    int exits = 0;

protected:
    afx_msg void OnExitSizeMove()
    {
        ++exits;
        CBaseFrame::OnExitSizeMove();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSnapCountFrame, COwnedFrame)
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

TEST_F(BaseFrameTest, ANewWindowSnapsOnceAfterItsCreate)
{
    CSnapCountFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Level I"));
    EXPECT_EQ(frame.exits, 0) << "posted, not sent";
    qel::gui::PumpPending();
    qel::gui::PumpPending();
    EXPECT_EQ(frame.exits, 1);
    frame.DestroyWindow();
}

} // namespace
