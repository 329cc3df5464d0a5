// The group risk window's rows over the cache's master groups: opened from
// the opener, sorted, counted, kept by the cache's events (a deletion finds
// its row by the row, not by a stale index), totalled, detached at an
// account reply, and drawn.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "GroupRiskFixture.h"

#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>

namespace {

using grtest::GroupRiskTest;
using Names = std::vector<std::wstring>;

// Follows the group risk window from the cache's groups to its painted pixels. The tests make
// groups, open the window, change the cache, the selection or the look, and compare the listed
// names, the row count and the drawing. Rows point at groups that the cache owns, so deletions,
// reloads and account replies have to part row and group before a pointer goes stale. A row can be
// listed or hidden, and RowCount takes in both. The painting tests size the frame and let its
// messages run before they count pixels in a grabbed image.
TEST_F(GroupRiskTest, TheWindowListsTheCachesGroupsByNameAndCountsThem)
{
    Group(L"b-desk");
    Group(L"DESK");
    Group(L"Arb");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    CGroupRiskView& view = *frame->View;
    EXPECT_EQ(frame->SectionName.Std(), L"GroupRisk-0") << "a new window reads the template";
    // "D" (0x44) sorts before "b" (0x62); an order that ignored case would put b-desk second.
    EXPECT_EQ(Listed(view), (Names{L"Arb", L"DESK", L"b-desk"})) << "ordinal: capitals first";
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("3 Entries"));
    // Columns 0 to 6 shown at 60 pixels or wider where the title needs it,
    // the others hidden.
    for (int column = 0; column < grouprisk::ListColumns; ++column) {
        // The filler column is neither a shown nor a hidden data column, so the width rule doesn't
        // apply to it.
        if (column == grouprisk::FillerColumn)
            continue;
        const int width = view.GetListCtrl().GetColumnWidth(column);
        if (column <= 6)
            EXPECT_GE(width, 60) << column;
        else
            EXPECT_EQ(width, 0) << column;
    }
    // A group the cache adds later joins the list in its sorted place.
    Group(L"Bonds");
    EXPECT_EQ(Listed(view), (Names{L"Arb", L"Bonds", L"DESK", L"b-desk"}));
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("4 Entries"));
}

TEST_F(GroupRiskTest, TheCellsShowTheGroupsFigures)
{
    CMasterGroup& group = Group(L"DESK", 100'000, 75'000.5);
    group.PctBpUsed = 75.0005;
    group.Real = -1234.5;
    group.TotalQty = 12'345;
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    const CPosRow* row = view.RowAt(0);
    // The switch is read when the text is made: the same row gives "100,000.00" now and "100,000"
    // once it is turned off, with no refresh between.
    Global.Settings.Decimals = true;
    EXPECT_EQ(view.GetCellText(row, 0), _T("DESK"));
    EXPECT_EQ(view.GetCellText(row, 1), _T("100,000.00"));
    EXPECT_EQ(view.GetCellText(row, 3), _T("75,000.50"));
    EXPECT_EQ(view.GetCellText(row, 4), _T("75.00"));
    // A loss is shown in parentheses, not with a minus sign.
    EXPECT_EQ(view.GetCellText(row, 5), _T("(1,234.50)"));
    EXPECT_EQ(view.GetCellText(row, 6), _T("12,345"));
    EXPECT_EQ(view.GetCellText(row, 22), _T(""));
    Global.Settings.Decimals = false;
    EXPECT_EQ(view.GetCellText(row, 1), _T("100,000"));
    EXPECT_EQ(view.GetCellValue(row, 6), 12'345);
    // The name has no number behind it, so its value is 0.
    EXPECT_EQ(view.GetCellValue(row, 0), 0);
    // Column 5 takes a colour by its sign, while column 3 keeps the plain text colour.
    EXPECT_EQ(view.GetTextColor(row, 5), view.Look.NegColor);
    EXPECT_EQ(view.GetTextColor(row, 3), view.Look.TextColor);
}

TEST_F(GroupRiskTest, TheHeaderSortsAndReversesAndTheFillerDoesNothing)
{
    Group(L"A", 100'000, 30'000);
    Group(L"B", 100'000, 10'000);
    Group(L"C", 100'000, 20'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // Plays the click as the notification the list control sends to its parent. No row is
    // concerned, hence item -1.
    const auto click = [&](int column) {
        NMLISTVIEW info{};
        info.hdr.hwndFrom = view.GetSafeHwnd();
        info.hdr.idFrom = static_cast<UINT_PTR>(view.GetDlgCtrlID());
        info.hdr.code = LVN_COLUMNCLICK;
        info.iItem = -1;
        info.iSubItem = column;
        view.GetParent()->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    };
    // The first click on a new column sorts upwards: 10,000, 20,000, 30,000.
    click(3);
    EXPECT_EQ(Listed(view), (Names{L"B", L"C", L"A"}));
    // The same column again reverses the order.
    click(3);
    EXPECT_EQ(Listed(view), (Names{L"A", L"C", L"B"}));
    click(grouprisk::FillerColumn);
    EXPECT_EQ(Listed(view), (Names{L"A", L"C", L"B"}));
    EXPECT_EQ(view.m_sortColumn, 3);
    // Each row has to know its position after a sort, because the row's index is used to find its
    // item in the list.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.RowAt(i)->ListIndex, i);
}

TEST_F(GroupRiskTest, ADeletionRemovesItsOwnRowAfterMovesAndWhenHidden)
{
    Group(L"A", 100'000, 30'000);
    Group(L"B", 100'000, 10'000);
    Group(L"C", 100'000, 20'000);
    Group(L"D", 100'000, 40'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // The list moves under the rows (a sort by another column).
    view.SortByColumn(3, true);
    ASSERT_EQ(Listed(view), (Names{L"B", L"C", L"A", L"D"}));
    // C stood at index 2 by name and stands at 1 after the sort. An index remembered from before
    // would take out A.
    Global.Cache.DeleteMasterGroup(L"C");
    EXPECT_EQ(Listed(view), (Names{L"B", L"A", L"D"}));
    EXPECT_EQ(view.FindRow(L"C"), nullptr);
    // A row the selection hides: nothing listed goes with it.
    view.SelectGroups({L"A", L"D"});
    ASSERT_EQ(Listed(view), (Names{L"A", L"D"}));
    // B is the hidden row, with no place in the list, so its deletion must not touch an item.
    ASSERT_EQ(view.HiddenRows().size(), 1u);
    Global.Cache.DeleteMasterGroup(L"B");
    EXPECT_EQ(Listed(view), (Names{L"A", L"D"}));
    EXPECT_TRUE(view.HiddenRows().empty());
    EXPECT_EQ(view.RowCount(), 2u);
    // An unknown name changes nothing.
    CString unknown = L"nobody";
    // The event is handed to the frame directly, with a name that no row carries.
    frame->OnRiskItemEvent(&unknown, nullptr, 68);
    EXPECT_EQ(Listed(view), (Names{L"A", L"D"}));
}

TEST_F(GroupRiskTest, AGroupAddedWhileASelectionIsInForceIsCountedButHidden)
{
    Group(L"A");
    Group(L"B");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    view.SelectGroups({L"A"});
    Group(L"C");
    EXPECT_EQ(Listed(view), (Names{L"A"}));
    // The pane counts A, B and C although only A is listed.
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("3 Entries"));
    // A deleted group leaves the selection: made again, it stays hidden.
    Global.Cache.DeleteMasterGroup(L"A");
    Group(L"A");
    EXPECT_TRUE(Listed(view).empty());
    // An empty selection lifts the restriction, so every row is listed again.
    view.SelectGroups({});
    EXPECT_EQ(Listed(view), (Names{L"A", L"B", L"C"}));
}

TEST_F(GroupRiskTest, TheTotalsSumTheListedRowsAndSkipThePercentages)
{
    CMasterGroup& a = Group(L"A", 100'000, 30'000);
    CMasterGroup& b = Group(L"B", 50'000, 10'000);
    a.PctBpUsed = 30;
    b.PctBpUsed = 20;
    a.TotalQty = 100;
    b.TotalQty = 50;
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    Global.Settings.Decimals = false;
    view.RecalcTotals(false);
    for (int column = 0; column < grouprisk::DataColumns; ++column)
        EXPECT_EQ(view.GetTotalsCellText(column), _T("")) << "no totals columns: " << column;
    // The list of columns ends at -1. The name (0) and a percentage (4) are put in on purpose:
    // being listed doesn't make them summable.
    view.m_totalCols = {0, 1, 3, 4, 6, -1};
    // 100,000 + 50,000, the buying power of A and B.
    EXPECT_EQ(view.GetTotalsCellText(1), _T("150,000"));
    EXPECT_EQ(view.GetTotalsCellText(3), _T("40,000"));
    EXPECT_EQ(view.GetTotalsCellText(6), _T("150"));
    EXPECT_EQ(view.GetTotalsCellText(0), _T(""));
    EXPECT_EQ(view.GetTotalsCellText(4), _T("")) << "percentages are not summed";
    EXPECT_EQ(view.GetTotalsCellText(2), _T("")) << "not a totals column";
    view.SelectGroups({L"A"});
    // The sum follows the new selection with no further call to RecalcTotals.
    EXPECT_EQ(view.GetTotalsCellText(1), _T("100,000")) << "the listed rows only";
}

TEST_F(GroupRiskTest, ADetachedRowShowsEmptyCellsSortsEqualAndComesBackAtARebuild)
{
    Group(L"A", 100'000, 30'000);
    Group(L"B", 100'000, 10'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // An account reply cuts the rows from their groups: the rows stay and can still be found by
    // name, but GroupOf gives null.
    frame->OnAccountReply();
    const CPosRow* row = view.FindRow(L"A");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CGroupRiskView::GroupOf(row), nullptr);
    EXPECT_EQ(view.GetCellText(row, 0), _T(""));
    EXPECT_EQ(view.GetCellValue(row, 3), 0);
    // The names A and B differ, but without groups there is nothing to compare, so the rows count
    // as equal.
    EXPECT_EQ(CGroupRiskView::CompareRows(row, view.FindRow(L"B"), 0, true), 0);
    // The next recheck takes the detached rows out; a reload brings them back.
    view.RecheckAll();
    EXPECT_TRUE(Listed(view).empty());
    // The rows are taken out of the list but not deleted, which is why the count stays at 2.
    EXPECT_EQ(view.RowCount(), 2u);
    // The groups are still in the cache, so the rebuild can tie rows to them again.
    frame->OnMasterGroupsLoaded();
    EXPECT_EQ(Listed(view), (Names{L"A", L"B"}));
}

TEST_F(GroupRiskTest, TheCachesReloadDeletesEveryRowBeforeItFreesTheGroups)
{
    Group(L"A");
    Group(L"B");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Rows hold pointers to the groups, so they have to be gone before the groups are freed.
    Global.Cache.ClearMasterGroups();
    EXPECT_TRUE(Listed(*frame->View).empty());
    EXPECT_EQ(frame->View->RowCount(), 0u);
}

TEST_F(GroupRiskTest, TheRowsAreDrawnWithTheirLevels)
{
    // The used shares are 10, 60, 80 and 97 percent; the last group has used nothing and stands
    // out by its balance alone.
    Group(L"Calm", 100'000, 10'000);
    Group(L"Initial", 100'000, 60'000);
    Group(L"Warning", 100'000, 80'000);
    Group(L"Critical", 100'000, 97'000);
    Group(L"LowBalance", 100'000, 0, 700);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // The look is changed after opening, so this test doesn't depend on what the settings say
    // about the switches.
    view.Look.HiliteBp = view.Look.HiliteBalance = true;
    view.m_totalCols = {1, 2, 3, -1};
    view.m_totalRowPos = 1;
    view.PositionTotalsBar();
    view.RecalcTotals(true);
    frame->MoveWindow(20, 20, 560, 240);
    EXPECT_TRUE(Grab(*frame, "group-risk.png"));
    // The grab is compared with the screen only where there is a real display.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

// The switches, levels and colours of the window's settings decide the
// painted row backgrounds; the selection colour shows only while the window
// is active.
TEST_F(GroupRiskTest, TheSettingsLevelsAndColoursPaintTheRows)
{
    // The colours all differ from one another and from the two stripes, so a painted background
    // names the level that chose it.
    const struct {
        LPCTSTR key, value;
    } keys[] = {{_T("HiliteBp"), _T("1")},          {_T("HiliteBalance"), _T("1")},
                {_T("SkinFirstColor"), _T("30 30 60")}, {_T("SkinSecondColor"), _T("60 30 30")},
                {_T("BpInitBack"), _T("0 200 100")},    {_T("BpWarnBack"), _T("250 200 10")},
                {_T("BpCritBack"), _T("200 0 40")},     {_T("BalWarnBack"), _T("10 200 250")},
                {_T("BalCritBack"), _T("120 0 200")}};
    // Written before the window opens, because a new window reads its settings from the template
    // section at that point.
    for (const auto& k : keys)
        WritePrivateProfileString(_T("GroupRisk-0"), k.key, k.value, Global.LastStateIni);
    const COLORREF first = RGB(30, 30, 60), second = RGB(60, 30, 30);
    const struct {
        const wchar_t* name;
        double buyingPower, maxBpUsed, balance;
        COLORREF back; // 0: the stripe
    } cases[] = {
        {L"A-calm", 100'000, 10'000, 10'000, 0},
        {L"B-initial", 100'000, 74'999.99, 10'000, RGB(0, 200, 100)},
        {L"C-warning", 100'000, 75'000, 10'000, RGB(250, 200, 10)},
        {L"D-critical", 100'000, 95'000, 10'000, RGB(200, 0, 40)},
        {L"E-low", 100'000, 0, 700, RGB(10, 200, 250)},
        {L"F-at-level", 100'000, 0, 1000, 0},
        {L"G-broke", 100'000, 80'000, 100, RGB(120, 0, 200)},
        {L"H-broke-critical", 100'000, 99'000, 100, RGB(200, 0, 40)},
        {L"I-no-limit", 0, 50'000, 10'000, 0},
    };
    for (const auto& c : cases)
        Group(c.name, c.buyingPower, c.maxBpUsed, c.balance);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // The frame is made large enough for the rows to be visible, since pixels can be counted only
    // where a row is drawn.
    frame->MoveWindow(0, 0, 700, 360);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CListCtrl& list = view.GetListCtrl();
    const auto cell = [&](int item) {
        CRect rect;
        list.GetSubItemRect(item, 1, LVIR_BOUNDS, rect);
        rect.DeflateRect(2, 2); // off the grid lines
        return rect;
    };
    const auto image = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
    for (const auto& c : cases) {
        const CPosRow* row = view.FindRow(c.name);
        ASSERT_NE(row, nullptr);
        const int item = row->ListIndex;
        const COLORREF back = c.back != 0 ? c.back : item % 2 != 0 ? second : first;
        const CRect rect = cell(item);
        // More than half the cell is asked for, not all of it, because the figure's text covers
        // some of the background.
        EXPECT_GT(image.CountPixels(rect, back), rect.Width() * rect.Height() / 2) << CStringA(c.name).GetString();
    }

    // A selected row: the selection colour while active, its level when not.
    const int warning = view.FindRow(L"C-warning")->ListIndex;
    list.SetItemState(warning, LVIS_SELECTED, LVIS_SELECTED);
    frame->SetActiveWindow();
    // On a display the activation comes back from the X server.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return frame->Active; }, 10000));
    // A failed expectation doesn't stop the test; without the activation the pixel checks would
    // only add misleading failures.
    if (frame->Active) {
        // The row is painted again, as its background depends on whether the frame is active.
        list.RedrawItems(warning, warning);
        qel::gui::PumpPending();
        const auto active = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
        EXPECT_GT(active.CountPixels(cell(warning), RGB(0, 114, 198)), 0);
        EXPECT_EQ(active.CountPixels(cell(warning), RGB(250, 200, 10)), 0);
    }
    Main->SetActiveWindow(); // another window takes the activation
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return !frame->Active; }, 10000));
    if (!frame->Active) {
        list.RedrawItems(warning, warning);
        qel::gui::PumpPending();
        const auto inactive = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
        // The row is still selected, yet its level colour is back: the selection colour gives way
        // once the frame is inactive.
        EXPECT_EQ(inactive.CountPixels(cell(warning), RGB(0, 114, 198)), 0);
        EXPECT_GT(inactive.CountPixels(cell(warning), RGB(250, 200, 10)), 0);
    }
    EXPECT_TRUE(Grab(*frame, "group-risk-levels.png"));
}

// The totals bar holds the view's totals row as its one item however often
// it is refreshed, and takes the view's font with a height to match.
TEST_F(GroupRiskTest, TheTotalsBarHoldsOneRowInTheViewsFont)
{
    Group(L"A", 100'000, 10'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    view.m_totalRowPos = 0;
    view.PositionTotalsBar();
    CGrTotalsBar& bar = frame->TotalsBar;
    EXPECT_NE(bar.List.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u) << "the row is selected whole";
    // Two refreshes in a row would leave extra items if the bar added its row without looking for
    // the old one.
    bar.Refresh();
    bar.Refresh();
    ASSERT_EQ(bar.List.GetItemCount(), 1);
    // The item data is the address of the view's own totals row, not a copy, so new sums are seen
    // through it.
    EXPECT_EQ(reinterpret_cast<CPosRow*>(bar.List.GetItemData(0)), &view.m_totalsRow);

    // The height is measured before the font changes, for the comparison below.
    const int before = bar.CalcFixedLayout(FALSE, TRUE).cy;
    LOGFONT large{};
    // A negative height asks for characters of 28 units without the extra leading.
    large.lfHeight = -28;
    wcscpy(large.lfFaceName, L"Arial");
    // The view owns the font. The bar uses the same handle, as checked below, so the font object
    // has to live as long as the bar draws with it.
    view.m_font = std::make_unique<CFont>();
    view.m_font->CreateFontIndirect(&large);
    bar.SetFontFromView();
    EXPECT_EQ(bar.List.GetFont()->GetSafeHandle(), view.m_font->GetSafeHandle());
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, before) << "a larger font, a higher bar";
    ASSERT_EQ(bar.List.GetItemCount(), 1);
}

// The totals row shows its "$Real" and "$Daily P/L" sums in the colours of
// their signs, as the rows above it do.
TEST_F(GroupRiskTest, TheTotalsRowColoursItsGainsAndLosses)
{
    CMasterGroup& a = Group(L"A", 100'000, 10'000);
    CMasterGroup& b = Group(L"B", 100'000, 10'000);
    // The sums are 4,000 + 1,000 = 5,000 for $Real, a gain, and -3,000 - 500 = -3,500 for $Daily
    // P/L, a loss, so one row shows both colours.
    a.Real = 4'000;
    b.Real = 1'000;
    a.DailyPl = -3'000;
    b.DailyPl = -500;
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // The two colours are opposites in all three channels, so no pixel can count as near to both.
    view.Look.PosColor = RGB(0, 255, 0);
    view.Look.NegColor = RGB(255, 0, 255);
    // A hidden column has no pixels to count, so both are given a width before the columns are
    // made again.
    view.m_widths[grouprisk::RealColumn] = 80;
    view.m_widths[grouprisk::DailyPlColumn] = 80;
    view.CreateColumns(view.GetListCtrl());
    view.m_totalCols = {grouprisk::RealColumn, grouprisk::DailyPlColumn, -1};
    view.m_totalRowPos = 0;
    view.PositionTotalsBar();
    view.RecalcTotals(true);
    frame->MoveWindow(0, 0, 900, 240);
    qel::gui::PumpPending();
    // Sent, not posted, so the handler has run before the grab below.
    view.SendMessage(WM_RELAYOUT, 0, 0);
    CListCtrl& totals = frame->TotalsBar.List;
    ASSERT_EQ(totals.GetItemCount(), 1);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(totals.GetSafeHwnd(), TRUE);
    const struct {
        int column;
        COLORREF shown, absent;
    } cases[] = {{grouprisk::RealColumn, RGB(0, 255, 0), RGB(255, 0, 255)},
                 {grouprisk::DailyPlColumn, RGB(255, 0, 255), RGB(0, 255, 0)}};
    // Pixels near a colour (the text is smoothed).
    const auto near = [&](const CRect& cell, COLORREF colour) {
        int count = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x) {
                const COLORREF p = image.GetPixel(x, y);
                // A pixel counts when each of its channels is less than 40 away from the colour.
                // Smoothed edges blend into the background, so an exact match could miss thin
                // text.
                count += std::abs(GetRValue(p) - GetRValue(colour)) < 40 && std::abs(GetGValue(p) - GetGValue(colour)) < 40
                         && std::abs(GetBValue(p) - GetBValue(colour)) < 40;
            }
        return count;
    };
    for (const auto& c : cases) {
        CRect cell;
        // The rectangle is in the list's own coordinates, which are also those of the grabbed
        // image.
        ASSERT_TRUE(totals.GetSubItemRect(0, c.column, LVIR_BOUNDS, cell)) << c.column;
        EXPECT_GT(near(cell, c.shown), 0) << c.column;
        EXPECT_EQ(near(cell, c.absent), 0) << c.column;
    }
}

} // namespace
