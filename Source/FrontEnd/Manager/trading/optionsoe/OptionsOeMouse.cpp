// The options order entry view's right button: a press and a release within
// 3 pixels show the context menu (the montage commands, then the window's
// Actions and View pop-ups, System, Exit and Exit All), a drag moves the
// window. The montage commands highlight or un-highlight the right-clicked
// row's exchange and resize the columns.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

constexpr UINT IdsResizeColumns = 8, IdsHighlight = 3540, IdsRemoveHighlight = 3541, IdsQuickChange = 3551;

} // namespace

// Maps a point in the grid's own client coordinates to the montage row drawn there. The result is
// null when the grid has no window, when the point is off the cells or on a heading, or when the
// line lies past the end of `m_Lines`.
COptionsOeBidAskRow* COptionsOeView::GetMontageRowAt(Grid grid, CPoint point)
{
    CGridCtrl& ctrl = m_Grids[grid];
    if (ctrl.GetSafeHwnd() == nullptr)
        return nullptr;
    const CCellID cell = ctrl.GetCellFromPt(point);
    if (!ctrl.IsValid(cell) || cell.row < ctrl.GetFixedRowCount())
        return nullptr;
    const size_t line = static_cast<size_t>(cell.row - ctrl.GetFixedRowCount());
    return line < m_Lines[grid].size() ? m_Lines[grid][line]->Row : nullptr;
}

// True means the message was used up here. A right-button release without a press tracked by
// `m_RightDrag` gives false.
bool COptionsOeView::OnRightButton(const MSG& msg)
{
    // The drag is followed in screen coordinates, because client coordinates shift along with the
    // window being dragged.
    const CPoint screen = [&] {
        // The cast to short keeps the sign: left of the window the low word may be 0xFFFB, which
        // must read as -5 and not as 65531.
        CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        ::ClientToScreen(msg.hwnd, &point);
        return point;
    }();
    switch (msg.message) {
    case WM_RBUTTONDOWN: {
        // Cleared at each press, so that a press beside the grids or on a heading leaves no row
        // from an earlier click for the highlight commands to act on.
        m_RightRow = nullptr;
        CWnd* source = this;
        for (Grid grid : {BidGrid, AskGrid, ExchGrid})
            if (m_Grids[grid].GetSafeHwnd() != nullptr && msg.hwnd == m_Grids[grid].GetSafeHwnd()) {
                CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
                m_RightRow = GetMontageRowAt(grid, point);
                source = &m_Grids[grid];
            }
        m_RightDrag.Press(*source, GetParentFrame(), screen);
        return true;
    }
    case WM_MOUSEMOVE:
        return m_RightDrag.Move(screen);
    case WM_RBUTTONUP:
        // `Dragging()` has to hold from the press on, not just after movement; otherwise a plain
        // click would stop here and never reach the menu below.
        if (!m_RightDrag.Dragging())
            return false;
        if (m_RightDrag.Release(screen))
            ShowMontageMenu(screen);
        return true;
    default:
        return false;
    }
}

void COptionsOeView::ShowMontageMenu(CPoint screen)
{
    // The frame is the menu's owner where there is one; the view stands in without it.
    CWnd* owner = GetParentFrame();
    if (owner == nullptr)
        owner = this;
    ShowOrderWindowContextMenu(*owner, IDR_OPTIONSOE_MENU, screen,
                               {{ID_OOE_QUICK_CHANGE, LoadResString(IdsQuickChange)},
                                {ID_OOE_HIGHLIGHT, LoadResString(IdsHighlight)},
                                {ID_OOE_REMOVE_HIGHLIGHT, LoadResString(IdsRemoveHighlight)},
                                {ID_OOE_RESIZE_COLUMNS, LoadResString(IdsResizeColumns)}});
}

// Invalidates without erasing and paints at once, then hands the keyboard back to the price box.
// Both highlight commands end here, after the flags have changed.
void COptionsOeView::RepaintMontage()
{
    for (CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() != nullptr) {
            grid.Invalidate(FALSE);
            grid.UpdateWindow();
        }
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetFocus();
}

// Adds the clicked row's name in three places that must agree: the settings list that is saved,
// the montage's copy of that list, and the flags of the rows already there. The test of
// `Highlighted` keeps a flagged name from being added twice.
void COptionsOeView::OnHighlight()
{
    if (m_RightRow == nullptr || m_RightRow->Name.IsEmpty() || m_RightRow->Highlighted || m_Frame == nullptr)
        return;
    Settings.SpecEcns.push_back(m_RightRow->Name);
    m_Frame->Montage.Options.Highlighted = Settings.SpecEcns;
    m_Frame->Montage.UpdateHighlightFlags(m_RightRow->Name, true);
    RepaintMontage();
}

void COptionsOeView::OnRemoveHighlight()
{
    if (m_RightRow == nullptr || m_RightRow->Name.IsEmpty() || !m_RightRow->Highlighted || m_Frame == nullptr)
        return;
    // A copy of the name, so that the steps below do not depend on the row.
    const CString name = m_RightRow->Name;
    const auto found = std::find(Settings.SpecEcns.begin(), Settings.SpecEcns.end(), name);
    // The name may be absent from the list although the row is flagged; the flags are cleared in
    // either case.
    if (found != Settings.SpecEcns.end())
        Settings.SpecEcns.erase(found);
    m_Frame->Montage.Options.Highlighted = Settings.SpecEcns;
    m_Frame->Montage.UpdateHighlightFlags(name, false);
    RepaintMontage();
}

void COptionsOeView::OnUpdateHighlight(CCmdUI* pCmdUI)
{
    // The same row tests as in `OnHighlight`, plus the `HiliteSpecEcn` switch, which the handler
    // itself does not look at.
    pCmdUI->Enable(Settings.HiliteSpecEcn && m_RightRow != nullptr && !m_RightRow->Name.IsEmpty()
                   && !m_RightRow->Highlighted);
}

void COptionsOeView::OnUpdateRemoveHighlight(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Settings.HiliteSpecEcn && m_RightRow != nullptr && m_RightRow->Highlighted);
}

void COptionsOeView::OnResizeColumns()
{
    // The exchange view is excluded here as well as in the update handler, so the command does
    // nothing there however it arrives.
    if (m_Frame != nullptr && !m_Frame->ExchangeView)
        AutoSizeColumns(true);
}

void COptionsOeView::OnUpdateResizeColumns(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Frame != nullptr && !m_Frame->ExchangeView);
}

void COptionsOeView::OnUpdateQuickChange(CCmdUI* pCmdUI)
{
    // No own-order rows in this montage: nothing to change.
    pCmdUI->Enable(FALSE);
}
