// The GDI+ flat interface over the toolkit's painter, drawing into the DC's
// surface with its clip.
#include <QLinearGradient>
#include <QPainterPath>

#include "Platform/Gui/Gdiplus.h"

#include "Platform/Gui/detail/GdiHost.h"

#include <cmath>
#include <vector>

using namespace qel::gui::detail;

// Drawing settings laid over a DC. Only the handle is kept, and Draw turns it into the DC's state
// again on each call, so these objects hold no painter between calls.
struct GpGraphics {
    HDC hdc = nullptr;
    GpSmoothingMode smoothing = SmoothingModeDefault;
    // Tells "no clip set" apart from "clip is empty". With the flag true and an empty path,
    // nothing may be painted; with it false, clip is not read at all.
    bool hasClip = false;
    // Held in drawing coordinates, before the half-pixel shift that Draw applies. GdipSetClipRect
    // takes that shift off when it builds the path.
    QPainterPath clip;
};

struct GpPen {
    ARGB color = 0;
    REAL width = 1;
    GpDashStyle dash = DashStyleSolid;
    GpLineCap startCap = LineCapFlat;
    GpLineCap endCap = LineCapFlat;
};

// An outline under construction. QPainterPath has no notion of a started but still empty figure,
// so newFigure carries that from one add call to the next.
struct GpPath {
    QPainterPath path;
    // True when the next line, arc or curve must begin a separate figure; false when it has to be
    // joined by a straight line to the end of the last one.
    bool newFigure = true;
};

// An area, or the whole plane. While infinite is true, area is not consulted: Combine and
// GdipFillRegion put Everything() in its place.
struct GpRegion {
    QPainterPath area;
    bool infinite = false;
};

namespace {

// An ARGB value has the same 0xAARRGGBB layout as QRgb. fromRgba keeps the alpha byte, which the
// plain QColor(QRgb) constructor would drop: 0x80FF0000 stays a half-transparent red.
QColor Colour(ARGB argb) { return QColor::fromRgba(argb); }

// A path cannot be unbounded, so the whole plane is represented by a square from -1,000,000 to
// 1,000,000 on both axes. This lets an infinite region take part in path arithmetic: excluding a
// rectangle from it gives this square with a hole.
QPainterPath Everything()
{
    QPainterPath p;
    p.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
    return p;
}

// Draws with the graphics' settings; GDI+ puts pixel centres on whole
// coordinates, the toolkit on half ones.
template <typename F> GpStatus Draw(GpGraphics* g, F paint)
{
    if (g == nullptr)
        return InvalidParameter;
    // The handle is looked up for each drawing call and not cached, so a handle that no longer
    // resolves ends here with InvalidParameter.
    DcState* dc = DcOf(g->hdc);
    if (dc == nullptr)
        return InvalidParameter;
    // From here on each path must reach EndDraw; only a null painter leaves early, before anything
    // has been changed.
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return GenericError;
    // The painter belongs to the DC, so the hint, shift and clip set below have to be undone by
    // restore before EndDraw hands it back.
    p->save();
    const bool smooth = g->smoothing == SmoothingModeAntiAlias || g->smoothing == SmoothingModeHighQuality;
    p->setRenderHint(QPainter::Antialiasing, smooth);
    // Point (10, 10) lands on (10.5, 10.5), the centre of its pixel. The shift must come before
    // the clip, because setClipPath reads its path in the current coordinates and the stored clip
    // is built for the shifted ones.
    p->translate(0.5, 0.5);
    if (g->hasClip)
        p->setClipPath(g->clip, Qt::IntersectClip);
    // The callback paints and returns the area it touched, in unshifted coordinates.
    const QRectF bounds = paint(*p);
    p->restore();
    // The margin covers the half-pixel shift and soft edges. Bounds from (10, 10) to (20, 20) take
    // in pixels 10 to 19 and are reported as pixels 8 to 22 on each axis.
    EndDraw(*dc, bounds.toAlignedRect().adjusted(-2, -2, 3, 3));
    return Ok;
}

// Builds the toolkit pen for one stroke. The caller has to rule out null, as StrokeArea does.
QPen QtPen(const GpPen* pen)
{
    QPen q(Colour(pen->color));
    q.setWidthF(std::max<REAL>(pen->width, 0.0f));
    // Widths up to 1, zero included, are drawn one unit wide. This keeps Qt from seeing a zero
    // width, which it treats as a cosmetic pen that ignores scaling.
    if (pen->width <= 1.0f)
        q.setWidthF(1.0);
    switch (pen->dash) {
    case DashStyleDash: q.setStyle(Qt::DashLine); break;
    case DashStyleDot: q.setStyle(Qt::DotLine); break;
    case DashStyleDashDot: q.setStyle(Qt::DashDotLine); break;
    case DashStyleDashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    // Other styles keep the solid line that a new QPen starts with.
    default: break;
    }
    // A QPen has a single cap style for both ends of a line. It has to be set even for flat ends,
    // since a new QPen uses square caps, which lengthen the line.
    q.setCapStyle(pen->endCap == LineCapRound ? Qt::RoundCap : pen->endCap == LineCapSquare ? Qt::SquareCap : Qt::FlatCap);
    // The default join of a QPen is bevelled, which would cut the corners off stroked rectangles.
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

// Picks the toolkit brush by the dynamic type of the GDI+ one. A type that is neither solid nor
// line gradient gives an empty QBrush, which paints nothing.
QBrush QtBrush(const GpBrush* brush)
{
    if (auto* solid = dynamic_cast<const GpSolidFill*>(brush))
        return QBrush(Colour(solid->color));
    if (auto* line = dynamic_cast<const GpLineGradient*>(brush)) {
        // The end points are in drawing coordinates, not relative to the filled shape, so two
        // shapes filled with one brush show different parts of the same gradient.
        QLinearGradient gradient(QPointF(line->from.X, line->from.Y), QPointF(line->to.X, line->to.Y));
        // Qt accepts stops only from 0 to 1 and ignores others with a warning, so positions are
        // clamped: a stop at 1.2 becomes the end colour.
        for (const auto& [position, colour] : line->stops)
            gradient.setColorAt(std::clamp<qreal>(position, 0.0, 1.0), Colour(colour));
        // The spread decides what is seen beyond the two end points: the end colours go on, the
        // ramp is mirrored, or it starts over.
        gradient.setSpread(line->wrap == WrapModeClamp ? QGradient::PadSpread
                : (line->wrap == WrapModeTileFlipX || line->wrap == WrapModeTileFlipXY) ? QGradient::ReflectSpread
                                                                                          : QGradient::RepeatSpread);
        return QBrush(gradient);
    }
    return QBrush();
}

// GDI+ angles run clockwise (y down), the toolkit's counter-clockwise.
void ArcTo(QPainterPath& path, const QRectF& r, REAL start, REAL sweep, bool connect)
{
    // arcTo draws a line from the current point to the start of the arc. Moving there first
    // suppresses that line; on an empty path it would otherwise come from (0, 0).
    if (!connect || path.elementCount() == 0)
        path.arcMoveTo(r, -start);
    path.arcTo(r, -start, -sweep);
}

// Works for both GpPoint and GpPointF. The result is an open run of points, so callers that need a
// closed shape call closeSubpath themselves. Callers check the pointer and count.
template <typename P> QPolygonF Polygon(const P* points, INT count)
{
    QPolygonF poly;
    for (INT i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    return poly;
}

// Applies one set operation to the region in place, with the region as left operand a and the new
// area as b. With a covering 0 to 10 and b 5 to 15, intersect leaves 5 to 10, exclude 0 to 5,
// complement 10 to 15, and xor both outer parts.
void Combine(GpRegion* region, const QPainterPath& other, bool otherInfinite, GpCombineMode mode)
{
    // Both operands are copied before region->area is written, so a region can be combined with
    // itself.
    const QPainterPath a = region->infinite ? Everything() : region->area;
    const QPainterPath b = otherInfinite ? Everything() : other;
    switch (mode) {
    // Replace returns early because it is the one mode that can leave the region infinite; it
    // takes over the flag of the other operand.
    case CombineModeReplace:
        region->area = other;
        region->infinite = otherInfinite;
        return;
    case CombineModeIntersect: region->area = a.intersected(b); break;
    case CombineModeUnion: region->area = a.united(b); break;
    // Xor is put together from the two one-sided differences, as QPainterPath has no such
    // operation of its own.
    case CombineModeXor: region->area = a.subtracted(b).united(b.subtracted(a)); break;
    case CombineModeExclude: region->area = a.subtracted(b); break;
    case CombineModeComplement: region->area = b.subtracted(a); break;
    }
    // The other modes end in a concrete path, even a union with an infinite region, which becomes
    // the large square of Everything().
    region->infinite = false;
}

// Adds one segment under the figure rule: a new figure moves to the start point, a running one is
// joined to it by a line. If the start is already the current point, that join has no length.
void LineFigure(GpPath* path, const QPointF& from, const QPointF& to)
{
    // A lineTo on an empty path would draw from (0, 0), so an empty path counts as a new figure
    // too.
    if (path->newFigure || path->path.elementCount() == 0)
        path->path.moveTo(from);
    else
        path->path.lineTo(from);
    path->path.lineTo(to);
    path->newFigure = false;
}

// Sets one field of an object the caller holds.
template <typename T, typename F> GpStatus SetField(T* object, F T::*field, F value)
{
    if (object == nullptr)
        return InvalidParameter;
    object->*field = value;
    return Ok;
}

} // namespace

// Nothing is set up here; the token is merely a non-zero value for callers that test it, and
// GdipShutdown's counterpart has nothing to release.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput*, void*)
{
    if (token)
        *token = 1;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

// The handle must resolve at creation, but only the handle is stored. The caller owns the result
// and releases it with GdipDeleteGraphics, which leaves the DC alone.
GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics)
{
    if (graphics == nullptr || DcOf(hdc) == nullptr)
        return InvalidParameter;
    *graphics = new GpGraphics;
    (*graphics)->hdc = hdc;
    return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    delete graphics;
    return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode)
{
    return SetField(graphics, &GpGraphics::smoothing, mode);
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode)
{
    if (graphics == nullptr || mode == nullptr)
        return InvalidParameter;
    *mode = graphics->smoothing;
    return Ok;
}

// Combines a rectangle with the current clip by treating the clip as a temporary region. Having no
// clip counts as infinite, so a first intersect yields the rectangle itself.
GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, GpCombineMode mode)
{
    if (graphics == nullptr)
        return InvalidParameter;
    QPainterPath rect;
    // Taking off half a unit cancels the shift in Draw, so the clip edges fall on pixel borders: x
    // 10 with width 20 is stored as 9.5 to 29.5 and clips to pixels 10 to 29.
    rect.addRect(QRectF(x - 0.5, y - 0.5, width, height));
    GpRegion region{graphics->hasClip ? graphics->clip : QPainterPath(), !graphics->hasClip};
    Combine(&region, rect, false, mode);
    graphics->clip = region.infinite ? Everything() : region.area;
    // Set even when the result is empty, so that an empty intersection hides all drawing instead
    // of lifting the clip.
    graphics->hasClip = true;
    return Ok;
}

GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode mode)
{
    return GdipSetClipRect(graphics, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height), mode);
}

// Drops only the clip of this object. Draw intersects with the clip already on the painter, and
// that one still applies.
GpStatus GdipResetClip(GpGraphics* graphics)
{
    if (graphics == nullptr)
        return InvalidParameter;
    graphics->hasClip = false;
    graphics->clip = QPainterPath();
    return Ok;
}

// Dash style and caps keep the defaults of GpPen: solid and flat. The caller owns the pen and
// frees it with GdipDeletePen.
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit, GpPen** pen)
{
    if (pen == nullptr)
        return InvalidParameter;
    *pen = new GpPen{color, width};
    return Ok;
}

GpStatus GdipDeletePen(GpPen* pen)
{
    delete pen;
    return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width)
{
    return SetField(pen, &GpPen::width, width);
}

GpStatus GdipSetPenColor(GpPen* pen, ARGB color)
{
    return SetField(pen, &GpPen::color, color);
}

GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style)
{
    return SetField(pen, &GpPen::dash, style);
}

GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap)
{
    return SetField(pen, &GpPen::startCap, cap);
}

GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap)
{
    return SetField(pen, &GpPen::endCap, cap);
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush)
{
    if (brush == nullptr)
        return InvalidParameter;
    *brush = new GpSolidFill;
    (*brush)->color = color;
    return Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color)
{
    return SetField(brush, &GpSolidFill::color, color);
}

// Creates a two-colour ramp from point1 to point2, owned by the caller until GdipDeleteBrush. The
// points are copied, so the integer and rectangle variants can pass addresses of locals.
GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
    GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    if (point1 == nullptr || point2 == nullptr || lineGradient == nullptr)
        return InvalidParameter;
    auto* brush = new GpLineGradient;
    brush->from = *point1;
    brush->to = *point2;
    // Positions run from 0 at the first point to 1 at the second. GdipSetLinePresetBlend may
    // replace the whole list later.
    brush->stops = {{0.0f, color1}, {1.0f, color2}};
    brush->wrap = wrapMode;
    *lineGradient = brush;
    return Ok;
}

GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2,
    GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    if (point1 == nullptr || point2 == nullptr)
        return InvalidParameter;
    const GpPointF a{static_cast<REAL>(point1->X), static_cast<REAL>(point1->Y)};
    const GpPointF b{static_cast<REAL>(point2->X), static_cast<REAL>(point2->Y)};
    return GdipCreateLineBrush(&a, &b, color1, color2, wrapMode, lineGradient);
}

// Turns a rectangle and a direction into the two end points of the gradient line. For a rectangle
// at (10, 20) sized 100 by 50, horizontal runs from (10, 20) to (110, 20), vertical to (10, 70),
// and backward diagonal from (110, 20) to (10, 70).
GpStatus GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
    GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    if (rect == nullptr)
        return InvalidParameter;
    GpPointF a{rect->X, rect->Y};
    GpPointF b{rect->X + rect->Width, rect->Y};
    switch (mode) {
    case LinearGradientModeVertical: b = GpPointF{rect->X, rect->Y + rect->Height}; break;
    case LinearGradientModeForwardDiagonal: b = GpPointF{rect->X + rect->Width, rect->Y + rect->Height}; break;
    case LinearGradientModeBackwardDiagonal:
        a = GpPointF{rect->X + rect->Width, rect->Y};
        b = GpPointF{rect->X, rect->Y + rect->Height};
        break;
    // The horizontal case is already set up by the initial values of a and b.
    default: break;
    }
    return GdipCreateLineBrush(&a, &b, color1, color2, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
    GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    if (rect == nullptr)
        return InvalidParameter;
    const GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width),
        static_cast<REAL>(rect->Height)};
    return GdipCreateLineBrushFromRect(&r, color1, color2, mode, wrapMode, lineGradient);
}

// Replaces all stops, including the two colours given at creation. blend and positions are
// parallel arrays that must each hold count entries; positions are stored as given and clamped
// only when QtBrush reads them.
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count)
{
    if (brush == nullptr || blend == nullptr || positions == nullptr || count < 2)
        return InvalidParameter;
    brush->stops.clear();
    for (INT i = 0; i < count; ++i)
        brush->stops.emplace_back(positions[i], blend[i]);
    return Ok;
}

// Solid and gradient brushes both arrive here as the base type, so this relies on GpBrush having a
// virtual destructor.
GpStatus GdipDeleteBrush(GpBrush* brush)
{
    delete brush;
    return Ok;
}

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path)
{
    if (path == nullptr)
        return InvalidParameter;
    *path = new GpPath;
    (*path)->path.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return Ok;
}

GpStatus GdipDeletePath(GpPath* path)
{
    delete path;
    return Ok;
}

GpStatus GdipResetPath(GpPath* path)
{
    if (path == nullptr)
        return InvalidParameter;
    // A fresh QPainterPath goes back to odd-even filling, so the rule is saved and put back: a
    // reset clears the figures but keeps the fill mode.
    const Qt::FillRule rule = path->path.fillRule();
    path->path = QPainterPath();
    path->path.setFillRule(rule);
    path->newFigure = true;
    return Ok;
}

GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillMode)
{
    if (path == nullptr)
        return InvalidParameter;
    path->path.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return Ok;
}

// Only raises the flag. The previous figure stays open, and the next segment begins with a move
// instead of a joining line.
GpStatus GdipStartPathFigure(GpPath* path)
{
    if (path == nullptr)
        return InvalidParameter;
    path->newFigure = true;
    return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path)
{
    if (path == nullptr)
        return InvalidParameter;
    path->path.closeSubpath();
    // After closing, Qt's current point is the start of the closed figure. Without the flag, the
    // next segment would be joined to that point.
    path->newFigure = true;
    return Ok;
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2)
{
    if (path == nullptr)
        return InvalidParameter;
    LineFigure(path, QPointF(x1, y1), QPointF(x2, y2));
    return Ok;
}

GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2)
{
    return GdipAddPathLine(path, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

// Adds count - 1 segments, so three points give two and a single point is accepted but adds
// nothing. The first segment is joined to a running figure; the later ones continue from the point
// before.
GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count)
{
    if (path == nullptr || points == nullptr || count < 1)
        return InvalidParameter;
    for (INT i = 1; i < count; ++i)
        LineFigure(path, QPointF(points[i - 1].X, points[i - 1].Y), QPointF(points[i].X, points[i].Y));
    return Ok;
}

GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count)
{
    if (path == nullptr || points == nullptr || count < 1)
        return InvalidParameter;
    for (INT i = 1; i < count; ++i)
        LineFigure(path, QPointF(points[i - 1].X, points[i - 1].Y), QPointF(points[i].X, points[i].Y));
    return Ok;
}

GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (path == nullptr)
        return InvalidParameter;
    // Inside a running figure the arc is joined by a straight line from the last point; after a
    // start, close or complete shape it stands alone.
    ArcTo(path->path, QRectF(x, y, width, height), startAngle, sweepAngle, !path->newFigure);
    path->newFigure = false;
    return Ok;
}

GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return GdipAddPathArc(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height), startAngle, sweepAngle);
}

// The first point follows the same figure rule as LineFigure: it is moved to or joined by a line.
// The next two are control points and the last is the end of the curve.
GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    if (path == nullptr)
        return InvalidParameter;
    if (path->newFigure || path->path.elementCount() == 0)
        path->path.moveTo(x1, y1);
    else
        path->path.lineTo(x1, y1);
    path->path.cubicTo(x2, y2, x3, y3, x4, y4);
    path->newFigure = false;
    return Ok;
}

GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return GdipAddPathBezier(path, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
        static_cast<REAL>(y2), static_cast<REAL>(x3), static_cast<REAL>(y3), static_cast<REAL>(x4), static_cast<REAL>(y4));
}

GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height)
{
    if (path == nullptr)
        return InvalidParameter;
    path->path.addRect(QRectF(x, y, width, height));
    // The rectangle is a complete figure of its own, so a following segment must not be joined to
    // its corner.
    path->newFigure = true;
    return Ok;
}

GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height)
{
    return GdipAddPathRectangle(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height));
}

GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height)
{
    if (path == nullptr)
        return InvalidParameter;
    path->path.addEllipse(QRectF(x, y, width, height));
    path->newFigure = true;
    return Ok;
}

GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height)
{
    return GdipAddPathEllipse(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height));
}

GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count)
{
    if (path == nullptr || points == nullptr || count < 3)
        return InvalidParameter;
    path->path.addPolygon(Polygon(points, count));
    // addPolygon leaves the outline open; without this a stroke would lack the edge from the last
    // point back to the first.
    path->path.closeSubpath();
    path->newFigure = true;
    return Ok;
}

GpStatus GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count)
{
    if (path == nullptr || points == nullptr || count < 3)
        return InvalidParameter;
    path->path.addPolygon(Polygon(points, count));
    path->path.closeSubpath();
    path->newFigure = true;
    return Ok;
}

// A new region covers the whole plane, so a first intersect simply yields the other area. The
// rectangle and path variants leave the flag false and start bounded.
GpStatus GdipCreateRegion(GpRegion** region)
{
    if (region == nullptr)
        return InvalidParameter;
    *region = new GpRegion;
    (*region)->infinite = true;
    return Ok;
}

GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region)
{
    if (rect == nullptr || region == nullptr)
        return InvalidParameter;
    *region = new GpRegion;
    (*region)->area.addRect(QRectF(rect->X, rect->Y, rect->Width, rect->Height));
    return Ok;
}

GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region)
{
    if (rect == nullptr)
        return InvalidParameter;
    const GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width),
        static_cast<REAL>(rect->Height)};
    return GdipCreateRegionRect(&r, region);
}

// Takes a copy of the path together with its fill rule. Changing or deleting the path later does
// not affect the region.
GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region)
{
    if (path == nullptr || region == nullptr)
        return InvalidParameter;
    *region = new GpRegion;
    (*region)->area = path->path;
    return Ok;
}

GpStatus GdipDeleteRegion(GpRegion* region)
{
    delete region;
    return Ok;
}

// Empty and infinite regions both have an empty area path; the flag alone tells them apart.
GpStatus GdipSetEmpty(GpRegion* region)
{
    if (region == nullptr)
        return InvalidParameter;
    region->area = QPainterPath();
    region->infinite = false;
    return Ok;
}

GpStatus GdipSetInfinite(GpRegion* region)
{
    if (region == nullptr)
        return InvalidParameter;
    region->area = QPainterPath();
    region->infinite = true;
    return Ok;
}

GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode)
{
    if (region == nullptr || path == nullptr)
        return InvalidParameter;
    Combine(region, path->path, false, mode);
    return Ok;
}

GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, GpCombineMode mode)
{
    if (region == nullptr || rect == nullptr)
        return InvalidParameter;
    QPainterPath p;
    p.addRect(QRectF(rect->X, rect->Y, rect->Width, rect->Height));
    Combine(region, p, false, mode);
    return Ok;
}

GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, GpCombineMode mode)
{
    if (rect == nullptr)
        return InvalidParameter;
    const GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width),
        static_cast<REAL>(rect->Height)};
    return GdipCombineRegionRect(region, &r, mode);
}

// Only the first region is changed. The flag of the second is passed on because its area path says
// nothing while it is infinite.
GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, GpCombineMode mode)
{
    if (region == nullptr || region2 == nullptr)
        return InvalidParameter;
    Combine(region, region2->area, region2->infinite, mode);
    return Ok;
}

// ------------------------------------------------------------- draw, fill
namespace {
// Common end of all the outline functions. The pen is checked here because the callback reads it;
// the graphics is checked in Draw.
GpStatus StrokeArea(GpGraphics* graphics, GpPen* pen, const QPainterPath& outline)
{
    if (pen == nullptr)
        return InvalidParameter;
    // Capturing by reference is fine because Draw runs the callback before it returns.
    return Draw(graphics, [&](QPainter& p) {
        p.setPen(QtPen(pen));
        // drawPath fills as well as strokes, so a brush left on the painter would otherwise colour
        // the inside.
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
        // A stroke reaches half its width beyond the outline. Growing by the full width leaves
        // room: a pen of 4 extends 2 units out and is reported with 4.
        return outline.boundingRect().adjusted(-pen->width, -pen->width, pen->width, pen->width);
    });
}

// Common end of all the fill functions. fillPath draws no outline whatever pen is set, so the
// bounds need no widening here. Figures left open are filled as if closed.
GpStatus FillArea(GpGraphics* graphics, GpBrush* brush, const QPainterPath& area)
{
    if (brush == nullptr)
        return InvalidParameter;
    return Draw(graphics, [&](QPainter& p) {
        p.fillPath(area, QtBrush(brush));
        return area.boundingRect();
    });
}

// Converts integer points for the functions that take real ones. Callers pass data() of the
// returned temporary, which lives until the end of that call expression, so the callee must not
// keep the pointer.
std::vector<GpPointF> ToReal(const GpPoint* points, INT count)
{
    std::vector<GpPointF> f;
    for (INT i = 0; i < count; ++i)
        f.push_back(GpPointF{static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)});
    return f;
}

QPainterPath RectPath(REAL x, REAL y, REAL width, REAL height, bool ellipse)
{
    QPainterPath path;
    if (ellipse)
        path.addEllipse(QRectF(x, y, width, height));
    else
        path.addRect(QRectF(x, y, width, height));
    return path;
}
} // namespace

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    QPainterPath line(QPointF(x1, y1));
    line.lineTo(x2, y2);
    return StrokeArea(graphics, pen, line);
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2)
{
    return GdipDrawLine(graphics, pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

// Strokes an open polyline; GdipDrawPolygon differs only in closing it. At least two points are
// needed for one segment.
GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    if (points == nullptr || count < 2)
        return InvalidParameter;
    QPainterPath lines;
    lines.addPolygon(Polygon(points, count));
    return StrokeArea(graphics, pen, lines);
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    // Checked here as well as in the real-valued function, because ToReal reads the points before
    // that function is entered.
    if (points == nullptr || count < 2)
        return InvalidParameter;
    return GdipDrawLines(graphics, pen, ToReal(points, count).data(), count);
}

GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
    REAL sweepAngle)
{
    QPainterPath arc;
    // Not connected, so the stroke holds the arc alone, without a line leading to its start.
    ArcTo(arc, QRectF(x, y, width, height), startAngle, sweepAngle, false);
    return StrokeArea(graphics, pen, arc);
}

GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
    REAL sweepAngle)
{
    return GdipDrawArc(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height), startAngle, sweepAngle);
}

GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return StrokeArea(graphics, pen, RectPath(x, y, width, height, false));
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    return GdipDrawRectangle(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height));
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return StrokeArea(graphics, pen, RectPath(x, y, width, height, true));
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    return GdipDrawEllipse(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height));
}

// Adds the edge from the last point back to the first. Two points are accepted and give a line
// drawn there and back.
GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    if (points == nullptr || count < 2)
        return InvalidParameter;
    QPainterPath outline;
    outline.addPolygon(Polygon(points, count));
    outline.closeSubpath();
    return StrokeArea(graphics, pen, outline);
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    if (points == nullptr || count < 2)
        return InvalidParameter;
    return GdipDrawPolygon(graphics, pen, ToReal(points, count).data(), count);
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path)
{
    if (path == nullptr)
        return InvalidParameter;
    return StrokeArea(graphics, pen, path->path);
}

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return FillArea(graphics, brush, RectPath(x, y, width, height, false));
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    return GdipFillRectangle(graphics, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height));
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return FillArea(graphics, brush, RectPath(x, y, width, height, true));
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    return GdipFillEllipse(graphics, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
        static_cast<REAL>(height));
}

// The fill mode matters only where the outline crosses itself or overlaps: a five-pointed star
// drawn in one stroke keeps a hole in the middle with odd-even filling and is solid with winding.
GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode fillMode)
{
    if (points == nullptr || count < 3)
        return InvalidParameter;
    QPainterPath area;
    area.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    area.addPolygon(Polygon(points, count));
    area.closeSubpath();
    return FillArea(graphics, brush, area);
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode)
{
    if (points == nullptr || count < 3)
        return InvalidParameter;
    return GdipFillPolygon(graphics, brush, ToReal(points, count).data(), count, fillMode);
}

// The path brings its own fill rule, set by GdipCreatePath or GdipSetPathFillMode, so there is no
// mode argument.
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path)
{
    if (path == nullptr)
        return InvalidParameter;
    return FillArea(graphics, brush, path->path);
}

GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region)
{
    if (region == nullptr)
        return InvalidParameter;
    // An infinite region is painted as the large square and cut down by the clips in force. The
    // bounds given to EndDraw are then those of the square, far larger than what is visible.
    return FillArea(graphics, brush, region->infinite ? Everything() : region->area);
}
