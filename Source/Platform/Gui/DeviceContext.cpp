// Device contexts: the DC table, attributes, object selection, coordinate
// mapping and clipping.
#include <QBitmap>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include "Platform/Gui/detail/GdiHost.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qel::gui::detail {
namespace {

// Keeps a table from HDC to DcState and answers the DC calls from it. A DC draws on a Surface, an
// image or a paint device that several DCs can share, through one QPainter that stays open between
// calls. Changes to mapping, clip or bitmap bump the DC's version; BeginDraw compares it with what
// the painter was last set up for and applies origin and clip again when they differ. EndDraw
// records the area touched. The table is allocated once and not deleted, so lookups still work
// while static objects are destroyed.
HandleTable<DcState>& Dcs()
{
    static auto* table = new HandleTable<DcState>;
    return *table;
}

// A handle is the table id widened to pointer size. A value beyond 32 bits cannot be an id and
// becomes 0, which NewDc treats as no entry; cut down instead, 0x100000005 would read as DC 5.
std::uint32_t IdOfDc(HDC h)
{
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    return v > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(v);
}

// Needed after a change to the clip or the surface, or a draw could go on with the old painter
// setup. Colours, pens and drawing modes need no call, since BeginDraw does not put them in the
// painter.
void Changed(DcState& dc) { ++dc.version; }

// The drawable area in surface pixels. A surface over a device has its size in deviceSize, not in
// image.
QRect SurfaceRect(const Surface& s)
{
    if (s.device)
        return QRect(0, 0, s.deviceSize.width(), s.deviceSize.height());
    return s.image.rect();
}

// Stock objects fill the selections, so there is a pen, a brush and a font before the caller
// selects one.
void DefaultObjects(DcState& dc)
{
    dc.a.pen = FindGdi(GetStockObject(BLACK_PEN));
    dc.a.brush = FindGdi(GetStockObject(WHITE_BRUSH));
    dc.a.font = FindGdi(GetStockObject(SYSTEM_FONT));
}

// The result code of the clip calls. It describes what can really be drawn, so a clip that lies
// wholly outside the window counts as empty.
int ClipComplexity(const DcState& dc) { return RegionComplexity(EffectiveClip(dc)); }

} // namespace

// ------------------------------------------------------------------ surfaces
QPainter& Surface::Painter()
{
    // Opens the painter on first use. It can still be inactive on return, when there is neither a
    // device nor an image or when begin fails, so the caller has to test isActive.
    if (!painter.isActive()) {
        if (device)
            painter.begin(device);
        else if (!image.isNull())
            painter.begin(&image);
        // A painter just begun has no origin or clip, so BeginDraw must not take it as set up.
        configuredFor = nullptr;
    }
    return painter;
}

// Must run before the image is replaced, because an active painter still draws into the old one.
void Surface::EndPainter()
{
    if (painter.isActive())
        painter.end();
    configuredFor = nullptr;
}

// Keeps the old picture at the top left and fills the rest: going from 100 by 80 to 120 by 60
// keeps 100 by 60 old pixels and fills the 20 new columns. Sides are at least 1, since an image
// with a zero side would be null and could not be painted on.
void Surface::Resize(const QSize& size, QRgb fill)
{
    if (image.size() == size && !image.isNull())
        return;
    EndPainter();
    QImage next(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
    next.fill(fill);
    if (!image.isNull()) {
        QPainter p(&next);
        // Source mode copies the pixels as they are instead of blending them with the fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image);
    }
    image = next;
}

// The rectangle is in image coordinates, not in those of a DC; what lies outside the image is cut
// off.
void Surface::MarkDirty(const QRect& r) { dirty |= r.intersected(image.rect()); }

// The temporary wrapper would otherwise still name a DC that is no longer in the table.
DcState::~DcState()
{
    if (temp)
        temp->m_hDC = nullptr;
}

// Gives null for a handle that is not in the table, including that of a DC already freed. Callers
// test for it, which is how a stale HDC makes a call fail.
DcState* DcOf(HDC hdc) { return Dcs().Find(IdOfDc(hdc)); }

// Registers a new DC and returns its handle, or null when the table gives no id. systemClip, in
// the DC's own coordinates, bounds drawing for the DC's whole life, apart from the clip an
// application sets; null leaves just the surface bounds. A windowId of 0 means that no window is
// behind the DC.
HDC NewDc(DcState::Kind kind, std::shared_ptr<Surface> surface, QPoint origin, const QRegion* systemClip,
    std::uint32_t windowId)
{
    auto* dc = new DcState;
    dc->kind = kind;
    dc->surface = std::move(surface);
    dc->origin = origin;
    dc->windowId = windowId;
    if (systemClip) {
        dc->systemClip = *systemClip;
        dc->hasSystemClip = true;
    }
    DefaultObjects(*dc);
    dc->id = Dcs().Add(dc);
    if (dc->id == 0) {
        delete dc;
        return nullptr;
    }
    dc->hdc = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(dc->id));
    // Counts the DCs on the surface, so that the painter can be closed when the last one leaves.
    if (dc->surface)
        ++dc->surface->users;
    return dc->hdc;
}

// Undoes NewDc and gives up the selected bitmap; an unknown handle does nothing.
void FreeDc(HDC hdc)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return;
    // Taken out of the table first, so nothing called below can look up a DC that is half taken
    // down.
    Dcs().Remove(dc->id);
    if (dc->a.bitmap) {
        auto* bitmap = static_cast<GdiBitmap*>(dc->a.bitmap.get());
        // The mark is cleared just when it is this DC's own, which lets another DC select the
        // bitmap.
        if (bitmap->selectedIn == dc->id)
            bitmap->selectedIn = 0;
    }
    if (dc->surface) {
        Surface& s = *dc->surface;
        // A later DcState can be allocated at this address. With the old pointer left here and an
        // equal version, BeginDraw would take the painter as set up and draw with the wrong origin
        // and clip.
        if (s.configuredFor == dc)
            s.configuredFor = nullptr;
        if (--s.users <= 0) {
            s.users = 0;
            s.EndPainter();
        }
        // Drawing on a window's surface is noted as pending, and the flush at the end takes care
        // of it before this call returns.
        if (s.windowId)
            NotePendingSurface(dc->surface);
    }
    // The CDC may have taken another handle since, and that one must survive.
    if (dc->cdc && dc->cdc->m_hDC == hdc)
        dc->cdc->m_hDC = nullptr;
    delete dc;
    FlushSurfaces();
}

// Places a DC on the window's surface. With rcClient from (8, 31) to (408, 331), a client DC gets
// origin (8, 31) and a system clip of 400 by 300 at (0, 0); a KindWindow DC gets origin (0, 0) and
// the full window size. A clip passed in can narrow that area but not widen it.
HDC NewWindowDc(WindowRecord& rec, DcState::Kind kind, const QRegion* clip)
{
    // Brings the surface up to date with the window before a DC is laid over it.
    ResizeSurface(rec);
    QPoint origin(0, 0);
    QRegion system;
    if (kind == DcState::KindWindow) {
        system = QRegion(0, 0, rec.Width(), rec.Height());
    } else {
        origin = QPoint(rec.rcClient.left, rec.rcClient.top);
        system = QRegion(0, 0, rec.rcClient.right - rec.rcClient.left, rec.rcClient.bottom - rec.rcClient.top);
    }
    if (clip)
        system = system.intersected(*clip);
    // Like Windows, a window DC starts with the system font whatever
    // WM_SETFONT said.
    return NewDc(kind, rec.surface, origin, &system, rec.id);
}

// Gives the paint device a surface of its own, with no image, system clip or window. The
// resolution is stored afterwards, because NewDc does not take it, and just when the DC could be
// made.
HDC NewDeviceDc(QPaintDevice* device, QSize pixelSize, int logPixels)
{
    auto surface = std::make_shared<Surface>();
    surface->device = device;
    surface->deviceSize = pixelSize;
    HDC hdc = NewDc(DcState::KindDevice, surface, QPoint(0, 0), nullptr, 0);
    if (DcState* dc = DcOf(hdc))
        dc->logPixels = logPixels;
    return hdc;
}

// Intersects the surface bounds, the system clip and the application's clip, all in the DC's
// device coordinates. The surface is shifted by minus the origin for that: with origin (8, 31) it
// starts at (-8, -31). A DC with no surface gets an empty region, which the later steps cannot
// enlarge.
QRegion EffectiveClip(const DcState& dc)
{
    QRegion clip;
    if (dc.surface)
        clip = QRegion(SurfaceRect(*dc.surface).translated(-dc.origin));
    if (dc.hasSystemClip)
        clip = clip.intersected(dc.systemClip);
    if (dc.a.hasClip)
        clip = clip.intersected(dc.a.clip);
    return clip;
}

// Returns the painter ready for this DC, or null when there is nothing to draw on, in which case
// the caller has to skip its drawing. Callers then use the DC's device coordinates and the painter
// adds the origin.
QPainter* BeginDraw(DcState& dc)
{
    if (!dc.surface)
        return nullptr;
    Surface& s = *dc.surface;
    QPainter& p = s.Painter();
    if (!p.isActive())
        return nullptr;
    if (s.configuredFor != &dc || s.configuredVersion != dc.version) {
        // The order matters: setClipRegion reads the region through the current transform, and the
        // clip is in DC coordinates, so the translation has to be in place first.
        p.resetTransform();
        p.translate(dc.origin);
        p.setClipRegion(EffectiveClip(dc));
        s.configuredFor = &dc;
        s.configuredVersion = dc.version;
    }
    // Set on every call, outside the test above, because an earlier drawing may have changed them,
    // for example to a raster operation from Rop2Mode.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setOpacity(1.0);
    return &p;
}

// Call after drawing, with the bounds in the DC's device coordinates. A surface over a paint
// device keeps no dirty area, so it returns at once.
void EndDraw(DcState& dc, const QRect& deviceBounds)
{
    if (!dc.surface || dc.surface->device)
        return;
    QRect r = deviceBounds.normalized();
    // A straight line can have bounds with no width or no height. They grow to at least one pixel,
    // or the line would be dropped as empty.
    if (r.isEmpty())
        r = QRect(r.topLeft(), QSize(std::max(1, r.width()), std::max(1, r.height())));
    // Drawing that falls wholly outside the clip marks nothing as changed.
    const QRect clipped = r.intersected(EffectiveClip(dc).boundingRect());
    if (clipped.isEmpty())
        return;
    dc.surface->MarkDirty(clipped.translated(dc.origin));
    if (dc.surface->windowId)
        NotePendingSurface(dc.surface);
}

// Subtracts the window origin, scales by viewport over window extent and adds the viewport origin.
// In MM_LOMETRIC at 96 dpi, with both origins at 0, the point (254, 254) becomes (96, -96). MulDiv
// rounds to the nearest pixel.
QPoint LpToDp(const DcState& dc, int x, int y)
{
    const DcAttributes& a = dc.a;
    if (a.mapMode == MM_TEXT)
        return QPoint(x - a.windowOrg.x + a.viewportOrg.x, y - a.windowOrg.y + a.viewportOrg.y);
    const int dx = MulDiv(x - a.windowOrg.x, a.viewportExt.cx, a.windowExt.cx) + a.viewportOrg.x;
    const int dy = MulDiv(y - a.windowOrg.y, a.viewportExt.cy, a.windowExt.cy) + a.viewportOrg.y;
    return QPoint(dx, dy);
}

// The inverse of LpToDp up to rounding: in MM_LOMETRIC at 96 dpi, logical 1 becomes device 0 and
// comes back as 0.
QPoint DpToLp(const DcState& dc, int x, int y)
{
    const DcAttributes& a = dc.a;
    if (a.mapMode == MM_TEXT)
        return QPoint(x - a.viewportOrg.x + a.windowOrg.x, y - a.viewportOrg.y + a.windowOrg.y);
    const int lx = MulDiv(x - a.viewportOrg.x, a.windowExt.cx, a.viewportExt.cx) + a.windowOrg.x;
    const int ly = MulDiv(y - a.viewportOrg.y, a.windowExt.cy, a.viewportExt.cy) + a.windowOrg.y;
    return QPoint(lx, ly);
}

// Sorts the edges after the conversion, because an axis may be reversed. The rectangle (0, 0, 254,
// 254) in MM_LOMETRIC at 96 dpi becomes left 0, top -96 and a size of 96 by 96; unsorted, its
// height would be negative.
QRect LpToDpRect(const DcState& dc, int l, int t, int r, int b)
{
    const QPoint p1 = LpToDp(dc, l, t);
    const QPoint p2 = LpToDp(dc, r, b);
    const int left = std::min(p1.x(), p2.x()), right = std::max(p1.x(), p2.x());
    const int top = std::min(p1.y(), p2.y()), bottom = std::max(p1.y(), p2.y());
    return QRect(left, top, right - left, bottom - top);
}

// Device pixels per logical unit without the direction of the axis, for lengths rather than
// positions: 96 / 100 = 0.96 in MM_LOENGLISH at 96 dpi. A zero extent gives 1.0 instead of a
// division by zero.
double ScaleX(const DcState& dc)
{
    if (dc.a.mapMode == MM_TEXT || dc.a.windowExt.cx == 0)
        return 1.0;
    return std::fabs(static_cast<double>(dc.a.viewportExt.cx) / dc.a.windowExt.cx);
}

double ScaleY(const DcState& dc)
{
    if (dc.a.mapMode == MM_TEXT || dc.a.windowExt.cy == 0)
        return 1.0;
    return std::fabs(static_cast<double>(dc.a.viewportExt.cy) / dc.a.windowExt.cy);
}

// In the R2_ names, NOT before PEN inverts the pen and NOT after it inverts the destination:
// R2_MASKNOTPEN is inverted pen and destination, R2_MASKPENNOT is pen and inverted destination.
// R2_COPYPEN takes the default, plain drawing.
QPainter::CompositionMode Rop2Mode(int rop2)
{
    switch (rop2) {
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QBrush QtBrush(const DcState& dc, const GdiBrush* brush)
{
    if (brush == nullptr || brush->style == BS_NULL)
        return QBrush(Qt::NoBrush);
    COLORREF colour = brush->color;
    // A DC brush takes the colour set in the DC, and a system colour brush looks its colour up at
    // each use, so both follow later changes. The test is for 0 or more because 0 is a valid
    // colour index.
    if (brush->dcBrush)
        colour = dc.a.dcBrushColor;
    else if (brush->sysColor >= 0)
        colour = SysColor(brush->sysColor);
    switch (brush->style) {
    case BS_HATCHED:
        // The pattern is reduced to one bit per pixel, since a hatch has no colours of its own and
        // is drawn in the brush's colour.
        return QBrush(ToQColor(colour), QBitmap::fromImage(brush->pattern.convertToFormat(QImage::Format_MonoLSB)));
    case BS_PATTERN:
        if (brush->monoPattern) {
            // Monochrome patterns take the DC's colours: 0 the text colour, 1 the background.
            QImage coloured(brush->pattern.size(), QImage::Format_RGB32);
            for (int y = 0; y < coloured.height(); ++y)
                for (int x = 0; x < coloured.width(); ++x)
                    coloured.setPixel(x, y, (brush->pattern.pixel(x, y) & 0xFFFFFF) ? ToQRgb(dc.a.bkColor) : ToQRgb(dc.a.textColor));
            return QBrush(coloured);
        }
        return QBrush(brush->pattern);
    default:
        return QBrush(ToQColor(colour));
    }
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// -------------------------------------------------------------------- DCs
HDC CreateCompatibleDC(HDC)
{
    qel::gui::EnsureToolkit();
    // A new memory DC starts on the shared default bitmap. It is recorded without setting
    // selectedIn, so any number of memory DCs can hold it at once.
    HBITMAP def = DefaultMemoryBitmap();
    GdiPtr bitmap = FindGdi(reinterpret_cast<HGDIOBJ>(def));
    auto* b = static_cast<GdiBitmap*>(bitmap.get());
    HDC hdc = NewDc(DcState::KindMemory, b->surface, QPoint(0, 0), nullptr, 0);
    if (DcState* dc = DcOf(hdc))
        dc->a.bitmap = bitmap;
    return hdc;
}

BOOL DeleteDC(HDC hdc)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    FreeDc(hdc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return 0;
    // Copies the whole attribute set, selections and clip included. The stack depth returned
    // serves as the level number.
    dc->saved.push_back(dc->a);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || dc->saved.empty())
        return FALSE;
    // Turns the level into an index. With three levels saved, -1 gives 3 - 1 = 2, the newest, and
    // 1 gives 0, the oldest; 0 gives -1 and is refused.
    int index = nSavedDC < 0 ? static_cast<int>(dc->saved.size()) + nSavedDC : nSavedDC - 1;
    if (index < 0 || index >= static_cast<int>(dc->saved.size()))
        return FALSE;
    DcAttributes restored = dc->saved[static_cast<std::size_t>(index)];
    // Drops the restored level and those above it, so a level can be restored just once.
    dc->saved.resize(static_cast<std::size_t>(index));
    // The bitmap of a memory DC comes back with its surface.
    if (dc->kind == DcState::KindMemory && restored.bitmap != dc->a.bitmap && restored.bitmap)
        SelectObject(hdc, reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(restored.bitmap->id)));
    // The bitmap field has to name the bitmap whose surface is in use. If the selection above was
    // refused, that is still the present one, so it is taken from the DC and not from the saved
    // copy.
    restored.bitmap = dc->a.bitmap;
    dc->a = restored;
    Changed(*dc);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DcState* dc = DcOf(hdc);
    // A null or unknown DC is answered for the screen at 96 dpi, not refused.
    const int logPixels = dc ? dc->logPixels : 96;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const bool device = dc && dc->kind == DcState::KindDevice && dc->surface;
    if (device) {
        width = dc->surface->deviceSize.width();
        height = dc->surface->deviceSize.height();
    }
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return device ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres, with 25.4 per inch scaled by 10 to stay in integers: 1920 pixels at 96 dpi give
    // 1920 * 254 / 960 = 508.
    case HORZSIZE: return MulDiv(width, 254, logPixels * 10);
    case VERTSIZE: return MulDiv(height, 254, logPixels * 10);
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x7E99;
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return logPixels;
    case LOGPIXELSY: return logPixels;
    case SIZEPALETTE: return 0;
    case COLORRES: return 24;
    // A device DC reports its whole surface as printable, so the physical size equals the
    // resolution and the offsets are 0.
    case PHYSICALWIDTH: return device ? width : 0;
    case PHYSICALHEIGHT: return device ? height : 0;
    case PHYSICALOFFSETX: return 0;
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

// The kind of the object decides which selection is replaced, and the old handle is returned so
// that the caller can put it back. Null means failure and leaves the DC unchanged, but it is also
// the answer when nothing was selected before.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return nullptr;
    GdiPtr obj = FindGdi(h);
    if (!obj)
        return nullptr;
    auto handleOf = [](const GdiPtr& p) { return p ? reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(p->id)) : nullptr; };
    switch (obj->kind) {
    case GdiKind::Pen: {
        HGDIOBJ old = handleOf(dc->a.pen);
        dc->a.pen = obj;
        return old;
    }
    case GdiKind::Brush: {
        HGDIOBJ old = handleOf(dc->a.brush);
        dc->a.brush = obj;
        return old;
    }
    case GdiKind::Font: {
        HGDIOBJ old = handleOf(dc->a.font);
        dc->a.font = obj;
        return old;
    }
    case GdiKind::Region: {
        const int complexity = SelectClipRgn(hdc, reinterpret_cast<HRGN>(h));
        // The result is a complexity code in the form of a handle, so it must not be selected back
        // or deleted.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(complexity));
    }
    case GdiKind::Bitmap: {
        // A window or device DC stays on the surface it was made for; a memory DC is the one kind
        // that changes it.
        if (dc->kind != DcState::KindMemory)
            return nullptr;
        auto* bitmap = static_cast<GdiBitmap*>(obj.get());
        if (bitmap->selectedIn != 0 && bitmap->selectedIn != dc->id && !bitmap->stock)
            return nullptr; // one DC at a time, as Windows has it
        HGDIOBJ old = handleOf(dc->a.bitmap);
        // The old bitmap is released before the new one is claimed, so selecting the bitmap
        // already in the DC works: selectedIn goes to 0 and back to this id, and the user count
        // goes down and up again.
        if (dc->a.bitmap) {
            auto* previous = static_cast<GdiBitmap*>(dc->a.bitmap.get());
            if (previous->selectedIn == dc->id)
                previous->selectedIn = 0;
        }
        if (dc->surface) {
            Surface& s = *dc->surface;
            if (s.configuredFor == dc)
                s.configuredFor = nullptr;
            if (--s.users <= 0) {
                s.users = 0;
                s.EndPainter();
            }
        }
        dc->a.bitmap = obj;
        if (!bitmap->stock)
            bitmap->selectedIn = dc->id;
        // The drawing target follows the bitmap, so what is drawn stays in the bitmap after it is
        // deselected.
        dc->surface = bitmap->surface;
        ++dc->surface->users;
        Changed(*dc);
        return old;
    }
    default:
        return nullptr;
    }
}

// The typed forms add just casts, so the refusals and null results are those of the general form.
HPEN SelectObject(HDC hdc, HPEN h) { return reinterpret_cast<HPEN>(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(h))); }
HBRUSH SelectObject(HDC hdc, HBRUSH h) { return reinterpret_cast<HBRUSH>(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(h))); }
HFONT SelectObject(HDC hdc, HFONT h) { return reinterpret_cast<HFONT>(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(h))); }
HBITMAP SelectObject(HDC hdc, HBITMAP h) { return reinterpret_cast<HBITMAP>(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(h))); }
HRGN SelectObject(HDC hdc, HRGN h) { return reinterpret_cast<HRGN>(SelectObject(hdc, reinterpret_cast<HGDIOBJ>(h))); }

// OBJ_BITMAP gives null for window and device DCs, which have no bitmap selected. Other object
// types are not answered.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return nullptr;
    const GdiPtr* p = nullptr;
    switch (type) {
    case OBJ_PEN: p = &dc->a.pen; break;
    case OBJ_BRUSH: p = &dc->a.brush; break;
    case OBJ_FONT: p = &dc->a.font; break;
    case OBJ_BITMAP: p = &dc->a.bitmap; break;
    default: return nullptr;
    }
    return *p ? reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>((*p)->id)) : nullptr;
}

namespace {
// Sets one attribute of a DC that exists, when the value is one it takes, and
// gives the old value; `invalid` otherwise.
template <typename T> T SwapAttribute(HDC hdc, T DcAttributes::*field, T value, T invalid, bool valid = true)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || !valid)
        return invalid;
    return std::exchange(dc->a.*field, value);
}

template <typename T> T ReadAttribute(HDC hdc, T DcAttributes::*field, T invalid)
{
    DcState* dc = DcOf(hdc);
    return dc ? dc->a.*field : invalid;
}

// Zero cannot signal failure for these two, being a normal alignment and a normal spacing. Spacing
// can also be negative, so its failure value is the lowest int and not -1.
constexpr UINT kBadAlign = static_cast<UINT>(-1);
constexpr int kBadExtra = static_cast<int>(0x80000000);
} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) { return SwapAttribute(hdc, &DcAttributes::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF color) { return SwapAttribute(hdc, &DcAttributes::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::bkColor, CLR_INVALID); }
UINT SetTextAlign(HDC hdc, UINT align) { return SwapAttribute(hdc, &DcAttributes::textAlign, align, kBadAlign); }
UINT GetTextAlign(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::textAlign, kBadAlign); }
int SetTextCharacterExtra(HDC hdc, int extra) { return SwapAttribute(hdc, &DcAttributes::charExtra, extra, kBadExtra); }
int GetTextCharacterExtra(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::charExtra, kBadExtra); }

// Just records the handle. A DC with no palette set reports the stock default one as the old
// palette, which leaves null to mean failure.
HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL /*bForceBkgd*/)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || FindGdiAs<GdiPalette>(reinterpret_cast<HGDIOBJ>(hPal), GdiKind::Palette) == nullptr)
        return nullptr;
    const HPALETTE old =
        dc->a.palette != nullptr ? dc->a.palette : reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    dc->a.palette = hPal;
    return old;
}

// No palette entries are remapped, so the count is 0 for a DC that exists.
UINT RealizePalette(HDC hdc) { return DcOf(hdc) != nullptr ? 0 : GDI_ERROR; }

int SetBkMode(HDC hdc, int mode)
{
    return SwapAttribute(hdc, &DcAttributes::bkMode, mode, 0, mode == TRANSPARENT || mode == OPAQUE);
}
int GetBkMode(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::bkMode, 0); }

int SetROP2(HDC hdc, int rop2)
{
    // The operations run without gaps from R2_BLACK to R2_WHITE, so a range test is enough.
    return SwapAttribute(hdc, &DcAttributes::rop2, rop2, 0, rop2 >= R2_BLACK && rop2 <= R2_WHITE);
}
int GetROP2(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::rop2, 0); }

int SetStretchBltMode(HDC hdc, int mode)
{
    return SwapAttribute(hdc, &DcAttributes::stretchMode, mode, 0, mode >= BLACKONWHITE && mode <= HALFTONE);
}
int GetStretchBltMode(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::stretchMode, 0); }

int SetPolyFillMode(HDC hdc, int mode)
{
    return SwapAttribute(hdc, &DcAttributes::polyFillMode, mode, 0, mode == ALTERNATE || mode == WINDING);
}
int GetPolyFillMode(HDC hdc) { return ReadAttribute(hdc, &DcAttributes::polyFillMode, 0); }

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) { return SwapAttribute(hdc, &DcAttributes::dcBrushColor, color, CLR_INVALID); }
COLORREF SetDCPenColor(HDC hdc, COLORREF color) { return SwapAttribute(hdc, &DcAttributes::dcPenColor, color, CLR_INVALID); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    if (lppt)
        *lppt = dc->a.brushOrg;
    dc->a.brushOrg = POINT{x, y};
    return TRUE;
}

// -------------------------------------------------------------- mapping
int SetMapMode(HDC hdc, int iMode)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || iMode < MM_TEXT || iMode > MM_ANISOTROPIC)
        return 0;
    const int old = dc->a.mapMode;
    dc->a.mapMode = iMode;
    const int dpi = dc->logPixels;
    // In a fixed mode one inch of logical units spans dpi pixels, and the negative height makes y
    // grow upwards. For MM_TWIPS at 96 dpi, 1440 units span 96 pixels, or 15 units a pixel.
    auto fixed = [&](int unitsPerInch) {
        dc->a.windowExt = SIZE{unitsPerInch, unitsPerInch};
        dc->a.viewportExt = SIZE{dpi, -dpi};
    };
    switch (iMode) {
    case MM_TEXT:
        // LpToDp does not read the extents in MM_TEXT. They are reset so that a later switch to a
        // scalable mode starts at one unit per pixel.
        dc->a.windowExt = SIZE{1, 1};
        dc->a.viewportExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC: fixed(254); break;
    case MM_HIMETRIC: fixed(2540); break;
    case MM_LOENGLISH: fixed(100); break;
    case MM_HIENGLISH: fixed(1000); break;
    case MM_TWIPS: fixed(1440); break;
    default: break; // the two scalable modes keep the extents they have
    }
    Changed(*dc);
    return old;
}

int GetMapMode(HDC hdc)
{
    DcState* dc = DcOf(hdc);
    return dc ? dc->a.mapMode : 0;
}

namespace {
// Serves the window and viewport origins alike: field picks the one, and offset chooses between
// adding to it and replacing it. The value from before goes to lppt, which may be null.
BOOL SetPoint(HDC hdc, POINT DcAttributes::*field, int x, int y, LPPOINT lppt, bool offset)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    POINT& p = dc->a.*field;
    if (lppt)
        *lppt = p;
    if (offset) {
        p.x += x;
        p.y += y;
    } else
        p = POINT{x, y};
    Changed(*dc);
    return TRUE;
}

BOOL GetPoint(HDC hdc, POINT DcAttributes::*field, LPPOINT lppt)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lppt == nullptr)
        return FALSE;
    *lppt = dc->a.*field;
    return TRUE;
}

// Runs after either extent is set. A window of 100 by 100 with a viewport of 200 by -50 has scales
// 2 and 0.5, so the viewport becomes 50 by -50, signs kept. The viewport shrinks but does not grow
// back, so order matters: coming from MM_TEXT, window 200 by 100 and then viewport 200 by 50 ends
// at 100 by 50, while the reverse order ends at 50 by 25.
void FixIsotropic(DcState& dc)
{
    // Isotropic units are as wide as they are high: the viewport extent
    // shrinks on the axis that would stretch more.
    DcAttributes& a = dc.a;
    if (a.mapMode != MM_ISOTROPIC || a.windowExt.cx == 0 || a.windowExt.cy == 0)
        return;
    const double sx = std::fabs(static_cast<double>(a.viewportExt.cx) / a.windowExt.cx);
    const double sy = std::fabs(static_cast<double>(a.viewportExt.cy) / a.windowExt.cy);
    const double s = std::min(sx, sy);
    const LONG signX = a.viewportExt.cx < 0 ? -1 : 1;
    const LONG signY = a.viewportExt.cy < 0 ? -1 : 1;
    a.viewportExt.cx = signX * static_cast<LONG>(std::lround(std::abs(a.windowExt.cx) * s));
    a.viewportExt.cy = signY * static_cast<LONG>(std::lround(std::abs(a.windowExt.cy) * s));
}

BOOL SetExtent(HDC hdc, SIZE DcAttributes::*field, int x, int y, LPSIZE lpsz)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    SIZE& s = dc->a.*field;
    if (lpsz)
        *lpsz = s;
    // The other modes fix their own extents. The call still succeeds and reports the present
    // extent, but changes nothing.
    if (dc->a.mapMode != MM_ISOTROPIC && dc->a.mapMode != MM_ANISOTROPIC)
        return TRUE;
    // The extents are divisors in LpToDp and DpToLp, so a zero is refused. The old extent has
    // already been written to lpsz by then.
    if (x == 0 || y == 0)
        return FALSE;
    s = SIZE{x, y};
    FixIsotropic(*dc);
    Changed(*dc);
    return TRUE;
}
} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcAttributes::windowOrg, x, y, lppt, false); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppoint) { return GetPoint(hdc, &DcAttributes::windowOrg, lppoint); }
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcAttributes::windowOrg, x, y, lppt, true); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcAttributes::viewportOrg, x, y, lppt, false); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint) { return GetPoint(hdc, &DcAttributes::viewportOrg, lppoint); }
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) { return SetPoint(hdc, &DcAttributes::viewportOrg, x, y, lppt, true); }
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) { return SetExtent(hdc, &DcAttributes::windowExt, x, y, lpsz); }
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) { return SetExtent(hdc, &DcAttributes::viewportExt, x, y, lpsz); }

BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsize)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lpsize == nullptr)
        return FALSE;
    *lpsize = dc->a.windowExt;
    return TRUE;
}

// After an isotropic fit this is the reduced extent, not the one passed to SetViewportExtEx.
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsize)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lpsize == nullptr)
        return FALSE;
    *lpsize = dc->a.viewportExt;
    return TRUE;
}

// Converts the array in place; a count of 0 or less leaves it alone and still succeeds.
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lppt == nullptr)
        return FALSE;
    for (int i = 0; i < c; ++i) {
        const QPoint p = DpToLp(*dc, lppt[i].x, lppt[i].y);
        lppt[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lppt == nullptr)
        return FALSE;
    for (int i = 0; i < c; ++i) {
        const QPoint p = LpToDp(*dc, lppt[i].x, lppt[i].y);
        lppt[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

// ------------------------------------------------------------------ clipping
int SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

// Replaces or combines the application's clip. The region is copied, so the caller keeps hrgn and
// may delete it. The result describes the effective clip, or is ERROR with the clip left as it
// was.
int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return ERROR;
    if (hrgn == nullptr) {
        // Without a region there is nothing to combine, so RGN_COPY is the one mode accepted. It
        // removes the application's clip; the system clip and the surface bounds stay.
        if (mode != RGN_COPY)
            return ERROR;
        dc->a.hasClip = false;
        dc->a.clip = QRegion();
        Changed(*dc);
        return ClipComplexity(*dc);
    }
    QRegion* region = RegionOf(hrgn);
    if (region == nullptr)
        return ERROR;
    // Clip regions are in device coordinates.
    QRegion current = dc->a.hasClip ? dc->a.clip : EffectiveClip(*dc);
    // When no clip was set, combining starts from the whole drawable area, so RGN_DIFF cuts a hole
    // in it. RGN_OR cannot carry drawing past the window, because EffectiveClip applies the system
    // clip again.
    switch (mode) {
    case RGN_COPY: current = *region; break;
    case RGN_AND: current = current.intersected(*region); break;
    case RGN_OR: current = current.united(*region); break;
    case RGN_XOR: current = current.xored(*region); break;
    case RGN_DIFF: current = current.subtracted(*region); break;
    // Leaves before the clip is written, so an unknown mode changes nothing.
    default: return ERROR;
    }
    dc->a.clip = current;
    dc->a.hasClip = true;
    Changed(*dc);
    return ClipComplexity(*dc);
}

namespace {
// Narrows the clip, starting from the drawable area when none is set. The logical rectangle is
// converted here once and the clip is stored in device units, so a later mapping change does not
// move it.
int ClipRect(HDC hdc, int left, int top, int right, int bottom, bool exclude)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return ERROR;
    const QRect r = LpToDpRect(*dc, left, top, right, bottom);
    const QRegion current = dc->a.hasClip ? dc->a.clip : EffectiveClip(*dc);
    dc->a.clip = exclude ? current.subtracted(r) : current.intersected(r);
    dc->a.hasClip = true;
    Changed(*dc);
    return ClipComplexity(*dc);
}
} // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ClipRect(hdc, left, top, right, bottom, false);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ClipRect(hdc, left, top, right, bottom, true);
}

int OffsetClipRgn(HDC hdc, int x, int y)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return ERROR;
    // With no application clip there is nothing to move; the system clip stays with the window.
    if (dc->a.hasClip) {
        dc->a.clip.translate(static_cast<int>(std::lround(x * ScaleX(*dc))), static_cast<int>(std::lround(y * ScaleY(*dc))));
        Changed(*dc);
    }
    return ClipComplexity(*dc);
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lprect == nullptr)
        return ERROR;
    const QRegion clip = EffectiveClip(*dc);
    // An empty region has no useful bounds, so the zero box is given explicitly.
    if (clip.isEmpty()) {
        *lprect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect b = clip.boundingRect();
    const QPoint p1 = DpToLp(*dc, b.left(), b.top());
    // RECT wants the edge just past the area, while QRect::right() is the last pixel inside: a
    // clip 100 wide at 0 needs 100, not 99. The corners are sorted below because an axis may be
    // reversed.
    const QPoint p2 = DpToLp(*dc, b.left() + b.width(), b.top() + b.height());
    *lprect = RECT{std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y()), std::max(p1.x(), p2.x()), std::max(p1.y(), p2.y())};
    return RegionComplexity(clip);
}

// Reports the application's clip alone, not the window's bounds: 1 with a copy in hrgn, 0 with
// hrgn untouched when none is set, -1 for a bad handle. After a 0, the same state is restored by
// selecting a null region.
int GetClipRgn(HDC hdc, HRGN hrgn)
{
    DcState* dc = DcOf(hdc);
    QRegion* target = RegionOf(hrgn);
    if (dc == nullptr || target == nullptr)
        return -1;
    if (!dc->a.hasClip)
        return 0;
    *target = dc->a.clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    DcState* dc = DcOf(hdc);
    return dc && EffectiveClip(*dc).contains(LpToDp(*dc, x, y));
}

// True when some part of the rectangle survives the clip, not just when all of it does. The
// corners may come in either order, since LpToDpRect sorts them.
BOOL RectVisible(HDC hdc, const RECT* lprect)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lprect == nullptr)
        return FALSE;
    return EffectiveClip(*dc).intersects(LpToDpRect(*dc, lprect->left, lprect->top, lprect->right, lprect->bottom));
}

// Flushes pending drawing while DCs are still open; otherwise the flush in FreeDc would do it when
// one is released.
BOOL GdiFlush()
{
    FlushSurfaces();
    return TRUE;
}
