// The "COMBOBOX" control over the toolkit's combo box: drop-down lists,
// drop-down combo boxes with an edit window of their own, and simple combo
// boxes whose list always shows; owner-drawn items and selection field.
#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <algorithm>

namespace qel::gui::detail {
namespace {

// A drop-down combo box (CBS_DROPDOWN, CBS_SIMPLE) has a real edit window,
// control id 1001, over its selection field: programs subclass it, and its
// EN_* notifications become the combo box's CBN_EDITCHANGE, CBN_EDITUPDATE,
// CBN_SETFOCUS and CBN_KILLFOCUS. A choice from the dropped list sends
// CBN_SELCHANGE, CBN_SELENDOK, then CBN_CLOSEUP; a list closed without a
// choice CBN_SELENDCANCEL, then CBN_CLOSEUP; CBN_DROPDOWN goes before the
// list shows (the handler may still fill it).
constexpr int kComboEditId = 1001;

// What a combo box window remembers between messages, made in WM_CREATE and released in
// WM_NCDESTROY. Handlers of the parent may destroy the window during a notification, so code that
// goes on afterwards fetches the state or the window again instead of keeping a pointer.
struct ComboState : ControlState {
    HWND edit = nullptr;
    // A counter, so that nested changes stay quiet until the outermost one is done. While it is
    // above 0, EN_CHANGE and EN_UPDATE are not passed on to the parent.
    int quiet = 0;          // the combo box is changing the edit's text itself
    // Set by hidePopup and cleared by its deferred step, or by showPopup when the list opens again
    // before that step has run.
    bool closing = false;   // the list was just closed
    bool chosen = false;    // ... by a choice
    bool extendedUI = false;
    // Taken in WM_CREATE before the window shrinks to its field; CB_GETDROPPEDCONTROLRECT answers
    // from it.
    int droppedHeight = 0;  // the height of the window with its list dropped
    // Stays -1 until CB_SETITEMHEIGHT with index -1 sets it; a value above 0 then decides the
    // window's height in place of the font.
    int fieldHeight = -1;   // owner-drawn selection field
};

int ComboKind(DWORD style) { return static_cast<int>(style & 0x3); }

// A drop-down combo box's window is as high as its edit field; the template's
// height is the height of the dropped list.
int ClosedComboHeight(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    // A height set by the program wins over the font: 15 gives a window of 21. Otherwise a font 13
    // high also gives 21, and the lower limit of 18 holds when no font metrics are found and
    // tmHeight is 0.
    if (ComboState* st = StateOf<ComboState>(hwnd); st && st->fieldHeight > 0)
        return st->fieldHeight + 6;
    HFONT font = rec && rec->font ? rec->font : StockFont(DEFAULT_GUI_FONT);
    TEXTMETRIC tm{};
    if (GdiFont* f = FontOf(font))
        tm = f->tm;
    return std::max<int>(tm.tmHeight + 8, 18);
}

void FitComboHeight(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    // A simple combo box keeps its full height, because its list lies inside the window.
    if (rec == nullptr || ComboKind(rec->style) == CBS_SIMPLE)
        return;
    const int h = ClosedComboHeight(hwnd);
    // Resizing only on a difference avoids needless size messages, which would place the edit
    // again.
    if (rec->Height() != h)
        SetWindowPos(hwnd, nullptr, 0, 0, rec->Width(), h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sets the embedded edit's text without the combo box reporting an edit.
void SetComboEditText(HWND combo, const QString& text, bool selectAll)
{
    ComboState* st = StateOf<ComboState>(combo);
    if (st == nullptr || st->edit == nullptr)
        return;
    const CString s = FromQString(text);
    ++st->quiet;
    SetWindowText(st->edit, s);
    // The text is selected only while the edit has the focus, so a change from elsewhere does not
    // mark text in an inactive field.
    if (selectAll && GetFocus() == st->edit)
        SendMessage(st->edit, EM_SETSEL, 0, -1);
    // The messages sent above can run program code that destroys the combo box, so the state is
    // looked up again before the count goes back down.
    if ((st = StateOf<ComboState>(combo)) != nullptr)
        --st->quiet;
}

class ComboWidget : public QComboBox {
public:
    // Keeps the window's id and not its record: FindById answers null once the window is gone,
    // where a stored pointer would dangle.
    ComboWidget(QWidget* parent, std::uint32_t id) : QComboBox(parent), m_id(id) {}

    // A simple combo box (CBS_SIMPLE) shows its list always, below its edit.
    QListView* simpleList = nullptr;

    // The selection field, in the widget's coordinates.
    QRect FieldRect()
    {
        if (simpleList)
            return QRect(0, 0, width(), std::min(height(), fontMetrics().height() + 8));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        // As wide as a system combo box's field: its 2-pixel edge and one
        // pixel of padding each side, the arrow beside it. The toolkit's
        // wider frame would leave less room than a dialog's layout in
        // dialog units counts on.
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
        // For example, with the arrow at 83 and the style's field from 5 to 78, the field becomes
        // 3 to 82: it only ever grows, up to the pixel beside the arrow. An arrow at 6 or less
        // leaves no room for this, and the style's own field stands.
        if (arrow.isValid() && arrow.left() > 6) {
            field.setLeft(std::min(field.left(), 3));
            field.setRight(std::max(field.right(), arrow.left() - 1));
        }
        return field;
    }

    void showPopup() override
    {
        WindowRecord* rec = FindById(m_id);
        // A list that is already open must not send CBN_DROPDOWN a second time, and a simple combo
        // box has nothing to drop.
        if (rec == nullptr || simpleList || (view() && view()->isVisible()))
            return;
        const HWND hwnd = rec->hwnd;
        NotifyParent(hwnd, CBN_DROPDOWN);
        // The CBN_DROPDOWN handler may have destroyed the window, and this widget with it, so no
        // member may be used before this test except the id it reads.
        if (FindById(m_id) == nullptr)
            return;
        if (ComboState* st = StateOf<ComboState>(hwnd)) {
            // Clearing the flags also cancels the deferred step of an earlier hidePopup that has
            // not run yet, so no late CBN_CLOSEUP arrives for a list that is open again.
            st->closing = false;
            st->chosen = false;
        }
        QComboBox::showPopup();
        InvalidateRect(hwnd, nullptr, FALSE);
    }

    void hidePopup() override
    {
        // Read before the base class closes the list. A call on a list that is not showing must
        // not start the closing notifications.
        const bool wasShown = view() && view()->isVisible();
        QComboBox::hidePopup();
        WindowRecord* rec = FindById(m_id);
        if (!wasShown || rec == nullptr)
            return;
        if (ComboState* st = StateOf<ComboState>(rec->hwnd))
            st->closing = true;
        InvalidateRect(rec->hwnd, nullptr, FALSE);
        // The toolkit reports the choice after it has closed the list; the
        // closing notifications follow it.
        const std::uint32_t id = m_id;
        // Runs from the event loop, after the activated signal has had its chance to set chosen.
        // With this as the context object, the timer is dropped if the widget dies first. After a
        // choice only CBN_CLOSEUP is left to send here; after Escape chosen is still false and
        // CBN_SELENDCANCEL goes first.
        QTimer::singleShot(0, this, [id] {
            WindowRecord* r = FindById(id);
            ComboState* st = r ? StateOf<ComboState>(r->hwnd) : nullptr;
            if (st == nullptr || !st->closing)
                return;
            const bool chosen = st->chosen;
            // Both flags are cleared before the parent is told, since its handler may drop the
            // list again and needs a fresh start.
            st->closing = st->chosen = false;
            const HWND hwnd = r->hwnd;
            if (!chosen)
                NotifyParent(hwnd, CBN_SELENDCANCEL);
            if (Find(hwnd))
                NotifyParent(hwnd, CBN_CLOSEUP);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The press is swallowed for a simple combo box, which has no list to drop.
        if (!simpleList)
            QComboBox::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (PaintedByProgram(this, m_id) || simpleList)
            return;
        WindowRecord* rec = FindById(m_id);
        // Only an owner-drawn drop-down list has its field painted by the owner. In the drop-down
        // kind with an edit, the edit window covers the field.
        if (rec == nullptr || (rec->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0 || ComboKind(rec->style) != CBS_DROPDOWNLIST) {
            QComboBox::paintEvent(event);
            return;
        }
        // The frame and arrow by the toolkit, the selection field by the owner.
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.currentText.clear();
        opt.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect field = FieldRect();
        UINT state = hasFocus() ? (ODS_SELECTED | ODS_FOCUS) : 0;
        if (!isEnabled())
            state |= ODS_DISABLED;
        // With nothing chosen the owner is asked for item -1. A null picture leaves the field as
        // the toolkit drew it.
        const QImage picture = OwnerDrawnItem(rec->hwnd, ODT_COMBOBOX, currentIndex(), state, field.size(), true);
        if (!picture.isNull())
            painter.drawImage(field.topLeft(), picture);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QComboBox::resizeEvent(event);
        PlaceEdit();
        if (simpleList) {
            const QRect field = FieldRect();
            // In a window 150 high with a field of 21, field.bottom() is 20, so the list starts at
            // 22 and is 127 high. The limit of 0 covers a window lower than its field.
            simpleList->setGeometry(0, field.bottom() + 2, width(), std::max(0, height() - field.height() - 2));
        }
    }

public:
    void PlaceEdit()
    {
        WindowRecord* rec = FindById(m_id);
        ComboState* st = rec ? StateOf<ComboState>(rec->hwnd) : nullptr;
        // Does nothing for a drop-down list, which has no edit, nor during creation before the
        // edit's handle is stored.
        if (st == nullptr || st->edit == nullptr)
            return;
        const QRect field = FieldRect();
        SetWindowPos(st->edit, nullptr, field.left(), field.top(), field.width(), field.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    std::uint32_t m_id;
};

} // namespace

QWidget* MakeCombo(WindowRecord& rec, QWidget* parent)
{
    // The lambdas below capture this id rather than rec, as they may run after the record is gone.
    const std::uint32_t id = rec.id;
    auto* combo = new ComboWidget(parent, id);
    // The edit part is a window of its own (see ComboState), not the toolkit's.
    combo->setEditable(false);
    // Works out how many rows the template's height leaves for the list, at 16 pixels a row: a
    // height of 100 with a closed height of 21 leaves 79, so 4 rows. A template no higher than the
    // field still shows one.
    combo->setMaxVisibleItems(std::max(1, (rec.Height() - ClosedComboHeight(rec.hwnd)) / 16));
    if (rec.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        combo->setItemDelegate(new OwnerDrawDelegate(combo, id, ODT_COMBOBOX));
    if ((rec.style & 0x3) == CBS_SIMPLE) {
        // The list shows the combo box's own items; a click chooses, a
        // double click chooses and sends CBN_DBLCLK.
        auto* list = new QListView(combo);
        // Both lists share one model, so items added or removed through the combo box appear here
        // without copying.
        list->setModel(combo->model());
        list->setFrameShape(QFrame::Box);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        combo->simpleList = list;
        InstallInputFilter(list->viewport(), rec);
        QObject::connect(list, &QListView::clicked, combo, [combo](const QModelIndex& index) {
            // A click on the item already chosen is no new choice and reports nothing.
            // setCurrentIndex does not emit activated, which is meant for the user's choices, so
            // it is emitted here to reach the notifications below.
            if (index.row() != combo->currentIndex()) {
                combo->setCurrentIndex(index.row());
                emit combo->activated(index.row());
            }
        });
        QObject::connect(list, &QListView::doubleClicked, combo, [id](const QModelIndex&) {
            if (WindowRecord* r = FindById(id))
                NotifyParent(r->hwnd, CBN_DBLCLK);
        });
        // The list follows the choice, whoever makes it.
        QObject::connect(combo, &QComboBox::currentIndexChanged, list, [combo, list](int row) {
            list->setCurrentIndex(combo->model()->index(row, 0));
        });
    }
    KeepScrollBarsInside(rec);
    // A choice by the user (never one made by CB_SETCURSEL), as Windows sends it.
    QObject::connect(combo, &QComboBox::activated, combo, [id](int index) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        const HWND hwnd = r->hwnd;
        ComboState* st = StateOf<ComboState>(hwnd);
        // True only when a dropped list has just closed. A choice made by key or wheel on a closed
        // combo box leaves chosen alone, as no closing step follows that would read it.
        if (st && st->closing)
            st->chosen = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_SELCHANGE);
        // The edit shows the choice only after CBN_SELCHANGE, as on Windows.
        if (auto* w = Widget<QComboBox>(hwnd); w && index >= 0 && index < w->count())
            SetComboEditText(hwnd, w->itemText(index), true);
        if (Find(hwnd))
            NotifyParent(hwnd, CBN_SELENDOK);
    });
    return combo;
}

// The keys of a combo box's edit that work the list: F4 and Alt+Up/Down drop
// or close it, Up and Down step through the items.
bool ComboEditKey(HWND edit, WPARAM vk, LPARAM lParam, bool sys)
{
    // True means the key is used up and the edit must not act on it. An edit that is not the one
    // stored by a combo box is turned away here.
    const HWND combo = GetParent(edit);
    ComboState* st = combo ? StateOf<ComboState>(combo) : nullptr;
    if (st == nullptr || st->edit != edit)
        return false;
    // Alt shows either as a system key message or as the KF_ALTDOWN bit in the high word of
    // lParam.
    const bool alt = sys || (HIWORD(lParam) & KF_ALTDOWN);
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        SendMessage(combo, CB_SHOWDROPDOWN, !SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
        return true;
    }
    if (sys || (vk != VK_DOWN && vk != VK_UP))
        return false;
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    const int current = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    // Without a choice either arrow starts at item 0. At the ends the clamp keeps the index: with
    // 5 items and item 4 chosen, Down gives 4 again and nothing is sent. An empty list reports -1
    // as its choice, so the clamp is not reached with an upper bound of -1.
    const int next = current < 0 ? 0 : std::clamp(current + (vk == VK_DOWN ? 1 : -1), 0, count - 1);
    if (count > 0 && next != current) {
        // CB_SETCURSEL is silent, so the notifications of a user's choice are sent here by hand.
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
        NotifyParent(combo, CBN_SELCHANGE);
        if (Find(combo))
            NotifyParent(combo, CBN_SELENDOK);
    }
    // The arrows count as used even when the choice did not change, so they never move the caret
    // in the edit.
    return true;
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    // Without the toolkit's widget, early or late in the window's life, only default handling is
    // possible.
    auto* combo = rec ? dynamic_cast<ComboWidget*>(rec->client.data()) : nullptr;
    if (rec == nullptr || combo == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    ComboState* st = StateOf<ComboState>(hwnd);
    // The edit, the count and st are taken once on entry. They can be stale after any message or
    // notification sent below, which is why later steps call Find again.
    const HWND edit = st ? st->edit : nullptr;
    const int count = combo->count();
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto itemText = [combo](int i) { return combo->itemText(i); };
    // Chooses an item for the program, not the user: no notification goes out. An index of -1
    // clears the choice and the edit's text.
    auto selectQuietly = [combo, hwnd](int i) {
        {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(i);
        }
        // The blocked signal would have moved the always-visible list, so it is moved here.
        if (combo->simpleList)
            combo->simpleList->setCurrentIndex(combo->model()->index(i, 0));
        InvalidateRect(hwnd, nullptr, FALSE);
        SetComboEditText(hwnd, i >= 0 ? combo->itemText(i) : QString(), true);
    };
    switch (msg) {
    case WM_CREATE: {
        ComboState& state = CreateState<ComboState>(hwnd);
        // Must come before FitComboHeight below: a template of 100 with a 13-pixel font shrinks to
        // 21, and the 100 would be lost.
        state.droppedHeight = rec->Height();
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        combo->setCurrentIndex(-1);
        combo->setEnabled((rec->style & WS_DISABLED) == 0);
        if (ComboKind(rec->style) != CBS_DROPDOWNLIST) {
            DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_NOHIDESEL;
            if (rec->style & CBS_UPPERCASE)
                editStyle |= ES_UPPERCASE;
            if (rec->style & CBS_LOWERCASE)
                editStyle |= ES_LOWERCASE;
            const QRect field = combo->FieldRect();
            const HWND e = CreateWindowEx(0, L"EDIT", rec->text.GetString(), editStyle, field.left(), field.top(), field.width(),
                field.height(), hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), rec->hInstance, nullptr);
            // Stored before FitComboHeight, whose resize places the edit through this handle. The
            // state is fetched again because creating a window sends messages.
            if (ComboState* s = StateOf<ComboState>(hwnd))
                s->edit = e;
        }
        FitComboHeight(hwnd);
        return r;
    }
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_SIZE:
        combo->PlaceEdit();
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(combo, hwnd);
        if (edit)
            SendMessage(edit, WM_SETFONT, wParam, lParam);
        // The closed height follows the font, and the field follows the height, so the edit is
        // placed last.
        FitComboHeight(hwnd);
        combo->PlaceEdit();
        return r;
    }
    case WM_SETTEXT:
        // A drop-down list has no text of its own to set; its text is that of the chosen item.
        if (edit == nullptr)
            return CB_ERR;
        DefWindowProc(hwnd, msg, wParam, lParam);
        SetComboEditText(hwnd, ToQString(reinterpret_cast<LPCTSTR>(lParam)), false);
        return TRUE;
    case WM_GETTEXT:
        if (edit)
            return SendMessage(edit, msg, wParam, lParam);
        return CopyOut(combo->currentIndex() >= 0 ? combo->currentText() : QString(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        if (edit)
            return SendMessage(edit, msg, wParam, lParam);
        return FromQString(combo->currentIndex() >= 0 ? combo->currentText() : QString()).GetLength();
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | (edit ? DLGC_HASSETSEL : 0);
    case WM_ENABLE:
        combo->setEnabled(wParam != 0);
        if (edit)
            EnableWindow(edit, wParam != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_COMMAND:
        // The edit's notifications, told as the combo box's.
        if (edit && reinterpret_cast<HWND>(lParam) == edit) {
            switch (HIWORD(wParam)) {
            case EN_CHANGE:
                if (st->quiet == 0)
                    NotifyParent(hwnd, CBN_EDITCHANGE);
                break;
            case EN_UPDATE:
                if (st->quiet == 0)
                    NotifyParent(hwnd, CBN_EDITUPDATE);
                break;
            case EN_SETFOCUS: NotifyParent(hwnd, CBN_SETFOCUS); break;
            case EN_KILLFOCUS:
                // Leaving the field closes an open list before the parent hears of the lost focus.
                // Either step can run program code, hence the repeated Find.
                if (Find(hwnd) && SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
                    SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
                if (Find(hwnd))
                    NotifyParent(hwnd, CBN_KILLFOCUS);
                break;
            default: break;
            }
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        // The edit's colours are the combo box's parent's to choose.
        if (rec->parent)
            return SendMessage(rec->parent->hwnd, msg, wParam, lParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case CB_ADDSTRING: {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        int at = count;
        // Equal items go behind those already there: adding B to A, B, C passes A and B and lands
        // at index 2. Without CBS_SORT the item goes to the end.
        if (rec->style & CBS_SORT) {
            at = 0;
            while (at < count && CompareItems(combo->itemText(at), text) <= 0)
                ++at;
        }
        const QSignalBlocker block(combo);
        const int current = combo->currentIndex();
        combo->insertItem(at, text);
        // The toolkit chooses the first item put into an empty combo box by itself; on Windows
        // adding an item chooses nothing, so the empty choice is restored.
        if (current < 0)
            combo->setCurrentIndex(-1);
        return at;
    }
    case CB_INSERTSTRING: {
        // An index of -1, or one past the count, appends: with 3 items both -1 and 7 give 3.
        // CBS_SORT plays no part here.
        const int at = (index < 0 || index > count) ? count : index;
        const QSignalBlocker block(combo);
        const int current = combo->currentIndex();
        combo->insertItem(at, ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        if (current < 0)
            combo->setCurrentIndex(-1);
        return at;
    }
    case CB_DELETESTRING: {
        if (index < 0 || index >= count)
            return CB_ERR;
        const QSignalBlocker block(combo);
        // Noted before the removal, since the toolkit then moves the choice to a neighbour.
        // Removing an earlier item needs no help: with item 3 chosen, removing item 1 leaves the
        // same item chosen as 2.
        const int current = combo->currentIndex();
        combo->removeItem(index);
        // Removing the chosen item leaves no choice, as on Windows.
        if (current == index)
            combo->setCurrentIndex(-1);
        return combo->count();
    }
    case CB_RESETCONTENT: {
        {
            const QSignalBlocker block(combo);
            combo->clear();
        }
        SetComboEditText(hwnd, QString(), false);
        return CB_OKAY;
    }
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return combo->currentIndex() >= 0 && combo->currentIndex() < count ? combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL:
        // Index -1 is the usual way to clear the choice; it answers CB_ERR although the clearing
        // has been done.
        if (index < 0 || index >= count) {
            selectQuietly(-1);
            return CB_ERR;
        }
        selectQuietly(index);
        return index;
    case CB_GETLBTEXT: return index >= 0 && index < count ? CopyItem(combo->itemText(index), lParam) : CB_ERR;
    case CB_GETLBTEXTLEN: return index >= 0 && index < count ? FromQString(combo->itemText(index)).GetLength() : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), msg == CB_FINDSTRINGEXACT, itemText);
        return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), false, itemText);
        if (found < 0)
            return CB_ERR;
        selectQuietly(found);
        return found;
    }
    case CB_GETITEMDATA:
        // An item whose data was never set holds an empty variant, which reads as 0.
        return index >= 0 && index < count ? static_cast<LRESULT>(combo->itemData(index, Qt::UserRole).toLongLong()) : CB_ERR;
    case CB_SETITEMDATA:
        if (index < 0 || index >= count)
            return CB_ERR;
        combo->setItemData(index, QVariant::fromValue(static_cast<qlonglong>(lParam)), Qt::UserRole);
        return TRUE;
    case CB_GETITEMHEIGHT: {
        // Index -1 means the selection field, without the 6 pixels ClosedComboHeight adds: a field
        // set to 15 makes the window 21 and reads back as 15.
        if (index == -1)
            return ClosedComboHeight(hwnd) - 6;
        if (auto* d = dynamic_cast<OwnerDrawDelegate*>(combo->itemDelegate()); d && d->Height() > 0)
            return d->Height();
        return combo->fontMetrics().height() + 2;
    }
    case CB_SETITEMHEIGHT: {
        const int h = static_cast<int>(LOWORD(lParam));
        if (index == -1) {
            if (st)
                st->fieldHeight = h;
            FitComboHeight(hwnd);
        } else if (auto* d = dynamic_cast<OwnerDrawDelegate*>(combo->itemDelegate())) {
            d->SetHeight(h);
        }
        return 0;
    }
    case CB_GETTOPINDEX: {
        const QModelIndex top = combo->view() ? combo->view()->indexAt(QPoint(1, 1)) : QModelIndex();
        return top.isValid() ? top.row() : 0;
    }
    case CB_SETTOPINDEX:
        if (index < 0 || index >= count)
            return CB_ERR;
        if (combo->view())
            combo->view()->scrollTo(combo->model()->index(index, 0), QAbstractItemView::PositionAtTop);
        return 0;
    case CB_LIMITTEXT:
        if (edit)
            SendMessage(edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SHOWDROPDOWN:
        // Goes through the overrides above, so a list opened or closed by message sends the same
        // notifications as one worked by the user.
        if (wParam)
            combo->showPopup();
        else
            combo->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE: return combo->view() && combo->view()->isVisible();
    case CB_GETDROPPEDCONTROLRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out == nullptr)
            return CB_ERR;
        GetWindowRect(hwnd, out);
        // Stretches the closed window's rectangle down to the dropped height: a window of 21 whose
        // template was 100 answers top + 100.
        out->bottom = out->top + std::max(st ? st->droppedHeight : 0, rec->Height());
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        if (combo->view())
            combo->view()->setMinimumWidth(static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    // The list is never reported narrower than the window: a minimum of 80 in a window of 120
    // answers 120.
    case CB_GETDROPPEDWIDTH: return combo->view() ? std::max(combo->view()->minimumWidth(), rec->Width()) : rec->Width();
    case CB_SETEXTENDEDUI:
        if (st)
            st->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI: return st && st->extendedUI;
    case CB_SETEDITSEL:
        if (edit == nullptr)
            return CB_ERR;
        // Start and end are the two words of lParam, read as signed so that -1 keeps its meaning:
        // words 0 and 0xFFFF become 0 and -1, which selects all the text.
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<short>(LOWORD(lParam)))),
            static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case CB_GETEDITSEL:
        if (edit == nullptr)
            return CB_ERR;
        return SendMessage(edit, EM_GETSEL, wParam, lParam);
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        if (edit)
            return SendMessage(edit, msg, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        // The edit takes the focus; its EN_SETFOCUS tells the parent.
        if (edit) {
            SetFocus(edit);
            return 0;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        // With an edit, the combo box loses the focus just by handing it on, so CBN_KILLFOCUS
        // waits for the edit's EN_KILLFOCUS.
        if (edit)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
        if (Find(hwnd))
            NotifyParent(hwnd, CBN_KILLFOCUS);
        return Find(hwnd) ? DefWindowProc(hwnd, msg, wParam, lParam) : 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
