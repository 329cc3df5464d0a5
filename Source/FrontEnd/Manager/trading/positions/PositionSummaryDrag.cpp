// The position windows' left-button drags: rows selected by a band and the
// selected rows dragged out as the drag-and-drop record's text (both
// views, CPsRowCommands), and the position summary's row moved by Alt-drag
// with its drop marker; Escape ends a move or a band.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/orders/PositionWindows.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ImageList.h"

#include <algorithm>

namespace {
constexpr int DropProbe = 10; // the drop target is the item this far below the cursor
}

// ------------------------------------------------ band and text drag (both)

CString CPsRowCommands::DragText() const
{
    CDragAndDropInfo info;
    CListCtrl& list = CommandList();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* row = RowAt(i);
        if (row == nullptr || row->QuoteRecord == nullptr || row->SymbolKey.IsEmpty())
            continue;
        info.m_SymList.AddTail(row->SymbolKey);
        const CString underlying(qel::quote::Underlying(*row->QuoteRecord));
        // Tag 2 the underlying (or the symbol), tag 3 the account: a row
        // without a position gives an empty account, so that every account
        // stays with its own symbol.
        info.m_AcctList.AddTail(underlying.IsEmpty() ? row->SymbolKey : underlying);
        info.m_ExtraList.AddTail(row->Item != nullptr ? CString(row->Item->Acct) : CString());
    }
    return info.IncodeFixString();
}

void CPsRowCommands::BeginBandOrTextDrag(CPoint point)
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
    DragUnicodeText(DragText());
}

void CPsRowCommands::ExtendBand(CPoint cursor)
{
    if (!m_bandSelecting)
        return;
    m_bandEnd = cursor;
    CListCtrl& list = CommandList();
    const int top = std::min(m_bandStart.y, m_bandEnd.y), bottom = std::max(m_bandStart.y, m_bandEnd.y);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        CRect rect;
        list.GetItemRect(i, &rect, LVIR_BOUNDS);
        const bool inside = (rect.top > top && rect.top < bottom) || (rect.bottom > top && rect.bottom < bottom);
        list.SetItemState(i, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    LVHITTESTINFO hit{};
    hit.pt = cursor;
    const int under = list.HitTest(&hit);
    if (under >= 0)
        list.SetItemState(under, LVIS_SELECTED, LVIS_SELECTED);
}

void CPsRowCommands::CancelBandSelect()
{
    ::ReleaseCapture();
    m_bandSelecting = false;
    CListCtrl& list = CommandList();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
}

bool CPsRowCommands::CancelMouseDrag()
{
    if (!m_bandSelecting)
        return false;
    CancelBandSelect();
    return true;
}

// ------------------------------------------------ the summary's row move

void CPositionSummaryView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    if (global->IsKeyHeld(VK_MENU)) {
        if (list.GetSelectedCount() != 1 || info->iItem < 0)
            return;
        m_dragSourceIndex = info->iItem;
        m_dropTargetIndex = m_previousDropIndex = -1;
        m_rowDragging = true;
        m_dragImage.reset(BeginRowDragImage(list, info->iItem, info->ptAction));
        SetCapture();
        return;
    }
    BeginBandOrTextDrag(info->ptAction);
}

int CPositionSummaryView::DropTargetAt(CPoint point, bool& below) const
{
    CListCtrl& list = const_cast<CPositionSummaryView*>(this)->GetListCtrl();
    below = false;
    const int count = list.GetItemCount();
    if (count == 0)
        return -1;
    LVHITTESTINFO hit{};
    hit.pt = CPoint(point.x, point.y + DropProbe);
    const int item = list.HitTest(&hit);
    if (item >= 0)
        return item;
    below = true;
    return count - 1;
}

void CPositionSummaryView::MarkDropTarget(int index, bool below)
{
    if (CPosRow* row = RowAt(index)) {
        row->DropMark = true;
        row->DropMarkBelow = below;
        RepaintRow(index);
    }
}

void CPositionSummaryView::ClearDropMark(int index)
{
    if (CPosRow* row = RowAt(index)) {
        row->DropMark = row->DropMarkBelow = false;
        RepaintRow(index);
    }
}

void CPositionSummaryView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_rowDragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (m_dragImage) {
            CImageList::DragShowNolock(FALSE);
            CImageList::DragMove(screen);
        }
        m_lastMousePoint = point;
        bool below = false;
        const int target = DropTargetAt(point, below);
        if (target >= 0 && (target != m_previousDropIndex || below)) {
            MarkDropTarget(target, below);
            if (m_previousDropIndex >= 0 && m_previousDropIndex != target)
                ClearDropMark(m_previousDropIndex);
        }
        m_dropTargetIndex = m_previousDropIndex = target;
        if (m_dragImage)
            CImageList::DragShowNolock(TRUE);
    } else {
        ExtendBand(point);
    }
    CQelListView::OnMouseMove(nFlags, point);
}

void CPositionSummaryView::EndRowDrag()
{
    ::ReleaseCapture();
    m_rowDragging = false;
    if (m_dragImage) {
        CImageList::DragLeave(GetDesktopWindow());
        CImageList::EndDrag();
        m_dragImage.reset();
    }
    if (m_dropTargetIndex >= 0 && m_dropTargetIndex < GetListCtrl().GetItemCount())
        ClearDropMark(m_dropTargetIndex);
}

void CPositionSummaryView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_rowDragging) {
        EndRowDrag();
        // Dropped only on the list or its header.
        CPoint screen = point;
        ClientToScreen(&screen);
        const HWND under = ::WindowFromPoint(screen);
        if (under == GetSafeHwnd() || (m_header.GetSafeHwnd() != nullptr && under == m_header.GetSafeHwnd())) {
            LVHITTESTINFO hit{};
            hit.pt = CPoint(m_lastMousePoint.x, m_lastMousePoint.y + DropProbe);
            int target = GetListCtrl().HitTest(&hit);
            if (target < 0)
                target = GetListCtrl().GetItemCount();
            MoveRowTo(m_dragSourceIndex, target);
        }
    } else {
        EndBand();
    }
    CQelListView::OnLButtonUp(nFlags, point);
}

bool CPositionSummaryView::MoveRowTo(int source, int target)
{
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    CPosRow* row = RowAt(source);
    // Onto itself or the row just below it: the order stays.
    if (source < 0 || target < 0 || source == target || target == source + 1 || row == nullptr || target > count)
        return false;
    // The row lands just above the target: the items between shift by one.
    const int landing = target > source ? target - 1 : target;
    if (landing > source) {
        for (int i = source; i < landing; ++i)
            list.SetItemData(i, list.GetItemData(i + 1));
    } else {
        for (int i = source; i > landing; --i)
            list.SetItemData(i, list.GetItemData(i - 1));
    }
    list.SetItemData(landing, reinterpret_cast<DWORD_PTR>(row));
    list.SetItemState(source, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(landing, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(landing);
    ReindexRows();
    row->Visible = true;
    list.Invalidate();
    return true;
}

void CPositionSummaryView::CancelRowDrag()
{
    if (!m_rowDragging)
        return;
    EndRowDrag();
}

bool CPositionSummaryView::CancelMouseDrag()
{
    if (!m_rowDragging)
        return CPsRowCommands::CancelMouseDrag();
    CancelRowDrag();
    return true;
}
