// The options risk window's drags: the Alt-drag row move and its drop,
// Escape and the right button ending a move, the band selection and the
// rows dragged out as text.
#include "OptionsRiskFixture.h"

#include "../ListMouse.h"


#include <set>

namespace {

using ortest::OptionsRiskTest;

class OptionsRiskDragTest : public OptionsRiskTest {
protected:
    void TearDown() override
    {
        qel::gui::SetDragDriver(nullptr);
        Global.KeyHeldHook = nullptr;
        OptionsRiskTest::TearDown();
    }
    // Rows A-X, B-X, C-X, D-Y, sorted by account then key.
    COptionsRiskView& OpenFour()
    {
        Item("A", "X");
        Item("B", "X");
        Item("C", "X");
        Item("D", "Y");
        COptionsRiskFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        return *frame->View;
    }
    static std::string Order(COptionsRiskView& view)
    {
        std::string out;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            out += row != nullptr && row->ItemInfo != nullptr ? std::string(CStringA(row->ItemInfo->Underlying)) : "?";
            if (row != nullptr && row->ListIndex != i)
                out += "!";
        }
        return out;
    }
    void Hold(std::set<int> keys)
    {
        Global.KeyHeldHook = [keys](int key) { return keys.count(key) != 0; };
    }
    static CPoint CentreOf(COptionsRiskView& view, int item) { return pstest::ItemCentre(view.GetListCtrl(), item); }
    static void Move(COptionsRiskView& view, CPoint at) { view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y)); }
};

TEST_F(OptionsRiskDragTest, AltDragMovesTheOneSelectedRowWhereItIsDropped)
{
    COptionsRiskView& view = OpenFour();
    ASSERT_EQ(Order(view), "ABCD");
    Hold({VK_MENU});
    // Two rows selected: no move.
    pstest::SelectItems(view.GetListCtrl(), {0, 1});
    pstest::BeginListDrag(view, 0, CentreOf(view, 0));
    EXPECT_FALSE(view.IsRowDragging());
    // The first row dropped below the last goes to the end.
    pstest::SelectItems(view.GetListCtrl(), {0});
    pstest::BeginListDrag(view, 0, CentreOf(view, 0));
    ASSERT_TRUE(view.IsRowDragging());
    CRect last;
    view.GetListCtrl().GetItemRect(3, &last, LVIR_BOUNDS);
    const CPoint beneath(last.CenterPoint().x, last.bottom + 4);
    Move(view, beneath);
    EXPECT_TRUE(view.RowAt(3)->DropMark);
    EXPECT_TRUE(view.RowAt(3)->DropMarkBelow);
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(beneath.x, beneath.y));
    EXPECT_FALSE(view.IsRowDragging());
    EXPECT_EQ(Order(view), "BCDA");
    EXPECT_FALSE(view.RowAt(3)->DropMark);
    EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), 3);
    // Onto itself or the row just below: nothing moves.
    EXPECT_FALSE(view.MoveRowTo(1, 1));
    EXPECT_FALSE(view.MoveRowTo(1, 2));
    EXPECT_EQ(Order(view), "BCDA");
    // Escape, then the right button, end a move without moving.
    pstest::SelectItems(view.GetListCtrl(), {2});
    pstest::BeginListDrag(view, 2, CentreOf(view, 2));
    Move(view, CentreOf(view, 0));
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(view.m_frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsRowDragging());
    pstest::BeginListDrag(view, 2, CentreOf(view, 2));
    view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(view.IsRowDragging());
    EXPECT_EQ(Order(view), "BCDA");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(view.RowAt(i)->DropMark) << i;
    // Escape without a drag goes on to the hot keys.
    EXPECT_FALSE(view.m_frame->PreTranslateMessage(&escape));
}

TEST_F(OptionsRiskDragTest, PlainDragsSelectByABandOrDragTheRowsOutAsText)
{
    COptionsRiskView& view = OpenFour();
    std::vector<CString> dragged;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
        EXPECT_EQ(allowed, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
        dragged.push_back(pstest::DraggedText(data));
        return DROPEFFECT_COPY;
    });
    // ClickDrag 0: the selected rows as text, the mark's row first.
    Global.Settings.ClickDrag = 0;
    Hold({});
    pstest::SelectItems(view.GetListCtrl(), {1, 3});
    view.GetListCtrl().SetSelectionMark(3);
    pstest::BeginListDrag(view, 3, CentreOf(view, 3));
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], _T("1=D~2=D~3=Y~1=B~2=B~3=X~"));
    // ClickDrag 1: a band; Ctrl+drag still drags text.
    Global.Settings.ClickDrag = 1;
    Hold({VK_CONTROL});
    pstest::BeginListDrag(view, 3, CentreOf(view, 3));
    EXPECT_EQ(dragged.size(), 2u);
    Hold({});
    pstest::BeginListDrag(view, 0, CentreOf(view, 0));
    EXPECT_TRUE(view.IsBandSelecting());
    Move(view, CentreOf(view, 2));
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 3u);
    EXPECT_EQ(view.GetListCtrl().GetItemState(3, LVIS_SELECTED), 0u);
    // Escape ends the band and clears the selection.
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(view.m_frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 0u);
    // ClickDrag 2: a plain drag does nothing; blank rows give no text.
    Global.Settings.ClickDrag = 2;
    pstest::BeginListDrag(view, 0, CentreOf(view, 0));
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_EQ(dragged.size(), 2u);
}

} // namespace
