/*
 * Checks drawing calls by reading pixels back: frames, scroll arrows, text and icons go into a
 * white 60 by 40 memory bitmap, and single pixels or colour counts tell what was drawn. The
 * fixture holds that bitmap and its DC, so a test that draws more than once refills it white or
 * draws at another spot. The status bar, list box and tool bar tests use live windows under a
 * top-level parent instead, and compare message answers or grabbed window images. System colours
 * are looked up at run time, so the expectations follow the current scheme.
 */
#include "GuiTest.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StatusBar.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolBar.h"
#include "Platform/Gui/SystemDrawing.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class SystemDrawingTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        dc.CreateCompatibleDC(nullptr);
        // A new memory DC holds a single monochrome pixel, so a 32-bit bitmap has to be selected
        // before colours can be drawn and read back.
        bitmap.CreateBitmap(60, 40, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 60, 40, kWhite);
    }
    void TearDown() override
    {
        // The bitmap must leave the DC before the members are destroyed: bitmap goes before dc,
        // and GDI does not delete a bitmap that is still selected.
        dc.SelectObject(old);
        GuiTest::TearDown();
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST_F(SystemDrawingTest, PushButtonFrameRaisedOrSunkenAroundTheFace)
{
    struct Case {
        const char* what;
        UINT state;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // The light falls from the top left, so a raised button is light there and dark at the bottom
    // right; pushing it swaps the two sides.
    const Case cases[] = {
        {"up", 0, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)},
        {"pushed", DFCS_PUSHED, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh white ground for each case keeps the previous frame from satisfying the pixel
        // checks.
        dc.FillSolidRect(0, 0, 60, 40, kWhite);
        RECT r{0, 0, 40, 20};
        // DFCS_ADJUSTRECT makes the call write the inner rectangle back into r: two pixels of edge
        // turn 0..40 by 0..20 into 2..38 by 2..18.
        ASSERT_TRUE(DrawFrameControl(dc.m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | c.state));
        EXPECT_EQ(dc.GetPixel(0, 0), c.topLeft);
        // Right and bottom are exclusive, so the last pixel of a 40 by 20 frame is (39, 19).
        EXPECT_EQ(dc.GetPixel(39, 19), c.bottomRight);
        EXPECT_EQ(dc.GetPixel(20, 10), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(dc.GetPixel(40, 10), kWhite) << "the right edge is excluded";
        EXPECT_EQ(r.left, 2);
        EXPECT_EQ(r.bottom, 18);
    }
    // A kind of control that is not drawn must be reported as failure.
    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(DrawFrameControl(dc.m_hDC, &r, DFC_CAPTION, 0));
}

// A scroll arrow is a raised button with the triangle in its middle,
// pointing the way asked; grey when inactive.
TEST_F(SystemDrawingTest, ScrollArrowIsAButtonWithTheTrianglePointingItsWay)
{
    struct Case {
        const char* what;
        UINT state;
        POINT ink;  // on the triangle's base
        // For the right arrow the two points share a row instead: ink at (6, 5), face at (9, 5).
        POINT face; // beyond its tip, in the same column
        COLORREF inkColour;
    };
    // A 17 by 17 button: the face is 2..15, its middle (8, 8).
    const Case cases[] = {
        {"down", DFCS_SCROLLDOWN, {5, 6}, {5, 9}, GetSysColor(COLOR_BTNTEXT)},
        {"up", DFCS_SCROLLUP, {5, 10}, {5, 7}, GetSysColor(COLOR_BTNTEXT)},
        {"right", DFCS_SCROLLRIGHT, {6, 5}, {9, 5}, GetSysColor(COLOR_BTNTEXT)},
        {"down inactive", DFCS_SCROLLDOWN | DFCS_INACTIVE, {5, 6}, {5, 9}, GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dc.FillSolidRect(0, 0, 60, 40, kWhite);
        RECT r{0, 0, 17, 17};
        ASSERT_TRUE(DrawFrameControl(dc.m_hDC, &r, DFC_SCROLL, c.state));
        EXPECT_EQ(dc.GetPixel(0, 0), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(dc.GetPixel(16, 16), GetSysColor(COLOR_3DDKSHADOW));
        // The two points together fix the direction. For "down", column 5 is inked at row 6 and
        // bare at row 9, so the triangle narrows downwards.
        EXPECT_EQ(dc.GetPixel(c.ink.x, c.ink.y), c.inkColour);
        EXPECT_EQ(dc.GetPixel(c.face.x, c.face.y), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(dc.GetPixel(17, 8), kWhite) << "nothing outside the rectangle";
    }
}

TEST_F(SystemDrawingTest, DisabledTextIsEmbossedAndNormalTextIsPlain)
{
    // Black is set as the text colour so that a black pixel can only come from drawing with the
    // DC's own colour.
    dc.SetTextColor(RGB(0, 0, 0));
    const wchar_t* text = L"WWW";
    // The zero before the position stands for the text's length and lets DrawState measure the
    // string up to its terminator; the two zeros after it do the same for the size.
    ASSERT_TRUE(DrawState(dc.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0,
        DST_TEXT | DSS_DISABLED));
    int shadow = 0, light = 0, black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            shadow += c == GetSysColor(COLOR_3DSHADOW);
            light += c == GetSysColor(COLOR_3DHILIGHT);
            black += c == RGB(0, 0, 0);
        }
    EXPECT_GT(shadow, 0);
    EXPECT_GT(light, 0);
    EXPECT_EQ(black, 0) << "the text colour is not used for a disabled text";
    // The embossed text has to go first, or its pixels would stay beneath the plain one.
    dc.FillSolidRect(0, 0, 60, 40, kWhite);
    ASSERT_TRUE(DrawState(dc.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0, DST_TEXT));
    black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            black += dc.GetPixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(black, 0);
}

// An icon's bitmaps: its colours and a mask that is 1 where it is
// transparent; drawn through DrawState, only its opaque pixels show, in its
// colours or, disabled, embossed.
TEST_F(SystemDrawingTest, IconsGiveTheirBitmapsAndDrawOnlyTheirOpaquePixels)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    CBitmap picture;
    picture.CreateBitmap(8, 8, 1, 32, nullptr);
    {
        CDC paint;
        paint.CreateCompatibleDC(nullptr);
        CBitmap* was = paint.SelectObject(&picture);
        paint.FillSolidRect(0, 0, 8, 8, kRed);
        // The same white is passed to Add below as the mask colour, which is what turns columns 0
        // to 3 transparent.
        paint.FillSolidRect(0, 0, 4, 8, kWhite); // the left half becomes transparent
        // A bitmap can be selected into only one DC at a time, so it is released before the image
        // list reads it.
        paint.SelectObject(was);
    }
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 0, 1));
    ASSERT_EQ(list.Add(&picture, kWhite), 0);
    const HICON icon = list.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    BITMAP colour{}, mask{};
    ASSERT_NE(GetObject(info.hbmColor, sizeof(colour), &colour), 0);
    ASSERT_NE(GetObject(info.hbmMask, sizeof(mask), &mask), 0);
    EXPECT_EQ(colour.bmWidth, 8);
    EXPECT_EQ(colour.bmHeight, 8);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    {
        CDC look;
        look.CreateCompatibleDC(nullptr);
        // FromHandle only wraps the handle without owning it, so the DeleteObject further down
        // remains the one that frees the mask.
        CBitmap* was = look.SelectObject(CBitmap::FromHandle(info.hbmMask));
        EXPECT_EQ(look.GetPixel(0, 0), kWhite) << "transparent";
        EXPECT_EQ(look.GetPixel(7, 7), RGB(0, 0, 0)) << "opaque";
        look.SelectObject(was);
    }
    // GetIconInfo hands out bitmaps that belong to the caller, so both are deleted here; the icon
    // itself stays usable.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    ASSERT_TRUE(DrawState(dc.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 2, 2, 0, 0, DST_ICON));
    // The icon's origin is (2, 2), so this reads its pixel (7, 7) in the opaque red half, and the
    // next check reads its pixel (0, 0) in the transparent half.
    EXPECT_EQ(dc.GetPixel(2 + 7, 2 + 7), kRed);
    EXPECT_EQ(dc.GetPixel(2, 2), kWhite) << "the transparent half leaves the background";
    ASSERT_TRUE(DrawState(dc.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 20, 2, 0, 0,
        DST_ICON | DSS_DISABLED));
    EXPECT_EQ(dc.GetPixel(20 + 6, 2 + 6), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(dc.GetPixel(20 + 1, 2 + 1), kWhite);
    // The scan starts at x = 18 because the normal icon, at x 2 to 9, is still in the bitmap and
    // its red would be counted. The disabled icon covers x 20 to 27.
    int red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 18; x < 40; ++x)
            red += dc.GetPixel(x, y) == kRed;
    EXPECT_EQ(red, 0) << "a disabled icon shows none of its colours";
    DestroyIcon(icon);
    EXPECT_FALSE(GetIconInfo(nullptr, &info));
}

TEST_F(SystemDrawingTest, NonClientMetricsGiveTheGuiFontsAndRefuseShortSizes)
{
    // Zeroing the structure matters for the last member: it still reads 0 afterwards only if the
    // call did not write it.
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = kNonClientMetricsV1Size;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    LOGFONT gui{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, gui.lfHeight);
    EXPECT_STREQ(metrics.lfStatusFont.lfFaceName, gui.lfFaceName);
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(metrics.iPaddedBorderWidth, 0) << "the older size leaves the last member alone";
    // A size that matches no known layout must be refused rather than filled in part.
    metrics.cbSize = 100;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 100, &metrics, 0));
}

TEST_F(SystemDrawingTest, StatusBarAnswersItsPartCountAndRectangles)
{
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 0, 0, 400, 200));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    bar.SetIndicators(ids, 3);
    // The bar needs a real width before its parts have meaningful rectangles.
    bar.MoveWindow(0, 170, 400, 20);
    int rights[3] = {0, 0, 0};
    EXPECT_EQ(bar.SendMessage(SB_GETPARTS, 3, reinterpret_cast<LPARAM>(rights)), 3);
    CRect first;
    bar.GetItemRect(0, &first);
    EXPECT_EQ(rights[0], first.right);
    // The last part reports -1 instead of a coordinate, meaning that it runs to the bar's right
    // end.
    EXPECT_EQ(rights[2], -1);
    RECT r{};
    EXPECT_TRUE(bar.SendMessage(SB_GETRECT, 0, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(CRect(r), first);
    // Parts count from 0, so index 3 is the first one past the end.
    EXPECT_FALSE(bar.SendMessage(SB_GETRECT, 3, reinterpret_cast<LPARAM>(&r)));
}

// What a DC draws outside WM_PAINT on a toolkit control shows over the
// control, an inversion drawn twice leaves it as it was, and an
// invalidation lets the control show itself again.
TEST_F(SystemDrawingTest, DrawingOnAToolkitControlShowsAndInvertsBack)
{
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 0, 0, 200, 150));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, CRect(0, 0, 150, 100), &parent, 5));
    list.AddString(L"One");
    list.AddString(L"Two");
    const qel::gui::CWindowImage before = qel::gui::GrabWindow(list.m_hWnd, TRUE);
    // The DC lives only inside the lambda, so it is released before the window is grabbed.
    auto invert = [&] {
        CClientDC dc(&list);
        dc.PatBlt(0, 20, 150, 4, DSTINVERT);
    };
    invert();
    const qel::gui::CWindowImage marked = qel::gui::GrabWindow(list.m_hWnd, TRUE);
    // Inverting changes every pixel it touches, so the difference is exactly the strip: 150 * 4 =
    // 600 pixels.
    EXPECT_EQ(marked.CountDifferences(before), 150 * 4);
    // XOR with white flips all 24 colour bits, which is what DSTINVERT does to a pixel.
    EXPECT_EQ(marked.GetPixel(5, 21), RGB(255, 255, 255) ^ before.GetPixel(5, 21));
    invert();
    EXPECT_EQ(qel::gui::GrabWindow(list.m_hWnd, TRUE).CountDifferences(before), 0);
    {
        CClientDC dc(&list);
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    }
    EXPECT_EQ(qel::gui::GrabWindow(list.m_hWnd, TRUE).GetPixel(2, 2), RGB(255, 0, 0));
    list.Invalidate();
    EXPECT_EQ(qel::gui::GrabWindow(list.m_hWnd, TRUE).CountDifferences(before), 0);
}

// The tool bar asks for custom drawing at its pre-paint stage, which the
// parent reflects back to the bar's class.
class CFacedToolBar : public CToolBar {
public:
    int prePaints = 0;

protected:
    // Paints the bar's whole rectangle blue before the bar draws itself, then asks for default
    // drawing so that the rest still follows.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // NMCUSTOMDRAW begins with the NMHDR, which makes this cast valid for NM_CUSTOMDRAW.
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
        if (draw->dwDrawStage == CDDS_PREPAINT) {
            ++prePaints;
            CDC::FromHandle(draw->hdc)->FillSolidRect(&draw->rc, RGB(0, 0, 255));
        }
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFacedToolBar, CToolBar)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CFacedToolBar::OnCustomDraw)
END_MESSAGE_MAP()

TEST_F(SystemDrawingTest, ToolBarBackgroundComesFromItsCustomDraw)
{
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 0, 0, 300, 100));
    CFacedToolBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    bar.MoveWindow(0, 0, 300, 28);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.m_hWnd, TRUE);
    // At least one, because the bar may be painted more than once.
    EXPECT_GE(bar.prePaints, 1);
    // The bar has been given no buttons, so its middle shows plain background.
    EXPECT_EQ(image.GetPixel(150, 14), RGB(0, 0, 255));
}

} // namespace
