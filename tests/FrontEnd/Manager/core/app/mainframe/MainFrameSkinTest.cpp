// The main frame's skin: loaded only when the program asks for it, once,
// and unloaded when the frame goes, so the classic look comes back.
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "Platform/Gui/Skin.h"

#include <memory>

namespace {

class MainFrameSkin : public ServicesTest {
protected:
    void TearDown() override
    {
        CMainFrame::UseSkin(false);
        qel::gui::RemoveSkin();
        ServicesTest::TearDown();
    }
};

TEST_F(MainFrameSkin, LoadedOnlyWhenAskedAndUnloadedWithTheFrame)
{
    const COLORREF classicWindow = ::GetSysColor(COLOR_WINDOW);
    {
        CMainFrame frame(Global);
        frame.LoadSkin();
        EXPECT_FALSE(qel::gui::IsSkinApplied()) << "tests keep the classic look";
        EXPECT_FALSE(frame.SkinLoaded);
    }

    CMainFrame::UseSkin(true);
    auto frame = std::make_unique<CMainFrame>(Global);
    frame->LoadSkin();
    frame->LoadSkin();
    EXPECT_TRUE(frame->SkinLoaded);
    EXPECT_TRUE(qel::gui::IsSkinApplied());
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), qel::gui::SkinColor(COLOR_WINDOW));
    frame.reset();
    EXPECT_FALSE(qel::gui::IsSkinApplied()) << "unloaded when the frame goes";
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), classicWindow);
}

} // namespace
