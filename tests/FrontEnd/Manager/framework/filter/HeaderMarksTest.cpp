// The filters on a real list: the header control's texts and filtered
// marks, and the column under a right-click point; the marked list is saved
// as filter-header.png (in QEL_GALLERY_DIR, else the working folder).
#include <cstdlib>

#include <gtest/gtest.h>

#include "FakeFilterView.h"
#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/GridFilterMarks.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/CommCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using K = CFilterItem;

// A list view's side of the filter: its header control and the column
// under the remembered right-click point.
class ListFilterView : public filtertest::FakeView {
public:
    explicit ListFilterView(CQelHeaderCtrl& header) : FakeView({}), m_marks(header), m_header(header) {}
    CFilterHeader* GetFilterHeader() override { return &m_marks; }
    int GetClickedColumnKey() override { return m_header.GetItemFromPt(ClickPoint); }
    CPoint ClickPoint;

private:
    CQelHeaderFilterMarks m_marks;
    CQelHeaderCtrl& m_header;
};

TEST(FilterHeaderMarks, MarkTheListHeaderAndFindTheClickedColumn)
{
    qel::gui::EnsureToolkit();
    if (!qel::skin::kClassicControls)
        qel::gui::ApplySkin();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Filtered list", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 380, 150,
                              nullptr, nullptr));
    CQelListCtrl list;
    ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(5, 5, 365, 115), &host, 100));
    const wchar_t* titles[] = {L"Time", L"Status", L"Sym", L"Rqst Qty"};
    for (int i = 0; i < 4; ++i)
        list.InsertColumn(i, titles[i], LVCFMT_LEFT, 85);
    list.InsertItem(0, L"09:30:00");
    list.SetItemText(0, 2, L"IBM");

    ListFilterView view(list.Header());
    CLmFilter filter;
    filter.SetView(&view);
    CRect rect;
    list.Header().GetItemRect(2, &rect);
    view.ClickPoint = rect.CenterPoint();
    list.Header().ClientToScreen(&view.ClickPoint);
    auto sym = filtertest::ListOf({L"IBM"});
    view.QueueEdit(sym);
    filter.AddEditFilter();
    ASSERT_EQ(view.Requests.size(), 1u);
    EXPECT_EQ(view.Requests[0].Editor, FilterEditor::Symbol);
    EXPECT_STREQ(view.Requests[0].Title, L"Sym");
    EXPECT_STREQ(list.Header().GetItemText(2), L"Sym (IBM)");
    EXPECT_TRUE(list.Header().GetFiltered(2));

    filter.SetCondition(3, std::make_unique<CFilterItem>(filtertest::Condition(K::KindNumber, K::OpGreater, 100)));
    filter.MarkColumn(3);
    EXPECT_STREQ(list.Header().GetItemText(3), L"Rqst Qty (> 100)");

    qel::gui::PumpPending();
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(host.m_hWnd);
    ASSERT_FALSE(picture.IsNull());
    const char* dir = std::getenv("QEL_GALLERY_DIR");
    EXPECT_TRUE(picture.SavePng(CString(dir ? dir : ".") + L"/filter-header.png"));

    // A point right of every column finds none, and the commands leave the
    // marks alone.
    list.Header().GetItemRect(3, &rect);
    view.ClickPoint = CPoint(rect.right + 400, rect.CenterPoint().y);
    list.Header().ClientToScreen(&view.ClickPoint);
    filter.RemoveFilter();
    filter.AddEditFilter();
    EXPECT_EQ(view.Requests.size(), 1u);

    filter.RemoveHeaderMarks();
    EXPECT_STREQ(list.Header().GetItemText(2), L"Sym");
    EXPECT_FALSE(list.Header().GetFiltered(2));
    EXPECT_FALSE(list.Header().GetFiltered(3));
    list.DestroyWindow();
    host.DestroyWindow();
}

// The imbalance monitor's grid: the fixed row's texts carry the marks, the
// view keeps the filtered marks by grid position, and a key whose column is
// not shown marks nothing.
TEST(FilterHeaderMarks, MarkTheImbalanceGridsFixedRow)
{
    qel::gui::EnsureToolkit();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Imbalances", WS_POPUP | WS_VISIBLE, 20, 20, 400, 120, nullptr, nullptr));
    CGridCtrl grid;
    ASSERT_TRUE(grid.Create(CRect(0, 0, 390, 110), &host, 101, WS_CHILD | WS_VISIBLE));
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    // Grid positions show the keys 1 (Sym), 3 (Cur Imb) and 2 (Exch).
    const wchar_t* titles[] = {L"Sym", L"Cur Imb", L"Exch"};
    for (int i = 0; i < 3; ++i)
        grid.SetItemText(0, i, titles[i]);

    std::vector<bool> marks;
    CGridFilterMarks header(grid, marks);
    class GridView : public filtertest::FakeView {
    public:
        explicit GridView(CFilterHeader& header) : FakeView({}), m_header(header) {}
        CFilterHeader* GetFilterHeader() override { return &m_header; }

    private:
        CFilterHeader& m_header;
    } view(header);
    view.Positions = {-1, 0, 2, 1};
    CImbMonFilter filter;
    filter.SetView(&view);
    view.Clicked = 3;
    view.QueueEdit(filtertest::Condition(K::KindNumber, K::OpGreaterEqual, 1000));
    filter.AddEditFilter();
    EXPECT_STREQ(grid.GetItemText(0, 1), L"Cur Imb (>= 1000)");
    ASSERT_GE(marks.size(), 2u);
    EXPECT_TRUE(marks[1]);
    EXPECT_STREQ(view.Requests.at(0).Title, L"Cur Imb");

    filter.SetCondition(0, std::make_unique<CFilterItem>(filtertest::Condition(K::KindTime, 1, 0, L"", L"", L"093000")));
    filter.RemoveHeaderMarks();
    EXPECT_STREQ(grid.GetItemText(0, 1), L"Cur Imb");
    EXPECT_FALSE(marks[1]);
    filter.ShowHeaderMarks();
    EXPECT_STREQ(grid.GetItemText(0, 0), L"Sym");
    EXPECT_STREQ(grid.GetItemText(0, 1), L"Cur Imb (>= 1000)");
    grid.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
