// The position summary's right button: the row menu, the remembered cell of
// a right click, the header's menu and the window moved by its header, and
// Switch to Focus Window.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"

namespace {
constexpr WORD HeaderRightDown = 0x0204, HeaderMouseMove = 0x0200, HeaderRightUp = 0x8204;
constexpr unsigned ExerciseRight = 0x10; // Features2
constexpr UINT IdsLocated = 6092;
constexpr UINT IdsActions = 2613, IdsFilter = 3804, IdsEdit = 3734, IdsView = 2614, IdsSystem = 2615;
constexpr UINT IdsRestore = 2607, IdsMove = 2608, IdsSize = 2609, IdsMinimize = 2610, IdsMaximize = 2611,
               IdsClose = 2612, IdsExit = 2616, IdsExitAll = 2617;
constexpr UINT IdsAddEditFilter = 6327, IdsRemoveFilter = 6328;
constexpr UINT IdExit = 32905;

CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

void CPositionSummaryView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CQelListView::OnRButtonDown(nFlags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void CPositionSummaryView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The locate commands are not offered here: their entry stays as a
    // plain caption.
    popup->ModifyMenu(LocatedMenuPosition, MF_BYPOSITION | MF_STRING, 0, Text(IdsLocated));
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || (global->StationCfg.Features2 & ExerciseRight) == 0)
        popup->DeleteMenu(IdExercise, MF_BYCOMMAND);
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(GetParentFrame());
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
}

void CPositionSummaryView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    CellClick.item = info->iItem;
    CellClick.position = info->iSubItem;
    CellClick.row = CPosRowKey{};
    if (info->iItem >= 0)
        if (const CPosRow* row = RowAt(info->iItem))
            GetRowKey(row, CellClick.row);
}

BOOL CPositionSummaryView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD event = HIWORD(wParam);
    if (m_header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(m_header.GetDlgCtrlID())
        && (event == HeaderRightDown || event == HeaderMouseMove || event == HeaderRightUp)) {
        OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    return CQelListView::OnCommand(wParam, lParam);
}

void CPositionSummaryView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen = point;
    m_header.ClientToScreen(&screen);
    CWnd* frame = GetParentFrame();
    if (event == HeaderRightDown) {
        HeaderClick = point;
        m_header.SetCapture();
        m_headerCaptured = true;
        m_headerPressPoint = screen;
        m_headerClickRect = CRect(screen.x - 3, screen.y - 3, screen.x + 3, screen.y + 3);
        if (frame != nullptr)
            frame->GetWindowRect(&m_frameRect);
        m_frameGrabOffset = CPoint(screen.x - m_frameRect.left, screen.y - m_frameRect.top);
        return;
    }
    if (!m_headerCaptured || ::GetCapture() != m_header.GetSafeHwnd())
        return;
    if (event == HeaderMouseMove) {
        // A window without its title bar moves by its header.
        if (frame != nullptr) {
            CPoint topLeft(screen.x - m_frameGrabOffset.x, screen.y - m_frameGrabOffset.y);
            // A frame inside the main window moves in its parent's client
            // coordinates.
            if ((frame->GetStyle() & WS_CHILD) != 0)
                if (CWnd* parent = frame->GetParent())
                    parent->ScreenToClient(&topLeft);
            frame->MoveWindow(topLeft.x, topLeft.y, m_frameRect.Width(), m_frameRect.Height());
        }
        return;
    }
    ::ReleaseCapture();
    m_headerCaptured = false;
    if (m_headerClickRect.PtInRect(screen))
        ShowHeaderMenu(CPoint(screen.x + GetHeaderOffset(), screen.y));
    if (frame != nullptr)
        frame->PostMessage(WM_EXITSIZEMOVE);
}

void CPositionSummaryView::ShowHeaderMenu(CPoint screen)
{
    CMenu source;
    if (!source.LoadMenu(psum::MenuId))
        return;
    CMenu system;
    system.CreatePopupMenu();
    system.AppendMenu(MF_STRING, SC_RESTORE, Text(IdsRestore));
    system.AppendMenu(MF_STRING, SC_MOVE, Text(IdsMove));
    system.AppendMenu(MF_STRING, SC_SIZE, Text(IdsSize));
    system.AppendMenu(MF_STRING, SC_MINIMIZE, Text(IdsMinimize));
    system.AppendMenu(MF_STRING, SC_MAXIMIZE, Text(IdsMaximize));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, Text(IdsClose));

    CMenu menu;
    menu.CreatePopupMenu();
    const auto appendPopup = [&](int position, UINT caption) {
        if (CMenu* popup = source.GetSubMenu(position)) {
            if (position == 1) {
                popup->InsertMenu(0, MF_BYPOSITION | MF_STRING, ID_FILTER_ADD_EDIT, Text(IdsAddEditFilter));
                popup->InsertMenu(1, MF_BYPOSITION | MF_STRING, ID_FILTER_REMOVE, Text(IdsRemoveFilter));
            }
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()), Text(caption));
            menu.AppendMenu(MF_SEPARATOR);
        }
    };
    // The window menu's pop-ups stay its own to destroy.
    appendPopup(0, IdsActions);
    appendPopup(1, IdsFilter);
    appendPopup(2, IdsEdit);
    appendPopup(3, IdsView);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), Text(IdsSystem));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IdExit, Text(IdsExit));
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, Text(IdsExitAll));
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(GetParentFrame());
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
}

void CPositionSummaryView::SwitchToFocusWindow()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    global->Services.SendSymbolToFocusWindows(nullptr, m_frame, GetSelectedSymbolKey());
}
