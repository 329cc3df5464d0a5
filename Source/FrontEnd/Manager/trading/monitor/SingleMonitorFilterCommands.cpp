// Add/Edit Filter and Remove Filter (32845, 32846) on the column under the
// last right-click on the list.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"

// Item rectangles are relative to the header, so its left edge in client coordinates is added:
// with the header at -40, an item from 100 to 160 covers x 60 to 119. Columns of no width are
// skipped, y is not looked at, and no hit gives -1.
int CSingleMonitorView::ColumnAtPoint(CPoint client) const
{
    CListCtrl& list = List();
    CHeaderCtrl* header = list.GetSafeHwnd() != nullptr ? list.GetHeaderCtrl() : nullptr;
    const CRect headerRect = HeaderRectInClient();
    if (header == nullptr || headerRect.IsRectNull())
        return -1;
    for (int i = 0; i < header->GetItemCount(); ++i) {
        CRect item;
        if (header->GetItemRect(i, &item) && item.Width() > 0 && client.x >= headerRect.left + item.left
            && client.x < headerRect.left + item.right)
            return i;
    }
    return -1;
}

int CSingleMonitorView::RightClickColumn() const
{
    return HasRightClickPoint ? ColumnAtPoint(RightClickPoint) : -1;
}

bool CSingleMonitorView::CanAddEditFilter() const
{
    // The position may be -1 and still goes through GetColumnId; the test below refuses it.
    const int position = RightClickColumn();
    const int id = GetColumnId(position);
    return position >= 0 && position != FillerPosition && id > 0 && !IsTmMarkColumn(id);
}

bool CSingleMonitorView::CanRemoveFilter() const
{
    const int position = RightClickColumn();
    const int id = GetColumnId(position);
    return position >= 0 && position != FillerPosition && id > 0 && Filter.HasFilter(id);
}

void CSingleMonitorView::OnAddEditFilter()
{
    // Tested again because a command can arrive without the menu state having been asked.
    if (CanAddEditFilter())
        Filter.OnAddEditFilter(RightClickColumn());
}

void CSingleMonitorView::OnRemoveFilter()
{
    if (CanRemoveFilter())
        Filter.OnRemoveFilter(RightClickColumn());
}

void CSingleMonitorView::OnUpdateAddEditFilter(CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddEditFilter()); }

void CSingleMonitorView::OnUpdateRemoveFilter(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRemoveFilter()); }
