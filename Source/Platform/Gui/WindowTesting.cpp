/*
 * Lets a test look at windows and drive them. Pictures come from the toolkit's rendering of a
 * window or from the real screen, and are kept as 32-bit RGB so that they can be compared pixel by
 * pixel. Input takes one of two ways: the simulating functions hand toolkit events straight to the
 * widget that should get them, while the display functions go through the X server on the
 * toolkit's own connection. Typed keys and test-extension clicks are followed by a mark that
 * travels through the server, and the call pumps events until it returns or a time limit passes.
 */
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "Platform/Gui/WindowTesting.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinApp.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace qel::gui::detail;

// Copies of a CWindowImage share this object, so the picture must not be changed once it is handed
// out. The methods only read it, and Part() makes a new one.
struct qel::gui::CWindowImage::Data {
    QImage image;
};

namespace qel::gui {

CWindowImage::CWindowImage() = default;
CWindowImage::~CWindowImage() = default;
CWindowImage::CWindowImage(const CWindowImage&) = default;
CWindowImage& CWindowImage::operator=(const CWindowImage&) = default;
CWindowImage::CWindowImage(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

// True without data as well as with an empty picture. The other methods test this before they
// touch m_data.
bool CWindowImage::IsNull() const { return !m_data || m_data->image.isNull(); }
int CWindowImage::Width() const { return IsNull() ? 0 : m_data->image.width(); }
int CWindowImage::Height() const { return IsNull() ? 0 : m_data->image.height(); }

COLORREF CWindowImage::GetPixel(int x, int y) const
{
    if (IsNull() || !m_data->image.rect().contains(x, y))
        return CLR_INVALID;
    // The two colour types order their bytes differently: QRgb has blue in the lowest byte,
    // COLORREF has red there.
    return FromQRgb(m_data->image.pixel(x, y));
}

// The right and bottom edges are not counted. The rectangle may reach beyond the picture: GetPixel
// gives CLR_INVALID there, which cannot equal a colour masked to 24 bits.
int CWindowImage::CountPixels(const RECT& rect, COLORREF color) const
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += GetPixel(x, y) == (color & 0xFFFFFF);
    return count;
}

BOOL CWindowImage::SavePng(LPCTSTR path) const
{
    if (IsNull() || path == nullptr)
        return FALSE;
    return m_data->image.save(QString::fromStdString(qel::WideToUtf8(path)), "PNG");
}

// Counts pixels, not channels, so the result lies between 0 and the larger picture's area. Two
// null images are equal; if just one is null, all pixels of the other count as different.
int CWindowImage::CountDifferences(const CWindowImage& other, int tolerance) const
{
    if (IsNull() || other.IsNull())
        return IsNull() && other.IsNull() ? 0 : std::max(Width() * Height(), other.Width() * other.Height());
    const QImage& a = m_data->image;
    const QImage& b = other.m_data->image;
    // Pictures of different size are not compared at all: 10 by 10 against 20 by 10 gives 200.
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a row as QRgb needs 32 bits per pixel, which is why the functions that fill an
        // image convert it to Format_RGB32.
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb ca = pa[x], cb = pb[x];
            // The tolerance applies to each channel and is inclusive: with 8, red 100 and 108
            // match while 100 and 109 differ. Alpha is ignored.
            if (std::abs(qRed(ca) - qRed(cb)) > tolerance || std::abs(qGreen(ca) - qGreen(cb)) > tolerance ||
                std::abs(qBlue(ca) - qBlue(cb)) > tolerance)
                ++count;
        }
    }
    return count;
}

CWindowImage CWindowImage::Part(const RECT& rect) const
{
    if (IsNull())
        return CWindowImage();
    auto data = std::make_shared<Data>();
    // Cut to the picture, because copy() would fill the area outside with padding. A part that
    // crosses the edge comes out smaller: 50 pixels from x 80 of a 100 pixel wide picture give 20.
    const QRect r = QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top) & m_data->image.rect();
    data->image = m_data->image.copy(r);
    return CWindowImage(data);
}

// A null image also counts as one colour, so a test for a blank window should ask IsNull() too.
bool CWindowImage::IsOneColour() const
{
    if (IsNull())
        return true;
    const QImage& a = m_data->image;
    // The top byte carries no colour in this format and is masked off here and in the loop.
    const QRgb first = a.pixel(0, 0) & 0xFFFFFF;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((p[x] & 0xFFFFFF) != first)
                return false;
        }
    }
    return true;
}

namespace {
// Brings a window and then its children, level by level, up to date, so that no pending paint is
// missing from a picture.
void PaintTree(HWND hWnd)
{
    UpdateWindow(hWnd);
    for (HWND child = GetTopWindow(hWnd); child; child = GetNextWindow(child, GW_HWNDNEXT))
        PaintTree(child);
}
} // namespace

CWindowImage GrabWindow(HWND hWnd, BOOL clientOnly)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || !rec->frame)
        return CWindowImage();
    PaintTree(hWnd);
    FlushSurfaces();
    // Painting runs window code that may destroy the window, so the record is looked up again
    // instead of trusting the old pointer.
    if ((rec = Find(hWnd)) == nullptr)
        return CWindowImage();
    auto data = std::make_shared<CWindowImage::Data>();
    QWidget* widget = clientOnly ? rec->client.data() : rec->frame.data();
    if (widget == nullptr)
        return CWindowImage();
    // The toolkit renders the widget anew rather than reading the screen, so this also works
    // offscreen and for a window covered by others.
    data->image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return CWindowImage(data);
}

QWidget* ClientWidgetOf(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec ? rec->client.data() : nullptr;
}

BOOL GrabWindowToPng(HWND hWnd, LPCTSTR path, BOOL clientOnly) { return GrabWindow(hWnd, clientOnly).SavePng(path); }

bool OnRealDisplay()
{
    // The application object has to exist first, since RealDisplay() answers false without one.
    EnsureToolkit();
    return RealDisplay();
}

// Shows what is really on the primary screen, including other windows that cover the rectangle.
// Null without a real display.
CWindowImage GrabScreen(const RECT& rect)
{
    if (!OnRealDisplay())
        return CWindowImage();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return CWindowImage();
    // Logical coordinates in, device pixels out: the picture has the size a
    // window's own picture has at the same scale.
    const QPixmap shot = screen->grabWindow(0, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    auto data = std::make_shared<CWindowImage::Data>();
    data->image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    return CWindowImage(data);
}

// Runs messages and toolkit events for about the given time. The body runs at least once, so even
// 0 handles what is waiting.
void PumpFor(DWORD milliseconds)
{
    EnsureToolkit();
    QElapsedTimer timer;
    timer.start();
    do {
        PumpPending();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Requests made through xcb sit in a buffer until flushed; without this the server might
        // not see them while the loop waits for their effect.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
                xcb_flush(x11->connection());
        QThread::msleep(5);
    } while (timer.elapsed() < static_cast<qint64>(milliseconds));
    // The last toolkit events may have posted messages, which are handled before returning.
    PumpPending();
}

// Compares the screen with the window's own picture until they agree. Returns 0 on a match, the
// number of differing pixels at the timeout, or -1 without a real display or when the window's
// rectangle cannot be read.
int WaitUntilScreenShows(HWND hWnd, DWORD timeoutMs, int tolerance)
{
    if (!OnRealDisplay())
        return -1;
    QElapsedTimer timer;
    timer.start();
    int different = -1;
    // Rectangle and both pictures are taken afresh each round, because the window may still move
    // or repaint. The time is checked after the comparison, so at least one is made.
    for (;;) {
        PumpFor(50);
        RECT r{};
        if (!GetWindowRect(hWnd, &r))
            return -1;
        const CWindowImage own = GrabWindow(hWnd);
        different = GrabScreen(r).CountDifferences(own, tolerance);
        if (different == 0 || timer.elapsed() > static_cast<qint64>(timeoutMs))
            return different;
    }
}

namespace {

// This is the toolkit's connection, not a new one, so callers must not close it. Null unless the
// toolkit runs on xcb.
xcb_connection_t* DisplayConnection()
{
    if (!OnRealDisplay() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem > 0 ? it.data->root : 0;
}

std::string WindowTitle(xcb_connection_t* c, xcb_window_t w)
{
    auto atomReply = [c](const char* name) {
        // A reply from xcb is allocated with malloc and belongs to the caller, so it is freed here
        // even when null, which free() accepts.
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    };
    // Asked of the server once and kept, as an atom does not change while the server runs.
    static const xcb_atom_t netWmName = atomReply("_NET_WM_NAME");
    // The UTF-8 title comes first and the older WM_NAME is the fallback, used when the first is
    // missing or empty.
    for (const xcb_atom_t property : {netWmName, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
        if (property == 0)
            continue;
        // The length is counted in units of four bytes, so at most 4096 bytes of title are read.
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        if (r == nullptr)
            continue;
        // The property value has no terminating zero; its length has to be passed along.
        std::string title(static_cast<const char*>(xcb_get_property_value(r)), static_cast<std::size_t>(xcb_get_property_value_length(r)));
        free(r);
        if (!title.empty())
            return title;
    }
    return {};
}

} // namespace

// Looks for a visible window with exactly this title among the root's direct children. The rect is
// optional and is written only when a window is found.
BOOL FindDisplayWindow(LPCTSTR title, RECT* rect)
{
    xcb_connection_t* c = DisplayConnection();
    if (c == nullptr || title == nullptr)
        return FALSE;
    const std::string wanted = qel::WideToUtf8(title);
    const xcb_window_t root = RootWindow(c);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree == nullptr)
        return FALSE;
    BOOL found = FALSE;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int n = xcb_query_tree_children_length(tree);
    // Topmost first: the last child of the root is on top.
    for (int i = n - 1; i >= 0 && !found; --i) {
        xcb_get_window_attributes_reply_t* attrs =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        // There is no reply when the window vanished after the tree was read; it is then skipped
        // like an unmapped one.
        const bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attrs);
        if (!viewable || WindowTitle(c, children[i]) != wanted)
            continue;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
        if (g == nullptr)
            continue;
        // Screen pixels to the program's logical coordinates.
        const qreal scale = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
        // With a scale of 2, a window at pixel 200 that is 400 wide gets left 100 and right 300.
        if (rect != nullptr)
            *rect = RECT{static_cast<LONG>(g->x / scale), static_cast<LONG>(g->y / scale), static_cast<LONG>((g->x + g->width) / scale),
                static_cast<LONG>((g->y + g->height) / scale)};
        free(g);
        found = TRUE;
    }
    free(tree);
    return found;
}

// Sends a button press and release straight to the deepest window under the point. It needs no
// test extension, but does not wait: the caller has to pump events to see the effect.
BOOL ClickOnDisplay(POINT screen)
{
    xcb_connection_t* c = DisplayConnection();
    if (c == nullptr)
        return FALSE;
    const xcb_window_t root = RootWindow(c);
    const qreal scale = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    const auto sx = static_cast<int16_t>(screen.x * scale), sy = static_cast<int16_t>(screen.y * scale);
    // The deepest window under the point, and the point in its coordinates.
    xcb_window_t target = root;
    int16_t x = sx, y = sy;
    // Each round asks which child of target holds the point and goes down into it. The question
    // always starts from root coordinates, so x and y end up relative to the final target.
    for (;;) {
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, root, target, sx, sy), nullptr);
        if (t == nullptr)
            break;
        x = t->dst_x;
        y = t->dst_y;
        const xcb_window_t child = t->child;
        free(t);
        if (child == XCB_NONE)
            break;
        target = child;
    }
    // Nothing but the bare root lies under the point, so there is no window to click.
    if (target == root)
        return FALSE;
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, sx, sy);
    for (const uint8_t type : {static_cast<uint8_t>(XCB_BUTTON_PRESS), static_cast<uint8_t>(XCB_BUTTON_RELEASE)}) {
        xcb_button_press_event_t e{};
        e.response_type = type;
        e.detail = 1;
        e.time = XCB_CURRENT_TIME;
        e.root = root;
        e.event = target;
        e.child = XCB_NONE;
        e.root_x = sx;
        e.root_y = sy;
        e.event_x = x;
        e.event_y = y;
        // The state tells what was held before the event: nothing at the press, button 1 at the
        // release.
        e.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
        e.same_screen = 1;
        // The 1 asks the server to pass the event up to an ancestor if no client selected button
        // events on the target.
        xcb_send_event(c, 1, target, type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
            reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
    return TRUE;
}

namespace {

// X key symbols of the named keys a test presses.
struct NamedKey {
    const char* name;
    xcb_keysym_t sym;
};
// Names are matched with case, and several may share a symbol. Keypad digits and F1 to F12 are not
// listed, as KeysymOfName computes them.
constexpr NamedKey kNamedKeys[] = {
    {"shift", 0xffe1}, {"Shift_L", 0xffe1}, {"Shift_R", 0xffe2}, {"ctrl", 0xffe3}, {"Control_L", 0xffe3},
    {"Control_R", 0xffe4}, {"alt", 0xffe9}, {"Alt_L", 0xffe9}, {"Caps_Lock", 0xffe5}, {"Num_Lock", 0xff7f},
    {"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09}, {"BackSpace", 0xff08}, {"Delete", 0xffff},
    {"space", 0x20}, {"Home", 0xff50}, {"Left", 0xff51}, {"Up", 0xff52}, {"Right", 0xff53}, {"Down", 0xff54},
    {"Prior", 0xff55}, {"Next", 0xff56}, {"End", 0xff57}, {"Insert", 0xff63}, {"KP_Enter", 0xff8d},
    {"KP_Multiply", 0xffaa}, {"KP_Add", 0xffab}, {"KP_Subtract", 0xffad}, {"KP_Decimal", 0xffae},
    {"KP_Divide", 0xffaf}, {"minus", 0x2d}, {"period", 0x2e}, {"comma", 0x2c},
};

xcb_keysym_t KeysymOfName(const std::string& name)
{
    for (const NamedKey& k : kNamedKeys) {
        if (name == k.name)
            return k.sym;
    }
    // The digits follow each other: "KP_7" gives 0xffb0 + 7 = 0xffb7.
    if (name.size() == 4 && name.compare(0, 3, "KP_") == 0 && name[3] >= '0' && name[3] <= '9')
        return static_cast<xcb_keysym_t>(0xffb0 + (name[3] - '0'));
    // "F5" gives 0xffbe + 4 = 0xffc2. The minimum length of 2 leaves a lone "F" to the
    // single-letter rule below.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12)
            return static_cast<xcb_keysym_t>(0xffbe + n - 1);
    }
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) >= 0x20 && static_cast<unsigned char>(name[0]) < 0x7f)
        return static_cast<xcb_keysym_t>(static_cast<unsigned char>(name[0]));
    // 0 stands for an unknown name; KeyboardMap::Find turns it into a place without a key code.
    return 0;
}

// Where a key symbol sits on the server's keyboard: its key code, and
// whether the key gives it with Shift (the second column of the map).
struct KeyPlace {
    // 0 means not found. It cannot be a real key, since X key codes start at 8.
    xcb_keycode_t code = 0;
    bool shift = false;
};

// A copy of the server's keyboard map taken at construction. A layout changed later is not seen,
// so the typing functions build a new map on each call.
class KeyboardMap {
public:
    explicit KeyboardMap(xcb_connection_t* c)
    {
        const xcb_setup_t* setup = xcb_get_setup(c);
        m_min = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
        // m_perCode stays 0 after a failed request, and Find then reports every symbol as missing
        // instead of dividing by zero.
        if (reply == nullptr)
            return;
        m_perCode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        m_syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        free(reply);
    }
    KeyPlace Find(xcb_keysym_t sym) const
    {
        if (m_perCode == 0 || sym == 0)
            return {};
        const std::size_t codes = m_syms.size() / m_perCode;
        // The column is the outer loop, so a key that gives the symbol without Shift is preferred
        // wherever it sits. Columns after the second are not searched.
        for (int column = 0; column < std::min(2, static_cast<int>(m_perCode)); ++column) {
            for (std::size_t i = 0; i < codes; ++i) {
                // The table is flat, with m_perCode symbols for each key. With 7 per key and a
                // lowest code of 8, index 211 is i = 30 in column 1: key code 38 with Shift.
                if (m_syms[i * m_perCode + static_cast<std::size_t>(column)] == sym)
                    return KeyPlace{static_cast<xcb_keycode_t>(m_min + i), column == 1};
            }
        }
        return {};
    }

private:
    std::vector<xcb_keysym_t> m_syms;
    unsigned m_perCode = 0;
    xcb_keycode_t m_min = 0;
};

// The key symbol of a character: Latin-1 as it stands, the rest by the
// Unicode rule of the key symbols.
xcb_keysym_t KeysymOfChar(wchar_t ch)
{
    switch (ch) {
    // Both line ends press Return, so a text with "\r\n" presses it twice.
    case L'\n':
    case L'\r': return 0xff0d;
    case L'\t': return 0xff09;
    case L'\b': return 0xff08;
    default: break;
    }
    if ((ch >= 0x20 && ch < 0x7f) || (ch >= 0xa0 && ch <= 0xff))
        return static_cast<xcb_keysym_t>(ch);
    // For example the euro sign, 0x20AC, becomes 0x010020AC.
    return static_cast<xcb_keysym_t>(0x01000000 | static_cast<unsigned>(ch));
}

bool HasTestExtension(xcb_connection_t* c)
{
    // xcb keeps this reply in its own cache; unlike the other replies here it must not be freed.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_test_id);
    return ext != nullptr && ext->present;
}

// Only queues the request. The flush in CInputMark::Wait sends it on, so key events have to be
// followed by SettleInput.
void FakeKey(xcb_connection_t* c, xcb_keycode_t code, bool down)
{
    xcb_test_fake_input(c, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, XCB_NONE);
}

// A client message the program sends itself through the server after the
// input: the server hands it over after the events the input made, so once
// the toolkit has read it, it has read those events too.
class CInputMark : public QAbstractNativeEventFilter {
public:
    explicit CInputMark(xcb_connection_t* c)
    {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        m_window = xcb_generate_id(c);
        // The window is never mapped. It exists to give the mark an address that no other message
        // uses.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, it.data->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        static const char name[] = "_QEL_INPUT_MARK";
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        m_atom = r ? r->atom : 0;
        free(r);
        qApp->installNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // The message pointer may be read as an xcb event only for this type.
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The server sets the top bit in events that come from a client, as the mark does, so it
        // is masked off before the comparison.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* cm = static_cast<const xcb_client_message_event_t*>(message);
        if (cm->window != m_window || cm->type != m_atom)
            return false;
        m_seen = cm->data.data32[0];
        // True keeps the mark from the toolkit; everything else passes on untouched.
        return true;
    }
    // Sends a mark and pumps until it comes back (two seconds at most).
    void Wait(xcb_connection_t* c)
    {
        xcb_client_message_event_t mark{};
        mark.response_type = XCB_CLIENT_MESSAGE;
        mark.format = 32;
        mark.window = m_window;
        mark.type = m_atom;
        // Each mark has its own number, so a late one from a round that timed out does not end
        // this wait.
        mark.data.data32[0] = ++m_sent;
        // With an empty event mask the server delivers to the client that created the window,
        // which is this program.
        xcb_send_event(c, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
        xcb_flush(c);
        QElapsedTimer timer;
        timer.start();
        // The pumping lets nativeEventFilter run and set m_seen. After the time limit the wait
        // ends without an error.
        while (m_seen != m_sent && timer.elapsed() < 2000)
            PumpFor(5);
    }

private:
    xcb_window_t m_window = 0;
    xcb_atom_t m_atom = 0;
    std::uint32_t m_sent = 0;
    std::uint32_t m_seen = 0;
};

// Waits until the server has handled what was sent and the toolkit has read
// the events the server sent back (the mark comes back after them), then
// lets it deliver them and what they lead to (a click's focus change
// reaching the server before the next key).
void SettleInput(xcb_connection_t* c)
{
    // Made once and never deleted, so its window and its event filter last as long as the program.
    static CInputMark* mark = new CInputMark(c);
    mark->Wait(c);
    PumpFor(20);
}

// Presses the keys in order and lets them go the other way round.
void Chord(xcb_connection_t* c, const std::vector<xcb_keycode_t>& codes)
{
    for (xcb_keycode_t code : codes)
        FakeKey(c, code, true);
    // For ctrl, shift, a the releases are a, shift, ctrl, so the modifiers are still down when the
    // key goes up.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        FakeKey(c, *it, false);
    SettleInput(c);
}

} // namespace

// Without an xcb connection there is no server to wait for, and handling the pending messages is
// enough.
void SettleDisplay()
{
    if (xcb_connection_t* c = DisplayConnection())
        SettleInput(c);
    else
        PumpPending();
}

bool CanTypeOnDisplay()
{
    xcb_connection_t* c = DisplayConnection();
    return c != nullptr && HasTestExtension(c);
}

BOOL TypeOnDisplay(LPCTSTR text)
{
    xcb_connection_t* c = DisplayConnection();
    if (c == nullptr || text == nullptr || !HasTestExtension(c))
        return FALSE;
    const KeyboardMap map(c);
    const KeyPlace shift = map.Find(0xffe1);
    // All characters are looked up before the first key is pressed, so a text with one that the
    // keyboard cannot give types nothing instead of half.
    std::vector<KeyPlace> keys;
    for (LPCTSTR p = text; *p != 0; ++p) {
        const KeyPlace place = map.Find(KeysymOfChar(*p));
        if (place.code == 0 || (place.shift && shift.code == 0))
            return FALSE;
        keys.push_back(place);
    }
    // Each character is a chord of its own and is settled before the next: "Ab" is Shift with the
    // A key, then the B key alone.
    for (const KeyPlace& key : keys) {
        if (key.shift)
            Chord(c, {shift.code, key.code});
        else
            Chord(c, {key.code});
    }
    return TRUE;
}

BOOL PressKeysOnDisplay(const char* chord)
{
    xcb_connection_t* c = DisplayConnection();
    if (c == nullptr || chord == nullptr || !HasTestExtension(c))
        return FALSE;
    const KeyboardMap map(c);
    std::vector<xcb_keycode_t> codes;
    const std::string all(chord);
    std::size_t from = 0;
    for (;;) {
        // The search starts one past the beginning of the name, so a plus sign can itself be a
        // key: "ctrl++" splits into "ctrl" and "+".
        const std::size_t plus = all.find('+', from + 1);
        const std::string name = all.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        const KeyPlace place = map.Find(KeysymOfName(name));
        // An unknown or empty name ends the call before anything is pressed.
        if (place.code == 0)
            return FALSE;
        // Just the key code is kept. A symbol on the Shift level needs "shift" named in the chord.
        codes.push_back(place.code);
        if (plus == std::string::npos)
            break;
        from = plus + 1;
    }
    Chord(c, codes);
    return TRUE;
}

unsigned long DisplayActivationRequests() { return detail::ActivationRequestCount(); }

// Feeds the click in as if it came from the mouse, so the server itself picks the window, unlike
// ClickOnDisplay, which addresses one.
BOOL ClickThroughDisplay(POINT screen)
{
    xcb_connection_t* c = DisplayConnection();
    if (c == nullptr || !HasTestExtension(c))
        return FALSE;
    const xcb_window_t root = RootWindow(c);
    const qreal scale = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    const auto sx = static_cast<int16_t>(screen.x * scale), sy = static_cast<int16_t>(screen.y * scale);
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, sx, sy, XCB_NONE);
    // The move is settled first, so that what it sets off in the program is over before the button
    // goes down.
    SettleInput(c);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, XCB_NONE);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, XCB_NONE);
    SettleInput(c);
    return TRUE;
}

namespace {

Qt::KeyboardModifiers Modifiers(UINT flags)
{
    Qt::KeyboardModifiers m;
    if (flags & kInputShift)
        m |= Qt::ShiftModifier;
    if (flags & kInputControl)
        m |= Qt::ControlModifier;
    if (flags & kInputAlt)
        m |= Qt::AltModifier;
    if (flags & kInputKeypad)
        m |= Qt::KeypadModifier;
    return m;
}

int QtKeyOf(UINT vk, bool keypad)
{
    // For letters and digits the virtual key codes and the toolkit's keys are both the ASCII
    // values, so no table is needed.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<int>(vk);
    // Keypad digits become the plain digit keys. What marks them as keypad keys is the modifier,
    // which the caller passes as kInputKeypad.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    switch (vk) {
    case VK_RETURN: return keypad ? Qt::Key_Enter : Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_CAPITAL: return Qt::Key_CapsLock;
    case VK_NUMLOCK: return Qt::Key_NumLock;
    case VK_SCROLL: return Qt::Key_ScrollLock;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_APPS: return Qt::Key_Menu;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DECIMAL: return Qt::Key_Period;
    case VK_DIVIDE: return Qt::Key_Slash;
    // The VK_OEM_ keys are named by what they give on a US keyboard.
    case VK_OEM_1: return Qt::Key_Semicolon;
    case VK_OEM_PLUS: return Qt::Key_Equal;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_OEM_2: return Qt::Key_Slash;
    case VK_OEM_3: return Qt::Key_QuoteLeft;
    case VK_OEM_4: return Qt::Key_BracketLeft;
    case VK_OEM_5: return Qt::Key_Backslash;
    case VK_OEM_6: return Qt::Key_BracketRight;
    case VK_OEM_7: return Qt::Key_Apostrophe;
    default: return Qt::Key_unknown;
    }
}

// Keys go to the window with the focus, or to the active window if none has it. With neither, the
// key is dropped.
QWidget* KeyTarget()
{
    WindowRecord* rec = Find(GetFocus());
    if (rec == nullptr)
        rec = Find(GetActiveWindow());
    if (rec == nullptr)
        return nullptr;
    return rec->client ? rec->client.data() : rec->frame.data();
}

QWidget* MouseTarget(POINT screen)
{
    // A window that has captured the mouse gets the event wherever the point lies; only without
    // one does the position decide.
    WindowRecord* rec = Find(GetCapture());
    if (rec == nullptr)
        rec = Find(WindowFromPoint(screen));
    if (rec == nullptr)
        return nullptr;
    const POINT origin = ClientOriginOnScreen(*rec);
    const QPoint local(screen.x - origin.x, screen.y - origin.y);
    if (rec->client && rec->client->rect().contains(local)) {
        // The part of a toolkit control that takes the mouse (a list's viewport).
        QWidget* part = rec->client->childAt(local);
        // childAt() may also return a widget that belongs to a child window with a record of its
        // own; such a part is not used.
        if (part != nullptr && FromWidget(part) == rec)
            return part;
        return rec->client;
    }
    // Outside the client area the frame gets the event, as for a click on the caption.
    return rec->frame;
}

Qt::MouseButtons Buttons(UINT mk)
{
    Qt::MouseButtons b;
    if (mk & MK_LBUTTON)
        b |= Qt::LeftButton;
    if (mk & MK_RBUTTON)
        b |= Qt::RightButton;
    if (mk & MK_MBUTTON)
        b |= Qt::MiddleButton;
    return b;
}

Qt::KeyboardModifiers MouseModifiers(UINT mk)
{
    Qt::KeyboardModifiers m;
    if (mk & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (mk & MK_CONTROL)
        m |= Qt::ControlModifier;
    return m;
}

} // namespace

void SimulateKey(UINT vk, bool down, UINT modifiers, LPCTSTR text, bool autoRepeat)
{
    EnsureToolkit();
    QWidget* target = KeyTarget();
    if (target == nullptr)
        return;
    NoteSimulatedKeyboard();
    // Only a press carries text; a release would otherwise seem to type the character again.
    const QString qtext = (down && text) ? QString::fromWCharArray(text) : QString();
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(vk, modifiers & kInputKeypad),
        Modifiers(modifiers), qtext, autoRepeat);
    // sendEvent() returns after the event has been handled, so the event can live on the stack.
    // The target may be gone by then and is not touched again.
    QCoreApplication::sendEvent(target, &event);
}

void SimulateKeyStroke(UINT vk, UINT modifiers, LPCTSTR text)
{
    SimulateKey(vk, true, modifiers, text);
    // The target is looked up anew, so if the press moved the focus, the release goes to the newly
    // focused window.
    SimulateKey(vk, false, modifiers, nullptr);
}

void SimulateMouse(UINT message, POINT screen, UINT mk)
{
    EnsureToolkit();
    QWidget* target = MouseTarget(screen);
    if (target == nullptr)
        return;
    // A message that is not in the list below, WM_MOUSEMOVE included, is sent as a move without a
    // button.
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case WM_RBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
    case WM_MBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
    case WM_MBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
    default: break;
    }
    // Notes where the real pointer stands, so that PointerMovedOnDisplay does not report an old
    // position as a new move after the simulated one.
    NoteSimulatedPointer();
    const QPointF global(screen.x, screen.y);
    QMouseEvent event(type, target->mapFromGlobal(global), target->window()->mapFromGlobal(global), global, button,
        Buttons(mk), MouseModifiers(mk));
    QCoreApplication::sendEvent(target, &event);
}

void SimulateClick(POINT screen)
{
    SimulateMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    // The toolkit's button state on a release leaves out the released button, hence 0. The target
    // is found again, so a window that captured the mouse on the press gets the release.
    SimulateMouse(WM_LBUTTONUP, screen, 0);
}

void SimulateWheel(POINT screen, int delta, UINT mk)
{
    EnsureToolkit();
    QWidget* target = MouseTarget(screen);
    if (target == nullptr)
        return;
    NoteSimulatedPointer();
    const QPointF global(screen.x, screen.y);
    // The delta is the vertical angle and needs no conversion: one wheel notch is 120 for both
    // Windows and Qt.
    QWheelEvent event(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Buttons(mk), MouseModifiers(mk),
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

std::vector<CWindowImage> PreviewPageImages(HDC previewDc)
{
    std::vector<CWindowImage> images;
    for (const QImage& page : PreviewPages(previewDc)) {
        auto data = std::make_shared<CWindowImage::Data>();
        // Converted like the window pictures, so that pages can be compared with CountDifferences.
        data->image = page.convertToFormat(QImage::Format_RGB32);
        images.push_back(CWindowImage(data));
    }
    return images;
}

} // namespace qel::gui
