// Image lists: each a row of same-sized ARGB images behind a handle from a
// registry (a destroyed list's handle finds nothing), drawn through the
// platform's DCs; and CImageList over them.
#include <QImage>
#include <QPainter>

#include "Platform/Gui/ImageList.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <array>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

struct ImageListData {
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    COLORREF bkColor = CLR_NONE;
    std::vector<QImage> images;
    std::array<int, 16> overlays{};  // overlay n (1..15): image index, -1 none
    HBITMAP strip = nullptr;         // GetImageInfo's bitmap, made on demand
    CImageList* permanent = nullptr;
    std::unique_ptr<CImageList> temp;

    ImageListData() { overlays.fill(-1); }
    ~ImageListData()
    {
        if (strip)
            DeleteObject(strip);
        if (temp)
            temp->m_hImageList = nullptr;
    }
    void Changed()
    {
        if (strip) {
            DeleteObject(strip);
            strip = nullptr;
        }
    }
};

std::unordered_map<std::uintptr_t, std::unique_ptr<ImageListData>>& Lists()
{
    static auto* lists = new std::unordered_map<std::uintptr_t, std::unique_ptr<ImageListData>>;
    return *lists;
}
std::uintptr_t g_nextList = 0x1000;

ImageListData* Data(HIMAGELIST h)
{
    auto& lists = Lists();
    const auto it = lists.find(reinterpret_cast<std::uintptr_t>(h));
    return it == lists.end() ? nullptr : it->second.get();
}

QImage Blank(int cx, int cy)
{
    QImage image(std::max(1, cx), std::max(1, cy), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A bitmap's pixels as ARGB. Bitmaps whose alpha is zero everywhere carry
// no transparency (GDI leaves that byte alone), so they count as opaque.
QImage OpaqueOrAlpha(HBITMAP hbm)
{
    QImage image = ImageOfBitmap(hbm).convertToFormat(QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < image.height() && !anyAlpha; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                anyAlpha = true;
                break;
            }
        }
    }
    if (!anyAlpha) {
        for (int y = 0; y < image.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = line[x] | 0xFF000000u;
        }
    }
    return image;
}

// Cuts a bitmap into images of the list's width; set pixels of the mask
// (or pixels of the mask colour) become transparent when the list has masks.
int AddImages(ImageListData& list, HBITMAP hbmImage, HBITMAP hbmMask, const COLORREF* maskColor, int replaceAt)
{
    if (BitmapOf(hbmImage) == nullptr)
        return -1;
    QImage source = OpaqueOrAlpha(hbmImage);
    QImage mask;
    if (hbmMask)
        mask = ImageOfBitmap(hbmMask).convertToFormat(QImage::Format_RGB32);
    const bool masked = (list.flags & ILC_MASK) != 0 || maskColor != nullptr;
    const QRgb keyed = maskColor ? (0xFF000000u | ToQRgb(*maskColor)) : 0;
    const int count = std::max(1, source.width() / std::max(1, list.cx));
    const int first = replaceAt >= 0 ? replaceAt : static_cast<int>(list.images.size());
    for (int n = 0; n < count; ++n) {
        QImage image = Blank(list.cx, list.cy);
        for (int y = 0; y < list.cy && y < source.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < list.cx; ++x) {
                const int sx = n * list.cx + x;
                if (sx >= source.width())
                    break;
                QRgb pixel = in[sx];
                if (masked) {
                    if (!mask.isNull() && y < mask.height() && sx < mask.width()
                        && (mask.pixel(sx, y) & 0x00FFFFFFu) != 0)
                        pixel = 0;
                    else if (maskColor && (pixel | 0xFF000000u) == keyed)
                        pixel = 0;
                }
                out[x] = pixel;
            }
        }
        if (replaceAt >= 0) {
            if (replaceAt >= static_cast<int>(list.images.size()))
                return -1;
            list.images[static_cast<std::size_t>(replaceAt)] = image;
            break;
        }
        list.images.push_back(image);
    }
    list.Changed();
    return first;
}

void DrawImage(ImageListData& list, int i, HDC hdc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
    UINT style)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || i < 0 || i >= static_cast<int>(list.images.size()))
        return;
    const int w = dx > 0 ? std::min(dx, list.cx) : list.cx;
    const int h = dy > 0 ? std::min(dy, list.cy) : list.cy;
    QImage image = list.images[static_cast<std::size_t>(i)].copy(0, 0, w, h);
    const int overlay = static_cast<int>((style & ILD_OVERLAYMASK) >> 8);
    if (overlay > 0 && overlay < 16) {
        const int o = list.overlays[static_cast<std::size_t>(overlay)];
        if (o >= 0 && o < static_cast<int>(list.images.size())) {
            QPainter p(&image);
            p.drawImage(0, 0, list.images[static_cast<std::size_t>(o)]);
        }
    }
    if (style & (ILD_BLEND25 | ILD_BLEND50)) {
        // Selected and focused images are tinted towards the foreground colour.
        const COLORREF tint = (fg == CLR_DEFAULT || fg == CLR_NONE) ? GetSysColor(COLOR_HIGHLIGHT) : fg;
        const int share = (style & ILD_BLEND50) ? 128 : 64;
        for (int yy = 0; yy < image.height(); ++yy) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(yy));
            for (int xx = 0; xx < image.width(); ++xx) {
                const QRgb p = line[xx];
                if (qAlpha(p) == 0)
                    continue;
                auto mix = [share](int a, int b) { return (a * (256 - share) + b * share) / 256; };
                line[xx] = qRgba(mix(qRed(p), GetRValue(tint)), mix(qGreen(p), GetGValue(tint)),
                    mix(qBlue(p), GetBValue(tint)), qAlpha(p));
            }
        }
    }
    if (style & ILD_MASK) {
        // The mask: black where the image is, white where it is transparent.
        for (int yy = 0; yy < image.height(); ++yy) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(yy));
            for (int xx = 0; xx < image.width(); ++xx)
                line[xx] = qAlpha(line[xx]) != 0 ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    const QRect dst = LpToDpRect(*dc, x, y, x + w, y + h);
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return;
    if (bk == CLR_DEFAULT)
        bk = list.bkColor;
    if (bk != CLR_NONE && (style & ILD_TRANSPARENT) == 0)
        p->fillRect(dst, ToQColor(bk));
    p->drawImage(dst, image);
    EndDraw(*dc, dst);
}

// ------------------------------------------------------------- drag image
struct DragState {
    HIMAGELIST list = nullptr;  // a copy holding the one dragged image
    POINT hotSpot{0, 0};
    HWND lock = nullptr;
    HWND window = nullptr;
    POINT at{0, 0};
    bool shown = false;
};
DragState g_drag;

LRESULT DragWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (ImageListData* list = Data(g_drag.list))
            DrawImage(*list, 0, hdc, 0, 0, 0, 0, GetSysColor(COLOR_WINDOW), CLR_NONE, ILD_NORMAL);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void PlaceDragWindow()
{
    if (g_drag.window == nullptr)
        return;
    POINT pt = g_drag.at;
    if (g_drag.lock)
        ClientToScreen(g_drag.lock, &pt);
    SetWindowPos(g_drag.window, nullptr, pt.x - g_drag.hotSpot.x, pt.y - g_drag.hotSpot.y, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (g_drag.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

} // namespace
} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ----------------------------------------------------------- flat functions
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto data = std::make_unique<ImageListData>();
    data->cx = cx;
    data->cy = cy;
    data->flags = flags;
    const std::uintptr_t id = g_nextList++;
    Lists()[id] = std::move(data);
    return reinterpret_cast<HIMAGELIST>(id);
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    auto& lists = Lists();
    const auto it = lists.find(reinterpret_cast<std::uintptr_t>(himl));
    if (it == lists.end())
        return FALSE;
    std::unique_ptr<ImageListData> doomed = std::move(it->second);
    lists.erase(it);
    if (doomed->permanent)
        doomed->permanent->m_hImageList = nullptr;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    ImageListData* list = Data(himl);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount)
{
    ImageListData* list = Data(himl);
    if (list == nullptr)
        return FALSE;
    list->images.resize(uNewCount, Blank(list->cx, list->cy));
    list->Changed();
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    ImageListData* list = Data(himl);
    return list ? AddImages(*list, hbmImage, hbmMask, nullptr, -1) : -1;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    ImageListData* list = Data(himl);
    if (list == nullptr)
        return -1;
    return AddImages(*list, hbmImage, nullptr, crMask == CLR_NONE ? nullptr : &crMask, -1);
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon)
{
    ImageListData* list = Data(himl);
    GdiIcon* icon = IconOf(hicon);
    if (list == nullptr || icon == nullptr)
        return -1;
    QImage image = Blank(list->cx, list->cy);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, list->cx, list->cy), icon->image);
    }
    list->Changed();
    if (i < 0) {
        list->images.push_back(image);
        return static_cast<int>(list->images.size()) - 1;
    }
    if (i >= static_cast<int>(list->images.size()))
        return -1;
    list->images[static_cast<std::size_t>(i)] = image;
    return i;
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask)
{
    ImageListData* list = Data(himl);
    if (list == nullptr || i < 0 || i >= static_cast<int>(list->images.size()))
        return FALSE;
    return AddImages(*list, hbmImage, hbmMask, nullptr, i) >= 0;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    ImageListData* list = Data(himl);
    if (list == nullptr)
        return FALSE;
    if (i < 0) {
        list->images.clear();
    } else {
        if (i >= static_cast<int>(list->images.size()))
            return FALSE;
        list->images.erase(list->images.begin() + i);
    }
    list->Changed();
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
    COLORREF rgbFg, UINT fStyle)
{
    ImageListData* list = Data(himl);
    if (list == nullptr || i < 0 || i >= static_cast<int>(list->images.size()) || DcOf(hdcDst) == nullptr)
        return FALSE;
    DrawImage(*list, i, hdcDst, x, y, dx, dy, rgbBk, rgbFg, fStyle);
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT)
{
    ImageListData* list = Data(himl);
    if (list == nullptr || i < 0 || i >= static_cast<int>(list->images.size()))
        return nullptr;
    return CreateIconFromImage(list->images[static_cast<std::size_t>(i)]);
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    ImageListData* list = Data(himl);
    if (list == nullptr)
        return FALSE;
    if (cx)
        *cx = list->cx;
    if (cy)
        *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy)
{
    ImageListData* list = Data(himl);
    if (list == nullptr || cx <= 0 || cy <= 0)
        return FALSE;
    list->cx = cx;
    list->cy = cy;
    list->images.clear();
    list->Changed();
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo)
{
    ImageListData* list = Data(himl);
    if (list == nullptr || pImageInfo == nullptr || i < 0 || i >= static_cast<int>(list->images.size()))
        return FALSE;
    if (list->strip == nullptr) {
        QImage strip(std::max(1, list->cx * static_cast<int>(list->images.size())), list->cy, QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        QPainter p(&strip);
        for (std::size_t n = 0; n < list->images.size(); ++n)
            p.drawImage(static_cast<int>(n) * list->cx, 0, list->images[n]);
        p.end();
        list->strip = CreateBitmapFromImage(strip);
    }
    *pImageInfo = IMAGEINFO{};
    pImageInfo->hbmImage = list->strip;
    pImageInfo->rcImage = RECT{i * list->cx, 0, (i + 1) * list->cx, list->cy};
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    ImageListData* list = Data(himl);
    if (list == nullptr)
        return CLR_NONE;
    const COLORREF old = list->bkColor;
    list->bkColor = clrBk;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl)
{
    ImageListData* list = Data(himl);
    return list ? list->bkColor : CLR_NONE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay)
{
    ImageListData* list = Data(himl);
    if (list == nullptr || iOverlay < 1 || iOverlay > 15)
        return FALSE;
    list->overlays[static_cast<std::size_t>(iOverlay)] = iImage;
    return TRUE;
}

BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags)
{
    ImageListData* dst = Data(himlDst);
    ImageListData* src = Data(himlSrc);
    if (dst == nullptr || src == nullptr || iSrc < 0 || iSrc >= static_cast<int>(src->images.size()) || iDst < 0
        || iDst >= static_cast<int>(dst->images.size()))
        return FALSE;
    const QImage moved = src->images[static_cast<std::size_t>(iSrc)];
    if (uFlags & ILCF_SWAP)
        src->images[static_cast<std::size_t>(iSrc)] = dst->images[static_cast<std::size_t>(iDst)];
    dst->images[static_cast<std::size_t>(iDst)] = moved.scaled(dst->cx, dst->cy);
    dst->Changed();
    src->Changed();
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl)
{
    ImageListData* list = Data(himl);
    if (list == nullptr)
        return nullptr;
    HIMAGELIST copy = ImageList_Create(list->cx, list->cy, list->flags, 0, 0);
    ImageListData* c = Data(copy);
    c->images = list->images;
    c->bkColor = list->bkColor;
    c->overlays = list->overlays;
    return copy;
}

HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCTSTR lpbmp, int cx, int, COLORREF crMask, UINT uType, UINT uFlags)
{
    if (uType != IMAGE_BITMAP)
        return nullptr;
    auto hbm = reinterpret_cast<HBITMAP>(LoadImage(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags));
    if (hbm == nullptr)
        return nullptr;
    BITMAP bm{};
    GetObject(hbm, sizeof(bm), &bm);
    if (cx <= 0)
        cx = bm.bmHeight;
    HIMAGELIST himl = ImageList_Create(cx, bm.bmHeight, crMask == CLR_NONE ? ILC_COLOR32 : ILC_COLOR32 | ILC_MASK, 0, 0);
    if (himl != nullptr) {
        if (crMask == CLR_DEFAULT) {
            const QImage image = ImageOfBitmap(hbm);
            crMask = image.isNull() ? CLR_NONE : FromQRgb(image.pixel(0, 0));
        }
        if (crMask == CLR_NONE)
            ImageList_Add(himl, hbm, nullptr);
        else
            ImageList_AddMasked(himl, hbm, crMask);
    }
    DeleteObject(hbm);
    return himl;
}

HIMAGELIST ImageList_Merge(HIMAGELIST himl1, int i1, HIMAGELIST himl2, int i2, int dx, int dy)
{
    ImageListData* a = Data(himl1);
    ImageListData* b = Data(himl2);
    if (a == nullptr || b == nullptr || i1 < 0 || i1 >= static_cast<int>(a->images.size()) || i2 < 0
        || i2 >= static_cast<int>(b->images.size()))
        return nullptr;
    const int cx = std::max(a->cx, dx + b->cx);
    const int cy = std::max(a->cy, dy + b->cy);
    HIMAGELIST merged = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 0);
    QImage image = Blank(cx, cy);
    {
        QPainter p(&image);
        p.drawImage(0, 0, a->images[static_cast<std::size_t>(i1)]);
        p.drawImage(dx, dy, b->images[static_cast<std::size_t>(i2)]);
    }
    Data(merged)->images.push_back(image);
    return merged;
}

// ------------------------------------------------------------- CImageList
IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::CImageList() : m_hImageList(nullptr) {}

CImageList::~CImageList() { DeleteImageList(); }

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    ImageListData* list = Data(hImageList);
    return list ? list->permanent : nullptr;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    ImageListData* list = Data(hImageList);
    if (list == nullptr)
        return nullptr;
    if (list->permanent)
        return list->permanent;
    if (!list->temp) {
        list->temp = std::make_unique<CImageList>();
        list->temp->m_hImageList = hImageList;
    }
    return list->temp.get();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    ImageListData* list = Data(hImageList);
    if (list == nullptr || m_hImageList != nullptr || list->permanent != nullptr)
        return FALSE;
    list->permanent = this;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    const HIMAGELIST h = m_hImageList;
    if (ImageListData* list = Data(h); list && list->permanent == this)
        list->permanent = nullptr;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // A temporary wrapper never destroys what it wraps.
    ImageListData* list = Data(m_hImageList);
    if (list && list->temp.get() == this) {
        m_hImageList = nullptr;
        return FALSE;
    }
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(ImageList_LoadImage(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    return pImageList ? Attach(ImageList_Duplicate(pImageList->m_hImageList)) : FALSE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, pbmImage ? static_cast<HBITMAP>(*pbmImage) : nullptr,
        pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, pbmImage ? static_cast<HBITMAP>(*pbmImage) : nullptr,
        crMask);
}

int CImageList::Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage,
        pbmImage ? static_cast<HBITMAP>(*pbmImage) : nullptr,
        pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
HICON CImageList::ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}

COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay) { return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }

BOOL CImageList::Copy(int iDst, int iSrc, UINT uFlags) { return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags); }

BOOL CImageList::Copy(int iDst, CImageList* pSrc, int iSrc, UINT uFlags)
{
    return pSrc ? ImageList_Copy(m_hImageList, iDst, pSrc->m_hImageList, iSrc, uFlags) : FALSE;
}

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot)
{
    ImageListData* list = Data(m_hImageList);
    if (list == nullptr || nImage < 0 || nImage >= static_cast<int>(list->images.size()))
        return FALSE;
    EndDrag();
    g_drag.list = ImageList_Create(list->cx, list->cy, list->flags, 1, 0);
    Data(g_drag.list)->images.push_back(list->images[static_cast<std::size_t>(nImage)]);
    g_drag.hotSpot = ptHotSpot;
    return TRUE;
}

void CImageList::EndDrag()
{
    if (g_drag.window)
        DestroyWindow(g_drag.window);
    if (g_drag.list)
        ImageList_Destroy(g_drag.list);
    g_drag = DragState{};
}

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    ImageListData* list = Data(g_drag.list);
    if (list == nullptr)
        return FALSE;
    g_drag.lock = pWndLock ? pWndLock->GetSafeHwnd() : nullptr;
    g_drag.at = point;
    g_drag.shown = true;
    if (g_drag.window == nullptr) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            WNDCLASSEX wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = &DragWindowProc;
            wc.lpszClassName = L"QelDragImage";
            RegisterClassEx(&wc);
        }
        g_drag.window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"QelDragImage", L"",
            WS_POPUP, 0, 0, list->cx, list->cy, nullptr, nullptr, nullptr, nullptr);
    }
    PlaceDragWindow();
    return g_drag.window != nullptr;
}

BOOL CImageList::DragLeave(CWnd*)
{
    g_drag.shown = false;
    PlaceDragWindow();
    return TRUE;
}

BOOL CImageList::DragMove(CPoint pt)
{
    if (g_drag.list == nullptr)
        return FALSE;
    g_drag.at = pt;
    PlaceDragWindow();
    return TRUE;
}

BOOL CImageList::DragShowNolock(BOOL bShow)
{
    if (g_drag.list == nullptr)
        return FALSE;
    g_drag.shown = bShow != FALSE;
    PlaceDragWindow();
    return TRUE;
}

CImageList* CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    if (g_drag.list == nullptr)
        return nullptr;
    if (lpPoint)
        *lpPoint = g_drag.at;
    if (lpPointHotSpot)
        *lpPointHotSpot = g_drag.hotSpot;
    return CImageList::FromHandle(g_drag.list);
}
