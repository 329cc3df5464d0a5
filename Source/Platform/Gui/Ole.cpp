// Drag and drop and data objects over QDrag / QMimeData.
#include "Platform/Gui/Ole.h"

#include "Platform/Gui/detail/DataTransfer.h"
#include "Platform/Gui/detail/ToolkitText.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/Wnd.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <unordered_map>

// Carries OLE-style drag and drop in both directions over the toolkit's events. Outgoing,
// COleDataSource turns its cached memory blocks into a QMimeData and runs a QDrag, or hands it to
// an installed driver. Incoming, COleDropTarget::Register enters the target in a table keyed by
// window id and puts a DropFilter on the client widget; the filter translates each drag event into
// a call on the target, whose default methods pass it on to a CView. COleDataObject is the reading
// side, for a drop as well as for the clipboard. DropOnWindow sends the same events through the
// same filter without a mouse.
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

using namespace qel::gui::detail;

namespace {

constexpr DWORD kOleAltKey = 0x20; // MK_ALT of the drag key state

// Carries over copy, move and link; other bits, such as DROPEFFECT_SCROLL, are dropped.
Qt::DropActions ToQt(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DROPEFFECT FromQt(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// One effect of several: the one Windows would pick (move, copy, link).
DROPEFFECT OneEffect(DROPEFFECT effects)
{
    if (effects & DROPEFFECT_MOVE)
        return DROPEFFECT_MOVE;
    if (effects & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    if (effects & DROPEFFECT_LINK)
        return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

// Several effects collapse to one first: copy and move together give Qt::MoveAction, and none
// gives Qt::IgnoreAction.
Qt::DropAction ToQtAction(DROPEFFECT effect)
{
    switch (OneEffect(effect)) {
    case DROPEFFECT_MOVE: return Qt::MoveAction;
    case DROPEFFECT_COPY: return Qt::CopyAction;
    case DROPEFFECT_LINK: return Qt::LinkAction;
    default: return Qt::IgnoreAction;
    }
}

DWORD KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    if (modifiers & Qt::AltModifier)
        state |= kOleAltKey;
    return state;
}

// The reverse of KeyState for the modifier keys only; button bits in keyState are ignored.
Qt::KeyboardModifiers ModifiersOf(DWORD keyState)
{
    Qt::KeyboardModifiers m;
    if (keyState & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (keyState & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (keyState & kOleAltKey)
        m |= Qt::AltModifier;
    return m;
}

// The registered targets by window id: a target that goes, or a window that
// goes, leaves nothing behind that an event could reach.
std::unordered_map<std::uint32_t, COleDropTarget*>& Targets()
{
    // Allocated once and never destroyed, so a target with static lifetime can still revoke itself
    // while the program is shutting down.
    static auto* targets = new std::unordered_map<std::uint32_t, COleDropTarget*>;
    return *targets;
}

// Routes the toolkit's drag events on a window's client widget to its target.
class DropFilter : public QObject {
public:
    // The filter belongs to the client widget and goes with it. It keeps the window's id rather
    // than a pointer to its record, and looks the record up at each event.
    explicit DropFilter(std::uint32_t windowId, QObject* parent) : QObject(parent), m_windowId(windowId) {}

    // Returning true ends the event here; false lets it go on to the widget, which happens for
    // other event types and when no live window with a target is found.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: break;
        default: return false;
        }
        const auto it = Targets().find(m_windowId);
        WindowRecord* rec = FindById(m_windowId);
        if (it == Targets().end() || rec == nullptr || rec->destroying)
            return false;
        COleDropTarget* target = it->second;
        CWnd* wnd = CWnd::FromHandle(rec->hwnd);
        // Has to come before the cast below: QDragLeaveEvent is not a QDropEvent and carries
        // neither data nor a position.
        if (event->type() == QEvent::DragLeave) {
            target->OnDragLeave(wnd);
            event->accept();
            return true;
        }
        auto* drop = static_cast<QDropEvent*>(event);
        // The data object only borrows the event's data, so a target must take what it needs
        // before it returns.
        COleDataObject data;
        data.AttachMime(drop->mimeData());
        const CPoint pt(drop->position().toPoint().x(), drop->position().toPoint().y());
        const DWORD keys = KeyState(drop->buttons(), drop->modifiers());
        const DROPEFFECT allowed = FromQt(drop->possibleActions());
        if (event->type() == QEvent::Drop) {
            // The drop uses the effect the target gave at the last enter or move. If it answered
            // DROPEFFECT_COPY while copy and move were allowed, chosen is copy.
            const DROPEFFECT chosen = OneEffect(m_lastEffect & allowed);
            // A result of -1 means that OnDropEx did not handle the drop. Then OnDrop is asked,
            // but only if there is a chosen effect, and its TRUE counts as that effect.
            DROPEFFECT done = target->OnDropEx(wnd, &data, chosen, allowed, pt);
            if (done == static_cast<DROPEFFECT>(-1))
                done = chosen != DROPEFFECT_NONE && target->OnDrop(wnd, &data, chosen, pt) ? chosen : DROPEFFECT_NONE;
            // The target may report an effect the source never offered; masking turns that into
            // none, and the drop is ignored.
            done = OneEffect(done & allowed);
            if (done != DROPEFFECT_NONE) {
                drop->setDropAction(ToQtAction(done));
                drop->accept();
            } else {
                drop->ignore();
            }
            m_lastEffect = DROPEFFECT_NONE;
            return true;
        }
        const DROPEFFECT effect = event->type() == QEvent::DragEnter
            ? target->OnDragEnter(wnd, &data, keys, pt)
            : target->OnDragOver(wnd, &data, keys, pt);
        // Effects the source does not allow are removed before they are remembered, so the later
        // drop cannot use them.
        m_lastEffect = effect & allowed;
        // The enter is always taken, so that the moves keep coming while the
        // target refuses (the target may accept elsewhere in the window).
        if (m_lastEffect != DROPEFFECT_NONE) {
            drop->setDropAction(ToQtAction(m_lastEffect));
            drop->accept();
        } else if (event->type() == QEvent::DragEnter) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }

private:
    std::uint32_t m_windowId;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};

// A driver set here replaces the toolkit's drag loop in DoDragDrop; while it is empty the real
// drag runs.
qel::gui::DragDriver& Driver()
{
    static qel::gui::DragDriver driver;
    return driver;
}

// The start rectangle of the drag in progress.
struct StartRect {
    // Tells a drag without a start rectangle from one whose rectangle is empty.
    bool given = false;
    RECT rect{};
};
StartRect& CurrentStartRect()
{
    static StartRect current;
    return current;
}

// Sets the drag's start rectangle for as long as it runs.
class StartRectScope {
public:
    // The previous value is saved before the body overwrites it, and the destructor puts it back,
    // so a drag started inside another leaves the outer one's rectangle intact.
    explicit StartRectScope(LPCRECT rect) : m_saved(CurrentStartRect())
    {
        CurrentStartRect().given = rect != nullptr;
        CurrentStartRect().rect = rect != nullptr ? *rect : RECT{};
    }
    ~StartRectScope() { CurrentStartRect() = m_saved; }
    StartRectScope(const StartRectScope&) = delete;
    StartRectScope& operator=(const StartRectScope&) = delete;

private:
    StartRect m_saved;
};

} // namespace

// Returns false and leaves rect untouched when no drag is running or the drag was started without
// a rectangle.
bool qel::gui::DragStartRect(RECT& rect)
{
    if (!CurrentStartRect().given)
        return false;
    rect = CurrentStartRect().rect;
    return true;
}

BOOL AfxOleInit() { return TRUE; }
HRESULT OleInitialize(void*) { return S_OK; }
void OleUninitialize() {}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }
BOOL COleDropSource::OnBeginDrag(CWnd*) { return TRUE; }

// ------------------------------------------------------------ data source
COleDataSource::~COleDataSource() { Empty(); }

// The source takes ownership of the block. A second block for the same format replaces and frees
// the first; passing the same handle again frees nothing. A null handle is ignored and keeps what
// was cached.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC)
{
    if (hGlobal == nullptr)
        return;
    HGLOBAL& slot = m_blocks[cfFormat];
    if (slot != nullptr && slot != hGlobal)
        GlobalFree(slot);
    slot = hGlobal;
}

void COleDataSource::Empty()
{
    for (auto& [format, block] : m_blocks)
        GlobalFree(block);
    m_blocks.clear();
}

std::unique_ptr<QMimeData> COleDataSource::MakeMime() const
{
    FormatBytes formats;
    for (const auto& [format, block] : m_blocks)
        formats[format] = BytesOfBlock(block);
    return MimeFromFormats(formats);
}

// The source must have been created with new, and the caller must not touch it afterwards: it is
// deleted even if the clipboard could not be opened.
void COleDataSource::SetClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        for (auto& [format, block] : m_blocks) {
            // Only a block the clipboard accepted changes owner. A refused one stays in the map
            // and is freed by the destructor.
            if (SetClipboardData(format, block) != nullptr)
                block = nullptr; // the clipboard frees it
        }
        CloseClipboard();
    }
    // The clipboard owns the source: its data is copied, so it goes now.
    delete this;
}

// There is nothing to flush, since SetClipboard hands over the blocks themselves and no source
// lives on behind them; for the same reason GetClipboardOwner has none to return.
void COleDataSource::FlushClipboard() {}

COleDataSource* COleDataSource::GetClipboardOwner() { return nullptr; }

// Returns the one effect carried out, or DROPEFFECT_NONE. Unlike SetClipboard it does not delete
// the source, which stays with the caller.
DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    std::unique_ptr<QMimeData> mime = MakeMime();
    // Set before the driver is called, so that DragStartRect answers during a driven drag as well;
    // it ends at whichever return is taken.
    const StartRectScope startRect(lpRectStartDrag);
    if (Driver())
        return OneEffect(Driver()(*mime, dwEffects) & dwEffects);
    qel::gui::EnsureToolkit();
    ThreadState& state = State();
    QObject* source = qApp;
    // The window with the capture, or else the one under the mouse, is the source of the drag.
    // This has to be read before the capture is released below.
    if (WindowRecord* rec = Find(state.capture ? state.capture : state.mouseWindow); rec && rec->client)
        source = rec->client;
    // The drag takes the mouse from here on.
    if (state.capture != nullptr)
        ReleaseCapture();
    const Qt::DropActions actions = ToQt(dwEffects);
    if (!actions)
        return DROPEFFECT_NONE;
    auto* drag = new QDrag(source);
    // QDrag takes ownership of the data, hence the release. The QDrag object itself is deleted by
    // Qt after the drag.
    drag->setMimeData(mime.release());
    if (auto* widget = qobject_cast<QWidget*>(source); widget != nullptr && lpRectStartDrag != nullptr) {
        // The start rectangle is in screen coordinates, and grab wants widget coordinates. A
        // rectangle without width or height makes an invalid area, and the drag then has no
        // picture.
        const QPoint topLeft = widget->mapFromGlobal(QPoint(lpRectStartDrag->left, lpRectStartDrag->top));
        const QRect area(topLeft, QSize(lpRectStartDrag->right - lpRectStartDrag->left,
                                        lpRectStartDrag->bottom - lpRectStartDrag->top));
        if (area.isValid()) {
            drag->setPixmap(widget->grab(area));
            // Keeps the picture under the cursor where it was taken: with the cursor at 25,12 and
            // the area starting at 20,10, the hot spot is 5,2.
            drag->setHotSpot(widget->mapFromGlobal(QCursor::pos()) - topLeft);
        }
    }
    // Blocks until the drag is over. The proposed action is the single effect picked from
    // dwEffects, while actions lists all that are allowed.
    const Qt::DropAction result = drag->exec(actions, ToQtAction(dwEffects));
    return OneEffect(FromQt(result) & dwEffects);
}

// ------------------------------------------------------------ data object
COleDataObject::COleDataObject() = default;
COleDataObject::~COleDataObject() = default;

// Takes a copy of each format, so the object keeps its data when the clipboard changes later. On
// failure it is left empty, because the old contents are released first.
BOOL COleDataObject::AttachClipboard()
{
    Release();
    qel::gui::EnsureToolkit();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* current = clipboard ? clipboard->mimeData() : nullptr;
    if (current == nullptr)
        return FALSE;
    m_owned = std::make_unique<QMimeData>();
    for (const QString& format : current->formats())
        m_owned->setData(format, current->data(format));
    if (current->hasText())
        m_owned->setText(current->text());
    m_mime = m_owned.get();
    return TRUE;
}

// m_mime may point into m_owned, so both are cleared together. The format list goes too, and
// GetNextFormat returns FALSE until BeginEnumFormats is called again.
void COleDataObject::Release()
{
    m_mime = nullptr;
    m_owned.reset();
    m_enum.clear();
    m_enumNext = 0;
}

// Borrows the data without copying it: mime has to outlive this object or the next Release.
void COleDataObject::AttachMime(const QMimeData* mime)
{
    Release();
    m_mime = mime;
}

std::vector<CString> COleDataObject::GetFileList() const
{
    std::vector<CString> paths;
    if (m_mime == nullptr || !m_mime->hasUrls())
        return paths;
    // URLs that are not local files are left out, so the list can be shorter than the dropped one,
    // or empty.
    for (const QUrl& url : m_mime->urls())
        if (url.isLocalFile())
            paths.push_back(FromQString(url.toLocalFile()));
    return paths;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC) const
{
    return MimeHasFormat(m_mime, cfFormat) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC) const { return BlockFromMime(m_mime, cfFormat); }

// Takes the list of formats once and rewinds; GetNextFormat then walks this list and needs this
// call first.
void COleDataObject::BeginEnumFormats()
{
    m_enum = FormatsOf(m_mime);
    m_enumNext = 0;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    // The position moves on only when a format is handed out, so a call with a null pointer skips
    // nothing.
    if (m_enumNext >= m_enum.size() || lpFormatEtc == nullptr)
        return FALSE;
    *lpFormatEtc = FORMATETC{static_cast<CLIPFORMAT>(m_enum[m_enumNext++]), nullptr, 1, -1, 1};
    return TRUE;
}

BOOL COleDataObject::IsInternal() const { return IsOwnData(m_mime) ? TRUE : FALSE; }

// ------------------------------------------------------------ drop target
COleDropTarget::~COleDropTarget() { Revoke(); }

// A target serves one window at a time and a window has one target; a second registration on
// either side returns FALSE and changes nothing.
BOOL COleDropTarget::Register(CWnd* pWnd)
{
    WindowRecord* rec = pWnd ? Find(pWnd->GetSafeHwnd()) : nullptr;
    if (rec == nullptr || rec->client == nullptr || m_hWnd != nullptr)
        return FALSE;
    auto& targets = Targets();
    if (targets.count(rec->id))
        return FALSE;
    targets[rec->id] = this;
    m_hWnd = rec->hwnd;
    QWidget* client = rec->client;
    client->setAcceptDrops(true);
    client->installEventFilter(new DropFilter(rec->id, client));
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    // Works by id because the window may have gone before the target. The table entry is erased
    // only if it is this target's own, and the widget is cleaned up only if it still exists.
    const std::uint32_t id = IdOf(m_hWnd);
    auto& targets = Targets();
    const auto it = targets.find(id);
    if (it != targets.end() && it->second == this)
        targets.erase(it);
    if (WindowRecord* rec = FindById(id); rec && rec->client) {
        rec->client->setAcceptDrops(false);
        for (QObject* child : rec->client->children())
            if (auto* filter = dynamic_cast<DropFilter*>(child)) {
                rec->client->removeEventFilter(filter);
                // Revoke can be called from a handler that this very filter is running, so the
                // filter is deleted later. A direct delete would also change the list of children
                // during the loop.
                filter->deleteLater();
            }
    }
    // Makes a second Revoke, such as the destructor's, do nothing, and lets the target register
    // again.
    m_hWnd = nullptr;
}

// The default for a target that is not overridden: a view answers for itself, and any other window
// refuses the drag.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (auto* view = dynamic_cast<CView*>(pWnd))
        view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
    DROPEFFECT dropList, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    // For a window that is not a view, -1 sends the filter on to OnDrop, which returns FALSE
    // there, so the drop ends with no effect.
    return view ? view->OnDropEx(pDataObject, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}

// ----------------------------------------------------------------- tests
namespace qel::gui {

void SetDragDriver(DragDriver driver) { Driver() = std::move(driver); }

// Plays a whole drag on the window: enter, move, then drop or leave. Returns the effect of the
// drop, or DROPEFFECT_NONE if it was refused at some step.
DROPEFFECT DropOnWindow(HWND target, POINT pt, const QMimeData& data, DROPEFFECT allowed, DWORD keyState)
{
    WindowRecord* rec = Find(target);
    if (rec == nullptr || rec->client == nullptr)
        return DROPEFFECT_NONE;
    // A handler may destroy the window, so the widget is held through a QPointer and tested after
    // the enter and the move.
    QPointer<QWidget> widget = rec->client.data();
    const QPoint pos(pt.x, pt.y);
    const Qt::DropActions actions = ToQt(allowed);
    const Qt::KeyboardModifiers modifiers = ModifiersOf(keyState);
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &enter);
    if (!widget || !enter.isAccepted())
        return DROPEFFECT_NONE;
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &move);
    if (!widget)
        return DROPEFFECT_NONE;
    // The filter accepts the enter even when the target refuses, so it is the move that decides.
    // After a refusal the target gets a leave, as when the mouse goes away.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(widget, &leave);
        return DROPEFFECT_NONE;
    }
    // The drop comes with the button already up, so its key state has no MK_LBUTTON, unlike the
    // enter and the move.
    QDropEvent drop(QPointF(pos), actions, &data, Qt::NoButton, modifiers);
    drop.setDropAction(move.dropAction());
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted() ? FromQt(drop.dropAction()) : DROPEFFECT_NONE;
}

DROPEFFECT DropTextOnWindow(HWND target, POINT pt, const CString& text, DROPEFFECT allowed)
{
    QMimeData data;
    data.setText(ToQString(text));
    return DropOnWindow(target, pt, data, allowed);
}

DROPEFFECT DropFilesOnWindow(HWND target, POINT pt, const std::vector<CString>& paths, DROPEFFECT allowed)
{
    QMimeData data;
    QList<QUrl> urls;
    // Paths travel as file URLs, the form from which COleDataObject::GetFileList reads them back.
    for (const CString& path : paths)
        urls.push_back(QUrl::fromLocalFile(ToQString(path)));
    data.setUrls(urls);
    return DropOnWindow(target, pt, data, allowed);
}

} // namespace qel::gui
