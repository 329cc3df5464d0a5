// GDI objects: the handle table, stock objects, pens, brushes, bitmaps,
// regions and icons.
#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygon>

#include "Platform/Gui/detail/GdiHost.h"

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinApp.h"

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace qel::gui::detail {
namespace {

// Keeps pens, brushes, fonts, bitmaps, regions, palettes and icons as shared objects in a handle
// table, with Qt images and regions doing the work behind the GDI calls. A Create function fills
// an object and AddGdiObject turns it into a handle; later calls look the handle up and check its
// kind. DeleteObject drops the table's reference, so an object that someone else still shares
// lives on without a handle. Objects marked stock stay in the table for good. Resource images come
// from loaders that must be installed before the first load by name.
struct Holder {
    GdiPtr obj;
};

HandleTable<Holder>& Table()
{
    // Allocated once and never deleted, so drawing objects destroyed during program exit can still
    // look up their handles.
    static auto* table = new HandleTable<Holder>;
    return *table;
}

std::mutex& TableMutex()
{
    static std::mutex m;
    return m;
}

// The handle is the table id itself widened to a pointer, not an address; it must never be
// dereferenced.
HGDIOBJ ToHandle(std::uint32_t id) { return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(id)); }

// A value that does not fit 32 bits becomes 0, the id that Add returns for failure, instead of
// being cut down to an id that might belong to another object.
std::uint32_t FromHandle(HGDIOBJ h)
{
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    return v > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(v);
}

// Indexed by the stock constants and filled by EnsureStock. A slot that gets no object there stays
// null, and GetStockObject returns that null.
HGDIOBJ g_stock[20] = {};

// The stock flag makes DeleteObject leave the pen alone, so the handle in g_stock stays valid for
// the whole run.
HGDIOBJ MakeStockPen(UINT style, COLORREF color, bool dcPen = false)
{
    auto pen = std::make_shared<GdiPen>();
    pen->style = style;
    pen->color = color;
    pen->stock = true;
    pen->dcPen = dcPen;
    return AddGdiObject(pen);
}

HGDIOBJ MakeStockBrush(UINT style, COLORREF color, bool dcBrush = false)
{
    auto brush = std::make_shared<GdiBrush>();
    brush->style = style;
    brush->color = color;
    brush->stock = true;
    brush->dcBrush = dcBrush;
    return AddGdiObject(brush);
}

// Makes all stock objects on the first request. Later calls, also from other threads, return only
// once the table is complete.
void EnsureStock()
{
    static std::once_flag once;
    // Nothing called from this lambda may call GetStockObject: that would enter call_once again on
    // the same flag and never return.
    std::call_once(once, [] {
        g_stock[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
        g_stock[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
        g_stock[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
        g_stock[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
        g_stock[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
        g_stock[NULL_BRUSH] = MakeStockBrush(BS_NULL, 0);
        g_stock[WHITE_PEN] = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
        g_stock[BLACK_PEN] = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
        g_stock[NULL_PEN] = MakeStockPen(PS_NULL, 0);
        g_stock[DC_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255), true);
        g_stock[DC_PEN] = MakeStockPen(PS_SOLID, 0, true);
        // Fonts come from StockFont as finished handles, so they are only recorded here.
        for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                 SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
            g_stock[index] = reinterpret_cast<HGDIOBJ>(StockFont(index));
        // The twenty static colours of a palette device.
        auto palette = std::make_shared<GdiPalette>();
        static const COLORREF statics[20] = {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0),
            RGB(0, 0, 128), RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(192, 220, 192),
            RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),
            RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255),
            RGB(255, 255, 255)};
        for (COLORREF c : statics)
            palette->entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
        palette->stock = true;
        g_stock[DEFAULT_PALETTE] = AddGdiObject(palette);
    });
}

QImage HatchPattern(int hatch)
{
    // 8x8: set pixels take the brush colour, the others the background.
    static const unsigned char rows[6][8] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, // HS_HORIZONTAL
        {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // HS_VERTICAL
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
        {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xFF}, // HS_CROSS
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
    };
    // An unknown hatch number falls back to the first row, which keeps the index inside the table.
    const int index = (hatch >= 0 && hatch < 6) ? hatch : 0;
    QImage image(8, 8, QImage::Format_MonoLSB);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // The high bit of each byte is the leftmost pixel: x = 0 shifts by 7, x = 7 by 0. setPixel
    // takes a colour index here, because the image has one bit a pixel.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, (rows[index][y] >> (7 - x)) & 1);
    return image;
}

} // namespace

// The wrapper is destroyed right after this body and its destructor calls DeleteObject. With the
// handle cleared that call returns at once, without looking into the table during the destruction.
GdiObj::~GdiObj()
{
    if (temp)
        temp->m_hObject = nullptr;
}

// Puts the object into the table and returns its handle, or nullptr if the table gives no id. On
// success the table shares ownership, so the caller can drop its own pointer.
HGDIOBJ AddGdiObject(const GdiPtr& obj)
{
    auto* holder = new Holder{obj};
    std::lock_guard lock(TableMutex());
    const std::uint32_t id = Table().Add(holder);
    if (id == 0) {
        // Only the holder goes here; the caller's pointer still keeps the object, so its
        // destructor does not run under the lock.
        delete holder;
        return nullptr;
    }
    obj->id = id;
    return ToHandle(id);
}

// The pointer is borrowed and may dangle once the handle is deleted. Use FindGdi to keep the
// object beyond that.
GdiObj* FindGdiRaw(HGDIOBJ h)
{
    Holder* holder = Table().Find(FromHandle(h));
    return holder ? holder->obj.get() : nullptr;
}

// Returns a shared pointer, so the object survives a DeleteObject on its handle for as long as the
// caller holds it.
GdiPtr FindGdi(HGDIOBJ h)
{
    Holder* holder = Table().Find(FromHandle(h));
    return holder ? holder->obj : GdiPtr();
}

// Gives the region inside the object, so writing through the pointer changes what the handle
// stands for. A handle of another kind gives nullptr.
QRegion* RegionOf(HRGN h)
{
    auto* r = FindGdiAs<GdiRegion>(reinterpret_cast<HGDIOBJ>(h), GdiKind::Region);
    return r ? &r->region : nullptr;
}

// Turns a region into the result code of the region functions. One rectangle is simple; two
// separate rectangles joined by RGN_OR are complex.
int RegionComplexity(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// The byte orders differ: COLORREF keeps red in the lowest byte, QRgb in the third. RGB(255, 0, 0)
// is 0x000000FF and becomes 0xFFFF0000, with alpha set to opaque.
QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQRgb(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Returns the one colour a brush paints with, or no value for a null brush and for a handle that
// is no brush.
std::optional<COLORREF> BrushColor(HBRUSH h)
{
    const auto value = reinterpret_cast<std::uintptr_t>(h);
    // Window classes may pass a system colour index plus one instead of a brush handle. The value
    // 6 therefore means index 5, COLOR_WINDOW. This test must come before the table lookup.
    if (value >= 1 && value <= COLOR_MENUBAR + 1)
        return SysColor(static_cast<int>(value) - 1);
    if (GdiBrush* b = BrushOf(h)) {
        if (b->style == BS_NULL)
            return std::nullopt;
        // A system colour brush is resolved at each call, so it follows whatever SysColor
        // currently returns.
        if (b->sysColor >= 0)
            return SysColor(b->sysColor);
        return b->color;
    }
    return std::nullopt;
}

// Pixels are stored with 32 bits even for a monochrome image; bpp only records the depth that the
// bit functions and GetObject present to callers.
HBITMAP CreateBitmapFromImage(const QImage& image)
{
    auto bitmap = std::make_shared<GdiBitmap>();
    bitmap->surface = std::make_shared<Surface>();
    if (image.hasAlphaChannel())
        bitmap->surface->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else
        bitmap->surface->image = image.convertToFormat(QImage::Format_RGB32);
    bitmap->bpp = image.depth() == 1 ? 1 : 32;
    return reinterpret_cast<HBITMAP>(AddGdiObject(bitmap));
}

QImage ImageOfBitmap(HBITMAP h)
{
    GdiBitmap* b = BitmapOf(h);
    if (b == nullptr || !b->surface)
        return QImage();
    // A deep copy, so later drawing into the bitmap does not reach the caller's image.
    return b->surface->image.copy();
}

HICON CreateIconFromImage(const QImage& image)
{
    auto icon = std::make_shared<GdiIcon>();
    icon->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return reinterpret_cast<HICON>(AddGdiObject(icon));
}

// Cursors are icon objects with a hotspot, so IconOf, GetIconInfo and DestroyIcon accept them as
// well.
HCURSOR CreateCursorFromImage(const QImage& image, QPoint hotspot)
{
    auto icon = std::make_shared<GdiIcon>();
    icon->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    icon->hotspot = hotspot;
    icon->isCursor = true;
    return reinterpret_cast<HCURSOR>(AddGdiObject(icon));
}

// One white pixel, made once and shared. Its bpp of 1 is what makes CreateCompatibleBitmap return
// a monochrome bitmap for a memory DC that has it selected.
HBITMAP DefaultMemoryBitmap()
{
    static HBITMAP h = [] {
        auto bitmap = std::make_shared<GdiBitmap>();
        bitmap->surface = std::make_shared<Surface>();
        bitmap->surface->image = QImage(1, 1, QImage::Format_RGB32);
        bitmap->surface->image.fill(0xFFFFFFFF);
        bitmap->bpp = 1;
        bitmap->stock = true;
        return reinterpret_cast<HBITMAP>(AddGdiObject(bitmap));
    }();
    return h;
}

// Makes one cursor for each Qt shape and returns the same handle afterwards. It is marked stock
// because callers may pass it to DestroyCursor, which must not invalidate the remembered handle.
// No image is set, only the shape, so GetIconInfo returns FALSE for it.
HCURSOR StandardCursor(int cursorShape)
{
    static std::mutex m;
    static std::map<int, HCURSOR> cursors;
    std::lock_guard lock(m);
    auto it = cursors.find(cursorShape);
    if (it != cursors.end())
        return it->second;
    auto icon = std::make_shared<GdiIcon>();
    icon->isCursor = true;
    icon->shape = cursorShape;
    icon->stock = true;
    HCURSOR h = reinterpret_cast<HCURSOR>(AddGdiObject(icon));
    cursors[cursorShape] = h;
    return h;
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ------------------------------------------------------------------- objects
HGDIOBJ GetStockObject(int i)
{
    // Must run before the table is read, since all slots are null until then.
    EnsureStock();
    if (i < 0 || i >= static_cast<int>(std::size(g_stock)))
        return nullptr;
    return g_stock[i];
}

// Removes a handle and lets go of its object. FALSE means an unknown handle or a bitmap still
// selected into a living memory DC.
BOOL DeleteObject(HGDIOBJ ho)
{
    const std::uint32_t id = FromHandle(ho);
    Holder* holder = Table().Find(id);
    if (holder == nullptr)
        return FALSE;
    // Reports success without doing anything, so code that deletes every handle it gets also works
    // with stock objects.
    if (holder->obj->stock)
        return TRUE;
    // Holds the object until the function returns, because the code below still uses it and
    // deleting the holder drops the table's reference.
    GdiPtr keep = holder->obj;
    // A bitmap in a memory DC stays until the DC lets it go, as on Windows.
    if (keep->kind == GdiKind::Bitmap && static_cast<GdiBitmap*>(keep.get())->selectedIn != 0 &&
        DcOf(reinterpret_cast<HDC>(static_cast<std::uintptr_t>(static_cast<GdiBitmap*>(keep.get())->selectedIn))))
        return FALSE;
    {
        // Only the table change needs the lock. The object itself is destroyed later, outside it.
        std::lock_guard lock(TableMutex());
        Table().Remove(id);
    }
    // Both kinds of C++ object are emptied, so neither keeps a handle that is gone. This matters
    // when the global function is called directly; CGdiObject::DeleteObject has already detached
    // itself.
    if (keep->temp)
        keep->temp->m_hObject = nullptr;
    if (keep->permanent && keep->permanent->m_hObject == ho)
        keep->permanent->m_hObject = nullptr;
    // The object can outlive this call if something else shares it, so it must not keep a pointer
    // to its former owner.
    keep->permanent = nullptr;
    delete holder;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ h)
{
    // DCs are looked up first because they are not objects of the GDI table.
    if (DcOf(reinterpret_cast<HDC>(h)))
        return DcOf(reinterpret_cast<HDC>(h))->kind == DcState::KindMemory ? OBJ_MEMDC : OBJ_DC;
    GdiObj* o = FindGdiRaw(h);
    if (o == nullptr)
        return 0;
    // The values of GdiKind serve directly as the OBJ_ constants, so a new kind needs the matching
    // number. Icons have no such constant and give 0.
    return o->kind == GdiKind::Icon ? 0 : static_cast<DWORD>(o->kind);
}

// Copies a description of the object into pv and returns the bytes written. With a null pv it
// returns the size needed. A buffer that is too small gives 0, except for fonts, where the part
// that fits is copied.
int GetObject(HGDIOBJ h, int c, LPVOID pv)
{
    GdiObj* o = FindGdiRaw(h);
    if (o == nullptr)
        return 0;
    switch (o->kind) {
    case GdiKind::Pen: {
        auto* pen = static_cast<GdiPen*>(o);
        if (pv == nullptr)
            return sizeof(LOGPEN);
        if (c < static_cast<int>(sizeof(LOGPEN)))
            return 0;
        *static_cast<LOGPEN*>(pv) = LOGPEN{pen->style, POINT{pen->width, 0}, pen->color};
        return sizeof(LOGPEN);
    }
    case GdiKind::Brush: {
        auto* brush = static_cast<GdiBrush*>(o);
        if (pv == nullptr)
            return sizeof(LOGBRUSH);
        if (c < static_cast<int>(sizeof(LOGBRUSH)))
            return 0;
        *static_cast<LOGBRUSH*>(pv) = LOGBRUSH{brush->style, brush->sysColor >= 0 ? SysColor(brush->sysColor) : brush->color,
            static_cast<ULONG_PTR>(brush->hatch)};
        return sizeof(LOGBRUSH);
    }
    case GdiKind::Font: {
        auto* font = static_cast<GdiFont*>(o);
        if (pv == nullptr)
            return sizeof(LOGFONT);
        // Callers may ask for just the beginning of a LOGFONT, so the count is limited instead of
        // refused.
        const int n = std::min<int>(c, sizeof(LOGFONT));
        std::memcpy(pv, &font->log, static_cast<std::size_t>(n));
        return n;
    }
    case GdiKind::Bitmap: {
        auto* bitmap = static_cast<GdiBitmap*>(o);
        if (pv == nullptr)
            return sizeof(BITMAP);
        if (c < static_cast<int>(sizeof(BITMAP)))
            return 0;
        const QImage& img = bitmap->surface->image;
        // bmBits stays null, since the pixels live in a QImage; use GetBitmapBits to read them.
        BITMAP bm{};
        bm.bmWidth = img.width();
        bm.bmHeight = img.height();
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(bitmap->bpp);
        // Monochrome rows are padded to 16 bits: a width of 17 gives (17 + 15) / 16 = 2 words, so
        // 4 bytes. Colour rows take 4 bytes a pixel, so a width of 10 gives 40.
        bm.bmWidthBytes = bitmap->bpp == 1 ? ((img.width() + 15) / 16) * 2 : img.width() * 4;
        *static_cast<BITMAP*>(pv) = bm;
        return sizeof(BITMAP);
    }
    case GdiKind::Palette: {
        // The number of entries, as a WORD.
        if (pv == nullptr)
            return sizeof(WORD);
        if (c < static_cast<int>(sizeof(WORD)))
            return 0;
        *static_cast<WORD*>(pv) = static_cast<WORD>(static_cast<GdiPalette*>(o)->entries.size());
        return sizeof(WORD);
    }
    default:
        return 0;
    }
}

HPALETTE CreatePalette(const LOGPALETTE* plpal)
{
    // A palette without entries is refused, as is any palVersion other than 0x300.
    if (plpal == nullptr || plpal->palVersion != 0x300 || plpal->palNumEntries == 0)
        return nullptr;
    auto palette = std::make_shared<GdiPalette>();
    palette->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
    return reinterpret_cast<HPALETTE>(AddGdiObject(palette));
}

// Returns the number of entries copied, or the size of the palette when no buffer is given.
UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries)
{
    auto* palette = FindGdiAs<GdiPalette>(reinterpret_cast<HGDIOBJ>(hpal), GdiKind::Palette);
    if (palette == nullptr)
        return 0;
    const auto size = static_cast<UINT>(palette->entries.size());
    if (pPalEntries == nullptr)
        return size;
    // This must come before the subtraction below, which would wrap around in unsigned arithmetic.
    // With 256 entries, a start of 250 and a request for 20, six are copied.
    if (iStart >= size)
        return 0;
    const UINT n = std::min(cEntries, size - iStart);
    std::copy_n(palette->entries.begin() + iStart, n, pPalEntries);
    return n;
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    auto pen = std::make_shared<GdiPen>();
    pen->style = static_cast<UINT>(iStyle);
    // A negative width becomes 0, and 0 is kept as it is.
    pen->width = std::max(0, cWidth);
    pen->color = color & 0x00FFFFFF;
    // Patterned cosmetic pens are one pixel wide whatever was asked.
    const UINT kind = pen->Kind();
    // A PS_DASH pen asked for with width 3 is stored with width 1, and GetObject reports that; a
    // PS_SOLID pen keeps its 3.
    if (pen->width > 1 && (kind == PS_DASH || kind == PS_DOT || kind == PS_DASHDOT || kind == PS_DASHDOTDOT))
        pen->width = 1;
    return reinterpret_cast<HPEN>(AddGdiObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    if (plpen == nullptr)
        return nullptr;
    // Only the x part of lopnWidth is the width; y is ignored.
    return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

// Takes just the colour from the LOGBRUSH; its style and hatch have no effect on the pen.
HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle)
{
    if (plbrush == nullptr)
        return nullptr;
    auto pen = std::make_shared<GdiPen>();
    pen->style = iPenStyle;
    // Only geometric pens have a free width; a cosmetic pen is always 1 wide.
    pen->width = (iPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC ? static_cast<int>(cWidth) : 1;
    pen->color = plbrush->lbColor & 0x00FFFFFF;
    // The dash lengths are copied, so the caller's array may go after the call.
    if ((iPenStyle & PS_STYLE_MASK) == PS_USERSTYLE && pstyle)
        pen->userStyle.assign(pstyle, pstyle + cStyle);
    return reinterpret_cast<HPEN>(AddGdiObject(pen));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<GdiBrush>();
    // The mask drops the top byte, which in a COLORREF can carry palette flags and is no part of
    // the colour.
    brush->color = color & 0x00FFFFFF;
    return reinterpret_cast<HBRUSH>(AddGdiObject(brush));
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
    auto brush = std::make_shared<GdiBrush>();
    brush->style = BS_HATCHED;
    brush->hatch = iHatch;
    brush->color = color & 0x00FFFFFF;
    brush->pattern = HatchPattern(iHatch);
    // Marks the pattern as two-valued: its pixels choose between brush colour and background
    // instead of carrying colours of their own.
    brush->monoPattern = true;
    return reinterpret_cast<HBRUSH>(AddGdiObject(brush));
}

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    GdiBitmap* bitmap = BitmapOf(hbm);
    if (bitmap == nullptr)
        return nullptr;
    auto brush = std::make_shared<GdiBrush>();
    brush->style = BS_PATTERN;
    // The brush gets its own copy, so the bitmap can be deleted or drawn on without changing the
    // brush.
    brush->pattern = bitmap->surface->image.copy();
    brush->monoPattern = bitmap->bpp == 1;
    return reinterpret_cast<HBRUSH>(AddGdiObject(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (plbrush == nullptr)
        return nullptr;
    // The meaning of lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle
    // for BS_PATTERN. Styles not listed become a solid brush of lbColor.
    switch (plbrush->lbStyle) {
    case BS_NULL: return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(plbrush->lbHatch), plbrush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    default: return CreateSolidBrush(plbrush->lbColor);
    }
}

// Makes a black bitmap and fills it from lpBits if given. Sizes outside 0 to 32767 are refused; a
// size of 0 still gets one pixel, so the image is never empty.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth < 0 || nHeight < 0 || nWidth > 32767 || nHeight > 32767)
        return nullptr;
    auto bitmap = std::make_shared<GdiBitmap>();
    bitmap->surface = std::make_shared<Surface>();
    // Just two depths exist: one plane of one bit is monochrome, everything else is stored and
    // exchanged as 32 bits a pixel.
    bitmap->bpp = (nPlanes * nBitCount) == 1 ? 1 : 32;
    QImage image(std::max(1, nWidth), std::max(1, nHeight), QImage::Format_RGB32);
    image.fill(bitmap->bpp == 1 ? 0xFF000000 : 0xFF000000);
    bitmap->surface->image = image;
    HBITMAP h = reinterpret_cast<HBITMAP>(AddGdiObject(bitmap));
    if (lpBits && h) {
        // Uses the same row sizes as SetBitmapBits, so that call reads all rows. A monochrome 17 x
        // 2 bitmap takes 4 * 2 = 8 bytes, a colour one of 10 x 2 takes 80.
        const LONG bytes = bitmap->bpp == 1 ? ((nWidth + 15) / 16) * 2 * nHeight : nWidth * 4 * nHeight;
        SetBitmapBits(h, static_cast<DWORD>(bytes), lpBits);
    }
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    DcState* dc = DcOf(hdc);
    // A memory DC makes bitmaps like the one selected into it (monochrome at first).
    if (dc && dc->kind == DcState::KindMemory) {
        auto* selected = dc->a.bitmap ? static_cast<GdiBitmap*>(dc->a.bitmap.get()) : nullptr;
        // A new memory DC thus leads to monochrome bitmaps until a colour bitmap is selected into
        // it.
        if (selected && selected->bpp == 1)
            return CreateBitmap(cx, cy, 1, 1, nullptr);
    }
    return CreateBitmap(cx, cy, 1, 32, nullptr);
}

// Copies whole rows from the top and returns the bytes written. A row that does not fit is left
// out: with rows of 4 bytes and cb = 10, two rows and 8 bytes are written.
LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits)
{
    GdiBitmap* bitmap = BitmapOf(hbit);
    if (bitmap == nullptr || lpvBits == nullptr || cb <= 0)
        return 0;
    // Painting on the surface has to be finished before its pixels are read directly.
    bitmap->surface->EndPainter();
    const QImage& img = bitmap->surface->image;
    auto* out = static_cast<BYTE*>(lpvBits);
    LONG written = 0;
    if (bitmap->bpp == 1) {
        const int stride = ((img.width() + 15) / 16) * 2;
        for (int y = 0; y < img.height() && written + stride <= cb; ++y) {
            // Bits are only switched on below, so the row must start at zero; this also clears the
            // padding.
            std::memset(out + written, 0, static_cast<std::size_t>(stride));
            for (int x = 0; x < img.width(); ++x) {
                // Any pixel that is not black counts as 1. The leftmost pixel is the high bit: x =
                // 10 lands in byte 1 with mask 0x80 >> 2 = 0x20.
                if ((img.pixel(x, y) & 0xFFFFFF) != 0)
                    out[written + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
            written += stride;
        }
    } else {
        const int stride = img.width() * 4;
        for (int y = 0; y < img.height() && written + stride <= cb; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = line[x];
                // Writes blue, green, red, alpha, the byte order of a 32-bit Windows bitmap.
                out[written + x * 4 + 0] = static_cast<BYTE>(qBlue(p));
                out[written + x * 4 + 1] = static_cast<BYTE>(qGreen(p));
                out[written + x * 4 + 2] = static_cast<BYTE>(qRed(p));
                out[written + x * 4 + 3] = static_cast<BYTE>(qAlpha(p));
            }
            written += stride;
        }
    }
    return written;
}

// The reverse of GetBitmapBits with the same row layout: complete rows only, from the top. Rows
// that cb does not cover keep their pixels.
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    GdiBitmap* bitmap = BitmapOf(hbm);
    if (bitmap == nullptr || pvBits == nullptr)
        return 0;
    bitmap->surface->EndPainter();
    QImage& img = bitmap->surface->image;
    const auto* in = static_cast<const BYTE*>(pvBits);
    DWORD read = 0;
    if (bitmap->bpp == 1) {
        const int stride = ((img.width() + 15) / 16) * 2;
        for (int y = 0; y < img.height() && read + static_cast<DWORD>(stride) <= cb; ++y) {
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, (in[read + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000);
            read += static_cast<DWORD>(stride);
        }
    } else {
        const int stride = img.width() * 4;
        for (int y = 0; y < img.height() && read + static_cast<DWORD>(stride) <= cb; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qRgb(in[read + x * 4 + 2], in[read + x * 4 + 1], in[read + x * 4 + 0]);
            read += static_cast<DWORD>(stride);
        }
    }
    return static_cast<LONG>(read);
}

BOOL DestroyIcon(HICON hIcon)
{
    GdiObj* o = FindGdiRaw(reinterpret_cast<HGDIOBJ>(hIcon));
    // The kind is checked so that a pen or bitmap handle passed by mistake is not deleted.
    if (o == nullptr || o->kind != GdiKind::Icon)
        return FALSE;
    return DeleteObject(reinterpret_cast<HGDIOBJ>(hIcon));
}

// Describes an icon or cursor through two new bitmaps, which the caller owns and has to delete. It
// needs an image, so cursors known only by their shape give FALSE.
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    GdiIcon* icon = IconOf(hIcon);
    if (icon == nullptr || piconinfo == nullptr || icon->image.isNull())
        return FALSE;
    const QImage& image = icon->image;
    // The mask must use the 16-bit row padding that CreateBitmap expects for monochrome bits.
    const int stride = ((image.width() + 15) / 16) * 2;
    std::vector<unsigned char> mask(static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.height()), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                mask[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    piconinfo->fIcon = icon->isCursor ? FALSE : TRUE;
    piconinfo->xHotspot = static_cast<DWORD>(icon->hotspot.x());
    piconinfo->yHotspot = static_cast<DWORD>(icon->hotspot.y());
    piconinfo->hbmMask = CreateBitmap(image.width(), image.height(), 1, 1, mask.data());
    piconinfo->hbmColor = CreateBitmapFromImage(image);
    return TRUE;
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    GdiObj* o = FindGdiRaw(reinterpret_cast<HGDIOBJ>(hCursor));
    if (o == nullptr || o->kind != GdiKind::Icon)
        return FALSE;
    return DeleteObject(reinterpret_cast<HGDIOBJ>(hCursor));
}

// ------------------------------------------------------------------ regions
namespace {
HRGN NewRegion(const QRegion& region)
{
    auto r = std::make_shared<GdiRegion>();
    r->region = region;
    return reinterpret_cast<HRGN>(AddGdiObject(r));
}

// Orders the corners and turns the exclusive right and bottom edges into a width and height. The
// corners (30, 10) and (10, 20) give x 10, y 10, width 20, height 10.
QRect RectOf(int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    return QRect(l, t, r - l, b - t);
}
} // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) { return NewRegion(QRegion(RectOf(x1, y1, x2, y2))); }

HRGN CreateRectRgnIndirect(const RECT* lprect)
{
    if (lprect == nullptr)
        return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    const QRect r = RectOf(x1, y1, x2, y2);
    return NewRegion(QRegion(r, QRegion::Ellipse));
}

HRGN CreateEllipticRgnIndirect(const RECT* lprect)
{
    if (lprect == nullptr)
        return nullptr;
    return CreateEllipticRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    const QRect r = RectOf(x1, y1, x2, y2);
    QPainterPath path;
    // w and h are the full width and height of the corner ellipse, while Qt takes radii, hence the
    // halves: w = 10 gives a radius of 5.
    path.addRoundedRect(QRectF(r), w / 2.0, h / 2.0);
    return NewRegion(QRegion(path.toFillPolygon().toPolygon()));
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    if (pptl == nullptr || cPoint < 2)
        return nullptr;
    QPolygon polygon;
    for (int i = 0; i < cPoint; ++i)
        polygon << QPoint(pptl[i].x, pptl[i].y);
    // WINDING fills by winding number; any other mode uses the alternate rule, which leaves holes
    // where the outline overlaps itself.
    return NewRegion(QRegion(polygon, iMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// Writes into an existing destination region and returns its complexity. On ERROR the destination
// is unchanged. It may also be one of the sources, because the result is computed completely
// before it is assigned.
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    QRegion* dst = RegionOf(hrgnDst);
    QRegion* a = RegionOf(hrgnSrc1);
    if (dst == nullptr || a == nullptr)
        return ERROR;
    // A copy needs only the first source, so it is handled before the second handle is checked.
    if (iMode == RGN_COPY) {
        *dst = *a;
        return RegionComplexity(*dst);
    }
    QRegion* b = RegionOf(hrgnSrc2);
    if (b == nullptr)
        return ERROR;
    switch (iMode) {
    case RGN_AND: *dst = a->intersected(*b); break;
    case RGN_OR: *dst = a->united(*b); break;
    case RGN_XOR: *dst = a->xored(*b); break;
    case RGN_DIFF: *dst = a->subtracted(*b); break;
    default: return ERROR;
    }
    return RegionComplexity(*dst);
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    QRegion* a = RegionOf(hrgn1);
    QRegion* b = RegionOf(hrgn2);
    return a && b && *a == *b;
}

// Moves the region in place by a relative distance; calling it twice moves it twice.
int OffsetRgn(HRGN hrgn, int x, int y)
{
    QRegion* r = RegionOf(hrgn);
    if (r == nullptr)
        return ERROR;
    r->translate(x, y);
    return RegionComplexity(*r);
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    QRegion* r = RegionOf(hrgn);
    return r && r->contains(QPoint(x, y));
}

// TRUE as soon as any part of the rectangle overlaps the region; it need not lie inside.
BOOL RectInRegion(HRGN hrgn, const RECT* lprect)
{
    QRegion* r = RegionOf(hrgn);
    if (r == nullptr || lprect == nullptr)
        return FALSE;
    return r->intersects(RectOf(lprect->left, lprect->top, lprect->right, lprect->bottom));
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    QRegion* r = RegionOf(hrgn);
    if (r == nullptr || lprc == nullptr)
        return ERROR;
    const QRect b = r->boundingRect();
    *lprc = r->isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return RegionComplexity(*r);
}

// Replaces the area but keeps the handle, so everyone who holds the handle sees the new rectangle.
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    QRegion* r = RegionOf(hrgn);
    if (r == nullptr)
        return FALSE;
    *r = QRegion(RectOf(left, top, right, bottom));
    return TRUE;
}

// ---------------------------------------------------------- resource images
namespace {
qel::gui::ResourceImageLoaders& Loaders()
{
    // Created on first use with all pointers null, so installing loaders also works while other
    // static objects are still being set up.
    static qel::gui::ResourceImageLoaders loaders{};
    return loaders;
}
} // namespace

// The struct is copied, so the caller's may be temporary. A new call replaces all three loaders
// together.
void qel::gui::SetResourceImageLoaders(const ResourceImageLoaders& loaders) { Loaders() = loaders; }
const qel::gui::ResourceImageLoaders& qel::gui::GetResourceImageLoaders() { return Loaders(); }

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName)
{
    if (Loaders().bitmap == nullptr || lpBitmapName == nullptr)
        return nullptr;
    return Loaders().bitmap(hInstance, lpBitmapName);
}

// Without an instance, a numeric name means a system icon, drawn here once and then reused.
// Everything else goes to the installed loader at the system icon size.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    if (lpIconName == nullptr)
        return nullptr;
    if (hInstance == nullptr && IS_INTRESOURCE(lpIconName)) {
        // The system icons: a plain image each, so that drawing them works.
        static std::map<ULONG_PTR, HICON> icons;
        const ULONG_PTR id = reinterpret_cast<ULONG_PTR>(lpIconName);
        auto it = icons.find(id);
        if (it != icons.end())
            return it->second;
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Two ids have a colour of their own, and the remaining ones share the blue, so an unknown
        // number still gives an icon.
        const QColor colour = id == 32513 ? QColor(200, 30, 30) : id == 32515 ? QColor(230, 180, 0) : QColor(30, 90, 200);
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(2, 2, 28, 28));
        // The painter must finish before the image is converted and stored as an icon.
        p.end();
        HICON h = CreateIconFromImage(image);
        if (auto* icon = IconOf(h))
            icon->stock = true;
        icons[id] = h;
        return h;
    }
    if (Loaders().icon == nullptr)
        return nullptr;
    return Loaders().icon(hInstance, lpIconName, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}

// Without an instance, a numeric name is mapped to a Qt cursor shape, with some numbers sharing a
// shape and so a handle. A number not in the list gives nullptr and does not reach the installed
// loader.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    if (lpCursorName == nullptr)
        return nullptr;
    if (hInstance == nullptr && IS_INTRESOURCE(lpCursorName)) {
        switch (reinterpret_cast<ULONG_PTR>(lpCursorName)) {
        case 32512: return StandardCursor(Qt::ArrowCursor);
        case 32513: return StandardCursor(Qt::IBeamCursor);
        case 32514: return StandardCursor(Qt::WaitCursor);
        case 32515: return StandardCursor(Qt::CrossCursor);
        case 32516: return StandardCursor(Qt::UpArrowCursor);
        case 32640: return StandardCursor(Qt::SizeAllCursor);
        case 32641: return StandardCursor(Qt::ArrowCursor);
        case 32642: return StandardCursor(Qt::SizeFDiagCursor);
        case 32643: return StandardCursor(Qt::SizeBDiagCursor);
        case 32644: return StandardCursor(Qt::SizeHorCursor);
        case 32645: return StandardCursor(Qt::SizeVerCursor);
        case 32646: return StandardCursor(Qt::SizeAllCursor);
        case 32648: return StandardCursor(Qt::ForbiddenCursor);
        case 32649: return StandardCursor(Qt::PointingHandCursor);
        case 32650: return StandardCursor(Qt::BusyCursor);
        case 32651: return StandardCursor(Qt::WhatsThisCursor);
        default: return nullptr;
        }
    }
    if (Loaders().cursor == nullptr)
        return nullptr;
    return Loaders().cursor(hInstance, lpCursorName);
}
