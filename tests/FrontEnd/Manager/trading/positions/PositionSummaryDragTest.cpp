// The position summary's drags: where a moved row lands, the text of rows
// dragged out, the band selection and Escape.
#include "../ListMouse.h"
#include "EscapeHotKey.h"
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Ole.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

class PositionDragTest : public PositionSummaryTest {
protected:
    void TearDown() override
    {
        qel::gui::SetDragDriver(nullptr);
        Global.KeyHeldHook = nullptr;
        PositionSummaryTest::TearDown();
    }
    // Rows A, B, C, D of account A1, each with a quote record, in list order.
    CPositionSummaryView& OpenFour()
    {
        Account("A1");
        for (const char* sym : {"A", "B", "C", "D"}) {
            Position("A1", sym, 100);
            Quote(sym);
        }
        CPositionSummaryView& view = ViewOf(Open());
        for (CPosRow* row : view.Rows()) {
            row->SymbolKey = CString(row->Item->Sym);
            row->QuoteRecord = &Quote(row->Item->Sym);
        }
        return view;
    }
    static std::string Order(CPositionSummaryView& view)
    {
        std::string out;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            out += row != nullptr && row->Item != nullptr ? std::string(row->Item->Sym) : std::string("?");
            if (row != nullptr && row->ListIndex != i)
                out += "!";
        }
        return out;
    }
    static void Select(CPositionSummaryView& view, std::set<int> items) { pstest::SelectItems(view.GetListCtrl(), items); }
    static void BeginDrag(CPositionSummaryView& view, int item, CPoint point) { pstest::BeginListDrag(view, item, point); }
    CPoint CentreOf(CPositionSummaryView& view, int item) { return pstest::ItemCentre(view.GetListCtrl(), item); }
    void Hold(std::set<int> keys)
    {
        Global.KeyHeldHook = [keys](int key) { return keys.count(key) != 0; };
    }
};

TEST_F(PositionDragTest, AMovedRowLandsJustAboveItsTarget)
{
    struct Case {
        int source, target;
        const char* order;
        bool moved;
    };
    const Case cases[] = {
        {0, 0, "ABCD", false}, // onto itself
        {0, 1, "ABCD", false}, // onto the row just below
        {0, 3, "BCAD", true},  // further down: above the target
        {3, 0, "DABC", true},  // up to the first row
        {2, 1, "ACBD", true},
        {0, 4, "BCDA", true},  // below the last row: appended
        {-1, 2, "ABCD", false},
    };
    CPositionSummaryView& view = OpenFour();
    for (const Case& c : cases) {
        view.LoadRows(0);
        ASSERT_EQ(Order(view), "ABCD");
        EXPECT_EQ(view.MoveRowTo(c.source, c.target), c.moved) << c.source << "->" << c.target;
        EXPECT_EQ(Order(view), c.order) << c.source << "->" << c.target;
        if (c.moved) {
            const int landing = c.target > c.source ? c.target - 1 : c.target;
            EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), landing);
            EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 1u);
        }
    }
}

TEST_F(PositionDragTest, TheDragTextKeepsEveryAccountWithItsSymbol)
{
    CPositionSummaryView& view = OpenFour();
    Select(view, {0});
    EXPECT_EQ(view.DragText(), _T("1=A~2=A~3=A1~"));
    // An option row sends its underlying as tag 2.
    qel::quote::Underlying(Quote("B")) = "UND";
    // A row without a position: an empty account, the next row keeps its own.
    view.RowAt(0)->Item = nullptr;
    Select(view, {0, 1});
    EXPECT_EQ(view.DragText(), _T("1=A~2=A~3=~1=B~2=UND~3=A1~"));
    // Rows without a quote record or symbol give nothing.
    view.RowAt(0)->QuoteRecord = nullptr;
    view.RowAt(1)->SymbolKey.Empty();
    EXPECT_EQ(view.DragText(), _T(""));
}

TEST_F(PositionDragTest, PlainDragsBandSelectOrDragTextByTheClickDragSetting)
{
    CPositionSummaryView& view = OpenFour();
    std::vector<CString> dragged;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
        EXPECT_EQ(allowed, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
        dragged.push_back(pstest::DraggedText(data));
        return DROPEFFECT_COPY;
    });
    Select(view, {1});
    // ClickDrag 0: a plain drag drags the rows out as text.
    Hold({});
    BeginDrag(view, 1, CentreOf(view, 1));
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], _T("1=B~2=B~3=A1~"));
    // ClickDrag 2: a plain drag does nothing, Ctrl+drag still drags text.
    Global.Settings.ClickDrag = 2;
    BeginDrag(view, 1, CentreOf(view, 1));
    EXPECT_EQ(dragged.size(), 1u);
    Hold({VK_CONTROL});
    BeginDrag(view, 1, CentreOf(view, 1));
    EXPECT_EQ(dragged.size(), 2u);
    // ClickDrag 1: a band from row 0 to row 2 selects the rows it crosses.
    Global.Settings.ClickDrag = 1;
    Hold({});
    BeginDrag(view, 0, CentreOf(view, 0));
    EXPECT_TRUE(view.IsBandSelecting());
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(view, 2).x, CentreOf(view, 2).y));
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 3u);
    EXPECT_EQ(view.GetListCtrl().GetItemState(3, LVIS_SELECTED), 0u);
    // Escape ends the band and unselects every row.
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(view.m_frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 0u);
    EXPECT_EQ(dragged.size(), 2u);
}

TEST_F(PositionDragTest, AltDragMovesOneSelectedRowAndEscapeCancelsIt)
{
    CPositionSummaryView& view = OpenFour();
    Hold({VK_MENU});
    // Two selected rows: no move.
    Select(view, {0, 1});
    BeginDrag(view, 0, CentreOf(view, 0));
    EXPECT_FALSE(view.IsRowDragging());
    Select(view, {0});
    BeginDrag(view, 0, CentreOf(view, 0));
    ASSERT_TRUE(view.IsRowDragging());
    // The marker follows the item 10 pixels below the cursor.
    const CPoint centre = CentreOf(view, 2);
    const CPoint overC(centre.x, centre.y - 10);
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(overC.x, overC.y));
    EXPECT_TRUE(view.RowAt(2)->DropMark);
    bool below = true;
    EXPECT_EQ(view.DropTargetAt(overC, below), 2);
    EXPECT_FALSE(below);
    // Beneath the rows: the last row, marked below.
    EXPECT_EQ(view.DropTargetAt(CPoint(overC.x, 2000), below), 3);
    EXPECT_TRUE(below);
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(view.m_frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsRowDragging());
    EXPECT_FALSE(view.RowAt(2)->DropMark);
    EXPECT_EQ(Order(view), "ABCD");
    // Escape without a drag goes on as usual.
    EXPECT_FALSE(view.m_frame->PreTranslateMessage(&escape));
}

// Escape ends a row move or a band before a hot key on Escape can take it.
TEST_F(PositionDragTest, EscapeEndsADragBeforeAHotKeyOnEscape)
{
    hotkeytest::EscapeHotKey hotKey;
    ASSERT_TRUE(hotKey.Live());
    CPositionSummaryView& view = OpenFour();
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    Hold({VK_MENU});
    Select(view, {0});
    BeginDrag(view, 0, CentreOf(view, 0));
    ASSERT_TRUE(view.IsRowDragging());
    Hold({});
    EXPECT_TRUE(view.m_frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsRowDragging());
    EXPECT_EQ(Order(view), "ABCD");

    Global.Settings.ClickDrag = 1;
    BeginDrag(view, 0, CentreOf(view, 0));
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(view, 2).x, CentreOf(view, 2).y));
    ASSERT_TRUE(view.IsBandSelecting());
    EXPECT_TRUE(view.m_frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 0u);
}

TEST_F(PositionDragTest, TheLastRowsMarkMovesBetweenItsBottomAndItsTop)
{
    CPositionSummaryView& view = OpenFour();
    Hold({VK_MENU});
    Select(view, {0});
    BeginDrag(view, 0, CentreOf(view, 0));
    ASSERT_TRUE(view.IsRowDragging());
    CRect last;
    view.GetListCtrl().GetItemRect(3, &last, LVIR_BOUNDS);
    const COLORREF mark = view.m_textColor ^ 0xFF0000;
    // The marked pixels of the last row's top and bottom lines as painted.
    const auto painted = [&](int y) {
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        return image.CountPixels(CRect(last.left, y, last.right, y + 1), mark);
    };
    const CPoint centre = CentreOf(view, 3);
    // Beneath the rows: the mark at the last row's bottom.
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, last.bottom + 30));
    EXPECT_TRUE(view.RowAt(3)->DropMark);
    EXPECT_TRUE(view.RowAt(3)->DropMarkBelow);
    EXPECT_GT(painted(last.bottom - 1), 0);
    EXPECT_EQ(painted(last.top), 0);
    // Back over the last row: the mark goes to its top.
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y - 10));
    EXPECT_TRUE(view.RowAt(3)->DropMark);
    EXPECT_FALSE(view.RowAt(3)->DropMarkBelow);
    EXPECT_GT(painted(last.top), 0);
    EXPECT_EQ(painted(last.bottom - 1), 0);
    // Dropped there: A lands just above D.
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y - 10));
    EXPECT_EQ(Order(view), "BCAD");
}

} // namespace
