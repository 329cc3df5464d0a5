// The row lists' left-button drags: the row move with its drop mark, the
// band selection and the text drag.
#include "FrontEnd/Manager/trading/listkit/ListRowDrags.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
constexpr int DropProbe = 10; // the drop target is the item this far below the cursor
}

CListRowDrags::CListRowDrags() = default;
CListRowDrags::~CListRowDrags() = default;

// ------------------------------------------------------------ row move

void CListRowDrags::BeginRowMove(int item, CPoint at)
{
    CListCtrl& list = CommandList();
    // The move carries a single row, so a multiple selection is refused before any state changes.
    if (list.GetSelectedCount() != 1 || item < 0)
        return;
    m_dragSourceIndex = item;
    // With no previous target, the first mouse move marks whatever row it finds.
    m_dropTargetIndex = m_previousDropIndex = -1;
    m_rowDragging = true;
    m_lastMousePoint = at;
    // The member takes ownership of the image. It may be null, in which case the drag runs with
    // the drop mark alone.
    m_dragImage.reset(BeginRowDragImage(list, item, at));
    // Capture keeps mouse moves and the button release coming to the list when the cursor leaves
    // it.
    list.SetCapture();
}

int CListRowDrags::DropTargetAt(CPoint point, bool& below) const
{
    CListCtrl& list = CommandList();
    below = false;
    const int count = list.GetItemCount();
    if (count == 0)
        return -1;
    LVHITTESTINFO hit{};
    // A cursor at y 50 probes y 60, so the target changes a little before the cursor itself
    // reaches the next row.
    hit.pt = CPoint(point.x, point.y + DropProbe);
    const int item = list.HitTest(&hit);
    if (item >= 0)
        return item;
    // Nothing was hit, as in the space under the rows: with 5 items the answer is item 4 with
    // `below` set, and the mark is drawn at its bottom edge.
    below = true;
    return count - 1;
}

void CListRowDrags::RepaintItem(int index)
{
    CListCtrl& list = CommandList();
    CRect rect;
    if (list.GetItemRect(index, &rect, LVIR_BOUNDS)) {
        list.InvalidateRect(&rect, FALSE);
        // Paints at once instead of waiting for the next paint message, so the mark is on screen
        // before OnDragMouseMove shows the drag image again.
        list.UpdateWindow();
    }
}

void CListRowDrags::MarkDropTarget(int index, bool below)
{
    if (CPosRow* row = RowAt(index)) {
        row->DropMark = true;
        row->DropMarkBelow = below;
        RepaintItem(index);
    }
}

void CListRowDrags::ClearDropMark(int index)
{
    if (CPosRow* row = RowAt(index)) {
        row->DropMark = row->DropMarkBelow = false;
        RepaintItem(index);
    }
}

// Shared end of a dropped and a cancelled move. It leaves m_dragSourceIndex and m_lastMousePoint
// alone, because OnDragButtonUp still needs them for the drop.
void CListRowDrags::EndRowDrag()
{
    ::ReleaseCapture();
    m_rowDragging = false;
    EndRowDragImage(m_dragImage);
    // The range is checked again because the item count may have changed since the target was
    // marked.
    if (m_dropTargetIndex >= 0 && m_dropTargetIndex < CommandList().GetItemCount())
        ClearDropMark(m_dropTargetIndex);
}

bool CListRowDrags::MoveRowTo(int source, int target)
{
    CListCtrl& list = CommandList();
    const int count = list.GetItemCount();
    // Fetched before the shifting below, which overwrites the source item's data.
    CPosRow* row = RowAt(source);
    // Onto itself or the row just below it: the order stays.
    if (source < 0 || target < 0 || source == target || target == source + 1 || row == nullptr || target > count)
        return false;
    // The row lands just above the target: the items between shift by one.
    const int landing = target > source ? target - 1 : target;
    // Moving down: with rows A B C D E, source 1 and target 4, landing is 3. Items 1 and 2 take
    // the data of 2 and 3, then B goes to item 3, giving A C D B E. A target equal to the count
    // lands on the last item.
    if (landing > source) {
        for (int i = source; i < landing; ++i)
            list.SetItemData(i, list.GetItemData(i + 1));
    } else {
        // Moving up runs from the source backwards so that no item is overwritten before it is
        // copied: source 3 and target 1 turn A B C D E into A D B C E.
        for (int i = source; i > landing; --i)
            list.SetItemData(i, list.GetItemData(i - 1));
    }
    list.SetItemData(landing, reinterpret_cast<DWORD_PTR>(row));
    // Only the item data has moved. Selection, focus and selection mark belong to the item
    // positions and have to be carried over by hand.
    list.SetItemState(source, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(landing, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(landing);
    // The rows' own list indexes are stale after the shift, so they are renewed before the list
    // repaints.
    ReindexRows();
    row->Visible = true;
    list.Invalidate();
    return true;
}

void CListRowDrags::CancelRowDrag()
{
    if (m_rowDragging)
        EndRowDrag();
}

// ------------------------------------------------ band and text drag

void CListRowDrags::BeginBandOrTextDrag(CPoint point)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    if (!global->IsKeyHeld(VK_CONTROL) && global->Settings.ClickDrag != 0) {
        if (global->Settings.ClickDrag == 1) {
            m_bandSelecting = true;
            m_bandStart = m_bandEnd = point;
        }
        return;
    }
    if (const CString text = DragText(); !text.IsEmpty())
        DragUnicodeText(text);
}

void CListRowDrags::ExtendBand(CPoint cursor)
{
    if (!m_bandSelecting)
        return;
    m_bandEnd = cursor;
    CListCtrl& list = CommandList();
    const int top = std::min(m_bandStart.y, m_bandEnd.y), bottom = std::max(m_bandStart.y, m_bandEnd.y);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        CRect rect;
        list.GetItemRect(i, &rect, LVIR_BOUNDS);
        // A row counts when its top or bottom edge lies strictly inside the band. For a band from
        // 20 to 50, a row from 10 to 26 is selected by its bottom edge, while a row from 0 to 60
        // has neither edge inside.
        const bool inside = (rect.top > top && rect.top < bottom) || (rect.bottom > top && rect.bottom < bottom);
        // Rows outside are unselected on every move, so a band that shrinks gives rows back.
        list.SetItemState(i, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    // Catches the row under the cursor when the band lies wholly within it and the edge test
    // misses it.
    LVHITTESTINFO hit{};
    hit.pt = cursor;
    const int under = list.HitTest(&hit);
    if (under >= 0)
        list.SetItemState(under, LVIS_SELECTED, LVIS_SELECTED);
}

void CListRowDrags::CancelBandSelect()
{
    ::ReleaseCapture();
    m_bandSelecting = false;
    CListCtrl& list = CommandList();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
}

// ------------------------------------------------------------ messages

void CListRowDrags::OnDragBegin(int item, CPoint at, bool rowMoves)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Alt on a list whose rows do not move falls through to the band or text drag.
    if (rowMoves && global->IsKeyHeld(VK_MENU)) {
        BeginRowMove(item, at);
        return;
    }
    BeginBandOrTextDrag(at);
}

void CListRowDrags::OnDragMouseMove(CPoint point)
{
    if (!m_rowDragging) {
        ExtendBand(point);
        return;
    }
    // The drag image was entered on the desktop window, so it moves in screen coordinates, while
    // hit tests stay in client coordinates.
    CPoint screen = point;
    CommandList().ClientToScreen(&screen);
    if (m_dragImage) {
        // The image is hidden while rows repaint beneath it and shown again at the end. Painting
        // under a visible image would leave remnants on the list.
        CImageList::DragShowNolock(FALSE);
        CImageList::DragMove(screen);
    }
    m_lastMousePoint = point;
    bool below = false;
    const int target = DropTargetAt(point, below);
    // The last row is marked again each time: its mark moves between its
    // top and its bottom.
    if (target >= 0 && (target != m_previousDropIndex || target == CommandList().GetItemCount() - 1)) {
        MarkDropTarget(target, below);
        // The last row can be marked again as the same target, so the old mark is cleared only
        // when the target really changed.
        if (m_previousDropIndex >= 0 && m_previousDropIndex != target)
            ClearDropMark(m_previousDropIndex);
    }
    m_dropTargetIndex = m_previousDropIndex = target;
    if (m_dragImage)
        CImageList::DragShowNolock(TRUE);
}

void CListRowDrags::OnDragButtonUp(CPoint point, const CWnd* alsoOver)
{
    if (!m_rowDragging) {
        EndBand();
        return;
    }
    // Must come before MoveRowTo: the drop mark is cleared by item index, and after the move that
    // index may hold another row.
    EndRowDrag();
    CListCtrl& list = CommandList();
    CPoint screen = point;
    list.ClientToScreen(&screen);
    const HWND under = ::WindowFromPoint(screen);
    // Released over any other window, the move is dropped and the order stays.
    if (under != list.GetSafeHwnd() && (alsoOver == nullptr || under != alsoOver->GetSafeHwnd()))
        return;
    LVHITTESTINFO hit{};
    // Uses the last tracked position, so the row lands where the mark was last shown and not where
    // the button message reports the cursor.
    hit.pt = CPoint(m_lastMousePoint.x, m_lastMousePoint.y + DropProbe);
    int target = list.HitTest(&hit);
    // Past the last row the target becomes the item count, which MoveRowTo takes as the end: with
    // 5 items, target 5 lands on item 4.
    if (target < 0)
        target = list.GetItemCount();
    MoveRowTo(m_dragSourceIndex, target);
}

bool CListRowDrags::CancelMouseDrag()
{
    // A row move and a band are separate states; a row move is ended first and leaves the
    // selection alone, whereas ending a band clears it.
    if (m_rowDragging) {
        CancelRowDrag();
        return true;
    }
    if (!m_bandSelecting)
        return false;
    CancelBandSelect();
    return true;
}
