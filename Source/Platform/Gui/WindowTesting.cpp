#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "Platform/Gui/WindowTesting.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/WinApp.h"

using namespace qel::gui::detail;

struct qel::gui::CWindowImage::Data {
    QImage image;
};

namespace qel::gui {

CWindowImage::CWindowImage() = default;
CWindowImage::~CWindowImage() = default;
CWindowImage::CWindowImage(const CWindowImage&) = default;
CWindowImage& CWindowImage::operator=(const CWindowImage&) = default;
CWindowImage::CWindowImage(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

bool CWindowImage::IsNull() const { return !m_data || m_data->image.isNull(); }
int CWindowImage::Width() const { return IsNull() ? 0 : m_data->image.width(); }
int CWindowImage::Height() const { return IsNull() ? 0 : m_data->image.height(); }

COLORREF CWindowImage::GetPixel(int x, int y) const
{
    if (IsNull() || !m_data->image.rect().contains(x, y))
        return CLR_INVALID;
    return FromQRgb(m_data->image.pixel(x, y));
}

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

namespace {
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
    if ((rec = Find(hWnd)) == nullptr)
        return CWindowImage();
    auto data = std::make_shared<CWindowImage::Data>();
    QWidget* widget = clientOnly ? rec->client.data() : rec->frame.data();
    if (widget == nullptr)
        return CWindowImage();
    data->image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return CWindowImage(data);
}

QWidget* ClientWidgetOf(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec ? rec->client.data() : nullptr;
}

BOOL GrabWindowToPng(HWND hWnd, LPCTSTR path, BOOL clientOnly) { return GrabWindow(hWnd, clientOnly).SavePng(path); }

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
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<int>(vk);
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
        if (part != nullptr && FromWidget(part) == rec)
            return part;
        return rec->client;
    }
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
    const QString qtext = (down && text) ? QString::fromWCharArray(text) : QString();
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(vk, modifiers & kInputKeypad),
        Modifiers(modifiers), qtext, autoRepeat);
    QCoreApplication::sendEvent(target, &event);
}

void SimulateKeyStroke(UINT vk, UINT modifiers, LPCTSTR text)
{
    SimulateKey(vk, true, modifiers, text);
    SimulateKey(vk, false, modifiers, nullptr);
}

void SimulateMouse(UINT message, POINT screen, UINT mk)
{
    EnsureToolkit();
    QWidget* target = MouseTarget(screen);
    if (target == nullptr)
        return;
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
    const QPointF global(screen.x, screen.y);
    QMouseEvent event(type, target->mapFromGlobal(global), target->window()->mapFromGlobal(global), global, button,
        Buttons(mk), MouseModifiers(mk));
    QCoreApplication::sendEvent(target, &event);
}

void SimulateClick(POINT screen)
{
    SimulateMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    SimulateMouse(WM_LBUTTONUP, screen, 0);
}

void SimulateWheel(POINT screen, int delta, UINT mk)
{
    EnsureToolkit();
    QWidget* target = MouseTarget(screen);
    if (target == nullptr)
        return;
    const QPointF global(screen.x, screen.y);
    QWheelEvent event(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Buttons(mk), MouseModifiers(mk),
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace qel::gui
