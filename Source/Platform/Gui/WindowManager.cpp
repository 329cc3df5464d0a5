// Window records: creation and destruction, classes, relations, geometry,
// showing, placement, focus, activation and capture.
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "Platform/Gui/detail/WindowHost.h"

#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cwchar>

namespace qel::gui::detail {
namespace {

HandleTable<WindowRecord>& Windows()
{
    static auto* table = new HandleTable<WindowRecord>;
    return *table;
}

QHash<const QObject*, std::uint32_t>& WidgetMap()
{
    static auto* map = new QHash<const QObject*, std::uint32_t>;
    return *map;
}

std::vector<std::unique_ptr<WindowClass>>& Classes()
{
    static auto* classes = new std::vector<std::unique_ptr<WindowClass>>;
    return *classes;
}

// Records of destroyed windows, freed once no window procedure runs.
std::vector<std::unique_ptr<WindowRecord>>& Graveyard()
{
    static auto* graves = new std::vector<std::unique_ptr<WindowRecord>>;
    return *graves;
}

WindowRecord* g_desktop = nullptr;
ATOM g_nextAtom = 0xC000;
int g_cascade = 0;

void EnsureStandardClasses();

WindowClass* AddClass(const WNDCLASSEX& wc, WidgetFactory factory)
{
    if (wc.lpszClassName == nullptr)
        return nullptr;
    if (!IS_INTRESOURCE(wc.lpszClassName) && FindClass(wc.lpszClassName) != nullptr)
        return nullptr;
    auto cls = std::make_unique<WindowClass>();
    cls->name = IS_INTRESOURCE(wc.lpszClassName) ? CString() : CString(wc.lpszClassName);
    cls->atom = g_nextAtom++;
    cls->style = wc.style;
    cls->wndProc = wc.lpfnWndProc ? wc.lpfnWndProc : &::DefWindowProc;
    cls->cbClsExtra = wc.cbClsExtra;
    cls->cbWndExtra = wc.cbWndExtra;
    cls->hInstance = wc.hInstance;
    cls->hIcon = wc.hIcon;
    cls->hIconSm = wc.hIconSm;
    cls->hCursor = wc.hCursor;
    cls->hbrBackground = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        cls->menuName = wc.lpszMenuName;
    cls->widgetFactory = std::move(factory);
    cls->classExtra.assign(static_cast<std::size_t>(std::max(0, wc.cbClsExtra) + 7) / 8, 0);
    WindowClass* raw = cls.get();
    Classes().push_back(std::move(cls));
    return raw;
}

void EnsureStandardClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"AfxWnd";
    AddClass(wc, {});
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpszClassName = L"AfxFrameOrView";
    AddClass(wc, {});
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = L"#32770";
    AddClass(wc, {});
}

RECT WorkArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return RECT{0, 0, 1024, 768};
    const QRect r = screen->availableGeometry();
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool IsDescendant(const WindowRecord* rec, const WindowRecord* ancestor)
{
    for (const WindowRecord* p = rec; p != nullptr; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

void RemoveFromList(std::vector<WindowRecord*>& list, WindowRecord* rec)
{
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
}

// Top-level z-order: topmost windows first.
void PlaceTopLevel(WindowRecord* rec, HWND insertAfter)
{
    auto& list = TopLevels();
    RemoveFromList(list, rec);
    const bool topmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
    auto firstNormal = std::find_if(list.begin(), list.end(), [](WindowRecord* r) { return (r->exStyle & WS_EX_TOPMOST) == 0; });
    if (insertAfter == HWND_BOTTOM) {
        list.insert(topmost ? firstNormal : list.end(), rec);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
        insertAfter == nullptr) {
        list.insert(topmost ? list.begin() : firstNormal, rec);
    } else {
        WindowRecord* after = Find(insertAfter);
        auto it = after ? std::find(list.begin(), list.end(), after) : list.end();
        if (it == list.end())
            list.insert(topmost ? list.begin() : firstNormal, rec);
        else
            list.insert(it + 1, rec);
    }
    // The window system's stacking follows: raise from the bottom up.
    if (rec->frame && RealDisplay()) {
        auto pos = std::find(list.begin(), list.end(), rec);
        if (pos == list.begin())
            RaiseOnDisplay(*rec);
        else if (rec->frame->isVisible()) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->frame && (*it)->frame->isVisible())
                    RaiseOnDisplay(**it);
            }
        }
    }
}

void PlaceChild(WindowRecord* rec, HWND insertAfter)
{
    WindowRecord* parent = rec->parent;
    if (parent == nullptr)
        return;
    auto& list = parent->children;
    RemoveFromList(list, rec);
    if (insertAfter == HWND_BOTTOM)
        list.push_back(rec);
    else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        list.insert(list.begin(), rec);
    else {
        WindowRecord* after = Find(insertAfter);
        auto it = after ? std::find(list.begin(), list.end(), after) : list.end();
        if (it == list.end())
            list.insert(list.begin(), rec);
        else
            list.insert(it + 1, rec);
    }
    // Children stack in the toolkit in the same order: first is topmost.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->frame)
            (*it)->frame->raise();
    }
}

void SendSizeAndMove(WindowRecord& rec)
{
    const HWND h = rec.hwnd;
    const UINT type = rec.minimized ? SIZE_MINIMIZED : rec.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const int cw = rec.rcClient.right - rec.rcClient.left;
    const int ch = rec.rcClient.bottom - rec.rcClient.top;
    Deliver(rec, WM_SIZE, type, MAKELPARAM(rec.minimized ? 0 : cw, rec.minimized ? 0 : ch));
    if (WindowRecord* again = Find(h)) {
        const POINT origin{again->rcWindow.left + again->rcClient.left, again->rcWindow.top + again->rcClient.top};
        Deliver(*again, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
}

WindowRecord* NextToActivate(WindowRecord* leaving)
{
    if (leaving->owner && (leaving->owner->style & WS_VISIBLE) && (leaving->owner->style & WS_DISABLED) == 0 &&
        !leaving->owner->destroying)
        return leaving->owner;
    for (WindowRecord* r : TopLevels()) {
        if (r != leaving && !r->destroying && (r->style & WS_VISIBLE) && (r->style & WS_DISABLED) == 0 &&
            (r->exStyle & WS_EX_NOACTIVATE) == 0 && !r->minimized)
            return r;
    }
    return nullptr;
}

void FreeGraves()
{
    if (State().dispatchDepth == 0)
        Graveyard().clear();
}

} // namespace

ThreadState& State()
{
    static ThreadState state;
    return state;
}

WindowHooks& Hooks()
{
    static WindowHooks hooks;
    return hooks;
}

std::vector<WindowRecord*>& TopLevels()
{
    static auto* list = new std::vector<WindowRecord*>;
    return *list;
}

WindowRecord* FindById(std::uint32_t id) { return Windows().Find(id); }

WindowRecord* Find(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    const auto value = reinterpret_cast<std::uintptr_t>(hWnd);
    if (value > 0xFFFFFFFFu)
        return nullptr;
    return Windows().Find(static_cast<std::uint32_t>(value));
}

WindowRecord* FromWidget(const QObject* widget)
{
    auto& map = WidgetMap();
    auto it = map.constFind(widget);
    if (it == map.constEnd())
        return nullptr;
    return FindById(it.value());
}

void RegisterWidget(const QObject* widget, WindowRecord& rec)
{
    if (widget)
        WidgetMap().insert(widget, rec.id);
}

void UnregisterWidget(const QObject* widget) { WidgetMap().remove(widget); }

WindowClass* FindClass(LPCTSTR name)
{
    EnsureStandardClasses();
    if (name == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        const ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& c : Classes()) {
            if (c->atom == atom)
                return c.get();
        }
        return nullptr;
    }
    for (auto& c : Classes()) {
        if (c->name.CompareNoCase(name) == 0)
            return c.get();
    }
    // The standard controls' classes exist from the start, as on Windows,
    // whether or not a wrapper or a dialog has registered them yet.
    static bool standardControlsAsked = false;
    if (!standardControlsAsked) {
        standardControlsAsked = true;
        EnsureStandardControls();
        return FindClass(name);
    }
    return nullptr;
}

ATOM RegisterToolkitClass(const WNDCLASSEX& wc, WidgetFactory factory)
{
    EnsureStandardClasses();
    WindowClass* cls = AddClass(wc, std::move(factory));
    return cls ? cls->atom : 0;
}

WindowRecord* RootOf(WindowRecord* rec)
{
    while (rec && rec->IsChild() && rec->parent)
        rec = rec->parent;
    return rec;
}

int Depth(const WindowRecord& rec)
{
    int depth = 0;
    for (const WindowRecord* p = rec.parent; p; p = p->parent)
        ++depth;
    return depth;
}

RECT WindowRectOnScreen(const WindowRecord& rec)
{
    RECT r = rec.rcWindow;
    if (rec.IsChild() && rec.parent) {
        const POINT origin = ClientOriginOnScreen(*rec.parent);
        OffsetRect(&r, origin.x, origin.y);
    }
    return r;
}

POINT ClientOriginOnScreen(const WindowRecord& rec)
{
    const RECT w = WindowRectOnScreen(rec);
    return POINT{w.left + rec.rcClient.left, w.top + rec.rcClient.top};
}

bool IsVisibleChain(const WindowRecord& rec)
{
    for (const WindowRecord* p = &rec; p; p = p->IsChild() ? p->parent : nullptr) {
        if ((p->style & WS_VISIBLE) == 0)
            return false;
    }
    return true;
}

bool IsEnabledChain(const WindowRecord& rec)
{
    for (const WindowRecord* p = &rec; p; p = p->IsChild() ? p->parent : nullptr) {
        if (p->style & WS_DISABLED)
            return false;
    }
    return true;
}

void RecalcNonClient(WindowRecord& rec)
{
    NCCALCSIZE_PARAMS params{};
    WINDOWPOS pos{rec.hwnd, nullptr, rec.rcWindow.left, rec.rcWindow.top, rec.Width(), rec.Height(), 0};
    params.rgrc[0] = rec.rcWindow;
    params.rgrc[1] = rec.rcWindow;
    params.rgrc[2] = RECT{rec.rcWindow.left + rec.rcClient.left, rec.rcWindow.top + rec.rcClient.top,
        rec.rcWindow.left + rec.rcClient.right, rec.rcWindow.top + rec.rcClient.bottom};
    params.lppos = &pos;
    const HWND h = rec.hwnd;
    Deliver(rec, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    WindowRecord* again = Find(h);
    if (again == nullptr)
        return;
    RECT c = params.rgrc[0];
    c.left = std::clamp<LONG>(c.left, again->rcWindow.left, again->rcWindow.right);
    c.right = std::clamp<LONG>(c.right, c.left, again->rcWindow.right);
    c.top = std::clamp<LONG>(c.top, again->rcWindow.top, again->rcWindow.bottom);
    c.bottom = std::clamp<LONG>(c.bottom, c.top, again->rcWindow.bottom);
    again->rcClient = RECT{c.left - again->rcWindow.left, c.top - again->rcWindow.top, c.right - again->rcWindow.left,
        c.bottom - again->rcWindow.top};
}

void ApplyGeometry(WindowRecord& rec)
{
    if (!rec.frame)
        return;
    rec.geometryGuard = true;
    if (!rec.minimized) {
        const QRect frameRect(rec.rcWindow.left, rec.rcWindow.top, std::max(0, rec.Width()), std::max(0, rec.Height()));
        if (rec.frame->geometry() != frameRect)
            rec.frame->setGeometry(frameRect);
    }
    if (rec.client) {
        const QRect clientRect(rec.rcClient.left, rec.rcClient.top, std::max(0, rec.rcClient.right - rec.rcClient.left),
            std::max(0, rec.rcClient.bottom - rec.rcClient.top));
        if (rec.client->geometry() != clientRect)
            rec.client->setGeometry(clientRect);
    }
    LayoutScrollBars(rec);
    if (rec.hasWindowRgn)
        rec.frame->setMask(rec.windowRgn);
    rec.geometryGuard = false;
}

HWND CreateWindowHooked(const CREATESTRUCT& csIn, CWnd* hook, bool* hookTaken)
{
    if (hookTaken)
        *hookTaken = false;
    qel::gui::EnsureToolkit();
    if (!IsUiThread())
        return nullptr;
    CREATESTRUCT cs = csIn;
    WindowClass* cls = FindClass(cs.lpszClass ? cs.lpszClass : L"AfxWnd");
    if (cls == nullptr)
        return nullptr;
    WindowRecord* parentRec = nullptr;
    if (cs.hwndParent != nullptr && cs.hwndParent != HWND_MESSAGE) {
        parentRec = Find(cs.hwndParent);
        if (parentRec == nullptr)
            return nullptr;
    }
    DWORD style = static_cast<DWORD>(cs.style);
    if ((style & WS_CHILD) && parentRec == nullptr)
        return nullptr;
    // Overlapped windows always have a caption.
    if ((style & (WS_CHILD | WS_POPUP)) == 0)
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    DWORD exStyle = cs.dwExStyle;
    if ((exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_THICKFRAME) && !(style & WS_CHILD)) ||
        ((style & WS_DLGFRAME) && !(style & WS_CHILD)))
        exStyle |= WS_EX_WINDOWEDGE;

    auto owned = std::make_unique<WindowRecord>();
    WindowRecord* rec = owned.get();
    const std::uint32_t id = Windows().Add(rec);
    if (id == 0)
        return nullptr;
    owned.release();
    rec->id = id;
    rec->hwnd = HandleOf(id);
    rec->wndClass = cls;
    rec->wndProc = cls->wndProc;
    rec->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    rec->exStyle = exStyle;
    rec->hInstance = cs.hInstance;
    rec->extra.assign(static_cast<std::size_t>(std::max(0, cls->cbWndExtra) + 7) / 8 + 1, 0);
    rec->surface = std::make_shared<Surface>();
    rec->surface->windowId = id;

    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (style & WS_CHILD) {
        rec->parent = parentRec;
        rec->ctrlId = reinterpret_cast<LONG_PTR>(cs.hMenu);
        parentRec->children.push_back(rec);
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (cx == CW_USEDEFAULT)
            cx = cy = 0;
    } else {
        rec->owner = parentRec ? RootOf(parentRec) : nullptr;
        rec->menu = cs.hMenu;
        const RECT work = WorkArea();
        if (x == CW_USEDEFAULT) {
            const int step = (g_cascade++ % 8) * 26;
            x = work.left + step;
            y = work.top + step;
        }
        if (cx == CW_USEDEFAULT) {
            cx = (work.right - work.left) * 3 / 4;
            cy = (work.bottom - work.top) * 3 / 4;
        }
        PlaceTopLevel(rec, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
    }
    rec->rcWindow = RECT{x, y, x + std::max(0, cx), y + std::max(0, cy)};
    rec->rcNormal = rec->rcWindow;

    QWidget* parentWidget = nullptr;
    if (rec->IsChild())
        parentWidget = parentRec->client;
    else if (rec->owner)
        parentWidget = rec->owner->frame;
    rec->frame = CreateFrameWidget(*rec, parentWidget, !rec->IsChild());
    if (cls->widgetFactory) {
        rec->client = cls->widgetFactory(*rec, rec->frame);
        rec->toolkitClient = rec->client != nullptr;
    }
    if (rec->client) {
        rec->client->show();
        InstallInputFilter(rec->client, *rec);
    } else
        rec->client = CreateClientWidget(*rec, rec->frame);
    if (rec->IsChild())
        rec->frame->lower(); // new children go to the bottom of the z-order

    if (hook) {
        if (hookTaken)
            *hookTaken = true;
        rec->cwnd = hook;
        hook->m_hWnd = rec->hwnd;
        if (rec->wndProc != &AfxWndProc)
            hook->m_pfnSuper = rec->wndProc;
        rec->wndProc = &AfxWndProc;
    }
    if (Hooks().windowCreated)
        Hooks().windowCreated(*rec);

    const HWND hwnd = rec->hwnd;
    cs.style = static_cast<LONG>(rec->style | (style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE)));
    cs.dwExStyle = exStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    if (!rec->IsChild() && (style & (WS_THICKFRAME | WS_CAPTION))) {
        MINMAXINFO mmi{};
        const RECT work = WorkArea();
        mmi.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
        mmi.ptMaxPosition = POINT{work.left, work.top};
        mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
        Deliver(*rec, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        rec = Find(hwnd);
        if (rec == nullptr)
            return nullptr;
    }
    if (!Deliver(*rec, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Find(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }
    rec = Find(hwnd);
    if (rec == nullptr)
        return nullptr;
    RecalcNonClient(*rec);
    rec = Find(hwnd);
    if (rec == nullptr)
        return nullptr;
    ResizeSurface(*rec);
    ApplyGeometry(*rec);
    rec->update = QRegion(0, 0, rec->rcClient.right - rec->rcClient.left, rec->rcClient.bottom - rec->rcClient.top);
    rec->eraseNeeded = true;
    rec->ncDirty = true;
    Invalidate(*rec, nullptr, true, false);

    if (Deliver(*rec, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Find(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }
    rec = Find(hwnd);
    if (rec == nullptr)
        return nullptr;
    rec->created = true;
    SendSizeAndMove(*rec);
    rec = Find(hwnd);
    if (rec == nullptr)
        return nullptr;
    if (rec->IsChild() && rec->parent && (rec->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
        Deliver(*rec->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(rec->ctrlId)),
            reinterpret_cast<LPARAM>(hwnd));
        if (Find(hwnd) == nullptr)
            return nullptr;
    }
    if (style & WS_VISIBLE) {
        int show = SW_SHOW;
        if (style & WS_MAXIMIZE)
            show = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            show = SW_SHOWMINIMIZED;
        ShowWindow(hwnd, show);
    }
    return Find(hwnd) ? hwnd : nullptr;
}

void OnToolkitGeometry(WindowRecord& rec)
{
    if (rec.geometryGuard || !rec.frame || rec.IsChild() || rec.minimized)
        return;
    const QRect g = rec.frame->geometry();
    const RECT r{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (EqualRect(&r, &rec.rcWindow))
        return;
    SetWindowPos(rec.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnToolkitClose(WindowRecord& rec)
{
    const HWND h = rec.hwnd;
    if ((rec.wndClass->style & CS_NOCLOSE) == 0)
        PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void OnToolkitActivation(WindowRecord& rec, bool active)
{
    ThreadState& st = State();
    if (!FollowToolkitActivation(rec, active))
        return;
    if (active) {
        if (st.active != rec.hwnd)
            ActivateInternal(&rec, WA_ACTIVE);
        return;
    }
    if (st.active != rec.hwnd)
        return;
    // The toolkit names the new active window before it says the old one lost it.
    QWidget* now = QApplication::activeWindow();
    WindowRecord* next = now ? FromWidget(now) : nullptr;
    if (next == &rec)
        return;
    ActivateInternal(next, WA_ACTIVE);
}

void SetFocusInternal(WindowRecord* rec)
{
    ThreadState& st = State();
    const HWND newFocus = rec ? rec->hwnd : nullptr;
    if (st.focus == newFocus)
        return;
    const HWND old = st.focus;
    st.focus = newFocus;
    if (WindowRecord* oldRec = Find(old))
        Deliver(*oldRec, WM_KILLFOCUS, reinterpret_cast<WPARAM>(newFocus), 0);
    if (st.focus != newFocus)
        return; // the handler moved the focus elsewhere
    if (WindowRecord* r = Find(newFocus)) {
        if (r->client)
            r->client->setFocus(Qt::OtherFocusReason);
        Deliver(*r, WM_SETFOCUS, reinterpret_cast<WPARAM>(Find(old) ? old : nullptr), 0);
    }
}

void ActivateInternal(WindowRecord* rec, UINT how)
{
    ThreadState& st = State();
    rec = RootOf(rec);
    const HWND newActive = rec ? rec->hwnd : nullptr;
    if (st.active == newActive)
        return;
    const HWND old = st.active;
    st.active = newActive;
    if (WindowRecord* oldRec = Find(old)) {
        Deliver(*oldRec, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(newActive));
        if ((oldRec = Find(old)) != nullptr)
            Deliver(*oldRec, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, oldRec->minimized ? 1 : 0),
                reinterpret_cast<LPARAM>(newActive));
    }
    const bool appActive = newActive != nullptr;
    if (appActive != st.appActive) {
        st.appActive = appActive;
        std::vector<HWND> tops;
        for (WindowRecord* r : TopLevels())
            tops.push_back(r->hwnd);
        for (HWND h : tops) {
            if (WindowRecord* r = Find(h))
                Deliver(*r, WM_ACTIVATEAPP, appActive, 0);
        }
    }
    if (newActive == nullptr) {
        // Leaving the program takes the keyboard focus away.
        SetFocusInternal(nullptr);
        return;
    }
    WindowRecord* r = Find(newActive);
    if (r == nullptr || st.active != newActive)
        return;
    if (!r->minimized)
        PlaceTopLevel(r, HWND_TOP);
    for (WindowRecord* o = r->owner; o; o = o->owner)
        o->lastActivePopup = r;
    ActivateOnDisplay(*r);
    Deliver(*r, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
    if ((r = Find(newActive)) == nullptr || st.active != newActive)
        return;
    Deliver(*r, WM_ACTIVATE, MAKEWPARAM(how, r->minimized ? 1 : 0), reinterpret_cast<LPARAM>(Find(old) ? old : nullptr));
}

void SetCaptureInternal(WindowRecord* rec)
{
    ThreadState& st = State();
    const HWND newCapture = rec ? rec->hwnd : nullptr;
    if (st.capture == newCapture)
        return;
    const HWND old = st.capture;
    st.capture = newCapture;
    if (WindowRecord* oldRec = Find(old))
        Deliver(*oldRec, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(newCapture));
}

void FreeDestroyedRecords() { FreeGraves(); }

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ------------------------------------------------------------------ classes
ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (lpWndClass == nullptr)
        return 0;
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = lpWndClass->style;
    wc.lpfnWndProc = lpWndClass->lpfnWndProc;
    wc.cbClsExtra = lpWndClass->cbClsExtra;
    wc.cbWndExtra = lpWndClass->cbWndExtra;
    wc.hInstance = lpWndClass->hInstance;
    wc.hIcon = lpWndClass->hIcon;
    wc.hCursor = lpWndClass->hCursor;
    wc.hbrBackground = lpWndClass->hbrBackground;
    wc.lpszMenuName = lpWndClass->lpszMenuName;
    wc.lpszClassName = lpWndClass->lpszClassName;
    return RegisterClassEx(&wc);
}

ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass)
{
    if (lpWndClass == nullptr)
        return 0;
    return RegisterToolkitClass(*lpWndClass, {});
}

BOOL UnregisterClass(LPCTSTR lpClassName, HINSTANCE)
{
    WindowClass* cls = FindClass(lpClassName);
    if (cls == nullptr)
        return FALSE;
    // A class in use stays; Windows refuses to unregister it too.
    bool inUse = false;
    Windows().ForEach([&](std::uint32_t, WindowRecord* r) { inUse = inUse || r->wndClass == cls; });
    if (inUse)
        return FALSE;
    cls->name = CString(L"\x01unregistered");
    cls->atom = 0;
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR lpClassName, LPWNDCLASS lpWndClass)
{
    WindowClass* cls = FindClass(lpClassName);
    if (cls == nullptr || lpWndClass == nullptr)
        return FALSE;
    lpWndClass->style = cls->style;
    lpWndClass->lpfnWndProc = cls->wndProc;
    lpWndClass->cbClsExtra = cls->cbClsExtra;
    lpWndClass->cbWndExtra = cls->cbWndExtra;
    lpWndClass->hInstance = cls->hInstance;
    lpWndClass->hIcon = cls->hIcon;
    lpWndClass->hCursor = cls->hCursor;
    lpWndClass->hbrBackground = cls->hbrBackground;
    lpWndClass->lpszMenuName = nullptr;
    lpWndClass->lpszClassName = cls->name.GetString();
    return TRUE;
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpClassName == nullptr || nMaxCount <= 0)
        return 0;
    const int n = std::min(rec->wndClass->name.GetLength(), nMaxCount - 1);
    std::wmemcpy(lpClassName, rec->wndClass->name.GetString(), static_cast<std::size_t>(n));
    lpClassName[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    WindowClass* cls = rec->wndClass;
    switch (nIndex) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(cls->hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(cls->hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(cls->hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(cls->hIconSm);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(cls->hInstance);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(cls->wndProc);
    case GCL_STYLE: return cls->style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(cls->cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(cls->cbClsExtra);
    default:
        if (nIndex >= 0 && static_cast<std::size_t>(nIndex) / 8 < cls->classExtra.size())
            return static_cast<ULONG_PTR>(cls->classExtra[static_cast<std::size_t>(nIndex) / 8]);
        return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    WindowClass* cls = rec->wndClass;
    const ULONG_PTR old = GetClassLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GCLP_HBRBACKGROUND: cls->hbrBackground = reinterpret_cast<HBRUSH>(dwNewLong); break;
    case GCLP_HCURSOR: cls->hCursor = reinterpret_cast<HCURSOR>(dwNewLong); break;
    case GCLP_HICON: cls->hIcon = reinterpret_cast<HICON>(dwNewLong); break;
    case GCLP_HICONSM: cls->hIconSm = reinterpret_cast<HICON>(dwNewLong); break;
    case GCLP_WNDPROC: cls->wndProc = reinterpret_cast<WNDPROC>(dwNewLong); break;
    case GCL_STYLE: cls->style = static_cast<UINT>(dwNewLong); break;
    default:
        if (nIndex >= 0 && static_cast<std::size_t>(nIndex) / 8 < cls->classExtra.size())
            cls->classExtra[static_cast<std::size_t>(nIndex) / 8] = dwNewLong;
        else
            return 0;
    }
    return old;
}

// ------------------------------------------------------ creation, destruction
HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y,
    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    CREATESTRUCT cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
        lpWindowName, lpClassName, dwExStyle};
    return CreateWindowHooked(cs, nullptr);
}

BOOL DestroyWindow(HWND hWnd)
{
    if (!IsUiThread())
        return FALSE;
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || rec == g_desktop)
        return FALSE;
    if (rec->destroying)
        return TRUE;
    rec->destroying = true;
    const std::uint32_t id = rec->id;
    ThreadState& st = State();

    if (rec->IsChild() && rec->parent && (rec->exStyle & WS_EX_NOPARENTNOTIFY) == 0 && !rec->parent->destroying)
        Deliver(*rec->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(rec->ctrlId)),
            reinterpret_cast<LPARAM>(hWnd));
    // Owned windows go first.
    std::vector<HWND> ownedWindows;
    for (WindowRecord* r : TopLevels()) {
        if (r->owner == FindById(id))
            ownedWindows.push_back(r->hwnd);
    }
    for (HWND h : ownedWindows)
        DestroyWindow(h);
    if ((rec = FindById(id)) == nullptr)
        return TRUE;

    const bool wasVisible = (rec->style & WS_VISIBLE) != 0;
    rec->style &= ~WS_VISIBLE;
    if (rec->frame && wasVisible)
        rec->frame->hide();
    if (WindowRecord* cap = Find(st.capture); cap && IsDescendant(cap, rec))
        SetCaptureInternal(nullptr);
    if (WindowRecord* focus = Find(st.focus); focus && IsDescendant(focus, rec)) {
        WindowRecord* parent = rec->IsChild() ? rec->parent : nullptr;
        SetFocusInternal(parent && !parent->destroying ? parent : nullptr);
    }
    if ((rec = FindById(id)) == nullptr)
        return TRUE;
    if (st.active == hWnd)
        ActivateInternal(NextToActivate(rec), WA_ACTIVE);
    if ((rec = FindById(id)) == nullptr)
        return TRUE;

    Deliver(*rec, WM_DESTROY, 0, 0);
    if ((rec = FindById(id)) == nullptr)
        return TRUE;
    std::vector<HWND> children;
    for (WindowRecord* c : rec->children)
        children.push_back(c->hwnd);
    for (HWND h : children)
        DestroyWindow(h);
    if ((rec = FindById(id)) == nullptr)
        return TRUE;
    RemoveMessagesFor(id);
    Deliver(*rec, WM_NCDESTROY, 0, 0);
    if ((rec = FindById(id)) == nullptr)
        return TRUE;

    // The object was told (WM_NCDESTROY); whatever still points here lets go.
    if (rec->cwnd && rec->cwnd->m_hWnd == hWnd)
        rec->cwnd->m_hWnd = nullptr;
    rec->cwnd = nullptr;
    if (rec->tempCWnd)
        rec->tempCWnd->m_hWnd = nullptr;
    if (st.focus == hWnd)
        st.focus = nullptr;
    if (st.capture == hWnd)
        st.capture = nullptr;
    if (st.active == hWnd)
        st.active = nullptr;
    if (st.mouseWindow == hWnd)
        st.mouseWindow = nullptr;
    if (st.toolkitGrab == hWnd)
        st.toolkitGrab = nullptr;
    for (WindowRecord* r : TopLevels()) {
        if (r->lastActivePopup == rec)
            r->lastActivePopup = nullptr;
        if (r->owner == rec)
            r->owner = nullptr;
    }
    if (rec->parent)
        RemoveFromList(rec->parent->children, rec);
    RemoveFromList(TopLevels(), rec);
    DestroyScrollBars(*rec);
    UnregisterWidget(rec->frame);
    UnregisterWidget(rec->client);
    if (rec->frame) {
        rec->frame->hide();
        rec->frame->deleteLater();
    }
    Windows().Remove(id);
    Graveyard().emplace_back(rec);
    FreeGraves();
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }

BOOL IsWindowVisible(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec != nullptr && IsVisibleChain(*rec);
}

BOOL IsWindowEnabled(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec != nullptr && (rec->style & WS_DISABLED) == 0;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    const BOOL wasDisabled = (rec->style & WS_DISABLED) != 0;
    if (bEnable == !wasDisabled)
        return wasDisabled;
    if (bEnable)
        rec->style &= ~WS_DISABLED;
    else {
        rec->style |= WS_DISABLED;
        ThreadState& st = State();
        if (WindowRecord* focus = Find(st.focus); focus && IsDescendant(focus, rec))
            SetFocusInternal(nullptr);
        if (WindowRecord* cap = Find(st.capture); cap && IsDescendant(cap, rec))
            SetCaptureInternal(nullptr);
    }
    if ((rec = Find(hWnd)) == nullptr)
        return wasDisabled;
    if (rec->toolkitClient && rec->client)
        rec->client->setEnabled(bEnable != FALSE);
    Deliver(*rec, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec != nullptr && rec->minimized;
}

BOOL IsZoomed(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec != nullptr && rec->maximized;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    WindowRecord* parent = Find(hWndParent);
    WindowRecord* rec = Find(hWnd);
    if (parent == nullptr || rec == nullptr)
        return FALSE;
    for (WindowRecord* p = rec; p && p->IsChild(); p = p->parent) {
        if (p->parent == parent)
            return TRUE;
    }
    return FALSE;
}

// --------------------------------------------------------------- relations
HWND GetParent(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (rec->IsChild())
        return rec->parent ? rec->parent->hwnd : nullptr;
    if ((rec->style & WS_POPUP) && rec->owner)
        return rec->owner->hwnd;
    return nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    WindowRecord* rec = Find(hWndChild);
    if (rec == nullptr)
        return nullptr;
    WindowRecord* newParent = hWndNewParent ? Find(hWndNewParent) : nullptr;
    if (hWndNewParent && newParent == nullptr)
        return nullptr;
    if (newParent && IsDescendant(newParent, rec))
        return nullptr;
    const HWND old = GetParent(hWndChild);
    WindowRecord* oldParent = rec->IsChild() ? rec->parent : nullptr;
    // Keep the window where it is on the screen.
    const RECT screen = WindowRectOnScreen(*rec);
    if (oldParent)
        RemoveFromList(oldParent->children, rec);
    else
        RemoveFromList(TopLevels(), rec);
    const bool visible = rec->frame && rec->frame->isVisible();
    if (newParent) {
        rec->parent = newParent;
        rec->style |= WS_CHILD;
        rec->style &= ~WS_POPUP;
        newParent->children.insert(newParent->children.begin(), rec);
        const POINT origin = ClientOriginOnScreen(*newParent);
        rec->rcWindow = screen;
        OffsetRect(&rec->rcWindow, -origin.x, -origin.y);
        if (rec->frame) {
            rec->frame->setParent(newParent->client);
            rec->frame->setWindowFlags(Qt::Widget);
        }
    } else {
        rec->parent = nullptr;
        rec->style &= ~WS_CHILD;
        rec->rcWindow = screen;
        PlaceTopLevel(rec, HWND_TOP);
        if (rec->frame) {
            rec->frame->setParent(nullptr);
            rec->frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        }
    }
    ApplyGeometry(*rec);
    if (rec->frame && visible)
        rec->frame->show();
    return old;
}

HWND GetAncestor(HWND hWnd, UINT gaFlags)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return rec->IsChild() && rec->parent ? rec->parent->hwnd : GetDesktopWindow();
    case GA_ROOT:
        return RootOf(rec)->hwnd;
    case GA_ROOTOWNER: {
        WindowRecord* r = RootOf(rec);
        while (r->owner)
            r = RootOf(r->owner);
        return r->hwnd;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (rec == g_desktop) {
        if (uCmd == GW_CHILD)
            return TopLevels().empty() ? nullptr : TopLevels().front()->hwnd;
        return nullptr;
    }
    const std::vector<WindowRecord*>& siblings = rec->IsChild() && rec->parent ? rec->parent->children : TopLevels();
    auto it = std::find(siblings.begin(), siblings.end(), rec);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front()->hwnd;
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back()->hwnd;
    case GW_HWNDNEXT:
        if (it == siblings.end() || it + 1 == siblings.end())
            return nullptr;
        return (*(it + 1))->hwnd;
    case GW_HWNDPREV:
        if (it == siblings.end() || it == siblings.begin())
            return nullptr;
        return (*(it - 1))->hwnd;
    case GW_OWNER: return rec->IsChild() || rec->owner == nullptr ? nullptr : rec->owner->hwnd;
    case GW_CHILD: return rec->children.empty() ? nullptr : rec->children.front()->hwnd;
    case GW_ENABLEDPOPUP:
        for (WindowRecord* r : TopLevels()) {
            if (r->owner == rec && (r->style & WS_VISIBLE) && (r->style & WS_DISABLED) == 0)
                return r->hwnd;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd)
{
    if (hWnd == nullptr)
        return TopLevels().empty() ? nullptr : TopLevels().front()->hwnd;
    return GetWindow(hWnd, GW_CHILD);
}

HWND GetLastActivePopup(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    WindowRecord* popup = rec->lastActivePopup;
    if (popup && FindById(popup->id) == popup && (popup->style & WS_VISIBLE) && popup->owner)
        return popup->hwnd;
    return hWnd;
}

HWND GetDesktopWindow()
{
    qel::gui::EnsureToolkit();
    if (g_desktop == nullptr) {
        auto* rec = new WindowRecord;
        rec->id = Windows().Add(rec);
        rec->hwnd = HandleOf(rec->id);
        rec->wndClass = FindClass(L"AfxWnd");
        rec->wndProc = &::DefWindowProc;
        rec->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        rec->rcWindow = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        rec->rcClient = RECT{0, 0, g.width(), g.height()};
        g_desktop = rec;
    }
    return g_desktop->hwnd;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowRecord* rec = Find(hDlg);
    if (rec == nullptr)
        return nullptr;
    for (WindowRecord* c : rec->children) {
        if (static_cast<int>(c->ctrlId) == nIDDlgItem)
            return c->hwnd;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec && rec->IsChild() ? static_cast<int>(rec->ctrlId) : 0;
}

namespace {
BOOL EnumChildrenOf(WindowRecord* rec, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> list;
    for (WindowRecord* c : rec->children)
        list.push_back(c->hwnd);
    for (HWND h : list) {
        WindowRecord* c = Find(h);
        if (c == nullptr)
            continue;
        if (!proc(h, lParam))
            return FALSE;
        if ((c = Find(h)) != nullptr && !EnumChildrenOf(c, proc, lParam))
            return FALSE;
    }
    return TRUE;
}

WindowRecord* ChildAt(WindowRecord* rec, POINT clientPt, UINT flags)
{
    for (WindowRecord* c : rec->children) {
        if ((flags & CWP_SKIPINVISIBLE) && (c->style & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (PtInRect(&c->rcWindow, clientPt)) {
            if (c->hasWindowRgn && !c->windowRgn.contains(QPoint(clientPt.x - c->rcWindow.left, clientPt.y - c->rcWindow.top)))
                continue;
            return c;
        }
    }
    return nullptr;
}
} // namespace

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    WindowRecord* rec = Find(hWndParent);
    if (rec == nullptr || lpEnumFunc == nullptr)
        return FALSE;
    EnumChildrenOf(rec, lpEnumFunc, lParam);
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (lpEnumFunc == nullptr)
        return FALSE;
    std::vector<HWND> list;
    for (WindowRecord* r : TopLevels())
        list.push_back(r->hwnd);
    for (HWND h : list) {
        if (Find(h) && !lpEnumFunc(h, lParam))
            return FALSE;
    }
    return TRUE;
}

HWND WindowFromPoint(POINT Point)
{
    for (WindowRecord* top : TopLevels()) {
        if ((top->style & WS_VISIBLE) == 0 || top->minimized)
            continue;
        if (!PtInRect(&top->rcWindow, Point))
            continue;
        if (top->hasWindowRgn && !top->windowRgn.contains(QPoint(Point.x - top->rcWindow.left, Point.y - top->rcWindow.top)))
            continue;
        WindowRecord* rec = top;
        for (;;) {
            const POINT origin = ClientOriginOnScreen(*rec);
            const RECT client{origin.x, origin.y, origin.x + rec->rcClient.right - rec->rcClient.left,
                origin.y + rec->rcClient.bottom - rec->rcClient.top};
            if (!PtInRect(&client, Point))
                break;
            WindowRecord* child = ChildAt(rec, POINT{Point.x - origin.x, Point.y - origin.y}, CWP_SKIPINVISIBLE);
            if (child == nullptr)
                break;
            rec = child;
        }
        return rec->hwnd;
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND hWndParent, POINT Point, UINT uFlags)
{
    WindowRecord* rec = Find(hWndParent);
    if (rec == nullptr)
        return nullptr;
    const RECT client{0, 0, rec->rcClient.right - rec->rcClient.left, rec->rcClient.bottom - rec->rcClient.top};
    if (!PtInRect(&client, Point))
        return nullptr;
    WindowRecord* child = ChildAt(rec, Point, uFlags);
    return child ? child->hwnd : hWndParent;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) { return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL); }

HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName)
{
    WindowClass* cls = lpClassName ? FindClass(lpClassName) : nullptr;
    if (lpClassName && cls == nullptr)
        return nullptr;
    for (WindowRecord* r : TopLevels()) {
        if (cls && r->wndClass != cls)
            continue;
        if (lpWindowName && r->text != lpWindowName)
            continue;
        return r->hwnd;
    }
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SendMessage(item, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SetWindowText(item, lpString) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == nullptr) {
        if (lpString && cchMax > 0)
            lpString[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format(L"%d", static_cast<int>(uValue));
    else
        text.Format(L"%u", uValue);
    return SetDlgItemText(hDlg, nIDDlgItem, text);
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated)
        *lpTranslated = FALSE;
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == nullptr)
        return 0;
    const int n = GetWindowTextLength(item);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowText(item, text.data(), n + 1);
    const wchar_t* p = text.c_str();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+') {
        if (*p == L'-' && !bSigned)
            return 0;
        negative = *p == L'-';
        ++p;
    }
    if (*p < L'0' || *p > L'9')
        return 0;
    unsigned long long value = 0;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + static_cast<unsigned>(*p - L'0');
        if (value > 0xFFFFFFFFull)
            return 0;
        ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p != 0)
        return 0;
    if (bSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

// -------------------------------------------------------------- window data
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(rec->wndProc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(rec->hInstance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(rec->IsChild() ? (rec->parent ? rec->parent->hwnd : nullptr)
                                                                           : (rec->owner ? rec->owner->hwnd : nullptr));
    case GWLP_ID: return rec->IsChild() ? rec->ctrlId : reinterpret_cast<LONG_PTR>(rec->menu);
    case GWLP_USERDATA: return rec->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(rec->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(rec->exStyle);
    default:
        if (nIndex >= 0 && nIndex % 8 == 0 && static_cast<std::size_t>(nIndex / 8) < rec->extra.size())
            return rec->extra[static_cast<std::size_t>(nIndex / 8)];
        return 0;
    }
}

namespace {
void ChangeStyle(WindowRecord* rec, int which, DWORD newValue)
{
    const HWND h = rec->hwnd;
    STYLESTRUCT ss{which == GWL_STYLE ? rec->style : rec->exStyle, newValue};
    Deliver(*rec, WM_STYLECHANGING, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&ss));
    if ((rec = Find(h)) == nullptr)
        return;
    if (which == GWL_STYLE) {
        // Visibility and the child bit change only through their own functions.
        const DWORD keep = WS_VISIBLE | WS_CHILD;
        rec->style = (ss.styleNew & ~keep) | (rec->style & keep);
        if (rec->toolkitClient && rec->client)
            rec->client->setEnabled((rec->style & WS_DISABLED) == 0);
    } else {
        const bool wasTopmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
        rec->exStyle = ss.styleNew;
        const bool topmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
        if (wasTopmost != topmost && !rec->IsChild())
            rec->exStyle ^= WS_EX_TOPMOST; // only SetWindowPos changes the topmost state
    }
    Deliver(*rec, WM_STYLECHANGED, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&ss));
}
} // namespace

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    const LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWLP_WNDPROC:
        rec->wndProc = dwNewLong ? reinterpret_cast<WNDPROC>(dwNewLong) : &::DefWindowProc;
        break;
    case GWLP_HINSTANCE: rec->hInstance = reinterpret_cast<HINSTANCE>(dwNewLong); break;
    case GWLP_HWNDPARENT:
        if (!rec->IsChild()) {
            WindowRecord* owner = Find(reinterpret_cast<HWND>(dwNewLong));
            rec->owner = owner ? RootOf(owner) : nullptr;
        }
        break;
    case GWLP_ID:
        if (rec->IsChild())
            rec->ctrlId = dwNewLong;
        else
            rec->menu = reinterpret_cast<HMENU>(dwNewLong);
        break;
    case GWLP_USERDATA: rec->userData = dwNewLong; break;
    case GWL_STYLE: ChangeStyle(rec, GWL_STYLE, static_cast<DWORD>(dwNewLong)); break;
    case GWL_EXSTYLE: ChangeStyle(rec, GWL_EXSTYLE, static_cast<DWORD>(dwNewLong)); break;
    default:
        if (nIndex >= 0 && nIndex % 8 == 0 && static_cast<std::size_t>(nIndex / 8) < rec->extra.size())
            rec->extra[static_cast<std::size_t>(nIndex / 8)] = dwNewLong;
        else
            return 0;
    }
    return old;
}

namespace {
CString PropKey(LPCTSTR lpString)
{
    CString key;
    if (IS_INTRESOURCE(lpString))
        key.Format(L"#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(lpString)));
    else
        key = lpString;
    return key;
}
} // namespace

BOOL SetProp(HWND hWnd, LPCTSTR lpString, HANDLE hData)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpString == nullptr)
        return FALSE;
    rec->props[PropKey(lpString)] = hData;
    return TRUE;
}

HANDLE GetProp(HWND hWnd, LPCTSTR lpString)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpString == nullptr)
        return nullptr;
    auto it = rec->props.find(PropKey(lpString));
    return it == rec->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hWnd, LPCTSTR lpString)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpString == nullptr)
        return nullptr;
    auto it = rec->props.find(PropKey(lpString));
    if (it == rec->props.end())
        return nullptr;
    HANDLE h = it->second;
    rec->props.erase(it);
    return h;
}

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    if (Find(hWnd) == nullptr)
        return FALSE;
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : L"")) != 0;
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    lpString[0] = 0;
    if (Find(hWnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd)
{
    if (Find(hWnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---------------------------------------------------------------- placement
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || rec == g_desktop)
        return FALSE;
    const RECT oldRect = rec->rcWindow;
    WINDOWPOS wp{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
    if (uFlags & SWP_NOMOVE) {
        wp.x = oldRect.left;
        wp.y = oldRect.top;
    }
    if (uFlags & SWP_NOSIZE) {
        wp.cx = oldRect.right - oldRect.left;
        wp.cy = oldRect.bottom - oldRect.top;
    }
    if ((uFlags & SWP_NOSENDCHANGING) == 0) {
        Deliver(*rec, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if ((rec = Find(hWnd)) == nullptr)
            return FALSE;
    }
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);
    RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    if (wp.flags & SWP_NOMOVE) {
        newRect.left = oldRect.left;
        newRect.top = oldRect.top;
    }
    if (wp.flags & SWP_NOSIZE) {
        newRect.right = newRect.left + (oldRect.right - oldRect.left);
        newRect.bottom = newRect.top + (oldRect.bottom - oldRect.top);
    } else {
        newRect.right = newRect.left + wp.cx;
        newRect.bottom = newRect.top + wp.cy;
    }
    const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    const bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
        (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    const bool frameChanged = (wp.flags & SWP_FRAMECHANGED) != 0;
    const RECT oldClient = rec->rcClient;

    rec->rcWindow = newRect;
    if (!rec->minimized && !rec->maximized && !rec->IsChild())
        rec->rcNormal = newRect;
    if (rec->IsChild() && !rec->minimized && !rec->maximized)
        rec->rcNormal = newRect;
    if (sized || frameChanged) {
        RecalcNonClient(*rec);
        if ((rec = Find(hWnd)) == nullptr)
            return FALSE;
    }

    if ((wp.flags & SWP_NOZORDER) == 0) {
        HWND after = wp.hwndInsertAfter;
        if (!rec->IsChild()) {
            if (after == HWND_TOPMOST)
                rec->exStyle |= WS_EX_TOPMOST;
            else if (after == HWND_NOTOPMOST)
                rec->exStyle &= ~WS_EX_TOPMOST;
            if (rec->frame && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) {
                const bool topmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
                if (rec->frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
                    const bool visible = rec->frame->isVisible();
                    rec->geometryGuard = true;
                    rec->frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
                    if (visible)
                        rec->frame->show();
                    rec->geometryGuard = false;
                }
            }
            PlaceTopLevel(rec, after);
        } else
            PlaceChild(rec, after);
    }

    const bool showing = (wp.flags & SWP_SHOWWINDOW) && (rec->style & WS_VISIBLE) == 0;
    const bool hiding = (wp.flags & SWP_HIDEWINDOW) && (rec->style & WS_VISIBLE) != 0;
    if (sized || frameChanged) {
        ResizeSurface(*rec);
        const bool hRedraw = (rec->wndClass->style & CS_HREDRAW) && (newRect.right - newRect.left) != (oldRect.right - oldRect.left);
        const bool vRedraw = (rec->wndClass->style & CS_VREDRAW) && (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
        const int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
        const int nw = rec->rcClient.right - rec->rcClient.left, nh = rec->rcClient.bottom - rec->rcClient.top;
        if (hRedraw || vRedraw || frameChanged || oldClient.left != rec->rcClient.left || oldClient.top != rec->rcClient.top)
            Invalidate(*rec, nullptr, true, false);
        else {
            QRegion grown = QRegion(0, 0, nw, nh).subtracted(QRegion(0, 0, ow, oh));
            if (!grown.isEmpty())
                Invalidate(*rec, &grown, true, false);
        }
        ScheduleNcPaint(*rec);
    }
    if (showing) {
        rec->style |= WS_VISIBLE;
        rec->hiddenByRedraw = false;
        Invalidate(*rec, nullptr, true, false);
        ScheduleNcPaint(*rec);
    } else if (hiding)
        rec->style &= ~WS_VISIBLE;
    ApplyGeometry(*rec);
    if (rec->frame) {
        if (showing) {
            if (rec->minimized && !rec->IsChild())
                rec->frame->showMinimized();
            else
                rec->frame->show();
            if (rec->IsChild())
                PlaceChild(rec, GetWindow(hWnd, GW_HWNDPREV) ? GetWindow(hWnd, GW_HWNDPREV) : HWND_TOP);
        } else if (hiding)
            rec->frame->hide();
    }
    if (!rec->IsChild() && (wp.flags & SWP_NOACTIVATE) == 0 && (rec->style & WS_VISIBLE) &&
        ((wp.flags & SWP_NOZORDER) == 0 || showing) && (rec->style & WS_DISABLED) == 0) {
        ActivateInternal(rec, WA_ACTIVE);
        if ((rec = Find(hWnd)) == nullptr)
            return TRUE;
    }
    if (hiding && State().active == hWnd) {
        ActivateInternal(NextToActivate(rec), WA_ACTIVE);
        if ((rec = Find(hWnd)) == nullptr)
            return TRUE;
    }

    wp.x = newRect.left;
    wp.y = newRect.top;
    wp.cx = newRect.right - newRect.left;
    wp.cy = newRect.bottom - newRect.top;
    wp.flags &= ~(SWP_NOMOVE | SWP_NOSIZE | SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    if (!sized)
        wp.flags |= SWP_NOSIZE;
    const bool clientSized = (rec->rcClient.right - rec->rcClient.left) != (oldClient.right - oldClient.left) ||
        (rec->rcClient.bottom - rec->rcClient.top) != (oldClient.bottom - oldClient.top);
    const bool clientMoved = moved || rec->rcClient.left != oldClient.left || rec->rcClient.top != oldClient.top;
    if (!clientSized)
        wp.flags |= SWP_NOCLIENTSIZE;
    if (!clientMoved)
        wp.flags |= SWP_NOCLIENTMOVE;
    Deliver(*rec, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpRect == nullptr)
        return FALSE;
    *lpRect = WindowRectOnScreen(*rec);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpRect == nullptr)
        return FALSE;
    if (rec->minimized && !rec->IsChild())
        *lpRect = RECT{0, 0, 0, 0};
    else
        *lpRect = RECT{0, 0, rec->rcClient.right - rec->rcClient.left, rec->rcClient.bottom - rec->rcClient.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*rec);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*rec);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    POINT from{0, 0}, to{0, 0};
    if (hWndFrom && hWndFrom != GetDesktopWindow()) {
        WindowRecord* rec = Find(hWndFrom);
        if (rec == nullptr)
            return 0;
        from = ClientOriginOnScreen(*rec);
    }
    if (hWndTo && hWndTo != GetDesktopWindow()) {
        WindowRecord* rec = Find(hWndTo);
        if (rec == nullptr)
            return 0;
        to = ClientOriginOnScreen(*rec);
    }
    const int dx = from.x - to.x, dy = from.y - to.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || rec == g_desktop)
        return FALSE;
    const BOOL wasVisible = (rec->style & WS_VISIBLE) != 0;
    auto becomeVisible = [&](bool activate) -> bool {
        if ((rec->style & WS_VISIBLE) == 0) {
            Deliver(*rec, WM_SHOWWINDOW, TRUE, 0);
            if ((rec = Find(hWnd)) == nullptr)
                return false;
        }
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
        if (!activate || rec->IsChild())
            flags |= SWP_NOACTIVATE | SWP_NOZORDER;
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
        return (rec = Find(hWnd)) != nullptr;
    };
    auto setState = [&](bool minimize, bool maximize) {
        if (!rec->minimized && !rec->maximized)
            rec->rcNormal = rec->rcWindow;
        if (minimize)
            rec->restoreToMaximized = rec->maximized;
        RECT target = rec->rcNormal;
        if (maximize) {
            target = rec->IsChild() && rec->parent
                ? RECT{0, 0, rec->parent->rcClient.right - rec->parent->rcClient.left,
                      rec->parent->rcClient.bottom - rec->parent->rcClient.top}
                : WorkArea();
            rec->ptMaxPosition = POINT{target.left, target.top};
        }
        if (minimize) {
            target = RECT{-32000, -32000, -32000 + 160, -32000 + 28};
            rec->ptMinPosition = POINT{-32000, -32000};
        }
        rec->minimized = minimize;
        rec->maximized = maximize;
        rec->style = (rec->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | (minimize ? WS_MINIMIZE : 0) | (maximize ? WS_MAXIMIZE : 0);
        if (rec->frame && !rec->IsChild()) {
            rec->geometryGuard = true;
            if (minimize)
                rec->frame->showMinimized();
            else if (rec->frame->isMinimized())
                rec->frame->showNormal();
            rec->geometryGuard = false;
        }
        SetWindowPos(hWnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        rec = Find(hWnd);
    };

    switch (nCmdShow) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        Deliver(*rec, WM_SHOWWINDOW, FALSE, 0);
        if (Find(hWnd))
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        if (!rec->minimized) {
            setState(true, false);
            if (rec == nullptr)
                return wasVisible;
        }
        if (!becomeVisible(nCmdShow == SW_SHOWMINIMIZED))
            return wasVisible;
        if (nCmdShow != SW_SHOWMINIMIZED && State().active == hWnd)
            ActivateInternal(NextToActivate(rec), WA_ACTIVE);
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        if (!rec->maximized) {
            setState(false, true);
            if (rec == nullptr)
                return wasVisible;
        }
        becomeVisible(true);
        return wasVisible;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        if (rec->minimized && rec->restoreToMaximized && nCmdShow == SW_RESTORE)
            setState(false, true);
        else if (rec->minimized || rec->maximized)
            setState(false, false);
        if (rec == nullptr)
            return wasVisible;
        becomeVisible(true);
        return wasVisible;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        becomeVisible(false);
        return wasVisible;
    case SW_SHOW:
    default:
        becomeVisible(true);
        return wasVisible;
    }
}

BOOL ShowOwnedPopups(HWND hWnd, BOOL fShow)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    std::vector<HWND> owned;
    for (WindowRecord* r : TopLevels()) {
        if (r->owner == rec && (r->style & WS_POPUP))
            owned.push_back(r->hwnd);
    }
    for (HWND h : owned)
        ShowWindow(h, fShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    return TRUE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpwndpl == nullptr)
        return FALSE;
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = (rec->minimized && rec->restoreToMaximized) ? WPF_RESTORETOMAXIMIZED : 0;
    if (rec->minimized)
        lpwndpl->showCmd = SW_SHOWMINIMIZED;
    else if (rec->maximized)
        lpwndpl->showCmd = SW_SHOWMAXIMIZED;
    else
        lpwndpl->showCmd = (rec->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
    lpwndpl->ptMinPosition = rec->ptMinPosition;
    lpwndpl->ptMaxPosition = rec->ptMaxPosition;
    RECT normal = (rec->minimized || rec->maximized) ? rec->rcNormal : rec->rcWindow;
    if (!rec->IsChild()) {
        // Top-level placements are in work-area coordinates.
        const RECT work = WorkArea();
        OffsetRect(&normal, -work.left, -work.top);
    }
    lpwndpl->rcNormalPosition = normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpwndpl == nullptr)
        return FALSE;
    RECT normal = lpwndpl->rcNormalPosition;
    if (!rec->IsChild()) {
        const RECT work = WorkArea();
        OffsetRect(&normal, work.left, work.top);
    }
    rec->ptMinPosition = lpwndpl->ptMinPosition;
    rec->ptMaxPosition = lpwndpl->ptMaxPosition;
    if (rec->minimized || rec->maximized)
        rec->rcNormal = normal;
    else
        SetWindowPos(hWnd, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
    if ((rec = Find(hWnd)) == nullptr)
        return FALSE;
    rec->rcNormal = normal;
    UINT show = lpwndpl->showCmd;
    if (show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE) {
        ShowWindow(hWnd, show);
        if ((rec = Find(hWnd)) != nullptr)
            rec->restoreToMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
    } else if (show == SW_SHOWMAXIMIZED)
        ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    else if (show == SW_HIDE) {
        if (rec->minimized || rec->maximized)
            ShowWindow(hWnd, SW_RESTORE);
        ShowWindow(hWnd, SW_HIDE);
    } else
        ShowWindow(hWnd, static_cast<int>(show));
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (lpRect == nullptr)
        return FALSE;
    int frame = 0;
    if (dwStyle & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (dwStyle & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (dwExStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    if (dwExStyle & WS_EX_STATICEDGE)
        frame += GetSystemMetrics(SM_CXBORDER);
    InflateRect(lpRect, frame, frame);
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        lpRect->top -= (dwExStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
    if (bMenu)
        lpRect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    if (hRgn == nullptr) {
        rec->hasWindowRgn = false;
        rec->windowRgn = QRegion();
        if (rec->frame)
            rec->frame->clearMask();
    } else {
        const QRegion* region = RegionOf(hRgn);
        if (region == nullptr)
            return 0;
        rec->windowRgn = *region;
        rec->hasWindowRgn = true;
        if (rec->frame)
            rec->frame->setMask(rec->windowRgn);
        DeleteObject(hRgn); // the window owns the region from now on
    }
    if (bRedraw)
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn)
{
    WindowRecord* rec = Find(hWnd);
    QRegion* target = RegionOf(hRgn);
    if (rec == nullptr || target == nullptr || !rec->hasWindowRgn)
        return ERROR;
    *target = rec->windowRgn;
    return RegionComplexity(*target);
}

BOOL SystemParametersInfo(UINT uiAction, UINT, LPVOID pvParam, UINT)
{
    switch (uiAction) {
    case SPI_GETWORKAREA:
        if (pvParam == nullptr)
            return FALSE;
        qel::gui::EnsureToolkit();
        *static_cast<RECT*>(pvParam) = WorkArea();
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    default:
        return FALSE;
    }
}

// ------------------------------------------------------ activation and focus
HWND SetActiveWindow(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    const HWND old = State().active;
    if (rec == nullptr)
        return nullptr;
    ActivateInternal(rec, WA_ACTIVE);
    return Find(old) ? old : nullptr;
}

HWND GetActiveWindow()
{
    const HWND h = State().active;
    return Find(h) ? h : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    rec = RootOf(rec);
    RaiseOnDisplay(*rec);
    if (State().active == rec->hwnd)
        ActivateOnDisplay(*rec);
    ActivateInternal(rec, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL FlashWindow(HWND hWnd, BOOL)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (rec->frame)
        QApplication::alert(rec->frame);
    return State().active == hWnd;
}

HWND SetFocus(HWND hWnd)
{
    ThreadState& st = State();
    const HWND old = Find(st.focus) ? st.focus : nullptr;
    if (hWnd == nullptr) {
        SetFocusInternal(nullptr);
        return old;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (rec->minimized)
        return old;
    WindowRecord* root = RootOf(rec);
    if (st.active != root->hwnd) {
        ActivateInternal(root, WA_ACTIVE);
        if ((rec = Find(hWnd)) == nullptr)
            return old;
    }
    SetFocusInternal(rec);
    return old;
}

HWND GetFocus()
{
    const HWND h = State().focus;
    return Find(h) ? h : nullptr;
}

HWND SetCapture(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    const HWND old = Find(State().capture) ? State().capture : nullptr;
    if (rec == nullptr)
        return old;
    SetCaptureInternal(rec);
    GrabPointerOnDisplay(*rec);
    return old;
}

BOOL ReleaseCapture()
{
    WindowRecord* rec = Find(State().capture);
    if (rec && rec->client && QWidget::mouseGrabber() == rec->client)
        rec->client->releaseMouse();
    SetCaptureInternal(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    const HWND h = State().capture;
    return Find(h) ? h : nullptr;
}
