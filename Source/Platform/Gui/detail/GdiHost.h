// Inside the drawing layer: GDI objects and device contexts as the toolkit
// sees them. Only code under Source/Platform includes it; the resources,
// printing and controls code use it to turn images into bitmaps and icons
// and to give DCs other paint devices.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <memory>
#include <optional>

class CGdiObject;
class CDC;
class QPaintDevice;

namespace qel::gui::detail {

enum class GdiKind : std::uint8_t { Pen = 1, Brush = 2, Palette = 5, Font = 6, Bitmap = 7, Region = 8, Icon = 20 };

struct GdiObj {
    explicit GdiObj(GdiKind k) : kind(k) {}
    virtual ~GdiObj();
    GdiKind kind;
    bool stock = false;
    std::uint32_t id = 0;
    // The C++ object that owns the handle, else FromHandle's wrapper.
    CGdiObject* permanent = nullptr;
    std::unique_ptr<CGdiObject> temp;
};

struct GdiPen : GdiObj {
    GdiPen() : GdiObj(GdiKind::Pen) {}
    UINT style = PS_SOLID;     // with the end cap, join and type bits
    int width = 0;
    COLORREF color = 0;
    std::vector<DWORD> userStyle;
    bool dcPen = false;        // DC_PEN: the DC's pen colour
    UINT Kind() const { return style & PS_STYLE_MASK; }
};

struct GdiBrush : GdiObj {
    GdiBrush() : GdiObj(GdiKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    QImage pattern;            // BS_PATTERN
    bool monoPattern = false;
    int sysColor = -1;         // GetSysColorBrush: follows SetSysColors
    bool dcBrush = false;      // DC_BRUSH: the DC's brush colour
};

struct GdiFont : GdiObj {
    GdiFont() : GdiObj(GdiKind::Font) {}
    LOGFONT log{};
    QFont font;
    std::optional<QFontMetrics> metrics;
    TEXTMETRIC tm{};
};

struct GdiBitmap : GdiObj {
    GdiBitmap() : GdiObj(GdiKind::Bitmap) {}
    std::shared_ptr<Surface> surface;
    int bpp = 32;
    std::uint32_t selectedIn = 0; // the memory DC holding it
};

struct GdiRegion : GdiObj {
    GdiRegion() : GdiObj(GdiKind::Region) {}
    QRegion region;
};

struct GdiPalette : GdiObj {
    GdiPalette() : GdiObj(GdiKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct GdiIcon : GdiObj {
    GdiIcon() : GdiObj(GdiKind::Icon) {}
    QImage image;
    QPoint hotspot;
    bool isCursor = false;
    int shape = -1; // Qt::CursorShape of a standard cursor
};

using GdiPtr = std::shared_ptr<GdiObj>;

HGDIOBJ AddGdiObject(const GdiPtr& obj);
GdiPtr FindGdi(HGDIOBJ h);
GdiObj* FindGdiRaw(HGDIOBJ h);
template <typename T> T* FindGdiAs(HGDIOBJ h, GdiKind kind)
{
    GdiObj* o = FindGdiRaw(h);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline GdiPen* PenOf(HPEN h) { return FindGdiAs<GdiPen>(reinterpret_cast<HGDIOBJ>(h), GdiKind::Pen); }
inline GdiBrush* BrushOf(HBRUSH h) { return FindGdiAs<GdiBrush>(reinterpret_cast<HGDIOBJ>(h), GdiKind::Brush); }
inline GdiFont* FontOf(HFONT h) { return FindGdiAs<GdiFont>(reinterpret_cast<HGDIOBJ>(h), GdiKind::Font); }
inline GdiBitmap* BitmapOf(HBITMAP h) { return FindGdiAs<GdiBitmap>(reinterpret_cast<HGDIOBJ>(h), GdiKind::Bitmap); }
inline GdiIcon* IconOf(HICON h) { return FindGdiAs<GdiIcon>(reinterpret_cast<HGDIOBJ>(h), GdiKind::Icon); }
QRegion* RegionOf(HRGN h);
int RegionComplexity(const QRegion& region);

// Images in and out of GDI handles (the resources load PNG files this way).
HBITMAP CreateBitmapFromImage(const QImage& image);
QImage ImageOfBitmap(HBITMAP h);
HICON CreateIconFromImage(const QImage& image);
HCURSOR CreateCursorFromImage(const QImage& image, QPoint hotspot);
HCURSOR StandardCursor(int cursorShape);
// The 1x1 monochrome bitmap a new memory DC starts with.
HBITMAP DefaultMemoryBitmap();

QColor ToQColor(COLORREF c);
COLORREF FromQRgb(QRgb rgb);
QRgb ToQRgb(COLORREF c);
COLORREF SysColor(int index);
// A brush handle of the form COLOR_x + 1 names a system colour.
std::optional<COLORREF> BrushColor(HBRUSH h);
HFONT StockFont(int index);

// ----------------------------------------------------------- device contexts
struct DcAttributes {
    GdiPtr pen;
    GdiPtr brush;
    GdiPtr font;
    GdiPtr bitmap;
    QRegion clip;             // device coordinates
    bool hasClip = false;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int charExtra = 0;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT brushOrg{0, 0};
    POINT pos{0, 0};
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0x000000;
    HPALETTE palette = nullptr; // null: the stock default palette
};

struct DcState {
    enum Kind { KindWindow, KindClient, KindPaint, KindMemory, KindDevice };
    HDC hdc = nullptr;
    std::uint32_t id = 0;
    Kind kind = KindMemory;
    std::uint32_t windowId = 0;
    std::shared_ptr<Surface> surface;
    QPoint origin;            // device (0, 0) in surface coordinates
    QRegion systemClip;       // device coordinates
    bool hasSystemClip = false;
    DcAttributes a;
    std::vector<DcAttributes> saved;
    unsigned version = 1;
    int logPixels = 96;
    CDC* cdc = nullptr;       // the permanent CDC
    std::unique_ptr<CDC> temp;
    ~DcState();
};

DcState* DcOf(HDC hdc);
HDC NewDc(DcState::Kind kind, std::shared_ptr<Surface> surface, QPoint origin, const QRegion* systemClip,
    std::uint32_t windowId);
void FreeDc(HDC hdc);
// A DC for a window's backing image: the client area (KindClient/KindPaint)
// or the whole window (KindWindow), clipped to clip when given (device
// coordinates).
HDC NewWindowDc(WindowRecord& rec, DcState::Kind kind, const QRegion* clip);
// A DC that paints on any toolkit paint device (printers); the caller keeps
// the device alive until DeleteDC.
HDC NewDeviceDc(QPaintDevice* device, QSize pixelSize, int logPixels);

// The painter of the DC's surface, with its clip and origin applied.
QPainter* BeginDraw(DcState& dc);
// Marks what the last drawing touched (device coordinates) for the screen.
void EndDraw(DcState& dc, const QRect& deviceBounds);
QRegion EffectiveClip(const DcState& dc);
QPoint LpToDp(const DcState& dc, int x, int y);
QPoint DpToLp(const DcState& dc, int x, int y);
QRect LpToDpRect(const DcState& dc, int l, int t, int r, int b);
double ScaleX(const DcState& dc);
double ScaleY(const DcState& dc);
QPainter::CompositionMode Rop2Mode(int rop2);
QFont FontForDc(const DcState& dc);
const QFontMetrics& MetricsForDc(const DcState& dc, std::optional<QFontMetrics>& scaled);
QBrush QtBrush(const DcState& dc, const GdiBrush* brush);

} // namespace qel::gui::detail
