// The toolkit widgets that show windows: the frame (whole window rectangle)
// and the client widget, both showing the window's backing image.
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include "Platform/Gui/detail/WindowHost.h"

#include "Platform/Gui/WinApp.h"

namespace qel::gui::detail {
namespace {

class InputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override { return HandleToolkitEvent(watched, event); }
};

InputFilter& Filter()
{
    static auto* filter = new InputFilter;
    return *filter;
}

// Shows the part of the backing image under the widget. A window whose
// paint is pending is painted first when no message loop would do it (a
// foreign toolkit loop, a grab), so that what the toolkit shows is current.
void ShowImage(QWidget* widget, std::uint32_t id, QPoint offset, const QRect& area)
{
    WindowRecord* rec = FindById(id);
    if (rec == nullptr || !rec->surface)
        return;
    if (State().dispatchDepth == 0 && !PumpIsWaiting() && (rec->ncDirty || !rec->update.isEmpty()) &&
        IsVisibleChain(*rec)) {
        PaintNow(*rec);
        rec = FindById(id);
        if (rec == nullptr || !rec->surface)
            return;
    }
    QPainter p(widget);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& image = rec->surface->image;
    p.drawImage(area, image, area.translated(offset));
}

class FrameWidget : public QWidget {
public:
    FrameWidget(WindowRecord& rec, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_id(rec.id)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_DeleteOnClose, false);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override { ShowImage(this, m_id, QPoint(0, 0), e->rect()); }

    bool focusNextPrevChild(bool) override { return false; }

    bool event(QEvent* e) override
    {
        WindowRecord* rec = FindById(m_id);
        if (rec != nullptr && isWindow()) {
            switch (e->type()) {
            case QEvent::WindowActivate:
                // A window that takes no activation keeps it where it was,
                // whatever the toolkit does with its widget.
                if ((rec->exStyle & WS_EX_NOACTIVATE) == 0)
                    OnToolkitActivation(*rec, true);
                break;
            case QEvent::WindowDeactivate: {
                // Nor does it take the activation from the window losing it.
                QWidget* now = QApplication::activeWindow();
                const WindowRecord* next = now != nullptr ? FromWidget(now) : nullptr;
                if (next == nullptr || (next->exStyle & WS_EX_NOACTIVATE) == 0)
                    OnToolkitActivation(*rec, false);
                break;
            }
            case QEvent::Close:
                e->ignore();
                OnToolkitClose(*rec);
                return true;
            case QEvent::Move:
            case QEvent::Resize: OnToolkitGeometry(*rec); break;
            case QEvent::WindowStateChange:
                if (!rec->geometryGuard) {
                    if (isMinimized() && !rec->minimized)
                        PostMessage(rec->hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                    else if (!isMinimized() && rec->minimized)
                        PostMessage(rec->hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
                }
                break;
            default: break;
            }
        }
        return QWidget::event(e);
    }

private:
    std::uint32_t m_id;
};

class ClientWidget : public QWidget {
public:
    ClientWidget(WindowRecord& rec, QWidget* parent) : QWidget(parent), m_id(rec.id)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        WindowRecord* rec = FindById(m_id);
        if (rec == nullptr)
            return;
        ShowImage(this, m_id, QPoint(rec->rcClient.left, rec->rcClient.top), e->rect());
    }

    bool focusNextPrevChild(bool) override { return false; }

private:
    std::uint32_t m_id;
};

} // namespace

void InstallInputFilter(QWidget* widget, WindowRecord& rec)
{
    if (widget == nullptr)
        return;
    RegisterWidget(widget, rec);
    // Windows tells a window of every move over it, buttons up or down.
    widget->setMouseTracking(true);
    widget->installEventFilter(&Filter());
}

QWidget* CreateFrameWidget(WindowRecord& rec, QWidget* parent, bool topLevel)
{
    Qt::WindowFlags flags = Qt::Widget;
    if (topLevel) {
        // Top-level windows draw their own caption and borders.
        flags = Qt::Window | Qt::FramelessWindowHint;
        if (rec.exStyle & WS_EX_TOOLWINDOW)
            flags |= Qt::Tool;
        if (rec.exStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
        if (rec.exStyle & WS_EX_NOACTIVATE)
            flags |= Qt::WindowDoesNotAcceptFocus;
    }
    auto* frame = new FrameWidget(rec, parent, flags);
    if (topLevel && (rec.exStyle & WS_EX_NOACTIVATE))
        frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->hide();
    InstallInputFilter(frame, rec);
    return frame;
}

QWidget* CreateClientWidget(WindowRecord& rec, QWidget* parent)
{
    auto* client = new ClientWidget(rec, parent);
    client->show();
    InstallInputFilter(client, rec);
    return client;
}

} // namespace qel::gui::detail
