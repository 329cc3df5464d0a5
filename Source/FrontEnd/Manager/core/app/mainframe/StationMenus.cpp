// The main window fitted to the station: the buttons it may use shown, the
// commands and sub-menus it may not use removed, the Window menu's images,
// and the buttons the user chose to hide.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

namespace {

constexpr UINT LocateMonitor = 33329;
constexpr UINT BookOfBrokers = 33359;
constexpr UINT FuturesOrderEntry = 32929;
constexpr UINT OptionsButtons[] = {33169, 33167, 33259};
constexpr UINT Newsletters = 33480;
constexpr UINT VopGroupOrder = 33392;
constexpr UINT IdsLocateMonitor = 841;
constexpr int LocateRight = 0x80000;   // Features2
constexpr int BrazilRegion = 0x8;      // RegionFlags
// The "&Windows" popup's sub-menus, by position.
constexpr UINT FuturesPopup = 10;
constexpr UINT OptionsPopup = 11;
// The "&Actions" popup's "Reports" sub-menu and the separator before it.
constexpr UINT ReportsPopup = 10;
constexpr UINT ReportsSeparator = 9;
constexpr UINT VopGroupOrderPosition = 8;
constexpr int VopGroupOrderImage = 39;

// The Window menu images by image number and the commands that show them.
struct MenuImage {
    int image;
    UINT command;
};
constexpr MenuImage MenuImages[] = {
    {0, 32882},  {1, 32892},  {2, 32774},  {3, 32875},  {4, 32823},  {5, 33290},  {6, 32781},  {7, 32808},
    {8, 33391},  {9, 33971},  {10, 33972}, {11, 32874}, {12, 33359}, {13, 32864}, {14, 32858}, {15, 33373},
    {16, 33471}, {17, 32847}, {18, 32971}, {19, 33475}, {20, 32929}, {21, 33169}, {22, 33259}, {23, 33167},
    {24, 33109}, {24, 33211}, {25, 32930}, {26, 33329}, {27, 32786}, {28, 33222}, {29, 32775}, {30, 32812},
    {31, 32881}, {32, 32836}, {32, 32869}, {33, 33239}, {34, 32817}, {35, 32829}, {36, 33141}, {37, 33207},
    {38, 32825}, {39, 33392}, {45, 33497},
};

CMenu* FindPopup(CMenu& menu, LPCTSTR text)
{
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString item;
        menu.GetMenuString(i, item, MF_BYPOSITION);
        if (item == text)
            return menu.GetSubMenu(static_cast<int>(i));
    }
    return nullptr;
}

} // namespace

void CGlobal::ApplyStationMenus()
{
    if (MainFrame == nullptr)
        return;
    // The start-up's menu and toolbars are fresh; after an adjustment a
    // later login starts again from fresh copies.
    if (MenusAdjusted)
        MainFrame->LoadMenusAndToolBars();
    MenusAdjusted = true;
    const auto hide = [this](UINT command, bool hidden) {
        for (CToolBar& bar : MainFrame->ToolBars)
            if (bar.GetSafeHwnd() != nullptr)
                bar.SendMessage(TB_HIDEBUTTON, command, MAKELPARAM(hidden ? TRUE : FALSE, 0));
    };

    // The buttons of the rights start hidden in every fresh copy.
    const bool locate = (StationCfg.Features2 & LocateRight) != 0;
    const bool brazil = (StationCfg.RegionFlags & BrazilRegion) != 0;
    const bool options = GetStationPermission1();
    const bool futures = GetStationPermission2();
    hide(LocateMonitor, !locate);
    for (UINT command : OptionsButtons)
        hide(command, !options);
    hide(FuturesOrderEntry, !futures);
    hide(BookOfBrokers, !brazil);

    if (CMenu* menu = MainFrame->GetMenu(); menu != nullptr) {
        const HMENU handle = menu->GetSafeHmenu();
        // Renaming an item replaces it, image and all: the images come after.
        if (locate)
            menu->ModifyMenu(LocateMonitor, MF_BYCOMMAND | MF_STRING, LocateMonitor, LoadResString(IdsLocateMonitor));
        else
            menu->DeleteMenu(LocateMonitor, MF_BYCOMMAND);
        for (const MenuImage& row : MenuImages)
            SetMenuItemBitmaps(handle, row.command, MF_BYCOMMAND,
                               reinterpret_cast<HBITMAP>(Bitmaps[WindowMenuImageBase + row.image].GetSafeHandle()), nullptr);
        if (!brazil)
            menu->DeleteMenu(BookOfBrokers, MF_BYCOMMAND);
        if (CMenu* windows = FindPopup(*menu, _T("&Windows"))) {
            // The options popup first, so that the futures popup keeps its
            // position.
            if (!options)
                windows->DeleteMenu(OptionsPopup, MF_BYPOSITION);
            if (!futures)
                windows->DeleteMenu(FuturesPopup, MF_BYPOSITION);
            if (ProductTitle.Find(_T("Brindlecourt")) >= 0) {
                windows->InsertMenu(VopGroupOrderPosition, MF_BYPOSITION | MF_STRING, VopGroupOrder,
                                    _T("VOP Group Order"));
                SetMenuItemBitmaps(handle, VopGroupOrder, MF_BYCOMMAND,
                                   reinterpret_cast<HBITMAP>(Bitmaps[WindowMenuImageBase + VopGroupOrderImage].GetSafeHandle()),
                                   nullptr);
            }
        }
        if (ProductTitle.Find(_T("Brindlecourt")) < 0)
            menu->DeleteMenu(Newsletters, MF_BYCOMMAND);
        if (CMenu* actions = FindPopup(*menu, _T("&Actions"))) {
            actions->DeleteMenu(ReportsPopup, MF_BYPOSITION);
            actions->DeleteMenu(ReportsSeparator, MF_BYPOSITION);
        }
        MainFrame->DrawMenuBar();
    }

    TCHAR hidden[1025] = {};
    ReadProfileValue(MainFrame->SettingsSection, _T("HiddenButtons"), _T(""), hidden, 1024, _T(".\\$QelGlobal.ini"));
    for (const TCHAR* part = hidden; *part != 0;) {
        const UINT command = static_cast<UINT>(std::wcstoul(part, nullptr, 10));
        if (command != 0)
            hide(command, true);
        const TCHAR* comma = std::wcschr(part, _T(','));
        if (comma == nullptr)
            break;
        part = comma + 1;
    }
}
