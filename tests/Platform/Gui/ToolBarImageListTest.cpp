// A tool bar draws its buttons' images from an image list it was given.
#include "GuiTest.h"

#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/ToolBar.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using ToolBarImageListTest = GuiTest;

// Paints a red and a blue image into one strip, gives them to a tool bar as an image list, and
// reads the colours back from a grab of the bar's window. The list is then taken away and the bar
// is grabbed again, which must no longer show the red. The pixels are taken at the buttons'
// centres, where the image is drawn.
TEST_F(ToolBarImageListTest, ButtonsDrawTheirImagesOfTheListAndNullGoesBackToTheBitmap)
{
    CBitmap strip;
    strip.CreateBitmap(48, 24, 1, 32, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The strip must be deselected again before the image list reads it; a bitmap belongs to
        // one device context at a time.
        CBitmap* old = dc.SelectObject(&strip);
        dc.FillSolidRect(0, 0, 24, 24, RGB(255, 0, 0));
        dc.FillSolidRect(24, 0, 24, 24, RGB(0, 0, 255));
        dc.SelectObject(old);
    }
    CImageList images;
    ASSERT_TRUE(images.Create(24, 24, ILC_COLOR32, 2, 2));
    // Add returns the index of the first new image. The strip is 48 wide and an image 24, so it
    // yields images 0 and 1.
    ASSERT_EQ(images.Add(&strip, static_cast<CBitmap*>(nullptr)), 0);

    auto* owner = new CFrameWnd; // deletes itself with its window
    CFrameWnd& frame = *owner;
    ASSERT_TRUE(frame.Create(nullptr, L"bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 59392));
    // Id 0 makes a separator, which has an item index but uses up no image: item 2 (id 101) gets
    // image 1, the blue one.
    const UINT ids[] = {100, 0, 101};
    bar.SetSizes(CSize(31, 30), CSize(24, 24));
    bar.SetButtons(ids, 3);
    // The call returns the list used before, which is null the first time and the test's own list
    // when it is removed below.
    EXPECT_EQ(bar.SetImageList(images.GetSafeHandle()), nullptr);
    EXPECT_EQ(bar.GetImageList(), images.GetSafeHandle());
    frame.RecalcLayout();
    bar.UpdateWindow();

    const auto centre = [&](int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        return r.CenterPoint();
    };
    const qel::gui::CWindowImage shot = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE);
    EXPECT_EQ(shot.GetPixel(centre(0).x, centre(0).y), RGB(255, 0, 0)) << "first button, first image";
    EXPECT_EQ(shot.GetPixel(centre(2).x, centre(2).y), RGB(0, 0, 255)) << "the separator takes no image";

    EXPECT_EQ(bar.SetImageList(nullptr), images.GetSafeHandle());
    bar.UpdateWindow();
    const qel::gui::CWindowImage plain = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE);
    EXPECT_NE(plain.GetPixel(centre(0).x, centre(0).y), RGB(255, 0, 0)) << "no bitmap, no image";
    frame.DestroyWindow();
}

} // namespace
