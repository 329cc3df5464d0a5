/*
 * Gives a list the theme's colours when it is attached and takes over its header with the list's
 * own header object.
 */
#include "FrontEnd/Manager/framework/QelListCtrl.h"

#include "FrontEnd/Manager/framework/QelTheme.h"

void CQelListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(qel::theme::Background));
    SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(qel::theme::Background));
    SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(qel::theme::Text));
    const HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // An already attached header object must not be attached again.
    if (header != nullptr && m_header.m_hWnd == nullptr)
        m_header.SubclassWindow(header);
}
