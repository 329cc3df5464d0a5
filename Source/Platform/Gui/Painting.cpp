// Invalidation and painting: update regions, WM_PAINT and WM_NCPAINT,
// BeginPaint/EndPaint, window DCs, scrolling, and pushing what DCs drew in
// the backing images to the toolkit.
#include <QWidget>

#include "Platform/Gui/detail/GdiHost.h"

#include "Platform/Gui/WinApp.h"

#include <algorithm>

namespace qel::gui::detail {
namespace {

// Windows waiting for a paint, by id rather than by pointer, so an entry whose window is gone is
// found out by a failed lookup. The vector is not deleted, which keeps it usable while static
// objects are torn down at exit.
std::vector<std::uint32_t>& PaintQueue()
{
    static auto* queue = new std::vector<std::uint32_t>;
    return *queue;
}

// Surfaces with drawing not yet shown by the toolkit. Weak pointers keep this list from holding
// the surface of a destroyed window alive.
std::vector<std::weak_ptr<Surface>>& PendingSurfaces()
{
    static auto* pending = new std::vector<std::weak_ptr<Surface>>;
    return *pending;
}

// Queues a window at most once, but asks for service each time.
void Enqueue(WindowRecord& rec)
{
    auto& q = PaintQueue();
    if (std::find(q.begin(), q.end(), rec.id) == q.end())
        q.push_back(rec.id);
    RequestService();
}

QRegion ClientArea(const WindowRecord& rec)
{
    return QRegion(0, 0, std::max(0, static_cast<int>(rec.rcClient.right - rec.rcClient.left)),
        std::max(0, static_cast<int>(rec.rcClient.bottom - rec.rcClient.top)));
}

// Whether a frame surrounds the client area. rcClient is relative to the window's own corner: a
// 100 by 50 window with client 2,2 to 98,48 has a ring, one with client 0,0 to 100,50 has none.
bool HasRing(const WindowRecord& rec)
{
    return rec.rcClient.left > 0 || rec.rcClient.top > 0 || rec.rcClient.right < rec.Width() ||
        rec.rcClient.bottom < rec.Height();
}

// Three independent reasons to paint: an invalid client part, a dirty frame, or a WM_PAINT asked
// for without any invalid part. NextWindowToPaint drops a window from the queue once none holds.
bool NeedsPaint(const WindowRecord& rec) { return !rec.update.isEmpty() || rec.ncDirty || rec.internalPaint; }

// The part of a parent's client region that falls on a child, in the child's
// client coordinates.
QRegion ToChild(const WindowRecord& child, const QRegion& parentRegion)
{
    // For a child at 10,20 whose client area starts 2,2 inside it, the parent's point 15,25
    // becomes 3,3. The result may still cover the child's frame; Invalidate clips it to the client
    // area.
    const QRect r(child.rcWindow.left, child.rcWindow.top, child.Width(), child.Height());
    return parentRegion.intersected(r).translated(-child.rcWindow.left - child.rcClient.left,
        -child.rcWindow.top - child.rcClient.top);
}

void ForChildren(WindowRecord& rec, const QRegion& region, UINT flags);

// Applies the RDW flags to one window and then, with RDW_ALLCHILDREN, to its children. It marks
// state and queues windows but sends no paint message itself; RedrawWindow does that afterwards.
void ApplyRedraw(WindowRecord& rec, const QRegion& region, UINT flags)
{
    const bool children = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        // Children are left out here because ForChildren below visits them with the full set of
        // flags.
        Invalidate(rec, &region, (flags & RDW_ERASE) != 0, false);
        if (flags & RDW_FRAME)
            ScheduleNcPaint(rec);
    }
    if (flags & RDW_INTERNALPAINT) {
        rec.internalPaint = true;
        Enqueue(rec);
    }
    if (flags & RDW_VALIDATE) {
        rec.update = rec.update.subtracted(region);
        if (flags & RDW_NOERASE)
            rec.eraseNeeded = false;
        if (flags & RDW_NOFRAME)
            rec.ncDirty = false;
        if (flags & RDW_NOINTERNALPAINT)
            rec.internalPaint = false;
        // With nothing left to paint there is nothing left to erase, whether or not RDW_NOERASE
        // was given.
        if (rec.update.isEmpty())
            rec.eraseNeeded = false;
    }
    if (children)
        ForChildren(rec, region, flags);
}

void ForChildren(WindowRecord& rec, const QRegion& region, UINT flags)
{
    // Ids are collected first and looked up one by one, so the walk does not depend on the child
    // list staying unchanged.
    std::vector<std::uint32_t> ids;
    for (WindowRecord* c : rec.children)
        ids.push_back(c->id);
    for (std::uint32_t id : ids) {
        WindowRecord* c = FindById(id);
        if (c == nullptr)
            continue;
        const QRegion part = ToChild(*c, region);
        // With RDW_FRAME a child that the region misses is visited too: its client area gains
        // nothing, but its frame can still be scheduled.
        if (!part.isEmpty() || (flags & RDW_FRAME))
            ApplyRedraw(*c, part.isEmpty() ? part : part, flags);
    }
}

// Paints a window before its children, so that they draw over it. Each paint runs window
// procedures that may destroy windows, hence the handles and the fresh lookups; a hidden window
// ends the descent into its branch.
void UpdateNow(HWND hwnd, bool children)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || !IsVisibleChain(*rec))
        return;
    PaintNow(*rec);
    if (!children || (rec = Find(hwnd)) == nullptr)
        return;
    std::vector<HWND> list;
    for (WindowRecord* c : rec->children)
        list.push_back(c->hwnd);
    for (HWND h : list)
        UpdateNow(h, true);
}

} // namespace

// Falls back to the system window colour when the class has no brush or its brush yields no
// colour.
QRgb ClassBackground(const WindowRecord& rec)
{
    if (rec.wndClass && rec.wndClass->hbrBackground) {
        if (auto colour = BrushColor(rec.wndClass->hbrBackground))
            return ToQRgb(*colour);
    }
    return ToQRgb(SysColor(COLOR_WINDOW));
}

void ResizeSurface(WindowRecord& rec)
{
    if (!rec.surface)
        return;
    // At least 1 by 1, so a window shrunk to nothing still has a valid image.
    const QSize size(std::max(1, rec.Width()), std::max(1, rec.Height()));
    if (rec.surface->image.size() != size)
        rec.surface->Resize(size, ClassBackground(rec));
}

// Adds to the update region and queues the window; painting comes later. A null region means the
// whole client area, and anything outside that area is cut off, so an empty result queues nothing.
void Invalidate(WindowRecord& rec, const QRegion* clientRegion, bool erase, bool children)
{
    const QRegion area = ClientArea(rec);
    const QRegion add = clientRegion ? clientRegion->intersected(area) : area;
    if (!add.isEmpty()) {
        // A toolkit control shows itself again over what a DC drew on it.
        DropToolkitDrawing(rec);
        rec.update |= add;
        // An erase request is kept until it is served: a later call without erase does not
        // withdraw it.
        if (erase)
            rec.eraseNeeded = true;
        Enqueue(rec);
    }
    if (children)
        ForChildren(rec, add, RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | RDW_ALLCHILDREN);
}

// A window whose client area fills it entirely has no frame to draw and is not marked.
void ScheduleNcPaint(WindowRecord& rec)
{
    if (!HasRing(rec))
        return;
    rec.ncDirty = true;
    Enqueue(rec);
}

// Picks the least deep visible window, so parents paint before their children; for equal depth the
// one queued first wins. Depths 2, 1, 1 in the queue give the second entry. Entries that are gone
// or need no paint are removed on the way, while hidden or filtered ones stay queued.
WindowRecord* NextWindowToPaint(HWND filter)
{
    auto& q = PaintQueue();
    WindowRecord* best = nullptr;
    int bestDepth = 0;
    for (auto it = q.begin(); it != q.end();) {
        WindowRecord* rec = FindById(*it);
        if (rec == nullptr || !NeedsPaint(*rec)) {
            it = q.erase(it);
            continue;
        }
        ++it;
        if (!IsVisibleChain(*rec) || (filter && rec->hwnd != filter))
            continue;
        const int depth = Depth(*rec);
        if (best == nullptr || depth < bestDepth) {
            best = rec;
            bestDepth = depth;
        }
    }
    return best;
}

void PaintNow(WindowRecord& rec)
{
    const HWND h = rec.hwnd;
    if (rec.ncDirty) {
        // Cleared before the message goes out, so a frame change made by the handler marks the
        // window again instead of being lost.
        rec.ncDirty = false;
        Deliver(rec, WM_NCPAINT, 1, 0);
    }
    // The frame handler may have destroyed the window or validated it, so both are checked anew.
    WindowRecord* again = Find(h);
    if (again && (!again->update.isEmpty() || again->internalPaint)) {
        MSG msg{h, WM_PAINT, 0, 0, 0, {0, 0}, 0};
        DispatchMessage(&msg);
    }
}

void NotePendingSurface(const std::shared_ptr<Surface>& surface)
{
    auto& pending = PendingSurfaces();
    for (const auto& w : pending) {
        if (w.lock() == surface)
            return;
    }
    pending.push_back(surface);
}

void FlushSurfaces()
{
    auto& pending = PendingSurfaces();
    if (!pending.empty()) {
        std::vector<std::weak_ptr<Surface>> list;
        // Emptied before the walk: a surface noted while it runs goes into the next flush.
        list.swap(pending);
        for (const auto& w : list) {
            std::shared_ptr<Surface> s = w.lock();
            if (!s || s->dirty.isEmpty())
                continue;
            const QRect dirty = s->dirty;
            s->dirty = QRect();
            WindowRecord* rec = FindById(s->windowId);
            if (rec == nullptr || !rec->frame)
                continue;
            rec->frame->update(dirty);
            // Dirty areas are in window coordinates, the client widget's in client ones: with the
            // client area at 2,22, a dirty corner at 12,30 becomes 10,8.
            if (rec->client && !rec->toolkitClient)
                rec->client->update(dirty.translated(-rec->rcClient.left, -rec->rcClient.top));
        }
    }
    // Waits until no message is being dispatched, since callers further up the stack may still
    // hold a record.
    if (State().dispatchDepth == 0)
        FreeDestroyedRecords();
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    if (hWnd == nullptr) {
        for (WindowRecord* r : TopLevels())
            RedrawWindow(r->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (bErase ? RDW_ERASE : 0));
        return TRUE;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (lpRect) {
        // RECT excludes its right and bottom edges, so 10 to 20 is a width of 10.
        const QRegion region(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
        Invalidate(*rec, &region, bErase != FALSE, false);
    } else
        Invalidate(*rec, nullptr, bErase != FALSE, false);
    return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (hRgn == nullptr)
        return InvalidateRect(hWnd, nullptr, bErase);
    const QRegion* region = RegionOf(hRgn);
    if (region == nullptr)
        return FALSE;
    Invalidate(*rec, region, bErase != FALSE, false);
    return TRUE;
}

// Validating a part leaves a pending erase in place for the rest; validating everything drops it
// too. The frame and internal paint marks are untouched, so a WM_PAINT may still come.
BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (lpRect == nullptr) {
        rec->update = QRegion();
        rec->eraseNeeded = false;
    } else
        rec->update = rec->update.subtracted(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
    return TRUE;
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (hRgn == nullptr)
        return ValidateRect(hWnd, nullptr);
    if (const QRegion* region = RegionOf(hRgn))
        rec->update = rec->update.subtracted(*region);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    // Paints at once without going through the queue. A leftover queue entry does no harm:
    // NextWindowToPaint discards it when nothing is left to paint.
    if (IsVisibleChain(*rec))
        PaintNow(*rec);
    return TRUE;
}

// A region takes precedence over a rectangle, and with neither the whole client area is meant.
// Marking is finished before any painting starts, so RDW_UPDATENOW sees the complete update
// region.
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    if (hWnd == nullptr) {
        // Painting may destroy or create top-level windows, so their handles are copied before the
        // first one is redrawn.
        std::vector<HWND> tops;
        for (WindowRecord* r : TopLevels())
            tops.push_back(r->hwnd);
        for (HWND h : tops)
            RedrawWindow(h, nullptr, nullptr, flags);
        return TRUE;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    QRegion region;
    if (hrgnUpdate) {
        if (const QRegion* r = RegionOf(hrgnUpdate))
            region = *r;
    } else if (lprcUpdate)
        region = QRegion(QRect(lprcUpdate->left, lprcUpdate->top, lprcUpdate->right - lprcUpdate->left,
            lprcUpdate->bottom - lprcUpdate->top));
    else
        region = ClientArea(*rec);
    ApplyRedraw(*rec, region, flags);
    if (flags & RDW_UPDATENOW)
        UpdateNow(hWnd, (flags & RDW_ALLCHILDREN) != 0);
    else if (flags & RDW_ERASENOW) {
        if ((rec = Find(hWnd)) != nullptr) {
            if (rec->ncDirty) {
                rec->ncDirty = false;
                Deliver(*rec, WM_NCPAINT, 1, 0);
            }
            if ((rec = Find(hWnd)) != nullptr && rec->eraseNeeded && !rec->update.isEmpty()) {
                // The background is erased now, while the update region stays for the later
                // WM_PAINT; clearing the mark keeps BeginPaint from erasing a second time.
                rec->eraseNeeded = false;
                const QRegion clip = rec->update;
                HDC hdc = NewWindowDc(*rec, DcState::KindPaint, &clip);
                Deliver(*rec, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
                FreeDc(hdc);
            }
        }
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    const QRect b = rec->update.boundingRect();
    // QRect's right() is the last column inside, RECT's right the first one outside: left 10 and
    // width 5 give 14 and 15, so the edge is built from the width.
    if (lpRect)
        *lpRect = rec->update.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    if (bErase && rec->eraseNeeded && !rec->update.isEmpty()) {
        rec->eraseNeeded = false;
        const QRegion clip = rec->update;
        HDC hdc = NewWindowDc(*rec, DcState::KindPaint, &clip);
        Deliver(*rec, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        FreeDc(hdc);
        // The erase handler may destroy the window or change its update region; the answer
        // reflects what is left afterwards, while the rectangle above was taken before.
        rec = Find(hWnd);
    }
    return rec && !rec->update.isEmpty();
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    WindowRecord* rec = Find(hWnd);
    QRegion* target = RegionOf(hRgn);
    if (rec == nullptr || target == nullptr)
        return ERROR;
    *target = rec->update;
    // Called just for its erasing. The region was copied first, so what the erase handler does to
    // the window does not alter the caller's copy.
    GetUpdateRect(hWnd, nullptr, bErase);
    return RegionComplexity(*target);
}

// Draws a pending frame, then takes over the update region, makes a DC for it and has the
// background erased. The window counts as valid from here on, not from EndPaint.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpPaint == nullptr)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    if (rec->ncDirty) {
        rec->ncDirty = false;
        Deliver(*rec, WM_NCPAINT, 1, 0);
        if ((rec = Find(hWnd)) == nullptr)
            return nullptr;
    }
    // Region and marks are taken and reset before WM_ERASEBKGND is sent, so whatever its handler
    // invalidates is kept for the next WM_PAINT.
    const QRegion region = rec->update;
    const bool erase = rec->eraseNeeded;
    rec->update = QRegion();
    rec->eraseNeeded = false;
    rec->internalPaint = false;
    HDC hdc = NewWindowDc(*rec, DcState::KindPaint, &region);
    lpPaint->hdc = hdc;
    const QRect b = region.boundingRect();
    lpPaint->rcPaint = region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    lpPaint->fErase = FALSE;
    // A handler that returns 0 has not erased, and fErase then tells the caller to do it.
    if (erase && !region.isEmpty())
        lpPaint->fErase = Deliver(*rec, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* lpPaint)
{
    if (lpPaint == nullptr)
        return FALSE;
    FreeDc(lpPaint->hdc);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    if (hWnd == nullptr || hWnd == GetDesktopWindow()) {
        // The screen: measuring works, drawing goes nowhere.
        auto screen = std::make_shared<Surface>();
        screen->image = QImage(1, 1, QImage::Format_RGB32);
        return NewDc(DcState::KindWindow, screen, QPoint(0, 0), nullptr, 0);
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    // Paired with EndToolkitDrawing in ReleaseDC, which is why a client DC has to be given back
    // there.
    BeginToolkitDrawing(*rec);
    return NewWindowDc(*rec, DcState::KindClient, nullptr);
}

HDC GetWindowDC(HWND hWnd)
{
    if (hWnd == nullptr)
        return GetDC(nullptr);
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    return NewWindowDc(*rec, DcState::KindWindow, nullptr);
}

int ReleaseDC(HWND, HDC hDC)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || dc->kind == DcState::KindMemory)
        return 0;
    // Read before FreeDc, as the DC's state is not to be used after it. GetWindowDC began no
    // toolkit drawing, so for its DCs there is none to end.
    const std::uint32_t window = dc->kind == DcState::KindClient ? dc->windowId : 0;
    FreeDc(hDC);
    if (WindowRecord* rec = window != 0 ? FindById(window) : nullptr)
        EndToolkitDrawing(*rec);
    return 1;
}

HWND WindowFromDC(HDC hDC)
{
    DcState* dc = DcOf(hDC);
    if (dc == nullptr || dc->windowId == 0)
        return nullptr;
    WindowRecord* rec = FindById(dc->windowId);
    return rec ? rec->hwnd : nullptr;
}

// Moves pixels inside the backing image, shifts the pending update region along, then invalidates
// or reports what the move uncovered. With a client area 100 high and dy -10, rows 10 to 99 land
// on 0 to 89, and rows 90 to 99 are exposed. A shift of 100 or more moves nothing and exposes the
// whole area.
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
    LPRECT prcUpdate, UINT flags)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return ERROR;
    const QRect client = ClientArea(*rec).boundingRect();
    const QRect scroll = prcScroll ? QRect(prcScroll->left, prcScroll->top, prcScroll->right - prcScroll->left,
                                         prcScroll->bottom - prcScroll->top).intersected(client)
                                   : client;
    const QRect clip = prcClip ? QRect(prcClip->left, prcClip->top, prcClip->right - prcClip->left,
                                     prcClip->bottom - prcClip->top).intersected(client)
                               : client;
    const QRect area = scroll.intersected(clip);
    const QRect moved = scroll.translated(dx, dy).intersected(area);
    ResizeSurface(*rec);
    Surface& s = *rec->surface;
    if (!moved.isEmpty()) {
        const QPoint offset(rec->rcClient.left, rec->rcClient.top);
        // Source and target overlap in the same image, so the pixels are copied out before being
        // drawn at their new place.
        const QImage piece = s.image.copy(moved.translated(-dx, -dy).translated(offset));
        QPainter& p = s.Painter();
        // The surface's painter may be in use by open DCs, so their transform, clip and mode are
        // set aside and restored. Source mode replaces pixels instead of blending them.
        p.save();
        p.resetTransform();
        p.setClipping(false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(moved.topLeft() + offset, piece);
        p.restore();
        // Ended just when no DC is using the painter.
        if (s.users == 0)
            s.EndPainter();
        s.MarkDirty(moved.translated(offset));
        NotePendingSurface(rec->surface);
    }
    // Pending invalid parts travel with the pixels.
    const QRegion inside = rec->update.intersected(scroll);
    // Without this a part not yet painted would keep its old place while its stale pixels moved:
    // with dy -10, invalid rows 50 to 59 become 40 to 49.
    rec->update = rec->update.subtracted(scroll).united(inside.translated(dx, dy).intersected(scroll));
    const QRegion exposed = QRegion(area).subtracted(moved);
    if (flags & SW_INVALIDATE)
        Invalidate(*rec, &exposed, (flags & SW_ERASE) != 0, false);
    if (QRegion* out = RegionOf(hrgnUpdate))
        *out = exposed;
    if (prcUpdate) {
        const QRect b = exposed.boundingRect();
        *prcUpdate = exposed.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    }
    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> children;
        for (WindowRecord* c : rec->children) {
            const QRect r(c->rcWindow.left, c->rcWindow.top, c->Width(), c->Height());
            // Without a scroll rectangle all children move, otherwise those that touch it.
            if (prcScroll == nullptr || r.intersects(scroll))
                children.push_back(c->hwnd);
        }
        // Moving a child can run handlers that destroy others, so each handle is looked up again.
        for (HWND h : children) {
            if (WindowRecord* c = Find(h))
                SetWindowPos(h, nullptr, c->rcWindow.left + dx, c->rcWindow.top + dy, 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return RegionComplexity(exposed);
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    // Children go along just when the whole client area scrolls; with a rectangle they stay in
    // place.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect == nullptr ? SW_SCROLLCHILDREN : 0);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}
