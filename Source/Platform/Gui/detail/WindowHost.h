// Inside the window layer: the window records behind HWNDs, the toolkit
// widgets that show them, the thread's message queue, and the hooks through
// which the rest of the platform (controls, dialogs, frames, the skin) plugs
// toolkit widgets into windows. Only code under Source/Platform includes it.
//
// Each window is two toolkit widgets: the frame (the whole window rectangle,
// showing the non-client ring and the window scroll bars) and, inside it at
// the client rectangle, the client widget, which hosts the child windows.
// The client widget is the platform's own (it shows the window's backing
// image) unless the window class supplies a toolkit control. Toolkit input
// arrives in an event filter, becomes Win32 messages in the thread's queue,
// and reaches the toolkit control again only when its window procedure lets
// DefWindowProc have it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "Platform/Core/String.h"
#include "Platform/Gui/HandleTable.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CWnd;
class QEvent;
namespace qel {
class EventLoop;
}
class QPaintDevice;
class QScrollBar;

namespace qel::gui::detail {

struct WindowRecord;
struct DcState;

// ------------------------------------------------------------- surfaces
// A backing image that DCs paint into: one per window, one per bitmap. The
// painter stays open while DCs use it, shared by them; each DC re-applies its
// clip and origin when it takes the painter over from another.
struct Surface {
    // What owns the paint device of a printer or preview surface. Declared
    // first, so that it outlives the painter.
    struct DeviceOwner {
        virtual ~DeviceOwner() = default;
    };
    std::unique_ptr<DeviceOwner> owner;
    QImage image;
    QPainter painter;
    int users = 0;
    const DcState* configuredFor = nullptr;
    unsigned configuredVersion = 0;
    // The window whose backing image this is (0 for bitmaps).
    std::uint32_t windowId = 0;
    // Changed area not yet shown by the widgets, in image coordinates.
    QRect dirty;
    // A surface may paint on another device (a printer) instead of the image.
    QPaintDevice* device = nullptr;
    QSize deviceSize;

    QPainter& Painter();
    void EndPainter();
    void Resize(const QSize& size, QRgb fill);
    void MarkDirty(const QRect& r);
};

// ---------------------------------------------------------------- classes
using WidgetFactory = std::function<QWidget*(WindowRecord& rec, QWidget* parent)>;

struct WindowClass {
    CString name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC wndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HICON hIconSm = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    CString menuName;
    // Creates the client widget (a toolkit control) of a window of this class;
    // empty for the platform's own client widget.
    WidgetFactory widgetFactory;
    std::vector<LONG_PTR> classExtra;
};

// Registers a class whose windows' client is a toolkit control. The window
// procedure handles the class's messages; what it gives DefWindowProc goes to
// the toolkit control (input) or the platform default.
ATOM RegisterToolkitClass(const WNDCLASSEX& wc, WidgetFactory factory);
WindowClass* FindClass(LPCTSTR name);

// --------------------------------------------------------------- records
struct ScrollBarState {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    UINT disabledArrows = ESB_ENABLE_BOTH;
    bool disableNoScroll = false;
    QScrollBar* widget = nullptr;
};

struct TrackState {
    DWORD flags = 0;
    DWORD hoverTime = 400;
    int hoverTimer = 0;
    POINT hoverPoint{0, 0};
};

struct WindowRecord {
    HWND hwnd = nullptr;
    std::uint32_t id = 0;
    WindowClass* wndClass = nullptr;
    WNDPROC wndProc = nullptr;
    CWnd* cwnd = nullptr;                 // the permanent object
    std::unique_ptr<CWnd> tempCWnd;       // FromHandle's wrapper
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR ctrlId = 0;                  // child windows: control id; top-level: menu handle
    LONG_PTR userData = 0;
    HINSTANCE hInstance = nullptr;
    WindowRecord* parent = nullptr;
    WindowRecord* owner = nullptr;
    std::vector<WindowRecord*> children;  // z-order, topmost first
    CString text;

    // Window rectangle in the parent's client coordinates (children) or the
    // screen's (top-level windows); client rectangle in window coordinates.
    RECT rcWindow{0, 0, 0, 0};
    RECT rcClient{0, 0, 0, 0};

    bool created = false;      // WM_CREATE has returned
    bool destroying = false;
    bool minimized = false;
    bool maximized = false;
    bool hiddenByRedraw = false;
    bool ncActive = false;     // the caption is drawn active
    int ncPressed = HTNOWHERE; // caption button held down
    RECT rcNormal{0, 0, 0, 0};
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    bool restoreToMaximized = false;

    // Painting: update region in client coordinates.
    QRegion update;
    // The last WM_PAINT of a control painted by its class went to the
    // control's default painting: the toolkit control draws itself.
    bool defaultPainted = false;
    bool eraseNeeded = false;
    bool ncDirty = false;
    bool internalPaint = false;
    std::shared_ptr<Surface> surface;
    QRegion windowRgn;
    bool hasWindowRgn = false;

    HFONT font = nullptr;
    HICON iconSmall = nullptr;
    HICON iconBig = nullptr;
    HMENU menu = nullptr;
    int menuBarHeight = 0;     // set by the menus for a menu bar in the non-client area
    std::vector<LONG_PTR> extra;
    std::map<CString, HANDLE> props;
    ScrollBarState scroll[2];
    TrackState track;
    WindowRecord* lastActivePopup = nullptr;
    // The window of a top-level window that last had the keyboard focus,
    // given the focus back when the top-level window is activated again.
    HWND lastFocus = nullptr;

    QPointer<QWidget> frame;
    QPointer<QWidget> client;
    bool toolkitClient = false;  // the client is a toolkit control
    bool geometryGuard = false;  // the toolkit is being told our geometry

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    int Width() const { return rcWindow.right - rcWindow.left; }
    int Height() const { return rcWindow.bottom - rcWindow.top; }
};

WindowRecord* Find(HWND hWnd);
WindowRecord* FindById(std::uint32_t id);
inline std::uint32_t IdOf(HWND hWnd) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hWnd)); }
inline HWND HandleOf(std::uint32_t id) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id)); }
// The window a toolkit widget belongs to (frame, client or scroll bar).
WindowRecord* FromWidget(const QObject* widget);
void RegisterWidget(const QObject* widget, WindowRecord& rec);
void UnregisterWidget(const QObject* widget);

// Top-level windows in z-order, topmost first.
std::vector<WindowRecord*>& TopLevels();

// Geometry helpers.
RECT WindowRectOnScreen(const WindowRecord& rec);
POINT ClientOriginOnScreen(const WindowRecord& rec);
bool IsVisibleChain(const WindowRecord& rec);
bool IsEnabledChain(const WindowRecord& rec);
// The window of a top-level window that last had the focus, while it is
// still one of its descendants that can take the focus; else null.
HWND RememberedFocus(HWND top);
WindowRecord* RootOf(WindowRecord* rec);
// Recomputes the client rectangle (WM_NCCALCSIZE) and tells the toolkit.
void RecalcNonClient(WindowRecord& rec);
void ApplyGeometry(WindowRecord& rec);
int Depth(const WindowRecord& rec);

// --------------------------------------------------------------- messages
// Calls the window procedure (with the per-thread bookkeeping every call into
// window code needs).
LRESULT Deliver(WindowRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam);
// The bookkeeping of one call into window code (the message being handled,
// the nesting depth); Deliver makes one around the window procedure.
class CallFrame {
public:
    CallFrame(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    ~CallFrame();
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    bool m_savedWaiting;
};
// The thread's message pre-translation: the application's, else the parent
// chain's PreTranslateMessage.
BOOL PreTranslate(MSG* msg);
// Pre-translation, translation and dispatch of one message from the queue.
void ProcessMessage(MSG& msg);
void PostInput(const MSG& msg, bool coalesceMove);
// Asks the toolkit's loop to give the platform a turn (thread-safe).
void RequestService();
bool IsUiThread();
// A Win32 loop (GetMessage, PeekMessage) is waiting in the toolkit: it takes
// the messages, WM_PAINT included, itself.
bool PumpIsWaiting();
void RemoveMessagesFor(std::uint32_t windowId);

// The toolkit event behind an input message, when the message came from a
// toolkit control; DefWindowProc hands such events back to the control.
struct InputRecord {
    std::unique_ptr<QEvent> event;
    QPointer<QWidget> target;
    std::u16string text;      // characters of a key press
    UINT vk = 0;
    LPARAM lParam = 0;
    bool sysKey = false;
    bool fromKeypad = false;
    UINT modifiers = 0;       // MK_SHIFT, MK_CONTROL, and MK_ALT below, at the time of the event
    int refs = 0;
};
constexpr UINT MK_ALT = 0x8000;
DWORD StoreInput(InputRecord&& record);
InputRecord* FindInput(DWORD ticket);
const MSG* CurrentMessage();
// The queued message DispatchMessage is handing out (with its input ticket).
const MSG* CurrentDispatchedMessage();
// Hands the toolkit event of the current input message to its control
// (DefWindowProc of toolkit classes); wParam of WM_CHAR replaces the text.
bool ReplayInput(WindowRecord& rec, UINT msg, WPARAM wParam);

// ----------------------------------------------------------------- state
struct ThreadState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND mouseWindow = nullptr;     // window of the last client mouse message
    HWND toolkitGrab = nullptr;     // a toolkit control got a button press
    HWND cursorWindow = nullptr;    // where the cursor is being set (WM_SETCURSOR)
    HWND ncMouseWindow = nullptr;   // window of the last non-client mouse message
    RECT clipCursor{0, 0, 0, 0};
    bool hasClipCursor = false;
    POINT cursorPos{0, 0};
    HCURSOR cursor = nullptr;
    int cursorShowCount = 0;
    bool appActive = false;
    int dispatchDepth = 0;
};
ThreadState& State();

void SetFocusInternal(WindowRecord* rec);
// `askDisplay` false: the display reported the window active itself, and is
// not asked again (asking would echo back after a newer request).
void ActivateInternal(WindowRecord* rec, UINT how, bool askDisplay = true);

// The toolkit's window system (WindowSystem.cpp): false on the offscreen
// platform, where the window records alone decide stacking, activation and
// the pointer, and nothing is asked of the toolkit.
bool RealDisplay();
void RaiseOnDisplay(WindowRecord& rec);
// Another program's top-level window on the display, as EnumThreadWindows
// hands it out (ThreadWindows.cpp), and whether the display shows it.
bool IsDisplayWindowHandle(HWND hWnd);
bool IsDisplayWindowViewable(HWND hWnd);
// Asks the window system to activate the window's frame.
void ActivateOnDisplay(WindowRecord& rec);
// How many times the display has been asked to activate a window.
unsigned long ActivationRequestCount();
// Whether a toolkit activation report is to be followed: not while it is an
// echo of an older request of ours.
bool FollowToolkitActivation(const WindowRecord& rec, bool active);
// The topmost visible, enabled window that `owner` owns (the modal dialog
// that disabled it), or null.
WindowRecord* EnabledOwnedPopup(const WindowRecord& owner);
void GrabPointerOnDisplay(WindowRecord& rec);
// The pointer's position from the window system, when it has moved since it
// was last read; false where there is no pointer. Simulated input places the
// cursor without moving the pointer (NoteSimulatedPointer), and keeps its
// place until the pointer really moves.
bool PointerMovedOnDisplay(POINT& pt);
void NoteSimulatedPointer();
// Simulated keys from now on: the async state of Shift, Ctrl and Alt is what
// they said (the toolkit knows only the real keyboard).
void NoteSimulatedKeyboard();
void SetCaptureInternal(WindowRecord* rec);

// ----------------------------------------------------------------- paint
void Invalidate(WindowRecord& rec, const QRegion* clientRegion, bool erase, bool children);
void ScheduleNcPaint(WindowRecord& rec);
void FlushSurfaces();
void NotePendingSurface(const std::shared_ptr<Surface>& surface);
// Sends the pending WM_NCPAINT / WM_PAINT of a window at once.
void PaintNow(WindowRecord& rec);
WindowRecord* NextWindowToPaint(HWND filter);
void DefaultNcPaint(WindowRecord& rec, HRGN hrgn);
QRgb ClassBackground(const WindowRecord& rec);
void ResizeSurface(WindowRecord& rec);

// Keyboard and mouse (Input.cpp).
void ApplySyncKeyState(const MSG& msg);
UINT TranslateQtKey(int key, unsigned modifiers, quint32 nativeScanCode, bool& extended, bool& keypad);
UINT ScanCodeOf(UINT vk);
bool HandleToolkitEvent(QObject* watched, QEvent* event);
void UpdateCursorFor(WindowRecord& rec);
QCursor CursorFromHandle(HCURSOR hCursor);

// Scroll bars.
void LayoutScrollBars(WindowRecord& rec);
void DestroyScrollBars(WindowRecord& rec);
// The rules a window's bars and the scroll bar control share: the highest
// position the page allows, and a SCROLLINFO change (by its mask) applied
// with the page and the position brought within the range.
int ScrollMaxPos(const SCROLLINFO& si);
void ApplyScrollInfo(SCROLLINFO& si, const SCROLLINFO& change);

// Routes a toolkit widget's input into the window's messages; the controls
// call it for the inner widgets of composite toolkit controls.
void InstallInputFilter(QWidget* widget, WindowRecord& rec);

// Non-client geometry (NonClient.cpp).
RECT CaptionRect(const WindowRecord& rec);
void CaptionButtons(const WindowRecord& rec, RECT& close, RECT& maximize, RECT& minimize);
LRESULT DefaultHitTest(WindowRecord& rec, POINT screen);
void DefaultCalcSize(const WindowRecord& rec, RECT& rc);
void TrackMoveSize(HWND hwnd, UINT command, POINT start);

// The platform's own widgets.
QWidget* CreateFrameWidget(WindowRecord& rec, QWidget* parent, bool topLevel);
QWidget* CreateClientWidget(WindowRecord& rec, QWidget* parent);

// Called when the toolkit resized, moved or changed the state of a top-level
// window by itself (a window manager).
void OnToolkitGeometry(WindowRecord& rec);
void OnToolkitClose(WindowRecord& rec);
void OnToolkitActivation(WindowRecord& rec, bool active);

// Hooks for the other halves of the platform.
struct WindowHooks {
    // After a window's widgets exist, before WM_NCCREATE (the skin styles frames).
    std::function<void(WindowRecord&)> windowCreated;
};
WindowHooks& Hooks();

// CreateWindowEx with the CWnd that the new window is attached to before
// its first message (the class library's creation hook).
HWND CreateWindowHooked(const CREATESTRUCT& cs, CWnd* hook, bool* hookTaken = nullptr);
void FreeDestroyedRecords();
void StartDispatcher();
// The UI thread's event loop for the code below the window layer.
qel::EventLoop& ToolkitLoop();
// Answers every SendMessage still waiting on the UI thread (at exit).
void FinishSentMessages();

} // namespace qel::gui::detail

namespace qel::gui {
// Starts the toolkit with the program's arguments (they must outlive it).
void StartToolkit(int& argc, char** argv);
} // namespace qel::gui

namespace qel::gui::detail {
// Drawing outside WM_PAINT on a window whose client is a toolkit control
// (an inverted drag mark on a list box): the control's picture is copied
// into the backing image when the DC is taken, so that what the DC draws
// (XOR included) lands on what the user sees, and the image is shown over
// the control from the DC's release until it equals that picture again
// (the same mark drawn twice) or the window is invalidated, when the control
// shows itself again.
void BeginToolkitDrawing(WindowRecord& rec);
void EndToolkitDrawing(WindowRecord& rec);
void DropToolkitDrawing(WindowRecord& rec);
} // namespace qel::gui::detail
