// What the order windows share of their frames: the context menu of a
// window without caption or menu, and the change mask of a settings
// broadcast.
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Wnd.h"

#include <climits>

QEL_USE_RESOURCES(Ticket);

namespace {

constexpr UINT IdExit = 32905;
constexpr UINT IdsRestore = 2607, IdsMove = 2608, IdsSize = 2609, IdsMinimize = 2610, IdsMaximize = 2611,
               IdsClose = 2612, IdsActions = 2613, IdsView = 2614, IdsSystem = 2615, IdsExit = 2616, IdsExitAll = 2617;

// Plain 0 to 9, whatever the locale.
bool IsDigit(TCHAR c) { return c >= _T('0') && c <= _T('9'); }

} // namespace

// Shows the menu at a screen point and returns once it is closed. The choice reaches `owner` as
// WM_COMMAND, the SC_ entries included, because they sit in an ordinary pop-up and not in the
// window's system menu. If the menu resource does not load, nothing is shown.
void ShowOrderWindowContextMenu(CWnd& owner, UINT menuId, CPoint screen,
                                const std::vector<std::pair<UINT, CString>>& leading, bool separated)
{
    CMenu source;
    if (!source.LoadMenu(menuId))
        return;
    CMenu system;
    system.CreatePopupMenu();
    system.AppendMenu(MF_STRING, SC_RESTORE, LoadResString(IdsRestore));
    system.AppendMenu(MF_STRING, SC_MOVE, LoadResString(IdsMove));
    system.AppendMenu(MF_STRING, SC_SIZE, LoadResString(IdsSize));
    system.AppendMenu(MF_STRING, SC_MINIMIZE, LoadResString(IdsMinimize));
    system.AppendMenu(MF_STRING, SC_MAXIMIZE, LoadResString(IdsMaximize));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, LoadResString(IdsClose));

    CMenu menu;
    menu.CreatePopupMenu();
    // A pair with command 0 becomes a separator.
    for (const auto& [command, text] : leading)
        menu.AppendMenu(command == 0 ? MF_SEPARATOR : MF_STRING, command, text);
    if (!leading.empty())
        menu.AppendMenu(MF_SEPARATOR);
    // The first two pop-ups are the window menu's own; they stay its to destroy.
    CMenu* actions = source.GetSubMenu(0);
    CMenu* view = source.GetSubMenu(1);
    if (actions != nullptr)
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(actions->GetSafeHmenu()), LoadResString(IdsActions));
    if (view != nullptr)
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view->GetSafeHmenu()), LoadResString(IdsView));
    if (separated)
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadResString(IdsSystem));
    if (separated)
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IdExit, LoadResString(IdsExit));
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, LoadResString(IdsExitAll));
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, &owner);
    // The pop-ups are taken out before the menus go, each destroyed once by
    // its owner.
    while (menu.GetMenuItemCount() > 0)
        menu.RemoveMenu(0, MF_BYPOSITION);
}

// The argument is a pointer to decimal text. Null or text without a leading digit gives 0, and
// reading stops at the first other character: "12x" gives 12.
unsigned int ChangeMaskOf(LPARAM argument)
{
    const auto* text = reinterpret_cast<const TCHAR*>(argument);
    unsigned long long mask = 0;
    for (; text != nullptr && IsDigit(*text); ++text) {
        mask = mask * 10 + static_cast<unsigned>(*text - _T('0'));
        // Tested after each digit, so the 64-bit sum cannot overflow. Too large a number ends with
        // all bits set: "4294967296" gives 4294967295.
        if (mask > UINT_MAX)
            return UINT_MAX;
    }
    return static_cast<unsigned int>(mask);
}

void CRightButtonDrag::Press(CWnd& window, CPoint screen)
{
    // With the capture the window keeps getting the mouse messages when the pointer leaves it.
    window.SetCapture();
    Dragging = true;
    ClickRect.SetRect(screen.x - ClickSlop, screen.y - ClickSlop, screen.x + ClickSlop, screen.y + ClickSlop);
    CRect rect;
    window.GetWindowRect(&rect);
    // The pointer's distance from the window's corner, held constant by Move: pressed at 510, 320
    // on a window at 500, 300 it is 10, 20, and a pointer at 610, 420 then puts the corner at 600,
    // 400.
    Offset = screen - rect.TopLeft();
}

bool CRightButtonDrag::Move(CWnd& window, CPoint screen) const
{
    // Both are required: once another window has the capture, the drag no longer moves this one.
    if (!Dragging || CWnd::GetCapture() != &window)
        return false;
    CRect rect;
    window.GetWindowRect(&rect);
    const CPoint topLeft = screen - Offset;
    window.MoveWindow(topLeft.x, topLeft.y, rect.Width(), rect.Height(), TRUE);
    return true;
}

bool CRightButtonDrag::Release(CWnd& window, CPoint screen, bool& click)
{
    // Cleared first, so a false return cannot leave an old click behind.
    click = false;
    if (!Dragging || CWnd::GetCapture() != &window)
        return false;
    ReleaseCapture();
    Dragging = false;
    // The release point alone decides: a drag brought back to where it started counts as a click.
    click = ClickRect.PtInRect(screen) != FALSE;
    return true;
}

// True means the key was used up.
bool ApplyQuickQtyKey(const CGlobal& global, WPARAM key, bool ctrl, bool shift, CWnd& qtyEdit)
{
    const CSettings& settings = global.Settings;
    if (!settings.NumPadQty || !settings.QuickOeQty || qtyEdit.GetSafeHwnd() == nullptr || !qtyEdit.IsWindowEnabled())
        return false;
    // Pressing Ctrl empties the field, and digits typed while it is held are appended below: Ctrl
    // with 2, 5, 0 gives "250".
    if (key == VK_CONTROL && settings.QuickOEExactQty) {
        qtyEdit.SetWindowText(_T(""));
        return true;
    }
    if (key < VK_NUMPAD0 || key > VK_NUMPAD9)
        return false;
    const int digit = static_cast<int>(key - VK_NUMPAD0);
    if (settings.QuickOEExactQty && ctrl) {
        CString text;
        qtyEdit.GetWindowText(text);
        qtyEdit.SetWindowText(text + static_cast<TCHAR>(_T('0') + digit));
    } else {
        // Here a digit picks a quantity step instead of being typed; 0 stands for step 10.
        qtyEdit.SetWindowText(global.GetQtyStepText(digit == 0 ? 10 : digit, settings.QuickOEShiftThousands && shift));
    }
    return true;
}

bool ApplyNumPadQtyKey(const CGlobal& global, WPARAM key, bool ctrl, bool shift, CWnd& qtyEdit)
{
    // Quick entry goes first; the rest serves the mode with QuickOeQty off.
    if (ApplyQuickQtyKey(global, key, ctrl, shift, qtyEdit))
        return true;
    const CSettings& settings = global.Settings;
    if (key < VK_NUMPAD0 || key > VK_NUMPAD9 || !settings.NumPadQty || settings.QuickOeQty
        || qtyEdit.GetSafeHwnd() == nullptr || !qtyEdit.IsWindowEnabled())
        return false;
    const CWnd* focus = CWnd::GetFocus();
    // A focused field types the digit itself; handling it here would replace the text at every
    // key.
    if (focus != nullptr && focus->GetSafeHwnd() == qtyEdit.GetSafeHwnd())
        return false;
    qtyEdit.SetFocus();
    qtyEdit.SetWindowText(CString(static_cast<TCHAR>(_T('0') + static_cast<int>(key - VK_NUMPAD0))));
    // Posted: the field selects its text once it has the focus.
    qtyEdit.PostMessage(EM_SETSEL, 99, 99);
    return true;
}
