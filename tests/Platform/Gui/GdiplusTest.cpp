/*
 * Draws with the flat GDI+ functions onto a small white memory bitmap and reads single pixels back
 * through GDI to check the result. GdipCanvas ties the two together: its graphics object draws on
 * the same device context that GetPixel reads. One test compares smoothing modes by counting
 * in-between colours, the other checks filled regions, gradients and arcs at chosen points.
 * Expected colours are therefore COLORREF values, while the drawing calls take ARGB.
 */
#include "GuiTest.h"

#include "Platform/Gui/Gdiplus.h"

namespace {

struct GdipCanvas {
    GdipCanvas()
    {
        qel::gui::EnsureToolkit();
        dc.CreateCompatibleDC(nullptr);
        // A new memory context holds only a 1 by 1 monochrome bitmap, so this one must be selected
        // before anything is drawn. At 32 bits per pixel colours read back unrounded.
        bitmap.CreateBitmap(40, 40, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        GdipCreateFromHDC(dc.m_hDC, &graphics);
    }
    // The graphics object goes before the context it draws on, and the old bitmap is put back so
    // that ours is no longer selected when the members are destroyed, bitmap before dc.
    ~GdipCanvas()
    {
        GdipDeleteGraphics(graphics);
        dc.SelectObject(old);
    }
    // Pixels that are neither white nor the pure drawing colour.
    int Blended(COLORREF pure, int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                n += c != RGB(255, 255, 255) && c != pure;
            }
        return n;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    GpGraphics* graphics = nullptr;
};

// Alpha is the top byte, then red, green and blue; COLORREF keeps red lowest, so the two kinds of
// value cannot be compared directly.
constexpr ARGB kOpaqueBlack = 0xFF000000;

} // namespace

using GdiplusTest = GuiTest;

TEST_F(GdiplusTest, SmoothingModesTwoAndFourAntiAliasLines)
{
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    struct Case {
        const char* what;
        GpSmoothingMode mode;
        bool blended;
    };
    const Case cases[] = {
        {"default", SmoothingModeDefault, false},
        {"high speed", SmoothingModeHighSpeed, false},
        {"high quality (2)", SmoothingModeHighQuality, true},
        {"anti-alias (4)", SmoothingModeAntiAlias, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh canvas for each mode keeps one case's pixels out of the next count, and its
        // graphics object is gone before GdiplusShutdown.
        GdipCanvas canvas;
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(kOpaqueBlack, 1.0f, UnitPixel, &pen), Ok);
        ASSERT_EQ(GdipSetSmoothingMode(canvas.graphics, c.mode), Ok);
        // The line falls 17 pixels over 33, so it cuts across pixels and anti-aliasing must leave
        // greys along it.
        ASSERT_EQ(GdipDrawLineI(canvas.graphics, pen, 2, 3, 35, 20), Ok);
        EXPECT_EQ(canvas.Blended(RGB(0, 0, 0), 0, 0, 40, 40) > 0, c.blended);
        // A level line on whole coordinates is crisp either way.
        GdipDrawLineI(canvas.graphics, pen, 2, 30, 30, 30);
        EXPECT_EQ(canvas.dc.GetPixel(10, 30), RGB(0, 0, 0));
        EXPECT_EQ(canvas.dc.GetPixel(10, 29), RGB(255, 255, 255));
        GdipDeletePen(pen);
    }
    GdiplusShutdown(token);
}

TEST_F(GdiplusTest, PathsRegionsAndGradientsFill)
{
    GdipCanvas canvas;
    // A region made of two rectangles, the second cut away by a path.
    GpRegion* region = nullptr;
    const GpRect left{0, 0, 10, 10};
    ASSERT_EQ(GdipCreateRegionRectI(&left, &region), Ok);
    const GpRect right{20, 0, 10, 10};
    GdipCombineRegionRectI(region, &right, CombineModeUnion);
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    // Covers x 25 to 29, the right half of the second rectangle. What stays filled is x 0 to 9 and
    // 20 to 24, so 22 is red while 14 and 27 are white.
    GdipAddPathRectangleI(path, 25, 0, 5, 10);
    GdipCombineRegionPath(region, path, CombineModeExclude);
    GpSolidFill* red = nullptr;
    GdipCreateSolidFill(0xFFFF0000, &red);
    ASSERT_EQ(GdipFillRegion(canvas.graphics, red, region), Ok);
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(14, 4), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(22, 4), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(27, 4), RGB(255, 255, 255));

    // A horizontal gradient from green to blue, with a preset blend.
    GpLineGradient* gradient = nullptr;
    const GpRect band{0, 20, 40, 10};
    ASSERT_EQ(GdipCreateLineBrushFromRectI(&band, 0xFF00FF00, 0xFF0000FF, LinearGradientModeHorizontal, WrapModeTile,
                  &gradient),
        Ok);
    GdipFillRectangleI(canvas.graphics, gradient, 0, 20, 40, 10);
    // Sampled one pixel in from each end, where the colours are already slightly mixed, hence
    // limits instead of exact values.
    const COLORREF start = canvas.dc.GetPixel(1, 25), end = canvas.dc.GetPixel(38, 25);
    EXPECT_GT(GetGValue(start), 200);
    EXPECT_GT(GetBValue(end), 200);
    const ARGB blend[] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF};
    // Positions are fractions of the 40 pixel width and must run from 0 to 1. Red at both 0 and
    // 0.5 keeps x 0 to 19 plain red, so x = 10 can be compared exactly.
    const REAL positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(GdipSetLinePresetBlend(gradient, blend, positions, 3), Ok);
    // This band lies below the brush's rectangle, but a horizontal gradient varies only with x, so
    // the colours are the same.
    GdipFillRectangleI(canvas.graphics, gradient, 0, 30, 40, 10);
    EXPECT_EQ(canvas.dc.GetPixel(10, 35), RGB(255, 0, 0)) << "the first half holds red";

    // Arcs run clockwise from the x axis, as GDI+ measures angles.
    GpPath* arc = nullptr;
    GdipCreatePath(FillModeAlternate, &arc);
    GdipAddPathArcI(arc, 0, 0, 20, 20, 0.0f, 90.0f); // right to bottom
    // The arc ends at (10, 20); this line runs to the centre and closing the figure returns to
    // (20, 10), which makes a quarter pie.
    GdipAddPathLineI(arc, 10, 20, 10, 10);
    GdipClosePathFigure(arc);
    GpSolidFill* blue = nullptr;
    GdipCreateSolidFill(0xFF0000FF, &blue);
    canvas.dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
    GdipFillPath(canvas.graphics, blue, arc);
    EXPECT_EQ(canvas.dc.GetPixel(14, 14), RGB(0, 0, 255)) << "lower right quarter";
    EXPECT_EQ(canvas.dc.GetPixel(14, 5), RGB(255, 255, 255)) << "not the upper right";

    GdipDeletePath(arc);
    GdipDeletePath(path);
    GdipDeleteRegion(region);
    GdipDeleteBrush(red);
    GdipDeleteBrush(blue);
    GdipDeleteBrush(gradient);
}
