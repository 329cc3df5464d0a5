// The GDI+ flat interface, the part the windows use: a graphics object on a
// DC, anti-aliased (smoothing modes 2 and 4) or not, pens, solid and linear
// gradient brushes, paths, regions, and the draw and fill calls. Colours are
// ARGB (0xAARRGGBB); coordinates are the DC's device pixels, pixel centres
// on whole numbers as GDI+ has them.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <utility>
#include <vector>

using REAL = float;
using ARGB = DWORD;
using UINT32 = std::uint32_t;

// Ok is zero, so a bare test of a returned status is true exactly on failure. The named values
// stop at 9 and resume at 18, so a printed number is not a position in this list.
enum GpStatus {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    GdiplusNotInitialized = 18,
};
using Status = GpStatus;

// Of these modes only HighQuality and AntiAlias blend edge pixels; Default, HighSpeed and None
// leave hard edges.
enum GpSmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};
// Alternate counts edge crossings and fills where the count is odd; Winding adds crossings by
// direction and fills where the sum is not 0. For two nested squares drawn the same way round, the
// inner area has 2 crossings, so Alternate leaves a hole and Winding fills it.
enum GpFillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum GpUnit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
// The existing area is the left operand and the new shape the right one, which matters for the
// last two modes. With an existing span 0..10 and a new span 5..15, Intersect gives 5..10, Union
// 0..15, Exclude 0..5 and Complement 10..15, while Xor keeps both outer parts.
enum GpCombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};
// Says what a gradient shows beyond its own extent: Tile starts the colours again with a hard
// jump, while a flipped tile runs them backwards so that neighbouring tiles meet in the same
// colour.
enum GpWrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
// Picks the direction of the colour axis within a rectangle: forward diagonal runs from top left
// to bottom right, backward diagonal from top right to bottom left.
enum GpLinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};
enum GpDashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4 };
// Flat ends exactly at the end point, while square and round reach half the pen width past it. A
// line from x 10 to 20 with a pen 4 wide and square caps at both ends covers 8 to 22.
enum GpLineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2 };

struct GpPointF {
    REAL X;
    REAL Y;
};
// The integer twin of GpPointF, taken by the calls whose names end in I.
struct GpPoint {
    INT X;
    INT Y;
};
// Holds an extent, not a far corner, so a RECT must be converted: left 10 and right 30 become X 10
// and Width 20.
struct GpRectF {
    REAL X;
    REAL Y;
    REAL Width;
    REAL Height;
};
struct GpRect {
    INT X;
    INT Y;
    INT Width;
    INT Height;
};

// These four stay incomplete types here, so a caller can only hold pointers to them, obtained from
// a create call and given back to the matching delete call.
struct GpGraphics;
struct GpPen;
struct GpPath;
struct GpRegion;

// Brushes: solid fills and linear gradients are brushes, as in GDI+.
struct GpBrush {
    // Being virtual, it lets a brush be deleted through a GpBrush pointer with the derived part
    // destroyed too, including the stops vector of a gradient.
    virtual ~GpBrush() = default;
};
struct GpSolidFill : GpBrush {
    // Zero has alpha 0, so a default-made brush is fully transparent rather than opaque black.
    ARGB color = 0;
};
// The colour at a pixel depends on its position along the axis between the two points, not on its
// distance from that axis. With from (0,0) and to (100,0), the pixel (25,60) lies at position
// 0.25.
struct GpLineGradient : GpBrush {
    GpPointF from{0, 0};
    GpPointF to{0, 0};
    // (position 0..1, colour); two stops unless a preset blend replaced them.
    std::vector<std::pair<REAL, ARGB>> stops;
    // Applies to positions below 0 or above 1, which the stops don't cover.
    GpWrapMode wrap = WrapModeTile;
};

struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

// The token written here is what GdiplusShutdown needs, so keep it for as long as GDI+ is in use.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
// Comes last: delete graphics, pens, brushes, paths and regions before it.
void GdiplusShutdown(ULONG_PTR token);

// ------------------------------------------------------------------ graphics
GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode);
// The mode combines the rectangle with the clip already set on this graphics object, so Intersect
// can only narrow it and Replace discards it.
GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, GpCombineMode mode);
GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode mode);
GpStatus GdipResetClip(GpGraphics* graphics);

// --------------------------------------------------------------- pens, brushes
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipSetPenColor(GpPen* pen, ARGB color);
GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style);
// Start and end follow the order in which the points are given, and matter only for open lines; a
// closed figure has no ends to cap.
GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap);
GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap);
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
    GpWrapMode wrapMode, GpLineGradient** lineGradient);
GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2,
    GpWrapMode wrapMode, GpLineGradient** lineGradient);
// The rectangle and mode stand in for the two axis points: X 10 and Width 40 with the horizontal
// mode run the colours from x 10 to x 50.
GpStatus GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
    GpWrapMode wrapMode, GpLineGradient** lineGradient);
GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
    GpWrapMode wrapMode, GpLineGradient** lineGradient);
// The arrays run in parallel, both with count entries: colours {a, b, c} at positions {0, 0.5, 1}
// put b halfway along the axis.
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count);
// Any brush (solid or gradient) goes back this way.
GpStatus GdipDeleteBrush(GpBrush* brush);

// --------------------------------------------------------------------- paths
GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipResetPath(GpPath* path);
GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillMode);
// Begins a new figure without joining the old one's ends, so the next line added is not connected
// to the last point.
GpStatus GdipStartPathFigure(GpPath* path);
// Joins the last point of the current figure back to its first, so a pen draws a join there
// instead of two caps.
GpStatus GdipClosePathFigure(GpPath* path);
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count);
// Angles are in degrees, clockwise from the positive x axis, and the box is that of the whole
// ellipse. In the box 0, 0, 20, 20, a start of 180 and a sweep of 90 run from (0,10) to (10,0),
// the top left corner of a rounded rectangle.
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
// The curve starts at point 1 and ends at point 4; points 2 and 3 only pull it and are generally
// not on it.
GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count);

// ------------------------------------------------------------------- regions
GpStatus GdipCreateRegion(GpRegion** region); // infinite
GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region);
GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region);
GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region);
GpStatus GdipDeleteRegion(GpRegion* region);
// Empty is the starting value for building up with Union, infinite the one for cutting down with
// Intersect. A Union into an infinite region changes nothing.
GpStatus GdipSetEmpty(GpRegion* region);
GpStatus GdipSetInfinite(GpRegion* region);
GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode);
GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, GpCombineMode mode);
GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, GpCombineMode mode);
// The result goes into the first region, and the second is only the right operand.
GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, GpCombineMode mode);

// --------------------------------------------------------------- draw, fill
GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
// Leaves the line open, with count - 1 segments; GdipDrawPolygon adds the closing one.
GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
    REAL sweepAngle);
GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
    REAL sweepAngle);
// The pen is centred on the outline, so a rectangle 10 wide at x 0 with a pen 1 wide also marks
// column 10, which the fill of the same rectangle leaves out.
GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
// The fill rule is an argument here, whereas GdipFillPath takes it from the path.
GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode fillMode);
GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode);
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);
