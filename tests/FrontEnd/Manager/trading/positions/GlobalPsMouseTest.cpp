// The global position summary's mouse: the band selection (a drag never
// moves a row here), Escape and the right button ending a band, the rows
// dragged out as text, Copy's columns, and the header's menu and window
// move.
#include "GlobalPsFixture.h"
#include "../ListMouse.h"
#include "EscapeHotKey.h"

#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <set>
#include <string>
#include <vector>

namespace {

using pstest::GlobalPsTest;

class GlobalPsMouseTest : public GlobalPsTest {
protected:
    void TearDown() override
    {
        qel::gui::SetDragDriver(nullptr);
        Global.KeyHeldHook = nullptr;
        GlobalPsTest::TearDown();
    }
    // Account A1 expanded: its row, then the positions IBM, MSFT and XYZ
    // (sorted by "Acct", so in the order they came), each with a quote.
    CGlobalPsView& OpenExpanded()
    {
        Account("A1");
        for (const char* sym : {"IBM", "MSFT", "XYZ"}) {
            Quote(sym);
            Position("A1", sym, 100);
        }
        frame = OpenGlobal();
        EXPECT_NE(frame, nullptr);
        CGlobalPsView& view = GViewOf(frame);
        view.ToggleAccount(0);
        EXPECT_EQ(view.GetListCtrl().GetItemCount(), 4);
        return view;
    }
    static void Select(CGlobalPsView& view, std::set<int> items) { pstest::SelectItems(view.GetListCtrl(), items); }
    static std::set<int> Selected(CGlobalPsView& view)
    {
        std::set<int> items;
        CListCtrl& list = view.GetListCtrl();
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            items.insert(i);
        return items;
    }
    static void BeginDrag(CGlobalPsView& view, int item, CPoint point) { pstest::BeginListDrag(view, item, point); }
    static CPoint CentreOf(CGlobalPsView& view, int item) { return pstest::ItemCentre(view.GetListCtrl(), item); }
    static void MoveTo(CGlobalPsView& view, CPoint point)
    {
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
    void Hold(std::set<int> keys)
    {
        Global.KeyHeldHook = [keys](int key) { return keys.count(key) != 0; };
    }
    // The drag driver: each drag's text, the drag answered with a copy.
    void RecordDrags()
    {
        qel::gui::SetDragDriver([this](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
            EXPECT_EQ(allowed, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
            dragged.push_back(pstest::DraggedText(data));
            return DROPEFFECT_COPY;
        });
    }

    CGlobalPsFrame* frame = nullptr;
    std::vector<CString> dragged;
};

TEST_F(GlobalPsMouseTest, ABandOverThreeRowsSelectsThemAndTheButtonUpKeepsTheSelection)
{
    CGlobalPsView& view = OpenExpanded();
    const std::vector<std::wstring> order = Listed(view);
    Global.Settings.ClickDrag = 1;
    // Alt held: still a band, never a row move.
    Hold({VK_MENU});
    Select(view, {1});
    BeginDrag(view, 1, CentreOf(view, 1));
    ASSERT_TRUE(view.IsBandSelecting());
    MoveTo(view, CentreOf(view, 3));
    EXPECT_EQ(Selected(view), (std::set<int>{1, 2, 3}));
    // Back up: the band shrinks with the cursor.
    MoveTo(view, CentreOf(view, 2));
    EXPECT_EQ(Selected(view), (std::set<int>{1, 2}));
    MoveTo(view, CentreOf(view, 3));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(CentreOf(view, 3).x, CentreOf(view, 3).y));
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_EQ(Selected(view), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Listed(view), order) << "no row moved";
    // After the band a mouse move selects nothing more.
    MoveTo(view, CentreOf(view, 0));
    EXPECT_EQ(Selected(view), (std::set<int>{1, 2, 3}));
}

// A hot key on Escape waits until the band is over.
TEST_F(GlobalPsMouseTest, EscapeEndsABandBeforeAHotKeyOnEscape)
{
    hotkeytest::EscapeHotKey hotKey;
    ASSERT_TRUE(hotKey.Live());
    CGlobalPsView& view = OpenExpanded();
    Global.Settings.ClickDrag = 1;
    Hold({});
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    BeginDrag(view, 0, CentreOf(view, 0));
    MoveTo(view, CentreOf(view, 2));
    ASSERT_EQ(Selected(view).size(), 3u);
    EXPECT_TRUE(frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_TRUE(Selected(view).empty());
}

TEST_F(GlobalPsMouseTest, EscapeAndTheRightButtonEndABandWithItsRowsUnselected)
{
    CGlobalPsView& view = OpenExpanded();
    Global.Settings.ClickDrag = 1;
    Hold({});
    MSG escape{view.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    // Escape without a band goes on as usual.
    EXPECT_FALSE(frame->PreTranslateMessage(&escape));

    BeginDrag(view, 0, CentreOf(view, 0));
    MoveTo(view, CentreOf(view, 2));
    ASSERT_EQ(Selected(view).size(), 3u);
    EXPECT_TRUE(frame->PreTranslateMessage(&escape)) << "the key goes no further";
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_TRUE(Selected(view).empty());

    // A right button down during a band: the band ends first, then the
    // press selects the row under it.
    BeginDrag(view, 0, CentreOf(view, 0));
    MoveTo(view, CentreOf(view, 2));
    ASSERT_EQ(Selected(view).size(), 3u);
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(CentreOf(view, 3).x, CentreOf(view, 3).y));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(CentreOf(view, 3).x, CentreOf(view, 3).y));
    qel::gui::ClearPopupMenuAnswers();
    EXPECT_FALSE(view.IsBandSelecting());
    EXPECT_EQ(Selected(view).count(0), 0u);
    EXPECT_EQ(Selected(view).count(1), 0u);
    MoveTo(view, CentreOf(view, 0));
    EXPECT_EQ(Selected(view).count(0), 0u) << "the band is over";
}

TEST_F(GlobalPsMouseTest, TheDragTextNamesEachPositionWithItsAccountAndLeavesOutTheAccountRow)
{
    CGlobalPsView& view = OpenExpanded();
    const int xyz = IndexOf(view, L"  XYZ");
    const int ibm = IndexOf(view, L"  IBM");
    ASSERT_GE(xyz, 0);
    ASSERT_GE(ibm, 0);
    const std::wstring ibmText = L"1=IBM~2=IBM~3=A1~", xyzText = L"1=XYZ~2=XYZ~3=A1~";
    struct Case {
        std::set<int> rows;
        std::wstring text;
    };
    const Case cases[] = {
        {{xyz}, xyzText},
        {{0}, L""}, // the account row has no quote record
        {{0, xyz}, xyzText},
        // In list order.
        {{ibm, xyz}, ibm < xyz ? ibmText + xyzText : xyzText + ibmText},
    };
    for (const Case& c : cases) {
        Select(view, c.rows);
        EXPECT_EQ(view.DragText().Std(), c.text) << *c.rows.begin();
    }

    // The drag itself by the ClickDrag setting: 0 drags the text, 2 drags
    // nothing without Ctrl, 1 starts a band instead.
    RecordDrags();
    Select(view, {xyz});
    Hold({});
    Global.Settings.ClickDrag = 0;
    BeginDrag(view, xyz, CentreOf(view, xyz));
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], _T("1=XYZ~2=XYZ~3=A1~"));
    Global.Settings.ClickDrag = 2;
    BeginDrag(view, xyz, CentreOf(view, xyz));
    EXPECT_EQ(dragged.size(), 1u);
    Hold({VK_CONTROL});
    BeginDrag(view, xyz, CentreOf(view, xyz));
    EXPECT_EQ(dragged.size(), 2u);
    Global.Settings.ClickDrag = 1;
    BeginDrag(view, xyz, CentreOf(view, xyz));
    EXPECT_EQ(dragged.size(), 3u) << "Ctrl drags text whatever the setting";
    EXPECT_FALSE(view.IsBandSelecting());
    // Only the account row selected: no text, so no drag.
    Select(view, {0});
    BeginDrag(view, 0, CentreOf(view, 0));
    EXPECT_EQ(dragged.size(), 3u);
}

TEST_F(GlobalPsMouseTest, CopyTakesTheNineteenColumnsBeforeTheFiller)
{
    CGlobalPsView& view = OpenExpanded();
    CListCtrl& list = view.GetListCtrl();
    for (int position = 0; position < CGlobalPsView::FillerPosition; ++position)
        if (list.GetColumnWidth(position) == 0)
            list.SetColumnWidth(position, 40);
    Select(view, {IndexOf(view, L"  XYZ")});
    const auto lines = [&] {
        std::vector<CString> out;
        const CString text = view.CopyText();
        for (int at = 0; at >= 0;) {
            const int end = text.Find(_T("\r\n"), at);
            out.push_back(end < 0 ? text.Mid(at) : text.Mid(at, end - at));
            at = end < 0 ? -1 : end + 2;
        }
        return out;
    };
    const auto tabs = [](CString line) { return line.Replace(_T("\t"), _T("")); };
    std::vector<CString> copied = lines();
    ASSERT_EQ(copied.size(), 3u) << "titles, the totals row, one row";
    for (const CString& line : copied)
        EXPECT_EQ(tabs(line), CGlobalPsView::FillerPosition - 1) << line.Std();
    EXPECT_EQ(copied[0].Right(view.m_header.GetItemText(18).GetLength()), view.m_header.GetItemText(18));
    // The totals row only while the window shows one.
    view.m_totalRowPos = -1;
    copied = lines();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_GE(copied[1].Find(_T("XYZ")), 0);
}

TEST_F(GlobalPsMouseTest, AHeaderClickShowsTheWindowsOwnMenuAndADragMovesTheWindow)
{
    CGlobalPsView& view = OpenExpanded();
    CHeaderCtrl* header = view.GetListCtrl().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    header->GetItemRect(6, &item);
    const CPoint at = item.CenterPoint();
    const auto report = [&](WORD event, CPoint point) { pstest::ReportHeaderMouse(view, *header, event, point); };
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    report(0x0204, at);
    report(0x8204, at + CPoint(-3, 2));
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u) << "within the square: the header menu";
    EXPECT_EQ(pstest::MenuTexts(menus[0]),
              (std::vector<CString>{_T("Actions"), _T(""), _T("Filter"), _T(""), _T("Edit"), _T(""), _T("View"), _T(""),
                                    _T("System"), _T(""), _T("Exit"), _T("Exit All")}));
    EXPECT_EQ(view.GetClickedColumnKey(), 6) << "the filter commands' column";

    // The window's own menu: no "Status Bar" (the position summary's menu
    // has one); the filter pop-up gains the column's commands.
    struct Case {
        UINT command;
        UINT chosen;
    };
    const Case cases[] = {
        {32781, 0},                       // "&Status Bar": not in this menu
        {ID_EDIT_COPY, ID_EDIT_COPY},     // a selected row: enabled
        {ID_FILTER_ADD_EDIT, 0},          // Sym takes no condition from the menu
    };
    view.ConditionEditor = [](const FilterEditRequest&, CFilterItem&) { return false; };
    view.DialogRunner = [](CDialog&) -> INT_PTR { return IDCANCEL; };
    Select(view, {1});
    for (const Case& c : cases) {
        qel::gui::QueuePopupMenuAnswer(c.command);
        report(0x0204, at);
        report(0x8204, at);
        qel::gui::PumpPending();
        menus = qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(menus.size(), 1u) << c.command;
        EXPECT_EQ(menus[0].chosen, c.chosen) << c.command;
        EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd()) << "the frame routes the commands";
    }
    qel::gui::ClearPopupMenuAnswers();

    CRect before;
    frame->GetWindowRect(&before);
    report(0x0204, at);
    report(0x0200, at + CPoint(-30, 45));
    report(0x8204, at + CPoint(-30, 45));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, -30);
    EXPECT_EQ(after.top - before.top, 45);
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag shows no menu";
    EXPECT_NE(::GetCapture(), header->GetSafeHwnd());
}

} // namespace

namespace {

// "Select All" of the row menu is offered only while the list has rows, in
// either window; chosen, it selects every row.
TEST_F(GlobalPsTest, SelectAllOfTheRowMenuNeedsARowInBothWindows)
{
    const auto chooseSelectAll = [](CWnd& view) {
        const auto menus = pstest::RightClickMenus(view, CPoint(30, 40), ID_EDIT_SELECT_ALL);
        qel::gui::ClearPopupMenuAnswers();
        return menus.size() == 1 ? menus[0].chosen : UINT(-1);
    };
    const std::vector<WindowOpener> windows = BothWindows();
    for (const WindowOpener& w : windows) {
        SCOPED_TRACE(w.name);
        CListCtrl& list = w.open();
        ASSERT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(chooseSelectAll(list), 0u) << "an empty list: not offered";
    }
    while (!Global.Frames.IsEmpty())
        Global.Frames.GetHead()->DestroyWindow();
    qel::gui::PumpPending();

    Account("A1");
    Position("A1", "IBM", 100);
    Position("A1", "XYZ", -50);
    for (const WindowOpener& w : windows) {
        SCOPED_TRACE(w.name);
        CListCtrl& list = w.open();
        ASSERT_GT(list.GetItemCount(), 0);
        EXPECT_EQ(chooseSelectAll(list), static_cast<UINT>(ID_EDIT_SELECT_ALL));
        qel::gui::PumpPending();
        EXPECT_EQ(static_cast<int>(list.GetSelectedCount()), list.GetItemCount()) << "every row selected";
    }
}

// With the list scrolled sideways, a right click on the header opens the
// header menu at the cursor, in either window.
TEST_F(GlobalPsTest, TheHeaderMenuOpensAtTheCursorOfAListScrolledSideways)
{
    Account("A1");
    Quote("IBM");
    Position("A1", "IBM", 100);
    const std::vector<WindowOpener> windows = BothWindows();
    for (const WindowOpener& w : windows) {
        SCOPED_TRACE(w.name);
        CListCtrl& list = w.open();
        CFrameWnd* owner = list.GetParentFrame();
        ASSERT_NE(owner, nullptr);
        owner->MoveWindow(40, 40, 320, 300);
        owner->ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
        CHeaderCtrl* header = list.GetHeaderCtrl();
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(list.Scroll(CSize(120, 0)));
        qel::gui::PumpPending();
        CRect headerRect, listRect;
        header->GetWindowRect(&headerRect);
        list.GetWindowRect(&listRect);
        ASSERT_LT(headerRect.left, listRect.left) << "the header follows the scroll";

        // A point on the header, inside the list's shown part.
        CPoint at(listRect.left + 100, headerRect.top + headerRect.Height() / 2);
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        qel::gui::SimulateMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_RBUTTONUP, at, 0);
        qel::gui::PumpPending();
        qel::gui::ClearPopupMenuAnswers();
        const auto menus = qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].pt.x, at.x);
        EXPECT_EQ(menus[0].pt.y, at.y);
        owner->DestroyWindow();
        qel::gui::PumpPending();
    }
}
} // namespace
