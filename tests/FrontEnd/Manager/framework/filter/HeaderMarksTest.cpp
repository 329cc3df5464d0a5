// The filters on a real list: the header control's texts and filtered
// marks, and the column under a right-click point; the marked list is saved
// as filter-header.png (in QEL_GALLERY_DIR, else the working folder).
#include <cstdlib>

#include <gtest/gtest.h>

#include "FakeFilterView.h"
#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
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

} // namespace
