// The group risk window's row filter (conditions on a cell and from files,
// the toggle, the filter's questions and warnings under their caption, the last
// and start-up files), the header's window move and divider double-click,
// and the printed report's pages.
#include "GroupRiskFixture.h"
#include "../ModelessDialogRun.h"
#include "../PrintTestSupport.h"

#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using grtest::GroupRiskTest;
using Names = std::vector<std::wstring>;

// A filter file in UTF-8 with its mark in the working folder; its path.
CString WriteLines(const char* name, const std::string& text)
{
    // The three-byte UTF-8 mark goes first and binary mode keeps each \n as written. The stream is
    // closed by its destructor on return, so the text is on disk before a caller can load the path
    // it gets back.
    const std::string path = qel::ToNativePath(qel::GetWorkingFolder()) + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" << text;
    return qel::Utf8ToWide(path.c_str());
}

// The last right click on a cell, as NM_RCLICK records it.
void ClickCell(CGroupRiskView& view, int item, int column)
{
    // The item is a position in the list as it is shown now, after filtering, and RowAt turns it
    // into a row at once. Click again after anything that lists the rows anew, because the same
    // item may then be another group.
    view.m_clickedItem = item;
    view.m_clickedColumn = column;
    view.m_clickedRow = view.RowAt(item);
}

// The command is sent as the menu would send it, after ClickCell has set the cell it works on. The
// kind of condition follows the column: a number for column 1, a list for the name in column 0.
TEST_F(GroupRiskTest, AddReplaceFilterOnANumberCellKeepsThatValueAndASecondUseReplacesIt)
{
    // Two groups share 100'000 so that a condition on the value can be told from one on the row:
    // 50'000 leaves B alone, while 100'000 taken from A also has to keep C.
    Group(L"A", 100'000);
    Group(L"B", 50'000);
    Group(L"C", 100'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    ASSERT_EQ(Listed(view), (Names{L"A", L"B", L"C"}));
    ClickCell(view, 1, 1); // B's "$Buying Power"
    EXPECT_TRUE(view.IsCommandEnabled(CGroupRiskView::IdAddReplaceFilter));
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdAddReplaceFilter);
    const CFilterItem* condition = view.Filter.GetCondition(1);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->Kind, CFilterItem::KindNumber);
    EXPECT_DOUBLE_EQ(condition->Number, 50'000);
    EXPECT_EQ(Listed(view), (Names{L"B"}));
    EXPECT_TRUE(view.Filter.IsModified());
    EXPECT_TRUE(view.Header().GetFiltered(1));
    // RowCount counts the rows the view holds, not the ones listed, so it stays at three while the
    // list shows one.
    EXPECT_EQ(view.RowCount(), 3u) << "a filtered row is still counted";
    // The totals follow the listed rows only.
    EXPECT_DOUBLE_EQ(view.GetCellValue(&view.m_totalsRow, 1), 50'000);

    // The name column takes a list of the cell's name; it replaces nothing
    // of column 1, and a second use on column 1 replaces that condition.
    view.Filter.DeleteAllConditions();
    // Item 0 has to be A again before the next click; under the condition just deleted it was B.
    view.ReapplyFilter();
    ClickCell(view, 0, 1);
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdAddReplaceFilter);
    EXPECT_EQ(Listed(view), (Names{L"A", L"C"}));
    // A is still item 0 in the filtered list. Its name condition joins the one on column 1: the
    // figure passes A and C, the name passes A, and a row must pass both.
    ClickCell(view, 0, 0);
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdAddReplaceFilter);
    ASSERT_NE(view.Filter.GetCondition(0), nullptr);
    EXPECT_EQ(view.Filter.GetCondition(0)->Kind, CFilterItem::KindList);
    EXPECT_EQ(Listed(view), (Names{L"A"}));
    EXPECT_EQ(view.Filter.Conditions().size(), 2u);

    // An empty cell (a blank row's) adds nothing; no clicked cell disables it.
    view.m_clickedItem = view.m_clickedColumn = -1;
    // Only the item and the column were set to -1; m_clickedRow still holds the row of the last
    // click. A remembered row is therefore not enough to enable the command.
    EXPECT_FALSE(view.IsCommandEnabled(CGroupRiskView::IdAddReplaceFilter));
}

// Each case puts one condition on column 0 and compares the rows left. A list compares names
// exactly, so "west" finds nothing, while a text ignores case and takes * as a wildcard, so "WE*"
// finds West.
TEST_F(GroupRiskTest, AListOfNamesPassesAnyOfThemTextIgnoresCaseAndRowsWithoutAGroupNeverPass)
{
    Group(L"East");
    Group(L"West");
    Group(L"North");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    struct Case {
        int kind;
        std::vector<const wchar_t*> values;
        Names listed;
    } cases[] = {
        {CFilterItem::KindList, {L"East", L"North"}, {L"East", L"North"}},
        {CFilterItem::KindList, {L"west"}, {}},
        {CFilterItem::KindText, {L"WE*"}, {L"West"}},
        {CFilterItem::KindText, {L"north"}, {L"North"}},
    };
    // SetCondition takes ownership of the item and replaces the one on that column, so each case
    // needs a new item and none carries over into the next.
    for (const Case& c : cases) {
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = c.kind;
        // Text and the list values are filled for both kinds, and Kind decides which of them
        // counts. In the first case Text is just "East", yet North is listed too, because a list
        // goes by its values.
        condition->Text = c.values.front();
        for (const wchar_t* value : c.values)
            condition->AddListValue(value);
        view.Filter.SetCondition(0, std::move(condition));
        view.ReapplyFilter();
        EXPECT_EQ(Listed(view), c.listed) << CStringA(c.values.front()).GetString();
    }
    // No conditions: every row with a group; a detached row never.
    view.Filter.DeleteAllConditions();
    // With no condition left to fail, the rows can only drop out for having no group.
    view.DetachGroups();
    view.ReapplyFilter();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 0);
}

TEST_F(GroupRiskTest, FilterFilesALaterLineWinsAnUnmarkedFileShiftsAndTheToggleReloads)
{
    Group(L"A", 100'000);
    Group(L"B", 50'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // Marked: column 1 twice, the second wins; bad lines are dropped.
    const CString marked = WriteLines(
        "marked.ftr", "***CONVERTED***\n~1,1,1,0,100000, , , \n~1,1,1,0,50000, , , \n~7,1,oops\n");
    // Loading filters the rows by itself, with no ReapplyFilter. Both good lines are for column 1,
    // so 100000 (A) gives way to 50000 (B). The malformed third line does not make the load fail.
    ASSERT_TRUE(view.Filter.LoadFromFile(marked));
    EXPECT_EQ(Listed(view), (Names{L"B"}));
    CString title;
    frame->GetWindowText(title);
    // The bracket stands right before the name, so the title shows the file's name without its
    // folder.
    EXPECT_NE(title.Find(_T("[marked.ftr]")), -1) << CStringA(title).GetString();
    // Unmarked (an older file): every column one lower.
    const CString old = WriteLines("old.ftr", "~2,1,1,0,100000, , , \n~1,3,1,0,0,B, , \nB\n");
    // WriteLines gives this file the UTF-8 mark as well; what makes it unmarked is the absent
    // ***CONVERTED*** line. Its ~2 is read as column 1 with 100000, which A passes, and its ~1 as
    // column 0 with B, so no row passes both.
    ASSERT_TRUE(view.Filter.LoadFromFile(old));
    EXPECT_NE(view.Filter.GetCondition(1), nullptr);
    EXPECT_NE(view.Filter.GetCondition(0), nullptr);
    EXPECT_EQ(Listed(view), (Names{})) << "A's buying power but B's name";

    // Remove All, then the toggle loads the last file again without asking.
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE_ALL);
    // Remove All clears the current file path along with the conditions, but the last loaded path
    // is kept apart from it, and that is what the toggle goes back to.
    EXPECT_EQ(Listed(view), (Names{L"A", L"B"}));
    EXPECT_TRUE(view.Filter.GetFilePath().IsEmpty());
    // Taking the records empties them, so the check after the toggle sees only boxes the toggle
    // itself raised.
    qel::gui::TakeMessageBoxRecords();
    view.SendMessage(WM_COMMAND, ID_FILTER_TOGGLE);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(view.Filter.GetFilePath(), old);
    EXPECT_EQ(Listed(view), (Names{}));
}

// A condition's text, date and time are read without the blanks around them;
// a lone blank still reads as empty.
TEST_F(GroupRiskTest, AFilterFilesConditionTextsLoseTheirOuterBlanks)
{
    Group(L"A");
    Group(L"B");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    const CString path = WriteLines("blanks.ftr", "***CONVERTED***\n~0,3,1,0,0,  B \t,\t01/02/27 , \n~1,1,1,0,5, ,  , 10:00  \n");
    // A tab counts as a blank like a space: the first line's text is B between spaces and a tab,
    // and its date has a tab before it and a space after. The two lines are for different columns,
    // so both conditions are kept.
    ASSERT_TRUE(view.Filter.LoadFromFile(path));
    const CFilterItem* name = view.Filter.GetCondition(0);
    const CFilterItem* power = view.Filter.GetCondition(1);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(name->Text, _T("B"));
    EXPECT_EQ(name->Date, _T("01/02/27"));
    EXPECT_EQ(name->Time, _T(""));
    EXPECT_EQ(power->Text, _T(""));
    EXPECT_EQ(power->Date, _T(""));
    EXPECT_EQ(power->Time, _T("10:00"));
}

TEST_F(GroupRiskTest, ClosingWithUnsavedConditionsAndNoFileAsksYesOrNoUnderTheFiltersCaption)
{
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    ClickCell(view, 0, 0);
    // A condition added by command leaves the filter modified and without a file path, which is
    // the state that makes closing ask.
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdAddReplaceFilter);
    ASSERT_TRUE(view.Filter.IsModified());
    qel::gui::TakeMessageBoxRecords();
    // The answer has to be queued before WM_CLOSE, because the question comes up while the close
    // is being handled.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    // The filter's question has to be the first box; later ones are allowed. Only the records are
    // read from here on, since the frame may be gone after the close.
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Do you want to save the current filters?"));
    EXPECT_EQ(boxes[0].caption, _T("Position Summary"));
    // The low four bits of the type hold the set of buttons. The mask leaves out the icon, which
    // this test does not fix.
    EXPECT_EQ(boxes[0].type & 0x0F, static_cast<UINT>(MB_YESNO));
}

TEST_F(GroupRiskTest, AFilterFileThatCannotBeOpenedIsReportedUnderTheFiltersCaption)
{
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The folder does not exist, so the open fails. The path has to appear in the message just as
    // it was passed, backslash included.
    view.Filter.LoadFile(_T("missing-folder\\none.ftr"));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Unable to open missing-folder\\none.ftr."));
    EXPECT_EQ(boxes[0].caption, _T("Position Summary"));
    // The next four bits hold the icon, so this mask leaves out the buttons that the earlier test
    // looked at.
    EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONWARNING));
    // A failed load must not leave its path behind as the current file.
    EXPECT_TRUE(view.Filter.GetFilePath().IsEmpty());
}

TEST_F(GroupRiskTest, TheLastAndStartUpFilterFilesComeBackWholeAtAnyLength)
{
    Group(L"A", 100'000);
    Group(L"B", 50'000);
    const CString file = WriteLines("start.ftr", "***CONVERTED***\n~1,1,1,0,50000, , , \n");
    // The path has 11 + 300 + 4 = 315 characters, more than the 260 of MAX_PATH, so a read into a
    // buffer of that size would cut it short. No such file is created, as only the stored path
    // matters.
    const CString longName = CString(_T("C:\\Filters\\")) + CString(_T('x'), 300) + _T(".ftr");
    // The settings must be in the ini file before Open, which restores the filter while it creates
    // the window. They go into GroupRisk-0, the section the first window is then checked to have.
    WritePrivateProfileString(_T("GroupRisk-0"), _T("RestoreFilter"), _T("1"), Global.LastStateIni);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("StartupFilter"), file, Global.LastStateIni);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("LastFilter"), longName, Global.LastStateIni);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->SectionName, _T("GroupRisk-0"));
    CGroupRiskView& view = *frame->View;
    EXPECT_EQ(Listed(view), (Names{L"B"})) << "the start-up filter was loaded";
    // LastFilter held the long path when the window opened; loading the start-up file replaced it
    // in memory.
    EXPECT_EQ(view.Filter.GetLastLoadedPath(), file) << "the loaded file is the last one now";
    // Saved: the start-up file is the current file while restoring is on,
    // empty once it is off.
    view.SaveSettings(false);
    EXPECT_EQ(GetPrivateProfileString(_T("GroupRisk-0"), _T("StartupFilter"), _T(""), Global.LastStateIni), file);
    view.m_restoreFilter = false;
    view.SaveSettings(false);
    // The default "?" tells an empty stored value from an absent key: an absent key would return
    // "?" and fail here.
    EXPECT_TRUE(GetPrivateProfileString(_T("GroupRisk-0"), _T("StartupFilter"), _T("?"), Global.LastStateIni).IsEmpty());
    // Without restoring, a long last file comes back whole.
    WritePrivateProfileString(_T("GroupRisk-0"), _T("LastFilter"), longName, Global.LastStateIni);
    view.m_restoreFilter = false;
    // With the path in memory cleared, the value checked below can only come from the ini file,
    // read by RestoreFilterFiles.
    view.Filter.SetLastLoadedPath(CString());
    view.RestoreFilterFiles();
    EXPECT_EQ(view.Filter.GetLastLoadedPath(), longName);
}

// The header's Add/Edit Filter on a column opens the condition dialog the
// trader fills: the master groups to tick for "Master Group", a value for a
// figure; OK filters the rows.
TEST_F(GroupRiskTest, AddEditFilterOpensTheConditionDialogWithTheMasterGroupsOrAValue)
{
    Group(L"East", 100'000);
    Group(L"West", 50'000);
    Group(L"North", 100'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // While ConditionEditor is unset, Add/Edit Filter opens the real dialog. A function stored
    // there is called in its place, as the header drag test does.
    ASSERT_EQ(view.ConditionEditor, nullptr);
    const auto clickHeader = [&](int column) {
        CRect item;
        view.Header().GetItemRect(column, &item);
        // The answer 0 picks nothing from the header menu, so the click has no effect but to
        // record the column. The command is sent separately afterwards, with the dialog's handler
        // in place.
        qel::gui::QueuePopupMenuAnswer(0);
        view.OnHeaderMouse(HeaderRightPress, item.CenterPoint());
        view.OnHeaderMouse(HeaderRightRelease, item.CenterPoint());
        qel::gui::PumpPending();
        qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(view.FilterHost.GetClickedColumnKey(), column);
    };

    clickHeader(0);
    std::wstring caption;
    std::vector<std::wstring> offered;
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CFilterColumnDlg>(Global, view, ID_FILTER_ADD_EDIT, CFilterColumnDlg::IDD,
                                          [&](CFilterColumnDlg& dialog) {
        CString text;
        dialog.GetWindowText(text);
        // The caption and the offered names are copied out so that they can be compared once the
        // dialog has closed.
        caption = text.Std();
        EXPECT_EQ(dialog.CurrentMode(), CTmFilterColumnDlg::ModeList);
        for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
            dialog.m_list.GetText(i, text);
            offered.push_back(text.Std());
            if (text == _T("East") || text == _T("North"))
                dialog.m_list.SetCheck(i, 1);
        }
        EXPECT_TRUE(run.PressOk(dialog));
    })) << "no condition dialog opened";
    EXPECT_EQ(caption, L"Add/Edit Filter - Master Group");
    // Sorting keeps the check independent of the order in which the dialog offers the groups.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (Names{L"East", L"North", L"West"}));
    EXPECT_EQ(Listed(view), (Names{L"East", L"North"}));
    EXPECT_TRUE(view.Header().GetFiltered(0));

    clickHeader(1);
    ASSERT_TRUE(run.Run<CFilterColumnDlg>(Global, view, ID_FILTER_ADD_EDIT, CFilterColumnDlg::IDD,
                                          [&](CFilterColumnDlg& dialog) {
        EXPECT_EQ(dialog.CurrentMode(), CTmFilterColumnDlg::ModeValue) << "a figure takes a value only";
        // The list choice may be hidden or disabled; it only must not be both visible and enabled.
        EXPECT_FALSE(dialog.m_listMode.IsWindowEnabled() && dialog.m_listMode.IsWindowVisible());
        dialog.m_number.SetWindowText(_T("100000"));
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    // East and North both hold 100'000 and already passed the name condition, so the listed rows
    // are the same before and after. The condition itself has to be looked at to show that the
    // dialog stored it.
    ASSERT_NE(view.Filter.GetCondition(1), nullptr);
    EXPECT_EQ(view.Filter.GetCondition(1)->Kind, CFilterItem::KindNumber);
    EXPECT_EQ(Listed(view), (Names{L"East", L"North"}));
    EXPECT_NE(view.Header().GetItemText(1).Find(_T("(")), -1) << "the heading shows the condition";
}

TEST_F(GroupRiskTest, AHeaderDragMovesTheWindowAndADividerDoubleClickFitsTheWidestText)
{
    Group(L"A-master-group-with-a-long-name");
    Group(L"B");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // A known position and size give the drag a fixed starting point.
    frame->MoveWindow(100, 100, 600, 200);
    CRect before;
    frame->GetWindowRect(&before);
    view.OnHeaderMouse(HeaderRightPress, CPoint(20, 5));
    view.OnHeaderMouse(HeaderPointerMove, CPoint(24, 5));
    view.OnHeaderMouse(HeaderRightRelease, CPoint(24, 5));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left + 4) << "a 4-pixel drag moves the window";
    // The column is taken at the press, so it is recorded even when the press turns into a drag.
    EXPECT_EQ(view.FilterHost.GetClickedColumnKey(), 0) << "the press names the column under it";

    // A press and release in place opens the header menu; its Add/Edit
    // Filter runs the condition editor on the column under the press.
    view.ConditionEditor = [](const FilterEditRequest& request, CFilterItem& working) {
        EXPECT_EQ(request.Title, _T("Master Group"));
        EXPECT_EQ(request.ColumnKind, CFilterItem::KindList);
        working.Kind = CFilterItem::KindList;
        working.Text = _T("B");
        working.AddListValue(_T("B"));
        return true;
    };
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(ID_FILTER_ADD_EDIT);
    view.OnHeaderMouse(HeaderRightPress, CPoint(20, 5));
    // The release is one pixel off in each direction and still counts as a click, whereas the
    // 4-pixel move above was a drag.
    view.OnHeaderMouse(HeaderRightRelease, CPoint(21, 6));
    qel::gui::PumpPending();
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::wstring> tops;
    for (const auto& item : menus[0].items)
        if (!item.text.IsEmpty())
            tops.push_back(item.text.Std());
    // The minimum keeps the range inside the vector if the menu has fewer than three entries; the
    // comparison then fails instead of reading past the end.
    const std::vector<std::wstring> popups(tops.begin(), tops.begin() + std::min<std::size_t>(tops.size(), 3));
    EXPECT_EQ(popups, (std::vector<std::wstring>{L"&Actions", L"&Filter", L"&Edit"}));
    // The position of these entries is left open; only the first three are held to an order.
    for (const wchar_t* text : {L"&View", L"S&ystem", L"E&xit", L"Exit All"})
        EXPECT_NE(std::find(tops.begin(), tops.end(), text), tops.end()) << qel::WideToUtf8(text);
    const auto& nested = menus[0].nested;
    EXPECT_NE(std::find_if(nested.begin(), nested.end(),
                           [](const auto& item) { return item.id == SC_CLOSE && item.text == _T("&Close"); }),
              nested.end())
        << "System's Close";
    EXPECT_EQ(Listed(view), (Names{L"B"}));
    EXPECT_NE(view.Header().GetItemText(0).Find(_T("(")), -1) << "the heading shows the condition";
    EXPECT_EQ(after, [&] {
        CRect now;
        frame->GetWindowRect(&now);
        return now;
    }()) << "a click does not move the window";

    // The filter left B alone in the list. The long name has to be listed again for the column to
    // be fitted to it.
    view.Filter.DeleteAllConditions();
    view.ReapplyFilter();
    CListCtrl& list = view.GetListCtrl();
    // A width far below the text's makes sure that the width found later was set by the
    // double-click.
    list.SetColumnWidth(0, 20);
    // The notification is built by hand with the header's real handle and id, and goes to the
    // view, the window that handles it.
    NMHEADER info{};
    info.hdr.hwndFrom = view.Header().GetSafeHwnd();
    info.hdr.idFrom = static_cast<UINT_PTR>(view.Header().GetDlgCtrlID());
    info.hdr.code = HDN_DIVIDERDBLCLICK;
    info.iItem = 0;
    view.SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    CClientDC dc(&view);
    // The text is measured in the list's own font, since another font would give another width.
    // The old font goes back before the device context is released.
    CFont* old = dc.SelectObject(list.GetFont());
    const int text = dc.GetTextExtent(_T("A-master-group-with-a-long-name")).cx;
    dc.SelectObject(old);
    // The fitted width is the widest text plus 12 pixels of margin.
    EXPECT_EQ(list.GetColumnWidth(0), text + 12);
}

TEST_F(GroupRiskTest, LMinusOneRowsPrintOnOnePageAndLOnTwoWithTheTotalsLineOnPageOne)
{
    Group(L"G0000");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Zero or more shows the totals bar, and a negative position hides it. The bar's line takes
    // one line of page one.
    frame->View->m_totalRowPos = 0;
    CPrintInfo first;
    // This first run is needed for its side effect: laying out the pages sets Printer.Lines, from
    // which the row counts below are worked out.
    trading_test::PreviewPages(*frame->View, first);
    const int lines = frame->View->Printer.Lines;
    ASSERT_GT(lines, 3);
    // G0000 is already there, so the count starts at one and runs on through both cases. With 50
    // lines, the first case adds groups up to 49 rows, which fill page one with the totals line;
    // the second adds one more, which needs page two.
    int made = 1;
    for (const auto& [rows, pages] : std::vector<std::pair<int, std::size_t>>{{lines - 1, 1}, {lines, 2}}) {
        for (; made < rows; ++made) {
            CString name;
            name.Format(_T("G%04d"), made);
            Group(name);
        }
        // The open window has to list groups that were added after it opened, or the page counts
        // would mean nothing.
        ASSERT_EQ(frame->View->GetListCtrl().GetItemCount(), rows);
        CPrintInfo info;
        EXPECT_EQ(trading_test::PreviewPages(*frame->View, info).size(), pages) << rows << " rows of " << lines;
    }
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 2, _T("Group Risk"), _T("positions")),
              _T("Report:  Group Risk - all positions (cont.)"));
    EXPECT_EQ(frame->View->PrintLayout().Window, _T("Group Risk"));

    // A job into a PDF file.
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "group-risk-print.pdf";
    const std::string bytes = trading_test::PrintToPdfFile(*frame->View, pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // The page header with the window's own report line.
    const std::string text = trading_test::PdfText(pdf);
    for (const char* expected : {"Date:", "Page 1 of", "Trader:", "Report: Group Risk - all positions"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
}

// The direct print (no dialog) on the current set-up, here a PDF file.
std::string PrintDirect(CGroupRiskFrame& frame, const char* name)
{
    // The PDF goes into the folder of the test program. An earlier file of that name is removed
    // first, so that what is read back was printed by this run.
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + name;
    std::remove(pdf.c_str());
    // The set-up is shared by the whole process, hence the copy. SendMessage returns after the
    // command has been handled, so the old set-up can be put back right away without losing the
    // output file for this job.
    qel::gui::PrinterSetup& setup = qel::gui::CurrentPrinterSetup();
    const qel::gui::PrinterSetup saved = setup;
    setup.outputFile = qel::Utf8ToWide(pdf.c_str());
    frame.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    setup = saved;
    return pdf;
}

// Without the totals bar page 1 still keeps its first line (left empty), so
// L - 1 rows fill one page and L rows need two, the last row alone on page 2;
// the report is set in Arial.
TEST_F(GroupRiskTest, WithoutTheTotalsBarTheDirectPrintKeepsTheFirstLineAndUsesArial)
{
    // The shell command returns 0 only if both tools are found, so the test stops here with a
    // clear message instead of failing later on empty text.
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdffonts >/dev/null 2>&1"), 0)
        << "pdftotext and pdffonts (Debian poppler-utils) read the printed file back";
    Group(L"G0000");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_LT(frame->View->m_totalRowPos, 0) << "the totals bar starts hidden";
    // As in the preview test, the first print serves to set Printer.Lines; its file is not read.
    PrintDirect(*frame, "group-risk-direct-0.pdf");
    const int lines = frame->View->Printer.Lines;
    ASSERT_GT(lines, 3);
    int made = 1;
    for (const auto& [rows, pages] : std::vector<std::pair<int, int>>{{lines - 1, 1}, {lines, 2}}) {
        for (; made < rows; ++made) {
            CString name;
            name.Format(_T("G%04d"), made);
            Group(name);
        }
        ASSERT_EQ(frame->View->GetListCtrl().GetItemCount(), rows);
        const std::string pdf = PrintDirect(*frame, rows == lines ? "group-risk-direct-2.pdf" : "group-risk-direct-1.pdf");
        const std::string text = trading_test::PdfText(pdf);
        const std::string last = "Page " + std::to_string(pages) + " of " + std::to_string(pages);
        // The search for rows starts at the last page's heading, so a name found from there on
        // stands on the last page and not on an earlier one.
        const std::size_t at = text.find(last);
        ASSERT_NE(at, std::string::npos) << last << " in:\n" << text;
        char lastRow[16];
        // Names count from G0000, so the last of 50 rows is G0049 and the one before it G0048.
        std::snprintf(lastRow, sizeof lastRow, "G%04d", rows - 1);
        EXPECT_NE(text.find(lastRow, at), std::string::npos) << lastRow << " on the last page";
        if (pages == 2) {
            char before[16];
            std::snprintf(before, sizeof before, "G%04d", rows - 2);
            EXPECT_EQ(text.find(before, at), std::string::npos) << "the last row is alone on page 2";
        }
        if (rows == lines) {
            // Arial may not be installed, so fontconfig is asked which family it gives for that
            // name, and that one is looked for in the PDF. Spaces are taken out because font names
            // in a PDF have none: "Liberation Sans" becomes "LiberationSans".
            const std::string arial = trading_test::CommandOutput("fc-match -f '%{family[0]}' Arial");
            std::string face;
            for (const char c : arial)
                if (c != ' ')
                    face += c;
            const std::string fonts = trading_test::CommandOutput("pdffonts '" + pdf + "'");
            EXPECT_NE(fonts.find(face), std::string::npos) << face << " in:\n" << fonts;
        }
    }
}

// A window that goes leaves its last filter file to the template, whatever
// its own section, so that the next new window's toggle can load it again.
TEST_F(GroupRiskTest, AClosedWindowLeavesItsLastFilterFileToTheTemplate)
{
    Group(L"A", 100'000);
    const CString file = WriteLines("last.ftr", "***CONVERTED***\n~1,1,1,0,100000, , , \n");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The section is changed after opening, so the window's own section differs from GroupRisk-0,
    // and the two checks at the end can tell which one was written.
    frame->SectionName = _T("GroupRisk-2"); // a window of a layout
    ASSERT_TRUE(frame->View->Filter.LoadFile(file));
    frame->CloseFrame(); // closed without saving its settings
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileString(_T("GroupRisk-0"), _T("LastFilter"), _T(""), Global.LastStateIni), file);
    EXPECT_TRUE(GetPrivateProfileString(_T("GroupRisk-2"), _T("LastFilter"), _T(""), Global.LastStateIni).IsEmpty());
}

} // namespace
