#include "GridTestSupport.h"

#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/framework/grid/InPlaceList.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <string>

namespace {


} // namespace

// Every cell kind in one grid, a price combo open over its cell.
TEST_F(GridTest, EveryCellKindShowsInOneGrid)
{
    CGridCtrl& grid = MakeGrid(520, 330, 8, 3, 1, 1, 36, 170);
    grid.SetPostDrawCells(TRUE);
    grid.SetItemText(0, 1, _T("Cell"));
    grid.SetItemText(0, 2, _T("Cell"));
    struct Kind {
        CRuntimeClass* type;
        LPCTSTR name;
        LPCTSTR text;
    };
    const Kind kinds[] = {
        {RUNTIME_CLASS(CGridCell), _T("Text"), _T("Some text")},
        {RUNTIME_CLASS(CGridCellNumeric), _T("Whole number"), _T("-42")},
        {RUNTIME_CLASS(CGridCellQty), _T("Quantity"), _T("1500")},
        {RUNTIME_CLASS(CGridCellDouble), _T("Decimal"), _T("12.25")},
        {RUNTIME_CLASS(CGridCellUpper), _T("Upper case"), _T("IBM")},
        {RUNTIME_CLASS(CGridCellCheck), _T("Check"), _T("")},
        {RUNTIME_CLASS(CGridCellCombo), _T("Combo"), _T("Beta")},
        {RUNTIME_CLASS(CGridCellComboQty), _T("Quantity combo"), _T("500")},
        {RUNTIME_CLASS(CGridCellDateTime), _T("Date-time"), nullptr},
        // The graph reaches up over the row above.
        {RUNTIME_CLASS(CGridCellFiller), _T("Filler"), _T("")},
        {RUNTIME_CLASS(CGridCellPnlGraph), _T("P&&L graph"), nullptr},
        {RUNTIME_CLASS(CGridCellNode), _T("Node"), nullptr},
        {RUNTIME_CLASS(CGridCellButton), _T("Button"), nullptr},
        {RUNTIME_CLASS(CGridCellComboPrice), _T("Price combo"), _T("(Bid) + .05")},
    };
    int i = 0;
    for (const Kind& kind : kinds) {
        const int row = 1 + i % 7;
        const int col = 1 + i / 7;
        ++i;
        ASSERT_TRUE(grid.SetCellType(row, col, kind.type));
        if (kind.text != nullptr)
            grid.SetItemText(row, col, kind.text);
        if (col == 1)
            grid.SetItemText(row, 0, kind.name);
        else
            grid.SetItemText(row, 0, grid.GetItemText(row, 0) + _T(" / ") + kind.name);
    }
    CStringArray prices;
    prices.Add(_T("(Ask)"));
    prices.Add(_T("(Bid)"));
    prices.Add(_T("MKT"));
    CStringArray words;
    words.Add(_T("Alpha"));
    words.Add(_T("Beta"));
    for (const auto& [row, col, options] : {std::tuple{7, 1, &words}, std::tuple{1, 2, &words}, std::tuple{7, 2, &prices}})
        if (auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, col)))
            combo->SetOptions(*options);
    static_cast<CGridCellCheck*>(grid.GetCell(6, 1))->SetCheck(TRUE);
    static_cast<CGridCellDateTime*>(grid.GetCell(2, 2))->Init(DTS_TIMEFORMAT);
    static_cast<CGridCellDateTime*>(grid.GetCell(2, 2))->SetTime(CTime(2026, 3, 14, 9, 26, 53));
    auto* pnl = static_cast<CGridCellPnlGraph*>(grid.GetCell(4, 2));
    pnl->StrategyCommand = 40911;
    auto* node = static_cast<CGridCellNode*>(grid.GetCell(5, 2));
    node->IsNode = true;
    node->Expanded = true;
    node->SetBackClr(0x3C3C3C);
    static_cast<CGridCellButton*>(grid.GetCell(6, 2))->Caption = _T("Flip");
    grid.SetColumnWidth(0, 170);
    grid.SetFocusCell(7, 1);
    grid.SetFocus();
    grid.Invalidate();
    Pump();

    grid.OnEditCell(7, 2, CPoint(-1, -1), VK_LBUTTON);
    Pump();
    auto* list = dynamic_cast<CInPlaceList*>(grid.GetDlgItem(IDC_INPLACE_CONTROL));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->GetDroppedState());
    // The closed editor over its cell: the dropped list is a pop-up of its own.
    list->ShowDropDown(FALSE);
    Pump();
    const std::string path = PicturePath("grid-cells.png");
    ASSERT_TRUE(qel::gui::GrabWindowToPng(grid.GetSafeHwnd(), qel::Utf8ToWide(path.c_str())));
    const auto picture = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    EXPECT_FALSE(picture.IsOneColour());
    qel::gui::SimulateKeyStroke(VK_ESCAPE);
    Pump();
    EXPECT_EQ(grid.GetItemText(7, 2), _T("(Bid) + .05"));
}
