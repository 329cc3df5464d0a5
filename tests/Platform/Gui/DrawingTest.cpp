/*
 * Draws through CDC and plain GDI calls and checks the exact pixels, modes, measures and handles
 * that come back. Most tests draw on a Canvas, a bitmap selected into a memory DC, and read it
 * back as single colours or as rows of characters. The window test instead counts the messages
 * CPainted receives and looks at grabbed images of it. Canvas reads go through the same DC as the
 * drawing, so a clip or a moved origin still in force changes what a check sees.
 */
#include "GuiTest.h"

#include "Platform/Gui/Dib.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC over a white 40x30 bitmap.
class Canvas {
public:
    // The bitmap has to be selected before the fill, because a new memory DC holds a 1x1
    // monochrome bitmap. The fill also leaves white as the background colour, so that is where a
    // canvas starts.
    Canvas(int w = 40, int h = 30)
    {
        qel::gui::EnsureToolkit();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, kWhite);
    }
    // Members are destroyed in reverse order, bitmap before dc, so the bitmap must leave the DC
    // here; GDI does not delete a bitmap that is still selected.
    ~Canvas() { dc.SelectObject(old); }
    // x and y are logical coordinates of the DC: after SetViewportOrg(1, 1), At(0, 0) reads device
    // pixel (1, 1). Outside the clip the answer is CLR_INVALID, which Row shows as '?'.
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // The row y as a string: '#' black, '.' white, 'r' 'g' 'b', '?' other.
    std::string Row(int y, int x0, int x1) const
    {
        std::string s;
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = At(x, y);
            s += c == kBlack ? '#' : c == kWhite ? '.' : c == kRed ? 'r' : c == kGreen ? 'g' : c == kBlue ? 'b' : '?';
        }
        return s;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

class CPainted : public CWnd {
public:
    int paints = 0;
    int erases = 0;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        // CPaintDC calls BeginPaint and EndPaint, which clear the update region. Without it the
        // window would stay invalid and WM_PAINT would come again and again, spoiling the count.
        CPaintDC dc(this);
        dc.FillSolidRect(2, 2, 6, 6, kRed);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        ++erases;
        return CWnd::OnEraseBkgnd(pDC);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

using DrawingTest = GuiTest;

TEST_F(DrawingTest, ShapesFollowGdiPixelRules)
{
    Canvas c;
    // Lines leave out their end point.
    c.dc.MoveTo(1, 1);
    c.dc.LineTo(6, 1);
    EXPECT_EQ(c.Row(1, 0, 8), ".#####..");
    c.dc.MoveTo(1, 3);
    c.dc.LineTo(1, 6);
    EXPECT_EQ(c.At(1, 5), kBlack);
    EXPECT_EQ(c.At(1, 6), kWhite);
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(1, 6));

    // Rectangles leave out their right and bottom edges; the brush fills inside.
    CBrush red(kRed);
    // red is declared after c and so dies first; keeping oldBrush lets the test take red out of
    // the DC before that.
    CBrush* oldBrush = c.dc.SelectObject(&red);
    c.dc.Rectangle(10, 2, 16, 6);
    EXPECT_EQ(c.Row(2, 9, 17), ".######.");
    EXPECT_EQ(c.Row(3, 9, 17), ".#rrrr#.");
    EXPECT_EQ(c.Row(5, 9, 17), ".######.");
    EXPECT_EQ(c.Row(6, 9, 17), "........");

    // With the null pen the fill is one pixel smaller.
    c.dc.SelectStockObject(NULL_PEN);
    // Without a pen, columns 20 to 23 and rows 2 to 4 are filled: column 24 and row 5, which a pen
    // would have drawn, stay white.
    c.dc.Rectangle(20, 2, 25, 6);
    EXPECT_EQ(c.Row(2, 19, 26), ".rrrr..");
    EXPECT_EQ(c.Row(4, 19, 26), ".rrrr..");
    EXPECT_EQ(c.Row(5, 19, 26), ".......");
    c.dc.SelectStockObject(BLACK_PEN);
    c.dc.SelectObject(oldBrush);

    // FillSolidRect, FrameRect and FillRect cover left .. right - 1.
    c.dc.FillSolidRect(CRect(2, 10, 5, 12), kBlue);
    EXPECT_EQ(c.Row(10, 1, 6), ".bbb.");
    EXPECT_EQ(c.Row(12, 1, 6), ".....");
    EXPECT_EQ(c.dc.GetBkColor(), kBlue) << "FillSolidRect leaves its colour as the background colour";
    CBrush green(kGreen);
    c.dc.FrameRect(CRect(10, 10, 14, 14), &green);
    EXPECT_EQ(c.Row(10, 10, 15), "gggg.");
    EXPECT_EQ(c.Row(11, 10, 15), "g..g.");
    EXPECT_EQ(c.Row(13, 10, 15), "gggg.");
    c.dc.FillRect(CRect(20, 10, 22, 11), &green);
    EXPECT_EQ(c.Row(10, 19, 23), ".gg.");

    // COLORREF is 0x00BBGGRR.
    c.dc.SetPixel(30, 20, RGB(10, 20, 30));
    // 10 is 0x0A in the low byte, 20 is 0x14 in the next and 30 is 0x1E above it, so swapped
    // channels would show.
    EXPECT_EQ(c.At(30, 20), static_cast<COLORREF>(0x001E140A));

    // An ellipse stays inside its rectangle.
    c.dc.Ellipse(30, 2, 38, 8);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(c.At(29, y), kWhite);
        EXPECT_EQ(c.At(38, y), kWhite);
    }
    EXPECT_EQ(c.At(34, 2), kBlack);
    EXPECT_EQ(c.At(34, 8), kWhite);
}

TEST_F(DrawingTest, RasterOperationsInvertAndCombine)
{
    Canvas c;
    c.dc.FillSolidRect(0, 0, 10, 10, RGB(0x12, 0x34, 0x56));
    // R2_NOT twice puts the picture back (the sizing markers rely on it).
    c.dc.SetROP2(R2_NOT);
    c.dc.MoveTo(0, 5);
    c.dc.LineTo(10, 5);
    EXPECT_EQ(c.At(3, 5), static_cast<COLORREF>(RGB(0xED, 0xCB, 0xA9)));
    // The first LineTo left the position at (10, 5), so without this move the second line would
    // have no length and invert nothing.
    c.dc.MoveTo(0, 5);
    c.dc.LineTo(10, 5);
    EXPECT_EQ(c.At(3, 5), static_cast<COLORREF>(RGB(0x12, 0x34, 0x56)));
    // R2_XORPEN with a white pen inverts too.
    CPen white(PS_SOLID, 1, kWhite);
    c.dc.SelectObject(&white);
    c.dc.SetROP2(R2_XORPEN);
    c.dc.MoveTo(0, 6);
    c.dc.LineTo(10, 6);
    EXPECT_EQ(c.At(2, 6), static_cast<COLORREF>(RGB(0xED, 0xCB, 0xA9)));
    c.dc.SetROP2(R2_COPYPEN);
    c.dc.SelectStockObject(BLACK_PEN);

    // Block transfers.
    Canvas src(10, 10);
    src.dc.FillSolidRect(0, 0, 10, 10, kRed);
    src.dc.FillSolidRect(5, 0, 5, 10, kBlue);
    c.dc.BitBlt(20, 0, 10, 10, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(20, 0), kRed);
    EXPECT_EQ(c.At(29, 9), kBlue);
    EXPECT_EQ(c.At(30, 0), kWhite);
    c.dc.BitBlt(20, 0, 10, 10, &src.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(c.At(20, 0), kBlack) << "XOR with itself";
    // DSTINVERT uses no source, which is why the source DC may be null. The black left by the XOR
    // turns white.
    c.dc.BitBlt(20, 0, 10, 10, nullptr, 0, 0, DSTINVERT);
    EXPECT_EQ(c.At(25, 5), kWhite);
    CBrush blue(kBlue);
    c.dc.SelectObject(&blue);
    c.dc.PatBlt(20, 0, 2, 2, PATINVERT);
    EXPECT_EQ(c.At(20, 0), static_cast<COLORREF>(RGB(255, 255, 0)));
    c.dc.PatBlt(20, 0, 2, 2, BLACKNESS);
    EXPECT_EQ(c.At(21, 1), kBlack);
    // A raster code without a shortcut: MERGECOPY (source AND pattern).
    c.dc.BitBlt(20, 5, 2, 2, &src.dc, 0, 0, MERGECOPY);
    EXPECT_EQ(c.At(20, 5), kBlack) << "red AND blue";
    // Source column 6 is blue, and blue AND the blue brush stays blue. Column 0, used before, is
    // red, which shares no bit with blue and gives black.
    c.dc.BitBlt(22, 5, 2, 2, &src.dc, 6, 0, MERGECOPY);
    EXPECT_EQ(c.At(22, 5), kBlue);

    // Stretching doubles each pixel.
    c.dc.StretchBlt(0, 20, 4, 4, &src.dc, 4, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(c.Row(20, 0, 5), "rrbb.");
    EXPECT_EQ(c.Row(23, 0, 5), "rrbb.");

    // A monochrome source takes the text colour for 0 and the background for 1.
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap bits;
    // Rows of a CreateBitmap pattern are padded to 16 bits, hence the second byte of each. The
    // four high bits of the first byte are the pixels, leftmost first: 1, 1, 0, 0.
    const BYTE pattern[] = {0xC0, 0, 0xC0, 0}; // two rows: 11000000
    bits.CreateBitmap(4, 2, 1, 1, pattern);
    CBitmap* oldMono = mono.SelectObject(&bits);
    c.dc.SetTextColor(kGreen);
    c.dc.SetBkColor(kRed);
    c.dc.BitBlt(10, 20, 4, 2, &mono, 0, 0, SRCCOPY);
    EXPECT_EQ(c.Row(20, 10, 14), "rrgg");
    mono.SelectObject(oldMono);
}

TEST_F(DrawingTest, DragFramesAreHalftonesThatUndoExactly)
{
    // Every pixel of a canvas as text, to compare two canvases whole.
    const auto picture = [](const Canvas& c) {
        std::string s;
        for (int y = 0; y < 30; ++y)
            s += c.Row(y, 0, 40) + '\n';
        return s;
    };
    Canvas c, expected;
    for (Canvas* canvas : {&c, &expected})
        canvas->dc.FillSolidRect(10, 0, 20, 30, kRed);
    // Set after the fill, which would overwrite the background colour. c and expected now differ
    // in both colours, so the equal pictures further down also show that the halftone does not
    // depend on them.
    c.dc.SetTextColor(kGreen);
    c.dc.SetBkColor(kBlue);
    const std::string before = picture(c);

    // Every other pixel of the 2-px frame inverts, none inside it.
    const CRect first(2, 2, 14, 12), second(5, 4, 25, 20);
    // A null old rectangle means there is nothing to take away. Of the frame's pixels those with
    // an odd x + y are inverted: (3, 2) is, (2, 2) is not.
    c.dc.DrawDragRect(&first, CSize(2, 2), nullptr, CSize(2, 2));
    EXPECT_EQ(c.Row(2, 0, 10), "...#.#.#.#");
    EXPECT_EQ(c.Row(3, 0, 10), "..#.#.#.#.");
    EXPECT_EQ(c.Row(4, 0, 10), "...#......");
    EXPECT_EQ(c.Row(11, 0, 10), "..#.#.#.#.");
    EXPECT_EQ(c.At(11, 2), static_cast<COLORREF>(RGB(0, 255, 255))) << "red inverted";
    EXPECT_EQ(c.At(10, 2), kRed);
    EXPECT_EQ(c.dc.GetTextColor(), kGreen);
    EXPECT_EQ(c.dc.GetBkColor(), kBlue);

    // Replacing it with an overlapping frame leaves the new frame alone.
    c.dc.DrawDragRect(&second, CSize(2, 2), &first, CSize(2, 2));
    // expected gets the second frame alone, so a pixel of the first one left over, or inverted
    // twice where the two overlap, would differ.
    expected.dc.DrawDragRect(&second, CSize(2, 2), nullptr, CSize(2, 2));
    EXPECT_EQ(picture(c), picture(expected));

    // Taken away, the canvas is as it was.
    c.dc.DrawDragRect(nullptr, CSize(2, 2), &second, CSize(2, 2));
    EXPECT_EQ(picture(c), before);
    c.dc.DrawDragRect(&first, CSize(20, 20), nullptr, CSize(0, 0)); // thicker than half: the whole rectangle
    EXPECT_EQ(c.Row(7, 0, 16), "..#.#.#.#.?r?rrr");
    // The size that counts here is the last one, the old frame's. It must be the size that frame
    // was drawn with, or the second inversion would hit other pixels.
    c.dc.DrawDragRect(nullptr, CSize(0, 0), &first, CSize(20, 20));
    EXPECT_EQ(picture(c), before);
}

TEST_F(DrawingTest, ClippingOriginsAndSavedStates)
{
    Canvas c;
    const int saved = c.dc.SaveDC();
    c.dc.IntersectClipRect(5, 5, 15, 15);
    // Cuts pixels 8 and 9 out of the square. With a hole the region is no rectangle, hence
    // COMPLEXREGION, while its box is still the whole square from 5 to 15.
    c.dc.ExcludeClipRect(8, 8, 10, 10);
    CRect box;
    EXPECT_EQ(c.dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(5, 5, 15, 15));
    c.dc.SetTextColor(kGreen);
    c.dc.FillSolidRect(0, 0, 40, 30, kRed);
    EXPECT_TRUE(c.dc.PtVisible(6, 6));
    EXPECT_FALSE(c.dc.PtVisible(9, 9));
    EXPECT_EQ(c.At(9, 9), CLR_INVALID) << "GetPixel outside the clip";
    // Restoring comes before the pixel checks: with the clip in force GetPixel would give
    // CLR_INVALID for (4, 4) and (15, 15) as well.
    ASSERT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_EQ(c.At(4, 4), kWhite);
    EXPECT_EQ(c.At(5, 5), kRed);
    EXPECT_EQ(c.At(14, 14), kRed);
    EXPECT_EQ(c.At(15, 15), kWhite);
    EXPECT_EQ(c.At(9, 9), kWhite) << "excluded";
    EXPECT_EQ(c.dc.GetTextColor(), kBlack);
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 40, 30));

    // A clip region is in device units, whatever the origin.
    CRgn region;
    region.CreateRectRgn(0, 0, 3, 3);
    c.dc.SelectClipRgn(&region);
    c.dc.SetViewportOrg(1, 1);
    // The fill starts at device (1, 1) and the clip ends before device 3, so pixels 1 and 2 on
    // both axes turn blue.
    c.dc.FillSolidRect(0, 0, 10, 10, kBlue);
    c.dc.SelectClipRgn(nullptr);
    c.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(c.Row(0, 0, 4), "....");
    EXPECT_EQ(c.Row(1, 0, 4), ".bb.");
    EXPECT_EQ(c.Row(3, 0, 4), "....");
    c.dc.SetViewportOrg(1, 1);
    // Logical (0, 0) is device (1, 1) now.
    c.dc.SetPixel(0, 20, kGreen);
    EXPECT_EQ(c.dc.GetPixel(0, 20), kGreen);
    c.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(c.At(1, 21), kGreen);
}

TEST_F(DrawingTest, KeyedAndBlendedCopiesAndTabbedText)
{
    Canvas c;
    Canvas source(10, 10);
    source.dc.FillSolidRect(0, 0, 5, 10, kRed);
    source.dc.FillSolidRect(5, 0, 5, 10, kBlue);
    ASSERT_TRUE(c.dc.TransparentBlt(2, 2, 10, 10, &source.dc, 0, 0, 10, 10, kRed));
    EXPECT_EQ(c.Row(3, 0, 14), ".......bbbbb..") << "red is the key";
    // A constant alpha of 128 with no per-pixel alpha. Blue over white gives red and green 255 *
    // 127 / 255 = 127 and blue 255; the tolerance of 2 allows for rounding.
    ASSERT_TRUE(c.dc.AlphaBlend(20, 2, 10, 10, &source.dc, 0, 0, 10, 10, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0}));
    const COLORREF half = c.At(27, 3);
    EXPECT_NEAR(GetRValue(half), 127, 2);
    EXPECT_NEAR(GetGValue(half), 127, 2);
    EXPECT_EQ(GetBValue(half), 255);
    EXPECT_EQ(c.At(30, 3), kWhite);

    int tab = 50;
    const CSize word = c.dc.GetTextExtent(CString(L"b"));
    // The a is narrower than 50 pixels, so the tab moves on to 50 and the total is 50 plus the
    // width of b.
    const CSize tabbed = c.dc.GetTabbedTextExtent(CString(L"a\tb"), 1, &tab);
    EXPECT_EQ(tabbed.cx, tab + word.cx) << "the b starts at the tab stop";
    EXPECT_EQ(tabbed.cy, word.cy);

    EXPECT_EQ(c.dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(c.dc.SetBkMode(7), 0) << "not a mode";
    EXPECT_EQ(c.dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(c.dc.SetROP2(R2_NOT), R2_COPYPEN);
    EXPECT_EQ(c.dc.SetROP2(0), 0);
    EXPECT_EQ(c.dc.GetROP2(), R2_NOT);
}

TEST_F(DrawingTest, FontsTakeTheirSizeFromPointsAndMapWindowsFaces)
{
    Canvas c(200, 60);
    CFont font;
    // The size is in tenths of a point: 100 is 10 points, and 10 * 96 / 72 = 13.3 gives 13. The
    // negative lfHeight asks for that character height without internal leading.
    ASSERT_TRUE(font.CreatePointFont(100, L"Arial", &c.dc));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -13) << "10 points at 96 pixels an inch";
    EXPECT_EQ(c.dc.GetDeviceCaps(LOGPIXELSY), 96);
    CFont* oldFont = c.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_LE(tm.tmHeight, 17);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    const CSize wide = c.dc.GetTextExtent(L"WWWW");
    const CSize narrow = c.dc.GetTextExtent(L"iiii");
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_EQ(wide.cy, tm.tmHeight);

    const CString mapped = qel::gui::MapFaceName(L"Arial");
    EXPECT_TRUE(mapped == L"Liberation Sans" || mapped == L"DejaVu Sans");
    EXPECT_TRUE(qel::gui::MapFaceName(L"Courier New") == L"Liberation Mono" ||
        qel::gui::MapFaceName(L"Courier New") == L"DejaVu Sans Mono");

    // DT_CALCRECT measures; a single line grows to its text, words wrap.
    CRect calc(0, 0, 0, 0);
    const int h = c.dc.DrawText(L"Hello", &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(calc.Width(), c.dc.GetTextExtent(L"Hello").cx);
    // Room for alpha and 2 pixels more, so beta has to wrap and the height is two lines.
    CRect wrap(0, 0, c.dc.GetTextExtent(L"alpha").cx + 2, 0);
    EXPECT_EQ(c.dc.DrawText(L"alpha beta", &wrap, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
    // "&File" draws File with F underlined; "&&" is one ampersand.
    CRect prefixed(0, 0, 0, 0);
    c.dc.DrawText(L"&&File", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.Width(), c.dc.GetTextExtent(L"&File").cx);

    // Centred text lies around the centre of its rectangle.
    c.dc.SetBkMode(TRANSPARENT);
    CRect box(20, 10, 180, 50);
    c.dc.DrawText(L"Mid", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The start values lie outside the 200x60 canvas, so the first painted pixel replaces all
    // four. If nothing was drawn, right stays -1, which the assertion after the loop catches.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.At(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "something was drawn";
    EXPECT_NEAR((left + right) / 2.0, 100, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 30, 4);

    // OPAQUE text fills its cell with the background colour.
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(kBlue);
    c.dc.TextOut(0, 0, CString(L" "));
    EXPECT_EQ(c.At(1, 1), kBlue);
    c.dc.SelectObject(oldFont);
}

TEST_F(DrawingTest, WindowsShowWhatAnyDcDrawsInOrOutsidePaint)
{
    CPainted wnd;
    ASSERT_TRUE(CreateTop(wnd, 0, 0, 40, 30));
    Pump();
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_EQ(wnd.erases, 1);
    {
        // The grid and the charts draw at once, outside WM_PAINT.
        CClientDC dc(&wnd);
        dc.FillSolidRect(20, 10, 4, 4, kBlue);
    }
    qel::gui::CWindowImage image = qel::gui::GrabWindow(wnd.m_hWnd);
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.GetPixel(3, 3), kRed);
    EXPECT_EQ(image.GetPixel(21, 11), kBlue);
    EXPECT_EQ(image.GetPixel(30, 25), GetSysColor(COLOR_WINDOW)) << "erased with the class background";
    EXPECT_EQ(image.CountPixels(CRect(2, 2, 8, 8), kRed), 36);

    // An inverted marker drawn twice leaves nothing behind.
    {
        CClientDC dc(&wnd);
        dc.SetROP2(R2_NOT);
        dc.MoveTo(0, 20);
        dc.LineTo(40, 20);
        // Grabbed after one pass of the line: the marker must be visible at this moment, or the
        // later check would pass with nothing ever drawn.
        EXPECT_NE(qel::gui::GrabWindow(wnd.m_hWnd).GetPixel(10, 20), GetSysColor(COLOR_WINDOW));
        dc.MoveTo(0, 20);
        dc.LineTo(40, 20);
    }
    EXPECT_EQ(qel::gui::GrabWindow(wnd.m_hWnd).GetPixel(10, 20), GetSysColor(COLOR_WINDOW));

    // Invalidation brings WM_PAINT when the queue is empty; scrolling moves pixels.
    wnd.Invalidate();
    Pump();
    EXPECT_EQ(wnd.paints, 2);
    // OnPaint draws at columns 2 to 7, so red at column 13 must have been moved there. No Pump
    // follows, so the repaint of the uncovered strip has to be done by the time GrabWindow
    // returns.
    wnd.ScrollWindow(10, 0);
    image = qel::gui::GrabWindow(wnd.m_hWnd);
    EXPECT_EQ(image.GetPixel(13, 3), kRed) << "moved right by 10";
    EXPECT_EQ(wnd.paints, 3) << "the uncovered strip is painted again";

    const std::filesystem::path png = std::filesystem::temp_directory_path() / ("qel-grab-test-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(png);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(wnd.m_hWnd, png.wstring().c_str()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    std::filesystem::remove(png);
}

TEST(DibBits, RowsOfABitmapIn24And32BitsBothWays)
{
    qel::gui::EnsureToolkit();
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // The screen DC decides the format. Asked with mem, which still holds its monochrome bitmap,
    // the call would make a monochrome one.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 3, 2);
    // GetDIBits needs a bitmap that is not selected into a DC, so bmp is taken out again once both
    // pixels are set.
    auto old = ::SelectObject(mem, bmp);
    ::SetPixel(mem, 0, 0, RGB(10, 20, 30)); // top left
    ::SetPixel(mem, 2, 1, RGB(200, 100, 50)); // bottom right
    ::SelectObject(mem, old);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(::GetDIBits(mem, bmp, 0, 0, nullptr, &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    EXPECT_EQ(info.bmiHeader.biHeight, 2);
    // 24 bits bottom-up: rows of 9 bytes padded to 12, the bottom row first.
    info.bmiHeader.biBitCount = 24;
    std::vector<BYTE> bits(24, 0xEE);
    ASSERT_EQ(::GetDIBits(mem, bmp, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);
    // Pixel 2 of the bottom row starts at byte 2 * 3 = 6. DIB pixels are stored blue, green, red,
    // so RGB(200, 100, 50) reads 50, 100, 200.
    EXPECT_EQ((std::vector<BYTE>{bits[6], bits[7], bits[8]}), (std::vector<BYTE>{50, 100, 200}));
    EXPECT_EQ(bits[9], 0); // padding
    EXPECT_EQ((std::vector<BYTE>{bits[12], bits[13], bits[14]}), (std::vector<BYTE>{30, 20, 10}));
    // 32 bits top-down, from row 1 only.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biHeight = -2;
    std::vector<BYTE> row(12, 0);
    // Five rows are asked for from row 1 but the bitmap has one left, so 1 comes back and the 12
    // bytes of row are enough.
    ASSERT_EQ(::GetDIBits(mem, bmp, 1, 5, row.data(), &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ((std::vector<BYTE>{row[8], row[9], row[10]}), (std::vector<BYTE>{50, 100, 200}));
    // What it cannot give.
    info.bmiHeader.biBitCount = 8;
    EXPECT_EQ(::GetDIBits(mem, bmp, 0, 2, row.data(), &info, DIB_RGB_COLORS), 0);
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biWidth = 4;
    EXPECT_EQ(::GetDIBits(mem, bmp, 0, 2, row.data(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(::GetDIBits(mem, nullptr, 0, 0, nullptr, &info, DIB_RGB_COLORS), 0);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(DrawingTest, LogicalPalettesKeepTheirEntriesAndSelectOnATrueColourDc)
{
    Canvas c;
    EXPECT_EQ(c.dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0) << "a true-colour device";

    // LOGPALETTE already contains one entry, so three entries need room for two more.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = 3;
    PALETTEENTRY* e = log->palPalEntry;
    e[0] = {255, 0, 0, 0};
    e[1] = {0, 255, 0, 0};
    e[2] = {1, 2, 3, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(log));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    EXPECT_EQ(palette.GetObjectType(), static_cast<UINT>(OBJ_PAL));
    PALETTEENTRY out[4]{};
    // From index 1 there are entries 1 and 2, so 2 is returned and out[1] holds entry 2, whose
    // blue is 3.
    EXPECT_EQ(palette.GetPaletteEntries(1, 4, out), 2u) << "clipped to the entries there are";
    EXPECT_EQ(out[1].peBlue, 3);
    EXPECT_EQ(palette.GetPaletteEntries(3, 1, out), 0u);

    // Versions other than 0x300 and empty palettes are refused.
    CPalette refused;
    log->palVersion = 0x200;
    EXPECT_FALSE(refused.CreatePalette(log));
    log->palVersion = 0x300;
    log->palNumEntries = 0;
    EXPECT_FALSE(refused.CreatePalette(log));

    // The first selection hands back the default palette, which restores.
    CPalette* old = c.dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetSafeHandle(), ::GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(c.dc.RealizePalette(), 0u) << "nothing to map on a true-colour device";
    EXPECT_EQ(c.dc.SelectPalette(old, FALSE)->GetSafeHandle(), palette.GetSafeHandle());
    EXPECT_EQ(c.dc.SelectPalette(&refused, FALSE), nullptr) << "no palette to select";

    // A palette-relative colour draws as its RGB value.
    CBrush brush;
    // The high byte 0x02 marks a palette-relative colour, as PALETTERGB does. The value is
    // 0x02FF0000, and the pixel must read back as plain 0x00FF0000.
    brush.CreateSolidBrush(0x02000000 | RGB(0, 0, 255));
    c.dc.FillRect(CRect(0, 0, 4, 4), &brush);
    EXPECT_EQ(c.At(1, 1), kBlue);
}
