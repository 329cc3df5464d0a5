/*
 * Creates the shared drawing objects on a fresh global object and reads them back through the
 * system calls, so colours, sizes and handles are checked as the system holds them. Position
 * matters throughout: drawing code picks brushes, pens, icons and bitmaps by index, so a changed
 * order would fail here. Other tests cover a repeated call, the release with the global object,
 * and the bitmap and brand ids found in the resources.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SharedGdiObjectsTest : public ::testing::Test {
protected:
    // The toolkit has to be up before any drawing object or resource is asked for.
    void SetUp() override { qel::gui::EnsureToolkit(); }
};

COLORREF BrushColour(CBrush* brush)
{
    // Starts zeroed, so a handle that can't be read would look black. Black is also an expected
    // colour, which is why the caller checks the pointer first.
    LOGBRUSH lb{};
    GetObject(brush->GetSafeHandle(), sizeof(lb), &lb);
    return lb.lbColor;
}

TEST_F(SharedGdiObjectsTest, CreatesTheBrushesPensFontAndLampsInOrder)
{
    CGlobal global;
    global.CreateSharedGdiObjects();

    // The index in this table is the index in the global object's brush array.
    const COLORREF brushes[CGlobal::BrushCount] = {
        RGB(45, 45, 45), RGB(24, 24, 24), RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0),
        RGB(0, 114, 198), RGB(0, 0, 255), RGB(0, 0, 128), RGB(192, 0, 192), RGB(255, 255, 255),
    };
    for (int i = 0; i < CGlobal::BrushCount; ++i) {
        // An assertion rather than an expectation, since the next line uses the pointer.
        ASSERT_NE(global.Brushes[i], nullptr) << i;
        EXPECT_EQ(BrushColour(global.Brushes[i]), brushes[i]) << "brush " << i;
    }
    const COLORREF pens[CGlobal::PenCount] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)};
    for (int i = 0; i < CGlobal::PenCount; ++i) {
        LOGPEN lp{};
        ASSERT_NE(global.Pens[i].GetLogPen(&lp), 0) << i;
        EXPECT_EQ(lp.lopnColor, pens[i]) << "pen " << i;
        EXPECT_EQ(lp.lopnWidth.x, 1);
    }

    ASSERT_NE(global.Font, nullptr);
    LOGFONT lf{};
    ASSERT_NE(global.Font->GetLogFont(&lf), 0);
    // A negative height asks for the character height, here 11 units, without the internal leading
    // that a positive cell height includes.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(CString(lf.lfFaceName), L"Microsoft Sans Serif");
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);

    for (int lamp : {CGlobal::LampOffIcon, CGlobal::LampOnIcon, CGlobal::LampWarningIcon})
        EXPECT_NE(global.Icons[lamp], nullptr) << "lamp icon " << lamp;
    // Off and on must be different images, or a lamp could not show its state.
    EXPECT_NE(global.Icons[CGlobal::LampOffIcon], global.Icons[CGlobal::LampOnIcon]);
    for (int i = 0; i < CGlobal::MemoryDcCount; ++i)
        EXPECT_NE(global.MemoryDCs[i].GetSafeHdc(), nullptr) << "memory DC " << i;
    // Without the window templates no blank frame is opened (and no failure
    // shown).
    EXPECT_EQ(global.BlankFrame, nullptr);
}

TEST_F(SharedGdiObjectsTest, ASecondCallKeepsTheObjectsAndTheGlobalObjectFreesThem)
{
    // Held by pointer so that the test can destroy it midway and look at the handles afterwards.
    auto global = std::make_unique<CGlobal>();
    global->CreateSharedGdiObjects();
    const HGDIOBJ brush = global->Brushes[3]->GetSafeHandle();
    const HGDIOBJ pen = global->Pens[2].GetSafeHandle();
    const HICON lamp = global->Icons[CGlobal::LampOnIcon];
    // Equal handles after this call show that nothing was created anew; replacing an object would
    // leave users of the old handle with a stale one.
    global->CreateSharedGdiObjects();
    EXPECT_EQ(global->Brushes[3]->GetSafeHandle(), brush);
    EXPECT_EQ(global->Pens[2].GetSafeHandle(), pen);
    EXPECT_EQ(global->Icons[CGlobal::LampOnIcon], lamp);

    global.reset();
    // The type of a deleted handle is 0. The icon is left out because this call knows only drawing
    // objects.
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(GetObjectType(pen), 0u);
}

// Of the order bar's button faces the resources hold the last, 753: it is
// loaded in the slot just before the Window menu's images.
TEST_F(SharedGdiObjectsTest, LoadsTheOrderBarsLastButtonFaceBeforeTheWindowMenuImages)
{
    CGlobal global;
    global.CreateSharedGdiObjects();
    CBitmap& last = global.Bitmaps[CGlobal::WindowMenuImageBase - 1];
    ASSERT_NE(last.GetSafeHandle(), nullptr);
    BITMAP info{};
    ASSERT_NE(::GetObject(last.GetSafeHandle(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
}

// The Window menu's 47 images come with the other shared objects, without a
// main frame, under the ids the language modules hold too.
TEST_F(SharedGdiObjectsTest, LoadsTheWindowMenuImagesUnderTheirOwnIds)
{
    CGlobal global;
    global.CreateSharedGdiObjects();
    // The images fill 47 slots in a row from the base, so one failed load shows up under its own
    // offset.
    for (int i = 0; i < 47; ++i)
        EXPECT_NE(global.Bitmaps[CGlobal::WindowMenuImageBase + i].GetSafeHandle(), nullptr) << "image " << i;

    const struct {
        int id;
        bool held;
    } ids[] = {
        {720, true}, {728, true}, {903, true}, {911, true}, {729, true}, {734, true}, {752, true},
        {791, true}, {794, true}, {868, true}, {866, true}, {900, true}, {914, true},
        {700, false}, {719, false}, {754, false}, {795, false},
    };
    for (const auto& c : ids) {
        // A new object for each id, since a bitmap object that already holds a handle must not
        // load another; its destructor frees the image.
        CBitmap bitmap;
        EXPECT_EQ(bitmap.LoadBitmap(c.id) != FALSE, c.held) << "bitmap " << c.id;
    }
}

TEST_F(SharedGdiObjectsTest, BrandResources)
{
    EXPECT_EQ(GetAppIconId(), 1);
    EXPECT_EQ(GetBannerBitmapId(true), 615);
    EXPECT_EQ(GetBannerBitmapId(false), 652);
    EXPECT_EQ(GetBannerColor(), RGB(52, 52, 52));
    EXPECT_EQ(GetLoginBitmapId(), 680);
    EXPECT_EQ(GetProductTitle(), L"Velmora Trader(R) Manager");
    EXPECT_EQ(GetMakerName(), L"Velmora");
    // The id alone proves little, so the icon is also loaded from the resources at 16 by 16.
    EXPECT_NE(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(GetAppIconId()), IMAGE_ICON, 16, 16, 0), nullptr);
}

} // namespace
