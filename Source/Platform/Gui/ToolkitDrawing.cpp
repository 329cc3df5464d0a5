// GDI drawing outside WM_PAINT over toolkit controls: the control's picture
// is taken into the backing image, and the image shown over the control
// while it differs from that picture.
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QWidget>

#include "Platform/Gui/detail/WindowHost.h"

#include <map>

namespace qel::gui::detail {
namespace {

// A drawing round takes the control's picture into the surface image, lets the caller draw there,
// then compares. BeginToolkitDrawing renders the control and keeps a copy as base;
// EndToolkitDrawing either drops the entry, when nothing changed, or shows an OverlayWidget that
// paints straight from the surface. Entries sit in one map keyed by window id. The overlay also
// keeps only the id and looks its record up at each paint, so it paints nothing once the record or
// its surface is gone.
class OverlayWidget : public QWidget {
public:
    OverlayWidget(QWidget* parent, std::uint32_t id) : QWidget(parent), m_id(id)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        WindowRecord* rec = FindById(m_id);
        if (rec == nullptr || !rec->surface)
            return;
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QPoint offset(rec->rcClient.left, rec->rcClient.top);
        // The image covers more than the client area: with rcClient at (4, 20), widget pixel (0,
        // 0) is read from image pixel (4, 20).
        p.drawImage(e->rect(), rec->surface->image, e->rect().translated(offset));
    }

private:
    std::uint32_t m_id;
};

struct Drawing {
    QPointer<QWidget> overlay;
    QImage base; // the control's own picture, client-sized
};

std::map<std::uint32_t, Drawing>& Drawings()
{
    static std::map<std::uint32_t, Drawing> drawings;
    return drawings;
}

QRect ClientInImage(const WindowRecord& rec)
{
    return QRect(rec.rcClient.left, rec.rcClient.top, rec.rcClient.right - rec.rcClient.left,
        rec.rcClient.bottom - rec.rcClient.top);
}

} // namespace

void BeginToolkitDrawing(WindowRecord& rec)
{
    if (!rec.toolkitClient || !rec.client || !rec.surface || rec.surface->users > 0)
        return;
    Drawing& drawing = Drawings()[rec.id];
    // While the overlay is up, base stays the picture of the first round, so later drawing adds to
    // the image and is still compared with the bare control.
    if (drawing.overlay)
        return; // the image already holds what shows
    const QRect area = ClientInImage(rec);
    if (area.isEmpty())
        return;
    rec.surface->EndPainter();
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    rec.client->render(&picture, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    {
        QPainter p(&rec.surface->image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(area.topLeft(), picture);
    }
    drawing.base = picture;
}

void EndToolkitDrawing(WindowRecord& rec)
{
    auto it = Drawings().find(rec.id);
    if (it == Drawings().end() || !rec.client || !rec.surface)
        return;
    Drawing& drawing = it->second;
    // Begin makes the entry before it tests the area, so an empty client area leaves one with no
    // base.
    if (drawing.base.isNull())
        return;
    if (rec.surface->users == 0)
        rec.surface->EndPainter();
    const QImage now = rec.surface->image.copy(ClientInImage(rec));
    if (now == drawing.base) {
        DropToolkitDrawing(rec);
        return;
    }
    if (!drawing.overlay) {
        drawing.overlay = new OverlayWidget(rec.client, rec.id);
        drawing.overlay->setGeometry(rec.client->rect());
        drawing.overlay->show();
    }
    drawing.overlay->raise();
    drawing.overlay->update();
}

void DropToolkitDrawing(WindowRecord& rec)
{
    auto it = Drawings().find(rec.id);
    if (it == Drawings().end())
        return;
    // The overlay is a child of the client and may have gone with it; the QPointer is null then.
    if (it->second.overlay)
        delete it->second.overlay.data();
    Drawings().erase(it);
}

} // namespace qel::gui::detail
