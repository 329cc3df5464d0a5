// The icons the program ships for the window kinds and the focus icon: every
// id of the kind table loads at both sizes, each kind has its own picture,
// and a frame shows its kind's icon in its caption.
#include "FrameTestSupport.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CStandInFrame : public CBaseFrame {
public:
    using CBaseFrame::CBaseFrame;

protected:
    void PostNcDestroy() override {}
};

class KindIconsTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    void TearDown() override
    {
        qel::gui::RemoveSkin();
        qel::gui::PumpPending();
    }
};

TEST_F(KindIconsTest, EveryKindOfTheTableAndTheFocusIconLoadAtBothSizes)
{
    std::set<const qel::gui::res::Image*> pictures;
    int kinds = 0;
    for (int kind = 100; kind < 200; ++kind) {
        const int id = CStandInFrame(kind).GetKindIconId();
        if (id == 0)
            continue;
        ++kinds;
        for (int size : {16, 32}) {
            HANDLE icon = ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
            EXPECT_NE(icon, nullptr) << "kind " << kind << ", icon " << id << " at " << size;
            if (icon != nullptr)
                ::DestroyIcon(static_cast<HICON>(icon));
        }
        pictures.insert(qel::gui::res::FindImage(AfxGetResourceHandle(), qel::gui::res::ImageKind::Icon, MAKEINTRESOURCE(id)));
    }
    EXPECT_EQ(kinds, 45);
    EXPECT_EQ(pictures.size(), 45u) << "one picture a kind";

    CStandInFrame frame(0);
    EXPECT_NE(frame.FocusIcon, nullptr) << "icon 318";
}

TEST_F(KindIconsTest, AFrameShowsItsKindsIconInTheCaption)
{
    // Kind 124's icon is green (RGB 71, 204, 51) around its number.
    const COLORREF green = RGB(71, 204, 51);
    const auto countGreen = [&](HWND hWnd) {
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(hWnd);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                n += image.GetPixel(x, y) == green;
        return n;
    };
    // The skinned caption is the one that shows the small icon.
    qel::gui::ApplySkin();
    CStandInFrame withIcon(124);
    CStandInFrame without(110);
    // Opened windows are loaded by their template's id, which is the icon's.
    ASSERT_TRUE(withIcon.LoadFrame(withIcon.GetKindIconId(), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    withIcon.MoveWindow(200, 100, 300, 200);
    withIcon.SetWindowText(L"Stand-in");
    ASSERT_TRUE(without.Create(nullptr, L"Stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 100, 500, 300)));
    qel::gui::PumpPending();
    EXPECT_NE(withIcon.SendMessage(WM_GETICON, ICON_SMALL), 0);
    EXPECT_GT(countGreen(withIcon.m_hWnd), 4);
    EXPECT_EQ(countGreen(without.m_hWnd), 0);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(withIcon.m_hWnd, GalleryPath(L"kind-icon-frame.png")));
    withIcon.DestroyWindow();
    without.DestroyWindow();
}

} // namespace
