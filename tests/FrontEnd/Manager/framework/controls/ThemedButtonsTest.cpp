// The themed buttons follow the visual-style switch: an image button shows
// its bitmap on the themed face (greyed when disabled), the drop-down button
// the combo box's arrow; with styles off both paint as plain buttons. An
// image button without a bitmap shows its text.
#include "ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/ThemedCbButton.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// The tests find the image by counting pixels of exactly this colour, so it must be one that the
// button faces and texts do not use.
constexpr COLORREF kImage = RGB(250, 10, 10);

// Gives each test a visible parent window and a 10 x 10 bitmap filled with kImage. The tests turn
// the visual styles on and off, a switch that outlasts the button, so the fixture remembers its
// state and puts it back.
class ThemedButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // Read before a test can change the switch, for TearDown to restore.
        themesWereOn = IsThemeActive() != FALSE;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, 40, 40, 200, 100, nullptr, nullptr));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // Created without bits, so its content is undefined until the fill below.
        image.CreateBitmap(10, 10, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, 10, 10, kImage);
        // A bitmap can be selected into only one device context at a time, so it is taken out of
        // this one before a button draws with it.
        dc.SelectObject(old);
    }
    void TearDown() override
    {
        qel::gui::SetThemeActive(themesWereOn);
        parent.DestroyWindow();
        // Handles what is still queued after the window is gone, so that it does not run into the
        // next test.
        qel::gui::PumpPending();
    }
    // Takes a new picture of the window on each call, so the count shows the state at that moment
    // and not an earlier painting.
    int Count(CWnd& wnd, COLORREF colour)
    {
        CRect client;
        wnd.GetClientRect(&client);
        return qel::gui::GrabWindow(wnd.m_hWnd, TRUE).CountPixels(client, colour);
    }
    CWnd parent;
    CBitmap image;
    bool themesWereOn = true;
};

TEST_F(ThemedButtonsTest, TheImageButtonShowsItsBitmapCentredAndGreyedWhenDisabled)
{
    CThemedImageButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, CRect(10, 10, 50, 40), &parent, 3));
    button.SetBitmap(static_cast<HBITMAP>(image));
    qel::gui::SetThemeActive(true);
    button.Invalidate();
    const auto themed = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    // 40 x 30 less the face's content margins: the image in the middle.
    EXPECT_EQ(themed.CountPixels(CRect(15, 10, 25, 20), kImage), 100);

    button.EnableWindow(FALSE);
    button.Invalidate();
    EXPECT_EQ(Count(button, kImage), 0) << "a disabled image is greyed";
    // Enabled again before the styles go off; otherwise the greying alone could make the two
    // pictures differ.
    button.EnableWindow(TRUE);

    qel::gui::SetThemeActive(false);
    button.Invalidate();
    const auto plain = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    EXPECT_GT(plain.CountDifferences(themed), 0) << "styles off: the plain button";
}

// An icon button shows its icon at the icon's own size (here larger than a
// small icon), centred, and greyed when disabled; pressed, it moves by a
// pixel.
TEST_F(ThemedButtonsTest, TheIconButtonShowsItsIconAtItsOwnSizeAndGreyedWhenDisabled)
{
    constexpr int kSide = 24;
    CBitmap square;
    square.CreateBitmap(kSide, kSide, 1, 32, nullptr);
    {
        // The block ends the device context before the bitmap goes into the image list.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&square);
        dc.FillSolidRect(0, 0, kSide, kSide, kImage);
        dc.SelectObject(old);
    }
    CImageList list;
    ASSERT_TRUE(list.Create(kSide, kSide, ILC_COLOR32, 0, 1));
    // No mask goes with the bitmap. The first image gets index 0, which ExtractIcon asks for next.
    ASSERT_EQ(list.Add(&square, static_cast<CBitmap*>(nullptr)), 0);
    // The extracted icon belongs to the caller, hence the DestroyIcon at the end.
    const HICON icon = list.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);
    // Guards the premise of the test: if small icons were 24 pixels wide or more, the full count
    // would not show that the icon's own size is used.
    ASSERT_GT(kSide, ::GetSystemMetrics(SM_CXSMICON));

    CThemedImageButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, CRect(10, 10, 70, 50), &parent, 5));
    button.SetIcon(icon);
    qel::gui::SetThemeActive(true);
    button.Invalidate();
    EXPECT_EQ(Count(button, kImage), kSide * kSide) << "the whole icon, not a small icon's share";
    // 60 x 40 less the face's content margins: the icon in the middle.
    const auto themed = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    // (60 - 24) / 2 = 18 and (40 - 24) / 2 = 8, with 24 * 24 = 576 pixels in the square.
    EXPECT_EQ(themed.CountPixels(CRect(18, 8, 18 + kSide, 8 + kSide), kImage), kSide * kSide);

    // Shows the button pressed without a mouse; it stays so until SetState(FALSE), which has to
    // come before the disabled pictures or the icon would be off by a pixel there.
    button.SetState(TRUE);
    button.Invalidate();
    EXPECT_EQ(qel::gui::GrabWindow(button.m_hWnd, TRUE).CountPixels(CRect(19, 9, 19 + kSide, 9 + kSide), kImage),
        kSide * kSide) << "pressed: one pixel right and down";
    button.SetState(FALSE);

    button.EnableWindow(FALSE);
    button.Invalidate();
    EXPECT_EQ(Count(button, kImage), 0) << "a disabled icon is greyed";
    // More than half of the square, 288 of 576 pixels, is enough, which leaves room for the other
    // colours of the embossing.
    EXPECT_GT(qel::gui::GrabWindow(button.m_hWnd, TRUE)
                  .CountPixels(CRect(18, 8, 18 + kSide, 8 + kSide), ::GetSysColor(COLOR_3DSHADOW)),
        kSide * kSide / 2) << "embossed in the shadow colour where the icon is";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(button.m_hWnd, GalleryPath(L"themed-icon-button-disabled.png")));
    button.EnableWindow(TRUE);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(button.m_hWnd, GalleryPath(L"themed-icon-button.png")));
    ::DestroyIcon(icon);
}

TEST_F(ThemedButtonsTest, AnImageButtonWithoutABitmapShowsItsTextGreyedWhenDisabled)
{
    CThemedImageButton button;
    ASSERT_TRUE(button.Create(L"00", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 50, 40), &parent, 4));
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    // Both ways of painting must give the same result. The second round starts with a disabled
    // button, so each round enables it first.
    for (const bool themed : {true, false}) {
        SCOPED_TRACE(themed ? "styles on" : "styles off");
        qel::gui::SetThemeActive(themed);
        button.EnableWindow(TRUE);
        button.Invalidate();
        // Only more than none is asked for, as the number of pixels in a text depends on the font.
        EXPECT_GT(Count(button, text), 0) << "its text is drawn";
        button.EnableWindow(FALSE);
        button.Invalidate();
        EXPECT_GT(Count(button, grey), 0) << "greyed";
    }
}

TEST_F(ThemedButtonsTest, AlignmentBitsPlaceTheImage)
{
    const CRect r(0, 0, 40, 30);
    struct Case {
        const char* what;
        DWORD style;
        int x, y;
    };
    // BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together,
    // so both bits have to be looked at as a pair; testing for BS_LEFT alone would put a centred
    // image at the left. Right and bottom are 40 - 10 = 30 and 30 - 10 = 20.
    const Case cases[] = {
        {"none: centred", 0, 15, 10},
        {"left top", BS_LEFT | BS_TOP, 0, 0},
        {"right bottom", BS_RIGHT | BS_BOTTOM, 30, 20},
        {"centre, vcentre", BS_CENTER | BS_VCENTER, 15, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CThemedImageButton::AlignImageX(c.style, r, 10), c.x);
        EXPECT_EQ(CThemedImageButton::AlignImageY(c.style, r, 10), c.y);
    }
}

TEST_F(ThemedButtonsTest, TheDropDownButtonFollowsTheStyleSwitch)
{
    CThemedCbButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 30, 32), &parent, 4));
    qel::gui::SetThemeActive(true);
    button.Invalidate();
    const auto themed = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    qel::gui::SetThemeActive(false);
    button.Invalidate();
    const auto plain = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    EXPECT_GT(plain.CountDifferences(themed), 0);
    // A difference alone would also come from a blank themed face, so the face must show more than
    // one colour.
    EXPECT_FALSE(themed.IsOneColour());
}

} // namespace
