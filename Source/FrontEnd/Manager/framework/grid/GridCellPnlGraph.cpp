/*
 * Draws a small profit-and-loss picture for an option strategy chosen by command number. Each
 * strategy has a constant outline in relative positions; Picture turns it into pixels for the
 * cell's rectangle, fills the areas between outline and zero line, and strokes the outline on top.
 * One outline serves both sides: selling turns the levels over, and for some strategies
 * PutStrategy swaps left and right. CGridCellPnlGraph::Draw picks the method from StrategyCommand,
 * and these methods meet in DrawOutline.
 */
#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <span>
#include <vector>

IMPLEMENT_DYNCREATE(CGridCellPnlGraph, CGridCell)

namespace {

// Where an outline point lies across the cell: an edge, the centre, or k/n
// of the width from the left (FromLeft) or the right (FromRight) edge.
struct XPos {
    enum Kind { Left, Right, Centre, FromLeft, FromRight } kind;
    int k = 0;
    // 1 rather than 0, so the division by n stays defined for positions that leave it out.
    int n = 1;
};

// How far below the zero line a point lies, in the picture's amplitudes:
// the full amplitude A, the third B, or 0.9 of either (control points).
// The short picture negates it.
struct YPos {
    enum Kind { Zero, A, B, NineTenthsA, NineTenthsB } kind;
    // Positive is down, as y grows downwards in the DC.
    int sign = 1;
};

struct OutlinePoint {
    XPos x;
    YPos y;
};

constexpr XPos kL{XPos::Left};
constexpr XPos kR{XPos::Right};
constexpr XPos kC{XPos::Centre};
// The fraction is kept as two integers and worked out against the real width in X: FromLeft(3, 8)
// is three eighths of the way in.
constexpr XPos FromLeft(int k, int n) { return {XPos::FromLeft, k, n}; }
constexpr XPos FromRight(int k, int n) { return {XPos::FromRight, k, n}; }
constexpr YPos kZ{YPos::Zero};
constexpr YPos kU{YPos::A, -1}; // profit level
constexpr YPos kLo{YPos::A, 1}; // loss level
constexpr YPos kUB{YPos::B, -1};
constexpr YPos kCtlLoA{YPos::NineTenthsA, 1};
constexpr YPos kCtlUpA{YPos::NineTenthsA, -1};
constexpr YPos kCtlUpB{YPos::NineTenthsB, -1};

// The long call pictures, left to right. Curved outlines are two cubic
// Bezier curves: start, two controls, middle, two controls, end.
constexpr OutlinePoint kStraddle[] = {{kL, kU}, {kC, kLo}, {kR, kU}};
constexpr OutlinePoint kStrangle[] = {{kL, kU}, {FromLeft(3, 8), kLo}, {FromRight(3, 8), kLo}, {kR, kU}};
constexpr OutlinePoint kCoveredCall[] = {{kL, kLo}, {kC, kU}, {kR, kU}};
constexpr OutlinePoint kVertical[] = {{kL, kLo}, {FromLeft(3, 8), kLo}, {FromRight(3, 8), kU}, {kR, kU}};
constexpr OutlinePoint kButterfly[] = {
    {kL, kLo}, {FromLeft(1, 4), kLo}, {kC, kU}, {FromRight(1, 4), kLo}, {kR, kLo}};
constexpr OutlinePoint kCondor[] = {{kL, kLo}, {FromLeft(1, 5), kLo}, {FromLeft(2, 5), kU}, {FromRight(2, 5), kU},
    {FromRight(1, 5), kLo}, {kR, kLo}};
// Left and right differ here, so this outline is one that PutStrategy mirrors.
constexpr OutlinePoint kBackspread[] = {{kL, kZ}, {FromLeft(1, 4), kZ}, {kC, kLo}, {kR, kU}};
// A curved outline needs 3n + 1 points, as neighbouring curves share one: seven points make two
// curves, meeting at the centre. The control points pull the curve without lying on it.
constexpr OutlinePoint kCalendar[] = {{kL, kLo}, {FromLeft(1, 8), kCtlLoA}, {FromLeft(1, 4), kCtlLoA}, {kC, kU},
    {FromRight(1, 4), kCtlLoA}, {FromRight(1, 8), kCtlLoA}, {kR, kLo}};
// The left end reaches only a third of the height and the right end the full amplitude, so
// mirroring changes this picture too.
constexpr OutlinePoint kDiagonal[] = {{kL, kUB}, {FromLeft(1, 4), kCtlUpB}, {FromLeft(3, 8), kCtlUpB}, {kC, kLo},
    {FromRight(1, 4), kCtlUpA}, {FromRight(1, 8), kCtlUpA}, {kR, kU}};

constexpr ARGB kLossFrom = 0xFF200000;
constexpr ARGB kLossTo = 0xFF800000;
constexpr ARGB kProfitFrom = 0xFF002000;
constexpr ARGB kProfitTo = 0xFF008000;
// The high byte is alpha: 0x80 lets about half of the fill show through the zero line, while the
// other colours are opaque.
constexpr ARGB kZeroLine = 0x802D2D2D;
constexpr ARGB kOutline = 0xFF808080;

class Picture {
public:
    explicit Picture(const CRect& rect)
        : l(rect.left), t(rect.top), r(rect.right), b(rect.bottom), M((t + b) / 2), Z(M - 1),
          A(static_cast<int>((Z - t) * 0.75)), B((Z - t) / 3)
    {
    }

    // The outline as drawn: the short picture has every level on the
    // other side of the zero line, a mirrored one is read right to left.
    std::vector<GpPoint> Points(std::span<const OutlinePoint> outline, bool isLong, bool mirrored) const
    {
        // Mirroring moves each point to the other side, which leaves the list running right to
        // left; reversing it restores the order Draw needs, since Draw closes the shape from the
        // last point to the right edge. A mirrored backspread starts at the top left, dips at the
        // centre and ends level on the zero line.
        std::vector<GpPoint> points;
        for (const OutlinePoint& p : outline) {
            XPos x = p.x;
            if (mirrored)
                x = Mirror(x);
            points.push_back({X(x), Y(p.y, isLong)});
        }
        if (mirrored)
            std::reverse(points.begin(), points.end());
        return points;
    }

    // Expects at least one point, as the last one is read to close the shape. The GDI+ objects are
    // plain handles freed at the end, so a return added in between would have to free them too.
    void Draw(HDC hdc, const std::vector<GpPoint>& points, bool curved) const
    {
        GpPath* path = nullptr;
        GpGraphics* graphics = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        GdipCreateFromHDC(hdc, &graphics);
        GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
        // Each gradient starts dark one pixel beyond the zero line, on the far side from its own
        // half, and brightens towards the cell's edge. The tiled pattern therefore does not repeat
        // within the half next to the line.
        const GpPoint lossFrom{0, M - 2}, lossTo{0, b};
        const GpPoint profitFrom{0, M}, profitTo{0, t};
        GpLineGradient* loss = nullptr;
        GpLineGradient* profit = nullptr;
        GdipCreateLineBrushI(&lossFrom, &lossTo, kLossFrom, kLossTo, WrapModeTile, &loss);
        GdipCreateLineBrushI(&profitFrom, &profitTo, kProfitFrom, kProfitTo, WrapModeTile, &profit);

        // The outline closed along the zero line: with alternate filling
        // every lobe between the two is inside once, so one half rectangle
        // keeps the profit lobes and the other the loss lobes.
        AddOutline(path, points, curved);
        GdipAddPathLineI(path, points.back().X, points.back().Y, r, Z);
        GdipAddPathLineI(path, r, Z, l, Z);
        GdipClosePathFigure(path);
        // The halves meet at Z without overlapping.
        const GpRect upper{l, t, r - l, Z - t};
        const GpRect lower{l, Z, r - l, b - Z};
        FillHalf(graphics, path, upper, profit);
        FillHalf(graphics, path, lower, loss);

        GpPen* zero = nullptr;
        GpPen* outline = nullptr;
        GdipCreatePen1(kZeroLine, 1, UnitPixel, &zero);
        GdipCreatePen1(kOutline, 2, UnitPixel, &outline);
        GdipDrawLineI(graphics, zero, l, Z, r, Z);
        // The filled path includes the closing lines along the zero line; it is rebuilt so that
        // only the outline itself is stroked.
        GdipResetPath(path);
        AddOutline(path, points, curved);
        GdipDrawPath(graphics, outline, path);

        GdipDeletePen(zero);
        GdipDeletePen(outline);
        GdipDeleteBrush(loss);
        GdipDeleteBrush(profit);
        GdipDeleteGraphics(graphics);
        GdipDeletePath(path);
    }

private:
    static XPos Mirror(XPos x)
    {
        switch (x.kind) {
        case XPos::Left: return kR;
        case XPos::Right: return kL;
        case XPos::FromLeft: return FromRight(x.k, x.n);
        case XPos::FromRight: return FromLeft(x.k, x.n);
        case XPos::Centre: break;
        }
        return x;
    }

    // Multiplies before dividing, as k / n alone would be 0 in integers. For edges 0 and 80,
    // FromLeft(3, 8) gives 30 and FromRight(3, 8) gives 80 - 30 = 50.
    int X(XPos x) const
    {
        const int w = r - l;
        switch (x.kind) {
        case XPos::Left: return l;
        case XPos::Right: return r;
        case XPos::Centre: return (l + r) / 2;
        case XPos::FromLeft: return l + (x.k * w) / x.n;
        case XPos::FromRight: return r + (x.k * (l - r)) / x.n;
        }
        return l;
    }

    // With Z 19 and A 14 the loss level lies at 33 in the long picture and at 5 in the short one.
    // Its nine-tenths control point is 31.6, cut to 31.
    int Y(YPos y, bool isLong) const
    {
        const int sign = isLong ? y.sign : -y.sign;
        switch (y.kind) {
        case YPos::Zero: return Z;
        case YPos::A: return Z + sign * A;
        case YPos::B: return Z + sign * B;
        case YPos::NineTenthsA: return static_cast<int>(Z + sign * 0.9 * A);
        case YPos::NineTenthsB: return static_cast<int>(Z + sign * 0.9 * B);
        }
        return Z;
    }

    static void AddOutline(GpPath* path, const std::vector<GpPoint>& points, bool curved)
    {
        if (curved) {
            // Steps by three because the end of one curve is the start of the next; points that do
            // not complete a curve are left out.
            for (std::size_t i = 0; i + 3 < points.size(); i += 3)
                GdipAddPathBezierI(path, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                    points[i + 2].Y, points[i + 3].X, points[i + 3].Y);
        } else {
            GdipAddPathLine2I(path, points.data(), static_cast<INT>(points.size()));
        }
    }

    // Clips the whole shape to one half, so each brush colours only its own side. If no region can
    // be made, that half stays unfilled.
    static void FillHalf(GpGraphics* graphics, GpPath* path, const GpRect& half, GpLineGradient* brush)
    {
        GpRegion* region = nullptr;
        if (GdipCreateRegionPath(path, &region) != Ok)
            return;
        GdipCombineRegionRectI(region, &half, CombineModeIntersect);
        GdipFillRegion(graphics, brush, region);
        GdipDeleteRegion(region);
    }

    // The order matters: members are initialised as declared here, and M, Z, A and B are each
    // worked out from earlier ones.
    int l, t, r, b, M, Z, A, B;
};

void DrawOutline(CDC* pDC, const CRect& rect, std::span<const OutlinePoint> outline, bool isLong, bool mirrored,
    bool curved)
{
    const Picture picture(rect);
    picture.Draw(pDC->GetSafeHdc(), picture.Points(outline, isLong, mirrored), curved);
}

} // namespace

CGridCellPnlGraph::CGridCellPnlGraph()
{
    // The picture also covers the row above, so it has to be drawn after the grid lines or they
    // would cut through it.
    PostDraw = 1;
}

void CGridCellPnlGraph::Clear()
{
    // 0 matches no strategy, so Draw then paints just the background.
    StrategyCommand = 0;
    PutStrategy = false;
}

BOOL CGridCellPnlGraph::Draw(CDC* pDC, int, int, CRect rect, BOOL, BOOL)
{
    // The picture reaches up over the row above, by row 1's height (-1, a
    // pixel down, without it).
    rect.top -= Grid != nullptr ? Grid->GetRowHeight(1) : -1;
    pDC->FillSolidRect(&rect, GraphBackColor);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return TRUE;
    struct Row {
        int buy;
        int sell;
        void (CGridCellPnlGraph::*draw)(CDC*, CRect&, bool);
    };
    // The first number of a pair draws the long picture, the second the short one. Two pairs share
    // the condor. The numbers are all distinct, so at most one row matches, and an unknown command
    // leaves the bare background.
    static constexpr Row rows[] = {
        {40902, 40916, &CGridCellPnlGraph::DrawCalendar},
        {40904, 40914, &CGridCellPnlGraph::DrawBackspread},
        {40905, 40915, &CGridCellPnlGraph::DrawButterfly},
        {40907, 40918, &CGridCellPnlGraph::DrawCondor},
        {40908, 40919, &CGridCellPnlGraph::DrawCoveredCall},
        {40909, 40920, &CGridCellPnlGraph::DrawDiagonal},
        {40910, 40921, &CGridCellPnlGraph::DrawCondor},
        {40911, 40922, &CGridCellPnlGraph::DrawStraddle},
        {40912, 40923, &CGridCellPnlGraph::DrawStrangle},
    };
    const int command = StrategyCommand;
    // The two vertical kinds stand outside the table because DrawVertical takes a fourth argument
    // that the table's method pointer has no room for.
    if (command == 40906 || command == 40917)
        DrawVertical(pDC, rect, command == 40906, false);
    else if (command == 40913 || command == 40924)
        DrawVertical(pDC, rect, command == 40913, true);
    for (const Row& row : rows)
        if (command == row.buy || command == row.sell)
            (this->*row.draw)(pDC, rect, command == row.buy);
    return TRUE;
}

// The outline is the same from both sides, so PutStrategy is not consulted; this holds for the
// butterfly, condor, straddle and strangle as well.
void CGridCellPnlGraph::DrawCalendar(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kCalendar, bLong, false, true);
}

void CGridCellPnlGraph::DrawBackspread(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kBackspread, bLong, PutStrategy, false);
}

void CGridCellPnlGraph::DrawButterfly(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kButterfly, bLong, false, false);
}

void CGridCellPnlGraph::DrawCondor(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kCondor, bLong, false, false);
}

void CGridCellPnlGraph::DrawCoveredCall(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kCoveredCall, bLong, false, false);
}

void CGridCellPnlGraph::DrawDiagonal(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kDiagonal, bLong, PutStrategy, true);
}

void CGridCellPnlGraph::DrawStraddle(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kStraddle, bLong, false, false);
}

void CGridCellPnlGraph::DrawStrangle(CDC* pDC, CRect& rect, bool bLong)
{
    DrawOutline(pDC, rect, kStrangle, bLong, false, false);
}

void CGridCellPnlGraph::DrawVertical(CDC* pDC, CRect& rect, bool bLong, bool bVertical)
{
    // A put vertical is the call picture of the other side; the collar
    // never changes.
    const bool isLong = bVertical && PutStrategy ? !bLong : bLong;
    // A long put vertical arrives with isLong false, so the outline runs from the profit level on
    // the left to the loss level on the right. With bVertical false, PutStrategy has no effect.
    DrawOutline(pDC, rect, kVertical, isLong, false, false);
}
