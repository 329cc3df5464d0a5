// CListRowDrags: the left-button drags of the row lists (the position
// windows, the options risk window): one selected row moved by Alt-drag
// with its drop mark, rows selected by a band, the selected rows dragged
// out as the drag-and-drop record's text; Escape ends a move or a band.
//
// A window is a CListRowDrags besides its list view: it names its list,
// the row of an item, its reindex after a move and its drag text, and
// routes LVN_BEGINDRAG, WM_MOUSEMOVE and WM_LBUTTONUP here.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

#include <memory>

class CImageList;
class CListCtrl;
class CPosRow;
class CWnd;

class CListRowDrags {
public:
    CListRowDrags();
    virtual ~CListRowDrags();

    // --- What each window names.
    virtual CListCtrl& CommandList() const = 0;
    virtual CPosRow* RowAt(int listIndex) const = 0;
    // The rows' list indexes after a move.
    virtual void ReindexRows() = 0;
    // The selected rows as the drag-and-drop record's text.
    virtual CString DragText() const = 0;

    // --- The row move. Alt-drag of item `item` with exactly one row
    // selected starts it (`at` in list client coordinates); any other
    // selection does nothing.
    void BeginRowMove(int item, CPoint at);
    // The item a row move drops on under `point` (client coordinates): the
    // item 10 pixels below it, else the last with `below`; -1 for none.
    int DropTargetAt(CPoint point, bool& below) const;
    // Moves the row of item `source` just above item `target` (the item
    // count: to the end), the selection and mark with it; false when the
    // order stays.
    bool MoveRowTo(int source, int target);
    // Escape or the right button: the move ends without effect.
    void CancelRowDrag();
    bool IsRowDragging() const { return m_rowDragging; }

    // --- Band selection and text drag. A left-button drag from `point`
    // that moves no row: with Ctrl up and ClickDrag 1 a band selection
    // starts, with Ctrl up and another non-zero ClickDrag nothing happens;
    // otherwise the selected rows are dragged out as text (nothing for an
    // empty text).
    void BeginBandOrTextDrag(CPoint point);
    // A mouse move during a band: the rows the band crosses and the row
    // under the cursor become the selection.
    void ExtendBand(CPoint cursor);
    // The left button up: the band ends, its selection stays.
    void EndBand() { m_bandSelecting = false; }
    // Escape: the band ends and every row is unselected.
    void CancelBandSelect();
    bool IsBandSelecting() const { return m_bandSelecting; }

    // --- The list's messages.
    // LVN_BEGINDRAG: with Alt held and `rowMoves` a row move, else a band
    // or the text.
    void OnDragBegin(int item, CPoint at, bool rowMoves);
    // WM_MOUSEMOVE: the move's drop mark follows, or the band grows.
    void OnDragMouseMove(CPoint point);
    // WM_LBUTTONUP: a move drops when released over the list or
    // `alsoOver` (its header, its frame); a band ends.
    void OnDragButtonUp(CPoint point, const CWnd* alsoOver);
    // Escape in the window: ends a drag in progress; false when none ran.
    bool CancelMouseDrag();

private:
    void MarkDropTarget(int index, bool below);
    void ClearDropMark(int index);
    void RepaintItem(int index);
    void EndRowDrag();
    bool m_rowDragging = false;
    int m_dragSourceIndex = -1;
    int m_dropTargetIndex = -1;
    int m_previousDropIndex = -1;
    std::unique_ptr<CImageList> m_dragImage;
    CPoint m_lastMousePoint;
    bool m_bandSelecting = false;
    CPoint m_bandStart, m_bandEnd;
};
