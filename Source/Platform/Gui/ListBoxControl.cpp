// The "LISTBOX" control over the toolkit's list widget: single, multiple and
// extended selection, check list boxes, owner-drawn items, and drag lists
// (MakeDragList). It sends LBN_SELCHANGE, LBN_DBLCLK, LBN_SETFOCUS and
// LBN_KILLFOCUS with LBS_NOTIFY, and CLBN_CHKCHANGE.
#include <QListWidget>
#include <QScrollBar>

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <map>

namespace qel::gui::detail {
namespace {

// A check list box's kind of check (0: a plain list box).
struct ListState : ControlState {
    // Any nonzero value gives the items check boxes and lets CLBN_CHKCHANGE out. BS_3STATE and
    // BS_AUTO3STATE also allow the third state.
    UINT checkStyle = 0;
    bool dragList = false;  // MakeDragList
    // True from the parent's consent to DL_BEGINDRAG until EndDrag or WM_CAPTURECHANGED clears it.
    // Both clear it before they tell the parent, so a drag ends with a single notification.
    bool dragging = false;
};

// Creates the state on first use, for callers about to write to it. Code that only reads asks
// StateOf and takes null to mean a plain list box.
ListState& ListStateOf(HWND hwnd)
{
    if (ListState* st = StateOf<ListState>(hwnd))
        return *st;
    return CreateState<ListState>(hwnd);
}

// Runs for new items and again for present ones when the check style is set, so it must do no harm
// to an item that has a box already.
void MakeCheckable(QListWidgetItem* item, UINT checkStyle)
{
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    // The tristate flag is cleared as well as set, because the style can change from three states
    // to two while the list holds items.
    if (checkStyle == BS_3STATE || checkStyle == BS_AUTO3STATE)
        flags |= Qt::ItemIsUserTristate;
    else
        flags &= ~Qt::ItemIsUserTristate;
    item->setFlags(flags);
    // The toolkit draws a box only where the check state role holds a value. An item that has one
    // keeps it, so a change of style does not lose the user's checks.
    if (!item->data(Qt::CheckStateRole).isValid())
        item->setCheckState(Qt::Unchecked);
}

// The item belongs to no list yet; insertItem hands it over. Its check state is set before that,
// while there is no list to emit itemChanged.
QListWidgetItem* NewListItem(HWND hwnd, const QString& text)
{
    auto* item = new QListWidgetItem(text);
    if (ListState* st = StateOf<ListState>(hwnd); st && st->checkStyle)
        MakeCheckable(item, st->checkStyle);
    return item;
}

// Rows come in ascending order. ListInput compares two of these vectors, and selectedItems()
// promises no order.
std::vector<int> SelectedRows(QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

// A drag list's notification to its parent; its answer.
LRESULT SendDragList(HWND hwnd, UINT code)
{
    WindowRecord* rec = Find(hwnd);
    if (rec == nullptr || rec->parent == nullptr)
        return 0;
    // The number of a registered message is known only at run time; it is asked for once and
    // shared by all drag lists.
    static const UINT message = RegisterWindowMessage(DRAGLISTMSGSTRING);
    DRAGLISTINFO info{code, hwnd, {0, 0}};
    // The point stays in screen coordinates, which is what LBItemFromPt takes. The structure lives
    // on this stack frame, so the parent may use it only while it handles the message.
    GetCursorPos(&info.ptCursor);
    return SendMessage(rec->parent->hwnd, message, static_cast<WPARAM>(rec->ctrlId), reinterpret_cast<LPARAM>(&info));
}

void EndDrag(HWND hwnd, UINT code)
{
    ListState* st = StateOf<ListState>(hwnd);
    if (st == nullptr || !st->dragging)
        return;
    // The flag falls before the capture is released. ReleaseCapture brings WM_CAPTURECHANGED, and
    // with the flag still up ListProc would send DL_CANCELDRAG ahead of a drop.
    st->dragging = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // The parent comes last, since its handler may destroy the list and the state with it.
    SendDragList(hwnd, code);
}

// The drag of a drag list's item: a press over an item offers a drag, the
// moves and the release while it lasts are the parent's, not the list's.
bool DragListInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // True means the message is used up and result holds its answer; false lets ListInput go on as
    // for an ordinary list.
    ListState* st = StateOf<ListState>(hwnd);
    if (st == nullptr || !st->dragList)
        return false;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // The list gets the press first, so a selection it makes is already in place when the
        // parent is asked about a drag.
        result = DefWindowProc(hwnd, msg, wParam, lParam);
        // The halves of lParam are signed: 0xFFFB means -5, not 65531.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(hwnd, &pt);
        // The press may have led to the window's destruction, so the record is looked up again. A
        // press on empty space gives -1 and offers no drag.
        if (Find(hwnd) && LBItemFromPt(hwnd, pt, FALSE) >= 0 && SendDragList(hwnd, DL_BEGINDRAG)) {
            // The parent's handler has run in between and may have destroyed the list, so the old
            // pointer can't be trusted.
            if ((st = StateOf<ListState>(hwnd)) != nullptr) {
                st->dragging = true;
                // With the capture, moves and the release arrive here even when the mouse is
                // outside the list.
                SetCapture(hwnd);
            }
        }
        // The list has had this press whether or not a drag began; false would deliver it a second
        // time.
        return true;
    }
    case WM_MOUSEMOVE:
        if (!st->dragging)
            return false;
        {
            // An answer other than these three leaves the cursor alone, so the parent can set one
            // of its own.
            const LRESULT cursor = SendDragList(hwnd, DL_DRAGGING);
            if (cursor == DL_STOPCURSOR)
                SetCursor(LoadCursor(nullptr, IDC_NO));
            else if (cursor == DL_COPYCURSOR || cursor == DL_MOVECURSOR)
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        // Moves of a drag are kept from the list, or the selection would follow the mouse.
        result = 0;
        return true;
    case WM_LBUTTONUP:
        if (!st->dragging)
            return false;
        EndDrag(hwnd, DL_DROPPED);
        // The list took the press, so it also gets the release, unless the parent destroyed it
        // while handling the drop.
        result = Find(hwnd) ? DefWindowProc(hwnd, msg, wParam, lParam) : 0;
        return true;
    case WM_KEYDOWN:
        if (!st->dragging || wParam != VK_ESCAPE)
            return false;
        EndDrag(hwnd, DL_CANCELDRAG);
        result = 0;
        return true;
    default: return false;
    }
}

// Input reaches the list with its signals live, so the user's actions notify.
LRESULT ListInput(HWND hwnd, QListWidget* list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT r = 0; DragListInput(hwnd, msg, wParam, lParam, r))
        return r;
    // The mouse notifies through the signals connected in MakeList. Keys raise neither itemPressed
    // nor itemDoubleClicked, so their effect is found by comparing the list before and after.
    if (msg != WM_KEYDOWN)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const std::vector<int> before = SelectedRows(list);
    // The caret counts too: in a multiple-selection list an arrow key can move it and leave the
    // selected rows as they were.
    const int caret = list->currentRow();
    const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
    // A key can lead to the window's destruction, so the list is touched again only if the record
    // is still there.
    WindowRecord* rec = Find(hwnd);
    if (rec && (rec->style & LBS_NOTIFY) && (SelectedRows(list) != before || list->currentRow() != caret))
        NotifyParent(hwnd, LBN_SELCHANGE);
    return r;
}

bool IsInputMessage(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
}

} // namespace

QWidget* MakeList(WindowRecord& rec, QWidget* parent)
{
    // The connections keep the id and look the record up on each signal, so a signal that comes
    // after the record is gone does nothing.
    const std::uint32_t id = rec.id;
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    // The order decides when several bits are set: LBS_NOSEL wins over both others, and
    // LBS_EXTENDEDSEL over LBS_MULTIPLESEL.
    list->setSelectionMode((rec.style & LBS_NOSEL)           ? QAbstractItemView::NoSelection
            : (rec.style & LBS_EXTENDEDSEL)                  ? QAbstractItemView::ExtendedSelection
            : (rec.style & LBS_MULTIPLESEL)                  ? QAbstractItemView::MultiSelection
                                                             : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    KeepScrollBarsInside(rec);
    // A list widget takes the mouse and paints on its viewport, so the filter and the colour watch
    // go there.
    InstallInputFilter(list->viewport(), rec);
    WatchColours(list->viewport(), id, [](const WindowRecord&) -> UINT { return WM_CTLCOLORLISTBOX; });
    // The view does not own its delegate; the list is passed as parent so that it deletes it.
    if (rec.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        list->setItemDelegate(new OwnerDrawDelegate(list, id, ODT_LISTBOX));
    // A check the user changed (a click on its box, the space bar).
    QObject::connect(list, &QListWidget::itemChanged, list, [id](QListWidgetItem*) {
        // itemChanged fires for changes other than checks too, so a list without a check style is
        // left out.
        if (WindowRecord* r = FindById(id); r && StateOf<ListState>(r->hwnd) && StateOf<ListState>(r->hwnd)->checkStyle)
            NotifyParent(r->hwnd, CLBN_CHKCHANGE);
    });
    // Notifications of the user's choices, with LBS_NOTIFY as Windows wants it.
    QObject::connect(list, &QListWidget::itemPressed, list, [id](QListWidgetItem*) {
        // This fires on each press on an item, even one already selected. The style is read at
        // that moment, not when the list is made.
        if (WindowRecord* r = FindById(id); r && (r->style & LBS_NOTIFY))
            NotifyParent(r->hwnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [id](QListWidgetItem*) {
        if (WindowRecord* r = FindById(id); r && (r->style & LBS_NOTIFY))
            NotifyParent(r->hwnd, LBN_DBLCLK);
    });
    return list;
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    // Without a list widget behind the window, the message takes the default path.
    auto* list = rec ? qobject_cast<QListWidget*>(rec->client.data()) : nullptr;
    if (rec == nullptr || list == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const int count = list->count();
    // Callers pass -1 in the unsigned wParam; going through INT_PTR keeps it -1, and the range
    // tests below catch it.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto itemText = [list](int i) { return list->item(i)->text(); };
    // Decides which selection messages work: LB_SETCURSEL fails when it is true, LB_SETSEL when it
    // is false.
    const bool multi = (rec->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // Input must leave before the blocker below, or a click would change the list and notify
    // nobody.
    if (IsInputMessage(msg))
        return ListInput(hwnd, list, msg, wParam, lParam);
    // Changes made by messages must not look like the user's, so the list's signals are off until
    // return. The model's signals are not blocked, and the view still follows its changes.
    const QSignalBlocker block(list);
    switch (msg) {
    case WM_NCDESTROY:
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    // lParam is the window that gains the capture. If it is this list, the drag goes on.
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the drag is over.
        if (ListState* st = StateOf<ListState>(hwnd); st && st->dragging && reinterpret_cast<HWND>(lParam) != hwnd) {
            st->dragging = false;
            SendDragList(hwnd, DL_CANCELDRAG);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Changes the items present now; NewListItem applies the stored style to later ones.
    case LB_QEL_SETCHECKSTYLE: {
        ListState& st = ListStateOf(hwnd);
        st.checkStyle = static_cast<UINT>(wParam);
        // The list draws its own check boxes; an owner-draw template style
        // asks for nothing more.
        if (dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate()))
            list->setItemDelegate(new QStyledItemDelegate(list));
        for (int i = 0; i < count; ++i)
            MakeCheckable(list->item(i), st.checkStyle);
        return 0;
    }
    case LB_QEL_GETCHECK: {
        if (index < 0 || index >= count)
            return LB_ERR;
        const QVariant v = list->item(index)->data(Qt::CheckStateRole);
        const int state = v.isValid() ? v.toInt() : Qt::Unchecked;
        // The values are mapped by name because the numbers differ: Qt::PartiallyChecked is 1 and
        // Qt::Checked 2, while BST_CHECKED is 1 and BST_INDETERMINATE 2.
        return state == Qt::Checked ? BST_CHECKED : state == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
    }
    case LB_QEL_SETCHECK:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->item(index)->setCheckState(lParam == BST_CHECKED ? Qt::Checked : lParam == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
        return 0;
    case LB_QEL_ENABLEITEM:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->item(index)->setFlags(lParam ? (list->item(index)->flags() | Qt::ItemIsEnabled) : (list->item(index)->flags() & ~Qt::ItemIsEnabled));
        return 0;
    case LB_QEL_ISITEMENABLED:
        // A row out of range reads as disabled, not as LB_ERR.
        return index >= 0 && index < count && (list->item(index)->flags() & Qt::ItemIsEnabled) ? TRUE : FALSE;
    case LB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out == nullptr || index < 0 || index >= count)
            return LB_ERR;
        // QRect's right() is the last pixel inside, a RECT's right is one past it: an item 100
        // wide at x 0 has right() 99 and is reported as 100.
        const QRect r = list->visualItemRect(list->item(index));
        *out = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        const QPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // When no item is hit, the answer is the last row: 3 items give row 2 with high word 1, an
        // empty list row 0 with high word 1.
        const QModelIndex at = list->indexAt(pt);
        if (at.isValid())
            return MAKELRESULT(at.row(), 0);
        // Outside: the nearest item, with the high word set.
        return MAKELRESULT(count > 0 ? count - 1 : 0, 1);
    }
    // The height applies to the whole list; the row in wParam is not used.
    case LB_SETITEMHEIGHT:
        if (auto* d = dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate()))
            d->SetHeight(LOWORD(lParam));
        else
            list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(LOWORD(lParam)));
        return 0;
    case LB_SELITEMRANGE: {
        if (!multi)
            return LB_ERR;
        // The range is cut to the rows that exist: with 5 items, 3 to 10 becomes 3 to 4. In an
        // empty list last is -1 and nothing runs.
        const int first = std::max(0, static_cast<int>(LOWORD(lParam)));
        const int last = std::min(count - 1, static_cast<int>(HIWORD(lParam)));
        for (int i = first; i <= last; ++i)
            list->item(i)->setSelected(wParam != 0);
        return 0;
    }
    // The toolkit's current row serves as both anchor and caret, so setting one moves the other.
    case LB_GETANCHORINDEX: return list->currentRow();
    case LB_SETANCHORINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        // NoUpdate moves the current row alone; without it the row would be selected as well.
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        return 0;
    case LB_SETHORIZONTALEXTENT: list->setProperty("qelExtent", static_cast<int>(wParam)); return 0;
    case LB_GETHORIZONTALEXTENT: return list->property("qelExtent").toInt();
    case LB_SETTABSTOPS: return TRUE;
    case LB_SETCOLUMNWIDTH: return 0;
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(list, hwnd);
        return r;
    }
    // Keeps a dialog from using the arrow keys to move the focus to another control.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
        list->setEnabled(wParam != 0);
        return 0;
    case LB_ADDSTRING: {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        int at = count;
        // The new text goes after its equals: "b" added to a, b, c lands in row 2. This relies on
        // the rows being in order, which LB_INSERTSTRING does not see to.
        if (rec->style & LBS_SORT) {
            at = 0;
            while (at < count && CompareItems(list->item(at)->text(), text) <= 0)
                ++at;
        }
        list->insertItem(at, NewListItem(hwnd, text));
        return at;
    }
    case LB_INSERTSTRING: {
        // An index out of range, -1 included, appends.
        const int at = (index < 0 || index > count) ? count : index;
        list->insertItem(at, NewListItem(hwnd, ToQString(reinterpret_cast<LPCTSTR>(lParam))));
        return at;
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= count)
            return LB_ERR;
        // takeItem only detaches the item, so it must be deleted here. The local count is from
        // before the removal, hence the fresh one in the answer.
        delete list->takeItem(index);
        return list->count();
    case LB_RESETCONTENT: list->clear(); return 0;
    case LB_GETCOUNT: return count;
    case LB_GETCURSEL: {
        // With multiple selection the answer is the caret row, selected or not.
        if (multi)
            return list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    case LB_SETCURSEL:
        if (multi)
            return LB_ERR;
        // Clearing comes before the range test, so -1 removes the selection even though the answer
        // is LB_ERR.
        list->clearSelection();
        if (index < 0 || index >= count)
            return index == -1 ? LB_ERR : LB_ERR;
        list->setCurrentRow(index);
        list->item(index)->setSelected(true);
        return index;
    case LB_GETSEL: return index >= 0 && index < count ? (list->item(index)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        // The row is in lParam and the wanted state in wParam, the reverse of what index assumes.
        // Row -1 means all rows.
        const int which = static_cast<int>(lParam);
        if (!multi)
            return LB_ERR;
        if (which == -1) {
            for (int i = 0; i < count; ++i)
                list->item(i)->setSelected(wParam != 0);
            return 0;
        }
        if (which < 0 || which >= count)
            return LB_ERR;
        list->item(which)->setSelected(wParam != 0);
        return 0;
    }
    case LB_GETSELCOUNT: return multi ? static_cast<LRESULT>(list->selectedItems().size()) : LB_ERR;
    case LB_GETSELITEMS: {
        if (!multi)
            return LB_ERR;
        // Here index is the room in the caller's buffer, not a row. With rows 1, 4 and 6 selected
        // and room for 2, the buffer gets 1 and 4 and the answer is 2.
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int i = 0; i < count && n < index; ++i) {
            if (list->item(i)->isSelected())
                out[n++] = i;
        }
        return n;
    }
    case LB_GETTEXT: return index >= 0 && index < count ? CopyItem(list->item(index)->text(), lParam) : LB_ERR;
    // Counted after the conversion, so the length is in the caller's character units.
    case LB_GETTEXTLEN: return index >= 0 && index < count ? FromQString(list->item(index)->text()).GetLength() : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), msg == LB_FINDSTRINGEXACT, itemText);
        return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
        const int found = FindItem(count, index, ToQString(reinterpret_cast<LPCTSTR>(lParam)), false, itemText);
        // In a multiple-selection list even a match gives LB_ERR and the selection stays.
        if (found < 0 || multi)
            return LB_ERR;
        list->clearSelection();
        list->setCurrentRow(found);
        list->item(found)->setSelected(true);
        return found;
    }
    case LB_GETITEMDATA:
        // An item that was never given data reads as 0. Stored data of -1 looks the same as
        // LB_ERR.
        return index >= 0 && index < count ? static_cast<LRESULT>(list->item(index)->data(Qt::UserRole).toLongLong()) : LB_ERR;
    case LB_SETITEMDATA:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->item(index)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(lParam)));
        return TRUE;
    case LB_GETTOPINDEX: {
        // The item under the viewport's top left corner is the first visible one, even if partly
        // scrolled away.
        const QModelIndex top = list->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_SETCARETINDEX:
        if (index < 0 || index >= count)
            return LB_ERR;
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        return 0;
    case LB_GETCARETINDEX: return list->currentRow();
    // The first row stands for all of them; an empty list falls back on the font's height.
    case LB_GETITEMHEIGHT: return count > 0 ? list->visualItemRect(list->item(0)).height() : list->fontMetrics().height();
    case WM_SETFOCUS:
        if (rec->style & LBS_NOTIFY)
            NotifyParent(hwnd, LBN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        if (rec->style & LBS_NOTIFY)
            NotifyParent(hwnd, LBN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ------------------------------------------------------- drag list boxes
BOOL MakeDragList(HWND hLB)
{
    // Only a window of the LISTBOX class, in any letter case, can become a drag list.
    WindowRecord* rec = Find(hLB);
    if (rec == nullptr || rec->wndClass == nullptr || rec->wndClass->name.CompareNoCase(L"LISTBOX") != 0)
        return FALSE;
    ListStateOf(hLB).dragList = true;
    return TRUE;
}

// Takes a screen point and gives its row or -1. With bAutoScroll each call outside the list
// scrolls one step, so repeated calls during a drag keep it moving.
int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll)
{
    auto* list = Widget<QListWidget>(hLB);
    if (list == nullptr)
        return -1;
    ScreenToClient(hLB, &pt);
    RECT client;
    GetClientRect(hLB, &client);
    // PtInRect leaves out the bottom edge, so a point at client.bottom already counts as below the
    // list.
    if (!PtInRect(&client, pt)) {
        // Just above or below the list: it scrolls toward the point.
        if (bAutoScroll && pt.x >= client.left && pt.x < client.right) {
            const int top = static_cast<int>(SendMessage(hLB, LB_GETTOPINDEX, 0, 0));
            if (pt.y < client.top && top > 0)
                SendMessage(hLB, LB_SETTOPINDEX, static_cast<WPARAM>(top - 1), 0);
            else if (pt.y >= client.bottom)
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 1);
        }
        // A point outside has no row, even when the list has just scrolled.
        return -1;
    }
    const QModelIndex at = list->indexAt(QPoint(pt.x, pt.y));
    return at.isValid() ? at.row() : -1;
}

void DrawInsert(HWND handParent, HWND hLB, int nItem)
{
    // The mark is an arrow in the parent, just left of the list, at the top
    // edge of the item.
    static std::map<HWND, RECT> shown;
    // The last mark of each list is remembered by its handle. Invalidating its rectangle lets the
    // parent's next paint erase it; a negative nItem stops after that.
    if (const auto it = shown.find(hLB); it != shown.end()) {
        InvalidateRect(handParent, &it->second, TRUE);
        shown.erase(it);
    }
    RECT item{};
    if (nItem < 0 || SendMessage(hLB, LB_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return;
    POINT at{0, item.top};
    ClientToScreen(hLB, &at);
    RECT window;
    GetWindowRect(hLB, &window);
    // The left edge comes from the whole window, so the mark clears the list's border too.
    at.x = window.left;
    ScreenToClient(handParent, &at);
    // The mark is 8 wide and 11 high: for a point at (50, 100) it runs from (41, 95) to (49, 106),
    // centred on the edge with one pixel free before the list.
    const RECT mark{at.x - 9, at.y - 5, at.x - 1, at.y + 6};
    HDC hdc = GetDC(handParent);
    DrawArrowGlyph(hdc, mark, Arrow::Right, GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(handParent, hdc);
    // Kept so that the next call can find and erase this mark.
    shown[hLB] = mark;
}

