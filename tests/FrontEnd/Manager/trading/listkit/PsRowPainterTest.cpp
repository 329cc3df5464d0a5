// The shared row painter of the position windows: which columns show a
// text, and the text pixels it draws.
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"

#include "Platform/Gui/GdiObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PsRowPainter, AColumnOfTwelvePixelsShowsNoTextAndOneOfThirteenDoes)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 18, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 18, RGB(0, 0, 0));
    CListCtrl list; // no window: the columns in their own order
    // Widths 12, 13, 0, 60 and the filler: the last display position is the
    // filler, which is never painted.
    const int widths[] = {12, 13, 0, 60, 40};
    std::vector<int> asked;
    CPsRowCells cells;
    cells.Columns = 5;
    cells.Widths = widths;
    cells.Text = [&](int position) {
        asked.push_back(position);
        return CString(_T("WWWW"));
    };
    cells.Colour = [](int) { return RGB(255, 255, 255); };
    cells.Align = [](int) { return DT_LEFT; };
    PaintRowCells(dc, list, cells, 18);
    EXPECT_EQ(asked, (std::vector<int>{1, 3})) << "12 pixels and less show nothing; 13 show text";
    // Nothing is drawn over the 12-pixel column.
    int lit = 0;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 18; ++y)
            lit += dc.GetPixel(x, y) != RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(lit, 0);
    dc.SelectObject(old);
}

} // namespace
