// The options risk window's filter: its files, the toggle, the save
// questions and the header's menu and window move.
#include "OptionsRiskFixture.h"

#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"

#include "FrontEnd/Manager/framework/FilterFile.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>

namespace {

using ortest::OptionsRiskTest;

// Runs the options risk window's filter in real frames and checks the rows listed, the header, the
// title, the message boxes and the saved files. A test puts its risk items in the cache first,
// then opens the window and works on the view's Filter, directly or by the menu's commands. Column
// 0 is Sym and column 1 is Acct throughout. Accounts builds a set condition from at least one
// name, as it takes its Text from the first; WriteLines makes a filter file by hand, and TitleOf
// cuts the caption down to the filter's part. Answers to message boxes and menus are queued before
// the step that raises them and the records are taken after it.
std::unique_ptr<CFilterItem> Accounts(std::initializer_list<const wchar_t*> accounts)
{
    auto c = std::make_unique<CFilterItem>();
    c->Kind = CFilterItem::KindList;
    c->Text = *accounts.begin();
    for (const wchar_t* a : accounts)
        c->AddListValue(a);
    return c;
}

// A filter file in UTF-8 with its mark, as FilterFile.h reads it too, in
// the working folder; its full path.
CString WriteLines(const char* name, const std::string& text)
{
    // The name may hold folders, but they must exist already: the stream creates the file only.
    const std::string path = qel::ToNativePath(qel::GetWorkingFolder()) + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" << text;
    // The stream closes as the function returns, so the file is complete when the caller loads it.
    return qel::Utf8ToWide(path.c_str());
}

TEST_F(OptionsRiskTest, ASavedFilterLoadsBackAndFiltersTheRows)
{
    Item("SPY", "A1");
    Item("SPY", "A2");
    Item("SPY", "A3");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    view.Filter.SetCondition(1, Accounts({_T("A1"), _T("A3")}));
    ASSERT_TRUE(view.Filter.SaveToFile(_T("saved.ftr")));
    view.Filter.DeleteAllConditions();
    view.ReapplyFilter();
    // All three rows are back, so the two rows found after the load come from the file and not
    // from the condition set by hand.
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    ASSERT_TRUE(view.Filter.LoadFromFile(_T("saved.ftr")));
    // The load filters the list by itself; no ReapplyFilter is needed after it.
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("SPY-A3")}));
    EXPECT_TRUE(view.m_header.GetFiltered(1));
    // The title names the file.
    CString title;
    frame->GetWindowText(title);
    EXPECT_NE(title.Find(_T("[saved.ftr]")), -1) << CStringA(title);
    // Toggle: off (the file kept as the last), on again from it.
    view.Filter.ToggleFilters();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    view.Filter.ToggleFilters();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
}

TEST_F(OptionsRiskTest, AFileWithoutTheMarkerMovesEveryColumnLeftAndBadLinesAreDropped)
{
    Item("SPY", "A1");
    Item("AAPL", "A2");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // One line of just over 2000 characters. Nothing is asserted of its own condition, but the ~4
    // line after it must still be read.
    const std::string longLine = "~3,1,1,0,5," + std::string(2000, 'x') + ", , \n";
    // The number after ~ is the column. With no ***CONVERTED*** line it counts one higher than the
    // window does: ~2 becomes 1 (Acct), ~1 becomes 0 (Sym) and ~4 becomes 3. The ~9 line would
    // become 8, but it breaks off after four fields. The line under a set condition holds one of
    // its values.
    const CString old = WriteLines("old.ftr", "~2,3,1,0,0,A2, , \nA2\n~1,3,1,0,0,SPY, , \nSPY\n~9,1,1,oops\n" + longLine
                              + "~4,1,6,0,1.5,1.5, , \n");
    ASSERT_TRUE(view.Filter.LoadFromFile(old));
    const CFilterItem* account = view.Filter.GetCondition(1);
    ASSERT_NE(account, nullptr) << "column 2 of the old numbering is Acct";
    EXPECT_TRUE(account->HasListValue(_T("A2")));
    const CFilterItem* symbol = view.Filter.GetCondition(0);
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->HasListValue(_T("SPY")));
    EXPECT_NE(view.Filter.GetCondition(3), nullptr) << "column 4 of the old numbering";
    EXPECT_EQ(view.Filter.GetCondition(8), nullptr) << "the malformed line is dropped";
    // A column-0 condition of an old file lands on -1: no column shows it.
    const CString zero = WriteLines("zero.ftr", "~0,3,1,0,0,SPY, , \nSPY\n");
    ASSERT_TRUE(view.Filter.LoadFromFile(zero));
    EXPECT_NE(view.Filter.GetCondition(-1), nullptr);
    for (int column = 0; column < COptionsRiskView::DataColumns; ++column)
        EXPECT_FALSE(view.m_header.GetFiltered(column)) << column;
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2) << "a condition off the columns is never tested";
}

TEST_F(OptionsRiskTest, AConditionTextWithACommaLoadsBackAsItWas)
{
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    auto c = std::make_unique<CFilterItem>();
    c->Kind = CFilterItem::KindText;
    // The comma also parts the fields of a condition's line, so a text written as it stands would
    // come back as A, with B taken for the next field.
    c->Text = _T("A,B");
    view.Filter.SetCondition(1, std::move(c));
    ASSERT_TRUE(view.Filter.SaveToFile(_T("comma.ftr")));
    ASSERT_TRUE(view.Filter.LoadFromFile(_T("comma.ftr")));
    ASSERT_NE(view.Filter.GetCondition(1), nullptr);
    EXPECT_EQ(view.Filter.GetCondition(1)->Text, _T("A,B"));
}

TEST_F(OptionsRiskTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // The box comes up inside LoadFromFile, so its answer has to be waiting before the call.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(view.Filter.LoadFromFile(_T("missing.ftr")));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    // A fatal check, because boxes[0] below may only be read when a record exists.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Unable to open missing.ftr."));
    EXPECT_EQ(boxes[0].caption, _T("Position Summary"));
    // A failed load must not leave its name behind as the filter's file, or a later save would go
    // to it.
    EXPECT_TRUE(view.Filter.GetFilePath().IsEmpty());
}

TEST_F(OptionsRiskTest, ALayoutSaveWritesAFilterWithAFileSilentlyAndAsksYesOrNoWithout)
{
    Item("SPY", "A1");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    view.Filter.SetCondition(1, Accounts({_T("A1")}));
    // This save gives the filter its file, which is what lets the layout save below go without a
    // question.
    ASSERT_TRUE(view.Filter.SaveToFile(_T("layout.ftr")));
    // A second condition makes the filter differ from the file just written, and the modified flag
    // is set by hand to go with it.
    view.Filter.SetCondition(0, Accounts({_T("SPY")}));
    view.Filter.SetModified(true);
    frame->SaveSettings(1);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "saved without a question";
    EXPECT_FALSE(view.Filter.IsModified());
    // Hand-made conditions without a file: Yes and No only.
    view.Filter.RemoveAllFilters();
    // Drops any box raised so far, so the single record counted below belongs to the second
    // SaveSettings.
    qel::gui::TakeMessageBoxRecords();
    view.Filter.SetCondition(1, Accounts({_T("A1")}));
    view.Filter.SetModified(true);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    frame->SaveSettings(1);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Do you want to save the current filters?"));
    // The low four bits of a message box type hold its buttons; the mask leaves out the icon and
    // default button bits. Yes, No and Cancel would give another value here.
    EXPECT_EQ(boxes[0].type & 0x0F, static_cast<UINT>(MB_YESNO));
}

TEST_F(OptionsRiskTest, AHeaderRightClickOpensItsMenuAndADragMovesTheWindow)
{
    Item("SPY", "A1");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // A known place and size, so that the shift can be measured against the rectangle read next.
    frame->MoveWindow(100, 100, 600, 200);
    CRect before;
    frame->GetWindowRect(&before);
    // A drag of 4 pixels: the window follows.
    view.OnHeaderMouse(0x0204, CPoint(20, 5));
    view.OnHeaderMouse(0x0200, CPoint(24, 5));
    view.OnHeaderMouse(0x8204, CPoint(24, 5));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left + 4);
    EXPECT_EQ(view.GetClickedColumnKey(), 0) << "the press names the column under it";
    // Taking the records also empties them, so the count after the click starts from none.
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag shows no menu";
    // Released 3 pixels away in both directions: a click, the window's menu.
    qel::gui::QueuePopupMenuAnswer(0);
    view.OnHeaderMouse(0x0204, CPoint(20, 5));
    // Press at (20, 5), release at (23, 8), with no move message between. Together with the drag
    // above this fixes the limit: 3 pixels still count as a click, 4 as a drag.
    view.OnHeaderMouse(0x8204, CPoint(23, 8));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
    std::vector<CString> texts;
    for (const auto& item : menus[0].items)
        if ((item.state & MF_SEPARATOR) == 0)
            texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<CString>{_T("Actions"), _T("Filter"), _T("Edit"), _T("View"), _T("System"), _T("Exit"),
                                           _T("Exit All")}));
    std::vector<UINT> filter;
    // The nested items are those of the submenus. The id range picks out the six filter commands,
    // and the expected list has them in menu order, which is not the order of their ids.
    for (const auto& item : menus[0].nested)
        if (item.id >= 32841 && item.id <= 32846)
            filter.push_back(item.id);
    EXPECT_EQ(filter, (std::vector<UINT>{32845, 32846, 32841, 32842, 32843, 32844}));
    CRect still;
    frame->GetWindowRect(&still);
    // The click has left the window where the drag put it.
    EXPECT_EQ(still.left, after.left);
}

TEST_F(OptionsRiskTest, AddEditRunsTheSymbolOrTheGeneralConditionDialogByColumn)
{
    Item("SPY", "A1");
    Item("IBM", "A2");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    std::vector<std::string> shown;
    // The hook stands in for the user: it is handed the dialog instead of the dialog being shown,
    // and what it returns is the dialog's result. The casts tell which of the two dialogs the
    // column led to.
    Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* general = dynamic_cast<CFilterColumnDlg*>(dialog)) {
            shown.push_back("general " + std::string(CStringA(general->ColumnTitle)) + " list "
                            + std::to_string(general->ListKind));
            // The condition is emptied before it is filled, so it holds A2 alone. IDOK makes it
            // the Acct column's condition, which leaves IBM-A2 as the one row listed at the end.
            general->Condition.Clear();
            general->Condition.Kind = CFilterItem::KindList;
            general->Condition.Values.insert(_T("A2"));
            return IDOK;
        }
        if (auto* symbols = dynamic_cast<CFilterColSymDlg*>(dialog)) {
            shown.push_back("symbols " + std::string(CStringA(symbols->m_title)));
            return IDCANCEL;
        }
        return IDCANCEL;
    };
    for (int column : {0, 1}) {
        CRect item;
        view.m_header.GetItemRect(column, &item);
        // The command carries no column; the view finds it from this point, which therefore has to
        // lie inside the column's header item.
        view.m_headerClick = item.CenterPoint(); // the header's right click
        view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT, 0);
    }
    // The hook refers to locals of this test, so it must not stay set after them.
    Global.ModalDialogHook = nullptr;
    EXPECT_EQ(shown, (std::vector<std::string>{"symbols Sym", "general Acct list 1"}));
    EXPECT_EQ(view.Filter.GetCondition(0), nullptr) << "cancelled";
    ASSERT_NE(view.Filter.GetCondition(1), nullptr);
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("IBM-A2")}));
}

// The title the filter gives the frame (the frame's caption adds the
// window's name after it).
std::string TitleOf(CWnd& frame)
{
    CString title;
    frame.GetWindowText(title);
    const std::string text{CStringA(title).GetString()};
    // The last match is the one cut at, so the same words earlier in the title, in a file name
    // say, are kept. "TR7 - [one.ftr]  - Options Risk" gives "TR7 - [one.ftr] ", with its last
    // blank.
    const std::size_t name = text.rfind(" - Options Risk");
    return name == std::string::npos ? text : text.substr(0, name);
}

// The only condition removed from its column's header: the file lets go,
// the title is the trader's again, and the toggle key brings the file
// back; with no file ever loaded the toggle does nothing.
TEST_F(OptionsRiskTest, RemovingTheOnlyConditionDetachesTheFileAndTheToggleReloadsIt)
{
    Item("SPY", "A1");
    Item("IBM", "A2");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    view.SendMessage(WM_COMMAND, ID_FILTER_TOGGLE, 0);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2) << "no file ever loaded";
    // TR7 is the trader text the fixture's SetUp puts into CmdLine.m_strPid.
    EXPECT_EQ(TitleOf(*frame), "TR7");
    // Its first line empty: read as without it.
    const CString file = WriteLines("one.ftr", "\n***CONVERTED***\n~1,3,1,0,0,A2, , \nA2\n");
    ASSERT_TRUE(view.Filter.Load(file));
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("IBM-A2")}));
    EXPECT_EQ(TitleOf(*frame), "TR7 - [one.ftr] ");
    CRect acct;
    view.m_header.GetItemRect(1, &acct);
    // As for the add command, the click point tells the remove command which column is meant.
    view.m_headerClick = acct.CenterPoint();
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE, 0);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
    EXPECT_TRUE(view.Filter.GetFilePath().IsEmpty());
    EXPECT_EQ(TitleOf(*frame), "TR7");
    EXPECT_EQ(view.m_header.GetItemText(1), _T("Acct"));
    EXPECT_FALSE(view.m_header.GetFiltered(1));
    view.SendMessage(WM_COMMAND, ID_FILTER_TOGGLE, 0);
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("IBM-A2")})) << "the last file again";
    // The full path is attached again, not just the conditions.
    EXPECT_EQ(view.Filter.GetFilePath(), file);
}

// A text condition (the dialogs can make one) respects case on Sym only; a
// set condition takes exact texts on both columns.
TEST_F(OptionsRiskTest, TextConditionsRespectCaseOnSymOnlyAndSetsTakeExactTexts)
{
    Item("SPY", "ab1");
    Item("spy", "AB2");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // The rows found are sorted before they are compared, so listed has to be in sorted order too,
    // capitals before small letters: SPY-ab1, then spy-AB2.
    struct Case {
        int column;
        int kind;
        const wchar_t* text;
        std::vector<CString> listed;
    };
    // The rows are SPY with ab1 and spy with AB2. On Sym, SP* takes only the first; on Acct, AB*
    // takes both. As a set value AB1 takes nothing, since the account is written ab1.
    const std::vector<Case> cases{
        {0, CFilterItem::KindText, L"SP*", {_T("SPY-ab1")}},
        {0, CFilterItem::KindText, L"spy", {_T("spy-AB2")}},
        {1, CFilterItem::KindText, L"AB*", {_T("SPY-ab1"), _T("spy-AB2")}},
        {1, CFilterItem::KindText, L"ab2", {_T("spy-AB2")}},
        {0, CFilterItem::KindList, L"SPY", {_T("SPY-ab1")}},
        {1, CFilterItem::KindList, L"AB1", {}},
    };
    for (const Case& c : cases) {
        // Cases change columns, so a condition left from the case before would go on filtering
        // beside the new one.
        view.Filter.DeleteAll();
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = c.kind;
        condition->Text = c.text;
        if (c.kind == CFilterItem::KindList)
            condition->AddListValue(c.text);
        view.Filter.SetCondition(c.column, std::move(condition));
        view.ReapplyFilter();
        std::vector<CString> listed = Listed(view);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed) << c.column << " " << c.kind << " " << CStringA(c.text);
    }
}

// A set condition on Acct with two accounts: its line, then one line each.
TEST_F(OptionsRiskTest, ASetConditionIsSavedAsItsLineAndOneLinePerAccount)
{
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    view.Filter.SetCondition(1, Accounts({_T("A1"), _T("A3")}));
    ASSERT_TRUE(view.Filter.SaveTo(_T("two.ftr")));
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(_T("two.ftr"), lines));
    // The marker, the condition's line and two accounts make four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], _T("***CONVERTED***"));
    // The first field is the column, and the sixth is the condition's Text, which Accounts took
    // from its first name.
    EXPECT_EQ(lines[1], _T("~1,3,1,0,0,A1, , "));
    // Compared as sets, so the order in which the accounts are written is left open.
    EXPECT_EQ((std::set<CString>{lines[2], lines[3]}), (std::set<CString>{_T("A1"), _T("A3")}));
    EXPECT_FALSE(view.Filter.IsModified());
}

// A filter file deep in folders (a path beyond 255 characters) comes back
// whole as the last file and as the start-up file.
TEST_F(OptionsRiskTest, LongLastAndStartUpFilterPathsComeBackWhole)
{
    Item("SPY", "A1");
    Item("IBM", "A2");
    // Two folder names of 150 characters and the slash make 301 before the working folder is
    // added, while either name alone stays within the usual limit of 255 for one name.
    const std::string deep = std::string(150, 'a') + "/" + std::string(150, 'b');
    std::filesystem::create_directories(qel::ToNativePath(qel::GetWorkingFolder()) + "/" + deep);
    const CString file = WriteLines((deep + "/long.ftr").c_str(), "***CONVERTED***\n~1,3,1,0,0,A2, , \nA2\n");
    ASSERT_GT(file.GetLength(), 300);
    // Written before Open, because the window picks up its last filter file as it opens.
    Write(_T("OptionsRisk-0"), _T("LastFilter"), file);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->View->Filter.GetLastLoadedPath(), file);
    // No file has been loaded in this window yet; the toggle works from the path read back alone,
    // so a shortened one would list both rows.
    frame->View->SendMessage(WM_COMMAND, ID_FILTER_TOGGLE, 0);
    EXPECT_EQ(Listed(*frame->View), (std::vector<CString>{_T("IBM-A2")}));
    frame->CloseFrame();
    // Lets the closed window finish before its section of the state file is written again for the
    // second one.
    qel::gui::PumpPending();

    Write(_T("OptionsRisk-0"), _T("RestoreFilter"), _T("1"));
    Write(_T("OptionsRisk-0"), _T("StartupFilter"), file);
    // With the last file emptied, the path can come only from StartupFilter.
    Write(_T("OptionsRisk-0"), _T("LastFilter"), _T(""));
    // Clears the earlier records, so that the empty check after Open speaks for the second window
    // alone.
    qel::gui::TakeMessageBoxRecords();
    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(frame->View->Filter.GetFilePath(), file);
    EXPECT_EQ(Listed(*frame->View), (std::vector<CString>{_T("IBM-A2")}));
}

} // namespace
