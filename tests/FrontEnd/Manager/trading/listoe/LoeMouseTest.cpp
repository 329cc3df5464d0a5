// The list order entry window's right-button moves: the heading row and the
// form background drag the window, a press and release in place on the
// heading opens the window menu, a data row does neither.
#include "LoeFixture.h"

#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

using namespace listoe_test;

class LoeMouse : public LoeWindow {
protected:
    CLoeFrame* OpenShown()
    {
        CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT");
        if (frame == nullptr)
            return nullptr;
        frame->MoveWindow(100, 100, CLoeFrame::DefaultWidth, CLoeFrame::DefaultHeight);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        return frame;
    }
    // The screen point in the middle of a grid cell.
    static CPoint CellPoint(CLoeView& view, int row, int col)
    {
        CRect cell;
        view.m_Grid.GetCellRect(row, col, &cell);
        CPoint point = cell.CenterPoint();
        view.m_Grid.ClientToScreen(&point);
        return point;
    }
    // The grid's right button or move, as the grid reports it to the view,
    // with the pointer at `screen`.
    static void GridMouse(CLoeView& view, UINT message, CPoint screen)
    {
        ::SetCursorPos(screen.x, screen.y);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOE_GRID, message),
                         reinterpret_cast<LPARAM>(view.m_Grid.GetSafeHwnd()));
    }
    static void GridRelease(CLoeView& view, CPoint screen)
    {
        ::SetCursorPos(screen.x, screen.y);
        CPoint client = screen;
        view.m_Grid.ScreenToClient(&client);
        view.m_Grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }
    static CRect FrameRect(CLoeFrame& frame)
    {
        CRect rect;
        frame.GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(LoeMouse, TheHeadingRowDragsTheWindowAndAClickInPlaceOpensItsMenu)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const CPoint heading = CellPoint(view, 0, 1);
    qel::gui::TakePopupMenuRecords();

    // A drag: the frame follows the pointer, keeping its size; no menu.
    const CRect before = FrameRect(*frame);
    GridMouse(view, WM_RBUTTONDOWN, heading);
    EXPECT_EQ(::GetCapture(), view.m_Grid.GetSafeHwnd()) << "the grid holds the mouse while the drag lasts";
    GridMouse(view, WM_MOUSEMOVE, heading + CPoint(40, 25));
    GridRelease(view, heading + CPoint(40, 25));
    const CRect after = FrameRect(*frame);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(40, 25));
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag shows no menu";
    EXPECT_NE(::GetCapture(), view.m_Grid.GetSafeHwnd());

    // Released within 3 pixels of the press: the window menu.
    const CPoint moved = CellPoint(view, 0, 1);
    qel::gui::QueuePopupMenuAnswer(0);
    GridMouse(view, WM_RBUTTONDOWN, moved);
    GridRelease(view, moved + CPoint(2, -2));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& item : menus[0].items)
        texts.push_back(Narrow(item.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"Actions", "View", "System", "Exit", "Exit All"}));
    EXPECT_EQ(FrameRect(*frame).TopLeft(), after.TopLeft());

    // A data row's right button moves nothing and opens nothing.
    const CPoint row = CellPoint(view, 1, 0);
    GridMouse(view, WM_RBUTTONDOWN, row);
    EXPECT_NE(::GetCapture(), view.m_Grid.GetSafeHwnd());
    GridMouse(view, WM_MOUSEMOVE, row + CPoint(30, 30));
    GridRelease(view, row + CPoint(30, 30));
    EXPECT_EQ(FrameRect(*frame).TopLeft(), after.TopLeft());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
}

TEST_F(LoeMouse, TheFormBackgroundDragsTheWindow)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const CRect before = FrameRect(*frame);
    const CPoint at(2, 2);
    view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(::GetCapture(), view.GetSafeHwnd());
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 30, at.y + 12));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x + 30, at.y + 12));
    const CRect after = FrameRect(*frame);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(30, 12));
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_NE(::GetCapture(), view.GetSafeHwnd());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "the background has no menu";
}


// A drag of the "Price" heading to the front of "Sym" moves the column:
// Price, Sym, Qty, S, every row with the values it had.
TEST_F(LoeMouse, DraggingThePriceHeadingFirstKeepsEveryRowsValues)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const auto rows = [&view] {
        std::vector<std::string> out;
        for (int row = 1; row <= view.DataRowCount(); ++row)
            out.push_back(Narrow(view.RowSymbol(row)) + " " + Narrow(view.RowQuantity(row)) + " "
                          + Narrow(view.PriceCell(row)->ShownText()));
        return out;
    };
    // The rows at a price of their own.
    view.m_cbPrice.m_combo.SetWindowText(_T("10.5"));
    view.OnPriceChange();
    const std::vector<std::string> before = rows();
    ASSERT_EQ(before.size(), 2u);
    for (const std::string& row : before)
        EXPECT_NE(row.back(), ' ') << "each row shows a price: " << row;
    const auto client = [&view](int col, int dx) {
        CRect cell;
        view.m_Grid.GetCellRect(0, col, &cell);
        return MAKELPARAM(cell.CenterPoint().x + dx, cell.CenterPoint().y);
    };
    const LPARAM price = client(view.GetColumnIndex(2), 0);
    view.m_Grid.SendMessage(WM_MOUSEMOVE, 0, price);
    view.m_Grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, price);
    const LPARAM front = client(view.GetColumnIndex(0), -20);
    view.m_Grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, front);
    view.m_Grid.SendMessage(WM_LBUTTONUP, 0, front);
    ASSERT_TRUE(H.PumpUntil([&] { return view.GetColumnType(0) == 2; })) << "the grid told the view of the move";
    std::vector<int> types;
    for (int index = 0; index < 4; ++index)
        types.push_back(view.GetColumnType(index));
    EXPECT_EQ(types, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(Narrow(view.m_Grid.GetItemText(0, 0)), "Price");
}

} // namespace
