// The list windows' tests' mouse on a list: the selection set, an item's
// centre, a drag start notified as the list notifies it, the header's
// mouse reports to its view, a right click's menus, the text a drag
// carries, a row dragged out through the platform's mouse and what that
// drag must show, and the strip a drawn row fills at its left edge.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/HeaderCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace pstest {

// Exactly `items` selected, the selection mark on the first.
inline void SelectItems(CListCtrl& list, const std::set<int>& items)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, items.count(i) != 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (!items.empty())
        list.SetSelectionMark(*items.begin());
}

inline CPoint ItemCentre(CListCtrl& list, int item)
{
    CRect rect;
    list.GetItemRect(item, &rect, LVIR_BOUNDS);
    return rect.CenterPoint();
}

// LVN_BEGINDRAG of `item` at `point` (list client coordinates).
template <class View> void BeginListDrag(View& view, int item, CPoint point)
{
    NMLISTVIEW info{};
    info.hdr.hwndFrom = view.GetSafeHwnd();
    info.hdr.code = LVN_BEGINDRAG;
    info.iItem = item;
    info.ptAction = point;
    LRESULT result = 0;
    view.OnBeginDrag(&info.hdr, &result);
}

// The CF_UNICODETEXT a drag offers.
inline CString DraggedText(const QMimeData& data)
{
    COleDataObject object;
    object.AttachMime(&data);
    CString text;
    if (HGLOBAL block = object.GetGlobalData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    return text;
}

// What the drags out of a list handed the platform: how many, the effects
// allowed, the start rectangle (the drag's image) and the text.
struct DragSeen {
    int count = 0;
    DROPEFFECT allowed = 0;
    bool hasImage = false;
    RECT image{};
    CString text;
};

// Row `item` of `list` pressed with the left button, dragged 30 pixels
// down and right and let go, through the platform's mouse; `row` gets the
// row's rectangle on the screen (empty without the row).
inline DragSeen DragRowOut(CListCtrl& list, int item, CRect& row)
{
    DragSeen drag;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
        ++drag.count;
        drag.allowed = allowed;
        drag.hasImage = qel::gui::DragStartRect(drag.image);
        drag.text = DraggedText(data);
        return DROPEFFECT_COPY;
    });
    row = CRect();
    if (list.GetItemRect(item, &row, LVIR_BOUNDS)) {
        list.ClientToScreen(&row);
        const CPoint press = row.CenterPoint();
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(press.x + 30, press.y + 30), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(press.x + 30, press.y + 30), 0);
        qel::gui::PumpPending();
    }
    qel::gui::SetDragDriver(nullptr);
    return drag;
}

// A drag that DragRowOut made of row `item` (`row`: its screen rectangle):
// one drag, copy only, the row focused, started from the row's bounds.
inline ::testing::AssertionResult DraggedFromRow(CListCtrl& list, int item, const DragSeen& drag, const CRect& row)
{
    if (row.IsRectEmpty())
        return ::testing::AssertionFailure() << "no row " << item;
    if (drag.count != 1)
        return ::testing::AssertionFailure() << drag.count << " drags";
    if (drag.allowed != static_cast<DROPEFFECT>(DROPEFFECT_COPY))
        return ::testing::AssertionFailure() << "effects allowed " << drag.allowed;
    if (list.GetNextItem(-1, LVNI_FOCUSED) != item)
        return ::testing::AssertionFailure() << "focused row " << list.GetNextItem(-1, LVNI_FOCUSED);
    if (!drag.hasImage)
        return ::testing::AssertionFailure() << "the drag has no start rectangle";
    if (CRect(drag.image) != row)
        return ::testing::AssertionFailure() << "the drag starts elsewhere than the row";
    return ::testing::AssertionSuccess();
}

// Rows `0` to `rows - 1` of the list as `image` (its client area) shows
// them: the two-pixel strip at x 2-3 all in the row's background (`odd` or
// `even` by the row's index), over the row's height less its bottom line.
inline ::testing::AssertionResult RowStripsFilled(CListCtrl& list, const qel::gui::CWindowImage& image, int rows,
                                                  COLORREF odd, COLORREF even)
{
    for (int row = 0; row < rows; ++row) {
        CRect bounds;
        if (!list.GetItemRect(row, &bounds, LVIR_BOUNDS))
            return ::testing::AssertionFailure() << "no row " << row;
        const int filled = image.CountPixels(CRect(2, bounds.top, 4, bounds.bottom - 1), row % 2 != 0 ? odd : even);
        if (filled != 2 * (bounds.Height() - 1))
            return ::testing::AssertionFailure()
                   << "row " << row << ": " << filled << " of " << 2 * (bounds.Height() - 1) << " pixels";
    }
    return ::testing::AssertionSuccess();
}

// The header's report of a right button or mouse move event (0x204 down,
// 0x200 move, 0x8204 up) at `point` (header client coordinates).
inline void ReportHeaderMouse(CWnd& view, CHeaderCtrl& header, WORD event, CPoint point)
{
    view.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(header.GetDlgCtrlID()), event),
                     MAKELPARAM(point.x, point.y));
}

// A right click at `point` (client coordinates of `window`), the context
// menu it opens answered with `answer` (0 dismisses it); the menus shown.
inline std::vector<qel::gui::PopupMenuRecord> RightClickMenus(CWnd& window, CPoint point, UINT answer = 0)
{
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(answer);
    window.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    window.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    return qel::gui::TakePopupMenuRecords();
}

// The entries' texts of a pop-up menu as it was shown.
inline std::vector<CString> MenuTexts(const qel::gui::PopupMenuRecord& menu)
{
    std::vector<CString> texts;
    for (const auto& entry : menu.items)
        texts.push_back(entry.text);
    return texts;
}

} // namespace pstest
