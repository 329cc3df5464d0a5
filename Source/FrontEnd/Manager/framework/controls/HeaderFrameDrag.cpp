/*
 * Lets the right mouse button on a list header move the surrounding frame, and builds the pop-up
 * menus such a header opens. OnHeaderFrameCommand unpacks a header notification and hands it to
 * CHeaderFrameDrag, which holds the drag state from Press through Move to Release. Only a release
 * that counts as a click leads on to a menu, so one button serves for both dragging and clicking.
 * The menus are put together at run time: pop-ups come from the window's menu bar resource,
 * captions from string resources, and the system and exit items are added here.
 */
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(HeaderFrameDrag);

namespace {

constexpr int ClickSlack = 3;
constexpr UINT IdsActions = 2613, IdsEdit = 3734, IdsView = 2614, IdsSystem = 2615;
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

// "System" (the window commands), a separator unless `exitApart` is false,
// "Exit" and "Exit All".
void AppendSystemAndExit(CMenu& menu, CMenu& system, UINT systemText = IdsSystem, UINT exitText = IdsExit,
                         bool exitApart = true)
{
    // The handle is taken at this point, so `system` must already have been created by
    // BuildSystemMenu.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), Text(systemText));
    if (exitApart)
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IdExit, Text(exitText));
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, Text(IdsExitAll));
}

} // namespace

void CHeaderFrameDrag::Press(CWnd& header, CWnd* frame, CPoint screen)
{
    m_header = &header;
    m_frame = frame;
    // With the capture the header keeps getting moves and the release after the pointer has left
    // it. Move and Release both check that the header still holds it.
    header.SetCapture();
    // A click box's right and bottom edges are outside it (PtInRect).
    const int farEdge = m_box == ClickBox::Square ? ClickSlack + 1 : ClickSlack;
    // For a press at x = 100 the square runs from 97 to 104 and PtInRect accepts 97 to 103; the
    // open box runs to 103 and accepts 97 to 102.
    m_headerClickRect = CRect(screen.x - ClickSlack, screen.y - ClickSlack, screen.x + farEdge, screen.y + farEdge);
    m_frameRect = CRect();
    if (frame != nullptr)
        frame->GetWindowRect(&m_frameRect);
    m_frameGrabOffset = CPoint(screen.x - m_frameRect.left, screen.y - m_frameRect.top);
}

bool CHeaderFrameDrag::Move(CPoint screen)
{
    if (m_header == nullptr || ::GetCapture() != m_header->GetSafeHwnd())
        return false;
    if (m_frame != nullptr) {
        // A press at (510, 310) on a frame whose corner is (500, 300) stores the offset (10, 10);
        // a pointer at (600, 400) then puts the corner at (590, 390).
        CPoint topLeft(screen.x - m_frameGrabOffset.x, screen.y - m_frameGrabOffset.y);
        // A frame inside the main window moves in its parent's client
        // coordinates.
        if ((m_frame->GetStyle() & WS_CHILD) != 0)
            if (CWnd* parent = m_frame->GetParent())
                parent->ScreenToClient(&topLeft);
        // Width and height are those measured at the press, so the drag changes the position only.
        m_frame->MoveWindow(topLeft.x, topLeft.y, m_frameRect.Width(), m_frameRect.Height());
    }
    return true;
}

bool CHeaderFrameDrag::Release(CPoint screen)
{
    if (m_header == nullptr)
        return false;
    const bool captured = ::GetCapture() == m_header->GetSafeHwnd();
    if (captured)
        ::ReleaseCapture();
    // Kept in a local because the members are cleared before the capture test: a drag that lost
    // its capture has to end too, or Dragging would stay true.
    CWnd* frame = m_frame;
    m_header = nullptr;
    m_frame = nullptr;
    if (!captured)
        return false;
    // Only the release point counts, so a drag that returns to where it began is also a click.
    const bool click = m_headerClickRect.PtInRect(screen) != FALSE;
    if (frame != nullptr)
        frame->PostMessage(WM_EXITSIZEMOVE);
    return click;
}

void BuildSystemMenu(CMenu& system) { BuildSystemMenu(system, IdsMinimize, IdsMaximize, IdsClose); }

void BuildSystemMenu(CMenu& system, UINT minimizeText, UINT maximizeText, UINT closeText)
{
    system.CreatePopupMenu();
    // The SC_ codes serve as ordinary command ids here. Chosen from a tracked pop-up they reach
    // the owner as WM_COMMAND, not WM_SYSCOMMAND, so the owner has to act on them.
    system.AppendMenu(MF_STRING, SC_RESTORE, Text(IdsRestore));
    system.AppendMenu(MF_STRING, SC_MOVE, Text(IdsMove));
    system.AppendMenu(MF_STRING, SC_SIZE, Text(IdsSize));
    system.AppendMenu(MF_STRING, SC_MINIMIZE, Text(minimizeText));
    system.AppendMenu(MF_STRING, SC_MAXIMIZE, Text(maximizeText));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, Text(closeText));
}

void AppendWindowMenu(CMenu& menu, CMenu& system, CMenu& source, const HeaderMenuTexts& texts)
{
    BuildSystemMenu(system, IdsMinimize, IdsMaximize, texts.Close);
    // The index is also the pop-up's position in `source`, so this order must match the menu bar.
    // A missing pop-up loses its separator as well.
    const UINT captions[] = {texts.Actions, texts.Filter, texts.Edit, texts.View};
    for (int position = 0; position < 4; ++position) {
        CMenu* popup = source.GetSubMenu(position);
        if (popup == nullptr)
            continue;
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()), Text(captions[position]));
        menu.AppendMenu(MF_SEPARATOR);
    }
    AppendSystemAndExit(menu, system, texts.System, texts.Exit);
}

void BuildHeaderMenu(CMenu& menu, CMenu& system, CMenu& source, UINT addEditFilter, UINT removeFilter,
                     UINT filterAnchor, const HeaderMenuTexts& texts)
{
    if (CMenu* popup = source.GetSubMenu(1)) {
        // Stays 0 when the anchor is not found; if the id occurs more than once, the last one
        // wins.
        int before = 0;
        for (int i = 0; i < static_cast<int>(popup->GetMenuItemCount()); ++i)
            if (popup->GetMenuItemID(i) == filterAnchor)
                before = i;
        // Each insertion pushes the anchor down by one: with the anchor at 2 the new items land at
        // 2 and 3 and the anchor ends at 4. This changes the pop-up inside `source`, so a second
        // call on the same `source` would add the items again.
        popup->InsertMenu(before, MF_BYPOSITION | MF_STRING, addEditFilter, Text(IdsAddEditFilter));
        popup->InsertMenu(before + 1, MF_BYPOSITION | MF_STRING, removeFilter, Text(IdsRemoveFilter));
    }
    menu.CreatePopupMenu();
    AppendWindowMenu(menu, system, source, texts);
}

namespace {
// The pop-ups of `menuBar` at `positions` under `captions` (each followed by
// a separator when `separated`, the last one when `lastSeparated`), then
// System and the exit items (apart from System by a separator in either
// case), tracked.
void TrackWindowMenu(UINT menuBar, const int* positions, const UINT* captions, int count, bool separated,
                     CPoint screen, CWnd* owner, UINT trackButton, bool lastSeparated = false)
{
    CMenu source, menu, system;
    if (owner == nullptr || !source.LoadMenu(menuBar))
        return;
    BuildSystemMenu(system);
    menu.CreatePopupMenu();
    for (int i = 0; i < count; ++i) {
        if (CMenu* popup = source.GetSubMenu(positions[i])) {
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()), Text(captions[i]));
            // Being inside the pop-up test, the separator is left out along with a pop-up that the
            // menu bar lacks.
            if (separated || (lastSeparated && i == count - 1))
                menu.AppendMenu(MF_SEPARATOR);
        }
    }
    AppendSystemAndExit(menu, system, IdsSystem, IdsExit, separated || lastSeparated);
    menu.TrackPopupMenu(TPM_LEFTALIGN | trackButton, screen.x, screen.y, owner);
}
} // namespace

void ShowWindowMenu(UINT menuBar, CPoint screen, CWnd* owner, UINT trackButton, bool systemApart)
{
    const int positions[] = {0, 1};
    const UINT captions[] = {IdsActions, IdsView};
    TrackWindowMenu(menuBar, positions, captions, 2, false, screen, owner, trackButton, systemApart);
}

void ShowEditWindowMenu(UINT menuBar, CPoint screen, CWnd* owner, UINT trackButton, int editPopup)
{
    // The default `editPopup` of 1 takes positions 0, 1 and 2; a value of 2 skips the second
    // pop-up and takes 0, 2 and 3.
    const int positions[] = {0, editPopup, editPopup + 1};
    const UINT captions[] = {IdsActions, IdsEdit, IdsView};
    TrackWindowMenu(menuBar, positions, captions, 3, true, screen, owner, trackButton);
}

void ShowHeaderMenu(UINT menuBar, UINT addEditFilter, UINT removeFilter, CPoint screen, CWnd* owner,
                    const HeaderMenuTexts& texts)
{
    CMenu source;
    if (!source.LoadMenu(menuBar))
        return;
    CMenu* filter = source.GetSubMenu(1);
    // The first item's own id is the anchor that brings the filter commands to the top. An empty
    // or absent pop-up gives 0, which is never compared because there are no items to search.
    const UINT first = filter != nullptr && filter->GetMenuItemCount() > 0 ? filter->GetMenuItemID(0) : 0;
    CMenu menu;
    CMenu system;
    BuildHeaderMenu(menu, system, source, addEditFilter, removeFilter, first, texts);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
}

bool CHeaderFrameDrag::OnHeaderEvent(WORD event, CWnd& header, CWnd* frame, CPoint point, CPoint& pressed,
                                     CPoint& screen)
{
    screen = point;
    header.ClientToScreen(&screen);
    if (event == HeaderRightPress) {
        pressed = point;
        Press(header, frame, screen);
        return false;
    }
    if (event == HeaderPointerMove) {
        Move(screen);
        return false;
    }
    // The event test comes first, so an unrelated event cannot end a running drag.
    return event == HeaderRightRelease && Release(screen);
}

bool OnHeaderFrameCommand(WPARAM wParam, LPARAM lParam, CWnd& header, CHeaderFrameDrag& drag, CPoint& pressed,
                          UINT menuBar, CWnd* owner, bool withEdit, bool systemApart, const CListCtrl* rows)
{
    const int id = LOWORD(wParam);
    const WORD event = HIWORD(wParam);
    if (header.GetSafeHwnd() == nullptr || id != header.GetDlgCtrlID()
        || (event != HeaderRightPress && event != HeaderPointerMove && event != HeaderRightRelease))
        return false;
    // The coordinates are signed: under capture the pointer can be left of or above the header,
    // and 0xFFFB must become -5 rather than 65531.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CPoint screen;
    // Press, move and the end of a drag are used up here; only a click goes on to the menu.
    if (!drag.OnHeaderEvent(event, header, header.GetParentFrame(), point, pressed, screen))
        return true;
    CPoint first(0, 0);
    if (rows != nullptr && rows->GetItemCount() > 0 && rows->GetItemPosition(0, &first))
        screen.x += first.x;
    if (withEdit)
        ShowEditWindowMenu(menuBar, screen, owner, TPM_RIGHTBUTTON);
    else
        ShowWindowMenu(menuBar, screen, owner, TPM_RIGHTBUTTON, systemApart);
    return true;
}
