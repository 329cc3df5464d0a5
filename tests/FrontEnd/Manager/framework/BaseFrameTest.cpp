// The base frame on its own: the answers of a frame that overrides nothing.
#include "FrameTestSupport.h"

#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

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

} // namespace
