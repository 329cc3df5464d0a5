// GDI drawing: lines, shapes, fills, pixels and block transfers, with GDI's
// pixel rules (see WinGdi.h).
#include <QBitmap>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

#include "Platform/Gui/detail/GdiHost.h"

#include <algorithm>
#include <cmath>

namespace qel::gui::detail {
namespace {

// Borrowed pointer: the DC's attributes keep the pen, and null means that none is selected.
// BrushIn works the same way for the brush.
GdiPen* PenIn(const DcState& dc) { return dc.a.pen ? static_cast<GdiPen*>(dc.a.pen.get()) : nullptr; }
GdiBrush* BrushIn(const DcState& dc) { return dc.a.brush ? static_cast<GdiBrush*>(dc.a.brush.get()) : nullptr; }

// The DC's pen for the painter; false for the null pen. Pens of one pixel are
// cosmetic with flat ends, so that lines leave out their last point.
bool ApplyPen(const DcState& dc, QPainter& p, int* deviceWidth = nullptr)
{
    GdiPen* pen = PenIn(dc);
    if (pen == nullptr || pen->Kind() == PS_NULL) {
        p.setPen(Qt::NoPen);
        if (deviceWidth)
            *deviceWidth = 0;
        return false;
    }
    const COLORREF colour = pen->dcPen ? dc.a.dcPenColor : pen->color;
    // The logical width is scaled to device pixels, rounded and kept at 1 or more: width 3 at
    // scale 0.5 is 1.5 and becomes 2, while width 0 becomes 1.
    const int width = std::max(1, static_cast<int>(std::lround(pen->width * ScaleX(dc))));
    QPen qpen(ToQColor(colour));
    if (width <= 1) {
        // Width 0 is Qt's cosmetic pen, one device pixel wide under any transform. The caller is
        // still told 1 through deviceWidth, so its update margin fits.
        qpen.setWidth(0);
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    } else {
        qpen.setWidth(width);
        switch (pen->style & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE: qpen.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: qpen.setCapStyle(Qt::FlatCap); break;
        default: qpen.setCapStyle(Qt::RoundCap); break;
        }
        switch (pen->style & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: qpen.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: qpen.setJoinStyle(Qt::MiterJoin); break;
        default: qpen.setJoinStyle(Qt::RoundJoin); break;
        }
    }
    // Qt measures dashes and gaps in pen widths, as dash and gap pairs.
    QList<qreal> dashes;
    switch (pen->Kind()) {
    case PS_DASH: dashes = {18, 6}; break;
    case PS_DOT: dashes = {3, 3}; break;
    case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: dashes = {1, 1}; break;
    case PS_USERSTYLE:
        for (DWORD d : pen->userStyle)
            dashes.push_back(std::max<qreal>(1, d));
        // QPen needs an even number of entries, so an odd list repeats its last one: 4, 2, 1
        // becomes 4, 2, 1, 1. Entries below 1 were raised to 1 before.
        if (dashes.size() % 2)
            dashes.push_back(dashes.back());
        break;
    default: break;
    }
    if (!dashes.isEmpty()) {
        qpen.setDashPattern(dashes);
        // In OPAQUE mode the gaps of a styled line are filled with the DC's background colour;
        // otherwise what lies beneath shows through.
        if (dc.a.bkMode == OPAQUE) {
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(ToQColor(dc.a.bkColor));
        }
    }
    p.setPen(qpen);
    if (deviceWidth)
        *deviceWidth = width;
    return true;
}

bool ApplyBrush(const DcState& dc, QPainter& p)
{
    GdiBrush* brush = BrushIn(dc);
    const QBrush qbrush = QtBrush(dc, brush);
    p.setBrush(qbrush);
    // Between the lines of a hatch the background colour appears only in OPAQUE mode.
    if (brush && brush->style == BS_HATCHED && dc.a.bkMode == OPAQUE) {
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(ToQColor(dc.a.bkColor));
    }
    const QPoint org = QPoint(dc.a.brushOrg.x, dc.a.brushOrg.y);
    // The pattern is anchored at the DC's brush origin and not at the shape, so neighbouring fills
    // line up.
    p.setBrushOrigin(org);
    return qbrush.style() != Qt::NoBrush;
}

bool ApplyRop2(const DcState& dc, QPainter& p)
{
    // R2_NOP leaves the destination unchanged, so the caller can stop before any pen or brush is
    // set.
    if (dc.a.rop2 == R2_NOP)
        return false;
    p.setCompositionMode(Rop2Mode(dc.a.rop2));
    return true;
}

QRect Bounds(const QPolygon& poly, int penWidth)
{
    // Grows the points' rectangle by the pen width, at least one pixel, with one more on the right
    // and bottom. Points from 10 to 20 with a pen of 3 give 7 to 24.
    const int grow = std::max(1, penWidth);
    return poly.boundingRect().adjusted(-grow, -grow, grow + 1, grow + 1);
}

// What lines and shapes draw with: the DC's painter set to its mix mode and
// pen (shapes: and brush).
struct Stroke {
    QPainter* painter = nullptr; // null: nothing to draw, the call answers `result`
    BOOL result = FALSE;
    bool pen = false;            // false for the null pen
    int penWidth = 0;            // device pixels
};

// None is for open lines, which have nothing to do without a pen; Brush also sets the DC's brush
// and goes on with a null pen.
enum class Fill { None, Brush };

// The start every line and shape shares: no painter is FALSE; R2_NOP draws
// nothing and is TRUE, and so is a line with the null pen (a shape still
// fills).
Stroke StartStroke(DcState& dc, Fill fill)
{
    Stroke stroke;
    QPainter* p = BeginDraw(dc);
    if (p == nullptr)
        return stroke;
    // From here on, having nothing to draw counts as success. Callers test the painter first and
    // return this result when it is null; after drawing they call EndDraw with the area touched.
    stroke.result = TRUE;
    if (!ApplyRop2(dc, *p))
        return stroke;
    stroke.pen = ApplyPen(dc, *p, &stroke.penWidth);
    if (fill == Fill::None && !stroke.pen)
        return stroke;
    if (fill == Fill::Brush)
        ApplyBrush(dc, *p);
    stroke.painter = p;
    return stroke;
}

// Rectangle-like shapes: the outline lies inside left .. right - 1; without
// a pen the fill is one pixel smaller, as GDI draws it.
template <typename F> BOOL DrawBoxShape(HDC hdc, int left, int top, int right, int bottom, F draw)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    const Stroke stroke = StartStroke(*dc, Fill::Brush);
    if (stroke.painter == nullptr)
        return stroke.result;
    QPainter* p = stroke.painter;
    // All geometry from here on is in device pixels.
    const QRect r = LpToDpRect(*dc, left, top, right, bottom);
    const int penWidth = stroke.penWidth;
    const bool pen = stroke.pen;
    QRectF shape;
    // For a 10-pixel-wide rectangle at 10 the shape spans 9, so a one-pixel outline lands on
    // columns 10 and 19 and stays inside the rectangle.
    if (!pen)
        shape = QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1);
    else if (penWidth <= 1)
        shape = QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1);
    else {
        // PS_INSIDEFRAME moves the outline in by half the pen: a 20-wide box with a pen of 4 gets
        // a path from 2 to 18, and the stroke reaches exactly 0 and 20. Other wide pens follow the
        // centres of the border pixels, hence the half-pixel offset, and spill over the rectangle
        // on both sides of the path.
        GdiPen* gp = PenIn(*dc);
        // A wide pen is centred on the outline; PS_INSIDEFRAME keeps it inside.
        if (gp && gp->Kind() == PS_INSIDEFRAME)
            shape = QRectF(r.left() + penWidth / 2.0, r.top() + penWidth / 2.0, r.width() - penWidth, r.height() - penWidth);
        else
            shape = QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1.0, r.height() - 1.0);
    }
    if (!pen) {
        p->setPen(Qt::NoPen);
        // Without a pen the filled area is width - 1 by height - 1.
        draw(*p, QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1), false);
    } else
        draw(*p, shape, true);
    // The margin of one pen width covers the part of a wide stroke that lies outside the
    // rectangle; it is 0 for the null pen.
    EndDraw(*dc, r.adjusted(-penWidth, -penWidth, penWidth, penWidth));
    return TRUE;
}

double AngleOf(const QPointF& centre, int x, int y)
{
    // Device y grows downwards, so it is negated to make angles counter-clockwise, as Qt counts
    // them. A point straight above the centre gives 90 degrees.
    return std::atan2(-(y - centre.y()), x - centre.x()) * 180.0 / M_PI;
}

template <typename F> BOOL DrawArcShape(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, F draw)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    // The two end points are converted here because the angles are taken against the box in device
    // pixels.
    const QPoint s = LpToDp(*dc, x3, y3);
    const QPoint e = LpToDp(*dc, x4, y4);
    return DrawBoxShape(hdc, x1, y1, x2, y2, [&](QPainter& p, const QRectF& r, bool) {
        const QPointF c = r.center();
        const double start = AngleOf(c, s.x(), s.y());
        double span = AngleOf(c, e.x(), e.y()) - start;
        // A start at 90 and an end at 0 degrees give -90, which becomes 270. Equal angles give 0
        // and become 360, the whole ellipse.
        while (span <= 0)
            span += 360.0; // GDI arcs run counter-clockwise from the start
        // Qt takes arc angles in sixteenths of a degree, so 270 degrees are passed as 4320.
        draw(p, r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    });
}

QPolygon ToPolygon(const DcState& dc, const POINT* apt, int cpt)
{
    QPolygon poly;
    poly.reserve(cpt);
    for (int i = 0; i < cpt; ++i)
        poly << LpToDp(dc, apt[i].x, apt[i].y);
    return poly;
}

QRegion ToDeviceRegion(const DcState& dc, const QRegion& logical)
{
    // In MM_TEXT a logical unit is a pixel, so moving the region is enough: a viewport origin of 5
    // and a window origin of 2 shift it by 3. Other modes scale, and every rectangle of the region
    // is converted by itself.
    if (dc.a.mapMode == MM_TEXT)
        return logical.translated(dc.a.viewportOrg.x - dc.a.windowOrg.x, dc.a.viewportOrg.y - dc.a.windowOrg.y);
    QRegion out;
    // The right and bottom edges are passed as left plus width and top plus height, because
    // QRect::right() names the last column and not the one after it.
    for (const QRect& r : logical)
        out |= LpToDpRect(dc, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return out;
}

// Fills a region given in device coordinates under the composition mode of the caller. The
// rectangles of a QRegion do not overlap, so inverting modes touch each pixel once.
BOOL FillDeviceRegion(DcState& dc, const QRegion& region, const QBrush& brush, QPainter::CompositionMode mode)
{
    QPainter* p = BeginDraw(dc);
    if (p == nullptr)
        return FALSE;
    p->setCompositionMode(mode);
    p->setBrushOrigin(QPoint(dc.a.brushOrg.x, dc.a.brushOrg.y));
    // A one-bit pattern has set and unset bits; in OPAQUE mode the unset ones take the DC's
    // background colour.
    if (brush.style() == Qt::TexturePattern && brush.texture().depth() == 1 && dc.a.bkMode == OPAQUE) {
        p->setBackgroundMode(Qt::OpaqueMode);
        p->setBackground(ToQColor(dc.a.bkColor));
    }
    for (const QRect& r : region)
        p->fillRect(r, brush);
    EndDraw(dc, region.boundingRect());
    return TRUE;
}

// ---------------------------------------------------------- block transfers
bool IsMono(const DcState& dc)
{
    // Only a memory DC with a bitmap selected can be monochrome; the depth is that of the bitmap,
    // not of the QImage that stores it.
    if (dc.kind != DcState::KindMemory || !dc.a.bitmap)
        return false;
    return static_cast<GdiBitmap*>(dc.a.bitmap.get())->bpp == 1;
}

// The source pixels of a blit as the destination sees them: monochrome
// sources take the destination's text (0) and background (1) colours, and a
// monochrome destination turns the source's background colour white and
// everything else black.
QImage SourceImage(const DcState& src, const DcState& dst, const QRect& srcDevice)
{
    // Moves the rectangle from device to image coordinates. QImage::copy fills whatever lies
    // outside the image with zero pixels, so the result keeps the requested size.
    const QRect inSurface = srcDevice.translated(src.origin);
    QImage image = src.surface->image.copy(inSurface).convertToFormat(
        src.surface->image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const bool srcMono = IsMono(src);
    const bool dstMono = IsMono(dst);
    if (srcMono && !dstMono) {
        const QRgb zero = ToQRgb(dst.a.textColor);
        const QRgb one = ToQRgb(dst.a.bkColor);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Monochrome pixels are kept as 32-bit colours here: black counts as bit 0 and
            // anything else as bit 1. The mask leaves alpha out of the test.
            for (int x = 0; x < image.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) ? one : zero;
        }
    } else if (!srcMono && dstMono) {
        const QRgb bk = ToQRgb(src.a.bkColor) & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) == bk ? 0xFFFFFFFF : 0xFF000000;
        }
    }
    return image;
}

// Evaluates any ternary raster operation bit by bit: bit i of the code is
// the result for pattern, source and destination bits (P << 2 | S << 1 | D).
QRgb Rop3(unsigned code, QRgb pat, QRgb src, QRgb dst)
{
    QRgb result = 0;
    // Each set bit of the code adds the pixels' bits where pattern, source and destination have
    // that combination, for all 32 bits at once. Code 0xCC has bits 2, 3, 6 and 7 set, the four
    // combinations with a source bit of 1, so the result is the source.
    for (unsigned combo = 0; combo < 8; ++combo) {
        if ((code >> combo) & 1) {
            const QRgb p = (combo & 4) ? pat : ~pat;
            const QRgb s = (combo & 2) ? src : ~src;
            const QRgb d = (combo & 1) ? dst : ~dst;
            result |= p & s & d;
        }
    }
    // The operation works on the alpha byte as well, and it is forced back to opaque here.
    return result | 0xFF000000;
}

QRgb PatternPixel(const DcState& dc, const QBrush& brush, int x, int y)
{
    if (brush.style() == Qt::SolidPattern)
        return brush.color().rgb();
    if (brush.style() == Qt::TexturePattern) {
        const QImage tex = brush.textureImage();
        if (tex.isNull())
            return brush.color().rgb();
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: x 3, origin 5 and width 8 give -2, then 6.
        const int px = ((x - dc.a.brushOrg.x) % tex.width() + tex.width()) % tex.width();
        const int py = ((y - dc.a.brushOrg.y) % tex.height() + tex.height()) % tex.height();
        if (tex.depth() == 1)
            return (tex.pixelIndex(px, py) == 1) ? brush.color().rgb() : ToQRgb(dc.a.bkColor);
        return tex.pixel(px, py);
    }
    return 0xFFFFFFFF;
}

// Carries out a raster operation on a device rectangle. The operations that a Qt composition mode
// can express go to the painter; the rest are computed pixel by pixel in the image. The source,
// where one is needed, must already have the size of dstDevice, since both ways place it at the
// top-left corner without scaling.
BOOL Transfer(DcState& dst, const QRect& dstDevice, DcState* src, const QImage* source, DWORD rop)
{
    // Bits 16 to 23 of a raster operation hold its truth table, one result bit for each
    // combination of pattern, source and destination.
    const unsigned code = (rop >> 16) & 0xFF;
    // An input matters if flipping its bit changes some result, which shows when the table is
    // compared with itself shifted. For 0xF0, 0x3C ^ 0xF0 is 0xCC, and masked with 0x33 that is 0:
    // no source. For 0xCC the masked value is 0x33, so the source is needed.
    const bool usesSource = ((code >> 2) ^ code) & 0x33;
    // The pattern bit selects the upper half of the table, so the two halves are compared: 0xF0
    // gives 0x0F and needs the pattern, while 0xCC gives 0.
    const bool usesPattern = ((code >> 4) ^ code) & 0x0F;
    // Refused before a painter is begun, so the destination stays untouched.
    if (usesSource && (source == nullptr || source->isNull()))
        return FALSE;
    const QBrush brush = QtBrush(dst, BrushIn(dst));
    QPainter* p = BeginDraw(dst);
    if (p == nullptr)
        return FALSE;
    auto painted = [&](QPainter::CompositionMode mode, bool withSource) {
        p->setCompositionMode(mode);
        if (withSource)
            p->drawImage(dstDevice.topLeft(), *source);
        else {
            p->setBrushOrigin(QPoint(dst.a.brushOrg.x, dst.a.brushOrg.y));
            if (brush.style() == Qt::TexturePattern && brush.texture().depth() == 1) {
                p->setBackgroundMode(Qt::OpaqueMode);
                p->setBackground(ToQColor(dst.a.bkColor));
            }
            p->fillRect(dstDevice, brush);
        }
        EndDraw(dst, dstDevice);
        return TRUE;
    };
    switch (code) {
    case 0xCC: return painted(QPainter::CompositionMode_Source, true);
    case 0xEE: return painted(QPainter::RasterOp_SourceOrDestination, true);
    case 0x88: return painted(QPainter::RasterOp_SourceAndDestination, true);
    case 0x66: return painted(QPainter::RasterOp_SourceXorDestination, true);
    case 0x44: return painted(QPainter::RasterOp_SourceAndNotDestination, true);
    case 0x33: return painted(QPainter::RasterOp_NotSource, true);
    case 0x11: return painted(QPainter::RasterOp_NotSourceAndNotDestination, true);
    case 0xBB: return painted(QPainter::RasterOp_NotSourceOrDestination, true);
    // 0xAA is the destination itself, so there is nothing to draw.
    case 0xAA: return TRUE;
    case 0x00:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(dstDevice, Qt::black);
        EndDraw(dst, dstDevice);
        return TRUE;
    case 0xFF:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(dstDevice, Qt::white);
        EndDraw(dst, dstDevice);
        return TRUE;
    case 0x55:
        // The mode inverts what is there and ignores the colour, so black is only a placeholder.
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(dstDevice, Qt::black);
        EndDraw(dst, dstDevice);
        return TRUE;
    case 0xF0:
        // Only a solid brush can take the painter's way here; a pattern goes to the loop below,
        // which looks up each pattern pixel.
        if (brush.style() == Qt::SolidPattern)
            return painted(QPainter::CompositionMode_Source, false);
        break;
    case 0x5A:
        if (brush.style() == Qt::SolidPattern)
            return painted(QPainter::RasterOp_SourceXorDestination, false);
        break;
    default: break;
    }
    // Any other operation, pixel by pixel.
    Surface& s = *dst.surface;
    // The loop needs an image whose pixels it can read and write, which a device surface does not
    // offer.
    if (s.device)
        return FALSE;
    // The painter has to be finished before the image is changed directly; p must not be used
    // after this.
    s.EndPainter();
    QImage& image = s.image;
    // Writing to the image goes past the painter's clipping, so the clip is applied by hand. The
    // coordinates are still those of the device, and dst.origin moves them into the image.
    const QRegion area = EffectiveClip(dst).intersected(dstDevice);
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int iy = y + dst.origin.y();
            if (iy < 0 || iy >= image.height())
                continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(iy));
            for (int x = r.left(); x <= r.right(); ++x) {
                const int ix = x + dst.origin.x();
                if (ix < 0 || ix >= image.width())
                    continue;
                const QRgb sp = usesSource ? source->pixel(x - dstDevice.left(), y - dstDevice.top()) : 0;
                const QRgb pp = usesPattern ? PatternPixel(dst, brush, x, y) : 0;
                line[ix] = Rop3(code, pp, sp, line[ix]);
            }
        }
    }
    (void)src;
    EndDraw(dst, dstDevice);
    return TRUE;
}

} // namespace
} // namespace qel::gui::detail

using namespace qel::gui::detail;

// -------------------------------------------------------------------- lines
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    // The old position is stored before it is overwritten, so the caller can put it back later.
    if (lppt)
        *lppt = dc->a.pos;
    dc->a.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lppt == nullptr)
        return FALSE;
    *lppt = dc->a.pos;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    const POINT from = dc->a.pos;
    // The position moves before the checks of StartStroke, so it also advances with a null pen or
    // R2_NOP, when no line is drawn.
    dc->a.pos = POINT{x, y};
    const Stroke stroke = StartStroke(*dc, Fill::None);
    if (stroke.painter == nullptr)
        return stroke.result;
    const int width = stroke.penWidth;
    const QPoint a = LpToDp(*dc, from.x, from.y);
    const QPoint b = LpToDp(*dc, x, y);
    stroke.painter->drawLine(a, b);
    // The two points may come in any order, so the rectangle is normalised before the margin for
    // the pen is added.
    EndDraw(*dc, QRect(a, b).normalized().adjusted(-width, -width, width + 1, width + 1));
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
    DcState* dc = DcOf(hdc);
    // A line needs two points. The DC's current position is neither read nor changed; PolylineTo
    // does that.
    if (dc == nullptr || apt == nullptr || cpt < 2)
        return FALSE;
    const Stroke stroke = StartStroke(*dc, Fill::None);
    if (stroke.painter == nullptr)
        return stroke.result;
    const QPolygon poly = ToPolygon(*dc, apt, cpt);
    stroke.painter->drawPolyline(poly);
    EndDraw(*dc, Bounds(poly, stroke.penWidth));
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* apt, int cpt)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || apt == nullptr || cpt < 1)
        return FALSE;
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(cpt) + 1);
    // The current position becomes the first point, so even a single given point makes a line.
    // Afterwards the position is the last point, whatever Polyline answered.
    points.push_back(dc->a.pos);
    points.insert(points.end(), apt, apt + cpt);
    const BOOL ok = Polyline(hdc, points.data(), static_cast<int>(points.size()));
    dc->a.pos = apt[cpt - 1];
    return ok;
}

BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz)
{
    if (apt == nullptr || asz == nullptr)
        return FALSE;
    for (DWORD i = 0; i < csz; ++i) {
        // A run with fewer than two points is turned down by Polyline, but its points are still
        // stepped over, so the following runs start at the right place.
        Polyline(hdc, apt, static_cast<int>(asz[i]));
        apt += asz[i];
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt)
{
    const INT count = cpt;
    return PolyPolygon(hdc, apt, &count, 1);
}

BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || apt == nullptr || asz == nullptr)
        return FALSE;
    const Stroke stroke = StartStroke(*dc, Fill::Brush);
    if (stroke.painter == nullptr)
        return stroke.result;
    const int width = stroke.penWidth;
    QPainterPath path;
    // All polygons go into one path, so the fill rule applies across them: with the odd-even rule
    // a polygon inside another one leaves a hole.
    path.setFillRule(dc->a.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    QRect bounds;
    for (int i = 0; i < csz; ++i) {
        if (asz[i] < 2) {
            // Too few points for an outline: the polygon is skipped and its points are passed
            // over. A negative count moves the pointer by 0.
            apt += std::max(0, asz[i]);
            continue;
        }
        QPolygon poly = ToPolygon(*dc, apt, asz[i]);
        apt += asz[i];
        // Repeating the first point closes the outline, so that the pen also draws the last side.
        poly << poly.front();
        path.addPolygon(poly);
        bounds |= Bounds(poly, width);
    }
    stroke.painter->drawPath(path);
    EndDraw(*dc, bounds);
    return TRUE;
}

BOOL PolyBezier(HDC hdc, const POINT* apt, DWORD cpt)
{
    DcState* dc = DcOf(hdc);
    // One start point and three more for each curve: 4 points make one curve, 7 make two, and 6
    // are refused.
    if (dc == nullptr || apt == nullptr || cpt < 4 || (cpt - 1) % 3 != 0)
        return FALSE;
    const Stroke stroke = StartStroke(*dc, Fill::None);
    if (stroke.painter == nullptr)
        return stroke.result;
    QPainter* p = stroke.painter;
    const QPolygon poly = ToPolygon(*dc, apt, static_cast<int>(cpt));
    QPainterPath path(poly[0]);
    for (int i = 1; i + 2 < poly.size(); i += 3)
        path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
    // drawPath also fills, and StartStroke sets no brush for lines, so the painter could still
    // hold one from an earlier shape.
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
    // A Bezier curve stays inside the hull of its control points, so their bounds cover it.
    EndDraw(*dc, Bounds(poly, stroke.penWidth));
    return TRUE;
}

// ------------------------------------------------------------------- shapes
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawBoxShape(hdc, left, top, right, bottom, [](QPainter& p, const QRectF& r, bool) { p.drawRect(r); });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    // The given size is that of the whole corner ellipse, while Qt wants radii: a width of 10 at
    // scale 1 gives 5.
    const double rx = width * ScaleX(*dc) / 2.0, ry = height * ScaleY(*dc) / 2.0;
    return DrawBoxShape(hdc, left, top, right, bottom,
        [&](QPainter& p, const QRectF& r, bool) { p.drawRoundedRect(r, rx, ry, Qt::AbsoluteSize); });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawBoxShape(hdc, left, top, right, bottom, [](QPainter& p, const QRectF& r, bool) { p.drawEllipse(r); });
}

BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return DrawArcShape(hdc, x1, y1, x2, y2, x3, y3, x4, y4,
        [](QPainter& p, const QRectF& r, int a, int span) { p.drawArc(r, a, span); });
}

BOOL Pie(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return DrawArcShape(hdc, x1, y1, x2, y2, x3, y3, x4, y4,
        [](QPainter& p, const QRectF& r, int a, int span) { p.drawPie(r, a, span); });
}

BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return DrawArcShape(hdc, x1, y1, x2, y2, x3, y3, x4, y4,
        [](QPainter& p, const QRectF& r, int a, int span) { p.drawChord(r, a, span); });
}

// --------------------------------------------------------------------- fills
namespace {
QBrush BrushFromHandle(const DcState& dc, HBRUSH hbr, bool& ok)
{
    ok = true;
    // A brush handle may also be a system colour index plus one, so small values are read as
    // numbers before any lookup: 6 means SysColor(5). The one is added so that index 0 does not
    // look like a null handle.
    const auto value = reinterpret_cast<std::uintptr_t>(hbr);
    if (value >= 1 && value <= COLOR_MENUBAR + 1)
        return QBrush(ToQColor(SysColor(static_cast<int>(value) - 1)));
    GdiBrush* brush = BrushOf(hbr);
    if (brush == nullptr) {
        ok = false;
        return QBrush();
    }
    return QtBrush(dc, brush);
}
} // namespace

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || lprc == nullptr)
        return 0;
    bool ok;
    const QBrush brush = BrushFromHandle(*dc, hbr, ok);
    if (!ok)
        return 0;
    // An empty or reversed rectangle succeeds without drawing. The brush was checked before, so a
    // bad one is reported even then.
    if (lprc->right <= lprc->left || lprc->bottom <= lprc->top)
        return 1;
    const QRect r = LpToDpRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    return FillDeviceRegion(*dc, QRegion(r), brush, QPainter::CompositionMode_SourceOver) ? 1 : 0;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || lprc == nullptr)
        return 0;
    bool ok;
    const QBrush brush = BrushFromHandle(*dc, hbr, ok);
    if (!ok)
        return 0;
    const QRect r = LpToDpRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (r.isEmpty())
        return 1;
    QRegion frame(r);
    // Taking out the rectangle shrunk by one leaves a frame one device pixel wide. At two pixels
    // or less in either direction nothing is left to take out, and the whole rectangle is filled.
    frame -= QRegion(r.adjusted(1, 1, -1, -1));
    return FillDeviceRegion(*dc, frame, brush, QPainter::CompositionMode_SourceOver) ? 1 : 0;
}

BOOL InvertRect(HDC hDC, const RECT* lprc)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || lprc == nullptr)
        return FALSE;
    const QRect r = LpToDpRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    // The mode ignores the brush colour. Inverting the same rectangle a second time restores it.
    return FillDeviceRegion(*dc, QRegion(r), QBrush(Qt::black), QPainter::RasterOp_NotDestination);
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || lprc == nullptr)
        return FALSE;
    const QRect r = LpToDpRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (r.isEmpty())
        return TRUE;
    // Every other pixel of the frame, inverted: drawing it twice takes it away.
    QImage checker(2, 2, QImage::Format_MonoLSB);
    checker.setColor(0, qRgb(0, 0, 0));
    checker.setColor(1, qRgb(255, 255, 255));
    checker.setPixel(0, 0, 1);
    checker.setPixel(1, 1, 1);
    checker.setPixel(1, 0, 0);
    checker.setPixel(0, 1, 0);
    const QBrush brush(Qt::white, QBitmap::fromImage(checker));
    QRegion frame(r);
    frame -= QRegion(r.adjusted(1, 1, -1, -1));
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return FALSE;
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The checker starts at a fixed point instead of the DC's brush origin, so a second call hits
    // the same pixels and its XOR with white undoes the first.
    p->setBrushOrigin(QPoint(0, 0));
    for (const QRect& part : frame)
        p->fillRect(part, brush);
    EndDraw(*dc, r);
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || qrc == nullptr)
        return FALSE;
    // Works on a copy that shrinks with every ring; the caller's rectangle changes only with
    // BF_ADJUST.
    RECT r = *qrc;
    auto line = [&](int x, int y, int w, int h, COLORREF c) {
        if (w <= 0 || h <= 0)
            return;
        const QRect d = LpToDpRect(*dc, x, y, x + w, y + h);
        FillDeviceRegion(*dc, QRegion(d), QBrush(ToQColor(c)), QPainter::CompositionMode_SourceOver);
    };
    // Draws one line on each requested side and then moves those sides in by one, so the next ring
    // lies inside this one. A 10 by 10 rectangle with all four sides leaves 8 by 8. The top and
    // left lines stop one short, which leaves the top-right and bottom-left corners to the other
    // colour.
    auto ring = [&](COLORREF topLeft, COLORREF bottomRight) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0)
            return;
        if (grfFlags & BF_TOP)
            line(r.left, r.top, w - 1, 1, topLeft);
        if (grfFlags & BF_LEFT)
            line(r.left, r.top, 1, h - 1, topLeft);
        if (grfFlags & BF_BOTTOM)
            line(r.left, r.bottom - 1, w, 1, bottomRight);
        if (grfFlags & BF_RIGHT)
            line(r.right - 1, r.top, 1, h, bottomRight);
        if (grfFlags & BF_LEFT)
            ++r.left;
        if (grfFlags & BF_TOP)
            ++r.top;
        if (grfFlags & BF_RIGHT)
            --r.right;
        if (grfFlags & BF_BOTTOM)
            --r.bottom;
    };
    const bool mono = (grfFlags & BF_MONO) != 0;
    const bool flat = (grfFlags & BF_FLAT) != 0;
    // The outer ring must come first, because the inner one is placed in what it leaves. BF_MONO
    // wins over BF_FLAT, and both win over the raised and sunken colours.
    if (edge & BDR_OUTER) {
        if (mono)
            ring(SysColor(COLOR_WINDOWFRAME), SysColor(COLOR_WINDOWFRAME));
        else if (flat)
            ring(SysColor(COLOR_3DSHADOW), SysColor(COLOR_3DSHADOW));
        else if (edge & BDR_RAISEDOUTER)
            ring(SysColor(COLOR_3DLIGHT), SysColor(COLOR_3DDKSHADOW));
        else
            ring(SysColor(COLOR_3DSHADOW), SysColor(COLOR_3DHILIGHT));
    }
    if (edge & BDR_INNER) {
        if (mono)
            ring(SysColor(COLOR_WINDOW), SysColor(COLOR_WINDOW));
        else if (flat)
            ring(SysColor(COLOR_3DFACE), SysColor(COLOR_3DFACE));
        else if (edge & BDR_RAISEDINNER)
            ring(SysColor(COLOR_3DHILIGHT), SysColor(COLOR_3DSHADOW));
        else
            ring(SysColor(COLOR_3DDKSHADOW), SysColor(COLOR_3DLIGHT));
    }
    // Fills only what the rings have left over.
    if (grfFlags & BF_MIDDLE)
        line(r.left, r.top, r.right - r.left, r.bottom - r.top, SysColor(mono ? COLOR_WINDOW : COLOR_3DFACE));
    if (grfFlags & BF_ADJUST)
        *qrc = r;
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    DcState* dc = DcOf(hdc);
    QRegion* region = RegionOf(hrgn);
    if (dc == nullptr || region == nullptr)
        return FALSE;
    bool ok;
    const QBrush brush = BrushFromHandle(*dc, hbr, ok);
    if (!ok)
        return FALSE;
    return FillDeviceRegion(*dc, ToDeviceRegion(*dc, *region), brush, QPainter::CompositionMode_SourceOver);
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    DcState* dc = DcOf(hdc);
    QRegion* region = RegionOf(hrgn);
    if (dc == nullptr || region == nullptr)
        return FALSE;
    bool ok;
    const QBrush brush = BrushFromHandle(*dc, hbr, ok);
    if (!ok)
        return FALSE;
    const QRegion r = ToDeviceRegion(*dc, *region);
    QRegion inner = r;
    // A pixel is inner if the pixels w to the left and right and h above and below also belong to
    // the region. For columns 0 to 9 and w = 2, the inner part is 2 to 7, and the frame is 0, 1, 8
    // and 9.
    inner &= r.translated(w, 0);
    inner &= r.translated(-w, 0);
    inner &= r.translated(0, h);
    inner &= r.translated(0, -h);
    return FillDeviceRegion(*dc, r.subtracted(inner), brush, QPainter::CompositionMode_SourceOver);
}

BOOL PaintRgn(HDC hdc, HRGN hrgn)
{
    DcState* dc = DcOf(hdc);
    QRegion* region = RegionOf(hrgn);
    if (dc == nullptr || region == nullptr)
        return FALSE;
    // Unlike FillRgn, this takes the brush selected in the DC and its mix mode.
    return FillDeviceRegion(*dc, ToDeviceRegion(*dc, *region), QtBrush(*dc, BrushIn(*dc)), Rop2Mode(dc->a.rop2));
}

BOOL InvertRgn(HDC hdc, HRGN hrgn)
{
    DcState* dc = DcOf(hdc);
    QRegion* region = RegionOf(hrgn);
    if (dc == nullptr || region == nullptr)
        return FALSE;
    return FillDeviceRegion(*dc, ToDeviceRegion(*dc, *region), QBrush(Qt::black), QPainter::RasterOp_NotDestination);
}

// -------------------------------------------------------------------- pixels
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    const QPoint d = LpToDp(*dc, x, y);
    // The painter would drop a clipped pixel silently; testing first lets the caller learn that
    // nothing was set.
    if (!EffectiveClip(*dc).contains(d))
        return CLR_INVALID;
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return CLR_INVALID;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(d, QSize(1, 1)), ToQColor(color));
    EndDraw(*dc, QRect(d, QSize(1, 1)));
    // The high byte is cleared, so a successful result can never equal CLR_INVALID, which
    // SetPixelV relies on.
    return color & 0x00FFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DcState* dc = DcOf(hdc);
    // Pixels can be read back only from a surface that is an image.
    if (dc == nullptr || !dc->surface || dc->surface->device)
        return CLR_INVALID;
    const QPoint d = LpToDp(*dc, x, y);
    if (!EffectiveClip(*dc).contains(d))
        return CLR_INVALID;
    // The origin turns device coordinates into image coordinates; a point can pass the clip and
    // still lie outside the image, so it is checked again.
    const QPoint s = d + dc->origin;
    const QImage& image = dc->surface->image;
    if (!image.rect().contains(s))
        return CLR_INVALID;
    return FromQRgb(image.pixel(s));
}

// ----------------------------------------------------------- block transfers
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    const QRect r = LpToDpRect(*dc, x, y, x + w, y + h);
    // There is no source, so Transfer refuses every operation that needs one.
    return Transfer(*dc, r, nullptr, nullptr, rop);
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    const QRect dst = LpToDpRect(*dc, x, y, x + cx, y + cy);
    DcState* src = DcOf(hdcSrc);
    // Without a readable source the call can still succeed for operations that use only the
    // pattern or the destination, such as filling with black.
    if (src == nullptr || !src->surface || src->surface->device)
        return Transfer(*dc, dst, nullptr, nullptr, rop);
    const QPoint s = LpToDp(*src, x1, y1);
    // The pixels are copied before anything is drawn, so source and destination may overlap in the
    // same bitmap, as in scrolling.
    const QImage image = SourceImage(*src, *dc, QRect(s, dst.size()));
    return Transfer(*dc, dst, src, &image, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
    int hSrc, DWORD rop)
{
    DcState* dc = DcOf(hdcDest);
    if (dc == nullptr)
        return FALSE;
    const QRect dst = LpToDpRect(*dc, xDest, yDest, xDest + wDest, yDest + hDest);
    DcState* src = DcOf(hdcSrc);
    if (src == nullptr || !src->surface || src->surface->device)
        return Transfer(*dc, dst, nullptr, nullptr, rop);
    const QRect srcRect = LpToDpRect(*src, xSrc, ySrc, xSrc + wSrc, ySrc + hSrc);
    if (srcRect.isEmpty() || dst.isEmpty())
        return TRUE;
    QImage image = SourceImage(*src, *dc, srcRect);
    // A negative width or height on one side only mirrors the picture.
    const bool mirrorX = (wDest < 0) != (wSrc < 0);
    const bool mirrorY = (hDest < 0) != (hSrc < 0);
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    // Scaled last, to exactly the destination size, because Transfer neither scales nor checks the
    // size.
    image = image.scaled(dst.size(), Qt::IgnoreAspectRatio,
        dc->a.stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    return Transfer(*dc, dst, src, &image, rop);
}

namespace {
// Source and destination of a blend from a memory DC into a DC, in device
// coordinates.
struct BlendArea {
    DcState* dest;
    DcState* source;
    QRect to;
    QRect from;
};

// Draws what `image` makes of the area's source over its destination; FALSE
// when either DC cannot take part.
template <typename MakeImage>
BOOL Blend(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc, int hSrc,
    qreal opacity, MakeImage image)
{
    DcState* dc = DcOf(hdcDest);
    DcState* src = DcOf(hdcSrc);
    if (dc == nullptr || src == nullptr || !src->surface || src->surface->device)
        return FALSE;
    const BlendArea area{dc, src, LpToDpRect(*dc, xDest, yDest, xDest + wDest, yDest + hDest),
        LpToDpRect(*src, xSrc, ySrc, xSrc + wSrc, ySrc + hSrc)};
    // An empty area on either side counts as success and draws nothing.
    if (area.to.isEmpty() || area.from.isEmpty())
        return TRUE;
    const QImage picture = image(area);
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return FALSE;
    p->setOpacity(opacity);
    p->drawImage(area.to.topLeft(), picture);
    // The other drawing functions here set no opacity of their own, so it goes back to full before
    // the painter is used again.
    p->setOpacity(1.0);
    EndDraw(*dc, area.to);
    return TRUE;
}
} // namespace

BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent)
{
    return Blend(hdcDest, xoriginDest, yoriginDest, wDest, hDest, hdcSrc, xoriginSrc, yoriginSrc, wSrc, hSrc, 1.0,
        [&](const BlendArea& area) {
            QImage image = SourceImage(*area.source, *area.dest, area.from).convertToFormat(QImage::Format_ARGB32);
            // The key is compared without alpha; matching pixels become 0, which is fully
            // transparent.
            const QRgb key = ToQRgb(crTransparent) & 0xFFFFFF;
            for (int yy = 0; yy < image.height(); ++yy) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(yy));
                for (int xx = 0; xx < image.width(); ++xx) {
                    if ((line[xx] & 0xFFFFFF) == key)
                        line[xx] = 0;
                }
            }
            // Keying comes before scaling, and the scaling takes whole pixels. Smooth scaling
            // would mix the edges of the picture with the pixels removed beside them.
            return image.scaled(area.to.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        });
}

BOOL AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
    int yoriginSrc, int wSrc, int hSrc, BLENDFUNCTION ftn)
{
    return Blend(hdcDest, xoriginDest, yoriginDest, wDest, hDest, hdcSrc, xoriginSrc, yoriginSrc, wSrc, hSrc,
        ftn.SourceConstantAlpha / 255.0, [&](const BlendArea& area) {
            // Copied straight from the surface instead of through SourceImage, so monochrome
            // sources are not recoloured here.
            QImage image = area.source->surface->image.copy(area.from.translated(area.source->origin));
            // Without AC_SRC_ALPHA the conversion drops the pixels' alpha, and only the constant
            // opacity counts: 128 gives 128 / 255, about one half.
            if ((ftn.AlphaFormat & AC_SRC_ALPHA) == 0)
                image = image.convertToFormat(QImage::Format_RGB32);
            return image.scaled(area.to.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT, HBRUSH hbrFlickerFreeDraw,
    UINT diFlags)
{
    DcState* dc = DcOf(hdc);
    GdiIcon* icon = IconOf(hIcon);
    if (dc == nullptr || icon == nullptr || icon->image.isNull())
        return FALSE;
    // A size of 0 or less stands for the icon's own size, which is how DrawIcon gets its result.
    // The size is logical and is scaled with the DC's mapping.
    const int w = cxWidth > 0 ? cxWidth : icon->image.width();
    const int h = cyWidth > 0 ? cyWidth : icon->image.height();
    const QRect dst = LpToDpRect(*dc, xLeft, yTop, xLeft + w, yTop + h);
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return FALSE;
    // The background is painted first, over the whole rectangle, so that transparent parts of the
    // icon show it. A brush for which BrushColor yields no colour leaves the background as it is.
    if (hbrFlickerFreeDraw) {
        if (auto colour = BrushColor(hbrFlickerFreeDraw))
            p->fillRect(dst, ToQColor(*colour));
    }
    if (diFlags & DI_IMAGE)
        p->drawImage(dst, icon->image);
    EndDraw(*dc, dst);
    return TRUE;
}
