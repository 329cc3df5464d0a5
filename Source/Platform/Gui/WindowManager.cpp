// Window records: their table, creation and destruction, classes, and the
// data a window keeps (styles, properties, text). The other concerns of
// windows have files of their own: WindowRelations.cpp (parents, owners,
// children and z-order), WindowGeometry.cpp (rectangles, showing and
// placement) and WindowFocus.cpp (focus, activation and capture).
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include "Platform/Gui/detail/WindowManagerHost.h"

#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cwchar>

namespace qel::gui::detail {
namespace {

// Keeps a record for each window behind a numeric handle and takes it from creation to
// destruction. CreateWindowHooked finds the class, builds the record and its Qt widgets, attaches
// the C++ object if there is one, and only then delivers the creation messages; DestroyWindow
// undoes this in a fixed order. A message handler can destroy the very window it serves, so code
// that goes on after a delivery looks the record up again by handle or id. A destroyed record
// leaves the handle table at once, but its memory waits in the graveyard until no dispatch is
// running.
HandleTable<WindowRecord>& Windows()
{
    // Allocated on first use and never deleted, so lookups still work while other static objects
    // are being destroyed at exit.
    static auto* table = new HandleTable<WindowRecord>;
    return *table;
}

// Maps a widget to a window id rather than to a record pointer, so FromWidget still has to go
// through the handle table.
QHash<const QObject*, std::uint32_t>& WidgetMap()
{
    static auto* map = new QHash<const QObject*, std::uint32_t>;
    return *map;
}

// Each class is held by its own pointer, so its address stays fixed when the vector grows; window
// records keep raw WindowClass pointers. Entries are not erased, even by UnregisterClass.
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

// Null until GetDesktopWindow first runs. DestroyWindow refuses this record, so the pointer stays
// valid once set.
WindowRecord* g_desktop = nullptr;
// Counts up with each class added and does not reuse a value. 0xC000 is where Windows starts its
// atoms for string names.
ATOM g_nextAtom = 0xC000;
int g_cascade = 0;

void EnsureStandardClasses();

// Returns null for a missing name or a string name already in use. A class given an integer name
// skips the duplicate check, is stored with an empty name and gets a new atom, by which FindClass
// can then find it.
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
    // Only a string is kept; an integer resource id leaves menuName empty.
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        cls->menuName = wc.lpszMenuName;
    cls->widgetFactory = std::move(factory);
    // Rounds the byte count up to eight-byte slots: 12 bytes give (12 + 7) / 8 = 2 slots, and zero
    // or a negative count gives none.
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
    // Set before the classes are added, because AddClass calls FindClass, which calls this
    // function again; setting it later would recurse without end.
    done = true;
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Win32 lets a class name a system colour as its index plus one, which keeps colour index 0
    // distinct from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"AfxWnd";
    AddClass(wc, {});
    // AddClass copies the fields, so the same structure can be changed and used for the next class
    // without touching the one before.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpszClassName = L"AfxFrameOrView";
    AddClass(wc, {});
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    // Room for the dialog manager's own values in each dialog window. It is set just before the
    // last class, so the two classes above ask for no extra bytes.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = L"#32770";
    AddClass(wc, {});
}

// Tells a new window its client size and then its position. The handle is saved first because the
// WM_SIZE handler may destroy the window, in which case WM_MOVE is not sent.
void SendSizeAndMove(WindowRecord& rec)
{
    const HWND h = rec.hwnd;
    const UINT type = rec.minimized ? SIZE_MINIMIZED : rec.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const int cw = rec.rcClient.right - rec.rcClient.left;
    const int ch = rec.rcClient.bottom - rec.rcClient.top;
    Deliver(rec, WM_SIZE, type, MAKELPARAM(rec.minimized ? 0 : cw, rec.minimized ? 0 : ch));
    if (WindowRecord* again = Find(h)) {
        // rcClient is relative to the window's corner, so the two are added: a window at 100 with
        // a client offset of 8 reports 108.
        const POINT origin{again->rcWindow.left + again->rcClient.left, again->rcWindow.top + again->rcClient.top};
        Deliver(*again, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
}

void FreeGraves()
{
    // While a message is being dispatched, a caller further up the stack may still hold a pointer
    // to a destroyed record. Such records stay until a later call finds the depth at zero.
    if (State().dispatchDepth == 0)
        Graveyard().clear();
}

} // namespace

// The null test matters: before the desktop record exists g_desktop is null too, and a null
// argument would otherwise match it.
bool IsDesktop(const WindowRecord* rec) { return rec != nullptr && rec == g_desktop; }

// A plain static, so there is one instance for the whole process and not one for each thread.
// Creating and destroying windows is limited to the UI thread.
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

// Holds borrowed pointers. DestroyWindow must take a record out of here before it goes to the
// graveyard.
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
    // A handle's value is its 32-bit id. Without this test the cast below would drop the high
    // bits, and 0x100000005 would find window 5.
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

// More than one widget can lead to the same record; DestroyWindow removes the entries of both the
// frame and the client. Inserting a widget again replaces its earlier id.
void RegisterWidget(const QObject* widget, WindowRecord& rec)
{
    if (widget)
        WidgetMap().insert(widget, rec.id);
}

void UnregisterWidget(const QObject* widget) { WidgetMap().remove(widget); }

// Matches an integer name by atom and a string name without regard to case. The first string that
// is not found also brings in the standard controls and is then searched for once more.
WindowClass* FindClass(LPCTSTR name)
{
    EnsureStandardClasses();
    if (name == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        // The pointer value is itself the atom. Unregistered classes carry atom 0, which cannot be
        // asked for here because a null name has already returned.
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
        // Set before the call, since registering a control class comes back through AddClass to
        // this function. It also makes the repeated search below end after one more pass.
        standardControlsAsked = true;
        EnsureStandardControls();
        return FindClass(name);
    }
    return nullptr;
}

// The factory, if given, makes the client widget of each window of the class; an empty one leaves
// that to CreateClientWidget. Returns 0 when AddClass refuses the class.
ATOM RegisterToolkitClass(const WNDCLASSEX& wc, WidgetFactory factory)
{
    EnsureStandardClasses();
    WindowClass* cls = AddClass(wc, std::move(factory));
    return cls ? cls->atom : 0;
}

// Walks from the window up to and including its first ancestor that is not a child; owners are not
// looked at. A button in a disabled dialog therefore gives false here, while IsWindowEnabled,
// which tests only the button's own bit, gives TRUE.
bool IsEnabledChain(const WindowRecord& rec)
{
    for (const WindowRecord* p = &rec; p; p = p->IsChild() ? p->parent : nullptr) {
        if (p->style & WS_DISABLED)
            return false;
    }
    return true;
}

// Returns null if the class or parent is not found, if a handler refuses the creation, or if the
// window is gone by the end. hookTaken reports that the hook was attached to the record, which can
// be true even when null is returned, so the caller can tell whether the object has already
// received messages.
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
    // HWND_MESSAGE is a marker and not a window, so it counts as having no parent; together with
    // WS_CHILD it makes the creation fail.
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
    // WS_CAPTION contains WS_DLGFRAME, so an overlapped window, which has just been given a
    // caption, gets the window edge too. This test has to follow that step.
    DWORD exStyle = cs.dwExStyle;
    if ((exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_THICKFRAME) && !(style & WS_CHILD)) ||
        ((style & WS_DLGFRAME) && !(style & WS_CHILD)))
        exStyle |= WS_EX_WINDOWEDGE;

    auto owned = std::make_unique<WindowRecord>();
    WindowRecord* rec = owned.get();
    const std::uint32_t id = Windows().Add(rec);
    if (id == 0)
        return nullptr;
    // Until the table has given an id, the unique_ptr frees the record on failure. From here on
    // the record belongs to the window's life, and DestroyWindow hands it to the graveyard.
    owned.release();
    rec->id = id;
    rec->hwnd = HandleOf(id);
    rec->wndClass = cls;
    rec->wndProc = cls->wndProc;
    // These three bits are held back, so the creation messages meet a hidden window in its normal
    // state. ShowWindow applies them at the end, from the local style.
    rec->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    rec->exStyle = exStyle;
    rec->hInstance = cs.hInstance;
    // One slot more than the rounded size: a class with no extra bytes gets 7 / 8 + 1 = 1, so
    // offset 0 can be used in every window created here.
    rec->extra.assign(static_cast<std::size_t>(std::max(0, cls->cbWndExtra) + 7) / 8 + 1, 0);
    rec->surface = std::make_shared<Surface>();
    rec->surface->windowId = id;

    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (style & WS_CHILD) {
        rec->parent = parentRec;
        // As in Win32, the menu argument of a child window carries its control id.
        rec->ctrlId = reinterpret_cast<LONG_PTR>(cs.hMenu);
        parentRec->children.push_back(rec);
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (cx == CW_USEDEFAULT)
            cx = cy = 0;
    } else {
        // The given parent may be a control; RootOf turns it into the window to store as owner.
        // SetWindowLongPtr does the same for GWLP_HWNDPARENT.
        rec->owner = parentRec ? RootOf(parentRec) : nullptr;
        rec->menu = cs.hMenu;
        const RECT work = WorkArea();
        if (x == CW_USEDEFAULT) {
            // Moves each default-placed window 26 pixels further right and down: 0, 26, up to 182
            // for the eighth, and the ninth starts again at 0.
            const int step = (g_cascade++ % 8) * 26;
            x = work.left + step;
            y = work.top + step;
        }
        // A default width also replaces the height. A work area of 1920 by 1040 gives 1440 by 780.
        if (cx == CW_USEDEFAULT) {
            cx = (work.right - work.left) * 3 / 4;
            cy = (work.bottom - work.top) * 3 / 4;
        }
        PlaceTopLevel(rec, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
    }
    // Negative sizes become zero, so the rectangle is never inverted.
    rec->rcWindow = RECT{x, y, x + std::max(0, cx), y + std::max(0, cy)};
    rec->rcNormal = rec->rcWindow;

    // A child's frame sits in its parent's client widget, an owned window's frame under its
    // owner's frame. Qt deletes child widgets together with their parent, so DestroyWindow has to
    // deal with owned windows and children before the frame goes.
    QWidget* parentWidget = nullptr;
    if (rec->IsChild())
        parentWidget = parentRec->client;
    else if (rec->owner)
        parentWidget = rec->owner->frame;
    rec->frame = CreateFrameWidget(*rec, parentWidget, !rec->IsChild());
    // A factory may return null; the window then gets a plain client widget, and toolkitClient
    // stays false so that enabling does not touch that widget.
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

    // The object is attached before the first message, so it sees every creation message. The
    // procedure it replaces is kept in m_pfnSuper, except when that is already AfxWndProc, which
    // would make the chain point back to itself.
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
    // Handlers get the resolved position and size in place of CW_USEDEFAULT, along with the show
    // bits the caller asked for, which rec->style does not hold yet.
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
        // The handler may have destroyed the window and the record may already be freed, so the
        // old pointer must not be used. The same lookup follows the later deliveries.
        rec = Find(hwnd);
        if (rec == nullptr)
            return nullptr;
    }
    // A zero answer refuses the window. It is destroyed here only if the handler has not done so
    // already.
    if (!Deliver(*rec, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Find(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }
    rec = Find(hwnd);
    if (rec == nullptr)
        return nullptr;
    // Settles the client rectangle first, because the initial update region below is made from it
    // and covers the whole client area.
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

    // Only -1 aborts the creation; any other answer lets it go on.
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
    // Reads the local style, since the record's copy lost these bits above. If both maximize and
    // minimize are asked for, maximize wins.
    if (style & WS_VISIBLE) {
        int show = SW_SHOW;
        if (style & WS_MAXIMIZE)
            show = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            show = SW_SHOWMINIMIZED;
        ShowWindow(hwnd, show);
    }
    // Showing the window runs handlers as well, so it may be gone by now.
    return Find(hwnd) ? hwnd : nullptr;
}

// Posts the close command instead of destroying the window here, so the window procedure gets to
// decide. Classes with CS_NOCLOSE ignore the request.
void OnToolkitClose(WindowRecord& rec)
{
    const HWND h = rec.hwnd;
    if ((rec.wndClass->style & CS_NOCLOSE) == 0)
        PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FreeDestroyedRecords() { FreeGraves(); }

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ------------------------------------------------------------------ classes
ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (lpWndClass == nullptr)
        return 0;
    // Zeroed first, so the small icon, which WNDCLASS does not have, stays null.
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
    // The desktop record counts as well: once it exists, AfxWnd is in use and cannot be
    // unregistered.
    Windows().ForEach([&](std::uint32_t, WindowRecord* r) { inUse = inUse || r->wndClass == cls; });
    if (inUse)
        return FALSE;
    // The entry stays in the list but can no longer be found under its old name or atom, so that
    // name is free to be registered again.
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
    // Points into the class's own string, so it holds only until the class is unregistered, which
    // replaces the name.
    lpWndClass->lpszClassName = cls->name.GetString();
    return TRUE;
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || lpClassName == nullptr || nMaxCount <= 0)
        return 0;
    // nMaxCount includes the terminator: with room for 4, AfxWnd is cut to Afx and 3 is returned.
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
        // The index is a byte offset, so offsets 8 to 15 all reach the second slot. Negative
        // indexes not handled above give 0.
        if (nIndex >= 0 && static_cast<std::size_t>(nIndex) / 8 < cls->classExtra.size())
            return static_cast<ULONG_PTR>(cls->classExtra[static_cast<std::size_t>(nIndex) / 8]);
        return 0;
    }
}

// Changes the class shared by all its windows. A new procedure affects only windows created later,
// because each record took its own copy at creation. The module handle and the extra byte counts
// cannot be set; those indexes are negative, fall to the default case and return 0.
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
    // The values follow the member order of CREATESTRUCT, where height comes before width and y
    // before x.
    CREATESTRUCT cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
        lpWindowName, lpClassName, dwExStyle};
    return CreateWindowHooked(cs, nullptr);
}

// Takes a window down from the outside in: owned windows, visibility, capture, focus and
// activation, WM_DESTROY, children, WM_NCDESTROY, and last the links, widgets and table entry. The
// desktop is refused.
BOOL DestroyWindow(HWND hWnd)
{
    if (!IsUiThread())
        return FALSE;
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || IsDesktop(rec))
        return FALSE;
    // A handler may call this again for the same window; that call reports success and leaves the
    // work to the one already running.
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
    // Handles are collected first because each nested call removes entries from this list, which
    // would break the loop.
    for (WindowRecord* r : TopLevels()) {
        if (r->owner == FindById(id))
            ownedWindows.push_back(r->hwnd);
    }
    for (HWND h : ownedWindows)
        DestroyWindow(h);
    if ((rec = FindById(id)) == nullptr)
        return TRUE;

    const bool wasVisible = (rec->style & WS_VISIBLE) != 0;
    // The bit is cleared and the frame hidden before WM_DESTROY, so its handler already sees an
    // invisible window.
    rec->style &= ~WS_VISIBLE;
    if (rec->frame && wasVisible)
        rec->frame->hide();
    if (WindowRecord* cap = Find(st.capture); cap && IsDescendant(cap, rec))
        SetCaptureInternal(nullptr);
    if (WindowRecord* focus = Find(st.focus); focus && IsDescendant(focus, rec)) {
        // Focus inside the doomed window moves to its parent, but only if that parent is staying;
        // otherwise nothing has the focus.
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
    // Children go after WM_DESTROY, so the parent's handler can still reach them, for instance to
    // read a control. Handles are copied because each child removes itself from the parent's list.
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
    // Handlers above may have given focus, capture or activation back to this window, so the state
    // is cleared directly here, without sending messages.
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
    // These are raw pointers, and a handler may have created another owned window since the pass
    // above; one left set would point to freed memory.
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
    // Must come before the widgets are deleted, since Qt may give a new widget the same address.
    UnregisterWidget(rec->frame);
    UnregisterWidget(rec->client);
    if (rec->frame) {
        rec->frame->hide();
        // Deferred, because this can run inside an event handler of that same widget.
        rec->frame->deleteLater();
    }
    Windows().Remove(id);
    // The graveyard takes ownership. The handle no longer resolves, but pointers held by running
    // dispatches stay valid for now.
    Graveyard().emplace_back(rec);
    FreeGraves();
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }

BOOL IsWindowVisible(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    // A handle not in the table is passed to IsDisplayWindowViewable instead of being reported as
    // hidden.
    if (rec == nullptr)
        return IsDisplayWindowViewable(hWnd) ? TRUE : FALSE;
    return IsVisibleChain(*rec);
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
    // Without a change no message is sent: for TRUE on an enabled window, wasDisabled is 0, the
    // two sides are both 1, and 0 is returned.
    if (bEnable == !wasDisabled)
        return wasDisabled;
    if (bEnable)
        rec->style &= ~WS_DISABLED;
    else {
        rec->style |= WS_DISABLED;
        ThreadState& st = State();
        // A disabled window takes no input, so focus or capture held by it or by anything inside
        // it is dropped.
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

// Builds the record by hand on first use, without widgets, creation messages or a place in the
// top-level list.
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
        // Left plus width is used because QRect's right() is one less, while a RECT excludes its
        // right edge: a screen 1920 wide at 0 needs 1920, not 1919.
        rec->rcWindow = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        rec->rcClient = RECT{0, 0, g.width(), g.height()};
        g_desktop = rec;
    }
    return g_desktop->hwnd;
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
        // Only offsets that are multiples of eight are accepted: 8 reads the second slot, 12
        // returns 0.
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
    // The handler may alter ss.styleNew, and the altered value is what gets stored below.
    Deliver(*rec, WM_STYLECHANGING, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&ss));
    if ((rec = Find(h)) == nullptr)
        return;
    if (which == GWL_STYLE) {
        // Visibility and the child bit change only through their own functions.
        const DWORD keep = WS_VISIBLE | WS_CHILD;
        // Takes the new bits except these two, which keep their present state. Setting WS_VISIBLE
        // this way therefore does not show a window.
        rec->style = (ss.styleNew & ~keep) | (rec->style & keep);
        if (rec->toolkitClient && rec->client)
            rec->client->setEnabled((rec->style & WS_DISABLED) == 0);
    } else {
        const bool wasTopmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
        rec->exStyle = ss.styleNew;
        const bool topmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
        // The bit has just changed, so flipping it restores the former state.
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
        // Null selects DefWindowProc, so the record is never left without a procedure.
        rec->wndProc = dwNewLong ? reinterpret_cast<WNDPROC>(dwNewLong) : &::DefWindowProc;
        break;
    case GWLP_HINSTANCE: rec->hInstance = reinterpret_cast<HINSTANCE>(dwNewLong); break;
    case GWLP_HWNDPARENT:
        // Sets the owner of a top-level window; for a child nothing changes. A handle that is not
        // found clears the owner.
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
    // rec is not used after this call, because the style messages may have destroyed the window.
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
// An integer atom becomes text, so atom 123 and the string #123 name the same property.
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
    // Null means either that there is no such property or that null was stored.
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
    // Goes through the window procedure, so a control can handle its own text. A null string is
    // sent as an empty one.
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : L"")) != 0;
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    // Ended first, so the caller has an empty string if the window does not exist or its procedure
    // writes nothing.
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
