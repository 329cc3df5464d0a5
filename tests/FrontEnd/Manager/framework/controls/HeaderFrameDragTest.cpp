/*
 * Builds a two-pop-up source menu in memory, lets BuildHeaderMenu fill the header and system menus
 * from it, and checks where the column commands land, with no window involved.
 */
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"

#include "Platform/Gui/Menu.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HeaderMenu, TheFilterPopUpGetsTheColumnCommandsBeforeItsAnchor)
{
    CMenu source, filter;
    source.CreateMenu();
    filter.CreatePopupMenu();
    filter.AppendMenu(MF_STRING, 100, _T("first"));
    filter.AppendMenu(MF_STRING, 32841, _T("Remove All"));
    // Detach hands the handle to source, which destroys its pop-ups with itself; a wrapper that
    // kept it would destroy it a second time.
    source.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(filter.Detach()), _T("&Actions"));
    CMenu second;
    second.CreatePopupMenu();
    second.AppendMenu(MF_STRING, 100, _T("first"));
    second.AppendMenu(MF_STRING, 32841, _T("Remove All"));
    source.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(second.Detach()), _T("&Filter"));
    CMenu menu, system;
    // 32845 and 32846 go in front of the anchor 32841, so 100, 32841 becomes 100, 32845, 32846,
    // 32841.
    BuildHeaderMenu(menu, system, source, 32845, 32846, 32841);
    CMenu* filters = source.GetSubMenu(1);
    ASSERT_NE(filters, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < static_cast<int>(filters->GetMenuItemCount()); ++i)
        ids.push_back(filters->GetMenuItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{100, 32845, 32846, 32841}));
    EXPECT_EQ(source.GetSubMenu(0)->GetMenuItemCount(), 2u) << "only the second pop-up";
    // Actions, Filter, System with their separators, Exit, Exit All.
    EXPECT_EQ(menu.GetMenuItemCount(), 8u);
    EXPECT_EQ(system.GetMenuItemCount(), 7u);
}

