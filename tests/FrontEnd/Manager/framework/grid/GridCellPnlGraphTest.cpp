#include "GridTestSupport.h"

#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"

#include <vector>

namespace {

constexpr COLORREF kBack = 0x0C0C0C;
constexpr int kWidth = 120;
constexpr int kHeight = 61;

// The cell drawn alone (no grid: the top moves a pixel down) into a
// bitmap, read back pixel by pixel.
class Drawn {
public:
    Drawn(int command, bool put)
    {
        CGridCellPnlGraph cell;
        cell.StrategyCommand = command;
        cell.PutStrategy = put;
        HDC screen = ::GetDC(nullptr);
        CDC* screenDC = CDC::FromHandle(screen);
        CDC memory;
        memory.CreateCompatibleDC(screenDC);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(screenDC, kWidth, kHeight);
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, kWidth, kHeight, 0xFFFFFF);
        EXPECT_TRUE(cell.Draw(&memory, 2, 1, CRect(0, 0, kWidth, kHeight)));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                Pixels.push_back(memory.GetPixel(x, y));
        memory.SelectObject(old);
        ::ReleaseDC(nullptr, screen);
    }
    COLORREF At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    bool Green(int x, int y) const
    {
        const COLORREF c = At(x, y);
        return GetGValue(c) > 0x18 && GetRValue(c) < 0x10 && GetBValue(c) < 0x10;
    }
    bool Red(int x, int y) const
    {
        const COLORREF c = At(x, y);
        return GetRValue(c) > 0x18 && GetGValue(c) < 0x10 && GetBValue(c) < 0x10;
    }

    std::vector<COLORREF> Pixels;
};

// The cell's geometry for the rectangle above: top 1, zero line 30,
// amplitude 21 (profit level 9, loss level 51), centre 60.
constexpr int kTop = 1;
constexpr int kZero = 30;

} // namespace

TEST_F(GridTest, PnlGraphDrawsOnlyItsBackgroundWithoutAStrategy)
{
    for (const int command : {0, 40903, 40936, 40937}) {
        SCOPED_TRACE(command);
        const Drawn drawn(command, false);
        // The top row stays as it was: the rectangle starts a pixel lower.
        EXPECT_EQ(drawn.At(50, 0), 0xFFFFFFu);
        for (int y = kTop; y < kHeight; y += 5)
            for (int x = 0; x < kWidth; x += 7)
                ASSERT_EQ(drawn.At(x, y), kBack) << x << "," << y;
    }
}

TEST_F(GridTest, PnlGraphFillsProfitGreenAboveAndLossRedBelowTheZeroLine)
{
    const Drawn straddle(40911, false);
    EXPECT_TRUE(straddle.Green(6, 22)) << "between the left wing and the zero line";
    EXPECT_TRUE(straddle.Green(113, 22));
    EXPECT_TRUE(straddle.Red(60, 42)) << "below the zero line at the strike";
    EXPECT_EQ(straddle.At(60, 56), kBack) << "under the loss point";
    EXPECT_EQ(straddle.At(60, 15), kBack) << "above the outline in the middle";

    const Drawn shortStraddle(40922, false);
    EXPECT_TRUE(shortStraddle.Red(6, 38));
    EXPECT_TRUE(shortStraddle.Green(60, 18));

    // A backspread is flat on the zero line at the left.
    const Drawn backspread(40904, false);
    EXPECT_EQ(backspread.At(10, kZero - 5), kBack);
    EXPECT_EQ(backspread.At(10, kZero + 5), kBack);
    EXPECT_TRUE(backspread.Red(60, 42));
    EXPECT_TRUE(backspread.Green(112, 20));
}

TEST_F(GridTest, PnlGraphPicturesThatMustAgree)
{
    struct Case {
        const char* what;
        int commandA;
        bool putA;
        int commandB;
        bool putB;
        bool same;
    };
    const Case cases[] = {
        {"long put vertical is the short call vertical", 40913, true, 40924, false, true},
        {"condor and iron condor", 40907, false, 40910, false, true},
        {"short condor and short iron condor", 40918, false, 40921, false, true},
        {"collar is the vertical", 40906, false, 40913, false, true},
        {"a put collar is not mirrored", 40906, true, 40906, false, true},
        {"a put butterfly is the call butterfly", 40905, true, 40905, false, true},
        {"long and short calendars differ", 40902, false, 40916, false, false},
        {"a put diagonal is mirrored", 40909, true, 40909, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn a(c.commandA, c.putA);
        const Drawn b(c.commandB, c.putB);
        EXPECT_EQ(a.Pixels == b.Pixels, c.same);
    }
}

TEST_F(GridTest, APutBackspreadIsTheCallPictureMirrored)
{
    const Drawn call(40904, false);
    const Drawn put(40904, true);
    // Mirrored about the centre: the flat part moves to the right.
    EXPECT_TRUE(put.Green(7, 20));
    EXPECT_EQ(put.At(110, kZero + 5), kBack);
    EXPECT_TRUE(call.Green(112, 20));
    EXPECT_EQ(call.At(10, kZero + 5), kBack);
}

TEST_F(GridTest, PnlGraphReachesOverTheRowAbove)
{
    CGridCtrl& grid = MakeGrid(300, 200, 4, 3, 1, 1, 25, 90);
    grid.SetPostDrawCells(TRUE);
    ASSERT_TRUE(grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellPnlGraph)));
    auto* cell = dynamic_cast<CGridCellPnlGraph*>(grid.GetCell(2, 1));
    ASSERT_NE(cell, nullptr);
    cell->StrategyCommand = 40911;
    EXPECT_TRUE(grid.IsItemEditing(2, 1) == FALSE);
    grid.OnEditCell(2, 1, CPoint(-1, -1), VK_LBUTTON);
    EXPECT_EQ(grid.GetDlgItem(IDC_INPLACE_CONTROL), nullptr) << "no editor";
    grid.RedrawWindow();
    Pump();
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(2, 1, &rect));
    const auto image = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    EXPECT_EQ(image.GetPixel(rect.left + 10, rect.top - 24), kBack) << "row 1's height above the cell";
    cell->Clear();
    EXPECT_EQ(cell->StrategyCommand, 0);
    EXPECT_FALSE(cell->PutStrategy);
}
