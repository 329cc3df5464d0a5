// CMenu: the class library's menu object over the menu handles of WinCtrl.h.
//
// A CMenu owns the menu it created or attached (the destructor destroys it)
// unless it was only wrapped by FromHandle, whose temporary objects live as
// long as their menu and never destroy it. Menus are the platform's own
// records; pop-ups are shown with the toolkit's menu when TrackPopupMenu
// runs, after the owner window has had WM_INITMENUPOPUP to update the items'
// states (the frames run their CCmdUI update handlers there).
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu;

    operator HMENU() const { return GetSafeHmenu(); }
    HMENU GetSafeHmenu() const
    {
        const CMenu* self = this;
        asm("" : "+r"(self));
        return self != nullptr ? self->m_hMenu : nullptr;
    }
    bool operator==(const CMenu& menu) const { return menu.m_hMenu == m_hMenu; }
    bool operator!=(const CMenu& menu) const { return menu.m_hMenu != m_hMenu; }

    // The permanent object of a menu, else a temporary one; nullptr for a
    // null or destroyed handle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    BOOL Attach(HMENU hNewMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);

    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPCMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL InsertMenuItem(UINT uItem, LPCMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);

    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);
};

namespace qel::gui::detail {
// The menu bar of a window, for the non-client painting and hit tests: the
// items' texts and states and where each was laid out (window coordinates).
struct MenuBarItem {
    CString text;
    UINT state = 0;   // MF_GRAYED, MF_DISABLED, MF_POPUP, MF_HELP
    UINT id = 0;
    RECT rect{0, 0, 0, 0};
};
std::vector<MenuBarItem> MenuBarItems(HMENU hMenu);
// Opens pop-up item nIndex of the window's menu bar under its place (the
// menu bar's click), sending WM_INITMENU first; the chosen command goes to
// the window as WM_COMMAND. `titles` are the bar's items on the screen:
// Right and Left in the open menu, and the pointer moved onto another
// title, close it and give the item to open next (-1: none).
int TrackMenuBarItem(HWND hWnd, int nIndex, RECT itemOnScreen, const std::vector<RECT>& titles = {});
// Puts the frame procedure (menu bar, skin) under a top-level window's own
// procedure; windows made after start-up get it when they are created.
void EnsureFrameProc(HWND hWnd);
} // namespace qel::gui::detail

// The image an item shows while it carries no check mark; this platform's
// items have one image, so `checked` is not kept (a checked item shows its
// check mark). `position` by command or by position as `flags` says.
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
