// The staged orders view's buttons and row menu follow the rules of their
// commands: Delete and Send need a ticked row, Delete All a row.
#include "AoeFixture.h"

#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

// Checks that the enabled state of the stage's buttons and of its row menu follows from the rows
// and their ticks. One test takes a single window through three states in order: no rows, two
// unticked rows, both ticked. It reads the buttons after an idle pass and, once rows exist, the
// menu through a simulated right click whose popup is recorded. Each state builds on the one
// before, so the steps cannot be reordered.
class AoeEnabling : public CAoeWindowTest {};

TEST_F(AoeEnabling, TheStagesButtonsAndRowMenuFollowTheTickedRows)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->IsWindowVisible());
    CAoeStagedView& stage = *frame->Staged();
    const auto button = [&](unsigned id) {
        // One idle pass runs first, so that command updates have reached the button when its state
        // is read.
        m_app.OnIdle(0);
        return stage.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    };
    EXPECT_FALSE(button(aoe::DeleteCommand)) << "no rows";
    EXPECT_FALSE(button(aoe::SendCommand)) << "no rows";

    CStagedOrder order = stage.RowWithDefaults();
    order.Side = L"BUY";
    order.Symbol = L"T";
    order.Qty = 60;
    ASSERT_GT(stage.AddRowFromStagedOrder(order), 0);
    ASSERT_GT(stage.AddRowFromStagedOrder(order), 0);
    frame->SendMessage(WM_COMMAND, aoe::UntickAllCommand);
    EXPECT_FALSE(button(aoe::DeleteCommand)) << "rows, none ticked";
    EXPECT_FALSE(button(aoe::SendCommand)) << "rows, none ticked";

    // The row menu, opened by a right click on a data row.
    const auto menuStates = [&] {
        CRect cell;
        EXPECT_TRUE(stage.Grid().GetCellRect(1, 1, &cell));
        // The notification carries no coordinates, so the mouse itself has to stand on the cell;
        // SetCursorPos wants screen coordinates, while GetCellRect gives client ones.
        stage.Grid().ClientToScreen(&cell);
        ::SetCursorPos(cell.CenterPoint().x, cell.CenterPoint().y);
        qel::gui::TakePopupMenuRecords();
        // 0 is the answer of a menu closed without a choice, so no command runs; it has to be
        // queued before the menu opens.
        qel::gui::QueuePopupMenuAnswer(0);
        NMHDR click{stage.Grid().GetSafeHwnd(), aoe::StagedGridId, NM_RCLICK};
        stage.SendMessage(WM_NOTIFY, aoe::StagedGridId, reinterpret_cast<LPARAM>(&click));
        std::map<UINT, bool> enabled;
        const auto menus = qel::gui::TakePopupMenuRecords();
        EXPECT_EQ(menus.size(), 1u);
        if (!menus.empty())
            for (const auto& item : menus[0].items)
                enabled[item.id] = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
        return enabled;
    };
    auto menu = menuStates();
    // A right click in the grid below the last row opens no menu.
    {
        CRect last, client;
        ASSERT_TRUE(stage.Grid().GetCellRect(2, 1, &last));
        stage.Grid().GetClientRect(&client);
        // Ensures that the point lies inside the grid: with the last row ending at 60, y is 70 and
        // the client area has to reach further.
        ASSERT_LT(last.bottom + 10, client.bottom);
        CPoint below(last.CenterPoint().x, last.bottom + 10);
        stage.Grid().ClientToScreen(&below);
        ::SetCursorPos(below.x, below.y);
        qel::gui::TakePopupMenuRecords();
        NMHDR click{stage.Grid().GetSafeHwnd(), aoe::StagedGridId, NM_RCLICK};
        stage.SendMessage(WM_NOTIFY, aoe::StagedGridId, reinterpret_cast<LPARAM>(&click));
        EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "no row menu below the rows";
        qel::gui::ClearPopupMenuAnswers();
    }
    EXPECT_FALSE(menu[aoe::DeleteCommand]) << "Delete Selected, none ticked";
    EXPECT_FALSE(menu[aoe::SendCommand]) << "Send Selected, none ticked";
    EXPECT_TRUE(menu[aoe::DeleteAllCommand]) << "Delete All, with rows";

    frame->SendMessage(WM_COMMAND, aoe::TickAllCommand);
    EXPECT_TRUE(button(aoe::DeleteCommand)) << "rows ticked";
    EXPECT_TRUE(button(aoe::SendCommand)) << "rows ticked";
    // The map is a copy made at one right click, so the menu is opened again after the ticks
    // change.
    menu = menuStates();
    EXPECT_TRUE(menu[aoe::DeleteCommand]) << "Delete Selected, rows ticked";
    EXPECT_TRUE(menu[aoe::SendCommand]) << "Send Selected, rows ticked";
}

} // namespace
